#pragma once
// The project's weather text turned into month tables, converted between
// unit systems, and the three design temperatures derived from it. All
// weather arithmetic is done in I-P units.
#include <array>
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;

// The two station lines of the WEATHER block. Line 1: "          HDD = ",
// the heating degree-day text in columns 17-28, "CDD = ", the cooling text in
// 35-46 (each blank-padded or cut to 12), then the column heading to 80.
// Line 2: the location padded to 50, the WMO text as given (51-56 when it has
// six characters), then latitude, longitude, time zone and elevation, each
// right-aligned in 6 (57-62, 63-68, 69-74, 75-80) with a blank or its minus
// sign before it. A longer number is given with fewer decimals so that it
// fits, as FixedFieldText lays it ("-104.65" as "-104.6", "1649.9" as
// "1650"); any other longer text is written whole. The elevation is always the line's last six characters.
std::string StationHeadingLine(std::string_view heatingText, std::string_view coolingText);
std::string StationValuesLine(std::string_view location, std::string_view wmo, std::string_view latitude,
                              std::string_view longitude, std::string_view timeZone, std::string_view elevation);

// A station value (latitude, longitude, time zone, elevation) as its field
// of line 2 holds it: its own digits, as many as the six columns hold with a
// blank or its minus sign before them. A value held in single precision
// rounds as held (-104.65 is held as -104.6500015: -104.7). Every pick
// shows and stores this one text.
std::string StationFieldText(float value);
// An elevation of feet as an SI station line holds it: a tenth of a metre,
// laid as StationFieldText lays it.
std::string StationElevationSI(float feet);

// The fields of the two lines as texts, blanks kept; a field the line does not
// reach is empty or short.
struct StationHeadingTexts {
    std::string heating;  // 17-28
    std::string cooling;  // 35-46
};
StationHeadingTexts ReadStationHeading(std::string_view line);

struct StationValueTexts {
    std::string wmo;        // 51-56
    std::string latitude;   // 57-62
    std::string longitude;  // 63-68
    std::string timeZone;   // 69-74
    std::string elevation;  // the last six characters
};
StationValueTexts ReadStationValues(std::string_view line);

// Line 2 with its elevation replaced: right-aligned in the last six columns
// (75-80 on a line in the layout above), a longer text whole.
std::string WithStationElevation(std::string_view line, std::string_view elevation);

// Hours between a time zone (hours east of Greenwich) and the time of a
// longitude (degrees, east positive), taken across the date line the short
// way: at most 12.
double TimeZoneHoursOff(double zoneHours, double longitude);

// Station elevation: feet after ParseWeatherRecord, metres after
// WeatherRecordToSI. Read by ComputeDesignTemps and the converting writers.
float& WeatherElevation();

using MonthTable = std::array<std::string, 13>;  // 1..12 used

// Splits one statistic line (values only) into months 1..12. Each entry is
// the token as it stood, blanks in front included, passed through convert.
// Months the line does not reach are left empty.
template <typename Convert>
void SplitStatisticLine(std::string_view line, MonthTable& table, Convert convert);

// The month table that statistic line i (4..11) fills.
MonthTable& StatisticTable(ProjectGlobals& g, int line);

void ParseWeatherRecord(ProjectGlobals& g);
void WeatherRecordToSI(ProjectGlobals& g);

// Saturation pressure of water vapour (inHg) at t (F); never below 0.0001.
float SaturationPressure(float t);

// Summer dry bulb, summer wet bulb and winter dry bulb (F) from the month
// tables (I-P) and the station elevation in feet.
struct DesignTempValues {
    double summerDryBulb = 0;
    double summerWetBulb = 0;
    double winterDryBulb = 0;
};
DesignTempValues DesignTempsFromTables(const ProjectGlobals& g, float elevationFeet);

// Wet bulb (F) for the design dew point and its coincident dry bulb at the
// station pressure (inHg), before rounding.
double DesignWetBulb(float dewPoint, double dryBulb, float pressure);

// A month's summer and winter design dry bulbs, from its mean and daily
// maximum dry bulbs and their deviations (any one temperature scale).
double MonthSummerDesign(double dbMax, double maxStd);
double MonthWinterDesign(double dbAve, double dbStd, double dbMax, double maxStd);

// Sets DesignTemps 1..3 in the project's units.
void ComputeDesignTemps(ProjectGlobals& g);

// Rounds to a tenth with halves going up (-3.25 gives -3.2).
double RoundTenthUp(double value);

// ---------------------------------------------------------------------------

template <typename Convert>
void SplitStatisticLine(std::string_view line, MonthTable& table, Convert convert)
{
    // A short line must not leave an earlier project's months behind.
    for (int m = 1; m <= 12; ++m) {
        table[static_cast<std::size_t>(m)].clear();
    }
    char previous = ' ';
    std::string token;
    int count = 0;
    for (std::size_t i = 0; i < line.size() && count < 12; ++i) {
        const char c = line[i];
        const bool last = i + 1 == line.size();
        if ((c == ' ' && previous != ' ') || last) {
            ++count;
            if (last) {
                token += c;
            }
            table[static_cast<std::size_t>(count)] = convert(token);
            token.clear();
        } else {
            token += c;
        }
        previous = c;
    }
}

}  // namespace korvelt
