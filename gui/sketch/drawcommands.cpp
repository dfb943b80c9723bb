// The sketch window's commands that are not drawing or level settings:
// leaving, printing and copying the picture, the file dialogs, the window
// sizer and the help texts.
#include "engine/driver/inputbounds.h"
#include "gui/base/dialogs.h"
#include "gui/base/fileerror.h"
#include "gui/base/printing.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/drawform.h"

#include "gui/project/enginecheck.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/sketchmodel.h"
#include "gui/sketch/view3d_rules.h"
#include "gui/sketch/view3dform.h"
#include "gui/sketch/winareasel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korvelt {

namespace {

QString Q(const std::string& s)
{
    return FromCp1252(s);
}

}  // namespace

void DrawForm::Exit_Click()
{
    ProjectGlobals& g = Globals();
    if (!CheckBoxesFitFiles(this))
        return;
    if (g.BuildingFloorArea != 0) {
        if (!boxesHoldTheirNumbers())
            return;
        // Only a sketch that opened the window sizer has sizer data to save.
        if (sizerOpened_ && Dialogs().messageBox("Have you saved your window areas and overhang PF data? If not, click No and then "
                                 "apply the Save feature in the Window Sizer dialog box.",
                                 msg::YesNo, "Window Save Alert!") != msg::Yes)
            return;
        editor_.writeLevelFile();
        // A refused conversion stores nothing: the project and the converted
        // plan's files go back to what the sketch found (the project saves
        // the working sketch, so a plan left there would be stored). The
        // level files keep the drawing for the next try.
        Transaction conversion(SketchWindowFiles());
        const auto refused = [&conversion] {
            try {
                conversion.rollBack();
            } catch (const std::exception& e) {
                Dialogs().messageBox(QString("A working file could not be put back as it was: ") + QString::fromStdString(e.what()),
                                     msg::OkOnly | msg::Exclamation, "Building Sketch");
            }
        };
        // A zone file that could not be written was reported; the sketch
        // stays open so that nothing drawn is lost.
        if (!editor_.convert()) {
            refused();
            return;
        }
        g.InputFileCurrent = 0;
        g.NextStepHint = 1;
        g.Resketched = 1;
        ApplySketchToRecord(g);
        if (!engineTakesSketch()) {
            refused();
            return;
        }
        conversion.commit();
        // A plan run without glass is seldom meant: the 3D view showed none.
        if (!ZonesHaveGlass(g))
            Dialogs().messageBox(kNoGlassText, msg::OkOnly | msg::Information, kNoGlassTitle);
        commitTransaction();
        MainLink().sketchConverted();
    } else {
        if (Dialogs().messageBox("Drawing was not completed, no building plan will be added! Press OK to return to "
                                 "Main Menu Screen.  Press Cancel to continue drawing.",
                                 msg::OkCancel | msg::Exclamation, "Building plan not drawn.") != msg::Ok)
            return;
        g.Resketched = 0;
    }
    left_ = true;
    unload();
    korvelt::unload<Isometric>();
    // The project input must be saved before a run.
    MainLink().setRunStepEnabled(false);
    MainLink().showMainWindow();
}

namespace {

bool DiscardConfirmed()
{
    return Dialogs().messageBox("Are you sure?  Drawing will revert to original status!  New sketching will not be "
                                "added!",
                                msg::OkCancel | msg::Exclamation, "Warning - Drawing update will not occur") == msg::Ok;
}

}  // namespace

// The close box throws the drawing away as "Cancel Changes" does, so it
// asks the same question first.
void DrawForm::Form_QueryUnload(bool& Cancel)
{
    if (left_)
        return;
    if (!DiscardConfirmed()) {
        Cancel = true;
        return;
    }
    Globals().Resketched = 0;
}

void DrawForm::finish_Click()
{
    // Answered Cancel, the sketch stays as it was and nothing else opens.
    if (!DiscardConfirmed())
        return;
    Globals().Resketched = 0;
    left_ = true;
    unload();
    MainLink().showMainWindow();
}

