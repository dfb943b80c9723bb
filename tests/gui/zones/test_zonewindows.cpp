// The zone list and the zone description window on a sample project, driven
// through their real widgets with the scripted dialog services.
#include "zoneform_fixture.h"

#include "gui/base/grab.h"
#include "gui/base/textbytes.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"
#include "gui/zones/ventrate.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

using namespace korvelt;
using namespace korvelt::test;

namespace {

const QColor kDarkBlue(0, 0, 128);
const QColor kRed(255, 0, 0);

// Puts the text on the system clipboard, then sends Ctrl+V with its control character, so the
// paste passes through the box's own key handling the way a user's paste would.
void Paste(QLineEdit& box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    Press(&box, Qt::Key_V, "\x16", Qt::ControlModifier);
}

// Reads the box's Text palette colour; the tests compare it with kRed for a box that OK named and
// with kDarkBlue for one whose mark was cleared.
QColor TextColor(const QLineEdit& box)
{
    return box.palette().color(QPalette::Text);
}

}  // namespace

class ZoneWindowTest : public ZoneFormTest {
protected:
    // The answer is queued before the click because the question OK asks is answered from the
    // queue during the click itself.
    void OkAndAnswer(zoneform& z, int answer)
    {
        dialogs.queueAnswer(answer);
        z.okey_Click();
    }
};

// Opens the zone list on the sample, checks the grid contents, then checks that OK refuses an
// empty choice and accepts a clicked row.
TEST_F(ZoneWindowTest, ListShowsTheZonesAndHandsOneOver)
{
    LoadSample("Small-Office-IP.inp");
    zonedescription_Click();
    ASSERT_TRUE(isLoaded<zonename>());
    zonename& list = form<zonename>();
    EXPECT_TRUE(list.isVisible());
    // Row 0 holds the headers and zones start at row 1, so row 6, past the sample's last zone,
    // reads empty.
    EXPECT_EQ(list.MSFlexGrid1->text(0, 0), "Zone Number");
    EXPECT_EQ(list.MSFlexGrid1->text(1, 0), "1-1");
    EXPECT_EQ(list.MSFlexGrid1->text(1, 1), "North Office");
    EXPECT_EQ(list.MSFlexGrid1->text(5, 2), " 5");
    EXPECT_EQ(list.MSFlexGrid1->text(6, 0), "");

    // With no cell clicked, OK shows exactly one message and one beep and loads no zone window.
    list.OK_Click();  // nothing chosen yet
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Zone does not exist.  Select another zone.");
    EXPECT_EQ(dialogs.beepCount(), 1);
    EXPECT_FALSE(isLoaded<zoneform>());

    // Clicking row 1 then OK opens zone 1: the description window shows, the list hides and
    // CurrentZone becomes 1.
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    EXPECT_TRUE(z.isVisible());
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(G().CurrentZone, 1);
    EXPECT_EQ(Text(z.zone(2)), "North Office");
    EXPECT_EQ(Text(z.zone(9)), "CS .085");
    EXPECT_EQ(Text(z.zone(4)), "10");  // the internal mass as the file has it
    EXPECT_EQ(Text(*z.dayt), "Yes");
    EXPECT_EQ(Text(*z.natvent), "No");
    EXPECT_FALSE(z.zone(22).isEnabled());
    EXPECT_TRUE(z.zone(24).isEnabled());
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, 1)), "Wall  6");
    EXPECT_EQ(Text(z.cellBox(kColArea, 1)), " 1200");
    EXPECT_EQ(Text(z.cellBox(kColExposure, 6)), " 74 BG4");
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, 7)), "");
    // rfind with position 0 only matches at the start, so this checks that the caption begins with
    // the prefix.
    EXPECT_EQ(z.caption().toStdString().rfind("Zone Description:... ", 0), 0u);
    // Counts every surface cell box that is visible inside the form; all 168 must show, including
    // the empty rows.
    int boxes = 0;
    for (int c = 1; c <= kSurfaceColumns; ++c)
        for (int i = 1; i <= kVisibleRows; ++i)
            boxes += z.cellBox(c, i).isVisibleTo(&z) ? 1 : 0;
    EXPECT_EQ(boxes, 12 * 14);
}

