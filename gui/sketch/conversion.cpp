#include "gui/sketch/conversion.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/loaders.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/project/unitwriters.h"
#include "gui/sketch/sketchmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <tuple>

namespace korvelt {

namespace {

constexpr int kNorth = 1, kEast = 2, kSouth = 3, kWest = 4;

const char* const kWallExposure = "2   ";
const char* const kRoofExposure = "6   ";
const char* const kSlabExposure = "7   ";
const std::array<const char*, 5> kShadeCodeTexts = {" N0.", " R1.", " L1.", " F", " T"};

struct Step {
    int dr, dc;
};
// Outward step, left and right diagonal steps of sides 1..4 (left and right
// as seen looking out from the wall).
const std::array<Step, 5> kOutward = {Step{0, 0}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
const std::array<Step, 5> kLeftDiagonal = {Step{0, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
const std::array<Step, 5> kRightDiagonal = {Step{0, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

using PlanCells = std::vector<std::pair<int, int>>;

struct EdgeRecord {
    int zone = 0;
    int side = 1;
    int left = 0;
    int right = 0;
    float facing = 0;
    std::string exposure = kWallExposure;
    int count = 0;
    // The cells whose side the wall is: where it stands in the plan.
    PlanCells cells;
};

bool SameSurface(const EdgeRecord& a, const EdgeRecord& b)
{
    return a.zone == b.zone && a.side == b.side && a.left == b.left && a.right == b.right &&
           a.facing == b.facing && a.exposure == b.exposure;
}

// The conversion's own view of a level: row 1 is the top (north) row.
using Plan = CheckedTable<CheckedTable<int, 0, kSketchColumnCount + 1>, 0, kSketchRowCount + 1>;

bool Inside(int r, int c)
{
    return r >= 1 && r <= kSketchRowCount && c >= 1 && c <= kSketchColumnCount;
}

// Cell rows of a level file, top row first.
Plan ReadPlan(const std::vector<std::string>& lines)
{
    Plan m;
    for (int r = 1; r <= kSketchRowCount; ++r) {
        const std::size_t i = static_cast<std::size_t>(30 + r);
        if (i >= lines.size())
            break;
        const std::string& row = lines[i];
        const int width = std::min<int>(static_cast<int>(row.size()), kSketchColumnCount);
        for (int c = 1; c <= width; ++c)
            m[r][c] = CellValue(row[static_cast<std::size_t>(c - 1)]);
    }
    return m;
}

std::string ZoneName16(const std::vector<std::string>& lines, int zone)
{
    const std::size_t i = static_cast<std::size_t>(5 + zone);
    if (i >= lines.size() || lines[i].size() < 14)
        return std::string();
    return lines[i].substr(13, kSketchZoneNameKept);
}

// Elevation 0..3 of an azimuth 0..360.
int ElevationOf(float azimuth)
{
    const int e = static_cast<int>(std::floor((azimuth + 45) / 90));
    return e >= 4 ? 0 : e;
}

std::string WithoutBlanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

std::string Padded(const std::string& key, const std::string& item)
{
    std::string line = key;
    AppendAtColumn(line, 6, item);
    return line;
}

int ExposureNumber(const std::string& exposure)
{
    return static_cast<int>(TextValue(exposure));
}

using ZoneCounts = CheckedTable<int, 0, kLevelZones>;

// One surface row as the zone held it before the conversion.
struct HeldSurface {
    int id = 0, orientation = 0, exposure = 0, glazingId = 0, blinds = 0;
    float area = 0, glass = 0, slope = 0, diffuse = 0, sill = 0, top = 0, refl = 0;
    std::string shade, swb;
    int row = 0;      // its row in the zone window
    PlanCells cells;  // where it stood in the drawing, when known
    // The surface the drawing the project was made from made for this row,
    // when it is known: what the row holds beyond it was typed.
    std::optional<SurfaceValues> made;
    // A row the drawing did not make: the user's own, kept as it is.
    bool added = false;
    // A wall carried whole to another zone: the key the row was held under.
    std::string carriedFrom;
    // A part of a typed wall already asked about as a whole.
    bool askedWhole = false;
    // Who set each column (the record's, as the project holds the row).
    SurfaceWho who;
};

// Whether column c of a held row is the user's: as the record says; for a
// row read without its record, as the comparison (`differs`) says.
bool ColumnTyped(const HeldSurface& h, std::size_t c, bool differs)
{
    return UsersValue(h.who[c], differs);
}

// The record's column of shade item i (0..2).
std::size_t ShadeColumn(std::size_t i)
{
    return i == 0 ? kWhoSurfaceShade : kWhoSurfaceColumns - 3 + i;
}
using ZoneValues = CheckedTable<float, 0, kLevelZones>;

// Everything the project holds for one zone besides what the drawing gives
// it (key, name, area, floors, surfaces): its fields, switches, people, the
// window sizer's values and where the user is with it.
struct ZoneDescription {
    std::array<std::string, kZoneFields + 1> fields;
    std::array<int, kEditorFields + 1> changed{};
    float areaPerPerson = 0;
    std::string natVent, daylight, economizer;
    int listed = 0, done = 0, defaultsPending = 0, glazingSized = 0;
    int natVentChanged = 0, daylightChanged = 0, economizerChanged = 0;
    ZoneWho who;  // who set its area, people and fields (its rows: as the conversion makes them)
    std::array<float, 6> elevFraction{}, pfGround{}, pfUpper{};
};

ZoneDescription TakeZoneDescription(const ProjectGlobals& g, std::size_t z)
{
    ZoneDescription d;
    for (std::size_t k = 1; k <= kZoneFields; ++k)
        d.fields[k] = g.ZoneTable[k][z];
    for (std::size_t k = 1; k <= kEditorFields; ++k)
        d.changed[k] = g.ZoneFieldChanged[k][z];
    d.areaPerPerson = g.ZoneAreaPerPerson[z];
    d.natVent = g.ZoneNatVent[z];
    d.daylight = g.ZoneDaylight[z];
    d.economizer = g.ZoneEconomizer[z];
    d.listed = g.ZoneListed[z];
    d.done = g.ZoneDone[z];
    d.defaultsPending = g.ZoneDefaultsPending[z];
    d.glazingSized = g.ZoneGlazingSized[z];
    d.natVentChanged = g.ZoneNatVentChanged[z];
    d.daylightChanged = g.ZoneDaylightChanged[z];
    d.economizerChanged = g.ZoneEconomizerChanged[z];
    d.who = g.WhoSetRecord.zones[z];
    for (std::size_t e = 0; e < 6; ++e) {
        d.elevFraction[e] = g.ZoneElevWindowFraction[z][e];
        d.pfGround[e] = g.ZoneElevPfGround[z][e];
        d.pfUpper[e] = g.ZoneElevPfUpper[z][e];
    }
    return d;
}

void PutZoneDescription(ProjectGlobals& g, std::size_t z, const ZoneDescription& d)
{
    for (std::size_t k = 1; k <= kZoneFields; ++k)
        g.ZoneTable[k][z] = d.fields[k];
    for (std::size_t k = 1; k <= kEditorFields; ++k)
        g.ZoneFieldChanged[k][z] = d.changed[k];
    g.ZoneAreaPerPerson[z] = d.areaPerPerson;
    g.ZoneNatVent[z] = d.natVent;
    g.ZoneDaylight[z] = d.daylight;
    g.ZoneEconomizer[z] = d.economizer;
    g.ZoneListed[z] = d.listed;
    g.ZoneDone[z] = d.done;
    g.ZoneDefaultsPending[z] = d.defaultsPending;
    g.ZoneGlazingSized[z] = d.glazingSized;
    g.ZoneNatVentChanged[z] = d.natVentChanged;
    g.ZoneDaylightChanged[z] = d.daylightChanged;
    g.ZoneEconomizerChanged[z] = d.economizerChanged;
    g.WhoSetRecord.zones[z] = d.who;
    for (std::size_t e = 0; e < 6; ++e) {
        g.ZoneElevWindowFraction[z][e] = d.elevFraction[e];
        g.ZoneElevPfGround[z][e] = d.pfGround[e];
        g.ZoneElevPfUpper[z][e] = d.pfUpper[e];
    }
}

// A zone the sketch makes: the building type's fields and switches, the
// window sizer's values as the first place no zone holds has them (the
// sizer gives them to every place), waiting for its first OK.
ZoneDescription NewZoneDescription(const ConversionInput& in, const ProjectGlobals& g)
{
    const ZoneDescription spare =
        TakeZoneDescription(g, static_cast<std::size_t>(std::clamp(g.ZoneCount + 1, 1, kMaxZones)));
    ZoneDescription d;
    d.elevFraction = spare.elevFraction;
    d.pfGround = spare.pfGround;
    d.pfUpper = spare.pfUpper;
    for (std::size_t k = 4; k <= 30; ++k)
        if (k != 5 && k != 10)
            d.fields[k] = in.newZone.fields[k];
    d.areaPerPerson = in.newZone.areaPerPerson > 0 ? in.newZone.areaPerPerson : g.AreaPerPersonDefault;
    d.natVent = in.newZone.natVent;
    d.daylight = in.newZone.daylight;
    d.economizer = g.EnvelopeEconomizer;
    d.defaultsPending = 1;
    return d;
}

// The key a zone the project holds goes by in the drawing as it now stands:
// its level may have moved down. A zone whose level is gone gets a key no
// drawn zone has.
std::string IdentityKey(const ConversionInput& in, const std::string& key)
{
    const std::size_t dash = key.find('-');
    if (in.levelOrigin.empty() || dash == std::string::npos)
        return key;
    const int was = std::atoi(key.substr(0, dash).c_str());
    for (std::size_t L = 1; L < in.levelOrigin.size(); ++L)
        if (in.levelOrigin[L] == was)
            return LevelSuffix(static_cast<int>(L)) + key.substr(dash);
    return "#" + key;
}

// What the stages of one conversion share: its input, the project tables it
// sets, the result it builds and the values fixed for the whole run.
struct ConversionRun {
    ConversionRun(const ConversionInput& input, ProjectGlobals& globals, ConversionResult& result)
        : in(input), g(globals), out(result)
    {
    }

    const ConversionInput& in;
    ProjectGlobals& g;
    ConversionResult& out;
    bool ip = true;
    float grid = 0;
    float cellArea = 0;
    int levelCount = 0;
    float total = 0;     // building height
    float rotation = 0;  // 0..360
    // The surfaces the zones held before, by zone key: what the user typed
    // on them follows the wall, not the row number.
    // Keyed by the zone's key in the drawing as it now stands.
    std::map<std::string, std::vector<HeldSurface>> held;
    std::map<std::string, std::string> heldNames;
    std::map<std::string, std::string> heldKeys;  // the key each held zone had
    std::map<std::string, float> heldAreas;
    // The building's floor area as the project holds it, when it holds one.
    std::optional<float> heldFloorArea;
    // Zones standing as they were drawn (cells, roof, floors and height of
    // their level, grid): their areas are the ones the project holds, so a
    // save in the other units or a turn sums nothing again.
    std::set<std::string> drawnAsHeld;
    std::map<std::string, ZoneDescription> described;
    // Held zones whose number was drawn again elsewhere: the zone drawn is
    // new, and the one held goes with what it held.
    std::set<std::string> renewed;
    // Per project zone (as out.zones), per surface row: the cells a wall
    // stands on; none for a roof or slab.
    std::vector<std::vector<PlanCells>> madePlaces;
    // The mark the next typed wall split into parts takes in the record.
    int nextWholeMark = 1;
    ZoneDescription newZone;
    // Zones declared new that gave up the name of the zone their number
    // held: (level, zone, name) for their lines of the rebuilt drawing.
    std::vector<std::tuple<int, int, std::string>> renamedLines;
    // What the drawing the project was made from gave, by the zone's key
    // now: each zone's floor area, and the building's.
    std::map<std::string, float> madeAreas;
    std::optional<float> madeFloorArea;
    // Each zone's floor area as the other units' drawing of the same sketch
    // gives it, written back in these units as a save there and back does:
    // the text a drawn area holds after a save in the other units.
    std::map<std::string, float> madeOtherUnitsAreas;
    // How far the zone areas the project holds stand from those, zone
    // floors counted, where nothing was typed: what a save in the other
    // units moved them; and half the last digit of each of their texts,
    // which such a save rounded them to.
    float madeNoise = 0;
    float madeRounding = 0;
    // Zones standing on the cells and floors they were drawn with: their
    // floor area is the one the project holds, whatever the heights.
    std::set<std::string> floorAsHeld;
    // Surfaces the user removed in the zone window, by the zone's key now:
    // wall edges (row, column, side 1..4) and roof or slab kinds.
    std::map<std::string, std::set<std::tuple<int, int, int>>> removedEdges;
    // The edges of the walls the user kept, the same way.
    std::map<std::string, std::set<std::tuple<int, int, int>>> keptEdges;
    std::map<std::string, std::set<int>> removedKinds;
    // Parts of held walls that now stand on another zone's outline (a zone
    // merged, split or painted over), by the key of the zone they stand in.
    std::map<std::string, std::vector<HeldSurface>> carried;
    float below = 0;  // height of the levels converted so far
    bool zonesDropped = false;
    std::string sill;
    std::string top;
    float bandDepth = 0;
};

// One level on its way to zones: its cells, its surface records and its
// per-zone values.
struct LevelWork {
    int L = 0;
    bool topLevel = false;
    float H = 0;  // from this level's floor to the top of the building
    const std::vector<std::string>* lines = nullptr;
    Plan m;
    Plan above;  // the level above; empty on the top level
    ZoneCounts cells{}, roofCells{};
    int zmax = 0;
    std::vector<EdgeRecord> rec;
    ZoneCounts project{};  // project zone of each zone, 0 when none
    ZoneValues area{};
    ZoneValues band{};
};

// Id, area and direction of one record's surface.
struct SurfaceBasics {
    bool wall = false;
    bool roof = false;
    float area = 0;
    float azimuth = 0;
    int elevation = 0;
    std::string id;
};

float FloorsOf(const ConversionInput& in, int L)
{
    return static_cast<std::size_t>(L) < in.floors.size() ? in.floors[L] : 0.0f;
}

float RoomHeightOf(const ConversionInput& in, int L)
{
    return static_cast<std::size_t>(L) < in.roomHeights.size() ? in.roomHeights[L] : 0.0f;
}

// The rotation taken into 0..360, so that every azimuth and elevation stays in
// range whatever the box held.
float RotationWithinCircle(float degrees)
{
    // No turn can be taken from a value beyond every number (a sketch file
    // that says so): the plan stays as drawn rather than every azimuth
    // becoming no number at all.
    if (!std::isfinite(degrees))
        return 0.0f;
    float rotation = std::fmod(degrees, 360.0f);
    if (rotation < 0)
        rotation += 360.0f;
    return rotation;
}

// Every surface of every zone the project holds, by zone key.
void HoldZoneSurfaces(ConversionRun& run)
{
    const ProjectGlobals& g = run.g;
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        const std::size_t p = static_cast<std::size_t>(z);
        if (g.ZoneFileIds[p].empty())
            continue;
        const std::string key = IdentityKey(run.in, g.ZoneFileIds[p]);
        if (run.held.count(key) != 0)
            continue;
        std::vector<HeldSurface>& rows = run.held[key];
        // The name the zone was accepted with, else the one the sketch gave.
        run.heldNames[key] = TrimBlanks(g.ZoneTable[2][p]).empty() ? g.ZoneLabels[p] : g.ZoneTable[2][p];
        run.heldKeys[key] = g.ZoneFileIds[p];
        run.heldAreas[key] = g.ZoneAreas[p];
        run.described[key] = TakeZoneDescription(g, p);
        for (int w = 1; w <= std::min(g.ZoneSurfaceCount[p], kMaxSurfaces); ++w) {
            const std::size_t r = static_cast<std::size_t>(w);
            HeldSurface h;
            h.id = g.SurfaceIds[p][r];
            h.orientation = g.SurfaceOrientations[p][r];
            h.exposure = g.SurfaceExposures[p][r];
            h.glazingId = g.SurfaceGlazingIds[p][r];
            h.blinds = g.SurfaceBlinds[p][r];
            h.area = g.SurfaceAreas[p][r];
            h.glass = g.SurfaceGlassAreas[p][r];
            h.slope = g.SurfaceSlopes[p][r];
            h.diffuse = g.SurfaceDiffuseTrans[p][r];
            h.sill = g.SurfaceSillHeights[p][r];
            h.top = g.SurfaceGlazingTops[p][r];
            h.refl = g.SurfaceGroundRefl[p][r];
            h.shade = g.SurfaceShades[p][r];
            h.swb = g.SurfaceSwb[p][r];
            h.row = w;
            h.who = g.WhoSetRecord.zones[p].surfaces[r];
            rows.push_back(h);
        }
    }
}

// The values fixed for the run; empties the zone tables' totals.
void StartConversionRun(ConversionRun& run)
{
    const ConversionInput& in = run.in;
    run.ip = in.unitsFlag != 2;
    run.grid = in.gridSize;
    run.cellArea = run.grid * run.grid;
    for (int L = 1; L <= run.levelCount; ++L)
        run.total += FloorsOf(in, L) * RoomHeightOf(in, L);
    run.rotation = RotationWithinCircle(in.rotation);
    HoldZoneSurfaces(run);
    for (const ZoneWho& z : run.g.WhoSetRecord.zones)
        for (const SurfaceWho& row : z.surfaces)
            run.nextWholeMark = std::max(run.nextWholeMark, row.wholeMark + 1);
    run.newZone = NewZoneDescription(in, run.g);
    if (double area = 0; IsNumericText(TrimBlanks(run.g.ProjectRecord[ProjectField::FloorArea]), &area))
        run.heldFloorArea = static_cast<float>(area);

    run.g.SketchFloorArea = 0;
    run.g.ZoneCount = 0;
    run.below = 0;
    run.sill = run.ip ? NumberItem(2.5f) : NumberItem(0.75f);
    run.top = run.ip ? NumberItem(7.5f) : NumberItem(2.25f);
    run.bandDepth = run.ip ? 3.0f : 1.0f;
}

// The plan of a level and of the one above it, and the cells of each zone.
void ReadPlans(LevelWork& level, const std::vector<std::vector<std::string>>& levels)
{
    level.m = ReadPlan(*level.lines);
    const Plan& m = level.m;
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c)
            if (m[r][c] != 0) {
                ++level.cells[m[r][c]];
                level.zmax = MaxOf(level.zmax, m[r][c]);
            }
    if (!level.topLevel)
        level.above = ReadPlan(levels[static_cast<std::size_t>(level.L)]);
}

// Level L's cells, their count per zone, the level above and the height
// from this level to the top.
void ReadLevel(ConversionRun& run, int L, LevelWork& level)
{
    level.L = L;
    level.lines = &run.in.levels[static_cast<std::size_t>(L - 1)];
    level.topLevel = L == run.levelCount;
    level.H = run.total - run.below;
    run.below += FloorsOf(run.in, L) * RoomHeightOf(run.in, L);

    ReadPlans(level, run.in.levels);
}

// Whether stepping from (r, c) by s meets an occupied cell before the grid ends.
bool DiagonalMeetsCell(const Plan& m, int r, int c, Step s)
{
    for (int rr = r + s.dr, cc = c + s.dc; Inside(rr, cc); rr += s.dr, cc += s.dc)
        if (m[rr][cc] != 0)
            return true;
    return false;
}

// The facing factor of the nearest occupied cell straight out from the wall
// of (r, c); 0 when the scan leaves the grid.
float FacingFactor(const Plan& m, int r, int c, Step out1, float H, float grid)
{
    const int nr = r + out1.dr, nc = c + out1.dc;
    int steps = 1;
    for (int rr = nr, cc = nc; Inside(rr, cc); rr += out1.dr, cc += out1.dc, ++steps) {
        if (m[rr][cc] != 0) {
            const float d = static_cast<float>(steps - 1) * grid;
            if (d > 0)
                return CheckedRound(std::sin(std::atan(H / d)), 1);
            break;
        }
    }
    return 0;
}

// The wall record of one side of cell (r, c), if that side is exterior.
void AddSideRecord(const LevelWork& level, int r, int c, int side, float grid, std::vector<EdgeRecord>& rec)
{
    const Plan& m = level.m;
    const Step out1 = kOutward[static_cast<std::size_t>(side)];
    const int nr = r + out1.dr, nc = c + out1.dc;
    EdgeRecord e;
    e.zone = m[r][c];
    e.side = side;
    e.cells.push_back({r, c});
    if (!Inside(nr, nc)) {
        rec.push_back(e);
        return;
    }
    if (m[nr][nc] != 0)
        return;
    if (DiagonalMeetsCell(m, r, c, kLeftDiagonal[static_cast<std::size_t>(side)]))
        e.left = 1;
    if (DiagonalMeetsCell(m, r, c, kRightDiagonal[static_cast<std::size_t>(side)]))
        e.right = 2;
    e.facing = FacingFactor(m, r, c, out1, level.H, grid);
    rec.push_back(e);
}

// Edge scan: a wall record for every exterior side of every occupied cell,
// and the roof cells the level above leaves open.
void ScanWallEdges(LevelWork& level, float grid)
{
    for (int r = 1; r <= kSketchRowCount; ++r) {
        for (int c = 1; c <= kSketchColumnCount; ++c) {
            const int z = level.m[r][c];
            if (z == 0)
                continue;
            for (int side = kNorth; side <= kWest; ++side)
                AddSideRecord(level, r, c, side, grid, level.rec);
            if (!level.topLevel && level.above[r][c] == 0)
                ++level.roofCells[z];
        }
    }
}

// Merge edges of one zone, side and shading into one surface.
void MergeWallEdges(std::vector<EdgeRecord>& rec)
{
    std::size_t n = rec.size();
    for (std::size_t k = 0; k < n; ++k) {
        rec[k].count = 1;
        std::size_t j = k + 1;
        while (j < n) {
            if (SameSurface(rec[j], rec[k])) {
                ++rec[k].count;
                rec[k].cells.insert(rec[k].cells.end(), rec[j].cells.begin(), rec[j].cells.end());
                const int keep = rec[j].count;
                rec[j] = rec[n - 1];
                rec[j].count = keep;
                --n;
            } else {
                ++j;
            }
        }
    }
    rec.resize(n);
}

void AppendRoofsAndSlabs(LevelWork& level)
{
    for (int z = 1; z <= level.zmax; ++z) {
        if (level.cells[z] == 0)
            continue;
        if (level.roofCells[z] > 0 || level.topLevel) {
            EdgeRecord roof;
            roof.zone = z;
            roof.exposure = kRoofExposure;
            roof.count = level.roofCells[z];
            level.rec.push_back(roof);
        }
        if (level.L == 1) {
            EdgeRecord slab;
            slab.zone = z;
            slab.exposure = kSlabExposure;
            level.rec.push_back(slab);
        }
    }
}

// Order by zone, by exchanges.
void OrderByZone(std::vector<EdgeRecord>& rec)
{
    const std::size_t n = rec.size();
    for (std::size_t k = 0; k + 1 < n; ++k) {
        std::size_t least = k + 1;
        for (std::size_t j = k + 2; j < n; ++j)
            if (rec[j].zone < rec[least].zone)
                least = j;
        if (rec[least].zone < rec[k].zone)
            std::swap(rec[k], rec[least]);
    }
}

// A roof moves behind its zone's walls, in front of its slab.
void MoveRoofsBehindWalls(std::vector<EdgeRecord>& rec)
{
    const std::size_t n = rec.size();
    for (std::size_t k = 0; k + 1 < n; ++k)
        if (rec[k].exposure == kRoofExposure && rec[k + 1].zone == rec[k].zone &&
            rec[k + 1].exposure != kSlabExposure)
            std::swap(rec[k], rec[k + 1]);
}

// Whether zone z of the level stands on some cell the zone of that key
// held in the drawing the project's zones were made from. Unknown (no such
// drawing, or the zone was not in it): it does.
bool StandsWhereItStood(const ConversionRun& run, const LevelWork& level, int z, const std::string& key)
{
    const auto was = run.heldKeys.find(key);
    if (was == run.heldKeys.end() || run.in.heldLevels.empty())
        return true;
    const std::size_t dash = was->second.find('-');
    if (dash == std::string::npos)
        return true;
    const int L = std::atoi(was->second.substr(0, dash).c_str());
    const int zone = std::atoi(was->second.substr(dash + 1).c_str());
    if (L < 1 || static_cast<std::size_t>(L) > run.in.heldLevels.size())
        return true;
    const Plan held = ReadPlan(run.in.heldLevels[static_cast<std::size_t>(L - 1)]);
    bool heldAny = false;
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c) {
            if (held[r][c] != zone)
                continue;
            heldAny = true;
            if (level.m[r][c] == z)
                return true;
        }
    return !heldAny;
}

// Where the zone of a key stood in the drawing the project's zones were
// made from, drawn on the grid drawn now: that level's lines, the level's
// above it (none on the top level) and the zone's number there. None when
// that drawing or the zone in it is unknown, or the zone was declared new.
struct HeldPlace {
    const std::vector<std::string>* lines = nullptr;
    const std::vector<std::string>* above = nullptr;
    int zone = 0;
};

std::optional<HeldPlace> HeldPlaceOf(const ConversionRun& run, const std::string& key)
{
    const auto was = run.heldKeys.find(key);
    if (run.renewed.count(key) != 0 || run.held.count(key) == 0 || was == run.heldKeys.end())
        return std::nullopt;
    const std::size_t dash = was->second.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    const int L = std::atoi(was->second.substr(0, dash).c_str());
    const int zone = std::atoi(was->second.substr(dash + 1).c_str());
    const std::vector<std::vector<std::string>>& levels = run.in.heldLevels;
    if (L < 1 || static_cast<std::size_t>(L) > levels.size())
        return std::nullopt;
    const std::vector<std::string>& lines = levels[static_cast<std::size_t>(L - 1)];
    if (lines.empty() || static_cast<float>(SketchHeaderValue(lines[kHeaderGridSize - 1])) != run.grid)
        return std::nullopt;
    HeldPlace place;
    place.lines = &lines;
    place.above = static_cast<std::size_t>(L) < levels.size() ? &levels[static_cast<std::size_t>(L)] : nullptr;
    place.zone = zone;
    return place;
}

float HeldHeader(const std::vector<std::string>& lines, int header)
{
    return lines.size() >= static_cast<std::size_t>(header) ? static_cast<float>(SketchHeaderValue(lines[header - 1]))
                                                            : 0.0f;
}

// Whether zone z of the level stands on the cells the zone of its key was
// drawn on, on a level of the same floors: its floor is the one it held,
// whatever digits its area was given and whatever the heights.
bool ZoneFloorAsHeld(const ConversionRun& run, const LevelWork& level, int z, const std::string& key)
{
    const std::optional<HeldPlace> place = HeldPlaceOf(run, key);
    if (!place || HeldHeader(*place->lines, kHeaderFloors) != FloorsOf(run.in, level.L))
        return false;
    const Plan held = ReadPlan(*place->lines);
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c)
            if ((level.m[r][c] == z) != (held[r][c] == place->zone))
                return false;
    return true;
}

// Whether the zone stands as it was drawn in all: its floor as held, under
// the same cover from the level above, at the same room height. Its roof
// and walls are then the ones it held.
bool ZoneDrawnAsHeld(const ConversionRun& run, const LevelWork& level, int z, const std::string& key)
{
    const std::optional<HeldPlace> place = HeldPlaceOf(run, key);
    if (!place || level.topLevel != (place->above == nullptr) ||
        HeldHeader(*place->lines, kHeaderRoomHeight) != RoomHeightOf(run.in, level.L) ||
        !ZoneFloorAsHeld(run, level, z, key))
        return false;
    const Plan heldAbove = place->above ? ReadPlan(*place->above) : Plan{};
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c)
            if (level.m[r][c] == z && !level.topLevel && (level.above[r][c] != 0) != (heldAbove[r][c] != 0))
                return false;
    return true;
}

// Whether a value the project holds differs from what the drawing it was
// made from gave: beyond the digits a save in the other units changes, it
// was typed. Over nothing drawn, nothing is known to be typed.
bool TypedOver(float held, std::optional<float> made)
{
    return made && *made > 0 && std::fabs(held - *made) > std::max(0.001f * std::fabs(*made), 0.06f);
}

// Whether a held row's area is the user's: as the record says; read
// without it, when it differs from what the drawing made for the row.
bool AreaTyped(const HeldSurface& h)
{
    return h.made && ColumnTyped(h, kWhoSurfaceArea, TypedOver(h.area, static_cast<float>(TextValue((*h.made)[1]))));
}

// What the question's answer makes a typed area: Yes keeps it the user's,
// No stores the drawing's.
Who AnsweredWho(const ConversionRun& run)
{
    return run.in.takeDrawnSizes ? Who::Program : Who::User;
}

std::optional<float> Found(const std::map<std::string, float>& values, const std::string& key)
{
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<float>(it->second);
}

// A zone's floor area as the drawing gives it: its cells, to a tenth.
float DrawnArea(int cells, float cellArea)
{
    return CheckedRound(static_cast<double>(cells) * cellArea, 1);
}

// Whether a zone's floor area the project holds was typed. Unmarked (a file
// read), it was when it is no number a drawing of its sketch writes: the
// drawing's own, or, after a save in the other units, the other units'
// drawing's as that save wrote it. An allowance would take a number typed a
// unit off for one of those. Over nothing drawn, nothing is known typed.
bool ZoneAreaTypedOver(const ConversionRun& run, const std::string& key, float held)
{
    const std::optional<float> made = Found(run.madeAreas, key);
    const std::optional<float> other = Found(run.madeOtherUnitsAreas, key);
    return made && *made > 0 && held != *made && !(other && held == *other);
}

// The floor areas the other units' drawing of the sketch (its grid as a
// save in them writes it) gives each zone, as the save back in these units
// writes them; by the zone's key in the sketch.
std::map<std::string, float> OtherUnitsDrawnAreas(const std::vector<std::vector<std::string>>& levels, int unitsFlag)
{
    std::map<std::string, float> areas;
    if (levels.empty() || levels[0].size() < kHeaderGridSize)
        return areas;
    const int here = unitsFlag == 2 ? 2 : 1;
    float grid = 0;
    try {
        grid = static_cast<float>(SketchHeaderValue(
            OtherUnitsSketchHeaderLine(levels[0][kHeaderGridSize - 1], kHeaderGridSize, here)));
    } catch (const ProjectSaveRefused&) {
        return areas;
    }
    const float cellArea = grid * grid;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Plan m = ReadPlan(levels[i]);
        std::map<int, int> cells;
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                if (m[r][c] != 0)
                    ++cells[m[r][c]];
        for (const auto& [z, n] : cells) {
            const std::string text = OtherUnitsZoneText(NumberText(DrawnArea(n, cellArea)), 3, 3 - here);
            if (!text.empty())
                areas[LevelSuffix(static_cast<int>(i) + 1) + "-" + LevelSuffix(z)] =
                    static_cast<float>(TextValue(text));
        }
    }
    return areas;
}

// Zone z of the level becomes the next project zone, unless the project is full.
void AddProjectZone(ConversionRun& run, LevelWork& level, int z)
{
    ProjectGlobals& g = run.g;
    if (g.ZoneCount == kMaxProjectZones) {
        run.zonesDropped = true;
        return;
    }
    const int pz = ++g.ZoneCount;
    const std::size_t p = static_cast<std::size_t>(pz);
    const int L = level.L;
    const std::string key = LevelSuffix(L) + "-" + LevelSuffix(z);
    level.project[z] = pz;
    level.area[z] = DrawnArea(level.cells[z], run.cellArea);
    g.ZoneLabels[p] = ZoneName16(*level.lines, z);
    g.ZoneFileIds[p] = key;
    // A zone is the zone its number held only where it stands on some of
    // its cells; drawn elsewhere it is a new zone.
    if (run.described.count(key) != 0 && !StandsWhereItStood(run, level, z, key))
        run.renewed.insert(key);
    const auto held = run.renewed.count(key) != 0 ? run.described.end() : run.described.find(key);
    // The zone's floor area: one typed over the drawing's stays its number
    // whatever the drawing does, and is no base for anything; one the
    // drawing gave keeps its digits while the floor stays. The roof, the
    // slab and the building's sum come from the drawing (level.area).
    float zoneArea = level.area[z];
    bool typedListed = false, typedTaken = false;
    if (held != run.described.end() && run.heldAreas[key] > 0) {
        const float was = run.heldAreas[key];
        const std::optional<float> made = Found(run.madeAreas, key);
        const Who who = held->second.who.area;
        const bool typed = UsersValue(who, who == Who::Unknown && ZoneAreaTypedOver(run, key, was));
        // A typed area whose floor the edit changed is the user's to decide.
        if (typed && TypedOver(level.area[z], made) && TypedOver(was, level.area[z])) {
            run.out.typedGround.push_back({key, run.heldNames[key], "Flr. Area", was, level.area[z], false, std::nullopt, 0, who});
            typedListed = true;
            typedTaken = run.in.takeDrawnSizes;
        }
        if (typed && !typedTaken)
            zoneArea = was;
        if (ZoneFloorAsHeld(run, level, z, key)) {
            run.floorAsHeld.insert(key);
            if (!typed)
                level.area[z] = zoneArea = was;
            if (ZoneDrawnAsHeld(run, level, z, key))
                run.drawnAsHeld.insert(key);
        }
    }
    // A zone declared new carries nothing of the zone its number held, its
    // name neither: the one the sketch gave that zone becomes the default.
    if (run.renewed.count(key) != 0 && TrimBlanks(g.ZoneLabels[p]) == TrimBlanks(run.heldNames[key])) {
        const std::string name = DefaultZoneName(L, z);
        g.ZoneLabels[p] = name + std::string(kSketchZoneNameKept - name.size(), ' ');
        run.renamedLines.emplace_back(L, z, name);
    }
    // The zone's own name stays as it was written when the drawing says the
    // same, or its first characters: a zone name is cut nowhere.
    if (held != run.described.end()) {
        const std::string& was = run.heldNames[key];
        const std::string drawn = g.ZoneLabels[p], wasTrimmed = TrimBlanks(was);
        if (wasTrimmed == TrimBlanks(drawn) ||
            (!TrimBlanks(drawn).empty() && wasTrimmed.size() > drawn.size() &&
             wasTrimmed.compare(0, drawn.size(), drawn) == 0))
            g.ZoneLabels[p] = was;
    }
    ZoneDescription description = held == run.described.end() ? run.newZone : held->second;
    // Its people follow its area by the area per person its window shows
    // (area over people), as after Open, whatever building type was picked
    // since the count was made. A typed count stays as typed while the area
    // stays; where the area the drawing's answer gives differs, the count is
    // the user's to decide.
    if (held != run.described.end()) {
        const double shownArea = TextValue(description.fields[3]), people = TextValue(description.fields[5]);
        if (shownArea > 0 && people > 0) {
            description.areaPerPerson = static_cast<float>(shownArea / people);
            const float drawnArea = typedListed ? level.area[z] : zoneArea;
            if (UsersValue(description.who.people) && drawnArea != static_cast<float>(shownArea)) {
                const float drawn = CheckedRound(drawnArea / description.areaPerPerson, 0);
                if (drawn != static_cast<float>(people))
                    run.out.typedGround.push_back({key, run.heldNames[key], "People", static_cast<float>(people),
                                                   drawn, true, std::nullopt, 0, description.who.people});
                if (drawn != static_cast<float>(people) && run.in.takeDrawnSizes)
                    description.who.people = Who::Program;
                else
                    description.areaPerPerson = static_cast<float>(zoneArea / people);
            }
        }
    }
    PutZoneDescription(g, p, description);
    if (typedTaken)
        g.WhoSetRecord.zones[p].area = Who::Program;
    g.ZoneAreas[p] = zoneArea;
    g.SketchFloorArea += FloorsOf(run.in, L) * level.area[z];
    g.ZoneFloorMultipliers[p] = RoundToInt(FloorsOf(run.in, L));
    g.ZoneSurfaceCount[p] = 0;
    run.out.zones.push_back(ZoneSurfaces{key, {}});
    run.madePlaces.emplace_back();
    run.out.zoneNames.push_back(Padded(key, g.ZoneLabels[p]));
    run.out.zoneAreas.push_back(Padded(key, NumberText(zoneArea)));
}

// Zone tables and listings.
void AddZoneTablesAndListings(ConversionRun& run, LevelWork& level)
{
    ProjectGlobals& g = run.g;
    if (level.L == 1)
        run.out.zoneAreas.push_back("Zone..Area ");
    for (int z = 1; z <= level.zmax; ++z)
        if (level.cells[z] != 0)
            AddProjectZone(run, level, z);
    if (level.topLevel)
        run.out.zoneNames.push_back("99");
    g.BuildingFloorArea = CheckedRound(g.SketchFloorArea, 0);
    if (level.topLevel) {
        // In the box's form, as Project Information stores it: a turn and
        // a turn back leave the project's "Orient." line as it was.
        g.OrientationText = TrimBlanks(run.in.rotationText);
        run.out.zoneAreas.push_back(run.in.rotationText);
        run.out.zoneAreas.push_back("99");
    }
}

// Slab-edge band: the slab within the band depth of the walls.
void SumSlabEdgeBands(const ConversionRun& run, LevelWork& level)
{
    for (const EdgeRecord& e : level.rec) {
        if (e.exposure != kWallExposure)
            continue;
        level.band[e.zone] += run.bandDepth * (run.grid * static_cast<float>(e.count));
        if (level.band[e.zone] > level.area[e.zone])
            level.band[e.zone] = level.area[e.zone];
    }
}

// Id, area, azimuth and elevation of a wall, roof or slab-edge record.
SurfaceBasics BasicsOf(ConversionRun& run, const LevelWork& level, const EdgeRecord& e)
{
    SurfaceBasics s;
    s.wall = e.exposure == kWallExposure;
    s.roof = e.exposure == kRoofExposure;
    if (s.wall) {
        s.area = CheckedRound(static_cast<double>(e.count) * run.grid * RoomHeightOf(run.in, level.L), 1);
        s.id = " 6  ";
        s.azimuth = WallAzimuth(e.side - 1, run.rotation);
        s.elevation = ElevationOf(s.azimuth);
    } else if (s.roof) {
        s.id = run.in.buildingType == 24 || run.in.buildingType == 33 ? " 2  " : " 1  ";
        s.area = level.topLevel ? CheckedRound(level.area[e.zone], 1)
                                : CheckedRound(static_cast<double>(e.count) * run.cellArea, 1);
        s.elevation = 4;
    } else {
        s.id = " 10 ";
        s.area = CheckedRound(level.band[e.zone], 1);
    }
    return s;
}

// The shade field: the two diagonal obstructions, then the facing factor, the
// overhang of a sunlit wall, or nothing.
std::string ShadeField(const ConversionRun& run, const LevelWork& level, const EdgeRecord& e,
                       const SurfaceBasics& s, std::size_t p)
{
    const int elevation = s.elevation;
    const float latitude = run.in.latitude;
    std::string shade = std::string(kShadeCodeTexts[static_cast<std::size_t>(e.left)]) +
                        kShadeCodeTexts[static_cast<std::size_t>(e.right)];
    if (e.facing > 0) {
        shade += " F";
        shade += e.facing >= 1 ? std::string("1.") : NumberTextTrimmed(e.facing);
    } else if (s.wall && (elevation == 1 || elevation == 3 || (elevation == 0 && latitude < 0) ||
                          (elevation == 2 && latitude > 0))) {
        const float pf = level.L == 1 ? run.g.ZoneElevPfGround[p][static_cast<std::size_t>(elevation)]
                                      : run.g.ZoneElevPfUpper[p][static_cast<std::size_t>(elevation)];
        shade += " T" + WithoutBlanks(NumberText(pf));
    } else {
        shade += " N0.";
    }
    return shade;
}

// Glass from the window sizer; without it the glass the wall held before is
// put back once every surface is known (KeepHeldValues).
std::string GlassText(ConversionRun& run, std::size_t p, int row, const SurfaceBasics& s, float a)
{
    ProjectGlobals& g = run.g;
    float held = 0;
    if (row <= kMaxSurfaces) {
        float& cell = g.SurfaceGlassAreas[p][static_cast<std::size_t>(row)];
        cell = run.in.windowSizerApplied == 1 || run.in.windowSizerApplied == kSizerForNewSurfaces
                   ? CheckedRound(run.in.elevWindowFraction[static_cast<std::size_t>(s.elevation)] * a, g.UnitsIndex)
                   : 0.0f;
        if (run.ip && cell < 1.0f)
            cell = 0;
        held = cell;
    }
    return NumberText(held);
}

// One surface of area a appended to the zone's file; none when a is not above 0.
void AddSurface(ConversionRun& run, ZoneSurfaces& file, std::size_t p, const SurfaceBasics& s,
                const std::string& shade, float a, const std::string& exposure)
{
    if (a <= 0)
        return;
    const int row = ++run.g.ZoneSurfaceCount[p];
    std::string glass = " 0.0";
    if (s.wall || s.roof)
        glass = GlassText(run, p, row, s, a);
    const bool slab = !s.wall && !s.roof;
    file.surfaces.push_back(SurfaceValues{
        s.id, NumberItem(a), NumberItem(slab || s.roof ? 0.0f : s.azimuth), exposure,
        slab || s.roof ? std::string(" N0. N0. N0.") : shade, " 1  ", glass, s.wall ? "90" : "0", "B",
        NumberItem(0), NumberItem(0), run.sill, run.top, "0.0"});
}

// The kind of a surface by its exposure: 0 a wall, 1 a roof, 2 a slab
// edge, 3 an interior slab.
int SurfaceKind(int exposure)
{
    return exposure == 6 ? 1 : exposure == 7 ? 2 : exposure > 70 ? 3 : 0;
}

// Whether the user removed the surface a record makes, in the zone window:
// a wall loses the edges removed (none left: it is not made), a roof or a
// slab part is not made.
bool RemovedByUser(const ConversionRun& run, const LevelWork& level, EdgeRecord& e)
{
    const std::string key = LevelSuffix(level.L) + "-" + LevelSuffix(e.zone);
    if (run.renewed.count(key) != 0)
        return false;
    if (e.exposure == kWallExposure) {
        const auto edges = run.removedEdges.find(key);
        if (edges == run.removedEdges.end())
            return false;
        // A removed wall stays removed while its side stands: what the edit
        // added to it (the zone grown along or out past it) goes with it,
        // unless it stands where a wall the user kept stood.
        const auto along = [&](const std::pair<int, int>& cell) {
            for (const auto& [r, c, side] : edges->second)
                if (side == e.side && (side % 2 == 1 ? c == cell.second : r == cell.first))
                    return true;
            return false;
        };
        const bool touches = std::any_of(e.cells.begin(), e.cells.end(), along);
        const auto kept = run.keptEdges.find(key);
        std::erase_if(e.cells, [&](const std::pair<int, int>& cell) {
            if (edges->second.count({cell.first, cell.second, e.side}) != 0)
                return true;
            return touches && (kept == run.keptEdges.end() || kept->second.count({cell.first, cell.second, e.side}) == 0);
        });
        e.count = static_cast<int>(e.cells.size());
        return e.cells.empty();
    }
    const auto kinds = run.removedKinds.find(key);
    return e.exposure == kRoofExposure && kinds != run.removedKinds.end() && kinds->second.count(1) != 0;
}

bool SlabKindRemoved(const ConversionRun& run, const LevelWork& level, int z, const std::string& exposure)
{
    const std::string key = LevelSuffix(level.L) + "-" + LevelSuffix(z);
    const auto kinds = run.removedKinds.find(key);
    return run.renewed.count(key) == 0 && kinds != run.removedKinds.end() &&
           kinds->second.count(SurfaceKind(ExposureNumber(exposure))) != 0;
}

// Cells of zone z in a plan and their sides on the outside (facing an
// empty cell or the grid's edge): what a zone's slab band is made from.
std::pair<int, int> CellsAndOuterSides(const Plan& m, int z)
{
    int cells = 0, sides = 0;
    for (int r = 1; r <= kSketchRowCount; ++r)
        for (int c = 1; c <= kSketchColumnCount; ++c) {
            if (m[r][c] != z)
                continue;
            ++cells;
            for (int side = kNorth; side <= kWest; ++side) {
                const Step out = kOutward[static_cast<std::size_t>(side)];
                if (!Inside(r + out.dr, c + out.dc) || m[r + out.dr][c + out.dc] == 0)
                    ++sides;
            }
        }
    return {cells, sides};
}

// The slab rows a zone held, when its slab is the one it was drawn with:
// same grid, same cells counted and same outer sides, so the band is what
// it was. The band's depth is the units' the drawing was made in, which a
// save in the other units does not change; none when it must be made anew.
std::vector<const HeldSurface*> KeptSlabRows(const ConversionRun& run, const LevelWork& level, int z)
{
    const std::string key = LevelSuffix(level.L) + "-" + LevelSuffix(z);
    const std::optional<HeldPlace> place = HeldPlaceOf(run, key);
    if (!place)
        return {};
    int sides = 0;
    for (const EdgeRecord& e : level.rec)
        if (e.zone == z && e.exposure == kWallExposure)
            sides += e.count;
    if (CellsAndOuterSides(ReadPlan(*place->lines), place->zone) != std::make_pair(level.cells[z], sides))
        return {};
    std::vector<const HeldSurface*> rows;
    for (const HeldSurface& h : run.held.at(key))
        if (!h.added && SurfaceKind(h.made ? ExposureNumber((*h.made)[3]) : h.exposure) >= 2)
            rows.push_back(&h);
    return rows;
}

// The slab as its edge band and, when the zone is deeper than the band, its
// interior part in the class its depth gives.
void AddSlabSurfaces(ConversionRun& run, const LevelWork& level, const EdgeRecord& e, ZoneSurfaces& file,
                     std::size_t p, const SurfaceBasics& s, const std::string& shade)
{
    // A slab part the user removed is not made again.
    const auto add = [&](float a, const std::string& exposure) {
        if (!SlabKindRemoved(run, level, e.zone, exposure))
            AddSurface(run, file, p, s, shade, a, exposure);
    };
    if (const std::vector<const HeldSurface*> kept = KeptSlabRows(run, level, e.zone); !kept.empty()) {
        // Each part as the drawing made it: an exposure typed over it is
        // put back with the rest of what was typed, so the part is not
        // taken for a surface of the kind typed.
        for (const HeldSurface* h : kept) {
            std::string exposure = std::to_string(h->made ? ExposureNumber((*h->made)[3]) : h->exposure);
            exposure.resize(4, ' ');
            add(h->area, exposure);
        }
        return;
    }
    const float a = level.area[e.zone];
    const float band = level.band[e.zone];
    if (band <= 0.1f) {
        // No exterior wall on the ground: the whole floor is interior
        // slab, the deepest class.
        add(CheckedRound(a, 1), "76  ");
        return;
    }
    add(s.area, kSlabExposure);
    const float q = a / band;
    if (q > 1) {
        const char* cls = q > 6 ? "76  " : q > 5 ? "75  " : q > 4 ? "74  " : q > 3 ? "73  " : q > 2 ? "72  "
                                                                                               : "71  ";
        add(CheckedRound(a - band, 1), cls);
    }
}

// Surfaces: every record of a project zone into its zone's file.
void AddLevelSurfaces(ConversionRun& run, const LevelWork& level)
{
    for (EdgeRecord e : level.rec) {
        const int pz = level.project[e.zone];
        if (pz == 0 || RemovedByUser(run, level, e))
            continue;
        const std::size_t p = static_cast<std::size_t>(pz);
        ZoneSurfaces& file = run.out.zones[p - 1];
        const SurfaceBasics s = BasicsOf(run, level, e);
        const std::string shade = ShadeField(run, level, e, s, p);
        const std::size_t rows = file.surfaces.size();
        if (s.wall || s.roof)
            AddSurface(run, file, p, s, shade, s.area, e.exposure);
        else
            AddSlabSurfaces(run, level, e, file, p, s, shade);
        std::vector<PlanCells>& places = run.madePlaces[p - 1];
        places.resize(file.surfaces.size());
        if (s.wall && file.surfaces.size() > rows)
            places.back() = e.cells;
    }
}

// The blank-separated codes of a shade field.
std::vector<std::string> ShadeCodes(const std::string& shade)
{
    std::vector<std::string> codes;
    std::size_t i = 0;
    while ((i = shade.find_first_not_of(' ', i)) != std::string::npos) {
        const std::size_t end = shade.find(' ', i);
        codes.push_back(shade.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end;
    }
    return codes;
}

// The two obstructions and a facing building come from the plan; an item
// the user typed over what the plan gave stays, and the overhang stays
// unless the window sizer's projection factors were just applied.
std::string KeptShade(const ConversionRun& run, const std::string& made, const HeldSurface& h)
{
    const std::vector<std::string> m = ShadeCodes(made), held = ShadeCodes(h.shade);
    if (m.size() != 3 || held.size() != 3)
        return made;
    std::vector<std::string> kept = m;
    const std::vector<std::string> before = h.made ? ShadeCodes((*h.made)[4]) : std::vector<std::string>{};
    const bool known = before.size() == 3;
    for (std::size_t i = 0; i < 2; ++i)
        if (ColumnTyped(h, ShadeColumn(i), known && held[i] != before[i]))
            kept[i] = held[i];
    // The overhang stays as the wall had it (a turn moves no overhang),
    // and a facing building comes from the plan unless one was typed.
    if (run.in.windowSizerApplied != 1 &&
        (ColumnTyped(h, ShadeColumn(2), known && held[2] != before[2]) || (m[2][0] != 'F' && held[2][0] != 'F')))
        kept[2] = held[2];
    return " " + kept[0] + " " + kept[1] + " " + kept[2];
}

std::optional<float> TurnedAzimuth(double orientation, int exposure, double slope, float from, float to);
bool LevelSurface(double slope);

// A held row as the question names it: its kind, side and row.
std::string SurfaceLabel(const HeldSurface& h)
{
    static const char* const kFacing[] = {"north", "east", "south", "west"};
    const std::string what = h.exposure == 6                        ? std::string("roof")
                             : h.exposure == 7 || h.exposure > 70 ? std::string("floor")
                                                                  : std::string("wall facing ") +
                                                                        kFacing[ElevationOf(static_cast<float>(h.orientation))];
    return what + ", row " + std::to_string(h.row);
}

// A typed area for the question, named by the zone it was typed in.
void ListTypedArea(ConversionRun& run, const std::string& key, const HeldSurface& h, float drawn)
{
    if (h.askedWhole)
        return;
    const std::string& from = h.carriedFrom.empty() ? key : h.carriedFrom;
    const Who who = h.who[kWhoSurfaceArea];
    // A part of a wall typed whole and split since is asked about as that
    // number: one line for all its parts the edit changes.
    if (const int whole = h.who.wholeMark; whole != 0) {
        const auto line = std::find_if(run.out.typedGround.begin(), run.out.typedGround.end(),
                                       [whole](const TypedGround& t) { return t.whole == whole; });
        if (line != run.out.typedGround.end()) {
            line->drawn = CheckedRound(line->drawn + drawn, 1);
            line->shares = CheckedRound(line->shares + h.area, 1);
            ++line->parts;
        } else {
            TypedGround t{h.carriedFrom.empty() ? key : run.heldKeys[from], run.heldNames[from], SurfaceLabel(h),
                          h.who.wholeTyped, drawn, false, std::nullopt, 1, who};
            t.whole = whole;
            t.shares = h.area;
            run.out.typedGround.push_back(t);
        }
        return;
    }
    run.out.typedGround.push_back({h.carriedFrom.empty() ? key : run.heldKeys[from], run.heldNames[from],
                                   SurfaceLabel(h), h.area, drawn, false, std::nullopt, 0, who});
}

// An area typed over the one the drawing gave stays its number on the
// surface that takes its place, whatever the drawing gives it now; a wall
// split in parts gives each its share of that number (share: the part's
// drawn area over the drawn area of all the parts).
// An edit that changes the drawn size under a typed area (all: what the
// parts now give together) lists it for the question; the answer decides.
// Returns who the area is then, when the question decides it.
std::optional<Who> KeepTypedArea(ConversionRun& run, const std::string& key, SurfaceValues& v, const HeldSurface& h,
                                 float all, bool first, int parts)
{
    // (A slab kept as it stood already holds its own.)
    const float drawn = static_cast<float>(TextValue(v[1]));
    if (!h.made || drawn == h.area)
        return std::nullopt;
    const float made = static_cast<float>(TextValue((*h.made)[1]));
    if (!AreaTyped(h))
        return std::nullopt;
    // (A slab's parts are derived from the walls around it: they keep theirs.)
    const bool slab = SurfaceKind(ExposureNumber((*h.made)[3])) >= 2;
    std::optional<Who> answered;
    if (!slab && TypedOver(all, made) && TypedOver(h.area, all)) {
        if (const std::size_t lines = run.out.typedGround.size(); first) {
            ListTypedArea(run, key, h, all);
            if (run.out.typedGround.size() > lines && h.who.wholeMark == 0)
                run.out.typedGround.back().parts = parts;
        }
        answered = AnsweredWho(run);
        if (run.in.takeDrawnSizes)
            return answered;
    }
    const float share = all > 0 ? drawn / all : 1.0f;
    v[1] = NumberItem(share < 1 ? CheckedRound(h.area * share, 1) : h.area);
    return answered;
}

// What the user typed on a surface (construction, window, heights, blinds,
// overhang) put on the surface that takes its place.
void KeepTypedColumns(const ConversionRun& run, SurfaceValues& v, const HeldSurface& h)
{
    // Exposure and slope typed over what the drawing gives stay; a typed
    // orientation or area goes with the building's turn and the wall's size.
    const SurfaceValues& before = h.made ? *h.made : v;
    if (ColumnTyped(h, 3, h.exposure != ExposureNumber(before[3]))) {
        v[3] = std::to_string(h.exposure);
        v[3].resize(std::max<std::size_t>(v[3].size(), 4), ' ');
    }
    if (ColumnTyped(h, 7, h.slope != static_cast<float>(TextValue(before[7]))))
        v[7] = NumberTextTrimmed(h.slope);
    // A row whose orientation, kind or pitch was typed turns as a turn in
    // Project Information turns it: a wall to its side, a level roof or slab
    // only when it faces a way.
    if (h.made && (ColumnTyped(h, 2, h.orientation != RoundToInt(TextValue((*h.made)[2]))) ||
                   SurfaceKind(h.exposure) != SurfaceKind(ExposureNumber((*h.made)[3])) ||
                   LevelSurface(h.slope) != LevelSurface(TextValue((*h.made)[7])))) {
        const std::optional<float> turned = TurnedAzimuth(h.orientation, h.exposure, h.slope,
                                                          run.in.heldRotation.value_or(run.in.rotation), run.rotation);
        v[2] = NumberItem(turned ? RoundToInt(*turned) % 360 : h.orientation);
    }
    v[0] = NumberItem(h.id);
    v[4] = KeptShade(run, v[4], h);
    v[5] = NumberItem(h.glazingId);
    v[8] = h.swb;
    v[9] = NumberItem(h.blinds);
    v[10] = NumberItem(h.diffuse);
    v[11] = NumberItem(h.sill);
    v[12] = NumberItem(h.top);
    v[13] = NumberItem(h.refl);
}

// Shares glass over surfaces in proportion to their weights (their length
// in the drawing, or their areas), each at most its cap; the print's digit
// that rounding leaves over goes where the share was cut most, so that
// every part stays in proportion to that digit. Returns what found no room.
float ShareGlass(float glass, const std::vector<float>& weights, const std::vector<float>& caps, int decimals,
                 std::vector<float>& out)
{
    float total = 0;
    for (float w : weights)
        total += w;
    out.assign(weights.size(), 0.0f);
    if (glass <= 0 || total <= 0)
        return glass > 0 ? glass : 0.0f;
    std::vector<double> exact(weights.size());
    float placed = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        exact[i] = static_cast<double>(glass) * weights[i] / total;
        out[i] = std::min(CheckedRound(exact[i], decimals), caps[i]);
        placed += out[i];
    }
    const float digit = decimals == 0 ? 1.0f : std::pow(10.0f, -static_cast<float>(decimals));
    for (float rest = CheckedRound(CheckedRound(glass, decimals) - placed, decimals); rest != 0;) {
        const float step = rest > 0 ? digit : -digit;
        std::size_t best = out.size();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float next = out[i] + step;
            if (next < 0 || next > caps[i] + digit / 2)
                continue;
            if (best == out.size() || (step > 0 ? exact[i] - out[i] > exact[best] - out[best]
                                                : out[i] - exact[i] > out[best] - exact[best]))
                best = i;
        }
        if (best == out.size())
            break;
        out[best] = CheckedRound(out[best] + step, decimals);
        rest = CheckedRound(rest - step, decimals);
    }
    float sum = 0;
    for (float o : out)
        sum += o;
    const float lost = CheckedRound(glass - sum, decimals);
    return lost > 0 ? lost : 0.0f;
}

