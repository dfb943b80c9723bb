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
    c.setRecording(true);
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

namespace {

// One sketch-like edit: a rubber band dragged by exclusive-or (each move
// wipes the last box), then the plan drawn again over what is there.
void SketchEdit(Canvas& c, int n)
{
    c.drawMode = DrawMode::Xor;
    auto band = [&](double x, double y) {
        c.line(100, 100, x, 100);
        c.line(x, 100, x, y);
        c.line(x, y, 100, y);
        c.line(100, y, 100, 100);
    };
    for (int m = 1; m <= 20; ++m) {
        if (m > 1)
            band(100 + 10 * (m - 1), 100 + 8 * (m - 1));
        band(100 + 10 * m, 100 + 8 * m);
    }
    band(300, 260);
    c.drawMode = DrawMode::Copy;
    for (int i = 0; i <= 60; ++i) {
        c.line(0, i * 20.0, 1200, i * 20.0, qbColor(7));
        c.line(i * 20.0, 0, i * 20.0, 1200, qbColor(7));
    }
    c.box(n * 10.0, 0, n * 10.0 + 15, 15, blue, true);
}

} // namespace

TEST(Canvas, KeepsABoundedRecordUnlessATestAsksForAll)
{
    Canvas kept(QSize(300, 300));
    Canvas all(QSize(300, 300));
    kept.setScale(0, 0, 1200, 1200);
    all.setScale(0, 0, 1200, 1200);
    all.setRecording(true);
    for (int n = 0; n < 100; ++n) {
        SketchEdit(kept, n);
        SketchEdit(all, n);
        // The wiped rubber bands are dropped at once; the rest is capped.
        EXPECT_LE(kept.primitives().size(), Canvas::ReplayLimit);
    }
    EXPECT_EQ(all.primitives().size(), 100u * (160 + 122 + 1));
    EXPECT_LT(kept.primitives().size(), Canvas::ReplayLimit);
    // The same picture either way; after a resize too, away from the edges
    // that the scaled background softens.
    EXPECT_EQ(kept.picture(), all.picture());
    kept.setSurfaceSize(QSize(600, 600));
    all.setSurfaceSize(QSize(600, 600));
    for (const QPointF u : {QPointF(10, 10), QPointF(990, 30), QPointF(250, 150), QPointF(1190, 1190)}) {
        SCOPED_TRACE(testing::Message() << u.x() << "," << u.y());
        EXPECT_EQ(kept.point(u.x(), u.y()), all.point(u.x(), u.y()));
    }
    kept.cls();
    EXPECT_TRUE(kept.primitives().empty());
    EXPECT_EQ(kept.point(5, 5), white);
}

TEST(Canvas, PastTheLimitTheDrawingSoFarBecomesTheBackground)
{
    Canvas c(QSize(100, 100));
    c.setScale(0, 0, 100, 100);
    c.box(0, 0, 50, 50, red, true);
    for (std::size_t i = 0; i < Canvas::ReplayLimit; ++i)
        c.pset(75, 75, blue);
    EXPECT_LT(c.primitives().size(), 10u);
    c.setSurfaceSize(QSize(200, 200));
    EXPECT_EQ(c.point(25, 25), red);    // from the background, scaled
    EXPECT_EQ(c.point(90, 10), white);
    c.cls();
    c.setSurfaceSize(QSize(100, 100));
    EXPECT_EQ(c.point(25, 25), white);  // cls drops the background too
}

TEST(Canvas, HighDensityScreensGetSharpLines)
{
    Canvas c(QSize(100, 50));
    c.setSurfaceSize(QSize(100, 50), 2.0);
    EXPECT_EQ(c.picture().size(), QSize(200, 100));
    c.setScale(0, 0, 100, 50);
    c.line(0, 10, 100, 10, red);
    // A one-pixel line covers two whole device rows in its own colour.
    const int rows = [&] {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            n += c.picture().pixelColor(100, y) == red ? 1 : 0;
        return n;
    }();
    EXPECT_EQ(rows, 2);
    for (int y = 0; y < 100; ++y) {
        const QColor px = c.picture().pixelColor(100, y);
        EXPECT_TRUE(px == red || px == white) << "blurred at device row " << y;
    }
    EXPECT_EQ(c.point(50, 10), red);
    EXPECT_EQ(c.point(50, 30), white);
}
