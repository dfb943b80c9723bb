// The shipped code tables against the sourced tables they are taken from
// (scripts/refdata/codes): every value the source gives and does not flag
// must be the shipped one.
#include "common/csvfields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using korvelt::testing::CsvFields;

namespace {

// Shipped data folder and the folder of sourced reference tables; both paths come from build
// definitions, so the test reads the files in place.
const fs::path kData = KORVELT_DATA_DIR;
const fs::path kCodes = fs::path(KORVELT_SOURCE_DIR) / "scripts" / "refdata" / "codes";

// Reads a file as lines, dropping a trailing carriage return so files with either line ending
// compare the same. A missing file records a non-fatal failure and yields no lines, which the
// callers' size checks then stop on.
std::vector<std::string> Lines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing " << path;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

using Row = std::map<std::string, std::string>;

// Turns a CSV file into rows keyed by the names on its first line. A row with the wrong field
// count is reported but still kept, holding only the fields both lists share, so a later r.at() on
// an absent column throws. An empty file gives no rows.
std::vector<Row> Csv(const fs::path& path)
{
    const std::vector<std::string> lines = Lines(path);
    std::vector<Row> rows;
    if (lines.empty()) {
        return rows;
    }
    const std::vector<std::string> names = CsvFields(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = CsvFields(lines[i]);
        EXPECT_EQ(f.size(), names.size()) << path << " line " << i + 1;
        Row r;
        for (std::size_t k = 0; k < f.size() && k < names.size(); ++k) {
            r[names[k]] = f[k];
        }
        rows.push_back(r);
    }
    return rows;
}

// Shipped row description -> sourced assembly.
const std::map<std::string, std::string> kAssemblies = {
    {"Roof, insulation above deck", "Roof, insulation entirely above deck"},
    {"Roof, attic and other", "Roof, attic and other"},
    {"Roof, metal building", "Roof, metal building"},
    {"Wall above grade, mass", "Wall above grade, mass"},
    {"Wall above grade, metal building", "Wall above grade, metal building"},
    {"Wall above grade, steel-framed", "Wall above grade, steel-framed"},
    {"Wall above grade, wood-framed", "Wall above grade, wood-framed"},
    {"Wall below grade (C-factor)", "Wall below grade"},
    {"Floor, mass", "Floor, mass"},
    {"Slab-on-grade, unheated (F-factor)", "Slab-on-grade, unheated"},
    {"Opaque door, swinging", "Opaque door, swinging"},
    {"Opaque door, nonswinging", "Opaque door, nonswinging"},
    {"Floor, steel joist", "Floor, steel joist"},
    {"Floor, wood-framed and other", "Floor, wood-framed and other"},
    {"Slab-on-grade, heated (F-factor)", "Slab-on-grade, heated"},
    {"Vertical fenestration, fixed", "Fenestration, metal framing (curtainwall/storefront)"},
    {"Vertical fenestration, operable", "Fenestration, metal framing (all other)"},
    {"Entrance door, glazed", "Fenestration, metal framing (entrance door)"},
    {"Skylight, glass with curb", "Skylight, glass with curb (0-2% of roof)"},
    {"Skylight, plastic with curb", "Skylight, plastic with curb (0-2% of roof)"},
    {"Skylight, without curb", "Skylight, without curb (0-2% of roof)"},
};
// The order of these two arrays is the column order of the shipped envelope rows: field 1 + e * 3
// + c, so 90.1-2019 Semiheated (e = 1, c = 2) is field 6.
const char* const kCategories[3] = {"Nonresidential", "Residential", "Semiheated"};
const char* const kEditions[2] = {"90.1-2010", "90.1-2019"};

}  // namespace

