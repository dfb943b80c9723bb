#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"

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

// Every value of a level block in its own columns: a room height with more
// digits than its field holds is rounded to them, never pushes the corners
// after it along, and the header reads back the value it was written with.
TEST(SketchFiles, EveryValueStaysInItsColumns)
{
    struct Row {
        float height;
        const char* field;  // columns 49-55 of the zone line
    };
    for (const Row& r : {Row{10.12345f, " 10.123"}, Row{14.7637795f, " 14.764"}, Row{-12, "-12    "},
                         Row{4.572f, " 4.572 "}, Row{1e9f, " 999999"}}) {
        SCOPED_TRACE(r.height);
        const float values[7] = {150, 315, r.height, 450, 440, -30, 190};
        std::string line = SketchZoneLine(1, " Zone 1-1", values);
        EXPECT_EQ(line.substr(48, 7), r.field);
        // Written and read again, twice: the corners keep their values.
        for (int trip = 0; trip < 2; ++trip) {
            EXPECT_EQ(SketchZoneValue(line, 0), 150);
            EXPECT_EQ(SketchZoneValue(line, 3), 450);
            EXPECT_EQ(SketchZoneValue(line, 5), -30);
            EXPECT_EQ(SketchZoneValue(line, 6), 190);
            const float again[7] = {150, 315, static_cast<float>(SketchZoneValue(line, 2)), 450, 440, -30, 190};
            line = SketchZoneLine(1, " Zone 1-1", again);
        }
    }
    // The header's field is the engine's, columns 14-23.
    for (float v : {10.12345f, 14.76378f, 2.5f, 99999999.f, -359.5f}) {
        const std::string line = SketchHeaderLine("Room Height", v);
        EXPECT_LE(line.size(), 23u) << line;
        EXPECT_EQ(static_cast<float>(SketchHeaderValue(line)), v) << line;
    }
    // A value wider than the field is written whole, never in exponent
    // form, which a reader takes only up to its "E".
    for (float v : {2147483648.f, 5.4e10f, -1e12f}) {
        const std::string line = SketchHeaderLine("Section Area", v);
        EXPECT_EQ(line.find_first_of("Ee", 12), std::string::npos) << line;
        EXPECT_EQ(static_cast<float>(TextValue(line.substr(13))), v) << line;
    }
}

namespace {

// One level of 25 zones' lines, a 10 x 10 block of zone 1 on a 2 ft grid
// (400 sq.ft.), two floors.
std::vector<std::string> OneLevel()
{
    std::vector<std::string> l = {SketchHeaderLine("Grid Size", 2),     SketchHeaderLine("Rotation", 0),
                                  SketchHeaderLine("No. of Flrs", 2),   SketchHeaderLine("Room Height", 12),
                                  SketchHeaderLine("Floor Area", 400),  SketchHeaderLine("Section Area", 800)};
    for (int k = 1; k <= kSketchZoneLines; ++k) {
        const float values[7] = {0, 0, 12, 0, 0, 0, 0};
        l.push_back(SketchZoneLine(k, " Zone 1-" + std::to_string(k), values));
    }
    for (int r = 1; r <= kSketchRowCount; ++r) {
        std::string row(kSketchColumnCount, '0');
        if (r <= 10)
            row.replace(20, 10, std::string(10, '1'));
        l.push_back(row + ' ');
    }
    return l;
}

}  // namespace

// A drawing (Load Dwg) and a project's sketch (Open) are taken only whole
// and within the limits of the sketch and the engine, with rows that agree
// with the header's counts and areas.
TEST(SketchFiles, ADrawingIsTakenOnlyWholeAndAsItsHeaderSays)
{
    const std::vector<std::string> good = OneLevel();
    ASSERT_EQ(DrawingFileProblem(good), "");
    std::vector<std::string> twoLevels = good;
    twoLevels.insert(twoLevels.end(), good.begin(), good.end());
    EXPECT_EQ(DrawingFileProblem(twoLevels), "");

    auto with = [&](std::size_t line, const std::string& text) {
        std::vector<std::string> l = good;
        l.at(line - 1) = text;
        return l;
    };
    std::vector<std::string> cut(good.begin(), good.begin() + 71);
    std::vector<std::string> rowTwice = good;
    rowTwice.insert(rowTwice.begin() + 32, good[31]);
    std::vector<std::string> rowOverAnother = with(42, good[31]);  // an 11th row of zone 1
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* says;
    };
    const Case cases[] = {
        {"cut to 71 lines", cut, "Line 1 of the drawing begins a level of 6 header lines, 25 zone lines and 40 cell rows"},
        {"a row twice", rowTwice, "Line 1 of the drawing begins a level of 6 header lines, 25 zone lines and 61 cell rows"},
        {"a row over another", rowOverAnother, "Line 1 of the drawing begins a level whose cells cover 440 where its Floor Area says 400"},
        {"room height 0", with(4, SketchHeaderLine("Room Height", 0)), "Line 4 of the drawing holds the Room Height 0; it must be above 0 and at most 1000."},
        {"room height -12", with(4, SketchHeaderLine("Room Height", -12)), "Line 4 of the drawing holds the Room Height -12"},
        {"room height 1E9", with(4, "Room Height : 1E9"), "Line 4 of the drawing holds the Room Height 1E9"},
        {"grid 2147483648", with(1, "Grid Size   : 2147483648"), "Line 1 of the drawing holds the Grid Size 2147483648"},
        {"a nan row", with(40, "nan"), "Line 40 of the drawing holds \"n\" in column 1"},
        {"section area", with(6, SketchHeaderLine("Section Area", 400)), "Section Area 400 is not its Floor Area times its 2 floors"},
        {"nan room height", with(4, "Room Height : nan"), "Line 4 of the drawing holds \"nan\" where the Room Height is expected as a number."},
        {"a zone line cut to its label", with(8, "ZoneName[2 ]:   "), "Line 8 of the drawing (\"ZoneName[2 ]:\") gives no value"},
        {"a zone line without its colon", with(7, "ZoneName[1 ]"), "Line 7 of the drawing (\"ZoneName[1 ]\") gives no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = DrawingFileProblem(c.lines);
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
    // The grid's bound is one length: 100 ft, which is 30.48 m.
    EXPECT_NE(DrawingFileProblem(with(1, "Grid Size   : 30.49"), 2).find("Grid Size 30.49; it must be above 0 and at most 30.48"),
              std::string::npos);
    EXPECT_NE(DrawingFileProblem(with(1, "Grid Size   : 50"), 2).find("at most 30.48"), std::string::npos);
    EXPECT_NE(DrawingFileProblem(with(1, "Grid Size   : 100.5"), 1).find("at most 100"), std::string::npos);
    // In metres the engine's 1000 ft is 304.8 m.
    EXPECT_NE(DrawingFileProblem(with(4, SketchHeaderLine("Room Height", 305)), 2).find("at most 304.8"), std::string::npos);
    EXPECT_EQ(DrawingFileProblem(with(4, SketchHeaderLine("Room Height", 305)), 1), "");
    // A project's sketch names the file's lines; its areas may be left aside.
    EXPECT_NE(DrawingFileProblem(with(40, "nan"), 1, 500, "of the file").find("Line 539 of the file"), std::string::npos);
    EXPECT_EQ(DrawingFileProblem(rowOverAnother, 1, 1, "of the file", false), "");
}
