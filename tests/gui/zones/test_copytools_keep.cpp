// The zone window's copy tools change only the zones they are sent to, and
// carry only what the user changed: every zone first holds values of its
// own, the zone being edited gets typed values, then each tool runs with
// no target, one target and all zones, and the saved project is compared
// with the same steps taken without the tool (or without the look).
#include "copy_fixture.h"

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

enum class Look { None, LightingProfile, OutdoorAir };
enum class Targets { None, One, All };

class CopyKeepTest : public CopyFixture {
protected:
    static constexpr int kEdited = 1;  // the zone the user opens
    static constexpr int kOther = 2;   // the one zone ticked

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
    CopyOutcome Run(const std::string& sample, bool otherUnits, Look look, int kind, Targets targets)
    {
        CopyOutcome out;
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
        for (const auto& box : dialogs.messages())
            out.messages.push_back(ToCp1252(box.text));
        dialogs.clear();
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

// The edited zone, a target of its own copy, keeps what it holds: nothing
// was typed in its sizer boxes and its fields are copied as they are.
bool IsTarget(Targets t, int z, int edited, int other)
{
    return z != edited && (t == Targets::All || (t == Targets::One && z == other));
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
        CopyOutcome control;
        ASSERT_NO_FATAL_FAILURE(control = Run(c.sample, c.otherUnits, Look::None, -1, Targets::None));
        const ProjectState& before = control.state;
        const int units = c.otherUnits ? 2 : 1;
        for (int kind : {kCopyFields, kCopyWindows, kCopyShades}) {
            for (Targets t : {Targets::None, Targets::One, Targets::All}) {
                SCOPED_TRACE(std::string(c.sample) + (c.otherUnits ? " saved in SI" : "") + ", tool " +
                             std::to_string(kind) + ", targets " + std::to_string(static_cast<int>(t)));
                const CopyOutcome run = Run(c.sample, c.otherUnits, Look::None, kind, t);
                const std::array<bool, 5> held = SidesHeld(before[kEdited]);
                const bool sideLeft = std::find(held.begin(), held.begin() + (kind == kCopyShades ? 4 : 5), false) !=
                                      held.begin() + (kind == kCopyShades ? 4 : 5);
                // A side the edited zone lacks is named, and only then.
                if (kind != kCopyFields && sideLeft) {
                    ASSERT_EQ(run.messages.size(), 1u);
                    EXPECT_NE(run.messages[0].find("Left as each zone holds them"), std::string::npos) << run.messages[0];
                } else {
                    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
                }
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
                                if (held[static_cast<std::size_t>(e)])
                                    expected["fraction " + std::to_string(e)] =
                                        edited.at("fraction " + std::to_string(e));
                            for (int r = 1; r <= std::stoi(expected["rows"]); ++r) {
                                const std::string row = "row " + std::to_string(r) + " ";
                                const int exposure = std::stoi(expected[row + "exposure"]);
                                if (exposure > 6)
                                    continue;
                                const int e = SurfaceElevation(std::stoi(expected[row + "orientation"]), exposure);
                                if (!held[static_cast<std::size_t>(e)])
                                    continue;  // the target keeps its glass there
                                expected[row + "glass"] = HeldFloat(
                                    SizedGlassArea(std::stod(expected[row + "area"]),
                                                   std::stod(edited.at("fraction " + std::to_string(e))), units));
                            }
                        } else {
                            for (int e = 0; e <= 3; ++e) {
                                if (!held[static_cast<std::size_t>(e)])
                                    continue;
                                const std::string pf =
                                    HeldFloat(static_cast<float>(TextValue(run.pfBoxes[static_cast<std::size_t>(e)])));
                                expected["pf ground " + std::to_string(e)] = pf;
                                expected["pf upper " + std::to_string(e)] = pf;
                            }
                            for (int r = 1; r <= std::stoi(expected["rows"]); ++r) {
                                const std::string row = "row " + std::to_string(r) + " ";
                                const int exposure = std::stoi(expected[row + "exposure"]);
                                if (exposure >= 6)
                                    continue;
                                const int e = SurfaceElevation(std::stoi(expected[row + "orientation"]), exposure);
                                if (!held[static_cast<std::size_t>(e)])
                                    continue;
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
            CopyOutcome control;
            ASSERT_NO_FATAL_FAILURE(control = Run("Small-Office-IP.inp", si, Look::None, kCopyFields, t));
            EXPECT_EQ(TrimBlanks(control.state[kOther].at("field 13")), "1.23");
            for (Look look : {Look::LightingProfile, Look::OutdoorAir}) {
                SCOPED_TRACE(std::string(si ? "SI" : "I-P") + ", targets " + std::to_string(static_cast<int>(t)) +
                             ", look " + std::to_string(static_cast<int>(look)));
                const CopyOutcome run = Run("Small-Office-IP.inp", si, look, kCopyFields, t);
                EXPECT_EQ(run.saved, control.saved) << Diff(control.saved, run.saved);
                EXPECT_EQ(run.messages, control.messages);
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