// Each shipped maximum is looked up by the key "edition|zone|category|assembly", e.g.
// "90.1-2019|4|Residential|Wall above grade, mass"; a later source row with the same key replaces
// an earlier one.
TEST(CodeTableSources, EnvelopeMaximaAreTheSourcedValues)
{
    // (edition, zone, category, assembly) -> source row
    std::map<std::string, Row> source;
    for (const char* file : {"envelope_90_1_2010.csv", "envelope_90_1_2019.csv"}) {
        for (const Row& r : Csv(kCodes / file)) {
            source[r.at("code") + "|" + r.at("climate_zone") + "|" + r.at("category") + "|" +
                   r.at("assembly")] = r;
        }
    }
    // Guards against a truncated or misnamed source file, which would otherwise make every lookup
    // below fail one by one.
    ASSERT_GT(source.size(), 1000u);
    int compared = 0;
    int kept = 0;
    int skylightU = 0;
    for (int zone = 1; zone <= 8; ++zone) {
        const fs::path path = kData / "Bldg-Prop" / ("ENV-Clim-" + std::to_string(zone) + ".txt");
        const std::vector<std::string> lines = Lines(path);
        ASSERT_GT(lines.size(), 20u) << path;
        bool windows = false;
        // The first four lines are headings. After the "Fenestration" line every row is a window
        // row followed by its SHGC line, which the ++i below consumes so the loop does not read it
        // as an assembly.
        for (std::size_t i = 4; i < lines.size(); ++i) {
            std::vector<std::string> f = CsvFields(lines[i]);
            if (f[0] == "Fenestration") {
                windows = true;
                continue;
            }
            SCOPED_TRACE(path.filename().string() + ": " + f[0]);
            // Every shipped row must have a sourced counterpart; a new or renamed row needs an
            // entry in kAssemblies.
            ASSERT_EQ(kAssemblies.count(f[0]), 1u);
            std::vector<std::string> shgc;
            if (windows) {
                ASSERT_LT(i + 1, lines.size());
                shgc = CsvFields(lines[++i]);
                ASSERT_EQ(shgc.size(), 12u);
            }
            ASSERT_GE(f.size(), 10u);
            for (int e = 0; e < 2; ++e) {
                for (int c = 0; c < 3; ++c) {
                    const std::string key = std::string(kEditions[e]) + "|" + std::to_string(zone) +
                                            "|" + kCategories[c] + "|" + kAssemblies.at(f[0]);
                    const auto it = source.find(key);
                    ASSERT_NE(it, source.end()) << key;
                    const Row& r = it->second;
                    // A flag that doubts only the skylight SHGCs leaves their
                    // U-factors to be compared.
                    const bool shgcOnly =
                        r.at("flags") == "skylight SHGCs look scrambled across categories in the source";
                    // Window values carry two decimals, opaque ones three, so the slack is half of
                    // one unit in the last digit printed.
                    const double slack = windows ? 0.005 : 0.0005;
                    // This one flag doubts only the SHGCs, so the U-factor is still compared; the
                    // row then falls into the flagged branch below, which leaves its SHGC
                    // uncompared.
                    if (shgcOnly && !r.at("max_value").empty()) {
                        EXPECT_NEAR(std::stod(f[1 + e * 3 + c]), std::stod(r.at("max_value")), slack)
                            << key << " skylight U";
                        ++skylightU;
                    }
                    // Any flagged source row keeps the shipped value: nothing more is compared for
                    // it.
                    if (!r.at("flags").empty()) {
                        ++kept;  // the shipped value stays
                        continue;
                    }
                    if (!r.at("max_value").empty()) {
                        EXPECT_NEAR(std::stod(f[1 + e * 3 + c]), std::stod(r.at("max_value")), slack)
                            << key;
                        ++compared;
                    }
                    if (windows && !r.at("max_shgc").empty()) {
                        EXPECT_NEAR(std::stod(shgc[1 + e * 3 + c]), std::stod(r.at("max_shgc")), slack)
                            << key << " SHGC";
                        ++compared;
                    }
                }
            }
        }
    }
    // Lower bounds on the counts make sure the loops actually compared values, not just that
    // nothing failed.
    EXPECT_GT(compared, 650);
    EXPECT_GT(kept, 0);
    EXPECT_GT(skylightU, 50);
}

TEST(CodeTableSources, HvacMinimumsAreThe2019Values)
{
    // HVAC-Eff-90.txt serves both 90.1 editions and carries 90.1-2019: item 7
    // the cooling efficiency, item 15 the heating efficiency.
    const std::vector<std::string> lines = Lines(kData / "Codes" / "HVAC-Eff-90.txt");
    ASSERT_EQ(lines.size(), 18u);
    int compared = 0;
    for (const Row& r : Csv(kCodes / "hvac_90_1_2019.csv")) {
        if (r.at("value_in_shipped_unit").empty()) {
            continue;  // no requirement, or a seasonal rating the table cannot hold
        }
        // The source names its system by number, which indexes the shipped line directly.
        const int system = std::stoi(r.at("system"));
        const std::vector<std::string> f = CsvFields(lines[2 + system]);
        ASSERT_EQ(f.size(), 15u);
        SCOPED_TRACE("system " + std::to_string(system) + " " + r.at("quantity"));
        EXPECT_EQ(f[1], r.at("system_name"));
        const std::string& shipped = r.at("quantity") == "cool" ? f[6] : f[14];
        // the table carries one decimal (heating two): the sourced value rounds to it
        EXPECT_NEAR(std::stod(shipped), std::stod(r.at("value_in_shipped_unit")), 0.05 + 1e-9);
        if (r.at("quantity") == "cool") {
            // The SI column is the I-P value divided by 3.412: 13 gives about 3.810, within 0.006
            // of the printed value.
            EXPECT_NEAR(std::stod(f[7]), std::stod(f[6]) / 3.412, 0.006) << "SI column";
        }
        ++compared;
    }
    // An exact count, so a source row that gains or loses a value must be reflected here.
    EXPECT_EQ(compared, 23);
    // Known corrections: the residential split air conditioner and its furnace.
    const std::vector<std::string> split = CsvFields(lines[2 + 12]);
    // Compared as text, so the exact printed form is fixed, not just the value.
    EXPECT_EQ(split[6], "13");
    EXPECT_EQ(split[14], "0.81");
}

