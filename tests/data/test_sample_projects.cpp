// The shipped sample projects as the front end reads and saves them.
#include "shippedfolder.h"

#include "common/unitrounding.h"
#include "gui/base/textbytes.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/sketchfiles.h"

#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <fstream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

const char* const kSamples[] = {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"};

// Opens a sample of the program folder as the open dialog does and reads it.
ProjectReadResult OpenSample(ShippedFolder& f, const std::string& name)
{
    OpenChannel(1, f.path() / "sample" / name, ChannelMode::Input);
    return ReadProject(f.g());
}

}  // namespace

TEST(SampleProjects, ReadThenSavedAgainGivesTheSameBytes)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        ShippedFolder f;
        const ProjectReadResult r = OpenSample(f, name);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.referenceError, 0);
        EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
        EXPECT_GE(f.g().ZoneCount, 2);

        const std::filesystem::path saved = f.path() / "saved.inp";
        WriteProjectFile(f.g(), saved, f.g().UnitsFlag);
        const std::string original = TempDir::read(f.path() / "sample" / name);
        const std::string written = TempDir::read(saved);
        ASSERT_EQ(written.size(), original.size());
        EXPECT_TRUE(written == original) << "the saved file differs from the shipped one";
    }
}

TEST(SampleProjects, SiSampleSavedInIpAndBackKeepsItsValues)
{
    ShippedFolder f;
    ASSERT_TRUE(OpenSample(f, "Retail-Store-SI.inp").ok);
    ASSERT_EQ(f.g().UnitsFlag, 2);
    const std::filesystem::path ip = f.path() / "ip.inp";
    WriteProjectFile(f.g(), ip, 1);

    ShippedFolder g2;
    OpenChannel(1, ip, ChannelMode::Input);
    const ProjectReadResult r = ReadProject(g2.g());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(g2.g().UnitsFlag, 1);
    EXPECT_EQ(g2.g().ZoneCount, f.g().ZoneCount);
    EXPECT_EQ(g2.g().ClimateZone, f.g().ClimateZone);
    // 1 sq m is 10.7639 sq ft.
    for (int z = 1; z <= f.g().ZoneCount; ++z) {
        const auto i = static_cast<std::size_t>(z);
        EXPECT_GT(f.g().ZoneAreas[i], 0.0f);
        EXPECT_NEAR(g2.g().ZoneAreas[i], f.g().ZoneAreas[i] * 10.7639f, f.g().ZoneAreas[i] * 0.01f);
    }
}

// Each sample, its sketch included, saved in the other units and that file
// saved back in its own: every value keeps within the rounding of its
// fields, and every sketch zone line keeps its corners.
TEST(SampleProjects, EverySampleThroughTheOtherUnitsAndBackKeepsItsValues)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        ShippedFolder f;
        ASSERT_TRUE(OpenSample(f, name).ok);
        const int own = f.g().UnitsFlag;
        const std::filesystem::path other = f.path() / "other.inp";
        WriteProjectFile(f.g(), other, own == 1 ? 2 : 1);

        ShippedFolder g2;
        OpenChannel(1, other, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(g2.g());
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        const std::filesystem::path back = g2.path() / "back.inp";
        WriteProjectFile(g2.g(), back, own);

        const auto a = SplitLines(TempDir::read(f.path() / "sample" / name));
        const auto b = SplitLines(TempDir::read(back));
        const auto o = SplitLines(TempDir::read(other));
        const auto moved = ValuesMovedBeyondRounding(a, b, o);
        for (const std::string& m : moved)
            ADD_FAILURE() << m;
        // The corners of a sketch zone line are whole drawing units.
        ASSERT_EQ(o.size(), a.size());
        int zoneLines = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].rfind("ZoneName[", 0) != 0)
                continue;
            ++zoneLines;
            for (int k : {0, 1, 3, 4, 5, 6})
                ASSERT_EQ(SketchZoneValue(o[i], k), SketchZoneValue(a[i], k)) << "line " << i + 1 << ": " << o[i];
        }
        EXPECT_GE(zoneLines, 25);
    }
}

namespace {

// A sample saved in the other units, that file opened and saved back in
// the sample's own: the three files' lines.
struct ThereAndBack {
    std::vector<std::string> own, other, back;
};

ThereAndBack SavedThereAndBack(const char* name)
{
    ThereAndBack t;
    ShippedFolder f;
    EXPECT_TRUE(OpenSample(f, name).ok);
    const int own = f.g().UnitsFlag;
    WriteProjectFile(f.g(), f.path() / "other.inp", own == 1 ? 2 : 1);
    ShippedFolder g2;
    OpenChannel(1, f.path() / "other.inp", ChannelMode::Input);
    EXPECT_TRUE(ReadProject(g2.g()).ok);
    WriteProjectFile(g2.g(), g2.path() / "back.inp", own);
    t.own = SplitLines(TempDir::read(f.path() / "sample" / name));
    t.other = SplitLines(TempDir::read(f.path() / "other.inp"));
    t.back = SplitLines(TempDir::read(g2.path() / "back.inp"));
    return t;
}

double SumOf(const std::vector<std::string>& lines, const std::string& label)
{
    double sum = 0;
    for (const std::string& l : lines)
        if (l.rfind(label, 0) == 0)
            sum += TextValue(l.substr(10));
    return sum;
}

}  // namespace

