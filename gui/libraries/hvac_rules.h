#pragma once
// The HVAC system catalog's fixed-column listing of the grid, without its
// window: two lines per system, in both unit systems.
#include "gui/project/outcome.h"

#include <array>
#include <filesystem>
#include <optional>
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

// A grid cell of rows 0..14 that the listing cannot take as shown.
struct HvacCellProblem {
    int row = -1;
    int col = -1;
    std::string why;
};

// The listing: three heading lines, then an electric-heat and a gas-heat
// line for every grid row with an id; lines end in CR LF. `overflow`, when
// given, receives the first cell whose item ran into the next column.
std::string HvacListingText(const HvacGrid& grid, int unitsFlag, HvacCellProblem* overflow = nullptr);

// What the listing would not hold as typed: an id other than the table's
// own (an empty id leaves the system out), a number column that is not
// digits with at most one point, an item wider than its place.
std::optional<HvacCellProblem> HvacListingProblem(const HvacGrid& grid, const HvacGrid& table, int unitsFlag);

// Writes the listing to `path` (through a temporary name).
Outcome WriteHvacListing(const HvacGrid& grid, int unitsFlag, const std::filesystem::path& path);

}  // namespace korvelt
