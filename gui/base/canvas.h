#pragma once
// One drawing surface for charts, the sketch and the 3D view.
//
// Drawing is given in user coordinates: twips of the surface by default, or
// the range set by setScale(x1, y1, x2, y2), where (x1, y1) is the top left
// corner and (x2, y2) the bottom right one (so y grows upwards when y1 > y2).
// Every operation is painted at once into a retained picture of the surface
// (which can be read back, shown on a widget, printed or saved) and kept as
// a primitive, so the drawing can be replayed at another size or printed.
//
// What is kept is bounded: exclusive-or drawing that wipes itself (a rubber
// band) is dropped, and past ReplayLimit primitives the picture so far
// becomes the background the later primitives are replayed over. A test
// that checks what was drawn turns recording on, which keeps every
// primitive since the last cls():
//
//   Canvas c(QSize(200, 100));
//   c.setRecording(true);
//   c.line(0, 0, 1500, 0);
//   EXPECT_EQ(c.primitives().size(), 1u);
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace korvelt {

enum class FillStyle {
    Solid = 0, Transparent = 1, Horizontal = 2, Vertical = 3,
    UpwardDiagonal = 4, DownwardDiagonal = 5, Cross = 6, DiagonalCross = 7,
};
enum class LineStyle { Solid = 0, Dash = 1, Dot = 2 };
enum class DrawMode { Copy, Xor };  // Xor: drawing the same thing twice removes it

// Colour i (0..15) of the classic 16-colour palette; black outside.
QColor qbColor(int i);

struct CanvasScale {
    bool twips = true;  // surface twips; the numbers below are then unused
    double left = 0, top = 0, width = 1, height = 1;
};

struct Primitive {
    enum class Kind { Line, Box, Point, Circle, Text, Polygon };
    Kind kind = Kind::Line;
    std::vector<QPointF> points;  // user coordinates; a box holds two corners
    double radius = 0;            // circle, in horizontal user units
    QString text;
    QColor pen;                   // line and outline colour
    QColor fill;                  // interior; invalid when there is none
    FillStyle fillStyle = FillStyle::Transparent;
    int width = 1;                // pen width in pixels
    LineStyle style = LineStyle::Solid;
    DrawMode mode = DrawMode::Copy;
    double fontSize = 8.25;       // points
    CanvasScale scale;            // the scale in force when it was drawn

    bool operator==(const Primitive&) const;
};

class Canvas {
public:
    explicit Canvas(QSize surfacePixels = QSize(1, 1));

    // Resizing keeps the drawing: the retained picture is redrawn from the
    // kept primitives at the new size. The size is in logical pixels; the
    // picture holds `devicePixelRatio` device pixels for each, so lines stay
    // sharp on a high-density screen.
    void setSurfaceSize(QSize pixels, double devicePixelRatio = 1.0);
    QSize surfaceSize() const { return size_; }
    double devicePixelRatio() const { return dpr_; }

    // Primitives kept for replay without recording; older drawing lives on
    // in the picture.
    static constexpr std::size_t ReplayLimit = 10000;
    // Keeps every primitive drawn (for tests); off by default.
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }

    void setScale(double x1, double y1, double x2, double y2);
    void setTwipsScale();
    const CanvasScale& scale() const { return scale_; }
    double scaleLeft() const;
    double scaleTop() const;
    double scaleWidth() const;
    double scaleHeight() const;
    QPointF toPixels(QPointF user) const;
    QPointF toUser(QPointF pixels) const;

    // Drawing state, as a window's drawing properties.
    QColor foreColor = Qt::black;
    QColor fillColor = Qt::black;
    FillStyle fillStyle = FillStyle::Transparent;
    int drawWidth = 1;
    LineStyle drawStyle = LineStyle::Solid;
    DrawMode drawMode = DrawMode::Copy;
    double fontSize = 8.25;
    double currentX = 0, currentY = 0;

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);  // clears the surface, as it does on a window

    // Clears the drawing and moves the current position to the top left.
    void cls();
    // A colour left invalid means foreColor. Lines and boxes end with the
    // current position at their second point.
    void line(double x1, double y1, double x2, double y2, QColor c = {});
    void lineTo(double x2, double y2, QColor c = {});
    // An outline box takes its interior from fillStyle and fillColor; a
    // filled box is filled entirely with its colour.
    void box(double x1, double y1, double x2, double y2, QColor c = {}, bool filled = false);
    void pset(double x, double y, QColor c = {});
    void circle(double x, double y, double radius, QColor c = {});
    // Outline in the colour, interior from fillStyle and fillColor.
    void polygon(const std::vector<QPointF>& pts, QColor c = {});
    // Text with its top left corner at the current position; then the
    // position moves to the next line, or past the text when newline is false.
    void print(const QString& text, bool newline = true);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("Ag")) const;

    // Colour of the retained picture at a point; invalid outside the surface.
    QColor point(double x, double y) const;

    // The primitives since the last cls(): all of them while recording,
    // otherwise those kept for replay.
    const std::vector<Primitive>& primitives() const { return prims_; }
    // The retained picture, in device pixels (see setSurfaceSize).
    const QImage& picture() const { return picture_; }

    // Replays the drawing into `target` (of a painter on any device); the
    // surface maps onto it as a whole.
    void render(QPainter& p, const QRectF& target) const;
    QImage toImage(QSize pixels) const;

    // Called after every change, e.g. to repaint the widget showing it.
    std::function<void()> changed;

private:
    void add(Primitive prim);
    Primitive start(Primitive::Kind k, const QColor& c) const;

    void paintBackground(QPainter& p, const QRectF& target) const;

    QSize size_;
    double dpr_ = 1.0;
    CanvasScale scale_;
    QColor back_ = Qt::white;
    QImage picture_;
    QImage base_;  // the drawing before prims_, once ReplayLimit was passed
    bool recording_ = false;
    std::vector<Primitive> prims_;
};

// A picture box: shows a canvas that follows the widget's size, and reports
// mouse presses, moves and releases in the canvas's user coordinates
// (button 1 left, 2 right, 4 middle).
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr);
    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }

signals:
    void MouseDown(int button, double x, double y);
    void MouseMove(int button, double x, double y);
    void MouseUp(int button, double x, double y);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Canvas canvas_;
};

// Whether the system has a printer queue (printing.h has the policy of
// whether printing is available at all).
bool hasPrinter();
// Points `printer` at `pdfPath` as a PDF file when the system has no printer.
void usePdfWhenNoPrinter(QPrinter& printer, const QString& pdfPath);
// Prints the canvas on one page, as large as fits with its proportions kept;
// in vector form unless exclusive-or drawing needs the picture.
bool printCanvas(const Canvas& canvas, QPrinter& printer);

} // namespace korvelt
