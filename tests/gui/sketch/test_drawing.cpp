// Drawing and erasing through the sketch picture, with mouse events sent to
// the canvas widget as a user's would be; levels, floors and grid size.
#include "gui/base/dialogs.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/sketchfiles.h"
#include "gui/sketch/sketcheditor.h"
#include "sketchtest.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// The sketch template that StartWithTemplate copies in as the working sketch file.
std::filesystem::path TemplatePath()
{
    return std::filesystem::path(KORVELT_DATA_DIR) / "sketch" / "bld_mtx9.000";
}

// Fixture that drives a SketchEditor through a SketchCanvas with synthetic mouse events, without
// the sketch window. Results are read back from the editor's panel strings, its level cells,
// state_.rects and the globals.
class DrawingTest : public ::testing::Test {
protected:
    // The canvas only emits mouse signals. These connections pass each button and its drawing
    // coordinates to the editor, so events sent to the canvas reach mouseDown, mouseMove and
    // mouseUp.
    DrawingTest() : app_(dir_.path()), scope_(dialogs_)
    {
        // The level files are written under sketch and the zone files under temp, so both folders
        // exist before any start.
        std::filesystem::create_directories(dir_.path() / "sketch");
        std::filesystem::create_directories(dir_.path() / "temp");
        canvas_.resize(1000, 600);  // one pixel per drawing unit
        QObject::connect(&canvas_, &SketchCanvas::MouseDown, [this](int b, double x, double y) { ed_.mouseDown(b, x, y); });
        QObject::connect(&canvas_, &SketchCanvas::MouseMove, [this](int b, double x, double y) { ed_.mouseMove(b, x, y); });
        QObject::connect(&canvas_, &SketchCanvas::MouseUp, [this](int b, double x, double y) { ed_.mouseUp(b, x, y); });
    }
    // The destructor body runs before any member is destroyed, so channels are closed while the
    // temporary folder still exists.
    ~DrawingTest() override { CloseAllChannels(); }

    // Starts the editor from a copy of the template. copy_file with default options fails if
    // bld_mtx.all already exists, so this is called once per test.
    void StartWithTemplate()
    {
        ASSERT_TRUE(std::filesystem::exists(TemplatePath())) << TemplatePath();
        std::filesystem::copy_file(TemplatePath(), dir_.path() / "sketch" / "bld_mtx.all");
        ed_.start();
    }
    // Starts the editor from the given lines, joined with CR LF.
    void StartWith(const std::vector<std::string>& lines)
    {
        dir_.write("sketch/bld_mtx.all", Crlf(lines));
        ed_.start();
    }

    // Maps drawing coordinates to widget pixels through the canvas and sends the event
    // synchronously, so the editor has acted by the time Send returns.
    void Send(QEvent::Type type, double x, double y, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPointF pos = canvas_.toWidget(x, y);
        QMouseEvent e(type, pos, pos, button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas_, &e);
    }
    void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonPress, x, y, b, b); }
    // A move event carries no button of its own, only the buttons held; passing Qt::NoButton as
    // held makes it a hover, as in PointerReadOutInRealUnits.
    void Move(double x, double y, Qt::MouseButtons held = Qt::LeftButton)
    {
        Send(QEvent::MouseMove, x, y, Qt::NoButton, held);
    }
    // After a release, no button is held.
    void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, x, y, b, Qt::NoButton);
    }
    // The two moves give the editor motion with the button held, as a real drag would.
    // ClickWithoutDraggingChangesNothing shows that a press and release alone draw nothing.
    void Drag(double x1, double y1, double x2, double y2)
    {
        Press(x1, y1);
        Move((x1 + x2) / 2, (y1 + y2) / 2);
        Move(x2, y2);
        Release(x2, y2);
    }
    // A zone's colour square in the palette.
    void PickZone(int zone) { Press(-92, 488 - 16 * (zone - 1)); }

    // Counts the current level's cells holding the zone number. Rows and columns run from 1, and
    // an empty cell holds 0.
    int CellCount(int zone) const
    {
        int n = 0;
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                n += ed_.level().cells[r][c] == zone;
        return n;
    }

    // Members are constructed in declaration order. dir_ exists before app_ takes its path,
    // dialogs_ before scope_ routes dialogs to it, state_ before ed_ is given it, and ed_ before
    // canvas_ binds to ed_.picture.
    TempDir dir_;
    AppDirOverride app_;
    ScopedGlobals g_;
    ScriptedDialogs dialogs_;
    DialogScope scope_;
    SketchState state_;
    SketchEditor ed_{*g_, state_};
    SketchCanvas canvas_{ed_.picture};
};