using SurfaceGroupKey = std::pair<int, int>;  // side of the plan 0..3, exposure

// The side of the plan (0 north .. 3 west, as drawn) a wall of this
// orientation stands on under the given turn; roofs and slabs have none.
// A wall keeps its values through a turn of the building this way.
int PlanSide(double orientation, float rotation, int exposure)
{
    if (exposure == 6 || exposure == 7 || exposure > 70)
        return 0;
    const double turns = (orientation - RotationWithinCircle(rotation)) / 90.0;
    if (!std::isfinite(turns))
        return 0;
    const int side = static_cast<int>(std::lround(std::fmod(turns, 4.0)));
    return ((side % 4) + 4) % 4;
}

// Whether two places are the same cells.
bool SamePlace(PlanCells a, PlanCells b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// How many cells two places share.
std::size_t SharedCells(const PlanCells& a, const PlanCells& b)
{
    std::size_t n = 0;
    for (const auto& cell : a)
        n += static_cast<std::size_t>(std::count(b.begin(), b.end(), cell));
    return n;
}

// For each made row of one group, the held row it takes its values from:
// the one standing most where it stands, each held row once; rows no place
// matches are paired by their order with the held rows left, and when none
// is left, with the group's last.
std::vector<std::size_t> PairByPlace(const std::vector<PlanCells>& made, const std::vector<PlanCells>& held)
{
    const std::size_t none = held.size();
    std::vector<std::size_t> from(made.size(), none);
    std::vector<bool> taken(held.size(), false);
    for (;;) {
        std::size_t best = 0, bk = 0, bj = 0;
        for (std::size_t k = 0; k < made.size(); ++k)
            for (std::size_t j = 0; j < held.size() && from[k] == none; ++j)
                if (!taken[j]) {
                    const std::size_t shared = SharedCells(made[k], held[j]);
                    if (shared > best) {
                        best = shared;
                        bk = k;
                        bj = j;
                    }
                }
        if (best == 0)
            break;
        from[bk] = bj;
        taken[bj] = true;
    }
    std::size_t next = 0;
    for (std::size_t k = 0; k < made.size(); ++k) {
        if (from[k] != none)
            continue;
        while (next < held.size() && taken[next])
            ++next;
        from[k] = next < held.size() ? next++ : std::min(k, held.size() - 1);
    }
    return from;
}

// A wall partly covered keeps the glass typed on it while some of it
// stands: glass is never scaled with the wall; what no longer fits the
// standing part is named before it goes.
float StandingGlass(float glass, std::size_t standing, std::size_t, int)
{
    return standing > 0 ? glass : 0.0f;
}

// Where a wall stands along its side of the plan: the columns of a north
// or south wall, the rows of an east or west one.
PlanCells AlongSide(const PlanCells& cells, int side)
{
    PlanCells along;
    for (const auto& [r, c] : cells)
        along.emplace_back(side % 2 == 0 ? 0 : r, side % 2 == 0 ? c : 0);
    return along;
}

// The glass of each held wall over the made walls that stand on its cells:
// a wall kept whole keeps its own, a wall split in parts shares it by their
// lengths, and a made wall on no held wall's cells (one a notch or a new
// neighbour made) is new and gets none. A held wall no made wall stands on
// was moved out or in: the walls standing along the same stretch of its
// side take its glass by their lengths there. Returns what found no wall.
float ShareGlassByPlace(const std::vector<float>& heldGlass, const std::vector<PlanCells>& heldAt,
                        const std::vector<PlanCells>& madeAt, const std::vector<float>& areas, int side,
                        int decimals, std::vector<float>& out)
{
    out.assign(madeAt.size(), 0.0f);
    float lost = 0;
    // A wall standing where a held wall stood is that wall; only the others
    // can be one moved out or in (a wall now between two zones moved nowhere).
    std::vector<bool> claimed(madeAt.size(), false);
    for (std::size_t k = 0; k < madeAt.size(); ++k)
        for (const PlanCells& h : heldAt)
            claimed[k] = claimed[k] || SharedCells(madeAt[k], h) > 0;
    for (std::size_t j = 0; j < heldAt.size(); ++j) {
        PlanCells stood = heldAt[j];
        std::vector<PlanCells> at = madeAt;
        std::vector<std::size_t> parts;
        for (int pass = 0; pass < 2 && parts.empty(); ++pass) {
            if (pass == 1) {
                stood = AlongSide(heldAt[j], side);
                for (PlanCells& m : at)
                    m = AlongSide(m, side);
            }
            for (std::size_t k = 0; k < at.size(); ++k)
                if (SharedCells(at[k], stood) > 0 && (pass == 0 || !claimed[k]))
                    parts.push_back(k);
        }
        std::vector<float> room, shares;
        for (std::size_t k : parts)
            room.push_back(std::max(areas[k] - out[k], 0.0f));
        // What a new neighbour covers takes its share of the glass.
        std::size_t standing = 0;
        for (const auto& cell : stood)
            standing += std::any_of(parts.begin(), parts.end(),
                                    [&](std::size_t k) { return std::count(at[k].begin(), at[k].end(), cell) > 0; })
                            ? 1
                            : 0;
        const float glass = StandingGlass(heldGlass[j], standing, stood.size(), decimals);
        lost += heldGlass[j] - glass;
        if (parts.size() == 1) {
            shares.push_back(std::min(glass, room[0]));
            lost += glass - shares[0];
        } else if (!parts.empty()) {
            std::vector<float> lengths;
            for (std::size_t k : parts)
                lengths.push_back(static_cast<float>(SharedCells(at[k], stood)));
            lost += ShareGlass(glass, lengths, room, decimals, shares);
        } else {
            lost += glass;
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
            out[parts[i]] += shares[i];
    }
    return lost;
}

// What was typed on a held surface beyond what a new one of its kind gets,
// with the surface, for the question; "" when nothing.
std::string TypedOn(const ConversionRun& run, const HeldSurface& h)
{
    const bool roof = h.exposure == 6, floor = h.exposure == 7 || h.exposure > 70;
    const int defaultId = roof ? (run.in.buildingType == 24 || run.in.buildingType == 33 ? 2 : 1) : floor ? 10 : 6;
    std::string typed;
    auto add = [&typed](const std::string& item) { typed += (typed.empty() ? " " : ", ") + item; };
    // Against what the drawing made for the row when that is known; else
    // against what a new surface gets (a window's values only with glass).
    const auto differs = [&](std::size_t column, double value, bool window) {
        return h.made ? value != static_cast<double>(static_cast<float>(TextValue((*h.made)[column])))
                      : window && h.glass > 0;
    };
    // Each column as the record says; read without it, by the comparison.
    const auto typedAt = [&](std::size_t column, bool compared) { return ColumnTyped(h, column, compared); };
    if (typedAt(0, h.made ? h.id != RoundToInt(TextValue((*h.made)[0])) : h.id != defaultId))
        add("Wall ID " + std::to_string(h.id));
    if (h.glass > 0)
        add("glass" + NumberText(h.glass) + (run.ip ? " sq.ft" : " sq.m."));
    if (typedAt(5, h.made ? differs(5, h.glazingId, true) : h.glazingId != 1 && h.glass > 0))
        add("Window ID " + std::to_string(h.glazingId));
    if (typedAt(11, h.made ? differs(11, h.sill, true) : h.sill != static_cast<float>(TextValue(run.sill)) && h.glass > 0))
        add("sill" + NumberText(h.sill));
    if (typedAt(12, h.made ? differs(12, h.top, true) : h.top != static_cast<float>(TextValue(run.top)) && h.glass > 0))
        add("window top" + NumberText(h.top));
    if (typedAt(13, h.refl != 0))
        add("ground reflectance" + NumberText(h.refl));
    if (typedAt(3, h.made && h.exposure != ExposureNumber((*h.made)[3])))
        add("exposure " + std::to_string(h.exposure));
    if (typedAt(7, h.made && h.slope != static_cast<float>(TextValue((*h.made)[7]))))
        add("slope" + NumberText(h.slope));
    if (typedAt(2, h.made && h.orientation != RoundToInt(TextValue((*h.made)[2]))))
        add("orientation " + std::to_string(h.orientation));
    if (typedAt(8, h.made ? TrimBlanks(h.swb) != TrimBlanks((*h.made)[8]) : TrimBlanks(h.swb) != "B"))
        add("S/W/B " + TrimBlanks(h.swb));
    if (typedAt(9, h.made ? differs(9, h.blinds, false) : h.blinds != 0))
        add("blinds " + std::to_string(h.blinds));
    if (typedAt(10, h.made ? differs(10, h.diffuse, false) : h.diffuse != 0))
        add("diffuse transmittance" + NumberText(h.diffuse));
    if (typed.empty())
        return typed;
    static const char* const kFacing[] = {"north", "east", "south", "west"};
    const std::string what = roof ? "roof" : floor ? "floor" : std::string("wall facing ") + kFacing[ElevationOf(static_cast<float>(h.orientation))];
    return what + " of" + NumberText(h.area) + (run.ip ? " sq.ft" : " sq.m.") + ":" + typed;
}

// The exposure a surface is grouped by: an interior slab is the zone's
// interior slab whatever class its depth gives it.
int GroupExposure(int exposure)
{
    return exposure > 70 ? 70 : exposure;
}

// A row the user added in the zone window, after the drawing's rows as it
// was, its azimuth turned with the building.
void AppendAddedRow(ConversionRun& run, std::size_t zi, const HeldSurface& h)
{
    ProjectGlobals& g = run.g;
    const std::size_t p = zi + 1;
    const std::optional<float> turned =
        TurnedAzimuth(h.orientation, h.exposure, h.slope, run.in.heldRotation.value_or(run.in.rotation), run.rotation);
    std::string exposure = std::to_string(h.exposure);
    exposure.resize(std::max<std::size_t>(exposure.size(), 4), ' ');
    run.out.zones[zi].surfaces.push_back(SurfaceValues{
        NumberItem(h.id), NumberItem(h.area), NumberItem(turned ? RoundToInt(*turned) % 360 : h.orientation),
        exposure, h.shade, NumberItem(h.glazingId), NumberText(h.glass), NumberTextTrimmed(h.slope), h.swb,
        NumberItem(h.blinds), NumberItem(h.diffuse), NumberItem(h.sill), NumberItem(h.top), NumberItem(h.refl)});
    run.madePlaces[zi].emplace_back();
    const int row = ++g.ZoneSurfaceCount[p];
    if (row <= kMaxSurfaces && g.ZoneDone[p] != 1)
        g.SurfaceGlassAreas[p][static_cast<std::size_t>(row)] = h.glass;
}

int LevelOfKey(const std::string& key)
{
    return key.empty() || key[0] == '#' ? 0 : std::atoi(key.c_str());
}

// A removed zone's wall typed over its drawn area and split between zones, or
// taken by them in part (the rest gone), is asked about: Yes shares the
// typed number over the parts by their lengths (the last takes what
// rounding leaves, so they add up to it, or to the typed share of what
// stands), No gives them the drawing's.
void ShareSplitTypedArea(ConversionRun& run, const std::string& key, const HeldSurface& h,
                         const std::vector<HeldSurface*>& parts)
{
    std::size_t cells = 0;
    float drawn = 0;
    for (const HeldSurface* part : parts) {
        cells += part->cells.size();
        drawn += part->area;
    }
    // (A wall taken whole by one zone keeps its typed area there.)
    const bool whole = cells == h.cells.size();
    if (parts.empty() || (whole && parts.size() < 2) || h.cells.empty() || !AreaTyped(h))
        return;
    const float standing = whole ? h.area : CheckedRound(h.area * static_cast<float>(cells) / h.cells.size(), 1);
    run.out.typedGround.push_back({run.heldKeys[key], run.heldNames[key], SurfaceLabel(h), h.area,
                                   CheckedRound(drawn, 1), false,
                                   whole ? std::nullopt : std::optional<float>(standing),
                                   static_cast<int>(parts.size()), h.who[kWhoSurfaceArea]});
    // Each part remembers the number typed for the whole, so that a later
    // edit of the parts names it.
    const int mark = run.nextWholeMark++;
    float left = standing;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i]->askedWhole = true;
        parts[i]->who[kWhoSurfaceArea] = AnsweredWho(run);
        parts[i]->who.wholeTyped = run.in.takeDrawnSizes ? 0 : h.area;
        parts[i]->who.wholeMark = run.in.takeDrawnSizes ? 0 : mark;
        if (run.in.takeDrawnSizes)
            continue;
        const float share = static_cast<float>(parts[i]->cells.size()) / static_cast<float>(h.cells.size());
        parts[i]->area = i + 1 == parts.size() ? CheckedRound(left, 1) : CheckedRound(h.area * share, 1);
        left -= parts[i]->area;
    }
}

