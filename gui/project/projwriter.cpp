#include "gui/project/projwriter.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/project/boxwords.h"
#include "gui/project/channels.h"
#include "gui/project/numberfield.h"
#include "gui/project/projaccess.h"
#include "gui/project/projbody.h"
#include "gui/project/projectfile.h"
#include "gui/project/projreader.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/project/unitwriters.h"
#include "gui/project/weatherrec.h"
#include "gui/project/whoset.h"

#include <QCoreApplication>

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include <unistd.h>

namespace korvelt {

namespace {

std::function<void()>& ProgramEndHandler()
{
    static std::function<void()> handler = [] { QCoreApplication::quit(); };
    return handler;
}

std::string OrZero(const std::string& text)
{
    return text.empty() ? std::string("0.0") : text;
}

std::string PadLeft(std::string s, std::size_t width)
{
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

bool IsYes(const std::string& s)
{
    return s == "Yes" || s == " Yes";
}

// Number of decimals and factor of one conversion, by direction.
struct Conv {
    double toIp;     // SI value times this gives I-P (0: divide by divIp)
    double divIp;
    int decIp;
    Layout layoutIp;
    double toSi;     // the SI writer's factor as listed; ChangeOf takes
    double divSi;    // the inverse of the I-P one, which agrees to 7 digits
    int decSi;
    Layout layoutSi;
    // Read back into a float's seven digits (the zone list's areas), in
    // either units: a text of more digits would not come back.
    bool singlePrecision = false;
};

// A converted value laid into its field, or the write refused naming it.
// Without a name (the zone window's bounds check) a value too wide for its
// field comes back as it is, for the check to judge.
std::string Fitted(double value, std::size_t width, int decimals, BodyUnits u, std::string_view what,
                   std::string_view typed)
{
    std::string field = FieldNumberText(value, width, decimals);
    if (field.empty() && what.empty()) {
        return NumberText(value);
    }
    if (field.empty()) {
        if (u == BodyUnits::Current) {
            throw ProjectSaveRefused(TrimBlanks(what) + " " + TrimBlanks(typed) + " has more digits than the " +
                                         std::to_string(width) + " columns of its field hold.",
                                     std::string(what), std::string(typed));
        }
        throw ProjectSaveRefused(TrimBlanks(what) + " " + TrimBlanks(typed) + " is " +
                                     NumberTextTrimmed(value) +
                                     (u == BodyUnits::ToIP ? " in I-P units" : " in SI units") + ", which the " +
                                     std::to_string(width) + " columns of its field cannot hold.",
                                 std::string(what), std::string(typed));
    }
    return field;
}

// A number the tables hold in exponent form (a float's print past seven
// digits, " 1.234568E+07"), which the engine reads as two numbers, laid
// into the ten columns it reads; any other text as held.
std::string HeldText(const std::string& text, std::string_view what)
{
    double v = 0;
    if (text.find_first_of("eEdD") == std::string::npos || !IsNumericText(text, &v)) {
        return text;
    }
    const std::string field = FieldNumberText(v, 10, 7);
    if (field.empty()) {
        throw ProjectSaveRefused(TrimBlanks(what) + " " + TrimBlanks(text) + " has more digits than the 10 columns of "
                                 "its field hold.",
                                 std::string(what), text);
    }
    return field;
}

// The change one way and its exact inverse the other: the row's two
// factors are not inverses to the last digit (10.76391 x 0.09290304 is
// 1 - 4.5E-7), and a value of seven digits taken there by one and back by
// the other drifts by more than its last digit (4012.939 m2 came back
// 4012.938). The I-P writer's factor, which gives the engine its input,
// rules both ways.
UnitChange ChangeOf(const Conv& c, BodyUnits u)
{
    const UnitChange toIp{c.toIp != 0 ? c.toIp : 1 / c.divIp};
    return u == BodyUnits::ToIP ? toIp : toIp.reversed();
}

// A value converted with as many decimals as its way back needs (at least
// `decimals`, those of the other units' print `backDecimals` kept in
// view), laid into its field or refused as Fitted refuses.
std::string FittedConversion(double v, int sourceDecimals, const UnitChange& change, const FieldSide& there,
                             const FieldSide& back, BodyUnits u, std::string_view what, std::string_view typed,
                             UnitKind kind, std::string detail = {})
{
    const ConvertedField field = ConvertedFieldText(v, sourceDecimals, change, there, back);
    const std::string text =
        field.text.empty() ? Fitted(change.there(v), there.width, there.decimals, u, what, typed) : field.text;
    NoteRounding(field.comesBack, typed, text, change, there, back, kind, std::move(detail));
    return text;
}

std::string FittedConversion(double v, int sourceDecimals, const UnitChange& change, std::size_t width,
                             int decimals, int backDecimals, BodyUnits u, std::string_view what,
                             std::string_view typed, UnitKind kind, std::string detail = {})
{
    return FittedConversion(v, sourceDecimals, change, FieldSide{width, decimals}, FieldSide{width, backDecimals}, u,
                            what, typed, kind, std::move(detail));
}

// A converted row's field in units `ip`: ten columns, or nine behind the
// blank of layout B.
FieldSide ConvSide(const Conv& c, bool ip)
{
    return FieldSide{(ip ? c.layoutIp : c.layoutSi) == Layout::B ? 9u : 10u, ip ? c.decIp : c.decSi,
                     c.singlePrecision};
}

// The other units of a project held in `unitsFlag`'s.
BodyUnits OtherUnitsOf(int unitsFlag)
{
    return unitsFlag == 2 ? BodyUnits::ToIP : BodyUnits::ToSI;
}

// A converted value laid into the ten columns the engine reads it from
// (11-20, the blank of layout B among them).
std::string ConvertedText(std::string_view text, const Conv& c, BodyUnits u, std::string_view label,
                          UnitKind kind = UnitKind::None)
{
    // A field held empty is written empty, as the project's own units write
    // it: no unit makes a number of nothing.
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return std::string(text);
    const bool ip = u == BodyUnits::ToIP;
    const FieldSide there = ConvSide(c, ip);
    const std::string field = FittedConversion(SourceValue(text), TextDecimals(text), ChangeOf(c, u), there,
                                               ConvSide(c, !ip), u, label, text, kind);
    return there.width == 9 ? " " + field : field;
}

constexpr Conv kArea{10.76391, 0, 1, Layout::B, 0.09290304, 0, 0, Layout::B};
constexpr Conv kCostPerArea{0, 10.76391, 1, Layout::B, 0, 0.09290304, 0, Layout::B};
constexpr Conv kGasCost{0, 9.478181, 2, Layout::B, 0, 0.1055054762, 2, Layout::B};
constexpr Conv kWaterCost{0, 0.264172, 2, Layout::B, 0, 3.7854125, 2, Layout::B};
constexpr Conv kUFactor{0.1761102, 0, 3, Layout::B, 5.6782628, 0, 3, Layout::P};
constexpr Conv kLibCost{0, 10.76391, 2, Layout::B, 0, 0.09290304, 2, Layout::P};
constexpr Conv kZoneArea{10.76391, 0, 1, Layout::P, 0.09290304, 0, 0, Layout::P, true};
constexpr Conv kMass{0.2048161, 0, 1, Layout::P, 4.882428, 0, 1, Layout::P};
constexpr Conv kWater{0.264172, 0, 1, Layout::P, 3.7854125, 0, 1, Layout::P};
constexpr Conv kPerArea{0, 10.76391, 2, Layout::P, 10.76391, 0, 2, Layout::P};
constexpr Conv kFlowPerArea{0, 5.0799972, 1, Layout::P, 5.0799972, 0, 1, Layout::P};
constexpr Conv kLength{3.28084, 0, 1, Layout::P, 0.3048, 0, 1, Layout::P};
constexpr Conv kIlluminance{0.09290304, 0, 0, Layout::P, 10.7639104, 0, 0, Layout::P};
constexpr Conv kPressure{0, 248.8, 1, Layout::P, 248.8, 0, 1, Layout::P};
constexpr Conv kCooling{3.412141, 0, 1, Layout::P, 0, 3.412141, 1, Layout::P};

// Temperatures are not plain factors.
UnitChange TempChange(BodyUnits u)
{
    return u == BodyUnits::ToIP ? UnitChange{1.8, 32} : UnitChange{1 / 1.8, -32 / 1.8};
}

// A typed 73.299999 F needs the ten columns of 22.944444 C to come back.
std::string DesignTempThere(const std::string& held, BodyUnits u, std::string detail = {})
{
    return FittedConversion(SourceValue(held), TextDecimals(held), TempChange(u), kDesignTempColumns, 1, 1, u,
                            "DesTemps", held, UnitKind::Temperature, std::move(detail));
}

// The outdoor-air text from its basis code on; blanks in front of the code
// come from right-aligned defaults.
std::string OutsideAirText(const std::string& field)
{
    const std::size_t start = field.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : field.substr(start);
}

std::string OutsideAir(const std::string& field, BodyUnits u, std::string_view label)
{
    const std::string text = OutsideAirText(field);
    const std::string code = text.substr(0, std::min<std::size_t>(2, text.size()));
    if (code == "PA") {
        return text;
    }
    const bool perArea = code == "CS";
    const bool ip = u == BodyUnits::ToIP;
    const std::string_view number = (code == "CP" || perArea) ? std::string_view(text).substr(2) : std::string_view(text);
    const double v = SourceValue(number);
    const double factor = perArea ? 5.0799972 : 0.47194744;
    const int ipDecimals = perArea ? 3 : 1;
    const int siDecimals = perArea ? 2 : 1;
    // The code takes two of the ten columns; the number's sign column goes.
    std::string r = FittedConversion(v, TextDecimals(number), UnitChange{ip ? 1 / factor : factor}, 9,
                                     ip ? ipDecimals : siDecimals, ip ? siDecimals : ipDecimals, u, label, number,
                                     perArea ? UnitKind::FlowPerArea : UnitKind::FlowPerPerson);
    if (!r.empty() && r.front() == ' ') {
        r.erase(0, 1);
    }
    return (perArea ? "CS" : "CP") + r;
}

std::string ThermostatHours(const std::string& text, BodyUnits u, const std::string& place = {})
{
    std::string out;
    std::string token;
    char previous = ' ';
    int hour = 0;
    auto flush = [&] {
        const double v = TextValue(token);
        std::string field = NumberText(static_cast<float>(v));
        ++hour;
        if (v != 0 && v != 99) {
            // A whole degree F needs a tenth of a degree C to come back; a
            // blank stays before each value, and 24 values of five columns
            // stay within the engine's line.
            const FieldSide side{5, 0};
            const ConvertedField converted = ConvertedFieldText(v, TextDecimals(token), TempChange(u), side, side);
            field = converted.text;
            const bool kept = !field.empty() && TextValue(field) >= 0;
            if (!kept) {
                field = " 0";
            }
            NoteRounding(kept && converted.comesBack, TrimBlanks(token), field, TempChange(u), side, side,
                         UnitKind::Temperature, place + "hour " + std::to_string(hour));
        }
        out += PadLeft(field, 4);
        token.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool last = i + 1 == text.size();
        token += c;
        if ((c == ' ' && previous != ' ') || last) {
            flush();
        }
        previous = c;
    }
    return out;
}

// Degree-days converted to the digits that bring them back, each in the
// twelve columns of its text.
std::string DegreeDayLine(const ProjectGlobals& g, double hdd, double cdd, BodyUnits u)
{
    const UnitChange change{u == BodyUnits::ToIP ? 1.8 : 1 / 1.8};
    auto text = [&](double v, const std::string& held, const char* which) {
        const FieldSide side{12, 0};
        const ConvertedField field = ConvertedFieldText(v, TextDecimals(held), change, side, side);
        const std::string& t = field.text;
        NoteRounding(field.comesBack, held, t, change, side, side, UnitKind::None, which);
        if (t.empty()) {
            throw ProjectSaveRefused("Weather Data, the degree-days " + TrimBlanks(held) +
                                     " have more digits than the twelve columns of their field hold in the other "
                                     "units.");
        }
        return TrimBlanks(t);
    };
    return StationHeadingLine(text(hdd, g.HddText, "Weather Data, the HDD box"),
                              text(cdd, g.CddText, "Weather Data, the CDD box"));
}

void WriteLabelled(int out, const char* label, const std::string& value)
{
    WriteLine(out, std::string(label) + value);
}

// One construction library: each row in use as seven labelled values, of
// which the U-factor (2) and the cost (6) follow the units.
void WriteLibrary(int out, const char* heading, const std::array<const char*, 7>& labels,
                  const Table<int, kLibraryRows + 1>& used,
                  const std::array<const LibraryTexts*, 7>& columns, bool convert, BodyUnits u)
{
    WriteLine(out, heading);
    for (int i = 1; i <= kLibraryRows; ++i) {
        if (At(used, i) != 1) {
            continue;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // The id is the row: a row put in use without its text (a
            // converted sketch's roof) still carries it.
            const std::string& value = c == 0 && TrimBlanks(At(*columns[c], i)).empty() ? NumberText(i) : At(*columns[c], i);
            if (convert && (c == 2 || c == 6)) {
                WriteLabelled(out, labels[c],
                              ConvertedText(value, c == 2 ? kUFactor : kLibCost, u, labels[c],
                                            c == 2 ? UnitKind::UFactor : UnitKind::CostPerArea));
            } else {
                WriteLabelled(out, labels[c], c == 1 ? value : HeldText(value, labels[c]));
            }
        }
    }
    WriteLine(out, "9999");
}

}  // namespace

namespace {

// A converted value that does not come back: its line (counted from 1, the
// header line first) and what names it beyond that line's label.
struct RoundingNote {
    std::size_t line = 0;
    std::string detail;
    std::string held;
    std::string written;
    std::string back;
    UnitKind kind = UnitKind::None;
};
// Set while OtherUnitsRoundings writes its file; no save notes anything.
std::vector<RoundingNote>* roundingNotes = nullptr;

}  // namespace

void NoteRounding(bool comesBack, std::string_view held, std::string_view written, const UnitChange& change,
                  const FieldSide& there, const FieldSide& back, UnitKind kind, std::string detail)
{
    if (roundingNotes == nullptr || comesBack || TrimBlanks(held).empty()) {
        return;
    }
    // What a save back in the project's units writes for the file's text:
    // the same converter, the other way.
    std::string backText;
    if (!TrimBlanks(written).empty()) {
        backText = TrimBlanks(ConvertedFieldText(TextValue(written), TextDecimals(written), change.reversed(), back,
                                                 there)
                                  .text);
    }
    roundingNotes->push_back({LinesWritten(1) + 1, std::move(detail), TrimBlanks(held), TrimBlanks(written),
                              std::move(backText), kind});
}

double SourceValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size()) {
        const char c = text[i];
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
        if (!starts) {
            return CheckedRound(text, 0);  // shows the error box, counts as 0
        }
    }
    return TextValue(text);
}

