// The box model of the 3D view, checked against numbers worked by hand.
#include "gui/sketch/box3d.h"
#include "sketchtest.h"

#include <gtest/gtest.h>

using namespace korvelt;
using korvelt::test::Rect;

namespace {

TEST(Box3d, ViewFramesOfEachCorner)
{
    // Footprint l 100, t 300, r 250, b 200.
    const ZoneRect z = Rect(100, 300, 250, 200);
    struct Case { int corner; BoxFrame frame, screen; };
    const Case cases[] = {
        // 600 - t, r + 400, 600 - b, l + 400; screen adds 150 + 100 to x
        {kCornerUL, {300, 650, 400, 500}, {550, 650, 650, 500}},
        // 600 - r, 700 - b, 600 - l, 700 - t; screen adds 150 to x, 400 to y
        {kCornerUR, {350, 500, 500, 400}, {500, 900, 650, 800}},
        // b + 1200, 400 - l, t + 1200, 400 - r; screen adds 50 to x, -100 to y
        {kCornerLR, {1400, 300, 1500, 150}, {1450, 200, 1550, 50}},
        // the plan unchanged; screen adds 150 to x
        {kCornerLL, {100, 300, 250, 200}, {250, 300, 400, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        const BoxFrame f = ViewFrame(c.corner, z);
        EXPECT_EQ(f, c.frame);
        EXPECT_LE(f.x1, f.x3);
        EXPECT_GE(f.y1, f.y3);
        EXPECT_EQ(ScreenFrame(c.corner, f), c.screen);
    }
}

TEST(Box3d, CornerOffsetsAtTheCornerBoxAzimuths)
{
    struct Case { int corner; double az, x, y; };
    const Case cases[] = {
        {kCornerLL, 45, 99.85, 300},            // 400 - 6.67 x 45
        {kCornerLR, 135, -830, -160},           // -200 - 14 x 45, 12 x 45 - 700
        {kCornerUR, 225, 620, 75},              // 800 - 4 x 45, 300 - 5 x 45
        {kCornerUL, 315, 450, 75},              // 900 - 10 x 45, 300 - 5 x 45
    };
    for (const Case& c : cases) {
        const ScreenOffset o = CornerOffset(c.corner, c.az);
        EXPECT_NEAR(o.x, c.x, 1e-9) << c.corner;
        EXPECT_NEAR(o.y, c.y, 1e-9) << c.corner;
    }
}

TEST(Box3d, WallsSeenFromEachCorner)
{
    EXPECT_EQ(WallsOf(kCornerUL).first, 0);
    EXPECT_EQ(WallsOf(kCornerUL).second, 3);
    EXPECT_EQ(WallsOf(kCornerUR).first, 1);
    EXPECT_EQ(WallsOf(kCornerUR).second, 0);
    EXPECT_EQ(WallsOf(kCornerLR).first, 2);
    EXPECT_EQ(WallsOf(kCornerLR).second, 1);
    EXPECT_EQ(WallsOf(kCornerLL).first, 3);
    EXPECT_EQ(WallsOf(kCornerLL).second, 2);
}

TEST(Box3d, CornerFollowsTheAzimuthQuadrant)
{
    // The quarter boundaries belong to the next corner, in the window and in
    // the drawing alike.
    const std::pair<double, int> cases[] = {{0, 4}, {45, 4}, {89, 4}, {90, 3}, {179, 3}, {180, 2},
                                            {269, 2}, {270, 1}, {359, 1}, {360, 1}};
    for (auto [az, corner] : cases)
        EXPECT_EQ(CornerOfAzimuth(az), corner) << az;
}

TEST(Box3d, AxisAnglesAtTheFourCornerAzimuths)
{
    const float pi = 3.14159265358979f;
    struct Case { double az; int corner; double ay, ax; };
    // r = az / 57.3; LL: ay = 0.82 r + 0.17, ax = 0.82 - 0.42 r; LR and UL
    // from r - 1.57 and r - 4.71 with 0.92 and 0.7; UR from r - pi.
    const Case cases[] = {
        {45, kCornerLL, 0.8139791, 0.4901571},
        {135, kCornerLR, 0.7431, 0.6498},
        {225, kCornerUR, 0.8138, 0.4903},
        {315, kCornerUL, 0.7444, 0.6488},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.az);
        const float r = static_cast<float>(c.az / 57.3);
        ASSERT_EQ(CornerOfAzimuth(c.az), c.corner);
        const AxisAngles a = AxisAnglesFor(c.corner, r, pi);
        EXPECT_NEAR(a.ay, c.ay, 1e-4);
        EXPECT_NEAR(a.ax, c.ax, 1e-4);
    }
    const AxisAngles a = AxisAnglesFor(kCornerLL, static_cast<float>(45 / 57.3), pi);
    EXPECT_NEAR(a.sa, 0.4707645, 1e-6);
    EXPECT_NEAR(a.ca, 0.8822590, 1e-6);
    EXPECT_NEAR(a.sb, 0.7270250, 1e-6);
    EXPECT_NEAR(a.cb, 0.6866110, 1e-6);
}

TEST(Box3d, FloorHeightAndBaseline)
{
    EXPECT_EQ(FloorHeight(10, 2), 80.0);  // 10 x 16 / 2
    EXPECT_EQ(FloorHeight(3.5, 1), 56.0);
    EXPECT_FALSE(FloorHeight(10, 0));     // no height rather than a division by zero
    EXPECT_FALSE(FloorHeight(10, -1));
    // SI, weight 2, 10 m: 300 - Int(10 x 15.4 x 2) = -8
    EXPECT_EQ(StartBaseline(10, 2, 2), -8);
    // I-P, weight 2, 25 ft: 300 - Int(215) = 85; weight 1.5: 300 - Int(161.25) = 139
    EXPECT_EQ(StartBaseline(25, 1, 2), 85);
    EXPECT_EQ(StartBaseline(25, 1, 1.5), 139);
    EXPECT_EQ(StartBaseline(0, 1, 2), 300);
}

TEST(Box3d, DepthWeights)
{
    const BoxFrame f{100, 300, 250, 200};
    EXPECT_DOUBLE_EQ(BoxDepth(f, 100, 100), 0.5 * 100 + 0.87 * 300);  // 311
    EXPECT_DOUBLE_EQ(BoxDepth(f, 0, 0), 0.5 * 250 + 0.87 * 200);      // 299
    EXPECT_DOUBLE_EQ(BoxDepth(f, 50, 15), 0.5 * 175 + 0.87 * 215);
    // Near the origin with a weight below 0 the depth falls under 1: absent.
    EXPECT_EQ(BoxDepth({0, 1, 1, 0}, 0, -40), 0);
}

TEST(Box3d, DepthOrderFarthestFirstAndAbsentZonesLeftOut)
{
    LevelZoneRects zones;
    zones[1] = Rect(0, 100, 100, 0);      // south-west corner, at the west edge
    zones[2] = Rect(400, 500, 600, 300);  // far to the north-east
    zones[3] = Rect(100, 300, 250, 200);
    zones[4] = Rect(700, 200, 800, 100);
    zones[4].nameX = 0;                   // no name position: no box
    const LevelFrames frames = FramesOf(kCornerLL, zones);
    EXPECT_FALSE(frames[4]);
    // With weights 50 / 15: zone 2: 0.5 x 500 + 0.87 x 330 = 537.1; zone 3:
    // 0.5 x 175 + 0.87 x 215 = 274.55; zone 1: 0.5 x 50 + 0.87 x 15 = 38.05.
    EXPECT_EQ(DepthOrder(frames, 50, 15), (std::vector<int>{2, 3, 1}));

    // Corner UR turns the plan a half turn: the south-west box is now farthest.
    EXPECT_EQ(DepthOrder(FramesOf(kCornerUR, zones), 60, 0), (std::vector<int>{1, 3, 2}));
}

TEST(Box3d, FullLevelDrawsEveryBox)
{
    LevelZoneRects zones;
    for (int z = 1; z <= kLevelZones; ++z)
        zones[z] = Rect(static_cast<float>(30 * z), 500, static_cast<float>(30 * z + 30), 400);
    const std::vector<int> order = DepthOrder(FramesOf(kCornerLL, zones), 50, 15);
    ASSERT_EQ(order.size(), 25u);
    EXPECT_EQ(order.front(), 25);  // the easternmost lies deepest from the south-west
    EXPECT_EQ(order.back(), 1);
}

}  // namespace
