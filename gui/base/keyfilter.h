#pragma once
// The one place where typed keys meet a window's key handler. A handler sees
// the key as the system's key code (8 Backspace, 9 Tab, 13 Enter, 27 Esc,
// or a printable character in Windows-1252) and may let it pass, discard it
// by setting the code to 0, or replace it by another code. Text pasted into
// the box goes through the same handler character by character, so a
// numeric box cannot be filled with letters by pasting, and so does text
// committed by an input method (dead keys, compose sequences).
//
// Keys without a code (arrows, Delete, function keys, Ctrl shortcuts) reach
// the box unchanged. Tab reaches the handler only where it would be typed
// (a multi-line box that keeps Tab); elsewhere it moves the focus.
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace korvelt {

// Windows-1252 code of a character, 63 ('?') for one outside the code page.
int charToKeyCode(QChar c);
QChar keyCodeToChar(int code);

class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int& KeyAscii)>;

    // Installs a filter on `box` (a line edit, a plain or rich text box, or an
    // editable combo box); the filter lives as long as the box. The box no
    // longer takes dropped text, which would bypass the handler.
    static KeyFilter* install(QWidget* box, Handler handler);

    // The code a key event stands for, or -1 when it has none.
    static int keyCodeOf(const QKeyEvent& e, const QWidget* box);

    // Runs `text` through the handler and inserts what survives at the
    // cursor, replacing the selection; used for paste.
    void insertFiltered(const QString& text);
    // What the handler leaves of `text`, character by character.
    QString filtered(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QWidget* box, Handler handler);
    void deliver(int code, const QKeyEvent& original);
    void pasteFrom(int mode);

    QWidget* box_;
    Handler handler_;
    bool forwarding_ = false;
};

} // namespace korvelt
