// Whole runs on project files that the reader used to take wrongly: more
// holidays than days, a bare shading fraction wherever it stands, a full zone table's page
// count, and the leap-year day table against the northern one.
#include "runfolder.h"

#include "common/fixedengineclock.h"

#include <gtest/gtest.h>

#include "engine/driver/psychro.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace tavo;
using namespace tavo::test;

namespace {

std::string fixtureBytes(const std::string& name)
{
    const auto path = std::filesystem::path(KORVELT_TEST_DIR) / "fixtures" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string replaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

bool contains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Lines [first, last) of a CR LF text, 1-based like an editor shows them.
std::string lineRange(const std::string& text, int first, int last)
{
    std::istringstream in(text);
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n)
        if (n >= first && n < last) out += line + "\n";
    return out;
}

// The two-zone fixture with `zones` copies of its first zone, spread over
// levels of at most 25 zones, each level one floor in the building matrix.
std::string manyZones(int zones)
{
    const std::string base = fixtureBytes("year2zone.inp");
    std::string text = lineRange(base, 1, 121);  // up to and with "ZONES"
    const std::string zone = lineRange(base, 121, 182);
    for (int z = 0; z < zones; ++z) {
        const std::string key = std::to_string(z / 25 + 1) + "-" + std::to_string(z % 25 + 1);
        std::string block = std::regex_replace(zone, std::regex("Zone No\\.   1-1 "), "Zone No.   " + key + " ");
        text += std::regex_replace(block, std::regex("Zone Name North Office"), "Zone Name Zone " + key);
    }
    text += "BUILDING MATRIX\r\n";
    for (int level = 1; level <= (zones + 24) / 25; ++level) {
        text += "Grid Size   : 100\r\nRotation    : 0\r\nNo. of Flrs : 1\r\nRoom Height : 12\r\n"
                "Floor Area  : 1000\r\nSection Area: 1000\r\n";
        for (int k = 1; k <= 25; ++k) text += "ZoneName[" + std::to_string(k) + "]: Zone\r\n";
        text += std::string(90, '0') + " \r\n";
    }
    return text;
}

// The page number of the first numbered page of the engine's report (section III).
int sectionThreePage(const RunFolder& r)
{
    static const std::regex page("\\.\\.\\.\\. PAGE *([0-9]+) \\.\\.\\.\\.");
    for (const auto& l : r.lines("Sim$.out")) {
        std::smatch m;
        if (std::regex_search(l, m, page)) return std::stoi(m[1]);
    }
    return -1;
}

} // namespace

TEST(RunInputMends, HolidaysOutsideTheYearAreAnInputError)
{
    for (const char* days : {"400", "366", "-5"}) {
        RunFolder r;
        r.runControl(3, 0, 31);
        r.write("tavo$.inp", replaceOnce(fixtureBytes("year2zone.inp"), "An Hldays  30 ", std::string("An Hldays  ") + days + " "));
        r.run();
        const auto monitor = r.lines("Monitor.txt");
        EXPECT_TRUE(contains(monitor, "ANNUAL HOLIDAYS: " + std::string(days) + " IS OUTSIDE 0 TO 365.")) << days;
        EXPECT_FALSE(contains(monitor, "BEGINNING HOURLY SIMULATIONS")) << days;
    }
    for (const char* days : {"0", "365"}) {
        RunFolder r;
        r.runControl(1, 0, 31);
        r.write("tavo$.inp", replaceOnce(fixtureBytes("year2zone.inp"), "An Hldays  30 ", std::string("An Hldays  ") + days + " "));
        r.run();
        EXPECT_FALSE(contains(r.lines("Monitor.txt"), "** ERROR **")) << days;
    }
}

