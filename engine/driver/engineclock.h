#pragma once
// The wall clock every report heading and the present-worth reference year
// read, in one place so that a test can fix it and compare whole runs.
#include <ctime>
#include <functional>

namespace tavo {

// The local date and time now, or the fixed one a test set.
std::tm engineLocalTime();

// Replaces the clock (tests fix it); an empty function restores the system clock.
void setEngineClock(std::function<std::tm()> clock);

// The calendar of the project year: Gregorian (1900 and 2100 are not leap
// years, 2000 is), and the weekday of 1 January, 1 for Sunday to 7.
bool isLeapYear(int year);
int jan1Weekday(int year);

}  // namespace tavo
