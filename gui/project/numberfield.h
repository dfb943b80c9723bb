#pragma once
// What the project reader takes in a number field, as one rule: the reader
// judges a file by it, and every editor box that feeds such a field is
// checked with it at OK, so that nothing is stored that Open would refuse.
#include "gui/base/numberboxes.h"

#include <cstddef>
#include <optional>
#include <string>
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

// What a box shows set against what its field's writer lays down for it
// (`stored`): the loss, with what the field keeps in words (`keeps`), when
// the field would hold another number or none (an empty `stored`: no
// room). A text that is no number is left to the field's own rule.
std::optional<DigitsLoss> DigitsLost(std::string_view typed, std::string_view stored, std::string keeps);

// The rule of a field whose writer rounds to `decimals` decimals and lays
// the number into `width` columns, the sign's included, as FieldNumberText
// lays it (0: as wide as the number).
DigitsRule FieldKeeps(int decimals, std::size_t width = 0);

// "whole numbers", "one decimal", "two decimals", "3 decimals".
std::string DecimalsWords(int decimals);

}  // namespace korvelt
