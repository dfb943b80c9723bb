// The sketch window's menu commands offscreen with scripted dialogs:
// leaving with and without a conversion, draw modes and erasing, the zone
// name boxes, printing, the clipboard, the dialogs, the sizer and the help.
#include "drawformtest.h"

#include "gui/sketch/conversion.h"

#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/printing.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/sketch/drawform.h"
#include "gui/base/filepanel.h"

#include <QListWidget>
#include <QTest>
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/winareasel.h"
#include "gui/sketch/view3dform.h"
#include "gui/sketch/winareasel.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Fixture for the sketch window's commands. Each test triggers a menu action or calls its click
// handler directly. It then reads what the scripted dialogs recorded (dialogs_), what the
// main-window link was asked to do (main_), and the project globals (g_).
class DrawCommandsTest : public DrawFormFixture {
protected:
    // The caption name set here is what the tutorial's help title ends with in HelpTexts:
    // "BUILDING SKETCH -- Office.inp".
    DrawCommandsTest()
    {
        g_->ProjectTitle = "Office";
        g_->ProjectCaptionName = "Office.inp";
    }

    // Loads the sketch form, shows it and runs pending events, so the first command acts on a
    // window that has finished showing.
    DrawForm& Open()
    {
        DrawForm& f = form<DrawForm>();
        f.show();
        QApplication::processEvents();
        return f;
    }
    // Path of the zone file a conversion writes for one zone, keyed level-zone: ZoneFile("1-1") is
    // <dir>/temp/temp1-1.zon.
    std::filesystem::path ZoneFile(const char* key) const
    {
        return dir_.path() / "temp" / (std::string("temp") + key + ".zon");
    }
};

}  // namespace

TEST_F(DrawCommandsTest, MenusCarryTheirCaptionsAndShortcuts)
{
    DrawForm& f = Open();
    // The menu bar's top-level captions, in their order.
    QStringList menus;
    for (QAction* a : f.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Draw Mode", "&Edit", "&View", "&Help"}));
    // Each command with its caption and its shortcut text; an empty string expects the action to
    // have no shortcut at all.
    const std::vector<std::tuple<QAction*, const char*, const char*>> items = {
        {f.SaveItem, "&Save Dwg...", "Ctrl+S"},
        {f.LoadItem, "&Load Dwg...", "Ctrl+L"},
        {f.PrintItem, "&Print", "Ctrl+P"},
        {f.ToItem, "Copy To Clip&board", "Ctrl+B"},
        {f.DoneSketch, "&Finished Sketch", "Ctrl+F"},
        {f.finish, "&Cancel Changes, Return", "Ctrl+C"},
        {f.boxbutton, "&Rectangular Zones", "Ctrl+R"},
        {f.MatrixButton, "&Grid Fill/Erase", "Ctrl+G"},
        {f.Guidelines, "&Dashed Guidelines", "Ctrl+D"},
        {f.Erase_area, "Erase &Window", "Ctrl+W"},
        {f.erase_dwg, "Erase &All", "Ctrl+A"},
        {f.Refresh_grid, "&Refresh Grid", ""},
        {f.Redraw, "&Cleanup", ""},
        {f.Dwg_Scale, "Drawing Sheet Setup", ""},
        {f.View3D, "&3D-View", ""},
        {f.Close3D, "&Close 3D-View", ""},
        {f.tutorial, "Drawing &Tutorial", ""},
        {f.Issues, "Drawing Tips", ""},
        {f.WinSizer, "Window Sizer", ""},
        {f.Comply189, "189.1-2017 Stringency Alert!", ""},
    };
    for (const auto& [action, caption, key] : items) {
        EXPECT_EQ(action->text(), caption);
        EXPECT_EQ(action->shortcut().toString(), key) << caption;
    }
    // Of the draw_unit pair, the first starts checked and cannot be changed by the user; the
    // second starts unchecked.
    EXPECT_TRUE(f.draw_unit[1]->isChecked());
    EXPECT_FALSE(f.draw_unit[2]->isChecked());
    EXPECT_FALSE(f.draw_unit[1]->isEnabled());
}

TEST_F(DrawCommandsTest, BackOnAnEmptySketchConvertsNothing)
{
    DrawForm& f = Open();
    // The 3-D view is opened first so that leaving can be checked to close it as well.
    View3D_Click();
    ASSERT_EQ(g_->BuildingFloorArea, 0);
    // With no floor area drawn, leaving asks once with OK/Cancel; Cancel keeps the sketch loaded
    // and the main window hidden.
    dialogs_.queueAnswer(msg::Cancel);
    f.Exit_Click();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].title, "Building plan not drawn.");
    EXPECT_EQ(dialogs_.messages()[0].style, msg::OkCancel | msg::Exclamation);
    EXPECT_TRUE(isLoaded<DrawForm>());
    EXPECT_EQ(main_.shown, 0);

    // Resketched is raised so that the OK path can be seen clearing it: leaving an empty sketch
    // converts nothing, writes no zones and closes both the sketch and its 3-D view.
    g_->Resketched = 1;
    dialogs_.queueAnswer(msg::Ok);
    f.Exit_Click();
    EXPECT_FALSE(isLoaded<DrawForm>());
    EXPECT_FALSE(isLoaded<Isometric>());
    EXPECT_EQ(g_->Resketched, 0);
    EXPECT_EQ(g_->ZoneCount, 0);
    EXPECT_EQ(main_.converted, 0);
    // The main window gets exactly one run-step request, carrying false.
    EXPECT_EQ(main_.runStep, std::vector<bool>{false});
    EXPECT_EQ(main_.shown, 1);
}

