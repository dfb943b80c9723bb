/*
 * Draws the sketch into a fixed-size off-screen image addressed in drawing units, and shows it in
 * a widget that stretches it to the widget's size. SketchPicture maps drawing units to pixels with
 * y growing upward, paints boxes, lines, dots, circles and text with a new QPainter on each call,
 * and reads a pixel's colour back with colorAt. SketchCanvas keeps a reference to one picture and
 * draws it with zone labels and an optional dashed rubber band on top. It turns mouse events into
 * MouseDown, MouseMove and MouseUp signals carrying a button mask and drawing-unit coordinates.
 */
#include "gui/sketch/sketchpicture.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace korvelt {

namespace {

// The image size is the drawing extent times kPixelsPerUnit, fixed at compile time.
constexpr int kWidthPixels = static_cast<int>(SketchPicture::kRight - SketchPicture::kLeft) * SketchPicture::kPixelsPerUnit;
constexpr int kHeightPixels = static_cast<int>(SketchPicture::kTop - SketchPicture::kBottom) * SketchPicture::kPixelsPerUnit;

QFont PictureFont(double pointSize)
{
    QFont f;
    // Screen points at 96 dpi, on a picture of about one screen pixel per
    // pixel; no antialiasing, so letters are the exact colour drawn.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

int ButtonsOf(Qt::MouseButtons b)
{
    int n = 0;
    if (b & Qt::LeftButton)
        n |= 1;
    if (b & Qt::RightButton)
        n |= 2;
    if (b & Qt::MiddleButton)
        n |= 4;
    return n;
}

}  // namespace

SketchPicture::SketchPicture() : image_(kWidthPixels, kHeightPixels, QImage::Format_RGB32)
{
    clear();
}

void SketchPicture::clear()
{
    // White is not a zone colour, so colorAt on a cleared picture finds no zone.
    image_.fill(QColor(Qt::white));
}

QPointF SketchPicture::toPixel(double x, double y) const
{
    // y is flipped: kTop maps to pixel row 0, so larger y values lie higher on the image.
    return {(x - kLeft) * kPixelsPerUnit, (kTop - y) * kPixelsPerUnit};
}

void SketchPicture::fillBox(double x1, double y1, double x2, double y2, QRgb color)
{
    QPainter p(&image_);
    p.fillRect(QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized(), QColor(color));
}

void SketchPicture::outlineBox(double x1, double y1, double x2, double y2, QRgb color, Qt::PenStyle style)
{
    QPainter p(&image_);
    p.setPen(QPen(QColor(color), 1, style));
    p.setBrush(Qt::NoBrush);
    QRectF r = QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized();
    // One pixel is taken off the width and height so the 1-pixel outline falls inside the box
    // rather than on its far edges.
    r.setWidth(std::max(0.0, r.width() - 1));
    r.setHeight(std::max(0.0, r.height() - 1));
    p.drawRect(r);
}

void SketchPicture::line(double x1, double y1, double x2, double y2, QRgb color, Qt::PenStyle style, int width)
{
    QPainter p(&image_);
    p.setPen(QPen(QColor(color), width, style));
    p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
}

void SketchPicture::point(double x, double y, QRgb color, int width)
{
    const QPointF px = toPixel(x, y);
    const int w = std::max(1, width);
    // A dot w pixels wide is centred on the pixel holding (x, y); for an even width such as 2, the
    // extra pixel falls to the right and below.
    const int ix = static_cast<int>(std::floor(px.x())) - (w - 1) / 2;
    const int iy = static_cast<int>(std::floor(px.y())) - (w - 1) / 2;
    QPainter p(&image_);
    p.fillRect(QRect(ix, iy, w, w), QColor(color));
}

void SketchPicture::circle(double x, double y, double radius, QRgb color, int width)
{
    QPainter p(&image_);
    p.setPen(QPen(QColor(color), width));
    p.setBrush(Qt::NoBrush);
    const double r = radius * kPixelsPerUnit;
    p.drawEllipse(toPixel(x, y), r, r);
}

void SketchPicture::text(double x, double y, const QString& s, QRgb color, double pointSize)
{
    QPainter p(&image_);
    p.setFont(PictureFont(pointSize));
    p.setPen(QColor(color));
    // The 1x1 rectangle with TextDontClip anchors the text's top-left corner at (x, y).
    p.drawText(QRectF(toPixel(x, y), QSizeF(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
}

double SketchPicture::textWidth(const QString& s, double pointSize) const
{
    // The advance in pixels is divided back into drawing units; it matches what text draws because
    // both use PictureFont.
    return QFontMetricsF(PictureFont(pointSize)).horizontalAdvance(s) / kPixelsPerUnit;
}

QRgb SketchPicture::colorAt(double x, double y) const
{
    const QPointF px = toPixel(x, y);
    const int ix = static_cast<int>(std::floor(px.x()));
    const int iy = static_cast<int>(std::floor(px.y()));
    // A point outside the image reads as white, like an empty cell.
    if (ix < 0 || iy < 0 || ix >= image_.width() || iy >= image_.height())
        return qRgb(255, 255, 255);
    // Alpha is masked off so the result compares directly with the 0xRRGGBB zone colours.
    return image_.pixel(ix, iy) & 0xFFFFFF;
}

SketchCanvas::SketchCanvas(const SketchPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setMouseTracking(true);
    // paintEvent covers the whole widget with the image, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SketchCanvas::setBand(Band kind, double x1, double y1, double x2, double y2)
{
    band_ = kind;
    bx1_ = x1;
    by1_ = y1;
    bx2_ = x2;
    by2_ = y2;
    update();
}

QPointF SketchCanvas::toUnits(QPointF pos) const
{
    // Sizes are held at 1 or more so a collapsed widget never divides by zero.
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    return {SketchPicture::kLeft + pos.x() / w * (SketchPicture::kRight - SketchPicture::kLeft),
            SketchPicture::kTop - pos.y() / h * (SketchPicture::kTop - SketchPicture::kBottom)};
}

QPointF SketchCanvas::toWidget(double x, double y) const
{
    return {(x - SketchPicture::kLeft) / (SketchPicture::kRight - SketchPicture::kLeft) * width(),
            (SketchPicture::kTop - y) / (SketchPicture::kTop - SketchPicture::kBottom) * height()};
}

void SketchCanvas::setLabels(std::vector<Label> labels)
{
    labels_ = std::move(labels);
    update();
}

void SketchCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), picture_.image());
    QFont f = font();
    f.setPointSizeF(7.5);
    p.setFont(f);
    for (const Label& l : labels_) {
        // Label text is white on dark fills and black on light ones, judged by the fill's grey
        // level.
        const bool dark = qGray(l.fill) < 128;
        p.setPen(dark ? Qt::white : Qt::black);
        p.drawText(QRectF(toWidget(l.x, l.y), QSizeF(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, l.text);
    }
    if (band_ == Band::None)
        return;
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    const QPointF a = toWidget(bx1_, by1_);
    const QPointF b = toWidget(bx2_, by2_);
    if (band_ == Band::Line)
        p.drawLine(a, b);
    else
        p.drawRect(QRectF(a, b).normalized());
}

void SketchCanvas::mousePressEvent(QMouseEvent* e)
{
    const QPointF u = toUnits(e->position());
    // Press and release report only the button that changed, while a move reports every button
    // held, each as a 1/2/4 mask.
    emit MouseDown(ButtonsOf(e->button()), u.x(), u.y());
}

void SketchCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF u = toUnits(e->position());
    emit MouseMove(ButtonsOf(e->buttons()), u.x(), u.y());
}

void SketchCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF u = toUnits(e->position());
    emit MouseUp(ButtonsOf(e->button()), u.x(), u.y());
}

}  // namespace korvelt
