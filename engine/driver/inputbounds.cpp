/*
 * Holds the hard and usual range of every numbered input field and builds the texts that report a
 * value outside them. Values are the I-P ones the engine reads; when a field has an SI unit, the
 * value and its limits are shown in SI as the front end would convert them, so the message repeats
 * what the user typed. Further helpers make stray bytes in a line visible and spot two numbers
 * typed into one field.
 */
#include "engine/driver/inputbounds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace tavo {

namespace {

constexpr double kI16 = 32767;  // the largest value an int16 field holds

// The hard limits are generous: past them no building or climate is
// described (the coldest and hottest air ever measured lie well inside
// -150..150 F). The usual ranges only decide a warning.
constexpr std::array<InBound, static_cast<std::size_t>(InField::Count)> kBounds{{
    {"KORVELT", "weather seed", -1e9, 1e9, -1e9, 1e9, false},
    {"Con. Year", "construction year", 0, 9999, 1800, 2200, true},
    {"Orient.", "orientation", -360, 360, -360, 360, false},
    {"FloorArea", "floor area", 0, 1e8, 0, 1e7, false},
    {"Con. Cost", "construction cost", 0, 1e12, 0, 1e10, false},
    {"Occ. Days", "occupied days", 0, 7, 0, 7, false},
    {"An Hldays", "annual holidays", 0, 365, 0, 60, false},
    {"Code Num", "energy code", 0, 3, 0, 3, true},
    {"", "latitude", -90, 90, -90, 90, false},
    {"", "longitude", -180, 180, -180, 180, false},
    {"", "standard meridian", -180, 210, -180, 210, false},
    {"", "elevation", -1500, 30000, -1500, 16000, false},
    {"DB Ave:", "mean dry bulb", -150, 150, -80, 110, false},
    {"Ave Std:", "dry-bulb deviation", 0, 100, 0, 30, false},
    {"DB Max:", "mean daily maximum", -150, 150, -80, 130, false},
    {"Max Std:", "daily-maximum deviation", 0, 100, 0, 30, false},
    {"DP Ave:", "mean dew point", -150, 150, -80, 90, false},
    {"DP Std:", "dew-point deviation", 0, 100, 0, 30, false},
    {"Solar:", "daily solar radiation", 0, 10000, 0, 3500, false},
    {"Wind:", "mean wind speed", 0, 300, 0, 50, false},
    {"DesTemps:", "design temperature", -150, 150, -80, 130, false},
    {"Econ.Life", "economic life", 0, 1000, 0, 100, false},
    {"Mech.Life", "mechanical life", 0, 1000, 0, 100, false},
    {"SolarLife", "solar system life", 0, 1000, 0, 100, false},
    {"Disc.Rate", "discount rate", -100, 100, -10, 25, false},
    {"Cost Esc.", "cost escalation", -100, 100, -10, 25, false},
    {"Elec.Cost", "electricity cost", 0, 1e6, 0, 2, false},
    {"Elec.Esc.", "electricity escalation", -100, 100, -10, 25, false},
    {"Gas  Cost", "gas cost", 0, 1e6, 0, 20, false},
    {"Gas  Esc.", "gas escalation", -100, 100, -10, 25, false},
    {"WaterCost", "water cost", 0, 1e6, 0, 100, false},
    {"WaterEsc.", "water escalation", -100, 100, -10, 25, false},
    {"", "demand kW limit", 0, 1e9, 0, 1e9, false},
    {"", "demand charge", 0, 1e6, 0, 1e6, false},
    {"ID. #", "identifier", 0, kI16, 0, kI16, true},
    {"U-Factor", "U-factor", 0, 100, 0, 2, false},
    {"Solar Abs", "solar absorptance", 0, 1, 0, 1, false},
    {"Time Lag", "time lag", 0, 100, 0, 24, false},
    {"Dec. Fact", "decrement factor", 0, 1, 0, 1, false},
    {"Ins. Cost", "cost", 0, 1e6, 0, 1000, false},
    {"ID. #", "identifier", 0, kI16, 0, kI16, true},
    {"U-Factor", "U-factor", 0, 100, 0, 2, false},
    {"S.H.G.C.", "solar heat gain coefficient", 0, 1, 0, 1, false},
    {"Emissiv.", "emissivity", 0, 1, 0, 1, false},
    {"DL. Trans", "daylight transmittance", 0, 1, 0, 1, false},
    {"Ins. Cost", "cost", 0, 1e6, 0, 1000, false},
    {"", "profile number", 0, 99, 0, 99, true},
    {"", "hourly percentage", 0, 100, 0, 100, false},
    {"", "fan on/off value", 0, 1, 0, 1, false},
    {"", "thermostat set point", -50, 200, 40, 100, false},
    {"Flr. Area", "floor area", 0, 1e8, 0, 1e6, false},
    {"Int. Mass", "internal mass", 0, 1e4, 0, 200, false},
    {"No.People", "people", 0, 1e7, 0, 1e5, false},
    {"", "profile", 0, kI16, 0, 15, true},
    {"HW/person", "hot water per person", 0, 1e4, 0, 50, false},
    {"OA CFM", "outside-air rate", 0, 1e6, 0, 1e4, false},
    {"Lite Type", "lighting type", 0, kI16, 0, 99, true},
    {"Cost/sqft", "lighting cost", 0, 1e6, 0, 100, false},
    {"Watt/sqft", "lighting power", 0, 1000, 0, 5, false},
    {"Receptacle", "receptacle power", 0, 1000, 0, 20, false},
    {"HVAC Type", "HVAC type", 0, kI16, 0, kI16, true},
    {"Htg. Type", "heating type", 0, kI16, 0, kI16, true},
    {"CFM/sqft.", "airflow", 0, 1000, 0, 30, false},
    {"Inf. Rate", "infiltration rate", 0, 1000, 0, 10, false},
    {"DL Depth", "daylit depth", 0, 1e4, 0, 100, false},
    {"Target FC", "target illuminance", 0, 1e5, 0, 200, false},
    {"Stat.Pres", "fan static pressure", 0, 100, 0, 10, false},
    {"Cool SEER", "cooling efficiency", 0, 1000, 0, 50, false},
    {"Heat COP", "heating efficiency", 0, 1000, 0, 10, false},
    {"1st Cost", "first cost", 0, 1e12, 0, 1e9, false},
    {"Maint Cost", "maintenance cost", 0, 1e12, 0, 1e9, false},
    {"Wall ID.", "wall identifier", 0, kI16, 0, kI16, true},
    {"Wall Area", "wall area", 0, 1e8, 0, 1e6, false},
    {"WallOrien", "orientation", -360, 720, 0, 360, true},
    {"Surf Exp.", "surface exposure", 0, 1000, 0, 99, true},
    {"Ext. Shd.", "shade value", -1e6, 1e6, -1e6, 1e6, false},
    {"Window ID", "window identifier", 0, kI16, 0, kI16, true},
    {"Win. Area", "window area", 0, 1e8, 0, 1e6, false},
    {"Rf/Wl Slp", "slope", 0, 180, 0, 180, false},
    {"Ven. Blnd", "blind code", 0, kI16, 0, 9, true},
    {"DiffTrans", "diffuse transmittance", 0, 10, 0, 2, false},
    {"Sill High", "sill height", 0, 1e4, 0, 100, false},
    {"Window Ht", "window top height", 0, 1e4, 0, 200, false},
    {"Grnd Refl", "ground reflectance", 0, 1, 0, 1, false},
    {"No. of Flrs", "number of floors", 0, 1000, 0, 200, false},
    {"Room Height", "room height", 0, 1000, 0, 50, false},
    {"Comfort", "comfort limit", -50, 150, 15, 90, false},
}};

} // namespace

