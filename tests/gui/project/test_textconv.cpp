/*
 * Tests the routines that turn numbers into text and back: the printed form of floats, doubles and
 * integers, reading a leading or whole-text number, rounding halves to even, placing items at
 * columns and in comma lists, and laying numbers into fixed-width fields. The unit-conversion
 * tests send a value through ConvertedFieldText into the other units and back, then compare it
 * with the start. The round-trip tests draw their values from a seeded linear congruential
 * generator, so every run checks the same values. Tests that may raise a message box run under a
 * DialogScope over ScriptedDialogs, so the boxes shown can be counted and read.
 */
#include "gui/base/dialogs.h"
#include "gui/project/textconv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace korvelt;

// A float prints with at most seven significant digits. A value that is not negative takes a
// leading blank where a minus would stand, and a zero before the point is dropped. When the fixed
// form needs more than seven digit positions, it switches to mantissa, "E", sign and at least two
// exponent digits. For example, 12345678 needs eight integer digits, so it prints as "
// 1.234568E+07", and 0.00000015 would need eight places after the point. Negative zero prints as "
// 0".
TEST(NumberText, SinglePrecision)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, " .5"},
        {-0.5f, "-.5"},
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {12.0f, " 12"},
        {-7.0f, "-7"},
        {100000.0f, " 100000"},
        {1234567.0f, " 1234567"},
        {9999999.0f, " 9999999"},
        {12345678.0f, " 1.234568E+07"},  // needs 8 integer digits
        {10000000.0f, " 1E+07"},
        {0.1f, " .1"},
        {1.0f / 3.0f, " .3333333"},
        {3.14159265f, " 3.141593"},
        {123.456f, " 123.456"},
        {-0.25f, "-.25"},
        {0.0001f, " .0001"},
        {0.0000001f, " .0000001"},    // 7 digits after the point: still fixed
        {0.00000015f, " 1.5E-07"},    // would need 8
        {1e-8f, " 1E-08"},
        {1e20f, " 1E+20"},
        {-1.5e-9f, "-1.5E-09"},
    };
    // Each expected text goes into the failure message, so a failing case names itself.
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text) << c.text;
    }
}

// The same rules hold at fifteen significant digits. The error in 0.1 + 0.2 lies beyond the
// fifteenth digit, so it prints as " .3". A float widened to double shows its own error, and an
// exponent grows to three digits when it needs them.
TEST(NumberText, DoublePrecision)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, " .1"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3.0, " .333333333333333"},
        {static_cast<double>(0.1f), " .100000001490116"},  // the float's own error shows at 15 digits
        {12345678.0, " 12345678"},
        {123456789012345.0, " 123456789012345"},
        {1234567890123456.0, " 1.23456789012346E+15"},
        {-2.5, "-2.5"},
        {42.0, " 42"},
        {0.000000000000001, " .000000000000001"},
        {0.0000000000000015, " 1.5E-15"},
        {1e-300, " 1E-300"},
        {1e100, " 1E+100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text) << c.text;
    }
}

// Integers take the same leading blank. NumberItem adds one trailing blank. NumberTextTrimmed
// drops only the blank, so a minus sign stays.
TEST(NumberText, IntegersAndItems)
{
    EXPECT_EQ(NumberText(53), " 53");
    EXPECT_EQ(NumberText(-1), "-1");
    EXPECT_EQ(NumberText(static_cast<short>(0)), " 0");
    EXPECT_EQ(NumberText(2147483647L), " 2147483647");
    EXPECT_EQ(NumberItem(0.5f), " .5 ");
    EXPECT_EQ(NumberItem(-3), "-3 ");
    EXPECT_EQ(NumberTextTrimmed(0.5f), ".5");
    EXPECT_EQ(NumberTextTrimmed(-0.5), "-.5");
}

