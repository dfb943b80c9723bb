#pragma once
// The defaults a building type brings: the empty project-information boxes,
// every zone's occupancy, schedules, lighting, loads and HVAC system with
// the chosen code's efficiencies, the economic defaults and the window
// sizer's starting values. No window: the project-information window calls
// these and shows what they report.
#include "gui/project/buildingtypes.h"
#include "gui/project/outcome.h"

#include <array>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// The default zone fields 1..30 of the last type chosen (kept between
// choices: with no code chosen field 13 keeps its earlier value).
std::array<std::string, 31>& ZoneDefaultFields();

// Reads type `type`'s record and applies it: boxes are the project-
// information boxes 0..13 (empty ones take defaults; all are then stored in
// ProjectRecord). todayYear is the evaluation-year default. On a failure
// the message names the file ("File " & path) and fileError its error; the
// values gathered before it stay.
Outcome ApplyBuildingType(ProjectGlobals& g, int type, std::array<std::string, 14>& boxes, int todayYear);

// The economic defaults of the shipped economics file (SI gas and water
// costs converted) and the window sizer's starting values.
Outcome ApplyEconomicDefaults(ProjectGlobals& g);
void ApplyWindowDefaults(ProjectGlobals& g);

}  // namespace korvelt