TEST_F(DrawingTest, TemplateOpensOnLevelOne)
{
    // A fresh template gives one level, zone 1 selected, the rectangle mode and no dialog.
    StartWithTemplate();
    EXPECT_EQ(g_->LevelCount, 1);
    EXPECT_EQ(g_->CurrentLevel, 1);
    EXPECT_EQ(ed_.panel.level, "Level= 1");
    EXPECT_EQ(ed_.panel.stories, "Stories= 1");
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 0");
    EXPECT_EQ(ed_.panel.gridSize, "2");
    EXPECT_EQ(ed_.panel.ceiling, "12");
    EXPECT_EQ(ed_.panel.names[14], " Zone 1-14");
    EXPECT_EQ(g_->SketchZone, 1);
    EXPECT_EQ(ed_.mode(), SketchEditor::Mode::Rectangle);
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(DrawingTest, SiTemplateGetsMetricValues)
{
    // With UnitsFlag 2, start gives metric panel values (grid 1, ceiling 3.5) and clears
    // SketchTemplateCopied. Level 1's written file begins with the grid size line.
    g_->UnitsFlag = 2;
    g_->SketchTemplateCopied = 1;
    StartWithTemplate();
    EXPECT_EQ(ed_.panel.gridSize, "1");
    EXPECT_EQ(ed_.panel.ceiling, "3.5");
    EXPECT_EQ(g_->SketchTemplateCopied, 0);
    EXPECT_EQ(TempDir::read(dir_.path() / "sketch" / "bld_mtx.i1").substr(0, 17), "Grid Size   : 1\r\n");
}

TEST_F(DrawingTest, UnusableSketchFileIsReportedAndDrawingGoesOn)
{
    // Both an empty file and one with a rotation line followed by nothing usable are reported
    // once. The editor falls back to a single empty level.
    for (const std::string& bytes : {std::string(), std::string("Rotation : 0\r\nsomething\r\n")}) {
        dialogs_.clear();
        dir_.write("sketch/bld_mtx.all", bytes);
        ed_.start();
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        EXPECT_EQ(dialogs_.messages()[0].title, "Sketch file not usable");
        EXPECT_EQ(g_->LevelCount, 1);
        EXPECT_EQ(ed_.panel.level, "Level= 1");
        // Drawing still works: 20..60 by 20..40 is 4 by 2 cells of 10 units.
        Drag(20, 20, 60, 40);
        EXPECT_EQ(CellCount(1), 8);
    }
}

TEST_F(DrawingTest, PressSnapsToTheNearestGridPoint)
{
    StartWithTemplate();
    // Pressing at (21, 29) starts at (20, 30); releasing at (59, 11) ends at
    // (60, 10).
    Drag(21, 29, 59, 11);
    const ZoneRect& r = state_.rects[1][1];
    EXPECT_FLOAT_EQ(r.left, 20);
    EXPECT_FLOAT_EQ(r.right, 60);
    EXPECT_FLOAT_EQ(r.top, 30);
    EXPECT_FLOAT_EQ(r.bottom, 10);
    // The rectangle is 40 by 20 units, which is 4 by 2 cells of 2 ft by 2 ft: 8 cells and 32
    // sq.ft. Cell (r, c) spans x 10(c-1)..10c and y 10(r-1)..10r, so rows 2..3 and columns 3..6
    // are filled and row 4 stays empty.
    EXPECT_EQ(ed_.panel.zoneArea, "Zn area= 32");
    EXPECT_EQ(CellCount(1), 8);
    EXPECT_EQ(ed_.level().cells[2][3], 1);
    EXPECT_EQ(ed_.level().cells[3][6], 1);
    EXPECT_EQ(ed_.level().cells[4][3], 0);
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 32");
    // Drawing marks the input as not saved.
    EXPECT_EQ(g_->InputSaved, 0);

    Press(3, 4);
    Move(15, 15);
    EXPECT_EQ(ed_.panel.local, "Dim: > 4, ^ 4");  // from (0, 0) to (20, 20)
    Release(15, 15);
}

TEST_F(DrawingTest, PointerReadOutInRealUnits)
{
    StartWithTemplate();
    // A hover at (131, 19) snaps to (130, 20), which is 13 and 2 grid steps of 2 ft: 26, 4.
    Move(131, 19, Qt::NoButton);
    EXPECT_EQ(ed_.panel.global, "X,Y= 26, 4");
    Press(20, 20);
    // From (20, 20) to (0, 50) is 2 steps left and 3 up, so 4 ft and 6 ft; "^" points toward
    // growing y.
    Move(0, 50);
    EXPECT_EQ(ed_.panel.local, "Dim: < 4, ^ 6");
    Release(0, 50);
}

TEST_F(DrawingTest, ClickWithoutDraggingChangesNothing)
{
    StartWithTemplate();
    Drag(100, 100, 140, 140);
    const float before = g_->BuildingFloorArea;
    PickZone(2);
    // The pointer shifts by (1, 2), but no move is sent between press and release, so zone 2 gets
    // no cells.
    Press(300, 300);
    Release(301, 302);
    EXPECT_EQ(CellCount(2), 0);
    EXPECT_FLOAT_EQ(g_->BuildingFloorArea, before);
}

TEST_F(DrawingTest, PaletteSelectsTheZoneAndAGapKeepsIt)
{
    StartWithTemplate();
    PickZone(3);
    EXPECT_EQ(g_->SketchZone, 3);
    Press(-92, 480 - 16 * 2);  // between the squares of zones 3 and 4
    EXPECT_EQ(g_->SketchZone, 3);
    // 4 by 3 cells of 4 sq.ft: 12 cells, 48 sq.ft.
    Drag(100, 100, 140, 130);
    EXPECT_EQ(CellCount(3), 12);
    EXPECT_FLOAT_EQ(ed_.zoneArea(3), 48);
}

TEST_F(DrawingTest, ReadBackCountsFloors)
{
    StartWithTemplate();
    ed_.levelUp();  // adds level 2 (the queue is empty: Yes is the default)
    ASSERT_EQ(g_->CurrentLevel, 2);
    // Level 2 is given two floors before zone 3 is drawn on it. The 12 cells are 48 sq.ft, and the
    // section area header holds twice that, 96; level 1 is empty, so the building area is 96 too.
    ed_.floorsTyped("2");
    PickZone(3);
    Drag(100, 100, 140, 130);  // 12 cells of 4 sq.ft
    EXPECT_FLOAT_EQ(ed_.zoneArea(3), 48);
    EXPECT_DOUBLE_EQ(ed_.headerValue(kHeaderSectionArea), 96);
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 96");
}

TEST_F(DrawingTest, SecondRectangleReplacesTheRecordAndKeepsBothPainted)
{
    StartWithTemplate();
    Drag(100, 100, 140, 140);
    Drag(300, 300, 320, 320);
    EXPECT_FLOAT_EQ(state_.rects[1][1].left, 300);
    // Each rectangle keeps its painted cells: 4 by 4 and 2 by 2 make 20 cells, 80 sq.ft. The
    // zone's record holds only the second rectangle.
    EXPECT_EQ(CellCount(1), 16 + 4);
    EXPECT_FLOAT_EQ(ed_.zoneArea(1), 80);
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 80");
}

TEST_F(DrawingTest, ErasingAWholeZoneClearsItsRecords)
{
    StartWithTemplate();
    PickZone(3);
    Drag(100, 100, 140, 140);
    PickZone(4);
    Drag(200, 100, 240, 140);
    // An erase window lasts one rectangle: erasing is off again after it.
    ed_.eraseWindow();
    // 90..150 covers all of zone 3's 100..140, so its record and name position are cleared and its
    // name box goes back to the default.
    Drag(90, 90, 150, 150);
    EXPECT_EQ(CellCount(3), 0);
    EXPECT_FLOAT_EQ(state_.rects[1][3].left, 0);
    EXPECT_EQ(state_.rects[1][3].nameX, 0);
    EXPECT_EQ(ed_.panel.names[3], " Zone 1-3");
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_FALSE(ed_.erasing());

    // Half of zone 4: the cells go, the records stay, the user is told.
    ed_.eraseWindow();
    // 190..220 covers columns 21 and 22 of zone 4's columns 21..24, so 8 of its 16 cells go and 8
    // stay.
    Drag(190, 90, 220, 150);
    EXPECT_EQ(CellCount(4), 8);
    EXPECT_FLOAT_EQ(state_.rects[1][4].left, 200);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].title, "Total zone area not removed.");
}

