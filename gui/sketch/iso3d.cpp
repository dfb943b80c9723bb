/*
 * Draws the isometric picture of the box sketch on a Canvas. IsoCanvas turns drawing-plane points
 * into window pixels, then applies the fit scale and shift. It then either draws lines, filled
 * quadrilaterals and hatching or, while measuring, only widens a pixel extent. Renderer walks the
 * levels, their floors and each level's boxes in paint order, projecting every box frame to a base
 * and a top quadrilateral before drawing walls, studs, panes, edges and roofs. DrawView can first
 * run the whole drawing in measuring mode with an identity fit to compute a scale and shift, and
 * then draws for real.
 */
#include "gui/sketch/iso3d.h"

#include "gui/project/textconv.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvelt {

namespace {

// QColor::fromRgb(QRgb) ignores the alpha byte, so every colour built here is opaque whatever the
// high byte of `rgb` holds.
QColor Rgb(unsigned rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Precondition: `zone` is 1..26; it indexes the colour table at zone - 1 with no check.
QColor ZoneColour(int zone)  // 1..26
{
    return Rgb(kZoneColors[static_cast<std::size_t>(zone - 1)]);
}

const QColor kWallColour = Rgb(kZoneColors[7] + 0x080000);  // 200, 192, 192
const QColor kOlive = ZoneColour(7);                        // 128, 128, 0
const QColor kGrey = ZoneColour(9);                         // 128, 128, 128
const QColor kPaneColour = ZoneColour(15);                  // 255, 255, 0
const QColor kBlack = Qt::black;

}  // namespace

// Resets the canvas scale only when it is not already the plain pixel scale, so calling it before
// every primitive costs little. Any twips scale or offset set elsewhere on the canvas is replaced
// before drawing.
void IsoCanvas::usePixelScale()
{
    const QSize s = c_.surfaceSize();
    const CanvasScale& sc = c_.scale();
    if (sc.twips || sc.left != 0 || sc.top != 0 || sc.width != s.width() || sc.height != s.height())
        c_.setScale(0, 0, s.width(), s.height());
}

// The drawing plane goes to pixels by moving p a quarter width right and flipping q (h - q) at
// three quarters, plus h/10. For example, w = 800, h = 600, p = q = 0 at scale 1 gives (200, 60 +
// 450) = (200, 510). The fit scale multiplies both the value and its fixed offsets, and dx_, dy_
// are added afterwards, so DrawView computes its shifts on already scaled extents.
QPointF IsoCanvas::toPixels(double p, double q) const
{
    const double w = c_.surfaceSize().width(), h = c_.surfaceSize().height();
    return {scale_ * (p + w / 4) + dx_, scale_ * (h / 10 + 0.75 * (h - q)) + dy_};
}

void IsoCanvas::startMeasuring()
{
    measuring_ = true;
    // Extents start inverted so the first measured point sets all four. When nothing is measured,
    // top stays above bottom, which DrawView checks before fitting.
    top_ = left_ = std::numeric_limits<double>::max();
    bottom_ = right_ = std::numeric_limits<double>::lowest();
}

void IsoCanvas::measure(const QPointF& p)
{
    top_ = std::min(top_, p.y());
    bottom_ = std::max(bottom_, p.y());
    left_ = std::min(left_, p.x());
    right_ = std::max(right_, p.x());
}

void IsoCanvas::clear()
{
    if (!measuring_)
        c_.cls();
}

// While measuring, both ends only widen the extent and nothing reaches the canvas.
void IsoCanvas::ISOline(double p1, double q1, double p2, double q2, QColor colour)
{
    usePixelScale();
    const QPointF a = toPixels(p1, q1), b = toPixels(p2, q2);
    if (measuring_) {
        measure(a);
        measure(b);
        return;
    }
    c_.line(a.x(), a.y(), b.x(), b.y(), colour);
}

void IsoCanvas::ISOborder(const Quad& q, QColor colour)
{
    // (i + 1) % 4 closes the outline from the fourth corner back to the first.
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF& a = q[i];
        const QPointF& b = q[(i + 1) % 4];
        ISOline(a.x(), a.y(), b.x(), b.y(), colour);
    }
}

void IsoCanvas::ISOfill(const Quad& q, QColor colour)
{
    // Corners are converted here and DrawFill receives pixels, so the fit is applied once.
    Quad px;
    for (std::size_t i = 0; i < 4; ++i)
        px[i] = toPixels(q[i].x(), q[i].y());
    DrawFill(px, colour);
}

