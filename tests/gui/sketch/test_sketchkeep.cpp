// Whole visits of the sketch window driven with the mouse and keys: a
// refused sketch load, the floors boxes, the close box and the window
// sizer's Cancel leave the drawing and the project as they should.
#include "drawformtest.h"

#include "gui/base/textbytes.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/winareasel.h"

#include <QTest>

using namespace korvelt;
using namespace korvelt::test;

namespace {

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
        const auto path = std::filesystem::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp";
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        ReadBuildingTypeTable(*g_);
        OpenChannel(1, path, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(*g_);
        EXPECT_TRUE(r.ok) << r.message;
        g_->ProjectHasFile = 1;
        dialogs_.clear();
    }

    std::string Saved(const std::string& name)
    {
        const auto path = dir_.path() / name;
        WriteProjectFile(*g_, path, g_->UnitsFlag);
        return TempDir::read(path);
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

TEST_F(SketchKeepTest, SizerCancelAfterASaveStopsApplyingTheFractions)
{
    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    f.WinSizer->trigger();
    WinAreaSel* sizer = loadedForm<WinAreaSel>();
    ASSERT_NE(sizer, nullptr);
    dialogs_.queueAnswer(msg::Ok);
    Click(sizer->SaveExit);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(g_->WindowSizerApplied, 1);

    f.WinSizer->trigger();
    Click(loadedForm<WinAreaSel>()->Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(g_->WindowSizerApplied, 0);
}
