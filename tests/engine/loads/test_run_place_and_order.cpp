// The same building gives the same results wherever its file puts it on the
// clock and however the file orders its zones: a station across the date
// line from its time zone's meridian runs as the same place with its zone
// written on the other side of the line, and swapping two zones of a sample
// leaves every zone's and the building's printed results as they were.
#include "runfolder.h"
#include "engine/wallblocks.h"

#include "common/fixedengineclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tavo;
using namespace tavo::test;
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    EXPECT_TRUE(in.good()) << p;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> linesOfText(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

const std::string kRunControl = "Run type  :  3\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  365\r\n"
                                "Hourly out:  0 \r\nCode Num  :  1 \r\nSkip month: \r\nComfort   :  68       79 \r\n";

// A station of the shipped city database: its station line values and its
// eight rows of monthly statistics (I-P, as the region files hold them).
struct Station {
    std::string file;
    std::string name;
    std::string wmo;
    double latitude = 0, longitude = 0, timeZone = 0, elevation = 0;
    std::vector<std::string> rows;  // eight rows of twelve values
};

// Every station whose longitude lies more than twelve hours of sun from its
// time zone's meridian: the date-line stations.
std::vector<Station> dateLineStations()
{
    std::vector<Station> out;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(KORVELT_DATA_DIR) / "weather"))
        if (e.path().extension() == ".asc") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    const std::regex station("^\"([^\"]*)\"\\s+\"(\\d*)\"\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)");
    for (const auto& f : files) {
        const auto lines = linesOfText(bytesOf(f));
        for (std::size_t i = 0; i + 8 < lines.size(); ++i) {
            std::smatch m;
            if (!std::regex_search(lines[i], m, station)) continue;
            Station s;
            s.file = f.filename().string();
            s.name = m[1];
            while (!s.name.empty() && s.name.back() == ' ') s.name.pop_back();
            s.wmo = m[2];
            s.latitude = std::stod(m[3]);
            s.longitude = std::stod(m[4]);
            s.timeZone = std::stod(m[5]);
            s.elevation = std::stod(m[6]);
            if (std::fabs(s.timeZone - s.longitude / 15.0) <= 12.0) continue;
            for (std::size_t r = 1; r <= 8; ++r) s.rows.push_back(lines[i + r]);
            out.push_back(s);
        }
    }
    return out;
}

// The small-office sample placed at the station, its time zone written as
// `zone` hours; the design temperatures stay the sample's.
std::string officeAt(const Station& s, double zone)
{
    auto lines = linesOfText(bytesOf(fs::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp"));
    const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("WEATHER", 0) == 0; });
    EXPECT_NE(at, lines.end());
    if (at == lines.end()) return {};
    const std::size_t w = static_cast<std::size_t>(at - lines.begin());
    std::string location = s.name.substr(0, 50);
    location.resize(50, ' ');
    std::string wmo = s.wmo.substr(0, 6);
    wmo.resize(6, ' ');
    char values[64];
    std::snprintf(values, sizeof values, " %.2f %.2f %g %g", s.latitude, s.longitude, zone, s.elevation);
    lines[w + 2] = location + wmo + values;
    for (std::size_t r = 0; r < 8; ++r) {
        std::istringstream row(s.rows[r]);
        std::string line = lines[w + 4 + r].substr(0, 10);
        for (double v; row >> v;) {
            char field[16];
            std::snprintf(field, sizeof field, r == 6 ? " %5.0f" : " %5.1f", v);
            line += field;
        }
        lines[w + 4 + r] = line;
    }
    return joinedLines(lines);
}

// The numbers of the report's line of annual totals.
std::vector<double> annualTotals(const RunFolder& r)
{
    for (const auto& line : r.lines("Sim$.out"))
        if (line.rfind("TOT ", 0) == 0) {
            std::vector<double> v;
            std::istringstream in(line.substr(3));
            for (double x; in >> x;) v.push_back(x);
            return v;
        }
    ADD_FAILURE() << "no line of annual totals";
    return {};
}

