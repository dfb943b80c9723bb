// The generator's cycle length over a table of starts: short decimals, the
// few-binary-digit starts, whole numbers that scale down to them, the clock
// start and ordinary seeds. None may settle into a short cycle.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/driver/rand1.h"

using namespace tavo;

namespace {

// Draws after the start until the value drawn at `from` comes back, at most
// `limit` draws; `limit` + 1 when it does not come back.
long long recurrence(double seed, long long from, long long limit)
{
    RAND1(seed);
    for (long long i = 1; i < from; ++i)
        RAND1(0.111);
    const double x = RAND1(0.111);
    for (long long n = 1; n <= limit; ++n)
        if (RAND1(0.111) == x)
            return n;
    return limit + 1;
}

}  // namespace

TEST(Rand1Cycles, NoStartSettlesIntoAShortCycle)
{
    setRand1Clock([] { return ClockReading{0, 0, 0, 0}; });
    constexpr long long kLimit = 300000;
    for (double seed : {-0.1, -0.2, -0.3, -0.05, -0.15, -0.35, -0.4, -0.6, -0.7, -0.8, -0.9, -0.45, -0.01,
                        -0.5, -0.25, -0.125, -5.0, -1.0, -3.0, -10.0, -1e-30, 0.0, -0.83766422, -12345.0}) {
        // Well past any start-up transient, then a full watch span and more.
        EXPECT_GT(recurrence(seed, 200000, kLimit), kLimit) << "seed " << seed;
    }
    setRand1Clock({});
}

TEST(Rand1Cycles, StreamsOfShortDecimalsSpreadOverTheInterval)
{
    for (double seed : {-0.1, -0.3, -0.05}) {
        RAND1(seed);
        std::unordered_set<double> distinct;
        int low = 0;
        constexpr int kDraws = 100000;
        for (int i = 0; i < kDraws; ++i) {
            const double v = RAND1(0.111);
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
            distinct.insert(v);
            low += v < 0.5 ? 1 : 0;
        }
        EXPECT_GT(distinct.size(), static_cast<std::size_t>(kDraws * 99 / 100)) << "seed " << seed;
        EXPECT_NEAR(low, kDraws / 2, kDraws / 50) << "seed " << seed;
    }
}
