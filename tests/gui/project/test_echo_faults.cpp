// Inputs that must not crash the input report, carry a text from one zone
// to the next, or let a failed report pass for a written one.
#include "gui/project/channels.h"
#include "gui/project/projaccess.h"
#include "gui/project/weatherrec.h"
#include "test_echo_env.h"

#include <algorithm>

using namespace korvelt;
using namespace korvelt::test;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace

// No roof, wall or floor area anywhere: the building's ratios print 0 and
// the zone blocks leave out their roof, wall and envelope lines.
TEST(EchoFaults, ZeroAreasGiveZeroRatios)
{
    EchoEnv env("echo/si_echo.inp");
    ProjectGlobals& g = env.g();
    g.ZoneSurfaceCount[1] = 0;
    g.ZoneSurfaceCount[2] = 0;
    g.SketchFloorArea = 0;
    ZoneField(g, 3, 2) = "0";  // a zone area field emptied after the zone list was built
    const auto lines = env.echoLines();
    EXPECT_TRUE(Has(lines, L({{10, "Roof UA= 0 "}, {30, "Roof A= 0 "}, {50, "Ur= 0 "}})));
    EXPECT_TRUE(Has(lines, L({{30, "Glass A= 0 "}, {50, "% Glass= 0 "}})));
    EXPECT_TRUE(Has(lines, L({{10, "Wall UA= 0 "}, {30, "Wall A= 0 "}, {50, "Uw= 0 "}})));
    EXPECT_TRUE(Has(lines, L({{10, "Env  UA= 0 "}, {30, "Env  A= 0 "}, {50, "Uo= 0 "}})));
    EXPECT_TRUE(Has(lines, L({{10, "LPD (LtgPwrDens) = 0 W/sq.m."}})));
    EXPECT_TRUE(Has(lines, L({{10, "Rate per FlrArea = 0 L/s/sq.m."}})));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L({{9, "INTERNAL ZONE - NO EXTERNAL WALL DATA."}})), 2);
    // Only the building block prints a roof line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Roof UA=") != std::string::npos; }), 1);
    EXPECT_TRUE(Has(lines, L({{10, "Zone Floor Area  = 0 Sq.m."}})));
}

// Codes that match no name leave the zone's texts empty instead of showing
// the zone before it; an unknown outdoor-air code gives no outdoor air.
TEST(EchoFaults, TextsDoNotCarryOverFromTheZoneBefore)
{
    EchoEnv env("echo/ip_echo.inp");
    ProjectGlobals& g = env.g();
    ZoneField(g, 20, 2) = "99";   // HVAC type
    ZoneField(g, 21, 2) = "7";    // heating type
    ZoneField(g, 11, 2) = "0";    // lamp type
    ZoneField(g, 9, 2) = "XX5";   // outdoor-air basis
    g.SurfaceExposures[2][4] = 0;  // ground cover of the slab row
    const auto pages = Pages(env.echoLines());
    ASSERT_EQ(pages.size(), 9u);
    const auto& zone2 = pages[7];
    EXPECT_TRUE(Has(zone2, L({{6, "      1000"}, {21, "     8"}, {31, ""}, {56, "No"}, {64, "1st COST = 1200"},
                              {82, ""}, {95, ""}, {107, ""}, {127, " 22"}})));
    EXPECT_TRUE(Has(zone2, L({{5, "VENTILATION RATE:  = XX5"}, {45, "Profiles are same as FAN Schedule"}})));
    EXPECT_TRUE(Has(zone2, L({{5, "B"}, {7, " 10"}, {10, "Slab-on-grade, unheated, "}, {35, "    540"}, {45, " 0"},
                              {51, ""}, {60, "N0. N0. N0."}, {74, " 1"}, {79, "Metal framing, fixed, double low-e"}})));
    EXPECT_TRUE(Has(pages[8], L({{10, "Total Design Cap.= 0 CFM"}})));
    // The building total holds zone 1-1's 15 x 20 CFM only.
    EXPECT_TRUE(Has(pages[6], L({{10, "Total Design Cap.= 300 CFM"}})));
    EXPECT_TRUE(Has(pages[6], L({{10, "Rate per person  = 8.57 CFM/person"}})));
}

TEST(EchoFaults, OrientationStaysWithinACircle)
{
    struct Case {
        int surface;
        const char* rotation;
        const char* printed;
    };
    // A surface's azimuth already holds the building's turn (the sketch's
    // conversion and Project Information's OK turn the walls): the column
    // prints the azimuth itself, within one circle, whatever the turn.
    for (const Case& c : {Case{270, "180", " 270"}, Case{0, "360", " 0"}, Case{90, "-180", " 90"},
                          Case{180, "15", " 180"}, Case{359, "1", " 359"}, Case{360, "0", " 0"},
                          Case{-90, "0", " 270"}, Case{725, "90", " 5"}}) {
        SCOPED_TRACE(c.printed);
        EchoEnv env("echo/si_echo.inp");
        env.g().OrientationText = c.rotation;
        env.g().SurfaceOrientations[1][1] = c.surface;
        const auto pages = Pages(env.echoLines());
        const auto first = Slice(pages[4], L({{9, "MATERIAL DATA:"}}), 5);
        ASSERT_EQ(first.size(), 5u);
        EXPECT_EQ(first[4].substr(44, 6), (std::string(c.printed) + "      ").substr(0, 6));
    }
}

