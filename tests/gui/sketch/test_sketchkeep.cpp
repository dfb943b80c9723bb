// Whole visits of the sketch window driven with the mouse and keys: a
// refused sketch load, the floors boxes, the close box and the window
// sizer's Cancel leave the drawing and the project as they should.
#include "drawformtest.h"
#include "common/firstdifference.h"

#include "gui/base/textbytes.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/indices.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/sketchmodel.h"
#include "gui/sketch/view3dform.h"
#include "gui/sketch/view3d_rules.h"
#include "gui/sketch/winareasel.h"

#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

using namespace korvelt;
using namespace korvelt::test;

namespace {

using korvelt::test::FirstDifference;

class SketchKeepTest : public DrawFormFixture {
protected:
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // Replaces the floors box's text with keys, as a user does.
    void TypeFloors(DrawForm& f, const QString& text)
    {
        Click(f.num_floors);
        f.num_floors->end(false);
        while (!f.num_floors->text().isEmpty())
            QTest::keyClick(f.num_floors, Qt::Key_Backspace);
        QTest::keyClicks(f.num_floors, text);
    }

    bool Asked(const QString& title) const
    {
        for (const auto& m : dialogs_.messages())
            if (m.title == title)
                return true;
        return false;
    }
};

// A whole program folder and a sample project read as Open does.
class SketchProjectTest : public SketchKeepTest {
protected:
    SketchProjectTest()
    {
        std::filesystem::copy(KORVELT_DATA_DIR, dir_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Load("Small-Office-IP.inp");
    }

    // A sample project read as Open does.
    void Load(const std::string& name)
    {
        const auto path = std::filesystem::path(KORVELT_DATA_DIR) / "sample" / name;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        ReadBuildingTypeTable(*g_);
        OpenChannel(1, path, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(*g_);
        EXPECT_TRUE(r.ok) << r.message;
        g_->ProjectHasFile = 1;
        dialogs_.clear();
    }

    // The reader's refusal of a saved file, or nothing.
    std::string Refusal(const std::string& name)
    {
        ScopedGlobals fresh;
        ReadBuildingTypeTable(*fresh);
        OpenChannel(1, dir_.path() / name, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(*fresh);
        return r.ok ? std::string() : r.message;
    }

    // "<< Back", answering what it asks.
    void Back(DrawForm& f)
    {
        Click(f.Exit);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
    }

    std::string Saved(const std::string& name)
    {
        const auto path = dir_.path() / name;
        WriteProjectFile(*g_, path, g_->UnitsFlag);
        return TempDir::read(path);
    }

    // The sketch window's drawing saved through Save Dwg as plan.wri, read
    // back as lines.
    std::vector<std::string> SavedPlan()
    {
        form<DrawForm>().SaveItem->trigger();
        loadedForm<SaveForm>()->FilenameBox->setText("plan.wri");
        Click(loadedForm<SaveForm>()->okbutton);
        return SplitLines(TempDir::read(dir_.path() / "plan.wri"));
    }

    // Each drawing loaded through Load Dwg is refused with a message that
    // holds its text, and leaves the working sketch and the area on screen
    // as they were.
    void ExpectLoadsRefused(const std::vector<std::pair<std::string, std::string>>& cases, const std::string& sketch,
                            const QString& area)
    {
        for (const auto& [bytes, needle] : cases) {
            SCOPED_TRACE(needle);
            dir_.write("bad.wri", bytes);
            dialogs_.clear();
            form<DrawForm>().LoadItem->trigger();
            LoadForm& load = *loadedForm<LoadForm>();
            load.files->setFileName("bad.wri");
            Click(load.okbutton);
            ASSERT_FALSE(dialogs_.messages().empty());
            EXPECT_NE(dialogs_.messages().back().text.toStdString().find(needle), std::string::npos)
                << dialogs_.messages().back().text.toStdString();
            EXPECT_EQ(TempDir::read(working()), sketch);
            EXPECT_EQ(form<DrawForm>().BldgArea->text(), area);
            Click(load.CancelButton);
        }
    }
};

}  // namespace

TEST_F(SketchProjectTest, LoadDwgOfAFileThatIsNoSketchLeavesTheProjectAsItWas)
{
    const std::string before = Saved("before.inp");
    const std::string sketch = TempDir::read(working());
    dir_.write("notes.wri", "These are my notes,\r\nnot a drawing.\r\n");

    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    f.LoadItem->trigger();
    LoadForm& load = *loadedForm<LoadForm>();
    load.files->setFileName("notes.wri");
    Click(load.okbutton);
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back().title, "Sketch file not usable");
    EXPECT_NE(dialogs_.messages().back().text.indexOf("not loaded"), -1);
    EXPECT_EQ(TempDir::read(working()), sketch);
    EXPECT_TRUE(isLoaded<DrawForm>());
    Click(load.CancelButton);

    // Leaving the sketch without changes; the project saves as before and
    // opens again.
    dialogs_.queueAnswer(msg::Ok);
    f.finish->trigger();
    FormRegistry::flushUnloaded();
    const std::string after = Saved("after.inp");
    EXPECT_EQ(after, before);
    ScopedGlobals fresh;
    ReadBuildingTypeTable(*fresh);
    OpenChannel(1, dir_.path() / "after.inp", ChannelMode::Input);
    const ProjectReadResult r = ReadProject(*fresh);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(fresh->ZoneCount, g_->ZoneCount);
}

// A drawing whose header or cells the sketch would not have written is
// refused naming its line, and the sketch on screen stays as it was.
TEST_F(SketchProjectTest, LoadDwgRefusesWhatTheSketchBoxesRefuse)
{
    const std::string sketch = TempDir::read(working());
    const std::vector<std::string> lines = SplitLines(sketch);
    ASSERT_EQ(lines.at(2).substr(0, 11), "No. of Flrs");
    auto edited = [&](std::size_t n, const std::string& text) {
        std::vector<std::string> l = lines;
        l.at(n - 1) = text;
        std::string bytes;
        for (const auto& s : l)
            bytes += s + "\r\n";
        return bytes;
    };
    std::string cellZ = lines.at(40), cellHash = lines.at(40), cellNul = lines.at(40);
    cellZ[4] = 'Z';
    cellHash[4] = '#';
    cellNul[4] = '\0';
    const std::pair<std::string, std::string> cases[] = {
        {edited(3, "No. of Flrs : 1E+09"), "Line 3 of the drawing holds the No. of Flrs 1E+09; it must be a whole number from 1 to 1000."},
        {edited(3, "No. of Flrs : -3"), "Line 3 of the drawing holds the No. of Flrs -3"},
        {edited(1, "Grid Size   : 0"), "Line 1 of the drawing holds the Grid Size 0; it must be above 0 and at most 100."},
        {edited(1, "Grid Size   : abc"), "Line 1 of the drawing holds \"abc\" where the Grid Size is expected as a number."},
        {edited(41, cellZ), "Line 41 of the drawing holds \"Z\" in column 5 of its cells"},
        {edited(41, cellHash), "Line 41 of the drawing holds \"#\" in column 5 of its cells"},
        {edited(41, cellNul), "Line 41 of the drawing holds a control character (byte 0) in column 5."},
    };
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    const QString area = f.BldgArea->text();
    ExpectLoadsRefused({std::begin(cases), std::end(cases)}, sketch, area);
}

namespace {

// "BldArea= 5000" as 5000.
double ShownArea(const QString& text)
{
    return TextValue(text.toStdString().substr(text.indexOf('=') + 1));
}

std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& l : lines)
        bytes += l + "\r\n";
    return bytes;
}

}  // namespace

// A drawing saved in one project's units and loaded into a project of the
// other units comes in converted: the same cells stand for the same floor
// areas, whichever way it goes.
TEST_F(SketchProjectTest, LoadDwgConvertsADrawingOfTheOtherUnits)
{
    constexpr double kSqFtPerSqM = 1 / (0.3048 * 0.3048);
    struct Way {
        const char* from;
        const char* to;
        const char* mark;       // columns 1-13 of the saved grid-size line
        const char* convertedGrid;
        const char* convertedHeight;  // 12 ft, 4.5 m
        double areaFactor;      // to area / from area
    };
    const Way ways[] = {
        {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Grid Size ft:", ".6096", "3.6576", 1 / kSqFtPerSqM},
        {"Retail-Store-SI.inp", "Small-Office-IP.inp", "Grid Size m :", "3.28084", "14.76378", kSqFtPerSqM},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.from);
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        Load(w.from);
        ShowSketchWindow();
        DrawForm& f = form<DrawForm>();
        const double fromArea = ShownArea(f.BldgArea->text());
        ASSERT_GT(fromArea, 0);
        f.SaveItem->trigger();
        SaveForm& save = *loadedForm<SaveForm>();
        save.FilenameBox->setText("plan.wri");
        Click(save.okbutton);
        const std::vector<std::string> saved = SplitLines(TempDir::read(dir_.path() / "plan.wri"));
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(saved[0].substr(0, 13), w.mark);

        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        Load(w.to);
        ShowSketchWindow();
        form<DrawForm>().LoadItem->trigger();
        LoadForm& load = *loadedForm<LoadForm>();
        load.files->setFileName("plan.wri");
        Click(load.okbutton);
        ASSERT_FALSE(dialogs_.messages().empty());
        EXPECT_EQ(dialogs_.messages().back().title, "Drawing converted");
        DrawForm& g = form<DrawForm>();
        // Each box shows the converted number rounded to what it can show.
        for (const auto& [box, converted] : {std::pair{g.gridsize, w.convertedGrid}, {g.ceiling_ht, w.convertedHeight}}) {
            const std::string shown = box->text().toStdString();
            EXPECT_EQ(TextValue(shown), RoundHalfEven(TextValue(converted), TextDecimals(shown))) << shown;
        }
        // The panel shows whole units: the converted area is the saved one
        // within the two roundings.
        const double toArea = ShownArea(g.BldgArea->text());
        EXPECT_NEAR(toArea, fromArea * w.areaFactor, 0.5 + 0.5 * w.areaFactor) << g.BldgArea->text().toStdString();
        // The working sketch is in the project's units and carries no mark.
        const std::vector<std::string> working = SplitLines(TempDir::read(this->working()));
        EXPECT_EQ(working.at(0).substr(0, 13), "Grid Size   :");
    }
}

// A drawing without a mark is read as before; a damaged or mixed mark, or a
// value with no place in the project's units, is refused naming its line.
TEST_F(SketchProjectTest, LoadDwgRefusesADamagedUnitMark)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    const std::vector<std::string> marked = SavedPlan();
    ASSERT_EQ(marked.at(0).substr(0, 13), "Grid Size ft:");
    ASSERT_EQ(marked.size(), 91u);
    auto edited = [&](std::size_t n, const std::string& text) {
        std::vector<std::string> l = marked;
        l.at(n - 1) = text;
        return JoinedLines(l);
    };
    auto twoLevels = [&](const char* secondMark) {
        std::vector<std::string> l = marked;
        l.insert(l.end(), marked.begin(), marked.end());
        l.at(91).replace(0, 13, secondMark);
        return JoinedLines(l);
    };
    const std::pair<std::string, std::string> cases[] = {
        {edited(1, "Grid Size fx: 2"), "Line 1 of the drawing holds \"Grid Size fx:\": columns 10 to 12 of a \"Grid Size\" line hold the drawing's units"},
        {edited(1, "Grid Size  m: 2"), "Line 1 of the drawing holds \"Grid Size  m:\""},
        {twoLevels("Grid Size m :"), "Line 92 of the drawing marks its level in m where line 1 marks the drawing in ft."},
        {twoLevels("Grid Size   :"), "Line 92 of the drawing marks no units where line 1 marks the drawing in ft."},
        {[&] {
             std::vector<std::string> l = marked;
             l.at(0) = "Grid Size   : 2";
             l.insert(l.end(), marked.begin(), marked.end());
             return JoinedLines(l);
         }(),
         "Line 92 of the drawing marks its level in ft where line 1 marks none."},
    };
    const std::string sketch = TempDir::read(working());
    const QString area = f.BldgArea->text();
    ExpectLoadsRefused({std::begin(cases), std::end(cases)}, sketch, area);

    auto loadFile = [&](const char* name) {
        dialogs_.clear();
        form<DrawForm>().LoadItem->trigger();
        LoadForm& load = *loadedForm<LoadForm>();
        load.files->refresh();
        load.files->setFileName(name);
        Click(load.okbutton);
    };
    // An SI drawing whose grid size is past the sketch's bound, 30.48 m
    // (100 ft): refused in its own units, as it would be in the other.
    std::vector<std::string> wide = marked;
    wide.at(0) = "Grid Size m : 40";
    // Its areas agree with its cells, as a drawing's must: 400 times those of 2 ft.
    for (std::size_t line : {4u, 5u})
        wide.at(line) = marked.at(line).substr(0, 13) + NumberText(TextValue(marked.at(line).substr(13)) * 400);
    dir_.write("wide.wri", JoinedLines(wide));
    loadFile("wide.wri");
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back().text.toStdString(),
              "Line 1 of the drawing holds the Grid Size 40; it must be above 0 and at most 30.48.  The drawing was "
              "not loaded.");
    EXPECT_EQ(TempDir::read(working()), sketch);
    Click(loadedForm<LoadForm>()->CancelButton);

    // The same drawing without its mark is read as it always was.
    std::vector<std::string> old = marked;
    old.at(0).replace(9, 3, "   ");
    dir_.write("old.wri", JoinedLines(old));
    loadFile("old.wri");
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(TempDir::read(working()), JoinedLines(old));
    EXPECT_EQ(form<DrawForm>().BldgArea->text(), area);
}

