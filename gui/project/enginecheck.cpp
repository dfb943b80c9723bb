#include "gui/project/enginecheck.h"

#include "engine/driver/inputbounds.h"
#include "engine/driver/inputreader.h"
#include "engine/driver/storage.h"
#include "engine/driver/wthrd.h"
#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>

namespace korvelt {

namespace {

// A folder of its own for one read, gone when the read is over.
class ScratchFolder {
public:
    ScratchFolder()
    {
        static std::atomic<unsigned> serial{0};
        path_ = std::filesystem::temp_directory_path() /
                ("korvelt-check-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string Label(const std::vector<std::string>& lines, int line)
{
    if (line < 1 || line > static_cast<int>(lines.size()))
        return {};
    return lines[static_cast<std::size_t>(line - 1)].substr(0, 10);
}

std::string ValueText(const std::vector<std::string>& lines, int line)
{
    if (line < 1 || line > static_cast<int>(lines.size()))
        return {};
    const std::string& l = lines[static_cast<std::size_t>(line - 1)];
    return TrimBlanks(l.size() > 10 ? std::string_view(l).substr(10) : std::string_view());
}

// The line number an engine message names in the building input.
int MessageLine(const std::string& message)
{
    const std::string mark = "Tavo$.inp LINE ";
    const std::size_t at = message.find(mark);
    if (at == std::string::npos)
        return 0;
    int n = 0;
    const char* first = message.data() + at + mark.size();
    std::from_chars(first, message.data() + message.size(), n);
    return n;
}

// The message without its line numbers: the same fault moved by a line
// added above it is the same fault.
std::string Unplaced(std::string m)
{
    const std::string mark = "LINE ";
    for (std::size_t at = m.find(mark); at != std::string::npos; at = m.find(mark, at + 1)) {
        std::size_t end = at + mark.size();
        while (end < m.size() && std::isdigit(static_cast<unsigned char>(m[end])))
            ++end;
        m.erase(at + mark.size(), end - at - mark.size());
    }
    return m;
}

// Places a finding's line among the zones: the zone, and the surface.
void PlaceInZone(const std::vector<std::string>& lines, EngineFinding& f)
{
    int zoneStart = 0;
    for (int i = f.line; i >= 1; --i) {
        const std::string& l = lines[static_cast<std::size_t>(i - 1)];
        if (l.rfind("Zone No.", 0) == 0) {
            zoneStart = i;
            break;
        }
        if (l.rfind("ZONES", 0) == 0 || l.rfind("BUILDING MATRIX", 0) == 0 || l.rfind("9999", 0) == 0)
            if (i != f.line || l.rfind("9999", 0) != 0)
                return;
    }
    if (zoneStart == 0)
        return;
    f.zoneKey = ValueText(lines, zoneStart);
    f.zoneName = ValueText(lines, zoneStart + 1);
    f.zoneLine = f.line - zoneStart;
    int surface = 0;
    int surfaceStart = 0;
    for (int i = zoneStart; i <= f.line; ++i)
        if (lines[static_cast<std::size_t>(i - 1)].rfind("Wall ID.", 0) == 0) {
            ++surface;
            surfaceStart = i;
        }
    if (surface > 0) {
        f.surface = surface;
        f.surfaceLine = f.line - surfaceStart + 1;
    }
}

// The zone's "Zone No." line, for a message that names the zone by its key.
int ZoneLineOf(const std::vector<std::string>& lines, const std::string& key)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("Zone No.", 0) == 0 && ValueText(lines, static_cast<int>(i + 1)) == key)
            return static_cast<int>(i + 1);
    return 0;
}

// What stops the run at its set-up pass though the reader took it: glass
// larger than its wall (the reader itself refuses a zone the building
// matrix gives no floors).
void SetUpStops(const tavo::EngineStorage& s, const std::vector<std::string>& lines, std::vector<EngineFinding>& out)
{
    int first = 1;
    for (int z = 1; z <= s.zonesRead; ++z) {
        const tavo::Zone& zone = s.zones[static_cast<std::size_t>(z)];
        for (int i = first; i <= zone.lastSurface; ++i) {
            const tavo::Surface& w = s.surfaces[static_cast<std::size_t>(i)];
            // The set-up pass's rule: the wall less its glass may not go below 0.
            if (w.area == 0.0f || w.area - w.windowArea >= 0.0f)
                continue;
            EngineFinding f;
            const std::string key = TrimBlanks(zone.numberText);
            f.engine = "ZONE " + key + ": WALL NO. " + std::to_string(i - first + 1) + " IS SMALLER THAN THE WINDOW AREA ON SAME WALL.";
            f.line = ZoneLineOf(lines, key);
            out.push_back(f);
        }
        first = zone.lastSurface + 1;
    }
}

// The items of a line after its label, split at blanks.
std::vector<std::string> Items(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    while ((i = text.find_first_not_of(' ', i)) != std::string::npos) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        items.push_back(text.substr(i, end - i));
        i = end;
    }
    return items;
}

// On a line of several values (the design temperatures, a month row, the
// demand steps) the value a message names is found among the engine's
// items, and the user's is the one in the same place of the own line. In
// an SI project the message names the value in the user's units, to the
// digits the input keeps: the nearest of the own items.
void PickItem(const std::vector<std::string>& lines, const std::vector<std::string>& own, bool si, EngineFinding& f)
{
    const std::size_t outside = f.engine.find(" IS OUTSIDE ");
    if (outside == std::string::npos || f.line < 1)
        return;
    // "DESIGN TEMPERATURE: 999 C IS OUTSIDE ...": the number after the colon.
    const std::size_t colon = f.engine.rfind(": ", outside);
    const std::size_t start = colon == std::string::npos ? 0 : colon + 2;
    const double v = TextValue(f.engine.substr(start, outside - start));
    std::string engineText = ValueText(lines, f.line);
    std::string ownText = ValueText(own, f.line);
    if (f.label == "Station") {
        // The location's name stands before the numbers.
        const std::string& e = lines[static_cast<std::size_t>(f.line - 1)];
        const std::string& o = own[static_cast<std::size_t>(f.line - 1)];
        engineText = e.size() > 56 ? e.substr(56) : std::string();
        ownText = o.size() > 56 ? o.substr(56) : std::string();
    }
    const std::vector<std::string> e = Items(engineText), o = Items(ownText);
    if (e.size() < 2 || e.size() != o.size())
        return;
    if (si) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < o.size(); ++i)
            if (std::fabs(TextValue(o[i]) - v) < std::fabs(TextValue(o[best]) - v))
                best = i;
        if (std::fabs(TextValue(o[best]) - v) <= 0.01 * std::max(1.0, std::fabs(v))) {
            f.item = static_cast<int>(best + 1);
            f.typed = o[best];
        }
        return;
    }
    for (std::size_t i = 0; i < e.size(); ++i)
        if (std::fabs(TextValue(e[i]) - v) <= 1e-6 * std::max(1.0, std::fabs(v))) {
            f.item = static_cast<int>(i + 1);
            f.typed = o[i];
            return;
        }
}

}  // namespace

