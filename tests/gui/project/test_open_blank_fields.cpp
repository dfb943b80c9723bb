// Every labelled line of the three shipped projects, in their own units and saved in the
// other ones, cut as an editor may cut it: to its label, to its label
// without the blanks after it, and to nothing. Open either refuses the file
// naming that line in words, or takes it, and then a save writes under
// each label what the file held: a blank stays blank, never a 0.
#include "projtestenv.h"

#include "gui/project/projectdialogs.h"
#include "labelvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// The labels whose value a file leaves blank, each with its count.
std::map<std::string, int> BlankValueLabels(const std::vector<std::string>& lines)
{
    std::map<std::string, int> out;
    for (const std::string& line : lines) {
        if (line.rfind("BUILDING MATRIX", 0) == 0)
            break;
        const auto [label, at] = LayoutLabelOf(line);
        // Design temperatures are worked out from the weather when none are given.
        if (!label.empty() && label != "DesTemps:" && TrimBlanks(line.size() > at ? line.substr(at) : "").empty())
            ++out[label == "Clg. TStat" ? "Clg. Stat" : label == "Htg. TStat" ? "Htg. Stat" : label];
    }
    return out;
}

// A line an editor could cut back to its label: one of the layout's
// labelled lines, the weather line or a profile's day line.
bool CarriesLabel(const std::string& line)
{
    if (!LayoutLabelOf(line).first.empty() || line.rfind("WEATHER", 0) == 0)
        return true;
    const std::string head = TrimBlanks(line.substr(0, std::min<std::size_t>(10, line.size())));
    return head == "\"M-F\"" || head == "\"Sat\"" || head == "\"Sun\"" || head == "\"SAT\"" || head == "\"SUN\"";
}

bool NamesLine(const std::string& message, std::size_t n)
{
    return message.find("Line " + std::to_string(n) + " ") != std::string::npos ||
           message.find("line " + std::to_string(n) + " (") != std::string::npos;
}

}  // namespace

// One shipped project in its own units or saved in the other ones; the
// larger one in parts, so that the parts run side by side.
struct CutFile {
    const char* sample;
    bool otherUnits;
    int part = 0;
    int parts = 1;
};

void PrintTo(const CutFile& f, std::ostream* os)
{
    *os << f.sample << (f.otherUnits ? " saved in the other units" : "") << ", part " << f.part + 1 << " of " << f.parts;
}

// Fields a file may leave empty and Open takes without a word: the texts
// the user may leave empty, a library row's cells, and the design
// temperatures, which are worked out from the weather when none are given.
bool MayStandEmpty(const std::string& label, bool inLibrary)
{
    static const std::set<std::string> texts = {"Proj.Name", "Proj.Desc", "Location", "Dsgn. Stg",
                                                "Schm. Num", "Zone Name", "DesTemps:"};
    return inLibrary || texts.count(label) != 0;
}

class OpenCuts : public ::testing::TestWithParam<CutFile> {};

