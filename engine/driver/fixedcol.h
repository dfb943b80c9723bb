// Fixed-column records: the one writer and the one reader every engine
// report, monitor line, hourly file and input line goes through.
//
// Writer: modelled on Fortran edit descriptors. A record is built left to
// right; T moves to a column (1-based) and X skips columns, so a later item
// may overwrite an earlier one, as with Fortran tabbing. A number that does
// not fit its field prints as a field of asterisks.
//
// Reader: a field is the byte range [first, last] of a line (1-based,
// inclusive); bytes past the end of the line read as blanks. Blanks inside a
// numeric field are ignored ("1 2" is 12), an all-blank field reads 0, and a
// real without a decimal point gets the field's implied decimals (none by
// default, so "45" is 45; with one implied decimal "45" is 4.5).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavo {

// Single items, as Fortran would print them in a field of width w.
std::string fmtI(long long value, int w);           // Iw
std::string fmtF(double value, int w, int d);       // Fw.d
std::string fmtE(double value, int w, int d);       // Ew.d  (0.ddddE+ee)
std::string fmtA(std::string_view text, int w);     // Aw: cut on the right, or right-aligned
std::string padRight(std::string_view text, std::size_t n); // text(n): cut or blank-padded

class FixedLine {
public:
    FixedLine& T(int column);                     // next item starts in this column
    FixedLine& X(int n);                          // skip n columns
    FixedLine& A(std::string_view text);          // the text as it stands
    FixedLine& A(std::string_view text, int w);
    FixedLine& I(long long value, int w);
    FixedLine& F(double value, int w, int d);
    FixedLine& E(double value, int w, int d);
    // "text placed at column n": shorthand for T(n).A(text)
    FixedLine& at(int column, std::string_view text) { return T(column).A(text); }
    FixedLine& rep(char c, int n);                // n copies of one character

    const std::string& str() const { return buf_; }
    operator std::string_view() const { return buf_; }

private:
    void put(std::string_view s);
    std::string buf_;
    std::size_t pos_ = 0;
};

// Fixed-column reading. The optional forms give no value for a field that
// holds something other than a number, or a number beyond single precision
// (or, for integers, beyond 64 bits); the plain forms read such a field as 0.
std::optional<double> readRealField(std::string_view line, int first, int last, int impliedDecimals = 0);
std::optional<long long> readIntField(std::string_view line, int first, int last);
double realField(std::string_view line, int first, int last, int impliedDecimals = 0);
long long intField(std::string_view line, int first, int last);

// Columns [first, last] of a line as text, blank-padded when the line is short.
std::string textField(std::string_view line, int first, int last);

} // namespace tavo
