// Free-format line parser and the small input routines that go with it.
#pragma once

#include "engine/driver/storage.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// One line split into its numbers and its text items, each list in the
// order of the line; entries beyond the counts are 0 and blank.
struct ParsedLine {
    int nnum = 0;
    int ntext = 0;
    Slots<std::string, 20> text{};   // 54 columns each
    Slots<double, 32> val{};
    // 1-based position of the first number that does not fit single
    // precision (it reads 0), or 0 when every number fits.
    int unfit = 0;
    // 1-based column of the first point that belongs to no number (a lone
    // "."), or 0: it reads as nothing, or turns the next number into a
    // fraction.
    int lonePoint = 0;
    // 1-based column of the first sign that belongs to no number: one
    // apart from its digits ("- 1"), one of two ("--1", "-+1") or one
    // before no digits ("-."). Such a sign used to turn the number after
    // it negative or positive.
    int strandedSign = 0;
    // 1-based column of the first point after a number's own point
    // ("1.2.3"): it reads as nothing, so two numbers become one.
    int secondPoint = 0;
};

// Splits the first 132 columns of a line. Numbers are digit runs with an
// optional sign, point and exponent ("5-3" is 5 and -3, "R13" is the text
// R and 13, "1.5E3" is 1500); a text in apostrophes keeps its blanks and
// digits; blanks, control characters and bytes above '~' separate items.
void FREAD(std::string_view line, ParsedLine& out);
ParsedLine FREAD(std::string_view line);

// List-directed items: words ended by blanks or a comma, or texts in
// apostrophes or quotation marks, in which a doubled mark stands for one
// ('O''Hare, MA' is O'Hare, MA).
std::vector<std::string> listItems(std::string_view line);

// Progress lines of input section k (1..8) in the monitor file: mode 2
// reports the section completed with its error count, any other mode
// announces it.
void FORM(OutFile& monitor, int mode, int section, int errors);

// The first character upper-cased when it is a letter a-z.
char UPCASE(char c);
std::string UPCASE(std::string_view in);

// The last three decimal digits of n, with "-" where no digit falls.
std::string CHRMOD(int n);

} // namespace tavo