// Load Dwg takes a drawing only whole and as its header says: a cut file, a
// row twice or a room height the engine refuses leave the sketch as it was.
TEST_F(SketchProjectTest, LoadDwgRefusesACutOrDoubledDrawingAndImpossibleHeights)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    const std::vector<std::string> plan = SavedPlan();
    ASSERT_EQ(plan.size(), 91u);
    // The first row holding a zone.
    std::size_t row = 31;
    while (row < 91 && plan[row].find_first_not_of("0 ") == std::string::npos)
        ++row;
    ASSERT_LT(row, 91u);
    auto edited = [&](std::size_t n, const std::string& text) {
        std::vector<std::string> l = plan;
        l.at(n - 1) = text;
        return JoinedLines(l);
    };
    std::size_t empty = 31;
    while (empty < 91 && plan[empty].find_first_not_of("0 ") != std::string::npos)
        ++empty;
    ASSERT_LT(empty, 91u);
    std::vector<std::string> rowTwice = plan;
    rowTwice.insert(rowTwice.begin() + static_cast<std::ptrdiff_t>(row), plan[row]);
    const std::pair<std::string, std::string> cases[] = {
        {JoinedLines({plan.begin(), plan.begin() + 71}), "Line 1 of the drawing begins a level of 6 header lines, 25 zone lines and 40 cell rows"},
        {JoinedLines(rowTwice), "25 zone lines and 61 cell rows"},
        {edited(empty + 1, plan[row]), "Line 1 of the drawing begins a level whose cells cover"},
        {edited(4, "Room Height : 0"), "Line 4 of the drawing holds the Room Height 0; it must be above 0 and at most 1000."},
        {edited(4, "Room Height : -12"), "Line 4 of the drawing holds the Room Height -12"},
        {edited(4, "Room Height : 1E9"), "Line 4 of the drawing holds the Room Height 1E9"},
    };
    ExpectLoadsRefused({std::begin(cases), std::end(cases)}, TempDir::read(working()), f.BldgArea->text());
}

// Drawing Sheet Setup takes no sheet whose cells stand for floor areas the
// engine refuses.
TEST_F(SketchProjectTest, DrawingSheetSetupRefusesAGridPastTheSketchsLimit)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    const QString grid = f.gridsize->text();
    const QString area = f.BldgArea->text();
    dialogs_.clear();
    dialogs_.queueText("99999");
    f.Dwg_Scale->trigger();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_NE(dialogs_.messages().back().text.indexOf("at most 9000"), -1) << dialogs_.messages().back().text.toStdString();
    EXPECT_EQ(f.gridsize->text(), grid);
    EXPECT_EQ(f.BldgArea->text(), area);
}

TEST_F(SketchKeepTest, EmptyingLevelOnesFloorsBoxKeepsItsOneFloor)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    Drag(f, 100, 400, 400, 200);  // 30 x 20 cells of 4 sq.ft
    ASSERT_EQ(f.BldgArea->text(), "BldArea= 2400");

    TypeFloors(f, "");
    EXPECT_FLOAT_EQ(g_->LevelFloors[1], 1);
    EXPECT_EQ(f.Stories->text(), "Stories= 1");
    TypeFloors(f, "1");
    EXPECT_FLOAT_EQ(g_->LevelFloors[1], 1);
    EXPECT_EQ(f.BldgArea->text(), "BldArea= 2400");

    // The one-level drawing is converted, not discarded.
    dialogs_.queueAnswer(msg::Yes);
    Click(f.Exit);
    EXPECT_FALSE(Asked("Building plan not drawn."));
    EXPECT_EQ(main_.converted, 1);
    EXPECT_EQ(g_->Resketched, 1);
    EXPECT_EQ(g_->ZoneCount, 1);
    EXPECT_EQ(g_->ZoneFloorMultipliers[1], 1);
}

TEST_F(SketchKeepTest, EditingAHigherLevelsFloorsWithBackspaceKeepsTheTotals)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    Drag(f, 100, 400, 400, 200);  // 2400 sq.ft on level 1
    dialogs_.queueAnswer(msg::Yes);
    Click(f.LevUp);  // a second level, a copy of the first
    ASSERT_EQ(g_->CurrentLevel, 2);
    ASSERT_EQ(f.Stories->text(), "Stories= 2");
    ASSERT_EQ(f.BldgArea->text(), "BldArea= 4800");
    const QString zoneArea = f.zone_area->text();
    ASSERT_NE(zoneArea, "Zn area= 0");
    const std::size_t names = f.editor().labels().size();
    ASSERT_GT(names, 0u);

    TypeFloors(f, "1");  // Backspace, then 1 again
    EXPECT_EQ(f.Stories->text(), "Stories= 2");
    EXPECT_EQ(f.BldgArea->text(), "BldArea= 4800");
    EXPECT_EQ(f.zone_area->text(), zoneArea);
    EXPECT_EQ(f.editor().labels().size(), names);

    TypeFloors(f, "3");
    EXPECT_EQ(f.Stories->text(), "Stories= 4");
    EXPECT_EQ(f.BldgArea->text(), "BldArea= 9600");
    TypeFloors(f, "2");
    EXPECT_EQ(f.Stories->text(), "Stories= 3");
    EXPECT_EQ(f.BldgArea->text(), "BldArea= 7200");
    EXPECT_FLOAT_EQ(g_->LevelFloors[2], 2);
}

TEST_F(SketchKeepTest, TheCloseBoxAsksBeforeTheDrawingIsThrownAway)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    Drag(f, 100, 400, 400, 200);
    const std::string sketch = TempDir::read(working());

    dialogs_.queueAnswer(msg::Cancel);
    f.close();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back().title, "Warning - Drawing update will not occur");
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(isLoaded<DrawForm>());
    EXPECT_EQ(f.BldgArea->text(), "BldArea= 2400");  // still drawing

    g_->Resketched = 1;
    dialogs_.queueAnswer(msg::Ok);
    f.close();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<DrawForm>());
    EXPECT_EQ(g_->Resketched, 0);
    EXPECT_EQ(main_.shown, 1);
    EXPECT_EQ(main_.converted, 0);
    EXPECT_EQ(TempDir::read(working()), sketch);
}

TEST_F(SketchKeepTest, SizerSaveIsTakenBackByCancelChanges)
{
    ASSERT_EQ(g_->WindowSizerApplied, 0);
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    f.WinSizer->trigger();
    WinAreaSel* sizer = loadedForm<WinAreaSel>();
    ASSERT_NE(sizer, nullptr);
    sizer->WinAr(0).setText("31");
    dialogs_.queueAnswer(msg::Ok);
    Click(sizer->SaveExit);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(g_->WindowSizerApplied, 1);

    // The sizer's own Cancel changes nothing: the Save stays in the sketch's
    // draft until the sketch is left.
    f.WinSizer->trigger();
    Click(loadedForm<WinAreaSel>()->Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(g_->WindowSizerApplied, 1);

    dialogs_.queueAnswer(msg::Ok);
    f.finish->trigger();
    FormRegistry::flushUnloaded();
    EXPECT_EQ(g_->WindowSizerApplied, 0);
}

TEST_F(SketchProjectTest, ThirtyVisitsWithoutAnEditLeaveAThreeLevelProjectAsItWas)
{
    // The one-level sample made a three-level plan through the sketch: two
    // levels added on top, the middle one standing for two floors.
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    dialogs_.queueAnswer(msg::Yes);
    Click(f.LevUp);
    TypeFloors(f, "2");
    dialogs_.queueAnswer(msg::Yes);
    Click(f.LevUp);
    ASSERT_EQ(g_->LevelCount, 3);
    Back(f);
    ASSERT_EQ(g_->ZoneCount, 15);
    const std::string before = Saved("before.inp");
    ASSERT_EQ(Refusal("before.inp"), "");
    for (int visit = 1; visit <= 30; ++visit) {
        ShowSketchWindow();
        Back(form<DrawForm>());
        const std::string after = Saved("after.inp");
        ASSERT_TRUE(after == before) << "visit " << visit << "\n" << FirstDifference(before, after);
    }
    EXPECT_EQ(Refusal("after.inp"), "");
}

TEST_F(SketchProjectTest, ACellFilledForANewZoneSavesAProjectThatOpens)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    PickZoneOnCanvas(f, 6);
    f.MatrixButton->trigger();
    Send(f, QEvent::MouseButtonPress, 805, 505, Qt::LeftButton, Qt::LeftButton);
    Send(f, QEvent::MouseButtonRelease, 805, 505, Qt::LeftButton, Qt::NoButton);
    Back(f);
    ASSERT_EQ(g_->ZoneCount, 6);
    EXPECT_EQ(g_->ZoneFileIds[6], "1-6");
    const std::string saved = Saved("after.inp");
    EXPECT_NE(saved.find("Zone No.  1-6\r\n"), std::string::npos);
    EXPECT_EQ(Refusal("after.inp"), "");
}

TEST_F(SketchProjectTest, EraseAllThenCancelChangesLeavesTheSketchAndTheProject)
{
    Load("Office-Multilevel-IP.inp");
    ASSERT_EQ(g_->LevelCount, 3);
    const std::string before = Saved("before.inp");
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    Click(f.LevUp);
    Click(f.LevUp);
    ASSERT_EQ(g_->CurrentLevel, 3);
    dialogs_.queueAnswer(msg::Yes);  // Are you sure?
    dialogs_.queueAnswer(msg::Yes);  // remove entire floor
    f.erase_dwg->trigger();
    ASSERT_EQ(g_->LevelCount, 2);
    EXPECT_EQ(f.Level->text(), "Level= 1");

    dialogs_.queueAnswer(msg::Ok);
    f.finish->trigger();
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<DrawForm>());
    const std::string after = Saved("after.inp");
    EXPECT_TRUE(after == before) << FirstDifference(before, after);
    EXPECT_EQ(Refusal("after.inp"), "");
}

// << Back refused, by a box or by the simulation's check, keeps the sketch
// open and stores nothing: the project saves as before, with the working
// sketch the window found (the converted plan stays out of the project until
// a Back is taken).
TEST_F(SketchProjectTest, ABackTheSimulationRefusesLeavesTheProjectAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(DrawForm&)> edit;
        bool sized = false;  // asks whether the sizer's areas were saved
    };
    const auto retype = [this](QLineEdit* box, const QString& text) {
        Click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    };
    const Case cases[] = {
        // A room height past any building, then a level added on top of it.
        {"room height", [&](DrawForm& f) {
             retype(f.ceiling_ht, QString(300, QChar('7')));
             dialogs_.queueAnswer(msg::Yes);
             Click(f.LevUp);
         }},
        {"rotation", [&](DrawForm& f) { retype(f.Rotation, "400"); }},
        {"rotation past the engine's columns", [&](DrawForm& f) { retype(f.Rotation, "99999"); }},
        // Glass the sizer's values make larger than its wall is refused at
        // the sizer's own Save, which asks the engine as << Back does.
    };
    const auto saved = [this] {
        try {
            return Saved("now.inp");
        } catch (const std::exception& e) {
            return std::string("<refused: ") + e.what() + ">";
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("Small-Office-IP.inp");
        ShowSketchWindow();
        DrawForm& f = form<DrawForm>();
        c.edit(f);
        const std::string before = saved(), sketch = TempDir::read(working());
        dialogs_.clear();
        if (c.sized)
            dialogs_.queueAnswer(msg::Yes);  // the window areas were saved
        Click(f.Exit);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<DrawForm>());
        ASSERT_FALSE(dialogs_.messages().empty());
        EXPECT_TRUE(dialogs_.messages().back().text.contains("nothing was stored", Qt::CaseInsensitive))
            << dialogs_.messages().back().text.toStdString();
        if (c.sized) {
            EXPECT_TRUE(Asked("Value the simulation refuses"));
        }
        const std::string after = saved();
        EXPECT_TRUE(after == before) << FirstDifference(before, after);
        EXPECT_TRUE(TempDir::read(working()) == sketch);
        dialogs_.queueAnswer(msg::Ok);
        f.finish->trigger();
        FormRegistry::flushUnloaded();
    }
}

TEST_F(SketchProjectTest, SaveDwgSavesThePlanOnScreen)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    PickZoneOnCanvas(f, 6);
    Drag(f, 750, 500, 850, 400);  // a zone drawn in this visit
    f.SaveItem->trigger();
    SaveForm& save = *loadedForm<SaveForm>();
    save.FilenameBox->setText("plan.wri");
    Click(save.okbutton);
    const SketchSplit copy = SplitSketchLines(SplitLines(TempDir::read(dir_.path() / "plan.wri")), false);
    ASSERT_TRUE(copy.usable) << copy.problem;
    LevelData level;
    ReadLevelLines(copy.levels[0], level);
    int cells = 0;
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c)
            cells += level.cells[r][c] == 6 ? 1 : 0;
    EXPECT_EQ(cells, 100);  // 10 x 10 cells of zone 6
}

// The panel's building area after a sequence of grid, level and floor
// edits is the area the conversion then gives.
TEST_F(SketchKeepTest, TheBuildingAreaFollowsAnyOrderOfGridLevelAndFloorEdits)
{
    struct Step {
        enum Kind { Grid, Up, AddLevel, Down, Floors } kind;
        const char* text;
    };
    const std::vector<std::vector<Step>> orders = {
        {{Step::Grid, "3"}, {Step::AddLevel, ""}, {Step::Down, ""}},
        {{Step::AddLevel, ""}, {Step::Floors, "3"}, {Step::Down, ""}, {Step::Grid, "3"}, {Step::Up, ""}},
        {{Step::AddLevel, ""}, {Step::Grid, "1"}, {Step::Down, ""}, {Step::Up, ""}},
        {{Step::Grid, "2.5"}, {Step::AddLevel, ""}, {Step::Floors, "2"}, {Step::Down, ""}, {Step::Grid, "2"}},
    };
    for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(o);
        ShowSketchWindow();
        DrawForm& f = form<DrawForm>();
        Drag(f, 100, 400, 400, 200);  // 600 cells
        for (const Step& s : orders[o]) {
            switch (s.kind) {
            case Step::Grid:
                Click(f.gridsize);
                f.gridsize->selectAll();
                QTest::keyClick(f.gridsize, Qt::Key_Backspace);
                QTest::keyClicks(f.gridsize, s.text);
                break;
            case Step::AddLevel: dialogs_.queueAnswer(msg::Yes); [[fallthrough]];
            case Step::Up: Click(f.LevUp); break;
            case Step::Down: Click(f.LevDn); break;
            case Step::Floors: TypeFloors(f, s.text); break;
            }
        }
        const QString shown = f.BldgArea->text();
        f.Exit_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
        EXPECT_EQ(shown, "BldArea=" + QString::fromStdString(NumberText(g_->BuildingFloorArea)));
        EXPECT_GT(g_->BuildingFloorArea, 0);
        // The next order starts from the shipped empty sketch again.
        std::filesystem::copy_file(std::filesystem::path(KORVELT_DATA_DIR) / "sketch" / "bld_mtx9.000", working(),
                                   std::filesystem::copy_options::overwrite_existing);
        g_->SketchFloorArea = 0;
    }
}

