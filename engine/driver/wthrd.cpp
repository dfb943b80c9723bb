#include "engine/driver/wthrd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <span>
#include <vector>

#include "engine/driver/fixedcol.h"
#include "engine/driver/lineparse.h"

namespace tavo {
namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
constexpr double kWhPerBtu = 3.152585;  // Wh/sq.m per Btu/sq.ft

std::string trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// A whole field as a number, locale-independent; nothing else may follow.
bool toNumber(std::string_view text, double& v)
{
    std::string t = trim(text);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    const char* b = t.data();
    const char* e = b + t.size();
    auto [p, ec] = std::from_chars(b, e, v);
    return ec == std::errc() && p == e && std::isfinite(v);
}

std::vector<std::string> splitCommas(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t c = line.find(',', start);
        out.push_back(line.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos)
            break;
        start = c + 1;
    }
    return out;
}

int dateKey(int month, int day, int hour)
{
    return (month * 100 + day) * 100 + hour;
}

std::string dateText(int month, int day, int hour)
{
    return std::to_string(month) + "/" + std::to_string(day) + " hour " + std::to_string(hour);
}

// A fixed-column field that must hold a number. The layouts mark a missing
// value by filling the field's whole width with nines (99 for a two-column
// sky cover, 9999 for a four-column temperature); fewer nines are a value
// (9 tenths of cloud, 999 mbar, 9.9 C).
bool colField(const std::string& line, int first, int last, double& v, bool nineMissing)
{
    if (static_cast<int>(line.size()) < last)
        return false;
    const std::string_view raw = std::string_view(line).substr(first - 1, last - first + 1);
    if (nineMissing && raw.find_first_not_of('9') == std::string_view::npos) {
        v = kMissing;
        return true;
    }
    const std::string f = trim(raw);
    if (f.empty())
        return false;
    return toNumber(f, v);
}

}  // namespace

bool withinRecordedRange(RecordedQuantity q, double v)
{
    // The EPW format's valid ranges (EnergyPlus weather file data
    // dictionary), in its units; every layout's values are judged by them.
    switch (q) {
    case RecordedQuantity::Temperature: return v > -70 && v < 70;
    case RecordedQuantity::Pressure: return v > 31000 && v < 120000;
    case RecordedQuantity::Radiation: return v >= 0;
    case RecordedQuantity::WindDirection: return v >= 0 && v <= 360;
    case RecordedQuantity::WindSpeed: return v >= 0 && v <= 40;
    case RecordedQuantity::SkyCover: return v >= 0 && v <= 10;
    }
    return false;
}

int weatherLayout(int weatherFileType)
{
    if (weatherFileType == 0)
        return 0;
    if (weatherFileType >= 2 && weatherFileType <= 4)
        return weatherFileType;
    return LayoutEpw;
}

const char* weatherLayoutName(int layout)
{
    switch (layout) {
    case LayoutWyec2: return "WYEC2";
    case LayoutFreeFormat: return "Custom";
    case LayoutStationCols: return "IWEC";
    default: return "EPW";
    }
}

DryBulbSpan freeFormatDryBulbs(const std::filesystem::path& file)
{
    DryBulbSpan span;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n <= 4)
            continue;  // the header, as the reader skips it
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> items = listItems(line);
        double db = 0;
        if (items.size() < 8 || !toNumber(items[4], db))
            continue;  // the run itself names a bad record
        if (span.records == 0 || db < span.low) {
            span.low = db;
            span.lowLine = n;
        }
        if (span.records == 0 || db > span.high) {
            span.high = db;
            span.highLine = n;
        }
        ++span.records;
    }
    return span;
}

