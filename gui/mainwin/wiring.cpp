#include "gui/mainwin/wiring.h"

#include "gui/base/apppaths.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/savedialog.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/projectfile.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/sketch/drawform.h"

namespace korvelt {

void WireMainwinHooks()
{
    MainwinHooks& h = Hooks();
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
    h.showSketch = [] { ShowSketchWindow(); };
    h.showRunWindow = [] { ShowRunWindow(); };
    h.showRunTypeDialog = [] { ShowRunTypeDialog(); };
    h.showOpenProject = [] { ShowOpenProject(); };
    h.showSampleProject = [] { ShowSampleProject(); };
    h.showSaveProject = [] { ShowSaveProject(); };
    h.showSaveProjectList = [] { ShowSaveProject(); };
}

}  // namespace korvelt
