/*
 * Tests CheckedTable, a fixed array addressed by indexes from its first to its last bound, with
 * size last minus first plus one, iteration over its values_ store, equality, and a
 * std::out_of_range error naming the index and the bounds.
 */
#include "gui/base/table.h"

#include <QString>
#include <gtest/gtest.h>
#include <numeric>

using korvelt::CheckedTable;

TEST(CheckedTable, IndexesFromItsFirstToItsLastElement)
{
    CheckedTable<int, 1, 12> months{};
    // size() is usable at compile time: 12 - 1 + 1 = 12.
    static_assert(months.size() == 12);
    for (int m = months.first; m <= months.last; ++m)
        months[m] = m * 10;
    EXPECT_EQ(months[1], 10);
    EXPECT_EQ(months[12], 120);
    // 10 + 20 + ... + 120 = 10 × 78 = 780.
    EXPECT_EQ(std::accumulate(months.begin(), months.end(), 0), 780);

    CheckedTable<QString, 0, 3> names;
    names[0] = "none";
    names[3] = "last";
    // With first = 0, index 0 is the store's front and index 3 its back.
    EXPECT_EQ(names.values_.front(), "none");
    EXPECT_EQ(names.values_.back(), "last");

    const CheckedTable<int, 1, 3> fixed{{7, 8, 9}};
    EXPECT_EQ(fixed[2], 8);
    EXPECT_EQ(fixed, (CheckedTable<int, 1, 3>{{7, 8, 9}}));
}

TEST(CheckedTable, AnIndexOutsideTheRangeIsAnError)
{
    CheckedTable<int, 1, 3> t{};
    const CheckedTable<int, 0, 2> zeroBased{};
    struct Case { int index; bool ok; };
    // For bounds 1..3, the ends are accepted and 0, 4 and -1 throw.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{4, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.index);
        if (c.ok)
            EXPECT_NO_THROW(t[c.index] = 1);
        else
            EXPECT_THROW(t[c.index] = 1, std::out_of_range);
    }
    EXPECT_NO_THROW((void)zeroBased[0]);
    EXPECT_THROW((void)zeroBased[3], std::out_of_range);
    try {
        (void)t[60];
    } catch (const std::out_of_range& e) {
        // The message gives the index and the bounds as first..last.
        EXPECT_STREQ(e.what(), "table index 60 outside 1..3");
    }
}
