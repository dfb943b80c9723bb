// Shape and plausibility checks of the shipped reference files, read with small
// parsers written from their layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every path in the tests below is joined to this root, which the build sets through the
// KORVELT_DATA_DIR macro.
const fs::path kRefData = KORVELT_DATA_DIR;

// Reads in binary mode, so CR bytes reach the caller untouched. A file that cannot be opened gives
// an empty string, because the stream iterator at once equals the end iterator.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines without their CR LF; fails the test when a line ends in a bare LF.
std::vector<std::string> readLines(const fs::path& p) {
    // An empty result here also means a missing or unreadable file, which the next check reports.
    const std::string bytes = readBytes(p);
    EXPECT_FALSE(bytes.empty()) << p;
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        // A line is counted only when its LF arrives. A line with a bare LF is still returned
        // whole after the failure is recorded, so the caller keeps parsing and one bad line does
        // not shift every later index.
        if (c == '\n') {
            EXPECT_TRUE(!cur.empty() && cur.back() == '\r') << p << " line " << lines.size() + 1
                                                            << " does not end in CR LF";
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Text after the last LF is reported and never pushed, so an unterminated last line is missing
    // from the result.
    EXPECT_TRUE(cur.empty()) << p << ": last line has no line end";
    return lines;
}

// One item of the comma-separated item files: quoted text or a bare token.
struct Item {
    std::string text;
    bool quoted = false;
};

// Splits on commas outside quotes. A quoted item runs to the next quote, so a comma inside it is
// kept. For `"Office", 26, 1.5` the items are {Office, quoted}, {26}, {1.5}. The `i <= n` loop
// condition means a trailing comma yields one more empty item, and an empty line yields one empty
// item. Text after a closing quote that is not a comma becomes an item of its own.
std::vector<Item> splitItems(const std::string& line) {
    std::vector<Item> items;
    size_t i = 0;
    const size_t n = line.size();
    while (i <= n) {
        while (i < n && line[i] == ' ') ++i;
        Item it;
        if (i < n && line[i] == '"') {
            // An unclosed quote takes the rest of the line, and `i` then passes `n`, so the loop
            // ends.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) close = n;
            it.text = line.substr(i + 1, close - i - 1);
            it.quoted = true;
            i = close + 1;
            while (i < n && line[i] == ' ') ++i;
        } else {
            size_t end = line.find(',', i);
            if (end == std::string::npos) end = n;
            it.text = line.substr(i, end - i);
            while (!it.text.empty() && it.text.back() == ' ') it.text.pop_back();
            // `i` is left on the comma, or on `n`; the step past the comma happens after the push
            // below.
            i = end;
        }
        items.push_back(it);
        if (i >= n) break;
        if (line[i] == ',') ++i;
    }
    return items;
}

// strtod accepts leading blanks, and this loop accepts trailing ones. Any other leftover text,
// such as in "1.5 x", gives nullopt, as does the empty string.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    while (end && *end == ' ') ++end;
    if (end == s.c_str() || (end && *end != '\0')) return std::nullopt;
    return v;
}

// Rejects a quoted item even when its text parses, so a number the files store in quotes fails the
// test. It returns 0 on failure so that one bad item does not stop the remaining checks.
double num(const Item& it) {
    auto v = number(it.text);
    EXPECT_TRUE(v.has_value() && !it.quoted) << "not a number: '" << it.text << "'";
    return v.value_or(0.0);
}

// A fixed field read with blanks ignored; a field without a point has one implied decimal.
double impliedDecimalField(const std::string& line, size_t col, size_t width) {
    // `col` is 1-based. A line that ends before the field reads as an empty field and gives 0.
    std::string f = line.size() >= col ? line.substr(col - 1, width) : std::string();
    std::string digits;
    for (char c : f)
        if (c != ' ') digits += c;
    if (digits.empty()) return 0.0;
    auto v = number(digits);
    EXPECT_TRUE(v.has_value()) << "field '" << f << "'";
    // Without a decimal point the value is divided by ten. "125" gives 12.5, "12.5" stays 12.5,
    // and " 1 2" (blanks dropped) becomes "12" and gives 1.2.
    if (digits.find('.') == std::string::npos) return v.value_or(0.0) / 10.0;
    return v.value_or(0.0);
}

// Takes the same fixed field as impliedDecimalField, with blanks dropped, but reads the digits as
// they are written.
double plainField(const std::string& line, size_t col, size_t width) {
    std::string f = line.size() >= col ? line.substr(col - 1, width) : std::string();
    std::string digits;
    for (char c : f)
        if (c != ' ') digits += c;
    if (digits.empty()) return 0.0;
    auto v = number(digits);
    EXPECT_TRUE(v.has_value()) << "field '" << f << "'";
    return v.value_or(0.0);
}

