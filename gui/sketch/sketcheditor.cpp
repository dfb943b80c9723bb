/*
 * Runs the building-sketch window. It holds the level on screen (its cells and header), the
 * picture the user paints, the panel texts, and one file per level under sketch\bld_mtx.iN.
 * start() splits the sketch file into those level files and steps onto level 1; each level switch
 * writes the level shown and loads the next. Mouse handlers paint zone rectangles or single cells
 * in zone colours, and readBack() then reads every cell back from the picture's colours, so the
 * picture is what decides cells and areas. On leaving, the edited levels are joined into sketch
 * lines, compared with the drawing held at start, and converted into the project's zones.
 */
#include "gui/sketch/sketcheditor.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/routines.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/winareasel_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace korvelt {

namespace {

// Presses left of this line pick a zone from the palette, and mouseUp ignores them.
constexpr double kPalette = -85;          // the palette column lies left of this
constexpr double kPi = 3.1415925;
constexpr double kNameSize = 5;           // points
constexpr QRgb kCompassRed = 0xFF0000;
constexpr QRgb kCompassBlue = 0x000080;

std::filesystem::path LevelFilePath(int level)
{
    // Level L lives in its own file, named with the level's suffix.
    return AppPath("\\sketch\\bld_mtx.i" + LevelSuffix(level));
}

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    return SplitLines(ReadFileBytes(path));
}

// A level file that cannot be read counts as empty: readers stop at its end.
std::vector<std::string> ReadLinesOrNone(const std::filesystem::path& path)
{
    // Only FileError is caught; other exceptions pass on.
    try {
        return ReadLines(path);
    } catch (const FileError&) {
        return {};
    }
}

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& l : lines)
        bytes += l + "\r\n";
    WriteFileBytes(path, bytes);
}

bool InDrawingArea(double x, double y)
{
    // The drawing area is 900 by 600 picture units, both edges included.
    return x >= 0 && x <= 900 && y >= 0 && y <= 600;
}

double GridPoint(double v)
{
    // Rounds to the nearest grid point, with halfway points going up.
    return std::floor(v / kScreenCellSize + 0.5) * kScreenCellSize;
}

std::string Trimmed(std::string s)
{
    // Only trailing spaces are removed; leading ones stay.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

QPointF Toward(double degrees, double length, QPointF from)
{
    const double a = degrees * kPi / 180;
    // The angle is measured from +y towards +x, so 0 points up and 90 to the right, as on a
    // compass with y pointing up.
    return {from.x() + length * std::sin(a), from.y() + length * std::cos(a)};
}

}  // namespace

SketchEditor::SketchEditor(ProjectGlobals& g, SketchState& s) : g_(g), s_(s) {}

// The level being edited gives its cells from memory, including unsaved strokes. Every other level
// is read from its file, and an unreadable file is read as no lines. Levels past kMaxSketchLevels
// are left out.
std::vector<CellGrid> SketchLevelCells(int levelCount, const SketchEditor* editing)
{
    std::vector<CellGrid> cells;
    for (int L = 1; L <= std::min(levelCount, kMaxSketchLevels); ++L) {
        if (editing != nullptr && editing->currentLevel() == L) {
            cells.push_back(editing->level().cells);
            continue;
        }
        LevelData d;
        ReadLevelLines(ReadLinesOrNone(LevelFilePath(L)), d);
        cells.push_back(d.cells);
    }
    return cells;
}

int SketchEditor::currentLevel() const
{
    return g_.CurrentLevel;
}

int SketchEditor::zone() const
{
    // An out-of-range zone number falls back to zone 1.
    return g_.SketchZone >= 1 && g_.SketchZone <= kLevelZones ? g_.SketchZone : 1;
}

std::string SketchEditor::realText(double units) const
{
    // Converts picture units to project units (units × grid size / screen cell size) and rounds to
    // 0.1.
    const double scale = s_.gridSize / kScreenCellSize;
    return NumberText(static_cast<float>(std::floor(10 * scale * units + 0.5) / 10));
}

void SketchEditor::showZoneArea(float value)
{
    panel.zoneArea = "Zn area=" + NumberText(value);
}

// The building's floor area from the cells of every level, as the
// conversion counts it. An area carried from one edit to the next drifts
// once the grid size changes while other levels keep their older totals.
void SketchEditor::tallyBuildingArea()
{
    // The area is the count of non-empty cells × cell area × the level's floors, summed over
    // levels. For example, 50 cells at grid 2 and 3 floors give 50 × 4 × 3 = 600.
    const double cell = static_cast<double>(s_.gridSize) * s_.gridSize;
    auto cells = [](const LevelData& d) {
        long n = 0;
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                n += d.cells[r][c] != 0 ? 1 : 0;
        return n;
    };
    double area = 0;
    for (int L = 1; L <= std::min(g_.LevelCount, kMaxSketchLevels); ++L) {
        long n = 0;
        // The current level is counted from memory, so unsaved strokes count.
        if (L == g_.CurrentLevel) {
            n = cells(level_);
        } else {
            LevelData other;
            ReadLevelLines(ReadLinesOrNone(LevelFilePath(L)), other);
            n = cells(other);
        }
        area += static_cast<double>(n) * cell * g_.LevelFloors[static_cast<std::size_t>(L)];
    }
    g_.BuildingFloorArea = static_cast<float>(area);
}

void SketchEditor::showBuildingArea()
{
    // The status shows the area rounded to a whole number.
    panel.bldgArea = "BldArea=" + NumberText(CheckedRound(g_.BuildingFloorArea, 0));
}

void SketchEditor::showStories()
{
    panel.stories = "Stories=" + NumberText(s_.storyCount);
}

// ---- Start-up and levels

namespace {

// Turns beyond what the project's number holds are taken within the circle
// first: the same direction, and a number every window can keep.
std::optional<float> RotationOfText(const std::string& text)
{
    const std::optional<double> typed = BoxNumber(text);
    if (!typed)
        return std::nullopt;
    double degrees = *typed;
    // Only values beyond float range are reduced modulo 360. Infinity and NaN fail the test and
    // are not finite, so they become 0. For example, 1e40 becomes 1e40 mod 360.
    if (!(std::fabs(degrees) <= std::numeric_limits<float>::max()))
        degrees = std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0;
    return static_cast<float>(degrees);
}

}  // namespace

std::optional<float> ProjectTurn(const ProjectGlobals& g)
{
    // Gives nothing when the project's orientation text is not a number.
    return RotationOfText(g.ProjectRecord[ProjectField::Orientation]);
}

void SketchEditor::start(const std::vector<std::vector<std::string>>* heldLevels)
{
    std::vector<std::string> lines;
    std::string problem;
    // A read failure becomes the problem text, and startFrom then starts with one empty level.
    try {
        lines = ReadLines(SketchFilePath());
    } catch (const FileError& e) {
        problem = "The sketch file \"sketch\\bld_mtx.all\" could not be read: " + FileErrorReason(e.number()) + ".";
    }
    startFrom(lines, problem, true, heldLevels);
    // The rotation is held before the project's turn is applied, so a differing project turn
    // counts as a change in drawingAsHeld.
    heldRotation_ = g_.BuildingRotation;
    // One orientation: the project's, which Project Information edits, is
    // the sketch's rotation too.
    if (const std::optional<float> turn = ProjectTurn(g_); turn && *turn != g_.BuildingRotation) {
        g_.BuildingRotation = *turn;
        rotationText_ = NumberText(g_.BuildingRotation);
        panel.rotation = NumberTextTrimmed(g_.BuildingRotation);
        drawNorth();
    }
    // Each level starts as its own origin, index L holding L; index 0 is unused.
    levelOrigin_.clear();
    for (int L = 0; L <= g_.LevelCount; ++L)
        levelOrigin_.push_back(L);
    heldLevels_.clear();
    // The held drawing is taken from the level files startFrom has just written.
    for (int L = 1; L <= g_.LevelCount; ++L)
        heldLevels_.push_back(ReadLinesOrNone(LevelFilePath(L)));
}

