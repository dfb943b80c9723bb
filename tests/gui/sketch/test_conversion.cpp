// Sketch-to-zone conversion, golden cases written from the conversion rules.
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/sketch/conversion.h"
#include "sketchtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// One surface as the fourteen lines of a zone surface file.
SurfaceValues Wall(const std::string& area, const std::string& azimuth, const std::string& shade,
                   const std::string& glass = " 0")
{
    return {" 6  ", area, azimuth, "2   ", shade, " 1  ", glass, "90", "B", " 0 ", " 0 ", " 2.5 ", " 7.5 ", "0.0"};
}
SurfaceValues Roof(const std::string& area, const std::string& glass = " 0")
{
    return {" 1  ", area, " 0 ", "6   ", " N0. N0. N0.", " 1  ", glass, "0", "B", " 0 ", " 0 ", " 2.5 ", " 7.5 ", "0.0"};
}
SurfaceValues Slab(const std::string& area, const std::string& exposure)
{
    return {" 10 ", area, " 0 ", exposure, " N0. N0. N0.", " 1  ", " 0.0", "0", "B", " 0 ", " 0 ", " 2.5 ", " 7.5 ",
            "0.0"};
}

class ConversionTest : public ::testing::Test {
protected:
    ConversionTest() : g_(MakeStartupGlobals()) {}

    ConversionInput Input(std::initializer_list<LevelData> levels, float grid = 2)
    {
        ConversionInput in;
        in.gridSize = grid;
        in.floors.push_back(0);
        in.roomHeights.push_back(0);
        for (const LevelData& d : levels) {
            in.levels.push_back(LevelFileLines(d));
            in.floors.push_back(static_cast<float>(d.header[kHeaderFloors]));
            in.roomHeights.push_back(static_cast<float>(d.header[kHeaderRoomHeight]));
        }
        in.rotationText = " 0";
        in.latitude = 40;
        return in;
    }

    // Ground-floor overhang factors of project zone z: east, south, west.
    void Overhangs(int z, float east, float south, float west)
    {
        g_->ZoneElevPfGround[static_cast<std::size_t>(z)][1] = east;
        g_->ZoneElevPfGround[static_cast<std::size_t>(z)][2] = south;
        g_->ZoneElevPfGround[static_cast<std::size_t>(z)][3] = west;
    }

    static const ZoneSurfaces& Zone(const ConversionResult& r, const std::string& key)
    {
        for (const ZoneSurfaces& z : r.zones)
            if (z.key == key)
                return z;
        throw std::runtime_error("no zone " + key);
    }

    // Exposure texts of a zone's surfaces in order.
    static std::vector<std::string> Exposures(const ZoneSurfaces& z)
    {
        std::vector<std::string> e;
        for (const SurfaceValues& s : z.surfaces)
            e.push_back(s[3]);
        return e;
    }

    static bool Has(const ZoneSurfaces& z, const SurfaceValues& s)
    {
        return std::find(z.surfaces.begin(), z.surfaces.end(), s) != z.surfaces.end();
    }

    std::unique_ptr<ProjectGlobals> g_;
};

// 10 columns by 5 rows, away from the grid edges.
const Block kExampleBlock{1, 11, 15, 11, 20};

TEST_F(ConversionTest, OneZoneExampleGivesWallsRoofAndSlabInOrder)
{
    Overhangs(1, .25f, .5f, .75f);
    const ConversionResult r = ConvertSketch(Input({MakeLevel({kExampleBlock})}), *g_);

    ASSERT_EQ(r.zones.size(), 1u);
    EXPECT_EQ(r.zones[0].key, "1-1");
    const std::vector<SurfaceValues> expected = {
        Wall(" 200 ", " 0 ", " N0. N0. N0."),  // north: no overhang in the north
        Wall(" 100 ", " 270 ", " N0. N0. T.75"),
        Wall(" 200 ", " 180 ", " N0. N0. T.5"),
        Wall(" 100 ", " 90 ", " N0. N0. T.25"),
        Roof(" 200 "),
        Slab(" 180 ", "7   "),  // band 3 x 60
        Slab(" 20 ", "71  "),   // 200 / 180 = 1.11
    };
    EXPECT_EQ(r.zones[0].surfaces, expected);

    EXPECT_EQ(g_->ZoneCount, 1);
    EXPECT_EQ(g_->ZoneFileIds[1], "1-1");
    EXPECT_EQ(g_->ZoneLabels[1], " Zone 1-1       ");
    EXPECT_FLOAT_EQ(g_->ZoneAreas[1], 200);
    EXPECT_EQ(g_->ZoneSurfaceCount[1], 7);
    EXPECT_EQ(g_->ZoneFloorMultipliers[1], 1);
    EXPECT_FLOAT_EQ(g_->SketchFloorArea, 200);
    EXPECT_FLOAT_EQ(g_->BuildingFloorArea, 200);
    EXPECT_EQ(g_->OrientationText, "0");  // as the rotation box shows it
    EXPECT_EQ(g_->WallRowUsed[1], 1);
    EXPECT_EQ(g_->WallRowUsed[6], 1);
    EXPECT_EQ(g_->WallRowUsed[10], 1);
    EXPECT_EQ(g_->WindowRowUsed[1], 1);
}

