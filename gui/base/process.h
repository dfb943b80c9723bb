#pragma once
// Starting another program (the engine) and waiting for it without a shell.
// The program and its arguments are passed as they are: nothing is parsed,
// expanded or quoted, so a name with blanks or ';' stays one argument.
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace korvelt {

class Process {
public:
    enum class State {
        NotStarted,     // start() not called yet
        Running,
        Exited,         // ended on its own; exitCode() holds its status
        Crashed,        // ended by a signal or an abnormal termination
        NotFound,       // no such program
        CouldNotStart,  // the program exists but could not be started
    };

    // The longest a single waitPass() blocks, so a caller can update a
    // progress bar between passes.
    static constexpr int MaxPassMs = 1000;

    Process();
    ~Process();  // a process still running is ended
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts `program` in `workingFolder` with `arguments`, hidden (no
    // console window, standard streams discarded). Returns true when the
    // program runs; otherwise state() says why.
    bool start(const QString& program, const QString& workingFolder,
               const QStringList& arguments = {});

    // Waits at most `ms` (clamped to 0..MaxPassMs). Returns true while the
    // program is still running; false once it has ended or never started.
    bool waitPass(int ms = MaxPassMs);

    State state() const { return state_; }
    int exitCode() const { return exitCode_; }
    qint64 processId() const { return pid_; }
    // A short description of a failure, for a message to the user.
    QString errorText() const { return error_; }

private:
    void finish();

    std::unique_ptr<QProcess> proc_;
    State state_ = State::NotStarted;
    int exitCode_ = 0;
    qint64 pid_ = 0;
    QString error_;
};

} // namespace korvelt
