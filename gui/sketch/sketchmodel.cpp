/*
 * Converts the sketch between its in-memory form and text lines. LevelFileLines writes a level as
 * six header lines, 25 zone lines and the cell rows from the top row down, and ReadLevelLines
 * reads them back in the same order. SplitSketchLines cuts a whole sketch file into per-level
 * blocks at each grid-size line, completing old ten-zone blocks and padding short ones, and
 * JoinLevels puts blocks back together. MarkDrawingUnits and DrawingInProjectUnits add and remove
 * a unit mark on grid-size lines, converting lengths and areas between feet and metres when the
 * mark differs from the project's units.
 */
#include "gui/sketch/sketchmodel.h"

#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <cmath>

namespace korvelt {

// Zones 1..15: the first fifteen colours of the 16-colour palette; 16..23:
// palette colours 4..11 with 32 more red; 24, 25: colours 12 and 13 with 32
// less red. All differ from each other and from white, since cells are told
// apart by colour.
const std::array<unsigned, 26> kZoneColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0x808080,
    0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xA00000, 0xA00080, 0xA08000,
    0xE0C0C0, 0xA08080, 0x2000FF, 0x20FF00, 0x20FFFF, 0xDF0000, 0xDF00FF, 0xFFFFFF};

namespace {

bool StartsWith(std::string_view s, std::string_view p)
{
    // substr clamps to the length of s, so a prefix longer than s compares unequal instead of
    // throwing.
    return s.substr(0, p.size()) == p;
}

std::string Field(std::string_view line, int column, std::size_t width = std::string_view::npos)
{
    // column is 1-based; a start past the line's end, or column 0 wrapping to a huge index, gives
    // an empty string instead of an out-of-range substr.
    const std::size_t from = static_cast<std::size_t>(column - 1);
    return from < line.size() ? std::string(line.substr(from, width)) : std::string();
}

const std::string kZeroRow(kSketchColumnCount, '0');

}  // namespace

int ZoneOfColor(unsigned rgb)
{
    // Only the first 25 colours are searched, so white (element 25) maps to 0, like any colour
    // that is not a zone's.
    for (int k = 0; k < kLevelZones; ++k) {
        if (kZoneColors[static_cast<std::size_t>(k)] == rgb)
            return k + 1;
    }
    return 0;
}

char CellChar(int zone)
{
    // Zones below 0 or above 25 are written as an empty cell.
    return SketchCellChar(zone >= 0 && zone <= kLevelZones ? zone : 0);
}

int CellValue(char c)
{
    return SketchCellZone(c);
}

std::string LevelSuffix(int level)
{
    return std::to_string(level);
}

std::string DefaultZoneName(int level, int zone)
{
    // Level 2, zone 14 gives " Zone 2-14", with its leading blank.
    return " Zone " + LevelSuffix(level) + "-" + LevelSuffix(zone);
}

bool WantsDefaultName(std::string_view name)
{
    // A default name of any level and zone (" Zone 1-3" copied to level 2)
    // takes the one of its place; a name of the user's that begins with
    // "Zone" is the user's.
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    // A name that is empty or all blanks wants the default.
    if (name.empty())
        return true;
    if (!StartsWith(name, " Zone "))
        return false;
    // 6 is the length of " Zone "; what remains must be digits, a dash and digits, so " Zone 2-14"
    // qualifies but " Zone 2-" and " Zone A-1" do not.
    name.remove_prefix(6);
    const auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos && digits(name.substr(0, dash)) && digits(name.substr(dash + 1));
}

double FieldValue(std::string_view line, int column, int width)
{
    return TextValue(Field(line, column, static_cast<std::size_t>(width)));
}

double HeaderValue(std::string_view line)
{
    return SketchHeaderValue(line);
}

ZoneRect ZoneLineRect(std::string_view line)
{
    ZoneRect r;
    // Values 0 and 1 are the name position, rounded to whole units, and 3..6 are the rectangle;
    // value 2, the room height, is read separately by ReadLevelLines.
    r.nameX = RoundToInt(SketchZoneValue(line, 0));
    r.nameY = RoundToInt(SketchZoneValue(line, 1));
    r.left = static_cast<float>(SketchZoneValue(line, 3));
    r.top = static_cast<float>(SketchZoneValue(line, 4));
    r.right = static_cast<float>(SketchZoneValue(line, 5));
    r.bottom = static_cast<float>(SketchZoneValue(line, 6));
    return r;
}

