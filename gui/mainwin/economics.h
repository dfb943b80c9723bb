#pragma once
// The economics window and its demand-charge schedule window. Both are thin:
// they move texts between their boxes and the drafts of economics_rules.h.
//
// The shape to follow for a dialog: controls in Qt layouts; each handler
// reads the boxes into a draft, asks the rules' Check, shows a problem
// through Dialogs(), else Stores and unloads; the way back to the main
// window is MainLink(), also from the close box.
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/base/refill.h"
#include "gui/mainwin/economics_rules.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <optional>

namespace korvelt {

class Economicsform : public Form {
    Q_OBJECT
public:
    Economicsform();

    void okey_Click();
    void Cancel_Click();
    void Undo_Click();
    void demand_Click();
    void csm_Click(int Index);
    void ed_Click(int Index);
    void tutorial_Click();

    // The boxes as a draft (the flag as shown, the steps as they will be
    // stored, counting a schedule accepted in the schedule window).
    EconomicsDraft draft() const;
    // The schedule window's OK hands its rows over; they are stored with
    // the rest at OK and dropped at Cancel. No first row stores nothing.
    void takeSchedule(const ScheduleDraft& d)
    {
        if (!d.kw[0].empty())
            schedule_ = d;
    }
    const std::optional<ScheduleDraft>& pendingSchedule() const { return schedule_; }
    // Runs the activation steps as when the window becomes active.
    void activate() { Form_Activate(); }
    // The boxes whose project value changed since they were filled show it.
    void refill();

    ControlArray<QLineEdit> economics{"economics"};  // 0..10
    ControlArray<QLabel> units{"units"};             // unit label of each box
    ClickLabel* demand;
    QPushButton *okey, *Cancel, *Undo;
    QMenu *emsLife, *Escdisc, *helpmenu;
    ControlArray<QAction> csm{"csm"};  // 1..5
    ControlArray<QAction> ed{"ed"};    // 1..6
    QAction* tutorial;

    int EconomicsFieldIndex = 0;  // the box that last took a click or a key
    int UndoFieldIndex = 0;       // the box that last changed

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    BoxFills fills_;
    std::optional<ScheduleDraft> schedule_;
};

class Demandcharge : public Form {
    Q_OBJECT
public:
    Demandcharge();

    void back_Click();
    void Cancel_Click();

    ScheduleDraft draft() const;
    // Box 0..2 the kW increments, 3..5 the costs.
    QLineEdit& box(int index);

    ControlArray<QLineEdit> demandtext{"demandtext"};  // kW increment, rows 0..2
    ControlArray<QLineEdit> charge{"charge"};          // cost per kW, rows 0..2
    QPushButton *back, *Cancel;

protected:
    void Form_Load() override;
    void Form_Unload() override;
};

}  // namespace korvelt
