// The air temperature the engine prints is the one the zone's heat stands
// at. Read back from the printed hourly lines alone (the engineering layout
// and the diagnostic load lines), each hour's infiltration and glass
// conduction are the air's losses at the temperature printed for the hour
// before, and the system never cools air that is below its cooling set point
// nor heats air that is above its heating set point.
//
// The full-year runs are slow under a sanitizer; KORVELT_SKIP_SAMPLE_YEARS=1
// leaves them out.
#include "loadfixture.h"
#include "runfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace tavo;
using namespace tavo::test;

namespace printedhours {

bool skipped()
{
    const char* v = std::getenv("KORVELT_SKIP_SAMPLE_YEARS");
    return v != nullptr && std::string(v) == "1";
}

std::string sample(const std::string& name)
{
    std::ifstream in(std::filesystem::path(KORVELT_DATA_DIR) / "sample" / name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing sample " << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fixed-column number; a field of asterisks (too wide) or no number at all
// is a failure of the line, not a value.
double field(const std::string& line, std::size_t from, std::size_t width)
{
    const std::string f = from < line.size() ? line.substr(from, width) : std::string();
    if (f.find('*') != std::string::npos || f.find_first_not_of(' ') == std::string::npos)
        throw std::runtime_error("no number in columns " + std::to_string(from + 1) + " of: " + line);
    return std::stod(f);
}

struct Window {
    float u = 0.0f;
    float area = 0.0f;
    char season = 'B';  // S: summer months only, W: winter months only
};

// What the set-up pass fixed for a zone: its infiltration at a factor of 1
// and its windows.
struct ZoneConstants {
    float infiltrationCfm = 0.0f;
    std::vector<Window> windows;
};

struct ZoneHour {
    double csp = 0.0, hsp = 0.0, air = 0.0, total = 0.0;
    double glass = 0.0, infiltration = 0.0;  // load components 3 and 10
};

struct Hour {
    int month = 0;
    double db = 0.0, wind = 0.0, globalHorizontal = 0.0;
    std::vector<ZoneHour> zones;
};

struct PrintedYear {
    std::vector<Hour> hours;
    std::map<int, ZoneConstants> zones;
    float monthMeanDb[13] = {};
};

void writeDetail(const RunFolder& r, int level)
{
    r.write("detail.hry", "         " + std::to_string(level) + "\r\n");
}

// The engineering layout (detail 2): the hour's weather line, then a line per
// zone with its loads, set points and air.
void readEngineeringLayout(const std::vector<std::string>& lines, int zones, PrintedYear& y)
{
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].empty() || lines[i + 1].empty() || lines[i + 1][0] == '#') continue;
        const std::string& w = lines[i + 1];
        Hour h;
        h.month = static_cast<int>(field(w, 0, 3));
        h.db = field(w, 11, 6);
        h.globalHorizontal = field(w, 42, 7);
        h.wind = field(w, 49, 5);
        for (int z = 1; z <= zones; ++z) {
            const std::string& l = lines.at(i + 1 + static_cast<std::size_t>(z));
            ZoneHour zh;
            zh.csp = field(l, 32, 7);
            zh.hsp = field(l, 39, 7);
            zh.air = field(l, 46, 7);
            zh.total = field(l, 60, 9);
            h.zones.push_back(zh);
        }
        y.hours.push_back(h);
        i += static_cast<std::size_t>(zones);
    }
}

// The diagnostic load lines (detail 6): per zone the total and the first
// eight components after " Loads=", the last three on the line below. The
// file is read as it goes: its surface lines run to a million.
void readLoadLines(const std::filesystem::path& file, int zones, PrintedYear& y)
{
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.good()) << file;
    std::size_t hour = 0;
    int zone = 0;
    std::string l, next;
    while (std::getline(in, l)) {
        if (l.rfind(" Date=", 0) == 0) {
            if (zone != 0) ++hour;
            zone = 0;
            continue;
        }
        if (l.rfind(" Mon/Day=", 0) != 0) continue;
        const auto at = l.find(" Loads=");
        ASSERT_NE(at, std::string::npos) << l;
        ASSERT_TRUE(std::getline(in, next)) << "no line after " << l;
        ASSERT_LT(hour, y.hours.size()) << "more hours of load lines than of zone lines";
        ASSERT_LT(zone, zones) << l;
        ZoneHour& zh = y.hours[hour].zones[static_cast<std::size_t>(zone)];
        zh.glass = field(l, at + 7 + 9 * 3, 9);
        zh.infiltration = field(next, 49 + 9, 9);
        ++zone;
    }
    EXPECT_EQ(hour + 1, y.hours.size()) << "the load lines and the zone lines cover different hours";
}

