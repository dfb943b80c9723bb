/*
 * Checks, writes and reads back the sketch drawing file and the per-zone surface files.
 * DrawingFileProblem walks the drawing's lines level by level: each grid line opens a LevelWalk,
 * its header lines go through HeaderProblem, zone lines and cell rows are counted, and
 * LevelProblem then weighs the counts and areas against the header. The line builders put values
 * in fixed columns that SketchHeaderValue, SketchZoneValue and DrawnZoneAreas read back. A surface
 * file holds fourteen lines per surface and ends with "end"; ReadZoneSurfaceFile reads it on
 * channel 2, and StoreSurfaceValues places each surface in the ProjectGlobals tables.
 */
#include "gui/project/sketchfiles.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace korvelt {

namespace {

// A surface value read as an item: blanks around a number ignored; a text
// drops its leading blanks and ends at a comma.
std::string TextItem(const std::string& value)
{
    // Only leading blanks are dropped; blanks before the comma or at the end stay. For example, "
    // NE, 2" gives "NE", and an all-blank value gives an empty text.
    std::size_t i = value.find_first_not_of(' ');
    if (i == std::string::npos) {
        return std::string();
    }
    std::string s = value.substr(i);
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) {
        s.resize(comma);
    }
    return s;
}

// An empty or all-blank value counts as 0 and succeeds; anything else must pass IsNumericText.
bool NumberValue(const std::string& value, double& out)
{
    if (value.find_first_not_of(' ') == std::string::npos) {
        out = 0;
        return true;
    }
    return IsNumericText(value, &out);
}

}  // namespace

double MaxGridSize(bool metres)
{
    return metres ? 30.48 : 100;
}

// Zero and negative sizes are refused, and so is NaN, since it fails value > 0.
bool GridSizeTaken(double value, bool metres)
{
    // The bound is one length: its two figures may part in the last bit.
    const double most = MaxGridSize(metres);
    return value > 0 && value <= most + most * 1e-12;
}

// Indexed 1..6 in the order a level's header lines stand; HeaderProblem looks up the label of
// header line k here. The grid line's label is not compared, because IsGridLine has already
// matched it.
const std::array<const char*, 7> kLevelHeaderLabels = {
    "", "Grid Size", "Rotation", "No. of Flrs", "Room Height", "Floor Area", "Section Area"};

// Only these two spellings match, so "ZONE" is not a zone line; substr keeps a line shorter than
// four characters from going out of range.
bool IsZoneLine(std::string_view s)
{
    return s.substr(0, 4) == "Zone" || s.substr(0, 4) == "zone";
}

bool IsGridLine(std::string_view s)
{
    return s.substr(0, 4) == "Grid" || s.substr(0, 4) == "grid";
}

// A zone line is cut when it has no colon or only blanks after its first colon.
bool IsCutZoneLine(std::string_view s)
{
    const std::size_t colon = s.find(':');
    return IsZoneLine(s) && (colon == std::string_view::npos || s.find_first_not_of(' ', colon + 1) == std::string_view::npos);
}

