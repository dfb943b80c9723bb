// A copy carries what the user changed in the zone, judged by value when
// the copy runs: a switch clicked back, a value typed back or undone, the
// same system picked again or a dialog only looked at carries nothing; a
// side the zone has no wall on carries nothing unless its box was typed;
// and the zone's own glass and overhangs are not derived again by its own
// copy. Every zone holds values of its own; each edit is made through the
// zone window's boxes, labels and menus, then each tool runs to no zone, to
// one other zone, to that zone and the edited one, and to all zones, and
// every value of every zone is compared with what the edit and the copy
// should give.
#include "copy_fixture.h"

#include "gui/libraries/occupprof.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/ventrate.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <sstream>
#include <iostream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

constexpr int kInfiltration = 23;

enum class To { NoZone, Other, OtherAndSelf, All };

const char* ToName(To t)
{
    switch (t) {
    case To::NoZone: return "no zone ticked";
    case To::Other: return "another zone ticked";
    case To::OtherAndSelf: return "another zone and this one ticked";
    case To::All: return "all zones";
    }
    return "";
}

// What an edit typed in the sizer boxes, for the expected outcome.
struct Typed {
    int windowSide = -1;
    int pfSide = -1;
    std::string pf;
};

struct CopyProject {
    const char* sample;
    bool otherUnits;
};

struct Edit {
    const char* name;
    std::function<void(zoneform&, Typed&)> act;
    // The edit ends where the zone began: OK stores nothing different,
    // but for the items named.
    bool keeps = false;
    std::vector<std::string> mayDiffer = {};
};

void Click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// The first side (0..3) the zone has a wall on, or lacks one.
int SideOf(const ProjectGlobals& g, int zone, bool held)
{
    for (int e = kNorth; e <= kWest; ++e)
        if (HasWallOfElevation(g, zone, e) == held)
            return e;
    return -1;
}

// Types other keys into the box, then what it held.
void TypeAndBack(QLineEdit& box, const char* keys)
{
    const QString was = box.text().trimmed();
    Retype(box, keys);
    Retype(box, was);
}

void ClickTwice(QWidget* label)
{
    Click(label);
    Click(label);
}

// The edits, each through the window as a user makes it.
std::vector<Edit> FieldEdits()
{
    const auto lpd = [](zoneform& z, Typed&) { Retype(z.zone(kLpd), "1.23"); };
    return {
        {"nothing", [](zoneform&, Typed&) {}, true},
        {"lighting density typed", lpd},
        {"infiltration typed and typed back",
         [](zoneform& z, Typed&) { TypeAndBack(z.zone(kInfiltration), "0.77"); }, true},
        {"infiltration typed, Undo Last",
         [](zoneform& z, Typed&) {
             Retype(z.zone(kInfiltration), "0.77");
             Click(z.Undo);
         }, true},
        {"Daylight clicked twice",
         [](zoneform& z, Typed&) { ClickTwice(z.dayt); }, true},
        {"Econ Cycle clicked twice",
         [](zoneform& z, Typed&) { ClickTwice(z.Econcycle); }, true},
        {"Nat. Vent clicked twice",
         [](zoneform& z, Typed&) { ClickTwice(z.natvent); }, true},
        {"Daylight clicked", [](zoneform& z, Typed&) { Click(z.dayt); }},
        {"HVAC system picked again",
         [](zoneform& z, Typed&) { z.ac(RoundToInt(TextValue(Text(z.zone(kFieldHvacType))))).trigger(); }, true},
        {"HVAC system picked again, Undo Last",
         [](zoneform& z, Typed&) {
             z.ac(RoundToInt(TextValue(Text(z.zone(kFieldHvacType))))).trigger();
             Click(z.Undo);
         }, true},
        {"lighting profile looked at",
         [](zoneform& z, Typed&) {
             Click(&z.zone(kLightProfile));
             ASSERT_TRUE(isLoaded<occupprof>());
             form<occupprof>().okey_Click();
             FormRegistry::flushUnloaded();
         }, true},
        {"outdoor air looked at",
         [](zoneform& z, Typed&) {
             Click(&z.zone(kFieldOutdoorAir));
             ASSERT_TRUE(isLoaded<VentilationRate>());
             form<VentilationRate>().Command1_Click();
             FormRegistry::flushUnloaded();
         }, true},
    };
}

