#pragma once
// Weather synthesis from monthly statistics: the day generator, the day's
// clearness and the hourly profile.
#include <array>
#include <string>

namespace tavo {

// Standard-normal deviates by rank 1..31 (index 0 unused).
using DeviateTable = std::array<double, 32>;

// Copies the deviates of an n-day month into the working table; entries
// above n keep what the last longer month left there. Any n other than
// 28..30 takes the 31-day table.
void selectDeviates(int daysInMonth, DeviateTable& table);

// Ranks of each day of the year within its month: mean dry bulb, maximum
// dry bulb, dew point, clearness and wind.
struct SequenceRanks {
    int mean = 0, max = 0, dewPoint = 0, clearness = 0, wind = 0;
};

class WeatherSequenceTable {
public:
    // Reads a title line and then `days` rows of five ranks. Returns an
    // empty text on success, else what is wrong (missing file, short or bad
    // row, rank outside 1..31).
    std::string load(const std::string& path, int days);
    const std::string& title() const { return title_; }
    int days() const { return days_; }
    const SequenceRanks& row(int day) const { return rows_[static_cast<std::size_t>(day)]; }

private:
    std::string title_;
    int days_ = 0;
    std::array<SequenceRanks, 367> rows_{};
};

// Table file name for the run, relative to the working folder.
std::string sequenceTableName(bool leapYear, double latitude);

// Daily clearness from the monthly clearness and the clearness rank.
class ClearnessCurves {
public:
    double KTCURV(int month, double ktm, int rank);

private:
    int monthSeen_ = -1;
    int lower_ = 1, upper_ = 1;
    double frac_ = 0.0;
};

struct MonthStats {
    double dbMean = 0, dbStd = 0, maxMean = 0, maxStd = 0, dpMean = 0, dpStd = 0, wind = 0;
};

struct DesignDays {
    double heatingDb = 0, coolingDb = 0, dewPoint = 0, wetBulb = 0;
    int monthHighest = 0, monthLowest = 0;
};

struct GeneratedDay {
    double tmin = 0, tmean = 0, tmax = 0;
    double dp0 = 0, dpm = 0, dp1 = 0;
    double pressure = 0, kt = 0, wind = 0;
    int rank = 0;
};

// Wet bulb of (dry bulb, dew point) and dew point of (dry bulb, wet bulb) at
// a pressure; the day generator's design-day rule needs both.
double designWetBulb(double db, double dp, double p);
double designDewPoint(double db, double wb, double p);

class DayGenerator {
public:
    explicit DayGenerator(const WeatherSequenceTable& table) : table_(table) {}

    // One generated day. prevEndDewPoint is the previous day's end dew point.
    GeneratedDay STCURV(double ktm, const MonthStats& stats, double pbar,
                        double prevEndDewPoint, int loopMonth, const DesignDays& design,
                        const DeviateTable& z, int sequenceDay);

private:
    const WeatherSequenceTable& table_;
    ClearnessCurves curves_;
    SequenceRanks ranks_{};
    bool firstCall_ = true;
};

struct HourInputs {
    int hour = 1;
    int firstSunHour = 6;
    double tmin = 0, tmax = 0, tminTomorrow = 0;
    double dp0 = 0, dp1 = 0, dp0Tomorrow = 0;
    double dayPressure = 29.92;
    double depression = 0;  // mean dry bulb - mean dew point of the day
    double dayWind = 0;
};

struct HourOutputs {
    double dryBulb = 0, dewPoint = 0, pressure = 0, wind = 0;
};

// Spreads a generated day over 24 clock hours: minimum at sunrise, maximum
// at 15:00, next day's minimum at the next sunrise.
class HourlyProfile {
public:
    HourOutputs TEMPER(const HourInputs& in, const DeviateTable& z);

private:
    bool started_ = false;
    double mean_ = 0, amp_ = 0, period_ = 1, meanD_ = 0, ampD_ = 0, prevP_ = 0;
};

}  // namespace tavo