// TextValue skips leading blanks and tabs, then reads the longest number that starts there, and
// gives 0 when none starts. "D" is taken as an exponent marker like "E". A marker with no digits
// after it is left off, so "1e" gives 1. A blank or a comma ends the number, so "12 34" gives 12.
// An exponent beyond a double's range gives 0, not infinity.
TEST(TextValue, LeadingNumberOrZero)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"   ", 0},
        {" 12.5abc", 12.5},
        {"  -.5", -0.5},
        {"+3", 3},
        {"\t7", 7},
        {"1e3", 1000},
        {"2D2", 200},
        {"1e", 1},
        {"1E+x", 1},
        {".", 0},
        {"-", 0},
        {"- 5", 0},
        {"12 34", 12},
        {"1,5", 1},
        {"0x10", 0},
        {"4 A", 4},
        {"1e999", 0},  // beyond any double: no number it can hold
        {"00012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
    }
}

// The whole text, apart from blanks around it, must be one number. The value is stored through the
// optional pointer. Thousands commas, currency signs, a lone point and overflowing exponents all
// fail.
TEST(TextValue, WholeTextNumeric)
{
    double v = -1;
    EXPECT_TRUE(IsNumericText(" 12.25 ", &v));
    EXPECT_DOUBLE_EQ(v, 12.25);
    EXPECT_TRUE(IsNumericText("-.5"));
    EXPECT_TRUE(IsNumericText("1E-3"));
    for (const char* bad : {"", "   ", "12a", ".", "1e999", "1 2", "$5", "1,000"}) {
        EXPECT_FALSE(IsNumericText(bad)) << '"' << bad << '"';
    }
}

// CheckedRound rounds to the given decimals, sends exact halves to the even neighbour and returns
// a float. For example, 0.125 at two decimals gives 0.12, while 0.375 gives 0.38. Negative
// decimals leave the value as it is. NaN gives 0, and values beyond float range clamp to ±FLT_MAX.
// None of these raise a dialog. RoundToInt uses the same halves rule, clamps to the int range and
// maps NaN to 0.
TEST(CheckedRound, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double value;
        int decimals;
        float expected;
    } cases[] = {
        {2.5, 0, 2.0f},   {3.5, 0, 4.0f},     {-2.5, 0, -2.0f},  {0.5, 0, 0.0f},
        {1234.5, 0, 1234.0f}, {12.25, 1, 12.2f}, {0.125, 2, 0.12f}, {0.375, 2, 0.38f},
        {2.4, 0, 2.0f},   {2.6, 0, 3.0f},     {1.23456, 3, 1.235f}, {7.0, -1, 7.0f},
    };
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CheckedRound(c.value, c.decimals), c.expected) << c.value << " @" << c.decimals;
    }
    EXPECT_FLOAT_EQ(CheckedRound(std::nan(""), 1), 0.0f);
    EXPECT_FLOAT_EQ(CheckedRound(1e300, 0), FLT_MAX);
    EXPECT_FLOAT_EQ(CheckedRound(-1e300, 2), -FLT_MAX);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

// A text argument counts only when the whole text is numeric, as in IsNumericText. Anything else
// gives 0 and shows one OkOnly box that quotes the argument. "4 A" is refused even though
// TextValue would read 4 from it.
TEST(CheckedRound, TextArguments)
{
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    EXPECT_FLOAT_EQ(CheckedRound(" 12.25 ", 1), 12.2f);
    EXPECT_FLOAT_EQ(CheckedRound("3.5", 0), 4.0f);
    EXPECT_TRUE(dialogs.shown().empty());

    EXPECT_FLOAT_EQ(CheckedRound("", 1), 0.0f);
    // This is an ASSERT, so front() below never runs on an empty list.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const ShownBox box = dialogs.messages().front();
    EXPECT_EQ(box.title, "ERROR Trap; Character variable found when expecting numeric value.");
    EXPECT_EQ(box.style, msg::OkOnly);
    EXPECT_EQ(box.text,
              "Argument \"\" is a character string rather than a numeric value -- cannot execute the roundoff "
              "function. This error may be coming from the weather data variables. This error will not cause "
              "the program to stop, so your project will stay in tact; however, if the cause is actually from "
              "the weather data, your climate variables will be in error. You can temporarily try a different "
              "city and continue to work on this project.");

    EXPECT_FLOAT_EQ(CheckedRound("4 A", 0), 0.0f);
    EXPECT_FLOAT_EQ(CheckedRound("12,5", 0), 0.0f);
    // There are three boxes in all: one each for "", "4 A" and "12,5".
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith("Argument \"4 A\" is a character string"));
}