// Back on a drawn sketch that never opened the window sizer has no sizer
// data to ask about: it converts at once.
TEST_F(DrawCommandsTest, BackWithoutTheSizerConvertsWithoutAsking)
{
    DrawForm& f = Open();
    Drag(f, 100, 400, 400, 200);
    ASSERT_GT(g_->BuildingFloorArea, 0);
    f.Exit_Click();
    // Only the word that the converted zones have no glass.
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].title, kNoGlassTitle);
    EXPECT_FALSE(isLoaded<DrawForm>());
    EXPECT_EQ(g_->ZoneCount, 1);
    // The drawn rectangle becomes zone 1 of level 1, written as temp1-1.zon, and Resketched is
    // raised, unlike on the empty sketch's exit.
    EXPECT_TRUE(std::filesystem::exists(ZoneFile("1-1")));
    EXPECT_EQ(g_->Resketched, 1);
    EXPECT_EQ(main_.converted, 1);
}

TEST_F(DrawCommandsTest, BackOnADrawnSketchAsksThenConverts)
{
    DrawForm& f = Open();
    View3D_Click();
    // The window sizer is opened once and unloaded again; flushUnloaded deletes it at once, so it
    // is gone before the drawing starts and only its having been opened remains.
    f.WinSizer_Click();
    ASSERT_TRUE(isLoaded<WinAreaSel>());
    unload<WinAreaSel>();
    FormRegistry::flushUnloaded();
    Drag(f, 100, 400, 400, 200);
    ASSERT_GT(g_->BuildingFloorArea, 0);
    // Snapshot of the working sketch file, to show that a No answer leaves its bytes untouched.
    const std::string before = TempDir::read(dir_.path() / "sketch" / "bld_mtx.all");

    // "Finished Sketch" answered No to the window save alert returns to the sketch: no zone file
    // is written and bld_mtx.all is unchanged.
    dialogs_.queueAnswer(msg::No);
    f.DoneSketch->trigger();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back().title, "Window Save Alert!");
    EXPECT_EQ(dialogs_.messages().back().style, msg::YesNo);
    EXPECT_TRUE(isLoaded<DrawForm>());
    EXPECT_FALSE(std::filesystem::exists(ZoneFile("1-1")));
    EXPECT_EQ(TempDir::read(dir_.path() / "sketch" / "bld_mtx.all"), before);

    // Yes converts: one zone keyed 1-1, its file written and the working sketch rewritten, with
    // NextStepHint set to 1 and InputFileCurrent to 0.
    dialogs_.queueAnswer(msg::Yes);
    f.Exit_Click();
    EXPECT_FALSE(isLoaded<DrawForm>());
    EXPECT_FALSE(isLoaded<Isometric>());
    EXPECT_EQ(g_->ZoneCount, 1);
    EXPECT_EQ(g_->ZoneFileIds[1], "1-1");
    EXPECT_TRUE(std::filesystem::exists(ZoneFile("1-1")));
    EXPECT_NE(TempDir::read(dir_.path() / "sketch" / "bld_mtx.all"), before);
    EXPECT_EQ(g_->Resketched, 1);
    EXPECT_EQ(g_->NextStepHint, 1);
    EXPECT_EQ(g_->InputFileCurrent, 0);
    EXPECT_EQ(main_.converted, 1);
    EXPECT_EQ(main_.runStep, std::vector<bool>{false});
    EXPECT_EQ(main_.shown, 1);
}

