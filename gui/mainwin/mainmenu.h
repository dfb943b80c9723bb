#pragma once
// The main window: the numbered workflow steps, the toolbar of picture
// buttons, the energy-code notice and the menus that lead to every other
// window. It keeps no project data; its guards read the project tables.
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <vector>
#include <string>

namespace korvelt {

struct ProjectGlobals;

class mainmenu : public Form {
    Q_OBJECT
public:
    mainmenu();

    // ---- Public operations used by other windows
    void dbase_Click(int Index);
    void executerun_click();
    void ExitItem_Click();
    void graph_Click(int Index);
    void newitem_Click();
    void projectinformation_Click();
    void retrieveitem_Click();
    void runenergy_Click(int Index);
    void saveinput_Click();
    void ashraecode();
    void EnergyStandard_Click(int Index);
    void View_Click(int Index);
    void weatherChange();
    void weatherdata_Click();

    // ---- The rest of the commands, public so that tests can drive them
    void Table_Click(int Index);
    void Image7_Click(int Index);
    void CodeStatus_Click();
    void Picture1_Click();       // sample project
    void economicsdata_Click();
    void buildingsketch_Click();
    void zonedescription_Click();
    void Image6_Click();         // run options
    void Code_Click();
    void ShowHelpFile(const char* file, const QString& caption);
    void Orientation_Click();
    void CheckUpdates_Click();
    void Timer1_Timer();
    // Runs the activation steps as when the window becomes active.
    void activate() { Form_Activate(); }

    // The steps that follow a code choice, once EnergyCode holds it: caption,
    // notice, icons, enabled commands and the code's step flag.
    void codeChosen();
    // The code notice and icons as EnergyCode holds them.
    void showCodeIcons();
    // Energy-code pictures, notice and menu as a project file read from disk
    // leaves them (the code choice is frozen for a read project).
    void showReadEnergyCode();
    // The state of a project just opened from a file.
    void showOpenedProject();
    // The sketch was left with nothing changed: the steps, the run and the
    // Analysis menu that loading this window disables are offered as they
    // were before the sketch opened.
    void showStepsAsBeforeSketch();
    // Kept for showStepsAsBeforeSketch when the sketch command unloads this
    // window; forgotten when the sketch is left by a change.
    void rememberStepsBeforeSketch();
    static void forgetStepsBeforeSketch();

    // ---- Controls
    QGroupBox* Frame1;
    ClickLabel *CodeStatus, *weatherdata, *projectinformation, *economicsdata, *buildingsketch, *zonedescription,
        *executerun;
    ClickPicture *Image1, *Image3, *Image4, *Image5, *Image6, *Image12;
    ControlArray<ClickPicture> Image7{"Image7"};
    ControlArray<ClickPicture> Image8{"Image8"};
    ControlArray<ClickPicture> Image2{"Image2"};
    ClickPicture *Image9, *Image10, *Image11;
    QLabel* Label8;
    QLabel* Label13;
    QLabel* Label10;
    ClickPicture *Picture1, *Picture2;
    QLabel *Label16, *Label17;
    QGroupBox* Frame2;
    QLineEdit* Text3;
    QLabel* Label11;
    QLabel *Label3, *Version, *Label1, *Text2, *Label4, *Label5, *Label6, *Label18;
    QWidget* Frame4;
    QPushButton* Report;
    QTimer* Timer1;

    // Menus
    QMenu *filemenu, *runmenu, *viewmenu, *dtbase, *Helpmenu;
    QAction *newitem, *retrieveitem, *saveinput, *exititem;
    ControlArray<QAction> runenergy{"runenergy"};
    QMenu* view6;   // "Tabular Results (Current)"
    QMenu* view10;  // "Graphical Results (Current)"
    ControlArray<QAction> view{"view"};  // 7, 8, 12
    ControlArray<QAction> Table{"Table"};
    ControlArray<QAction> graph{"graph"};
    ControlArray<QAction> dbase{"dbase"};
    QAction *Code, *RRead, *none9, *Exit;
    QAction *contentitem, *introductionitem, *learningitem, *Licenseitem, *RegisterOCX, *FAQ, *aboutitem,
        *CheckUpdates;

    int AnimationFrame = 0;
    std::array<QString, 22> AnimationFrameNames;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The controls that loading this window disables, in one order.
    std::vector<QObject*> loadDisabledControls();
    void buildControls();
    void buildMenus();
    void placeFrames();
    bool centred_ = false;
};

// The caption of a window with no project title.
inline constexpr const char* kNewProjectCaption = "KORVELT 2020 New Project:... ";

// The New-project question shared by several commands.
inline constexpr const char* kNewProjectQuestion =
    "Your current data will be lost if you have not saved it.  Do you still want to start a new project?";

// The energy-code notice: the chosen code's name and " is specified.", or
// the not-selected text when no code is chosen; never the one for the other.
std::string CodeNoticeText(const ProjectGlobals& g);
// The name of the chosen code (the not-selected text for none).
std::string CodeName(const ProjectGlobals& g);

// Called by the saved-output chooser once a listing was copied back, so that
// the current results exist.
void PreviousOutputRetrieved();

}  // namespace korvelt