// More floors than a level stands for stay in the box as typed and are
// refused naming the box at << Back and a level switch; the most a level
// takes is stored.
TEST_F(SketchKeepTest, TheFloorsBoxHoldsOnlyTheFloorsCounted)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    Drag(f, 100, 400, 400, 200);  // 2400 sq.ft
    dialogs_.queueAnswer(msg::Yes);
    Click(f.LevUp);
    TypeFloors(f, "2");
    dialogs_.clear();
    TypeFloors(f, "99999");
    EXPECT_TRUE(dialogs_.messages().empty()) << dialogs_.messages().front().text.toStdString();
    EXPECT_EQ(f.num_floors->text(), "99999");
    for (QPushButton* leave : {f.Exit, f.LevDn}) {
        dialogs_.clear();
        Click(leave);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<DrawForm>());
        EXPECT_EQ(g_->CurrentLevel, 2);
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        const QString m = dialogs_.messages().front().text;
        EXPECT_TRUE(m.contains("Num.Flrs./ Level box of level 2: \"99999\" floors are refused") &&
                    m.contains("at most 1000 floors"))
            << m.toStdString();
        EXPECT_EQ(f.num_floors->text(), "99999");
    }
    TypeFloors(f, "1000");
    EXPECT_FLOAT_EQ(g_->LevelFloors[2], 1000);
    EXPECT_EQ(f.Stories->text(), "Stories= 1001");
    const QString shown = f.BldgArea->text();
    f.Exit_Click();
    FormRegistry::flushUnloaded();
    EXPECT_EQ(shown, "BldArea=" + QString::fromStdString(NumberText(g_->BuildingFloorArea)));
    EXPECT_EQ(g_->ZoneFloorMultipliers[2], 1000);
}

namespace {

// Filled four-sided faces of the 3D view in one colour, each once (a roof
// is drawn again over everything at the end).
std::vector<std::vector<QPointF>> Faces(const Isometric& w, QColor colour)
{
    std::vector<std::vector<QPointF>> out;
    for (const Primitive& p : w.picture->canvas().primitives())
        if (p.kind == Primitive::Kind::Polygon && p.points.size() == 4 && p.fillStyle == FillStyle::Solid &&
            p.fill == colour && std::find(out.begin(), out.end(), p.points) == out.end())
            out.push_back(p.points);
    return out;
}

double Area(const std::vector<QPointF>& q)
{
    double a = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const QPointF& p = q[i];
        const QPointF& n = q[(i + 1) % q.size()];
        a += p.x() * n.y() - n.x() * p.y();
    }
    return std::fabs(a) / 2;
}

const QColor kPane = QColor::fromRgb(kZoneColors[14]);

}  // namespace

// A zone drawn with two rectangles stands in the 3D view over all its
// cells, not over its last rectangle only.
TEST_F(SketchKeepTest, TheViewDrawsEachZoneOverAllItsCells)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    PickZoneOnCanvas(f, 2);
    Drag(f, 100, 400, 400, 200);  // 30 x 20 cells
    Drag(f, 500, 400, 600, 300);  // then 10 x 10 more: the last rectangle
    f.View3D->trigger();
    Isometric* w = loadedForm<Isometric>();
    ASSERT_NE(w, nullptr);
    double roof = 0;
    for (const auto& face : Faces(*w, QColor::fromRgb(kZoneColors[1])))
        roof += Area(face);
    // A roof of one drawing unit squared covers 0.75 x |ca sb + cb sa|
    // pixels (the drawing plane's vertical scale times the projection).
    const AxisAngles a = AxisAnglesFor(kCornerLL, 45 / 57.3, g_->PiValue);
    const double perUnit = 0.75 * std::fabs(a.ca * a.sb + a.cb * a.sa);
    EXPECT_NEAR(roof, 700 * 100 * perUnit, 0.03 * 700 * 100 * perUnit);
}

// The view shows the glass the zones hold and nothing else: from the
// south-west it sees the south and west walls.
TEST_F(SketchKeepTest, TheViewDrawsOnlyTheGlassTheZonesHold)
{
    ShowSketchWindow();
    Drag(form<DrawForm>(), 100, 400, 400, 200);
    form<DrawForm>().Exit_Click();
    FormRegistry::flushUnloaded();
    ASSERT_EQ(g_->ZoneCount, 1);
    EXPECT_TRUE(Asked("No windows"));
    int south = 0, north = 0;
    for (int r = 1; r <= g_->ZoneSurfaceCount[1]; ++r) {
        if (g_->SurfaceSlopes[1][static_cast<std::size_t>(r)] < 45)
            continue;
        const int o = g_->SurfaceOrientations[1][static_cast<std::size_t>(r)];
        (o == 180 ? south : o == 0 ? north : r) = r;
    }
    ASSERT_GT(south, 0);
    ASSERT_GT(north, 0);

    auto panes = [&] {
        ShowSketchWindow();
        form<DrawForm>().View3D->trigger();
        const std::size_t n = Faces(*loadedForm<Isometric>(), kPane).size();
        FormRegistry::unloadAll();
        return n;
    };
    EXPECT_EQ(panes(), 0u);  // converted without glass: no window anywhere
    g_->SurfaceGlassAreas[1][static_cast<std::size_t>(north)] = 100;
    EXPECT_EQ(panes(), 0u);  // the north wall is out of sight
    g_->SurfaceGlassAreas[1][static_cast<std::size_t>(south)] = 100;
    EXPECT_GT(panes(), 0u);
}

// A five-storey plan drawn low on the grid opens whole on a laptop screen.
TEST_F(SketchKeepTest, TheViewOpensWithTheWholeBuildingInSight)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    Drag(f, 100, 120, 800, 0);  // along the bottom edge of the grid
    for (int L = 2; L <= 5; ++L) {
        dialogs_.queueAnswer(msg::Yes);
        Click(f.LevUp);
    }
    ASSERT_EQ(g_->LevelCount, 5);
    f.View3D->trigger();
    Isometric& w = *loadedForm<Isometric>();
    w.setGeometry(View3dClientRect(QRect(0, 0, 1366, 728), 30, 6, w.menuBar()->sizeHint().width() + 16));
    QApplication::processEvents();
    w.ViewNow();
    const QSize size = w.picture->canvas().surfaceSize();
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (const Primitive& p : w.picture->canvas().primitives())
        for (const QPointF& pt : p.points) {
            top = std::min(top, pt.y());
            bottom = std::max(bottom, pt.y());
            left = std::min(left, pt.x());
            right = std::max(right, pt.x());
        }
    EXPECT_GE(top, 0.0);
    EXPECT_LE(bottom, size.height());
    EXPECT_GE(left, 0.0);
    EXPECT_LE(right, size.width());
    EXPECT_EQ(w.VScrollZ->value(), 40);  // the slider where it starts
}

namespace {

// The project's typed glass, summed over every zone, as the project holds it.
double GlassOf(const ProjectGlobals& g)
{
    double sum = 0;
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z)
        for (int w = 1; w <= std::min(g.ZoneSurfaceCount[static_cast<std::size_t>(z)], kMaxSurfaces); ++w)
            sum += g.SurfaceGlassAreas[static_cast<std::size_t>(z)][static_cast<std::size_t>(w)];
    return sum;
}

class SketchGlassTest : public SketchProjectTest {
protected:
    // The sketch opened as the main window's command opens it: every zone
    // is read again from what the conversion writes.
    DrawForm& Visit()
    {
        for (std::size_t z = 1; z <= kMaxZones; ++z)
            g_->ZoneDone[z] = 0;
        ShowSketchWindow();
        return form<DrawForm>();
    }

    // The Small Office's sketch opened, `typed` keyed into one of its boxes
    // over what it held, then << Back (`answer` queued for a question the
    // plan asks, when given). The save before; the box typed into.
    std::string TypeAndBack(QLineEdit* DrawForm::*which, const char* typed, int answer = 0)
    {
        Load("Small-Office-IP.inp");
        const std::string before = Saved("before.inp");
        DrawForm& f = Visit();
        QLineEdit* box = f.*which;
        Click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        dialogs_.clear();
        if (answer != 0)
            dialogs_.queueAnswer(answer);
        Click(f.Exit);
        FormRegistry::flushUnloaded();
        return before;
    }

    // A refused << Back left by Finished Sketch: nothing stored.
    void LeaveRefused(const std::string& before)
    {
        dialogs_.queueAnswer(msg::Ok);
        form<DrawForm>().finish->trigger();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
        EXPECT_EQ(FirstDifference(before, Saved("after.inp")), "");
    }
};

}  // namespace

// Each sample's typed glass stays on its walls through a visit without an
// edit, and the next visit saves the same bytes.
TEST_F(SketchGlassTest, AVisitWithoutAnEditKeepsEveryTypedGlassArea)
{
    struct Case {
        const char* sample;
        double glass;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", 1246}, Case{"Retail-Store-SI.inp", 158.4},
                          Case{"Office-Multilevel-IP.inp", 4996}}) {
        SCOPED_TRACE(c.sample);
        Load(c.sample);
        ASSERT_NEAR(GlassOf(*g_), c.glass, 0.01);
        Back(Visit());
        EXPECT_NEAR(GlassOf(*g_), c.glass, 0.01);
        EXPECT_FALSE(Asked("Glass removed"));
        const std::string first = Saved("first.inp");
        Back(Visit());
        const std::string second = Saved("second.inp");
        EXPECT_TRUE(second == first) << FirstDifference(first, second);
        EXPECT_EQ(Refusal("second.inp"), "");
    }
}

// A sample agrees with its own drawing: the first visit of the sketch with
// no edit changes no byte of it.
TEST_F(SketchGlassTest, AFirstVisitWithoutAnEditChangesNoByteOfASample)
{
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"}) {
        SCOPED_TRACE(sample);
        Load(sample);
        const std::string before = Saved("before.inp");
        Back(Visit());
        EXPECT_FALSE(Asked("Glass removed"));
        EXPECT_FALSE(Asked("Zones removed"));
        const std::string after = Saved("after.inp");
        EXPECT_TRUE(after == before) << FirstDifference(before, after);
    }
}

// A zone drawn apart from the building splits the walls its corners now
// obstruct; their glass is shared over the parts, none is lost.
TEST_F(SketchGlassTest, AZoneDrawnApartKeepsTheGlassOfTheOthers)
{
    Back(Visit());
    const double glass = GlassOf(*g_);
    ASSERT_NEAR(glass, 1246, 0.01);
    DrawForm& f = Visit();
    PickZoneOnCanvas(f, 6);
    Drag(f, 750, 500, 850, 400);
    Back(f);
    ASSERT_EQ(g_->ZoneCount, 6);
    EXPECT_NEAR(GlassOf(*g_), glass, 0.01);
    EXPECT_FALSE(Asked("Glass removed"));
}

// A plan erased whole takes the glass of its walls: the user is told which
// zones lose how much first, and Cancel keeps drawing with the project as it
// was.
TEST_F(SketchGlassTest, GlassWhoseWallIsGoneIsNamedBeforeItIsRemoved)
{
    Back(Visit());
    const std::string before = Saved("before.inp");
    DrawForm& f = Visit();
    dialogs_.queueAnswer(msg::Yes);  // Are you sure?
    dialogs_.queueAnswer(msg::No);   // erase and revise this floor
    f.erase_dwg->trigger();
    PickZoneOnCanvas(f, 1);
    Drag(f, 750, 500, 850, 400);  // one zone 1 in place of the plan
    dialogs_.clear();
    dialogs_.queueAnswer(msg::Cancel);
    Click(f.Exit);
    ASSERT_FALSE(dialogs_.messages().empty());
    const QString text = dialogs_.messages().back().text;
    EXPECT_EQ(dialogs_.messages().back().title, "Zones removed");
    EXPECT_NE(text.indexOf("Zone 1-2 East Office, with its glass:"), -1) << text.toStdString();
    // Zone 1 drawn on none of its cells is a new zone: the North Office
    // goes with its glass.
    EXPECT_NE(text.indexOf("Zone 1-1 North Office, with its glass:"), -1) << text.toStdString();
    EXPECT_NE(text.indexOf("sq.ft"), -1);
    EXPECT_TRUE(isLoaded<DrawForm>());
    EXPECT_EQ(Saved("after.inp"), before);

    dialogs_.queueAnswer(msg::Ok);
    Back(f);
    EXPECT_EQ(g_->ZoneCount, 1);
    Saved("converted.inp");
    EXPECT_EQ(Refusal("converted.inp"), "");
}

// A level erased whole moves the levels above it down: the names the sketch
// made for their zones follow the new level number.
TEST_F(SketchKeepTest, ALevelThatMovesDownRenamesTheDefaultNamesItMade)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    Drag(f, 100, 400, 400, 200);
    dialogs_.queueAnswer(msg::Yes);
    Click(f.LevUp);
    dialogs_.queueAnswer(msg::Yes);
    Click(f.LevUp);
    ASSERT_EQ(g_->LevelCount, 3);
    dialogs_.queueAnswer(msg::Yes);
    Click(f.Exit);
    FormRegistry::flushUnloaded();
    ASSERT_EQ(g_->ZoneCount, 3);
    ASSERT_EQ(g_->ZoneFileIds[3], "3-1");
    ASSERT_EQ(TrimBlanks(g_->ZoneLabels[3]), "Zone 3-1");

    ShowSketchWindow();
    DrawForm& again = form<DrawForm>();
    Click(again.LevUp);
    ASSERT_EQ(g_->CurrentLevel, 2);
    dialogs_.queueAnswer(msg::Yes);  // Are you sure?
    dialogs_.queueAnswer(msg::Yes);  // remove entire floor
    again.erase_dwg->trigger();
    ASSERT_EQ(g_->LevelCount, 2);
    dialogs_.queueAnswer(msg::Ok);  // level 2's zone is named before it goes
    Click(again.Exit);
    FormRegistry::flushUnloaded();
    ASSERT_EQ(g_->ZoneCount, 2);
    EXPECT_EQ(g_->ZoneFileIds[2], "2-1");
    EXPECT_EQ(TrimBlanks(g_->ZoneLabels[2]), "Zone 2-1");
}

