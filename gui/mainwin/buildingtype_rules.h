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
#include <vector>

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

// A zone value a building-type pick replaces that the project's present type
// did not give: typed in the zone window, or held so in the file opened.
struct HeldZoneValue {
    int zone = 0;
    int field = 0;  // zone field 4..30, or one of the two switches below
    std::string held, picked;
};
inline constexpr int kHeldNatVent = 31;
inline constexpr int kHeldDaylight = 32;

// The values `picked` (the project after the pick) gives another value than
// `held` (the project before it) where the held value is not `present`'s
// (the defaults of the type held): the values a pick must name before they
// go. A value of a type that cannot be read is not judged.
std::vector<HeldZoneValue> HeldZoneValues(const ProjectGlobals& held, const ProjectGlobals& picked,
                                          const TypeZoneDefaults& present);
// Puts the held values back into the project after the pick.
void KeepHeldZoneValues(ProjectGlobals& picked, const std::vector<HeldZoneValue>& values);
// The question that names them, one zone a line.
std::string HeldZoneValuesQuestion(const ProjectGlobals& g, const std::vector<HeldZoneValue>& values);
inline constexpr const char* kHeldZoneValuesTitle = "Zone values not the building type's";

// The economic defaults of the shipped economics file (SI gas and water
// costs converted) and the window sizer's starting values.
Outcome ApplyEconomicDefaults(ProjectGlobals& g);
void ApplyWindowDefaults(ProjectGlobals& g);

}  // namespace korvelt