void SketchEditor::keepHeld(std::vector<std::vector<std::string>> levels, float rotation)
{
    heldLevels_ = std::move(levels);
    heldRotation_ = rotation;
}

namespace {

// Whether zone z of a level stands on some cell that zone z held in the
// drawing the project's zones were made from (or held none there).
bool ZoneStandsWhereItStood(const std::vector<std::string>& level, const std::vector<std::string>& held, int z)
{
    LevelData now, was;
    ReadLevelLines(level, now);
    ReadLevelLines(held, was);
    // A zone that held no cell in the held drawing counts as standing where it stood.
    bool heldAny = false;
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c) {
            if (was.cells[r][c] != z)
                continue;
            heldAny = true;
            if (now.cells[r][c] == z)
                return true;
        }
    return !heldAny;
}

// Each project zone's accepted name put on its zone line of its level, so
// that a zone has one name whichever window renamed it last. With the
// drawing the zones were made from, only a zone standing where it stood is
// that zone: another drawing's zone of the same number keeps its own name.
// Returns whether a line changed.
bool PutProjectZoneNames(const ProjectGlobals& g, std::vector<std::vector<std::string>>& levels,
                         const std::vector<std::vector<std::string>>* heldLevels = nullptr)
{
    // The zone name fills columns 13..33 of zone z's line (index 5 + z), and the values start at
    // column 34.
    constexpr std::size_t kNameAt = 13, kValuesAt = 34;
    bool changed = false;
    for (int p = 1; p <= std::min(g.ZoneCount, kMaxZones); ++p) {
        const std::string& key = g.ZoneFileIds[static_cast<std::size_t>(p)];
        const std::size_t dash = key.find('-');
        if (!IsValidZoneKey(key) || dash == std::string::npos)
            continue;
        // The key is "level-zone". Text that atoi cannot read gives 0, which the range check below
        // skips.
        const int L = std::atoi(key.substr(0, dash).c_str()), z = std::atoi(key.substr(dash + 1).c_str());
        std::string name = TrimBlanks(g.ZoneTable[2][static_cast<std::size_t>(p)]);
        if (L < 1 || static_cast<std::size_t>(L) > levels.size() || z < 1 || z > kLevelZones || name.empty() ||
            levels[static_cast<std::size_t>(L - 1)].size() <= static_cast<std::size_t>(5 + z))
            continue;
        std::string& line = levels[static_cast<std::size_t>(L - 1)][static_cast<std::size_t>(5 + z)];
        // Lines too short to hold the name, and names already equal, are left byte for byte.
        if (line.size() < kValuesAt || TrimBlanks(line.substr(kNameAt, kValuesAt - kNameAt)) == name)
            continue;
        if (heldLevels != nullptr && static_cast<std::size_t>(L) <= heldLevels->size() &&
            !ZoneStandsWhereItStood(levels[static_cast<std::size_t>(L - 1)],
                                    (*heldLevels)[static_cast<std::size_t>(L - 1)], z))
            continue;
        // The name is cut to 20 characters and padded to 21, so the values stay at column 34 and
        // at least one blank follows the name.
        name.resize(std::min(name.size(), kValuesAt - kNameAt - 1));
        name.resize(kValuesAt - kNameAt, ' ');
        line = line.substr(0, kNameAt) + name + line.substr(kValuesAt);
        changed = true;
    }
    return changed;
}

}  // namespace

void SketchEditor::startFrom(const std::vector<std::string>& lines, std::string problem, bool projectNames,
                             const std::vector<std::vector<std::string>>* heldLevels)
{
    g_.UnitsIndex = g_.UnitsFlag - 1;
    g_.BuildingFloorArea = g_.SketchFloorArea;
    showBuildingArea();
    s_.storyCount = 0;
    mode_ = Mode::Rectangle;
    eraseMode_ = false;
    gridSizeTyped_ = false;
    // Default grid sizes of 2 for feet and 1 otherwise, until the level lines give theirs.
    s_.gridSize = g_.UnitsFlag == 1 ? 2.0f : 1.0f;
    panel.gridSize = NumberTextTrimmed(s_.gridSize);
    g_.SketchZone = 1;
    drawColor_ = kZoneColors[0];
    for (int z = 1; z <= kLevelZones; ++z)
        zoneAreas_[z] = 0;
    panel.zoneArea = "Zn area= 0";
    level_ = LevelData{};

    SketchSplit split;
    if (problem.empty())
        split = SplitSketchLines(lines, g_.UnitsFlag == 2 && g_.SketchTemplateCopied == 1);
    // An unreadable or unusable file is reported, and the sketch is rebuilt from one empty level.
    // That level has the default grid, 1 floor, room height 12 in feet or 3.5 otherwise, and
    // default zone names.
    if (!problem.empty() || !split.usable) {
        if (problem.empty())
            problem = split.problem;
        Dialogs().messageBox(FromCp1252(problem + "  The sketch starts with one empty level; leave it with \"<< Back\" "
                                         "without drawing to keep the project's zones as they are."),
                             msg::OkOnly | msg::Exclamation, "Sketch file not usable");
        LevelData empty;
        empty.header[kHeaderGridSize] = s_.gridSize;
        empty.header[kHeaderFloors] = 1;
        empty.header[kHeaderRoomHeight] = g_.UnitsFlag == 1 ? 12 : 3.5;
        empty.roomHeight = static_cast<float>(empty.header[kHeaderRoomHeight]);
        for (int k = 1; k <= kLevelZones; ++k)
            empty.names[k] = DefaultZoneName(1, k);
        split = SplitSketchLines(LevelFileLines(empty), false);
    } else if (!split.problem.empty()) {
        Dialogs().messageBox(FromCp1252(split.problem), msg::OkOnly | msg::Exclamation, "Sketch levels");
    }
    // Project names go into the levels only when the file itself was usable.
    if (projectNames && problem.empty())
        PutProjectZoneNames(g_, split.levels, heldLevels);

    g_.LevelCount = static_cast<int>(split.levels.size());
    for (int L = 1; L <= g_.LevelCount; ++L) {
        const auto& block = split.levels[static_cast<std::size_t>(L - 1)];
        try {
            // A level file that cannot be written is reported, and the remaining levels are still
            // written.
            WriteLines(LevelFilePath(L), block);
        } catch (const FileError& e) {
            ReportFileError(e);
        }
        const float floors = static_cast<float>(HeaderValue(block[2]));
        const float height = static_cast<float>(HeaderValue(block[3]));
        s_.gridSize = static_cast<float>(HeaderValue(block[0]));
        g_.LevelFloors[static_cast<std::size_t>(L)] = floors;
        g_.LevelRoomHeights[static_cast<std::size_t>(L)] = height;
        s_.levelHeights[L] = floors * height;
        s_.storyCount += floors;
        currentLevelFloors_ = floors;
    }
    panel.gridSize = NumberTextTrimmed(s_.gridSize);
    g_.BuildingRotation = static_cast<float>(split.rotation);
    rotationText_ = NumberText(g_.BuildingRotation);
    panel.rotation = NumberTextTrimmed(g_.BuildingRotation);

    // Floor-area tally and the zone rectangles of every level.
    g_.BuildingFloorArea = 0;
    for (int L = 1; L <= g_.LevelCount; ++L) {
        const auto& block = split.levels[static_cast<std::size_t>(L - 1)];
        g_.BuildingFloorArea += static_cast<float>(TextValue(block[5].size() > 14 ? block[5].substr(14) : ""));
        for (int k = 1; k <= kLevelZones; ++k)
            s_.rects[L][k] = ZoneLineRect(block[static_cast<std::size_t>(5 + k)]);
    }
    g_.SketchFloorArea = g_.BuildingFloorArea;
    showBuildingArea();
    // Level 0 makes stepLevelUp(true) land on level 1 and load it.
    g_.CurrentLevel = 0;
    g_.SketchTemplateCopied = 0;
    // mouseDownX_ of 0 keeps the readBack below from resetting zone names.
    mouseDownX_ = 0;
    stepLevelUp(true);
    readBack();
    g_.NextStepHint = 1;
}