TEST_F(DrawCommandsTest, CancelChangesReturnsWithoutConverting)
{
    DrawForm& f = Open();
    View3D_Click();
    Drag(f, 100, 400, 400, 200);
    g_->Resketched = 1;
    // Cancel to the warning keeps the sketch and leaves Resketched as it was.
    dialogs_.queueAnswer(msg::Cancel);
    f.finish->trigger();
    EXPECT_EQ(dialogs_.messages().back().title, "Warning - Drawing update will not occur");
    EXPECT_TRUE(isLoaded<DrawForm>());
    EXPECT_EQ(main_.shown, 0);  // the sketch stays, and nothing opens beside it
    EXPECT_EQ(g_->Resketched, 1);

    // OK leaves without converting: Resketched is cleared and no zone or zone file appears. Unlike
    // << Back, no run-step request is sent.
    dialogs_.queueAnswer(msg::Ok);
    f.finish_Click();
    EXPECT_FALSE(isLoaded<DrawForm>());
    EXPECT_FALSE(isLoaded<Isometric>()) << "the 3-D view outlived the sketch";
    EXPECT_EQ(main_.shown, 1);
    EXPECT_EQ(g_->Resketched, 0);
    EXPECT_EQ(g_->ZoneCount, 0);
    EXPECT_FALSE(std::filesystem::exists(ZoneFile("1-1")));
    EXPECT_TRUE(main_.runStep.empty());
}

TEST_F(DrawCommandsTest, DrawModesAndEraseWindow)
{
    DrawForm& f = Open();
    // "Erase Window" answered Cancel keeps the draw mode and does not erase.
    f.MatrixButton->trigger();
    dialogs_.queueAnswer(msg::Cancel);
    f.Erase_area->trigger();
    EXPECT_EQ(dialogs_.messages().back().title, "Erase portion or entire zone");
    EXPECT_EQ(f.editor().mode(), SketchEditor::Mode::GridFill);
    EXPECT_FALSE(f.editor().erasing());
    EXPECT_TRUE(f.MatrixButton->isChecked());

    // Answered OK the next rectangle erases.
    f.boxbutton->trigger();
    Drag(f, 100, 400, 400, 200);
    // Floor area after the first rectangle, for comparison once the same rectangle is drawn again.
    const float drawn = g_->BuildingFloorArea;
    dialogs_.queueAnswer(msg::Ok);
    // OK to the erase prompt turns erasing on, and the mode reads Rectangle.
    f.Erase_area_Click();
    EXPECT_EQ(f.editor().mode(), SketchEditor::Mode::Rectangle);
    EXPECT_TRUE(f.editor().erasing());

    // "Rectangular Zones" is a draw mode only: no prompt, and no erasing.
    dialogs_.clear();
    f.boxbutton->trigger();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_FALSE(f.editor().erasing());
    EXPECT_TRUE(f.boxbutton->isChecked());
    // The same rectangle drawn over its own cells adds no area and removes none, because choosing
    // the mode turned erasing off.
    Drag(f, 100, 400, 400, 200);
    EXPECT_FLOAT_EQ(g_->BuildingFloorArea, drawn);

    // The draw modes exclude each other: choosing guidelines unchecks Rectangular Zones.
    f.Guidelines->trigger();
    EXPECT_EQ(f.editor().mode(), SketchEditor::Mode::Guideline);
    EXPECT_FALSE(f.boxbutton->isChecked());
}

