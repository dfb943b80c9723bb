#include "projtestenv.h"

#include "common/unitrounding.h"

#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <gtest/gtest.h>

#include <cctype>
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
// other units and back: a value comes back as it was, or the rule of the
// box that takes it refuses it naming what does come back.
void EachComesBackOrIsNamed(const char* fixture, const std::string& label,
                            const std::vector<std::vector<std::string>>& values, const DigitsRule& rule)
{
    std::vector<std::string> lines = SplitLines(FixtureBytes(fixture));
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(label, 0) == 0)
            at.push_back(i);
    ASSERT_GE(at.size(), values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::string line = label;
        for (const std::string& v : values[k])
            line += " " + v + " ";
        lines[at[k]] = line;
    }
    ProjectEnv env;
    ASSERT_TRUE(env.read(JoinLines(lines), "own.inp").ok);
    const Trip t = ThereAndBack(env);
    ASSERT_EQ(t.own.size(), t.back.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        const auto back = NumberTexts(t.back[at[k]].substr(label.size()));
        ASSERT_EQ(back.size(), values[k].size()) << t.back[at[k]];
        for (std::size_t n = 0; n < back.size(); ++n) {
            const std::string& typed = values[k][n];
            const auto loss = rule(typed);
            if (TextValue(back[n]) == TextValue(typed))
                EXPECT_FALSE(loss) << typed << " comes back, yet its box refuses it: " << loss->stored;
            else if (!loss)
                ADD_FAILURE() << label << typed << " comes back " << back[n] << " [" << t.other[at[k]] << "]";
            else
                EXPECT_EQ(TextValue(loss->stored), TextValue(back[n])) << typed;
        }
    }
}

}  // namespace

// Window heights and design temperatures through a save in the other units
// and back, as a typed value and as the table holds it: .911 m was written
// 2.99 ft, the text .91 m comes back from; .9400001 m came back .94; a
// typed wet bulb of 65.912 F is 18.84 C, which comes back 65.91 F, so its
// box refuses it. Then heights with a digit more than the field shows.
TEST(UnitWriters, HeightsAndDesignTemperaturesComeBackOrTheirBoxNamesWhatWould)
{
    const DigitsRule siHeight = OtherUnitsKeep(OtherUnitsField::SurfaceHeight, 2);
    const DigitsRule ipHeight = OtherUnitsKeep(OtherUnitsField::SurfaceHeight, 1);
    EachComesBackOrIsNamed("si_plain_walls.inp", "Sill High ", {{".9400001"}, {".911"}, {".91"}, {".94"}, {".61"}},
                           siHeight);
    EachComesBackOrIsNamed("ip_two_zones.inp", "Sill High ", {{"2.99"}, {"2.989"}, {"3.08399"}, {"3.1"}, {"2"}},
                           ipHeight);
    EachComesBackOrIsNamed("ip_two_zones.inp", "DesTemps: ", {{"90.9", "65.912", "7.5"}},
                           OtherUnitsKeep(OtherUnitsField::DesignTemperature, 1));
    EachComesBackOrIsNamed("si_plain_walls.inp", "DesTemps: ", {{"34.3", "18.84", "-19.125"}},
                           OtherUnitsKeep(OtherUnitsField::DesignTemperature, 2));
    for (const auto& [rule, typed] : {std::pair{&ipHeight, "2.99"}, std::pair{&siHeight, ".911"},
                                      std::pair{&siHeight, ".9400001"}, std::pair{&ipHeight, "3.08399"}})
        if (const auto loss = (*rule)(typed))
            ADD_FAILURE() << typed << " would come back " << loss->stored;
    const auto wetBulb = OtherUnitsKeep(OtherUnitsField::DesignTemperature, 1)("65.912");
    ASSERT_TRUE(wetBulb);
    EXPECT_EQ(TrimBlanks(wetBulb->stored), "65.91");
    EXPECT_EQ(wetBulb->keeps, "what a save in SI units brings back");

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
        EachComesBackOrIsNamed("si_plain_walls.inp", "Sill High ", si, siHeight);
        EachComesBackOrIsNamed("ip_two_zones.inp", "Sill High ", ip, ipHeight);
        for (auto& v : si)
            v[0] = NumberTextTrimmed(1.5 + next(150) / 100.0);
        for (auto& v : ip)
            v[0] = NumberTextTrimmed(5 + next(500) / 100.0);
        EachComesBackOrIsNamed("si_plain_walls.inp", "Window Ht ", si, siHeight);
        EachComesBackOrIsNamed("ip_two_zones.inp", "Window Ht ", ip, ipHeight);
    }
}

// Month values of every kind set in a project's statistic lines, the file
// taken through the other units and back: each comes back as it was, or the
// rule of its weather-form box refuses it naming what does come back, or it
// is kept by that rule because only its minus, which a later month's first
// column cannot take, kept it from coming back. Tenths, and hundredths as a
// row that holds them takes.
TEST(UnitWriters, MonthValuesComeBackOrTheirBoxNamesWhatWould)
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
            const Trip t = ThereAndBack(env);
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
                    const auto loss = OtherUnitsKeep(kinds[line - 4], units, m)(was);
                    const std::string where = "line " + std::to_string(line) + " month " + std::to_string(m) + ": " +
                                              was + " [" + t.other[n] + "]";
                    if (TextValue(was) == TextValue(now)) {
                        EXPECT_FALSE(loss) << where << " comes back, yet its box refuses it: " << loss->stored;
                    } else if (loss) {
                        ++refused;
                        EXPECT_EQ(TextValue(loss->stored), TextValue(now)) << where;
                    } else {
                        ++limits;
                        EXPECT_TRUE(SignFillsItsField(was, line, m, units)) << where << " came back " << now;
                    }
                }
            }
        }
    // Both kinds are met: the draw is fixed.
    EXPECT_GT(refused, 0);
    EXPECT_GT(limits, 0);
    std::printf("%d refused, %d kept at the sign's limit\n", refused, limits);
}
