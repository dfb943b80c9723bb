#include "projtestenv.h"

#include "common/unitrounding.h"
#include "common/unitslist.h"

#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cmath>
#include <functional>
#include <cstdint>
#include <optional>
#include <set>
#include <tuple>

using namespace korvelt;
using namespace korvelt::test;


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
    for (const std::string& m : ValuesMovedBeyondRounding(a, b, SplitLines(si)))
        ADD_FAILURE() << m;
    std::size_t compared = 0;
    for (const std::string& l : a)
        compared += Numbers(l).size();
    EXPECT_GT(compared, 1500u);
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
    EXPECT_TRUE(has("Grid Size   : 3.2808"));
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

namespace {

// The station line of a fixture saved in the other units, and of that file
// saved back in the fixture's own.
std::pair<std::string, std::string> StationLineThereAndBack(const char* fixture, const std::string& station)
{
    ProjectEnv env;
    EXPECT_TRUE(env.readFixture(fixture).ok);
    env.g().WeatherLines[2] = station;
    const int own = env.g().UnitsFlag;
    WriteProjectFile(env.g(), env.dir() / "there.inp", own == 1 ? 2 : 1);
    const auto there = SplitLines(TempDir::read(env.dir() / "there.inp"));
    EXPECT_TRUE(env.read(TempDir::read(env.dir() / "there.inp"), "there-copy.inp").ok);
    WriteProjectFile(env.g(), env.dir() / "back.inp", own);
    const auto back = SplitLines(TempDir::read(env.dir() / "back.inp"));
    return {there.size() > 16 ? there[16] : std::string(), back.size() > 16 ? back[16] : std::string()};
}

}  // namespace

