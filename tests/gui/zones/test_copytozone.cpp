// The copy tools and the window and overhang sizers of the zone description
// window, on the sample projects, typed through the real boxes.
#include "zoneform_fixture.h"

#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/project/textconv.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QKeyEvent>

using namespace korvelt;
using namespace korvelt::test;

namespace {

}  // namespace

class CopySizerTest : public ZoneFormTest {
protected:
    zoneform& OpenZone(int row)
    {
        zoneform& z = ZoneFormTest::OpenZone(row);
        dialogs.clear();
        return z;
    }
    std::string Shade(int z, int r) { return At(G().SurfaceShades, z, r); }
    float Glass(int z, int r) { return At(G().SurfaceGlassAreas, z, r); }
};

// Small office, zone 1: row 1 north wall 1200, row 2 west wall 192, row 3
// east wall 192, row 4 roof 1600, rows 5 and 6 slab edge and below grade.
TEST_F(CopySizerTest, WindowSizerSetsTheGlassOfOneElevation)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    ASSERT_EQ(Text(z.cellBox(kColGlass, 1)), " 480");
    ASSERT_EQ(Text(z.cellBox(kColGlass, 4)), " 0");

    Retype(z.ElevArea(kEast), ".25");
    EXPECT_EQ(Text(z.cellBox(kColGlass, 3)), " 48");
    EXPECT_EQ(z.draft().cell(3, kColGlass), " 48");
    EXPECT_EQ(Text(z.cellBox(kColGlass, 1)), " 480");
    EXPECT_EQ(Text(z.cellBox(kColGlass, 2)), " 38");
    EXPECT_EQ(Text(z.cellBox(kColGlass, 4)), " 0") << "a wall fraction leaves the skylights alone";
    // The fraction reaches the tables with OK only.
    EXPECT_EQ(z.draft().elevArea[kEast], ".25");
    EXPECT_NE(At(G().ZoneElevWindowFraction, 1, kEast), 0.25f);
    EXPECT_TRUE(dialogs.messages().empty());

    Retype(z.ElevArea(kSkylight), ".05");
    EXPECT_EQ(Text(z.cellBox(kColGlass, 4)), " 80");
    EXPECT_EQ(z.draft().cell(5, kColGlass), " 0");  // slab edge

    // Out of range: a message and no row changes.
    z.ElevArea(kNorth).selectAll();
    Press(&z.ElevArea(kNorth), '2', "2");
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text, kFractionError);
    EXPECT_EQ(dialogs.messages().back().title, kFractionErrorTitle);
    EXPECT_EQ(Text(z.cellBox(kColGlass, 1)), " 480");

    // A row out of view changes without a box; the boxes show their own rows.
    z.envscroll->setValue(3);
    dialogs.clear();
    Retype(z.ElevArea(kNorth), ".1");
    EXPECT_EQ(z.draft().cell(1, kColGlass), " 120");
    EXPECT_EQ(Text(z.cellBox(kColGlass, 1)), " 48");   // row 3
    EXPECT_EQ(Text(z.cellBox(kColGlass, 2)), " 80");   // row 4
    EXPECT_TRUE(dialogs.messages().empty());

    // A program write is no typing.
    z.ElevArea(kWest).setText(".5");
    EXPECT_EQ(z.draft().cell(2, kColGlass), " 38");

    // The glass reaches the tables with OK.
    EXPECT_EQ(Glass(1, 1), 480);
    z.okey_Click();
    EXPECT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(Glass(1, 1), 120);
    EXPECT_EQ(Glass(1, 3), 48);
    EXPECT_EQ(Glass(1, 4), 80);
}

