// Every shipped reference file read through the front end's own readers, in a
// private copy of the program folder, with no message box on the way.
#include "shippedfolder.h"

#include "gui/mainwin/citydb.h"
#include "gui/mainwin/regionmap.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/loaders.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include "common/csvfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// The 24 values of a library hour line (four columns each).
std::vector<double> HourValues(const std::string& line)
{
    // Numbers are read one at a time, split on whitespace, until a read fails. A line of 24
    // four-character fields gives 24 doubles. A field that is not a number ends the read early,
    // and the caller's size check then fails.
    std::vector<double> v;
    std::istringstream in(line);
    double x = 0;
    while (in >> x) {
        v.push_back(x);
    }
    return v;
}

}  // namespace

// Reads the whole type table once, then checks every type from 1 to kBuildingTypeCount against the
// ranges below. Each type's record is also read, and the lamp and window-limit tables are checked
// after the loop.
TEST(ShippedReaders, BuildingTypeTableLoadsAllFortyTypes)
{
    ShippedFolder f;
    ProjectGlobals& g = f.g();
    // ASSERT_NO_THROW ends the test here if the reader throws, so none of the checks below reads
    // tables that were filled only part of the way.
    ASSERT_NO_THROW(ReadBuildingTypeTable(g));
    // Names go into a set, so the size check after the loop fails if two types share a name.
    std::set<std::string> names;
    for (int t = 1; t <= kBuildingTypeCount; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        names.insert(At(g.BuildingTypeNames, t));
        EXPECT_FALSE(At(g.BuildingTypeNames, t).empty());
        EXPECT_GE(At(g.TypeEui1, t), 0.0f);
        // The second EUI may equal the first but never be lower.
        EXPECT_GE(At(g.TypeEui2, t), At(g.TypeEui1, t));
        EXPECT_GE(At(g.TypeValue12, t), 1.0f);
        EXPECT_LE(At(g.TypeValue12, t), 9.0f);
        // Lighting allowances do not rise from the older code to the newer.
        EXPECT_GE(At(g.TypeValues13to15, t, 1), At(g.TypeValues13to15, t, 2));
        EXPECT_GE(At(g.TypeValues13to15, t, 2), At(g.TypeValues13to15, t, 3));
        EXPECT_GT(At(g.TypeValues13to15, t, 3), 0.0f);

        // Reads one type's record into TypeDefaultValues, with 2 as the last argument. Each type
        // overwrites the previous type's values, and item 1 must come back as the type number t.
        ASSERT_TRUE(ReadBuildingTypeRecord(g, t, 2));
        EXPECT_EQ(At(g.TypeDefaultValues, 1), static_cast<float>(t));
        EXPECT_GT(At(g.TypeDefaultValues, 6), 0.0f) << "occupant density divides";
        // Item 19 is checked against the closed range 1 to 15.
        EXPECT_GE(At(g.TypeDefaultValues, 19), 1.0f);
        EXPECT_LE(At(g.TypeDefaultValues, 19), 15.0f);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kBuildingTypeCount));
    // The nine lamp entries must be numbered 1 to 9 in order, and each must have a positive value.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(At(g.LampNumbers, i), i);
        EXPECT_GT(At(g.LampValues, i), 0.0f);
    }
    // The window sizer's limits split from the packed item of types 26 and 34.
    for (const float* limits : {TypeSplits().type26, TypeSplits().type34}) {
        EXPECT_GT(limits[1], 0.0f);
        EXPECT_LE(limits[1], 100.0f);
        EXPECT_GT(limits[2], 0.0f);
        EXPECT_LE(limits[2], 100.0f);
    }
    // Any message a reader raised shows up in dialogs().shown(). shownText() prints those messages
    // if this check fails.
    EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
}

