/*
 * Tests the project reader and writer against small fixtures: each test reads bytes into a
 * ProjectEnv's ProjectGlobals, checks table entries or working files, and writes the tables back
 * with WriteProjectFile to compare bytes. They cover the byte-for-byte round trip, refusals that
 * must leave the earlier tables intact, header and profile heading formatting, what the writer
 * substitutes or computes, a write that fails, ending the program after a save, fixed-column
 * reading of the latitude, and reading into a copy while a Transaction is open.
 */
#include "projtestenv.h"

#include "gui/project/projectfile.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/project/unitwriters.h"
#include "gui/project/weatherrec.h"
#include "gui/base/transaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Writes the project in hand in the given units to a file in the test folder and returns its
// bytes; the name keeps several outputs of one test apart.
std::string WriteBack(ProjectEnv& env, int units, const std::string& name = "out.inp")
{
    const auto path = env.dir() / name;
    WriteProjectFile(env.g(), path, units);
    return TempDir::read(path);
}

}  // namespace

TEST(ProjectFile, ReadThenWriteGivesTheSameBytes)
{
    // Each fixture gets a fresh environment, so no table is carried over from the one before.
    for (const char* name : {"ip_two_zones.inp", "si_plain_walls.inp", "two_levels.inp"}) {
        ProjectEnv env;
        const ProjectReadResult r = env.readFixture(name);
        ASSERT_TRUE(r.ok) << name << ": " << r.message;
        EXPECT_EQ(r.referenceError, 0) << name;
        const std::string original = FixtureBytes(name);
        // Written in the units the file was read in, the output must equal the fixture byte for
        // byte.
        EXPECT_EQ(WriteBack(env, env.g().UnitsFlag), original) << name;
        // Reading the written file again changes nothing.
        ASSERT_TRUE(env.read(original, "again.inp").ok);
        // After the second read replaces the tables, the output is the same again: read then write
        // is a fixed point.
        EXPECT_EQ(WriteBack(env, env.g().UnitsFlag, "again-out.inp"), original) << name;
    }
}

TEST(ProjectFile, ReaderFillsTheTables)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    ProjectGlobals& g = env.g();
    EXPECT_EQ(g.UnitsFlag, 1);
    EXPECT_EQ(g.BuildingType, 12);
    EXPECT_EQ(g.EnergyCode, 1);
    EXPECT_EQ(g.CityKey, "Denver");
    EXPECT_EQ(g.LocationState, "Colorado");
    EXPECT_EQ(g.ClimateZone, "5");
    // Design temperatures are kept as the text of their columns, leading blank included.
    EXPECT_EQ(g.DesignTemps[1], " 92.6");
    EXPECT_EQ(g.DesignTemps[3], "-1.4");
    EXPECT_EQ(g.DesignTempsValid, 1);
    EXPECT_FLOAT_EQ(g.HeatingDegreeDays, 6020);
    EXPECT_FLOAT_EQ(g.StationLatitude, 39.83f);
    EXPECT_EQ(g.ZoneCount, 2);
    EXPECT_EQ(g.ZoneFileIds[2], "1-2");
    EXPECT_EQ(g.ZoneSurfaceCount[1], 6);
    EXPECT_EQ(g.SurfaceShades[1][2], "N0. N0. T.5");
    EXPECT_FLOAT_EQ(g.SurfaceGlassAreas[1][2], 125.5f);
    EXPECT_EQ(g.DaylightingUsed, 1);
    EXPECT_EQ(g.LevelCount, 1);
    EXPECT_EQ(g.WallRowUsed[6], 1);
    EXPECT_EQ(g.WallIds[10], " 10");
    EXPECT_EQ(g.WindowRowUsed[3], 1);
    // Profile 11 is read as 11, not as 1.
    EXPECT_EQ(g.ProfileNames(1)[11], " 11");
    EXPECT_EQ(g.ProfileNames(1)[1], " 1");
    EXPECT_NE(g.ProfileHours(1)[1][11], g.ProfileHours(1)[1][1]);
    // The east wall's overhang factor reaches the ground-floor tables.
    EXPECT_FLOAT_EQ(g.ZoneElevPfGround[1][1], 0.5f);
    EXPECT_FLOAT_EQ(g.ZoneElevWindowFraction[1][0], 0.3f);
    // What was read is what the window sizer's Cancel returns to.
    // (The last zone read sets the project-wide values: zone 2's 20%.)
    EXPECT_FLOAT_EQ(g.SizerWindowPercent[0], 20);
    EXPECT_FLOAT_EQ(g.SizerWindowInput[0], 20);
    EXPECT_FLOAT_EQ(g.ElevWindowFraction[0], 0.2f);
    EXPECT_FLOAT_EQ(g.SizerPfGroundSaved[1], g.SizerPfGround[1]);
    // Type 12's record of the building-type table: 40 sq ft per person.
    EXPECT_FLOAT_EQ(g.AreaPerPersonDefault, 40);
    // Working files.
    const std::string zon = TempDir::read(env.dir() / "temp/temp1-2.zon");
    // The zone working file uses CRLF line ends and closes with an end line.
    EXPECT_EQ(zon.substr(0, 12), " 6 \r\n 500 \r\n");
    EXPECT_EQ(zon.substr(zon.size() - 5), "end\r\n");
    const auto sketch = SplitLines(TempDir::read(env.dir() / "sketch/bld_mtx.all"));
    ASSERT_EQ(sketch.size(), 91u);
    EXPECT_EQ(sketch[0], "Grid Size   : 2");
}

