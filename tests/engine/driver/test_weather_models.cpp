// Random generator, sun and sky, and the synthesis routines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/driver/rand1.h"
#include "engine/driver/solar.h"
#include "engine/driver/synth.h"

using namespace tavo;

namespace {

// The first draw seeds the stream; the rest pass 0.111, which only advances it, as the
// positive-argument test shows.
std::vector<double> draws(double seed, int n)
{
    std::vector<double> v{RAND1(seed)};
    for (int k = 1; k < n; ++k)
        v.push_back(RAND1(0.111));
    return v;
}

}  // namespace

TEST(Rand1, SameSeedSameSequenceAndValuesInRange)
{
    const auto a = draws(-12345.0, 200);
    const auto b = draws(-12345.0, 200);
    EXPECT_EQ(a, b);
    for (double x : a) {
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // Another seed gives another stream.
    EXPECT_NE(draws(-54321.0, 200), a);
    // Distinct values: no short cycle.
    EXPECT_GT(std::set<double>(a.begin(), a.end()).size(), 190u);
}

// A zero seed reads the clock; a fixed reading makes the stream repeatable.
TEST(Rand1, ZeroSeedReadsTheClockTestsCanFix)
{
    setRand1Clock([] { return ClockReading{10, 20, 30, 40}; });
    const auto a = draws(0.0, 50);
    const auto b = draws(0.0, 50);
    // One changed clock field changes the stream.
    setRand1Clock([] { return ClockReading{10, 20, 31, 40}; });
    const auto c = draws(0.0, 50);
    setRand1Clock({});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // 40*1000 + 30*100 + 20*10 + 10 = 43210, scaled into [0, 1) by tenths.
    EXPECT_EQ(a, draws(-43210.0, 50));
}

TEST(Rand1, PositiveArgumentOnlyAdvances)
{
    RAND1(-7.0);
    // The comma operator keeps the later draw, so this holds the third value after seeding.
    const double second = (RAND1(0.111), RAND1(0.111));
    RAND1(-7.0);
    // Reseeding with -7 restarts the stream; 5.0 and 99.0 then act as plain advances, giving the
    // third value again.
    RAND1(5.0);
    EXPECT_EQ(RAND1(99.0), second);
}

TEST(Rand1, SeedFiveStartsNearOneHalf)
{
    // 5 scaled once by the single-precision tenth.
    const double first = RAND1(-5.0);
    EXPECT_NEAR(first, 0.5, 1e-5);
    EXPECT_NE(RAND1(0.111), first);
}

TEST(Rand1, DegenerateSeedsStillGiveVaryingStreams)
{
    // frac(23 x) keeps 0 at 0, 0.5 at 0.5 and 0.25 cycling with 0.75.
    setRand1Clock([] { return ClockReading{0, 0, 0, 0}; });
    // The generator is fed a zero clock reading, so the zero seed is one more repeatable start.
    for (double seed : {0.0, -0.5, -0.25, -0.125, -1e-30}) {
        const auto v = draws(seed, 100);
        const std::set<double> distinct(v.begin(), v.end());
        EXPECT_GT(distinct.size(), 90u) << "seed " << seed;
        EXPECT_EQ(v, draws(seed, 100)) << "seed " << seed;
    }
    setRand1Clock({});
}

TEST(Solar, ReferencePositionWithinOneDegree)
{
    // 17 Oct 2003 12:30:30 local standard time, UTC-7, 39.742476 N,
    // 105.1786 W: zenith 50.11, azimuth 194.34 degrees. The model's cosine
    // declination is about 0.9 degrees off on this day, so the tolerance
    // is 1 degree for both angles.
    const Latitude lat = Latitude::fromDegrees(39.742476);
    // The site's offset from the -105 meridian in hours: 0.1786 / 15, about 0.0119.
    const double correction = -(-105.1786 - -105.0) / 15.0;
    const SunDay day = sunDay(290, lat, correction);
    // Local time of 12:30:30 in hours, added to the day's offset.
    const SunHour p = sunPosition(day, lat, day.offset + 12.0 + 30.5 / 60.0);
    EXPECT_NEAR(90.0 - p.altDeg, 50.11, 1.0);
    EXPECT_NEAR(p.azDeg, 194.34, 1.0);
}

TEST(Solar, DailyGeometryEdgeCases)
{
    double decl, sind, eqt, e0, a;
    SOLAR(172, decl, sind, eqt, e0, a);
    EXPECT_NEAR(sind, 0.398721, 1e-9);
    // Days 80 and 264 lie near the equinoxes: the declination sine is near 0 and w near pi / 2 at
    // 45 degrees.
    for (int d : {80, 264}) {
        const SunDay s = sunDay(d, Latitude::fromDegrees(45), 0);
        EXPECT_NEAR(s.sinDecl, 0.0, 0.02);
        EXPECT_NEAR(s.w, kSunPi / 2, 0.03);
    }
    // At 70 degrees north, day 355 gives w = pi and h0 = 1, while day 172 gives w = 0 and sunrise
    // at 0.
    const SunDay night = sunDay(355, Latitude::fromDegrees(70), 0);
    EXPECT_EQ(night.w, kSunPi);
    EXPECT_EQ(night.h0, 1.0);
    const SunDay allDay = sunDay(172, Latitude::fromDegrees(70), 0);
    EXPECT_EQ(allDay.w, 0.0);
    EXPECT_EQ(allDay.sunriseSolar, 0.0);
    // The azimuth is never exactly north or south.
    const Latitude l40 = Latitude::fromDegrees(40);
    const SunHour noon = sunPosition(sunDay(100, l40, 0), l40, 12.0);
    // Even at solar noon the cosine of the azimuth is held to a magnitude of 0.99.
    EXPECT_NEAR(std::fabs(noon.cosAz), 0.99, 1e-12);
}

TEST(Sky, CloudCoverAndCoefficients)
{
    struct Case {
        double kt, cloud;
    } cases[] = {{0.1, 1.0}, {0.29, 1.0}, {0.3, 1.83 - 0.84}, {0.65, 1.83 - 1.82}, {0.7, 0.0}, {0.8, 0.0}};
    for (const Case& c : cases) {
        double cloud, bclr, bcld;
        SKY(c.kt, 1.0, 6.0, 2500.0, 380.0, cloud, bclr, bcld);
        EXPECT_NEAR(cloud, c.cloud, 1e-12) << c.kt;
        EXPECT_GE(bclr, 0.1);
        EXPECT_GE(bcld, 0.1);
        EXPECT_TRUE(std::isfinite(bclr) && std::isfinite(bcld));
    }
    // A polar night gives no day length; the coefficients stay finite.
    double cloud, bclr, bcld;
    // A negative second argument leaves no day length, yet both coefficients must stay finite.
    SKY(0.5, -0.3, 12.0, 1.0, 380.0, cloud, bclr, bcld);
    EXPECT_TRUE(std::isfinite(bclr) && std::isfinite(bcld));
}

TEST(Synthesis, DeviateTablesAreAntisymmetric)
{
    // For each month length the deviates run from -2.11 to 2.11, and rank r mirrors rank n + 1 -
    // r.
    for (int n : {28, 29, 30, 31}) {
        DeviateTable z{};
        selectDeviates(n, z);
        EXPECT_DOUBLE_EQ(z[1], -2.11);
        EXPECT_DOUBLE_EQ(z[static_cast<std::size_t>(n)], 2.11);
        for (int r = 1; r <= n; ++r)
            EXPECT_DOUBLE_EQ(z[static_cast<std::size_t>(r)], -z[static_cast<std::size_t>(n + 1 - r)]) << n;
    }
    // Entries above a short month keep the last longer month's values.
    DeviateTable z{};
    selectDeviates(31, z);
    selectDeviates(28, z);
    EXPECT_DOUBLE_EQ(z[29], 1.401);
    EXPECT_DOUBLE_EQ(z[31], 2.11);
}

TEST(Synthesis, ClearnessCurves)
{
    // Four cubic curves, each evaluated at x = 10 / 30 for the third argument 11.
    auto y7 = [](double x) { return ((0.716076 * x - 1.52761) * x + 1.06215) * x + 0.6015; };
    auto y1 = [](double x) { return ((1.1565 * x - 0.85036) * x + 0.341502) * x + 0.01905; };
    auto y3 = [](double x) { return ((0.142146 * x - 0.165837) * x + 0.799791) * x + 0.0199; };
    auto y4 = [](double x) { return ((0.741052 * x - 1.47016) * x + 1.51222) * x + 0.0502; };
    const double x = 10.0 / 30.0;
    // Clearness 0.8 and 0.95 both take the highest curve unchanged.
    EXPECT_NEAR(ClearnessCurves().KTCURV(1, 0.8, 11), y7(x), 1e-12);
    EXPECT_NEAR(ClearnessCurves().KTCURV(1, 0.95, 11), y7(x), 1e-12);
    EXPECT_NEAR(ClearnessCurves().KTCURV(1, 0.2, 11), y1(x), 1e-12);
    // Below 0.2 the lowest curve is scaled by kt / 0.2: 0.1 gives half of it.
    EXPECT_NEAR(ClearnessCurves().KTCURV(1, 0.1, 11), 0.1 * 5 * y1(x), 1e-12);
    // 0.4 exactly: the third curve alone.
    EXPECT_NEAR(ClearnessCurves().KTCURV(1, 0.4, 11), y3(x), 1e-12);
    // 0.45 lies halfway between the 0.4 and 0.5 curves and gets their mean.
    EXPECT_NEAR(ClearnessCurves().KTCURV(1, 0.45, 11), 0.5 * (y3(x) + y4(x)), 1e-9);
}

TEST(Synthesis, SequenceTableProblemsAreReported)
{
    const auto dir = std::filesystem::temp_directory_path() / "tavo_seq_test";
    std::filesystem::create_directories(dir);
    WeatherSequenceTable t;
    // load returns an empty string on success and a message otherwise.
    EXPECT_NE(t.load((dir / "absent.txt").string(), 365), "");
    {
        std::ofstream f(dir / "short.txt", std::ios::binary);
        f << "Title\r\n";
        for (int d = 1; d <= 100; ++d)
            f << "1 2 3 4 5\r\n";
    }
    EXPECT_NE(t.load((dir / "short.txt").string(), 365).find("ends after day 100"), std::string::npos);
    {
        std::ofstream f(dir / "bad.txt", std::ios::binary);
        // The second row, holding a 0, is reported as day 2.
        f << "Title\r\n1,2,3,4,5\r\n1 0 3 4 5\r\n";
    }
    EXPECT_NE(t.load((dir / "bad.txt").string(), 2).find("day 2"), std::string::npos);
    {
        std::ofstream f(dir / "good.txt", std::ios::binary);
        // Rows may be comma or space separated and end in CRLF or LF; the title is cut to 40
        // characters.
        f << "A title longer than forty characters, cut there\r\n1,2,3,4,5\r\n31 30 29 28 27\n";
    }
    EXPECT_EQ(t.load((dir / "good.txt").string(), 2), "");
    EXPECT_EQ(t.title(), "A title longer than forty characters, cu");
    EXPECT_EQ(t.row(2).wind, 27);
    std::filesystem::remove_all(dir);
}

TEST(Synthesis, HourlyProfileStaysFiniteAndBounded)
{
    DeviateTable z{};
    selectDeviates(31, z);
    RAND1(-3.0);
    // Sunrise as late as noon, at 15:00, after it, and before 1:00.
    for (int sr : {0, 6, 12, 15, 18, 25}) {
        HourlyProfile p;
        // Each hour's pressure may move at most 0.1 from the last, across day boundaries, even
        // when the day's pressure drops to 29.2 on the second day.
        double prevP = 29.92;
        for (int day = 0; day < 3; ++day)
            for (int h = 1; h <= 24; ++h) {
                HourInputs in;
                in.hour = h;
                in.firstSunHour = sr;
                in.tmin = 40;
                in.tmax = 60;
                in.tminTomorrow = 42;
                in.dp0 = 30;
                in.dp1 = 38;
                in.dp0Tomorrow = 33;
                in.dayPressure = day == 1 ? 29.2 : 29.92;
                in.depression = 18;
                in.dayWind = 10;
                const HourOutputs o = p.TEMPER(in, z);
                ASSERT_TRUE(std::isfinite(o.dryBulb) && std::isfinite(o.dewPoint)) << sr << " " << h;
                EXPECT_LE(o.dewPoint, o.dryBulb);
                // The dry bulb stays between the day's minimum and maximum for every sunrise hour.
                EXPECT_GE(o.dryBulb, 40 - 1e-9);
                EXPECT_LE(o.dryBulb, 60 + 1e-9);
                if (day > 0 || h > 1) {
                    EXPECT_LE(std::fabs(o.pressure - prevP), 0.1 + 1e-12);
                }
                prevP = o.pressure;
                EXPECT_GE(o.wind, 0.0);
            }
    }
}
