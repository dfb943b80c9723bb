#include "gui/base/canvas.h"
#include "gui/base/grab.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvelt;

namespace {

const QColor white(Qt::white), red(Qt::red), blue(Qt::blue);

// A 200 x 100 pixel surface scaled like a chart with y growing upwards:
// user (0, 100) is the top left corner, (200, 0) the bottom right one.
void drawSample(Canvas& c)
{
    c.setScale(0, 100, 200, 0);
    c.line(10, 10, 190, 10, red);
    c.box(20, 20, 60, 60, blue, true);
    c.fillStyle = FillStyle::Solid;
    c.fillColor = qbColor(10);  // light green
    c.box(100, 20, 140, 60);     // outline in foreColor, interior in fillColor
    c.currentX = 150;
    c.currentY = 90;
    c.print("Hi");
}

} // namespace

TEST(Canvas, RecordsPrimitivesInUserCoordinates)
{
    Canvas c(QSize(200, 100));
    drawSample(c);
    const auto& p = c.primitives();
    ASSERT_EQ(p.size(), 4u);

    EXPECT_EQ(p[0].kind, Primitive::Kind::Line);
    EXPECT_EQ(p[0].points, (std::vector<QPointF>{{10, 10}, {190, 10}}));
    EXPECT_EQ(p[0].pen, red);

    EXPECT_EQ(p[1].kind, Primitive::Kind::Box);
    EXPECT_EQ(p[1].points, (std::vector<QPointF>{{20, 20}, {60, 60}}));
    EXPECT_EQ(p[1].fill, blue);

    EXPECT_EQ(p[2].pen, QColor(Qt::black));
    EXPECT_EQ(p[2].fill, QColor(0, 255, 0));
    EXPECT_EQ(p[2].fillStyle, FillStyle::Solid);
    EXPECT_FALSE(p[2].scale.twips);
    EXPECT_EQ(p[2].scale.height, -100);

    EXPECT_EQ(p[3].kind, Primitive::Kind::Text);
    EXPECT_EQ(p[3].text, "Hi");
    EXPECT_EQ(p[3].points, std::vector<QPointF>{QPointF(150, 90)});
    // Print moves to the next line: back to the left edge and downwards,
    // which is towards smaller y on this scale.
    EXPECT_EQ(c.currentX, 0);
    EXPECT_LT(c.currentY, 90);
    EXPECT_NEAR(90 - c.currentY, c.textHeight(), 1e-9);
    EXPECT_GT(c.textWidth("Hi"), 0);

    c.cls();
    EXPECT_TRUE(c.primitives().empty());
    EXPECT_EQ(c.point(40, 40), white);
    EXPECT_EQ(c.currentX, 0);
    EXPECT_EQ(c.currentY, 100);
}

TEST(Canvas, PaintsTheSameDrawingOnAnImageAtAnySize)
{
    Canvas c(QSize(200, 100));
    drawSample(c);
    // The retained picture, read back in user coordinates and in pixels.
    EXPECT_EQ(c.point(40, 40), blue);
    EXPECT_EQ(c.point(120, 40), QColor(0, 255, 0));
    EXPECT_EQ(c.point(80, 50), white);
    EXPECT_EQ(c.point(100, 50), QColor(Qt::black));  // the outline
    EXPECT_EQ(c.picture().pixelColor(100, 90), red);  // user y 10 is pixel row 90
    EXPECT_FALSE(c.point(-5, 40).isValid());
    EXPECT_EQ(c.toPixels({20, 60}), QPointF(20, 40));
    EXPECT_EQ(c.toUser({20, 40}), QPointF(20, 60));

    // Replayed at twice the size.
    const QImage big = c.toImage(QSize(400, 200));
    EXPECT_EQ(big.pixelColor(80, 120), blue);
    EXPECT_EQ(big.pixelColor(240, 120), QColor(0, 255, 0));
    EXPECT_EQ(big.pixelColor(160, 100), white);

    // Growing the surface keeps the drawing, stretched with the scale.
    c.setSurfaceSize(QSize(400, 200));
    EXPECT_EQ(c.point(40, 40), blue);
    EXPECT_EQ(c.picture().pixelColor(80, 120), blue);
}

TEST(Canvas, TwipsByDefaultAndExclusiveOrUndoesItself)
{
    Canvas c(QSize(100, 100));
    EXPECT_EQ(c.scaleWidth(), 1500);
    c.box(150, 150, 450, 450, red, true);  // pixels 10 .. 30
    EXPECT_EQ(c.picture().pixelColor(20, 20), red);
    EXPECT_EQ(c.picture().pixelColor(40, 40), white);

    c.drawMode = DrawMode::Xor;
    c.line(0, 300, 1500, 300, qbColor(9));
    EXPECT_NE(c.picture().pixelColor(50, 20), white);
    c.line(0, 300, 1500, 300, qbColor(9));
    EXPECT_EQ(c.picture().pixelColor(50, 20), white);
    EXPECT_EQ(c.picture().pixelColor(20, 20), red);

    c.setScale(5, 5, 5, 10);  // no extent: ignored
    EXPECT_EQ(c.scaleWidth(), 1500);
}

TEST(Canvas, PrintsToPdfAndWidgetsRenderToPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Canvas c(QSize(200, 100));
    drawSample(c);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    ASSERT_TRUE(printCanvas(c, printer));
    QFile pdf(dir.filePath("chart.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    CanvasWidget w;
    w.resize(200, 100);
    drawSample(w.canvas());
    const QString png = dir.filePath("w.png");
    ASSERT_TRUE(grabToPng(&w, png));
    const QImage back(png);
    ASSERT_EQ(back.size(), QSize(200, 100));
    EXPECT_EQ(back.pixelColor(40, 60), blue);
    EXPECT_FALSE(grabToPng(&w, dir.filePath("missing/w.png")));
}
