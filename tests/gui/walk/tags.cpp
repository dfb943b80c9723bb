#include "tags.h"

#include "gui/base/apppaths.h"
#include "gui/base/forms.h"
#include "gui/project/globals.h"
#include "gui/project/textconv.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketchmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

namespace korvelt::walk {

namespace {

// The labels of a zone's fields 4..30 as the project file names them.
std::string TagFieldLabel(std::size_t k)
{
    static const char* const labels[] = {
        "",          "",          "",          "",           "Int. Mass",  "No.People", "Occ. Prof", "HW/person",
        "HW.  Prof", "OA CFM",    "field 10",  "Lite Type",  "Cost/sqft",  "Watt/sqft", "Lite Prof", "Receptacle",
        "Recep.Prof", "Fan Prof", "Clg. Stat", "Htg. Stat",  "HVAC Type",  "Htg. Type", "CFM/sqft.", "Inf. Rate",
        "DL Depth",  "Target FC", "Stat.Pres", "Cool SEER",  "Heat COP",   "1st Cost",  "Maint Cost"};
    return k < std::size(labels) ? labels[k] : "field " + std::to_string(k);
}

// Roofs and slabs stand on no side of the plan.
bool TagIsWall(int exposure)
{
    return exposure != 6 && exposure != 7 && exposure <= 70;
}

// The side of the plan (0..3) a wall of this orientation stands on under
// the given turn.
int TagSide(int orientation, float rotation, int exposure)
{
    if (!TagIsWall(exposure) || !std::isfinite(rotation))
        return 0;
    double turn = std::fmod(static_cast<double>(rotation), 360.0);
    if (turn < 0)
        turn += 360.0;
    const long side = std::lround((orientation - turn) / 90.0);
    return static_cast<int>(((side % 4) + 4) % 4);
}

std::string TagTenths(float v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.5g", static_cast<double>(v));
    return buf;
}

TagState TagRead(const ProjectGlobals& g)
{
    TagState s;
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        const auto p = static_cast<std::size_t>(z);
        const std::string key = TrimBlanks(g.ZoneFileIds[p]);
        if (key.empty() || s.zones.count(key))
            continue;
        ZoneTag& t = s.zones[key];
        for (std::size_t k = 4; k <= kZoneFields; ++k)
            t.fields.emplace_back(TagFieldLabel(k), g.ZoneTable[k][p]);
        t.fields.emplace_back("Nat. Vent", g.ZoneNatVent[p]);
        t.fields.emplace_back("Daylight", g.ZoneDaylight[p]);
        t.fields.emplace_back("Econ.Cycle", g.ZoneEconomizer[p]);
        for (int w = 1; w <= std::min(g.ZoneSurfaceCount[p], kMaxSurfaces); ++w) {
            const auto r = static_cast<std::size_t>(w);
            WallTag wall;
            wall.orientation = g.SurfaceOrientations[p][r];
            wall.exposure = g.SurfaceExposures[p][r];
            wall.area = TagTenths(g.SurfaceAreas[p][r]);
            wall.glass = TagTenths(g.SurfaceGlassAreas[p][r]);
            wall.values = "construction " + std::to_string(g.SurfaceIds[p][r]) + ", window " +
                          std::to_string(g.SurfaceGlazingIds[p][r]) + ", sill " + TagTenths(g.SurfaceSillHeights[p][r]) +
                          ", top " + TagTenths(g.SurfaceGlazingTops[p][r]) + ", reflectance " +
                          std::to_string(std::lround(g.SurfaceGroundRefl[p][r] * 100)) + "%, blinds " +
                          std::to_string(g.SurfaceBlinds[p][r]) + ", diffuse " + TagTenths(g.SurfaceDiffuseTrans[p][r]) +
                          ", swb " + TrimBlanks(g.SurfaceSwb[p][r]);
            t.walls.push_back(wall);
        }
    }
    return s;
}

// A number field moved by n steps, as the user would type it.
void TagNudge(std::string& field, int n, double step)
{
    if (TrimBlanks(field).empty())
        return;
    const double v = TextValue(field) + n * step;
    field = NumberTextTrimmed(static_cast<float>(std::round(v * 100) / 100));
}

// A level file's lines; none when it cannot be read.
std::vector<std::string> TagLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The cells of zone `zone` in a level file's plan ("" key: none).
std::set<std::pair<int, int>> TagFootprint(const std::vector<std::vector<std::string>>& levels, const std::string& key)
{
    std::set<std::pair<int, int>> cells;
    const std::size_t dash = key.find('-');
    const int level = std::atoi(key.substr(0, dash).c_str()), zone = std::atoi(key.substr(dash + 1).c_str());
    if (dash == std::string::npos || level < 1 || static_cast<std::size_t>(level) > levels.size())
        return cells;
    const auto& lines = levels[static_cast<std::size_t>(level) - 1];
    for (std::size_t r = 31; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            if (CellValue(lines[r][c]) == zone)
                cells.insert({static_cast<int>(r), static_cast<int>(c)});
    return cells;
}

// The level files as the conversion left them.
std::vector<std::vector<std::string>> TagDrawn()
{
    std::vector<std::vector<std::string>> drawn;
    for (int L = 1; L <= Globals().LevelCount; ++L)
        drawn.push_back(TagLines(AppPath("\\sketch\\bld_mtx.i" + std::to_string(L))));
    return drawn;
}

}  // namespace

std::string TagNowKey(const std::string& key, const std::vector<int>& origin)
{
    const std::size_t dash = key.find('-');
    if (origin.empty() || dash == std::string::npos)
        return key;
    const int was = std::atoi(key.substr(0, dash).c_str());
    for (std::size_t L = 1; L < origin.size(); ++L)
        if (origin[L] == was)
            return std::to_string(L) + key.substr(dash);
    return {};
}

std::vector<int> TagWatch::levelsMoved() const
{
    // A conversion that stored: the sketch left by << Back (Cancel Changes
    // and the close box clear the mark).
    if (!sketchOpen_ || isLoaded<DrawForm>() || Globals().Resketched != 1)
        return {};
    // The mark stays from an earlier conversion when the sketch is left by
    // Cancel Changes, which puts the drawing back: then no level moved,
    // whatever the sketch did to its levels before.
    auto unmarked = [](std::vector<std::string> lines) {
        for (std::string& l : lines)
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
        return lines;
    };
    const std::vector<std::vector<std::string>> drawn = TagDrawn();
    bool asOpened = drawn.size() == heldLevels_.size();
    for (std::size_t L = 0; asOpened && L < drawn.size(); ++L)
        asOpened = drawn[L] == unmarked(heldLevels_[L]);
    return asOpened ? std::vector<int>{} : origin_;
}

void TagWatch::tag(ProjectGlobals& g)
{
    int k = 0;
    const bool si = g.UnitsFlag == 2;
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        const auto p = static_cast<std::size_t>(z);
        // Int. Mass 11, 12, ...; lights and receptacles .01 apart (in SI .1).
        TagNudge(g.ZoneTable[4][p], z, 1);
        TagNudge(g.ZoneTable[7][p], z, 0.1);
        TagNudge(g.ZoneTable[13][p], z, si ? 0.1 : 0.01);
        TagNudge(g.ZoneTable[15][p], z, si ? 0.1 : 0.01);
        TagNudge(g.ZoneTable[27][p], z, 0.1);
        TagNudge(g.ZoneTable[29][p], z, 1);
        TagNudge(g.ZoneTable[30][p], z, 1);
        if (!TrimBlanks(g.ZoneEconomizer[p]).empty())
            g.ZoneEconomizer[p] = z % 2 == 1 ? "Yes" : "No";
        // Each wall its own sill and reflectance, and its own glass where
        // it has a window.
        for (int w = 1; w <= std::min(g.ZoneSurfaceCount[p], kMaxSurfaces); ++w) {
            const auto r = static_cast<std::size_t>(w);
            if (!TagIsWall(g.SurfaceExposures[p][r]) || g.SurfaceAreas[p][r] <= 0)
                continue;
            ++k;
            const int n = k % 40;
            g.SurfaceSillHeights[p][r] = si ? 0.6f + 0.01f * static_cast<float>(n) : 2.0f + 0.1f * static_cast<float>(n);
            g.SurfaceGroundRefl[p][r] = 0.1f + 0.01f * static_cast<float>(k % 60);
            if (g.SurfaceGlassAreas[p][r] > 0) {
                const float share = 0.05f + 0.005f * static_cast<float>(n);
                const float glass = g.SurfaceAreas[p][r] * share;
                g.SurfaceGlassAreas[p][r] = si ? std::max(0.1f, std::round(glass * 10) / 10) : std::max(1.0f, std::round(glass));
            }
        }
    }
}