void IsoCanvas::DrawFill(const Quad& px, QColor colour)
{
    usePixelScale();
    if (measuring_) {
        for (const QPointF& p : px)
            measure(p);
        return;
    }
    // The fill style is set to Solid only for this polygon and put back to Transparent afterwards,
    // so later shapes are not filled. The width of 2 set here stays on the canvas until the next
    // setWidth.
    c_.fillStyle = FillStyle::Solid;
    c_.fillColor = colour;
    c_.drawWidth = 2;
    std::vector<QPointF> pts;
    for (const QPointF& p : px)
        pts.emplace_back(std::nearbyint(p.x()), std::nearbyint(p.y()));
    c_.polygon(pts, c_.foreColor);
    c_.fillStyle = FillStyle::Transparent;
}

// Hatches between the edge P1-P2 and the edge P4-P3, each taken as a line y = s*x + c. Line i
// joins the points 5*i units right of P1 and right of P4, and the loop stops once the P1 end
// reaches p2, or after 1000 lines. For example, p1 = 0 and p2 = 20 give lines at 5, 10, 15 and 20,
// which is four lines. The width is set to 2 whatever the caller set.
void IsoCanvas::TransDraw(const Quad& q, QColor colour)
{
    c_.drawWidth = 2;
    const double p1 = q[0].x(), q1 = q[0].y(), p2 = q[1].x(), q2 = q[1].y();
    const double p3 = q[2].x(), q3 = q[2].y(), p4 = q[3].x(), q4 = q[3].y();
    // The run of each edge is clamped to at least 1 and rounded, so a vertical or reversed edge
    // gives no division by zero.
    const double d1 = std::nearbyint(std::max(p2 - p1, 1.0));
    const double s1 = (q2 - q1) / d1;
    const double c1 = q1 - p1 * s1;
    const double d2 = std::nearbyint(std::max(p3 - p4, 1.0));
    const double s2 = static_cast<float>((q3 - q4) / d2);
    const double c2 = q4 - p4 * s2;
    for (int i = 1; i <= 1000; ++i) {
        const double a = 5.0 * i;
        const double xa = p1 + a, ya = xa * s1 + c1;
        const double xb = p4 + a, yb = xb * s2 + c2;
        ISOline(xa, ya, xb, yb, colour);
        if (xa >= p2)
            break;
    }
}

namespace {

struct Box {
    Quad base, top;  // P1..P4 and T1..T4
};

// Holds the state of one drawing: corner, axis angles, screen offset, the running baseline and the
// current floor height. run() sets all of them and project() reads them, so project() is only
// meaningful inside run().
class Renderer {
public:
    Renderer(IsoCanvas& iso, const BoxSketch& sketch, const ViewSettings& view, float pi)
        : iso_(iso), sketch_(sketch), view_(view), pi_(pi) {}

    ViewResult run();

private:
    Box project(const BoxFrame& screen) const;
    void drawBox(const Box& b, const SideGlass& glass, int zone, bool lastFloor, bool roof);
    void wall(const QPointF& from, const QPointF& to, const Quad& face, QColor border, float fraction, bool first);
    void edges(const Box& b);
    void roof(const Box& b, int zone, int borderWidth);

