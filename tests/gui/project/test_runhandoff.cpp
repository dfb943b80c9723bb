/*
 * Drives the hand-off between the project and the engine program inside a ProjectEnv program
 * folder. It covers default run options taken from the project globals, writing the engine input
 * and run control files, and running a shell-script engine in the temp folder. It also covers
 * reading the engine's monitor file and joining its reports onto the listing tavo$.out. The tests
 * fix when a run counts as completed: only a closing box in the monitor, with no incomplete marker
 * beside it. Stale files, missing reports, short monitors, stopped runs and timeouts each leave
 * the listing and project record as they were, and are reported through EngineRunResult or a
 * thrown error.
 */
#include "projtestenv.h"

#include "gui/project/runhandoff.h"
#include "gui/project/textconv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// A stand-in engine: a shell script put into the program folder as the
// engine program.
void InstallEngine(const ProjectEnv& env, const std::string& body)
{
    // The engine is looked up in the program folder under the name tavo; owner_all lets the test
    // user execute the script.
    const auto path = env.dir().write("tavo", "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Runs step and returns the number of a FileError it throws, or 0 when it returns normally; other
// exceptions pass through.
int HandoffErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const FileError& e) {
        return e.number();
    }
    return 0;
}

// A monitor in the engine's layout: four header lines, the location on the fifth line followed by
// further fields, the input error count on the sixth, then the success line with the line under it
// that marks a completed run.
const std::string kMonitor =
    "line 1\r\nline 2\r\nline 3\r\nline 4\r\n"
    " Boston Logan Intl Arpt, Massachusetts             725090    42.37  -71.02  -75  20\r\n"
    "      0 ERRORS EXIST IN INPUT DATA.\r\n"
    "                       $$ Program ended successfully $$\r\n"
    "                       Close this window to see results\r\n";

}  // namespace

TEST(RunHandoff, DefaultOptionsFollowTheProjectYearUnitsAndRunType)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    struct Case {
        const char* year;
        int units;
        int runType;
        int expectYear, expectEnd;
        float lower, upper;
        int expectRunType;
    };
    // A four-digit year is used as it is, "19" becomes 2019 and an empty year falls back to 2000.
    // The end day follows the year's length. Units flag 1 gives limits 68 and 79 and flag 2 gives
    // 20 and 27. Run type 0 becomes 3, while 4 is kept.
    for (const Case& c : {Case{"2020", 1, 3, 2020, 366, 68, 79, 3}, Case{"19", 2, 0, 2019, 365, 20, 27, 3},
                          Case{"", 1, 4, 2000, 366, 68, 79, 4}}) {
        SCOPED_TRACE(c.year);
        g.ProjectRecord[6] = c.year;
        g.UnitsFlag = c.units;
        g.RunType = c.runType;
        // EnergyCode is copied straight into the options.
        g.EnergyCode = 2;
        const RunControlOptions o = DefaultRunOptions(g);
        EXPECT_EQ(o.evaluationYear, c.expectYear);
        EXPECT_EQ(o.beginDay, 1);
        EXPECT_EQ(o.endDay, c.expectEnd);
        EXPECT_EQ(o.runType, c.expectRunType);
        EXPECT_EQ(o.weatherFileFormat, 0);
        EXPECT_EQ(o.energyCode, 2);
        EXPECT_EQ(o.comfortLower, c.lower);
        EXPECT_EQ(o.comfortUpper, c.upper);
    }
}

TEST(RunHandoff, RunInputsAreTheEngineInputAndTheRunControlFile)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    ProjectGlobals& g = env.g();
    RunControlOptions o = DefaultRunOptions(g);
    o.evaluationYear = 2019;
    o.endDay = 365;
    o.skippedMonths[1] = true;
    o.skippedMonths[7] = true;
    // Passing true asks for the repeat weather seed. The call writes tavo$.inp and tavo$.tmp under
    // temp and stores the year, weekday, skipped months and comfort limit back into the globals.
    WriteRunInputs(g, o, true);

    const auto input = SplitLines(TempDir::read(env.dir() / "temp/tavo$.inp"));
    ASSERT_GT(input.size(), 20u);
    EXPECT_EQ(input[0], "KORVELT   .83766422  4  IP");
    EXPECT_EQ(input[7], "Con. Year 2019");
    EXPECT_EQ(TempDir::read(env.dir() / "temp/tavo$.tmp"), RunControlText(o));
    // 2019 began on a Tuesday, stored as weekday 3; the two skipped months are listed by name from
    // index 1 in month order.
    EXPECT_EQ(g.EvaluationYear, "2019");
    EXPECT_EQ(g.Jan1Weekday, 3);
    EXPECT_EQ(g.SkippedMonthCount, 2);
    EXPECT_EQ(g.SkippedMonths[1], "January");
    EXPECT_EQ(g.SkippedMonths[2], "July");
    EXPECT_EQ(g.ComfortLowerLimit, 68.0f);
    EXPECT_EQ(g.DesignTempsValid, 1);

    // Without the repeat a new seed is drawn each run.
    WriteRunInputs(g, o, false);
    // The seed is kept as text; each call with false replaces it with a new value strictly between
    // 0 and 1.
    const std::string first = g.WeatherSeed;
    WriteRunInputs(g, o, false);
    EXPECT_NE(g.WeatherSeed, first);
    EXPECT_NE(g.WeatherSeed, kRepeatWeatherSeed);
    EXPECT_GT(TextValue(g.WeatherSeed), 0.0);
    EXPECT_LT(TextValue(g.WeatherSeed), 1.0);
}

