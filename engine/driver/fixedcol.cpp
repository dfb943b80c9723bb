#include "engine/driver/fixedcol.h"

#include <limits>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace tavo {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string rightAlign(const std::string& s, int w)
{
    if (static_cast<int>(s.size()) > w)
        return stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Adds one unit in the last digit of a decimal text ("1.99" -> "2.00",
// "9" -> "10").
void incrementLastDigit(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The power of 2 in a positive finite value: v = odd * 2^result.
int twoAdicExponent(double a)
{
    int e = 0;
    const double f = std::frexp(a, &e);
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    return e - 53 + std::countr_zero(m);
}

// True when |value| lies exactly halfway between two values of d decimals,
// that is when 2 * 10^d * |value| is an odd whole number. Only a binary
// fraction with exactly d + 1 binary places beyond the point can do that.
bool exactTie(double a, int d)
{
    return a != 0.0 && std::isfinite(a) && twoAdicExponent(a) == -(d + 1);
}

// Digits of |value| in fixed form with d decimals, rounded from the exact
// binary value (the way Fortran output rounds); an exact tie rounds away
// from zero.
std::string fixedDigits(double value, int d)
{
    const double a = std::fabs(value);
    char buf[512];
    const bool tie = exactTie(a, d);
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, tie ? d + 1 : d);
    if (r.ec != std::errc())
        return std::string(600, '9'); // far too wide for any field: prints as stars
    std::string digits(buf, r.ptr);
    if (tie) {
        // The text is exact and ends in the 5 of the tie.
        digits.pop_back();
        if (d == 0)
            digits.pop_back();
        incrementLastDigit(digits);
    }
    return digits;
}

// Mantissa digits (n of them) and decimal exponent of the 0.ddd form of a
// positive value, rounded from the exact binary value with ties away from zero.
void mantissaDigits(double a, int n, std::string& mantissa, int& exponent)
{
    auto sci = [a](int precision, std::string& digits, int& exp) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision);
        std::string text(buf, r.ptr); // d.dddde+XX
        const std::size_t epos = text.find('e');
        digits.clear();
        for (std::size_t i = 0; i < epos; ++i)
            if (text[i] != '.')
                digits += text[i];
        exp = std::atoi(text.c_str() + epos + 1) + 1;
    };
    // The exact leading exponent: seventeen digits never round up to the next power of ten.
    std::string exact;
    int lead = 0;
    sci(16, exact, lead);
    // Halfway at n digits means 2 * a * 10^(n - lead) is an odd whole number.
    const int k = n - lead;
    bool tie = false;
    if (k >= 0) {
        tie = exactTie(a, k);
    } else if (k >= -18 && a < 9007199254740992.0 && a == std::floor(a)) {
        std::uint64_t p = 1;
        for (int i = 0; i < -k; ++i)
            p *= 10;
        const auto twice = 2 * static_cast<std::uint64_t>(a);
        tie = twice % p == 0 && (twice / p) % 2 == 1;
    }
    if (!tie) {
        sci(n - 1, mantissa, exponent);
        return;
    }
    sci(n, mantissa, exponent); // exact: n digits and the 5 of the tie
    mantissa.pop_back();
    incrementLastDigit(mantissa);
    if (static_cast<int>(mantissa.size()) > n) {
        mantissa.pop_back();
        ++exponent;
    }
}

bool allZeroDigits(const std::string& s)
{
    for (char c : s)
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

} // namespace

std::string fmtI(long long value, int w)
{
    if (w <= 0)
        return {};
    return rightAlign(std::to_string(value), w);
}

std::string fmtF(double value, int w, int d)
{
    if (w <= 0)
        return {};
    if (!std::isfinite(value))
        return stars(w);
    if (d < 0)
        d = 0;
    std::string digits = fixedDigits(value, d);
    if (d == 0)
        digits += '.';
    // A value that rounds to zero prints without a sign.
    bool negative = std::signbit(value) && !allZeroDigits(digits);
    auto withSign = [negative](std::string_view body) {
        std::string out;
        if (negative)
            out += '-';
        out += body;
        return out;
    };
    std::string s = withSign(digits);
    if (static_cast<int>(s.size()) > w && digits.size() > 1 && digits[0] == '0' && digits[1] == '.') {
        // The zero before the point is optional and goes first when room is short.
        s = withSign(std::string_view(digits).substr(1));
    }
    return rightAlign(s, w);
}

