/*
 * Splits free-format input lines into numbers and texts, and supplies the small monitor-file and
 * string helpers used while reading input. FREAD resets a ParsedLine, cuts the line to LineWidth
 * columns and runs a fresh Scanner over it. The Scanner walks the line once, keeping at most one
 * pending text and one pending number. endItem moves both into the ParsedLine at each separator,
 * at a sign that opens a new number, and at the end of the line. The ParsedLine also keeps the
 * position of the first malformed token of each kind, so callers can report it.
 */
#include "engine/driver/lineparse.h"

#include "engine/driver/fixedcol.h"

#include <cmath>
#include <limits>

namespace tavo {

namespace {

// Blanks, control characters and every byte above '~' end an item; the caller casts to unsigned
// char so high bytes land above '~'.
bool isDelimiter(unsigned char c) { return c <= ' ' || c > '~'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '-' || c == '+'; }
bool isNumberChar(char c) { return isDigit(c) || isSign(c) || c == '.'; }

class Scanner {
public:
    explicit Scanner(ParsedLine& out) : out_(out) {}

    // Apostrophes toggle quoting and are never stored. Outside quotes, letters go to the pending
    // text while digits keep building the pending number, so both can grow side by side until a
    // separator: "R13" stores R, then 13.
    void run(const std::string& line)
    {
        const std::size_t n = line.size();
        for (std::size_t i = 0; i < n; ++i) {
            char c = line[i];
            // Past the end of the line a blank stands in, so a final sign with text pending is
            // added to the text.
            char next = i + 1 < n ? line[i + 1] : ' ';
            if (c == '\'') {
                quoted_ = !quoted_;
                continue;
            }
            if (quoted_) {
                addText(c);
                continue;
            }
            if (isDelimiter(static_cast<unsigned char>(c))) {
                endItem();
                continue;
            }
            if (!isNumberChar(c)) {
                if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && exponentFollows(line, i)) {
                    i = readExponent(line, i);
                    continue;
                }
                addText(c);
                continue;
            }
            if (isDigit(c)) {
                // Digits accumulate in single precision: in "2.5" the 2 is built first, the point
                // starts the fraction, and the 5 adds 5/10 once scale_ reaches 10.
                float d = static_cast<float>(c - '0');
                if (fraction_) {
                    scale_ *= 10.0f;
                    value_ += d / scale_;
                } else {
                    value_ = 10.0f * value_ + d;
                }
                ++digits_;
                continue;
            }
            if (c == '.') {
                // A point before any digit is remembered so endItem can report it if no digit
                // follows; a point after fraction digits only records secondPoint and is otherwise
                // ignored.
                if (digits_ == 0)
                    pointAt_ = static_cast<int>(i) + 1;
                else if (fraction_ && out_.secondPoint == 0)
                    out_.secondPoint = static_cast<int>(i) + 1;
                fraction_ = true;
                continue;
            }
            // A sign.
            bool minus = c == '-';
            // Digits already read end that number, so "5-3" gives 5 and then a number opened by
            // the minus.
            if (digits_ > 0) {
                endItem();
                takeSign(minus, i);
            } else if (textLen_ == 0) {
                // With nothing pending, the sign opens a number; after a lone point it is stranded
                // instead.
                if (!fraction_)
                    takeSign(minus, i);
                else
                    strand(i); // after a point: "-.-5"
            } else if (isDigit(next)) {
                endItem();
                takeSign(minus, i);
            } else if (next == '.') {
                fraction_ = true;
                ++i;
                pointAt_ = static_cast<int>(i) + 1;
            } else if (next == '\'') {
                // dropped
            } else {
                // A letter, a blank, another sign or the end of the line
                // after it: the sign belongs to the text.
                addText(c);
            }
        }
        endItem();
    }

private:
    // "E" right after the digits of a number, followed by digits with an
    // optional sign, is an exponent.
    bool exponentFollows(const std::string& line, std::size_t i) const
    {
        // With text pending, E is only a letter: "R1E5" gives the text RE and the number 15.
        if (digits_ == 0 || textLen_ > 0)
            return false;
        std::size_t j = i + 1;
        if (j < line.size() && isSign(line[j]))
            ++j;
        return j < line.size() && isDigit(line[j]);
    }

    std::size_t readExponent(const std::string& line, std::size_t i)
    {
        std::size_t j = i + 1;
        bool eneg = false;
        if (isSign(line[j]))
            eneg = line[j++] == '-';
        int e = 0;
        // Once e reaches 1000, further digits are still consumed but no longer added, so int
        // cannot overflow; such an exponent still drives the value out of float range in endItem.
        while (j < line.size() && isDigit(line[j])) {
            if (e < 1000)
                e = e * 10 + (line[j] - '0');
            ++j;
        }
        exponent_ = eneg ? -e : e;
        // Returns the last exponent character so the loop's ++i resumes after it; the number stays
        // pending and endItem applies the exponent.
        return j - 1;
    }

    // A sign opens a number: a second one before its digits strands the first.
    void takeSign(bool minus, std::size_t i)
    {
        // signAt_ is 1-based, so subtracting 1 hands strand the 0-based index it expects.
        if (signAt_ != 0)
            strand(static_cast<std::size_t>(signAt_ - 1));
        negative_ = minus;
        signAt_ = static_cast<int>(i) + 1;
    }

    void strand(std::size_t i)
    {
        // Only the first stranded sign of a line is kept.
        if (out_.strandedSign == 0)
            out_.strandedSign = static_cast<int>(i) + 1;
    }