std::vector<EngineFinding> EngineInputErrors(const ProjectGlobals& g, const EngineRunChoice& run)
{
    // A fresh program folder holds no sketch until the first is drawn: the
    // project's other lines are judged all the same.
    std::string bytes = EngineInputBytes(g, true);
    std::vector<std::string> lines = SplitLines(bytes);
    const std::vector<std::string> own = SplitLines(ProjectBytes(g, g.UnitsFlag, true));
    if (g.UnitsFlag != 1 && own.size() == lines.size()) {
        // The conversion to I-P writes an empty box as 0; the engine is
        // asked about the box as it is, empty.
        bytes.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int n = static_cast<int>(i + 1);
            if (i > 0 && ValueText(own, n).empty() && !ValueText(lines, n).empty())
                lines[i].resize(10);
            bytes += lines[i] + "\r\n";
        }
    }

    ScratchFolder folder;
    WriteFileBytes(folder.path() / "Tavo$.inp", bytes);
    auto s = std::make_unique<tavo::EngineStorage>();
    s->files.workDir = folder.path();
    s->options.firstDay = run.firstDay;
    s->options.lastDay = run.lastDay;
    s->files.monitor.open("Monitor.txt", folder.path());
    tavo::readBuildingInput(*s);
    s->files.monitor.close();

    std::vector<EngineFinding> found;
    const std::string monitor = ReadFileBytes(folder.path() / "Monitor.txt");
    for (const std::string& l : SplitLines(monitor)) {
        const std::size_t at = l.find("** ERROR **");
        if (at == std::string::npos)
            continue;
        EngineFinding f;
        f.engine = TrimBlanks(std::string_view(l).substr(at + 11));
        f.line = MessageLine(f.engine);
        found.push_back(f);
    }
    SetUpStops(*s, lines, found);
    for (EngineFinding& f : found) {
        f.label = Label(lines, f.line);
        // Two lines carry no label of their own.
        if (f.line > 2 && Label(lines, f.line - 2).rfind("WEATHER", 0) == 0)
            f.label = "Station";
        if (f.line > 1 && Label(lines, f.line - 1).rfind("DemCharge", 0) == 0)
            f.label = "Demand";
        f.typed = ValueText(own.size() == lines.size() ? own : lines, f.line);
        PickItem(lines, own.size() == lines.size() ? own : lines, g.UnitsFlag != 1 && own.size() == lines.size(), f);
        if (f.line > 0)
            PlaceInZone(lines, f);
    }
    return found;
}