TEST_F(DrawCommandsTest, ClickingANameBoxChoosesItsZone)
{
    DrawForm& f = Open();
    // Name box 3 selects zone 4 (box index plus one), and the drag then draws that zone's
    // rectangle.
    f.znname_Click(3);
    Drag(f, 100, 400, 300, 300);
    // Erasing is turned on here so that choosing a zone through its name box can be seen to turn
    // it off again.
    dialogs_.queueAnswer(msg::Ok);
    f.Erase_area_Click();
    // Box 0 picks zone 1, which has no cells, so its area reads 0.
    f.znname_Click(0);
    EXPECT_EQ(g_->SketchZone, 1);
    EXPECT_FALSE(f.editor().erasing());
    EXPECT_EQ(f.zone_area->text(), "Zn area= 0");

    // A mouse click in the box does the same.
    const QPoint inside = f.znname[3]->rect().center();
    // A real left-button press is delivered to the name-box widget, so the choice is reached
    // through the widget's own mouse handling rather than a direct call.
    QMouseEvent press(QEvent::MouseButtonPress, inside, f.znname[3]->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.znname[3], &press);
    EXPECT_EQ(g_->SketchZone, 4);
    // 20 x 10 cells of 2 ft.
    EXPECT_EQ(f.zone_area->text(), "Zn area= 800");
    EXPECT_FLOAT_EQ(f.editor().zoneArea(4), 800);
}

TEST_F(DrawCommandsTest, PrintingFollowsThePrintDialog)
{
    // Machines without print support skip the test.
    if (!PrintingAvailable())
        GTEST_SKIP() << "no printing on this machine";
    DrawForm& f = Open();
    Drag(f, 100, 400, 400, 200);
    const auto pdf = dir_.path() / "sketch.pdf";
    // The first print-dialog answer writes no PDF. The second names the file, which must then
    // exist and hold more than 1000 bytes, with no message shown and NoPrinter left at 0.
    dialogs_.queuePrintToPdf("");
    f.PrintItem->trigger();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    dialogs_.queuePrintToPdf(QString::fromStdString(pdf.string()));
    f.PrintItem_Click();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(g_->NoPrinter, 0);
}

TEST_F(DrawCommandsTest, CopyToClipboardPutsThePicture)
{
    DrawForm& f = Open();
    // The clipboard is emptied first, so any picture found afterwards can only come from Copy To
    // Clipboard.
    QApplication::clipboard()->clear();
    f.ToItem->trigger();
    const QImage image = QApplication::clipboard()->image();
    // A null image means this platform keeps no clipboard, so the test skips rather than fails.
    if (image.isNull())
        GTEST_SKIP() << "this platform keeps no clipboard";
    // The copied picture has the canvas's pixel size.
    EXPECT_EQ(image.size(), f.canvas()->grab().size());
}