TEST_F(DrawingTest, GridFillPaintsAndUnpaintsCells)
{
    StartWithTemplate();
    PickZone(5);
    Drag(100, 100, 140, 140);  // 16 cells of zone 5
    PickZone(2);
    // A click in grid fill paints the one cell under it: 4 sq.ft.
    ed_.setMode(SketchEditor::Mode::GridFill);
    Press(305, 305);
    Release(305, 305);
    EXPECT_EQ(CellCount(2), 1);
    EXPECT_FLOAT_EQ(ed_.zoneArea(2), 4);
    // On a cell of zone 5 it paints white.
    Press(115, 115);
    Release(115, 115);
    EXPECT_EQ(CellCount(5), 15);
    EXPECT_FLOAT_EQ(ed_.zoneArea(5), 60);
    // Dragging paints every cell passed over.
    Press(405, 305);
    Move(415, 305);
    Move(425, 305);
    Release(425, 305);
    EXPECT_EQ(CellCount(2), 4);
    // The right button changes no cell.
    Press(505, 305, Qt::RightButton);
    Release(505, 305, Qt::RightButton);
    EXPECT_EQ(CellCount(2), 4);
}

TEST_F(DrawingTest, GuidelineNeverReadsAsAZone)
{
    StartWithTemplate();
    ed_.setMode(SketchEditor::Mode::Guideline);
    Drag(0, 5, 900, 5);  // along the read-back points of row 1... and more
    // A vertical line down column 1 as well; neither line gives zone 1 any cell.
    Drag(5, 0, 5, 600);
    EXPECT_EQ(CellCount(1), 0);
}