std::vector<std::string> LevelFileLines(const LevelData& level)
{
    std::vector<std::string> lines;
    lines.reserve(kLevelLineCount);
    // Header values 1..6 each go out with their own label; element 0 of the table is never
    // written.
    for (int k = 1; k <= 6; ++k)
        lines.push_back(SketchHeaderLine(kLevelHeaderLabels[static_cast<std::size_t>(k)],
                                         static_cast<float>(level.header[k])));
    for (int k = 1; k <= kLevelZones; ++k) {
        const ZoneRect& z = level.zones[k];
        // Each zone line carries the level's single room height as its third value, so all 25
        // lines repeat it.
        const float values[7] = {static_cast<float>(z.nameX), static_cast<float>(z.nameY), level.roomHeight,
                                 z.left, z.top, z.right, z.bottom};
        lines.push_back(SketchZoneLine(k, level.names[k], values));
    }
    // Rows go out top row first because row 1 is the bottom one; each row gets a closing blank, so
    // it is one character longer than the column count.
    for (int r = kSketchRowCount; r >= 1; --r) {
        std::string row;
        row.reserve(kSketchColumnCount + 1);
        for (int c = 1; c <= kSketchColumnCount; ++c)
            row += CellChar(level.cells[r][c]);
        lines.push_back(row + ' ');
    }
    return lines;
}

void ReadLevelLines(const std::vector<std::string>& lines, LevelData& level, bool skipHeader)
{
    // row starts one above the top row and is decremented before use, so the first cell line fills
    // the top row and each later one fills the row below.
    int row = kSketchRowCount + 1;
    // Lines past a full level are ignored; a short file stops early and leaves the rest of level
    // as it was.
    const int n = std::min<int>(static_cast<int>(lines.size()), kLevelLineCount);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        if (i <= 6) {
            if (!skipHeader)
                level.header[i] = HeaderValue(line);
            continue;
        }
        if (StartsWith(line, "Zone")) {
            const int k = i - 6;
            if (k > kLevelZones)
                continue;
            level.names[k] = Field(line, 14, 20);
            level.zones[k] = ZoneLineRect(line);
            // Each zone line overwrites roomHeight, so the last zone line read decides it.
            level.roomHeight = static_cast<float>(SketchZoneValue(line, 2));
            continue;
        }
        // Cell lines beyond the bottom row are skipped.
        if (--row < 1)
            continue;
        // A short row fills only its leading columns; the others keep their values.
        const int width = std::min<int>(static_cast<int>(line.size()), kSketchColumnCount);
        for (int c = 1; c <= width; ++c)
            level.cells[row][c] = CellValue(line[static_cast<std::size_t>(c - 1)]);
    }
}

