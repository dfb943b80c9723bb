#pragma once
// The isometric picture of the building: drawing primitives on a canvas in
// drawing-plane units (p to the right at full scale, q upwards at three
// quarters, origin a quarter in from the left and 15 % up from the bottom),
// and the drawing of the box model (box3d.h) with them.
#include "gui/base/canvas.h"
#include "gui/sketch/box3d.h"

#include <QPointF>
#include <array>

namespace korvelt {

using Quad = std::array<QPointF, 4>;

// The primitives of the 3D window, drawing on a canvas whose scale is its
// surface pixels (set on every call).
class IsoCanvas {
public:
    explicit IsoCanvas(Canvas& c) : c_(c) {}

    Canvas& canvas() { return c_; }
    void setWidth(int w) { c_.drawWidth = w; }

    // Drawing plane to window pixels, then scaled and moved by the fitting.
    QPointF toPixels(double p, double q) const;

    // While measuring, the primitives draw nothing and only widen the
    // extent (in pixels) of what they would draw.
    void startMeasuring();
    void stopMeasuring() { measuring_ = false; }
    double measuredTop() const { return top_; }
    double measuredBottom() const { return bottom_; }
    double measuredLeft() const { return left_; }
    double measuredRight() const { return right_; }
    // The fitting: pixels are scaled by `scale`, then moved by dx, dy.
    void setFit(double scale, double dx, double dy)
    {
        scale_ = scale;
        dx_ = dx;
        dy_ = dy;
    }
    // Clears the picture (nothing while measuring).
    void clear();

    void ISOfill(const Quad& q, QColor colour);
    void ISOborder(const Quad& q, QColor colour);
    void ISOline(double p1, double q1, double p2, double q2, QColor colour);
    // A filled quadrilateral in window pixels, rounded to whole pixels.
    void DrawFill(const Quad& px, QColor colour);
    // Hatching from the edge P1-P2 to the edge P4-P3, every 5 units.
    void TransDraw(const Quad& q, QColor colour);

private:
    void usePixelScale();
    void measure(const QPointF& p);
    Canvas& c_;
    bool measuring_ = false;
    double top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
    double scale_ = 1, dx_ = 0, dy_ = 0;
};

// What a drawing leaves behind.
struct ViewResult {
    int corner = kCornerLL;
    double buildingHeight = 0;
    double baseline = 0;  // of the top level's last whole floor
};

// Clears the canvas and draws the whole building: levels upwards, floors
// upwards, boxes farthest first, and the roofs of the top level once more.
// With a fitting weight (0 or more) the picture is first fitted so that,
// drawn at that vertical weight, the whole building would be in view:
// moved as little as needed, and made smaller only when it is larger than
// the window; the view's own weight then moves it up or down from there.
ViewResult DrawView(IsoCanvas& iso, const BoxSketch& sketch, const ViewSettings& view, float pi,
                    double fitZWeight = -1);

}  // namespace korvelt