std::vector<Edit> SizerEdits()
{
    const auto fraction = [](bool held, const char* keys) {
        return [held, keys](zoneform& z, Typed& t) {
            t.windowSide = SideOf(Globals(), Globals().CurrentZone, held);
            if (t.windowSide >= 0)
                Retype(z.ElevArea(t.windowSide), keys);
        };
    };
    const auto overhang = [](bool held, const char* keys) {
        return [held, keys](zoneform& z, Typed& t) {
            t.pfSide = SideOf(Globals(), Globals().CurrentZone, held);
            if (t.pfSide >= 0) {
                Retype(z.ElevPF(t.pfSide), keys);
                t.pf = keys;
            }
        };
    };
    return {
        {"nothing", [](zoneform&, Typed&) {}, true},
        {"window fraction typed", fraction(true, "0.37")},
        {"window fraction typed where the zone has no wall", fraction(false, "0.29")},
        {"window fraction typed and typed back",
         [](zoneform& z, Typed&) { TypeAndBack(z.ElevArea(kNorth), "0.61"); }, true},
        {"glass typed",
         [](zoneform& z, Typed&) {
             const ProjectGlobals& g = Globals();
             const int zone = g.CurrentZone;
             for (int r = 1; r <= std::min(At(g.ZoneSurfaceCount, zone), kVisibleRows); ++r) {
                 if (IsWall(g, zone, r) && At(g.SurfaceGlassAreas, zone, r) > 2) {
                     const double area = At(g.SurfaceAreas, zone, r);
                     // A glass area no fraction of the sizer gives.
                     const float glass = g.UnitsFlag == 2 ? static_cast<float>(std::floor(area * 37.3) / 100 + 0.05)
                                                          : static_cast<float>(std::floor(area * 0.373));
                     Retype(z.cellBox(kColGlass, r), QString::fromStdString(TrimBlanks(NumberText(glass))));
                     return;
                 }
             }
         }},
        {"overhang typed", overhang(true, ".35")},
        {"overhang typed where the zone has no wall", overhang(false, ".55")},
        {"overhang typed and typed back",
         [](zoneform& z, Typed&) { TypeAndBack(z.ElevPF(kEast), ".8"); }, true},
        {"Daylight clicked twice",
         [](zoneform& z, Typed&) { ClickTwice(z.dayt); }, true},
    };
}

class CopyValueTest : public CopyFixture {
protected:
    // The other zone ticked: the first that is not the edited one.
    static int Other(int edited) { return edited == 1 ? 2 : 1; }

    // Switches, natural ventilation and infiltration rates of each zone's
    // own, and in every other zone another HVAC system with efficiencies of
    // its own.
    void GiveOwnValues()
    {
        ProjectGlobals& g = Globals();
        const bool si = g.UnitsFlag == 2;
        for (int z = 1; z <= g.ZoneCount; ++z) {
            At(g.ZoneNatVent, z) = z % 2 == 1 ? "Yes" : "No";
            At(g.ZoneDaylight, z) = z % 4 < 2 ? "Yes" : "No";
            At(g.ZoneEconomizer, z) = z % 3 != 0 ? "Yes" : "No";
            ZoneField(g, kFieldNatVentRate, z) = NumberText(static_cast<float>((si ? 33 : 7) + z));
            ZoneField(g, kInfiltration, z) = NumberText(0.4f + 0.01f * static_cast<float>(z));
            if (z % 2 == 0) {
                ZoneField(g, kFieldHvacType, z) = " 11";
                ZoneField(g, 26, z) = NumberText(1.5f + 0.1f * static_cast<float>(z));
                ZoneField(g, kFieldCoolingEff, z) = NumberText(12.9f + 0.1f * static_cast<float>(z));
                ZoneField(g, kFieldHeatingEff, z) = NumberText(0.7f + 0.01f * static_cast<float>(z));
            }
        }
    }

    struct Run {
        CopyOutcome out;
        Typed typed;
        int units = 0;
    };

