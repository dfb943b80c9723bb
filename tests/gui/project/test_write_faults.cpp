// Every front-end file writer, with the disk failing part way through the
// write, and with the program killed part way through a save: the old file
// stays whole, the failure reaches the caller (or the user), and a killed
// save leaves the old or the new file, never a piece.
#include "test_echo_env.h"

#include "common/writefaults.h"
#include "gui/base/apppaths.h"
#include "gui/base/fileerror.h"
#include "gui/project/runcontrol.h"
#include "gui/project/runhandoff.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

// Temporary files beside a target are named ".korvelt-XXXXXX.tmp".
int TempFilesIn(const fs::path& folder)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        n += name.size() == 19 && name.starts_with(".korvelt-") && name.ends_with(".tmp") ? 1 : 0;
    }
    return n;
}

struct Writer {
    const char* name;
    std::function<fs::path()> target;         // the file it replaces
    std::function<void(ProjectGlobals&)> save;  // throws FileError on failure
};

std::vector<Writer> Writers(const fs::path& projects)
{
    SurfaceValues surface = {"6", "600", "0", "2", "N0. N0. N0.", "1", "180", "90", "B", "0", "0", "2.5", "7.5", ".2"};
    return {
        {"project file", [=] { return projects / "office.inp"; },
         [=](ProjectGlobals& g) { WriteProjectFile(g, projects / "office.inp", 1); }},
        {"project file in SI", [=] { return projects / "office.inp"; },
         [=](ProjectGlobals& g) { WriteProjectFile(g, projects / "office.inp", 2); }},
        {"engine input", [] { return AppPath("\\temp\\tavo$.inp"); },
         [](ProjectGlobals& g) {
             WriteEngineInput(g);
             CloseChannel(1);
         }},
        {"run-control file", [] { return AppPath("\\temp\\tavo$.tmp"); },
         [](ProjectGlobals& g) { WriteRunControlFile(DefaultRunOptions(g)); }},
        {"zone surface file", [] { return ZoneSurfaceFilePath("1-1"); },
         [=](ProjectGlobals&) { WriteZoneSurfaceFile(ZoneSurfaceFilePath("1-1"), {surface, surface, surface}); }},
        {"appended listing", [] { return AppPath("\\temp\\tavo$.out"); },
         [](ProjectGlobals&) {
             OpenChannel(1, AppPath("\\temp\\tavo$.out"), ChannelMode::Append);
             ChannelGuard guard(1);
             for (int i = 0; i < 400; ++i)
                 WriteLine(1, "IX.   appended report line " + std::to_string(i));
             guard.release();
             CloseChannel(1);
         }},
    };
}

}  // namespace

TEST(WriteFaults, EveryWriterKeepsTheOldFileWhenTheDiskFailsPartWay)
{
    EchoEnv env("ip_two_zones.inp");
    const fs::path projects = env.dir() / "projects";
    fs::create_directories(projects);
    for (const Writer& w : Writers(projects)) {
        SCOPED_TRACE(w.name);
        const fs::path target = w.target();
        const std::string old = std::string("an older ") + w.name + "\r\n";
        WriteFileBytes(target, old);
        // The whole new file, to know its size.
        w.save(env.g());
        const std::size_t size = TempDir::read(target).size();
        ASSERT_GT(size, old.size());
        for (rlim_t n : FailurePoints(size)) {
            SCOPED_TRACE(n);
            WriteFileBytes(target, old);
            bool told = false;
            {
                FileSizeLimit limit(n);
                try {
                    w.save(env.g());
                } catch (const FileError& e) {
                    told = e.number() != 0;
                }
            }
            CloseAllChannels();
            EXPECT_TRUE(told) << "the failed write was not reported";
            EXPECT_EQ(TempDir::read(target), old);
            EXPECT_EQ(TempFilesIn(target.parent_path()), 0);
        }
    }
}

// The input report writes the listing head; a failed write is shown to the
// user, the engine is not started and the old listing stays.
TEST(WriteFaults, TheInputReportTellsTheUserAndKeepsTheOldListing)
{
    EchoEnv env("ip_two_zones.inp");
    const fs::path listing = AppPath("\\temp\\tavo$.out");
    ASSERT_TRUE(WriteInputEcho(env.g()).ok);
    const std::size_t size = TempDir::read(listing).size();
    for (rlim_t n : FailurePoints(size)) {
        SCOPED_TRACE(n);
        WriteFileBytes(listing, "the last run's listing\r\n");
        env.dialogs().clear();
        EchoResult r;
        {
            FileSizeLimit limit(n);
            r = WriteInputEcho(env.g());
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.errorNumber, 0);
        EXPECT_EQ(env.dialogs().messages().size(), 1u);
        EXPECT_EQ(TempDir::read(listing), "the last run's listing\r\n");
        EXPECT_EQ(TempFilesIn(listing.parent_path()), 0);
    }
}

