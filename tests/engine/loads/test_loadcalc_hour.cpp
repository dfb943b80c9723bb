// Single hours of a one-zone building, against values worked out by hand
// from the heat-balance relations.
#include "loadfixture.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {
constexpr float kAdjU = 0.0950602f;  // U 0.1 with the still-air outside film
} // namespace

TEST(LoadHour, FirstCallIsTheSetUpPass)
{
    Building b("first_call");
    LoadCalc calc(*b.s);
    setWeather(*b.s, 1, 74, 50);
    calc.hour(1, 1.0f, 1);
    EXPECT_TRUE(calc.setupDone());
    EXPECT_EQ(calc.hourState().hourSlot, 0);  // no hour simulated yet
    calc.hour(1, 1.0f, 1);
    EXPECT_EQ(calc.hourState().hourSlot, 1);
}

TEST(LoadHour, WallConductionWithTimeLagAndDecrementFactor)
{
    // A night wall: sol-air = dry bulb 74; history starts at the January mean 50.
    Building b("wall_lag");
    b.addSurface(400, 180, 3);
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 1, 74, 50);
    calc.hour(1, 1.0f, 1);
    // mean 51; 4-hour lag reads 50: (50 - 51) x 0.5 + 51 - 72 = -21.5
    EXPECT_NEAR(calc.zone(1).opaqueGain, kAdjU * 400 * -21.5f, 0.05f);
    EXPECT_NEAR(calc.surface(1).solAirMean, 51.0f, 1e-4f);
    for (int h = 2; h <= 4; ++h) {
        setWeather(*b.s, h, 74, 50);
        calc.hour(1, 1.0f, 1);
    }
    const float air = calc.zone(1).airTemp;
    setWeather(*b.s, 5, 74, 50);
    calc.hour(1, 1.0f, 1);
    // Hour 5 reads the 74 stored at hour 1; the mean has risen to 55.
    const float diff = (74.0f - 55.0f) * 0.5f + 55.0f - air;
    EXPECT_NEAR(calc.zone(1).opaqueGain, kAdjU * 400 * diff, 0.05f);
    EXPECT_NEAR(calc.zone(1).insideSurfaceTA, (kAdjU * 0.68f * diff + air) * 400, 0.5f);
}

TEST(LoadHour, TimeLagZeroUsesThisHoursSolAir)
{
    Building b("lag_zero");
    b.s->walls.timeLag[1] = 0;
    b.addSurface(400, 180, 3);
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 1, 74, 50);
    calc.hour(1, 1.0f, 1);
    // (74 - 51) x 0.5 + 51 - 72 = -9.5, not the 50 stored a day earlier.
    EXPECT_NEAR(calc.zone(1).opaqueGain, kAdjU * 400 * -9.5f, 0.05f);
}

TEST(LoadHour, TimeLagsOutsideTheDayStayWithinTheHistory)
{
    for (float lag : {24.0f, 25.0f, 100.0f, -3.0f}) {
        Building b("lag_bounds");
        b.s->walls.timeLag[1] = lag;
        b.addSurface(400, 180, 3);
        LoadCalc calc(*b.s);
        ASSERT_EQ(calc.setup(), 0);
        for (int h = 1; h <= 30; ++h) {
            setWeather(*b.s, (h - 1) % 24 + 1, 60.0f + static_cast<float>(h % 7), 40);
            calc.hour(1, 1.0f, 1);
            ASSERT_TRUE(std::isfinite(calc.zone(1).opaqueGain)) << lag;
        }
    }
}

TEST(LoadHour, SunlitWallSolAirConduction)
{
    Building b("sunlit_wall");
    b.s->walls.timeLag[1] = 0;
    b.addSurface(400, 180, 3);
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    // Sun due south at 30 degrees: incidence cosine 0.8661, direct 173.22,
    // diffuse 44.65 (sky factor 1.163, ground 0.15), sol-air 179.18 F.
    setWeather(*b.s, 12, 74, 50, 0, 30, 180, 200, 30);
    calc.hour(1, 1.0f, 1);
    EXPECT_NEAR(calc.surface(1).solAirHistory[1], 179.178f, 0.01f);
    EXPECT_NEAR(calc.zone(1).opaqueGain, 1721.73f, 0.5f);
    EXPECT_EQ(calc.hourState().orientationDirectPeak[4], 173);
    EXPECT_EQ(calc.hourState().orientationDiffusePeak[4], 45);
}

