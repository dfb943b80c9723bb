// The construction catalog: which rows it shows for a code, category and
// climate zone, what OK, Cancel and Reload do to the library, and its keys.
#include "common/typekeys.h"
#include "libtestenv.h"

#include "gui/base/grab.h"
#include "gui/libraries/catalog.h"
#include "gui/project/textconv.h"

#include <QLineEdit>
#include <QTest>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Twelve wall entries and eight windows; the nine values of entry r are
// r + .01 * k for k = 1..9, so the chosen cell shows in the second decimal.
std::string DefaultsFile(const std::string& flags)
{
    // The first line holds a quoted title, a number and the three flags passed in; three heading
    // lines follow before the wall entries.
    std::vector<std::string> l = {"\"Envelope defaults test\",4," + flags, "h1", "h2", "h3"};
    // For r = 3 the cells are 3.01 through 3.09, each written by NumberTextTrimmed from a float.
    auto nine = [](int r) {
        std::string s;
        for (int k = 1; k <= 9; ++k)
            s += "," + NumberTextTrimmed(static_cast<float>(r + 0.01 * k));
        return s;
    };
    for (int r = 1; r <= 12; ++r)
        l.push_back("\"Wall " + std::to_string(r) + "\"" + nine(r) + "," + std::to_string(r) + ",1.5");
    l.push_back("\"Fenestration\"");
    for (int r = 1; r <= 8; ++r) {
        // Window 1: SHGC .8, visible .5 (capped at .9); window 2: SHGC .3, visible .5.
        const std::string shgc = r == 1 ? ".8,.8,.8,.8,.8,.8,.8,.8,.8" : ".3,.3,.3,.3,.3,.3,.3,.3,.3";
        // Each glass line holds its nine values, then .84, 20 and "x", nine SHGC cells, the
        // visible .5 and 0.
        l.push_back("\"Glass " + std::to_string(r) + "\"" + nine(r) + ",.84,20,\"x\"," + shgc + ",.5,0");
    }
    return CrLfLines(l);
}

class CatalogTest : public LibraryEnv {
protected:
    CatalogTest()
    {
        // A climate zone, code and category are all set so the defaults can be read; the zone's
        // number picks the file, so the same file is written for zones 3 and 4.
        g().ClimateZone = "4 A";
        g().EnergyCode = 1;
        g().BuildingType = 12;
        g().ProjectTitle = "Test office";
        for (int d : {3, 4})
            dir_.write("Bldg-Prop/ENV-Clim-" + std::to_string(d) + ".txt", DefaultsFile("1,0,0"));
    }
    // Reads the defaults of one kind, failing the test on a refusal, and hands back the match text
    // when asked.
    CatalogTable defaults(CatalogKind kind, std::string* match = nullptr)
    {
        CatalogTable t;
        std::string m;
        const Outcome o = ReadCatalogDefaults(g(), kind, t, m);
        EXPECT_TRUE(o.ok) << o.message;
        if (match)
            *match = m;
        return t;
    }
    // The window is taken from the form registry after ShowConstructionCatalog, which may refuse
    // to load it; kind 1 is walls and kind 2 windows.
    catalog& open(int kind)
    {
        ShowConstructionCatalog(kind);
        catalog* w = loadedForm<catalog>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
};

}  // namespace

TEST_F(CatalogTest, DefaultsTakeTheCellOfTheCodeAndCategory)
{
    // The code and category choose which of the nine cells a row takes; wall 1's cells are 1.01 to
    // 1.09, so the second decimal names the cell, e.g. code 2 with category 24 takes the fifth,
    // 1.05.
    struct Case {
        int code, type;
        float expected;  // wall 1's U-factor
    } cases[] = {{1, 12, 1.01f}, {2, 24, 1.05f}, {3, 39, 1.09f}, {1, 33, 1.02f}, {3, 1, 1.07f}};
    for (const Case& c : cases) {
        g().EnergyCode = c.code;
        g().BuildingType = c.type;
        const CatalogTable t = defaults(CatalogKind::Walls);
        EXPECT_FLOAT_EQ(static_cast<float>(TextValue(t.row(1).field[2])), c.expected) << c.code << " " << c.type;
        // Whichever cell is chosen, its text is six characters wide.
        EXPECT_EQ(t.row(1).field[2].size(), 6u);
    }
}

