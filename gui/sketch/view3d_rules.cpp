/*
 * Turns the project tables and sketch state into what the 3D view draws, and holds that window's
 * rules that need no window. There is the slider preset for each corner, the wrap of the
 * z-rotation slider, and the azimuth of each corner box. ZoneSideGlass reads one project zone's
 * walls and glass, and SketchBoxes calls it for every zone of every boxed level. The message texts
 * follow.
 */
#include "gui/sketch/view3d_rules.h"

#include "gui/project/globals.h"
#include "gui/project/textconv.h"
#include "gui/sketch/sketcheditor.h"

#include <algorithm>
#include <cmath>

namespace korvelt {

// Any corner value without its own case, the lower left one included, takes the last preset, {50,
// 15}.
WeightPreset CornerPreset(int corner)
{
    switch (corner) {
    case kCornerUL: return {80, 70};
    case kCornerUR: return {60, 0};
    case kCornerLR: return {110, 100};
    default: return {50, 15};
    }
}

// Only -1 and 361 lie outside 0..360 on the slider, which is set to -1..361. Both 0 and 360 pass
// unchanged.
int WrapAzimuth(int sliderValue)
{
    if (sliderValue < 0)
        return 359;
    if (sliderValue > 360)
        return 1;
    return sliderValue;
}

int CornerBoxAzimuth(int corner)
{
    // Box 1 gives (4 - 1) * 90 + 45 = 315, and box 4 gives 45. Values outside 1..4 are not
    // rejected.
    return (4 - corner) * 90 + 45;
}

SideGlass ZoneSideGlass(const ProjectGlobals& g, int level, int zone)
{
    // The zone is found by its file id, which is the two suffixes joined by a dash and compared
    // after trimming blanks.
    const std::string key = LevelSuffix(level) + "-" + LevelSuffix(zone);
    SideGlass glass{};
    std::array<double, 4> walls{}, panes{};
    // Zone tables are 1-based, and ZoneCount is capped at kMaxZones so the index stays inside
    // them.
    for (std::size_t p = 1; p <= static_cast<std::size_t>(std::min(g.ZoneCount, kMaxZones)); ++p) {
        if (TrimBlanks(g.ZoneFileIds[p]) != key)
            continue;
        // A negative surface count reads as no surfaces, and one above kMaxSurfaces is cut to it.
        const auto rows = static_cast<std::size_t>(std::clamp(g.ZoneSurfaceCount[p], 0, kMaxSurfaces));
        for (std::size_t row = 1; row <= rows; ++row) {
            const float area = g.SurfaceAreas[p][row];
            // Surfaces sloped under 45 degrees are skipped. So is any surface whose area is zero,
            // negative or NaN, since NaN fails area > 0.
            if (g.SurfaceSlopes[p][row] < 45 || !(area > 0))
                continue;  // roofs and slabs
            // A surface faces its plan side turned by the building's rotation.
            double plan = std::fmod(g.SurfaceOrientations[p][row] - g.BuildingRotation, 360.0);
            // fmod keeps the sign of its first operand, so a rotation greater than the orientation
            // gives a negative result, folded here into 0..360.
            if (plan < 0)
                plan += 360;
            // Each side spans 90 degrees centred on 0, 90, 180 and 270. For example, plan 70 gives
            // floor(115 / 90) = 1, and plan 320 gives floor(365 / 90) = 4, which wraps to side 0.
            const auto side = static_cast<std::size_t>(static_cast<int>(std::floor((plan + 45) / 90)) % 4);
            walls[side] += area;
            panes[side] += std::max(0.0f, g.SurfaceGlassAreas[p][row]);
        }
        // Only the first zone whose id matches is counted. A later duplicate id is ignored.
        break;
    }
    // A side with no wall area gets 0. Glass greater than its wall is capped at 1, and negative
    // glass was already counted as 0.
    for (std::size_t e = 0; e < 4; ++e)
        glass[e] = walls[e] > 0 ? static_cast<float>(std::min(1.0, panes[e] / walls[e])) : 0.0f;
    return glass;
}

BoxSketch SketchBoxes(const ProjectGlobals& g, const SketchState& s, double gridSize,
                      const std::vector<CellGrid>& cells)
{
    BoxSketch b;
    // Levels beyond kMaxSketchLevels are not boxed, and a negative count gives no levels.
    const int levels = std::clamp(g.LevelCount, 0, kMaxSketchLevels);
    for (int L = 1; L <= levels; ++L) {
        BoxLevel level;
        level.floors = g.LevelFloors[L];
        level.roomHeight = g.LevelRoomHeights[L];
        level.zones = s.rects[L];
        // Cells are optional. A level past the end of cells keeps the blocks BoxLevel starts with.
        if (static_cast<std::size_t>(L) <= cells.size())
            level.blocks = CellBlocks(cells[static_cast<std::size_t>(L - 1)]);
        // Zones run 1..kLevelZones, and each zone's glass is stored under its own number.
        for (int z = 1; z <= kLevelZones; ++z)
            level.glass[z] = ZoneSideGlass(g, L, z);
        b.levels.push_back(level);
    }
    // The height sum has its own bound of 98 levels rather than kMaxSketchLevels. It uses the
    // sketch's level heights, not the project's room heights.
    const int heights = std::clamp(g.LevelCount, 0, 98);
    for (int L = 1; L <= heights; ++L)
        b.buildingHeight += s.levelHeights[L];
    b.unitsFlag = g.UnitsFlag;
    b.gridSize = gridSize;
    return b;
}

const char* const kIsoAdjTitle = "Image improvements are possible.";
const char* const kVertAdjTitle = "Vertical position can be improved.";
const char* const kAboutTitle = "About 3D.";

std::string IsoAdjText()
{
    return std::string("If the 3D image appears to have errors in surfaces not appearing where they should be, you can "
                       "experiment with the Isometric Scroll ") +
           "Bars to see if a better representation can be attained.  The image might not be perfect; however usually "
           "it can be made into an a more " +
           "acceptible 3D image. Use the scroll bars to experiment with the x- and y-axes weighting factors.";
}

std::string VertAdjText()
{
    return std::string("Some buildings may be too tall to fit the screen properly, but you can move the vertical "
                       "positioning scroll bar up or down to get a ") +
           "better position on the screen.";
}

std::string AboutText()
{
    // Paragraphs of the help text are separated by blank lines made of CRLF pairs.
    const std::string crlf = "\r\n";
    return std::string("The 3D feature is a way to have a schematic view of your building exterior. ") +
           "It is not a CAD model, but it does allow for a general visualization of your building from four "
           "different views. " +
           "The different view points are controlled by the [View From] buttons. UL=Upper Left, UR=Upper Right, "
           "LL=Lower Left, LR=Lower Right." +
           crlf + crlf +
           "If you want to display relative sizes of windows on the different elevations, be sure to use the Window "
           "Sizer " +
           "routine in the Building Sketch Screen followed by the Save command button; then proceed to reload the "
           "3D-View screen." +
           crlf + crlf + "You can save this as a JPEG file or print it out on your printer." + crlf + crlf +
           "New feature: you can now view your building's structural frame in transparency mode. Click on Switch to "
           "transparent view." +
           crlf + crlf +
           "CAUTION! If you plan to load a new building and view it in 3D, you should completely close Korvelt first "
           "before you " +
           "load the new building project file; otherwise image errors will usually occur when you view the new 3D "
           "image.";
}

std::string NoPrinterText()
{
    return std::string("No printers were found -- printing not available until printer is installed. ") +
           "Save the drawing as a JPEG file and print it later.";
}

}  // namespace korvelt
