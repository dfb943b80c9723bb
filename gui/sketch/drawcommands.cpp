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
#include "gui/sketch/sketchboxes_rules.h"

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
        if (!boxesHoldTheirNumbers(true) || !zonesAreNamed())
            return;
        // Only a sketch that opened the window sizer has sizer data to save.
        if ((sizerOpened_ || isLoaded<WinAreaSel>()) &&
            Dialogs().messageBox("Have you saved your window areas and overhang PF data? If not, click No and then "
                                 "apply the Save feature in the Window Sizer dialog box.",
                                 msg::YesNo, "Window Save Alert!") != msg::Yes)
            return;
        endSessionWindows();
        // A visit that changed nothing has nothing to convert: the zones,
        // the working files and the project's state stay as they were, and
        // Save and Run work at once.
        if (g.WindowSizerApplied != 1 && editor_.drawingAsHeld()) {
            leaveUnchanged();
            return;
        }
        // A refused conversion stores nothing: the project and every working
        // file, the level shown included, go back to what this "<< Back"
        // found (the project saves the working sketch, so a plan left there
        // would be stored). The drawing stays on the screen for the next try.
        Transaction conversion(SketchWindowFiles());
        editor_.writeLevelFile();
        const auto refused = [&conversion] {
            try {
                conversion.rollBack();
            } catch (const std::exception& e) {
                Dialogs().messageBox(QString("A working file could not be put back as it was: ") + QString::fromStdString(e.what()),
                                     msg::OkOnly | msg::Exclamation, "Building Sketch");
            }
        };
        // A zone file that could not be written was reported; the sketch
        // stays open so that nothing drawn is lost. The same conversion
        // was judged on the trial, so only the question remains.
        if (!judgedOnTrial() || !editor_.convert()) {
            refused();
            return;
        }
        g.InputFileCurrent = 0;
        g.NextStepHint = 1;
        g.Resketched = 1;
        ApplySketchToRecord(g);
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
    MainLink().sketchLeftUnchanged();
    MainLink().showMainWindow();
}

bool DrawForm::boxesHoldTheirNumbers(bool everyLevel)
{
    // Each box is used as the number it shows, or not at all: the turn the
    // engine takes, the sketch's grid, a room height the engine takes (in
    // the project's units) whose walls the zones can keep.
    const ProjectGlobals& g = Globals();
    const SketchBoxTexts texts{ToCp1252(Rotation->text()), ToCp1252(gridsize->text()), ToCp1252(ceiling_ht->text())};
    std::string refusal;
    QLineEdit* box = nullptr;
    if (const std::optional<SketchBoxRefusal> r = RefusedSketchBox(texts, g.UnitsFlag, g.CurrentLevel, g.LevelCount)) {
        refusal = r->message;
        box = r->box == SketchBox::Rotation ? Rotation : r->box == SketchBox::GridSize ? gridsize : ceiling_ht;
    }
    if (refusal.empty()) {
        refusal = RefusedFloorsText(ToCp1252(num_floors->text()), g.CurrentLevel, g.LevelCount);
        if (!refusal.empty())
            box = num_floors;
    }
    // A level left earlier holds the height its file was written with.
    for (int L = 1; everyLevel && refusal.empty() && L <= std::min(g.LevelCount, kMaxSketchLevels); ++L)
        if (L != g.CurrentLevel)
            refusal = RefusedLevelRoomHeight(g.LevelRoomHeights[static_cast<std::size_t>(L)],
                                             static_cast<float>(BoxNumber(texts.gridSize).value_or(0)), g.UnitsFlag, L);
    if (refusal.empty())
        return true;
    Dialogs().beep();
    Dialogs().messageBox(Q(refusal), msg::OkOnly | msg::Exclamation, "Building Sketch");
    if (box != nullptr)
        box->setFocus();
    return false;
}

bool DrawForm::zonesAreNamed()
{
    const ProjectGlobals& g = Globals();
    for (std::size_t k = 0; k < znname.size(); ++k) {
        const std::string refusal = RefusedZoneNameText(ToCp1252(znname[k]->text()), g.CurrentLevel,
                                                        static_cast<int>(k) + 1);
        if (refusal.empty())
            continue;
        Dialogs().beep();
        Dialogs().messageBox(Q(refusal), msg::OkOnly | msg::Exclamation, "Building Sketch");
        znname[k]->setFocus();
        return false;
    }
    return true;
}

