// The zone window's tools on a sample project, offscreen with the scripted
// dialog services: the HVAC, heating and lighting menus, the profile editor
// hand-over, the outside-air dialog and the switches.
#include "zoneform_fixture.h"

#include "common/firstdifference.h"
#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/base/textbytes.h"
#include "gui/libraries/occupprof.h"
#include "gui/libraries/occupprof_rules.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"
#include "gui/zones/ventrate.h"
#include "gui/zones/zoneboxes_table.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonemenus_rules.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace korvelt;
using namespace korvelt::test;

namespace {

const QColor kGrey(192, 192, 192);

bool Grey(const QLineEdit& box)
{
    return box.palette().color(QPalette::Text) == kGrey;
}

class ZoneToolsTest : public ZoneFormTest {
protected:
    zoneform& OpenZone(int row)
    {
        zoneform& z = ZoneFormTest::OpenZone(row);
        dialogs.clear();
        return z;
    }
};

}  // namespace

TEST_F(ZoneToolsTest, AcTypeMenuLoadsTheSystemDefaults)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    ASSERT_EQ(z.acType->actions().size(), 17);
    EXPECT_EQ(z.ac(5).text(), "5. Two-pipe CV fan-coil (Chiller && C.T.)");
    EXPECT_EQ(z.ac(16).text(), "");

    // What the efficiency table gives system 5 with gas heating, worked out
    // on a scratch zone.
    Field(21, 99) = Text(z.zone(21));
    ZoneTableBoxes scratch(G(), 99);
    int system = 5;
    int notice = 0;
    LoadHvacDefaults(G(), system, 99, notice, scratch);

    WaterCooledNoticeCount() = 0;
    z.ac(5).trigger();
    EXPECT_EQ(Text(z.zone(20)), " 5");
    for (int k : {26, 27, 28, 29, 30}) {
        EXPECT_EQ(Text(z.zone(k)), Field(k, 99)) << k;
        EXPECT_EQ(z.draft().f(k), Field(k, 99)) << k;
    }
    EXPECT_EQ(G().HvacSystemNumber, 5);
    ASSERT_EQ(dialogs.messages().size(), 1u);  // water-cooled, once per run
    z.ac_Click(7);
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // The empty items carry no system; a missing table is reported.
    z.ac_Click(16);
    EXPECT_EQ(Text(z.zone(20)), " 7");
    EXPECT_EQ(G().HvacSystemNumber, 7);
    std::filesystem::remove(AppFile("Codes/HVAC-Eff-90.txt"));
    z.ac_Click(4);
    EXPECT_EQ(dialogs.messages().back().title, "Korvelt: File not found");
    EXPECT_EQ(Text(z.zone(20)), " 7");
}

// Opening a zone whose pending defaults need the efficiency table, with the
// table gone: the error is reported, the zone does not open, and what the
// opening had written is taken back by the window's transaction.
TEST_F(ZoneToolsTest, AZoneThatCannotOpenLeavesTheTablesAsTheyWere)
{
    LoadSample("Small-Office-IP.inp");
    for (int z = 1; z <= G().ZoneCount; ++z)
        G().ZoneDefaultsPending[static_cast<std::size_t>(z)] = 1;  // as after Sample
    const auto before = std::make_unique<ProjectGlobals>(G());
    std::filesystem::remove(AppFile("Codes/HVAC-Eff-90.txt"));
    zonedescription_Click();
    zonename& list = form<zonename>();
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    EXPECT_FALSE(isLoaded<zoneform>() && form<zoneform>().isVisible());
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().title, "Korvelt: File not found");
    for (int z = 1; z <= G().ZoneCount; ++z)
        for (int k = 1; k <= 30; ++k)
            EXPECT_EQ(ZoneField(G(), k, z), ZoneField(*before, k, z)) << "zone " << z << " field " << k;
    EXPECT_EQ(G().HvacSystemNumber, before->HvacSystemNumber);
}

