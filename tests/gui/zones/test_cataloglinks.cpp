// The zone description window's links to the construction picker: ids
// typed and checked against the libraries, the picker opened for a row,
// the chosen id and the door values written back, Tips and Tutorial.
#include "zoneform_fixture.h"

#include "gui/base/textbytes.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/wallwin.h"
#include "gui/project/textconv.h"
#include "gui/zones/cataloglinks_rules.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// The picker's grid row whose id reads `id`, or -1.
int GridRowOf(const wallwin& w, const QString& id)
{
    // Scans every picker grid row and compares the shown text exactly, so an id must be written as
    // the picker writes it, leading blank included (" 3", not "3"); the first matching row wins.
    for (int r = 0; r < kPickerGridRows; ++r)
        if (w.id(r).text() == id)
            return r;
    // No row shows that id; PickAndOk asserts on this, so a missing library entry fails there.
    return -1;
}

// Records what the help viewer is asked to show, for one test.
struct HelpRecorder {
    HelpRecorder()
    {
        // The hook captures this recorder, so each (file, caption) request lands in shown in call
        // order for as long as the recorder lives.
        LibraryHelp() = [this](const char* file, const QString& caption) { shown.emplace_back(file, caption); };
    }
    // Clears the hook so that a help request after this test cannot reach a recorder that is gone.
    ~HelpRecorder() { LibraryHelp() = nullptr; }
    std::vector<std::pair<std::string, QString>> shown;
};

class CatalogLinkTest : public ZoneFormTest {
protected:
    // The picker the zone editor just opened, activated as on screen.
    wallwin& Picker()
    {
        wallwin* w = loadedForm<wallwin>();
        EXPECT_NE(w, nullptr);
        // Activated before use so its clicks act as they would on the shown window.
        w->activate();
        return *w;
    }
    void PickAndOk(const QString& id)
    {
        wallwin& w = Picker();
        const int r = GridRowOf(w, id);
        ASSERT_GE(r, 0) << "no library row with id " << id.toStdString();
        w.id_Click(r);
        w.OK_Click();
        // OK only marks the picker for unloading; flushing removes it, so isLoaded<wallwin>()
        // reads false and the zone form is shown again.
        FormRegistry::flushUnloaded();
    }
};

}  // namespace

TEST(CatalogLinkRules, ClicksAndDoubleClicksTellThePicker)
{
    ScopedGlobals g;
    // Kind 1 is a wall pick: the wall row is stored and CatalogPickActive takes the kind.
    CatalogBoxClicked(*g, 1, 15);
    EXPECT_EQ(g->CatalogPickWallRow, 15);
    EXPECT_EQ(g->CatalogPickKind, 1);
    EXPECT_EQ(g->CatalogPickActive, 1);
    // A window pick stores its own row and leaves the wall row from the previous click as it was.
    CatalogBoxClicked(*g, 2, 3);
    EXPECT_EQ(g->CatalogPickWindowRow, 3);
    EXPECT_EQ(g->CatalogPickWallRow, 15);
    EXPECT_EQ(g->CatalogPickActive, 2);

    // The surface count is left to OK: a double-click changes no table.
    g->ZoneSurfaceCount[1] = 6;
    SurfaceIdDoubleClicked(*g, "Wall  6");
    EXPECT_EQ(g->CatalogPickOldId, "Wall  6");
    SurfaceIdDoubleClicked(*g, "");
    EXPECT_EQ(g->CatalogPickOldId, "");
    EXPECT_EQ(g->ZoneSurfaceCount[1], 6);

    // Each typed window id maps to a zero-based grid row: " 3" gives 2, and "2.6" rounds to 3 and
    // also gives 2; blank, letters or an id past the grid give -1. The old id is kept as typed
    // either way.
    const std::pair<const char*, int> windows[] = {{" 3", 2}, {"", -1}, {"abc", -1}, {"99999", -1}, {"2.6", 2}};
    for (const auto& [text, gridRow] : windows) {
        WindowIdDoubleClicked(*g, 9, text);
        EXPECT_EQ(g->CatalogPickGridRow, gridRow) << text;
        EXPECT_EQ(g->CatalogPickOldWindowId, text);
        EXPECT_EQ(g->CatalogPickWindowRow, 9);
    }

    g->ProjectCaptionName = "office.inp";
    g->CodeCaption = "90.1-2010 (Basic Version)";
    // The caption is the catalog's heading, the project caption name, two blanks and the code
    // caption.
    EXPECT_EQ(PickerOpeningCaption(*g, 1), "WALL,ROOF,FLOOR,DOOR CATALOG - office.inp  90.1-2010 (Basic Version)");
    EXPECT_EQ(PickerOpeningCaption(*g, 2), "WINDOW & SKYLIGHT CATALOG - office.inp  90.1-2010 (Basic Version)");
    PreparePicker(*g, 2);
    EXPECT_EQ(g->CatalogPickKind, 2);
    // Only the stale flag of the picked kind is set; the other kind's flag stays 0.
    EXPECT_EQ(g->ZoneFileStaleB[2], 1);
    EXPECT_EQ(g->ZoneFileStaleB[1], 0);
}