TEST(RunHandoff, TooWideComfortLimitWritesNoRunControlFile)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    env.dir().write("temp/tavo$.tmp", "old\r\n");
    RunControlOptions o = DefaultRunOptions(env.g());
    o.comfortLower = 0.0001234567f;  // prints in exponent form, wider than its field
    EXPECT_THROW(WriteRunInputs(env.g(), o, true), FieldWidthError);
    // The throw comes before the run control file is written, so the old file survives unchanged.
    EXPECT_EQ(TempDir::read(env.dir() / "temp/tavo$.tmp"), "old\r\n");
}

TEST(RunHandoff, EngineRunsInTheWorkingFolderAndItsStatusIsReported)
{
    ProjectEnv env;
    // The script records its working folder and whether it got any arguments, then writes a
    // minimal completed monitor.
    InstallEngine(env, "pwd > where.txt\n[ $# -eq 0 ] && echo none > args.txt\n"
                       "printf '%s\\r\\n' '  $$ Program ended successfully $$' '  Close this window to see results' > Monitor.txt\nexit 0\n");
    int lastPass = 0;
    // The callback receives each pass number; the last one seen must equal the pass count in the
    // result.
    const EngineRunResult r = RunEngine([&](int pass) { lastPass = pass; });
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_GE(r.passes, 1);
    EXPECT_EQ(lastPass, r.passes);
    const std::string where = TempDir::read(env.dir() / "temp/where.txt");
    // Canonical paths compare equal even through links in the temp path; the engine must have run
    // inside temp.
    EXPECT_EQ(std::filesystem::canonical(where.substr(0, where.find('\n'))),
              std::filesystem::canonical(env.dir() / "temp"));
    EXPECT_EQ(TempDir::read(env.dir() / "temp/args.txt"), "none\n");

    InstallEngine(env, "exit 3\n");
    // A nonzero status is reported as Exited with that code and an error message naming the
    // status.
    const EngineRunResult failed = RunEngine();
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.state, Process::State::Exited);
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_NE(failed.error.find("status 3"), std::string::npos);

    // kill -9 on its own shell ends the process by signal, which RunEngine reports as Crashed.
    InstallEngine(env, "kill -9 $$\n");
    const EngineRunResult crashed = RunEngine();
    EXPECT_EQ(crashed.state, Process::State::Crashed);
    EXPECT_FALSE(crashed.error.empty());

    // With no engine program nothing starts, giving NotFound and zero passes.
    std::filesystem::remove(env.dir() / "tavo");
    const EngineRunResult missing = RunEngine();
    EXPECT_EQ(missing.state, Process::State::NotFound);
    EXPECT_EQ(missing.passes, 0);
    EXPECT_FALSE(missing.error.empty());
}

TEST(RunHandoff, AnEarlierRunsOutputIsNotTakenForThisRuns)
{
    ProjectEnv env;
    // These are stale files from an earlier run, including a monitor that claims success.
    for (const char* name : {"temp/Monitor.txt", "temp/Sim$.out", "temp/Tavo$.wth", "temp/Tavo$.flt"}) {
        env.dir().write(name, kMonitor);
    }
    InstallEngine(env, "exit 0\n");
    // The engine writes nothing, so anything read afterwards would have to be this run's own.
    const EngineRunResult r = RunEngine();
    EXPECT_EQ(r.state, Process::State::Exited);
    EXPECT_EQ(r.exitCode, 0);
    // Status 0 with no monitor file of its own is not a completed run.
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.completed);
    // RunEngine removed the stale monitor, so the location cannot be read and MonitorInputErrors
    // gives -1 for the missing file.
    EXPECT_EQ(HandoffErrorOf([] { ReadRunLocation(); }), err::FileNotFound);
    EXPECT_EQ(MonitorInputErrors(), -1);
    // Stale reports are removed too, so they cannot be joined as this run's results.
    EXPECT_FALSE(std::filesystem::exists(env.dir() / "temp/Sim$.out"));
}

