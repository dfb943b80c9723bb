// The zone window's copy tools change only the zones they are sent to, and
// carry only what the user changed: every zone first holds values of its
// own, the zone being edited gets typed values, then each tool runs with
// no target, one target and all zones, and the saved project is compared
// with the same steps taken without the tool (or without the look).
#include "zoneform_fixture.h"

#include "gui/libraries/occupprof.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/ventrate.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"

#include <cmath>
#include <map>
#include <set>

using namespace korvelt;
using namespace korvelt::test;

namespace {

constexpr int kLpd = 13;
constexpr int kLightProfile = 14;

// Everything the project holds of one zone, item by item, so that a
// difference names what moved.
std::map<std::string, std::string> ZoneState(const ProjectGlobals& g, int z)
{
    std::map<std::string, std::string> s;
    for (int k = 1; k <= kZoneFields; ++k)
        s["field " + std::to_string(k)] = At(g.ZoneTable, k, z);
    s["natvent"] = At(g.ZoneNatVent, z);
    s["daylight"] = At(g.ZoneDaylight, z);
    s["economizer"] = At(g.ZoneEconomizer, z);
    const auto f = [](float v) { return std::to_string(v); };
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

ProjectState State(const ProjectGlobals& g)
{
    ProjectState s(static_cast<std::size_t>(g.ZoneCount) + 1);
    for (int z = 1; z <= g.ZoneCount; ++z)
        s[static_cast<std::size_t>(z)] = ZoneState(g, z);
    return s;
}

// What happened to the project, ready to compare.
struct Outcome {
    std::string saved;
    ProjectState state;
    std::vector<std::string> pfBoxes;  // the edited zone's overhang boxes at the copy
};

bool IsWall(const ProjectGlobals& g, int z, int r)
{
    return At(g.SurfaceExposures, z, r) < 6;
}

enum class Look { None, LightingProfile, OutdoorAir };
enum class Targets { None, One, All };

class CopyKeepTest : public ZoneFormTest {
protected:
    static constexpr int kEdited = 1;  // the zone the user opens
    static constexpr int kOther = 2;   // the one zone ticked

    // A sample (or its copy saved in the other units) with values of its
    // own in every zone: profiles, outdoor air, lighting density, glass and
    // top overhangs differ from zone to zone.
    void LoadOwnValues(const std::string& sample, bool otherUnits)
    {
        ProjectGlobals& g = Globals();
        const std::filesystem::path path = std::filesystem::path(KORVELT_DATA_DIR) / "sample" / sample;
        ASSERT_TRUE(std::filesystem::exists(path)) << "missing sample project " << path;
        ReadBuildingTypeTable(g);
        OpenChannel(1, path, ChannelMode::Input);
        ASSERT_TRUE(ReadProject(g).ok);
        if (otherUnits) {
            const auto copy = AppFile("other-units.inp");
            WriteProjectFile(g, copy, g.UnitsFlag == 1 ? 2 : 1);
            OpenChannel(1, copy, ChannelMode::Input);
            const ProjectReadResult r = ReadProject(g);
            ASSERT_TRUE(r.ok) << r.message;
        }
        g.ProjectHasFile = 1;
        g.StepDone[1] = 1;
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
        ASSERT_GT(g.ZoneCount, kOther);
        dialogs.clear();
    }

    zoneform& Open(int row)
    {
        zoneform& z = OpenZone(row);
        dialogs.clear();
        return z;
    }

    // Types into the edited zone a lighting density, the glass of its
    // first glazed wall and the top overhang of another wall.
    void TypeOwnValues(zoneform& z)
    {
        const ProjectGlobals& g = Globals();
        Retype(z.zone(kLpd), "1.23");
        int glazed = 0, shaded = 0;
        for (int r = 1; r <= At(g.ZoneSurfaceCount, kEdited) && r <= 12; ++r) {
            if (!IsWall(g, kEdited, r))
                continue;
            if (glazed == 0 && At(g.SurfaceGlassAreas, kEdited, r) > 2)
                glazed = r;
            else if (shaded == 0)
                shaded = r;
        }
        ASSERT_GT(glazed, 0);
        ASSERT_GT(shaded, 0);
        const double area = At(g.SurfaceAreas, kEdited, glazed);
        // A glass area no fraction of the sizer gives.
        const std::string glass = g.UnitsFlag == 2 ? NumberText(static_cast<float>(std::floor(area * 37.3) / 100 + 0.05))
                                                   : NumberText(static_cast<float>(std::floor(area * 0.373)));
        Retype(z.cellBox(kColGlass, glazed), QString::fromStdString(TrimBlanks(glass)));
        Retype(z.cellBox(kColShade, shaded), "N0. N0. T.45");
        ASSERT_EQ(z.draft().cell(shaded, kColShade), "N0. N0. T.45");
    }

    void LookAt(zoneform& z, Look look)
    {
        if (look == Look::LightingProfile) {
            z.zone_Click(kLightProfile);
            ASSERT_TRUE(isLoaded<occupprof>());
            form<occupprof>().okey_Click();
        } else if (look == Look::OutdoorAir) {
            z.zone_Click(kFieldOutdoorAir);
            ASSERT_TRUE(isLoaded<VentilationRate>());
            form<VentilationRate>().Command1_Click();
        }
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        ASSERT_TRUE(z.isEnabled());
    }

    // `kind` < 0: no tool at all.
    Outcome Run(const std::string& sample, bool otherUnits, Look look, int kind, Targets targets)
    {
        Outcome out;
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        ScopedGlobals fresh;
        LoadOwnValues(sample, otherUnits);
        zoneform& z = Open(kEdited);
        LookAt(z, look);
        TypeOwnValues(z);
        for (int e = kNorth; e <= kWest; ++e)
            out.pfBoxes.push_back(Text(z.ElevPF(e)));
        if (kind >= 0) {
            if (targets == Targets::All) {
                z.copyall(kind).click();
            } else {
                z.copyzone(kind).click();
                EXPECT_TRUE(isLoaded<copytozone>());
                if (targets == Targets::One)
                    form<copytozone>().zname(kOther).setChecked(true);
                form<copytozone>().okey_Click();
                FormRegistry::flushUnloaded();
                EXPECT_FALSE(isLoaded<copytozone>());
            }
        }
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        z.okey_Click();
        FormRegistry::flushUnloaded();
        EXPECT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty() ? std::string()
                                                                           : dialogs.messages().back().text.toStdString());
        const auto path = AppFile("saved.inp");
        WriteProjectFile(Globals(), path, Globals().UnitsFlag);
        out.saved = TempDir::read(path);
        out.state = State(Globals());
        return out;
    }
};

bool IsTarget(Targets t, int z, int edited, int other)
{
    (void)edited;  // a target only when ticked or sent to all
    return t == Targets::All || (t == Targets::One && z == other);
}

// Each tool with no target, one target and all: a zone that is no target
// keeps every value it had (the edited zone its typed glass, overhang and
// density); a target changes only in what the tool carries. Every value is
// compared exactly as the tables hold it (tolerance 0 in the project's own
// units: each is the file's own or the sizer's rounding), and the saved
// file byte for byte where no zone is a target.
TEST_F(CopyKeepTest, EachToolChangesOnlyItsTargets)
{
    struct Case {
        const char* sample;
        bool otherUnits;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", false}, Case{"Small-Office-IP.inp", true}}) {
        Outcome control;
        ASSERT_NO_FATAL_FAILURE(control = Run(c.sample, c.otherUnits, Look::None, -1, Targets::None));
        const ProjectState& before = control.state;
        const int units = c.otherUnits ? 2 : 1;
        for (int kind : {kCopyFields, kCopyWindows, kCopyShades}) {
            for (Targets t : {Targets::None, Targets::One, Targets::All}) {
                SCOPED_TRACE(std::string(c.sample) + (c.otherUnits ? " saved in SI" : "") + ", tool " +
                             std::to_string(kind) + ", targets " + std::to_string(static_cast<int>(t)));
                const Outcome run = Run(c.sample, c.otherUnits, Look::None, kind, t);
                if (t == Targets::None) {
                    EXPECT_EQ(run.saved, control.saved) << Diff(control.saved, run.saved);
                }
                ASSERT_EQ(run.state.size(), before.size());
                const auto& edited = before[kEdited];
                for (int z = 1; z < static_cast<int>(before.size()); ++z) {
                    SCOPED_TRACE("zone " + std::to_string(z));
                    auto expected = before[static_cast<std::size_t>(z)];
                    if (IsTarget(t, z, kEdited, kOther)) {
                        if (kind == kCopyFields) {
                            expected["field 13"] = edited.at("field 13");
                        } else if (kind == kCopyWindows) {
                            for (int e = 0; e <= 4; ++e)
                                expected["fraction " + std::to_string(e)] =
                                    edited.at("fraction " + std::to_string(e));
                            for (int r = 1; r <= std::stoi(expected["rows"]); ++r) {
                                const std::string row = "row " + std::to_string(r) + " ";
                                const int exposure = std::stoi(expected[row + "exposure"]);
                                if (exposure > 6)
                                    continue;
                                const int e = SurfaceElevation(std::stoi(expected[row + "orientation"]), exposure);
                                expected[row + "glass"] = std::to_string(
                                    SizedGlassArea(std::stod(expected[row + "area"]),
                                                   std::stod(edited.at("fraction " + std::to_string(e))), units));
                            }
                        } else {
                            for (int e = 0; e <= 3; ++e) {
                                const std::string pf =
                                    std::to_string(static_cast<float>(TextValue(run.pfBoxes[static_cast<std::size_t>(e)])));
                                expected["pf ground " + std::to_string(e)] = pf;
                                expected["pf upper " + std::to_string(e)] = pf;
                            }
                            for (int r = 1; r <= std::stoi(expected["rows"]); ++r) {
                                const std::string row = "row " + std::to_string(r) + " ";
                                const int exposure = std::stoi(expected[row + "exposure"]);
                                if (exposure >= 6)
                                    continue;
                                const int e = SurfaceElevation(std::stoi(expected[row + "orientation"]), exposure);
                                expected[row + "shade"] = ShadeBoxRewrite(
                                    expected[row + "shade"], PfFactorText(run.pfBoxes[static_cast<std::size_t>(e)]));
                            }
                        }
                    }
                    for (const auto& [item, value] : expected)
                        EXPECT_EQ(run.state[static_cast<std::size_t>(z)].at(item), value) << item;
                }
                // The copy reached its targets at all.
                if (t != Targets::None && kind == kCopyFields) {
                    EXPECT_EQ(TrimBlanks(run.state[kOther].at("field 13")), "1.23");
                }
            }
        }
    }
}

// A look at the profile editor or the outdoor-air dialog, left by OK with
// the value it opened on, changes nothing a later copy of another field
// carries: the saved project is byte for byte the one made without the
// look.
TEST_F(CopyKeepTest, ALookIsNoEditForTheCopyTools)
{
    for (bool si : {false, true}) {
        for (Targets t : {Targets::One, Targets::All}) {
            Outcome control;
            ASSERT_NO_FATAL_FAILURE(control = Run("Small-Office-IP.inp", si, Look::None, kCopyFields, t));
            EXPECT_EQ(TrimBlanks(control.state[kOther].at("field 13")), "1.23");
            for (Look look : {Look::LightingProfile, Look::OutdoorAir}) {
                SCOPED_TRACE(std::string(si ? "SI" : "I-P") + ", targets " + std::to_string(static_cast<int>(t)) +
                             ", look " + std::to_string(static_cast<int>(look)));
                const Outcome run = Run("Small-Office-IP.inp", si, look, kCopyFields, t);
                EXPECT_EQ(run.saved, control.saved) << Diff(control.saved, run.saved);
            }
        }
    }
}

// One comparison of a zone field's value, for the change flags.
TEST(ZoneFieldValues, SameValueHoweverWritten)
{
    const struct {
        int field;
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {kLightProfile, " 9 ", "9", true},
        {kLightProfile, "9", "9.0", true},
        {kLightProfile, "9", "1", false},
        {kLpd, ".85", "0.85", true},
        {kLpd, ".85", ".850001", false},
        {kFieldOutdoorAir, "CS .085", "CS0.085", true},
        {kFieldOutdoorAir, "CP44", " CP 44 ", true},
        {kFieldOutdoorAir, "CP44", "CS44", false},
        {kFieldOutdoorAir, "CP44", "CP45", false},
        {2, "North Office", " North Office ", true},
        {2, "North Office", "North office", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameFieldValue(c.field, c.a, c.b), c.same) << c.field << " [" << c.a << "] [" << c.b << "]";
    }
}

}  // namespace