    // The project with every zone's own values, saved once and then read
    // for each run as Open reads it (the reader derives each zone's sizer
    // fractions and factors from its glass and shades).
    void LoadPrepared(const CopyProject& p)
    {
        ProjectGlobals& g = Globals();
        const auto file = AppFile(std::string("own-") + (p.otherUnits ? "other-units-" : "") + p.sample);
        if (!std::filesystem::exists(file)) {
            LoadOwnValues(p.sample, p.otherUnits);
            GiveOwnValues();
            WriteProjectFile(g, file, g.UnitsFlag);
        }
        ASSERT_NO_FATAL_FAILURE(ReadAsOpenDoes(file));
        LoadSchedules(g);
        dialogs.clear();
    }


    // Opens zone `edited` of the project, makes the edit, runs the tool
    // (kind < 0: none) and OK, and takes the project.
    Run Make(const CopyProject& p, int edited, const Edit& edit, bool thenLpd, int kind, To to)
    {
        Run run;
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        ScopedGlobals fresh;
        LoadPrepared(p);
        run.units = Globals().UnitsFlag;
        zoneform& z = OpenZone(edited);
        dialogs.clear();
        edit.act(z, run.typed);
        if (thenLpd)
            Retype(z.zone(kLpd), "1.23");
        for (int e = kNorth; e <= kWest; ++e)
            run.out.pfBoxes.push_back(Text(z.ElevPF(e)));
        if (kind >= 0) {
            if (to == To::All) {
                z.copyall(kind).click();
            } else {
                z.copyzone(kind).click();
                if (isLoaded<copytozone>()) {
                    if (to != To::NoZone)
                        form<copytozone>().zname(Other(edited)).setChecked(true);
                    if (to == To::OtherAndSelf)
                        form<copytozone>().zname(edited).setChecked(true);
                    form<copytozone>().okey_Click();
                    FormRegistry::flushUnloaded();
                    EXPECT_FALSE(isLoaded<copytozone>());
                }
            }
        }
        for (const auto& box : dialogs.messages())
            run.out.messages.push_back(ToCp1252(box.text));
        dialogs.clear();
        // An overhang typed in a climate zone the shade rule exempts is
        // stored by no one: OK says so, and Yes leaves it.
        dialogs.queueAnswer(msg::Yes);
        z.okey_Click();
        FormRegistry::flushUnloaded();
        EXPECT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty() ? std::string()
                                                                           : ToCp1252(dialogs.messages().back().text));
        run.out.state = State(Globals());
        return run;
    }

    static int Target(To to, int edited) { return to == To::NoZone ? 0 : Other(edited); }

    // What each zone must hold after the copy: the project as the edit
    // alone left it, and in each target zone the values of the edited zone
    // that differ from the ones it opened with.
    ProjectState Expected(const ProjectState& opened, const Run& alone, const Run& copied, int edited, int kind,
                          To to, int units)
    {
        ProjectState want = alone.out.state;
        const auto& was = opened[static_cast<std::size_t>(edited)];
        const auto& now = alone.out.state[static_cast<std::size_t>(edited)];
        std::array<bool, 5> sides = SidesHeld(was);
        if (kind == kCopyWindows && alone.typed.windowSide >= 0)
            sides[static_cast<std::size_t>(alone.typed.windowSide)] = true;
        if (kind == kCopyShades && alone.typed.pfSide >= 0)
            sides[static_cast<std::size_t>(alone.typed.pfSide)] = true;
        for (int z = 1; z < static_cast<int>(want.size()); ++z) {
            const bool target = to == To::All || z == Target(to, edited) || (to == To::OtherAndSelf && z == edited);
            if (!target)
                continue;
            auto& w = want[static_cast<std::size_t>(z)];
            if (kind == kCopyFields) {
                if (z == edited)
                    continue;  // it holds the values copied
                for (int k = kFirstCopiedField; k <= 30; ++k) {
                    const std::string f = "field " + std::to_string(k);
                    if (HasBox(k) && !(k == kFieldOutdoorAir && to != To::All) &&
                        !SameFieldValue(k, was.at(f), now.at(f)))
                        w[f] = now.at(f);
                }
                for (const char* s : {"natvent", "daylight", "economizer"})
                    if (SwitchState(was.at(s)) != SwitchState(now.at(s)))
                        w[s] = now.at(s);
                continue;
            }
            // The edited zone takes from its own copy only a typed side.
            std::array<bool, 5> carried = sides;
            if (z == edited) {
                carried.fill(false);
                if (kind == kCopyShades && alone.typed.pfSide >= 0)
                    carried[static_cast<std::size_t>(alone.typed.pfSide)] = true;
            }
            for (int e = kNorth; e <= (kind == kCopyWindows ? kSkylight : kWest); ++e) {
                if (!carried[static_cast<std::size_t>(e)])
                    continue;
                const std::string n = std::to_string(e);
                if (kind == kCopyWindows) {
                    w["fraction " + n] = now.at("fraction " + n);
                } else {
                    const std::string pf = HeldFloat(
                        static_cast<float>(TextValue(copied.out.pfBoxes[static_cast<std::size_t>(e)])));
                    w["pf ground " + n] = pf;
                    w["pf upper " + n] = pf;
                }
            }
            for (int r = 1; r <= std::stoi(w.at("rows")); ++r) {
                const std::string row = "row " + std::to_string(r) + " ";
                const int exposure = std::stoi(w.at(row + "exposure"));
                if (exposure > 6 || (kind == kCopyShades && exposure == 6))
                    continue;
                const int e = SurfaceElevation(std::stoi(w.at(row + "orientation")), exposure);
                if (!carried[static_cast<std::size_t>(e)])
                    continue;
                if (kind == kCopyWindows) {
                    w[row + "glass"] = HeldFloat(
                        SizedGlassArea(std::stod(w.at(row + "area")), std::stod(now.at("fraction " + std::to_string(e))),
                                       units));
                } else {
                    w[row + "shade"] =
                        ShadeBoxRewrite(w.at(row + "shade"), PfFactorText(copied.out.pfBoxes[static_cast<std::size_t>(e)]));
                }
            }
        }
        return want;
    }

    // Every item of every zone; fields compared by value, the rest as held.
    static void Compare(const ProjectState& want, const ProjectState& got)
    {
        ASSERT_EQ(want.size(), got.size());
        for (std::size_t z = 1; z < want.size(); ++z)
            for (const auto& [item, value] : want[z]) {
                const std::string& held = got[z].at(item);
                if (item.rfind("field ", 0) == 0 ? !SameFieldValue(std::stoi(item.substr(6)), value, held)
                                                 : held != value)
                    ADD_FAILURE() << "zone " << z << ", " << item << ": [" << held << "], expected [" << value << "]";
            }
    }

    // The sides a copy must name as left: those the edited zone lacks and
    // nobody typed.
    static bool SideLeft(const std::map<std::string, std::string>& opened, const Typed& t, int kind)
    {
        std::array<bool, 5> sides = SidesHeld(opened);
        if (kind == kCopyWindows && t.windowSide >= 0)
            sides[static_cast<std::size_t>(t.windowSide)] = true;
        if (kind == kCopyShades && t.pfSide >= 0)
            sides[static_cast<std::size_t>(t.pfSide)] = true;
        return std::find(sides.begin(), sides.begin() + (kind == kCopyWindows ? 5 : 4), false) !=
               sides.begin() + (kind == kCopyWindows ? 5 : 4);
    }

    // The edits crossed with the tools and the ways of choosing their
    // targets, in each zone given.
    void Enumerate(const CopyProject& p, const std::vector<int>& zones, const std::vector<int>& kinds,
                   const std::vector<Edit>& edits, const std::vector<To>& targets, bool thenLpd)
    {
        for (int edited : zones) {
            Run opened;
            ASSERT_NO_FATAL_FAILURE(opened = Make(p, edited, Edit{"nothing", [](zoneform&, Typed&) {}, true}, false, -1, To::All));
            for (const Edit& edit : edits) {
                Run alone;
                ASSERT_NO_FATAL_FAILURE(alone = Make(p, edited, edit, thenLpd, -1, To::All));
                if (edit.keeps) {
                    SCOPED_TRACE(std::string(p.sample) + (p.otherUnits ? " saved in the other units" : "") +
                                 ", zone " + std::to_string(edited) + ": " + edit.name + ", then OK");
                    auto was = opened.out.state[static_cast<std::size_t>(edited)];
                    auto now = alone.out.state[static_cast<std::size_t>(edited)];
                    std::vector<std::string> skip = edit.mayDiffer;
                    if (thenLpd)
                        skip.push_back("field " + std::to_string(kLpd));
                    for (const std::string& item : skip)
                        was[item] = now[item];
                    Compare({{}, was}, {{}, now});
                }
                for (int kind : kinds) {
                    for (To to : targets) {
                        SCOPED_TRACE(std::string(p.sample) + (p.otherUnits ? " saved in the other units" : "") +
                                     ", zone " + std::to_string(edited) + ": " + edit.name +
                                     (thenLpd ? ", then the lighting density typed" : "") + "; tool " +
                                     std::to_string(kind) + " to " + ToName(to));
                        const Run copied = Make(p, edited, edit, thenLpd, kind, to);
                        Compare(Expected(opened.out.state, alone, copied, edited, kind, to, alone.units),
                                copied.out.state);
                        if (kind != kCopyFields) {
                            const bool named = !copied.out.messages.empty() &&
                                               copied.out.messages.back().find("Left as each zone holds them") !=
                                                   std::string::npos;
                            EXPECT_EQ(named, SideLeft(opened.out.state[static_cast<std::size_t>(edited)],
                                                      alone.typed, kind));
                        }
                    }
                }
            }
        }
    }

    // The zone lacking each side in turn (with at least one wall).
    static std::vector<int> ZonesLackingEachSide(const ProjectState& s)
    {
        std::vector<int> zones;
        for (int e = kNorth; e <= kSkylight; ++e)
            for (int z = 1; z < static_cast<int>(s.size()); ++z) {
                const auto held = SidesHeld(s[static_cast<std::size_t>(z)]);
                if (!held[static_cast<std::size_t>(e)] && std::find(held.begin(), held.begin() + 4, true) != held.begin() + 4) {
                    if (std::find(zones.begin(), zones.end(), z) == zones.end())
                        zones.push_back(z);
                    break;
                }
            }
        return zones;
    }
};