// A held wall is known by where it stood: the parts of it that now stand
// on another zone's outline (the same level, side and cells) go to that
// zone with the wall's values and their share of its glass by length; the
// rest stays with its own zone. A part keeps no typed area: that stays with
// the zone that keeps the wall; a wall carried whole takes its typed area,
// and a removed zone's wall split between zones is asked about.
void CarryStandingWalls(ConversionRun& run)
{
    const int decimals = run.g.UnitsIndex;
    const float heldRotation = run.in.heldRotation.value_or(run.in.rotation);
    // Each exterior edge drawn now: level, row, column, side -> zone.
    std::map<std::tuple<int, int, int, int>, std::size_t> standing;
    for (std::size_t zi = 0; zi < run.out.zones.size(); ++zi) {
        const ZoneSurfaces& file = run.out.zones[zi];
        const int L = LevelOfKey(file.key);
        for (std::size_t i = 0; i < file.surfaces.size() && i < run.madePlaces[zi].size(); ++i) {
            const int exposure = ExposureNumber(file.surfaces[i][3]);
            if (SurfaceKind(exposure) != 0)
                continue;
            const int side = PlanSide(TextValue(file.surfaces[i][2]), run.in.rotation, exposure);
            for (const auto& [r, c] : run.madePlaces[zi][i])
                standing[{L, r, c, side}] = zi;
        }
    }
    for (auto& [key, rows] : run.held) {
        const std::string& zoneKey = key;  // clang 14 cannot capture a structured binding.
        const int L = LevelOfKey(key);
        const bool ownDrawn = run.renewed.count(key) == 0;
        for (std::size_t i = 0; i < rows.size();) {
            HeldSurface& h = rows[i];
            const int exposure = h.made ? ExposureNumber((*h.made)[3]) : h.exposure;
            if (h.added || !h.made || h.cells.empty() || SurfaceKind(exposure) != 0) {
                ++i;
                continue;
            }
            const int side = PlanSide(TextValue((*h.made)[2]), heldRotation, exposure);
            std::map<std::size_t, PlanCells> parts;
            for (const auto& cell : h.cells) {
                const auto at = standing.find({L, cell.first, cell.second, side});
                if (at != standing.end() && (run.out.zones[at->second].key != key || !ownDrawn))
                    parts[at->second].push_back(cell);
            }
            if (parts.empty()) {
                ++i;
                continue;
            }
            const float all = static_cast<float>(h.cells.size());
            const float madeArea = static_cast<float>(TextValue((*h.made)[1]));
            const float glass = h.glass;
            const HeldSurface whole = h;
            std::vector<std::pair<std::string, std::size_t>> placed;  // zone key, index in run.carried
            for (const auto& standingPart : parts) {
                const std::size_t zi = standingPart.first;
                const PlanCells& cells = standingPart.second;  // (a lambda below takes it: no binding)
                HeldSurface part = h;
                part.cells = cells;
                const float share = static_cast<float>(cells.size()) / all;
                part.glass = CheckedRound(glass * share, decimals);
                part.area = CheckedRound(madeArea * share, 1);
                (*part.made)[1] = NumberItem(part.area);
                if (parts.size() == 1 && cells.size() == h.cells.size()) {
                    part.area = h.area;
                    part.carriedFrom = key;
                } else {
                    part.who[kWhoSurfaceArea] = Who::Program;
                    part.who.wholeTyped = 0;
                    part.who.wholeMark = 0;
                }
                h.glass = CheckedRound(h.glass - part.glass, decimals);
                std::erase_if(h.cells, [&](const std::pair<int, int>& c) {
                    return std::find(cells.begin(), cells.end(), c) != cells.end();
                });
                std::vector<HeldSurface>& to = run.carried[run.out.zones[zi].key];
                placed.emplace_back(run.out.zones[zi].key, to.size());
                to.push_back(std::move(part));
            }
            if (!ownDrawn || std::none_of(run.out.zones.begin(), run.out.zones.end(),
                                          [&](const ZoneSurfaces& z) { return z.key == zoneKey; })) {
                std::vector<HeldSurface*> split;
                for (const auto& [to, at] : placed)
                    split.push_back(&run.carried[to][at]);
                ShareSplitTypedArea(run, key, whole, split);
            }
            if (h.cells.empty())
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
}

// The window sizer's percentage is of the wall or roof the zone holds: of
// its typed area where one was kept, not of the area the drawing gives.
void SizedGlassOnHeldArea(ConversionRun& run, std::size_t p, std::size_t i, const SurfaceGroupKey& group,
                          SurfaceValues& v)
{
    const bool roof = group.second == ExposureNumber(kRoofExposure);
    if (!roof && group.second != ExposureNumber(kWallExposure))
        return;
    const int e = roof ? 4 : ElevationOf(WallAzimuth(group.first, run.rotation));
    float glass = CheckedRound(run.in.elevWindowFraction[static_cast<std::size_t>(e)] * static_cast<float>(TextValue(v[1])),
                               run.g.UnitsIndex);
    if (run.ip && glass < 1.0f)
        glass = 0;
    v[6] = NumberText(glass);
    if (const int row = static_cast<int>(i) + 1; row <= kMaxSurfaces)
        run.g.SurfaceGlassAreas[p][static_cast<std::size_t>(row)] = glass;
}

// A joined wall holds the columns of one held wall (kept): what another
// wall it joined typed otherwise is named for the question before it goes.
void ListColumnsGivingWay(ConversionRun& run, const std::string& key, const SurfaceValues& drawn,
                          const HeldSurface& kept, const HeldSurface& h)
{
    static const std::pair<std::size_t, const char*> kColumns[] = {
        {0, "Wall ID "}, {3, "exposure "}, {4, "shade "}, {5, "Window ID "},
        {7, "slope "}, {8, "S/W/B "}, {9, "blinds "}, {10, "diffuse transmittance "},
        {11, "sill "}, {12, "window top "}, {13, "ground reflectance "}};
    SurfaceValues stays = drawn, goes = drawn;
    KeepTypedColumns(run, stays, kept);
    KeepTypedColumns(run, goes, h);
    std::string typed;
    for (const auto& [column, label] : kColumns)
        if (TrimBlanks(goes[column]) != TrimBlanks(stays[column]) &&
            TrimBlanks(goes[column]) != TrimBlanks(drawn[column]))
            typed += (typed.empty() ? " " : ", ") + std::string(label) + TrimBlanks(goes[column]);
    if (typed.empty())
        return;
    const std::string& from = h.carriedFrom.empty() ? key : h.carriedFrom;
    run.out.columnsGivingWay.push_back({h.carriedFrom.empty() ? key : run.heldKeys[from], run.heldNames[from],
                                        SurfaceLabel(h) + ":" + typed});
}

// A wall the drawing made on the whole of two or more held walls (zones
// merged) holds each one's typed area in place of its drawn part: the drawn
// rest plus what was typed, each typed wall asked about; it keeps the other
// columns of one of them (kept, an index into olds), and what the others
// typed otherwise is named. False when the wall stands on fewer than two
// held walls whole.
bool KeepTypedAreasJoined(ConversionRun& run, const std::string& key, SurfaceValues& v,
                          const std::vector<HeldSurface>& held, const std::vector<std::size_t>& olds,
                          std::size_t kept, const PlanCells& madeAt, std::set<std::size_t>& listed, SurfaceWho& who)
{
    std::vector<std::size_t> on;
    for (std::size_t j = 0; j < olds.size(); ++j) {
        const PlanCells& cells = held[olds[j]].cells;
        if (!cells.empty() && held[olds[j]].made && SharedCells(cells, madeAt) == cells.size())
            on.push_back(j);
    }
    if (on.size() < 2)
        return false;
    const float drawn = static_cast<float>(TextValue(v[1]));
    float over = 0;
    const std::size_t lines = run.out.typedGround.size();
    // The joined wall is the kept wall's; its area the drawing's unless
    // one of them was typed, when the answer decides.
    who = held[olds[kept]].who;
    who[kWhoSurfaceArea] = Who::Program;
    who.wholeTyped = 0;
    who.wholeMark = 0;
    for (std::size_t j : on) {
        const HeldSurface& h = held[olds[j]];
        const float made = static_cast<float>(TextValue((*h.made)[1]));
        if (!AreaTyped(h))
            continue;
        if (listed.insert(j).second)
            ListTypedArea(run, key, h, drawn);
        over += h.area - made;
        who[kWhoSurfaceArea] = AnsweredWho(run);
    }
    // Yes keeps the typed differences on the joined wall, not a number typed.
    for (std::size_t i = lines; i < run.out.typedGround.size(); ++i)
        run.out.typedGround[i].yes = CheckedRound(drawn + over, 1);
    for (std::size_t j : on)
        if (j != kept)
            ListColumnsGivingWay(run, key, v, held[olds[kept]], held[olds[j]]);
    if (!run.in.takeDrawnSizes && over != 0)
        v[1] = NumberItem(CheckedRound(drawn + over, 1));
    return true;
}

// Every surface of a zone takes what was typed on the held rows of its
// place: grouped by the side and kind the drawing gave them (whatever
// exposure or orientation was typed since), within a group by the cells
// they stand on (else by position). When the count changed, each held
// wall's glass goes to the walls on its cells (ShareGlassByPlace), or,
// where places are not known, the group's glass is shared by area. Rows
// the user added follow the drawing's. Glass whose wall is gone or too
// small, and what was typed on a surface that goes, is listed.
void KeepHeldValues(ConversionRun& run)
{
    ProjectGlobals& g = run.g;
    const int decimals = g.UnitsIndex;
    for (std::size_t zi = 0; zi < run.out.zones.size(); ++zi) {
        ZoneSurfaces& file = run.out.zones[zi];
        const std::size_t p = zi + 1;
        const auto found = run.renewed.count(file.key) != 0 ? run.held.end() : run.held.find(file.key);
        const auto heldName = run.heldNames.find(file.key);
        const std::string name = heldName != run.heldNames.end() ? heldName->second : g.ZoneLabels[p];
        std::vector<HeldSurface> held;
        if (found != run.held.end())
            held = found->second;
        if (const auto parts = run.carried.find(file.key); parts != run.carried.end())
            held.insert(held.end(), parts->second.begin(), parts->second.end());
        std::map<SurfaceGroupKey, std::vector<std::size_t>> made, was;
        const float heldRotation = run.in.heldRotation.value_or(run.in.rotation);
        for (std::size_t i = 0; i < file.surfaces.size(); ++i) {
            const int exposure = ExposureNumber(file.surfaces[i][3]);
            made[{PlanSide(TextValue(file.surfaces[i][2]), run.in.rotation, exposure), GroupExposure(exposure)}].push_back(i);
        }
        // A held row goes with the surface the drawing made it from, whatever
        // was typed over its exposure or orientation since; a row the user
        // added goes with none.
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i].added)
                continue;
            const int exposure = held[i].made ? ExposureNumber((*held[i].made)[3]) : held[i].exposure;
            const double orientation = held[i].made ? TextValue((*held[i].made)[2]) : held[i].orientation;
            was[{PlanSide(orientation, heldRotation, exposure), GroupExposure(exposure)}].push_back(i);
        }
        // Who set each row's columns: the drawing's own rows the program's,
        // a row that takes a held row's values that row's.
        std::vector<SurfaceWho> rowWho(file.surfaces.size());
        float removed = 0;
        for (const auto& [group, rows] : was) {
            float glass = 0;
            for (std::size_t i : rows)
                glass += held[i].glass;
            if (made.count(group) != 0)
                continue;
            removed += glass;
            // A surface that goes is named with what was typed on it; one
            // that comes back later is a new one.
            for (std::size_t i : rows)
                if (const std::string typed = TypedOn(run, held[i]); !typed.empty())
                    run.out.surfacesRemoved.push_back({file.key, name, typed});
        }
        for (const auto& [group, rows] : made) {
            const auto old = was.find(group);
            if (old == was.end())
                continue;
            const std::vector<std::size_t>& olds = old->second;
            std::vector<PlanCells> madeAt, heldAt;
            for (std::size_t i : rows)
                madeAt.push_back(run.madePlaces[zi][i]);
            for (std::size_t i : olds)
                heldAt.push_back(held[i].cells);
            const std::vector<std::size_t> from = PairByPlace(madeAt, heldAt);
            std::map<std::size_t, float> drawnParts;
            std::map<std::size_t, int> partCount;
            for (std::size_t k = 0; k < rows.size(); ++k) {
                drawnParts[from[k]] += static_cast<float>(TextValue(file.surfaces[rows[k]][1]));
                ++partCount[from[k]];
            }
            std::set<std::size_t> listed;
            std::map<std::size_t, int> marks;  // a typed wall the drawing split: its parts' mark
            for (std::size_t k = 0; k < rows.size(); ++k) {
                SurfaceWho& who = rowWho[rows[k]];
                if (KeepTypedAreasJoined(run, file.key, file.surfaces[rows[k]], held, olds, from[k], madeAt[k], listed,
                                         who))
                    continue;
                const HeldSurface& h = held[olds[from[k]]];
                who = h.who;
                if (const std::optional<Who> answered = KeepTypedArea(run, file.key, file.surfaces[rows[k]], h,
                                                                      drawnParts[from[k]],
                                                                      listed.insert(from[k]).second, partCount[from[k]]))
                    who[kWhoSurfaceArea] = *answered;
                if (who[kWhoSurfaceArea] != Who::User) {
                    who.wholeTyped = 0;
                    who.wholeMark = 0;
                } else if (partCount[from[k]] > 1 && h.who.wholeMark == 0) {
                    // The parts hold shares of the number typed: each names it.
                    if (marks.count(from[k]) == 0)
                        marks[from[k]] = run.nextWholeMark++;
                    who.wholeTyped = h.area;
                    who.wholeMark = marks[from[k]];
                }
            }
            // A zone standing as it was drawn keeps the areas it held: its
            // roof, and each wall on the very cells it stood on.
            if (run.drawnAsHeld.count(file.key) != 0)
                for (std::size_t k = 0; k < rows.size(); ++k) {
                    const bool roof = group.second == ExposureNumber(kRoofExposure) && rows.size() == 1 && olds.size() == 1;
                    const bool wall = group.second == ExposureNumber(kWallExposure) && !heldAt[from[k]].empty() &&
                                      SamePlace(madeAt[k], heldAt[from[k]]);
                    if (roof || wall)
                        file.surfaces[rows[k]][1] = NumberItem(held[olds[from[k]]].area);
                }
            std::vector<float> glass(rows.size(), 0.0f);
            if (olds.size() == rows.size()) {
                for (std::size_t k = 0; k < rows.size(); ++k) {
                    const float area = static_cast<float>(TextValue(file.surfaces[rows[k]][1]));
                    const PlanCells& stood = heldAt[from[k]];
                    const std::size_t shared = SharedCells(madeAt[k], stood);
                    const float typed = held[olds[from[k]]].glass;
                    const float standing = shared > 0 ? StandingGlass(typed, shared, stood.size(), decimals) : typed;
                    glass[k] = std::min(standing, area);
                    removed += typed - glass[k];
                }
            } else {
                float typed = 0;
                std::vector<float> areas, heldGlass;
                for (std::size_t i : olds) {
                    typed += held[i].glass;
                    heldGlass.push_back(held[i].glass);
                }
                for (std::size_t i : rows)
                    areas.push_back(static_cast<float>(TextValue(file.surfaces[i][1])));
                const auto placed = [](const std::vector<PlanCells>& at) {
                    return std::none_of(at.begin(), at.end(), [](const PlanCells& c) { return c.empty(); });
                };
                // Where the walls' places are known, each held wall's glass
                // goes to the walls on its cells; else the side's glass is
                // shared by area.
                if (placed(heldAt) && placed(madeAt))
                    removed += ShareGlassByPlace(heldGlass, heldAt, madeAt, areas, group.first, decimals, glass);
                else
                    removed += ShareGlass(typed, areas, areas, decimals, glass);
            }
            for (std::size_t k = 0; k < rows.size(); ++k) {
                SurfaceValues& v = file.surfaces[rows[k]];
                KeepTypedColumns(run, v, held[olds[from[k]]]);
                if (run.in.windowSizerApplied == 1) {
                    SizedGlassOnHeldArea(run, p, rows[k], group, v);
                    rowWho[rows[k]][kWhoSurfaceGlass] = Who::Program;
                    continue;
                }
                float kept = glass[k];
                if (run.ip && kept < 1.0f) {
                    removed += kept;
                    kept = 0;
                }
                v[6] = NumberText(kept);
                // A zone accepted since the sketch opened keeps the rows it
                // was accepted with; its file is not read again.
                const int row = static_cast<int>(rows[k]) + 1;
                if (row <= kMaxSurfaces && g.ZoneDone[p] != 1)
                    g.SurfaceGlassAreas[p][static_cast<std::size_t>(row)] = kept;
            }
        }
        for (const HeldSurface& h : held)
            if (h.added) {
                AppendAddedRow(run, zi, h);
                rowWho.push_back(h.who);
            }
        // (A zone accepted since the sketch opened keeps its rows, and the
        // record of them came with its description.)
        if (g.ZoneDone[p] != 1 && p <= static_cast<std::size_t>(kMaxZones)) {
            ZoneWho& zoneWho = g.WhoSetRecord.zones[p];
            zoneWho.surfaces.fill(SurfaceWho{});
            for (std::size_t i = 0; i < rowWho.size() && i < static_cast<std::size_t>(kWhoSurfaces); ++i)
                zoneWho.surfaces[i + 1] = rowWho[i];
        }
        if (run.in.windowSizerApplied != 1 && CheckedRound(removed, decimals) > 0)
            run.out.glassRemoved.push_back({file.key, name, CheckedRound(removed, decimals)});
    }
    // Zones that are no longer drawn take their description and glass
    // with them.
    for (const auto& [key, rows] : run.held) {
        // clang 14 cannot capture a structured binding.
        const auto& zoneKey = key;
        const bool kept = run.renewed.count(key) == 0 &&
                          std::any_of(run.out.zones.begin(), run.out.zones.end(),
                                      [&](const ZoneSurfaces& z) { return z.key == zoneKey; });
        float glass = 0;
        for (const HeldSurface& h : rows)
            glass += h.glass;
        if (!kept)
            run.out.glassRemoved.push_back({run.heldKeys[key], run.heldNames[key], CheckedRound(glass, decimals), true});
    }
}

