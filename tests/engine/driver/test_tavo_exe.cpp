// The built engine, started like the front end starts it: no arguments, in
// the working folder, with the code tables in ../Codes.
#include "enginerun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace enginetest;

namespace {

// The engine's exit status; its standard error goes to `errFile` when given.
int runTavo(const fs::path& workDir, const fs::path& errFile = {})
{
    const std::string exe = std::string(KORVELT_APP_DIR_BUILT) + "/tavo";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        if (!errFile.empty() && !freopen(errFile.c_str(), "w", stderr))
            _exit(125);
        execl(exe.c_str(), "tavo", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(TavoExecutable, RunsInItsWorkingFolderAndExitsZero)
{
    ProgramFolder f;
    f.input(readBytes(fixture("ip2zone.inp")));
    ASSERT_EQ(runTavo(f.work), 0);
    auto mon = f.output("Monitor.txt");
    ASSERT_GE(mon.size(), 5u);
    EXPECT_EQ(mon[0], "tavo$.tmp read successfully.            ");
    EXPECT_EQ(mon[4].substr(0, 29), " DENVER STAPLETON INTL AP, CO");
    for (const char* name : {"Sim$.out", "Tavo$.wth", "Tavo$.flt", "Eweth$.sum", "Tavo$.hry", "Tavo$.tst",
                             "Eweth$.hry", "Etemp$.hry", "EwethRec.seq"})
        EXPECT_TRUE(fs::exists(f.work / name)) << name;
}

// A run that cannot start is not a completed run: its status says so.
TEST(TavoExecutable, ExitsNonZeroWithNothingToRead)
{
    ProgramFolder f;
    fs::remove(f.work / "tavo$.tmp");
    ASSERT_EQ(runTavo(f.work), 1);
    EXPECT_TRUE(fs::exists(f.work / "Monitor.txt"));
    EXPECT_FALSE(fs::exists(f.work / "Tavo$.inp"));
}

// An output the engine cannot create, or cannot put in place under its
// name, ends the run non-zero with the reason on standard error and in the
// monitor; the last run's monitor ("ended successfully") never stays to
// speak for this one. A folder in the way stands for any such failure (a
// read-only folder does not stop root, who runs these tests).
TEST(TavoExecutable, AnOutputItCannotWriteEndsTheRunAndSaysWhy)
{
    struct Case {
        const char* what;
        const char* inTheWay;  // a folder of this name, not empty
        int status;
        const char* message;
    } cases[] = {
        {"a report cannot be created", "Sim$.out.partial", 3,
         "Sim$.out (Is a directory) CANNOT BE CREATED IN THE WORKING FOLDER; THE RUN CANNOT START."},
        {"the monitor cannot be created", "Monitor.txt.partial", 3,
         "Monitor.txt (Is a directory) CANNOT BE CREATED IN THE WORKING FOLDER; THE RUN CANNOT START."},
        {"a report cannot take its name", "Tavo$.flt", 2,
         "Tavo$.flt (Is a directory) COULD NOT BE WRITTEN WHOLE; THE RUN HAS NO RESULTS."},
    };
    const std::string oldMonitor = "  $$ Program ended successfully $$\r\n  Close this window to see results\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder f;
        f.input(readBytes(fixture("ip2zone.inp")));
        writeBytes(f.work / "Monitor.txt", oldMonitor);
        fs::create_directory(f.work / c.inTheWay);
        writeBytes(f.work / c.inTheWay / "kept", "");
        const fs::path err = f.root / "stderr.txt";
        EXPECT_EQ(runTavo(f.work, err), c.status);
        EXPECT_EQ(readBytes(err), std::string("tavo: ") + c.message + "\n");
        const std::string mon = readBytes(f.work / "Monitor.txt");
        EXPECT_NE(mon.find(std::string("** ERROR ** ") + c.message), std::string::npos) << mon;
        EXPECT_EQ(mon.find("ended successfully"), std::string::npos) << mon;
    }
}
