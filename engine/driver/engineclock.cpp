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

}  // namespace tavo
