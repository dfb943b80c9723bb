#pragma once
// The floor-plan sketch as data: a stack of levels, each a 60 x 90 grid of
// cells holding 0 (empty) or a zone number 1..25, with its header values, zone
// names and the last rectangle drawn for each zone. One level is stored as a
// 91-line level file; the sketch file is those blocks one after the other.
// Nothing here needs a window.
#include "gui/base/table.h"
#include "gui/project/sketchfiles.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace korvelt {

inline constexpr int kLevelZones = 25;
inline constexpr int kMaxSketchLevels = 50;  // the per-level zone tables end here
inline constexpr int kLevelLineCount = kSketchRowCount + 31;
inline constexpr int kScreenCellSize = 10;   // drawing units per cell side

// Cells (row, column); row 1 is the bottom row, column 1 the left one; row 0
// and column 0 stay 0.
using CellRow = CheckedTable<int, 0, kSketchColumnCount>;
using CellGrid = CheckedTable<CellRow, 0, kSketchRowCount>;

// Name position and last rectangle of a zone on a level, in drawing units.
struct ZoneRect {
    int nameX = 0, nameY = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
};
using LevelZoneRects = CheckedTable<ZoneRect, 0, kLevelZones>;


// Zone colours as 0xRRGGBB: element k - 1 is zone k, element 25 white.
extern const std::array<unsigned, 26> kZoneColors;
inline constexpr unsigned kWhite = 0xFFFFFF;
inline constexpr unsigned kUnderlayFill = 0xE1E1E1;   // outline of the level below
inline constexpr unsigned kDotColor = 0x100000;       // grid dots and outline border
// The zone 1..25 whose colour this is; 0 for none.
int ZoneOfColor(unsigned rgb);

// One level file as read or about to be written.
struct LevelData {
    CheckedTable<double, 0, 6> header{};
    CheckedTable<std::string, 0, kLevelZones> names;
    LevelZoneRects zones;
    float roomHeight = 0;  // as on the zone lines
    CellGrid cells;
};

// Cell characters: "0".."9", "A".."P". Any other character (a blank left by
// an old row, a stray letter) reads as an empty cell.
char CellChar(int zone);
int CellValue(char c);

// The level number as its file-name suffix and zone-name text ("12").
std::string LevelSuffix(int level);
// " Zone 2-14": the name of a zone that has none of its own.
std::string DefaultZoneName(int level, int zone);
// A name that stands for the default: it begins with " Zone" or is one blank.
bool WantsDefaultName(std::string_view name);

// The 91 lines of a level file.
std::vector<std::string> LevelFileLines(const LevelData& level);

// Reads level-file lines into level, as loading a level does: header values
// (unless skipHeader), zone lines by their position, cell rows from the top
// row down. A short file leaves what it does not reach as it was.
void ReadLevelLines(const std::vector<std::string>& lines, LevelData& level, bool skipHeader = false);

// Numeric value of 8 characters from column 14 of a header line.
double HeaderValue(std::string_view line);
// Name-position and rectangle values of a zone line (columns 35..77).
ZoneRect ZoneLineRect(std::string_view line);
// Numeric value of `width` characters from 1-based `column`.
double FieldValue(std::string_view line, int column, int width);

// The sketch file split into level blocks of 91 lines each.
struct SketchSplit {
    bool usable = false;
    std::string problem;  // why the file cannot be used, or what was dropped
    std::vector<std::vector<std::string>> levels;
    double rotation = 0;  // line 2, read from column 14 to the end
};
// siTemplate: the shipped template was just copied for an SI project, so its
// grid size and room height become 1 m and 3.5 m. Old blocks with 10 zone
// lines and short rows are completed; short blocks are padded with empty
// rows. At most kMaxSketchLevels levels are taken.
SketchSplit SplitSketchLines(const std::vector<std::string>& lines, bool siTemplate);


// A saved drawing says which unit system its lengths are in: Save Dwg puts
// the unit in columns 10-12 of each level's "Grid Size" line ("Grid Size
// ft:", "Grid Size m :"), which every reader passes over (the label is
// matched by its first four characters, the value starts at column 14). A
// drawing without the mark is read as before, in the project's units.
enum class DrawingUnits { Unmarked, Feet, Metres };

// The lines with every level's grid-size line marked for unitsFlag (1 I-P,
// 2 SI).
std::vector<std::string> MarkDrawingUnits(std::vector<std::string> lines, int unitsFlag);

// A drawing made ready for a project of unitsFlag: a marked drawing of the
// other system has its grid size, room heights and areas converted, each to
// the digits its field holds, and the marks are taken off (the working
// sketch is in the project's units). problem names the line of a damaged
// or mixed mark, or of a value that has no place in the project's units.
struct DrawingForProject {
    std::vector<std::string> lines;
    DrawingUnits units = DrawingUnits::Unmarked;
    bool converted = false;
    std::string problem;
};
DrawingForProject DrawingInProjectUnits(const std::vector<std::string>& lines, int unitsFlag);

// Joins level blocks (at most 200 lines of each) into sketch-file lines.
std::vector<std::string> JoinLevels(const std::vector<std::vector<std::string>>& levels);

// The number an entry box holds (grid size, room height, rotation): its
// whole text, blanks aside, as one number; nothing for any other text, so
// that "1E+30" is never read as 130 nor "12a.5" as 12.5.
std::optional<double> BoxNumber(std::string_view text);
// Floors: a whole number, read from digits and points ("2.5" gives 2).
int CleanedFloors(std::string_view text);

// Grid size for a drawing sheet `width` real units wide: width / 90 rounded
// up to a multiple of 0.5 (down when it exceeds one by 0.01 or less).
float SheetGridSize(double width);

}  // namespace korvelt
