/*
 * Runs one weather year for the engine, hour by hour, and feeds each hour to the load callbacks.
 * Driver takes its settings and long-term monthly statistics from EngineStorage. It either
 * generates each day from a weather sequence table (layout 0) or reads hourly records from the
 * recorded weather file. It fills the shared hour weather record and writes the hourly, daily,
 * monthly and yearly reports. start() must run first; the months then run in order, each day as 24
 * hours, and endOfRun() last. A WeatherRunError thrown anywhere stops the run and is written to
 * the monitor, weather and simulation reports.
 */
#include "engine/driver/wether.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/driver/engineclock.h"
#include "engine/driver/fixedcol.h"
#include "engine/driver/psychro.h"
#include "engine/driver/rand1.h"
#include "engine/driver/solar.h"
#include "engine/driver/synth.h"
#include "engine/driver/wthrd.h"

namespace tavo {
namespace {

// Only the local hour and minute are kept; the run's start and end clocks in the reports both come
// from here.
RunClock timeOfDay()
{
    const std::tm now = engineLocalTime();
    return {now.tm_hour, now.tm_min};
}

// A report that is not open is skipped without a word, so the optional reports cost nothing when
// they are switched off.
void write(OutFile& f, const Lines& lines)
{
    if (!f.isOpen())
        return;
    for (const auto& l : lines)
        f.line(l);
}

void write(OutFile& f, const std::string& line)
{
    if (f.isOpen())
        f.line(line);
}

// Sums over the simulated days of one month, cleared at each month's start. db and rh are indexed
// by hour 1..24 (slot 0 unused) and summed unweighted; monthEnd weights them. Most other sums
// already carry each day's weight.
struct MonthSums {
    std::array<double, 25> db{}, rh{};
    double solar = 0, h0 = 0, mean = 0, mean2 = 0, max = 0, max2 = 0, dp = 0, dp2 = 0, wind = 0,
           pressure = 0, direct = 0, diffuse = 0;
    double hdd = 0, cdd = 0;
    int sunshine = 0;
    double possibleSun = 0;
    int days = 0;
};

// What the steps of one simulated day share: its place in the calendar, its
// sun and the sums over its hours.
struct DayState {
    int month = 1, day = 1;
    int days = 1;  // the month's last loop day
    // Weight of each simulated day, copied from the storage's day weight; all day and month sums
    // are multiplied by it.
    float daywt = 1.0f;
    // 2 when the weekday is 7, 3 when it is 1, otherwise 1; handed to the load callback each hour.
    int kday = 1;
    // True only for layout 0, where the day comes from the generator rather than from the weather
    // file.
    bool generated = false;
    SunDay sun;
    double sunrise = 0, sunset = 0;  // clock hours
    // Sunrise as hhmm, e.g. a clock sunrise of 6.75 gives 6*100 + 45 = 645.
    int sunriseHhmm = 0;
    double depression = 0;  // mean dry bulb - mean dew point of a generated day
    double total = 0, direct = 0, diffuse = 0, wind = 0, rh = 0, pressure = 0;
    int sunHours = 0;
    double dbMin = 0, dbMax = 0, dpMin = 0, dpMax = 0;
};

// One Driver serves one run; it holds references to the caller's storage and load callbacks, which
// must outlive it.
class Driver {
public:
    Driver(EngineStorage& s, WeatherLoadCalls& loads) : s_(s), loads_(loads) {}
    WeatherRunResult run();

private:
    void start();
    void readRecordedHeader();
    void warnOfOtherUnits(const std::string& name);
    void warnOfClock(const std::string& text);
    void headings();
    bool simulateMonth(int month);
    void simulateDay(int month, int n, int dayOfMonth);
    bool beginDay(int day);
    void primeGenerator(int month);
    void generateToday(int month, int n, int day);
    void sunOfDay(DayState& d);
    void startDaySums(DayState& d) const;
    void simulateHour(DayState& d, int hour);
    double placeSun(const DayState& d, double solarTime);
    double readRecordedHour(const DayState& d, int hour, bool up);
    void synthesizeHour(const DayState& d, int hour);
    void writeHourLine(const DayState& d, int hour, double dirHor);
    void trackRecordedExtremes(DayState& d, int hour);
    void addHourToSums(DayState& d, int hour, bool up, double dirHor);
    void closeDay(DayState& d);
    DayValues dayMeans(const DayState& d) const;
    void addDegreeDays(double meanDb, float daywt);
    void addDayToMonth(const DayState& d, const DayValues& dv);
    void monthEnd(int month);
    void endOfRun();
    ProjectBlock projectBlock() const;
    // SI only when the report units are exactly "SI"; any other text runs in I-P.
    bool si() const { return s_.reportUnits == "SI"; }
    // The statistics are indexed by month 1..12.
    double mstat(const Slots<float, 12>& a, int m) const { return a[static_cast<std::size_t>(m)]; }
    MonthStats statsOf(int m) const;

    EngineStorage& s_;
    WeatherLoadCalls& loads_;
    WeatherRunResult result_;

    // 0 means generated weather; every other value names a recorded file layout and needs the
    // reader.
    int layout_ = 0;
    std::unique_ptr<RecordedWeatherReader> reader_;
    // Loaded once, on the first generated day, from the table that matches the year's length and
    // the site latitude.
    WeatherSequenceTable table_;
    std::unique_ptr<DayGenerator> generator_;
    HourlyProfile profile_;
    DeviateTable z_{};

    std::array<double, 13> monthLen_{};
    int firstRunMonth_ = 1;
    // Station pressure in inches of mercury; start() replaces it with the value for the site
    // elevation.
    double pbar_ = 29.92;
    Latitude lat_;
    DesignDays design_;
    RunClock startClock_;

