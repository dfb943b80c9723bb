#include "gui/base/forms.h"

#include "gui/base/dialogs.h"
#include "gui/base/twips.h"

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>

namespace korvelt {

namespace {

std::map<std::type_index, QPointer<Form>>& loadedForms()
{
    static std::map<std::type_index, QPointer<Form>> s;
    return s;
}

std::map<std::type_index, std::shared_ptr<void>>& keptStructs()
{
    static std::map<std::type_index, std::shared_ptr<void>> s;
    return s;
}

} // namespace

namespace {

// Input for a disabled window (held beside a chain, or waiting for a window
// it opened) goes nowhere. The controls drop it themselves, but a filter the
// window set on a control, to act on a press, would see it first, and a box
// would take text dropped on it.
class DisabledWindowInput final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        noteChoice(watched, e);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        return dynamic_cast<const Form*>(window) != nullptr && !window->isEnabled();
    }

private:
    // A click or a key on a tick, an option, a list or a picker of a window
    // that takes input is a choice its OK would store.
    static void noteChoice(QObject* watched, QEvent* e)
    {
        if ((e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::KeyPress) || !watched->isWidgetType())
            return;
        auto* w = static_cast<QWidget*>(watched);
        auto* form = dynamic_cast<Form*>(w->window());
        if (form == nullptr || !form->isEnabled() || !form->inTransaction())
            return;
        for (QWidget* p = w; p != nullptr && p != form; p = p->parentWidget()) {
            const auto* button = qobject_cast<const QAbstractButton*>(p);
            if ((button != nullptr && button->isCheckable()) || qobject_cast<const QAbstractItemView*>(p) != nullptr ||
                qobject_cast<const QComboBox*>(p) != nullptr || qobject_cast<const QAbstractSpinBox*>(p) != nullptr) {
                form->noteChoiceMade();
                return;
            }
        }
    }
};

void GuardDisabledWindowsInput()
{
    static QPointer<QObject> guard;
    if (guard || qApp == nullptr)
        return;
    guard = new DisabledWindowInput(qApp);
    qApp->installEventFilter(guard);
}

}  // namespace

namespace {
bool HeldBesideChains(const Form* f);
std::vector<QPointer<Form>>& HeldWindows();
void BringChainFrontForward();
void EndWindowsInside(const Form& f);

// The dialogs of the chain shown now, oldest first.
std::vector<QPointer<Form>>& HoldingDialogs()
{
    static std::vector<QPointer<Form>> shown;
    return shown;
}

// The windows in the order they were last shown, the latest last.
std::vector<QPointer<Form>>& ShownOrder()
{
    static std::vector<QPointer<Form>> order;
    return order;
}

// The window the user last worked in: the last one activated while it took
// input. A message box is no such window, so this outlives one, while the
// manager has not yet given the keyboard back.
QPointer<Form>& LastWorkedIn()
{
    static QPointer<Form> last;
    return last;
}

void GiveKeyboardBack();
}  // namespace

Form::Form(QWidget* parent) : QMainWindow(parent), client_(new QWidget(this))
{
    setCentralWidget(client_);
    GuardDisabledWindowsInput();
}

Form::~Form()
{
    if (holding_)
        endHold();
    // A window deleted directly (not through unload) must not stay listed.
    if (slot_ != typeid(void)) {
        auto it = loadedForms().find(slot_);
        if (it != loadedForms().end() && it->second == this)
            loadedForms().erase(it);
    }
}

void Form::setClientSizeTwips(double width, double height)
{
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(twipsToPixels(width), twipsToPixels(height) + menu);
}

void Form::centreOnScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
    keepOnScreen(this);
}

