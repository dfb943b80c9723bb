/*
 * Wraps a table widget as the zone list's grid, with headers hidden, no typing and one whole row
 * selected at a time; a cell's item is created on its first write, and a cell never written reads
 * back as empty text.
 */
#include "gui/zones/zonegrid.h"

#include <QHeaderView>

namespace korvelt {

ZoneGrid::ZoneGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // the grid cannot be typed into
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void ZoneGrid::setShape(int rows, int cols)
{
    setRowCount(rows);
    setColumnCount(cols);
}

QString ZoneGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void ZoneGrid::setTextMatrix(int row, int col, const QString& text)
{
    // A write outside the current shape is dropped rather than growing the grid.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    it->setText(text);
}

void ZoneGrid::setRow(int row)
{
    setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn());
}

}  // namespace korvelt
