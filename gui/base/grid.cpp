/*
 * Wraps QTableWidget as a read-only text grid: every cell gets an item so text and setText have
 * something to read and write, row 0 items take the button brush and only ItemIsEnabled, so they
 * cannot be selected, and row_/col_ mirror the current cell so setRows and setCols can clamp it
 * and a click on the heading can put the selection back. Column widths convert between twips and
 * pixels through twips.h.
 */
#include "gui/base/grid.h"

#include "gui/base/twips.h"

#include <QFontMetricsF>
#include <QHeaderView>

namespace korvelt {

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Rows as tall as a line of text, as the system's grid draws them.
    verticalHeader()->setMinimumSectionSize(1);
    // Rows are the font's line height plus 4 pixels; lowering the minimum section size to 1 first
    // lets that default go below the style's own minimum.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::cellClicked, this, &Grid::clickCell);
    connect(this, &QTableWidget::cellDoubleClicked, this, &Grid::doubleClickCell);
}

// Fills only cells without an item, so text already in the grid survives a resize.
void Grid::ensureItems()
{
    const QBrush heading = palette().button();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (item(r, c) == nullptr) {
                auto* it = new QTableWidgetItem();
                if (r == 0) {
                    it->setBackground(heading);
                    it->setFlags(Qt::ItemIsEnabled);
                }
                setItem(r, c, it);
            }
}

void Grid::setRows(int rows)
{
    setRowCount(std::max(1, rows));
    ensureItems();
    // Clamps the remembered row: growing keeps it, shrinking from 10 rows to 5 moves row 9 to row
    // 4.
    setCurrent(std::min(row_, rowCount() - 1), col_);
}

void Grid::setCols(int cols)
{
    setColumnCount(std::max(1, cols));
    ensureItems();
    setCurrent(row_, std::min(col_, columnCount() - 1));
}

QString Grid::text(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it != nullptr ? it->text() : QString();
}

void Grid::setText(int row, int col, const QString& text)
{
    if (QTableWidgetItem* it = item(row, col))
        it->setText(text);
}

void Grid::setCurrent(int row, int col)
{
    // A cell outside the grid is ignored, leaving row_ and col_ as they were.
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    row_ = row;
    col_ = col;
    setCurrentCell(row, col);
}

void Grid::setColWidthTwips(int col, double twips)
{
    setColumnWidth(col, twipsToPixels(twips));
}

double Grid::colWidthTwips(int col) const
{
    return pixelsToTwips(columnWidth(col));
}

double Grid::textWidthTwips(const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text) * TwipsPerPixel;
}

void Grid::setKeyHandler(KeyFilter::Handler handler)
{
    if (keys_ != nullptr)
        delete keys_;
    keys_ = KeyFilter::install(this, std::move(handler));
}

void Grid::clickCell(int row, int col)
{
    if (row >= 1)
        setCurrent(row, col);
    else
        setCurrentCell(row_, col_);  // the heading row is not chosen by a click
    setFocus();
    emit Click();
}

void Grid::doubleClickCell(int row, int col)
{
    if (row >= 1)
        setCurrent(row, col);
    else
        setCurrentCell(row_, col_);
    emit DblClick();
}

}  // namespace korvelt