void TagWatch::before()
{
    tags_ = TagRead(Globals());
    const DrawForm* sketch = loadedForm<DrawForm>();
    sketchOpen_ = sketch != nullptr;
    if (sketch) {
        auto& editor = const_cast<DrawForm*>(sketch)->editor();
        origin_ = editor.levelOrigin();
        heldLevels_ = editor.heldLevels();
        heldRotation_ = editor.heldRotation();
    }
}

std::string TagWatch::after()
{
    // A conversion that stored: the sketch left by << Back (Cancel Changes
    // and the close box clear the mark).
    const ProjectGlobals& g = Globals();
    if (!sketchOpen_ || isLoaded<DrawForm>() || g.Resketched != 1)
        return {};
    ++conversions_;
    const TagState now = TagRead(g);
    const bool sized = g.WindowSizerApplied == 1;
    const std::vector<std::vector<std::string>> drawn = TagDrawn();
    const std::vector<int> moved = levelsMoved();
    for (const auto& [was, held] : tags_.zones) {
        const std::string key = TagNowKey(was, moved);
        const auto found = now.zones.find(key);
        if (key.empty() || found == now.zones.end())
            continue;  // removed, and named in the question
        // A zone number drawn again on none of its cells is a new zone; the
        // one it held was named in the question.
        const auto heldCells = TagFootprint(heldLevels_, was), drawnCells = TagFootprint(drawn, key);
        if (!heldCells.empty() && !drawnCells.empty() &&
            std::none_of(drawnCells.begin(), drawnCells.end(), [&](const auto& c) { return heldCells.count(c) != 0; }))
            continue;
        ++zones_;
        const ZoneTag& kept = found->second;
        const std::string zone = "zone " + key + (key == was ? "" : " (was " + was + ")");
        for (std::size_t i = 0; i < held.fields.size() && i < kept.fields.size(); ++i)
            if (held.fields[i].second != kept.fields[i].second)
                return zone + ": " + held.fields[i].first + " holds \"" + kept.fields[i].second + "\" for its own \"" +
                       held.fields[i].second + "\"";
        // A zone drawn out or cut back, or whose heights or grid changed,
        // may have a new wall of an old wall's area.
        auto wallArea = [](const ZoneTag& z) {
            double sum = 0;
            for (const WallTag& w : z.walls)
                sum += TagIsWall(w.exposure) ? std::atof(w.area.c_str()) : 0.0;
            return std::lround(sum * 10);
        };
        if (heldCells != drawnCells || wallArea(held) != wallArea(kept))
            continue;
        // Walls by side of the plan, exposure and area; within one such
        // group, as a multiset.
        using Group = std::tuple<int, int, std::string>;
        std::map<Group, std::vector<std::string>> before, after;
        // A conversion writes no glass on a slab edge or a record below
        // grade, whatever was typed there.
        auto text = [sized](const WallTag& w) {
            const bool ground = w.exposure == 7 || w.exposure > 70;
            return w.values + (sized || ground ? "" : ", glass " + w.glass);
        };
        for (const WallTag& w : held.walls)
            before[{TagSide(w.orientation, heldRotation_, w.exposure), w.exposure, w.area}].push_back(text(w));
        for (const WallTag& w : kept.walls)
            after[{TagSide(w.orientation, g.BuildingRotation, w.exposure), w.exposure, w.area}].push_back(text(w));
        // A side whose walls are cut otherwise (a new neighbour's shade
        // splits a long wall) may have a new wall of an old wall's area:
        // only sides whose areas are all as they were are compared.
        auto areas = [](const std::vector<WallTag>& walls, float rotation) {
            std::map<std::pair<int, int>, std::multiset<std::string>> out;
            for (const WallTag& w : walls)
                out[{TagSide(w.orientation, rotation, w.exposure), w.exposure}].insert(w.area);
            return out;
        };
        const auto heldAreas = areas(held.walls, heldRotation_), keptAreas = areas(kept.walls, g.BuildingRotation);
        static const char* const sides[] = {"north", "east", "south", "west"};
        for (auto& [group, values] : before) {
            const auto other = after.find(group);
            if (other == after.end() || other->second.size() != values.size())
                continue;  // gone, split or joined
            const std::pair<int, int> wholeSide{std::get<0>(group), std::get<1>(group)};
            const auto cut = keptAreas.find(wholeSide);
            if (cut == keptAreas.end() || cut->second != heldAreas.at(wholeSide))
                continue;
            walls_ += static_cast<long>(values.size());
            std::sort(values.begin(), values.end());
            std::vector<std::string> there = other->second;
            std::sort(there.begin(), there.end());
            // The walls of that side and exposure, each as area and glass.
            auto side = [&group](const std::vector<WallTag>& walls, float rotation) {
                std::string out;
                for (const WallTag& w : walls)
                    if (TagSide(w.orientation, rotation, w.exposure) == std::get<0>(group) &&
                        w.exposure == std::get<1>(group))
                        out += " " + w.area + ":" + w.glass;
                return out;
            };
            for (std::size_t i = 0; i < values.size(); ++i)
                if (values[i] != there[i])
                    return zone + ", " + (TagIsWall(std::get<1>(group)) ? sides[std::get<0>(group)] : "") +
                           " surface of exposure " + std::to_string(std::get<1>(group)) + " and " + std::get<2>(group) +
                           " area: holds [" + there[i] + "] for its own [" + values[i] + "] (area:glass of the side was" +
                           side(held.walls, heldRotation_) + ", is" + side(kept.walls, g.BuildingRotation) + ")";
        }
    }
    return {};
}

}  // namespace korvelt::walk
