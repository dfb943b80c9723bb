/*
 * Reads chart values out of a results listing held as lines: each reader finds its table by a
 * marker line ("WEATHER", "ROOF", "MON", "III.", "Site", "TOT") and then cuts fixed column ranges
 * at fixed line offsets from it. Every listing reader first runs ScanUnits for the listing's units
 * and takes the location, then fills its data struct and sizes the axis with FullScale. A missing
 * marker, or a listing that ends before a needed line, throws ListingError 62 with a message
 * naming what was sought. CompareEui builds the comparison text and verdict from given inputs
 * without reading the listing. EuiTargets and EuiTargetIndex feed the target-EUI bar chart.
 */
#include "gui/results/chartdata.h"

#include "gui/project/textconv.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace korvelt {

namespace {

// Line offsets counted from a marker line: the units line is 13 after "WEATHER", the load table
// has 14 rows starting at the "ROOF" line, and the peak design line is 23 after "ROOF" with the
// date line right below it.
constexpr std::size_t kUnitsLineOffset = 13;
constexpr std::size_t kLoadRows = 14;
constexpr std::size_t kDesignLineOffset = 23;

// Being [[noreturn]] lets Find and ScanUnits fall off their end after calling it without returning
// a value.
[[noreturn]] void Missing(const std::string& what)
{
    throw ListingError(62, "The listing has no " + what + ".");
}

// Index of the first line at or after from that begins with marker.
std::size_t Find(const Lines& l, std::size_t from, std::string_view marker, const std::string& what)
{
    // The first match at or after from wins, so callers pass the index of an earlier marker to
    // skip matches that stand before it in the listing.
    for (std::size_t i = from; i < l.size(); ++i) {
        if (BeginsWith(l[i], marker)) {
            return i;
        }
    }
    Missing(what);
}

const std::string& LineAt(const Lines& l, std::size_t i, const std::string& what)
{
    // Turns an index past the end into a ListingError instead of an out-of-range read, so a
    // truncated listing is reported rather than crashing.
    if (i >= l.size()) {
        throw ListingError(62, "The listing ends inside the " + what + ".");
    }
    return l[i];
}

// The line 13 lines after the "WEATHER" line tells the units; returns the
// index of that line.
std::size_t ScanUnits(const Lines& l, int& units)
{
    std::size_t i = 0;
    for (; i < l.size(); ++i) {
        // Only columns 4 to 10 are compared, so the marker is found whatever follows it on the
        // line.
        if (Columns(l[i], 4, 10) == "WEATHER") {
            break;
        }
    }
    if (i == l.size()) {
        Missing("\"WEATHER INPUT DATA:\" line");
    }
    i += kUnitsLineOffset;
    // "SQ.M." in columns 11 to 15 of the units line means SI (2); any other text there, blanks
    // included, means I-P (1).
    units = Columns(LineAt(l, i, "input report"), 11, 15) == "SQ.M." ? 2 : 1;
    // The returned index is where the later table searches start, so a marker that happens to
    // appear in the input echo above is not taken.
    return i;
}

// The value fields of the load-component table (whole fields, so that no
// sign or leading digit is cut off), and the condition and date cuts.
struct LoadCut {
    std::size_t first, last;
    std::size_t conditionFirst, conditionLast, dateFirst, dateLast;
};
LoadCut CutOf(LoadChart k)
{
    // Peak charts cut a value field, a design-condition field and a date field; annual charts read
    // only the value field, so their condition and date cuts are zero. The empty return is reached
    // only for a value outside the four enumerators.
    switch (k) {
    case LoadChart::PeakHeating: return {26, 36, 30, 44, 30, 46};
    case LoadChart::PeakCooling: return {43, 53, 46, 60, 47, 63};
    case LoadChart::AnnualHeating: return {97, 107, 0, 0, 0, 0};
    case LoadChart::AnnualCooling: return {114, 124, 0, 0, 0, 0};
    }
    return {};
}

bool IsPeak(LoadChart k)
{
    return k == LoadChart::PeakHeating || k == LoadChart::PeakCooling;
}

int MonthIndex(std::string_view name)
{
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 0; m < 12; ++m) {
        if (name == months[m]) {
            return m;
        }
    }
    // An unknown name gives 0, the same as "JAN", so an unrecognised first row is taken as
    // January.
    return 0;
}