    // Counts every loop day, skipped days included, and is handed to each generator call.
    int seqDay_ = 0;
    bool primed_ = false;
    bool ended_ = false;
    // The generator always runs one day ahead: today_ is the day being simulated and tomorrow_ the
    // next one.
    GeneratedDay tomorrow_{}, today_{};
    // Dew point the first generated day starts from; start() sets it to January's mean dew point.
    double prevEndDp_ = 0;
    // Month whose statistics feed the next generated day; it moves one month ahead on a month's
    // last day.
    int statsMonth_ = 1;
    int offset_ = 0;  // day-of-year offset of the month
    // Long-term clearness of the month being run: its statistical insolation over the summed
    // extraterrestrial insolation.
    double ktm_ = 0;
    // Sky parameters of the day; SKY sets them for generated days, and a recorded hour overwrites
    // cloud_ with its own cover.
    double cloud_ = 0, bclr_ = 0, bcld_ = 0;

    MonthSums ms_;
    // Degree-day sums for the 20 bases in addDegreeDays, over the whole run.
    std::array<double, 20> hdd_{}, cdd_{};
    double totalSolar_ = 0, longTermSolar_ = 0;
    int totalSunshine_ = 0;
    // Starts far below any reading so the first day's maximum replaces it.
    double maxDb_ = -999;
    int maxDbMonth_ = 0, maxDbDay_ = 0;
    double maxSolar_ = 0;
    int maxSolarMonth_ = 0, maxSolarDay_ = 0, maxSolarHour_ = 0;
    SummaryTable summary_;
    std::array<double, 13> monthWind_{};
};

MonthStats Driver::statsOf(int m) const
{
    const auto& st = s_.stats;
    return {mstat(st.meanDb, m), mstat(st.dbStd, m), mstat(st.maxDb, m), mstat(st.maxDbStd, m),
            mstat(st.meanDp, m), mstat(st.dpStd, m), mstat(st.wind, m)};
}

ProjectBlock Driver::projectBlock() const
{
    ProjectBlock p;
    p.project = s_.text.projectName;
    p.location = s_.text.location;
    p.description = s_.text.description;
    p.designPhase = s_.text.designPhase;
    p.type = s_.text.buildingType;
    p.scheme = s_.text.scheme;
    p.projectYear = s_.projectYear;
    p.runDate = s_.runDate;
    p.clock = startClock_;
    return p;
}

namespace {

std::string shortNumber(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string t = buf;
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0)
        t.resize(t.size() - 2);
    return t == "-0" ? "0" : t;
}

} // namespace

// Only the free format takes its temperatures in the project's units (the
// other layouts fix theirs), so only its file can be in the wrong ones: a
// file in C run in an I-P project reads a winter of frost all year.
void Driver::warnOfOtherUnits(const std::string& name)
{
    const SiteData& site = s_.site;
    // Lowest and highest dry bulb of the free-format file and the lines they stand on.
    const DryBulbSpan span = freeFormatDryBulbs(s_.files.tmy.path());
    // No warning unless the span, read in the other units, fits the site's design temperatures.
    if (!dryBulbsInOtherUnits(span, si(), site.designTemps[1], site.designTemps[3]))
        return;
    const char* own = si() ? "C" : "F";
    const char* other = si() ? "F" : "C";
    const std::string line =
        "   ** WARNING ** WEATHER FILE " + name + " (" + weatherLayoutName(layout_) + "), LINES " +
        std::to_string(span.lowLine) + " AND " + std::to_string(span.highLine) + ": ITS DRY BULBS RUN FROM " +
        shortNumber(span.low) + " TO " + shortNumber(span.high) + ". READ AS " + other +
        " THEY FIT THE DESIGN TEMPERATURES OF Tavo$.inp LINE " + std::to_string(site.designTempsLine) + " (" +
        shortNumber(site.designTemps[3]) + " AND " + shortNumber(site.designTemps[1]) + " F); READ AS " + own +
        ", THE PROJECT'S UNITS, THEY DO NOT. CHECK THE FILE'S UNITS.";
    // The same warning goes to the monitor and to the simulation report.
    write(s_.files.monitor, line);
    write(s_.files.sim, line);
}

void Driver::readRecordedHeader()
{
    EngineFiles& f = s_.files;
    // A weather file without a name is called Tavo$.tmy in the messages.
    const std::string name = f.tmy.path().filename().string().empty() ? "Tavo$.tmy"
                                                                        : f.tmy.path().filename().string();
    // A recorded layout cannot run without its file, so a closed file ends the run here.
    if (!f.tmy.isOpen())
        throw WeatherRunError("Weather file " + name + " (" + weatherLayoutName(layout_) +
                              ") is missing; choose the weather file for the run again.");
    // The reader gets the monitor so it can report on the records it reads.
    reader_ = std::make_unique<RecordedWeatherReader>(f.tmy, name, layout_, si(), &f.monitor);
    SiteData& site = s_.site;
    // For EPW the site data comes from the station file in the work folder, not from the EPW
    // header; the header's first line is kept only to check it against that file.
    if (layout_ == LayoutEpw) {
        const StationFileData st = readStationFile(f.workDir);
        write(f.monitor, "Ready to read TMY Data:");
        const std::string location = reader_->headerLine();
        reader_->skipLines(1);
        s_.text.location = padRight(st.location, 50);
        site.stationId = padRight(st.stationId, 8);
        site.latitude = static_cast<float>(st.latitude);
        site.longitude = static_cast<float>(st.longitude);
        // Time zone in hours becomes a meridian in degrees, e.g. -5 hours gives -75.
        site.stdMeridian = static_cast<float>(st.timeZone * 15.0);
        site.elevation = static_cast<float>(st.elevation);
        site.designTemps[1] = static_cast<float>(st.coolingDb);
        site.designTemps[2] = static_cast<float>(st.coolingWb);
        site.designTemps[3] = static_cast<float>(st.heatingDb);
        FixedLine l;
        l.A(" ").A(s_.text.location).A(" ").A(site.stationId).F(site.latitude, 10, 2)
            .F(site.longitude, 10, 2).F(site.stdMeridian, 10, 2).F(site.elevation, 10, 1);
        write(f.monitor, l.str());
        write(f.monitor, "");
        write(f.monitor, FixedLine().F(st.coolingDb, 8, 1).F(st.coolingWb, 8, 1).F(st.heatingDb, 8, 1).str());
        write(f.monitor, "");
        write(f.monitor, " **** Test Output **** ");
        reader_->skipLines(6);
        // The front end writes the station file from the LOCATION line; a
        // line that differs from it is judged on its own.
        const EpwLocation loc = epwLocation(location);
        // Warns only when the LOCATION line could be read and its longitude or time zone differs
        // from the station file.
        if (loc.read && (loc.longitude != st.longitude || loc.timeZone != st.timeZone))
            warnOfClock(clockFarFromLongitude("WEATHER FILE " + name + " (EPW) LINE 1, TIME ZONE", loc.zoneText,
                                              loc.longitudeText, loc.longitude, loc.timeZone * 15.0));
    } else if (layout_ == LayoutFreeFormat) {
        warnOfOtherUnits(name);
    } else if (layout_ == LayoutStationCols) {
        // This layout's own header replaces the site's location, station, coordinates, meridian
        // and elevation.
        const StationHeader h = reader_->readStationHeader();
        s_.text.location = padRight(h.location, 50);
        site.stationId = padRight(h.stationId, 8);
        site.latitude = static_cast<float>(h.latitude);
        site.longitude = static_cast<float>(h.longitude);
        site.stdMeridian = static_cast<float>(h.meridian);
        site.elevation = static_cast<float>(h.elevationFt);
        // warnOfClock drops an empty text, so this writes only when the clock check finds a
        // problem.
        warnOfClock(clockFarFromLongitude("WEATHER FILE " + name + " (" + weatherLayoutName(layout_) + ") LINE 1, TIME ZONE",
                                          h.zoneText, h.longitudeText, h.longitude, h.meridian));
    }
}

void Driver::warnOfClock(const std::string& text)
{
    // An empty text means the check found nothing to warn about.
    if (text.empty())
        return;
    write(s_.files.monitor, "   ** WARNING ** " + text);
    write(s_.files.sim, "   ** WARNING ** " + text);
}

// Sets up everything the months need, in this order: extremes, calendar, design days, site data
// from a recorded header, pressure, headings, longitude correction, and the generator's first dew
// point.
void Driver::start()
{
    EngineFiles& f = s_.files;
    for (int h = 1; h <= 24; ++h) {
        // Hourly extremes start at sentinels that any real dry bulb beats.
        s_.dbExtremes.high[static_cast<std::size_t>(h)] = -999.0f;
        s_.dbExtremes.low[static_cast<std::size_t>(h)] = 999.0f;
    }
    layout_ = weatherLayout(s_.options.weatherFileType);
    const double lens[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        monthLen_[static_cast<std::size_t>(m)] = lens[m - 1];
    // Only generated and free-format weather follow the project year's leap day; the other layouts
    // keep a 28-day February.
    const bool followsYear = layout_ == 0 || layout_ == LayoutFreeFormat;
    if (followsYear && isLeapYear(s_.projectYear))
        monthLen_[2] = 29;
    // A first day below 1 counts as day 1.
    const int firstDay = std::max(1, static_cast<int>(s_.options.firstDay));
    double sum = 0;
    firstRunMonth_ = 13;
    for (int m = 1; m <= 12; ++m) {
        sum += monthLen_[static_cast<std::size_t>(m)];
        // First month whose running length reaches the first day, e.g. first day 40: January ends
        // at 31, February at 59, so month 2. If none reaches it, 13 means no monthly headings.
        if (static_cast<int>(sum) >= firstDay) {
            firstRunMonth_ = m;
            break;
        }
    }
    // Starts far above any reading as the year's lowest dry bulb.
    s_.yearPeak.minDb = 999.0f;

    // The design days follow the statistics' extremes.
    const auto& st = s_.stats;
    double hi = -1e30, lo = 1e30, dpHi = -1e30;
    for (int m = 1; m <= 12; ++m) {
        const double top = mstat(st.maxDb, m) + 2.11 * mstat(st.maxDbStd, m);
        // >= lets the last of equal months win, while the low test below keeps the first.
        if (top >= hi) {
            hi = top;
            design_.monthHighest = m;
        }
        // The coldest design candidate: twice the low mean minus the low maximum. With mean 30,
        // spread 5, maximum 40 and its spread 4 this gives 2*(30-10.55)-(40-8.44) = 7.34.
        const double low = 2.0 * (mstat(st.meanDb, m) - 2.11 * mstat(st.dbStd, m)) -
                           (mstat(st.maxDb, m) - 2.11 * mstat(st.maxDbStd, m));
        if (low < lo) {
            lo = low;
            design_.monthLowest = m;
        }
        // Design dew point is the highest monthly mean plus 2.11 spreads; an EPW file may replace
        // it below.
        dpHi = std::max(dpHi, mstat(st.meanDp, m) + 2.11 * mstat(st.dpStd, m));
    }
    design_.dewPoint = dpHi;

    // Comes before the meridian and pressure steps because a recorded header can replace the site
    // data they use.
    if (layout_ != 0)
        readRecordedHeader();

    // The project's station line carries the time zone in hours; the
    // recorded headers give degrees. Hours become degrees here.
    SiteData& site = s_.site;
    if (std::fabs(site.stdMeridian) <= 14.0f)
        site.stdMeridian *= 15.0f;
    // Drops 5.031 inHg per 5000 ft, e.g. 5000 ft gives 24.889.
    pbar_ = 29.92 - site.elevation * 5.031 / 5000.0;

    design_.coolingDb = site.designTemps[1];
    design_.wetBulb = site.designTemps[2];
    design_.heatingDb = site.designTemps[3];
    // With an EPW file and a design wet bulb of at least 50, the dew point is worked out from the
    // design dry and wet bulbs at site pressure instead.
    if (layout_ == LayoutEpw && design_.wetBulb >= 50.0)
        design_.dewPoint = designDewPoint(design_.coolingDb, design_.wetBulb, pbar_);

    write(f.monitor, "******** ENERGY SIMULATIONS BEGINNING ********");
    // Taken before headings(), which print it.
    startClock_ = timeOfDay();
    headings();

    // Departure from the reference method: it takes the correction as
    // -(longitude - meridian) / 15 whatever its size, so a station across
    // the date line from its time zone's meridian (-176.6 on a +12.75 zone)
    // runs its sun a day off, 24.5 hours. The correction is the same clock
    // taken the short way round, within -12..12 hours.
    site.longitudeCorrection = static_cast<float>(longitudeCorrectionHours(site.longitude, site.stdMeridian));
    // The site latitude in degrees, as the sun routines take it.
    lat_ = Latitude::fromDegrees(site.latitude);

    // Until the generator runs, today starts from January's mean dew point and rank 15.
    const float jan = s_.stats.meanDp[1];
    prevEndDp_ = jan;
    today_.dp0 = today_.dpm = today_.dp1 = jan;
    today_.rank = 15;
    s_.weather.dayRank = 15;
    statsMonth_ = 1;
}

// Writes the daily-sequence, weather and optional hourly headings, then fills the summary table's
// labels and its long-term values.
void Driver::headings()
{
    EngineFiles& f = s_.files;
    const SiteData& site = s_.site;
    WeatherHeading h;
    h.projectYear = s_.projectYear;
    h.runDate = s_.runDate;
    h.clock = startClock_;
    h.location = s_.text.location;
    h.stationId = site.stationId;
    h.latitude = site.latitude;
    h.longitude = site.longitude;
    h.meridian = site.stdMeridian;
    h.elevationFt = site.elevation;
    h.daysPerMonth = site.dayLimit;
    h.heatingDb = site.designTemps[3];
    h.coolingDb = site.designTemps[1];
    const auto& st = s_.stats;
    const Slots<float, 12>* rows[8] = {&st.meanDb, &st.dbStd, &st.maxDb, &st.maxDbStd,
                                       &st.meanDp, &st.dpStd, &st.solar, &st.wind};
    // Eight rows of long-term statistics, months 1..12, in the order listed above.
    for (std::size_t k = 0; k < 8; ++k)
        for (std::size_t m = 1; m <= 12; ++m)
            h.stats[k][m] = (*rows[k])[m];
    write(f.ewethRecSeq, dailySequenceHeading(h));
    write(f.wth, weatherReportHeading(h, si()));
    // The hourly report is written only when hourly output is 1.
    if (s_.options.hourlyOutput == 1)
        write(f.ewethHry, hourlyWeatherHeading(site.stationId, s_.reportUnits));

    summary_.location = s_.text.location;
    summary_.stationId = site.stationId;
    summary_.latitude = site.latitude;
    summary_.longitude = site.longitude;
    summary_.meridian = site.stdMeridian;
    summary_.elevationFt = site.elevation;
    for (std::size_t k = 0; k < 8; ++k) {
        summary_.labels[k] = st.rowLabels[k + 1];
        for (std::size_t m = 1; m <= 12; ++m) {
            double v = 0;
            // In SI runs rows 0, 2 and 4 go from F to C (68 F gives 20 C), spreads 1, 3 and 5 are
            // divided by 1.8, row 6 (solar) is multiplied by 11.35653 and rounded, and row 7
            // (wind) turns from mph into m/s. In I-P runs the cells stay 0 until monthEnd fills
            // the simulated months.
            if (si()) {
                v = h.stats[k][m];
                if (k == 0 || k == 2 || k == 4)
                    v = (v - 32.0) / 1.8;
                else if (k == 1 || k == 3 || k == 5)
                    v /= 1.8;
                else if (k == 6)
                    v = std::floor(v * 11.35653 + 0.5);
                else
                    v *= 0.44704;
            }
            summary_.values[k][m] = v;
        }
    }
}

// Only WeatherRunError is caught; completed stays false when one is thrown, and the caller finds
// its text in the result.
WeatherRunResult Driver::run()
{
    try {
        start();
        // The month loop stops once closeDay has passed the last day.
        for (int month = 1; month <= 12 && !ended_; ++month)
            simulateMonth(month);
        endOfRun();
        result_.completed = true;
    } catch (const WeatherRunError& e) {
        result_.error = e.what();
        const std::string l1 = " ** ERROR ** " + result_.error;
        const std::string l2 = " ** ERROR ** The simulation was stopped; no results for the rest of the run.";
        // Both error lines go to the monitor, weather and simulation reports, each skipped if it
        // is not open.
        for (OutFile* f : {&s_.files.monitor, &s_.files.wth, &s_.files.sim}) {
            write(*f, l1);
            write(*f, l2);
        }
    }
    return result_;
}

bool Driver::simulateMonth(int month)
{
    const std::size_t mi = static_cast<std::size_t>(month);
    // The offset moves by the previous month's full length, even when the day limit cut that month
    // short.
    if (month > 1)
        offset_ += static_cast<int>(monthLen_[mi - 1]);
    int n = static_cast<int>(monthLen_[mi]);
    // The month's random deviates are chosen from its full length, before the day limit applies.
    selectDeviates(n, z_);

    double h0sum = 0;
    // Extraterrestrial insolation is summed over every day of the month, so the clearness does not
    // depend on the day limit.
    for (int d = 1; d <= n; ++d)
        h0sum += sunDay(offset_ + d, lat_, s_.site.longitudeCorrection).h0;
    const double insol = monthLen_[mi] * mstat(s_.stats.solar, month);
    longTermSolar_ += insol;
    // E.g. 31 days at 1500 each give 46500; over an extraterrestrial sum of 93000 the month's
    // clearness is 0.5.
    ktm_ = insol / h0sum;
    // The day limit only shortens the simulated days; the calendar offset still uses the month's
    // full length.
    n = std::min(n, static_cast<int>(s_.site.dayLimit));
    statsMonth_ = month;
    // Months before the first run month get no daily heading.
    if (month >= firstRunMonth_)
        write(s_.files.wth, monthDailyHeading(month, s_.projectYear, s_.text.location));
    ms_ = MonthSums{};

    for (int day = 1; day <= n && !ended_; ++day)
        simulateDay(month, n, day);

    // Month results only for months that reach the first day and simulated at least one day.
    if (offset_ + n >= s_.options.firstDay && ms_.days > 0)
        monthEnd(month);
    return true;
}

// Day order: calendar, generator, sun, starting values, 24 hours, load day end, then day close.
// The weekday moves on last so every earlier step sees today's.
void Driver::simulateDay(int month, int n, int day)
{
    if (!beginDay(day))
        return;
    DayState d;
    d.month = month;
    d.days = n;
    d.day = day;
    d.daywt = s_.dayWeight;
    // Weekday 7 gives 2, weekday 1 gives 3, all others 1.
    d.kday = s_.dayOfWeek == 7 ? 2 : (s_.dayOfWeek == 1 ? 3 : 1);
    d.generated = layout_ == 0;

    if (d.generated)
        generateToday(month, n, day);
    sunOfDay(d);
    startDaySums(d);
    for (int hour = 1; hour <= 24; ++hour)
        simulateHour(d, hour);
    loads_.endDay(month, d.daywt);
    closeDay(d);
}

bool Driver::beginDay(int day)
{
    // Skipped days count here too, so the generator's day number follows the calendar from January
    // 1.
    ++seqDay_;
    HourWeather& w = s_.weather;
    w.dayOfMonth = day;
    w.dayOfYear = day + offset_;
    if (w.dayOfYear < s_.options.firstDay) {
        // The calendar goes on over skipped days so that the first simulated
        // day has its own weekday.
        s_.dayOfWeek = s_.dayOfWeek % 7 + 1;
        return false;
    }
    // Only days that are simulated count toward the month's averages.
    ++ms_.days;
    return true;
}

void Driver::primeGenerator(int month)
{
    primed_ = true;
    // The table depends on whether the year has a leap day and on the site latitude; a leap year
    // needs 366 days in it.
    const std::string name = sequenceTableName(monthLen_[2] == 29, s_.site.latitude);
    const int days = monthLen_[2] == 29 ? 366 : 365;
    const std::string problem = table_.load(resolvePath(name, s_.files.workDir).string(), days);
    // Any load problem stops the run with the table's name.
    if (!problem.empty())
        throw WeatherRunError("Weather sequence table " + name + " " + problem + ".");
    write(s_.files.monitor, table_.title());
    write(s_.files.monitor, "Weather Sequence File Read Successfully.");
    generator_ = std::make_unique<DayGenerator>(table_);
    // This first call makes the first tomorrow_, which generateToday then takes as the first
    // simulated day.
    tomorrow_ = generator_->STCURV(ktm_, statsOf(statsMonth_), pbar_, prevEndDp_, month, design_, z_, seqDay_);
}

// Today is the generator's last day; tomorrow is made now because the hour
// profile runs into it.
void Driver::generateToday(int month, int n, int day)
{
    HourWeather& w = s_.weather;
    if (!primed_)
        primeGenerator(month);
    // On the month's last day the next day needs the next month's statistics; 12 wraps to 1.
    if (day == n)
        statsMonth_ = month % 12 + 1;
    today_ = tomorrow_;
    w.dailyMeanDb = static_cast<float>(today_.tmean);
    w.dayRank = today_.rank;
    // The new tomorrow starts from today's end dew point, so dew points run on from day to day.
    tomorrow_ = generator_->STCURV(ktm_, statsOf(statsMonth_), pbar_, today_.dp1, month, design_, z_, seqDay_);
}

void Driver::sunOfDay(DayState& d)
{
    d.sun = sunDay(s_.weather.dayOfYear, lat_, s_.site.longitudeCorrection);
    const SunDay& sun = d.sun;
    // Only a generated day sets its sky here; a recorded hour brings its own cover.
    if (d.generated)
        SKY(today_.kt, sun.noonAlt, sun.sunriseSolar, sun.h0, sun.appSolar, cloud_, bclr_, bcld_);

    d.sunrise = sun.sunriseClock;
    // Clock hours become hhmm, e.g. 6.75 gives 645.
    const int hh = static_cast<int>(std::floor(d.sunrise));
    d.sunriseHhmm = hh * 100 + static_cast<int>((d.sunrise - hh) * 60.0);
    d.sunset = sun.sunsetClock;
    // Possible sunshine adds the day's length in hours, simulated days only.
    ms_.possibleSun += d.sunset - d.sunrise;
}

// A generated day starts from the generator's extremes; a recorded day
// replaces them from its first hour on.
void Driver::startDaySums(DayState& d) const
{
    // For a recorded day these starting values are replaced at hour 1.
    d.dbMin = today_.tmin;
    d.dbMax = today_.tmax;
    d.dpMin = today_.dp0;
    d.dpMax = today_.dp1;
    // Passed to every generated hour as the day's dry-bulb to dew-point gap.
    d.depression = today_.tmean - today_.dpm;
}

void Driver::simulateHour(DayState& d, int hour)
{
    HourWeather& w = s_.weather;
    w.hourOfDay = hour;
    // Solar time of the hour, moved up one day when the clock offset makes it negative.
    double solarTime = d.sun.offset + hour;
    if (solarTime < 0)
        solarTime += 24.0;
    // Irradiance and sun angles are cleared so night hours carry zeros; the sine and cosine fields
    // are not, so they keep the last daytime values.
    w.directNormal = w.diffuseHorizontal = w.totalHorizontal = 0.0f;
    w.altitudeDeg = w.azimuthDeg = 0.0f;
    // Strict bounds: with sunrise at 6.4, hour 6 is night and hour 7 is up.
    const bool up = d.sunrise < hour && hour < d.sunset;
    w.night = up ? 0 : 1;
    double dirHor = 0;
    // The sun is placed before a recorded hour is read because the reader uses its altitude.
    if (up)
        dirHor = placeSun(d, solarTime);
    if (!d.generated)
        dirHor = readRecordedHour(d, hour, up);
    else
        synthesizeHour(d, hour);
    float pv = 0;
    // PSY2 runs after either path has set the hour's dry bulb, dew point and pressure.
    PSY2(w.dryBulb, w.wetBulb, w.pressure, w.dewPoint, pv, w.humidityRatio, w.enthalpy, w.specificVolume,
         w.relHumidity);

    if (s_.options.hourlyOutput == 1)
        writeHourLine(d, hour, dirHor);
    if (!d.generated)
        trackRecordedExtremes(d, hour);
    // The hour's sums come after the report line and extremes, and the load callback runs last.
    addHourToSums(d, hour, up, dirHor);
    loads_.hour(d.month, d.daywt, d.kday);
}

// Returns the direct horizontal irradiance of a generated hour; recorded
// hours bring their own irradiance.
double Driver::placeSun(const DayState& d, double solarTime)
{
    HourWeather& w = s_.weather;
    const SunHour p = sunPosition(d.sun, lat_, solarTime);
    w.sinAlt = static_cast<float>(p.sinAlt);
    w.cosAlt = static_cast<float>(p.cosAlt);
    w.tanAlt = static_cast<float>(p.tanAlt);
    w.altitudeDeg = static_cast<float>(p.altDeg);
    w.azimuthDeg = static_cast<float>(p.azDeg);
    w.sinAzm = static_cast<float>(p.sinAz);
    w.cosAzm = static_cast<float>(p.cosAz);
    // A recorded hour returns 0 here; readRecordedHour supplies its own direct horizontal value.
    if (!d.generated)
        return 0;
    const HourIrradiance r = generatedIrradiance(p.sinAlt, cloud_, bclr_, bcld_, d.sun.appSolar, d.sun.i0);
    w.directNormal = static_cast<float>(r.directNormal);
    w.diffuseHorizontal = static_cast<float>(r.diffuseHoriz);
    w.totalHorizontal = static_cast<float>(r.totalHoriz);
    return r.directHoriz;
}

double Driver::readRecordedHour(const DayState& d, int hour, bool up)
{
    HourWeather& w = s_.weather;
    // The altitude sine is passed only while the sun is up, because at night w.sinAlt still holds
    // the last daytime value.
    const RecordedHour r = reader_->WTHRD(d.month, d.day, hour, pbar_, d.sun.i0, up ? w.sinAlt : 0.0);
    w.dryBulb = static_cast<float>(r.dryBulb);
    w.dewPoint = static_cast<float>(r.dewPoint);
    w.pressure = static_cast<float>(r.pressure);
    w.wind = static_cast<float>(r.wind);
    w.cloudCover = static_cast<float>(r.cloud);
    // Kept for the day: the day line shows the cover of the last recorded hour.
    cloud_ = r.cloud;
    w.directNormal = static_cast<float>(r.directNormal);
    w.diffuseHorizontal = static_cast<float>(r.diffuse);
    w.totalHorizontal = static_cast<float>(r.global);
    // Direct horizontal is direct normal times the sine of the altitude.
    return r.directNormal * w.sinAlt;
}

// Builds the generator's hourly inputs from today and tomorrow: tomorrow's minimum and starting
// dew point let the evening hours lead into the next day.
void Driver::synthesizeHour(const DayState& d, int hour)
{
    HourWeather& w = s_.weather;
    HourInputs in;
    in.hour = hour;
    in.firstSunHour = d.sun.firstSunHour;
    in.tmin = today_.tmin;
    in.tmax = today_.tmax;
    in.tminTomorrow = tomorrow_.tmin;
    in.dp0 = today_.dp0;
    in.dp1 = today_.dp1;
    in.dp0Tomorrow = tomorrow_.dp0;
    in.dayPressure = today_.pressure;
    in.depression = d.depression;
    in.dayWind = today_.wind;
    const HourOutputs o = profile_.TEMPER(in, z_);
    w.dryBulb = static_cast<float>(o.dryBulb);
    w.dewPoint = static_cast<float>(o.dewPoint);
    w.pressure = static_cast<float>(o.pressure);
    w.wind = static_cast<float>(o.wind);
    // A generated day keeps one cloud cover, the one SKY gave it.
    w.cloudCover = static_cast<float>(cloud_);
}

void Driver::writeHourLine(const DayState& d, int hour, double dirHor)
{
    const HourWeather& w = s_.weather;
    HourValues hv;
    hv.day = d.day;
    hv.month = d.month;
    hv.hour = hour;
    hv.db = w.dryBulb;
    hv.wb = w.wetBulb;
    hv.dp = w.dewPoint;
    hv.alt = w.altitudeDeg;
    hv.az = w.azimuthDeg;
    hv.dn = w.directNormal;
    hv.dirHor = dirHor;
    hv.difHor = w.diffuseHorizontal;
    hv.totHor = w.totalHorizontal;
    hv.cloud = w.cloudCover;
    hv.wind = w.wind;
    hv.pressure = w.pressure;
    write(s_.files.ewethHry, hourlyWeatherLine(hv, si()));
}

void Driver::trackRecordedExtremes(DayState& d, int hour)
{
    const HourWeather& w = s_.weather;
    const std::size_t hi = static_cast<std::size_t>(hour);
    // The first hour resets the day's extremes, replacing the generator values startDaySums left.
    if (hour == 1) {
        d.dbMin = d.dbMax = w.dryBulb;
        d.dpMin = d.dpMax = w.dewPoint;
        // On a month's first day each hour's extremes restart 99 degrees on either side of this
        // first reading, so the month's own readings replace them.
        if (d.day == 1)
            for (std::size_t k = 1; k <= 24; ++k) {
                s_.dbExtremes.high[k] = w.dryBulb - 99.0f;
                s_.dbExtremes.low[k] = w.dryBulb + 99.0f;
            }
    }
    s_.dbExtremes.high[hi] = std::max(s_.dbExtremes.high[hi], w.dryBulb);
    s_.dbExtremes.low[hi] = std::min(s_.dbExtremes.low[hi], w.dryBulb);
    d.dbMin = std::min<double>(d.dbMin, w.dryBulb);
    d.dbMax = std::max<double>(d.dbMax, w.dryBulb);
    d.dpMin = std::min<double>(d.dpMin, w.dewPoint);
    d.dpMax = std::max<double>(d.dpMax, w.dewPoint);
}

void Driver::addHourToSums(DayState& d, int hour, bool up, double dirHor)
{
    const HourWeather& w = s_.weather;
    // Hourly dry bulb and humidity sums cover all 24 hours; irradiance only counts while the sun
    // is up.
    ms_.db[static_cast<std::size_t>(hour)] += w.dryBulb;
    ms_.rh[static_cast<std::size_t>(hour)] += w.relHumidity;
    d.rh += w.relHumidity;
    d.pressure += w.pressure;
    d.wind += w.wind;
    if (up) {
        d.total += w.totalHorizontal;
        d.direct += dirHor;
        d.diffuse += w.diffuseHorizontal;
        // An hour counts as sunshine when its direct normal is at least 50.
        if (w.directNormal >= 50.0f)
            ++d.sunHours;
        // >= lets a later equal hour take the year's solar peak.
        if (w.totalHorizontal >= maxSolar_) {
            maxSolar_ = w.totalHorizontal;
            maxSolarMonth_ = d.month;
            maxSolarDay_ = d.day;
            maxSolarHour_ = hour;
        }
    }
}

// The day's statistics, its report lines, and the calendar moved on.
void Driver::closeDay(DayState& d)
{
    HourWeather& w = s_.weather;
    // Day results are worked out before the yearly peak, degree days and report lines use them.
    DayValues dv = dayMeans(d);
    w.dailyMeanDb = static_cast<float>(dv.tmean);
    addDegreeDays(dv.tmean, d.daywt);
    if (dv.tmax > maxDb_) {
        maxDb_ = dv.tmax;
        maxDbMonth_ = d.month;
        maxDbDay_ = d.day;
    }
    // Sunshine is rounded after each day, e.g. 11 + 7 * 1.0 + 0.5 floors to 18.
    ms_.sunshine = static_cast<int>(std::floor(ms_.sunshine + d.sunHours * d.daywt + 0.5));
    ms_.wind += dv.wind * d.daywt;
    ms_.dp += dv.dpm * d.daywt;
    ms_.dp2 += dv.dpm * dv.dpm * d.daywt;

    write(s_.files.wth, dayLine(dv, si()));
    write(s_.files.ewethRecSeq, daySequenceLine(dv, si()));
    // A blank line after weekday 7 splits weeks in the report, except on the month's last day.
    if (s_.dayOfWeek == 7 && d.day != d.days)
        write(s_.files.wth, " ");

    addDayToMonth(d, dv);
    // Ends the run once this day plus its weight passes the last day, e.g. day 365 with weight 1
    // against last day 365.
    if (w.dayOfYear + d.daywt > s_.options.lastDay)
        ended_ = true;
    s_.dayOfWeek = s_.dayOfWeek % 7 + 1;
}

DayValues Driver::dayMeans(const DayState& d) const
{
    double dp0 = today_.dp0, dp1 = today_.dp1;
    // A recorded day takes its dew points from its own hours, a generated day from the generator.
    if (!d.generated) {
        dp0 = d.dpMin;
        dp1 = d.dpMax;
    }
    DayValues dv;
    dv.weekday = s_.dayOfWeek;
    dv.month = d.month;
    dv.day = d.day;
    dv.sunriseHhmm = d.sunriseHhmm;
    dv.tmin = d.dbMin;
    // The mean is the midpoint of minimum and maximum, e.g. 50 and 70 give 60, not the mean of the
    // 24 hours.
    dv.tmean = (d.dbMax + d.dbMin) / 2.0;
    dv.tmax = d.dbMax;
    dv.dp0 = dp0;
    dv.dpm = (dp1 + dp0) / 2.0;
    dv.dp1 = dp1;
    dv.rh = d.rh / 24.0;
    dv.pressure = d.pressure / 24.0;
    dv.direct = d.direct;
    dv.diffuse = d.diffuse;
    // Clearness is the day's measured horizontal total over its extraterrestrial insolation.
    dv.clearness = d.total / d.sun.h0;
    dv.cloud = cloud_;
    dv.wind = d.wind / 24.0;
    return dv;
}

void Driver::addDegreeDays(double meanDb, float daywt)
{
    // Degree days are counted in the report units, so an SI run converts the F mean first.
    const double meanForDd = si() ? (meanDb - 32.0) / 1.8 : meanDb;
    for (std::size_t k = 0; k < 20; ++k) {
        // SI bases run 5..24 C in steps of 1, I-P bases 41..79 F in steps of 2; the monthly
        // figures use 18 C or 65 F.
        const double base = si() ? 5.0 + k : 41.0 + 2.0 * k;
        const double diff = base - meanForDd;
        const bool report = si() ? k == 13 : k == 12;
        // E.g. an I-P mean of 50 against base 65 adds 15 * weight to heating; a mean on the base
        // adds 0 to cooling.
        if (diff > 0) {
            hdd_[k] += diff * daywt;
            if (report)
                ms_.hdd += diff * daywt;
        } else {
            cdd_[k] += -diff * daywt;
            if (report)
                ms_.cdd += -diff * daywt;
        }
    }
}

void Driver::addDayToMonth(const DayState& d, const DayValues& dv)
{
    const float daywt = d.daywt;
    // Month sums are weighted by the day; monthEnd divides them by the count of simulated days.
    ms_.solar += d.total * daywt;
    ms_.h0 += d.sun.h0 * daywt;
    ms_.mean += dv.tmean * daywt;
    ms_.mean2 += dv.tmean * dv.tmean * daywt;
    ms_.max += dv.tmax * daywt;
    ms_.max2 += dv.tmax * dv.tmax * daywt;
    ms_.pressure += dv.pressure * daywt;
    ms_.direct += dv.direct * daywt;
    ms_.diffuse += dv.diffuse * daywt;
}

void Driver::monthEnd(int month)
{
    const std::size_t mi = static_cast<std::size_t>(month);
    // The count of simulated days, not their weights, divides every sum.
    const int n = ms_.days;
    const double daywt = s_.dayWeight;
    const double solar = ms_.solar / n, mean = ms_.mean / n, max = ms_.max / n, dp = ms_.dp / n,
                 wind = ms_.wind / n, pressure = ms_.pressure / n, direct = ms_.direct / n,
                 diffuse = ms_.diffuse / n;
    const double kt = ms_.h0 > 0 ? ms_.solar / ms_.h0 : 0.0;
    // A single day has no spread; it is shown as 0.
    auto sd = [n](double sum2, double m) {
        // Sample spread from the sum and the sum of squares, clamped at 0 for rounding, e.g. means
        // 10, 20, 30: (1400 - 3*400)/2 = 100, spread 10.
        return n > 1 ? std::sqrt(std::max(0.0, (sum2 - n * m * m) / (n - 1))) : 0.0;
    };
    const double meanSd = sd(ms_.mean2, mean), maxSd = sd(ms_.max2, max), dpSd = sd(ms_.dp2, dp);

    MonthValues mv;
    mv.month = month;
    mv.projectYear = s_.projectYear;
    mv.meanDirect = direct;
    mv.meanDiffuse = diffuse;
    mv.percentDiffuse = solar != 0 ? diffuse * 100.0 / solar : 0.0;
    const auto& st = s_.stats;
    // Row 0 is the long-term statistic, row 1 the simulated month, and row 2 their difference.
    mv.table[0] = {mstat(st.meanDb, month), mstat(st.dbStd, month), mstat(st.maxDb, month),
                   mstat(st.maxDbStd, month), mstat(st.meanDp, month), mstat(st.dpStd, month),
                   pbar_, mstat(st.solar, month), ktm_, mstat(st.wind, month)};
    mv.table[1] = {mean, meanSd, max, maxSd, dp, dpSd, pressure, solar, kt, wind};
    for (std::size_t k = 0; k < 10; ++k)
        mv.table[2][k] = mv.table[1][k] - mv.table[0][k];
    mv.hdd = ms_.hdd;
    mv.cdd = ms_.cdd;
    mv.possibleSun = static_cast<int>(std::floor(ms_.possibleSun + 0.5));
    mv.actualSun = ms_.sunshine;
    mv.percentSun = ms_.possibleSun > 0 ? ms_.sunshine * 100.0 / ms_.possibleSun : 0.0;
    for (std::size_t h = 1; h <= 24; ++h) {
        // The hourly sums were not weighted per day, so the weight comes in here.
        mv.aveDb[h] = ms_.db[h] * daywt / n;
        mv.aveRh[h] = ms_.rh[h] * daywt / n;
    }
    write(s_.files.wth, monthEndLines(mv, si()));
    result_.months[mi] = mv;
    result_.simulatedDays[mi] = n;

    const bool siRun = si();
    auto t = [siRun](double f) { return siRun ? (f - 32.0) / 1.8 : f; };
    auto spread = [siRun](double f) { return siRun ? f / 1.8 : f; };
    // The summary table's row for this month takes the simulated values, in the report units.
    summary_.values[0][mi] = t(mean);
    summary_.values[1][mi] = spread(meanSd);
    summary_.values[2][mi] = t(max);
    summary_.values[3][mi] = spread(maxSd);
    summary_.values[4][mi] = t(dp);
    summary_.values[5][mi] = spread(dpSd);
    summary_.values[6][mi] = std::floor((siRun ? solar * 11.35653 : solar) + 0.5);
    summary_.values[7][mi] = siRun ? wind * 0.44704 : wind;
    // Kept in mph for the year's winter and summer wind.
    monthWind_[mi] = wind;

    totalSunshine_ += ms_.sunshine;
    totalSolar_ += ms_.solar;
    // The month's load callback runs after all weather results for the month are written.
    loads_.endMonth(month, s_.dayWeight);
}

void Driver::endOfRun()
{
    // Loads finish before the yearly weather section is written.
    loads_.endRun();
    ++s_.pageNumber;
    YearValues y;
    y.maxDb = maxDb_;
    y.maxDbMonth = maxDbMonth_;
    y.maxDbDay = maxDbDay_;
    y.minDb = s_.yearPeak.minDb;
    y.minDbMonth = s_.yearPeak.minMonth;
    y.minDbDay = s_.yearPeak.minDay;
    y.maxSolar = maxSolar_;
    y.maxSolarHour = maxSolarHour_;
    y.maxSolarMonth = maxSolarMonth_;
    y.maxSolarDay = maxSolarDay_;
    y.totalSolar = totalSolar_;
    y.longTermSolar = longTermSolar_;
    y.sunshineHours = totalSunshine_;
    // A month outside 1..12, such as 0 when no peak day was recorded, gives no wind.
    auto windOf = [&](int m) { return m >= 1 && m <= 12 ? monthWind_[static_cast<std::size_t>(m)] : 0.0; };
    y.winterWind = windOf(s_.yearPeak.minMonth);
    y.summerWind = windOf(maxDbMonth_);
    y.hdd = hdd_;
    y.cdd = cdd_;
    const ProjectBlock pb = projectBlock();
    write(s_.files.sim, sectionEightLines(s_.pageNumber, pb, y, si()));
    write(s_.files.monitor, sectionEightMonitorHeading(s_.pageNumber, pb));
    write(s_.files.ewethSum, summaryTableLines(summary_, si()));
    // Any reader has its out-of-range report written before the reports are checked and closed.
    if (reader_)
        reader_->reportOutOfRange();
    // Reports that could not be written whole are no results, whatever the
    // simulation did.
    if (const std::string bad = s_.files.unwritten(); !bad.empty())
        throw WeatherRunError(bad + " COULD NOT BE WRITTEN WHOLE; THE DISK MAY BE FULL. THE RUN HAS NO RESULTS.");
    // Each report in place under its name before the monitor says the run ended.
    if (const std::vector<std::string> bad = s_.files.closeReports(); !bad.empty())
        throw WeatherRunError(bad.front());
    // The closing lines are written only after every report is whole and closed; an error thrown
    // above goes to run()'s handler instead.
    write(s_.files.monitor, closingMonitorLines(s_.runDate, timeOfDay()));
}

}  // namespace

// One Driver per call; the result comes back whether the run completed or stopped on a
// WeatherRunError.
WeatherRunResult runWeather(EngineStorage& storage, WeatherLoadCalls& loads)
{
    Driver d(storage, loads);
    return d.run();
}

// The same local hour and minute the weather reports use.
RunClock weatherClock()
{
    return timeOfDay();
}

}  // namespace tavo
