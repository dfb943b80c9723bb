/*
 * Runs the whole engine on fixture projects inside a ProgramFolder, then checks the monitor file,
 * the report files and the EngineStorage the run leaves behind. EngineRunFixture pairs one folder
 * with one storage object: a test writes the run control and the input, calls go(), then reads
 * each output as a list of lines. Inputs are varied by editing fixture text (replaceLine, the
 * zone, surface, wall and profile builders) to provoke input errors, table limits and missing
 * files. Most expectations pin exact column text, so a change in spacing fails them.
 */
#include "engine/driver/rand1.h"
#include "engine/driver/storage.h"
#include "engine/app/tavo2020.h"
#include "enginerun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace tavo;
using namespace enginetest;

namespace {

// The storage is made on the heap and outlives go(), so a test can inspect what the run left in
// it. go() discards the RunOutcome that runEngine returns; outputs are checked instead.
struct EngineRunFixture {
    ProgramFolder folder;
    std::unique_ptr<EngineStorage> s = std::make_unique<EngineStorage>();

    std::vector<std::string> monitor() const { return folder.output("Monitor.txt"); }
    std::vector<std::string> sim() const { return folder.output("Sim$.out"); }
    void go() { runEngine(*s, folder.work); }
};

std::string project(const std::string& name) { return readBytes(fixture(name)); }

// Only a whole line matches: `from` must be followed by CR LF, so a text that merely starts a
// longer line is not hit. Only `from` is replaced and the line end stays. nth counts matches;
// start moves one past each match, so nth 2 on "ID. #      2 " skips the wall record and edits the
// window record. A missing line throws, so a changed fixture fails loudly instead of running
// unedited input.
std::string replaceLine(std::string text, const std::string& from, const std::string& to, int nth = 1)
{
    std::size_t pos = std::string::npos;
    std::size_t start = 0;
    for (int i = 0; i < nth; ++i) {
        pos = text.find(from + "\r\n", start);
        if (pos == std::string::npos)
            throw std::runtime_error("fixture line not found: " + from);
        start = pos + 1;
    }
    return text.replace(pos, from.size(), to);
}

// Golden lines of items 1 to 15 of the monitor file, then the set-up call.
void expectMonitorStarts(const std::vector<std::string>& monitor, const std::string& goldenFile)
{
    // The monitor must be longer than the golden file so that the line after the golden part can
    // be read.
    std::vector<std::string> golden = linesOf(readBytes(fixture(goldenFile)));
    ASSERT_GT(monitor.size(), golden.size());
    for (std::size_t i = 0; i < golden.size(); ++i)
        EXPECT_EQ(monitor[i], golden[i]) << "monitor line " << i + 1;
    // The set-up announcement keeps its trailing blanks; the comparison is exact.
    EXPECT_EQ(monitor[golden.size()], "Calling Energy Set Up.        ");
}

// Texts placed at the given columns of one line.
std::string placed(std::initializer_list<std::pair<int, std::string>> items)
{
    std::string line;
    for (const auto& [col, text] : items) {
        // Resizing pads with blanks, or cuts back, to col - 1 characters, so the text starts at
        // 1-based column col. For example, {5, "TYPE: "} gives four blanks, and a following {18,
        // ...} pads the ten characters so far to 17.
        line.resize(static_cast<std::size_t>(col - 1), ' ');
        line += text;
    }
    return line;
}

// Five lines: the whole Sim$.out of a run that stops before the simulation.
const std::vector<std::string> Banner = {
    std::string(25, ' ') + std::string(80, '*'),
    "",
    std::string(45, ' ') + "** K O R V E L T -- Simulation Engine 22.1 **",
    "",
    std::string(25, ' ') + std::string(80, '*'),
};

} // namespace

TEST(EngineRun, TwoZoneProjectMonitorAndReports)
{
    EngineRunFixture r;
    r.folder.input(project("ip2zone.inp"));
    r.go();
    auto mon = r.monitor();
    expectMonitorStarts(mon, "ip2zone.monitor");

    // Run type 1 stops after the integrity block; no section III.
    std::vector<std::string> tail(mon.end() - 4, mon.end());
    EXPECT_EQ(tail[1], std::string(44, ' ') + "** END OF INPUT DATA INTEGRITY PREPROCESSING **");
    EXPECT_EQ(tail[0], "");
    EXPECT_EQ(tail[3], "");
    // This is the line just before the last four: the last zone preprocessed.
    EXPECT_EQ(mon[mon.size() - 5], "  *** PREPROCESSING ZONE  2-1    South Office        ");
    auto sim = r.sim();
    std::vector<std::string> expectSim = Banner;
    for (auto l : {"", "                                            ** END OF INPUT DATA INTEGRITY PREPROCESSING **", "", ""})
        expectSim.push_back(l);
    EXPECT_EQ(sim, expectSim);

    EXPECT_EQ(r.folder.output("Tavo$.flt"),
              (std::vector<std::string>{"IX.   S P A C E   T E M P E R A T U R E S  & RH:", "      " + std::string(48, '-')}));
    auto sum = r.folder.output("Eweth$.sum");
    ASSERT_EQ(sum.size(), 2u);
    // "WEATHER   CLzone=  5 B" is 22 characters; 58 blanks pad it to 80 columns, the width the
    // second line is also held to.
    EXPECT_EQ(sum[0], std::string("WEATHER   CLzone=  5 B").append(58, ' '));
    EXPECT_EQ(sum[1].substr(0, 20), "          HDD = 6020");
    EXPECT_EQ(sum[1].size(), 80u);
    // With the hourly flag 0 the hourly headers are not written.
    EXPECT_TRUE(r.folder.output("Eweth$.hry").empty());
    EXPECT_TRUE(r.folder.output("Etemp$.hry").empty());
}

