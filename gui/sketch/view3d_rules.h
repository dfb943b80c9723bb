#pragma once
// The 3D view window's rules without a window: its settings, the corner
// presets of the weight sliders, the azimuth wrap, the box data read from
// the sketch, and its messages.
#include "gui/sketch/box3d.h"

#include <string>

namespace korvelt {

struct ProjectGlobals;
struct SketchState;

// Settings of the 3D view that last while the program runs.
struct View3dState {
    ViewSettings view{0, 45, 0.25, 1, false};
    int previousCorner = 0;
};

// Weight presets of a newly chosen corner (percent).
struct WeightPreset {
    int x = 0, y = 0;
};
WeightPreset CornerPreset(int corner);

// The z-rotation slider runs one step past each end: -1 wraps to 359 and
// 361 to 1.
int WrapAzimuth(int sliderValue);

// Azimuth set by a corner box 1..4: 315, 225, 135, 45.
int CornerBoxAzimuth(int corner);

// The sketch as boxes. gridSize is the number in the sketch window's grid
// size box; cells[L - 1] holds level L's cells, and a level with cells is
// drawn over all of them. The zone tables end at kMaxSketchLevels levels.
BoxSketch SketchBoxes(const ProjectGlobals& g, const SketchState& s, double gridSize,
                      const std::vector<CellGrid>& cells = {});

// The glass of the project zone drawn as zone `zone` of level `level`, as a
// fraction of its wall area on each side of the plan; 0 where it has none.
SideGlass ZoneSideGlass(const ProjectGlobals& g, int level, int zone);

extern const char* const kIsoAdjTitle;
extern const char* const kVertAdjTitle;
extern const char* const kAboutTitle;
std::string IsoAdjText();
std::string VertAdjText();
std::string AboutText();
std::string NoPrinterText();

}  // namespace korvelt
