#include "gui/project/textconv.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

namespace korvelt {

namespace {

template <typename F>
std::string StandardForm(F value, int precision)
{
    if (std::isnan(value)) {
        return " NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : " Inf";
    }
    if (value == 0) {
        return " 0";
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    std::string sci(buf, res.ptr);  // "-d.dddde+XX"
    const bool negative = sci.front() == '-';
    if (negative) {
        sci.erase(0, 1);
    }
    const std::size_t epos = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    std::string digits;
    for (std::size_t i = 0; i < epos; ++i) {
        if (sci[i] != '.') {
            digits.push_back(sci[i]);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int k = static_cast<int>(digits.size());
    std::string out(1, negative ? '-' : ' ');
    if (exponent >= 0 && exponent + 1 <= precision) {
        const int intDigits = exponent + 1;
        if (k <= intDigits) {
            out += digits + std::string(static_cast<std::size_t>(intDigits - k), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(intDigits)) + '.' +
                   digits.substr(static_cast<std::size_t>(intDigits));
        }
    } else if (exponent < 0 && (-exponent - 1) + k <= precision) {
        out += '.' + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) {
            out += '.' + digits.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        out += (e.size() < 2 ? "0" : "") + e;
    }
    return out;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Length of the number at the start of s (0 when none): sign, digits, point,
// digits, and an exponent only when digits follow it.
std::size_t NumberLength(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

// Converts a number as found by NumberLength; false when out of range.
bool ConvertNumber(std::string_view s, double& value)
{
    std::string t(s);
    for (char& c : t) {
        if (c == 'd' || c == 'D') {
            c = 'e';
        }
    }
    const char* first = t.data();
    if (!t.empty() && t.front() == '+') {
        ++first;  // from_chars takes no plus sign
    }
    const auto res = std::from_chars(first, t.data() + t.size(), value);
    return res.ec == std::errc();
}

}  // namespace

std::string NumberText(float value)
{
    return StandardForm(value, 7);
}

std::string NumberText(double value)
{
    return StandardForm(value, 15);
}

std::string NumberText(long long value)
{
    return (value < 0 ? "" : " ") + std::to_string(value);
}

namespace {

// Fixed form of a value already rounded to `decimals`: no trailing zeros,
// no "0" before the point, a blank before a value that is not negative.
std::string PlainText(double value, int decimals)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    const bool negative = s.front() == '-';
    std::string digits = negative ? s.substr(1) : s;
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') {
        digits.erase(0, 1);
    }
    if (digits == "0") {
        return " 0";
    }
    return (negative ? "-" : " ") + digits;
}

}  // namespace

std::string FieldNumberText(double value, std::size_t width, int decimals)
{
    if (!std::isfinite(value)) {
        return {};
    }
    for (int d = std::max(decimals, 0); d >= 0; --d) {
        const double r = RoundHalfEven(value, d);
        std::string text = NumberText(static_cast<float>(r));
        if (text.find('E') != std::string::npos) {
            text = PlainText(r, d);
        }
        if (text.size() <= width) {
            return text;
        }
    }
    return {};
}

namespace {

// A number laid in `width` columns whose first stays blank: a negative one
// is laid a column short by `lay`, then right-aligned.
template <typename Lay>
std::string SpacedField(bool negative, std::size_t width, Lay lay)
{
    if (width < 2) {
        return {};
    }
    const std::string text = lay(negative ? width - 1 : width);
    return text.empty() || text.size() == width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string SpacedFieldNumberText(double value, std::size_t width, int decimals)
{
    return SpacedField(value < 0, width, [&](std::size_t w) { return FieldNumberText(value, w, decimals); });
}

std::string FixedFieldText(std::string_view text, std::size_t width, bool signParts)
{
    const std::string t = TrimBlanks(text);
    const bool negative = !t.empty() && t.front() == '-';
    // A minus sign in the field's first column parts it from the field
    // before as a blank would, where the line's readers split at signs.
    const std::size_t room = signParts && negative ? width : width - 1;
    double value = 0;
    std::string laid;
    if (width >= 2 && t.size() > room && IsNumericText(t, &value)) {
        laid = signParts ? FieldNumberText(value, width, TextDecimals(t))
                         : SpacedFieldNumberText(value, width, TextDecimals(t));
    }
    const std::string& shown = laid.empty() ? t : laid;
    return shown.size() >= width ? shown : std::string(width - shown.size(), ' ') + shown;
}

int TextDecimals(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return 0;
    }
    const std::string_view number = text.substr(first, NumberLength(text.substr(first)));
    std::size_t e = number.find_first_of("eEdD");
    int exponent = 0;
    if (e != std::string_view::npos) {
        const std::string_view digits = number.substr(e + 1 + (number[e + 1] == '+' ? 1 : 0));
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    } else {
        e = number.size();
    }
    const std::size_t point = number.find('.');
    const int fraction = point == std::string_view::npos ? 0 : static_cast<int>(e - point - 1);
    return std::clamp(fraction - exponent, 0, 15);
}

namespace {

// One way of a conversion: its change, the columns of the field written,
// the decimals its print takes at least, and those of the print it comes
// from.
struct ConversionWay {
    UnitChange change;
    std::size_t width;
    int decimals;
    int backDecimals;
    ConversionWay reversed() const
    {
        return {change.reversed(), width, backDecimals, decimals};
    }
};

// The text of a value rounded to `decimals`, in as many digits as that
// takes: the field's columns, not single precision, bound a converted
// value (16053.645 m2 is 172800 ft2; 16053.65 would be 172800.1).
std::string CandidateText(double value, std::size_t width, int decimals)
{
    std::string text = PlainText(RoundHalfEven(value, decimals), decimals);
    return text.size() <= width ? text : FieldNumberText(value, width, decimals);
}

// The candidate texts of a value, fewest decimals first, until the field
// holds no more; `accept` picks one.
template <typename Accept>
ConvertedField FirstCandidate(double value, const ConversionWay& way, Accept accept)
{
    const double there = way.change.there(value);
    ConvertedField best;
    for (int d = std::max(way.decimals, 0); d <= 15; ++d) {
        std::string text = CandidateText(there, way.width, d);
        const bool full = TextValue(text) != RoundHalfEven(there, d);
        if (text.empty() || (full && !best.text.empty())) {
            break;
        }
        if (text == best.text) {
            continue;  // a trailing zero more
        }
        best.text = std::move(text);
        if (accept(best.text)) {
            best.comesBack = true;
            break;
        }
        if (full) {
            break;
        }
    }
    return best;
}

// True when `text` is the value `value` whose own print shows `decimals`.
bool SameNumber(const std::string& text, double value, int decimals)
{
    return !text.empty() && TextDecimals(text) <= decimals &&
           RoundHalfEven(TextValue(text), decimals) == RoundHalfEven(value, decimals);
}

int Pin(int sourceDecimals, const ConversionWay& way)
{
    return std::clamp(std::max(sourceDecimals, way.backDecimals), 0, 15);
}

// The fewest decimals whose way back, rounded to the finer of the two
// prints, is the value.
ConvertedField Shortest(double value, int sourceDecimals, const ConversionWay& way)
{
    const int pin = Pin(sourceDecimals, way);
    const double wanted = RoundHalfEven(value, pin);
    return FirstCandidate(value, way, [&](const std::string& text) {
        return RoundHalfEven(way.change.back(TextValue(text)), pin) == wanted;
    });
}

// The fewest decimals from which the shortest way back is the value.
ConvertedField ShortestFindsItAgain(double value, int sourceDecimals, const ConversionWay& way)
{
    const int pin = Pin(sourceDecimals, way);
    return FirstCandidate(value, way, [&](const std::string& text) {
        return SameNumber(Shortest(TextValue(text), TextDecimals(text), way.reversed()).text, value, pin);
    });
}

}  // namespace

ConvertedField ConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, std::size_t width,
                                  int decimals, int backDecimals)
{
    // The way back must find the value again at the finer of the two
    // prints: a glass area of 38 ft2 written 3.5 m2 would come back 37.7.
    // The text written is the shortest from which this same routine, run
    // the other way, gives the value back: either its shortest way back is
    // the value, or the value's own text was written with more digits
    // than the shortest needs (.61 m is 2.001 ft, since 2 ft goes back as
    // .6 m) and 2.001 ft is what the value itself gives.
    const ConversionWay way{change, width, decimals, backDecimals};
    const int pin = Pin(sourceDecimals, way);
    ConvertedField field = FirstCandidate(value, way, [&](const std::string& text) {
        const double v = TextValue(text);
        const int d = TextDecimals(text);
        return SameNumber(Shortest(v, d, way.reversed()).text, value, pin) ||
               SameNumber(ShortestFindsItAgain(v, d, way.reversed()).text, value, pin);
    });
    if (field.comesBack) {
        return field;
    }
    // None found in the columns: the text that rounds back nearest, which
    // the way back does not take for this value alone.
    field = Shortest(value, sourceDecimals, way);
    field.comesBack = false;
    return field;
}

std::string SpacedConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, std::size_t width,
                                     int decimals, int backDecimals)
{
    return SpacedField(change.there(value) < 0, width, [&](std::size_t w) {
        return ConvertedFieldText(value, sourceDecimals, change, w, decimals, backDecimals).text;
    });
}

std::string TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void PutNumberText(std::string& line, const std::string& text)
{
    if (TrimBlanks(line).empty() || TextValue(line) != TextValue(text))
        line = text;
}

double TextValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const std::string_view rest = text.substr(i);
    const std::size_t n = NumberLength(rest);
    double value = 0;
    if (n == 0 || !ConvertNumber(rest.substr(0, n), value)) {
        return 0;
    }
    return value;
}

bool IsPlainDecimalText(std::string_view text)
{
    int points = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else if (c != ' ')
            return false;
    }
    return digits > 0 && points <= 1 && IsNumericText(text);
}

bool IsSignedPlainDecimalText(std::string_view text)
{
    const std::string t = TrimBlanks(text);
    const bool minus = t.size() >= 2 && t[0] == '-' && t[1] != ' ';
    return IsPlainDecimalText(minus ? std::string_view(t).substr(1) : std::string_view(t));
}

bool IsNumericText(std::string_view text, double* value)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsBlank(text[b])) {
        ++b;
    }
    while (e > b && IsBlank(text[e - 1])) {
        --e;
    }
    const std::string_view core = text.substr(b, e - b);
    if (core.empty() || NumberLength(core) != core.size()) {
        return false;
    }
    double v = 0;
    if (!ConvertNumber(core, v)) {
        return false;
    }
    if (value != nullptr) {
        *value = v;
    }
    return true;
}

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return value;
    }
    if (decimals < 0) {
        decimals = 0;
    }
    if (decimals > 22) {
        return value;
    }
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) {
        return value;  // no fraction left at this scale
    }
    // nearbyint rounds to the even neighbour under the default rounding mode.
    return std::nearbyint(scaled) / scale;
}

int RoundToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const double r = std::nearbyint(value);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(r);
}

float CheckedRound(double value, int decimals)
{
    if (std::isnan(value)) {
        return 0.0f;
    }
    const double r = RoundHalfEven(value, decimals);
    const double limit = std::numeric_limits<float>::max();
    if (r > limit) {
        return std::numeric_limits<float>::max();
    }
    if (r < -limit) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(r);
}

float CheckedRound(std::string_view text, int decimals)
{
    double value = 0;
    if (IsNumericText(text, &value)) {
        return CheckedRound(value, decimals);
    }
    const std::string message =
        "Argument \"" + std::string(text) +
        "\" is a character string rather than a numeric value -- cannot execute the roundoff function. "
        "This error may be coming from the weather data variables. This error will not cause the program "
        "to stop, so your project will stay in tact; "
        "however, if the cause is actually from the weather data, your climate variables will be in error. "
        "You can temporarily try a different city "
        "and continue to work on this project.";
    Dialogs().messageBox(FromCp1252(message), msg::OkOnly,
                         QStringLiteral("ERROR Trap; Character variable found when expecting numeric value."));
    return 0.0f;
}

int BlanksToColumn(std::size_t lineLength, int column)
{
    const std::size_t target = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    if (lineLength > target) {
        return -1;
    }
    return static_cast<int>(target - lineLength);
}

