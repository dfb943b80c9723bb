// The construction picker: which library rows it shows, what a pick writes
// into the zone editor's working row and the library, what Undo puts back,
// what OK stores, and its keys, paste and scrolling.
#include "common/typekeys.h"
#include "libtestenv.h"

#include "gui/base/grab.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/catalog_rules.h"
#include "gui/libraries/wallwin.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/project/zonelink.h"

#include <QTest>
#include <map>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// The zone editor's working rows as a map, and whether it came back.
class FakeZone final : public ZoneEditorLink {
public:
    std::string workingCell(int row, int column) const override
    {
        const auto it = cells.find({row, column});
        return it == cells.end() ? std::string() : it->second;
    }
    void setWorkingCell(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
    void pickerClosed() override { ++closed; }
    std::string& at(int row, int column) { return cells[{row, column}]; }
    bool has(int row, int column) const { return cells.count({row, column}) != 0; }
    std::map<std::pair<int, int>, std::string> cells;
    int closed = 0;
};

// Records what the help viewer is asked to show, for one test.
struct HelpRecorder {
    HelpRecorder()
    {
        LibraryHelp() = [this](const char* file, const QString& caption) { shown.emplace_back(file, caption); };
    }
    ~HelpRecorder() { LibraryHelp() = nullptr; }
    std::vector<std::pair<std::string, QString>> shown;
};

class PickerTest : public LibraryEnv {
protected:
    PickerTest()
    {
        SetZoneLink(&zone_);
        g().ProjectFilePath = "C:\\jobs\\office.inp";
        g().ProjectCaptionName = "office.inp";
        g().BuildingType = 12;
        g().BuildingTypeNames[12] = "Office";
        g().ClimateZone = "4 A";
        g().EnergyCode = 1;
        g().EnergyCodeNames[1] = "90.1-2010";
        // Rows 1..rows of both libraries: id r, description, values r.1 .. r.5.
        fill(20);
        PickerWindowState() = PickerState{};
    }
    ~PickerTest() override { SetZoneLink(nullptr); }

    void fill(int rows)
    {
        for (int r = 1; r <= kPickerLibraryRows; ++r)
            for (PickKind kind : {PickKind::Walls, PickKind::Windows})
                for (int c = 0; c < kPickerColumns; ++c)
                    LibraryCell(g(), kind, r, c) = r > rows ? ""
                                                  : c == 0 ? NumberText(r)
                                                  : c == 1 ? "Construction " + std::to_string(r)
                                                           : std::to_string(r) + "." + std::to_string(c - 1);
    }

    // Opens the picker as the zone editor does after a click on working
    // row `row`.
    wallwin& open(int kind, int row = 4)
    {
        g().CatalogPickKind = kind;
        g().CatalogPickActive = kind;
        (kind == 1 ? g().CatalogPickWallRow : g().CatalogPickWindowRow) = row;
        g().ZoneFileStaleB[static_cast<std::size_t>(kind)] = 1;
        ShowConstructionPicker("WALL,ROOF,FLOOR,DOOR CATALOG - office.inp");
        wallwin& w = *loadedForm<wallwin>();
        w.activate();
        return w;
    }

    // Offscreen windows are not active, so focus is set for the window too.
    static void Focus(wallwin& w, int column, int r)
    {
        w.cell(column, r).setFocus();
        PickerWindowState().focusColumn = column;
        PickerWindowState().focusRow = r;
    }

    QString lastMessage() const
    {
        const auto shown = dialogs_.messages();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->kind == ShownBox::Kind::Message)
                return it->text;
        return {};
    }

    FakeZone zone_;
};

}  // namespace

TEST(PickerRules, CategoryOfTheBuildingType)
{
    const std::pair<int, const char*> cases[] = {
        {24, "Residential"}, {33, "Residential"}, {39, "Semiheated"}, {1, "Nonresidential"}, {12, "Nonresidential"},
        {40, "Nonresidential"}};
    for (const auto& [type, name] : cases)
        EXPECT_STREQ(CategoryName(BuildingCategory(type)), name) << type;
}

