#include "engine/driver/inputbounds.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>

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

const InBound& inBound(InField f) { return kBounds[static_cast<std::size_t>(f)]; }

bool labelMatches(std::string_view line, std::string_view label)
{
    return labelEnd(line, label) != std::string_view::npos;
}

std::size_t labelEnd(std::string_view line, std::string_view label)
{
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
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string outsideText(double v, const InBound& b)
{
    return boundText(v) + " IS OUTSIDE " + boundText(b.low) + " TO " + boundText(b.high) + ".";
}

std::string unusualText(double v, const InBound& b)
{
    return boundText(v) + " IS FAR OUTSIDE THE USUAL " + boundText(b.usualLow) + " TO " + boundText(b.usualHigh) +
           "; CHECK IT.";
}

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
