#pragma once
// Windows and their default instances.
//
// Every window class has one default instance: form<F>() creates and loads
// it on first use, unload<F>() (or the window's own unload(), or closing it
// from its title bar) destroys it, and the next form<F>() creates a fresh
// one that loads again. Callers that only adjust a window when it happens to
// be open use loadedForm<F>(), which never creates one.
//
// A window in short:
//
//   class zoneform : public Form {
//   public:
//       zoneform() { okey = new QPushButton("OK", client());
//                    placeTwips(okey, 120, 3000, 1200, 375);
//                    connect(okey, &QPushButton::clicked, this, &zoneform::okey_Click); }
//       QPushButton* okey;
//   protected:
//       void Form_Load() override { setCaption(...); /* fill from the tables */ }
//   private:
//       void okey_Click() { /* store into the tables */ unload(); }
//   };
//   form<zoneform>().show();                      // loads on first use
//   if (auto* z = loadedForm<zoneform>()) ...      // only if it is open
//
// An unloaded window disappears at once and no longer counts as loaded; the
// object itself is deleted when control returns to the event loop, so a
// window may unload itself from one of its own handlers.
#include "gui/base/transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace korvelt {

class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The area under the menu bar where the controls are placed (in twips,
    // see twips.h).
    QWidget* client() const { return client_; }
    void setClientSizeTwips(double width, double height);

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }

    // Loaded windows are centred on the screen before Form_Load runs, so
    // that a window placing itself in Form_Load wins; turn it off in the
    // constructor for windows that never centre.
    void setCentreWhenLoaded(bool on) { centreWhenLoaded_ = on; }
    void centreOnScreen();

    // Makes the window fit its screen's work area: a window larger than the
    // area shrinks to it and its client area scrolls; then the whole frame is
    // moved onto the area. Runs whenever the window is shown.
    void fitToScreen();

    // Unloads this window; a window that is not the default instance is just
    // destroyed the same way.
    void unload();
    bool isUnloaded() const { return unloaded_; }

    // The window's transaction (transaction.h): begun when the window opens,
    // committed by its OK. Unloading the window while it is open rolls it
    // back first, so every way out but OK stores nothing.
    void beginTransaction(std::vector<std::filesystem::path> files = {});
    void commitTransaction();
    // Puts the project and the files back now; the window stays.
    void rollBackTransaction();
    bool inTransaction() const { return tx_ && tx_->open(); }
    const Transaction* transaction() const { return tx_.get(); }
    // A window that settles the open chains itself before it acts (the exit
    // prompt asks to store or drop them): not held when a chain begins.
    void setUsableBesideChains(bool on) { usableBesideChains_ = on; }
    bool usableBesideChains() const { return usableBesideChains_; }
    // A dialog of the chain (a file dialog, a prompt waiting for its answer,
    // a form that prepares a run): while it is shown every other window of
    // the program waits (no input, its close box ignored), the dialog stands
    // over the window it was opened from, and that window has the keyboard
    // back when the dialog goes.
    void setHoldsProgram(bool on) { holdsProgram_ = on; }
    bool holdsProgram() const { return holdsProgram_; }
    bool holdingProgram() const { return holding_; }
    // Lets the other windows go now, the dialog still shown (a prompt that
    // must press another window's OK).
    void stopHolding() { endHold(); }
    // The window's OK: the button (or menu command) that stores what the
    // window holds and ends it when its checks pass. The exit prompt presses
    // it for the user. A window without one stores only by its own use.
    void setOkControl(QAbstractButton* b) { okButton_ = b; }
    void setOkControl(QAction* a) { okAction_ = a; }
    bool canPressOk() const { return (okButton_ && okButton_->isEnabled()) || (okAction_ && okAction_->isEnabled()); }
    // Presses it as a click would; false when the window has none usable.
    bool pressOk();
    // A choice the user made in the window by a click or a key (a tick, a
    // pick in a list): a value its OK would store, as a typed one is.
    bool choiceMade() const { return choiceMade_; }
    void noteChoiceMade() { choiceMade_ = true; }
    // The window's Cancel, which Escape presses in a dialog of the chain.
    void setCancelControl(QAbstractButton* b) { cancelButton_ = b; }
    // For a window that restarts itself: the new instance adopts the old one's.
    std::unique_ptr<Transaction> releaseTransaction() { return std::move(tx_); }
    void adoptTransaction(std::unique_ptr<Transaction> tx)
    {
        tx_ = std::move(tx);
        if (tx_)
            tx_->setOwner(this);
        holdBesideIfNewChain();
    }