void expectWithinOnePercent(const std::vector<double>& a, const std::vector<double>& b, const std::string& what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    ASSERT_GE(a.size(), 8u) << what;
    // The gas cost column stays blank on this line.
    static const char* const names[] = {"space heating MBtu", "solar fraction", "hot water MBtu", "cooling kWh", "fans kWh",
                                        "lights and appliances kWh", "compressor hours", "system hours", "gas MBtu",
                                        "peak kW", "electricity kWh"};
    for (std::size_t k = 0; k < a.size(); ++k) {
        // One percent, and at least one unit of the last printed digit of
        // a small total (a solar fraction prints two decimals).
        const double allowed = std::max(0.01 * std::max(std::fabs(a[k]), std::fabs(b[k])), k == 1 ? 0.01 : 0.1);
        EXPECT_NEAR(a[k], b[k], allowed) << what << ": " << (k < std::size(names) ? names[k] : "total");
    }
}

void runWith(RunFolder& r, const std::string& project)
{
    r.write("tavo$.tmp", kRunControl);
    r.write("tavo$.inp", project);
    r.run();
    ASSERT_GT(r.s->zonesRead, 0);
}

}  // namespace

TEST(DateLine, EachDateLineStationRunsAsOnTheOtherSideOfTheLine)
{
    const auto stations = dateLineStations();
    // The four the database holds east of the line with a western zone
    // or the reverse, and the Alaskan and Antarctic ones on Alaska's clock.
    ASSERT_GE(stations.size(), 4u);
    bool chatham = false;
    for (const Station& s : stations) {
        chatham = chatham || s.name.find("Chatham") != std::string::npos;
        const double other = s.timeZone > 0 ? s.timeZone - 24 : s.timeZone + 24;
        const std::string what = s.file + " " + s.name + ", zone " + std::to_string(s.timeZone) + " against " +
                                 std::to_string(other);
        RunFolder own, across;
        runWith(own, officeAt(s, s.timeZone));
        runWith(across, officeAt(s, other));
        expectWithinOnePercent(annualTotals(own), annualTotals(across), what);
    }
    EXPECT_TRUE(chatham) << "Waitangi/Chatham Isl. is no longer found among the date-line stations";
}

namespace {

// Every line of every file the two runs wrote that differs between them.
// The caller pins the engine's clock, so the run's date and time print alike.
std::vector<std::string> differingLines(const RunFolder& a, const RunFolder& b)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(a.work)) {
        const std::string name = e.path().filename().string();
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || name == "tavo$.inp" || name == "tavo$.tmp" || name == "tmy2lines.wth")
            continue;
        const auto la = a.lines(name), lb = b.lines(name);
        if (la.size() != lb.size()) {
            out.push_back(name + ": " + std::to_string(la.size()) + " lines against " + std::to_string(lb.size()));
            continue;
        }
        for (std::size_t i = 0; i < la.size(); ++i)
            if (la[i] != lb[i]) out.push_back(name + " line " + std::to_string(i + 1) + ":\n  " + la[i] + "\n  " + lb[i]);
    }
    return out;
}

// The lines that may differ: those printing the meridian, and the station
// lines that echo the zone beside the station's name.
bool echoesTheClock(const std::string& diff, const std::string& stationName)
{
    return diff.find("MERIDIAN") != std::string::npos || diff.find("\n  " + stationName) != std::string::npos ||
           diff.find("\n   " + stationName) != std::string::npos;
}

}  // namespace

TEST(DateLine, BothWaysOfWritingTheClockPrintTheSameDigits)
{
    FixedEngineClock clock;
    for (const Station& s : dateLineStations()) {
        const double other = s.timeZone > 0 ? s.timeZone - 24 : s.timeZone + 24;
        RunFolder own, across;
        runWith(own, officeAt(s, s.timeZone));
        runWith(across, officeAt(s, other));
        for (const std::string& d : differingLines(own, across))
            EXPECT_TRUE(echoesTheClock(d, s.name.substr(0, 40))) << s.file << " " << s.name << ", zone " << s.timeZone << " against " << other
                                           << ": " << d;
    }
}