// Entry t-1 must equal the quoted name of building-type record t, so this order is the order of
// the file.
const std::vector<std::string> kTypeNames = {
    "Auditorium", "Automotive Facility", "Bank/Financial", "Barber Shop/Salon",
    "Convention Center", "Courthouse", "Dining: Bar Lounge/ Leisure",
    "Dining: Cafeteria/ Fast Food", "Dining: Family", "Dormitory", "Dry Cleaning",
    "Exercise/Rec Center", "Fire Station", "Grocery Store", "Gymnasium",
    "Healthcare/ Clinic/ Nursing Home", "Hospital", "Hotel", "Laundry", "Library",
    "Manufacturing Facility/ Plant", "Motel/Highway Lodging", "Motion Picture Theater",
    "Multifamily Hi-rise Apartment", "Museum", "Office Building", "Parking Garage",
    "Penitentiary", "Performing Arts Theater", "Police Station", "Post Office",
    "Religious Facility", "Residence/Lowrise", "Retail/Mall Stores", "School/University",
    "Sports Arena", "Town/Civic Hall", "Transportation/ Bus/ Train/ Airport",
    "Warehouse/Storage", "Workshop"};

// Entry k-1 is the expected name of system row k in both HVAC efficiency tables.
const std::vector<std::string> kSystemNames = {
    "V.A.V. w/ parallel FCU", "V.A.V. w/ reheat boxes", "Packaged VAV w/ FCU (DX)",
    "Packaged VAV w/ reheat (DX)", "2-pipe CV FCU w/ chiller", "WSHP, CV (DX)",
    "4-pipe CV FCU w/ chiller", "Pkged term HP, CV (DX)", "Pkged Rooftop HP, CV (DX)",
    "Pkged term CV AC(DX)", "Pkged Rooftop CV AC(DX)", "Residential AC (DX Split)",
    "Residential HP (DX Split)", "Residential DX Window unit", "Evap. Cooler, CV Fan"};

// The heating type a zone takes from its system when a building type is chosen.
int frontEndHeatingType(int system) {
    // Systems 1, 3, 5 and 14 give 2, and systems 6, 8, 9 and 13 give 3; every other system gives
    // 1. The HVAC test requires each system's item 13 to equal this result, and it uses the value
    // 3 to choose which heating-COP range applies.
    if (system == 1 || system == 3 || system == 5 || system == 14) return 2;
    if (system == 6 || system == 8 || system == 9 || system == 13) return 3;
    return 1;
}

}  // namespace

// The file has 55 lines: 3 heading lines, the 40 type records, 3 more lines, and then the 9 lamp
// rows.
TEST(BuildingTypes, FortyRecordsOfTwentyFiveItemsAndNineLampRows) {
    auto lines = readLines(kRefData / "Codes" / "BType2020-Defaults.txt");
    ASSERT_EQ(lines.size(), 55u);
    for (int t = 1; t <= 40; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        // Record t sits at index t+2, so type 1 is index 3 and type 40 is index 42.
        auto it = splitItems(lines[t + 2]);
        ASSERT_EQ(it.size(), 25u);
        EXPECT_TRUE(it[0].quoted);
        EXPECT_EQ(it[0].text, kTypeNames[t - 1]);
        // Sized 20 so that v[k] matches item index k; v[0] is not used.
        std::vector<double> v(20);
        for (int k = 1; k <= 19; ++k) v[k] = num(it[k]);
        EXPECT_EQ(v[1], t);
        EXPECT_GE(v[2], 1);
        EXPECT_LE(v[2], 12);
        EXPECT_GE(v[3], 1);
        EXPECT_LE(v[3], 7);
        EXPECT_GE(v[4], 0);
        EXPECT_LE(v[4], 120);
        EXPECT_GT(v[5], 0);
        EXPECT_GT(v[6], 0) << "occupant density divides 1000";
        EXPECT_LE(v[6], 200);
        EXPECT_GE(v[9], 0);
        EXPECT_GE(v[10], 0);
        EXPECT_LE(v[10], 1.5);
        EXPECT_GE(v[11], 0);
        EXPECT_LE(v[11], 30);
        EXPECT_GE(v[12], 1);
        EXPECT_LE(v[12], 9);
        EXPECT_GT(v[15], 0);
        EXPECT_GE(v[13], v[14]) << "90.1-2019 LPD above 90.1-2010";
        EXPECT_GE(v[14], v[15]) << "189.1-2017 LPD above 90.1-2019";
        EXPECT_LE(v[13], 2.0);
        EXPECT_GT(v[16], 0);
        EXPECT_GE(v[17], 0);
        EXPECT_GT(v[18], 0);
        EXPECT_GE(v[19], 1);
        EXPECT_LE(v[19], 15);
        EXPECT_TRUE(it[20].text == "Yes" || it[20].text == "No");
        EXPECT_TRUE(it[21].text == "Yes" || it[21].text == "No");
        // Items 22 and 23 are compared as a pair; item 24 is range-checked below.
        double site = num(it[22]), source = num(it[23]), wwr = num(it[24]);
        // 0 and 0: the survey has no value for the type.
        EXPECT_GE(site, 0);
        EXPECT_GE(source, site) << "source EUI below site EUI";
        // Site and source values must be zero together or nonzero together, so a half-filled
        // survey pair fails.
        EXPECT_EQ(site == 0, source == 0);
        // Types 26 and 34 are "Office Building" and "Retail/Mall Stores" in kTypeNames. Only these
        // two may carry a value of 1000 or more in item 24; every other type must lie in (0, 100].
        if (t == 26 || t == 34) {
            EXPECT_GE(wwr, 1000) << "packed two-number form";
        } else {
            EXPECT_GT(wwr, 0);
            EXPECT_LE(wwr, 100);
        }
    }
    // Starts high so that the first lamp row always passes; after it, each row's efficacy must be
    // strictly lower than the one before it.
    double lastEfficacy = 1e9;
    for (int i = 1; i <= 9; ++i) {
        // Lamp row i is index 45+i, so the nine rows fill indexes 46 to 54, the last lines of the
        // file.
        auto it = splitItems(lines[45 + i]);
        ASSERT_EQ(it.size(), 3u) << "lamp row " << i;
        EXPECT_TRUE(it[0].quoted);
        EXPECT_EQ(num(it[1]), i);
        double eff = num(it[2]);
        EXPECT_GT(eff, 0);
        EXPECT_LT(eff, lastEfficacy);
        lastEfficacy = eff;
    }
}

