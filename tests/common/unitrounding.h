#pragma once
// What a trip into the other unit system and back may change in a project
// file, judged in the units of the file compared: half the last digit its
// print shows, plus what the other file's columns could not carry.
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace korvelt::test {

// The numbers of a line as printed, in order (a minus only right before
// digits).
inline std::vector<std::string> NumberTexts(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
                            (c == '-' && i + 1 < text.size() &&
                             (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.'));
        if (!starts) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) {
            ++j;
        }
        out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

inline std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> out;
    for (const std::string& t : NumberTexts(text))
        out.push_back(TextValue(t));
    return out;
}

// The print of one converted field: the decimals the converting writer
// prints at least in each system, the columns its number has (sign column
// included), and how many I-P units one SI unit is (near enough for a
// rounding).
struct PrintRow {
    const char* label;  // the line's first characters, I-P or SI label
    int ipDecimals;
    int siDecimals;
    int width;
    double ipPerSi;
};

// The fields the converting writers convert; every other number of a file
// comes back as it was.
inline const std::vector<PrintRow>& PrintRows()
{
    static const std::vector<PrintRow> rows = {
        {"FloorArea ", 1, 0, 9, 10.76391},      {"Con. Cost ", 1, 0, 9, 1 / 10.76391},
        {"Gas  Cost ", 2, 2, 9, 1 / 9.478181},  {"WaterCost ", 2, 2, 9, 1 / 0.264172},
        {"U-Factor  ", 3, 3, 10, 0.1761102},    {"Ins. Cost ", 2, 2, 10, 1 / 10.76391},
        {"Flr. Area ", 1, 0, 10, 10.76391},     {"Int. Mass ", 1, 1, 10, 0.2048161},
        {"HW/person ", 1, 1, 10, 0.264172},     {"OA CFM    ", 1, 1, 9, 1 / 0.47194744},
        {"OA lit/s  ", 1, 1, 9, 1 / 0.47194744}, {"Cost/sqft ", 2, 2, 10, 1 / 10.76391},
        {"Cost/sq.m ", 2, 2, 10, 1 / 10.76391}, {"Watt/sqft ", 2, 2, 10, 1 / 10.76391},
        {"Watt/sq.m ", 2, 2, 10, 1 / 10.76391}, {"Receptacle", 2, 2, 10, 1 / 10.76391},
        {"CFM/sqft. ", 1, 1, 10, 1 / 5.0799972}, {"l/s/sq.m. ", 1, 1, 10, 1 / 5.0799972},
        {"DL Depth  ", 1, 1, 10, 3.28084},      {"Target FC ", 0, 0, 10, 0.09290304},
        {"Stat.Pres ", 1, 1, 10, 1 / 248.8},    {"Cool SEER ", 1, 1, 10, 3.412141},
        {"Wall Area ", 1, 0, 10, 10.76391},     {"Win. Area ", 1, 0, 10, 10.76391},
        {"Sill High ", 1, 1, 10, 3.28084},      {"Window Ht ", 1, 1, 10, 3.28084},
        {"DB Ave:   ", 1, 1, 6, 1.8},           {"Ave Std:  ", 1, 1, 6, 1.8},
        {"DB Max:   ", 1, 1, 6, 1.8},           {"Max Std:  ", 1, 1, 6, 1.8},
        {"DP Ave:   ", 1, 1, 6, 1.8},           {"DP Std:   ", 1, 1, 6, 1.8},
        {"Solar:    ", 0, 0, 6, 0.08805507},    {"Wind:     ", 1, 1, 6, 2.236936},
        {"DesTemps: ", 1, 1, 7, 1.8},           {"\"M-F\"", 0, 0, 5, 1.8},
        {"\"Sat\"", 0, 0, 5, 1.8},              {"\"Sun\"", 0, 0, 5, 1.8},
        {"Grid Size", 4, 4, 10, 3.28084},       {"Room Heigh", 4, 4, 10, 3.28084},
        {"Floor Area", 1, 1, 10, 10.76391},     {"Section Ar", 1, 1, 10, 10.76391},
        {"ZoneName[", 4, 4, 7, 3.28084},         // the room height
        {"HDD", 0, 0, 12, 1.8},                 // the degree-day line
        {"station", 0, 1, 6, 3.28084},          // the elevation
    };
    return rows;
}

// An outside-air rate per area keeps three decimals in I-P, two in SI.
inline const PrintRow kOutsideAirPerArea{"CS", 3, 2, 9, 1 / 5.0799972};

// The row of line i of a file, or nullptr for a line the writers copy.
inline const PrintRow* PrintRowOf(const std::vector<std::string>& lines, std::size_t i)
{
    const std::string& line = lines[i];
    std::string key = line;
    if (line.rfind("          HDD", 0) == 0)
        key = "HDD";
    else if (i > 0 && lines[i - 1].rfind("          HDD", 0) == 0)
        key = "station";
    if ((key.rfind("OA CFM", 0) == 0 || key.rfind("OA lit/s", 0) == 0) && line.find("CS") != std::string::npos)
        return &kOutsideAirPerArea;
    for (const PrintRow& r : PrintRows())
        if (key.rfind(r.label, 0) == 0)
            return &r;
    return nullptr;
}

// Which numbers of a line of `count` numbers its row converts.
inline bool Converted(const PrintRow& row, std::size_t k, std::size_t count)
{
    const std::string label = row.label;
    if (label == "ZoneName[")
        return count >= 5 && k == count - 5;  // of the seven fields, the third
    if (label == "station")
        return k + 1 == count;
    return true;
}

// Half of the last decimal that `width` columns (a sign column among them)
// can give a value: what the other file could carry at most. A minus takes
// one more where a blank must stay before it (`minusTakesOne`).
inline double HalfOfWhatFits(double value, int width, bool minusTakesOne = true)
{
    const double a = std::abs(value);
    const int whole = a < 1 ? 0 : static_cast<int>(std::floor(std::log10(a))) + 1;
    const int decimals = std::max(0, width - 2 - whole - (value < 0 && minusTakesOne ? 1 : 0));
    return 0.5 * std::pow(10.0, -std::min(decimals, 6));
}

// How far the number `own` of a line may come back from the other units:
// half the last digit its print shows in its file's units (`si`), plus what
// the other file (`middle`, as it prints the number; empty when not known)
// could not carry in its columns, taken back to this file's units.
inline double RoundTripTolerance(const PrintRow* row, bool si, const std::string& own, const std::string& middle,
                                 std::size_t k, std::size_t count)
{
    if (row == nullptr || !Converted(*row, k, count))
        return 1e-9;
    const int printed = std::max(TextDecimals(own), si ? row->siDecimals : row->ipDecimals);
    double tolerance = 0.5 * std::pow(10.0, -printed);
    if (!middle.empty()) {
        const double back = si ? 1 / row->ipPerSi : row->ipPerSi;
        const bool month = row->width == 6 && std::string(row->label).find(':') != std::string::npos;
        // A month value comes back whole (a box refuses one that would
        // not) but where its minus would need the first of its six
        // columns, which a month line keeps blank; January's minus may
        // take it, the label's last blank parting it.
        if (!month)
            tolerance += HalfOfWhatFits(TextValue(middle), row->width) * back;
        else if (k != 0 && TextValue(middle) < 0)
            tolerance += HalfOfWhatFits(TextValue(middle), row->width) * back;
    }
    return tolerance * (1 + 1e-6) + 1e-9;
}

// The values of two files of one layout (`a` the original, `b` it after a
// trip through the other units, `middle` the file of that trip when known)
// that differ by more than their print allows, one line each; empty when
// all keep.
inline std::vector<std::string> ValuesMovedBeyondRounding(const std::vector<std::string>& a,
                                                          const std::vector<std::string>& b,
                                                          const std::vector<std::string>& middle = {})
{
    std::vector<std::string> moved;
    const bool si = !a.empty() && a[0].size() >= 2 && a[0].substr(a[0].size() - 2) == "SI";
    if (a.size() != b.size()) {
        moved.push_back("the files have " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " lines");
        return moved;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].rfind("PROFILES", 0) == 0) {
            continue;  // heading blanks differ by writer
        }
        const PrintRow* row = PrintRowOf(a, i);
        auto numbersOf = [](const std::string& line) {
            return NumberTexts(line.rfind("ZoneName[", 0) == 0 ? line.substr(std::min<std::size_t>(13, line.size())) : line);
        };
        const auto na = numbersOf(a[i]);
        const auto nb = numbersOf(b[i]);
        const auto nm = i < middle.size() ? numbersOf(middle[i]) : std::vector<std::string>{};
        bool same = na.size() == nb.size();
        for (std::size_t k = 0; same && k < na.size(); ++k) {
            const std::string m = nm.size() == na.size() ? nm[k] : std::string();
            same = std::abs(TextValue(na[k]) - TextValue(nb[k])) <= RoundTripTolerance(row, si, na[k], m, k, na.size());
        }
        if (!same) {
            moved.push_back("line " + std::to_string(i + 1) + ": " + a[i] + " | " + b[i]);
        }
    }
    return moved;
}

}  // namespace korvelt::test
