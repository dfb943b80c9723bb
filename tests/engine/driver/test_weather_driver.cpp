// The simulation driver over whole runs: synthesis against its statistics,
// the calendar, recorded runs and runs that must stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/driver/engineclock.h"
#include "engine/driver/fixedcol.h"
#include "engine/filelines.h"
#include "engine/driver/rand1.h"
#include "engine/driver/wether.h"

using namespace tavo;
using tavo::test::fileLines;
namespace fs = std::filesystem;

namespace {

// Folder of recorded weather files, fixed at build time; the Denver EPW year is read both for the
// monthly statistics and as the input of recorded runs.
const fs::path kRecorded = KORVELT_RECORDED_WEATHER_DIR;
const fs::path kDenver = kRecorded / "USA_CO_Denver.Intl.AP.725650_TMY3.epw";

// Splits a comma-separated line into numbers. A field stod cannot parse, such as text or an empty
// field, becomes 0, so every value keeps the EPW column index that statsOf reads it by.
std::vector<double> numbers(const std::string& line)
{
    std::vector<double> v;
    std::stringstream ss(line);
    std::string x;
    while (std::getline(ss, x, ',')) {
        try {
            v.push_back(std::stod(x));
        } catch (...) {
            v.push_back(0);
        }
    }
    return v;
}

// Load callback that counts hours, days, months and end-of-run calls and notes where the first
// hour falls. It reads the engine storage on every hour, so it must be built on the same
// EngineStorage the run uses.
class Recorder : public WeatherLoadCalls {
public:
    explicit Recorder(EngineStorage& s) : s_(s) {}
    void hour(int month, float, int dayType) override
    {
        ++hours;
        if (hours == 1) {
            firstDayType = dayType;
            firstMonth = month;
            firstDay = s_.weather.dayOfMonth;
        }
        // Writes into the run's own yearPeak fields, so an hour colder than the stored minimum
        // replaces it along with its month and day.
        if (s_.weather.dryBulb < s_.yearPeak.minDb) {
            s_.yearPeak.minDb = s_.weather.dryBulb;
            s_.yearPeak.minMonth = month;
            s_.yearPeak.minDay = s_.weather.dayOfMonth;
        }
        // Smallest dry bulb minus dew point over the run; a negative value would mean a dew point
        // above the dry bulb, which the synthesis test rejects.
        minDpMargin = std::min(minDpMargin, double(s_.weather.dryBulb - s_.weather.dewPoint));
    }
    void endDay(int, float) override { ++days; }
    void endMonth(int month, float) override { months.push_back(month); }
    void endRun() override { ++endRuns; }

