#pragma once
// Turns the level files of a sketch into the project's zones: one zone per
// zone number with cells on a level, its exterior walls (unit edges facing an
// empty cell or the grid edge, summed by direction and shading), its roof
// where nothing covers it and, on the first level, its ground slab as an
// edge band and an interior part. Nothing here needs a window.
#include "gui/project/buildingtypes.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/whoset.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

// Most zones the engine takes.
inline constexpr int kMaxProjectZones = 98;

// The window sizer's Save with nothing typed over glass the zones hold: a
// surface the drawing makes anew takes the percentages shown, and every
// surface held keeps its own glass.
inline constexpr int kSizerForNewSurfaces = 2;

struct ConversionInput {
    int unitsFlag = 1;  // 1 I-P, 2 SI
    float gridSize = 2;
    // Level files 1..n as lines (element 0 is level 1).
    std::vector<std::vector<std::string>> levels;
    // Per level 1..n (element 0 unused).
    std::vector<float> floors;
    std::vector<float> roomHeights;
    float rotation = 0;        // degrees clockwise from north; any value
    // The turn the project's surfaces were made with; none: the same.
    std::optional<float> heldRotation;
    std::string rotationText;  // the rotation box as typed
    int buildingType = 0;
    float latitude = 0;
    // 1: every wall and roof takes the sizer's fractions; kSizerForNewSurfaces:
    // only those the project holds no surface for; else none.
    int windowSizerApplied = 0;
    std::array<float, 6> elevWindowFraction{};  // elevations 0..4
    // Per level 1..n (element 0 unused): the level whose zones it held when
    // the sketch opened, 0 for a level added since. Empty: each its own.
    std::vector<int> levelOrigin;
    // The level files as the sketch opened (the drawing the project's
    // surfaces were made from), by the levels' numbers then. Empty: unknown,
    // and surfaces of one side are paired by their order.
    std::vector<std::vector<std::string>> heldLevels;
    // What a zone the sketch makes takes: the building type's defaults.
    TypeZoneDefaults newZone;
    // The answer to the question on typed values whose drawn size changed:
    // the drawing's sizes instead of what was typed.
    bool takeDrawnSizes = false;
};

struct ZoneSurfaces {
    std::string key;  // "level-zone"
    std::vector<SurfaceValues> surfaces;
};

// Typed glass a conversion takes away: its wall or roof is gone or smaller;
// or a whole zone, with its description and its glass.
struct RemovedGlass {
    std::string key;
    std::string name;
    float area = 0;
    bool zoneGone = false;
};

// A surface of a zone still drawn that a conversion takes away (its side,
// roof or floor class is gone) with what was typed on it: its description
// for the question.
struct RemovedSurface {
    std::string key;
    std::string name;
    std::string what;
};

// A value the user typed (a floor area, a wall's or roof's area, a zone's
// people) whose drawn size an edit changed: the question lists it before
// anything is stored. An empty key is the building's.
struct TypedGround {
    std::string key;
    std::string name;
    std::string what;
    float typed = 0;
    float drawn = 0;
    bool count = false;  // a number of people, not an area
    // What Yes stores where it is not the typed number as it stands: with
    // parts, the typed share of the wall's parts that stand (the rest
    // gone); without, the drawing's with what was typed over it (walls
    // joined into one).
    std::optional<float> yes = std::nullopt;
    // The walls the typed number is shared over by length (a wall split or
    // taken in part); 0 or 1 with no yes: one surface.
    int parts = 0;
    Who who = Who::User;  // who set the value held: a file without its record says "the file holds"
    // A wall typed whole, split since: its parts' mark in the record, and
    // what the parts this edit changes hold of the number typed (`typed`).
    int whole = 0;
    float shares = 0;
};

// One line of the question on typed values: the value, what was typed,
// what the drawing now gives, and what Yes and No store.
std::string TypedGroundLine(const TypedGround& t, int unitsFlag);

