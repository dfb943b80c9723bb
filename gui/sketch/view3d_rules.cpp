#include "gui/sketch/view3d_rules.h"

#include "gui/project/globals.h"
#include "gui/sketch/sketcheditor.h"

#include <algorithm>

namespace korvelt {

WeightPreset CornerPreset(int corner)
{
    switch (corner) {
    case kCornerUL: return {80, 70};
    case kCornerUR: return {60, 0};
    case kCornerLR: return {110, 100};
    default: return {50, 15};
    }
}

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
    return (4 - corner) * 90 + 45;
}

BoxSketch SketchBoxes(const ProjectGlobals& g, const SketchState& s, double gridSize)
{
    BoxSketch b;
    const int levels = std::clamp(g.LevelCount, 0, kMaxSketchLevels);
    for (int L = 1; L <= levels; ++L) {
        BoxLevel level;
        level.floors = g.LevelFloors[L];
        level.roomHeight = g.LevelRoomHeights[L];
        level.zones = s.rects[L];
        b.levels.push_back(level);
    }
    const int heights = std::clamp(g.LevelCount, 0, 98);
    for (int L = 1; L <= heights; ++L)
        b.buildingHeight += s.levelHeights[L];
    b.unitsFlag = g.UnitsFlag;
    b.gridSize = gridSize;
    for (int e = 0; e < 4; ++e)
        b.windowFraction[static_cast<std::size_t>(e)] = g.SizerWindowPercent[e] / 100;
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
