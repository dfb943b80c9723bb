#include "projtestenv.h"

#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>

using namespace korvelt;
using namespace korvelt::test;

namespace {

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
                            (c == '-' && i + 1 < text.size() &&
                             (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.'));
        if (!starts) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) {
            ++j;
        }
        out.push_back(TextValue(text.substr(i, j - i)));
        i = j;
    }
    return out;
}

// What one I-P -> SI -> I-P trip may change, by line label: the SI rounding
// times the factor back plus the I-P rounding.
double Tolerance(const std::string& label)
{
    static const std::vector<std::pair<std::string, double>> rows = {
        {"FloorArea ", 5.5},   {"Con. Cost ", 0.1},   {"Gas  Cost ", 0.02},  {"WaterCost ", 0.02},
        {"U-Factor  ", 0.001}, {"Ins. Cost ", 0.01},  {"Flr. Area ", 5.5},   {"Int. Mass ", 0.07},
        {"HW/person ", 0.07},  {"OA CFM    ", 0.16},  {"Cost/sqft ", 0.006}, {"Watt/sqft ", 0.006},
        {"Receptacle", 0.006}, {"CFM/sqft. ", 0.06},  {"DL Depth  ", 0.22},  {"Target FC ", 0.55},
        {"Stat.Pres ", 0.06},  {"Cool SEER ", 0.22},  {"Wall Area ", 5.5},   {"Win. Area ", 5.5},
        {"Sill High ", 0.22},  {"Window Ht ", 0.22},  {"DB Ave:   ", 0.15},  {"Ave Std:  ", 0.15},
        {"DB Max:   ", 0.15},  {"Max Std:  ", 0.15},  {"DP Ave:   ", 0.15},  {"DP Std:   ", 0.15},
        {"Solar:    ", 0.6},   {"Wind:     ", 0.2},   {"\"M-F\"", 1.4},      {"\"Sat\"", 1.4},
        {"\"Sun\"", 1.4},      {"Grid Size", 0.2},    {"Room Heigh", 0.2},   {"Floor Area", 5.5},
        {"Section Ar", 5.5},   {"ZoneName[", 0.2}};
    for (const auto& r : rows) {
        if (label.rfind(r.first, 0) == 0) {
            return r.second;
        }
    }
    return 1e-6;
}

}  // namespace

TEST(UnitWriters, IpToSiToIpStaysWithinRounding)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const std::string original = FixtureBytes("ip_two_zones.inp");
    WriteProjectFile(env.g(), env.dir() / "si.inp", 2);
    const std::string si = TempDir::read(env.dir() / "si.inp");
    ASSERT_TRUE(env.read(si, "si-copy.inp").ok);
    EXPECT_EQ(env.g().UnitsFlag, 2);
    WriteProjectFile(env.g(), env.dir() / "ip.inp", 1);
    const auto a = SplitLines(original);
    const auto b = SplitLines(TempDir::read(env.dir() / "ip.inp"));
    ASSERT_EQ(a.size(), b.size());
    int compared = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].rfind("DesTemps", 0) == 0 || a[i].rfind("PROFILES", 0) == 0) {
            continue;  // recomputed / heading blanks differ by writer
        }
        const std::string label = a[i].substr(0, 10);
        // Degree-days and elevation: whole numbers in both systems.
        const double station = (i == 15 || i == 16) ? 1.5 : 0;
        const auto na = Numbers(a[i].rfind("ZoneName[", 0) == 0 ? a[i].substr(13) : a[i]);
        const auto nb = Numbers(b[i].rfind("ZoneName[", 0) == 0 ? b[i].substr(13) : b[i]);
        ASSERT_EQ(na.size(), nb.size()) << "line " << i + 1 << ": " << a[i] << " | " << b[i];
        for (std::size_t k = 0; k < na.size(); ++k) {
            EXPECT_NEAR(na[k], nb[k], std::max(station, Tolerance(label))) << "line " << i + 1 << ": " << a[i] << " | " << b[i];
            ++compared;
        }
    }
    EXPECT_GT(compared, 1500);
}

