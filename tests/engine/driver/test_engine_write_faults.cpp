// The engine's report files with the disk failing part way and with the
// engine killed part way: the old files stay whole, the run's status says
// it did not complete, and a killed run leaves no piece of a report.
#include <gtest/gtest.h>

#include "common/writefaults.h"
#include "engine/app/tavo2020.h"
#include "engine/driver/engfile.h"
#include "engine/driver/storage.h"
#include "enginerun.h"

#include <map>
#include <memory>

using namespace tavo;
using namespace enginetest;
using korvelt::test::FailurePoints;
using korvelt::test::FileSizeLimit;
using korvelt::test::KillDuringSaves;

namespace {

const char* const kReports[] = {"Sim$.out", "Monitor.txt", "Tavo$.wth", "Tavo$.flt", "Eweth$.sum",
                                "Tavo$.hry", "Tavo$.tst", "Eweth$.hry", "Etemp$.hry", "EwethRec.seq"};

RunOutcome RunOnce(const fs::path& work)
{
    auto s = std::make_unique<EngineStorage>();
    return runEngine(*s, work);
}

int PartialFilesIn(const fs::path& folder)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().extension() == ".partial";
    return n;
}

}  // namespace

TEST(EngineWriteFaults, AReportFileKeepsItsOldContentsWhenAWriteFails)
{
    ProgramFolder f;
    const std::string old = "the last run's report\r\n";
    for (rlim_t n : FailurePoints(6000)) {
        SCOPED_TRACE(n);
        writeBytes(f.work / "Sim$.out", old);
        OutFile out;
        ASSERT_TRUE(out.open("Sim$.out", f.work));
        bool closed = true;
        {
            FileSizeLimit limit(n);
            for (int i = 0; i < 100; ++i)
                out.line("A REPORT LINE OF SIXTY COLUMNS ........................... " + std::to_string(i));
            closed = out.close();
        }
        EXPECT_FALSE(closed);
        EXPECT_EQ(readBytes(f.work / "Sim$.out"), old);
        EXPECT_EQ(PartialFilesIn(f.work), 0);
    }
    // Written whole, the file is replaced, in the letter case it has.
    fs::remove(f.work / "Sim$.out");
    writeBytes(f.work / "sim$.OUT", old);
    OutFile out;
    ASSERT_TRUE(out.open("Sim$.out", f.work));
    out.line("NEW");
    EXPECT_TRUE(out.close());
    EXPECT_EQ(readBytes(f.work / "sim$.OUT"), "NEW\r\n");
    EXPECT_FALSE(fs::exists(f.work / "Sim$.out"));
    EXPECT_EQ(PartialFilesIn(f.work), 0);
}

TEST(EngineWriteFaults, ARunThatCannotWriteItsReportsDoesNotCountAsCompleted)
{
    ProgramFolder f;
    f.input(readBytes(fixture("ip2zone.inp")));
    ASSERT_EQ(RunOnce(f.work), RunOutcome::Completed);
    std::size_t largest = 0;
    for (const char* r : kReports)
        largest = std::max<std::size_t>(largest, readBytes(f.work / r).size());
    for (rlim_t n : FailurePoints(largest)) {
        SCOPED_TRACE(n);
        for (const char* r : kReports)
            writeBytes(f.work / r, std::string("old ") + r + "\r\n");
        RunOutcome outcome;
        {
            FileSizeLimit limit(n);
            outcome = RunOnce(f.work);
        }
        EXPECT_NE(outcome, RunOutcome::Completed);
        // Each report is the old one or (one that fitted) a whole new one.
        for (const char* r : kReports) {
            const std::string now = readBytes(f.work / r);
            if (now != std::string("old ") + r + "\r\n") {
                EXPECT_LE(now.size(), n) << r;
            }
        }
        EXPECT_EQ(PartialFilesIn(f.work), 0);
    }
}

TEST(EngineWriteFaults, AKilledRunLeavesEveryReportWholeOrOld)
{
    ProgramFolder f;
    f.input(readBytes(fixture("ip2zone.inp")));
    ASSERT_EQ(RunOnce(f.work), RunOutcome::Completed);
    std::map<std::string, std::size_t> whole;
    for (const char* r : kReports)
        whole[r] = readBytes(f.work / r).size();
    KillDuringSaves(
        20, 60000,
        [&] { RunOnce(f.work); },
        [&](int round) {
            // The date and time printed in a report keep their width.
            for (const char* r : kReports)
                EXPECT_EQ(readBytes(f.work / r).size(), whole[r]) << r << ", round " << round;
        });
}

// The reports take their names before the monitor does. A run killed
// between the two leaves its own reports beside the last run's monitor,
// which speaks for that run: the marker beside them says the set is no
// one run's.
TEST(EngineWriteFaults, ARunKilledBetweenItsRenamesMarksTheSetIncomplete)
{
    ProgramFolder f;
    f.input(readBytes(fixture("ip2zone.inp")));
    ASSERT_EQ(RunOnce(f.work), RunOutcome::Completed);
    EXPECT_FALSE(fs::exists(f.work / EngineFiles::kIncompleteMarker));
    const std::string oldMonitor = readBytes(f.work / "Monitor.txt");
    ASSERT_FALSE(oldMonitor.empty());
    const pid_t pid = ::fork();
    if (pid == 0) {
        EngineFiles files;
        files.openAll(f.work);
        for (OutFile* o : {&files.sim, &files.monitor, &files.wth, &files.flt})
            o->line("NEW");
        files.closeReports();
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readBytes(f.work / "Sim$.out"), "NEW\r\n");
    EXPECT_EQ(readBytes(f.work / "Monitor.txt"), oldMonitor);
    EXPECT_TRUE(fs::exists(f.work / EngineFiles::kIncompleteMarker));
    // The next whole run replaces the set and the marker goes.
    ASSERT_EQ(RunOnce(f.work), RunOutcome::Completed);
    EXPECT_FALSE(fs::exists(f.work / EngineFiles::kIncompleteMarker));
    EXPECT_NE(readBytes(f.work / "Sim$.out"), "NEW\r\n");
}
