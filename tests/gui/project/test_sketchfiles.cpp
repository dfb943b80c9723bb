#include "gui/project/sketchfiles.h"

#include <gtest/gtest.h>

using namespace korvelt;

TEST(SketchFiles, ZoneKeysThatNameFiles)
{
    for (const char* good : {"1-1", "2-07", "12-25", "-5"}) {
        EXPECT_TRUE(IsValidZoneKey(good)) << good;  // "-5": a one-digit number gains its dash in front
    }
    for (const char* bad : {"", "1", "1-", "1-2-3", "../1-2", "1-2/..", "a-1", "1 -2"}) {
        EXPECT_FALSE(IsValidZoneKey(bad)) << bad;
    }
}

TEST(SketchFiles, LevelBlockLines)
{
    EXPECT_EQ(SketchHeaderLine("Grid Size", 2), "Grid Size   : 2");
    EXPECT_EQ(SketchHeaderLine("Section Area", 4000), "Section Area: 4000");
    const float values[7] = {150, 315, 10, 0, 440, 300, 190};
    const std::string line = SketchZoneLine(7, "A zone name longer than nineteen", values);
    EXPECT_EQ(line.substr(0, 13), "ZoneName[7 ]:");
    EXPECT_EQ(line.substr(13, 19), "A zone name longer ");
    EXPECT_EQ(line.substr(34, 5), " 150 ");
    EXPECT_EQ(line.substr(48, 4), " 10 ");
    EXPECT_EQ(line.substr(76), " 190 ");
    EXPECT_EQ(SketchZoneLine(12, "", values).substr(0, 13), "ZoneName[12]:");
    EXPECT_EQ(SketchCellChar(10), 'A');
    EXPECT_EQ(SketchCellChar(25), 'P');
    EXPECT_EQ(SketchCellZone('G'), 16);
    EXPECT_EQ(SketchCellZone('9'), 9);
}
