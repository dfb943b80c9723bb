#pragma once
// What a project file says, line by line, independent of how its numbers
// are spelt: each line as its label (the one of the layout it carries,
// blanks and letter case aside) and its items, a number as its value. Two
// files that say the same give equal lists, so that a save can be compared
// with the file that was opened.
#include "gui/project/textconv.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace korvelt::test {

inline const std::vector<std::string>& LayoutLabels()
{
    static const std::vector<std::string> labels = {
        "Bld. Type", "Proj.Name", "Proj.Desc", "Location", "Dsgn. Stg", "Schm. Num", "Con. Year", "Orient.",
        "FloorArea", "Con. Cost", "Occ. Days", "An Hldays", "Code Num", "DB Ave:", "Ave Std:", "DB Max:", "Max Std:",
        "DP Ave:", "DP Std:", "Solar:", "Wind:", "DesTemps:", "Econ.Life", "Mech.Life", "SolarLife", "Disc.Rate",
        "Cost Esc.", "Elec.Cost", "Elec.Esc.", "Gas  Cost", "Gas  Esc.", "WaterCost", "WaterEsc.", "DemCharge",
        "DemChgRate", "ID. #", "Descript.", "U-Factor", "Solar Abs", "Time Lag", "Dec. Fact", "Ins. Cost", "S.H.G.C.",
        "Emissiv.", "DL. Trans", "Zone No.", "Zone Name", "Flr. Area", "Int. Mass", "No.People", "Occ. Prof",
        "HW/person", "HW.  Prof", "OA CFM", "Lite Type", "Cost/sqft", "Watt/sqft", "Lite Prof", "Receptacle",
        "Recep.Prof", "Fan Prof", "Clg. Stat", "Htg. Stat", "HVAC Type", "Htg. Type", "Nat. Vent", "CFM/sqft.",
        "Inf. Rate", "Daylight", "DL Depth", "Target FC", "Econ.Cycle", "Stat.Pres", "Cool SEER", "Heat COP",
        "1st Cost", "Maint Cost", "Wall ID.", "Wall Area", "WallOrien", "Surf Exp.", "Ext. Shd.", "Window ID",
        "Win. Area", "Rf/Wl Slp", "S/W/B", "Ven. Blnd", "DiffTrans", "Sill High", "Window Ht", "Grnd Refl",
        "OA lit/s", "Cost/sq.m", "Watt/sq.m", "l/s/sq.m.", "Clg. TStat", "Htg. TStat"};
    return labels;
}

// The label of the layout that columns 1 to 10 hold, with where its value
// begins; empty when they hold none.
inline std::pair<std::string, std::size_t> LayoutLabelOf(const std::string& line)
{
    std::pair<std::string, std::size_t> best;
    for (const std::string& label : LayoutLabels()) {
        std::size_t i = 0;
        bool ok = true;
        for (char want : label) {
            if (want == ' ')
                continue;
            while (i < line.size() && line[i] == ' ')
                ++i;
            if (i >= line.size() || std::toupper(static_cast<unsigned char>(line[i])) !=
                                        std::toupper(static_cast<unsigned char>(want))) {
                ok = false;
                break;
            }
            ++i;
        }
        if (ok && i <= 10 && label.size() > best.first.size())
            best = {label, 10};
    }
    return best;
}

inline std::string SaidItems(const std::string& input)
{
    // A tab separates items as a blank does.
    std::string text = input;
    for (char& c : text)
        if (c == '\t')
            c = ' ';
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i == start)
            break;
        std::string item = text.substr(start, i - start);
        double v = 0;
        if (IsNumericText(item, &v)) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.7g", v == 0 ? 0.0 : v);
            item = buf;
        }
        out += (out.empty() ? "" : " ") + item;
    }
    return out;
}

inline std::vector<std::pair<std::string, std::string>> LabelledValues(const std::vector<std::string>& lines)
{
    std::vector<std::pair<std::string, std::string>> out;
    // The profile types' titles are the program's own: the writer puts its
    // titles in their place, and only the place counts.
    bool inProfiles = false, titleNext = false;
    for (const std::string& line : lines) {
        std::string day = SaidItems(line.substr(0, std::min<std::size_t>(10, line.size())));
        std::erase(day, '"');
        for (char& c : day)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Section headings are the program's own texts after their keyword.
        for (const char* keyword : {"WALL", "WIND", "PROFILES"}) {
            if (line.rfind(keyword, 0) == 0) {
                out.emplace_back("heading", keyword);
                break;
            }
        }
        if (!out.empty() && out.back().first == "heading" && line.rfind(out.back().second, 0) == 0) {
            if (line.rfind("PROFILES", 0) == 0)
                inProfiles = titleNext = true;
            continue;
        }
        if (line.rfind("PROFILES", 0) == 0)
            inProfiles = titleNext = true;
        else if (line == "ZONES")
            inProfiles = titleNext = false;
        else if (titleNext) {
            titleNext = false;
            out.emplace_back("title", "");
            continue;
        } else if (inProfiles && SaidItems(line) == "99")
            titleNext = true;
        else if (inProfiles && !line.empty() && day != "M-F" && day != "SAT" && day != "SUN") {
            // A profile's number; its name is the program's own as well.
            const std::string items = SaidItems(line.substr(0, 3));
            out.emplace_back("profile", items);
            continue;
        }
        if (inProfiles && (day == "M-F" || day == "SAT" || day == "SUN")) {
            // A day line: its day in quotes, the quotes as the readers take them.
            out.emplace_back(day, SaidItems(line.size() > 10 ? line.substr(10) : std::string()));
            continue;
        }
        const auto [label, at] = LayoutLabelOf(line);
        if (label.empty())
            out.emplace_back("", SaidItems(line));
        else
        {
            // A blank number field reads as 0 (the writer writes the 0).
            const std::string items = SaidItems(line.size() > at ? line.substr(at) : std::string());
            out.emplace_back(label, items.empty() ? "0" : items);
        }
    }
    // A library is a set of records by id: the writer puts them in the
    // order of their ids.
    for (std::size_t i = 0; i < out.size();) {
        if (out[i].first != "ID. #") {
            ++i;
            continue;
        }
        std::vector<std::vector<std::pair<std::string, std::string>>> records;
        std::size_t j = i;
        while (j + 7 <= out.size() && out[j].first == "ID. #") {
            records.emplace_back(out.begin() + static_cast<long>(j), out.begin() + static_cast<long>(j + 7));
            j += 7;
        }
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return std::atof(a[0].second.c_str()) < std::atof(b[0].second.c_str());
        });
        std::size_t k = i;
        for (const auto& r : records)
            for (const auto& e : r)
                out[k++] = e;
        i = j > i ? j : i + 1;
    }
    // Empty lines at the end say nothing.
    while (!out.empty() && out.back().first.empty() && out.back().second.empty())
        out.pop_back();
    return out;
}

// The first line where two lists differ, shown for a failure; empty when
// they are equal.
inline std::string FirstDifference(const std::vector<std::pair<std::string, std::string>>& a,
                                   const std::vector<std::pair<std::string, std::string>>& b)
{
    std::size_t d = 0;
    while (d < a.size() && d < b.size() && a[d] == b[d])
        ++d;
    if (d == a.size() && d == b.size())
        return {};
    auto item = [](const auto& v, std::size_t i) {
        return i < v.size() ? v[i].first + "|" + v[i].second : std::string("(none)");
    };
    return "line " + std::to_string(d + 1) + ": \"" + item(a, d) + "\" against \"" + item(b, d) + "\"";
}

}  // namespace korvelt::test