TEST(PickerRules, GridRowsNeverReachPastTheEditedLibraryRows)
{
    EXPECT_EQ(PickerLibraryRow(0, 0), 1);
    EXPECT_EQ(PickerLibraryRow(0, 19), 20);
    EXPECT_EQ(PickerLibraryRow(0, 20), 0);    // the 21st grid row
    EXPECT_EQ(PickerLibraryRow(11, 8), 20);   // scroll bar at its maximum, 12
    EXPECT_EQ(PickerLibraryRow(11, 9), 0);
    EXPECT_EQ(PickerLibraryRow(11, 20), 0);   // row 32 in the original mapping
}

TEST_F(PickerTest, LoadFillsRowsUpToTheFirstWithoutDescriptionAndMarksUsedRows)
{
    PickerState& s = PickerWindowState();
    s.copies[25][1] = "left from an earlier opening";
    g().ZoneFileStaleB[1] = 0;
    EXPECT_TRUE(LoadPickerRows(g(), PickKind::Walls, s).empty());
    EXPECT_EQ(s.filledRowCount, 20);
    EXPECT_EQ(s.copies[25][1], "");
    EXPECT_EQ(s.copies[7][2], "7.1");

    fill(6);
    g().WallDescriptions[1] = "";
    EXPECT_TRUE(LoadPickerRows(g(), PickKind::Walls, s).empty());
    EXPECT_EQ(s.filledRowCount, 0);

    fill(20);
    g().ZoneFileStaleB[1] = 1;
    for (int r : {3, 6, 15})
        g().WallRowUsed[static_cast<std::size_t>(r)] = 1;
    EXPECT_EQ(LoadPickerRows(g(), PickKind::Walls, s), (std::vector<int>{3, 6}));  // ids past 13 are not marked
    g().WallIds[5] = "";  // the walk stops at the first row without an id
    EXPECT_EQ(LoadPickerRows(g(), PickKind::Walls, s), (std::vector<int>{3}));
    EXPECT_EQ(s.copies[5][0], " 5");  // an empty id shows as the row's number
    g().CatalogPickUndone = 1;
    g().CatalogPickUndoneRow = 2;  // grid row of id 3
    EXPECT_TRUE(LoadPickerRows(g(), PickKind::Walls, s).empty());

    g().ZoneFileStaleB[2] = 1;
    g().CatalogPickUndone = 0;
    g().WindowRowUsed[2] = 1;
    g().WindowRowUsed[9] = 1;
    EXPECT_EQ(LoadPickerRows(g(), PickKind::Windows, s), (std::vector<int>{2, 9}));
    EXPECT_EQ(g().WindowRowUsed[1], 0);  // marking writes no flag
}

TEST_F(PickerTest, PicksWriteTheWorkingRowAndUndoRestoresRowAndFlags)
{
    PickerState& s = PickerWindowState();
    BeginPickerOpening(s);
    g().CatalogPickKind = 1;
    g().CatalogPickActive = 1;
    g().CatalogPickWallRow = 15;  // a row out of the zone table's view
    g().WallRowUsed[6] = 1;       // already used by another surface
    zone_.at(15, 1) = "Wall  6";
    PickerRowTexts cells{"", "Roof typed", ".04", ".7", "3", "0", "5"};

    ASSERT_TRUE(PickRow(g(), PickKind::Walls, s, zone_, 2, 3, " 3", cells));
    EXPECT_EQ(zone_.at(15, 1), "Roof  3");
    EXPECT_EQ(g().WallRowUsed[3], 1);
    // The typed cells reach the library at OK, checked; a pick alone stores none.
    EXPECT_NE(g().WallDescriptions[3], "Roof typed");
    EXPECT_EQ(g().CatalogPickGridRow, 2);
    ASSERT_TRUE(PickRow(g(), PickKind::Walls, s, zone_, 5, 6, " 6", cells));
    EXPECT_EQ(zone_.at(15, 1), "Wall  6");

    UndoPick(g(), PickKind::Walls, s, zone_);
    EXPECT_EQ(zone_.at(15, 1), "Wall  6");
    EXPECT_EQ(g().WallRowUsed[3], 0);  // raised by the pick: lowered again
    EXPECT_EQ(g().WallRowUsed[6], 1);  // used before the pick: stays used
    EXPECT_EQ(g().WallRowUsed[7], 0);  // no neighbouring flag is touched
    EXPECT_EQ(g().CatalogPickUndone, 1);
    EXPECT_EQ(g().CatalogPickUndoneRow, 5);

    // A second Undo has nothing left to revert.
    zone_.at(15, 1) = "Wall  8";
    UndoPick(g(), PickKind::Walls, s, zone_);
    EXPECT_EQ(zone_.at(15, 1), "Wall  8");

    // A pick on a row without an id picks nothing but clears the undo state.
    EXPECT_FALSE(PickRow(g(), PickKind::Walls, s, zone_, 7, 8, "", cells));
    EXPECT_EQ(g().CatalogPickUndone, 0);
    EXPECT_EQ(g().WallRowUsed[8], 0);
}