namespace {

// Every zone's description made its own: each number field a little off
// the sample's by the zone's place, the switches in a pattern of their own.
// Returns what each zone (by key) then holds.
using ZoneTags = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> DescriptionOf(const ProjectGlobals& g, std::size_t z)
{
    std::vector<std::string> d;
    for (std::size_t k = 4; k <= 30; ++k)
        d.push_back(g.ZoneTable[k][z]);
    d.push_back(g.ZoneNatVent[z]);
    d.push_back(g.ZoneDaylight[z]);
    d.push_back(g.ZoneEconomizer[z]);
    d.push_back(NumberText(g.ZoneAreaPerPerson[z]));
    return d;
}

ZoneTags TagZones(ProjectGlobals& g)
{
    ZoneTags tags;
    for (int p = 1; p <= g.ZoneCount; ++p) {
        const std::size_t z = static_cast<std::size_t>(p);
        for (std::size_t k : {4u, 7u, 12u, 13u, 15u, 22u, 24u, 25u, 26u, 27u, 28u, 29u, 30u}) {
            const double v = TextValue(g.ZoneTable[k][z]);
            if (v > 0)
                g.ZoneTable[k][z] = NumberTextTrimmed(CheckedRound(v * (1 + 0.01 * p), 2));
        }
        g.ZoneNatVent[z] = p % 2 == 1 ? "Yes" : "No";
        g.ZoneDaylight[z] = p % 3 == 0 ? "Yes" : "No";
        g.ZoneEconomizer[z] = p % 4 == 1 ? "No" : "Yes";
        // Its own count of people, and the area per person its window
        // stores with it.
        g.ZoneTable[5][z] = NumberTextTrimmed(static_cast<float>(3 + p));
        g.ZoneAreaPerPerson[z] = static_cast<float>(TextValue(g.ZoneTable[3][z]) / (3 + p));
        tags[g.ZoneFileIds[z]] = DescriptionOf(g, z);
    }
    return tags;
}

// The zones whose description did not follow them; cameFrom gives, for a
// key now, the key the zone had when tagged.
std::string TagsNotFollowing(const ProjectGlobals& g, const ZoneTags& tags,
                             const std::map<std::string, std::string>& cameFrom)
{
    std::string wrong;
    for (int p = 1; p <= g.ZoneCount; ++p) {
        const std::size_t z = static_cast<std::size_t>(p);
        const auto from = cameFrom.find(g.ZoneFileIds[z]);
        if (from == cameFrom.end())
            continue;
        const std::vector<std::string> now = DescriptionOf(g, z), was = tags.at(from->second);
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != was[i])
                wrong += " " + g.ZoneFileIds[z] + " item " + std::to_string(i) + " holds [" + now[i] + "] for [" +
                         was[i] + "];";
    }
    return wrong;
}

class SketchZoneTest : public SketchGlassTest {
protected:
    // Each zone of the project as it stands comes from itself.
    std::map<std::string, std::string> Themselves()
    {
        std::map<std::string, std::string> m;
        for (int p = 1; p <= g_->ZoneCount; ++p)
            m[g_->ZoneFileIds[static_cast<std::size_t>(p)]] = g_->ZoneFileIds[static_cast<std::size_t>(p)];
        return m;
    }
    std::string QuestionText() const
    {
        return dialogs_.messages().empty() ? std::string() : dialogs_.messages().back().text.toStdString();
    }
};

}  // namespace

// A zone erased from the plan: the question names it before anything is
// stored, Cancel keeps drawing with the project as it was, and OK leaves
// every other zone its own description.
TEST_F(SketchZoneTest, AnErasedZoneIsNamedAndTheOthersKeepTheirDescriptions)
{
    const ZoneTags tags = TagZones(*g_);
    std::map<std::string, std::string> from = Themselves();
    const std::string before = Saved("before.inp");
    DrawForm& f = Visit();
    dialogs_.queueAnswer(msg::Ok);
    f.Erase_area_Click();
    Drag(f, 190, 460, 690, 380);  // the North Office
    dialogs_.clear();
    dialogs_.queueAnswer(msg::Cancel);
    Click(f.Exit);
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back().title, "Zones removed");
    EXPECT_NE(QuestionText().find("Zone 1-1 North Office"), std::string::npos) << QuestionText();
    EXPECT_EQ(QuestionText().find("East Office"), std::string::npos) << QuestionText();
    EXPECT_TRUE(isLoaded<DrawForm>());
    EXPECT_EQ(Saved("after.inp"), before);

    dialogs_.queueAnswer(msg::Ok);
    Back(f);
    ASSERT_EQ(g_->ZoneCount, 4);
    EXPECT_EQ(g_->ZoneFileIds[1], "1-2");
    from.erase("1-1");
    EXPECT_EQ(TagsNotFollowing(*g_, tags, from), "");
    Saved("converted.inp");
    EXPECT_EQ(Refusal("converted.inp"), "");
}

// Zones added before others, and a level erased below others: each zone
// keeps its description by its place in the drawing; a new zone takes the
// building type's defaults; the zones of the erased level are named.
TEST_F(SketchZoneTest, AddedZonesAndAnErasedLevelLeaveEveryOtherZoneItsOwn)
{
    Load("Office-Multilevel-IP.inp");
    ASSERT_EQ(g_->ZoneCount, 24);
    const ZoneTags tags = TagZones(*g_);
    const std::map<std::string, std::string> from = Themselves();

    // A small zone on level 1, numbered before every zone of levels 2 and 3.
    DrawForm& f = Visit();
    PickZoneOnCanvas(f, 9);
    Drag(f, 780, 500, 840, 440);
    dialogs_.clear();
    Back(f);
    ASSERT_EQ(g_->ZoneCount, 25);
    ASSERT_EQ(g_->ZoneFileIds[9], "1-9");
    EXPECT_EQ(TagsNotFollowing(*g_, tags, from), "");
    const TypeZoneDefaults type = ProjectTypeZoneDefaults(*g_);
    ASSERT_FALSE(type.fields[4].empty());
    for (std::size_t k : {4u, 7u, 9u, 20u, 27u, 29u, 30u})
        EXPECT_EQ(g_->ZoneTable[k][9], type.fields[k]) << "field " << k;
    EXPECT_EQ(g_->ZoneDefaultsPending[9], 1);
    Saved("added.inp");
    EXPECT_EQ(Refusal("added.inp"), "");

    // Level 2 erased whole: level 3's zones become 2-1..2-8, and keep what
    // they held.
    DrawForm& again = Visit();
    Click(again.LevUp);
    ASSERT_EQ(g_->CurrentLevel, 2);
    TypeFloors(again, "1");
    dialogs_.queueAnswer(msg::Yes);  // Are you sure?
    dialogs_.queueAnswer(msg::Yes);  // remove entire floor
    again.erase_dwg->trigger();
    ASSERT_EQ(g_->LevelCount, 2);
    dialogs_.clear();
    dialogs_.queueAnswer(msg::Ok);
    Back(again);
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().front().title, "Zones removed");
    EXPECT_NE(QuestionText().find("Zone 2-1 North West L2"), std::string::npos) << QuestionText();
    EXPECT_EQ(QuestionText().find("L4"), std::string::npos) << QuestionText();
    ASSERT_EQ(g_->ZoneCount, 17);
    std::map<std::string, std::string> moved;
    for (int z = 1; z <= 8; ++z) {
        moved["1-" + std::to_string(z)] = "1-" + std::to_string(z);
        moved["2-" + std::to_string(z)] = "3-" + std::to_string(z);
    }
    EXPECT_EQ(TagsNotFollowing(*g_, tags, moved), "");
    Saved("erased.inp");
    EXPECT_EQ(Refusal("erased.inp"), "");
}

namespace {

// The side of the plan (0 north .. 3 west as drawn) surface (z, r) stands
// on under the given turn.
int SideOnPlan(const ProjectGlobals& g, std::size_t z, std::size_t r, double rotation)
{
    return static_cast<int>(((std::lround((g.SurfaceOrientations[z][r] - rotation) / 90.0) % 4) + 4) % 4);
}

// Glass and sill heights of every wall by zone and the side of the plan it
// stands on (0 north .. 3 west as drawn), under the given turn.
using WallsBySide = std::map<std::pair<std::string, int>, std::pair<double, std::multiset<float>>>;

// Calls `each(zone, row)` for every exterior wall of the project.
template <class Each>
void ForEachExteriorWall(const ProjectGlobals& g, Each each)
{
    for (int p = 1; p <= g.ZoneCount; ++p) {
        const std::size_t z = static_cast<std::size_t>(p);
        for (int row = 1; row <= g.ZoneSurfaceCount[z]; ++row)
            if (g.SurfaceExposures[z][static_cast<std::size_t>(row)] == 2)
                each(z, static_cast<std::size_t>(row));
    }
}

WallsBySide WallsOf(const ProjectGlobals& g, double rotation)
{
    WallsBySide w;
    ForEachExteriorWall(g, [&](std::size_t z, std::size_t r) {
        auto& [glass, sills] = w[{g.ZoneFileIds[z], SideOnPlan(g, z, r, rotation)}];
        glass += g.SurfaceGlassAreas[z][r];
        sills.insert(g.SurfaceSillHeights[z][r]);
    });
    return w;
}

}  // namespace

// A turn of the building turns every wall with its glass and what was typed
// on it; nothing is asked, for no wall is gone. (A turn past 360 is the
// engine's to refuse, and << Back refuses it.)
TEST_F(SketchGlassTest, ATurnOfTheBuildingTurnsEveryWallWithItsGlass)
{
    struct Turn {
        const char* typed;
        double degrees;
    };
    for (const Turn& t : {Turn{"90", 90}, Turn{"45", 45}, Turn{"359.5", 359.5}, Turn{"-0.5", 359.5}, Turn{"360", 0}}) {
        SCOPED_TRACE(t.typed);
        Load("Small-Office-IP.inp");
        // Each wall's sill of its own, so that one taking another's shows.
        for (int p = 1; p <= g_->ZoneCount; ++p)
            for (int row = 1; row <= g_->ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++row)
                g_->SurfaceSillHeights[static_cast<std::size_t>(p)][static_cast<std::size_t>(row)] =
                    static_cast<float>(p) + static_cast<float>(row) / 10;
        const WallsBySide before = WallsOf(*g_, 0);
        DrawForm& f = Visit();
        f.Rotation->selectAll();
        QTest::keyClicks(f.Rotation, t.typed);
        dialogs_.clear();
        Back(f);
        EXPECT_FALSE(Asked("Glass removed"));
        EXPECT_FALSE(Asked("Zones removed"));
        EXPECT_NEAR(GlassOf(*g_), 1246, 0.01);
        EXPECT_TRUE(WallsOf(*g_, t.degrees) == before);
    }
}

// The project's orientation and the sketch's rotation are one value: the
// sketch opens with the orientation Project Information stored, and keeps
// it through a visit with no edit, turning the walls with their glass.
TEST_F(SketchGlassTest, TheSketchOpensWithTheProjectsOrientation)
{
    const WallsBySide before = WallsOf(*g_, 0);
    g_->ProjectRecord[7] = "30";
    DrawForm& f = Visit();
    EXPECT_EQ(f.Rotation->text(), "30");
    Back(f);
    EXPECT_FLOAT_EQ(g_->BuildingRotation, 30);
    EXPECT_EQ(TrimBlanks(g_->OrientationText), "30");
    EXPECT_TRUE(WallsOf(*g_, 30) == before);
    EXPECT_NEAR(GlassOf(*g_), 1246, 0.01);
    // The next visit finds the same turn in the sketch itself.
    DrawForm& again = Visit();
    EXPECT_EQ(again.Rotation->text(), "30");
    Back(again);
    EXPECT_TRUE(WallsOf(*g_, 30) == before);
}