// Half a unit of a number text's last digit.
float HalfLastDigit(const std::string& text)
{
    return 0.5f * std::pow(10.0f, -static_cast<float>(std::max(TextDecimals(TrimBlanks(text)), 0)));
}

// The building's floor area as the project holds it stays: one typed in
// Project Information keeps its number through every drawing edit (it is
// not scaled by what the drawing gains or loses, zones dropped, erased or
// drawn first included), and one the drawing gave keeps its digits (those a
// save in the other units gave it) while every zone stands as it was drawn,
// none gone.
void KeepHeldFloorArea(ConversionRun& run)
{
    if (!run.heldFloorArea)
        return;
    const Who who = run.g.WhoSetRecord.floorArea;
    const bool marked = UsersValue(who) && *run.heldFloorArea > 0;
    // Unmarked (a file read), it was typed when it stands farther from the
    // drawing's than a save in the other units can have moved it: zone
    // areas off the drawing's tell of such a save, which also rounded every
    // text it wrote. A number typed a unit off stays typed after Open.
    const float converted =
        run.madeNoise > 0
            ? run.madeNoise + run.madeRounding + HalfLastDigit(run.g.ProjectRecord[ProjectField::FloorArea])
            : 0.0f;
    const bool typed = marked || (who == Who::Unknown && *run.heldFloorArea > 0 && run.madeFloorArea &&
                                  *run.madeFloorArea > 0 &&
                                  std::fabs(*run.heldFloorArea - *run.madeFloorArea) >
                                      converted + std::max(1e-5f * *run.madeFloorArea, 0.005f));
    if (typed && TypedOver(run.g.SketchFloorArea, run.madeFloorArea) &&
        TypedOver(*run.heldFloorArea, run.g.SketchFloorArea)) {
        run.out.typedGround.push_back({"", "", "Floor Area", *run.heldFloorArea, run.g.SketchFloorArea, false,
                                          std::nullopt, 0, who});
        if (run.in.takeDrawnSizes) {
            run.g.WhoSetRecord.floorArea = Who::Program;
            return;
        }
    }
    if (!typed) {
        bool asHeld = !run.zonesDropped && run.out.zones.size() == run.held.size();
        for (const ZoneSurfaces& z : run.out.zones)
            asHeld = asHeld && run.floorAsHeld.count(z.key) != 0;
        if (!asHeld)
            return;
    }
    run.g.SketchFloorArea = *run.heldFloorArea;
    run.g.BuildingFloorArea = CheckedRound(run.g.SketchFloorArea, 0);
}