// A station near sea level: the converted elevation has fewer than four
// digits and must still be the whole of the line's last six characters, or
// the time zone is read back as the elevation.
TEST(UnitWriters, LowElevationKeepsItsColumns)
{
    const std::string boston = StationValuesLine("Boston Logan IntL Arpt, MA", "725090", "42.37", "-71.02", "-75", "20");
    const auto [si, ip] = StationLineThereAndBack("ip_two_zones.inp", boston);
    EXPECT_EQ(si, boston.substr(0, 74) + "   6.1");  // 20 ft is 6.096 m, kept to a tenth where it fits
    EXPECT_EQ(ip, boston.substr(0, 74) + "    20");  // 6.1 m is 20.01 ft, to the nearest foot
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

// A converted value is laid into the ten columns the engine reads, to the
// digits they hold and never in exponent form; one they cannot hold
// refuses the save, naming the line, and leaves no file.
TEST(UnitWriters, AConvertedValueFitsItsColumnsOrTheSaveIsRefused)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("si_plain_walls.inp").ok);
    ProjectGlobals& g = env.g();
    g.ProjectRecord[8] = "930000";  // 10010436.3 sq.ft.
    WriteProjectFile(g, env.dir() / "ip.inp", 1);
    const auto lines = SplitLines(TempDir::read(env.dir() / "ip.inp"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FloorArea   10010436"), lines.end());
    for (const std::string& l : lines) {
        if (l.size() > 10 && std::isalpha(static_cast<unsigned char>(l[0]))) {
            EXPECT_EQ(l.find("E+"), std::string::npos) << l;
        }
    }
    g.ProjectRecord[8] = "1E12";
    try {
        WriteProjectFile(g, env.dir() / "wide.inp", 1);
        ADD_FAILURE() << "saved";
    } catch (const ProjectSaveRefused& e) {
        EXPECT_NE(std::string(e.what()).find("FloorArea 1E12 is 10763910000000 in I-P units"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(env.dir() / "wide.inp"));
}

// An SI elevation goes to the nearest foot, not the foot below: the weather
// form's lowest, -457.2 m, is -1500 ft.
TEST(UnitWriters, ElevationsConvertToTheNearestFoot)
{
    const std::string low = StationValuesLine("Dead Sea", "999999", "31.5", "35.5", "2", "-457.2");
    const auto [ip, si] = StationLineThereAndBack("si_plain_walls.inp", low);
    EXPECT_EQ(ip.substr(74), " -1500");
    // Back in metres, a blank stays between the time zone and the elevation.
    EXPECT_EQ(si.substr(70), "   2  -457");
}

// The tolerance of a trip through the other units is read in the units of
// the file compared: a loss in an SI file is no smaller for being in
// square metres and metres.
TEST(UnitRounding, ALossIsJudgedInTheFilesOwnUnits)
{
    struct Row {
        const char* own;
        const char* back;
        const char* middle;  // the line in the other units' file
        bool si;
        bool moved;
    };
    const Row rows[] = {
        {"Win. Area  7.2 ", "Win. Area  7 ", "Win. Area  77.5 ", true, true},
        {"Win. Area  7.2 ", "Win. Area  7.2 ", "Win. Area  77.5 ", true, false},
        {"Sill High  .75 ", "Sill High  .8 ", "Sill High  2.5 ", true, true},
        {"Cool SEER 3.78", "Cool SEER  3.8", "Cool SEER  12.9", true, true},
        {"Win. Area  38 ", "Win. Area  43.1 ", "Win. Area  4 ", false, true},
        {"Win. Area  38 ", "Win. Area  38 ", "Win. Area  3.53 ", false, false},
        {"Sill High  2.5 ", "Sill High  2.6 ", "Sill High  .8 ", false, true},
        {"\"M-F\"       85  75", "\"M-F\"       84  75", "\"M-F\"       29  24", false, true},
        // What six columns cannot carry: 400.3 m is 1313 ft, back 400.2 m.
        {"Denver                         725650 39.83-104.7  -105 400.3", "Denver                         725650 39.83-104.7  -105 400.2",
         "Denver                         725650 39.83-104.7  -105  1313", true, false},
        {"Denver                         725650 39.83-104.7  -105 400.3", "Denver                         725650 39.83-104.7  -105   400",
         "Denver                         725650 39.83-104.7  -105  1313", true, true},
        {"Wall Area  1200 ", "Wall Area  1194.8 ", "Wall Area  111 ", false, true},
        {"Grnd Refl  .2 ", "Grnd Refl  .21 ", "Grnd Refl  .2 ", false, true},  // not converted: exact
        // January's six columns hold -10.44 C, which is 13.2 F; a later
        // month's keep a blank before the minus and hold -10.4 only.
        {"DP Ave:     13.2  13.2", "DP Ave:     13.3  13.3", "DP Ave:    -10.4 -10.4", false, true},
        {"DP Ave:     13.1  13.2", "DP Ave:     13.1  13.3", "DP Ave:    -10.6 -10.4", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.own);
        const std::string head = std::string("KORVELT   .83766422  4  ") + (r.si ? "SI" : "IP");
        const std::string station = "          HDD = 3213        CDD = 491             WMO#   Lat.  Long.  STM.  Elev";
        const bool stationLine = std::string(r.own).rfind("Denver", 0) == 0;
        auto file = [&](const char* line) {
            return stationLine ? std::vector<std::string>{head, station, line} : std::vector<std::string>{head, line};
        };
        EXPECT_EQ(!ValuesMovedBeyondRounding(file(r.own), file(r.back), file(r.middle)).empty(), r.moved);
    }
}

// A whole floor area comes back whole through a save in SI and a reopening,
// in the project's line and in each zone's: the SI columns hold the digits
// the way back needs, judged with the factor the I-P writer multiplies by
// (10.76391, which is not 1 / 0.09290304 to the last digit).
TEST(UnitWriters, WholeFloorAreasComeBackWholeThroughSi)
{
    const char* const areas[] = {"11462", "41248", "13205", "10764", "25000", "99999", "107639", "6000"};
    for (const char* area : areas) {
        SCOPED_TRACE(area);
        std::vector<std::string> lines = SplitLines(FixtureBytes("ip_two_zones.inp"));
        for (std::string& l : lines) {
            if (l.rfind("FloorArea ", 0) == 0)
                l = std::string("FloorArea ") + area;
            else if (l.rfind("Flr. Area ", 0) == 0)
                l = std::string("Flr. Area  ") + area;
        }
        ProjectEnv env;
        ASSERT_TRUE(env.read(JoinLines(lines), "ip.inp").ok);
        const std::string ip = SavedIp(env, "ip-saved.inp");
        WriteProjectFile(env.g(), env.dir() / "si.inp", 2);
        ProjectEnv again;
        ASSERT_TRUE(again.read(TempDir::read(env.dir() / "si.inp"), "si.inp").ok);
        const std::string back = SavedIp(again, "back.inp");
        // The values, exactly: a converted line may lay them out with a
        // blank more.
        for (const char* label : {"FloorArea ", "Flr. Area ", "Floor Area  :", "Section Area:"}) {
            const std::size_t at = std::string(label).size();
            std::vector<double> was, now;
            for (const std::string& l : SplitLines(ip))
                if (l.rfind(label, 0) == 0)
                    was.push_back(TextValue(l.substr(at)));
            for (const std::string& l : SplitLines(back))
                if (l.rfind(label, 0) == 0)
                    now.push_back(TextValue(l.substr(at)));
            EXPECT_FALSE(was.empty()) << label;
            EXPECT_EQ(now, was) << label;
        }
    }
}

// A number field held empty (a box emptied in a window) is saved empty in
// the other units too, and comes back empty: a save in SI made a 0 of it.
TEST(UnitWriters, AFieldHeldEmptyStaysEmptyInTheOtherUnits)
{
    struct Field {
        const char* label;
        std::function<std::string&(ProjectGlobals&)> held;
    };
    const Field fields[] = {
        {"Int. Mass ", [](ProjectGlobals& g) -> std::string& { return g.ZoneTable[4][1]; }},
        {"Watt/sq.ft", [](ProjectGlobals& g) -> std::string& { return g.ZoneTable[13][1]; }},
        {"CFM/sq.ft.", [](ProjectGlobals& g) -> std::string& { return g.ZoneTable[22][1]; }},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.label);
        ProjectEnv env;
        ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
        f.held(env.g()) = "";
        WriteProjectFile(env.g(), env.dir() / "own.inp", 1);
        WriteProjectFile(env.g(), env.dir() / "si.inp", 2);
        ASSERT_TRUE(env.read(TempDir::read(env.dir() / "si.inp"), "si-copy.inp").ok);
        EXPECT_EQ(f.held(env.g()), "") << "read back from the save in SI";
        WriteProjectFile(env.g(), env.dir() / "back.inp", 1);
        const std::string own = TempDir::read(env.dir() / "own.inp"), back = TempDir::read(env.dir() / "back.inp");
        const std::vector<std::string> a = SplitLines(own), b = SplitLines(back);
        ASSERT_EQ(a.size(), b.size());
        std::size_t emptyLines = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].size() <= 11 && a[i].rfind("Zone", 0) != 0 && !a[i].empty() && a[i].find_first_not_of(' ', 10) == std::string::npos) {
                ++emptyLines;
                EXPECT_EQ(TrimBlanks(b[i].size() > 10 ? b[i].substr(10) : ""), "") << "line " << i + 1 << ": " << b[i];
            }
        EXPECT_GE(emptyLines, 1u) << "the field was not saved empty in its own units";
    }
}

