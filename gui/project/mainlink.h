#pragma once
// What the windows of other subsystems ask of the main window. The main
// window library links every window library, so those windows cannot call it
// directly: the main window registers itself here, and the calls go through
// this interface. Every call does nothing until a main window is registered
// (tests of a single window run without one). A subsystem that needs a new
// call adds it here with an empty default body.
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
    // Hides the main window while the zone list is open.
    virtual void hideMainWindow() {}
    // Enables or disables the run step (caption executerun, picture Image6).
    virtual void setRunStepEnabled(bool on) { (void)on; }
    // The zone list was left: its zone-description and sketch steps
    // (zonedescription, Image5, buildingsketch, Image4) and the toolbar
    // pictures Image7(3) and Image7(4) are enabled.
    virtual void zoneListLeft() {}
};

// The registered main window, or a link whose calls do nothing.
MainWindowLink& MainLink();
// Registers the main window (nullptr: none).
void SetMainLink(MainWindowLink* link);

}  // namespace korvelt
