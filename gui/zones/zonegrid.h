#pragma once
// The zone list's grid: rows and columns addressed as the list addresses
// them (row 0 holds the headings), a current row a click sets, per-cell
// text and per-column width. A plain table widget for now; the shared grid
// of the window kit can take its place behind the same calls.
#include <QTableWidget>

namespace korvelt {

class ZoneGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ZoneGrid(QWidget* parent = nullptr);

    void setShape(int rows, int cols);
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    int row() const { return currentRow(); }
    void setRow(int row);
    void setColWidth(int col, int pixels) { setColumnWidth(col, pixels); }
};

}  // namespace korvelt