// The month rows of the monthly table: calls row(line, month) for each and
// returns the index of the closing rule.
template <typename F>
std::size_t MonthRows(const Lines& l, MonthlyData& d, F&& row)
{
    ScanUnits(l, d.units);
    d.location = ListingLocation(l);
    std::size_t i = Find(l, 0, "MON", "monthly summary table (\"MON\")");
    // The first month row stands 5 lines below the "MON" line.
    i += 5;
    d.first = MonthIndex(Columns(LineAt(l, i, "monthly summary table"), 1, 3));
    // month starts at the 0-based index of the first row and is raised before each row, so rows
    // get calendar months: a table starting at "JAN" (first 0) fills months 1 to 12 and leaves
    // last at 12; one starting at "APR" (first 3) can hold only 9 rows before the overflow error.
    int month = d.first;
    // The rows end at the first line that begins with "="; LineAt throws when the listing ends
    // before such a rule.
    for (; !BeginsWith(LineAt(l, i, "monthly summary table"), "="); ++i) {
        if (++month > 12) {
            throw ListingError(62, "The monthly summary table has more rows than the months of a year.");
        }
        row(l[i], month);
    }
    d.last = month;
    // Callers read their totals at fixed offsets below this rule line.
    return i;
}

}  // namespace

int ListingUnits(const Lines& listing)
{
    // The starting value of 1 never survives: ScanUnits either sets units or throws.
    int units = 1;
    ScanUnits(listing, units);
    return units;
}

std::string ListingLocation(const Lines& listing)
{
    // The bound i + 2 < size makes sure the project line two below the title exists; the first
    // "III." line wins.
    for (std::size_t i = 0; i + 2 < listing.size(); ++i) {
        if (BeginsWith(listing[i], "III.")) {
            return Columns(listing[i + 2], 89, 132);
        }
    }
    return {};
}

float FullScale(double span)
{
    // The span is written as a number and its digits are counted. For a span written "347.0" there
    // are 3 digits before the point (n 3), leading digit 3 (d 3) and unit 100; 347/100 floored is
    // 3, not 347, so the full scale is (3 + 1) * 100 = 400.
    const std::string text = NumberText(static_cast<float>(span));
    const auto point = text.find('.');
    int n = 0;
    // With no point in the text, point is npos and every non-blank character counts as a digit.
    for (std::size_t i = 0; i < text.size() && i < point; ++i) {
        n += text[i] != ' ' ? 1 : 0;
    }
    const auto firstChar = text.find_first_not_of(' ');
    double d = firstChar == std::string::npos ? 0 : TextValue(text.substr(firstChar, 1));
    if (d == 0) {
        // A leading digit of 0 (a span below 1) is treated as 1, so the axis becomes 2 units
        // rather than 1.
        d = 1;
    }
    const double unit = std::pow(10.0, n - 1);
    // This only holds when the unit is 1 and the span is a whole number (or 0), so a span of 7
    // keeps 7 as its full scale.
    if (std::floor(span / unit) == span) {
        return static_cast<float>(span);
    }
    return static_cast<float>((d + 1) * unit);
}

// ---- Load components

std::string LoadChartData::title() const
{
    switch (kind) {
    case LoadChart::PeakHeating: return "Peak Heating Loads";
    case LoadChart::PeakCooling: return "Peak Cooling Loads";
    case LoadChart::AnnualHeating: return "Annual Heating Loads";
    case LoadChart::AnnualCooling: return "Annual Cooling Loads";
    }
    return {};
}

std::string LoadChartData::unitsText() const
{
    if (IsPeak(kind)) {
        return units == 1 ? "kBtuh" : " kW ";
    }
    return units == 1 ? "MBtu" : "GJoules";
}

std::string LoadChartData::totalLabel() const
{
    const std::string head = "Total " + title() + " = " + total;
    if (IsPeak(kind)) {
        return head + (units == 1 ? " kBtuh @ " : " kW @ ") + condition + " on" + date;
    }
    return head + (units == 1 ? " MBtu." : " GJoules.");
}

