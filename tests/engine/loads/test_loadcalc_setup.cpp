// The set-up pass: its input checks with their messages, the values it
// rewrites in place, and the end of a run whose set-up found errors.
#include "loadfixture.h"

#include "engine/app/tavo2020.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <iterator>
#include <fstream>
#include <functional>

using namespace tavo;
using namespace tavo::test;

namespace {

// Compares whole lines exactly. The end-to-end test below uses it to find one message anywhere in
// a file, not a block of consecutive lines.
bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One row of the table. Each row gives the change made to a fresh building, the count setup() must
// return, the file to search and the lines expected there in order. An empty message checks only
// the count.
struct SetupCase {
    const char* name;
    std::function<void(Building&)> change;
    int errors;
    const char* file;                 // where the message goes
    std::vector<std::string> message; // consecutive lines
};

} // namespace

TEST(LoadSetup, ReportsEachInputErrorAndWarning)
{
    // The counts separate errors from warnings. "glass_zero" and "area" write a warning but count
    // 0. "no_height" counts 1 without a message check. A 120 window on a 100 wall counts 1. Zone
    // areas of 1000 against a building of 500 are only a warning.
    const std::vector<SetupCase> cases = {
        {"clean", [](Building& b) { b.addSurface(100, 0, 1, 0.25f); }, 0, "Monitor.txt", {"Returning from initial setup processing:"}},
        {"assembly", [](Building& b) { b.addSurface(100, 0, 1).assemblyId = 7; }, 1, "Sim$.out",
         {"", "    ** ERROR **   IN    1 ASSEMBLIES WALL I.D.    7 CANNOT BE FOUND."}},
        {"window_only_needs_no_assembly", [](Building& b) { b.addSurface(0, 0, 1, 50).assemblyId = 0; }, 0, "Monitor.txt", {}},
        {"glass", [](Building& b) { b.addSurface(100, 0, 1, 20).glassId = 9; }, 1, "Monitor.txt",
         {"", "    ** ERROR **   IN    1 WINDOW TYPES GLASS I.D.    9 CANNOT BE FOUND."}},
        {"glass_zero", [](Building& b) { b.addSurface(100, 0, 1, 20).glassId = 0; }, 0, "Sim$.out",
         {"", "    *** WARNING; In wall number   1 glass i.d.=0 appears but has an area of 20.0",
          "    *** This glass area is being ignored."}},
        {"window_larger", [](Building& b) { b.addSurface(100, 0, 1, 120); }, 1, "Monitor.txt",
         {"", "    ** ERROR **  WALL NO.   1 IS SMALLER THAN THE WINDOW AREA ON SAME WALL.",
          "               WALL=      100. WINDOW=      120."}},
        {"profile", [](Building& b) { b.zone().profiles[3] = 5; }, 1, "Monitor.txt",
         {"", "    ** ERROR **  PROFILE NO.  5 IN ZONE1-1   IS NOT AMONG THE LIST OF PROFILE NUMBERS, WHICH ARE:",
          "                               1 99  0  0  0  0  0  0  0", "                               0  0  0"}},
        {"area", [](Building& b) { b.s->building.floorArea = 500; }, 0, "Monitor.txt",
         {"", "    ** WARNING **  THE TOTAL ZONE AREAS OF     1000. EXCEED THE BUILDING AREA OF      500.",
          "                   BUILDING FLOOR AREA WILL BE RESET TO TOTAL ZONE AREA."}},
        {"no_floors", [](Building& b) { b.zone().floors = 0; }, 1, "Monitor.txt",
         {"", "    ** ERROR **  ZONE 1-1   HAS NO FLOORS, FLOOR AREA OR ROOM HEIGHT; CHECK THE BUILDING MATRIX."}},
        {"no_height", [](Building& b) { b.zone().roomHeight = 0; }, 1, "Monitor.txt", {}},
        {"hvac_type", [](Building& b) { b.zone().hvacType = 25; }, 1, "Monitor.txt",
         {"", "    ** ERROR **  HVAC TYPE  25 IN ZONE1-1   IS NOT IN THE HVAC EFFICIENCY TABLE."}},
        {"hvac_row_empty", [](Building& b) { b.zone().hvacType = 18; }, 1, "Monitor.txt",
         {"", "    ** ERROR **  ZONE 1-1   HAS NO COOLING OR HEATING EFFICIENCY FOR ITS HVAC AND HEATING TYPES."}},
        {"heating_type", [](Building& b) { b.zone().heatingType = 0; }, 1, "Monitor.txt",
         {"", "    ** ERROR **  HEATING TYPE   0 IN ZONE1-1   IS NOT IN THE HEATING FUEL TABLE."}},
        {"shade_letter", [](Building& b) {
             // A wall facing 180 with 20 of window. Position 2 gets the letter X together with a
             // non-zero value. The case below sets X at position 1 with no value and expects no
             // error.
             auto& sf = b.addSurface(100, 180, 1, 20);
             sf.shadeCode[2] = 'X';
             sf.shadeValue[2] = 0.5f;
         }, 1, "Sim$.out", {"", " ** ERROR **   THE SHADE POSITION INDICATOR ( X )  IS NOT VALID IN WALL NUMBER   1"}},
        {"shade_letter_without_value", [](Building& b) { b.addSurface(100, 180, 1, 20).shadeCode[1] = 'X'; }, 0, "Monitor.txt", {}},
        {"lamp_type_9", [](Building& b) { b.zone().lightingType = 9; }, 0, "Monitor.txt", {}},
    };
    for (const auto& c : cases) {
        // Labels every failure in the loop with the case name, since all the cases share one test.
        SCOPED_TRACE(c.name);
        Building b(c.name);
        c.change(b);
        LoadCalc calc(*b.s);
        EXPECT_EQ(calc.setup(), c.errors);
        // The lines are read after setup() returns, so the messages written during the set-up pass
        // are already in the file.
        const auto lines = b.lines(c.file);
        // Cases with no message have already had their count checked above, so skipping the search
        // loses nothing.
        if (c.message.empty()) continue;
        // std::search matches the message as a run of consecutive lines in order. The leading ""
        // in most messages pins the blank line written before the message.
        auto it = std::search(lines.begin(), lines.end(), c.message.begin(), c.message.end());
        EXPECT_NE(it, lines.end()) << c.message.back();
    }
}