TEST_F(PickerTest, DoorPickFillsThePickedRowNotTheOneAfterTheLastSurface)
{
    for (int units : {1, 2}) {
        SCOPED_TRACE(units);
        g().UnitsFlag = units;
        zone_.cells.clear();
        PickerState& s = PickerWindowState();
        BeginPickerOpening(s);
        g().CatalogPickWallRow = 4;
        g().CurrentZone = 1;
        g().ZoneSurfaceCount[1] = 4;
        PickerRowTexts cells{"", "Door", ".5", ".7", "1", "0", "20"};
        ASSERT_TRUE(PickRow(g(), PickKind::Walls, s, zone_, 10, 11, " 11", cells));
        EXPECT_EQ(g().CatalogPickRowEdited[11], 1);
        EXPECT_EQ(zone_.at(4, 1), "Door  11");
        FinishPicker(g(), PickKind::Walls, s, zone_);
        const std::vector<std::string> expected = {"Door  11", units == 2 ? " 2 " : " 21 ", " 90 ", " 2 Conc.",
                                                   "N0. N0. N0.", " 1 ", "  0 ", " 90 ", "B  ", " 0 ", " 0 ",
                                                   units == 2 ? " 1.4 " : " 4.5 ", units == 2 ? " 2.3 " : " 7.4 ",
                                                   " 0 "};
        for (int c = 1; c <= 14; ++c)
            EXPECT_EQ(zone_.at(4, c), expected[static_cast<std::size_t>(c - 1)]) << c;
        EXPECT_FALSE(zone_.has(5, 1));
        EXPECT_EQ(g().ZoneSurfaceCount[1], 4);
        EXPECT_EQ(g().CatalogPickActive, 0);
    }

    // Undone, the door adds nothing; a door edited without a pick neither.
    zone_.cells.clear();
    PickerState& s = PickerWindowState();
    BeginPickerOpening(s);
    PickerRowTexts cells{"", "Door", ".5", ".7", "1", "0", "20"};
    g().CatalogPickActive = 1;
    ASSERT_TRUE(PickRow(g(), PickKind::Walls, s, zone_, 10, 11, " 11", cells));
    UndoPick(g(), PickKind::Walls, s, zone_);
    FinishPicker(g(), PickKind::Walls, s, zone_);
    EXPECT_EQ(zone_.at(4, 2), "");
    BeginPickerOpening(s);
    g().CatalogPickRowEdited[11] = 1;
    FinishPicker(g(), PickKind::Walls, s, zone_);
    EXPECT_EQ(zone_.at(4, 2), "");
}

TEST_F(PickerTest, GlazingPickWritesTheNumberText)
{
    PickerState& s = PickerWindowState();
    BeginPickerOpening(s);
    g().CatalogPickWindowRow = 2;
    PickerRowTexts cells{"", "Glass", ".4", ".3", ".84", ".5", "30"};
    g().WindowShgcs[3] = ".25";
    ASSERT_TRUE(PickRow(g(), PickKind::Windows, s, zone_, 2, 3, " 3", cells));
    EXPECT_EQ(zone_.at(2, 6), " 3");
    EXPECT_EQ(g().WindowRowUsed[3], 1);
    EXPECT_EQ(g().WallRowUsed[3], 0);
    EXPECT_EQ(g().CatalogPickActive, 2);
    EXPECT_EQ(g().WindowShgcs[3], ".25");  // the typed ".3" waits for OK
}

