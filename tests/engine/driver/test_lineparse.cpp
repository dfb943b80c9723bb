#include "engine/driver/lineparse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

using namespace tavo;

namespace {

struct Parsed {
    std::vector<double> nums;
    std::vector<std::string> texts;
};

Parsed parse(const std::string& line)
{
    ParsedLine p = FREAD(line);
    Parsed r;
    for (int i = 1; i <= p.nnum; ++i)
        r.nums.push_back(p.val[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= p.ntext; ++i) {
        std::string t = p.text[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.size(), 54u);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        r.texts.push_back(t);
    }
    return r;
}

} // namespace

TEST(FreeFormatParser, SplitsNumbersAndWords)
{
    struct Case {
        std::string line;
        std::vector<double> nums;
        std::vector<std::string> texts;
    } cases[] = {
        {"", {}, {}},
        {"                    ", {}, {}},
        {"'Zone 1' 25", {25}, {"Zone 1"}},
        {"12AB", {12}, {"AB"}},
        {"R13", {13}, {"R"}},
        {"- 5", {5}, {}},              // a sign apart from its digits is marked, not carried over
        {"3.25.5", {3.255}, {}},
        {"5-3", {5, -3}, {}},
        {"1-3", {1, -3}, {}},          // a zone key: level and zone up to their signs
        {"A+5", {5}, {"A"}},
        {"A-5", {-5}, {"A"}},
        {"AB-C", {}, {"AB-C"}},
        {"AB- 5", {5}, {"AB-"}},
        {"\"M-F\"      0  50 100", {0, 50, 100}, {"\"M-F\""}},
        {"Skip month:  3  12 ", {3, 12}, {"Skip", "month:"}},
        {"CP20", {20}, {"CP"}},
        {"T .5 F .2", {.5, .2}, {"T", "F"}},
        {"\t7\t8", {7, 8}, {}},        // control characters separate items
        {".83766422 4  IP", {.83766422, 4}, {"IP"}},
        {"1.5E3", {1500}, {}},         // exponent form is a number, not 1.53 and "E"
        {"-2.5e-2 x", {-0.025}, {"x"}},
        {"12E", {12}, {"E"}},          // no digits after the E: a word
        {"12East", {12}, {"East"}},
        {"AB--5", {-5}, {"AB-"}},      // a sign after text followed by a sign belongs to the text
    };
    for (const auto& c : cases) {
        Parsed r = parse(c.line);
        ASSERT_EQ(r.nums.size(), c.nums.size()) << c.line;
        for (std::size_t i = 0; i < c.nums.size(); ++i)
            EXPECT_NEAR(r.nums[i], c.nums[i], 1e-6 * std::max(1.0, std::abs(c.nums[i]))) << c.line;
        EXPECT_EQ(r.texts, c.texts) << c.line;
    }
}

TEST(FreeFormatParser, LimitsOfTheLists)
{
    // 33 numbers: the 33rd is dropped.
    std::string line;
    for (int i = 1; i <= 33; ++i)
        line += std::to_string(i % 10) + " ";
    ParsedLine p = FREAD(line);
    EXPECT_EQ(p.nnum, 32);
    EXPECT_EQ(p.val[32], 2.0);

    // A text longer than 54 characters is cut; the next item starts clear.
    ParsedLine q = FREAD(std::string(60, 'A') + " B");
    EXPECT_EQ(q.ntext, 2);
    EXPECT_EQ(q.text[1], std::string(54, 'A'));
    EXPECT_EQ(q.text[2].substr(0, 2), "B ");

    // Once 20 words are stored, no further number is stored either.
    std::string words;
    for (int i = 0; i < 21; ++i)
        words += "w ";
    words += "7";
    ParsedLine r = FREAD(words);
    EXPECT_EQ(r.ntext, 20);
    EXPECT_EQ(r.nnum, 0);

    // Only 132 columns are read.
    ParsedLine s = FREAD(std::string(131, ' ') + "45");
    EXPECT_EQ(s.nnum, 1);
    EXPECT_EQ(s.val[1], 4.0);
}

TEST(FreeFormatParser, LastColumnEndsTheItem)
{
    // A number or a sign in column 132 is read with the line, never past it.
    ParsedLine a = FREAD(std::string(129, ' ') + "123");
    ASSERT_EQ(a.nnum, 1);
    EXPECT_EQ(a.val[1], 123.0);
    ParsedLine b = FREAD(std::string(129, ' ') + "AB-");
    ASSERT_EQ(b.ntext, 1);
    EXPECT_EQ(b.text[1].substr(0, 4), "AB- ");
    EXPECT_EQ(b.nnum, 0);
}

TEST(SmallInputRoutines, UpcaseAndChrmod)
{
    EXPECT_EQ(UPCASE('y'), 'Y');
    EXPECT_EQ(UPCASE('Y'), 'Y');
    EXPECT_EQ(UPCASE('1'), '1');
    EXPECT_EQ(UPCASE(std::string("no")), "No");
    EXPECT_EQ(UPCASE(std::string("")), "");
    EXPECT_EQ(CHRMOD(5), "--5");
    EXPECT_EQ(CHRMOD(42), "-42");
    EXPECT_EQ(CHRMOD(123), "123");
    EXPECT_EQ(CHRMOD(0), "--0");
    EXPECT_EQ(CHRMOD(1234), "234");
}

TEST(SmallInputRoutines, ProgressLines)
{
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("tavo-form-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    {
        OutFile m;
        ASSERT_TRUE(m.open("Monitor.txt", dir));
        FORM(m, 1, 4, 0);
        FORM(m, 2, 7, 3);
    }
    std::ifstream in(dir / "Monitor.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(),
              "    **** Processing Input For Wall and Roof Assemblies \r\n"
              "         Input Completed for Zone Descriptions        \r\n"
              "              Results:     3 ERRORS DETECTED.\r\n"
              "\r\n");
    std::filesystem::remove_all(dir);
}

// A number beyond single precision never becomes infinity: it reads 0 and
// the line says which number did not fit.
TEST(FreeFormatParser, NumbersThatDoNotFitAreMarked)
{
    const std::string digits39(39, '9');
    const std::string digits140(140, '9');
    struct Case {
        std::string line;
        int unfit;
    } cases[] = {
        {"1 2 3.4E38", 0},
        {"1 " + digits39, 2},
        {"1E39 2", 1},
        {"7 1D39", 2},
        {"-1E99 5", 1},
        {digits140.substr(0, 120), 1},
        {"5 1e-60", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedLine p = FREAD(c.line);
        EXPECT_EQ(p.unfit, c.unfit);
        for (int i = 1; i <= p.nnum; ++i)
            EXPECT_TRUE(std::isfinite(p.val[static_cast<std::size_t>(i)]));
        if (c.unfit > 0) {
            EXPECT_EQ(p.val[static_cast<std::size_t>(c.unfit)], 0.0);
        }
    }
}

// A sign that belongs to no number (apart from its digits, doubled, or
// before no digits) reads as nothing: the line says where it stands.
TEST(FreeFormatParser, AStrandedSignIsMarked)
{
    const std::pair<std::string, int> cases[] = {
        {"- 5", 1},        {"90.9 73.2 --1", 11}, {"-+104.7", 1}, {"-.", 1},  {"5 -", 3},
        {"-5 +3 5-3", 0},  {"1.5E-3", 0},         {"AB- 5", 0},    {"R-13", 0}, {"42.37-71.02 -75", 0},
    };
    for (const auto& [line, column] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(FREAD(line).strandedSign, column);
    }
    EXPECT_DOUBLE_EQ(FREAD("--1").val[1], -1);  // the last sign counts, and the first is marked
    EXPECT_DOUBLE_EQ(FREAD("-+104.7").val[1], 104.7f);
}

// A point with no digit of its own reads as nothing (or makes the next
// number a fraction): the line says where it stands.
TEST(FreeFormatParser, ALonePointIsMarked)
{
    struct Case {
        std::string line;
        int column;
    } cases[] = {
        {"90.9  73.2 . 7.5", 12},
        {".", 1},
        {"N0. N0. N.", 10},
        {"AB-.", 4},
        {"CS .085", 0},
        {"3.25.5 .5 5.", 0},
        {"- 5", 0},
        {"'.'", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FREAD(c.line).lonePoint, c.column);
    }
}
