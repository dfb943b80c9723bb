#include "engine/driver/rand1.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace tavo {
namespace {

std::function<ClockReading()> g_clock;
double g_s = 0.0;

// Some starts (0.1, 0.3, 0.05 and other short decimals among them) fall
// into a cycle of a few values, since the step keeps their few digits
// exact. A watch catches any cycle up to kLongestWatched draws: the value
// of a mark comes back only on such a cycle, and the stream then moves off
// it. A stream on a longer cycle never meets its mark and stays as it was.
constexpr long long kLongestWatched = 1LL << 16;
double g_mark = -1.0;
long long g_span = 1;   // draws between two marks, doubling up to kLongestWatched
long long g_since = 0;  // draws since the last mark

void restartWatch()
{
    g_mark = -1.0;
    g_span = 1;
    g_since = 0;
}

// The single-precision constants the generator has always used, in double.
constexpr double kTenth = static_cast<double>(0.1f);
constexpr double kSmall = static_cast<double>(1e-5f);

ClockReading systemClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tmv{};
    localtime_r(&t, &tmv);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return {tmv.tm_hour, tmv.tm_min, tmv.tm_sec, static_cast<int>(ms / 10)};
}

// Scales a start value into [0, 1) the way every draw does.
double scaleDown(double s)
{
    while (s >= 1.0)
        s *= kTenth;
    return s;
}

// frac(23 s) keeps a start value with few binary digits on a short cycle:
// 0 stays 0, 0.5 stays 0.5, 0.25 alternates with 0.75. Such starts are
// moved once by a fixed irrational-looking step, so the same seed still
// gives the same stream in every run.
double undegenerate(double s)
{
    const double scaled = std::ldexp(s, 24);
    if (s == 0.0 || scaled == std::floor(scaled)) {
        s += 0.6180339887498949;
        s -= std::floor(s);
    }
    return s;
}

double step(double s)
{
    for (;;) {
        if (s < 1.0) {
            const double a = s * 1e8;
            const double b = 23.0 * a;
            s = (b - 1e8 * std::floor(b / 1e8)) / 1e8;
            if (s < kSmall)
                s = std::fabs(s * 1e4);
            if (s == 0.0)
                s = undegenerate(s);
            if (s < 1.0)
                return s;
        }
        s *= kTenth;
    }
}

}  // namespace

void setRand1Clock(std::function<ClockReading()> clock)
{
    g_clock = std::move(clock);
}

double RAND1(double x)
{
    if (x <= 0.0)
        restartWatch();
    if (x == 0.0) {
        const ClockReading c = g_clock ? g_clock() : systemClock();
        g_s = undegenerate(scaleDown(c.hundredths * 1000.0 + c.seconds * 100.0 +
                                     c.minutes * 10.0 + c.hours));
    } else if (x < 0.0) {
        g_s = undegenerate(scaleDown(-x));
    }
    g_s = step(g_s);
    if (g_s == g_mark) {
        g_s += 0.6180339887498949;
        g_s -= std::floor(g_s);
        restartWatch();
    } else if (++g_since >= g_span) {
        g_mark = g_s;
        g_since = 0;
        g_span = std::min(2 * g_span, kLongestWatched);
    }
    return g_s;
}

}  // namespace tavo