TEST_F(CatalogLinkTest, DoubleClickOpensThePickerAndItsOkWritesTheChosenId)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    const std::string before = Text(z.cellBox(kColSurfaceId, 2));
    ASSERT_FALSE(before.empty());
    const int count = G().ZoneSurfaceCount[1];

    // The zone form hides while the picker is open; the old id and row are recorded, the zone's
    // surface count stays as it was, and the wall table is marked stale.
    z.wallid_DblClick(2);
    ASSERT_TRUE(isLoaded<wallwin>());
    EXPECT_FALSE(z.isVisible());
    EXPECT_EQ(G().CatalogPickWallRow, 2);
    EXPECT_EQ(G().CatalogPickOldId, before);
    EXPECT_EQ(G().ZoneSurfaceCount[1], count);
    EXPECT_EQ(G().ZoneFileStaleB[1], 1);
    wallwin& w = Picker();
    // The picker's caption uses the full project file path, not the caption name used for the
    // catalog caption.
    EXPECT_EQ(w.caption().toStdString(), "WALL PROPERTIES -- " + G().ProjectFilePath);

    PickAndOk(" 3");
    EXPECT_FALSE(isLoaded<wallwin>());
    EXPECT_TRUE(z.isVisible());
    // Library id 3 is a roof, so the cell reads its label plus the id, and the same text is in the
    // draft.
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, 2)), "Roof  3");
    EXPECT_EQ(z.draft().cell(2, kColSurfaceId), "Roof  3");
    // The chosen library row is now marked as used, and the pick is over.
    EXPECT_EQ(G().WallRowUsed[3], 1);
    EXPECT_EQ(G().CatalogPickActive, 0);
}

TEST_F(CatalogLinkTest, DoorPickedForANewRowGetsTheDoorValuesInThatRow)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    const int count = G().ZoneSurfaceCount[1];
    ASSERT_LT(count, kVisibleRows);
    // The first empty row, just past the zone's surfaces.
    const int row = count + 1;
    ASSERT_EQ(Text(z.cellBox(kColSurfaceId, row)), "");

    z.wallid_DblClick(row);
    EXPECT_EQ(G().ZoneSurfaceCount[1], count);
    PickAndOk(" 11");
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, row)), "Door  11");
    // A door brings its area, orientation, sill and top into the row it was picked for. Here those
    // are 21, 90, 4.5 and 7.4, each padded with blanks.
    EXPECT_EQ(z.draft().cell(row, kColArea), " 21 ");
    EXPECT_EQ(z.draft().cell(row, kColOrientation), " 90 ");
    EXPECT_EQ(z.draft().cell(row, kColSill), " 4.5 ");
    EXPECT_EQ(Text(z.cellBox(kColWindowTop, row)), " 7.4 ");
    EXPECT_EQ(z.draft().cell(row + 1, kColSurfaceId), "");  // not the row after the door
    EXPECT_EQ(G().ZoneSurfaceCount[1], count);

    // A pick that was not made adds nothing.
    z.wallid_DblClick(row + 1);
    // OK with no row clicked brings the zone form back and writes nothing.
    Picker().OK_Click();
    EXPECT_TRUE(z.isVisible());
    EXPECT_EQ(z.draft().cell(row + 1, kColSurfaceId), "");

    // OK stores the door as the zone's next surface.
    z.okey_Click();
    // Only the zone's OK stores the rows: the count grows to take in the door row, and its surface
    // id is 11.
    EXPECT_EQ(G().ZoneSurfaceCount[1], row);
    EXPECT_EQ(G().SurfaceIds[1][static_cast<std::size_t>(row)], 11);
}