namespace {

// Takes the last row of a client laid out top to bottom when that row holds
// only buttons (and spacing), and returns it in a widget of its own; null
// when the client has no such row.
QWidget* takeButtonRow(QWidget* client)
{
    auto* column = qobject_cast<QVBoxLayout*>(client->layout());
    if (!column || column->count() < 2)
        return nullptr;
    QLayoutItem* last = column->itemAt(column->count() - 1);
    auto* row = last ? qobject_cast<QHBoxLayout*>(last->layout()) : nullptr;
    if (!row)
        return nullptr;
    int buttons = 0;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (item->layout())
            return nullptr;
        if (QWidget* w = item->widget()) {
            if (!qobject_cast<QAbstractButton*>(w))
                return nullptr;
            ++buttons;
        }
    }
    if (buttons == 0)
        return nullptr;
    column->removeItem(row);
    row->setParent(nullptr);
    auto* footer = new QWidget;
    const QMargins m = column->contentsMargins();
    row->setContentsMargins(m.left(), column->spacing() > 0 ? column->spacing() : m.bottom(), m.right(), m.bottom());
    footer->setLayout(row);  // moves the buttons into the footer
    return footer;
}

}  // namespace

void Form::fitToScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize room = area.size() - windowFrameExtra(this);
    if (width() > room.width() || height() > room.height()) {
        if (!scroller_) {
            // The client keeps its designed size and scrolls inside the window.
            const int menu = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
            const QSize designed(width(), height() - menu);
            takeCentralWidget();
            scroller_ = new QScrollArea(this);
            scroller_->setFrameShape(QFrame::NoFrame);
            // A client laid out by a layout keeps the layout's minimum; one
            // placed in twips keeps its designed size.
            if (!client_->layout())
                client_->setMinimumSize(designed.expandedTo(client_->minimumSize()));
            scroller_->setWidget(client_);
            scroller_->setWidgetResizable(true);
            QWidget* footer = takeButtonRow(client_);
            if (footer) {
                // The row of OK and Cancel stays in view under the scrolling part.
                auto* frame = new QWidget(this);
                auto* v = new QVBoxLayout(frame);
                v->setContentsMargins(0, 0, 0, 0);
                v->setSpacing(0);
                v->addWidget(scroller_, 1);
                v->addWidget(footer);
                setCentralWidget(frame);
            } else {
                setCentralWidget(scroller_);
            }
            // The window is being shown: the new parts are shown with it, not
            // later from the event loop.
            client_->show();
            scroller_->show();
            centralWidget()->show();
            // The window's own minimum was the old client's; let it go.
            layout()->activate();
        }
        // A cut height brings a vertical scroll bar; the window widens by it
        // where it can, so that no horizontal one is needed. (The height is
        // kept: other windows may be placed below this one.)
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int w = width() + (height() > room.height() ? bar : 0);
        resize(std::min(w, room.width()), std::min(height(), room.height()));
    }
    keepOnScreen(this);
}

void Form::unload()
{
    FormRegistry::unload(this);
}

void Form::beginTransaction(std::vector<std::filesystem::path> files)
{
    tx_ = std::make_unique<Transaction>(std::move(files));
    tx_->setOwner(this);
    holdBesideIfNewChain();
}

void Form::holdBesideIfNewChain()
{
    if (tx_ && tx_->open() && tx_->parent() == nullptr)
        HoldBesideNewChain(*this);
}

void Form::commitTransaction()
{
    if (!tx_)
        return;
    EndWindowsInside(*this);
    tx_->commit();
}

void Form::rollBackTransaction()
{
    if (!tx_)
        return;
    try {
        tx_->rollBack();
    } catch (const std::exception& e) {
        Dialogs().messageBox(QString("A working file could not be put back as it was: ") + QString::fromStdString(e.what()),
                             msg::OkOnly | msg::Exclamation, "Cancel");
    }
}

bool Form::pressOk()
{
    if (!canPressOk())
        return false;
    if (okButton_ && okButton_->isEnabled())
        okButton_->click();
    else
        okAction_->trigger();
    return true;
}

void Form::runLoad()
{
    // A dialog of the chain is a dialog-type window, which the manager keeps
    // above the window it holds (its transient parent, given as it opens); a
    // plain window has no owner to the manager. The type is set before the
    // window is first shown.
    if (holdsProgram_)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    if (centreWhenLoaded_)
        centreOnScreen();
    Form_Load();
}