bool DrawForm::boxesHoldTheirNumbers()
{
    // Each box is used as the number it shows, or not at all: the turn the
    // engine takes, the sketch's grid, a room height the engine takes (in
    // the project's units).
    const tavo::InBound& turn = tavo::inBound(tavo::InField::Orientation);
    const double unit = Globals().UnitsFlag == 2 ? 0.3048 : 1.0;
    struct Box {
        QLineEdit* box;
        const char* name;
        double low;
        bool lowTaken;
        double high;
    };
    const Box boxes[] = {
        {Rotation, "Bldg. Rotation", turn.low, true, turn.high},
        {gridsize, "Grid Size", 0, false, kMaxGridSize},
        {ceiling_ht, "CeilingHt./ Floor", 0, false, kMaxRoomHeightFeet * unit},
    };
    for (const Box& b : boxes) {
        const std::string text = ToCp1252(b.box->text());
        const std::optional<double> v = BoxNumber(text);
        if (v && (b.lowTaken ? *v >= b.low : *v > b.low) && *v <= b.high)
            continue;
        const std::string range = (b.lowTaken ? "from " : "above ") + NumberTextTrimmed(b.low) +
                                  (b.lowTaken ? " to " : " and up to ") + NumberTextTrimmed(b.high);
        Dialogs().beep();
        Dialogs().messageBox(Q("Building Sketch, the " + std::string(b.name) + " box: \"" + TrimBlanks(text) +
                               "\" is not a number " + range + ".  Please type one; nothing was stored."),
                             msg::OkOnly | msg::Exclamation, "Building Sketch");
        b.box->setFocus();
        return false;
    }
    return true;
}

bool DrawForm::engineTakesSketch()
{
    // The zones' own boxes are the zone window's to check (a new zone's
    // fields are filled at its first OK); the rotation, the levels and the
    // glass are the sketch's.
    const auto sketchs = [](const EngineFinding& f) {
        return f.engine.find("NO VALUE IS GIVEN") == std::string::npos &&
               (f.label.rfind("Orient.", 0) == 0 || f.engine.find("HAS NO FLOORS") != std::string::npos ||
                f.engine.find("WINDOW AREA") != std::string::npos || f.label.rfind("Room Heigh", 0) == 0 ||
                f.label.rfind("No. of Flr", 0) == 0 || f.label.rfind("FloorArea", 0) == 0);
    };
    std::optional<EngineFinding> f;
    try {
        f = NewEngineError(opened_ ? *opened_ : Globals(), Globals(), {}, sketchs);
    } catch (const std::exception& e) {
        Dialogs().messageBox(FromCp1252(std::string("Building Sketch: the plan could not be checked (") + e.what() + ")."),
                             msg::OkOnly | msg::Exclamation, "Building Sketch");
        return false;
    }
    if (!f)
        return true;
    std::string place = "Building Sketch";
    if (f->label.rfind("Orient.", 0) == 0)
        place = "Building Sketch, the Bldg. Rotation box";
    else if (f->engine.find("WINDOW AREA") != std::string::npos)
        place = "Building Sketch, the window areas the Window Sizer gives zone " +
                f->engine.substr(5, f->engine.find(':') - 5);
    else if (f->engine.find("HAS NO FLOORS") != std::string::npos)
        place = "Building Sketch, the floors and room height of the level of zone " + f->zoneKey;
    Dialogs().beep();
    Dialogs().messageBox(FromCp1252(EngineRefusalText(Globals(), *f, place, f->typed)), msg::OkOnly | msg::Exclamation,
                         "Value the simulation refuses");
    return false;
}

void DrawForm::Form_Unload()
{
    // The windows that show or file this drawing end with it, however it
    // ends; a restart on a loaded drawing keeps them.
    if (!restarting_) {
        korvelt::unload<Isometric>();
        korvelt::unload<SaveForm>();
        korvelt::unload<LoadForm>();
    }
    // Closed from its title bar: the main window comes back all the same.
    if (!left_)
        MainLink().showMainWindow();
}

void DrawForm::unloadForRestart()
{
    left_ = true;
    restarting_ = true;
    unload();
}

// "Rectangular Zones" only chooses the draw mode: it never arms erasing,
// which is "Erase Window"'s own prompt.
void DrawForm::boxbutton_Click()
{
    editor_.setMode(SketchEditor::Mode::Rectangle);
    showPanel();
}

