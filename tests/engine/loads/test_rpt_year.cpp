// Cross-checks over a full simulated year: the closing line equals the sum
// of the monthly lines, the end uses add up to the site energy, the hourly
// energy file adds up to the report's annual figures, and SI reports convert
// each figure once.
#include "rptfixture.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_annual.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tavo;
using namespace tavo::test;

namespace {

// A one-zone office with a wall, a window and a roof and hot water.
void furnish(ReportedRun& r)
{
    r.b.addSurface(400, 180, 1, 80);
    r.b.addSurface(400, 90, 1, 0);
    r.b.addSurface(1000, 0, 6, 0, 0);
    Zone& z = r.b.zone();
    z.loads[1] = 2;       // people
    z.loads[2] = 20;      // hot water per day
    z.loads[3] = 150;     // outdoor air
    z.loads[4] = 1.0f;    // lighting kW: whole kW, so the hourly file's whole units add up exactly
    z.receptacleKw = 1.0f;
    z.lightingCost = 2;
    z.firstCost = 1000;
    z.maintenanceCost = 50;
    setProfile(*r.b.s, 2, 1, 0.1f);
    r.b.s->options.hourlyOutput = 1;
}

std::vector<std::string> split(const std::string& line, char sep)
{
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string item;
    while (std::getline(ss, item, sep)) out.push_back(item);
    return out;
}

TEST(ReportYear, TotalsAddUp)
{
    ReportedRun r("rpt_year_ip");
    furnish(r);
    r.runYear();
    const ReportState rs = r.rs;
    const auto sim = r.lines("Sim$.out");

    // Monthly lines against the "TOT" line: each month truncates, the year rounds.
    std::vector<std::string> months;
    std::string tot;
    for (const auto& l : sim) {
        for (const char* m : MonthNames)
            if (l.rfind(m, 0) == 0 && l.size() > 100) months.push_back(l);
        if (l.rfind("TOT ", 0) == 0) tot = l;
    }
    ASSERT_EQ(months.size(), 12u);
    ASSERT_FALSE(tot.empty());
    const struct { int first, last; double tolerance; const char* what; } cols[] = {
        {4, 12, 0.6, "space heating"}, {31, 39, 0.5, "cooling kWh"},  {40, 48, 12.5, "fan kWh"},
        {49, 57, 12.5, "lights kWh"},  {65, 71, 12.5, "fan hours"},   {95, 104, 12.5, "electric kWh"},
    };
    for (const auto& c : cols) {
        double sum = 0;
        for (const auto& m : months) sum += realField(m, c.first, c.last);
        const double year = realField(tot, c.first, c.last);
        EXPECT_GT(year, 0) << c.what;
        EXPECT_NEAR(sum, year, c.tolerance) << c.what;
    }

    // End uses add up to the site energy of the whole building (no gas is burnt
    // for anything else, and all electricity is one of the four electric uses).
    const EndUses e = endUses(*r.calc, rs);
    const BuildingPerformance p = buildingPerformance(*r.calc, rs);
    EXPECT_NEAR(e.total(), p.site, 0.002 * p.site);
    std::string site;
    for (const auto& l : sim)
        if (l.rfind("Site MBtus =", 0) == 0) site = l;
    ASSERT_FALSE(site.empty());
    double printed = 0;
    for (int k = 0; k < 6; ++k) printed += realField(site, 16 + 10 * k, 25 + 10 * k);
    EXPECT_NEAR(printed, e.total(), 0.35);

    // The hourly energy file over the year against the annual figures.
    const auto hry = r.lines("Tavo$.hry");
    double heating = 0, cooling = 0, lights = 0, recp = 0, fans = 0, water = 0;
    int hours = 0;
    for (const auto& l : hry) {
        const auto f = split(l, '\t');
        if (f.size() != 27 || f[0].find('-') == std::string::npos) continue;
        ++hours;
        heating += std::stod(f[21]);
        cooling += std::stod(f[22]);
        lights += std::stod(f[23]);
        recp += std::stod(f[24]);
        fans += std::stod(f[25]);
        water += std::stod(f[26]);
    }
    EXPECT_EQ(hours, 8760);
    const YearState& y = r.calc->yearState();
    EXPECT_NEAR(lights, y.lightingKwh, 1.0);
    EXPECT_NEAR(recp, y.receptacleKwh, 1.0);
    // The energy columns print whole units: at most half a unit per hour.
    EXPECT_NEAR(cooling, y.coolingKwh, 0.5 * hours);
    EXPECT_NEAR(fans, rs.year.fanKwh, 0.5 * hours);
    EXPECT_NEAR((heating + water) / 1000.0, y.heatingSite + y.waterSite, 0.0005 * hours + 0.01 * (y.heatingSite + y.waterSite));

    const auto temp = r.lines("Etemp$.hry");
    EXPECT_EQ(temp.size(), 2u + 8760u);  // the main program writes the three title lines

    for (const char* file : {"Sim$.out", "Tavo$.flt", "Tavo$.hry", "Etemp$.hry"})
        for (const auto& l : r.lines(file)) {
            EXPECT_EQ(l.find("nan"), std::string::npos) << file << ": " << l;
            EXPECT_EQ(l.find("inf"), std::string::npos) << file << ": " << l;
        }
}

// The same year in SI: every SI figure is its I-P figure converted once.
TEST(ReportYear, SIConvertsOnce)
{
    ReportedRun ip("rpt_year_ip2");
    furnish(ip);
    ip.runYear();
    ReportedRun si("rpt_year_si");
    furnish(si);
    si.b.s->reportUnits = "SI";
    si.runYear();
    EXPECT_NEAR(si.rs.year.spaceHeating, ip.rs.year.spaceHeating, 1e-3 * ip.rs.year.spaceHeating);

    auto line = [](const std::vector<std::string>& lines, const char* head) {
        for (const auto& l : lines)
            if (l.rfind(head, 0) == 0) return l;
        return std::string();
    };
    const auto a = ip.lines("Sim$.out");
    const auto b = si.lines("Sim$.out");
    const std::string totIp = line(a, "TOT"), totSi = line(b, "TOT");
    EXPECT_NEAR(realField(totSi, 4, 12), realField(totIp, 4, 12) * 1.055056, 0.06);
    EXPECT_NEAR(realField(totSi, 95, 104), realField(totIp, 95, 104), 0.5);
    const std::string siteIp = line(a, "WHOLE-BLDG"), siteSi = line(b, "WHOLE-BLDG");
    EXPECT_NEAR(realField(siteSi, 35, 42), realField(siteIp, 35, 42) * 1.055056, 1.0);
    EXPECT_NEAR(realField(siteSi, 50, 56), realField(siteIp, 50, 56) * 11.35653, 0.7);
    // The cost section prices the same energy in both runs.
    const std::string pwIp = line(a, "         TOTAL PRESENT WORTH"), pwSi = line(b, "         TOTAL PRESENT WORTH");
    EXPECT_NEAR(realField(pwSi, 41, 51), realField(pwIp, 41, 51), 1.0);
    // The comfort report's cumulative degree-hours in SI are the I-P values / 1.8.
    const auto fa = ip.lines("Tavo$.flt");
    const auto fb = si.lines("Tavo$.flt");
    ASSERT_EQ(fa.size(), fb.size());
    EXPECT_NEAR(realField(fb.back(), 26, 42), realField(fa.back(), 26, 42) / 1.8, 1.0);
}

} // namespace