TEST(EngineRun, TwoZoneProjectStorage)
{
    EngineRunFixture r;
    r.folder.input(project("ip2zone.inp"));
    r.go();
    const EngineStorage& s = *r.s;
    EXPECT_EQ(s.reportUnits, "IP");
    // The stored seed is the negative of the header value; HeaderSeedStartsTheRandomSequence
    // relies on it.
    EXPECT_NEAR(s.weatherSeed, -0.83766422, 1e-7);
    EXPECT_EQ(s.projectYear, 2020);
    EXPECT_EQ(s.options.jan1Weekday, 4);
    EXPECT_EQ(s.dayOfWeek, 4);
    EXPECT_EQ(s.options.lastDay, 366);              // 2020 is a leap year
    EXPECT_FLOAT_EQ(s.dayWeight, 1.0f - 10.0f / 365.0f);
    EXPECT_EQ(s.options.energyCode, 1);
    EXPECT_EQ(s.text.projectName, std::string("Fixture Office").append(40, ' '));
    EXPECT_EQ(s.text.location.substr(0, 28), "DENVER STAPLETON INTL AP, CO");
    EXPECT_EQ(s.site.stationId, "724690  ");
    EXPECT_FLOAT_EQ(s.site.longitude, -104.9f);
    EXPECT_FLOAT_EQ(s.site.elevation, 5286.0f);
    EXPECT_FLOAT_EQ(s.site.designTemps[3], 1.0f);
    EXPECT_FLOAT_EQ(s.stats.meanDb[1], 29.2f);
    EXPECT_FLOAT_EQ(s.stats.meanDp[12], 13.0f);     // "DP Ave" is the fifth row of the file
    EXPECT_FLOAT_EQ(s.stats.wind[4], 10.2f);
    EXPECT_EQ(s.stats.rowLabels[7], "Solar:          ");
    EXPECT_FLOAT_EQ(s.economics.elecCost, 0.11f);
    // Rates are given in percent and held as fractions; prices stay as given.
    EXPECT_FLOAT_EQ(s.economics.discountRate, 0.03f);
    EXPECT_FLOAT_EQ(s.economics.elecEscalation, 0.015f);
    EXPECT_FLOAT_EQ(s.economics.waterEscalation, 0.02f);
    EXPECT_FLOAT_EQ(s.economics.waterCost, 5.0f);
    EXPECT_EQ(s.demand.steps, 0);
    EXPECT_EQ(s.pageNumber, 1 + 1 + 1 + 2 + 1);     // economics, walls, two zones, end of the zone list

    EXPECT_EQ(s.walls.recordsRead, 2);
    EXPECT_FLOAT_EQ(s.walls.timeLag[1], 3.0f);      // 2.5 rounds up
    EXPECT_GT(s.walls.decrementFactor[1], 0.0f);    // 0 is computed
    EXPECT_LE(s.walls.decrementFactor[1], 1.0f);
    EXPECT_FLOAT_EQ(s.walls.decrementFactor[2], 0.9f);
    EXPECT_FLOAT_EQ(s.windows.emissivity[1], 0.84f);
    EXPECT_FLOAT_EQ(s.windows.daylightTrans[1], 0.7f); // 0 takes the SHGC
    EXPECT_EQ(s.walls.description[2], "Roof R-30 insulation entirely abov");

    // Profiles: numbers by position, values by profile number.
    EXPECT_EQ(s.profiles.numbers[3][1], 1);
    EXPECT_EQ(s.profiles.numbers[3][2], 15);
    EXPECT_EQ(s.profiles.numbers[3][3], 99);
    EXPECT_EQ(s.profiles.numbers[3][4], 0);
    EXPECT_FLOAT_EQ(s.profiles.values[3][15][1][1], 1.0f);
    EXPECT_FLOAT_EQ(s.profiles.values[1][1][8][1], 0.5f);
    EXPECT_FLOAT_EQ(s.profiles.values[2][1][8][1], 0.1f);  // hot water scaled by its largest daily sum
    EXPECT_FLOAT_EQ(s.profiles.values[6][1][8][1], 76.0f);

    ASSERT_EQ(s.zonesRead, 2);
    const Zone& z1 = s.zones[1];
    EXPECT_EQ(z1.name, "North Office        ");
    EXPECT_EQ(z1.numberText.substr(0, 5), " 1-1 ");
    EXPECT_EQ(z1.level, 1);
    EXPECT_EQ(z1.zoneOnLevel, 1);
    EXPECT_EQ(z1.oaBasis, "CP ");
    EXPECT_EQ(z1.oaPerFlow, 1);
    EXPECT_FLOAT_EQ(z1.loads[3], 200.0f);          // 20 per person, 10 people
    EXPECT_FLOAT_EQ(z1.loads[2], 20.0f);
    EXPECT_FLOAT_EQ(z1.loads[4], 1.2f);
    EXPECT_FLOAT_EQ(z1.receptacleKw, 0.75f);
    EXPECT_EQ(z1.natVent, 'N');
    EXPECT_EQ(z1.economizer, 'Y');
    EXPECT_EQ(z1.floors, 1);
    EXPECT_FLOAT_EQ(z1.roomHeight, 12.0f);
    EXPECT_EQ(z1.lastSurface, 2);
    const Zone& z2 = s.zones[2];
    EXPECT_EQ(z2.level, 2);
    EXPECT_EQ(z2.oaBasis, "CS ");
    // 0.15 per sq ft over 1000 sq ft, times two floors once the set-up pass has run
    EXPECT_FLOAT_EQ(z2.loads[3], 300.0f);
    EXPECT_EQ(z2.floors, 2);
    EXPECT_FLOAT_EQ(z2.roomHeight, 11.0f);
    EXPECT_EQ(z2.lastSurface, 3);

    // The expected side divides by the same 57.3, so the float result agrees within
    // EXPECT_FLOAT_EQ's tolerance.
    EXPECT_FLOAT_EQ(s.surfaces[1].sinSlope, std::sin(90.0f / 57.3f)); // a wall's slope 0 counts as 90
    EXPECT_FLOAT_EQ(s.surfaces[2].cosSlope, 1.0f);                     // a roof keeps 0
    EXPECT_FLOAT_EQ(s.surfaces[1].diffuseTrans, 1.0f);
    EXPECT_EQ(s.surfaces[1].daylightCode, ' ');
    EXPECT_EQ(s.surfaces[3].shadeCode[1], 'T');
    EXPECT_EQ(s.surfaces[3].daylightCode, 'H');
    EXPECT_FLOAT_EQ(s.surfaces[3].tShade, 2.0f);   // (7 - 3) x 0.5

    // Code tables: a record running over two lines; rows never named stay 0.
    EXPECT_FLOAT_EQ(s.hvac[3].staticPressure, 3.5f);
    EXPECT_EQ(s.hvac[3].heatingType, 1);
    EXPECT_EQ(s.hvac[2].name.substr(0, 22), "Split system heat pump");
    EXPECT_EQ(s.hvac[4].heatingType, 0);
    EXPECT_FLOAT_EQ(s.fuel.heatingEff[3], 3.3f);
    EXPECT_FLOAT_EQ(s.fuel.efficiencyFactor[4], 1.1f);
    EXPECT_FLOAT_EQ(s.fuel.supplyTemp[5], 0.0f);   // blank field
}

