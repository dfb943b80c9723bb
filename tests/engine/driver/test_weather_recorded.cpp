// Recorded weather: the real EPW files, dates, faults and the other layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver/fixedcol.h"
#include "engine/filelines.h"
#include "engine/driver/wthrd.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace tavo;
using tavo::test::fileLines;
namespace fs = std::filesystem;

namespace {

// Directory that holds the real EPW files, taken from the macro's value; each test that reads a
// real file joins the file's name to this path.
const fs::path kRecordedDir = KORVELT_RECORDED_WEATHER_DIR;

// Splits a CSV line at every comma with no quote handling, so "1,2,,3" gives {"1","2","","3"}; a
// trailing comma adds no empty last field, and callers index fields such as f[22] without checking
// the count.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string x;
    while (std::getline(ss, x, ','))
        f.push_back(x);
    return f;
}

// Scratch directory for one test, removed by the destructor; it can only be built inside a running
// test because its name reads the current test's info.
class TempDir {
public:
    TempDir()
    {
        // The random seed and the test's name go into the directory name, so different tests get
        // different directories, and a directory left from an earlier run with the same name is
        // wiped by the next line.
        path_ = fs::temp_directory_path() /
                ("tavo_wthrd_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    // Writes each line ending in "\r\n", replacing any file of that name, and returns the full
    // path; binary mode stops the stream from translating the line endings, so every platform gets
    // the same bytes.
    fs::path write(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::ofstream out(path_ / name, std::ios::binary);
        for (const auto& l : lines)
            out << l << "\r\n";
        return path_ / name;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Opens a weather file and wraps it in a reader with no monitor; file is declared before r, so it
// is built first and destroyed after r.
struct Reader {
    InFile file;
    std::unique_ptr<RecordedWeatherReader> r;
    Reader(const fs::path& p, int layout, bool si = false)
    {
        // EXPECT rather than ASSERT, so a failed open is recorded and the reader is still built on
        // the unopened file.
        EXPECT_TRUE(file.open(p.filename().string(), p.parent_path()));
        // "Tavo$.tmy" is the name the reader puts in its messages, which is why the tests search
        // for "Weather file Tavo$.tmy" rather than the real path.
        r = std::make_unique<RecordedWeatherReader>(file, "Tavo$.tmy", layout, si, nullptr);
        if (layout == LayoutEpw)
            r->skipLines(8);
    }
};

// Indexed by month number, so slot 0 is unused; February has 28 days, because the EPW calendar has
// no 29 February.
const int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Runs f and returns the message of a WeatherRunError, or "" when nothing is thrown; other
// exception types pass through. On "", a find of any non-empty text gives npos, so the calling
// EXPECT_NE fails.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const WeatherRunError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Reads each hour of the year in calendar order and checks each converted value against the file's
// own text for the same line.
TEST(RecordedWeather, EpwHoursMatchTheFileFieldsAfterConversion)
{
    for (const char* name : {"USA_CO_Denver.Intl.AP.725650_TMY3.epw",
                             "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw", "USA_CO_Denver-Stapleton_TMY.epw"}) {
        SCOPED_TRACE(name);
        const auto lines = fileLines(kRecordedDir / name);
        // 8 header lines plus 365 × 24 = 8760 hourly records.
        ASSERT_EQ(lines.size(), 8768u);
        Reader rd(kRecordedDir / name, LayoutEpw);
        double globalWh = 0;
        std::size_t line = 8;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= kMonthDays[m]; ++d)
                for (int h = 1; h <= 24; ++h, ++line) {
                    // The last three arguments are held fixed here; the free-format test shows
                    // where they go: the fourth becomes the pressure, and the fifth and sixth
                    // enter the solar split.
                    const RecordedHour r = rd.r->WTHRD(m, d, h, 24.5, 430.0, 0.5);
                    const auto f = fields(lines[line]);
                    ASSERT_EQ(r.month, m);
                    ASSERT_EQ(r.day, d);
                    ASSERT_EQ(r.hour, h);
                    // Column 6 is the dry bulb and column 7 the dew point, each converted from °C
                    // to °F.
                    ASSERT_NEAR(r.dryBulb, std::stod(f[6]) * 1.8 + 32, 1e-9);
                    ASSERT_NEAR(r.dewPoint, std::stod(f[7]) * 1.8 + 32, 1e-9);
                    // Column 9, station pressure in pascals, comes back as inches of mercury.
                    ASSERT_NEAR(r.pressure, std::stod(f[9]) / 3386.4, 1e-9);
                    // Columns 13 to 15 (global, direct normal, diffuse) each come back divided by
                    // 3.152585.
                    ASSERT_NEAR(r.global, std::stod(f[13]) / 3.152585, 1e-9);
                    ASSERT_NEAR(r.directNormal, std::stod(f[14]) / 3.152585, 1e-9);
                    ASSERT_NEAR(r.diffuse, std::stod(f[15]) / 3.152585, 1e-9);
                    // Column 21 (wind speed, m/s) becomes mph; column 22 (sky cover in tenths)
                    // becomes a 0–1 fraction.
                    ASSERT_NEAR(r.wind, std::stod(f[21]) / 0.447, 1e-9);
                    ASSERT_NEAR(r.cloud, std::stod(f[22]) / 10.0, 1e-9);
                    // Multiplying back by 3.152585 recovers the file's global values, so the sum
                    // below is the file's yearly total in Wh.
                    globalWh += r.global * 3.152585;
                }
        EXPECT_EQ(rd.r->badRecordCount(), 0);
        // The yearly total is checked for the Denver TMY3 file only: about 1670 thousand, within
        // 5.
        if (std::string(name).find("Intl.AP.725650") != std::string::npos) {
            EXPECT_NEAR(globalWh / 1000.0, 1670.0, 5.0);
        }
    }
}

TEST(RecordedWeather, MidYearStartReadsItsOwnDate)
{
    const auto lines = fileLines(kRecordedDir / "USA_CO_Denver.Intl.AP.725650_TMY3.epw");
    // A run that starts mid-year: the reader must pass over the earlier records by itself.
    Reader rd(kRecordedDir / "USA_CO_Denver.Intl.AP.725650_TMY3.epw", LayoutEpw);
    // Day 100 is 10 April; the first request of the run is its hour 1.
    const RecordedHour r = rd.r->WTHRD(4, 10, 1, 24.5, 430.0, 0.0);
    // Jan to Mar hold 31 + 28 + 31 = 90 days, so 10 April is day 100, and its hour 1 is record 99
    // × 24 after the header.
    const auto f = fields(lines[8 + 99 * 24]);
    EXPECT_EQ(f[1], "4");
    EXPECT_EQ(f[2], "10");
    EXPECT_NEAR(r.dryBulb, std::stod(f[6]) * 1.8 + 32, 1e-9);
    // One call made, though 2376 records were passed over: requests() counts calls, not records
    // read.
    EXPECT_EQ(rd.r->requests(), 1);
}

TEST(RecordedWeather, LeapDaysAreMatchedByDate)
{
    TempDir dir;
    // Builds a file that holds a 29 February: the header and the records up to 28 February, then
    // 24 new hours, then the rest of the year.
    auto src = fileLines(kRecordedDir / "USA_CO_Denver.Intl.AP.725650_TMY3.epw");
    // A file holding 29 February (as a leap year's file does), marked by a
    // dry bulb no other hour has.
    std::vector<std::string> leap(src.begin(), src.begin() + 8 + 59 * 24);
    for (int h = 1; h <= 24; ++h) {
        // Copies each hour of 28 February (record 58 × 24 + h − 1), relabels it day 29, and gives
        // it a dry bulb of 44.4 so that a read of those hours can be recognised.
        auto f = fields(src[static_cast<std::size_t>(8 + 58 * 24 + h - 1)]);
        f[2] = "29";
        f[6] = "44.4";
        std::string l;
        for (std::size_t k = 0; k < f.size(); ++k)
            l += (k ? "," : "") + f[k];
        leap.push_back(l);
    }
    // src[8 + 59 × 24] is 1 March hour 1, so the inserted day sits between 28 February and 1
    // March.
    leap.insert(leap.end(), src.begin() + 8 + 59 * 24, src.end());
    const fs::path leapFile = dir.write("leap.epw", leap);

    // An EPW calendar has no 29 February: 1 March reads 1 March.
    {
        // EPW reader: asking for 1 March hour 1 straight after 28 February hour 24 must skip the
        // inserted day by its date rather than return it.
        Reader rd(leapFile, LayoutEpw);
        rd.r->WTHRD(2, 28, 24, 24.5, 430, 0);
        const RecordedHour r = rd.r->WTHRD(3, 1, 1, 24.5, 430, 0);
        EXPECT_EQ(r.month, 3);
        EXPECT_NEAR(r.dryBulb, std::stod(fields(src[8 + 59 * 24])[6]) * 1.8 + 32, 1e-9);
    }

    // A calendar with 29 February (the free-format layout follows the
    // year): taken from the file when it holds the day, else 28 February.
    auto freeFormat = [](const std::vector<std::string>& epw) {
        // Free-format file: four header lines that the reader skips, then "year month day hhmm
        // dry-bulb dew-point global wind"; appending "00" to the hour turns hour 13 into 1300.
        std::vector<std::string> out = {"h1", "h2", "h3", "h4"};
        for (std::size_t k = 8; k < epw.size(); ++k) {
            const auto f = fields(epw[k]);
            out.push_back(f[0] + " " + f[1] + " " + f[2] + " " + f[3] + "00 " + f[6] + " " + f[7] + " " + f[13] +
                          " " + f[21]);
        }
        return out;
    };
    {
        // SI is set because the values copied from the EPW are in °C and m/s.
        Reader rd(dir.write("leap.txt", freeFormat(leap)), LayoutFreeFormat, true);
        rd.r->WTHRD(2, 28, 24, 24.5, 430, 0);
        // The file holds 29 February, so the marked dry bulb 44.4 °C (111.92 °F) is returned.
        EXPECT_NEAR(rd.r->WTHRD(2, 29, 1, 24.5, 430, 0).dryBulb, 44.4 * 1.8 + 32, 1e-9);
        EXPECT_EQ(rd.r->WTHRD(3, 1, 1, 24.5, 430, 0).month, 3);
    }
    {
        // With no 29 February in the file, each hour of that day repeats 28 February's values
        // exactly, and 1 March still follows.
        Reader rd(dir.write("noleap.txt", freeFormat(src)), LayoutFreeFormat, true);
        std::vector<double> feb28;
        for (int h = 1; h <= 24; ++h)
            feb28.push_back(rd.r->WTHRD(2, 28, h, 24.5, 430, 0).dryBulb);
        // The 28 February hours were already read by the loop above, yet the same values must come
        // back again, compared with exact equality.
        for (int h = 1; h <= 24; ++h)
            EXPECT_EQ(rd.r->WTHRD(2, 29, h, 24.5, 430, 0).dryBulb, feb28[static_cast<std::size_t>(h - 1)]);
        const RecordedHour mar = rd.r->WTHRD(3, 1, 1, 24.5, 430, 0);
        EXPECT_EQ(mar.month, 3);
        EXPECT_EQ(mar.day, 1);
    }
}

TEST(RecordedWeather, BadFilesStopWithTheFileAndRecord)
{
    TempDir dir;
    const auto src = fileLines(kRecordedDir / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw");
    // Header plus 48 records: 1/1 and 1/2, hours 1 to 24.
    std::vector<std::string> head(src.begin(), src.begin() + 8 + 48);  // two days
    // Each case edits the lines, names the hour at which reading stops, and gives text that the
    // error message must contain.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        int month, day, hour;
        std::string expect;
    } cases[] = {
        {"truncated", [](auto& l) { l.resize(8 + 29); }, 1, 2, 6, "ends at line 37 before the record for 1/2 hour 6"},
        {"cut inside its date", [](auto& l) { l[8 + 29] = l[8 + 29].substr(0, 8); }, 1, 2, 6,
         "line 38: bad record, it has 3 fields where the file's records have 35, and its date is not readable"},
        {"non-numeric", [](auto& l) {
             auto f = fields(l[8 + 2]);
             l[8 + 2] = f[0] + "," + f[1] + "," + f[2] + "," + f[3] + "," + f[4] + "," + f[5] + ",warm" +
                        l[8 + 2].substr(l[8 + 2].find(',' + f[7] + ','));
         }, 1, 1, 5, "line 11: bad record, the dry bulb \"warm\" is not a number"},
        {"hour missing", [](auto& l) { l.erase(l.begin() + 8 + 2); }, 1, 1, 5,
         "line 11: no record for 1/1 hour 3; the next record is for 1/1 hour 4"},
        {"bad date", [](auto& l) { l[8 + 2].replace(l[8 + 2].find(",1,1,3,"), 7, ",1,1,25,"); }, 1, 1, 5,
         "line 11: bad record, its date 1/1 hour 25 is not a valid hour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one case's edit never reaches the next; each case then
        // writes bad.epw over the previous one.
        auto lines = head;
        c.edit(lines);
        Reader rd(dir.write("bad.epw", lines), LayoutEpw);
        // Asks for every hour from 1/1 hour 1 up to the case's date and hour inclusive, in order,
        // just as a run would.
        const std::string msg = errorOf([&] {
            for (int m = 1; m <= c.month; ++m)
                for (int d = 1; d <= (m < c.month ? kMonthDays[m] : c.day); ++d)
                    for (int h = 1; h <= ((m == c.month && d == c.day) ? c.hour : 24); ++h)
                        rd.r->WTHRD(m, d, h, 29.9, 430, 0);
        });
        // Every message carries the reader's display name and the layout in brackets ahead of the
        // detail.
        EXPECT_NE(msg.find("Weather file Tavo$.tmy (EPW)"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
}

TEST(RecordedWeather, EpwRecordsOutOfShapeAreNamedAndTakenAsMissing)
{
    TempDir dir;
    const auto src = fileLines(kRecordedDir / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw");
    // Joins fields back with commas, undoing fields() for lines with no trailing comma.
    auto joinedFields = [](const std::vector<std::string>& f) {
        std::string l;
        for (std::size_t i = 0; i < f.size(); ++i)
            l += (i ? "," : "") + f[i];
        return l;
    };
    // Line n of the file is record n - 8: 1/1 hour n - 8.
    struct Case {
        // line is the 1-based file line that is edited; named is the text the monitor must contain
        // after the display name.
        const char* what;
        int line;
        std::function<std::string(const std::string&)> edit;
        std::string named;
    } cases[] = {
        {"a comma lost between dew point and humidity", 11,
         [&](const std::string& l) {
             // Merging dew point and humidity into one field drops the count from 35 to 34 and
             // shifts every later field.
             auto f = fields(l);
             f[7] += f[8];
             f.erase(f.begin() + 8);
             return joinedFields(f);
         },
         "line 11, 1/1 hour 3: it has 34 fields where the file's records have 35; the record is taken as missing."},
        {"a comma too many in the data source", 12,
         [&](const std::string& l) {
             // An extra field at index 5 gives 36 fields; the whole record is rejected rather than
             // read with shifted columns.
             auto f = fields(l);
             f.insert(f.begin() + 5, "?9");
             return joinedFields(f);
         },
         "line 12, 1/1 hour 4: it has 36 fields where the file's records have 35; the record is taken as missing."},
        {"cut after its dry bulb", 13, [](const std::string& l) { return l.substr(0, l.find(',', l.find(",?") + 1) + 6); },
         "line 13, 1/1 hour 5: it has 8 fields where the file's records have 35; the record is taken as missing."},
        {"global horizontal above the extraterrestrial", 21,
         [&](const std::string& l) {
             // Column 11 is the extraterrestrial direct normal named in the message; a global of
             // 4252 above it makes the record out of shape.
             auto f = fields(l);
             f[11] = "1230";
             f[13] = "4252";
             return joinedFields(f);
         },
         "line 21, 1/1 hour 13: its global horizontal 4252 is above its extraterrestrial direct normal 1230; the record is "
         "taken as missing."},
        {"diffuse horizontal above the extraterrestrial", 22,
         [&](const std::string& l) {
             auto f = fields(l);
             // A diffuse of 1231, only one above the extraterrestrial 1230, is already enough to
             // reject the record.
             f[11] = "1230";
             f[15] = "1231";
             return joinedFields(f);
         },
         "line 22, 1/1 hour 14: its diffuse horizontal 1231 is above its extraterrestrial direct normal 1230; the record is "
         "taken as missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the 24 hours of 1/1 are kept; the test never reads past them.
        std::vector<std::string> lines(src.begin(), src.begin() + 8 + 24);
        const std::size_t at = static_cast<std::size_t>(c.line - 1);
        lines[at] = c.edit(lines[at]);
        const fs::path file = dir.write("shape.epw", lines);
        InFile in;
        ASSERT_TRUE(in.open(file.filename().string(), file.parent_path()));
        {
            // With a monitor, the reader writes its findings there instead of only counting them.
            OutFile mon;
            ASSERT_TRUE(mon.open("mon.txt", dir.path()));
            RecordedWeatherReader rd(in, "Tavo$.tmy", LayoutEpw, false, &mon);
            // The reader is built by hand here, so the eight EPW header lines must be skipped by
            // this call, as Reader does.
            rd.skipLines(8);
            std::vector<RecordedHour> hours;
            for (int h = 1; h <= 24; ++h)
                hours.push_back(rd.WTHRD(1, 1, h, 29.9, 430, 0.5));
            // The hour before stands for the record: every value of it.
            const RecordedHour& bad = hours[static_cast<std::size_t>(c.line - 9)];
            const RecordedHour& before = hours[static_cast<std::size_t>(c.line - 10)];
            EXPECT_EQ(bad.hour, c.line - 8);
            EXPECT_EQ(bad.dryBulb, before.dryBulb);
            EXPECT_EQ(bad.dewPoint, before.dewPoint);
            EXPECT_EQ(bad.pressure, before.pressure);
            EXPECT_EQ(bad.global, before.global);
            EXPECT_EQ(bad.directNormal, before.directNormal);
            EXPECT_EQ(bad.diffuse, before.diffuse);
            EXPECT_EQ(bad.wind, before.wind);
            EXPECT_EQ(bad.cloud, before.cloud);
            // The hour after is read from its own fields again.
            const auto next = fields(lines[at + 1]);
            // Index n − 8 is the following hour: after a bad record, reading takes up again from
            // the next line's own fields.
            EXPECT_NEAR(hours[static_cast<std::size_t>(c.line - 8)].dryBulb, std::stod(next[6]) * 1.8 + 32, 1e-9);
            EXPECT_EQ(rd.badRecordCount(), 1);
            // Writes the summary count to the monitor; it is called before the monitor closes so
            // that the line reaches the file.
            rd.reportOutOfRange();
            mon.close();
        }
        // Read after the inner block ends, so the reader and the monitor are gone and the file is
        // complete.
        const auto mon = fileLines(dir.path() / "mon.txt");
        // Monitor lines begin with a space; the whole line is matched, not a substring.
        EXPECT_NE(std::find(mon.begin(), mon.end(), " Weather file Tavo$.tmy " + c.named), mon.end())
            << (mon.empty() ? "" : mon.front());
        EXPECT_NE(std::find(mon.begin(), mon.end(), " Weather file Tavo$.tmy: 1 record was taken as missing."), mon.end());
    }
}

TEST(RecordedWeather, EpwMissingValuesTakeTheLastValidValue)
{
    TempDir dir;
    const auto src = fileLines(kRecordedDir / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw");
    // Replaces field k of a CSV line and joins the fields again.
    auto setField = [](std::string line, std::size_t k, const std::string& v) {
        auto f = fields(line);
        f[k] = v;
        std::string l;
        for (std::size_t i = 0; i < f.size(); ++i)
            l += (i ? "," : "") + f[i];
        return l;
    };
    // Header and three records: 1/1 hours 1 to 3.
    std::vector<std::string> lines(src.begin(), src.begin() + 8 + 3);
    // Hour 2 gets the file's marks for missing dry bulb, pressure and wind; hour 3 gets those for
    // global and sky cover, five marked values in all.
    lines[9] = setField(setField(setField(lines[9], 6, "99.9"), 9, "999999"), 21, "999");
    lines[10] = setField(setField(lines[10], 13, "9999"), 22, "99");
    Reader rd(dir.write("miss.epw", lines), LayoutEpw);
    const RecordedHour h1 = rd.r->WTHRD(1, 1, 1, 29.9, 430, 0);
    const RecordedHour h2 = rd.r->WTHRD(1, 1, 2, 29.9, 430, 0);
    const RecordedHour h3 = rd.r->WTHRD(1, 1, 3, 29.9, 430, 0);
    // Each marked value repeats the last valid value of its own field: hour 2 takes hour 1's, and
    // hour 3's global takes hour 2's.
    EXPECT_EQ(h2.dryBulb, h1.dryBulb);
    EXPECT_EQ(h2.pressure, h1.pressure);
    EXPECT_EQ(h2.wind, h1.wind);
    EXPECT_EQ(h3.global, h2.global);
    EXPECT_EQ(h3.cloud, h2.cloud);
    // Counted, so that the run can tell how much of the year the file lacks.
    EXPECT_EQ(rd.r->markedMissingCount(), 5);
    // The file's own missing marks are counted apart from values outside the range: 5 marked, 0
    // out of range.
    EXPECT_EQ(rd.r->outOfRangeCount(), 0);
    {
        InFile in;
        ASSERT_TRUE(in.open("miss.epw", dir.path()));
        OutFile mon;
        ASSERT_TRUE(mon.open("mon.txt", dir.path()));
        // The same file again, this time read with a monitor, to check the wording of the summary
        // line.
        RecordedWeatherReader counted(in, "Tavo$.tmy", LayoutEpw, false, &mon);
        counted.skipLines(8);
        for (int h = 1; h <= 3; ++h)
            counted.WTHRD(1, 1, h, 29.9, 430, 0);
        counted.reportOutOfRange();
        mon.close();
        const auto said = fileLines(dir.path() / "mon.txt");
        EXPECT_NE(std::find(said.begin(), said.end(),
                            " Weather file Tavo$.tmy: 5 values the file marks missing were taken as missing."),
                  said.end());
    }

    // No earlier hour to take a temperature from.
    lines[8] = setField(lines[8], 7, "99.9");
    Reader first(dir.write("miss1.epw", lines), LayoutEpw);
    EXPECT_NE(errorOf([&] { first.r->WTHRD(1, 1, 1, 29.9, 430, 0); }).find("line 9: the dew point is missing"),
              std::string::npos);
}

namespace {

// A fixed-column record: each field right-aligned ending at its last column.
std::string columns(std::initializer_list<std::pair<int, std::string>> items, int width)
{
    // A line of spaces, width long; each text ends at 1-based column last, so {5, "23062"} fills
    // columns 1–5. Text longer than last does not fit, and a later item overwrites any overlap.
    std::string l(static_cast<std::size_t>(width), ' ');
    for (const auto& [last, text] : items)
        l.replace(static_cast<std::size_t>(last) - text.size(), text.size(), text);
    return l;
}

}  // namespace

TEST(RecordedWeather, Wyec2ColumnsAreAssigned)
{
    TempDir dir;
    // One WYEC2 record, with the hour ending at column 14 and the dry bulb in columns 90–93; the
    // other fields are held fixed.
    auto rec = [](const std::string& hour, const std::string& db) {
        return columns({{5, "23062"}, {8, "88"}, {10, " 1"}, {12, " 1"}, {14, hour}, {18, "1800"}, {22, "1440"},
                        {28, "2520"}, {34, " 360"}, {88, "10132"}, {93, db}, {98, "-100"}, {102, "270"},
                        {107, "  45"}, {110, " 7"}},
                       120);
    };
    // WYEC2 has no header, so the first line is 1/1 hour 1.
    Reader rd(dir.write("w.txt", {rec(" 1", " 215"), rec(" 2", "9999")}), LayoutWyec2);
    const RecordedHour h = rd.r->WTHRD(1, 1, 1, 29.9, 430, 0.5);
    // Solar fields are in kJ: 1800 / 3.6 gives 500 Wh, which is then divided by 3.152585.
    EXPECT_NEAR(h.extHoriz, 1800 / 3.6 / 3.152585, 1e-9);
    EXPECT_NEAR(h.global, 1440 / 3.6 / 3.152585, 1e-9);
    EXPECT_NEAR(h.directNormal, 2520 / 3.6 / 3.152585, 1e-9);
    EXPECT_NEAR(h.diffuse, 360 / 3.6 / 3.152585, 1e-9);
    // Pressure 10132 in columns 84–88 becomes 101320 Pa, ten times the written value, before the
    // pascal conversion.
    EXPECT_NEAR(h.pressure, 101320 / 3386.4, 1e-9);
    // Temperatures are in tenths of °C: " 215" is 21.5 °C and "-100" is -10.0 °C.
    EXPECT_NEAR(h.dryBulb, 21.5 * 1.8 + 32, 1e-9);
    EXPECT_NEAR(h.dewPoint, -10.0 * 1.8 + 32, 1e-9);
    // Wind is in tenths of m/s: 45 is 4.5 m/s, which is 45 / 4.47 mph.
    EXPECT_NEAR(h.wind, 45 / 4.47, 1e-9);
    // Cloud " 7" is seven tenths, 0.7.
    EXPECT_NEAR(h.cloud, 0.7, 1e-12);
    // All nines: missing, the last value stays.
    EXPECT_EQ(rd.r->WTHRD(1, 1, 2, 29.9, 430, 0.5).dryBulb, h.dryBulb);
}

TEST(RecordedWeather, StationColumnLayoutHeaderAndRecords)
{
    TempDir dir;
    // The header gives the station id, the place, the time zone (-7), latitude 39° 45' N,
    // longitude 104° 52' W and an elevation of 1611.
    const std::string header = columns({{11, "23062"}, {38, "DENVER CO                "}, {49, "  -7"}, {54, "N"}, {57, " 39"},
                                        {60, " 45"}, {62, "W"}, {66, " 104"}, {69, " 52"}, {76, "  1611"}},
                                       80);
    const std::string rec = columns({{5, "95"}, {7, " 7"}, {9, " 1"}, {11, "13"}, {15, "1300"}, {23, " 950"},
                                     {29, " 800"}, {35, " 150"}, {63, " 3"}, {73, " 305"}, {79, "  61"},
                                     {90, " 838"}, {95, "180"}, {100, " 52"}},
                                    110);
    Reader rd(dir.write("c.txt", {header, rec}), LayoutStationCols);
    // The header must be read before the first hour; WTHRD then starts at the record line.
    const StationHeader st = rd.r->readStationHeader();
    EXPECT_EQ(st.stationId, "23062");
    EXPECT_EQ(st.location.substr(0, 9), "DENVER CO");
    // 39 + 45/60 = 39.75; a W longitude comes back negative.
    EXPECT_NEAR(st.latitude, 39.75, 1e-9);
    EXPECT_NEAR(st.longitude, -(104 + 52 / 60.0), 1e-9);
    // The meridian is the time zone times 15: -7 × 15 = -105.
    EXPECT_NEAR(st.meridian, -105.0, 1e-9);
    // Elevation 1611 is multiplied by 3.281 for elevationFt.
    EXPECT_NEAR(st.elevationFt, 1611 * 3.281, 1e-9);
    // The only record is 7/1 hour 13 (year "95"), so it is also the first hour asked for.
    const RecordedHour h = rd.r->WTHRD(7, 1, 13, 24.5, 430, 0.9);
    // Solar fields here are already in Wh and are only divided by 3.152585, unlike WYEC2's kJ.
    EXPECT_NEAR(h.extHoriz, 1300 / 3.152585, 1e-9);
    EXPECT_NEAR(h.global, 950 / 3.152585, 1e-9);
    EXPECT_NEAR(h.directNormal, 800 / 3.152585, 1e-9);
    EXPECT_NEAR(h.diffuse, 150 / 3.152585, 1e-9);
    // Sky cover " 3" at column 63 is three tenths.
    EXPECT_NEAR(h.cloud, 0.3, 1e-12);
    // Dry bulb " 305" and dew point "  61" are tenths of °C: 30.5 and 6.1.
    EXPECT_NEAR(h.dryBulb, 30.5 * 1.8 + 32, 1e-9);
    EXPECT_NEAR(h.dewPoint, 6.1 * 1.8 + 32, 1e-9);
    // Pressure " 838" is in mbar: 838 × 100 = 83800 Pa.
    EXPECT_NEAR(h.pressure, 83800 / 3386.4, 1e-9);
    EXPECT_NEAR(h.wind, 52 / 4.47, 1e-9);
}

TEST(RecordedWeather, FreeFormatLayoutConversions)
{
    TempDir dir;
    // Four header lines, then records that may be split by spaces or by commas; the hour is
    // written as hhmm.
    const fs::path f = dir.write("f.txt", {"a", "b", "c", "d", "2019 6 1 1200 25.0 25.0 600 5", "2019,6,1,1300,77,50,0,10",
                                           "2019 6 1 1400 77 50 700 10"});
    // The same file is read twice: as SI values, then as IP values.
    Reader si(f, LayoutFreeFormat, true);
    const RecordedHour a = si.r->WTHRD(6, 1, 12, 24.5, 430, 0.9);
    EXPECT_NEAR(a.dryBulb, 77.0, 1e-9);
    // The file's dew point equals its dry bulb (25.0 °C); the reader gives 24.5 °C instead, 0.5
    // below.
    EXPECT_NEAR(a.dewPoint, 24.5 * 1.8 + 32, 1e-9);  // 0.5 C below the dry bulb
    EXPECT_NEAR(a.wind, 5 / 0.447, 1e-9);
    // The file has no pressure, so the fourth argument is returned as the pressure.
    EXPECT_EQ(a.pressure, 24.5);
    // Worked: g = 600 × 0.317 = 190.2; k = 190.2 / (430 × 0.9) = 0.4915, below the 0.85 cap.
    const double g = 600 * 0.317, k = std::min(g / (430 * 0.9), 0.85);
    EXPECT_NEAR(a.global, g, 1e-9);
    // Cloud from clearness: (1.83 − 2.8 × 0.4915) / 2 = 0.2269, clamped to 0–1 before halving.
    EXPECT_NEAR(a.cloud, std::clamp(1.83 - 2.8 * k, 0.0, 1.0) / 2, 1e-9);
    // The split keeps diffuse plus direct normal times the sixth argument equal to the global.
    EXPECT_NEAR(a.diffuse + a.directNormal * 0.9, g, 1e-9);
    Reader ip(f, LayoutFreeFormat, false);
    ip.r->WTHRD(6, 1, 12, 24.5, 430, 0.9);
    // The comma-separated record; its "1300" must be read as hour 13.
    const RecordedHour b = ip.r->WTHRD(6, 1, 13, 24.5, 430, 0.9);  // 1300 is hour 13
    EXPECT_EQ(b.hour, 13);
    // Without SI, 77 and 10 pass through unconverted.
    EXPECT_EQ(b.dryBulb, 77.0);
    EXPECT_EQ(b.wind, 10.0);
    EXPECT_EQ(b.global, 0.0);
    // No sun: the cloud cover of the last sunny hour.
    const RecordedHour c = ip.r->WTHRD(6, 1, 14, 24.5, 430, 0.03);
    // With the sixth argument at 0.03, the record's global of 700 gives no direct normal, and the
    // cloud cover is kept from the hour before.
    EXPECT_EQ(c.cloud, b.cloud);
    EXPECT_EQ(c.directNormal, 0.0);
}

TEST(RecordedWeather, StationFile)
{
    TempDir dir;
    // The station file is looked up in the given directory under the fixed name tmy2lines.wth.
    EXPECT_NE(errorOf([&] { readStationFile(dir.path()); }).find("tmy2lines.wth is missing"), std::string::npos);
    dir.write("tmy2lines.wth", {"'Albertville Muni AP, AL' '723300'  34.23, -86.25, -6, 1033.2", "93.9, 74.8, 21.7"});
    const StationFileData d = readStationFile(dir.path());
    // The place is padded to 50 characters and the id to 8 ("723300" plus two spaces).
    EXPECT_EQ(d.location, padRight("Albertville Muni AP, AL", 50));
    EXPECT_EQ(d.stationId, "723300  ");
    EXPECT_DOUBLE_EQ(d.longitude, -86.25);
    EXPECT_DOUBLE_EQ(d.timeZone, -6);
    EXPECT_DOUBLE_EQ(d.elevation, 1033.2);
    EXPECT_DOUBLE_EQ(d.coolingWb, 74.8);
    dir.write("tmy2lines.wth", {"'X' '1' 1, 2, x, 4", "1, 2, 3"});
    EXPECT_NE(errorOf([&] { readStationFile(dir.path()); }).find("line 1"), std::string::npos);
    // A place outside the globe or its time zones.
    const std::pair<const char*, const char*> outside[] = {
        {"'X' '1' 91, 2, 3, 4", "latitude"},
        {"'X' '1' 1, -123456789012, -7, 4", "longitude"},
        {"'X' '1' 1, 2, 15, 4", "time zone"},
        {"'X' '1' 1, 2, 3, 99999", "elevation"}};
    // Each value outside its range stops the read with a message that names the field.
    for (const auto& [line, field] : outside) {
        dir.write("tmy2lines.wth", {line, "1, 2, 3"});
        EXPECT_NE(errorOf([&] { readStationFile(dir.path()); }).find(field), std::string::npos) << line;
    }
}

// Each fixed-column field has its own missing code: the field's whole width
// of nines. A shorter run of nines is a value (9 tenths of cloud, 999 mbar,
// 9.9 C). Read from the monitor's echo of hours 8 to 11.
TEST(RecordedWeather, FixedColumnMissingCodesAreTheFieldsWholeWidth)
{
    // last is the field's final column; normal, nines and code are the texts written into hours
    // 1–8 and 11, hour 9 and hour 10.
    struct Field {
        int last;
        std::string normal, nines, code;
    };
    struct Case {
        const char* name;
        int layout;
        // The hour is written separately for each line, two characters ending at this column.
        int dateLast;  // last column of the hour field
        std::vector<Field> fields;
        int width;
    };
    // Hour 9 holds the short nines, hour 10 the codes, hour 8 other values.
    const Case cases[] = {
        {"WYEC2", LayoutWyec2, 14,
         {{5, "23062", "23062", "23062"}, {8, "88", "88", "88"}, {10, " 1", " 1", " 1"}, {12, " 1", " 1", " 1"},
          {18, "1800", "1800", "1800"}, {22, "1440", " 999", "9999"}, {28, "2520", "2520", "2520"},
          {34, " 360", " 360", " 360"}, {88, "10132", " 9999", "99999"}, {93, " 215", "  99", "9999"},
          {98, "-100", " -99", "9999"}, {102, "270", " 99", "999"}, {107, "  45", "  99", "9999"},
          {110, " 7", " 9", "99"}},
         120},
        {"IWEC", LayoutStationCols, 11,
         {{5, "95", "95", "95"}, {7, " 1", " 1", " 1"}, {9, " 1", " 1", " 1"}, {15, "1300", "1300", "1300"},
          {23, " 950", " 999", "9999"}, {29, " 800", " 800", " 800"}, {35, " 150", " 150", " 150"},
          {63, " 3", " 9", "99"}, {73, " 305", "  99", "9999"}, {79, "  61", " -99", "9999"},
          {90, " 838", " 999", "9999"}, {95, "180", " 99", "999"}, {100, " 52", " 99", "999"}},
         110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> lines;
        // The station layout reads a header line before its records.
        if (c.layout == LayoutStationCols)
            lines.push_back(columns({{11, "23062"}, {38, "BOSTON MA"}, {49, "  -5"}, {54, "N"}, {57, " 42"},
                                     {60, " 22"}, {62, "W"}, {66, "  71"}, {69, "  1"}, {76, "     5"}},
                                    80));
        for (int hour = 1; hour <= 11; ++hour) {
            std::string l(static_cast<std::size_t>(c.width), ' ');
            for (const Field& f : c.fields) {
                // Hour 9 takes the short runs of nines, hour 10 the full-width codes, and every
                // other hour the normal values.
                const std::string& t = hour == 9 ? f.nines : hour == 10 ? f.code : f.normal;
                l.replace(static_cast<std::size_t>(f.last) - t.size(), t.size(), t);
            }
            // The hour is right-aligned in two columns: " 9", "10".
            const std::string h = (hour < 10 ? " " : "") + std::to_string(hour);
            l.replace(static_cast<std::size_t>(c.dateLast) - 2, 2, h);
            lines.push_back(l);
        }
        const fs::path file = dir.write("w.txt", lines);
        {
            OutFile monitor;
            ASSERT_TRUE(monitor.open("monitor.txt", dir.path()));
            InFile in;
            ASSERT_TRUE(in.open("w.txt", dir.path()));
            // The monitor echo holds one line for each of hours 8 to 11, which is what the check
            // below counts.
            RecordedWeatherReader r(in, "Tavo$.tmy", c.layout, false, &monitor);
            if (c.layout == LayoutStationCols)
                r.readStationHeader();
            for (int hour = 1; hour <= 11; ++hour)
                r.WTHRD(1, 1, hour, 29.9, 430, 0.5);
            ASSERT_TRUE(monitor.close());
        }
        const std::vector<std::string> echo = fileLines(dir.path() / "monitor.txt");
        // Four echo lines, for hours 8 to 11, so rows 1 and 2 are hours 9 and 10.
        ASSERT_EQ(echo.size(), 4u);
        // Worked by hand from the columns: 9 tenths; 9.9 C = 49.8 F;
        // -9.9 C = 14.2 F; 9.9 m/s = 22.1 mph. WYEC2: 999 kJ = 88.0 Btu;
        // 99990 Pa = 29.5 inHg. IWEC: 999 Wh = 316.9 Btu; 999 mbar = 29.5 inHg.
        const bool wyec2 = c.layout == LayoutWyec2;
        const std::vector<std::string> expected = {
            std::string(" Global-H=") + (wyec2 ? "   88.0" : "  316.9"), " CC=  0.9", " DB=  49.8", " DP=  14.2",
            " PB=   29.5", " WDir=    99.", " WS=  22.1"};
        // Hour 9's short nines are read as values, and hour 10's codes keep them, so both rows
        // must show the same numbers.
        for (int row : {1, 2}) {  // hours 9 and 10: a code keeps the last value
            SCOPED_TRACE(echo[static_cast<std::size_t>(row)]);
            for (const std::string& e : expected)
                EXPECT_NE(echo[static_cast<std::size_t>(row)].find(e), std::string::npos) << e;
        }
    }
}

// One range rule, the EPW's, for every layout: a value outside it is named in
// the monitor with its line, its date and the text as the file holds it, and
// the hour takes the field's last valid value, as for a missing one.
TEST(RecordedWeather, EveryLayoutJudgesItsValuesByOneRange)
{
    // The first data record of the Boston file, index 8, just after the header.
    const std::string epw1 = fileLines(kRecordedDir / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw").at(8);
    // Copies that record with its hour set and, when k is not negative, field k replaced; k = -1
    // changes only the hour.
    auto epwHour = [&](int hour, int k, const std::string& v) {
        auto f = fields(epw1);
        f[3] = std::to_string(hour);
        if (k >= 0) f[static_cast<std::size_t>(k)] = v;
        std::string l;
        for (std::size_t i = 0; i < f.size(); ++i) l += (i ? "," : "") + f[i];
        return l;
    };
    auto wyec2 = [](const std::string& hour, const std::string& db, const std::string& wind) {
        return columns({{5, "23062"}, {8, "88"}, {10, " 1"}, {12, " 1"}, {14, hour}, {18, "1800"}, {22, "1440"},
                        {28, "2520"}, {34, " 360"}, {88, "10132"}, {93, db}, {98, "-100"}, {102, "270"},
                        {107, wind}, {110, " 7"}},
                       120);
    };
    auto iwec = [](const std::string& hour, const std::string& db, const std::string& pressure) {
        return columns({{5, "95"}, {7, " 1"}, {9, " 1"}, {11, hour}, {15, "1300"}, {23, " 950"}, {29, " 800"},
                        {35, " 150"}, {63, " 3"}, {73, db}, {79, "  61"}, {90, pressure}, {95, "180"}, {100, " 52"}},
                       110);
    };
    const std::string iwecHeader = columns({{11, "23062"}, {38, "DENVER CO                "}, {49, "  -7"}, {54, "N"},
                                            {57, " 39"}, {60, " 45"}, {62, "W"}, {66, " 104"}, {69, " 52"}, {76, "  1611"}},
                                           80);
    struct Case {
        const char* what;
        int layout;
        bool si;
        std::vector<std::string> lines;  // hour 1 holds good values, hour 2 the one outside
        // Pointer to the RecordedHour member that must keep hour 1's value.
        double RecordedHour::*field;
        const char* named;               // what the monitor must say of line 2's hour
    };
    // "-999" in the four-column WYEC2 dry bulb is not the full-width all-nines marker, so it is
    // read as -99.9 °C and judged by the range.
    const Case cases[] = {
        {"EPW dry bulb 75 C", LayoutEpw, false, {epwHour(1, -1, ""), epwHour(2, 6, "75")}, &RecordedHour::dryBulb,
         "line 10, 1/1 hour 2: the dry bulb 75 is outside the format's range; taken as missing."},
        {"WYEC2 dry bulb -99.9 C", LayoutWyec2, false, {wyec2(" 1", " 215", "  45"), wyec2(" 2", "-999", "  45")},
         &RecordedHour::dryBulb, "line 2, 1/1 hour 2: the dry bulb -999 is outside the format's range; taken as missing."},
        {"WYEC2 wind 45 m/s", LayoutWyec2, false, {wyec2(" 1", " 215", "  45"), wyec2(" 2", " 215", " 450")},
         &RecordedHour::wind, "line 2, 1/1 hour 2: the wind speed 450 is outside the format's range; taken as missing."},
        {"IWEC dry bulb 80 C", LayoutStationCols, false, {iwecHeader, iwec(" 1", " 305", " 838"), iwec(" 2", " 800", " 838")},
         &RecordedHour::dryBulb, "line 3, 1/1 hour 2: the dry bulb 800 is outside the format's range; taken as missing."},
        {"IWEC pressure 1500 mbar", LayoutStationCols, false,
         {iwecHeader, iwec(" 1", " 305", " 838"), iwec(" 2", " 305", "1500")}, &RecordedHour::pressure,
         "line 3, 1/1 hour 2: the station pressure 1500 is outside the format's range; taken as missing."},
        {"free format 500 F", LayoutFreeFormat, false,
         {"a", "b", "c", "d", "2019 1 1 1 41 30 0 10", "2019 1 1 2 500 30 0 10"}, &RecordedHour::dryBulb,
         "line 6, 1/1 hour 2: the dry bulb 500 is outside the format's range; taken as missing."},
        {"free format SI wind 75 m/s", LayoutFreeFormat, true,
         {"a", "b", "c", "d", "2019 1 1 1 5 -1 0 4.5", "2019 1 1 2 5 -1 0 75.0"}, &RecordedHour::wind,
         "line 6, 1/1 hour 2: the wind speed 75.0 is outside the format's range; taken as missing."},
        {"free format negative sun", LayoutFreeFormat, false,
         {"a", "b", "c", "d", "2019 1 1 1 41 30 0 10", "2019 1 1 2 41 30 -40 10"}, &RecordedHour::global,
         "line 6, 1/1 hour 2: the global horizontal -40 is outside the format's range; taken as missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> lines = c.lines;
        if (c.layout == LayoutEpw) {
            const auto src = fileLines(kRecordedDir / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw");
            lines.insert(lines.begin(), src.begin(), src.begin() + 8);
        }
        const fs::path f = dir.write("w.txt", lines);
        OutFile monitor;
        ASSERT_TRUE(monitor.open("Monitor.txt", dir.path()));
        InFile in;
        ASSERT_TRUE(in.open(f.filename().string(), f.parent_path()));
        RecordedWeatherReader rd(in, "Tavo$.tmy", c.layout, c.si, &monitor);
        if (c.layout == LayoutEpw) rd.skipLines(8);
        if (c.layout == LayoutStationCols) rd.readStationHeader();
        const RecordedHour h1 = rd.WTHRD(1, 1, 1, 29.9, 430, 0.5);
        const RecordedHour h2 = rd.WTHRD(1, 1, 2, 29.9, 430, 0.5);
        // The out-of-range value is replaced by hour 1's value of the same field.
        EXPECT_EQ(h2.*c.field, h1.*c.field);
        EXPECT_EQ(rd.outOfRangeCount(), 1);
        monitor.close();
        // The whole monitor is read as one string, so the message may sit anywhere in it.
        std::ifstream m(dir.path() / "Monitor.txt", std::ios::binary);
        std::stringstream ss;
        ss << m.rdbuf();
        // The monitor quotes the value as the file wrote it ("-999", "75.0"), not converted.
        EXPECT_NE(ss.str().find(std::string(" Weather file Tavo$.tmy ") + c.named), std::string::npos) << ss.str();
    }
    // The range itself, in the EPW's units.
    EXPECT_TRUE(withinRecordedRange(RecordedQuantity::Temperature, 69.9));
    // These checks take values in the EPW's units, before any conversion to the reader's output
    // units.
    EXPECT_FALSE(withinRecordedRange(RecordedQuantity::Temperature, -70));
    EXPECT_FALSE(withinRecordedRange(RecordedQuantity::Pressure, 31000));
    EXPECT_TRUE(withinRecordedRange(RecordedQuantity::WindSpeed, 40));
    EXPECT_FALSE(withinRecordedRange(RecordedQuantity::SkyCover, 10.5));
}