// Columns count from 1, and only within the text after the last CRLF. The item is padded with
// blanks to start at its column. When the current line already reaches that column, a CRLF and
// fresh padding come first. For example, "abcd" is 4 long, so x lands in column 5, while "abcde"
// is 5 long and forces a new line. Column 0 or 1 on an empty line appends directly.
TEST(AtColumn, PadsOrStartsANewLine)
{
    const struct {
        const char* before;
        int column;
        const char* after;
    } cases[] = {
        {"", 5, "    x"},
        {"abcd", 5, "abcdx"},           // line ends at column 4: item lands in 5
        {"abcde", 5, "abcde\r\n    x"},  // line reaches column 5 already
        {"ab\r\nc", 3, "ab\r\nc x"},     // only the current line counts
        {"a", 1, "a\r\nx"},
        {"", 1, "x"},
        {"", 0, "x"},
    };
    for (const auto& c : cases) {
        std::string text = c.before;
        AppendAtColumn(text, c.column, "x");
        EXPECT_EQ(text, c.after) << '"' << c.before << "\" at " << c.column;
    }
}

// Commas separate items, and blanks around a plain item are trimmed. A quoted item keeps its
// commas, while text after the closing quote is dropped up to the next comma. An empty middle item
// is kept, but a trailing comma adds no empty last item. An unclosed quote runs to the end of the
// line.
TEST(Items, SplitQuotedAndPlain)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitItems("\"Albany, NY\", 12 , abc ,\"x\""), (V{"Albany, NY", "12", "abc", "x"}));
    EXPECT_EQ(SplitItems("a,,b"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitItems("a,"), (V{"a"}));
    EXPECT_EQ(SplitItems(""), V{});
    EXPECT_EQ(SplitItems("  "), V{});
    EXPECT_EQ(SplitItems("\"unterminated, text"), (V{"unterminated, text"}));
    EXPECT_EQ(SplitItems("\"q\" junk, 5"), (V{"q", "5"}));
    EXPECT_EQ(SplitItems("two words , \"M-F\""), (V{"two words", "M-F"}));

    // A blank ends a number read as a number.
    std::string line = "12 34,  -.5";
    // pos moves through the line with each call, and NextItem returns false when no item is left.
    // With the last argument true, a blank ends an item as a comma does, so "12 34" yields two
    // numbers.
    std::size_t pos = 0;
    std::string item;
    V numbers;
    while (NextItem(line, pos, item, true)) {
        numbers.push_back(item);
    }
    EXPECT_EQ(numbers, (V{"12", "34", "-.5"}));
}

// Text items are quoted, and an inner double quote becomes an apostrophe so the line still splits
// back. Numbers are written without their leading blank, so 0.5 becomes ".5". SplitItems then
// returns every item as it was written.
TEST(Items, WriteAndReadBack)
{
    ItemLine line;
    line.text("Salt Lake City, UT").text("a\"b").number(0.5f).number(-3).number(12.0).text("");
    EXPECT_EQ(line.str(), "\"Salt Lake City, UT\",\"a'b\",.5,-3,12,\"\"");
    EXPECT_EQ(SplitItems(line.str()),
              (std::vector<std::string>{"Salt Lake City, UT", "a'b", ".5", "-3", "12", ""}));
}

