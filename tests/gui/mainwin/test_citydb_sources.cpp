// The shipped city database against the sourced station table it is built
// from (scripts/refdata/citydb_candidates.csv).
#include "common/csvfields.h"
#include "engine/driver/inputbounds.h"
#include "gui/mainwin/citydb.h"
#include "gui/project/weatherrec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using namespace korvelt;

using korvelt::testing::CsvFields;

namespace {

const std::filesystem::path kSourcesData = KORVELT_DATA_DIR;
// The station table the shipped region files are checked against, read from the source tree.
const std::filesystem::path kTable =
    std::filesystem::path(KORVELT_SOURCE_DIR) / "scripts" / "refdata" / "citydb_candidates.csv";

using Row = std::map<std::string, std::string>;

// Declared ahead of its definition because DesignTempsRunnable builds month column names with it.
std::string Column(const char* name, int month);

// The design temperatures the weather form draws from a row's months are
// ones the engine takes: a station where no project could run is left out.
bool DesignTempsRunnable(Row& r)
{
    const tavo::InBound& design = tavo::inBound(tavo::InField::DesignTemp);
    for (int m = 0; m < 12; ++m) {
        const auto value = [&](const char* name) {
            // operator[] on the row inserts an empty value for a missing column, and an empty
            // value is read as 0.
            const std::string& v = r[Column(name, m)];
            return v.empty() ? 0.0 : std::stod(v);
        };
        // The summer design temperature comes from the mean and spread of the monthly maximum; the
        // winter one also uses the dry-bulb mean and spread.
        const double summer = MonthSummerDesign(value("max_mean"), value("max_sd"));
        const double winter = MonthWinterDesign(value("db_mean"), value("db_sd"), value("max_mean"), value("max_sd"));
        // A single month outside the engine's design-temperature bounds rules out the whole
        // station.
        if (summer > design.high || winter < design.low)
            return false;
    }
    return true;
}

// The usable rows of the table by station number (the build's own choice).
std::map<std::string, Row> SourcedStations()
{
    std::ifstream in(kTable, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing " << kTable;
    std::string line;
    // The first line of the table holds the column names; each later row is mapped by position
    // onto them.
    std::getline(in, line);
    const std::vector<std::string> names = CsvFields(line);
    std::map<std::string, Row> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = CsvFields(line);
        // A row whose field count differs from the header fails the test but is skipped, so the
        // remaining rows are still checked.
        if (f.size() != names.size()) {
            ADD_FAILURE() << "short row " << line.substr(0, 60);
            continue;
        }
        Row r;
        for (std::size_t i = 0; i < f.size(); ++i) {
            r[names[i]] = f[i];
        }
        // A row is dropped if January's dry-bulb spread is missing, if the derived column contains
        // QC_FAIL, if it is marked as a duplicate, or if its design temperatures cannot run.
        if (r["db_sd_01"].empty() || r["derived"].find("QC_FAIL") != std::string::npos ||
            !r["dup_of_tmy3"].empty() || !DesignTempsRunnable(r)) {
            continue;
        }
        // Rows are keyed by station_id, so a later row with the same id replaces the earlier one.
        rows[r["station_id"]] = r;
    }
    return rows;
}

std::string Column(const char* name, int month)
{
    char text[32];
    // Months are 0-based here and 1-based in the column names: Column("db_mean", 0) gives
    // "db_mean_01".
    std::snprintf(text, sizeof text, "%s_%02d", name, month + 1);
    return text;
}

// The names are in the order of the record's stats rows: row 6 is solar (ghi) and row 7 is wind.
constexpr const char* kRowNames[kStatRows] = {"db_mean", "db_sd", "max_mean", "max_sd",
                                              "dp_mean", "dp_sd", "ghi", "wind"};

// Stations the build treats apart: the recorded years and the two named cities.
bool Apart(const CityRecord& r)
{
    return r.wmo == "725090" || r.wmo == "725650" || r.city == "Albertville Muni AP" ||
           r.city == "Abee AgDM";
}

}  // namespace