TEST_F(ZoneWindowTest, ZoneBoxesFollowTheirKeyRules)
{
    LoadSample("Small-Office-IP.inp");
    // Sets the building type's entry in TypeValue2 to 3 so that the zero profile below has a known
    // value to take.
    G().TypeValue2[static_cast<std::size_t>(G().BuildingType)] = 3;
    Field(14, 1) = "0";   // a zero profile takes the building type's set
    Field(5, 1) = "";     // no people: the floor area gives them
    zoneform& z = OpenZone(1);
    EXPECT_EQ(Text(z.zone(14)), " 3");
    // People come from the floor area: 1600 divided by AreaPerPersonDefault and rounded, so a
    // default of 200 would give 8.
    EXPECT_EQ(Text(z.zone(5)), NumberTextTrimmed(CheckedRound(1600 / G().AreaPerPersonDefault, 0)));
    // Kept so the end of the test can show that none of the box edits reached the stored fields.
    const std::string storedLpd = Field(13, 1);

    // A number box shows every key, typed or pasted, for OK to name: a
    // key dropped would join the digits around it.
    const std::string area = Text(z.zone(3));
    dialogs.clear();
    // A comma in the area box is kept and gives no message; Retype then puts the area back,
    // converted from CP1252 text.
    Type(&z.zone(3), ",");
    EXPECT_EQ(Text(z.zone(3)), area + ",");
    EXPECT_TRUE(dialogs.messages().empty());
    Retype(z.zone(3), FromCp1252(area));

    // The pasted text lands after the stored value, unfiltered, so OK can name it later.
    Paste(z.zone(13), "1a.2b");
    EXPECT_EQ(Text(z.zone(13)), storedLpd + "1a.2b");

    dialogs.clear();
    // The occupancy profile box takes no typing: one message titled Profiles and one beep.
    Type(&z.zone(6), "2");
    EXPECT_EQ(dialogs.messages().back().text,
              "Zone Description, the Occupancy Prof. No. box takes no typing.  Select Profile from Pull-down Menu");
    EXPECT_EQ(dialogs.messages().back().title, "Profiles");
    EXPECT_EQ(dialogs.beepCount(), 1);

    // A key in box 9 opens VentilationRate instead; Command2_Click closes it and leaves the box
    // text as it was.
    Type(&z.zone(9), "5");  // opens the outside-air dialog instead
    ASSERT_TRUE(isLoaded<VentilationRate>());
    form<VentilationRate>().Command2_Click();
    EXPECT_EQ(Text(z.zone(9)), "CS .085");

    // A profile box emptied with Delete reads 1.
    z.zone(8).selectAll();
    // Emptying a profile box with Delete after select-all leaves " 1 ", not an empty box.
    Press(&z.zone(8), Qt::Key_Delete);
    EXPECT_EQ(Text(z.zone(8)), " 1 ");

    // A cleared people count stays cleared, for OK to name.
    Retype(z.zone(3), "1000");
    z.zone(5).selectAll();
    // Backspace leaves both the box and the draft's field 5 empty.
    Press(&z.zone(5), Qt::Key_Backspace);
    EXPECT_EQ(Text(z.zone(5)), "");
    EXPECT_EQ(z.draft().f(5), "");

    // The cooling-efficiency box tells about water-cooled systems once.
    dialogs.clear();
    // Using HVAC system 5 and a notice count of zero makes the first click on box 27 show the
    // notice and the second show nothing.
    G().HvacSystemNumber = 5;
    WaterCooledNoticeCount() = 0;
    z.zone_Click(27);
    z.zone_Click(27);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Notice for water cooled condensers systems with cooling towers.");
    // A click on box 11 points the user to the lighting pull-down menu.
    z.zone_Click(11);
    EXPECT_EQ(dialogs.messages().back().text, "Select Lighting type from Pull-down Menu");

    // Nothing reached the tables yet.
    EXPECT_EQ(Field(13, 1), storedLpd);
    // The zone area is still 1600, so no box edit has been stored.
    EXPECT_EQ(G().ZoneAreas[1], 1600.0f);
}