namespace {

// One level block's lines as the drawing check walks them.
struct LevelWalk {
    // Lines are counted from the grid line, which is itself the first header line.
    std::size_t start = 0;  // index of its grid line
    int headerLines = 0;
    int zoneLines = 0;
    int rows = 0;
    // Slots 1..6 hold the header values by header index; slot 0 stays unused.
    double header[7] = {};
    double cells = 0;  // cells that hold a zone
};

// Returns an empty text when the line is sound and stores its number in value. The number is read
// from column 14 on, after the 12-column label and the colon, so a line of 13 columns or fewer
// fails as not a number.
std::string HeaderProblem(const std::string& line, int k, bool metres, double& value)
{
    const std::string label = kLevelHeaderLabels[static_cast<std::size_t>(k)];
    if (k != kHeaderGridSize && line.substr(0, label.size()) != label)
        return " holds \"" + line.substr(0, 20) + "\" where the line \"" + label + "\" is expected.";
    const std::string text = TrimBlanks(line.size() >= 14 ? std::string_view(line).substr(13) : std::string_view());
    if (!IsNumericText(text, &value) || !std::isfinite(value))
        return " holds \"" + text.substr(0, 20) + "\" where the " + label + " is expected as a number.";
    std::string limits;
    // kMaxRoomHeightFeet is turned into metres for a metric level, so the bound stays the same
    // length.
    const double heightLimit = metres ? kMaxRoomHeightFeet * 0.3048 : kMaxRoomHeightFeet;
    if (k == kHeaderGridSize && !GridSizeTaken(value, metres))
        limits = "above 0 and at most " + NumberTextTrimmed(MaxGridSize(metres));
    else if (k == kHeaderFloors && !(value >= 1 && value <= kMaxLevelFloors && value == std::floor(value)))
        limits = "a whole number from 1 to " + std::to_string(kMaxLevelFloors);
    else if (k == kHeaderRoomHeight && !(value > 0 && value <= heightLimit))
        limits = "above 0 and at most " + NumberTextTrimmed(static_cast<float>(heightLimit));
    else if ((k == kHeaderFloorArea || k == kHeaderSectionArea) && !(value >= 0 && value <= 1e8))
        limits = "from 0 to 100000000";
    if (!limits.empty())
        return " holds the " + label + " " + text.substr(0, 20) + "; it must be " + limits + ".";
    return {};
}

// A level's counts and areas against its header, naming its grid line.
std::string LevelProblem(const LevelWalk& l, const std::string& at, bool areas)
{
    // A level with the old count of zone lines is also taken, but it must then have the old row
    // count.
    const bool old = l.zoneLines == kOldSketchZoneLines;
    const int rows = old ? kOldSketchRowCount : kSketchRowCount;
    if (l.headerLines < kSketchHeaderLines || (l.zoneLines != kSketchZoneLines && !old) || l.rows != rows)
        return at + " begins a level of " + std::to_string(l.headerLines) + " header lines, " +
               std::to_string(l.zoneLines) + " zone lines and " + std::to_string(l.rows) + " cell rows; a level has " +
               std::to_string(kSketchHeaderLines) + ", " + std::to_string(kSketchZoneLines) + " and " +
               std::to_string(kSketchRowCount) + ", so the drawing is cut or has lines twice.";
    if (!areas)
        return {};
    // Each zone's area is kept to a tenth; the grid size to the digits of its field.
    const double area = l.cells * l.header[kHeaderGridSize] * l.header[kHeaderGridSize];
    const auto agrees = [](double a, double b) { return std::fabs(a - b) <= 2.5 + 1e-3 * std::max(a, b); };
    if (!agrees(area, l.header[kHeaderFloorArea]))
        return at + " begins a level whose cells cover " + NumberTextTrimmed(static_cast<float>(area)) +
               " where its Floor Area says " + NumberTextTrimmed(static_cast<float>(l.header[kHeaderFloorArea])) +
               "; the drawing's rows do not agree with its header.";
    // For example, a Floor Area of 4000 on 2 floors needs a Section Area of about 8000, within the
    // same tolerance.
    const double section = l.header[kHeaderFloorArea] * l.header[kHeaderFloors];
    if (!agrees(section, l.header[kHeaderSectionArea]))
        return at + " begins a level whose Section Area " +
               NumberTextTrimmed(static_cast<float>(l.header[kHeaderSectionArea])) + " is not its Floor Area times its " +
               NumberTextTrimmed(static_cast<float>(l.header[kHeaderFloors])) + " floors.";
    return {};
}

}  // namespace