TEST(ShippedCityDatabaseSources, EveryRecordCarriesItsSourcedValues)
{
    const std::map<std::string, Row> sourced = SourcedStations();
    ASSERT_GT(sourced.size(), 3000u);
    std::size_t seen = 0;
    for (int k = 1; k <= kRegionCount; ++k) {
        const RegionContents c = ReadRegionFile(RegionFilePath(kSourcesData, k));
        ASSERT_TRUE(c.opened) << RegionFilePath(kSourcesData, k);
        for (const CityRecord& r : c.records) {
            SCOPED_TRACE(r.stationName + " " + r.wmo);
            // The two named cities carry a nearby station's number with values shifted for height;
            // the last test checks them.
            if (r.city == "Albertville Muni AP" || r.city == "Abee AgDM") {
                continue;
            }
            const auto it = sourced.find(r.wmo);
            ASSERT_NE(it, sourced.end()) << "station number not in the sourced table";
            Row row = it->second;
            ++seen;
            // The table's region column must match the region file the record came from.
            EXPECT_EQ(std::stoi(row["region"]), k);
            EXPECT_NEAR(r.latitude, std::stod(row["lat"]), 1e-3);
            EXPECT_NEAR(r.longitude, std::stod(row["lon"]), 1e-3);
            EXPECT_NEAR(r.timeZone, std::stod(row["tz"]), 1e-3);
            EXPECT_NEAR(r.elevation, std::stod(row["elev_ft"]), 0.5);
            const DegreeDays dd = SplitDegreeDays(r.degreeDays);
            // the recorded years give the same degree-days within a few
            const double ddSlack = Apart(r) ? 10 : 0.5;
            EXPECT_NEAR(dd.heating, std::stod(row["hdd65"]), ddSlack);
            EXPECT_NEAR(dd.cooling, std::stod(row["cdd65"]), ddSlack);
            // A table zone starting with 0 is expected as zone 1 in the record, as the Darwin case
            // below shows.
            const char digit = row["zone"][0] == '0' ? '1' : row["zone"][0];
            EXPECT_EQ(dd.zone[0], digit) << row["zone"];
            const double slack = Apart(r) ? 0.06 : 1e-3;
            for (int s = 0; s < kStatRows; ++s) {
                for (int m = 0; m < 12; ++m) {
                    const std::string v = row[Column(kRowNames[s], m)];
                    if (v.empty()) {
                        continue;  // filled by a stated rule, checked below
                    }
                    // Row 6 (solar) allows 0.5 and the other rows 0.05, plus the slack: for an
                    // Apart station's dry bulb that is 0.05 + 0.06 = 0.11.
                    EXPECT_NEAR(r.stats[s][m], std::stod(v), s == 6 ? 0.5 + slack : 0.05 + slack)
                        << kRowNames[s] << " month " << m + 1;
                }
            }
        }
    }
    // seen counts the matched records. Equality with the number of usable rows means each one was
    // found; a station shipped twice would push seen above it.
    EXPECT_EQ(seen, sourced.size()) << "every usable station is shipped once";
}

TEST(ShippedCityDatabaseSources, StationsAtHomeAndAbroad)
{
    // Values as the sourced table gives them: January and July mean dry bulb
    // (F), HDD65 and CDD65.
    struct Case {
        int region;
        const char* state;
        const char* city;
        const char* wmo;
        float jan, jul;
        double hdd, cdd;
        const char* zone;
    };
    const Case cases[] = {
        {1, "Alaska", "Adak Nas", "704540", 32.3f, 47.8f, 9180, 0, "7  "},
        {1, "Alabama", "Birmingham Municipal Ap", "722280", 42.0f, 80.2f, 2713, 1819, "3 A"},
        {1, "Hawaii", "Honolulu Intl Arpt", "911820", 72.5f, 80.4f, 0, 4324, "1 B"},
        {2, "Alberta", "Medicine Hat RCS", "710260", 19.0f, 69.2f, 8400, 315, "6 A"},
        {2, "Ontario", "Ottawa", "710630", 15.9f, 70.4f, 7927, 427, "6 A"},
        {3, "Algeria", "Oran/Senia", "604900", 51.5f, 79.0f, 1656, 1657, "3 B"},
        {4, "Japan", "Tokio", "476620", 42.7f, 79.1f, 2830, 1700, "3 A"},
        {5, "Germany", "Berlin-Tempelhof", "103840", 34.1f, 68.8f, 5389, 363, "4 A"},
        {6, "Argentina", "Buenos Aires (Ezeiza Airp.)", "875760", 75.9f, 50.3f, 2038, 1263, "3 A"},
        {7, "Russian Federation", "Moskva", "276120", 20.2f, 67.9f, 7897, 252, "6 A"},
        // ASHRAE zone 0A: the database gives it zone 1
        {8, "Australia", "Darwin/NT", "941200", 83.2f, 77.1f, 0, 6143, "1 A"},
        {8, "Australia", "Sydney/NSW", "947670", 75.1f, 56.1f, 1040, 1399, "3 A"},
    };
    StationDatabase db;
    BuildStationIndex(db, kSourcesData);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        const CityLookup found = LoadCityRecord(db, kSourcesData, c.region, c.state, c.city);
        ASSERT_GT(found.recordNumber, 0) << found.problem;
        EXPECT_EQ(found.record.wmo, c.wmo);
        EXPECT_FLOAT_EQ(found.record.stats[0][0], c.jan);
        EXPECT_FLOAT_EQ(found.record.stats[0][6], c.jul);
        const DegreeDays dd = SplitDegreeDays(found.record.degreeDays);
        // Heating and cooling are compared with the double table values, so they must match
        // exactly.
        EXPECT_EQ(dd.heating, c.hdd);
        EXPECT_EQ(dd.cooling, c.cdd);
        EXPECT_EQ(dd.zone, c.zone);
    }
}