// A guideline drawn over a zone covers some cells' read-back points: those
// cells stay the zone's, and their area stays in the zone's and the level's
// totals, as the conversion counts them.
TEST_F(DrawingTest, AGuidelineOverAZoneKeepsItsArea)
{
    StartWithTemplate();
    PickZone(2);
    Drag(100, 100, 200, 200);
    ASSERT_EQ(CellCount(2), 100);
    ed_.setMode(SketchEditor::Mode::Guideline);
    // Through the read-back points (105, 102.5), (125, 112.5), ...
    Drag(100, 100, 300, 200);
    EXPECT_EQ(CellCount(2), 100);
    EXPECT_FLOAT_EQ(ed_.zoneArea(2), 400);
    EXPECT_DOUBLE_EQ(ed_.headerValue(kHeaderFloorArea), 400);
}

TEST_F(DrawingTest, LevelsAreAddedLoadedAndWritten)
{
    StartWithTemplate();
    PickZone(2);
    Drag(100, 100, 200, 200);
    ed_.levelDown();  // on level 1 it stays there
    EXPECT_EQ(g_->CurrentLevel, 1);
    EXPECT_EQ(CellCount(2), 100);

    // No to adding a level leaves a single level.
    dialogs_.queueAnswer(msg::No);
    ed_.levelUp();
    EXPECT_EQ(g_->LevelCount, 1);
    EXPECT_EQ(g_->CurrentLevel, 1);

    ed_.levelUp();  // Yes: a copy of the top level with one floor
    EXPECT_EQ(g_->LevelCount, 2);
    EXPECT_EQ(ed_.panel.level, "Level= 2");
    EXPECT_EQ(ed_.panel.stories, "Stories= 2");
    EXPECT_EQ(ed_.panel.names[2], " Zone 2-2");
    EXPECT_EQ(CellCount(2), 100);
    // Two levels with the same 400 sq.ft make 800.
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 800");

    // On level 2, zone 2 is erased and 5 by 5 cells of zone 7 are drawn. Each level keeps its own
    // cells across levelDown and levelUp, and the building area becomes 400 + 100.
    ed_.eraseWindow();
    Drag(100, 100, 200, 200);
    PickZone(7);
    Drag(100, 100, 150, 150);
    ed_.levelDown();
    EXPECT_EQ(CellCount(2), 100);
    EXPECT_EQ(CellCount(7), 0);
    ed_.levelUp();
    EXPECT_EQ(CellCount(7), 25);
    EXPECT_EQ(CellCount(2), 0);
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 500");
}