// The one routine that lays a number into a fixed field: the digits the
// field holds, rounded to nearest; no exponent; nothing when even the whole
// number is wider.
TEST(FieldNumberText, RoundsIntoTheFieldOrGivesNothing)
{
    struct Row {
        double value;
        std::size_t width;
        int decimals;
        const char* text;
    };
    // Each value is rounded to the nearest value with as many of the asked decimals as the width
    // holds, counting a leading blank or minus. For example, 14.7637795 in 7 columns keeps three
    // decimals: " 14.764". 999999.5 rounds to 1000000, which needs eight columns, so the result is
    // empty. A value that rounds to zero prints " 0" without a minus.
    const Row rows[] = {
        {10010436.3, 9, 1, " 10010436"},  // not "1.001044E+07"
        {10010436.3, 11, 1, " 10010436.3"},
        {14.7637795, 7, 4, " 14.764"},
        {14.7637795, 10, 4, " 14.7638"},
        {-1500.00000001, 6, 0, "-1500"},  // a cut would give -1501
        {0.333333333, 10, 9, " .3333333"},
        {0.00001234, 10, 7, " .0000123"},
        {1e-9, 10, 7, " 0"},
        {-0.4, 2, 1, " 0"},
        {123456789012.0, 10, 0, ""},
        {999999.5, 7, 0, ""},  // rounds to 1000000, eight columns
        {std::nan(""), 10, 2, ""},
        {HUGE_VAL, 10, 2, ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FieldNumberText(r.value, r.width, r.decimals), r.text) << r.value << " in " << r.width;
    }
}

// For fields parted by blanks: a negative value leaves the first column
// blank too.
TEST(FieldNumberText, SpacedKeepsABlankInFront)
{
    // A negative value keeps a blank before its minus, so it has one column fewer. "-502.4" would
    // fill all six columns, so the result falls back to "  -502". -99999 would need seven columns,
    // so nothing is written.
    EXPECT_EQ(SpacedFieldNumberText(-502.43, 6, 1), "  -502");
    EXPECT_EQ(SpacedFieldNumberText(-50.43, 6, 1), " -50.4");
    EXPECT_EQ(SpacedFieldNumberText(1649.88, 6, 1), "  1650");
    EXPECT_EQ(SpacedFieldNumberText(12.5, 6, 1), "  12.5");
    EXPECT_EQ(SpacedFieldNumberText(-99999, 6, 0), "");
}

