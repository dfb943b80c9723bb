#include "engine/driver/fixedcol.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavo;

TEST(FixedColWriter, IntegerFields)
{
    struct Case { long long v; int w; const char* out; } cases[] = {
        {5, 3, "  5"}, {-5, 3, " -5"}, {0, 2, " 0"}, {123, 3, "123"},
        {1234, 3, "***"}, {-100, 3, "***"}, {2020, 5, " 2020"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtI(c.v, c.w), c.out) << c.v << " I" << c.w;
}

TEST(FixedColWriter, RealFields)
{
    struct Case { double v; int w; int d; const char* out; } cases[] = {
        {0.5, 5, 2, " 0.50"},     // leading zero kept when there is room
        {0.5, 3, 2, ".50"},       // and dropped when there is not
        {-0.5, 4, 2, "-.50"},
        {-0.5, 5, 2, "-0.50"},
        {72.0, 5, 0, "  72."},    // no decimals still ends in a point
        {0.4, 3, 0, " 0."},
        {12.0, 5, 0, "  12."},
        {0.125, 5, 2, " 0.13"},   // exact ties round away from zero
        {-0.125, 5, 2, "-0.13"},
        {0.5, 2, 0, "1."},
        {2.5, 3, 0, " 3."},
        {-2.5, 3, 0, "-3."},
        {9.5, 3, 0, "10."},       // the carry adds a digit
        {99.5, 3, 0, "***"},      // and may overflow the field
        {0.25, 4, 1, " 0.3"},
        {0.75, 4, 1, " 0.8"},
        {1.375, 5, 2, " 1.38"},
        {0.0625, 6, 3, " 0.063"},
        {0.03125, 4, 3, ".031"},  // not a tie at 3 decimals
        {2.345, 6, 2, "  2.35"},  // rounds from the binary value 2.34500000000000019...
        {1.005, 6, 2, "  1.00"},  // 1.00499999999999989...
        {-0.001, 5, 2, " 0.00"},  // no minus sign on a value that rounds to zero
        {99999.0, 6, 1, "******"},
        {123.456, 7, 1, "  123.5"},
        {1e300, 8, 2, "********"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtF(c.v, c.w, c.d), c.out) << c.v << " F" << c.w << "." << c.d;
    EXPECT_EQ(fmtF(std::nan(""), 4, 1), "****");
}

TEST(FixedColWriter, ExponentFields)
{
    struct Case { double v; int w; int d; const char* out; } cases[] = {
        {1234.56, 11, 4, " 0.1235E+04"},
        {-1234.56, 11, 4, "-0.1235E+04"},
        {-1234.56, 10, 4, "-.1235E+04"},
        {1234.5, 11, 4, " 0.1235E+04"},   // an exact tie rounds away from zero
        {-1234.5, 11, 4, "-0.1235E+04"},
        {1250.0, 9, 2, " 0.13E+04"},
        {9995.0, 10, 3, " 0.100E+05"},    // the carry moves the exponent
        {0.125, 9, 2, " 0.13E+00"},
        {1234.4, 11, 4, " 0.1234E+04"},
        {0.0, 10, 3, " 0.000E+00"},
        {0.00012, 10, 2, "  0.12E-03"},
        {1e150, 10, 3, " 0.100+151"},
        {5.0, 5, 3, "*****"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtE(c.v, c.w, c.d), c.out) << c.v << " E" << c.w << "." << c.d;
}

TEST(FixedColWriter, TextFields)
{
    EXPECT_EQ(fmtA("ABCDEF", 3), "ABC");
    EXPECT_EQ(fmtA("AB", 5), "   AB");
    EXPECT_EQ(padRight("AB", 5), "AB   ");
    EXPECT_EQ(padRight("ABCDEF", 4), "ABCD");
}

TEST(FixedColWriter, TabbingAndSkipping)
{
    FixedLine l;
    l.T(5).A("**** Processing").X(2).I(7, 3);
    EXPECT_EQ(l.str(), "    **** Processing    7");
    // Tabbing back overwrites; tabbing forward pads with blanks.
    FixedLine m;
    m.A("ABCDEFGH").T(3).A("xy").T(12).A("Z");
    EXPECT_EQ(m.str(), "ABxyEFGH   Z");
    // Trailing skips add nothing to the record.
    FixedLine n;
    n.A("A").X(5);
    EXPECT_EQ(n.str(), "A");
    FixedLine r;
    r.T(7).rep('-', 4);
    EXPECT_EQ(r.str(), "      ----");
}

TEST(FixedColReader, NumericFields)
{
    struct Case { const char* line; int a; int b; int d; double v; } cases[] = {
        {"Code Num   1 2      ", 11, 20, 0, 12.0},   // blanks inside are ignored
        {"Code Num            ", 11, 20, 0, 0.0},    // blank field
        {"Code Num", 11, 20, 0, 0.0},                // field past the end of the line
        {"          -3.5", 11, 20, 0, -3.5},
        {"          45", 11, 20, 1, 4.5},            // implied decimal
        {"          45.", 11, 20, 1, 45.0},          // a written point wins
        {"          45", 11, 20, 0, 45.0},
        {"          1.5E3", 11, 20, 0, 1500.0},
        {"          1.5e-2", 11, 20, 0, 0.015},
        {"          2.5D1", 11, 20, 0, 25.0},
        {"          .25", 11, 20, 0, 0.25},
        {"          +7", 11, 20, 0, 7.0},
        {"    12    99", 1, 6, 0, 12.0},             // only the field's own columns
    };
    for (const auto& c : cases) {
        auto v = readRealField(c.line, c.a, c.b, c.d);
        ASSERT_TRUE(v.has_value()) << c.line;
        EXPECT_DOUBLE_EQ(*v, c.v) << c.line;
    }
    for (const char* bad : {"          abc", "          1.2.3", "          -", "          1E", "          12x"})
        EXPECT_FALSE(readRealField(bad, 11, 20).has_value()) << bad;
    EXPECT_EQ(realField("          abc", 11, 20), 0.0);
}

TEST(FixedColReader, IntegerFields)
{
    EXPECT_EQ(readIntField("Run type  :  3       ", 12, 21), 3);
    EXPECT_EQ(readIntField("Run type  :  1 2     ", 12, 21), 12);
    EXPECT_EQ(readIntField("Run type  :", 12, 21), 0);
    EXPECT_EQ(readIntField("           -4", 12, 21), -4);
    EXPECT_FALSE(readIntField("           2.5", 12, 21).has_value());
    EXPECT_EQ(intField("           x", 12, 21), 0);
    EXPECT_EQ(textField("ABC", 2, 6), "BC   ");
}

// Fields beyond single precision are not numbers the engine can hold.
TEST(FixedColReader, ValuesBeyondSinglePrecisionAreRefused)
{
    EXPECT_FALSE(readRealField("1e39", 1, 10).has_value());
    EXPECT_FALSE(readRealField("-1E99", 1, 10).has_value());
    EXPECT_FALSE(readRealField("1e308", 1, 10).has_value());
    EXPECT_FALSE(readRealField(std::string(39, '9'), 1, 40).has_value());
    ASSERT_TRUE(readRealField("1D38", 1, 10).has_value());
    EXPECT_DOUBLE_EQ(*readRealField("1D38", 1, 10), 1e38);
    EXPECT_FALSE(readIntField("99999999999999999999", 1, 20).has_value());
}
