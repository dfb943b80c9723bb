/*
 * Tests the start-up window and what its choices leave in the main window and the project globals:
 * the unit choice and the default-units file, the values set at start-up, failing or damaged data
 * files, the city count, closing, and recovery of files left by interrupted writes. Getting
 * `form<mainform>()` for the first time runs the start-up, so hooks and files a test depends on
 * are set before that call. A choice's question is answered by an answer queued before the
 * mouse-up that asks it. `Called` checks for calls the fixture's hooks recorded, and `dialogs`
 * holds every message box shown.
 */
#include "mainwin_fixture.h"

#include "gui/base/fileerror.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/projreader.h"
#include "gui/mainwin/wiring.h"

#include <stdexcept>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// True on the first shown box whose text contains part, false when none does or none was shown.
// Used where a failure's wording or the number of boxes is left open.
bool AnyMessageContains(const ScriptedDialogs& d, const QString& part)
{
    for (const auto& b : d.messages())
        if (b.text.contains(part))
            return true;
    return false;
}

}  // namespace

TEST_F(MainwinTest, StartWithIpUnitsAndNoDefaultFile)
{
    // Loading the start-up window also loads the main window, which stays hidden until Begin.
    mainform& start = form<mainform>();
    mainmenu& m = form<mainmenu>();
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(G().UnitsFlag, 0);
    EXPECT_FALSE(start.unitnum(1).isChecked());
    EXPECT_FALSE(start.unitnum(2).isChecked());
    EXPECT_EQ(m.Label13->text(), "Project Units = ");

    // Begin refuses until units are chosen.
    dialogs.clear();
    start.continue_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Please select Units before proceeding.");
    EXPECT_EQ(dialogs.messages()[0].title, "Units have not been specified.");
    EXPECT_FALSE(m.isVisible());

    // Down and then up on a unit button makes the choice. The up asks whether to save it as the
    // default, and answering No sets the units but writes no default file.
    start.unitnum_MouseDown(1);
    dialogs.queueAnswer(msg::No);
    start.unitnum_MouseUp(1);
    EXPECT_EQ(dialogs.messages().back().text, "Set I-P Units as the default?");
    EXPECT_EQ(dialogs.messages().back().title, "Set Units");
    EXPECT_EQ(dialogs.messages().back().style, msg::YesNo | msg::Question);
    EXPECT_EQ(G().UnitsFlag, 1);
    EXPECT_EQ(G().UnitsIndex, 0);
    EXPECT_EQ(m.Label13->text(), "Project Units = IP");
    EXPECT_FALSE(fs::exists(app_ / "temp" / "tavo$.unt"));
    EXPECT_TRUE(Called("loadSchedules"));

    // Cleared so that the check below shows Begin itself loads the schedules again.
    calls.clear();
    start.continue_Click();
    EXPECT_TRUE(Called("loadSchedules"));
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.caption(), "KORVELT 2020 New Project:... ");
    EXPECT_TRUE(m.weatherdata->isEnabled());
    EXPECT_FALSE(start.isEnabled());
    EXPECT_FALSE(start.Frame1->isVisibleTo(&start));
}

TEST_F(MainwinTest, SiUnitsSavedAsDefaultAreChosenAtTheNextStart)
{
    {
        mainform& start = form<mainform>();
        start.unitnum_MouseDown(2);
        dialogs.queueAnswer(msg::Yes);
        start.unitnum_MouseUp(2);
        EXPECT_EQ(G().UnitsFlag, 2);
        EXPECT_EQ(G().UnitsIndex, 1);
        EXPECT_EQ(form<mainmenu>().Label13->text(), "Project Units = SI");
        EXPECT_EQ(FileText(app_ / "temp" / "tavo$.unt"), "2\r\n");
    }
    // Unloading every form and restoring the start-up values stands for the next start; the check
    // below shows that SI comes back chosen after the default file was written above.
    FormRegistry::unloadAll();
    RestoreStartupValues(G());
    mainform& again = form<mainform>();
    EXPECT_EQ(G().UnitsFlag, 2);
    EXPECT_TRUE(again.unitnum(2).isChecked());
    EXPECT_FALSE(again.unitnum(1).isChecked());
    EXPECT_EQ(form<mainmenu>().Label13->text(), "Project Units = SI");
    // Begin needs no further choice.
    again.continue_Click();
    EXPECT_TRUE(form<mainmenu>().isVisible());
}