TEST_F(DrawCommandsTest, DialogsSizerAndThreeDView)
{
    DrawForm& f = Open();
    // SaveDialogSource is set to 1 so that opening the save dialog can be seen to reset it to 0.
    g_->SaveDialogSource = 1;
    // The file dialogs hold the sketch (and its 3-D view) while they wait;
    // Escape answers each as its Cancel, and both are usable again.
    View3D_Click();
    ASSERT_TRUE(isLoaded<Isometric>());
    Isometric& view = form<Isometric>();
    f.SaveItem->trigger();
    EXPECT_FALSE(view.isEnabled());
    ASSERT_TRUE(isLoaded<SaveForm>());
    EXPECT_TRUE(loadedForm<SaveForm>()->isVisible());
    EXPECT_EQ(g_->SaveDialogSource, 0);
    EXPECT_FALSE(f.isEnabled());
    // Escape in the filename box answers the save dialog as Cancel. The dialog goes, and both the
    // sketch and the 3-D view are enabled again.
    QTest::keyClick(loadedForm<SaveForm>()->FilenameBox, Qt::Key_Escape);
    EXPECT_FALSE(loadedForm<SaveForm>() && loadedForm<SaveForm>()->isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(view.isEnabled()) << "the 3-D view held after the dialog went";
    // The 3-D view is closed before loading, so the load dialog is checked holding only the
    // sketch.
    f.Close3D->trigger();
    f.LoadItem->trigger();
    ASSERT_TRUE(isLoaded<LoadForm>());
    EXPECT_TRUE(loadedForm<LoadForm>()->isVisible());
    EXPECT_FALSE(f.isEnabled());
    QTest::keyClick(loadedForm<LoadForm>()->files->fileList(), Qt::Key_Escape);
    EXPECT_FALSE(loadedForm<LoadForm>() && loadedForm<LoadForm>()->isVisible());
    EXPECT_TRUE(f.isEnabled());
    // The window sizer does not block it.
    f.WinSizer->trigger();
    ASSERT_TRUE(isLoaded<WinAreaSel>());
    EXPECT_TRUE(loadedForm<WinAreaSel>()->isVisible());
    EXPECT_TRUE(f.isEnabled());

    f.View3D->trigger();
    ASSERT_TRUE(isLoaded<Isometric>());
    // Close 3D-View hides the view but keeps it loaded.
    f.Close3D->trigger();
    EXPECT_TRUE(isLoaded<Isometric>());
    EXPECT_FALSE(loadedForm<Isometric>()->isVisible());
    f.Close3D_Click();  // already hidden: nothing happens
}

TEST_F(DrawCommandsTest, HelpTexts)
{
    DrawForm& f = Open();
    // The tutorial goes to the main window's help, with the help file path and a title ending in
    // the project caption name.
    f.tutorial->trigger();
    ASSERT_EQ(main_.help.size(), 1u);
    EXPECT_EQ(main_.help[0].first, "\\Helpinfo\\Help20-10.txt");
    EXPECT_EQ(main_.help[0].second, "BUILDING SKETCH -- Office.inp");

    // The tips text joins its numbered items with carriage returns. The test checks its start, the
    // join between items 1 and 2, and its end.
    f.Issues->trigger();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    const ShownBox tips = dialogs_.messages()[0];
    EXPECT_EQ(tips.title, "Drawing Tips");
    EXPECT_EQ(tips.style, msg::OkOnly);
    EXPECT_TRUE(tips.text.startsWith("Sketch Routine Issues:\r1. If you create any zone that has more than one "
                                     "rectangle, there will be multiple boxes showing the zone name."));
    EXPECT_TRUE(tips.text.contains("floor area calculations\r2. Printing this view"));
    EXPECT_TRUE(tips.text.endsWith("print it out with other software. "));

    // The alert is public: the main window shows it without the sketch too.
    f.Comply189->trigger();
    Comply189_Click();
    ASSERT_EQ(dialogs_.messages().size(), 3u);
    EXPECT_EQ(dialogs_.messages()[2].title, "Green Buildings Standard Stringency Alert!");
    EXPECT_EQ(dialogs_.messages()[2].style, msg::OkCancel);
    EXPECT_TRUE(dialogs_.messages()[2].text.startsWith("The latest 189.1-2017 requirements are much more stringent"));
}