// Both tables are checked row by row first, and then compared with each other system by system.
TEST(HvacTables, FifteenSystemsWithinTheReportWidth) {
    std::map<std::string, std::vector<std::vector<Item>>> tables;
    for (const char* name : {"HVAC-Eff-90.txt", "HVAC-Eff-gb.txt"}) {
        SCOPED_TRACE(name);
        auto lines = readLines(kRefData / "Codes" / name);
        // 18 lines: 3 heading lines, then system k at index k+2.
        ASSERT_EQ(lines.size(), 18u);
        for (const auto& l : lines) EXPECT_LE(l.size(), 132u) << l;
        for (int k = 1; k <= 15; ++k) {
            SCOPED_TRACE("system " + std::to_string(k));
            auto it = splitItems(lines[k + 2]);
            ASSERT_EQ(it.size(), 15u);
            EXPECT_EQ(num(it[0]), k);
            EXPECT_EQ(it[1].text, kSystemNames[k - 1]);
            EXPECT_LE(it[1].text.size(), 54u);
            EXPECT_TRUE(it[2].quoted && it[3].quoted && it[12].quoted);
            EXPECT_LE(it[12].text.size(), 16u);
            double sp = num(it[4]), pa = num(it[5]), seer = num(it[6]), cop = num(it[7]);
            double tf = num(it[8]), tc = num(it[9]), first = num(it[10]), maint = num(it[11]);
            EXPECT_GT(sp, 0);
            EXPECT_LT(sp, 6);
            // Item 5 must be item 4 times 248.8, within 0.1.
            EXPECT_NEAR(pa, sp * 248.8, 0.1);
            EXPECT_GT(seer, 8);
            // The COP item must equal SEER divided by 3.412, within 0.01.
            EXPECT_NEAR(cop, seer / 3.412, 0.01);
            EXPECT_GE(tf, 50);
            EXPECT_LE(tf, 70);
            // Item 9 must be item 8 converted from Fahrenheit to Celsius, within half a degree.
            EXPECT_NEAR(tc, (tf - 32) / 1.8, 0.5);
            EXPECT_GT(first, 0);
            EXPECT_GT(maint, 0);
            // Maintenance cost must stay below a tenth of the first cost.
            EXPECT_LT(maint, first * 0.1);
            EXPECT_EQ(num(it[13]), frontEndHeatingType(k));
            double hcop = num(it[14]);
            // Rows whose heating type is 3 need a heating COP above 2. All other rows must stay at
            // or below 1, and every row must be above 0.5.
            if (frontEndHeatingType(k) == 3) {
                EXPECT_GT(hcop, 2.0);
            } else {
                EXPECT_LE(hcop, 1.0);
            }
            EXPECT_GT(hcop, 0.5);
            // System 15, "Evap. Cooler, CV Fan", is the only row allowed a SEER of 30 or more.
            if (k < 15) {
                EXPECT_LT(seer, 30);
            }
        }
        // Each table is split again and stored only after its own checks pass; a failed ASSERT
        // above ends the test, so the comparison below runs only when both files passed.
        tables[name].clear();
        for (int k = 1; k <= 15; ++k) tables[name].push_back(splitItems(lines[k + 2]));
    }
    // Row by row, the gb table must be at least as high as the 90 table in both item 6 (cooling)
    // and item 14 (heating COP).
    for (int k = 0; k < 15; ++k) {
        EXPECT_GE(num(tables["HVAC-Eff-gb.txt"][k][6]), num(tables["HVAC-Eff-90.txt"][k][6]))
            << "189.1 cooling efficiency below 90.1, system " << k + 1;
        EXPECT_GE(num(tables["HVAC-Eff-gb.txt"][k][14]), num(tables["HVAC-Eff-90.txt"][k][14]));
    }
}

