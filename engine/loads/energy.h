// The hourly load calculation: one object whose entry points share its state
// for the whole run.
#pragma once

#include "engine/driver/storage.h"

namespace tavo {

class LoadCalc {
public:
    explicit LoadCalc(EngineStorage& storage);

    // The set-up pass, called once before the simulation. Returns the number
    // of input errors it found; the caller adds them to InputErrorCount.
    int setup();
    // One simulated hour; the day type is 1 Monday-Friday, 2 Saturday, 3 Sunday.
    void hour(int month, float dayWeight, int dayType);
    void endDay(int month, float dayWeight);
    void endMonth(int month, float dayWeight);
    void endRun();

private:
    EngineStorage& s_;
};

} // namespace tavo
