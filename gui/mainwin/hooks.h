#pragma once
// The windows and routines of other subsystems that the start-up and main
// windows open or call. Each is reached through one slot here, filled by the
// subsystem that builds it; an empty slot shows a plain notice that the
// command is not available in this version, so every menu item and button
// still answers. Tests fill the slots with recorders.
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace korvelt {

struct MainwinHooks {
    using Action = std::function<void()>;
    using IndexAction = std::function<void(int)>;

    // ---- Reference data and routines
    // Counts the city database records and builds the station index.
    // Returns the station total; damaged or missing files are added to
    // problems by name. May throw FileError.
    std::function<int(std::vector<std::string>& problems)> buildStationIndex;
    // Reads the schedule library for the current units; throws FileError.
    Action loadSchedules;
    // Re-reads the run header of the project file (weather seed, weeks).
    Action readProjectHeader;
    // Presets and shows the save-output dialog.
    Action presetSaveOutput;

    // ---- Windows shown without waiting
    Action primeWeatherForm;      // created and loaded at start-up, not shown
    Action showWeatherForm;
    // The project-information window with its boxes projectid(1..13).
    std::function<void(const std::array<std::string, 14>&)> showProjectInfo;
    Action showSketch;
    Action showZoneList;          // the zone-description command
    Action clearZoneListRows;     // empties columns 1 and 2 of rows 1..99
    Action showRunTypeDialog;
    Action showRunWindow;
    Action showOpenProject;       // empties its file-name box
    Action showSampleProject;     // empties its file-name box
    Action showSaveProject;       // preset from the open-project dialog
    Action showSaveProjectList;   // file list on "*.inp" of its folder
    // Save-output dialog after PresetSaveOutput: run-anyway button visible,
    // pattern ("*.ot*", "*.fl*" or "" to keep), notice ("" to keep).
    std::function<void(bool, const QString&, const QString&)> showSaveOutput;
    Action showOutputChooser;     // saved-output chooser on "*.ot*"
    Action showViewOutput;        // toolbar button 2
    Action showCatalogChooser;    // toolbar button 3
    Action showConstructionCatalog;  // reads CatalogKind
    Action showHvacCatalog;
    Action showEnergyCodeDialog;
    Action showEnergyCodeList;    // the 90.1 version list
    IndexAction showGreenNotice;  // the sketch window's 189.1 notice, with the code
    Action showHelpContents;
    std::function<void(const QString& caption, const QString& text)> showHelpText;
    // Result sections and charts: index 1..8 and 1..7. Throw on a missing
    // listing; the caller turns that into its error message.
    IndexAction tabulate;
    IndexAction chart;
    Action splitComfortReport;
    // The annual energy breakdown with its benchmark picture; false when the
    // listing holds no annual figures.
    std::function<bool()> showAnnualEnergy;
    // Ends the program at once (closing the start-up window).
    Action endProgram;
};

// The process-wide slots.
MainwinHooks& Hooks();

// Runs a slot, or shows the not-available notice for `what` when it is empty.
// A command whose window is missing shows the notice before it changes any
// flag, file or window: test the slot first, change things after.
void RunOrNotice(const MainwinHooks::Action& slot, const QString& what);
void NotAvailable(const QString& what);

// Reads a help text of the program folder ("\Helpinfo\...") and shows it
// in the help viewer under caption; a missing file is named in a message.
void ShowHelpFile(const char* file, const QString& caption);

// Ends the program at once: files closed, every window hidden, the event
// loop asked to return (or the endProgram slot, in tests).
void EndProgram();

}  // namespace korvelt
