#pragma once
// What a trip into the other unit system and back may change in a project
// file: each field's own rounding in both systems, by line label.
#include "gui/project/textconv.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace korvelt::test {

// The numbers of a line, in order (a minus only right before digits).
inline std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> out;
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
        out.push_back(TextValue(text.substr(i, j - i)));
        i = j;
    }
    return out;
}

// What one I-P -> SI -> I-P trip may change, by line label: the SI rounding
// times the factor back plus the I-P rounding.
// An SI file's own lines (an SI -> I-P -> SI trip) take the I-P rounding
// times the factor back.
inline double Tolerance(const std::string& label, bool si = false)
{
    static const std::vector<std::pair<std::string, double>> siRows = {
        {"OA lit/s  ", 0.08}, {"Cost/sq.m ", 0.06}, {"Watt/sq.m ", 0.06}, {"Receptacle", 0.06}};
    for (const auto& r : siRows) {
        if (si && label.rfind(r.first, 0) == 0) {
            return r.second;
        }
    }
    static const std::vector<std::pair<std::string, double>> rows = {
        {"FloorArea ", 5.5},   {"Con. Cost ", 0.1},   {"Gas  Cost ", 0.02},  {"WaterCost ", 0.02},
        {"U-Factor  ", 0.001}, {"Ins. Cost ", 0.01},  {"Flr. Area ", 5.5},   {"Int. Mass ", 0.07},
        {"HW/person ", 0.07},  {"OA CFM    ", 0.16},  {"Cost/sqft ", 0.006}, {"Watt/sqft ", 0.006},
        {"Receptacle", 0.006}, {"CFM/sqft. ", 0.06},  {"DL Depth  ", 0.22},  {"Target FC ", 0.55},
        {"Stat.Pres ", 0.06},  {"Cool SEER ", 0.22},  {"Wall Area ", 5.5},   {"Win. Area ", 5.5},
        {"Sill High ", 0.22},  {"Window Ht ", 0.22},  {"DB Ave:   ", 0.15},  {"Ave Std:  ", 0.15},
        {"DB Max:   ", 0.15},  {"Max Std:  ", 0.15},  {"DP Ave:   ", 0.15},  {"DP Std:   ", 0.15},
        {"Solar:    ", 0.6},   {"Wind:     ", 0.2},   {"\"M-F\"", 1.4},      {"\"Sat\"", 1.4},
        {"\"Sun\"", 1.4},      {"Grid Size", 0.2},    {"Room Heigh", 0.2},   {"Floor Area", 5.5},
        {"Section Ar", 5.5},   {"ZoneName[", 0.2}};
    for (const auto& r : rows) {
        if (label.rfind(r.first, 0) == 0) {
            return r.second;
        }
    }
    return 1e-6;
}


// The values of two files of one layout that differ by more than their
// fields' rounding, one line each; empty when all keep.
inline std::vector<std::string> ValuesMovedBeyondRounding(const std::vector<std::string>& a,
                                                          const std::vector<std::string>& b)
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
        const std::string label = a[i].substr(0, 10);
        // Degree-days and elevation: whole numbers in I-P.
        const bool station = a[i].rfind("          HDD", 0) == 0 || (i > 0 && a[i - 1].rfind("          HDD", 0) == 0);
        const auto na = Numbers(a[i].rfind("ZoneName[", 0) == 0 ? a[i].substr(13) : a[i]);
        const auto nb = Numbers(b[i].rfind("ZoneName[", 0) == 0 ? b[i].substr(13) : b[i]);
        bool same = na.size() == nb.size();
        for (std::size_t k = 0; same && k < na.size(); ++k) {
            same = std::abs(na[k] - nb[k]) <= std::max(station ? 1.5 : 0.0, Tolerance(label, si));
        }
        if (!same) {
            moved.push_back("line " + std::to_string(i + 1) + ": " + a[i] + " | " + b[i]);
        }
    }
    return moved;
}

}  // namespace korvelt::test
