#pragma once
// The open-project and sample-project dialogs. Both are loaded on first use
// and afterwards only hidden, so their lists keep their place; the main
// window is disabled while one is shown and enabled again through MainLink.
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// The project file for a path from the open dialog's box: ".inp" appended
// unless it already ends in ".inp" or ".INP" ("Office.Inp" gets it too).
std::string WithProjectExtension(const std::string& path);

// The folder of the project in hand, where every file dialog starts: the
// folder of its file when it has one and that folder exists; empty when no
// project folder is known (a new project, or a sample of the program folder).
QString ProjectFolder(const ProjectGlobals& g);

// Shows folder in files when a project folder is known, else fallback (which
// may be empty: the list stays where it is).
void ShowStartFolder(FilePanel& files, const ProjectGlobals& g, const QString& fallback, const QString& pattern);

// A name typed into a file dialog's box (`box`, as its label names it) that
// names no readable file at `path` (a folder, nothing, a name too long) is
// refused by a message naming the box and what was typed, never the
// folder's path or an error number. True when `path` is a readable file.
bool FileNameTaken(const QString& path, const QString& typed, const QString& box, const QString& title);

// The program's working folder (temp/ or sketch/ of the program folder)
// that holds file, at any depth and by any name of it (a link); empty when
// none does. The program rewrites files there as it works, so no project
// file is kept there.
std::filesystem::path WorkingFolderHolding(const std::filesystem::path& file);
// The refusal of a project file in such a folder: the file, the folder and
// why. `action` is "saved" or "opened".
std::string WorkingFolderText(const std::filesystem::path& file, const std::filesystem::path& folder,
                              const std::string& action);

// Reads the project file at path into g. On success the path variables name
// it and the run-related flags are reset; on failure the message has been
// shown and g is as it was (the file's path is not taken over).
bool OpenProjectFile(ProjectGlobals& g, const std::filesystem::path& path, const std::string& typedName);

// The file lists and the name box that the open, sample and save dialogs
// share, added to outer: all three lists (or the file list alone), the
// label and the name box. A click on a file names it; Enter in the box
// calls choose, and so does a double click where chooseOnDoubleClick.
struct FileChoice {
    FilePanel* files;
    QLabel* label;
    QLineEdit* name;
};
FileChoice AddFileChoice(QWidget* client, QBoxLayout* outer, bool allLists, const QString& label,
                         bool chooseOnDoubleClick, const std::function<void()>& choose);

// What the open and sample dialogs share: the file choice, OK and Cancel.
// Cancel and the close box hide the dialog and give the main window back.
class ProjectFileDialog : public Form {
public:
    virtual void okbutton_Click() = 0;
    void CancelButton_Click();

    FilePanel* files;
    QLabel* Label1;
    QLineEdit* retrievefile;
    QPushButton *okbutton, *CancelButton;

protected:
    ProjectFileDialog(const QString& caption, bool allLists, const QString& label);
    void Form_QueryUnload(bool& Cancel) override;
};

class oldfileform : public ProjectFileDialog {
public:
    oldfileform();
    void okbutton_Click() override;

protected:
    void Form_Load() override;
};

class SampleFileForm : public ProjectFileDialog {
public:
    SampleFileForm();
    void okbutton_Click() override;

protected:
    void Form_Load() override;
};

// Shows a dialog with an empty name box.
void ShowOpenProject();
void ShowSampleProject();

}  // namespace korvelt
