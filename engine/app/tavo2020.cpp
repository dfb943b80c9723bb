/*
 * Runs the engine once, from the run-control file to the end of the simulation, with every file in
 * the working folder. run records the date and opens every output. It then reads the nine-line
 * run-control file, the code tables and the building input, and returns InputErrors at the first
 * stage that counts errors. Only an error-free input reaches the load set-up and, unless run type
 * 1 asks for a check alone, the hourly weather loop, which LoadCalcCalls hands to the load
 * calculation. runEngine wraps run so that an exception becomes a monitor line, then closes every
 * file; a report that fails to close turns Completed into Stopped.
 */
#include "engine/app/tavo2020.h"

#include "engine/driver/codetables.h"
#include "engine/driver/engineclock.h"
#include "engine/driver/fixedcol.h"
#include "engine/driver/inputbounds.h"
#include "engine/driver/inputreader.h"
#include "engine/driver/lineparse.h"
#include "engine/driver/storage.h"
#include "engine/driver/wether.h"
#include "engine/loads/decfac.h"
#include "engine/loads/energy.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace tavo {

namespace {

// Hour and minute at which the date was taken, printed beside runDate in the report headings.
struct ClockTime {
    int hour = 0;
    int minute = 0;
};

// struct tm counts years from 1900 and months from 0, so the offsets turn them into a calendar
// year and a month from 1 to 12.
void takeDate(EngineStorage& s, ClockTime& t)
{
    const std::tm local = engineLocalTime();
    s.runDate.year = static_cast<std::int16_t>(local.tm_year + 1900);
    s.runDate.month = static_cast<std::int16_t>(local.tm_mon + 1);
    s.runDate.day = static_cast<std::int16_t>(local.tm_mday);
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
}

// MonthNames is read at m - 1, so month 1 takes its first entry. Any other value gives three
// blanks, which keep the heading's columns in place.
const char* monthName(int m) { return (m >= 1 && m <= 12) ? MonthNames[static_cast<std::size_t>(m - 1)] : "   "; }

// The load calculation's entry points as the driver calls them.
class LoadCalcCalls : public WeatherLoadCalls {
public:
    // Holds only a reference, so the LoadCalc must outlive this adapter; run builds it inside the
    // try block, while the unique_ptr that owns the LoadCalc lives to the end of run.
    explicit LoadCalcCalls(LoadCalc& l) : l_(l) {}
    void hour(int month, float w, int kday) override { l_.hour(month, w, kday); }
    void endDay(int month, float w) override { l_.endDay(month, w); }
    void endMonth(int month, float w) override { l_.endMonth(month, w); }
    void endRun() override { l_.endRun(); }

private:
    LoadCalc& l_;
};

// Assemblies whose decrement factor was given as 0 get it computed.
void computeDecrementFactors(EngineStorage& s)
{
    WallAssemblies& w = s.walls;
    // Assemblies are indexed from 1. Slots past recordsRead are skipped even when their factor is
    // 0, and a nonzero factor from the input is kept; DECFAC writes the factor and the time lag in
    // place from the U-factor.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(MaxAssemblies); ++i)
        if (static_cast<int>(i) <= w.recordsRead && w.decrementFactor[i] == 0.0f)
            DECFAC(w.uFactor[i], w.decrementFactor[i], w.timeLag[i]);
}

// Blanks are stripped from both ends, so an all-blank field gives an empty text, which the callers
// treat as no value.
std::string trimmedField(const std::string& line, int first, int last)
{
    std::string t = textField(line, first, last);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    // On an empty text find_first_not_of gives npos; the min keeps the erase within the size.
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    return t;
}

// The blank-separated word around byte i of s.
std::string wordOf(const std::string& s, std::size_t i)
{
    // Example: in "12 7.0.0 3" with i = 4, b walks back to 3 and e forward to 8, giving "7.0.0".
    // If byte i is itself a blank, the result is the word that ends just before it.
    std::size_t b = std::min(i, s.size()), e = b;
    while (b > 0 && s[b - 1] != ' ' && s[b - 1] != '\t')
        --b;
    while (e < s.size() && s[e] != ' ' && s[e] != '\t')
        ++e;
    return s.substr(b, e - b);
}

std::string upper(std::string t)
{
    for (char& c : t)
        c = UPCASE(c);
    return t;
}

// The nine records of "Tavo$.tmp". An empty text when they are read; else
// the error, naming the line and the field.
std::string readRunControl(EngineStorage& s, std::vector<std::string>& warnings)
{
    // The name is matched against the working folder in any letter case.
    InFile in;
    if (!in.open("Tavo$.tmp", s.files.workDir))
        return "tavo$.tmp IS MISSING; THE RUN CANNOT START.";
    EngineRunOptions& o = s.options;
    std::string line;
    auto ended = [&] {
        return "tavo$.tmp ENDS AFTER LINE " + std::to_string(in.lineNumber()) + "; THE RUN CANNOT START.";
    };
    // No line of the file is longer than the engine's lines: past them
    // nothing is read, so a longer one is not this file's.
    auto overLong = [&] {
        return "tavo$.tmp LINE " + std::to_string(in.lineNumber()) + " IS " + std::to_string(line.size()) +
               " CHARACTERS LONG; ITS LINES HAVE AT MOST " + std::to_string(LineWidth) + ". THE RUN CANNOT START.";
    };
    // Each line carries its label; a value is whole, within its range, and
    // alone on the line (line 2 may hold the recorded-weather marker).
    struct IntLine {
        const char* label;
        const char* name;
        long low, high;
    };
    // The rows are in file order and must match the pointer table below: k = 0 to 5 fill the
    // 32-bit options and k = 6 fills energyCode. Run begin and end take any value of up to five
    // digits, with or without a sign.
    static const IntLine lines[7] = {
        {"Run type", "RUN TYPE", 1, 4},      {"Wthr type", "WEATHER TYPE", 0, 4}, {"1st day", "FIRST WEEKDAY", 1, 7},
        {"Run begin", "RUN BEGIN", -99999, 99999}, {"Run end", "RUN END", -99999, 99999},     {"Hourly out", "HOURLY OUTPUT", 0, 1},
        {"Code Num", "ENERGY CODE", 0, 3}};
    // Values wait here until all seven lines pass, so a refused line leaves each of these options
    // as it was.
    long values[7] = {};
    auto at = [&](const char* field) { return "tavo$.tmp LINE " + std::to_string(in.lineNumber()) + ", " + field + ": "; };
    auto notWhole = [&](const char* field) {
        return at(field) + "\"" + trimmedField(line, 12, 21) + "\" IS NOT A WHOLE NUMBER THE ENGINE CAN TAKE.";
    };
    // The line read holds another label than the one expected there.
    auto misplaced = [&](const char* label) {
        return "tavo$.tmp LINE " + std::to_string(in.lineNumber()) + ": \"" + trimmedField(line, 1, 12) +
               "\" WHERE THE LINE \"" + label + "\" IS EXPECTED; THE RUN CANNOT START.";
    };
    // Each line goes through the same checks in this order: present, within LineWidth, right
    // label, blank after column 21, one number, a whole number, within range. The first failure is
    // returned.
    for (std::size_t k = 0; k < 7; ++k) {
        if (!in.readLine(line))
            return ended();
        if (line.size() > static_cast<std::size_t>(LineWidth))
            return overLong();
        if (!labelMatches(line, lines[k].label))
            return misplaced(lines[k].label);
        // rest holds column 22 onward. Its columns 8 to 10 are line columns 29 to 31.
        std::string rest = line.size() > 21 ? line.substr(21) : "";
        // Only on the second line (weather type) does " 1 " in columns 29 to 31 count as the
        // marker. It is blanked so that the blank-tail check passes; it is not stored here.
        if (k == 1 && textField(rest, 8, 10) == " 1 ")
            rest.replace(7, 3, "   ");
        if (rest.find_first_not_of(' ') != std::string::npos)
            return at(lines[k].name) + "\"" + trimmedField(rest, 1, 20) + "\" AFTER THE VALUE IS NOT READ.";
        // "1 1" would read 11.
        if (twoNumbers(trimmedField(line, 12, 21)))
            return at(lines[k].name) + "\"" + trimmedField(line, 12, 21) + "\" IS TWO NUMBERS IN ONE FIELD.";
        auto n = readIntField(line, 12, 21);
        // An empty field is refused as well, so a blank value never passes as a number.
        if (!n || trimmedField(line, 12, 21).empty())
            return notWhole(lines[k].name);
        if (*n < lines[k].low || *n > lines[k].high)
            return at(lines[k].name) + std::to_string(*n) + " IS OUTSIDE " + std::to_string(lines[k].low) + " TO " +
                   std::to_string(lines[k].high) + ".";
        values[k] = static_cast<long>(*n);
    }
    // The order here must follow the rows of lines; the seventh value goes to the narrower
    // energyCode.
    std::int32_t* ints[6] = {&o.runType, &o.weatherFileType, &o.jan1Weekday, &o.firstDay, &o.lastDay, &o.hourlyOutput};
    for (std::size_t k = 0; k < 6; ++k)
        *ints[k] = static_cast<std::int32_t>(values[k]);
    o.energyCode = static_cast<std::int16_t>(values[6]);

    // This heading goes to the flt report only once the seven integer lines have passed.
    s.files.flt.line("IX.   S P A C E   T E M P E R A T U R E S  & RH:");
    s.files.flt.line(FixedLine().T(7).rep('-', 48));

    if (!in.readLine(line))
        return ended();
    if (line.size() > static_cast<std::size_t>(LineWidth))
        return overLong();
    if (!labelMatches(line, "Skip month"))
        return misplaced("Skip month");
    const std::string months = textField(line, 12, 132);
    ParsedLine p = FREAD(months);
    if (p.ntext > 0)
        return at("SKIP MONTH") + "\"" + trimmedField(p.text[1], 1, 54) + "\" IS NOT A MONTH NUMBER.";
    if (p.lonePoint > 0)
        return at("SKIP MONTH") + "A POINT WITHOUT DIGITS IN COLUMN " + std::to_string(11 + p.lonePoint) + " IS NOT A MONTH NUMBER.";
    // One number to a field, as on every line of the engine input: "7.0.0"
    // would read 7.00, "- 7" -7 and "1.5.3" 1.53.
    if (p.secondPoint > 0)
        return at("SKIP MONTH") + "\"" + wordOf(months, static_cast<std::size_t>(p.secondPoint - 1)) + "\" IN COLUMN " +
               std::to_string(11 + p.secondPoint) + " HAS TWO POINTS; A NUMBER HAS ONE.";
    if (p.strandedSign > 0)
        return at("SKIP MONTH") + "A SIGN IN COLUMN " + std::to_string(11 + p.strandedSign) +
               " STANDS BEFORE NO DIGITS; A NUMBER HAS ONE SIGN, FIRST AND NEXT TO ITS DIGITS.";
    if (p.unfit > 0)
        return at("SKIP MONTH") + "NUMBER " + std::to_string(p.unfit) + " DOES NOT FIT.";
    // i counts from 0, so its column is 12 + i. A tab is the one separator allowed besides the
    // blank.
    for (std::size_t i = 0; i < months.size(); ++i)
        if (const std::string what = foreignByte(months[i]); !what.empty() && months[i] != '\t')
            return at("SKIP MONTH") + what + " IN COLUMN " + std::to_string(12 + i) + " IS NOT READ; ONLY BLANKS SEPARATE THE MONTHS.";
    // FREAD's numbers are indexed from 1. run set all twelve months to 1 before this call; each
    // month listed is cleared, so a month given twice is just cleared twice and 7.0 passes as
    // month 7.
    for (int i = 1; i <= p.nnum; ++i) {
        double m = p.val[static_cast<std::size_t>(i)];
        // Only month numbers name a month to skip.
        if (m != std::trunc(m) || m < 1.0 || m > 12.0)
            return at("SKIP MONTH") + boundText(m) + " IS NOT A MONTH NUMBER, 1 TO 12.";
        o.simulateMonth[static_cast<std::size_t>(m)] = 0;
    }
    if (!in.readLine(line))
        return ended();
    if (line.size() > static_cast<std::size_t>(LineWidth))
        return overLong();
    if (!labelMatches(line, "Comfort"))
        return misplaced("Comfort");
    if (line.size() > 31 && line.find_first_not_of(' ', 31) != std::string::npos)
        return at("COMFORT") + "\"" + trimmedField(line, 32, 52) + "\" AFTER THE UPPER LIMIT IS NOT READ.";
    const InBound& b = inBound(InField::ComfortLimit);
    // The band is in the project's unit: an SI project's is degrees C.
    const ComfortLimits limitsHere = comfortLimits(inputInSI(s.files.workDir));
    const int columns[2][2] = {{12, 21}, {22, 31}};
    float* limits[2] = {&o.comfortLower, &o.comfortUpper};
    for (std::size_t k = 0; k < 2; ++k) {
        auto v = readRealField(line, columns[k][0], columns[k][1]);
        const std::string where = "tavo$.tmp LINE " + std::to_string(in.lineNumber()) + ", " + upper(b.name) + ": ";
        if (twoNumbers(trimmedField(line, columns[k][0], columns[k][1])))
            return where + "\"" + trimmedField(line, columns[k][0], columns[k][1]) + "\" IS TWO NUMBERS IN ONE FIELD.";
        // A field with no digit, such as "." or "-", is refused even if readRealField gives it a
        // value.
        if (!v || trimmedField(line, columns[k][0], columns[k][1]).find_first_of("0123456789") == std::string::npos)
            return where + "\"" + trimmedField(line, columns[k][0], columns[k][1]) + "\" IS NOT A NUMBER THE ENGINE CAN HOLD.";
        // This range refuses a value; b's usual range below only warns.
        if (*v < limitsHere.low || *v > limitsHere.high)
            return where + boundText(*v) + " IS OUTSIDE " + boundText(limitsHere.low) + " TO " +
                   boundText(limitsHere.high) + " " + limitsHere.unit + ".";
        *limits[k] = static_cast<float>(*v);
    }
    // The band is in the project's unit, F or C: outside both units' usual
    // comfort it is a slip.
    for (float v : {o.comfortLower, o.comfortUpper})
        if (v < b.usualLow || v > b.usualHigh)
            warnings.push_back("   ** WARNING ** tavo$.tmp LINE 9, COMFORT LIMIT: " + unusualText(v, b));
    // The warnings are kept for run to print after the building input. The order check comes after
    // both limits are in range, so equal limits such as 70 and 70 are refused.
    if (o.comfortLower >= o.comfortUpper)
        return "tavo$.tmp LINE 9, COMFORT LIMIT: THE LOWER LIMIT " + boundText(o.comfortLower) + " IS NOT BELOW THE UPPER " +
               boundText(o.comfortUpper) + ".";
    // An empty text means all nine lines were read.
    return {};
}

void writeBanner(OutFile& sim)
{
    sim.line(FixedLine().T(26).rep('*', 80));
    sim.line();
    sim.line(FixedLine().T(46).A("** K O R V E L T -- Simulation Engine 22.1 **"));
    sim.line();
    sim.line(FixedLine().T(26).rep('*', 80));
}

// Closes an input pass with the name given and the error count, right-aligned in seven columns.
void endOfInputBlock(OutFile& out, const std::string& name54, int total)
{
    out.line();
    out.line(FixedLine().T(3).A("***END OF INPUT PROCESSING FOR ").A(name54));
    out.line(FixedLine().T(6).I(total, 7).A(" ERRORS EXIST IN INPUT DATA."));
    out.line();
}

// The plan line shared by both hourly files; scheme and building type are given the widths 7 and
// 12.
FixedLine planLine(const EngineStorage& s, const ClockTime& t)
{
    FixedLine l;
    l.T(5).A("PLAN: ").A(s.text.scheme, 7).A("  TYPE: ").A(s.text.buildingType, 12);
    l.T(41).A("Year:").I(s.projectYear, 5);
    l.T(55).A("Date of Run:").I(s.runDate.day, 3).A(" ").A(monthName(s.runDate.month)).I(s.runDate.year, 5)
        .A(", ").I(t.hour, 2).A(":").I(t.minute, 2);
    return l;
}

// run calls this only when hourlyOutput is 1.
void writeHourlyHeaders(EngineStorage& s, const ClockTime& t)
{
    OutFile& w = s.files.ewethHry;
    w.line(FixedLine().A("*** PROJECT:").T(15).A(s.text.projectName).T(75).A("LOCATION: ").T(89).A(s.text.location));
    w.line(planLine(s, t));
    w.line(FixedLine().T(5).A("HOURLY WEATHER AND SOLAR DATA:"));

    OutFile& e = s.files.etempHry;
    e.line(FixedLine().A("*** PROJECT: ").A(s.text.projectName.substr(0, 40)).T(55).A("LOCATION: ").A(s.text.location));
    e.line(planLine(s, t));
    // Any reportUnits other than "SI" is headed as IP.
    e.line(FixedLine().T(5).A(s.reportUnits == "SI" ? "HOURLY OUTDOOR/INDOOR TEMPERATURES AND RH: (SI Units)"
                                                    : "HOURLY OUTDOOR/INDOOR TEMPERATURES AND RH: (IP Units)"));
}

// The form feed starts a new page. The unit row at the end follows reportUnits, as the hourly
// headings do.
void writeSectionThreeHeading(EngineStorage& s, const ClockTime& t)
{
    OutFile& o = s.files.sim;
    const ProjectText& p = s.text;
    o.line(std::string(1, FormFeed));
    o.line(FixedLine().A("III.  M O N T H L Y   S U M M A R I E S   O F   ")
               .A("W H O L E   B U I L D I N G   E N E R G Y   U S E  (Rel. 20.9):")
               .T(115).A(".... PAGE").I(s.pageNumber, 3).A(" ...."));
    o.line(FixedLine().T(7).rep('-', 92));
    o.line(FixedLine().A("*** PROJECT:").T(18).A(p.projectName).T(75).A("LOCATION: ").T(89).A(p.location));
    o.line(FixedLine().T(5).A("DESCRIPTION:").T(18).A(p.description).T(75).A("Design Phase: ").T(89)
               .A(p.designPhase.substr(0, 20)));
    o.line(FixedLine().T(5).A("TYPE: ").T(18).A(p.buildingType).T(75).A("SCHEME:").T(89).A(p.scheme));
    o.line(FixedLine().T(5).A("WEATHER YR.:").T(18).I(s.projectYear, 4).T(75).A("Date of Run:").T(89)
               .I(s.runDate.day, 2).A(" ").A(monthName(s.runDate.month)).A(" ").I(s.runDate.year, 4).A(", ")
               .I(t.hour, 2).A(":").I(t.minute, 2));
    o.line(FixedLine().T(4).rep('=', 126));
    o.line();
    o.line();
    o.line(FixedLine().at(1, "MON").at(7, "SPACE").at(16, "SOLAR").at(25, "H.W.").at(34, "COOLING  FAN")
               .at(52, "LIGHT").at(61, "A.C.").at(68, "SYST.").at(76, "GAS").at(84, "GAS").at(91, "PEAK")
               .at(99, "ELEC").at(108, "TOTAL").at(117, "TOTAL").at(125, "COST"));
    o.line(FixedLine().at(7, "HEATING  HEATING  HEATING  ENERGY").at(43, "ENERGY").at(52, "and")
               .at(61, "COMPR  OPER.").at(76, "FUEL").at(84, "FUEL").at(91, "ELEC").at(99, "ENERGY")
               .at(108, "ELEC").at(117, "UTIL").at(125, "PER"));
    o.line(FixedLine().at(7, "ENERGY").at(16, "FRACT.").at(25, "ENERGY").at(43, "REQD.").at(52, "APPL.")
               .at(61, "HOURS  HOURS").at(76, "USE").at(84, "COST").at(91, "DEMAND").at(99, "USE")
               .at(108, "COST").at(117, "BILL").at(125, "AREA"));
    if (s.reportUnits == "SI")
        o.line(FixedLine().at(8, "(GJ)").at(16, "(SHF)").at(26, "(GJ)").at(34, "(kWh)").at(43, "(kWh)")
                   .at(52, "(kWh)").at(61, "(Hrs)  (Hrs)").at(76, "(GJ)").at(84, "($)").at(91, "(KW)")
                   .at(99, "(kWh)").at(108, "($)").at(117, "($)").at(123, "($/Sq.m.)"));
    else
        o.line(FixedLine().at(7, "(MBtu)").at(17, "(SHF)").at(26, "(MBtu)").at(35, "(kWh)").at(44, "(kWh)")
                   .at(53, "(kWh)").at(61, "(Hrs)  (Hrs)  (MBtu)").at(85, "($)").at(91, "(KW)").at(99, "(kWh)")
                   .at(110, "($)").at(119, "($)  ($/Sq.Ft.)"));
    o.line(std::string(131, '='));
}

// An empty why, as from an exception of unknown type, gives the line without a reason.
std::string stoppedLine(const std::string& why)
{
    return why.empty() ? "   ** ERROR ** THE RUN STOPPED." : "   ** ERROR ** THE RUN STOPPED: " + why;
}

// The monitor file's closing lines of a simulation that stopped early, so
// that nobody takes its reports for a whole year's.
void closeIncompleteRun(EngineStorage& s)
{
    // The lines are built from the run date and weatherClock().
    for (const auto& l : incompleteRunMonitorLines(s.runDate, weatherClock()))
        s.files.monitor.line(l);
}

RunOutcome run(EngineStorage& s, const std::filesystem::path& workDir)
{
    ClockTime clock;
    takeDate(s, clock);
    s.building.referenceYear = static_cast<float>(s.runDate.year);
    for (std::size_t m = 1; m <= 12; ++m)
        s.options.simulateMonth[m] = 1;
    for (std::size_t z = 1; z <= static_cast<std::size_t>(MaxZones); ++z)
        s.zones[z].oaPerFlow = 0;

    EngineFiles& f = s.files;
    // A report that cannot be written is no run: nothing is simulated.
    if (const std::string why = f.openAll(workDir); !why.empty()) {
        // openAll tries every output even after one fails. If Monitor.txt itself could not be
        // opened, this line goes nowhere, and closeAll rewrites the monitor with the errors.
        f.monitor.line("   ** ERROR ** " + why);
        return RunOutcome::CannotWrite;
    }
    s.demand.steps = 0;
    s.pageNumber = 1;
    writeBanner(f.sim);

    std::vector<std::string> warnings;
    // A run-control error is the only message; none of the tables or the building input is read
    // after it.
    if (std::string why = readRunControl(s, warnings); !why.empty()) {
        f.monitor.line("   ** ERROR ** " + shownText(why));
        return RunOutcome::InputErrors;
    }
    f.monitor.line(padRight("tavo$.tmp read successfully.", 40));
    // The energy code just read selects the efficiency file: below 3 the "90" file, from 3 on the
    // "gb" file.
    readEfficiencyTable(s, s.options.energyCode);
    readHeatingFuelTable(s);

    InputResult input = readBuildingInput(s);
    // Here, not above: the monitor's first lines have fixed places.
    for (const std::string& w : warnings) {
        f.monitor.line(w);
        f.sim.line(w);
    }
    int total = input.totalErrors;
    endOfInputBlock(f.monitor, s.text.projectName, total);
    FORM(f.monitor, 1, 8, 0);
    // Zeroed so that after the set-up pass it holds that pass's errors alone.
    s.inputErrorCount = 0;
    if (total > 0)
        return RunOutcome::InputErrors;
    // Decrement factors are computed only for an error-free input.
    computeDecrementFactors(s);

    if (input.daylighting) {
        // Daylighting needs the light-shelf table; a missing or short one stops the run as an
        // input error.
        if (!readLightShelfTable(s)) {
            f.monitor.line("   ** ERROR ** LTSHLF.DAT IS MISSING OR INCOMPLETE; DAYLIGHTING CANNOT BE COMPUTED.");
            FORM(f.monitor, 2, 8, 1);
            return RunOutcome::InputErrors;
        }
        s.pageNumber += 2;
        FORM(f.monitor, 2, 8, 0);
    }

    // The date is taken again, so the hourly and section III headings show the time after input
    // processing, not the start.
    takeDate(s, clock);
    s.building.referenceYear = static_cast<float>(s.runDate.year);
    if (s.options.hourlyOutput == 1)
        writeHourlyHeaders(s, clock);

    f.monitor.line(padRight("Calling Energy Set Up.", 30));
    // setup returns the number of errors it found in the building.
    auto loads = std::make_unique<LoadCalc>(s);
    s.inputErrorCount += loads->setup();
    for (int z = 1; z <= s.zonesRead; ++z) {
        const Zone& zone = s.zones[static_cast<std::size_t>(z)];
        f.monitor.line(FixedLine().T(3).A("*** PREPROCESSING ZONE ").A(zone.numberText.substr(0, 6)).A("  ")
                           .A(padRight(zone.name, 20)));
    }
    // total was 0 here, so it now holds the set-up errors.
    total += s.inputErrorCount;
    if (total != 0) {
        // In sim the block is named by the scheme, padded to 54 by fmtA, while the monitor's block
        // was named by the project.
        endOfInputBlock(f.sim, fmtA(s.text.scheme, 54), total);
        // The monitor's own count stood at 0 before the set-up pass.
        f.monitor.line();
        f.monitor.line(FixedLine().T(6).I(total, 7).A(" ERRORS FOUND IN SETTING UP THE BUILDING; THE RUN STOPS."));
        return RunOutcome::InputErrors;
    }
    for (OutFile* out : {&f.sim, &f.monitor}) {
        out->line();
        out->line(FixedLine().T(45).A("** END OF INPUT DATA INTEGRITY PREPROCESSING **"));
        out->line();
        out->line();
    }
    // Run type 1 checks the input only and completes without simulating.
    if (s.options.runType == 1)
        return RunOutcome::Completed;

    ++s.pageNumber;
    writeSectionThreeHeading(s, clock);
    f.monitor.line();
    f.monitor.line(FixedLine().T(2).A("** BEGINNING HOURLY SIMULATIONS, Please stand by **"));
    f.monitor.line();
    // Stays false when runWeather throws, so an exception counts as a stopped run.
    bool completed = false;
    try {
        LoadCalcCalls calls(*loads);
        completed = runWeather(s, calls).completed;
    } catch (const std::exception& e) {
        f.monitor.line(stoppedLine(e.what()));
    } catch (...) {
        f.monitor.line(stoppedLine(""));
    }
    // The monitor is marked so that the partial reports are not taken for a whole period.
    if (!completed) {
        closeIncompleteRun(s);
        return RunOutcome::Stopped;
    }
    return RunOutcome::Completed;
}

} // namespace

