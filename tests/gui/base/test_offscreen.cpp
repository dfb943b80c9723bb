/*
 * Checks the tests run on Qt's offscreen platform, where widgets still show and render.
 */
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Offscreen, WidgetsWorkWithoutADisplay)
{
    QWidget w;
    w.resize(200, 100);
    w.show();
    EXPECT_EQ(QGuiApplication::platformName(), QString("offscreen"));
    EXPECT_EQ(w.grab().width(), 200);
}
