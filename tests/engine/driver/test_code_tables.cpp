// The engine's own tables hold one number to a field: blanks between the
// digits of a fixed-column field ("10 00") are two numbers, not 1000.
#include <gtest/gtest.h>

#include "engine/driver/codetables.h"
#include "engine/driver/storage.h"
#include "enginerun.h"

#include <memory>

using namespace tavo;
using namespace enginetest;

TEST(CodeTables, AFieldOfTwoNumbersIsNotReadAsOne)
{
    ProgramFolder f;
    // The shipped table, with its columns.
    const fs::path table = f.root / "Codes" / "HTfuel.txt";
    fs::copy_file(fs::path(KORVELT_DATA_DIR) / "Codes" / "HTfuel.txt", table, fs::copy_options::overwrite_existing);
    std::vector<std::string> lines = linesOf(readBytes(table));
    ASSERT_GE(lines.size(), 4u);
    ASSERT_NE(lines[2].find("  1000."), std::string::npos) << lines[2];
    {
        auto s = std::make_unique<EngineStorage>();
        s->files.workDir = f.work;
        readHeatingFuelTable(*s);
        EXPECT_FLOAT_EQ(s->fuel.efficiencyFactor[1], 1000.0f);
        EXPECT_FLOAT_EQ(s->fuel.efficiencyFactor[2], 3413.0f);
    }
    lines[2].replace(lines[2].find("  1000."), 7, " 10 00.");
    writeBytes(table, joinLines(lines));
    auto s = std::make_unique<EngineStorage>();
    s->files.workDir = f.work;
    readHeatingFuelTable(*s);
    EXPECT_NE(s->fuel.efficiencyFactor[1], 1000.0f) << "\"10 00.\" read as 1000";

    // The light-shelf table likewise.
    const fs::path shelf = f.work / "LTSHLF.DAT";
    std::vector<std::string> rows = linesOf(readBytes(shelf));
    ASSERT_GE(rows.size(), 4u);
    {
        auto t = std::make_unique<EngineStorage>();
        t->files.workDir = f.work;
        EXPECT_TRUE(readLightShelfTable(*t));
    }
    std::string& row = rows[3];
    ASSERT_GE(row.size(), 16u) << row;
    const std::size_t digit = row.find_first_of("0123456789", 8);
    ASSERT_NE(digit, std::string::npos);
    ASSERT_LT(digit, 15u) << row;
    row.insert(digit + 1, " ");
    row.erase(8, 1);  // the field keeps its eight columns
    writeBytes(shelf, joinLines(rows));
    auto t = std::make_unique<EngineStorage>();
    t->files.workDir = f.work;
    EXPECT_FALSE(readLightShelfTable(*t)) << row;
}
