#pragma once
// The sketch file ("\sketch\bld_mtx.all", level blocks of 91 lines) and the
// zone surface files ("\temp\temp" & zone key & ".zon").
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kSketchHeaderLines = 6;
inline constexpr int kSketchZoneLines = 25;
inline constexpr int kMaxZoneSurfaces = 33;

// A zone key is the level number, a dash and the zone number ("1-3"). Keys
// name files, so anything else is refused.
bool IsValidZoneKey(std::string_view key);

std::filesystem::path SketchFilePath();
std::filesystem::path ZoneSurfaceFilePath(std::string_view key);

inline constexpr int kSketchRowCount = 60;
inline constexpr int kSketchColumnCount = 90;
// An older level block: ten zone lines and 31 cell rows.
inline constexpr int kOldSketchZoneLines = 10;
inline constexpr int kOldSketchRowCount = 31;

// Header labels (1..6).
extern const std::array<const char*, 7> kLevelHeaderLabels;
enum LevelHeader { kHeaderGridSize = 1, kHeaderRotation, kHeaderFloors, kHeaderRoomHeight, kHeaderFloorArea,
                   kHeaderSectionArea };
// Largest grid size of the sketch, one length in both unit systems (100 ft,
// which is 30.48 m): a full level of one floor then stays within the floor
// area the engine takes, and a size taken in one system is taken in the other.
double MaxGridSize(bool metres);
// A grid size above 0 and at most MaxGridSize, in feet or in metres.
bool GridSizeTaken(double value, bool metres);
// Most floors one level stands for: the engine refuses a level of more.
inline constexpr int kMaxLevelFloors = 1000;
// Highest room height the engine takes, in feet.
inline constexpr double kMaxRoomHeightFeet = 1000;

// Lines of a level block, by their first four characters.
bool IsZoneLine(std::string_view line);
bool IsGridLine(std::string_view line);
// A zone line cut to its label gives no name and no place: the next sketch
// edit would name the zone anew and lose where it stood.
bool IsCutZoneLine(std::string_view line);

// Why sketch lines cannot be taken as a drawing, naming the line; empty
// when they can. Each level is a whole block (six header lines, 25 zone
// lines and 60 cell rows, or an older block of 10 and 31); its header holds
// numbers within the sketch's limits (a grid size above 0 up to
// MaxGridSize, 1 to kMaxLevelFloors whole floors, a room height above 0
// up to the engine's, areas the engine takes), and its floor area is the
// area of its cells and its section area that times its floors; its rows
// hold only the characters the sketch writes for cells, and no line a
// control byte. unitsFlag (1 I-P, 2 SI) gives the units of lengths when a
// level carries no unit mark. Lines are named as `firstLine` and on, of
// `what` ("of the drawing").
// Without `areas` the floor and section areas are not compared: Open
// takes a project whose sketch areas disagree with a warning, since the
// sketch window sets them again from the cells.
std::string DrawingFileProblem(const std::vector<std::string>& lines, int unitsFlag = 1, std::size_t firstLine = 1,
                               std::string_view what = "of the drawing", bool areas = true);

// A header line's value stands in columns 14-23, where the engine reads it.
inline constexpr int kSketchHeaderColumn = 14;
inline constexpr int kSketchHeaderWidth = 10;
// A zone line's seven values each have the seven columns from 35, 42, 49,
// 56, 63, 70 and 77.
inline constexpr int kSketchZoneFieldWidth = 7;
inline constexpr int kSketchZoneFieldColumns[7] = {35, 42, 49, 56, 63, 70, 77};
// The characters of a sketch zone's name that its zone keeps.
inline constexpr int kSketchZoneNameKept = 16;

// Sketch level block lines.
std::string SketchHeaderLine(std::string_view label, float value);
// x, y of the name anchor, room height, the two corners, each laid into its
// own seven columns, so that no value moves another.
std::string SketchZoneLine(int slot, std::string_view name, const float values[7]);
// The value of field i (0..6) of a zone line, and of a header line.
double SketchZoneValue(std::string_view line, int i);
double SketchHeaderValue(std::string_view line);
// A zone line with field i (0..6) replaced by the value laid into it.
std::string WithSketchZoneValue(std::string_view line, int i, double value, int decimals);
char SketchCellChar(int zone);
// 0..25; any character but "0".."9" and "A".."P" is an empty cell.
int SketchCellZone(char c);

// The floor area the working drawing gives each zone, by key ("1-2"), as its
// conversion counts it (cells times a cell's area, to a tenth), with the
// floors of its level; empty without a drawing.
struct DrawnZoneArea {
    float area = 0;
    float floors = 0;
};
std::map<std::string, DrawnZoneArea> DrawnZoneAreas();
// The building's: every zone's area times its floors; 0 without a drawing.
float DrawnFloorArea();

// One surface row as the fourteen value texts of a zone surface file.
using SurfaceValues = std::vector<std::string>;

// Writes the surfaces (fourteen lines each) and "end".
void WriteZoneSurfaceFile(const std::filesystem::path& path, const std::vector<SurfaceValues>& surfaces);

// Reads up to expected surfaces (or to "end") into rows 1.. of zone z of
// the surface table; returns the number read. Throws FileError; rowsRead,
// when given, holds the rows stored completely before a failure.
int ReadZoneSurfaceFile(ProjectGlobals& g, int zone, const std::filesystem::path& path, int expected,
                        int* rowsRead = nullptr);

// Stores one surface's fourteen values, read as items, into row w of zone z.
// False when a numeric value is not a number.
bool StoreSurfaceValues(ProjectGlobals& g, int zone, int row, const SurfaceValues& values);

}  // namespace korvelt