TEST(ProjectFile, BadFilesAreRefusedAndTheTablesStay)
{
    // Changes only the first line equal to from; when none matches, the fixture comes back
    // unchanged.
    const std::vector<std::string> base = SplitLines(FixtureBytes("ip_two_zones.inp"));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::vector<std::string> l = base;
        for (auto& s : l) {
            if (s == from) {
                s = to;
                break;
            }
        }
        return JoinLines(l);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* needle;
    };
    const std::vector<Case> cases = {
        {"short", JoinLines(std::vector<std::string>(base.begin(), base.begin() + 150)), "ends too early"},
        {"keyword", replaced("ECONOMICS", "ECONOMY DATA"), "ECONOMICS"},
        {"code text", replaced("Code Num   1 ", "Code Num  one"), "number is expected"},
        {"code unknown", replaced("Code Num   1 ", "Code Num   7 "), "energy code 7"},
        {"surface number", replaced("Wall Area  500 ", "Wall Area  big"), "Surface 2 of zone 1-1"},
        {"zone key", replaced("Zone No.  1-2", "Zone No.  ..\\..\\x-1"), "zone number"},
        {"header", replaced(base[0], "PROJECT"), "header"},
    };
    for (const Case& c : cases) {
        // Each case starts from two_levels.inp (three zones); after the refused read the write
        // must give the same bytes and the zone count must stay 3, not ip_two_zones.inp's 2.
        ProjectEnv env;
        ASSERT_TRUE(env.readFixture("two_levels.inp").ok);
        const std::string before = WriteBack(env, 1, "before.inp");
        const ProjectReadResult r = env.read(c.bytes, "bad.inp");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.needle), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(WriteBack(env, 1, "after.inp"), before) << c.what;
        EXPECT_EQ(env.g().ZoneCount, 3) << c.what;
    }
}

TEST(ProjectFile, ZeroAreaSurfaceAndLocationWithoutComma)
{
    std::vector<std::string> lines = SplitLines(FixtureBytes("ip_two_zones.inp"));
    for (auto& s : lines) {
        // Only the first "Wall Area  600 " line is zeroed; the test expects the file still to open
        // with zone 2's four surfaces.
        if (s == "Wall Area  600 ") {
            s = "Wall Area  0 ";
            break;
        }
    }
    for (auto& s : lines) {
        // Without a comma the whole text is the city and the state is left empty.
        if (s == "Location  Denver, Colorado") {
            s = "Location  Denver";
        }
    }
    ProjectEnv env;
    const ProjectReadResult r = env.read(JoinLines(lines));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(env.g().ZoneCount, 2);
    EXPECT_EQ(env.g().ZoneSurfaceCount[2], 4);
    EXPECT_EQ(env.g().WindowSizerApplied, 0);  // only the sizer's Save arms it
    EXPECT_EQ(env.g().CityKey, "Denver");
    EXPECT_EQ(env.g().LocationState, "");
    EXPECT_EQ(env.g().ProjectRecord[4], "Design Development");
}

TEST(ProjectFile, LibraryRowsOfAnEarlierProjectDoNotLeak)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    // Rows set by hand beyond what the first fixture holds; reading the second project must clear
    // them.
    env.g().WallRowUsed[24] = 1;  // an editor's row beyond 20
    env.g().WindowRowUsed[30] = 1;
    ASSERT_TRUE(env.readFixture("two_levels.inp").ok);
    EXPECT_EQ(env.g().WallRowUsed[24], 0);
    EXPECT_EQ(env.g().WindowRowUsed[30], 0);
    // Only the rows the second fixture uses stay marked.
    EXPECT_EQ(env.g().WindowRowUsed[2], 0);
    EXPECT_EQ(env.g().WindowRowUsed[1], 1);
}

