// Damaged project files: the reader refuses what it cannot take as written,
// with a message naming the line, and the tables stay as they were.
#include "projtestenv.h"

#include "gui/project/projwriter.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

// Each case edits one field of a copy of the two-zone fixture and reads it over a project that is
// already loaded. The whole loaded state, saved to text, must come out the same before and after
// the refused read. Because every case starts from `base`, the cases do not change one another's
// input.
TEST(ProjectFileDamage, RefusedNamingTheLineAndTheTablesStay)
{
    const std::vector<std::string> base = SplitLines(FixtureBytes("ip_two_zones.inp"));
    // The check on the line count prints the fixture's path when the file is missing or short,
    // before the cut of 62 lines below could run past its start.
    ASSERT_GT(base.size(), 300u) << FixturePath("ip_two_zones.inp");
    // The first line starting with `from`, with that start replaced.
    auto edited = [&](const std::string& from, const std::string& to) {
        // Only the first line that starts with `from` is changed. When no line matches, a failure
        // is recorded and the unchanged text is still returned, so that case also fails on its own
        // expectations.
        std::vector<std::string> l = base;
        for (auto& s : l) {
            // `compare(0, n, from) == 0` is a prefix test. A line shorter than `from` just
            // compares unequal.
            if (s.compare(0, from.size(), from) == 0) {
                s = to + s.substr(from.size());
                return JoinLines(l);
            }
        }
        ADD_FAILURE() << "no line starts with " << from;
        return JoinLines(l);
    };
    auto without = [&](const std::string& line) {
        std::vector<std::string> l;
        // Every line equal to `line` is dropped, not only the first.
        for (const auto& s : base) {
            if (s != line) {
                l.push_back(s);
            }
        }
        return JoinLines(l);
    };
    std::string station;
    // The loop does not stop at a match, so `station` ends as the last line starting with
    // "Denver".
    for (const auto& s : base) {
        if (s.compare(0, 6, "Denver") == 0) {
            station = s;
        }
    }
    ASSERT_FALSE(station.empty());
    std::string badLatitude = station;
    // Five characters are replaced with five, so the later fields of the station line keep their
    // columns. Only the latitude field becomes unreadable.
    badLatitude.replace(badLatitude.find("39.83"), 5, "xx.xx");
    std::vector<std::string> cut(base.begin(), base.end() - 62);  // 29 of the sketch's 91 lines kept

    struct Case {
        const char* what;
        std::string bytes;
        const char* needle;
    };
    // Each needle is a fragment of the refusal, quoting the damaged field with its blanks. "3O.1"
    // and ".O32" hold the letter O in place of a zero.
    const std::vector<Case> cases = {
        {"station latitude", edited(station, badLatitude), "Line 17 holds \" xx.xx\""},
        {"weather value", edited("DB Ave:     30.1", "DB Ave:     3O.1"), "Line 19 holds \"3O.1\""},
        {"economics value", edited("Disc.Rate 3", "Disc.Rate 3%"), "Line 32 holds \"3%\""},
        {"library value", edited("U-Factor   .032", "U-Factor   .O32"), "Line 44 holds \" .O32\""},
        {"zone value", edited("Flr. Area  3000", "Flr. Area  3000 sq ft"), "Line 189 holds \" 3000 sq ft\""},
        {"surface -1E99", edited("Wall Area  600 ", "Wall Area  -1E99 "), "Line 220 holds \" -1E99 \", a number too large"},
        {"surface 1E39", edited("Wall Area  600 ", "Wall Area  1E39 "), "Line 220 holds \" 1E39 \", a number too large"},
        {"zone 1e308", edited("Flr. Area  3000", "Flr. Area  1e308"), "Line 189 holds \" 1e308\", a number too large"},
        {"construction year", edited("Con. Year 2020", "Con. Year 9999999999"),
         "Line 8 holds the construction year \"9999999999\"; a year has at most four digits."},
        {"sketch cut short", JoinLines(cut), "the file was cut short"},
        {"ZONES missing", without("ZONES"), "Line 186 holds \"Zone No.  1-1\" where the line \"ZONES\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectEnv env;
        // A fresh environment with two_levels.inp loaded gives every case the same starting
        // tables.
        ASSERT_TRUE(env.readFixture("two_levels.inp").ok);
        const std::string before = SavedIp(env, "before.inp");
        const ProjectReadResult r = env.read(c.bytes, "bad.inp");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.needle), std::string::npos) << r.message;
        EXPECT_EQ(SavedIp(env, "after.inp"), before);
        // The zone count stays at 3, the count of the loaded project, not the 2 zones of the
        // damaged fixture.
        EXPECT_EQ(env.g().ZoneCount, 3);
    }
}

// The fuzzing case: a construction year of ten digits (it can be typed)
// used to overflow into weekday 0 and a year of 3647.
TEST(ProjectFileDamage, TenDigitConstructionYearIsRefused)
{
    const std::string bytes = FixtureBytes("faults/korvelt-proj-5247f21f.inp");
    ASSERT_FALSE(bytes.empty()) << FixturePath("faults/korvelt-proj-5247f21f.inp");
    // Here no project is loaded first; only the refusal and its message are checked.
    ProjectEnv env;
    const ProjectReadResult r = env.read(bytes, "fault.inp");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Line 8 holds the construction year \"9999999999\""), std::string::npos) << r.message;
}
