// Every window the program opens, from each shipped sample in its own units
// and saved in the other units, left at once by its OK (<< Back, Save and
// Continue): the project saves byte-identical and File > Save stays open.
// The windows are found in the running program, so a window added later is
// in the table without a new row.
#include "knownfaults.h"
#include "walker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <tuple>

using namespace korvelt::walk;

namespace {

class NoEditTable : public ::testing::TestWithParam<std::tuple<int, bool>> {};

}  // namespace

TEST_P(NoEditTable, EveryWindowLeftByOkWithNothingTypedKeepsTheSave)
{
    const auto [sample, otherUnits] = GetParam();
    Walker w;
    const std::vector<NoEditCell> cells = w.noEditTable(sample, otherUnits);
    std::set<std::string> windows;
    int known = 0;
    for (const NoEditCell& c : cells) {
        for (const std::string& name : c.windows)
            windows.insert(name.substr(0, name.find(' ')));
        std::string left;
        for (const std::string& name : c.windows)
            left += " " + name;
        if (std::getenv("KORVELT_TABLE_VERBOSE"))
            std::cout << "row: " << c.path << ":" << left << (c.problem.empty() ? "" : ": " + c.problem) << "\n";
        if (c.problem.empty())
            continue;
        if (const KnownFault* k = KnownFaultFor(c.invariant, c.path + " |" + left, c.problem)) {
            ++known;
            std::cout << "known fault (" << k->name << "): " << c.path << ":" << left << ": " << c.problem << "\n";
            continue;
        }
        ADD_FAILURE() << c.invariant << "\n  " << c.path << "\n  left:" << left << "\n  " << c.problem;
    }
    std::cout << cells.size() << " rows, " << known << " known faults; windows left:";
    for (const std::string& name : windows)
        std::cout << " " << name;
    std::cout << "\n";
    // The main window's commands open the set-up windows, the zones and the
    // sketch: a table that reached fewer has lost its way.
    EXPECT_GE(windows.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Samples, NoEditTable,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return "Sample" + std::to_string(std::get<0>(info.param) + 1) +
                                    (std::get<1>(info.param) ? "OtherUnits" : "OwnUnits");
                         });