void SketchEditor::loadLevel(int L, bool skipHeader)
{
    const std::vector<std::string> lines = ReadLinesOrNone(LevelFilePath(L));
    // Panel names go into the level first, so a file without zone lines keeps them.
    for (int k = 1; k <= kLevelZones; ++k)
        level_.names[k] = panel.names[k];
    level_.roomHeight = g_.LevelRoomHeights[static_cast<std::size_t>(L)];
    ReadLevelLines(lines, level_, skipHeader);
    for (int k = 1; k <= kLevelZones && 6 + k <= static_cast<int>(lines.size()); ++k) {
        panel.names[k] = Trimmed(level_.names[k]);
        s_.rects[L][k] = level_.zones[k];
    }
    // The height held for the level is replaced only when the file has zone lines.
    if (static_cast<int>(lines.size()) > 6)
        g_.LevelRoomHeights[static_cast<std::size_t>(L)] = level_.roomHeight;
    useDefaultNames();
}

void SketchEditor::useDefaultNames()
{
    // Empty names and names that want the default get the default for the current level.
    for (int k = 1; k <= kLevelZones; ++k)
        if (panel.names[k].empty() || WantsDefaultName(panel.names[k]))
            panel.names[k] = DefaultZoneName(g_.CurrentLevel, k);
}

void SketchEditor::stepLevelUp(bool starting)
{
    g_.CurrentLevel += 1;
    bool load = true;
    // Stepping below level 1 stays on level 1 without reloading.
    if (g_.CurrentLevel < 1) {
        g_.CurrentLevel = 1;
        load = false;
    } else if (g_.CurrentLevel > g_.LevelCount) {
        if (g_.LevelCount >= kMaxSketchLevels) {
            Dialogs().messageBox(FromCp1252("The sketch holds at most " + std::to_string(kMaxSketchLevels) +
                                   " levels.  Use the number of floors of a level for identical floors."),
                                 msg::OkOnly | msg::Exclamation, "Maximum Levels Exceeded");
            g_.CurrentLevel = g_.LevelCount;
            load = false;
        } else if (Dialogs().messageBox(
                       "Maximum number of floors will be exceeded!  Do you wish to add another level?",
                       msg::YesNo | msg::Exclamation, "Maximum Levels Exceeded") != msg::Yes) {
            levelJustAdded_ = false;
            g_.CurrentLevel = g_.LevelCount;
            load = false;
        } else {
            // The new level is the top level's lines, padded or cut to kLevelLineCount.
            std::vector<std::string> top = ReadLinesOrNone(LevelFilePath(g_.LevelCount));
            top.resize(kLevelLineCount);
            try {
                WriteLines(LevelFilePath(g_.CurrentLevel), top);
            } catch (const FileError& e) {
                ReportFileError(e);
            }
            levelJustAdded_ = true;
            s_.storyCount += 1;
            g_.LevelCount += 1;
            // The new level has origin 0, so it belongs to no level of the held drawing.
            levelOrigin_.resize(static_cast<std::size_t>(g_.LevelCount) + 1, 0);
            // The copy adds one floor of the top level's plan, whatever the
            // number of floors the top level stands for.
            g_.BuildingFloorArea += static_cast<float>(level_.header[kHeaderFloorArea]);
            g_.LevelFloors[static_cast<std::size_t>(g_.CurrentLevel)] = 1;
            panel.floors = "1";
            level_.header[kHeaderFloors] = 1;
            level_.header[kHeaderSectionArea] = level_.header[kHeaderFloorArea];
        }
    }
    const int L = g_.CurrentLevel;
    const std::size_t l = static_cast<std::size_t>(L);
    if (load) {
        // levelJustAdded_ is passed as skipHeader, and redraw then underlays the copied plan.
        loadLevel(L, levelJustAdded_);
        // The grid and the turn are the building's, whichever level they
        // were typed on: only a start takes them from a level's lines.
        if (L == 1 && starting) {
            s_.gridSize = static_cast<float>(level_.header[kHeaderGridSize]);
            panel.gridSize = NumberTextTrimmed(s_.gridSize);
            g_.BuildingRotation = static_cast<float>(level_.header[kHeaderRotation]);
        }
        g_.LevelFloors[l] = static_cast<float>(level_.header[kHeaderFloors]);
        g_.LevelRoomHeights[l] = static_cast<float>(level_.header[kHeaderRoomHeight]);
        // A level's height is its floors × room height.
        s_.levelHeights[L] = g_.LevelFloors[l] * g_.LevelRoomHeights[l];
        panel.ceiling = NumberTextTrimmed(g_.LevelRoomHeights[l]);
        panel.level = "Level= " + LevelSuffix(L);
        redraw();
    }
    showStories();
    panel.floors = NumberTextTrimmed(g_.LevelFloors[l]);
    currentLevelFloors_ = g_.LevelFloors[l];
    g_.SketchFloorArea = g_.BuildingFloorArea;
    if (changed)
        changed();
}

void SketchEditor::levelUp()
{
    // The shown level is written before the step, so its strokes reach its file; readBack then
    // reads the newly drawn picture.
    writeLevelFile();
    stepLevelUp();
    readBack();
}

void SketchEditor::levelDown()
{
    writeLevelFile();
    // Minus 2, then plus 1 in stepLevelUp, is one level down. From level 1 this gives 0, which
    // stepLevelUp turns back to 1 without reloading.
    g_.CurrentLevel -= 2;
    stepLevelUp();
    readBack();
}

CheckedTable<bool, 0, kLevelZones> SketchEditor::usedZones() const
{
    CheckedTable<bool, 0, kLevelZones> used{};
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c)
            used[level_.cells[r][c]] = true;
    return used;
}

LevelData SketchEditor::levelOnScreen() const
{
    const int L = g_.CurrentLevel;
    const auto used = usedZones();
    LevelData lv = level_;
    for (int k = 1; k <= kLevelZones; ++k) {
        lv.names[k] = panel.names[k];
        // A zone whose cells are all gone loses its rectangle.
        lv.zones[k] = used[k] ? s_.rects[L][k] : ZoneRect{};
    }
    const std::size_t l = static_cast<std::size_t>(L);
    // The header takes the building's grid and turn and this level's floors and room height as
    // held, not the values read from the file.
    lv.header[kHeaderGridSize] = s_.gridSize;
    lv.header[kHeaderRotation] = g_.BuildingRotation;
    lv.header[kHeaderFloors] = g_.LevelFloors[l];
    lv.header[kHeaderRoomHeight] = g_.LevelRoomHeights[l];
    lv.roomHeight = g_.LevelRoomHeights[l];
    return lv;
}

namespace {

// A level's floor area at a grid, as the read-back totals it: each zone's
// cells summed, then rounded to one decimal.
double LevelFloorArea(const CellGrid& cells, float grid)
{
    // Each zone's area is summed in float and rounded to 0.1 before the totals are added. For
    // example, 3 cells at grid 0.3 give 0.27, then 0.3.
    const float cell = grid * grid;
    CheckedTable<float, 0, kLevelZones> zones{};
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c)
            if (cells[r][c] != 0)
                zones[cells[r][c]] += cell;
    double area = 0;
    for (int z = 1; z <= kLevelZones; ++z)
        area += CheckedRound(zones[z], 1);
    return area;
}

