/*
 * Exercises the shared helper routines: the file-error boxes reached by number, by a thrown
 * FileError or by a failed OpenChannel; the angle, max/min and date helpers; the degree-day
 * parser; and the project folder's zone-file cleanup and reset. The same fixture also covers
 * wildcard file lookup, program and browser launching, and window fitting. A ScriptedDialogs
 * installed through a DialogScope takes every box and beep, so each test reads back what would
 * have been shown. The folder tests build a temporary application folder that AppDirOverride
 * points AppPath at, so the backslash patterns resolve inside it.
 */
#include "gui/project/routines.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/launch.h"
#include "gui/base/testtemp.h"
#include "gui/base/twips.h"
#include "gui/project/channels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <numbers>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

TEST(ReportFileError, TextsAndTitles)
{
    // Several disk error numbers share one text but keep titles of their own, and every box uses
    // the same style value, 48.
    const struct {
        int number;
        const char* text;
        const char* title;
    } cases[] = {
        {7, "File is too big to open.", "Korvelt: Out of memory"},
        {52, "Bad file name or number.", "Korvelt: Bad file name or number"},
        {53, "Bad file name, or some files are missing, or your input is not complete. "
             "Re-check your program input data.", "Korvelt: File not found"},
        {55, "Error. File already open.", "Korvelt: File already open"},
        {57, "Disk error. Please check the disk and try again.", "Korvelt: Device I/O error"},
        {68, "Disk error. Please check the disk and try again.", "Korvelt: Device unavailable"},
        {71, "Disk error. Please check the disk and try again.", "Korvelt: Disk not ready"},
        {72, "Disk error. Please check the disk and try again.", "Korvelt: Disk-media error"},
        {61, "Disk is full.  Save to another disk.", "Korvelt: Disk full"},
        {62, "KORVELT is unable to open one of the results files because it had a wrong format. "
             "Suggestion: Restart this project, and reload the state and city weather data.",
         "Korvelt: Input past end of file"},
        {70, "Permission denied.  Check the disk.", "Korvelt: Permission denied"},
        {75, "Path not found or path/file access error.", "Korvelt: Path/File access error"},
        {76, "Path not found or path/file access error.", "Korvelt: Path not found"},
        {9, "Subscript out of range", "Korvelt: Subscript out of range"},
    };
    for (const auto& c : cases) {
        // A fresh ScriptedDialogs per case makes each case see exactly one box.
        ScriptedDialogs dialogs;
        DialogScope scope(dialogs);
        ReportFileError(c.number);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const ShownBox box = dialogs.messages().front();
        EXPECT_EQ(box.text, c.text) << c.number;
        EXPECT_EQ(box.style, 48);
        EXPECT_EQ(box.title, c.title) << c.number;
    }
}

// No box shows an error's number; the file is named when it is known (a
// full disk under the run or the sketch names the working file it hit).
TEST(ReportFileError, SaysWhatHappenedInWordsAndNamesTheFile)
{
    // The path is never opened; it is only text, added after a blank line with CRLF breaks. The
    // overload that takes a bare number adds no file line.
    const std::filesystem::path file = "/data/korvelt/temp/tavo$.inp";
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    ReportFileError(FileError(err::DiskFull, file));
    ReportFileError(err::DiskFull);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].title, "Korvelt: Disk full");
    EXPECT_EQ(dialogs.messages()[0].text, "Disk is full.  Save to another disk.\r\n\r\nFile: " + QString::fromStdString(file.string()));
    EXPECT_EQ(dialogs.messages()[1].text, "Disk is full.  Save to another disk.");
    // Neither box may show 61, the number the first test maps to "Disk full", or a '#'.
    for (const ShownBox& b : dialogs.messages()) {
        EXPECT_FALSE(b.title.contains("61") || b.title.contains('#')) << b.title.toStdString();
        EXPECT_FALSE(b.text.contains("61") || b.text.contains('#')) << b.text.toStdString();
    }
}