std::optional<EngineFinding> NewEngineError(const ProjectGlobals& before, const ProjectGlobals& after,
                                            const EngineRunChoice& run,
                                            const std::function<bool(const EngineFinding&)>& counts)
{
    const std::vector<EngineFinding> now = EngineInputErrors(after, run);
    if (now.empty())
        return std::nullopt;
    std::map<std::string, int> had;
    for (const EngineFinding& f : EngineInputErrors(before))
        ++had[Unplaced(f.engine)];
    for (const EngineFinding& f : now)
        if (had[Unplaced(f.engine)]-- <= 0 && (!counts || counts(f)))
            return f;
    return std::nullopt;
}

std::string EngineFindingPlace(const EngineFinding& f)
{
    struct Place {
        const char* label;
        const char* place;
    };
    static const Place kPlaces[] = {
        {"Bld. Type", "Project Information, the Building Type box"},
        {"Proj.Name", "Project Information, the Project Name box"},
        {"Proj.Desc", "Project Information, the Project Description box"},
        {"Location", "Project Information, the Location box"},
        {"Dsgn. Stg", "Project Information, the Design Stage box"},
        {"Schm. Num", "Project Information, the Scheme Number box"},
        {"Con. Year", "Project Information, the Evaluation Year box"},
        {"Orient.", "Project Information, the Building Rotation box"},
        {"FloorArea", "Project Information, the Floor Area box"},
        {"Con. Cost", "Project Information, the Structural Cost box"},
        {"Occ. Days", "Project Information, the Occ. Days /week box"},
        {"An Hldays", "Project Information, the Annual Holidays box"},
        {"Code Num", "Energy Code"},
        {"DB Ave", "Weather Data, the DB Ave row"},
        {"Ave Std", "Weather Data, the Ave Std row"},
        {"DB Max", "Weather Data, the DB Max row"},
        {"Max Std", "Weather Data, the Max Std row"},
        {"DP Ave", "Weather Data, the DP Ave row"},
        {"DP Std", "Weather Data, the DP Std row"},
        {"Solar", "Weather Data, the Solar row"},
        {"Wind", "Weather Data, the Wind row"},
        {"DesTemps", "Weather Data, the design temperatures"},
        {"Econ.Life", "Economics Data, the Economic Life box"},
        {"Mech.Life", "Economics Data, the Mech. System Life box"},
        {"SolarLife", "Economics Data, the Solar System Life box"},
        {"Disc.Rate", "Economics Data, the Discount Rate box"},
        {"Cost Esc.", "Economics Data, the Building Cost Escalation box"},
        {"Elec.Cost", "Economics Data, the Electric cost box"},
        {"Elec.Esc.", "Economics Data, the Electric escalation box"},
        {"Gas  Cost", "Economics Data, the Gas / Oil cost box"},
        {"Gas  Esc.", "Economics Data, the Gas / Oil escalation box"},
        {"WaterCost", "Economics Data, the Water cost box"},
        {"WaterEsc.", "Economics Data, the Water escalation box"},
        {"DemCharge", "Economics Data, the Demand Charge Schedule"},
        {"Demand", "Economics Data, the Demand Charge Schedule's kW and $/kW boxes"},
        {"Station", "Weather Data, the latitude, longitude, time zone and elevation boxes"},
    };
    // The longest label the line's starts with: "SolarLife" is Economics',
    // not the weather form's "Solar".
    const Place* found = nullptr;
    for (const Place& p : kPlaces)
        if (f.label.rfind(p.label, 0) == 0 && (found == nullptr || std::strlen(p.label) > std::strlen(found->label)))
            found = &p;
    if (found != nullptr)
        return found->place;
    if (!f.zoneKey.empty())
        return "Zone Description, zone " + f.zoneKey + " \"" + f.zoneName + "\", the line \"" + TrimBlanks(f.label) + "\"";
    return f.line > 0 ? "The project's line \"" + TrimBlanks(f.label) + "\"" : "The project";
}