TEST_F(CatalogTest, DefaultsRowsOfEachKind)
{
    std::string match;
    const CatalogTable walls = defaults(CatalogKind::Walls, &match);
    // Yes, because the flags 1, 0, 0 cover code 1.
    EXPECT_EQ(match, "Yes");
    EXPECT_EQ(walls.filledRows(), 12);
    EXPECT_EQ(walls.row(12).field[0], " 12");
    EXPECT_EQ(walls.row(12).field[1], "Wall 12");
    EXPECT_EQ(walls.row(1).field[3], "0.7");   // zone 4 and above
    EXPECT_EQ(walls.row(4).field[3], "0.75");  // always from row 4
    EXPECT_EQ(walls.row(5).field[4], " 5");    // time lag
    EXPECT_EQ(walls.row(5).field[5], "0");     // decrement derived later
    EXPECT_EQ(walls.row(5).field[6], "   1.5");

    const CatalogTable windows = defaults(CatalogKind::Windows);
    EXPECT_EQ(windows.filledRows(), 8);
    EXPECT_EQ(windows.row(8).field[1], "Glass 8");
    // Window 1's SHGC cells all hold .8, so field 3 shows .8 whichever cell is chosen; field 4 is
    // the file's .84.
    EXPECT_EQ(windows.row(1).field[3], " .8");
    EXPECT_EQ(windows.row(1).field[4], " .84");
    EXPECT_EQ(windows.row(1).field[5], " .9");  // 1.25 x .8 capped at .9
    EXPECT_EQ(windows.row(2).field[5], " .5");  // the file's .5 is above 1.25 x .3

    // Zone 3 reads ENV-Clim-3.txt, where field 3 of row 3 is 0.45, unlike the zone 4 values above.
    g().ClimateZone = "3";
    g().EnergyCode = 2;
    EXPECT_EQ(defaults(CatalogKind::Walls, &match).row(3).field[3], "0.45");
    EXPECT_EQ(match, "No");  // flags 1, 0, 0 do not cover code 2

    // In SI the file is rewritten with flags 0, 1, 0, so code 2 matches, and the file's .05 and
    // 1.5 come back converted as 0.284 and 16.15.
    g().UnitsFlag = 2;
    g().UnitsIndex = 1;
    dir_.write("Bldg-Prop/ENV-Clim-3.txt",
               CrLfLines({"\"t\",3,0,1,0", "h", "h", "h", "\"W\",.05,.05,.05,.05,.05,.05,.05,.05,.05,2,1.5",
                          "\"Fenestration\""}));
    const CatalogTable si = defaults(CatalogKind::Walls, &match);
    EXPECT_EQ(match, "Yes");
    EXPECT_FLOAT_EQ(static_cast<float>(TextValue(si.row(1).field[2])), 0.284f);
    EXPECT_FLOAT_EQ(static_cast<float>(TextValue(si.row(1).field[6])), 16.15f);
}

TEST_F(CatalogTest, MissingOrDamagedDefaultsAreReportedAndLeaveTheTable)
{
    // No file exists for zone 7, so the read fails, its message names the file, and neither the
    // table nor the match text is touched.
    g().ClimateZone = "7";
    CatalogTable t;
    t.row(1).field[0] = " 1";
    std::string match = "kept";
    const Outcome o = ReadCatalogDefaults(g(), CatalogKind::Walls, t, match);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find("ENV-Clim-7.txt"), std::string::npos) << o.message;
    EXPECT_EQ(t.row(1).field[0], " 1");
    EXPECT_EQ(match, "kept");
}

TEST_F(CatalogTest, StoreWritesTheRowsAndClearsOlderOnesUpToTwenty)
{
    // Rows 1 to 25 hold old text first, so the test shows which rows the store rewrites, clears or
    // leaves.
    for (int r = 1; r <= 25; ++r) {
        g().WallIds[static_cast<std::size_t>(r)] = "old";
        g().WallDescriptions[static_cast<std::size_t>(r)] = "old";
    }
    g().WallRowUsed[3] = 1;
    // The twelve default rows land in rows 1 to 12, rows 13 to 20 are emptied, and rows 21 onward
    // keep the old text.
    StoreCatalog(defaults(CatalogKind::Walls), CatalogKind::Walls, g());
    EXPECT_EQ(g().WallDescriptions[12], "Wall 12");
    EXPECT_EQ(g().WallIds[12], " 12");
    EXPECT_EQ(g().WallDescriptions[13], "");
    EXPECT_EQ(g().WallIds[20], "");
    EXPECT_EQ(g().WallDescriptions[21], "old");  // beyond the catalog's rows
    EXPECT_EQ(g().WallRowUsed[3], 1);
    EXPECT_EQ(g().WindowDescriptions[1], "");   // the other kind is untouched

    // Rows past 20 never reach the library.
    CatalogTable many;
    for (int r = 1; r <= 30; ++r) {
        many.row(r).field[0] = NumberText(r);
        many.row(r).field[1] = "row";
    }
    StoreCatalog(many, CatalogKind::Windows, g());
    EXPECT_EQ(g().WindowDescriptions[20], "row");
    EXPECT_EQ(g().WindowDescriptions[21], "");
}

