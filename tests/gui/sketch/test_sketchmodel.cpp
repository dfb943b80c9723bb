// Level files, the split of the sketch file and the entry-box readings.
#include "gui/sketch/sketchboxes_rules.h"
#include "gui/sketch/sketchmodel.h"
#include "sketchtest.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

TEST(SketchCells, CharactersRoundTripAndStrayCharactersAreEmpty)
{
    EXPECT_EQ(CellChar(0), '0');
    EXPECT_EQ(CellChar(9), '9');
    EXPECT_EQ(CellChar(15), 'F');
    EXPECT_EQ(CellChar(16), 'G');
    EXPECT_EQ(CellChar(25), 'P');
    for (int z = 0; z <= 25; ++z)
        EXPECT_EQ(CellValue(CellChar(z)), z);
    // A blank of an old short row, or any other stray character, is no zone.
    for (char c : {' ', 'Q', 'a', '-', '\t'})
        EXPECT_EQ(CellValue(c), 0) << int(c);
}

TEST(SketchCells, GridIndexIsChecked)
{
    CellGrid g;
    g[60][90] = 3;
    EXPECT_EQ(g[60][90], 3);
    EXPECT_THROW(g[61][1], std::out_of_range);
    EXPECT_THROW(g[1][91], std::out_of_range);
    EXPECT_THROW(g[-1][0], std::out_of_range);
}

TEST(LevelFile, NewImperialLevelOneLayout)
{
    LevelData d;
    d.header[kHeaderGridSize] = 2;
    d.header[kHeaderFloors] = 1;
    d.header[kHeaderRoomHeight] = 12;
    d.roomHeight = 12;
    for (int k = 1; k <= 25; ++k)
        d.names[k] = DefaultZoneName(1, k);
    const auto lines = LevelFileLines(d);
    ASSERT_EQ(lines.size(), 91u);
    EXPECT_EQ(lines[0], "Grid Size   : 2");
    EXPECT_EQ(lines[1], "Rotation    : 0");
    EXPECT_EQ(lines[2], "No. of Flrs : 1");
    EXPECT_EQ(lines[3], "Room Height : 12");
    EXPECT_EQ(lines[5], "Section Area: 0");
    // Zone 7: digit in column 10, blank in 11, "]:" in 12..13, name from 14.
    EXPECT_EQ(lines[12], "ZoneName[7 ]: Zone 1-7             0      0      12     0      0      0      0 ");
    EXPECT_EQ(lines[17].substr(0, 13), "ZoneName[12]:");
    for (int i = 31; i < 91; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], std::string(90, '0') + " ");
}

TEST(LevelFile, WriteAndReadBack)
{
    LevelData d = MakeLevel({{3, 1, 2, 89, 90}, {16, 60, 60, 1, 1}}, 9.5f, 2);
    d.header[kHeaderRotation] = -30;
    d.header[kHeaderFloorArea] = 20;
    d.zones[3] = ZoneRect{885, 595, 880, 600, 900, 580};
    d.names[3] = "A name of twenty chr";
    const auto lines = LevelFileLines(d);
    // Top row first: zone 3 at the right end of rows 60 and 59, zone 16 at
    // the left end of row 1.
    EXPECT_EQ(lines[31].substr(86), "0033 ");
    EXPECT_EQ(lines[90].substr(0, 2), "G0");
    EXPECT_EQ(lines[8].substr(13, 20), "A name of twenty ch ");

    LevelData back;
    ReadLevelLines(lines, back);
    EXPECT_DOUBLE_EQ(back.header[kHeaderRotation], -30);
    EXPECT_DOUBLE_EQ(back.header[kHeaderRoomHeight], 9.5);
    EXPECT_EQ(back.cells[60][90], 3);
    EXPECT_EQ(back.cells[1][1], 16);
    EXPECT_EQ(back.zones[3].nameX, 885);
    EXPECT_FLOAT_EQ(back.zones[3].bottom, 580);
    EXPECT_FLOAT_EQ(back.roomHeight, 9.5f);
    EXPECT_EQ(back.names[3], "A name of twenty ch ");
}