TEST_F(ConversionTest, SouthernHemisphereMovesTheOverhangToTheNorthWall)
{
    ConversionInput in = Input({MakeLevel({kExampleBlock})});
    in.latitude = -30;
    g_->ZoneElevPfGround[1][0] = .5f;
    const ConversionResult r = ConvertSketch(in, *g_);
    EXPECT_EQ(r.zones[0].surfaces[0], Wall(" 200 ", " 0 ", " N0. N0. T.5"));
    EXPECT_EQ(r.zones[0].surfaces[2], Wall(" 200 ", " 180 ", " N0. N0. N0."));
}

TEST_F(ConversionTest, ZonesSideBySideHaveNoWallBetweenThem)
{
    const ConversionResult r =
        ConvertSketch(Input({MakeLevel({{1, 11, 15, 11, 15}, {2, 11, 15, 16, 20}})}), *g_);
    ASSERT_EQ(r.zones.size(), 2u);
    const ZoneSurfaces& a = Zone(r, "1-1");
    const ZoneSurfaces& b = Zone(r, "1-2");
    // 5 edges x 2 ft x 10 ft each; zone 1 has no east wall, zone 2 no west.
    EXPECT_TRUE(Has(a, Wall(" 100 ", " 0 ", " N0. N0. N0.")));
    EXPECT_TRUE(Has(a, Wall(" 100 ", " 270 ", " N0. N0. T0")));
    EXPECT_TRUE(Has(a, Wall(" 100 ", " 180 ", " N0. N0. T0")));
    EXPECT_TRUE(Has(b, Wall(" 100 ", " 90 ", " N0. N0. T0")));
    for (const SurfaceValues& s : a.surfaces)
        EXPECT_NE(s[2], " 90 ");
    for (const SurfaceValues& s : b.surfaces)
        EXPECT_NE(s[2], " 270 ");
    // 25 cells of 4 sq.ft; band 3 x 2 x 15 = 90.
    EXPECT_EQ(Exposures(a), (std::vector<std::string>{"2   ", "2   ", "2   ", "6   ", "7   ", "71  "}));
    EXPECT_TRUE(Has(a, Slab(" 90 ", "7   ")));
    EXPECT_TRUE(Has(a, Slab(" 10 ", "71  ")));
    EXPECT_EQ(g_->ZoneFileIds[2], "1-2");
}

TEST_F(ConversionTest, InnerCornerOfAnLShapeSeesTheOtherWing)
{
    // A wing two cells wide running south, and a foot running east at its end.
    const ConversionResult r =
        ConvertSketch(Input({MakeLevel({{1, 11, 20, 11, 12}, {1, 19, 20, 13, 20}})}), *g_);
    const ZoneSurfaces& z = Zone(r, "1-1");
    // East edges of the wing (rows 11..18) have the foot on their right
    // diagonal; the foot's own east end sees nothing.
    EXPECT_TRUE(Has(z, Wall(" 160 ", " 90 ", " N0. L1. T0")));
    EXPECT_TRUE(Has(z, Wall(" 40 ", " 90 ", " N0. N0. T0")));
    // North edges of the foot have the wing on their left diagonal.
    EXPECT_TRUE(Has(z, Wall(" 160 ", " 0 ", " R1. N0. N0.")));
    EXPECT_TRUE(Has(z, Wall(" 40 ", " 0 ", " N0. N0. N0.")));
}