TEST(RunHandoff, ReportsAreAppendedToTheListingInOrder)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    env.dir().write("temp/tavo$.out", "ECHO\r\n");
    env.dir().write("temp/Monitor.txt", kMonitor);
    // Sim$.out uses bare LF and holds a non-ASCII byte and a form-feed line; each must come
    // through with only its line end changed to CR LF.
    env.dir().write("temp/Sim$.out", "sim 1\nsim \xF8 2\n\f\n");
    env.dir().write("temp/Tavo$.wth", "wth 1\r\nwth 2");  // no final line end
    // An empty report adds nothing to the listing but must exist.
    env.dir().write("temp/Tavo$.flt", "");
    JoinEngineReports(g);
    // The whole location field, past 36 characters, without its blanks, for
    // the run's displays; the project's own location is not touched.
    EXPECT_EQ(LastRunLocation(), "Boston Logan Intl Arpt, Massachusetts");
    EXPECT_EQ(g.ProjectRecord[3], "");
    EXPECT_EQ(TempDir::read(env.dir() / "temp/tavo$.out"),
              "ECHO\r\nsim 1\r\nsim \xF8 2\r\n\f\r\nwth 1\r\nwth 2\r\n");
    // The sixth monitor line gives the input error count, 0 here.
    EXPECT_EQ(MonitorInputErrors(), 0);

    // A short location line gives what there is.
    env.dir().write("temp/Monitor.txt", "1\r\n2\r\n3\r\n4\r\n Denver\r\n     12 ERRORS EXIST IN INPUT DATA.\r\n");
    // Only the blank before Denver is dropped; the count 12 comes from the number on the next
    // line.
    EXPECT_EQ(ReadRunLocation(), "Denver");
    EXPECT_EQ(MonitorInputErrors(), 12);
}

TEST(RunHandoff, AMissingReportOrShortMonitorLeavesTheListingAsItWas)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    env.dir().write("temp/tavo$.out", "ECHO\r\n");
    env.dir().write("temp/Monitor.txt", kMonitor);
    env.dir().write("temp/Sim$.out", "sim 1\r\n");
    env.dir().write("temp/Tavo$.wth", "wth 1\r\n");
    // Tavo$.flt is missing, so the join fails with FileNotFound before anything is appended and
    // the listing is untouched.
    EXPECT_EQ(HandoffErrorOf([&] { JoinEngineReports(g); }), err::FileNotFound);
    EXPECT_EQ(TempDir::read(env.dir() / "temp/tavo$.out"), "ECHO\r\n");

    env.dir().write("temp/Tavo$.flt", "flt\r\n");
    // This monitor ends before its fifth line, so reading the location runs past the end and gives
    // InputPastEnd, again with nothing appended.
    env.dir().write("temp/Monitor.txt", "1\r\n2\r\n  $$ Program ended successfully $$\r\n  Close this window to see results\r\n");
    EXPECT_EQ(HandoffErrorOf([&] { JoinEngineReports(g); }), err::InputPastEnd);
    EXPECT_EQ(TempDir::read(env.dir() / "temp/tavo$.out"), "ECHO\r\n");
    // After either failure, channels 1 to 4 must all be closed.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(ChannelIsOpen(n));
    }
}

// An engine that stops early: whatever its status, the hand-off reports the
// monitor's error lines and the reports are never joined as results.
TEST(RunHandoff, ARunThatStoppedEarlyIsReportedAndShowsNoResults)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    env.dir().write("temp/tavo$.out", "ECHO\r\n");
    // The monitor has a location, zero input errors, then two error lines and no closing box,
    // while all three reports are still written.
    const std::string stopped =
        "printf 'l1\\r\\nl2\\r\\nl3\\r\\nl4\\r\\n Boston\\r\\n      0 ERRORS EXIST IN INPUT DATA.\\r\\n"
        "   ** ERROR ** THE RUN STOPPED: the weather ran out\\r\\n"
        "  ** The run did NOT complete **\\r\\n' > Monitor.txt\n"
        "echo sim > 'Sim$.out'\necho wth > 'Tavo$.wth'\necho flt > 'Tavo$.flt'\n";
    // Exit status 0 and 2 must be treated alike: the monitor decides, not the status.
    for (const char* status : {"0", "2"}) {
        SCOPED_TRACE(status);
        InstallEngine(env, stopped + "exit " + status + "\n");
        const EngineRunResult r = RunEngine();
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.completed);
        EXPECT_FALSE(r.error.empty());
        // monitorErrors holds the error lines word for word, with their leading blanks kept.
        ASSERT_EQ(r.monitorErrors.size(), 2u);
        EXPECT_EQ(r.monitorErrors[0], "   ** ERROR ** THE RUN STOPPED: the weather ran out");
        EXPECT_EQ(r.monitorErrors[1], "  ** The run did NOT complete **");
        // A marker value shows whether the join touched the project record.
        g.ProjectRecord[3] = "before";
        try {
            JoinEngineReports(g);
            ADD_FAILURE() << "the reports of a stopped run were joined";
        } catch (const IncompleteRunError& e) {
            EXPECT_EQ(e.monitorLines().size(), 2u);
        }
        EXPECT_EQ(TempDir::read(env.dir() / "temp/tavo$.out"), "ECHO\r\n");
        EXPECT_EQ(g.ProjectRecord[3], "before");
    }
}

