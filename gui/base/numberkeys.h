#pragma once
// The keys of every box and cell that stores a number. A key such a box
// cannot take (a comma, a letter) is shown as typed, never dropped: dropped,
// it would join the digits around it ("1,5" shown as "15") and the box would
// store a number nobody typed. The box's check at OK names the box and
// refuses its text; nothing is judged or written on a keystroke.
#include <functional>

class QWidget;

namespace korvelt {

class KeyFilter;

// The key a number box takes for `key`: the key itself, whatever it is.
int NumberBoxKey(int key);

// Installs the rule on `box`; `after` (may be empty) sees each key after the
// rule, to keep the flags a window keeps about typing.
KeyFilter* InstallNumberKeys(QWidget* box, std::function<void(int& key)> after = {});

}  // namespace korvelt