TEST_F(ConversionTest, WallFacingAWingAcrossThreeCellsGetsAFacingFactor)
{
    // n = 4 steps, gap d = 3 x 2 = 6 ft, height 10: sin(atan(10 / 6)) = .857.
    const ConversionResult r =
        ConvertSketch(Input({MakeLevel({{1, 11, 15, 11, 15}, {2, 11, 15, 19, 23}})}), *g_);
    const ZoneSurfaces& z = Zone(r, "1-1");
    EXPECT_TRUE(Has(z, Wall(" 60 ", " 90 ", " N0. N0. F.9")));  // rows 12..14
    EXPECT_TRUE(Has(z, Wall(" 20 ", " 90 ", " N0. L1. F.9")));  // row 11
    EXPECT_TRUE(Has(z, Wall(" 20 ", " 90 ", " R1. N0. F.9")));  // row 15
}

TEST_F(ConversionTest, ZoneOnTheGridEdgeHasPlainEdgeWalls)
{
    const ConversionResult r = ConvertSketch(Input({MakeLevel({{1, 1, 3, 1, 4}, {2, 5, 6, 6, 8}})}), *g_);
    const ZoneSurfaces& z = Zone(r, "1-1");
    // North and west sides lie on the grid edge: no scans, even with zone 2
    // on the south-east diagonal.
    EXPECT_TRUE(Has(z, Wall(" 80 ", " 0 ", " N0. N0. N0.")));
    EXPECT_TRUE(Has(z, Wall(" 60 ", " 270 ", " N0. N0. T0")));
}

TEST_F(ConversionTest, RotationTurnsEveryAzimuth)
{
    struct Case {
        float rotation;
        const char* north;
        const char* east;
        const char* south;
        const char* west;
    };
    const Case cases[] = {
        {30, " 30 ", " 120 ", " 210 ", " 300 "},
        {350, " 350 ", " 80 ", " 170 ", " 260 "},
        // Beyond the circle or below it, the building turns the same way.
        {360, " 0 ", " 90 ", " 180 ", " 270 "},
        {400, " 40 ", " 130 ", " 220 ", " 310 "},
        {-30, " 330 ", " 60 ", " 150 ", " 240 "},
        // A sketch file's rotation beyond every number: the plan as drawn.
        {std::numeric_limits<float>::infinity(), " 0 ", " 90 ", " 180 ", " 270 "},
    };
    for (const Case& c : cases) {
        ConversionInput in = Input({MakeLevel({kExampleBlock})});
        in.rotation = c.rotation;
        in.latitude = 0;  // no overhang anywhere
        in.windowSizerApplied = 1;  // the sizer's glass is found by elevation too
        const ConversionResult r = ConvertSketch(in, *g_);
        const auto& s = r.zones[0].surfaces;
        ASSERT_GE(s.size(), 4u);
        EXPECT_EQ(s[0][2], c.north) << c.rotation;
        EXPECT_EQ(s[1][2], c.west) << c.rotation;
        EXPECT_EQ(s[2][2], c.south) << c.rotation;
        EXPECT_EQ(s[3][2], c.east) << c.rotation;
    }
}

TEST_F(ConversionTest, RotationDecidesTheElevationOfTheOverhang)
{
    // Rotation 350: the north wall at 350 is still north (no overhang), the
    // east wall at 80 is east and takes the east factor.
    Overhangs(1, .25f, .5f, .75f);
    ConversionInput in = Input({MakeLevel({kExampleBlock})});
    in.rotation = 350;
    const ConversionResult r = ConvertSketch(in, *g_);
    EXPECT_EQ(r.zones[0].surfaces[0][4], " N0. N0. N0.");
    EXPECT_EQ(r.zones[0].surfaces[3][4], " N0. N0. T.25");
}

