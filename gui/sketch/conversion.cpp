#include "gui/sketch/conversion.h"

#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/sketch/sketchmodel.h"

#include <algorithm>
#include <cmath>
#include <map>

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

struct EdgeRecord {
    int zone = 0;
    int side = 1;
    int left = 0;
    int right = 0;
    float facing = 0;
    std::string exposure = kWallExposure;
    int count = 0;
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
    return lines[i].substr(13, 16);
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

}  // namespace

ConversionResult ConvertSketch(const ConversionInput& in, ProjectGlobals& g)
{
    ConversionResult out;
    g.UnitsIndex = in.unitsFlag - 1;
    const bool ip = in.unitsFlag != 2;
    const float grid = in.gridSize;
    const float cellArea = grid * grid;
    const int levelCount = static_cast<int>(in.levels.size());
    if (levelCount == 0)
        return out;

    auto floorsOf = [&](int L) { return static_cast<std::size_t>(L) < in.floors.size() ? in.floors[L] : 0.0f; };
    auto heightOf = [&](int L) {
        return static_cast<std::size_t>(L) < in.roomHeights.size() ? in.roomHeights[L] : 0.0f;
    };
    float total = 0;
    for (int L = 1; L <= levelCount; ++L)
        total += floorsOf(L) * heightOf(L);

    // The rotation taken into 0..360, so that every azimuth and elevation
    // stays in range whatever the box held.
    float rotation = std::fmod(in.rotation, 360.0f);
    if (rotation < 0)
        rotation += 360.0f;

    // What the surface table held before, to tell a surface that keeps its
    // place from one that only took over a row number.
    std::vector<std::string> oldKeys(static_cast<std::size_t>(kMaxZones + 1));
    for (int z = 1; z <= kMaxZones; ++z)
        oldKeys[static_cast<std::size_t>(z)] = g.ZoneFileIds[static_cast<std::size_t>(z)];

    g.SketchFloorArea = 0;
    g.ZoneCount = 0;
    float below = 0;
    bool zonesDropped = false;
    const std::string sill = ip ? NumberItem(2.5f) : NumberItem(0.75f);
    const std::string top = ip ? NumberItem(7.5f) : NumberItem(2.25f);
    const float bandDepth = ip ? 3.0f : 1.0f;

    for (int L = 1; L <= levelCount; ++L) {
        const auto& lines = in.levels[static_cast<std::size_t>(L - 1)];
        const bool topLevel = L == levelCount;
        const float H = total - below;
        below += floorsOf(L) * heightOf(L);

        const Plan m = ReadPlan(lines);
        CheckedTable<int, 0, kLevelZones> cells{}, roofCells{};
        int zmax = 0;
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                if (m[r][c] != 0) {
                    ++cells[m[r][c]];
                    zmax = MaxOf(zmax, m[r][c]);
                }
        Plan above;
        if (!topLevel)
            above = ReadPlan(in.levels[static_cast<std::size_t>(L)]);

        // Edge scan.
        std::vector<EdgeRecord> rec;
        for (int r = 1; r <= kSketchRowCount; ++r) {
            for (int c = 1; c <= kSketchColumnCount; ++c) {
                const int z = m[r][c];
                if (z == 0)
                    continue;
                for (int side = kNorth; side <= kWest; ++side) {
                    const Step out1 = kOutward[static_cast<std::size_t>(side)];
                    const int nr = r + out1.dr, nc = c + out1.dc;
                    EdgeRecord e;
                    e.zone = z;
                    e.side = side;
                    if (!Inside(nr, nc)) {
                        rec.push_back(e);
                        continue;
                    }
                    if (m[nr][nc] != 0)
                        continue;
                    auto scan = [&](Step s) {
                        for (int rr = r + s.dr, cc = c + s.dc; Inside(rr, cc); rr += s.dr, cc += s.dc)
                            if (m[rr][cc] != 0)
                                return true;
                        return false;
                    };
                    if (scan(kLeftDiagonal[static_cast<std::size_t>(side)]))
                        e.left = 1;
                    if (scan(kRightDiagonal[static_cast<std::size_t>(side)]))
                        e.right = 2;
                    int steps = 1;
                    for (int rr = nr, cc = nc; Inside(rr, cc); rr += out1.dr, cc += out1.dc, ++steps) {
                        if (m[rr][cc] != 0) {
                            const float d = static_cast<float>(steps - 1) * grid;
                            if (d > 0)
                                e.facing = CheckedRound(std::sin(std::atan(H / d)), 1);
                            break;
                        }
                    }
                    rec.push_back(e);
                }
                if (!topLevel && above[r][c] == 0)
                    ++roofCells[z];
            }
        }

        // Merge edges of one zone, side and shading into one surface.
        std::size_t n = rec.size();
        for (std::size_t k = 0; k < n; ++k) {
            rec[k].count = 1;
            std::size_t j = k + 1;
            while (j < n) {
                if (SameSurface(rec[j], rec[k])) {
                    ++rec[k].count;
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

        for (int z = 1; z <= zmax; ++z) {
            if (cells[z] == 0)
                continue;
            if (roofCells[z] > 0 || topLevel) {
                EdgeRecord roof;
                roof.zone = z;
                roof.exposure = kRoofExposure;
                roof.count = roofCells[z];
                rec.push_back(roof);
            }
            if (L == 1) {
                EdgeRecord slab;
                slab.zone = z;
                slab.exposure = kSlabExposure;
                rec.push_back(slab);
            }
        }

        // Order by zone, by exchanges.
        n = rec.size();
        for (std::size_t k = 0; k + 1 < n; ++k) {
            std::size_t least = k + 1;
            for (std::size_t j = k + 2; j < n; ++j)
                if (rec[j].zone < rec[least].zone)
                    least = j;
            if (rec[least].zone < rec[k].zone)
                std::swap(rec[k], rec[least]);
        }
        // A roof moves behind its zone's walls, in front of its slab.
        if (!topLevel) {
            for (std::size_t k = 0; k + 1 < n; ++k)
                if (rec[k].exposure == kRoofExposure && rec[k + 1].zone == rec[k].zone &&
                    rec[k + 1].exposure != kSlabExposure)
                    std::swap(rec[k], rec[k + 1]);
        }

        g.WallRowUsed[6] = 1;
        g.WindowRowUsed[1] = 1;

        // Zone tables and listings.
        if (L == 1)
            out.zoneAreas.push_back("Zone..Area ");
        CheckedTable<int, 0, kLevelZones> project{};  // project zone of each zone, 0 when none
        CheckedTable<float, 0, kLevelZones> area{};
        for (int z = 1; z <= zmax; ++z) {
            if (cells[z] == 0)
                continue;
            if (g.ZoneCount == kMaxProjectZones) {
                zonesDropped = true;
                continue;
            }
            const int pz = ++g.ZoneCount;
            const std::size_t p = static_cast<std::size_t>(pz);
            const std::string key = LevelSuffix(L) + "-" + LevelSuffix(z);
            project[z] = pz;
            area[z] = CheckedRound(static_cast<double>(cells[z]) * cellArea, 1);
            g.ZoneLabels[p] = ZoneName16(lines, z);
            g.ZoneFileIds[p] = key;
            g.ZoneAreas[p] = area[z];
            g.SketchFloorArea += floorsOf(L) * area[z];
            g.ZoneFloorMultipliers[p] = RoundToInt(floorsOf(L));
            g.ZoneSurfaceCount[p] = 0;
            out.zones.push_back(ZoneSurfaces{key, {}});
            out.zoneNames.push_back(Padded(key, g.ZoneLabels[p]));
            out.zoneAreas.push_back(Padded(key, NumberText(area[z])));
        }
        if (topLevel)
            out.zoneNames.push_back("99");
        g.BuildingFloorArea = CheckedRound(g.SketchFloorArea, 0);
        if (topLevel) {
            g.OrientationText = in.rotationText;
            out.zoneAreas.push_back(in.rotationText);
            out.zoneAreas.push_back("99");
        }

        // Slab-edge band: the slab within the band depth of the walls.
        CheckedTable<float, 0, kLevelZones> band{};
        for (const EdgeRecord& e : rec) {
            if (e.exposure != kWallExposure)
                continue;
            band[e.zone] += bandDepth * (grid * static_cast<float>(e.count));
            if (band[e.zone] > area[e.zone])
                band[e.zone] = area[e.zone];
        }

        // Surfaces.
        for (const EdgeRecord& e : rec) {
            const int pz = project[e.zone];
            if (pz == 0)
                continue;
            const std::size_t p = static_cast<std::size_t>(pz);
            ZoneSurfaces& file = out.zones[p - 1];
            const bool wall = e.exposure == kWallExposure;
            const bool roof = e.exposure == kRoofExposure;
            float surfaceArea = 0;
            float azimuth = 0;
            int elevation = 0;
            std::string id;
            if (wall) {
                surfaceArea = CheckedRound(static_cast<double>(e.count) * grid * heightOf(L), 1);
                id = " 6  ";
                azimuth = static_cast<float>(e.side - 1) * 90 + rotation;
                if (azimuth >= 360)
                    azimuth -= 360;
                elevation = ElevationOf(azimuth);
            } else if (roof) {
                if (in.buildingType == 24 || in.buildingType == 33) {
                    id = " 2  ";
                    g.WallRowUsed[2] = 1;
                } else {
                    id = " 1  ";
                    g.WallRowUsed[1] = 1;
                }
                surfaceArea = topLevel ? CheckedRound(area[e.zone], 1)
                                       : CheckedRound(static_cast<double>(e.count) * cellArea, 1);
                elevation = 4;
            } else {
                g.WallRowUsed[10] = 1;
                id = " 10 ";
                surfaceArea = CheckedRound(band[e.zone], 1);
            }

            std::string shade = std::string(kShadeCodeTexts[static_cast<std::size_t>(e.left)]) +
                                kShadeCodeTexts[static_cast<std::size_t>(e.right)];
            if (e.facing > 0) {
                shade += " F";
                shade += e.facing >= 1 ? std::string("1.") : NumberTextTrimmed(e.facing);
            } else if (wall && (elevation == 1 || elevation == 3 || (elevation == 0 && in.latitude < 0) ||
                                (elevation == 2 && in.latitude > 0))) {
                const float pf = L == 1 ? g.ZoneElevPfGround[p][static_cast<std::size_t>(elevation)]
                                        : g.ZoneElevPfUpper[p][static_cast<std::size_t>(elevation)];
                shade += " T" + WithoutBlanks(NumberText(pf));
            } else {
                shade += " N0.";
            }

            auto addSurface = [&](float a, const std::string& exposure) {
                if (a <= 0)
                    return;
                const int row = ++g.ZoneSurfaceCount[p];
                std::string glass = " 0.0";
                if (wall || roof) {
                    float held = 0;
                    if (row <= kMaxSurfaces) {
                        float& cell = g.SurfaceGlassAreas[p][static_cast<std::size_t>(row)];
                        if (in.windowSizerApplied == 1) {
                            cell = CheckedRound(
                                in.elevWindowFraction[static_cast<std::size_t>(elevation)] * a, g.UnitsIndex);
                        } else if (oldKeys[p] != file.key ||
                                   g.SurfaceOrientations[p][static_cast<std::size_t>(row)] !=
                                       RoundToInt(azimuth) ||
                                   g.SurfaceExposures[p][static_cast<std::size_t>(row)] !=
                                       ExposureNumber(exposure) ||
                                   cell > a) {
                            // The row now holds another surface: its glass
                            // does not belong here.
                            cell = 0;
                        }
                        if (ip && cell < 1.0f)
                            cell = 0;
                        held = cell;
                    }
                    glass = NumberText(held);
                }
                const bool slab = !wall && !roof;
                file.surfaces.push_back(SurfaceValues{
                    id, NumberItem(a), NumberItem(slab || roof ? 0.0f : azimuth), exposure,
                    slab || roof ? std::string(" N0. N0. N0.") : shade, " 1  ", glass, wall ? "90" : "0", "B",
                    NumberItem(0), NumberItem(0), sill, top, "0.0"});
            };
            if (wall || roof) {
                addSurface(surfaceArea, e.exposure);
                continue;
            }
            const float a = area[e.zone];
            if (band[e.zone] <= 0.1f) {
                // No exterior wall on the ground: the whole floor is interior
                // slab, the deepest class.
                addSurface(CheckedRound(a, 1), "76  ");
                continue;
            }
            addSurface(surfaceArea, kSlabExposure);
            const float q = a / band[e.zone];
            if (q > 1) {
                const char* cls = q > 6 ? "76  " : q > 5 ? "75  " : q > 4 ? "74  " : q > 3 ? "73  " : q > 2 ? "72  "
                                                                                                       : "71  ";
                addSurface(CheckedRound(a - band[e.zone], 1), cls);
            }
        }
    }

    for (const ZoneSurfaces& z : out.zones) {
        if (static_cast<int>(z.surfaces.size()) > kMaxSurfaces)
            out.problems.push_back("Zone " + z.key + " has " + std::to_string(z.surfaces.size()) +
                                   " exterior surfaces; a zone can hold at most " + std::to_string(kMaxSurfaces) +
                                   ". Divide it into smaller zones.");
    }
    if (zonesDropped)
        out.problems.push_back("The sketch holds more than " + std::to_string(kMaxProjectZones) +
                               " zones; only the first " + std::to_string(kMaxProjectZones) + " were made into zones.");
    out.sketch = JoinLevels(in.levels);
    return out;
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

}  // namespace korvelt