TEST_F(MainwinTest, AnsweringNoStillSwitchesUnitsAndKeepsTheFile)
{
    {
        std::ofstream(app_ / "temp" / "tavo$.unt", std::ios::binary) << "1\r\n";
    }
    mainform& start = form<mainform>();
    EXPECT_TRUE(start.unitnum(1).isChecked());
    calls.clear();
    // The mouse-down alone already clears the other button, before the question is answered.
    start.unitnum_MouseDown(2);
    EXPECT_FALSE(start.unitnum(1).isChecked());
    dialogs.queueAnswer(msg::No);
    start.unitnum_MouseUp(2);
    EXPECT_EQ(G().UnitsFlag, 2);
    EXPECT_TRUE(Called("loadSchedules"));
    EXPECT_EQ(FileText(app_ / "temp" / "tavo$.unt"), "1\r\n");
}

TEST_F(MainwinTest, DefaultUnitsFileWithAnotherNumberSelectsNothing)
{
    // A 3, an empty file, a non-number and a 0 each read as 0, meaning no units chosen. The last
    // one written, "0", is what the window loads from below.
    for (const char* content : {"3\r\n", "", "x\r\n", "0\r\n"}) {
        std::ofstream(app_ / "temp" / "tavo$.unt", std::ios::binary) << content;
        EXPECT_EQ(ReadDefaultUnits(app_ / "temp" / "tavo$.unt"), 0) << content;
    }
    mainform& start = form<mainform>();
    EXPECT_FALSE(start.unitnum(1).isChecked());
    EXPECT_EQ(form<mainmenu>().Label13->text(), "Project Units = ");
}

TEST_F(MainwinTest, StartUpValuesAndNoticeFile)
{
    form<mainform>();
    const ProjectGlobals& g = G();
    EXPECT_EQ(g.ProjectFilePath, "New_Project.inp");
    EXPECT_EQ(g.OutputFileName, "Output results not yet saved");
    EXPECT_EQ(g.ClimateZone, "1");
    EXPECT_EQ(g.CurrentRegion, 1);
    EXPECT_EQ(g.CurrentState, "Alabama");
    EXPECT_EQ(g.CurrentCity, "Albertville Muni AP");
    EXPECT_EQ(g.WeatherChanged, 1);
    // Only the ends are checked: zones 1 and 99 are marked pending and 100 is not.
    EXPECT_EQ(g.ZoneDefaultsPending[1], 1);
    EXPECT_EQ(g.ZoneDefaultsPending[99], 1);
    EXPECT_EQ(g.ZoneDefaultsPending[100], 0);
    EXPECT_EQ(Workflow().BuildingTypePending, 1);
    EXPECT_FLOAT_EQ(g.PiValue, 3.1415927f);
    EXPECT_EQ(g.SeparatorLine, std::string(129, '='));
    EXPECT_EQ(g.ProjectTitle, "New Project");  // the main window's load names it
    EXPECT_EQ(FileText(app_ / "temp" / "wthChange.txt"), " 1 \r\n");
    EXPECT_EQ(form<mainmenu>().Label8->text(), "Energy code not selected. Do this before proceeding.");
    // The shipped building-type table.
    EXPECT_EQ(g.BuildingTypeNames[1], "Auditorium");
    EXPECT_EQ(g.BuildingTypeNames[40], "Workshop");
    EXPECT_EQ(g.TypeValue2[1], 7);
    EXPECT_EQ(g.LampNumbers[9], 9);
    EXPECT_FLOAT_EQ(g.LampValues[9], 15);
    EXPECT_FLOAT_EQ(TypeSplits().type26[3], 40);
}

