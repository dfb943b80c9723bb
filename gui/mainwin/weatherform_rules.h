#pragma once
// What the weather form shows and applies, without any window: the texts of
// a city record in the project's units, the project's own WEATHER lines read
// back, the checks made before a city is applied or saved, and the project
// values that applying a city sets.
#include "gui/mainwin/citydb.h"
#include "gui/project/boxwords.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kMonths = 12;
// The headings the form shows over its months and beside its monthly rows;
// a box is named by its row and month ("Solar Radiation: Nov").
inline constexpr const char* kMonthHeadings[kMonths] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Columns of a station line that hold "city, state".
inline constexpr std::size_t kStationPlaceColumns = 50;

// The boxes of the form as texts, in the project's units.
struct WeatherDraft {
    std::string state;
    std::string city;
    std::string wmo;
    std::string latitude;
    std::string longitude;
    std::string timeZone;
    std::string elevation;
    std::string heatingDegreeDays;
    std::string coolingDegreeDays;
    std::string climateZone;
    // Rows: mean dry bulb, its deviation, daily maximum, its deviation, dew
    // point, its deviation, solar, wind; January to December.
    std::array<std::array<std::string, kMonths>, kStatRows> stats;
};

// The boxes a problem can point at.
enum class WeatherBox {
    None, State, City, Wmo, Latitude, Longitude, TimeZone, Elevation, Heating, Cooling, ClimateZone, Stat
};

struct WeatherProblem {
    std::string message;
    std::string title;
    WeatherBox box = WeatherBox::None;
    int row = 0;    // Stat: 0..7
    int month = 0;  // Stat: 0..11
};

// Display rules: rounded to one decimal (solar row 6: none), shortest text
// with its sign blank, right-aligned in 5.
std::string StationShown(double value);
std::string MonthShown(int row, double value);
std::string LatitudeCaption(double latitude);    // "N. Latitude" / "S. Latitude"
std::string LongitudeCaption(double longitude);  // "E. Long." / "W. Long."

// A database record as the form shows it (SI converted when unitsFlag is 2).
WeatherDraft DraftFromRecord(const CityRecord& record, int unitsFlag);

// The project's own WEATHER lines as the form shows them: the station values
// from the columns the lines are written in (WMO 51-56, latitude 57-62,
// longitude 63-68, time zone 69-74, elevation the last six), the months from
// the six-character fields of lines 4 to 11, the degree-days and zone from
// the project values.
WeatherDraft DraftFromProject(const ProjectGlobals& g);

// Which of the records of a name in a state (0 the first, as
// LoadCityRecord counts them) is the project's own: the one whose
// values, as the form shows them, agree with the project's in the most
// boxes (the WMO number above all), the first of equals. A file may hold a
// name twice in a state; the project keeps the record it picked.
int ProjectRecordOccurrence(const StationDatabase& db, const RegionContents& contents, int region,
                            std::string_view state, std::string_view city, const ProjectGlobals& g);

// The first box that keeps the draft from being applied or saved: an empty
// state or city, a WMO number longer than six characters, a station value,
// degree-day value or monthly value that is not a number or lies outside
// what a place on earth can have and the engine takes (the values are in
// the project's units), a dew point above or a daily maximum below the
// mean dry bulb, a climate zone that is not one of the code's.
// `opened`, when given, is what the boxes showed before the user typed: a
// design temperature out of range names the box of the month that was typed.
std::optional<WeatherProblem> CheckWeatherDraft(const WeatherDraft& d, int unitsFlag,
                                                const WeatherDraft* opened = nullptr);

// The climate zones the code's tables give values for ("4 B"; zones 7 and 8,
// and any zone whose moisture letter is unknown, without a letter).
bool IsCodeClimateZone(std::string_view zone);

// A question when the time zone of a checked draft lies more than two hours
// from the time of its longitude (longitude / 15): a value the engine takes,
// but the sun would rise hours off. Nothing when it is near.
std::optional<WeatherProblem> TimeZoneWarning(const WeatherDraft& d);

// "city, state marker", the project's location text.
std::string LocationText(const WeatherDraft& d, std::string_view marker);
// WEATHER block lines 1..11 (element 0 unused) for a checked draft.
std::array<std::string, 12> WeatherBlock(const WeatherDraft& d, std::string_view location);
// "             Jan   Feb ..." (82 characters).
std::string MonthHeadingLine();

// Stores the location of a checked draft: location text, climate zone,
// degree-days, station values, WEATHER lines, overhang factors, the step
// flags; then the monthly tables and the design temperatures.
void StoreLocation(const WeatherDraft& d, std::string_view marker, ProjectGlobals& g);

// Stores a checked draft as StoreLocation does, except that a box still
// showing what the form opened with (`opened`: the project's own values)
// keeps the project's own text, so that an OK with nothing typed changes no
// byte; the design temperatures are computed anew only when a monthly value
// or the elevation changed. A project without a station line takes the
// draft whole.
// Each design temperature is computed anew only when a value it is drawn
// from changed; `keepDesignTemps` keeps those the user set (the No of the
// question DesignTempsChangeText asks), while the program's follow.
void StoreLocationKeeping(const WeatherDraft& d, const WeatherDraft& opened, std::string_view marker,
                          ProjectGlobals& g, bool keepDesignTemps = false);

// Two box texts of the same value: equal but for blanks, or the same number
// ("26.6", " 26.60").
bool SameBoxValue(std::string_view a, std::string_view b);
bool SameDraft(const WeatherDraft& a, const WeatherDraft& b);

