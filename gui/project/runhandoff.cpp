#include "gui/project/runhandoff.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projectfile.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <memory>
#include <system_error>

namespace korvelt {

namespace {

const char* const kMonthNames[13] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                     "July", "August",  "September", "October", "November", "December"};

// The two lines of the engine's closing box that say a run ended well.
constexpr std::string_view kRunEndedLine = "$$ Program ended successfully $$";
constexpr std::string_view kCloseWindowLine = "Close this window to see results";

// The engine's own reports, in the order the listing receives them.
const char* const kEngineReports[3] = {"\\temp\\sim$.out", "\\temp\\tavo$.wth", "\\temp\\tavo$.flt"};

int EvaluationYearOf(const ProjectGlobals& g)
{
    int year = RoundToInt(TextValue(g.ProjectRecord[6]));
    if (year < 100) {
        year += 2000;
    }
    // A calendar year has four digits; the weekday rules overflow beyond.
    return std::clamp(year, 100, 9999);
}

QString NativeText(const std::filesystem::path& p)
{
    return QFile::decodeName(p.c_str());
}

}  // namespace

RunControlOptions DefaultRunOptions(const ProjectGlobals& g)
{
    RunControlOptions o;
    o.runType = g.RunType == 4 ? 4 : 3;
    o.weatherFileFormat = 0;
    o.evaluationYear = EvaluationYearOf(g);
    o.beginDay = 1;
    o.endDay = DayNumberOf(31, 12, o.evaluationYear);
    o.hourlyOutput = 0;
    o.energyCode = g.EnergyCode;
    o.comfortLower = g.UnitsFlag == 2 ? 20.0f : 68.0f;
    o.comfortUpper = g.UnitsFlag == 2 ? 27.0f : 79.0f;
    return o;
}

void TakeRunYear(ProjectGlobals& g, int evaluationYear)
{
    // The year of the run is the project's construction year in the engine input.
    const std::string year = NumberText(evaluationYear);
    g.EvaluationYear = year.size() > 4 ? year.substr(year.size() - 4) : year;
    g.ProjectRecord[6] = g.EvaluationYear;
}

void WriteRunInputs(ProjectGlobals& g, const RunControlOptions& options, bool repeatSequence)
{
    TakeRunYear(g, options.evaluationYear);
    g.WeeksPerMonth = 4;
    g.WeatherSeed = repeatSequence ? std::string(kRepeatWeatherSeed) : SeedField(NumberText(NextRandomFraction()));
    WriteEngineInput(g);

    g.Jan1Weekday = Jan1WeekdayOf(options.evaluationYear);
    g.HourlyOutput = options.hourlyOutput;
    g.SkippedMonthCount = 0;
    for (int m = 1; m <= 12; ++m) {
        if (options.skippedMonths[static_cast<std::size_t>(m)]) {
            ++g.SkippedMonthCount;
            g.SkippedMonths[static_cast<std::size_t>(g.SkippedMonthCount)] = kMonthNames[m];
        }
    }
    g.ComfortLowerLimit = options.comfortLower;
    g.ComfortUpperLimit = options.comfortUpper;
    WriteRunControlFile(options);
    g.DesignTempsValid = 1;
}

std::filesystem::path EngineProgramPath()
{
    return AppPath("\\tavo");
}

std::filesystem::path EngineWorkFolder()
{
    return AppPath("\\temp");
}

RunCompletion ReadRunCompletion()
{
    RunCompletion c;
    std::string bytes;
    try {
        bytes = ReadFileBytes(AppPath("\\temp\\Monitor.txt"));
    } catch (const FileError&) {
        c.errorLines.push_back("The engine left no monitor file.");
        return c;
    }
    // The engine's closing box holds the success line and, under it, the
    // line asking to close the window. The pair must stand as lines of their
    // own: the engine echoes input text (titles, names) into the monitor, and
    // an echo holding the phrase is no success.
    const std::vector<std::string> lines = SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (TrimBlanks(line) == kRunEndedLine) {
            c.completed = c.completed || (i + 1 < lines.size() && TrimBlanks(lines[i + 1]) == kCloseWindowLine);
        } else if (line.find("** ERROR **") != std::string::npos ||
                   line.find("The run did NOT complete") != std::string::npos) {
            c.errorLines.push_back(line);
        }
    }
    // The engine keeps this file beside its outputs until the whole set has
    // taken their names: with it there, the set is partly an earlier run's.
    if (std::error_code ec; std::filesystem::exists(AppPath("\\temp\\Results.incomplete"), ec)) {
        c.errorLines.push_back("The engine was stopped before all its result files were replaced; they are no one run's results.");
    }
    // A success line after an error line is not a completed run.
    if (!c.errorLines.empty()) {
        c.completed = false;
    }
    return c;
}

