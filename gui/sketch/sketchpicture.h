#pragma once
// The sketch's picture: an off-screen image of fixed resolution in the
// sketch's drawing units (x from -100 at the left to 900, y from 0 at the
// bottom to 600), drawn without antialiasing, so that the colour read back
// at a point is exactly the colour painted there. The widget shows it scaled
// and draws the rubber band over it, never into it.
#include <QImage>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <vector>

namespace korvelt {

class SketchPicture {
public:
    static constexpr int kPixelsPerUnit = 2;
    static constexpr double kLeft = -100, kRight = 900, kBottom = 0, kTop = 600;

    SketchPicture();

    void clear();  // white
    void fillBox(double x1, double y1, double x2, double y2, QRgb color);
    void outlineBox(double x1, double y1, double x2, double y2, QRgb color, Qt::PenStyle style);
    void line(double x1, double y1, double x2, double y2, QRgb color, Qt::PenStyle style = Qt::SolidLine,
              int width = 1);
    void point(double x, double y, QRgb color, int width);
    void circle(double x, double y, double radius, QRgb color, int width);
    // Text with its top left corner at (x, y), in points of the screen.
    void text(double x, double y, const QString& s, QRgb color, double pointSize);
    double textWidth(const QString& s, double pointSize) const;  // drawing units

    // Colour at a point; white outside the picture.
    QRgb colorAt(double x, double y) const;
    const QImage& image() const { return image_; }
    QPointF toPixel(double x, double y) const;

private:
    QImage image_;
};

// Shows a picture and reports the mouse in drawing units (button 1 left,
// 2 right, 4 middle; moves report the buttons held).
class SketchCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SketchCanvas(const SketchPicture& picture, QWidget* parent = nullptr);

    // The band drawn over the picture while a shape is dragged.
    enum class Band { None, Line, Rect };
    void setBand(Band kind, double x1, double y1, double x2, double y2);
    Band band() const { return band_; }

    // Zone names shown over the picture, legible on any fill. The picture
    // holds them only in the zone's own colour, where they change no cell.
    struct Label {
        double x, y;  // top left corner, drawing units
        QString text;
        QRgb fill;
    };
    void setLabels(std::vector<Label> labels);

    // Widget position <-> drawing units.
    QPointF toUnits(QPointF widgetPos) const;
    QPointF toWidget(double x, double y) const;

signals:
    void MouseDown(int button, double x, double y);
    void MouseMove(int button, double x, double y);
    void MouseUp(int button, double x, double y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const SketchPicture& picture_;
    Band band_ = Band::None;
    double bx1_ = 0, by1_ = 0, bx2_ = 0, by2_ = 0;
    std::vector<Label> labels_;
};

}  // namespace korvelt
