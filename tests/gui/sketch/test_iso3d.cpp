// The isometric drawing, read back from a recording canvas: the primitives'
// screen transform, the hatching, and the whole sequence painted for one box.
#include "gui/sketch/iso3d.h"
#include "sketchtest.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <map>

using namespace korvelt;
using korvelt::test::Rect;

namespace {

constexpr float kPi = 3.14159265358979f;

// "line 808000 w2" for each primitive, runs of the same written "... x5".
std::vector<std::string> Summary(const std::vector<Primitive>& prims)
{
    std::vector<std::string> out;
    std::string last;
    int run = 0;
    auto flush = [&] {
        if (run > 0)
            out.push_back(run == 1 ? last : last + " x" + std::to_string(run));
    };
    for (const Primitive& p : prims) {
        char colour[8];
        const QColor c = p.kind == Primitive::Kind::Polygon ? p.fill : p.pen;
        std::snprintf(colour, sizeof colour, "%06x", c.rgb() & 0xFFFFFFu);
        const std::string t = std::string(p.kind == Primitive::Kind::Polygon ? "fill " : "line ") + colour + " w" +
                              std::to_string(p.width);
        if (t == last) {
            ++run;
        } else {
            flush();
            last = t;
            run = 1;
        }
    }
    flush();
    return out;
}

// One level, one floor 10 ft high on a 2 ft grid (80 units), I-P, 10 ft in
// all; zone 3 (green) over l 100, t 200, r 250, b 100.
BoxSketch OneBox()
{
    BoxSketch s;
    BoxLevel level;
    level.floors = 1;
    level.roomHeight = 10;
    level.zones[3] = Rect(100, 200, 250, 100);
    level.glass[3] = {0.25f, 0.25f, 0.25f, 0.25f};
    s.levels.push_back(level);
    s.buildingHeight = 10;
    s.unitsFlag = 1;
    s.gridSize = 2;
    return s;
}

struct Fixture : ::testing::Test {
    Fixture() : canvas(QSize(1000, 800)), iso(canvas) { canvas.setRecording(true); }
    Canvas canvas;
    IsoCanvas iso;
};

using Iso3d = Fixture;

TEST_F(Iso3d, DrawingPlaneToPixels)
{
    EXPECT_EQ(iso.toPixels(0, 0), QPointF(250, 680));
    EXPECT_EQ(iso.toPixels(100, 300), QPointF(350, 455));
    iso.ISOline(0, 0, 100, 300, Qt::red);
    ASSERT_EQ(canvas.primitives().size(), 1u);
    EXPECT_EQ(canvas.primitives()[0].points, (std::vector<QPointF>{{250, 680}, {350, 455}}));
}

TEST_F(Iso3d, FillRoundsToWholePixelsHalvesToEven)
{
    iso.DrawFill({QPointF(10.5, 11.5), QPointF(20.4, 11.6), QPointF(20.5, 30.5), QPointF(9.5, 29.5)}, Qt::yellow);
    ASSERT_EQ(canvas.primitives().size(), 1u);
    const Primitive& p = canvas.primitives()[0];
    EXPECT_EQ(p.points, (std::vector<QPointF>{{10, 12}, {20, 12}, {20, 30}, {10, 30}}));
    EXPECT_EQ(p.fill, QColor(Qt::yellow));
    EXPECT_EQ(p.fillStyle, FillStyle::Solid);
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.pen, QColor(Qt::black));
}

TEST_F(Iso3d, HatchingCountsAndJoinsOppositeEdges)
{
    // First edge 5 units long: one line.
    iso.TransDraw({QPointF(0, 0), QPointF(5, 0), QPointF(5, 50), QPointF(0, 50)}, Qt::blue);
    EXPECT_EQ(canvas.primitives().size(), 1u);
    canvas.cls();
    // 100 units: lines at 5, 10, ... 100, each from the edge q = 0 to q = 50.
    iso.TransDraw({QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)}, Qt::blue);
    ASSERT_EQ(canvas.primitives().size(), 20u);
    const Primitive& first = canvas.primitives()[0];
    EXPECT_EQ(first.points[0], iso.toPixels(5, 0));
    EXPECT_EQ(first.points[1], iso.toPixels(5, 50));
    EXPECT_EQ(first.width, 2);
    canvas.cls();
    // A very long edge stops at 1000 lines.
    iso.TransDraw({QPointF(0, 0), QPointF(1e6, 0), QPointF(1e6, 50), QPointF(0, 50)}, Qt::blue);
    EXPECT_EQ(canvas.primitives().size(), 1000u);
}

