#pragma once
// The zone window's boxes as the windows it opens see them (the profile
// editor, the outside-air dialog and the HVAC defaults loader): setting a
// box runs the window's own change handling. With no zone window open the
// texts go to the ZoneTable fields of CurrentZone.
#include "gui/project/zoneboxes.h"

namespace korvelt {

ZoneEditorBoxes& ZoneWindowBoxes();

}  // namespace korvelt