TEST_F(CatalogLinkTest, RowsOutOfViewAreWrittenToTheWorkingRowOnly)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    z.envscroll->setValue(10);
    // The row offset is the scroll value less one, so visible box 6 stands for table row 15.
    ASSERT_EQ(z.rowOffset(), 9);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&z.cellBox(kColSurfaceId, 6), &press);
    EXPECT_EQ(G().CatalogPickWallRow, 15);
    std::vector<std::string> shown;
    for (int i = 1; i <= kVisibleRows; ++i)
        shown.push_back(z.draft().cell(i, kColSurfaceId));

    // Opening the picker from the menu returns the table to its first page. The working row stays
    // 15, as set by the earlier press.
    z.wprof(1).trigger();
    EXPECT_EQ(z.rowOffset(), 0);  // the table is back on its first page
    PickAndOk(" 6");
    EXPECT_EQ(z.draft().cell(15, kColSurfaceId), "Wall  6");
    for (int i = 1; i <= kVisibleRows; ++i)
        EXPECT_EQ(Text(z.cellBox(kColSurfaceId, i)), shown[static_cast<std::size_t>(i - 1)]) << i;
    z.envscroll->setValue(10);
    EXPECT_EQ(Text(z.cellBox(kColSurfaceId, 6)), "Wall  6");
}

TEST_F(CatalogLinkTest, WindowIdDoubleClickPicksGlazingAndUndoPutsTheIdBack)
{
    LoadSample("Small-Office-IP.inp");
    zoneform& z = OpenZone(1);
    const std::string before = Text(z.cellBox(kColWindowId, 1));
    ASSERT_EQ(TextValue(before), 1);
    const int usedBefore = G().WindowRowUsed[2];

    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&z.cellBox(kColWindowId, 1), &dbl);
    ASSERT_TRUE(isLoaded<wallwin>());
    EXPECT_EQ(G().CatalogPickKind, 2);
    EXPECT_EQ(G().CatalogPickWindowRow, 1);
    // Window id 1 sits on grid row 0, and the picker marks that row as the current one.
    EXPECT_EQ(G().CatalogPickGridRow, 0);
    wallwin& w = Picker();
    EXPECT_NE(w.look(0), wallwin::Look::Plain);
    const int r = GridRowOf(w, " 2");
    ASSERT_GE(r, 0);
    w.id_Click(r);
    // A click in the grid writes the id into the draft at once, before OK.
    EXPECT_EQ(z.draft().cell(1, kColWindowId), " 2");
    w.Undo_Click();
    EXPECT_EQ(z.draft().cell(1, kColWindowId), before);
    // Undo puts back both the old id and the usage count of the row picked.
    EXPECT_EQ(G().WindowRowUsed[2], usedBefore);
    w.OK_Click();
    EXPECT_EQ(Text(z.cellBox(kColWindowId, 1)), before);
}

