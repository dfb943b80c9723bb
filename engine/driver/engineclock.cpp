/*
 * Serves the engine's local time, from a function a test installed through setEngineClock or else
 * the system clock, and the Gregorian calendar rules for a project year.
 */
#include "engine/driver/engineclock.h"

#include <utility>

namespace tavo {
namespace {

std::function<std::tm()> g_clock;

}  // namespace

std::tm engineLocalTime()
{
    if (g_clock)
        return g_clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

void setEngineClock(std::function<std::tm()> clock)
{
    g_clock = std::move(clock);
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int jan1Weekday(int year)
{
    // The lambda keeps each remainder in 0 to b - 1 even for a year of zero or less, where % alone
    // would go negative.
    const auto mod = [](long a, long b) { return ((a % b) + b) % b; };
    const long p = static_cast<long>(year) - 1;
    return static_cast<int>(mod(1 + 5 * mod(p, 4) + 4 * mod(p, 100) + 6 * mod(p, 400), 7)) + 1;
}

}  // namespace tavo
