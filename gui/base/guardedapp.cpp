#include "gui/base/guardedapp.h"

#include "gui/base/dialogs.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <string>

namespace korvelt {

namespace {

std::function<void(const FileError&)>& FileErrorReporter()
{
    static std::function<void(const FileError&)> reporter;
    return reporter;
}

void ShowPlainError(const QString& what)
{
    Dialogs().messageBox(QStringLiteral("This action could not be finished:\n\n") + what
                             + QStringLiteral("\n\nYour input is still open; save your project before going on."),
                         msg::OkOnly | msg::Critical, QString());
}

// Enter on a focused push button presses it, as Space does; a user who
// tabbed to OK expects Enter to mean OK.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) ||
            (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* b = qobject_cast<QAbstractButton*>(watched);
        if (!b || !(qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) || !b->hasFocus() ||
            !b->isEnabled())
            return false;
        if (ke->isAutoRepeat())
            return true;
        b->click();
        return true;
    }
};

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    installEventFilter(new EnterPressesButton(this));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEscapedException(std::current_exception());
    }
    return true;  // the event was handled, though not to its end
}

void SetFileErrorReporter(std::function<void(const FileError&)> reporter)
{
    FileErrorReporter() = std::move(reporter);
}

void ReportEscapedException(std::exception_ptr error)
{
    // A second failure while reporting must not end the program either.
    try {
        try {
            std::rethrow_exception(error);
        } catch (const FileError& e) {
            if (FileErrorReporter()) {
                FileErrorReporter()(e);
            } else {
                QString text = QString::fromStdString(ErrorDescription(e.number()));
                if (!e.path().empty())
                    text += QStringLiteral(": ") + QString::fromStdString(e.path().string());
                ShowPlainError(text);
            }
        } catch (const std::exception& e) {
            ShowPlainError(QString::fromUtf8(e.what()));
        } catch (...) {
            ShowPlainError(QStringLiteral("An unknown error occurred."));
        }
    } catch (...) {
        std::fputs("korvelt: an error could not be reported\n", stderr);
    }
}

}  // namespace korvelt