const CopyProject kSmallOffice{"Small-Office-IP.inp", false};
const CopyProject kSmallOfficeSi{"Small-Office-IP.inp", true};
const CopyProject kRetail{"Retail-Store-SI.inp", false};
const std::vector<To> kEveryWay{To::NoZone, To::Other, To::OtherAndSelf, To::All};

std::vector<Edit> Without(std::vector<Edit> edits, const char* name)
{
    edits.erase(std::remove_if(edits.begin(), edits.end(), [name](const Edit& e) { return std::string(e.name) == name; }),
                edits.end());
    return edits;
}

// Each field edit with the E-Z Parameter Copy, alone and then followed by
// a lighting density typed (a copy of another field in the same visit).
TEST_F(CopyValueTest, AParameterCopyCarriesOnlyValuesThatDiffer)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_NO_FATAL_FAILURE(Enumerate(kSmallOffice, {1}, {kCopyFields}, FieldEdits(), {To::Other, To::All}, false));
    const std::vector<Edit> edits = Without(FieldEdits(), "lighting density typed");
    ASSERT_NO_FATAL_FAILURE(Enumerate(kSmallOffice, {1}, {kCopyFields}, edits, kEveryWay, true));
    std::cout << "parameter copy table: " << clock.elapsed() << " ms\n";
}

