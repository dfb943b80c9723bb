#pragma once
// The engine's one pseudo-random generator.
#include <functional>

namespace tavo {

// Time of day used when the generator is seeded with 0.
struct ClockReading {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// Replaces the clock the zero seed reads (tests fix it); an empty function
// restores the system clock.
void setRand1Clock(std::function<ClockReading()> clock);

// X < 0 restarts the sequence from -X, X == 0 restarts it from the clock,
// X > 0 only advances it. Returns the next number in [0, 1).
double RAND1(double x);

}  // namespace tavo
