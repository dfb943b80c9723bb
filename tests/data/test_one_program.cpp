// One program folder, one program: its working files (the sketch, the zone
// files, the run's files) are the folder's, so a second program started on
// a folder in use says so and opens nothing, and the first one's save holds
// the first one's project.
#include "programrun.h"
#include "shippedfolder.h"

#include "gui/base/folderlock.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/projwriter.h"


#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

// Runs a program of the build on folder and waits for it to end.
ProgramRun RunOnFolder(const std::string& program, const fs::path& folder, bool bench)
{
    std::map<QString, QString> env{{"QT_QPA_PLATFORM", "offscreen"}};
    if (bench)
        env["KORVELT_STARTUP_BENCH"] = "1";
    return RunProgramOn(program, folder, env, 60000);
}

// Every file below the folder's working folders with its bytes.
std::map<std::string, std::string> FolderWorkingFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const char* sub : {"temp", "sketch"}) {
        for (const auto& e : fs::recursive_directory_iterator(folder / sub)) {
            if (e.is_regular_file())
                files[fs::relative(e.path(), folder).string()] = TempDir::read(e.path());
        }
    }
    return files;
}

// True when the system lists a lock of process pid on file.
bool LockedBy(qint64 pid, const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    while (std::getline(locks, line)) {
        std::istringstream in(line);
        std::string n, kind, mode, access, who, where;
        in >> n >> kind >> mode >> access >> who >> where;
        if (kind == "FLOCK" && who == std::to_string(pid) && (where + " ").find(inode) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

TEST(OneProgramPerFolder, TheSecondProgramSaysSoAndOpensNothing)
{
    ShippedFolder f;
    fs::copy_file(fs::path(KORVELT_APP_DIR_BUILT) / "tavo", f.path() / "tavo");
    // The first program: the lock of its start, then the Retail Store opened.
    ProgramFolderLock first;
    ASSERT_EQ(first.take(f.path()), ProgramFolderLock::State::Held);
    ASSERT_TRUE(OpenProjectFile(f.g(), f.path() / "sample/Retail-Store-SI.inp", "Retail-Store-SI.inp"))
        << f.shownText();
    WriteProjectFile(f.g(), f.path() / "first-alone.inp", f.g().UnitsFlag);
    const auto workingBefore = FolderWorkingFiles(f.path());

    // The second program on the same folder: the front end, then the
    // headless job that opens the Small Office and runs it.
    const ProgramRun front = RunOnFolder("korvelt", f.path(), true);
    EXPECT_EQ(front.exitCode, 3) << front.out << front.err;
    EXPECT_EQ(front.out.find("main_window_shown"), std::string::npos) << front.out;
    EXPECT_NE(front.err.find("Korvelt is already running in the program folder " + f.path().string() + "."),
              std::string::npos)
        << front.err;
    const ProgramRun job = RunOnFolder("korvelt-sample", f.path(), false);
    EXPECT_EQ(job.exitCode, 1) << job.out << job.err;
    EXPECT_NE(job.err.find("already running in the program folder"), std::string::npos) << job.err;
    EXPECT_EQ(job.out.find("Small Office"), std::string::npos) << job.out;
    EXPECT_TRUE(FolderWorkingFiles(f.path()) == workingBefore) << "the second program wrote a working file";

    // The first program's save holds its own project, sketch and zones.
    WriteProjectFile(f.g(), f.path() / "first-after.inp", f.g().UnitsFlag);
    EXPECT_EQ(TempDir::read(f.path() / "first-after.inp"), TempDir::read(f.path() / "first-alone.inp"));

    // Once the first program has ended, the folder is free again.
    first.release();
    const ProgramRun later = RunOnFolder("korvelt", f.path(), true);
    EXPECT_EQ(later.exitCode, 0) << later.err;
    EXPECT_NE(later.out.find("main_window_shown 1"), std::string::npos) << later.out << later.err;
}

TEST(OneProgramPerFolder, AProgramThatWasKilledLeavesTheFolderFree)
{
    ShippedFolder f;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVELT_APPDIR", QString::fromStdString(f.path().string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString(KORVELT_APP_DIR_BUILT) + "/korvelt", {});
    ASSERT_TRUE(p.waitForStarted(10000));
    const fs::path lockFile = ProgramFolderLock::lockFile(f.path());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LockedBy(p.processId(), lockFile) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(LockedBy(p.processId(), lockFile)) << "the running program holds no lock on " << lockFile;

    ProgramFolderLock second;
    EXPECT_EQ(second.take(f.path()), ProgramFolderLock::State::InUse);
    p.kill();  // no chance to clean up
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(second.take(f.path()), ProgramFolderLock::State::Held);
    // Held by this one now: a third is turned away, and free after release.
    ProgramFolderLock third;
    EXPECT_EQ(third.take(f.path()), ProgramFolderLock::State::InUse);
    second.release();
    EXPECT_EQ(third.take(f.path()), ProgramFolderLock::State::Held);
}
