/*
 * Converts between three forms of the weather: the form's boxes (a WeatherDraft of texts in the
 * project's units), the city database's records (I-P values) and the project's globals with their
 * fixed-column weather lines. DraftFromRecord and DraftFromProject fill a draft.
 * CheckWeatherDraft, StatDigitsProblem and StationFieldWidthProblem return the first
 * WeatherProblem, naming the box to correct. StoreLocation or StoreLocationKeeping write an
 * accepted draft into ProjectGlobals, and FieldsForSave turns it back into file units for a
 * database save. Boxes are compared through SameBoxValue, so a box counts as typed only when its
 * value differs from the one it opened or was loaded with, not its spacing or trailing digits.
 */
#include "gui/mainwin/weatherform_rules.h"

#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/numberfield.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"
#include "gui/project/whoset.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace korvelt {

namespace {

// Row names used inside messages, in the order of the draft's eight stats rows; index 6 is solar
// and 7 wind, matching the per-row conversions and rounding below.
constexpr std::array<const char*, kStatRows> kRowNames = {
    "mean dry bulb",   "standard deviation of the mean dry bulb", "daily maximum dry bulb",
    "standard deviation of the daily maximum", "mean dew point", "standard deviation of the dew point",
    "solar radiation", "wind speed"};
// Full month names for messages; index 0 is January, as in every stats[r][m] loop.
constexpr std::array<const char*, kMonths> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

// Pads on the left only: "3.5" at width 5 becomes "  3.5". A text already as wide or wider is
// returned unchanged, never cut.
std::string RightAligned(std::string text, std::size_t width)
{
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// Characters from..from+width-1 (1-based) of s, whatever of them s holds.
std::string Columns(std::string_view s, std::size_t from, std::size_t width)
{
    // Columns("abcdef", 3, 2) gives "cd". A start past the end, such as 8 for a six-character
    // text, gives an empty string instead of throwing. A short tail comes back short, so callers
    // that need a full field test its size.
    return s.size() < from ? std::string() : std::string(s.substr(from - 1, width));
}

bool IsNumber(std::string_view text)
{
    return IsNumericText(text);
}

// A file value (I-P) in the project's units.
double ToShownUnits(int row, double v, int unitsFlag)
{
    // I-P projects see the file values unchanged.
    if (unitsFlag != Units::SI) {
        return v;
    }
    // Temperatures (rows 0, 2, 4) take the offset and the scale, so 68 F becomes 20 C. Deviations
    // (1, 3, 5) are differences and only scale, so 9 becomes 5. Solar and wind are multiplied by
    // fixed factors, and wind is every row after 6.
    switch (row) {
    case 0: case 2: case 4: return (v - 32) / 1.8;
    case 1: case 3: case 5: return v / 1.8;
    case 6: return v * 11.3565295;
    default: return v * 0.44704;
    }
}

std::string DegreeDaysShown(double value, int unitsFlag)
{
    // SI degree-days are the I-P count divided by 1.8 and rounded to a whole number, so 5400
    // becomes 3000. I-P values are shown as the file holds them.
    const float v = unitsFlag == Units::SI ? CheckedRound(value / 1.8, 0) : static_cast<float>(value);
    return NumberTextTrimmed(v);
}

}  // namespace

std::string StationShown(double value)
{
    // Rounds a station value to a tenth and pads it to five columns; a longer result is not cut.
    return RightAligned(NumberText(CheckedRound(value, 1)), 5);
}

namespace {

// A time zone keeps its quarter hours (12.75, 5.75).
std::string TimeZoneShown(double value)
{
    return RightAligned(NumberText(CheckedRound(value, 2)), 5);
}

}  // namespace

std::string MonthShown(int row, double value)
{
    // Solar (row 6) is shown whole and every other row to a tenth, right-aligned in five columns.
    return RightAligned(NumberText(CheckedRound(value, row == 6 ? 0 : 1)), 5);
}

std::string LatitudeCaption(double latitude)
{
    // Zero counts as south: only a positive latitude reads north.
    return latitude > 0 ? "N. Latitude" : "S. Latitude";
}

std::string LongitudeCaption(double longitude)
{
    // Zero counts as west: only a positive longitude reads east.
    return longitude > 0 ? "E. Long." : "W. Long.";
}

// Builds the boxes from a database record. The city box takes the record's key, StationTextsOf
// gives the station texts converted and rounded once, and the degree-days and zone are split out
// of the record's single degree-day field.
WeatherDraft DraftFromRecord(const CityRecord& record, int unitsFlag)
{
    WeatherDraft d;
    d.state = record.state;
    d.city = record.cityKey();
    d.wmo = record.wmo;
    // The station boxes show what the project's station line will hold,
    // rounded once by the line's own rule.
    const RecordStationTexts station = StationTextsOf(record, unitsFlag);
    d.latitude = RightAligned(station.latitude, 5);
    d.longitude = RightAligned(station.longitude, 5);
    d.timeZone = RightAligned(station.timeZone, 5);
    d.elevation = station.elevation;
    // The record keeps heating, cooling and the climate zone in one field; SplitDegreeDays parts
    // them, and only the degree-days are converted to the project's units.
    const DegreeDays dd = SplitDegreeDays(record.degreeDays);
    d.heatingDegreeDays = DegreeDaysShown(dd.heating, unitsFlag);
    d.coolingDegreeDays = DegreeDaysShown(dd.cooling, unitsFlag);
    d.climateZone = dd.zone;
    for (int r = 0; r < kStatRows; ++r) {
        for (int m = 0; m < kMonths; ++m) {
            // Each monthly value is converted before it is rounded, so an SI project rounds the C
            // value, not the F one.
            d.stats[r][m] = MonthShown(r, ToShownUnits(r, record.stats[r][m], unitsFlag));
        }
    }
    return d;
}

WeatherDraft DraftFromProject(const ProjectGlobals& g)
{
    WeatherDraft d;
    // The place the weather was stored for, as its station line names it:
    // the Location of Project Information is a label that may name another.
    const std::string& station = g.WeatherLines[2];
    // Without a comma, the whole place is taken as the city and the state stays empty.
    const std::string location = Columns(station, 1, kStationPlaceColumns);
    const std::size_t comma = location.find(',');
    d.city = TrimBlanks(location.substr(0, comma));
    if (comma != std::string::npos) {
        std::string state = TrimBlanks(location.substr(comma + 1));
        // A one-character mark after a blank, of the kind LocationText appends, is dropped: "MA *"
        // reads as "MA". A mark with no blank before it stays part of the state.
        if (state.size() >= 2 && std::string_view("#!*@").find(state.back()) != std::string_view::npos &&
            state[state.size() - 2] == ' ')
            state = TrimBlanks(state.substr(0, state.size() - 1));
        d.state = state;
    }
    // A place that fills the line's columns was cut there: the project's
    // state is the whole of what the line begins.
    const std::string& whole = g.CurrentState;
    // Example: a state cut at the last column as "New Hamp", with CurrentState "New Hampshire",
    // becomes "New Hampshire". A place ending in a blank was not cut and is left alone.
    if (!d.state.empty() && location.size() == kStationPlaceColumns && location.back() != ' ' &&
        whole.size() > d.state.size() && whole.compare(0, d.state.size(), d.state) == 0)
        d.state = whole;
    // An empty state falls back to the project's current state. Only then does an empty city fall
    // back to the current city; a city read from the line is kept even when the state falls back.
    if (d.state.empty()) {
        d.state = g.CurrentState;
        if (d.city.empty())
            d.city = g.CurrentCity;
    }
    // The station line's numbers are taken as texts, so the boxes show exactly the digits stored.
    const StationValueTexts v = ReadStationValues(station);
    d.wmo = TrimBlanks(v.wmo);
    // The project's own texts, as its lines hold them: a look at the form
    // neither rounds nor converts them.
    auto shown = [](const std::string& text) { return RightAligned(TrimBlanks(text), 5); };
    d.latitude = shown(v.latitude);
    d.longitude = shown(v.longitude);
    // An empty time zone stays empty rather than becoming five blanks.
    d.timeZone = TrimBlanks(v.timeZone).empty() ? std::string() : RightAligned(TrimBlanks(v.timeZone), 5);
    // A project may give its standard meridian in degrees (-75), as the
    // engine also takes it; the box holds hours.
    if (std::fabs(TextValue(v.timeZone)) > 14) {
        // Example: -75 lies beyond 14 in size and is read as degrees: -75 / 15 gives -5 hours,
        // rounded to hundredths.
        d.timeZone = TimeZoneShown(TextValue(v.timeZone) / 15);
    }
    // Elevation gets six columns, one more than the other station boxes, and stays empty when its
    // field is blank.
    if (!TrimBlanks(v.elevation).empty()) {
        d.elevation = RightAligned(TrimBlanks(v.elevation), 6);
    }
    d.heatingDegreeDays = TrimBlanks(g.HddText);
    d.coolingDegreeDays = TrimBlanks(g.CddText);
    d.climateZone = g.ClimateZone;
    for (int r = 0; r < kStatRows; ++r) {
        const std::string& line = g.WeatherLines[static_cast<std::size_t>(r + 4)];
        for (int m = 0; m < kMonths; ++m) {
            // Month m (0-based) sits in columns 6m+1 to 6m+6, so March (m = 2) is columns 13 to
            // 18. A missing or blank field leaves the box empty.
            const std::string field = Columns(line, static_cast<std::size_t>(6 * m + 1), 6);
            d.stats[r][m] = TrimBlanks(field).empty() ? std::string() : RightAligned(TrimBlanks(field), 5);
        }
    }
    return d;
}

namespace {

// Limits in the file's units (I-P). Those of the station and the months are
// the engine's input limits; the time zone is one of the earth's (UTC-12 to
// UTC+14). A day has at most 65 - (-150) heating and 150 - 65 cooling
// degree-days (base 65 F) within the engine's temperatures.
struct Limit {
    // An inclusive range used by OutsideLimit; the conversions applied to it keep low at or below
    // high.
    double low, high;
};
constexpr Limit kLatitude{-90, 90};
constexpr Limit kLongitude{-180, 180};
constexpr Limit kTimeZone{-12, 14};
constexpr Limit kElevationFeet{-1500, 30000};
// 365 x 215 = 78475 and 365 x 85 = 31025: a full year of the daily maximum for each.
constexpr Limit kHeatingDegreeDays{0, 365 * 215};
constexpr Limit kCoolingDegreeDays{0, 365 * 85};
// One range per stats row in kRowNames order, all I-P: temperatures -150 to 150, deviations 0 to
// 100, solar 0 to 10000, wind 0 to 300. Each row is converted before use.
constexpr std::array<Limit, kStatRows> kMonthLimits{{
    {-150, 150}, {0, 100}, {-150, 150}, {0, 100}, {-150, 150}, {0, 100}, {0, 10000}, {0, 300}}};
// The engine's limits of a design temperature (F).
constexpr Limit kDesignLimit{-150, 150};

// The only climate zone texts accepted, matched after trimming: "4A" without its blank, or "4 a",
// is refused.
constexpr std::array<const char*, 23> kClimateZones = {
    "1", "1 A", "1 B", "2", "2 A", "2 B", "3", "3 A", "3 B", "3 C", "4", "4 A",
    "4 B", "4 C", "5", "5 A", "5 B", "5 C", "6", "6 A", "6 B", "7", "8"};

// A limit in the project's units; every conversion keeps the order.
Limit Shown(Limit l, double (*convert)(double))
{
    // Example: the elevation limits of -1500 to 30000 ft become -457.2 to 9144 m with the metre
    // conversion.
    return {convert(l.low), convert(l.high)};
}

std::string LimitText(double v)
{
    // Rounds to a tenth with ties to even, for the hour counts in the time zone warning.
    return NumberTextTrimmed(static_cast<float>(RoundHalfEven(v, 1)));
}

// A limit to a tenth, rounded into the range it bounds (`upper` for a
// highest value), and a value beyond one rounded away from it: a value
// refused always reads as lying outside the limits printed with it.
std::string TenthTowards(double v, bool down)
{
    // The 1e-9 nudge stops a value already on a tenth, whose tenths may compute a hair off, from
    // being moved a whole tenth. Example: the SI heating limit 78475 / 1.8 = 43597.22 prints as a
    // high of 43597.2, and the SI low temperature -101.11 prints as a low of -101.1.
    const double tenths = down ? std::floor(v * 10 + 1e-9) : std::ceil(v * 10 - 1e-9);
    return NumberTextTrimmed(static_cast<float>(tenths / 10));
}
// Lows round up and highs round down, so the printed range always lies within the true one.
std::string LowText(double low) { return TenthTowards(low, false); }
std::string HighText(double high) { return TenthTowards(high, true); }

std::optional<WeatherProblem> OutsideLimit(const std::string& text, Limit l, const std::string& what,
                                           WeatherBox box, int row = 0, int month = 0)
{
    // Both ends are inclusive. Callers pass only texts already checked as numbers.
    const double v = TextValue(text);
    if (v >= l.low && v <= l.high) {
        return std::nullopt;
    }
    return WeatherProblem{"The " + what + ", " + TrimBlanks(text) + ", lies outside " + LowText(l.low) + " to " +
                              HighText(l.high) + ". Please correct it.",
                          "Weather Data", box, row, month};
}

}  // namespace

bool IsCodeClimateZone(std::string_view zone)
{
    // Trims first, so blanks around an accepted zone do not matter.
    const std::string z = TrimBlanks(zone);
    return std::find(kClimateZones.begin(), kClimateZones.end(), z) != kClimateZones.end();
}

std::optional<WeatherProblem> TimeZoneWarning(const WeatherDraft& d)
{
    // Compares the typed zone with longitude / 15: a longitude of -71 gives -4.73 hours, which the
    // message quotes. A gap over two hours, as TimeZoneHoursOff measures it, gives a warning the
    // user may accept, not a refusal.
    const double zone = TextValue(d.timeZone);
    const double own = TextValue(d.longitude) / 15;
    const double off = TimeZoneHoursOff(zone, TextValue(d.longitude));
    if (off <= 2) {
        return std::nullopt;
    }
    return WeatherProblem{"The time zone " + TrimBlanks(d.timeZone) + " lies " + LimitText(off) +
                              " hours from the time of longitude " + TrimBlanks(d.longitude) + " (" +
                              LimitText(own) + "), so the sun would rise and set hours off the clock. "
                              "Click OK if the time zone is right, or Cancel to correct it.",
                          "Time Zone", WeatherBox::TimeZone};
}

namespace {

// The limits of a draft whose boxes all hold numbers.
std::optional<WeatherProblem> CheckWeatherLimits(const WeatherDraft& d, int unitsFlag, const WeatherDraft* opened)
{
    // The checks run in a fixed order and stop at the first problem: station ranges, monthly
    // ranges, dew point and maximum against the mean, the winter and then the summer design
    // temperature, and last the climate zone.
    const bool si = unitsFlag == Units::SI;
    // SI station limits are converted from the I-P ones: feet to metres for elevation, and
    // degree-days divided by 1.8, because one kelvin is 1.8 F degrees.
    auto metres = [](double v) { return v * 0.3048; };
    auto perKelvin = [](double v) { return v / 1.8; };
    const struct {
        const std::string* text;
        Limit limit;
        const char* name;
        WeatherBox box;
    } station[] = {
        {&d.latitude, kLatitude, "latitude", WeatherBox::Latitude},
        {&d.longitude, kLongitude, "longitude", WeatherBox::Longitude},
        {&d.timeZone, kTimeZone, "time zone", WeatherBox::TimeZone},
        {&d.elevation, si ? Shown(kElevationFeet, metres) : kElevationFeet, "elevation", WeatherBox::Elevation},
        {&d.heatingDegreeDays, si ? Shown(kHeatingDegreeDays, perKelvin) : kHeatingDegreeDays,
         "heating degree-days", WeatherBox::Heating},
        {&d.coolingDegreeDays, si ? Shown(kCoolingDegreeDays, perKelvin) : kCoolingDegreeDays,
         "cooling degree-days", WeatherBox::Cooling},
    };
    for (const auto& s : station) {
        if (auto problem = OutsideLimit(*s.text, s.limit, s.name, s.box)) {
            return problem;
        }
    }
    for (int r = 0; r < kStatRows; ++r) {
        // The row's limits in the project's units: in SI the temperature rows span -101.1 to 65.6
        // C.
        const Limit l{ToShownUnits(r, kMonthLimits[r].low, unitsFlag), ToShownUnits(r, kMonthLimits[r].high, unitsFlag)};
        for (int m = 0; m < kMonths; ++m) {
            const std::string what = std::string(kMonthNames[m]) + " value of the " + kRowNames[r];
            if (auto problem = OutsideLimit(d.stats[r][m], l, what, WeatherBox::Stat, r, m)) {
                return problem;
            }
        }
    }
    // The engine refuses a month whose dew point lies above its mean dry
    // bulb, or whose daily maximum lies below it.
    for (int m = 0; m < kMonths; ++m) {
        // Example: a mean of 50 with a dew point of 52 is refused on the dew point, and a maximum
        // of 48 is refused on the maximum. Equal values pass.
        const double mean = TextValue(d.stats[0][m]);
        const std::string month = kMonthNames[m];
        if (TextValue(d.stats[4][m]) > mean) {
            return WeatherProblem{"The " + month + " mean dew point, " + TrimBlanks(d.stats[4][m]) +
                                      ", lies above the mean dry bulb, " + TrimBlanks(d.stats[0][m]) +
                                      ". Please correct it.",
                                  "Weather Data", WeatherBox::Stat, 4, m};
        }
        if (TextValue(d.stats[2][m]) < mean) {
            return WeatherProblem{"The " + month + " daily maximum dry bulb, " + TrimBlanks(d.stats[2][m]) +
                                      ", lies below the mean dry bulb, " + TrimBlanks(d.stats[0][m]) +
                                      ". Please correct it.",
                                  "Weather Data", WeatherBox::Stat, 2, m};
        }
    }
    // The winter design temperature is drawn from each month's dry bulbs
    // and their deviations: boxes inside their own limits can still draw
    // one the engine refuses. The deviation box is the one named.
    const Limit design{ToShownUnits(0, kDesignLimit.low, unitsFlag), ToShownUnits(0, kDesignLimit.high, unitsFlag)};
    const char* scale = si ? " C" : " F";
    for (int m = 0; m < kMonths; ++m) {
        const std::string month = kMonthNames[m];
        const double ave = TextValue(d.stats[0][m]), aveStd = TextValue(d.stats[1][m]);
        const double max = TextValue(d.stats[2][m]), maxStd = TextValue(d.stats[3][m]);
        // By the formula the message spells out, a mean of 10 with deviation 5 and a maximum of 20
        // with deviation 5 give 2 x (10 - 10.55) - (20 - 10.55) = -10.55.
        const double winter = MonthWinterDesign(ave, aveStd, max, maxStd);
        if (winter < design.low) {
            return WeatherProblem{"The " + month + " values draw a winter design temperature of " +
                                      TenthTowards(winter, true) + scale + ", below the lowest the simulation takes, " +
                                      LowText(design.low) + scale + ": 2 x (mean dry bulb " +
                                      TrimBlanks(d.stats[0][m]) + " - 2.11 x its standard deviation " +
                                      TrimBlanks(d.stats[1][m]) + ") - (daily maximum dry bulb " +
                                      TrimBlanks(d.stats[2][m]) + " - 2.11 x its standard deviation " +
                                      TrimBlanks(d.stats[3][m]) + "). Please correct the " + month + " " +
                                      kRowNames[1] + ".",
                                  "Weather Data", WeatherBox::Stat, 1, m};
        }
    }
    // The summer design dry bulb is the highest month's daily maximum plus
    // 2.11 deviations, judged as the project would store it. The box named
    // is the one of that month the user typed (the deviation when both or
    // neither).
    {
        // The draft is stored into a fresh scratch ProjectGlobals with the project's units, so the
        // summer value is judged exactly as StoreLocation would derive it; the project's own
        // globals are untouched.
        auto w = std::make_unique<ProjectGlobals>();
        w->UnitsFlag = unitsFlag;
        StoreLocation(d, "", *w);
        const double summer = TextValue(w->DesignTemps[1]);
        if (summer > design.high) {
            int hot = 1;
            double most = -1e30;
            // The month arrays of the globals are indexed 1 to 12. When two months tie, the
            // earlier one is kept.
            for (int m = 1; m <= kMonths; ++m) {
                const std::size_t k = static_cast<std::size_t>(m);
                const double x = MonthSummerDesign(TextValue(w->MonthDbMax[k]), TextValue(w->MonthMaxStd[k]));
                if (x > most) {
                    most = x;
                    hot = m;
                }
            }
            const std::size_t m = static_cast<std::size_t>(hot - 1);
            // Without an opened draft, no box counts as typed and the deviation row is named.
            const bool maxTyped = opened != nullptr && !SameBoxValue(d.stats[2][m], opened->stats[2][m]);
            const bool stdTyped = opened != nullptr && !SameBoxValue(d.stats[3][m], opened->stats[3][m]);
            // The maximum is named only when it alone was typed. When both were typed, neither
            // was, or only the deviation was, the deviation is named.
            const int row = maxTyped && !stdTyped ? 2 : 3;
            const std::string month = kMonthNames[m];
            return WeatherProblem{"The " + month + " values draw a summer design temperature of " +
                                      TrimBlanks(w->DesignTemps[1]) + scale +
                                      ", above the highest the simulation takes, " + HighText(design.high) + scale +
                                      ": daily maximum dry bulb " + TrimBlanks(d.stats[2][m]) +
                                      " + 2.11 x its standard deviation " + TrimBlanks(d.stats[3][m]) +
                                      ". Please correct the " + month + " " + kRowNames[static_cast<std::size_t>(row)] +
                                      ".",
                                  "Weather Data", WeatherBox::Stat, row, static_cast<int>(m)};
        }
    }
    // The message's list is built from kClimateZones itself, so it shows exactly the accepted
    // texts.
    if (!IsCodeClimateZone(d.climateZone)) {
        std::string list;
        for (const char* z : kClimateZones) {
            list += (list.empty() ? "" : ", ") + std::string(z);
        }
        return WeatherProblem{"The climate zone \"" + TrimBlanks(d.climateZone) +
                                  "\" is not one of the code's climate zones: " + list + ".",
                              "Weather Data", WeatherBox::ClimateZone};
    }
    return std::nullopt;
}

}  // namespace

// Checks a draft box by box in the form's order and returns the first problem with its box, row
// and month, so the form can focus that box. A draft whose texts all pass goes on to
// CheckWeatherLimits; opened only decides which box a summer design problem names.
std::optional<WeatherProblem> CheckWeatherDraft(const WeatherDraft& d, int unitsFlag, const WeatherDraft* opened)
{
    const std::string title = "Weather Data";
    // Trimmed, so a state of blanks counts as empty.
    if (TrimBlanks(d.state).empty()) {
        return WeatherProblem{"Weather Data, the Country, Province or State box is empty. Please choose a state, "
                              "province or country in its list.",
                              title, WeatherBox::State};
    }
    if (TrimBlanks(d.city).empty()) {
        return WeatherProblem{"Weather Data, the City box is empty. Please choose a city in its list.", title,
                              WeatherBox::City};
    }
    // The lists know a city by its name up to the first comma: a comma in
    // the name would make a second record of a name the state has.
    if (d.city.find(',') != std::string::npos) {
        return WeatherProblem{"Weather Data, the City box: \"" + TrimBlanks(d.city) +
                                  "\" holds a comma; the city lists show a name only up to its first comma.  "
                                  "Please type the name without a comma.",
                              title, WeatherBox::City};
    }
    // The city is the record's key up to the comma and must stand whole in
    // the station line's place columns, with the comma after it.
    if (d.city.size() + 2 > kStationPlaceColumns) {
        // Two characters are kept for the comma and blank that LocationText puts after the city:
        // with 50 place columns, a name of 48 characters passes and one of 49 is refused.
        return WeatherProblem{"Weather Data, the City box: \"" + d.city + "\" has " + std::to_string(d.city.size()) +
                                  " characters; the weather lines keep a city name of at most " +
                                  std::to_string(kStationPlaceColumns - 2) + ".  Please shorten the name.",
                              title, WeatherBox::City};
    }
    // The WMO number has six columns of the station line to itself.
    if (d.wmo.size() > 6) {
        // Counted untrimmed, so blanks around the number count toward the six.
        return WeatherProblem{"Weather Data, the WMO # box: \"" + d.wmo + "\" has " + std::to_string(d.wmo.size()) +
                                  " characters; the WMO station number can have at most 6.",
                              title, WeatherBox::Wmo};
    }
    // A refused box is named as the form heads it, with what it holds.
    const auto notNumber = [](const std::string& box, const std::string& text, const std::string& what) {
        // Example: an empty Latitude box gives "Weather Data, the Latitude box is empty. Please
        // enter the latitude of this city."
        const std::string t = TrimBlanks(text);
        return "Weather Data, the " + box + " box " +
               (t.empty() ? std::string("is empty") : "holds \"" + t + "\", which is not a number") +
               ". Please enter the " + what + ".";
    };
    const struct {
        const std::string* text;
        const char* label;
        const char* name;
        WeatherBox box;
    } station[] = {
        {&d.latitude, "Latitude", "latitude", WeatherBox::Latitude},
        {&d.longitude, "Longitude", "longitude", WeatherBox::Longitude},
        {&d.timeZone, "Time Zone", "time zone", WeatherBox::TimeZone},
        {&d.elevation, "Elevation", "elevation", WeatherBox::Elevation},
        {&d.heatingDegreeDays, "HDD", "heating degree-days", WeatherBox::Heating},
        {&d.coolingDegreeDays, "CDD", "cooling degree-days", WeatherBox::Cooling},
    };
    // The station boxes are checked before the months, so a bad latitude is reported before any
    // monthly value.
    for (const auto& s : station) {
        if (!IsNumber(*s.text)) {
            return WeatherProblem{notNumber(s.label, *s.text, std::string(s.name) + " of this city"), title, s.box};
        }
    }
    for (int r = 0; r < kStatRows; ++r) {
        for (int m = 0; m < kMonths; ++m) {
            if (!IsNumber(d.stats[r][m])) {
                // The box is named by the form's row and month headings, and the value by the full
                // row and month names.
                return WeatherProblem{notNumber(std::string(kStatRowHeadings[r]) + " " + kMonthHeadings[m], d.stats[r][m],
                                                std::string(kMonthNames[m]) + " value of the " + kRowNames[r]),
                                      title, WeatherBox::Stat, r, m};
            }
        }
    }
    return CheckWeatherLimits(d, unitsFlag, opened);
}

// Example: city Boston, state MA and marker "*" give "Boston, MA *"; with no marker, "Boston, MA".
std::string LocationText(const WeatherDraft& d, std::string_view marker)
{
    // No blank after the state unless a marker follows it: the reader
    // takes trailing blanks away, so a blank here would grow on every OK.
    return d.city + ", " + d.state + (marker.empty() ? std::string() : " " + std::string(marker));
}

std::string MonthHeadingLine()
{
    // Ten blanks for the row label columns, then each month right-aligned in six, for 82
    // characters in all.
    std::string line(10, ' ');
    for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
        line += RightAligned(m, 6);
    }
    return line;
}