// With two floors, per-floor values are multiplied in place. Floor area goes 1000 to 2000 and
// people go 10 to 20. The supply-air percentage stays 0.2. Natural ventilation goes 0.5 per sq.ft.
// to 0.5 × 2000 = 1000.
TEST(LoadSetup, WindowValuesAndFloorsAreRewrittenInPlace)
{
    Building b("rewrite");
    b.zone().floors = 2;
    b.zone().loads[1] = 10;           // people
    b.zone().loads[3] = 0.2f;         // a percentage of the supply air
    b.zone().oaBasis = "PA ";
    b.zone().oaPerFlow = 0;
    b.zone().airflowPerArea = 0.5f;   // natural ventilation per sq.ft.
    b.addSurface(100, 90, 1, 0.25f);  // a fraction of its own wall
    b.addSurface(100, 270, 1, 1.5f);  // an area
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    const auto& s = *b.s;
    EXPECT_FLOAT_EQ(s.zones[1].floorArea, 2000);
    EXPECT_FLOAT_EQ(s.zones[1].loads[1], 20);
    EXPECT_FLOAT_EQ(s.zones[1].loads[3], 0.2f);
    EXPECT_FLOAT_EQ(s.zones[1].airflowPerArea, 1000);
    // The fraction is taken of the wall as entered, then both double.
    EXPECT_FLOAT_EQ(s.surfaces[1].windowArea, 50);
    EXPECT_FLOAT_EQ(s.surfaces[1].area, 150);
    EXPECT_FLOAT_EQ(s.surfaces[2].windowArea, 3);
    EXPECT_FLOAT_EQ(s.surfaces[2].area, 197);
    // The gross figures add the windows back: 50 + 3 = 53 of window and 200 + 200 = 400 of wall.
    EXPECT_FLOAT_EQ(calc.run().grossWindowArea, 53);
    EXPECT_FLOAT_EQ(calc.run().grossWallArea, 400);
    // Mean SHGC over the window areas: every window here has 0.6.
    EXPECT_FLOAT_EQ(calc.zone(1).meanShgc, 0.6f);
    const int w90 = 90, w270 = 270;
    EXPECT_EQ(calc.run().wallOrientations[3], w90);
    EXPECT_EQ(calc.run().wallOrientations[4], w270);
}

// The zone's 0 cooling efficiency is taken from row 11 of the HVAC table (SEER 12) before the
// run-wide mean is formed. The expected mean of 12 therefore proves the order; a mean taken first
// would have averaged a 0.
TEST(LoadSetup, TableDefaultsComeBeforeTheMeanEfficiency)
{
    Building b("mean_eff");
    b.s->hvac[11].coolingSeer = 12;
    b.zone().coolingEff = 0;  // left to the HVAC table
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    EXPECT_FLOAT_EQ(b.zone().coolingEff, 12);
    EXPECT_FLOAT_EQ(calc.run().meanCoolingEfficiency, 12);
}

// Comfort limits entered in C are converted to F for the calculation, 20 × 1.8 + 32 = 68 and 27 ×
// 1.8 + 32 = 80.6. The report still shows 20 and 27 as entered.
TEST(LoadSetup, RunWidePreparation)
{
    Building b("run_wide");
    b.s->options.comfortLower = 20;
    b.s->options.comfortUpper = 27;
    b.s->reportUnits = "SI";
    b.s->options.firstDay = 330;
    b.s->demand.steps = 3;
    // The step limits are made cumulative in place: 100, 100 + 50 = 150, 150 + 50 = 200.
    b.s->demand.kwLimit[1] = 100;
    b.s->demand.kwLimit[2] = 50;
    b.s->demand.kwLimit[3] = 50;
    b.s->stats.meanDb[7] = 80;
    // February and September tie at the lowest mean of 30. The expected 2 shows the tie goes to
    // the earlier month.
    b.s->stats.meanDb[2] = 30;
    b.s->stats.meanDb[9] = 30;
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    const auto& r = calc.run();
    EXPECT_FLOAT_EQ(r.comfortLowF, 68.0f);
    EXPECT_NEAR(r.comfortHighF, 80.6f, 1e-4f);
    EXPECT_EQ(r.comfortShownLow, 20);
    EXPECT_EQ(r.comfortShownHigh, 27);
    EXPECT_EQ(r.startMonth, 12);
    EXPECT_EQ(r.coldestMonth, 2);
    EXPECT_FLOAT_EQ(b.s->demand.kwLimit[2], 150);
    EXPECT_FLOAT_EQ(b.s->demand.kwLimit[3], 200);
    EXPECT_NEAR(r.emissionFactors[0][0], 0.061f * 0.9072f, 1e-7f);
    EXPECT_EQ(calc.dayState().summerCapture, 1);
    EXPECT_EQ(calc.dayState().winterCapture, 1);
}