TEST(EngineRun, SiHeaderProjectWithDemandDaylightAndDroppedRecords)
{
    EngineRunFixture r;
    // Nine "label : value" lines in fixed order. Run begin 0 becomes first day 1. Run end 400 is
    // cut to 365, then 366 for 2020. Hourly out 1 makes the hourly headers appear. Months 3 and 12
    // are skipped. The comfort band 20 to 27 is in degrees C, as an SI project needs.
    r.folder.runControl("Run type  :  1\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  0\r\n"
                        "Run end   :  400\r\nHourly out:  1 \r\nCode Num  :  3 \r\nSkip month:  3  12 \r\n"
                        "Comfort   :  20       27 \r\n");
    r.folder.input(project("si1zone.inp"));
    r.go();
    expectMonitorStarts(r.monitor(), "si1zone.monitor");

    const EngineStorage& s = *r.s;
    EXPECT_EQ(s.reportUnits, "SI");
    EXPECT_EQ(s.options.firstDay, 1);
    EXPECT_EQ(s.options.lastDay, 366);   // 400 becomes 365, then 366 in 2020
    EXPECT_EQ(s.options.simulateMonth[3], 0);
    EXPECT_EQ(s.options.simulateMonth[12], 0);
    EXPECT_EQ(s.options.simulateMonth[4], 1);
    EXPECT_FLOAT_EQ(s.options.comfortUpper, 27.0f);
    EXPECT_EQ(s.demand.steps, 2);
    EXPECT_FLOAT_EQ(s.demand.kwLimit[2], 300.0f);   // 200 read; the set-up pass makes limits cumulative
    EXPECT_FLOAT_EQ(s.demand.costPerKw[1], 12.5f);
    EXPECT_FLOAT_EQ(s.hvac[1].coolingSeer, 15.0f);  // the gb table

    // The zone of floor area 0 gave its slot to the next one.
    ASSERT_EQ(s.zonesRead, 1);
    const Zone& z = s.zones[1];
    EXPECT_EQ(z.name, "Daylit Office       ");
    EXPECT_EQ(z.oaBasis, "PA ");
    EXPECT_EQ(z.oaPerFlow, 0);
    EXPECT_FLOAT_EQ(z.loads[3], 0.2f);
    EXPECT_EQ(z.daylighting, 'Y');
    EXPECT_EQ(z.floors, 3);
    EXPECT_FLOAT_EQ(z.roomHeight, 13.0f);
    EXPECT_EQ(z.lastSurface, 2);
    EXPECT_EQ(s.pageNumber, 1 + 1 + 1 + 1 + 1 + 2);

    // A light shelf under a T shade.
    const Surface& w = s.surfaces[1];
    EXPECT_EQ(w.daylightCode, 'L');
    EXPECT_FLOAT_EQ(w.shelfCoef, 0.9f);
    EXPECT_FLOAT_EQ(w.shelfGlassTrans, 0.6f);
    EXPECT_FLOAT_EQ(w.tShade, 0.0f);
    EXPECT_FLOAT_EQ(w.tShadeCopy, 3.0f);
    EXPECT_FLOAT_EQ(w.shadeTransAbove1, 1.2f);
    EXPECT_FLOAT_EQ(w.diffuseTrans, 1.0f);
    EXPECT_EQ(w.shadeCode[2], 'F');
    EXPECT_FLOAT_EQ(w.shadeValue[2], 0.2f);
    // The slot after the kept surfaces is still 0, so the dropped zone's surfaces left nothing
    // behind.
    EXPECT_EQ(s.surfaces[3].assemblyId, 0);         // nothing beyond the last kept surface

    // Light shelf tables: one implied decimal; the labels are the last table's.
    EXPECT_FLOAT_EQ(s.lightShelf.values[1][1][1], 4.6f);
    EXPECT_FLOAT_EQ(s.lightShelf.values[1][1][3], 4.8f);
    EXPECT_FLOAT_EQ(s.lightShelf.values[19][5][2], 2.5f);
    EXPECT_FLOAT_EQ(s.lightShelf.values[19][6][2], 0.0f);
    EXPECT_FLOAT_EQ(s.lightShelf.key1[19], 19.0f);
    EXPECT_EQ(s.lightShelf.labels[2], "R2      ");

    // Hourly headers in SI.
    auto et = r.folder.output("Etemp$.hry");
    // Three heading lines from the input pass plus two column lines: five in all.
    ASSERT_EQ(et.size(), 5u);  // the set-up pass adds the two column headings
    EXPECT_EQ(et[0].substr(0, 27), "*** PROJECT: Fixture Daylit");
    EXPECT_EQ(et[0].substr(54, 10), "LOCATION: ");
    EXPECT_EQ(et[1].substr(0, 40), "    PLAN: 1        TYPE: Office Build   ");
    EXPECT_EQ(et[1].substr(40, 10), "Year: 2020");
    EXPECT_EQ(et[1].substr(54, 12), "Date of Run:");
    EXPECT_EQ(et[2], "    HOURLY OUTDOOR/INDOOR TEMPERATURES AND RH: (SI Units)");
    EXPECT_EQ(et[3], "\t\tOutdoor\tOutdoor\tOutdoor\tDaylit\tDaylit\tDaylit");
    EXPECT_EQ(et[4].substr(0, 30), "  Date\t  HR\t  DB\t  DP\t  RH\tDB:");
    auto ew = r.folder.output("Eweth$.hry");
    ASSERT_EQ(ew.size(), 3u);
    EXPECT_EQ(ew[0].substr(0, 28), "*** PROJECT:  Fixture Daylit");
    EXPECT_EQ(ew[0].substr(74, 24), "LOCATION:     DENVER STA");
    EXPECT_EQ(ew[2], "    HOURLY WEATHER AND SOLAR DATA:");
}

