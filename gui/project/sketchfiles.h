#pragma once
// The sketch file ("\sketch\bld_mtx.all", level blocks of 91 lines) and the
// zone surface files ("\temp\temp" & zone key & ".zon").
#include <filesystem>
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

// Sketch level block lines.
std::string SketchHeaderLine(std::string_view label, float value);
// x, y of the name anchor, room height, the two corners. A value too long
// for its field pushes the rest along; the line never breaks.
std::string SketchZoneLine(int slot, std::string_view name, const float values[7]);
char SketchCellChar(int zone);
// 0..25; any character but "0".."9" and "A".."P" is an empty cell.
int SketchCellZone(char c);

// One surface row as the fourteen value texts of a zone surface file.
using SurfaceValues = std::vector<std::string>;

// Writes the surfaces (fourteen lines each) and "end".
void WriteZoneSurfaceFile(const std::filesystem::path& path, const std::vector<SurfaceValues>& surfaces);

// Reads up to expected surfaces (or to "end") into rows 1.. of zone z of
// the surface table; returns the number read. Throws FileError.
int ReadZoneSurfaceFile(ProjectGlobals& g, int zone, const std::filesystem::path& path, int expected);

// Stores one surface's fourteen values, read as items, into row w of zone z.
// False when a numeric value is not a number.
bool StoreSurfaceValues(ProjectGlobals& g, int zone, int row, const SurfaceValues& values);

}  // namespace korvelt
