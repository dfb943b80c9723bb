#pragma once
// The check at OK of a window's text boxes against the files they are kept
// in: project, sketch and reference files hold Windows-1252 text, so a box
// holding a character that code page lacks would be stored as "?". The
// first such box is named to the user and given the focus, so that the
// window stores nothing and stays open.
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace korvelt {

// The characters of text that Windows-1252 lacks, each once, in order;
// empty when every character fits.
QString CharsOutsideCp1252(const QString& text);

// How a message names a box: its accessible name, the label that is its
// buddy, or the label beside it (to its left on its row, else above it).
QString BoxName(const QWidget* box);

// A box that shows what a dialog writes: read-only, the dialog opened by a
// click or a key in it (the window's own handler). Marked so, it stays
// among the boxes a user reaches, though nothing typed shows in it.
void MakeDialogBox(QWidget& box);
bool IsDialogBox(const QWidget* box);

// Beeps, tells the user that the box named `name` holds `lacking`, which
// the files cannot hold, and gives the box the focus.
void RefuseCharsOutsideCp1252(QWidget* box, const QString& name, const QString& lacking);

// The boxes of a grid whose text holds characters Windows-1252 lacks, by
// (row, column): a grid keeps its rows as Windows-1252 text, where each such
// character is "?", so the text as typed is noted at every change.
class GridTextsOutsideCp1252 {
public:
    void note(int row, int column, const QString& text);
    void clear() { texts_.clear(); }
    struct Box {
        int row = 0;
        int column = 0;
        QString lacking;
    };
    // The first box whose row still keeps what was typed (`kept` gives the
    // row's text now; a row reloaded since keeps text of its own).
    std::optional<Box> first(const std::function<std::optional<std::string>(int row, int column)>& kept) const;

private:
    std::map<std::pair<int, int>, QString> texts_;
};

// Every editable text box of window (line edits, editable combo boxes and
// multi-line boxes) checked in the order of the window's focus chain;
// beeps, names and focuses the first one that does not fit and returns
// false; true when all fit.
bool CheckBoxesFitFiles(QWidget* window);

}  // namespace korvelt
