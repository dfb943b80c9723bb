// The engine's results do not depend on the order of a zone's surface rows:
// each sample as the run window hands it to the engine, with every zone's
// rows reversed and then shuffled, prints the same report byte for byte. A
// zone's sums were added in the order of its rows, and a last bit that moved
// turned the economiser on or off for whole hours.
#include "shippedfolder.h"

#include "common/fixedengineclock.h"
#include "engine/wallblocks.h"

#include "engine/app/tavo2020.h"
#include "engine/driver/storage.h"
#include "gui/base/textbytes.h"
#include "gui/project/projreader.h"
#include "gui/project/runhandoff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

// The engine's report of a run on `input` in the folder's working folder.
std::vector<std::string> ReportOf(const fs::path& work, const std::string& input)
{
    std::ofstream(work / "tavo$.inp", std::ios::binary) << input;
    auto s = std::make_unique<tavo::EngineStorage>();
    EXPECT_EQ(tavo::runEngine(*s, work), tavo::RunOutcome::Completed);
    return SplitLines(TempDir::read(work / "Sim$.out"));
}

}  // namespace

TEST(SurfaceOrder, EveryZonesRowsReversedOrShuffledPrintTheSameReport)
{
    tavo::test::FixedEngineClock clock;
    std::mt19937 rng(20260093);
    const auto shuffled = [&](auto& blocks) {
        // Fisher-Yates on the generator's own numbers: the same order with
        // every standard library.
        for (std::size_t i = blocks.size(); i > 1; --i)
            std::swap(blocks[i - 1], blocks[rng() % i]);
    };
    const auto reversed = [](auto& blocks) { std::reverse(blocks.begin(), blocks.end()); };
    for (const char* name : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"}) {
        SCOPED_TRACE(name);
        ShippedFolder f;
        OpenChannel(1, f.path() / "sample" / name, ChannelMode::Input);
        ASSERT_TRUE(ReadProject(f.g()).ok);
        WriteRunInputs(f.g(), DefaultRunOptions(f.g()), true);
        const fs::path work = f.path() / "temp";
        const std::string input = TempDir::read(work / "tavo$.inp");
        const std::vector<std::string> expected = ReportOf(work, input);
        ASSERT_FALSE(expected.empty());
        for (const std::string how : {"reversed", "shuffled"}) {
            const std::string reordered = how == "reversed" ? tavo::test::withWallsReordered(input, -1, reversed)
                                                            : tavo::test::withWallsReordered(input, -1, shuffled);
            ASSERT_NE(reordered, input) << how;
            const std::vector<std::string> got = ReportOf(work, reordered);
            std::string shown;
            int differ = 0;
            for (std::size_t k = 0; k < std::max(expected.size(), got.size()); ++k) {
                const std::string a = k < expected.size() ? expected[k] : "(none)";
                const std::string b = k < got.size() ? got[k] : "(none)";
                if (a != b && ++differ <= 4)
                    shown += "\n  line " + std::to_string(k + 1) + ": [" + a + "] became [" + b + "]";
            }
            EXPECT_EQ(differ, 0) << "rows " << how << ": " << differ << " lines differ" << shown;
        }
    }
}
