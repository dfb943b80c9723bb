// The shipped city weather-statistics database, read through the program's
// own reader and index.
#include "gui/mainwin/citydb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

using namespace korvelt;

namespace {

const std::filesystem::path kData = KORVELT_DATA_DIR;

// Minimum number of records per region and in all.
constexpr int kMinRecords = 100;
constexpr int kMinTotal = 3000;

}  // namespace

TEST(ShippedCityDatabase, EveryRecordReadsAndIsPlausible)
{
    std::set<int> zones;
    int total = 0;
    for (int k = 1; k <= kRegionCount; ++k) {
        SCOPED_TRACE(RegionFileText(k));
        const RegionContents c = ReadRegionFile(RegionFilePath(kData, k));
        ASSERT_TRUE(c.opened);
        EXPECT_TRUE(c.problems.empty()) << c.problems.front();
        EXPECT_GE(static_cast<int>(c.records.size()), kMinRecords);
        total += static_cast<int>(c.records.size());
        std::set<std::string> keys;  // a city key names one record of its region
        std::set<std::string> closed;  // states whose run has ended
        std::string previous;
        for (std::size_t n = 0; n < c.records.size(); ++n) {
            const CityRecord& r = c.records[n];
            SCOPED_TRACE("record " + std::to_string(n + 1) + " " + r.stationName);
            EXPECT_FALSE(r.state.empty());
            EXPECT_EQ(r.cityKey(), r.city);
            EXPECT_EQ(r.stationName.size(), 40u);
            EXPECT_TRUE(keys.insert(r.city).second) << "two records named " << r.city;
            EXPECT_EQ(r.marker(), "");
            if (r.state != previous) {
                EXPECT_EQ(closed.count(r.state), 0u) << "records of one state stand together";
                closed.insert(previous);
                previous = r.state;
            }
            EXPECT_EQ(r.wmo.size(), 6u);
            EXPECT_TRUE(r.latitude >= -90 && r.latitude <= 90);
            EXPECT_TRUE(r.longitude >= -180 && r.longitude <= 180);
            EXPECT_TRUE(r.timeZone >= -12 && r.timeZone <= 14);
            // from the Jordan valley (-1148 ft) to the Tibetan plateau
            EXPECT_TRUE(r.elevation >= -1400 && r.elevation <= 17000) << r.elevation;
            const DegreeDays dd = SplitDegreeDays(r.degreeDays);
            ASSERT_EQ(dd.zone.size(), 3u);
            const int zone = dd.zone[0] - '0';
            EXPECT_TRUE(zone >= 1 && zone <= 8) << dd.zone;
            EXPECT_TRUE(dd.zone.substr(1) == " A" || dd.zone.substr(1) == " B" ||
                        dd.zone.substr(1) == " C" || dd.zone.substr(1) == "  ")
                << dd.zone;
            zones.insert(zone);
            EXPECT_GE(dd.heating, 0);
            EXPECT_GE(dd.cooling, 0);
            // the South Pole reaches 44,000 heating degree-days
            EXPECT_LT(dd.heating + dd.cooling, 50000);
            for (int m = 0; m < 12; ++m) {
                SCOPED_TRACE("month " + std::to_string(m + 1));
                const auto& s = r.stats;
                // Antarctic winters: means to -86 F, dew points to -95 F
                EXPECT_TRUE(s[0][m] >= -90 && s[0][m] <= 110);
                EXPECT_TRUE(s[2][m] >= -85 && s[2][m] <= 125);
                EXPECT_GT(s[2][m], s[0][m]);
                EXPECT_LT(s[4][m], s[0][m]);
                EXPECT_GT(s[4][m], -100);  // readers need a blank before the value
                // typical Alaskan winters reach deviations of 37 F
                for (int row : {1, 3, 5}) {
                    EXPECT_TRUE(s[row][m] > 0 && s[row][m] < 40) << row;
                }
                EXPECT_TRUE(s[6][m] >= 0 && s[6][m] <= 3000);
                // Mount Washington averages over 40 miles/hr in winter
                EXPECT_TRUE(s[7][m] > 0 && s[7][m] < 50);
            }
            // Summer is the sunnier half of the year.
            const bool north = r.latitude > 0;
            const float summer = r.stats[6][north ? 5 : 11];
            const float winter = r.stats[6][north ? 11 : 5];
            if (std::abs(r.latitude) > 25) {
                EXPECT_GT(summer, winter);
            }
        }
    }
    EXPECT_GE(total, kMinTotal);
    for (int zone = 1; zone <= 8; ++zone) {
        EXPECT_EQ(zones.count(zone), 1u) << "climate zone " << zone;
    }
}