TEST_F(ZoneWindowTest, SurfaceCellsFollowTheirColumnRules)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    // In each case, "=" at the start of shown stands for the box text before the key. For example,
    // a box reading "ab" with "x" typed is expected to read "abx".
    const struct {
        int column;
        const char* typed;
        const char* shown;   // box text afterwards ("=" unchanged)
        const char* message;  // last message, "" none
        int beeps;
    } cases[] = {
        {kColSlope, "x", "=x", "", 0},  // shown; OK names the cell
        {kColArea, " 5", "= 5", "", 0},
        {kColArea, ",5", "=,5", "", 0},
        {kColExposure, " ", "= ", "", 0},
        {kColShade, "a", "=a", "", 0},  // shown; OK names the row
        {kColShade, ",", "=,", "", 0},
        {kColSwb, "x", "=x", "", 0},
        {kColBlind, "2", "=2", "", 0},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        QLineEdit& box = z.cellBox(c.column, 1);
        const std::string before = Text(box);
        // Moves the cursor to the end without selecting, so the typed key is appended to the text
        // instead of replacing a selection.
        box.end(false);
        if (std::string(c.typed) == "\r")
            Press(&box, Qt::Key_Return, "\r");
        else
            Type(&box, c.typed);
        std::string want = c.shown;
        // Expands a leading "=" into the text that was in the box before the key.
        if (want.rfind("=", 0) == 0)
            want = before + want.substr(1);
        EXPECT_EQ(Text(box), want) << "column " << c.column << " typed " << c.typed;
        // The draft cell has to hold the same text as the box, so OK later checks what the user
        // sees.
        EXPECT_EQ(z.draft().cell(1, c.column), want) << "column " << c.column;
        EXPECT_EQ(dialogs.messages().empty() ? QString() : dialogs.messages().back().text, c.message)
            << "column " << c.column << " typed " << c.typed;
        EXPECT_EQ(dialogs.beepCount(), c.beeps) << "column " << c.column << " typed " << c.typed;
    }
    // Shade and SWB letters are upper-cased as they are entered.
    Retype(z.cellBox(kColShade, 2), "t.5 l.25 r.25");
    EXPECT_EQ(z.draft().cell(2, kColShade), "T.5 L.25 R.25");
    Retype(z.cellBox(kColSwb, 2), "s");
    EXPECT_EQ(Text(z.cellBox(kColSwb, 2)), "S");
    // The stored sill text was " 2.5", so the pasted "3x.5" is appended to make " 2.53x.5".
    Paste(z.cellBox(kColSill, 2), "3x.5");
    EXPECT_EQ(Text(z.cellBox(kColSill, 2)), " 2.53x.5");

    // A red mark goes at the next key, whether or not the key is taken.
    QPalette p = z.cellBox(kColArea, 3).palette();
    p.setColor(QPalette::Text, kRed);
    z.cellBox(kColArea, 3).setPalette(p);
    Type(&z.cellBox(kColArea, 3), "x");
    EXPECT_EQ(TextColor(z.cellBox(kColArea, 3)), kDarkBlue);

    // Glass typed on a row without a window does not stay.
    Type(&z.cellBox(kColGlass, 7), "5");
    EXPECT_EQ(Text(z.cellBox(kColGlass, 7)), "");
    EXPECT_EQ(z.draft().cell(7, kColGlass), "");
}

TEST_F(ZoneWindowTest, PagingDoorDefaultsAndTheExposureMenu)
{
    LoadSample("Small-Office-IP.inp");
    // A fractional area is written into the tables so the box can be shown to display it exactly.
    G().SurfaceAreas[1][1] = 12.56f;
    zoneform& z = OpenZone(1);
    // The area the zone holds, not rounded to a number it does not hold.
    EXPECT_EQ(Text(z.cellBox(kColArea, 1)), " 12.56");

    // The row offset is the scroll value minus one, so value 3 shows rows 3 and 4 in boxes 1 and
    // 2. The move also sets GridScrolled to 1.
    z.envscroll->setValue(3);
    EXPECT_EQ(z.rowOffset(), 2);
    EXPECT_EQ(G().GridScrolled, 1);
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, 1)), "Wall  6");  // row 3
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, 2)), "Roof  1");  // row 4
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, 5)), "");
    z.envscroll->setValue(1);
    EXPECT_EQ(Text(z.cellBox(kColArea, 1)), " 12.56");  // and once paged
    // One page step from value 1 goes to 6, and value 22 gives offset 21.
    z.envscroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(z.envscroll->value(), 6);
    z.envscroll->setValue(22);
    EXPECT_EQ(z.rowOffset(), 21);
    z.envscroll->setValue(1);

    // A row that becomes a door takes the door defaults once.
    z.setSurfaceIdFromPicker(7, "Door  11");
    EXPECT_EQ(Text(z.cellBox(kColArea, 7)), " 21 ");
    EXPECT_EQ(Text(z.cellBox(kColExposure, 7)), " 2 Conc.");
    EXPECT_EQ(Text(z.cellBox(kColSill, 7)), " 4.5 ");
    EXPECT_EQ(z.draft().cell(7, kColSlope), " 90 ");
    EXPECT_EQ(z.draft().cell(7, kColGlass), " 1 ");
    Retype(z.cellBox(kColSlope, 7), "45");
    // A key in the id box keeps the row a door and does not apply the defaults again, so the slope
    // of 45 survives paging there and back.
    Type(&z.cellBox(kColSurfaceId, 7), " ");  // a key in the id keeps it a door
    z.envscroll->setValue(5);
    // At offset 4, row 7 shows in box 3.
    EXPECT_EQ(Text(z.cellBox(kColSlope, 3)), "45");
    z.envscroll->setValue(1);
    EXPECT_EQ(Text(z.cellBox(kColSlope, 7)), "45");
    EXPECT_EQ(z.draft().cell(7, kColSlope), "45");

    // Exposure menu: third visible box while rows 5..16 show is row 7.
    QAction& deep = z.ExtSurface(7);
    // An index of zero means no exposure box had the focus, so triggering the menu action changes
    // nothing.
    ExposureCellIndex() = 0;
    deep.trigger();  // no exposure box had the focus: nothing
    EXPECT_EQ(z.draft().cell(7, kColExposure), " 2 Conc.");
    z.envscroll->setValue(5);
    // At offset 4, clicking box 3 picks row 7, so the menu action writes " 76 BG6+" into both the
    // draft and the box.
    z.surf_Click(3);
    deep.trigger();
    EXPECT_EQ(z.draft().cell(7, kColExposure), " 76 BG6+");
    EXPECT_EQ(Text(z.cellBox(kColExposure, 3)), " 76 BG6+");
    z.surf_DblClick(3);
    EXPECT_EQ(dialogs.messages().back().text, "Select type from the Exterior Exposure pull-down Menu");
}

