#pragma once
// A plain text grid, as the zone list uses: rows and columns of cell text,
// row 0 a heading row, a current cell that a click sets, column widths in
// twips, and typed keys offered to a key handler (keyfilter.h) instead of
// editing the cells (the grid is never typed into).
//
//   Grid* grid = new Grid(client());
//   grid->setRows(101); grid->setCols(3);
//   grid->setText(0, 0, "Zone Number");
//   grid->setColWidthTwips(0, grid->textWidthTwips("Zone Number  "));
//   grid->setKeyHandler([](int& KeyAscii) { KeyAscii = 0; });   // discard every key
//   connect(grid, &Grid::Click, this, [this] { CurrentZone = grid->row(); });
//   connect(grid, &Grid::DblClick, this, &zonename::MSFlexGrid1_DblClick);
#include "gui/base/keyfilter.h"

#include <QTableWidget>

namespace korvelt {

class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // Setting a count keeps the text of the cells that remain.
    void setRows(int rows);
    void setCols(int cols);
    int rows() const { return rowCount(); }
    int cols() const { return columnCount(); }

    // Cells outside the grid read as empty and ignore writes.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);

    // The current cell; row 0 (the heading) can be made current by code
    // but not by a click.
    int row() const { return row_; }
    int col() const { return col_; }
    void setCurrent(int row, int col);

    void setColWidthTwips(int col, double twips);
    double colWidthTwips(int col) const;
    // The width of `text` in the grid's font, in twips.
    double textWidthTwips(const QString& text) const;

    void setKeyHandler(KeyFilter::Handler handler);

    // Clicks as the mouse gives them, for code and tests.
    void clickCell(int row, int col);
    void doubleClickCell(int row, int col);

signals:
    void Click();     // after the current cell has moved to the cell clicked
    void DblClick();

private:
    void ensureItems();

    int row_ = 0;
    int col_ = 0;
    KeyFilter* keys_ = nullptr;
};

}  // namespace korvelt
