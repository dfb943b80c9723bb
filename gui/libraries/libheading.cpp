/*
 * Builds the pieces shared by the library table windows: read-only heading boxes sized in
 * characters, the project heading filled from ProjectGlobals, and the Edit and Help menus.
 */
#include "gui/libraries/libheading.h"

#include "gui/base/textbytes.h"
#include "gui/libraries/catalog_rules.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace korvelt {

QLineEdit* ReadOnlyBox(QWidget* parent, int chars)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    // The minimum width is chars times the advance of a capital M in the box's own font.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(chars, QChar('M'))));
    return e;
}

void ShowProjectHeading(const ProjectGlobals& g, QLineEdit& type, QLineEdit& category, QLabel& code, QLineEdit& zone)
{
    // An index outside the name list leaves the name empty, so only the number and its separator
    // show.
    const std::string typeName = IndexFits(g.BuildingTypeNames, g.BuildingType) ? At(g.BuildingTypeNames, g.BuildingType) : "";
    type.setText(FromCp1252(NumberText(g.BuildingType) + ".  " + typeName));
    category.setText(CategoryName(BuildingCategory(g.BuildingType)));
    const std::string codeName = IndexFits(g.EnergyCodeNames, g.EnergyCode) ? At(g.EnergyCodeNames, g.EnergyCode) : "";
    code.setText(FromCp1252("Values based on " + codeName));
    // In the energy code's own colour, kept as 0x00BBGGRR.
    if (IndexFits(g.EnergyCodeColors, g.EnergyCode)) {
        // The colour is stored with blue high: 0x0000FF gives rgb(255, 0, 0) and 0xFF0000 gives
        // rgb(0, 0, 255). With no colour entry, the label keeps its style.
        const int bgr = At(g.EnergyCodeColors, g.EnergyCode);
        code.setStyleSheet(
            QString("color: rgb(%1, %2, %3)").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF));
    }
    zone.setText(FromCp1252(g.ClimateZone));
}

QAction* AddTableMenus(QMenuBar& bar, ControlArray<QAction>& edit, const std::function<void(int)>& onEdit)
{
    QMenu* ed = bar.addMenu("Edit");
    // Copy and Paste take indexes 1 and 2, which are the k passed on to onEdit.
    edit.add(1, ed->addAction("Copy"));
    edit.add(2, ed->addAction("Paste"));
    edit(1).setShortcut(QKeySequence("Ctrl+C"));
    edit(2).setShortcut(QKeySequence("Ctrl+V"));
    for (int k = 1; k <= 2; ++k)
        QObject::connect(&edit(k), &QAction::triggered, &bar, [onEdit, k] { onEdit(k); });
    // The blank-titled menu puts a gap between Edit and Help.
    bar.addMenu(" ");
    return bar.addMenu("Help")->addAction("Tutorial");
}

}  // namespace korvelt
