#pragma once
// The building as stacked boxes for the 3D view: one box per zone and floor,
// over the zone's last rectangle on its level. Everything here is plain
// arithmetic on the sketch data; the renderer (iso3d.h) draws with it.
#include "gui/sketch/sketchmodel.h"

#include <array>
#include <optional>
#include <vector>

namespace korvelt {

// View corners: 1 "UL" (viewer north-west), 2 "UR", 3 "LR", 4 "LL".
enum ViewCornerId { kCornerUL = 1, kCornerUR = 2, kCornerLR = 3, kCornerLL = 4 };

// Two opposite footprint corners in the view frame, C1 = (x1, y1) nearest
// the viewer's side and C3 = (x3, y3); x1 <= x3 and y1 >= y3.
struct BoxFrame {
    double x1 = 0, y1 = 0, x3 = 0, y3 = 0;
    bool operator==(const BoxFrame&) const = default;
};
struct ScreenOffset {
    double x = 0, y = 0;
};

// A rectangle of cells of one zone, in drawing units.
struct ZoneBlock {
    int zone = 0;
    ZoneRect rect;
};

// Glass of a zone's walls as a fraction of their area, by plan side
// (0 north, 1 east, 2 south, 3 west).
using SideGlass = std::array<float, 4>;

// One level of the sketch as the 3D view reads it.
struct BoxLevel {
    float floors = 0;      // may be fractional: only whole floors are drawn
    float roomHeight = 0;  // feet or metres
    LevelZoneRects zones;  // each zone's last rectangle
    // Each zone over all its cells; a level without blocks is drawn from
    // the last rectangles.
    std::vector<ZoneBlock> blocks;
    CheckedTable<SideGlass, 0, kLevelZones> glass{};
};

// What a drawing needs from the sketch.
struct BoxSketch {
    std::vector<BoxLevel> levels;         // level 1 is levels[0]
    double buildingHeight = 0;            // feet or metres
    int unitsFlag = 1;                    // 1 I-P, otherwise SI
    double gridSize = 2;                  // the grid-size box: real length of a cell side
};

// The cells of each zone of a level as few rectangles: runs of a row, each
// joined with the same run of the rows above it. Zones in order, rows from
// the bottom.
std::vector<ZoneBlock> CellBlocks(const CellGrid& cells);

// The view's settings, as the 3D window's controls set them.
struct ViewSettings {
    double azimuth = 45;   // degrees 0..360
    double xWeight = 50;   // percent
    double yWeight = 15;   // percent
    double zWeight = 2;    // vertical-position slider / 20
    bool transparent = false;
};

// A zone has a box on a level when both coordinates of its name position
// are set.
bool BoxPresent(const ZoneRect& z);

// The footprint turned into the frame of the view corner.
BoxFrame ViewFrame(int corner, const ZoneRect& z);
// Screen offsets of the corner at azimuth `az` degrees.
ScreenOffset CornerOffset(int corner, double az);
// The frame moved to the screen frame used by the projection.
BoxFrame ScreenFrame(int corner, const BoxFrame& f);

// Elevations (0 north, 1 east, 2 south, 3 west) of the two walls the viewer
// sees from the corner: the face over C1-C4, then the face over C4-C3.
struct CornerWalls {
    int first = 0, second = 0;
};
CornerWalls WallsOf(int corner);

// Corner from the azimuth in degrees: 0..<90 "LL", 90..<180 "LR",
// 180..<270 "UR", 270..360 "UL". Both the window and the drawing use it, so
// the marked corner box is always the corner drawn.
int CornerOfAzimuth(double az);

// Axis angles of the frame's x and y axes (radians) for the corner and the
// view angle r = azimuth / 57.3, and their sines and cosines in single
// precision.
struct AxisAngles {
    double ax = 0, ay = 0;
    float sa = 0, ca = 0, sb = 0, cb = 0;
};
AxisAngles AxisAnglesFor(int corner, double r, float pi);

// Height of one floor in screen units; none when the grid size is not a
// positive number.
std::optional<double> FloorHeight(double roomHeight, double gridSize);
// 4.3 screen units per foot in I-P, 15.4 per metre in SI.
double UnitFactor(int unitsFlag);
// Baseline of the lowest floor.
double StartBaseline(double buildingHeight, int unitsFlag, double zWeight);

// Frames of the boxes of one level, by zone 1..25 (none where absent).
using LevelFrames = CheckedTable<std::optional<BoxFrame>, 0, kLevelZones>;
LevelFrames FramesOf(int corner, const LevelZoneRects& zones);
// Depth of a box (before the screen shifts); below 1 counts as absent (0).
double BoxDepth(const BoxFrame& f, double xWeight, double yWeight);
// Zones of the level in painting order, farthest (largest depth) first.
// Weights in percent.
std::vector<int> DepthOrder(const LevelFrames& frames, double xWeight, double yWeight);

// A box to paint: its zone and frame.
struct FramedBox {
    int zone = 0;
    BoxFrame frame;
};
// The boxes of one level in painting order: the blocks, farthest first
// (equal depths in block order), or without blocks the zones' last
// rectangles in DepthOrder.
std::vector<FramedBox> PaintOrder(int corner, const BoxLevel& level, double xWeight, double yWeight);

}  // namespace korvelt