TEST_F(CatalogTest, PastesOfTheColumns)
{
    EXPECT_EQ(CatalogOffset(0), 1);
    EXPECT_EQ(CatalogOffset(99), 12);
}

TEST_F(CatalogTest, MissingSpecificationsAreCheckedBeforeAnythingIsRead)
{
    for (auto unset : std::vector<std::function<void(ProjectGlobals&)>>{
             [](ProjectGlobals& p) { p.ClimateZone.clear(); }, [](ProjectGlobals& p) { p.BuildingType = 0; },
             [](ProjectGlobals& p) { p.EnergyCode = 0; }}) {
        // Each round starts from fresh startup globals with all three specifications set and a
        // reload asked for, then clears only one of them.
        auto fresh = MakeStartupGlobals();
        g() = *fresh;
        g().ClimateZone = "4 A";
        g().EnergyCode = 1;
        g().BuildingType = 12;
        g().CatalogReload[1] = 1;
        unset(g());
        // Removing ENV-Clim-0.txt makes sure no such file can be read; the count of three messages
        // at the end shows that no file error joined the refusals.
        std::filesystem::remove(dir_.path() / "Bldg-Prop/ENV-Clim-0.txt");
        // Each refusal leaves the catalog unloaded, shows the missing-specifications message and
        // brings the main window back through the link.
        ShowConstructionCatalog(1);
        EXPECT_FALSE(isLoaded<catalog>());
        ASSERT_FALSE(dialogs_.messages().empty());
        EXPECT_EQ(dialogs_.messages().back().title, "Missing specifications.");
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogs_.messages().size(), 3u);  // no file error besides
    EXPECT_EQ(link_.shown, 3);
}

TEST_F(CatalogTest, OkStoresTheEditedDefaults)
{
    // A reload flag of 1 makes the window fill from the defaults file instead of the library; OK
    // stores the rows and sets the flag back to 0.
    g().CatalogReload[1] = 1;
    catalog& w = open(1);
    EXPECT_EQ(w.caption(), "WALL,ROOF,FLOOR,DOOR CATALOG - Test office");
    EXPECT_EQ(w.grid->text(11, 1), "Wall 12");
    EXPECT_EQ(w.grid->text(12, 1), "");
    EXPECT_EQ(w.Cat->text(), "Nonresidential");
    EXPECT_TRUE(w.Label3->isVisibleTo(&w));
    // Grid row 0 is catalog row 1, and column 1 is the description.
    w.grid->setText(0, 1, "Brick veneer");
    w.OK_Click();
    EXPECT_EQ(g().WallDescriptions[1], "Brick veneer");
    EXPECT_EQ(g().WallDescriptions[12], "Wall 12");
    EXPECT_EQ(g().CatalogReload[1], 0);
    EXPECT_EQ(titles().back(), "Properties Database Kept");
    EXPECT_EQ(dialogs_.messages().back().text,
              "All wall data you have just edited have been saved for this project session.");
    EXPECT_EQ(link_.shown, 1);
    // Flushing the unloaded form lets the next open build a new one.
    FormRegistry::flushUnloaded();

    // The next opening shows the library, not the defaults.
    catalog& again = open(1);
    EXPECT_EQ(again.grid->text(0, 1), "Brick veneer");
}

