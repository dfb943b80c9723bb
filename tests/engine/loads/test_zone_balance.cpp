// The zone's heat balance closes: a sealed zone's system removes exactly
// what is released in it, whatever the radiant share and the mass, and over
// a year of a sample project each zone's gains, conduction, air exchange and
// system energy add up to the heat its air and mass stored.
#include "loadfixture.h"
#include "runfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace tavo;
using namespace tavo::test;

namespace {

struct SealedCase {
    int lampType;        // 1: radiant 0.67, 2: radiant 0.8
    float internalMass;  // capacity max(mass x 0.21 x 1000 / 2, 100)
    float lightsKw;
    float people;
};

// Sum of the zone's sensible load over `hours` hours, from hour `first` on.
struct SealedRun {
    double year = 0.0;
    double lastDay = 0.0;
    double held = 0.0;  // heat the mass and the air hold at the end above their start
};

SealedRun runSealed(const SealedCase& c, const std::string& name)
{
    Building b(name);
    b.s->walls.uFactor[1] = 0.0f;      // adiabatic walls and roof
    b.addSurface(400, 180, 1);
    b.addSurface(1000, 0, 6, 0, 0);
    auto& z = b.zone();
    z.lightingType = static_cast<std::int16_t>(c.lampType);
    z.internalMass = c.internalMass;
    z.loads[4] = c.lightsKw;
    z.loads[1] = c.people;
    z.loads[3] = 0.0f;  // no outdoor air
    z.infiltration = 0.0f;
    setProfile(*b.s, 6, 1, 72.0f);  // both set points 72: the system always runs
    setProfile(*b.s, 7, 1, 72.0f);
    LoadCalc calc(*b.s);
    EXPECT_EQ(calc.setup(), 0);
    SealedRun r;
    for (int d = 1; d <= 365; ++d)
        for (int h = 1; h <= 24; ++h) {
            // Outdoor swings and sun must not matter to a sealed zone.
            const bool sun = h > 6 && h < 18;
            setWeather(*b.s, h, 50.0f + 30.0f * std::sin(static_cast<float>(h) / 3.82f), 30, 10, sun ? 45.0f : 0.0f,
                       90.0f + 15.0f * static_cast<float>(h - 6), 250, 40, d);
            calc.hour(7, 1.0f, 1);
            r.year += calc.zone(1).sensibleLoad;
            if (d == 365) r.lastDay += calc.zone(1).sensibleLoad;
        }
    const auto& zs = calc.zone(1);
    r.held = zs.massCapacity * (zs.massTemp - 72.0) + zs.capacitance * (zs.airTemp - 72.0);
    return r;
}

} // namespace

TEST(ZoneBalance, SealedZoneSystemRemovesExactlyItsGain)
{
    const SealedCase cases[] = {
        {2, 0, 3, 0},     // light mass (capacity 100)
        {2, 20, 3, 0},    // mass exchange 1.7 times its capacity
        {2, 40, 3, 0},
        {2, 400, 3, 0},   // heavy mass, slow to warm
        {1, 20, 3, 0},    // the other radiant share
        {1, 40, 2, 8},    // with people
        {2, 10, 0, 12},   // people only
    };
    int i = 0;
    for (const auto& c : cases) {
        const double gain = c.lightsKw * 3413.0 + c.people * 250.0;
        const SealedRun r = runSealed(c, "sealed" + std::to_string(i++));
        // The year's removal falls short of the gain only by what the
        // warmed mass still holds.
        EXPECT_NEAR(r.year + r.held, gain * 8760.0, 3e-5 * gain * 8760.0) << "lamp " << c.lampType << " mass " << c.internalMass;
        EXPECT_LT(r.held, 2e-3 * gain * 8760.0);
        EXPECT_NEAR(r.lastDay, gain * 24.0, 1e-4 * gain * 24.0) << "lamp " << c.lampType << " mass " << c.internalMass;
    }
}

TEST(ZoneBalance, SealedZoneLoadNoLongerCountsTheMassShareTwice)
{
    // In the first hour the mass starts at the air temperature: the air
    // takes the convective part and a fifth of the radiant part at once, the
    // mass the rest, of which it passes on within the hour what it does not
    // keep. 3 kW of lights, lamp type 2: the mass takes 0.8 of their
    // 10239 x 0.8 radiant, 6552.96 Btu/h, whether it is the whole room's
    // surface (no walls: exchange 3558.75) or a small part of it; it warms
    // toward the air + that over its exchange, by 1 - e^(-exchange / 4200).
    for (float walls : {0.0f, 800.0f, 1600.0f}) {
        Building b("sealed_first" + std::to_string(static_cast<int>(walls)));
        b.s->walls.uFactor[1] = 0.0f;  // adiabatic: no other radiant gain
        if (walls > 0.0f) {
            b.addSurface(walls, 180, 1);
            b.addSurface(1000, 0, 6, 0, 0);
        }
        b.zone().internalMass = 40;
        b.zone().loads[4] = 3;
        setProfile(*b.s, 6, 1, 72.0f);
        setProfile(*b.s, 7, 1, 72.0f);
        LoadCalc calc(*b.s);
        ASSERT_EQ(calc.setup(), 0);
        const auto& zs = calc.zone(1);
        if (walls > 0.0f) {
            EXPECT_LT(zs.interiorArea, 0.5f * zs.enclosureArea) << walls;
        } else {
            EXPECT_NEAR(1.09 * zs.interiorArea, 3558.753, 1e-2);
        }
        setWeather(*b.s, 3, 72, 50);
        calc.hour(7, 1.0f, 1);
        const double exchange = 1.09 * zs.interiorArea;
        const double kept = (1.0 - std::exp(-exchange / 4200.0)) * 6552.96 / exchange;  // F
        EXPECT_NEAR(zs.massTemp, 72.0 + kept, 1e-3) << "walls " << walls;
        EXPECT_NEAR(zs.sensibleLoad, 10239.0 - 4200.0 * kept, 0.1) << "walls " << walls;
    }
}