// A value of any field kind, as its own units' file holds it, comes back as
// the same text after a save in the other units, a reopening and a save
// back: the other units' field carries the digits where its columns hold
// them, both writers take one factor and its inverse, and a converted
// value is not cut to single precision's seven digits.
TEST(UnitWriters, EachFieldKindsTextComesBackThroughTheOtherUnits)
{
    struct Row {
        const char* fixture;
        const char* label;    // the line's start; the value follows it
        const char* value;    // the whole rest of the line for DesTemps
    };
    const Row rows[] = {
        // Project Information's floor area: nine columns in I-P.
        {"si_plain_walls.inp", "FloorArea ", "4012.939"},
        {"si_plain_walls.inp", "FloorArea ", "12345.67"},
        {"si_plain_walls.inp", "FloorArea ", "99999.9"},
        {"ip_two_zones.inp", "FloorArea ", "43194.91"},
        {"ip_two_zones.inp", "FloorArea ", "172800"},
        {"ip_two_zones.inp", "FloorArea ", "999999.9"},
        // A zone's floor area and the installed cost per area.
        {"si_plain_walls.inp", "Flr. Area  ", "4012.939"},
        {"ip_two_zones.inp", "Flr. Area  ", "43194.91"},
        {"si_plain_walls.inp", "Con. Cost ", "1990.25"},
        // The sketch's areas and lengths, ten columns each way.
        {"ip_two_zones.inp", "Section Area: ", "172800"},
        {"ip_two_zones.inp", "Floor Area  : ", "172800"},
        {"ip_two_zones.inp", "Section Area: ", "1234567.8"},
        {"si_plain_walls.inp", "Section Area: ", "16053.645"},
        {"si_plain_walls.inp", "Floor Area  : ", "4012.939"},
        {"si_plain_walls.inp", "Room Height : ", "3.125"},
        // Design temperatures, one decimal or more each way.
        {"ip_two_zones.inp", "DesTemps: ", " 90.9  73.3  7.5 "},
        {"ip_two_zones.inp", "DesTemps: ", " 102.5  78.1 -21.7 "},
        {"si_plain_walls.inp", "DesTemps: ", " 34.3  16.9 -19 "},
        {"si_plain_walls.inp", "DesTemps: ", " 41.2  22.9 -29.8 "},
        // Typed with more digits: the line is read by its blanks.
        {"ip_two_zones.inp", "DesTemps: ", " 90.9  73.299999  7.5 "},
        {"si_plain_walls.inp", "DesTemps: ", " 34.3  16.95 -19.125 "},
        // A library U-factor.
        {"ip_two_zones.inp", "U-Factor   ", ".032"},
        {"si_plain_walls.inp", "U-Factor   ", "5.678"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.fixture) + " [" + r.label + r.value + "]");
        std::vector<std::string> lines = SplitLines(FixtureBytes(r.fixture));
        std::size_t at = lines.size();
        for (std::size_t i = 0; i < lines.size() && at == lines.size(); ++i)
            if (lines[i].rfind(r.label, 0) == 0)
                at = i;
        ASSERT_LT(at, lines.size());
        lines[at] = r.label + std::string(r.value);
        const bool si = std::string(r.fixture).rfind("si_", 0) == 0;
        ProjectEnv env;
        ASSERT_TRUE(env.read(JoinLines(lines), "own.inp").ok);
        WriteProjectFile(env.g(), env.dir() / "own-saved.inp", si ? 2 : 1);
        const std::string own = SplitLines(TempDir::read(env.dir() / "own-saved.inp")).at(at);
        WriteProjectFile(env.g(), env.dir() / "other.inp", si ? 1 : 2);
        const std::string other = SplitLines(TempDir::read(env.dir() / "other.inp")).at(at);
        ProjectEnv again;
        ASSERT_TRUE(again.read(TempDir::read(env.dir() / "other.inp"), "other.inp").ok);
        WriteProjectFile(again.g(), again.dir() / "back.inp", si ? 2 : 1);
        const std::string back = SplitLines(TempDir::read(again.dir() / "back.inp")).at(at);
        // The numbers as texts: a converted line may lay them out with a
        // blank more.
        const std::size_t label = std::string(r.label).size();
        EXPECT_EQ(NumberTexts(back.substr(label)), NumberTexts(own.substr(label))) << "own [" << own << "] other [" << other << "] back [" << back << "]";
    }
}

namespace {

// The statistic lines (values only, eight of them) of each station of the
// shipped region files, by the station name's city part.
std::vector<std::pair<std::string, std::vector<std::string>>> ShippedStations()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KORVELT_DATA_DIR) / "weather")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Weth", 0) != 0 || entry.path().extension() != ".asc")
            continue;
        const std::vector<std::string> lines = SplitLines(TempDir::read(entry.path()));
        for (std::size_t at = 0; at + 10 <= lines.size(); at += 10) {
            const std::string& station = lines[at + 1];
            out.push_back({station.substr(1, station.find(',') - 1),
                           std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                                    lines.begin() + static_cast<std::ptrdiff_t>(at + 10))});
        }
    }
    return out;
}

const std::vector<std::string>& ShippedStation(const std::string& city)
{
    static const auto stations = ShippedStations();
    for (const auto& [name, rows] : stations)
        if (name == city)
            return rows;
    static const std::vector<std::string> none;
    ADD_FAILURE() << city << " is no shipped station";
    return none;
}

// A month value the other units' file has no room for: its text there
// needs the first of its six columns for its minus, which months after
// January keep blank (the line is parted by blanks).
bool SignFillsItsField(const std::string& held, int line, int month, int unitsFlag)
{
    return month > 1 && TextValue(OtherUnitsMonthText(OtherUnitsMonthText(held, line, 1, unitsFlag), line, 1,
                                                      unitsFlag == 1 ? 2 : 1)) == TextValue(held);
}