IncompleteRunError::IncompleteRunError(std::vector<std::string> lines)
    : std::runtime_error("The engine run did not complete; its reports are not results."), lines_(std::move(lines))
{
}

EngineRunResult RunEngine(const std::function<void(int)>& afterPass, int timeLimitSeconds)
{
    EngineRunResult result;
    const std::filesystem::path folder = EngineWorkFolder();
    for (const char* name : {"\\temp\\Monitor.txt", kEngineReports[0], kEngineReports[1], kEngineReports[2]}) {
        std::error_code ec;
        std::filesystem::remove(AppPath(name), ec);
    }

    // Held by pointer: ending it is how a run past the time limit is stopped.
    auto engine = std::make_unique<Process>();
    if (!engine->start(NativeText(EngineProgramPath()), NativeText(folder))) {
        result.state = engine->state();
        result.error = engine->errorText().toStdString();
        return result;
    }
    QElapsedTimer clock;
    clock.start();
    bool running = true;
    while (running) {
        running = engine->waitPass(Process::MaxPassMs);
        ++result.passes;
        if (afterPass) {
            afterPass(result.passes);
        }
        if (running && clock.elapsed() >= static_cast<qint64>(timeLimitSeconds) * 1000) {
            result.timedOut = true;
            break;
        }
    }
    result.state = engine->state();
    result.exitCode = engine->exitCode();
    const std::string why = engine->errorText().toStdString();
    if (result.timedOut) {
        engine.reset();
    }
    const RunCompletion completion = ReadRunCompletion();
    result.completed = completion.completed;
    result.monitorErrors = completion.errorLines;
    if (result.timedOut) {
        result.error = "The engine did not end within " + std::to_string(timeLimitSeconds) +
                       " seconds and was stopped; the run did not complete.";
        result.completed = false;
    } else if (result.state == Process::State::Exited && result.exitCode != 0) {
        result.error = "The engine ended with status " + std::to_string(result.exitCode) +
                       "; the run did not complete.";
    } else if (result.state != Process::State::Exited) {
        result.error = why.empty() ? std::string("The engine did not end normally.") : why;
    } else if (!result.completed) {
        result.error = "The engine's monitor file does not say that the run completed.";
    }
    return result;
}

std::string ReadRunLocation()
{
    CloseChannel(1);
    OpenChannel(1, AppPath("\\temp\\Monitor.txt"), ChannelMode::Input);
    ChannelGuard guard(1);
    std::string line;
    for (int i = 0; i < 5; ++i) {
        line = ReadLineOrThrow(1);
    }
    CloseChannel(1);
    guard.release();
    // The whole location field: a station name cut short would become the
    // project's location at the next save.
    return line.size() > 1 ? TrimBlanks(line.substr(1, 50)) : std::string();
}

int MonitorInputErrors()
{
    static constexpr std::string_view kMarker = "ERRORS EXIST IN INPUT DATA.";
    std::string bytes;
    try {
        bytes = ReadFileBytes(AppPath("\\temp\\Monitor.txt"));
    } catch (const FileError&) {
        return -1;
    }
    int errors = -1;
    for (std::size_t at = bytes.find(kMarker); at != std::string::npos; at = bytes.find(kMarker, at + 1)) {
        const std::size_t lineStart = bytes.rfind('\n', at);
        const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
        errors = RoundToInt(TextValue(std::string_view(bytes).substr(from, at - from)));
    }
    return errors;
}

namespace {

std::string& RunLocationStore()
{
    static std::string location;
    return location;
}

}  // namespace

const std::string& LastRunLocation()
{
    return RunLocationStore();
}

void JoinEngineReports(ProjectGlobals&)
{
    if (RunCompletion c = ReadRunCompletion(); !c.completed) {
        throw IncompleteRunError(std::move(c.errorLines));
    }
    RunLocationStore() = ReadRunLocation();
    for (int n = 1; n <= 4; ++n) {
        CloseChannel(n);
    }
    ChannelGuard guards[4] = {ChannelGuard(1), ChannelGuard(2), ChannelGuard(3), ChannelGuard(4)};
    for (int n = 2; n <= 4; ++n) {
        OpenChannel(n, AppPath(kEngineReports[n - 2]), ChannelMode::Input);
    }
    OpenChannel(1, AppPath("\\temp\\tavo$.out"), ChannelMode::Append);
    std::string line;
    for (int n = 2; n <= 4; ++n) {
        while (ReadLine(n, line)) {
            WriteLine(1, line);
        }
    }
    for (int n = 4; n >= 1; --n) {
        CloseChannel(n);
    }
    for (ChannelGuard& guard : guards) {
        guard.release();
    }
}

}  // namespace korvelt