TEST_F(CatalogLinkTest, TypedIdsAreCheckedAgainstTheLibraries)
{
    LoadSample("Small-Office-IP.inp");
    for (int r = 1; r <= 26; ++r) {
        // The libraries hold walls 1 to 10 and windows 1 to 3, so 12, 20 and window 7 are unknown
        // ids, and "1,5" is no number at all.
        G().WallIds[static_cast<std::size_t>(r)] = r <= 10 ? NumberText(r) : "";  // the zone's 1, 6 and 10
        G().WindowIds[static_cast<std::size_t>(r)] = r <= 3 ? NumberText(r) : "";
    }
    zoneform& z = OpenZone(1);
    QLineEdit& wall = z.cellBox(kColSurfaceId, 1);
    QLineEdit& window = z.cellBox(kColWindowId, 1);
    const std::string wallBefore = Text(wall), windowBefore = Text(window);

    // Every key stays as typed, pasted letters too; OK judges the whole id
    // and names the cell with what it holds.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* said;
    } cases[] = {
        {&wall, "20", "One of your wall ID numbers is not in the catalog.  Zone Description, the surface ID of "
                      "surface row 1: \"20\""},
        {&wall, "1,5", "Zone Description, the surface ID of surface row 1: \"1,5\" is no construction ID"},
        {&wall, "12", "One of your wall ID numbers is not in the catalog.  Zone Description, the surface ID of "
                      "surface row 1: \"12\""},
        {&window, "7", "One of your window ID numbers is not in the catalog.  Zone Description, the window ID of "
                       "surface row 1: \"7\""},
        {&window, "1,5", "Zone Description, the window ID of surface row 1 holds \"1,5\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        Retype(*c.box, c.typed);
        EXPECT_EQ(Text(*c.box), c.typed);
        EXPECT_TRUE(dialogs.messages().empty());
        z.okey_Click();
        // A rejected id keeps the zone form open with a message naming the cell and its text.
        ASSERT_TRUE(isLoaded<zoneform>());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_TRUE(dialogs.messages().back().text.startsWith(c.said)) << dialogs.messages().back().text.toStdString();
        // Both boxes get their opening text back, so the next case starts from ids OK accepts.
        Retype(wall, FromCp1252(wallBefore));
        Retype(window, FromCp1252(windowBefore));
    }

    QApplication::clipboard()->setText("Door");
    Retype(wall, "");
    // The key event carries the text Ctrl+V produces. The pasted letters stay in the box and reach
    // the draft unchanged.
    Press(&wall, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(Text(wall), "Door");
    EXPECT_EQ(z.draft().cell(1, kColSurfaceId), "Door");
}

TEST_F(CatalogLinkTest, TipsAndTutorial)
{
    LoadSample("Small-Office-IP.inp");
    // The tutorial points at this file, so the test stops here if it is absent.
    ASSERT_TRUE(std::filesystem::exists(AppFile("Helpinfo/Help20-4.txt"))) << AppFile("Helpinfo/Help20-4.txt");
    HelpRecorder recorder;
    const auto& helps = recorder.shown;
    zoneform& z = OpenZone(1);
    z.Tips->trigger();
    const ShownBox tip = dialogs.messages().back();
    EXPECT_EQ(tip.title, "Tips on how to access the Wall/Window catalog to make changes.");
    EXPECT_EQ(tip.style, msg::OkOnly);
    EXPECT_TRUE(tip.text.startsWith("Many of the boxes on this form have help tips"));
    // The tip's lines are broken with CR LF pairs.
    EXPECT_NE(tip.text.indexOf("label.\r\n\r\nAlso,"), -1);
    EXPECT_NE(tip.text.indexOf("wall number \r\nfollowed by"), -1);
    EXPECT_TRUE(tip.text.endsWith("the pop-up Wall/Window catalog.."));

    z.tutorial->trigger();
    ASSERT_EQ(helps.size(), 1u);
    // The file is named with backslashes from the program's folder. The caption joins the window's
    // title to the project caption name.
    EXPECT_EQ(helps[0].first, "\\Helpinfo\\Help20-4.txt");
    EXPECT_EQ(helps[0].second.toStdString(), "ZONE DESCRIPTION -- " + G().ProjectCaptionName);
}