    IsoCanvas& iso_;
    const BoxSketch& sketch_;
    const ViewSettings& view_;
    float pi_;
    int corner_ = kCornerLL;
    AxisAngles axes_;
    ScreenOffset off_;
    double baseline_ = 0;
    double h_ = 0;
};

// Rotates the frame's corners (x1, y1), (x3, y1), (x3, y3), (x1, y3) by the axis cosines and
// sines, then adds the corner offset and the current baseline. The top repeats the base raised by
// the floor height h_, so P1..P4 and T1..T4 line up corner for corner.
Box Renderer::project(const BoxFrame& s) const
{
    auto at = [&](double x, double y) {
        return QPointF(off_.x + x * axes_.ca - y * axes_.cb, off_.y + baseline_ + x * axes_.sa + y * axes_.sb);
    };
    Box b;
    b.base = {at(s.x1, s.y1), at(s.x3, s.y1), at(s.x3, s.y3), at(s.x1, s.y3)};
    for (std::size_t i = 0; i < 4; ++i)
        b.top[i] = QPointF(b.base[i].x(), b.base[i].y() + h_);
    return b;
}

void Renderer::edges(const Box& b)
{
    // The edge at P2, farthest from the viewer, stays hidden.
    for (std::size_t i : {0u, 2u, 3u})
        iso_.ISOline(b.base[i].x(), b.base[i].y(), b.top[i].x(), b.top[i].y(), kBlack);
}

// One wall over the edge from -> to with its studs, and panes when the
// zone has glass on that side. The first wall's studs step down by the
// rise, the second wall's up.
void Renderer::wall(const QPointF& from, const QPointF& to, const Quad& face, QColor border, float fraction,
                    bool first)
{
    const double run = to.x() - from.x();
    // In the transparent view only the first wall is hatched, which keeps the two visible walls
    // from crossing hatches. The opaque view fills both.
    if (view_.transparent) {
        if (first) {
            iso_.setWidth(1);
            iso_.TransDraw(face, kWallColour);
        }
    } else {
        iso_.ISOfill(face, kWallColour);
    }
    iso_.ISOborder(face, border);

    // A wall too narrow for a stud spacing gets none (and no division by 0).
    const double spacing = CheckedRound(run / 10, 1);
    if (spacing == 0)
        return;
    // n is about 10 drawing units for any run, and it is the step between studs. For example, run
    // 47 gives spacing 4.7 and n 10.0, so studs fall at from + 10, 20 and 30, because the loop
    // stops at to - n + 1 = from + 38. A wall running leftwards still gives n > 0 but no studs.
    // The !(n > 0) test also catches NaN.
    const double n = CheckedRound(run / spacing, 1);
    if (!(n > 0))
        return;
    const double dq = first ? from.y() - to.y() : to.y() - from.y();
    // rise is the change in q per stud step along the wall's bottom edge. Only the first wall
    // rounds it, to 0.1.
    const double rise = first ? CheckedRound(n * dq / run, 1) : n * dq / run;
    // Pane height and width both scale by sqrt(fraction), so the pane covers about `fraction` of a
    // stud bay. Fractions above 1 count as 1, and 0 or less gives no panes.
    const double s = fraction > 0 ? std::sqrt(std::min(fraction, 1.0f)) : 0;
    double y = from.y();
    int count = 0;
    for (double x = from.x() + n; x <= to.x() - n + 1; x += n) {
        ++count;
        y = first ? y - rise : y + rise;
        iso_.ISOline(x, y, x, y + h_, kOlive);
        // Panes go on the 1st, 3rd, 5th stud and so on, one bay in two.
        if (count % 2 == 1 && s > 0) {
            iso_.setWidth(2);
            const double paneHeight = h_ * s;
            // The pane top sits at 0.85 of the floor height. Its bottom is one pane height lower
            // but not below 0.1 pane height above the stud's foot. For example, h_ = 10 and
            // fraction 0.25 give s = 0.5, top y + 8.5, bottom y + 3.5, width 0.5 n.
            const double top = y + 0.85 * h_;
            double bottom = top - paneHeight;
            if (bottom < y + 0.1 * paneHeight)
                bottom = y + 0.1 * paneHeight;
            const double w = n * s;
            // The pane's far side follows the wall's slope, so the pane is a parallelogram lying
            // on the wall.
            const double slope = first ? -rise : rise;
            const Quad pane{QPointF(x, top), QPointF(x + w, top + slope), QPointF(x + w, bottom + slope),
                            QPointF(x, bottom)};
            if (!view_.transparent)
                iso_.ISOfill(pane, kPaneColour);
            iso_.ISOborder(pane, kBlack);
            iso_.setWidth(1);
        }
    }
}

// The fill or hatching is drawn at width 4 and the olive border at the caller's width. run()
// passes 2 for each floor and 3 for the final roof pass.
void Renderer::roof(const Box& b, int zone, int borderWidth)
{
    iso_.setWidth(4);
    if (view_.transparent)
        iso_.TransDraw(b.top, ZoneColour(zone));
    else
        iso_.ISOfill(b.top, ZoneColour(zone));
    iso_.setWidth(borderWidth);
    iso_.ISOborder(b.top, kOlive);
}

void Renderer::drawBox(const Box& b, const SideGlass& glass, int zone, bool lastFloor, bool roofToo)
{
    const auto& [P1, P2, P3, P4] = b.base;
    const auto& [T1, T2, T3, T4] = b.top;
    (void)P2;
    (void)T2;
    // WallsOf picks, for the view corner, which sides' glass fractions the two visible walls show.
    const CornerWalls walls = WallsOf(corner_);
    const auto fraction = [&](int e) { return glass[static_cast<std::size_t>(e)]; };

    iso_.setWidth(2);
    if (view_.transparent) {
        iso_.setWidth(1);
        iso_.ISOborder(b.base, ZoneColour(zone));
        iso_.TransDraw(b.base, ZoneColour(zone));
        // In the transparent view the top is hatched only on a level's last floor.
        if (lastFloor)
            iso_.TransDraw(b.top, ZoneColour(zone));
        iso_.setWidth(1);
        iso_.ISOborder(b.top, kBlack);
    }
    // Edges are drawn before the walls and again at width 4 after them, so the corner lines stay
    // visible over the wall fills.
    iso_.setWidth(view_.transparent ? 2 : 4);
    edges(b);
    iso_.setWidth(2);
    // The P1-P4 wall is drawn first with an olive border and its studs stepping down. The P4-P3
    // wall follows with a grey border and its studs stepping up.
    wall(P1, P4, Quad{T1, T4, P4, P1}, kOlive, fraction(walls.first), true);
    iso_.setWidth(2);
    wall(P4, P3, Quad{T4, T3, P3, P4}, kGrey, fraction(walls.second), false);
    iso_.setWidth(4);
    edges(b);
    if (roofToo)
        roof(b, zone, 2);
}

ViewResult Renderer::run()
{
    corner_ = CornerOfAzimuth(view_.azimuth);
    // The azimuth in degrees is turned to radians by dividing by 57.3.
    const float r = static_cast<float>(view_.azimuth / 57.3);
    axes_ = AxisAnglesFor(corner_, r, pi_);
    off_ = CornerOffset(corner_, view_.azimuth);
    iso_.clear();
    baseline_ = StartBaseline(sketch_.buildingHeight, sketch_.unitsFlag, view_.zWeight);

    // The zone tables hold kMaxSketchLevels levels; more are not drawn.
    const int levels = std::min<int>(static_cast<int>(sketch_.levels.size()), kMaxSketchLevels);
    // `order` is declared outside the level loop so that, after it, it still holds the top level's
    // boxes for the final roof pass.
    std::vector<FramedBox> order;
    for (int L = 1; L <= levels; ++L) {
        const BoxLevel& level = sketch_.levels[static_cast<std::size_t>(L - 1)];
        // Without a usable grid size the level keeps the last floor height.
        if (auto h = FloorHeight(level.roomHeight, sketch_.gridSize))
            h_ = *h;
        order = PaintOrder(corner_, level, view_.xWeight, view_.yWeight);
        for (int k = 1; k <= level.floors; ++k) {
            for (const FramedBox& box : order) {
                const Box b = project(ScreenFrame(corner_, box.frame));
                // k == level.floors and k >= level.floors agree here, since k never exceeds
                // floors. Both flag the level's top floor, which gets its roof.
                drawBox(b, level.glass[box.zone], box.zone, k == level.floors, k >= level.floors);
            }
            // Each floor raises the baseline by the level's floor height, so the next floor or
            // level starts on top of it.
            baseline_ += h_;
        }
    }
    if (levels > 0) {
        // The roofs of the top level once more, over everything else.
        baseline_ -= h_;
        for (const FramedBox& box : order)
            roof(project(ScreenFrame(corner_, box.frame)), box.zone, 3);
    }
    return {corner_, sketch_.buildingHeight, baseline_};
}

}  // namespace