// A year of a sample, run twice: once for the engineering layout, once for
// the diagnostic load lines. The set-up constants come from the first hour.
PrintedYear runYear(const std::string& name, int runType)
{
    PrintedYear y;
    int zones = 0;
    {
        RunFolder r;
        r.runControl(runType, 1);
        r.write("tavo$.inp", sample(name));
        writeDetail(r, 2);
        setZoneHourObserver([&y](const EngineStorage& s, const LoadCalc& lc, int z) {
            if (y.zones.count(z)) return;
            const ZoneState& zs = lc.zone(z);
            ZoneConstants& c = y.zones[z];
            c.infiltrationCfm = zs.infiltrationCfm;
            for (int w = zs.firstSurface; w <= zs.lastSurface; ++w) {
                const Surface& sf = s.surfaces[static_cast<std::size_t>(w)];
                if (sf.windowArea == 0.0f) continue;
                const int g = std::clamp<int>(sf.glassId, 1, MaxWindowTypes);
                c.windows.push_back({s.windows.uFactor[static_cast<std::size_t>(g)], sf.windowArea, sf.swb});
                EXPECT_LT(sf.exposure, 7.0f) << "a window in ground contact meets the ground, not the air";
            }
        });
        r.run();
        setZoneHourObserver({});
        zones = r.s->zonesRead;
        for (std::size_t m = 1; m <= 12; ++m) y.monthMeanDb[m] = r.s->stats.meanDb[m];
        readEngineeringLayout(r.lines("Tavo$.hry"), zones, y);
    }
    EXPECT_GT(zones, 0) << name;
    EXPECT_GT(y.hours.size(), 8000u) << name;
    RunFolder r;
    r.runControl(runType, 0);
    r.write("tavo$.inp", sample(name));
    writeDetail(r, 6);
    r.run();
    readLoadLines(r.work / "Tavo$.tst", zones, y);
    return y;
}

// The window's U-factor with its standard inside film exchanged for the
// hour's film at wind v, as the glass conducts in that hour.
double glassUA(const ZoneConstants& c, double wind, float monthMean)
{
    const double v = std::clamp(wind, 0.0, 100.0);
    const double film = 1.0 / (1.9 + 0.33 * v);
    double ua = 0.0;
    for (const Window& w : c.windows) {
        if ((w.season == 'S' && monthMean < 65.0f) || (w.season == 'W' && monthMean >= 65.0f) || w.u <= 0.0f) continue;
        const double r = 1.0 / w.u - 0.146 + film;
        ua += (r > 0.0 ? 1.0 / r : w.u) * w.area;
    }
    return ua;
}

// One printed loss against the air's loss at the air printed an hour
// before, within what the printed digits allow.
struct Gap {
    int checked = 0;
    int outside = 0;
    double worstF = 0.0;  // the largest gap, as a temperature
    std::string worst;
    void add(double printed, double conductance, double drive, double tolerance, const std::string& where)
    {
        ++checked;
        const double miss = std::fabs(printed - conductance * drive);
        if (miss <= tolerance) return;
        ++outside;
        const double f = conductance > 0.0 ? miss / conductance : 0.0;
        if (f > worstF) {
            worstF = f;
            worst = where + ": printed " + std::to_string(printed) + ", at the printed air "
                  + std::to_string(conductance * drive);
        }
    }
};

} // namespace printedhours

using namespace printedhours;