// The library rows the surfaces name are in use: the ids they keep, not the
// drawing's defaults a kept id stands over (a building type picked since
// names another roof), so that a turn here and one in Project Information
// leave the same library.
void MarkNamedLibraryRows(ConversionRun& run)
{
    for (const ZoneSurfaces& z : run.out.zones)
        for (const SurfaceValues& v : z.surfaces)
            for (const auto& [used, id] : {std::pair{&run.g.WallRowUsed, v[0]}, std::pair{&run.g.WindowRowUsed, v[5]}})
                if (const int row = RoundToInt(TextValue(id)); row >= 1 && row <= kLibraryRows)
                    (*used)[static_cast<std::size_t>(row)] = 1;
}

// Level L into its project zones, their tables and their surface files.
void ConvertLevel(ConversionRun& run, int L)
{
    LevelWork level;
    ReadLevel(run, L, level);
    ScanWallEdges(level, run.grid);
    MergeWallEdges(level.rec);
    AppendRoofsAndSlabs(level);
    OrderByZone(level.rec);
    if (!level.topLevel)
        MoveRoofsBehindWalls(level.rec);
    AddZoneTablesAndListings(run, level);
    SumSlabEdgeBands(run, level);
    AddLevelSurfaces(run, level);
}

// The zones the drawing the project was made from gives (the level files
// as the sketch opened, with their own grid, floors, heights and the turn
// the surfaces were made with), as a conversion made them then: by zone key
// now, each row with the cells a wall stands on. Sets the floor areas made,
// unless a slab band depth other than the units' own is asked for.
std::map<std::string, std::vector<std::pair<SurfaceValues, PlanCells>>> MadeFromHeldDrawing(ConversionRun& run,
                                                                                           float bandDepth = 0)
{
    std::map<std::string, std::vector<std::pair<SurfaceValues, PlanCells>>> made;
    const std::vector<std::vector<std::string>>& levels = run.in.heldLevels;
    if (levels.empty())
        return made;
    ConversionInput was;
    was.unitsFlag = run.in.unitsFlag;
    was.gridSize = HeldHeader(levels[0], kHeaderGridSize) > 0 ? HeldHeader(levels[0], kHeaderGridSize) : run.grid;
    was.levels = levels;
    was.floors.push_back(0);
    was.roomHeights.push_back(0);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int L = static_cast<int>(i) + 1;
        const bool header = levels[i].size() >= kHeaderRoomHeight;
        was.floors.push_back(header ? HeldHeader(levels[i], kHeaderFloors) : FloorsOf(run.in, L));
        was.roomHeights.push_back(header ? HeldHeader(levels[i], kHeaderRoomHeight) : RoomHeightOf(run.in, L));
    }
    was.rotation = run.in.heldRotation.value_or(run.in.rotation);
    was.rotationText = run.in.rotationText;
    was.buildingType = run.in.buildingType;
    was.latitude = run.in.latitude;
    auto scratch = std::make_unique<ProjectGlobals>(run.g);
    scratch->ZoneCount = 0;
    for (ZoneWho& z : scratch->WhoSetRecord.zones)
        z.area = Who::Program;  // what the drawing gave, not what was typed
    ConversionResult out;
    ConversionRun then(was, *scratch, out);
    then.levelCount = static_cast<int>(levels.size());
    StartConversionRun(then);
    if (bandDepth > 0)
        then.bandDepth = bandDepth;
    for (int L = 1; L <= then.levelCount; ++L)
        ConvertLevel(then, L);
    const std::map<std::string, float> otherUnits =
        bandDepth > 0 ? std::map<std::string, float>{} : OtherUnitsDrawnAreas(levels, run.in.unitsFlag);
    for (std::size_t zi = 0; zi < out.zones.size(); ++zi) {
        const std::string key = IdentityKey(run.in, out.zones[zi].key);
        auto& rows = made[key];
        for (std::size_t i = 0; i < out.zones[zi].surfaces.size(); ++i)
            rows.emplace_back(out.zones[zi].surfaces[i], then.madePlaces[zi][i]);
        if (bandDepth > 0)
            continue;
        const float area = scratch->ZoneAreas[zi + 1];
        run.madeAreas[key] = area;
        if (const auto other = otherUnits.find(out.zones[zi].key); other != otherUnits.end())
            run.madeOtherUnitsAreas[key] = other->second;
        const auto held = run.heldAreas.find(key);
        if (held == run.heldAreas.end() || ZoneAreaTypedOver(run, key, held->second))
            continue;
        const float floors = static_cast<float>(scratch->ZoneFloorMultipliers[zi + 1]);
        run.madeNoise += floors * std::fabs(held->second - area);
        run.madeRounding += floors * HalfLastDigit(run.described[key].fields[3]);
    }
    if (bandDepth <= 0)
        run.madeFloorArea = scratch->SketchFloorArea;
    return made;
}