TEST(RunInputMends, BareShadeNumberIsAShadingFraction)
{
    struct Case {
        const char* line;
        char code1;
        float value1;
        char code2;
        float value2;
        char code3 = ' ';
        float value3 = 0.0f;
    };
    // A letter takes the number after it; a number standing alone is a
    // fraction, wherever it stands on the line.
    const Case cases[] = {
        {"Ext. Shd. .3", 'F', 0.3f, ' ', 0.0f},
        {"Ext. Shd. 0.25", 'F', 0.25f, ' ', 0.0f},
        {"Ext. Shd. F .3", 'F', 0.3f, ' ', 0.0f},
        {"Ext. Shd. T 0.5 .2", 'T', 0.5f, 'F', 0.2f},
        {"Ext. Shd. 0", ' ', 0.0f, ' ', 0.0f},
        {"Ext. Shd. .3 N0. N0.", 'F', 0.3f, 'N', 0.0f, 'N', 0.0f},
        {"Ext. Shd. N0. .3", 'N', 0.0f, 'F', 0.3f},
        {"Ext. Shd. L .4 .2 T .5", 'L', 0.4f, 'F', 0.2f, 'T', 0.5f},
    };
    for (const auto& c : cases) {
        RunFolder r;
        r.runControl(1, 0, 31);
        r.write("tavo$.inp", replaceOnce(fixtureBytes("year2zone.inp"), "Ext. Shd. 0\r\nWindow ID  1", std::string(c.line) + "\r\nWindow ID  1"));
        r.run();
        EXPECT_FALSE(contains(r.lines("Monitor.txt"), "** ERROR **")) << c.line;
        EXPECT_FALSE(contains(r.lines("Sim$.out"), "** ERROR **")) << c.line;
        EXPECT_TRUE(contains(r.lines("Monitor.txt"), "0 ERRORS EXIST IN INPUT DATA")) << c.line;
        const Surface& s = r.s->surfaces[1];
        EXPECT_EQ(s.shadeCode[1], c.code1) << c.line;
        EXPECT_FLOAT_EQ(s.shadeValue[1], c.value1) << c.line;
        EXPECT_EQ(s.shadeCode[2], c.code2) << c.line;
        EXPECT_FLOAT_EQ(s.shadeValue[2], c.value2) << c.line;
        EXPECT_EQ(s.shadeCode[3], c.code3) << c.line;
        EXPECT_FLOAT_EQ(s.shadeValue[3], c.value3) << c.line;
    }
}

TEST(RunInputMends, ShadeLetterWithoutItsNumberIsRefused)
{
    // A letter whose number is missing would read as 0: the line is refused.
    for (const char* line : {"Ext. Shd. T F .2", "Ext. Shd. .3 N", "Ext. Shd. N0. N0. N0. .2"}) {
        RunFolder r;
        r.runControl(1, 0, 31);
        r.write("tavo$.inp", replaceOnce(fixtureBytes("year2zone.inp"), "Ext. Shd. 0\r\nWindow ID  1", std::string(line) + "\r\nWindow ID  1"));
        r.run();
        EXPECT_TRUE(contains(r.lines("Monitor.txt"), "** ERROR **")) << line;
        EXPECT_FALSE(contains(r.lines("Monitor.txt"), "0 ERRORS EXIST IN INPUT DATA")) << line;
    }
}

TEST(RunInputMends, FullZoneTableKeepsEveryPageNumberDistinct)
{
    // One page before the economics, the economics, the walls, one per zone,
    // the line that ends the zone list, then section III.
    for (int zones : {97, 98}) {
        RunFolder r;
        r.runControl(3, 0, 1);
        r.write("tavo$.inp", manyZones(zones));
        r.run();
        ASSERT_EQ(r.s->zonesRead, zones);
        EXPECT_EQ(sectionThreePage(r), zones + 5) << zones << " zones";
    }
}

namespace {

// Rows of a day-sequence table: five ranks per day after its title line.
std::vector<std::string> sequenceRows(const std::string& name)
{
    const auto path = std::filesystem::path(KORVELT_DATA_DIR) / "temp" / "WthSeq" / name;
    EXPECT_TRUE(std::filesystem::exists(path)) << "missing table " << path;
    auto rows = fileLines(path);
    if (!rows.empty()) rows.erase(rows.begin());
    return rows;
}

} // namespace

TEST(RunInputMends, LeapYearTableRanksTheNorthernYear)
{
    const auto north = sequenceRows("Sequence-Normal(North).txt");
    const auto leap = sequenceRows("Sequence-LeapYr.txt");
    ASSERT_EQ(north.size(), 365u);
    ASSERT_EQ(leap.size(), 366u);
    // January and March to December draw the same days in the same order.
    for (std::size_t d = 0; d < 31; ++d) EXPECT_EQ(leap[d], north[d]) << "January day " << d + 1;
    for (std::size_t d = 59; d < 365; ++d) EXPECT_EQ(leap[d + 1], north[d]) << "day " << d + 1;
    // February keeps its 28 days' order around the added 29th: each
    // quantity's rank moves up by one at most.
    for (std::size_t d = 31; d < 59; ++d)
        for (std::size_t q = 0; q < 5; ++q) {
            const int n = std::stoi(north[d].substr(3 * q, 3));
            const int l = std::stoi(leap[d].substr(3 * q, 3));
            EXPECT_TRUE(l == n || l == n + 1) << "February day " << d - 30 << " quantity " << q + 1;
        }
}

