/*
 * Tests the two grid widgets through their public calls and signals. Grid is a table whose cells
 * are set by code: typed keys only reach a key handler, and clicks move the current cell and raise
 * Click or DblClick. BoxGrid is a block of edit boxes laid over a longer working table. setOffset
 * picks which working rows the boxes show, filling them from a source function. Per-column key
 * rules filter typing. Change and GotFocus report the box row, the column and the working row.
 */
#include "gui/base/boxgrid.h"
#include "gui/base/grid.h"
#include "gui/base/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <array>
#include <vector>

using namespace korvelt;

namespace {

// Sends one KeyPress per character, with the key code taken from the upper-cased character and the
// character itself as the text; no release is sent.
void Type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

}  // namespace

TEST(Grid, CellsCurrentCellAndWidths)
{
    QWidget window;
    Grid grid(&window);
    grid.setRows(101);
    grid.setCols(3);
    EXPECT_EQ(grid.rows(), 101);
    EXPECT_EQ(grid.cols(), 3);
    grid.setText(0, 0, "Zone Number");
    grid.setText(2, 1, "Office");
    // Row 500 lies past the 101 rows, so the write is dropped and reading it back gives an empty
    // string.
    grid.setText(500, 0, "outside");  // ignored
    EXPECT_EQ(grid.text(0, 0), "Zone Number");
    EXPECT_EQ(grid.text(2, 1), "Office");
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.text(500, 0), "");

    // Setting the counts again keeps the cells.
    grid.setRows(101);
    grid.setCols(3);
    EXPECT_EQ(grid.text(2, 1), "Office");

    const double w = grid.textWidthTwips("Zone Number  ");
    EXPECT_GT(w, grid.textWidthTwips("Zone"));
    grid.setColWidthTwips(0, w);
    // Allows one pixel of difference, expressed in twips, for the rounding to whole pixels.
    EXPECT_NEAR(grid.colWidthTwips(0), w, TwipsPerPixel);

    // Left with the heading row current; a click picks a row below it.
    grid.setCurrent(0, 2);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.col(), 2);
    std::vector<int> clicks, doubles;
    QObject::connect(&grid, &Grid::Click, [&] { clicks.push_back(grid.row()); });
    QObject::connect(&grid, &Grid::DblClick, [&] { doubles.push_back(grid.row()); });
    // The heading click still raises Click but leaves row 3 current, hence the two 3s recorded.
    grid.clickCell(3, 0);
    grid.clickCell(0, 1);  // the heading: the current cell stays
    grid.doubleClickCell(5, 0);
    EXPECT_EQ(clicks, (std::vector<int>{3, 3}));
    EXPECT_EQ(doubles, std::vector<int>{5});
    EXPECT_EQ(grid.currentRow(), 5);
}

TEST(Grid, TypedKeysAreDiscardedAndNeverEditACell)
{
    QWidget window;
    Grid grid(&window);
    grid.setRows(3);
    grid.setCols(2);
    grid.setText(1, 0, "1-01");
    grid.setCurrent(1, 0);
    std::vector<int> seen;
    // KeyAscii is passed by reference; setting it to 0 discards the key, and Enter arrives as 13.
    grid.setKeyHandler([&](int& KeyAscii) {
        seen.push_back(KeyAscii);
        KeyAscii = 0;
    });
    Type(&grid, "9x");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&grid, &enter);
    EXPECT_EQ(seen, (std::vector<int>{'9', 'x', 13}));
    EXPECT_EQ(grid.text(1, 0), "1-01");
    EXPECT_EQ(grid.row(), 1);
}