TEST_F(DrawingTest, ACopyOfATopLevelOfSeveralFloorsAddsOneFloor)
{
    StartWithTemplate();
    Drag(100, 100, 200, 200);  // 400 sq.ft
    ed_.levelUp();
    ed_.floorsTyped("3");
    // Level 1's 400 plus 3 floors of 400 on level 2.
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 1600");
    ed_.levelUp();  // level 3: one more floor of 400
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 2000");
    // 1 + 3 + 1 floors; the new level's floors box reads 1.
    EXPECT_EQ(ed_.panel.stories, "Stories= 5");
    EXPECT_EQ(ed_.panel.floors, "1");
}

TEST_F(DrawingTest, AFiftyFirstLevelIsRefused)
{
    std::vector<std::string> all;
    // One level file per level up to kMaxSketchLevels, read back as 50 levels.
    for (int L = 1; L <= kMaxSketchLevels; ++L) {
        const auto b = LevelFileLines(MakeLevel({{1, 1, 1, L, L}}));
        all.insert(all.end(), b.begin(), b.end());
    }
    StartWith(all);
    ASSERT_EQ(g_->LevelCount, 50);
    // From level 49, the first levelUp moves to the existing level 50. The second would add a 51st
    // and is refused with a message.
    g_->CurrentLevel = 49;
    ed_.levelUp();
    EXPECT_EQ(g_->CurrentLevel, 50);
    ed_.levelUp();
    EXPECT_EQ(g_->CurrentLevel, 50);
    EXPECT_EQ(g_->LevelCount, 50);
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back().title, "Maximum Levels Exceeded");
    // Only the low four bits of the style are compared with msg::OkOnly.
    EXPECT_EQ(dialogs_.messages().back().style & 0xF, msg::OkOnly);
}