namespace {

std::string sampleBytes(const std::string& name)
{
    const auto path = std::filesystem::path(KORVELT_DATA_DIR) / "sample" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing sample " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(ZoneBalance, EveryZoneOfTheSamplesBalancesOverAYear)
{
    // The SI sample is not engine input as it stands: the front end converts
    // it to I-P first, and the engine refuses its SI values.
    for (const char* name : {"Small-Office-IP.inp", "Office-Multilevel-IP.inp"}) {
        RunFolder r;
        r.runControl(3, 0);
        r.write("tavo$.inp", sampleBytes(name));
        r.run();
        ASSERT_GT(r.s->zonesRead, 0) << name;
        for (int z = 1; z <= r.s->zonesRead; ++z) {
            const ZoneLedger& l = r.s->zoneLedgers[static_cast<std::size_t>(z)];
            const double scale = std::fabs(l.gains) + std::fabs(l.conduction) + std::fabs(l.airExchange)
                               + std::fabs(l.system) + std::fabs(l.stored);
            ASSERT_GT(scale, 0.0) << name << " zone " << z;
            EXPECT_NEAR(l.gains + l.conduction + l.airExchange + l.system - l.stored, 0.0, 0.005 * scale)
                << name << " zone " << z;
            // Each term is of its own size, not a leftover: the gains are
            // positive and the stored heat is small against them.
            EXPECT_GT(l.gains, 0.0) << name << " zone " << z;
            EXPECT_LT(std::fabs(l.stored), 0.05 * scale) << name << " zone " << z;
        }
    }
}

TEST(ZoneBalance, DiagnosticLineShowsTheInternalConvectiveGain)
{
    Building b("conv_people_lights");
    {
        std::ofstream d(b.dir / "detail.hry", std::ios::binary);
        d << "         5\r\n";
    }
    b.s->files.tst.open("Tavo$.tst", b.dir);
    b.zone().loads[4] = 3;         // 10239 Btu/h, lamp type 2: 0.2 convective
    b.zone().loads[1] = 4;         // 1000 Btu/h sensible, 0.67 convective
    b.zone().infiltration = 0.5f;  // a large convective loss at 30 F
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 3, 30, 20);
    calc.hour(1, 1.0f, 1);
    // The zone's whole convective gain carries the infiltration loss too.
    EXPECT_LT(calc.hourState().convectiveGain, 2717.8f - 1000.0f);
    b.s->files.tst.close();
    const auto lines = fileLines(b.dir / "Tavo$.tst");
    ASSERT_FALSE(lines.empty());
    const auto at = lines[0].find(" ConvPeopLts");
    ASSERT_NE(at, std::string::npos) << lines[0];
    // 2047.8 + 670 = 2717.8 in an F8.0 field.
    EXPECT_EQ(lines[0].substr(at + 12), "   2718.");
}

TEST(ZoneBalance, EngineeringHourlyLineShowsTheOutdoorAir)
{
    Building b("oa_column");
    {
        std::ofstream d(b.dir / "detail.hry", std::ios::binary);
        d << "         1\r\n";
    }
    b.s->options.hourlyOutput = 1;
    b.s->files.hry.open("Tavo$.hry", b.dir);
    b.zone().loads[4] = 3;
    b.zone().loads[3] = 150;  // 150 cfm of outdoor air
    b.zone().internalMass = 20;
    setProfile(*b.s, 6, 1, 72.0f);
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 3, 80, 60);
    calc.hour(7, 1.0f, 1);
    const float cfm = calc.zone(1).outdoorAirCfm;
    EXPECT_GT(cfm, 0.0f);
    b.s->files.hry.close();
    const auto lines = fileLines(b.dir / "Tavo$.hry");
    std::string zoneLine;
    for (const auto& l : lines)
        if (l.size() > 32 && l.substr(1, 3) == "1-1") zoneLine = l;
    ASSERT_FALSE(zoneLine.empty());
    // Key at 2, sensible F11.1, latent F8.1, then the air cfm in F7.1 (columns 26-32).
    char expect[16];
    std::snprintf(expect, sizeof expect, "%7.1f", static_cast<double>(cfm));
    EXPECT_EQ(zoneLine.substr(25, 7), expect) << zoneLine;
    // The load slope: one degree warmer the air stores its capacitance more
    // and takes less from the mass over the hour, 2100 (1 - e^(-3558.75 / 2100))
    // per degree (no glass, no infiltration).
    const auto& zs = calc.zone(1);
    const double slope = zs.capacitance + 2100.0 * (1.0 - std::exp(-1.09 * zs.interiorArea / 2100.0));
    std::snprintf(expect, sizeof expect, "%9.1f", slope);
    EXPECT_EQ(zoneLine.substr(69, 9), expect) << zoneLine;
}

TEST(ZoneBalance, DaylightGroundReflectanceIsAReflectance)
{
    Building b("ground_reflectance");
    for (float e : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f}) b.addSurface(100, 180, e, 10);
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    for (int w = 1; w <= 7; ++w) {
        EXPECT_GE(calc.surface(w).exposureFactorB, 0.0f) << "exposure " << w;
        EXPECT_LE(calc.surface(w).exposureFactorB, 1.0f) << "exposure " << w;
    }
    // Concrete in front of a wall reflects daylight as it reflects the sun.
    EXPECT_FLOAT_EQ(calc.surface(2).exposureFactorB, calc.surface(2).exposureFactorA);
    EXPECT_FLOAT_EQ(calc.surface(2).exposureFactorB, 0.22f);
}