// A level's lines saying the building's grid and turn, with its floor areas
// at that grid as the level's read-back totals them; false when they
// already did (the lines are then left byte for byte).
bool PutBuildingHeader(std::vector<std::string>& block, float grid, float rotation)
{
    // Header item k sits on line k - 1.
    const auto at = [](int k) { return static_cast<std::size_t>(k - 1); };
    if (block.size() <= at(kHeaderSectionArea))
        return false;
    const auto put = [&block, &at](int k, float value) {
        block[at(k)] = SketchHeaderLine(kLevelHeaderLabels[static_cast<std::size_t>(k)], value);
    };
    bool changed = false;
    // Compared as floats, so text that parses to the same float is not rewritten.
    if (static_cast<float>(HeaderValue(block[at(kHeaderRotation)])) != rotation) {
        put(kHeaderRotation, rotation);
        changed = true;
    }
    // A new grid recomputes the floor area from the cells, and the section area as floor area ×
    // floors.
    if (static_cast<float>(HeaderValue(block[at(kHeaderGridSize)])) != grid) {
        LevelData level;
        ReadLevelLines(block, level);
        const double floorArea = LevelFloorArea(level.cells, grid);
        const float floors = static_cast<float>(HeaderValue(block[at(kHeaderFloors)]));
        put(kHeaderGridSize, grid);
        put(kHeaderFloorArea, static_cast<float>(floorArea));
        put(kHeaderSectionArea, static_cast<float>(floorArea * floors));
        changed = true;
    }
    return changed;
}

}  // namespace

void SketchEditor::writeLevelFile()
{
    const int L = g_.CurrentLevel;
    if (L < 1 || L > kMaxSketchLevels)
        return;
    const auto used = usedZones();
    // The shown level, with panel names and held header values, replaces the loaded one before
    // writing.
    level_ = levelOnScreen();
    // A zone no cell holds any more is gone.
    for (int k = 1; k <= kLevelZones; ++k) {
        if (!used[k]) {
            zoneAreas_[k] = 0;
            s_.rects[L][k] = ZoneRect{};
        }
    }
    try {
        // One file error stops the writes of the remaining levels too.
        WriteLines(LevelFilePath(L), LevelFileLines(level_));
        // Every level says the grid and turn typed on this one.
        for (int other = 1; other <= std::min(g_.LevelCount, kMaxSketchLevels); ++other) {
            if (other == L)
                continue;
            std::vector<std::string> block = ReadLinesOrNone(LevelFilePath(other));
            if (PutBuildingHeader(block, s_.gridSize, g_.BuildingRotation))
                WriteLines(LevelFilePath(other), block);
        }
    } catch (const FileError& e) {
        ReportFileError(e);
    }
}

namespace {

// A level that moves down keeps the names the user gave its zones; the
// names the sketch made ("Zone 3-1") follow the new level number.
void RenameDefaultZoneNames(std::vector<std::string>& block, int from, int to)
{
    // Only a name that exactly matches the old default at column 13, followed by a blank or the
    // end, is renamed.
    if (from == to)
        return;
    for (int k = 1; k <= kLevelZones; ++k) {
        const std::size_t i = static_cast<std::size_t>(5 + k);
        if (i >= block.size())
            break;
        std::string& line = block[i];
        const std::string was = DefaultZoneName(from, k), now = DefaultZoneName(to, k);
        if (line.size() < 13 || line.compare(13, was.size(), was) != 0 ||
            (line.size() > 13 + was.size() && line[13 + was.size()] != ' '))
            continue;
        // The text after the name keeps its column. A shorter new name is padded, and a longer one
        // eats only blanks. For example, level 10 becoming 9 inserts one blank.
        std::string rest = line.substr(13 + was.size());
        if (now.size() < was.size())
            rest.insert(0, was.size() - now.size(), ' ');
        else
            rest.erase(0, std::min(rest.find_first_not_of(' '), now.size() - was.size()));
        line = line.substr(0, 13) + now + rest;
    }
}

}  // namespace

void SketchEditor::eraseAll()
{
    const std::size_t l = static_cast<std::size_t>(g_.CurrentLevel);
    // A level of two floors or more is pointed to the floors box instead of being erased.
    if (RoundToInt(TextValue(panel.floors)) >= 2) {
        Dialogs().messageBox("Since there is more than one floor at this level, you can simple revise the "
                             "(Num.Flrs./Level) text box to reflect the number of floors you want to be included "
                             "at this level.",
                             msg::OkOnly, "Simply revise number of floors at this level.");
        return;
    }
    currentLevelFloors_ = g_.LevelFloors[l];
    if (Dialogs().messageBox("Are you sure?", msg::YesNo,
                             "Warning - Drawing at this floor level will be permanently removed.") != msg::Yes)
        return;
    const int answer = Dialogs().messageBox(
        "Click YES to remove entire floor; Click NO to erase and revise this floor; Click CANCEL to keep drawing "
        "as is.",
        msg::YesNoCancel, "Remove this Floor?  Building Height would be Reduced by one story!");
    if (answer == msg::Yes) {
        if (g_.LevelCount <= 1) {
            // A sketch needs one level: the only one is cleared instead.
            Dialogs().messageBox("This is the only level of the building; it cannot be removed.  Its drawing "
                                 "is erased instead.",
                                 msg::OkOnly | msg::Exclamation, "Erase All");
        } else {
            // The working sketch file stays as it is until "<< Back": the
            // level files are the draft, so "Cancel Changes" still returns
            // to the sketch the window opened with.
            std::vector<std::vector<std::string>> keep;
            for (int L = 1; L <= g_.LevelCount; ++L)
                if (L != g_.CurrentLevel) {
                    keep.push_back(ReadLinesOrNone(LevelFilePath(L)));
                    // A kept level is renamed from its old number to its new place, keep.size().
                    RenameDefaultZoneNames(keep.back(), L, static_cast<int>(keep.size()));
                    // A grid or turn typed on the level removed stays the building's.
                    PutBuildingHeader(keep.back(), s_.gridSize, g_.BuildingRotation);
                }
            // The removed level's origin is dropped, so the other levels keep theirs. startFrom
            // resets the origins, so they are put back after it.
            std::vector<int> origin = levelOrigin_;
            if (static_cast<std::size_t>(g_.CurrentLevel) < origin.size())
                origin.erase(origin.begin() + g_.CurrentLevel);
            startFrom(JoinLevels(keep), {});
            levelOrigin_ = origin;
            return;
        }
    } else if (answer != msg::No) {
        return;
    }
    // Only the picture is cleared; the level's cells stay until the next readBack.
    picture.clear();
    drawPaletteAndGrid();
    drawNorth();
    if (changed)
        changed();
}

// ---- Mouse

void SketchEditor::paintCell(double x, double y, QRgb color)
{
    // Snaps down to the cell's corner and fills that whole cell.
    const double cx = std::floor(x / kScreenCellSize) * kScreenCellSize;
    const double cy = std::floor(y / kScreenCellSize) * kScreenCellSize;
    picture.fillBox(cx, cy, cx + kScreenCellSize, cy + kScreenCellSize, color);
}

// The colour at the read-back point of the cell under (x, y), so that a grid
// dot or a letter under the pointer does not count as the cell's colour.
static QRgb CellColorAt(const SketchPicture& p, double x, double y)
{
    // Clamping to 899 and 599 maps a press on the far edge into the last cell.
    const double cx = std::floor(std::min(x, 899.0) / kScreenCellSize) * kScreenCellSize;
    const double cy = std::floor(std::min(y, 599.0) / kScreenCellSize) * kScreenCellSize;
    return p.colorAt(cx + 5, cy + 2.5);
}

