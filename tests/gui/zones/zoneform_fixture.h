#pragma once
// The zone description window's tests: the window opened as the user opens
// it, and keys typed into its boxes.
#include "zones_fixture.h"

#include "gui/base/textbytes.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <string>

namespace korvelt::test {

inline void Press(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

inline void Type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        Press(w, c.toUpper().unicode(), QString(c));
}

// Replaces the box's text by typing, as a user selecting it all does.
inline void Retype(QLineEdit& box, const QString& text)
{
    box.selectAll();
    Press(&box, Qt::Key_Backspace);
    Type(&box, text);
}

// A box's or a label's text as system bytes.
inline std::string Text(const QWidget& w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(&w))
        return ToCp1252(e->text());
    return ToCp1252(static_cast<const QLabel&>(w).text());
}

class ZoneFormTest : public ZonesTest {
protected:
    // The zone-description command, then OK on grid row `row`.
    zoneform& OpenZone(int row)
    {
        zonedescription_Click();
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(row, 0);
        list.OK_Click();
        EXPECT_TRUE(isLoaded<zoneform>());
        return form<zoneform>();
    }
};

}  // namespace korvelt::test