LoadChartData ReadLoadChart(const Lines& l, LoadChart kind)
{
    LoadChartData d;
    d.kind = kind;
    std::size_t i = ScanUnits(l, d.units);
    d.location = ListingLocation(l);
    // The load table is searched from the units line onward, past the input echo.
    i = Find(l, i, "ROOF", "load-component table (\"ROOF\")");
    const LoadCut cut = CutOf(kind);
    std::array<std::string, kLoadRows + 1> rows;
    // Row r comes from line i + r - 1, the "ROOF" line being row 1; row 13 is never cut and stays
    // empty.
    for (std::size_t r = 1; r <= kLoadRows; ++r) {
        if (r != 13) {
            rows[r] = Columns(LineAt(l, i + r - 1, "load-component table"), cut.first, cut.last);
        }
    }
    if (IsPeak(kind)) {
        // Only the peak charts read the design and date lines, so a short listing fails here only
        // for peak charts.
        const std::string& design = LineAt(l, i + kDesignLineOffset, "peak load conditions");
        const std::string& when = LineAt(l, i + kDesignLineOffset + 1, "peak load conditions");
        d.condition = Columns(design, cut.conditionFirst, cut.conditionLast);
        d.date = Columns(when, cut.dateFirst, cut.dateLast);
    }
    // Ventilation and infiltration fold into one category.
    double air = 0;
    // Rows 8 to 11 are summed into category 8, which is rewritten through NumberText; rows 1 to 7
    // pass as cut, row 12 becomes category 9, and row 14 is the total.
    for (std::size_t r = 8; r <= 11; ++r) {
        air += TextValue(rows[r]);
    }
    for (std::size_t k = 1; k <= 7; ++k) {
        d.texts[k] = rows[k];
    }
    d.texts[8] = NumberText(air);
    d.texts[9] = rows[12];
    d.total = rows[14];

    // All four charts label their bars with the decimals the report gives,
    // so that annual cooling reads like annual heating beside it.
    double span = 0;
    for (std::size_t k = 1; k <= 9; ++k) {
        d.values[k] = TextValue(d.texts[k]);
        d.labels[k] = NumberTextTrimmed(d.values[k]);
        // The absolute value is taken because loss categories are negative and the axis runs the
        // same distance above and below zero.
        span = std::max(span, std::fabs(d.values[k]));
    }
    d.fullScale = FullScale(span);
    // The 0.1 floor keeps the full scale above zero, so the drawing code never divides a bar
    // height by zero.
    if (d.fullScale < 0.1f) {
        d.fullScale = 0.1f;
    }
    return d;
}

// ---- Monthly energy and costs

double CoolingFactor(int units)
{
    // Cooling kWh to energy: 3413 Btu per kWh gives MBtu in I-P, and 3.6 MJ per kWh gives GJ in
    // SI.
    return units == 1 ? 3413.0 / 1e6 : 3.6 / 1e3;
}

std::string MonthlyData::unitsText() const
{
    return units == 1 ? "MBtu" : "GJoules";
}

MonthlyData ReadMonthlyLoads(const Lines& l)
{
    MonthlyData d;
    // factor can only be set after MonthRows, because the units become known inside it through
    // ScanUnits.
    double factor = 1;
    const std::size_t rule = MonthRows(l, d, [&](const std::string& line, int m) {
        // Heating is taken as cut from columns 4 to 12; cooling from columns 31 to 39 is kWh and
        // is converted to the energy unit.
        d.series[0][static_cast<std::size_t>(m)] = TextValue(Columns(line, 4, 12));
        d.series[1][static_cast<std::size_t>(m)] = TextValue(Columns(line, 31, 39)) * CoolingFactor(d.units);
    });
    factor = CoolingFactor(d.units);
    const std::string& totals = LineAt(l, rule + 1, "monthly summary table");
    d.totals[0] = Columns(totals, 4, 12);
    d.totals[1] = Columns(totals, 31, 39);
    // The cooling total is rounded to one decimal after converting: 12000 kWh in I-P gives 12000 *
    // 10 * 0.003413 = 409.56, plus 0.5 floored to 410, divided by 10 = 41.0 MBtu.
    d.coolingTotal = NumberText(std::floor(TextValue(d.totals[1]) * 10 * factor + 0.5) / 10);
    double span = 0;
    // Only the months the table filled (first + 1 to last) enter the span, and both series share
    // one axis.
    for (int m = d.first + 1; m <= d.last; ++m) {
        span = std::max({span, d.series[0][static_cast<std::size_t>(m)], d.series[1][static_cast<std::size_t>(m)]});
    }
    // An all-zero or negative span is replaced by 1 so the axis still has a height.
    d.fullScale = FullScale(span <= 0 ? 1 : span);
    return d;
}