std::string LaidOut(float value, Layout layout)
{
    const std::string text = NumberText(value);
    switch (layout) {
    case Layout::B: return " " + text;
    case Layout::P: return text;
    case Layout::R6: return PadLeft(text, 6);
    case Layout::R5: return PadLeft(text, 5);
    case Layout::R4: return PadLeft(text, 4);
    case Layout::N: return text + " ";
    }
    return text;
}

int& ExitAfterSave()
{
    static int flag = 0;
    return flag;
}

void SetProgramEndHandler(std::function<void()> handler)
{
    ProgramEndHandler() = std::move(handler);
}

namespace {

// 1. Project information.
void WriteProjectInfoSection(const ProjectGlobals& g, BodyUnits u, int out)
{
    const bool convert = u != BodyUnits::Current;
    for (int i = 0; i <= 11; ++i) {
        const std::string& value = At(g.ProjectRecord, i);
        if (convert && (i == 8 || i == 9)) {
            WriteLabelled(out, kProjectLabels[static_cast<std::size_t>(i)],
                          ConvertedText(OrZero(value), i == 8 ? kArea : kCostPerArea, u,
                                        kProjectLabels[static_cast<std::size_t>(i)],
                                        i == 8 ? UnitKind::Area : UnitKind::CostPerArea));
        } else {
            // The first six are texts: a name like "2E3" stays as typed, and
            // an empty one stays empty (a name "0.0" would come back).
            const char* label = kProjectLabels[static_cast<std::size_t>(i)];
            WriteLabelled(out, label, i < 6 ? value : HeldText(OrZero(value), label));
        }
    }
}

// 2. Energy code, climate zone.
void WriteEnergyCodeSection(const ProjectGlobals& g, int out)
{
    WriteLabelled(out, "Code Num  ", NumberItem(g.EnergyCode));
    std::string line = "WEATHER";
    const bool asRead = !g.ClimateZoneText.empty() && TrimBlanks(g.ClimateZoneText) == TrimBlanks(g.ClimateZone) &&
                        !TrimBlanks(g.ClimateZone).empty();
    AppendAtColumn(line, 11, "CLzone=" + (asRead ? g.ClimateZoneText : "  " + g.ClimateZone));
    WriteLine(out, line);
}

void WriteWeatherAsHeld(const ProjectGlobals& g, int out)
{
    for (int i = 1; i <= 3; ++i) {
        WriteLine(out, At(g.WeatherLines, i));
    }
    for (int i = 4; i <= 11; ++i) {
        WriteLine(out, At(g.WeatherLineLabels, i) + At(g.WeatherLines, i));
    }
}

// Fills the month tables and the elevation in the target units.
void ConvertWeatherTables(ProjectGlobals& g, BodyUnits u, bool needTemps)
{
    ParseWeatherRecord(g);
    if (u == BodyUnits::ToIP) {
        // Missing design temperatures are computed, never sent as 0 C.
        if (needTemps) {
            ComputeDesignTemps(g);
        }
    } else {
        // Computed only where none are held: the project's own design
        // temperatures (typed, or run with) go over in the other units.
        if (needTemps) {
            ComputeDesignTemps(g);
        }
        WeatherRecordToSI(g);
    }
}

void WriteConvertedDegreeDays(const ProjectGlobals& g, BodyUnits u, int out)
{
    double hdd = 0;
    double cdd = 0;
    if (u == BodyUnits::ToIP) {
        // The degree-days of an SI project are degree-days C; left as
        // held they would read as degree-days F.
        if (IsNumericText(g.HddText, &hdd) && IsNumericText(g.CddText, &cdd)) {
            WriteLine(out, DegreeDayLine(g, hdd, cdd, u));
        } else {
            WriteLine(out, g.WeatherLines[1]);
        }
        return;
    }
    if (!IsNumericText(g.HddText, &hdd) || !IsNumericText(g.CddText, &cdd)) {
        throw FileError(13);  // a degree-day text that is not a number
    }
    WriteLine(out, DegreeDayLine(g, hdd, cdd, u));
}

void WriteConvertedStationLines(const ProjectGlobals& g, BodyUnits u, int out)
{
    // Right-aligned in the last six columns: an elevation of fewer than
    // four digits placed from column 76 would share the last six
    // characters with the time zone, and read back as it.
    // At most five characters, so that a blank parts it from the time zone
    // before it (free-format readers take the line by its blanks).
    // Converted from the elevation the line holds, to the digits that
    // bring it back (a tenth of a metre needs a tenth of a foot).
    const std::string held = ReadStationValues(g.WeatherLines[2]).elevation;
    const double elevation = WeatherElevation();
    const bool ip = u == BodyUnits::ToIP;
    const double source = TextValue(held);
    const UnitChange change{ip ? 1 / 0.3048 : 0.3048};
    const FieldSide there{6, ip ? 0 : 1, false, true};
    const FieldSide back{6, ip ? 1 : 0, false, true};
    const ConvertedField field = ConvertedFieldText(source, TextDecimals(held), change, there, back);
    const std::string& text = field.text;
    NoteRounding(field.comesBack, held, text, change, there, back, UnitKind::Length, "Weather Data, the Elevation box");
    if (text.empty()) {
        throw ProjectSaveRefused("Weather Data, the elevation " + NumberTextTrimmed(elevation) +
                                 " has no room in the six columns of its field.");
    }
    WriteLine(out, WithStationElevation(g.WeatherLines[2], TrimBlanks(text)));
    WriteLine(out, g.WeatherLines[3]);
}

// The change of units of statistic line i (4..11): the I-P writer's
// factor one way and its exact inverse the other.
UnitChange StatisticChange(int i, BodyUnits u)
{
    if (i == 4 || i == 6 || i == 8) {
        return TempChange(u);
    }
    const double toIp = i == 10 ? 0.08805507 : i == 11 ? 2.236936 : 1.8;
    return {u == BodyUnits::ToIP ? toIp : 1 / toIp};
}

// The six columns of month `month` (1..12) of statistic line `line`. A
// blank stays first in each, for the line is parted by blanks; January's
// minus may take it, as the label's last column is blank.
FieldSide MonthSide(int line, int month)
{
    return FieldSide{6, line == 10 ? 0 : 1, false, month != 1};
}

// One month of a statistic line in the other units. The month values are
// converted from the line the project holds, to the digits that bring them
// back; the month tables keep the weather arithmetic's own rounding.
std::string ConvertedMonthText(const std::string& held, int line, int month, BodyUnits u)
{
    static const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const double v = SourceValue(held);
    const FieldSide side = MonthSide(line, month);
    const ConvertedField field = ConvertedFieldText(v, TextDecimals(held), StatisticChange(line, u), side, side);
    const std::string& text = field.text;
    const int row = std::clamp(line, 4, 11) - 4;
    const UnitKind kind = row == 6 ? UnitKind::Solar : row == 7 ? UnitKind::Wind : UnitKind::Temperature;
    NoteRounding(field.comesBack, held, text, StatisticChange(line, u), side, side, kind,
                 std::string("Weather Data, the ") + kStatRowHeadings[row] + " " +
                     kMonthNames[std::clamp(month, 1, 12) - 1] + " box");
    return text.size() >= 6 || text.empty() ? text : std::string(6 - text.size(), ' ') + text;
}

void WriteConvertedStatistics(ProjectGlobals& g, BodyUnits u, int out)
{
    for (int i = 4; i <= 11; ++i) {
        std::string stat = At(g.WeatherLineLabels, i);
        MonthTable held;
        SplitStatisticLine(g.WeatherLines[static_cast<std::size_t>(i)], held,
                           [](const std::string& token) { return token; });
        for (std::size_t m = 1; m <= 12; ++m) {
            const std::string text = ConvertedMonthText(held[m], i, static_cast<int>(m), u);
            if (text.empty()) {
                throw FileError(err::BadFileMode);
            }
            stat += text;
        }
        WriteLine(out, stat);
    }
}

// 4. Design temperatures.
void WriteDesignTemps(ProjectGlobals& g, BodyUnits u, bool needTemps, int out)
{
    std::string line = "DesTemps: ";
    if (u == BodyUnits::Current) {
        if (needTemps) {
            ParseWeatherRecord(g);
            ComputeDesignTemps(g);
        }
        for (int i = 1; i <= 3; ++i) {
            line += HeldText(At(g.DesignTemps, i), "DesTemps") + " ";
        }
    } else {
        for (int i = 1; i <= 3; ++i) {
            const std::string v = DesignTempThere(At(g.DesignTemps, i), u,
                                                  std::string("Run Energy Simulation, the ") +
                                                      kDesignTempNames[i - 1] + " box");
            line += PadLeft(v, u == BodyUnits::ToIP ? 6 : 5) + " ";
        }
    }
    WriteLine(out, line);
}

// 3. Weather, then 4. design temperatures. Converting fills the month
// tables and may compute the design temperatures, so whether they are
// missing is decided first.
void WriteWeatherSection(ProjectGlobals& g, BodyUnits u, int out)
{
    const bool needTemps = (g.DesignTemps[1].empty() && g.ProjectHasFile == 1) || g.DesignTempsValid == 0;
    if (u == BodyUnits::Current) {
        WriteWeatherAsHeld(g, out);
    } else {
        ConvertWeatherTables(g, u, needTemps);
        WriteConvertedDegreeDays(g, u, out);
        WriteConvertedStationLines(g, u, out);
        WriteConvertedStatistics(g, u, out);
    }
    WriteDesignTemps(g, u, needTemps, out);
}

// 6. Demand charge.
void WriteDemandCharge(const ProjectGlobals& g, int out)
{
    if (g.DemandStepCount == 0) {
        WriteLine(out, "DemCharge  N");
        return;
    }
    WriteLine(out, "DemCharge " + g.DemandCharge);
    std::string line = "DemChgRate";
    const int steps = std::min(g.DemandStepCount, 3);
    auto item = [](const std::string& held) {
        const std::string text = HeldText(held, "DemChgRate");
        return text == held ? held : TrimBlanks(text);
    };
    for (int k = 1; k <= steps; ++k) {
        line += " " + item(At(g.DemandStepKw, k)) + " " + item(At(g.DemandStepCost, k));
    }
    WriteLine(out, line);
}

// 5. Economics, then 6. demand charge.
void WriteEconomicsSection(const ProjectGlobals& g, BodyUnits u, int out)
{
    const bool convert = u != BodyUnits::Current;
    WriteLine(out, "ECONOMICS");
    for (int i = 0; i <= 10; ++i) {
        const std::string& value = At(g.EconomicsRecord, i);
        if (convert && (i == 7 || i == 9)) {
            WriteLabelled(out, kEconomicsLabels[static_cast<std::size_t>(i)],
                          ConvertedText(OrZero(value), i == 7 ? kGasCost : kWaterCost, u,
                                        kEconomicsLabels[static_cast<std::size_t>(i)],
                                        i == 7 ? UnitKind::GasCost : UnitKind::WaterCost));
        } else {
            WriteLabelled(out, kEconomicsLabels[static_cast<std::size_t>(i)],
                          HeldText(OrZero(value), kEconomicsLabels[static_cast<std::size_t>(i)]));
        }
    }
    WriteDemandCharge(g, out);
}

// 7, 8. Construction libraries.
void WriteLibrariesSection(const ProjectGlobals& g, BodyUnits u, int out)
{
    const bool convert = u != BodyUnits::Current;
    WriteLibrary(out, "WALL AND ROOF PROPERTIES", kWallLabels, g.WallRowUsed,
                 {&g.WallIds, &g.WallDescriptions, &g.WallUFactors, &g.WallSolarAbs, &g.WallTimeLags,
                  &g.WallDecrements, &g.WallCosts},
                 convert, u);
    WriteLibrary(out, "WINDOW PROPERTIES", kWindowLabels, g.WindowRowUsed,
                 {&g.WindowIds, &g.WindowDescriptions, &g.WindowUFactors, &g.WindowShgcs,
                  &g.WindowEmissivities, &g.WindowDaylightTrans, &g.WindowCosts},
                 convert, u);
}

// 9. Profiles: per type its title, each named profile with its three day
// lines, and the "99" end marker.
void WriteProfilesSection(const ProjectGlobals& g, BodyUnits u, int out)
{
    const bool convert = u != BodyUnits::Current;
    WriteLine(out, ProfilesHeading(convert ? 2 : 4));
    for (int t = 1; t <= 7; ++t) {
        WriteLine(out, At(g.ProfileTypeNames, t));
        for (int p = 1; p <= 12; ++p) {
            const std::string& name = At(g.ProfileNames(t), p);
            if (name.empty()) {
                continue;
            }
            WriteLine(out, name + "  \"" + At(g.ScheduleTypeNames, p) + "\"");
            for (int d = 1; d <= 3; ++d) {
                std::string line = At(g.DayTypeLabels, d);
                std::string hours = At(g.ProfileHours(t), d, p);
                if (convert && t >= 6) {
                    std::string day = TrimBlanks(At(g.DayTypeLabels, d));
                    day.erase(std::remove(day.begin(), day.end(), '"'), day.end());
                    hours = ThermostatHours(hours, u,
                                            std::string(t == 6 ? "cooling" : "heating") + " thermostat " +
                                                TrimBlanks(name) + " \"" + At(g.ScheduleTypeNames, p) + "\", " + day +
                                                ", ");
                }
                AppendAtColumn(line, 11, hours);
                WriteLine(out, line);
            }
        }
        WriteLine(out, "99");
    }
}

std::string ZoneFieldLabel(int k, BodyUnits u, bool siLabels)
{
    std::string label = kZoneLabelsIP[static_cast<std::size_t>(k)];
    if (siLabels) {
        if (k == 9) label = "OA lit/s  ";
        if (k == 12) label = "Cost/sq.m ";
        if (k == 13) label = "Watt/sq.m ";
    }
    if (u == BodyUnits::ToIP && k == 8) label = "HW. Prof  ";
    if (u == BodyUnits::ToSI) {
        if (k == 15) label = "Receptacle ";
        if (k == 16) label = "Recep.Prof ";
        if (k == 18) label = "Clg. TStat ";
        if (k == 19) label = "Htg. TStat ";
    }
    return label;
}

std::string ZoneFieldValue(const std::string& field, int k, BodyUnits u, std::string_view label = "")
{
    const bool convert = u != BodyUnits::Current;
    std::string value = field;
    if (k == 9) {
        if (u == BodyUnits::Current) {
            // A bare rate is per person. Only the file gets the code:
            // the table stays as the user left it.
            value = OutsideAirText(field);
            const std::string code = value.substr(0, std::min<std::size_t>(2, value.size()));
            if (code != "CS" && code != "CP" && code != "PA") {
                value = "CP" + value;
            }
        } else {
            value = OutsideAir(field, u, label);
        }
    } else if (convert && k == 3) {
        value = ConvertedText(field, kZoneArea, u, label, UnitKind::Area);
    } else if (convert && k == 4) {
        value = ConvertedText(field, kMass, u, label, UnitKind::Mass);
    } else if (convert && k == 7) {
        value = ConvertedText(field, kWater, u, label, UnitKind::HotWater);
    } else if (convert && (k == 12 || k == 13 || k == 15)) {
        value = ConvertedText(field, kPerArea, u, label, k == 12 ? UnitKind::CostPerArea : UnitKind::PowerPerArea);
    }
    return value;
}

// Zone fields 1 to 21 but 10, one labelled line each.
void WriteZoneFields(const ProjectGlobals& g, int z, BodyUnits u, bool siLabels, int out)
{
    for (int k = 1; k <= 21; ++k) {
        if (k == 10) {
            continue;
        }
        const std::string label = ZoneFieldLabel(k, u, siLabels);
        // A zone the sketch made and the zone list has not listed yet has its
        // key only in ZoneFileIds, where the zone list takes it from.
        const std::string& text = k == 1 && At(g.ZoneTable, k, z).empty() ? At(g.ZoneFileIds, z) : At(g.ZoneTable, k, z);
        const std::string what = "Zone " + At(g.ZoneFileIds, z) + ", " + TrimBlanks(label);
        std::string value = ZoneFieldValue(text, k, u, what);
        if (k != 2 && k != 9) {
            value = HeldText(value, what);  // the name is a text; outside air carries its code
        }
        // An eleven-character label takes the value's leading blank, so
        // that the text read back from column 11 is the text written.
        if (label.size() > 10 && !value.empty() && value.front() == ' ') {
            value.erase(0, 1);
        }
        WriteLine(out, label + value);
    }
}

// The unit of each of the twelve fixed lines' values, where it has one.
const Conv* const kFixedZoneConv[12] = {nullptr, &kFlowPerArea, nullptr, nullptr, &kLength, &kIlluminance,
                                        nullptr, &kPressure,    &kCooling, nullptr, nullptr, nullptr};
const UnitKind kFixedZoneKind[12] = {UnitKind::None, UnitKind::FlowPerArea, UnitKind::None, UnitKind::None,
                                     UnitKind::Length, UnitKind::Illuminance};

// The twelve fixed lines; a daylit zone marks the project as using
// daylighting.
void WriteZoneFixedLines(ProjectGlobals& g, int z, BodyUnits u, bool siLabels, int out)
{
    const bool convert = u != BodyUnits::Current;
    const std::string fixedValues[12] = {
        At(g.ZoneNatVent, z), ZoneField(g, 22, z), ZoneField(g, 23, z), At(g.ZoneDaylight, z),
        ZoneField(g, 24, z),  ZoneField(g, 25, z), At(g.ZoneEconomizer, z), ZoneField(g, 26, z),
        ZoneField(g, 27, z),  ZoneField(g, 28, z), ZoneField(g, 29, z),   ZoneField(g, 30, z)};
    const Conv* const* fixedConv = kFixedZoneConv;
    for (int i = 0; i < 12; ++i) {
        std::string label = kFixedZoneLabels[static_cast<std::size_t>(i)];
        if (i == 1 && siLabels) {
            label = "l/s/sq.m. ";
        }
        const std::string value = (convert && fixedConv[i] != nullptr)
                                      ? ConvertedText(fixedValues[i], *fixedConv[i], u,
                                                      "Zone " + At(g.ZoneFileIds, z) + ", " + TrimBlanks(label),
                                                      kFixedZoneKind[i])
                                      : HeldText(fixedValues[i], "Zone " + At(g.ZoneFileIds, z) + ", " +
                                                                     TrimBlanks(label));
        WriteLine(out, label + value);
        if (i == 3 && IsYes(At(g.ZoneDaylight, z))) {
            g.DaylightingUsed = 1;
        }
    }
}

// Item i (0..13) of surface w of zone z, areas and heights in the target
// units.
std::string SurfaceItem(const ProjectGlobals& g, int z, int w, int i, BodyUnits u, bool named = true)
{
    const bool convert = u != BodyUnits::Current;
    const std::string what =
        named ? "Zone " + At(g.ZoneFileIds, z) + ", " + TrimBlanks(kSurfaceLabels[static_cast<std::size_t>(i)]) : "";
    // The other units' print of an area: one decimal in I-P, none in SI.
    const int backAreaDecimals = u == BodyUnits::ToIP ? 0 : 1;
    // A value the table holds, in the ten columns the engine reads (11-20):
    // never in exponent form, which the engine reads as two numbers.
    auto plain = [&](float v) { return Fitted(v, 10, 7, u, what, NumberText(v)) + " "; };
    auto area = [&](float v) {
        if (!convert) {
            return plain(v);
        }
        const std::string held = NumberText(v);
        // The surface table keeps a float: the way back reads the other
        // file into one.
        return FittedConversion(v, TextDecimals(held), ChangeOf(kArea, u), FieldSide{10, g.UnitsIndex, true},
                                FieldSide{10, backAreaDecimals, true}, u, what, held, UnitKind::Area);
    };
    auto length = [&](float v) {
        const std::string held = NumberText(v);
        return convert ? FittedConversion(v, TextDecimals(held), ChangeOf(kLength, u), FieldSide{10, 1, true},
                                          FieldSide{10, 1, true}, u, what, held, UnitKind::Length)
                       : plain(v);
    };
    switch (i) {
    case 0: return NumberItem(At(g.SurfaceIds, z, w));
    case 1: return area(At(g.SurfaceAreas, z, w));
    case 2: return NumberItem(At(g.SurfaceOrientations, z, w));
    case 3: return NumberItem(At(g.SurfaceExposures, z, w));
    case 4: return At(g.SurfaceShades, z, w);
    case 5: return NumberItem(At(g.SurfaceGlazingIds, z, w));
    case 6: return area(At(g.SurfaceGlassAreas, z, w));
    case 7: return plain(At(g.SurfaceSlopes, z, w));
    case 8: return At(g.SurfaceSwb, z, w);
    case 9: return NumberItem(At(g.SurfaceBlinds, z, w));
    case 10: return plain(At(g.SurfaceDiffuseTrans, z, w));
    case 11: return length(At(g.SurfaceSillHeights, z, w));
    case 12: return length(At(g.SurfaceGlazingTops, z, w));
    case 13: return plain(At(g.SurfaceGroundRefl, z, w));
    default: return {};
    }
}

// One surface row: fourteen labelled values.
void WriteSurface(const ProjectGlobals& g, int z, int w, BodyUnits u, int out)
{
    for (int i = 0; i < 14; ++i) {
        WriteLabelled(out, kSurfaceLabels[static_cast<std::size_t>(i)], SurfaceItem(g, z, w, i, u));
    }
}

// 10. Zones: each zone with a file, its fields, fixed lines and surfaces,
// ended by "9999".
void WriteZonesSection(ProjectGlobals& g, BodyUnits u, int out)
{
    WriteLine(out, "ZONES");
    const bool siLabels = u == BodyUnits::ToSI || (u == BodyUnits::Current && g.UnitsFlag != 1);
    for (int z = 1; z <= g.ZoneCount && z <= 100; ++z) {
        if (At(g.ZoneFileIds, z).empty()) {
            continue;
        }
        WriteZoneFields(g, z, u, siLabels, out);
        WriteZoneFixedLines(g, z, u, siLabels, out);
        const int count = std::min(At(g.ZoneSurfaceCount, z), 33);
        for (int w = 1; w <= count; ++w) {
            WriteSurface(g, z, w, u, out);
        }
        WriteLine(out, "9999");
    }
}

// Set while ProjectBytes writes for a check that may find no sketch yet.
bool noSketchYetTaken = false;

// 11. Building sketch, copied from its file through channel 2.
void WriteSketchSection(ProjectGlobals& g, BodyUnits u, int out)
{
    if (noSketchYetTaken && !std::filesystem::exists(AppPath("\\sketch\\bld_mtx.all"))) {
        WriteLine(out, "BUILDING MATRIX");
        return;
    }
    CloseChannel(2);
    OpenChannel(2, AppPath("\\sketch\\bld_mtx.all"), ChannelMode::Input);
    WriteLine(out, "BUILDING MATRIX");
    if (u == BodyUnits::Current) {
        std::string line;
        while (ReadLine(2, line)) {
            WriteLine(out, line);
        }
    } else {
        CopySketchConverted(g, u);
    }
    CloseChannel(2);
}

// After the exit prompt's save the program ends once the file is written.
void EndAfterExitSave(ProjectGlobals& g)
{
    if (ExitAfterSave() != 1) {
        return;
    }
    g.ProjectHasFile = 1;
    DeleteZoneFiles(g);
    if (ProgramEndHandler()) {
        ProgramEndHandler()();
    }
}

// Header line and body in the chosen units into the pending file, through
// channel 1.
void WriteProjectFileAt(ProjectGlobals& g, const PendingFile& file, int fileUnitsFlag)
{
    const int fileUnits = fileUnitsFlag == 1 ? 1 : 2;
    CloseChannel(1);
    OpenChannelInto(1, file);
    ChannelGuard guard1(1);
    ChannelGuard guard2(2);
    WriteLine(1, ProjectHeaderLine(g.WeatherSeed, g.WeeksPerMonth, fileUnits));
    const int projectUnits = g.UnitsFlag == 1 ? 1 : 2;
    if (fileUnits == projectUnits) {
        WriteProject(g);
    } else if (fileUnits == 1) {
        WriteProjectIP(g);
    } else {
        WriteProjectSI(g);
    }
    guard1.release();
    guard2.release();
}

// Puts the written project file in its place with the record of who set
// each value beside it: both temporaries are whole before the first rename,
// and a failed second rename puts the old project file back, so a failure
// leaves the two old files as they were.
void CommitWithWhoSet(PendingFile& file, const std::string& record)
{
    const std::filesystem::path target = file.target();
    PendingFile companion(WhoSetPath(target));
    std::FILE* f = std::fopen(companion.temp().c_str(), "wb");
    const bool written = f != nullptr && std::fwrite(record.data(), 1, record.size(), f) == record.size() &&
                         std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    const int e = errno;
    if (f != nullptr)
        std::fclose(f);
    if (!written)
        ThrowFileError(e == 0 ? EIO : e, companion.target());
    std::error_code ec;
    std::optional<std::string> old;
    if (std::filesystem::exists(target, ec))
        old = ReadFileBytes(target, kProjectFileLimit);
    file.commit();
    try {
        companion.commit();
    } catch (...) {
        try {
            if (old)
                WriteFileBytes(target, *old);
            else
                std::filesystem::remove(target, ec);
        } catch (const FileError&) {
        }
        throw;
    }
}

// The project as a save writes it, into the pending file and read back;
// the exit prompt's end waits for the caller.
std::string WrittenBytes(ProjectGlobals& g, const PendingFile& file, int fileUnitsFlag)
{
    const int exitAfter = std::exchange(ExitAfterSave(), 0);
    try {
        WriteProjectFileAt(g, file, fileUnitsFlag);
        std::string bytes = ReadFileBytes(file.temp(), kProjectFileLimit);
        ExitAfterSave() = exitAfter;
        return bytes;
    } catch (...) {
        ExitAfterSave() = exitAfter;
        throw;
    }
}

// The window and field that hold the value of a line (counted from 1) of a
// written project file, for the user who must mend it.
std::string FieldPlace(const std::vector<std::string>& lines, std::size_t line)
{
    if (lines.empty() || line == 0) {
        return "The project";
    }
    const std::size_t at = std::min(line, lines.size()) - 1;
    const std::string field = " field \"" + TrimBlanks(lines[at].substr(0, 10)) + "\"";
    std::string zone;
    for (std::size_t i = at + 1; i-- > 0;) {
        const std::string& l = lines[i];
        if (zone.empty() && l.rfind("Zone No.", 0) == 0) {
            zone = TrimBlanks(l.size() > 10 ? std::string_view(l).substr(10) : std::string_view());
        }
        if (l.rfind("BUILDING MATRIX", 0) == 0) {
            return "Building Sketch";
        }
        if (l.rfind("ZONES", 0) == 0) {
            return "Zone Description" + (zone.empty() ? std::string() : ", zone " + zone) + "," + field;
        }
        if (l.rfind("PROFILES", 0) == 0) {
            return "Schedule profiles";
        }
        if (l.rfind("WINDOW PROPERTIES", 0) == 0) {
            return "Window library," + field;
        }
        if (l.rfind("WALL AND ROOF PROPERTIES", 0) == 0) {
            return "Wall and roof library," + field;
        }
        if (l.rfind("ECONOMICS", 0) == 0) {
            return "Economic Parameters," + field;
        }
        if (l.rfind("WEATHER", 0) == 0) {
            return "Weather Data," + field;
        }
        if (l.rfind("Code Num", 0) == 0) {
            return "Energy Code";
        }
    }
    return at == 0 ? std::string("The project's header line") : "Project Information," + field;
}

}  // namespace

