#pragma once
// The printed input report at the head of the results listing
// ("\temp\tavo$.out"): title page, run summary, project and weather page,
// economics with the HVAC catalog, construction catalogs, light-shelf pages,
// then the building section and one page per zone. Values are printed in the
// project's own units, as the project tables hold them.
#include <string>

namespace korvelt {

struct ProjectGlobals;

struct EchoResult {
    bool ok = true;
    // What stopped the report (empty when ok). The user has already been
    // shown a message for it.
    std::string message;
    int errorNumber = 0;  // file error number when a file failed, else 0
};

// Writes the whole report on channel 1 (and channel 2 for each table it
// copies). Before: the run settings of the tables are filled (RunPeriod,
// WeeksPerMonth, SkippedMonths, EvaluationYear, Jan1Weekday,
// WeatherFileFormat) and the sketch file holds the project's levels. Every
// failure is reported to the user here and gives ok = false; the caller must
// then not start the engine. On success the caller sets the project
// information window's caption to ProjectInfoCaption(g).
// Also rewrites LevelFloors, LevelRoomHeights, BuildingFloorCount and
// ZoneFloorMultipliers from the sketch file.
EchoResult WriteInputEcho(ProjectGlobals& g);

// "Project Information -- " followed by the project title and code caption.
std::string ProjectInfoCaption(const ProjectGlobals& g);

// The time of day printed beside the run date ("3:07:45 PM"); a test may
// fix it. An empty text restores the clock.
void SetEchoTimeOfDay(const std::string& fixedTime);

}  // namespace korvelt