TEST(LevelFile, LongRoomHeightDoesNotBreakTheLine)
{
    LevelData d;
    d.roomHeight = 123.456f;
    const auto lines = LevelFileLines(d);
    ASSERT_EQ(lines.size(), 91u);
    for (const auto& l : lines)
        EXPECT_EQ(l.find('\n'), std::string::npos);
}

TEST(LevelFile, ShortFileLeavesTheRestAsItWas)
{
    LevelData d;
    d.cells[1][1] = 5;
    d.cells[60][1] = 0;
    std::vector<std::string> lines = LevelFileLines(MakeLevel({{2, 1, 1, 1, 1}}));
    lines.resize(32);  // headers, zone lines and the top row only
    ReadLevelLines(lines, d);
    EXPECT_EQ(d.cells[60][1], 2);
    EXPECT_EQ(d.cells[1][1], 5);
}

std::vector<std::string> Block(int level, int zoneLines = 25, int rows = 60, int rowWidth = 90)
{
    std::vector<std::string> b = {"Grid Size   : 2", "Rotation    : 15", "No. of Flrs : " + std::to_string(level),
                                  "Room Height : 10", "Floor Area  : 0", "Section Area: 0"};
    for (int k = 1; k <= zoneLines; ++k)
        b.push_back("ZoneName[" + std::to_string(k) + (k < 10 ? " " : "") + "]: Zone " + std::to_string(level) +
                    "-" + std::to_string(k));
    for (int r = 0; r < rows; ++r)
        b.push_back(std::string(static_cast<std::size_t>(rowWidth), '1'));
    return b;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> blocks)
{
    std::vector<std::string> all;
    for (const auto& b : blocks)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

TEST(SketchSplit, LevelsAreSplitByTheirGridLines)
{
    const SketchSplit s = SplitSketchLines(Concat({Block(1), Block(2), Block(3)}), false);
    ASSERT_TRUE(s.usable) << s.problem;
    ASSERT_EQ(s.levels.size(), 3u);
    EXPECT_DOUBLE_EQ(s.rotation, 15);
    for (const auto& level : s.levels)
        EXPECT_EQ(level.size(), 91u);
    EXPECT_EQ(HeaderValue(s.levels[2][2]), 3);
    // The last line of the file reaches its level unchanged, then the marker.
    EXPECT_EQ(s.levels[2][90], std::string(90, '1') + " ");
}

TEST(SketchSplit, OldBlockIsCompleted)
{
    // Ten zone lines and 31 rows 48 cells wide.
    const SketchSplit s = SplitSketchLines(Concat({Block(1, 10, 31, 48), Block(2)}), false);
    ASSERT_TRUE(s.usable) << s.problem;
    const auto& level = s.levels[0];
    ASSERT_EQ(level.size(), 91u);
    EXPECT_EQ(level[16].substr(0, 23), "ZoneName[11]: Zone 1-11");
    EXPECT_EQ(level[30].substr(0, 23), "ZoneName[25]: Zone 1-25");
    EXPECT_EQ(level[30].substr(48, 4), " 10 ");  // the room height, from column 49
    // Widened rows: 44 cells kept, 42 zeros, then the block marker.
    EXPECT_EQ(level[31], std::string(44, '1') + std::string(42, '0') + "0000");
    EXPECT_EQ(level[62], std::string(90, '0'));  // padding
    LevelData d;
    ReadLevelLines(level, d);
    EXPECT_EQ(d.cells[60][44], 1);
    EXPECT_EQ(d.cells[60][45], 0);
    EXPECT_EQ(d.cells[1][1], 0);
}

TEST(SketchSplit, OldRowInANewBlockReadsItsBlankAsEmpty)
{
    std::vector<std::string> b = Block(1);
    b[31] = std::string(48, '2');
    const SketchSplit s = SplitSketchLines(b, false);
    ASSERT_TRUE(s.usable);
    EXPECT_EQ(s.levels[0][31], std::string(47, '2') + std::string(42, '0') + " ");
    LevelData d;
    ReadLevelLines(s.levels[0], d);
    EXPECT_EQ(d.cells[60][47], 2);
    EXPECT_EQ(d.cells[60][90], 0);
}

TEST(SketchSplit, ShortBlockIsPaddedWithEmptyRows)
{
    const SketchSplit s = SplitSketchLines(Concat({Block(1, 25, 40), Block(2)}), false);
    ASSERT_TRUE(s.usable);
    EXPECT_EQ(s.levels[0].size(), 91u);
    EXPECT_EQ(s.levels[0][90], std::string(90, '0'));
}

TEST(SketchSplit, SiTemplateGetsMetricGridAndHeight)
{
    const SketchSplit s = SplitSketchLines(Block(1), true);
    ASSERT_TRUE(s.usable);
    EXPECT_EQ(s.levels[0][0], "Grid Size   : 1");
    EXPECT_EQ(s.levels[0][3], "Room Height : 3.5");
}

// Every visit of the sketch splits the sketch file and joins its levels
// again: a line takes the closing blank once, never a second.
TEST(SketchSplit, SplittingTheJoinedLevelsAgainChangesNothing)
{
    const SketchSplit first = SplitSketchLines(Concat({Block(1), Block(2), Block(3)}), false);
    ASSERT_TRUE(first.usable);
    const std::vector<std::string> joined = JoinLevels(first.levels);
    const SketchSplit again = SplitSketchLines(joined, false);
    ASSERT_TRUE(again.usable);
    EXPECT_EQ(JoinLevels(again.levels), joined);
    // A level file as the editor writes it comes through unchanged.
    LevelData d;
    ReadLevelLines(first.levels[1], d);
    const std::vector<std::string> written = LevelFileLines(d);
    EXPECT_EQ(SplitSketchLines(written, false).levels[0], written);
}

TEST(SketchSplit, UnusableFilesAreReportedNotFatal)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    std::vector<std::string> truncated = Concat({Block(1), Block(2)});
    truncated.resize(91 + 40);
    const Case cases[] = {
        {"empty", {}},
        {"no grid line first", Concat({{"Rotation    : 0"}, Block(1)})},
        {"last block cut short", truncated},
    };
    for (const Case& c : cases) {
        const SketchSplit s = SplitSketchLines(c.lines, false);
        EXPECT_FALSE(s.usable) << c.what;
        EXPECT_FALSE(s.problem.empty()) << c.what;
        EXPECT_TRUE(s.levels.empty()) << c.what;
    }
}

