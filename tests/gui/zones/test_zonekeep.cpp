// Whole visits of the zone list and the zone description window, driven with
// mouse clicks and keys on the real widgets: the saved project is compared
// before and after, so that no path loses or corrupts a zone.
#include "zoneform_fixture.h"

#include "gui/libraries/catalog.h"
#include "gui/libraries/occupprof.h"
#include "gui/libraries/occupprof_rules.h"
#include "gui/libraries/wallwin.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QTest>
#include <sstream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class ZoneKeepTest : public ZoneFormTest {
protected:
    // The saved file once the zone list was shown (it writes the areas in
    // its own form), before any zone is opened.
    std::string Listed()
    {
        zonedescription_Click();
        FormRegistry::unloadAll();
        return Saved();
    }

    // Zone 1 opened and left with Cancel once, so that what opening a zone
    // settles is in the tables: the saved file a Cancel must come back to.
    std::string Baseline()
    {
        zoneform& z = OpenZone(1);
        QTest::mouseClick(z.Cancel, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        return Saved();
    }

    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // The construction picker opened from the zone's first surface row, and
    // the grid row that shows library id 6 (-1 when none does).
    std::pair<wallwin*, int> PickerAtId6(zoneform& z)
    {
        QTest::mouseDClick(&z.cellBox(kColSurfaceId, 1), Qt::LeftButton);
        wallwin* w = loadedForm<wallwin>();
        int row = -1;
        if (w) {
            w->activate();
            for (int r = 0; r < kPickerGridRows && row < 0; ++r)
                if (w->id(r).text() == " 6")
                    row = r;
        }
        return {w, row};
    }

    // A cell's text replaced with keys, as a user does.
    void Retype(QLineEdit& box, const QString& text)
    {
        Click(&box);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }

    zonename& List() { return form<zonename>(); }

    // The centre of a grid cell, for the mouse.
    QPoint CellCentre(Grid& grid, int row, int col)
    {
        return grid.visualRect(grid.model()->index(row, col)).center();
    }

    void PickInPicker(const QString& id)
    {
        wallwin* w = loadedForm<wallwin>();
        ASSERT_NE(w, nullptr);
        w->activate();
        for (int r = 0; r < kPickerGridRows; ++r)
            if (w->id(r).text() == id) {
                w->id_Click(r);
                Click(w->OK);
                FormRegistry::flushUnloaded();
                return;
            }
        FAIL() << "no library row with id " << id.toStdString();
    }
};

}  // namespace

TEST_F(ZoneKeepTest, AnAcTypePickLeavesNothingBehindAfterCancelOrUndoLast)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Baseline();
    const std::string system = Field(20, 1), cooling = Field(27, 1), heating = Field(28, 1);

    // Cancel: the zone is saved as it was, with its own cooling efficiency.
    zoneform& z = OpenZone(1);
    z.ac(11).trigger();
    ASSERT_EQ(Text(z.zone(20)), " 11");
    ASSERT_NE(Text(z.zone(27)), cooling);
    EXPECT_EQ(Field(27, 1), cooling);  // nothing reaches the tables before OK
    Click(z.Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(Saved(), before) << Diff(before, Saved());

    // Undo Last takes the whole pick back, and OK then stores the zone as
    // it was.
    zoneform& again = OpenZone(1);
    again.ac(11).trigger();
    Click(again.Undo);
    EXPECT_EQ(Text(again.zone(20)), system);
    EXPECT_EQ(Text(again.zone(27)), cooling);
    EXPECT_EQ(Text(again.zone(28)), heating);
    Click(again.okey);
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(Field(20, 1), system);
    EXPECT_EQ(Field(27, 1), cooling);
}

TEST_F(ZoneKeepTest, UndoLastAfterAHeatingChangeRestoresTheCosts)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    const std::string first = Text(z.zone(29)), maintenance = Text(z.zone(30)), eff = Text(z.zone(28));
    z.heat(2).trigger();  // off gas: the first cost drops by 200
    ASSERT_NE(Text(z.zone(29)), first);
    Click(z.Undo);
    EXPECT_EQ(Text(z.zone(21)), Field(21, 1));
    EXPECT_EQ(Text(z.zone(28)), eff);
    EXPECT_EQ(Text(z.zone(29)), first);
    EXPECT_EQ(Text(z.zone(30)), maintenance);
    EXPECT_EQ(z.draft().f(29), first);
}