// The program killed at random moments while it saves, again and again:
// each file is always a whole old or new version.
TEST(WriteFaults, KilledSavesLeaveAWholeOldOrNewFile)
{
    EchoEnv env("ip_two_zones.inp");
    const fs::path projects = env.dir() / "projects";
    fs::create_directories(projects);
    for (const Writer& w : Writers(projects)) {
        SCOPED_TRACE(w.name);
        const fs::path target = w.target();
        const std::string old = std::string("an older ") + w.name + "\r\n";
        WriteFileBytes(target, old);
        const auto start = std::chrono::steady_clock::now();
        w.save(env.g());
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        const std::string fresh = TempDir::read(target);
        // An append grows the file each time; its versions are the old file
        // with k blocks added.
        const bool appends = std::string(w.name) == "appended listing";
        const std::string block = appends ? fresh.substr(old.size()) : std::string();
        WriteFileBytes(target, old);
        KillDuringSaves(
            // Pauses from none to several saves long.
            20, std::max(20000, static_cast<int>(4 * took.count())), [&] { w.save(env.g()); },
            [&](int round) {
                const std::string now = TempDir::read(target);
                bool whole = now == old || now == fresh;
                if (appends && !whole && now.size() > old.size() && now.compare(0, old.size(), old) == 0) {
                    std::string rest = now.substr(old.size());
                    whole = rest.size() % block.size() == 0;
                    for (std::size_t at = 0; whole && at < rest.size(); at += block.size())
                        whole = rest.compare(at, block.size(), block) == 0;
                }
                EXPECT_TRUE(whole) << "round " << round << ": a file of " << now.size() << " bytes";
                if (appends)
                    WriteFileBytes(target, old);
            });
        RemoveInterruptedTemps(target.parent_path());
        EXPECT_EQ(TempFilesIn(target.parent_path()), 0);
    }
}

// A project open replaces the sketch and zone surface files as one set; an
// open killed at any moment leaves, once recovered, one project's set.
TEST(WriteFaults, KilledOpensLeaveOneProjectsFileSet)
{
    const std::string projects[2] = {FixtureBytes("ip_two_zones.inp"), FixtureBytes("two_levels.inp")};
    ProjectEnv env;
    std::map<std::string, std::string> sets[2];
    std::set<fs::path> paths = {SketchFilePath()};
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(env.read(projects[k]).ok) << k;
        for (int z = 1; z <= env.g().ZoneCount; ++z)
            paths.insert(ZoneSurfaceFilePath(env.g().ZoneFileIds[static_cast<std::size_t>(z)]));
    }
    ASSERT_GE(paths.size(), 4u);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(env.read(projects[k]).ok);
        for (const fs::path& p : paths)
            sets[k][p.string()] = fs::exists(p) ? TempDir::read(p) : "(none)";
    }
    KillDuringSaves(
        20, 100000,
        [&, k = 0]() mutable {
            env.read(projects[k]);
            k = 1 - k;
        },
        [&](int round) {
            RecoverFileSet(ProjectFileSetJournal());
            std::map<std::string, std::string> now;
            for (const fs::path& p : paths)
                now[p.string()] = fs::exists(p) ? TempDir::read(p) : "(none)";
            EXPECT_TRUE(now == sets[0] || now == sets[1]) << "round " << round;
        });
}

// An open whose sketch and zone files cannot be written is refused with a
// message, and the files of the project in hand stay.
TEST(WriteFaults, AnOpenThatCannotWriteItsFilesKeepsTheProjectInHand)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const int zones = env.g().ZoneCount;
    std::vector<fs::path> paths = {SketchFilePath()};
    for (int z = 1; z <= zones; ++z)
        paths.push_back(ZoneSurfaceFilePath(env.g().ZoneFileIds[static_cast<std::size_t>(z)]));
    std::map<std::string, std::string> before;
    for (const fs::path& p : paths)
        before[p.string()] = TempDir::read(p);
    const fs::path other = env.dir().write("projects/other.inp", FixtureBytes("two_levels.inp"));
    for (rlim_t n : FailurePoints(4000)) {
        SCOPED_TRACE(n);
        ProjectReadResult r;
        {
            FileSizeLimit limit(n);
            OpenChannel(1, other, ChannelMode::Input);
            r = ReadProject(env.g());
        }
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(env.g().ZoneCount, zones);
        for (const fs::path& p : paths)
            EXPECT_EQ(TempDir::read(p), before[p.string()]) << p;
    }
}