TEST(SketchSplit, FiftyLevelsAreKeptAndMoreAreDropped)
{
    std::vector<std::string> all;
    for (int L = 1; L <= 51; ++L) {
        const auto b = Block(L);
        all.insert(all.end(), b.begin(), b.end());
    }
    const SketchSplit s = SplitSketchLines(all, false);
    ASSERT_TRUE(s.usable);
    EXPECT_EQ(s.levels.size(), 50u);
    EXPECT_NE(s.problem.find("50"), std::string::npos);
    EXPECT_EQ(HeaderValue(s.levels[49][2]), 50);
}

TEST(SketchJoin, RemovingTheMiddleLevel)
{
    const auto l1 = LevelFileLines(MakeLevel({{1, 1, 1, 1, 1}}));
    const auto l2 = LevelFileLines(MakeLevel({{2, 1, 1, 1, 1}}));
    const auto l3 = LevelFileLines(MakeLevel({{3, 1, 1, 1, 1}}));
    const auto joined = JoinLevels({l1, l3});
    ASSERT_EQ(joined.size(), 182u);
    EXPECT_EQ(joined[31][0], '1');
    EXPECT_EQ(joined[91 + 31][0], '3');
    (void)l2;
}

// A box holds a number only as typed: no other number is made of its text.
TEST(EntryBoxes, CleanedReadings)
{
    EXPECT_EQ(BoxNumber("1.2.3"), std::nullopt);
    EXPECT_EQ(BoxNumber(""), std::nullopt);
    EXPECT_EQ(BoxNumber(" 12a.5"), std::nullopt);
    EXPECT_EQ(BoxNumber("4-5"), std::nullopt);
    EXPECT_EQ(BoxNumber("1E+30"), 1e30);
    EXPECT_EQ(BoxNumber("-30"), -30);  // the sign is kept
    EXPECT_EQ(BoxNumber(" 45 "), 45);
    EXPECT_EQ(CleanedFloors("2.5"), 2);  // not 25
    EXPECT_EQ(CleanedFloors("3"), 3);
    EXPECT_EQ(CleanedFloors(""), 0);
}

