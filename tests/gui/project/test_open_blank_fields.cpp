// Each label of the shipped projects, in their own units and saved in the
// other ones, cut as an editor may cut it: to its label, to its label
// without the blanks after it, and to nothing. Open either refuses the file
// naming that line in words, or takes it, and then a save writes under
// each label what the file held: a blank stays blank, never a 0.
#include "projtestenv.h"

#include "gui/project/projectdialogs.h"
#include "labelvalues.h"

#include <gtest/gtest.h>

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

TEST(OpenBlankFields, ALineCutToItsLabelIsRefusedNamingItOrSavedAsItStands)
{
    // About a minute and a half: run when asked (scripts/open-mutations' way).
    if (std::getenv("KORVELT_OPEN_CUTS") == nullptr)
        GTEST_SKIP() << "set KORVELT_OPEN_CUTS=1 to cut every label of the samples";
    const auto started = std::chrono::steady_clock::now();
    ProjectEnv env;
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        const std::string own = TempDir::read(std::filesystem::path(KORVELT_DATA_DIR) / "sample" / name);
        const auto path = env.dir().write(std::string("projects/") + name, own);
        ASSERT_TRUE(OpenProjectFile(env.g(), path, name));
        const int other = env.g().UnitsFlag == 1 ? 2 : 1;
        WriteProjectFile(env.g(), env.dir() / "other.inp", other);
        files.emplace_back(name, own);
        files.emplace_back(std::string(name) + (other == 2 ? " saved in SI" : " saved in I-P"),
                           TempDir::read(env.dir() / "other.inp"));
    }

    int refused = 0, opened = 0, checkedBySave = 0;
    std::set<std::string> savedKinds;  // one full Open and save per file, label and cut
    std::set<std::string> seenLabels;
    for (const auto& [name, bytes] : files) {
        const std::vector<std::string> lines = SplitLines(bytes);
        bool inProfiles = false;
        for (std::size_t i = 1; i < lines.size() && lines[i].rfind("BUILDING MATRIX", 0) != 0; ++i) {
            const std::string& line = lines[i];
            if (line.rfind("PROFILES", 0) == 0)
                inProfiles = true;
            if (line == "ZONES")
                inProfiles = false;
            // Profile titles are the program's own; only the day lines carry labels there.
            if (!CarriesLabel(line) || (inProfiles && line.front() != '"') || line.rfind("DesTemps", 0) == 0)
                continue;
            // Each label once per file: its first line stands for the rest.
            if (!seenLabels.insert(name + "|" + TrimBlanks(line.substr(0, std::min<std::size_t>(10, line.size()))))
                     .second)
                continue;
            const std::string full = line.substr(0, std::min<std::size_t>(10, line.size()));
            const std::string cuts[3] = {full, TrimBlanks(full), ""};
            const char* const cutNames[3] = {"cut to its label", "cut to its trimmed label", "emptied"};
            for (int c = 0; c < 3; ++c) {
                if (cuts[c] == line)
                    continue;
                std::vector<std::string> mutated = lines;
                mutated[i] = cuts[c];
                const std::string what = name + ", line " + std::to_string(i + 1) + " \"" + line.substr(0, 24) +
                                         "\" " + cutNames[c];
                const ProjectReadResult r = CheckOpenBytes(JoinLines(mutated), env.g());
                if (!r.ok) {
                    ++refused;
                    EXPECT_TRUE(NamesLine(r.message, i + 1)) << what << ": " << r.message;
                    EXPECT_EQ(r.message.find("basic_string"), std::string::npos) << what << ": " << r.message;
                    EXPECT_EQ(r.message.find("__pos"), std::string::npos) << what << ": " << r.message;
                    continue;
                }
                ++opened;
                const std::string kind = name + "|" + TrimBlanks(full) + "|" + cutNames[c];
                if (!savedKinds.insert(kind).second)
                    continue;
                // Taken: through the real Open, and saved in the file's units.
                ++checkedBySave;
                const auto path = env.dir().write("projects/cut.inp", JoinLines(mutated));
                env.dialogs().clear();
                ASSERT_TRUE(OpenProjectFile(env.g(), path, "cut.inp")) << what;
                const int units = env.g().UnitsFlag;
                WriteProjectFile(env.g(), env.dir() / "saved.inp", units);
                const std::vector<std::string> saved = SplitLines(TempDir::read(env.dir() / "saved.inp"));
                // A thermostat line's label may be spelt either way.
                auto said = [](const std::vector<std::string>& l) {
                    auto v = LabelledValues(l);
                    for (auto& e : v)
                        if (e.first == "Clg. TStat" || e.first == "Htg. TStat")
                            e.first.replace(5, 5, "Stat");
                    return v;
                };
                EXPECT_EQ(FirstDifference(said(mutated), said(saved)), "") << what;
                EXPECT_EQ(BlankValueLabels(mutated), BlankValueLabels(saved)) << what << ": a blank value was filled";
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "cuts refused: " << refused << ", taken: " << opened << " (" << checkedBySave
              << " saved and compared), " << seconds << " s\n";
    EXPECT_GT(refused, 150);
}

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        std::vector<std::string> l = s;
        l.at(lineOf(c.start)) = c.cut;
        const auto path = env.dir().write("projects/cut.inp", JoinLines(l));
        env.dialogs().clear();
        EXPECT_FALSE(OpenProjectFile(env.g(), path, "cut.inp"));
        ASSERT_EQ(env.dialogs().messages().size(), 1u);
        const std::string text = env.dialogs().messages()[0].text.toStdString();
        EXPECT_NE(text.find(path.string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}