TEST_F(ConversionTest, TwoLevelsWithPartialCover)
{
    const LevelData ground = MakeLevel({{1, 11, 15, 11, 20}, {2, 11, 15, 21, 25}});
    // Level 2 covers half of zone 1 and all of zone 2.
    const LevelData upper = MakeLevel({{1, 11, 15, 11, 15}, {2, 11, 15, 21, 25}}, 10, 2);
    const ConversionResult r = ConvertSketch(Input({ground, upper}), *g_);

    ASSERT_EQ(r.zones.size(), 4u);
    const ZoneSurfaces& a = Zone(r, "1-1");
    EXPECT_EQ(Exposures(a), (std::vector<std::string>{"2   ", "2   ", "2   ", "6   ", "7   ", "71  "}));
    EXPECT_EQ(a.surfaces[3], Roof(" 100 "));  // 25 uncovered cells
    EXPECT_EQ(a.surfaces[4], Slab(" 150 ", "7   "));
    EXPECT_EQ(a.surfaces[5], Slab(" 50 ", "71  "));
    const ZoneSurfaces& b = Zone(r, "1-2");
    EXPECT_EQ(Exposures(b), (std::vector<std::string>{"2   ", "2   ", "2   ", "7   ", "71  "}));
    // The top level's roofs cover their whole zones; no slab up there.
    EXPECT_EQ(Exposures(Zone(r, "2-1")).back(), "6   ");
    EXPECT_TRUE(Has(Zone(r, "2-1"), Roof(" 100 ")));
    EXPECT_EQ(g_->ZoneFloorMultipliers[3], 2);
    // Level 1: 200 + 100; level 2, two floors: 2 x (100 + 100).
    EXPECT_FLOAT_EQ(g_->SketchFloorArea, 700);
    EXPECT_EQ(r.sketch.size(), 2u * kLevelLineCount);
}

TEST_F(ConversionTest, ThreeLevelsGiveKeysAndListingsInOrder)
{
    const ConversionResult r = ConvertSketch(
        Input({MakeLevel({{1, 11, 12, 11, 12}, {2, 11, 12, 13, 14}}), MakeLevel({{1, 11, 12, 11, 12}}),
               MakeLevel({{1, 11, 11, 11, 11}, {3, 12, 12, 11, 11}})}),
        *g_);
    std::vector<std::string> keys;
    for (const auto& z : r.zones)
        keys.push_back(z.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"1-1", "1-2", "2-1", "3-1", "3-3"}));
    EXPECT_EQ(g_->ZoneCount, 5);
    ASSERT_EQ(r.zoneNames.size(), 6u);
    EXPECT_EQ(r.zoneNames[0], "1-1  " + std::string(" Zone 1-1       "));
    EXPECT_EQ(r.zoneNames.back(), "99");
    EXPECT_EQ(r.zoneAreas.front(), "Zone..Area ");
    EXPECT_EQ(r.zoneAreas[1], "1-1   16");
    EXPECT_EQ(r.zoneAreas[r.zoneAreas.size() - 2], " 0");
    EXPECT_EQ(r.zoneAreas.back(), "99");
}

TEST_F(ConversionTest, SlabClassThresholdsAreStrict)
{
    // 18 x 18 cells: area 1296, band 3 x 2 x 72 = 432, ratio exactly 3.
    const ConversionResult r = ConvertSketch(Input({MakeLevel({{1, 11, 28, 11, 28}})}), *g_);
    EXPECT_EQ(Exposures(r.zones[0]).back(), "72  ");
    EXPECT_TRUE(Has(r.zones[0], Slab(" 864 ", "72  ")));
}

TEST_F(ConversionTest, GroundZoneWithoutExteriorWallKeepsItsFloor)
{
    // Zone 2 is one cell enclosed by zone 1: no wall, so no band; its whole
    // floor becomes interior slab.
    const ConversionResult r =
        ConvertSketch(Input({MakeLevel({{1, 11, 13, 11, 13}, {2, 12, 12, 12, 12}})}), *g_);
    const ZoneSurfaces& z = Zone(r, "1-2");
    EXPECT_EQ(z.surfaces, (std::vector<SurfaceValues>{Roof(" 4 "), Slab(" 4 ", "76  ")}));
    EXPECT_EQ(g_->ZoneSurfaceCount[2], 2);
}

TEST_F(ConversionTest, WindowSizerFractionsBecomeGlassAreas)
{
    ConversionInput in = Input({MakeLevel({kExampleBlock})});
    in.windowSizerApplied = 1;
    in.elevWindowFraction = {.3f, .002f, 0, 0, .05f, 0};
    in.latitude = 0;
    const ConversionResult r = ConvertSketch(in, *g_);
    const auto& s = r.zones[0].surfaces;
    EXPECT_EQ(s[0][6], " 60");   // north: .3 x 200
    EXPECT_EQ(s[3][6], " 0");    // east: .2 sq.ft is below 1 in I-P
    EXPECT_EQ(s[4][6], " 10");   // roof: .05 x 200
    EXPECT_EQ(s[5][6], " 0.0");  // slab
    EXPECT_FLOAT_EQ(g_->SurfaceGlassAreas[1][1], 60);
    EXPECT_FLOAT_EQ(g_->SurfaceGlassAreas[1][4], 0);
}