TEST(EnvelopeDefaults, EveryClimateZoneHasTheRowsTheSketchNames) {
    for (int cz = 1; cz <= 8; ++cz) {
        SCOPED_TRACE("climate zone " + std::to_string(cz));
        auto lines = readLines(kRefData / "Bldg-Prop" / ("ENV-Clim-" + std::to_string(cz) + ".txt"));
        // The first line is a quoted title followed by four items; items 2 to 4 must each be 0 or
        // 1.
        auto head = splitItems(lines.at(0));
        ASSERT_EQ(head.size(), 5u);
        EXPECT_TRUE(head[0].quoted);
        for (int k = 2; k <= 4; ++k) {
            double f = num(head[k]);
            EXPECT_TRUE(f == 0 || f == 1);
        }
        size_t fen = 0;
        for (size_t i = 0; i < lines.size() && i < 30; ++i)
            if (lines[i].size() >= 13 && lines[i][0] == '"' && lines[i].substr(1, 12) == "Fenestration") {
                fen = i;
                break;
            }
        // A zero `fen` means no heading was found, and any value of 4 or less would leave no
        // opaque rows.
        ASSERT_GT(fen, 4u) << "no Fenestration line within the first 30 lines";
        std::vector<std::vector<Item>> opaque;
        for (size_t i = 4; i < fen; ++i) opaque.push_back(splitItems(lines[i]));
        ASSERT_GE(opaque.size(), 11u);
        ASSERT_LE(opaque.size(), 20u);
        for (size_t r = 0; r < opaque.size(); ++r) {
            SCOPED_TRACE("opaque row " + std::to_string(r + 1));
            const auto& it = opaque[r];
            ASSERT_EQ(it.size(), 12u);  // description, nine U-factors, time lag, cost
            EXPECT_TRUE(it[0].quoted);
            EXPECT_LE(it[0].text.size(), 34u);
            for (int cat = 0; cat < 3; ++cat) {
                // Each line holds three groups of three: items 1 to 3 for 2010, 4 to 6 for 2019,
                // and 7 to 9 for 189.1, with `cat` picking the same column in each group.
                double u2010 = num(it[1 + cat]), u2019 = num(it[4 + cat]), u189 = num(it[7 + cat]);
                EXPECT_GT(u189, 0);
                EXPECT_LE(u2010, 1.5);
                EXPECT_LE(u2019, 1.5);
                // 90.1-2019 is not tighter in every cell (the sourced tables give some
                // semiheated and metal-building values above 2010's); 189.1 is.
                EXPECT_LE(u189, u2019 + 1e-9);
            }
            double lag = num(it[10]);
            EXPECT_GE(lag, 0);
            EXPECT_LE(lag, 24);
            EXPECT_EQ(lag, std::floor(lag)) << "time lags are whole hours";
            EXPECT_GT(num(it[11]), 0);
        }
        // The sketch refers to opaque rows by position: rows 1 to 3 must begin with "Roof", row 6
        // must name a wall above grade, row 10 a slab-on-grade and row 11 a door. The row count is
        // at least 11, so every index here exists.
        for (int r : {1, 2, 3}) EXPECT_EQ(opaque[r - 1][0].text.rfind("Roof", 0), 0u) << r;
        EXPECT_NE(opaque[5][0].text.find("Wall above grade"), std::string::npos);
        EXPECT_NE(opaque[9][0].text.find("Slab-on-grade"), std::string::npos);
        EXPECT_NE(opaque[10][0].text.find("door"), std::string::npos);
        size_t windows = 0;
        // Window records are line pairs that begin right after the Fenestration heading. A lone
        // last line fails the ASSERT below instead of being read past the end.
        for (size_t i = fen + 1; i < lines.size(); i += 2) {
            SCOPED_TRACE("window record at line " + std::to_string(i + 1));
            ASSERT_LT(i + 1, lines.size()) << "window record without its second line";
            auto a = splitItems(lines[i]);
            auto b = splitItems(lines[i + 1]);
            ASSERT_EQ(a.size(), 12u);
            ASSERT_EQ(b.size(), 12u);
            // Items 1 to 9 of the first line must lie in (0.1, 2.0], and those of the second line
            // in (0.05, 0.9].
            for (int k = 1; k <= 9; ++k) {
                EXPECT_GT(num(a[k]), 0.1);
                EXPECT_LE(num(a[k]), 2.0);
                EXPECT_GT(num(b[k]), 0.05);
                EXPECT_LE(num(b[k]), 0.9);
            }
            // On each line, the third group of three (items 7 to 9) must not exceed the second
            // group (items 4 to 6) in the same column.
            for (int cat = 0; cat < 3; ++cat) {
                EXPECT_LE(num(a[7 + cat]), num(a[4 + cat]) + 1e-9);
                EXPECT_LE(num(b[7 + cat]), num(b[4 + cat]) + 1e-9);
            }
            double emis = num(a[10]);
            EXPECT_GT(emis, 0);
            EXPECT_LE(emis, 0.84);
            EXPECT_GT(num(a[11]), 0);
            double vt = num(b[10]);
            EXPECT_GT(vt, 0);
            EXPECT_LE(vt, 0.9);
            ++windows;
        }
        EXPECT_GE(windows, 1u);
        EXPECT_LE(windows, 20u);
    }
}

