// The headless main job, korvelt-sample, run as a user runs it.
#include "programrun.h"

#include "gui/base/testtemp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

// A program folder like the staged one: the shipped data and the engine.
void StageFolder(const TempDir& dir, bool withEngine)
{
    // The whole data folder is copied recursively. temp is created empty for the job's outputs.
    fs::copy(KORVELT_DATA_DIR, dir.path(), fs::copy_options::recursive);
    fs::create_directories(dir.path() / "temp");
    if (withEngine) {
        // Without the built engine, a test may write its own shell script named tavo to stand in
        // for it.
        fs::copy_file(fs::path(KORVELT_APP_DIR_BUILT) / "tavo", dir.path() / "tavo");
    }
}

ProgramRun RunJob(const TempDir& dir)
{
    // Runs korvelt-sample on the staged folder and gathers its exit code, stdout and stderr.
    return RunProgramOn("korvelt-sample", dir.path());
}

}  // namespace

TEST(SampleJob, RunsTheSmallOfficeAndSummarisesIt)
{
    TempDir dir;
    StageFolder(dir, true);
    const ProgramRun r = RunJob(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Project: Small Office, Boston (Small-Office-IP.inp)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Location: Boston Logan Intl Arpt, Massachusetts\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Input errors: 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Results listing: "), std::string::npos) << r.out;
    // Either an annual-totals block or a mention of Sim$.out is accepted in stdout.
    EXPECT_TRUE(r.out.find("Annual energy totals:") != std::string::npos ||
                r.out.find("Sim$.out") != std::string::npos)
        << r.out;
    // The listing: the input echo, then the engine's reports.
    const std::string listing = TempDir::read(dir / "temp/tavo$.out");
    const std::string report = TempDir::read(dir / "temp/Sim$.out");
    ASSERT_FALSE(report.empty());
    EXPECT_GT(listing.size(), report.size());
    EXPECT_NE(listing.find(report), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "temp/tavo$.inp"));
    EXPECT_TRUE(fs::exists(dir / "temp/tavo$.tmp"));
}

// Four failures, each in its own folder. Each must end with exit code 1 and a stderr message that
// names the failed step.
TEST(SampleJob, FailsWithAMessageWhenAStepCannotBeDone)
{
    {
        SCOPED_TRACE("no engine");
        TempDir dir;
        StageFolder(dir, false);
        const ProgramRun r = RunJob(dir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("The engine program"), std::string::npos) << r.err;
    }
    {
        SCOPED_TRACE("no sample");
        TempDir dir;
        StageFolder(dir, true);
        fs::remove(dir / "sample/Small-Office-IP.inp");
        const ProgramRun r = RunJob(dir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("sample project"), std::string::npos) << r.err;
    }
    {
        SCOPED_TRACE("damaged sample");
        TempDir dir;
        StageFolder(dir, true);
        // Only a header line and one junk line are written. The job must fail with its own prefix
        // and leave no temp/Monitor.txt.
        dir.write("sample/Small-Office-IP.inp", "KORVELT   .83766422  4  IP\r\nnothing more\r\n");
        const ProgramRun r = RunJob(dir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("korvelt-sample: "), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "temp/Monitor.txt"));
    }
    {
        SCOPED_TRACE("engine that fails");
        TempDir dir;
        StageFolder(dir, false);
        dir.write("tavo", "#!/bin/sh\nexit 2\n");
        // owner_all includes execute permission, so the script can be run as the engine.
        fs::permissions(dir / "tavo", fs::perms::owner_all);
        const ProgramRun r = RunJob(dir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("status 2"), std::string::npos) << r.err;
    }
}

TEST(SampleJob, PrintsTheAnnualTotalsOfTheMonthlySummary)
{
    TempDir dir;
    StageFolder(dir, false);
    // An engine that leaves a monitor file and a report with a monthly summary.
    const std::string script =
        "#!/bin/sh\n"
        "printf 'a\\r\\nb\\r\\nc\\r\\nd\\r\\n Test Station, XX\\r\\n      0 ERRORS EXIST IN INPUT DATA.\\r\\n"
        "  $$ Program ended successfully $$\\r\\n  Close this window to see results\\r\\n' > Monitor.txt\n"
        "printf '\\r\\nMON   SPACE    SOLAR\\r\\n      HEATING\\r\\n      ENERGY\\r\\n      (MBtu)\\r\\n"
        "=====\\r\\nJAN      12.3\\r\\n=====\\r\\nTOT     123.4\\r\\n($)      99\\r\\nafter\\r\\n' > 'Sim$.out'\n"
        "printf 'w\\r\\n' > 'Tavo$.wth'\n"
        ": > 'Tavo$.flt'\n";
    // The script writes CRLF lines: a monitor file that reports success, a report with a monthly
    // table, and the two other files.
    dir.write("tavo", script);
    fs::permissions(dir / "tavo", fs::perms::owner_all);
    const ProgramRun r = RunJob(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Location: Test Station, XX\n"), std::string::npos) << r.out;
    // The expected block runs straight from the header to the ($) line. The "=====" rows and the
    // JAN row must be dropped, and CRLF must become "\n".
    EXPECT_NE(r.out.find("Annual energy totals:\nMON   SPACE    SOLAR\n      HEATING\n      ENERGY\n      (MBtu)\n"
                         "TOT     123.4\n($)      99\n"),
              std::string::npos)
        << r.out;
}

// A run that did not complete is never shown as results: the job says so,
// shows the monitor's error lines and joins no report into the listing.
TEST(SampleJob, ARunThatDidNotCompleteShowsNoResults)
{
    {
        SCOPED_TRACE("day-sequence tables removed");
        TempDir dir;
        StageFolder(dir, true);
        // WthSeq comes from the copied data. With it removed, the real engine's monitor reports an
        // error. Sim$.out still has content, but the listing must not include it.
        fs::remove_all(dir / "temp/WthSeq");
        const ProgramRun r = RunJob(dir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("did not complete"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("temp/Monitor.txt: ** ERROR **"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Results listing"), std::string::npos) << r.out;
        const std::string report = TempDir::read(dir / "temp/Sim$.out");
        const std::string listing = TempDir::read(dir / "temp/tavo$.out");
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(listing.find(report), std::string::npos);
    }
    {
        SCOPED_TRACE("engine stopped early with status 0");
        TempDir dir;
        StageFolder(dir, false);
        // This engine exits with 0 but leaves an ERROR line in its monitor. That line alone must
        // make the job fail and keep the report out of the listing.
        dir.write("tavo",
                  "#!/bin/sh\n"
                  "printf 'a\\r\\nb\\r\\nc\\r\\nd\\r\\n Test Station, XX\\r\\n      0 ERRORS EXIST IN INPUT DATA.\\r\\n"
                  "   ** ERROR ** THE RUN STOPPED: out of weather\\r\\n' > Monitor.txt\n"
                  "printf 'MON   SPACE\\r\\n' > 'Sim$.out'\n"
                  "printf 'w\\r\\n' > 'Tavo$.wth'\n"
                  ": > 'Tavo$.flt'\n");
        fs::permissions(dir / "tavo", fs::perms::owner_all);
        const ProgramRun r = RunJob(dir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("temp/Monitor.txt: ** ERROR ** THE RUN STOPPED: out of weather"), std::string::npos) << r.err;
        EXPECT_EQ(TempDir::read(dir / "temp/tavo$.out").find("MON   SPACE"), std::string::npos);
        EXPECT_EQ(r.out.find("Annual energy totals"), std::string::npos) << r.out;
    }
}