void SketchEditor::mouseDown(int button, double x, double y)
{
    // mouseDownX_ is read by readBack: a press at x of 1 or more allows the name reset there.
    mouseDownX_ = static_cast<int>(std::trunc(x));
    panel.local = "Dim: 0., 0.";
    const float cell = s_.gridSize * s_.gridSize;
    if (InDrawingArea(x, y)) {
        if (button == 1) {
            startX_ = GridPoint(x);
            startY_ = GridPoint(y);
        }
        if (mode_ == Mode::GridFill && button == 1) {
            // GridFill toggles: a cell of some zone is painted white and that zone loses a cell,
            // and an empty cell gets the current zone's colour and area. cellPaint_ then stays as
            // the stroke's paint for the drag.
            const int z = ZoneOfColor(CellColorAt(picture, x, y));
            if (z != 0) {
                cellPaint_ = kWhite;
                zoneAreas_[z] = CheckedRound(zoneAreas_[z] - cell, 1);
            } else {
                cellPaint_ = drawColor_;
                zoneAreas_[zone()] = CheckedRound(zoneAreas_[zone()] + cell, 1);
            }
            paintCell(x, y, cellPaint_);
            showZoneArea(zoneAreas_[zone()]);
        }
    } else if (x < kPalette) {
        eraseMode_ = false;
        // Between two squares no colour matches: the zone stays as it was.
        const int z = ZoneOfColor(picture.colorAt(x, y));
        if (z != 0) {
            g_.SketchZone = z;
            drawColor_ = kZoneColors[static_cast<std::size_t>(z - 1)];
        }
        showZoneArea(CheckedRound(zoneAreas_[zone()], 0));
    }
    if (changed)
        changed();
}

void SketchEditor::mouseMove(int button, double x, double y)
{
    if (!InDrawingArea(x, y))
        return;
    const double gx = GridPoint(x), gy = GridPoint(y);
    panel.global = "X,Y=" + realText(gx) + "," + realText(gy);
    if ((button & 1) != 0) {
        panel.local = std::string("Dim: ") + (gx > startX_ ? ">" : "<") + realText(std::abs(gx - startX_)) + ", " +
                      (gy > startY_ ? "^" : "v") + realText(std::abs(gy - startY_));
        if (mode_ == Mode::Guideline && bandChanged)
            bandChanged(SketchCanvas::Band::Line, startX_, startY_, gx, gy);
        if (mode_ == Mode::Rectangle && bandChanged)
            bandChanged(SketchCanvas::Band::Rect, startX_, startY_, gx, gy);
        if (mode_ == Mode::GridFill) {
            const QRgb picked = CellColorAt(picture, x, y);
            if (picked != cellPaint_) {
                const float cell = s_.gridSize * s_.gridSize;
                // The current zone gains a cell only when painting colour onto a cell not already
                // its own. Whatever zone the cell held loses one. Erasing in white only subtracts.
                if (cellPaint_ != kWhite && picked != drawColor_)
                    zoneAreas_[zone()] = CheckedRound(zoneAreas_[zone()] + cell, 1);
                paintCell(x, y, cellPaint_);
                const int z = ZoneOfColor(picked);
                if (z != 0)
                    zoneAreas_[z] = CheckedRound(zoneAreas_[z] - cell, 1);
                showZoneArea(CheckedRound(zoneAreas_[zone()], 0));
            }
        }
    }
    if (changed)
        changed();
}

void SketchEditor::mouseUp(int button, double x, double y)
{
    // Releases over the palette do nothing, and the band stays as drawn.
    if (x < kPalette)
        return;
    if (bandChanged)
        bandChanged(SketchCanvas::Band::None, 0, 0, 0, 0);
    if (InDrawingArea(x, y) && button == 1) {
        const double ex = GridPoint(x), ey = GridPoint(y);
        if (mode_ == Mode::Guideline) {
            // In the grid-dot colour, never zone 1's black, so that a line
            // over a cell's read-back point cannot make it zone 1.
            picture.line(startX_, startY_, ex, ey, kDotColor, Qt::DotLine);
        }
        if (mode_ == Mode::Rectangle) {
            const double left = std::min(startX_, ex), right = std::max(startX_, ex);
            const double top = std::max(startY_, ey), bottom = std::min(startY_, ey);
            const int L = g_.CurrentLevel;
            if (!eraseMode_) {
                // A release within 5 units in both directions counts as a click and draws nothing,
                // and it also skips the readBack below.
                if (right - left < 5 && top - bottom < 5)
                    return;  // a click without dragging
                const int z = zone();
                picture.fillBox(left, top, right, bottom, drawColor_);
                ZoneRect& rect = s_.rects[L][z];
                const QString name = FromCp1252(panel.names[z]);
                const double w = picture.textWidth(name, kNameSize);
                // The name is centred across the box and placed half the height below the top,
                // rounded to 10. For example, top 100 and bottom 40 give floor(3.5) × 10 = 30, so
                // nameY is 70.
                rect.nameX = RoundToInt(left + ((right - left) - w) / 2);
                rect.nameY = RoundToInt(top - 10 * std::floor((top - bottom) * 0.5 / 10 + 0.5));
                picture.text(rect.nameX, rect.nameY, name, drawColor_, kNameSize);
                const double scale = s_.gridSize / kScreenCellSize;
                // Sets the zone's area to the rectangle's; the readBack below recounts it from the
                // cells.
                zoneAreas_[z] = CheckedRound(scale * scale * (right - left) * (top - bottom), 1);
                rect.left = static_cast<float>(left);
                rect.top = static_cast<float>(top);
                rect.right = static_cast<float>(right);
                rect.bottom = static_cast<float>(bottom);
                showZoneArea(zoneAreas_[z]);
                showBuildingArea();
            } else {
                picture.fillBox(left, top, right, bottom, kWhite);
                int found = 0;
                // A zone is cleared only when the erase box covers its whole stored rectangle. The
                // first such zone wins.
                for (int z = 1; z <= kLevelZones && found == 0; ++z) {
                    const ZoneRect& r = s_.rects[L][z];
                    if (left <= r.left && right >= r.right && bottom <= r.bottom && top >= r.top)
                        found = z;
                }
                if (found != 0) {
                    zoneAreas_[found] = 0;
                    s_.rects[L][found] = ZoneRect{};
                    panel.zoneArea = "Zn area= 0";
                } else {
                    Dialogs().messageBox(
                        "It appears that you have removed only a portion of a zone.  Click the zone color icon in "
                        "the left column and re-sketch a rectangle over the remaining area of that zone.  If you "
                        "want to undo the deletion, click the zone color in the left column and re-draw the "
                        "complete zone as it was. You will then be free to delete again if desired.",
                        msg::OkOnly, "Total zone area not removed.");
                }
            }
        }
    }
    // Every release rereads the cells from the picture, so the picture is what the level holds.
    readBack();
    eraseMode_ = false;
    // InputSaved 0 marks the project as unsaved.
    g_.InputSaved = 0;
    drawPaletteAndGrid();
    if (changed)
        changed();
}

void SketchEditor::setMode(Mode m)
{
    mode_ = m;
    eraseMode_ = false;
}

void SketchEditor::eraseWindow()
{
    mode_ = Mode::Rectangle;
    eraseMode_ = true;
}

// ---- Display

void SketchEditor::chooseZone(int z)
{
    if (z < 1 || z > kLevelZones)
        return;
    g_.SketchZone = z;
    drawColor_ = kZoneColors[static_cast<std::size_t>(z - 1)];
    showZoneArea(zoneAreas_[z]);
    eraseMode_ = false;
    if (changed)
        changed();
}