TEST_F(CopySizerTest, OverhangSizerWritesAndChecksTopShades)
{
    LoadSample("Small-Office-IP.inp");
    G().ClimateZone = "3 B";
    G().StationLatitude = 40;
    zoneform& z = OpenZone(1);
    ASSERT_EQ(G().ZoneLevel, 1);
    const float eastBefore = At(G().ZoneElevPfGround, 1, kEast);
    const float westBefore = At(G().ZoneElevPfGround, 1, kWest);

    // A keystroke writes nothing: the factor is taken when the box is left.
    Retype(z.ElevPF(kEast), ".3");
    EXPECT_EQ(Text(z.ElevPF(kEast)), ".3");
    EXPECT_EQ(Text(z.cellBox(kColShade, 3)), "N0. N0. N0.");
    EXPECT_EQ(z.draft().cell(3, kColShade), "N0. N0. N0.");
    EXPECT_TRUE(dialogs.messages().empty());

    // Leaving it: below the ground-floor minimum; Cancel puts the minimum in.
    dialogs.queueAnswer(msg::Cancel);
    z.ElevPF_LostFocus(kEast);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "PF inadequate.");
    EXPECT_EQ(dialogs.messages()[0].text.toStdString(), PfInadequateMessage(0.3, 0.5f));
    EXPECT_EQ(Text(z.ElevPF(kEast)), " .5");
    EXPECT_EQ(Text(z.cellBox(kColShade, 3)), "N0. N0. T.5");
    EXPECT_EQ(At(G().ZoneElevPfGround, 1, kEast), eastBefore);

    // Enter runs the same check; OK accepts the shortfall and stores.
    dialogs.clear();
    Retype(z.ElevPF(kEast), ".3");
    dialogs.queueAnswer(msg::Ok);
    Press(&z.ElevPF(kEast), Qt::Key_Return, "\r");
    ASSERT_EQ(Titles(), std::vector<std::string>{"PF inadequate."});
    EXPECT_EQ(At(G().ZoneElevPfGround, 1, kEast), 0.3f);
    EXPECT_EQ(G().ElevPfGround[kEast], 0.3f);
    EXPECT_EQ(Sizers().PfShortfallAccepted, 1);
    EXPECT_EQ(Text(z.cellBox(kColShade, 3)), "N0. N0. T.3") << "the factor accepted is the wall's";
    z.ElevPF_LostFocus(kEast);
    EXPECT_EQ(dialogs.messages().size(), 1u) << "an accepted shortfall is not asked again";

    // North walls need no overhang in the north.
    dialogs.clear();
    Retype(z.ElevPF(kNorth), ".1");
    EXPECT_EQ(Sizers().PfShortfallAccepted, 0) << "a key clears the acceptance";
    z.ElevPF_LostFocus(kNorth);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(At(G().ZoneElevPfGround, 1, kNorth), 0.1f);
    EXPECT_EQ(Text(z.cellBox(kColShade, 1)), "N0. N0. T.1");

    // A negative factor and an unusually large one.
    z.ElevPF(kWest).setText("-.2");
    z.ElevPF_LostFocus(kWest);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Negative sign Error!"});
    dialogs.clear();
    z.ElevPF(kWest).setText("1.5");
    dialogs.queueAnswer(msg::Cancel);
    z.ElevPF_LostFocus(kWest);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Unusually large window overhang!"});
    EXPECT_EQ(At(G().ZoneElevPfGround, 1, kWest), westBefore);
    EXPECT_EQ(Text(z.cellBox(kColShade, 2)), "N0. N0. N0.");
}