void WriteProjectBody(ProjectGlobals& g, BodyUnits u)
{
    const int out = 1;  // opened by the caller, header line written
    WriteProjectInfoSection(g, u, out);
    WriteEnergyCodeSection(g, out);
    WriteWeatherSection(g, u, out);
    WriteEconomicsSection(g, u, out);
    WriteLibrariesSection(g, u, out);
    WriteProfilesSection(g, u, out);
    WriteZonesSection(g, u, out);
    WriteSketchSection(g, u, out);
    CloseChannel(out);
    EndAfterExitSave(g);
}

void WriteProject(ProjectGlobals& g)
{
    WriteProjectBody(g, BodyUnits::Current);
}

void WriteProjectFile(ProjectGlobals& g, const std::filesystem::path& path, int fileUnitsFlag)
{
    // Written whole to one temporary file beside the file the path names,
    // read back with the project reader, and only then put in its place: a
    // save never leaves a file that Open refuses. The exit prompt's end
    // waits for all of it.
    PendingFile file(path);
    const std::string bytes = WrittenBytes(g, file, fileUnitsFlag);
    const ProjectReadResult check = CheckProjectBytes(bytes, g);
    if (!check.ok) {
        throw ProjectSaveRefused(Cp1252ToUtf8(FieldPlace(SplitLines(bytes), check.line) +
                                              " holds a value that Open would refuse. " + check.message));
    }
    CommitWithWhoSet(file, WhoSetText(g, bytes));
    EndAfterExitSave(g);
}

