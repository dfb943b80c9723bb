#pragma once
// The building-type defaults table "\Codes\BType2020-Defaults.txt": 40 type
// records at lines 4..43 and nine lamp rows at lines 47..55.
#include "gui/project/outcome.h"

#include <array>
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

// Number texts of the type defaults: right-aligned in n characters (a
// longer text kept whole), and a number with and without its leading blank.
std::string TypeAligned(const std::string& s, std::size_t n);
std::string TypeNumber(double x);
std::string TypeNumberTrimmed(double x);

// The heating type a system number implies: 2 electric, 3 heat pump, 1 other.
int HeatingTypeOfSystem(int system);

// What a building type gives a zone: fields 4..30 (1..3, 5 and 10 are the
// zone's own), the two switches and the floor area per person, in the
// project's units.
struct TypeZoneDefaults {
    std::array<std::string, 31> fields;
    std::string natVent, daylight;
    float areaPerPerson = 0;
};

// Reads type `type`'s record into g's type tables and its switches and
// area per person into d. The message names the file on a failure.
Outcome ReadTypeRecordAndSwitches(ProjectGlobals& g, int type, TypeZoneDefaults& d);

// The zone fields of the record last read, with the code's HVAC
// efficiencies; fields the record has nothing for keep what d held.
Outcome TypeZoneFields(const ProjectGlobals& g, TypeZoneDefaults& d);

// The defaults of the project's own building type, read without changing
// the project; a failure leaves every field empty.
TypeZoneDefaults ProjectTypeZoneDefaults(const ProjectGlobals& g);

}  // namespace korvelt
