#pragma once
// Window positions and sizes are written in twips. This is the one place
// they become pixels: 15 twips per pixel, the ratio at 96 DPI (Qt's logical
// pixels keep that ratio on high-DPI screens).
#include <QRect>
#include <QSize>

class QWidget;

namespace korvelt {

constexpr int TwipsPerPixel = 15;

// Nearest pixel, halves away from zero.
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// Places a widget in its parent by twips. For a window the position is its
// frame's on the screen and the size is its client area.
void placeTwips(QWidget* w, double left, double top, double width, double height);
void moveTwips(QWidget* w, double left, double top);
void resizeTwips(QWidget* w, double width, double height);
TwipsRect twipsGeometry(const QWidget* w);

// The primary screen's size, for windows placed relative to it.
double screenWidthTwips();
double screenHeightTwips();

// Moves a window so that its frame lies on its screen's work area, the
// title bar first when the window is larger than the area. Twips placement
// of a window ends here, so no computed position can hide a window.
void keepOnScreen(QWidget* window);
// Moves a shown window down when its frame's top (the title bar) lies above
// the screen's work area; nothing else.
void keepTitleBarOnScreen(QWidget* window);
// The frame's share of a window's outer size; before the window manager has
// framed the window, a title bar and thin borders are assumed, so that a
// window sized to the screen keeps its title bar when the frame arrives.
QSize windowFrameExtra(const QWidget* window);

// Single properties, for code that changes one of them.
void setLeftTwips(QWidget* w, double left);
void setTopTwips(QWidget* w, double top);
void setWidthTwips(QWidget* w, double width);
void setHeightTwips(QWidget* w, double height);

} // namespace korvelt