std::string EngineRefusalText(const ProjectGlobals& /*g*/, const EngineFinding& f, const std::string& place,
                              const std::string& typed)
{
    std::string why = f.engine;
    // The engine's own place in its input file means nothing to the user.
    if (const std::size_t colon = why.find(": ");
        colon != std::string::npos && why.substr(0, colon).find(" LINE ") != std::string::npos)
        why = why.substr(colon + 2);
    const std::string shownTyped = TrimBlanks(typed);
    const std::string head = place + (shownTyped.empty() ? (f.line > 0 ? ": the box is empty" : std::string())
                                                         : ": \"" + shownTyped + "\"");
    // A value wider than its field: the rest of it would not be read.
    if (const std::size_t after = why.find("\" AFTER THE VALUE IS NOT READ"); after != std::string::npos && why[0] == '"')
        return head + " is too wide for the simulation's field of 10 columns; \"" + why.substr(1, after - 1) +
               "\" would not be read.  Nothing was stored.";
    // A value outside the engine's limits: the engine gives them in the
    // project's units (an SI project's header says so).
    const std::size_t outside = why.find(" IS OUTSIDE ");
    const std::size_t to = why.find(" TO ", outside == std::string::npos ? 0 : outside);
    if (outside != std::string::npos && to != std::string::npos) {
        std::string highText = why.substr(to + 4);
        if (!highText.empty() && highText.back() == '.')
            highText.pop_back();
        return head + " is outside " + why.substr(outside + 12, to - outside - 12) + " to " + highText +
               ", the range the simulation accepts.  Nothing was stored.";
    }
    return head + ": the simulation refuses it: " + why + "  Nothing was stored.";
}