// Values the shipped samples hold that a save in the other units moved:
// each must come back to the digit its own print shows, and the other
// file must hold it within half its own last digit too.
TEST(SampleProjects, ASaveInTheOtherUnitsKeepsEachValue)
{
    struct Row {
        const char* sample;
        const char* label;   // the line's first ten characters
        const char* value;   // the number as the sample prints it
        double otherFactor;  // the other units' value per unit of this one
        double otherOffset;
    };
    constexpr double kM2 = 0.09290304, kFt2 = 10.76391, kM = 0.3048, kFt = 1 / 0.3048;
    const Row rows[] = {
        {"Small-Office-IP.inp", "Win. Area ", "38", kM2, 0},
        {"Small-Office-IP.inp", "Win. Area ", "67", kM2, 0},
        {"Small-Office-IP.inp", "Win. Area ", "480", kM2, 0},
        {"Small-Office-IP.inp", "Flr. Area ", "448", kM2, 0},
        {"Small-Office-IP.inp", "Flr. Area ", "1600", kM2, 0},
        {"Small-Office-IP.inp", "FloorArea ", "6000", kM2, 0},
        {"Small-Office-IP.inp", "Sill High ", "2.5", kM, 0},
        {"Small-Office-IP.inp", "\"M-F\"", "85", 1 / 1.8, -32 / 1.8},
        {"Small-Office-IP.inp", "\"M-F\"", "60", 1 / 1.8, -32 / 1.8},
        {"Retail-Store-SI.inp", "Sill High ", ".75", kFt, 0},
        {"Retail-Store-SI.inp", "Window Ht ", "2.25", kFt, 0},
        {"Retail-Store-SI.inp", "Win. Area ", "7.2", kFt2, 0},
        {"Retail-Store-SI.inp", "Cool SEER ", "3.78", 3.412141, 0},
    };
    std::map<std::string, ThereAndBack> trips;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.sample) + " " + r.label + r.value);
        if (!trips.count(r.sample))
            trips[r.sample] = SavedThereAndBack(r.sample);
        const ThereAndBack& t = trips[r.sample];
        ASSERT_EQ(t.own.size(), t.back.size());
        ASSERT_EQ(t.own.size(), t.other.size());
        const double value = TextValue(r.value);
        const double half = 0.5 * std::pow(10.0, -TextDecimals(r.value));
        int found = 0;
        bool thermostats = false;  // only the thermostats' hours carry a unit
        for (std::size_t i = 0; i < t.own.size(); ++i) {
            thermostats = (thermostats || t.own[i].find("THERMOSTAT") != std::string::npos) && t.own[i] != "ZONES";
            if (t.own[i].rfind(r.label, 0) != 0 || (r.label[0] == '"' && !thermostats))
                continue;
            const auto own = Numbers(t.own[i].substr(10)), back = Numbers(t.back[i].substr(10)),
                       other = Numbers(t.other[i].substr(10));
            ASSERT_EQ(own.size(), back.size()) << t.own[i] << " | " << t.back[i];
            ASSERT_EQ(own.size(), other.size()) << t.own[i] << " | " << t.other[i];
            for (std::size_t k = 0; k < own.size(); ++k) {
                if (own[k] != value)
                    continue;
                ++found;
                EXPECT_NEAR(back[k], value, half) << "line " << i + 1 << ": " << t.own[i] << " came back " << t.back[i];
                // The other file holds the value, not a neighbour of it.
                EXPECT_NEAR(other[k] * (1 / r.otherFactor) - r.otherOffset / r.otherFactor, value, half)
                    << "line " << i + 1 << ": " << t.own[i] << " is written " << t.other[i];
            }
        }
        EXPECT_GT(found, 0);
    }
    // The zones still make the building's floor area, in both files.
    for (const auto& [name, t] : trips) {
        SCOPED_TRACE(name);
        for (const auto* lines : {&t.other, &t.back}) {
            const auto header = std::find_if(lines->begin(), lines->end(),
                                             [](const std::string& l) { return l.rfind("FloorArea ", 0) == 0; });
            ASSERT_NE(header, lines->end());
            if (name == "Small-Office-IP.inp") {
                EXPECT_NEAR(SumOf(*lines, "Flr. Area "), TextValue(header->substr(10)),
                            lines == &t.back ? 0.05 : 0.005)
                    << *header;
            }
        }
    }
}

