// The HVAC listing against golden lines written from its column layout.
#include "gui/libraries/hvac_rules.h"

#include "gui/base/testtemp.h"
#include "gui/project/channels.h"

#include <gtest/gtest.h>

using namespace korvelt;

namespace {

// A run of n blanks; the golden lines are built column by column with it.
std::string B(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Fills the five cells the tests vary, with first cost 600 and maintenance 10 in every row.
HvacGridRow Row(const std::string& id, const std::string& des, const std::string& stpres, const std::string& seer,
                const std::string& temp)
{
    HvacGridRow r;
    r.cell[HvId] = id;
    r.cell[HvDes] = des;
    r.cell[HvStpres] = stpres;
    r.cell[HvSeer] = seer;
    r.cell[HvTemp] = temp;
    r.cell[HvFcost] = "600";
    r.cell[HvMcost] = "10";
    return r;
}

// Three header lines: 63 blanks before the first titles, then the column names, then 5 blanks
// before 135 dashes, each ended by CR LF.
const std::string kHead = B(63) + "FAN STATIC PRESS.  SYSTEM   SUPPLY TEMP  SYSTEM COST PER TON\r\n" +
                          "     I.D.  NAME OF SYSTEM                                      (INCH)   (Pa)    SEER  COP"
                          "    F   C      1ST...MAINT.\r\n" +
                          B(5) + std::string(135, '-') + "\r\n";

// The I-P electric-heat line of a system with 0.5 in., SEER 10, 55 F,
// $600 and $10, by column: id 6, name 11, 65, 72..77, 80, 86..90, 93,
// 97..99, 103, 111, 119.
std::string ElectricIp(const std::string& id, const std::string& des)
{
    // Five blanks, the id padded to five characters, then the name; for id " 1" the name starts at
    // column 11.
    const std::string head = B(5) + id + B(10 - 5 - static_cast<int>(id.size())) + des;
    // Padding the head to 64 characters puts the pressure at column 65, followed by the listing's
    // Pa, COP and Celsius forms of 0.5, 10 and 55.
    return head + B(64 - static_cast<int>(head.size())) + "0.5" + B(4) + " 124.4" + B(2) + "10" + B(4) + " 2.93" +
           B(2) + "55" + B(2) + " 13" + B(3) + "600" + B(5) + "10" + B(6) + "ELEC. HEAT\r\n";
}

}  // namespace

TEST(HvacListing, GoldenLinesInInchPound)
{
    HvacGrid grid;
    grid[0] = Row("1", "Packaged VAV", "0.5", "10", "55");
    grid[2] = Row("3", "Packaged single zone", "0.5", "10", "55");  // row 2 empty: no lines
    grid[6] = Row("7", "Sys 7", "0.5", "10", "55");
    grid[7] = Row("8", "Sys 8", "0.5", "10", "55");
    // Each filled row gives an electric-heat line and a gas-heat line starting at column 103. The
    // gas costs differ by row: 800 and 17.4 for rows 0 and 2, blanks for row 6, and the cell
    // values 600 and 10 for row 7.
    const std::string expected =
        kHead + ElectricIp(" 1", "Packaged VAV") + B(102) + " 800" + B(4) + " 17.4" + B(3) + "GAS HEAT\r\n" +
        ElectricIp(" 3", "Packaged single zone") + B(102) + " 800" + B(4) + " 17.4" + B(3) + "GAS HEAT\r\n" +
        ElectricIp(" 7", "Sys 7") + B(102) + "   " + B(5) + "   " + B(5) + "GAS HEAT\r\n" +
        ElectricIp(" 8", "Sys 8") + B(102) + " 600" + B(4) + "10" + B(6) + "GAS HEAT\r\n";
    EXPECT_EQ(HvacListingText(grid, 1), expected);
}

TEST(HvacListing, GoldenLineInSiAndLongNames)
{
    HvacGrid grid;
    // In SI the pressure is typed in Pa and the temperature in C. The inch form .5 goes at 65 and
    // 125 at 72, the typed 3 is written as the COP with 10.2 as the SEER, 13 C follows 55 F, and
    // the maintenance "1 0" is written as typed.
    grid[4] = Row("5", "VAV", "125", "3", "13");
    grid[4].cell[HvMcost] = "1 0";  // blanks inside a number are skipped
    const std::string electric = B(5) + " 5" + B(3) + "VAV" + B(64 - 13) + "  .5" + B(3) + "125" + B(6) + " 10.2" +
                                 "3" + B(6) + " 55" + B(1) + "13" + B(4) + "600" + B(5) + "1 0" + B(5) +
                                 "ELEC. HEAT\r\n";
    const std::string gas = B(102) + " 800" + B(4) + "   19" + B(3) + "GAS HEAT\r\n";
    EXPECT_EQ(HvacListingText(grid, 2), kHead + electric + gas);

    // A name past column 64 pushes the pressure to column 65 of a new line.
    HvacGrid longName;
    // A 55-character name runs past column 64, so the line ends after it and the numbers go on a
    // new line.
    longName[0] = Row("1", std::string(55, 'N'), "0.5", "10", "55");
    const std::string text = HvacListingText(longName, 1);
    EXPECT_NE(text.find(B(5) + " 1" + B(3) + std::string(55, 'N') + "\r\n" + B(64) + "0.5" + B(4) + " 124.4"),
              std::string::npos)
        << text;
}

TEST(HvacListing, GridNumbersAndTheWrittenFile)
{
    // Blanks are skipped, and text that is not a number, or is empty, reads as 0.
    EXPECT_DOUBLE_EQ(HvacGridNumber(" 1 2.5"), 12.5);
    EXPECT_DOUBLE_EQ(HvacGridNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(HvacGridNumber(""), 0);

    korvelt::test::TempDir dir;
    HvacGrid grid;
    grid[0] = Row("1", "A", "0.5", "10", "55");
    const auto path = dir.path() / "tcool9.dat";
    // The written file matches the listing text byte for byte; a path in a missing folder fails
    // with the file's name in the message.
    ASSERT_TRUE(WriteHvacListing(grid, 1, path).ok);
    EXPECT_EQ(ReadFileBytes(path), HvacListingText(grid, 1));
    const Outcome bad = WriteHvacListing(grid, 1, dir.path() / "missing" / "tcool9.dat");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.message.find("tcool9.dat"), std::string::npos);
}

// What OK refuses before it writes: the cell the listing would not hold as
// typed, by row and column; what it holds is taken.
TEST(HvacListing, CellsTheListingCannotHoldAreNamed)
{
    // The unchanged table is both the baseline as read and the grid that every case starts from,
    // with one cell altered.
    HvacGrid table;
    for (int r = 0; r < kHvacSystems; ++r)
        table[static_cast<std::size_t>(r)] = Row(std::to_string(r + 1), "Sys", "0.5", "10", "55");
    struct Case {
        const char* name;
        int row;
        int col;
        std::string text;
        int units;
        int refused;  // the column named, or -1 when taken
    };
    const Case cases[] = {
        {"the table as read", 0, HvDes, "Sys", 1, -1},
        {"an emptied id leaves the system out", 2, HvId, "", 1, -1},
        {"the id of another system", 2, HvId, "7", 1, HvId},
        {"a comma", 0, HvStpres, "1,5", 1, HvStpres},
        {"blanks inside a number", 1, HvMcost, "1 0", 1, HvMcost},
        {"an exponent", 0, HvSeer, "1e3", 1, HvSeer},
        {"a minus sign", 0, HvTemp, "-5", 2, HvTemp},
        {"an emptied number", 0, HvTemp, "", 2, HvTemp},
        {"two points", 0, HvFcost, "1.2.3", 1, HvFcost},
        {"a point and digits", 0, HvStpres, ".75", 1, -1},
        {"an SI temperature", 0, HvTemp, "12.5", 2, -1},
        // The pressure's own column is 65..71 in I-P ...
        {"a pressure past its column", 0, HvStpres, "12345678", 1, HvStpres},
        // ... and its Pa form, written at 72, must end before the SEER at 80.
        {"a pressure whose Pa form is too wide", 0, HvStpres, "99999", 1, HvStpres},
        {"a name of 54 characters ends at column 64", 0, HvDes, std::string(54, 'N'), 1, -1},
        {"a name of 55 characters", 0, HvDes, std::string(55, 'N'), 1, HvDes},
        {"a maintenance cost past column 118", 8, HvMcost, "123456789", 1, HvMcost},
        {"a first cost whose gas-heat form is too wide", 0, HvFcost, "99999999", 2, HvFcost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HvacGrid grid = table;
        grid[static_cast<std::size_t>(c.row)].cell[static_cast<std::size_t>(c.col)] = c.text;
        // Each case either passes or must be refused at the very row and column it altered.
        const auto problem = HvacListingProblem(grid, table, c.units);
        if (c.refused < 0) {
            EXPECT_FALSE(problem.has_value()) << problem->row << " " << problem->col << " " << problem->why;
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->row, c.row);
            EXPECT_EQ(problem->col, c.refused);
        }
    }
}