// First OK is refused over a bad shade; a second shows the glass-fraction question; a third stores
// everything. The zone is then reopened to check the Yes branch.
TEST_F(ZoneWindowTest, OkValidatesAndStoresExactlyWhatWasAccepted)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    Retype(z.zone(13), "1.1");
    Retype(z.cellBox(kColShade, 2), "N0. N0.");
    z.okey_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(dialogs.messages().back().text, "The shading has wrong values.  Zone Description, the exterior shade "
                                               "of surface row 2: \"N0. N0.\".  Please check your input.");
    EXPECT_EQ(dialogs.messages().back().title, "Shading error");
    // The refused cell goes red, and LPD is not stored because a refused OK stores no field at
    // all.
    EXPECT_EQ(TextColor(z.cellBox(kColShade, 2)), kRed);
    EXPECT_NE(Field(13, 1), "1.1");  // a refused OK stores nothing

    // The appended " N0." clears the red mark and gives the shade that is stored below as "N0. N0.
    // N0.".
    Type(&z.cellBox(kColShade, 2), " N0.");
    EXPECT_EQ(TextColor(z.cellBox(kColShade, 2)), kDarkBlue);
    Retype(z.cellBox(kColGlass, 2), ".25");
    dialogs.clear();
    // A glass value under 1 makes OK ask whether it is a fraction; No keeps the window open and
    // records MsgAnswer.
    OkAndAnswer(z, msg::No);  // a fraction? No: the window stays
    ASSERT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(dialogs.messages().back().title, "Window area alert");
    EXPECT_EQ(G().MsgAnswer, "7");
    EXPECT_TRUE(z.fractionAsked());
    dialogs.clear();
    // The question is asked once per window: the second OK stores .25 as entered.
    z.okey_Click();  // asked once: accepted as entered
    EXPECT_TRUE(dialogs.messages().empty());
    // Forms closed by OK only leave the registry once it is flushed, so isLoaded is checked after
    // the flush.
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<zoneform>());
    ASSERT_TRUE(isLoaded<zonename>());
    EXPECT_TRUE(form<zonename>().isVisible());
    // The list comes back with the edited zone's row selected, and the zone is marked done with
    // its 6 surfaces.
    EXPECT_EQ(form<zonename>().MSFlexGrid1->row(), 1);

    EXPECT_EQ(Field(13, 1), "1.1");
    EXPECT_EQ(G().SurfaceShades[1][2], "N0. N0. N0.");
    EXPECT_FLOAT_EQ(G().SurfaceGlassAreas[1][2], 0.25f);
    EXPECT_EQ(G().ZoneDone[1], 1);
    EXPECT_EQ(G().ZoneSurfaceCount[1], 6);

    // Yes converts the fraction.
    zoneform& again = OpenZone(1);
    Retype(again.cellBox(kColGlass, 3), ".5");
    OkAndAnswer(again, msg::Yes);
    // Yes multiplies the fraction by the row's wall area, so .5 of 192 stores 96.
    EXPECT_FLOAT_EQ(G().SurfaceGlassAreas[1][3], 96.0f);  // half of 192
}