bool DrawForm::zonesHaveFloors()
{
    const ProjectGlobals& g = Globals();
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        const auto i = static_cast<std::size_t>(z);
        if (TextValue(NumberText(g.ZoneAreas[i])) != 0)
            continue;
        const double grid = BoxNumber(ToCp1252(gridsize->text())).value_or(0);
        Dialogs().beep();
        Dialogs().messageBox(Q(ZoneWithoutFloorText(ToCp1252(gridsize->text()), g.UnitsFlag, g.ZoneFileIds[i],
                                                     g.ZoneLabels[i], grid * grid)),
                             msg::OkOnly | msg::Exclamation, "Building Sketch");
        gridsize->setFocus();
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
                (f->zoneKey.empty() ? f->engine.substr(5, f->engine.find(':') - 5) : f->zoneKey);
    else if (f->engine.find("HAS NO FLOORS") != std::string::npos)
        place = "Building Sketch, the floors and room height of the level of zone " + f->zoneKey;
    Dialogs().beep();
    Dialogs().messageBox(FromCp1252(EngineRefusalText(Globals(), *f, place, f->typed)), msg::OkOnly | msg::Exclamation,
                         "Value the simulation refuses");
    return false;
}

bool DrawForm::judgedOnTrial()
{
    ProjectGlobals& g = Globals();
    Transaction trial(SketchWindowFiles());
    bool taken = editor_.convert(false) && zonesHaveFloors();
    if (taken) {
        g.Resketched = 1;
        ApplySketchToRecord(g);
        taken = engineTakesSketch();
    }
    try {
        trial.rollBack();
    } catch (const std::exception& e) {
        Dialogs().messageBox(QString("A working file could not be put back as it was: ") + QString::fromStdString(e.what()),
                             msg::OkOnly | msg::Exclamation, "Building Sketch");
        return false;
    }
    return taken;
}

void DrawForm::leaveUnchanged()
{
    left_ = true;
    unload();  // not committed: everything the visit did is put back
    // A name accepted in the zone window since the drawing was made is the
    // drawing's name too; nothing else of the drawing changes.
    try {
        PutProjectNamesInSketchFile(Globals());
    } catch (const FileError& e) {
        ReportFileError(e);
    }
    korvelt::unload<Isometric>();
    MainLink().sketchLeftUnchanged();
    MainLink().showMainWindow();
}

void DrawForm::endSessionWindows()
{
    // Its boxes were saved or given up with the answer Yes. Ended any later
    // (the sketch's commit ends the windows opened inside it), its way out
    // would put the project back as it stood before this conversion while
    // the working files keep the new plan.
    korvelt::unload<WinAreaSel>();
}

bool DrawForm::takesSizerValues(const std::function<void()>& save)
{
    ProjectGlobals& g = Globals();
    // Nothing drawn converts to nothing; boxes << Back refuses first leave
    // nothing to judge yet.
    const SketchBoxTexts texts{ToCp1252(Rotation->text()), ToCp1252(gridsize->text()), ToCp1252(ceiling_ht->text())};
    if (g.BuildingFloorArea == 0 || RefusedSketchBox(texts, g.UnitsFlag, g.CurrentLevel, g.LevelCount))
        return true;
    Transaction trial(SketchWindowFiles());
    save();
    editor_.writeLevelFile();
    bool taken = true;
    if (editor_.convert()) {
        g.Resketched = 1;
        ApplySketchToRecord(g);
        taken = engineTakesSketch();
    }
    trial.rollBack();
    return taken;
}

void DrawForm::Form_Unload()
{
    // The windows that show or file this drawing end with it, however it
    // ends; a restart on a loaded drawing keeps them. So does the window
    // sizer's applied mark: its ratios are in the walls that << Back made,
    // and a later visit's turn or erase keeps each wall's glass.
    if (!restarting_) {
        korvelt::unload<Isometric>();
        korvelt::unload<SaveForm>();
        korvelt::unload<LoadForm>();
        Globals().WindowSizerApplied = 0;
        ForgetSizerTyping(Globals());
    }
    // Closed from its title bar: the main window comes back all the same,
    // with nothing changed.
    if (!left_) {
        MainLink().sketchLeftUnchanged();
        MainLink().showMainWindow();
    }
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

std::optional<HeldDrawing>& PendingHeldDrawing()
{
    static std::optional<HeldDrawing> pending;
    return pending;
}

void RestartSketchWindow()
{
    // The restarted window goes on in the same transaction, so Cancel
    // Changes still returns to the sketch the first one opened with; and
    // from the drawing the project's walls were made from, so that a
    // drawing loaded keeps each wall by its place in the plan.
    if (DrawForm* f = loadedForm<DrawForm>()) {
        PendingHeldDrawing() = HeldDrawing{f->editor().heldLevels(), f->editor().heldRotation()};
        PendingSketchTransaction() = f->releaseTransaction();
        f->unloadForRestart();
    }
    ShowSketchWindow();
}

}  // namespace korvelt