// Under the shade rule, "1,5" is no factor: neither its "1" nor the whole
// reaches a wall, by keystroke, by OK or by the copy tools.
TEST_F(CopySizerTest, OverhangSizerTakesNoFactorFromTextThatIsNone)
{
    LoadSample("Small-Office-IP.inp");
    G().ClimateZone = "1 A";
    G().StationLatitude = 25.8f;
    std::vector<std::string> shades;
    for (int zn = 1; zn <= G().ZoneCount; ++zn)
        for (int r = 1; r <= At(G().ZoneSurfaceCount, zn); ++r)
            shades.push_back(Shade(zn, r));
    const auto shadesNow = [&] {
        std::vector<std::string> now;
        for (int zn = 1; zn <= G().ZoneCount; ++zn)
            for (int r = 1; r <= At(G().ZoneSurfaceCount, zn); ++r)
                now.push_back(Shade(zn, r));
        return now;
    };
    zoneform& z = OpenZone(1);
    Retype(z.ElevPF(kEast), "1,5");
    EXPECT_EQ(Text(z.ElevPF(kEast)), "1,5") << "the comma is shown, not dropped";
    EXPECT_EQ(z.draft().cell(3, kColShade), "N0. N0. N0.") << "the keystroke 1 wrote a factor";
    EXPECT_TRUE(dialogs.messages().empty());

    for (int kind : {0, 1}) {
        dialogs.clear();
        if (kind == 0)
            z.copyall_Click(kCopyShades);
        else
            z.okey_Click();
        ASSERT_FALSE(dialogs.messages().empty()) << "copy/OK took \"1,5\"";
        EXPECT_NE(dialogs.messages().back().text.toStdString().find("Overhang Shade Sizer's East (E) box: \"1,5\""),
                  std::string::npos)
            << dialogs.messages().back().text.toStdString();
        EXPECT_EQ(shadesNow(), shades);
        ASSERT_TRUE(isLoaded<zoneform>());
    }
    // A number typed and OK at once is taken as leaving the box would.
    Retype(z.ElevPF(kEast), ".6");
    dialogs.clear();
    z.okey_Click();
    EXPECT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(Shade(1, 3), "N0. N0. T.6");
}

TEST_F(CopySizerTest, OverhangSizerIsIdleInExemptClimateZones)
{
    LoadSample("Small-Office-IP.inp");
    for (const char* climate : {"4 A", "5 A", "7"}) {
        SCOPED_TRACE(climate);
        G().ClimateZone = climate;
        G().StationLatitude = 40;
        zoneform& z = OpenZone(1);
        const float before = At(G().ZoneElevPfGround, 1, kEast);
        Retype(z.ElevPF(kEast), ".2");
        z.ElevPF_LostFocus(kEast);
        EXPECT_EQ(Text(z.ElevPF(kEast)), ".2");
        EXPECT_EQ(Text(z.cellBox(kColShade, 3)), "N0. N0. N0.");
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(At(G().ZoneElevPfGround, 1, kEast), before);
        z.Cancel_Click();
        FormRegistry::flushUnloaded();
    }
}

TEST_F(CopySizerTest, UpperFloorsNeedAQuarter)
{
    LoadSample("Office-Multilevel-IP.inp");
    G().ClimateZone = "2 A";
    G().StationLatitude = -20;  // southern hemisphere: north walls are tested
    int row = 0;
    for (int zn = 1; zn <= G().ZoneCount && row == 0; ++zn)
        if (At(G().ZoneFileIds, zn).rfind("2-", 0) == 0)
            for (int r = 1; r <= At(G().ZoneSurfaceCount, zn); ++r)
                if (At(G().SurfaceExposures, zn, r) < 6 && RowElevation(G(), zn, r) == kNorth)
                    row = zn;
    ASSERT_GT(row, 0) << "no zone on level 2 with a north wall";
    zoneform& z = OpenZone(row);
    ASSERT_EQ(G().ZoneLevel, 2);

    Retype(z.ElevPF(kNorth), ".3");
    z.ElevPF_LostFocus(kNorth);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(At(G().ZoneElevPfUpper, row, kNorth), 0.3f);
    EXPECT_EQ(G().ElevPfUpper[kNorth], 0.3f);

    Retype(z.ElevPF(kNorth), ".2");
    dialogs.queueAnswer(msg::Cancel);
    z.ElevPF_LostFocus(kNorth);
    ASSERT_EQ(Titles(), std::vector<std::string>{"PF inadequate."});
    EXPECT_EQ(dialogs.messages()[0].text.toStdString(), PfInadequateMessage(0.2, 0.25f));
    EXPECT_EQ(Text(z.ElevPF(kNorth)), " .25");
    EXPECT_EQ(At(G().ZoneElevPfUpper, row, kNorth), 0.3f);
}