TEST_F(ZoneWindowTest, ARefusedDaylightingStoreKeepsTheWindowOpen)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    // A daylighting depth of 0 with daylighting on is refused: the box turns red and both depth
    // (still "12") and LPD keep their stored values.
    Retype(z.zone(24), "0");
    Retype(z.zone(13), "2");
    z.okey_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(dialogs.messages().back().text,
              "Zone Description, the daylighting depth box: \"0\".  Daylighting depth or target footcandles cannot be 0 "
              "if daylight is used.  Please correct your input.");
    EXPECT_EQ(TextColor(z.zone(24)), kRed);
    EXPECT_EQ(Field(24, 1), "12");
    EXPECT_NE(Field(13, 1), "2");

    // Turning daylighting off disables the depth box, so the next OK stores without a message and
    // the zone's daylight becomes "No".
    z.dayt_Click();  // daylighting off: stored without a message
    EXPECT_FALSE(z.zone(24).isEnabled());
    z.okey_Click();
    EXPECT_EQ(G().ZoneDaylight[1], "No");
    EXPECT_EQ(Field(13, 1), "2");
}

TEST_F(ZoneWindowTest, UndoLastAndCancelGoBackToTheTables)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    // Undo with nothing typed changes nothing; after a retype it restores both the box and the
    // draft field.
    z.Undo_Click();  // nothing typed: nothing happens
    const std::string lpd = Text(z.zone(13));
    Retype(z.zone(13), "3");
    z.Undo_Click();
    EXPECT_EQ(Text(z.zone(13)), lpd);
    EXPECT_EQ(z.draft().f(13), lpd);

    const std::string cooling = Text(z.zone(27));
    Type(&z.zone(27), "9");
    // After the refused key in box 20, undoField reports 20, yet Undo still brings box 27 back to
    // its text before the "9".
    Type(&z.zone(20), "5");  // refused, but it makes the HVAC box the one to undo
    EXPECT_EQ(z.undoField(), 20);
    z.Undo_Click();
    EXPECT_EQ(Text(z.zone(27)), cooling);

    // Cancel after editing fields, a switch and a cell.
    Retype(z.zone(13), "4");
    // Both switches are flipped before Cancel; turning natural ventilation on makes box 22 show
    // "4".
    z.dayt_Click();
    z.natvent_Click();
    EXPECT_EQ(Text(z.zone(22)), "4");
    Retype(z.cellBox(kColSlope, 1), "30");
    // Cancel stores nothing: field 13, daylight, natural ventilation and the slope all keep their
    // table values, and the reopened window starts at offset 0.
    z.Cancel_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<zoneform>());
    EXPECT_TRUE(form<zonename>().isVisible());
    EXPECT_EQ(Field(13, 1), lpd);
    EXPECT_EQ(G().ZoneDaylight[1], "Yes");
    EXPECT_EQ(G().ZoneNatVent[1], "No");
    EXPECT_EQ(G().SurfaceSlopes[1][1], 90.0f);

    zoneform& reopened = OpenZone(1);
    EXPECT_EQ(Text(*reopened.dayt), "Yes");
    EXPECT_EQ(Text(reopened.cellBox(kColSlope, 1)), " 90");
    EXPECT_EQ(reopened.rowOffset(), 0);
}

TEST_F(ZoneWindowTest, BackAsksAboutZonesNeverOpened)
{
    LoadSample("Small-Office-IP.inp");
    // Zones 1, 2 and 5 are marked unopened after a fresh sketch. The warning lists them in zone
    // order, whatever order they were set in.
    G().ZoneDone[2] = 0;
    G().ZoneDone[5] = 0;
    G().Resketched = 1;
    G().ZoneDone[1] = 0;
    zonedescription_Click();
    dialogs.clear();
    // No keeps the list loaded; Yes below closes it, sets StepDone[5], clears Resketched and
    // reminds the user to save.
    dialogs.queueAnswer(msg::No);
    form<zonename>().back_Click();
    EXPECT_TRUE(isLoaded<zonename>());
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages()[0].text,
              "You have just sketched your building, but you have not opened zone(s) :  1-1, 1-2, 1-5.   Do you "
              "really want to go to Main Menu ?");

    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    form<zonename>().back_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<zonename>());
    EXPECT_EQ(G().StepDone[5], 1);
    EXPECT_EQ(G().Resketched, 0);
    EXPECT_EQ(dialogs.messages().back().text,
              "Please be sure to save your building input file before attempting to execute the run.");
}

