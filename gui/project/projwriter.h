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
#include <vector>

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

// Fields a save in the other units converts, as the boxes that feed them
// know them.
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
// loss (with nothing stored) when the other units' columns have no room
// for the number at all, so that a save there, or the engine's I-P input
// of an SI project, could not be written. A value they only round is no
// loss here: the save in the other units names it (OtherUnitsRoundings).
DigitsRule OtherUnitsRoom(OtherUnitsField field, int unitsFlag, int month = 0);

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

// What a save in the other units would round: one line for each value
// whose text the other units' field cannot hold exactly ("Project
// Information, field "FloorArea": 110000, written as 10219.1, comes back as
// 109999.9"), in the file's order; empty when every value comes back. The
// list is taken from the writer the save runs; nothing is written. Throws
// as ProjectBytes does.
std::vector<std::string> OtherUnitsRoundings(const ProjectGlobals& g);

// The engine input "\temp\tavo$.inp": an I-P body under a header naming the
// project's units.
void WriteEngineInput(ProjectGlobals& g);

}  // namespace korvelt