// Each set takes 31 lines: a head, a column heading, 7 types of a title plus 3 day lines, and a
// closing line. The ASSERT makes sure all 31 exist.
TEST(ScheduleLibrary, TwelveSetsOfSevenTypesInRange) {
    auto lines = readLines(kRefData / "profiles" / "Schedules-Tavo2020.txt");
    size_t pos = 0;
    std::set<std::string> names;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("set " + std::to_string(n));
        ASSERT_LT(pos + 30, lines.size());
        auto head = splitItems(lines[pos++]);
        ASSERT_EQ(head.size(), 2u);
        EXPECT_EQ(num(head[0]), n);
        EXPECT_TRUE(head[1].quoted && !head[1].text.empty());
        names.insert(head[1].text);
        ++pos;  // column heading
        std::vector<std::vector<double>> cooling, heating;
        for (int t = 1; t <= 7; ++t) {
            SCOPED_TRACE("type " + std::to_string(t));
            EXPECT_FALSE(lines[pos].empty());
            // Titles must contain no digit, since a digit would let a title be taken for a profile
            // line.
            EXPECT_EQ(lines[pos].find_first_of("0123456789"), std::string::npos)
                << "a title with digits could be taken for a profile line";
            ++pos;
            for (int d = 1; d <= 3; ++d) {
                auto it = splitItems(lines[pos++]);
                ASSERT_EQ(it.size(), 25u);
                EXPECT_TRUE(it[0].quoted);
                EXPECT_EQ(it[0].text.find_first_of("0123456789"), std::string::npos);
                std::vector<double> v;
                for (int h = 1; h <= 24; ++h) {
                    double x = num(it[h]);
                    EXPECT_EQ(x, std::floor(x)) << "whole numbers only";
                    // Types 1 to 4 hold values from 0 to 100, type 5 holds only 0 or 1, and types
                    // 6 and 7 hold values from 40 to 90. Rows of type 6 and type 7 are kept to be
                    // compared after the set is read.
                    if (t <= 4) {
                        EXPECT_GE(x, 0);
                        EXPECT_LE(x, 100);
                    } else if (t == 5) {
                        EXPECT_TRUE(x == 0 || x == 1);
                    } else {
                        EXPECT_GE(x, 40);
                        EXPECT_LE(x, 90);
                    }
                    v.push_back(x);
                }
                if (t == 1 && d == 1) {
                    EXPECT_GT(*std::max_element(v.begin(), v.end()), 0) << "weekday occupancy empty";
                }
                if (t == 6) cooling.push_back(v);
                if (t == 7) heating.push_back(v);
            }
        }
        // For each of the three day rows and each of the 24 hours, the type 6 value must be
        // strictly above the type 7 value.
        for (int d = 0; d < 3; ++d)
            for (int h = 0; h < 24; ++h) EXPECT_GT(cooling[d][h], heating[d][h]);
        ++pos;  // closing line
    }
    // After set 12 the position must be exactly at the end, so extra lines or a missing closing
    // line fail.
    EXPECT_EQ(pos, lines.size());
    EXPECT_EQ(names.size(), 12u);
}

TEST(HeatingFuelTable, FiveRowsInFixedFields) {
    auto lines = readLines(kRefData / "Codes" / "HTfuel.txt");
    // 7 lines: heating type i is read from index i+1, after two heading lines.
    ASSERT_EQ(lines.size(), 7u);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE("heating type " + std::to_string(i));
        const std::string& l = lines[i + 1];
        // The three fields start at columns 13, 23 and 33 and are each 10 wide.
        double eff = plainField(l, 13, 10), factor = plainField(l, 23, 10), supply = plainField(l, 33, 10);
        EXPECT_GT(eff, 0.5);
        EXPECT_LT(eff, 6);
        if (i == 1) {
            EXPECT_EQ(factor, 1000) << "fuel input in kBtu/h";
        } else {
            EXPECT_GT(factor, 1000) << "electric types must exceed 1000";
        }
        EXPECT_GT(supply, 72) << "heating supply air at or below 72 F";
        if (i <= 3) {
            // For types 1 to 3, columns 16 to 19 alone must parse to the same efficiency, so its
            // digits must sit inside those four columns of the 10-wide field.
            auto text = number(l.substr(15, 4));
            ASSERT_TRUE(text.has_value()) << "columns 16-19: '" << l.substr(15, 4) << "'";
            EXPECT_DOUBLE_EQ(*text, eff);
        }
    }
}