void SketchEditor::drawPaletteAndGrid()
{
    for (int k = 0; k < kLevelZones; ++k) {
        // Palette squares are 14 units tall and stacked every 16, with zone 1's square spanning
        // 481..495 and zone 2's 465..479.
        const double bottom = 496 - 16 * k - 17 + 2;
        picture.fillBox(-99, bottom, -99 + 14, bottom + 14, kZoneColors[static_cast<std::size_t>(k)]);
    }
    for (int y = 0; y <= 600; y += 10)
        for (int x = 0; x <= 900; x += 10)
            picture.point(x, y, kDotColor, (x % 40 == 0 && y % 40 == 0) ? 2 : 1);
}

void SketchEditor::drawNorth()
{
    // Clears the compass box left of the drawing, then draws a red arrow and outline turned by the
    // typed rotation. A circle, fixed N, E, S and W letters and a fixed blue arrow follow.
    picture.fillBox(-40, 0, 0, 40, kWhite);
    const double r = TextValue(rotationText_);
    const QPointF c(-20, 20);
    const QPointF tip = Toward(r, 20, c);
    auto seg = [&](QPointF a, QPointF b, QRgb color) { picture.line(a.x(), a.y(), b.x(), b.y(), color, Qt::SolidLine, 2); };
    seg(c, tip, kCompassRed);
    seg(tip, Toward(r + 140, 6, tip), kCompassRed);
    seg(tip, Toward(r - 140, 6, tip), kCompassRed);
    QPointF p = c;
    const double turns[4][2] = {{90, 8}, {180, 8}, {270, 16}, {0, 8}};
    for (const auto& t : turns) {
        const QPointF q = Toward(r + t[0], t[1], p);
        seg(p, q, kCompassRed);
        p = q;
    }
    seg(p, c, kCompassRed);
    picture.circle(-20, 20, 12, kZoneColors[1], 2);
    const struct {
        const char* letter;
        double x, y;
    } labels[] = {{"N", -23, 52}, {"E", -8, 24}, {"S", -23, 6}, {"W", -38, 24}};
    for (const auto& l : labels)
        picture.text(l.x, l.y, QString::fromLatin1(l.letter), 0x000000, 7);
    seg({-20, 31}, {-20, 42}, kCompassBlue);
    seg({-20, 42}, {-17, 36}, kCompassBlue);
    seg({-20, 42}, {-23, 36}, kCompassBlue);
}

void SketchEditor::redraw()
{
    picture.clear();
    const int L = g_.CurrentLevel;
    // Underlays the rectangles of the level below, or of this level itself just after it was added
    // as a copy. The flag is then cleared, so the next redraw underlays the level below.
    const int outlined = levelJustAdded_ ? L : L - 1;
    levelJustAdded_ = false;
    if (outlined >= 1 && outlined <= kMaxSketchLevels) {
        for (int z = 1; z <= kLevelZones; ++z) {
            const ZoneRect& r = s_.rects[outlined][z];
            // A left edge of 0 or less marks a zone with no rectangle.
            if (r.left > 0) {
                picture.fillBox(r.left, r.top, r.right, r.bottom, kUnderlayFill);
                picture.outlineBox(r.left, r.top, r.right, r.bottom, kDotColor, Qt::DotLine);
            }
        }
    }
    for (int row = 1; row <= kSketchRowCount; ++row)
        for (int c = 1; c <= kSketchColumnCount; ++c) {
            const int v = level_.cells[row][c];
            if (v >= 1 && v <= kLevelZones)
                picture.fillBox(10.0 * (c - 1), 10.0 * (row - 1), 10.0 * c, 10.0 * row,
                                kZoneColors[static_cast<std::size_t>(v - 1)]);
        }
    for (int z = 1; z <= kLevelZones; ++z) {
        ZoneRect& r = s_.rects[L][z];
        // A zone with no name position loses its rectangle here.
        if (r.nameX < 1) {
            r.left = r.top = r.right = r.bottom = 0;
            continue;
        }
        picture.text(r.nameX, r.nameY, FromCp1252(panel.names[z]), kZoneColors[static_cast<std::size_t>(z - 1)], kNameSize);
    }
    drawPaletteAndGrid();
    drawNorth();
    if (changed)
        changed();
}

void SketchEditor::readBack()
{
    const float cell = s_.gridSize * s_.gridSize;
    for (int z = 1; z <= kLevelZones; ++z)
        zoneAreas_[z] = 0;
    level_.header[kHeaderFloorArea] = 0;
    level_.header[kHeaderSectionArea] = 0;
    for (int r = 1; r <= kSketchRowCount; ++r) {
        for (int c = 1; c <= kSketchColumnCount; ++c) {
            // Each cell is sampled at half a cell across and a quarter up from its lower edge.
            const QRgb color = picture.colorAt((c - 0.5) * kScreenCellSize, (r - 0.75) * kScreenCellSize);
            if (color == kWhite || color == kUnderlayFill) {
                level_.cells[r][c] = 0;
                continue;
            }
            // A line or a name over the read-back point leaves the cell its
            // zone, and the zone its area: the conversion counts the cell.
            if (const int z = ZoneOfColor(color); z != 0)
                level_.cells[r][c] = z;
            // A colour that is neither white, underlay nor a zone colour keeps the cell's earlier
            // zone, which still gets its area.
            if (const int z = level_.cells[r][c]; z >= 1 && z <= kLevelZones)
                zoneAreas_[z] += cell;
        }
    }
    for (int z = 1; z <= kLevelZones; ++z) {
        // Each zone is rounded to 0.1 before the level's floor area sums them.
        zoneAreas_[z] = CheckedRound(zoneAreas_[z], 1);
        level_.header[kHeaderFloorArea] += zoneAreas_[z];
    }
    const int L = g_.CurrentLevel;
    const std::size_t l = static_cast<std::size_t>(std::max(0, L));
    level_.header[kHeaderSectionArea] = level_.header[kHeaderFloorArea] * g_.LevelFloors[l];
    showZoneArea(CheckedRound(zoneAreas_[zone()], 0));
    tallyBuildingArea();
    showBuildingArea();
    // Runs only after a mouse press at x of 1 or more. A zone left with no area gets the default
    // name and loses its name position, and then held names go back to zones standing on their old
    // cells.
    if (mouseDownX_ >= 1 && L >= 1 && L <= kMaxSketchLevels) {
        for (int z = 1; z <= kLevelZones; ++z) {
            if (zoneAreas_[z] != 0)
                continue;
            panel.names[z] = DefaultZoneName(L, z);
            ZoneRect& r = s_.rects[L][z];
            r.nameX = r.nameY = 0;
            r.top = r.bottom = 0;
        }
        nameZonesWhereTheyStood();
    }
    if (changed)
        changed();
}

// A zone erased and painted again on cells it held when the sketch opened
// is that zone: the default name its erasure gave it becomes its own again.
void SketchEditor::nameZonesWhereTheyStood()
{
    const int L = g_.CurrentLevel;
    const std::size_t l = static_cast<std::size_t>(std::max(L, 0));
    // A level added since start has origin 0 and gets no held names.
    const int origin = l < levelOrigin_.size() ? levelOrigin_[l] : 0;
    if (origin < 1 || static_cast<std::size_t>(origin) > heldLevels_.size())
        return;
    LevelData held;
    ReadLevelLines(heldLevels_[static_cast<std::size_t>(origin - 1)], held);
    CheckedTable<bool, 0, kLevelZones> stands{};
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c)
            if (const int z = level_.cells[r][c]; z >= 1 && z <= kLevelZones && held.cells[r][c] == z)
                stands[z] = true;
    for (int z = 1; z <= kLevelZones; ++z) {
        const std::string name = Trimmed(held.names[z]);
        // Only a default name is replaced, and only by a held name that is not a default one.
        if (stands[z] && WantsDefaultName(panel.names[z]) && !name.empty() && !WantsDefaultName(name))
            panel.names[z] = name;
    }
}

