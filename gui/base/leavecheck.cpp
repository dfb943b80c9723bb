#include "gui/base/leavecheck.h"

#include "gui/base/clickable.h"
#include "gui/base/forms.h"
#include "gui/base/transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <optional>
#include <utility>

namespace korvelt {

namespace {

int g_judging = 0;     // a judge runs (its question's own input passes)
int g_replaying = 0;   // held input being carried out
int g_waiting = 0;     // held input posted, not yet carried out
// The release of a held press, still to come (a message box that blocked
// the window may have taken it already: then the next press forgets it).
Qt::MouseButton g_swallowRelease = Qt::NoButton;

struct Scope {
    explicit Scope(int& n) : n_(n) { ++n_; }
    ~Scope() { --n_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    int& n_;
};

class LeaveWatch final : public QObject {
public:
    LeaveWatch(QLineEdit* box, LeaveJudge judge) : QObject(box), box_(box), judge_(std::move(judge))
    {
        box->installEventFilter(this);
    }

    // The text differs from the one last judged; a box never typed into
    // holds what the program put there.
    bool pending() const { return typed_ && box_->text() != judged_; }
    // To be judged before the value is used: changed, or refused as it
    // stands.
    bool due() const { return pending() || refused_; }

    LeaveVerdict run()
    {
        const QString before = box_->text();
        LeaveVerdict verdict = LeaveVerdict::Go;
        {
            Scope judging(g_judging);
            verdict = judge_();
        }
        // Refused or cancelled, the value stands as judged (not asked about
        // again); a value the judge put in its place is judged when left.
        judged_ = verdict == LeaveVerdict::Stay ? before : box_->text();
        refused_ = verdict == LeaveVerdict::Stay && box_->text() == before;
        typed_ = true;
        return verdict;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && !typed_) {
            typed_ = true;
            judged_ = box_->text();
        } else if (e->type() == QEvent::FocusOut && g_judging == 0 && pending()) {
            // The focus moved by a way nothing held (the program moved it).
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                run();
        }
        return false;
    }

private:
    QLineEdit* box_;
    LeaveJudge judge_;
    QString judged_;
    bool typed_ = false;
    bool refused_ = false;
};

LeaveWatch* WatchOf(const QWidget* w)
{
    if (w == nullptr || qobject_cast<const QLineEdit*>(w) == nullptr)
        return nullptr;
    for (QObject* child : w->children())
        if (auto* watch = dynamic_cast<LeaveWatch*>(child))
            return watch;
    return nullptr;
}

// The box of `window` left with a value not yet judged, if any.
LeaveWatch* PendingIn(const QWidget* window)
{
    // A window waiting beside a chain, or held by a dialog, takes no input.
    if (window == nullptr || !window->isEnabled())
        return nullptr;
    LeaveWatch* watch = WatchOf(window->focusWidget());
    return watch != nullptr && watch->pending() ? watch : nullptr;
}

// A press there acts (a button, a clickable label) or takes the focus.
bool PressEndsTyping(QWidget* w)
{
    for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        if (!p->isEnabled())
            return false;
        if (qobject_cast<QAbstractButton*>(p) != nullptr || qobject_cast<ClickLabel*>(p) != nullptr ||
            (p->focusPolicy() & Qt::ClickFocus) != 0)
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// The window whose menu bar (or context) a menu was opened from.
QWidget* MenuOwner(QMenu* menu)
{
    QWidget* p = menu;
    while (p != nullptr && qobject_cast<QMenu*>(p) != nullptr)
        p = p->parentWidget();
    return p != nullptr ? p->window() : nullptr;
}

void CloseMenus()
{
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return;
        popup->close();
    }
}

// Runs `act` after the question, from the event loop, as input of the
// window it acts in.
void CarryOut(QWidget* window, std::function<void()> act)
{
    ++g_waiting;
    QMetaObject::invokeMethod(
        qApp,
        [window = QPointer<QWidget>(window), act = std::move(act)] {
            --g_waiting;
            if (!window || !window->isVisible() || !window->isEnabled())
                return;
            Scope replaying(g_replaying);
            const QPointer<const Form> form = dynamic_cast<const Form*>(window.data());
            std::optional<Transaction::InputEvent> input;
            if (form)
                input.emplace(form.data());
            act();
            if (form && input)
                input->done();
        },
        Qt::QueuedConnection);
}

void CarryOutClick(QWidget* target, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    CarryOut(target->window(), [target = QPointer<QWidget>(target), pos, button, mods] {
        if (!target || !target->isVisible() || !target->isEnabled())
            return;
        // The focus goes where the click would have given it.
        for (QWidget* p = target; p != nullptr; p = p->parentWidget()) {
            if ((p->focusPolicy() & Qt::ClickFocus) != 0) {
                p->setFocus(Qt::MouseFocusReason);
                break;
            }
            if (p->isWindow())
                break;
        }
        const QPointF global = target->mapToGlobal(QPointF(pos));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, button, button, mods);
        QApplication::sendEvent(target, &press);
        if (!target)
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, button, Qt::NoButton, mods);
        QApplication::sendEvent(target, &release);
    });
}

