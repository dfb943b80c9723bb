#include "gui/project/sketchfiles.h"

#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <cctype>

namespace korvelt {

namespace {

// A surface value read as an item: blanks around a number ignored; a text
// drops its leading blanks and ends at a comma.
std::string TextItem(const std::string& value)
{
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

bool NumberValue(const std::string& value, double& out)
{
    if (value.find_first_not_of(' ') == std::string::npos) {
        out = 0;
        return true;
    }
    return IsNumericText(value, &out);
}

}  // namespace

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
    return AppPath("\\temp\\temp" + std::string(key) + ".zon");
}

std::string SketchHeaderLine(std::string_view label, float value)
{
    std::string line(label);
    line.resize(12, ' ');
    return line + ":" + NumberText(value);
}

std::string SketchZoneLine(int slot, std::string_view name, const float values[7])
{
    std::string line = "ZoneName[" + std::to_string(slot);
    AppendAtColumn(line, 12, "]:");
    line += std::string(name.substr(0, 19));
    const int columns[7] = {35, 42, 49, 56, 63, 70, 77};
    for (int i = 0; i < 7; ++i) {
        // A value too long for its field must not end the line: a level
        // block has a fixed number of lines.
        const int blanks = BlanksToColumn(line.size(), columns[i]);
        line.append(blanks > 0 ? static_cast<std::size_t>(blanks) : 0u, ' ');
        line += NumberItem(values[i]);
    }
    return line;
}

char SketchCellChar(int zone)
{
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

int ReadZoneSurfaceFile(ProjectGlobals& g, int zone, const std::filesystem::path& path, int expected)
{
    CloseChannel(2);
    OpenChannel(2, path, ChannelMode::Input);
    ChannelGuard guard(2);
    int count = 0;
    const int limit = std::min(expected, kMaxZoneSurfaces);
    std::string line;
    while (count < limit) {
        if (!ReadLine(2, line) || line == "end") {
            break;
        }
        SurfaceValues values{line};
        for (int i = 1; i < 14; ++i) {
            values.push_back(ReadLineOrThrow(2));
        }
        if (!StoreSurfaceValues(g, zone, count + 1, values)) {
            throw FileError(13);
        }
        ++count;
    }
    CloseChannel(2);
    guard.release();
    return count;
}

}  // namespace korvelt
