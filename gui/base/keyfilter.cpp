/*
 * Sits between a text box and its key handler. KeyFilter::install puts one filter on the box, and
 * on a combo box's inner line edit or a scroll area's viewport. eventFilter turns each key press
 * into a code with keyCodeOf and passes it to the handler. It then lets the original event
 * through, swallows it, or has deliver send a replacement. Pastes (shortcut, context menu, middle
 * button) and input-method commits run through filtered instead. The forwarding_ flag is set while
 * a replacement is sent, so the filter does not judge its own events.
 */
#include "gui/base/keyfilter.h"

#include "gui/base/textbytes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace korvelt {

namespace {

// The bytes the code page leaves unassigned decode to C1 controls, which no
// key types.
bool isC1(QChar c)
{
    return c.unicode() >= 0x80 && c.unicode() < 0xA0;
}

QLineEdit* lineEditOf(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le;
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->lineEdit();
    return nullptr;
}

bool isReadOnly(QWidget* w)
{
    if (auto* le = lineEditOf(w))
        return le->isReadOnly();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        return pe->isReadOnly();
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return te->isReadOnly();
    return false;
}

bool keepsTab(const QWidget* w)
{
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w))
        return !pe->tabChangesFocus();
    if (auto* te = qobject_cast<const QTextEdit*>(w))
        return !te->tabChangesFocus();
    return false;
}

} // namespace

int charToKeyCode(QChar c)
{
    // C1 characters become 63 ('?'). Any other character gives its code-page byte, cast to
    // unsigned char so that bytes from 0x80 up come out as 128..255 and never as negative ints.
    return isC1(c) ? '?' : static_cast<unsigned char>(Cp1252Byte(c));
}

QChar keyCodeToChar(int code)
{
    // Codes outside 1..255, including 0 (a discarded key), give a null QChar, which callers treat
    // as no character.
    if (code <= 0 || code > 0xFF)
        return QChar();
    const QChar c = Cp1252Char(static_cast<unsigned char>(code));
    return isC1(c) ? QChar() : c;
}

KeyFilter::KeyFilter(QWidget* box, Handler handler)
    : QObject(box), box_(box), handler_(std::move(handler))
{
}

KeyFilter* KeyFilter::install(QWidget* box, Handler handler)
{
    auto* f = new KeyFilter(box, std::move(handler));
    box->installEventFilter(f);
    box->setAcceptDrops(false);
    // An editable combo box takes its keys in its inner line edit, so the filter watches that too.
    // The le != box test avoids installing it twice on a plain line edit.
    if (auto* le = lineEditOf(box); le && le != box) {
        le->installEventFilter(f);
        le->setAcceptDrops(false);
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) {
        // Middle-button paste and drops arrive at the viewport.
        area->viewport()->installEventFilter(f);
        area->viewport()->setAcceptDrops(false);
    }
    return f;
}

