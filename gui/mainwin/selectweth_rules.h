#pragma once
// The recorded weather file choice without windows: the four formats, the
// year check of the Custom format, the viewer's excerpt and the two-line
// station file written from an EPW header. No Qt here.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvelt {

// The run-control file's weather types of the recorded formats; the number
// decides the layout the engine reads.
enum WeatherFormat : int {
    kFormatNone = 0,
    kFormatEpw = 1,
    kFormatWyec2 = 2,
    kFormatCustom = 3,
    kFormatIwec = 4,
};

struct WeatherFormatOption {
    const char* caption;
    int format;
    const char* pattern;  // the file list of the program's weather folder
};

// In the order the options are shown.
inline constexpr std::array<WeatherFormatOption, 4> kWeatherFormatOptions{{
    {"TMY (EPW format)", kFormatEpw, "*.epw"},
    {"WYEC2", kFormatWyec2, "WYEC2.txt"},
    {"IWEC", kFormatIwec, "IWEC.txt"},
    {"Custom", kFormatCustom, "*.cus"},
}};

const WeatherFormatOption* WeatherFormatOptionOf(int format);

// Line n (from 1) of a file, without its line end. Throws FileError: 53 and
// the like when the file cannot be opened, 62 when it has fewer lines.
std::string LineOfFile(const std::filesystem::path& path, int n);

// The first run of digits of a line ("" when it holds none).
std::string FirstDigitRun(std::string_view line);

// Whether the year a weather file line begins with (its first run of
// digits) is the project's evaluation year as the run window reads it
// ("19" is 2019). A four-digit year must match whole, so 1919 is not 2019;
// a file that gives two digits only is matched on the last two. A line
// without digits matches no year.
bool SameWeatherYear(std::string_view fileLine, std::string_view evaluationYear);

// The viewer's text: a short notice, a rule of 86 "-" and the first 20
// lines of the file unchanged, each line ended by CR LF. Throws FileError
// (62 when the file has fewer than 20 lines).
std::string WeatherExcerpt(const std::filesystem::path& path);

// What the station file takes from an EPW file's LOCATION and DESIGN
// CONDITIONS lines, converted and rounded (halves to even).
struct EpwHeader {
    std::string city, state, station;
    double latitude = 0, longitude = 0, timeZone = 0;  // two decimals
    float elevationFt = 0;                              // metres x 3.28, one decimal
    double coolingDbF = 0, coolingWbF = 0, heatingDbF = 0;  // one decimal
    // Why the file gives no station ("" when it does): not an EPW header,
    // or one without a place or design conditions.
    std::string problem;
};

// Reads the header of an EPW file on channel 1: ten items of the LOCATION
// line, then 25 items from the DESIGN CONDITIONS line on, across line ends
// (items 7, 24 and 25 are the heating dry bulb, the cooling dry bulb and
// its wet bulb in C). A header that is not an EPW one, or whose numbers are
// missing or impossible, comes back with its problem set; a file that ends
// first does too. Throws FileError when the file cannot be read; channel 1
// is closed on every path.
EpwHeader ReadEpwHeader(const std::filesystem::path& path);

// The message of the box that refuses such a file.
std::string EpwRefusalText(const EpwHeader& h);

// The station's location text: city, ", ", state, cut to 36 characters.
std::string EpwLocationText(const EpwHeader& h);

// The two lines of the station file, each ended by CR LF. Texts are quoted
// with apostrophes, an apostrophe inside one doubled so that the engine
// reads it back; numbers in their shortest form with a decimal point.
std::string StationFileText(const EpwHeader& h);

// The text of the "Read Check" box: city, state, station, latitude,
// longitude and elevation, two blanks between them.
std::string ReadCheckText(const EpwHeader& h);

}  // namespace korvelt
