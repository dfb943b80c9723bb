#pragma once
// The run-control file: the nine lines of options the engine reads at its
// start ("\temp\tavo$.tmp", read by the engine as "Tavo$.tmp").
#include <array>
#include <stdexcept>
#include <string>

namespace korvelt {

struct RunControlOptions {
    int runType = 3;               // 3 HVAC run, 4 passive run
    int weatherFileFormat = 0;     // 0 generated; 1 EPW, 2 WYEC2, 3 Custom, 4 IWEC
    int evaluationYear = 2020;
    int beginDay = 1;              // day numbers in the evaluation year
    int endDay = 366;
    int hourlyOutput = 0;          // 1 = hourly files wanted
    int energyCode = 0;
    std::array<bool, 13> skippedMonths{};  // 1..12 used
    float comfortLower = 68.0f;    // in the project's temperature unit
    float comfortUpper = 79.0f;
};

// A value whose printed form would run into the engine's next field.
class FieldWidthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Weekday of 1 January: 1 Sunday .. 7 Saturday.
int Jan1WeekdayOf(int year);

// Day of the year of day/month (1 January is 1).
int DayNumberOf(int day, int month, int year);

// The file's bytes, nine CR LF lines. Throws FieldWidthError when a comfort
// limit cannot be printed inside its field.
std::string RunControlText(const RunControlOptions& options);

// Replaces "\temp\tavo$.tmp" below the program folder (written to a
// temporary name first). Throws FileError or FieldWidthError.
void WriteRunControlFile(const RunControlOptions& options);

}  // namespace korvelt
