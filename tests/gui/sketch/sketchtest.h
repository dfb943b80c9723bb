#pragma once
// Small builders for sketch levels: zones given as blocks of cells, rows
// counted from the top (north) row of the plan, as the conversion sees them.
#include "gui/sketch/sketchmodel.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace korvelt::test {

// A zone's last rectangle with its name just inside the lower left corner.
inline ZoneRect Rect(float l, float t, float r, float b)
{
    ZoneRect z;
    z.nameX = static_cast<int>(l) + 5;
    z.nameY = static_cast<int>(b) + 5;
    z.left = l;
    z.top = t;
    z.right = r;
    z.bottom = b;
    return z;
}

struct Block {
    int zone;
    int top, bottom;   // rows from the top, 1..60
    int left, right;   // columns 1..90
};

inline LevelData MakeLevel(std::initializer_list<Block> blocks, float roomHeight = 10, float floors = 1,
                           float grid = 2)
{
    LevelData d;
    d.header[kHeaderGridSize] = grid;
    d.header[kHeaderFloors] = floors;
    d.header[kHeaderRoomHeight] = roomHeight;
    d.roomHeight = roomHeight;
    for (int k = 1; k <= kLevelZones; ++k)
        d.names[k] = DefaultZoneName(1, k);
    for (const Block& b : blocks)
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
                d.cells[kSketchRowCount + 1 - r][c] = b.zone;
    return d;
}

inline std::string Crlf(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

}  // namespace korvelt::test