// The boxes whose value differs from `opened`, each as its heading and the
// value typed ("Dry Bulb Max: Jul 85.3"); `savedOnly` leaves out the boxes a
// city record does not take from the form (degree-days, climate zone).
std::vector<std::string> TypedBoxes(const WeatherDraft& d, const WeatherDraft& opened, bool savedOnly);

// A typed latitude, longitude, time zone or elevation (a box that differs
// from what the form filled it with, `shown`) that the station line's six
// columns cannot hold as typed: the box, with the text that would fit. A
// box not typed is laid as ever. An SI elevation keeps a tenth of a metre,
// as a picked one does: the feet of a save in I-P units bring back no more.
std::optional<WeatherProblem> StationFieldWidthProblem(const WeatherDraft& d, const WeatherDraft& shown,
                                                       int unitsFlag);

// A month value as its statistic line's six-column field holds it: rounded
// to a tenth, the solar radiation to a whole number.
// A row whose fields hold more decimals (`held`, the project's own texts:
// 5.77) keeps as many.
std::string StatFieldText(std::string_view typed, int row, const std::array<std::string, kMonths>* held = nullptr);
int StatDecimals(int row, const std::array<std::string, kMonths>* held);

// A typed month value (one that differs from `shown`) that its field would
// hold as another number: the box, with what the field keeps. With the
// project's `unitsFlag`, also one the other units' six columns have no
// room for at all; a value they only round is kept, and named by a save
// in those units.
std::optional<WeatherProblem> StatDigitsProblem(const WeatherDraft& d, const WeatherDraft& shown,
                                                int unitsFlag = 0);

// True when the draft holds the station the project has (its WMO number
// and city): an OK then chose no other city.
bool IsProjectStation(const WeatherDraft& d, const ProjectGlobals& g);

// Which design temperatures (1..3) a new weather may change only when
// asked: the user's, and every one of a project read without its record.
std::array<bool, 4> UsersDesignTemps(const ProjectGlobals& g);

// The question an OK asks before it stores a location that changes a
// design temperature the user set or the climate zone: what each becomes,
// in the project's units. One the program computed follows unasked. Empty
// when the project held no weather yet or nothing asked about changes.
std::string DesignTempsChangeText(const ProjectGlobals& before, const ProjectGlobals& after, std::string_view city);

// Zones 4 and up except "4 B" and "4 C" need no overhangs.
bool OverhangExempt(std::string_view climateZone);

// A record's station values as the project's station line holds them, in
// the project's units: what the form shows for a pick and OK stores.
struct RecordStationTexts {
    std::string latitude, longitude, timeZone, elevation;
};
RecordStationTexts StationTextsOf(const CityRecord& record, int unitsFlag);

// A draft of a picked record with each station box not typed since (still
// the value `loaded` shows) given the record's own digits as the
// project's six-column field holds them, as the box showed them.
WeatherDraft WithRecordDigits(const WeatherDraft& d, const WeatherDraft& loaded, const CityRecord& record,
                              int unitsFlag);

// The draft as values for the region-file writer (a checked draft), in the
// project's units.
StationFields FieldsFromDraft(const WeatherDraft& d);
// The same in the file's units (I-P) for a record: a box whose value is still
// the one the form showed (`loaded`) keeps the record's own value, so
// that a save neither rounds (33.583 shown as 33.6) nor converts back and
// forth (38.6 F shown as 3.7 C, saved as 38.7 F) the values not edited.
StationFields FieldsForSave(const WeatherDraft& shown, const WeatherDraft& loaded, const CityRecord& record,
                            int unitsFlag);

// Numeric boxes: digits, "-", ".", Backspace, Tab and Enter.
bool WeatherKeyAllowed(int keyCode);

// Deviations estimated from an extreme dry bulb typed for month i: the
// maximum's deviation from (extreme - daily maximum) / q, q = 2.11 for the
// mean of annual extremes and 3.1 for the extreme ever recorded; the mean's
// and the dew point's deviation 0.87 of it.
struct EstimatedDeviations {
    std::string maxDeviation;
    std::string meanDeviation;
};
EstimatedDeviations DeviationsFromExtreme(std::string_view extreme, std::string_view dailyMaximum,
                                          bool meanOfAnnualExtremes);

// The deviations of month `month` (0..11) the boxes hold were estimated from
// the extreme box headed `heading` ("Extreme Dry Bulb: Jan"), holding
// `extreme`. A text that is no number estimates nothing the user meant: the
// box is named. Otherwise nothing.
std::optional<WeatherProblem> ExtremeTextProblem(std::string_view heading, std::string_view extreme, int month);
// A problem the checks found in a deviation so estimated, told as the
// extreme box's: the box and what it holds, and why.
WeatherProblem ExtremeBlamed(const WeatherProblem& p, std::string_view heading, std::string_view extreme,
                             std::string_view dailyMaximum);

// Texts built from the station index.
std::string TotalsText(const StationDatabase& db);                 // Label4
std::string RegionSummaryText(const StationDatabase& db, int region);  // Label1 per region
std::string RegionBoxText(const StationDatabase& db, int region);      // Text12
std::string SitesCaption(std::string_view state, int sites);           // Label1 per state
std::string CityNumberText(int record, int total);                     // CityNum
// The first region 1..8 whose state list holds state exactly; current when none.
int RegionOfState(const StationDatabase& db, std::string_view state, int current);

}  // namespace korvelt
