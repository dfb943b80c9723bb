/*
 * Connects each slot of MainwinHooks, the results links, the save-output links and the library
 * help slot to a capture-free lambda that opens one of this build's windows or calls one of its
 * routines. Nothing runs while wiring: each lambda does its work only when its slot is called.
 * Windows are reached through form<T>() at call time. The two save-input readers use loadedForm
 * and fall back to an empty QString, so reading them never brings up the save-input form.
 */
#include "gui/mainwin/wiring.h"

#include "gui/base/apppaths.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/hvac.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/codechoice.h"
#include "gui/mainwin/helpwindows.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/startupdata.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/savedialog.h"
#include "gui/mainwin/weatherform.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/projectfile.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/results/charts.h"
#include "gui/results/hourly.h"
#include "gui/results/resultslinks.h"
#include "gui/results/saveoutform.h"
#include "gui/results/selectview.h"
#include "gui/results/tabular.h"
#include "gui/sketch/drawform.h"
#include "gui/zones/zonename.h"

namespace korvelt {

void WireMainwinHooks()
{
    MainwinHooks& h = Hooks();
    // Counts the stations in the application folder before building the index from the same
    // database. It then copies out the problems the database collected and returns its station
    // total to the caller.
    h.buildStationIndex = [](std::vector<std::string>& problems) {
        StationDatabase& db = Stations();
        CountStations(db, AppDir());
        BuildStationIndex(db, AppDir());
        problems = db.problems();
        return db.stationTotal;
    };
    h.loadSchedules = [] { LoadSchedules(Globals()); };
    h.readProjectHeader = [] { ReadProjectHeader(Globals()); };
    // A save asked for by the exit prompt ends the program the same way.
    SetProgramEndHandler([] { EndProgram(); });
    h.tabulate = [](int index) { ShowTabulation(index); };
    // The split comfort report is the tabulation of the comfort section; the enum is cast to the
    // int index that ShowTabulation takes.
    h.splitComfortReport = [] { ShowTabulation(static_cast<int>(Section::Comfort)); };
    h.chart = [](int index) { ShowChart(index); };
    h.showAnnualEnergy = [] { return ParseAnnualEnergy(); };
    h.showViewOutput = [] { form<ViewOutput>().show(); };
    h.showSketch = [] { ShowSketchWindow(); };
    // The int argument is dropped, so every value opens the same notice.
    h.showGreenNotice = [](int) { Comply189_Click(); };
    h.showZoneList = [] { zonedescription_Click(); };
    h.clearZoneListRows = [] { ClearZoneListRows(); };
    h.showHelpText = [](const QString& caption, const QString& text) { ShowHelpText(caption, text); };
    h.showHelpContents = [] { form<HelpContents>().show(); };
    h.showEnergyCodeDialog = [] { form<CodeOption>().show(); };
    h.showEnergyCodeList = [] { form<ASHRAE901>().show(); };
    // The window shows the project lines themselves, brought up to date.
    h.showProjectInfo = [](const std::array<std::string, 14>&) {
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
    };
    // Workflow().CatalogKind is read on each call, not at wiring time, so whatever kind is current
    // when the slot fires is used.
    h.showConstructionCatalog = [] { ShowConstructionCatalog(Workflow().CatalogKind); };
    h.showCatalogChooser = [] { ShowCatalogChooser(); };
    h.showHvacCatalog = [] { ShowHvacCatalog(); };
    // LibraryHelp is a slot outside MainwinHooks; setting it here routes library windows' help
    // requests to ShowHelpFile.
    LibraryHelp() = [](const char* file, const QString& caption) { ShowHelpFile(file, caption); };
    h.showRunWindow = [] { ShowRunWindow(); };
    h.showRunTypeDialog = [] { ShowRunTypeDialog(); };
    h.showOpenProject = [] { ShowOpenProject(); };
    h.showSampleProject = [] { ShowSampleProject(); };
    h.showSaveProject = [] { ShowSaveProject(); };
    // The plain save slot and the save-list slot open the same save dialog.
    h.showSaveProjectList = [] { ShowSaveProject(); };
    h.presetSaveOutput = [] { PresetSaveOutput(); };
    h.showSaveOutput = [](bool runAnyway, const QString& pattern, const QString& notice) {
        ShowSaveOutput(runAnyway, pattern, notice);
    };
    h.showOutputChooser = [] { ShowOutputChooser(); };
    // These links let the results windows open save-output and hourly views without depending on
    // the main window.
    ResultsLinks().showSaveOutput = [] { ShowSaveOutputFromResults(); };
    ResultsLinks().showHourly = [] { ShowHourly(); };
    SaveOutputLinks& save = SaveOutputHooks();
    save.saveInputName = [] {
        // A null pointer means the save-input form is not loaded; an empty name is returned rather
        // than loading it.
        const saveinputform* f = loadedForm<saveinputform>();
        return f ? f->inputname->text() : QString();
    };
    save.saveInputFolder = [] {
        const saveinputform* f = loadedForm<saveinputform>();
        return f ? f->files->folder() : QString();
    };
    save.showRunWindow = [] { ShowRunWindow(); };
    save.endProgram = [] { EndProgram(); };
    // Only calls form<weather>() and discards the result, with nothing shown; the next slot shows
    // that form for the step.
    h.primeWeatherForm = [] { form<weather>(); };
    h.showWeatherForm = [] { form<weather>().showForStep(); };
}

}  // namespace korvelt