SketchSplit SplitSketchLines(const std::vector<std::string>& lines, bool siTemplate)
{
    SketchSplit s;
    if (lines.empty()) {
        s.problem = "The sketch file is empty.";
        return s;
    }
    // Blocks are cut at each grid-size line, so a file that does not start with one has no first
    // level.
    if (!IsGridLine(lines.front())) {
        s.problem = "The sketch file does not begin with a \"Grid Size\" line.";
        return s;
    }
    // block is re-pointed right after every emplace_back, because growing levels can move the
    // blocks already stored.
    std::vector<std::string>* block = nullptr;
    int blockCount = 0;
    int zoneCount = 0;
    std::string marker = " ";
    float roomHeight = 0;
    // pad tops the current block up to a full level with rows of zeros, so a block missing cell
    // rows still has every line of a level.
    auto pad = [&] {
        while (block != nullptr && static_cast<int>(block->size()) < kLevelLineCount)
            block->push_back(kZeroRow);
    };
    // At most 10000 input lines are examined.
    const std::size_t n = std::min<std::size_t>(lines.size(), 10000);
    for (std::size_t i = 0; i < n; ++i) {
        std::string line = lines[i];
        // An old block holds only ten zone lines: the other fifteen get
        // default names, and its rows are widened below.
        if (zoneCount == 10 && !IsZoneLine(line) && block != nullptr) {
            // The current block is already in s.levels, so its size is the block's 1-based level
            // number, used in the default names.
            const int level = static_cast<int>(s.levels.size());
            for (int k = 11; k <= kLevelZones; ++k) {
                const float values[7] = {0, 0, roomHeight, 0, 0, 0, 0};
                block->push_back(SketchZoneLine(k, DefaultZoneName(level, k), values));
            }
            // The 15 added lines count toward the block's position, so its cell rows still start
            // after its zone lines.
            blockCount += 15;
            zoneCount = 0;
            // From here on, this old block's lines get "0000" appended instead of a closing blank.
            marker = "0000";
        }
        if (IsZoneLine(line))
            ++zoneCount;
        if (IsGridLine(line)) {
            if (block != nullptr)
                pad();
            // A grid-size line beyond the level limit ends the split; the levels already taken
            // stay usable and problem reports the drop.
            if (static_cast<int>(s.levels.size()) == kMaxSketchLevels) {
                s.problem = "The sketch holds more than " + std::to_string(kMaxSketchLevels) +
                            " levels; only the first " + std::to_string(kMaxSketchLevels) + " are used.";
                block = nullptr;
                break;
            }
            blockCount = 0;
            marker = " ";
            s.levels.emplace_back();
            block = &s.levels.back();
        }
        // The first and fourth lines (indexes 0 and 3) keep their 13-column label and get the
        // values 1 and 3.5 for grid size and room height.
        if (siTemplate && i == 0)
            line = line.substr(0, 13) + " 1";
        if (siTemplate && i == 3)
            line = line.substr(0, 13) + " 3.5";
        ++blockCount;
        // Lines past the 31st of a block that are shorter than a full row are rebuilt from their
        // leading part and a run of zeros.
        if (blockCount > 31 && static_cast<int>(line.size()) < kSketchColumnCount)
            line = line.substr(0, 48 - marker.size()) + std::string(42, '0');
        // The blank marker is a line's closing blank: a zone line or row
        // that ends in one already, and a header line, whose value runs to
        // the line's end, take no other, so that splitting the joined levels
        // again gives the same lines.
        const bool closed = marker == " " && (blockCount <= 6 || (!line.empty() && line.back() == ' '));
        block->push_back(closed ? line : line + marker);
        // The fourth header line is the room height, kept for the zone lines an old block is
        // given.
        if (blockCount == 4)
            roomHeight = static_cast<float>(HeaderValue(line));
        // Only the second line of the file, in the first level, sets the rotation.
        if (i == 1)
            s.rotation = TextValue(Field(line, 14));
    }
    // A final block of fewer than 60 lines makes the whole file unusable: every level is dropped,
    // not only the last; a split stopped at the level limit has block null and skips this.
    if (block != nullptr && blockCount < 60) {
        s.problem = "The last level of the sketch file is incomplete (" + std::to_string(blockCount) +
                    " lines).";
        s.levels.clear();
        return s;
    }
    // A final block of 60 lines or more is padded to a full level.
    pad();
    s.usable = true;
    return s;
}