// The line of a file that holds the first statistic ("DB Ave:").
std::size_t StatisticLineAt(const std::vector<std::string>& lines)
{
    return static_cast<std::size_t>(std::find_if(lines.begin(), lines.end(),
                                                 [](const std::string& l) { return l.rfind("DB Ave:", 0) == 0; }) -
                                    lines.begin());
}

// The file saved in the other units, reopened and saved back; the three
// files' lines.
struct Trip {
    std::vector<std::string> own, other, back;
};
Trip ThereAndBack(ProjectEnv& env)
{
    const int units = env.g().UnitsFlag;
    Trip t;
    WriteProjectFile(env.g(), env.dir() / "own.inp", units);
    t.own = SplitLines(TempDir::read(env.dir() / "own.inp"));
    WriteProjectFile(env.g(), env.dir() / "other.inp", units == 1 ? 2 : 1);
    t.other = SplitLines(TempDir::read(env.dir() / "other.inp"));
    ProjectEnv again;
    EXPECT_TRUE(again.read(TempDir::read(env.dir() / "other.inp"), "other.inp").ok);
    WriteProjectFile(again.g(), again.dir() / "back.inp", units);
    t.back = SplitLines(TempDir::read(again.dir() / "back.inp"));
    EXPECT_EQ(t.own.size(), t.back.size());
    return t;
}

// The units save's list as moves: the value held, and what comes back.
std::multiset<std::pair<double, double>> ListedMoves(const std::vector<std::string>& list)
{
    std::multiset<std::pair<double, double>> out;
    for (const std::string& line : list) {
        const auto move = ListedMove(line);
        EXPECT_TRUE(move) << line;
        if (move)
            out.insert(*move);
    }
    return out;
}

// The units save's list judged by the trip itself: each number of the own
// file that comes back as another is listed, with what it comes back as,
// and nothing else is. Returns how many moved.
std::size_t ExpectListMatchesTrip(const std::vector<std::string>& list, const Trip& t)
{
    std::multiset<std::pair<double, double>> moved;
    for (std::size_t i = 0; i < std::min(t.own.size(), t.back.size()); ++i) {
        const auto a = NumberTexts(t.own[i].substr(std::min<std::size_t>(10, t.own[i].size())));
        const auto b = NumberTexts(t.back[i].substr(std::min<std::size_t>(10, t.back[i].size())));
        EXPECT_EQ(a.size(), b.size()) << t.own[i] << " | " << t.back[i];
        for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
            if (TextValue(a[k]) != TextValue(b[k]))
                moved.insert({TextValue(a[k]), TextValue(b[k])});
    }
    const auto listed = ListedMoves(list);
    std::vector<std::pair<double, double>> unlisted, unmoved;
    std::set_difference(moved.begin(), moved.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
    std::set_difference(listed.begin(), listed.end(), moved.begin(), moved.end(), std::back_inserter(unmoved));
    for (const auto& [a, b] : unlisted)
        ADD_FAILURE() << NumberTextTrimmed(a) << " came back " << NumberTextTrimmed(b) << ", and the units save did "
                      << "not name it";
    for (const auto& [a, b] : unmoved) {
        std::string line;
        for (const std::string& l : list)
            if (l.find(": " + NumberTextTrimmed(a) + ", ") != std::string::npos)
                line = l;
        ADD_FAILURE() << "the units save named " << NumberTextTrimmed(a) << " as coming back "
                      << NumberTextTrimmed(b) << ", and it did not: " << line;
    }
    return moved.size();
}

}  // namespace

// A station's month values keep the record's digits through a save in the
// other units and back, where the field holds them: Denver's January dew
// point 13.2 F is -10.44 C, which January's six columns hold with its
// minus first. Fairbanks' February mean 4.2 F would need the same in a
// later month, whose first column stays blank: that value comes back 4.3.
TEST(UnitWriters, AStationsMonthValuesComeBackThroughTheOtherUnits)
{
    for (const char* city : {"Denver Intl Ap", "Fairbanks Intl Arpt"}) {
        SCOPED_TRACE(city);
        const std::vector<std::string>& rows = ShippedStation(city);
        ASSERT_EQ(rows.size(), 8u);
        ProjectEnv env;
        ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
        for (int i = 4; i <= 11; ++i)
            env.g().WeatherLines[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i - 4)];
        const Trip ip = ThereAndBack(env);
        // And the SI file's values through I-P and back.
        ProjectEnv siEnv;
        ASSERT_TRUE(siEnv.read(JoinLines(ip.other), "si.inp").ok);
        const Trip si = ThereAndBack(siEnv);
        std::vector<std::string> limits;
        for (const Trip* t : {&ip, &si}) {
            const std::size_t first = StatisticLineAt(t->own);
            ASSERT_LT(first + 8, t->back.size());
            for (int line = 4; line <= 11; ++line) {
                const std::size_t n = first + static_cast<std::size_t>(line - 4);
                const auto a = NumberTexts(t->own[n].substr(10)), b = NumberTexts(t->back[n].substr(10));
                ASSERT_EQ(a.size(), 12u) << t->own[n];
                ASSERT_EQ(b.size(), 12u) << t->back[n];
                for (int m = 1; m <= 12; ++m) {
                    const std::string& was = a[static_cast<std::size_t>(m - 1)];
                    const std::string& now = b[static_cast<std::size_t>(m - 1)];
                    if (TextValue(was) == TextValue(now))
                        continue;
                    const bool limit = t == &ip && SignFillsItsField(was, line, m, 1);
                    if (limit)
                        limits.push_back(TrimBlanks(t->own[n].substr(0, 10)) + " " + std::to_string(m) + ": " + was +
                                         " -> " + now);
                    EXPECT_TRUE(limit) << "line " << n + 1 << " month " << m << ": " << was << " came back " << now
                                       << " [" << t->other[n] << "]";
                }
            }
        }
        const std::size_t dp = StatisticLineAt(ip.own) + 4;
        ASSERT_LT(dp, ip.back.size());
        if (std::string(city) == "Denver Intl Ap") {
            EXPECT_EQ(NumberTexts(ip.back[dp].substr(10)).at(0), "13.2");
            EXPECT_EQ(ip.other[dp].substr(10, 6), "-10.44");
            EXPECT_EQ(limits, std::vector<std::string>{});
        } else {
            EXPECT_EQ(limits, (std::vector<std::string>{"DB Ave: 2: 4.2 -> 4.3", "DB Ave: 11: .2 -> .1"}));
        }
    }
}

