#pragma once
// Reads an opened project file into the project tables.
#include <filesystem>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// What the reader changes on the main and project-information windows; the
// main window installs its own. The default does nothing.
class ProjectReadView {
public:
    virtual ~ProjectReadView() = default;
    virtual void hideMainWindow() {}
    virtual void showMainWindow() {}
    // Energy-code pictures, label and menu after the code line was read.
    virtual void showEnergyCode(const ProjectGlobals&) {}
    // Box k of the project-information window.
    virtual void setProjectInfoBox(int, const std::string&) {}
    virtual void setUnitsLabel(const std::string&) {}
};

void SetProjectReadView(ProjectReadView* view);

struct ProjectReadResult {
    bool ok = false;
    std::string message;   // why the file was refused
    int referenceError = 0;  // a reference file that could not be loaded (error number)
};

// The journal of the sketch and zone files that opening a project replaces
// as one set; RecoverFileSet with it finishes an interrupted open.
std::filesystem::path ProjectFileSetJournal();

// Channel 1 is open for input at the first line of a project file. Reads it
// into a copy of the tables and makes the copy current only when the whole
// file was understood; a refused file leaves the tables as they were.
// Closes channels 1 and 2.
ProjectReadResult ReadProject(ProjectGlobals& g);

}  // namespace korvelt