TEST_F(ZoneKeepTest, AClearedSurfaceIdRemovesTheSurface)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Baseline();
    const int count = G().ZoneSurfaceCount[1];
    ASSERT_GE(count, 3);
    const int thirdId = G().SurfaceIds[1][3];
    const float thirdArea = G().SurfaceAreas[1][3];

    zoneform& z = OpenZone(1);
    QLineEdit& id = z.cellBox(kColSurfaceId, 2);
    Click(&id);
    id.selectAll();
    QTest::keyClick(&id, Qt::Key_Backspace);
    ASSERT_EQ(Text(id), "");
    // OK asks first, naming the row; No (the default) keeps the window and
    // the project as they were.
    dialogs.clear();
    Click(z.okey);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<zoneform>());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, kSurfaceRemovalTitle);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        "Zone Description, the surface ID of surface row 2 is empty: OK removes that surface from the zone"))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(Saved(), before);
    dialogs.queueAnswer(msg::Yes);
    Click(z.okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty() ? "" : dialogs.messages().back().text.toStdString());

    // The saved project has one surface less, and the row below moved up.
    EXPECT_EQ(G().ZoneSurfaceCount[1], count - 1);
    EXPECT_EQ(G().SurfaceIds[1][2], thirdId);
    EXPECT_FLOAT_EQ(G().SurfaceAreas[1][2], thirdArea);
    const std::string after = Saved();
    EXPECT_NE(after, before);
    for (int r = 1; r <= G().ZoneSurfaceCount[1]; ++r)
        EXPECT_NE(G().SurfaceIds[1][static_cast<std::size_t>(r)], 0) << r;

    // Reopened, the surface stays gone.
    zoneform& reopened = OpenZone(1);
    EXPECT_EQ(Text(reopened.cellBox(kColSurfaceId, 2)), SurfaceIdText(G(), thirdId));
    EXPECT_EQ(Text(reopened.cellBox(kColSurfaceId, count)), "");
}

TEST_F(ZoneKeepTest, APickOnAnEmptyRowThenCancelSavesNoPhantomSurface)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Baseline();
    const int count = G().ZoneSurfaceCount[1];
    ASSERT_LT(count, kVisibleRows);

    zoneform& z = OpenZone(1);
    QTest::mouseDClick(&z.cellBox(kColSurfaceId, count + 1), Qt::LeftButton);
    ASSERT_TRUE(isLoaded<wallwin>());
    PickInPicker(" 6");
    ASSERT_TRUE(z.isVisible());
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, count + 1)), "Wall  6");
    Click(z.Cancel);
    FormRegistry::flushUnloaded();

    EXPECT_EQ(G().ZoneSurfaceCount[1], count);
    const std::string after = Saved();
    EXPECT_EQ(after, before) << Diff(before, after);
}

TEST_F(ZoneKeepTest, BlankRowsBetweenSurfacesAreNoSurfaces)
{
    LoadSample("Small-Office-IP.inp");
    const int count = G().ZoneSurfaceCount[1];
    ASSERT_LT(count + 3, kVisibleRows);

    // A door three rows below the last surface, two blank rows between.
    zoneform& z = OpenZone(1);
    QTest::mouseDClick(&z.cellBox(kColSurfaceId, count + 3), Qt::LeftButton);
    PickInPicker(" 11");
    ASSERT_EQ(Text(z.cellBox(kColSurfaceId, count + 3)), "Door  11");
    Click(z.okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());

    EXPECT_EQ(G().ZoneSurfaceCount[1], count + 1);
    EXPECT_EQ(G().SurfaceIds[1][static_cast<std::size_t>(count + 1)], 11);
    for (int r = 1; r <= G().ZoneSurfaceCount[1]; ++r)
        EXPECT_NE(G().SurfaceIds[1][static_cast<std::size_t>(r)], 0) << r;
    // No surface of id 0 and area 0 in the saved file either.
    const std::string after = Saved();
    EXPECT_EQ(after.find("\r\n0\r\n0\r\n"), std::string::npos);
}