// Every month value of every shipped station through the other units and
// back, both ways, by the routine the writers lay them with: each comes
// back but those whose sign would fill a later month's field.
TEST(UnitWriters, EveryShippedStationsMonthValuesComeBack)
{
    // One value text of a line, January apart from the other months.
    std::set<std::tuple<int, bool, std::string>> values;
    for (const auto& [city, rows] : ShippedStations())
        for (int line = 4; line <= 11; ++line) {
            MonthTable months;
            SplitStatisticLine(rows[static_cast<std::size_t>(line - 4)], months,
                               [](const std::string& token) { return TrimBlanks(token); });
            for (int m = 1; m <= 12; ++m)
                values.insert({line, m == 1, months[static_cast<std::size_t>(m)]});
        }
    ASSERT_GT(values.size(), 5000u);
    int limits = 0;
    for (const auto& [line, january, text] : values) {
        const int m = january ? 1 : 2;
        const std::string si = OtherUnitsMonthText(text, line, m, 1);
        const std::string back = OtherUnitsMonthText(si, line, m, 2);
        if (TextValue(back) != TextValue(text)) {
            ++limits;
            EXPECT_TRUE(SignFillsItsField(text, line, m, 1)) << "line " << line << (january ? " January " : " ")
                                                             << text << " ->" << si << " ->" << back;
        }
        // The SI file's text comes back through I-P as it stands.
        EXPECT_EQ(TextValue(OtherUnitsMonthText(back, line, m, 1)), TextValue(si)) << text;
    }
    std::printf("%zu month value texts, %d with a minus that would fill its field in SI\n", values.size(), limits);
}

namespace {

// Each value of `label`'s lines set in turn, the file taken through the
// other units and back: the box's rule takes every value (each has room
// there), and the units save's list names exactly those that come back as
// another, with what they come back as. Returns the list.
std::vector<std::string> EachIsKeptAndListedIfItMoves(const char* fixture, const std::string& label,
                                                      const std::vector<std::vector<std::string>>& values,
                                                      const DigitsRule& room)
{
    std::vector<std::string> lines = SplitLines(FixtureBytes(fixture));
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(label, 0) == 0)
            at.push_back(i);
    EXPECT_GE(at.size(), values.size());
    if (at.size() < values.size())
        return {};
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::string line = label;
        for (const std::string& v : values[k]) {
            line += " " + v + " ";
            if (const auto loss = room(v))
                ADD_FAILURE() << label << v << " is refused: " << loss->keeps;
        }
        lines[at[k]] = line;
    }
    ProjectEnv env;
    EXPECT_TRUE(env.read(JoinLines(lines), "own.inp").ok);
    const std::vector<std::string> list = OtherUnitsRoundings(env.g());
    ExpectListMatchesTrip(list, ThereAndBack(env));
    return list;
}

// The list's line for a value held as `held`, or empty.
std::string ListedLine(const std::vector<std::string>& list, const std::string& held)
{
    return ListedLineOf(list, held);
}

}  // namespace

// Window heights and design temperatures through a save in the other units
// and back, as a typed value and as the table holds it: .911 m was written
// 2.99 ft, the text .91 m comes back from; .9400001 m came back .94; a
// typed wet bulb of 65.912 F is 18.84 C, which comes back 65.91 F: it is
// kept as typed, and the units save names it. Then heights with a digit
// more than the field shows.
TEST(UnitWriters, HeightsAndDesignTemperaturesAreKeptAndTheUnitsSaveNamesWhatMoves)
{
    const DigitsRule siHeight = OtherUnitsRoom(OtherUnitsField::SurfaceHeight, 2);
    const DigitsRule ipHeight = OtherUnitsRoom(OtherUnitsField::SurfaceHeight, 1);
    EachIsKeptAndListedIfItMoves("si_plain_walls.inp", "Sill High ",
                                 {{".9400001"}, {".911"}, {".91"}, {".94"}, {".61"}}, siHeight);
    EachIsKeptAndListedIfItMoves("ip_two_zones.inp", "Sill High ", {{"2.99"}, {"2.989"}, {"3.08399"}, {"3.1"}, {"2"}},
                                 ipHeight);
    const auto ip = EachIsKeptAndListedIfItMoves("ip_two_zones.inp", "DesTemps: ", {{"90.9", "65.912", "7.5"}},
                                                 OtherUnitsRoom(OtherUnitsField::DesignTemperature, 1));
    EXPECT_EQ(ListedLine(ip, "65.912"),
              "Run Energy Simulation, the Summer Wet-Bulb box: 65.912 Deg. F, written as 18.84 Deg. C, comes back as "
              "65.91");
    EXPECT_EQ(ListedLine(ip, "90.9"), "");
    EachIsKeptAndListedIfItMoves("si_plain_walls.inp", "DesTemps: ", {{"34.3", "18.84", "-19.125"}},
                                 OtherUnitsRoom(OtherUnitsField::DesignTemperature, 2));

    std::uint32_t seed = 5;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int batch = 0; batch < 3; ++batch) {
        std::vector<std::vector<std::string>> si, ip;
        for (int k = 0; k < 10; ++k) {
            si.push_back({NumberTextTrimmed(next(150) / 100.0)});
            ip.push_back({NumberTextTrimmed(next(500) / 100.0)});
        }
        EachIsKeptAndListedIfItMoves("si_plain_walls.inp", "Sill High ", si, siHeight);
        EachIsKeptAndListedIfItMoves("ip_two_zones.inp", "Sill High ", ip, ipHeight);
        for (auto& v : si)
            v[0] = NumberTextTrimmed(1.5 + next(150) / 100.0);
        for (auto& v : ip)
            v[0] = NumberTextTrimmed(5 + next(500) / 100.0);
        EachIsKeptAndListedIfItMoves("si_plain_walls.inp", "Window Ht ", si, siHeight);
        EachIsKeptAndListedIfItMoves("ip_two_zones.inp", "Window Ht ", ip, ipHeight);
    }
}