TEST(ShippedReaders, EveryCodeAndSystemLoadsItsHvacDefaultsInBothUnits)
{
    ShippedFolder f;
    ProjectGlobals& g = f.g();
    // The ZoneField calls below all address zone 1, which matches CurrentZone.
    g.CurrentZone = 1;
    TableZoneBoxes boxes(g);
    // Codes 0 to 3, two unit systems and systems 1 to 15 give 120 loads into the same globals and
    // the same boxes. Each pass must therefore set everything it depends on itself.
    for (int code = 0; code <= 3; ++code) {
        for (int units = 1; units <= 2; ++units) {
            for (int system = 1; system <= 15; ++system) {
                SCOPED_TRACE("code " + std::to_string(code) + " units " + std::to_string(units) +
                             " system " + std::to_string(system));
                g.EnergyCode = code;
                g.UnitsFlag = units;
                // sys is a fresh copy for each call, so whatever LoadHvacDefaults does with its
                // system argument cannot change the loop counter.
                int sys = system;
                int notice = 0;
                // Field 21 of zone 1 is set to "0" before every load, so each of the 120 loads
                // starts from the same value there.
                ZoneField(g, 21, 1) = "0";
                ASSERT_NO_THROW(LoadHvacDefaults(g, sys, 1, notice, boxes));
                // Box 20 must show the system number that was requested.
                EXPECT_EQ(TextValue(boxes.boxText(20)), system);
                const double staticPressure = TextValue(boxes.boxText(26));
                EXPECT_GT(staticPressure, 0);
                // The bounds depend on UnitsFlag. Unit system 1 must stay below 6 and unit system
                // 2 below 1500.
                EXPECT_LT(staticPressure, units == 1 ? 6.0 : 1500.0);
                const double cooling = TextValue(boxes.boxText(27));
                EXPECT_GT(cooling, units == 1 ? 8.0 : 2.3);
                if (system < 15) {  // the evaporative cooler has no compressor
                    EXPECT_LT(cooling, units == 1 ? 30.0 : 9.0);
                }
                // The loader must put the same text in box 27 and in zone field 27, so the form
                // and the project hold one value.
                EXPECT_EQ(ZoneField(g, 27, 1), boxes.boxText(27));
                EXPECT_GT(TextValue(boxes.boxText(28)), 0.5);  // heating efficiency
                EXPECT_GT(TextValue(boxes.boxText(29)), 0);    // first cost
                EXPECT_GT(TextValue(boxes.boxText(30)), 0);    // maintenance
            }
        }
    }
    EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
}

// Three types, codes 1 to 3 (code 0 is not tried here), eight climate zones and two unit systems
// give 144 envelope loads.
TEST(ShippedReaders, EveryClimateZoneLoadsItsEnvelopeForEveryCodeAndCategory)
{
    ShippedFolder f;
    ProjectGlobals& g = f.g();
    // Office, multifamily (residential column) and warehouse (semi-heated).
    for (int type : {26, 24, 39}) {
        for (int code = 1; code <= 3; ++code) {
            for (int zone = 1; zone <= 8; ++zone) {
                for (int units = 1; units <= 2; ++units) {
                    SCOPED_TRACE("type " + std::to_string(type) + " code " + std::to_string(code) +
                                 " climate zone " + std::to_string(zone) + " units " +
                                 std::to_string(units));
                    g.BuildingType = type;
                    g.EnergyCode = code;
                    g.UnitsFlag = units;
                    // Zones are named as the number followed by " A", for example "4 A". No other
                    // suffix is tried.
                    g.ClimateZone = std::to_string(zone) + " A";
                    ASSERT_NO_THROW(LoadEnvelopeDefaults(g));
                    // The economizer entry must be exactly "Yes" or "No", with no other spelling.
                    EXPECT_TRUE(At(g.ZoneEconomizer, 1) == "Yes" || At(g.ZoneEconomizer, 1) == "No");
                    // The rows the sketch conversion names: roofs 1 and 2, wall 6,
                    // slab edge 10, door 11, window 1.
                    for (int row : {1, 2, 6, 10, 11}) {
                        SCOPED_TRACE("wall row " + std::to_string(row));
                        EXPECT_FALSE(At(g.WallDescriptions, row).empty());
                        EXPECT_GT(TextValue(At(g.WallUFactors, row)), 0);
                        // The U-factor ceiling is 1.5 in unit system 1 and 8.5 in unit system 2.
                        EXPECT_LT(TextValue(At(g.WallUFactors, row)), units == 1 ? 1.5 : 8.5);
                        EXPECT_GT(TextValue(At(g.WallSolarAbs, row)), 0);
                        EXPECT_GE(TextValue(At(g.WallCosts, row)), 0);
                    }
                    // Window rows 1 to 20 may be blank. Blank rows are skipped, but each load must
                    // fill at least one row.
                    int windows = 0;
                    for (int row = 1; row <= 20; ++row) {
                        if (At(g.WindowDescriptions, row).empty()) {
                            continue;
                        }
                        ++windows;
                        SCOPED_TRACE("window row " + std::to_string(row));
                        EXPECT_GT(TextValue(At(g.WindowUFactors, row)), 0);
                        const double shgc = TextValue(At(g.WindowShgcs, row));
                        EXPECT_GT(shgc, 0);
                        EXPECT_LT(shgc, 1);
                        const double vt = TextValue(At(g.WindowDaylightTrans, row));
                        EXPECT_GT(vt, 0);
                        // The daylight transmittance may reach 0.9. The SHGC above must stay
                        // strictly between 0 and 1.
                        EXPECT_LE(vt, 0.9);
                    }
                    EXPECT_GE(windows, 1);
                }
            }
        }
    }
    EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
}