TEST_F(ZoneKeepTest, ATypedWindowFractionGoesBackWithCancelAndIsKeptByOk)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Baseline();
    const std::string stored = NumberText(G().ZoneElevWindowFraction[1][0]);

    zoneform& z = OpenZone(1);
    QLineEdit& north = z.ElevArea(0);
    Click(&north);
    north.selectAll();
    QTest::keyClick(&north, Qt::Key_Backspace);
    QTest::keyClicks(&north, ".1");
    EXPECT_EQ(Text(north), ".1");
    Click(z.Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(Saved(), before) << Diff(before, Saved());

    zoneform& again = OpenZone(1);
    EXPECT_EQ(Text(again.ElevArea(0)), stored);  // the typed fraction is gone with the glass areas

    QLineEdit& box = again.ElevArea(0);
    Click(&box);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, ".1");
    Click(again.okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_FLOAT_EQ(G().ZoneElevWindowFraction[1][0], 0.1f);
    EXPECT_EQ(Text(OpenZone(1).ElevArea(0)), " .1");
}

TEST_F(ZoneKeepTest, ArrowKeysInTheZoneListChooseTheZoneOkOpens)
{
    LoadSample("Small-Office-IP.inp");
    zonedescription_Click();
    Grid& grid = *List().MSFlexGrid1;

    // Clicked on zone 1, then two rows down with the keyboard.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 0));
    ASSERT_EQ(grid.row(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.row(), 3);
    Click(List().OK);
    ASSERT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(G().CurrentZone, 3);
    EXPECT_EQ(Text(form<zoneform>().zone(1)), G().ZoneFileIds[3]);
    Click(form<zoneform>().Cancel);
    FormRegistry::flushUnloaded();

    // Back in the list (on zone 3): one row up with the keyboard alone.
    ASSERT_TRUE(List().isVisible());
    QTest::keyClick(&grid, Qt::Key_Up);
    Click(List().OK);
    ASSERT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(G().CurrentZone, 2);
    EXPECT_EQ(Text(form<zoneform>().zone(1)), G().ZoneFileIds[2]);
    for (const auto& m : dialogs.messages())
        EXPECT_NE(m.text, "Zone does not exist.  Select another zone.");
}

TEST_F(ZoneKeepTest, TheProfileEditorOpenedFromAZoneKeepsItsOwnCaption)
{
    LoadSample("Small-Office-IP.inp");
    G().ProjectTitle = "Small Office";
    G().CodeCaption = "90.1-2019";
    zoneform& z = OpenZone(1);
    Click(&z.zone(8));  // the hot-water profile box
    ASSERT_TRUE(isLoaded<occupprof>());
    const std::string name = G().ProfileTypeNames[2].substr(0, 37);
    EXPECT_EQ(ToCp1252(form<occupprof>().caption()), name + " ...   Small Office ...   Code = 90.1-2019");
}

TEST_F(ZoneKeepTest, CancelWithNoEditSavesTheProjectAsItWasRead)
{
    // Opening settles defaults (the internal-mass minimum, the efficiency
    // defaults still pending): only OK may store them.
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    for (int zone : {1, 2}) {
        zoneform& z = OpenZone(zone);
        Click(z.Cancel);
        FormRegistry::flushUnloaded();
        EXPECT_TRUE(Saved() == before) << zone << "\n" << Diff(before, Saved());
    }
    // The close box leaves as Cancel does.
    OpenZone(1).close();
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(Saved() == before) << Diff(before, Saved());

    // OK stores what the window showed.
    Click(OpenZone(1).okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(Field(4, 1), "10");  // the file's mass, kept
}

// No people and an area too small for one (a zone the sketch made): the
// people text follows the area, and one that already says that number is
// kept as written, so OK with no edit leaves the line as it was.
TEST_F(ZoneKeepTest, OkWithNoEditKeepsAPeopleTextThatAlreadySaysTheAreasNumber)
{
    LoadSample("Small-Office-IP.inp");
    G().ZoneTable[5][1] = " 0";
    G().AreaPerPersonDefault = 1e6f;
    Click(OpenZone(1).okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(Field(5, 1), " 0");
}

// The list's return writes the building's area over its line only where
// the line says another number: "6000.0" for 6000 stays as written, and so
// does an empty line (saved as 0) for an area of 0.
TEST_F(ZoneKeepTest, TheListsReturnKeepsAnAreaTextThatAlreadySaysTheArea)
{
    for (const bool empty : {false, true}) {
        LoadSample("Small-Office-IP.inp");
        if (empty)
            G().BuildingFloorArea = 0;
        const std::string text = empty ? "" : TrimBlanks(NumberText(G().BuildingFloorArea)) + ".0";
        G().ProjectRecord[8] = text;
        zonedescription_Click();
        Click(form<zonename>().back);
        FormRegistry::flushUnloaded();
        EXPECT_EQ(G().ProjectRecord[8], text);
    }
}

TEST_F(ZoneKeepTest, AClearedWindowIdOfARowWithGlassIsRefusedWithTheRowNamed)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    ASSERT_EQ(G().SurfaceGlazingIds[1][1], 1);
    ASSERT_GT(G().SurfaceGlassAreas[1][1], 0);

    zoneform& z = OpenZone(1);
    QLineEdit& id = z.cellBox(kColWindowId, 1);
    Click(&id);
    id.selectAll();
    QTest::keyClick(&id, Qt::Key_Backspace);
    ASSERT_EQ(Text(id), "");
    Click(z.okey);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<zoneform>());
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages().back().text.indexOf(
                  "Zone Description, the window ID of surface row 1 is empty, and the row has a window area"),
              -1)
        << dialogs.messages().back().text.toStdString();
    Click(z.Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(Saved() == before) << Diff(before, Saved());

    // With the glass cleared too, the row is stored without a window.
    zoneform& again = OpenZone(1);
    for (int c : {kColWindowId, kColGlass}) {
        QLineEdit& box = again.cellBox(c, 1);
        Click(&box);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
    }
    Click(again.okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(G().SurfaceGlazingIds[1][1], 0);
    EXPECT_EQ(G().SurfaceGlassAreas[1][1], 0);
    EXPECT_EQ(Reopened(Saved()), "");
}

// Texts the number keys can type but the project reader refuses: a box
// holding one is named at OK and nothing is stored.
TEST_F(ZoneKeepTest, ANumberBoxTheReaderWouldRefuseIsNamedAtOkAndNothingStored)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    struct Case {
        int field;   // zone box, or 0 for a surface cell
        int column;  // surface column of row 1
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {3, 0, "1.2.3", "the floor area box"},
        {4, 0, ".", "the internal floor mass box"},
        {23, 0, "5..", "the infiltration rate box"},
        {0, kColArea, "0.0.6", "the area of surface row 1"},
        {0, kColSill, "1 2", "the sill height of surface row 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        zoneform& z = OpenZone(1);
        QLineEdit& box = c.field != 0 ? z.zone(c.field) : z.cellBox(c.column, 1);
        Click(&box);
        Retype(box, c.text);
        ASSERT_EQ(Text(box), c.text);
        dialogs.clear();
        Click(z.okey);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<zoneform>());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_TRUE(dialogs.messages().back().text.startsWith("Zone Description, " + QString(c.named) + " holds \"" +
                                                              c.text + "\""))
            << dialogs.messages().back().text.toStdString();
        EXPECT_TRUE(box.hasFocus() || !z.isActiveWindow());
        Click(z.Cancel);
        FormRegistry::flushUnloaded();
        EXPECT_TRUE(Saved() == before) << Diff(before, Saved());
    }
}

// Every key typed stays in the box, and OK refuses the text whole, naming
// the box or the row and quoting the text; nothing is stored.
TEST_F(ZoneKeepTest, PeopleShadeAndSeasonKeepEveryKeyAndAreRefusedByNameAtOk)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    struct Case {
        int field;   // zone box, or 0 for a cell of surface row 1
        int column;
        const char* keys;
        const char* named;
    };
    const Case cases[] = {
        {5, 0, "-1", "the number of people box holds \"-1\""},
        {5, 0, "abc", "the number of people box holds \"abc\""},
        {5, 0, "0", "the number of people box holds \"0\""},
        {5, 0, "", "the number of people box is empty"},
        {0, kColShade, "1,5", "the exterior shade of surface row 1: \"1,5\""},
        {0, kColShade, "1e3", "the exterior shade of surface row 1: \"1e3\""},
        {0, kColShade, "-1", "the exterior shade of surface row 1: \"-1\""},
        {0, kColShade, "abc", "the exterior shade of surface row 1: \"abc\""},
        {0, kColSwb, "1,5", "the S/W/B of surface row 1: \"1,5\""},
        {0, kColSwb, "x", "the S/W/B of surface row 1: \"x\""},
        {0, kColSwb, "", "the S/W/B of surface row 1 is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        zoneform& z = OpenZone(1);
        QLineEdit& box = c.field != 0 ? z.zone(c.field) : z.cellBox(c.column, 1);
        dialogs.clear();
        Retype(box, c.keys);
        EXPECT_EQ(Text(box), c.keys) << "a key was dropped or replaced";
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        Click(z.okey);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<zoneform>());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_TRUE(dialogs.messages().back().text.contains(c.named)) << dialogs.messages().back().text.toStdString();
        Click(z.Cancel);
        FormRegistry::flushUnloaded();
        EXPECT_TRUE(Saved() == before) << Diff(before, Saved());
    }
    // What the keys spell is stored: a count, a shade, a season letter.
    zoneform& z = OpenZone(1);
    Retype(z.zone(5), "7");
    Retype(z.cellBox(kColShade, 1), "t.5 l0 r0");
    Retype(z.cellBox(kColSwb, 1), "w");
    Click(z.okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(TrimBlanks(G().ZoneTable[5][1]), "7");
    EXPECT_EQ(G().SurfaceShades[1][1], "T.5 L0 R0");
    EXPECT_EQ(G().SurfaceSwb[1][1], "W");
}

// A box filled from a menu takes no key; its refusal names the box, as
// several share one caption.
TEST_F(ZoneKeepTest, AKeyInAMenuBoxIsRefusedNamingTheBox)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    const struct {
        int field;
        const char* name;
        const char* menu;
    } cases[] = {
        {6, "Occupancy Prof. No.", "Select Profile from Pull-down Menu"},
        {14, "Lighting Prof. No.", "Select Profile from Pull-down Menu"},
        {19, "Winter Temp. Profile", "Select Profile from Pull-down Menu"},
        {11, "Lamp Type", "Select Lighting type from Pull-down Menu"},
        {21, "HVAC System Htg 1 to 3", "Select HVAC system from Pull-down Menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString old = z.zone(c.field).text();
        dialogs.clear();
        Retype(z.zone(c.field), "2");
        EXPECT_EQ(z.zone(c.field).text(), old);
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text, QString("Zone Description, the ") + c.name +
                                                      " box takes no typing.  " + c.menu);
        EXPECT_EQ(z.zone(c.field).accessibleName(), c.name);
    }
    Click(z.Cancel);
    FormRegistry::flushUnloaded();
}

