#pragma once
// Labels and pictures that act as buttons must work from the keyboard too:
// they take the focus with Tab, show it, and Space or Enter clicks them.
#include <QString>

namespace korvelt {

class ClickLabel;

// name is what a screen reader announces (the caption or the tooltip).
void MakeKeyboardClickable(ClickLabel* label, const QString& name);

}  // namespace korvelt