std::string ProjectBytes(const ProjectGlobals& g, int fileUnitsFlag, bool sketchMayBeMissing)
{
    // Written from a copy: the writer keeps some of its state in the tables.
    auto copy = std::make_unique<ProjectGlobals>(g);
    // Never committed: the pending file's temporary goes with it.
    std::optional<PendingFile> pending;
    try {
        pending.emplace(AppPath("\\temp\\okcheck.kvp"));
    } catch (const FileError& e) {
        throw FileError(e.number());
    }
    const PendingFile& file = *pending;
    struct Restore {
        bool was;
        ~Restore() { noSketchYetTaken = was; }
    } restore{std::exchange(noSketchYetTaken, sketchMayBeMissing)};
    try {
        return WrittenBytes(*copy, file, fileUnitsFlag);
    } catch (const FileError& e) {
        // The files used here are the program's own: a message names none.
        throw FileError(e.number());
    }
}

std::string EngineInputBytes(const ProjectGlobals& g, bool sketchMayBeMissing)
{
    // The I-P body under a header naming the project's units, as
    // WriteEngineInput lays it.
    std::string bytes = ProjectBytes(g, 1, sketchMayBeMissing);
    const std::size_t end = bytes.find("\r\n");
    return ProjectHeaderLine(g.WeatherSeed, g.WeeksPerMonth, g.UnitsFlag) +
           (end == std::string::npos ? std::string("\r\n") : bytes.substr(end));
}