TEST(DateLine, ARecordedYearAtAStationAcrossTheLineRunsAsOnTheOtherSide)
{
    // Boston's recorded year, its station file moved to the Chatham
    // Islands: the sun follows the station file, the weather the records.
    const std::string epw = bytesOf(fs::path(KORVELT_DATA_DIR) / "weather" / "recorded" /
                                    "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw");
    const std::string control = std::regex_replace(kRunControl, std::regex("Wthr type :  0"), "Wthr type :  1");
    std::vector<std::vector<double>> totals;
    for (const char* zone : {"12.75", "-11.25"}) {
        RunFolder r;
        r.write("tavo$.tmp", control);
        r.write("tavo$.inp", bytesOf(fs::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp"));
        r.write("tavo$.tmy", epw);
        r.write("tmy2lines.wth", std::string("'Waitangi/Chatham Isl., New Zealand' '939870' -43.95, -176.57, ") + zone +
                                     ", 161\r\n90.9, 73.2, 7.5\r\n");
        r.run();
        ASSERT_GT(r.s->zonesRead, 0) << zone;
        totals.push_back(annualTotals(r));
    }
    expectWithinOnePercent(totals[0], totals[1], "recorded year, zone 12.75 against -11.25");
}

TEST(DateLine, ARecordedYearPrintsTheSameDigitsWithTheClockWrittenEitherWay)
{
    FixedEngineClock clock;
    const std::string epw = bytesOf(fs::path(KORVELT_DATA_DIR) / "weather" / "recorded" /
                                    "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw");
    const std::string control = std::regex_replace(kRunControl, std::regex("Wthr type :  0"), "Wthr type :  1");
    RunFolder runs[2];
    const char* zones[2] = {"12.75", "-11.25"};
    for (int k = 0; k < 2; ++k) {
        RunFolder& r = runs[k];
        r.write("tavo$.tmp", control);
        r.write("tavo$.inp", bytesOf(fs::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp"));
        r.write("tavo$.tmy", epw);
        r.write("tmy2lines.wth", std::string("'Waitangi/Chatham Isl., New Zealand' '939870' -43.95, -176.57, ") + zones[k] +
                                     ", 161\r\n90.9, 73.2, 7.5\r\n");
        r.run();
        ASSERT_GT(r.s->zonesRead, 0) << zones[k];
    }
    for (const std::string& d : differingLines(runs[0], runs[1]))
        EXPECT_TRUE(echoesTheClock(d, "Waitangi/Chatham Isl.")) << d;
}

TEST(RecordedYear, RecordsThatLostACommaAreNamedAndLeaveTheYearAsTheIntactFile)
{
    const std::string epw = bytesOf(fs::path(KORVELT_DATA_DIR) / "weather" / "recorded" /
                                    "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw");
    const std::string control = std::regex_replace(kRunControl, std::regex("Wthr type :  0"), "Wthr type :  1");
    const std::string station = "'Boston Logan IntL Arpt, MA' '725090' 42.37, -71.02, -5.0, 20\r\n90.9, 73.2, 7.5\r\n";
    // 72 records, 2 p.m. of each day from 1 July, each with the comma after
    // its data source lost: every later field shifts one place left, the
    // dew point standing as the dry bulb and the humidity as the dew point.
    auto lines = linesOfText(epw);
    const std::size_t july1 = 8 + 181 * 24;
    for (std::size_t d = 0; d < 72; ++d) {
        std::string& l = lines[july1 + d * 24 + 13];
        std::size_t at = 0;
        for (int k = 0; k < 6; ++k) at = l.find(',', at) + 1;
        l.erase(at - 1, 1);
    }
    std::vector<double> totals[2];
    std::vector<std::string> monitor;
    for (int k = 0; k < 2; ++k) {
        RunFolder r;
        r.write("tavo$.tmp", control);
        r.write("tavo$.inp", bytesOf(fs::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp"));
        r.write("tavo$.tmy", k == 0 ? epw : joinedLines(lines));
        r.write("tmy2lines.wth", station);
        r.run();
        ASSERT_GT(r.s->zonesRead, 0);
        totals[k] = annualTotals(r);
        if (k == 1) monitor = r.lines("Monitor.txt");
    }
    expectWithinOnePercent(totals[0], totals[1], "72 records that lost a comma against the intact file");
    auto holds = [&](const std::string& part) {
        return std::any_of(monitor.begin(), monitor.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(holds(" Weather file tavo$.tmy line 4366, 7/1 hour 14: it has 34 fields where the file's records have 35; "
                      "the record is taken as missing."));
    EXPECT_TRUE(holds(" Weather file tavo$.tmy: 72 records were taken as missing."));
}

namespace {

// The project with zone blocks a and b (0-based, in file order) swapped.
std::string withZonesSwapped(const std::string& project, std::size_t a, std::size_t b)
{
    const auto lines = linesOfText(project);
    std::vector<std::size_t> starts;
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("Zone No.", 0) == 0) starts.push_back(i);
    // Each zone ends with its "9999"; the last one's ends the zones.
    for (std::size_t i = starts.empty() ? lines.size() : starts.back(); i < lines.size() && end == 0; ++i)
        if (lines[i] == "9999") end = i + 1;
    EXPECT_GT(starts.size(), std::max(a, b));
    EXPECT_GT(end, 0u);
    if (starts.size() <= std::max(a, b) || end == 0) return project;
    std::vector<std::vector<std::string>> blocks;
    for (std::size_t k = 0; k < starts.size(); ++k)
        blocks.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                            lines.begin() + static_cast<std::ptrdiff_t>(k + 1 < starts.size() ? starts[k + 1] : end));
    std::swap(blocks[a], blocks[b]);
    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(starts.front()));
    for (const auto& blk : blocks) out.insert(out.end(), blk.begin(), blk.end());
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
    return joinedLines(out);
}

// The project with walls a and b (0-based, in file order) of zone block
// `zone` swapped.
std::string withWallsSwapped(const std::string& project, std::size_t zone, std::size_t a, std::size_t b)
{
    return withWallsReordered(project, static_cast<int>(zone), [&](auto& blocks) {
        EXPECT_GT(blocks.size(), std::max(a, b));
        if (blocks.size() > std::max(a, b)) std::swap(blocks[a], blocks[b]);
    });
}

// The report's lines, sorted: a zone's lines carry its key and name, so the
// two runs print the same lines when every zone and the building print the
// same results, in whatever order the zones come. The caller pins the
// engine's clock.
std::vector<std::string> printedResults(const RunFolder& r)
{
    std::vector<std::string> out = r.lines("Sim$.out");
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(ZoneOrder, SwappingTwoZonesOrTwoWallsOfASampleChangesNoPrintedResult)
{
    FixedEngineClock clock;
    // A zone of -1: zones a and b swapped; else walls a and b of that zone.
    const struct {
        const char* sample;
        int zone;
        std::size_t a, b;
    } cases[] = {
        {"Small-Office-IP.inp", -1, 0, 2},        // zones 1-1 and 1-3
        {"Office-Multilevel-IP.inp", -1, 0, 23},  // zones 1-1 and 3-8
        {"Small-Office-IP.inp", 0, 0, 3},         // zone 1-1: its north wall and its roof
        {"Office-Multilevel-IP.inp", 2, 0, 1},    // zone 1-3: its first two surfaces
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.sample) + (c.zone < 0 ? ", zones " : ", zone " + std::to_string(c.zone + 1) + " walls ") +
                                 std::to_string(c.a + 1) + " and " + std::to_string(c.b + 1);
        const std::string project = bytesOf(fs::path(KORVELT_DATA_DIR) / "sample" / c.sample);
        RunFolder asShipped, swapped;
        runWith(asShipped, project);
        runWith(swapped, c.zone < 0 ? withZonesSwapped(project, c.a, c.b)
                                    : withWallsSwapped(project, static_cast<std::size_t>(c.zone), c.a, c.b));
        const auto before = printedResults(asShipped);
        const auto after = printedResults(swapped);
        std::vector<std::string> onlyBefore, onlyAfter;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(onlyBefore));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(onlyAfter));
        std::string shown;
        for (std::size_t k = 0; k < std::min<std::size_t>(onlyBefore.size(), 6); ++k) shown += "\n  as shipped: " + onlyBefore[k];
        for (std::size_t k = 0; k < std::min<std::size_t>(onlyAfter.size(), 6); ++k) shown += "\n  swapped:    " + onlyAfter[k];
        EXPECT_TRUE(onlyBefore.empty() && onlyAfter.empty()) << what << ": " << onlyBefore.size() << " lines differ" << shown;
    }
}