TEST_F(CatalogTest, ReloadReplacesOnlyTheWorkingRowsUntilOk)
{
    g().CatalogReload[2] = 1;
    // Opening with reload and pressing OK puts the defaults into the library, so Glass 2 is stored
    // there; row 1 is then changed by hand.
    open(2).OK_Click();
    FormRegistry::flushUnloaded();
    g().WindowDescriptions[1] = "Kept glass";

    catalog& w = open(2);
    EXPECT_EQ(w.grid->text(0, 1), "Kept glass");
    w.grid->setText(1, 1, "Unsaved edit");

    // The scripted answer is taken by the warning that Reload_Click shows; Cancel keeps the grid
    // as it is.
    dialogs_.queueAnswer(msg::Cancel);
    w.Reload_Click();
    EXPECT_EQ(dialogs_.messages().back().title, "Caution! Properties Database Replacement Warning!");
    EXPECT_EQ(w.grid->text(1, 1), "Unsaved edit");
    EXPECT_EQ(g().CatalogReload[2], 0);

    // OK refills the grid from the defaults and raises the flag, but only the window's working
    // rows change.
    dialogs_.queueAnswer(msg::Ok);
    w.Reload_Click();
    EXPECT_EQ(w.grid->text(0, 1), "Glass 1");
    EXPECT_EQ(g().CatalogReload[2], 1);
    // Neither the unsaved edit nor the defaults reached the library.
    EXPECT_EQ(g().WindowDescriptions[1], "Kept glass");
    EXPECT_EQ(g().WindowDescriptions[2], "Glass 2");

    // Cancel drops the working rows, clears the flag and leaves the library with its kept row 1.
    w.Cancel_Click();
    EXPECT_EQ(titles().back(), "Returning to previous Table values.");
    EXPECT_EQ(g().CatalogReload[2], 0);
    EXPECT_EQ(g().WindowDescriptions[1], "Kept glass");
}

TEST_F(CatalogTest, ScrollingEditingAndTheEditMenu)
{
    g().CatalogReload[1] = 1;
    catalog& w = open(1);
    // The grid shows 20 rows, so a scroll value of 12 shows rows 12 to 31, the last working row.
    w.envscroll->setValue(12);
    EXPECT_EQ(g().GridScrolled, 1);
    EXPECT_EQ(w.grid->text(0, 1), "Wall 12");  // rows 12..31
    EXPECT_EQ(w.grid->text(19, 1), "");
    w.grid->setText(19, 1, "typed into row 31");  // the last working row, not past it
    EXPECT_EQ(CatalogWindowState().rows.row(31).field[1], "typed into row 31");
    // At this scroll, grid row 0 is row 12, which appears as grid row 11 once the scroll is back
    // at 1.
    w.grid->setText(0, 2, " .5");
    w.envscroll->setValue(1);
    EXPECT_EQ(w.grid->text(11, 2), " .5");

    // Keys: a letter in a number column is kept as typed, for OK to judge.
    w.grid->box(0, 2).setFocus();
    QApplication::processEvents();
    // The focus row and column are set by hand, because the edit menu reads them from the window
    // state.
    CatalogWindowState().focusColumn = 2;  // offscreen focus is not guaranteed
    CatalogWindowState().focusRow = 0;
    const QString before = w.grid->text(0, 2);
    const std::size_t messages = dialogs_.messages().size();
    // No message appears for the letter, because number cells are judged only at OK.
    QTest::keyClick(&w.grid->box(0, 2), Qt::Key_A);
    EXPECT_EQ(w.grid->text(0, 2), before + "a");
    EXPECT_EQ(dialogs_.messages().size(), messages);
    QTest::keyClick(&w.grid->box(0, 2), Qt::Key_Backspace);
    ASSERT_EQ(w.grid->text(0, 2), before);

    // Copy a number, paste it elsewhere; a copied description is pasted into
    // a number column as typed keys would be, for OK to judge; the id column
    // takes nothing.
    w.edit_Click(1);
    CatalogWindowState().focusRow = 3;
    w.edit_Click(2);
    EXPECT_EQ(w.grid->text(3, 2), before);
    // Copying row 4's description and pasting it into column 3 gives its text unchanged, with no
    // message.
    CatalogWindowState().focusColumn = 1;
    w.edit_Click(1);
    CatalogWindowState().focusColumn = 3;
    const std::size_t shown = dialogs_.messages().size();
    w.edit_Click(2);
    EXPECT_EQ(w.grid->text(3, 3), w.grid->text(3, 1));
    EXPECT_EQ(dialogs_.messages().size(), shown);
    // Pasting into the id column leaves row 4's id as it was.
    CatalogWindowState().focusColumn = 0;
    w.edit_Click(2);
    EXPECT_EQ(w.grid->text(3, 0), " 4");
}

TEST_F(CatalogTest, WindowLayoutAndScreenshots)
{
    g().CatalogReload[1] = 1;
    g().CatalogReload[2] = 1;
    for (int kind : {1, 2}) {
        catalog& w = open(kind);
        w.show();
        QApplication::processEvents();
        // LayoutProblems must find nothing for either kind; a screenshot is saved only when
        // KORVELT_SCREENSHOT_DIR is set and not empty.
        EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{}) << kind;
        if (const char* d = std::getenv("KORVELT_SCREENSHOT_DIR"); d && *d)
            grabToPng(&w, QString("%1/catalog-%2.png").arg(d).arg(kind == 1 ? "walls" : "windows"));
        // Cancel closes each window before the next kind opens.
        w.Cancel_Click();
        FormRegistry::flushUnloaded();
    }
}