TEST_F(ConversionTest, SiGlassKeepsOneDecimalAndSiHeights)
{
    ConversionInput in = Input({MakeLevel({kExampleBlock}, 3)}, 1);
    in.unitsFlag = 2;
    in.windowSizerApplied = 1;
    in.elevWindowFraction = {.0333f, 0, 0, 0, 0, 0};
    in.latitude = 0;
    const ConversionResult r = ConvertSketch(in, *g_);
    const auto& north = r.zones[0].surfaces[0];
    EXPECT_EQ(north[1], " 30 ");  // 10 edges x 1 m x 3 m
    EXPECT_EQ(north[6], " 1");    // .999 to one decimal
    EXPECT_EQ(north[11], " .75 ");
    EXPECT_EQ(north[12], " 2.25 ");
    // Band depth 1 m: 30 edges -> 30; area 50.
    const auto& slab = r.zones[0].surfaces[5];
    EXPECT_EQ(slab[1], " 30 ");
    EXPECT_EQ(slab[3], "7   ");
    EXPECT_EQ(slab[11], " .75 ");
}

TEST_F(ConversionTest, HeldGlassFollowsItsWallNotItsRow)
{
    // The zone table still holds the zone of an earlier conversion, its
    // walls in another order: north, then east.
    g_->ZoneCount = 1;
    g_->ZoneFileIds[1] = "1-1";
    g_->ZoneSurfaceCount[1] = 2;
    g_->SurfaceOrientations[1][1] = 0;
    g_->SurfaceExposures[1][1] = 2;
    g_->SurfaceGlassAreas[1][1] = 50;
    g_->SurfaceGlazingIds[1][1] = 3;
    g_->SurfaceOrientations[1][2] = 90;
    g_->SurfaceExposures[1][2] = 2;
    g_->SurfaceGlassAreas[1][2] = 30;
    g_->SurfaceShades[1][2] = "N0. N0. T.8";
    const ConversionResult r = ConvertSketch(Input({MakeLevel({kExampleBlock})}), *g_);
    // North, west, south, east.
    EXPECT_EQ(r.zones[0].surfaces[0][6], " 50");
    EXPECT_EQ(r.zones[0].surfaces[0][5], " 3 ");
    EXPECT_EQ(r.zones[0].surfaces[1][6], " 0");
    EXPECT_EQ(r.zones[0].surfaces[3][2], " 90 ");
    EXPECT_EQ(r.zones[0].surfaces[3][6], " 30");
    EXPECT_EQ(r.zones[0].surfaces[3][4], " N0. N0. T.8");  // the typed overhang
    EXPECT_FLOAT_EQ(g_->SurfaceGlassAreas[1][2], 0);
    EXPECT_FLOAT_EQ(g_->SurfaceGlassAreas[1][4], 30);
    EXPECT_TRUE(r.glassRemoved.empty());

    // A different zone took number 1: nothing of the old glass remains, and
    // the glass of the zone that is gone is reported.
    g_->ZoneFileIds[1] = "2-1";
    g_->ZoneLabels[1] = "Upper room";
    g_->ZoneSurfaceCount[1] = 2;
    g_->SurfaceOrientations[1][1] = 0;
    g_->SurfaceGlassAreas[1][1] = 50;
    g_->SurfaceOrientations[1][2] = 90;
    g_->SurfaceGlassAreas[1][2] = 30;
    const ConversionResult again = ConvertSketch(Input({MakeLevel({kExampleBlock})}), *g_);
    EXPECT_EQ(again.zones[0].surfaces[0][6], " 0");
    ASSERT_EQ(again.glassRemoved.size(), 1u);
    EXPECT_EQ(again.glassRemoved[0].key, "2-1");
    EXPECT_FLOAT_EQ(again.glassRemoved[0].area, 80);
    EXPECT_TRUE(again.glassRemoved[0].zoneGone);
    EXPECT_NE(GlassRemovedText(again, 1).find("Zone 2-1 Upper room, with its glass: 80 sq.ft"), std::string::npos);
    EXPECT_EQ(GlassRemovedTitle(again), "Zones removed");
}