RunOutcome runEngine(EngineStorage& s, const std::filesystem::path& workDir)
{
    // Stopped is also what an exception thrown from run leaves, even one thrown while the input is
    // read.
    RunOutcome outcome = RunOutcome::Stopped;
    try {
        outcome = run(s, workDir);
    } catch (const std::exception& e) {
        s.files.monitor.line(stoppedLine(e.what()));
    } catch (...) {
        s.files.monitor.line(stoppedLine(""));
    }
    // A report that could not be written whole is no result; the old file
    // stays and the status says the run did not complete.
    const std::vector<std::string> unwritten = s.files.closeAll();
    // Each reason goes to stderr, since Monitor.txt may be among the files that were not written.
    for (const std::string& why : unwritten)
        std::fprintf(stderr, "tavo: %s\n", why.c_str());
    // Only Completed is downgraded; InputErrors and CannotWrite keep their value.
    if (!unwritten.empty() && outcome == RunOutcome::Completed)
        outcome = RunOutcome::Stopped;
    return outcome;
}

int TAVO2020(const std::filesystem::path& workDir)
{
    // The storage is large; it lives on the heap for the length of the run.
    auto s = std::make_unique<EngineStorage>();
    // The enum's values 0 to 3 are the exit status.
    return static_cast<int>(runEngine(*s, workDir));
}

} // namespace tavo
