// Fixed-column weather report lines against text written from the layout.
#include <gtest/gtest.h>

#include <string>

#include "engine/driver/fixedcol.h"
#include "engine/driver/wthrpt.h"

using namespace tavo;

namespace {

// Builds a run of n blanks, so the expected lines can spell out each gap between fixed-width
// fields by its width.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

// Checks one day's line of the detailed report in IP units and in SI units, then two sunrise times
// and the shorter sequence line.
TEST(WeatherReport, OneDayOfTheDetailedReport)
{
    DayValues d;
    d.weekday = 7;
    d.month = 7;
    d.day = 4;
    // Sunrise is held as hours times 100 plus minutes, so 433 prints as "   4:33" in columns
    // 11-17.
    d.sunriseHhmm = 433;
    // The values sit just off a rounding edge, so the test shows how each field rounds: in F8.1,
    // 61.26 gives "    61.3" and 88.74 gives "    88.7".
    d.tmin = 61.26;
    d.tmean = 75.0;
    d.tmax = 88.74;
    d.dp0 = 44.04;
    d.dpm = 48.56;
    d.dp1 = 53.06;
    d.rh = 42.4;
    d.pressure = 24.567;
    d.direct = 1523.6;
    d.diffuse = 412.3;
    d.clearness = 0.6789;
    d.cloud = 0.2;
    d.wind = 9.87;
    // cols 1-10 " Sat  7/ 4", 11-17 sunrise "   4:33", from 18 three F8.1,
    // from 45 three F8.1, F9.0 RH, F9.2 pressure, F9.0 direct, F7.0
    // diffuse, F8.2 clearness, F7.1 cloud, F8.1 wind.
    const std::string expected = std::string(" Sat  7/ 4") + "   4:33" + "    61.3" + "    75.0" + "    88.7" + sp(3) +
                                 "    44.0" + "    48.6" + "    53.1" + "      42." + "    24.57" + "    1524." +
                                 "   412." + "    0.68" + "    0.2" + "     9.9";
    // Fortran-style F9.0 and F7.0 fields keep the decimal point with no digits after it: 1523.6
    // prints as "    1524." and 42.4 RH as "      42.".
    EXPECT_EQ(dayLine(d, false), expected);

    // The SI line: C, kPa, kJ/sq.m and m/s.
    const std::string si = std::string(" Sat  7/ 4") + "   4:33" + "    16.3" + "    23.9" + "    31.5" + sp(3) +
                           "     6.7" + "     9.2" + "    11.7" + "      42." + "    82.96" + "   17303." +
                           "  4682." + "    0.68" + "    0.2" + "     4.4";
    EXPECT_EQ(dayLine(d, true), si);

    // A sunrise after 10 o'clock and one with a minute below 10.
    d.sunriseHhmm = 1205;
    // substr(10, 7) takes columns 11-17, the sunrise field. 1205 prints with a two-digit hour as "
    // 12:05".
    EXPECT_EQ(dayLine(d, false).substr(10, 7), "  12:05");
    d.sunriseHhmm = 705;
    // The sequence line carries the date, sunrise, mean and maximum dry bulb, mean dew point, the
    // day's total insolation and wind. The total is direct plus diffuse: 1523.6 + 412.3 = 1935.9.
    EXPECT_EQ(daySequenceLine(d, false),
              std::string(" Sat  7/ 4") + "   7:05" + "    75.0" + "    88.7" + "    48.6" + "  1935.9" + "     9.9");
}

TEST(WeatherReport, MonthHeadingOfTheDetailedReport)
{
    const Lines l = monthDailyHeading(2, 2019, "DENVER, CO");
    // The size is asserted first so that indexing up to l[5] cannot run past the end.
    ASSERT_EQ(l.size(), 6u);
    // The month name prints in capitals, and the location is padded with blanks to 50 columns: 10
    // characters plus 40 blanks.
    EXPECT_EQ(l[0], " DAILY WEATHER SUMMARIES FOR FEBRUARY  2019" + sp(5) + "LOCATION: DENVER, CO" + sp(40));
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], sp(13) + "SUN" + sp(5) + "DRY-BULB TEMPERATURES" + sp(6) + "DEW POINT TEMPERATURES" + sp(19) +
                        "HORIZONTAL" + sp(6) + "SKY" + sp(5) + "CLOUD" + sp(3) + "AVE");
    EXPECT_EQ(l[3], sp(13) + "RISE" + "    MIN.            3:00   " + "    MIN.            3:00   " + sp(2) +
                        "AVE." + sp(3) + "AVERAGE" + sp(2) + "DAILY SOLAR" + sp(5) + "CLR." + sp(4) + "COVER" +
                        sp(3) + "WIND");
    // Each run of dashes underlines one column group of the two heading lines above it.
    EXPECT_EQ(l[5], " --- -----" + sp(2) + "-----" + sp(4) + std::string(21, '-') + sp(6) + std::string(22, '-') +
                        sp(3) + "-----" + sp(2) + "--------" + sp(1) + "-------------" + sp(3) + "-----" + sp(3) +
                        "-----" + sp(3) + "-----");
}

