// The main window's commands that create, open, save and close a project,
// walk through the numbered steps and start a run.
#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/base/dialogs.h"
#include "gui/mainwin/economics.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/savedialog.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/channels.h"
#include "gui/project/indices.h"
#include "gui/project/routines.h"

#include <filesystem>

namespace korvelt {

namespace {

int Ask(const QString& text, int style, const QString& title)
{
    const int answer = Dialogs().messageBox(text, style, title);
    Globals().MsgAnswer = std::to_string(answer);
    return answer;
}

std::filesystem::path ClimateNoticeFile()
{
    return AppPath("/temp/wthChange.txt");
}

}  // namespace

void mainmenu::newitem_Click()
{
    ProjectGlobals& g = Globals();
    WorkflowState& w = Workflow();
    // Nothing entered yet means nothing to lose: no question then, as for
    // the sample projects.
    bool entered = false;
    for (std::size_t i = 1; i <= 6; ++i)
        entered = entered || g.StepDone[i] == 1;
    int answer = msg::Yes;
    if (entered) {
        Dialogs().beep();
        answer = Ask(kNewProjectQuestion, msg::YesNo, "Warning...");
    }
    if (answer == msg::Yes) {
        // The empty project: no step done, no code, type or location (the
        // weather form must not offer the old one).
        ResetProject(g);
        setCaption(kNewProjectCaption);
        zonedescription->setEnabled(false);
        Image5->setEnabled(false);
        runmenu->setEnabled(false);
        runmenu->menuAction()->setEnabled(false);
        Image7(1).setEnabled(false);
        Image7(3).setEnabled(false);
        Image7(4).setEnabled(false);
        Image7(5).setEnabled(true);
        w.BuildingTypePending = 1;
        Image6->setEnabled(false);
        executerun->setEnabled(false);
        // The code choice is open again for the new project; activation
        // froze the menu once zones were described.
        Code->setEnabled(true);
        Image1->setEnabled(false);
        projectinformation->setEnabled(false);
        // The sketch waits for the code, the location and the building type
        // of the new project, as at start-up.
        buildingsketch->setEnabled(false);
        Image4->setEnabled(false);
        showCodeIcons();  // the notice no longer names the old project's code
        dtbase->menuAction()->setEnabled(false);
        show();
        for (int i : {2, 5, 6, 7, 8, 9})
            Image7(i).setEnabled(true);
        // The new project's zones wait for their type's defaults; New
        // answered No leaves the project in hand as it was.
        for (std::size_t z = 1; z <= 99; ++z)
            g.ZoneDefaultsPending[z] = 1;
        Transaction::startOverAll();
    }
}

void mainmenu::retrieveitem_Click()
{
    const ProjectGlobals& g = Globals();
    if (!Hooks().showOpenProject) {
        NotAvailable("Opening a project");
        return;
    }
    bool cancelled = false;
    if (g.StepDone[Step::EnergyCode] == 1) {
        Dialogs().beep();
        cancelled = Ask(kNewProjectQuestion, msg::YesNo | msg::Exclamation, "Warning...") == msg::No;
    }
    if (!cancelled) {
        setEnabled(false);
        Hooks().showOpenProject();
    }
    // The zones' pending defaults end with a successful open, not here: a
    // cancelled or refused open changes nothing.
}

void mainmenu::Picture1_Click()
{
    const ProjectGlobals& g = Globals();
    if (!Hooks().showSampleProject) {
        NotAvailable("The sample projects");
        return;
    }
    for (std::size_t i = 1; i <= 5; ++i) {
        if (g.StepDone[i] == 1) {
            Dialogs().beep();
            if (Ask(kNewProjectQuestion, msg::YesNo | msg::Exclamation, "Warning...") == msg::No)
                return;
            break;
        }
    }
    setEnabled(false);
    Hooks().showSampleProject();
}

void mainmenu::saveinput_Click()
{
    ProjectGlobals& g = Globals();
    if (!Hooks().showSaveProject) {
        NotAvailable("Saving a project");
        return;
    }
    if (SaveRefused(g))
        return;
    g.RunType = Run::None;
    Hooks().showSaveProject();
}

void mainmenu::ExitItem_Click()
{
    ShowExitPrompt();
}

void mainmenu::CodeStatus_Click()
{
    const QString nl = QString(QChar(13));
    Dialogs().messageBox(
        "Select the Energy Code from the task bar above." + nl + nl +
            "If the code icons are unresponsive, it means that the code has already been selected or the selection "
            "has been frozen.  In this case, you should either begin a new project or accept the code that has been "
            "set." +
            nl + nl +
            "Envelope and HVAC properties have been pre-determined by the energy code requirements, your building "
            "type selected and climate zone for your building; however, you will be able to edit any of the "
            "properties chosen.",
        msg::OkOnly, "Code Selection Status");
}

void mainmenu::weatherdata_Click()
{
    if (!Hooks().showWeatherForm) {
        NotAvailable("The weather form");
        return;
    }
    // The warning is about leaving a site: a project without one yet has
    // nothing to change.
    if (Globals().WeatherChanged == 1 && Globals().StepDone[Step::Location] == 1) {
        try {
            if (ReadClimateNotice(ClimateNoticeFile()) == 1)
                weatherChange();
        } catch (const FileError&) {
            // No notice when the file cannot be read.
        }
    }
    Hooks().showWeatherForm();
    hide();
}

void mainmenu::weatherChange()
{
    const ProjectGlobals& g = Globals();
    const QString crlf = "\r\n";
    const int answer = Dialogs().messageBox(
        "If you're planning to change the weather site, you'll be in a different climate zone, which will cause the "
        "code requirements to change as to the building's envelope thermal properties.  If you intended this change, "
        "be aware that new requirements will take place.  You should check the new envelope properties by clicking "
        "the Mat'l/Systems Database pop-down in the Main Menu and    by clicking the Envelope Properties pop-down in "
        "the Zone Description form." +
            crlf + crlf + "Click OK to continue." + crlf + crlf +
            "Click Cancel to prevent this message from appearing in the future.",
        msg::OkCancel, "Selecting a new climate zone will change code requirements.");
    (void)g;
    try {
        WriteClimateNotice(ClimateNoticeFile(), answer == msg::Ok ? 1 : 0);
    } catch (const FileError& e) {
        ReportFileError(e);
    }
}

void mainmenu::projectinformation_Click()
{
    ProjectGlobals& g = Globals();
    if (!Hooks().showProjectInfo) {
        NotAvailable("The project information window");
        return;
    }
    if (!(g.StepDone[Step::Location] == 1 && g.EnergyCode != CodeNumber::None)) {
        Dialogs().messageBox(QString("Both the energy code and the city location must be") + QChar(13) +
                                 "specified before the other project data can be entered.",
                             msg::OkOnly, "Data missing");
        return;
    }
    // The sketch's rotation and floor area reached the project's lines when
    // the sketch was left; taken again here they would undo what was typed
    // in Project Information since.
    std::array<std::string, 14> fields;
    if (g.StepDone[Step::BuildingType] == 0) {
        if (g.WeatherEntered == 1)
            fields[3] = g.ProjectRecord[3];
    } else {
        for (std::size_t i = 1; i <= 13; ++i)
            fields[i] = g.ProjectRecord[i];
    }
    Hooks().showProjectInfo(fields);
    hide();
    g.NextStepHint = 1;
}

void mainmenu::economicsdata_Click()
{
    // The window fills its boxes and the demand flag from the tables.
    form<Economicsform>().show();
    hide();
}

void mainmenu::zonedescription_Click()
{
    RunOrNotice(Hooks().showZoneList, "The zone description");
}

void mainmenu::buildingsketch_Click()
{
    if (!Hooks().showSketch) {
        NotAvailable("The building sketch");
        return;
    }
    // This window is unloaded while the sketch is open; the sketch shows a
    // fresh main window when it is left. Nothing of `this` is used after.
    ProjectGlobals& g = Globals();
    rememberStepsBeforeSketch();
    unload();
    g.StepDone[Step::Sketch] = 1;
    for (std::size_t z = 1; z <= 99; ++z) {
        g.ZoneDone[z] = 0;
        g.ZoneGlazingSized[z] = 0;
    }
    if (Hooks().clearZoneListRows)
        Hooks().clearZoneListRows();
    if (g.SketchChangeCount == 0 && g.ProjectHasFile == 0) {
        std::error_code ec;
        std::filesystem::copy_file(LocalPath("sketch\\bld_mtx9.000"), LocalPath("sketch\\bld_mtx.all"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec)
            g.SketchTemplateCopied = 1;
    }
    g.ViewZWeight = 1.0f;
    Hooks().showSketch();
    // The sketch may show the main window again at once; it is a fresh one.
    mainmenu& fresh = form<mainmenu>();
    fresh.projectinformation->setEnabled(true);
    g.SketchChangeCount += 1;
    fresh.zonedescription->setEnabled(true);
    fresh.Image5->setEnabled(true);
}

}  // namespace korvelt
