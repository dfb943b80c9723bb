// Reads the building input "Tavo$.inp" section by section into the shared
// storage, with progress, echoes and errors in the monitor file.
#pragma once

#include "engine/driver/storage.h"

namespace tavo {

struct InputResult {
    int totalErrors = 0;       // errors of all input sections
    bool daylighting = false;  // some zone uses daylighting
};

// Expects the run options and code tables read and the monitor file open.
// Ends, with an error counted, when the file is missing or ends early.
InputResult readBuildingInput(EngineStorage& s);

} // namespace tavo
