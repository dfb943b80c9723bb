#pragma once
// Chart values read from the results listing: plain functions that take the
// listing's lines and return what a chart window draws. The listing's units
// and location travel with the chart data; the project's own units are
// never changed by a chart.
#include "gui/results/sections.h"

#include <array>
#include <string>
#include <vector>

namespace korvelt {

// The listing's units: 1 I-P, 2 SI (from the line 13 lines after the
// "WEATHER" line of the input echo). Throws ListingError.
int ListingUnits(const Lines& listing);

// The location of the results: 44 characters from column 89 of the project
// line two lines after the "III." title. Empty when there is no section III.
std::string ListingLocation(const Lines& listing);

// The full-scale rule of every chart: span written as a number; n digits
// before the point, leading digit d (1 when 0); a one-digit whole span (or
// 0) is its own full scale, otherwise (d + 1) * 10^(n - 1).
float FullScale(double span);

// ---- Load components (peak and annual heating and cooling)
enum class LoadChart { PeakHeating = 1, PeakCooling = 2, AnnualHeating = 3, AnnualCooling = 4 };

struct LoadChartData {
    LoadChart kind = LoadChart::PeakHeating;
    int units = 1;
    std::string location;
    std::array<std::string, 10> texts;  // (1..9) the cut values of the nine categories
    std::array<double, 10> values{};    // (1..9)
    std::array<std::string, 10> labels; // (1..9) the value labels
    std::string total;                  // the total as cut
    std::string condition, date;        // peak charts: design temperature and date of the peak
    float fullScale = 0.1f;

    std::string title() const;        // "Peak Heating Loads", ...
    std::string unitsText() const;    // "kBtuh" / " kW ", "MBtu" / "GJoules"
    std::string totalLabel() const;
};
// Throws ListingError when the listing lacks the table.
LoadChartData ReadLoadChart(const Lines& listing, LoadChart kind);

// ---- Monthly energy and costs
struct MonthlyData {
    int units = 1;
    std::string location;
    int first = 0;  // index of the first month (0 January)
    int last = 0;   // calendar month of the last row (1..12)
    // Series by calendar month (1..12): loads: 0 heating, 1 cooling
    // (converted to MBtu or GJ); costs: 0 gas, 1 electricity, 2 total bill.
    std::array<std::array<double, 13>, 3> series{};
    std::array<std::string, 3> totals;  // as cut (costs), heating total (loads)
    std::string coolingTotal;           // loads: rounded converted total
    float fullScale = 1;
    std::string unitsText() const;      // loads only
};
MonthlyData ReadMonthlyLoads(const Lines& listing);
MonthlyData ReadMonthlyCosts(const Lines& listing);
// Cooling kWh to the listing's energy unit.
double CoolingFactor(int units);

// ---- Annual energy breakdown
struct BreakdownData {
    int units = 1;
    std::string location;
    std::array<std::string, 7> texts;    // (1..6) end uses as cut
    std::array<double, 7> values{};      // (1..6)
    std::array<std::string, 7> electric; // (3..6) "( n )" in kWh or MWh
    bool megawattHours = false;
    float siteEui = 0;
    float sourceEui = 0;
    float axisTop = 1;
};
BreakdownData ReadAnnualEnergy(const Lines& listing);

// ---- Energy-use-intensity comparison
struct EuiInputs {
    float siteEui = 0;
    float sourceEui = 0;
    int buildingType = 0;
    std::string typeName;
    float typeSite = 0;     // TypeEui1 of the type, kBtu per sq.ft.
    float typeSource = 0;   // TypeEui2
    int units = 1;
    std::string climateZone;
};
struct EuiComparison {
    std::string text;       // lines ended by CR LF, the last one without
    std::string siteLabel;  // the site EUI in the target chart's unit
    bool within = false;    // at or below the benchmark
};
EuiComparison CompareEui(const EuiInputs& in);

// Green-building target EUI of each thermal climate zone, in kBtu per sq.ft.
// and kWh per sq.m. (the SI value is the I-P one times 3.2, one decimal).
struct EuiTarget {
    const char* zone;
    float ip;
    float si;
};
constexpr int kEuiTargetCount = 19;
const EuiTarget* EuiTargets();
// The chart bar of a climate-zone text such as "5 A" or "3C": its index, or
// -1 when there is none. A zone given by its digit alone marks no bar.
int EuiTargetIndex(const std::string& climateZone);

}  // namespace korvelt