TEST(ZoneTemperature, PrintedLossesMeetThePrintedAir)
{
    if (skipped()) GTEST_SKIP() << "sample years left out (KORVELT_SKIP_SAMPLE_YEARS=1)";
    for (const char* name : {"Small-Office-IP.inp", "Office-Multilevel-IP.inp"})
        for (int runType : {3, 4}) {
            const std::string what = std::string(name) + " run type " + std::to_string(runType);
            const PrintedYear y = runYear(name, runType);
            Gap infiltration, glass;
            for (std::size_t n = 1; n < y.hours.size(); ++n) {
                const Hour& h = y.hours[n];
                const Hour& before = y.hours[n - 1];
                ASSERT_EQ(h.zones.size(), before.zones.size());
                // The infiltration factor of the hour takes the mean of the
                // zones' air an hour before.
                double mean = 0.0;
                for (const ZoneHour& z : before.zones) mean += z.air;
                mean /= static_cast<double>(before.zones.size());
                const double factor = 0.25 + 0.02165 * h.wind + 0.00833 * std::fabs(h.db - mean);
                const double factorSlack = 0.02165 * 0.05 + 0.00833 * 0.1;
                for (std::size_t i = 0; i < h.zones.size(); ++i) {
                    const ZoneConstants& c = y.zones.at(static_cast<int>(i) + 1);
                    const ZoneHour& z = h.zones[i];
                    const double air = before.zones[i].air;
                    const double drive = h.db - air;
                    const std::string where = what + " zone " + std::to_string(i + 1) + " hour " + std::to_string(n);
                    // Printed: components F9.0, air F7.1, dry bulb F6.1, wind F5.1.
                    const double k = 1.08 * factor * c.infiltrationCfm;
                    if (k > 0.0)
                        infiltration.add(z.infiltration, k, drive,
                                         0.5 + k * 0.1 + 1.08 * c.infiltrationCfm * factorSlack * std::fabs(drive)
                                             + 1e-5 * std::fabs(z.infiltration),
                                         where);
                    // By night the glass conducts between the outdoor air and
                    // the zone's air alone.
                    if (h.globalHorizontal != 0.0 || c.windows.empty()) continue;
                    const float monthMean = y.monthMeanDb[std::clamp(h.month, 1, 12)];
                    const double ua = glassUA(c, h.wind, monthMean);
                    const double uaSlack = std::fabs(glassUA(c, h.wind + 0.05, monthMean) - glassUA(c, h.wind - 0.05, monthMean));
                    glass.add(z.glass, ua, drive, 0.5 + ua * 0.1 + uaSlack * std::fabs(drive) + 1e-5 * std::fabs(z.glass), where);
                }
            }
            EXPECT_GT(infiltration.checked, 8000) << what;
            EXPECT_GT(glass.checked, 3000) << what;
            EXPECT_EQ(infiltration.outside, 0) << what << ": " << infiltration.outside << " of " << infiltration.checked
                                               << " zone-hours; worst " << infiltration.worstF << " F (" << infiltration.worst
                                               << ")";
            EXPECT_EQ(glass.outside, 0) << what << ": " << glass.outside << " of " << glass.checked << " zone-hours; worst "
                                        << glass.worstF << " F (" << glass.worst << ")";
        }
}

TEST(ZoneTemperature, SystemWorksOnlyOnAirPastItsSetPoint)
{
    if (skipped()) GTEST_SKIP() << "sample years left out (KORVELT_SKIP_SAMPLE_YEARS=1)";
    for (const char* name : {"Small-Office-IP.inp", "Office-Multilevel-IP.inp"}) {
        PrintedYear y;
        RunFolder r;
        r.runControl(3, 1);
        r.write("tavo$.inp", sample(name));
        writeDetail(r, 2);
        r.run();
        readEngineeringLayout(r.lines("Tavo$.hry"), r.s->zonesRead, y);
        ASSERT_GT(y.hours.size(), 8000u) << name;
        int cooled = 0, heated = 0, coolingBelow = 0, heatingAbove = 0;
        std::string firstBelow, firstAbove;
        for (std::size_t n = 0; n < y.hours.size(); ++n)
            for (std::size_t i = 0; i < y.hours[n].zones.size(); ++i) {
                const ZoneHour& z = y.hours[n].zones[i];
                // Loads F9.1, temperatures F7.1.
                const bool below = z.total > 0.05 && z.air < z.csp - 0.05;
                const bool above = z.total < -0.05 && z.air > z.hsp + 0.05;
                cooled += z.total > 0.05;
                heated += z.total < -0.05;
                coolingBelow += below;
                heatingAbove += above;
                std::string& first = below ? firstBelow : firstAbove;
                if ((below || above) && first.empty())
                    first = "zone " + std::to_string(i + 1) + " hour " + std::to_string(n) + ": load " + std::to_string(z.total)
                          + " with the air at " + std::to_string(z.air) + " between " + std::to_string(z.hsp) + " and "
                          + std::to_string(z.csp);
            }
        EXPECT_GT(cooled, 1000) << name;
        EXPECT_GT(heated, 1000) << name;
        EXPECT_EQ(coolingBelow, 0) << name << ": zone-hours cooled below the cooling set point; first " << firstBelow;
        EXPECT_EQ(heatingAbove, 0) << name << ": zone-hours heated above the heating set point; first " << firstAbove;
    }
}

