#include "gui/project/textconv.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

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

// A converted value to thirteen digits: a factor one way and its inverse
// the other meet on one double, so an exact half (.25 C is 32.45 F) rounds
// alike whichever way it is reached.
double Snapped(double x)
{
    if (!std::isfinite(x) || x == 0) {
        return x;
    }
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 12);
    double y = x;
    std::from_chars(buf, res.ptr, y);
    return y;
}

// One text a side of a conversion may hold.
struct Print {
    std::string text;
    double value = 0;
    int decimals = 0;
};

Print PrintOf(std::string text)
{
    Print p;
    p.value = TextValue(text);
    p.decimals = TextDecimals(text);
    p.text = std::move(text);
    return p;
}

// The two sides of one change of units, in one orientation whichever way
// it is asked (the factor of the larger side first), so that both ways
// pair the same texts.
class Pairing {
public:
    Pairing(const UnitChange& change, const FieldSide& there, const FieldSide& back)
    {
        flipped_ = std::fabs(change.scale) < 1;
        scale_ = Snapped(flipped_ ? 1 / change.scale : change.scale);
        offset_ = Snapped(flipped_ ? -change.offset / change.scale : change.offset);
        side_[0] = flipped_ ? there : back;
        side_[1] = flipped_ ? back : there;
    }

    // The side a value the caller holds is on, and the other.
    int source() const { return flipped_ ? 1 : 0; }

    double to(int side, double v) const
    {
        return side == 1 ? Snapped(v * scale_ + offset_) : Snapped((v - offset_) / scale_);
    }

    // The texts `side` may hold for x, fewest decimals first: the value
    // rounded to the side's decimals or more, up to what its columns hold.
    // The columns, not single precision, bound a converted value (16053.645
    // m2 is 172800 ft2; 16053.65 would be 172800.1).
    const std::vector<Print>& candidates(int side, double x)
    {
        auto& memo = candidates_[side];
        const auto found = memo.find(x);
        if (found != memo.end()) {
            return found->second;
        }
        const FieldSide& s = side_[side];
        const std::size_t width = s.spaced && x < 0 ? s.width - 1 : s.width;
        std::vector<Print> out;
        if (width >= 1 && std::isfinite(x)) {
            for (int d = std::max(s.decimals, 0); d <= 15; ++d) {
                std::string text = PlainText(RoundHalfEven(x, d), d);
                const bool full = text.size() > width;
                if (full && !out.empty()) {
                    break;
                }
                if (full) {
                    // Not even the field's own decimals fit: fewer, once.
                    text = FieldNumberText(x, width, d);
                    if (text.empty()) {
                        break;
                    }
                }
                if (!out.empty() && out.back().text == text) {
                    continue;  // a trailing zero more
                }
                // A table of single precision keeps a float's seven digits:
                // fewer decimals, when even the field's own are too many.
                const auto single = [](const std::string& t) {
                    return TextValue(NumberText(static_cast<float>(TextValue(t)))) == TextValue(t);
                };
                if (s.singlePrecision && !single(text)) {
                    for (int fewer = d - 1; out.empty() && fewer >= 0 && !single(text); --fewer) {
                        text = FieldNumberText(x, width, fewer);
                    }
                    if (!out.empty() || text.empty() || !single(text)) {
                        break;
                    }
                    out.push_back(PrintOf(text));
                    break;
                }
                out.push_back(PrintOf(text));
                if (full) {
                    break;
                }
            }
        }
        return memo.emplace(x, std::move(out)).first->second;
    }

    // Each text the way there or back may write for the other.
    bool partners(const Print& a, const Print& b)
    {
        auto among = [](const std::vector<Print>& list, const Print& p) {
            return std::any_of(list.begin(), list.end(), [&](const Print& q) { return q.value == p.value; });
        };
        return among(candidates(1, to(1, a.value)), b) && among(candidates(0, to(0, b.value)), a);
    }

    // Texts of the two sides are paired one to one: a pair stands unless
    // one of its texts stands in a pair of fewer decimals. Each way writes
    // a value's partner, so the way back finds the value again.
    bool paired(const Print& a, const Print& b)
    {
        const std::pair<double, double> key{a.value, b.value};
        const auto found = paired_.find(key);
        if (found != paired_.end()) {
            return found->second;
        }
        bool stands = partners(a, b);
        for (const Print& c : candidates(1, to(1, a.value))) {
            if (!stands || c.decimals >= b.decimals) {
                break;
            }
            stands = !(partners(a, c) && paired(a, c));
        }
        for (const Print& c : candidates(0, to(0, b.value))) {
            if (!stands || c.decimals >= a.decimals) {
                break;
            }
            stands = !(partners(c, b) && paired(c, b));
        }
        paired_.emplace(key, stands);
        return stands;
    }

    // The partner of the caller's value, or the text of most digits the
    // columns hold when it has none.
    ConvertedField write(double value, int sourceDecimals)
    {
        const int from = source();
        const int to_side = 1 - from;
        const int d = std::clamp(sourceDecimals, 0, 15);
        const Print own = PrintOf(PlainText(RoundHalfEven(value, d), d));
        const std::vector<Print>& list = candidates(to_side, to(to_side, own.value));
        ConvertedField field;
        for (const Print& p : list) {
            if (from == 0 ? paired(own, p) : paired(p, own)) {
                field.text = p.text;
                field.comesBack = true;
                return field;
            }
        }
        if (!list.empty()) {
            field.text = list.back().text;
        }
        return field;
    }

private:
    bool flipped_ = false;
    double scale_ = 1;
    double offset_ = 0;
    FieldSide side_[2];
    std::map<double, std::vector<Print>> candidates_[2];
    std::map<std::pair<double, double>, bool> paired_;
};

}  // namespace

ConvertedField ConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, const FieldSide& there,
                                  const FieldSide& back)
{
    // The way back must find the value again: a glass area of 38 ft2
    // written 3.5 m2 would come back 37.7, and .911 m written 2.99 ft would
    // come back .91, the text 2.99 ft is for. So each text of one side is
    // paired with at most one of the other, the pairs of fewest decimals
    // first, and a value is written as its partner. A value with none (the
    // columns of the other side cannot tell it from a neighbour) is written
    // with the most digits the columns hold, and does not come back.
    if (!std::isfinite(value) || change.scale == 0) {
        return {};
    }
    Pairing pairing(change, there, back);
    return pairing.write(value, sourceDecimals);
}

ConvertedField ConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, std::size_t width,
                                  int decimals, int backDecimals)
{
    return ConvertedFieldText(value, sourceDecimals, change, FieldSide{width, decimals},
                              FieldSide{width, backDecimals});
}

std::string SpacedConvertedFieldText(double value, int sourceDecimals, const UnitChange& change, std::size_t width,
                                     int decimals, int backDecimals)
{
    const std::string text =
        ConvertedFieldText(value, sourceDecimals, change, FieldSide{width, decimals, false, true},
                           FieldSide{width, backDecimals, false, true})
            .text;
    return text.empty() || text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string BackThroughOtherUnits(std::string_view text, const UnitChange& change, const FieldSide& own,
                                  const FieldSide& other)
{
    double v = 0;
    if (!IsNumericText(text, &v)) {
        return std::string(text);
    }
    const ConvertedField there = ConvertedFieldText(v, TextDecimals(text), change, other, own);
    if (there.text.empty()) {
        return {};
    }
    const UnitChange reversed = change.reversed();
    return ConvertedFieldText(TextValue(there.text), TextDecimals(there.text), reversed, own, other).text;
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