// Month values of every kind set in a project's statistic lines, the file
// taken through the other units and back: the rule of its weather-form box
// takes each (all have room there), and the units save's list names exactly
// those that do not come back, whether for digits the other units' columns
// cannot pair or for a minus a later month's first column cannot take.
// Tenths, and hundredths as a row that holds them takes.
TEST(UnitWriters, MonthValuesAreKeptAndTheUnitsSaveNamesWhatMoves)
{
    constexpr OtherUnitsField kinds[8] = {
        OtherUnitsField::MonthTemperature, OtherUnitsField::MonthDeviation, OtherUnitsField::MonthTemperature,
        OtherUnitsField::MonthDeviation,   OtherUnitsField::MonthTemperature, OtherUnitsField::MonthDeviation,
        OtherUnitsField::MonthSolar,       OtherUnitsField::MonthWind};
    std::uint32_t seed = 11;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    int refused = 0, limits = 0;
    for (const int units : {1, 2})
        for (int batch = 0; batch < 4; ++batch) {
            SCOPED_TRACE(std::to_string(units) + " batch " + std::to_string(batch));
            const bool hundredths = batch % 2 == 1;
            const double step = hundredths ? 0.01 : 0.1;
            ProjectEnv env;
            ASSERT_TRUE(env.readFixture(units == 1 ? "ip_two_zones.inp" : "si_plain_walls.inp").ok);
            ASSERT_EQ(env.g().UnitsFlag, units);
            // Each value within what the own file's columns hold after
            // their blank: temperatures from -40 (hundredths from -9.99),
            // deviations and wind speeds from 0, solar radiation whole.
            for (int line = 4; line <= 11; ++line) {
                std::string text;
                for (int m = 1; m <= 12; ++m) {
                    double v = 0;
                    switch (line) {
                    case 4: case 6: case 8: v = hundredths ? (next(5000) - 999) * step : (next(900) - 400) * step; break;
                    case 10: v = next(units == 2 ? 30000 : 3000); break;
                    default: v = next(hundredths ? 2000 : 300) * step; break;
                    }
                    const std::string t = line == 10 ? NumberTextTrimmed(static_cast<long long>(v))
                                                     : NumberTextTrimmed(RoundHalfEven(v, hundredths ? 2 : 1));
                    text += std::string(6 - std::min<std::size_t>(6, t.size()), ' ') + t;
                }
                env.g().WeatherLines[static_cast<std::size_t>(line)] = text;
            }
            const std::vector<std::string> list = OtherUnitsRoundings(env.g());
            const Trip t = ThereAndBack(env);
            ExpectListMatchesTrip(list, t);
            const std::size_t first = StatisticLineAt(t.own);
            ASSERT_LT(first + 8, t.back.size());
            for (int line = 4; line <= 11; ++line) {
                const std::size_t n = first + static_cast<std::size_t>(line - 4);
                const auto a = NumberTexts(t.own[n].substr(10)), b = NumberTexts(t.back[n].substr(10));
                ASSERT_EQ(a.size(), 12u) << t.own[n];
                ASSERT_EQ(b.size(), 12u) << t.back[n];
                for (int m = 1; m <= 12; ++m) {
                    const std::string& was = a[static_cast<std::size_t>(m - 1)];
                    const std::string& now = b[static_cast<std::size_t>(m - 1)];
                    const auto loss = OtherUnitsRoom(kinds[line - 4], units, m)(was);
                    const std::string where = "line " + std::to_string(line) + " month " + std::to_string(m) + ": " +
                                              was + " [" + t.other[n] + "]";
                    EXPECT_FALSE(loss) << where << " is refused";
                    if (TextValue(was) != TextValue(now))
                        ++(SignFillsItsField(was, line, m, units) ? limits : refused);
                }
            }
        }
    // Both kinds are met: the draw is fixed.
    EXPECT_GT(refused, 0);
    EXPECT_GT(limits, 0);
    std::printf("%d named for their digits, %d for the sign's limit\n", refused, limits);
}

