// Every shipped sample and every fixture project holds its two station lines
// in the weather form's layout, so that the readers that take the values by
// column (project reader, input report, engine) all find them.
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace korvelt;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary and splits it at LF, dropping one trailing CR from each line.
// This way CR LF and LF files give the same lines.
std::vector<std::string> FileLines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Only spaces are trimmed, not tabs, and an all-space string gives an empty one. For example, "
// 12 " becomes "12".
std::string Trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Only trailing spaces go, so "ab  " becomes "ab", while leading spaces stay because the column
// layout depends on them.
std::string TrimmedRight(const std::string& s)
{
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// Checks the WEATHER block of one project file.
void ExpectStationLines(const fs::path& path)
{
    SCOPED_TRACE(path.string());
    const std::vector<std::string> lines = FileLines(path);
    // The block is found by the first line beginning with WEATHER. The degree-day heading is the
    // next line and the station values are the one after that, so at least three lines are needed
    // from WEATHER on.
    const auto weather = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.rfind("WEATHER", 0) == 0; });
    ASSERT_NE(weather, lines.end()) << "no WEATHER block";
    ASSERT_GE(lines.end() - weather, 3) << "WEATHER block cut short";
    const std::string& heading = *(weather + 1);
    const std::string& values = *(weather + 2);

    const StationHeadingTexts dd = ReadStationHeading(heading);
    double hdd = -1;
    double cdd = -1;
    EXPECT_TRUE(IsNumericText(dd.heating, &hdd)) << "heating degree-days [" << dd.heating << "]";
    EXPECT_TRUE(IsNumericText(dd.cooling, &cdd)) << "cooling degree-days [" << dd.cooling << "]";
    EXPECT_GE(hdd, 0);
    EXPECT_GE(cdd, 0);
    // Rebuilding the heading from the trimmed degree-day texts must give back the file's line byte
    // for byte. This holds only when the file already keeps the layout that StationHeadingLine
    // writes.
    EXPECT_EQ(heading, StationHeadingLine(Trimmed(dd.heating), Trimmed(dd.cooling)));

    const StationValueTexts st = ReadStationValues(values);
    // The WMO number must be exactly six characters, and every one of them must be a decimal
    // digit.
    EXPECT_EQ(st.wmo.size(), 6u);
    EXPECT_TRUE(std::all_of(st.wmo.begin(), st.wmo.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        << "WMO number [" << st.wmo << "]";
    // Latitude and longitude start at 999, which lies outside the ranges checked below.
    double latitude = 999;
    double longitude = 999;
    double elevation = 0;
    EXPECT_TRUE(IsNumericText(st.latitude, &latitude)) << "latitude [" << st.latitude << "]";
    EXPECT_TRUE(IsNumericText(st.longitude, &longitude)) << "longitude [" << st.longitude << "]";
    EXPECT_TRUE(IsNumericText(st.timeZone)) << "time zone [" << st.timeZone << "]";
    EXPECT_TRUE(IsNumericText(st.elevation, &elevation)) << "elevation [" << st.elevation << "]";
    EXPECT_GE(latitude, -90);
    EXPECT_LE(latitude, 90);
    EXPECT_GE(longitude, -180);
    EXPECT_LE(longitude, 180);
    // Each value right-aligned in its own six columns, the elevation in 75-80.
    ASSERT_GE(values.size(), 50u);
    // The first 50 columns are passed back as they stand, less their trailing spaces, so only the
    // station fields after them are rebuilt from trimmed texts. The whole line must then match the
    // file's own.
    EXPECT_EQ(values, StationValuesLine(TrimmedRight(values.substr(0, 50)), st.wmo, Trimmed(st.latitude),
                                        Trimmed(st.longitude), Trimmed(st.timeZone), Trimmed(st.elevation)));
}

// Collects the regular .inp files, either directly in the folder or in all of its subfolders. The
// extension test is case-sensitive, so a ".INP" file is not taken.
std::vector<fs::path> ProjectFiles(const fs::path& folder, bool recursive)
{
    std::vector<fs::path> found;
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".inp") {
            found.push_back(e.path());
        }
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            take(e);
        }
    } else {
        for (const auto& e : fs::directory_iterator(folder)) {
            take(e);
        }
    }
    // Sorting by path checks the files, and reports their failures, in the same order on every
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(ProjectStationLines, ShippedSamplesAreInTheWeatherFormLayout)
{
    const auto samples = ProjectFiles(fs::path(KORVELT_DATA_DIR) / "sample", false);
    // This is a lower bound: any number of samples from three on passes, and each one is checked.
    EXPECT_GE(samples.size(), 3u);
    for (const auto& p : samples) {
        ExpectStationLines(p);
    }
}

TEST(ProjectStationLines, FixtureProjectsAreInTheWeatherFormLayout)
{
    // The whole tests tree is searched, so every fixture project below it is checked, and at least
    // eight must be found.
    const auto fixtures = ProjectFiles(fs::path(KORVELT_SOURCE_DIR) / "tests", true);
    EXPECT_GE(fixtures.size(), 8u);
    for (const auto& p : fixtures) {
        ExpectStationLines(p);
    }
}
