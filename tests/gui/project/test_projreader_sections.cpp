// The reader section by section: each section's refusal names its line in
// full, lines the tables have no room for are passed over, and a missing
// reference file or an unwritable working folder is reported as such.
#include "projtestenv.h"

#include "gui/base/apppaths.h"
#include "gui/project/projaccess.h"
#include "gui/project/projwriter.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

// ip_two_zones.inp, whose line numbers the cases below name: 15 WEATHER,
// 27 DesTemps, 28 ECONOMICS, 40 DemCharge, 41 WALL, 49 the second wall id,
// 64 WINDOW, 87 PROFILES, 89 the first profile, 186 ZONES, 187 zone 1-1,
// 304 zone 1-2 (its surfaces 336 to 391, 9999 on 392), 393 BUILDING MATRIX.
std::vector<std::string> TwoZoneLines()
{
    return SplitLines(FixtureBytes("ip_two_zones.inp"));
}

// The lines are taken by value and the edited copy is returned, so calls can nest, as in the
// economics case. `number` is 1-based, and `at` throws on a number past the end.
std::vector<std::string> WithLineAt(std::vector<std::string> lines, std::size_t number, const std::string& text)
{
    lines.at(number - 1) = text;
    return lines;
}

std::vector<std::string> WithLinesBefore(std::vector<std::string> lines, std::size_t before,
                                  const std::vector<std::string>& more)
{
    lines.insert(lines.begin() + static_cast<long>(before - 1), more.begin(), more.end());
    return lines;
}

std::vector<std::string> LinesFromTo(const std::vector<std::string>& lines, std::size_t first, std::size_t last)
{
    // The range is 1-based and includes both ends, so (1, 150) keeps 150 lines.
    return std::vector<std::string>(lines.begin() + static_cast<long>(first - 1),
                                    lines.begin() + static_cast<long>(last));
}

}  // namespace