namespace {

// Days of a generated Boston year whose mean relative humidity is 99 % or
// more, from the hourly weather file (dry bulb and dew point columns).
int saturatedDays(const std::string& year)
{
    const auto path = std::filesystem::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing sample " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    RunFolder r;
    r.runControl(3, 1, 366);
    r.write("tavo$.inp", std::regex_replace(ss.str(), std::regex("Con\\. Year [^\\r]*"), "Con. Year " + year));
    r.run();
    std::map<std::string, std::pair<double, int>> days;
    for (const auto& l : r.lines("Eweth$.hry")) {
        const auto f = splitTabs(l);
        if (f.size() < 5 || f[0].find('-') == std::string::npos) continue;
        float db = std::stof(f[2]), p = 29.92f, dp = std::stof(f[4]);
        float wb = 0, pv = 0, w = 0, h = 0, v = 0, rh = 0;
        PSY2(db, wb, p, dp, pv, w, h, v, rh);
        auto& d = days[f[0]];
        d.first += rh;
        d.second += 1;
    }
    EXPECT_GE(days.size(), 365u);
    int n = 0;
    for (const auto& [day, sum] : days) n += sum.first / sum.second >= 99.0 ? 1 : 0;
    return n;
}

} // namespace

TEST(RunInputMends, LeapYearWeatherIsAsHumidAsAnyOtherYear)
{
    const int leap = saturatedDays("2020");
    const int normal = saturatedDays("2021");
    EXPECT_LE(normal, 3);
    EXPECT_LE(leap, normal + 2);
}

// An escalation at or below -100 % has no present worth: the input is
// refused naming it. A price or an escalation whose present worth is wider
// than its field of the life-cycle report stops the run naming the
// economics, rather than printing asterisks. The clock is pinned: the
// present worth escalates from the construction year to the run's.
TEST(RunInputMends, EconomicsThePresentWorthCannotHoldAreRefused)
{
    FixedEngineClock clock;
    const struct {
        const char* from;
        const char* to;
        int runType;
        RunOutcome outcome;
        const char* says;  // in the monitor file; empty: no error at all
    } cases[] = {
        {"Elec.Esc.  1.5 ", "Elec.Esc.  -100 ", 1, RunOutcome::InputErrors,
         "ELECTRICITY ESCALATION: -100 % IS NOT ABOVE -100 %; NO PRESENT WORTH CAN BE FORMED."},
        {"Cost Esc.  2 ", "Cost Esc.  -100.0 ", 1, RunOutcome::InputErrors,
         "COST ESCALATION: -100 % IS NOT ABOVE -100 %"},
        {"Cost Esc.  2 ", "Cost Esc.  -99.9 ", 1, RunOutcome::Completed, ""},
        // Six years back to the construction year at -99.9 % a year.
        {"Cost Esc.  2 ", "Cost Esc.  -99.9 ", 3, RunOutcome::Stopped, "THE STRUCTURAL COST ("},
        {"Elec.Esc.  1.5 ", "Elec.Esc.  100 ", 3, RunOutcome::Stopped,
         "DOES NOT FIT ITS FIELD OF THE LIFE-CYCLE COST REPORT; CHECK THE ELECTRIC COST AND ITS ESCALATION OF THE "
         "ECONOMICS."},
        {"Elec.Cost  .11 ", "Elec.Cost  99999 ", 3, RunOutcome::Stopped, "THE PRESENT WORTH OF ELECTRICITY ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        RunFolder r;
        r.runControl(c.runType, 0, 31);
        r.write("tavo$.inp", replaceOnce(fixtureBytes("year2zone.inp"), c.from, c.to));
        r.s = std::make_unique<EngineStorage>();
        EXPECT_EQ(runEngine(*r.s, r.work), c.outcome);
        const auto monitor = r.lines("Monitor.txt");
        if (*c.says == '\0') {
            EXPECT_FALSE(contains(monitor, "** ERROR **"));
        } else {
            EXPECT_TRUE(contains(monitor, c.says)) << (monitor.empty() ? "" : monitor.back());
        }
        // No life-cycle report of asterisks.
        if (c.outcome != RunOutcome::Completed) {
            EXPECT_FALSE(contains(r.lines("Sim$.out"), "TOTAL PRESENT WORTH"));
        }
    }
}