TEST_F(DrawingTest, FloorsOfALevel)
{
    StartWithTemplate();
    Drag(100, 100, 200, 200);  // 100 cells: 400 sq.ft
    // Level 1 keeps one floor; the keys stay for << Back to refuse.
    dialogs_.clear();
    ed_.floorsTyped("3");
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(ed_.panel.floors, "3");
    EXPECT_FLOAT_EQ(g_->LevelFloors[1], 1);
    EXPECT_EQ(ed_.panel.stories, "Stories= 1");

    ed_.levelUp();
    // Level 2 with 3 floors: 1 + 3 stories, and an area of 400 + 1200.
    ed_.floorsTyped("3");
    EXPECT_EQ(ed_.panel.stories, "Stories= 4");
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 1600");
    EXPECT_FLOAT_EQ(ed_.zoneArea(1), 1200);
    // A read-back after the change counts the level's floors once: one more
    // cell on three floors adds 12.
    Drag(300, 300, 310, 310);
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 1612");
    // 2.5 is taken as 2 floors, so the stories are 1 + 2.
    ed_.floorsTyped("2.5");
    EXPECT_FLOAT_EQ(g_->LevelFloors[2], 2);
    EXPECT_EQ(ed_.panel.stories, "Stories= 3");
}

TEST_F(DrawingTest, GridSizeRescalesTheAreas)
{
    StartWithTemplate();
    // 20 by 12 cells are 240; at 4 sq.ft each that is 960.
    Drag(0, 0, 200, 120);  // 240 cells: 960 sq.ft
    ed_.levelUp();
    ed_.floorsTyped("2");
    ed_.levelDown();
    // 960 on level 1 plus 2 floors of 960 on level 2 gives 2880.
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 2880");
    // A 4 ft grid makes each cell 16 sq.ft: 240 x 16 x 3 = 11520. "4." reads as the same size.
    ed_.gridSizeTyped("4");
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 11520");
    ed_.gridSizeTyped("4.");
    EXPECT_EQ(ed_.panel.bldgArea, "BldArea= 11520");
    // A grid size of 0 would zero every area: it is not taken.
    ed_.gridSizeTyped("0");
    Drag(500, 500, 510, 510);
    // The 240 cells plus the new one make 241, still at 16 sq.ft each.
    EXPECT_FLOAT_EQ(ed_.zoneArea(1), 241 * 16);
}

TEST_F(DrawingTest, DrawingSheetSetupSetsTheGridSize)
{
    StartWithTemplate();
    // The text answer to the sheet setup prompt sets the grid size, which the panel shows as 2.5.
    dialogs_.queueText("200");
    ed_.drawingSheetSetup();
    EXPECT_EQ(ed_.panel.gridSize, "2.5");
    // 0 is refused with a Drawing Scale message and the grid stays 2.5; the test also checks the
    // default text the second prompt offered.
    dialogs_.queueText("0");
    ed_.drawingSheetSetup();
    EXPECT_EQ(dialogs_.shown()[1].defaultText, " 225");
    EXPECT_EQ(ed_.panel.gridSize, "2.5");
    EXPECT_EQ(dialogs_.messages().back().title, "Drawing Scale");
    Drag(0, 0, 10, 10);
    EXPECT_FLOAT_EQ(ed_.zoneArea(1), 6.2f);  // 6.25 to one decimal, halves to even
}

TEST_F(DrawingTest, NegativeRotationKeepsItsSign)
{
    StartWithTemplate();
    // The typed rotation is stored as -30 and written with its sign in level 1's file.
    ed_.rotationChanged("-30");
    EXPECT_FLOAT_EQ(g_->BuildingRotation, -30);
    ed_.writeLevelFile();
    const std::string file = TempDir::read(dir_.path() / "sketch" / "bld_mtx.i1");
    EXPECT_NE(file.find("Rotation    :-30\r\n"), std::string::npos);
    // The compass symbol turns: red pixels left of the centre's vertical.
    EXPECT_EQ(ed_.picture.colorAt(-20 - 10 * 0.5, 20 + 10 * 0.866) & 0xFF0000, 0xFF0000u);
}