TEST_F(ZoneWindowTest, BackAfterACancelledSketchDoesNotSpeakOfOne)
{
    // The sketch was left with Cancel: nothing was just sketched, so the
    // list closes without the warning about a fresh sketch.
    LoadSample("Small-Office-IP.inp");
    // Zone 2 is still unopened, but with Resketched at 0 the list closes without any message.
    G().ZoneDone[2] = 0;
    G().Resketched = 0;
    zonedescription_Click();
    dialogs.clear();
    form<zonename>().back_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<zonename>());
    EXPECT_EQ(G().StepDone[5], 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ZoneWindowTest, AnUnreadableSurfaceFileIsReported)
{
    LoadSample("Small-Office-IP.inp");
    // Every zone is marked unopened after a sketch, so opening the list reads each zone's surface
    // file; removing the file for 1-4 makes that read fail.
    for (int z = 1; z <= 5; ++z)
        G().ZoneDone[static_cast<std::size_t>(z)] = 0;
    G().Resketched = 1;
    std::filesystem::remove(AppFile("temp/temp1-4.zon"));
    zonedescription_Click();
    ASSERT_TRUE(isLoaded<zonename>());
    EXPECT_TRUE(form<zonename>().isVisible());
    // The list still shows, with one access error that names 1-4.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Zone data access Error");
    EXPECT_TRUE(dialogs.messages()[0].text.contains("1-4"));
}

TEST_F(ZoneWindowTest, ZoneOneHundredOpens)
{
    LoadSample("Small-Office-IP.inp");
    // Raises the zone count to 100 and gives zones 6 to 100 ids and labels, so the last index is
    // filled.
    G().ZoneCount = 100;
    for (int z = 6; z <= 100; ++z) {
        G().ZoneFileIds[static_cast<std::size_t>(z)] = "2-" + std::to_string(z);
        G().ZoneLabels[static_cast<std::size_t>(z)] = "Zone " + std::to_string(z);
    }
    G().ZoneAreas[100] = 10;
    // ZoneDefaultsPending is set for zone 100, and its field 20 is set to "4"; the window shows
    // that value as " 4", and ZoneLevel becomes 2.
    G().ZoneDefaultsPending[100] = 1;
    Field(20, 100) = "4";
    zoneform& z = OpenZone(100);
    EXPECT_EQ(Text(z.zone(1)), "2-100");
    EXPECT_EQ(Text(z.zone(20)), " 4");
    EXPECT_EQ(G().ZoneLevel, 2);
}

TEST_F(ZoneWindowTest, ScreenshotsInIpAndSi)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    // The screenshots go to the directory named by KORVELT_SCREENSHOT_DIR when that is set and not
    // empty, and to the app's shots folder otherwise.
    const std::filesystem::path dir = v && *v ? std::filesystem::path(v) : AppFile("shots");
    std::filesystem::create_directories(dir);

    LoadSample("Small-Office-IP.inp");
    zonedescription_Click();
    ASSERT_TRUE(grabToPng(&form<zonename>(), QString::fromStdString((dir / "zonelist.png").string())));
    zoneform& ip = OpenZone(1);
    // Grows the window to at least its size hint so the grab is not clipped.
    ip.resize(ip.sizeHint().expandedTo(ip.size()));
    ASSERT_TRUE(grabToPng(&ip, QString::fromStdString((dir / "zoneform-ip.png").string())));
    ip.Cancel_Click();
    // Every form is unloaded before the SI sample loads, so the SI window is built fresh.
    FormRegistry::unloadAll();

    LoadSample("Retail-Store-SI.inp");
    zoneform& si = OpenZone(1);
    // The SI sample switches the unit labels to COP, square metres and kg per square metre.
    EXPECT_EQ(si.Label54->text(), " Cool.   COP");
    EXPECT_EQ(si.Label33->text(), "  Wall     Area    (sq.m.)");
    EXPECT_EQ(si.Label3->text(), "kg/sq.m.");
    ASSERT_TRUE(grabToPng(&si, QString::fromStdString((dir / "zoneform-si.png").string())));
    for (const char* name : {"zonelist.png", "zoneform-ip.png", "zoneform-si.png"})
        EXPECT_GT(std::filesystem::file_size(dir / name), 1000u) << name;
}
