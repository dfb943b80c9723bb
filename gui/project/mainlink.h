#pragma once
// What the windows of other subsystems ask of the main window. The main
// window library links every window library, so those windows cannot call it
// directly: the main window registers itself here, and the calls go through
// this interface. Every call does nothing until a main window is registered
// (tests of a single window run without one). A subsystem that needs a new
// call adds it here with an empty default body.
#include <string>

namespace korvelt {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // Shows the main window again after a window of another step closes.
    virtual void showMainWindow() {}
    // The main window's run command (toolbar Run, menu Run).
    virtual void runCommand() {}
    // The location changed on the weather form: labels and step flags follow.
    virtual void weatherChanged() {}
    // The main window's city-database command.
    virtual void databaseCommand() {}
    // The main window's View Output command.
    virtual void viewCommand() {}
    // The catalog chooser's choice: 1 walls and roofs, 2 windows, 3 HVAC.
    virtual void catalogCommand(int index) { (void)index; }
    // The output chooser's chart, 1..7.
    virtual void chartCommand(int index) { (void)index; }
    // The run-type dialog's choice: 3 with HVAC, 4 passive.
    virtual void runWithType(int runType) { (void)runType; }
    // The energy-code list set EnergyCode (and its step flag): the main
    // window's notice, icons and caption follow.
    virtual void energyCodeChosen() {}
    // The main window's exit command (the exit prompt).
    virtual void exitCommand() {}
    // The open-project or sample dialog has read a project: the main window
    // is enabled again with its step tools and menus enabled and the code
    // choice frozen.
    virtual void projectOpened() {}
    // The open-project or sample dialog was cancelled: the main window,
    // disabled while the dialog was shown, is enabled and shown again.
    virtual void projectDialogCancelled() {}
    // The save-project dialog was cancelled: a save the exit prompt asked
    // for no longer ends the program.
    virtual void projectSaveCancelled() {}
    // Hides the main window while the zone list is open.
    virtual void hideMainWindow() {}
    // Enables or disables the run step (caption executerun, picture Image6).
    virtual void setRunStepEnabled(bool on) { (void)on; }
    // The zone list was left: its zone-description and sketch steps
    // (zonedescription, Image5, buildingsketch, Image4) and the toolbar
    // pictures Image7(3) and Image7(4) are enabled.
    virtual void zoneListLeft() {}
    // Unloads the main window (showMainWindow creates it again).
    virtual void unloadMainWindow() {}
    // A result window returns to the main window: the project-information
    // and zone-description steps and toolbar pictures 3 and 4 are enabled
    // again, with stepPictures also the pictures of those two steps.
    virtual void enableStepsAfterResults(bool stepPictures) { (void)stepPictures; }
    // The sketch was turned into zones: the zone step's picture (Image1) is
    // switched on.
    virtual void sketchConverted() {}
    // The sketch was left with nothing changed: the main window offers the
    // steps, the run and Save as it did before the sketch opened.
    virtual void sketchLeftUnchanged() {}
    // Shows a help text of the program folder ("\Helpinfo\...") in the help
    // viewer under caption (Windows-1252 bytes).
    virtual void showHelpFile(const std::string& file, const std::string& caption)
    {
        (void)file;
        (void)caption;
    }
};

// The registered main window, or a link whose calls do nothing.
MainWindowLink& MainLink();
// Registers the main window (nullptr: none).
void SetMainLink(MainWindowLink* link);

}  // namespace korvelt
