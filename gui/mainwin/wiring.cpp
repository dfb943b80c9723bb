#include "gui/mainwin/wiring.h"

#include "gui/base/apppaths.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/hvac.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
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
    h.showConstructionCatalog = [] { ShowConstructionCatalog(Workflow().CatalogKind); };
    h.showCatalogChooser = [] { ShowCatalogChooser(); };
    h.showHvacCatalog = [] { ShowHvacCatalog(); };
    LibraryHelp() = [](const char* file, const QString& caption) { ShowHelpFile(file, caption); };
}

}  // namespace korvelt