bool Form::event(QEvent* e)
{
    // A window held beside an open chain stays held whoever enables it (an
    // open dialog's end gives the main window back): only the chain's end
    // releases it.
    if (e->type() == QEvent::EnabledChange && isEnabled() && (HeldBesideChains(this) || heldByDialog(this)))
        setEnabled(false);
    // A dialog of the chain held beside a chain holds the program once the
    // chain lets it go.
    if (e->type() == QEvent::EnabledChange && isEnabled() && holdsProgram_ && isVisible() && !unloaded_)
        beginHold();
    // Activate runs when the active window changes from one of the program's
    // windows to another, not when the user comes back from another program
    // or a message box closes over the same window.
    static QPointer<Form> lastActive;
    if (e->type() == QEvent::Show && !e->spontaneous() && !unloaded_) {
        fitToScreen();
        auto& order = ShownOrder();
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [this](const QPointer<Form>& f) { return f.isNull() || f.data() == this; }),
                    order.end());
        order.emplace_back(this);
    }
    if (e->type() == QEvent::Show && holdsProgram_ && !unloaded_)
        beginHold();
    // Minimised, it still holds; hidden or unloaded, it lets go.
    if (e->type() == QEvent::Hide && !e->spontaneous() && holding_)
        endHold();
    // A window manager adds the frame after the window was placed, above or
    // beside a window placed at the screen's edge, where the title bar
    // cannot be grabbed: once the frame is known (the manager's move, or a
    // moment after showing) the whole frame is put on the screen. A move
    // after the opening (the user's drag) only keeps the title bar there.
    static const char* const kShownAt = "korveltShownAt";
    if (e->type() == QEvent::Show && !unloaded_) {
        setProperty(kShownAt, QDateTime::currentMSecsSinceEpoch());
        for (int ms : {0, 300})
            QTimer::singleShot(ms, this, [this] {
                if (isVisible())
                    keepOnScreen(this);
            });
        // A busy manager frames the window later than that; the offscreen
        // platform has no frames.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            followFrame(0, 0);
    }
    if (e->type() == QEvent::Move && isVisible() && !unloaded_) {
        const bool opening = QDateTime::currentMSecsSinceEpoch() - property(kShownAt).toLongLong() < 1000;
        QMetaObject::invokeMethod(
            this, [this, opening] { opening ? keepOnScreen(this) : keepTitleBarOnScreen(this); }, Qt::QueuedConnection);
    }
    if (e->type() == QEvent::WindowActivate && !unloaded_ && isEnabled())
        LastWorkedIn() = this;
    if (e->type() == QEvent::WindowActivate && !unloaded_ && lastActive != this) {
        lastActive = this;
        Form_Activate();
    }
    return QMainWindow::event(e);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (unloaded_) {
        e->accept();
        return;
    }
    // A window waiting beside an open chain (held, or disabled by itself) is
    // still offered a close box by the window manager; its own close would
    // show the main window, leave the zone list or begin an exit beside the
    // chain. It waits, as its commands do, until the chain ends.
    if (!isEnabled() && (Transaction::newest() != nullptr || holdingDialog() != nullptr)) {
        e->ignore();
        if (Form* d = holdingDialog()) {
            d->raise();
            d->activateWindow();
        } else {
            BringChainFrontForward();
        }
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel) {
        e->ignore();
        return;
    }
    e->accept();
    unload();
}

void Form::followFrame(int polls, int settled)
{
    // Every 25 ms until the frame has stood on the screen for 200 ms, for
    // 5 s at most: the manager's frame, however late, is put on the screen.
    QTimer::singleShot(25, this, [this, polls, settled] {
        if (!isVisible() || unloaded_)
            return;
        const bool framed = frameGeometry() != geometry();
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const bool on = s == nullptr || s->availableGeometry().contains(frameGeometry());
        if (framed && !on)
            keepOnScreen(this);
        const int still = framed && on ? settled + 1 : 0;
        if (still < 8 && polls < 200)
            followFrame(polls + 1, still);
    });
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Escape that no control took answers a dialog as its Cancel does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && cancelButton_ && isEnabled() &&
        cancelButton_->isVisible() && cancelButton_->isEnabled()) {
        cancelButton_->click();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == this) {
                b->click();
                return;
            }
    QMainWindow::keyPressEvent(e);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (!unloaded_)
        Form_Resize();
}