TEST(ProjectFileSections, EachRefusalNamesItsLine)
{
    const std::vector<std::string> base = TwoZoneLines();
    // These assertions pin the line numbers that the expected messages name. If the fixture
    // changes, they fail before any case does.
    ASSERT_EQ(base.size(), 484u);
    ASSERT_EQ(base[303], "Zone No.  1-2");
    ASSERT_EQ(base[335], "Wall ID.   6 ");
    ASSERT_EQ(base[391], "9999");
    ASSERT_EQ(base[392], "BUILDING MATRIX");

    std::string hours = base[89];
    hours[13] = 'O';
    // Bytes no text of ours holds: a NUL inside a number, a superscript one
    // (Windows-1252) in place of a digit.
    std::string nul = base[188];  // "Flr. Area  3000"
    // In "Flr. Area  3000", index 13 is the second zero, so the field reads " 30<00>0". The
    // message shows the NUL byte as <00>.
    nul[13] = '\0';
    std::string heading = base[15];  // "          HDD = 6020 ..."
    heading[18] = '\0';
    std::string nonAscii = base[153];  // "\"M-F\"        0   0   0   0   0   0   1 ..."
    nonAscii[37] = '\xB9';
    // This confirms that the original bytes at indexes 36 and 37 are a blank and a digit, so the
    // replaced byte sits where an hour value is read.
    ASSERT_EQ(base[153].substr(36, 2), " 1");
    std::string station = base[16];  // time zone "    -7" in columns 69-74
    // The six time-zone columns now hold two numbers, "-7" and "3", in one field.
    station.replace(68, 6, "  -7 3");
    // Zone 1-2 with a 34th surface: its first surface once more.
    std::vector<std::string> surface = LinesFromTo(base, 336, 349);
    std::vector<std::string> manySurfaces = base;
    for (int k = 0; k < 30; ++k) {
        manySurfaces = WithLinesBefore(manySurfaces, 392, surface);
    }
    // 101 zones: zone 1-2 and its surfaces 100 times, each copy with a
    // number of its own.
    std::vector<std::string> manyZones = base;
    std::vector<std::string> zone = LinesFromTo(base, 304, 392);
    for (int k = 0; k < 99; ++k) {
        // Each copy gets its own number, 3-1 to 3-99, so the check for a repeated zone number does
        // not refuse the file before the count is reached.
        zone[0] = "Zone No.  3-" + std::to_string(k + 1);
        manyZones = WithLinesBefore(manyZones, 393, zone);
    }

    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"header", WithLineAt(base, 1, "PROJECT"), "The first line is not the header of a project file."},
        {"ends early", LinesFromTo(base, 1, 150), "The file ends too early, after line 150."},
        {"energy code", WithLineAt(base, 14, "Code Num   7 "), "The file names energy code 7; only 0 to 3 are known."},
        {"weather keyword", WithLineAt(base, 15, "CLIMATE   CLzone=  5"),
         "Line 15 should open the section \"WEATHER\" but holds \"CLIMATE   CLzone=  5\"."},
        {"design temperature", WithLineAt(base, 27, "DesTemps:  92.6  6l.8 -1.4 "),
         "Line 27 holds \"6l.8\" where a number is expected (field \"DesTemps:\")."},
        {"economics keyword", WithLineAt(base, 28, "ECONOMY DATA"),
         "Line 28 should open the section \"ECONOMICS\" but holds \"ECONOMY DATA\"."},
        {"economics keyword, no design temperatures", WithLineAt(WithLineAt(base, 27, "ECONOMY DATA"), 28, "ECONOMICS"),
         "Line 27 should open the section \"ECONOMICS\" but holds \"ECONOMY DATA\"."},
        {"demand rate", WithLinesBefore(base, 41, {"DemChgRate 100 .5 x 2"}), "Line 41 holds \"x\" where a number is expected (field \"DemChgRate\")."},
        {"wall keyword", WithLineAt(base, 41, "ROOF AND WALL PROPERTIES"),
         "Line 41 should open the section \"WALL\" but holds \"ROOF AND WALL PROPERTIES\"."},
        {"wall id", WithLineAt(base, 49, "ID. #      six"), "Line 49 holds \" six\" where a number is expected (field \"ID. #\")."},
        {"window keyword", WithLineAt(base, 64, "GLAZING PROPERTIES"),
         "Line 64 should open the section \"WIND\" but holds \"GLAZING PROPERTIES\"."},
        {"profiles keyword", WithLineAt(base, 87, "SCHEDULES"),
         "Line 87 should open the section \"PROFILES\" but holds \"SCHEDULES\"."},
        {"profile number", WithLineAt(base, 89, "x1  \"Office\""), "Line 89 holds \"x1 \" where a number is expected (field \"profile number\")."},
        {"profile hours", WithLineAt(base, 90, hours), "Line 90 holds \"O\" where a number is expected (field \"M-F\")."},
        // The classes of values one reader could take otherwise than the other.
        {"fraction in a profile number", WithLineAt(base, 203, "Clg. Stat .1"),
         "Line 203 holds \".1\" where a whole number is expected (field \"Clg. Stat\")."},
        {"fraction in a type", WithLineAt(base, 205, "HVAC Type  4.7"),
         "Line 205 holds \" 4.7\" where a whole number is expected (field \"HVAC Type\")."},
        {"fraction in a library id", WithLineAt(base, 49, "ID. #      6.5"),
         "Line 49 holds \" 6.5\" where a whole number is expected (field \"ID. #\")."},
        {"fraction in a surface orientation", WithLineAt(base, 221, "WallOrien  22.5 "),
         "Line 221 holds \" 22.5 \" where a whole number is expected (field \"WallOrien\")."},
        {"fraction in the construction year", WithLineAt(base, 8, "Con. Year 2020.5"),
         "Line 8 holds \"2020.5\" where a whole number is expected (field \"Con. Year\")."},
        {"tab after a label", WithLineAt(base, 195, "OA CFM\tCS .085"),
         "Line 195 holds a control character (byte 9) in column 7, where its label stands: \"OA CFM<09>CS .085\". "
         "Its value cannot be told by its columns."},
        {"tab after a number", WithLineAt(base, 209, "Inf. Rate  .35\t"),
         "Line 209 holds \" .35<09>\" where a number is expected: byte 9 is a control character (field \"Inf. Rate\")."},
        {"NUL inside a number", WithLineAt(base, 189, nul),
         "Line 189 holds \" 30<00>0\" where a number is expected: byte 0 is a control character (field \"Flr. Area\")."},
        {"NUL inside the degree-days", WithLineAt(base, 16, heading),
         "Line 16 holds \"60<00>0        \" where a number is expected: byte 0 is a control character (field \"HDD\")."},
        {"non-ASCII byte for a digit", WithLineAt(base, 154, nonAscii),
         "Line 154 holds \"\xB9\" where a number is expected (field \"M-F\")."},
        {"outside-air basis not a code", WithLineAt(base, 195, "OA CFM    XS20"),
         "Line 195 holds \"XS20\" where a number is expected (field \"OA CFM\")."},
        {"two numbers in one field", WithLineAt(base, 203, "Clg. Stat  1 1"),
         "Line 203 holds \" 1 1\" where a number is expected (field \"Clg. Stat\")."},
        {"two numbers in one month", WithLineAt(base, 19, "DB Ave:     9 14  33.4  39.8  48.0  57.2  66.8  72.9  71.0  62.5  51.2  38.6  31.0"),
         "Line 19 holds \"9 14\" where a number is expected (field \"DB Ave: Jan\")."},
        {"a number across two months", WithLineAt(base, 19, "DB Ave:     30.1-100.5  39.8  48.0  57.2  66.8  72.9  71.0  62.5  51.2  38.6  31.0"),
         "Line 19 holds a number that runs from the columns of Jan into those of the next month (field \"DB Ave: Jan\")."},
        {"a month without a value", WithLineAt(base, 19, "DB Ave:     30.1        39.8  48.0  57.2  66.8  72.9  71.0  62.5  51.2  38.6  31.0"),
         "Line 19 holds no value for Feb in its columns 17 to 22 (field \"DB Ave: Feb\")."},
        {"a thirteenth month", WithLineAt(base, 19, "DB Ave:     30.1  33.4  39.8  48.0  57.2  66.8  72.9  71.0  62.5  51.2  38.6  31.0  30.1"),
         "Line 19 holds \"  30.1\" after the value for Dec (field \"DB Ave:\")."},
        {"two numbers in the time zone", WithLineAt(base, 17, station),
         "Line 17 holds \"  -7 3\" where a number is expected (field \"STM.\")."},
        {"a number split in two on a free line", WithLineAt(base, 27, "DesTemps:  92.6  61 8 -1.4 "),
         "Line 27 holds more than 3 numbers (field \"DesTemps:\")."},
        {"a lone point on a free line", WithLineAt(base, 27, "DesTemps:  92.6  61.8 -1.4 . "),
         "Line 27 holds \".\" where a number is expected (field \"DesTemps:\")."},
        {"ZONES at the end of the file", LinesFromTo(base, 1, 185),
         "The line \"ZONES\" that opens the zone list is missing."},
        {"zone key", WithLineAt(base, 304, "Zone No.  ..\\..\\x-1"),
         "Line 304 holds the zone number \"..\\..\\x-1\"; a zone number is a level, a dash and a number."},
        {"surface text", WithLineAt(base, 234, "Wall Area  big"),
         "Surface 2 of zone 1-1 holds a text where a number is expected (near line 246)."},
        {"34 surfaces", manySurfaces, "Zone 1-2 has more than 33 surfaces."},
        {"101 zones", manyZones, "The file holds more than 100 zones."},
        {"zone number twice", WithLineAt(base, 304, "Zone No.  1-1"),
         "Line 304 holds the zone number \"1-1\", which zone 1 (\"Open Office\") has already; each zone needs a "
         "number of its own."},
        {"sketch level", WithLineAt(base, 394, "Size        : 2"),
         "Line 394 should begin a sketch level (\"Grid\") but holds \"Size        : 2\"."},
        {"sketch cut", LinesFromTo(base, 1, 480),
         "The sketch after line 393 holds 87 lines; it is not whole level blocks of 91 lines, so the file was cut short."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectEnv env;
        // Each case gets a fresh environment holding two_levels.inp. The saved text before and
        // after the refused read must match, so no table takes part of the damaged file.
        ASSERT_TRUE(env.readFixture("two_levels.inp").ok);
        const std::string before = SavedIp(env, "before.inp");
        const ProjectReadResult r = env.read(JoinLines(c.lines), "bad.inp");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "This project file cannot be opened. " + c.message);
        EXPECT_EQ(SavedIp(env, "after.inp"), before);
    }
}

