/*
 * Builds a fixed block of line edits, kept row-major in one vector, and passes their edits and
 * focus on as Change and GotFocus together with the working row each box shows. setText, clear and
 * setOffset share the quiet_ flag to write boxes without raising Change. setColumnKeys installs
 * one key filter per box the first time a column gets a rule; after that it only swaps the stored
 * rule.
 */
#include "gui/base/boxgrid.h"

#include "gui/base/twips.h"

#include <QEvent>
#include <QLineEdit>
#include <stdexcept>
#include <string>

namespace korvelt {

// Counts below 1 are raised to 1, so the grid always has at least one box; rules_ starts with one
// empty rule per column.
BoxGrid::BoxGrid(int firstRow, int rowCount, int columnCount, QWidget* parent)
    : QObject(parent), first_(firstRow), rows_(std::max(1, rowCount)), cols_(std::max(1, columnCount)),
      rules_(static_cast<std::size_t>(cols_))
{
    boxes_.reserve(static_cast<std::size_t>(rows_ * cols_));
    for (int r = first_; r <= lastRow(); ++r)
        for (int c = 0; c < cols_; ++c) {
            auto* b = new QLineEdit(parent);
            // The row and column ride on the box itself, because the one eventFilter serves every
            // box and must tell them apart.
            b->setProperty("boxRow", r);
            b->setProperty("boxCol", c);
            b->installEventFilter(this);
            connect(b, &QLineEdit::textChanged, this, [this, r, c] {
                // dataRow(r) is read when the signal fires, so after a scroll the same box reports
                // its new working row.
                if (!quiet_)
                    emit Change(r, c, dataRow(r));
            });
            boxes_.push_back(b);
        }
}

int BoxGrid::index(int row, int col) const
{
    if (row < first_ || row > lastRow() || col < 0 || col >= cols_)
        throw std::out_of_range("box (" + std::to_string(row) + ", " + std::to_string(col)
                                + ") outside the grid");
    // Row-major: with firstRow 1 and 7 columns, box (3, 2) sits at (3 - 1) * 7 + 2 = 16.
    return (row - first_) * cols_ + col;
}

QLineEdit& BoxGrid::box(int row, int col) const
{
    return *boxes_[static_cast<std::size_t>(index(row, col))];
}

QString BoxGrid::text(int row, int col) const
{
    return box(row, col).text();
}

void BoxGrid::setText(int row, int col, const QString& text, bool notify)
{
    QLineEdit& b = box(row, col);
    // QLineEdit::setText raises textChanged at once, so quiet_ must be set before it; the saved
    // value is restored rather than cleared.
    const bool was = quiet_;
    quiet_ = !notify;
    b.setText(text);
    quiet_ = was;
}

void BoxGrid::clear(bool notify)
{
    for (int r = first_; r <= lastRow(); ++r)
        for (int c = 0; c < cols_; ++c)
            setText(r, c, QString(), notify);
}

void BoxGrid::placeTwips(double top, double rowHeight, const std::vector<double>& lefts,
                         const std::vector<double>& widths)
{
    // Columns past the shorter of lefts and widths are not moved.
    for (int r = first_; r <= lastRow(); ++r)
        for (int c = 0; c < cols_ && c < static_cast<int>(lefts.size()) && c < static_cast<int>(widths.size());
             ++c)
            korvelt::placeTwips(&box(r, c), lefts[static_cast<std::size_t>(c)], top + (r - first_) * rowHeight,
                                widths[static_cast<std::size_t>(c)], rowHeight);
}

void BoxGrid::setColumnKeys(int col, KeyRule rule)
{
    (void)index(first_, col);
    // An empty rule marks a column whose boxes have no filter yet.
    const bool first = !rules_[static_cast<std::size_t>(col)];
    rules_[static_cast<std::size_t>(col)] = std::move(rule);
    if (!first)
        return;  // the installed filters call the rule in force
    for (int r = first_; r <= lastRow(); ++r)
        KeyFilter::install(&box(r, col), [this, r, col](int& KeyAscii) {
            if (const KeyRule& rule = rules_[static_cast<std::size_t>(col)])
                rule(r, KeyAscii);
        });
}

void BoxGrid::setOffset(int offset, const std::function<QString(int dataRow, int col)>& source)
{
    // Without a source only the offset moves; the boxes keep their text.
    offset_ = offset;
    if (!source)
        return;
    for (int r = first_; r <= lastRow(); ++r)
        for (int c = 0; c < cols_; ++c)
            setText(r, c, source(dataRow(r), c), false);
}

bool BoxGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const int r = watched->property("boxRow").toInt();
        const int c = watched->property("boxCol").toInt();
        emit GotFocus(r, c, dataRow(r));
    }
    // Returning false lets the box still handle the event itself.
    return false;
}

}  // namespace korvelt