bool dryBulbsInOtherUnits(const DryBulbSpan& span, bool siUnits, double summerF, double winterF)
{
    // A year's lowest and highest dry bulb lie near the design temperatures
    // (99.6 % and 0.4 %): at most 11.5 F beyond them in the recorded years
    // we test with. Twice that, rounded up to a whole 5 F, is what fits.
    constexpr double kFitF = 25.0;
    if (span.records == 0)
        return false;
    auto fits = [&](double lowF, double highF) {
        return std::fabs(lowF - winterF) <= kFitF && std::fabs(highF - summerF) <= kFitF;
    };
    auto fahrenheit = [](double c) { return c * 1.8 + 32.0; };
    const bool own = siUnits ? fits(fahrenheit(span.low), fahrenheit(span.high)) : fits(span.low, span.high);
    const bool other = siUnits ? fits(span.low, span.high) : fits(fahrenheit(span.low), fahrenheit(span.high));
    return other && !own;
}

StationFileData readStationFile(const std::filesystem::path& workDir)
{
    const char* name = "tmy2lines.wth";
    InFile in;
    if (!in.open(name, workDir))
        throw WeatherRunError(std::string("Station file ") + name +
                              " is missing; choose the EPW file for the run again.");
    StationFileData d;
    std::string line;
    auto bad = [&](int lineNo, const char* what) {
        return WeatherRunError(std::string("Station file ") + name + ", line " +
                               std::to_string(lineNo) + ": " + what);
    };
    if (!in.readLine(line))
        throw bad(1, "the file is empty");
    std::vector<std::string> items = listItems(line);
    if (items.size() < 6)
        throw bad(1, "expected location, station, latitude, longitude, time zone, elevation");
    d.location = padRight(items[0], 50);
    d.stationId = padRight(items[1], 8);
    double* nums1[] = {&d.latitude, &d.longitude, &d.timeZone, &d.elevation};
    for (int k = 0; k < 4; ++k)
        if (!toNumber(items[2 + k], *nums1[k]))
            throw bad(1, "a station value is not a number");
    // Where the station is decides the sun: a value outside the globe or
    // its time zones cannot be used.
    if (d.latitude < -90 || d.latitude > 90)
        throw bad(1, "the latitude is outside -90 to 90");
    if (d.longitude < -180 || d.longitude > 180)
        throw bad(1, "the longitude is outside -180 to 180");
    if (d.timeZone < -12 || d.timeZone > 14)
        throw bad(1, "the time zone is outside -12 to 14 hours");
    if (d.elevation < -1500 || d.elevation > 30000)
        throw bad(1, "the elevation is outside -1500 to 30000 ft");
    if (!in.readLine(line))
        throw bad(2, "the design temperatures are missing");
    items = listItems(line);
    double* nums2[] = {&d.coolingDb, &d.coolingWb, &d.heatingDb};
    if (items.size() < 3)
        throw bad(2, "expected three design temperatures");
    for (int k = 0; k < 3; ++k) {
        if (!toNumber(items[k], *nums2[k]))
            throw bad(2, "a design temperature is not a number");
        if (*nums2[k] < -150 || *nums2[k] > 150)
            throw bad(2, "a design temperature is outside -150 to 150 F");
    }
    return d;
}

RecordedWeatherReader::RecordedWeatherReader(InFile& file, std::string name, int layout,
                                             bool siUnits, OutFile* monitor)
    : file_(file), name_(std::move(name)), layout_(layout), si_(siUnits), monitor_(monitor)
{
}

void RecordedWeatherReader::fail(const std::string& what) const
{
    throw WeatherRunError("Weather file " + name_ + " (" + weatherLayoutName(layout_) + "), " +
                          what);
}

void RecordedWeatherReader::skipLines(int n)
{
    std::string line;
    for (int k = 0; k < n; ++k)
        if (!file_.readLine(line))
            fail("header ends at line " + std::to_string(file_.lineNumber()));
}

std::string RecordedWeatherReader::headerLine()
{
    std::string line;
    if (!file_.readLine(line))
        fail("header ends at line " + std::to_string(file_.lineNumber()));
    return line;
}