TEST_F(CopySizerTest, ChangedFieldsGoToAllOrChosenZones)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    z.copyall(kCopyFields).click();
    EXPECT_EQ(Titles(), std::vector<std::string>{kNothingChangedTitle});
    EXPECT_EQ(dialogs.messages()[0].text, kNothingChanged);

    // The floor area alone is no change to copy, to all or to chosen zones.
    const std::string area2 = Field(3, 2);
    dialogs.clear();
    Retype(z.zone(kFieldArea), "2000");
    z.copyall(kCopyFields).click();
    z.copyzone(kCopyFields).click();
    EXPECT_EQ(Titles(), (std::vector<std::string>{kNothingChangedTitle, kNothingChangedTitle}));
    EXPECT_FALSE(isLoaded<copytozone>());
    EXPECT_EQ(Field(3, 2), area2);

    // Plug loads and the outdoor air to every zone; never the number, name
    // or area.
    Retype(z.zone(15), "1.5");
    z.zone(kFieldOutdoorAir).setText("CP 20");
    At(G().ZoneFieldChanged, kFieldOutdoorAir, 1) = 1;  // as the outside-air dialog leaves it
    Retype(z.zone(kFieldName), "Renamed");
    dialogs.clear();
    z.copyall(kCopyFields).click();
    EXPECT_TRUE(dialogs.messages().empty());
    for (int zn = 1; zn <= G().ZoneCount; ++zn) {
        SCOPED_TRACE(zn);
        EXPECT_EQ(Field(15, zn), "1.5");
        EXPECT_EQ(Field(9, zn), "CP 20");
        EXPECT_NE(Field(2, zn), "Renamed");
    }
    EXPECT_EQ(Field(3, 2), area2);
    EXPECT_EQ(Field(1, 2), "1-2");

    // A switch to the chosen zone 3 only; no outdoor air that way.
    const std::string natvent2 = At(G().ZoneNatVent, 2);
    z.natvent_Click();
    z.zone(kFieldOutdoorAir).setText("CP 30");
    At(G().ZoneFieldChanged, kFieldOutdoorAir, 1) = 1;
    z.copyzone(kCopyFields).click();
    ASSERT_TRUE(isLoaded<copytozone>());
    copytozone& dlg = form<copytozone>();
    EXPECT_TRUE(dlg.isVisible());
    dlg.zname(3).setChecked(true);
    dlg.okey_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<copytozone>());
    EXPECT_EQ(At(G().ZoneNatVent, 3), z.draft().natVent);
    EXPECT_EQ(At(G().ZoneNatVent, 2), natvent2);
    EXPECT_EQ(Field(9, 3), "CP 20");
    EXPECT_EQ(G().ZoneNatVentChanged[1], 0);
}

TEST_F(CopySizerTest, ChosenZonesTakeTheWindowFractions)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    Retype(z.ElevArea(kNorth), ".1");
    const float zone2 = Glass(2, 1);
    const auto glassBefore = G().SurfaceGlassAreas;
    z.copyzone(kCopyWindows).click();
    ASSERT_TRUE(isLoaded<copytozone>());
    copytozone& dlg = form<copytozone>();
    EXPECT_EQ(dlg.caption(), "Copy to Zone ...");
    EXPECT_EQ(dlg.zname.count(), 5);
    EXPECT_EQ(dlg.zname(1).text(), "1-1. North Office");
    dlg.zname(3).setChecked(true);
    dlg.okey_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<copytozone>());
    EXPECT_EQ(z.draft().cell(1, kColGlass), " 120");  // sized by the typed fraction itself, in its draft until OK
    EXPECT_EQ(Glass(2, 1), zone2);
    // The North Office has no south wall: zone 3 keeps its south glass.
    for (int r = 1; r <= At(G().ZoneSurfaceCount, 3); ++r) {
        const int e = RowElevation(G(), 3, r);
        if (At(G().SurfaceExposures, 3, r) > 6 || e == kSouth) {
            EXPECT_EQ(Glass(3, r), At(glassBefore, 3, r)) << "row " << r;
        } else {
            EXPECT_EQ(Glass(3, r), SizedGlassArea(At(G().SurfaceAreas, 3, r), DraftFraction(z.draft(), e), 1))
                << "row " << r;
        }
    }
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text,
              "Window fractions copied: north, east, west, skylight.  Left as each zone holds them, this zone "
              "having no such wall or roof: south.");
    EXPECT_EQ(At(G().ZoneElevWindowFraction, 3, kNorth), 0.1f);

    // A fraction out of range: a message per box, then OK copies nothing
    // and the dialog stays.
    Retype(z.ElevArea(kSouth), "2");
    dialogs.clear();
    z.copyzone(kCopyWindows).click();
    EXPECT_EQ(Titles(), std::vector<std::string>{kFractionErrorTitle});
    form<copytozone>().zname(2).setChecked(true);
    form<copytozone>().okey_Click();
    EXPECT_EQ(dialogs.messages().back().text, kChosenFractionError);
    EXPECT_TRUE(isLoaded<copytozone>());
    EXPECT_EQ(Glass(2, 1), zone2);
    form<copytozone>().Cancel_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<copytozone>());

    // To all zones the same check comes first.
    dialogs.clear();
    z.copyall(kCopyWindows).click();
    EXPECT_EQ(Titles(), std::vector<std::string>{kFractionErrorTitle});
    EXPECT_EQ(Glass(2, 1), zone2);
}