// The slab band's depth in the other units, in these units' length: a slab
// made there (3 ft, or 1 m) and saved here holds a band of that depth.
float OtherUnitsBandDepth(bool ip)
{
    return ip ? 1.0f / 0.3048f : 3.0f * 0.3048f;
}

// Whether a slab row the project holds is the area a band made in the other
// units gives, as a save here wrote it: that row was rounded to a tenth
// there, the zone's area and the part here each to a tenth.
bool MadeInOtherUnits(float held, float made, bool ip)
{
    constexpr float kSquareFoot = 0.3048f * 0.3048f;
    const float otherTenth = ip ? 0.1f / kSquareFoot : 0.1f * kSquareFoot;
    return std::fabs(held - made) <= 0.1f + 0.5f * otherTenth + 0.001f;
}

// A slab row the drawing made in the other units before a save in these:
// its converted area is not what a band of these units' depth gives, and
// that difference is no typing. Such a row takes that slab as made; a part
// that band made and these units' does not (or the reverse) was neither
// added nor removed by the user.
void MatchSlabsMadeInOtherUnits(ConversionRun& run,
                                const std::map<std::string, std::vector<std::pair<SurfaceValues, PlanCells>>>& other)
{
    for (auto& [key, rows] : run.held) {
        const auto found = other.find(key);
        if (found == other.end())
            continue;
        std::set<int>& removed = run.removedKinds[key];
        bool madeThere = false;
        for (HeldSurface& h : rows) {
            const int kind = SurfaceKind(h.made ? ExposureNumber((*h.made)[3]) : h.exposure);
            const bool unmade = h.added && removed.count(kind) != 0;
            if (kind < 2 || !(unmade || (h.made && TypedOver(h.area, static_cast<float>(TextValue((*h.made)[1]))))))
                continue;
            for (const auto& [m, cells] : found->second)
                if (SurfaceKind(ExposureNumber(m[3])) == kind &&
                    MadeInOtherUnits(h.area, static_cast<float>(TextValue(m[1])), run.ip)) {
                    // The row is that slab as the save wrote it: what it
                    // holds is the drawing's, not a number typed over it.
                    h.made = m;
                    (*h.made)[1] = NumberItem(h.area);
                    h.added = false;
                    removed.erase(kind);
                    madeThere = true;
                    break;
                }
        }
        if (!madeThere)
            continue;
        for (int kind = 2; kind <= 3; ++kind)
            if (std::none_of(found->second.begin(), found->second.end(),
                             [kind](const auto& m) { return SurfaceKind(ExposureNumber(m.first[3])) == kind; }))
                removed.erase(kind);
    }
}