// A rotation typed beyond what a number of the project holds is kept
// within the circle: the conversion, the compass and the save can use it.
TEST_F(DrawingTest, ARotationBeyondEveryNumberIsTakenWithinTheCircle)
{
    StartWithTemplate();
    // Forty-five nines exceed any float, yet the stored rotation stays finite and below 360 in
    // magnitude, for either sign.
    ed_.rotationChanged(std::string(45, '9'));
    EXPECT_TRUE(std::isfinite(g_->BuildingRotation));
    EXPECT_LT(std::fabs(g_->BuildingRotation), 360.0f);
    ed_.rotationChanged("-" + std::string(45, '9'));
    EXPECT_TRUE(std::isfinite(g_->BuildingRotation));
    EXPECT_LT(std::fabs(g_->BuildingRotation), 360.0f);
}

TEST_F(DrawingTest, EraseAllRemovesALevel)
{
    std::vector<std::string> all;
    // Four one-zone levels, each read back from its own file.
    for (int L = 1; L <= 4; ++L) {
        const auto b = LevelFileLines(MakeLevel({{L, 1, 2, 1, 2}}));
        all.insert(all.end(), b.begin(), b.end());
    }
    StartWith(all);
    // Two steps up reach level 3, the level to erase.
    ed_.levelUp();
    ed_.levelUp();
    ASSERT_EQ(g_->CurrentLevel, 3);
    // Erase All asks twice. No to the first, or Yes then Cancel, keeps all four levels; Yes to
    // both removes level 3 and returns to level 1.
    dialogs_.queueAnswer(msg::No);
    ed_.eraseAll();  // No to the first question
    EXPECT_EQ(g_->LevelCount, 4);
    dialogs_.queueAnswer(msg::Yes);
    dialogs_.queueAnswer(msg::Cancel);
    ed_.eraseAll();
    EXPECT_EQ(g_->LevelCount, 4);
    dialogs_.queueAnswer(msg::Yes);
    dialogs_.queueAnswer(msg::Yes);
    ed_.eraseAll();
    EXPECT_EQ(g_->LevelCount, 3);
    EXPECT_EQ(g_->CurrentLevel, 1);
    // The level files are the draft; the working sketch changes only when
    // the sketch is left with "<< Back".
    const std::string third = TempDir::read(dir_.path() / "sketch" / "bld_mtx.i3");
    // bld_mtx.i3 now holds "4400" and no longer "3300", while bld_mtx.all still holds "3300".
    EXPECT_NE(third.find("\r\n4400"), std::string::npos);
    EXPECT_EQ(third.find("\r\n3300"), std::string::npos);
    const std::string sketch = TempDir::read(dir_.path() / "sketch" / "bld_mtx.all");
    EXPECT_NE(sketch.find("\r\n3300"), std::string::npos);
}

TEST_F(DrawingTest, EraseAllKeepsTheOnlyLevel)
{
    StartWithTemplate();
    // With only one level, two Yes answers still leave one level, and the last message is titled
    // Erase All.
    Drag(0, 0, 100, 100);
    dialogs_.queueAnswer(msg::Yes);
    dialogs_.queueAnswer(msg::Yes);
    ed_.eraseAll();
    EXPECT_EQ(g_->LevelCount, 1);
    EXPECT_EQ(dialogs_.messages().back().title, "Erase All");
}

TEST_F(DrawingTest, LevelTwoOutlinesLevelOne)
{
    StartWithTemplate();
    // Level 2 starts as a copy of level 1. Its own cells are erased so that only level 1's
    // underlay lies under (155, 152.5).
    Drag(100, 100, 200, 200);
    ed_.levelUp();
    ed_.eraseWindow();
    Drag(100, 100, 200, 200);
    // redraw paints level 1's cells in kUnderlayFill, and readBack does not count that fill as
    // zone 1.
    ed_.redraw();
    EXPECT_EQ(ed_.picture.colorAt(155, 152.5), kUnderlayFill);
    ed_.readBack();
    EXPECT_EQ(CellCount(1), 0);
}

}  // namespace