TEST_F(ConversionTest, LongZoneNameIsCutToSixteenCharacters)
{
    LevelData d = MakeLevel({kExampleBlock});
    d.names[1] = "Open plan office ABC";  // 20 characters; the file keeps 19
    const ConversionResult r = ConvertSketch(Input({d}), *g_);
    EXPECT_EQ(g_->ZoneLabels[1], "Open plan office");
    (void)r;
}

TEST_F(ConversionTest, LimitsAreReported)
{
    // Five levels of 25 one-cell zones: more zones than the engine holds.
    std::vector<LevelData> levels;
    ConversionInput in;
    in.gridSize = 2;
    in.floors = {0};
    in.roomHeights = {0};
    for (int L = 1; L <= 5; ++L) {
        LevelData d = MakeLevel({});
        for (int z = 1; z <= 25; ++z)
            d.cells[2 * z][2 * z] = z;
        in.levels.push_back(LevelFileLines(d));
        in.floors.push_back(1);
        in.roomHeights.push_back(10);
    }
    const ConversionResult r = ConvertSketch(in, *g_);
    EXPECT_EQ(g_->ZoneCount, kMaxProjectZones);
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems.back().find("98"), std::string::npos);
}

TEST_F(ConversionTest, ZoneWithMoreSurfacesThanTheTableIsReported)
{
    // A long strip between posts at ever other distances: its north edges see
    // different facing factors and diagonal obstructions.
    LevelData d = MakeLevel({{1, 40, 40, 1, 90}});
    for (int c = 1; c <= 90; c += 2) {
        d.cells[kSketchRowCount + 1 - (40 - 2 - (c / 2) % 20)][c] = 2;
        d.cells[kSketchRowCount + 1 - (40 + 2 + (c / 2) % 15)][c] = 2;
    }
    const ConversionResult r = ConvertSketch(Input({d}), *g_);
    const ZoneSurfaces& z = Zone(r, "1-1");
    ASSERT_GT(z.surfaces.size(), 33u);
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems.front().find("Zone 1-1 has"), std::string::npos);
    EXPECT_EQ(g_->ZoneSurfaceCount[1], static_cast<int>(z.surfaces.size()));
}

TEST_F(ConversionTest, WrittenFilesMatchTheResult)
{
    TempDir dir;
    AppDirOverride app(dir.path());
    std::filesystem::create_directories(dir.path() / "temp");
    std::filesystem::create_directories(dir.path() / "sketch");
    const LevelData level = MakeLevel({kExampleBlock});
    const ConversionResult r = ConvertSketch(Input({level}), *g_);
    WriteConversion(r);

    std::string zone;
    for (const SurfaceValues& s : r.zones[0].surfaces)
        for (const std::string& v : s)
            zone += v + "\r\n";
    zone += "end\r\n";
    EXPECT_EQ(TempDir::read(dir.path() / "temp" / "temp1-1.zon"), zone);
    EXPECT_EQ(TempDir::read(dir.path() / "sketch" / "bld_mtx.all"), Crlf(LevelFileLines(level)));
    EXPECT_EQ(TempDir::read(dir.path() / "temp" / "zarea.tmp"), "Zone..Area \r\n1-1   200\r\n 0\r\n99\r\n");

    // The zone launcher reads the file back into the surface table.
    const int n = ReadZoneSurfaceFile(*g_, 1, dir.path() / "temp" / "temp1-1.zon", 33);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(g_->SurfaceExposures[1][7], 71);
    EXPECT_EQ(g_->SurfaceShades[1][3], "N0. N0. T0");
    EXPECT_FLOAT_EQ(g_->SurfaceAreas[1][6], 180);
}