TEST(WeatherReport, HeadOfSectionEight)
{
    ProjectBlock p;
    p.project = "OFFICE BUILDING";
    p.location = "DENVER, CO";
    p.description = "TEST RUN";
    p.designPhase = "SCHEMATIC DESIGN PHASE ONE";
    p.type = "OFFICE";
    p.scheme = "A1";
    p.projectYear = 2019;
    // The run date's fields go year, month, day and print as day, month abbreviation, year. The
    // clock's hour and minute print two wide with a leading blank rather than a zero, as " 9: 5".
    p.runDate = {2026, 3, 9};
    p.clock = {9, 5};
    YearValues y;
    y.maxDb = 98.6;
    y.maxDbMonth = 7;
    y.maxDbDay = 15;
    y.minDb = -12.3;
    y.minDbMonth = 1;
    y.minDbDay = 3;
    // The page number given here appears in the form-feed line that opens the section.
    const Lines l = sectionEightLines(7, p, y, false);
    const Lines expected = {
        "\f" + sp(113) + "....PAGE  7 ....",
        "VIII.  E N D   O F   Y E A R   W E A T H E R   S U M M A R Y :",
        sp(7) + std::string(55, '-'),
        "",
        "*** PROJECT:" + sp(5) + "OFFICE BUILDING" + sp(39) + sp(3) + "LOCATION: " + sp(4) + "DENVER, CO" + sp(40),
        sp(4) + "DESCRIPTION:" + sp(1) + "TEST RUN" + sp(46) + sp(3) + "Design Phase: " + "SCHEMATIC DESIGN PHA",
        sp(4) + "TYPE: " + sp(7) + "OFFICE" + sp(14) + sp(37) + "SCHEME:" + sp(7) + "A1" + sp(6),
        sp(4) + "WEATHER YR.:" + sp(1) + "2019" + sp(53) + "Date of Run:" + sp(2) + " 9 MAR 2026,  9: 5",
        sp(3) + std::string(126, '='),
        "",
        "   TEMPERATURES****",
        "     THE MAXIMUM TEMPERATURE FOR THIS YEAR WAS  98.6 DEGREES" + sp(7) + "DATE: JUL 15",
        "     THE MINIMUM TEMPERATURE FOR THIS YEAR WAS -12.3 DEGREES" + sp(7) + "DATE: JAN  3",
        "",
        "   SOLAR****",
    };
    // Only the leading lines are compared, so the section may go on past the solar heading.
    ASSERT_GE(l.size(), expected.size());
    // The streamed message gives a 1-based line number, which makes it easy to see which line
    // differs.
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(l[k], expected[k]) << "line " << k + 1;

    // The monitor copy of the heading has a blank in ".... PAGE".
    const Lines m = sectionEightMonitorHeading(7, p);
    // Here the form feed is a line on its own. In the report copy it opens the page line.
    EXPECT_EQ(m[0], "\f");
    EXPECT_EQ(m[1], "VIII.  E N D   O F   Y E A R   W E A T H E R   S U M M A R Y :" + sp(52) + ".... PAGE  7 ....");
}

TEST(WeatherReport, FieldsTooNarrowPrintAsterisks)
{
    DayValues d;
    // In F9.0, 1000000 fits as " 1000000." because the field is nine wide. In F7.0 it needs eight
    // characters, so all seven columns become asterisks.
    d.direct = 1000000;
    d.diffuse = 1000000;
    // Columns 87-95 hold the day's direct insolation, 96-102 the diffuse.
    EXPECT_EQ(dayLine(d, false).substr(86, 16), " 1000000.*******");
}