    void addText(char c)
    {
        // Characters past the 80th in one text are dropped.
        if (textLen_ < 80)
            text_[textLen_++] = c;
    }

    void endItem()
    {
        // A pending text is stored before the pending number, so each list keeps the order of the
        // line.
        if (digits_ == 0 && fraction_ && out_.lonePoint == 0)
            out_.lonePoint = pointAt_;
        if (digits_ == 0 && signAt_ != 0) {
            // A sign whose digits never came reads as nothing, and must not
            // carry over to the next number.
            strand(static_cast<std::size_t>(signAt_ - 1));
            negative_ = false;
            signAt_ = 0;
            fraction_ = false;
        }
        if (textLen_ > 0) {
            if (out_.ntext >= 20)
                return; // the text stays pending; nothing more is stored
            // Items are stored from index 1, since ntext is raised before use.
            out_.text[++out_.ntext] = padRight(std::string_view(text_, textLen_), 54);
            textLen_ = 0;
        }
        if (digits_ > 0) {
            // Numbers past the 32nd are read and discarded, but the state still resets below so
            // the next number starts clean.
            if (out_.nnum < 32) {
                double v = value_;
                if (exponent_ != 0)
                    v *= std::pow(10.0, exponent_);
                // Too many digits or too large an exponent: never infinity.
                if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) {
                    // The negated comparison also catches NaN. A long digit run can overflow
                    // value_ to infinity, and E9999 gives an infinite power; either stores 0 and
                    // records nnum + 1, the position this number takes.
                    v = 0.0;
                    if (out_.unfit == 0)
                        out_.unfit = out_.nnum + 1;
                } else if (exponent_ != 0) {
                    // With an exponent the product is rounded to float, so these numbers carry the
                    // same single precision as digit-only ones.
                    v = static_cast<float>(v);
                }
                // The sign is applied last: -1.5E3 stores -1500.
                out_.val[++out_.nnum] = negative_ ? -v : v;
            }
            value_ = 0.0f;
            scale_ = 1.0f;
            digits_ = 0;
            fraction_ = false;
            negative_ = false;
            signAt_ = 0;
            exponent_ = 0;
        }
    }

    ParsedLine& out_;
    char text_[80] = {};
    int textLen_ = 0;
    float value_ = 0.0f;
    float scale_ = 1.0f;
    int digits_ = 0;
    bool fraction_ = false;
    bool negative_ = false;
    int exponent_ = 0;
    int pointAt_ = 0;
    int signAt_ = 0; // 1-based column of the sign of the number being read
    bool quoted_ = false;
};

} // namespace

void FREAD(std::string_view line, ParsedLine& out)
{
    // A fresh ParsedLine clears counts and diagnostics from an earlier call; filling each text
    // slot with 54 blanks makes unused entries read blank.
    out = ParsedLine();
    for (auto& t : out.text)
        t.assign(54, ' ');
    // Columns past LineWidth are ignored.
    std::string l(line.substr(0, std::min<std::size_t>(line.size(), LineWidth)));
    Scanner(out).run(l);
}

ParsedLine FREAD(std::string_view line)
{
    ParsedLine p;
    FREAD(line, p);
    return p;
}

void FORM(OutFile& monitor, int mode, int section, int errors)
{
    // Sections outside 1..8 write nothing.
    if (section < 1 || section > 8)
        return;
    const char* name = InputSectionNames[static_cast<std::size_t>(section - 1)];
    // Mode 2 writes the completion line, the error count in five columns, and a blank line.
    if (mode == 2) {
        monitor.line(FixedLine().T(10).A("Input Completed for ").A(name));
        monitor.line(FixedLine().T(15).A("Results: ").I(errors, 5).A(" ERRORS DETECTED."));
        monitor.line();
    } else {
        monitor.line(FixedLine().T(5).A("**** Processing Input For ").A(name));
    }
}

char UPCASE(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only the first character changes: "abc" becomes "Abc"; an empty string is returned as is.
std::string UPCASE(std::string_view in)
{
    std::string out(in);
    if (!out.empty())
        out[0] = UPCASE(out[0]);
    return out;
}

// Digits of |n| fill from the right and stop after three: 7 gives "--7", -45 gives "-45" (the dash
// there is filler), 1234 gives "234", and 0 gives "--0" because the do-while always writes one
// digit.
std::string CHRMOD(int n)
{
    std::string s = "---";
    int v = n < 0 ? -n : n;
    int pos = 2;
    do {
        s[static_cast<std::size_t>(pos)] = static_cast<char>('0' + v % 10);
        v /= 10;
        --pos;
    } while (v > 0 && pos >= 0);
    return s;
}

std::vector<std::string> listItems(std::string_view line)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        // A comma only separates, so empty fields give no item: "a,,b" gives a and b.
        if (line[i] == ',') {
            ++i;
            continue;
        }
        std::string item;
        if (line[i] == '\'' || line[i] == '"') {
            const char q = line[i++];
            while (i < n) {
                if (line[i] == q) {
                    // A doubled mark adds one mark and scanning goes on; an unclosed quote takes
                    // the rest of the line.
                    if (i + 1 < n && line[i + 1] == q) {
                        item += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += line[i++];
            }
        } else {
            // An unquoted word runs up to a blank, tab or comma, and any quote marks inside it are
            // kept.
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != ',')
                item += line[i++];
        }
        items.push_back(item);
    }
    return items;
}

} // namespace tavo