TEST(ProjectFile, HeaderLine)
{
    // The header: the name padded to ten columns, the seed in the next ten, then the weeks and the
    // units tag (1 gives IP, 2 gives SI).
    EXPECT_EQ(ProjectHeaderLine(kRepeatSeed, 4, 1), "KORVELT   .83766422  4  IP");
    EXPECT_EQ(ProjectHeaderLine(".1234567", 4, 2), "KORVELT   .1234567   4  SI");
    // A seed in exponent form is written as a fraction that fits its columns.
    const std::string line = ProjectHeaderLine(" 1.234567E-05", 4, 1);
    // 26 columns: 10 for the name, 10 for the seed, 6 for weeks and units.
    ASSERT_EQ(line.size(), 26u);
    EXPECT_NEAR(TextValue(line.substr(10, 10)), 1.234567e-05, 1e-9);
    EXPECT_EQ(line.substr(20), " 4  IP");
    // Short enough for the columns as it is, still no exponent.
    for (const char* seed : {" 1.5E-07", "1E-08", " 3.000001E-06"}) {
        const std::string l = ProjectHeaderLine(seed, 4, 1);
        EXPECT_EQ(l.substr(10, 10).find_first_of("EeDd"), std::string::npos) << l;
        EXPECT_NEAR(TextValue(l.substr(10, 10)), TextValue(seed), 5e-10) << l;
        EXPECT_EQ(l.substr(20), " 4  IP") << l;
    }
    // The heading's length depends on its argument: 106 characters for 4, 104 for 2.
    EXPECT_EQ(ProfilesHeading(4).size(), 106u);
    EXPECT_EQ(ProfilesHeading(2).size(), 104u);
    EXPECT_EQ(ProfilesHeading(4).substr(0, 18), "PROFILES    1a  2a");
}

TEST(ProjectFile, ReadProjectHeader)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    g.ProjectFilePath = (env.dir() / "h.inp").string();
    env.dir().write("h.inp", "KORVELT   .5         4  IP\r\n");
    ReadProjectHeader(g);
    // The seed keeps all ten of its columns, trailing blanks included.
    EXPECT_EQ(g.WeatherSeed, ".5        ");
    EXPECT_EQ(g.WeeksPerMonth, 4);
    env.dir().write("h.inp", "KORVELT   .5\r\n");
    ReadProjectHeader(g);
    // A header that ends after the seed leaves the weeks at 0.
    EXPECT_EQ(g.WeeksPerMonth, 0);
    g.ProjectFilePath = (env.dir() / "missing.inp").string();
    ReadProjectHeader(g);
    // With no file to read, the weeks fall back to 4 and the seed to the last random fraction as
    // text.
    EXPECT_EQ(g.WeeksPerMonth, 4);
    EXPECT_EQ(g.WeatherSeed, NumberText(LastRandomFraction()));
}

TEST(ProjectFile, WriterDetails)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    ProjectGlobals& g = env.g();
    // Row 9 of the zone table: a bare number is written with a CP prefix, a value that already has
    // its code is written as it stands.
    g.ZoneTable[9][1] = "20";
    g.ZoneTable[9][2] = "PA15";
    g.ProjectRecord[5] = "";
    // No demand steps: the writer says N and writes no rate line.
    g.DemandStepCount = 0;
    // With these names of profile set 7 emptied, the winter thermostat block is written as 99
    // followed at once by ZONES.
    g.ProfileNames(7)[1] = "";
    g.ProfileNames(7)[2] = "";
    g.ProfileNames(7)[11] = "";
    g.DaylightingUsed = 0;
    const auto lines = SplitLines(WriteBack(env, 1));
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("OA CFM    CP20"));
    EXPECT_EQ(g.ZoneTable[9][1], "20");  // the file gets the code, the table stays
    EXPECT_TRUE(has("OA CFM    PA15"));
    EXPECT_TRUE(has("Schm. Num "));  // an empty text stays empty
    EXPECT_TRUE(has("DemCharge  N"));
    EXPECT_FALSE(has("DemChgRate"));
    // The write sets daylighting back on even though it was cleared above.
    EXPECT_EQ(g.DaylightingUsed, 1);
    const auto winter = std::find(lines.begin(), lines.end(), "WINTER THERMOSTAT PROFILES");
    ASSERT_NE(winter, lines.end());
    EXPECT_EQ(*(winter + 1), "99");
    EXPECT_EQ(*(winter + 2), "ZONES");
    // Design temperatures computed when missing.
    g.DesignTempsValid = 0;
    const auto again = SplitLines(WriteBack(env, 1, "again.inp"));
    const auto des = std::find_if(again.begin(), again.end(),
                                  [](const std::string& l) { return l.rfind("DesTemps: ", 0) == 0; });
    ASSERT_NE(des, again.end());
    EXPECT_NE(*des, "DesTemps:  92.6  61.8 -1.4 ");
    EXPECT_EQ(*des, "DesTemps: " + g.DesignTemps[1] + " " + g.DesignTemps[2] + " " + g.DesignTemps[3] + " ");
}