// A value converted into the other units takes the decimals its way back
// needs, at least those asked, at most those its columns hold.
// A typed text kept as typed where it fits with the blank (or minus sign)
// before it, else rounded as FieldNumberText rounds; a text that is no
// number, or too many whole digits, whole.
TEST(FieldNumberText, TypedTextInAFixedField)
{
    // The text is right-aligned in six columns and kept as typed when it fits with a column before
    // it. When signParts is true, a minus may take that column, so "-104.65" shows as "-104.6"
    // instead of "  -105". Text that is not a number, or has too many whole digits, is returned
    // whole even when it is wider.
    const struct {
        const char* text;
        bool signParts;
        const char* field;
    } cases[] = {
        {"0.50", false, "  0.50"},   {" 12 ", false, "    12"},      {"1649.9", false, "  1650"},
        {"-71.25", false, " -71.2"}, {"-104.65", true, "-104.6"},    {"-104.65", false, "  -105"},
        {"-0.1234", true, "-.1234"}, {"151.18", true, " 151.2"},     {"unknown", true, "unknown"},
        {"1234567", true, "1234567"}, {"", false, "      "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedFieldText(c.text, 6, c.signParts), c.field) << "[" << c.text << "]";
}

TEST(ConvertedFieldText, TakesTheDigitsTheWayBackNeeds)
{
    // These are the exact factors: square metres per square foot and metres per foot.
    constexpr double kM2 = 0.09290304, kM = 0.3048;
    struct Row {
        double value;
        int sourceDecimals;
        UnitChange change;
        std::size_t width;
        int decimals, backDecimals;
        const char* text;
        bool comesBack;
    };
    // Each change maps x to scale·x + offset; for example, 85 F gives 85/1.8 − 32/1.8 = 29.4 C. 38
    // ft² gives 3.530 m². At zero decimals it would print "4", which comes back as 43.1, so the
    // routine widens the text to "3.53", which comes back as 37.9966, shown as 38. 12000 ×
    // 0.08805507 = 1056.66 has no room for its decimals in six columns, so comesBack is false.
    const Row rows[] = {
        {38, 0, {kM2}, 10, 0, 1, " 3.53", true},         // not 4 m2, which is 43.1 ft2
        {448, 0, {kM2}, 10, 0, 1, " 41.62", true},       // 41.6 m2 is 447.8 ft2
        {3.53, 2, {1 / kM2}, 10, 1, 0, " 38", true},     // and back: 37.9966 ft2 to a tenth
        {2.5, 1, {kM}, 10, 1, 1, " .76", true},
        {.75, 2, {1 / kM}, 10, 1, 1, " 2.46", true},     // 2.5 ft is .762 m
        {85, 0, {1 / 1.8, -32 / 1.8}, 5, 0, 0, " 29.4", true},
        {24, 0, {1.8, 32}, 5, 0, 0, " 75", true},
        {3.78, 2, {3.412141}, 10, 1, 1, " 12.9", true},
        {12.9, 1, {1 / 3.412141}, 10, 1, 1, " 3.78", true},
        {2, 0, {kM}, 10, 4, 4, " .6096", true},
        {-17.5, 1, {1.8, 32}, 7, 1, 1, " .5", true},
        {12000, 0, {0.08805507}, 6, 0, 0, " 1057", false},  // 1056.7 needs seven columns
        {1650, 0, {1 / kM}, 6, 0, 1, " 5413", true},  // in SI too, six columns hold whole metres
        {400.3, 1, {1 / kM}, 6, 0, 1, " 1313", false},  // 1313.3 ft needs seven columns
        {1e12, 0, {1 / kM2}, 10, 1, 0, "", false},
    };
    for (const Row& r : rows) {
        const ConvertedField f =
            ConvertedFieldText(r.value, r.sourceDecimals, r.change, r.width, r.decimals, r.backDecimals);
        EXPECT_EQ(f.text, r.text) << r.value;
        EXPECT_EQ(f.comesBack, r.comesBack) << r.value;
    }
}

// TextDecimals counts the places after the point in the value the text shows. In exponent form it
// counts the value's places, so "1.5E-3" is .0015 and counts 4. A text that does not begin with a
// number, or ends at its point, counts 0.
TEST(ConvertedFieldText, TextDecimalsCountsWhatThePrintShows)
{
    const std::pair<const char*, int> rows[] = {{"38", 0}, {" 2.50 ", 2}, {".75", 2}, {"-17.5", 1}, {"1.5E-3", 4},
                                                {"1E3", 0}, {"CP19.9", 0}, {"", 0}, {"12.", 0}};
    for (const auto& [text, decimals] : rows)
        EXPECT_EQ(TextDecimals(text), decimals) << text;
}

// There and back through the routine, each way with its own print: a value
// of any of the decimals a user types comes back as it was, wherever the
// field holds what it needs.
TEST(ConvertedFieldText, AValueComesBackThroughTheOtherUnits)
{
    struct Way {
        const char* name;
        UnitChange change;
        std::size_t width;
        int decimals, backDecimals;
        double largest;
        int typed;  // the most decimals the field's columns hold both ways
    };
    const Way ways[] = {
        {"area to SI", {0.09290304}, 10, 0, 1, 50000, 2},     {"area to I-P", {10.76391}, 10, 1, 0, 5000, 2},
        {"length to SI", {0.3048}, 10, 1, 1, 100, 2},         {"length to I-P", {1 / 0.3048}, 10, 1, 1, 30, 2},
        {"F to C", {1 / 1.8, -32 / 1.8}, 5, 0, 0, 120, 1},    {"C to F", {1.8, 32}, 5, 0, 0, 50, 1},
        {"SEER to SI", {1 / 3.412141}, 10, 1, 1, 30, 2},      {"rate to I-P", {1 / 5.0799972}, 9, 3, 2, 20, 2},
        {"statistic F to C", {1 / 1.8, -32 / 1.8}, 6, 1, 1, 99, 1}, {"solar to SI", {11.3565295}, 6, 0, 0, 800, 1},
    };
    // The top 24 bits of each step are used, and the fixed seed keeps the draw the same on every
    // run.
    std::uint32_t seed = 73;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        int failed = 0, tried = 0;
        std::string first;
        for (int i = 0; i < 300; ++i) {
            const int decimals = static_cast<int>(next() % static_cast<std::uint32_t>(w.typed + 1));
            // The draw takes 0 to typed decimals and a value in [0, largest), rounded half-even to
            // those decimals.
            const double v = RoundHalfEven(w.largest * (next() % 100000) / 100000.0, decimals);
            const ConvertedField there = ConvertedFieldText(v, TextDecimals(NumberText(v)), w.change, w.width,
                                                            w.decimals, w.backDecimals);
            if (!there.comesBack)
                continue;
            ++tried;
            const double t = TextValue(there.text);
            // The way back inverts scale·x + offset with the scale 1/scale and the offset
            // −offset/scale, and swaps the two decimal counts.
            const ConvertedField back =
                ConvertedFieldText(t, TextDecimals(there.text), {1 / w.change.scale, -w.change.offset / w.change.scale},
                                   w.width, w.backDecimals, w.decimals);
            // A trip passes when both values agree at the larger of the typed decimals and the
            // back field's decimals, and the back text shows no more decimals than that. Only the
            // first failure is recorded.
            const int shown = std::max(TextDecimals(NumberText(v)), w.backDecimals);
            if (RoundHalfEven(TextValue(back.text), shown) != RoundHalfEven(v, shown) ||
                TextDecimals(back.text) > shown) {
                if (failed++ == 0)
                    first = NumberText(v) + " ->" + there.text + " ->" + back.text;
            }
        }
        EXPECT_EQ(failed, 0) << "of " << tried << ", the first: " << first;
        EXPECT_GT(tried, 200);
    }
}