// The simulation leaves a zone of floor area 0 out with all its surfaces:
// its OK refuses it, naming the box, and stores nothing.
TEST_F(ZoneKeepTest, AFloorAreaOfZeroIsRefusedAtOk)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    zoneform& z = OpenZone(1);
    Click(&z.zone(3));
    Retype(z.zone(3), "0");
    dialogs.clear();
    Click(z.okey);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<zoneform>());
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.messages().back().text.startsWith("Zone Description, the floor area box: \"0\" is no floor area"))
        << dialogs.messages().back().text.toStdString();
    Click(z.Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(Saved() == before) << Diff(before, Saved());
}

TEST_F(ZoneKeepTest, ThePickerRefusesAValueTheReaderWouldRefuseAtOkAndAtItsCloseBox)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    zoneform& z = OpenZone(1);
    const auto [w, row] = PickerAtId6(z);
    ASSERT_NE(w, nullptr);
    ASSERT_GE(row, 0);
    Retype(w->cell(2, row), "0.0.6");
    Click(w->OK);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<wallwin>());
    EXPECT_TRUE(dialogs.messages().back().text.startsWith("The U-Factor of row 6 holds \"0.0.6\""))
        << dialogs.messages().back().text.toStdString();
    EXPECT_NE(G().WallUFactors[6], "0.0.6");
    w->close();  // the close box leaves without storing
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<wallwin>());
    EXPECT_NE(G().WallUFactors[6], "0.0.6");

    wallwin* again = nullptr;
    QTest::mouseDClick(&z.cellBox(kColSurfaceId, 1), Qt::LeftButton);
    again = loadedForm<wallwin>();
    ASSERT_NE(again, nullptr);
    again->activate();
    QLineEdit& uf2 = again->cell(2, row);
    Click(&uf2);
    uf2.selectAll();
    QTest::keyClick(&uf2, Qt::Key_Backspace);
    QTest::keyClicks(&uf2, "0.06");
    Click(again->OK);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<wallwin>());
    EXPECT_EQ(G().WallUFactors[6], "0.06");
    // The picker's OK went into the zone window's draft: the zone's OK
    // keeps it, its Cancel would take it back.
    Click(z.okey);
    FormRegistry::flushUnloaded();
    const std::string after = Saved();
    EXPECT_NE(after.find("0.06"), std::string::npos);
    EXPECT_EQ(Reopened(after), "");
    (void)before;
}