TEST(ZoneTemperature, SystemHoldsItsSetPointAndFloatingAirFollowsItsBalance)
{
    // A zone of 1000 sq.ft. with some mass and infiltration, the outdoor air
    // at 30 F.
    Building b("set_point");
    b.zone().internalMass = 20;
    b.zone().infiltration = 0.5f;
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    const auto& zs = calc.zone(1);
    int hour = 0;
    auto step = [&](float heating, float cooling) {
        setProfile(*b.s, 7, 1, heating);
        setProfile(*b.s, 6, 1, cooling);
        setWeather(*b.s, hour % 24 + 1, 30, 20);
        ++hour;
        const float before = zs.airTemp;
        calc.hour(1, 1.0f, 1);
        return before;
    };
    // Held at 60 F overnight, then the morning set point of 72 F: the
    // system heats the air to it within the hour.
    for (int i = 0; i < 12; ++i) step(60, 60);
    ASSERT_NEAR(zs.airTemp, 60.0f, 1e-3f);
    step(72, 80);
    EXPECT_NEAR(zs.airTemp, 72.0f, 1e-3f);
    EXPECT_LT(zs.totalLoad, 0.0f);

    // 10 kW of lights with no set point in reach: the air floats where its
    // balance puts it, more than 3 F above where it was, and no system
    // holds it back.
    b.zone().loads[4] = 10;
    for (int i = 0; i < 3; ++i) {
        const float before = step(40, 150);
        EXPECT_NEAR(zs.airTemp, calc.hourState().floatTempF, 1e-3f);
        EXPECT_GT(zs.airTemp, before + 3.0f) << i;
        EXPECT_EQ(zs.totalLoad, 0.0f) << i;
    }

    // A cooling set point 5 F above the air with the zone floating higher
    // still: the air reaches the set point within the hour and the system
    // cools it there, not below it.
    const float cooling = zs.airTemp + 5.0f;
    step(40, cooling);
    ASSERT_GT(calc.hourState().floatTempF, cooling);
    EXPECT_NEAR(zs.airTemp, cooling, 1e-3f);
    EXPECT_GT(zs.totalLoad, 0.0f);
}

namespace passiveair {

// One zone-hour of a passive run as three printed files give it.
struct ZoneHour {
    double cfm = 0.0;       // the air the zone exchanges (engineering layout, F7.1)
    double gain = 0.0;      // load components 1 to 6 and 10 (diagnostic load lines, F9.0 each)
    double mass = 0.0;      // the mass at the hour's end (balance line, F5.0)
    double floating = 0.0;  // the air the zone floats to (balance line, F5.0)
    double interiorArea = 0.0;
};

struct Hour {
    int month = 0;
    std::vector<ZoneHour> zones;
};

// Every hour of the engineering layout (detail 2): the weather line and the
// zones' lines; the energy line after them is skipped.
std::vector<Hour> readLayout(const std::vector<std::string>& lines, int zones)
{
    std::vector<Hour> out;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].empty() || lines[i + 1].empty() || lines[i + 1][0] == '#') continue;
        Hour h;
        h.month = static_cast<int>(field(lines[i + 1], 0, 3));
        for (int z = 1; z <= zones; ++z) {
            ZoneHour zh;
            zh.cfm = field(lines.at(i + 1 + static_cast<std::size_t>(z)), 25, 7);
            h.zones.push_back(zh);
        }
        out.push_back(h);
        i += static_cast<std::size_t>(zones) + 1;
    }
    return out;
}

// The value after a label of a diagnostic line.
double after(const std::string& line, const std::string& label, std::size_t width)
{
    const auto at = line.find(label);
    if (at == std::string::npos) throw std::runtime_error("no " + label + " in: " + line);
    return field(line, at + label.size(), width);
}

// The balance lines (detail 5), one " TM" line per zone and hour.
void readBalanceLines(const std::filesystem::path& file, std::vector<Hour>& hours, int zones)
{
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.good()) << file;
    std::size_t n = 0;
    std::string l;
    while (std::getline(in, l)) {
        if (l.rfind(" TM", 0) != 0) continue;
        const std::size_t hour = n / static_cast<std::size_t>(zones);
        ASSERT_LT(hour, hours.size()) << "more balance lines than hours";
        ZoneHour& z = hours[hour].zones[n % static_cast<std::size_t>(zones)];
        z.mass = after(l, "DB", 5);
        z.floating = field(l, l.find("Told-Tbal-TI") + 12 + 5, 5);
        z.interiorArea = after(l, " surfin", 6);
        ++n;
    }
    EXPECT_EQ(n, hours.size() * static_cast<std::size_t>(zones));
}