std::string DrawingFileProblem(const std::vector<std::string>& lines, int unitsFlag, std::size_t firstLine,
                               std::string_view what, bool areas)
{
    // at(i) names the file's own line number, firstLine + i, followed by what.
    const auto at = [&](std::size_t i) {
        return "Line " + std::to_string(firstLine + i) + " " + std::string(what);
    };
    // Empty lines after the last level end nothing (an editor may add them);
    // a project without a sketch has none.
    std::size_t n = lines.size();
    while (n > 0 && lines[n - 1].find_first_not_of(' ') == std::string::npos)
        --n;
    if (n == 0)
        return {};
    // Every line must belong to a level, so the first one has to open one.
    if (!IsGridLine(lines.front()))
        return at(0) + " should begin a level (\"Grid Size\").";
    LevelWalk level;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& line = lines[i];
        // Every line is checked for control characters before anything else, header and zone lines
        // included; a tab (byte 9) is refused too.
        for (std::size_t c = 0; c < line.size(); ++c) {
            const auto b = static_cast<unsigned char>(line[c]);
            if (b < 32 || b == 127)
                return at(i) + " holds a control character (byte " + std::to_string(b) + ") in column " +
                       std::to_string(c + 1) + ".";
        }
        if (IsGridLine(line)) {
            // At i == 0 no level is filled yet, so only a later grid line closes and checks the
            // level before it.
            if (i > 0) {
                if (std::string p = LevelProblem(level, at(level.start), areas); !p.empty())
                    return p;
            }
            level = LevelWalk{};
            level.start = i;
        }
        // The first kSketchHeaderLines lines of a level are taken as headers whatever they hold,
        // so k runs from 1 to kSketchHeaderLines.
        if (level.headerLines < kSketchHeaderLines) {
            const int k = ++level.headerLines;
            // A level marked in metres (columns 10-12 of its grid line) has
            // its heights in metres; an unmarked one, the project's.
            const std::string& grid = lines[level.start];
            const std::string mark = grid.size() >= 12 ? grid.substr(9, 3) : "   ";
            // For example, in a metric project a blank mark means metres, while " ft" keeps the
            // level in feet.
            const bool metres = mark == " m " || (unitsFlag == 2 && mark != " ft");
            if (std::string p = HeaderProblem(line, k, metres, level.header[k]); !p.empty())
                return at(i) + p;
            continue;
        }
        if (IsZoneLine(line)) {
            // Zone lines must all come before the first cell row.
            if (level.rows > 0)
                return at(i) + " is a zone line among the cell rows of its level.";
            if (IsCutZoneLine(line))
                return at(i) + " (\"" + line.substr(0, line.find_last_not_of(' ') + 1) +
                       "\") gives no value: the zone's name and place are missing. Please put the value back after "
                       "the label.";
            ++level.zoneLines;
            continue;
        }
        // Lowercase letters and any letter after P are refused. Columns past kSketchColumnCount
        // are checked for their characters but never counted as cells.
        const std::size_t bad = line.find_first_not_of("0123456789ABCDEFGHIJKLMNOP ");
        if (bad != std::string::npos)
            return at(i) + " holds \"" + line.substr(bad, 1) + "\" in column " + std::to_string(bad + 1) +
                   " of its cells, which hold only 0 to 9 and A to P.";
        ++level.rows;
        for (std::size_t c = 0; c < std::min<std::size_t>(line.size(), kSketchColumnCount); ++c)
            if (SketchCellZone(line[c]) != 0)
                level.cells += 1;
    }
    // The loop checks a level only when the next grid line opens, so the last level is checked
    // here.
    return LevelProblem(level, at(level.start), areas);
}

// A key has at most eight characters and exactly one dash, with at least one digit after it; every
// other character must be a digit. For example, "2-15" is taken, while "2-" and "2-1-3" are
// refused.
bool IsValidZoneKey(std::string_view key)
{
    const std::size_t dash = key.find('-');
    if (key.empty() || key.size() > 8 || dash == std::string_view::npos ||
        key.find('-', dash + 1) != std::string_view::npos || dash + 1 == key.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (i != dash && !std::isdigit(static_cast<unsigned char>(key[i]))) {
            return false;
        }
    }
    return true;
}

std::filesystem::path SketchFilePath()
{
    return AppPath("\\sketch\\bld_mtx.all");
}

std::filesystem::path ZoneSurfaceFilePath(std::string_view key)
{
    // For example, key "1-3" gives "\temp\temp1-3.zon" below the program folder.
    return AppPath("\\temp\\temp" + std::string(key) + ".zon");
}

// Room for every digit of the largest float and its sign.
constexpr std::size_t kWholeFloatDigits = 48;

std::string SketchHeaderLine(std::string_view label, float value)
{
    // The label is padded to 12 columns, so the colon lands in column 13 and the value starts in
    // column 14, where HeaderProblem and SketchHeaderValue read it.
    std::string line(label);
    line.resize(12, ' ');
    // Nothing follows the value on its line: one that its columns cannot
    // hold is written whole, never in exponent form (which its readers take
    // only up to the "E"), for the drawing check and the engine to name.
    std::string text = FieldNumberText(value, kSketchHeaderWidth, 7);
    if (text.empty())
        text = FieldNumberText(value, kWholeFloatDigits, 0);
    return line + ":" + text;
}

