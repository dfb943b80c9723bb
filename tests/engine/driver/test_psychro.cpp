#include "engine/driver/psychro.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavo;

TEST(Psychrometrics, SaturationPressureFormulas)
{
    // The polynomial up to 85 F, straight from its coefficients.
    for (double t : {0.0, 32.0, 41.0, 77.0, 85.0}) {
        double y = ((3.67113e-08 * t - 3.56797e-07) * t + 5.97982e-05) * t + 0.000947894;
        EXPECT_NEAR(PVSF(static_cast<float>(t)), 29.92 * y / (y + 0.622), 1e-5) << t;
    }
    EXPECT_NEAR(PVSF(85.0f), 1.2004f, 0.0005f);
    // Above 85 F the water formula: about 1 percent higher at the switch.
    EXPECT_NEAR(PVSF(85.001f), 1.2136f, 0.001f);
    EXPECT_GT(PVSF(85.001f), PVSF(85.0f));
}

TEST(Psychrometrics, AgreesWithPublishedTables)
{
    // Published saturation pressures: 77 F 0.9356 inHg, 41 F 0.2563 inHg, 100 F 1.9325 inHg.
    EXPECT_NEAR(PVSF(77.0f), 0.9356f, 0.01f);
    EXPECT_NEAR(PVSF(41.0f), 0.2563f, 0.004f);
    EXPECT_NEAR(PVSF(100.0f), 1.9325f, 0.01f);

    // 86 F dry bulb, 77 F wet bulb at 29.921 inHg: W about 0.0180, h about 40.4 Btu/lb,
    // dew point about 74.3 F, relative humidity about 67 percent.
    float db = 86.0f, wb = 77.0f, p = 29.921f, dp = 0, pv = 0, w = 0, h = 0, v = 0, rh = 0;
    PSY1(db, wb, p, dp, pv, w, h, v, rh);
    EXPECT_NEAR(w, 0.0180f, 0.0005f);
    EXPECT_NEAR(h, 40.4f, 0.6f);
    EXPECT_NEAR(dp, 74.3f, 1.0f);
    EXPECT_NEAR(rh, 67.0f, 2.0f);
    EXPECT_NEAR(v, 14.2f, 0.15f);
}

TEST(Psychrometrics, CommonRelations)
{
    float db = 70.0f, wb = 0, p = 29.92f, dp = 50.0f, pv = 0, w = 0, h = 0, v = 0, rh = 0;
    PSY2(db, wb, p, dp, pv, w, h, v, rh);
    EXPECT_FLOAT_EQ(pv, PVSF(50.0f));
    EXPECT_NEAR(w, 0.622 * pv / (p - pv), 1e-6);
    EXPECT_NEAR(h, 0.24 * 70 + (1061 + 0.444 * 70) * w, 1e-4);
    EXPECT_NEAR(v, (70 + 459.7) * 0.754 * (1 + w * 7000 / 4360) / p, 1e-4);
    EXPECT_NEAR(rh, 100 * pv / PVSF(70.0f), 1e-3);
    // Wet bulb lies between the dew point and the dry bulb; about 58.6 F in the tables.
    EXPECT_GT(wb, dp);
    EXPECT_LT(wb, db);
    EXPECT_NEAR(wb, 58.6f, 1.0f);

    // Back through PSY1 the same state returns.
    float wb2 = wb, dp2 = 0, pv2 = 0, w2 = 0, h2 = 0, v2 = 0, rh2 = 0;
    PSY1(db, wb2, p, dp2, pv2, w2, h2, v2, rh2);
    EXPECT_NEAR(dp2, 50.0f, 1.0f);
}

TEST(Psychrometrics, EdgeStates)
{
    // Saturated air: wet bulb equal to (or above) the dry bulb gives RH 100 and DP = DB.
    for (float wbIn : {60.0f, 65.0f}) {
        float db = 60.0f, wb = wbIn, p = 29.92f, dp = 0, pv = 0, w = 0, h = 0, v = 0, rh = 0;
        PSY1(db, wb, p, dp, pv, w, h, v, rh);
        EXPECT_FLOAT_EQ(wb, 60.0f);
        EXPECT_NEAR(rh, 100.0f, 1e-3);
        EXPECT_NEAR(dp, 60.0f, 0.5f);
    }
    // Very dry air: the vapour pressure floor keeps the dew point finite.
    float db = 20.0f, wb = -20.0f, p = 29.92f, dp = 0, pv = 0, w = 0, h = 0, v = 0, rh = 0;
    PSY1(db, wb, p, dp, pv, w, h, v, rh);
    EXPECT_GE(pv, 0.0001f);
    EXPECT_TRUE(std::isfinite(dp));
    // Within 1 F of the dew point the wet bulb is the mean of the two.
    EXPECT_FLOAT_EQ(WBF(50.0f, 49.5f, 20.0f, 29.92f), 49.75f);
    // At altitude the search corrects the standard-pressure correlation.
    float atAltitude = WBF(80.0f, 50.0f, 28.0f, 24.9f);
    float sea = WBF(80.0f, 50.0f, 28.0f, 29.92f);
    EXPECT_NE(atAltitude, sea);
    EXPECT_TRUE(std::isfinite(atAltitude));
    // Dew point of a vapour pressure, both branches, round trip with PVSF.
    for (float t : {35.0f, 50.0f, 75.0f})
        EXPECT_NEAR(DPF(PVSF(t)), t, 1.0f) << t;
}