namespace {

// The project before the OK meets the same failure of its writer: the OK
// did not bring it.
bool SameRefusal(const ProjectGlobals& before, const std::string& what)
{
    try {
        (void)EngineInputBytes(before, true);
    } catch (const std::exception& e) {
        return what == e.what();
    }
    return false;
}

bool EngineTakesFrom(const ProjectGlobals& g, const std::function<void(ProjectGlobals&)>& store,
                     const std::string& window, const EngineRunChoice& run, const EnginePlaceOf& placeOf)
{
    auto after = std::make_unique<ProjectGlobals>(Globals());
    store(*after);
    // A reading stopped early in another window's lines reads further once
    // those are mended: what it then finds there is not this window's.
    const auto own = [&](const EngineFinding& f) {
        return EngineFindingPlace(f).rfind(window, 0) == 0 || (placeOf && !placeOf(f).empty());
    };
    std::optional<EngineFinding> f;
    std::optional<ProjectSaveRefused> unfit;
    const auto unread = [&f](const char* why) {
        f.emplace();
        f->engine = std::string("THE PROJECT COULD NOT BE CHECKED (") + why + ").";
    };
    try {
        f = NewEngineError(g, *after, run, own);
    } catch (const ProjectSaveRefused& e) {
        // A value whose I-P form its field cannot hold is named by its box,
        // as typed, unless the project could not be written before either.
        if (SameRefusal(g, e.what()))
            return true;
        if (!e.label.empty())
            unfit = e;
        else
            unread(e.what());
    } catch (const std::exception& e) {
        // What kept the project from being written before the OK too (a
        // program folder without its working folder) is not the OK's.
        if (SameRefusal(g, e.what()))
            return true;
        unread(e.what());
    }
    if (unfit) {
        EngineFinding at;
        at.label = unfit->label;
        std::string place = placeOf ? placeOf(at) : std::string();
        if (place.empty())
            place = EngineFindingPlace(at);
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(place + ": \"" + TrimBlanks(unfit->typed) +
                                        "\" is too large for the simulation: its field cannot hold it.  Nothing "
                                        "was stored."),
                             msg::OkOnly | msg::Exclamation, "Value the simulation refuses");
        return false;
    }
    if (!f)
        return true;
    Dialogs().beep();
    std::string place = placeOf ? placeOf(*f) : std::string();
    if (place.empty())
        place = EngineFindingPlace(*f);
    Dialogs().messageBox(FromCp1252(EngineRefusalText(*after, *f, place, f->typed)),
                         msg::OkOnly | msg::Exclamation, "Value the simulation refuses");
    return false;
}

}  // namespace

bool EngineTakes(const std::function<void(ProjectGlobals&)>& store, const std::string& window,
                 const EngineRunChoice& run, const EnginePlaceOf& placeOf)
{
    return EngineTakesFrom(Globals(), store, window, run, placeOf);
}

bool EngineTakesInput(const std::function<void(ProjectGlobals&)>& store, const std::string& window,
                      const EngineInputPlaceOf& placeOf)
{
    auto after = std::make_unique<ProjectGlobals>(Globals());
    store(*after);
    std::vector<std::string> input;
    try {
        input = SplitLines(EngineInputBytes(*after, true));
    } catch (const std::exception&) {
        // The check below meets the same refusal and names it.
    }
    return EngineTakes(store, window, {}, [&](const EngineFinding& f) { return placeOf(*after, input, f); });
}

bool EngineTakesSince(const ProjectGlobals& start, const std::function<void(ProjectGlobals&)>& store,
                      const std::string& window)
{
    return EngineTakesFrom(start, store, window, {}, {});
}

std::string EngineStationFileRefusal(const std::string& bytes)
{
    ScratchFolder folder;
    WriteFileBytes(folder.path() / "tmy2lines.wth", bytes);
    try {
        (void)tavo::readStationFile(folder.path());
    } catch (const tavo::WeatherRunError& e) {
        // "Station file tmy2lines.wth, line 2: why": the file is private.
        std::string why = e.what();
        if (const std::size_t colon = why.find(": "); colon != std::string::npos)
            why = why.substr(colon + 2);
        return why;
    }
    return {};
}

}  // namespace korvelt