namespace {

// The value in the seven columns of a zone-line field. One too wide for
// them (a room height the sketch's checks let through) is held at the
// widest the field takes rather than moving the corners after it.
std::string ZoneFieldText(double value, int decimals)
{
    // An empty text means the value cannot fit at these decimals. The fallback writes NaN as 0,
    // holds the value within ±999999 and drops the decimals; resize then pads or cuts it to
    // exactly the field's width.
    std::string text = FieldNumberText(value, kSketchZoneFieldWidth, decimals);
    if (text.empty()) {
        text = FieldNumberText(std::isnan(value) ? 0.0 : std::clamp(value, -999999.0, 999999.0),
                               kSketchZoneFieldWidth, 0);
    }
    text.resize(kSketchZoneFieldWidth, ' ');
    return text;
}

}  // namespace

std::string SketchZoneLine(int slot, std::string_view name, const float values[7])
{
    // The closing "]:" stands at column 12 and the name is cut to 19 characters, then padded to
    // the first field's column, so every field keeps its place whatever the slot or name.
    std::string line = "ZoneName[" + std::to_string(slot);
    AppendAtColumn(line, 12, "]:");
    line += std::string(name.substr(0, 19));
    line.resize(kSketchZoneFieldColumns[0] - 1, ' ');
    for (int i = 0; i < 7; ++i) {
        line += ZoneFieldText(values[i], 4);
    }
    // The line ends after the last value's closing blank.
    while (line.size() > 1 && line.back() == ' ' && line[line.size() - 2] == ' ') {
        line.pop_back();
    }
    return line;
}

double SketchZoneValue(std::string_view line, int i)
{
    // A line too short to reach field i reads as 0; a field cut short at the line's end reads from
    // what is there.
    const std::size_t from = static_cast<std::size_t>(kSketchZoneFieldColumns[i] - 1);
    return from < line.size() ? TextValue(line.substr(from, kSketchZoneFieldWidth)) : 0.0;
}

double SketchHeaderValue(std::string_view line)
{
    const std::size_t from = static_cast<std::size_t>(kSketchHeaderColumn - 1);
    return from < line.size() ? TextValue(line.substr(from, kSketchHeaderWidth)) : 0.0;
}

std::string WithSketchZoneValue(std::string_view line, int i, double value, int decimals)
{
    const std::size_t from = static_cast<std::size_t>(kSketchZoneFieldColumns[i] - 1);
    std::string out(line);
    // A short line is padded with blanks until field i exists; only that field's columns are
    // replaced, so the fields after it do not move.
    if (out.size() < from + kSketchZoneFieldWidth) {
        out.resize(from + kSketchZoneFieldWidth, ' ');
    }
    out.replace(from, kSketchZoneFieldWidth, ZoneFieldText(value, decimals));
    return out;
}

char SketchCellChar(int zone)
{
    // Zones 1..9 give digits and 10..25 give 'A'..'P', since 55 + 10 is 'A'. For example, zone 12
    // gives 'C', and zone 0 gives '0', an empty cell.
    return zone < 10 ? static_cast<char>('0' + zone) : static_cast<char>(55 + zone);
}

int SketchCellZone(char c)
{
    // Anything but "0".."9" and "A".."P" (a blank of an old short row) is an
    // empty cell, never a zone outside 1..25.
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return (c >= 'A' && c <= 'P') ? c - 55 : 0;
}

void WriteZoneSurfaceFile(const std::filesystem::path& path, const std::vector<SurfaceValues>& surfaces)
{
    // Each value goes on its own CR LF line with no separator between surfaces, and the "end" line
    // follows; with no surfaces the file holds only "end".
    std::string bytes;
    for (const SurfaceValues& s : surfaces) {
        for (const std::string& v : s) {
            bytes += v + "\r\n";
        }
    }
    bytes += "end\r\n";
    WriteFileBytes(path, bytes);
}

