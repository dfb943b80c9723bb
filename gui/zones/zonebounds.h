#pragma once
// The engine's limits on the zone fields, from the engine's own table, so
// that the zone window refuses at OK what the run would refuse.
#include "gui/zones/zonedraft.h"

#include <string>

namespace korvelt {

struct ProjectGlobals;

// Zone z as stored in g, field by field as the engine input holds it
// (I-P), against the engine's limits; the first field outside them, named
// as its box, with the value typed. No problem when every field fits.
DraftProblem CheckEngineBounds(const ProjectGlobals& g, const ZoneDraft& d, int zone);

}  // namespace korvelt
