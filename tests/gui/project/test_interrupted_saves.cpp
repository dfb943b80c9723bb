// Saves interrupted part way (the process ends before the rename): the next
// save removes what they left, and the files a project open replaces stay
// one project's set.
#include "projtestenv.h"

#include "common/writefaults.h"

#include "gui/base/apppaths.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/unitwriters.h"
#include "gui/project/projwriter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

// Runs step in a child process that ends without closing anything.
void InChild(const std::function<void()>& step)
{
    const pid_t pid = fork();
    if (pid == 0) {
        step();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
}

// Temporary files are named ".korvelt-XXXXXX.tmp".
bool IsTempName(const std::string& name)
{
    return name.size() == 19 && name.starts_with(".korvelt-") && name.ends_with(".tmp");
}

// Every name in a folder.
std::set<std::string> FolderNames(const fs::path& folder)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.insert(e.path().filename().string());
    return out;
}

int TempFilesIn(const fs::path& folder)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (IsTempName(e.path().filename().string())) {
            ++n;
        }
    }
    return n;
}

std::map<std::string, std::string> FilesOf(const std::vector<fs::path>& paths)
{
    std::map<std::string, std::string> out;
    for (const fs::path& p : paths) {
        out[p.string()] = fs::exists(p) ? TempDir::read(p) : std::string("(missing)");
    }
    return out;
}

}  // namespace

TEST(InterruptedSaves, TheNextSaveRemovesWhatTheyLeft)
{
    ProjectEnv env;
    const fs::path folder = env.dir() / "projects";
    fs::create_directories(folder);
    const fs::path target = folder / "office.inp";
    WriteFileBytes(target, "old\r\n");
    for (int i = 0; i < 60; ++i) {
        InChild([&] {
            OpenChannel(1, target, ChannelMode::Output);
            WriteLine(1, "half a project");
        });
    }
    // Each new save of the target clears what the one before it left.
    EXPECT_EQ(TempFilesIn(folder), 1);
    EXPECT_EQ(TempDir::read(target), "old\r\n");

    // A save through a channel, and one through WriteFileBytes.
    OpenChannel(1, target, ChannelMode::Output);
    WriteLine(1, "new");
    CloseChannel(1);
    EXPECT_EQ(TempFilesIn(folder), 0);
    EXPECT_EQ(TempDir::read(target), "new\r\n");

    InChild([&] {
        OpenChannel(2, target, ChannelMode::Output);
        WriteLine(2, "half");
    });
    EXPECT_EQ(TempFilesIn(folder), 1);
    WriteFileBytes(target, "newer\r\n");
    EXPECT_EQ(TempFilesIn(folder), 0);

    // At start-up every leftover of the folder goes.
    InChild([&] {
        OpenChannel(3, folder / "other.inp", ChannelMode::Output);
        WriteLine(3, "half");
    });
    EXPECT_EQ(TempFilesIn(folder), 1);
    RemoveInterruptedTemps(folder);
    EXPECT_EQ(TempFilesIn(folder), 0);
    EXPECT_EQ(TempDir::read(target), "newer\r\n");
}

// Project saves killed at random moments, over and over: every file in the
// folder is counted after each kill. At most the project, its record and
// their two temporaries are there (each save removes what the one before it
// left), and the next whole save leaves the project and its record alone,
// beside the user's own files.
TEST(InterruptedSaves, KilledProjectSavesLeaveOnlyTheProject)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const fs::path folder = env.dir() / "jobs";
    fs::create_directories(folder);
    const fs::path target = folder / "office.inp";
    WriteProjectFile(env.g(), target, 1);
    const std::string whole = TempDir::read(target);
    std::ofstream(folder / ".office.inp.bak", std::ios::binary) << "mine";
    const std::set<std::string> mine = {"office.inp", "office.who", ".office.inp.bak"};
    KillDuringSaves(
        40, 30000, [&] { WriteProjectFile(env.g(), target, 1); },
        [&](int round) {
            std::set<std::string> others = FolderNames(folder);
            for (const std::string& n : mine)
                EXPECT_EQ(others.erase(n), 1u) << "round " << round << ": " << n;
            EXPECT_LE(others.size(), 2u) << "round " << round << ": " << *others.begin();
            for (const std::string& n : others)
                EXPECT_TRUE(IsTempName(n)) << "round " << round << ": " << n;
            EXPECT_EQ(TempDir::read(target), whole) << "round " << round;
        });
    WriteProjectFile(env.g(), target, 1);
    EXPECT_EQ(FolderNames(folder), mine);
    EXPECT_EQ(TempDir::read(target), whole);
}