std::array<std::string, 12> WeatherBlock(const WeatherDraft& d, std::string_view location)
{
    // Index 0 stays empty and callers copy 1 to 11: 1 is the degree-day heading, 2 the station
    // values, 3 the month heading, and 4 to 11 the eight stats rows.
    std::array<std::string, 12> lines;
    lines[1] = StationHeadingLine(TrimBlanks(d.heatingDegreeDays), TrimBlanks(d.coolingDegreeDays));
    // The engine reads the location from columns 1-50 and the WMO number
    // from 51-56: a longer location is cut there and a shorter WMO number
    // padded, so that the numbers after them keep their columns.
    std::string wmo = d.wmo;
    // resize pads a short number with blanks; CheckWeatherDraft refuses a number longer than six.
    wmo.resize(6, ' ');
    lines[2] = StationValuesLine(location.substr(0, kStationPlaceColumns), wmo, TrimBlanks(d.latitude), TrimBlanks(d.longitude),
                                 TrimBlanks(d.timeZone), TrimBlanks(d.elevation));
    lines[3] = MonthHeadingLine();
    for (int r = 0; r < kStatRows; ++r) {
        std::string line;
        for (int m = 0; m < kMonths; ++m) {
            // No held texts are passed here, so each month is rounded to its row's default
            // decimals in a six-column field.
            line += StatFieldText(d.stats[r][m], r);
        }
        lines[static_cast<std::size_t>(r + 4)] = line;
    }
    return lines;
}