// The same in SI, from a zone whose system is not the sample's, and in the
// other sample.
TEST_F(CopyValueTest, AParameterCopyCarriesOnlyValuesThatDifferInSi)
{
    QElapsedTimer clock;
    clock.start();
    const std::vector<Edit> edits = Without(FieldEdits(), "lighting density typed");
    for (const CopyProject& p : {kSmallOfficeSi, kRetail})
        ASSERT_NO_FATAL_FAILURE(Enumerate(p, {2}, {kCopyFields}, edits, {To::OtherAndSelf, To::All}, true));
    std::cout << "parameter copy table in SI: " << clock.elapsed() << " ms\n";
}

// Each sizer edit with the E-Z Window Sizer and the Overhang Shade Sizer to
// each choice of zones.
TEST_F(CopyValueTest, ASizerCopyCarriesOnlySidesTheZoneHasOrTyped)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_NO_FATAL_FAILURE(Enumerate(kSmallOffice, {1}, {kCopyWindows, kCopyShades}, SizerEdits(), kEveryWay, false));
    std::cout << "sizer copy table: " << clock.elapsed() << " ms\n";
}

// From a zone lacking each side in turn, in both units and both samples:
// nothing typed, a box typed where the zone has no wall, glass typed.
TEST_F(CopyValueTest, ASideTheZoneLacksIsLeftToEachTarget)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<Edit> edits;
    for (const Edit& e : SizerEdits())
        if (std::string(e.name).find("no wall") != std::string::npos || std::string(e.name) == "nothing" ||
            std::string(e.name) == "glass typed")
            edits.push_back(e);
    for (const CopyProject& p : {kSmallOffice, kSmallOfficeSi, kRetail}) {
        Run opened;
        ASSERT_NO_FATAL_FAILURE(opened = Make(p, 1, SizerEdits().front(), false, -1, To::All));
        const std::vector<int> zones = ZonesLackingEachSide(opened.out.state);
        ASSERT_FALSE(zones.empty());
        ASSERT_NO_FATAL_FAILURE(Enumerate(p, zones, {kCopyWindows, kCopyShades}, edits, {To::All}, false));
    }
    std::cout << "sides table: " << clock.elapsed() << " ms\n";
}

