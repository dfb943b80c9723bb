#include "gui/base/twips.h"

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
}

void moveTwips(QWidget* w, double left, double top)
{
    w->move(twipsToPixels(left), twipsToPixels(top));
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