TEST_F(ConversionTest, RoofIdFollowsTheBuildingType)
{
    // Types 24 and 33 take the second roof construction; every other type the first.
    const struct {
        int type;
        const char* id;
        int row, otherRow;
    } cases[] = {{0, " 1  ", 1, 2}, {23, " 1  ", 1, 2}, {24, " 2  ", 2, 1}, {33, " 2  ", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        g_ = MakeStartupGlobals();
        g_->WallRowUsed[1] = 0;
        g_->WallRowUsed[2] = 0;
        ConversionInput in = Input({MakeLevel({kExampleBlock})});
        in.buildingType = c.type;
        const ConversionResult r = ConvertSketch(in, *g_);
        const SurfaceValues& roof = r.zones[0].surfaces[4];
        EXPECT_EQ(roof[3], "6   ");
        EXPECT_EQ(roof[0], c.id);
        EXPECT_EQ(g_->WallRowUsed[c.row], 1);
        EXPECT_EQ(g_->WallRowUsed[c.otherRow], 0);
    }
}

TEST_F(ConversionTest, NoLevelsLeaveTheZoneTablesAlone)
{
    g_->ZoneCount = 3;
    g_->SketchFloorArea = 120;
    ConversionInput in = Input({});
    in.unitsFlag = 2;
    const ConversionResult r = ConvertSketch(in, *g_);
    EXPECT_EQ(g_->UnitsIndex, 1);
    EXPECT_EQ(g_->ZoneCount, 3);
    EXPECT_FLOAT_EQ(g_->SketchFloorArea, 120);
    EXPECT_TRUE(r.zones.empty());
    EXPECT_TRUE(r.zoneNames.empty());
    EXPECT_TRUE(r.zoneAreas.empty());
    EXPECT_TRUE(r.sketch.empty());
    EXPECT_TRUE(r.problems.empty());
}

TEST_F(ConversionTest, FacingFactorFollowsTheGap)
{
    // Zone 2 runs beside the east wall of the 5 x 5 block at a gap of 1, 3 or
    // 9 cells; height 10 ft, grid 2 ft: sin(atan(10 / 2)) = .98 shows as "1.",
    // sin(atan(10 / 6)) = .86, sin(atan(10 / 18)) = .49.
    const struct {
        int firstColumn;
        const char* factor;
    } cases[] = {{17, " F1."}, {19, " F.9"}, {25, " F.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        const ConversionResult r = ConvertSketch(
            Input({MakeLevel({{1, 11, 15, 11, 15}, {2, 11, 15, c.firstColumn, c.firstColumn + 4}})}), *g_);
        float east = 0;
        for (const SurfaceValues& s : Zone(r, "1-1").surfaces) {
            if (s[2] != " 90 ")
                continue;
            EXPECT_EQ(s[4].substr(s[4].size() - 4), c.factor) << s[4];
            east += std::stof(s[1]);
        }
        EXPECT_FLOAT_EQ(east, 100);
    }
}

TEST_F(ConversionTest, HeldGlassMustFitItsWall)
{
    // The north wall (200) keeps its glass up to its own area; what is
    // above it, or under 1 in I-P, is removed and reported.
    const struct {
        int units;
        float held;
        const char* glass;
        float removed;
    } cases[] = {{1, 150, " 150", 0}, {1, 200, " 200", 0}, {1, 250, " 200", 50}, {1, 3.f, " 3", 0},
                 {2, .5f, " .5", 0}, {2, 200.5f, " 200", .5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " " + std::to_string(c.held));
        g_->ZoneCount = 1;
        g_->ZoneFileIds[1] = "1-1";
        g_->ZoneSurfaceCount[1] = 1;
        g_->SurfaceOrientations[1][1] = 0;
        g_->SurfaceExposures[1][1] = 2;
        g_->SurfaceGlassAreas[1][1] = c.held;
        ConversionInput in = Input({MakeLevel({kExampleBlock})});
        in.unitsFlag = c.units;
        const ConversionResult r = ConvertSketch(in, *g_);
        EXPECT_EQ(r.zones[0].surfaces[0][6], c.glass);
        if (c.removed > 0) {
            ASSERT_EQ(r.glassRemoved.size(), 1u);
            EXPECT_FLOAT_EQ(r.glassRemoved[0].area, c.removed);
        } else {
            EXPECT_TRUE(r.glassRemoved.empty());
        }
    }
}

}  // namespace