// The zone's own HVAC system and heating type picked again from the menus,
// the lighting density typed, then "All Zones": the saved project differs
// from the one before in the density of every zone and nowhere else (the
// costs and efficiency the tables would give are not the zone's and are
// not carried).
TEST_F(CopyValueTest, ThePickOfTheZonesOwnSystemCarriesNothing)
{
    struct Case {
        const char* sample;
        const char* lpd;
        const char* label;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", "1.23", "Watt/sqft"}, Case{"Retail-Store-SI.inp", "12.3", "Watt/sq.m"}}) {
        SCOPED_TRACE(c.sample);
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        ScopedGlobals fresh;
        ASSERT_NO_FATAL_FAILURE(LoadOwnValues(c.sample, false));
        ProjectGlobals& g = Globals();
        // Costs and heating efficiency of each zone's own, off what the
        // tables give.
        for (int zn = 1; zn <= g.ZoneCount; ++zn) {
            for (int k : {29, 30})
                ZoneField(g, k, zn) = NumberText(static_cast<float>(TextValue(ZoneField(g, k, zn)) + 3 * zn));
            ZoneField(g, kFieldHeatingEff, zn) = NumberText(0.7f + 0.01f * static_cast<float>(zn));
        }
        const auto saved = [this, &g] {
            WriteProjectFile(g, AppFile("saved.inp"), g.UnitsFlag);
            return TempDir::read(AppFile("saved.inp"));
        };
        const std::string before = saved();

        zoneform& z = OpenZone(1);
        dialogs.clear();
        const int own = RoundToInt(TextValue(Text(z.zone(kFieldHvacType))));
        ASSERT_GE(own, 1);
        z.ac(own).trigger();
        const int heating = RoundToInt(TextValue(Text(z.zone(kFieldHeatingType))));
        ASSERT_GE(heating, 1);
        z.heat(heating).trigger();
        Retype(z.zone(kLpd), c.lpd);
        Click(&z.copyall(kCopyFields));
        Click(z.okey);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>());
        const std::string after = saved();

        std::istringstream a(before), b(after);
        int densities = 0;
        for (std::string x, y; std::getline(a, x) && std::getline(b, y);) {
            if (x == y)
                continue;
            if (y.rfind(c.label, 0) == 0 && std::abs(TextValue(y.substr(10)) - TextValue(c.lpd)) < 0.005) {
                ++densities;
                continue;
            }
            ADD_FAILURE() << "[" << x << "] -> [" << y << "]";
        }
        EXPECT_EQ(densities, g.ZoneCount) << Diff(before, after);
        EXPECT_EQ(std::count(before.begin(), before.end(), '\n'), std::count(after.begin(), after.end(), '\n'));
    }
}

}  // namespace