TEST(StartupData, TodayTextAndCaptionName)
{
    EXPECT_EQ(TodayTextOf(QDate(2026, 3, 7)), "7 Mar 2026");
    EXPECT_EQ(TodayTextOf(QDate(2025, 12, 31)), "31 Dec 2025");
    // The caption keeps a path of 20 characters whole and cuts one of 21 to its file name; a name
    // with no separator stays whole even when it is longer.
    EXPECT_EQ(CaptionNameOf("C:\\a\\b\\cdefghijk.inp"), "C:\\a\\b\\cdefghijk.inp");  // 20 characters
    EXPECT_EQ(CaptionNameOf("C:\\a\\b\\cdefghijkl.inp"), "cdefghijkl.inp");         // 21
    EXPECT_EQ(CaptionNameOf("abcdefghijklmnopqrstuvwxyz.inp"), "abcdefghijklmnopqrstuvwxyz.inp");
}

TEST_F(MainwinTest, MissingBuildingTypeFileIsNamedAndStartUpGoesOn)
{
    fs::remove(app_ / "Codes" / "BType2020-Defaults.txt");
    mainform& start = form<mainform>();
    EXPECT_TRUE(AnyMessageContains(dialogs, "BType2020-Defaults.txt"));
    EXPECT_TRUE(AnyMessageContains(dialogs, "File not found"));
    start.unitnum_MouseDown(1);
    // The units are set directly rather than by the mouse-up, so no default question is asked
    // before Begin.
    G().UnitsFlag = 1;
    start.continue_Click();
    EXPECT_TRUE(form<mainmenu>().isVisible());
}

