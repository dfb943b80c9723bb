// Every report date and time the engine writes, pinned for the life of the
// object, so two runs compare line for line whenever the clock moves.
#pragma once

#include "engine/driver/engineclock.h"

#include <ctime>

namespace tavo::test {

struct FixedEngineClock {
    FixedEngineClock()
    {
        tavo::setEngineClock([] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 11;
            t.tm_mday = 14;
            t.tm_hour = 9;
            t.tm_min = 5;
            t.tm_sec = 30;
            return t;
        });
    }
    ~FixedEngineClock() { tavo::setEngineClock({}); }
    FixedEngineClock(const FixedEngineClock&) = delete;
    FixedEngineClock& operator=(const FixedEngineClock&) = delete;
};

}  // namespace tavo::test
