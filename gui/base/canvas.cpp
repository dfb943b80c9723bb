/*
 * Implements the canvas by painting each drawing call into picture_ at once and keeping a
 * Primitive that describes it. setSurfaceSize, render, toImage and printCanvas replay that list
 * through a Mapper onto any rectangle. start() copies the drawing state and the scale into a new
 * primitive; add() paints it, calls changed and trims the list. Once the list grows past
 * ReplayLimit, the picture becomes base_, which paintBackground draws under the replay.
 * CanvasWidget shows the picture, rebuilds it on resize or on a change of pixel density, and turns
 * mouse positions into user coordinates.
 */
#include "gui/base/canvas.h"

#include "gui/base/twips.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace korvelt {

namespace {

// Points become pixels at 96 per inch: 8.25 pt gives 11 pixels.
constexpr double PointsToPixels = 96.0 / 72.0;

// Maps one primitive's user coordinates onto a target rectangle that stands
// for the whole surface.
struct Mapper {
    QSize surface;
    QRectF target;

    // The ratio of target to surface; a target twice the surface's width doubles pen widths and
    // twips radii, and fy likewise scales font height.
    double fx() const { return target.width() / surface.width(); }
    double fy() const { return target.height() / surface.height(); }

    QPointF map(const CanvasScale& s, QPointF u) const
    {
        if (s.twips)
            return {target.x() + u.x() / double(TwipsPerPixel) * fx(),
                    target.y() + u.y() / double(TwipsPerPixel) * fy()};
        // User scale example: setScale(0, 10, 100, 0) gives top 10 and height -10, so y 0 maps to
        // (0 - 10) / -10 = 1, the target's bottom edge.
        return {target.x() + (u.x() - s.left) / s.width * target.width(),
                target.y() + (u.y() - s.top) / s.height * target.height()};
    }
    double radius(const CanvasScale& s, double r) const
    {
        // A user-scale radius is measured in horizontal units: a scale width of 100 over a
        // 400-pixel target turns radius 10 into 40 pixels.
        return s.twips ? r / double(TwipsPerPixel) * fx() : r / std::abs(s.width) * target.width();
    }
};

QFont fontAt(double pointSize, double factor)
{
    QFont f;
    // Rounded to whole pixels and never below 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * PointsToPixels * factor))));
    return f;
}

Qt::BrushStyle brushStyleOf(FillStyle s)
{
    switch (s) {
    case FillStyle::Solid: return Qt::SolidPattern;
    case FillStyle::Transparent: return Qt::NoBrush;
    case FillStyle::Horizontal: return Qt::HorPattern;
    case FillStyle::Vertical: return Qt::VerPattern;
    case FillStyle::UpwardDiagonal: return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal: return Qt::FDiagPattern;
    case FillStyle::Cross: return Qt::CrossPattern;
    case FillStyle::DiagonalCross: return Qt::DiagCrossPattern;
    }
    // Reached only for a value outside the named cases.
    return Qt::NoBrush;
}

void paintPrimitive(QPainter& p, const Primitive& pr, const Mapper& m, bool raster)
{
    // The exclusive-or raster operation is used only on a raster engine; elsewhere Xor primitives
    // are drawn as plain copies.
    p.setCompositionMode(pr.mode == DrawMode::Xor && raster
                             ? QPainter::RasterOp_SourceXorDestination
                             : QPainter::CompositionMode_SourceOver);
    // The pen width follows the target's horizontal scale, rounded, at least 1 pixel.
    const int w = std::max(1, static_cast<int>(std::lround(pr.width * m.fx())));
    QPen pen(pr.pen, w);
    // Dashes and dots only apply to thin lines.
    if (pr.width <= 1)
        pen.setStyle(pr.style == LineStyle::Dash  ? Qt::DashLine
                     : pr.style == LineStyle::Dot ? Qt::DotLine
                                                  : Qt::SolidLine);
    p.setPen(pen);
    // An invalid fill gives an empty brush, so the shape has no interior.
    p.setBrush(pr.fill.isValid() ? QBrush(pr.fill, brushStyleOf(pr.fillStyle)) : QBrush());

    std::vector<QPointF> pts;
    for (const QPointF& u : pr.points)
        pts.push_back(m.map(pr.scale, u));

    switch (pr.kind) {
    case Primitive::Kind::Line:
        p.drawLine(pts[0], pts[1]);
        break;
    case Primitive::Kind::Box:
        p.drawRect(QRectF(pts[0], pts[1]).normalized());
        break;
    case Primitive::Kind::Point:
        // A wide point becomes a disc of diameter w in the pen colour, drawn without an outline.
        if (w <= 1) {
            p.drawPoint(pts[0]);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(pr.pen);
            p.drawEllipse(pts[0], w / 2.0, w / 2.0);
        }
        break;
    case Primitive::Kind::Circle: {
        const double r = m.radius(pr.scale, pr.radius);
        p.drawEllipse(pts[0], r, r);
        break;
    }
    case Primitive::Kind::Text:
        p.setFont(fontAt(pr.fontSize, m.fy()));
        // A 1x1 rectangle with TextDontClip sets the text's top left at the point without clipping
        // it.
        p.drawText(QRectF(pts[0], QSizeF(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   pr.text);
        break;
    case Primitive::Kind::Polygon:
        p.drawPolygon(pts.data(), static_cast<int>(pts.size()));
        break;
    }
}

bool isRaster(const QPainter& p)
{
    // paintEngine() can be null for a painter that is not active, which counts as not raster.
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
}

} // namespace

QColor qbColor(int i)
{
    static const QRgb palette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255)};
    // Any index outside 0..15 gives black.
    return (i >= 0 && i < 16) ? QColor(palette[i]) : QColor(Qt::black);
}

