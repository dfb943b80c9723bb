// The smallest edits of the shipped small-office project run by the engine:
// a number has one sign, first and next to its digits, and digits; a label
// and its value keep their columns; the calendar is the Gregorian one; and
// values that are legal but rarely meant are named in the monitor and the
// listing.
#include "runfolder.h"

#include <gtest/gtest.h>

#include "engine/driver/engineclock.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace tavo;
using namespace tavo::test;

namespace {

std::vector<std::string> sampleLines()
{
    // Opened in binary so each CR of a CR LF reaches getline untouched and is taken off below,
    // whatever the platform.
    std::ifstream in(std::filesystem::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    std::istringstream text(ss.str());
    while (std::getline(text, line)) {
        // Dropping the CR lets the assertions compare against plain text such as "Clg. Stat 1";
        // joined puts CR LF back when the project is written out.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Rebuilds a project file from lines, with CR LF after every line including the last, the same
// line ends the sample has on disk.
std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

// The vector is taken by copy, so the sample stays whole for the next case; n counts from 1 like
// the engine's messages, so withLine(s, 133, ...) replaces s.at(132), and at() throws rather than
// write past the end.
std::string withLine(std::vector<std::string> l, std::size_t n, const std::string& text)
{
    l.at(n - 1) = text;
    return joined(l);
}

// Plain substring search line by line; it stops at the first hit and gives false for an empty
// list, so a run that wrote no monitor fails every positive check.
bool holds(const std::vector<std::string>& lines, const std::string& part)
{
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

// Joins with bare LF only for gtest failure output, so a failing case shows the whole monitor.
std::string shown(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// One input damaged one way, and the text its run must print.
struct Case {
    // Label passed to SCOPED_TRACE so a failure names the damaged case.
    const char* what;
    // The whole project text, one line already altered.
    std::string input;
    // A substring the monitor must contain, usually the full message with its line and column.
    const char* needle;
};

// A one-month run of the input; the monitor's lines.
std::vector<std::string> monitorOfRun(RunFolder& r, const std::string& input)
{
    r.runControl(1, 0, 31);
    r.write("tavo$.inp", input);
    r.run();
    // The monitor is read only after run() returns, so it holds the input check and whatever the
    // run wrote.
    return r.lines("Monitor.txt");
}

// Each input's run prints its text and counts it among the input errors.
template <std::size_t N>
void expectEachRefused(const Case (&cases)[N])
{
    // Every case gets a fresh RunFolder, so no file left by an earlier case can supply the
    // expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFolder r;
        const auto mon = monitorOfRun(r, c.input);
        EXPECT_TRUE(holds(mon, c.needle)) << shown(mon);
        // A refused input must move the error count off zero, so the summary line with zero errors
        // must be absent.
        EXPECT_FALSE(holds(mon, "0 ERRORS EXIST IN INPUT DATA"));
    }
}

} // namespace

TEST(RunFieldSyntax, SignsBlanksAndColumnsAreRefusedNamingTheLine)
{
    const std::vector<std::string> s = sampleLines();
    // These checks pin the sample's layout first; if the sample changes, the failure shows here
    // instead of as a puzzling message mismatch below.
    ASSERT_EQ(s.at(132), "Clg. Stat 1");
    ASSERT_EQ(s.at(147), "Maint Cost88");
    ASSERT_EQ(s.at(16).substr(57, 11), "42.37-71.02");
    std::string plusMinus = s.at(16);
    // Six characters replace the six of "-71.02", so every later column keeps its place and the
    // two signs start at index 62, column 63 in the message.
    plusMinus.replace(62, 6, "-+71.0");
    const Case cases[] = {
        {"sign and point", withLine(s, 133, "Clg. Stat -."), "Tavo$.inp LINE 133, ZONE 1-1 \"North Office\", PROFILE: \"-.\" IS NOT A NUMBER"},
        {"plus and point", withLine(s, 155, "Win. Area +."), "Tavo$.inp LINE 155, ZONE 1-1 \"North Office\", WINDOW AREA: \"+.\" IS NOT A NUMBER"},
        {"two signs", withLine(s, 27, "DesTemps:  90.9  73.2  --1 "), "Tavo$.inp LINE 27, COLUMN 24: A SIGN"},
        {"sign apart", withLine(s, 27, "DesTemps:  90.9  73.2  - 1 "), "Tavo$.inp LINE 27, COLUMN 24: A SIGN"},
        {"minus and plus", withLine(s, 17, plusMinus), "Tavo$.inp LINE 17, COLUMN 63: A SIGN"},
        {"value next to its label", withLine(s, 148, "MaintCost88"),
         "Tavo$.inp LINE 148, ZONE 1-1 \"North Office\": \"88\" STARTS BEFORE COLUMN 11, WHERE THE VALUE BELONGS."},
        {"sign apart in a column field", withLine(s, 150, "Wall Area  - 1200 "),
         "Tavo$.inp LINE 150, ZONE 1-1 \"North Office\", WALL AREA: \"- 1200\" HAS BLANKS INSIDE"},
        {"swapped labels", [&] {
             std::vector<std::string> l = s;
             std::swap(l.at(134), l.at(135));
             return joined(l);
         }(),
         "Tavo$.inp LINE 135: \"Htg. Type 1\" WHERE THE LINE \"HVAC Type\" IS EXPECTED"},
    };
    expectEachRefused(cases);
}

// Every line keeps one number to a field, starting in its column, and a
// message quotes the value as it is written.
TEST(RunFieldSyntax, OneNumberToAFieldOnEveryLine)
{
    // In each damaged number below, the message's column is that of the second point: ".8." has it
    // at index 12, column 13; "1.2.3" written from index 11 has it at index 14, column 15;
    // "90.9.1" from index 11 has it at index 15, column 16.
    const std::vector<std::string> s = sampleLines();
    ASSERT_EQ(s.at(0), "KORVELT   .83766422  4  IP");
    ASSERT_EQ(s.at(19).substr(0, 16), "Ave Std:    10.1");
    ASSERT_EQ(s.at(75).substr(0, 18), "\"M-F\"        0   0");
    std::string seed = s.at(0);
    // The replacement is as long as the twelve characters it covers, so the fields after the seed
    // keep their columns.
    seed.replace(10, 12, ".8.3766422 4");
    std::string glued = s.at(19);
    // Sixteen characters again: the value now starts at column 9, before column 11 where the
    // label's value belongs.
    glued.replace(0, 16, "Ave Std:8.1     ");
    std::string hour = s.at(75);
    hour.replace(11, 7, "1.2.3 0");
    const Case cases[] = {
        {"two points in the seed", withLine(s, 1, seed), "Tavo$.inp LINE 1, COLUMN 13: \".8.3766422\" ON THE LINE"},
        {"two points in a profile hour", withLine(s, 76, hour), "Tavo$.inp LINE 76, COLUMN 15: \"1.2.3\" ON THE LINE"},
        {"two points in a design temperature", withLine(s, 27, "DesTemps:  90.9.1  73.2  7.5 "),
         "Tavo$.inp LINE 27, COLUMN 16: \"90.9.1\" ON THE LINE \"DesTemps:  90.9.1  7\" HAS TWO POINTS"},
        {"monthly value glued to its label", withLine(s, 20, glued),
         "Tavo$.inp LINE 20: \"8.1\" STARTS BEFORE COLUMN 11, WHERE THE VALUE BELONGS."},
        {"profile number 0", withLine(s, 133, "Clg. Stat 0"),
         "Tavo$.inp LINE 133, ZONE 1-1 \"North Office\", PROFILE: \"0\" NAMES NO PROFILE"},
    };
    expectEachRefused(cases);
    // A number too wide for its field is printed whole, not as stars.
    RunFolder r;
    // The message must quote all five digits of the value as written rather than a field of stars.
    EXPECT_TRUE(holds(monitorOfRun(r, withLine(s, 133, "Clg. Stat 32767")), "\"32767\" IS NOT AMONG THE COOLING THERMOSTAT PROFILES"));
}

TEST(RunFieldSyntax, ImplausibleStationAndDesignValuesAreNamed)
{
    const std::vector<std::string> s = sampleLines();
    auto station = [&](const std::string& longitude, const std::string& meridian) {
        std::string l = s.at(16);
        l.replace(62, 6, longitude);
        l.replace(68, 6, meridian);
        return withLine(s, 17, l);
    };
    // Worked figures for the expected hours: -71.02 is -4.73 hours, and a meridian of 30 degrees
    // is 2 hours, 6.73 apart; 75 is 5 hours, 9.73 from -4.73; +71.02 against -75 is the same 9.73.
    const Case cases[] = {
        {"meridian 30", station("-71.02", "    30"),
         "** WARNING ** Tavo$.inp LINE 17, STANDARD MERIDIAN: 30 LIES 6.7 HOURS FROM THE TIME OF LONGITUDE -71.02"},
        {"meridian without its minus", station("-71.02", "    75"), "Tavo$.inp LINE 17, STANDARD MERIDIAN: 75 LIES 9.7 HOURS"},
        {"longitude without its minus", station(" 71.02", "   -75"), "Tavo$.inp LINE 17, STANDARD MERIDIAN: -75 LIES 9.7 HOURS"},
        {"summer below winter", withLine(s, 27, "DesTemps:  7.5  73.2  90.9 "),
         "** WARNING ** Tavo$.inp LINE 27, DESIGN TEMPERATURE: THE SUMMER DESIGN TEMPERATURE 7.5 IS NOT ABOVE THE WINTER ONE, 90.9"},
        {"summer equal to winter", withLine(s, 27, "DesTemps:  7.5  7.5  7.5 "),
         "** WARNING ** Tavo$.inp LINE 27, DESIGN TEMPERATURE: THE SUMMER DESIGN TEMPERATURE 7.5 IS NOT ABOVE THE WINTER ONE, 7.5"},
        {"zone floor area 0", withLine(s, 119, "Flr. Area  0 "),
         "** WARNING ** Tavo$.inp LINE 119, ZONE 1-1 \"North Office\", FLOOR AREA: 0; THE ZONE IS LEFT OUT OF THE RUN WITH ALL "
         "ITS SURFACES."},
        {"wet bulb above dry bulb", withLine(s, 27, "DesTemps:  73.2  90.9  7.5 "),
         "** WARNING ** Tavo$.inp LINE 27, DESIGN TEMPERATURE: THE SUMMER WET BULB 90.9 IS ABOVE THE SUMMER DRY BULB, 73.2"},
    };
    // A warning leaves the input valid: the text must reach the monitor and the listing, and the
    // summary must still count zero errors.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFolder r;
        const auto mon = monitorOfRun(r, c.input);
        EXPECT_TRUE(holds(mon, c.needle)) << shown(mon);
        EXPECT_TRUE(holds(r.lines("Sim$.out"), c.needle));
        EXPECT_TRUE(holds(mon, "0 ERRORS EXIST IN INPUT DATA")) << shown(mon);
    }
    // The sample itself is plausible, and so is a station beside the date
    // line whose clock is on the other side of it.
    for (const std::string& input : {joined(s), station("-176.6", " 12.75")}) {
        RunFolder r;
        const auto mon = monitorOfRun(r, input);
        EXPECT_FALSE(holds(mon, "STANDARD MERIDIAN")) << shown(mon);
        EXPECT_TRUE(holds(mon, "0 ERRORS EXIST IN INPUT DATA")) << shown(mon);
    }
    // The unaltered sample must also draw no design-temperature warning, since its summer dry bulb
    // 90.9 is above both its wet bulb 73.2 and its winter 7.5.
    RunFolder r;
    const auto mon = monitorOfRun(r, joined(s));
    EXPECT_FALSE(holds(mon, "DESIGN TEMPERATURE"));
}

TEST(RunFieldSyntax, CenturyYearsFollowTheGregorianRule)
{
    // 1 for Sunday: 1 January 1900 was a Monday, of 2000 a Saturday, of
    // 2100 a Friday, of 1976 a Thursday.
    const int cases[][3] = {{1900, 0, 2}, {2000, 1, 7}, {2100, 0, 6}, {1976, 1, 5}, {2020, 1, 4}, {1978, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(isLeapYear(c[0]), c[1] == 1) << c[0];
        EXPECT_EQ(jan1Weekday(c[0]), c[2]) << c[0];
    }
    const std::vector<std::string> s = sampleLines();
    ASSERT_EQ(s.at(7), "Con. Year 2020");
    for (const auto& c : cases) {
        RunFolder r;
        r.runControl(1, 0, 365);
        r.write("tavo$.inp", withLine(s, 8, "Con. Year " + std::to_string(c[0])));
        r.run();
        // A full-year run must end on day 366 in a leap year and day 365 otherwise, and must start
        // on the weekday computed above.
        EXPECT_EQ(r.s->options.lastDay, c[1] == 1 ? 366 : 365) << c[0];
        EXPECT_EQ(r.s->options.jan1Weekday, c[2]) << c[0];
    }
}

TEST(RunFieldSyntax, OverLongRunControlLineIsRefused)
{
    RunFolder r;
    r.write("tavo$.inp", joined(sampleLines()));
    r.write("tavo$.tmp", "Run type  :  1\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  31\r\n"
                         "Hourly out:  0 \r\nCode Num  :  1 \r\nSkip month: " + std::string(20000, ' ') +
                             "\r\nComfort   :  68       79 \r\n");
    r.run();
    const auto mon = r.lines("Monitor.txt");
    EXPECT_TRUE(holds(mon, "tavo$.tmp LINE 8 IS 20012 CHARACTERS LONG; ITS LINES HAVE AT MOST 132.")) << shown(mon);
    EXPECT_FALSE(holds(mon, "0 ERRORS EXIST IN INPUT DATA"));
}

namespace {

// A year of free-format records for 2020 in C (or the same in F): a smooth
// year between -7 and 25 C with its coldest hour, -12 C, on 15 January at 6
// and its warmest, 30 C, on 20 July at 15.
std::string freeFormatYear(bool fahrenheit)
{
    std::string s = "Recorded weather\r\nBoston\r\nfree format\r\nyear month day hour db dp global wind\r\n";
    // 2020 is a leap year, so February has 29 days and the file holds 8784 records.
    const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const double pi = 3.14159265358979;
    int dayOfYear = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= lengths[m - 1]; ++d) {
            ++dayOfYear;
            for (int h = 1; h <= 24; ++h) {
                // The daily mean runs from 9-12 = -3 to 21, lowest near day 20, and the hourly
                // term adds up to 4 at hour 15 and takes 4 off at hour 3, giving the stated -7 to
                // 25 C.
                double c = 9 - 12 * std::cos(2 * pi * (dayOfYear - 20) / 366.0) + 4 * std::sin(2 * pi * (h - 9) / 24.0);
                if (m == 1 && d == 15 && h == 6)
                    c = -12;
                if (m == 7 && d == 20 && h == 15)
                    c = 30;
                // Radiation is zero outside hours 7 to 17 and peaks at 700 at hour 12.
                const double sun = h > 6 && h < 18 ? 700 * std::sin(pi * (h - 6) / 12.0) : 0;
                // Converted to F the extremes -12 and 30 become 10.4 and 86, the figures in the
                // F-file message.
                auto t = [&](double v) { return fahrenheit ? v * 1.8 + 32 : v; };
                char line[96];
                // Dew point is always 5 below dry bulb and wind a constant 3; the record is far
                // shorter than the 96-byte buffer.
                std::snprintf(line, sizeof line, "2020 %d %d %d %.1f %.1f %.0f 3\r\n", m, d, h, t(c), t(c - 5), sun);
                s += line;
            }
        }
    return s;
}

} // namespace

// A free-format file's temperatures are taken in the project's units; a
// file in the other units is named with the lines of its extremes, and the
// run goes on as asked.
TEST(RunFieldSyntax, RecordedFileInTheOtherUnitsIsNamed)
{
    const std::vector<std::string> s = sampleLines();
    ASSERT_EQ(s.at(26), "DesTemps:  90.9  73.2  7.5 ");
    const std::string lines = "LINES 346 AND 4843: ITS DRY BULBS RUN FROM ";
    struct FileCase {
        const char* what;
        const char* units;
        bool fahrenheit;
        const char* needle;  // nullptr: no word
    };
    const std::string inC = "WEATHER FILE tavo$.tmy (Custom), " + lines + "-12 TO 30. READ AS C THEY FIT THE DESIGN "
                            "TEMPERATURES OF Tavo$.inp LINE 27 (7.5 AND 90.9 F); READ AS F, THE PROJECT'S UNITS, THEY DO NOT.";
    const std::string inF = "WEATHER FILE tavo$.tmy (Custom), " + lines + "10.4 TO 86. READ AS F THEY FIT THE DESIGN "
                            "TEMPERATURES OF Tavo$.inp LINE 27 (7.5 AND 90.9 F); READ AS C, THE PROJECT'S UNITS, THEY DO NOT.";
    // Only a file in the units opposite to the project's is named; a file in the project's own
    // units draws no weather-file text.
    const FileCase cases[] = {
        {"C file, I-P project", "IP", false, inC.c_str()},
        {"F file, I-P project", "IP", true, nullptr},
        {"C file, SI project", "SI", false, nullptr},
        {"F file, SI project", "SI", true, inF.c_str()},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> input = s;
        // The project's first line ends in its two-letter unit code, which is swapped for the
        // case's.
        input.at(0).replace(input.at(0).size() - 2, 2, c.units);
        RunFolder r;
        r.write("tavo$.inp", joined(input));
        r.write("tavo$.tmp", "Run type  :  3\r\nWthr type :  3\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  31\r\n"
                             "Hourly out:  0 \r\nCode Num  :  1 \r\nSkip month: \r\nComfort   :  " +
                                 std::string(c.units == std::string("SI") ? "20       26" : "68       79") + " \r\n");
        r.write("tavo$.tmy", freeFormatYear(c.fahrenheit));
        r.run();
        const auto mon = r.lines("Monitor.txt");
        // A mismatch is a warning only: the run must carry on into the simulations.
        EXPECT_FALSE(holds(mon, "** ERROR **")) << shown(mon);
        EXPECT_TRUE(holds(mon, "ENERGY SIMULATIONS BEGINNING")) << shown(mon);
        if (c.needle) {
            EXPECT_TRUE(holds(mon, std::string("** WARNING ** ") + c.needle)) << shown(mon);
            EXPECT_TRUE(holds(r.lines("Sim$.out"), c.needle));
        } else {
            EXPECT_FALSE(holds(mon, "WEATHER FILE")) << shown(mon);
        }
    }
}

// The recorded Boston year the sample project was made from, written in the
// free format in C and in F and run in the sample's I-P project: only the
// file in C is named.
TEST(RunFieldSyntax, RecordedBostonYearInCelsiusIsNamedInAnIpProject)
{
    // The EPW has eight header lines, skipped below; its fields 0 to 3 give the date and hour, 6
    // and 7 dry bulb and dew point in C, 13 global horizontal radiation and 21 wind speed.
    std::ifstream epw(std::filesystem::path(KORVELT_RECORDED_WEATHER_DIR) / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw",
                      std::ios::binary);
    ASSERT_TRUE(epw.is_open());
    std::string inC = "h1\r\nh2\r\nh3\r\nh4\r\n", inF = inC, line;
    for (int n = 1; std::getline(epw, line); ++n) {
        if (n <= 8)
            continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string item; std::getline(fields, item, ',');)
            f.push_back(item);
        ASSERT_GE(f.size(), 22u) << n;
        const std::string date = f[1] + " " + f[2] + " " + f[3] + " ";
        char values[64];
        // The F copy writes the converted temperatures to one decimal; the radiation and wind
        // fields are the same in both copies.
        std::snprintf(values, sizeof values, "%.1f %.1f", std::stod(f[6]) * 1.8 + 32, std::stod(f[7]) * 1.8 + 32);
        inC += f[0] + " " + date + f[6] + " " + f[7] + " " + f[13] + " " + f[21] + "\r\n";
        inF += f[0] + " " + date + values + " " + f[13] + " " + f[21] + "\r\n";
    }
    for (const bool celsius : {true, false}) {
        SCOPED_TRACE(celsius ? "in C" : "in F");
        RunFolder r;
        r.write("tavo$.inp", joined(sampleLines()));
        r.write("tavo$.tmp", "Run type  :  3\r\nWthr type :  3\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  31\r\n"
                             "Hourly out:  0 \r\nCode Num  :  1 \r\nSkip month: \r\nComfort   :  68       79 \r\n");
        r.write("tavo$.tmy", celsius ? inC : inF);
        r.run();
        const auto mon = r.lines("Monitor.txt");
        EXPECT_FALSE(holds(mon, "** ERROR **")) << shown(mon);
        // -20 to 37.2 C fits the sample's design temperatures read as C but not as F, so the
        // warning must appear exactly when the file is in C.
        EXPECT_EQ(holds(mon, "ITS DRY BULBS RUN FROM -20 TO 37.2. READ AS C THEY FIT THE DESIGN TEMPERATURES OF "
                             "Tavo$.inp LINE 27 (7.5 AND 90.9 F); READ AS F, THE PROJECT'S UNITS, THEY DO NOT."),
                  celsius)
            << shown(mon);
        EXPECT_EQ(holds(mon, "WEATHER FILE"), celsius);
    }
}

namespace {

// A run of the sample's first day with recorded weather of the given type.
std::vector<std::string> monitorOfRecordedDay(RunFolder& r, int weatherType, const std::string& weather,
                                              const std::string& stationFile)
{
    // Runs only day 1, enough for the weather file's header to be read and checked.
    r.write("tavo$.tmp", "Run type  :  3\r\nWthr type :  " + std::to_string(weatherType) +
                             "\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  1\r\nHourly out:  0 \r\n"
                             "Code Num  :  1 \r\nSkip month: \r\nComfort   :  68       79 \r\n");
    r.write("tavo$.inp", joined(sampleLines()));
    r.write("tavo$.tmy", weather);
    // The station file is written only when a case supplies one; the station-column layout carries
    // its own header.
    if (!stationFile.empty())
        r.write("tmy2lines.wth", stationFile);
    r.run();
    return r.lines("Monitor.txt");
}

// A line of blanks with each text ending at its last column.
std::string columnLine(std::initializer_list<std::pair<int, std::string>> items, int width)
{
    // Each text is placed so its last character falls on the given 1-based column: {11, "14739"}
    // fills indexes 6 to 10; a text longer than its column number cannot be placed.
    std::string l(static_cast<std::size_t>(width), ' ');
    for (const auto& [last, text] : items)
        l.replace(static_cast<std::size_t>(last) - text.size(), text.size(), text);
    return l;
}

}  // namespace

TEST(RunFieldSyntax, ATimeZoneFarFromItsLongitudeIsWarnedInEveryLayoutAsWritten)
{
    const std::vector<std::string> s = sampleLines();
    std::string epw;
    {
        std::ifstream in(std::filesystem::path(KORVELT_DATA_DIR) / "weather" / "recorded" /
                             "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw",
                         std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        epw = ss.str();
    }
    const std::string bostonStation = "'Boston Logan IntL Arpt, MA' '725090' 42.37, -71.02, -5.0, 20\r\n90.9, 73.2, 7.5\r\n";
    // The station-column layout: its header line, then one day of hours.
    auto stationColumns = [](const std::string& zone) {
        // The header puts the case's time zone in a four-wide field ending at column 49.
        std::string f = columnLine({{11, "14739"}, {38, "BOSTON MA"}, {49, zone}, {54, "N"}, {57, " 42"}, {60, " 22"},
                                    {62, "W"}, {66, "  71"}, {69, "  1"}, {76, "     6"}},
                                   80) + "\r\n";
        for (int h = 1; h <= 24; ++h)
            f += columnLine({{5, "95"}, {7, " 1"}, {9, " 1"}, {11, (h < 10 ? " " : "") + std::to_string(h)}, {15, "   0"},
                             {23, "   0"}, {29, "   0"}, {35, "   0"}, {63, " 3"}, {73, " -20"}, {79, " -61"}, {90, "1013"},
                             {95, "180"}, {100, " 52"}},
                            110) + "\r\n";
        return f;
    };
    std::string epwZone14 = epw;
    // The 13-character LOCATION fragment is swapped for one of the same length, changing only the
    // time zone from -5.0 to 14.0.
    epwZone14.replace(epwZone14.find(",-71.02,-5.0,"), 13, ",-71.02,14.0,");

    struct LayoutCase {
        const char* what;
        int weatherType;
        std::string input, weather, station;
        const char* warned;  // "" when nothing is to be said
    };
    std::string station = s.at(16);
    station.replace(56, std::string::npos, " -36.8 174.12 -5 20");
    const LayoutCase cases[] = {
        {"the project's station line, its longitude printed as typed", 0, withLine(s, 17, station), "", "",
         "Tavo$.inp LINE 17, STANDARD MERIDIAN: -5 LIES 7.4 HOURS FROM THE TIME OF LONGITUDE 174.12; CHECK IT."},
        {"the EPW station file", 1, joined(s), epw,
         "'Boston Logan IntL Arpt, MA' '725090' 42.37, -71.02, 14, 20\r\n90.9, 73.2, 7.5\r\n",
         "tmy2lines.wth LINE 1, TIME ZONE: 14 LIES 5.3 HOURS FROM THE TIME OF LONGITUDE -71.02; CHECK IT."},
        {"the EPW LOCATION line", 1, joined(s), epwZone14, bostonStation,
         "WEATHER FILE tavo$.tmy (EPW) LINE 1, TIME ZONE: 14.0 LIES 5.3 HOURS FROM THE TIME OF LONGITUDE -71.02; CHECK IT."},
        {"the station-column header", 4, joined(s), stationColumns("  14"), "",
         "WEATHER FILE tavo$.tmy (IWEC) LINE 1, TIME ZONE: 14 LIES 5.3 HOURS FROM THE TIME OF LONGITUDE W 71 1; CHECK IT."},
        {"an EPW file that agrees", 1, joined(s), epw, bostonStation, ""},
        {"a station-column header that agrees", 4, joined(s), stationColumns("  -5"), "", ""},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunFolder r;
        // Weather type 0 runs on the project's own station line; the others write the recorded
        // file and any station file for a one-day run.
        const auto mon = c.weatherType == 0 ? monitorOfRun(r, c.input)
                                            : monitorOfRecordedDay(r, c.weatherType, c.weather, c.station);
        // An empty expectation means the data agree: no time-zone warning may appear and the
        // simulation must still begin.
        if (*c.warned == '\0') {
            EXPECT_FALSE(holds(mon, "HOURS FROM THE TIME OF LONGITUDE")) << shown(mon);
            EXPECT_TRUE(holds(mon, "ENERGY SIMULATIONS BEGINNING")) << shown(mon);
            continue;
        }
        EXPECT_TRUE(holds(mon, std::string("** WARNING ** ") + c.warned)) << shown(mon);
        EXPECT_TRUE(holds(r.lines("Sim$.out"), c.warned));
    }
}