// A sketch box takes exactly the number typed or << Back refuses it, naming
// the box and what it takes: "1E+30" is no turn of 130 degrees, a grid of
// 1000 is not used as 100, a room height of 0 or none leaves the
// level's zones no volume, and the first level's floors are not 1000.
// The sketch stays open with the keys in the box, and the project as it was.
TEST_F(SketchGlassTest, ASketchBoxTakesTheNumberTypedOrBackRefusesIt)
{
    struct Case {
        const char* typed;
        QLineEdit* DrawForm::*box;
        const char* names;  // the box, in the message
        const char* takes;  // the range it gives
    };
    const Case cases[] = {
        {"1E+30", &DrawForm::Rotation, "Bldg. Rotation", "-360 to 360"},
        {"4-5", &DrawForm::Rotation, "Bldg. Rotation", "-360 to 360"},
        {"1000", &DrawForm::gridsize, "Grid Size", "to 100"},
        {"0", &DrawForm::ceiling_ht, "CeilingHt./ Floor", "to 1000"},
        {"", &DrawForm::ceiling_ht, "CeilingHt./ Floor", "to 1000"},
        // A key the box cannot take is shown, never joined to the digits
        // around it ("1,5" is no grid of 15).
        {"1,5", &DrawForm::gridsize, "Grid Size", "to 100"},
        {"abc", &DrawForm::gridsize, "Grid Size", "to 100"},
        {"1,5", &DrawForm::ceiling_ht, "CeilingHt./ Floor", "to 1000"},
        {"1,5", &DrawForm::num_floors, "Num.Flrs./ Level", "whole number of floors"},
        {"", &DrawForm::num_floors, "Num.Flrs./ Level", "whole number of floors"},
        // The first level stands for one floor: more is refused with the
        // rule, the keys left in the box rather than a "1" put back.
        {"2", &DrawForm::num_floors, "Num.Flrs./ Level", "First level should have no more than 1 floor"},
        {"1e3", &DrawForm::num_floors, "Num.Flrs./ Level", "First level should have no more than 1 floor"},
        {"9999999999", &DrawForm::num_floors, "Num.Flrs./ Level", "First level should have no more than 1 floor"},
        {"0", &DrawForm::num_floors, "Num.Flrs./ Level", "at least 1"},
        {"-1", &DrawForm::num_floors, "Num.Flrs./ Level", "at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = TypeAndBack(c.box, c.typed);
        if (!isLoaded<DrawForm>()) {
            ADD_FAILURE() << "<< Back took \"" << c.typed << "\": rotation " << g_->BuildingRotation << ", room height "
                          << g_->LevelRoomHeights[1] << ", saved: " << FirstDifference(before, Saved("after.inp"));
            continue;
        }
        ASSERT_FALSE(dialogs_.messages().empty());
        const std::string m = dialogs_.messages().back().text.toStdString();
        EXPECT_NE(m.find(c.names), std::string::npos) << m;
        EXPECT_NE(m.find(*c.typed ? std::string("\"") + c.typed + "\"" : std::string("box is empty")), std::string::npos)
            << m;
        EXPECT_NE(m.find(c.takes), std::string::npos) << m;
        EXPECT_EQ(ToCp1252((form<DrawForm>().*c.box)->text()), c.typed) << "the box no longer shows the keys typed";
        LeaveRefused(before);
    }
}

// The sketch keeps its turn, grid and room heights in single precision:
// a number typed with more digits than that keeps is refused naming the box
// rather than stored rounded; one it keeps whole comes back as typed.
TEST_F(SketchGlassTest, ASketchBoxKeepsEveryDigitTypedOrBackRefusesIt)
{
    struct Case {
        QLineEdit* DrawForm::*box;
        const char* typed;
        const char* names;  // the box, in a refusal; none: taken as typed
    };
    const Case cases[] = {
        {&DrawForm::Rotation, "12.3456789", "Bldg. Rotation"},
        {&DrawForm::Rotation, "-0.12345678", "Bldg. Rotation"},
        {&DrawForm::Rotation, "12.34567", nullptr},
        {&DrawForm::gridsize, "10.0000001", "Grid Size"},
        {&DrawForm::gridsize, "10.00001", nullptr},
        {&DrawForm::ceiling_ht, "9.87654321", "CeilingHt./ Floor"},
        {&DrawForm::ceiling_ht, "9.876543", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = TypeAndBack(c.box, c.typed, msg::Ok);  // Ok: a question the plan asks
        // The level's header line the box feeds, as the drawing keeps it (a
        // narrow box shows fewer digits of what it holds).
        const int line = c.box == &DrawForm::gridsize ? 0 : c.box == &DrawForm::Rotation ? 1 : 3;
        if (!isLoaded<DrawForm>()) {
            const std::string kept = NumberText(static_cast<float>(
                SketchHeaderValue(SplitLines(TempDir::read(working()))[static_cast<std::size_t>(line)])));
            if (c.names != nullptr)
                ADD_FAILURE() << "<< Back took \"" << c.typed << "\" as " << kept;
            else
                EXPECT_EQ(TrimBlanks(kept), c.typed);
            continue;
        }
        ASSERT_NE(c.names, nullptr) << dialogs_.messages().back().text.toStdString();
        ASSERT_FALSE(dialogs_.messages().empty());
        const std::string m = dialogs_.messages().back().text.toStdString();
        EXPECT_NE(m.find(c.names), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("\"") + c.typed + "\""), std::string::npos) << m;
        EXPECT_NE(m.find("digits"), std::string::npos) << m;
        EXPECT_EQ(form<DrawForm>().focusWidget(), form<DrawForm>().*c.box);
        LeaveRefused(before);
    }
}

// A zone's name box emptied (or left with blanks only) would come back as
// " Zone 1-2", a name the user did not type, and a name longer than a zone
// keeps would come back cut: << Back and a level switch refuse either
// naming the zone, before any question about what the plan loses, with the
// box focused, the keys in it and the project as it was. A zone newly
// drawn shows its default name, so leaving it untouched is taken.
TEST_F(SketchGlassTest, AnEmptiedOrOverlongZoneNameIsRefusedNamingTheZone)
{
    struct Case {
        const char* what;
        int zone;           // whose box is emptied
        const char* typed;  // what is left in it
        bool erasePlan;     // the plan erased and zone 1 drawn apart first
        bool levelUp;       // left by Up^ instead of << Back
        const char* says;   // in the refusal, after "zone 1-<zone>"
    };
    const Case cases[] = {
        {"a drawn zone's box emptied", 2, "", false, false, " is empty"},
        {"a drawn zone's box left with blanks", 3, "   ", false, false, " is empty"},
        {"the box of a zone not drawn", 9, "", false, false, " is empty"},
        {"the plan erased, the new zone 1's box emptied", 1, "", true, false, " is empty"},
        {"a drawn zone's box emptied, then Up^", 2, "", false, true, " is empty"},
        {"a drawn zone's name of 17 characters", 2, "Reception Counter", false, false,
         ", \"Reception Counter\", has 17 characters"},
        {"a name of 17 with its leading blank, then Up^", 4, " Mechanical Rooms", false, true,
         ", \" Mechanical Rooms\", has 17 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load("Small-Office-IP.inp");
        const std::string before = Saved("before.inp");
        DrawForm& f = Visit();
        if (c.erasePlan) {
            dialogs_.queueAnswer(msg::Yes);  // Are you sure?
            dialogs_.queueAnswer(msg::No);   // erase and revise this floor
            f.erase_dwg->trigger();
            PickZoneOnCanvas(f, 1);
            Drag(f, 750, 500, 850, 400);
        }
        QLineEdit* box = f.znname[static_cast<std::size_t>(c.zone - 1)];
        Click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, c.typed);
        dialogs_.clear();
        Click(c.levelUp ? static_cast<QWidget*>(f.LevUp) : static_cast<QWidget*>(f.Exit));
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<DrawForm>()) << "taken; zone " << c.zone << " is now \""
                                          << TrimBlanks(g_->ZoneLabels[static_cast<std::size_t>(c.zone)]) << "\"";
        EXPECT_EQ(g_->CurrentLevel, 1);
        ASSERT_EQ(dialogs_.messages().size(), 1u) << dialogs_.messages().back().title.toStdString();
        const std::string m = dialogs_.messages().back().text.toStdString();
        EXPECT_NE(m.find("zone 1-" + std::to_string(c.zone) + c.says), std::string::npos) << m;
        EXPECT_EQ(f.focusWidget(), box);
        EXPECT_EQ(box->text().toStdString(), c.typed) << "the box no longer shows what was typed";
        dialogs_.queueAnswer(msg::Ok);
        f.finish->trigger();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
        EXPECT_EQ(FirstDifference(before, Saved("after.inp")), "");
    }

    // Save Dwg of the drawing refuses them as well, and the first level's
    // floors beyond one: the file would load back other than the screen.
    Load("Small-Office-IP.inp");
    DrawForm& f = Visit();
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* says;
    } saved[] = {
        {f.znname[1], "", "zone 1-2 is empty"},
        {f.znname[1], "Reception Counter", "zone 1-2, \"Reception Counter\""},
        {f.num_floors, "2", "Num.Flrs./ Level box: \"2\" floors are refused"},
    };
    const auto typeInto = [this](QLineEdit* box, const QString& text) {
        Click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    };
    for (const auto& c : saved) {
        SCOPED_TRACE(c.typed);
        const QString kept = c.box->text();
        typeInto(c.box, c.typed);
        dialogs_.clear();
        f.SaveItem->trigger();
        ASSERT_TRUE(isLoaded<SaveForm>());
        form<SaveForm>().FilenameBox->setText("plan.wri");
        Click(form<SaveForm>().okbutton);
        EXPECT_FALSE(std::filesystem::exists(dir_.path() / "plan.wri")) << "saved with the box refused";
        ASSERT_FALSE(dialogs_.messages().empty());
        EXPECT_NE(dialogs_.messages().back().text.indexOf(c.says), -1)
            << dialogs_.messages().back().text.toStdString();
        if (isLoaded<SaveForm>())
            Click(form<SaveForm>().CancelButton);
        FormRegistry::flushUnloaded();
        typeInto(c.box, kept);
    }

    // A name typed again is taken, as many characters as a zone keeps and
    // blanks after them; a zone newly drawn shows its default.
    typeInto(f.znname[1], "Front Desk North   ");
    PickZoneOnCanvas(f, 6);
    Drag(f, 750, 500, 850, 400);
    EXPECT_EQ(TrimBlanks(ToCp1252(f.znname[5]->text())), "Zone 1-6");
    Back(f);
    ASSERT_EQ(g_->ZoneCount, 6);
    EXPECT_EQ(TrimBlanks(g_->ZoneLabels[2]), "Front Desk North");
    EXPECT_EQ(TrimBlanks(g_->ZoneLabels[6]), "Zone 1-6");
}

namespace {

// What was typed on one wall: glass, sill, reflectance (in hundredths, as
// the file holds it), construction and window ids.
using WallTags = std::tuple<float, float, long, int, int>;

// Every wall by zone, orientation and area (two walls of one side differ in
// length), with what was typed on it.
std::map<std::tuple<std::string, int, float>, WallTags> TypedWalls(const ProjectGlobals& g)
{
    std::map<std::tuple<std::string, int, float>, WallTags> w;
    for (int p = 1; p <= g.ZoneCount; ++p) {
        const std::size_t z = static_cast<std::size_t>(p);
        for (int row = 1; row <= g.ZoneSurfaceCount[z]; ++row) {
            const std::size_t r = static_cast<std::size_t>(row);
            if (g.SurfaceExposures[z][r] == 2)
                w[{g.ZoneFileIds[z], static_cast<int>(g.SurfaceOrientations[z][r]), g.SurfaceAreas[z][r]}] =
                    WallTags{g.SurfaceGlassAreas[z][r], g.SurfaceSillHeights[z][r],
                             std::lround(g.SurfaceGroundRefl[z][r] * 100),
                             g.SurfaceIds[z][r], g.SurfaceGlazingIds[z][r]};
        }
    }
    return w;
}

// Glass, sill, reflectance, construction and window ids, for a message.
std::string Listed(const WallTags& t)
{
    std::ostringstream o;
    o.precision(9);
    o << std::get<0>(t) << " " << std::get<1>(t) << " " << std::get<2>(t) << " " << std::get<3>(t) << " "
      << std::get<4>(t);
    return o.str();
}

// Each wall's values of its own: glass, sill, reflectance, construction and window.
void TagEveryWall(ProjectGlobals& g)
{
    for (int p = 1; p <= g.ZoneCount; ++p)
        for (int row = 1; row <= g.ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++row) {
            const std::size_t z = static_cast<std::size_t>(p), r = static_cast<std::size_t>(row);
            g.SurfaceGlassAreas[z][r] = static_cast<float>(p + row);
            g.SurfaceSillHeights[z][r] = static_cast<float>(p) + static_cast<float>(row) / 10;
            g.SurfaceGroundRefl[z][r] = static_cast<float>(p) / 10 + static_cast<float>(row) / 100;
            g.SurfaceIds[z][r] = 4 + row % 5;
            g.SurfaceGlazingIds[z][r] = 1 + row % 3;
        }
}

}  // namespace

// Walls of one zone facing one way are told apart by where they stand, not
// by their order: a zone drawn apart later leaves each its own values.
TEST_F(SketchGlassTest, TwoWallsOfOneSideKeepTheirOwnValuesWhenAZoneIsDrawnBeside)
{
    // Zone 6, drawn apart, has two west walls: one the building's corner
    // obstructs, one it does not.
    DrawASixthZoneAndLeave(Visit());
    ASSERT_EQ(g_->ZoneCount, 6);
    TagEveryWall(*g_);
    const auto before = TypedWalls(*g_);
    const std::tuple<std::string, int, float> west1{"1-6", 270, 144.0f}, west2{"1-6", 270, 96.0f};
    ASSERT_EQ(before.count(west1) + before.count(west2), 2u);
    DrawForm& f = Visit();
    PickZoneOnCanvas(f, 7);
    Drag(f, 600, 80, 700, 30);
    Back(f);
    ASSERT_EQ(g_->ZoneCount, 7);
    const auto after = TypedWalls(*g_);
    ASSERT_EQ(after.count(west1) + after.count(west2), 2u);
    // Every wall the new zone left as it was keeps what was typed on it
    // (walls it splits share theirs by area).
    for (const auto& [wall, tags] : before) {
        SCOPED_TRACE(std::get<0>(wall) + " facing " + std::to_string(std::get<1>(wall)) + ", " +
                     std::to_string(std::get<2>(wall)) + " sq.ft.");
        const auto found = after.find(wall);
        if (found != after.end()) {
            // Glass and sill say whose values it holds.
            EXPECT_TRUE(found->second == tags) << "holds " << Listed(found->second) << " for its own " << Listed(tags);
        }
    }
}

