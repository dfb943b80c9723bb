#pragma once
// The main window's side of MainWindowLink and of the project reader's view.
// The calls go to the main window's default instance, which is created
// afresh when it was unloaded (the sketch unloads it), so the link stays
// valid for the whole session.
namespace korvelt {

// Registers the link and the reader's view; later calls change nothing.
void RegisterMainWindowLink();
// Removes both registrations (tests).
void UnregisterMainWindowLink();

}  // namespace korvelt
