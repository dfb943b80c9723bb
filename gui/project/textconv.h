#pragma once
// Front-end text conventions: how numbers become text and text becomes
// numbers in every file the front end writes or reads and in the project
// tables. Nothing else formats or parses a number on its own. All of it is
// independent of the locale; texts are Windows-1252 bytes.
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

// Standard number-to-text form: a blank before a number that is not
// negative, "-" before a negative one; rounded to 7 significant digits for a
// float and 15 for a double; no trailing zeros, no point for a whole number,
// no "0" before the point (" .5", "-.5"). Fixed form whenever the digits it
// needs (integer digits, or the zeros after the point plus the significant
// digits) are at most 7 / 15; otherwise exponent form with a mantissa
// without trailing zeros and an exponent of at least two digits
// (" 1.234568E+07", " 1E-08"). Zero (also -0) is " 0".
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(long long value);
template <std::integral T>
std::string NumberText(T value)
{
    return NumberText(static_cast<long long>(value));
}

// Number item: the standard form followed by one blank.
template <typename T>
std::string NumberItem(T value)
{
    return NumberText(value) + ' ';
}

// The standard form without its leading blank ("-.5", ".5", "12").
template <typename T>
std::string NumberTextTrimmed(T value)
{
    std::string s = NumberText(value);
    if (!s.empty() && s.front() == ' ') {
        s.erase(0, 1);
    }
    return s;
}

// The text without the blanks before and after it.
std::string TrimBlanks(std::string_view text);

// Numeric value of a text: the longest leading number after leading blanks
// (sign, digits, point, exponent with E or D); 0 when there is none or when
// it lies outside the range of a double.
double TextValue(std::string_view text);

// Puts text in line unless line already holds the same number: a value
// carried from another table keeps the text the user or the file gave it,
// so a visit with no edit changes no byte.
void PutNumberText(std::string& line, const std::string& text);

// True when the whole text is one number, blanks around it allowed; the empty
// text is not numeric. On success value holds it.
bool IsNumericText(std::string_view text, double* value = nullptr);

// True when the text, blanks around it allowed, is digits with at most one
// decimal point: no sign, no exponent, no comma.
bool IsPlainDecimalText(std::string_view text);
// The same, with a minus allowed right before the digits.
bool IsSignedPlainDecimalText(std::string_view text);

// Rounds to the given number of decimals, an exact half to the even
// neighbour (2.5 -> 2, 3.5 -> 4; 12.25 at 1 decimal -> 12.2). Decimals below
// 0 count as 0.
double RoundHalfEven(double value, int decimals);

// The one way a number is laid into a fixed field of `width` columns, the
// sign's column included: the standard form rounded to at most `decimals`
// decimals, with fewer when the digits would not fit, and never in exponent
// form, which the fixed-column readers do not take whole. Empty when even
// the whole number is wider than the field (or the value is not finite):
// the writer must then refuse, never push the rest of the line along.
std::string FieldNumberText(double value, std::size_t width, int decimals);
// The same, with a blank kept in the field's first column (a negative value
// gets one column less), for readers that part fields by blanks.
std::string SpacedFieldNumberText(double value, std::size_t width, int decimals);

// A number's text right-aligned in a field of `width` columns with a blank
// before it, so that it never runs into the field before it ("-7" and
// "1649.9" read as "-71649.9", one number): as written when it fits, else
// as FieldNumberText lays its value, with fewer decimals. With
// `signParts`, for lines whose readers split at a sign, a negative number
// may fill the field: its minus sign parts it. A text that is no number, or
// has too many whole digits, stays whole.
std::string FixedFieldText(std::string_view text, std::size_t width, bool signParts = false);

// A change of unit system: there = v * scale + offset. The way back is its
// inverse, or, with backScale, v * backScale: the factor the writer of the
// other direction uses, which need not be 1 / scale to the last digit
// (10.76391 one way, 0.09290304 the other).
struct UnitChange {
    double scale = 1;
    double offset = 0;
    double backScale = 0;
    double there(double v) const { return v * scale + offset; }
    double back(double v) const { return backScale != 0 ? (v - offset) * backScale : (v - offset) / scale; }
    UnitChange reversed() const
    {
        return backScale != 0 ? UnitChange{backScale, -offset * backScale, scale}
                              : UnitChange{1 / scale, -offset / scale, 0};
    }
};