bool OverhangExempt(std::string_view climateZone)
{
    // Zones of 4 and up are exempt except "4 B" and "4 C": "4 A" and "5 B" give true, while "3 C"
    // and "4 C" give false.
    return TextValue(climateZone) >= 4 && climateZone != "4 B" && climateZone != "4 C";
}

// Writes every weather value of the draft into the globals, replacing what they held.
// StoreLocationKeeping calls it first and then puts back what was not typed.
void StoreLocation(const WeatherDraft& d, std::string_view marker, ProjectGlobals& g)
{
    const std::string location = LocationText(d, marker);
    g.ProjectRecord[ProjectField::Location] = location;
    g.ClimateZone = d.climateZone;
    g.HddText = d.heatingDegreeDays;
    // Degree-days are kept both as the typed text and as a number.
    g.HeatingDegreeDays = static_cast<float>(TextValue(d.heatingDegreeDays));
    g.CddText = d.coolingDegreeDays;
    g.CoolingDegreeDays = static_cast<float>(TextValue(d.coolingDegreeDays));
    g.StationWmo = d.wmo;
    g.StationLatitude = static_cast<float>(TextValue(d.latitude));
    g.StationLongitude = static_cast<float>(TextValue(d.longitude));
    g.StationTimeZone = static_cast<float>(TextValue(d.timeZone));
    g.StationElevation = static_cast<float>(TextValue(d.elevation));
    const std::array<std::string, 12> block = WeatherBlock(d, location);
    for (std::size_t i = 1; i <= 11; ++i) {
        g.WeatherLines[i] = block[i];
    }

    // Overhang projection factors N, E, S, W: none on the side facing the pole.
    const bool north = g.StationLatitude > 0;
    // A zero latitude counts as south. In the north, N gets 0 and E, S and W get 0.5 at the ground
    // and 0.25 above; in the south the zero moves to S, index 2.
    const std::array<float, 4> ground = north ? std::array<float, 4>{0, 0.5f, 0.5f, 0.5f}
                                              : std::array<float, 4>{0.5f, 0.5f, 0, 0.5f};
    const std::array<float, 4> upper = north ? std::array<float, 4>{0, 0.25f, 0.25f, 0.25f}
                                             : std::array<float, 4>{0.25f, 0.25f, 0, 0.25f};
    // A factor the user set in the sizer stays; one the program gave follows
    // the place.
    WhoSet& who = g.WhoSetRecord;
    for (std::size_t i = 0; i < 4; ++i) {
        // Both the elevation and sizer factors are set and marked as the program's, so a later
        // store may change them again; user-set factors are skipped.
        if (!UsersValue(who.sizerPfGround[i])) {
            g.ElevPfGround[i] = g.SizerPfGround[i] = ground[i];
            who.sizerPfGround[i] = Who::Program;
        }
        if (!UsersValue(who.sizerPfUpper[i])) {
            g.ElevPfUpper[i] = g.SizerPfUpper[i] = upper[i];
            who.sizerPfUpper[i] = Who::Program;
        }
    }

    // ParseWeatherRecord and ComputeDesignTemps run only after WeatherLines has been rewritten.
    // Every design temperature is then marked as the program's, including any the user had set.
    g.StepDone[Step::Location] = 1;
    g.WeatherEntered = 1;
    g.WeatherChanged = 1;
    ParseWeatherRecord(g);
    ComputeDesignTemps(g);
    g.DesignTempsValid = 1;
    g.WhoSetRecord.designTemps.fill(Who::Program);
    g.ProjectRecord[ProjectField::ClimateZone] = g.ClimateZone;
}