namespace {

constexpr std::size_t kUnitMarkAt = 9, kUnitMarkWidth = 3;  // columns 10-12
constexpr double kFeetToMetres = 0.3048;                    // exact by definition

const char* UnitMark(DrawingUnits u)
{
    // Each mark is three characters, so replacing columns 10-12 never shifts the value that starts
    // at column 14.
    return u == DrawingUnits::Feet ? " ft" : u == DrawingUnits::Metres ? " m " : "   ";
}

const char* UnitName(DrawingUnits u)
{
    return u == DrawingUnits::Feet ? "ft" : "m";
}

std::string WithMark(std::string line, DrawingUnits u)
{
    // A line too short to hold the mark and its colon is first padded with blanks.
    if (line.size() < kUnitMarkAt + kUnitMarkWidth + 1)
        line.resize(kUnitMarkAt + kUnitMarkWidth + 1, ' ');
    line.replace(kUnitMarkAt, kUnitMarkWidth, UnitMark(u));
    // Column 13 becomes a colon, whatever the line held there.
    line[kUnitMarkAt + kUnitMarkWidth] = ':';
    return line;
}

// The mark of a grid-size line; false when its columns hold something else.
bool ReadUnitMark(const std::string& line, DrawingUnits& u)
{
    std::string mark = Field(line, static_cast<int>(kUnitMarkAt) + 1, kUnitMarkWidth);
    // Missing columns of a short line read as blanks, so a line ending before column 10 counts as
    // unmarked.
    mark.resize(kUnitMarkWidth, ' ');
    for (DrawingUnits k : {DrawingUnits::Unmarked, DrawingUnits::Feet, DrawingUnits::Metres})
        if (mark == UnitMark(k)) {
            u = k;
            return true;
        }
    return false;
}

}  // namespace

std::vector<std::string> MarkDrawingUnits(std::vector<std::string> lines, int unitsFlag)
{
    // Any flag other than 2 marks feet.
    const DrawingUnits u = unitsFlag == 2 ? DrawingUnits::Metres : DrawingUnits::Feet;
    for (std::string& line : lines)
        if (IsGridLine(line))
            line = WithMark(line, u);
    return lines;
}

DrawingForProject DrawingInProjectUnits(const std::vector<std::string>& lines, int unitsFlag)
{
    DrawingForProject d;
    d.lines = lines;
    const DrawingUnits project = unitsFlag == 2 ? DrawingUnits::Metres : DrawingUnits::Feet;
    // firstGrid equal to lines.size() means no grid-size line has been met yet.
    std::size_t firstGrid = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsGridLine(lines[i]))
            continue;
        const std::string at = "Line " + std::to_string(i + 1) + " of the drawing";
        DrawingUnits u = DrawingUnits::Unmarked;
        // A mark matching none of the three forms stops the whole conversion, with an empty line
        // list and the problem text.
        if (!ReadUnitMark(lines[i], u)) {
            std::string shown = lines[i].substr(0, kUnitMarkAt + kUnitMarkWidth + 1);
            return {{}, d.units, false,
                    at + " holds \"" + shown + "\": columns 10 to 12 of a \"Grid Size\" line hold the drawing's "
                    "units, \" ft\" or \" m\", or are blank."};
        }
        if (firstGrid == lines.size()) {
            firstGrid = i;
            d.units = u;
        } else if (u != d.units) {
            const std::string marks = u == DrawingUnits::Unmarked ? std::string("no units")
                                                                  : std::string("its level in ") + UnitName(u);
            const std::string first = d.units == DrawingUnits::Unmarked
                                          ? std::string("none")
                                          : std::string("the drawing in ") + UnitName(d.units);
            return {{}, d.units, false,
                    at + " marks " + marks + " where line " + std::to_string(firstGrid + 1) + " marks " + first + "."};
        }
        // Marks are taken off in d.lines, so the returned drawing is unmarked whether it is
        // converted or not.
        if (u != DrawingUnits::Unmarked)
            d.lines[i] = WithMark(lines[i], DrawingUnits::Unmarked);
    }
    // An unmarked drawing is taken as already in the project's units, and a matching mark needs no
    // conversion.
    if (d.units == DrawingUnits::Unmarked || d.units == project)
        return d;

    d.converted = true;
    const bool toMetres = project == DrawingUnits::Metres;
    auto length = [&](double v) { return toMetres ? v * kFeetToMetres : v / kFeetToMetres; };
    auto area = [&](double v) { return toMetres ? v * kFeetToMetres * kFeetToMetres : v / (kFeetToMetres * kFeetToMetres); };
    const char* from = UnitName(d.units);
    const char* to = UnitName(project);
    // headerLine counts the six header lines after each grid-size line; starting at 7 keeps lines
    // before the first grid-size line from being read as header lines.
    int headerLine = 7;
    for (std::size_t i = 0; i < d.lines.size(); ++i) {
        std::string& line = d.lines[i];
        const std::string at = "Line " + std::to_string(i + 1) + " of the drawing";
        if (IsGridLine(line))
            headerLine = 1;
        if (headerLine <= 6) {
            const int k = headerLine++;
            // Rotation and floors carry no unit and stay as written.
            if (k == kHeaderRotation || k == kHeaderFloors)
                continue;
            const double v = TextValue(Field(line, 14));
            const bool isLength = k == kHeaderGridSize || k == kHeaderRoomHeight;
            // Grid size and room height scale as lengths, the other header values as areas: 10 ft
            // becomes 3.048 m, and 100 square feet becomes about 9.29 square metres.
            const double x = isLength ? length(v) : area(v);
            const std::string label = kLevelHeaderLabels[static_cast<std::size_t>(k)];
            // Every header value is laid into the columns the engine reads.
            std::string text = FieldNumberText(x, kSketchHeaderWidth, 7);
            // Limits are checked on the value as it reads back from its text, so the rounding to
            // the field's digits is included.
            const double held = TextValue(text);
            std::string limit;
            if (k == kHeaderGridSize && !GridSizeTaken(held, toMetres))
                limit = "the sketch takes a grid size above 0 and at most " +
                        NumberTextTrimmed(MaxGridSize(toMetres)) + " " + to;
            else if (!isLength && held > 1e8)
                limit = "the engine takes at most 100000000";
            else if (text.empty())
                limit = "its field has no room for it";
            if (!limit.empty())
                return {{}, d.units, false,
                        at + " holds the " + label + " " + TrimBlanks(Field(line, 14)) + " " + from + ", which is " +
                            NumberTextTrimmed(static_cast<float>(x)) + " " + to + "; " + limit + "."};
            // The 13-column label is kept and the new text replaces everything after it.
            line = line.substr(0, 13) + text;
            continue;
        }
        // The room height of a zone line, in its own columns: the corners
        // after it keep theirs.
        if (!IsZoneLine(line) || line.size() < 49)
            continue;
        // The height is checked against its field's width before WithSketchZoneValue rewrites it
        // in place.
        const double height = length(SketchZoneValue(line, 2));
        if (FieldNumberText(height, kSketchZoneFieldWidth, 4).empty())
            return {{}, d.units, false,
                    at + " holds the room height " + TrimBlanks(Field(line, 49, kSketchZoneFieldWidth)) + " " + from +
                        ", which has no room in its columns in " + to + "."};
        line = WithSketchZoneValue(line, 2, height, 4);
    }
    return d;
}

