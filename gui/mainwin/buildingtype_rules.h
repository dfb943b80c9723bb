#pragma once
// The defaults a building type brings: the empty project-information boxes,
// every zone's occupancy, schedules, lighting, loads and HVAC system with
// the chosen code's efficiencies, the economic defaults and the window
// sizer's starting values. No window: the project-information window calls
// these and shows what they report.
#include "gui/project/buildingtypes.h"
#include "gui/project/outcome.h"

#include <array>
#include <memory>
#include <set>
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

// A value a building-type pick replaces that the user set: typed or picked
// in the zone window or in Economics, or read so from the project file.
// zone 0 is the project's economics: field 0..10 its lines, 11 the
// demand-charge flag.
struct HeldZoneValue {
    int zone = 0;
    int field = 0;  // zone field 4..30, or one of the two switches below
    std::string held, picked;
};
inline constexpr int kHeldNatVent = 31;
inline constexpr int kHeldDaylight = 32;
inline constexpr int kHeldDemandFlag = 11;

// What the program itself would have set, that a value is judged by: what
// the last pick in this session gave, else (a project read from a file) the
// defaults of the type the project names and the shipped economics, in the
// project's units, and in `zoneAlso`/`economicsAlso` the same defaults as a
// save in the other units writes them (from the other units' defaults, and
// these units' there and back): a file may have come through either. An
// empty text is not judged.
struct ProgramValues {
    std::array<std::string, 33> zone;
    std::array<std::string, 12> economics;
    std::array<std::vector<std::string>, 33> zoneAlso;
    std::array<std::vector<std::string>, 12> economicsAlso;
};
ProgramValues ProgramSetValues(const ProjectGlobals& g);

// The user's values of `held` (the project before the pick): those its
// record of who set each value gives the user, and, where a file read
// without that record leaves it unknown, those that differ from `program`
// by their own text and digits. `listed` are the ones `picked` (the project
// after the pick) replaces; `kept` those it leaves as they were.
struct PickJudgement {
    std::vector<HeldZoneValue> listed;
    std::vector<HeldZoneValue> kept;
};
PickJudgement JudgePick(const ProjectGlobals& held, const ProjectGlobals& picked, const ProgramValues& program);
// Who set each value after the pick: the pick's defaults are the program's;
// the user's values it left stay the user's, and so do the listed ones
// when the answer kept them (`listedKept`).
void NotePickWho(const ProjectGlobals& held, ProjectGlobals& picked, const PickJudgement& judged, bool listedKept);
// Puts the held values back into the project after the pick.
void KeepHeldZoneValues(ProjectGlobals& picked, const std::vector<HeldZoneValue>& values);
// The question that names them, one zone a line, the economics last; it
// calls them the user's only where the record of who set each value does.
std::string HeldZoneValuesQuestion(const ProjectGlobals& g, const std::vector<HeldZoneValue>& values);
inline constexpr const char* kHeldZoneValuesTitle = "Values the new building type would replace";

// A building-type pick made on a copy of the project `held`: the project
// after it, what its question names and what the pick reported. An answer
// that keeps the named values (No) puts them back as the user's; Yes leaves
// them the type's defaults.
struct TypePickMade {
    std::unique_ptr<ProjectGlobals> work;
    Outcome done;
    PickJudgement judged;
};
TypePickMade MakeTypePick(const ProjectGlobals& held, int type, std::array<std::string, 14>& boxes, int todayYear);
void KeepListedValues(const ProjectGlobals& held, TypePickMade& made);

// The economic defaults of the shipped economics file (SI gas and water
// costs converted) and the window sizer's starting values.
Outcome ApplyEconomicDefaults(ProjectGlobals& g);
void ApplyWindowDefaults(ProjectGlobals& g);

}  // namespace korvelt