// Trimmed texts that are equal match, and so do two numbers of equal value: " 5" and "5.0" match,
// "5" and "5.01" do not, and a text that does not parse matches only itself.
bool SameBoxValue(std::string_view a, std::string_view b)
{
    const std::string x = TrimBlanks(a), y = TrimBlanks(b);
    if (x == y)
        return true;
    double u = 0, v = 0;
    return IsNumericText(x, &u) && IsNumericText(y, &v) && u == v;
}

// Every box, the state and city included, is compared with SameBoxValue; the comparison stops at
// the first difference.
bool SameDraft(const WeatherDraft& a, const WeatherDraft& b)
{
    if (!(SameBoxValue(a.state, b.state) && SameBoxValue(a.city, b.city) && SameBoxValue(a.wmo, b.wmo) &&
          SameBoxValue(a.latitude, b.latitude) && SameBoxValue(a.longitude, b.longitude) &&
          SameBoxValue(a.timeZone, b.timeZone) && SameBoxValue(a.elevation, b.elevation) &&
          SameBoxValue(a.heatingDegreeDays, b.heatingDegreeDays) &&
          SameBoxValue(a.coolingDegreeDays, b.coolingDegreeDays) && SameBoxValue(a.climateZone, b.climateZone)))
        return false;
    for (int r = 0; r < kStatRows; ++r)
        for (int m = 0; m < kMonths; ++m)
            if (!SameBoxValue(a.stats[r][m], b.stats[r][m]))
                return false;
    return true;
}

