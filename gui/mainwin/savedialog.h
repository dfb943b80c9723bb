#pragma once
// The save-project dialog: the project in memory written to a file of the
// user's folder, in its own units or converted. Loaded on first use and
// afterwards only hidden.
#include "gui/base/controlarray.h"
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"
#include "gui/base/refill.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace korvelt {

// The file a typed path is saved as: ".inp" forced on the file name
// ("house", "house.txt", "house.Inp" give "house.inp"; "house.INP" and
// "house.xinp" stay); a dot in a folder name does not count.
std::string SaveDialogPath(const std::string& path);

struct ProjectGlobals;

// A project with neither a location nor a file of its own is not saved by
// any path: says so and returns true.
bool SaveRefusedWithoutLocation(const ProjectGlobals& g);
// The one rule of every save of the project (File > Save, the save dialog's
// OK, the exit prompt's save): a project File > Save refuses is not written
// by any path. Says why, as File > Save does, and returns true.
bool SaveRefused(ProjectGlobals& g);
// The units notice of a save in units `fileUnits` (1 I-P, 2 SI), other than
// the project's: the caution, then each value that file rounds.
QString UnitSaveNotice(const ProjectGlobals& g, int fileUnits);

class saveinputform : public Form {
public:
    saveinputform();
    void okbutton_Click();
    void cancelbuttton_Click();
    void activate() { Form_Activate(); }
    // Opened again from a menu: forgets what an earlier visit typed or
    // clicked, so the next activation shows the project's file and units.
    void startFromProject();

    FilePanel* files;
    QLabel* Label1;
    QLineEdit *inputname, *Text1;
    ControlArray<QRadioButton> savetype{"savetype"};  // 1 I-P, 2 SI
    QPushButton *okbutton, *cancelbuttton;
    int SaveAsIp = 1;
    int SaveAsSi = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    BoxFills fills_;  // the name (and its folder) and the units
};

void ShowSaveProject();

}  // namespace korvelt
