#pragma once
// The building-type defaults table "\Codes\BType2020-Defaults.txt": 40 type
// records at lines 4..43 and nine lamp rows at lines 47..55.
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kBuildingTypeCount = 40;

// The two limits held in item 25 of types 26 and 34 (1, 2), and for type 26
// a third one (3), split at start-up for the window sizer.
struct TypeSplitValues {
    float type26[4] = {};
    float type34[4] = {};
};
TypeSplitValues& TypeSplits();

// Start-up reading of the whole table. Throws FileError (62 for a short file).
void ReadBuildingTypeTable(ProjectGlobals& g);

// Re-reads the record of one type on the given channel. False, with the
// tables unchanged, when the file or the record cannot be read.
bool ReadBuildingTypeRecord(ProjectGlobals& g, int type, int channel);

}  // namespace korvelt