// Lists each box whose value differs from the opened draft as its heading and the trimmed new
// value, such as "Latitude 42.4", in the form's order. With savedOnly, the HDD, CDD and climate
// zone boxes are left out.
std::vector<std::string> TypedBoxes(const WeatherDraft& d, const WeatherDraft& opened, bool savedOnly)
{
    std::vector<std::string> typed;
    auto note = [&](const char* box, const std::string& now, const std::string& before) {
        if (!SameBoxValue(now, before))
            typed.push_back(std::string(box) + " " + TrimBlanks(now));
    };
    note("City", d.city, opened.city);
    note("State", d.state, opened.state);
    note("WMO #", d.wmo, opened.wmo);
    note("Latitude", d.latitude, opened.latitude);
    note("Longitude", d.longitude, opened.longitude);
    note("Time Zone", d.timeZone, opened.timeZone);
    note("Elevation", d.elevation, opened.elevation);
    if (!savedOnly) {
        note("HDD", d.heatingDegreeDays, opened.heatingDegreeDays);
        note("CDD", d.coolingDegreeDays, opened.coolingDegreeDays);
        note("Climate Zone", d.climateZone, opened.climateZone);
    }
    for (int r = 0; r < kStatRows; ++r)
        for (int m = 0; m < kMonths; ++m)
            note((std::string(kStatRowHeadings[r]) + " " + kMonthHeadings[m]).c_str(), d.stats[r][m],
                 opened.stats[r][m]);
    return typed;
}

// Solar rows default to no decimals and the others to one. With held texts, the most decimals any
// numeric held month shows wins, capped at four: a held "12.34" gives 2, and "1.234567" gives 4.
int StatDecimals(int row, const std::array<std::string, kMonths>* held)
{
    int decimals = row == 6 ? 0 : 1;
    if (held == nullptr)
        return decimals;
    for (const std::string& h : *held) {
        const std::string t = TrimBlanks(h);
        const std::size_t point = t.find('.');
        if (point != std::string::npos && IsNumericText(t))
            decimals = std::max(decimals, static_cast<int>(t.size() - point - 1));
    }
    return std::min(decimals, 4);
}

std::string StatFieldText(std::string_view typed, int row, const std::array<std::string, kMonths>* held)
{
    // The typed text is rounded to those decimals and set into a six-column field, so a stored
    // month keeps as many digits as its row already shows.
    return FixedFieldText(NumberText(CheckedRound(TextValue(typed), StatDecimals(row, held))), 6);
}

std::optional<WeatherProblem> StatDigitsProblem(const WeatherDraft& d, const WeatherDraft& shown, int unitsFlag)
{
    // Each row's kind for the other-units room check, in stats row order.
    static constexpr OtherUnitsField kKinds[kStatRows] = {
        OtherUnitsField::MonthTemperature, OtherUnitsField::MonthDeviation, OtherUnitsField::MonthTemperature,
        OtherUnitsField::MonthDeviation,   OtherUnitsField::MonthTemperature, OtherUnitsField::MonthDeviation,
        OtherUnitsField::MonthSolar,       OtherUnitsField::MonthWind};
    for (int r = 0; r < kStatRows; ++r)
        for (int m = 0; m < kMonths; ++m) {
            const std::string& typed = d.stats[r][m];
            // A box equal in value to what the form showed is not judged, so a loaded value never
            // blocks a store.
            if (SameBoxValue(typed, shown.stats[r][m]))
                continue;
            const auto* held = &shown.stats[r];
            const std::string stored = StatFieldText(typed, r, held);
            // The loss is judged between the typed text and what the six-column field would hold.
            auto loss = DigitsLost(typed, stored, DecimalsWords(StatDecimals(r, held)));
            // What the project's line holds must have room in its file in the
            // other units; a value that only rounds there is named by that
            // save.
            if (!loss && unitsFlag != 0)
                loss = OtherUnitsRoom(kKinds[r], unitsFlag, m + 1)(TrimBlanks(stored));
            if (!loss)
                continue;
            return WeatherProblem{DigitsLossMessage("Weather Data, the " + std::string(kStatRowHeadings[r]) + " " +
                                                        kMonthHeadings[m] + " box",
                                                    typed, *loss),
                                  "Weather Data", WeatherBox::Stat, r, m};
        }
    return std::nullopt;
}

// Judges only the four station boxes whose values differ from their opened ones. Each must fit a
// six-column field, and a fitting SI elevation must also keep its digits when rounded to a tenth
// through StationFieldText.
std::optional<WeatherProblem> StationFieldWidthProblem(const WeatherDraft& d, const WeatherDraft& opened,
                                                       int unitsFlag)
{
    const struct {
        const std::string* typed;
        const std::string* before;
        const char* name;
        WeatherBox box;
    } boxes[] = {
        {&d.latitude, &opened.latitude, "Latitude", WeatherBox::Latitude},
        {&d.longitude, &opened.longitude, "Longitude", WeatherBox::Longitude},
        {&d.timeZone, &opened.timeZone, "Time Zone", WeatherBox::TimeZone},
        {&d.elevation, &opened.elevation, "Elevation", WeatherBox::Elevation},
    };
    for (const auto& b : boxes) {
        if (SameBoxValue(*b.typed, *b.before))
            continue;
        const std::string typed = TrimBlanks(*b.typed);
        // Six columns, a blank or the minus sign first: the readers split
        // the line there.
        const std::string fits = TrimBlanks(FixedFieldText(typed, 6, true));
        // FixedFieldText with its last argument true gives what the field can hold; when that,
        // trimmed, equals the typed text, nothing was cut.
        if (fits == typed) {
            if (b.box != WeatherBox::Elevation || unitsFlag != Units::SI)
                continue;
            // 7.925 m is 26 ft, which comes back 7.9 m.
            const auto loss =
                DigitsLost(typed, StationFieldText(CheckedRound(TextValue(typed), 1)), DecimalsWords(1));
            if (!loss)
                continue;
            return WeatherProblem{DigitsLossMessage("Weather Data, the Elevation box", typed, *loss), "Weather Data",
                                  b.box};
        }
        // The message quotes the text that does fit, so the user sees how many digits are allowed.
        return WeatherProblem{"Weather Data, the " + std::string(b.name) + " box: \"" + typed +
                                  "\" has more digits than the project's station line holds (six columns, the "
                                  "first a blank or the minus sign); \"" + fits +
                                  "\" fits.  Please type the value with fewer digits.  Nothing was stored.",
                              "Weather Data", b.box};
    }
    return std::nullopt;
}

