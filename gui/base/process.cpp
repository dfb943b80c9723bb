/*
 * Runs an outside program hidden and without a shell, tracked through start, repeated waitPass
 * calls and finish. start refuses a missing folder or program before any QProcess is made, then
 * waits up to 30 seconds for the launch. waitPass waits in bounded slices, and once the process
 * has ended it records the exit or crash through finish. proc_ owns the QProcess, which each start
 * replaces; the destructor kills one still running.
 */
#include "gui/base/process.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace korvelt {

namespace {

// Resolves the program the way starting it would, so that "not found" can be
// told apart from "found but would not start".
QString locateProgram(const QString& program, const QString& workingFolder)
{
    if (program.isEmpty())
        return {};
    // A name with a slash or backslash is a path, resolved against the working folder when
    // relative; a bare name is searched for on PATH. An empty result means not found.
    if (program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'))) {
        QFileInfo fi(program);
        if (fi.isRelative())
            fi.setFile(QDir(workingFolder), program);
        return fi.exists() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

Process::Process() = default;

Process::~Process()
{
    if (proc_ && proc_->state() != QProcess::NotRunning) {
        proc_->kill();
        proc_->waitForFinished(MaxPassMs);
    }
}

bool Process::start(const QString& program, const QString& workingFolder,
                    const QStringList& arguments)
{
    // A second start while one runs leaves state_ untouched, so state() still says Running.
    if (proc_ && proc_->state() != QProcess::NotRunning) {
        error_ = QStringLiteral("A program is already running.");
        return false;
    }
    // Each start clears the previous process, exit code, id and error first, so a failed start
    // reports only its own cause.
    proc_.reset();
    exitCode_ = 0;
    pid_ = 0;
    error_.clear();

    if (!QFileInfo(workingFolder).isDir()) {
        state_ = State::CouldNotStart;
        error_ = QStringLiteral("Folder not found: ") + workingFolder;
        return false;
    }
    const QString path = locateProgram(program, workingFolder);
    if (path.isEmpty()) {
        state_ = State::NotFound;
        error_ = QStringLiteral("Program not found: ") + program;
        return false;
    }

    proc_ = std::make_unique<QProcess>();
    proc_->setProgram(path);
    proc_->setArguments(arguments);
    proc_->setWorkingDirectory(workingFolder);
    proc_->setStandardInputFile(QProcess::nullDevice());
    proc_->setStandardOutputFile(QProcess::nullDevice());
    proc_->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    proc_->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
        a->flags |= CREATE_NO_WINDOW;
    });
#endif
    // NotOpen opens no channels: all three standard streams already go to the null device.
    proc_->start(QIODevice::NotOpen);
    if (!proc_->waitForStarted(30000)) {
        state_ = State::CouldNotStart;
        error_ = proc_->errorString();
        return false;
    }
    pid_ = proc_->processId();
    state_ = State::Running;
    return true;
}

bool Process::waitPass(int ms)
{
    // Covers NotStarted, NotFound, CouldNotStart and an already ended run, so proc_ is used only
    // once it exists and has started.
    if (state_ != State::Running)
        return false;
    ms = std::clamp(ms, 0, MaxPassMs);
    // waitForFinished(0) may report false for a process that has just
    // ended; its state is checked below as well.
    proc_->waitForFinished(ms);
    if (proc_->state() != QProcess::NotRunning)
        return true;
    // Reached only once the process is no longer running, so finish reads a final exit status from
    // a non-null proc_.
    finish();
    return false;
}

void Process::finish()
{
    if (proc_->exitStatus() == QProcess::CrashExit) {
        state_ = State::Crashed;
        exitCode_ = proc_->exitCode();
        error_ = QStringLiteral("The program ended abnormally.");
    } else {
        state_ = State::Exited;
        exitCode_ = proc_->exitCode();
    }
}

} // namespace korvelt