bool Primitive::operator==(const Primitive& o) const
{
    // Every field must match exactly, including the scale; add() uses this to find the earlier
    // copy of an exclusive-or primitive.
    return kind == o.kind && points == o.points && radius == o.radius && text == o.text && pen == o.pen
           && fill == o.fill && fillStyle == o.fillStyle && width == o.width && style == o.style
           && mode == o.mode && fontSize == o.fontSize && scale.twips == o.scale.twips
           && scale.left == o.scale.left && scale.top == o.scale.top && scale.width == o.scale.width
           && scale.height == o.scale.height;
}

Canvas::Canvas(QSize surfacePixels)
{
    setSurfaceSize(surfacePixels);
}

void Canvas::paintBackground(QPainter& p, const QRectF& target) const
{
    p.fillRect(target, back_);
    if (!base_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, base_);
    }
}

void Canvas::setSurfaceSize(QSize pixels, double devicePixelRatio)
{
    // Sizes below 1 are raised to 1, so Mapper and toUser never divide by zero.
    size_ = pixels.expandedTo(QSize(1, 1));
    dpr_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Device size: 200x100 logical pixels at ratio 1.5 give a 300x150 image.
    const QSize device(std::max(1, static_cast<int>(std::lround(size_.width() * dpr_))),
                       std::max(1, static_cast<int>(std::lround(size_.height() * dpr_))));
    picture_ = QImage(device, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(dpr_);
    picture_.fill(back_);
    QPainter p(&picture_);
    // Replay works in logical coordinates; the image's pixel ratio makes the painter cover its
    // device pixels.
    const QRectF whole(QPointF(0, 0), QSizeF(size_));
    if (!base_.isNull())
        paintBackground(p, whole);
    const Mapper m{size_, whole};
    for (const Primitive& pr : prims_)
        paintPrimitive(p, pr, m, true);
    p.end();
    if (changed)
        changed();
}

void Canvas::setScale(double x1, double y1, double x2, double y2)
{
    // A scale without extent maps nothing; keep the one in force.
    if (x1 == x2 || y1 == y2 || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1))
        return;
    // The extent is kept signed, so a y1 above y2 makes y grow upwards.
    scale_ = CanvasScale{false, x1, y1, x2 - x1, y2 - y1};
}

void Canvas::setTwipsScale()
{
    // The default CanvasScale is twips.
    scale_ = CanvasScale{};
}

double Canvas::scaleLeft() const { return scale_.twips ? 0 : scale_.left; }
double Canvas::scaleTop() const { return scale_.twips ? 0 : scale_.top; }
// In twips the extent is the current surface size in twips, so it follows resizes.
double Canvas::scaleWidth() const { return scale_.twips ? size_.width() * double(TwipsPerPixel) : scale_.width; }
double Canvas::scaleHeight() const { return scale_.twips ? size_.height() * double(TwipsPerPixel) : scale_.height; }

QPointF Canvas::toPixels(QPointF user) const
{
    return Mapper{size_, QRectF(QPointF(0, 0), QSizeF(size_))}.map(scale_, user);
}

QPointF Canvas::toUser(QPointF px) const
{
    // The inverse of map over the whole surface, in logical pixels, so mouse positions need no
    // pixel ratio.
    return {scaleLeft() + px.x() / size_.width() * scaleWidth(),
            scaleTop() + px.y() / size_.height() * scaleHeight()};
}

void Canvas::setBackColor(const QColor& c)
{
    back_ = c;
    cls();
}

void Canvas::cls()
{
    prims_.clear();
    // Dropping base_ also removes drawing that was folded into it past ReplayLimit.
    base_ = QImage();
    picture_.fill(back_);
    currentX = scaleLeft();
    currentY = scaleTop();
    if (changed)
        changed();
}