// Stores the draft, but every box still holding its opened value keeps the project's old text,
// number and line bytes. Design temperatures are recomputed only where their inputs changed, and
// keepDesignTemps keeps the user's own ones.
void StoreLocationKeeping(const WeatherDraft& d, const WeatherDraft& opened, std::string_view marker,
                          ProjectGlobals& g, bool keepDesignTemps)
{
    // A project without a station line has nothing to keep and takes the full store.
    if (g.WeatherLines[2].empty()) {
        StoreLocation(d, marker, g);
        return;
    }
    // What the project holds before the store.
    const Table<std::string, 13> lines = g.WeatherLines;
    // Everything the store may overwrite is saved first, so each untyped box can have its old
    // value, bytes included, put back.
    const std::string location = g.ProjectRecord[ProjectField::Location];
    const std::string zone = g.ClimateZone, zoneRecord = g.ProjectRecord[ProjectField::ClimateZone];
    const std::string hdd = g.HddText, cdd = g.CddText;
    const float heating = g.HeatingDegreeDays, cooling = g.CoolingDegreeDays;
    const std::string wmo = g.StationWmo;
    const float latitude = g.StationLatitude, longitude = g.StationLongitude, timeZone = g.StationTimeZone,
                elevation = g.StationElevation;
    const auto elevGround = g.ElevPfGround, elevUpper = g.ElevPfUpper, sizerGround = g.SizerPfGround,
               sizerUpper = g.SizerPfUpper;
    const Table<std::string, 4> designTemps = g.DesignTemps;
    const int designTempsValid = g.DesignTempsValid;
    const std::array<bool, 4> usersTemps = UsersDesignTemps(g);
    const WhoSet who = g.WhoSetRecord;

    StoreLocation(d, marker, g);

    const bool placeKept = SameBoxValue(d.city, opened.city) && SameBoxValue(d.state, opened.state);
    // The location label is restored only when both city and state are untyped; if either was
    // typed, the new label stands.
    if (placeKept)
        g.ProjectRecord[ProjectField::Location] = location;
    if (SameBoxValue(d.climateZone, opened.climateZone)) {
        g.ClimateZone = zone;
        g.ProjectRecord[ProjectField::ClimateZone] = zoneRecord;
    }
    const bool hddKept = SameBoxValue(d.heatingDegreeDays, opened.heatingDegreeDays);
    const bool cddKept = SameBoxValue(d.coolingDegreeDays, opened.coolingDegreeDays);
    if (hddKept) {
        g.HddText = hdd;
        g.HeatingDegreeDays = heating;
    }
    if (cddKept) {
        g.CddText = cdd;
        g.CoolingDegreeDays = cooling;
    }
    // A rebuilt heading uses at most 12 characters of each degree-day text.
    g.WeatherLines[1] = hddKept && cddKept ? lines[1] : StationHeadingLine(TrimBlanks(g.HddText).substr(0, 12),
                                                                            TrimBlanks(g.CddText).substr(0, 12));

    // The station line: each box not typed keeps its own field.
    const StationValueTexts own = ReadStationValues(lines[2]);
    const bool wmoKept = SameBoxValue(d.wmo, opened.wmo);
    const bool latitudeKept = SameBoxValue(d.latitude, opened.latitude);
    const bool longitudeKept = SameBoxValue(d.longitude, opened.longitude);
    const bool zoneKept = SameBoxValue(d.timeZone, opened.timeZone);
    const bool elevationKept = SameBoxValue(d.elevation, opened.elevation);
    if (wmoKept)
        g.StationWmo = wmo;
    // A kept latitude also restores the overhang factors and who set them, because StoreLocation
    // had reset the program's factors from the latitude's hemisphere.
    if (latitudeKept) {
        g.StationLatitude = latitude;
        g.ElevPfGround = elevGround;
        g.ElevPfUpper = elevUpper;
        g.SizerPfGround = sizerGround;
        g.SizerPfUpper = sizerUpper;
        g.WhoSetRecord.sizerPfGround = who.sizerPfGround;
        g.WhoSetRecord.sizerPfUpper = who.sizerPfUpper;
    }
    if (longitudeKept)
        g.StationLongitude = longitude;
    if (zoneKept)
        g.StationTimeZone = timeZone;
    if (elevationKept)
        g.StationElevation = elevation;
    // When nothing on the line was typed, it is kept byte for byte. Otherwise it is rebuilt field
    // by field, with untyped fields taken from the old line itself rather than from the globals.
    if (placeKept && wmoKept && latitudeKept && longitudeKept && zoneKept && elevationKept) {
        g.WeatherLines[2] = lines[2];
    } else {
        std::string w = wmoKept ? own.wmo : d.wmo;
        w.resize(6, ' ');
        // A kept place keeps the first 50 columns of the old line; a new place is cut from the new
        // location label.
        const std::string place = placeKept ? Columns(lines[2], 1, 50) : g.ProjectRecord[ProjectField::Location].substr(0, 50);
        g.WeatherLines[2] = StationValuesLine(place, w, TrimBlanks(latitudeKept ? own.latitude : d.latitude),
                                              TrimBlanks(longitudeKept ? own.longitude : d.longitude),
                                              TrimBlanks(zoneKept ? own.timeZone : d.timeZone),
                                              TrimBlanks(elevationKept ? own.elevation : d.elevation));
    }
    // The old month heading line is kept unless the project had none.
    if (!lines[3].empty())
        g.WeatherLines[3] = lines[3];

    // The statistic rows, field by field.
    std::array<bool, kStatRows> rowKept{};
    for (int r = 0; r < kStatRows; ++r) {
        const std::size_t i = static_cast<std::size_t>(r + 4);
        const auto& typed = d.stats[static_cast<std::size_t>(r)];
        const auto& before = opened.stats[static_cast<std::size_t>(r)];
        bool kept = true;
        std::string line;
        for (int m = 0; m < kMonths; ++m) {
            const std::size_t k = static_cast<std::size_t>(m);
            std::string field = Columns(lines[i], static_cast<std::size_t>(6 * m + 1), 6);
            // A field is replaced when it was typed or when the old line is too short to give six
            // columns. It is rounded with the row's old texts as held digits, so in a row showing
            // hundredths a typed value is stored to hundredths.
            if (!SameBoxValue(typed[k], before[k]) || field.size() != 6) {
                field = StatFieldText(typed[k], r, &before);
                kept = false;
            }
            line += field;
        }
        rowKept[static_cast<std::size_t>(r)] = kept;
        // A row whose every field is untouched keeps the old line whole, including anything past
        // its twelve fields.
        g.WeatherLines[i] = kept ? lines[i] : line;
    }
    // The numbers are parsed from the merged lines before the design temperatures are recomputed
    // from them.
    ParseWeatherRecord(g);
    // Each design temperature is computed anew only when a value it is
    // drawn from changed: summer dry bulb from the daily maxima and their
    // deviations, winter also from the means and theirs, the wet bulb from
    // the means, the dew points and the elevation. Solar and wind enter none.
    const bool summerKept = rowKept[2] && rowKept[3];
    // Winter also depends on the summer inputs, rows 2 and 3.
    const bool winterKept = rowKept[0] && rowKept[1] && summerKept;
    const bool wetKept = rowKept[0] && rowKept[4] && rowKept[5] && elevationKept;
    ComputeDesignTemps(g);
    bool computed = false;
    // Indices 1, 2 and 3 are the summer dry bulb, the wet bulb and the winter dry bulb.
    for (const auto& [k, kept] : {std::pair{1, summerKept}, std::pair{2, wetKept}, std::pair{3, winterKept}}) {
        const std::size_t i = static_cast<std::size_t>(k);
        Who& now = g.WhoSetRecord.designTemps[i];
        // For each temperature: if none was held before, the new one stands; if its inputs are
        // unchanged, the old value and its setter return; if keepDesignTemps is set, a user's
        // value survives; otherwise the computed one stands.
        if (TrimBlanks(designTemps[i]).empty()) {
            computed = true;
            now = Who::Program;
        } else if (kept) {
            g.DesignTemps[i] = designTemps[i];
            now = who.designTemps[i];
        } else if (keepDesignTemps && usersTemps[i]) {
            g.DesignTemps[i] = designTemps[i];
            now = Who::User;  // kept by the answer
        } else {
            computed = true;
            now = Who::Program;
        }
    }
    // Validity is set only when something was computed; when every value was kept, the old flag
    // returns.
    g.DesignTempsValid = computed ? 1 : designTempsValid;
}