TEST(ProjectFile, FailedWriteKeepsTheOldFile)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const auto path = env.dir().write("keep.inp", "old project\r\n");
    // Without the sketch file the write throws FileError, and the file already at the path must
    // keep its old bytes.
    std::filesystem::remove(env.dir() / "sketch/bld_mtx.all");
    EXPECT_THROW(WriteProjectFile(env.g(), path, 1), FileError);
    EXPECT_EQ(TempDir::read(path), "old project\r\n");
}

TEST(ProjectFile, ExitAfterSaveEndsTheProgram)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    int ended = 0;
    // The handler only counts, and both it and ExitAfterSave are reset after the one write so
    // later tests are not ended.
    SetProgramEndHandler([&ended] { ++ended; });
    ExitAfterSave() = 1;
    env.g().ProjectHasFile = 0;
    WriteProjectFile(env.g(), env.dir() / "exit.inp", 2);
    ExitAfterSave() = 0;
    SetProgramEndHandler(nullptr);
    EXPECT_EQ(ended, 1);
    // The save marks the project as having a file and removes the zone's working file.
    EXPECT_EQ(env.g().ProjectHasFile, 1);
    EXPECT_FALSE(std::filesystem::exists(env.dir() / "temp/temp1-1.zon"));
}

// The latitude is read from its own six columns: a seventh would add the first
// digit of an eastern longitude of 100 degrees or more.
TEST(ProjectFile, LatitudeStopsAtItsColumns)
{
    struct Case {
        const char* latitude;
        const char* longitude;
        float expected;
    };
    // Each latitude comes with a longitude of 100 degrees or more, the case that would spill into
    // a seventh column.
    for (const Case& c : {Case{"1.37", "103.98", 1.37f}, Case{"40", "100.50", 40.0f}, Case{"-33.95", "151.18", -33.95f}}) {
        SCOPED_TRACE(c.latitude);
        std::vector<std::string> lines = SplitLines(FixtureBytes("ip_two_zones.inp"));
        ASSERT_GT(lines.size(), 16u);
        // The fixture's weather block starts at index 14; index 16 holds the station's values.
        ASSERT_EQ(lines[14].rfind("WEATHER", 0), 0u);
        lines[16] = StationValuesLine("Somewhere", "123456", c.latitude, c.longitude, "120", "50");
        ProjectEnv env;
        ASSERT_TRUE(env.read(JoinLines(lines)).ok);
        EXPECT_FLOAT_EQ(env.g().StationLatitude, c.expected);
    }
}

// A file read into tables other than the project in hand (a check of a
// saved file against what Open would make of it) replaces nothing: a window
// open on the project in hand keeps its starting point, and its Cancel
// still takes back what it changed.
TEST(ProjectFile, ReadingIntoACopyLeavesAnOpenWindowsStartingPoint)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const std::string before = WriteBack(env, 1, "before.inp");
    // Opened before the edit, so rollBack must undo it and the write after it must equal the one
    // before.
    Transaction window;
    env.g().ProjectRecord[1] = "Typed in the open window";
    ProjectGlobals copy = env.g();
    {
        // In a program folder of its own, whose working files it may write.
        TempDir scratch;
        // The copied fixture folder receives the working files the read writes, and the override
        // points there only for this block.
        std::filesystem::copy(FixturePath("appdir"), scratch.path(), std::filesystem::copy_options::recursive);
        AppDirOverride elsewhere(scratch.path());
        OpenChannel(1, FixturePath("si_plain_walls.inp"), ChannelMode::Input);
        // Reads from channel 1, opened on the SI fixture just above.
        ASSERT_TRUE(ReadProject(copy).ok);
    }
    EXPECT_EQ(copy.UnitsFlag, 2);
    window.rollBack();
    EXPECT_EQ(WriteBack(env, 1, "after.inp"), before);
}