std::string ProjectRefusal(const ProjectGlobals& g)
{
    const std::string bytes = ProjectBytes(g, g.UnitsFlag);
    const ProjectReadResult check = CheckProjectBytes(bytes, g);
    if (check.ok) {
        return {};
    }
    return FieldPlace(SplitLines(bytes), check.line) + " holds a value that Open would refuse. " + check.message;
}

void WriteEngineInput(ProjectGlobals& g)
{
    const std::filesystem::path path = AppPath("\\temp\\tavo$.inp");
    CloseChannel(1);
    OpenChannel(1, path, ChannelMode::Output);
    ChannelGuard guard1(1);
    ChannelGuard guard2(2);
    WriteLine(1, ProjectHeaderLine(g.WeatherSeed, g.WeeksPerMonth, g.UnitsFlag));
    if (g.UnitsFlag == 1) {
        WriteProject(g);
    } else {
        WriteProjectIP(g);
    }
    guard1.release();
    guard2.release();
}

namespace {

// The unit of a kind of value as the program shows it, I-P then SI: the
// captions of the boxes that take it and the echo report's labels.
std::pair<const char*, const char*> UnitText(UnitKind kind)
{
    switch (kind) {
    case UnitKind::None: break;
    case UnitKind::Area: return {"sq.ft", "sq.m."};
    case UnitKind::CostPerArea: return {"$/sq.ft", "$/sq.m."};
    case UnitKind::Temperature: return {"Deg. F", "Deg. C"};
    case UnitKind::Solar: return {"Btu/sq.ft.", "kJ/sq.m."};
    case UnitKind::Wind: return {"Miles/hr.", "m/sec."};
    case UnitKind::Length: return {"ft", "m"};
    case UnitKind::GasCost: return {"$/Therm", "$/GJoule"};
    case UnitKind::WaterCost: return {"$/1000 G", "$/1000 L"};
    case UnitKind::UFactor: return {"Btu/sq.ft.F", "Watt/sq.m.C"};
    case UnitKind::Mass: return {"lbs/sq.ft.", "kg/sq.m."};
    case UnitKind::HotWater: return {"Gal/day /person", "Ltr/day /person"};
    case UnitKind::PowerPerArea: return {"W/sq.ft.", "W/sq.m."};
    case UnitKind::FlowPerArea: return {"CFM/sq.ft.", "L/s/sq.m."};
    case UnitKind::FlowPerPerson: return {"CFM/person", "L/s/person"};
    case UnitKind::Illuminance: return {"Ft Candles", "Lux"};
    }
    return {"", ""};
}

// A value's text with its unit, when it has one.
std::string WithUnit(const std::string& text, UnitKind kind, bool ip)
{
    const auto [ipText, siText] = UnitText(kind);
    const std::string unit = ip ? ipText : siText;
    return unit.empty() ? text : text + " " + unit;
}

// The box a labelled line's value is typed in, as its window names it
// ("the floor area box", "the sill height of surface row 2"); empty where
// the window has no such words.
std::string BoxWords(const std::string& place, const std::string& label, int surfaceRow)
{
    const auto is = [&](const char* l) { return TrimBlanks(l) == label; };
    const auto box = [](const char* words) { return std::string("the ") + words + " box"; };
    if (place.rfind("Project Information", 0) == 0) {
        for (std::size_t i = 7; i < kProjectLabels.size(); ++i) {
            if (is(kProjectLabels[i]) && i - 7 < kProjectNumberBoxNames.size()) {
                return box(kProjectNumberBoxNames[i - 7]);
            }
        }
    } else if (place.rfind("Economic", 0) == 0) {
        for (std::size_t i = 0; i < kEconomicsLabels.size(); ++i) {
            if (is(kEconomicsLabels[i])) {
                return box(kEconomicsBoxNames[i]);
            }
        }
    } else if (place.rfind("Zone Description", 0) == 0) {
        for (std::size_t i = 0; i < kSurfaceLabels.size(); ++i) {
            if (is(kSurfaceLabels[i]) && surfaceRow > 0 && SurfaceColumnWords(static_cast<int>(i) + 1)[0] != '\0') {
                return std::string("the ") + SurfaceColumnWords(static_cast<int>(i) + 1) + " of surface row " +
                       std::to_string(surfaceRow);
            }
        }
        // The SI file's labels where they differ from the I-P ones.
        const int si = label == "OA lit/s" ? 9 : label == "Cost/sq.m" ? 12 : label == "Watt/sq.m" ? 13 : 0;
        for (int k = 1; k <= 21; ++k) {
            if (si == k || is(kZoneLabelsIP[static_cast<std::size_t>(k)])) {
                // The outdoor air box has no words of its own: its caption.
                return k == 9 ? box("Outdoor Air Intake Rate") : box(ZoneFieldWords(k));
            }
        }
        static const int kFixedField[12] = {0, 22, 23, 0, 24, 25, 0, 26, 27, 28, 29, 30};
        for (std::size_t i = 0; i < kFixedZoneLabels.size(); ++i) {
            if ((is(kFixedZoneLabels[i]) || (i == 1 && label == "l/s/sq.m.")) && kFixedField[i] != 0) {
                return box(ZoneFieldWords(kFixedField[i]));
            }
        }
    }
    return {};
}

// Where a noted value stands, for the user: the window and box of its
// line in the project's own file (laid out line for line as the other
// units' one), with a library row's ID and a zone's name.
std::string RoundingPlace(const std::vector<std::string>& lines, const RoundingNote& n)
{
    // Notes whose writer knows their box name it whole.
    for (const char* window : {"Weather Data, ", "Run Energy Simulation, "}) {
        if (n.detail.rfind(window, 0) == 0) {
            return n.detail;
        }
    }
    std::string place = FieldPlace(lines, n.line);
    const std::size_t at = std::min(n.line, lines.size());
    const auto after = [](const std::string& l) {
        return TrimBlanks(std::string_view(l).substr(std::min<std::size_t>(10, l.size())));
    };
    const std::string label = at > 0 ? TrimBlanks(std::string_view(lines[at - 1]).substr(0, 10)) : std::string();
    if (place.rfind("Window library", 0) == 0 || place.rfind("Wall and roof library", 0) == 0) {
        for (std::size_t i = at; i-- > 0;) {
            if (lines[i].rfind("ID. #", 0) == 0) {
                place += ", ID " + after(lines[i]);
                break;
            }
        }
    }
    int row = 0;
    if (place.rfind("Zone Description, zone ", 0) == 0) {
        for (std::size_t i = at; i-- > 0;) {
            if (lines[i].rfind(kSurfaceLabels[0], 0) == 0) {
                ++row;
            }
            if (lines[i].rfind("Zone No.", 0) == 0) {
                const std::string name = i + 1 < lines.size() && lines[i + 1].rfind("Zone Name", 0) == 0
                                             ? after(lines[i + 1])
                                             : std::string();
                const std::size_t comma = place.find(',', 23);
                if (!name.empty() && comma != std::string::npos) {
                    place.insert(comma, " " + name);
                }
                break;
            }
        }
    }
    const std::string words = BoxWords(place, label, row);
    const std::string field = " field \"" + label + "\"";
    const std::size_t f = place.find(field);
    if (!words.empty() && f != std::string::npos) {
        place.replace(f, field.size(), " " + words);
    } else if (row > 0) {
        place += ", row " + std::to_string(row);
    }
    return n.detail.empty() ? place : place + ", " + n.detail;
}

}  // namespace