TEST(ShippedReaders, ScheduleLibraryLoadsTwelveSetsInRange)
{
    for (int units = 1; units <= 2; ++units) {
        SCOPED_TRACE("units " + std::to_string(units));
        // Each unit system gets a new folder and new globals, so the second load does not start
        // from what the first one left.
        ShippedFolder f;
        ProjectGlobals& g = f.g();
        g.UnitsFlag = units;
        ASSERT_NO_THROW(LoadSchedules(g));
        std::set<std::string> names;
        for (int set = 1; set <= 12; ++set) {
            names.insert(At(g.ScheduleTypeNames, set));
            for (int type = 1; type <= 7; ++type) {
                for (int day = 1; day <= 3; ++day) {
                    SCOPED_TRACE("set " + std::to_string(set) + " type " + std::to_string(type) +
                                 " day " + std::to_string(day));
                    // Twelve sets, seven types and three days give 252 library lines for each unit
                    // system.
                    const std::string& line = LibraryHours(g, type, day, set);
                    // 96 characters means 24 fields of four characters each, which is the layout
                    // HourValues splits.
                    EXPECT_EQ(line.size(), 96u);
                    const std::vector<double> v = HourValues(line);
                    ASSERT_EQ(v.size(), 24u);
                    for (double x : v) {
                        // Types 1 to 4 must lie within 0 to 100, and type 5 may only be 0 or 1.
                        // Types 6 and 7 must lie within 40 to 90 in unit system 1, or 4 to 32 in
                        // unit system 2.
                        if (type <= 4) {
                            EXPECT_GE(x, 0);
                            EXPECT_LE(x, 100);
                        } else if (type == 5) {
                            EXPECT_TRUE(x == 0 || x == 1);
                        } else if (units == 1) {
                            EXPECT_GE(x, 40);
                            EXPECT_LE(x, 90);
                        } else {
                            EXPECT_GE(x, 4);
                            EXPECT_LE(x, 32);
                        }
                    }
                    // An empty project takes the library's lines.
                    EXPECT_EQ(ProfileHours(g, type, day, set), line);
                }
            }
        }
        // All twelve set names must be different from each other.
        EXPECT_EQ(names.size(), 12u);
        for (int type = 1; type <= 7; ++type) {
            EXPECT_FALSE(At(g.ProfileTypeNames, type).empty());
        }
        EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
    }
}