// The project's orientation and floor area lines follow a converted sketch,
// but a line that already holds the sketch's number keeps its own text, so
// opening Project Information after a visit with no edit changes no byte.
TEST(SketchToRecord, LinesFollowTheSketchOnlyWhereTheNumberDiffers)
{
    struct Case {
        const char* what;
        int resketched;
        const char* orientation;  // the record's line before
        const char* rotation;     // the converted sketch's
        float area;
        const char* areaLine;
        const char* orientationAfter;
        const char* areaAfter;
    };
    const Case cases[] = {
        {"same numbers, other text", 1, "0", " 0", 1600.f, "1600 ", "0", "1600 "},
        {"a rotation typed in the sketch", 1, "0", " 130", 1600.f, "1600", " 130", "1600"},
        {"a larger plan", 1, "0", " 0", 2400.f, "1600", "0", " 2400"},
        {"an empty line takes the sketch's", 1, "", " 0", 1600.f, "", " 0", " 1600"},
        {"no conversion since the last look", 0, "0", " 130", 2400.f, "1600", "0", "1600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = std::make_unique<ProjectGlobals>();
        g->Resketched = c.resketched;
        g->ProjectRecord[7] = c.orientation;
        g->ProjectRecord[8] = c.areaLine;
        g->OrientationText = c.rotation;
        g->SketchFloorArea = c.area;
        ApplySketchToRecord(*g);
        EXPECT_EQ(g->ProjectRecord[7], c.orientationAfter);
        EXPECT_EQ(g->ProjectRecord[8], c.areaAfter);
    }
}

// A zone the sketch adds takes the economiser switch of its own project's
// envelope load, not that of whatever project was loaded last: Open of
// another project, or the save check of one, must not decide it.
TEST_F(ConversionTest, ANewZoneTakesItsOwnProjectsEconomiserNotTheLastLoaded)
{
    AppDirOverride app(KORVELT_DATA_DIR);
    // This project: the 90.1-2010 envelope of climate zone 1 gives no
    // economiser ("No").
    g_->EnergyCode = 1;
    g_->ClimateZone = "1";
    LoadEnvelopeDefaults(*g_);
    // Another project loaded since: climate zone 5 gives one ("Yes").
    auto other = MakeStartupGlobals();
    other->EnergyCode = 1;
    other->ClimateZone = "5";
    LoadEnvelopeDefaults(*other);
    ASSERT_EQ(other->ZoneEconomizer[1], "Yes");

    ConvertSketch(Input({MakeLevel({kExampleBlock})}), *g_);
    EXPECT_EQ(g_->ZoneEconomizer[1], "No");
    // A project that loaded none has none to give.
    auto none = MakeStartupGlobals();
    ConvertSketch(Input({MakeLevel({kExampleBlock})}), *none);
    EXPECT_EQ(none->ZoneEconomizer[1], "");
}

// Project Information's turn of the surfaces and a conversion at the new
// turn give every wall the same azimuth: one routine of the turn.
TEST_F(ConversionTest, ATurnOfTheSurfacesIsTheTurnAConversionMakes)
{
    struct Turn {
        float from, to;
    };
    auto surfacesAt = [this](float rotation) {
        auto g = MakeStartupGlobals();
        ConversionInput in = Input({MakeLevel({kExampleBlock, {2, 16, 18, 11, 14}})});
        in.rotation = rotation;
        const ConversionResult r = ConvertSketch(in, *g);
        // As the zone files are read back.
        for (std::size_t z = 0; z < r.zones.size(); ++z)
            for (std::size_t w = 0; w < r.zones[z].surfaces.size(); ++w)
                EXPECT_TRUE(StoreSurfaceValues(*g, static_cast<int>(z) + 1, static_cast<int>(w) + 1,
                                               r.zones[z].surfaces[w]));
        return g;
    };
    for (const Turn t : {Turn{0, 90}, Turn{0, 45.5f}, Turn{30, 359.5f}, Turn{90, -0.5f}, Turn{270, 0}, Turn{45, 405}}) {
        SCOPED_TRACE(std::to_string(t.from) + " to " + std::to_string(t.to));
        auto turned = surfacesAt(t.from);
        TurnSurfaces(*turned, t.from, t.to);
        EXPECT_FLOAT_EQ(turned->BuildingRotation, t.to);
        const auto made = surfacesAt(t.to);
        ASSERT_EQ(turned->ZoneCount, made->ZoneCount);
        for (std::size_t z = 1; z <= static_cast<std::size_t>(made->ZoneCount); ++z) {
            ASSERT_EQ(turned->ZoneSurfaceCount[z], made->ZoneSurfaceCount[z]);
            for (std::size_t w = 1; w <= static_cast<std::size_t>(made->ZoneSurfaceCount[z]); ++w)
                EXPECT_EQ(turned->SurfaceOrientations[z][w], made->SurfaceOrientations[z][w])
                    << "zone " << z << " row " << w << " exposure " << made->SurfaceExposures[z][w];
        }
    }
}
