// Inputs the fuzz targets found wrong, kept as plain tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/driver/fixedcol.h"

using namespace tavo;

// A field the writer prints must read back within half a unit of its last
// decimal: a zero with no room for its digit prints as a lone point.
TEST(FuzzFindings, AFieldWrittenReadsBack)
{
    const std::uint64_t bits = 0x19;  // the smallest denormals, as the fuzzer found them
    double tiny = 0;
    std::memcpy(&tiny, &bits, sizeof tiny);
    struct Case { double v; int w; int d; const char* field; double back; } cases[] = {
        {tiny, 1, 0, ".", 0.0},
        {0.0, 1, 0, ".", 0.0},
        {-0.4, 1, 0, ".", 0.0},
        {0.4, 2, 0, "0.", 0.0},
        {0.04, 2, 1, ".0", 0.0},
    };
    for (const auto& c : cases) {
        const std::string f = fmtF(c.v, c.w, c.d);
        EXPECT_EQ(f, c.field) << c.v << " F" << c.w << "." << c.d;
        const auto back = readRealField(f, 1, c.w);
        ASSERT_TRUE(back.has_value()) << f;
        EXPECT_EQ(*back, c.back) << f;
    }
    // A point with a sign or an exponent but no digit is still no number.
    for (const char* bad : {"+", "-", ".E5", "..", ". 5x"})
        EXPECT_FALSE(readRealField(bad, 1, 5).has_value()) << bad;
}
