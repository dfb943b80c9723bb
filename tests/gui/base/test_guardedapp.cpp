/*
 * Checks that an exception escaping a handler run by the event loop is caught by the program's
 * GuardedApplication, shown as a critical message through the scripted dialogs, and leaves the
 * loop running. File errors are routed apart: with no reporter set they become a message naming
 * the file and the error's description. With a reporter set they go to the reporter instead, and a
 * reporter that throws ends nothing.
 */
#include "gui/base/dialogs.h"
#include "gui/base/guardedapp.h"

#include <QApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace korvelt;

namespace {

// Runs `handler` from the event loop, as a click or a timer would.
void RunFromEventLoop(std::function<void()> handler)
{
    QObject target;
    // A queued call arrives as an event, so the handler runs inside processEvents under the
    // application's dispatch; a direct call would throw straight into the test.
    QMetaObject::invokeMethod(&target, handler, Qt::QueuedConnection);
    QApplication::processEvents();
}

}  // namespace

TEST(GuardedApplication, TheTestsRunUnderTheProgramsOwnApplication)
{
    // The remaining tests rely on this: only the application's own dispatch turns an escaped
    // exception into a message.
    EXPECT_NE(qobject_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(GuardedApplication, AnEscapedExceptionBecomesAMessageAndTheProgramGoesOn)
{
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);

    bool after = false;
    RunFromEventLoop([] { throw std::runtime_error("zone table is full"); });
    // This second call only runs if the loop survived the throw before it.
    RunFromEventLoop([&] { after = true; });  // the loop still runs
    EXPECT_TRUE(after);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("zone table is full"));
    // The style is a set of bit flags, so the Critical bit is masked out rather than compared to
    // the whole style.
    EXPECT_EQ(dialogs.messages()[0].style & msg::Critical, msg::Critical);

    // A click whose handler throws: the same.
    QPushButton button("OK");
    // An int is not a std::exception and carries no text, so the message falls back to "unknown
    // error".
    QObject::connect(&button, &QPushButton::clicked, [] { throw 42; });
    button.resize(80, 30);
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, button.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // QPushButton emits clicked on the release that follows a press inside it, so both events are
    // needed; sendEvent delivers each synchronously.
    QApplication::sendEvent(&button, &press);
    QApplication::sendEvent(&button, &release);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages()[1].text.contains("unknown error"));
}

TEST(GuardedApplication, FileErrorsGoToTheFileErrorReporter)
{
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);

    // Without a reporter: the error's description and the file.
    RunFromEventLoop([] { throw FileError(err::FileNotFound, "/jobs/office.inp"); });
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("/jobs/office.inp"));
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QString::fromStdString(ErrorDescription(err::FileNotFound))));

    std::vector<int> reported;
    SetFileErrorReporter([&](const FileError& e) { reported.push_back(e.number()); });
    // With a reporter set, DiskFull reaches it and no dialog is added.
    RunFromEventLoop([] { throw FileError(err::DiskFull); });
    // A reporter that fails itself does not end the program either.
    SetFileErrorReporter([](const FileError&) { throw std::runtime_error("reporter broke"); });
    RunFromEventLoop([] { throw FileError(err::PathNotFound); });
    // The reporter is process-wide state, so it is cleared before the checks.
    SetFileErrorReporter({});
    EXPECT_EQ(reported, std::vector<int>{err::DiskFull});
    // Still only the FileNotFound message: neither the reported error nor the one whose reporter
    // threw added a dialog.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}