TEST(EngineRun, InputErrorsEndTheRunBeforeSimulation)
{
    // from, to and nth feed replaceLine. errorLines are the lines expected right after the section
    // announcement. section picks the announcement: 4 for walls, otherwise windows. total is the
    // count in the final "ERRORS EXIST" line, 1 unless a case says more.
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        int nth;
        std::vector<std::string> errorLines;
        int section;
        int total = 1;
    } cases[] = {
        {"wrong keyword", "WINDOW PROPERTIES", "GLAZING PROPERTIES", 1,
         {"   ** ERROR ** GLAZ IS WRONG KEYWORD;  SHOULD BE WIND"}, 5},
        {"duplicate wall", "ID. #      2 ", "ID. #      1 ", 1,
         {"", "    ** ERROR **  I.D. NUMBER    1. IS A DUPLICATE IN WALL SECTION."}, 4,
         2},  // and the surface on wall 2 names a wall that is gone
        {"duplicate window", "ID. #      2 ", "ID. #      1 ", 2,
         {"", "    ** ERROR **  I.D. NUMBER    1. IS A DUPLICATE IN WIND SECTION."}, 5},
        {"two numbers in one field", "Ins. Cost  35 ", "Ins. Cost  3 5", 1,
         {"   ** ERROR ** Tavo$.inp LINE 71, COST: \"3 5\" IS TWO NUMBERS IN ONE FIELD."}, 5},
    };
    for (const auto& c : cases) {
        EngineRunFixture r;
        r.folder.input(replaceLine(project("ip2zone.inp"), c.from, c.to, c.nth));
        r.go();
        auto mon = r.monitor();
        // The error lines stand right after the section's announcement.
        std::string announce = std::string("    **** Processing Input For ") +
                               (c.section == 4 ? "Wall and Roof Assemblies " : "Window Assemblies        ");
        auto it = std::find(mon.begin(), mon.end(), announce);
        ASSERT_NE(it, mon.end()) << c.what;
        // at is the index of the first line after the announcement.
        std::size_t at = static_cast<std::size_t>(it - mon.begin()) + 1;
        for (std::size_t i = 0; i < c.errorLines.size(); ++i)
            EXPECT_EQ(mon[at + i], c.errorLines[i]) << c.what;
        // One line between the error lines and the Results line is skipped unchecked.
        EXPECT_EQ(mon[at + c.errorLines.size() + 1], "              Results:     1 ERRORS DETECTED.") << c.what;
        // The run ends after the end-of-input block and the section 8 announcement.
        ASSERT_GE(mon.size(), 5u);
        // From the end: the end-of-input line, the error count, one unchecked line, then the
        // section 8 announcement as the last line.
        EXPECT_EQ(mon[mon.size() - 4], "  ***END OF INPUT PROCESSING FOR Fixture Office" + std::string(40, ' ')) << c.what;
        EXPECT_EQ(mon[mon.size() - 3], "           " + std::to_string(c.total) + " ERRORS EXIST IN INPUT DATA.") << c.what;
        EXPECT_EQ(mon.back(), "    **** Processing Input For Daylighting Data Base    ") << c.what;
        // The report holds only the banner, so no simulation output was written.
        EXPECT_EQ(r.sim(), Banner) << c.what;
    }
}

