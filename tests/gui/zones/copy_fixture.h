#pragma once
// The copy tools' tests: a sample project in which every zone holds values
// of its own, and everything the project holds of a zone, item by item.
#include "zoneform_fixture.h"

#include "gui/libraries/occupprof_rules.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zonedraft.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace korvelt::test {

inline constexpr int kLpd = 13;
inline constexpr int kLightProfile = 14;

// A value held in single precision, with every digit it needs to come back.
inline std::string HeldFloat(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// Everything the project holds of one zone, item by item, so that a
// difference names what moved.
inline std::map<std::string, std::string> ZoneState(const ProjectGlobals& g, int z)
{
    std::map<std::string, std::string> s;
    for (int k = 1; k <= kZoneFields; ++k)
        s["field " + std::to_string(k)] = At(g.ZoneTable, k, z);
    s["natvent"] = At(g.ZoneNatVent, z);
    s["daylight"] = At(g.ZoneDaylight, z);
    s["economizer"] = At(g.ZoneEconomizer, z);
    const auto f = HeldFloat;
    for (int e = 0; e <= 4; ++e)
        s["fraction " + std::to_string(e)] = f(At(g.ZoneElevWindowFraction, z, e));
    for (int e = 0; e <= 3; ++e) {
        s["pf ground " + std::to_string(e)] = f(At(g.ZoneElevPfGround, z, e));
        s["pf upper " + std::to_string(e)] = f(At(g.ZoneElevPfUpper, z, e));
    }
    s["rows"] = std::to_string(At(g.ZoneSurfaceCount, z));
    for (int r = 1; r <= At(g.ZoneSurfaceCount, z); ++r) {
        const std::string row = "row " + std::to_string(r) + " ";
        s[row + "id"] = std::to_string(At(g.SurfaceIds, z, r));
        s[row + "area"] = f(At(g.SurfaceAreas, z, r));
        s[row + "orientation"] = std::to_string(At(g.SurfaceOrientations, z, r));
        s[row + "exposure"] = std::to_string(At(g.SurfaceExposures, z, r));
        s[row + "shade"] = At(g.SurfaceShades, z, r);
        s[row + "window"] = std::to_string(At(g.SurfaceGlazingIds, z, r));
        s[row + "glass"] = f(At(g.SurfaceGlassAreas, z, r));
        s[row + "slope"] = f(At(g.SurfaceSlopes, z, r));
        s[row + "swb"] = At(g.SurfaceSwb, z, r);
        s[row + "blind"] = std::to_string(At(g.SurfaceBlinds, z, r));
        s[row + "diffuse"] = f(At(g.SurfaceDiffuseTrans, z, r));
        s[row + "sill"] = f(At(g.SurfaceSillHeights, z, r));
        s[row + "top"] = f(At(g.SurfaceGlazingTops, z, r));
        s[row + "reflectance"] = f(At(g.SurfaceGroundRefl, z, r));
    }
    return s;
}

using ProjectState = std::vector<std::map<std::string, std::string>>;  // by zone, 0 unused

inline ProjectState State(const ProjectGlobals& g)
{
    ProjectState s(static_cast<std::size_t>(g.ZoneCount) + 1);
    for (int z = 1; z <= g.ZoneCount; ++z)
        s[static_cast<std::size_t>(z)] = ZoneState(g, z);
    return s;
}

// What happened to the project, ready to compare.
struct CopyOutcome {
    std::string saved;
    ProjectState state;
    std::vector<std::string> pfBoxes;  // the edited zone's overhang boxes at the copy
    std::vector<std::string> messages;  // shown from the copy to OK
};

inline bool IsWall(const ProjectGlobals& g, int z, int r)
{
    return At(g.SurfaceExposures, z, r) < 6;
}

// The sides (0..4) of a zone that have a wall, or a roof open to the sky.
inline std::array<bool, 5> SidesHeld(const std::map<std::string, std::string>& zone)
{
    std::array<bool, 5> held{};
    for (int r = 1; r <= std::stoi(zone.at("rows")); ++r) {
        const std::string row = "row " + std::to_string(r) + " ";
        const int exposure = std::stoi(zone.at(row + "exposure"));
        if (exposure <= 6)
            held[static_cast<std::size_t>(SurfaceElevation(std::stoi(zone.at(row + "orientation")), exposure))] = true;
    }
    return held;
}

class CopyFixture : public ZoneFormTest {
protected:
    // Reads a project file as Open does.
    void ReadAsOpenDoes(const std::filesystem::path& file)
    {
        ProjectGlobals& g = Globals();
        ReadBuildingTypeTable(g);
        OpenChannel(1, file, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(g);
        ASSERT_TRUE(r.ok) << r.message;
        g.ProjectHasFile = 1;
        g.StepDone[1] = 1;
    }

    // A sample (or its copy saved in the other units) with values of its
    // own in every zone: profiles, outdoor air, lighting density, glass and
    // top overhangs differ from zone to zone.
    void LoadOwnValues(const std::string& sample, bool otherUnits)
    {
        ProjectGlobals& g = Globals();
        const std::filesystem::path path = std::filesystem::path(KORVELT_DATA_DIR) / "sample" / sample;
        ASSERT_TRUE(std::filesystem::exists(path)) << "missing sample project " << path;
        ASSERT_NO_FATAL_FAILURE(ReadAsOpenDoes(path));
        if (otherUnits) {
            const auto copy = AppFile("other-units.inp");
            WriteProjectFile(g, copy, g.UnitsFlag == 1 ? 2 : 1);
            ASSERT_NO_FATAL_FAILURE(ReadAsOpenDoes(copy));
        }
        LoadSchedules(g);
        // A second lighting profile in the project, as the library has it,
        // so that neighbouring zones can use different ones.
        constexpr int kLightingType = 3;
        ASSERT_EQ(At(g.ProfileTypeChanged, kLightingType), 1);
        At(g.ProfileNames(kLightingType), 2) = NumberText(2.0f);
        for (int day = 1; day <= 3; ++day)
            ProfileHours(g, kLightingType, day, 2) = LibraryHours(g, kLightingType, day, 2);
        for (int z = 1; z <= g.ZoneCount; ++z) {
            ZoneField(g, kLightProfile, z) = NumberText(static_cast<float>(1 + z % 2));
            // With a blank, as the dialog does not write it.
            ZoneField(g, kFieldOutdoorAir, z) = "CP " + TrimBlanks(NumberText(static_cast<float>(40 + z)));
            ZoneField(g, kLpd, z) = NumberText(0.5f + 0.01f * static_cast<float>(z));
            for (int r = 1; r <= At(g.ZoneSurfaceCount, z); ++r) {
                float& glass = At(g.SurfaceGlassAreas, z, r);
                if (glass > 2)
                    glass -= static_cast<float>(z);  // off the sizer's rounding
                if (IsWall(g, z, r))
                    At(g.SurfaceShades, z, r) = "N0. N0. T." + std::to_string(10 + 7 * z + r);
            }
        }
        ASSERT_GE(g.ZoneCount, 2);
        dialogs.clear();
    }

};

}  // namespace korvelt::test