// Rows of kBounds are found by the enumerator's value, so they must follow InField order, one row
// per field; f must lie below InField::Count, as operator[] does not check.
const InBound& inBound(InField f) { return kBounds[static_cast<std::size_t>(f)]; }

bool isEscalation(InField f)
{
    return f == InField::CostEsc || f == InField::ElecEsc || f == InField::GasEsc || f == InField::WaterEsc;
}

// An empty label matches any line.
bool labelMatches(std::string_view line, std::string_view label)
{
    return labelEnd(line, label) != std::string_view::npos;
}

std::size_t labelEnd(std::string_view line, std::string_view label)
{
    // Walks label and line together: blanks in the label are dropped, blanks in the line are
    // skipped before each label character, and letters compare without case. The result is the
    // index just past the last matched byte, blanks after the label left for the caller; the label
    // "Gas  Cost" on the line "GAS COST 1.5" gives 8. A line that ends first or a byte that
    // differs gives npos.
    std::size_t i = 0;
    for (char want : label) {
        if (want == ' ')
            continue;
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            return std::string_view::npos;
        if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(want)))
            return std::string_view::npos;
        ++i;
    }
    return i;
}

std::string boundText(double v)
{
    // A value read in single precision shows the digits it was typed with
    // (1.23, not 1.2300000190734863), and a number a user can type shows
    // without an exponent (100000000, not 1e+08).
    char buf[64];
    const auto f = static_cast<float>(v);
    const bool single = std::isfinite(v) && static_cast<double>(f) == v;
    const double a = std::fabs(v);
    // Fixed form covers zero and magnitudes from 1e-9 up to but not including 1e16; smaller or
    // larger ones take the general form, which may carry an exponent. 1e8 is exact as a float and
    // prints as 100000000.
    const auto form = a == 0.0 || (a >= 1e-9 && a < 1e16) ? std::chars_format::fixed : std::chars_format::general;
    auto r = single ? std::to_chars(buf, buf + sizeof buf, f, form) : std::to_chars(buf, buf + sizeof buf, v, form);
    if (r.ec != std::errc())
        r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const SiUnit& siUnit(InField f)
{
    // The front end's conversions to I-P units: factor, offset and the
    // decimals each side keeps.
    static const SiUnit none{};
    static const SiUnit area{10.76391, 0, 1, 0, "SQ.M."};
    static const SiUnit costPerArea{1 / 10.76391, 0, 1, 0, "$/SQ.M."};
    static const SiUnit libCost{1 / 10.76391, 0, 2, 2, "$/SQ.M."};
    static const SiUnit lightCost{1 / 10.76391, 0, 2, 2, "$/SQ.M."};
    static const SiUnit wattsPerArea{1 / 10.76391, 0, 2, 2, "W/SQ.M."};
    // Under `temperature` an SI value s is written as s × 1.8 + 32 in I-P, so 20 C becomes 68 F;
    // `deviation` keeps the factor without the offset, as a spread is a difference of
    // temperatures.
    static const SiUnit temperature{1.8, 32, 1, 1, "C"};
    static const SiUnit deviation{1.8, 0, 1, 1, "C"};
    static const SiUnit setPoint{1.8, 32, 0, 0, "C"};
    static const SiUnit elevation{1 / 0.3048, 0, 0, 1, "M"};
    static const SiUnit height{3.28084, 0, 1, 1, "M"};
    static const SiUnit roomHeight{1 / 0.3048, 0, 1, 1, "M"};
    static const SiUnit solar{1 / 11.3565295, 0, 0, 0, "KJ/SQ.M."};
    static const SiUnit wind{1 / 0.44704, 0, 1, 1, "M/SEC."};
    static const SiUnit gas{1 / 9.478181, 0, 2, 2, "$/GJ"};
    static const SiUnit water{1 / 0.264172, 0, 2, 2, "$/1000 L"};
    static const SiUnit uFactor{0.1761102, 0, 3, 3, "W/SQ.M.C"};
    static const SiUnit mass{0.2048161, 0, 1, 1, "KG/SQ.M."};
    static const SiUnit hotWater{0.264172, 0, 1, 1, "L"};
    static const SiUnit oaPerPerson{1 / 0.47194744, 0, 1, 1, "L/S"};
    static const SiUnit airflow{1 / 5.0799972, 0, 1, 1, "L/S.SQ.M."};
    static const SiUnit depth{3.28084, 0, 1, 1, "M"};
    static const SiUnit illuminance{0.09290304, 0, 0, 0, "LUX"};
    static const SiUnit pressure{1 / 248.8, 0, 1, 1, "PA"};
    static const SiUnit seer{3.412141, 0, 1, 1, "W/W"};
    switch (f) {
    case InField::FloorArea:
    case InField::ZoneFloorArea:
    case InField::Area:
    case InField::WindowArea:
        return area;
    case InField::ConCost:
        return costPerArea;
    case InField::Elevation:
        return elevation;
    case InField::MeanDb:
    case InField::MaxDb:
    case InField::MeanDp:
    case InField::DesignTemp:
        return temperature;
    case InField::DbStd:
    case InField::MaxDbStd:
    case InField::DpStd:
        return deviation;
    case InField::Solar:
        return solar;
    case InField::Wind:
        return wind;
    case InField::GasCost:
        return gas;
    case InField::WaterCost:
        return water;
    case InField::WallU:
    case InField::WindowU:
        return uFactor;
    case InField::InsCost:
    case InField::WindowCost:
        return libCost;
    case InField::ProfileSetPoint:
        return setPoint;
    case InField::IntMass:
        return mass;
    case InField::HwPerPerson:
        return hotWater;
    case InField::OaRate:
        return oaPerPerson;
    case InField::LightCost:
        return lightCost;
    case InField::LightPower:
    case InField::Receptacle:
        return wattsPerArea;
    case InField::Airflow:
        return airflow;
    case InField::DaylitDepth:
        return depth;
    case InField::TargetFc:
        return illuminance;
    case InField::StaticPressure:
        return pressure;
    case InField::CoolingEff:
        return seer;
    case InField::SillHeight:
    case InField::WindowTop:
        return height;
    case InField::RoomHeight:
        return roomHeight;
    default:
        return none;
    }
}

// The outside-air rate per floor area: the factor of `airflow` with decimals of its own.
const SiUnit& siOaPerArea()
{
    static const SiUnit u{1 / 5.0799972, 0, 3, 2, "L/S.SQ.M."};
    return u;
}

namespace {

double ipOf(double si, const SiUnit& u) { return si * u.ipPerSi + u.offset; }

// Rounds half away from zero at `decimals` places through std::round: 70.74 at one decimal is
// round(707.4) / 10 = 70.7.
double rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// The I-P value the front end writes for the SI value `si`.
double writtenIp(double si, const SiUnit& u) { return rounded(ipOf(si, u), u.ipDecimals); }

std::string fixedText(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string t = buf;
    // Trailing zeros and then a bare point are cut only when the text has a point, so 1.50 becomes
    // 1.5 while 100 at zero decimals stays 100. A negative value that rounds to zero, -0.004 at
    // two decimals, goes from -0.00 to -0 and then 0.
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == '.')
            t.pop_back();
    }
    if (t == "-0")
        t = "0";
    return t;
}

