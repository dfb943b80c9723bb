// The built engine, started like the front end starts it: no arguments, in
// the working folder, with the code tables in ../Codes.
#include "enginerun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace enginetest;

namespace {

int runTavo(const fs::path& workDir)
{
    const std::string exe = std::string(KORVELT_APP_DIR_BUILT) + "/tavo";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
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
