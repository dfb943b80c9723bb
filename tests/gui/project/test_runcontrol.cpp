/*
 * Checks the text of the engine's run control file as RunControlText builds it from
 * RunControlOptions. Each line is a label, a colon and fixed-width fields ending in CR LF, and
 * each result is compared whole against a golden string. The file also checks the weekday and
 * day-number helpers that the day fields rest on, and the refusal of comfort limits too wide for
 * their columns. Last, it checks that WriteRunControlFile replaces temp/tavo$.tmp under the
 * program folder with exactly that text.
 */
#include "gui/project/runcontrol.h"

#include "engine/driver/fixedcol.h"
#include "gui/base/testtemp.h"

#include <gtest/gtest.h>

using namespace korvelt;

TEST(RunControl, GeneratedWeatherIpRun)
{
    // The first-day field is never set here: it comes out as 4 because Jan1WeekdayOf(2020) is 4,
    // so it is derived from evaluationYear.
    RunControlOptions o;
    o.runType = 3;
    o.weatherFileFormat = 0;
    o.evaluationYear = 2020;
    o.beginDay = 1;
    o.endDay = 366;
    o.hourlyOutput = 1;
    o.energyCode = 1;
    // Months are indexed from 1, so indices 1 and 7 print as months 1 and 7 on the skip line, each
    // number followed by blanks.
    o.skippedMonths[1] = true;
    o.skippedMonths[7] = true;
    o.comfortLower = 68;
    o.comfortUpper = 79;
    // With weather format 0 the weather line holds only its number; with format 4 in the next test
    // a further field holding 1 appears far to the right.
    const std::string golden =
        "Run type  :  3\r\n"
        "Wthr type :  0\r\n"
        "1st day   :  4 \r\n"
        "Run begin :  1\r\n"
        "Run end   :  366\r\n"
        "Hourly out:  1 \r\n"
        "Code Num  :  1 \r\n"
        "Skip month:  1   7  \r\n"
        "Comfort   :  68        79 \r\n";
    EXPECT_EQ(RunControlText(o), golden);
}

TEST(RunControl, RecordedWeatherSiPassiveRun)
{
    RunControlOptions o;
    o.runType = 4;
    o.weatherFileFormat = 4;
    o.evaluationYear = 2019;
    // DayNumberOf takes day, month, year: 1 March 2019 is day 31 + 28 + 1 = 60 of a non-leap year,
    // and 31 December 2019 is 365.
    o.beginDay = DayNumberOf(1, 3, 2019);
    o.endDay = DayNumberOf(31, 12, 2019);
    o.hourlyOutput = 0;
    o.energyCode = 3;
    // A non-whole limit keeps its decimals, as 20.5, while whole limits print as 68 or 27 with no
    // point.
    o.comfortLower = 20.5f;
    o.comfortUpper = 27;
    // With no skipped months the skip line is just its label and a blank.
    const std::string golden =
        "Run type  :  4\r\n"
        "Wthr type :  4               1 \r\n"
        "1st day   :  3 \r\n"
        "Run begin :  60\r\n"
        "Run end   :  365\r\n"
        "Hourly out:  0 \r\n"
        "Code Num  :  3 \r\n"
        "Skip month: \r\n"
        "Comfort   :  20.5      27 \r\n";
    EXPECT_EQ(RunControlText(o), golden);
}

TEST(RunControl, AllMonthsSkipped)
{
    RunControlOptions o;
    // fill also sets index 0, yet only months 1 to 12 are printed, each as its number with blanks
    // after it.
    o.skippedMonths.fill(true);
    const std::string text = RunControlText(o);
    EXPECT_NE(text.find("Skip month:  1   2   3   4   5   6   7   8   9   10   11   12  \r\n"),
              std::string::npos);
}