EpwLocation epwLocation(const std::string& line)
{
    EpwLocation loc;
    const std::vector<std::string> f = splitCommas(line);
    if (f.size() < 9 || trim(f[0]) != "LOCATION")
        return loc;
    loc.read = toNumber(f[7], loc.longitude) && toNumber(f[8], loc.timeZone);
    loc.longitudeText = trim(f[7]);
    loc.zoneText = trim(f[8]);
    return loc;
}

StationHeader RecordedWeatherReader::readStationHeader()
{
    std::string line;
    if (!file_.readLine(line))
        fail("has no header line");
    StationHeader h;
    double tz, latD, latM, lonD, lonM, elev;
    if (!colField(line, 46, 49, tz, false) || !colField(line, 55, 57, latD, false) ||
        !colField(line, 58, 60, latM, false) || !colField(line, 63, 66, lonD, false) ||
        !colField(line, 67, 69, lonM, false) || !colField(line, 71, 76, elev, false))
        fail("header line 1 does not hold the station values in their columns");
    h.stationId = textField(line, 7, 11);
    h.location = textField(line, 14, 38);
    // Held east positive like the EPW station values, so the clock-time
    // offset has one sign convention for every layout.
    h.latitude = (latD + latM / 60.0) * (textField(line, 54, 54) == "S" ? -1 : 1);
    h.longitude = (lonD + lonM / 60.0) * (textField(line, 62, 62) == "W" ? -1 : 1);
    h.meridian = tz * 15.0;
    h.elevationFt = elev * 3.281;
    h.zoneText = trim(textField(line, 46, 49));
    h.longitudeText = trim(textField(line, 62, 62) + " " + trim(textField(line, 63, 66)) + " " + trim(textField(line, 67, 69)));
    headerSkipped_ = true;
    return h;
}

// The field count the file's records hold: the count of most of its
// records. Writers differ in how many of the optional last fields they
// give, but every record of one file has the same number; a record with
// another count lost or gained a separator, and every value after it
// stands in another field's place.
int RecordedWeatherReader::epwFieldCount()
{
    if (epwFields_ > 0)
        return epwFields_;
    std::ifstream in(file_.path(), std::ios::binary);
    std::vector<int> tally;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n <= 8 || trim(line).empty() || trim(line) == "\r")
            continue;
        const auto count = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',') + 1);
        if (count >= tally.size())
            tally.resize(count + 1, 0);
        ++tally[count];
    }
    int best = 0;
    for (std::size_t k = 0; k < tally.size(); ++k)
        if (tally[k] > best) {
            best = tally[k];
            epwFields_ = static_cast<int>(k);
        }
    if (epwFields_ == 0)
        epwFields_ = -1;
    return epwFields_;
}

void RecordedWeatherReader::recordMissing(Raw& r, const std::string& why)
{
    for (double Raw::*v : {&Raw::ext, &Raw::global, &Raw::dn, &Raw::dif, &Raw::db, &Raw::dp, &Raw::pressure, &Raw::wind,
                           &Raw::cloud, &Raw::windDir})
        r.*v = kMissing;
    ++badRecords_;
    if (monitor_ && badRecords_ <= 10)
        monitor_->line(" Weather file " + name_ + " line " + std::to_string(file_.lineNumber()) + ", " +
                       dateText(r.month, r.day, r.hour) + ": " + why + "; the record is taken as missing.");
}