void CarryOutKey(QWidget* box, const QKeyEvent& k)
{
    CarryOut(box->window(), [box = QPointer<QWidget>(box), key = k.key(), mods = k.modifiers(), text = k.text()] {
        QWidget* to = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box.data();
        if (to == nullptr)
            return;
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        if (QApplication::focusWidget() != nullptr)
            QApplication::sendEvent(QApplication::focusWidget(), &release);
    });
}

void CarryOutAction(QWidget* window, QAction* action)
{
    CarryOut(window, [action = QPointer<QAction>(action)] {
        if (action && action->isEnabled())
            action->trigger();
    });
}

// A menu item chosen (released on, or Enter on the highlighted one) while a
// box of the menu's window waits to be judged.
bool HoldMenuItem(QMenu* menu, QAction* item)
{
    if (item == nullptr || item->isSeparator() || item->menu() != nullptr || !item->isEnabled())
        return false;
    QWidget* window = MenuOwner(menu);
    LeaveWatch* watch = PendingIn(window);
    if (watch == nullptr)
        return false;
    CloseMenus();
    if (watch->run() != LeaveVerdict::Stay)
        CarryOutAction(window, item);
    return true;
}

bool IsLeavingKey(const QKeyEvent& k)
{
    const Qt::KeyboardModifiers mods = k.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return mods == Qt::NoModifier && (k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab ||
                                      k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter);
}

}  // namespace

void JudgeLeaving(QLineEdit* box, LeaveJudge judge)
{
    new LeaveWatch(box, std::move(judge));
}

LeaveVerdict JudgeBoxNow(QLineEdit* box)
{
    LeaveWatch* watch = WatchOf(box);
    if (watch == nullptr || !watch->due())
        return LeaveVerdict::Go;
    return watch->run();
}

bool LeavingJudgePending(const QLineEdit* box)
{
    const LeaveWatch* watch = WatchOf(box);
    return watch != nullptr && watch->pending();
}

std::vector<QLineEdit*> BoxesJudgedWhenLeft(const QWidget* window)
{
    std::vector<QLineEdit*> out;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (WatchOf(box) != nullptr)
            out.push_back(box);
    return out;
}

bool HeldInputWaiting()
{
    return g_waiting > 0;
}

bool JudgingLeave()
{
    return g_judging > 0;
}

bool HoldInputLeavingABox(QObject* receiver, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease && type != QEvent::KeyPress && type != QEvent::Shortcut)
        return false;
    // A shortcut's receiver may be its action.
    if (g_judging > 0 || g_replaying > 0 || (type != QEvent::Shortcut && !receiver->isWidgetType()))
        return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        g_swallowRelease = Qt::NoButton;  // a new gesture
        if (qobject_cast<QMenu*>(w) != nullptr)
            return false;  // an item acts on the release
        LeaveWatch* watch = PendingIn(w->window());
        QWidget* box = watch != nullptr ? static_cast<QWidget*>(watch->parent()) : nullptr;
        if (watch == nullptr || w == box || box->isAncestorOf(w) || !PressEndsTyping(w))
            return false;
        const auto* me = static_cast<QMouseEvent*>(e);
        const LeaveVerdict verdict = watch->run();
        if (verdict == LeaveVerdict::Go)
            return false;
        g_swallowRelease = me->button();
        if (verdict == LeaveVerdict::Answered)
            CarryOutClick(w, me->position().toPoint(), me->button(), me->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(e);
        if (g_swallowRelease != Qt::NoButton && me->button() == g_swallowRelease) {
            g_swallowRelease = Qt::NoButton;
            return true;
        }
        if (auto* menu = qobject_cast<QMenu*>(w); menu != nullptr && me->button() == Qt::LeftButton)
            return HoldMenuItem(menu, menu->actionAt(me->position().toPoint()));
        return false;
    }
    case QEvent::KeyPress: {
        const auto* ke = static_cast<QKeyEvent*>(e);
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
            return enter && HoldMenuItem(menu, menu->activeAction());
        }
        LeaveWatch* watch = w->window()->isEnabled() ? WatchOf(w) : nullptr;
        if (watch == nullptr || !watch->pending() || !IsLeavingKey(*ke) || ke->isAutoRepeat())
            return false;
        const LeaveVerdict verdict = watch->run();
        if (verdict == LeaveVerdict::Go)
            return false;
        if (verdict == LeaveVerdict::Answered)
            CarryOutKey(w, *ke);
        return true;
    }
    case QEvent::Shortcut: {
        LeaveWatch* watch = PendingIn(QApplication::activeWindow());
        auto* action = qobject_cast<QAction*>(receiver);
        auto* button = qobject_cast<QAbstractButton*>(receiver);
        if (watch == nullptr || (action == nullptr && button == nullptr))
            return false;
        QWidget* window = QApplication::activeWindow();
        if (button != nullptr && button->window() != window)
            return false;
        const LeaveVerdict verdict = watch->run();
        if (verdict == LeaveVerdict::Go)
            return false;
        if (verdict == LeaveVerdict::Answered) {
            if (action != nullptr)
                CarryOutAction(window, action);
            else
                CarryOut(window, [button = QPointer<QAbstractButton>(button)] {
                    if (button && button->isEnabled())
                        button->click();
                });
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace korvelt