TEST(EconomicsDefaults, TwelveValuesInTheFirstEightColumns) {
    auto lines = readLines(kRefData / "Codes" / "Economics.txt");
    ASSERT_EQ(lines.size(), 13u);
    std::vector<double> v;
    for (int n = 0; n <= 10; ++n) {
        // Only the first 8 columns are parsed; text after them is ignored, and leading or trailing
        // blanks in the field are accepted.
        auto x = number(lines[n + 1].substr(0, 8));
        ASSERT_TRUE(x.has_value()) << lines[n + 1];
        v.push_back(*x);
    }
    EXPECT_GE(v[0], v[1]) << "study period shorter than the equipment life";
    EXPECT_GT(v[3], 0);
    EXPECT_LT(v[3], 15);
    EXPECT_GT(v[5], 0.03);
    EXPECT_LT(v[5], 0.5);
    EXPECT_GT(v[7], 0.2);
    EXPECT_LT(v[7], 3);
    EXPECT_GT(v[9], 0);
    std::string demand = lines[12].substr(0, 2);
    // The flag must be a blank followed by N or Y in the first two columns.
    EXPECT_TRUE(demand == " N" || demand == " Y") << demand;
}

TEST(WeatherSequences, RanksArePermutationsWithinEachMonth) {
    struct Case {
        const char* file;
        bool leap;
    };
    for (auto c : {Case{"Sequence-Normal(North).txt", false}, Case{"Sequence-Normal(South).txt", false},
                   Case{"Sequence-LeapYr.txt", true}}) {
        SCOPED_TRACE(c.file);
        auto lines = readLines(kRefData / "temp" / "WthSeq" / c.file);
        // The leap file has 366 day lines and the others 365, plus one heading line each.
        std::vector<int> days = {31, c.leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        ASSERT_EQ(lines.size(), (c.leap ? 366u : 365u) + 1);
        EXPECT_FALSE(lines[0].empty());
        size_t row = 1;
        for (int m = 0; m < 12; ++m) {
            // One set per column collects that column's values for the month. Since every value
            // lies in [1, days] and the set must hold `days` entries, each column is a
            // permutation; for February of the leap file, that means 1 to 29, each once.
            std::vector<std::set<int>> seen(5);
            for (int d = 0; d < days[m]; ++d, ++row) {
                std::vector<int> r;
                std::string tok;
                // The appended blank flushes the last token. Blanks and commas both separate
                // tokens, and a token that is not a number reads as 0 through atoi and then fails
                // the check that it is at least 1.
                for (char ch : lines[row] + " ") {
                    if (ch == ' ' || ch == ',') {
                        if (!tok.empty()) r.push_back(std::atoi(tok.c_str()));
                        tok.clear();
                    } else {
                        tok += ch;
                    }
                }
                ASSERT_EQ(r.size(), 5u) << "line " << row + 1;
                for (int q = 0; q < 5; ++q) {
                    EXPECT_GE(r[q], 1);
                    EXPECT_LE(r[q], days[m]);
                    seen[q].insert(r[q]);
                }
            }
            for (int q = 0; q < 5; ++q)
                EXPECT_EQ(seen[q].size(), static_cast<size_t>(days[m])) << "month " << m + 1;
        }
    }
}

TEST(LightShelfTable, ThreeTablesOfNineteenRows) {
    auto lines = readLines(kRefData / "temp" / "LTSHLF.DAT");
    // 66 lines: three tables of 22 lines, each made of 3 heading lines and 19 rows, so row r of
    // table t is at index t*22+2+r.
    ASSERT_EQ(lines.size(), 66u);
    std::vector<std::pair<double, double>> keys;
    for (int t = 0; t < 3; ++t) {
        for (int r = 1; r <= 19; ++r) {
            SCOPED_TRACE("table " + std::to_string(t + 1) + " row " + std::to_string(r));
            const std::string& l = lines[t * 22 + 3 + r - 1];
            // The two key fields are at columns 9 and 17, each 8 wide and read with an implied
            // decimal. Table 1 records the keys, and tables 2 and 3 must repeat them row for row.
            double k1 = impliedDecimalField(l, 9, 8), k2 = impliedDecimalField(l, 17, 8);
            if (t == 0) {
                keys.emplace_back(k1, k2);
            } else {
                EXPECT_EQ(keys[r - 1], std::make_pair(k1, k2)) << "keys differ between tables";
            }
            // Row 1 has both keys zero. Rows 2 to 4 set only the first key, and rows 5 to 19 set
            // only the second key, which must be above 1.
            if (r == 1) {
                EXPECT_EQ(k1, 0);
                EXPECT_EQ(k2, 0);
            } else if (r <= 4) {
                EXPECT_GT(k1, 0);
                EXPECT_EQ(k2, 0);
            } else {
                EXPECT_EQ(k1, 0);
                EXPECT_GT(k2, 1) << "the shelf key is a diffuse transmittance above 1";
            }
            for (int j = 0; j < 5; ++j) {
                // The five value fields start at columns 25, 33, 41, 49 and 57, and each must lie
                // within 0 to 100.
                double v = impliedDecimalField(l, 25 + 8 * j, 8);
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 100);
            }
        }
    }
    // All 19 key pairs must differ, or a lookup by key would be ambiguous.
    std::set<std::pair<double, double>> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), keys.size());
}