Form* FormRegistry::find(std::type_index t)
{
    auto it = loadedForms().find(t);
    if (it == loadedForms().end())
        return nullptr;
    if (it->second.isNull()) {
        loadedForms().erase(it);
        return nullptr;
    }
    return it->second.data();
}

void FormRegistry::adopt(std::type_index t, Form* f)
{
    f->slot_ = t;
    loadedForms()[t] = f;  // listed before loading: Form_Load may refer to itself
    f->runLoad();
}

void FormRegistry::unload(std::type_index t)
{
    if (Form* f = find(t))
        unload(f);
}

void FormRegistry::unload(Form* f)
{
    if (!f || f->unloaded_)
        return;
    f->unloaded_ = true;
    // Left by any way but OK: nothing the window did stays.
    if (f->inTransaction() && !unloadingAll()) {
        EndWindowsInside(*f);
        f->rollBackTransaction();
    }
    auto it = loadedForms().find(f->slot_);
    if (it != loadedForms().end() && it->second == f)
        loadedForms().erase(it);
    const bool hadKeyboard = QApplication::activeWindow() == f;
    f->Form_Unload();
    f->hide();
    f->deleteLater();
    // The window that comes back takes the keyboard, once the handler that
    // ended this one has shown what it shows.
    if (hadKeyboard && !unloadingAll())
        QTimer::singleShot(0, [] { GiveKeyboardBack(); });
}

namespace {
bool g_unloadingAll = false;
}

bool FormRegistry::unloadingAll()
{
    return g_unloadingAll;
}

void FormRegistry::unloadAll()
{
    g_unloadingAll = true;
    std::vector<QPointer<Form>> all;
    for (auto& [t, f] : loadedForms())
        all.push_back(f);
    for (auto& f : all)
        unload(f.data());
    flushUnloaded();
    loadedForms().clear();
    keptStructs().clear();
    g_unloadingAll = false;
}

void FormRegistry::flushUnloaded()
{
    // First what an event loop would have delivered by now: left to pile
    // up, the posted events are searched whole for every widget deleted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::shared_ptr<void>& FormRegistry::keptSlot(std::type_index t)
{
    return keptStructs()[t];
}

namespace {

std::vector<QPointer<Form>>& HeldWindows()
{
    static std::vector<QPointer<Form>> held;
    return held;
}

bool HeldBesideChains(const Form* f)
{
    if (Transaction::newest() == nullptr)
        return false;
    const auto& held = HeldWindows();
    return std::any_of(held.begin(), held.end(), [f](const QPointer<Form>& h) { return h.data() == f; });
}

Form* WindowOf(const Transaction* t)
{
    // No chain, no window: every window outside a chain has no transaction.
    if (t == nullptr)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<Form*>(w);
        if (f != nullptr && !f->isUnloaded() && f->transaction() == t)
            return f;
    }
    return nullptr;
}

}  // namespace

std::vector<Form*> ChainWindows()
{
    std::vector<Form*> out;
    for (const Transaction* t : Transaction::openOnes())
        if (Form* f = WindowOf(t))
            out.push_back(f);
    return out;
}

std::vector<Form*> ChainWindowsWithEdits()
{
    std::vector<Form*> out;
    for (Form* f : ChainWindows()) {
        bool typed = f->transaction()->changedParts() || f->choiceMade();
        for (const QLineEdit* box : f->findChildren<QLineEdit*>())
            typed = typed || box->isModified();
        if (typed)
            out.insert(out.begin(), f);
    }
    return out;
}

