#pragma once
// The words the windows name their number boxes by, kept here so that a
// save in the other units names a value as its window does.
#include <array>

namespace korvelt {

// Project Information's number boxes from the building rotation on.
inline constexpr std::array<const char*, 5> kProjectNumberBoxNames = {
    "building rotation", "floor area", "structural cost", "occupied days per week", "annual holidays"};

// Economics' boxes, by the economics record's index.
inline constexpr std::array<const char*, 11> kEconomicsBoxNames = {
    "economic life", "mechanical system life", "solar system life", "discount rate", "building cost escalation",
    "electric cost", "electric escalation", "gas / oil cost", "gas / oil escalation", "water cost",
    "water escalation"};

// The weather form's statistic rows; a box is named by its row and month
// ("Solar Radiation: Nov").
inline constexpr const char* kStatRowHeadings[8] = {"Dry Bulb Ave:",   "Ave. Std. Dev:", "Dry Bulb Max:",
                                                    "Max. Std. Dev:",  "Dewpoint Ave:",  "DP Std. Dev:",
                                                    "Solar Radiation:", "Wind Speed:"};

// The run window's design temperature boxes.
inline constexpr const char* kDesignTempNames[3] = {"Summer Dry-Bulb", "Summer Wet-Bulb", "Winter Dry-Bulb"};

// A zone field's number box in words ("first cost"); "" for fields 1, 2,
// 9 and 10, which have no number box.
const char* ZoneFieldWords(int field);
// A surface table column (1..14) in words ("sill height"); "" for the
// columns without a number box.
const char* SurfaceColumnWords(int column);

}  // namespace korvelt