bool RecordedWeatherReader::parseEpw(const std::string& line, Raw& r)
{
    const std::vector<std::string> f = splitCommas(line);
    const int expected = epwFieldCount();
    if (expected > 0 && static_cast<int>(f.size()) != expected) {
        const std::string why = "it has " + std::to_string(f.size()) + " fields where the file's records have " +
                                std::to_string(expected);
        double d[4];
        for (std::size_t k = 0; k < 4; ++k)
            if (k >= f.size() || !toNumber(f[k], d[k]) || !(std::fabs(d[k]) < 1e6)) {
                badField_ = why + ", and its date is not readable";
                return false;
            }
        r.year = static_cast<int>(d[0]);
        r.month = static_cast<int>(d[1]);
        r.day = static_cast<int>(d[2]);
        r.hour = static_cast<int>(d[3]);
        if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 || r.hour < 1 || r.hour > 24) {
            badField_ = why + ", and its date " + dateText(r.month, r.day, r.hour) + " is not a valid hour";
            return false;
        }
        recordMissing(r, why);
        return true;
    }
    if (f.size() < 23) {
        badField_ = "it has " + std::to_string(f.size()) + " fields, 23 or more expected";
        return false;
    }
    double v[23];
    static const char* names[23] = {"year", "month", "day", "hour", "minute", "", "dry bulb",
                                    "dew point", "relative humidity", "pressure",
                                    "extraterrestrial horizontal", "extraterrestrial normal",
                                    "infrared", "global horizontal", "direct normal",
                                    "diffuse horizontal", "", "", "", "", "wind direction",
                                    "wind speed", "total sky cover"};
    for (int k = 0; k < 23; ++k) {
        if (names[k][0] == '\0' || k == 8 || k == 11 || k == 12) {
            v[k] = 0;
            continue;
        }
        if (!toNumber(f[static_cast<std::size_t>(k)], v[k])) {
            badField_ = std::string("the ") + names[k] + " \"" + trim(f[static_cast<std::size_t>(k)]) +
                        "\" is not a number";
            return false;
        }
    }
    // A date field far outside any date is left 0, which no date check passes.
    auto datePart = [](double x) { return std::fabs(x) < 1e6 ? static_cast<int>(x) : 0; };
    r.year = datePart(v[0]);
    r.month = datePart(v[1]);
    r.day = datePart(v[2]);
    r.hour = datePart(v[3]);
    // The published missing-value codes, and the format's valid ranges
    // (EnergyPlus weather file data dictionary): a value outside its range
    // is missing, as the format defines.
    using Q = RecordedQuantity;
    auto miss = [&](int k, double code, Q q) {
        double x = v[k];
        if (x >= code) {
            ++markedMissing_;
            return kMissing;
        }
        checkRange(x, x, q, names[k], trim(f[static_cast<std::size_t>(k)]), r);
        return x;
    };
    r.db = miss(6, 99.9, Q::Temperature);
    r.dp = miss(7, 99.9, Q::Temperature);
    r.pressure = miss(9, 999999, Q::Pressure);
    r.ext = miss(10, 9999, Q::Radiation);
    r.global = miss(13, 9999, Q::Radiation);
    r.dn = miss(14, 9999, Q::Radiation);
    r.dif = miss(15, 9999, Q::Radiation);
    r.windDir = miss(20, 999, Q::WindDirection);
    r.wind = miss(21, 999, Q::WindSpeed);
    r.cloud = miss(22, 99, Q::SkyCover);
    // No horizontal radiation can pass the whole beam above the atmosphere
    // (the record's extraterrestrial direct normal): a record that shows
    // more has its values out of their places. The direct normal is not
    // judged by it: a file may give the extraterrestrial normal averaged
    // over an hour the sun rises in, which the beam of the sunlit part
    // passes.
    double extNormal = 0;
    if (toNumber(f[11], extNormal) && extNormal > 0 && extNormal < 9999) {
        for (const auto& [k, value] : {std::pair{13, r.global}, std::pair{15, r.dif}}) {
            if (!std::isnan(value) && value > extNormal) {
                recordMissing(r, std::string("its ") + names[k] + " " + trim(f[static_cast<std::size_t>(k)]) +
                                     " is above its extraterrestrial direct normal " + trim(f[11]));
                break;
            }
        }
    }
    return true;
}

void RecordedWeatherReader::checkRange(double& v, double judged, RecordedQuantity q, const char* field,
                                       const std::string& typed, const Raw& r)
{
    if (std::isnan(v) || withinRecordedRange(q, judged))
        return;
    v = kMissing;
    ++outOfRange_;
    // The first few are named, as typed; the count follows at the end of
    // the run.
    if (monitor_ && outOfRange_ <= 10)
        monitor_->line(" Weather file " + name_ + " line " + std::to_string(file_.lineNumber()) + ", " +
                       dateText(r.month, r.day, r.hour) + ": the " + field + " " + typed +
                       " is outside the format's range; taken as missing.");
}