TEST(ReportFileError, PrinterNoticeOnly)
{
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    ReportFileError(FileError(err::PrinterError));
    // `shown()` counts beeps as well as messages, so exactly one entry means a single box and no
    // beep. This notice uses OkOnly and the program's title, not an error title.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownBox box = dialogs.messages().front();
    EXPECT_EQ(box.style, msg::OkOnly);
    EXPECT_EQ(box.title, ProgramTitle());
    EXPECT_EQ(box.text,
              "No printers were found -- printing will not be available until printer is installed. You can Save "
              "the drawing as a JPEG file and print it later, or exit project now and install a printer.");
}

TEST(ReportFileError, RealFailuresReachTheBox)
{
    TempDir dir;
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    try {
        // The folder "Codes" does not exist, so this open reports "Path not found". The second
        // open finds the folder but not the file, giving "File not found" with the file named at
        // the end.
        OpenChannel(2, dir / "Codes" / "missing.txt", ChannelMode::Input);
    } catch (const FileError& e) {
        ReportFileError(e);
    }
    try {
        OpenChannel(2, dir / "missing.txt", ChannelMode::Input);
    } catch (const FileError& e) {
        ReportFileError(e);
    }
    // If OpenChannel did not throw a FileError, no box would be reported and this count would
    // fail.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].title, "Korvelt: Path not found");
    EXPECT_EQ(dialogs.messages()[1].title, "Korvelt: File not found");
    EXPECT_TRUE(dialogs.messages()[1].text.endsWith("File: " + QString::fromStdString(PathText(dir / "missing.txt"))))
        << dialogs.messages()[1].text.toStdString();
}

TEST(Routines, VectorAngleQuadrants)
{
    // Results run from 0 up to 2π: the lower quadrants come out as 5π/4 and 7π/4, not as negative
    // angles. (0, 0) gives 0, and an x of -1e-30 with y = 1 stays within tolerance of π/2.
    const float pi = std::numbers::pi_v<float>;
    const struct {
        float y, x, angle;
    } cases[] = {
        {1, 1, pi / 4},      {1, -1, 3 * pi / 4}, {-1, -1, 5 * pi / 4}, {-1, 1, 7 * pi / 4},
        {0, 1, 0},           {0, -1, pi},         {2, 0, pi / 2},       {-2, 0, 3 * pi / 2},
        {0, 0, 0},           {1, -1e-30f, pi / 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VectorAngle(c.y, c.x), c.angle, 1e-5) << c.y << "," << c.x;
    }
}

