#pragma once
// A box's text replaced by key events, as a user who selects it all and
// types does: every key reaches the box's own key handling.
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace korvelt::testkeys {

inline void TypeOver(QLineEdit& box, const QString& keys)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, keys);
}

}  // namespace korvelt::testkeys
