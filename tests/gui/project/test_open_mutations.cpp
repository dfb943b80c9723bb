// Mutated shipped projects through the real Open, then saved: every file
// that opens must save with the value under each label that it held. Runs
// only when asked, with the number of Opens in KORVELT_OPEN_MUTATIONS
// (and a seed in KORVELT_OPEN_MUTATIONS_SEED); scripts/open-mutations
// runs it.
#include "projtestenv.h"

#include "gui/project/projectdialogs.h"
#include "labelvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

using namespace korvelt;
using namespace korvelt::test;

namespace {

using ProjectLines = std::vector<std::string>;

// Indexed by the mutation kind, in the order of Mutate's cases (0 to 10, then the default as 11),
// and used only to label counts and failures in the output.
const char* const kMutationNames[] = {"swap neighbours", "swap any two",   "duplicate line", "delete line",
                                      "insert empty",    "empty at end",   "delete char",    "insert char",
                                      "replace char",    "copy block",     "drop blank",     "add blank"};
// Must equal the twelve names above: the test draws a kind as rng() % kMutationKinds and indexes
// kMutationNames with it, so a larger value would read past the array.
constexpr int kMutationKinds = 12;

// One small edit of the kind a hand or an editor makes.
ProjectLines Mutate(ProjectLines l, int kind, std::mt19937& rng)
{
    // Uniform index in [0, n-1]; n must not be zero, since n - 1 would then wrap to the largest
    // size_t, so Mutate needs a non-empty file.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // The characters kinds 7 and 8 put into a line; the blank is listed twice, so it is drawn
    // twice as often as any other.
    static const std::string chars = "0123456789-+.eE  xX,\"'\t";
    // The line is chosen before the switch; the reference below is used only by cases that change
    // that line's text, never after a case that resizes l.
    const std::size_t i = pick(l.size());
    std::string& line = l[i];
    switch (kind) {
    case 0:
        // On the last line there is no neighbour, so the file comes back unchanged.
        if (i + 1 < l.size())
            std::swap(l[i], l[i + 1]);
        break;
    case 1:
        // The second index may equal i, which also leaves the file as it was.
        std::swap(l[i], l[pick(l.size())]);
        break;
    case 2:
        l.insert(l.begin() + static_cast<long>(i), l[i]);
        break;
    case 3:
        l.erase(l.begin() + static_cast<long>(i));
        break;
    case 4:
        l.insert(l.begin() + static_cast<long>(i), std::string());
        break;
    case 5:
        // Appends one to three empty lines after the last one.
        for (std::size_t n = 1 + pick(3); n > 0; --n)
            l.emplace_back();
        break;
    case 6:
        if (!line.empty())
            line.erase(pick(line.size()), 1);
        break;
    case 7:
        // An empty line takes the character at 0; otherwise any position from 0 to size inclusive,
        // so it may also be appended.
        line.insert(line.empty() ? 0 : pick(line.size() + 1), 1, chars[pick(chars.size())]);
        break;
    case 8:
        if (!line.empty())
            line[pick(line.size())] = chars[pick(chars.size())];
        break;
    case 9: {
        // A block of up to 12 lines copied over another place.
        const std::size_t n = 1 + pick(12);
        const std::size_t to = pick(l.size());
        for (std::size_t k = 0; k < n && i + k < l.size() && to + k < l.size(); ++k)
            l[to + k] = l[i + k];
        break;
    }
    case 10: {
        // Drops the first blank at or after a random start; a line with no blank from there on is
        // left as it was.
        const std::size_t b = line.find(' ', line.empty() ? 0 : pick(line.size()));
        if (b != std::string::npos)
            line.erase(b, 1);
        break;
    }
    default:
        // Kind 11: one blank put in at a random position.
        line.insert(line.empty() ? 0 : pick(line.size() + 1), 1, ' ');
        break;
    }
    return l;
}

// An unset or empty variable gives the fallback; text atoi cannot read gives 0, which for the
// count means the test is skipped.
int EnvNumber(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

}  // namespace

TEST(OpenMutations, EveryFileThatOpensSavesTheValuesItHeld)
{
    const int opens = EnvNumber("KORVELT_OPEN_MUTATIONS", 0);
    if (opens <= 0) {
        GTEST_SKIP() << "set KORVELT_OPEN_MUTATIONS to the number of Opens";
    }
    // All draws come from this one generator in order, so the same seed and count repeat the same
    // sequence of files.
    std::mt19937 rng(static_cast<unsigned>(EnvNumber("KORVELT_OPEN_MUTATIONS_SEED", 55)));
    const std::filesystem::path sample = std::filesystem::path(KORVELT_DATA_DIR) / "sample";
    const std::vector<std::string> names = {"Small-Office-IP.inp", "Office-Multilevel-IP.inp", "Retail-Store-SI.inp"};
    std::vector<ProjectLines> bases;
    for (const auto& n : names)
        bases.push_back(SplitLines(TempDir::read(sample / n)));

    ProjectEnv env;
    int opened = 0, refused = 0, moved = 0, unsaved = 0;
    std::map<int, std::pair<int, int>> byKind;  // kind: opened, refused
    for (int k = 0; k < opens; ++k) {
        // The samples take turns: Open 0 uses Small-Office, 1 Office-Multilevel, 2 Retail-Store, 3
        // Small-Office again.
        const std::size_t which = static_cast<std::size_t>(k) % bases.size();
        const int kind = static_cast<int>(rng() % kMutationKinds);
        const ProjectLines mutated = Mutate(bases[which], kind, rng);
        // Each Open overwrites the same file, and the dialog log is cleared so it holds only this
        // Open's messages.
        const auto path = env.dir().write("projects/m.inp", JoinLines(mutated));
        env.dialogs().clear();
        // A refusal is counted, not failed: only files that open must save their values.
        if (!OpenProjectFile(env.g(), path, "m.inp")) {
            ++refused;
            ++byKind[kind].second;
            continue;
        }
        ++opened;
        ++byKind[kind].first;
        const auto saved = env.dir() / "saved.inp";
        // A writer that throws after a successful Open counts as not saved and fails the test.
        try {
            WriteProjectFile(env.g(), saved, env.g().UnitsFlag);
        } catch (const std::exception& e) {
            ++unsaved;
            ADD_FAILURE() << names[which] << ", " << kMutationNames[kind] << ": opened but not saved: " << e.what();
            continue;
        }
        // Compared against the mutated lines, not the sample, so a value the edit changed must
        // come back changed.
        const auto before = LabelledValues(mutated);
        auto after = LabelledValues(SplitLines(TempDir::read(saved)));
        // A file without design temperatures gets them computed at the save.
        const auto hasDesign = [](const auto& v) {
            return std::any_of(v.begin(), v.end(), [](const auto& e) { return e.first == "DesTemps:"; });
        };
        // Only then is the computed DesTemps line dropped from the saved side; a file that had one
        // must keep it as it was.
        if (!hasDesign(before))
            std::erase_if(after, [](const auto& e) { return e.first == "DesTemps:"; });
        if (before != after) {
            ++moved;
            // All moved files are counted, but only the first five are reported.
            if (moved <= 5)
                ADD_FAILURE() << names[which] << ", " << kMutationNames[kind] << ": "
                              << FirstDifference(before, after);
        }
    }
    std::cout << "Opens: " << opens << ", opened and saved: " << opened << ", refused: " << refused
              << ", saved with moved values: " << moved << ", not saved: " << unsaved << "\n";
    for (const auto& [kind, counts] : byKind)
        std::cout << "  " << kMutationNames[kind] << ": opened " << counts.first << ", refused " << counts.second
                  << "\n";
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(unsaved, 0);
}