TEST(ShippedReaders, CityDatabaseIndexesEveryRegionWithoutProblems)
{
    ShippedFolder f;
    StationDatabase db;
    // The index builder collects problems in a list rather than stopping. Each problem becomes its
    // own non-fatal failure, so all of them are reported at once.
    BuildStationIndex(db, f.path());
    for (const std::string& p : db.problems()) {
        ADD_FAILURE() << p;
    }
    EXPECT_GT(db.stationTotal, 0);
    int records = 0;
    for (int region = 1; region <= kRegionCount; ++region) {
        SCOPED_TRACE(std::string(RegionName(region)));
        // db.regions is indexed directly by the region number from 1 to kRegionCount. Slot 0 is
        // not read here.
        const RegionIndex& index = db.regions[static_cast<std::size_t>(region)];
        EXPECT_GT(index.stationCount, 0);
        EXPECT_FALSE(index.stateNames.empty());
        const RegionContents contents = ReadRegionFile(RegionFilePath(f.path(), region));
        ASSERT_TRUE(contents.opened);
        EXPECT_TRUE(contents.problems.empty());
        // Each region file must hold exactly as many records as its index counts. The sum over all
        // regions is checked against stationTotal after the loop.
        EXPECT_EQ(static_cast<int>(contents.records.size()), index.stationCount);
        std::set<std::string> looked;
        for (const CityRecord& r : contents.records) {
            SCOPED_TRACE(r.stationName);
            ++records;
            // Every state of a record is listed in the tally file.
            EXPECT_NE(std::find(index.stateNames.begin(), index.stateNames.end(), r.state),
                      index.stateNames.end());
            // Its climate zone names a shipped envelope file.
            const DegreeDays dd = SplitDegreeDays(r.degreeDays);
            // TextValue converts the zone part of the split degree-day text, and the result is
            // truncated to int. It must come out between 1 and 8, the zones of the envelope test.
            const int zone = static_cast<int>(TextValue(dd.zone));
            EXPECT_GE(zone, 1);
            EXPECT_LE(zone, 8);
            // Only the sum of heating and cooling degree days is checked. A single negative part
            // would pass as long as the total is not below zero.
            EXPECT_GE(dd.heating + dd.cooling, 0);
            EXPECT_GE(r.latitude, -90.0f);
            EXPECT_LE(r.latitude, 90.0f);
            // The first city of each state is found again by its state and city
            // key, as the weather form looks it up.
            if (looked.insert(r.state).second) {
                const CityLookup found = LoadCityRecord(db, f.path(), region, r.state, r.cityKey());
                // A positive record number means the lookup found the city. Otherwise the reader's
                // problem text is printed.
                EXPECT_GT(found.recordNumber, 0) << found.problem;
            }
        }
    }
    // The records across all region files must add up to the database's station total.
    EXPECT_EQ(records, db.stationTotal);
}

// The typical EUIs of every type, as the program reads them, are the survey
// table's row for the type (kept with the data scripts), and exactly 0 where
// the table has no row, which the comparison window reports as no value.
TEST(ShippedReaders, TypeEuisAreTheSurveyTableOrNoValue)
{
    ShippedFolder f;
    ProjectGlobals& g = f.g();
    ASSERT_NO_THROW(ReadBuildingTypeTable(g));
    // The expected values come from the CSV in the source tree, not from the copied program
    // folder.
    std::ifstream in(std::filesystem::path(KORVELT_SOURCE_DIR) / "scripts" / "refdata" / "eui" /
                     "eui_by_building_type.csv");
    ASSERT_TRUE(in.good());
    std::string line;
    std::vector<std::string> names;
    std::set<int> seen;
    int none = 0;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with '#' are skipped. The first remaining line is taken
        // as the header.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // This f shadows the ShippedFolder f for the rest of the loop body.
        const std::vector<std::string> f = korvelt::testing::CsvFields(line);
        if (names.empty()) {
            names = f;
            continue;
        }
        ASSERT_EQ(f.size(), names.size()) << line;
        // col finds a column by its header name and returns this row's field at that position.
        // Every name used below is expected to be in the header.
        auto col = [&](const char* name) {
            const auto it = std::find(names.begin(), names.end(), name);
            return f[static_cast<std::size_t>(it - names.begin())];
        };
        const int t = std::stoi(col("type_no"));
        SCOPED_TRACE("type " + std::to_string(t) + " " + col("building_type"));
        seen.insert(t);
        EXPECT_EQ(At(g.BuildingTypeNames, t), col("building_type"));
        // A row whose match is "none" must have an empty median site field, and both EUIs for its
        // type must be exactly 0.
        if (col("match") == "none") {
            ++none;
            EXPECT_TRUE(col("median_site_eui_kbtu_ft2_yr").empty());
            EXPECT_EQ(At(g.TypeEui1, t), 0.0f);
            EXPECT_EQ(At(g.TypeEui2, t), 0.0f);
        } else {
            // EXPECT_FLOAT_EQ allows a few units in the last place between the stored float and
            // the parsed CSV text.
            EXPECT_FLOAT_EQ(At(g.TypeEui1, t), std::stof(col("median_site_eui_kbtu_ft2_yr")));
            EXPECT_FLOAT_EQ(At(g.TypeEui2, t), std::stof(col("median_source_eui_kbtu_ft2_yr")));
        }
    }
    // Every type number must appear in some row of the CSV.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kBuildingTypeCount));
    EXPECT_EQ(none, 3);  // parking garage, manufacturing, low-rise residence
}

