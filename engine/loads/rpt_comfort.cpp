/*
 * Writes the comfort report at each month end. In the first month of each quarter it prints, per
 * zone, the hottest and coldest day's hourly outdoor, indoor, mean surface and operative
 * temperatures and humidity, then the month's hours below, within and above the comfort band.
 * Every month it adds the zones' averaged hours and degree-hours into the running totals in
 * ReportState and prints them, so those totals carry across the run's months.
 */
#include "engine/loads/rpt_comfort.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

#include <algorithm>

namespace tavo {

namespace {

// The line is taken by value, so each caller's prefix gets its own copy with the band text from
// column 33.
FixedLine bandText(FixedLine l, int low, int high)
{
    l.T(33).A("Cold(<").I(low, 2).A(") ---- Comfortable(").I(low, 2).A("-").I(high, 2)
        .A(") ---- Hot(>").I(high, 2).A(")<---(Operative Temperature)");
    return l;
}

// One row of 24 hourly values; temperatures converted for SI reports.
std::string dayRow(const char* label, const Slots<float, 24>& values, bool convert)
{
    FixedLine l;
    l.A(label);
    // Slots are read 1 to 24; the humidity row passes convert false, so only temperatures go to
    // Celsius.
    for (std::size_t h = 1; h <= 24; ++h) l.F(convert ? toCelsius(values[h]) : values[h], 4, 0);
    return l.str();
}

} // namespace

int comfortShare(float hours, float total)
{
    // The negated test also returns 0 for a negative or NaN total, not only for zero.
    if (!(total > 0.0f)) return 0;
    // Rounds half up: 1 hour of 8 gives 12.5 + 0.5, shown as 13.
    return static_cast<int>(hours * 100.0f / total + 0.5f);
}

std::string comfortHoursGroups(FixedLine& line, float cold, float comfortable, float hot)
{
    const float total = cold + comfortable + hot;
    // Appends to the caller's line, which keeps the added text; the string returned is that whole
    // line.
    line.T(24);
    for (float v : {cold, comfortable, hot}) line.F(v, 13, 0).A("(").I(comfortShare(v, total), 3).A("%)");
    line.A("   (").F(total, 6, 0).A(" Occupied Hours)");
    return line.str();
}

void writeComfortMonth(EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month)
{
    OutFile& out = s.files.flt;
    const bool si = siReport(s);
    const RunConstants& run = lc.run();
    const int low = run.comfortShownLow;
    const int high = run.comfortShownHigh;
    // Clamping keeps the zone loops inside the zone arrays even when the count read is negative or
    // too large.
    const int zones = std::clamp(s.zonesRead, 0, MaxZones);
    const char* name = month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month - 1)] : "   ";

    // True for months 1, 4, 7 and 10; every detail block after January starts on a new page.
    if ((month + 2) % 3 == 0) {
        if (month > 1) out.line(std::string(1, FormFeed));
        writeProjectBlock(s, out, run.clockHour, run.clockMinute);
        out.line(FixedLine().T(5).A("Floating space temperatures and comfort conditions:").str());
        out.line();
        out.line(std::string("*** COMFORT CONDITIONS FOR ") + name + " ***");
        out.line();
        {
            FixedLine l;
            l.A(" Time=").T(10);
            for (int h = 1; h <= 24; ++h) l.I(h, 4);
            out.line(l.str());
        }
        const ExtremeDay& hot = lc.hotDay();
        const ExtremeDay& cold = lc.coldDay();
        for (int z = 1; z <= zones; ++z) {
            const auto zi = static_cast<std::size_t>(z);
            const Zone& zn = s.zones[zi];
            out.line();
            out.line(FixedLine().A(" ZONE").A(padRight(zn.numberText, 5)).A(" - Temperatures and Relative Humidities:")
                         .T(51).A("  [ ").A(padRight(zn.name, 20)).A("]").str());
            // Compares addresses to choose the heading; the hot day is written first.
            for (const ExtremeDay* day : {&hot, &cold}) {
                out.line(day == &hot ? " HOTTEST Day This Month:" : " COLDEST Day This Month:");
                out.line(dayRow("  Outdoor=", day->outdoorDb, si));
                out.line(dayRow("  Indoor =", day->air[zi], si));
                out.line(dayRow("  Rm. MRT=", day->meanSurface[zi], si));
                out.line(dayRow("  Op.Temp=", day->operative[zi], si));
                out.line(dayRow("  Room RH=", day->relHumidity[zi], false));
            }
            out.line(bandText(FixedLine().A(" COMFORT Criteria:"), low, high).str());
            const auto& c = lc.zone(z).comfort;
            FixedLine hours;
            hours.T(10).A("Hrs This Month");
            out.line(comfortHoursGroups(hours, c[kHoursBelow], c[kHoursWithin], c[kHoursAbove]));
        }
    }

    ComfortTotals& t = rs.comfort;
    if (zones > 0) {
        const float n = static_cast<float>(zones);
        for (int z = 1; z <= zones; ++z) {
            const auto& c = lc.zone(z).comfort;
            // Dividing each zone's month by the zone count adds the month's zone average: two
            // zones with 100 and 50 cold hours add 75.
            t.coldHours += c[kHoursBelow] / n;
            t.comfortableHours += c[kHoursWithin] / n;
            t.hotHours += c[kHoursAbove] / n;
            t.tooColdDegreeHours += c[kDegreeHoursBelow] / n;
            t.tooHotDegreeHours += c[kDegreeHoursAbove] / n;
            t.totalDegreeHours += (c[kDegreeHoursBelow] + c[kDegreeHoursAbove]) / n;
        }
    }
    out.line();
    out.line(std::string(" AVERAGE Indoor Comfort Conditions For All Zones Through") + name + ":");
    out.line(bandText(FixedLine().A("  Cumulative Hours This Year:"), low, high).str());
    {
        FixedLine l;
        out.line(comfortHoursGroups(l, t.coldHours, t.comfortableHours, t.hotHours));
    }
    out.line();
    out.line(FixedLine().A("  Cumulative Degree-Hours:").T(33).A("Too Cold(<").I(low, 2).A(") --").A(" Too Hot(>").I(high, 2)
                 .A(") -- Total Discomfort").str());
    // Temperatures are held in Fahrenheit and go through toCelsius for SI, and a Celsius degree
    // spans 1.8 of them, so SI degree-hours are divided.
    const float k = si ? 1.8f : 1.0f;
    out.line(FixedLine().T(26).F(t.tooColdDegreeHours / k, 17, 0).F(t.tooHotDegreeHours / k, 17, 0)
                 .F(t.totalDegreeHours / k, 17, 0).str());
}

} // namespace tavo