TEST_F(PickerTest, ConstructionModeShowsTheLibraryAndOkStoresEditedRows)
{
    wallwin& w = open(1);
    EXPECT_EQ(w.caption(), "WALL PROPERTIES -- C:\\jobs\\office.inp");
    EXPECT_EQ(w.Btype->text(), " 12.  Office");
    EXPECT_EQ(w.Cat->text(), "Nonresidential");
    EXPECT_EQ(w.CZone->text(), "4 A");
    EXPECT_EQ(w.code->text(), "Values based on 90.1-2010");
    EXPECT_FALSE(w.Label3->isHidden());
    EXPECT_EQ(w.Label1(2).text(), "U-Factor (Btu/sq.ft.F)");
    EXPECT_EQ(w.Label1(3).text(), "Solar Abs.");
    EXPECT_EQ(w.id(0).text(), " 1");
    EXPECT_EQ(w.cell(2, 19).text(), "20.1");
    EXPECT_EQ(w.id(20).text(), "");

    // Typed text reaches the copy at once; a letter is kept as typed and
    // marks the row edited.
    QLineEdit& uf = w.cell(2, 4);
    uf.setFocus();
    uf.selectAll();
    QTest::keyClicks(&uf, ".045");
    EXPECT_EQ(PickerWindowState().copies[5][2], ".045");
    const auto shown = dialogs_.messages().size();
    QTest::keyClick(&uf, Qt::Key_Q);
    EXPECT_EQ(dialogs_.messages().size(), shown);
    EXPECT_EQ(uf.text(), ".045q");
    EXPECT_EQ(g().CatalogPickRowEdited[5], 1);
    QTest::keyClick(&uf, Qt::Key_Backspace);
    EXPECT_EQ(g().WallUFactors[5], "5.1");  // not before OK

    // Coming back from another window keeps what was typed.
    w.activate();
    EXPECT_EQ(uf.text(), ".045");

    w.id_Click(5);
    EXPECT_EQ(zone_.at(4, 1), "Wall  6");
    EXPECT_EQ(w.look(5), wallwin::Look::Used);
    w.OK_Click();
    EXPECT_EQ(g().WallUFactors[5], ".045");
    EXPECT_EQ(g().CatalogPickRowEdited[5], 0);
    EXPECT_EQ(g().CatalogPickActive, 0);
    EXPECT_EQ(zone_.closed, 1);
    EXPECT_FALSE(isLoaded<wallwin>());
}

TEST_F(PickerTest, UndoRevertsThePickAndSaysSoInBothModes)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const int column = kind == 1 ? 1 : 6;
        zone_.at(4, column) = kind == 1 ? "Wall  6" : " 1";
        wallwin& w = open(kind);
        w.id_Click(2);
        EXPECT_EQ(zone_.at(4, column), kind == 1 ? "Roof  3" : " 3");
        w.Undo_Click();
        EXPECT_EQ(zone_.at(4, column), kind == 1 ? "Wall  6" : " 1");
        EXPECT_EQ(w.look(2), wallwin::Look::Plain);
        EXPECT_EQ(lastMessage(), "Wall id reverted to original");
        EXPECT_EQ(dialogs_.messages().back().title, "Wall id modified");
        EXPECT_EQ(LibraryUsedFlag(g(), kind == 1 ? PickKind::Walls : PickKind::Windows, 3), 0);
        w.OK_Click();
        FormRegistry::flushUnloaded();
    }
}

TEST_F(PickerTest, OkMarksTheLibraryItWroteAsEdited)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        g().WallLibraryEdited = 0;
        g().WindowLibraryEdited = 0;
        // A pick alone writes no library row.
        wallwin& w = open(kind);
        w.id_Click(2);
        w.OK_Click();
        FormRegistry::flushUnloaded();
        EXPECT_EQ(g().WallLibraryEdited, 0);
        EXPECT_EQ(g().WindowLibraryEdited, 0);

        wallwin& again = open(kind);
        QLineEdit& box = again.cell(2, 1);
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, ".5");
        again.OK_Click();
        FormRegistry::flushUnloaded();
        EXPECT_EQ(g().WallLibraryEdited, kind == 1 ? 1 : 0);
        EXPECT_EQ(g().WindowLibraryEdited, kind == 2 ? 1 : 0);
    }
}