std::string fmtE(double value, int w, int d)
{
    if (w <= 0)
        return {};
    if (!std::isfinite(value) || d < 1)
        return stars(w);
    std::string mantissa;
    int exponent = 0;
    if (value != 0.0) {
        mantissaDigits(std::fabs(value), d, mantissa, exponent);
    } else {
        mantissa.assign(static_cast<std::size_t>(d), '0');
    }
    std::string exp;
    int ae = std::abs(exponent);
    if (ae <= 99) {
        exp = std::string("E") + (exponent < 0 ? '-' : '+') + (ae < 10 ? "0" : "") + std::to_string(ae);
    } else if (ae <= 999) {
        exp = std::string(1, exponent < 0 ? '-' : '+') + std::to_string(ae);
    } else {
        return stars(w);
    }
    bool negative = std::signbit(value) && value != 0.0;
    std::string body = "." + mantissa + exp;
    std::string s = (negative ? "-0" : "0") + body;
    if (static_cast<int>(s.size()) > w)
        s = (negative ? "-" : "") + body;
    return rightAlign(s, w);
}

std::string fmtA(std::string_view text, int w)
{
    if (w <= 0)
        return {};
    std::size_t n = static_cast<std::size_t>(w);
    if (text.size() >= n)
        return std::string(text.substr(0, n));
    return std::string(n - text.size(), ' ') + std::string(text);
}

std::string padRight(std::string_view text, std::size_t n)
{
    std::string s(text.substr(0, std::min(n, text.size())));
    s.resize(n, ' ');
    return s;
}

void FixedLine::put(std::string_view s)
{
    if (buf_.size() < pos_)
        buf_.resize(pos_, ' ');
    if (buf_.size() < pos_ + s.size())
        buf_.resize(pos_ + s.size(), ' ');
    buf_.replace(pos_, s.size(), s);
    pos_ += s.size();
}

FixedLine& FixedLine::T(int column)
{
    pos_ = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    return *this;
}

FixedLine& FixedLine::X(int n)
{
    if (n > 0)
        pos_ += static_cast<std::size_t>(n);
    return *this;
}

FixedLine& FixedLine::A(std::string_view text)
{
    put(text);
    return *this;
}

FixedLine& FixedLine::A(std::string_view text, int w)
{
    put(fmtA(text, w));
    return *this;
}

FixedLine& FixedLine::I(long long value, int w)
{
    put(fmtI(value, w));
    return *this;
}

FixedLine& FixedLine::F(double value, int w, int d)
{
    put(fmtF(value, w, d));
    return *this;
}

FixedLine& FixedLine::E(double value, int w, int d)
{
    put(fmtE(value, w, d));
    return *this;
}

FixedLine& FixedLine::rep(char c, int n)
{
    if (n > 0)
        put(std::string(static_cast<std::size_t>(n), c));
    return *this;
}

std::string textField(std::string_view line, int first, int last)
{
    if (first < 1)
        first = 1;
    std::size_t width = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
    std::string out(width, ' ');
    std::size_t start = static_cast<std::size_t>(first - 1);
    for (std::size_t i = 0; i < width && start + i < line.size(); ++i)
        out[i] = line[start + i];
    return out;
}

namespace {

// The field without its blanks.
std::string squeeze(std::string_view line, int first, int last)
{
    std::string s;
    for (char c : textField(line, first, last))
        if (c != ' ')
            s += c;
    return s;
}

bool isSigned(const std::string& s) { return !s.empty() && (s[0] == '+' || s[0] == '-'); }

} // namespace

std::optional<double> readRealField(std::string_view line, int first, int last, int impliedDecimals)
{
    std::string s = squeeze(line, first, last);
    if (s.empty())
        return 0.0;
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';
    std::string mant;
    bool point = false;
    int digits = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            mant += c;
            ++digits;
        } else if (c == '.' && !point) {
            mant += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone point is how the writer prints a zero with no room for its
    // digit ("." in F1.0).
    if (digits == 0)
        // A sign before it makes it a number without digits ("-.").
        return point && i == s.size() && !isSigned(s) ? std::optional<double>(0.0) : std::nullopt;
    long exponent = 0;
    if (i < s.size()) {
        // Exponent: E, e, D or d with an optional sign, or a sign alone.
        char c = s[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd')
            ++i;
        else if (c != '+' && c != '-')
            return std::nullopt;
        bool eneg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            eneg = s[i++] == '-';
        if (i >= s.size())
            return std::nullopt;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9')
                return std::nullopt;
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - '0');
        }
        if (eneg)
            exponent = -exponent;
    }
    if (!point)
        exponent -= impliedDecimals;
    std::string text = mant + "e" + std::to_string(exponent);
    double v = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        return std::nullopt;
    if (r.ec != std::errc())
        return std::nullopt;
    // The engine holds its reals in single precision: a value beyond it
    // would become infinity there.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<long long> readIntField(std::string_view line, int first, int last)
{
    std::string s = squeeze(line, first, last);
    if (s.empty())
        return 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (*b == '+')
        ++b;
    long long v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e)
        return std::nullopt;
    return v;
}

double realField(std::string_view line, int first, int last, int impliedDecimals)
{
    return readRealField(line, first, last, impliedDecimals).value_or(0.0);
}

long long intField(std::string_view line, int first, int last)
{
    return readIntField(line, first, last).value_or(0);
}

} // namespace tavo