// Open asks of a project's sketch what Load Dwg asks of a drawing: a value
// the sketch or the engine cannot take refuses the file naming its line;
// areas that disagree with the cells open with a word, since the sketch
// sets them again.
TEST(SampleProjects, OpenRefusesASketchThatLoadDwgWouldRefuse)
{
    const std::string bytes = [] {
        ShippedFolder f;
        return TempDir::read(f.path() / "sample" / "Small-Office-IP.inp");
    }();
    const auto lines = SplitLines(bytes);
    const auto matrix = std::find(lines.begin(), lines.end(), "BUILDING MATRIX");
    ASSERT_NE(matrix, lines.end());
    const std::size_t grid = static_cast<std::size_t>(matrix - lines.begin()) + 1;  // index of the first grid line
    // The first row holding a zone cell.
    std::size_t zoneRow = grid + 31;
    while (zoneRow < grid + 91 && lines[zoneRow].find_first_not_of("0 ") == std::string::npos)
        ++zoneRow;
    ASSERT_LT(zoneRow, grid + 91);
    auto with = [&](std::size_t i, const std::string& text) {
        std::vector<std::string> l = lines;
        l[i] = text;
        std::string s;
        for (const auto& x : l)
            s += x + "\r\n";
        return s;
    };
    auto open = [](const std::string& text) {
        ShippedFolder f;
        const auto path = f.path() / "edited.inp";
        std::ofstream(path, std::ios::binary) << text;
        OpenChannel(1, path, ChannelMode::Input);
        return ReadProject(f.g());
    };
    const std::string gridLine = "Line " + std::to_string(grid + 1) + " of the file";
    const std::pair<std::string, std::string> refused[] = {
        {with(grid, "Grid Size   : 2147483648"), gridLine + " holds the Grid Size 2147483648"},
        {with(grid + 3, "Room Height : 0"), "Line " + std::to_string(grid + 4) + " of the file holds the Room Height 0"},
        {with(zoneRow, "nan"), "Line " + std::to_string(zoneRow + 1) + " of the file holds \"n\" in column 1"},
    };
    for (const auto& [text, says] : refused) {
        const ProjectReadResult r = open(text);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(says), std::string::npos) << r.message;
    }
    const ProjectReadResult emptied = open(with(zoneRow, std::string(90, '0') + " "));
    ASSERT_TRUE(emptied.ok) << emptied.message;
    ASSERT_EQ(emptied.warnings.size(), 1u);
    EXPECT_NE(emptied.warnings[0].find(gridLine + " begins a level whose cells cover"), std::string::npos)
        << emptied.warnings[0];
}

// A hand-edited project that the engine's reader refuses opens with one
// message naming each line the run would refuse; the sample itself opens
// without a word.
TEST(SampleProjects, OpenNamesWhatTheRunWouldRefuse)
{
    const std::string bytes = [] {
        ShippedFolder f;
        return TempDir::read(f.path() / "sample" / "Small-Office-IP.inp");
    }();
    const auto lines = SplitLines(bytes);
    auto lineOf = [&](const std::string& label) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        EXPECT_NE(it, lines.end()) << label;
        return static_cast<std::size_t>(it - lines.begin());
    };
    struct Case {
        const char* label;
        const char* line;
        std::string says;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Occ. Days", "Occ. Days 51", "Line " + std::to_string(lineOf("Occ. Days") + 1) + ", OCCUPIED DAYS: 51 IS OUTSIDE 0 TO 7"},
        {"HVAC Type", "HVAC Type 99", "HVAC TYPE 99 IS OUTSIDE 1 TO 20"},
        {"Wall ID.", "Wall ID.   0 ", "Line " + std::to_string(lineOf("Wall ID.") + 1)},
        // Taken by the reader and only stopped by the run's later steps, once.
        {"Zone No.", "Zone No.  0-0", "Line " + std::to_string(lineOf("Zone No.") + 1) + ", ZONE 0-0"},
        {"Htg. Stat", "Htg. Stat 13", "Line " + std::to_string(lineOf("Htg. Stat") + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> l = lines;
        if (*c.label != '\0')
            l[lineOf(c.label)] = c.line;
        std::string text;
        for (const auto& x : l)
            text += x + "\r\n";
        ShippedFolder f;
        const auto path = f.path() / "edited.inp";
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(OpenProjectFile(f.g(), path, "edited.inp")) << f.shownText();
        if (c.says.empty()) {
            EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
            continue;
        }
        ASSERT_EQ(f.dialogs().shown().size(), 1u) << f.shownText();
        const std::string shown = f.shownText();
        EXPECT_NE(shown.find("The project was opened; please check these values:"), std::string::npos) << shown;
        EXPECT_NE(shown.find("The run would refuse: " ), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
    }
}