TEST(SketchTemplate, OneEmptyLevelBlock) {
    auto lines = readLines(kRefData / "sketch" / "bld_mtx9.000");
    // 91 lines: 6 labelled lines, 25 zone lines at indexes 6 to 30, and 60 grid lines. The sample
    // projects' sketch blocks are checked for this same length.
    ASSERT_EQ(lines.size(), 91u);
    const char* labels[] = {"Grid Size", "Rotation", "No. of Flrs", "Room Height", "Floor Area", "Section Area"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(lines[k].rfind(labels[k], 0), 0u);
        ASSERT_GE(lines[k].size(), 14u);
        // The colon must be at column 13, index 12, so the value fields that start at column 14
        // line up.
        EXPECT_EQ(lines[k][12], ':');
    }
    EXPECT_EQ(plainField(lines[0], 14, 8), 2) << "I-P grid size";
    EXPECT_GT(plainField(lines[2], 14, 8), 0);
    const double room = plainField(lines[3], 14, 8);
    EXPECT_GE(room, 8);
    EXPECT_LE(room, 20);
    for (int k = 1; k <= 25; ++k) {
        const std::string& l = lines[5 + k];
        EXPECT_EQ(l.substr(0, 9), "ZoneName[");
        // The zone number fills the two columns after "ZoneName[" and must equal k, from 1 to 25.
        EXPECT_EQ(std::atoi(l.substr(9, 2).c_str()), k);
        EXPECT_EQ(l.substr(11, 2), "]:");
        // Each zone's field at column 49 must repeat the room height from the head, and the six
        // other fields must be zero.
        EXPECT_EQ(plainField(l, 49, 5), room);
        for (size_t col : {35, 42, 56, 63, 70, 77}) EXPECT_EQ(plainField(l, col, 5), 0);
    }
    // Each grid line is 90 zeros followed by a single blank.
    for (int r = 31; r < 91; ++r) EXPECT_EQ(lines[r], std::string(90, '0') + " ");
}

TEST(HelpTexts, EveryHelpScreenHasItsText) {
    std::vector<std::string> files = {"MainHelp20-1.txt", "MainHelp20-2.txt", "CodeHelp.txt", "FAQ-List.txt",
                                      "license.txt", "tmy2.txt", "wyec2.txt", "iwec.txt", "custom.txt"};
    // Together with the named files, this makes 21 help files, each of which must have at least 5
    // CR LF lines.
    for (int i = 1; i <= 12; ++i) files.push_back("Help20-" + std::to_string(i) + ".txt");
    for (const auto& f : files) {
        SCOPED_TRACE(f);
        auto lines = readLines(kRefData / "Helpinfo" / f);
        EXPECT_GE(lines.size(), 5u);
    }
    EXPECT_TRUE(fs::exists(kRefData / "images" / "Rotating-Globe.gif"));
}

// The licence screen carries the attribution lines the data licences ask for.
TEST(HelpTexts, LicenceNamesTheDataAttributions) {
    // Matching compares whole lines, so any extra text or trailing blank on an attribution line
    // makes it miss.
    const auto lines = readLines(kRefData / "Helpinfo" / "license.txt");
    for (const char* wanted : {"Datenbasis: Deutscher Wetterdienst, eigene Bearbeitung",
                               "Country outlines: Natural Earth (public domain).",
                               "US state outlines: US Census Bureau cartographic boundary files (public domain).",
                               "Canadian province outlines: @svg-maps/canada, CC BY 4.0."}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(wanted)), lines.end()) << wanted;
    }
}