MonthlyData ReadMonthlyCosts(const Lines& l)
{
    MonthlyData d;
    const std::size_t rule = MonthRows(l, d, [&](const std::string& line, int m) {
        d.series[0][static_cast<std::size_t>(m)] = TextValue(Columns(line, 80, 87));
        d.series[1][static_cast<std::size_t>(m)] = TextValue(Columns(line, 105, 113));
        d.series[2][static_cast<std::size_t>(m)] = TextValue(Columns(line, 114, 122));
    });
    // The costs line is the second line below the rule, one below the energy totals that
    // ReadMonthlyLoads reads.
    const std::string& costs = LineAt(l, rule + 2, "monthly summary table");
    d.totals[0] = Columns(costs, 80, 87);
    d.totals[1] = Columns(costs, 105, 113);
    d.totals[2] = Columns(costs, 114, 122);
    double span = 0;
    for (int m = d.first + 1; m <= d.last; ++m) {
        // Only the total-bill series sets the axis; gas and electricity are drawn against that
        // same scale.
        span = std::max(span, d.series[2][static_cast<std::size_t>(m)]);
    }
    d.fullScale = FullScale(span <= 0 ? 1 : span);
    return d;
}

// ---- Annual energy breakdown

namespace {

// The end uses carry one decimal of MBtu (or GJ), some 15 kWh; the monthly
// summary's annual row above them holds the same year in whole kWh. Where
// that row gives a figure, it is the one shown, so that the breakdown and the
// monthly table never disagree. Its lights-and-appliances total is split
// between lighting and equipment in the ratio of their end uses.
void TakeMonthlyKwh(const Lines& l, std::size_t from, std::size_t to, const std::array<double, 7>& uses,
                    std::array<double, 7>& kwh)
{
    // The search keeps going after a match, so the last "TOT" line between from and to is used;
    // tot left equal to to means none was found and the computed kWh stay.
    std::size_t tot = to;
    for (std::size_t i = from; i < to; ++i) {
        if (BeginsWith(l[i], "TOT")) {
            tot = i;
        }
    }
    if (tot == to) {
        return;
    }
    auto field = [&](int first, int last, double& value) {
        const std::string text = Columns(l[tot], first, last);
        // A blank field returns false and leaves value as it was, so a blank column in the row
        // keeps the kWh derived from the end use.
        if (text.find_first_not_of(' ') == std::string::npos) {
            return false;
        }
        value = TextValue(text);
        return true;
    };
    field(31, 39, kwh[3]);
    field(40, 48, kwh[4]);
    double lightsAndAppliances = 0;
    const double share = uses[5] + uses[6];
    // The split needs end-use shares above zero. For a row total of 10000 kWh with uses of 20 and
    // 30: lighting gets floor(10000 * 20 / 50 + 0.5) = 4000 and equipment gets 10000 - 4000 =
    // 6000, so the two always add up to the row total exactly.
    if (field(49, 57, lightsAndAppliances) && share > 0) {
        kwh[5] = std::floor(lightsAndAppliances * uses[5] / share + 0.5);
        kwh[6] = lightsAndAppliances - kwh[5];
    }
}

}  // namespace