namespace {

// Moves the span lo..hi (already scaled) into margin..size - margin as
// little as it can; a span too long keeps its start in view.
double FitShift(double lo, double hi, double size, double margin)
{
    // Moves lo up to the margin when it is below it. When that pushes hi past the far margin, the
    // larger of "pull hi back" and "keep lo at the margin" wins, so the start stays in view. For
    // example, with size 100 and margin 8: lo -10, hi 50 gives 18; lo -10, hi 120 gives max(-28,
    // 18) = 18; lo 20, hi 110 gives max(-18, -12) = -12.
    double d = lo < margin ? margin - lo : 0;
    if (hi + d > size - margin)
        d = std::max(size - margin - hi, margin - lo);
    return d;
}

}  // namespace

ViewResult DrawView(IsoCanvas& iso, const BoxSketch& sketch, const ViewSettings& view, float pi, double fitZWeight)
{
    // The identity fit lets the measuring pass see unfitted pixels. Without a fitting weight, the
    // picture is then drawn unfitted.
    iso.setFit(1, 0, 0);
    if (fitZWeight >= 0) {
        // A plan drawn high or low on the grid, or a tall building, would
        // run over an edge of the window.
        constexpr double kMargin = 8;
        ViewSettings reference = view;
        reference.zWeight = fitZWeight;
        iso.startMeasuring();
        // The measuring pass draws at the reference weight `fitZWeight`; the real pass below uses
        // the view's own weight, which moves the fitted picture up or down.
        Renderer(iso, sketch, reference, pi).run();
        iso.stopMeasuring();
        const double top = iso.measuredTop(), bottom = iso.measuredBottom();
        const double left = iso.measuredLeft(), right = iso.measuredRight();
        const QSize area = iso.canvas().surfaceSize();
        // An empty measurement leaves the identity fit.
        if (top <= bottom && left <= right) {
            double scale = 1;
            // The scale only shrinks to fit the window less two margins, never grows past 1, and
            // is floored at 0.05.
            if (bottom - top > area.height() - 2 * kMargin && bottom > top)
                scale = std::min(scale, (area.height() - 2 * kMargin) / (bottom - top));
            if (right - left > area.width() - 2 * kMargin && right > left)
                scale = std::min(scale, (area.width() - 2 * kMargin) / (right - left));
            scale = std::max(scale, 0.05);
            iso.setFit(scale, FitShift(scale * left, scale * right, area.width(), kMargin),
                       FitShift(scale * top, scale * bottom, area.height(), kMargin));
        }
    }
    return Renderer(iso, sketch, view, pi).run();
}

}  // namespace korvelt
