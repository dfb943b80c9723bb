#include "gui/base/guardedapp.h"

#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/leavecheck.h"
#include "gui/base/transaction.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <optional>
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

// What a user does in a window: a click, a key, the focus leaving a box
// (which may store what the box holds).
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:  // a picture or a grid cell acts on the press
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// The program window an object belongs to: a menu's popup belongs to the
// window whose menu bar opened it.
const Form* FormOf(QObject* receiver)
{
    auto* w = qobject_cast<QWidget*>(receiver);
    for (int hops = 0; w != nullptr && hops < 8; ++hops) {
        QWidget* top = w->window();
        if (const auto* form = dynamic_cast<const Form*>(top))
            return form;
        w = top->parentWidget();
    }
    return nullptr;
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    installEventFilter(new EnterPressesButton(this));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Found before the event: it may close the window.
    const QPointer<const Form> acted = IsUserInput(type) ? FormOf(receiver) : nullptr;
    try {
        std::optional<Transaction::InputEvent> input;
        if (acted)
            input.emplace(acted.data());
        // A click or key leaving a box whose value asks something waits
        // for the answer.
        if (HoldInputLeavingABox(receiver, event)) {
            if (acted)
                input->done();
            return true;
        }
        const bool done = QApplication::notify(receiver, event);
        if (acted)
            input->done();
        return done;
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