TEST(LoadSetup, DetailSwitchFile)
{
    // Three cases are checked: a right-aligned 5 sets the flag to 5, unreadable text gives 0, and
    // an empty string writes no file at all, which also gives 0.
    for (const char* content : {"         5", "abc", ""}) {
        Building b("detail");
        // Writes the file with a CR LF ending, so the reader must accept one.
        if (*content) std::ofstream(b.dir / "detail.hry") << content << "\r\n";
        LoadCalc calc(*b.s);
        ASSERT_EQ(calc.setup(), 0);
        EXPECT_EQ(calc.run().detailFlag, std::string(content) == "         5" ? 5 : 0);
    }
}

// Runs the whole engine twice on one input. The first run is stopped by the input reader. The
// second has two fields patched so the input reaches the set-up pass.
TEST(LoadSetup, ErrorsEndTheRunBeforeTheSimulation)
{
    // An input whose wall assembly, window area and occupancy profile are
    // refused by the set-up pass, in a run that asks for the simulation.
    const auto dir = std::filesystem::temp_directory_path() / "tavo_loads_engine_errors";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "temp");
    const std::filesystem::path fx = std::filesystem::path(KORVELT_TEST_DIR) / "fixtures";
    std::filesystem::copy(fx / "Codes", dir / "Codes");
    std::filesystem::copy_file(fx / "setup_errors.inp", dir / "temp" / "tavo$.inp");
    std::filesystem::copy_file(fx / "runhvac.tmp", dir / "temp" / "tavo$.tmp");

    auto s = std::make_unique<EngineStorage>();
    runEngine(*s, dir / "temp");

    auto read = [&](const char* name) { return fileLines(dir / "temp" / name); };
    // The input reader refuses the unknown wall assembly with its line; the
    // set-up pass is not reached.
    EXPECT_TRUE(contains(read("Monitor.txt"),
                         "   ** ERROR ** Tavo$.inp LINE 153, ZONE 1-1 \"North Office\", WALL IDENTIFIER: 7 IS NOT AMONG THE WALL AND ROOF "
                         "ASSEMBLIES."));
    // No "BEGINNING HOURLY" line means the hourly simulation never began.
    for (const auto& l : read("Monitor.txt")) EXPECT_EQ(l.find("BEGINNING HOURLY"), std::string::npos);

    // With a known assembly and profile (the reader refuses an occupancy
    // profile no profile carries too) the set-up pass finds the window
    // larger than its wall, counted in both files.
    {
        // Binary mode keeps every byte of the input, line endings included, so only the two
        // patched fields change.
        std::ifstream in(fx / "setup_errors.inp", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each replacement has the same length as the text it replaces (13 and 12 characters), so
        // the input's fixed columns do not shift.
        text.replace(text.find("Wall ID.   7 "), 13, "Wall ID.   1 ");
        text.replace(text.find("Occ. Prof  9"), 12, "Occ. Prof  1");
        std::ofstream(dir / "temp" / "tavo$.inp", std::ios::binary) << text;
    }
    // A fresh storage object, so nothing read or computed in the first run carries into the
    // second.
    s = std::make_unique<EngineStorage>();
    runEngine(*s, dir / "temp");
    const auto sim = read("Sim$.out");
    const auto monitor = read("Monitor.txt");
    EXPECT_TRUE(contains(sim, "           1 ERRORS EXIST IN INPUT DATA."));
    EXPECT_TRUE(contains(monitor, "    ** ERROR **  WALL NO.   1 IS SMALLER THAN THE WINDOW AREA ON SAME WALL."));
    EXPECT_TRUE(contains(monitor, "Returning from initial setup processing:"));
    // The set-up error count appears in both files: Sim$.out says errors exist and Monitor.txt
    // says the run stops.
    EXPECT_TRUE(contains(monitor, "           1 ERRORS FOUND IN SETTING UP THE BUILDING; THE RUN STOPS."));
    // No "III." heading in Sim$.out shows the report sections after the set-up were not written.
    for (const auto& l : sim) EXPECT_EQ(l.find("III."), std::string::npos);
    for (const auto& l : monitor) EXPECT_EQ(l.find("BEGINNING HOURLY"), std::string::npos);
}
