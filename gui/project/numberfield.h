#pragma once
// What the project reader takes in a number field, as one rule: the reader
// judges a file by it, and every editor box that feeds such a field is
// checked with it at OK, so that nothing is stored that Open would refuse.
#include <string_view>

namespace korvelt {

enum class NumberField {
    Real,   // within single precision, the widest any table or the engine keeps
    Whole,  // within 32 bits
    Year,   // a calendar year of at most four digits
};

// True when the reader takes `text` for a field of this kind: blank (read
// as 0), or one number within the field's range.
bool FieldTakesNumber(std::string_view text, NumberField kind);

// The rule of one kind, for the box checks of gui/base.
bool RealFieldTakes(std::string_view text);
bool WholeFieldTakes(std::string_view text);
bool YearFieldTakes(std::string_view text);

// A year of one or two digits ("98", "0"): the run window once read it from
// 2000 on while the project kept it as typed, so one value meant two years.
// Every box refuses it; a blank text is not one.
bool IsShortYear(std::string_view text);

}  // namespace korvelt
