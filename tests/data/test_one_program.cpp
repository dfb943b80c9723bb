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

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>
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

// True when the system lists a lock of process pid on file (or folder).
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

// The plain files directly in folder.
std::set<fs::path> TopFiles(const fs::path& folder)
{
    std::set<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            files.insert(e.path());
    return files;
}

// Makes folder refuse new entries for as long as it lives: its modes for a
// user, the immutable flag for root (who ignores modes). Whether that
// worked is told by writable().
class UnwritableFolder {
public:
    explicit UnwritableFolder(fs::path folder) : folder_(std::move(folder))
    {
        if (::geteuid() != 0) {
            fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            return;
        }
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~UnwritableFolder()
    {
        if (::geteuid() != 0) {
            fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
            return;
        }
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && immutable_ && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Tried, not judged from the modes.
    static bool writable(const fs::path& folder)
    {
        const fs::path probe = folder / "probe.tmp";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }

private:
    fs::path folder_;
    bool immutable_ = false;
};

}  // namespace

// The lock holds wherever the working files can be written: deleting a file
// does not free the folder, nor does a folder the program may not write in
// (its temp/ and sketch/ writable) go unlocked.
TEST(OneProgramPerFolder, TheLockHoldsWhateverIsDoneToTheFolder)
{
    const struct {
        const char* name;
        bool readOnly;
    } rows[] = {{"the lock's file deleted", false}, {"the program folder read-only, temp/ writable", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ShippedFolder f;
        std::unique_ptr<UnwritableFolder> frozen;
        if (row.readOnly) {
            frozen = std::make_unique<UnwritableFolder>(f.path());
            if (UnwritableFolder::writable(f.path()))
                GTEST_SKIP() << "the folder cannot be made read-only here (root without the immutable flag)";
            ASSERT_TRUE(UnwritableFolder::writable(f.path() / "temp"));
            ASSERT_TRUE(UnwritableFolder::writable(f.path() / "sketch"));
        }
        const std::set<fs::path> shipped = TopFiles(f.path());
        ProgramFolderLock first;
        ASSERT_EQ(first.take(f.path()), ProgramFolderLock::State::Held) << "the first program took no lock";
        // Whatever the first program made beside the shipped files goes.
        for (const fs::path& p : TopFiles(f.path()))
            if (!shipped.count(p))
                fs::remove(p);
        const auto workingBefore = FolderWorkingFiles(f.path());
        const ProgramRun second = RunOnFolder("korvelt", f.path(), true);
        EXPECT_EQ(second.exitCode, 3) << second.out << second.err;
        EXPECT_EQ(second.out.find("main_window_shown"), std::string::npos)
            << "the second program started beside the first: " << second.out;
        EXPECT_NE(second.err.find("already running in the program folder"), std::string::npos) << second.err;
        EXPECT_TRUE(FolderWorkingFiles(f.path()) == workingBefore) << "the second program wrote a working file";
    }
}

// A folder that gives no lock is refused, as one in use is: nothing opens.
TEST(OneProgramPerFolder, NoLockNoProgram)
{
    TempDir dir;
    const fs::path missing = dir / "no-such-folder";
    ProgramFolderLock lock;
    EXPECT_EQ(lock.take(missing), ProgramFolderLock::State::NoLock);
    EXPECT_NE(lock.error(), 0);
    const ProgramRun front = RunOnFolder("korvelt", missing, true);
    EXPECT_EQ(front.exitCode, 3) << front.out << front.err;
    EXPECT_EQ(front.out.find("main_window_shown"), std::string::npos) << front.out;
    EXPECT_NE(front.err.find("cannot make sure that it is the only Korvelt in the program folder " + missing.string()),
              std::string::npos)
        << front.err;
    EXPECT_NE(front.err.find("Nothing has been opened."), std::string::npos) << front.err;
}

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
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LockedBy(p.processId(), f.path()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(LockedBy(p.processId(), f.path())) << "the running program holds no lock on " << f.path();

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
