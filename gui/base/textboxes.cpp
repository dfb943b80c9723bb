/*
 * Finds characters that Windows-1252 cannot hold, names the box that holds them and refuses it
 * with a message. BoxName tries, in order, the accessible name, a buddy label, a label to the left
 * in a grid row, and then a nearby sibling label. CheckBoxesFitFiles walks a window's editable
 * text boxes in focus order and stops at the first one that fails. GridTextsOutsideCp1252 keeps
 * failing cell texts so that a later check can find a cell that still stores the bytes of one.
 */
#include "gui/base/textboxes.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <limits>

namespace korvelt {

QString CharsOutsideCp1252(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so it is listed whole; a pair never fits,
        // because c then has two units.
        QString c(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            c += text.at(++i);
        // Cp1252Byte gives '?' for a character it lacks, so a real '?' is told apart by the
        // character itself. Each lacking character is listed once: "ā1ā" gives "ā".
        const bool fits = c.size() == 1 && (Cp1252Byte(c.at(0)) != '?' || c.at(0) == QLatin1Char('?'));
        if (!fits && !out.contains(c))
            out += c;
    }
    return out;
}

namespace {

QString Cleaned(QString text)
{
    // Drops mnemonic ampersands, folds whitespace and strips trailing colons or dots: "&U-Factor:"
    // becomes "U-Factor".
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed();
}

// The label in the same row of a grid layout, nearest to the left.
const QLabel* GridRowLabel(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (parent == nullptr)
        return nullptr;
    // The box may sit in any grid below the parent; the first grid holding it that has a non-empty
    // label to its left decides.
    for (auto* grid : parent->findChildren<QGridLayout*>()) {
        const int at = grid->indexOf(const_cast<QWidget*>(box));
        if (at < 0)
            continue;
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(at, &row, &col, &rs, &cs);
        // Columns are scanned leftward from the box, so the closest label in that row wins.
        for (int c = col - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (auto* label = qobject_cast<QLabel*>(item->widget()); label && !label->text().isEmpty())
                    return label;
    }
    return nullptr;
}

// The label nearest to the box on its left on the same line, else the
// nearest above it, among the box's siblings.
const QLabel* NearbyLabel(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (parent == nullptr)
        return nullptr;
    const QRect b = box->geometry();
    const QLabel* best = nullptr;
    long bestScore = std::numeric_limits<long>::max();
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().trimmed().isEmpty() || !label->isVisibleTo(parent))
            continue;
        const QRect l = label->geometry();
        // A label to the left on the same line scores its horizontal gap. A label above that
        // overlaps horizontally scores 100000 plus its vertical gap, so a left label wins unless
        // its gap reaches 100000. Every other label is skipped.
        long score = 0;
        if (l.right() <= b.left() && l.bottom() >= b.top() && l.top() <= b.bottom())
            score = b.left() - l.right();
        else if (l.bottom() <= b.top() && l.left() < b.right() && l.right() > b.left())
            score = 100000L + (b.top() - l.bottom());
        else
            continue;
        if (score < bestScore) {
            bestScore = score;
            best = label;
        }
    }
    return best;
}

}  // namespace

void MakeDialogBox(QWidget& box)
{
    if (auto* e = qobject_cast<QLineEdit*>(&box))
        e->setReadOnly(true);
    box.setProperty("korveltDialogBox", true);
}

bool IsDialogBox(const QWidget* box)
{
    return box != nullptr && box->property("korveltDialogBox").toBool();
}

QString BoxName(const QWidget* box)
{
    // A null box, or one with no label found by any rule, gets the generic name.
    if (box == nullptr)
        return "A text box";
    if (!box->accessibleName().isEmpty())
        return Cleaned(box->accessibleName());
    const QWidget* parent = box->parentWidget();
    // Buddy labels are searched across the whole window, not only among siblings.
    if (parent != nullptr)
        for (const QLabel* label : parent->window()->findChildren<QLabel*>())
            if (label->buddy() == box && !Cleaned(label->text()).isEmpty())
                return Cleaned(label->text());
    if (const QLabel* label = GridRowLabel(box))
        return Cleaned(label->text());
    if (const QLabel* label = NearbyLabel(box))
        return Cleaned(label->text());
    return "A text box";
}

void RefuseCharsOutsideCp1252(QWidget* box, const QString& name, const QString& lacking)
{
    Dialogs().beep();
    Dialogs().messageBox("The box \"" + name + "\" holds " + lacking +
                             ", which the project's files cannot hold (they keep Windows-1252 text).  "
                             "Please type it another way; nothing was stored.",
                         msg::OkOnly | msg::Exclamation, "Error");
    box->setFocus();
}

void GridTextsOutsideCp1252::note(int row, int column, const QString& text)
{
    // Text that fits removes the cell's entry, so only cells still holding unstorable text are
    // kept.
    if (CharsOutsideCp1252(text).isEmpty())
        texts_.erase({row, column});
    else
        texts_[{row, column}] = text;
}

std::optional<GridTextsOutsideCp1252::Box> GridTextsOutsideCp1252::first(
    const std::function<std::optional<std::string>(int row, int column)>& kept) const
{
    // A cell counts only when `kept` returns exactly the Windows-1252 bytes of its noted text. A
    // cell changed since, or given as nullopt, is passed over.
    for (const auto& [at, text] : texts_)
        if (const std::optional<std::string> now = kept(at.first, at.second); now && *now == ToCp1252(text))
            return Box{at.first, at.second, CharsOutsideCp1252(text)};
    return std::nullopt;
}

bool CheckBoxesFitFiles(QWidget* window)
{
    QWidget* w = window;
    QList<QWidget*> order;
    // The focus chain gives the order the user meets the boxes in.
    do {
        order.append(w);
        w = w->nextInFocusChain();
    } while (w != nullptr && w != window && order.size() < 100000);
    for (QWidget* box : order) {
        // The focus chain can reach widgets of other windows; those are skipped.
        if (box->window() != window->window())
            continue;
        QString text;
        QWidget* named = box;
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            if (line->isReadOnly())
                continue;
            text = line->text();
            // The line edit inside an editable combo box is named through the combo, so BoxName
            // looks for the labels set for the combo.
            if (auto* combo = qobject_cast<QComboBox*>(line->parentWidget()))
                named = combo;
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
            if (plain->isReadOnly())
                continue;
            text = plain->toPlainText();
        } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
            if (rich->isReadOnly())
                continue;
            text = rich->toPlainText();
        } else {
            continue;
        }
        // Only the first failing box is reported and focused; the boxes after it are not checked.
        const QString lacking = CharsOutsideCp1252(text);
        if (lacking.isEmpty())
            continue;
        RefuseCharsOutsideCp1252(box, BoxName(named), lacking);
        return false;
    }
    return true;
}

}  // namespace korvelt