TEST_F(ZoneToolsTest, HeatingTypeSetsEfficiencyAndCosts)
{
    LoadSample("Small-Office-IP.inp");
    ASSERT_TRUE(std::filesystem::exists(AppFile("Codes/HTfuel.txt"))) << AppFile("Codes/HTfuel.txt");
    zoneform& z = OpenZone(1);  // system 4, gas, first cost 2200
    ASSERT_EQ(z.heatType->actions().size(), 3);
    const std::string storedHeating = Text(z.zone(21));
    const std::string storedEfficiency = Text(z.zone(28));

    const struct {
        int type;
        const char* heating;
        const char* efficiency;
        const char* first;
        const char* maintenance;
    } steps[] = {
        {2, " 2", "1.00", "2000", "   80"},  // off gas: 200 less, maintenance x 0.04
        {3, " 3", "3.30", "2000", "   80"},  // electric to heat pump: cost kept
        {1, " 1", "0.80", "2200", "   88"},  // back to gas
    };
    for (const auto& s : steps) {
        z.heat(s.type).trigger();
        EXPECT_EQ(Text(z.zone(21)), s.heating);
        EXPECT_EQ(Text(z.zone(28)), s.efficiency);
        EXPECT_EQ(Text(z.zone(29)), s.first);
        EXPECT_EQ(Text(z.zone(30)), s.maintenance);
        EXPECT_EQ(z.draft().f(29), s.first);
        EXPECT_EQ(z.undoField(), 21);
        EXPECT_EQ(G().ZoneFieldInFocus, 21);
    }
    EXPECT_TRUE(dialogs.messages().empty());

    // Undo Last goes back to the stored heating type and its efficiency.
    z.heat_Click(2);
    z.Undo_Click();
    EXPECT_EQ(Text(z.zone(21)), storedHeating);
    EXPECT_EQ(Text(z.zone(28)), storedEfficiency);

    // A missing fuel table is reported and changes nothing.
    std::filesystem::remove(AppFile("Codes/HTfuel.txt"));
    const std::string first = Text(z.zone(29));
    z.heat_Click(3);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Korvelt: File not found");
    EXPECT_EQ(Text(z.zone(21)), storedHeating);
    EXPECT_EQ(Text(z.zone(29)), first);
}

TEST_F(ZoneToolsTest, HeatPumpSystemsKeepTheirCosts)
{
    LoadSample("Small-Office-IP.inp");
    Field(20, 1) = " 8";
    zoneform& z = OpenZone(1);
    const std::string first = Text(z.zone(29));
    const std::string maintenance = Text(z.zone(30));
    z.heat_Click(2);
    EXPECT_EQ(Text(z.zone(21)), " 2");
    EXPECT_EQ(Text(z.zone(28)), "1.00");
    EXPECT_EQ(Text(z.zone(29)), first);
    EXPECT_EQ(Text(z.zone(30)), maintenance);
}

TEST_F(ZoneToolsTest, LampTypeScalesTheLightingPowerDensity)
{
    LoadSample("Small-Office-IP.inp");  // office, 90.1-2019: 0.64 W/sq.ft with fluorescent lamps
    zoneform& z = OpenZone(1);
    ASSERT_EQ(z.light.count(), 10);
    EXPECT_FALSE(z.light(0).isEnabled());
    EXPECT_EQ(z.light(4).text(), "4. LED:                                 100 Lum/watt");

    z.light(4).trigger();
    EXPECT_EQ(Text(z.zone(11)), "  4");
    EXPECT_EQ(Text(z.zone(13)), " .58");
    EXPECT_EQ(G().ZoneFieldInFocus, 11);

    // The same lamp again keeps a typed density.
    z.zone(13).setText("1.1");
    z.light_Click(4);
    EXPECT_EQ(Text(z.zone(13)), "1.1");
    z.light_Click(9);
    EXPECT_EQ(Text(z.zone(13)), " 3.84");
    EXPECT_TRUE(dialogs.messages().empty());

    // Without an energy code there is no density to scale: the box keeps
    // its value and the user is told.
    G().EnergyCode = 0;
    z.light_Click(1);
    EXPECT_EQ(Text(z.zone(11)), "  1");
    EXPECT_EQ(Text(z.zone(13)), " 3.84");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kNoDensityText);

    // OK stores the lamp and density and flags them for the copy tools.
    G().EnergyCode = 2;
    z.okey_Click();
    EXPECT_EQ(Field(11, 1), "  1");
    EXPECT_EQ(Field(13, 1), " 3.84");
    EXPECT_EQ(G().ZoneFieldChanged[13][1], 1);
}