TEST(UnitWriters, SiConversionDetails)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("si_plain_walls.inp").ok);
    ProjectGlobals& g = env.g();
    g.ProjectRecord[8] = "1000";
    g.ProfileHours(6)[1][1] = "  24  99   0";
    g.ProfileHours(7)[1][1] = "   0  -20  10  ";
    WriteProjectFile(g, env.dir() / "ip.inp", 1);
    const auto lines = SplitLines(TempDir::read(env.dir() / "ip.inp"));
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("FloorArea   10763.9"));
    EXPECT_TRUE(has("OA CFM    CP19.9"));
    EXPECT_TRUE(has("HW. Prof   1"));
    EXPECT_TRUE(has("\"M-F\"       75  99   0"));
    EXPECT_TRUE(has("\"M-F\"        0   0  50   0"));  // -20 C is below 0 F; trailing blanks give a 0
    EXPECT_TRUE(has("U-Factor    .032"));
    // Every surface reaches the I-P body, plain walls and those without glazing too.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Wall ID.  ", 0) == 0; }),
              10);
    // Sketch: the room height of a zone line keeps its columns, the corners theirs.
    const auto zone = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("ZoneName[1 ]", 0) == 0; });
    ASSERT_NE(zone, lines.end());
    EXPECT_EQ(zone->substr(48, 7), " 9.8425");  // 3 m
    EXPECT_EQ(TextValue(zone->substr(55, 5)), 0);
    EXPECT_EQ(TextValue(zone->substr(62, 5)), 470);
    // Lengths keep four decimals (1 m is 3.28084 ft): one decimal would
    // change every area of the plan by some percent.
    EXPECT_TRUE(has("Grid Size   : 3.2808 "));
}

TEST(UnitWriters, EngineInputOfAnSiProject)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("si_plain_walls.inp").ok);
    WriteEngineInput(env.g());
    const auto engine = SplitLines(TempDir::read(env.dir() / "temp/tavo$.inp"));
    ASSERT_FALSE(engine.empty());
    EXPECT_EQ(engine[0], "KORVELT   .83766422  4  SI");
    WriteProjectFile(env.g(), env.dir() / "ip.inp", 1);
    const auto ip = SplitLines(TempDir::read(env.dir() / "ip.inp"));
    EXPECT_EQ(ip[0], "KORVELT   .83766422  4  IP");
    EXPECT_EQ(std::vector<std::string>(engine.begin() + 1, engine.end()),
              std::vector<std::string>(ip.begin() + 1, ip.end()));
    const auto des = std::find_if(engine.begin(), engine.end(),
                                  [](const std::string& l) { return l.rfind("DesTemps: ", 0) == 0; });
    ASSERT_NE(des, engine.end());
    EXPECT_EQ(*des, "DesTemps:   93.7   62.4   -2.2 ");

    // An I-P project's engine input is its saved body.
    ProjectEnv ipEnv;
    ASSERT_TRUE(ipEnv.readFixture("ip_two_zones.inp").ok);
    WriteEngineInput(ipEnv.g());
    EXPECT_EQ(TempDir::read(ipEnv.dir() / "temp/tavo$.inp"), FixtureBytes("ip_two_zones.inp"));
}

TEST(UnitWriters, MissingDesignTempsAreComputedNotZero)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("si_plain_walls.inp").ok);
    env.g().DesignTemps = {};
    env.g().DesignTempsValid = 0;
    WriteEngineInput(env.g());
    const auto engine = SplitLines(TempDir::read(env.dir() / "temp/tavo$.inp"));
    const auto des = std::find_if(engine.begin(), engine.end(),
                                  [](const std::string& l) { return l.rfind("DesTemps: ", 0) == 0; });
    ASSERT_NE(des, engine.end());
    const auto values = Numbers(des->substr(10));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_GT(values[0], 80);
    EXPECT_NE(values[1], 32);
    EXPECT_LT(values[2], 20);
}