TEST(ShippedCityDatabase, IndexMatchesTalliesAndStartsWithTheDefaults)
{
    StationDatabase db;
    BuildStationIndex(db, kData);
    const std::vector<std::string> problems = db.problems();
    EXPECT_TRUE(problems.empty()) << problems.front();
    int total = 0;
    for (int k = 1; k <= kRegionCount; ++k) {
        const RegionIndex& r = db.regions[k];
        ASSERT_FALSE(r.groups.empty()) << k;
        ASSERT_EQ(r.groups.size(), r.stateNames.size()) << k;
        int next = 1;
        for (std::size_t g = 0; g < r.groups.size(); ++g) {
            EXPECT_EQ(r.groups[g].name, r.stateNames[g]);
            EXPECT_EQ(r.groups[g].first, next);
            next += r.groups[g].count;
        }
        EXPECT_EQ(next - 1, r.stationCount);
        total += r.stationCount;
    }
    EXPECT_EQ(db.stationTotal, total);

    StationDatabase counted;
    CountStations(counted, kData);
    EXPECT_EQ(counted.stationTotal, total);

    EXPECT_EQ(db.regions[1].stateNames.front(), "Alabama");
    const std::vector<std::string> alabama = ListStateCities(db, kData, 1, "Alabama");
    ASSERT_FALSE(alabama.empty());
    EXPECT_EQ(alabama.front(), "Albertville Muni AP");
    const std::vector<std::string> first2 =
        ListStateCities(db, kData, 2, db.regions[2].stateNames.front());
    ASSERT_FALSE(first2.empty());
    EXPECT_EQ(first2.front(), "Abee AgDM");

    // Every state of the United States (Washington's airports stand under
    // Virginia and Maryland), Guam, Puerto Rico, the Virgin Islands and the
    // US stations of the Antarctic.
    std::set<std::string> states(db.regions[1].stateNames.begin(), db.regions[1].stateNames.end());
    EXPECT_EQ(states.size(), 54u);
    for (const char* s : {"Alaska", "Antarctica", "Hawaii", "Guam", "Puerto Rico", "Virgin Islands",
                          "Wyoming"}) {
        EXPECT_EQ(states.count(s), 1u) << s;
    }
    for (const StateGroup& g : db.regions[1].groups) {
        if (g.name != "Virgin Islands") {
            EXPECT_GE(g.count, 2) << g.name;
        }
    }
    // States, provinces and countries stand in alphabetical order.
    for (int k = 1; k <= kRegionCount; ++k) {
        const std::vector<std::string>& names = db.regions[k].stateNames;
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](std::string a, std::string b) {
            for (std::string* t : {&a, &b}) {
                std::transform(t->begin(), t->end(), t->begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            }
            return a < b;
        })) << k;
    }
}

TEST(ShippedCityDatabase, RecordedYearStationsCarryTheirComputedStatistics)
{
    // Boston and Denver come from the recorded years in data/weather/recorded
    // (January mean dry bulb and solar as the EPW statistics give them).
    StationDatabase db;
    BuildStationIndex(db, kData);
    const CityLookup boston = LoadCityRecord(db, kData, 1, "Massachusetts", "Boston Logan Intl Arpt");
    ASSERT_EQ(boston.problem, "");
    ASSERT_GT(boston.recordNumber, 0);
    EXPECT_FLOAT_EQ(boston.record.stats[0][0], 26.6f);
    EXPECT_FLOAT_EQ(boston.record.stats[6][0], 568.0f);
    EXPECT_EQ(boston.record.wmo, "725090");
    const CityLookup denver = LoadCityRecord(db, kData, 1, "Colorado", "Denver Intl Ap");
    ASSERT_GT(denver.recordNumber, 0);
    EXPECT_FLOAT_EQ(denver.record.stats[0][0], 33.4f);
    EXPECT_FLOAT_EQ(denver.record.stats[6][0], 793.0f);
}

TEST(StationIndexBench, BuildTime)
{
    // Reports the time of one index build from the full database; the
    // bench/station_index script runs this test and checks the target.
    constexpr int kRuns = 20;
    double best = 1e9;
    double sum = 0;
    for (int i = 0; i < kRuns; ++i) {
        StationDatabase db;
        const auto t0 = std::chrono::steady_clock::now();
        CountStations(db, kData);
        BuildStationIndex(db, kData);
        const auto t1 = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        best = std::min(best, ms);
        sum += ms;
        ASSERT_GT(db.stationTotal, 0);
    }
    std::printf("station index build: best %.2f ms, mean %.2f ms over %d runs\n", best, sum / kRuns,
                kRuns);
    RecordProperty("best_ms", std::to_string(best));

    // The weather form's lists: the largest region's last state listed and
    // its last city looked up, as a pick in the lists does.
    StationDatabase db;
    BuildStationIndex(db, kData);
    const StateGroup& last = db.regions[1].groups.back();
    double bestList = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<std::string> cities = ListStateCities(db, kData, 1, last.name);
        const CityLookup found = LoadCityRecord(db, kData, 1, last.name, cities.back());
        const auto t1 = std::chrono::steady_clock::now();
        ASSERT_GT(found.recordNumber, 0);
        bestList = std::min(bestList, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::printf("state list fill and city lookup (%s, %d stations in region 1): best %.2f ms\n",
                last.name.c_str(), db.regions[1].stationCount, bestList);
}