void DrawForm::MatrixButton_Click()
{
    editor_.setMode(SketchEditor::Mode::GridFill);
    showPanel();
}

void DrawForm::Guidelines_Click()
{
    editor_.setMode(SketchEditor::Mode::Guideline);
    showPanel();
}

void DrawForm::Erase_area_Click()
{
    if (Dialogs().messageBox("Draw a rectangular box over the area you want to be deleted.  OR, if you wish to cancel "
                             "this operation, press Cancel.",
                             msg::OkCancel, "Erase portion or entire zone") != msg::Ok) {
        editor_.setMode(editor_.mode());  // erasing off, the draw mode kept
        showPanel();
        return;
    }
    editor_.eraseWindow();
    editor_.redraw();
    editor_.drawPaletteAndGrid();
    editor_.readBack();
    showPanel();
}

void DrawForm::znname_Click(int index)
{
    editor_.chooseZone(index + 1);
}

void DrawForm::PrintItem_Click()
{
    ProjectGlobals& g = Globals();
    if (!PrintingAvailable()) {
        Dialogs().messageBox(Q(NoPrinterText()), msg::OkOnly);
        g.NoPrinterNoticeShown = 1;
        g.NoPrinter = 1;
        return;
    }
    // Cancel prints nothing; the picture with its side panel is fitted to
    // the page.
    if (PrintWindow(canvas_, "Print Sketch") == PrintResult::Failed)
        ReportFileError(err::PrinterError);
}

void DrawForm::ToItem_Click()
{
    QGuiApplication::clipboard()->setImage(canvas_->grab().toImage());
}

void DrawForm::SaveItem_Click()
{
    ShowSketchSaveDialog(0);
}

void DrawForm::LoadItem_Click()
{
    ShowSketchLoadDialog();
}

void DrawForm::Close3D_Click()
{
    if (Isometric* w = loadedForm<Isometric>())
        w->hide();
}

void DrawForm::WinSizer_Click()
{
    sizerOpened_ = true;
    ShowWindowSizer();
}

void DrawForm::tutorial_Click()
{
    MainLink().showHelpFile("\\Helpinfo\\Help20-10.txt", "BUILDING SKETCH -- " + Globals().ProjectCaptionName);
}

void DrawForm::Issues_Click()
{
    const std::string text = std::string("Sketch Routine Issues:") + "\r" +
                             "1. If you create any zone that has more than one rectangle, there will be multiple "
                             "boxes " +
                             "showing the zone name. The program can use only one of these, so it is best to click on "
                             "View " +
                             "and then click Cleanup.  Only the most recently drawn name box one will remain. This "
                             "only affects the " +
                             "appearance of the drawing and does not affect any of the floor area calculations" +
                             "\r" +
                             "2. Printing this view to the printer has been known to overflow the page size.  As an "
                             "option, " +
                             "you could save the drawing as a JPEG file and later print it out with other software. ";
    Dialogs().messageBox(Q(text), msg::OkOnly, "Drawing Tips");
}

void Comply189_Click()
{
    Dialogs().messageBox(
        "The latest 189.1-2017 requirements are much more stringent than the 90.1-2019 requirements when it comes to "
        "window areas on the East and West exposures, sometimes limiting East and West windows to 15% to 20% below "
        "what the 90.1-2019 standard would allow. Before you proceed, you should decide if meeting the green "
        "building standard is still an acceptable goal. If you don't wish to comply to 189.1-2017 stipulations, you "
        "should go back and choose the ASHRAE Standard 90.1 that is less stringent.",
        msg::OkCancel, "Green Buildings Standard Stringency Alert!");
}

void ShowSketchWindow()
{
    DrawForm& f = form<DrawForm>();
    f.show();
    f.raise();
}

std::unique_ptr<Transaction>& PendingSketchTransaction()
{
    static std::unique_ptr<Transaction> pending;
    return pending;
}

void RestartSketchWindow()
{
    // The restarted window goes on in the same transaction, so Cancel
    // Changes still returns to the sketch the first one opened with.
    if (DrawForm* f = loadedForm<DrawForm>()) {
        PendingSketchTransaction() = f->releaseTransaction();
        f->unloadForRestart();
    }
    ShowSketchWindow();
}

}  // namespace korvelt
