#pragma once
// The HVAC system catalog's fixed-column listing of the grid, without its
// window: two lines per system, in both unit systems.
#include "gui/project/outcome.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvelt {

inline constexpr int kHvacSystems = 15;

// The texts of one grid row, in the grid's column order.
enum HvacColumn { HvId, HvDes, HvFeature, HvBldApp, HvStpres, HvSeer, HvTemp, HvFcost, HvMcost, HvHeater, HvHtcop };
struct HvacGridRow {
    std::array<std::string, 11> cell;
};
using HvacGrid = std::array<HvacGridRow, kHvacSystems>;  // grid rows 0..14

// The number at the start of a box's text, blanks anywhere skipped; 0 when
// the text does not start with a number.
double HvacGridNumber(std::string_view text);

// The listing: three heading lines, then an electric-heat and a gas-heat
// line for every grid row with an id; lines end in CR LF.
std::string HvacListingText(const HvacGrid& grid, int unitsFlag);

// Writes the listing to `path` (through a temporary name).
Outcome WriteHvacListing(const HvacGrid& grid, int unitsFlag, const std::filesystem::path& path);

}  // namespace korvelt
