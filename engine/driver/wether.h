// The simulation driver: runs the whole simulated period.
#pragma once

#include <array>
#include <string>

#include "engine/driver/storage.h"
#include "engine/driver/wthrpt.h"

namespace tavo {

// The load calculation's four entry points as the driver calls them.
class WeatherLoadCalls {
public:
    virtual ~WeatherLoadCalls() = default;
    virtual void hour(int month, float dayWeight, int dayType) = 0;
    virtual void endDay(int month, float dayWeight) = 0;
    virtual void endMonth(int month, float dayWeight) = 0;
    virtual void endRun() = 0;
};

// What a run leaves behind besides its files.
struct WeatherRunResult {
    bool completed = false;    // false when a weather problem stopped the run
    std::string error;         // the message written for it
    std::array<int, 13> simulatedDays{};
    std::array<MonthValues, 13> months{};  // month-end statistics, I-P
};

// The time of day as the reports show it.
RunClock weatherClock();

// Runs the period with the files of storage.files. A weather file or table
// that cannot serve the run writes "** ERROR **" lines to the monitor file,
// the weather report and the main report and ends the run before its
// end-of-run entry.
WeatherRunResult runWeather(EngineStorage& storage, WeatherLoadCalls& loads);

} // namespace tavo
