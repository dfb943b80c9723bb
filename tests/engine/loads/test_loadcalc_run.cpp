// A whole year through the engine's driver on generated weather: the load
// calculation keeps the year's records where the driver and the reports
// find them.
#include "engine/driver/storage.h"
#include "engine/app/tavo2020.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

using namespace tavo;

TEST(LoadRun, GeneratedYearWithHvac)
{
    namespace fs = std::filesystem;
    const auto dir = fs::temp_directory_path() / "tavo_loads_year_run";
    fs::remove_all(dir);
    fs::create_directories(dir / "temp");
    const fs::path fx = fs::path(KORVELT_TEST_DIR) / "fixtures";
    fs::copy(fx / "Codes", dir / "Codes");
    fs::copy(fs::path(KORVELT_DATA_DIR) / "temp" / "WthSeq", dir / "temp" / "WthSeq");
    fs::copy_file(fs::path(KORVELT_SOURCE_DIR) / "tests/engine/driver/fixtures/ip2zone.inp", dir / "temp" / "tavo$.inp");
    fs::copy_file(fx / "runhvac.tmp", dir / "temp" / "tavo$.tmp");

    auto s = std::make_unique<EngineStorage>();
    runEngine(*s, dir / "temp");

    const auto& yp = s->yearPeak;
    // Denver: the coldest hour without cooling falls in winter, the cooling peak in summer.
    EXPECT_LT(yp.minDb, 20.0f);
    EXPECT_TRUE(yp.minMonth <= 3 || yp.minMonth >= 11) << yp.minMonth;
    EXPECT_GE(yp.peakCoolMonth, 5);
    EXPECT_LE(yp.peakCoolMonth, 9);
    EXPECT_GE(yp.peakCoolHour, 1);
    EXPECT_LE(yp.peakCoolHour, 12);
    EXPECT_TRUE(yp.peakCoolAmPm == "A.M." || yp.peakCoolAmPm == "P.M.");
    EXPECT_TRUE(std::isfinite(yp.heatingLoadWithOa));
    EXPECT_LT(yp.heatingLoadWithOa, 0.0f);
    for (int k = 1; k <= 11; ++k) EXPECT_TRUE(std::isfinite(yp.components[static_cast<std::size_t>(k)]));
}
