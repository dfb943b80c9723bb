/*
 * Reads and writes the weather record's station lines and monthly statistic lines, and derives the
 * design temperatures from them. ParseWeatherRecord fills the month tables in I-P and sets the
 * shared elevation in feet, converting when UnitsFlag is 2. WeatherRecordToSI turns the tables and
 * the elevation into SI. ComputeDesignTemps reads both to fill DesignTemps. The elevation lives in
 * one static reached through WeatherElevation, so its unit depends on which of these calls ran
 * last.
 */
#include "gui/project/weatherrec.h"

#include "gui/project/globals.h"
#include "gui/project/textconv.h"

#include <cmath>

namespace korvelt {

namespace {

// The last n characters of s, or all of s when it is shorter.
std::string Tail(std::string_view s, std::size_t n)
{
    return std::string(s.size() <= n ? s : s.substr(s.size() - n));
}

// Characters from..to (1-based) of s; whatever of them s holds.
std::string Columns(std::string_view s, std::size_t from, std::size_t to)
{
    // A line shorter than `from` gives an empty text. A line that ends inside the range gives what
    // it holds, because substr clamps the count.
    if (s.size() < from) {
        return {};
    }
    return std::string(s.substr(from - 1, to - from + 1));
}

// Blank-padded on the right to width; a longer text whole.
std::string PadRight(std::string_view text, std::size_t width)
{
    std::string s(text);
    if (s.size() < width) {
        s.append(width - s.size(), ' ');
    }
    return s;
}

// Right-aligned in width; a longer text whole.
std::string PadLeft(std::string_view text, std::size_t width)
{
    std::string s;
    if (text.size() < width) {
        s.assign(width - text.size(), ' ');
    }
    s += text;
    return s;
}

constexpr std::size_t kStationFieldWidth = 6;

// Trimmed here because the callers right-align the result again. A text that cannot be fitted
// comes back whole and can be wider than six columns.
std::string FitStationField(std::string_view text)
{
    // The engine and the project reader split the station values at blanks
    // and signs: a longitude keeps its decimal ("-104.7").
    return TrimBlanks(FixedFieldText(text, kStationFieldWidth, true));
}

// Wet-bulb search steps; a real climate converges in well under 30.
constexpr int kMaxWetBulbSteps = 200;

}  // namespace

std::string StationFieldText(float value)
{
    const std::string own = NumberTextTrimmed(value);
    // A text of up to five characters fits with its blank sign column, and a negative text of
    // exactly six fits because its minus parts it ("-104.7"). A non-negative six-character text
    // such as 1000.5 would need seven columns, so it is laid out again.
    if (own.size() < kStationFieldWidth || (value < 0 && own.size() == kStationFieldWidth))
        return own;
    const std::string laid = TrimBlanks(FieldNumberText(static_cast<double>(value), kStationFieldWidth, TextDecimals(own)));
    // When even the whole number does not fit, the unfitted text is kept.
    return laid.empty() ? own : laid;
}

std::string StationElevationSI(float feet)
{
    // Rounded to a tenth of a metre before it is laid out: 5280 ft gives 1609.344, kept as 1609.3.
    return StationFieldText(CheckedRound(static_cast<double>(feet) * 0.3048, 1));
}

std::string StationHeadingLine(std::string_view heatingText, std::string_view coolingText)
{
    // The heating text lands in columns 17 to 28 and the cooling text in columns 35 to 46, where
    // ReadStationHeading looks for them; each is cut or padded to 12 characters.
    return "          HDD = " + PadRight(heatingText.substr(0, 12), 12) + "CDD = " +
           PadRight(coolingText.substr(0, 12), 12) + "    WMO#   Lat.  Long.  STM.  Elev";
}

std::string StationValuesLine(std::string_view location, std::string_view wmo, std::string_view latitude,
                              std::string_view longitude, std::string_view timeZone, std::string_view elevation)
{
    // ReadStationValues reads fixed columns from 51 on, so the columns line up only when the
    // location has at most 50 characters and the WMO text has six.
    std::string line = PadRight(location, 50);
    line += wmo;
    for (std::string_view value : {latitude, longitude, timeZone, elevation}) {
        line += PadLeft(FitStationField(value), kStationFieldWidth);
    }
    return line;
}

double TimeZoneHoursOff(double zoneHours, double longitude)
{
    // fmod keeps the sign of its first argument, so the difference stays within 24 either way and
    // is then folded into -12..12. Zone 7 at longitude -105 gives 14, which folds to -10 and is
    // returned as 10.
    double off = std::fmod(zoneHours - longitude / 15, 24.0);
    if (off > 12)
        off -= 24;
    else if (off < -12)
        off += 24;
    return std::fabs(off);
}

StationHeadingTexts ReadStationHeading(std::string_view line)
{
    return {Columns(line, 17, 28), Columns(line, 35, 46)};
}

StationValueTexts ReadStationValues(std::string_view line)
{
    // The elevation is the line's last six characters, whatever the line's length.
    return {Columns(line, 51, 56), Columns(line, 57, 62), Columns(line, 63, 68), Columns(line, 69, 74),
            Tail(line, kStationFieldWidth)};
}

std::string WithStationElevation(std::string_view line, std::string_view elevation)
{
    // The last six characters, the field Tail reads, are replaced, and the rest is padded to 74
    // columns. On a line of 80 or fewer characters the new value therefore ends at column 80.
    const std::size_t keep = line.size() > kStationFieldWidth ? line.size() - kStationFieldWidth : 0;
    // Padded to column 74 so that a short line still ends in the field.
    return PadRight(line.substr(0, keep), 74) + PadLeft(FitStationField(elevation), kStationFieldWidth);
}

float& WeatherElevation()
{
    // A function-local static shared by the parse, the SI conversion, the design temperatures and
    // WriteConverted.
    static float elevation = 0.0f;
    return elevation;
}

double RoundTenthUp(double value)
{
    // Halves round up toward positive infinity: 2.25 gives 2.3, and -2.25 gives -2.2.
    return std::floor(value * 10.0 + 0.5) / 10.0;
}

MonthTable& StatisticTable(ProjectGlobals& g, int line)
{
    switch (line) {
    case 4: return g.MonthDbAve;
    case 5: return g.MonthDbStd;
    case 6: return g.MonthDbMax;
    case 7: return g.MonthMaxStd;
    case 8: return g.MonthDpAve;
    case 9: return g.MonthDpStd;
    case 10: return g.MonthSolar;
    default: return g.MonthWind;
    }
}

void ParseWeatherRecord(ProjectGlobals& g)
{
    const bool si = g.UnitsFlag == 2;
    // In an SI record this elevation is in metres, hence the division by 0.3048.
    float elevation = static_cast<float>(TextValue(ReadStationValues(g.WeatherLines[2]).elevation));
    if (si) {
        // To the nearest foot: a cut put every negative elevation a foot low.
        elevation = CheckedRound(elevation / 0.3048, 0);
    }
    WeatherElevation() = elevation;

    for (int line = 4; line <= 11; ++line) {
        MonthTable& table = StatisticTable(g, line);
        // An I-P record's tokens are copied as they stand.
        if (!si) {
            SplitStatisticLine(g.WeatherLines[static_cast<std::size_t>(line)], table,
                               [](const std::string& token) { return token; });
            continue;
        }
        SplitStatisticLine(g.WeatherLines[static_cast<std::size_t>(line)], table,
                           [line](const std::string& token) {
                               const double v = TextValue(token);
                               double ip = 0;
                               if (line == 4 || line == 6 || line == 8) {
                                   ip = v * 1.8 + 32;
                               } else if (line == 10) {
                                   ip = v * 0.08805507;
                               } else if (line == 11) {
                                   ip = v * 2.236936;
                               } else {
                                   ip = v * 1.8;
                               }
                               return NumberText(RoundTenthUp(ip));
                           });
    }
}

void WeatherRecordToSI(ProjectGlobals& g)
{
    // The SI station line keeps a tenth of a metre; a whole metre would
    // move every elevation that went through I-P.
    WeatherElevation() = CheckedRound(WeatherElevation() * 0.3048, 1);
    // Temperatures and spreads are written unrounded. Solar values round half to even to whole
    // units, and wind speeds round to a tenth with halves going up.
    for (int line = 4; line <= 11; ++line) {
        SplitStatisticLine(g.WeatherLines[static_cast<std::size_t>(line)], StatisticTable(g, line),
                           [line](const std::string& token) {
                               const double v = TextValue(token);
                               if (line == 4 || line == 6 || line == 8) {
                                   return NumberText((v - 32) / 1.8);
                               }
                               if (line == 10) {
                                   return NumberText(RoundHalfEven(v * 11.3565295, 0));
                               }
                               if (line == 11) {
                                   return NumberText(RoundTenthUp(v * 0.44704));
                               }
                               return NumberText(v / 1.8);
                           });
    }
}

// At 85 or below, a polynomial gives the saturation humidity ratio at 29.92, and p = 29.92 w / (w
// + 0.622) turns it into a pressure. Above 85 an absolute-temperature form is used: at 212, tk =
// 373.16, z = 1, s = 0, so p = 29.921. A negative result is raised to 0.0001.
float SaturationPressure(float t)
{
    double p = 0;
    if (t <= 85.0f) {
        const double w = 9.47894e-4 + t * (5.97982e-5 + t * (-3.56797e-7 + t * 3.67113e-8));
        p = 29.92 * w / (w + 0.622);
    } else {
        const double tk = (t + 459.688) / 1.8;
        const double z = 373.16 / tk;
        const double s = -7.90298 * (z - 1) + 5.02808 * std::log10(z) -
                         1.3816e-7 * (std::pow(10.0, 11.344 * (1 - 1 / z)) - 1) +
                         8.1328e-3 * (std::pow(10.0, -3.49149 * (z - 1)) - 1);
        p = 29.921 * std::pow(10.0, s);
    }
    if (p < 0) {
        p = 0.0001;
    }
    return static_cast<float>(p);
}

double DesignWetBulb(float dewPoint, double dryBulb, float pressure)
{
    const float pv = SaturationPressure(dewPoint);
    const double w = 0.622 * pv / (pressure - pv);
    const float h = static_cast<float>(0.24 * dryBulb + w * (1061 + 0.444 * dryBulb));
    // A tiny enthalpy, a dry bulb not above the dew point, or a NaN fails this test and gives the
    // midpoint of the two temperatures.
    if (!(h >= 0.001f && dryBulb > dewPoint)) {
        return (dewPoint + dryBulb) / 2;
    }
    const double a = std::log(static_cast<double>(h));
    double twb = h > 11.758f ? 30.9185 - 39.682 * a + 20.5841 * a * a - 1.758 * a * a * a
                             : 0.6041 + 3.4841 * a + 1.3601 * a * a + 0.97303 * a * a * a;
    const double offset = std::fabs(pressure - 29.92);
    // Within 0.22 of 29.92 the cubic estimate stands. Otherwise the search starts at half the
    // offset, and a first step already below 0.1 ends the loop at once.
    if (!(offset < 0.22 && h > 0.01f)) {
        double step = -offset / 2;
        int previousSign = -1;
        for (int n = 0; n < kMaxWetBulbSteps; ++n) {
            const float ps = SaturationPressure(static_cast<float>(twb));
            if (ps >= pressure) {
                break;  // no saturated air at this pressure; keep the estimate
            }
            const double ws = 0.622 * ps / (pressure - ps);
            const double hs = 0.24 * twb + ws * (1061 + 0.444 * twb);
            if (std::fabs(hs - h) < 0.03 || std::fabs(step) < 0.1) {
                break;
            }
            // Each change of direction reverses the step and shrinks it to 0.4 of its size.
            // previousSign starts at -1, so if the first test finds hs below h, the step turns
            // upward at 0.2 of the offset.
            const int sign = hs < h ? 1 : -1;
            if (sign != previousSign) {
                step *= -0.4;
            }
            twb += step;
            previousSign = sign;
        }
    }
    if (twb < dewPoint) {
        twb = (dewPoint + dryBulb) / 2;
    }
    return twb;
}

DesignTempValues DesignTempsFromTables(const ProjectGlobals& g, float elevationFeet)
{
    // Pressure falls linearly with height: 5000 ft gives 29.92 - 5.031 = 24.889.
    const float pressure = static_cast<float>(29.92 - elevationFeet * 5.031 / 5000);
    double hi = -999;
    double lo = 999;
    float dp = -999.0f;
    double db = 0;
    // The tables are indexed 1 to 12. For values within ±999 the first month sets every extreme,
    // and a later month replaces one only when strictly beyond it, so ties keep the earlier month.
    for (std::size_t m = 1; m <= 12; ++m) {
        const double dbAve = TextValue(g.MonthDbAve[m]);
        const double dbStd = TextValue(g.MonthDbStd[m]);
        const double dbMax = TextValue(g.MonthDbMax[m]);
        const double maxStd = TextValue(g.MonthMaxStd[m]);
        double x = MonthSummerDesign(dbMax, maxStd);
        // The new x is compared with the extreme as already rounded.
        if (x > hi) {
            hi = RoundTenthUp(x);
        }
        x = MonthWinterDesign(dbAve, dbStd, dbMax, maxStd);
        if (x < lo) {
            lo = RoundTenthUp(x);
        }
        x = TextValue(g.MonthDpAve[m]) + 2.11 * TextValue(g.MonthDpStd[m]);
        if (x > dp) {
            dp = static_cast<float>(x);
            // The dry bulb paired with the wet bulb is the average dry bulb of the month with the
            // highest dew-point value.
            db = dbAve;
        }
    }
    double wb = RoundTenthUp(DesignWetBulb(dp, db, pressure));
    if (wb > db) {
        wb = db;
    }
    return {hi, wb, lo};
}

double MonthSummerDesign(double dbMax, double maxStd)
{
    return dbMax + 2.11 * maxStd;
}

double MonthWinterDesign(double dbAve, double dbStd, double dbMax, double maxStd)
{
    // Average 30, spread 5, maximum 40 and maximum spread 4 give 2 × 19.45 - 31.56 = 7.34.
    return 2 * (dbAve - 2.11 * dbStd) - (dbMax - 2.11 * maxStd);
}

void ComputeDesignTemps(ProjectGlobals& g)
{
    // The elevation is taken as feet, the form ParseWeatherRecord leaves it in; after
    // WeatherRecordToSI it holds metres.
    const DesignTempValues v = DesignTempsFromTables(g, WeatherElevation());
    double values[3] = {v.summerDryBulb, v.summerWetBulb, v.winterDryBulb};
    for (int i = 0; i < 3; ++i) {
        float shown = static_cast<float>(values[i]);
        // SI projects show degrees Celsius at one decimal; I-P values are only narrowed to float.
        if (g.UnitsFlag == 2) {
            shown = CheckedRound((values[i] - 32) / 1.8, 1);
        }
        g.DesignTemps[static_cast<std::size_t>(i + 1)] = NumberText(shown);
    }
}

}  // namespace korvelt