TEST(ShippedCityDatabaseSources, FilledRowsFollowTheirRules)
{
    // Worldwide rows carry no wind: one constant in every month of every
    // such station; solar and dew point filled where the source has none
    // stay in their physical bounds.
    const std::map<std::string, Row> sourced = SourcedStations();
    // -1 marks that no wind has been seen yet; the first qualifying month sets the constant every
    // other month must equal.
    float wind = -1;
    for (int k = 2; k <= kRegionCount; ++k) {
        const RegionContents c = ReadRegionFile(RegionFilePath(kSourcesData, k));
        for (const CityRecord& r : c.records) {
            const auto it = sourced.find(r.wmo);
            // rfind with position 0 tests for a prefix: only stations whose source starts with
            // CLIMAT are checked.
            if (it == sourced.end() || it->second.at("source").rfind("CLIMAT", 0) != 0) {
                continue;
            }
            SCOPED_TRACE(r.stationName);
            for (int m = 0; m < 12; ++m) {
                if (wind < 0) {
                    wind = r.stats[7][m];
                }
                EXPECT_EQ(r.stats[7][m], wind);
                // Where the table has no dew-point mean for a month, row 4 must equal that month's
                // mean minimum.
                if (it->second.at(Column("dp_mean", m)).empty()) {
                    EXPECT_FLOAT_EQ(r.stats[4][m], std::stof(it->second.at(Column("min_mean", m))));
                }
                EXPECT_GE(r.stats[6][m], 0);  // polar night
            }
        }
    }
    // The bounds also fail the test if no qualifying station was found and wind stayed at -1.
    EXPECT_GT(wind, 3);
    EXPECT_LT(wind, 15);
}

TEST(ShippedCityDatabaseSources, NamedCitiesTakeTheNearestStation)
{
    // Albertville: Gadsden (722285) 568 ft, Albertville 1033 ft; Abee: Slave
    // Lake (710690) 1906 ft, Abee 2178 ft. Temperatures move by 6.5 K per km.
    struct Case {
        int region;
        const char* state;
        const char* city;
        const char* nearState;
        const char* nearCity;
        const char* wmo;
        double dz;
    };
    const Case cases[] = {
        {1, "Alabama", "Albertville Muni AP", "Alabama", "Gadsen Muni (Awos)", "722285", 1033 - 568},
        {2, "Alberta", "Abee AgDM", "Alberta", "Slave Lake", "710690", 2178 - 1906},
    };
    StationDatabase db;
    BuildStationIndex(db, kSourcesData);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        const CityLookup named = LoadCityRecord(db, kSourcesData, c.region, c.state, c.city);
        const CityLookup near = LoadCityRecord(db, kSourcesData, c.region, c.nearState, c.nearCity);
        // The named city must be the first record of its state.
        ASSERT_EQ(named.recordNumber, db.findState(c.region, c.state)->first);
        ASSERT_GT(near.recordNumber, 0);
        EXPECT_EQ(named.record.wmo, c.wmo);
        EXPECT_EQ(near.record.wmo, c.wmo);
        // Feet are turned into kilometres (÷ 3280.84), multiplied by 6.5 K/km and by 1.8 for °F.
        // For Albertville: −465 × 6.5 × 1.8 / 3280.84 ≈ −1.66 °F; for Abee: −272 gives ≈ −0.97 °F.
        const double shift = -c.dz * 6.5 * 1.8 / 3280.84;
        for (int m = 0; m < 12; ++m) {
            for (int s : {0, 2, 4}) {
                // Only the temperature rows 0, 2 and 4 are shifted; 0.051 allows for rounding to
                // tenths.
                EXPECT_NEAR(named.record.stats[s][m], near.record.stats[s][m] + shift, 0.051);
            }
            for (int s : {1, 3, 5, 6, 7}) {
                // The spreads, solar and wind rows are copied unchanged from the nearby station.
                EXPECT_EQ(named.record.stats[s][m], near.record.stats[s][m]);
            }
        }
    }
}

TEST(ShippedCityDatabaseSources, AttributionShipsWithTheWorldwideValues)
{
    // The Deutscher Wetterdienst's open data ask for this line with every file
    // that holds values computed from them.
    const std::string line = "Datenbasis: Deutscher Wetterdienst, eigene Bearbeitung";
    // The line must appear in all three files: the weather folder's attribution, the data sources
    // list and the reference-data provenance.
    for (const std::filesystem::path& path :
         {kSourcesData / "weather" / "ATTRIBUTION.txt", kSourcesData / "SOURCES.md",
          std::filesystem::path(KORVELT_SOURCE_DIR) / "scripts" / "refdata" / "PROVENANCE.md"}) {
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << "missing " << path;
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(line), std::string::npos) << path;
    }
}
