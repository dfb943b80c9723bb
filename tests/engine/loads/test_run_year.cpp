// A whole year through the engine from the project file to every output
// file, in I-P and in SI, on generated weather with hourly output: every
// section is there, the figures agree across sections and files, and no
// number overflows its field or is NaN.
#include "runfolder.h"

#include "engine/driver/fixedcol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace tavo;
using namespace tavo::test;

namespace {

// The fixture: two zones of 20000 sq.ft. (the second on two floors), whole
// kW of lighting and receptacles per hour of each profile step, 30 holidays.
constexpr double kDayWeight = 1.0 - 30.0 / 365.0;
constexpr int kHours = 8784;  // 2020 is a leap year
const char* const kFiles[] = {"Sim$.out", "Tavo$.flt", "Tavo$.hry", "Etemp$.hry", "Monitor.txt",
                              "Tavo$.wth", "Eweth$.hry", "Eweth$.sum", "EwethRec.seq"};

class RunYear : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ip_ = new RunFolder;
        ip_->runControl(3, 1);
        ip_->project("year2zone.inp");
        ip_->run();
        si_ = new RunFolder;
        si_->runControl(3, 1);
        si_->project("year2zone.inp", "SI");
        si_->siBand();
        si_->run();
    }
    static void TearDownTestSuite()
    {
        delete ip_;
        delete si_;
        ip_ = si_ = nullptr;
    }
    static RunFolder* ip_;
    static RunFolder* si_;
};
RunFolder* RunYear::ip_ = nullptr;
RunFolder* RunYear::si_ = nullptr;

std::string lineStarting(const std::vector<std::string>& lines, const std::string& head)
{
    for (const auto& l : lines)
        if (l.rfind(head, 0) == 0) return l;
    return {};
}

std::vector<std::string> monthLines(const std::vector<std::string>& sim)
{
    std::vector<std::string> out;
    for (const auto& l : sim)
        for (const char* m : MonthNames)
            if (l.rfind(m, 0) == 0 && l.size() > 120) out.push_back(l);
    return out;
}

// The six energy columns of "Tavo$.hry" summed over the year, and the hours.
struct HourlySums {
    int hours = 0;
    double heating = 0, cooling = 0, lights = 0, receptacles = 0, fans = 0, water = 0;
};

HourlySums hourlySums(const RunFolder& r)
{
    HourlySums h;
    for (const auto& l : r.lines("Tavo$.hry")) {
        const auto f = splitTabs(l);
        if (f.size() != 27 || f[0].size() != 7 || f[0][3] != '-') continue;
        ++h.hours;
        h.heating += std::stod(f[21]);
        h.cooling += std::stod(f[22]);
        h.lights += std::stod(f[23]);
        h.receptacles += std::stod(f[24]);
        h.fans += std::stod(f[25]);
        h.water += std::stod(f[26]);
    }
    return h;
}

