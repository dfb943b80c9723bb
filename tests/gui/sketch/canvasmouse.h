#pragma once
// Mouse events sent to the sketch window's canvas in sketch coordinates, as
// a user's clicks and drags arrive.
#include "gui/sketch/drawform.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace korvelt::test {

inline void SendCanvasMouse(DrawForm& f, QEvent::Type type, double x, double y, Qt::MouseButton b, Qt::MouseButtons held)
{
    const QPointF pos = f.canvas()->toWidget(x, y);
    QMouseEvent e(type, pos, pos, b, held, Qt::NoModifier);
    QApplication::sendEvent(f.canvas(), &e);
}

inline void DragOnCanvas(DrawForm& f, double x1, double y1, double x2, double y2)
{
    SendCanvasMouse(f, QEvent::MouseButtonPress, x1, y1, Qt::LeftButton, Qt::LeftButton);
    SendCanvasMouse(f, QEvent::MouseMove, x2, y2, Qt::NoButton, Qt::LeftButton);
    SendCanvasMouse(f, QEvent::MouseButtonRelease, x2, y2, Qt::LeftButton, Qt::NoButton);
}

// Picks a zone in the sketch's zone column.
inline void PickZoneOnCanvas(DrawForm& f, int zone)
{
    SendCanvasMouse(f, QEvent::MouseButtonPress, -92, 488 - 16 * (zone - 1), Qt::LeftButton, Qt::LeftButton);
    SendCanvasMouse(f, QEvent::MouseButtonRelease, -92, 488 - 16 * (zone - 1), Qt::LeftButton, Qt::NoButton);
}

// Zone 6 drawn beside the small office's five, and the sketch left by
// << Back, which converts it.
inline void DrawASixthZoneAndLeave(DrawForm& f)
{
    PickZoneOnCanvas(f, 6);
    DragOnCanvas(f, 750, 500, 850, 400);
    QTest::mouseClick(f.Exit, Qt::LeftButton);
}

}  // namespace korvelt::test