TEST(Routines, MaxAndMin)
{
    EXPECT_EQ(MaxOf(3, 5), 5);
    EXPECT_EQ(MinOf(3.5f, 2.0f), 2.0f);
    // Texts compare in string order, "abd" above "abc". A text compared with a number counts as
    // the larger, so "10" beats 9 and 99 is the smaller beside "10".
    EXPECT_EQ(MaxOf(AnyValue(std::string("abc")), AnyValue(std::string("abd"))), AnyValue(std::string("abd")));
    EXPECT_EQ(MaxOf(AnyValue(std::string("10")), AnyValue(9.0)), AnyValue(std::string("10")));  // text is larger
    EXPECT_EQ(MinOf(AnyValue(std::string("10")), AnyValue(99.0)), AnyValue(99.0));
    EXPECT_EQ(MaxValue(AnyValue(2.0), AnyValue(-1.0)), AnyValue(2.0));
    // Equal values give the second argument: 0 and -0 compare equal but differ in sign.
    EXPECT_TRUE(std::signbit(std::get<double>(MaxOf(AnyValue(0.0), AnyValue(-0.0)))));
    EXPECT_TRUE(std::signbit(std::get<double>(MinOf(AnyValue(0.0), AnyValue(-0.0)))));
    EXPECT_TRUE(std::signbit(MaxOf(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(MinOf(0.0, -0.0)));
    // NoOperation is called without a check; the test only requires that it returns.
    NoOperation();
}

TEST(Routines, ParseHddCdd)
{
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    // The same globals are reused across cases, and each case sets the units before parsing.
    auto g = MakeStartupGlobals();
    const struct {
        const char* text;
        int units;
        float hdd, cdd;
        const char* zone;
    } cases[] = {
        {"  4500  1200   4 A", 1, 4500, 1200, "4 A"},
        {"  4500  1200   4 A", 2, 2500, 667, "4 A"},
        {"9000 0 7", 1, 9000, 0, "0 7"},
        {"1500", 1, 1500, 0, "500"},
        {"", 1, 0, 0, ""},
        {"n/a x 3 C", 1, 0, 0, "3 C"},
        {"  45", 2, 25, 0, " 45"},
    };
    // The first two blank-separated words become the heating and cooling degree days, and a word
    // that is no number counts as 0. The climate zone is the last three characters, so "1500"
    // gives zone "500". With units 2 the days are divided by 1.8 and rounded: 1200 gives 667 and
    // 45 gives 25.
    for (const auto& c : cases) {
        g->UnitsFlag = c.units;
        ParseHddCdd(c.text, *g);
        EXPECT_FLOAT_EQ(g->HeatingDegreeDays, c.hdd) << c.text;
        EXPECT_FLOAT_EQ(g->CoolingDegreeDays, c.cdd) << c.text;
        EXPECT_EQ(g->ClimateZone, c.zone) << c.text;
    }
    // Text that cannot be read shows no box; its values just come out as 0.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(Routines, DayOfYear)
{
    const struct {
        const char* text;
        int year;
        int day;
    } cases[] = {
        {"1-Jan-", 2019, 1},   {"1-Jan-", 2020, 1},   {"31-Dec-", 2020, 366}, {"31-Dec-", 2019, 365},
        {"15-Oct-", 2020, 289}, {"15-oct-", 2019, 288}, {"29-Feb-", 2020, 60},  {"1-Mar-", 2019, 60},
        {"1-Mar-", 2000, 61},  {"1-Mar-", 1900, 60},  {"31-Dec-", 20, 366},   {"01-MAR-", 2020, 61},
        {"30-Feb-", 2020, 0},  {"29-Feb-", 2019, 0},  {"32-Jan-", 2020, 0},   {"0-Jan-", 2020, 0},
        {"15-Foo-", 2020, 0},  {"", 2020, 0},         {"15-Oct", 2020, 0},    {"x-Oct-", 2020, 0},
    };
    // The date must end with a dash. The month name ignores letter case, and a leading zero is
    // allowed. Leap years follow the Gregorian rule, so 2000 is one and 1900 is not, and year 20
    // counts as a leap year. An impossible date gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(DayOfYear(c.text, c.year), c.day) << c.text << c.year;
    }
}

namespace {

class ProjectFolder : public ::testing::Test {
protected:
    // `over` is built from `dir`; this works because members are built in the order they are
    // declared, and `dir` comes first. The two temp .zon files differ in letter case, and both are
    // counted below.
    ProjectFolder() : over(dir / "app")
    {
        dir.write("app/temp/temp1-1.zon", "x");
        dir.write("app/temp/Temp2-1.ZON", "x");
        dir.write("app/temp/tavo$.tmp", "x");
        dir.write("app/temp/tavo$.inp", "x");
        dir.write("app/sketch/keep.zon", "x");
        dir.write("app/sketch/bld_mtx.all", "Grid Size   : 2\r\n");
        dir.write("app/sketch/bld_mtx.i1", "Grid Size   : 2\r\n");
    }
    // The pattern is in the program's backslash form, resolved through AppPath under the
    // overridden folder.
    int count(const char* pattern) { return static_cast<int>(ListMatches(AppPath(pattern)).size()); }

    TempDir dir;
    AppDirOverride over;
    ScopedGlobals g;
    ScriptedDialogs dialogs;
    DialogScope scope{dialogs};
};

}  // namespace

TEST_F(ProjectFolder, DeleteZoneFilesOnlyWhenStale)
{
    DeleteZoneFiles(*g);
    // Startup globals mark nothing as stale, so both zone files stay.
    EXPECT_EQ(count("\\temp\\*.zon"), 2);  // nothing says they are stale

    const std::vector<std::function<void(ProjectGlobals&)>> triggers = {
        [](ProjectGlobals& p) { p.ZoneFileStaleA[7] = 1; },
        [](ProjectGlobals& p) { p.ProjectHasFile = 1; },
        [](ProjectGlobals& p) { p.InputSaved = 1; },
        [](ProjectGlobals& p) { p.ZoneFileStaleB[2] = 1; },
        [](ProjectGlobals& p) { p.SketchChangeCount = 3; },
    };
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        // temp1-1.zon is written again before each trigger, so every trigger alone must remove a
        // file that is present.
        dir.write("app/temp/temp1-1.zon", "x");
        auto fresh = MakeStartupGlobals();
        triggers[i](*fresh);
        DeleteZoneFiles(*fresh);
        EXPECT_EQ(count("\\temp\\*.zon"), 0) << i;
    }
    // Only the two tavo$ files are left in temp, and the .zon file in the sketch folder is
    // untouched.
    EXPECT_EQ(count("\\temp\\*.*"), 2);     // other files stay
    EXPECT_EQ(count("\\sketch\\*.zon"), 1);
    g->InputSaved = 1;
    // With no .zon file left, the call shows no box.
    DeleteZoneFiles(*g);                    // none left: no failure
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ProjectFolder, ResetProject)
{
    // Every flag, table and record that ResetProject empties is set here, along with the units
    // that it must keep.
    ProjectGlobals& p = *g;
    p.ProjectFilePath = "/home/u/office.inp";
    p.SketchChangeCount = 2;
    p.CatalogReload = {0, 0, 0};
    p.FreshProject = 0;
    p.ProjectHasFile = p.WeatherFromProjectInfo = p.Resketched = p.EnvelopeDefaultsLoaded = 1;
    p.WeatherEntered = p.ResultsUnsaved = p.ResultsLoaded = p.InputSaved = p.DaylightingUsed = 1;
    p.WallLibraryEdited = p.WindowLibraryEdited = p.RecordedWeatherChosen = p.DesignTempsValid = 1;
    p.RunType = 3;
    p.DesignTemps = {"", "91", "74", "12"};
    p.ProfileTypeChanged.fill(1);
    p.ZoneFileStaleA.fill(1);
    p.ZoneFileStaleB.fill(1);
    p.ZoneListed.fill(1);
    p.ZoneDone.fill(1);
    p.ProjectRecord.fill("x");
    p.WeatherLines.fill("w");
    p.EconomicsRecord.fill("e");
    p.DemandCharge = " N";
    p.WeeksPerMonth = 2;
    // The last building, which New empties.
    p.ZoneCount = 5;
    p.ZoneTable[2][5] = "Lobby";
    p.ZoneFileIds[5] = "1-5";
    p.SurfaceGlassAreas[5][2] = 480;
    p.LevelCount = 3;
    p.BuildingRotation = 30;
    // Also of the last project.
    p.WallIds[7] = " 7";
    p.OccupancyProfileNames[3] = " 3";
    p.ProjectTitle = "Office, Albany";
    p.UnitsFlag = 2;
    p.UnitsIndex = 1;
    p.OutputSaved = 1;

    ResetProject(p);

    // The old path moves to PrevProjectPath. The .tmp file goes because SketchChangeCount was 2;
    // the next test shows it staying when there are no sketch changes. tavo$.inp stays, bld_mtx.i1
    // goes, and bld_mtx.all is written empty.
    EXPECT_EQ(p.PrevProjectPath, "/home/u/office.inp");
    EXPECT_EQ(p.ProjectFilePath, "NewProject.inp");
    EXPECT_EQ(count("\\temp\\*.tmp"), 0);
    EXPECT_EQ(count("\\temp\\*.inp"), 1);
    EXPECT_EQ(count("\\temp\\*.zon"), 0);  // the zone files of the last project go
    EXPECT_EQ(count("\\sketch\\bld_mtx.i*"), 0);
    EXPECT_EQ(count("\\sketch\\*.zon"), 1);
    EXPECT_EQ(TempDir::read(dir.path() / "app" / "sketch" / "bld_mtx.all"), "");  // an empty sketch
    // Entries 1 and 2 are set for reloading; entry 0 is not checked.
    EXPECT_EQ(p.CatalogReload[1], 1);
    EXPECT_EQ(p.CatalogReload[2], 1);
    EXPECT_EQ(p.FreshProject, 1);
    for (int flag : {p.ProjectHasFile, p.WeatherFromProjectInfo, p.SketchChangeCount, p.Resketched,
                     p.EnvelopeDefaultsLoaded, p.WeatherEntered, p.RunType, p.ResultsUnsaved, p.ResultsLoaded,
                     p.InputSaved, p.DaylightingUsed, p.WallLibraryEdited, p.WindowLibraryEdited,
                     p.RecordedWeatherChosen, p.DesignTempsValid}) {
        EXPECT_EQ(flag, 0);
    }
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(p.DesignTemps[i], "");
    }
    for (std::size_t t = 1; t <= 7; ++t) {
        EXPECT_EQ(p.ProfileTypeChanged[t], 0);
        EXPECT_EQ(p.ZoneFileStaleA[t], 0);
    }
    EXPECT_EQ(p.ZoneFileStaleB[1], 0);
    EXPECT_EQ(p.ZoneFileStaleB[2], 0);
    EXPECT_EQ(p.ZoneFileStaleB[3], 0);
    for (std::size_t z = 1; z <= 100; ++z) {
        EXPECT_EQ(p.ZoneListed[z] + p.ZoneDone[z], 0);
    }
    for (std::size_t i = 0; i <= 20; ++i) {
        EXPECT_EQ(p.ProjectRecord[i], "");
    }
    for (std::size_t i = 1; i <= 11; ++i) {
        EXPECT_EQ(p.WeatherLines[i], "");
    }
    for (std::size_t i = 0; i <= 10; ++i) {
        EXPECT_EQ(p.EconomicsRecord[i], "");
    }
    EXPECT_EQ(p.DemandCharge, "");
    EXPECT_EQ(p.WeeksPerMonth, 4);
    // Nothing of the last building, its libraries or profiles stays; the
    // session's units do.
    EXPECT_EQ(p.ZoneCount, 0);
    EXPECT_EQ(p.ZoneTable[2][5], "");
    EXPECT_EQ(p.ZoneFileIds[5], "");
    EXPECT_EQ(p.SurfaceGlassAreas[5][2], 0);
    EXPECT_EQ(p.LevelCount, 0);
    EXPECT_EQ(p.BuildingRotation, 0);
    EXPECT_EQ(p.WallIds[7], "");
    EXPECT_EQ(p.OccupancyProfileNames[3], "");
    EXPECT_EQ(p.ProjectTitle, "");
    EXPECT_EQ(p.OutputSaved, 0);
    EXPECT_EQ(p.UnitsFlag, 2);
    EXPECT_EQ(p.UnitsIndex, 1);
}