// Whether some held slab row is not what the drawing gives it in these
// units: only then can a save in the other units explain it.
bool SlabRowsDifferFromMade(const ConversionRun& run)
{
    for (const auto& [key, rows] : run.held)
        for (const HeldSurface& h : rows) {
            const int kind = SurfaceKind(h.made ? ExposureNumber((*h.made)[3]) : h.exposure);
            if (kind >= 2 && (h.added || (h.made && TypedOver(h.area, static_cast<float>(TextValue((*h.made)[1]))))))
                return true;
        }
    return false;
}

// Whether a slope is a wall's (upright) rather than a roof's or a floor's.
bool Upright(double slope)
{
    return slope > 45;
}

// How alike a held row and a surface a conversion made are: the same kind
// (4), the same side of the plan (2), the same area (3). A row of another
// kind and another lie (a wall row beside a slab, a flat row beside a
// wall) is never that surface: one kind typed over another keeps its lie.
int Likeness(const HeldSurface& h, const SurfaceValues& m, float rotation)
{
    const int exposure = ExposureNumber(m[3]);
    const float area = static_cast<float>(TextValue(m[1]));
    const bool sameKind = SurfaceKind(h.exposure) == SurfaceKind(exposure);
    if (!sameKind && Upright(h.slope) != Upright(TextValue(m[7])))
        return 0;
    // A roof or a slab faces no way, whatever orientation its row was
    // typed with; a wall is a row facing its side.
    const bool sameSide = SurfaceKind(exposure) != 0 ||
                          PlanSide(h.orientation, rotation, 2) == PlanSide(TextValue(m[2]), rotation, 2);
    const bool sameArea = !TypedOver(h.area, area);
    // A wall row typed to face another way is still its wall while its
    // kind and area say so.
    if (!sameSide)
        return sameKind && sameArea && SurfaceKind(h.exposure) == 0 ? 4 + 3 : 0;
    return (sameKind ? 4 : 0) + (sameSide ? 2 : 0) + (sameArea ? 3 : 0);
}
constexpr int kAlike = 9;

// Pairs rows and surfaces in their order, as many and as alike as can be
// (an alignment, as of two texts): a row typed over in every column is
// still the surface at its place in the zone's list. Pairs need some
// likeness. Between rows that could take one surface the earlier is it:
// the zone window puts the rows the user adds after the drawing's.
std::vector<std::pair<std::size_t, std::size_t>> AlignInOrder(const std::vector<std::size_t>& rows,
                                                              const std::vector<std::size_t>& surfaces,
                                                              const std::function<int(std::size_t, std::size_t)>& like)
{
    const std::size_t n = rows.size(), m = surfaces.size();
    constexpr long kEarlier = 100;  // above any likeness
    const auto weight = [&](std::size_t i, std::size_t j) -> long {
        const int l = like(rows[i - 1], surfaces[j - 1]);
        return l >= 2 ? l + kEarlier * static_cast<long>(n - i + 1) : -1;
    };
    std::vector<std::vector<long>> best(n + 1, std::vector<long>(m + 1, 0));
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            best[i][j] = std::max(best[i - 1][j], best[i][j - 1]);
            if (const long w = weight(i, j); w > 0)
                best[i][j] = std::max(best[i][j], best[i - 1][j - 1] + w);
        }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = n, j = m; i > 0 && j > 0;) {
        if (best[i][j] == best[i - 1][j])
            --i;
        else if (best[i][j] == best[i][j - 1])
            --j;
        else {
            pairs.emplace_back(rows[i - 1], surfaces[j - 1]);
            --i;
            --j;
        }
    }
    return pairs;
}

// Each held row matched to the surface the drawing made it from: first the
// rows still as the drawing made them (in any order: a file may list the
// sides in another), then the rest in their order. A matched row learns
// its place and what the drawing gave it; a row no surface matches is one
// the user added; a surface no row matches is one the user removed, and is
// not made again.
void MatchHeldRows(ConversionRun& run)
{
    const float rotation = run.in.heldRotation.value_or(run.in.rotation);
    const auto made = MadeFromHeldDrawing(run);
    for (auto& held : run.held) {
        // Names, not a structured binding: the lambdas below capture them.
        const std::string& key = held.first;
        auto& rows = held.second;
        const auto found = made.find(key);
        if (found == made.end())
            continue;
        const auto& surfaces = found->second;
        const auto like = [&](std::size_t i, std::size_t j) { return Likeness(rows[i], surfaces[j].first, rotation); };
        std::vector<int> rowOf(surfaces.size(), -1);
        std::vector<bool> matched(rows.size(), false);
        const auto match = [&](std::size_t i, std::size_t j) {
            matched[i] = true;
            rowOf[j] = static_cast<int>(i);
            rows[i].made = surfaces[j].first;
            rows[i].cells = surfaces[j].second;
        };
        // (A wall facing as its surface was made, not one typed to face
        // another way that rounds to the same side.)
        const auto asMade = [&](std::size_t i, std::size_t j) {
            return like(i, j) == kAlike && (SurfaceKind(rows[i].exposure) != 0 ||
                                            rows[i].orientation == RoundToInt(TextValue(surfaces[j].first[2])));
        };
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = 0; j < surfaces.size() && !matched[i]; ++j)
                if (rowOf[j] < 0 && asMade(i, j))
                    match(i, j);
        std::vector<std::size_t> restRows, restSurfaces;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!matched[i])
                restRows.push_back(i);
        for (std::size_t j = 0; j < surfaces.size(); ++j)
            if (rowOf[j] < 0)
                restSurfaces.push_back(j);
        for (const auto& [i, j] : AlignInOrder(restRows, restSurfaces, like))
            match(i, j);
        // A drawing that matches none of the rows is not the one they were
        // made from: they are paired as before, by side and kind.
        if (std::none_of(matched.begin(), matched.end(), [](bool m) { return m; }))
            continue;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].added = !matched[i];
            if (matched[i] && SurfaceKind(ExposureNumber((*rows[i].made)[3])) == 0) {
                const int side = PlanSide(TextValue((*rows[i].made)[2]), rotation, 2) + 1;
                for (const auto& [r, c] : rows[i].cells)
                    run.keptEdges[key].insert({r, c, side});
            }
        }
        for (std::size_t j = 0; j < surfaces.size(); ++j) {
            if (rowOf[j] >= 0)
                continue;
            const SurfaceValues& m = surfaces[j].first;
            const int exposure = ExposureNumber(m[3]);
            if (SurfaceKind(exposure) != 0) {
                run.removedKinds[key].insert(SurfaceKind(exposure));
                continue;
            }
            const int side = PlanSide(TextValue(m[2]), rotation, exposure) + 1;
            for (const auto& [r, c] : surfaces[j].second)
                run.removedEdges[key].insert({r, c, side});
        }
    }
    if (!made.empty() && SlabRowsDifferFromMade(run))
        MatchSlabsMadeInOtherUnits(run, MadeFromHeldDrawing(run, OtherUnitsBandDepth(run.ip)));
}

// A column the record says is the program's follows the drawing whatever its
// number (one a save in the other units rounded included): what the row
// holds there is what the drawing made. (Orientation and exposure place the
// row among the drawing's: they are left to the drawing's own.)
void ProgramsAsMade(ConversionRun& run)
{
    for (auto& [key, rows] : run.held)
        for (HeldSurface& h : rows) {
            if (!h.made)
                continue;
            SurfaceValues& m = *h.made;
            const std::pair<std::size_t, std::string> columns[] = {
                {0, NumberItem(h.id)},        {1, NumberItem(h.area)},      {5, NumberItem(h.glazingId)},
                {7, NumberTextTrimmed(h.slope)}, {8, h.swb},               {9, NumberItem(h.blinds)},
                {10, NumberItem(h.diffuse)},  {11, NumberItem(h.sill)},     {12, NumberItem(h.top)}};
            for (const auto& [c, text] : columns)
                if (c < m.size() && h.who[c] == Who::Program)
                    m[c] = text;
            std::vector<std::string> madeShade = ShadeCodes(m[4]);
            const std::vector<std::string> heldShade = ShadeCodes(h.shade);
            if (madeShade.size() != 3 || heldShade.size() != 3)
                continue;
            for (std::size_t i = 0; i < 3; ++i)
                if (h.who[ShadeColumn(i)] == Who::Program)
                    madeShade[i] = heldShade[i];
            m[4] = " " + madeShade[0] + " " + madeShade[1] + " " + madeShade[2];
        }
}

// The lines level L (1-based) held before the sketch was opened, through
// the levels' moves; none for a level new since.
const std::vector<std::string>* HeldLevelOf(const ConversionInput& in, std::size_t L)
{
    const std::size_t origin = in.levelOrigin.empty()          ? L
                               : L < in.levelOrigin.size() ? static_cast<std::size_t>(std::max(in.levelOrigin[L], 0))
                                                           : 0;
    return origin < 1 || origin > in.heldLevels.size() ? nullptr : &in.heldLevels[origin - 1];
}