bool StoreSurfaceValues(ProjectGlobals& g, int z, int w, const SurfaceValues& v)
{
    // Values 4 and 8 are texts taken through TextItem; the rest must be numbers or blank. All
    // numbers are parsed before anything is stored, so a failing surface leaves the tables as they
    // were. Values after the fourteenth are ignored.
    if (v.size() < 14) {
        return false;
    }
    double n[14] = {};
    for (int i = 0; i < 14; ++i) {
        if (i == 4 || i == 8) {
            continue;
        }
        if (!NumberValue(v[static_cast<std::size_t>(i)], n[i])) {
            return false;
        }
    }
    At(g.SurfaceIds, z, w) = RoundToInt(n[0]);
    At(g.SurfaceAreas, z, w) = static_cast<float>(n[1]);
    At(g.SurfaceOrientations, z, w) = RoundToInt(n[2]);
    At(g.SurfaceExposures, z, w) = RoundToInt(n[3]);
    At(g.SurfaceShades, z, w) = TextItem(v[4]);
    At(g.SurfaceGlazingIds, z, w) = RoundToInt(n[5]);
    At(g.SurfaceGlassAreas, z, w) = static_cast<float>(n[6]);
    At(g.SurfaceSlopes, z, w) = static_cast<float>(n[7]);
    At(g.SurfaceSwb, z, w) = TextItem(v[8]);
    At(g.SurfaceBlinds, z, w) = RoundToInt(n[9]);
    At(g.SurfaceDiffuseTrans, z, w) = static_cast<float>(n[10]);
    At(g.SurfaceSillHeights, z, w) = static_cast<float>(n[11]);
    At(g.SurfaceGlazingTops, z, w) = static_cast<float>(n[12]);
    At(g.SurfaceGroundRefl, z, w) = static_cast<float>(n[13]);
    return true;
}

int ReadZoneSurfaceFile(ProjectGlobals& g, int zone, const std::filesystem::path& path, int expected, int* rowsRead)
{
    if (rowsRead != nullptr) {
        *rowsRead = 0;
    }
    // Channel 2 is closed first, so a file left open on it by an earlier step does not stand in
    // the way of this open.
    CloseChannel(2);
    OpenChannel(2, path, ChannelMode::Input);
    ChannelGuard guard(2);
    int count = 0;
    // Never more surfaces than expected or than kMaxZoneSurfaces; surfaces are stored in slots
    // 1..count.
    const int limit = std::min(expected, kMaxZoneSurfaces);
    std::string line;
    while (count < limit) {
        if (!ReadLine(2, line) || line == "end") {
            break;
        }
        SurfaceValues values{line};
        for (int i = 1; i < 14; ++i) {
            // A surface is fourteen lines, the first already read; a file cut inside a surface
            // throws here.
            values.push_back(ReadLineOrThrow(2));
        }
        if (!StoreSurfaceValues(g, zone, count + 1, values)) {
            // Surfaces before the bad one are already stored; rowsRead tells the caller how many.
            throw FileError(13);
        }
        ++count;
        if (rowsRead != nullptr) {
            *rowsRead = count;
        }
    }
    CloseChannel(2);
    guard.release();
    return count;
}

std::map<std::string, DrawnZoneArea> DrawnZoneAreas()
{
    std::map<std::string, DrawnZoneArea> areas;
    // A missing or unreadable sketch gives an empty map rather than an error.
    if (!std::filesystem::is_regular_file(SketchFilePath()))
        return areas;
    std::vector<std::string> lines;
    try {
        lines = SplitLines(ReadFileBytes(SketchFilePath()));
    } catch (const FileError&) {
        return areas;
    }
    int level = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A grid line without room for its header and zone lines after it is skipped and gets no
        // level number.
        if (!IsGridLine(lines[i]) || i + kSketchHeaderLines + kSketchZoneLines > lines.size())
            continue;
        ++level;
        const float grid = static_cast<float>(SketchHeaderValue(lines[i]));
        const float floors = static_cast<float>(SketchHeaderValue(lines[i + kHeaderFloors - 1]));
        std::map<int, int> cells;
        for (std::size_t r = 0; r < static_cast<std::size_t>(kSketchRowCount); ++r) {
            const std::size_t at = i + kSketchHeaderLines + kSketchZoneLines + r;
            // Rows stop at the next grid line, so a short level does not count the cells of the
            // next one.
            if (at >= lines.size() || IsGridLine(lines[at]))
                break;
            for (std::size_t c = 0; c < std::min<std::size_t>(lines[at].size(), kSketchColumnCount); ++c)
                if (const int z = SketchCellZone(lines[at][c]); z != 0)
                    ++cells[z];
        }
        // Keys are "level-zone", for example "2-5"; each area is cells × grid², rounded to a
        // tenth.
        for (const auto& [z, n] : cells)
            areas[std::to_string(level) + "-" + std::to_string(z)] = {
                static_cast<float>(CheckedRound(static_cast<double>(n) * (grid * grid), 1)), floors};
    }
    return areas;
}

float DrawnFloorArea()
{
    // Each zone's area counts once for every floor of its level, which gives the total floor area
    // over all floors.
    float sum = 0;
    for (const auto& [key, z] : DrawnZoneAreas())
        sum += z.floors * z.area;
    return sum;
}

}  // namespace korvelt