void RecordedWeatherReader::reportOutOfRange() const
{
    if (monitor_ && badRecords_ > 0)
        monitor_->line(" Weather file " + name_ + ": " + std::to_string(badRecords_) +
                       (badRecords_ == 1 ? " record was" : " records were") + " taken as missing.");
    if (monitor_ && outOfRange_ > 0)
        monitor_->line(" Weather file " + name_ + ": " + std::to_string(outOfRange_) +
                       " values outside the format's ranges were taken as missing.");
    if (monitor_ && markedMissing_ > 0)
        monitor_->line(" Weather file " + name_ + ": " + std::to_string(markedMissing_) +
                       (markedMissing_ == 1 ? " value the file marks missing was" : " values the file marks missing were") +
                       " taken as missing.");
}

// A fixed-column field of a record and what messages call it.
struct ColField {
    int first, last;
    double RecordedWeatherReader::Raw::*out;
    const char* name;
};

namespace {

// The date as four two-column fields from `dateFirst`, then `cols`; a
// field filled with nines is missing. On failure `bad` says which field.
bool readColumns(const std::string& line, int dateFirst, std::span<const ColField> cols,
                 RecordedWeatherReader::Raw& r, std::string& bad)
{
    double date[4];
    for (int k = 0; k < 4; ++k)
        if (!colField(line, dateFirst + 2 * k, dateFirst + 2 * k + 1, date[k], false)) {
            bad = "the date in columns " + std::to_string(dateFirst) + "-" +
                  std::to_string(dateFirst + 7) + " is not readable";
            return false;
        }
    for (const ColField& c : cols)
        if (!colField(line, c.first, c.last, r.*c.out, true)) {
            bad = std::string("the ") + c.name + " in columns " + std::to_string(c.first) + "-" +
                  std::to_string(c.last) + " is not a number";
            return false;
        }
    for (int k = 0; k < 4; ++k)
        if (!(std::fabs(date[k]) < 1e6))
            date[k] = 0;
    r.year = static_cast<int>(date[0]);
    r.month = static_cast<int>(date[1]);
    r.day = static_cast<int>(date[2]);
    r.hour = static_cast<int>(date[3]);
    return true;
}

}  // namespace

bool RecordedWeatherReader::parseWyec2(const std::string& line, Raw& r)
{
    static constexpr ColField cols[] = {{15, 18, &Raw::ext, "extraterrestrial radiation"},
                                        {19, 22, &Raw::global, "global horizontal"},
                                        {25, 28, &Raw::dn, "direct normal"},
                                        {31, 34, &Raw::dif, "diffuse horizontal"},
                                        {84, 88, &Raw::pressure, "station pressure"},
                                        {90, 93, &Raw::db, "dry bulb"},
                                        {95, 98, &Raw::dp, "dew point"},
                                        {100, 102, &Raw::windDir, "wind direction"},
                                        {104, 107, &Raw::wind, "wind speed"},
                                        {109, 110, &Raw::cloud, "total sky cover"}};
    if (!readColumns(line, 7, cols, r, badField_))
        return false;
    // Radiation stays in kJ/sq.m (the conversion divides by 3.6); the
    // layout gives temperatures in 0.1 C and pressure in 10 Pa.
    r.db /= 10.0;
    r.dp /= 10.0;
    r.pressure *= 10.0;
    checkColumns(line, cols, r, 3.6, 0.1);
    return true;
}