TEST(EngineRun, TablesTheEngineCannotHoldAreInputErrors)
{
    const std::string base = project("ip2zone.inp");
    // The first zone block, from its "Zone No." line to its "9999".
    std::size_t zb = base.find("Zone No.   1-1");
    std::size_t ze = base.find("9999\r\n", zb) + 6;
    const std::string zoneBlock = base.substr(zb, ze - zb);
    std::size_t sb = base.find("Wall ID.", zb);
    // The surface block runs from the first "Wall ID." to the next one, so the zone must have at
    // least two surfaces.
    const std::string surfaceBlock = base.substr(sb, base.find("Wall ID.", sb + 1) - sb);

    // Everything between "ZONES\r\n" (+ 7 skips that line) and "BUILDING MATRIX" is replaced by n
    // copies of zone 1-1; zone 2-1 is dropped.
    auto withZones = [&](int n) {
        std::string zones;
        for (int i = 0; i < n; ++i)
            zones += zoneBlock;
        std::size_t from = base.find("ZONES\r\n") + 7;
        std::size_t to = base.find("BUILDING MATRIX");
        return base.substr(0, from) + zones + base.substr(to);
    };
    // Only zone 1-1 is kept, with n copies of its first surface placed ahead of its own surfaces.
    // Zone 1-1 has 2 surfaces, so 399 copies make 401: one over the 400 limit.
    auto withSurfaces = [&](int n) {
        std::string surfaces;
        for (int i = 0; i < n; ++i)
            surfaces += surfaceBlock;
        std::string z = zoneBlock;
        z.insert(z.find("Wall ID."), surfaces);
        std::size_t from = base.find("ZONES\r\n") + 7;
        std::size_t to = base.find("BUILDING MATRIX");
        return base.substr(0, from) + z + base.substr(to);
    };
    std::string extraWalls;
    {
        // The record of wall 1 is copied with numbers 3 to 21. The first " 1 " in the record is
        // its ID field. 19 copies plus the 2 walls already there make 21.
        std::size_t wb = base.find("ID. #      1 ");
        std::string rec = base.substr(wb, base.find("ID. #      2 ") - wb);
        for (int i = 3; i <= 21; ++i) {
            std::string r = rec;
            r.replace(r.find(" 1 "), 3, " " + std::to_string(i) + " ");
            extraWalls += r;
        }
    }
    std::string tooManyWalls = base;
    // The copies go before the "9999" that closes the wall section, just ahead of the window
    // keyword.
    tooManyWalls.insert(tooManyWalls.find("9999\r\nWINDOW"), extraWalls);

    std::string profile13 = base;
    {
        // The first profile named "Office" is copied up to, but not including, the "99" line that
        // ends it.
        std::size_t p = profile13.find(" 1  \"Office\"");
        std::size_t e = profile13.find("99\r\n", p);
        std::string prof = profile13.substr(p, e - p);
        std::string more;
        for (int i = 2; i <= 13; ++i) {
            std::string q = prof;
            // The first two characters, the number field, become " 2" to "13". With the original
            // this makes 13 profiles, one over the 12 allowed.
            q.replace(0, 2, (i < 10 ? " " : "") + std::to_string(i));
            more += q;
        }
        // The copies go before the "99", so they stay inside the same profile list.
        profile13.insert(e, more);
    }

    // zonesRead is the zone count the storage must show after the run. errors is the whole
    // error-count line, 1 error unless a case gives another.
    struct Case {
        const char* what;
        std::string input;
        std::string message;
        int zonesRead;
        const char* errors = "           1 ERRORS EXIST IN INPUT DATA.";
    } cases[] = {
        // The 97 copies of zone 1-1 after the first find no floors of their
        // own in the building matrix: the run would stop on each.
        {"99 zones", withZones(99), "   ** ERROR ** MORE THAN 98 ZONES; THE ENGINE TAKES AT MOST 98 AND THE OTHERS ARE NOT READ.", 98,
         "          98 ERRORS EXIST IN INPUT DATA."},
        {"401 surfaces", withSurfaces(399),
         "   ** ERROR ** MORE THAN 400 SURFACES IN ALL ZONES; THE ENGINE TAKES AT MOST 400 AND THE OTHERS ARE NOT READ.", 1},
        {"21 walls", tooManyWalls, "   ** ERROR ** MORE THAN 20 RECORDS IN WALL SECTION; THE ENGINE TAKES AT MOST 20.", 2},
        {"13 profiles", profile13, "   ** ERROR ** MORE THAN 12 PROFILES OF TYPE 1; THE ENGINE TAKES AT MOST 12.", 2},
        // Both zones name lighting profile 1, which is no longer there.
        {"profile 16", replaceLine(base, " 1  \"Office\"", "16  \"Office\"", 3),
         "   ** ERROR ** PROFILE NUMBER 16 OF TYPE 3 IS OUTSIDE 1 TO 15; ITS VALUES ARE NOT KEPT.", 2,
         "           3 ERRORS EXIST IN INPUT DATA."},
        {"HVAC type 21", replaceLine(base, "HVAC Type  1 ", "HVAC Type  21 "),
         "   ** ERROR ** ZONE  1-1   North Office        : HVAC TYPE 21 IS OUTSIDE 1 TO 20.", 2},
        {"not a number", replaceLine(base, "Int. Mass  10 ", "Int. Mass  ten "),
         "   ** ERROR ** Tavo$.inp LINE 124, ZONE 1-1 \"North Office\", INTERNAL MASS: \"ten\" IS NOT A NUMBER THE ENGINE CAN HOLD.", 2},
    };
    for (const auto& c : cases) {
        EngineRunFixture r;
        r.folder.input(c.input);
        r.go();
        auto mon = r.monitor();
        EXPECT_NE(std::find(mon.begin(), mon.end(), c.message), mon.end()) << c.what << "\n" << joinLines(mon);
        // The error-count line is the third from the end, as in the input-error cases.
        EXPECT_EQ(mon[mon.size() - 3], c.errors) << c.what;
        EXPECT_EQ(r.s->zonesRead, c.zonesRead) << c.what;
        EXPECT_EQ(r.sim(), Banner) << c.what;
    }
}

