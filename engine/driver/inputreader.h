// Reads the building input "Tavo$.inp" section by section into the shared
// storage, with progress, echoes and errors in the monitor file.
#pragma once

#include "engine/driver/storage.h"

#include <filesystem>

namespace tavo {

struct InputResult {
    int totalErrors = 0;       // errors of all input sections
    bool daylighting = false;  // some zone uses daylighting
};

// Expects the run options and code tables read and the monitor file open.
// Ends, with an error counted, when the file is missing or ends early.
InputResult readBuildingInput(EngineStorage& s);

// The input's header line names SI units. The run-control file is read
// first, and its comfort band is written in the project's unit; a file
// missing or out of step reads as I-P here and is refused by the reader.
bool inputInSI(const std::filesystem::path& workDir);

} // namespace tavo