namespace {

// Values set by the label of their lines: the k-th line so labelled takes
// values[(trip * lines + k) % size], so that every value is met over the
// trips. "THERMOSTAT" sets the 24 hours of each thermostat day line,
// "Elev" the station's elevation, "DesTemps: " three values a line.
struct BoxSlot {
    std::string label;
    std::vector<std::string> values;
    OtherUnitsField box;  // the rule of the box that feeds it
    bool boxed = true;
};

// How many values of a label's kind a file holds.
std::size_t SlotPlaces(const std::vector<std::string>& lines, const std::string& label)
{
    std::size_t n = 0;
    bool thermostat = false;
    for (const std::string& line : lines) {
        if (label == "THERMOSTAT") {
            if (line.find("THERMOSTAT") != std::string::npos)
                thermostat = true;
            else if (line == "ZONES")
                thermostat = false;
            n += thermostat && line.rfind("\"", 0) == 0 ? 24 : 0;
        } else if (label == "Elev" || label == "Solar:") {
            n = 1;
        } else if (line.rfind(label, 0) == 0) {
            n += label == "DesTemps: " ? 3 : 1;
        }
    }
    return std::max<std::size_t>(n, 1);
}

std::string WithSlots(const std::string& bytes, const std::vector<BoxSlot>& fields, std::size_t trip)
{
    std::vector<std::string> lines = SplitLines(bytes);
    for (const BoxSlot& s : fields) {
        std::size_t k = 0;
        const std::size_t perTrip = SlotPlaces(lines, s.label);
        auto next = [&] { return s.values[(trip * perTrip + k++) % s.values.size()]; };
        bool thermostat = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string& line = lines[i];
            if (s.label == "THERMOSTAT") {
                if (line.find("THERMOSTAT") != std::string::npos)
                    thermostat = true;
                else if (line == "ZONES")
                    thermostat = false;
                if (thermostat && line.rfind("\"", 0) == 0) {
                    std::string hours = line.substr(0, 10);
                    for (int h = 0; h < 24; ++h) {
                        const std::string v = next();
                        hours += std::string(v.size() < 4 ? 4 - v.size() : 1, ' ') + v;
                    }
                    line = hours;
                }
            } else if (s.label == "Elev") {
                if (line.rfind("          HDD = ", 0) == 0 && i + 1 < lines.size()) {
                    lines[i + 1] = WithStationElevation(lines[i + 1], next());
                    break;
                }
            } else if (s.label == "Solar:" && line.rfind(s.label, 0) == 0) {
                line = "Solar:    " + next();  // twelve fields of six columns
            } else if (line.rfind(s.label, 0) == 0) {
                line = s.label;
                for (int n = s.label == "DesTemps: " ? 3 : 1; n > 0; --n)
                    line += " " + next() + " ";
            }
        }
    }
    return JoinLines(lines);
}

}  // namespace

