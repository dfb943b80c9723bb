#pragma once
// What the library table windows share around their tables: the project
// heading above and the Edit and Help menus.
#include "gui/base/controlarray.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QWidget;

namespace korvelt {

struct ProjectGlobals;

// A read-only box wide enough for `chars` letters M.
QLineEdit* ReadOnlyBox(QWidget* parent, int chars);

// Building type with its number, its category, the energy code the values
// follow (in the code's colour) and the climate zone.
void ShowProjectHeading(const ProjectGlobals& g, QLineEdit& type, QLineEdit& category, QLabel& code, QLineEdit& zone);

// Edit with Copy (Ctrl+C) and Paste (Ctrl+V) calling onEdit(1) and
// onEdit(2), a blank spacer menu, and Help holding Tutorial, returned.
QAction* AddTableMenus(QMenuBar& bar, ControlArray<QAction>& edit, const std::function<void(int)>& onEdit);

}  // namespace korvelt