    // months gets one entry per endMonth call, in call order.
    int hours = 0, days = 0, endRuns = 0, firstDayType = 0, firstMonth = 0, firstDay = 0;
    double minDpMargin = 1e9;
    std::vector<int> months;

private:
    EngineStorage& s_;
};

// Monthly statistics of a recorded year, as the weather database holds them.
struct YearStats {
    // Indexed [row][month]: the row as labelled, month 1 to 12; column 0 is unused.
    std::array<std::array<double, 13>, 8> v{};  // mean, std, max, max std, dp, dp std, solar, wind
};

// Skips the 8 EPW header lines and expects 8760 hourly records in calendar order with a 28-day
// February. A leap-year or shorter file would put hours in the wrong month or index past the end
// of the lines.
YearStats statsOf(const fs::path& epw)
{
    const auto lines = fileLines(epw);
    YearStats y;
    const int mdays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::size_t l = 8;
    for (int m = 1; m <= 12; ++m) {
        std::vector<double> mean, max, dp;
        double solar = 0, wind = 0;
        for (int d = 0; d < mdays[m]; ++d) {
            double lo = 1e9, hi = -1e9, dps = 0;
            // l runs on across days and months, so each record is read exactly once.
            for (int h = 0; h < 24; ++h, ++l) {
                const auto f = numbers(lines[l]);
                // EPW dry bulb and dew point are Celsius, turned to Fahrenheit here: 20 C gives 20
                // * 1.8 + 32 = 68 F.
                const double db = f[6] * 1.8 + 32;
                lo = std::min(lo, db);
                hi = std::max(hi, db);
                dps += f[7] * 1.8 + 32;
                // Solar and wind are summed over every hour of the month and divided below; wind
                // goes from metres per second to miles per hour.
                solar += f[13] / 3.152585;
                wind += f[21] / 0.447;
            }
            // A day's mean is the midpoint of its highest and lowest hours, while its dew point is
            // the mean of all 24 hours.
            mean.push_back((hi + lo) / 2);
            max.push_back(hi);
            dp.push_back(dps / 24);
        }
        auto avg = [](const std::vector<double>& x) {
            double s = 0;
            for (double a : x)
                s += a;
            return s / x.size();
        };
        auto sd = [&](const std::vector<double>& x) {
            const double a = avg(x);
            double s = 0;
            for (double b : x)
                s += (b - a) * (b - a);
            // Sample standard deviation, dividing by n - 1.
            return std::sqrt(s / (x.size() - 1));
        };
        const auto mi = static_cast<std::size_t>(m);
        y.v[0][mi] = avg(mean);
        y.v[1][mi] = sd(mean);
        y.v[2][mi] = avg(max);
        y.v[3][mi] = sd(max);
        y.v[4][mi] = avg(dp);
        y.v[5][mi] = sd(dp);
        // Solar ends as a mean daily total, wind as a mean hourly speed.
        y.v[6][mi] = solar / mdays[m];
        y.v[7][mi] = wind / (24.0 * mdays[m]);
    }
    return y;
}

// A sequence table: every month takes each rank once; the temperature and
// dew-point ranks move together, clearness and wind are shuffled apart.
void writeSequenceTable(const fs::path& file, bool leap)
{
    // Writes the title line and then one row per day of the year, all with CRLF endings.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "Test sequence " << (leap ? "leap" : "normal") << "\r\n";
    const int mdays[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Fixed seed, so both tables are the same in every test run.
    std::mt19937 rng(7);
    for (int n : mdays) {
        // t holds ranks 1 to n in shuffled order; c and w start as copies and are shuffled again,
        // so each holds every rank once in its own order.
        std::vector<int> t(static_cast<std::size_t>(n)), c, w;
        for (int k = 0; k < n; ++k)
            t[static_cast<std::size_t>(k)] = k + 1;
        std::shuffle(t.begin(), t.end(), rng);
        c = t;
        w = t;
        std::shuffle(c.begin(), c.end(), rng);
        std::shuffle(w.begin(), w.end(), rng);
        for (std::size_t k = 0; k < t.size(); ++k)
            out << t[k] << "," << t[k] << "," << t[k] << "," << c[k] << "," << w[k] << "\r\n";
    }
}

// One scratch run folder with storage set for Denver. The constructor writes both sequence tables,
// fills the monthly statistics from the EPW year and fixes the engine clock; the destructor puts
// the clock back, closes files and deletes the folder.
struct WeatherRun {
    fs::path dir;
    EngineStorage s;
    WeatherRun(const std::string& name, int year, int weatherType)
    {
        // The process id keeps parallel test processes out of each other's folders; remove_all
        // clears anything a crashed run left behind.
        dir = fs::temp_directory_path() / ("tavo_wether_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeSequenceTable(dir / "WthSeq" / "Sequence-Normal(North).txt", false);
        writeSequenceTable(dir / "WthSeq" / "Sequence-LeapYr.txt", true);
        s.options.weatherFileType = weatherType;
        s.options.firstDay = 1;
        s.options.lastDay = 365;
        s.options.hourlyOutput = 1;
        s.projectYear = year;
        // Weekday of the first of January. For 2019: (2019 - 1977) / 4 = 10 in integer division,
        // plus 41, gives 51, and 51 % 7 + 1 = 3, which is the Tuesday the calendar test relies on.
        s.dayOfWeek = (year - 1977) / 4 + year - 1978;
        s.dayOfWeek = s.dayOfWeek % 7 + 1;
        s.runDate = {2026, 3, 9};
        s.reportUnits = "IP";
        s.dayWeight = 1.0f;
        s.weatherSeed = -4711.0;
        s.text.location = padRight("DENVER, CO", 50);
        s.site.stationId = "725650  ";
        s.site.latitude = 39.83f;
        s.site.longitude = -104.65f;
        s.site.stdMeridian = -7.0f;
        s.site.elevation = 5413.0f;
        // The recorded year's own extremes bound the generated one.
        s.site.designTemps[1] = 104.0f;
        s.site.designTemps[2] = 60.0f;
        s.site.designTemps[3] = -3.0f;
        // The statistics come from the same year the synthesis test compares with, so agreement
        // within tolerance shows the generator reproduces its inputs.
        const YearStats y = statsOf(kDenver);
        // Same row order as YearStats, so row k of the table feeds storage row k.
        Slots<float, 12>* rows[8] = {&s.stats.meanDb, &s.stats.dbStd, &s.stats.maxDb, &s.stats.maxDbStd,
                                     &s.stats.meanDp, &s.stats.dpStd, &s.stats.solar, &s.stats.wind};
        const char* labels[8] = {"DB Ave:", "Ave Std:", "DB Max:", "Max Std:", "DP Ave:", "DP Std:", "Solar:", "Wind:"};
        for (std::size_t k = 0; k < 8; ++k) {
            // Labels are padded to 16 characters and stored from index 1.
            s.stats.rowLabels[k + 1] = padRight(labels[k], 16);
            for (std::size_t m = 1; m <= 12; ++m)
                (*rows[k])[m] = static_cast<float>(y.v[k][m]);
        }
        // A fixed clock keeps time-stamped output identical between runs, which the byte-for-byte
        // comparison in the synthesis test needs.
        setEngineClock([] {
            std::tm t{};
            t.tm_hour = 9;
            t.tm_min = 5;
            return t;
        });
    }
    ~WeatherRun()
    {
        setEngineClock({});
        s.files.closeAll();
        fs::remove_all(dir);
    }
    // Opens the run's files in the folder, seeds the generator, runs, and closes the files so
    // text() sees them complete.
    WeatherRunResult go(WeatherLoadCalls& r)
    {
        s.files.openAll(dir);
        RAND1(s.weatherSeed);  // as the input reader does
        WeatherRunResult res = runWeather(s, r);
        s.files.closeAll();
        return res;
    }
    // Whole file as bytes; a file that cannot be opened gives an empty string.
    std::string text(const char* name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Counts overlapping matches too, since each search restarts one character after the last hit.
int count(const std::string& hay, const std::string& needle)
{
    int n = 0;
    for (std::size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1))
        ++n;
    return n;
}

}  // namespace

// Generated weather (type 0) over a full year, checked against the statistics it was given and for
// repeatability.
TEST(WeatherDriver, SynthesisReproducesTheMonthlyStatistics)
{
    WeatherRun run("synth", 2019, 0);
    Recorder rec(run.s);
    const WeatherRunResult res = run.go(rec);
    ASSERT_TRUE(res.completed) << res.error;
    // One hour call for each of the 8760 hours.
    EXPECT_EQ(rec.hours, 365 * 24);
    EXPECT_EQ(rec.endRuns, 1);
    // The dew point never rises above the dry bulb.
    EXPECT_GE(rec.minDpMargin, 0.0);
    const YearStats y = statsOf(kDenver);
    for (std::size_t m = 1; m <= 12; ++m) {
        SCOPED_TRACE("month " + std::to_string(m));
        // Row 1 of the month table holds the generated statistics in YearStats column order: means
        // within 1 F, spreads within 20 percent.
        const auto& got = res.months[m].table[1];
        EXPECT_NEAR(got[0], y.v[0][m], 1.0);
        EXPECT_NEAR(got[2], y.v[2][m], 1.0);
        EXPECT_NEAR(got[4], y.v[4][m], 1.0);
        EXPECT_NEAR(got[1], y.v[1][m], 0.2 * y.v[1][m]);
        EXPECT_NEAR(got[3], y.v[3][m], 0.2 * y.v[3][m]);
        EXPECT_NEAR(got[5], y.v[5][m], 0.2 * y.v[5][m]);
    }
    // HourlyDbExtremes are kept for recorded weather only.
    EXPECT_EQ(run.s.dbExtremes.high[12], -999.0f);
    EXPECT_EQ(run.s.dbExtremes.low[12], 999.0f);

    // The same seed gives the same weather.
    const std::string first = run.text("Tavo$.wth");
    const std::string hourly = run.text("Eweth$.hry");
    // A second folder with the same seed and the same fixed clock must give the same files byte
    // for byte.
    WeatherRun again("synth2", 2019, 0);
    Recorder rec2(again.s);
    again.go(rec2);
    EXPECT_EQ(again.text("Tavo$.wth"), first);
    EXPECT_EQ(again.text("Eweth$.hry"), hourly);
    // Five header lines plus one line per hour, counted by CRLF.
    EXPECT_EQ(count(hourly, "\r\n"), 5 + 365 * 24);
}

TEST(WeatherDriver, CalendarOfPartialRuns)
{
    // 2019 starts on a Tuesday; day 100 is Wednesday 10 April.
    WeatherRun run("calendar", 2019, 0);
    // Days 100 to 135 inclusive, 36 days in all.
    run.s.options.firstDay = 100;
    run.s.options.lastDay = 135;
    Recorder rec(run.s);
    ASSERT_TRUE(run.go(rec).completed);
    EXPECT_EQ(rec.firstMonth, 4);
    EXPECT_EQ(rec.firstDay, 10);
    EXPECT_EQ(rec.firstDayType, 1);
    EXPECT_EQ(rec.days, 36);
    // Day 135 is 15 May, since January to April hold 120 days; endMonth comes only for the two
    // months the run touches.
    EXPECT_EQ(rec.months, (std::vector<int>{4, 5}));
    const std::string wth = run.text("Tavo$.wth");
    EXPECT_EQ(wth.find("SUMMARIES FOR MARCH"), std::string::npos);
    EXPECT_NE(wth.find(" Wed  4/10"), std::string::npos);
    EXPECT_NE(wth.find(" Wed  5/15"), std::string::npos);
    // Day 136 lies past the run and must not appear.
    EXPECT_EQ(wth.find(" Thu  5/16"), std::string::npos);
    // Saturdays 13, 20, 27 April close a week with a single-blank line.
    const auto april = wth.substr(wth.find("SUMMARIES FOR APRIL"), wth.find("VALIDATION CHECK OF WEATHER STATISTICS FOR APRIL") - wth.find("SUMMARIES FOR APRIL"));
    EXPECT_EQ(count(april, "\r\n \r\n"), 3);

    WeatherRun feb("feb", 2019, 0);
    // January and 14 days of February: endMonth still comes for February and endRun once.
    feb.s.options.lastDay = 45;
    Recorder r2(feb.s);
    ASSERT_TRUE(feb.go(r2).completed);
    EXPECT_EQ(r2.months, (std::vector<int>{1, 2}));
    EXPECT_EQ(r2.days, 45);
    EXPECT_EQ(r2.endRuns, 1);
}

TEST(WeatherDriver, LeapYearFollowsTheYearForGeneratedWeatherOnly)
{
    WeatherRun gen("leapgen", 2020, 0);
    // Day 366 exists only with the leap table, whose title the monitor echoes.
    gen.s.options.lastDay = 366;
    Recorder r1(gen.s);
    ASSERT_TRUE(gen.go(r1).completed);
    EXPECT_EQ(r1.days, 366);
    EXPECT_NE(gen.text("Tavo$.wth").find("  2/29"), std::string::npos);
    EXPECT_NE(gen.text("Monitor.txt").find("Test sequence leap"), std::string::npos);

    // Recorded weather (type 1): the EPW copied as Tavo$.tmy and a station file giving name, id,
    // latitude, longitude, meridian and elevation, then three values. The recorded year keeps 365
    // days and no 29 February even in 2020.
    WeatherRun epw("leapepw", 2020, 1);
    fs::copy_file(kDenver, epw.dir / "Tavo$.tmy");
    std::ofstream(epw.dir / "tmy2lines.wth", std::ios::binary)
        << "'DENVER INTL AP, CO' '725650'  39.83, -104.65, -7, 5412\r\n93.4, 60.3, 1.4\r\n";
    epw.s.options.lastDay = 365;
    Recorder r2(epw.s);
    const WeatherRunResult res = epw.go(r2);
    ASSERT_TRUE(res.completed) << res.error;
    EXPECT_EQ(r2.days, 365);
    EXPECT_EQ(epw.text("Tavo$.wth").find("  2/29"), std::string::npos);
    // Recorded runs keep the hourly extremes and take the station file.
    EXPECT_GT(epw.s.dbExtremes.high[15], epw.s.dbExtremes.low[15]);
    EXPECT_NE(epw.text("Tavo$.wth").find("LOCATION: DENVER INTL AP, CO"), std::string::npos);
    // The station file's -7 becomes -105 degrees, 15 degrees per hour, replacing the -7 set in the
    // constructor.
    EXPECT_NEAR(epw.s.site.stdMeridian, -105.0f, 1e-6);
    // The year's horizontal insolation is the file's.
    const std::string sim = epw.text("Sim$.out");
    const auto pos = sim.find("THE TOTAL SOLAR INSOLATION ON A HORIZONTAL SURFACE WAS");
    ASSERT_NE(pos, std::string::npos);
    // The number sits in a 12-character field 59 characters after the label's start; it is
    // converted back with the same factor as statsOf and divided by 1000.
    const double total = std::stod(sim.substr(pos + 59, 12));
    EXPECT_NEAR(total * 3.152585 / 1000.0, 1670.0, 5.0);
}

// Each case breaks one input. The run must fail with a matching message, never call endRun, write
// the error to all three outputs and never report the sequence table as read.
TEST(WeatherDriver, RunsThatCannotGoOnStopWithAMessage)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(WeatherRun&)> prepare;
        std::string expect;
    } cases[] = {
        {"noseq", 0, [](WeatherRun& r) { fs::remove(r.dir / "WthSeq" / "Sequence-Normal(North).txt"); },
         "Weather sequence table WthSeq/Sequence-Normal(North).txt cannot be opened."},
        {"shortseq", 0,
         [](WeatherRun& r) {
             auto l = fileLines(r.dir / "WthSeq" / "Sequence-Normal(North).txt");
             // The title plus 199 day rows, so the table ends after day 199.
             l.resize(200);
             std::ofstream out(r.dir / "WthSeq" / "Sequence-Normal(North).txt", std::ios::binary);
             for (auto& x : l)
                 out << x << "\r\n";
         },
         "ends after day 199 of 365"},
        {"truncepw", 1,
         [](WeatherRun& r) {
             auto l = fileLines(kDenver);
             // 8 header lines, 40 days of 24 hours and 5 more lines give 973. Day 41 is 10
             // February and its first 5 hours are present, so hour 6 is the first missing record.
             l.resize(8 + 40 * 24 + 5);
             std::ofstream out(r.dir / "Tavo$.tmy", std::ios::binary);
             for (auto& x : l)
                 out << x << "\r\n";
             // The station file is present, so only the truncated EPW can stop this run.
             std::ofstream(r.dir / "tmy2lines.wth") << "'D' '1' 39.8, -104.6, -7, 5400\n90, 60, 0\n";
         },
         "Weather file Tavo$.tmy (EPW), ends at line 973 before the record for 2/10 hour 6."},
        {"nostation", 1, [](WeatherRun& r) { fs::copy_file(kDenver, r.dir / "Tavo$.tmy"); },
         "Station file tmy2lines.wth is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherRun run(c.name, 2019, c.type);
        c.prepare(run);
        Recorder rec(run.s);
        const WeatherRunResult res = run.go(rec);
        EXPECT_FALSE(res.completed);
        EXPECT_NE(res.error.find(c.expect), std::string::npos) << res.error;
        EXPECT_EQ(rec.endRuns, 0);
        for (const char* f : {"Monitor.txt", "Tavo$.wth", "Sim$.out"})
            EXPECT_NE(run.text(f).find(" ** ERROR ** " + res.error), std::string::npos) << f;
        EXPECT_EQ(run.text("Monitor.txt").find("Weather Sequence File Read Successfully."), std::string::npos);
    }
}

namespace {

// Keeps every hour's dry bulb and sunshine count, day by day.
class DayLog : public WeatherLoadCalls {
public:
    explicit DayLog(EngineStorage& s) : s_(s) {}
    void hour(int month, float, int) override
    {
        // A new Day starts whenever the month or day of month changes, so hours group by calendar
        // day in order.
        if (days.empty() || days.back().month != month || days.back().day != s_.weather.dayOfMonth)
            days.push_back({month, s_.weather.dayOfMonth, {}, 0});
        days.back().db.push_back(s_.weather.dryBulb);
        // An hour counts as sunshine when it is not night and direct normal radiation is at least
        // 50.
        if (s_.weather.night == 0 && s_.weather.directNormal >= 50.0f)
            ++days.back().sunHours;
    }
    void endDay(int, float) override {}
    void endMonth(int, float) override {}
    void endRun() override {}

    struct Day {
        int month, day;
        std::vector<double> db;
        int sunHours;
    };
    std::vector<Day> days;

private:
    EngineStorage& s_;
};

// Numbers on the same line after the first occurrence of label; empty when the label is absent,
// and parsing stops at the first field that is not a number.
std::vector<double> numbersAfter(const std::string& text, const std::string& label)
{
    std::vector<double> v;
    const auto pos = text.find(label);
    if (pos == std::string::npos)
        return v;
    std::stringstream ss(text.substr(pos + label.size(), text.find('\n', pos) - pos - label.size()));
    for (double x; ss >> x;)
        v.push_back(x);
    return v;
}

}  // namespace

TEST(WeatherDriver, DegreeDaysAndSunshineFollowTheReportUnitsAndDayWeight)
{
    for (const std::string units : {"IP", "SI"}) {
        SCOPED_TRACE(units);
        const bool si = units == "SI";
        WeatherRun run("dd" + units, 2019, 1);
        fs::copy_file(kDenver, run.dir / "Tavo$.tmy");
        std::ofstream(run.dir / "tmy2lines.wth", std::ios::binary)
            << "'DENVER INTL AP, CO' '725650'  39.83, -104.65, -7, 5412\r\n93.4, 60.3, 1.4\r\n";
        // The first 59 days: January and February.
        run.s.options.lastDay = 59;
        run.s.reportUnits = units;
        // The weight scales every day's degree days and sunshine hours.
        run.s.dayWeight = 1.0f - 10.0f / 365.0f;  // ten holidays
        const double wt = run.s.dayWeight;
        DayLog log(run.s);
        const WeatherRunResult res = run.go(log);
        ASSERT_TRUE(res.completed) << res.error;
        ASSERT_EQ(log.days.size(), 59u);

        // Twenty bases, from the daily mean (max + min) / 2; 65 F or 18 C is
        // the month's own.
        std::array<double, 20> hdd{}, cdd{};
        std::array<double, 13> monthHdd{}, monthCdd{};
        std::array<int, 13> sun{};
        for (const auto& d : log.days) {
            // The day's highest and lowest hourly dry bulbs.
            const auto [lo, hi] = std::minmax_element(d.db.begin(), d.db.end());
            double mean = (*hi + *lo) / 2.0;
            if (si)
                mean = (mean - 32.0) / 1.8;
            for (std::size_t k = 0; k < 20; ++k) {
                // SI bases run from 5 to 24 C in steps of 1, IP bases from 41 to 79 F in steps of
                // 2; 65 F is base 12 and 18 C is base 13.
                const double base = si ? 5.0 + k : 41.0 + 2.0 * k;
                (base > mean ? hdd[k] : cdd[k]) += std::fabs(base - mean) * wt;
                if (base == (si ? 18.0 : 65.0))
                    (base > mean ? monthHdd : monthCdd)[static_cast<std::size_t>(d.month)] += std::fabs(base - mean) * wt;
            }
            auto& s = sun[static_cast<std::size_t>(d.month)];
            // The running monthly total is rounded after each day: 8 sunshine hours with the
            // weight 0.9726 add 7.78 to 0 and round to 8.
            s = static_cast<int>(std::floor(s + d.sunHours * wt + 0.5));
        }
        for (std::size_t m = 1; m <= 2; ++m) {
            SCOPED_TRACE("month " + std::to_string(m));
            EXPECT_NEAR(res.months[m].hdd, monthHdd[m], 1e-6 * monthHdd[m]);
            // Cooling may be 0 in these winter months, so the tolerance has an absolute part.
            EXPECT_NEAR(res.months[m].cdd, monthCdd[m], 1e-6 + 1e-6 * monthCdd[m]);
            EXPECT_EQ(res.months[m].actualSun, sun[m]);
            EXPECT_GT(sun[m], 0);
        }
        EXPECT_GT(monthHdd[1], 0.0);

        const std::string sim = run.text("Sim$.out");
        // The label is matched as the report spells it.
        EXPECT_NE(sim.find(si ? "DEGREE DAYS (Celcius)" : "DEGREE DAYS (Fahrenheit)"), std::string::npos);
        const auto bases = numbersAfter(sim, "BASE=");
        const auto htg = numbersAfter(sim, "HTG = ");
        const auto clg = numbersAfter(sim, "CLG = ");
        ASSERT_EQ(bases.size(), 20u);
        ASSERT_EQ(htg.size(), 20u);
        ASSERT_EQ(clg.size(), 20u);
        for (std::size_t k = 0; k < 20; ++k) {
            EXPECT_EQ(bases[k], si ? 5.0 + k : 41.0 + 2.0 * k);
            // The report rounds its values, so each lies within 0.5 of the sum.
            EXPECT_NEAR(htg[k], hdd[k], 0.5 + 1e-6);
            EXPECT_NEAR(clg[k], cdd[k], 0.5 + 1e-6);
        }
    }
}