TEST_P(OpenCuts, EveryLabelledLineCutIsRefusedNamingItOrSavedAsItStands)
{
    const auto started = std::chrono::steady_clock::now();
    ProjectEnv env;
    const CutFile file = GetParam();
    std::string bytes = TempDir::read(std::filesystem::path(KORVELT_DATA_DIR) / "sample" / file.sample);
    if (file.otherUnits) {
        const auto path = env.dir().write("projects/own.inp", bytes);
        ASSERT_TRUE(OpenProjectFile(env.g(), path, "own.inp"));
        WriteProjectFile(env.g(), env.dir() / "other.inp", env.g().UnitsFlag == 1 ? 2 : 1);
        bytes = TempDir::read(env.dir() / "other.inp");
    }
    const std::vector<std::string> lines = SplitLines(bytes);
    const auto matrix = std::find(lines.begin(), lines.end(), "BUILDING MATRIX");
    const std::size_t bodyEnd = static_cast<std::size_t>(matrix - lines.begin());
    const std::size_t from = 1 + (bodyEnd - 1) * static_cast<std::size_t>(file.part) / static_cast<std::size_t>(file.parts);
    const std::size_t to = 1 + (bodyEnd - 1) * static_cast<std::size_t>(file.part + 1) / static_cast<std::size_t>(file.parts);

    int refused = 0, opened = 0, saved = 0;
    std::set<std::string> savedKinds;  // one full Open and save per label and cut
    bool inProfiles = false, inLibrary = false;
    for (std::size_t i = 1; i < to; ++i) {
        const std::string& line = lines[i];
        if (line.rfind("PROFILES", 0) == 0)
            inProfiles = true;
        if (line == "ZONES")
            inProfiles = false;
        if (line.rfind("WALL AND ROOF", 0) == 0)
            inLibrary = true;
        if (line.rfind("PROFILES", 0) == 0)
            inLibrary = false;
        if (i < from)
            continue;
        // Profile titles are the program's own; only the day lines carry labels there.
        // A file without design temperatures is read as one whose design
        // temperatures are worked out from the weather.
        if (!CarriesLabel(line) || (inProfiles && line.front() != '"') || line.rfind("DesTemps", 0) == 0)
            continue;
        const std::string full = line.substr(0, std::min<std::size_t>(10, line.size()));
        const std::string cuts[3] = {full, TrimBlanks(full), ""};
        const char* const cutNames[3] = {"cut to its label", "cut to its trimmed label", "emptied"};
        for (int c = 0; c < 3; ++c) {
            if (cuts[c] == line || (c == 1 && cuts[1] == cuts[0]))
                continue;
            std::vector<std::string> mutated = lines;
            mutated[i] = cuts[c];
            const std::string what = std::string(file.sample) + (file.otherUnits ? " in the other units" : "") +
                                     ", line " + std::to_string(i + 1) + " \"" + line.substr(0, 24) + "\" " +
                                     cutNames[c];
            const ProjectReadResult r = CheckOpenBytes(JoinLines(mutated), env.g());
            if (!r.ok) {
                ++refused;
                EXPECT_TRUE(NamesLine(r.message, i + 1)) << what << ": " << r.message;
                EXPECT_EQ(r.message.find("basic_string"), std::string::npos) << what << ": " << r.message;
                EXPECT_EQ(r.message.find("__pos"), std::string::npos) << what << ": " << r.message;
                continue;
            }
            ++opened;
            const std::string label = LayoutLabelOf(line).first;
            const bool named = std::any_of(r.warnings.begin(), r.warnings.end(),
                                           [&](const std::string& w) { return NamesLine(w, i + 1); });
            EXPECT_TRUE(named || MayStandEmpty(label, inLibrary)) << what << ": taken without a word";
            for (const std::string& w : r.warnings)
                EXPECT_EQ(w.find("basic_string"), std::string::npos) << what << ": " << w;
            if (!savedKinds.insert(TrimBlanks(full)).second)
                continue;
            // Taken: read, and saved by the real writer in the file's units;
            // every label says what the file said, and a blank stays blank.
            // Each label once: the two cuts that keep it read alike.
            ++saved;
            ASSERT_TRUE(env.read(JoinLines(mutated), "cut.inp").ok) << what;
            WriteProjectFile(env.g(), env.dir() / "saved.inp", env.g().UnitsFlag);
            const std::vector<std::string> written = SplitLines(TempDir::read(env.dir() / "saved.inp"));
            // A thermostat line's label may be spelt either way.
            auto said = [](const std::vector<std::string>& l) {
                auto v = LabelledValues(l);
                for (auto& e : v)
                    if (e.first == "Clg. TStat" || e.first == "Htg. TStat")
                        e.first.replace(5, 5, "Stat");
                return v;
            };
            EXPECT_EQ(FirstDifference(said(mutated), said(written)), "") << what;
            EXPECT_EQ(BlankValueLabels(mutated), BlankValueLabels(written)) << what << ": a blank value was filled";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "cuts refused: " << refused << ", taken: " << opened << " (" << saved << " saved and compared), "
              << seconds << " s\n";
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, OpenCuts,
                         ::testing::Values(CutFile{"Small-Office-IP.inp", false}, CutFile{"Small-Office-IP.inp", true},
                                           CutFile{"Retail-Store-SI.inp", false}, CutFile{"Retail-Store-SI.inp", true},
                                           CutFile{"Office-Multilevel-IP.inp", false, 0, 3},
                                           CutFile{"Office-Multilevel-IP.inp", false, 1, 3},
                                           CutFile{"Office-Multilevel-IP.inp", false, 2, 3},
                                           CutFile{"Office-Multilevel-IP.inp", true, 0, 3},
                                           CutFile{"Office-Multilevel-IP.inp", true, 1, 3},
                                           CutFile{"Office-Multilevel-IP.inp", true, 2, 3}),
                         [](const ::testing::TestParamInfo<CutFile>& info) {
                             std::string name = info.param.sample;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name + (info.param.otherUnits ? "_SavedInOtherUnits" : "_AsShipped") +
                                    (info.param.parts > 1 ? "_Part" + std::to_string(info.param.part + 1) : "");
                         });

// The cuts the issue reported, with the words the user reads.
TEST(OpenBlankFields, TheReportedCutsAreNamedInWords)
{
    ProjectEnv env;
    const std::vector<std::string> s =
        SplitLines(TempDir::read(std::filesystem::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp"));
    auto lineOf = [&](const std::string& start) {
        const auto at = std::find_if(s.begin(), s.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        return static_cast<std::size_t>(at - s.begin());
    };
    struct Case {
        std::string start;
        std::string cut;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Sill High", "Sill High", "line " + std::to_string(lineOf("Sill High") + 1) +
                                       " (\"Sill High\", zone 1-1, surface 1) would be saved as 0"},
        {"Win. Area", "Win. Area ", " (\"Win. Area\", zone 1-1, surface 1) would be saved as 0"},
        {"Con. Year", "Con. Year", " (\"Con. Year\", Project Information) would be saved as "},
        {"WEATHER", "WEATHER", "Line " + std::to_string(lineOf("WEATHER") + 1) + " holds \"WEATHER\" where"},
        {"WEATHER", "WEATHER   CLzone=", " (\"CLzone=\", Weather Data) would be saved as 0"},
        // A line that is there but cut: not a file without design
        // temperatures, whose are worked out from the weather.
        {"DesTemps", "DesTemps:", "line " + std::to_string(lineOf("DesTemps") + 1) + " (\"DesTemps:\""},
        {"DesTemps", "DesTemps:  ", "line " + std::to_string(lineOf("DesTemps") + 1) + " (\"DesTemps:\""},
        // A sketch zone line: the next sketch edit would name the zone anew.
        {"ZoneName[1 ]", "ZoneName[1 ]:", "Line " + std::to_string(lineOf("ZoneName[1 ]") + 1) +
                                              " (\"ZoneName[1 ]:\", level 1 of the sketch) gives no value"},
        {"ZoneName[6 ]", "ZoneName[6 ]:   ", "Line " + std::to_string(lineOf("ZoneName[6 ]") + 1) +
                                                 " (\"ZoneName[6 ]:\", level 1 of the sketch) gives no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        std::vector<std::string> l = s;
        l.at(lineOf(c.start)) = c.cut;
        const auto path = env.dir().write("projects/cut.inp", JoinLines(l));
        env.dialogs().clear();
        EXPECT_FALSE(OpenProjectFile(env.g(), path, "cut.inp"));
        EXPECT_EQ(env.dialogs().messages().size(), 1u);
        if (env.dialogs().messages().size() != 1u)
            continue;
        const std::string text = env.dialogs().messages()[0].text.toStdString();
        EXPECT_NE(text.find(path.string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}
