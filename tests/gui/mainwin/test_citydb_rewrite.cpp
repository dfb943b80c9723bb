// Station index, lookup and region-file rewrite on small fixtures and on a
// copy of the shipped USA file.
#include "gui/mainwin/citydb.h"

#include "gui/base/testtemp.h"

#include <gtest/gtest.h>

using namespace korvelt;
using korvelt::test::TempDir;

namespace {

// The folder named by KORVELT_DATA_DIR; the rewrite test copies every shipped region and tally
// file out of it, so the shipped files are never written.
const std::filesystem::path kRewriteData = KORVELT_DATA_DIR;

// Fills every field with fixed values. Rows 0, 2, 4 and 6 grow with the month, so a value in the
// wrong month shows up: stats[0][11] is 30 + 4 × 11 = 74, which the parse test reads back. Rows 1,
// 3, 5 and 7 stay constant.
StationFields Fields(const std::string& state, const std::string& city)
{
    StationFields f;
    f.state = state;
    f.city = city;
    f.wmo = "700000";
    f.latitude = 40.5;
    f.longitude = -90.25;
    f.timeZone = -6;
    f.elevation = 650;
    for (int m = 0; m < 12; ++m) {
        f.stats[0][m] = 30 + 4 * m;
        f.stats[1][m] = 6.5;
        f.stats[2][m] = 40 + 4 * m;
        f.stats[3][m] = 7.5;
        f.stats[4][m] = 20 + 3 * m;
        f.stats[5][m] = 7;
        f.stats[6][m] = 800 + 50 * m;
        f.stats[7][m] = 9.5;
    }
    f.heatingDegreeDays = 5000;
    f.coolingDegreeDays = 1000;
    f.climateZone = "5 A";
    return f;
}

// A whole record in unit system 1, whose first line is the degree-day line made from the same
// fields (quoted state, city, then heating, cooling and zone, as the insert test spells out).
std::string RecordText(const std::string& state, const std::string& city)
{
    const StationFields f = Fields(state, city);
    return CityRecordText(DegreeDayLine(f, 1), f, 1);
}

// Every name line has the count field "    1    " before the name, whatever the records hold, so
// the name starts at column 10, where TallyEntryName reads it. The closing "Last" line puts the
// total after 40 blanks.
std::string Tally(const std::vector<std::string>& names, int total)
{
    std::string text;
    for (const std::string& n : names) {
        text += "    1    " + n + "\r\n";
    }
    text += "Last" + std::string(40, ' ') + std::to_string(total) + "\r\n";
    return text;
}

// Writes region k with the given records (state, city) and a matching tally.
void WriteRegion(const TempDir& dir, int k, const std::vector<std::pair<std::string, std::string>>& recs)
{
    std::string text;
    std::vector<std::string> names;
    for (const auto& [state, city] : recs) {
        text += RecordText(state, city);
        // A state is added only when it differs from the one before it, so P, Q, P gives three
        // names while A, A, A gives one.
        if (names.empty() || names.back() != state) {
            names.push_back(state);
        }
    }
    // The region file is named Weth<k>-<RegionName(k)>.asc and its tally StateTally<k>.Out, both
    // in weather/; the tally total is the number of records.
    dir.write("weather/Weth" + std::to_string(k) + "-" + std::string(RegionName(k)) + ".asc", text);
    dir.write("weather/StateTally" + std::to_string(k) + ".Out",
              Tally(names, static_cast<int>(recs.size())));
}

void WriteAllRegions(const TempDir& dir)
{
    // Region 1 holds states A (records 1 to 3) and B (records 4 and 5), with Springfield in both,
    // for the grouping and lookup tests. Every other region holds a single record of state "Only".
    WriteRegion(dir, 1, {{"A", "One"}, {"A", "Springfield"}, {"A", "Three"}, {"B", "Springfield"},
                         {"B", "Five"}});
    for (int k = 2; k <= kRegionCount; ++k) {
        WriteRegion(dir, k, {{"Only", "City " + std::to_string(k)}});
    }
}

// True as soon as any problem text contains the given text; an empty list gives false.
bool Mentions(const std::vector<std::string>& problems, const std::string& text)
{
    for (const std::string& p : problems) {
        if (p.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(CityRecordLines, FollowTheDocumentedLayout)
{
    // Each field is six characters wide. 12.25 comes out as 12.2 and 99.96 as 100, so this string
    // also fixes how the values are rounded.
    std::array<double, 12> v = {-100.5, 45, .8, -.5, 12.25, 0, 99.96, -3, 10, 20, 30, 40};
    // -100.5 fills its field; one blank keeps it apart from its neighbour.
    EXPECT_EQ(StatRowLine(0, v, 1), " -100.5    45    .8   -.5  12.2     0   100    -3    10    20    30    40");
    std::array<double, 12> solar{};
    // Row 6 is written with no decimals: 950.4 becomes "   950".
    solar.fill(950.4);
    EXPECT_EQ(StatRowLine(6, solar, 1).substr(0, 12), "   950   950");
    std::array<double, 12> si{};  // 0 C, 0 kJ/sq.m., 4.4704 m/sec.
    EXPECT_EQ(StatRowLine(0, si, 2).substr(0, 6), "    32");
    si.fill(4.4704);
    // In unit system 2 the values are converted on the way out, so the file keeps the units of
    // system 1 whatever the project uses.
    EXPECT_EQ(StatRowLine(7, si, 2).substr(0, 6), "    10");

    StationFields f = Fields("Alabama", "Albertville Muni AP");
    f.wmo = "722287";
    f.latitude = 34.23;
    f.longitude = -86.25;
    f.elevation = 1033;
    // The station line holds the quoted "city, state" padded to 40 characters, then the quoted
    // station number, latitude, longitude, time zone and elevation, with one trailing blank.
    EXPECT_EQ(StationLine(f, 1),
              "\"Albertville Muni AP, Alabama            \" \"722287\"  34.23 -86.25 -6  1033 ");
    f.elevation = 165;  // metres in an SI project
    // 165 m × 3.28084 ≈ 541.3, written as 541 feet.
    EXPECT_EQ(StationLine(f, 2).substr(StationLine(f, 2).size() - 5), " 541 ");
    f.city = std::string(33, 'x');
    f.state = "Texas";  // exactly 40 characters
    // substr(0, 44) covers the opening quote, the 40-character name, the closing quote, the blank
    // and the next opening quote.
    EXPECT_EQ(StationLine(f, 1).substr(0, 44), "\"" + f.city + ", Texas\" \"");
    f.state = "Mississippi";  // cut at 40
    // 33 + 2 + 11 = 46 characters, so the last six go and "Missi" is left.
    EXPECT_EQ(StationLine(f, 1).substr(0, 44), "\"" + f.city + ", Missi\" \"");

    // A written record reads back with the values it was given.
    std::array<std::string, kRecordLines> lines;
    const std::string text = RecordText("Ohio", "Dayton");
    std::size_t pos = 0;
    // Splits the record at each CRLF into exactly kRecordLines lines; this relies on every line,
    // the last included, ending in CRLF.
    for (std::string& line : lines) {
        const std::size_t end = text.find("\r\n", pos);
        line = text.substr(pos, end - pos);
        pos = end + 2;
    }
    CityRecord r;
    std::string problem;
    ASSERT_TRUE(ParseCityRecord(lines, r, problem)) << problem;
    EXPECT_EQ(r.cityKey(), "Dayton");
    EXPECT_EQ(r.state, "Ohio");
    // -90.25 and 74 are both exact in a float, so exact float comparison holds.
    EXPECT_FLOAT_EQ(r.longitude, -90.25f);
    EXPECT_FLOAT_EQ(r.stats[0][11], 74.f);
    const DegreeDays dd = SplitDegreeDays(r.degreeDays);
    EXPECT_EQ(dd.heating, 5000);
    EXPECT_EQ(dd.cooling, 1000);
    EXPECT_EQ(dd.zone, "5 A");

    // A value too large for a single ("13.d72", found by fuzzing) makes the
    // record damaged instead of a longitude that cannot be written back.
    lines[1].replace(lines[1].find("-90.25"), 6, "13.d72");
    EXPECT_FALSE(ParseCityRecord(lines, r, problem));
    EXPECT_FALSE(problem.empty());
}

TEST(StationIndex, GroupsTallyNamesAndDamagedFiles)
{
    // Trailing blanks are dropped from the full-width line but kept on the short "Iowa  " line. A
    // line too short to reach the name column gives an empty name.
    EXPECT_EQ(TallyEntryName("    5    Alabama" + std::string(44, ' ')), "Alabama");
    EXPECT_EQ(TallyEntryName("    5    Iowa  "), "Iowa  ");
    EXPECT_EQ(TallyEntryName("short"), "");

    TempDir dir;
    WriteAllRegions(dir);
    // Separated runs of one state are two groups.
    WriteRegion(dir, 2, {{"P", "a"}, {"Q", "b"}, {"P", "c"}});
    // Region 3 ends in half a record, region 4 has a broken station line,
    // region 5 is missing, region 6 has no tally file.
    dir.write("weather/Weth3-Africa.asc", RecordText("Only", "x") + RecordText("Only", "y") + "\"Only\",\"z\"\r\n");
    std::string broken = RecordText("Only", "x") + RecordText("Only", "y");
    broken.replace(broken.find("\"y, Only"), 1, "?");
    dir.write("weather/Weth4-Asia.asc", broken);
    std::filesystem::remove(dir / "weather/Weth5-Europe.asc");
    std::filesystem::remove(dir / "weather/StateTally6.Out");

    StationDatabase db;
    // Damaged, missing and tally-less regions must not throw; each one's trouble is collected in
    // its own problems list.
    ASSERT_NO_THROW(BuildStationIndex(db, dir.path()));
    const RegionIndex& r1 = db.regions[1];
    // Groups give 1-based record numbers: A starts at 1 with 3 records, B at 4 with 2.
    ASSERT_EQ(r1.groups.size(), 2u);
    EXPECT_EQ(r1.groups[0].first, 1);
    EXPECT_EQ(r1.groups[0].count, 3);
    EXPECT_EQ(r1.groups[1].first, 4);
    EXPECT_EQ(r1.groups[1].count, 2);
    EXPECT_TRUE(r1.problems.empty());
    // Region 2 was rewritten as P, Q, P, so the second run of P becomes a third group starting at
    // record 3.
    ASSERT_EQ(db.regions[2].groups.size(), 3u);
    EXPECT_EQ(db.regions[2].groups[2].first, 3);

    // A damaged file still counts the whole records that come before the damage.
    EXPECT_EQ(db.regions[3].stationCount, 2);
    EXPECT_TRUE(Mentions(db.regions[3].problems, "Weth3-Africa.asc, record 3: incomplete"));
    EXPECT_EQ(db.regions[4].stationCount, 2);
    EXPECT_TRUE(Mentions(db.regions[4].problems, "Weth4-Asia.asc, record 2: line 2"));
    EXPECT_EQ(db.regions[5].stationCount, 0);
    EXPECT_TRUE(Mentions(db.regions[5].problems, "Weth5-Europe.asc"));
    EXPECT_TRUE(Mentions(db.regions[6].problems, "StateTally6.Out"));
    ASSERT_EQ(db.regions[6].stateNames.size(), 1u);  // still listed from the file
    EXPECT_EQ(db.regions[6].stateNames[0], "Only");
    // 5 in region 1, 3 in region 2, the two whole records each in regions 3 and 4, none in the
    // missing region 5, and one each in regions 6 to 8: 14 in all.
    EXPECT_EQ(db.stationTotal, 5 + 3 + 2 + 2 + 0 + 1 + 1 + 1);
    EXPECT_EQ(db.stateTotal, 2 + 6);  // region 5 keeps its tally names

    StationDatabase counted;
    // CountStations must reach the same total without building the groups.
    CountStations(counted, dir.path());
    EXPECT_EQ(counted.stationTotal, db.stationTotal);
}

TEST(CityLookup, MatchesStateAndCityAndListsWholeStates)
{
    TempDir dir;
    WriteAllRegions(dir);
    // Region 6 with more records than any fixed listing limit.
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 1; i <= 760; ++i) {
        many.emplace_back("Big", "Town " + std::to_string(i));
    }
    WriteRegion(dir, 6, many);
    StationDatabase db;
    BuildStationIndex(db, dir.path());
    // The temp folder is handed to InFolder, the folder where the tempTest.out check at the end
    // looks.
    test::InFolder here(dir.path());

    // The same city name in two states: each state finds its own record.
    EXPECT_EQ(LoadCityRecord(db, dir.path(), 1, "A", "Springfield").recordNumber, 2);
    const CityLookup b = LoadCityRecord(db, dir.path(), 1, "B", "Springfield");
    EXPECT_EQ(b.recordNumber, 4);
    EXPECT_EQ(b.record.state, "B");
    EXPECT_EQ(LoadCityRecord(db, dir.path(), 1, "B", "One").recordNumber, 0);
    EXPECT_EQ(LoadCityRecord(db, dir.path(), 1, "A", "one").recordNumber, 0);

    // Cities are listed in file order, and only those of the state asked for.
    EXPECT_EQ(ListStateCities(db, dir.path(), 1, "B"), (std::vector<std::string>{"Springfield", "Five"}));
    const std::vector<std::string> big = ListStateCities(db, dir.path(), 6, "Big");
    // All 760 records come back, none dropped at a fixed limit.
    ASSERT_EQ(big.size(), 760u);
    EXPECT_EQ(big.back(), "Town 760");
    EXPECT_TRUE(ListStateCities(db, dir.path(), 1, "Nowhere").empty());
    // Listing leaves nothing behind in the program folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "tempTest.out"));
}

TEST(RegionRewrite, ChangesOnlyTheRecordConcerned)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "weather");
    for (int k = 1; k <= kRegionCount; ++k) {
        // Both the region file and its tally are copied for every region, because the index reads
        // both.
        for (const std::filesystem::path& p : {RegionFilePath(kRewriteData, k), TallyFilePath(kRewriteData, k)}) {
            std::filesystem::copy_file(p, dir / "weather" / p.filename());
        }
    }
    const std::filesystem::path usa = RegionFilePath(dir.path(), 1);
    const std::string original = TempDir::read(usa);
    // The offset just past the tenth CRLF, where record 2 of the shipped file begins, since a
    // record is ten lines long.
    const std::size_t firstEnd = [&] {
        std::size_t p = 0;
        for (int i = 0; i < 10; ++i) p = original.find("\r\n", p) + 2;
        return p;
    }();
    // An update keeps a record's first line, so the expected record 1 is rebuilt from this old
    // line and the new fields.
    const std::string line1 = original.substr(0, original.find("\r\n"));
    StationDatabase db;
    BuildStationIndex(db, dir.path());
    const int count = db.regions[1].stationCount;

    // Update record 1: its own line 1, new lines 2 to 10, the rest untouched.
    StationFields f = Fields("Alabama", "Albertville Muni AP");
    // Arguments after the mode are the record number (1-based), the new fields and the unit
    // system.
    RewriteResult r = RewriteRegionFile(db, dir.path(), 1, RewriteMode::Update, 1, f, 1);
    ASSERT_TRUE(r.ok) << r.message;
    std::string now = TempDir::read(usa);
    const std::string record1 = CityRecordText(line1, f, 1);
    EXPECT_EQ(now.substr(0, record1.size()), record1);
    EXPECT_EQ(now.substr(record1.size()), original.substr(firstEnd));
    // After success the work file temp.asc no longer exists.
    EXPECT_FALSE(std::filesystem::exists(dir / "weather/temp.asc"));
    const std::string updated = now;

    // Insert after the last record: appended, with its own name and
    // degree-days rather than those of the record before it.
    f = Fields("Wyoming", "New Town");
    f.heatingDegreeDays = 7000;
    f.coolingDegreeDays = 100;
    f.climateZone = "6 B";
    // Giving the current count as the record number inserts after the last record.
    r = RewriteRegionFile(db, dir.path(), 1, RewriteMode::Insert, count, f, 1);
    ASSERT_TRUE(r.ok) << r.message;
    now = TempDir::read(usa);
    // Heating and cooling are right-aligned in six characters ("  7000", "   100") and followed by
    // two blanks and the zone.
    const std::string added = CityRecordText("\"Wyoming\",\"New Town\",\"  7000   100  6 B\"", f, 1);
    EXPECT_EQ(now, updated + added);
    // The index follows the file at once.
    EXPECT_EQ(db.regions[1].stationCount, count + 1);
    // first + count − 1 of the last group is the last record number, which must now be count + 1.
    EXPECT_EQ(db.regions[1].groups.back().count + db.regions[1].groups.back().first - 1, count + 1);
    EXPECT_EQ(LoadCityRecord(db, dir.path(), 1, "Wyoming", "New Town").recordNumber, count + 1);

    // Delete the last record: back to the file before the insert.
    r = RewriteRegionFile(db, dir.path(), 1, RewriteMode::Delete, count + 1, f, 1);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(TempDir::read(usa), updated);
    EXPECT_EQ(db.regions[1].stationCount, count);

    // Deleting Alabama's first record moves every later state up by one.
    const int alaska = db.findState(1, "Alaska")->first;
    r = RewriteRegionFile(db, dir.path(), 1, RewriteMode::Delete, 1, f, 1);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(db.findState(1, "Alaska")->first, alaska - 1);
    // The file must equal the updated text with record 1's bytes cut off the front.
    EXPECT_EQ(TempDir::read(usa), updated.substr(record1.size()));
}

TEST(RegionRewrite, FailureLeavesTheRegionFileAsItWas)
{
    TempDir dir;
    WriteAllRegions(dir);
    StationDatabase db;
    BuildStationIndex(db, dir.path());
    const std::filesystem::path file = RegionFilePath(dir.path(), 1);
    const std::string before = TempDir::read(file);
    const StationFields f = Fields("A", "Changed");

    // Region 1 holds five records, so 0, 6 and -1 all fall outside 1 to 5; each failure message
    // names the region file.
    for (int n : {0, 6, -1}) {
        const RewriteResult r = RewriteRegionFile(db, dir.path(), 1, RewriteMode::Update, n, f, 1);
        EXPECT_FALSE(r.ok) << n;
        EXPECT_NE(r.message.find("Weth1-USA.asc"), std::string::npos) << r.message;
    }
    // The work file cannot be created.
    std::filesystem::create_directories(dir / "weather/temp.asc");
    for (RewriteMode mode : {RewriteMode::Update, RewriteMode::Insert, RewriteMode::Delete}) {
        const RewriteResult r = RewriteRegionFile(db, dir.path(), 1, mode, 2, f, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("was not changed"), std::string::npos) << r.message;
    }
    EXPECT_EQ(TempDir::read(file), before);
    EXPECT_EQ(db.regions[1].stationCount, 5);
    // The failed rewrite leaves the file, the index count and the blocking folder all as they
    // were.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "weather/temp.asc"));
}
