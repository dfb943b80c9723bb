#pragma once
// A user's click as the window system delivers it, for tests whose dialog
// services show their boxes as real modal windows (ShowTestModalBox): the
// press, and the release after it, which a box the press brings up takes
// (the window it blocks drops it, as a real box makes it do). Then the
// input a question held is carried out.
#include "gui/base/dialogs.h"
#include "gui/base/leavecheck.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace korvelt::test {

inline void WaitForHeldInput()
{
    while (HeldInputWaiting())
        QCoreApplication::sendPostedEvents();
}

inline void ClickAsUser(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
    // The click may end the window (its OK).
    const QPointer<QWindow> win = w->window()->windowHandle();
    if (win == nullptr)
        return;
    const QPoint at = win->mapFromGlobal(w->mapToGlobal(w->rect().center()));
    bool released = false;
    WhileNextTestBoxShown([&] {
        if (win)
            QTest::mouseRelease(win, Qt::LeftButton, {}, at);
        released = true;
    });
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    WhileNextTestBoxShown(nullptr);
    if (!released && win)
        QTest::mouseRelease(win, Qt::LeftButton, {}, at);
    WaitForHeldInput();
}

}  // namespace korvelt::test
