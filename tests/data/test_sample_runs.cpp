// Each sample project handed to the built engine as a run would hand it.
#include "shippedfolder.h"

#include "gui/project/echo.h"
#include "gui/project/projreader.h"
#include "gui/project/runhandoff.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

// For each sample, the built engine is copied beside the project, the run inputs and the input
// echo are written, and the engine is run. The test then expects JoinEngineReports to leave the
// project's location as it was, and to leave a listing that starts with the echo and continues
// directly with the engine report.
TEST(SampleRuns, EverySampleRunsWithoutInputErrors)
{
    for (const char* name : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"}) {
        SCOPED_TRACE(name);
        ShippedFolder f;
        std::filesystem::copy_file(std::filesystem::path(KORVELT_APP_DIR_BUILT) / "tavo", f.path() / "tavo");
        OpenChannel(1, f.path() / "sample" / name, ChannelMode::Input);
        ProjectGlobals& g = f.g();
        ASSERT_TRUE(ReadProject(g).ok);

        WriteRunInputs(g, DefaultRunOptions(g), true);
        // The run period is set to the whole evaluation year, 1-Jan to 31-Dec of g.EvaluationYear,
        // after the run inputs are written and before the echo is written.
        g.RunPeriod[1] = "1-Jan-" + g.EvaluationYear;
        g.RunPeriod[2] = "31-Dec-" + g.EvaluationYear;
        const EchoResult echo = WriteInputEcho(g);
        ASSERT_TRUE(echo.ok) << echo.message;
        // The echo is read before the run, because the joined listing checked below must begin
        // with exactly these bytes.
        const std::string head = TempDir::read(f.path() / "temp/tavo$.out");
        ASSERT_FALSE(head.empty());
        const EngineRunResult run = RunEngine();
        ASSERT_TRUE(run.ok()) << run.error;
        EXPECT_EQ(MonitorInputErrors(), 0);
        const std::string monitor = TempDir::read(f.path() / "temp/Monitor.txt");
        EXPECT_NE(monitor.find("tavo$.tmp read successfully."), std::string::npos);
        // The test needs both the read message and the end-of-preprocessing marker, as well as the
        // absence of any error marker, on top of the zero count from MonitorInputErrors.
        EXPECT_NE(monitor.find("** END OF INPUT DATA INTEGRITY PREPROCESSING **"), std::string::npos) << monitor;
        EXPECT_EQ(monitor.find("** ERROR **"), std::string::npos) << monitor;

        // The location is copied before the join so that it can be compared with the field
        // afterwards.
        const std::string location = g.ProjectRecord[3];
        ASSERT_FALSE(location.empty());
        JoinEngineReports(g);
        // A run on the project's own station leaves its location whole.
        EXPECT_EQ(g.ProjectRecord[3], location);
        const std::string listing = TempDir::read(f.path() / "temp/tavo$.out");
        const std::string report = TempDir::read(f.path() / "temp/Sim$.out");
        ASSERT_FALSE(report.empty());
        // The input echo, then the engine report as it stands (its lines end in CR LF).
        ASSERT_GT(listing.size(), head.size() + report.size());
        EXPECT_EQ(listing.compare(0, head.size(), head), 0);
        EXPECT_EQ(listing.compare(head.size(), report.size(), report), 0);
        EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
    }
}
