#pragma once
// Lines of the weather reports: the detailed weather report, the daily
// sequence record, the hourly weather table, the weather summary table,
// report section VIII and the driver's monitor lines. Values arrive in I-P
// units; SI conversion happens here, only for writing.
#include <array>
#include <string>
#include <vector>

#include "engine/driver/storage.h"

namespace tavo {

using Lines = std::vector<std::string>;

struct RunClock {
    int hour = 0, minute = 0;
};

// The statistics block of the heading of "Tavo$.wth".
struct WeatherHeading {
    int projectYear = 0;
    RunDateValue runDate;
    RunClock clock;
    std::string location;   // 50 columns
    std::string stationId;  // 8 columns
    double latitude = 0, longitude = 0, meridian = 0, elevationFt = 0;
    int daysPerMonth = 31;
    double heatingDb = 0, coolingDb = 0;
    // mean dry bulb, its deviation, mean daily maximum, its deviation,
    // mean dew point, its deviation, daily insolation, wind; months 1..12.
    std::array<std::array<double, 13>, 8> stats{};
};

Lines weatherReportHeading(const WeatherHeading& h, bool si);
Lines dailySequenceHeading(const WeatherHeading& h);
Lines monthDailyHeading(int month, int projectYear, const std::string& location);

struct DayValues {
    int weekday = 1;     // 1 Sunday .. 7 Saturday
    int month = 1, day = 1;
    int sunriseHhmm = 0;
    double tmin = 0, tmean = 0, tmax = 0;
    double dp0 = 0, dpm = 0, dp1 = 0;
    double rh = 0, pressure = 0;   // %, inHg
    double direct = 0, diffuse = 0;  // Btu/sq.ft/day
    double clearness = 0, cloud = 0, wind = 0;
};

std::string dayLine(const DayValues& d, bool si);
std::string daySequenceLine(const DayValues& d, bool si);

struct MonthValues {
    int month = 1, projectYear = 0;
    double meanDirect = 0, meanDiffuse = 0, percentDiffuse = 0;
    // input, this year, difference: dry bulb, std, max, std, dew point, std,
    // pressure, insolation, clearness, wind (I-P).
    std::array<std::array<double, 10>, 3> table{};
    double hdd = 0, cdd = 0;       // already in the report's degree unit
    int possibleSun = 0, actualSun = 0;
    double percentSun = 0;
    std::array<double, 25> aveDb{}, aveRh{};  // hours 1..24
};

Lines monthEndLines(const MonthValues& m, bool si);

struct HourValues {
    int day = 1, month = 1, hour = 1;
    double db = 0, wb = 0, dp = 0, alt = 0, az = 0;
    double dn = 0, dirHor = 0, difHor = 0, totHor = 0;
    double cloud = 0, wind = 0, pressure = 0;
};

Lines hourlyWeatherHeading(const std::string& stationId, const std::string& units);
std::string hourlyWeatherLine(const HourValues& h, bool si);

struct SummaryTable {
    std::string location, stationId;
    double latitude = 0, longitude = 0, meridian = 0, elevationFt = 0;
    std::array<std::string, 8> labels;
    std::array<std::array<double, 13>, 8> values{};  // already in report units
};

Lines summaryTableLines(const SummaryTable& t, bool si);

struct YearValues {
    double maxDb = 0;
    int maxDbMonth = 0, maxDbDay = 0;
    double minDb = 0;
    int minDbMonth = 0, minDbDay = 0;
    double maxSolar = 0;
    int maxSolarHour = 0, maxSolarMonth = 0, maxSolarDay = 0;
    double totalSolar = 0, longTermSolar = 0;
    int sunshineHours = 0;
    double winterWind = 0, summerWind = 0;  // mph
    std::array<double, 20> hdd{}, cdd{};
};

struct ProjectBlock {
    std::string project, location, description, designPhase, type, scheme;
    int projectYear = 0;
    RunDateValue runDate;
    RunClock clock;
};

Lines projectBlockLines(const ProjectBlock& p);
// Section VIII of "Sim$.out" from its page start to the degree days.
Lines sectionEightLines(int page, const ProjectBlock& p, const YearValues& y, bool si);
// The monitor copy of the section heading.
Lines sectionEightMonitorHeading(int page, const ProjectBlock& p);
Lines closingMonitorLines(const RunDateValue& date, RunClock end);
// The closing lines of a run that a weather problem or a failure stopped
// before its end: they say that the results are incomplete.
Lines incompleteRunMonitorLines(const RunDateValue& date, RunClock end);

// "JANUARY  " .. "DECEMBER " (9 columns).
const char* fullMonthName(int month);

}  // namespace tavo