// Without a unit or with a zero factor the value is shown as read.
bool converts(const SiUnit* si) { return si && si->ipPerSi != 0; }

std::string withUnit(const std::string& t, const SiUnit& u)
{
    return *u.name ? t + " " + u.name : t;
}

// The SI text of an I-P limit: rounded inwards, so that the limit as shown,
// typed and converted, still lies inside.
double siLimitValue(double ip, bool low, const SiUnit& u)
{
    // Converts the limit to SI in steps of the SI decimals and rounds inwards, up for a low limit
    // and down for a high one; the 1e-9 relative nudge keeps a limit that lands on a step, within
    // rounding error, from moving a whole step. Up to three more steps inwards follow while the
    // front end's rounded I-P of the result still lies outside. For -150 F under `temperature`:
    // -182 / 1.8 = -101.11, ceil at tenths gives -101.1, written back as -150.0, not below -150,
    // so it stands.
    const double scale = std::pow(10.0, u.siDecimals);
    const double si = (ip - u.offset) / u.ipPerSi * scale;
    double x = (low ? std::ceil(si - 1e-9 * std::fabs(si)) : std::floor(si + 1e-9 * std::fabs(si))) / scale;
    for (int k = 0; k < 3 && (low ? writtenIp(x, u) < ip : writtenIp(x, u) > ip); ++k)
        x += (low ? 1 : -1) / scale;
    return x;
}

