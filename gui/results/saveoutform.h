#pragma once
// The save-output window `saveoutform`: the run's working results copied to
// a saved result set under a name of the user's choice. Loaded on first use;
// Save and Run Anyway only hide it, Cancel unloads it.
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace korvelt {

class saveoutform : public Form {
    Q_OBJECT
public:
    saveoutform();

    void okbutton_Click();
    void cancelbuttton_Click();
    void nosave_Click();
    // The presets of an opening: folder, pattern and proposed name.
    void activate();

    FilePanel* files;  // Drive1, Dir1, File1
    QLabel* Label1;
    QLineEdit* outputname;
    QPlainTextEdit* Text1;  // the notice
    QPushButton *okbutton, *cancelbuttton, *nosave;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    void finishSave();
};

// What the window needs of windows it cannot reach from here; filled by the
// main window's wiring, empty in tests that do not need them.
struct SaveOutputLinks {
    std::function<QString()> saveInputName;    // the save-project dialog's name box
    std::function<QString()> saveInputFolder;  // and its folder ("" when never shown)
    std::function<void()> showRunWindow;
    std::function<void()> endProgram;
};
SaveOutputLinks& SaveOutputHooks();

// Presets the window from the project and shows it (the main window, the
// save-project dialog and the exit prompt).
void PresetSaveOutput();
// After PresetSaveOutput: Run Anyway enabled or not, the file pattern
// ("" keeps it) and the notice ("" keeps it).
void ShowSaveOutput(bool runAnyway, const QString& pattern, const QString& notice);
// A result window's "Save Output": the window shown with Run Anyway disabled.
void ShowSaveOutputFromResults();

}  // namespace korvelt