TEST_F(PickerTest, PickOfTheRowHighlightedAtLoadWarns)
{
    g().CatalogPickUndone = 0;
    g().CatalogPickGridRow = 2;
    wallwin& w = open(2);
    EXPECT_EQ(w.look(2), wallwin::Look::Highlight);
    const int beeps = dialogs_.beepCount();
    w.id_Click(2);
    EXPECT_EQ(dialogs_.beepCount(), beeps + 2);
    EXPECT_EQ(dialogs_.messages().back().title, "Warning");
    EXPECT_EQ(zone_.at(4, 6), " 3");

    // A row marked as used at load does not warn.
    w.OK_Click();
    FormRegistry::flushUnloaded();
    g().CatalogPickGridRow = 2;
    wallwin& again = open(2);
    EXPECT_EQ(again.look(2), wallwin::Look::Used);
    const int before = dialogs_.beepCount();
    again.id_Click(2);
    EXPECT_EQ(dialogs_.beepCount(), before);
}

TEST_F(PickerTest, RowsWithoutIdTakeNoKeysAndClipboardNeedsAFocusedCell)
{
    fill(3);
    wallwin& w = open(1);
    const auto shown = dialogs_.messages().size();
    QLineEdit& empty = w.cell(1, 5);
    empty.setFocus();
    QTest::keyClicks(&empty, "abc");
    EXPECT_EQ(empty.text(), "");
    EXPECT_TRUE(empty.isReadOnly());  // says it takes no key
    EXPECT_FALSE(w.cell(1, 2).isReadOnly());
    EXPECT_EQ(g().CatalogPickRowEdited[6], 0);
    EXPECT_EQ(dialogs_.messages().size(), shown);

    // Copy and Paste before any cell had the focus do nothing.
    PickerWindowState().focusColumn = 0;
    w.edit_Click(1);
    w.edit_Click(2);
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(g().CatalogPickRowEdited[static_cast<std::size_t>(i)], 0) << i;

    // Letters pasted into a value cell stay there for OK to judge, as typed
    // keys do; a number is pasted.
    Focus(w, 1, 0);
    w.edit_Click(1);
    EXPECT_EQ(PickerWindowState().copiedText, "Construction 1");
    Focus(w, 2, 1);
    w.edit_Click(2);
    EXPECT_EQ(w.cell(2, 1).text(), "Construction 1");
    EXPECT_EQ(g().CatalogPickRowEdited[2], 1);
    Focus(w, 3, 2);
    w.edit_Click(1);
    Focus(w, 2, 1);
    w.edit_Click(2);
    EXPECT_EQ(w.cell(2, 1).text(), "3.2");
    EXPECT_EQ(PickerWindowState().copies[2][2], "3.2");
    EXPECT_EQ(g().CatalogPickRowEdited[2], 1);
}

TEST_F(PickerTest, ScrollingToTheEndShowsOnlyLibraryRowsItEdits)
{
    wallwin& w = open(1);
    w.envscroll->setValue(w.envscroll->maximum());
    EXPECT_EQ(w.envscroll->maximum(), 12);
    EXPECT_EQ(g().GridScrolled, 1);
    EXPECT_EQ(w.id(0).text(), " 12");
    EXPECT_EQ(w.cell(1, 8).text(), "Construction 20");
    EXPECT_EQ(w.id(9).text(), "");
    QLineEdit& past = w.cell(2, 15);
    past.setFocus();
    QTest::keyClicks(&past, "9");
    EXPECT_EQ(past.text(), "");
    w.id_Click(15);
    EXPECT_FALSE(zone_.has(4, 1));

    // An edit in a scrolled grid reaches the row its cell shows.
    QLineEdit& row15 = w.cell(6, 3);
    row15.setFocus();
    row15.selectAll();
    QTest::keyClicks(&row15, "44");
    w.envscroll->setValue(1);
    EXPECT_EQ(w.cell(6, 14).text(), "44");
    w.OK_Click();
    EXPECT_EQ(g().WallCosts[15], "44");
    EXPECT_EQ(g().WallCosts[4], "4.5");
}

TEST_F(PickerTest, OkAsksAboutEditedRowsWithoutAnId)
{
    wallwin& w = open(1);
    g().WallIds[3] = "";
    g().WallIds[4] = "";
    for (int r : {2, 3}) {
        QLineEdit& cost = w.cell(6, r);
        cost.setFocus();
        cost.selectAll();
        QTest::keyClicks(&cost, "9");
    }
    dialogs_.queueAnswer(msg::No);
    dialogs_.queueAnswer(msg::Yes);
    w.OK_Click();
    const auto shown = dialogs_.messages();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].text,
              "The wall data you have just edited are not selected.  Save the new data before leaving?");
    EXPECT_EQ(shown.back().title, "Select wall ID");
    EXPECT_EQ(shown.back().style, msg::YesNo | msg::Exclamation);
    EXPECT_EQ(g().WallCosts[3], "3.5");  // No: unchanged
    EXPECT_EQ(g().WallCosts[4], "9");    // Yes: written, id still empty
    EXPECT_EQ(g().WallIds[4], "");
}

