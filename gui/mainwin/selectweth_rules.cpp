/*
 * Works out the recorded weather file choice without windows. It reads one line or a 20-line
 * excerpt of a chosen file, checks a Custom file's leading year against the evaluation year, and
 * parses an EPW header into the values of a two-line station file. Every reader opens channel 1
 * under a ChannelGuard. ReadEpwHeader ends by handing the text StationFileText builds from its
 * result to the engine's own station-file check, so a header the run would refuse comes back with
 * its problem set.
 */
#include "gui/mainwin/selectweth_rules.h"

#include "gui/base/textbytes.h"
#include "gui/mainwin/runsim_rules.h"
#include "gui/project/channels.h"
#include "gui/project/enginecheck.h"
#include "gui/project/textconv.h"

#include <cctype>

namespace korvelt {

namespace {

// Every reader here uses this one channel, each only while its own ChannelGuard is alive.
constexpr int kHeaderChannel = 1;

// Fortran-style quoting of a list-directed text item.
std::string Quoted(std::string_view text)
{
    // Each apostrophe inside is written twice, so O'Hare becomes 'O''Hare' and the engine reads
    // one apostrophe back.
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

double CelsiusToF(double c)
{
    // Rounds to one decimal, halves to even: 22.5 C gives 22.5 × 1.8 + 32 = 72.5 F.
    return RoundHalfEven(c * 1.8 + 32.0, 1);
}

}  // namespace

const WeatherFormatOption* WeatherFormatOptionOf(int format)
{
    // A linear search over the four options; kFormatNone and any number not among them give
    // nullptr.
    for (const WeatherFormatOption& o : kWeatherFormatOptions)
        if (o.format == format)
            return &o;
    return nullptr;
}

std::string LineOfFile(const std::filesystem::path& path, int n)
{
    ChannelGuard guard(kHeaderChannel);
    OpenChannel(kHeaderChannel, path, ChannelMode::Input);
    std::string line;
    for (int i = 1; i <= n; ++i)
        line = ReadLineOrThrow(kHeaderChannel);
    return line;
}

std::string FirstDigitRun(std::string_view line)
{
    std::string digits;
    for (const char c : line) {
        // The cast keeps isdigit defined for bytes above 127; the loop stops at the first
        // non-digit after a run, so "  2019 01" gives "2019".
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (!digits.empty())
            break;
    }
    return digits;
}

bool SameWeatherYear(std::string_view fileLine, std::string_view evaluationYear)
{
    std::string digits = FirstDigitRun(fileLine);
    if (digits.empty())
        return false;
    const int year = RunYearOf(std::string(evaluationYear));
    // One or two digits are matched on the year modulo 100: "19" against 2019 compares 19 with 19,
    // and "5" matches 2005.
    if (digits.size() <= 2)
        return std::stoi(digits) == year % 100;
    // Leading zeros are dropped but one digit is always kept: "02019" becomes "2019" and "0000"
    // becomes "0".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return digits == std::to_string(year);
}

std::string WeatherExcerpt(const std::filesystem::path& path)
{
    ChannelGuard guard(kHeaderChannel);
    OpenChannel(kHeaderChannel, path, ChannelMode::Input);
    std::string text = "\r\n";
    text += "                           THIS IS ONLY PART OF YOUR WEATHER FILE.\r\n";
    text += "           PLEASE MAKE SURE THAT THIS IS THE RIGHT WEATHER FILE YOU ARE GOING TO USE.\r\n";
    text += "\r\n";
    text += std::string(86, '-') + "\r\n";
    // A file shorter than 20 lines throws from ReadLineOrThrow, so it gives no partial excerpt.
    for (int i = 1; i <= 20; ++i)
        text += ReadLineOrThrow(kHeaderChannel) + "\r\n";
    return text;
}

EpwHeader ReadEpwHeader(const std::filesystem::path& path)
{
    ChannelGuard guard(kHeaderChannel);
    OpenChannel(kHeaderChannel, path, ChannelMode::Input);
    EpwHeader h;
    auto next = [&h](std::string& item) {
        // Items are read across line ends; the first failure sets the problem and every caller
        // returns h at once, so only that first problem is kept.
        if (!ReadItem(kHeaderChannel, item)) {
            h.problem = "it ends before its design conditions";
            return false;
        }
        return true;
    };
    // A number within its range, or the problem of the header.
    auto number = [&h](const std::string& text, double low, double high, double& value) {
        // A number outside its range fails in the same way as text that is no number.
        if (!IsNumericText(text, &value) || value < low || value > high) {
            h.problem = "its LOCATION line gives no valid latitude, longitude, time zone and elevation";
            return false;
        }
        return true;
    };
    std::string item, country, source;
    if (!next(item))
        return h;
    if (TrimBlanks(item) != "LOCATION") {
        h.problem = "it does not begin with a LOCATION line";
        return h;
    }
    // The country and source items are read only to step past them to the station.
    if (!next(h.city) || !next(h.state) || !next(country) || !next(source) || !next(h.station))
        return h;
    // Newer files write their names in UTF-8; the station file and the
    // project keep Windows-1252.
    h.city = Utf8TextToCp1252(h.city);
    h.state = Utf8TextToCp1252(h.state);
    double lat = 0, lon = 0, zone = 0, elevation = 0;
    std::string t[4];
    for (std::string& text : t)
        if (!next(text))
            return h;
    if (!number(t[0], -90, 90, lat) || !number(t[1], -180, 180, lon) || !number(t[2], -12, 14, zone) ||
        !number(t[3], -1000, 9000, elevation))
        return h;
    h.latitude = RoundHalfEven(lat, 2);
    h.longitude = RoundHalfEven(lon, 2);
    h.timeZone = RoundHalfEven(zone, 2);
    // Metres become feet at 3.28 per metre, rounded to one decimal: 100 m gives 328.0 ft.
    h.elevationFt = static_cast<float>(RoundHalfEven(elevation * 3.28, 1));
    double heating = 0, coolingDb = 0, coolingWb = 0;
    for (int i = 1; i <= 25; ++i) {
        if (!next(item))
            return h;
        // The DESIGN CONDITIONS keyword is item 1, so the heating dry bulb is the sixth value
        // after it; items other than 1, 7, 24 and 25 are read but not checked.
        if (i == 1 && TrimBlanks(item) != "DESIGN CONDITIONS") {
            h.problem = "its second line is not a DESIGN CONDITIONS line";
            return h;
        }
        double* slot = i == 7 ? &heating : i == 24 ? &coolingDb : i == 25 ? &coolingWb : nullptr;
        if (slot != nullptr && !IsNumericText(item, slot)) {
            h.problem = "it gives no heating and cooling design temperatures";
            return h;
        }
    }
    // The conversion happens only after all 25 items were read.
    h.heatingDbF = CelsiusToF(heating);
    h.coolingDbF = CelsiusToF(coolingDb);
    h.coolingWbF = CelsiusToF(coolingWb);
    // The run reads the station file with the engine's reader: what that
    // would refuse is refused now, not at the run.
    if (const std::string why = EngineStationFileRefusal(StationFileText(h)); !why.empty())
        h.problem = "the simulation refuses the station file made from it (cooling design dry bulb " +
                    NumberTextTrimmed(h.coolingDbF) + " F, wet bulb " + NumberTextTrimmed(h.coolingWbF) +
                    " F, heating design dry bulb " + NumberTextTrimmed(h.heatingDbF) + " F; elevation " +
                    NumberTextTrimmed(h.elevationFt) + " ft): " + why;
    return h;
}

std::string EpwRefusalText(const EpwHeader& h)
{
    return "This file cannot be used as a TMY (EPW format) weather file: " + h.problem +
           ". Please choose an EPW file, or the format of this file.";
}

std::string EpwLocationText(const EpwHeader& h)
{
    // Names are Windows-1252 by now, one byte per character, so the cut keeps 36 characters.
    return (h.city + ", " + h.state).substr(0, 36);
}

std::string StationFileText(const EpwHeader& h)
{
    std::string text = Quoted(EpwLocationText(h)) + " " + Quoted(h.station) + "  ";
    text += NumberTextTrimmed(h.latitude) + ", " + NumberTextTrimmed(h.longitude) + ", " +
            NumberTextTrimmed(h.timeZone) + ", " + NumberTextTrimmed(h.elevationFt) + "\r\n";
    text += NumberTextTrimmed(h.coolingDbF) + ", " + NumberTextTrimmed(h.coolingWbF) + ", " +
            NumberTextTrimmed(h.heatingDbF) + "\r\n";
    return text;
}

std::string ReadCheckText(const EpwHeader& h)
{
    return h.city + "  " + h.state + "  " + h.station + "  " + NumberTextTrimmed(h.latitude) + "  " +
           NumberTextTrimmed(h.longitude) + "  " + NumberTextTrimmed(h.elevationFt);
}

}  // namespace korvelt