BreakdownData ReadAnnualEnergy(const Lines& l)
{
    BreakdownData d;
    const std::size_t u = ScanUnits(l, d.units);
    // Section III is searched from the units line; its project line two below gives the same
    // location columns as ListingLocation.
    const std::size_t title = Find(l, u, "III.", "section III (\"III.\")");
    d.location = Columns(LineAt(l, title + 2, "section III"), 89, 132);
    // The end-use line is searched from three lines below the title, below the project line.
    const std::size_t site = Find(l, title + 3, "Site", "end-use line (\"Site\") in section III");
    const std::string& uses = l[site];
    // Whole ten-character fields, so that no leading digit is cut off.
    for (std::size_t k = 1; k <= 6; ++k) {
        // Field k spans columns 16 + 10(k - 1) to 25 + 10(k - 1): end use 1 is columns 16 to 25,
        // end use 6 is 66 to 75.
        d.texts[k] = Columns(uses, 16 + 10 * (k - 1), 25 + 10 * (k - 1));
        d.values[k] = TextValue(d.texts[k]);
    }
    // The site and source EUIs are on the line right under the end uses.
    const std::string& whole = LineAt(l, site + 1, "whole-building line");
    d.siteEui = static_cast<float>(TextValue(Columns(whole, 50, 56)));
    d.sourceEui = static_cast<float>(TextValue(Columns(whole, 104, 110)));

    // The electric end uses in kWh, or all four in MWh when one of them
    // passes 1000 kWh (one unit for the row).
    std::array<double, 7> kwh{};
    for (std::size_t k = 3; k <= 6; ++k) {
        // End uses 3 to 6 are turned into kWh: MBtu times 1e6 / 3413 in I-P, GJ times 277.7778 in
        // SI.
        kwh[k] = d.units == 1 ? 1e6 * d.values[k] / 3413 : d.values[k] * 277.7778;
    }
    TakeMonthlyKwh(l, title, site, d.values, kwh);
    for (std::size_t k = 3; k <= 6; ++k) {
        // The flag can only be set for an SI listing, and one end use above 1000 kWh switches all
        // four to MWh.
        d.megawattHours = d.megawattHours || (d.units != 1 && kwh[k] > 1000);
    }
    for (std::size_t k = 3; k <= 6; ++k) {
        const double shown = d.megawattHours ? kwh[k] / 1000 : kwh[k];
        // The shown value is floored, not rounded.
        d.electric[k] = "(" + NumberText(std::floor(shown)) + " )";
    }
    double top = 0;
    for (std::size_t k = 1; k <= 6; ++k) {
        // Negative end uses never raise top, which starts at 0.
        if (d.values[k] > top) {
            top = d.values[k];
        }
    }
    // All end uses 0: an axis of 1 with no bars, rather than a division by 0.
    d.axisTop = top > 0 ? FullScale(top) : 1.0f;
    return d;
}

// ---- Energy-use-intensity comparison