std::vector<std::string> JoinLevels(const std::vector<std::vector<std::string>>& levels)
{
    std::vector<std::string> out;
    for (const auto& level : levels) {
        // Lines past 200 in a block are dropped; shorter blocks are joined as they are, without
        // padding.
        const std::size_t n = std::min<std::size_t>(level.size(), 200);
        out.insert(out.end(), level.begin(), level.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return out;
}

std::optional<double> BoxNumber(std::string_view text)
{
    double v = 0;
    // Any text that IsNumericText rejects gives no value, never a partial number.
    if (!IsNumericText(text, &v))
        return std::nullopt;
    return v;
}

int CleanedFloors(std::string_view text)
{
    std::string kept;
    // Everything but digits and points is dropped first, so "2 floors" reads as 2 and "-3" as 3.
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            kept += c;
    }
    const double v = std::floor(TextValue(kept));
    // The floored value is clamped to 0..9999 before the int cast.
    return static_cast<int>(std::clamp(v, 0.0, 9999.0));
}

float SheetGridSize(double width)
{
    // 900 drawing units across at 10 units per cell gives 90 cells.
    const double cellsAcross = 900.0 / kScreenCellSize;
    // Twice width/90 plus 0.98, floored and halved: width 100 gives 2.22 + 0.98 = 3.20, floor 3,
    // grid size 1.5; width 90.45 gives 2.01 + 0.98 = 2.99, floor 2, grid size 1.0.
    return static_cast<float>(std::floor(2 * width / cellsAcross + 0.98) * 0.5);
}

}  // namespace korvelt
