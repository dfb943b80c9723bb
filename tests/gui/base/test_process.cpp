/*
 * Exercises Process on a helper program given at build time: starting it in a chosen folder with
 * or without arguments, and telling apart a clean exit, a crash, a missing program and one that
 * cannot start. Waiting is done in passes, each blocking for a limited time and returning false
 * once the program has ended, the way the run window polls. The helper writes files into the
 * folder, which readAll compares against what it was told.
 */
#include "gui/base/process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using korvelt::Process;

namespace {

const QString helper = QStringLiteral(KORVELT_PROCESS_HELPER);

// Waits in passes as the run window does; returns the number of passes.
int waitInPasses(Process& p, int passMs = Process::MaxPassMs)
{
    int passes = 0;
    while (passes < 60) {
        ++passes;
        if (!p.waitPass(passMs))
            break;
    }
    return passes;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing file reads as "<missing>", so a failed comparison shows why instead of an empty
    // string.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Process, RunsInTheChosenFolderWithoutArguments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Process p;
    ASSERT_TRUE(p.start(helper, dir.path())) << p.errorText().toStdString();
    EXPECT_EQ(p.state(), Process::State::Running);
    EXPECT_GT(p.processId(), 0);
    waitInPasses(p);
    EXPECT_EQ(p.state(), Process::State::Exited);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(readAll(dir.filePath("ran.txt")), "no arguments\n");
}

TEST(Process, ArgumentsReachTheProgramUntouchedByAnyShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A shell would split, expand or chain these.
    const QString name = QStringLiteral("a b;touch x$HOME.txt");
    Process p;
    ASSERT_TRUE(p.start(helper, dir.path(), {"write", name, "$(echo hi)", "*"}));
    waitInPasses(p);
    EXPECT_EQ(p.state(), Process::State::Exited);
    EXPECT_EQ(readAll(dir.filePath(name)), "$(echo hi)\n*\n");
    // Only the named file exists, so nothing ran the touch or expanded the star.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

TEST(Process, ReportsExitStatusCrashAndMissingProgramApart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        Process p;
        ASSERT_TRUE(p.start(helper, dir.path(), {"exit", "7"}));
        waitInPasses(p);
        EXPECT_EQ(p.state(), Process::State::Exited);
        EXPECT_EQ(p.exitCode(), 7);
    }
    {
        Process p;
        ASSERT_TRUE(p.start(helper, dir.path(), {"abort"}));
        waitInPasses(p);
        EXPECT_EQ(p.state(), Process::State::Crashed);
    }
    {
        Process p;
        // A program that does not exist is NotFound, while an existing plain file or a missing
        // working folder below is CouldNotStart.
        EXPECT_FALSE(p.start(dir.filePath("no-such-program"), dir.path()));
        EXPECT_EQ(p.state(), Process::State::NotFound);
        EXPECT_FALSE(p.errorText().isEmpty());
        // Waiting on a program that never started ends at once.
        EXPECT_FALSE(p.waitPass());
    }
    {
        // Exists but is not a program.
        QFile f(dir.filePath("plain.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        Process p;
        EXPECT_FALSE(p.start(f.fileName(), dir.path()));
        EXPECT_EQ(p.state(), Process::State::CouldNotStart);
    }
    {
        Process p;
        EXPECT_FALSE(p.start(helper, dir.filePath("no-such-folder")));
        EXPECT_EQ(p.state(), Process::State::CouldNotStart);
    }
}

TEST(Process, EachPassBlocksAtMostItsLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Process p;
    ASSERT_TRUE(p.start(helper, dir.path(), {"sleep", "1500"}));
    QElapsedTimer t;
    t.start();
    // The helper sleeps 1500 ms, so a 100 ms pass ends with it still running and returns true.
    EXPECT_TRUE(p.waitPass(100));
    EXPECT_LT(t.elapsed(), 900);
    t.restart();
    // The 5000 ms asked for is clamped to one second, so the pass returns while the helper still
    // has about 400 ms to sleep.
    EXPECT_TRUE(p.waitPass(5000));  // clamped to one second
    EXPECT_LT(t.elapsed(), 1400);
    const int passes = waitInPasses(p);
    EXPECT_GE(passes, 1);
    EXPECT_EQ(p.state(), Process::State::Exited);
    // After the end a pass returns at once.
    t.restart();
    // Once the program has ended, a pass returns false without waiting.
    EXPECT_FALSE(p.waitPass());
    EXPECT_LT(t.elapsed(), 100);
}