namespace {

void BringToFront(Form& f)
{
    f.show();
    f.raise();
    f.activateWindow();
}

void BringChainFrontForward()
{
    if (Form* front = WindowOf(Transaction::newest()))
        BringToFront(*front);
}

// A window ending, by its OK or any other way, ends the windows opened
// inside it first, newest first, each as its own way out: their drafts end
// with it, and one left open would store later outside every chain (the
// sketch's window sizer, beside the main window).
void EndWindowsInside(const Form& f)
{
    if (!f.inTransaction())
        return;
    std::vector<QPointer<Form>> inside;
    const std::vector<Form*> chain = ChainWindows();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const Transaction* p = (*it)->transaction()->parent(); p != nullptr; p = p->parent())
            if (p == f.transaction()) {
                inside.emplace_back(*it);
                break;
            }
    for (const QPointer<Form>& w : inside)
        if (w && !w->isUnloaded())
            w->unload();
}

}  // namespace

Form* OkChainWindows()
{
    // Each press ends a window or leaves it holding its values; the bound
    // only guards against an OK that opens another such window each time.
    for (int presses = 0; presses < 64; ++presses) {
        const std::vector<Form*> left = ChainWindowsWithEdits();
        if (left.empty())
            return nullptr;
        const QPointer<Form> f = left.front();
        // In front, so that a refusal shows over the window it is about.
        BringToFront(*f);
        if (!f->pressOk())
            return f;
        // An OK that stored ends the window's draft; the window may stay
        // loaded, hidden (the weather form), which is no refusal.
        if (f && !f->isUnloaded() && f->isVisible() && f->inTransaction()) {
            BringToFront(*f);
            return f;
        }
    }
    const std::vector<Form*> left = ChainWindowsWithEdits();
    return left.empty() ? nullptr : left.front();
}

void ShowBesideChains(Form& f)
{
    if (Transaction::newest() == nullptr) {
        f.show();
        return;
    }
    // Held before it shows: a dialog of the chain shown enabled would hold
    // the chain's own windows.
    f.setEnabled(false);
    HeldWindows().emplace_back(&f);
    f.show();
    // After the handler that showed it: the window that asked may be the
    // chain's front one, leaving.
    QTimer::singleShot(0, &f, [] { BringChainFrontForward(); });
}

void HoldBesideNewChain(const Form& beginning)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<Form*>(w);
        if (f != nullptr && f != &beginning && !f->isUnloaded() && !f->inTransaction() &&
            !f->usableBesideChains() && f->isVisible() && f->isEnabled()) {
            f->setEnabled(false);
            HeldWindows().emplace_back(f);
        }
    }
}

bool HoldBesideChains(Form& f)
{
    if (Transaction::newest() == nullptr)
        return false;
    ShowBesideChains(f);
    return true;
}

void ReleaseHeldWindows()
{
    auto held = std::move(HeldWindows());
    HeldWindows().clear();
    // A dialog of the chain last: it then holds the windows let go with it.
    for (bool dialogs : {false, true})
        for (const QPointer<Form>& f : held)
            if (f && f->holdsProgram_ == dialogs)
                f->setEnabled(true);
}

Form* HoldingDialog()
{
    return Form::holdingDialog();
}

Form* Form::holdingDialog()
{
    auto& shown = HoldingDialogs();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](const QPointer<Form>& d) { return d.isNull(); }),
                shown.end());
    return shown.empty() ? nullptr : shown.back().data();
}

bool Form::heldByDialog(const Form* f)
{
    for (const QPointer<Form>& d : HoldingDialogs())
        if (d && std::any_of(d->heldByMe_.begin(), d->heldByMe_.end(), [f](const QPointer<Form>& h) { return h == f; }))
            return true;
    return false;
}