namespace {
// Total solar on a sunlit wall (read back from its sol-air temperature:
// absorptance 0.7, still-air film 1 / 1.45) and the diffuse part of it
// (the orientation's peak, to the nearest whole Btu/h sq.ft.).
struct WallSun {
    float total;
    int diffuse;
};

WallSun sunOnWall(float orientation, float sunAzimuth, char shade, float v)
{
    Building b("fin");
    b.s->walls.timeLag[1] = 0;
    auto& sf = b.addSurface(400, orientation, 3);
    sf.shadeCode[1] = shade;
    sf.shadeValue[1] = v;
    LoadCalc calc(*b.s);
    EXPECT_EQ(calc.setup(), 0);
    setWeather(*b.s, 12, 74, 50, 0, 30, sunAzimuth, 200, 30);
    calc.hour(1, 1.0f, 1);
    int diffuse = 0;
    for (std::size_t i = 1; i <= 4; ++i) diffuse = std::max(diffuse, calc.hourState().orientationDiffusePeak[i]);
    return {(calc.surface(1).solAirHistory[1] - 74.0f) * 1.45f / 0.7f, diffuse};
}
} // namespace

TEST(LoadHour, SideFinsShadeTheSunOnTheirSide)
{
    // A fin 20 degrees off the wall's normal on its side: with the sun
    // between it and 90 degrees further round (or more than 270 degrees
    // behind it), it cuts direct and diffuse by 1 - v, else the diffuse only.
    struct FinCase {
        char fin;
        float orientation;
        float sunAzimuth;
        bool direct;  // the direct part is cut too
    };
    const FinCase cases[] = {
        {'L', 180, 180, false},  // sun on the wall's normal: left fin at 200
        {'L', 180, 230, true},
        {'L', 350, 5, false},    // fin at 370 - 360 = 10, sun 5 degrees short of it
        {'L', 300, 20, true},    // fin at 320, sun 300 degrees behind it
        {'R', 180, 180, false},  // right fin at 160
        {'R', 180, 130, true},
        {'R', 10, 355, false},   // fin at -10 + 360 = 350, sun 5 degrees past it
        {'R', 40, 320, true},    // fin at 20, sun 300 degrees past it
    };
    for (const auto& c : cases) {
        const WallSun open = sunOnWall(c.orientation, c.sunAzimuth, 'N', 0.5f);
        const WallSun shaded = sunOnWall(c.orientation, c.sunAzimuth, c.fin, 0.5f);
        const std::string what = std::string(1, c.fin) + " wall " + std::to_string(c.orientation) + " sun "
                                + std::to_string(c.sunAzimuth);
        ASSERT_GT(open.diffuse, 20) << what;
        EXPECT_NEAR(shaded.diffuse, 0.5f * static_cast<float>(open.diffuse), 1.0f) << what;
        const float openDirect = open.total - static_cast<float>(open.diffuse);
        const float shadedDirect = shaded.total - static_cast<float>(shaded.diffuse);
        ASSERT_GT(openDirect, 10.0f) << what;
        EXPECT_NEAR(shadedDirect, c.direct ? 0.5f * openDirect : openDirect, 1.0f) << what;
        if (c.direct) {
            EXPECT_NEAR(shaded.total, 0.5f * open.total, 0.01f) << what;
        }
    }
}