TEST_F(PickerTest, GlazingModeInSiAndHelp)
{
    g().UnitsFlag = 2;
    HelpRecorder recorder;
    const auto& helps = recorder.shown;
    wallwin& w = open(2);
    EXPECT_EQ(w.caption(), "WINDOW PROPERTIES -- C:\\jobs\\office.inp");
    EXPECT_TRUE(w.Label3->isHidden());
    EXPECT_EQ(w.Label1(2).text(), "U-Factor (Watt/sq.m.C)");
    EXPECT_EQ(w.Label1(3).text(), "SHGC");
    EXPECT_EQ(w.Label1(5).text(), "Visible Trans");
    EXPECT_EQ(w.Label1(6).text(), "Installed Cost ($/sq.m.)");
    EXPECT_EQ(w.cell(2, 0).text(), "1.1");  // library texts unconverted
    w.help_Click();
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(helps[0].first, "\\Helpinfo\\Help20-8.txt");
    EXPECT_EQ(helps[0].second, "WINDOW AND SKYLIGHT PROPERTIES -- office.inp");
}

TEST_F(PickerTest, CloseBoxReturnsToTheZoneEditor)
{
    wallwin& w = open(1);
    w.close();
    EXPECT_EQ(zone_.closed, 1);
    EXPECT_EQ(g().CatalogPickActive, 0);
}

TEST_F(PickerTest, WindowLayoutAndScreenshots)
{
    for (int kind : {1, 2}) {
        g().WallRowUsed[6] = 1;
        g().WindowRowUsed[2] = 1;
        wallwin& w = open(kind);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{}) << kind;
        if (const char* d = std::getenv("KORVELT_SCREENSHOT_DIR"); d && *d)
            grabToPng(&w, QString("%1/picker-%2.png").arg(d).arg(kind == 1 ? "walls" : "windows"));
        w.OK_Click();
        FormRegistry::flushUnloaded();
    }
}

// Key forms typed into a value cell of a row with an id, then OK: refused
// naming the row, the column and the text with the library as it was, or
// stored as typed. A comma or a minus is never dropped into another number.
TEST_F(PickerTest, TypedKeysAreJudgedWholeAtOk)
{
    struct Form {
        const char* keys;
        const char* why;  // a piece of the refusal; null: stored
    };
    const Form forms[] = {
        {"1,5", "which is not a number"},  {"abc", "which is not a number"},
        {"", "is empty"},                   {"-1", "cannot be negative"},
        {"12345678901", "11 characters"},   {".5", nullptr},
    };
    for (int kind : {1, 2})
        for (int col : {2, 6})
            for (const Form& f : forms) {
                SCOPED_TRACE(std::string(f.keys) + " in column " + std::to_string(col) + ", kind " +
                             std::to_string(kind));
                const PickKind pk = static_cast<PickKind>(kind);
                const std::string held = LibraryCell(g(), pk, 2, col);
                wallwin& w = open(kind);
                testkeys::TypeOver(w.cell(col, 1), f.keys);
                dialogs_.clear();
                w.OK_Click();
                if (f.why != nullptr) {
                    const std::string text = lastMessage().toStdString();
                    EXPECT_NE(text.find(" of row 2 "), std::string::npos) << text;
                    EXPECT_NE(text.find(CatalogColumnName(static_cast<CatalogKind>(kind), col)), std::string::npos)
                        << text;
                    EXPECT_NE(text.find(f.why), std::string::npos) << text;
                    if (*f.keys) {
                        EXPECT_NE(text.find(std::string("\"") + f.keys + "\""), std::string::npos) << text;
                    }
                    EXPECT_EQ(LibraryCell(g(), pk, 2, col), held);
                    EXPECT_TRUE(isLoaded<wallwin>());
                    w.close();
                } else {
                    EXPECT_EQ(LibraryCell(g(), pk, 2, col), f.keys);
                    LibraryCell(g(), pk, 2, col) = held;
                }
                FormRegistry::flushUnloaded();
                g().CatalogPickRowEdited.fill(0);
            }
}