// The range rule for a fixed-column record whose values stand in the
// EPW's units, but for radiation (kJ or Wh per sq.m, divided by
// `radiationScale`) and wind (tenths of m/s, times `windScale`).
void RecordedWeatherReader::checkColumns(const std::string& line, std::span<const ColField> cols, Raw& r,
                                         double radiationScale, double windScale)
{
    using Q = RecordedQuantity;
    for (const ColField& c : cols) {
        double& v = r.*c.out;
        // Only the field's nines make a value missing before the ranges do.
        if (std::isnan(v))
            ++markedMissing_;
        const std::string typed = trim(std::string_view(line).substr(static_cast<std::size_t>(c.first - 1),
                                                                     static_cast<std::size_t>(c.last - c.first + 1)));
        if (c.out == &Raw::db || c.out == &Raw::dp)
            checkRange(v, v, Q::Temperature, c.name, typed, r);
        else if (c.out == &Raw::pressure)
            checkRange(v, v, Q::Pressure, c.name, typed, r);
        else if (c.out == &Raw::windDir)
            checkRange(v, v, Q::WindDirection, c.name, typed, r);
        else if (c.out == &Raw::wind)
            checkRange(v, v * windScale, Q::WindSpeed, c.name, typed, r);
        else if (c.out == &Raw::cloud)
            checkRange(v, v, Q::SkyCover, c.name, typed, r);
        else
            checkRange(v, v / radiationScale, Q::Radiation, c.name, typed, r);
    }
}

bool RecordedWeatherReader::parseStationCols(const std::string& line, Raw& r)
{
    static constexpr ColField cols[] = {{12, 15, &Raw::ext, "extraterrestrial horizontal"},
                                        {20, 23, &Raw::global, "global horizontal"},
                                        {26, 29, &Raw::dn, "direct normal"},
                                        {32, 35, &Raw::dif, "diffuse horizontal"},
                                        {62, 63, &Raw::cloud, "total sky cover"},
                                        {70, 73, &Raw::db, "dry bulb"},
                                        {76, 79, &Raw::dp, "dew point"},
                                        {87, 90, &Raw::pressure, "station pressure"},
                                        {93, 95, &Raw::windDir, "wind direction"},
                                        {98, 100, &Raw::wind, "wind speed"}};
    if (!readColumns(line, 4, cols, r, badField_))
        return false;
    // Temperatures in 0.1 C, pressure in millibars.
    r.db /= 10.0;
    r.dp /= 10.0;
    r.pressure *= 100.0;
    checkColumns(line, cols, r, 1.0, 0.1);
    return true;
}

bool RecordedWeatherReader::parseFreeFormat(const std::string& line, Raw& r)
{
    std::vector<std::string> items = listItems(line);
    if (items.size() < 8) {
        badField_ = "it has " + std::to_string(items.size()) + " values, 8 expected";
        return false;
    }
    double v[8];
    static const char* names[8] = {"year", "month", "day", "hour",
                                   "dry bulb", "dew point", "global horizontal", "wind speed"};
    for (int k = 0; k < 8; ++k)
        if (!toNumber(items[static_cast<std::size_t>(k)], v[k])) {
            badField_ = std::string("the ") + names[k] + " \"" + items[static_cast<std::size_t>(k)] +
                        "\" is not a number";
            return false;
        }
    for (int k = 0; k < 4; ++k)
        if (!(std::fabs(v[k]) < 1e6))
            v[k] = 0;
    r.year = static_cast<int>(v[0]);
    r.month = static_cast<int>(v[1]);
    r.day = static_cast<int>(v[2]);
    r.hour = static_cast<int>(v[3]);
    if (r.hour > 99)
        r.hour /= 100;
    r.db = v[4];
    r.dp = v[5];
    r.global = v[6];
    r.wind = v[7];
    // Temperatures and wind in the project's units (F and mph, or C and
    // m/s), global radiation in W/sq.m.
    using Q = RecordedQuantity;
    const auto celsius = [&](double t) { return si_ ? t : (t - 32.0) / 1.8; };
    checkRange(r.db, celsius(r.db), Q::Temperature, names[4], items[4], r);
    checkRange(r.dp, celsius(r.dp), Q::Temperature, names[5], items[5], r);
    checkRange(r.global, r.global, Q::Radiation, names[6], items[6], r);
    checkRange(r.wind, si_ ? r.wind : r.wind * 0.44704, Q::WindSpeed, names[7], items[7], r);
    return true;
}