namespace {

// A wall by the zone it belongs to, the side of the plan it stands on (0
// north .. 3 west as drawn, the turn taken off) and its area in hundredths.
using WallPlace = std::tuple<std::string, int, long>;

// Every exterior wall of the project with what was typed on it.
std::map<WallPlace, WallTags> WallsByPlace(const ProjectGlobals& g, double rotation, double areaScale = 1)
{
    std::map<WallPlace, WallTags> w;
    ForEachExteriorWall(g, [&](std::size_t z, std::size_t r) {
        w[{g.ZoneFileIds[z], SideOnPlan(g, z, r, rotation), std::lround(g.SurfaceAreas[z][r] * areaScale * 100)}] =
            WallTags{g.SurfaceGlassAreas[z][r], g.SurfaceSillHeights[z][r],
                     std::lround(g.SurfaceGroundRefl[z][r] * 100), g.SurfaceIds[z][r], g.SurfaceGlazingIds[z][r]};
    });
    return w;
}

// Every wall's typed values made its own: glass, sill, reflectance and the
// two ids each tell the zone and the row.
void TagWalls(ProjectGlobals& g)
{
    for (int p = 1; p <= g.ZoneCount; ++p)
        for (int row = 1; row <= g.ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++row) {
            const std::size_t z = static_cast<std::size_t>(p), r = static_cast<std::size_t>(row);
            g.SurfaceGlassAreas[z][r] = static_cast<float>(p) + static_cast<float>(row) / 100;
            g.SurfaceSillHeights[z][r] = 1 + static_cast<float>(p) / 100 + static_cast<float>(row) / 10000;
            g.SurfaceGroundRefl[z][r] = static_cast<float>(p % 9) / 10 + static_cast<float>(row) / 100;
            g.SurfaceIds[z][r] = 4 + row % 5;
            g.SurfaceGlazingIds[z][r] = 1 + row % 3;
        }
}

// A zone's rectangle on the level file as drawn: x1, y1, x2, y2.
std::array<double, 4> ZoneCorners(const std::vector<std::string>& level, int zone)
{
    const std::string& line = level.at(static_cast<std::size_t>(5 + zone));
    return {SketchZoneValue(line, 3), SketchZoneValue(line, 4), SketchZoneValue(line, 5), SketchZoneValue(line, 6)};
}

}  // namespace

// Each sample with every zone's fields and every wall's typed values its
// own, and each edit of the sketch: every zone and every wall the edit did
// not remove holds what it held.
TEST_F(SketchZoneTest, EveryZoneAndWallKeepsItsOwnValuesThroughEachEdit)
{
    struct Edit {
        const char* name;
        bool multilevelOnly;
        double turn;       // the building's turn after the edit
        double areaScale;  // a wall's area after the edit, for one before
        std::vector<std::string> removed;
        // For a key now, the key the zone had before ("" when it is the same).
        std::function<std::string(const std::string&)> from;
        std::function<void(DrawForm&, const std::vector<std::string>&, int)> edit;
        // Run on the sample before its zones and walls are tagged; the
        // turn the project then has.
        std::function<void()> before = {};
        double startTurn = 0;
        // The samples the row runs on: 1 small office, 2 multilevel, 4 retail.
        int samples = 7;
        // A text the question before the conversion must hold.
        std::string asked = {};
        // Keys of zones the edit makes new: the building type's defaults.
        std::vector<std::string> fresh = {};
        // A further check after the conversion: what is wrong, or "".
        std::function<std::string()> check = {};
    };
    auto same = [](const std::string& k) { return k; };
    auto typeInto = [](QLineEdit* box, const char* text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    };
    auto turn = [&](const char* typed, double degrees) {
        return Edit{typed, false, degrees, 1, {}, same,
                    [=](DrawForm& f, const std::vector<std::string>&, int) { typeInto(f.Rotation, typed); }};
    };
    // Save Dwg of the plan on screen as d.wri.
    auto saveDrawing = [&](DrawForm& f) {
        f.SaveItem->trigger();
        loadedForm<SaveForm>()->FilenameBox->setText("d.wri");
        Click(loadedForm<SaveForm>()->okbutton);
        ASSERT_TRUE(std::filesystem::exists(dir_.path() / "d.wri"));
    };
    // The project turned by the sketch's box and converted.
    auto turnProject = [&](const char* typed) {
        DrawForm& f = Visit();
        typeInto(f.Rotation, typed);
        Back(f);
    };
    // A drawing saved at a turn, the sketch then left by Cancel Changes.
    auto drawingSavedAt = [&](const char* typed) {
        DrawForm& f = Visit();
        typeInto(f.Rotation, typed);
        saveDrawing(f);
        dialogs_.queueAnswer(msg::Ok);
        f.finish->trigger();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
    };
    auto loadDrawing = [&](DrawForm& f, const std::vector<std::string>&, int) {
        f.LoadItem->trigger();
        LoadForm& load = *loadedForm<LoadForm>();
        load.files->setFileName("d.wri");
        Click(load.okbutton);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<DrawForm>());
    };
    auto loadDwg = [&](const char* name, double projectTurn, std::function<void()> before, bool small) {
        Edit e{name, false, projectTurn, 1, {}, same, loadDrawing};
        e.before = std::move(before);
        e.startTurn = projectTurn;
        e.samples = small ? 1 : 7;
        return e;
    };
    Edit reused{"zone 1-2 erased and its number drawn apart", false, 0, 1, {"1-2"},
                [](const std::string& k) { return k == "1-2" ? std::string("new 1-2") : k; },
                [&](DrawForm& f, const std::vector<std::string>& level, int) {
                    const auto c = ZoneCorners(level, 2);
                    dialogs_.queueAnswer(msg::Ok);
                    f.Erase_area_Click();
                    Drag(f, c[0], c[1], c[2], c[3]);
                    PickZoneOnCanvas(f, 2);
                    Drag(f, 780, 500, 840, 440);
                }};
    reused.asked = "Zone 1-2 ";
    reused.fresh = {"1-2"};
    reused.samples = 5;
    // Zone 1-1's north walls glazed at 35 %: their glass and area.
    auto northOfZoneOne = [this] {
        std::pair<double, double> glassAndArea{0, 0};
        ForEachExteriorWall(*g_, [&](std::size_t z, std::size_t r) {
            if (g_->ZoneFileIds[z] == "1-1" && SideOnPlan(*g_, z, r, 0) == 0) {
                glassAndArea.first += g_->SurfaceGlassAreas[z][r];
                glassAndArea.second += g_->SurfaceAreas[z][r];
            }
        });
        return glassAndArea;
    };
    // The glass typed on the wall still fits the half that stands: it stays
    // whole, not scaled with the wall, and nothing is asked about it.
    double halfTyped = 0;
    Edit halfCovered{"a new zone against half of zone 1-1's north wall", false, 0, 1, {}, same,
                     [&](DrawForm& f, const std::vector<std::string>& level, int zones) {
                         halfTyped = 0;
                         ForEachExteriorWall(*g_, [&](std::size_t z, std::size_t r) {
                             if (g_->ZoneFileIds[z] == "1-1" && SideOnPlan(*g_, z, r, 0) == 0) {
                                 g_->SurfaceGlassAreas[z][r] =
                                     CheckedRound(g_->SurfaceAreas[z][r] * 0.35f, g_->UnitsFlag == 2 ? 1 : 0);
                                 halfTyped += g_->SurfaceGlassAreas[z][r];
                             }
                         });
                         const auto c = ZoneCorners(level, 1);
                         const double mid = std::floor((c[0] + c[2]) / 20) * 10;
                         PickZoneOnCanvas(f, zones + 1);
                         Drag(f, c[0], c[1] + 50, mid, c[1]);
                     }};
    halfCovered.samples = 5;
    halfCovered.check = [&] {
        const auto [glass, area] = northOfZoneOne();
        const double tolerance = g_->UnitsFlag == 2 ? 0.05 : 0.5;
        if (std::fabs(glass - halfTyped) <= tolerance && !Asked("Glass removed"))
            return std::string();
        return "zone 1-1's north walls hold " + std::to_string(glass) + " of glass on " + std::to_string(area) +
               ", not the " + std::to_string(halfTyped) + " typed";
    };
    // A fourth level over level 3: its roofs go, named with what they hold.
    auto addFourthLevel = [&](DrawForm& f) {
        Click(f.LevUp);
        Click(f.LevUp);
        dialogs_.queueAnswer(msg::Yes);  // another level
        Click(f.LevUp);
        ASSERT_EQ(g_->LevelCount, 4);
    };
    Edit covered{"a fourth level over level 3's roofs", true, 0, 1, {}, same,
                 [&](DrawForm& f, const std::vector<std::string>&, int) { addFourthLevel(f); }};
    covered.asked = "Zone 3-1 North West L4, roof of";
    // Uncovered again, a roof is a new one: the building type's.
    Edit uncovered{"level 4 erased: level 3's roofs come back", true, 0, 1,
                   {"4-1", "4-2", "4-3", "4-4", "4-5", "4-6", "4-7", "4-8"}, same,
                   [&](DrawForm& f, const std::vector<std::string>&, int) {
                       for (int up = 1; up <= 3; ++up)
                           Click(f.LevUp);
                       ASSERT_EQ(g_->CurrentLevel, 4);
                       dialogs_.queueAnswer(msg::Yes);  // Are you sure?
                       dialogs_.queueAnswer(msg::Yes);  // remove entire floor
                       f.erase_dwg->trigger();
                       ASSERT_EQ(g_->LevelCount, 3);
                   }};
    uncovered.before = [&] {
        DrawForm& f = Visit();
        addFourthLevel(f);
        Back(f);  // the roofs hold nothing typed yet: nothing is asked
        ASSERT_EQ(g_->LevelCount, 4);
    };
    uncovered.check = [&] {
        std::string wrong;
        int roofs = 0;
        for (int p = 1; p <= g_->ZoneCount; ++p) {
            const std::size_t z = static_cast<std::size_t>(p);
            for (int row = 1; row <= g_->ZoneSurfaceCount[z]; ++row) {
                const std::size_t r = static_cast<std::size_t>(row);
                if (g_->SurfaceExposures[z][r] != 6)
                    continue;
                ++roofs;
                if (g_->ZoneFileIds[z].rfind("3-", 0) != 0 || g_->SurfaceIds[z][r] != 1 || g_->SurfaceGlassAreas[z][r] != 0)
                    wrong += " " + g_->ZoneFileIds[z] + " roof id " + std::to_string(g_->SurfaceIds[z][r]) + " glass " +
                             std::to_string(g_->SurfaceGlassAreas[z][r]) + ";";
            }
        }
        return roofs == 8 ? wrong : wrong + " " + std::to_string(roofs) + " roofs";
    };
    const std::vector<Edit> edits = {
        covered,
        uncovered,
        loadDwg("Load Dwg of a drawing saved at 0 into the project turned 90", 90,
                [&] {
                    DrawForm& f = Visit();
                    saveDrawing(f);
                    Back(f);
                    turnProject("90");
                },
                false),
        loadDwg("Load Dwg of a drawing saved at 0 into the project at 0", 0,
                [&] {
                    DrawForm& f = Visit();
                    saveDrawing(f);
                    Back(f);
                },
                true),
        loadDwg("Load Dwg of a drawing saved at 90 into the project at 0", 0, [&] { drawingSavedAt("90"); }, true),
        loadDwg("Load Dwg of a drawing saved at 45 into the project at 0", 0, [&] { drawingSavedAt("45"); }, true),
        loadDwg("Load Dwg of a drawing saved at 45 into the project turned 90", 90,
                [&] {
                    turnProject("90");
                    drawingSavedAt("45");
                },
                true),
        reused,
        halfCovered,
        {"erase zone 1-1", false, 0, 1, {"1-1"}, same,
         [&](DrawForm& f, const std::vector<std::string>& level, int) {
             const auto c = ZoneCorners(level, 1);
             dialogs_.queueAnswer(msg::Ok);
             f.Erase_area_Click();
             Drag(f, c[0], c[1], c[2], c[3]);
         }},
        {"add a zone apart, before the higher levels' zones", false, 0, 1, {}, same,
         [&](DrawForm& f, const std::vector<std::string>&, int zones) {
             PickZoneOnCanvas(f, zones + 1);
             Drag(f, 780, 500, 840, 440);
         }},
        {"cover zone 1-2 with a new zone", false, 0, 1, {"1-2"}, same,
         [&](DrawForm& f, const std::vector<std::string>& level, int zones) {
             const auto c = ZoneCorners(level, 2);
             PickZoneOnCanvas(f, zones + 1);
             Drag(f, c[0], c[1], c[2], c[3]);
         }},
        {"Erase All of level 2", true, 0, 1,
         {"2-1", "2-2", "2-3", "2-4", "2-5", "2-6", "2-7", "2-8"},
         [](const std::string& k) { return k.rfind("2-", 0) == 0 ? "3-" + k.substr(2) : k; },
         [&](DrawForm& f, const std::vector<std::string>&, int) {
             Click(f.LevUp);
             TypeFloors(f, "1");
             dialogs_.queueAnswer(msg::Yes);  // Are you sure?
             dialogs_.queueAnswer(msg::Yes);  // remove entire floor
             f.erase_dwg->trigger();
         }},
        turn("90", 90),
        turn("45", 45),
        turn("359.5", 359.5),
        turn("-0.5", 359.5),
        {"a notch that splits zone 1-1's north wall", false, 0, 1, {}, same,
         [&](DrawForm& f, const std::vector<std::string>& level, int) {
             const auto c = ZoneCorners(level, 1);
             const double mid = std::floor((c[0] + c[2]) / 20) * 10;
             dialogs_.queueAnswer(msg::Ok);
             f.Erase_area_Click();
             Drag(f, mid, c[1], mid + 20, c[1] - 20);
         }},
        {"the grid doubled", false, 0, 0.5, {}, same,
         [&](DrawForm& f, const std::vector<std::string>& level, int) {
             typeInto(f.gridsize, SketchHeaderValue(level.at(0)) == 1 ? "2" : "4");
         }},
    };

    for (const char* sample : {"Small-Office-IP.inp", "Office-Multilevel-IP.inp", "Retail-Store-SI.inp"}) {
        for (const Edit& e : edits) {
            if (e.multilevelOnly && std::string(sample) != "Office-Multilevel-IP.inp")
                continue;
            const int bit = std::string(sample) == "Small-Office-IP.inp" ? 1
                            : std::string(sample) == "Office-Multilevel-IP.inp" ? 2 : 4;
            if ((e.samples & bit) == 0)
                continue;
            SCOPED_TRACE(std::string(sample) + ", " + e.name);
            Load(sample);
            std::filesystem::remove(dir_.path() / "d.wri");
            if (e.before) {
                e.before();
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_FLOAT_EQ(g_->BuildingRotation, static_cast<float>(e.startTurn));
            }
            const ZoneTags tags = TagZones(*g_);
            TagWalls(*g_);
            const auto walls = WallsByPlace(*g_, e.startTurn);
            std::set<std::string> keys;
            int levelOneZones = 0;
            for (int p = 1; p <= g_->ZoneCount; ++p) {
                keys.insert(g_->ZoneFileIds[static_cast<std::size_t>(p)]);
                levelOneZones += g_->ZoneFileIds[static_cast<std::size_t>(p)].rfind("1-", 0) == 0 ? 1 : 0;
            }
            DrawForm& f = Visit();
            const std::vector<std::string> level =
                SplitLines(TempDir::read(dir_.path() / "sketch" / "bld_mtx.i1"));
            ASSERT_GE(level.size(), 31u);
            e.edit(f, level, levelOneZones);
            ASSERT_FALSE(HasFatalFailure());
            dialogs_.clear();
            Back(form<DrawForm>());
            std::string question;
            for (const auto& m : dialogs_.messages())
                question += m.text.toStdString() + "\n";
            if (!e.asked.empty()) {
                EXPECT_NE(question.find(e.asked), std::string::npos) << question;
            } else if (std::string(e.name).find("Load Dwg") != std::string::npos) {
                EXPECT_EQ(question, "");
            }
            const TypeZoneDefaults type = ProjectTypeZoneDefaults(*g_);
            for (const std::string& key : e.fresh)
                for (int p = 1; p <= g_->ZoneCount; ++p)
                    if (g_->ZoneFileIds[static_cast<std::size_t>(p)] == key) {
                        const std::size_t z = static_cast<std::size_t>(p);
                        EXPECT_EQ(g_->ZoneDefaultsPending[z], 1) << key;
                        for (std::size_t k : {4u, 7u, 12u, 13u, 22u, 27u})
                            EXPECT_EQ(g_->ZoneTable[k][z], type.fields[k]) << key << " field " << k;
                    }
            if (e.check) {
                EXPECT_EQ(e.check(), "");
            }

            // Each zone there was and is still there holds its own fields.
            std::map<std::string, std::string> from;
            std::set<std::string> now;
            for (int p = 1; p <= g_->ZoneCount; ++p) {
                const std::string& key = g_->ZoneFileIds[static_cast<std::size_t>(p)];
                now.insert(key);
                if (keys.count(e.from(key)) != 0)
                    from[key] = e.from(key);
            }
            for (const std::string& gone : e.removed)
                EXPECT_EQ(std::count_if(from.begin(), from.end(), [&](const auto& kv) { return kv.second == gone; }), 0)
                    << gone << " should be gone";
            EXPECT_EQ(from.size() + e.removed.size(), keys.size());
            EXPECT_EQ(TagsNotFollowing(*g_, tags, from), "");

            // Each wall there was and still stands where it stood holds what
            // was typed on it.
            const auto after = WallsByPlace(*g_, e.turn, e.areaScale);
            std::map<WallPlace, WallPlace> cameFrom;
            for (const auto& [place, t] : after)
                if (const auto z = from.find(std::get<0>(place)); z != from.end())
                    cameFrom[place] = {z->second, std::get<1>(place), std::get<2>(place)};
            std::size_t compared = 0;
            std::string wrong;
            for (const auto& [place, was] : cameFrom) {
                const auto before = walls.find(was);
                if (before == walls.end())
                    continue;
                ++compared;
                const WallTags& holds = after.at(place);
                // Glass and sill as the zone files' text gives them back.
                const WallTags& own = before->second;
                const bool same = std::fabs(std::get<0>(holds) - std::get<0>(own)) < 0.005f &&
                                  std::fabs(std::get<1>(holds) - std::get<1>(own)) < 0.00005f &&
                                  std::get<2>(holds) == std::get<2>(own) && std::get<3>(holds) == std::get<3>(own) &&
                                  std::get<4>(holds) == std::get<4>(own);
                if (!same)
                    wrong += " " + std::get<0>(place) + " side " + std::to_string(std::get<1>(place)) + " " +
                             std::to_string(std::get<2>(place) / 100) + " sq: holds " + Listed(holds) +
                             " for its own " + Listed(before->second) + ";";
            }
            EXPECT_EQ(wrong, "");
            EXPECT_GT(compared, 0u);
            // A turn or a grid moves no wall: every one is found again.
            if (e.removed.empty() && std::string(e.name).find("notch") == std::string::npos &&
                std::string(e.name).find("apart") == std::string::npos &&
                std::string(e.name).find("against") == std::string::npos) {
                EXPECT_EQ(compared, walls.size());
            }
        }
    }
}

