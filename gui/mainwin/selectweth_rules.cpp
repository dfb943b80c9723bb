#include "gui/mainwin/selectweth_rules.h"

#include "gui/mainwin/runsim_rules.h"
#include "gui/project/channels.h"
#include "gui/project/textconv.h"

#include <cctype>

namespace korvelt {

namespace {

constexpr int kHeaderChannel = 1;

// Fortran-style quoting of a list-directed text item.
std::string Quoted(std::string_view text)
{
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
    return RoundHalfEven(c * 1.8 + 32.0, 1);
}

}  // namespace

const WeatherFormatOption* WeatherFormatOptionOf(int format)
{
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
    if (digits.size() <= 2)
        return std::stoi(digits) == year % 100;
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
    for (int i = 1; i <= 20; ++i)
        text += ReadLineOrThrow(kHeaderChannel) + "\r\n";
    return text;
}

EpwHeader ReadEpwHeader(const std::filesystem::path& path)
{
    ChannelGuard guard(kHeaderChannel);
    OpenChannel(kHeaderChannel, path, ChannelMode::Input);
    auto next = [] { return ReadItemOrThrow(kHeaderChannel); };
    EpwHeader h;
    next();  // LOCATION
    h.city = next();
    h.state = next();
    next();  // country
    next();  // data source
    h.station = next();
    h.latitude = RoundHalfEven(TextValue(next()), 2);
    h.longitude = RoundHalfEven(TextValue(next()), 2);
    h.timeZone = RoundHalfEven(TextValue(next()), 2);
    h.elevationFt = static_cast<float>(RoundHalfEven(TextValue(next()) * 3.28, 1));
    for (int item = 1; item <= 25; ++item) {
        const std::string text = next();
        if (item == 7)
            h.heatingDbF = CelsiusToF(TextValue(text));
        else if (item == 24)
            h.coolingDbF = CelsiusToF(TextValue(text));
        else if (item == 25)
            h.coolingWbF = CelsiusToF(TextValue(text));
    }
    return h;
}

std::string EpwLocationText(const EpwHeader& h)
{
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
