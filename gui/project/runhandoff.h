#pragma once
// The steps of one engine run that need no window: writing the engine's
// input files, starting the engine in the working folder and waiting for it,
// and joining its reports into the results listing "\temp\tavo$.out". The
// run window and the console sample run both call them.
#include "gui/base/process.h"
#include "gui/project/runcontrol.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

// The seed used when the user repeats the previous weather sequence.
inline constexpr const char* kRepeatWeatherSeed = ".83766422";

// The options the run window starts from: the whole evaluation year taken
// from the project's "Con. Year" (below 100 counts from 2000), generated
// weather, no hourly files, no skipped month, the comfort band 68-79 F or
// 20-27 C, the project's energy code, and a passive run only when RunType
// asks for one.
RunControlOptions DefaultRunOptions(const ProjectGlobals& g);

// Writes the engine input "\temp\tavo$.inp" (header with the seed and four
// weeks per month, then an I-P body) and the run-control file
// "\temp\tavo$.tmp" from options, and keeps in the tables what the run used:
// WeatherSeed (kRepeatWeatherSeed when repeatSequence, else a new random
// fraction), WeeksPerMonth, EvaluationYear and "Con. Year", Jan1Weekday,
// HourlyOutput, the skipped months, the comfort limits, DesignTempsValid.
// RunPeriod and WeatherFileFormat stay the caller's, who then writes the
// input echo (WriteInputEcho) as the head of the results listing.
// Throws FileError or FieldWidthError; a file that fails keeps its old
// contents.
// The run's year as the project's evaluation year.
void TakeRunYear(ProjectGlobals& g, int evaluationYear);
void WriteRunInputs(ProjectGlobals& g, const RunControlOptions& options, bool repeatSequence);

// The engine program in the program folder, and its working folder.
std::filesystem::path EngineProgramPath();
std::filesystem::path EngineWorkFolder();

// The longest an engine run may take before the hand-off stops it: far
// beyond a year's simulation of the largest building.
inline constexpr int kEngineTimeLimitSeconds = 3600;

// What the monitor file says about the end of a run.
struct RunCompletion {
    bool completed = false;               // it holds the line of a run that ended successfully
    std::vector<std::string> errorLines;  // its "** ERROR **" lines and the line saying the run did not complete
};

// Reads "\temp\Monitor.txt"; a missing file is a run that did not complete.
RunCompletion ReadRunCompletion();

// Outcome of one engine run.
struct EngineRunResult {
    Process::State state = Process::State::NotStarted;
    int exitCode = 0;
    int passes = 0;         // waits made, one per second at most
    bool timedOut = false;  // stopped by the hand-off after the time limit
    bool completed = false; // the monitor file says the run ended successfully
    std::vector<std::string> monitorErrors;  // the monitor's error lines
    std::string error;      // why it failed, empty when it ended normally

    // True when the engine ended on its own with status 0 and its monitor
    // file says the run completed: only then are its reports results.
    bool ok() const { return state == Process::State::Exited && exitCode == 0 && completed; }
};

// Removes what an earlier run left in the working folder (monitor file and
// the three reports), so that a run which writes nothing cannot pass off
// old results as its own; then starts the engine there with no arguments
// and waits for it in passes of at most a second, at most timeLimitSeconds
// (then the engine is stopped). afterPass, when given, is called after each
// pass with the number of passes so far (the progress bar). The result
// carries the monitor file's verdict and error lines.
EngineRunResult RunEngine(const std::function<void(int)>& afterPass = {},
                          int timeLimitSeconds = kEngineTimeLimitSeconds);

// The location of the monitor file: the 50-character location field that
// starts at the second character of its fifth line, without the blanks
// around it (fewer characters when the line is shorter). Throws FileError: 53 when
// the engine left no monitor file, 62 when it has fewer than five lines.
std::string ReadRunLocation();

// The input error total the engine wrote to its monitor file (the number
// before "ERRORS EXIST IN INPUT DATA."), or -1 when it wrote none.
int MonitorInputErrors();

// The location the last joined run's monitor names (a recorded file's
// station name): the run's own displays show it; the project keeps its own.
const std::string& LastRunLocation();

// The review's file steps: LastRunLocation := the run's location, then the
// engine report, the weather summary and the comfort report appended to the
// results listing in that order, each line ended by CR LF. All three reports
// are opened before anything is appended, so a missing one leaves the
// listing as it was. Throws FileError; throws IncompleteRunError, leaving
// the listing and the tables as they were, when the monitor file does not
// say that the run completed.
void JoinEngineReports(ProjectGlobals& g);

// The reports of a run that did not complete are not results.
class IncompleteRunError : public std::runtime_error {
public:
    explicit IncompleteRunError(std::vector<std::string> lines);
    const std::vector<std::string>& monitorLines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace korvelt