bool RecordedWeatherReader::nextRecord(Raw& r)
{
    if (layout_ == LayoutFreeFormat && !headerSkipped_) {
        headerSkipped_ = true;
        skipLines(4);
    }
    std::string line;
    do {
        if (!file_.readLine(line))
            return false;
    } while (trim(line).empty());
    ++records_;
    recordLine_ = file_.lineNumber();
    recordText_ = line;
    r = Raw{};
    badField_.clear();
    bool ok = false;
    switch (layout_) {
    case LayoutWyec2: ok = parseWyec2(line, r); break;
    case LayoutFreeFormat: ok = parseFreeFormat(line, r); break;
    case LayoutStationCols: ok = parseStationCols(line, r); break;
    default: ok = parseEpw(line, r); break;
    }
    if (ok && (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 || r.hour < 1 ||
               r.hour > 24)) {
        ok = false;
        badField_ = "its date " + dateText(r.month, r.day, r.hour) + " is not a valid hour";
    }
    if (!ok)
        fail("line " + std::to_string(recordLine_) + ": bad record, " + badField_ + ".");
    return true;
}

// Departure from the reference method: it takes the records in file order,
// one per simulated hour, whatever their dates, and an hour past the end
// of the file keeps the last values. Here each hour takes the record of its
// own date, and a file that lacks an hour (short, or with a gap) stops the
// run naming it: a year begun on another day, or a missing day, would
// otherwise run every later hour on another day's weather.
RecordedHour RecordedWeatherReader::WTHRD(int month, int day, int hour, double pbar,
                                          double extNormal, double sinAlt)
{
    ++requests_;
    const int want = dateKey(month, day, hour);
    for (;;) {
        if (!pending_) {
            if (!nextRecord(pendingRaw_))
                fail("ends at line " + std::to_string(file_.lineNumber()) +
                     " before the record for " + dateText(month, day, hour) + ".");
            pending_ = true;
        }
        const Raw& r = pendingRaw_;
        const int have = dateKey(r.month, r.day, r.hour);
        if (have < want) {
            pending_ = false;
            continue;
        }
        if (have == want) {
            pending_ = false;
            RecordedHour h = convert(r, pbar, extNormal, sinAlt);
            if (month == 2 && day == 28) {
                feb28_[static_cast<std::size_t>(hour)] = h;
                haveFeb28_ = true;
            }
            return h;
        }
        // A calendar 29 February that the file does not hold repeats 28
        // February.
        if (month == 2 && day == 29 && haveFeb28_) {
            RecordedHour h = feb28_[static_cast<std::size_t>(hour)];
            h.day = 29;
            return h;
        }
        fail("line " + std::to_string(recordLine_) + ": no record for " +
             dateText(month, day, hour) + "; the next record is for " +
             dateText(r.month, r.day, r.hour) + ".");
    }
}