TEST_F(Iso3d, OneBoxSolidSequence)
{
    const ViewResult r = DrawView(iso, OneBox(), ViewSettings{}, kPi);
    EXPECT_EQ(r.corner, kCornerLL);
    // 300 - Int(10 x 4.3 x 2) = 214; one floor of 80 raised, then lowered
    // again for the final roof pass.
    EXPECT_EQ(r.baseline, 214);

    // First wall over P1-P4 is 100 x cb = 68.7 units wide: spacing 10.0,
    // studs at +10 .. +50 (5), panes after studs 1, 3, 5. Second wall over
    // P4-P3 is 150 x ca = 132.3 wide: 12 studs, panes after the odd ones.
    std::vector<std::string> want = {
        "line 000000 w4 x3",                       // vertical edges
        "fill c8c0c0 w2",                          // first wall
        "line 808000 w2 x5",                       // its olive border and stud 1
    };
    auto pane = [&] {
        want.push_back("fill ffff00 w2");
        want.push_back("line 000000 w2 x4");
    };
    // first wall: stud 1 (width 2), pane, 2, 3 (width 1), pane, 4, 5, pane
    pane();
    want.push_back("line 808000 w1 x2");
    pane();
    want.push_back("line 808000 w1 x2");
    pane();
    want.push_back("fill c8c0c0 w2");
    want.push_back("line 808080 w2 x4");        // second wall border, grey
    want.push_back("line 808000 w2");
    pane();
    for (int k = 0; k < 5; ++k) {
        want.push_back("line 808000 w1 x2");
        pane();
    }
    want.push_back("line 808000 w1");           // stud 12, no pane
    want.push_back("line 000000 w4 x3");        // vertical edges again
    want.push_back("fill 008000 w2");           // roof in the zone colour
    want.push_back("line 808000 w2 x4");
    want.push_back("fill 008000 w2");           // final roof pass
    want.push_back("line 808000 w3 x4");
    EXPECT_EQ(Summary(canvas.primitives()), want);

    // P1 from the screen frame (250, 200): p = 99.85 + 250 ca - 200 cb,
    // q = 300 + 214 + 250 sa + 200 sb; T1 is 80 higher, 60 pixels up.
    const double p1 = 99.85 + 250 * 0.8822590 - 200 * 0.6866110;
    const double q1 = 514 + 250 * 0.4707645 + 200 * 0.7270250;
    const Primitive& edge = canvas.primitives()[0];
    EXPECT_NEAR(edge.points[0].x(), p1 + 250, 1e-3);
    EXPECT_NEAR(edge.points[0].y(), 80 + 0.75 * (800 - q1), 1e-3);
    EXPECT_NEAR(edge.points[0].y() - edge.points[1].y(), 60, 1e-9);

    // Fraction 0.25: panes h / 2 = 40 units high (30 pixels) and N / 2 = 5 wide.
    const Primitive* paneFill = nullptr;
    for (const Primitive& p : canvas.primitives())
        if (p.fill == QColor(Qt::yellow)) {
            paneFill = &p;
            break;
        }
    ASSERT_NE(paneFill, nullptr);
    EXPECT_NEAR(paneFill->points[0].y() - paneFill->points[3].y(), -30, 1.0);
    EXPECT_NEAR(paneFill->points[1].x() - paneFill->points[0].x(), 5, 1.0);
}