TEST(LoadHour, WindowSolarAndConduction)
{
    Building b("window");
    b.addSurface(0, 180, 3, 100);  // a window-only record
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 12, 74, 50, 0, 30, 180, 200, 30);
    calc.hour(1, 1.0f, 1);
    const auto& z = calc.zone(1);
    EXPECT_NEAR(z.glassTransmitted, 13072.1f, 1.0f);
    EXPECT_NEAR(z.glassSolar, 14889.7f, 1.5f);
    EXPECT_NEAR(z.glassAbsorbedConducted, 1901.67f, 0.5f);
    EXPECT_NEAR(z.components[kWindowConduction], 84.02f, 0.1f);
    EXPECT_NEAR(z.components[kWindowSolar], 14889.7f, 1.5f);

    // At night only conduction: U 0.4201 x 100 x (60 - air), at the air of
    // the hour before.
    const float air = z.airTemp;
    setWeather(*b.s, 13, 60, 40);
    calc.hour(1, 1.0f, 1);
    EXPECT_NEAR(calc.zone(1).glassAbsorbedConducted, 0.420112f * 100 * (60 - air), 0.05f);
    EXPECT_EQ(calc.zone(1).glassSolar, 0.0f);
}

namespace {
// The bare zone: 1000 sq.ft. x 10 ft, internal mass 20 lb/sq.ft. (capacity
// 2100, capacitance 390), interior area 3264.9 sq.ft.
Building bareZone(const char* name)
{
    Building b(name);
    b.zone().internalMass = 20;
    return b;
}
} // namespace

TEST(LoadHour, ZoneNeedingCooling)
{
    Building b = bareZone("cooling");
    setProfile(*b.s, 6, 1, 72.0f);
    b.zone().loads[4] = 3;  // 3 kW of lights, lamp type 2
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 3, 72, 50);
    calc.hour(7, 1.0f, 1);
    const auto& z = calc.zone(1);
    // The air takes the convective 10239 x 0.2 and a fifth of the radiant
    // 10239 x 0.8 at once: 2047.8 + 1638.24 = 3686.04 Btu/h. The mass
    // (capacity 2100, exchange 3558.75 Btu/h F) absorbs the other 6552.96
    // and, warming within the hour, passes 1 - 2100 (1 - e^-1.69464) / 3558.75
    // = 0.518285 of it on to the air: 3396.30. It would float to 72 + 7082.34
    // / (390 + 1714.30); held at the 72 F set point.
    EXPECT_NEAR(calc.hourState().floatTempF, 75.3656f, 1e-3f);
    EXPECT_FLOAT_EQ(z.airTemp, 72.0f);
    EXPECT_NEAR(z.totalLoad, 7082.34f, 0.05f);
    EXPECT_NEAR(z.sensibleLoad, 7082.34f, 0.05f);
    // The mass keeps 6552.96 - 3396.30 = 3156.66 Btu: 72 + 3156.66 / 2100.
    EXPECT_NEAR(z.massTemp, 73.5032f, 1e-3f);
    // Unitary rated 10 at 72 F runs at 10.213; fan 327.886 cfm at 1 in.
    EXPECT_NEAR(calc.hourState().coolingKw, 7082.34f / 10213.0f, 1e-4f);
    EXPECT_NEAR(calc.hourState().fanKw, 0.0309792f * 7082.34f / 3686.04f, 1e-6f);
    EXPECT_NEAR(calc.hourState().electricDemand, 7082.34f / 10213.0f + 0.0309792f * 7082.34f / 3686.04f + 3.0f, 1e-4f);
    EXPECT_NEAR(z.peakCoolingLoad, 7082.34f, 0.05f);
    EXPECT_NEAR(z.maxSupplyCfm, 7082.34f / 21.6f, 0.01f);
    EXPECT_NEAR(z.sensibleRatio, 1.0f, 1e-6f);
}

