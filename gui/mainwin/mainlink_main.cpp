#include "gui/mainwin/mainlink_main.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/mainform.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/hooks.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/weatherrec.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace korvelt {

namespace {

class MainWindowBridge final : public MainWindowLink, public ProjectReadView {
public:
    // ---- MainWindowLink
    void showMainWindow() override
    {
        mainmenu& m = form<mainmenu>();
        ShowBesideChains(m);
        if (m.isEnabled()) {
            m.raise();
            m.activateWindow();
        }
    }
    void runCommand() override { form<mainmenu>().executerun_click(); }
    void weatherChanged() override
    {
        // A location was applied: the project information comes next.
        mainmenu& m = form<mainmenu>();
        m.projectinformation->setEnabled(true);
        m.Image1->setEnabled(true);
        m.Image1->setVisible(true);
    }
    void databaseCommand() override { form<mainmenu>().weatherdata_Click(); }
    void viewCommand() override { form<mainmenu>().View_Click(12); }
    void catalogCommand(int index) override { form<mainmenu>().dbase_Click(index); }
    void chartCommand(int index) override { form<mainmenu>().graph_Click(index); }
    void runWithType(int runType) override { form<mainmenu>().runenergy_Click(runType); }
    void energyCodeChosen() override { form<mainmenu>().codeChosen(); }
    void exitCommand() override { ShowExitPrompt(); }
    void projectOpened() override { form<mainmenu>().showOpenedProject(); }
    void projectDialogCancelled() override
    {
        form<mainmenu>().setEnabled(true);
        showMainWindow();
    }
    void projectSaveCancelled() override { ExitAfterSave() = 0; }
    void setRunStepEnabled(bool on) override
    {
        mainmenu& m = form<mainmenu>();
        m.executerun->setEnabled(on);
        m.Image6->setEnabled(on);
    }
    void unloadMainWindow() override
    {
        if (isLoaded<mainmenu>())
            form<mainmenu>().unload();
    }
    void enableStepsAfterResults(bool stepPictures) override
    {
        mainmenu& m = form<mainmenu>();
        m.projectinformation->setEnabled(true);
        m.zonedescription->setEnabled(true);
        m.Image7(3).setEnabled(true);
        m.Image7(4).setEnabled(true);
        if (stepPictures) {
            m.Image1->setEnabled(true);
            m.Image5->setEnabled(true);
        }
    }
    void sketchConverted() override
    {
        mainmenu::forgetStepsBeforeSketch();
        form<mainmenu>().Image1->setVisible(true);
    }
    void sketchLeftUnchanged() override { form<mainmenu>().showStepsAsBeforeSketch(); }
    void showHelpFile(const std::string& file, const std::string& caption) override
    {
        ShowHelpFile(file.c_str(), FromCp1252(caption));
    }
    void zoneListLeft() override
    {
        mainmenu& m = form<mainmenu>();
        for (QWidget* w : {static_cast<QWidget*>(m.zonedescription), static_cast<QWidget*>(m.Image5),
                           static_cast<QWidget*>(m.buildingsketch), static_cast<QWidget*>(m.Image4)})
            w->setEnabled(true);
        m.Image7(3).setEnabled(true);
        m.Image7(4).setEnabled(true);
    }

    // ---- ProjectReadView
    void hideMainWindow() override { form<mainmenu>().hide(); }
    void showEnergyCode(const ProjectGlobals&) override { form<mainmenu>().showReadEnergyCode(); }
    // The project-information window takes its boxes from the tables each
    // time it is shown; nothing is kept in a window meanwhile.
    void setProjectInfoBox(int, const std::string&) override {}
    void setUnitsLabel(const std::string& text) override { form<mainmenu>().Label13->setText(FromCp1252(text)); }
    std::string stationClimateZone(const ProjectGlobals& g) override
    {
        return StationClimateZone(AppDir(), ReadStationValues(g.WeatherLines[2]).wmo, g.CityKey);
    }
};

MainWindowBridge& Bridge()
{
    static MainWindowBridge bridge;
    return bridge;
}

// True while some window of the program other than the start-up window is
// shown: the user has a way on.
bool ProgramWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<Form*>(w);
        if (f != nullptr && f->isVisible() && dynamic_cast<mainform*>(f) == nullptr)
            return true;
    }
    return false;
}

// No dead end: whatever route closes or hides a window (its buttons, the
// close box, Escape) while the main window is hidden or unloaded, the main
// window comes back once no other window of the program is left. Checked
// after the handler has run, so a window that opens the next one first is
// left alone.
class DeadEndGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous() && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && dynamic_cast<Form*>(watched) != nullptr &&
            dynamic_cast<mainmenu*>(watched) == nullptr && !FormRegistry::unloadingAll()) {
            const int generation = generation_;
            QTimer::singleShot(0, this, [this, generation] {
                if (generation == generation_ && !FormRegistry::unloadingAll() && !ProgramWindowShown())
                    Bridge().showMainWindow();
            });
        }
        return false;
    }
    void install()
    {
        if (!installed_ && qApp != nullptr) {
            qApp->installEventFilter(this);
            installed_ = true;
        }
    }
    void remove()
    {
        ++generation_;
        if (installed_ && qApp != nullptr)
            qApp->removeEventFilter(this);
        installed_ = false;
    }

private:
    int generation_ = 0;
    bool installed_ = false;
};

DeadEndGuard& Guard()
{
    static DeadEndGuard* guard = new DeadEndGuard;  // lives as long as the program
    return *guard;
}

}  // namespace

void RegisterMainWindowLink()
{
    SetMainLink(&Bridge());
    SetProjectReadView(&Bridge());
    Guard().install();
}

void UnregisterMainWindowLink()
{
    Guard().remove();
    SetMainLink(nullptr);
    SetProjectReadView(nullptr);
}

}  // namespace korvelt