TEST_F(RunYear, MonitorRecordsSetUpSimulationAndSuccess)
{
    const auto mon = ip_->lines("Monitor.txt");
    std::size_t setup = 0;
    while (setup < mon.size() && mon[setup] != "Calling Energy Set Up.        ") ++setup;
    ASSERT_LT(setup, mon.size());
    std::size_t back = setup;
    while (back < mon.size() && mon[back] != "Returning from initial setup processing:") ++back;
    ASSERT_LT(back + 10, mon.size());
    const std::vector<std::string> expected = {
        "  *** PREPROCESSING ZONE  1-1    North Office        ",
        "  *** PREPROCESSING ZONE  2-1    South Office        ",
        "",
        std::string(44, ' ') + "** END OF INPUT DATA INTEGRITY PREPROCESSING **",
        "",
        "",
        "",
        " ** BEGINNING HOURLY SIMULATIONS, Please stand by **",
        "",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(mon[back + 1 + i], expected[i]) << i;
    EXPECT_EQ(mon[mon.size() - 4], std::string(23, ' ') + "$$ Program ended successfully $$");
    for (const auto& l : mon) EXPECT_EQ(l.find("** ERROR **"), std::string::npos) << l;
}

TEST_F(RunYear, EverySectionAndFileIsWritten)
{
    for (RunFolder* r : {ip_, si_}) {
        const auto sim = r->lines("Sim$.out");
        const char* titles[] = {"III.  M O N T H L Y", "IV.  D E S I G N", "V.  P E A K", "VI.  S E A S O N A L",
                                "VII.  C O S T", "VIII.  E N D"};
        std::size_t at = 0;
        int page = 0;
        for (const char* t : titles) {
            while (at < sim.size() && sim[at].rfind(t, 0) != 0) ++at;
            ASSERT_LT(at, sim.size()) << t;
            // Section VIII carries its page number on the form-feed line before its title.
            const bool eight = std::string(t).rfind("VIII", 0) == 0;
            const int n = static_cast<int>(eight ? realField(sim[at - 1], 123, 125) : realField(sim[at], 124, 126));
            if (page != 0) {
                EXPECT_EQ(n, page + 1) << t;
            }
            page = n;
        }
        EXPECT_EQ(monthLines(sim).size(), 12u);
        EXPECT_FALSE(lineStarting(sim, "TOT").empty());

        const auto flt = r->lines("Tavo$.flt");
        int detail = 0, cumulative = 0;
        for (const auto& l : flt) {
            if (l.rfind("*** COMFORT CONDITIONS FOR ", 0) == 0) ++detail;
            if (l.rfind(" AVERAGE Indoor Comfort Conditions For All Zones Through", 0) == 0) ++cumulative;
        }
        EXPECT_EQ(detail, 4);
        EXPECT_EQ(cumulative, 12);

        // Three title lines and two column headings, then one line per hour.
        const auto temp = r->lines("Etemp$.hry");
        ASSERT_EQ(temp.size(), 5u + kHours);
        for (std::size_t i = 5; i < temp.size(); ++i) ASSERT_EQ(splitTabs(temp[i]).size(), 5u + 3u * 2u) << temp[i];
        EXPECT_EQ(hourlySums(*r).hours, kHours);
    }
}

TEST_F(RunYear, NoFieldOverflowsAndNoNaN)
{
    for (RunFolder* r : {ip_, si_})
        for (const char* file : kFiles)
            for (const auto& l : r->lines(file)) EXPECT_FALSE(badNumberIn(l)) << file << ": " << l;
}

TEST_F(RunYear, AnnualTotalsAreTheSumOfTheMonths)
{
    for (RunFolder* r : {ip_, si_}) {
        const auto sim = r->lines("Sim$.out");
        const auto months = monthLines(sim);
        const std::string tot = lineStarting(sim, "TOT");
        // Each month line truncates to whole units; the year line rounds its own
        // sums, and single-precision sums of a year's hours drift by about 1e-4.
        const struct { int first, last; double tolerance; const char* what; } cols[] = {
            {4, 12, 0.6, "space heating"}, {21, 30, 12.5, "water heating"}, {31, 39, 0.5, "cooling kWh"},
            {40, 48, 12.5, "fan kWh"},     {49, 57, 12.5, "lights kWh"},     {65, 71, 12.5, "fan hours"},
            {72, 79, 12.5, "gas"},         {88, 94, 12.5, "peak demands"},   {95, 104, 12.5, "electric kWh"},
        };
        for (const auto& c : cols) {
            double sum = 0;
            for (const auto& m : months) sum += realField(m, c.first, c.last);
            const double year = realField(tot, c.first, c.last);
            EXPECT_GT(year, 0) << c.what;
            EXPECT_NEAR(sum, year, c.tolerance + 1e-4 * year) << c.what;
        }
    }
}

TEST_F(RunYear, EndUsesAddUpToTheSiteEnergy)
{
    for (RunFolder* r : {ip_, si_}) {
        const bool si = r == si_;
        const auto sim = r->lines("Sim$.out");
        const std::string uses = lineStarting(sim, si ? "Site GJoules =" : "Site MBtus =");
        const std::string whole = lineStarting(sim, "WHOLE-BLDG");
        const std::string tot = lineStarting(sim, "TOT");
        ASSERT_FALSE(uses.empty());
        ASSERT_FALSE(whole.empty());
        double sum = 0;
        for (int k = 0; k < 6; ++k) sum += realField(uses, 16 + 10 * k, 25 + 10 * k);
        const double site = realField(whole, 35, 42);
        EXPECT_NEAR(sum, site, 1.0);
        // The site energy is the gas burnt plus the electricity bought.
        const double kwh = si ? 0.0036 : 0.003413;
        EXPECT_NEAR(realField(tot, 72, 79) + realField(tot, 95, 104) * kwh, site, 0.002 * site + 1.0);
    }
}

TEST_F(RunYear, HourlyEnergyFileAddsUpToTheReport)
{
    const auto sim = ip_->lines("Sim$.out");
    const std::string tot = lineStarting(sim, "TOT");
    const std::string uses = lineStarting(sim, "Site MBtus =");
    const HourlySums h = hourlySums(*ip_);
    ASSERT_EQ(h.hours, kHours);
    // The file shows each hour's demand; the report weights the days by the holidays.
    const double w = kDayWeight;
    // Lights and receptacles are whole kW in every hour of this building.
    EXPECT_NEAR((h.lights + h.receptacles) * w, realField(tot, 49, 57), 1e-4 * realField(tot, 49, 57));
    EXPECT_NEAR(h.lights * w * 0.003413, realField(uses, 56, 65), 0.05 + 1e-4 * realField(uses, 56, 65));
    EXPECT_NEAR(h.receptacles * w * 0.003413, realField(uses, 66, 75), 0.05 + 1e-4 * realField(uses, 66, 75));
    // The others vary and each hour prints rounded to a whole unit.
    EXPECT_NEAR(h.heating * w / 1000.0, realField(tot, 4, 12), 0.01 * realField(tot, 4, 12));
    EXPECT_NEAR(h.water * w / 1000.0, realField(tot, 21, 30), 0.01 * realField(tot, 21, 30) + 1.0);
    EXPECT_NEAR(h.cooling * w, realField(tot, 31, 39), 0.01 * realField(tot, 31, 39));
    EXPECT_NEAR(h.fans * w, realField(tot, 40, 48), 0.5 * kHours);

    // The SI file converts the same hours once: MJ against kBtu, kWh against kWh.
    const HourlySums s = hourlySums(*si_);
    EXPECT_NEAR(s.heating, h.heating * 1.055056, 0.5 * kHours);
    EXPECT_NEAR(s.heating, h.heating * 1.055056, 0.01 * h.heating);
    EXPECT_EQ(s.lights, h.lights);
    EXPECT_EQ(s.cooling, h.cooling);
    const std::string totSi = lineStarting(si_->lines("Sim$.out"), "TOT");
    EXPECT_NEAR(realField(totSi, 4, 12), realField(tot, 4, 12) * 1.055056, 0.1);
    EXPECT_NEAR(realField(totSi, 95, 104), realField(tot, 95, 104), 0.5);
}

// The project file gives the economic rates in percent.
TEST_F(RunYear, LifeCycleParametersInPercent)
{
    const auto sim = ip_->lines("Sim$.out");
    EXPECT_EQ(lineStarting(sim, "           ANNUAL INTEREST RATE (DISCOUNT RATE) =").substr(55), "   3.0 %");
    EXPECT_EQ(lineStarting(sim, "           ANNUAL ELECTRIC COST ESCALATION RATE =").substr(55), "   1.5 %");
}

} // namespace