TEST(LoadHour, ZoneNeedingHeating)
{
    Building b = bareZone("heating");
    setProfile(*b.s, 7, 1, 72.0f);
    b.zone().infiltration = 0.5f;
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 3, 32, 20);
    calc.hour(1, 1.0f, 1);
    const auto& z = calc.zone(1);
    // Infiltration 0.5832 x 83.33 cfm at 40 F below the zone: -2099.52 Btu/h.
    // 72 - 2099.52 / (390 + 52.49 + 1714.30): air, infiltration and mass.
    EXPECT_NEAR(calc.hourState().floatTempF, 71.0266f, 1e-3f);
    EXPECT_FLOAT_EQ(z.airTemp, 72.0f);
    EXPECT_NEAR(z.totalLoad, -2099.52f, 0.05f);
    // Fuel heating at COP 0.8: 2.6244 kBtu/h of gas.
    EXPECT_NEAR(calc.hourState().gasDemand, 2.6244f, 1e-4f);
    EXPECT_NEAR(z.peakHeatingLoad, -2099.52f, 0.05f);
    EXPECT_NEAR(z.heatingCfm, 2099.52f / (38.0f * 1.08f), 0.01f);
    EXPECT_NEAR(calc.hourState().heatingLoad, -2099.52f, 0.05f);
    EXPECT_NEAR(z.components[kInfiltrationSensible], -2099.52f, 0.05f);
}

TEST(LoadHour, ZoneFloatingBetweenSetPoints)
{
    Building b = bareZone("floating");
    setProfile(*b.s, 6, 1, 80.0f);
    setProfile(*b.s, 7, 1, 60.0f);
    b.zone().infiltration = 0.5f;
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 3, 70, 50);
    calc.hour(4, 1.0f, 1);
    const auto& z = calc.zone(1);
    EXPECT_NEAR(z.airTemp, 71.9774f, 1e-3f);
    // A zone between its set points asks nothing of the system, although
    // its infiltration loses 48 Btu/h.
    EXPECT_EQ(z.totalLoad, 0.0f);
    EXPECT_EQ(calc.hourState().heatingLoad, 0.0f);
    EXPECT_EQ(calc.hourState().gasDemand, 0.0f);
    EXPECT_EQ(calc.hourState().coolingLoad, 0.0f);
}

TEST(LoadHour, EconomiserHour)
{
    for (char econ : {'Y', 'N'}) {
        Building b = bareZone("economiser");
        setProfile(*b.s, 6, 1, 72.0f);
        b.zone().loads[4] = 3;
        b.zone().economizer = econ;
        LoadCalc calc(*b.s);
        ASSERT_EQ(calc.setup(), 0);
        setWeather(*b.s, 3, 50, 40);
        calc.hour(4, 1.0f, 1);
        if (econ == 'Y') {
            EXPECT_EQ(calc.zone(1).totalLoad, 0.0f);
            EXPECT_FLOAT_EQ(calc.zone(1).freeCoolingHours, 1.0f);
            EXPECT_EQ(calc.hourState().coolingKw, 0.0f);
        } else {
            EXPECT_NEAR(calc.zone(1).totalLoad, 7082.34f, 0.05f);
            EXPECT_EQ(calc.zone(1).freeCoolingHours, 0.0f);
        }
    }
}

TEST(LoadHour, ZoneWithoutOutdoorAirKeepsItsLatentLoad)
{
    Building b = bareZone("latent");
    setProfile(*b.s, 6, 1, 72.0f);
    b.zone().loads[4] = 3;
    b.zone().loads[1] = 5;  // five people: 1250 sensible, 1000 latent
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    setWeather(*b.s, 3, 72, 50);
    calc.hour(7, 1.0f, 1);
    const auto& z = calc.zone(1);
    // Lights as in the cooling hour (7082.34) and the people's 1250 x 0.67
    // convective with a fifth of their 1250 x 0.33 radiant at once, and
    // 0.518285 of the mass's 330 share: 920 + 171.03 = 1091.03 more.
    EXPECT_NEAR(z.sensibleLoad, 8173.37f, 0.05f);
    EXPECT_NEAR(z.totalLoad, 8173.37f + 1000.0f, 0.05f);
    EXPECT_FLOAT_EQ(z.components[kPeopleLatent], 1000.0f);
}