TEST(BoxGrid, RowsColumnsKeysAndScrolling)
{
    QWidget window;
    // Box rows 0..4 over a working table of 9 rows, two columns.
    BoxGrid grid(0, 5, 2, &window);
    EXPECT_EQ(grid.firstRow(), 0);
    EXPECT_EQ(grid.lastRow(), 4);
    EXPECT_THROW(grid.box(5, 0), std::out_of_range);
    EXPECT_THROW(grid.box(0, 2), std::out_of_range);
    // Worked: box (0,1) is at 1200/15 = 80 px left and 600/15 = 40 px down, 600/15 = 40 px wide
    // and 285/15 = 19 px high.
    grid.placeTwips(600, 285, {120, 1200}, {1000, 600});
    EXPECT_EQ(grid.box(0, 1).geometry(), QRect(80, 40, 40, 19));
    // Row 2 sits at 600 + 2 × 285 = 1170 twips, which is 78 px.
    EXPECT_EQ(grid.box(2, 0).y(), twipsToPixels(600 + 2 * 285));

    std::array<QString, 10> names{}, values{};
    for (int r = 1; r <= 9; ++r) {
        names[r] = QStringLiteral("row %1").arg(r);
        values[r] = QString::number(r * 10);
    }
    // Working rows run 1..9; index 0 of the arrays is unused and rows past 9 read as empty.
    auto source = [&](int dataRow, int col) {
        if (dataRow > 9)
            return QString();
        return col == 0 ? names[dataRow] : values[dataRow];
    };
    struct Event { int row, col, dataRow; };
    std::vector<Event> changes;
    // Writes each edit back into the working arrays, so later checks see what the boxes stored.
    QObject::connect(&grid, &BoxGrid::Change, [&](int row, int col, int dataRow) {
        changes.push_back({row, col, dataRow});
        (col == 0 ? names : values)[dataRow] = grid.text(row, col);
    });

    // Box row r shows working row offset + r; filling does not count as typing.
    grid.setOffset(1, source);
    EXPECT_EQ(grid.text(0, 0), "row 1");
    EXPECT_EQ(grid.text(4, 1), "50");
    EXPECT_TRUE(changes.empty());

    // Column 1 takes digits only, column 0 anything; the rule sees the row.
    std::vector<int> ruleRows;
    grid.setColumnKeys(1, [&](int row, int& KeyAscii) {
        ruleRows.push_back(row);
        if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9'))
            KeyAscii = 0;
    });
    // The cursor sits after "30", so '5' appends and 'x' is zeroed by the rule; column 0 has no
    // rule, so only the two column-1 keys reach it.
    grid.box(2, 1).setCursorPosition(2);
    Type(&grid.box(2, 1), "5x");
    grid.box(2, 0).setCursorPosition(5);
    Type(&grid.box(2, 0), "x");
    EXPECT_EQ(grid.text(2, 1), "305");
    EXPECT_EQ(grid.text(2, 0), "row 3x");
    EXPECT_EQ(ruleRows, (std::vector<int>{2, 2}));
    EXPECT_EQ(values[3], "305");
    EXPECT_EQ(names[3], "row 3x");

    // Scrolled by four: the same box now edits working row 6.
    changes.clear();
    // With offset 5, box row 2 maps to working row 7, turning "70" into "701" while row 3 keeps
    // its earlier edit.
    grid.setOffset(5, source);
    EXPECT_EQ(grid.text(0, 0), "row 5");
    EXPECT_EQ(grid.text(4, 0), "row 9");
    EXPECT_EQ(grid.dataRow(2), 7);
    grid.box(2, 1).setCursorPosition(2);
    Type(&grid.box(2, 1), "1");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].row, 2);
    EXPECT_EQ(changes[0].col, 1);
    EXPECT_EQ(changes[0].dataRow, 7);
    EXPECT_EQ(values[7], "701");
    EXPECT_EQ(values[3], "305");

    // Setting a box by code raises Change as typing would, unless told not to.
    grid.setText(4, 0, "edited");
    EXPECT_EQ(names[9], "edited");
    grid.setText(4, 0, "quiet", false);
    EXPECT_EQ(names[9], "edited");
    // Empties every box without raising Change, so the working values stay intact.
    grid.clear(false);
    EXPECT_EQ(grid.text(0, 1), "");
    EXPECT_EQ(values[5], "50");

    // A rule set again replaces the first, without a second filter.
    ruleRows.clear();
    grid.setColumnKeys(1, [&](int row, int& KeyAscii) {
        ruleRows.push_back(row);
        KeyAscii = 0;
    });
    Type(&grid.box(1, 1), "7");
    EXPECT_EQ(ruleRows, std::vector<int>{1});
    EXPECT_EQ(grid.text(1, 1), "");
}

TEST(BoxGrid, FocusReportsTheBox)
{
    QWidget window;
    // Box (12,13) at offset 3 reports working row 12 + 3 = 15.
    BoxGrid grid(1, 12, 14, &window);  // box rows 1..12, as the zone table
    grid.setOffset(3, {});
    std::vector<std::array<int, 3>> focus;
    QObject::connect(&grid, &BoxGrid::GotFocus,
                     [&](int row, int col, int dataRow) { focus.push_back({row, col, dataRow}); });
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&grid.box(12, 13), &in);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0], (std::array<int, 3>{12, 13, 15}));
}