// A station near sea level: the converted elevation has fewer than four
// digits and must still be the whole of the line's last six characters, or
// the time zone is read back as the elevation.
TEST(UnitWriters, LowElevationKeepsItsColumns)
{
    const std::string boston = StationValuesLine("Boston Logan IntL Arpt, MA", "725090", "42.37", "-71.02", "-75", "20");
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    env.g().WeatherLines[2] = boston;
    WriteProjectFile(env.g(), env.dir() / "si.inp", 2);
    const auto si = SplitLines(TempDir::read(env.dir() / "si.inp"));
    ASSERT_GT(si.size(), 16u);
    EXPECT_EQ(si[16], boston.substr(0, 74) + "     6");  // 20 ft is 6.1 m

    ASSERT_TRUE(env.read(TempDir::read(env.dir() / "si.inp"), "si-copy.inp").ok);
    WriteProjectFile(env.g(), env.dir() / "ip.inp", 1);
    const auto ip = SplitLines(TempDir::read(env.dir() / "ip.inp"));
    ASSERT_GT(ip.size(), 16u);
    EXPECT_EQ(ip[16], boston.substr(0, 74) + "    19");  // 6 m is 19.7 ft, taken down to whole feet
}

// Weather lines a converted body cannot carry as they stand: a degree-day
// text that is not a number, and month values wider than their six columns.
TEST(UnitWriters, WeatherValuesThatDoNotConvert)
{
    auto errorOf = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const FileError& e) {
            return e.number();
        }
        return 0;
    };
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    ProjectGlobals& g = env.g();
    const auto keep = env.dir().write("keep.inp", "old project\r\n");

    // SI needs the degree-days as numbers: a text is a type mismatch, and
    // the old file stays.
    const std::string hdd = g.HddText;
    g.HddText = "many";
    EXPECT_EQ(errorOf([&] { WriteProjectFile(g, keep, 2); }), 13);
    EXPECT_EQ(TempDir::read(keep), "old project\r\n");
    g.HddText = hdd;

    // 99999 F is 55537.2 C, seven columns: written whole. 99999 Btu/sq.ft is
    // over a million Wh/sq.m, too wide even whole.
    const std::string dbAve = g.WeatherLines[4];
    g.WeatherLines[4] = " 99999" + dbAve.substr(6);
    WriteProjectFile(g, env.dir() / "wide.inp", 2);
    const auto si = SplitLines(TempDir::read(env.dir() / "wide.inp"));
    ASSERT_GT(si.size(), 18u);
    EXPECT_EQ(si[18].substr(0, 22), "DB Ave:   " + std::string(" 55537") + "    .8");
    g.WeatherLines[4] = dbAve;
    const std::string solar = g.WeatherLines[10];
    g.WeatherLines[10] = " 99999" + solar.substr(6);
    EXPECT_EQ(errorOf([&] { WriteProjectFile(g, keep, 2); }), err::BadFileMode);
    EXPECT_EQ(TempDir::read(keep), "old project\r\n");

    // I-P takes the degree-days from the SI texts when they are numbers, and
    // otherwise keeps the station line as it stands.
    ProjectEnv siEnv;
    ASSERT_TRUE(siEnv.readFixture("si_plain_walls.inp").ok);
    ProjectGlobals& s = siEnv.g();
    s.HddText = "many";
    WriteProjectFile(s, siEnv.dir() / "ip.inp", 1);
    const auto ip = SplitLines(TempDir::read(siEnv.dir() / "ip.inp"));
    ASSERT_GT(ip.size(), 15u);
    EXPECT_EQ(ip[15], s.WeatherLines[1]);
    EXPECT_EQ(ip[15].substr(0, 33), "          HDD = 3344        CDD =");
}