TEST(LoadHour, HeavyMassTakesTheExactStepAndLightMassStaysBounded)
{
    {
        Building b = bareZone("heavy_mass");
        b.zone().internalMass = 40;  // capacity 4200 against an exchange of 3558.75
        setProfile(*b.s, 6, 1, 72.0f);
        b.zone().loads[4] = 3;
        LoadCalc calc(*b.s);
        ASSERT_EQ(calc.setup(), 0);
        setWeather(*b.s, 3, 72, 50);
        calc.hour(7, 1.0f, 1);
        // Toward air + 6552.96 / 3558.75 by 1 - e^(-3558.75 / 4200).
        EXPECT_NEAR(calc.zone(1).massTemp, 72.0f + (1.0f - std::exp(-3558.753f / 4200.0f)) * 6552.96f / 3558.753f, 1e-3f);
    }
    // No internal mass: capacity 100 against an exchange of 3558.75. Days
    // of swinging weather leave the mass between the air's extremes.
    Building b("light_mass");
    b.zone().infiltration = 0.5f;
    b.zone().loads[4] = 1;
    b.addSurface(400, 180, 3, 80);
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    float lo = 1e9f, hi = -1e9f;
    for (int d = 0; d < 10; ++d)
        for (int h = 1; h <= 24; ++h) {
            const bool sun = h > 6 && h < 18;
            setWeather(*b.s, h, 40.0f + 15.0f * std::sin(static_cast<float>(h) / 3.82f), 30, 8, sun ? 40.0f : 0.0f,
                       90.0f + 15.0f * static_cast<float>(h - 6), 200, 30);
            calc.hour(1, 1.0f, 1);
            lo = std::min(lo, calc.zone(1).airTemp);
            hi = std::max(hi, calc.zone(1).airTemp);
            ASSERT_TRUE(std::isfinite(calc.zone(1).massTemp));
        }
    EXPECT_GT(calc.zone(1).massTemp, lo - 20.0f);
    EXPECT_LT(calc.zone(1).massTemp, hi + 20.0f);
}

TEST(LoadHour, PeakHoursOnTheTwelveHourClock)
{
    struct Case {
        int hour;
        int clock;
        const char* text;
    };
    for (const Case c : {Case{24, 12, "A.M."}, Case{12, 12, "P.M."}, Case{11, 11, "A.M."}, Case{13, 1, "P.M."}}) {
        Building b = bareZone("clock");
        setProfile(*b.s, 6, 1, 72.0f);
        b.zone().loads[4] = 3;
        LoadCalc calc(*b.s);
        ASSERT_EQ(calc.setup(), 0);
        setWeather(*b.s, c.hour, 72, 50);
        calc.hour(7, 1.0f, 1);
        EXPECT_EQ(b.s->yearPeak.peakCoolHour, c.clock) << c.hour;
        EXPECT_EQ(b.s->yearPeak.peakCoolAmPm, c.text) << c.hour;

        Building w = bareZone("clock_cold");
        w.zone().infiltration = 0.5f;
        LoadCalc cold(*w.s);
        ASSERT_EQ(cold.setup(), 0);
        setWeather(*w.s, c.hour, 10, 0);
        cold.hour(1, 1.0f, 1);
        EXPECT_EQ(w.s->yearPeak.minHour, c.clock) << c.hour;
        EXPECT_EQ(w.s->yearPeak.minAmPm, c.text) << c.hour;
        EXPECT_FLOAT_EQ(w.s->yearPeak.minDb, 10.0f);
    }
}

TEST(LoadHour, EndOfDayCapturesPeakDays)
{
    Building b = bareZone("peak_days");
    setProfile(*b.s, 6, 1, 72.0f);
    b.zone().loads[4] = 3;
    LoadCalc calc(*b.s);
    ASSERT_EQ(calc.setup(), 0);
    for (int h = 1; h <= 24; ++h) {
        setWeather(*b.s, h, 72, 50);
        calc.hour(7, 1.0f, 1);
    }
    calc.endDay(7, 1.0f);
    // The first day is taken as both peak days.
    EXPECT_GT(calc.dayState().summerElectric[5], 3.0f);
    EXPECT_EQ(calc.dayState().winterElectric[5], calc.dayState().summerElectric[5]);
    EXPECT_EQ(calc.dayState().summerCapture, 0);
    EXPECT_EQ(calc.dayState().winterCapture, 0);
}
