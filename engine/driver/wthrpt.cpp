/*
 * Builds the text lines of the weather reports and of the run monitor from values given in I-P
 * units, converting to SI only as each value is written. Each public function returns either one
 * line or a vector of lines, composed by chaining FixedLine calls at fixed columns, and keeps no
 * state between calls. The caller orders the output: a heading function, then the matching
 * per-day, per-month or per-hour lines. The SI factors are 0.3048 for feet, 11.35653 for Btu/sq.ft
 * to kJ/sq.m, 3.37685 for inHg to kPa and 0.44704 for mph to m/s. Absolute temperatures go through
 * toC, while temperature differences and deviations are only divided by 1.8.
 */
#include "engine/driver/wthrpt.h"

#include <cmath>

#include "engine/driver/fixedcol.h"

namespace tavo {
namespace {

// Each name is padded to nine characters, so every month fills the same columns.
constexpr const char* kFullMonths[12] = {"JANUARY  ", "FEBRUARY ", "MARCH    ", "APRIL    ",
                                         "MAY      ", "JUNE     ", "JULY     ", "AUGUST   ",
                                         "SEPTEMBER", "OCTOBER  ", "NOVEMBER ", "DECEMBER "};
// Indexed from 0 for Sunday, so callers must shift the 1-based weekday of DayValues.
constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Only for absolute temperatures: 212 F gives 100 C. Differences must use f / 1.8 instead.
double toC(double f) { return (f - 32.0) / 1.8; }

const char* month3(int m)
{
    // Three blanks outside 1..12 keep the following columns in place.
    return m >= 1 && m <= 12 ? MonthNames[static_cast<std::size_t>(m - 1)] : "   ";
}

// day (3), blank, month (3 letters), year (5), ", ", hour (2), ":", minute (2)
FixedLine& dateOfRun(FixedLine& l, const RunDateValue& d, RunClock c)
{
    // Field widths are 3, 1, 3, 5, 2, 2, 1 and 2, so the stamp takes 19 columns. It returns the
    // same line so callers can keep chaining.
    return l.I(d.day, 3).A(" ").A(month3(d.month)).I(d.year, 5).A(", ").I(c.hour, 2).A(":").I(
        c.minute, 2);
}

std::string rule(int column, char c, int n)
{
    // A run of n copies of c starting at the given column, used for the dashed, double and starred
    // rules.
    return FixedLine().T(column).rep(c, n).str();
}

// The first 17 columns shared by the daily report line and the sequence line.
FixedLine dayStart(const DayValues& d)
{
    FixedLine l;
    // (weekday + 6) % 7 maps weekday 1 (Sunday) to index 0 and 7 (Saturday) to index 6.
    l.A(" ").A(kWeekdays[(d.weekday + 6) % 7]).I(d.month, 3).A("/").I(d.day, 2).I(d.sunriseHhmm, 7);
    // The hour of sunrise is sunriseHhmm / 100, so 645 gives 6; it goes at column 13, with the
    // colon at column 15.
    l.T(13).I(d.sunriseHhmm / 100, 2).T(15).A(":");
    return l;
}

// A heading row and two value rows between a dashed and a double rule.
void pushTable(Lines& out, const FixedLine& head, const FixedLine& first, const FixedLine& second,
               int column, int width)
{
    // The order is always heading, dashed rule, first row, second row, then double rule, all with
    // the same start column and width.
    out.push_back(head.str());
    out.push_back(rule(column, '-', width));
    out.push_back(first.str());
    out.push_back(second.str());
    out.push_back(rule(column, '=', width));
}

// The starred box that ends the monitor, with its two lines of text.
Lines endOfRunBox(const char* first, const char* second, const RunDateValue& date, RunClock end)
{
    Lines out;
    // Two blank lines separate the box from the monitor text above it.
    out.emplace_back();
    out.emplace_back();
    // The box is 32 stars wide from column 24; the text lines start at the same column, and the
    // date label is indented to column 31.
    out.push_back(rule(24, '*', 32));
    out.push_back(FixedLine().T(24).A(first).str());
    out.push_back(FixedLine().T(24).A(second).str());
    FixedLine d;
    d.T(31).A("Date:");
    out.push_back(dateOfRun(d, date, end).str());
    out.push_back(rule(24, '*', 32));
    return out;
}

}  // namespace

const char* fullMonthName(int month)
{
    // Nine blanks for a month outside 1..12 match the width of the real names.
    return month >= 1 && month <= 12 ? kFullMonths[month - 1] : "         ";
}

// The stats rows are indexed by month 1..12, so element 0 of each row is never read.
Lines weatherReportHeading(const WeatherHeading& h, bool si)
{
    Lines out;
    out.emplace_back();
    out.emplace_back();
    FixedLine t;
    t.T(4).A("D E T A I L E D   W E A T H E R   S U M M A R Y :").A("   Weather Year:").I(h.projectYear, 5)
        .A("   Date of Run:");
    out.push_back(dateOfRun(t, h.runDate, h.clock).str());
    // The underline is '=' in SI runs and '-' in I-P runs; it is the only heading line whose look
    // depends on units.
    out.push_back(rule(4, si ? '=' : '-', 49));
    out.emplace_back();
    out.push_back(FixedLine().T(15).A("LOCATION: ").A(padRight(h.location, 50)).A("    WBAN Station: ")
                      .A(padRight(h.stationId, 6)).str());
    out.push_back(FixedLine().T(15).F(h.latitude, 9, 1).A(" DEG. NORTH LATITUDE").str());
    out.push_back(FixedLine().T(15).F(h.longitude, 9, 1).A(" DEG. LONGITUDE").str());
    out.push_back(FixedLine().T(15).F(h.meridian, 9, 1).A(" DEG. LOCAL STANDARD TIME MERIDIAN").str());
    // Elevation is always held in feet and is converted to metres only here.
    if (si)
        out.push_back(FixedLine().T(15).F(h.elevationFt * 0.3048, 9, 1).A(" METERS ABOVE").A(" SEA LEVEL.").str());
    else
        out.push_back(FixedLine().T(15).F(h.elevationFt, 9, 1).A(" FEET ABOVE").A(" SEA LEVEL.").str());
    out.emplace_back();
    out.push_back(FixedLine().T(6).A("SIMULATION PERIOD:").I(h.daysPerMonth, 5).A(" DAYS PER MONTH").str());
    out.emplace_back();
    out.push_back(FixedLine().T(6).A("WEATHER CONDITIONS....").str());
    out.emplace_back();
    {
        FixedLine l;
        l.T(10).A("THE TEMPERATURE RANGE SHOULD BE ").A("FROM ");
        // Design temperatures are absolute, so the SI branch uses toC rather than a plain scale.
        if (si)
            l.F(toC(h.heatingDb), 4, 0).A(" TO ").F(toC(h.coolingDb), 4, 0).A(" DEGREES C.");
        else
            l.F(h.heatingDb, 4, 0).A(" TO ").F(h.coolingDb, 4, 0).A(" DEGREES F.");
        out.push_back(l.str());
    }
    out.emplace_back();
    {
        FixedLine names, dashes;
        names.T(50);
        dashes.T(50);
        // Each month takes six columns, three letters and three spaces, the same width as each
        // F(v, 6, 1) value in the rows below.
        for (int m = 1; m <= 12; ++m) {
            names.A(month3(m)).A("   ");
            dashes.A("---").A("   ");
        }
        out.push_back(names.str());
        out.push_back(dashes.str());
    }
    const char* unit = si ? "(C)" : "(F)";
    // The row index k selects the stats row. For SI temperatures, deviations are scaled only, so 9
    // F gives 5 C, while means are shifted as well, so 50 F gives 10 C. Every call passes temp
    // true, so only the SI choice and std change the value.
    auto row = [&](int column, const std::string& label, int k, bool temp, bool std) {
        FixedLine l;
        l.T(column).A(label).T(48);
        for (int m = 1; m <= 12; ++m) {
            double v = h.stats[static_cast<std::size_t>(k)][static_cast<std::size_t>(m)];
            if (si && temp)
                v = std ? v / 1.8 : toC(v);
            l.F(v, 6, 1);
        }
        out.push_back(l.str());
    };
    row(10, std::string("AVERAGE DRY-BULB TEMPERATURES.") + unit, 0, true, false);
    row(20, std::string("STANDARD DEVIATIONS.") + unit, 1, true, true);
    out.emplace_back();
    row(10, std::string("AVERAGE DAILY") + " MAX TEMPERATURES" + unit, 2, true, false);
    row(20, std::string("STANDARD DEVIATIONS.") + unit, 3, true, true);
    out.emplace_back();
    row(10, std::string("AVERAGE DEW POINT TEMPERATURES.") + unit, 4, true, false);
    row(20, std::string("STANDARD DEVIATIONS.") + unit, 5, true, true);
    out.emplace_back();
    {
        FixedLine l;
        if (si) {
            l.T(10).A("GLOBAL ").A("INSOLATION (kJ/SQ.M./DAY)...").T(48);
            for (int m = 1; m <= 12; ++m)
                l.I(static_cast<long long>(std::floor(h.stats[6][static_cast<std::size_t>(m)] * 11.35653 + 0.5)), 6);
        } else {
            l.T(10).A("GLOBAL ").A("INSOLATION (BTU/SQ.FT./DAY).").T(48);
            for (int m = 1; m <= 12; ++m)
                l.F(h.stats[6][static_cast<std::size_t>(m)], 6, 0);
        }
        out.push_back(l.str());
    }
    out.emplace_back();
    {
        FixedLine l;
        // In SI, 10 mph is written as 4.5 m/s; the two labels have equal length, so the values
        // still start at column 48.
        l.T(10).A(si ? "AVERAGE WIND VELOCITY, IN M/S ......" : "AVERAGE WIND VELOCITY, IN M.P.H. ...").T(48);
        for (int m = 1; m <= 12; ++m) {
            const double v = h.stats[7][static_cast<std::size_t>(m)];
            l.F(si ? v * 0.44704 : v, 6, 1);
        }
        out.push_back(l.str());
    }
    // The heading ends with a 126-column rule, a blank line and a line holding only a form feed.
    out.push_back(rule(2, '=', 126));
    out.emplace_back();
    out.emplace_back(1, FormFeed);
    return out;
}

// There is no units argument, so the heading is the same for SI and I-P runs. The station label
// reads "WMO Station", where weatherReportHeading writes "WBAN Station", and the column captions
// are fixed text.
Lines dailySequenceHeading(const WeatherHeading& h)
{
    Lines out;
    FixedLine t;
    t.T(4).A("D A I L Y   W E A T H E R   S E Q U E N C E S :").A("   Weather Year:").I(h.projectYear, 5)
        .A("   Date of Run:");
    out.push_back(dateOfRun(t, h.runDate, h.clock).str());
    out.push_back(rule(4, '-', 49));
    out.emplace_back();
    out.push_back(FixedLine().T(15).A("LOCATION: ").A(padRight(h.location, 50)).A("    WMO Station: ")
                      .A(padRight(h.stationId, 6)).str());
    out.push_back(FixedLine().T(15).F(h.latitude, 9, 1).A(" DEG. NORTH LATITUDE").str());
    out.push_back(FixedLine().T(15).F(h.longitude, 9, 1).A(" DEG. LONGITUDE").str());
    out.push_back(FixedLine().T(15).F(h.meridian, 9, 1).A(" DEG. LOCAL STANDARD TIME MERIDIAN").str());
    out.emplace_back();
    out.emplace_back(" Day  Date  SnRise  DB-Ave  DB-Max  DP-Ave  H-Solar  Wind-Ave");
    out.emplace_back(" --- -----  ------  ------  ------  ------  -------  --------");
    return out;
}

// Four caption rows and a dashed row, whose tab stops (14, 22, 49, 74, 81, 90, 106, 114, 122) set
// the columns of the monthly daily table.
Lines monthDailyHeading(int month, int projectYear, const std::string& location)
{
    Lines out;
    out.push_back(FixedLine().A(" DAILY WEATHER SUMMARIES FOR ").A(fullMonthName(month)).I(projectYear, 5)
                      .T(49).A("LOCATION: ").A(padRight(location, 50)).str());
    out.emplace_back();
    out.push_back(FixedLine().T(14).A("SUN").T(22).A("DRY-BULB TEMPERATURES").T(49).A("DEW POINT TEMPERATURES")
                      .T(90).A("HORIZONTAL").T(106).A("SKY").T(114).A("CLOUD").T(122).A("AVE").str());
    out.push_back(FixedLine().T(14).A("RISE").A("    MIN.            3:00   ").A("    MIN.            3:00   ")
                      .T(74).A("AVE.").T(81).A("AVERAGE").T(90).A("DAILY SOLAR").T(106).A("CLR.")
                      .T(114).A("COVER").T(122).A("WIND").str());
    out.push_back(FixedLine().A(" DAY  DATE").T(14).A("TIME").A("    A.M.  AVERAGE   P.M.   ")
                      .A("    A.M.  AVERAGE   P.M.   ").T(74).A("RH(%)").T(81).A("PRESSURE").T(90)
                      .A("DIRECT  DIFF.").T(106).A("INDEX").T(114).A("FRACT").T(122).A("SPEED").str());
    out.push_back(FixedLine().A(" --- -----").T(13).A("-----").T(22).rep('-', 21).T(49).rep('-', 22).T(74)
                      .A("-----").T(81).A("--------").T(90).A("-------------").T(106).A("-----")
                      .T(114).A("-----").T(122).A("-----").str());
    return out;
}

// Relative humidity, clearness and cloud have no units and are written unchanged. Pressure, the
// two daily insolations and wind are scaled for SI.
std::string dayLine(const DayValues& d, bool si)
{
    auto t = [&](double f) { return si ? toC(f) : f; };
    const double ins = si ? 11.35653 : 1.0;
    FixedLine l = dayStart(d);
    l.T(18).F(t(d.tmin), 8, 1).F(t(d.tmean), 8, 1).F(t(d.tmax), 8, 1);
    l.T(45).F(t(d.dp0), 8, 1).F(t(d.dpm), 8, 1).F(t(d.dp1), 8, 1);
    l.F(d.rh, 9, 0).F(si ? d.pressure * 3.37685 : d.pressure, 9, 2);
    l.F(d.direct * ins, 9, 0).F(d.diffuse * ins, 7, 0).F(d.clearness, 8, 2).F(d.cloud, 7, 1);
    l.F(si ? d.wind * 0.44704 : d.wind, 8, 1);
    return l.str();
}

// The daily horizontal solar is direct plus diffuse, scaled to kJ/sq.m in SI runs.
std::string daySequenceLine(const DayValues& d, bool si)
{
    auto t = [&](double f) { return si ? toC(f) : f; };
    FixedLine l = dayStart(d);
    l.T(18).F(t(d.tmean), 8, 1).F(t(d.tmax), 8, 1).F(t(d.dpm), 8, 1);
    l.F((d.direct + d.diffuse) * (si ? 11.35653 : 1.0), 8, 1).F(si ? d.wind * 0.44704 : d.wind, 8, 1);
    return l.str();
}

Lines monthEndLines(const MonthValues& m, bool si)
{
    Lines out;
    const double ins = si ? 11.35653 : 1.0;
    out.push_back(rule(2, '-', 125));
    // The monthly means use the same insolation factor as the daily lines, so the totals can be
    // compared column by column.
    out.push_back(FixedLine().T(78).A("Ave Solr=").T(87).F(m.meanDirect * ins, 9, 0).F(m.meanDiffuse * ins, 7, 0)
                      .A(" (or").F(m.percentDiffuse, 5, 1).A(" % Diffuse)").str());
    out.push_back(FixedLine().A(" VALIDATION CHECK OF WEATHER STATISTICS FOR ").A(fullMonthName(m.month))
                      .I(m.projectYear, 5).str());
    out.emplace_back();
    out.push_back(FixedLine().T(13).A("DRY-BULB AVERAGES").T(35).A("DRY-BULB MAXIMUMS").T(56)
                      .A("DEW POINT AVERAGES").T(80).A("AVERAGE").T(94).A("AVE SOLAR").T(106)
                      .A("AVE CLRNS").T(117).A("AVERAGE").str());
    out.push_back(FixedLine().T(15).A("AVE").T(21).A("STD DEV").T(37).A("AVE").T(43).A("STD DEV").T(59)
                      .A("AVE").T(65).A("STD DEV").T(80).A("PRESSURE").T(96).A("RAD.").T(108).A("INDEX")
                      .T(118).A("WIND").str());
    out.push_back(FixedLine().T(13).A("-----------------").T(35).A("-----------------").T(56)
                      .A("------------------").T(80).A("--------").T(94).A("---------").T(106)
                      .A("---------").T(117).A("-------").str());
    const char* heads[3] = {" INPUT VAL =", " THIS YEAR =", " DIFFERENCE="};
    for (int r = 0; r < 3; ++r) {
        const auto& v = m.table[static_cast<std::size_t>(r)];
        // A difference of temperatures converts by the scale alone.
        auto temp = [&](double f) { return !si ? f : (r == 2 ? f / 1.8 : toC(f)); };
        // Standard deviations are spreads, so every row divides by 1.8 only.
        auto spread = [&](double f) { return si ? f / 1.8 : f; };
        FixedLine l;
        l.A(heads[r]).F(temp(v[0]), 6, 1).F(spread(v[1]), 8, 2).F(temp(v[2]), 14, 1).F(spread(v[3]), 8, 2)
            .F(temp(v[4]), 14, 1).F(spread(v[5]), 8, 2).F(si ? v[6] * 3.37685 : v[6], 16, 2)
            .F(v[7] * ins, 14, 0).F(v[8], 12, 3).F(si ? v[9] * 0.44704 : v[9], 9, 1);
        out.push_back(l.str());
    }
    out.emplace_back();
    // Only the label switches between 18 and 65; hdd and cdd arrive already in the report's degree
    // unit and are written without conversion.
    const char* base = si ? "18" : "65";
    out.push_back(FixedLine().A(" HEATING DEGREE DAYS (SUM < ").A(base).A(" DEGREES) =").F(m.hdd, 7, 0).T(60)
                      .A("POSSIBLE SUN =").I(m.possibleSun, 4).A(" HRS.;  ACTUAL SUN =").I(m.actualSun, 4)
                      .A(" HRS. OR").F(m.percentSun, 5, 0).A(" % SUNSHINE").str());
    out.push_back(FixedLine().A(" COOLING DEGREE DAYS (SUM > ").A(base).A(" DEGREES) =").F(m.cdd, 7, 0).T(60)
                      .A("AVERAGE DAY HOURLY TEMPERATURE & RH SHOWN BELOW:").str());
    out.emplace_back();
    FixedLine time, db, rh;
    time.A(" TIME= ");
    db.A(" AVE DB=");
    rh.A(" AVE RH=");
    // Hours run 1..24, so element 0 of aveDb and aveRh is never read.
    for (std::size_t h = 1; h <= 24; ++h) {
        time.I(static_cast<long long>(h), 5);
        db.F(si ? toC(m.aveDb[h]) : m.aveDb[h], 5, 0);
        rh.F(m.aveRh[h], 5, 0);
    }
    // The three hourly rows are framed as one table 127 columns wide starting at column 2.
    pushTable(out, time, db, rh, 2, 127);
    out.emplace_back();
    out.emplace_back(1, FormFeed);
    return out;
}

Lines hourlyWeatherHeading(const std::string& stationId, const std::string& units)
{
    // Fields are separated by tab characters rather than fixed columns, so the table can be read
    // by programs that split on tabs.
    const std::string T(1, TabChar);
    Lines out;
    out.push_back("WBAN Station I.D.: " + padRight(stationId, 5));
    out.push_back(T + T + T + T + T + "*Solar Angles, Radiation" + " & Sky Cover*");
    out.push_back("  Date" + T + "Time" + T + "DB" + T + "WB" + T + "DP" + T + "Sun" + T + "Sun" + T + "Direct" +
                  T + "Direct" + T + "Diff." + T + "Total" + T + "Cloud" + T + "Wind" + T + "Stn");
    out.push_back(T + T + "temp" + T + "temp" + T + "temp" + T + "alt." + T + "azimuth" + T + "normal" + T +
                  "horiz" + T + "horiz" + T + "horiz" + T + "cover" + T + "speed" + T + "PB");
    // Only the exact text "IP" selects I-P captions; any other value gives the SI captions.
    const bool ip = units == "IP";
    std::string deg = std::string("(") + static_cast<char>(0xF8) + (ip ? "F)" : "C)");
    if (ip)
        out.push_back(T + T + deg + T + deg + T + deg + T + T + T + "(Btu per sq ft)" + T + T + T + T + "(%)" + T +
                      "(mph)" + T + "(\"Hg)");
    else
        out.push_back(T + T + deg + T + deg + T + deg + T + T + T + "(Whr per sq m.)" + T + T + T + T + "(%)" + T +
                      "(m/s)" + T + "(kPa)");
    return out;
}

// Solar values are scaled by 3.155 to Wh per sq.m in SI runs.
std::string hourlyWeatherLine(const HourValues& h, bool si)
{
    auto t = [&](double f) { return si ? toC(f) : f; };
    const double rad = si ? 3.155 : 1.0;
    FixedLine l;
    l.I(h.day, 3).A("-").A(month3(h.month)).A(std::string(1, TabChar)).I(h.hour, 2);
    const std::string T(1, TabChar);
    l.A(T).F(t(h.db), 6, 1).A(T).F(t(h.wb), 6, 1).A(T).F(t(h.dp), 6, 1).A(T).F(h.alt, 6, 1);
    l.A(T).F(h.az, 6, 0).A(T).F(h.dn * rad, 6, 0).A(T).F(h.dirHor * rad, 6, 0).A(T).F(h.difHor * rad, 6, 0)
        .A(T).F(h.totHor * rad, 6, 0);
    // Cloud fraction becomes a percentage via floor(x * 100 + 0.49): 0.256 gives 26, but 0.505
    // gives 50, since 50.99 floors down.
    l.A(T).I(static_cast<long long>(std::floor(h.cloud * 100.0 + 0.49)), 5);
    l.A(T).F(si ? h.wind * 0.447 : h.wind, 7, 1).A(T).F(si ? h.pressure * 3.37685 : h.pressure, 8, 2);
    return l.str();
}

Lines summaryTableLines(const SummaryTable& t, bool si)
{
    Lines out;
    // Only elevation is converted here, because the table values arrive already in report units.
    out.push_back(FixedLine().A(padRight(t.location, 49)).T(51).A(padRight(t.stationId, 5)).F(t.latitude, 6, 1)
                      .F(t.longitude, 6, 1).F(t.meridian, 6, 1).F(si ? t.elevationFt * 0.3048 : t.elevationFt, 6, 0)
                      .str());
    FixedLine names;
    names.A(std::string(10, ' '));
    for (int m = 1; m <= 12; ++m)
        names.A("   ").A(month3(m));
    out.push_back(names.str());
    for (std::size_t k = 0; k < 8; ++k) {
        FixedLine l;
        l.A(padRight(t.labels[k], 10));
        for (std::size_t m = 1; m <= 12; ++m) {
            // Row 6 is written as an integer by a cast that truncates toward zero, so 12.9 gives
            // 12; the other rows show one decimal.
            if (k == 6)
                l.I(static_cast<long long>(t.values[k][m]), 6);
            else
                l.F(t.values[k][m], 6, 1);
        }
        out.push_back(l.str());
    }
    return out;
}

// Fixed padding widths (54, 20, 8, 50) keep the right-hand labels at column 75 and their values at
// column 89. The block ends with a 126-column double rule and a blank line.
Lines projectBlockLines(const ProjectBlock& p)
{
    Lines out;
    out.push_back(FixedLine().A("*** PROJECT:").T(18).A(padRight(p.project, 54)).T(75).A("LOCATION: ").T(89)
                      .A(padRight(p.location, 50)).str());
    out.push_back(FixedLine().T(5).A("DESCRIPTION:").T(18).A(padRight(p.description, 54)).T(75)
                      .A("Design Phase: ").T(89).A(padRight(p.designPhase, 20)).str());
    out.push_back(FixedLine().T(5).A("TYPE: ").T(18).A(padRight(p.type, 20)).T(75).A("SCHEME:").T(89)
                      .A(padRight(p.scheme, 8)).str());
    out.push_back(FixedLine().T(5).A("WEATHER YR.:").T(18).I(p.projectYear, 4).T(75).A("Date of Run:").T(89)
                      .I(p.runDate.day, 2).A(" ").A(month3(p.runDate.month)).A(" ").I(p.runDate.year, 4)
                      .A(", ").I(p.clock.hour, 2).A(":").I(p.clock.minute, 2).str());
    out.push_back(rule(4, '=', 126));
    out.emplace_back();
    return out;
}

// Shared by the report page of section VIII and its monitor copy, so the two titles stay
// identical.
static const char* kEightTitle = "VIII.  E N D   O F   Y E A R   W E A T H E R   S U M M A R Y :";

Lines sectionEightLines(int page, const ProjectBlock& p, const YearValues& y, bool si)
{
    Lines out;
    // The page line begins with a form feed character, so section VIII starts a new printed page;
    // the page number sits at column 115.
    out.push_back(FixedLine().A(std::string(1, FormFeed)).T(115).A("....PAGE").I(page, 3).A(" ....").str());
    out.emplace_back(kEightTitle);
    out.push_back(rule(8, '-', 55));
    out.emplace_back();
    for (auto& l : projectBlockLines(p))
        out.push_back(l);
    auto t = [&](double f) { return si ? toC(f) : f; };
    out.emplace_back("   TEMPERATURES****");
    out.push_back(FixedLine().T(6).A("THE MAXIMUM TEMPERATURE FOR THIS YEAR WAS").F(t(y.maxDb), 6, 1).A(" DEGREES")
                      .X(7).A("DATE: ").A(month3(y.maxDbMonth)).I(y.maxDbDay, 3).str());
    out.push_back(FixedLine().T(6).A("THE MINIMUM TEMPERATURE FOR THIS YEAR WAS").F(t(y.minDb), 6, 1).A(" DEGREES")
                      .X(7).A("DATE: ").A(month3(y.minDbMonth)).I(y.minDbDay, 3).str());
    out.emplace_back();
    out.emplace_back("   SOLAR****");
    // Peak hourly insolation in Btu/h sq.ft is scaled by 3.154591 to W/sq.m.
    if (si)
        out.push_back(FixedLine().T(6).A("THE MAXIMUM SOLAR INSOLATION ON A HORIZONTAL SURFACE WAS ")
                          .F(y.maxSolar * 3.154591, 5, 0).A(" Watts/sq.m.").str());
    else
        out.push_back(FixedLine().T(6).A("THE MAXIMUM SOLAR INSOLATION ON A HORIZONTAL SURFACE WAS ")
                          .F(y.maxSolar, 5, 0).A(" Btus/hr/sq.ft.").str());
    out.push_back(FixedLine().T(8).A("TIME: ").I(y.maxSolarHour, 3).A(" ON ").A(month3(y.maxSolarMonth))
                      .I(y.maxSolarDay, 3).str());
    out.emplace_back();
    // The total factor is 11.35653 / 1000, giving MJ/sq.m; for example, 500000 Btu/sq.ft is
    // written as 5678 MJ/sq.m.
    const double tot = si ? 0.01135653 : 1.0;
    const char* totUnit = si ? " MJ/sq.m." : " Btus/sq.ft.";
    out.push_back(FixedLine().A("     THE TOTAL SOLAR INSOLATION ON A HORIZONTAL SURFACE WAS")
                      .F(y.totalSolar * tot, 12, 0).A(totUnit).str());
    out.push_back(FixedLine().T(6).A("LONG TERM AVERAGE SOLAR INSOLATION").A(" IS").F(y.longTermSolar * tot, 12, 0)
                      .A(totUnit).str());
    out.push_back(FixedLine().T(6).A("TOTAL HOURS OF SUNSHINE =").I(y.sunshineHours, 5).str());
    out.emplace_back();
    out.emplace_back("   WIND****");
    const double w = si ? 0.44704 : 1.0;
    const char* wUnit = si ? " m/s" : " mph";
    out.push_back(FixedLine().T(6).A("WINTER DESIGN CONDITIONS  ").F(y.winterWind * w, 5, 0).A(wUnit).str());
    out.push_back(FixedLine().T(6).A("SUMMER DESIGN CONDITIONS  ").F(y.summerWind * w, 5, 0).A(wUnit).str());
    out.emplace_back();
    out.emplace_back();
    out.emplace_back(si ? "   DEGREE DAYS (Celcius)****" : "   DEGREE DAYS (Fahrenheit)****");
    FixedLine bases, htg, clg;
    bases.T(4).A("BASE=");
    htg.T(4).A("HTG = ");
    clg.T(4).A("CLG = ");
    // There are twenty degree-day bases: 5..24 C in SI runs, or 41, 43, ..., 79 F in I-P runs. The
    // hdd and cdd values are written as given.
    for (std::size_t k = 0; k < 20; ++k) {
        bases.I(si ? 5 + static_cast<long long>(k) : 41 + 2 * static_cast<long long>(k), 6);
        htg.F(y.hdd[k], 6, 0);
        clg.F(y.cdd[k], 6, 0);
    }
    pushTable(out, bases, htg, clg, 4, 126);
    return out;
}

// Unlike sectionEightLines, the form feed is a line of its own, and the page label reads "....
// PAGE" with a space.
Lines sectionEightMonitorHeading(int page, const ProjectBlock& p)
{
    Lines out;
    out.emplace_back(1, FormFeed);
    out.push_back(FixedLine().A(kEightTitle).T(115).A(".... PAGE").I(page, 3).A(" ....").str());
    out.push_back(rule(8, '-', 55));
    out.emplace_back();
    for (auto& l : projectBlockLines(p))
        out.push_back(l);
    return out;
}

Lines closingMonitorLines(const RunDateValue& date, RunClock end)
{
    // The same box as incompleteRunMonitorLines, differing only in its two text lines.
    return endOfRunBox("$$ Program ended successfully $$", "Close this window to see results", date, end);
}

Lines incompleteRunMonitorLines(const RunDateValue& date, RunClock end)
{
    // Used when the run stops early; the second line points the user to the error lines already
    // written above.
    return endOfRunBox("** The run did NOT complete **", "See the ** ERROR ** lines above", date, end);
}

}  // namespace tavo