TEST(InterruptedSaves, AnOpenReplacesTheSketchAndZoneFilesAsOneSet)
{
    const std::string first = FixtureBytes("ip_two_zones.inp");
    const std::string second = FixtureBytes("two_levels.inp");
    ASSERT_FALSE(first.empty() || second.empty()) << FixturePath("two_levels.inp");

    // The files of the second project as a clean open writes them.
    std::map<std::string, std::string> expected;
    std::vector<fs::path> paths;
    {
        ProjectEnv env;
        ASSERT_TRUE(env.read(second).ok);
        paths.push_back(SketchFilePath());
        for (int z = 1; z <= env.g().ZoneCount; ++z) {
            paths.push_back(ZoneSurfaceFilePath(env.g().ZoneFileIds[static_cast<std::size_t>(z)]));
        }
        std::map<std::string, std::string> raw = FilesOf(paths);
        for (const auto& [p, bytes] : raw) {
            expected[fs::path(p).filename().string()] = bytes;
        }
    }
    ASSERT_GE(paths.size(), 3u);

    for (std::size_t k = 1; k < paths.size(); ++k) {
        SCOPED_TRACE(k);
        ProjectEnv env;
        ASSERT_TRUE(env.read(first).ok);
        // Interrupted after k of the set's renames.
        InChild([&] {
            SetFileSetRenameHook([k](std::size_t done) {
                if (done == k) {
                    _exit(0);
                }
            });
            env.read(second);
        });
        // The next open or start-up finishes the set from its journal.
        RecoverFileSet(ProjectFileSetJournal());
        EXPECT_FALSE(fs::exists(ProjectFileSetJournal()));
        for (const fs::path& p : paths) {
            const fs::path here = AppPath(p.filename().string() == "bld_mtx.all" ? "\\sketch\\bld_mtx.all"
                                                                                 : "\\temp\\" + p.filename().string());
            ASSERT_TRUE(fs::exists(here)) << here;
            EXPECT_EQ(TempDir::read(here), expected[p.filename().string()]) << here;
        }
        EXPECT_EQ(TempFilesIn(env.dir() / "temp"), 0);
        EXPECT_EQ(TempFilesIn(env.dir() / "sketch"), 0);
    }
}

// Saving a copy in the other units leaves the project in hand as it was:
// the same project saved in I-P before and after an SI copy is the same file.
TEST(InterruptedSaves, SavingInTheOtherUnitsChangesNothingInHand)
{
    for (const char* fixture : {"ip_two_zones.inp", "si_plain_walls.inp"}) {
        SCOPED_TRACE(fixture);
        ProjectEnv env;
        ASSERT_TRUE(env.readFixture(fixture).ok);
        auto save = [&](int units, const char* name) {
            const fs::path p = env.dir() / name;
            WriteProjectFile(env.g(), p, units);
            return TempDir::read(p);
        };
        const std::string ip1 = save(1, "a-ip.inp");
        const std::string si1 = save(2, "b-si.inp");
        const std::string ip2 = save(1, "c-ip.inp");
        const std::string si2 = save(2, "d-si.inp");
        const std::string ip3 = save(1, "e-ip.inp");
        // The first line that differs, when any does.
        auto firstDifference = [](const std::string& a, const std::string& b) {
            const std::vector<std::string> la = SplitLines(a), lb = SplitLines(b);
            for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
                const std::string x = i < la.size() ? la[i] : "(none)";
                const std::string y = i < lb.size() ? lb[i] : "(none)";
                if (x != y) {
                    return "line " + std::to_string(i + 1) + ": \"" + x + "\" then \"" + y + "\"";
                }
            }
            return std::string();
        };
        EXPECT_EQ(firstDifference(ip1, ip2), "");
        EXPECT_EQ(firstDifference(ip2, ip3), "");
        EXPECT_EQ(firstDifference(si1, si2), "");
    }
}