TEST_F(CatalogTest, ChooserOpensEitherCatalogAndHidesItself)
{
    ShowCatalogChooser();
    MaterialsDB& m = form<MaterialsDB>();
    EXPECT_EQ(m.caption(), "Materials Catalogs");
    // Button 1 asks the main window for command 2 and button 0 for command 1; the chooser ends
    // hidden but still loaded.
    m.MBase(1).click();
    m.MBase(0).click();
    EXPECT_EQ(link_.commands, (std::vector<int>{2, 1}));
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(isLoaded<MaterialsDB>());
    m.show();
    QApplication::processEvents();
    EXPECT_EQ(korvelt::testing::LayoutProblems(&m), std::vector<std::string>{});
}

// Each key form typed into each number cell of both catalogs, then OK:
// refused naming the row, the column and the text, with the library as it
// was, or stored as the number the keys spell. No key is dropped, so "1,5"
// is never stored as 15.
TEST_F(CatalogTest, TypedKeysAreJudgedWholeAtOk)
{
    struct Form {
        const char* keys;
        const char* why;  // a piece of the refusal; null: stored
        double value;     // the number the keys spell, when stored
    };
    // Comma decimals, letters, an empty cell, an exponent, a minus sign and an 11-character text
    // are refused; ten digits and a bare point followed by digits are stored.
    const Form forms[] = {
        {"1,5", "which is not a number", 0},
        {"0,35", "which is not a number", 0},
        {"abc", "which is not a number", 0},
        {"", "is empty", 0},
        {"1e3", "which is not a number", 0},  // typed numbers are plain digits, as in every box
        {"-1", "cannot be negative", 0},
        {"9999999999", nullptr, 9999999999.0},
        {"12345678901", "11 characters, but its field holds 10", 0},
        {".36", nullptr, 0.36},
    };
    // Both unit settings and both kinds go through every form in every number column from 2 up.
    for (int units : {1, 2}) {
        g().UnitsFlag = units;
        g().UnitsIndex = units - 1;
        for (CatalogKind kind : {CatalogKind::Walls, CatalogKind::Windows}) {
            const int k = static_cast<int>(kind);
            // The defaults become the project's library first.
            g().CatalogReload[static_cast<std::size_t>(k)] = 1;
            open(k).OK_Click();
            FormRegistry::flushUnloaded();
            for (int col = 2; col < kCatalogColumns; ++col)
                for (const Form& f : forms) {
                    SCOPED_TRACE(std::string(f.keys) + " typed into column " + std::to_string(col) + ", kind " +
                                 std::to_string(k) + ", units " + std::to_string(units));
                    // The library as it stood before the keys, kept for comparing after a refusal.
                    const CatalogTable library = LibraryCatalogRows(g(), kind);
                    catalog& w = open(k);
                    testkeys::TypeOver(w.grid->box(1, col), f.keys);  // row 2
                    // Clearing the dialogs first leaves only OK's own message to count.
                    dialogs_.clear();
                    w.OK_Click();
                    const std::string stored =
                        LibraryCatalogRows(g(), kind).row(2).field[static_cast<std::size_t>(col)];
                    if (f.why != nullptr) {
                        ASSERT_EQ(dialogs_.messages().size(), 1u) << stored;
                        const std::string text = dialogs_.messages()[0].text.toStdString();
                        EXPECT_NE(text.find("The " + CatalogColumnName(kind, col) + " of row 2 "), std::string::npos)
                            << text;
                        // An empty entry has no quoted text to find, so only its reason is
                        // checked.
                        if (*f.keys) {
                            EXPECT_NE(text.find(std::string("\"") + f.keys + "\""), std::string::npos) << text;
                        }
                        EXPECT_NE(text.find(f.why), std::string::npos) << text;
                        EXPECT_TRUE(isLoaded<catalog>());
                        // A refusal must leave every stored row of the library as it was, and the
                        // window open for Cancel to close.
                        for (int r = 1; r <= kCatalogStoredRows; ++r)
                            EXPECT_EQ(LibraryCatalogRows(g(), kind).row(r).field, library.row(r).field) << r;
                        w.Cancel_Click();
                    } else {
                        EXPECT_FALSE(isLoaded<catalog>());
                        EXPECT_EQ(TextValue(stored), f.value) << stored;
                        // The stored text is exactly the typed keys, so .36 stays .36.
                        EXPECT_EQ(stored, f.keys);
                    }
                    FormRegistry::flushUnloaded();
                }
        }
    }
}