int KeyFilter::keyCodeOf(const QKeyEvent& e, const QWidget* box)
{
    const auto mods = e.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    switch (e.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        // Tab has code 9 only without Ctrl or Shift and only in a box that keeps Tab. Otherwise -1
        // leaves it to Qt's focus movement.
        return (!ctrl && !mods.testFlag(Qt::ShiftModifier) && keepsTab(box)) ? 9 : -1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    // Ctrl shortcuts have no code; AltGr characters (Ctrl+Alt) do.
    if (ctrl && !mods.testFlag(Qt::AltModifier))
        return -1;
    const QString t = e.text();
    // Text that is empty, a control character or DEL (as Ctrl combinations often produce) has no
    // code.
    if (t.isEmpty() || t.at(0).unicode() < 0x20 || t.at(0).unicode() == 0x7F)
        return -1;
    return charToKeyCode(t.at(0));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    // The replacement event sent by deliver or by the input-method branch comes back through this
    // filter; passing it untouched keeps the handler from running twice on one key.
    if (forwarding_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Paste is caught before the code lookup so that clipboard text goes through filtered
        // rather than straight into the box.
        if (ke->matches(QKeySequence::Paste)) {
            pasteFrom(QClipboard::Clipboard);
            return true;
        }
        const int code = keyCodeOf(*ke, box_);
        if (code < 0)
            return false;
        // The handler edits a copy. Unchanged means the original event goes on, 0 means it is
        // swallowed, and any other value is delivered as a new key. For example, 97 turned into 65
        // sends Qt::Key_A with text "A".
        int k = code;
        handler_(k);
        if (k == code)
            return false;  // passed unchanged
        if (k != 0)
            deliver(k, *ke);
        return true;
    }
    case QEvent::InputMethod: {
        // Text composed by an input method (dead keys, compose, a character
        // picker) arrives as a commit string, not as key presses.
        auto* ime = static_cast<QInputMethodEvent*>(event);
        const QString commit = ime->commitString();
        if (commit.isEmpty())
            return false;
        const QString kept = filtered(commit);
        if (kept == commit)
            return false;
        // Only the commit string is replaced; preedit text and attributes are kept as the input
        // method sent them.
        QInputMethodEvent replacement(ime->preeditString(), ime->attributes());
        replacement.setCommitString(kept, ime->replacementStart(), ime->replacementLength());
        forwarding_ = true;
        QWidget* target = lineEditOf(box_) ? lineEditOf(box_) : box_;
        QApplication::sendEvent(target, &replacement);
        forwarding_ = false;
        return true;
    }
    case QEvent::ContextMenu: {
        // Offer the standard menu, with Paste going through the handler.
        auto* le = lineEditOf(box_);
        QMenu* menu = nullptr;
        if (le)
            menu = le->createStandardContextMenu();
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(box_))
            menu = pe->createStandardContextMenu();
        else if (auto* te = qobject_cast<QTextEdit*>(box_))
            menu = te->createStandardContextMenu();
        if (!menu)
            return false;
        // Line edits leave their actions unnamed; their text ends with the
        // shortcut.
        const QString pasteKey = QLatin1Char('\t')
            + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste") || a->text().endsWith(pasteKey)) {
                // Disconnecting drops the menu's built-in paste, so choosing Paste runs only
                // pasteFrom and the handler sees every character.
                a->disconnect();
                connect(a, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
            }
        // popup does not block, so the menu deletes itself when it closes instead of being deleted
        // here.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Without a selection clipboard, a middle-button release goes on to the box unchanged.
        if (me->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
            pasteFrom(QClipboard::Selection);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void KeyFilter::deliver(int code, const QKeyEvent& original)
{
    int key = 0;
    QString text;
    switch (code) {
    case 8: key = Qt::Key_Backspace; break;
    case 9: key = Qt::Key_Tab; text = QStringLiteral("\t"); break;
    case 13: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case 27: key = Qt::Key_Escape; break;
    default: {
        const QChar c = keyCodeToChar(code);
        // Null or control results other than the four named codes are dropped. The original key
        // was already swallowed, so nothing is typed.
        if (c.isNull() || c.unicode() < 0x20)
            return;
        text = QString(c);
        // Upper-casing gives Qt's key value for letters, for example 'a' (0x61) gives 0x41,
        // Qt::Key_A. Only Shift is carried over from the original modifiers.
        key = c.toUpper().unicode();
    }
    }
    QKeyEvent replacement(QEvent::KeyPress, key, original.modifiers() & Qt::ShiftModifier, text,
                          original.isAutoRepeat());
    forwarding_ = true;
    QWidget* target = lineEditOf(box_) ? lineEditOf(box_) : box_;
    QApplication::sendEvent(target, &replacement);
    forwarding_ = false;
}

void KeyFilter::pasteFrom(int mode)
{
    // A read-only box takes no paste, whatever the clipboard holds.
    if (isReadOnly(box_))
        return;
    insertFiltered(QApplication::clipboard()->text(static_cast<QClipboard::Mode>(mode)));
}

QString KeyFilter::filtered(const QString& text)
{
    // Line breaks and other control characters in pasted text are not keys;
    // only characters that could have been typed reach the handler.
    QString kept;
    for (QChar c : text) {
        // Line breaks, tabs and DEL are dropped before the handler sees them, so pasted multi-line
        // text arrives as one line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        int code = charToKeyCode(c);
        const int typed = code;
        handler_(code);
        if (code == 0)
            continue;
        // A character kept unchanged is appended as itself. A character outside the code page
        // reaches the handler as 63 and, if left at 63, stays the original character. Replacements
        // below 0x20, such as 8, are dropped.
        if (code == typed)
            kept += c;
        else if (code >= 0x20)
            kept += keyCodeToChar(code);
    }
    return kept;
}

void KeyFilter::insertFiltered(const QString& text)
{
    const QString kept = filtered(text);
    if (kept.isEmpty())
        return;
    // The line edit, including a combo box's inner one, is tried first, then plain text and rich
    // text boxes; any other box type gets nothing.
    if (auto* le = lineEditOf(box_))
        le->insert(kept);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(box_))
        pe->insertPlainText(kept);
    else if (auto* te = qobject_cast<QTextEdit*>(box_))
        te->insertPlainText(kept);
}

} // namespace korvelt
