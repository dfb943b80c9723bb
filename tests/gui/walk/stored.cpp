#include "stored.h"
#include "tags.h"

#include "gui/sketch/sketchmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <type_traits>

namespace korvelt::walk {

namespace {

std::string Trim(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// A project line's label (its first ten columns) and value.
std::pair<std::string, std::string> Labelled(const std::string& line)
{
    return {Trim(line.substr(0, std::min<std::size_t>(10, line.size()))),
            line.size() > 10 ? Trim(line.substr(10)) : std::string()};
}

// A number as text, or nullopt-like NaN.
double Number(const std::string& s)
{
    const std::string t = Trim(s);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return t.empty() || end == t.c_str() || *end ? std::nan("") : v;
}

// Roofs and slabs stand on no side of the plan.
bool IsWall(const std::string& exposure)
{
    const double e = Number(exposure);
    return std::isfinite(e) && e != 6 && e != 7 && e <= 70;
}

// A wall's orientation less the building's turn, in whole degrees.
std::string Unturned(const std::string& orientation, double turn)
{
    const double o = Number(orientation);
    if (!std::isfinite(o) || !std::isfinite(turn))
        return orientation;
    const long d = ((std::lround(o - turn) % 360) + 360) % 360;
    return std::to_string(d) + " (turned)";
}

// The kind a key belongs to, for the count of what was put to the test.
std::string KindOf(const std::string& key, const std::string& window)
{
    if (key.find("|Win. Area") != std::string::npos && window == "zoneform")
        return "a glass area typed in a zone window";
    if (key == "info||FloorArea" && window == "projectinfo")
        return "a floor area typed in Project Information";
    if (key == "info||Location" && (window == "projectinfo" || window == "weather"))
        return "a location stored through Project Information";
    if (StartsWith(key, "weather||DesTemps") && window == "runsim")
        return "a design temperature typed in the run window";
    return {};
}

// Whether storing `key` is the business of a window of class `window`:
// then a change it makes is the user typing over the value. Windows not
// named here may store anything.
bool Owns(const std::string& window, const std::string& key)
{
    const auto section = key.substr(0, key.find('|'));
    const auto label = key.substr(key.rfind('|') + 1);
    auto labelIn = [&label](std::initializer_list<const char*> labels) {
        return std::any_of(labels.begin(), labels.end(), [&label](const char* l) { return label == l; });
    };
    // A zone's geometry comes from its drawing: the sketch sizes, shares,
    // shades and turns it, and makes or removes the walls of a zone.
    auto geometry = [&] {
        return section == "matrix" ||
               (section == "zone" && labelIn({"Flr. Area", "Zone Name", "Wall Area", "WallOrien", "Win. Area",
                                              "Ext. Shd.", "Surf Exp.", "Rf/Wl Slp"}));
    };
    // The main window picks the energy code.
    if (window == "mainmenu" || window == "mainform")
        return key == "info||Code Num";
    if (window == "projectinfo")
        return section == "info" || section == "weather" || (section == "matrix" && label == "Rotation");
    if (window == "weather")
        return section == "weather" || key == "info||Location" || key == "info||Code Num";
    if (window == "Economicsform" || window == "Demandcharge")
        return section == "econ";
    if (window == "DrawForm")
        return geometry();
    // The sizer gives glass and overhangs, and the drawing it was opened from.
    if (window == "WinAreaSel")
        return geometry() || (section == "zone" && labelIn({"Window Ht", "Sill High"}));
    if (window == "zoneform")
        return section == "zone" || section == "catalog" || section == "profile";
    // Project Information's lines are typed there (the location and the code
    // are also picked elsewhere); another window that writes one derives it.
    if (section == "info")
        return label == "Code Num";
    if (window == "zonename")
        return section == "zone";
    return true;
}

}  // namespace

StoredValues ReadStoredValues(const std::string& project)
{
    StoredValues out;
    std::istringstream in(project);
    std::string section = "info", owner, heading;
    int weatherLine = 0, level = 0;
    double turn = 0;
    std::map<std::string, std::string> row;  // the surface row being read
    auto endRow = [&] {
        if (row.empty())
            return;
        for (auto [label, value] : row) {
            if (label == "WallOrien" && IsWall(row["Surf Exp."]))
                value = Unturned(value, turn);
            out.rows[owner + "|" + label].insert(value);
        }
        row.clear();
    };
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (first)
            continue;
        // Headings that open a section.
        if (StartsWith(line, "WEATHER")) {
            section = "weather";
            weatherLine = 0;
            const auto eq = line.find('=');
            out.fields["weather||CLzone"] = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
            continue;
        }
        static const std::pair<const char*, const char*> headings[] = {
            {"ECONOMICS", "econ"}, {"WALL AND ROOF PROPERTIES", "catalog wall"}, {"WINDOW PROPERTIES", "catalog window"},
            {"PROFILES", "profile"}, {"ZONES", "zone"}, {"BUILDING MATRIX", "matrix"}};
        bool opened = false;
        for (const auto& [text, name] : headings)
            if (StartsWith(line, text)) {
                endRow();
                section = name;
                owner.clear();
                opened = true;
            }
        if (opened)
            continue;
        const auto [label, value] = Labelled(line);
        if (section == "info") {
            out.fields["info||" + label] = value;
            if (label == "Orient.")
                turn = Number(value);
        } else if (section == "weather") {
            ++weatherLine;
            if (StartsWith(line, "DesTemps:")) {
                std::istringstream t(line.substr(9));
                int k = 0;
                for (std::string v; t >> v;)
                    out.fields["weather||DesTemps " + std::to_string(++k)] = v;
            } else if (weatherLine == 2) {
                out.fields["weather||station"] = Trim(line);
            } else if (const auto colon = line.find(':'); colon != std::string::npos && colon < 10) {
                out.fields["weather||" + line.substr(0, colon)] = Trim(line.substr(colon + 1));
            } else if (weatherLine == 1) {
                out.fields["weather||degree days"] = Trim(line);
            }
        } else if (section == "econ") {
            out.fields["econ||" + label] = value;
        } else if (section.rfind("catalog", 0) == 0) {
            if (label == "ID. #")
                owner = value;
            else if (line != "9999")
                out.fields["catalog|" + section.substr(8) + " " + owner + "|" + label] = value;
        } else if (section == "profile") {
            if (line == "99")
                owner.clear();
            else if (!line.empty() && line[0] == ' ')
                owner = heading + " " + Trim(line.substr(0, 4)), out.fields["profile|" + owner + "|name"] = Trim(line.substr(4));
            else if (!line.empty() && line[0] == '"')
                out.fields["profile|" + owner + "|" + line.substr(0, line.find('"', 1) + 1)] =
                    Trim(line.substr(line.find('"', 1) + 1));
            else
                heading = line;
        } else if (section == "zone") {
            if (label == "Zone No.") {
                endRow();
                owner = "zone|" + value;
                out.zones.insert(value);
            } else if (line == "9999") {
                endRow();
            } else if (label == "Wall ID." || !row.empty()) {
                if (label == "Wall ID.")
                    endRow();
                row[label] = value;
            } else if (!owner.empty()) {
                out.fields[owner + "|" + label] = value;
            }
        } else if (section == "matrix") {
            // Each level's block begins with its grid size.
            if (StartsWith(line, "Grid Size"))
                owner = "level " + std::to_string(++level);
            if (const auto colon = line.find(':'); colon != std::string::npos)
                out.fields["matrix|" + owner + "|" + Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
            else
                out.fields["matrix|" + owner + "|plan"] += line + "/";
        }
    }
    endRow();
    return out;
}

std::string SketchAndProjectDisagree(const std::string& project, const std::set<std::string>& typedAreas)
{
    const StoredValues v = ReadStoredValues(project);
    double zoneArea = 0, levelArea = 0;
    std::set<std::string> drawn;
    for (const auto& [key, value] : v.fields) {
        const auto label = key.substr(key.rfind('|') + 1);
        if (StartsWith(key, "zone|") && label == "Flr. Area") {
            zoneArea += Number(value);
        } else if (StartsWith(key, "matrix|") && label == "Floor Area") {
            levelArea += Number(value);
        } else if (StartsWith(key, "matrix|") && label == "plan") {
            // The zones drawn on the level, by the key a conversion gives them.
            const std::string level = key.substr(13, key.find('|', 13) - 13);
            for (char c : value)
                if (c != '/' && CellValue(c) > 0)
                    drawn.insert(level + "-" + std::to_string(CellValue(c)));
        }
    }
    if (drawn.empty())
        return {};  // a project not drawn
    for (const std::string& zone : drawn)
        if (!v.zones.count(zone))
            return "zone " + zone + " is drawn in the sketch and the project has no such zone";
    for (const std::string& zone : v.zones)
        if (!drawn.count(zone))
            return "the project has zone " + zone + ", which the sketch does not draw";
    // Each zone's area is printed to a whole unit at most; a zone whose
    // area the user typed keeps it whatever the drawing says.
    if (typedAreas.empty() && !(std::abs(zoneArea - levelArea) <= 0.5 * static_cast<double>(v.zones.size()) + 1e-6))
        return "the zones' floor areas add up to " + std::to_string(zoneArea) + " and the sketch's levels to " +
               std::to_string(levelArea);
    const auto orient = v.fields.find("info||Orient.");
    for (const auto& [key, value] : v.fields)
        if (StartsWith(key, "matrix|") && key.substr(key.rfind('|') + 1) == "Rotation" && orient != v.fields.end() &&
            !(std::abs(Number(value) - Number(orient->second)) < 0.05))
            return "the sketch is turned " + value + " and the project " + orient->second;
    return {};
}

const std::vector<std::string>& StoredWatch::countedKinds()
{
    static const std::vector<std::string> kinds = {
        "a glass area typed in a zone window", "a floor area typed in Project Information",
        "a location stored through Project Information", "a design temperature typed in the run window"};
    return kinds;
}

std::set<std::string> StoredWatch::typedZoneAreas() const
{
    std::set<std::string> zones;
    for (const auto& [key, s] : fields_)
        if (StartsWith(key, "zone|") && key.substr(key.rfind('|') + 1) == "Flr. Area" && s.window != "DrawForm" &&
            s.window != "WinAreaSel")
            zones.insert(key.substr(5, key.find('|', 5) - 5));
    return zones;
}

std::set<std::string> StoredWatch::typedRowZones() const
{
    std::set<std::string> zones;
    for (const auto& [key, values] : rows_) {
        const std::string label = key.substr(key.rfind('|') + 1);
        if (StartsWith(key, "zone|") && (label == "Wall Area" || label == "Surf Exp.") &&
            std::any_of(values.begin(), values.end(),
                        [](const auto& v) { return v.second.window != "DrawForm" && v.second.window != "WinAreaSel"; }))
            zones.insert(key.substr(5, key.find('|', 5) - 5));
    }
    return zones;
}

void StoredWatch::reset()
{
    fields_.clear();
    rows_.clear();
    before_ = {};
    project_.clear();
    identity_.clear();
}

void StoredWatch::learnZoneFields(const std::string& was, const std::string& now, int step, const std::string& line)
{
    const StoredValues a = ReadStoredValues(was), b = ReadStoredValues(now);
    for (const auto& [key, value] : b.fields) {
        const auto held = a.fields.find(key);
        if (StartsWith(key, "zone|") && (held == a.fields.end() || held->second != value)) {
            fields_[key] = {value, "zoneform", step, line};
            ++learned_;
        }
    }
    before_ = b;
    project_ = now;
}

void StoredWatch::before(const std::string& project, const std::string& identity)
{
    if (identity != identity_) {
        fields_.clear();
        rows_.clear();
    }
    identity_ = identity;
    // With no project in hand (a window stands in for the main one) the
    // last one seen stays the base: the step that brings it back stored
    // only what differs from it, not every value it holds.
    if (!project.empty() && project != project_) {
        before_ = ReadStoredValues(project);
        project_ = project;
    }
}

std::string StoredWatch::after(const std::string& project, const std::string& identity, const std::string& window,
                               int step, const std::string& line, const std::vector<std::string>& yesTo,
                               const std::map<std::string, std::string>& defaults, bool putBack,
                               const std::vector<int>& levelsMoved)
{
    if (identity != identity_) {
        fields_.clear();
        rows_.clear();
        identity_ = identity;
        before_ = {};
        project_.clear();
        return {};
    }
    // No project to read: what was learned waits for the next one read.
    if (project.empty() || project == project_)
        return {};
    const StoredValues now = ReadStoredValues(project);
    auto zoneOf = [](const std::string& key) {
        return StartsWith(key, "zone|") ? key.substr(5, key.find('|', 5) - 5) : std::string();
    };
    // Zones whose level moved down take their values to their keys now;
    // a question of the step named them by the keys they had. Those of a
    // level gone go with it (the question named them).
    std::map<std::string, std::string> askedAs;
    auto follow = [&](auto& byKey) {
        std::remove_reference_t<decltype(byKey)> moved;
        for (auto& [key, v] : byKey) {
            const std::string zone = zoneOf(key);
            if (zone.empty()) {
                moved.emplace(key, std::move(v));
                continue;
            }
            const std::string now = TagNowKey(zone, levelsMoved);
            if (now.empty())
                continue;
            askedAs[now] = zone;
            moved.emplace("zone|" + now + key.substr(5 + zone.size()), std::move(v));
        }
        byKey = std::move(moved);
    };
    if (!levelsMoved.empty()) {
        follow(fields_);
        follow(rows_);
    }
    // A question answered yes that named the value's zone, or the
    // Economics for one of theirs (an alert before a building-type pick
    // names neither), or for another value of no zone any question
    // answered yes.
    auto forgiven = [&](const std::string& key) {
        const auto asked = askedAs.find(zoneOf(key));
        const std::string zone = asked == askedAs.end() ? zoneOf(key) : asked->second;
        const bool economics = StartsWith(key, "econ|");
        return std::any_of(yesTo.begin(), yesTo.end(), [&zone, economics](const std::string& m) {
            if (economics)
                return m.find("Economics") != std::string::npos;
            return zone.empty() || m.find("Zone " + zone + " ") != std::string::npos ||
                   m.find("zone " + zone + " ") != std::string::npos;
        });
    };
    auto count = [this](const std::string& key, const Stored& s) {
        if (const std::string kind = KindOf(key, s.window); !kind.empty())
            ++checked_[kind];
        ++checked_[""];
    };
    std::string lost;
    auto breach = [&](const std::string& what, const Stored& s, const std::string& is) {
        if (lost.empty())
            lost = what + " " + s.value + " stored by step " + std::to_string(s.step) + " (" + s.line + ") is " + is +
                   " after step " + std::to_string(step) + " (" + line + "), and no question named it";
    };
    // The values stored before: each still there, or typed over.
    for (auto it = fields_.begin(); it != fields_.end();) {
        const auto& [key, s] = *it;
        const auto there = now.fields.find(key);
        const std::string zone = zoneOf(key);
        if (!zone.empty() && !now.zones.count(zone)) {
            it = fields_.erase(it);
            continue;
        }
        count(key, s);
        if (there != now.fields.end() && there->second == s.value) {
            ++it;
            continue;
        }
        const auto d = defaults.find(key);
        const bool untyped = d != defaults.end() && d->second == s.value;
        if (!Owns(window, key) && !forgiven(key) && !untyped)
            breach("the " + key, s, there == now.fields.end() ? "gone" : "\"" + there->second + "\"");
        it = fields_.erase(it);
    }
    for (auto& [key, values] : rows_) {
        const std::string zone = zoneOf(key);
        const auto there = now.rows.find(key);
        for (auto it = values.begin(); it != values.end();) {
            const auto& [value, s] = *it;
            if (!now.zones.count(zone)) {
                it = values.erase(it);
                continue;
            }
            count(key, s);
            if (there != now.rows.end() && there->second.count(value)) {
                ++it;
                continue;
            }
            if (!Owns(window, key) && !forgiven(key))
                breach("the " + key + " of a surface row", s, "in no row of its zone");
            it = values.erase(it);
        }
    }
    // What this step stored: each value that changed, where storing it is
    // the window's business (a Cancel that puts back what the window's
    // steps stored stores nothing).
    for (const auto& [key, value] : now.fields) {
        if (putBack)
            break;
        const auto was = before_.fields.find(key);
        if ((was == before_.fields.end() || was->second != value) && Owns(window, key)) {
            fields_[key] = {value, window, step, line};
            ++learned_;
        }
    }
    for (const auto& [key, values] : now.rows) {
        if (putBack)
            break;
        const auto was = before_.rows.find(key);
        for (const std::string& value : values)
            if ((was == before_.rows.end() || !was->second.count(value)) && Owns(window, key)) {
                rows_[key][value] = {value, window, step, line};
                ++learned_;
            }
    }
    before_ = now;
    project_ = project;
    return lost;
}

}  // namespace korvelt::walk
