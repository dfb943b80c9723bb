#pragma once
// What the engine's reader refused at the zone window's OK, named as the
// window's box or surface cell.
#include "gui/zones/zonedraft.h"

#include <string>

namespace korvelt {

struct ProjectGlobals;
struct EngineFinding;

// The refusal of a value the writer cannot lay into its field (an SI value
// too wide once in I-P), named as the window's box where it is this zone's.
DraftProblem WriterZoneProblem(const ZoneDraft& d, const std::string& refusal);

// The refusal of what the engine's reader found in the project as the OK
// leaves it: a line of the zone in the window names its box or surface
// cell, with the value as typed there; a line of another zone (a copy)
// names that zone and the field.
DraftProblem EngineZoneProblem(const ProjectGlobals& g, const ZoneDraft& d, const EngineFinding& f);

}  // namespace korvelt
