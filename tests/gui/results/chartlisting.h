#pragma once
// A hand-made listing holding what the chart readers cut, each value placed
// in its documented columns of the engine report.
#include <array>
#include <string>
#include <vector>

namespace korvelt::test {

struct ChartListing {
    bool si = false;
    std::string location = "Testville Intl Arpt, ZZ";
    // Load-component rows 1..12 (13 is the rule, 14 the totals): peak
    // heating, peak cooling, annual heating, annual cooling texts.
    std::array<std::array<std::string, 4>, 15> loads{};
    std::string designHeat = "    7.5  DEG F ", designCool = "    83.2  DEG F";
    std::string dateHeat = "  1 JAN  8 A.M.  ", dateCool = "  7 AUG  2 P.M.  ";
    // Monthly rows from month `first` (0 January): heating, cooling kWh,
    // gas cost, electricity cost, total bill.
    int first = 0;
    std::vector<std::array<std::string, 5>> months;
    std::array<std::string, 5> totals{}, costs{};
    // End uses 1..6 (10-character fields) and the EUIs.
    std::array<std::string, 7> uses{};
    std::string siteEui = "   41.2", sourceEui = "   83.6";

    bool withSectionThree = true;
    bool withLoadTable = true;
    bool withMonthlyTable = true;

    std::string build() const;
};

// text right-aligned in columns first..last of line (1-based), blanks added.
void PutField(std::string& line, int first, int last, const std::string& text);

}  // namespace korvelt::test
