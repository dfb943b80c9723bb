#pragma once
// What the zone window's HVAC, heating, lighting and profile tools put into
// its boxes, without the window: the lighting power density of a lamp type,
// the heating efficiency and the cost change a heating type brings, and the
// hour lines the profile editor is given.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// ---- Lighting

// Box 11 after lamp type n is chosen: two blanks and the digit.
std::string LampTypeText(int lamp);

// The building type's code lighting power density scaled by the efficacy
// of its reference lamp over that of the chosen lamp, in single precision.
// Nothing when the tables give no basis for it (no energy code, a building
// type without a code value, a lamp without an efficacy): a density of 0
// or a division by 0 would replace the zone's lighting load.
std::optional<float> LightingPowerDensity(const ProjectGlobals& g, int lamp);

// Box 13 for a density: rounded to two decimals, standard form.
std::string LightingPowerDensityText(float lpd);

extern const char* const kNoDensityTitle;
extern const char* const kNoDensityText;

// ---- Heating

// "\codes\HTfuel.txt" under the program folder.
std::filesystem::path HeatingFuelTablePath();

// The heating efficiency text of heating type 1..3: the four characters
// from column 16 of row `type` after the two heading lines. Throws
// FileError when the table cannot be opened or ends before that row.
std::string ReadHeatingEfficiency(int type);

// The boxes the heating menu reads and writes.
struct HeatingBoxes {
    std::string system;       // box 20 (read only)
    std::string heating;      // box 21
    std::string efficiency;   // box 28
    std::string firstCost;    // box 29
    std::string maintenance;  // box 30
};

// The boxes after heating type `type` (1..3) is chosen with the efficiency
// text read for it. Moving to or from gas changes the first cost by 200;
// heat pump systems (8, 9) keep their costs; any other system's
// maintenance cost follows the first cost.
HeatingBoxes ChooseHeating(const HeatingBoxes& before, int type, const std::string& efficiency);

// Maintenance cost per ton: the first cost times 0.037 (systems 1..3),
// 0.04 (4) or 0.045 (5 and above), rounded to two decimals and
// right-aligned in five characters.
std::string MaintenanceCostText(double firstCost, double system);

// ---- Profiles

// Profile type 1..7 of a zone field (6, 8, 14, 16..19); 0 for any other.
int ProfileTypeOfField(int field);

// Lines 1..36 handed to the profile editor for profile type t: line
// 3 (p - 1) + d is the library hours of (d, p), or the project's hours
// once the project's profiles of that type were edited. Line 0 stays empty.
std::array<std::string, 37> ProfileViewLines(const ProjectGlobals& g, int type);

// ---- Switches

// The natural-ventilation rate box when the switch turns on.
std::string DefaultNatVentRate(int unitsFlag);

}  // namespace korvelt