// The engine echoes input text into the monitor; a title or a location that
// reads like the success line must not pass for the end of a run, even in a
// monitor with no error line (an engine that died after its echo).
TEST(RunHandoff, OnlyTheClosingBoxSaysTheRunEnded)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    // Four header lines and a location, as in the engine's monitor.
    const std::string head = "l1\r\nl2\r\nl3\r\nl4\r\n Boston\r\n";
    const std::string box = "\r\n\r\n                       ********************************\r\n"
                            "                       $$ Program ended successfully $$\r\n"
                            "                       Close this window to see results\r\n"
                            "                              Date: 14 Dec 2026, 05:30\r\n"
                            "                       ********************************\r\n";
    struct Case {
        const char* name;
        std::string monitor;
        bool completed;
    };
    // Completion needs the success line with the Close line under it, placed after the location
    // line. Missing leading blanks and a missing final line end do not matter, and an echo before
    // a real box does not spoil it.
    const Case cases[] = {
        {"profile title echoed", head + "  0 $$ Program ended successfully $$          \r\n", false},
        {"location line", "l1\r\nl2\r\nl3\r\nl4\r\n $$ Program ended successfully $$\r\nl6\r\n", false},
        {"success line without the line under it", head + box.substr(0, box.find("Close")), false},
        {"closing box", head + box, true},
        {"echo, then the closing box", head + "  0 $$ Program ended successfully $$          \r\n" + box, true},
        {"closing box, no line ends", head + "$$ Program ended successfully $$\r\nClose this window to see results", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dir().write("temp/Monitor.txt", c.monitor);
        EXPECT_EQ(ReadRunCompletion().completed, c.completed);
        // None of these monitors has an error line, so none is reported even when the run did not
        // complete.
        EXPECT_TRUE(ReadRunCompletion().errorLines.empty());
    }

    // A closing box beside the engine's marker is the last run's: the
    // reports beside it may be another run's.
    env.dir().write("temp/Results.incomplete", "x\r\n");
    // The marker overrides the box and supplies a single error line of its own.
    EXPECT_FALSE(ReadRunCompletion().completed);
    ASSERT_EQ(ReadRunCompletion().errorLines.size(), 1u);
    EXPECT_NE(ReadRunCompletion().errorLines[0].find("stopped before all its result files were replaced"), std::string::npos);
    std::filesystem::remove(env.dir().path() / "temp" / "Results.incomplete");
    // Removing the marker restores completion from the same monitor.
    EXPECT_TRUE(ReadRunCompletion().completed);

    // An engine that exits 0 after echoing the phrase is not a finished run,
    // and its reports are not joined.
    env.dir().write("temp/tavo$.out", "ECHO\r\n");
    // Exit 0 after only echoing the phrase, with no closing box.
    InstallEngine(env, "printf 'l1\\r\\nl2\\r\\nl3\\r\\nl4\\r\\n Boston\\r\\n"
                       "  0 $$ Program ended successfully $$\\r\\n' > Monitor.txt\n"
                       "echo sim > 'Sim$.out'\necho wth > 'Tavo$.wth'\necho flt > 'Tavo$.flt'\nexit 0\n");
    const EngineRunResult r = RunEngine();
    EXPECT_FALSE(r.ok());
    // This exact message is given when the status is clean but the monitor does not show
    // completion.
    EXPECT_EQ(r.error, "The engine's monitor file does not say that the run completed.");
    EXPECT_THROW(JoinEngineReports(g), IncompleteRunError);
    EXPECT_EQ(TempDir::read(env.dir() / "temp/tavo$.out"), "ECHO\r\n");
}

TEST(RunHandoff, AnEngineThatExceedsTheTimeLimitIsStoppedAndReported)
{
    ProjectEnv env;
    // exec makes sleep the engine process itself, so stopping it ends the run without a shell left
    // waiting.
    InstallEngine(env, "printf '%s\\r\\n' '  $$ Program ended successfully $$' '  Close this window to see results' > Monitor.txt\nexec sleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    // No progress callback and a one-second limit; the test allows ten seconds for RunEngine to
    // stop the engine and return.
    const EngineRunResult r = RunEngine({}, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.ok());
    // The message names the limit in seconds.
    EXPECT_NE(r.error.find("did not end within 1 seconds"), std::string::npos) << r.error;
}