struct ConversionResult {
    std::vector<ZoneSurfaces> zones;    // project zones 1.. in order
    std::vector<std::string> zoneNames;  // zname.tmp
    std::vector<std::string> zoneAreas;  // zarea.tmp
    std::vector<std::string> sketch;     // the rebuilt sketch file
    std::vector<std::string> problems;   // limits met, for the user
    std::vector<RemovedGlass> glassRemoved;
    std::vector<RemovedSurface> surfacesRemoved;
    std::vector<TypedGround> typedGround;
    // Walls joined into one that keeps another's columns: what was typed
    // on them that goes (what: the wall and those values).
    std::vector<RemovedSurface> columnsGivingWay;
    // Whether the question must be put before the conversion is stored.
    bool asks() const { return !glassRemoved.empty() || !surfacesRemoved.empty() || !columnsGivingWay.empty(); }
};

// Computes the zones and sets the project's zone tables in g (ZoneCount,
// ZoneFileIds, ZoneLabels, ZoneAreas, ZoneFloorMultipliers, ZoneSurfaceCount,
// SurfaceGlassAreas, SketchFloorArea, BuildingFloorArea, OrientationText and
// the library rows the default ids name). Each surface row the project
// holds is matched to the surface the drawing it was made from made for it
// (its place: level, zone, cells and side, taken before the turn); the
// drawing now gives every value the user never typed, and what was typed
// stays on that place (turned with the building, an area in proportion):
// rows the user added stay as typed, rows the user removed are not made
// again, and what goes with a place the drawing no longer has is listed for
// the question. A floor area typed for a zone or the building keeps its
// number and is no base for any other value. Everything else the project holds for a zone follows the zone
// (its level and zone number, through a level removed below it). Writes no
// file.
ConversionResult ConvertSketch(const ConversionInput& in, ProjectGlobals& g);

// The azimuth of a wall on side 0..3 of the plan (north .. west as drawn)
// under a turn of the building: the one routine of every turn.
float WallAzimuth(int side, float rotation);

// A turn of the building from the rotation its surfaces were made with to
// another, as a conversion of the same drawing makes it: each wall faces
// its side of the plan under the new turn. TurnSurfaces turns the project's
// tables and sets BuildingRotation; TurnedWorkingFiles gives the zone
// surface files and the sketch file turned (reads them; throws FileError),
// and WriteTurn writes them.
struct BuildingTurn {
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> zoneFiles;
    std::vector<std::string> sketch;
};
void TurnSurfaces(ProjectGlobals& g, float from, float to);
BuildingTurn TurnedWorkingFiles(const ProjectGlobals& g, float from, float to);
void WriteTurn(const BuildingTurn& turn);

// The question put before glass or zones are taken away, naming each zone;
// and its title.
std::string GlassRemovedText(const ConversionResult& result, int unitsFlag);
std::string GlassRemovedTitle(const ConversionResult& result);
extern const char* const kGlassRemovedTitle;

// The question on typed values whose drawn size changed: one a line, Yes
// keeps what was typed, No takes the drawing's, Cancel goes back.
std::string TypedGroundText(const ConversionResult& result, int unitsFlag);
extern const char* const kTypedGroundTitle;
extern const char* const kZonesRemovedTitle;
extern const char* const kSurfacesRemovedTitle;

// True when some surface of the project's zones holds glass.
bool ZonesHaveGlass(const ProjectGlobals& g);

// A converted sketch's rotation and floor area become the project's
// orientation and floor area lines; a line that already holds the same
// number keeps its text, so a visit with no edit changes no byte.
void ApplySketchToRecord(ProjectGlobals& g);
extern const char* const kNoGlassTitle;
extern const char* const kNoGlassText;

// Writes the zone surface files, the two listings and the sketch file.
// Throws FileError.
void WriteConversion(const ConversionResult& result);

}  // namespace korvelt