// A value Open takes but the run refuses (a decrement factor past 1) in a
// row the zone's wall uses: the picker's OK refuses it naming the row and
// the column, and nothing reaches the project (the random walk found the
// picker storing "99999").
TEST_F(ZoneKeepTest, ThePickerRefusesAValueTheRunWouldRefuseInARowInUse)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    const auto [w, row] = PickerAtId6(z);
    ASSERT_NE(w, nullptr);
    ASSERT_GE(row, 0);
    const std::string held = G().WallDecrements[6];
    Retype(w->cell(5, row), "99999");
    Click(w->OK);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<wallwin>()) << "the picker's OK stored a decrement factor of 99999";
    const std::string message = dialogs.messages().back().text.toStdString();
    EXPECT_NE(message.find("Wall and roof library"), std::string::npos) << message;
    EXPECT_NE(message.find("99999"), std::string::npos) << message;
    EXPECT_EQ(G().WallDecrements[6], held);
    w->close();
    FormRegistry::flushUnloaded();
    Click(z.Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(G().WallDecrements[6], held);
}

TEST_F(ZoneKeepTest, TheProfileEditorStoresNothingByItsCloseBoxAndRefusesWhatOpenWould)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    zoneform& z = OpenZone(1);
    Click(&z.zone(18));  // the summer thermostat profile box
    occupprof* p = loadedForm<occupprof>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(G().CoolingStatProfileNames[6].empty());

    // A profile selected, then the close box: nothing reaches the project.
    p->Pnum_Click(6);
    p->close();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<occupprof>());
    EXPECT_TRUE(G().CoolingStatProfileNames[6].empty());
    Click(z.Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(Saved() == before) << Diff(before, Saved());

    // "1.2.3" counts as one of the 24 values, but Open refuses it: OK does.
    zoneform& again = OpenZone(1);
    Click(&again.zone(18));
    occupprof& q = form<occupprof>();
    q.Pnum_Click(6);
    QLineEdit& line = q.ProfVal(LineOf(6, 2));
    Click(&line);
    const std::string hours = Text(line);
    const std::size_t first = hours.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos);
    line.setCursorPosition(static_cast<int>(hours.find(' ', first)));
    QTest::keyClicks(&line, ".2.3");  // the first value becomes "80.2.3" or so
    dialogs.clear();
    Click(q.okey);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<occupprof>());
    EXPECT_TRUE(dialogs.messages().back().text.startsWith("The Saturday hours of profile 6 holds"))
        << dialogs.messages().back().text.toStdString();
    EXPECT_EQ(G().CoolingStatProfileHours[2][6].find(".2.3"), std::string::npos);
    q.close();
    FormRegistry::flushUnloaded();
    Click(again.Cancel);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(Reopened(Saved()), "");
}