// The diagnostic load lines (detail 6): components 1 to 8 after the total,
// 9 to 11 on the line below.
void readLoadLines(const std::filesystem::path& file, std::vector<Hour>& hours, int zones)
{
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.good()) << file;
    std::size_t n = 0;
    std::string l, next;
    while (std::getline(in, l)) {
        if (l.rfind(" Mon/Day=", 0) != 0) continue;
        ASSERT_TRUE(std::getline(in, next));
        const std::size_t hour = n / static_cast<std::size_t>(zones);
        ASSERT_LT(hour, hours.size()) << "more load lines than hours";
        ZoneHour& z = hours[hour].zones[n % static_cast<std::size_t>(zones)];
        const auto at = l.find(" Loads=") + 7;
        z.gain = field(next, 49 + 9, 9);
        for (std::size_t k = 1; k <= 6; ++k) z.gain += field(l, at + 9 * k, 9);
        ++n;
    }
    EXPECT_EQ(n, hours.size() * static_cast<std::size_t>(zones));
}

// What the zone list of the design data prints: floor area and the floors a
// zone stands for ("(x  2)").
std::vector<double> floorAreas(const std::vector<std::string>& report)
{
    std::vector<double> out;
    bool in = false;
    for (const std::string& l : report) {
        if (l.rfind(" NO.  ZONE NAME", 0) == 0) {
            in = true;
            continue;
        }
        if (in && l.rfind("TOTAL OF ALL ZONES", 0) == 0) break;
        if (!in || l.size() < 40 || l[0] == '*' || l[0] == '=') continue;
        const auto x = l.find("(x");
        const double floors = x != std::string::npos && x < 31 ? std::stod(l.substr(x + 2, 3)) : 1.0;
        out.push_back(field(l, 27, 9) * floors);
    }
    return out;
}

} // namespace passiveair

