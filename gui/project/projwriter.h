#pragma once
// The project file body in the project's own units, and the callers'
// sequence of header line and body for a saved file and the engine input.
#include "gui/base/numberboxes.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <cstddef>
#include <string>
#include <utility>

namespace korvelt {

struct ProjectGlobals;

// Appends the body to channel 1, which the caller has opened for output and
// given the header line; closes channels 1 and 2. Throws FileError.
void WriteProject(ProjectGlobals& g);

// 1 while the exit prompt's save is under way: the program ends once the
// file is written.
int& ExitAfterSave();

// The columns of a design temperature in the other units' "DesTemps: "
// line, which is read by its blanks, as many as any other field has.
inline constexpr std::size_t kDesignTempColumns = 10;

// Month `month` (1..12) of statistic line `line` (4..11) as a project in
// units `unitsFlag` (1 I-P, 2 SI) holds it, laid into its six columns of
// the other units' file; empty when even its whole number has no room.
std::string OtherUnitsMonthText(const std::string& held, int line, int month, int unitsFlag);

// Fields whose typed value a save in the other units must bring back.
enum class OtherUnitsField {
    DesignTemperature,
    SurfaceHeight,
    FloorArea,              // Project Information's
    ZoneFloorArea,
    SurfaceArea,            // a surface's wall or glass area
    ThermostatTemperature,  // an hour of a thermostat profile
    GasCost,
    WaterCost,
    // A station's month value (`month` 1..12) of a statistic line:
    MonthTemperature,  // a mean or maximum dry bulb, a dew point
    MonthDeviation,    // a standard deviation
    MonthSolar,
    MonthWind,
};
// The rule of a box of such a field in a project of units `unitsFlag`: the
// loss, naming what would come back, when a save in the other units and a
// save back would not give the typed number.
// A month's six columns keep a blank first but January's, for the line is
// parted by blanks: a value that would come back if its minus could take
// that column is kept as the columns allow, and is no loss here.
DigitsRule OtherUnitsKeep(OtherUnitsField field, int unitsFlag, int month = 0);

// Zone field `field` (4..30) of a project of units `unitsFlag` as a save in
// the other units writes it; empty when its columns cannot hold it. A field
// without a unit is written as held.
std::string OtherUnitsZoneText(const std::string& held, int field, int unitsFlag);
// Economics line `line` (0..10) the same way.
std::string OtherUnitsEconomicsText(const std::string& held, int line, int unitsFlag);

// What ends the program after a save started by the exit prompt. The
// default asks the application's event loop to quit.
void SetProgramEndHandler(std::function<void()> handler);

// A save whose written file the project reader refuses: the message names
// the window and field that hold the value, and the reader's reason.
// A value whose converted form its field cannot hold also carries the
// line's label and the value as the project holds it, so that a window's
// check can name its box.
class ProjectSaveRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ProjectSaveRefused(const std::string& what, std::string label, std::string typed)
        : std::runtime_error(what), label(std::move(label)), typed(std::move(typed))
    {
    }
    std::string label;
    std::string typed;
};

// Writes a whole project file at path in the given units (1 I-P, 2 SI):
// header line, then the body writer for that choice. The old file is
// replaced only when the file is complete and the project reader takes it;
// otherwise throws FileError or ProjectSaveRefused and the old file stays.
void WriteProjectFile(ProjectGlobals& g, const std::filesystem::path& path, int fileUnitsFlag);

// What a window's OK checks before it commits: the tables written as Save
// would write them and read back with the project reader. Empty when Open
// would take the file; else the window and field of the refused value and
// the reader's reason. The tables and the project file are left alone.
std::string ProjectRefusal(const ProjectGlobals& g);

// The bytes a save would write in the given units (1 I-P, 2 SI); the
// tables and every file are left alone. With sketchMayBeMissing, a program
// folder that holds no building sketch yet (the first project of a fresh
// folder) gives an empty building matrix instead of a file error.
std::string ProjectBytes(const ProjectGlobals& g, int fileUnitsFlag, bool sketchMayBeMissing = false);

// The bytes the run would hand to the engine for the tables in hand (an
// I-P body), written as a save writes them and kept nowhere.
std::string EngineInputBytes(const ProjectGlobals& g, bool sketchMayBeMissing = false);

// The engine input "\temp\tavo$.inp": an I-P body under a header naming the
// project's units.
void WriteEngineInput(ProjectGlobals& g);

}  // namespace korvelt
