#include "engine/loads/decfac.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavo;

namespace {

// The slab model written out independently in double precision.
double amplitude(double r, double c, double k)
{
    const double hi = 1.4705882, ho = 5.882353, q = hi / ho;
    double s = std::sqrt(c * 0.1309) * std::sqrt(k);
    double x = std::min(s * r, 174.0);
    double y = s / hi;
    double ch = std::cosh(x), sh = std::sinh(x);
    double p1 = std::cos(x) * ch + std::sin(x) * sh;
    double p2 = std::cos(x) * ch - std::sin(x) * sh;
    double p3 = std::sin(x) * ch;
    double p4 = std::cos(x) * sh;
    double re = p3 / y + (q + 1) * p1 + 2 * q * y * p4;
    double im = p4 / y + (q + 1) * p2 - 2 * q * y * p3;
    return std::sqrt(2 / (re * re + im * im));
}

double expected(double u, double lag)
{
    double r = 1 / u - 0.85;
    if (r <= 0)
        r = 0.1;
    double c = std::pow(lag, 1.13) / std::pow(0.55 * r, 1.724);
    return std::min(1.0, (amplitude(r, c, 1) + amplitude(r, c, 2)) / 2 * 1.4705882 / u);
}

float decfac(float u, float df, float lag)
{
    DECFAC(u, df, lag);
    return df;
}

} // namespace

TEST(DecrementFactor, FollowsTheSlabModel)
{
    // U 0.1 with an 8-hour lag: a heavy, well-insulated wall.
    float df = decfac(0.1f, 0.0f, 8.0f);
    EXPECT_NEAR(df, expected(0.1, 8), 1e-4);
    EXPECT_GT(df, 0.0f);
    EXPECT_LT(df, 0.5f);
    for (auto [u, lag] : {std::pair{0.064, 3.0}, {0.3, 1.0}, {0.05, 12.0}, {1.5, 2.0}})
        EXPECT_NEAR(decfac(static_cast<float>(u), 0.0f, static_cast<float>(lag)), expected(u, lag), 1e-4) << u << " " << lag;
}

TEST(DecrementFactor, Limits)
{
    EXPECT_EQ(decfac(0.1f, 0.0f, 0.0f), 1.0f);    // no lag: undamped
    EXPECT_EQ(decfac(0.5f, 0.3f, -2.0f), 1.0f);
    EXPECT_EQ(decfac(0.0f, 0.0f, 8.0f), 0.0f);    // U 0 leaves the value
    EXPECT_EQ(decfac(0.0f, 0.7f, 8.0f), 0.7f);
    EXPECT_LE(decfac(2.0f, 0.0f, 0.5f), 1.0f);   // never above 1
    float heavy = decfac(0.02f, 0.0f, 24.0f);     // very heavy: near 0, still finite
    EXPECT_TRUE(std::isfinite(heavy));
    EXPECT_LT(heavy, 0.05f);
    EXPECT_LT(heavy, decfac(0.02f, 0.0f, 12.0f)); // more lag, more damping
    // A slab of exactly no resistance (1/U equal to the films) stays finite.
    float u = 1.0f / 0.85f;
    float edge = decfac(u, 0.0f, 4.0f);
    EXPECT_TRUE(std::isfinite(edge));
    EXPECT_LE(edge, 1.0f);
}