// In a passive run a zone's outdoor air runs at the fraction of its quantity
// that the zone's gain plus the mass exchange bears to its design load: the
// whole quantity when heat is lost (a passive zone is never heated, so its
// heating peak stays at the set-up's -1 Btu/h), a share of the design cooling
// load when heat is gained. Worked here from the printed numbers alone, zone
// by zone and hour by hour, in the Multilevel sample (0.085 cfm per sq.ft.,
// static pressure 3 in. in every zone); the fans move that air and nothing
// more.
TEST(PassiveOutdoorAir, PrintedFlowAndFansFollowTheZonesGainAndMass)
{
    using passiveair::Hour;
    using passiveair::ZoneHour;
    using passiveair::readLayout;
    using passiveair::readBalanceLines;
    using passiveair::readLoadLines;
    using passiveair::floorAreas;
    const std::string input = sample("Office-Multilevel-IP.inp");
    auto run = [&input](int detail, RunFolder& r) {
        r.runControl(4, 1);
        r.write("tavo$.inp", input);
        writeDetail(r, detail);
        r.run();
    };
    RunFolder layout;
    run(2, layout);
    const int zones = layout.s->zonesRead;
    ASSERT_EQ(zones, 24);
    std::vector<Hour> hours = readLayout(layout.lines("Tavo$.hry"), zones);
    ASSERT_GE(hours.size(), 8760u);
    {
        RunFolder r;
        run(5, r);
        readBalanceLines(r.work / "Tavo$.tst", hours, zones);
    }
    {
        RunFolder r;
        run(6, r);
        readLoadLines(r.work / "Tavo$.tst", hours, zones);
    }

    // The design cooling loads of the monitor, the quantities from the design
    // data's floor areas.
    std::vector<double> design;
    for (const std::string& l : layout.lines("Monitor.txt"))
        if (const auto at = l.find("PeopleLoad ="); at != std::string::npos) design.push_back(field(l, at + 12, 11));
    ASSERT_EQ(design.size(), 24u);
    const std::vector<double> area = floorAreas(layout.lines("Sim$.out"));
    ASSERT_EQ(area.size(), 24u);
    constexpr double kStaticPressure = 3.0;
    constexpr double kFanKwPerCfm = 0.75 * kStaticPressure / 4131.4;

    int full = 0, share = 0, undecided = 0, outside = 0;
    std::string first;
    // Every simulated day stands for its share of the working year:
    // 1 - holidays / 365 ("An Hldays" of the input).
    const auto holidays = input.find("An Hldays");
    ASSERT_NE(holidays, std::string::npos);
    const double dayWeight = 1.0 - std::stod(input.substr(holidays + 10, 6)) / 365.0;
    std::map<int, double> monthFans;
    double fanKwh = 0.0, cfmHours = 0.0;
    for (std::size_t n = 0; n < hours.size(); ++n) {
        double fanKw = 0.0;
        for (std::size_t i = 0; i < hours[n].zones.size(); ++i) {
            const ZoneHour& z = hours[n].zones[i];
            fanKw += z.cfm * kFanKwPerCfm * dayWeight;
            cfmHours += z.cfm;
            if (n == 0) continue;  // the mass as the year began is not printed
            const double quantity = 0.085 * area[i];
            // The load: the gain plus 1.09 Btu/h sq.ft. F over the interior
            // area from the mass as the hour began (printed an hour before)
            // to the floating air. Slack: the rounding of the seven
            // components, of the mass and of the air (0.5 F each).
            const double load = z.gain + 1.09 * z.interiorArea * (hours[n - 1].zones[i].mass - z.floating);
            const double slack = 7 * 0.5 + 1.09 * (z.interiorArea + 0.5) * 1.0;
            double expected = 0.0, tolerance = 0.05 + 1e-6 * quantity;
            if (load + slack < -1.0 || load - slack >= design[i]) {
                expected = quantity;
                ++full;
            } else if (load - slack > 0.0 && load + slack < design[i]) {
                expected = quantity * load / design[i];
                tolerance += quantity * slack / design[i];
                ++share;
            } else {
                ++undecided;
                continue;
            }
            if (std::fabs(z.cfm - expected) > tolerance) {
                if (first.empty())
                    first = "zone " + std::to_string(i + 1) + " hour " + std::to_string(n) + ": load " + std::to_string(load)
                          + " of " + std::to_string(design[i]) + " Btu/h gives " + std::to_string(expected) + " cfm, printed "
                          + std::to_string(z.cfm);
                ++outside;
            }
        }
        fanKwh += fanKw;
        monthFans[hours[n].month] += fanKw;
    }
    EXPECT_EQ(outside, 0) << outside << " zone-hours off the rule; first " << first;
    // The mass and the floating air print as whole degrees: most hours'
    // loads lie within that slack of 0, where the digits cannot decide.
    EXPECT_GT(full, 2000) << "zone-hours at the whole quantity";
    EXPECT_GT(share, 2000) << "zone-hours at a share of it";
    EXPECT_GT(undecided, 0);
    // The outdoor air runs: a sealed zone would show next to none.
    double whole = 0.0;
    for (double a : area) whole += 0.085 * a;
    EXPECT_GT(cfmHours, 0.2 * static_cast<double>(hours.size()) * whole) << "cfm-h of outdoor air in the year";
    RecordProperty("zone_hours_full", full);
    RecordProperty("zone_hours_share", share);
    RecordProperty("zone_hours_undecided", undecided);
    RecordProperty("outdoor_air_cfm_h", std::to_string(cfmHours));

    // Each month's and the year's fan energy, printed as whole kWh, against
    // the printed flows (F7.1 each).
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::map<int, double> printedFans;
    for (const std::string& l : layout.lines("Sim$.out")) {
        int month = 0;
        for (int m = 1; m <= 12; ++m)
            if (l.rfind(kMonths[m - 1], 0) == 0) month = m;
        if (l.rfind("TOT ", 0) == 0) month = 13;
        if (month == 0 || printedFans.count(month)) continue;
        std::istringstream ss(l.substr(4));
        double v = 0.0;
        for (int k = 0; k < 5 && ss >> v; ++k) printedFans[month] = v;
    }
    ASSERT_EQ(printedFans.size(), 13u);
    for (int m = 1; m <= 12; ++m)
        EXPECT_NEAR(printedFans[m], monthFans[m], 0.51 + 744.0 * zones * 0.05 * kFanKwPerCfm) << kMonths[m - 1];
    EXPECT_NEAR(printedFans[13], fanKwh, 0.51 + static_cast<double>(hours.size()) * zones * 0.05 * kFanKwPerCfm);
    EXPECT_GT(printedFans[13], 1000.0);
}