TEST_F(ZoneKeepTest, TheCatalogRefusesANumberTheReaderWouldRefuseAndKeepsTheProject)
{
    LoadSample("Small-Office-IP.inp");
    const std::string before = Listed();
    ASSERT_EQ(G().WallRowUsed[6], 1);  // the walls of every zone
    struct Case {
        int column;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {2, "0.0.6", "The U-Factor of row 6"},
        {2, ".", "The U-Factor of row 6"},
        {4, "5..", "The Time Lag of row 6"},
        {0, "1 2", "The ID # of row 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShowConstructionCatalog(1);
        catalog& w = form<catalog>();
        QLineEdit& box = w.grid->box(5, c.column);
        Click(&box);
        Retype(box, c.text);
        ASSERT_EQ(Text(box), c.text);
        dialogs.clear();
        Click(w.OK);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<catalog>());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_TRUE(dialogs.messages().back().text.startsWith(QString(c.named) + " holds \"" + c.text + "\""))
            << dialogs.messages().back().text.toStdString();
        for (const auto& m : dialogs.messages())
            EXPECT_NE(m.title, "Properties Database Kept");
        Click(w.Cancel);
        FormRegistry::flushUnloaded();
        const std::string after = Saved();
        EXPECT_TRUE(after == before) << Diff(before, after);
    }
    EXPECT_EQ(Reopened(Saved()), "");
}