namespace {

// The outdoor row of the first zone's hottest or coldest day of a month's
// comfort page.
std::vector<double> extremeDayOutdoor(const std::vector<std::string>& flt, const std::string& month, const char* which)
{
    std::size_t i = 0;
    while (i < flt.size() && flt[i] != "*** COMFORT CONDITIONS FOR " + month + " ***") ++i;
    while (i < flt.size() && flt[i].rfind(which, 0) != 0) ++i;
    std::vector<double> out;
    if (i + 1 >= flt.size()) return out;
    std::istringstream in(flt[i + 1].substr(10));
    double v = 0;
    while (in >> v) out.push_back(v);
    return out;
}

// Days of a month in "Tavo$.hry" whose 24 outdoor dry bulbs match a row.
int matchingDays(const RunFolder& r, const std::string& month, const std::vector<double>& row)
{
    std::map<std::string, std::vector<double>> days;
    for (const auto& l : r.lines("Tavo$.hry")) {
        const auto f = splitTabs(l);
        if (f.size() == 27 && f[0].size() == 7 && f[0].substr(4) == month) days[f[0]].push_back(std::stod(f[2]));
    }
    int n = 0;
    for (const auto& [day, db] : days) {
        bool same = db.size() == row.size();
        for (std::size_t h = 0; same && h < db.size(); ++h) same = std::fabs(db[h] - row[h]) <= 0.55;
        n += same ? 1 : 0;
    }
    return n;
}

} // namespace

// Generated weather marks a month's hottest day by the top rank of that month,
// which is 30 in a 30-day month: April's page shows a day of April.
TEST_F(RunYear, ExtremeDaysOfTheComfortPagesBelongToTheirMonth)
{
    const auto flt = ip_->lines("Tavo$.flt");
    for (const char* month : {"JAN", "APR", "JUL", "OCT"})
        for (const char* which : {" HOTTEST Day This Month:", " COLDEST Day This Month:"}) {
            const auto row = extremeDayOutdoor(flt, month, which);
            ASSERT_EQ(row.size(), 24u) << month << which;
            EXPECT_GE(matchingDays(*ip_, month, row), 1) << month << which;
        }
}

// A weather problem stops the simulation: the engine still ends normally, but
// its monitor file closes by saying that the run did not complete.
TEST(RunStopped, WeatherFailureClosesTheMonitorAsIncomplete)
{
    RunFolder r;
    std::filesystem::remove_all(r.work / "WthSeq");
    r.runControl(3, 0);
    r.project("year2zone.inp");
    // A run that stopped tells whoever started it through its status.
    EXPECT_EQ(TAVO2020(r.work), 2);
    const auto mon = r.lines("Monitor.txt");
    ASSERT_GE(mon.size(), 8u);
    bool error = false;
    for (const auto& l : mon) {
        EXPECT_EQ(l.find("ended successfully"), std::string::npos) << l;
        error = error || l.find(" ** ERROR ** Weather sequence table") != std::string::npos;
    }
    EXPECT_TRUE(error);
    const std::string stars = std::string(23, ' ') + std::string(32, '*');
    EXPECT_EQ(mon[mon.size() - 5], stars);
    EXPECT_EQ(mon[mon.size() - 4], std::string(23, ' ') + "** The run did NOT complete **");
    EXPECT_EQ(mon[mon.size() - 3], std::string(23, ' ') + "See the ** ERROR ** lines above");
    EXPECT_EQ(mon[mon.size() - 2].substr(0, 35), std::string(30, ' ') + "Date:");
    EXPECT_EQ(mon.back(), stars);
    // No end-of-run section follows the months that were not simulated.
    const auto sim = r.lines("Sim$.out");
    EXPECT_TRUE(lineStarting(sim, "TOT").empty());
}
