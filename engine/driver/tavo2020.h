// The engine's main program: one straight run from the run-control file to
// the end of the simulation, all through files in the working folder.
#pragma once

#include <filesystem>

namespace tavo {

struct EngineStorage;

// One run on storage the caller owns (so that a test can look at it).
void runEngine(EngineStorage& storage, const std::filesystem::path& workDir);

// Runs the engine in `workDir` (empty: the current folder). Always 0: the
// engine reports everything through its files.
int TAVO2020(const std::filesystem::path& workDir = {});

} // namespace tavo