Primitive Canvas::start(Primitive::Kind k, const QColor& c) const
{
    Primitive pr;
    pr.kind = k;
    // An invalid colour means foreColor.
    pr.pen = c.isValid() ? c : foreColor;
    // With a transparent style the fill stays invalid, so the shape gets no brush.
    if (fillStyle != FillStyle::Transparent) {
        pr.fill = fillColor;
        pr.fillStyle = fillStyle;
    }
    pr.width = std::max(1, drawWidth);
    pr.style = drawStyle;
    pr.mode = drawMode;
    pr.fontSize = fontSize;
    // The scale is copied, so a later setScale does not move this primitive on replay.
    pr.scale = scale_;
    return pr;
}

void Canvas::add(Primitive prim)
{
    QPainter p(&picture_);
    // It is painted before any trimming, so a cancelled Xor pair still erases itself on the
    // picture.
    paintPrimitive(p, prim, Mapper{size_, QRectF(QPointF(0, 0), QSizeF(size_))}, true);
    p.end();
    if (changed)
        changed();
    // Recording skips both the Xor cancelling and the ReplayLimit folding.
    if (recording_) {
        prims_.push_back(std::move(prim));
        return;
    }
    // Exclusive-or drawing commutes with itself, so a primitive drawn again
    // within a run of such drawing wipes the earlier one: neither is kept.
    if (prim.mode == DrawMode::Xor) {
        // The search goes back at most 64 primitives and stops at the first non-Xor one, so a pair
        // split by copy drawing is kept whole.
        constexpr int Lookback = 64;
        int seen = 0;
        for (auto it = prims_.rbegin(); it != prims_.rend() && it->mode == DrawMode::Xor && seen < Lookback;
             ++it, ++seen)
            if (*it == prim) {
                // std::next(it).base() is the forward iterator to the same element as it.
                prims_.erase(std::next(it).base());
                return;
            }
    }
    prims_.push_back(std::move(prim));
    if (prims_.size() > ReplayLimit) {
        // The picture so far becomes the background; with pixel ratio 1 it is used as plain pixels
        // when stretched into a target.
        base_ = picture_.copy();
        base_.setDevicePixelRatio(1.0);
        prims_.clear();
    }
}

void Canvas::line(double x1, double y1, double x2, double y2, QColor c)
{
    Primitive pr = start(Primitive::Kind::Line, c);
    // Lines never get an interior, whatever fillStyle is.
    pr.fill = QColor();
    pr.points = {{x1, y1}, {x2, y2}};
    add(std::move(pr));
    currentX = x2;
    currentY = y2;
}

void Canvas::lineTo(double x2, double y2, QColor c)
{
    line(currentX, currentY, x2, y2, c);
}

void Canvas::box(double x1, double y1, double x2, double y2, QColor c, bool filled)
{
    Primitive pr = start(Primitive::Kind::Box, c);
    if (filled) {
        // A filled box is solid in its pen colour, ignoring fillStyle and fillColor.
        pr.fill = pr.pen;
        pr.fillStyle = FillStyle::Solid;
    }
    pr.points = {{x1, y1}, {x2, y2}};
    add(std::move(pr));
    currentX = x2;
    currentY = y2;
}

void Canvas::pset(double x, double y, QColor c)
{
    Primitive pr = start(Primitive::Kind::Point, c);
    pr.fill = QColor();
    pr.points = {{x, y}};
    add(std::move(pr));
    currentX = x;
    currentY = y;
}

void Canvas::circle(double x, double y, double radius, QColor c)
{
    Primitive pr = start(Primitive::Kind::Circle, c);
    pr.points = {{x, y}};
    // A negative radius is taken as its size.
    pr.radius = std::abs(radius);
    add(std::move(pr));
    currentX = x;
    currentY = y;
}

void Canvas::polygon(const std::vector<QPointF>& pts, QColor c)
{
    // Fewer than two points draw nothing; a polygon never moves the current position.
    if (pts.size() < 2)
        return;
    Primitive pr = start(Primitive::Kind::Polygon, c);
    pr.points = pts;
    add(std::move(pr));
}

void Canvas::print(const QString& text, bool newline)
{
    Primitive pr = start(Primitive::Kind::Text, QColor());
    pr.fill = QColor();
    pr.points = {{currentX, currentY}};
    pr.text = text;
    add(std::move(pr));
    if (newline) {
        currentX = scaleLeft();
        // The next line goes back to the left edge and one font height further the way y grows;
        // with a top of 10 and a height of -10, y decreases.
        currentY += textHeight(text) * (scaleHeight() < 0 ? -1 : 1);
    } else {
        currentX += textWidth(text) * (scaleWidth() < 0 ? -1 : 1);
    }
}