// The profile editor stands over the zone window while the user clicks and
// types in the zone's other boxes; its OK with nothing typed hands back the
// number it shows, whatever box was clicked last and whatever an earlier
// opening's Undo Last left. What the zone window's box was typed reaches
// the project only by the zone window's own OK.
TEST_F(ZoneKeepTest, TheProfileEditorsOkWithNoEditKeepsTheZonesNumberWhateverZoneBoxWasClicked)
{
    LoadSample("Retail-Store-SI.inp");
    // Each zone its own profile and illuminance; zone 1's illuminance is a
    // number that names a profile row too.
    Field(6, 2) = "1";
    Field(25, 1) = "7";
    Field(25, 2) = "450";
    const std::string before = Listed();
    zoneform& z = OpenZone(1);
    ASSERT_TRUE(z.zone(kFieldTargetIllum).isEnabled());

    // Undo Last in one opening, then the box clicked again: a new opening.
    Click(&z.zone(6));
    ASSERT_TRUE(isLoaded<occupprof>());
    Click(form<occupprof>().Undo);
    Click(&z.zone(6));
    FormRegistry::flushUnloaded();
    Retype(z.zone(kFieldTargetIllum), "39");
    occupprof& p = form<occupprof>();
    EXPECT_TRUE(p.highlighted(2));
    Click(p.okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<occupprof>());
    EXPECT_EQ(Text(z.zone(6)), "2");
    EXPECT_TRUE(Saved() == before) << Diff(before, Saved());

    // Undo Last and the other box in one opening.
    Click(&z.zone(6));
    Click(form<occupprof>().Undo);
    Retype(z.zone(kFieldTargetIllum), "39");
    Click(form<occupprof>().okey);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(Text(z.zone(6)), "2");
    EXPECT_TRUE(Saved() == before) << Diff(before, Saved());

    // The zone's OK stores the typed illuminance and nothing else of the
    // zone's profile: the profile line and zone 2 are as they were.
    Click(z.okey);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(TextValue(Field(25, 1)), 39);
    EXPECT_EQ(TextValue(Field(6, 1)), 2);
    const std::string after = Saved();
    const std::string changed = Diff(before, after);
    EXPECT_EQ(std::count(changed.begin(), changed.end(), '\n'), 1) << changed;
    EXPECT_NE(changed.find("[Target FC 7"), std::string::npos) << changed;
    EXPECT_NE(changed.find("-> [Target FC 39"), std::string::npos) << changed;
}