// Every kind of value whose box refused it for the other units' sake, set
// in a project of either units: whole and round values across the box's
// range and values with a digit more than its field shows. The box's rule
// takes each (only a value with no room there at all is refused), and the
// units save's list names exactly the values that do not come back, with
// what comes back, judged by a real save there, Open and save back. The
// issue's own values are among them: I-P floor areas of large buildings,
// SI solar values, SI thermostat set points and I-P half degrees, SI
// sills, elevations, a catalog cost of 99999 $/m2 and an outdoor-air rate
// of .6095999.
TEST(UnitWriters, EveryBoxKeepsWhatIsTypedAndTheUnitsSaveListsExactlyWhatMoves)
{
    using F = OtherUnitsField;
    const std::vector<BoxSlot> ip = {
        {"FloorArea ", {"110000", "120000", "126500", "133000", "1000000", "45678.91"},
         F::FloorArea},
        {"Con. Cost ", {"185", "200.5", "99.99", "1000", "12.34"}, F::FloorArea, false},
        {"Gas  Cost ", {".85", "1.234", "10", "99.99999", "1.005"}, F::GasCost},
        {"WaterCost ", {"5.5", "12.345", "99.99999", "100", "7.125"}, F::WaterCost},
        {"Ins. Cost ", {"3.2", "45.125", "100", "9999", "1.005", "2.65"}, F::GasCost, false},
        {"U-Factor  ", {".032", ".0555", "1.2", ".3333"}, F::GasCost, false},
        {"Flr. Area ", {"1600", "16123.45", "110000", "2500.5", "99999"}, F::ZoneFloorArea},
        {"OA CFM    ", {"CP20", "CP20.55", "CS .085", "CS .6095999", "CS .15"}, F::GasCost, false},
        {"Wall Area ", {"600", "12345.67", "91.5", "242.2", "1000", "53819.12"}, F::SurfaceArea},
        {"Win. Area ", {"180", "125.55", "7654.32", "60", "110000"}, F::SurfaceArea},
        {"Sill High ", {"2.5", "2.99", "2.989", "3.08399", "2"}, F::SurfaceHeight},
        {"Window Ht ", {"7.5", "6.85", "8.123", "10", "9.99"}, F::SurfaceHeight},
        {"DesTemps: ", {"92.6", "61.8", "-1.4", "90.9", "65.912", "7.55", "91.55", "70.5", "-10.25"},
         F::DesignTemperature},
        {"THERMOSTAT", {"55.5", "57.5", "75.5", "70", "72", "72.35", "71.6", "85", "60", "65.5", "72.5", "75", "99"},
         F::ThermostatTemperature},
        {"Elev", {"5404", "3282", "3283", "4000", "9999", "3281"}, F::GasCost, false},
    };
    const std::vector<BoxSlot> si = {
        {"FloorArea ", {"465", "10219.1", "100000", "92903", "845.37", "98765.43"}, F::FloorArea},
        {"Con. Cost ", {"1990", "2000.5", "1076", "99999"}, F::FloorArea, false},
        {"Gas  Cost ", {"8.06", ".857", ".0123457", "10", "1.5"}, F::GasCost},
        {"WaterCost ", {"1.45", "2.645", "3.5", "10.005"}, F::WaterCost},
        {"Ins. Cost ", {"34.44", "99999", "100", "28.525", "1076.4"}, F::GasCost, false},
        {"U-Factor  ", {".182", "4.145", "2.3855", "1"}, F::GasCost, false},
        {"Flr. Area ", {"279", "612.375", "10000", "10219.1", "92903"}, F::ZoneFloorArea},
        {"OA lit/s  ", {"CP9.4", "CP9.45", "CS .6095999", "CS .3", "CS 1.25"}, F::GasCost, false},
        {"Wall Area ", {"55.7", "1234.567", "98765.43", "845.375", "100", "41.85"}, F::SurfaceArea},
        {"Win. Area ", {"16.7", "54.375", "18.125", "10", "22.35"}, F::SurfaceArea},
        {"Sill High ", {".8", ".762", ".911", ".9400001", ".61", "1"}, F::SurfaceHeight},
        {"Window Ht ", {"2.3", "2.286", "2.5", "3.05", "2.15"}, F::SurfaceHeight},
        {"DesTemps: ", {"34.3", "16.9", "-19", "35", "18.84", "-19.125", "32.0000001", "21.1", "-20.55"},
         F::DesignTemperature},
        {"THERMOSTAT", {"21.1", "22.2", "23.9", "26", "16", "22.35", "22.5", "21", "18.3", "25.55", "99"},
         F::ThermostatTemperature},
        {"Elev", {"1647", "500.3", "999.9", "500", "7.9", "2000.1"}, F::GasCost, false},
        {"Solar:", {" 24000 24500 20000 15000 24008 18000 21500 22000 23000 16500 17000 19000"}, F::MonthSolar,
         false},
    };
    std::size_t named = 0;
    std::vector<std::string> all[2];
    for (const int units : {1, 2}) {
        const std::vector<BoxSlot>& fields = units == 1 ? ip : si;
        const std::string bytes = FixtureBytes(units == 1 ? "ip_two_zones.inp" : "si_plain_walls.inp");
        for (const BoxSlot& s : fields)
            for (const std::string& v : s.values)
                if (s.boxed)
                    if (const auto loss = OtherUnitsRoom(s.box, units)(v))
                        ADD_FAILURE() << s.label << v << " is refused in units " << units << ": " << loss->keeps;
        // Trips enough for each value to be met once.
        std::size_t trips = 1;
        for (const BoxSlot& s : fields)
            trips = std::max(trips, (s.values.size() + SlotPlaces(SplitLines(bytes), s.label) - 1) /
                                        SlotPlaces(SplitLines(bytes), s.label));
        for (std::size_t trip = 0; trip < trips; ++trip) {
            SCOPED_TRACE("units " + std::to_string(units) + " trip " + std::to_string(trip));
            ProjectEnv env;
            ASSERT_TRUE(env.read(WithSlots(bytes, fields, trip), "own.inp").ok);
            const std::vector<std::string> list = OtherUnitsRoundings(env.g());
            named += ExpectListMatchesTrip(list, ThereAndBack(env));
            for (const std::string& line : list)
                all[units - 1].push_back(line);
        }
    }
    EXPECT_GT(named, 20u);
    // Values once refused or moved: named with what the file holds and gives back.
    const struct {
        int units;
        const char* part;  // nullptr: comes back whole, not named
        const char* held;
    } faults[] = {
        {1, "Project Information, the floor area box: 110000 sq.ft, written as 10219.33 sq.m., comes back as 109999.9",
         "110000"},
        {1, "Project Information, the floor area box: 126500 sq.ft, written as 11752.24 sq.m., comes back as 126500.1",
         "126500"},
        {2, "Weather Data, the Solar Radiation: Jan box: 24000 kJ/sq.m., written as 2113 Btu/sq.ft., comes back as 23996",
         "24000"},
        {2, "Weather Data, the Solar Radiation: Feb box: 24500 kJ/sq.m., written as 2157 Btu/sq.ft., comes back as 24496",
         "24500"},
        {2, ": 21.1 Deg. C, written as 70 Deg. F, comes back as 21", "21.1"},
        {2, ": 23.9 Deg. C, written as 75 Deg. F, comes back as 24", "23.9"},
        {1, ": 55.5 Deg. F, written as 13.1 Deg. C, comes back as 55.6", "55.5"},
        {1, ": 72.35 Deg. F, written as 22.4 Deg. C, comes back as 72.3", "72.35"},
        {1, ": 71.6 Deg. F, written as 22 Deg. C, comes back as 72", "71.6"},
        {1, nullptr, "72.5"},
        {2, ": 22.35 Deg. C, written as 72.2 Deg. F, comes back as 22.3", "22.35"},
        {2, "the sill height of surface row 2: .762 m, written as 2.5 ft, comes back as .76", ".762"},
        {1, "Weather Data, the Elevation box: 3282 ft, written as 1000 m, comes back as 3281", "3282"},
        {2, "Weather Data, the Elevation box: 500.3 m, written as 1641 ft, comes back as 500.2", "500.3"},
        {2, "Weather Data, the Elevation box: 999.9 m, written as 3281 ft, comes back as 1000", "999.9"},
        {2, "the Outdoor Air Intake Rate box: .6095999 L/s/sq.m., written as .12 CFM/sq.ft., comes back as .61",
         ".6095999"},
        {2, nullptr, "99999"},  // the catalog cost comes back whole
    };
    for (const auto& f : faults) {
        const auto& list = all[f.units - 1];
        const auto named = std::find_if(list.begin(), list.end(), [&](const std::string& l) {
            return ListedLineOf({l}, f.held) == l;
        });
        if (f.part == nullptr)
            EXPECT_EQ(named, list.end()) << *named;
        else if (named == list.end())
            ADD_FAILURE() << f.held << " in units " << f.units << " is not named";
        else
            EXPECT_NE(named->find(f.part), std::string::npos) << *named;
    }
    // One line whole: where the value is, as its window names the box, each
    // text with its unit, and what the file gives back.
    EXPECT_EQ(ListedLineOf(all[0], "110000"),
              "Project Information, the floor area box: 110000 sq.ft, written as 10219.33 sq.m., comes back as "
              "109999.9");
}