std::vector<SketchCanvas::Label> SketchEditor::labels() const
{
    std::vector<SketchCanvas::Label> out;
    const int L = g_.CurrentLevel;
    if (L < 1 || L > kMaxSketchLevels)
        return out;
    for (int z = 1; z <= kLevelZones; ++z) {
        const ZoneRect& r = s_.rects[L][z];
        // Labels go only to zones with a name position and a positive area.
        if (r.nameX >= 1 && zoneAreas_[z] > 0)
            out.push_back({double(r.nameX), double(r.nameY), FromCp1252(Trimmed(panel.names[z])),
                           kZoneColors[static_cast<std::size_t>(z - 1)]});
    }
    return out;
}

// ---- Entry boxes

void SketchEditor::floorsTyped(const std::string& text)
{
    const int L = g_.CurrentLevel;
    const std::size_t l = static_cast<std::size_t>(L);
    panel.floors = text;
    // Level 1 always stands for one floor; an emptied box, text that is no
    // number ("1,5"), a 0 or more floors than a level stands for is an
    // entry not yet finished. None changes the floors or the totals, so that
    // the number typed next is taken from the count held; the keys stay in
    // the box and << Back names it if they stay.
    const std::optional<double> typed = BoxNumber(text);
    if (!typed || L < 2)
        return;
    const double value = *typed;
    // The count is the value floored, so 2.7 gives 2. Values from kMaxLevelFloors + 1 up are not
    // taken.
    if (value < 1 || value >= kMaxLevelFloors + 1.0)
        return;
    const float now = static_cast<float>(std::floor(value));
    g_.LevelFloors[l] = now;
    s_.levelHeights[L] = g_.LevelRoomHeights[l] * now;
    // The old count is at least 1, so the ratio below never divides by 0. For example, from 2 to 3
    // floors the story count grows by 1 and every zone area by 1.5.
    const float old = MaxValue(currentLevelFloors_, 1.0f);
    currentLevelFloors_ = old;
    s_.storyCount += now - old;
    level_.header[kHeaderSectionArea] = level_.header[kHeaderFloorArea] * now;
    tallyBuildingArea();
    showBuildingArea();
    const float ratio = now / old;
    for (int z = 1; z <= kLevelZones; ++z)
        zoneAreas_[z] *= ratio;
    showZoneArea(CheckedRound(zoneAreas_[zone()], 0));
    showStories();
    currentLevelFloors_ = g_.LevelFloors[l];
    if (changed)
        changed();
}

void SketchEditor::ceilingChanged(const std::string& text)
{
    const int L = g_.CurrentLevel;
    const std::size_t l = static_cast<std::size_t>(std::max(0, L));
    panel.ceiling = text;
    // Anything but a number is no height: 0, which << Back refuses.
    g_.LevelRoomHeights[l] = static_cast<float>(BoxNumber(text).value_or(0));
    // The level's height is set only for a level number of 0 or more.
    if (L >= 0)
        s_.levelHeights[L] = g_.LevelFloors[l] * g_.LevelRoomHeights[l];
}

void SketchEditor::gridSizeTyped(const std::string& text)
{
    // The flag stays set while the typed text is not a usable grid, and clears once one is taken.
    gridSizeTyped_ = true;
    panel.gridSize = text;
    const float previous = s_.gridSize;
    const float typed = static_cast<float>(BoxNumber(text).value_or(0));
    // A grid size of 0 would make every area 0: the old size stays until a
    // usable one is typed.
    if (!GridSizeTaken(typed, g_.UnitsFlag == 2) || previous <= 0)
        return;
    s_.gridSize = typed;
    // The level's own lines total its floor at the new grid too.
    level_.header[kHeaderFloorArea] = LevelFloorArea(level_.cells, typed);
    level_.header[kHeaderSectionArea] =
        level_.header[kHeaderFloorArea] * g_.LevelFloors[static_cast<std::size_t>(std::max(0, g_.CurrentLevel))];
    // Areas grow with the square of the grid ratio. For example, from 2 to 3 every zone area is
    // multiplied by 2.25.
    const float f = (typed / previous) * (typed / previous);
    tallyBuildingArea();
    g_.SketchFloorArea = g_.BuildingFloorArea;
    showBuildingArea();
    gridSizeTyped_ = false;
    for (int z = 1; z <= kLevelZones; ++z)
        zoneAreas_[z] *= f;
    showZoneArea(CheckedRound(zoneAreas_[zone()], 0));
    if (changed)
        changed();
}

void SketchEditor::gridSizeClicked()
{
    if (g_.CurrentLevel >= 2)
        Dialogs().messageBox("Grid size change can only be made from first level", msg::OkOnly | msg::Question,
                             "Grid Size Change");
}

void SketchEditor::rotationChanged(const std::string& text)
{
    // The sign is kept: the compass turns by the typed value, and the
    // surfaces must turn the same way.
    panel.rotation = text;
    // Text that is no number yet ("1E+", "-") turns nothing; << Back
    // refuses it if it stays.
    const std::optional<float> turn = RotationOfText(text);
    if (!turn)
        return;
    g_.BuildingRotation = *turn;
    rotationText_ = NumberText(g_.BuildingRotation);
    compassErasedFirst_ = true;
    drawNorth();
    if (changed)
        changed();
}

void SketchEditor::rotationClicked()
{
    if (g_.CurrentLevel >= 2)
        Dialogs().messageBox("This will rotate the entire building and zones equally on all floor levels.",
                             msg::OkOnly | msg::Question, "Rotation Change");
}

void SketchEditor::drawingSheetSetup()
{
    const QString answer = Dialogs().inputBox(
        "Enter the horizontal dimension represented by your drawing sheet.  Must be at least the maximum outside "
        "dimension of your planned building.",
        "Drawing Scale", FromCp1252(NumberText(s_.drawingSheetWidth)));
    // An empty answer, as from Cancel, leaves the grid as it is.
    if (answer.isEmpty())
        return;
    const float grid = SheetGridSize(TextValue(answer.toLatin1().toStdString()));
    if (grid <= 0) {
        Dialogs().messageBox("The drawing sheet must stand for a width above 0.  The grid size stays " +
                                 FromCp1252(NumberText(s_.gridSize)) + ".",
                             msg::OkOnly | msg::Exclamation, "Drawing Scale");
        return;
    }
    // The cells of a wider sheet would stand for floor areas the engine refuses.
    if (const bool metres = g_.UnitsFlag == 2; !GridSizeTaken(grid, metres)) {
        // The sheet sets grid sizes in halves.
        const double most = std::floor(MaxGridSize(metres) * 2) / 2;
        Dialogs().messageBox("The drawing sheet may stand for a width of at most " +
                                 FromCp1252(NumberTextTrimmed(most * 90)) + " (a grid size of " +
                                 FromCp1252(NumberTextTrimmed(most)) + ").  The grid size stays " +
                                 FromCp1252(NumberText(s_.gridSize)) + ".",
                             msg::OkOnly | msg::Exclamation, "Drawing Scale");
        return;
    }
    s_.gridSize = grid;
    // The sheet width is kept as grid × 90, rounded.
    s_.drawingSheetWidth = RoundToInt(grid * 90.0);
    panel.gridSize = NumberTextTrimmed(grid);
    // The same cells now stand for another area.
    readBack();
    if (changed)
        changed();
}

void SketchEditor::setName(int zone, const std::string& text)
{
    std::string clean;
    // Control characters become blanks, so the name stays one line of the level file. `zone` is
    // not range-checked here.
    for (char c : text)
        clean += (static_cast<unsigned char>(c) < 32) ? ' ' : c;
    panel.names[zone] = clean;
}

// ---- Leaving

std::vector<std::string> SketchEditor::sketchLines() const
{
    // Nothing is written: a Save Dwg refused or cancelled leaves the
    // working files as they were.
    const int current = g_.CurrentLevel;
    std::vector<std::vector<std::string>> levels;
    for (int L = 1; L <= g_.LevelCount; ++L)
        levels.push_back(L == current ? LevelFileLines(levelOnScreen()) : ReadLinesOrNone(LevelFilePath(L)));
    return JoinLevels(levels);
}