TEST_F(ProjectFolder, ResetWithoutSketchChangesKeepsTmpFiles)
{
    ResetProject(*g);
    EXPECT_EQ(count("\\temp\\*.tmp"), 1);
    // The globals start out holding this path, so the reset moves it to PrevProjectPath. It is
    // spelled with an underscore, unlike the "NewProject.inp" that ResetProject writes.
    EXPECT_EQ(g->PrevProjectPath, "New_Project.inp");
}

TEST_F(ProjectFolder, FileFoundWithWildcards)
{
    // Folder and file names match regardless of letter case. A pattern that matches nothing, a
    // folder, and a path in a missing folder all give false.
    EXPECT_TRUE(FileFound(AppPath("\\temp\\*.zon")));
    EXPECT_TRUE(FileFound(AppPath("\\TEMP\\TAVO$.INP")));
    EXPECT_FALSE(FileFound(AppPath("\\temp\\*.ot?")));
    EXPECT_FALSE(FileFound(AppPath("\\temp")));  // a folder is no file
    EXPECT_FALSE(FileFound(AppPath("\\nofolder\\a.inp")));
}

TEST_F(ProjectFolder, SpreadsheetLookup)
{
    // Settings are read from a file in the temporary folder. With no server entry the lookup is
    // empty, and LocateExcel clears the earlier path without a message.
    UseSettingsFile(dir / "settings.ini");
    g->ExcelPath = "previous";
    EXPECT_EQ(GetExcelPath(), "");
    LocateExcel(*g);
    EXPECT_EQ(g->ExcelPath, "");  // no setting: the desktop default, no message
    EXPECT_TRUE(dialogs.shown().empty());

    AppSettings().setValue("Servers/Excel.Application", "/bin/true");
    EXPECT_EQ(GetServerPath("Excel.Application"), "/bin/true");
    LocateExcel(*g);
    EXPECT_EQ(g->ExcelPath, "/bin/true");
    EXPECT_TRUE(StartProgramWithFile("/bin/true", dir / "hourly.csv"));
    EXPECT_FALSE(StartProgramWithFile(dir / "no-such-program", dir / "hourly.csv"));
    EXPECT_FALSE(OpenSpreadsheetFile(dir / "hourly.csv", (dir / "no-such-program").string()));

    // A server entry that names a missing program keeps the path found before and shows one alert
    // box.
    AppSettings().setValue("Servers/Excel.Application", QString::fromStdString((dir / "gone/excel").string()));
    LocateExcel(*g);
    EXPECT_EQ(g->ExcelPath, "/bin/true");  // left as it was
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "EXCEL Alert!");
    EXPECT_EQ(dialogs.messages()[0].style, msg::OkOnly);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Microsoft EXCEL spreadsheet software was not found on this computer.  You will not have the ability "
              "to display hourly spreadsheet data during the run; however, you can still show all normal "
              "summaries in both graphic and tabular forms.");

    // Only web addresses are opened; a configured browser that is missing fails.
    AppSettings().setValue("Launch/Browser", QString::fromStdString((dir / "no-browser").string()));
    // A file address and text that is no address are refused. A web address fails because the
    // configured browser program does not exist.
    EXPECT_FALSE(OpenWebPage("file:///etc/passwd"));
    EXPECT_FALSE(OpenWebPage("not an address"));
    EXPECT_FALSE(OpenWebPage("https://www.example.com/"));
    AppSettings().setValue("Launch/UpdatesPage", "https://updates.example.org/k");
    EXPECT_EQ(UpdatesPageAddress(), "https://updates.example.org/k");
    OpenUpdatesPage();  // the missing browser is not reported
    // sync writes the changed settings out to the settings file.
    AppSettings().sync();
}