// A level three floors high counts its zone's walls, lights, people and air
// three times and its roof once; the zone page shows the zone's own figures
// with three times its outdoor air.
TEST(EchoFaults, FloorMultiplierWeightsTheTotals)
{
    EchoEnv env("two_levels.inp");
    ProjectGlobals& g = env.g();
    const auto lines = env.echoLines();
    EXPECT_EQ(g.LevelFloors[2], 3.0f);
    EXPECT_EQ(g.ZoneFloorMultipliers[3], 3);
    EXPECT_EQ(g.ZoneFloorMultipliers[1], 1);
    EXPECT_EQ(g.BuildingFloorCount, 4.0f);
    EXPECT_EQ(g.LevelRoomHeights[2], 10.0f);
    EXPECT_TRUE(Contains(lines, "CEIL.HT.=   10 FT"));
    EXPECT_TRUE(Contains(lines, "CEIL.HT.=   12 FT"));
}

// Every failure stops the report with a message and a result the run window
// tests before it starts the engine; the report channel is closed.
TEST(EchoFaults, FailuresStopTheReportWithAMessage)
{
    struct Case {
        const char* what;
        void (*spoil)(EchoEnv&);
        const char* title;
    };
    const Case cases[] = {
        {"sketch file missing",
         [](EchoEnv&) { std::filesystem::remove(AppPath("\\sketch\\bld_mtx.all")); }, ""},
        {"HVAC table missing",
         [](EchoEnv& e) { std::filesystem::remove(e.dir().path() / "Codes" / "HVAC-Eff-90.txt"); }, ""},
        {"light-shelf table short",
         [](EchoEnv& e) { e.dir().write("temp/LTSHLF.DAT", "one line\r\n"); }, ""},
        {"more than 98 zones", [](EchoEnv& e) { e.g().ZoneCount = 99; }, "Input report"},
        {"level above 98", [](EchoEnv& e) { e.g().ZoneFileIds[2] = "99-1"; }, "Input report"},
        {"construction id outside the catalog", [](EchoEnv& e) { e.g().SurfaceIds[1][1] = 51; }, "Input report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EchoEnv env("echo/ip_echo.inp");
        c.spoil(env);
        const EchoResult r = WriteInputEcho(env.g());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
        EXPECT_FALSE(ChannelIsOpen(1));
        EXPECT_FALSE(ChannelIsOpen(2));
        const auto boxes = env.dialogs().messages();
        ASSERT_EQ(boxes.size(), 1u);
        if (c.title[0] != '\0') {
            EXPECT_EQ(boxes[0].title.toStdString(), c.title);
        }
    }
}

// A profile number beyond the profile tables: the two zone boxes, and the
// report ends where the fault was met.
TEST(EchoFaults, ProfileOutsideTheTablesStopsTheReport)
{
    EchoEnv env("echo/ip_echo.inp");
    ProjectGlobals& g = env.g();
    ZoneField(g, 8, 2) = "13";  // hot-water profile of zone 1-2
    const EchoResult r = WriteInputEcho(g);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorNumber, 9);
    const auto boxes = env.dialogs().messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title.toStdString(), "Fatal zone error");
    EXPECT_EQ(boxes[0].text.toStdString(), "Error No. = 9");
    const std::string type = g.ProfileTypeNames[2];
    EXPECT_EQ(boxes[1].title.toStdString(), type + " profile missing!");
    EXPECT_EQ(boxes[1].text.toStdString(), "The profile number for " + type +
                                               " has not been clicked in zone 1-2.  Return to zone description and "
                                               "check profiles.");
    EXPECT_EQ(boxes[1].style, msg::OkOnly | msg::Exclamation);
    EXPECT_FALSE(ChannelIsOpen(1));
    const auto lines = SplitLines(TempDir::read(AppPath("\\temp\\tavo$.out")));
    // Zone 1-2's page ends behind its occupancy block.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[lines.size() - 6].substr(0, 34), "    OCCUPANCY: NO OF PEOPLE      =");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("    HOT WATER:"); }),
              1);
}

// The station values print whole from their own columns: a southern
// latitude keeps its minus sign (the page would otherwise put the city north
// of the equator) and a six-character elevation its first digit.
TEST(EchoFaults, StationValuesPrintWhole)
{
    struct Case {
        const char* fixture;
        const char* location;
        const char* wmo;
        const char* latitude;
        const char* longitude;
        const char* timeZone;
        const char* elevation;
        std::string expected;
    };
    const Case cases[] = {
        {"echo/ip_echo.inp", "Sydney, Australia", "947670", "-33.95", "151.18", "150", "21",
         L({{4, "LOCATION: Sydney, Australia"},
            {47, "-33.95 DEG.LAT."},
            // A six-character value would run into the latitude: it keeps
            // one decimal less.
            {64, " 151.2 DEG.LONG."},
            {81, "   150 DEG.TIME ZONE"},
            {102, "    21 FT. ABOVE SEA LEVEL"}})},
        {"echo/si_echo.inp", "La Paz, Bolivia", "852010", "-16.51", "-68.19", "-60", "4061.5",
         L({{4, "LOCATION: La Paz, Bolivia"},
            {47, "-16.51 DEG.LAT."},
            {64, "-68.19 DEG.LONG."},
            {81, "   -60 DEG.TIME ZONE"},
            {102, "  4062 M.  ABOVE SEA LEVEL"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EchoEnv env(c.fixture);
        ProjectGlobals& g = env.g();
        g.ProjectRecord[3] = c.location;
        g.WeatherLines[2] = StationValuesLine(c.location, c.wmo, c.latitude, c.longitude, c.timeZone, c.elevation);
        ASSERT_EQ(g.WeatherLines[2].size(), 80u);
        const auto lines = env.echoLines();
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.find("DEG.LAT.") != std::string::npos; });
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(*at, c.expected);
    }
}
