#pragma once
// The engine's own input reader, run in process on a project as the engine
// would receive it: the same code and bounds table as a run, but no
// simulation. Open asks it, so that a file the run would refuse is named
// when it is opened, not when it is run; a window's OK may ask it too.
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

// One error of the engine's reader: the line of the input it names (0 when
// it names none) and its text as the engine's monitor file says it.
struct EngineRefusal {
    std::size_t line = 0;
    std::string message;
};

// Reads engine-input bytes (header line first, an I-P body) with the
// engine's reader in a scratch folder below the working folder, which it
// removes. Every error of the reader, in order; empty when it takes them
// (or when the scratch folder cannot be written: the run judges then).
// Throws FileError when the input cannot be written or the monitor read.
std::vector<EngineRefusal> EngineReadsBytes(std::string_view engineInput);

// The project in hand as the run would hand it to the engine (an SI
// project's body in I-P), read so. The tables are left alone.
std::vector<EngineRefusal> EngineReadsProject(const ProjectGlobals& g);

}  // namespace korvelt