TEST_F(CopySizerTest, ProjectionFactorsToAllZonesStayWithOk)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);  // climate zone 5: the boxes only hold the factor
    Retype(z.ElevPF(kEast), ".5");
    Retype(z.ElevPF(kSouth), "0.25");
    Retype(z.ElevPF(kNorth), "0");
    Retype(z.ElevPF(kWest), "0");
    const auto before = G().SurfaceShades;
    z.copyall(kCopyShades).click();
    EXPECT_TRUE(dialogs.messages().empty());
    for (int zn = 1; zn <= G().ZoneCount; ++zn) {
        EXPECT_EQ(At(G().ZoneElevPfGround, zn, kEast), 0.5f);
        EXPECT_EQ(At(G().ZoneElevPfUpper, zn, kEast), 0.5f);
        EXPECT_EQ(At(G().ZoneElevPfUpper, zn, kSouth), 0.25f);
        for (int r = 1; r <= At(G().ZoneSurfaceCount, zn); ++r) {
            const bool wall = At(G().SurfaceExposures, zn, r) < 6;
            const int e = RowElevation(G(), zn, r);
            const char* t = e == kEast ? ".5" : e == kSouth ? ".25" : "0";
            ASSERT_EQ(At(before, zn, r), "N0. N0. N0.");
            EXPECT_EQ(Shade(zn, r), wall ? ShadeBoxRewrite("N0. N0. N0.", t) : "N0. N0. N0.") << zn << "/" << r;
        }
    }
    EXPECT_EQ(ShadeBoxRewrite("N0. N0. N0.", ".5"), "N0. N0. T.5");
    // Zone 1's east wall, wherever its row is.
    int east = 0;
    for (int r = 1; r <= At(G().ZoneSurfaceCount, 1) && east == 0; ++r)
        if (At(G().SurfaceExposures, 1, r) == 2 && RowElevation(G(), 1, r) == kEast)
            east = r;
    ASSERT_GT(east, 0);
    EXPECT_EQ(Text(z.cellBox(kColShade, east)), "N0. N0. T.5");
    z.okey_Click();
    EXPECT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(Shade(1, east), "N0. N0. T.5");

    // Cancel in the dialog copies nothing.
    zoneform& again = OpenZone(2);
    Retype(again.ElevPF(kEast), ".7");
    again.copyzone(kCopyShades).click();
    form<copytozone>().Cancel_Click();
    EXPECT_EQ(At(G().ZoneElevPfGround, 2, kEast), 0.5f);

    // Leaving the zone closes a dialog still open: it copies from that zone.
    again.copyzone(kCopyShades).click();
    ASSERT_TRUE(isLoaded<copytozone>());
    again.Cancel_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<copytozone>());
    EXPECT_EQ(At(G().ZoneElevPfGround, 2, kEast), 0.5f);
}