TEST(EngineRun, MissingOrShortInputs)
{
    {
        // No engine input: reported, and the file is not created.
        EngineRunFixture r;
        // No input is written; only the run control and tables from the folder are there.
        r.go();
        auto mon = r.monitor();
        ASSERT_GE(mon.size(), 6u);
        EXPECT_EQ(mon[3], "    **** Processing Input For Weather Data             ");
        EXPECT_EQ(mon[4], "   ** ERROR ** Tavo$.inp NOT FOUND; THERE IS NO BUILDING INPUT TO READ.");
        EXPECT_EQ(mon[mon.size() - 3], "           1 ERRORS EXIST IN INPUT DATA.");
        EXPECT_FALSE(fs::exists(r.folder.work / "Tavo$.inp"));
        // Neither spelling exists afterwards, so a failed open creates no file.
        EXPECT_FALSE(fs::exists(r.folder.work / "tavo$.inp"));
    }
    {
        // An input that stops in the middle of a zone.
        EngineRunFixture r;
        std::string text = project("ip2zone.inp");
        // The input is cut just before the text "Cool SEER", so it ends inside the first zone.
        r.folder.input(text.substr(0, text.find("Cool SEER")));
        r.go();
        auto mon = r.monitor();
        EXPECT_NE(std::find(mon.begin(), mon.end(),
                            "   ** ERROR ** Tavo$.inp ENDS EARLY AFTER LINE 148; THE INPUT IS INCOMPLETE."),
                  mon.end());
        EXPECT_EQ(mon[mon.size() - 3], "           1 ERRORS EXIST IN INPUT DATA.");
    }
    {
        // No run-control file: nothing to run with.
        EngineRunFixture r;
        // With the run control gone, the monitor holds exactly one line.
        fs::remove(r.folder.work / "tavo$.tmp");
        r.folder.input(project("ip2zone.inp"));
        r.go();
        EXPECT_EQ(r.monitor(), (std::vector<std::string>{
                                   "   ** ERROR ** tavo$.tmp IS MISSING; THE RUN CANNOT START."}));
    }
    {
        // Code tables missing: still confirmed, and the input is read.
        EngineRunFixture r;
        fs::remove_all(r.folder.root / "Codes");
        r.folder.input(project("ip2zone.inp"));
        r.go();
        auto mon = r.monitor();
        // The confirmation lines still appear; table values are only left at 0, as coolingSeer
        // shows.
        EXPECT_EQ(mon[1], "HVAC-Eff-90.txt   read successfully. ");
        EXPECT_EQ(mon[2], "codes\\HTfuel.txt read successfully.     ");
        EXPECT_EQ(r.s->zonesRead, 2);
        EXPECT_EQ(r.s->hvac[1].coolingSeer, 0.0f);
    }
    {
        // A daylit building without a complete light-shelf table stops with an error.
        EngineRunFixture r;
        std::string lt = readBytes(fixture("LTSHLF.DAT"));
        // Keeping only the first half of the file leaves the table incomplete.
        writeBytes(r.folder.work / "LTSHLF.DAT", lt.substr(0, lt.size() / 2));
        r.folder.input(project("si1zone.inp"));
        // An SI project's comfort band is in degrees C.
        r.folder.runControl(replaceOnce(readBytes(fixture("runcheck.tmp")), "68       79", "20       26"));
        r.go();
        auto mon = r.monitor();
        ASSERT_GE(mon.size(), 4u);
        // The light-shelf error is fourth from the end and the Results line second from the end;
        // the line between them is unchecked.
        EXPECT_EQ(mon[mon.size() - 4], "   ** ERROR ** LTSHLF.DAT IS MISSING OR INCOMPLETE; DAYLIGHTING CANNOT BE COMPUTED.");
        EXPECT_EQ(mon[mon.size() - 2], "              Results:     1 ERRORS DETECTED.");
    }
}