namespace {

void GiveKeyboardBack()
{
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible() && active->isEnabled())
        return;
    Form* next = HoldingDialog();
    if (next == nullptr)
        if (Form* front = WindowOf(Transaction::newest()); front != nullptr && front->isVisible() && front->isEnabled())
            next = front;
    const auto& order = ShownOrder();
    for (auto it = order.rbegin(); it != order.rend() && next == nullptr; ++it)
        if (*it && !(*it)->isUnloaded() && (*it)->isVisible() && (*it)->isEnabled())
            next = it->data();
    if (next != nullptr) {
        next->raise();
        next->activateWindow();
    }
}

}  // namespace

void Form::beginHold()
{
    if (holding_ || unloaded_ || !isEnabled() || FormRegistry::unloadingAll())
        return;
    // The window it was opened from, whatever was shown just before it (a
    // message box leaves no window active until the manager gives the
    // keyboard back): the active one, else the dialog in front, else the
    // window the user last worked in, else the chain window in front, else
    // the program's window shown last (never one shown earlier and merely
    // left standing behind, as the start-up window is).
    const auto usable = [this](QWidget* w) {
        auto* f = dynamic_cast<Form*>(w);
        return f != nullptr && f != this && f->isVisible() && !f->isUnloaded();
    };
    QWidget* from = QApplication::activeWindow();
    if (!usable(from))
        from = nullptr;
    if (from == nullptr)
        from = holdingDialog();
    if (from == nullptr && usable(LastWorkedIn()))
        from = LastWorkedIn();
    if (from == nullptr)
        from = WindowOf(Transaction::newest());
    const auto& order = ShownOrder();
    for (auto it = order.rbegin(); it != order.rend() && from == nullptr; ++it)
        if (usable(*it))
            from = it->data();
    holding_ = true;
    chainOpenWhenHeld_ = Transaction::newest() != nullptr;
    heldFrom_ = from;
    HoldingDialogs().emplace_back(this);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<Form*>(w);
        if (f != nullptr && f != this && !f->isUnloaded() && f->isVisible() && f->isEnabled()) {
            heldByMe_.emplace_back(f);
            f->setEnabled(false);
        }
    }
    // Set before the window is mapped (the show event comes first), so that
    // the manager is told which window the dialog belongs to.
    if (QWindow* mine = windowHandle())
        mine->setTransientParent(from != nullptr && from->isVisible() ? from->windowHandle() : nullptr);
    if (from != nullptr && from->isVisible()) {
        // Over the window it belongs to: a window manager keeps it above
        // that window, and it opens at that window's middle.
        const QRect over = from->frameGeometry();
        const QSize outer = frameGeometry().size();
        move(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
        keepOnScreen(this);
    }
}

void Form::endHold()
{
    if (!holding_)
        return;
    holding_ = false;
    auto& shown = HoldingDialogs();
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [this](const QPointer<Form>& d) { return d.isNull() || d.data() == this; }),
                shown.end());
    std::vector<QPointer<Form>> held = std::move(heldByMe_);
    heldByMe_.clear();
    Form* next = holdingDialog();
    for (const QPointer<Form>& f : held) {
        if (!f || f->isUnloaded())
            continue;
        if (next != nullptr && f.data() != next) {
            // Another dialog still holds the program.
            next->heldByMe_.push_back(f);
            continue;
        }
        if (!chainOpenWhenHeld_ && Transaction::newest() != nullptr && !f->inTransaction() && !f->usableBesideChains() &&
            !f->holding_) {
            // A chain began meanwhile (the dialog's own OK opened it): the
            // window waits beside it.
            HeldWindows().push_back(f);
            continue;
        }
        f->setEnabled(true);
    }
    if (FormRegistry::unloadingAll())
        return;
    // The keyboard back to the window the dialog came from, unless the
    // dialog's own answer showed another.
    QTimer::singleShot(0, [from = heldFrom_] {
        QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active->isVisible() && active->isEnabled())
            return;
        if (Form* d = holdingDialog()) {
            d->raise();
            d->activateWindow();
        } else if (from && from->isVisible() && from->isEnabled()) {
            from->raise();
            from->activateWindow();
        } else {
            BringChainFrontForward();
        }
    });
}

} // namespace korvelt