TEST_F(ZoneToolsTest, ProfileBoxesOpenTheProfileEditor)
{
    LoadSample("Small-Office-IP.inp");
    LoadSchedules(G());
    G().ProfileTypeChanged[2] = 0;
    G().ProjectCaptionName = "Small Office";
    ProfileHours(G(), 2, 1, 4) = "project hours";
    Field(8, 1) = "4";
    zoneform& z = OpenZone(1);

    z.zone_Click(8);
    ASSERT_TRUE(isLoaded<occupprof>());
    occupprof& p = form<occupprof>();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(G().FocusProfileType, 2);
    EXPECT_EQ(G().FocusProfileNumber, 4);
    EXPECT_EQ(G().ProfileEditNumber, 4);
    EXPECT_EQ(p.caption(), FromCp1252(ProfileCaption(2, G())));  // the editor's own caption
    for (int row = 1; row <= 12; ++row)
        EXPECT_EQ(p.highlighted(row), row == 4) << row;
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(Text(p.ProfVal(9 + d)), LibraryHours(G(), 2, d, 4)) << d;
    EXPECT_EQ(Text(p.SchedType(4)), G().ScheduleTypeNames[4]);

    // Edited project profiles are shown instead; the menu opens the same.
    // (The first editor ends first: what changes while it is open goes
    // back with it.)
    korvelt::unload<occupprof>();
    FormRegistry::flushUnloaded();
    G().ProfileTypeChanged[2] = 1;
    z.profile(2).trigger();
    occupprof& again = form<occupprof>();
    EXPECT_EQ(Text(again.ProfVal(10)), "project hours");
    EXPECT_TRUE(again.highlighted(4));
    G().ProfileTypeChanged[2] = 0;
    z.profile_Click(2);

    // The editor's choice comes back into the box.
    form<occupprof>().Pnum_Click(3);
    form<occupprof>().okey_Click();
    EXPECT_EQ(Text(z.zone(8)), " 3");
    EXPECT_EQ(z.draft().f(8), " 3");

    // A number outside 1..12 highlights no row.
    z.zone(6).setText("13");
    z.zone_Click(6);
    for (int row = 1; row <= 12; ++row)
        EXPECT_FALSE(form<occupprof>().highlighted(row)) << row;
    // Other boxes open nothing.
    unload<occupprof>();
    z.zone_Click(15);
    EXPECT_FALSE(isLoaded<occupprof>());
    EXPECT_EQ(G().FocusProfileType, 0);
}

TEST_F(ZoneToolsTest, TheZoneWindowsCancelClosesItsProfileEditorStoringNothing)
{
    LoadSample("Small-Office-IP.inp");
    LoadSchedules(G());
    const std::string before = Field(14, 1);
    zoneform& z = OpenZone(1);
    z.zone_Click(14);
    ASSERT_TRUE(isLoaded<occupprof>());
    form<occupprof>().Pnum_Click(2);
    z.Cancel_Click();
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    // An editor left open would store into a zone whose window is gone.
    EXPECT_FALSE(isLoaded<occupprof>());
    EXPECT_EQ(Field(14, 1), before);
}

