#pragma once
// Faults of the program that other work is mending now, in one list for the
// random walk and the table of windows left with nothing typed: a breach
// that matches an entry is counted by the entry's name and does not fail.
// Each entry goes when its mend has landed.
#include <string>

namespace korvelt::walk {

struct KnownFault {
    const char* name;       // the fault, in words
    const char* invariant;  // the promise it breaks (its name in the walk's table)
    const char* stepHas;    // the step (walk) or cell (table) holds this text; "" any
    const char* detailHas;  // the breach's detail holds this text; "" any
};

// The entry a breach matches, or nullptr.
const KnownFault* KnownFaultFor(const std::string& invariant, const std::string& step, const std::string& detail);

// The promises the table and the walk share.
inline constexpr const char* kNoEditKeepsSave =
    "a window left by OK, << Back or Save and Continue with nothing typed keeps the save and Save open";
inline constexpr const char* kTurnIsOneBuilding =
    "a turn typed in Project Information is the same turn typed in the sketch";
inline constexpr const char* kReopenedEditAgrees =
    "a drawing edit or a building-type pick gives the same project after a Save and Open, or a trip through the "
    "other units, before it";
inline constexpr const char* kStoredKept =
    "every value a window stored stays until the user types over it or a question names it";
inline constexpr const char* kSketchAgrees = "the sketch and the project agree after every step that leaves the sketch";
inline constexpr const char* kSaveInHand = "the file a Save writes is the file the caption names, in its units";
inline constexpr const char* kSampleSavedAsShipped = "a sample opened and saved with nothing done is byte-identical";

}  // namespace korvelt::walk
