/*
 * Builds sections V and VI of the main report. At each quarter's last month, or the run's end,
 * closeSeasonalProfiles turns the year state's hourly sums into per-quarter averages in
 * ReportState, which writeSeasonalProfiles prints at the run's end. writePeakDemandProfiles prints
 * the peak summer and winter days as tables and as a character plot from demandPlot, which draws
 * each hourly curve into a 30-row by 120-column grid.
 */
#include "engine/loads/rpt_demand.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

#include <algorithm>

namespace tavo {

namespace {

constexpr int kRows = 30;
constexpr int kColumns = 120;

// With scale 0.375 a value of 50 gives 18.75 + 0.5, row 19.
int plotRow(float value, float scale) { return static_cast<int>(scale * value + 0.5f); }

// Marks one profile; a cell outside the grid is not drawn.
void drawProfile(std::vector<std::string>& grid, const Slots<float, 24>& v, float scale, char key)
{
    auto mark = [&](int row, int column) {
        if (row >= 1 && row <= kRows && column >= 1 && column <= kColumns)
            grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = key;
    };
    // Column 1 holds hour 1's value; hour h then fills columns 5h−3 to 5h+1 toward hour h+1's
    // value, hour 24 heading back to hour 1.
    mark(plotRow(v[1], scale), 1);
    int start = plotRow(v[1], scale);
    for (int h = 1; h <= 24; ++h) {
        const int end = plotRow(h < 24 ? v[static_cast<std::size_t>(h + 1)] : v[1], scale);
        const int c0 = 5 * h - 3;
        const int c1 = std::min(5 * h + 1, kColumns);
        // Integer interpolation: from row 10 to row 14 the five columns get rows 11, 12, 12, 13
        // and 14.
        for (int c = c0; c <= c1; ++c) mark(start + ((c - c0 + 1) * (end - start) + 2) / 5, c);
        start = end;
    }
}

void profileTable(OutFile& out, const char* title, const Slots<float, 24>& v, float k)
{
    out.line(FixedLine().T(10).A(title).str());
    for (int first : {1, 13}) {
        FixedLine l;
        l.T(10);
        for (int h = first; h < first + 12; ++h) l.F(v[static_cast<std::size_t>(h)] * k, 9, 0);
        out.line(l.str());
    }
}

} // namespace

void closeSeasonalProfiles(const EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month)
{
    // The quarter also closes on the run's last day, so a run ending mid-quarter still averages
    // its partial quarter.
    const bool runEnds = s.options.lastDay <= s.weather.dayOfYear;
    if (month % 3 != 0 && !runEnds) return;
    // Month 3 gives 5/3 = 1, month 5 gives 7/3 = 2; the clamp keeps the index in 1–4.
    const int q = std::clamp((month + 2) / 3, 1, 4);
    const auto qi = static_cast<std::size_t>(q);
    const int calls = lc.monthState().hourlyCalls;
    // Calls since the previous close; if the count is now below the saved one, the whole count is
    // used.
    const int base = calls >= rs.hourlyCallsAtSeasonEnd ? rs.hourlyCallsAtSeasonEnd : 0;
    const float n = static_cast<float>(calls - base);
    rs.hourlyCallsAtSeasonEnd = calls;
    const YearState& y = lc.yearState();
    for (std::size_t key = 1; key <= 4; ++key) {
        // If the calls spread evenly over the 24 hours, each slot got n/24 of them; keys 1 and 2
        // are also divided by 1000. For 2160 calls the divisors are 90,000 and 90; the floor of 1
        // avoids dividing by zero.
        const float divisor = std::max(key <= 2 ? n * 1000.0f / 24.0f : n / 24.0f, 1.0f);
        // The year state is indexed hour, key, quarter; the report state quarter, key, hour.
        for (std::size_t h = 1; h <= 24; ++h) rs.seasonal[qi][key][h] = y.seasonal[h][key][qi] / divisor;
    }
    rs.seasonAveraged[qi] = 1;
}

std::vector<std::string> demandPlot(const Slots<float, 24>& summerElectric, const Slots<float, 24>& summerGas,
                                    const Slots<float, 24>& winterElectric, const Slots<float, 24>& winterGas)
{
    float emax = 0.0f, gmax = 0.0f;
    for (std::size_t h = 1; h <= 24; ++h) {
        emax = std::max({emax, summerElectric[h], winterElectric[h]});
        gmax = std::max({gmax, summerGas[h], winterGas[h]});
    }
    // Both electric curves share one scale and both gas curves another, so each pair's peak
    // reaches row 30; at or below 0.05 the scale stays 1.
    const float se = emax > 0.05f ? 30.0f / emax : 1.0f;
    const float sg = gmax > 0.05f ? 30.0f / gmax : 1.0f;
    std::vector<std::string> grid(kRows, std::string(kColumns, ' '));
    drawProfile(grid, summerElectric, se, 'A');
    drawProfile(grid, summerGas, sg, 'B');
    drawProfile(grid, winterElectric, se, 'C');
    // Later curves overwrite earlier ones where they cross, so D shows over C, B and A.
    drawProfile(grid, winterGas, sg, 'D');
    // Row 1 holds the lowest values; reversing puts the top row first for printing.
    std::reverse(grid.begin(), grid.end());
    return grid;
}

void writePeakDemandProfiles(EngineStorage& s, const LoadCalc& lc)
{
    OutFile& out = s.files.sim;
    const bool si = siReport(s);
    const RunConstants& run = lc.run();
    const DayState& d = lc.dayState();
    writePageStart(s, out, ReportSection::V);
    writeProjectBlock(s, out, run.clockHour, run.clockMinute);

    const float kg = si ? kMBtuToGJ : 1.0f;
    if (si) out.line();
    profileTable(out, "SUMMER ELECTRIC (KW EACH HR)-", d.summerElectric, 1.0f);
    out.line();
    profileTable(out, si ? "SUMMER GAS   (MJ/hr EACH HR)-" : "SUMMER GAS   (kBtuh EACH HR)-", d.summerGas, kg);
    out.line();
    profileTable(out, "WINTER ELECTRIC (KW EACH HR)-", d.winterElectric, 1.0f);
    out.line();
    profileTable(out, si ? "WINTER GAS   (MJ/hr EACH HR)-" : "WINTER GAS   (kBtuh EACH HR)-", d.winterGas, kg);

    out.line();
    out.line(FixedLine().T(7).A("PLOTS FOR ENERGY DEMAND FOR PEAK SUMMER AND WINTER DAYS").str());
    out.line();
    out.line(FixedLine().T(10).A("KEY :  A = SUMMER ELECTRIC").A("     B = SUMMER GAS").A("     C = WINTER ELECTRIC")
                 .A("     D = WINTER GAS").str());
    const std::string rule = FixedLine().T(8).rep('=', 120).str();
    out.line(rule);
    // The plot's scale is the same in both unit systems: the gas values as held.
    for (const std::string& row : demandPlot(d.summerElectric, d.summerGas, d.winterElectric, d.winterGas))
        out.line(FixedLine().T(7).A("-").A(row).A("-").str());
    out.line(rule);
    {
        FixedLine marks;
        // Each star and hour number falls on the printed column of that hour's exact value: cell
        // 5h−4, which follows the dash at column 7 and lands at column 5h+3.
        for (int c = 8; c <= 123; c += 5) marks.T(c).A("*");
        out.line(marks.str());
        FixedLine hours;
        hours.T(4);
        for (int h = 1; h <= 24; ++h) hours.I(h, 5);
        out.line(hours.str());
    }
    out.line(FixedLine().T(50).A("TIME OF DAY (HRS AFTER MIDNIGHT)").str());
}

void writeSeasonalProfiles(EngineStorage& s, const LoadCalc& lc, const ReportState& rs)
{
    OutFile& out = s.files.sim;
    const bool si = siReport(s);
    const RunConstants& run = lc.run();
    writePageStart(s, out, ReportSection::VI);
    writeProjectBlock(s, out, run.clockHour, run.clockMinute);
    out.line(FixedLine().T(7).A("KEY:").T(12).A("S = SPACE HEATING").T(34).A("W = WATER HEATING").T(56)
                 .A("A = AIR CONDITIONING").T(81).A("O = OTHER ELECTRICAL (LIGHTS, FANS AND EQUIPMENT)").str());
    const char keys[5] = {' ', 'S', 'W', 'A', 'O'};
    for (int q = 1; q <= 4; ++q) {
        out.line();
        out.line(FixedLine().T(7).A("PROFILES FOR SEASON FROM ").A(MonthNames[static_cast<std::size_t>(3 * q - 3)]).A(" TO ")
                     .A(MonthNames[static_cast<std::size_t>(3 * q - 1)]).A(" :").str());
        for (std::size_t key = 1; key <= 4; ++key) {
            if (key > 1) out.line(" ");
            // Only keys 1 and 2 convert for SI; keys 3 and 4 print as kW in both unit systems.
            const float k = si && key <= 2 ? kKBtuhToKw : 1.0f;
            const char* unit = !si && key <= 2 ? "kBtuh" : "kW   ";
            const auto& v = rs.seasonal[static_cast<std::size_t>(q)][key];
            FixedLine first;
            first.T(9).A(std::string(1, keys[key])).A(" (").A(unit).A(")").T(20);
            for (std::size_t h = 1; h <= 12; ++h) first.F(v[h] * k, 9, 1);
            out.line(first.str());
            FixedLine second;
            second.T(20);
            for (std::size_t h = 13; h <= 24; ++h) second.F(v[h] * k, 9, 1);
            out.line(second.str());
        }
    }
}

} // namespace tavo