std::string siLimit(double ip, bool low, const SiUnit& u) { return fixedText(siLimitValue(ip, low, u), u.siDecimals); }

} // namespace

std::string shownValue(double v, const SiUnit* si)
{
    if (!converts(si)) {
        // A value read in single precision shows the digits it was written with.
        return boundText(v);
    }
    const SiUnit& u = *si;
    if (!std::isfinite(v))
        return withUnit(boundText(v), u);
    // The fewest digits that the front end's conversion takes to the value
    // read: the digits the user typed, as far as the input keeps them.
    const double si0 = (v - u.offset) / u.ipPerSi;
    // Single precision keeps about seven significant digits, hence a tolerance of 2e-7 of the
    // value, and never less than 2e-7.
    const double tolerance = 2e-7 * std::max(1.0, std::fabs(v));  // read in single precision
    // Tries from 0 decimals up to three more than the unit keeps. A stored 70.7 F gives si0 of
    // about 21.5: no whole number of C gives back 70.7 F, but 21.5 does, so the text is 21.5 C; 68
    // F already fits at 20.
    for (int d = 0; d <= u.siDecimals + 3; ++d) {
        const double x = rounded(si0, d);
        if (std::fabs(writtenIp(x, u) - v) <= tolerance)
            return withUnit(fixedText(x, d), u);
    }
    // When no count of decimals gives the value back, it shows rounded at the unit's own SI
    // decimals.
    return withUnit(fixedText(rounded(si0, u.siDecimals), u.siDecimals), u);
}