// Picks which record of this state and city name the project's weather came from, as an occurrence
// for LoadCityRecord. Each record scores 1000 for the same WMO number plus one per agreeing
// station box or month, at most 100, so a WMO match outweighs all other agreement. The first best
// wins ties; no station line, or no record, gives 0.
int ProjectRecordOccurrence(const StationDatabase& db, const RegionContents& contents, int region,
                            std::string_view state, std::string_view city, const ProjectGlobals& g)
{
    if (g.WeatherLines[2].empty())
        return 0;
    const WeatherDraft own = DraftFromProject(g);
    // Two shown values agree when they read as the same number to the
    // digits the project's lines keep (a tenth; the form may show more).
    auto same = [](const std::string& a, const std::string& b) {
        const std::string x = TrimBlanks(a), y = TrimBlanks(b);
        if (x == y)
            return true;
        if (x.empty() || y.empty())
            return false;
        // 20.05 - 20.0 computes as slightly over 0.05, so a bound of 0.05 would miss it; 20.0 and
        // 20.1 still disagree.
        return std::fabs(TextValue(x) - TextValue(y)) < 0.051;
    };
    int best = 0, bestAgree = -1;
    for (int k = 0;; ++k) {
        const CityLookup found = LoadCityRecord(db, contents, {}, region, state, city, k);
        // Records are read in order until the lookup returns no record number.
        if (found.recordNumber <= 0)
            break;
        const WeatherDraft d = DraftFromRecord(found.record, g.UnitsFlag);
        // The WMO number outweighs every other box.
        int agree = TrimBlanks(d.wmo) == TrimBlanks(own.wmo) ? 1000 : 0;
        for (const auto& [mine, its] : {std::pair{&own.latitude, &d.latitude}, std::pair{&own.longitude, &d.longitude},
                                        std::pair{&own.timeZone, &d.timeZone}, std::pair{&own.elevation, &d.elevation}})
            agree += same(*mine, *its) ? 1 : 0;
        for (int r = 0; r < kStatRows; ++r)
            for (int m = 0; m < kMonths; ++m)
                agree += same(own.stats[r][m], d.stats[r][m]) ? 1 : 0;
        if (agree > bestAgree) {
            best = k;
            bestAgree = agree;
        }
    }
    return best;
}

// True for the same trimmed WMO number and city as the project's station line; the state and
// numbers are not compared.
bool IsProjectStation(const WeatherDraft& d, const ProjectGlobals& g)
{
    if (g.WeatherLines[2].empty())
        return false;
    const WeatherDraft own = DraftFromProject(g);
    return TrimBlanks(own.wmo) == TrimBlanks(d.wmo) && TrimBlanks(own.city) == TrimBlanks(d.city);
}

// Index 0 is left false; 1 to 3 are the three design temperatures.
std::array<bool, 4> UsersDesignTemps(const ProjectGlobals& g)
{
    // A file read without its record is judged as before the record was
    // kept: every design temperature it holds is asked about.
    std::array<bool, 4> users{};
    for (std::size_t i = 1; i <= 3; ++i)
        users[i] = UsersValue(g.WhoSetRecord.designTemps[i], true);
    return users;
}

// Builds the question asked before OK replaces the weather: one line per user-set design
// temperature the new weather changes, and a note when the climate zone changes. It is empty when
// neither applies. With only a zone change the choices are Yes or Cancel; with temperatures, No
// keeps them.
std::string DesignTempsChangeText(const ProjectGlobals& before, const ProjectGlobals& after, std::string_view city)
{
    // A project without a station of its own has no weather to lose.
    if (before.WeatherLines[2].empty())
        return {};
    const std::string unit = after.UnitsFlag == Units::SI ? " C" : " F";
    static const char* const names[] = {"summer dry bulb", "summer wet bulb", "winter dry bulb"};
    const std::array<bool, 4> users = UsersDesignTemps(before);
    std::string lines;
    bool changed = false;
    for (std::size_t k = 1; k <= 3; ++k) {
        const std::string old = TrimBlanks(before.DesignTemps[k]);
        const std::string now = TrimBlanks(after.DesignTemps[k]);
        // Skipped: a temperature none held before, an unchanged text, or a value the program set.
        if (old.empty() || old == now || !users[k])
            continue;
        changed = true;
        lines += "\r\n   " + std::string(names[k - 1]) + ": " + HeldWords(before.WhoSetRecord.designTemps[k]) + " " +
                 old + unit + ", the new weather gives " + now + unit;
    }
    const std::string zoneBefore = TrimBlanks(before.ClimateZone), zoneAfter = TrimBlanks(after.ClimateZone);
    // A zone appearing where the project had none is not a change.
    const bool zoneChanged = !zoneBefore.empty() && zoneBefore != zoneAfter;
    if (!changed && !zoneChanged)
        return {};
    std::string text = "OK stores the weather shown for " + std::string(city) + ".";
    if (changed)
        text += "  Its monthly statistics give other design temperatures than those set for the project:" + lines;
    if (zoneChanged)
        text += std::string(changed ? "\r\n\r\n" : "  ") + "The climate zone " + zoneBefore + " becomes " + zoneAfter + ".";
    if (!changed)
        return text + "\r\n\r\nClick Yes to store it, or Cancel to go back to the form.";
    return text + "\r\n\r\nClick Yes to store it with the new weather's design temperatures, No to store it and "
                  "keep those named, or Cancel to go back to the form.";
}

// Only the SI elevation goes through its own conversion; the other station texts are the same in
// both units.
RecordStationTexts StationTextsOf(const CityRecord& record, int unitsFlag)
{
    return {StationFieldText(record.latitude), StationFieldText(record.longitude), StationFieldText(record.timeZone),
            unitsFlag == Units::SI ? StationElevationSI(record.elevation) : StationFieldText(record.elevation)};
}

// A station box whose value still equals the loaded one takes the record's own station text. A
// retyped equal value such as "42.40" is then stored as the record writes it. A box the record
// showed empty, or one the user changed, keeps the draft's text.
WeatherDraft WithRecordDigits(const WeatherDraft& d, const WeatherDraft& loaded, const CityRecord& record,
                              int unitsFlag)
{
    WeatherDraft out = d;
    const RecordStationTexts texts = StationTextsOf(record, unitsFlag);
    const struct {
        std::string* box;
        const std::string* shown;
        const std::string* text;
    } station[] = {
        {&out.latitude, &loaded.latitude, &texts.latitude},
        {&out.longitude, &loaded.longitude, &texts.longitude},
        {&out.timeZone, &loaded.timeZone, &texts.timeZone},
        {&out.elevation, &loaded.elevation, &texts.elevation},
    };
    for (const auto& s : station) {
        if (TrimBlanks(*s.shown).empty() || !SameBoxValue(*s.box, *s.shown))
            continue;
        *s.box = *s.text;
    }
    return out;
}

// A plain conversion of every box to a number, in the draft's units, with no reference to a
// record.
StationFields FieldsFromDraft(const WeatherDraft& d)
{
    StationFields f;
    f.city = d.city;
    f.state = d.state;
    f.wmo = d.wmo;
    f.latitude = TextValue(d.latitude);
    f.longitude = TextValue(d.longitude);
    f.timeZone = TextValue(d.timeZone);
    f.elevation = TextValue(d.elevation);
    for (int r = 0; r < kStatRows; ++r) {
        for (int m = 0; m < kMonths; ++m) {
            f.stats[r][m] = TextValue(d.stats[r][m]);
        }
    }
    f.heatingDegreeDays = TextValue(d.heatingDegreeDays);
    f.coolingDegreeDays = TextValue(d.coolingDegreeDays);
    f.climateZone = d.climateZone;
    return f;
}