TEST(EngineRun, SimulationRunWritesSectionThreeHeading)
{
    EngineRunFixture r;
    // Run type 3 simulates days 1 to 365, so the weather sequence file WthSeq is copied into the
    // working folder first.
    r.folder.runControl("Run type  :  3\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\n"
                        "Run end   :  365\r\nHourly out:  0 \r\nCode Num  :  1 \r\nSkip month: \r\n"
                        "Comfort   :  68       79 \r\n");
    r.folder.input(project("ip2zone.inp"));
    std::filesystem::copy(std::filesystem::path(KORVELT_DATA_DIR) / "temp" / "WthSeq", r.folder.work / "WthSeq");
    r.go();
    auto mon = r.monitor();
    EXPECT_NE(std::find(mon.begin(), mon.end(), " ** BEGINNING HOURLY SIMULATIONS, Please stand by **"), mon.end());
    auto sim = r.sim();
    ASSERT_GE(sim.size(), 24u);
    // A form feed line begins the new page of section III, after the banner and the integrity
    // block.
    EXPECT_EQ(sim[9], "\f");
    EXPECT_EQ(sim[10], "III.  M O N T H L Y   S U M M A R I E S   O F   W H O L E   B U I L D I N G   E N E R G Y   U S E  (Rel. 20.9):   .... PAGE  7 ....");
    EXPECT_EQ(sim[11], "      " + std::string(92, '-'));
    EXPECT_EQ(sim[12].substr(0, 31), "*** PROJECT:     Fixture Office");
    // For example, "TYPE: " starts in column 5, the building type in 18, "SCHEME:" in 75 and the
    // scheme in 89, with blanks between.
    EXPECT_EQ(sim[14], placed({{5, "TYPE: "}, {18, "Office Building 01  "}, {75, "SCHEME:"}, {89, "1       "}}));
    EXPECT_EQ(sim[15].substr(0, 21), "    WEATHER YR.: 2020");
    EXPECT_EQ(sim[16], "   " + std::string(126, '='));
    EXPECT_EQ(sim[17], "");
    EXPECT_EQ(sim[18], "");
    EXPECT_EQ(sim[19], placed({{1, "MON"}, {7, "SPACE"}, {16, "SOLAR"}, {25, "H.W."}, {34, "COOLING  FAN"}, {52, "LIGHT"},
                               {61, "A.C."}, {68, "SYST."}, {76, "GAS"}, {84, "GAS"}, {91, "PEAK"}, {99, "ELEC"},
                               {108, "TOTAL"}, {117, "TOTAL"}, {125, "COST"}}));
    EXPECT_EQ(sim[20], placed({{7, "HEATING  HEATING  HEATING  ENERGY"}, {43, "ENERGY"}, {52, "and"}, {61, "COMPR  OPER."},
                               {76, "FUEL"}, {84, "FUEL"}, {91, "ELEC"}, {99, "ENERGY"}, {108, "ELEC"}, {117, "UTIL"},
                               {125, "PER"}}));
    EXPECT_EQ(sim[22], placed({{7, "(MBtu)"}, {17, "(SHF)"}, {26, "(MBtu)"}, {35, "(kWh)"}, {44, "(kWh)"}, {53, "(kWh)"},
                               {61, "(Hrs)  (Hrs)  (MBtu)"}, {85, "($)"}, {91, "(KW)"}, {99, "(kWh)"}, {110, "($)"},
                               {119, "($)  ($/Sq.Ft.)"}}));
    EXPECT_EQ(sim[23], std::string(131, '='));
    EXPECT_GE(r.s->pageNumber, 7);   // later sections of a full run add pages after page 7
}

