#include "gui/base/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace korvelt {

int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

double pixelsToTwips(int pixels)
{
    return static_cast<double>(pixels) * TwipsPerPixel;
}

void placeTwips(QWidget* w, double left, double top, double width, double height)
{
    // Qt refuses negative sizes.
    const int pw = std::max(0, twipsToPixels(width));
    const int ph = std::max(0, twipsToPixels(height));
    w->move(twipsToPixels(left), twipsToPixels(top));
    w->resize(pw, ph);
    if (w->isWindow())
        keepOnScreen(w);
}

void moveTwips(QWidget* w, double left, double top)
{
    w->move(twipsToPixels(left), twipsToPixels(top));
    if (w->isWindow())
        keepOnScreen(w);
}

QSize windowFrameExtra(const QWidget* w)
{
    const QSize known = w->frameGeometry().size() - w->size();
    if (known.height() > 0)
        return known;
    const int border = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return QSize(2 * border, w->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
}

namespace {

// Where the window's client will lie inside the frame a window manager has
// not added yet: inside thin borders, under a title bar. Null on a platform
// without a manager (offscreen), or once the frame is known.
QPoint frameToCome(const QWidget* w)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal") || w->frameGeometry() != w->geometry())
        return {};
    const int border = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {border, w->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border};
}

}  // namespace

void keepOnScreen(QWidget* window)
{
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // Until the manager has framed the window, its position is the client's
    // (Qt knows no frame to take off): the frame will come above and left
    // of it, so a window placed at the screen's top would open with its
    // title bar above the screen.
    const QPoint inside = frameToCome(window);
    const QRect frame(window->pos() - inside, window->size() + windowFrameExtra(window));
    // Right and bottom edges give way to the left and top ones, which hold
    // the title bar and the system menu.
    const int x = std::max(area.left(), std::min(frame.x(), area.x() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.y() + area.height() - frame.height()));
    if (x != frame.x() || y != frame.y())
        window->move(QPoint(x, y) + inside);
}

void keepTitleBarOnScreen(QWidget* window)
{
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!s || !window->isVisible())
        return;
    const int top = s->availableGeometry().top();
    if (window->frameGeometry().top() < top)
        window->move(window->frameGeometry().left(), top);
}

void resizeTwips(QWidget* w, double width, double height)
{
    w->resize(std::max(0, twipsToPixels(width)), std::max(0, twipsToPixels(height)));
}

TwipsRect twipsGeometry(const QWidget* w)
{
    return {pixelsToTwips(w->x()), pixelsToTwips(w->y()), pixelsToTwips(w->width()),
            pixelsToTwips(w->height())};
}

double screenWidthTwips()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().width()) : 0;
}

double screenHeightTwips()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().height()) : 0;
}

void setLeftTwips(QWidget* w, double left) { w->move(twipsToPixels(left), w->y()); }
void setTopTwips(QWidget* w, double top) { w->move(w->x(), twipsToPixels(top)); }
void setWidthTwips(QWidget* w, double width)
{
    w->resize(std::max(0, twipsToPixels(width)), w->height());
}
void setHeightTwips(QWidget* w, double height)
{
    w->resize(w->width(), std::max(0, twipsToPixels(height)));
}

} // namespace korvelt
