// Operating efficiency of HVAC types and daylight of one window, against
// values worked out by hand from the correlations.
#include "engine/loads/dalite8.h"
#include "engine/loads/syscop.h"

#include <gtest/gtest.h>

using namespace tavo;

namespace {
float syscop(float db, float wb, float tmean, float load, float cap, int type, float rated)
{
    float eff = rated;
    SYSCOP(db, wb, tmean, load, cap, type, rated, eff);
    return eff;
}
} // namespace

TEST(Syscop, RatedTypesIgnoreWeather)
{
    EXPECT_FLOAT_EQ(syscop(105, 80, 90, 5000, 10000, 6, 11.5f), 11.5f);
    EXPECT_FLOAT_EQ(syscop(20, 15, 30, 0, 0, 15, 9.0f), 9.0f);
}

TEST(Syscop, ChillerAtFullAndPartLoad)
{
    // Rated 10, wet bulb 75 (condenser water 82 F), warm day (chilled water 40 F).
    EXPECT_NEAR(syscop(95, 75, 80, 12000, 12000, 1, 10), 8.8424f, 1e-3);
    // A load of 0 and a zone that never cooled both run at the 0.1 part-load ratio.
    EXPECT_NEAR(syscop(95, 75, 80, 1200, 12000, 2, 10), 5.2488f, 1e-3);
    EXPECT_NEAR(syscop(95, 75, 80, 0, 12000, 5, 10), 5.2488f, 1e-3);
    EXPECT_NEAR(syscop(95, 75, 80, 0, 0, 7, 10), 5.2488f, 1e-3);
    // Loads above the peak are held at full load.
    EXPECT_NEAR(syscop(95, 75, 80, 24000, 12000, 0, 10), 8.8424f, 1e-3);
    // Wet bulb 40 gives condenser water 50 (not 47); a mean of exactly 65 F gives 46 F chilled water.
    EXPECT_NEAR(syscop(60, 40, 65, 6000, 12000, 1, 10), 7.7897f, 1e-3);
}

TEST(Syscop, PackagedAndUnitary)
{
    EXPECT_NEAR(syscop(95, 75, 70, 1, 1, 3, 10), 8.09924f, 1e-3);
    // A mean of exactly 55 F takes the cool-weather bonus.
    EXPECT_NEAR(syscop(50, 45, 55, 1, 1, 4, 10), 12.65163f, 1e-3);
    EXPECT_NEAR(syscop(95, 75, 70, 1, 1, 11, 10), 7.87116f, 1e-3);
    EXPECT_NEAR(syscop(95, 75, 70, 1, 1, 22, 10), 7.87116f, 1e-3);  // above 15: unitary
}

namespace {
DaylightTable plainTable()
{
    DaylightTable t;
    for (int j = 1; j <= 5; ++j) {
        t.t[1][j][1] = 10.0f * j;
        t.t[1][j][2] = 5.0f * j;
        t.t[1][j][3] = 3.0f * j;
    }
    return t;
}

DaylightWindow plainWindow()
{
    DaylightWindow w;
    w.ib = 100;
    w.gh = 200;
    w.dh = 50;
    w.rho = 0.2f;
    w.cc = 0.2f;
    w.fd = 1;
    w.y = 0.5f;
    w.depth = 20;
    w.len = 10;
    w.top = 8;
    w.sill = 3;
    w.area = 20;
    w.target = 1000;
    w.tauv = 0.7f;
    w.tau = 1;
    return w;
}
} // namespace

TEST(Dalite8, PlainWindowClearAndOvercast)
{
    const DaylightTable t = plainTable();
    DaylightWindow w = plainWindow();
    // Two 10 ft segments at 1.25 and 2.5 head heights, interpolated in the table.
    EXPECT_NEAR(DALITE8(w, t), 410.117f, 0.05f);
    w.cc = 0.8f;
    const float overcast = DALITE8(w, t);
    EXPECT_NEAR(overcast, 46.282f, 0.01f);
    w.ib = 0;  // the direct beam plays no part under an overcast sky
    EXPECT_FLOAT_EQ(DALITE8(w, t), overcast);
}

TEST(Dalite8, LimitsAndDegenerateWindows)
{
    const DaylightTable t = plainTable();
    DaylightWindow w = plainWindow();
    w.target = 1;  // each segment is held at the target
    EXPECT_FLOAT_EQ(DALITE8(w, t), 1.0f);

    w = plainWindow();
    w.depth = 100;  // 12 segments; those beyond 9.76 head heights add nothing
    EXPECT_NEAR(DALITE8(w, t), 212.881f, 0.05f);

    w = plainWindow();
    w.sill = w.top;  // no window height
    EXPECT_EQ(DALITE8(w, t), 0.0f);
    w = plainWindow();
    w.len = 0;
    EXPECT_EQ(DALITE8(w, t), 0.0f);
    w = plainWindow();
    w.top = 0;
    w.sill = -1;
    EXPECT_EQ(DALITE8(w, t), 0.0f);
}

TEST(Dalite8, LightShelfRowSearchStopsAtExactKeys)
{
    DaylightTable t;
    for (int r = 5; r <= 19; ++r) {
        t.k1[r] = 0.5f * r;
        t.k2[r] = 1.5f;
        for (int j = 1; j <= 5; ++j) t.t[r][j][3] = static_cast<float>(r);  // row number as overcast share
    }
    DaylightWindow w = plainWindow();
    w.kind = 'L';
    w.cc = 0.9f;
    w.ov = 0;
    w.ov2 = 2;
    w.shelf = 1.5f;
    w.refl = 0.9f;
    w.taus = 0.6f;
    w.depth = 8;
    w.top = 8;
    // Keys (0, 1.5): distances |0 - 0.5 r| are smallest for row 5; an exact
    // match elsewhere would win.
    const float row5 = DALITE8(w, t);
    t.k1[9] = 0.0f;
    const float row9 = DALITE8(w, t);
    EXPECT_NEAR(row9 / row5, 9.0f / 5.0f, 1e-4);
}
