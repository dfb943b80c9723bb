#pragma once
// A grid of text boxes: rows x columns of line edits, each column with its
// own key rule (keyfilter.h), showing a window of a longer working table
// that a scroll bar moves. Catalogs, the construction picker and the
// profile editors are built on it.
//
// Rows are numbered as the window numbers its box arrays (from firstRow,
// 0 or 1); columns from 0. The offset is the scroll position: box row r
// shows working row offset() + r, and every event carries both.
//
//   BoxGrid* grid = new BoxGrid(0, 20, 7, client());      // box rows 0..19
//   grid->placeTwips(120, 900, 300, {600, 3000, 900, 900, 900, 900, 900});
//   grid->setColumnKeys(2, [](int row, int& KeyAscii) { if (!isdigit(KeyAscii)) KeyAscii = 0; });
//   connect(grid, &BoxGrid::Change, this, [this](int row, int col, int dataRow) {
//       Rows[dataRow][col] = grid->text(row, col); });
//   grid->setOffset(v, [this](int dataRow, int col) { return Rows[dataRow][col]; });
#include "gui/base/keyfilter.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;

namespace korvelt {

class BoxGrid : public QObject {
    Q_OBJECT
public:
    // Creates the boxes as children of `parent` (placed by placeTwips).
    BoxGrid(int firstRow, int rowCount, int columnCount, QWidget* parent);

    int firstRow() const { return first_; }
    int lastRow() const { return first_ + rows_ - 1; }
    int columns() const { return cols_; }

    // The box at (row, col); a row or column outside the grid throws
    // std::out_of_range.
    QLineEdit& box(int row, int col) const;
    QString text(int row, int col) const;
    // Sets a box's text; a change raises Change as typing would, unless
    // `notify` is false.
    void setText(int row, int col, const QString& text, bool notify = true);
    void clear(bool notify = true);

    // Lays the boxes out: the first row's top, one row height, each
    // column's left and width; rows follow each other without a gap.
    void placeTwips(double top, double rowHeight, const std::vector<double>& lefts,
                    const std::vector<double>& widths);

    // The key rule of one column; it sees the box row and the key code.
    using KeyRule = std::function<void(int row, int& KeyAscii)>;
    void setColumnKeys(int col, KeyRule rule);

    int offset() const { return offset_; }
    int dataRow(int row) const { return offset_ + row; }
    // Moves the window over the working table and fills every box from
    // `source` (data row, column), without raising Change.
    void setOffset(int offset, const std::function<QString(int dataRow, int col)>& source);

signals:
    // Text of box (row, col) changed, by typing or by setText; dataRow is
    // the working row it shows.
    void Change(int row, int col, int dataRow);
    void GotFocus(int row, int col, int dataRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int index(int row, int col) const;

    int first_, rows_, cols_;
    int offset_ = 0;
    std::vector<QLineEdit*> boxes_;
    std::vector<KeyRule> rules_;
    bool quiet_ = false;
};

}  // namespace korvelt