namespace {

// A zone name as the drawing means it: a default name (" Zone 1-3", or
// none) is the default whatever it says.
std::string DrawnName(const std::string& name)
{
    // Names that want the default all compare as empty.
    return WantsDefaultName(name) ? std::string() : TrimBlanks(name);
}

bool SameRect(const ZoneRect& a, const ZoneRect& b)
{
    return a.nameX == b.nameX && a.nameY == b.nameY && a.left == b.left && a.top == b.top && a.right == b.right &&
           a.bottom == b.bottom;
}

}  // namespace

void PutProjectNamesInSketchFile(const ProjectGlobals& g)
{
    // A read failure passes on as an exception.
    const std::vector<std::string> lines = ReadLines(SketchFilePath());
    SketchSplit split = SplitSketchLines(lines, false);
    // Only the names change: a file the split would write otherwise stays.
    if (!split.usable || !split.problem.empty() || JoinLevels(split.levels) != lines ||
        !PutProjectZoneNames(g, split.levels))
        return;
    WriteLines(SketchFilePath(), JoinLevels(split.levels));
}

bool SketchEditor::drawingAsHeld() const
{
    const std::size_t levels = static_cast<std::size_t>(std::max(g_.LevelCount, 0));
    // A changed level count or rotation already makes the drawing differ from the one held.
    if (levels != heldLevels_.size() || g_.BuildingRotation != heldRotation_)
        return false;
    for (std::size_t L = 1; L <= levels; ++L) {
        // A level removed, added or moved makes the drawing differ.
        if (L >= levelOrigin_.size() || levelOrigin_[L] != static_cast<int>(L))
            return false;
        LevelData now, was;
        if (static_cast<int>(L) == g_.CurrentLevel)
            now = levelOnScreen();
        else
            ReadLevelLines(ReadLinesOrNone(LevelFilePath(static_cast<int>(L))), now);
        ReadLevelLines(heldLevels_[L - 1], was);
        // What the conversion takes from the level: its grid, floors and
        // room height as the model holds them, its cells and names; and
        // where each zone's name stands.
        if ((L == 1 && s_.gridSize != static_cast<float>(was.header[kHeaderGridSize])) ||
            g_.LevelFloors[L] != static_cast<float>(was.header[kHeaderFloors]) ||
            g_.LevelRoomHeights[L] != static_cast<float>(was.header[kHeaderRoomHeight]))
            return false;
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                if (now.cells[r][c] != was.cells[r][c])
                    return false;
        CheckedTable<bool, 0, kLevelZones> drawn{};
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                drawn[now.cells[r][c]] = true;
        for (int k = 1; k <= kLevelZones; ++k) {
            if (DrawnName(now.names[k]) != DrawnName(was.names[k]))
                return false;
            // Name positions count only for zones that still have cells.
            if (drawn[k] && !SameRect(now.zones[k], was.zones[k]))
                return false;
        }
    }
    return true;
}

bool SketchEditor::convert(bool ask)
{
    ConversionInput in;
    in.unitsFlag = g_.UnitsFlag;
    in.gridSize = s_.gridSize;
    // Index 0 of floors and room heights is filler, so level L sits at index L.
    in.floors.push_back(0);
    in.roomHeights.push_back(0);
    for (int L = 1; L <= g_.LevelCount; ++L) {
        in.levels.push_back(ReadLinesOrNone(LevelFilePath(L)));
        in.floors.push_back(g_.LevelFloors[static_cast<std::size_t>(L)]);
        in.roomHeights.push_back(g_.LevelRoomHeights[static_cast<std::size_t>(L)]);
    }
    in.rotation = g_.BuildingRotation;
    in.rotationText = rotationText_;
    in.buildingType = g_.BuildingType;
    in.latitude = g_.StationLatitude;
    in.windowSizerApplied = g_.WindowSizerApplied;
    for (std::size_t e = 0; e < 5; ++e)
        in.elevWindowFraction[e] = g_.SizerWindowPercent[e] / 100;
    in.heldRotation = heldRotation_;
    in.levelOrigin = levelOrigin_;
    in.heldLevels = heldLevels_;
    // Origins are padded with 0 for levels added since start.
    in.levelOrigin.resize(static_cast<std::size_t>(g_.LevelCount) + 1, 0);
    in.newZone = ProjectTypeZoneDefaults(g_);
    if (ask) {
        // Asked on a copy, so that Cancel leaves the project as it was.
        auto trial = std::make_unique<ProjectGlobals>(g_);
        ConversionResult probe = ConvertWithSizer(in, *trial);
        // Typed values whose drawn size changed: one question, before any other.
        if (!probe.typedGround.empty()) {
            const int answer = Dialogs().messageBox(FromCp1252(TypedGroundText(probe, g_.UnitsFlag)),
                                                    msg::YesNoCancel | msg::Question, kTypedGroundTitle);
            if (answer == msg::Cancel)
                return false;
            // "No" takes the drawn sizes, and the probe is run again on a fresh copy, so the glass
            // question sees the chosen sizes.
            in.takeDrawnSizes = answer == msg::No;
            trial = std::make_unique<ProjectGlobals>(g_);
            probe = ConvertWithSizer(in, *trial);
        }
        if (probe.asks() &&
            Dialogs().messageBox(FromCp1252(GlassRemovedText(probe, g_.UnitsFlag)),
                                 msg::OkCancel | msg::Exclamation, FromCp1252(GlassRemovedTitle(probe))) != msg::Ok)
            return false;
    }
    // The project globals are converted before the write, also when the write then fails.
    const ConversionResult result = ConvertWithSizer(in, g_);
    try {
        WriteConversion(result);
    } catch (const FileError& e) {
        ReportFileError(e);
        return false;
    }
    // The conversion's problems are shown only when asking.
    for (const std::string& p : ask ? result.problems : std::vector<std::string>{})
        Dialogs().messageBox(FromCp1252(p), msg::OkOnly | msg::Exclamation, "Sketch Conversion");
    completeZones();
    return true;
}

// The zone tables made whole at once, as the zone list makes them: a save
// before the zone list was opened would write a new zone without its number
// ("-", which Open refuses) and every zone with the surfaces it had before.
void SketchEditor::completeZones()
{
    // Rows 1..3 of the zone table get the ids, the labels and the area text.
    for (int i = 1; i <= std::min(g_.ZoneCount, kMaxZones); ++i) {
        const auto z = static_cast<std::size_t>(i);
        g_.ZoneTable[1][z] = g_.ZoneFileIds[z];
        g_.ZoneTable[2][z] = g_.ZoneLabels[z];
        // An area text that already says the zone's area keeps its form.
        if (static_cast<float>(TextValue(g_.ZoneTable[3][z])) != g_.ZoneAreas[z] || TrimBlanks(g_.ZoneTable[3][z]).empty())
            g_.ZoneTable[3][z] = NumberText(g_.ZoneAreas[z]);
        const std::string& key = g_.ZoneFileIds[z];
        // Surfaces are read only for zones not already done, with a valid key and an existing
        // surface file.
        if (g_.ZoneDone[z] == 1 || !IsValidZoneKey(key) || !std::filesystem::is_regular_file(ZoneSurfaceFilePath(key)))
            continue;
        int done = 0;
        try {
            g_.ZoneSurfaceCount[z] = ReadZoneSurfaceFile(g_, i, ZoneSurfaceFilePath(key), g_.ZoneSurfaceCount[z], &done);
        } catch (const FileError&) {
            // On a read error, the count becomes the number of surfaces read before it.
            g_.ZoneSurfaceCount[z] = done;  // the zone list reports it
        }
    }
}

}  // namespace korvelt
