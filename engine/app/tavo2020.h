// The engine's main program: one straight run from the run-control file to
// the end of the simulation, all through files in the working folder.
#pragma once

#include <filesystem>

namespace tavo {

struct EngineStorage;

// How a run ended; the value is the engine's exit status, so that whoever
// started it can tell a finished run from one whose reports are not whole.
enum class RunOutcome : int {
    Completed = 0,   // the period was simulated (or the input checked, run type 1)
    InputErrors = 1, // the run files or the input were refused; nothing simulated
    Stopped = 2,     // the simulation began but did not reach its end
    CannotWrite = 3, // an output file cannot be created in the working folder; nothing was run
};

// One run on storage the caller owns (so that a test can look at it).
RunOutcome runEngine(EngineStorage& storage, const std::filesystem::path& workDir);

// Runs the engine in `workDir` (empty: the current folder); the exit status
// is the run's outcome. The monitor file says why a run did not complete.
int TAVO2020(const std::filesystem::path& workDir = {});

} // namespace tavo
