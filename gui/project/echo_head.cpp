// Shared page pieces, the title page with the run summary, and the project
// information and weather page.
#include "gui/project/channels.h"
#include "gui/project/echo_pages.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

namespace korvelt::echo {

namespace {

// Every line piece in this file writes to channel 1, the report.
constexpr int kReport = 1;

}  // namespace

void Col(int column, std::string_view item)
{
    WriteAtColumn(kReport, column, item);
}

void Put(std::string_view item)
{
    WriteText(kReport, item);
}

void End()
{
    EndLine(kReport);
}

// A count of zero or less writes nothing, so Blank(0) is harmless.
void Blank(int count)
{
    for (int i = 0; i < count; ++i) {
        EndLine(kReport);
    }
}

// The form-feed character goes out as a whole line, so the current line is also ended.
void FormFeed()
{
    WriteLine(kReport, "\f");
}

// Shorter text is padded on the left to width; text of width or more is returned unchanged. For
// example, "12.5" with width 6 gives "  12.5", and "1234567" stays seven characters.
std::string Masked(std::string_view text, int width)
{
    std::string s;
    if (static_cast<int>(text.size()) < width) {
        s.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    s += text;
    return s;
}

std::string Repeat(char c, int count)
{
    return std::string(static_cast<std::size_t>(count), c);
}

// Rounds with CheckedRound first, then formats with NumberText; the text overload rounds the
// parsed text the same way.
std::string RoundedText(double value, int decimals)
{
    return NumberText(CheckedRound(value, decimals));
}

std::string RoundedText(std::string_view text, int decimals)
{
    return NumberText(CheckedRound(text, decimals));
}

// The trailing blank lets items be joined directly, as in "Total Zone Watts =" followed by the
// item and its unit.
std::string RoundedItem(double value, int decimals)
{
    return RoundedText(value, decimals) + ' ';
}

// For example, SafeRatio(120, 40) is 3, and SafeRatio(120, 0) or a negative divisor gives 0.
double SafeRatio(double numerator, double divisor)
{
    return divisor > 0 ? numerator / divisor : 0.0;
}

void PageHeader(EchoContext& c)
{
    // The counter rises before printing, so the first header on a fresh context shows page 1.
    ++c.page;
    Col(115, "... PAGE " + NumberItem(c.page) + "...");
    End();
    Blank();
}

// Prints four lines from ProjectRecord fields 0 to 6 and the run date. The left half starts at the
// line start through Put, and the right half starts at column 75.
void ProjectHeader(EchoContext& c)
{
    const auto& r = c.g.ProjectRecord;
    Put("*** PROJECT:     " + r[1]);
    Col(75, "LOCATION:     " + r[3]);
    End();
    Put("    DESCRIPTION: " + r[2]);
    Col(75, "Design Phase: " + r[4]);
    End();
    Put("    TYPE:        " + r[0]);
    Col(75, "SCHEME:       " + r[5]);
    End();
    Put("    WEATHER YR.: " + r[6]);
    Col(75, "Date of Run:  " + c.g.TodayText + ", " + c.timeOfDay);
    End();
}

void DoubleRule()
{
    Put(Repeat('=', 132));
    End();
}

// Kind 1 draws dashes and kind 2 equals signs, 126 wide from column 5. Any other kind prints a
// line of four blanks.
void Rule(int kind)
{
    if (kind == 1 || kind == 2) {
        Col(5, Repeat(kind == 1 ? '-' : '=', 126));
    } else {
        Put("    ");
    }
    End();
}

void Banner(EchoContext&)
{
    DoubleRule();
    Blank();
    Col(28, "KORVELT-2020   (B U I L D I N G   E N E R G Y   S I M U L A T I O N   S O F T W A R E)");
    End();
    Blank();
    Col(50, "*** Simulation Engine Version 22.1 ***");
    End();
    Blank();
}

void RunSummary(EchoContext& c)
{
    static const char* const kWeekdays[] = {"",         "Sunday", "Monday",   "Tuesday",
                                            "Wednesday", "Thursday", "Friday", "Saturday"};
    ProjectGlobals& g = c.g;
    Blank();
    DoubleRule();
    Blank();
    Col(50, "SUMMARY OF SIMULATION PERIOD:");
    End();
    Blank();
    // A positive WeatherFileFormat selects the recorded-weather wording; zero or less selects the
    // plain period wording. Both quote RunPeriod[1] and RunPeriod[2].
    if (g.WeatherFileFormat > 0) {
        Col(50, "This run uses real weather data recorded");
        End();
        Col(50, "for the period of " + g.RunPeriod[1] + " to " + g.RunPeriod[2] + ".");
    } else {
        Col(50, "Simulation period is: " + g.RunPeriod[1] + " to " + g.RunPeriod[2] + ".");
    }
    End();
    const std::string weeks = NumberText(g.WeeksPerMonth);
    // Only the final character of the formatted week count is printed.
    Col(50, "Weeks per month simulated will be " + weeks.substr(weeks.size() - 1) + ".");
    End();
    // At most 12 months are listed, from index 1. The months are joined by ", " and the last ends
    // with ".", as in "JUL, AUG.". A count of zero or less prints no line.
    const int skipped = g.SkippedMonthCount > 12 ? 12 : g.SkippedMonthCount;
    if (skipped >= 1) {
        Col(30, "Unoccupied months are: ");
        for (int i = 1; i <= skipped; ++i) {
            Put(g.SkippedMonths[static_cast<std::size_t>(i)] + (i < skipped ? ", " : "."));
        }
        End();
    }
    Blank();
    // A value outside 0..7 falls back to 0, whose entry is empty. Then the sentence names no
    // weekday. 1 is Sunday and 7 is Saturday.
    const int day = g.Jan1Weekday >= 0 && g.Jan1Weekday <= 7 ? g.Jan1Weekday : 0;
    Col(50, "Year " + g.EvaluationYear + " begins on " + kWeekdays[day] + ".");
    End();
}

// Prints the date, the project fields 1 to 4 and the energy code name. Then it prints the station
// line taken from WeatherLines[2], and the monthly weather lines from WeatherLines[4] through
// [11].
void ProjectInfo(EchoContext& c)
{
    ProjectGlobals& g = c.g;
    const auto& r = g.ProjectRecord;
    ++c.page;  // counted, but this page prints no page line
    DoubleRule();
    Blank();
    Put(" DATE: ");
    Col(16, g.TodayText + ", " + c.timeOfDay);
    End();
    Blank();
    Put(" ANALYSIS FOR: ");
    Col(16, r[1]);
    End();
    for (int i : {2, 3, 4}) {
        Col(16, r[static_cast<std::size_t>(i)]);
        End();
    }
    Blank();
    Put(" ENERGY CODE:");
    Col(16, IndexFits(g.EnergyCodeNames, g.EnergyCode) ? g.EnergyCodeNames[static_cast<std::size_t>(g.EnergyCode)]
                                                       : std::string());
    End();
    Blank();
    DoubleRule();

    // Whole fields: a southern latitude keeps its minus sign, a six-digit
    // elevation its first digit.
    const StationValueTexts station = ReadStationValues(g.WeatherLines[2]);
    // The location is cut to 36 characters so that it ends before the latitude at column 47.
    Col(4, "LOCATION: " + r[3].substr(0, 36));
    Col(47, station.latitude + " DEG.LAT.");
    Col(64, station.longitude + " DEG.LONG.");
    Col(81, station.timeZone + " DEG.TIME ZONE");
    // The elevation text is parsed, rounded to one decimal and right-aligned in six characters.
    Col(102, Masked(RoundedText(TextValue(station.elevation), 1), 6));
    Put(c.ipSi(" FT. ABOVE SEA LEVEL", " M.  ABOVE SEA LEVEL"));
    End();
    Blank();

    Col(4, "WEATHER INPUT DATA:");
    Col(49, "HDD = " + g.HddText);
    Col(73, "CDD = " + g.CddText);
    Col(97, "Climate Zone=  " + g.ClimateZone);
    End();
    Col(49, "JAN   FEB   MAR   APR   MAY   JUN   JUL   AUG   SEP   OCT   NOV   DEC");
    End();
    Col(49, "---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---");
    End();

    auto pair = [&](const char* label, int line) {
        Col(9, label);
        Col(46, g.WeatherLines[static_cast<std::size_t>(line)]);
        End();
        Col(19, "STANDARD DEVIATIONS....");
        Col(46, g.WeatherLines[static_cast<std::size_t>(line + 1)]);
        End();
        Blank();
    };
    pair("AVERAGE DRY BULB TEMPERATURES....", 4);
    pair("AVERAGE DAILY MAX TEMPERATURES...", 6);
    pair("AVERAGE DEWPOINT TEMPERATURES....", 8);
    Col(9, c.ipSi("AVERAGE DAILY SOLAR BTUS PER", "AVERAGE DAILY SOLAR WATT PER"));
    End();
    Col(11, c.ipSi("SQ.FT. OF HORIZONTAL SURFACE...", "SQ.M. OF HORIZONTAL SURFACE...."));
    Col(46, g.WeatherLines[10]);
    End();
    Blank();
    Col(9, c.ipSi("AVERAGE WIND VELOCITY (MPH)......", "AVERAGE WIND VELOCITY (M/S)......"));
    Col(46, g.WeatherLines[11]);
    End();
    Blank();
    DoubleRule();
}

}  // namespace korvelt::echo
