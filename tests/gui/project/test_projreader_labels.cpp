// The smallest edits of the shipped small-office project through the real
// Open: a line is taken only under its own label and in its own place, a
// number only as one number, an id only within its table; otherwise Open
// refuses the file naming the line, and the project in hand stays.
#include "projtestenv.h"

#include "gui/project/projectdialogs.h"
#include "labelvalues.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

std::vector<std::string> SampleLines()
{
    return SplitLines(TempDir::read(std::filesystem::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp"));
}

// Line n (1-based) replaced.
std::string WithLine(std::vector<std::string> l, std::size_t n, const std::string& text)
{
    l.at(n - 1) = text;
    return JoinLines(l);
}

std::string Swapped(std::vector<std::string> l, std::size_t a, std::size_t b)
{
    std::swap(l.at(a - 1), l.at(b - 1));
    return JoinLines(l);
}

// The block of lines [from, to] (1-based) in place of the one at `at`.
std::string BlockCopied(std::vector<std::string> l, std::size_t from, std::size_t to, std::size_t at)
{
    for (std::size_t i = 0; i <= to - from; ++i) {
        l.at(at - 1 + i) = l.at(from - 1 + i);
    }
    return JoinLines(l);
}

struct Opened {
    bool ok = false;
    std::string message;
};

// Open as the main window's Open does it: the real entry with its message box.
Opened OpenBytes(ProjectEnv& env, const std::string& bytes, const std::string& name)
{
    const auto path = env.dir().write("projects/" + name, bytes);
    env.dialogs().clear();
    Opened o;
    o.ok = OpenProjectFile(env.g(), path, name);
    for (const ShownBox& b : env.dialogs().messages()) {
        o.message += b.text.toStdString() + "\n";
    }
    return o;
}

}  // namespace

TEST(ProjectFileLabels, SmallestEditsAreRefusedNamingTheLine)
{
    const std::vector<std::string> s = SampleLines();
    ASSERT_EQ(s.at(134), "HVAC Type 4");
    ASSERT_EQ(s.at(135), "Htg. Type 1");
    ASSERT_EQ(s.at(147), "Maint Cost88");
    ASSERT_EQ(s.at(103), "COOLING THERMOSTAT (F)");
    ASSERT_EQ(s.at(109), "HEATING THERMOSTAT (F)");

    struct Case {
        const char* what;
        std::string bytes;
        const char* needle;
    };
    const std::vector<Case> cases = {
        {"HVAC and heating type swapped", Swapped(s, 135, 136),
         "Line 135 holds \"Htg. Type 1\" where the line \"HVAC Type\" is expected."},
        {"cost escalation and electricity cost swapped", Swapped(s, 33, 34),
         "Line 33 holds \"Elec.Cost 0.11    \" where the line \"Cost Esc.\" is expected."},
        {"cooling profiles in place of the heating ones", BlockCopied(s, 104, 109, 110),
         "Line 110 holds \"COOLING THERMOSTAT (F)\" where the HEATING THERMOSTAT profiles are expected."},
        {"one blank missing after the label", WithLine(s, 148, "MaintCost88"),
         "Line 148 holds \"MaintCost88\": its value starts in column 10"},
        {"project information lines swapped", Swapped(s, 10, 11), "Line 10 holds \"Con. Cost 0\""},
        {"weather rows swapped", Swapped(s, 19, 21), "Line 19 holds \"DB Max:"},
        {"library lines swapped", Swapped(s, 44, 45), "Line 44 holds \"Solar Abs 0.7\""},
        {"surface lines swapped", Swapped(s, 154, 155), "Line 154 holds \"Win. Area  480 \""},
        {"day lines swapped", Swapped(s, 77, 78), "Line 77 holds \"\"Sun\""},
        {"seed not a number", WithLine(s, 1, "KORVELT   abc  4  IP"), "Line 1 holds \"KORVELT   abc  4  IP\""},
        {"seed over its columns", WithLine(s, 1, "KORVELT   .837664221234  4  IP"), "Line 1 holds"},
        {"window id past the library", WithLine(s, 65, "ID. #      32768"),
         "Line 65 holds the id \"32768\"; the window library takes ids 1 to 50."},
        {"wall id twice", WithLine(s, 49, "ID. #      1"), "Line 49 holds the id 1 a second time in the wall and roof library."},
        {"profile number past its type", WithLine(s, 75, "13  \"Office\""),
         "Line 75 holds the profile number \"13\"; a profile type takes numbers 1 to 12."},
        {"demand rates without their charge",
         [&] {
             std::vector<std::string> l = s;
             l.at(39) = "DemCharge  Y";
             l.insert(l.begin() + 40, "DemChgRate 100 5 200");
             return JoinLines(l);
         }(),
         "Line 41 holds 3 numbers"},
        // Already refused before: the front end's number rule, kept.
        {"sign and point only", WithLine(s, 133, "Clg. Stat -."), "Line 133 holds \"-.\""},
        {"plus and point only", WithLine(s, 155, "Win. Area +."),
         "Surface 1 of zone 1-1 holds a text where a number is expected"},
        {"two signs", WithLine(s, 27, "DesTemps:  90.9  73.2  --1 "), "Line 27 holds \"--1\""},
        {"sign apart", WithLine(s, 27, "DesTemps:  90.9  73.2  - 1 "), "Line 27 holds \"-\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectEnv env;
        ASSERT_TRUE(OpenBytes(env, JoinLines(s), "sample.inp").ok);
        const std::string before = SavedIp(env, "before.inp");
        const Opened o = OpenBytes(env, c.bytes, "edited.inp");
        EXPECT_FALSE(o.ok);
        EXPECT_NE(o.message.find(c.needle), std::string::npos) << o.message;
        EXPECT_EQ(SavedIp(env, "after.inp"), before);
    }
}

// Empty lines after the last line end nothing: the file opens as it is.
TEST(ProjectFileLabels, TrailingEmptyLinesAreAccepted)
{
    const std::vector<std::string> s = SampleLines();
    ProjectEnv env;
    ASSERT_TRUE(OpenBytes(env, JoinLines(s), "sample.inp").ok);
    const std::string plain = SavedIp(env, "plain.inp");
    for (const std::string tail : {"\r\n", "\r\n\r\n\r\n", "   \r\n\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(tail));
        const Opened o = OpenBytes(env, JoinLines(s) + tail, "tail.inp");
        EXPECT_TRUE(o.ok) << o.message;
        EXPECT_EQ(SavedIp(env, "tail-saved.inp"), plain);
    }
}

// Labels are matched with blanks and letter case aside, as the engine
// matches them; the values stay where they were.
TEST(ProjectFileLabels, LabelSpellingsTheEngineTakesOpenWithTheirValues)
{
    std::vector<std::string> s = SampleLines();
    s.at(134) = "hvac type 4";
    s.at(32) = "CostEsc.  2.0";
    ProjectEnv env;
    const Opened o = OpenBytes(env, JoinLines(s), "spelt.inp");
    ASSERT_TRUE(o.ok) << o.message;
    const std::string saved = SavedIp(env, "saved.inp");
    EXPECT_EQ(FirstDifference(LabelledValues(s), LabelledValues(SplitLines(saved))), "");
}

// Legal values that are rarely meant open, with one message naming their lines.
TEST(ProjectFileLabels, ImplausibleStationAndDesignValuesAreNamedOnOpen)
{
    std::vector<std::string> s = SampleLines();
    s.at(16).replace(68, 6, "    30");
    s.at(26) = "DesTemps:  7.5  73.2  90.9 ";
    ProjectEnv env;
    const Opened o = OpenBytes(env, JoinLines(s), "odd.inp");
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.message,
              "The project was opened; please check these values:\n"
              "Line 17: the time zone 30 lies 6.7 hours from the time of longitude -71.02.\n"
              "Line 27: the summer wet bulb 73.2 is above the summer dry bulb, 7.5.\n"
              "Line 27: the summer design temperature 7.5 is not above the winter one, 90.9.\n");
    // A wet bulb above its dry bulb, and a summer equal to the winter.
    s = SampleLines();
    s.at(26) = "DesTemps:  73.2  90.9  7.5 ";
    EXPECT_EQ(OpenBytes(env, JoinLines(s), "wet.inp").message,
              "The project was opened; please check these values:\n"
              "Line 27: the summer wet bulb 90.9 is above the summer dry bulb, 73.2.\n");
    s.at(26) = "DesTemps:  7.5  7.5  7.5 ";
    EXPECT_EQ(OpenBytes(env, JoinLines(s), "flat.inp").message,
              "The project was opened; please check these values:\n"
              "Line 27: the summer design temperature 7.5 is not above the winter one, 7.5.\n");
    // A zone's profile number 0 names no profile: refused, as the engine refuses it.
    s = SampleLines();
    ASSERT_EQ(s.at(132), "Clg. Stat 1");
    s.at(132) = "Clg. Stat 0";
    const Opened zero = OpenBytes(env, JoinLines(s), "zero.inp");
    EXPECT_FALSE(zero.ok);
    EXPECT_NE(zero.message.find("Line 133 holds the profile number \"0\""), std::string::npos) << zero.message;
    const Opened plain = OpenBytes(env, JoinLines(SampleLines()), "plain.inp");
    EXPECT_TRUE(plain.ok);
    EXPECT_EQ(plain.message, "");
}