std::vector<std::string> OtherUnitsRoundings(const ProjectGlobals& g)
{
    std::vector<RoundingNote> notes;
    struct Restore {
        ~Restore() { roundingNotes = nullptr; }
    } restore;
    roundingNotes = &notes;
    // The very writer a save in the other units runs, so the list and the
    // file cannot disagree.
    const std::vector<std::string> other = SplitLines(ProjectBytes(g, g.UnitsFlag == 2 ? 1 : 2, true));
    roundingNotes = nullptr;
    if (notes.empty()) {
        return {};
    }
    // Named by the project's own labels where its file lays out alike.
    std::vector<std::string> lines = SplitLines(ProjectBytes(g, g.UnitsFlag, true));
    if (lines.size() != other.size()) {
        lines = other;
    }
    std::vector<std::string> out;
    const bool ip = g.UnitsFlag != 2;
    for (const RoundingNote& n : notes) {
        out.push_back(RoundingPlace(lines, n) + ": " + WithUnit(n.held, n.kind, ip) + ", written as " +
                      (n.written.empty() ? "nothing" : WithUnit(n.written, n.kind, !ip)) + ", comes back as " +
                      (n.back.empty() ? "nothing" : n.back));
    }
    return out;
}

std::string OtherUnitsMonthText(const std::string& held, int line, int month, int unitsFlag)
{
    return ConvertedMonthText(held, line, month, OtherUnitsOf(unitsFlag));
}