double Canvas::textWidth(const QString& text) const
{
    // Measured in surface pixels, then turned into user units: 50 pixels on a 200-pixel surface
    // with scale width 100 give 25.
    const double px = QFontMetricsF(fontAt(fontSize, 1)).horizontalAdvance(text);
    return px * std::abs(scaleWidth()) / size_.width();
}

double Canvas::textHeight(const QString& text) const
{
    (void)text;  // one line: the font's height
    const double px = QFontMetricsF(fontAt(fontSize, 1)).height();
    return px * std::abs(scaleHeight()) / size_.height();
}

QColor Canvas::point(double x, double y) const
{
    // toPixels gives logical pixels; the ratio turns them into device pixels of picture_. A point
    // off the picture gives an invalid colour.
    const QPointF px = toPixels({x, y}) * dpr_;
    const int ix = static_cast<int>(std::floor(px.x()));
    const int iy = static_cast<int>(std::floor(px.y()));
    if (ix < 0 || iy < 0 || ix >= picture_.width() || iy >= picture_.height())
        return {};
    return picture_.pixelColor(ix, iy);
}

void Canvas::render(QPainter& p, const QRectF& target) const
{
    p.save();
    // The clip keeps drawing past the surface's edges out of the rest of the target.
    p.setClipRect(target);
    paintBackground(p, target);
    const Mapper m{size_, target};
    // Xor is honoured only when this painter is raster.
    const bool raster = isRaster(p);
    for (const Primitive& pr : prims_)
        paintPrimitive(p, pr, m, raster);
    p.restore();
}

QImage Canvas::toImage(QSize pixels) const
{
    QImage img(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&img);
    render(p, QRectF(QPointF(0, 0), QSizeF(img.size())));
    return img;
}

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent), canvas_(size())
{
    // paintEvent always covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Every change of the canvas schedules a repaint.
    canvas_.changed = [this] { update(); };
}

bool CanvasWidget::event(QEvent* e)
{
    // Moved to a screen of another pixel density: redraw at its density.
    if (e->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != canvas_.devicePixelRatio())
        canvas_.setSurfaceSize(size(), devicePixelRatioF());
    return QWidget::event(e);
}

void CanvasWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A window printed with its controls paints here on the printer: the
    // drawing goes there as lines and text, not as the screen's picture.
    if (!isRaster(p)) {
        canvas_.render(p, QRectF(rect()));
        return;
    }
    // The picture carries its pixel ratio, so it fills the widget at logical size.
    p.drawImage(QPointF(0, 0), canvas_.picture());
}

void CanvasWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Rebuilds the picture at the new size from base_ and the kept primitives.
    canvas_.setSurfaceSize(size(), devicePixelRatioF());
}

namespace {

int buttonCode(Qt::MouseButtons b)
{
    // Press and release report the one button; move reports the buttons held, 0 when none are.
    return (b.testFlag(Qt::LeftButton) ? 1 : 0) | (b.testFlag(Qt::RightButton) ? 2 : 0)
           | (b.testFlag(Qt::MiddleButton) ? 4 : 0);
}

} // namespace

void CanvasWidget::mousePressEvent(QMouseEvent* e)
{
    const QPointF u = canvas_.toUser(e->position());
    emit MouseDown(buttonCode(e->button()), u.x(), u.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF u = canvas_.toUser(e->position());
    emit MouseMove(buttonCode(e->buttons()), u.x(), u.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF u = canvas_.toUser(e->position());
    emit MouseUp(buttonCode(e->button()), u.x(), u.y());
}

bool hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void usePdfWhenNoPrinter(QPrinter& printer, const QString& pdfPath)
{
    if (!hasPrinter()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
}

bool printCanvas(const Canvas& canvas, QPrinter& printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRectF page = p.viewport();
    const QSize s = canvas.surfaceSize();
    // Fit factor: a 800x1000 page and a 200x100 surface give min(4, 10) = 4 and an 800x400 target
    // at the page's top left.
    const double k = std::min(page.width() / s.width(), page.height() / s.height());
    const QRectF target(page.topLeft(), QSizeF(s.width() * k, s.height() * k));
    const auto& prims = canvas.primitives();
    // Any Xor primitive sends the whole canvas through an image.
    const bool xor_ = std::any_of(prims.begin(), prims.end(),
                                  [](const Primitive& pr) { return pr.mode == DrawMode::Xor; });
    if (!xor_) {
        canvas.render(p, target);
        return p.end();
    }
    // Drawn through an image so that exclusive-or drawing prints as shown;
    // at most four times the surface's own resolution.
    const double r = std::min(k, 4.0);
    // With k = 4 the image is 800x400; the sizes are truncated to whole pixels.
    const QImage img = canvas.toImage(QSize(static_cast<int>(s.width() * r),
                                            static_cast<int>(s.height() * r)));
    p.drawImage(target, img);
    return p.end();
}

} // namespace korvelt