TEST(Routines, WarningBoxes)
{
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    // The beep comes first, followed by the warning box with style 48.
    WarnProfileUsed();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, ShownBox::Kind::Beep);
    EXPECT_EQ(dialogs.shown()[1].title, "Warning");
    EXPECT_EQ(dialogs.shown()[1].style, 48);
    EXPECT_EQ(dialogs.shown()[1].text,
              "The profile / property has been used.  If you change its value, you will also change the value of "
              "the profile / property you have previously used.");
}

TEST(Routines, FitFormToWorkArea)
{
    // The frame, once the window manager adds it, fills the work area's
    // width and the screen height less 400 twips, and ends at the work
    // area's bottom right corner.
    QWidget window;
    FitFormToWorkArea(window);
    const QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    const QRect work = screen->availableGeometry();
    const QSize extra = windowFrameExtra(&window);
    // The expected height is the screen height less 27 pixels, capped at the work area's height;
    // the frame size that `windowFrameExtra` reports is added to the window's own size.
    const int height = std::min(screen->geometry().height() - 27, work.height());  // 400 twips
    EXPECT_EQ(window.width() + extra.width(), work.width());
    EXPECT_EQ(window.height() + extra.height(), height);
    EXPECT_EQ(window.y() + window.height() + extra.height(), work.y() + work.height());
    EXPECT_EQ(window.x() + window.width() + extra.width(), work.x() + work.width());
    // The window may not start before the work area's left or top edge.
    EXPECT_GE(window.x(), work.x());
    EXPECT_GE(window.y(), work.y());
}
