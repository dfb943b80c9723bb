/*
 * Converts the building sketch and the project body into the other unit system. A sketch level is
 * copied from channel 2 to channel 1 one line at a time: six header lines, most of which get their
 * number field converted, then the zone lines, whose room height is converted, then the grid rows,
 * copied unchanged. A header value too wide for its columns stops the save with
 * ProjectSaveRefused. The body writers run WriteProjectBody on a copy of the globals and put the
 * shared weather elevation back however the write ends.
 */
#include "gui/project/unitwriters.h"

#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projbody.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <memory>

namespace korvelt {

namespace {

// Text from a 1-based column to the end, or empty when the line is shorter than that column: a
// 13-character line gives nothing from column 14.
std::string From(const std::string& line, std::size_t column)
{
    return line.size() >= column ? line.substr(column - 1) : std::string();
}

// Exactly n characters, the line cut or blank-padded, so the field after it always starts at
// column n + 1.
std::string First(const std::string& line, std::size_t n)
{
    std::string s = line.substr(0, std::min(n, line.size()));
    s.resize(n, ' ');
    return s;
}

std::string SketchHeaderLine(const std::string& line, int index, BodyUnits u)
{
    if (index == 2 || index == 3) {
        return First(line, 13) + From(line, 14);
    }
    const double v = SketchHeaderValue(line);
    const bool length = index == 1 || index == 4;
    const double f = length ? 0.3048 : 0.09290304;
    // Lengths keep four decimals: a grid size of 2 ft rounded to 0.6 m would
    // shrink every area of the plan by 3 %.
    const int decimals = length ? 4 : 1;
    const std::string held = line.size() >= 14 ? line.substr(13, kSketchHeaderWidth) : std::string();
    const double r = u == BodyUnits::ToIP ? v / f : v * f;
    // backScale stays 0, so the way back divides by scale. To I-P the factor is 1 / f: 0.6096 m
    // becomes 2 ft.
    const UnitChange change{u == BodyUnits::ToIP ? 1 / f : f};
    const FieldSide side{kSketchHeaderWidth, decimals};
    // The held field's own decimals go in as sourceDecimals, and the same FieldSide serves both
    // directions.
    const ConvertedField field = ConvertedFieldText(v, TextDecimals(held), change, side, side);
    const std::string& text = field.text;
    NoteRounding(field.comesBack, held, text, change, side, side, length ? UnitKind::Length : UnitKind::Area,
                 TrimBlanks(First(line, 12)));
    // An empty text means that even the whole number overflows the field, so the save stops
    // instead of shifting the columns.
    if (text.empty()) {
        throw ProjectSaveRefused("Building Sketch, " + TrimBlanks(First(line, 12)) + " " +
                                 TrimBlanks(From(line, 14)) + " is " + NumberTextTrimmed(r) +
                                 " in the other units, which the columns of its field cannot hold.");
    }
    // The converted text replaces everything from column 14 on.
    return First(line, 13) + text;
}

// The room height of a zone line is converted in its own columns, so that
// the corners after it keep theirs.
std::string SketchZoneLine(const std::string& line, BodyUnits u)
{
    // Lines shorter than 49 characters are passed through unchanged.
    if (line.size() < 49) {
        return line;
    }
    const double v = SketchZoneValue(line, 2);
    const std::string held = line.substr(static_cast<std::size_t>(kSketchZoneFieldColumns[2] - 1), kSketchZoneFieldWidth);
    const UnitChange change{u == BodyUnits::ToIP ? 1 / 0.3048 : 0.3048};
    const FieldSide side{kSketchZoneFieldWidth, 4};
    const ConvertedField field = ConvertedFieldText(v, TextDecimals(held), change, side, side);
    const std::string& text = field.text;
    NoteRounding(field.comesBack, held, text, change, side, side, UnitKind::Length,
                 TrimBlanks(line.substr(0, std::min<std::size_t>(line.size(), 12))) + " room height");
    // A zone height that does not fit is not refused, unlike a header value. The raw converted
    // value goes to WithSketchZoneValue with four decimals; otherwise the fitted text's value is
    // written with that text's own decimals.
    return text.empty() ? WithSketchZoneValue(line, 2, u == BodyUnits::ToIP ? v / 0.3048 : v * 0.3048, 4)
                        : WithSketchZoneValue(line, 2, TextValue(text), TextDecimals(text));
}

void CopyToIp(ProjectGlobals& g)
{
    std::string line;
    // Each header read is checked, and a header line read at the end of the file is dropped, not
    // written.
    while (!AtEndOfFile(2)) {
        for (int i = 1; i <= 6; ++i) {
            if (!ReadLine(2, line) || AtEndOfFile(2)) {
                return;
            }
            WriteLine(1, SketchHeaderLine(line, i, BodyUnits::ToIP));
        }
        int zoneLines = 0;
        bool haveRow = false;
        // Lines that start with "Zone" are converted. The first other line is the level's first
        // grid row, and a level without one ends the copy.
        while (ReadLine(2, line)) {
            if (line.compare(0, 4, "Zone") != 0) {
                haveRow = true;
                break;
            }
            WriteLine(1, SketchZoneLine(line, BodyUnits::ToIP));
            ++zoneLines;
        }
        if (!haveRow) {
            return;
        }
        // Exactly 10 zone lines select 31 grid rows; any other count uses g.SketchRows.
        const int rows = zoneLines == 10 ? 31 : g.SketchRows;
        WriteLine(1, line);
        for (int r = 2; r <= rows && ReadLine(2, line); ++r) {
            WriteLine(1, line);
        }
    }
}

void CopyToSi(ProjectGlobals& g)
{
    // Expects a fixed layout for each level: 6 header lines, 25 zone lines and g.SketchRows grid
    // rows, with no check between them.
    while (!AtEndOfFile(2)) {
        for (int i = 1; i <= 6; ++i) {
            WriteLine(1, SketchHeaderLine(ReadLineOrThrow(2), i, BodyUnits::ToSI));
        }
        for (int k = 1; k <= 25; ++k) {
            WriteLine(1, SketchZoneLine(ReadLineOrThrow(2), BodyUnits::ToSI));
        }
        for (int r = 1; r <= g.SketchRows; ++r) {
            WriteLine(1, ReadLineOrThrow(2));
        }
    }
}

}  // namespace

void CopySketchConverted(ProjectGlobals& g, BodyUnits units)
{
    if (units == BodyUnits::ToIP) {
        CopyToIp(g);
    } else {
        CopyToSi(g);
    }
}

namespace {

// The conversions change the tables they work on (the weather record, the
// design temperatures, the station elevation): they run on a copy, so that
// saving in the other units leaves the project in hand as it was.
void WriteConverted(ProjectGlobals& g, BodyUnits u)
{
    // The copy takes every change the conversions make, and g stays untouched apart from the two
    // flags copied back below.
    auto copy = std::make_unique<ProjectGlobals>(g);
    // WeatherElevation is a shared static outside ProjectGlobals, so the copy does not shield it.
    // Its value is saved here and restored on both the normal path and the exception path.
    const float elevation = WeatherElevation();
    try {
        WriteProjectBody(*copy, u);
    } catch (...) {
        WeatherElevation() = elevation;
        throw;
    }
    WeatherElevation() = elevation;
    // What the writer records about the project itself stays.
    g.ProjectHasFile = copy->ProjectHasFile;
    g.DaylightingUsed = copy->DaylightingUsed;
}

}  // namespace

void WriteProjectIP(ProjectGlobals& g)
{
    WriteConverted(g, BodyUnits::ToIP);
}

void WriteProjectSI(ProjectGlobals& g)
{
    WriteConverted(g, BodyUnits::ToSI);
}

std::string OtherUnitsSketchHeaderLine(const std::string& line, int index, int unitsFlag)
{
    // A units flag of 2 converts to I-P, the other units of an SI project; any other flag converts
    // to SI.
    return SketchHeaderLine(line, index, unitsFlag == 2 ? BodyUnits::ToIP : BodyUnits::ToSI);
}

}  // namespace korvelt