std::string OtherUnitsZoneText(const std::string& held, int field, int unitsFlag)
{
    const BodyUnits u = OtherUnitsOf(unitsFlag);
    try {
        if (field <= 21) {
            return TrimBlanks(ZoneFieldValue(held, field, u, "zone field"));
        }
        // The fixed lines' order: switches among fields 22..30.
        static const int kFixedIndex[31] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 1, 2, 4, 5, 7, 8, 9, 10, 11};
        const Conv* conv = field <= 30 ? kFixedZoneConv[kFixedIndex[field]] : nullptr;
        return conv != nullptr ? TrimBlanks(ConvertedText(held, *conv, u, "zone field")) : held;
    } catch (const ProjectSaveRefused&) {
        return {};
    }
}

std::string OtherUnitsEconomicsText(const std::string& held, int line, int unitsFlag)
{
    if (line != 7 && line != 9) {
        return held;
    }
    const BodyUnits u = OtherUnitsOf(unitsFlag);
    try {
        return TrimBlanks(ConvertedText(OrZero(held), line == 7 ? kGasCost : kWaterCost, u, "economics"));
    } catch (const ProjectSaveRefused&) {
        return {};
    }
}

DigitsRule OtherUnitsRoom(OtherUnitsField field, int unitsFlag, int month)
{
    const bool si = unitsFlag == 2;
    const BodyUnits there = OtherUnitsOf(unitsFlag);
    // The sides as the converting writers lay them.
    UnitChange change;
    FieldSide own;
    FieldSide other;
    switch (field) {
    case OtherUnitsField::DesignTemperature:
        change = TempChange(there);
        own = other = FieldSide{kDesignTempColumns, 1};
        break;
    case OtherUnitsField::SurfaceHeight:
        change = ChangeOf(kLength, there);
        own = other = FieldSide{10, 1, true};
        break;
    case OtherUnitsField::FloorArea:
    case OtherUnitsField::ZoneFloorArea: {
        const Conv& c = field == OtherUnitsField::FloorArea ? kArea : kZoneArea;
        change = ChangeOf(c, there);
        own = ConvSide(c, !si);
        other = ConvSide(c, si);
        // The zone list keeps a zone's area in a float, in either units.
        own.singlePrecision = other.singlePrecision = field == OtherUnitsField::ZoneFloorArea;
        break;
    }
    case OtherUnitsField::SurfaceArea:
        // The surface table keeps a float; I-P prints one decimal, SI none.
        change = ChangeOf(kArea, there);
        own = FieldSide{10, si ? 0 : 1, true};
        other = FieldSide{10, si ? 1 : 0, true};
        break;
    case OtherUnitsField::GasCost:
    case OtherUnitsField::WaterCost: {
        const Conv& c = field == OtherUnitsField::GasCost ? kGasCost : kWaterCost;
        change = ChangeOf(c, there);
        own = ConvSide(c, !si);
        other = ConvSide(c, si);
        break;
    }
    case OtherUnitsField::ThermostatTemperature:
        change = TempChange(there);
        own = other = FieldSide{5, 0};
        break;
    case OtherUnitsField::MonthTemperature:
    case OtherUnitsField::MonthDeviation:
    case OtherUnitsField::MonthSolar:
    case OtherUnitsField::MonthWind: {
        // As ConvertedMonthText lays them, from a line of that kind.
        const int line = field == OtherUnitsField::MonthTemperature ? 4
                         : field == OtherUnitsField::MonthDeviation ? 5
                         : field == OtherUnitsField::MonthSolar     ? 10
                                                                    : 11;
        change = StatisticChange(line, there);
        own = other = MonthSide(line, month);
        break;
    }
    }
    const std::string keeps = std::string("what a save in ") + (si ? "I-P" : "SI") + " units can write";
    return [change, own, other, keeps](std::string_view typed) -> std::optional<DigitsLoss> {
        if (!IsNumericText(typed) || !TrimBlanks(BackThroughOtherUnits(typed, change, own, other)).empty()) {
            return std::nullopt;
        }
        return DigitsLoss{{}, keeps};
    };
}

}  // namespace korvelt