EuiComparison CompareEui(const EuiInputs& in)
{
    struct SubType {
        int type;
        const char* first;
        const char* second;
        float site, source;
    };
    // For these building types the first name replaces the type's own name, and the second row's
    // site figure, not the type's, becomes the benchmark.
    static const SubType subTypes[] = {
        {3, "Main bank", "Branch bank", 87, 252},
        {16, "Clinic", "Doctor's office", 44, 117},
        {33, "Single family home", "Mobile home", 80, 151},
        {34, "Retail store", "Shopping mall", 94, 237},
        {35, "K-12 school", "University", 131, 263},
    };
    const bool ip = in.units == 1;
    // 11.36 converts kBtu per sq.ft. to MJ per sq.m., so the survey figures follow the listing's
    // units.
    const float f = ip ? 1.0f : 11.36f;
    const std::string mainUnit = ip ? "kBtu/sq.ft." : "MJ/sq.m.";
    const std::string kwhUnit = ip ? "kWh/sq./ft." : "kWh/sq.m.";
    const std::string crlf = "\r\n";
    // k is the site EUI in kWh per unit of floor area: 0.293 kWh per kBtu in I-P, 0.278 kWh per MJ
    // in SI, rounded to one decimal.
    const float k = CheckedRound(static_cast<double>(in.siteEui) * (ip ? 0.293 : 0.278), 1);

    std::string t = "Your " + in.typeName + " performance is:" + crlf;
    t += "**Site Line EUI = " + NumberTextTrimmed(in.siteEui) + "  " + mainUnit + " (or " + NumberTextTrimmed(k) +
         " " + kwhUnit + ")" + crlf;
    t += "**Source Line EUI = " + NumberTextTrimmed(in.sourceEui) + " " + mainUnit + crlf;
    t += crlf + "Typical EUI values from the ENERGY STAR 2024 table (mostly CBECS 2018) were:" +
         crlf;

    const float b1 = CheckedRound(static_cast<double>(in.typeSite) * f, 0);
    const float b2 = CheckedRound(static_cast<double>(in.typeSource) * f, 0);
    const std::string typePart = " Buildings (Type " + NumberTextTrimmed(in.buildingType) + "):";
    const SubType* sub = nullptr;
    for (const SubType& s : subTypes) {
        if (s.type == in.buildingType) {
            sub = &s;
        }
    }
    float benchmark = b1;
    // A chosen type the survey has no row for is stored as 0 and 0.
    const bool noValue = in.buildingType > 0 && in.typeSite <= 0;
    t += "**For " + (sub ? std::string(sub->first) : in.typeName) + typePart + crlf;
    if (noValue) {
        t += "  Site Line EUI = no survey value or " + crlf;
        t += "  Source Line EUI = no survey value";
    } else {
        t += "  Site Line EUI = " + NumberTextTrimmed(b1) + " " + mainUnit + " or " + crlf;
        t += "  Source Line EUI = " + NumberTextTrimmed(b2) + " " + mainUnit;
    }
    if (sub) {
        const float s1 = CheckedRound(static_cast<double>(sub->site) * f, 0);
        const float s2 = CheckedRound(static_cast<double>(sub->source) * f, 0);
        t += crlf + "**For " + sub->second + typePart + crlf;
        t += "  Site Line EUI = " + NumberTextTrimmed(s1) + " " + mainUnit + " or Source Line EUI = " +
             NumberTextTrimmed(s2) + " " + mainUnit + crlf;
        benchmark = s1;
    }
    t += crlf + crlf;

    EuiComparison out;
    // At or below the benchmark, as the indicator picture says; a type
    // without a benchmark gets the warning.
    out.within = benchmark > 0 && in.siteEui <= benchmark;
    if (out.within) {
        // The saving in whole percent: benchmark 100 and site EUI 80 give (100 - 80) * 100 / 100 =
        // 20 %.
        const float p = CheckedRound((static_cast<double>(benchmark) - in.siteEui) * 100 / benchmark, 0);
        t += "Congratulations!" + crlf;
        t += "** Your Site Line Consumption is " + NumberTextTrimmed(p) + " % less than CBECS." + crlf;
        t += "  (though this may not meet the Green Building Target EUI shown below for Climate Zone " +
             in.climateZone + ")";
    } else if (noValue && !sub) {
        // Nothing to compare with: saying "above" would be a false verdict.
        t += "The survey gives no value for this building type." + crlf;
        t += "  (compare with the Green Building Target EUI shown below for Climate Zone " + in.climateZone + ")";
    } else {
        t += "NOTE: Site Line EUI above the CBECS group!" + crlf;
        t += "[Consider some improvements or check for simple errors, possibly large skylights or very high "
             "occupancy.]";
    }
    out.text = t;
    // The I-P label is the site EUI itself; the SI label is k in kWh per sq.m., the unit of the
    // target chart's SI bars.
    out.siteLabel = NumberText(ip ? in.siteEui : k);
    return out;
}

const EuiTarget* EuiTargets()
{
    // A function-local static table of kEuiTargetCount entries, one per zone, in the order the
    // chart draws its bars.
    static const EuiTarget targets[kEuiTargetCount] = {
        {"0A", 27.5f, 88.0f}, {"0B", 28.9f, 92.5f}, {"1A", 26.0f, 83.2f}, {"1B", 27.1f, 86.7f},
        {"2A", 25.5f, 81.6f}, {"2B", 23.3f, 74.6f}, {"3A", 23.3f, 74.6f}, {"3B", 22.2f, 71.0f},
        {"3C", 19.8f, 63.4f}, {"4A", 22.6f, 72.3f}, {"4B", 21.4f, 68.5f}, {"4C", 21.0f, 67.2f},
        {"5A", 22.0f, 70.4f}, {"5B", 21.6f, 69.1f}, {"5C", 19.9f, 63.7f}, {"6A", 23.7f, 75.8f},
        {"6B", 22.4f, 71.7f}, {"7A", 23.9f, 76.5f}, {"8A", 25.3f, 81.0f},
    };
    return targets;
}

int EuiTargetIndex(const std::string& climateZone)
{
    std::string key;
    for (char ch : climateZone) {
        if (ch != ' ') {
            // Spaces are dropped and letters upper-cased, so "5 a" becomes "5A"; any other bare
            // digit, or an empty text, matches no zone and gives -1.
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
    }
    // Zones 7 and 8 have one moisture regime; a bare 7 or 8 is that bar.
    if (key == "7" || key == "8") {
        key += 'A';
    }
    for (int i = 0; i < kEuiTargetCount; ++i) {
        if (key == EuiTargets()[i].zone) {
            return i;
        }
    }
    return -1;
}

}  // namespace korvelt