TEST(EntryBoxes, DrawingSheetWidthGivesGridSize)
{
    EXPECT_FLOAT_EQ(SheetGridSize(180), 2);
    EXPECT_FLOAT_EQ(SheetGridSize(200), 2.5f);
    EXPECT_FLOAT_EQ(SheetGridSize(181), 2.5f);
    EXPECT_FLOAT_EQ(SheetGridSize(180.4), 2);
    EXPECT_FLOAT_EQ(SheetGridSize(0), 0);
}

TEST(ZoneColours, AllDifferAndWhiteIsNoZone)
{
    for (int a = 0; a < 26; ++a)
        for (int b = a + 1; b < 26; ++b)
            EXPECT_NE(kZoneColors[static_cast<std::size_t>(a)], kZoneColors[static_cast<std::size_t>(b)]);
    EXPECT_EQ(ZoneOfColor(0x000000), 1);
    EXPECT_EQ(ZoneOfColor(0xDF00FF), 25);
    EXPECT_EQ(ZoneOfColor(kWhite), 0);
    EXPECT_EQ(ZoneOfColor(kUnderlayFill), 0);
    EXPECT_EQ(ZoneOfColor(kDotColor), 0);
}

// The unit mark's columns and a converted level, written from the layout:
// the label's free columns 10-12 hold the mark, the value stays at column
// 14, and a zone line's room height keeps columns 49-55 so that the corners
// keep theirs.
TEST(DrawingUnits, MarkAndConversionKeepTheColumns)
{
    LevelData d = MakeLevel({{3, 1, 1, 10, 10}}, 12, 2);
    d.header[kHeaderFloorArea] = 400;
    d.header[kHeaderSectionArea] = 400;
    d.zones[3] = ZoneRect{50, 50, 0, 100, 100, 0};
    const std::vector<std::string> lines = LevelFileLines(d);
    ASSERT_EQ(lines[8], "ZoneName[3 ]: Zone 1-3             50     50     12     0      100    100    0 ");

    const std::vector<std::string> ft = MarkDrawingUnits(lines, 1);
    EXPECT_EQ(ft[0], "Grid Size ft: 2");
    EXPECT_EQ(MarkDrawingUnits(lines, 2)[0], "Grid Size m : 2");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(ft[i], lines[i]) << i;
    EXPECT_EQ(MarkDrawingUnits({"Grid"}, 1)[0], "Grid      ft:");

    // Into its own units: the mark goes, nothing else changes.
    const DrawingForProject same = DrawingInProjectUnits(ft, 1);
    EXPECT_EQ(same.problem, "");
    EXPECT_FALSE(same.converted);
    EXPECT_EQ(same.lines, lines);

    // Into SI: 2 ft = 0.6096 m, 12 ft = 3.6576 m, 400 sq.ft = 37.16122 sq.m;
    // the zone line's seven columns hold 3.6576.
    const DrawingForProject si = DrawingInProjectUnits(ft, 2);
    EXPECT_EQ(si.problem, "");
    EXPECT_TRUE(si.converted);
    ASSERT_EQ(si.lines.size(), lines.size());
    EXPECT_EQ(si.lines[0], "Grid Size   : .6096");
    EXPECT_EQ(si.lines[1], lines[1]);
    EXPECT_EQ(si.lines[2], lines[2]);
    EXPECT_EQ(si.lines[3], "Room Height : 3.6576");
    EXPECT_EQ(si.lines[4], "Floor Area  : 37.16122");
    EXPECT_EQ(si.lines[5], "Section Area: 37.16122");
    EXPECT_EQ(si.lines[8], "ZoneName[3 ]: Zone 1-3             50     50     3.6576 0      100    100    0 ");
    for (std::size_t i = 31; i < lines.size(); ++i)
        EXPECT_EQ(si.lines[i], lines[i]) << i;

    // Unmarked: read as before, whatever the project's units.
    const DrawingForProject old = DrawingInProjectUnits(lines, 2);
    EXPECT_EQ(old.units, DrawingUnits::Unmarked);
    EXPECT_FALSE(old.converted);
    EXPECT_EQ(old.lines, lines);
}