TEST_F(ZoneToolsTest, OutsideAirDialogWritesCodeAndRate)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    ASSERT_EQ(Text(z.zone(9)), "CS .085");

    z.zone_Click(9);
    ASSERT_TRUE(isLoaded<VentilationRate>());
    VentilationRate& d = form<VentilationRate>();
    EXPECT_EQ(d.caption(), "Ventilation Rate");
    EXPECT_FALSE(z.isEnabled());
    EXPECT_EQ(Text(d.ven(1)), " .085");
    EXPECT_EQ(Text(d.ven(0)), "");
    EXPECT_TRUE(Grey(d.ven(0)));
    EXPECT_FALSE(Grey(d.ven(1)));
    EXPECT_TRUE(Grey(d.ven(2)));
    EXPECT_EQ(Text(d.Text3(0)), "CFM/person");
    EXPECT_EQ(Text(d.Text3(1)), "CFM/sq.ft");
    EXPECT_EQ(Text(d.Text3(2)), "% outside air");
    EXPECT_EQ(korvelt::testing::LayoutProblems(&d), std::vector<std::string>{});

    d.Command1_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<VentilationRate>());
    EXPECT_TRUE(z.isEnabled());
    // OK on the rate it opened with is no edit: the box keeps its text and
    // the copy tools find nothing changed.
    EXPECT_EQ(Text(z.zone(9)), "CS .085");
    EXPECT_EQ(z.draft().f(9), "CS .085");
    EXPECT_EQ(G().ZoneFieldChanged[9][1], 0);

    // Typing a percentage and Enter: the grey box does not count.
    z.zone_Click(9);
    VentilationRate& d2 = form<VentilationRate>();
    d2.ven(0).setText("8");
    d2.ven_Click(2);
    EXPECT_TRUE(Grey(d2.ven(0)));
    Type(&d2.ven(2), "20");
    Press(&d2.ven(2), Qt::Key_Return, "\r");
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<VentilationRate>());
    EXPECT_EQ(Text(z.zone(9)), "PA20");

    // A rate that is not one number, or no chosen rate, keeps the dialog.
    z.zone_Click(9);
    VentilationRate& d3 = form<VentilationRate>();
    EXPECT_EQ(Text(d3.ven(2)), " 20");
    d3.ven(2).clear();
    Type(&d3.ven(2), "1.2.3");
    d3.Command1_Click();
    EXPECT_TRUE(isLoaded<VentilationRate>());
    EXPECT_EQ(dialogs.messages().back().text,
              "The PA box holds \"1.2.3\", which is not one number.  Please enter the ventilation rate as one number");
    EXPECT_EQ(dialogs.messages().back().title, "Error");
    d3.ven_Click(0);  // empty: greys the others, itself stays grey
    d3.Command1_Click();
    EXPECT_EQ(dialogs.messages().back().text, "Please enter the ventilation rate");
    EXPECT_FALSE(z.isEnabled());

    // A key no number takes is shown, for OK to refuse, and still chooses
    // the box.
    dialogs.clear();
    Type(&d3.ven(1), "1,5");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(Text(d3.ven(1)), "1,5");
    EXPECT_FALSE(Grey(d3.ven(1)));
    EXPECT_TRUE(Grey(d3.ven(2)));
    d3.Command1_Click();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text,
              "The CS box holds \"1,5\", which is not one number.  Please enter the ventilation rate as one number");
    EXPECT_TRUE(isLoaded<VentilationRate>());

    // Cancel writes nothing: the box holds what the last OK wrote.
    d3.Command2_Click();
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(z.isEnabled());
    EXPECT_EQ(Text(z.zone(9)), "PA20");

    // A key in the outdoor-air box opens the dialog with the colours as
    // they are; the close box gives the zone window back too.
    Type(&z.zone(9), "5");
    ASSERT_TRUE(isLoaded<VentilationRate>());
    VentilationRate& d4 = form<VentilationRate>();
    EXPECT_EQ(Text(d4.ven(2)), "20");
    EXPECT_FALSE(Grey(d4.ven(0)));
    EXPECT_FALSE(Grey(d4.ven(2)));
    d4.close();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<VentilationRate>());
    EXPECT_TRUE(z.isEnabled());

    // OK stores the zone's outdoor air in its standard form.
    z.okey_Click();
    EXPECT_EQ(Field(9, 1), "PA 20");
    EXPECT_EQ(G().ZoneFieldChanged[9][1], 1);
}

TEST_F(ZoneToolsTest, OutsideAirDialogInAnSiProjectStoresTheRateAsTyped)
{
    LoadSample("Retail-Store-SI.inp");
    zoneform& z = OpenZone(1);
    z.zone_Click(9);
    VentilationRate& d = form<VentilationRate>();
    EXPECT_EQ(Text(d.Text3(0)), "L/s per person");
    EXPECT_EQ(Text(d.Text3(1)), "L/s per sq.m.");
    EXPECT_EQ(Text(d.Text3(2)), "% outside air");
    d.ven_Click(0);
    Type(&d.ven(0), "7.5");
    d.Command1_Click();
    EXPECT_EQ(Text(z.zone(9)), "CP7.5");
}