// The floors of a level decide the height above the levels below it, so
// which edges of a side make one wall and the order the walls are made in.
// A new floor count on level 2 leaves each wall its own values (the east
// walls of the level-2 zone came out in another order and took each
// other's sill and reflectance).
// Each side of each zone: its walls' areas with what was typed on them,
// by area (walls of one area compared as a set).
using WallSide = std::vector<std::pair<float, WallTags>>;
std::map<std::pair<std::string, int>, WallSide> WallSides(const ProjectGlobals& g)
{
    std::map<std::pair<std::string, int>, WallSide> out;
    for (int p = 1; p <= g.ZoneCount; ++p) {
        const std::size_t z = static_cast<std::size_t>(p);
        for (int row = 1; row <= g.ZoneSurfaceCount[z]; ++row) {
            const std::size_t r = static_cast<std::size_t>(row);
            if (g.SurfaceExposures[z][r] == 2)
                out[{g.ZoneFileIds[z], static_cast<int>(g.SurfaceOrientations[z][r])}].push_back(
                    {g.SurfaceAreas[z][r], WallTags{g.SurfaceGlassAreas[z][r], g.SurfaceSillHeights[z][r],
                                                    std::lround(g.SurfaceGroundRefl[z][r] * 100), g.SurfaceIds[z][r],
                                                    g.SurfaceGlazingIds[z][r]}});
        }
    }
    for (auto& [key, walls] : out)
        std::sort(walls.begin(), walls.end());
    return out;
}

TEST_F(SketchGlassTest, AWallKeepsItsOwnValuesWhenALevelGetsMoreFloors)
{
    using Side = WallSide;
    auto sides = [this] { return WallSides(*g_); };
    DrawForm& first = Visit();
    PickZoneOnCanvas(first, 4);
    Drag(first, 530, 130, 610, 80);
    PickZoneOnCanvas(first, 2);
    Drag(first, 110, 250, 290, 90);
    Click(first.LevUp);
    PickZoneOnCanvas(first, 3);
    Drag(first, 150, 220, 370, 100);
    Back(first);
    ASSERT_EQ(g_->LevelCount, 2);
    TagEveryWall(*g_);
    const auto before = sides();
    DrawForm& f = Visit();
    Click(f.LevUp);
    TypeFloors(f, "1000");
    Back(f);
    const auto after = sides();
    // A side the new height splits in other walls is not compared.
    std::size_t compared = 0;
    for (const auto& [side, walls] : before) {
        const auto found = after.find(side);
        auto areas = [](const Side& s) {
            std::vector<float> a;
            for (const auto& w : s)
                a.push_back(w.first);
            return a;
        };
        if (found == after.end() || areas(found->second) != areas(walls))
            continue;
        ++compared;
        for (std::size_t i = 0; i < walls.size(); ++i)
            EXPECT_TRUE(found->second[i].second == walls[i].second)
                << side.first << " facing " << side.second << ", " << walls[i].first << " sq.ft.: holds "
                << Listed(found->second[i].second) << " for its own " << Listed(walls[i].second);
    }
    EXPECT_GT(compared, before.size() / 2);
}

// A project whose rows list a side's walls in another order than a
// conversion makes them (an earlier conversion of another drawing wrote
// them): a visit of the sketch with no edit leaves each wall its own values
// (the walk found zone 1-2's 112.5 and 22.5 sq.ft. south walls trading
// their glass).
TEST_F(SketchGlassTest, AWallKeepsItsOwnValuesWhenItsSidesRowsAreInAnotherOrder)
{
    // Zones drawn out over their neighbours: sides of walls of several
    // lengths.
    DrawForm& first = Visit();
    PickZoneOnCanvas(first, 4);
    Drag(first, 530, 130, 610, 80);
    PickZoneOnCanvas(first, 2);
    Drag(first, 110, 250, 290, 90);
    Back(first);
    // Every side of two or more walls of different lengths, its rows turned
    // round.
    std::size_t turned = 0;
    for (int p = 1; p <= g_->ZoneCount; ++p) {
        const std::size_t z = static_cast<std::size_t>(p);
        std::map<int, std::vector<std::size_t>> bySide;
        for (int row = 1; row <= g_->ZoneSurfaceCount[z]; ++row)
            if (g_->SurfaceExposures[z][static_cast<std::size_t>(row)] == 2)
                bySide[g_->SurfaceOrientations[z][static_cast<std::size_t>(row)]].push_back(
                    static_cast<std::size_t>(row));
        for (const auto& [side, rows] : bySide) {
            if (rows.size() < 2 || g_->SurfaceAreas[z][rows.front()] == g_->SurfaceAreas[z][rows.back()])
                continue;
            const std::size_t a = rows.front(), b = rows.back();
            ProjectGlobals& g = *g_;
            const auto swapRows = [&](auto&... tables) { (std::swap(tables[z][a], tables[z][b]), ...); };
            swapRows(g.SurfaceIds, g.SurfaceAreas, g.SurfaceShades, g.SurfaceGlazingIds, g.SurfaceGlassAreas,
                     g.SurfaceSlopes, g.SurfaceSwb, g.SurfaceBlinds, g.SurfaceDiffuseTrans, g.SurfaceSillHeights,
                     g.SurfaceGlazingTops, g.SurfaceGroundRefl);
            ++turned;
        }
    }
    ASSERT_GT(turned, 0u);
    TagEveryWall(*g_);
    const auto before = WallSides(*g_);
    Back(Visit());
    const auto after = WallSides(*g_);
    for (const auto& [side, walls] : before) {
        const auto found = after.find(side);
        ASSERT_NE(found, after.end()) << side.first << " facing " << side.second;
        ASSERT_EQ(found->second.size(), walls.size()) << side.first << " facing " << side.second;
        for (std::size_t i = 0; i < walls.size(); ++i)
            EXPECT_TRUE(found->second[i].second == walls[i].second)
                << side.first << " facing " << side.second << ", " << walls[i].first << " sq.ft.: holds "
                << Listed(found->second[i].second) << " for its own " << Listed(walls[i].second);
    }
}

// A side that gains a wall leaves each wall still standing its own glass; a
// new wall takes only glass whose wall is gone. Rows:
// - a zone drawn out over part of its neighbour: the side's glass was
//   shared over its walls by area (zone 1-5's 224 sq.ft. east wall: 45 -> 40
//   in the random walk);
// - a project file that lists a zone's sides in another order than a
//   conversion makes them (the retail sample: north, east, west), and a
//   rectangle of zone 1 drawn apart: its walls learned nothing of where they
//   stood, and the glass was shared by area (the west wall: 4 -> 2.7 here;
//   the north wall 54 -> 20.8 sq.m. in the walk).
TEST_F(SketchGlassTest, AWallStillStandingKeepsItsGlassWhenItsSideGainsAWall)
{
    struct Case {
        const char* sample;
        bool visitedBefore;  // the rows in the order a conversion makes them
        int zone;
        double x1, y1, x2, y2;
        std::tuple<std::string, int, float> mustStand;
    };
    for (const Case& c : {Case{"Office-Multilevel-IP.inp", true, 5, 250, 310, 380, 140, {"1-5", 90, 224.0f}},
                          Case{"Retail-Store-SI.inp", false, 1, 700, 550, 740, 450, {"1-1", 270, 90.0f}}}) {
        SCOPED_TRACE(c.sample);
        Load(c.sample);
        if (c.visitedBefore)
            Back(Visit());
        TagEveryWall(*g_);
        const auto before = TypedWalls(*g_);
        DrawForm& f = Visit();
        PickZoneOnCanvas(f, c.zone);
        Drag(f, c.x1, c.y1, c.x2, c.y2);
        Back(f);
        const auto after = TypedWalls(*g_);
        int standing = 0;
        for (const auto& [wall, tags] : before) {
            const auto found = after.find(wall);
            if (found == after.end())
                continue;
            ++standing;
            SCOPED_TRACE(std::get<0>(wall) + " facing " + std::to_string(std::get<1>(wall)) + ", area " +
                         std::to_string(std::get<2>(wall)));
            EXPECT_TRUE(found->second == tags) << "holds " << Listed(found->second) << " for its own " << Listed(tags);
        }
        // The wall of the side that gained one among them.
        EXPECT_EQ(after.count(c.mustStand), 1u);
        EXPECT_GT(standing, 3);
    }
}