// The three boxes a level switch and << Back write: each is taken as the
// number it reads within the engine's range, in the project's units, or
// refused naming the box and the text.
TEST(EntryBoxes, RotationGridAndRoomHeightAreTakenAsTheyReadOrRefused)
{
    struct Case {
        int units;
        const char *rotation, *grid, *height;
        const char* refusal;  // the message's start; empty: taken
    };
    const Case cases[] = {
        {1, "0", "2", "12", ""},
        {1, "-360", "100", "1000", ""},
        {2, "15.5", "0.5", "304.8", ""},
        {1, "0", "2", "0.03", ""},
        {1, "361", "2", "12", "Building Sketch, the Bldg. Rotation box: \"361\" is not a number of degrees from -360"},
        {1, "1e3", "2", "12", "Building Sketch, the Bldg. Rotation box: \"1e3\" is not"},
        {1, "0", "", "12", "Building Sketch, the Grid Size box is empty; it needs a number above 0 and up to 100 ft"},
        {2, "0", "0", "3", "Building Sketch, the Grid Size box: \"0\" is not a number above 0 and up to 30.48 m"},
        // One bound in both systems: 100 ft is 30.48 m.
        {2, "0", "30.48", "3", ""},
        {2, "0", "30.49", "3", "Building Sketch, the Grid Size box: \"30.49\" is not a number above 0 and up to "
                               "30.48 m"},
        {2, "0", "100", "3", "Building Sketch, the Grid Size box: \"100\" is not"},
        {1, "0", "100.01", "12", "Building Sketch, the Grid Size box: \"100.01\" is not a number above 0 and up to "
                                 "100 ft"},
        {1, "0", "2", "1000.5", "Building Sketch, the CeilingHt./ Floor box of level 2: \"1000.5\" is not a room "
                                "height above 0 and up to 1000 ft"},
        {2, "0", "1", "304.9", "Building Sketch, the CeilingHt./ Floor box of level 2: \"304.9\" is not a room "
                               "height above 0 and up to 304.8 m"},
        {1, "0", "2", "2147483648", "Building Sketch, the CeilingHt./ Floor box of level 2: \"2147483648\" is not"},
        {1, "0", "2", "1,5", "Building Sketch, the CeilingHt./ Floor box of level 2: \"1,5\" is not"},
        // The sketch keeps seven significant digits: one more would come
        // back rounded.
        {2, "-12.34567", "0.3048", "3.048001", ""},
        {1, "12.3456789", "2", "12", "Building Sketch, the Bldg. Rotation box: \"12.3456789\" has more digits than "
                                     "the sketch keeps"},
        {1, "0", "3.2808399", "12", "Building Sketch, the Grid Size box: \"3.2808399\" has more digits"},
        {2, "0", "1", "3.0000001", "Building Sketch, the CeilingHt./ Floor box of level 2: \"3.0000001\" has more "
                                   "digits"},
        // A wall along one cell that the zones' walls, kept to a tenth,
        // would lose.
        {1, "0", "2", "0.01", "Building Sketch, the Grid Size box (\"2\") and the CeilingHt./ Floor box of level 2 "
                              "(\"0.01\") make the wall along one grid cell .02 sq.ft."},
        {2, "0", "0.01", "4.5", "Building Sketch, the Grid Size box (\"0.01\") and the CeilingHt./ Floor box of level "
                                "2 (\"4.5\") make the wall along one grid cell .045 sq.m."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rotation) + " / " + c.grid + " / " + c.height);
        const auto r = RefusedSketchBox({c.rotation, c.grid, c.height}, c.units, 2, 3);
        if (*c.refusal == '\0') {
            EXPECT_FALSE(r) << r->message;
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->message.rfind(c.refusal, 0), 0u) << r->message;
        EXPECT_NE(r->message.find("nothing was stored"), std::string::npos) << r->message;
    }
    // A zone-name box holds a name, or is refused naming the zone.
    EXPECT_EQ(RefusedZoneNameText(" Zone 2-3", 2, 3), "");
    EXPECT_EQ(RefusedZoneNameText("x", 2, 3), "");
    for (const char* blank : {"", "   "})
        EXPECT_EQ(RefusedZoneNameText(blank, 2, 13).rfind("Building Sketch: the name of zone 2-13 is empty", 0), 0u);
    // As many characters as a zone keeps, blanks after them aside.
    EXPECT_EQ(RefusedZoneNameText("Front Desk North   ", 2, 3), "");
    EXPECT_EQ(RefusedZoneNameText("Front Desk North1", 2, 3).rfind(
                  "Building Sketch: the name of zone 2-3, \"Front Desk North1\", has 17 characters; a zone keeps at "
                  "most 16.",
                  0),
              0u);
    // The floors box: a whole number from 1, the first level's 1 only, no
    // level more than it stands for.
    const struct {
        const char* typed;
        int level;
        const char* refusal;  // the start of it; none: taken
    } floors[] = {
        {"1", 1, nullptr},
        {" 1 ", 1, nullptr},
        {"2", 1, "Building Sketch, the Num.Flrs./ Level box: \"2\" floors are refused.  First level should have no "
                 "more than 1 floor"},
        {"1e3", 1, "Building Sketch, the Num.Flrs./ Level box: \"1e3\" floors are refused.  First level"},
        {"0", 1, "Building Sketch, the Num.Flrs./ Level box: \"0\" is not a number of floors of at least 1."},
        {"1000", 2, nullptr},
        {"1001", 2, "Building Sketch, the Num.Flrs./ Level box of level 2: \"1001\" floors are refused.  A level "
                    "stands for at most 1000 floors."},
        {"0", 2, "Building Sketch, the Num.Flrs./ Level box of level 2: \"0\" is not a number of floors of at least 1."},
        {"2.5", 2, "Building Sketch, the Num.Flrs./ Level box of level 2: \"2.5\" is not a whole number of floors."},
        {"", 2, "Building Sketch, the Num.Flrs./ Level box of level 2 is empty; it needs a whole number of floors."},
    };
    for (const auto& c : floors) {
        SCOPED_TRACE(std::string(c.typed) + " on level " + std::to_string(c.level));
        const std::string r = RefusedFloorsText(c.typed, c.level, c.level);
        if (c.refusal == nullptr)
            EXPECT_EQ(r, "");
        else
            EXPECT_EQ(r.rfind(c.refusal, 0), 0u) << r;
    }
    // A level not shown is judged by the height its file holds.
    EXPECT_EQ(RefusedLevelRoomHeight(12, 2, 1, 3), "");
    EXPECT_EQ(RefusedLevelRoomHeight(1500, 2, 1, 3).rfind(
                  "Building Sketch, the CeilingHt./ Floor box of level 3: \"1500\" is not a room height", 0),
              0u);
}

}  // namespace

// Only a default name takes the default of its place: a name of the user's
// that begins with "Zone" stays, through a turn or any edit of the drawing.
TEST(SketchModel, OnlyADefaultNameWantsTheDefault)
{
    const std::pair<const char*, bool> cases[] = {
        {" Zone 1-3", true},     {" Zone 2-17          ", true}, {" ", true},           {"", true},
        {" Zone-5 1-17", false}, {" Zone A", false},             {" Zone 1-3b", false}, {"Zone 1-3", false},
        {" Zones 1-3", false},   {" Sales Floor", false},
    };
    for (const auto& [name, wants] : cases)
        EXPECT_EQ(korvelt::WantsDefaultName(name), wants) << "\"" << name << "\"";
}