// The region map outlines, read by the weather form's reader: the three
// attribution lines, and an outline for every state, province and country of
// the city database, whose stations lie on or near it.
TEST(ShippedReaders, RegionMapsOutlineEveryStateOfTheCityDatabase)
{
    ShippedFolder f;
    const auto path = f.path() / "weather" / "RegionMaps.txt";
    // This compares the file size in bytes against a fixed ceiling.
    EXPECT_LT(std::filesystem::file_size(path), 400000u) << "kept compact";
    const RegionMapFile maps = ReadRegionMaps(path);
    // An empty problem string means the whole file parsed.
    ASSERT_EQ(maps.problem, "");
    // The three attribution lines must match exactly and in this order.
    EXPECT_EQ(maps.attribution, (std::vector<std::string>{
                                    "Country outlines: Natural Earth (public domain).",
                                    "US state outlines: US Census Bureau cartographic boundary files (public domain).",
                                    "Canadian province outlines: @svg-maps/canada, CC BY 4.0."}));
    StationDatabase db;
    BuildStationIndex(db, f.path());
    for (int region = 1; region <= kRegionCount; ++region) {
        SCOPED_TRACE(std::string(RegionName(region)));
        // maps.regions is indexed by region number, the same way as db.regions.
        const auto& groups = maps.regions[static_cast<std::size_t>(region)];
        for (const std::string& state : db.regions[static_cast<std::size_t>(region)].stateNames) {
            // Outlines are matched to states by exact name, with a linear search.
            const auto it = std::find_if(groups.begin(), groups.end(),
                                         [&](const MapGroup& g) { return g.name == state; });
            ASSERT_NE(it, groups.end()) << state;
            EXPECT_FALSE(it->rings.empty()) << state;
        }
        // Each station lies within the bounds of its state's outline (a loose
        // check that the outlines are where their stations are).
        const RegionContents contents = ReadRegionFile(RegionFilePath(f.path(), region));
        int far = 0;
        for (const CityRecord& r : contents.records) {
            const auto it = std::find_if(groups.begin(), groups.end(),
                                         [&](const MapGroup& g) { return g.name == r.state; });
            ASSERT_NE(it, groups.end());
            // Within the outline's bounds, widened by 1 degree.
            double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
            for (const auto& ring : it->rings)
                for (const QPointF& p : ring) {
                    const double dlon = std::remainder(p.x() - r.longitude, 360.0);
                    west = std::min(west, dlon);
                    east = std::max(east, dlon);
                    south = std::min(south, p.y() - r.latitude);
                    north = std::max(north, p.y() - r.latitude);
                }
            // Bases in Antarctica stand under the country that runs them.
            if (r.latitude > -60)
                far += west <= 1 && east >= -1 && south <= 1 && north >= -1 ? 0 : 1;
        }
        // Small remote islands are below the outlines' scale (Cocos, Norfolk, ...).
        EXPECT_LE(far, static_cast<int>(contents.records.size()) / 10) << "stations far from their outline";
    }
    // A damaged file reports where, and keeps what came before.
    const RegionMapFile bad = ParseRegionMaps("t\r\na\r\nb\r\nc\r\nREGION 2\r\n\"Yukon\"\r\n1 2 3 4 5 6\r\n1 2 x\r\n");
    EXPECT_EQ(bad.problem, "line 8: not an outline");
    ASSERT_EQ(bad.regions[2].size(), 1u);
    EXPECT_EQ(bad.regions[2][0].rings.size(), 1u);
    EXPECT_EQ(ParseRegionMaps("t\r\na\r\nb\r\nc\r\n\"X\"\r\n").problem, "line 5: a name outside a region");
    // A missing file is reported in problem, with no exception.
    EXPECT_EQ(ReadRegionMaps(f.path() / "weather" / "none.txt").problem, "the file cannot be opened");
}
