// Physical invariants over a year of synthetic weather on a small building:
// loads vanish when nothing drives them, respond to internal gains and
// insulation the right way, and a passive building floats within the range
// its weather and sun allow.
#include "loadfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace tavo;
using namespace tavo::test;

namespace {

constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr float kPi = 3.14159265f;

using WeatherFn = std::function<void(EngineStorage&, int dayOfYear, int dayOfMonth, int hour)>;

// A climate with a seasonal and a daily swing and a sun that rises at 6 and sets at 18.
void climate(EngineStorage& s, int doy, int dom, int h)
{
    const float db = 50.0f + 25.0f * std::sin(2 * kPi * static_cast<float>(doy - 110) / 365.0f)
                   + 10.0f * std::sin(2 * kPi * static_cast<float>(h - 9) / 24.0f);
    const float alt = h > 6 && h < 18 ? 55.0f * std::sin(kPi * static_cast<float>(h - 6) / 12.0f) : 0.0f;
    const float az = 90.0f + 180.0f * static_cast<float>(h - 6) / 12.0f;
    setWeather(s, h, db, db - 12.0f, 6.0f, alt, az, alt > 0 ? 250.0f : 0.0f, alt > 0 ? 30.0f : 0.0f, doy);
    s.weather.dayOfMonth = dom;
    s.weather.dailyMeanDb = 50.0f + 25.0f * std::sin(2 * kPi * static_cast<float>(doy - 110) / 365.0f);
}

// Outdoor air steady at 72 F with no sun.
void steady72(EngineStorage& s, int doy, int dom, int h)
{
    setWeather(s, h, 72.0f, 50.0f, 0.0f, 0, 0, 0, 0, doy);
    s.weather.dayOfMonth = dom;
}

struct YearResult {
    double heating = 0;     // Btu, positive, from February on
    double cooling = 0;     // Btu
    double heatingKbtu = 0; // purchased heating, kBtu
    float minAir = std::numeric_limits<float>::max();
    float maxAir = -std::numeric_limits<float>::max();
    float minDrive = std::numeric_limits<float>::max();  // coldest outdoor or sol-air temperature
    float maxDrive = -std::numeric_limits<float>::max(); // hottest
    bool finite = true;
};

YearResult runYear(Building& b, const WeatherFn& weather)
{
    YearResult r;
    LoadCalc calc(*b.s);
    EXPECT_EQ(calc.setup(), 0);
    int doy = 0;
    int weekday = 1;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= kMonthDays[m]; ++d) {
            ++doy;
            const int dayType = weekday == 1 ? 3 : weekday == 7 ? 2 : 1;
            for (int h = 1; h <= 24; ++h) {
                weather(*b.s, doy, d, h);
                calc.hour(m, 1.0f, dayType);
                const auto& hs = calc.hourState();
                if (m > 1) {
                    r.heating += -hs.heatingLoad;
                    r.cooling += hs.coolingLoad;
                    r.heatingKbtu += hs.gasDemand;
                }
                r.minDrive = std::min(r.minDrive, b.s->weather.dryBulb);
                r.maxDrive = std::max(r.maxDrive, b.s->weather.dryBulb);
                const auto& z = calc.zone(1);
                for (int w = z.firstSurface; w <= z.lastSurface; ++w) {
                    const float sa = calc.surface(w).solAirHistory[static_cast<std::size_t>(hs.hourSlot)];
                    r.minDrive = std::min(r.minDrive, sa);
                    r.maxDrive = std::max(r.maxDrive, sa);
                }
                r.minAir = std::min(r.minAir, z.airTemp);
                r.maxAir = std::max(r.maxAir, z.airTemp);
                for (double v : {double(z.airTemp), double(z.massTemp), double(z.dewPoint), double(z.relHumidity), double(z.totalLoad),
                                 hs.electricDemand, hs.gasDemand, hs.fanKw})
                    if (!std::isfinite(v)) r.finite = false;
            }
            calc.endDay(m, 1.0f);
            weekday = weekday % 7 + 1;
        }
        calc.endMonth(m, 1.0f);
    }
    calc.endRun();
    return r;
}

// Four walls with south glass and a roof over the bare zone.
Building house(const char* name, float wallU, float lightsKw, bool windows = true)
{
    Building b(name);
    b.zone().internalMass = 20;
    b.zone().infiltration = 0.3f;
    b.zone().loads[4] = lightsKw;
    b.s->walls.uFactor[1] = wallU;
    b.addSurface(300, 0, 3);
    b.addSurface(300, 90, 3);
    b.addSurface(300, 180, 3, windows ? 60.0f : 0.0f);
    b.addSurface(300, 270, 3);
    b.addSurface(1000, 0, 6, 0, 0);  // roof
    return b;
}

} // namespace

TEST(LoadYear, NothingToDriveALoadGivesNoLoad)
{
    // No gains, no sun, outdoor air held at the 72 F set point of both
    // thermostats. (A roof would still lose to the night sky and a floor to
    // the ground.)
    Building b("year_zero");
    b.zone().internalMass = 20;
    b.zone().infiltration = 0.5f;
    setProfile(*b.s, 6, 1, 72.0f);
    setProfile(*b.s, 7, 1, 72.0f);
    b.addSurface(300, 0, 3, 30);
    b.addSurface(300, 180, 3);
    for (std::size_t m = 1; m <= 12; ++m) b.s->stats.meanDb[m] = 65;
    const YearResult r = runYear(b, steady72);
    EXPECT_TRUE(r.finite);
    EXPECT_LT(r.heating, 1000.0);
    EXPECT_LT(r.cooling, 1000.0);
}

TEST(LoadYear, MoreInternalGainsLessHeatingMoreCooling)
{
    double lastHeating = std::numeric_limits<double>::max();
    double lastCooling = -1;
    for (float kw : {0.0f, 1.0f, 2.0f}) {
        Building b = house("year_gains", 0.1f, kw);
        const YearResult r = runYear(b, climate);
        EXPECT_TRUE(r.finite);
        EXPECT_GT(r.heating, 0.0);
        EXPECT_LT(r.heating, lastHeating) << kw;
        EXPECT_GT(r.cooling, lastCooling) << kw;
        lastHeating = r.heating;
        lastCooling = r.cooling;
    }
}

TEST(LoadYear, BetterInsulationLessHeating)
{
    Building poor = house("year_poor", 0.25f, 0.5f);
    Building good = house("year_good", 0.05f, 0.5f);
    const YearResult p = runYear(poor, climate);
    const YearResult g = runYear(good, climate);
    EXPECT_LT(g.heating, p.heating);
    EXPECT_LT(g.heatingKbtu, p.heatingKbtu);
}

TEST(LoadYear, PassiveZoneFloatsWithinItsWeather)
{
    Building b = house("year_passive", 0.1f, 0.0f, false);
    b.s->options.runType = 4;
    const YearResult r = runYear(b, climate);
    EXPECT_TRUE(r.finite);
    EXPECT_EQ(r.heating, 0.0);
    EXPECT_EQ(r.cooling, 0.0);
    EXPECT_GE(r.minAir, r.minDrive);
    EXPECT_LE(r.maxAir, r.maxDrive);
    EXPECT_LT(r.minAir, 50.0f);  // it does float: winter nights pull it well down
    EXPECT_GT(r.maxAir, 72.0f);
}