TEST_F(MainwinTest, TruncatedBuildingTypeFileIsNamed)
{
    const fs::path f = app_ / "Codes" / "BType2020-Defaults.txt";
    std::string text = FileText(f);
    // Keeps only the first half of the file's bytes, so the reader runs out of input partway
    // through.
    std::ofstream(f, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
    form<mainform>();
    EXPECT_TRUE(AnyMessageContains(dialogs, "BType2020-Defaults.txt"));
    // The names read before the cut are kept, and channel 1 is not left open after the failure.
    EXPECT_EQ(G().BuildingTypeNames[1], "Auditorium");  // what was read stays
    EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(MainwinTest, StationIndexAndScheduleFailuresAreNamed)
{
    // Both hooks throw `FileError` and are set before the window loads, because start-up calls the
    // first one. The second fails only when a unit is chosen.
    Hooks().buildStationIndex = [this](std::vector<std::string>&) -> int {
        throw FileError(err::FileNotFound, app_ / "weather" / "Weth3-Africa.asc");
    };
    Hooks().loadSchedules = [this] { throw FileError(err::InputPastEnd, app_ / "profiles" / "Schedules-Tavo2020.txt"); };
    mainform& start = form<mainform>();
    EXPECT_TRUE(AnyMessageContains(dialogs, "Weth3-Africa.asc"));
    EXPECT_EQ(start.Label8->text(), "SI and IP Units for 0 Cities Worldwide.");
    // No count read: the weather step names no number of cities.
    EXPECT_EQ(form<mainmenu>().weatherdata->text(), "2. Weather Data Selection                (Int'l City Database)");
    start.unitnum_MouseDown(1);
    dialogs.queueAnswer(msg::No);
    start.unitnum_MouseUp(1);
    EXPECT_TRUE(AnyMessageContains(dialogs, "Schedules-Tavo2020.txt"));
    start.continue_Click();
    EXPECT_TRUE(form<mainmenu>().isVisible());
}

TEST_F(MainwinTest, StationTotalShownOnTheStartUpWindow)
{
    // The count is written with a thousands separator, here 10472 as "10,472".
    Hooks().buildStationIndex = [](std::vector<std::string>&) { return 10472; };
    // The count read, in both texts that name it, written alike.
    EXPECT_EQ(form<mainform>().Label8->text(), "SI and IP Units for 10,472 Cities Worldwide.");
    EXPECT_EQ(form<mainmenu>().weatherdata->text(),
              "2. Weather Data Selection                (10,472-Int'l City Database)");
}

TEST_F(MainwinTest, ClosingTheStartUpWindow)
{
    mainform& start = form<mainform>();
    start.unitnum_MouseDown(1);
    G().UnitsFlag = 1;
    start.continue_Click();
    form<mainmenu>().hide();
    // With step 2 done, closing the start-up window warns, shows the main window again and does
    // not end the program.
    G().StepDone[2] = 1;
    dialogs.clear();
    start.close();
    EXPECT_FALSE(Called("endProgram"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Exit Warning");
    EXPECT_EQ(dialogs.messages()[0].style, msg::OkOnly | msg::Exclamation);
    EXPECT_TRUE(form<mainmenu>().isVisible());
    EXPECT_TRUE(isLoaded<mainform>());

    // Only the energy code chosen: no step of 1..5, so the program ends.
    G().StepDone[2] = 0;
    G().StepDone[6] = 1;
    dialogs.clear();
    start.close();
    EXPECT_TRUE(Called("endProgram"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainwinTest, ShippedCityDatabaseAndADamagedRegionFile)
{
    // The real station index over the shipped files.
    const MainwinHooks recorders = Hooks();
    WireMainwinHooks();
    Hooks().endProgram = recorders.endProgram;
    mainform& start = form<mainform>();
    EXPECT_TRUE(start.Label8->text().startsWith("SI and IP Units for "));
    EXPECT_FALSE(start.Label8->text().startsWith("SI and IP Units for 0 "));
    EXPECT_TRUE(dialogs.messages().size() <= 1u);  // at most the printer notice
    FormRegistry::unloadAll();

    // A region file missing: named, and the start goes on.
    for (const auto& e : fs::directory_iterator(app_ / "weather"))
        if (e.path().filename().string().rfind("Weth3", 0) == 0)
            fs::remove(e.path());
    dialogs.clear();
    RestoreStartupValues(G());
    WireMainwinHooks();
    mainform& again = form<mainform>();
    EXPECT_TRUE(AnyMessageContains(dialogs, "Weth3"));
    again.unitnum_MouseDown(1);
    G().UnitsFlag = 1;
    again.continue_Click();
    EXPECT_TRUE(form<mainmenu>().isVisible());
    Hooks() = recorders;
}

TEST_F(MainwinTest, StartUpFinishesAnInterruptedOpenAndRemovesLeftoverTemps)
{
    // An open that stopped after the first of two renames leaves two projects' files.
    const fs::path a = app_ / "temp" / "bld_mtx.all";
    const fs::path b = app_ / "temp" / "1-1.zon";
    WriteFileBytes(a, "old a\r\n");
    WriteFileBytes(b, "old b\r\n");
    // The hook throws when n is 1, after a has been replaced but before b, leaving the journal and
    // a mix of new and old files.
    SetFileSetRenameHook([](std::size_t n) {
        if (n == 1)
            throw std::runtime_error("interrupted");
    });
    EXPECT_ANY_THROW(ReplaceFileSet({{a, "new a\r\n"}, {b, "new b\r\n"}}, ProjectFileSetJournal()));
    SetFileSetRenameHook(nullptr);
    ASSERT_EQ(FileText(a), "new a\r\n");
    ASSERT_EQ(FileText(b), "old b\r\n");

    // A save cut short leaves its temporary file beside the target.
    const fs::path leftover = app_ / "temp" / ".tavo$.inp.Ab12Cd.korvelt-tmp";
    WriteFileBytes(leftover, "half a file");

    // Start-up finishes the journaled replacement of b, removes the journal, and deletes the
    // leftover temporary file.
    form<mainform>();
    EXPECT_EQ(FileText(b), "new b\r\n");
    EXPECT_FALSE(fs::exists(ProjectFileSetJournal()));
    EXPECT_FALSE(fs::exists(leftover));
}