TEST_F(CopySizerTest, CopyDialogScreenshots)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const std::filesystem::path dir = v && *v ? std::filesystem::path(v) : AppFile("shots");
    std::filesystem::create_directories(dir);

    LoadSample("Office-Multilevel-IP.inp");
    ASSERT_EQ(G().ZoneCount, 24);
    zoneform& z = OpenZone(1);
    z.copyzone(kCopyShades).click();
    copytozone& dlg = form<copytozone>();
    EXPECT_EQ(dlg.zname.count(), 24);
    EXPECT_GE(twipsGeometry(dlg.client()).width, 9000 - 15);
    // Columns of ten, top to bottom.
    EXPECT_EQ(dlg.zname(11).x(), dlg.zname(12).x());
    EXPECT_LT(dlg.zname(11).y(), dlg.zname(12).y());
    EXPECT_EQ(dlg.zname(1).y(), dlg.zname(11).y());
    EXPECT_LT(dlg.zname(1).x(), dlg.zname(11).x());
    EXPECT_LT(dlg.zname(10).y(), dlg.okey->y());
    EXPECT_EQ(korvelt::testing::LayoutProblems(&dlg), std::vector<std::string>{});
    ASSERT_TRUE(grabToPng(&dlg, QString::fromStdString((dir / "copytozone.png").string())));
    EXPECT_GT(std::filesystem::file_size(dir / "copytozone.png"), 1000u);
}

// A sizer box holding no number ("abc", empty, a decimal comma) sizes no
// glass and stores no fraction or shade: it is not read as 0.
TEST_F(CopySizerTest, ASizerBoxHoldingNoNumberIsRefusedNotReadAsZero)
{
    LoadSample("Small-Office-IP.inp");
    G().ClimateZone = "3 B";
    G().StationLatitude = 40;
    for (const char* typed : {"abc", "", ".5,5"}) {
        SCOPED_TRACE(typed);
        zoneform& z = OpenZone(1);
        const float fraction = At(G().ZoneElevWindowFraction, 1, kNorth);
        const float pf = At(G().ZoneElevPfGround, 1, kEast);
        // Typed key by key, ".5,5" sizes the glass at ".5" before its comma.
        const bool partlyANumber = std::string(typed) == ".5,5";
        Retype(z.ElevArea(kNorth), typed);
        if (!partlyANumber) {
            EXPECT_EQ(z.draft().cell(1, kColGlass), " 480") << "the glass was sized from a box holding no number";
        }
        dialogs.clear();
        z.okey_Click();
        ASSERT_TRUE(isLoaded<zoneform>()) << "OK took a window fraction of \"" << typed << "\"";
        ASSERT_FALSE(dialogs.messages().empty());
        const std::string said = dialogs.messages().back().text.toStdString();
        EXPECT_NE(said.find("North"), std::string::npos) << said;
        EXPECT_NE(said.find(*typed ? std::string("\"") + typed + "\"" : std::string("box is empty")), std::string::npos)
            << said;
        EXPECT_EQ(At(G().ZoneElevWindowFraction, 1, kNorth), fraction);
        EXPECT_EQ(Glass(1, 1), 480);

        Retype(z.ElevArea(kNorth), ".4");
        dialogs.clear();
        Retype(z.ElevPF(kEast), typed);
        if (!partlyANumber) {
            EXPECT_EQ(Text(z.ElevPF(kEast)), typed) << "the box shows what nobody typed";
            EXPECT_EQ(z.draft().cell(3, kColShade), "N0. N0. N0.");
        }
        z.ElevPF_LostFocus(kEast);
        ASSERT_FALSE(dialogs.messages().empty()) << "a projection factor of \"" << typed << "\" went by unnamed";
        const std::string pfSaid = dialogs.messages().back().text.toStdString();
        EXPECT_NE(pfSaid.find("East"), std::string::npos) << pfSaid;
        EXPECT_EQ(At(G().ZoneElevPfGround, 1, kEast), pf);
        z.Cancel_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>());
    }
}