TEST_F(Iso3d, TransparentViewOutlinesAndHatches)
{
    ViewSettings v;
    v.transparent = true;
    DrawView(iso, OneBox(), v, kPi);
    int fills = 0, paneBorders = 0;
    for (const Primitive& p : canvas.primitives()) {
        fills += p.kind == Primitive::Kind::Polygon;
        paneBorders += p.pen == QColor(Qt::black) && p.width == 2;
    }
    EXPECT_EQ(fills, 0);  // nothing filled: second wall bare, panes outlined
    EXPECT_GT(paneBorders, 0);
    const std::vector<std::string> s = Summary(canvas.primitives());
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(s[0], "line 008000 w1 x4");  // the floor's base in the zone colour
}

TEST_F(Iso3d, CornerMatchesTheWindowAtQuarterTurns)
{
    for (auto [az, corner] : {std::pair{90.0, 3}, {180.0, 2}, {270.0, 1}, {360.0, 1}, {0.0, 4}}) {
        ViewSettings v;
        v.azimuth = az;
        EXPECT_EQ(DrawView(iso, OneBox(), v, kPi).corner, corner) << az;
    }
}

TEST_F(Iso3d, FloorsAndLevelsStackUp)
{
    BoxSketch s = OneBox();
    s.levels[0].floors = 2;  // two boxes 80 apart
    s.levels.push_back(s.levels[0]);
    s.levels[1].floors = 0;  // draws nothing and does not raise the baseline
    s.buildingHeight = 20;
    const ViewResult r = DrawView(iso, s, ViewSettings{}, kPi);
    // 300 - Int(20 x 4.3 x 2) = 128; + 80 + 80, less 80 for the roof pass.
    EXPECT_EQ(r.baseline, 128 + 80);
    std::vector<double> edgeTops;
    for (const Primitive& p : canvas.primitives())
        if (p.pen == QColor(Qt::black) && p.width == 4 && p.points[0].x() == p.points[1].x())
            edgeTops.push_back(p.points[0].y());
    ASSERT_EQ(edgeTops.size(), 12u);             // 3 edges twice per box, 2 boxes
    EXPECT_NEAR(edgeTops[0] - edgeTops[6], 60, 1e-9);  // 80 units up = 60 pixels

    // 2.5 floors below the top: two floors and no roofs in the level loop.
    s.levels[0].floors = 2.5f;
    s.levels[1].floors = 1;
    canvas.cls();
    DrawView(iso, s, ViewSettings{}, kPi);
    int roofs = 0;
    for (const Primitive& p : canvas.primitives())
        roofs += p.fill == QColor(0, 128, 0);
    EXPECT_EQ(roofs, 2);  // the top level's roof, and again in the roof pass
}

TEST_F(Iso3d, FaultyInputsDrawWithoutFailing)
{
    // A zone of zero width: its walls have no studs and nothing divides by 0.
    BoxSketch s = OneBox();
    s.levels[0].zones[4] = Rect(300, 300, 300, 250);
    DrawView(iso, s, ViewSettings{}, kPi);
    EXPECT_FALSE(canvas.primitives().empty());

    // A grid size of 0: no floor height, the boxes are flat, and nothing
    // fails.
    s.gridSize = 0;
    const ViewResult r = DrawView(iso, s, ViewSettings{}, kPi);
    EXPECT_EQ(r.baseline, 214);
    for (const Primitive& p : canvas.primitives())
        for (const QPointF& pt : p.points)
            ASSERT_TRUE(std::isfinite(pt.x()) && std::isfinite(pt.y()));

    // More levels than the zone tables hold: the rest is left out.
    s.gridSize = 2;
    s.levels.assign(60, s.levels[0]);
    DrawView(iso, s, ViewSettings{}, kPi);
    EXPECT_FALSE(canvas.primitives().empty());
}

TEST_F(Iso3d, ZoneAtTheWestEdgeIsDrawn)
{
    BoxSketch s = OneBox();
    s.levels[0].zones[3] = Rect(0, 200, 150, 100);
    DrawView(iso, s, ViewSettings{}, kPi);
    EXPECT_GT(canvas.primitives().size(), 10u);
}

}  // namespace
