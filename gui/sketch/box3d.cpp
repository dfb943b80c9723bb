/*
 * Plain arithmetic that turns sketch rectangles into what the 3D view draws with. CornerOfAzimuth
 * picks one of four view corners, and that corner selects the case in ViewFrame, CornerOffset,
 * ScreenFrame, WallsOf and AxisAnglesFor. CellBlocks joins a level's grid cells into rectangles,
 * one zone at a time. PaintOrder sorts either those blocks or each zone's last rectangle by
 * BoxDepth, farthest first. Nothing here keeps state between calls.
 */
#include "gui/sketch/box3d.h"

#include <algorithm>
#include <cmath>

namespace korvelt {

bool BoxPresent(const ZoneRect& z)
{
    // A zero in either coordinate counts as no box, even when the other coordinate is set.
    return z.nameX != 0 && z.nameY != 0;
}

BoxFrame ViewFrame(int corner, const ZoneRect& z)
{
    const double l = z.left, t = z.top, r = z.right, b = z.bottom;
    switch (corner) {
    // For example, under UL the footprint left 10, top 20, right 30, bottom 5 becomes {580, 430,
    // 595, 410}, which keeps x1 <= x3 and y1 >= y3. The default case serves LL and any other
    // corner value, and leaves the footprint as drawn.
    case kCornerUL: return {600 - t, r + 400, 600 - b, l + 400};
    case kCornerUR: return {600 - r, 700 - b, 600 - l, 700 - t};
    case kCornerLR: return {b + 1200, 400 - l, t + 1200, 400 - r};
    default: return {l, t, r, b};
    }
}

ScreenOffset CornerOffset(int corner, double az)
{
    switch (corner) {
    // Each line is linear in how far the azimuth lies past the start of its corner's range (270,
    // 180, 90 or 0). For example, LL at 45 degrees gives x = 400 - 300.15 = 99.85 and y = 300.
    case kCornerUL: return {900 - 10 * (az - 270), 300 - 5 * (az - 270)};
    case kCornerUR: return {800 - 4 * (az - 180), 300 - 5 * (az - 180)};
    case kCornerLR: return {-200 - 14 * (az - 90), 12 * (az - 90) - 700};
    default: return {400 - 6.67 * az, 300};
    }
}

BoxFrame ScreenFrame(int corner, const BoxFrame& f)
{
    BoxFrame s = f;
    // Every corner first moves both x values by 150; the switch then adds each corner's own shift.
    s.x1 += 150;
    s.x3 += 150;
    switch (corner) {
    case kCornerUL: s.x1 += 100; s.x3 += 100; break;
    case kCornerUR: s.y1 += 400; s.y3 += 400; break;
    case kCornerLR: s.x1 -= 100; s.x3 -= 100; s.y1 -= 100; s.y3 -= 100; break;
    default: break;
    }
    return s;
}

CornerWalls WallsOf(int corner)
{
    switch (corner) {
    // From UL the viewer sees the north face (0) over C1-C4 and the west face (3) over C4-C3.
    case kCornerUL: return {0, 3};
    case kCornerUR: return {1, 0};
    case kCornerLR: return {2, 1};
    default: return {3, 2};
    }
}

int CornerOfAzimuth(double az)
{
    // Examples: 45 gives 4 - 0 = 4 (LL), 90 gives 3 (LR) and 359 gives 1 (UL). At 360 the result 0
    // is clamped to 1, and at -10 the result 5 is clamped to 4.
    return std::max(1, std::min(4 - static_cast<int>(std::floor(az / 90)), 4));
}

AxisAngles AxisAnglesFor(int corner, double r, float pi)
{
    AxisAngles a;
    switch (corner) {
    case kCornerLR:
        // Each corner measures r from the start of its own quadrant (1.57, pi, 4.71 or 0). LR and
        // UL share one pair of slopes, and UR and LL share the other.
        a.ay = 0.92 * (r - 1.57) + 0.02;
        a.ax = 1.2 - 0.7 * (r - 1.57);
        break;
    case kCornerUR:
        a.ay = 0.82 * (r - pi) + 0.17;
        a.ax = 0.82 - 0.42 * (r - pi);
        break;
    case kCornerUL:
        a.ay = 0.92 * (r - 4.71) + 0.02;
        a.ax = 1.2 - 0.7 * (r - 4.71);
        break;
    default:
        a.ay = 0.82 * r + 0.17;
        a.ax = 0.82 - 0.42 * r;
        break;
    }
    a.sa = static_cast<float>(std::sin(a.ax));
    a.ca = static_cast<float>(std::cos(a.ax));
    a.sb = static_cast<float>(std::sin(a.ay));
    a.cb = static_cast<float>(std::cos(a.ay));
    return a;
}

std::optional<double> FloorHeight(double roomHeight, double gridSize)
{
    // Written as !(gridSize > 0) so that a NaN grid is rejected too. For example, a room height of
    // 10 on a grid of 2 gives 80.
    if (!(gridSize > 0))
        return std::nullopt;
    return roomHeight * 16 / gridSize;
}

double UnitFactor(int unitsFlag)
{
    return unitsFlag == 1 ? 4.3 : 15.4;
}

double StartBaseline(double buildingHeight, int unitsFlag, double zWeight)
{
    // Single precision as the view's values are kept, so that 10 m at
    // weight 2 gives exactly 308 and not 307.99...
    const float lift = static_cast<float>(buildingHeight * UnitFactor(unitsFlag) * zWeight);
    // In I-P, 20 ft at weight 2 gives 20 * 4.3 * 2 = 172, so the baseline is 128.
    return 300 - std::floor(static_cast<double>(lift));
}

LevelFrames FramesOf(int corner, const LevelZoneRects& zones)
{
    LevelFrames frames;
    // Zones are indexed 1..kLevelZones; an absent zone keeps an empty optional, so later code must
    // test each frame.
    for (int z = 1; z <= kLevelZones; ++z)
        if (BoxPresent(zones[z]))
            frames[z] = ViewFrame(corner, zones[z]);
    return frames;
}

double BoxDepth(const BoxFrame& f, double xWeight, double yWeight)
{
    const double xw = xWeight / 100, yw = yWeight / 100;
    // Blends the two corners on each axis by the percent weights and scales the x part by 0.5 and
    // the y part by 0.87. For example, the frame {0, 100, 10, 50} at weights 50 and 15 gives 2.5 +
    // 0.87 * 57.5 = 52.525.
    const double d = 0.5 * (xw * f.x1 + (1 - xw) * f.x3) + 0.87 * (yw * f.y1 + (1 - yw) * f.y3);
    return d < 1 ? 0 : d;
}

std::vector<int> DepthOrder(const LevelFrames& frames, double xWeight, double yWeight)
{
    // Slot 0 of each array is never used; zones start at 1.
    std::array<double, kLevelZones + 1> d{};
    std::array<int, kLevelZones + 1> n{};
    for (int z = 1; z <= kLevelZones; ++z) {
        n[z] = z;
        d[z] = frames[z] ? BoxDepth(*frames[z], xWeight, yWeight) : 0;
    }
    // The exchange order decides ties; keep it so equal depths paint the
    // same way every time.
    for (int i = 1; i < kLevelZones; ++i)
        for (int j = i + 1; j <= kLevelZones; ++j)
            if (d[j] > d[i]) {
                std::swap(d[i], d[j]);
                std::swap(n[i], n[j]);
            }
    std::vector<int> order;
    // Depths are never negative and are sorted in descending order, so stopping at the first 0
    // drops absent zones and boxes with depth below 1.
    for (int i = 1; i <= kLevelZones && d[i] != 0; ++i)
        order.push_back(n[i]);
    return order;
}

std::vector<ZoneBlock> CellBlocks(const CellGrid& cells)
{
    struct Run {
        int zone, first, last, bottom, top;  // columns first..last, rows bottom..top
    };
    std::vector<Run> done, open;
    for (int r = 1; r <= kSketchRowCount; ++r) {
        std::vector<Run> row;
        for (int c = 1; c <= kSketchColumnCount;) {
            const int z = cells[r][c];
            int e = c;
            // Extends c over the longest run of equal values. A value outside 1..kLevelZones, such
            // as 0, makes no run, but the scan still moves past it.
            while (e < kSketchColumnCount && cells[r][e + 1] == z)
                ++e;
            if (z >= 1 && z <= kLevelZones)
                row.push_back({z, c, e, r, r});
            c = e + 1;
        }
        std::vector<Run> next;
        for (Run& run : row) {
            // A run continues an open block only when the zone and both end columns match. Open
            // blocks that no run continued are closed into done below.
            auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.zone == run.zone && o.first == run.first && o.last == run.last;
            });
            if (same != open.end()) {
                run.bottom = same->bottom;
                open.erase(same);
            }
            next.push_back(run);
        }
        // For example, zone 3 in columns 2-4 on rows 1 and 2, then in columns 2-5 on row 3, gives
        // two blocks: columns 2-4 over rows 1-2, and columns 2-5 over row 3.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    // Sorts by zone, then by bottom row; the stable sort keeps blocks with equal keys in the order
    // they were closed.
    std::stable_sort(done.begin(), done.end(), [](const Run& a, const Run& b) {
        return a.zone != b.zone ? a.zone < b.zone : a.bottom < b.bottom;
    });
    std::vector<ZoneBlock> blocks;
    for (const Run& run : done) {
        ZoneBlock b;
        b.zone = run.zone;
        // Columns first..last span kScreenCellSize * (first - 1) to kScreenCellSize * last, and
        // rows are placed the same way with bottom as the lower edge.
        b.rect.left = static_cast<float>(kScreenCellSize * (run.first - 1));
        b.rect.right = static_cast<float>(kScreenCellSize * run.last);
        b.rect.bottom = static_cast<float>(kScreenCellSize * (run.bottom - 1));
        b.rect.top = static_cast<float>(kScreenCellSize * run.top);
        blocks.push_back(b);
    }
    return blocks;
}

std::vector<FramedBox> PaintOrder(int corner, const BoxLevel& level, double xWeight, double yWeight)
{
    std::vector<FramedBox> boxes;
    if (level.blocks.empty()) {
        const LevelFrames frames = FramesOf(corner, level.zones);
        for (int zone : DepthOrder(frames, xWeight, yWeight))
            boxes.push_back({zone, *frames[zone]});
        return boxes;
    }
    std::vector<std::pair<double, FramedBox>> keyed;
    for (const ZoneBlock& b : level.blocks) {
        const BoxFrame f = ViewFrame(corner, b.rect);
        keyed.push_back({BoxDepth(f, xWeight, yWeight), {b.zone, f}});
    }
    // Blocks with depth 0 are kept here, unlike in DepthOrder, and the stable sort keeps blocks of
    // equal depth in block order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& k : keyed)
        boxes.push_back(k.second);
    return boxes;
}

}  // namespace korvelt