protected:
    // Handlers named after the window's events; each defaults to nothing.
    virtual void Form_Load() {}
    // Runs when this window becomes the active one after another window of
    // the program was (or none was yet).
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    // Closing from the title bar; setting Cancel keeps the window.
    virtual void Form_QueryUnload(bool& Cancel) { (void)Cancel; }
    virtual void Form_Unload() {}

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Enter that no control took presses the window's default button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class FormRegistry;
    void runLoad();

    QWidget* client_;
    QScrollArea* scroller_ = nullptr;
    bool centreWhenLoaded_ = true;
    bool unloaded_ = false;
    void holdBesideIfNewChain();
    void beginHold();
    void endHold();
    void followFrame(int polls, int settled);
    static bool heldByDialog(const Form* f);
    static Form* holdingDialog();
    friend Form* HoldingDialog();
    friend void ReleaseHeldWindows();
    bool usableBesideChains_ = false;
    bool holdsProgram_ = false;
    bool holding_ = false;
    bool chainOpenWhenHeld_ = false;
    bool choiceMade_ = false;
    std::vector<QPointer<Form>> heldByMe_;
    QPointer<QWidget> heldFrom_;
    std::unique_ptr<Transaction> tx_;
    QPointer<QAbstractButton> okButton_;
    QPointer<QAction> okAction_;
    QPointer<QAbstractButton> cancelButton_;
    std::type_index slot_ = typeid(void);
};

class FormRegistry {
public:
    static Form* find(std::type_index t);
    static void adopt(std::type_index t, Form* f);  // registers and loads
    static void unload(Form* f);
    static void unload(std::type_index t);

    // Unloads every window and drops every kept struct; deletes at once, so
    // only call it outside the windows' own handlers (program end, tests).
    static void unloadAll();
    // True while unloadAll runs.
    static bool unloadingAll();
    // Delivers the posted events and deletes windows already unloaded; for
    // tests without an event loop.
    static void flushUnloaded();

    static std::shared_ptr<void>& keptSlot(std::type_index t);
};

// One chain of editing windows (each opened from the one before it) stores
// at a time. A window that stores beside the chain (the main window), shown
// while a chain is open, stays disabled until the last chain has ended, and
// the chain's front window comes back on top: the user ends the chain (OK or
// Cancel) before anything else can store. Every rollback then takes back
// only what its own chain did.
void ShowBesideChains(Form& f);
// For a window outside every chain (a panel shown before the chain was
// opened) whose command would store, or open a window that stores: while a
// chain is open the window is held as ShowBesideChains holds it, and the
// command must do nothing. True when held.
bool HoldBesideChains(Form& f);
// The windows of the open chains, oldest first.
std::vector<Form*> ChainWindows();
// The windows of the open chains that hold values not stored yet: a box
// typed into, or a store their OK would keep. Newest first.
std::vector<Form*> ChainWindowsWithEdits();
// Presses the OK of every chain window holding values not stored, newest
// first: a window's OK stores into the one it was opened from, which is
// asked again after it. Returns the window left holding its values (its OK
// refused, or it has none), brought to the front; null when none is left.
Form* OkChainWindows();
// Holds, as ShowBesideChains does, every window usable when a chain begins
// but the one beginning it: a window shown before the chain must not store,
// or begin a chain of its own, beside it (a window calls it as its
// transaction begins a chain).
void HoldBesideNewChain(const Form& beginning);
// Enables the windows held by ShowBesideChains (the transactions call it
// when the last one ends).
void ReleaseHeldWindows();
// The dialog of the chain that holds the program now (the newest shown), or
// none.
Form* HoldingDialog();

template <class F>
F& form()
{
    if (Form* f = FormRegistry::find(typeid(F)))
        return static_cast<F&>(*f);
    auto* f = new F();
    FormRegistry::adopt(typeid(F), f);
    return *f;
}

template <class F>
F* loadedForm()
{
    return static_cast<F*>(FormRegistry::find(typeid(F)));
}

template <class F>
bool isLoaded()
{
    return FormRegistry::find(typeid(F)) != nullptr;
}

template <class F>
void unload()
{
    FormRegistry::unload(typeid(F));
}

// A struct owned by the registry for state that must outlive a window's
// instances (a list position, a choice remembered between openings).
template <class S>
S& kept()
{
    auto& slot = FormRegistry::keptSlot(typeid(S));
    if (!slot)
        slot = std::make_shared<S>();
    return *static_cast<S*>(slot.get());
}

} // namespace korvelt
