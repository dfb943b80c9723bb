#pragma once
// The sketch's entry boxes judged before anything is written: the rotation,
// the grid size and the room height, at a level switch, "<< Back" and
// "Finished Sketch". A box is used as the number it shows or not at all;
// the message names the window, the box and what was typed, with the
// limits in the project's units.
#include <optional>
#include <string>

namespace korvelt {

enum class SketchBox { Rotation, GridSize, RoomHeight };

struct SketchBoxTexts {
    std::string rotation, gridSize, roomHeight;
};

struct SketchBoxRefusal {
    SketchBox box;
    std::string message;
};

// The first box of the three whose text the sketch cannot use; none when all
// hold numbers it takes. `level` is the level shown (named in the message
// when the building has more than one level, `levelCount`).
std::optional<SketchBoxRefusal> RefusedSketchBox(const SketchBoxTexts& t, int unitsFlag, int level, int levelCount);

// The floors box of the level shown, judged as its count is taken: a whole
// number from 1, 1 on the first level, at most kMaxLevelFloors on another;
// empty when it is taken.
std::string RefusedFloorsText(const std::string& text, int level, int levelCount);

// A room height held for a level that is not shown (its level file), judged
// as the box would be; empty when it is taken.
std::string RefusedLevelRoomHeight(float height, float gridSize, int unitsFlag, int level);

// The name box of zone `zone` of the level shown: empty when its text is a
// name. A blank name reads back from the level file as the default
// (" Zone 2-3"), a name the user did not type, so an emptied box is refused;
// so is a name longer than a zone keeps, which would come back cut.
std::string RefusedZoneNameText(const std::string& name, int level, int zone);

// A zone the conversion gave no floor area (the cells of a tiny grid, each
// of `cellArea`): the simulation would leave it out with its surfaces.
std::string ZoneWithoutFloorText(const std::string& gridText, int unitsFlag, const std::string& key,
                                 const std::string& name, double cellArea);

}  // namespace korvelt