// A rate the zone's field cannot hold is refused by the dialog itself,
// naming the box and what it holds, while the box is still in view; a rate
// the zone keeps goes on to the zone window as before.
TEST_F(ZoneToolsTest, OutsideAirDialogRefusesARateTheZoneCannotKeep)
{
    struct Case {
        const char* sample;
        int box;
        const char* typed;
        bool refused;
    };
    const Case cases[] = {
        {"Small-Office-IP.inp", 0, "9999999999", true}, {"Small-Office-IP.inp", 1, "9999999999", true},
        {"Small-Office-IP.inp", 2, "9999999999", true}, {"Small-Office-IP.inp", 1, "20", false},
        {"Retail-Store-SI.inp", 0, "9999999999", true}, {"Retail-Store-SI.inp", 1, "9999999999", true},
        {"Retail-Store-SI.inp", 2, "9999999999", true}, {"Retail-Store-SI.inp", 0, "20", false},
        // A minus, in both units and every basis.
        {"Small-Office-IP.inp", 0, "-1", true}, {"Small-Office-IP.inp", 1, "-1", true},
        {"Small-Office-IP.inp", 2, "-1", true}, {"Retail-Store-SI.inp", 0, "-1", true},
        {"Retail-Store-SI.inp", 1, "-1", true}, {"Retail-Store-SI.inp", 2, "-1", true},
    };
    for (const Case& c : cases) {
        const std::string code = kRateCodes[static_cast<std::size_t>(c.box)];
        SCOPED_TRACE(std::string(c.sample) + " " + code + " " + c.typed);
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        LoadSample(c.sample);
        const std::string before = Saved();
        zoneform& z = OpenZone(1);
        z.zone_Click(9);
        ASSERT_TRUE(isLoaded<VentilationRate>());
        const std::string held = Text(z.zone(9));
        VentilationRate& d = form<VentilationRate>();
        d.ven_Click(c.box);
        d.ven(c.box).setFocus();
        Retype(d.ven(c.box), c.typed);
        dialogs.clear();
        Press(&d.ven(c.box), Qt::Key_Return, "\r");
        FormRegistry::flushUnloaded();
        if (c.refused) {
            ASSERT_TRUE(isLoaded<VentilationRate>());
            ASSERT_EQ(dialogs.messages().size(), 1u);
            const std::string said = ToCp1252(dialogs.messages().back().text);
            EXPECT_NE(said.find("Ventilation Rate, the " + code + " box"), std::string::npos) << said;
            EXPECT_NE(said.find(c.typed), std::string::npos) << said;
            EXPECT_EQ(Text(d.ven(c.box)), c.typed);  // kept for mending
            EXPECT_EQ(Text(z.zone(9)), held);
            EXPECT_FALSE(z.isEnabled());
            d.Command2_Click();
            FormRegistry::flushUnloaded();
        } else {
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_FALSE(isLoaded<VentilationRate>());
            EXPECT_EQ(Text(z.zone(9)), code + c.typed);
        }
        ASSERT_TRUE(z.isEnabled());
        if (c.refused) {
            z.Cancel_Click();
            FormRegistry::flushUnloaded();
            EXPECT_TRUE(Saved() == before) << "the refused rate reached the project";
        } else {
            z.okey_Click();
            FormRegistry::flushUnloaded();
            EXPECT_FALSE(isLoaded<zoneform>());
            EXPECT_EQ(Field(9, 1), code + " " + c.typed);
        }
    }
}

// The outdoor-air dialog, opened by a click on its box or by a key typed
// there and left by Cancel, leaves the box as it was: the zone's OK then
// saves every byte of every zone of every sample as before.
TEST_F(ZoneToolsTest, OutsideAirDialogCancelledLeavesTheBoxAndTheSave)
{
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"}) {
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        LoadSample(sample);
        const std::string before = Saved();
        for (int row = 1; row <= G().ZoneCount; ++row)
            for (const bool byKey : {false, true}) {
                SCOPED_TRACE(std::string(sample) + " zone " + std::to_string(row) + (byKey ? " key" : " click"));
                zoneform& z = OpenZone(row);
                const std::string held = Text(z.zone(9));
                if (byKey) {
                    z.zone(9).setFocus();
                    Press(&z.zone(9), Qt::Key_5, "5");
                } else {
                    QTest::mouseClick(&z.zone(9), Qt::LeftButton);
                }
                FormRegistry::flushUnloaded();
                ASSERT_TRUE(isLoaded<VentilationRate>());
                QTest::mouseClick(form<VentilationRate>().Command2, Qt::LeftButton);
                FormRegistry::flushUnloaded();
                ASSERT_FALSE(isLoaded<VentilationRate>());
                EXPECT_EQ(Text(z.zone(9)), held);
                z.okey_Click();
                FormRegistry::flushUnloaded();
                ASSERT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty() ? std::string() : ToCp1252(dialogs.messages().back().text));
                const std::string now = Saved();
                EXPECT_TRUE(now == before) << FirstDifference(before, now);
            }
    }
}