// Each level that held lines before the sketch was opened: its number,
// those lines, and its lines now.
template <class Visit>
void ForEachHeldLevel(const ConversionInput& in, std::vector<std::vector<std::string>>& levels, Visit visit)
{
    for (std::size_t L = 1; L <= levels.size(); ++L)
        if (const std::vector<std::string>* was = HeldLevelOf(in, L))
            visit(L, *was, levels[L - 1]);
}

// A level drawn as it was, cell for cell on the same grid and floors,
// keeps the floor areas its lines held (those a save in the other units
// gave it), not the sums of its zones' rounded areas.
void KeepHeldLevelAreas(const ConversionInput& in, std::vector<std::vector<std::string>>& levels)
{
    ForEachHeldLevel(in, levels, [&in](std::size_t L, const std::vector<std::string>& was, std::vector<std::string>& now) {
        if (was.size() < kHeaderSectionArea || now.size() < kHeaderSectionArea ||
            HeldHeader(was, kHeaderGridSize) != in.gridSize ||
            HeldHeader(was, kHeaderFloors) != FloorsOf(in, static_cast<int>(L)))
            return;
        const Plan a = ReadPlan(was), b = ReadPlan(now);
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                if (a[r][c] != b[r][c])
                    return;
        now[kHeaderFloorArea - 1] = was[kHeaderFloorArea - 1];
        now[kHeaderSectionArea - 1] = was[kHeaderSectionArea - 1];
    });
}

// A level whose room height was left as it was keeps each zone line's
// height as held (a save in the other units gives those more digits than
// the level's box), so a turn or a visit changes no zone's height.
void KeepHeldRoomHeights(const ConversionInput& in, std::vector<std::vector<std::string>>& levels)
{
    const std::size_t from = static_cast<std::size_t>(kSketchZoneFieldColumns[2] - 1);
    const std::size_t end = from + kSketchZoneFieldWidth;
    ForEachHeldLevel(in, levels, [&](std::size_t L, const std::vector<std::string>& was, std::vector<std::string>& now) {
        if (HeldHeader(was, kHeaderRoomHeight) != RoomHeightOf(in, static_cast<int>(L)))
            return;
        for (std::size_t i = kHeaderSectionArea; i < std::min(was.size(), now.size()); ++i)
            if (IsZoneLine(was[i]) && IsZoneLine(now[i]) && was[i].size() >= end && now[i].size() >= end)
                now[i].replace(from, kSketchZoneFieldWidth, was[i], from, kSketchZoneFieldWidth);
    });
}

// The limits met, for the user.
void ReportLimits(ConversionRun& run)
{
    for (const ZoneSurfaces& z : run.out.zones) {
        if (static_cast<int>(z.surfaces.size()) > kMaxSurfaces)
            run.out.problems.push_back("Zone " + z.key + " has " + std::to_string(z.surfaces.size()) +
                                       " exterior surfaces; a zone can hold at most " +
                                       std::to_string(kMaxSurfaces) + ". Divide it into smaller zones.");
    }
    if (run.zonesDropped)
        run.out.problems.push_back("The sketch holds more than " + std::to_string(kMaxProjectZones) +
                                   " zones; only the first " + std::to_string(kMaxProjectZones) +
                                   " were made into zones.");
}

}  // namespace

ConversionResult ConvertSketch(const ConversionInput& in, ProjectGlobals& g)
{
    ConversionResult out;
    g.UnitsIndex = in.unitsFlag - 1;
    ConversionRun run(in, g, out);
    run.levelCount = static_cast<int>(in.levels.size());
    if (run.levelCount == 0)
        return out;

    StartConversionRun(run);
    // Each held row to its place, then the drawing derived, then what was
    // typed kept on its place, and what goes listed for the question.
    MatchHeldRows(run);
    ProgramsAsMade(run);
    for (int L = 1; L <= run.levelCount; ++L)
        ConvertLevel(run, L);
    CarryStandingWalls(run);
    KeepHeldValues(run);
    MarkNamedLibraryRows(run);
    KeepHeldFloorArea(run);
    ReportLimits(run);
    // Every level says the building's one turn, whichever level it was
    // typed on.
    std::vector<std::vector<std::string>> levels = in.levels;
    for (std::vector<std::string>& level : levels)
        if (level.size() > 1)
            level[1] = SketchHeaderLine(kLevelHeaderLabels[kHeaderRotation], in.rotation);
    KeepHeldLevelAreas(in, levels);
    KeepHeldRoomHeights(in, levels);
    // The drawing names a zone as the project does.
    constexpr std::size_t kNameAt = 13, kValuesAt = 34;
    for (const auto& [L, z, name] : run.renamedLines) {
        const std::size_t i = static_cast<std::size_t>(5 + z);
        std::vector<std::string>& level = levels[static_cast<std::size_t>(L - 1)];
        if (i >= level.size() || level[i].size() < kValuesAt)
            continue;
        std::string field = name;
        field.resize(kValuesAt - kNameAt, ' ');
        level[i] = level[i].substr(0, kNameAt) + field + level[i].substr(kValuesAt);
    }
    out.sketch = JoinLevels(levels);
    return out;
}

float WallAzimuth(int side, float rotation)
{
    float azimuth = static_cast<float>(side) * 90 + RotationWithinCircle(rotation);
    if (azimuth >= 360)
        azimuth -= 360;
    return azimuth;
}

namespace {

bool LevelSurface(double slope)
{
    return std::fmod(std::fabs(slope), 180.0) == 0;
}

// A surface's azimuth after the turn from one rotation to another: a wall
// to its side of the plan, as a conversion makes it; a level surface has
// none unless one was typed; a typed one turns by the difference.
std::optional<float> TurnedAzimuth(double orientation, int exposure, double slope, float from, float to)
{
    const bool flat = exposure == 6 || exposure == 7 || exposure > 70;
    // Only a level surface (a roof or slab as drawn) can face no way; one
    // that stands or is pitched faces its azimuth, north (0) included,
    // whatever its exposure.
    if (orientation == 0 && LevelSurface(slope))
        return std::nullopt;
    const int side = PlanSide(orientation, from, exposure);
    // (The project's tables hold whole degrees.)
    if (!flat && std::fabs(static_cast<double>(WallAzimuth(side, from)) - orientation) <= 0.5)
        return WallAzimuth(side, to);
    double turned = std::fmod(orientation + static_cast<double>(to) - static_cast<double>(from), 360.0);
    if (turned < 0)
        turned += 360;
    return static_cast<float>(turned);
}

}  // namespace

void TurnSurfaces(ProjectGlobals& g, float from, float to)
{
    for (int p = 1; p <= std::min(g.ZoneCount, kMaxZones); ++p) {
        const std::size_t z = static_cast<std::size_t>(p);
        for (int row = 1; row <= std::min(g.ZoneSurfaceCount[z], kMaxSurfaces); ++row) {
            const std::size_t r = static_cast<std::size_t>(row);
            if (const auto a = TurnedAzimuth(g.SurfaceOrientations[z][r], g.SurfaceExposures[z][r],
                                             g.SurfaceSlopes[z][r], from, to))
                g.SurfaceOrientations[z][r] = RoundToInt(*a);
        }
    }
    g.BuildingRotation = to;
}

BuildingTurn TurnedWorkingFiles(const ProjectGlobals& g, float from, float to)
{
    BuildingTurn turn;
    for (int p = 1; p <= std::min(g.ZoneCount, kMaxZones); ++p) {
        const std::string& key = g.ZoneFileIds[static_cast<std::size_t>(p)];
        if (!IsValidZoneKey(key) || !std::filesystem::is_regular_file(ZoneSurfaceFilePath(key)))
            continue;
        std::vector<std::string> lines = SplitLines(ReadFileBytes(ZoneSurfaceFilePath(key)));
        constexpr std::size_t kRow = 14;  // lines of one surface
        for (std::size_t i = 0; i + kRow <= lines.size(); i += kRow) {
            const auto a = TurnedAzimuth(TextValue(lines[i + 2]), RoundToInt(TextValue(lines[i + 3])),
                                         TextValue(lines[i + 7]), from, to);
            if (a)
                lines[i + 2] = NumberItem(*a);
        }
        turn.zoneFiles.emplace_back(ZoneSurfaceFilePath(key), std::move(lines));
    }
    if (std::filesystem::is_regular_file(SketchFilePath())) {
        std::vector<std::string> sketch = SplitLines(ReadFileBytes(SketchFilePath()));
        for (std::size_t i = 0; i + 1 < sketch.size(); ++i)
            if (IsGridLine(sketch[i]))
                sketch[i + 1] = SketchHeaderLine(kLevelHeaderLabels[kHeaderRotation], to);
        turn.sketch = std::move(sketch);
    }
    return turn;
}

void WriteTurn(const BuildingTurn& turn)
{
    auto join = [](const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\r\n";
        return s;
    };
    // One set: the zone files and the sketch never say two turns.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (const auto& [path, lines] : turn.zoneFiles)
        files.emplace_back(path, join(lines));
    if (!turn.sketch.empty())
        files.emplace_back(SketchFilePath(), join(turn.sketch));
    ReplaceFileSet(files, ProjectFileSetJournal());
}

std::string GlassRemovedText(const ConversionResult& result, int unitsFlag)
{
    const std::string unit = unitsFlag == 2 ? " sq.m." : " sq.ft";
    std::string zones, glass;
    for (const RemovedGlass& r : result.glassRemoved) {
        const std::string zone = "\r\n   Zone " + r.key + " " + TrimBlanks(r.name);
        if (r.zoneGone)
            zones += zone + (r.area > 0 ? ", with its glass:" + NumberText(r.area) + unit : std::string());
        else
            glass += zone + ":" + NumberText(r.area) + unit;
    }
    std::string surfaces;
    for (const RemovedSurface& r : result.surfacesRemoved)
        surfaces += "\r\n   Zone " + r.key + " " + TrimBlanks(r.name) + ", " + r.what;
    std::string text;
    if (!zones.empty())
        text += "These zones are no longer in the sketch; their descriptions go with them:\r\n" + zones;
    if (!surfaces.empty())
        text += (text.empty() ? "" : "\r\n\r\n") +
                std::string("These surfaces are no longer in the sketch; what was typed on them goes with them:\r\n") +
                surfaces;
    std::string joined;
    for (const RemovedSurface& r : result.columnsGivingWay)
        joined += "\r\n   Zone " + r.key + " " + TrimBlanks(r.name) + ", " + r.what;
    if (!joined.empty())
        text += (text.empty() ? "" : "\r\n\r\n") +
                std::string("These walls are joined into one that keeps another wall's values; what was typed on them "
                            "otherwise goes:\r\n") +
                joined;
    if (!glass.empty())
        text += (text.empty() ? "" : "\r\n\r\n") + std::string("The sketch no longer has room for this glass: its wall or roof is gone, covered in part or "
                            "smaller:\r\n") +
                glass;
    return text + "\r\n\r\nClick OK to convert the sketch without it, or Cancel to return to the drawing.";
}

std::string GlassRemovedTitle(const ConversionResult& result)
{
    for (const RemovedGlass& r : result.glassRemoved)
        if (r.zoneGone)
            return kZonesRemovedTitle;
    return result.surfacesRemoved.empty() && result.columnsGivingWay.empty() ? kGlassRemovedTitle
                                                                              : kSurfacesRemovedTitle;
}

std::string TypedGroundLine(const TypedGround& t, int unitsFlag)
{
    const std::string unit = t.count ? "" : unitsFlag == 2 ? " sq.m." : " sq.ft";
    std::string yes = "keeps" + NumberText(t.typed) + unit;
    const std::string share = FileTells(t.who) ? ", its share of what stands" : ", its typed share of what stands";
    // (Each share was rounded to a tenth: all of them are the number typed.)
    if (t.whole != 0 && std::fabs(t.shares - t.typed) > 0.05f * static_cast<float>(t.parts) + 0.001f)
        yes = "stores" + NumberText(t.shares) + unit + share;
    else if (t.yes && t.parts > 0)
        yes = "stores" + NumberText(*t.yes) + unit + share;
    else if (t.yes)
        yes = "stores" + NumberText(*t.yes) + unit +
              (FileTells(t.who) ? " (the drawing's with what the file holds over it)"
                                : " (the drawing's with what was typed over it)");
    else if (t.parts > 1)
        yes += " shared over its " + std::to_string(t.parts) + " parts";
    return (t.key.empty() ? std::string("Building") : "Zone " + t.key + " " + TrimBlanks(t.name)) + ", " + t.what +
           ": " + HeldWords(t.who) + NumberText(t.typed) + unit + ", the drawing now gives" + NumberText(t.drawn) + unit +
           "; Yes " + yes + ", No stores" + NumberText(t.drawn) + unit;
}

std::string TypedGroundText(const ConversionResult& result, int unitsFlag)
{
    std::string lines;
    bool typed = false;  // some value the record knows the user set
    for (const TypedGround& t : result.typedGround) {
        lines += "\r\n   " + TypedGroundLine(t, unitsFlag);
        typed = typed || !FileTells(t.who);
    }
    // A project read without its record knows only what its file holds.
    const char* const values = typed ? "these typed values" : "these values the project file holds";
    const char* const kept = typed ? "what was typed" : "what the file holds";
    return std::string("The drawing changed the size ") + values + " describe:\r\n" + lines + "\r\n\r\nClick Yes to keep " +
           kept + ", No to take the drawing's, or Cancel to return to the drawing.";
}

const char* const kTypedGroundTitle = "Typed areas";
const char* const kGlassRemovedTitle = "Glass removed";
const char* const kZonesRemovedTitle = "Zones removed";
const char* const kSurfacesRemovedTitle = "Surfaces removed";
const char* const kNoGlassTitle = "No windows";
const char* const kNoGlassText =
    "None of the zones made from this sketch has windows: every glass area is 0.  Use the Window Sizer (Help "
    "menu of the sketch) and its Save, or type the glass areas in the Zone Description Form.";

bool ZonesHaveGlass(const ProjectGlobals& g)
{
    for (int p = 1; p <= std::min(g.ZoneCount, kMaxZones); ++p)
        for (int row = 1; row <= std::min(g.ZoneSurfaceCount[static_cast<std::size_t>(p)], kMaxSurfaces); ++row)
            if (g.SurfaceGlassAreas[static_cast<std::size_t>(p)][static_cast<std::size_t>(row)] > 0)
                return true;
    return false;
}

void WriteConversion(const ConversionResult& result)
{
    auto join = [](const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\r\n";
        return s;
    };
    for (const ZoneSurfaces& z : result.zones) {
        if (!IsValidZoneKey(z.key))
            continue;
        WriteZoneSurfaceFile(ZoneSurfaceFilePath(z.key), z.surfaces);
    }
    WriteFileBytes(AppPath("\\temp\\zname.tmp"), join(result.zoneNames));
    WriteFileBytes(AppPath("\\temp\\zarea.tmp"), join(result.zoneAreas));
    WriteFileBytes(SketchFilePath(), join(result.sketch));
}

void ApplySketchToRecord(ProjectGlobals& g)
{
    if (g.Resketched != 1)
        return;
    PutNumberText(g.ProjectRecord[ProjectField::Orientation], g.OrientationText);
    PutNumberText(g.ProjectRecord[ProjectField::FloorArea], NumberText(g.SketchFloorArea));
}

}  // namespace korvelt