namespace {

// One surface row as the zone window stores it, every column.
struct SurfaceRow {
    int id = 0, orientation = 0, exposure = 0, glazingId = 0, blinds = 0;
    float area = 0, glass = 0, slope = 0, diffuse = 0, sill = 0, top = 0, refl = 0;
    std::string shade, swb;
};

SurfaceRow RowOf(const ProjectGlobals& g, std::size_t z, std::size_t r)
{
    return {g.SurfaceIds[z][r],         g.SurfaceOrientations[z][r], g.SurfaceExposures[z][r],
            g.SurfaceGlazingIds[z][r],  g.SurfaceBlinds[z][r],       g.SurfaceAreas[z][r],
            g.SurfaceGlassAreas[z][r],  g.SurfaceSlopes[z][r],       g.SurfaceDiffuseTrans[z][r],
            g.SurfaceSillHeights[z][r], g.SurfaceGlazingTops[z][r],  g.SurfaceGroundRefl[z][r],
            g.SurfaceShades[z][r],      g.SurfaceSwb[z][r]};
}

void PutRow(ProjectGlobals& g, std::size_t z, std::size_t r, const SurfaceRow& s)
{
    g.SurfaceIds[z][r] = s.id;
    g.SurfaceOrientations[z][r] = s.orientation;
    g.SurfaceExposures[z][r] = s.exposure;
    g.SurfaceGlazingIds[z][r] = s.glazingId;
    g.SurfaceBlinds[z][r] = s.blinds;
    g.SurfaceAreas[z][r] = s.area;
    g.SurfaceGlassAreas[z][r] = s.glass;
    g.SurfaceSlopes[z][r] = s.slope;
    g.SurfaceDiffuseTrans[z][r] = s.diffuse;
    g.SurfaceSillHeights[z][r] = s.sill;
    g.SurfaceGlazingTops[z][r] = s.top;
    g.SurfaceGroundRefl[z][r] = s.refl;
    g.SurfaceShades[z][r] = s.shade;
    g.SurfaceSwb[z][r] = s.swb;
}

std::size_t ZoneOfKey(const ProjectGlobals& g, const std::string& key)
{
    for (int p = 1; p <= g.ZoneCount; ++p)
        if (g.ZoneFileIds[static_cast<std::size_t>(p)] == key)
            return static_cast<std::size_t>(p);
    return 0;
}

// Every column of every row of a zone typed with a value of its own, as the
// zone window's OK stores them: the row's sill tells it. One wall is set to
// a roof exposure, one to slab edge; a second north wall is added (600
// sq.ft. or 56 sq.m. with glass, its own construction), and the zone's
// second wall row is removed. Returns the rows as typed; the removed row
// last.
std::vector<SurfaceRow> TypeEveryColumn(ProjectGlobals& g, std::size_t z, bool si)
{
    const int count = g.ZoneSurfaceCount[z];
    std::vector<SurfaceRow> rows;
    int walls = 0;
    for (int row = 1; row <= count; ++row) {
        const std::size_t r = static_cast<std::size_t>(row);
        SurfaceRow s = RowOf(g, z, r);
        const bool wall = s.exposure == 2, roof = s.exposure == 6;
        walls += wall ? 1 : 0;
        s.id = 4 + row % 5;
        s.area = CheckedRound(s.area + 5 + static_cast<float>(row), 1);
        s.orientation = wall ? s.orientation + row : roof ? 100 + row : s.orientation;
        if (wall)
            s.exposure = walls == 1 ? 6 : walls == 3 ? 7 : 1 + row % 5 == 2 ? 3 : 1 + row % 5;
        s.shade = " L1. R1. T." + std::to_string(10 + row);
        s.glazingId = 1 + row % 3;
        s.glass = si ? CheckedRound(1 + static_cast<float>(row) / 10, 1) : static_cast<float>(10 + row);
        s.slope = wall ? 80.0f - static_cast<float>(row) : roof ? static_cast<float>(row) : s.slope + static_cast<float>(row);
        s.swb = row % 2 == 0 ? "S" : "W";
        s.blinds = row % 2 == 0 ? 1 : 5;
        s.diffuse = static_cast<float>(row) / 100;
        s.sill = 1 + static_cast<float>(row) / 10;
        s.top = 6 + static_cast<float>(row) / 10;
        s.refl = 0.1f + static_cast<float>(row) / 100;
        PutRow(g, z, r, s);
        rows.push_back(s);
    }
    SurfaceRow added = rows.front();
    added.id = 7;
    added.area = si ? 56 : 600;
    added.glass = si ? 22.3f : 240;
    added.exposure = 2;
    added.orientation = static_cast<int>(std::lround(g.BuildingRotation)) % 360;
    added.slope = 90;
    added.sill = 4.5f;
    added.shade = " N0. N0. N0.";
    PutRow(g, z, static_cast<std::size_t>(count + 1), added);
    rows.push_back(added);
    // The second wall row removed, as "Remove surface" does: the rows
    // after it move up.
    std::size_t second = 0;
    for (std::size_t i = 0, n = 0; i < rows.size() && second == 0; ++i)
        if (RowOf(g, z, i + 1).slope > 60 && ++n == 2)
            second = i + 1;
    const SurfaceRow removed = RowOf(g, z, second);
    for (std::size_t r = second; r <= static_cast<std::size_t>(count); ++r)
        PutRow(g, z, r, RowOf(g, z, r + 1));
    g.ZoneSurfaceCount[z] = count;
    rows.erase(rows.begin() + static_cast<long>(second - 1));
    rows.push_back(removed);
    return rows;
}

}  // namespace

// A zone whose every column of every surface row was typed (an exposure, a
// slope and an orientation of their own, a row added, a row removed) keeps
// what was typed through each kind of sketch edit: each row by the sill it
// was given, its azimuth turned with the building, its typed area as typed
// (a wall split in parts shares it); the removed row is not made again. On a level-1 zone in
// each units, and on a level-2 zone.
TEST_F(SketchZoneTest, EveryTypedColumnOfAZoneOutlivesEachSketchEdit)
{
    struct Edit {
        const char* name;
        double turn = 0;        // degrees the edit turns the building
        bool newWalls = false;  // the edit may give the zone walls of its own
        std::function<void(DrawForm&, const std::vector<std::string>&, int)> edit;
        bool multilevel = false;  // also on the level-2 zone
        // A wall's and a roof's or slab's drawn area after the edit, for one
        // before: a slab's parts follow the floor.
        std::function<std::pair<double, double>()> scale = [] { return std::make_pair(1.0, 1.0); };
        std::function<void()> before = {};  // before the visit
    };
    auto typeInto = [](QLineEdit* box, const char* text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    };
    const auto nothing = [](DrawForm&, auto&, int) {};
    double heightWas = 0;  // the room height before the edit types one more
    const std::vector<Edit> edits = {
        {"turn 90 in the sketch", 90, false, [&](DrawForm& f, auto&, int) { typeInto(f.Rotation, "90"); }, true},
        {"turn 90 in Project Information, then a visit", 90, false, nothing, false, Edit{}.scale,
         [&] {
             const float from = g_->BuildingRotation;
             TurnSurfaces(*g_, from, from + 90);
             g_->OrientationText = NumberTextTrimmed(from + 90);
             PutNumberText(g_->ProjectRecord[ProjectField::Orientation], g_->OrientationText);
             WriteTurn(TurnedWorkingFiles(*g_, from, from + 90));
         }},
        {"the room height one more", 0, false,
         [&](DrawForm& f, auto&, int) {
             heightWas = g_->LevelRoomHeights[static_cast<std::size_t>(g_->CurrentLevel)];
             typeInto(f.ceiling_ht, NumberTextTrimmed(heightWas + 1).c_str());
         },
         false, [&] { return std::make_pair((heightWas + 1) / heightWas, 1.0); }},
        {"a zone added apart", 0, false,
         [&](DrawForm& f, auto&, int zones) {
             PickZoneOnCanvas(f, zones + 1);
             Drag(f, 780, 500, 840, 440);
         }},
        {"zone 1-2 erased", 0, true,
         [&](DrawForm& f, const std::vector<std::string>& level, int) {
             const auto c = ZoneCorners(level, 2);
             dialogs_.queueAnswer(msg::Ok);
             f.Erase_area_Click();
             Drag(f, c[0], c[1], c[2], c[3]);
         }},
        {"a level switch up and down", 0, false,
         [&](DrawForm& f, auto&, int) {
             dialogs_.queueAnswer(msg::No);  // no level added where none is
             Click(f.LevUp);
             if (g_->CurrentLevel != 1)
                 Click(f.LevDn);
         },
         true},
        {"the grid doubled", 0, false,
         [&](DrawForm& f, const std::vector<std::string>& level, int) {
             typeInto(f.gridsize, SketchHeaderValue(level.at(0)) == 1 ? "2" : "4");
         },
         false, [] { return std::make_pair(2.0, 4.0); }},
        {"Save Dwg then Load Dwg", 0, false,
         [&](DrawForm& f, auto&, int) {
             f.SaveItem->trigger();
             loadedForm<SaveForm>()->FilenameBox->setText("d.wri");
             Click(loadedForm<SaveForm>()->okbutton);
             f.LoadItem->trigger();
             LoadForm& load = *loadedForm<LoadForm>();
             load.files->setFileName("d.wri");
             Click(load.okbutton);
             FormRegistry::flushUnloaded();
         }},
    };
    struct Sample {
        const char* file;
        bool si;
        const char* zone;
    };
    for (const Sample& sample : {Sample{"Small-Office-IP.inp", false, "1-1"}, Sample{"Retail-Store-SI.inp", true, "1-1"},
                                 Sample{"Office-Multilevel-IP.inp", false, "2-1"}}) {
        for (const Edit& e : edits) {
            if (std::string(sample.zone) != "1-1" && !e.multilevel)
                continue;
            SCOPED_TRACE(std::string(sample.file) + ", zone " + sample.zone + ", " + e.name);
            Load(sample.file);
            std::filesystem::remove(dir_.path() / "d.wri");
            const std::size_t z = ZoneOfKey(*g_, sample.zone);
            ASSERT_GT(z, 0u);
            std::vector<SurfaceRow> typed = TypeEveryColumn(*g_, z, sample.si);
            const SurfaceRow removed = typed.back();
            typed.pop_back();
            int levelOneZones = 0;
            for (int p = 1; p <= g_->ZoneCount; ++p)
                levelOneZones += g_->ZoneFileIds[static_cast<std::size_t>(p)].rfind("1-", 0) == 0 ? 1 : 0;
            const double heldTurn = g_->BuildingRotation;
            const int level = sample.zone[0] - '0';
            if (e.before)
                e.before();

            DrawForm& f = Visit();
            for (int up = 1; up < level; ++up)
                Click(f.LevUp);
            const std::vector<std::string> drawn =
                SplitLines(TempDir::read(dir_.path() / "sketch" / ("bld_mtx.i" + std::to_string(level))));
            ASSERT_GE(drawn.size(), 31u);
            e.edit(f, drawn, levelOneZones);
            ASSERT_FALSE(HasFatalFailure());
            const double flatScale = e.scale().second;
            dialogs_.clear();
            dialogs_.queueAnswer(msg::Ok);
            Back(form<DrawForm>());
            // Typed areas whose drawn size the edit changed are the one
            // question that may name the zone (answered: keep them).
            std::string question;
            for (const auto& m : dialogs_.messages())
                if (m.title != kTypedGroundTitle)
                    question += m.text.toStdString() + "\n";
            EXPECT_EQ(question.find("Zone " + std::string(sample.zone) + " "), std::string::npos) << question;

            const std::size_t now = ZoneOfKey(*g_, sample.zone);
            ASSERT_GT(now, 0u);
            // The rows of the zone now, by the sill each was typed with.
            std::multimap<long, SurfaceRow> bySill;
            for (int row = 1; row <= g_->ZoneSurfaceCount[now]; ++row) {
                const SurfaceRow s = RowOf(*g_, now, static_cast<std::size_t>(row));
                bySill.emplace(std::lround(s.sill * 100), s);
            }
            const double glassTolerance = sample.si ? 0.051 : 0.51;
            const bool floorSame = !e.newWalls && flatScale == 1;
            std::string wrong;
            for (const SurfaceRow& t : typed) {
                const auto [first, last] = bySill.equal_range(std::lround(t.sill * 100));
                const std::string name = " row of sill " + NumberText(t.sill) + ":";
                if (first == last) {
                    wrong += name + " gone;";
                    continue;
                }
                // A slab's parts and classes follow the floor and walls.
                const bool wall = t.slope > 45, slab = !wall && t.exposure != 6;
                // Only a level surface can face no way (orientation 0).
                const bool turns = wall || t.orientation != 0 || t.slope != 0;
                const long turned = std::lround(t.orientation + (turns ? e.turn : 0)) % 360;
                float glass = 0, area = 0;
                for (auto it = first; it != last; ++it) {
                    const SurfaceRow& s = it->second;
                    glass += s.glass;
                    area += s.area;
                    if (s.id != t.id || (s.exposure != t.exposure && !(slab && !floorSame)) ||
                        s.glazingId != t.glazingId || s.blinds != t.blinds || s.swb != t.swb ||
                        TrimBlanks(s.shade) != TrimBlanks(t.shade) || std::fabs(s.slope - t.slope) > 0.001f ||
                        std::fabs(s.diffuse - t.diffuse) > 0.0001f || std::fabs(s.top - t.top) > 0.0001f ||
                        std::fabs(s.refl - t.refl) > 0.0001f || s.orientation != turned)
                        wrong += name + " id " + std::to_string(s.id) + " exposure " + std::to_string(s.exposure) +
                                 " window " + std::to_string(s.glazingId) + " blind " + std::to_string(s.blinds) +
                                 " swb " + s.swb + " shade [" + s.shade + "] slope " + NumberText(s.slope) +
                                 " orientation " + std::to_string(s.orientation) + " (typed " +
                                 std::to_string(t.id) + " " + std::to_string(t.exposure) + " " +
                                 std::to_string(t.glazingId) + " " + std::to_string(t.blinds) + " " + t.swb + " [" +
                                 t.shade + "] " + NumberText(t.slope) + " " + std::to_string(turned) + ");";
                }
                if (std::fabs(glass - t.glass) > glassTolerance)
                    wrong += name + " glass " + NumberText(glass) + " for " + NumberText(t.glass) + ";";
                // Every area here was typed: no edit of the drawing sizes it.
                if ((floorSame || !slab) &&
                    std::fabs(area - t.area) > 0.051 * static_cast<double>(std::distance(first, last)))
                    wrong += name + " area " + NumberText(area) + " for " + NumberText(t.area) + ";";
            }
            EXPECT_EQ(wrong, "");
            // The removed row is not made again: no row holds the sill a
            // new wall gets, unless the edit gave the zone new walls.
            const float madeSill = sample.si ? 0.75f : 2.5f;
            if (!e.newWalls) {
                EXPECT_EQ(bySill.count(std::lround(madeSill * 100)), 0u)
                    << "the removed row (area " << removed.area << ") came back";
            }
            EXPECT_NEAR(std::fmod(heldTurn + e.turn, 360.0), g_->BuildingRotation, 0.01);
            Saved("after.inp");
            EXPECT_EQ(Refusal("after.inp"), "");
        }
    }
}
