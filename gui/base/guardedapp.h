#pragma once
// The application object of the front end. An exception that escapes an
// event handler (a button's click, a timer, a menu item) is shown as a
// message through the dialog services, and the program goes on, so the
// user can still save what was typed. A FileError goes to the file-error
// reporter when one is set (the project layer sets its own); any other
// exception shows its text.
//
//   int main(int argc, char** argv) {
//       korvelt::GuardedApplication app(argc, argv);
//       korvelt::SetFileErrorReporter([](const korvelt::FileError& e) { ReportFileError(e); });
//       ...
//       return app.exec();
//   }
#include "gui/base/fileerror.h"

#include <QApplication>
#include <exception>
#include <functional>

namespace korvelt {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Replaces the report of a FileError that escaped a handler; an empty
// function restores the plain report (the error's description and path).
void SetFileErrorReporter(std::function<void(const FileError&)> reporter);

// Shows the message for an exception that escaped a handler; never throws.
void ReportEscapedException(std::exception_ptr error);

}  // namespace korvelt