TEST_F(ZoneToolsTest, SwitchesToggleTheirBoxesAndFlagTheZone)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);  // natural ventilation No, daylighting Yes, economiser Yes
    ASSERT_EQ(Text(*z.natvent), "No");
    z.zone(22).setText("7");

    z.natvent_Click();
    EXPECT_EQ(Text(*z.natvent), "Yes");
    EXPECT_TRUE(z.zone(22).isEnabled());
    EXPECT_EQ(Text(z.zone(22)), "4");  // the default replaces any rate
    EXPECT_EQ(z.draft().f(22), "4");
    EXPECT_EQ(G().ZoneNatVentChanged[1], 1);
    z.natvent_Click();
    EXPECT_EQ(Text(*z.natvent), "No");
    EXPECT_FALSE(z.zone(22).isEnabled());
    EXPECT_EQ(Text(z.zone(22)), "4");

    const std::string depth = Text(z.zone(24));
    z.dayt_Click();
    EXPECT_EQ(Text(*z.dayt), "No");
    EXPECT_FALSE(z.zone(24).isEnabled());
    EXPECT_FALSE(z.zone(25).isEnabled());
    EXPECT_EQ(Text(z.zone(24)), depth);
    EXPECT_EQ(G().ZoneDaylightChanged[1], 1);
    z.dayt_Click();
    EXPECT_TRUE(z.zone(24).isEnabled());
    EXPECT_TRUE(z.zone(25).isEnabled());

    EXPECT_EQ(G().ZoneEconomizerChanged[1], 0);
    z.Econcycle_Click();
    EXPECT_EQ(Text(*z.Econcycle), "No");
    EXPECT_EQ(G().ZoneEconomizerChanged[1], 1);
    EXPECT_EQ(G().ZoneNatVentChanged[2], 0);

    z.Daylighting->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Daylighting Requirements:");
    EXPECT_EQ(Text(*z.dayt), "Yes");
}

TEST_F(ZoneToolsTest, NaturalVentilationDefaultInSi)
{
    LoadSample("Retail-Store-SI.inp");
    zoneform& z = OpenZone(1);
    if (Text(*z.natvent) == "Yes")
        z.natvent_Click();
    z.natvent_Click();
    EXPECT_EQ(Text(z.zone(22)), "20");
}

TEST_F(ZoneToolsTest, ToolScreenshots)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const std::filesystem::path dir = v && *v ? std::filesystem::path(v) : AppFile("shots");
    std::filesystem::create_directories(dir);

    LoadSample("Small-Office-IP.inp");
    LoadSchedules(G());
    zoneform& z = OpenZone(1);
    z.zone_Click(9);
    ASSERT_TRUE(grabToPng(&form<VentilationRate>(), QString::fromStdString((dir / "ventrate-ip.png").string())));
    form<VentilationRate>().Command2_Click();
    z.zone_Click(8);
    occupprof& p = form<occupprof>();
    p.resize(p.sizeHint().expandedTo(p.size()));
    ASSERT_TRUE(grabToPng(&p, QString::fromStdString((dir / "zone-profiles.png").string())));
    FormRegistry::unloadAll();

    LoadSample("Retail-Store-SI.inp");
    zoneform& si = OpenZone(1);
    si.zone_Click(9);
    ASSERT_TRUE(grabToPng(&form<VentilationRate>(), QString::fromStdString((dir / "ventrate-si.png").string())));
    for (const char* name : {"ventrate-ip.png", "zone-profiles.png", "ventrate-si.png"})
        EXPECT_GT(std::filesystem::file_size(dir / name), 1000u) << name;
}