TEST(CodeTableSources, LightingPowerDensitiesAreTheSourcedValues)
{
    // Building type -> 90.1-2010 row, 90.1-2019 row ("" where the source has
    // none and the nearest space type's value stays).
    struct Case {
        const char* type;
        const char* lpd2010;
        const char* lpd2019;
    };
    const Case cases[] = {
        {"Auditorium", "", ""},
        {"Automotive Facility", "Automotive facility", "Automotive facility"},
        {"Bank/Financial", "Office", "Office"},
        {"Barber Shop/Salon", "Retail", "Retail"},
        {"Convention Center", "Convention center", "Convention center"},
        {"Courthouse", "Courthouse", "Courthouse"},
        {"Dining: Bar Lounge/ Leisure", "Dining: bar lounge", "Dining: Bar lounge/leisure"},
        {"Dining: Cafeteria/ Fast Food", "Dining: cafeterial", "Dining: Cafeteria/fast food"},
        {"Dining: Family", "", "Dining: Family"},
        {"Dormitory", "Dormitory", "Dormitory"},
        {"Dry Cleaning", "Workshop", "Workshop"},
        {"Exercise/Rec Center", "Exercise center", "Exercise center"},
        {"Fire Station", "Fire station", "Fire station"},
        {"Grocery Store", "Retail", "Retail"},
        {"Gymnasium", "Gymnasium", "Gymnasium"},
        {"Healthcare/ Clinic/ Nursing Home", "Health care clinit", "Health-care clinic"},
        {"Hospital", "Hospital", "Hospital"},
        {"Hotel", "Hotal", "Hotel/motel"},
        {"Laundry", "", ""},
        {"Library", "Library", "Library"},
        {"Manufacturing Facility/ Plant", "Manufacturing facility", "Manufacturing facility"},
        {"Motel/Highway Lodging", "", "Hotel/motel"},
        {"Motion Picture Theater", "Motion picture theater", "Motion picture theater"},
        {"Multifamily Hi-rise Apartment", "Multifamily", "Multifamily"},
        {"Museum", "Museum", "Museum"},
        {"Office Building", "Office", "Office"},
        {"Parking Garage", "Parking garage", "Parking garage"},
        {"Penitentiary", "Penitentiary", "Penitentiary"},
        {"Performing Arts Theater", "Performing arts theater", "Performing arts theater"},
        {"Police Station", "Police station", "Police station"},
        {"Post Office", "Post office", "Post office"},
        {"Religious Facility", "Religious building", "Religious facility"},
        {"Residence/Lowrise", "Multifamily", "Multifamily"},
        {"Retail/Mall Stores", "Retail", "Retail"},
        {"School/University", "School", "School/university"},
        {"Sports Arena", "Sports arena", "Sports arena"},
        {"Town/Civic Hall", "Town hall", "Town hall"},
        {"Transportation/ Bus/ Train/ Airport", "Transportation", "Transportation"},
        {"Warehouse/Storage", "Warehouse", "Warehouse"},
        {"Workshop", "Workshop", "Workshop"},
    };
    // Building type to LPD as text; a duplicate type in the source keeps its last value.
    std::map<std::string, std::string> lpd2010;
    for (const Row& r : Csv(kCodes / "lpd_90_1_2010.csv")) {
        lpd2010[r.at("source_building_type")] = r.at("lpd_w_ft2");
    }
    std::map<std::string, std::string> lpd2019;
    for (const Row& r : Csv(kCodes / "ashrae_90_1_2019_table_9_5_1.csv")) {
        lpd2019[r.at("building_area_type")] = r.at("lpd_w_ft2");
    }
    const std::vector<std::string> lines = Lines(kData / "Codes" / "BType2020-Defaults.txt");
    ASSERT_GE(lines.size(), 43u);
    int compared = 0;
    // Field 13 is the 90.1-2010 LPD, 14 the 90.1-2019 one, 15 the 189.1 one; the type check stops
    // on any misaligned line before values are compared.
    for (int t = 1; t <= 40; ++t) {
        const std::vector<std::string> f = CsvFields(lines[2 + t]);
        ASSERT_GE(f.size(), 16u);
        const Case& c = cases[t - 1];
        SCOPED_TRACE(f[0]);
        ASSERT_EQ(f[0], c.type);
        // An empty name means the source has no row, so the shipped value is not compared.
        if (*c.lpd2010) {
            ASSERT_EQ(lpd2010.count(c.lpd2010), 1u) << c.lpd2010;
            EXPECT_DOUBLE_EQ(std::stod(f[13]), std::stod(lpd2010[c.lpd2010]));
            ++compared;
        }
        if (*c.lpd2019) {
            ASSERT_EQ(lpd2019.count(c.lpd2019), 1u) << c.lpd2019;
            EXPECT_DOUBLE_EQ(std::stod(f[14]), std::stod(lpd2019[c.lpd2019]));
            ++compared;
        }
        // 189.1-2017: 95 % of the 90.1-2019 value, to 0.01 W/ft2
        EXPECT_NEAR(std::stod(f[15]), std::round(std::stod(f[14]) * 95) / 100, 1e-9);
    }
    // 36 of the 40 types have a 2010 source row and 38 a 2019 one; changing the cases array
    // changes these counts.
    EXPECT_EQ(compared, 36 + 38);
}