std::string outsideText(double v, const InBound& b, const SiUnit* si)
{
    // With a conversion the value carries its own unit, the limits are SI rounded inwards and the
    // unit is named once after the high limit; without one, value and limits appear as read.
    if (converts(si)) {
        // A unit name that ends in a point ends the sentence too.
        const std::string high = withUnit(siLimit(b.high, false, *si), *si);
        return shownValue(v, si) + " IS OUTSIDE " + siLimit(b.low, true, *si) + " TO " + high + (high.back() == '.' ? "" : ".");
    }
    return shownValue(v) + " IS OUTSIDE " + boundText(b.low) + " TO " + boundText(b.high) + ".";
}

// Same shape as outsideText for the usual range; the sentence always ends in "; CHECK IT.", so no
// point needs dropping.
std::string unusualText(double v, const InBound& b, const SiUnit* si)
{
    if (converts(si))
        return shownValue(v, si) + " IS FAR OUTSIDE THE USUAL " + siLimit(b.usualLow, true, *si) + " TO " +
               withUnit(siLimit(b.usualHigh, false, *si), *si) + "; CHECK IT.";
    return shownValue(v) + " IS FAR OUTSIDE THE USUAL " + boundText(b.usualLow) + " TO " + boundText(b.usualHigh) +
           "; CHECK IT.";
}

// The hard comfort range in the input's units: the table's -50 to 150 F, or in SI through the
// temperature conversion rounded inwards to a tenth, -45.5 to 65.5 C, since -50 F is -45.56 C and
// 150 F is 65.56 C.
ComfortLimits comfortLimits(bool si)
{
    const InBound& b = inBound(InField::ComfortLimit);
    if (!si)
        return {b.low, b.high, "F"};
    // The conversion every temperature of the input takes, to a tenth.
    const SiUnit& c = siUnit(InField::DesignTemp);
    return {siLimitValue(b.low, true, c), siLimitValue(b.high, false, c), "C"};
}

// Copies the text with each tab as <TAB> and each other control byte, below 32 or 127, as its
// decimal value in angle brackets (a carriage return as <13>); bytes above 127 pass through
// unchanged.
std::string shownText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\t')
            out += "<TAB>";
        else if (b < 32 || b == 127)
            out += "<" + std::to_string(b) + ">";
        else
            out += c;
    }
    return out;
}

// Names a tab, a control byte or a byte above 127 for a message; printable ASCII gives an empty
// text, which the caller can test for.
std::string foreignByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b == '\t')
        return "A TAB";
    if (b < 32 || b == 127)
        return "THE CONTROL BYTE " + std::to_string(b);
    if (b > 127)
        return "THE NON-ASCII BYTE " + std::to_string(b);
    return {};
}

// True when a run of blanks inside the field has a digit or point on both sides, as in "1 2",
// which the fixed-column reader would join into 12. Leading blanks never count, since the byte
// before them is no digit, trailing blanks give false, and a sign is no part of a number here, so
// "- 5" gives false.
bool twoNumbers(std::string_view field)
{
    const auto part = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    for (std::size_t i = 1; i < field.size(); ++i) {
        if (field[i] != ' ')
            continue;
        const std::size_t j = field.find_first_not_of(' ', i);
        if (j == std::string_view::npos)
            return false;
        if (part(field[i - 1]) && part(field[j]))
            return true;
        i = j;
    }
    return false;
}

} // namespace tavo
