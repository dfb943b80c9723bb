#pragma once
// The engine is the judge of what a window stores: the project as an OK
// would leave it is written as the run's input and read by the engine's own
// input reader, in process (no run), so that what OK accepts the run takes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

// The run choices the engine's reader looks at (the run window's period).
struct EngineRunChoice {
    int firstDay = 1;
    int lastDay = 365;
};

// One error of the engine's reader, placed in the project.
struct EngineFinding {
    std::string engine;      // the engine's message, as its monitor gives it
    int line = 0;            // line of the engine input; 0 when the message names none
    std::string label;       // that line's label (columns 1-10)
    std::string typed;       // the line's value as the project's own file holds it (its units)
    int item = 0;            // on a line of several values, the one refused (1..), else 0
    std::string zoneKey;     // the zone the line belongs to, "" outside the zones
    std::string zoneName;
    int zoneLine = -1;       // line within the zone's own lines, the "Zone No." line 0
    int surface = 0;         // the zone's n-th surface the line belongs to, 0 for a zone line
    int surfaceLine = 0;     // its line within the surface, 1..14
};

// Every error the engine's reader finds in the project as it stands.
std::vector<EngineFinding> EngineInputErrors(const ProjectGlobals& g, const EngineRunChoice& run = {});

// The first error of the project as the OK would leave it (`after`) that
// the project had not before (`before`): an error of a line the OK did not
// touch is not this window's to refuse. Nothing when the engine takes all.
// `counts`, when given, picks the findings that are the window's to refuse.
std::optional<EngineFinding> NewEngineError(const ProjectGlobals& before, const ProjectGlobals& after,
                                            const EngineRunChoice& run = {},
                                            const std::function<bool(const EngineFinding&)>& counts = {});

// The window and box the line of a finding comes from ("Economics Data, the
// Discount Rate box"), for the lines outside the zones.
std::string EngineFindingPlace(const EngineFinding& f);

// The refusal the user reads: the place, the value as typed and why the
// simulation refuses it, with its limits in the project's units.
std::string EngineRefusalText(const ProjectGlobals& g, const EngineFinding& f, const std::string& place,
                              const std::string& typed);

// An OK's check before it stores: `store` is applied to a copy of the
// project in hand, and what the engine then refuses in the lines of
// `window` (the start of EngineFindingPlace: "Economics Data") that it did
// not before is refused with a message naming the window, the box and the
// value. True when the engine takes it; the project is left alone either
// way. `placeOf`, when given, names the box of a finding that is the
// window's own though its line is not (the run window's period).
using EnginePlaceOf = std::function<std::string(const EngineFinding&)>;
bool EngineTakes(const std::function<void(ProjectGlobals&)>& store, const std::string& window,
                 const EngineRunChoice& run = {}, const EnginePlaceOf& placeOf = {});
// The same for a window whose lines only the engine's input places (a
// library's rows, a profile's hours): `placeOf` is given the project and
// its engine input as the OK would leave them, and names the box of a
// finding that is the window's.
using EngineInputPlaceOf = std::function<std::string(const ProjectGlobals& after, const std::vector<std::string>& input,
                                                     const EngineFinding&)>;
bool EngineTakesInput(const std::function<void(ProjectGlobals&)>& store, const std::string& window,
                      const EngineInputPlaceOf& placeOf);
// The same, judged against `start` (the project as the window's chain
// found it) rather than the project in hand: for a window that stores
// before its OK (a building type picked), what those stores brought in is
// the OK's to answer for too.
bool EngineTakesSince(const ProjectGlobals& start, const std::function<void(ProjectGlobals&)>& store,
                      const std::string& window);

// The two-line station file of a recorded-weather run, read by the engine's
// own reader: why the run would refuse it, in the reader's words without
// the file's name, or "" when it takes it.
std::string EngineStationFileRefusal(const std::string& bytes);

}  // namespace korvelt