TEST(SampleProjects, SectionsInOrderAndReferencesResolve) {
    struct Case {
        const char* file;
        const char* units;
        size_t minZones;
    };
    for (auto c : {Case{"Small-Office-IP.inp", "IP", 5}, Case{"Retail-Store-SI.inp", "SI", 2},
                   Case{"Office-Multilevel-IP.inp", "IP", 20}}) {
        SCOPED_TRACE(c.file);
        auto lines = readLines(kRefData / "sample" / c.file);
        // The header must be exactly 26 characters: "KORVELT   " first, a field at columns 21 to
        // 23 equal to 4, and the unit code in the last two columns.
        ASSERT_GT(lines.size(), 200u);
        const std::string& h = lines[0];
        ASSERT_EQ(h.size(), 26u);
        EXPECT_EQ(h.substr(0, 10), "KORVELT   ");
        EXPECT_EQ(plainField(h, 21, 3), 4);
        EXPECT_EQ(h.substr(24, 2), c.units);
        for (const auto& l : lines) EXPECT_LE(l.size(), 132u) << l;
        // Returns the first line at or after `from` that starts with `key`, or lines.size() when
        // there is none. A missing section therefore sorts last and fails the order check.
        auto find = [&](const std::string& key, size_t from) {
            for (size_t i = from; i < lines.size(); ++i)
                if (lines[i].rfind(key, 0) == 0) return i;
            return lines.size();
        };
        size_t weather = find("WEATHER", 0), econ = find("ECONOMICS", 0), walls = find("WALL AND ROOF PROPERTIES", 0),
               wins = find("WINDOW PROPERTIES", 0), prof = find("PROFILES", 0), zones = find("ZONES", 0),
               matrix = find("BUILDING MATRIX", 0);
        // WEATHER and ECONOMICS, and the lines around them, sit at fixed indexes, which the
        // reading code expects.
        EXPECT_EQ(weather, 14u);
        EXPECT_EQ(lines[13].rfind("Code Num  ", 0), 0u);
        EXPECT_EQ(lines[26].rfind("DesTemps: ", 0), 0u);
        EXPECT_EQ(econ, 27u);
        EXPECT_EQ(lines[39].rfind("DemCharge ", 0), 0u);
        ASSERT_TRUE(weather < econ && econ < walls && walls < wins && wins < prof && prof < zones && zones < matrix &&
                    matrix < lines.size());
        // Eight lines starting four after WEATHER must each hold 12 fields, 6 wide, at columns 11,
        // 17, and so on up to 77. A blank field fails, since number() rejects text with no digits.
        for (size_t i = weather + 4; i < weather + 12; ++i)
            for (size_t col = 11; col <= 77; col += 6) EXPECT_TRUE(number(lines[i].substr(col - 1, 6)).has_value()) << lines[i];
        std::set<int> wallIds, windowIds;
        // Wall and window IDs are the 10-wide field at column 11 of each "ID. #     " line in
        // their sections; the zone surfaces below must refer to these IDs.
        for (size_t i = walls + 1; i < wins; ++i)
            if (lines[i].rfind("ID. #     ", 0) == 0) wallIds.insert(static_cast<int>(plainField(lines[i], 11, 10)));
        for (size_t i = wins + 1; i < prof; ++i)
            if (lines[i].rfind("ID. #     ", 0) == 0) windowIds.insert(static_cast<int>(plainField(lines[i], 11, 10)));
        EXPECT_EQ(lines[prof].size(), 106u);
        size_t zoneCount = 0, surfaces = 0;
        // A zone block is a "Zone No.  " line plus 31 more lines, followed by 14-line surfaces
        // until a "9999" line. A zone at index z has its first surface at z+32 and its second at
        // z+46.
        for (size_t i = zones + 1; i < matrix;) {
            ASSERT_EQ(lines[i].rfind("Zone No.  ", 0), 0u) << "line " << i + 1;
            ++zoneCount;
            i += 32;
            while (lines[i] != "9999") {
                ASSERT_EQ(lines[i].rfind("Wall ID.  ", 0), 0u) << "line " << i + 1;
                EXPECT_TRUE(wallIds.count(static_cast<int>(plainField(lines[i], 11, 10)))) << lines[i];
                // The window ID sits five lines below the surface's wall line, and the line right
                // after the wall line must hold a positive value.
                EXPECT_TRUE(windowIds.count(static_cast<int>(plainField(lines[i + 5], 11, 10)))) << lines[i + 5];
                EXPECT_GT(plainField(lines[i + 1], 11, 10), 0);
                i += 14;
                ++surfaces;
            }
            // Steps past "9999" to the next zone heading, or to BUILDING MATRIX, which ends the
            // loop.
            ++i;
        }
        EXPECT_GE(zoneCount, c.minZones);
        EXPECT_LE(zoneCount, 98u);
        EXPECT_LE(surfaces, 400u);
        // Everything after BUILDING MATRIX must divide into blocks of 91 lines, the template's
        // length, and each block must open with "Grid Size".
        size_t sketch = lines.size() - matrix - 1;
        EXPECT_EQ(sketch % 91, 0u);
        for (size_t b = matrix + 1; b < lines.size(); b += 91) EXPECT_EQ(lines[b].rfind("Grid Size", 0), 0u);
    }
}