TEST(RunControl, WeekdayAndDayNumbers)
{
    // Each pair is a year and the weekday of its 1 January, numbered from 1 for Sunday: 1978 began
    // on a Sunday, 2000 on a Saturday; 1900 and 2100, which are not leap years, and 2000, which
    // is, cover the century rules.
    const int cases[][2] = {{1978, 1}, {1980, 3}, {2019, 3}, {2020, 4}, {2021, 6}, {2000, 7}, {1900, 2}, {2100, 6}, {1976, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(Jan1WeekdayOf(c[0]), c[1]) << c[0];
    }
    EXPECT_EQ(DayNumberOf(1, 1, 2020), 1);
    // 2020 is a leap year, so its last day is 366 while 1900 ends at 365; 1 March 2020 is 61
    // because that February has 29 days.
    EXPECT_EQ(DayNumberOf(31, 12, 2020), 366);
    EXPECT_EQ(DayNumberOf(31, 12, 2019), 365);
    EXPECT_EQ(DayNumberOf(1, 3, 2020), 61);
    EXPECT_EQ(DayNumberOf(31, 12, 1900), 365);
}

TEST(RunControl, ComfortLimitTooWideIsRefused)
{
    // Each limit has a ten-column field whose first column stays blank, leaving nine columns for
    // the printed number.
    RunControlOptions o;
    o.comfortLower = 20.123456f;  // " 20.12346" still fits nine columns
    EXPECT_NO_THROW(RunControlText(o));
    // A value this small cannot be shown in the field without an exponent, so RunControlText
    // throws FieldWidthError instead of writing a wider field.
    o.comfortLower = -0.0001234567f;
    EXPECT_THROW(RunControlText(o), FieldWidthError);
    o.comfortLower = 20;
    // An upper limit with too many digits is refused in the same way.
    o.comfortUpper = 1.234567e12f;
    EXPECT_THROW(RunControlText(o), FieldWidthError);
}

TEST(RunControl, FileIsReplacedBelowTheProgramFolder)
{
    // AppDirOverride makes the temporary folder the program folder, so the run control file is
    // expected under its temp subfolder.
    test::TempDir dir;
    test::AppDirOverride app(dir.path());
    // Old contents are present beforehand to prove the file is replaced whole, not appended to.
    dir.write("temp/tavo$.tmp", "old contents\r\n");
    RunControlOptions o;
    WriteRunControlFile(o);
    EXPECT_EQ(test::TempDir::read(dir / "temp/tavo$.tmp"), RunControlText(o));
}

// The comfort limits at the extremes of their fields: the engine reads each
// from its ten columns as the value, or the file is refused; never an
// exponent, never a value the field does not give back.
TEST(RunControl, ComfortLimitsComeBackFromTheirColumns)
{
    // written says whether RunControlText must produce the text or throw FieldWidthError for that
    // pair of limits.
    struct Row {
        float lower, upper;
        bool written;
    };
    const Row rows[] = {
        {-50, 150, true},
        {-45.12346f, 149.9999f, true},
        {.0012345f, 65.5f, true},
        {1e-8f, 70, false},         // no decimals of the field hold it
        {60, 1e8f, false},          // ten digits do not fit
        {-1234567, 9999999, true},
    };
    for (const Row& r : rows) {
        RunControlOptions o;
        o.comfortLower = r.lower;
        o.comfortUpper = r.upper;
        // The two limits as text label every failure message of this row.
        const std::string what = std::to_string(r.lower) + " / " + std::to_string(r.upper);
        std::string text;
        try {
            text = RunControlText(o);
        } catch (const FieldWidthError& e) {
            EXPECT_FALSE(r.written) << what << ": " << e.what();
            continue;
        }
        EXPECT_TRUE(r.written) << what << " written:\n" << text;
        const std::size_t at = text.find("Comfort   :");
        ASSERT_NE(at, std::string::npos);
        // The comfort line without its CR LF, so positions count from the start of its label.
        const std::string line = text.substr(at, text.find('\r', at) - at);
        // Index 11 is column 12, the first column of the lower limit; neither an E nor a D
        // exponent letter may appear in either field.
        EXPECT_EQ(line.find_first_of("EeDd", 11), std::string::npos) << what << ": [" << line << "]";
        // Blanks may follow; the engine reads nothing after column 31.
        EXPECT_EQ(line.find_first_not_of(' ', 31), std::string::npos) << what << ": [" << line << "]";
        const float limits[2] = {r.lower, r.upper};
        // The first and last columns of each limit's field, counted from 1, as readRealField takes
        // them.
        const int columns[2][2] = {{12, 21}, {22, 31}};
        for (int k = 0; k < 2; ++k) {
            const auto v = tavo::readRealField(line, columns[k][0], columns[k][1]);
            ASSERT_TRUE(v.has_value()) << what << ": [" << line << "]";
            // Reading the field back must give the same float, so the printed digits lose nothing;
            // for example -45.12346 must come back exactly.
            EXPECT_EQ(static_cast<float>(*v), limits[k]) << what << ", limit " << k + 1 << ": [" << line << "]";
            // The first column of each field must be blank, so the two values never run together.
            EXPECT_EQ(line[static_cast<std::size_t>(columns[k][0] - 1)], ' ') << what << ": [" << line << "]";
        }
    }
}