RecordedHour RecordedWeatherReader::convert(const Raw& r, double pbar, double extNormal,
                                            double sinAlt)
{
    RecordedHour h;
    h.year = r.year;
    h.month = r.month;
    h.day = r.day;
    h.hour = r.hour;

    // Missing values take the field's last valid value; the first hours of
    // a file take 0, the station pressure for pressure. Temperatures have no
    // neutral value, so a file must start with them.
    auto take = [](double v, double& last) {
        if (!std::isnan(v))
            last = v;
        return last;
    };
    auto needTemp = [&](double v, bool& have, double& last, const char* what) {
        if (std::isnan(v)) {
            if (!have)
                fail("line " + std::to_string(recordLine_) + ": the " + what +
                     " is missing and no earlier hour gives one.");
            return last;
        }
        have = true;
        last = v;
        return v;
    };

    if (layout_ == LayoutFreeFormat) {
        double db = needTemp(r.db, haveDb_, lastDb_, "dry bulb");
        double dp = needTemp(r.dp, haveDp_, lastDp_, "dew point");
        double wind = take(r.wind, lastWind_);
        if (si_) {
            if (dp >= db)
                dp = db - 0.5;
            db = db * 1.8 + 32.0;
            dp = dp * 1.8 + 32.0;
            wind /= 0.447;
        } else if (dp >= db) {
            dp = db - 0.5;
        }
        h.dryBulb = db;
        h.dewPoint = dp;
        h.wind = wind;
        h.pressure = pbar;
        h.extNormal = extNormal;
        const double global = take(r.global, lastGlobal_) * 0.317;
        if (global <= 1.0 || sinAlt <= 0.05) {
            h.cloud = prevCloud_;
            return h;
        }
        const double k = std::clamp(global / (extNormal * sinAlt), 0.0, 0.85);
        const double est = std::clamp(1.83 - 2.8 * k, 0.0, 1.0);
        h.cloud = (est + prevCloud_) / 2.0;
        prevCloud_ = h.cloud;
        double frac;
        if (k <= 0.22)
            frac = 1.0 - 0.09 * k;
        else if (k <= 0.8)
            frac = 0.9511 - 0.1604 * k + 4.388 * k * k - 16.638 * k * k * k + 12.336 * k * k * k * k;
        else
            frac = 0.165;
        h.global = global;
        h.diffuse = frac * global;
        h.directNormal = (global - h.diffuse) / sinAlt;
        return h;
    }

    const double radScale = layout_ == LayoutWyec2 ? kWhPerBtu * 3.6 : kWhPerBtu;
    h.extHoriz = take(r.ext, lastExt_) / radScale;
    h.extNormal = h.extHoriz / std::max(sinAlt, 0.01);
    h.global = take(r.global, lastGlobal_) / radScale;
    h.directNormal = take(r.dn, lastDn_) / radScale;
    h.diffuse = take(r.dif, lastDif_) / radScale;
    h.cloud = take(r.cloud, lastCloud_) / 10.0;
    h.dryBulb = needTemp(r.db, haveDb_, lastDb_, "dry bulb") * 1.8 + 32.0;
    h.dewPoint = needTemp(r.dp, haveDp_, lastDp_, "dew point") * 1.8 + 32.0;
    if (lastP_ < 0)
        lastP_ = pbar * 3386.4;
    h.pressure = take(r.pressure, lastP_) / 3386.4;
    h.wind = take(r.wind, lastWind_) / (layout_ == LayoutEpw ? 0.447 : 4.47);
    h.windDir = take(r.windDir, lastDir_);

    if (monitor_ && monitor_->isOpen()) {
        if (layout_ == LayoutEpw && requests_ >= 8 && requests_ <= 11) {
            monitor_->line(" " + recordText_);
            monitor_->line();
        }
        if (layout_ == LayoutEpw && requests_ == 12) {
            monitor_->line(" *** End of Reading up to noon of first day *** ");
            monitor_->line(" ______________________________________________ ");
            monitor_->line();
            monitor_->line();
        }
        if (requests_ >= 8 && requests_ <= 11) {
            FixedLine l;
            l.A("Yr=").I(h.year, 5).A(" Mon=").I(h.month, 3).A(" Day=").I(h.day, 3)
                .A(" Hr=").I(h.hour, 3).A(" HRExt=").F(h.extHoriz, 8, 2)
                .A(" RSC=").F(h.extNormal, 7, 1).A(" Global-H=").F(h.global, 7, 1)
                .A(" IDN=").F(h.directNormal, 7, 1).A(" DFH=").F(h.diffuse, 7, 1)
                .A(" CC=").F(h.cloud, 5, 1).A(" DB=").F(h.dryBulb, 6, 1)
                .A(" DP=").F(h.dewPoint, 6, 1).A(" PB=").F(h.pressure, 7, 1)
                .A(" WDir= ").F(h.windDir, 6, 0).A(" WS=").F(h.wind, 6, 1);
            monitor_->line(l.str());
        }
    }
    return h;
}

}  // namespace tavo
