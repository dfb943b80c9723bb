/*
 * Judges the sketch's typed rotation, grid size, room height, floor count and zone names, and
 * builds the refusal messages. Each Refused function checks in a fixed order and returns the first
 * problem, or nothing when all pass. Small helpers compose the place ("Building Sketch, the …
 * box", with the level when there are several) and the unit words, from a units flag where 2 means
 * metres and anything else feet. The number checks go by range first, then by whether the value
 * survives a single-precision round trip, then by whether grid times room height keeps a wall that
 * rounding would not lose.
 */
#include "gui/sketch/sketchboxes_rules.h"

#include "engine/driver/inputbounds.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/sketch/sketchmodel.h"

#include <cmath>

namespace korvelt {

namespace {

const char* BoxLengthUnit(int unitsFlag)
{
    // Any flag but 2 is taken as feet.
    return unitsFlag == 2 ? "m" : "ft";
}

const char* BoxAreaUnit(int unitsFlag)
{
    return unitsFlag == 2 ? "sq.m." : "sq.ft.";
}

double BoxMaxRoomHeight(int unitsFlag)
{
    // The limit is held in feet and converted at 0.3048 m per foot.
    return unitsFlag == 2 ? kMaxRoomHeightFeet * 0.3048 : kMaxRoomHeightFeet;
}

// The level is named only when `levelCount` exceeds 1.
std::string BoxPlace(const char* box, int level, int levelCount)
{
    std::string place = std::string("Building Sketch, the ") + box + " box";
    if (levelCount > 1)
        place += " of level " + std::to_string(level);
    return place;
}

std::string BoxTypedHead(const std::string& place, const std::string& text)
{
    // An empty box reads "… is empty; it needs" and typed text reads "…: "text" is not". Callers
    // append what the box needs, so both read as one sentence.
    const std::string shown = TrimBlanks(text);
    return shown.empty() ? place + " is empty; it needs" : place + ": \"" + shown + "\" is not";
}

// The walls the conversion makes are kept to a tenth of the area unit: a
// wall along one grid cell that rounds to nothing would be left out. Both
// boxes make it, so both are named.
std::string BoxWallTooSmall(const std::string& heightPlace, const std::string& heightText, double height,
                            const std::string& gridText, double grid, int unitsFlag)
{
    // A non-positive grid gives no message, since the grid check reports it. For example, grid 0.2
    // and height 0.2 make 0.04, which rounds to 0 at 0.1 and is refused.
    if (!(grid > 0) || CheckedRound(grid * height, 1) > 0)
        return {};
    // The height place always contains "the CeilingHt.", since BoxPlace builds it, so the
    // substring drops the leading "Building Sketch, ".
    return "Building Sketch, the Grid Size box (\"" + TrimBlanks(gridText) + "\") and " +
           heightPlace.substr(heightPlace.find("the CeilingHt.")) + " (\"" + TrimBlanks(heightText) +
           "\") make the wall along one grid cell " + NumberTextTrimmed(static_cast<float>(grid * height)) + " " +
           BoxAreaUnit(unitsFlag) + ", which the zones' walls (kept to 0.1 " + BoxAreaUnit(unitsFlag) +
           ") would lose.  Please type a larger grid size or room height; nothing was stored.";
}

// The sketch keeps its turn, grid and room heights in single precision and
// shows them in the standard form: a number with more digits than that
// form keeps would come back other than typed.
bool BoxKeepsDigits(double typed)
{
    double kept = 0;
    // The value goes to float, then to the sketch's standard text, and is parsed back. It passes
    // only when that equals the typed double exactly, so a number needing more than the float's
    // digits is refused.
    return IsNumericText(NumberText(static_cast<float>(typed)), &kept) && kept == typed;
}

std::string BoxTooManyDigits(const std::string& place, const std::string& text)
{
    return place + ": \"" + TrimBlanks(text) +
           "\" has more digits than the sketch keeps (7 significant digits).  Please type it with fewer; nothing "
           "was stored.";
}

}  // namespace

std::optional<SketchBoxRefusal> RefusedSketchBox(const SketchBoxTexts& t, int unitsFlag, int level, int levelCount)
{
    // Every range refusal ends with the same request to type a value.
    const auto refused = [](SketchBox box, const std::string& head, const std::string& what) {
        return SketchBoxRefusal{box, head + " " + what + ".  Please type one; nothing was stored."};
    };
    const std::string unit = BoxLengthUnit(unitsFlag);
    const tavo::InBound& turn = tavo::inBound(tavo::InField::Orientation);
    const std::optional<double> rotation = BoxNumber(t.rotation);
    // Rotation and grid are named with a level count of 1, so their messages never name a level.
    if (!rotation || *rotation < turn.low || *rotation > turn.high)
        return refused(SketchBox::Rotation, BoxTypedHead(BoxPlace("Bldg. Rotation", level, 1), t.rotation),
                       "a number of degrees from " + NumberTextTrimmed(turn.low) + " to " +
                           NumberTextTrimmed(turn.high));
    if (!BoxKeepsDigits(*rotation))
        return SketchBoxRefusal{SketchBox::Rotation,
                                BoxTooManyDigits(BoxPlace("Bldg. Rotation", level, 1), t.rotation)};
    const std::optional<double> grid = BoxNumber(t.gridSize);
    // BoxNumber gives nothing for text that is no number. GridSizeTaken applies the unit's grid
    // limits.
    if (!grid || !GridSizeTaken(*grid, unitsFlag == 2))
        return refused(SketchBox::GridSize, BoxTypedHead(BoxPlace("Grid Size", level, 1), t.gridSize),
                       "a number above 0 and up to " + NumberTextTrimmed(MaxGridSize(unitsFlag == 2)) + " " + unit);
    if (!BoxKeepsDigits(*grid))
        return SketchBoxRefusal{SketchBox::GridSize, BoxTooManyDigits(BoxPlace("Grid Size", level, 1), t.gridSize)};
    const std::string heightPlace = BoxPlace("CeilingHt./ Floor", level, levelCount);
    const std::optional<double> height = BoxNumber(t.roomHeight);
    // The room height must be above 0 and at most the unit's maximum.
    if (!height || *height <= 0 || *height > BoxMaxRoomHeight(unitsFlag))
        return refused(SketchBox::RoomHeight, BoxTypedHead(heightPlace, t.roomHeight),
                       "a room height above 0 and up to " + NumberTextTrimmed(BoxMaxRoomHeight(unitsFlag)) + " " +
                           unit);
    if (!BoxKeepsDigits(*height))
        return SketchBoxRefusal{SketchBox::RoomHeight, BoxTooManyDigits(heightPlace, t.roomHeight)};
    // The wall check runs only after grid and height each passed their own checks, and is reported
    // on the height box.
    if (std::string small = BoxWallTooSmall(heightPlace, t.roomHeight, *height, t.gridSize, *grid, unitsFlag);
        !small.empty())
        return SketchBoxRefusal{SketchBox::RoomHeight, small};
    return std::nullopt;
}

std::string RefusedFloorsText(const std::string& text, int level, int levelCount)
{
    const std::string place = BoxPlace("Num.Flrs./ Level", level, levelCount);
    const std::optional<double> floors = BoxNumber(text);
    // A fraction such as 2.5 is refused as not whole before the other rules are applied.
    if (!floors || *floors != std::floor(*floors))
        return BoxTypedHead(place, text) + " a whole number of floors.  Please type one; nothing was stored.";
    if (*floors < 1)
        return BoxTypedHead(place, text) + " a number of floors of at least 1.  Please type one; nothing was stored.";
    const std::string typed = place + ": \"" + TrimBlanks(text) + "\" floors";
    // A level number below 2 takes only one floor.
    if (level < 2 && *floors > 1)
        return typed +
               " are refused.  First level should have no more than 1 floor so individual code-required window "
               "shading can apply uniquely to only first floor.  If you want another floor like the first floor, go "
               "up one level and draw the same floor plan on level 2.  Please type 1; nothing was stored.";
    if (*floors > kMaxLevelFloors)
        return typed + " are refused.  A level stands for at most " + std::to_string(kMaxLevelFloors) +
               " floors.  Use another level for more floors; nothing was stored.";
    return {};
}

std::string RefusedLevelRoomHeight(float height, float gridSize, int unitsFlag, int level)
{
    // A level count of 2 forces the level into the place, because the level judged here is not the
    // one shown.
    const std::string place = BoxPlace("CeilingHt./ Floor", level, 2);
    const std::string typed = NumberTextTrimmed(height);
    // !(height > 0) also refuses NaN.
    if (!(height > 0) || height > BoxMaxRoomHeight(unitsFlag))
        return place + ": \"" + typed + "\" is not a room height above 0 and up to " +
               NumberTextTrimmed(BoxMaxRoomHeight(unitsFlag)) + " " + BoxLengthUnit(unitsFlag) +
               ".  Please go to that level and type one; nothing was stored.";
    return BoxWallTooSmall(place, typed, height, NumberTextTrimmed(gridSize), gridSize, unitsFlag);
}

std::string RefusedZoneNameText(const std::string& name, int level, int zone)
{
    const std::string key = LevelSuffix(level) + "-" + LevelSuffix(zone);
    if (TrimBlanks(name).empty())
        return "Building Sketch: the name of zone " + key +
               " is empty; the zone windows and the reports name the zone by it.  Please type a name; nothing was "
               "stored.";
    // Blanks after the name are not kept, those before it are.
    const std::size_t length = name.find_last_not_of(' ') + 1;
    if (length <= static_cast<std::size_t>(kSketchZoneNameKept))
        return {};
    return "Building Sketch: the name of zone " + key + ", \"" + name.substr(0, length) + "\", has " +
           std::to_string(length) + " characters; a zone keeps at most " + std::to_string(kSketchZoneNameKept) +
           ".  Please type a shorter name; nothing was stored.";
}

std::string ZoneWithoutFloorText(const std::string& gridText, int unitsFlag, const std::string& key,
                                 const std::string& name, double cellArea)
{
    return "Building Sketch, the Grid Size box: \"" + TrimBlanks(gridText) + "\" makes a grid cell " +
           NumberTextTrimmed(static_cast<float>(cellArea)) + " " + BoxAreaUnit(unitsFlag) + " and leaves zone " + key +
           " \"" + TrimBlanks(name) + "\" a floor area of 0 (areas are kept to 0.1 " + BoxAreaUnit(unitsFlag) +
           "); the simulation would leave the zone out with all its surfaces.  Please type a larger grid size; "
           "nothing was stored.";
}

}  // namespace korvelt