// An id beyond the library's rows, a profile number beyond twelve and an
// odd number of demand tokens have no place to go: the file is refused
// naming the line, since a save would drop them. An id within the rows is
// taken at its row.
TEST(ProjectFileSections, EntriesWithoutRoomAreRefusedNamingTheLine)
{
    // The wall and roof library holds ids 1 to 50 and a profile type holds numbers 1 to 12. Demand
    // numbers pair a kW limit with its charge, so 5 numbers leave one limit without a charge.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {WithLineAt(TwoZoneLines(), 49, "ID. #      51"),
         "Line 49 holds the id \"51\"; the wall and roof library takes ids 1 to 50."},
        {WithLineAt(TwoZoneLines(), 89, "13  \"Office\""),
         "Line 89 holds the profile number \"13\"; a profile type takes numbers 1 to 12."},
        {WithLinesBefore(TwoZoneLines(), 41, {"DemChgRate 100 .5 200 .4 300"}),
         "Line 41 holds 5 numbers; each kW limit of the demand charge needs its charge."},
    };
    for (const auto& [lines, message] : cases) {
        ProjectEnv env;
        // No project is loaded first; the read uses the single-argument form of `env.read`.
        const ProjectReadResult r = env.read(JoinLines(lines));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "This project file cannot be opened. " + message);
    }
    ProjectEnv env;
    const ProjectReadResult r = env.read(JoinLines(WithLineAt(TwoZoneLines(), 49, "ID. #      25")));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(env.g().WallRowUsed[6], 0);
    EXPECT_EQ(env.g().WallRowUsed[25], 1);
    EXPECT_EQ(env.g().WallIds[25], " 25");
}

