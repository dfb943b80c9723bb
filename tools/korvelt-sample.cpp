// korvelt-sample: the small office sample project run end to end without a
// display. In the program folder (this program's folder, or KORVELT_APPDIR)
// it opens the sample, writes the engine input, the run-control file and the
// input echo into temp/, runs the engine there, joins the engine's reports
// into temp/tavo$.out and prints a short summary. Exits 1 with a message when
// a step fails.
#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/folderlock.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/echo.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projreader.h"
#include "gui/project/runhandoff.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace korvelt;

namespace {

const char* const kSampleText = "\\sample\\Small-Office-IP.inp";

// Boxes become lines on the standard error stream; each gets its default
// answer, and a file choice is cancelled.
class ConsoleDialogs final : public DialogServices {
public:
    int messageBox(const QString& text, int style, const QString& title) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title.isEmpty() ? ProgramTitle() : title), qPrintable(text));
        return msg::DefaultAnswerOf(style);
    }
    QString inputBox(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
    void beep() override {}
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The monthly summary's headings with its annual total and cost rows, when
// the engine report holds them.
std::vector<std::string> AnnualTotals(const std::vector<std::string>& report)
{
    for (std::size_t i = 0; i < report.size(); ++i) {
        if (report[i].rfind("MON   SPACE", 0) != 0) {
            continue;
        }
        std::vector<std::string> rows(report.begin() + static_cast<long>(i),
                                      report.begin() + static_cast<long>(std::min(i + 4, report.size())));
        for (std::size_t k = i + 4; k < report.size() && k < i + 30; ++k) {
            if (report[k].rfind("TOT", 0) == 0) {
                rows.push_back(report[k]);
                if (k + 1 < report.size() && report[k + 1].rfind("($)", 0) == 0) {
                    rows.push_back(report[k + 1]);
                }
                return rows;
            }
        }
    }
    return {};
}

void Run(ProjectGlobals& g)
{
    const fs::path sample = AppPath(kSampleText);
    std::printf("Program folder: %s\n", AppDir().c_str());
    if (!fs::is_regular_file(sample)) {
        throw Failure("The sample project " + sample.string() + " is missing.");
    }
    if (!fs::is_regular_file(EngineProgramPath())) {
        throw Failure("The engine program " + EngineProgramPath().string() + " is missing.");
    }
    fs::create_directories(EngineWorkFolder());

    // What the start-up window loads before a project is opened.
    SetStartupValues(g, Workflow(), QDate::currentDate());
    ReadBuildingTypeTable(g);
    LoadSchedules(g);

    OpenChannel(1, sample, ChannelMode::Input);
    const ProjectReadResult read = ReadProject(g);
    if (!read.ok) {
        throw Failure("The sample project cannot be read: " + read.message);
    }
    if (read.referenceError != 0) {
        throw Failure("A reference file of the program folder cannot be read (" +
                      ErrorDescription(read.referenceError) + ").");
    }
    g.ProjectFilePath = PathText(sample);
    g.ProjectHasFile = 1;
    g.ProjectCaptionName = CaptionNameOf(g.ProjectFilePath);
    std::printf("Project: %s (%s)\n", Trimmed(g.ProjectRecord[1]).c_str(), sample.filename().c_str());

    // A full-year run with generated weather and the run window's defaults;
    // the repeated weather sequence keeps the output the same from run to run.
    g.RunType = 3;
    g.LastRunType = 3;
    g.RecordedWeatherChosen = 0;
    g.WeatherFileFormat = 0;
    const RunControlOptions options = DefaultRunOptions(g);
    WriteRunInputs(g, options, true);
    g.RunPeriod[1] = "1-Jan-" + g.EvaluationYear;
    g.RunPeriod[2] = "31-Dec-" + g.EvaluationYear;
    const EchoResult echo = WriteInputEcho(g);
    if (!echo.ok) {
        throw Failure("The input report cannot be written: " + echo.message);
    }

    std::printf("Running the engine in %s ...\n", EngineWorkFolder().c_str());
    std::fflush(stdout);
    const EngineRunResult run = RunEngine();
    const int errors = MonitorInputErrors();
    if (!run.ok()) {
        // A run that did not complete has no results: its monitor lines say why.
        if (errors >= 0) {
            std::printf("Input errors: %d\n", errors);
        }
        for (const std::string& line : run.monitorErrors) {
            std::fprintf(stderr, "temp/Monitor.txt: %s\n", Trimmed(line).c_str());
        }
        throw Failure("The engine run did not complete: " + run.error);
    }
    if (errors < 0) {
        throw Failure("The engine reported no input check in temp/Monitor.txt.");
    }
    JoinEngineReports(g);

    std::printf("Location: %s\n", Trimmed(LastRunLocation()).c_str());
    std::printf("Input errors: %d\n", errors);
    if (errors > 0) {
        throw Failure("The engine found input errors; see temp/Monitor.txt.");
    }
    const fs::path listing = AppPath("\\temp\\tavo$.out");
    std::printf("Results listing: %s (%ju bytes)\n", listing.c_str(),
                static_cast<std::uintmax_t>(fs::file_size(listing)));

    const std::vector<std::string> totals = AnnualTotals(SplitLines(ReadFileBytes(AppPath("\\temp\\sim$.out"))));
    if (!totals.empty()) {
        std::printf("Annual energy totals:\n");
        for (const std::string& row : totals) {
            std::printf("%s\n", row.c_str());
        }
        return;
    }
    std::printf("The engine report holds no annual totals. Files in temp/:\n");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(EngineWorkFolder())) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::printf("  %-16s %10ju bytes\n", f.filename().c_str(), static_cast<std::uintmax_t>(fs::file_size(f)));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ConsoleDialogs dialogs;
    DialogScope scope(dialogs);
    ProgramFolderLock lock;
    if (const auto state = lock.take(AppDir()); state != ProgramFolderLock::State::Held) {
        std::fprintf(stderr, "korvelt-sample: %s\n",
                     (state == ProgramFolderLock::State::InUse ? FolderInUseText(AppDir())
                                                                : FolderNotLockedText(AppDir(), lock.error()))
                         .c_str());
        return 1;
    }
    try {
        Run(Globals());
        return 0;
    } catch (const Failure& e) {
        std::fprintf(stderr, "korvelt-sample: %s\n", e.what());
    } catch (const FileError& e) {
        std::fprintf(stderr, "korvelt-sample: %s: %s\n", ErrorDescription(e.number()).c_str(),
                     e.path().c_str());
    } catch (const IncompleteRunError& e) {
        for (const std::string& line : e.monitorLines()) {
            std::fprintf(stderr, "temp/Monitor.txt: %s\n", Trimmed(line).c_str());
        }
        std::fprintf(stderr, "korvelt-sample: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvelt-sample: %s\n", e.what());
    }
    CloseAllChannels();
    return 1;
}
