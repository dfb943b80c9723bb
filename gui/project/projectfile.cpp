/*
 * Writes and reads the project file's first line and the profile heading. SeedField fits a seed
 * into columns 11-20, and ProjectHeaderLine builds the header around it. One random source,
 * created on first use, gives the weather-seed fractions. ReadProjectHeader opens channel 1, reads
 * only the first line and closes the channel again.
 */
#include "gui/project/projectfile.h"

#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/textconv.h"

#include <random>

namespace korvelt {

namespace {

// Each label has at most three characters, so ProfilesHeading can right-align every one in four
// columns.
constexpr const char* kHourLabels[24] = {"1a", "2a", "3a", "4a", "5a", "6a", "7a", "8a",
                                         "9a", "10a", "11a", "12N", "1p", "2p", "3p", "4p",
                                         "5p", "6p", "7p", "8p", "9p", "10p", "11p", "12M"};

// A negative last means no fraction has been drawn since the source started or was reseeded.
struct RandomSource {
    std::mt19937 engine{std::random_device{}()};
    float last = -1.0f;
};

RandomSource& Random()
{
    // One source is shared by every caller and seeded from the random device on first use.
    static RandomSource source;
    return source;
}

}  // namespace

std::string SeedField(std::string_view seed)
{
    // The readers take the seed from columns 11-20 only, and a number there
    // never in exponent form.
    if (seed.size() <= 10 && seed.find_first_of("eEdD") == std::string_view::npos) {
        return std::string(seed);
    }
    const double v = TextValue(seed);
    if (v >= 0 && v < 1) {
        // Nine decimals: the double's print of them has no exponent.
        std::string s = NumberTextTrimmed(RoundHalfEven(v, 9));
        // A value that rounds to 0 or 1 at nine decimals becomes the smallest nine-decimal
        // fraction, so the seed stays strictly between 0 and 1.
        if (s == "0" || s == "1") {
            s = ".000000001";
        }
        if (s.size() <= 10) {
            return s;
        }
    }
    // A number too long for ten columns, or outside 0 to 1, is cut to its first ten characters.
    return std::string(seed.substr(0, 10));
}

std::string ProjectHeaderLine(std::string_view seed, int weeksPerMonth, int unitsFlag)
{
    std::string line = "KORVELT   " + SeedField(seed);
    AppendAtColumn(line, 21, NumberItem(weeksPerMonth));
    line += ' ';
    line += unitsFlag == 1 ? "IP" : "SI";
    return line;
}

std::string ProfilesHeading(int blanks)
{
    std::string line = "PROFILES" + std::string(static_cast<std::size_t>(blanks), ' ') + kHourLabels[0];
    for (int h = 1; h < 24; ++h) {
        const std::string label = kHourLabels[h];
        line += std::string(4 - label.size(), ' ') + label;
    }
    return line;
}

float NextRandomFraction()
{
    RandomSource& r = Random();
    r.last = std::uniform_real_distribution<float>(0.0f, 1.0f)(r.engine);
    // Keeps each draw within 0 up to, but not including, 1.
    if (r.last >= 1.0f) {
        r.last = 0.0f;
    }
    return r.last;
}

void SeedRandomFractions(unsigned seed)
{
    Random().engine.seed(seed);
    Random().last = -1.0f;
}

float LastRandomFraction()
{
    return Random().last < 0 ? NextRandomFraction() : Random().last;
}

void ReadProjectHeader(ProjectGlobals& g)
{
    CloseChannel(1);
    std::string line;
    bool ok = false;
    try {
        OpenChannel(1, LocalPath(g.ProjectFilePath), ChannelMode::Input);
        ok = ReadLine(1, line);
    } catch (const FileError&) {
        ok = false;
    }
    CloseChannel(1);
    if (!ok) {
        // An unreadable file gets a fresh seed and four weeks per month.
        g.WeatherSeed = NumberText(LastRandomFraction());
        g.WeeksPerMonth = 4;
        return;
    }
    g.WeatherSeed = line.size() > 10 ? line.substr(10, 10) : std::string();
    // A line of 11 to 20 characters gives weeks 0; one of 10 or fewer gives an empty seed as well.
    g.WeeksPerMonth = line.size() > 20 ? RoundToInt(TextValue(line.substr(20, 3))) : 0;
}

}  // namespace korvelt