TEST(CodeTableSources, The189ColumnsFollowTheirStatedRules)
{
    // No machine-readable source of 189.1-2017 exists: HVAC-Eff-gb.txt is the
    // 90.1-2019 table with cooling 7 % higher (the evaporative cooler as is),
    // fuel heating 0.85, electric 1.0 and heat pumps 3 % higher; the envelope's
    // 189.1 U-factors are 10 % below 90.1-2019.
    const std::vector<std::string> base = Lines(kData / "Codes" / "HVAC-Eff-90.txt");
    const std::vector<std::string> gb = Lines(kData / "Codes" / "HVAC-Eff-gb.txt");
    ASSERT_EQ(base.size(), 18u);
    ASSERT_EQ(gb.size(), 18u);
    // Rounds to one decimal, the shipped precision: 13 × 1.07 = 13.91 becomes 13.9.
    const auto tenth = [](double v) { return std::round(v * 10) / 10; };
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE("system " + std::to_string(k));
        const std::vector<std::string> b = CsvFields(base[2 + k]);
        const std::vector<std::string> g = CsvFields(gb[2 + k]);
        ASSERT_EQ(g.size(), 15u);
        const double cool = std::stod(b[6]);
        // System 15 keeps its cooling value unchanged; every other system is 7 % higher, rounded.
        EXPECT_NEAR(std::stod(g[6]), k == 15 ? cool : tenth(cool * 1.07), 1e-9);
        const int heatType = std::stoi(g[13]);
        // Field 13 gives the heating type: 1 takes 0.85, 2 takes 1.0, and any other value is the
        // base heating raised 3 %, e.g. 3.3 × 1.03 = 3.399 becomes 3.4.
        const double heat = heatType == 1 ? 0.85 : heatType == 2 ? 1.0 : tenth(std::stod(b[14]) * 1.03);
        EXPECT_NEAR(std::stod(g[14]), heat, 1e-9);
    }
    for (int zone = 1; zone <= 8; ++zone) {
        const fs::path path = kData / "Bldg-Prop" / ("ENV-Clim-" + std::to_string(zone) + ".txt");
        for (const std::string& line : Lines(path)) {
            const std::vector<std::string> f = CsvFields(line);
            // Only full assembly rows are checked; headings, SHGC lines and rows of other lengths
            // are skipped.
            if (f.size() != 12 || kAssemblies.count(f[0]) == 0) {
                continue;
            }
            // Window rows are recognized by their names: "Vertical fenestration", "Skylight" and
            // "Entrance door".
            const bool window = f[0].find("fenestration") != std::string::npos ||
                                f[0].find("Skylight") != std::string::npos ||
                                f[0].find("Entrance") != std::string::npos;
            // The 189.1 U-factor in field 7 + c is 90 % of the 90.1-2019 one in field 4 + c,
            // rounded to the row's printed decimals: 0.048 × 0.9 = 0.0432 becomes 0.043. The
            // 0.6-digit tolerance allows for the shipped value's own rounding.
            const double scale = window ? 100 : 1000;
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(std::stod(f[7 + c]), std::round(std::stod(f[4 + c]) * 0.9 * scale) / scale,
                            0.6 / scale)
                    << path.filename() << " " << f[0];
            }
        }
    }
}