void AppendAtColumn(std::string& text, int column, std::string_view item)
{
    const std::size_t lastLf = text.rfind('\n');
    const std::size_t lineStart = lastLf == std::string::npos ? 0 : lastLf + 1;
    int blanks = BlanksToColumn(text.size() - lineStart, column);
    if (blanks < 0) {
        text += "\r\n";
        blanks = BlanksToColumn(0, column);
    }
    text.append(static_cast<std::size_t>(blanks), ' ');
    text.append(item);
}

std::string QuotedItem(std::string_view value)
{
    std::string out = "\"";
    for (char c : value) {
        out.push_back(c == '"' ? '\'' : c);
    }
    out.push_back('"');
    return out;
}

ItemLine& ItemLine::text(std::string_view value)
{
    return raw(QuotedItem(value));
}

ItemLine& ItemLine::raw(std::string_view item)
{
    if (!line_.empty()) {
        line_.push_back(',');
    }
    line_.append(item);
    return *this;
}

bool NextItem(std::string_view line, std::size_t& pos, std::string& item, bool numeric)
{
    item.clear();
    while (pos < line.size() && IsBlank(line[pos])) {
        ++pos;
    }
    if (pos >= line.size()) {
        return false;
    }
    auto skipDelimiter = [&] {
        while (pos < line.size() && IsBlank(line[pos])) {
            ++pos;
        }
        if (pos < line.size() && line[pos] == ',') {
            ++pos;
        }
    };
    if (line[pos] == '"') {
        const std::size_t close = line.find('"', pos + 1);
        if (close == std::string_view::npos) {
            item.assign(line.substr(pos + 1));
            pos = line.size();
            return true;
        }
        item.assign(line.substr(pos + 1, close - pos - 1));
        const std::size_t comma = line.find(',', close + 1);
        pos = comma == std::string_view::npos ? line.size() : comma + 1;
        return true;
    }
    std::size_t end = pos;
    while (end < line.size() && line[end] != ',' && !(numeric && IsBlank(line[end]))) {
        ++end;
    }
    std::size_t last = end;
    while (last > pos && IsBlank(line[last - 1])) {
        --last;
    }
    item.assign(line.substr(pos, last - pos));
    pos = end;
    skipDelimiter();
    return true;
}

std::vector<std::string> SplitItems(std::string_view line)
{
    std::vector<std::string> items;
    std::size_t pos = 0;
    std::string item;
    while (NextItem(line, pos, item)) {
        items.push_back(item);
    }
    return items;
}

}  // namespace korvelt