// The decimals a number's text shows (those of its leading number; "2.50"
// shows 2, "1.5E-3" shows 4, a text without a number 0).
int TextDecimals(std::string_view text);

// One side of a change of units: the columns of its field (the sign's
// included), the decimals its writer prints at least, whether its table
// keeps a float's seven digits only, and whether a blank stays in the
// field's first column (a negative value then has a column less).
struct FieldSide {
    std::size_t width = 10;
    int decimals = 0;
    bool singlePrecision = false;
    bool spaced = false;
};

// A value converted into the other unit system and laid into its field.
// The texts of the two sides are paired one to one, pairs of fewer
// decimals first, and a value is written as its partner: the same routine
// run the other way on that text gives the value back, with every digit
// its own text showed (`comesBack` true). A value without a partner (the
// other side's columns cannot tell it from a neighbour) is written with the
// most digits those columns hold, and `comesBack` is false. Empty text when
// even the whole number does not fit.
struct ConvertedField {
    std::string text;
    bool comesBack = false;
};
ConvertedField ConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, const FieldSide& there,
                                  const FieldSide& back);
// Both sides of `width` columns.
ConvertedField ConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, std::size_t width,
                                  int decimals, int backDecimals);
// The same, with a blank kept in the field's first column (the statistic
// lines' six-column fields are parted by blanks), right-aligned; the text
// only, empty when it does not fit.
std::string SpacedConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, std::size_t width,
                                     int decimals, int backDecimals);

// What a number text of side `own` is after a save in the other units and
// a save back: the text itself when it comes back, else what the field
// would keep of it (empty: no room). A text that is no number is returned
// as it is.
std::string BackThroughOtherUnits(std::string_view text, const UnitChange& change, const FieldSide& own,
                                  const FieldSide& other);

// Conversion of a number to an integer: halves to even, clamped to the
// integer range, NaN gives 0.
int RoundToInt(double value);

// The one rounding routine for every number shown. A text argument must
// convert completely to a number; otherwise an error box is shown through the
// dialog services and the result is 0. A result outside the float range is
// clamped to it.
float CheckedRound(double value, int decimals);
float CheckedRound(std::string_view text, int decimals);

// Printing at column n (columns count from 1) into a text whose current line
// is the part after its last line feed: blanks up to column n - 1, then the
// item; when the line already reaches beyond column n - 1, a CR LF ends it
// and the item starts in column n of the new line.
void AppendAtColumn(std::string& text, int column, std::string_view item);

// Blanks to append to a line of length lineLength so that the next item
// starts in column n; -1 when the line must be ended first.
int BlanksToColumn(std::size_t lineLength, int column);

// Quoted comma-separated items. A text item is written in double quotes; a
// double quote inside it, which no reader could tell from the closing one,
// is written as an apostrophe. A number item is written in the standard form
// without its leading blank.
class ItemLine {
public:
    ItemLine& text(std::string_view value);
    template <typename T>
    ItemLine& number(T value)
    {
        return raw(NumberTextTrimmed(value));
    }
    const std::string& str() const { return line_; }

private:
    ItemLine& raw(std::string_view item);
    std::string line_;
};

std::string QuotedItem(std::string_view value);

// Reads the next item of line from pos on; false when the line holds no more.
// Blanks around an item are skipped; an item in double quotes may hold commas
// and blanks and ends at the closing quote (text after it up to the comma is
// dropped); an unquoted item ends at a comma or the line end, trailing blanks
// removed. With numeric set a blank also ends an unquoted item. A comma right
// before the line end starts no further item.
bool NextItem(std::string_view line, std::size_t& pos, std::string& item, bool numeric = false);

// Every item of one line, read as texts.
std::vector<std::string> SplitItems(std::string_view line);

}  // namespace korvelt