// Every field kind the converting writers lay, values with the digits its
// field shows and with one more, both ways. The converter never says a
// text comes back when the routine run the other way on it gives another
// number; a value with its field's own digits comes back but where the
// format has no room (below); one that does not come back is written with
// the most digits the other field's columns hold.
TEST(ConvertedFieldText, EveryFieldKindsValueComesBackOrIsSaidNotTo)
{
    struct Kind {
        const char* name;
        UnitChange toIp;
        FieldSide si, ip;
        double siLargest;
        bool ownDigitsAlwaysBack[2];  // SI and I-P values with the field's own digits
    };
    // A FieldSide lists its width, its decimals, whether a negative keeps a blank before it, and
    // whether the value is held as a float.
    const FieldSide surfaceArea{10, 0, true}, surfaceAreaIp{10, 1, true}, height{10, 1, true};
    const FieldSide month{6, 1, false, true}, january{6, 1};
    const Kind kinds[] = {
        {"floor area", {10.76391}, {10, 0}, {9, 1}, 90000, {true, true}},
        {"cost per area", {1 / 10.76391}, {9, 0}, {9, 1}, 5000, {true, true}},
        {"gas cost", {1 / 9.478181}, {9, 2}, {9, 2}, 50, {true, true}},
        {"U-factor", {0.1761102}, {10, 3}, {9, 3}, 10, {true, true}},
        {"zone floor area", {10.76391}, {10, 0}, {10, 1}, 90000, {true, true}},
        {"outdoor air", {1 / 0.47194744}, {9, 1}, {9, 1}, 5000, {true, true}},
        {"outdoor air per area", {1 / 5.0799972}, {9, 2}, {9, 3}, 20, {true, true}},
        {"static pressure", {1 / 248.8}, {10, 1}, {10, 1}, 2000, {true, true}},
        {"wall area", {10.76391}, surfaceArea, surfaceAreaIp, 5000, {true, true}},
        {"sill height", {3.28084}, height, height, 10, {true, true}},
        {"design temperature", {1.8, 32}, {10, 1}, {10, 1}, 45, {true, true}},
        {"thermostat hours", {1.8, 32}, {5, 0}, {5, 0}, 40, {true, true}},
        {"grid size", {1 / 0.3048}, {10, 4}, {10, 4}, 10, {true, true}},
        // February to December keep a blank before a minus: -13.1 F is
        // -25.06 C, which needs the blank's column.
        {"monthly temperature", {1.8, 32}, month, month, 40, {true, false}},
        {"January temperature", {1.8, 32}, january, january, 40, {true, true}},
        // Whole kJ/sq.m. are finer than whole Btu/sq.ft.: not every one
        // has a text of its own in I-P.
        {"solar radiation", {0.08805507}, {6, 0, false, true}, {6, 0, false, true}, 30000, {false, true}},
        {"wind", {2.236936}, month, month, 20, {true, true}},
        {"degree-days", {1.8}, {12, 0}, {12, 0}, 9000, {true, true}},
    };
    std::uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const Kind& k : kinds) {
        for (const bool si : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (si ? ", SI to I-P and back" : ", I-P to SI and back"));
            const UnitChange change = si ? k.toIp : k.toIp.reversed();
            const FieldSide& own = si ? k.si : k.ip;
            const FieldSide& other = si ? k.ip : k.si;
            // The I-P range is the SI range carried through the change. Scales with an offset,
            // such as temperatures, also draw negative values down to −largest/2.
            const double largest = si ? k.siLargest : k.toIp.there(k.siLargest);
            const double least = k.toIp.offset != 0 ? -largest / 2 : 0;
            int lies = 0, ownLost = 0, oneMoreLost = 0, tried = 0;
            std::string first;
            for (int i = 0; i < 600; ++i) {
                // Even draws carry the field's own decimals, and odd draws carry one more.
                const int extra = i % 2;
                const double v = RoundHalfEven(least + (largest - least) * (next() % 1000000) / 1e6, own.decimals + extra);
                const std::string text = NumberText(v);
                // A value is skipped when its text cannot fit its own field (a blank before a
                // minus costs a column), or when a single-precision field would not read its float
                // print back as the same value.
                if (text.size() > (own.spaced && v < 0 ? own.width - 1 : own.width) ||
                    (own.singlePrecision && TextValue(NumberText(static_cast<float>(v))) != v))
                    continue;
                ++tried;
                const ConvertedField there = ConvertedFieldText(v, TextDecimals(text), change, other, own);
                const ConvertedField back = ConvertedFieldText(TextValue(there.text), TextDecimals(there.text),
                                                               change.reversed(), own, other);
                const bool same = !back.text.empty() && TextValue(back.text) == v;
                // The one-call helper must give exactly the text of the two-step trip.
                EXPECT_EQ(BackThroughOtherUnits(text, change, own, other), back.text);
                // A lie is a comesBack flag that disagrees with the actual trip. Only the first
                // lie is recorded.
                if (same != there.comesBack && lies++ == 0)
                    first = text + " ->" + there.text + " ->" + back.text;
                if (!same)
                    ++(extra == 0 ? ownLost : oneMoreLost);
                // A text that will not come back must be x rounded to the most decimals, at most
                // 15, that fit the other field's room and, for a float field, survive the float.
                if (!there.comesBack) {
                    // The most decimals the other columns hold.
                    const double x = change.there(v);
                    const std::size_t room = other.spaced && x < 0 ? other.width - 1 : other.width;
                    const auto holds = [&](int d) {
                        const double r = RoundHalfEven(x, d);
                        return NumberText(r).size() <= room &&
                               (!other.singlePrecision || TextValue(NumberText(static_cast<float>(r))) == r);
                    };
                    int most = 15;
                    while (most > 0 && !holds(most))
                        --most;
                    EXPECT_NEAR(TextValue(there.text), RoundHalfEven(x, most), 1e-9 * std::max(1.0, std::fabs(x)))
                        << text << " ->" << there.text;
                }
            }
            EXPECT_EQ(lies, 0) << "the first: " << first;
            // For kinds flagged false, at least one value with its own digits must fail, so the
            // known gap stays pinned as well as the full passes.
            EXPECT_EQ(ownLost == 0, k.ownDigitsAlwaysBack[si ? 0 : 1]) << ownLost << " of " << tried / 2;
            EXPECT_GT(tried, 300);
            // Losses with the extra digit are printed but never fail the test.
            if (oneMoreLost > 0)
                std::printf("%s: %d of %d values with a digit more do not come back\n",
                            (std::string(k.name) + (si ? " SI" : " I-P")).c_str(), oneMoreLost, tried / 2);
        }
    }
}