// A missing envelope-defaults or schedule file does not refuse the project;
// its error number goes back for the dialog to report.
// The one check of a number field's text, which boxes that feed a field use too.
TEST(ProjectFileSections, FieldNumberCheck)
{
    using F = FieldNumberFault;
    // `whole` asks for a whole value, not whole digits: "1.0" and "1E2" pass while ".1" and "4.7"
    // fail. Empty or blank text is no fault. "4E38" is past the largest float, and "2147483648" is
    // one past the largest 32-bit int.
    const struct {
        std::string text;
        bool whole;
        F fault;
    } cases[] = {
        {"", true, F::None},           {"   ", false, F::None},       {" 12 ", true, F::None},
        {"1.0", true, F::None},        {"1E2", true, F::None},        {"-.5", false, F::None},
        {".1", true, F::NotWhole},     {"4.7", true, F::NotWhole},    {"1 1", false, F::NotANumber},
        {".", false, F::NotANumber},   {"\xB9", false, F::NotANumber}, {"3O", false, F::NotANumber},
        {"1\t", false, F::ControlByte}, {std::string("3\0" "0", 3), false, F::ControlByte},
        {"\x7F", false, F::ControlByte}, {"3E38", false, F::None},     {"4E38", false, F::TooLarge},
        {"2147483647", true, F::None}, {"2147483648", true, F::TooLarge},
    };
    for (const auto& c : cases) {
        // The failure output quotes the text and its `whole` flag, so a failing case can be told
        // apart.
        EXPECT_EQ(CheckFieldNumber(c.text, c.whole), c.fault) << "\"" << c.text << "\" whole " << c.whole;
    }
}

// What the refusals above must not catch: a basis code with a blank before
// its number, a whole number written with a point, blanks around numbers.
TEST(ProjectFileSections, LegalFormsOfTheSameFieldsAreRead)
{
    // These three lines hold a basis code, a blank and a number, a whole number written as 1.0,
    // and a number with blanks on both sides. All three must be read, not refused.
    std::vector<std::string> lines = WithLineAt(TwoZoneLines(), 195, "OA CFM    CS .085");
    lines = WithLineAt(lines, 203, "Clg. Stat  1.0 ");
    lines = WithLineAt(lines, 205, "HVAC Type      7   ");
    ProjectEnv env;
    const ProjectReadResult r = env.read(JoinLines(lines));
    ASSERT_TRUE(r.ok) << r.message;
    // The zone fields keep their text as written, blanks included, not a reformatted number.
    EXPECT_EQ(ZoneField(env.g(), 9, 1), "CS .085");
    EXPECT_EQ(ZoneField(env.g(), 20, 1), "     7   ");
    const std::string saved = SavedIp(env, "saved.inp");
    // The search has CRLF on both sides, so it matches only a whole saved line, unchanged.
    EXPECT_NE(saved.find("\r\nOA CFM    CS .085\r\n"), std::string::npos);
}

TEST(ProjectFileSections, MissingReferenceFilesAreReportedNotRefused)
{
    for (const char* file : {"Bldg-Prop/ENV-Clim-5.txt", "profiles/Schedules-Tavo2020.txt"}) {
        SCOPED_TRACE(file);
        ProjectEnv env;
        // One reference file is removed from the environment's folder per pass. The read still
        // succeeds, reports a nonzero `referenceError`, and loads both zones of the fixture.
        fs::remove(env.dir() / file);
        const ProjectReadResult r = env.readFixture("ip_two_zones.inp");
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_NE(r.referenceError, 0);
        EXPECT_EQ(env.g().ZoneCount, 2);
    }
}

// Working files that cannot be written refuse the project as a whole.
TEST(ProjectFileSections, UnwritableWorkingFilesLeaveTheTables)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("two_levels.inp").ok);
    const std::string before = SavedIp(env, "before.inp");
    fs::remove_all(env.dir() / "temp");
    // A plain file named "temp" now stands where the working folder was, so no working file can be
    // created under it.
    env.dir().write("temp", "not a folder");
    const ProjectReadResult r = env.readFixture("ip_two_zones.inp");
    EXPECT_FALSE(r.ok);
    // `rfind(text, 0) == 0` tests that the message starts with the text. The loaded project's
    // tables must stay as they were.
    EXPECT_EQ(r.message.rfind("The project was not opened: the program's working files", 0), 0u) << r.message;
    EXPECT_EQ(SavedIp(env, "after.inp"), before);
}