TEST(EngineRun, HeaderSeedStartsTheRandomSequence)
{
    // The header seed .83766422 restarts the generator from -.83766422: the
    // next draw equals the second draw of a generator started there directly.
    EngineRunFixture r;
    r.folder.input(project("ip2zone.inp"));
    r.go();
    // This draw is taken before any restart, so it is the one that follows the run's own use of
    // the generator.
    double afterRun = RAND1(0.111);
    RAND1(r.s->weatherSeed);
    // RAND1 was just called with the stored seed. If the run left the generator one draw past that
    // seed, both draws are the same.
    EXPECT_EQ(afterRun, RAND1(0.111));
}

// The comfort band is written in the project's unit: an SI project's in
// degrees C, judged against the engine's limits turned to C; an I-P
// project's in F. A refusal names the line and the value as written.
TEST(EngineRun, ComfortBandIsJudgedInTheProjectsUnit)
{
    // band is the text after "Comfort   : ". refusal, when given, must be the monitor's only line.
    struct Case {
        const char* what;
        const char* fixture;
        const char* band;
        const char* refusal;  // nullptr: the band is taken
    };
    const Case cases[] = {
        {"SI band 20-140 C", "si1zone.inp", " 20      140",
         "   ** ERROR ** tavo$.tmp LINE 9, COMFORT LIMIT: 140 IS OUTSIDE -45.5 TO 65.5 C."},
        {"SI band in F", "si1zone.inp", " 68       79",
         "   ** ERROR ** tavo$.tmp LINE 9, COMFORT LIMIT: 68 IS OUTSIDE -45.5 TO 65.5 C."},
        {"SI lower limit just below", "si1zone.inp", "-45.6      20",
         "   ** ERROR ** tavo$.tmp LINE 9, COMFORT LIMIT: -45.6 IS OUTSIDE -45.5 TO 65.5 C."},
        {"SI band at the limits", "si1zone.inp", "-45.5    65.5", nullptr},
        {"SI band 20-26 C", "si1zone.inp", " 20       26", nullptr},
        {"I-P band 68-160 F", "ip2zone.inp", " 68      160",
         "   ** ERROR ** tavo$.tmp LINE 9, COMFORT LIMIT: 160 IS OUTSIDE -50 TO 150 F."},
        {"I-P band 20-140 F", "ip2zone.inp", " 20      140", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineRunFixture r;
        r.folder.runControl(std::string("Run type  :  1\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\n"
                                         "Run end   :  365\r\nHourly out:  0 \r\nCode Num  :  1 \r\nSkip month: \r\n"
                                         "Comfort   : ") + c.band + " \r\n");
        r.folder.input(project(c.fixture));
        r.go();
        const auto mon = r.monitor();
        if (c.refusal) {
            // The run stops on the refusal before writing anything else to the monitor.
            EXPECT_EQ(mon, std::vector<std::string>{c.refusal});
        } else {
            EXPECT_EQ(std::find_if(mon.begin(), mon.end(),
                                   [](const std::string& l) { return l.find("ERROR ** tavo$.tmp") != std::string::npos; }),
                      mon.end());
            // A taken band produces the run-control confirmation line instead of an error.
            EXPECT_NE(std::find(mon.begin(), mon.end(), "tavo$.tmp read successfully.            "), mon.end());
        }
    }
}