// Turns the shown boxes into file-unit values for saving a city. A box whose value still matches
// the loaded one takes the record's own value, so it is written back unchanged; a typed box in an
// SI project is converted back to I-P.
StationFields FieldsForSave(const WeatherDraft& shown, const WeatherDraft& loaded, const CityRecord& record,
                            int unitsFlag)
{
    const bool si = unitsFlag == Units::SI;
    StationFields f = FieldsFromDraft(shown);
    auto keep = [](const std::string& now, const std::string& before) { return SameBoxValue(now, before); };
    // The record's own name and station number unless typed.
    if (keep(shown.city, loaded.city) && keep(shown.state, loaded.state) && !record.lines[1].empty())
        f.stationName = record.stationName;
    if (keep(shown.wmo, loaded.wmo))
        f.wmo = record.wmo;
    if (keep(shown.latitude, loaded.latitude))
        f.latitude = record.latitude;
    if (keep(shown.longitude, loaded.longitude))
        f.longitude = record.longitude;
    if (keep(shown.timeZone, loaded.timeZone))
        f.timeZone = record.timeZone;
    // Example: a typed 100 m becomes 328 ft, rounded to a whole foot.
    if (keep(shown.elevation, loaded.elevation))
        f.elevation = record.elevation;
    else if (si)
        f.elevation = CheckedRound(f.elevation * 3.2808, 0);
    const DegreeDays dd = SplitDegreeDays(record.degreeDays);
    // Example: 3000 typed SI degree-days become 5400; typed degree-days are not rounded.
    if (keep(shown.heatingDegreeDays, loaded.heatingDegreeDays))
        f.heatingDegreeDays = dd.heating;
    else if (si)
        f.heatingDegreeDays *= 1.8;
    if (keep(shown.coolingDegreeDays, loaded.coolingDegreeDays))
        f.coolingDegreeDays = dd.cooling;
    else if (si)
        f.coolingDegreeDays *= 1.8;
    for (int r = 0; r < kStatRows; ++r) {
        for (int m = 0; m < kMonths; ++m) {
            double& v = f.stats[r][m];
            if (keep(shown.stats[r][m], loaded.stats[r][m])) {
                v = record.stats[r][m];
            } else if (si) {
                switch (r) {
                // The inverse of ToShownUnits: 20 C becomes 68 F, and a deviation of 5 becomes 9.
                case 0: case 2: case 4: v = v * 1.8 + 32; break;
                case 1: case 3: case 5: v = v * 1.8; break;
                case 6: v = v * 0.08805507; break;
                default: v = v * 2.236936; break;
                }
            }
        }
    }
    // Lines none of whose values was typed keep their bytes.
    const bool stationKept = !f.stationName.empty() && keep(shown.wmo, loaded.wmo) &&
                             keep(shown.latitude, loaded.latitude) && keep(shown.longitude, loaded.longitude) &&
                             keep(shown.timeZone, loaded.timeZone) && keep(shown.elevation, loaded.elevation);
    if (stationKept)
        f.keptLines[1] = record.lines[1];
    for (int r = 0; r < kStatRows; ++r) {
        // A row line the record lacks is never kept, even when nothing in it was typed.
        bool kept = !record.lines[static_cast<std::size_t>(r + 2)].empty();
        for (int m = 0; m < kMonths && kept; ++m)
            kept = keep(shown.stats[r][m], loaded.stats[r][m]);
        if (kept)
            f.keptLines[static_cast<std::size_t>(r + 2)] = record.lines[static_cast<std::size_t>(r + 2)];
    }
    return f;
}

// Allows digits, the minus sign, the point and the control codes 8, 9 and 13; any other key,
// letters and comma included, is refused.
bool WeatherKeyAllowed(int keyCode)
{
    return keyCode == 8 || keyCode == 9 || keyCode == 13 || keyCode == '-' || keyCode == '.' ||
           (keyCode >= '0' && keyCode <= '9');
}

// Estimates a month's deviations from an extreme dry bulb: its gap above the daily maximum is
// divided by 2.11 for a mean of annual extremes and by 3.1 otherwise, then rounded to a tenth, and
// the mean deviation is 0.87 of that, rounded again. Example: extreme 100, maximum 89, annual: 11
// / 2.11 = 5.21 gives 5.2, and 5.2 x 0.87 = 4.52 gives 4.5.
EstimatedDeviations DeviationsFromExtreme(std::string_view extreme, std::string_view dailyMaximum,
                                          bool meanOfAnnualExtremes)
{
    const double q = meanOfAnnualExtremes ? 2.11 : 3.1;
    const double d = TextValue(extreme) - TextValue(dailyMaximum);
    const float maxDeviation = static_cast<float>(std::floor(d / q * 10 + 0.5) / 10);
    const float meanDeviation = static_cast<float>(std::floor(static_cast<double>(maxDeviation) * 0.87 * 10 + 0.5) / 10);
    // The maximum's deviation comes first, then the mean's; halves round up through the floor of
    // value plus 0.5.
    return {NumberTextTrimmed(maxDeviation), NumberTextTrimmed(meanDeviation)};
}

// Judges only the extreme box's text; the problem names no draft box (WeatherBox::None).
std::optional<WeatherProblem> ExtremeTextProblem(std::string_view heading, std::string_view extreme, int month)
{
    const std::string t = TrimBlanks(extreme);
    if (IsNumber(t)) {
        return std::nullopt;
    }
    return WeatherProblem{"Weather Data, the " + std::string(heading) + " box " +
                              (t.empty() ? std::string("is empty") : "holds \"" + t + "\", which is not a number") +
                              ", and the " + kMonthNames[static_cast<std::size_t>(month)] +
                              " standard deviations were estimated from it. Please enter the extreme dry bulb.",
                          "Weather Data", WeatherBox::None};
}

// Turns a problem found in an estimated deviation into one about the extreme it came from. An
// extreme below the daily maximum is named as such. Otherwise the check's message is reused
// without its "Please correct" tail, and a lead of "Weather Data, the" becomes "The".
WeatherProblem ExtremeBlamed(const WeatherProblem& p, std::string_view heading, std::string_view extreme,
                             std::string_view dailyMaximum)
{
    const std::string month = kMonthNames[static_cast<std::size_t>(p.month)];
    const std::string box = "Weather Data, the " + std::string(heading) + " box holds \"" + TrimBlanks(extreme) + "\"";
    if (TextValue(extreme) < TextValue(dailyMaximum)) {
        return WeatherProblem{box + ", below the " + month + " daily maximum dry bulb, " + TrimBlanks(dailyMaximum) +
                                  ": the standard deviations estimated from it are negative. Please enter an extreme "
                                  "above the daily maximum.",
                              p.title, WeatherBox::None};
    }
    // The check's own words, without its request to correct the deviation.
    std::string why = p.message;
    if (const std::size_t cut = why.find(" Please correct"); cut != std::string::npos) {
        why.erase(cut);
    }
    if (const std::string lead = "Weather Data, the "; why.rfind(lead, 0) == 0) {
        why = "The " + why.substr(lead.size());
    }
    return WeatherProblem{box + ", from which the " + month + " standard deviations were estimated: " + why +
                              " Please correct the extreme.",
                          p.title, WeatherBox::None};
}

std::string TotalsText(const StationDatabase& db)
{
    // Uses the database's overall state and station totals, not the per-region counts.
    return "Totals = " + std::to_string(db.stateTotal) + " Countries, " + std::to_string(db.stationTotal) + " Cities";
}

namespace {

int StateCountOf(const StationDatabase& db, int region)
{
    // Region k reads db.regions[k] directly, with no range check here; callers check the range
    // first.
    return static_cast<int>(db.regions[static_cast<std::size_t>(region)].stateNames.size());
}

}  // namespace

std::string RegionSummaryText(const StationDatabase& db, int region)
{
    // Regions outside 1 to kRegionCount, 0 among them, give an empty caption.
    if (region < 1 || region > kRegionCount) {
        return {};
    }
    const std::string name(RegionName(region));
    const std::string states = std::to_string(StateCountOf(db, region));
    const std::string cities = std::to_string(db.regions[static_cast<std::size_t>(region)].stationCount);
    // Region 1 counts states, 2 provinces and 7 only cities; every other region counts countries.
    switch (region) {
    case 1: return name + " Files: " + states + " States, " + cities + " Cities.";
    case 2: return name + " Files: " + states + " Provinces, " + cities + " Cities.";
    case 7: return name + ": " + cities + " Cities.";
    default: return name + ": " + states + " Countries, " + cities + " Cities.";
    }
}

std::string RegionBoxText(const StationDatabase& db, int region)
{
    if (region < 1 || region > kRegionCount) {
        return {};
    }
    // Region 7 names one country in its caption, but its tally lists them
    // all: the singular only when it is true.
    const int count = StateCountOf(db, region);
    const char* word = region == 1   ? " states, "
                       : region == 2 ? " provinces, "
                       : count == 1  ? " country, "
                                     : " countries, ";
    return std::to_string(count) + word +
           std::to_string(db.regions[static_cast<std::size_t>(region)].stationCount) + " cities";
}

std::string SitesCaption(std::string_view state, int sites)
{
    // One site or fewer, zero included, reads as singular: "Ohio  (1 Weather data site)".
    return std::string(state) + "  (" + std::to_string(sites) +
           (sites > 1 ? " Weather data sites)" : " Weather data site)");
}

std::string CityNumberText(int record, int total)
{
    // Example: record 3 of 120 gives "City # 3 of 120".
    return "City # " + std::to_string(record) + " of " + std::to_string(total);
}

int RegionOfState(const StationDatabase& db, std::string_view state, int current)
{
    // Returns the first region whose state names hold an exact match; an unknown state leaves
    // current unchanged.
    for (int k = 1; k <= kRegionCount; ++k) {
        for (const std::string& name : db.regions[static_cast<std::size_t>(k)].stateNames) {
            if (name == state) {
                return k;
            }
        }
    }
    return current;
}

}  // namespace korvelt
