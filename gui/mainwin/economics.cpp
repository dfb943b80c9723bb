/*
 * Runs the economics window and its demand-charge schedule window. Economicsform shows eleven
 * boxes, filled from LoadDraft of the project globals, and a clicked label that toggles the demand
 * flag. Its OK gathers a draft, checks it, asks the fraction questions, passes the store to
 * EngineTakes, then stores and commits. Demandcharge edits three rows of kW step and cost and
 * checks them the same way. It then hands the rows to the open economics window, whose OK stores
 * them with everything else, or stores them directly when no economics window is loaded.
 * EconomicsFieldIndex follows the box last focused, clicked or typed in, for the menus' quick
 * values; UndoFieldIndex follows the box last changed, for Undo.
 */
#include "gui/project/enginecheck.h"
#include "gui/mainwin/economics.h"

#include "gui/base/dialogs.h"
#include "gui/base/numberkeys.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/keyclick.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace korvelt {

namespace {

// Latin-1 text; the parent owns the label.
QLabel* Caption(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

}  // namespace

// ---- Economics window

Economicsform::Economicsform()
{
    setCaption("Economics Data");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);

    auto* title = Caption("ECONOMIC PARAMETERS", c);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setAlignment(Qt::AlignHCenter);
    outer->addWidget(title);

    // Boxes 0 to 10, each wide enough for "000000.000". textChanged marks the box for Undo.
    // Because refill blocks signals, filling the boxes never moves that mark.
    for (int i = 0; i <= 10; ++i) {
        auto* box = economics.add(i, new QLineEdit(c));
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000.000")));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i] { UndoFieldIndex = i; });
        // A key no number takes stays in the box for OK to refuse by name:
        // dropped, "1e3" would be stored as 13.
        InstallNumberKeys(box, [this, i](int&) { EconomicsFieldIndex = i; });
    }
    // Each unit label gets the same index as its box, so units(EconField::GasCost) is the label
    // beside the gas price.
    auto unit = [&](int i, const char* text) { return units.add(i, Caption(text, c)); };

    // Lives and rates.
    auto* general = new QGridLayout;
    const char* const labels[] = {" Economic Life     :", " Mech. System Life:", " Solar System Life :",
                                  " Discount Rate     :", " Building Cost Escalation :"};
    const char* const unitTexts[] = {" years", " years", " years", " %", " %"};
    for (int i = 0; i <= 4; ++i) {
        general->addWidget(Caption(labels[i], c), i, 0);
        general->addWidget(&economics(i), i, 1);
        general->addWidget(unit(i, unitTexts[i]), i, 2);
    }
    general->setColumnStretch(3, 1);
    outer->addLayout(general);

    // Energy and water prices with their escalation rates.
    auto* costs = new QGroupBox(" ENERGY COSTS: ", c);
    auto* grid = new QGridLayout(costs);
    const char* const names[] = {" Electric:", " Gas / Oil:", " Water :"};
    const char* const priceUnits[] = {"$/kWh", " $/Therm", " $/1000 G"};
    for (int r = 0; r < 3; ++r) {
        // Price boxes are 5, 7 and 9, each followed by its escalation box: r = 0 gives 5 and 6, r
        // = 1 gives 7 and 8, r = 2 gives 9 and 10. Together with rows 0 to 4 above, this places
        // all eleven boxes.
        const int price = 5 + 2 * r;
        grid->addWidget(Caption(names[r], costs), r, 0);
        grid->addWidget(&economics(price), r, 1);
        grid->addWidget(unit(price, priceUnits[r]), r, 2);
        grid->addWidget(Caption("Escalation", costs), r, 3);
        grid->addWidget(&economics(price + 1), r, 4);
        grid->addWidget(unit(price + 1, " %"), r, 5);
    }
    grid->setColumnStretch(6, 1);
    outer->addWidget(costs);

    // The demand-charge flag is a label that toggles when clicked.
    auto* demandRow = new QHBoxLayout;
    demandRow->addWidget(Caption(" Demand Charge  Schedule       :", c));
    demand = new ClickLabel(c);
    demand->setFrameShape(QFrame::Box);
    demand->setAlignment(Qt::AlignCenter);
    demand->setMinimumWidth(demand->fontMetrics().horizontalAdvance(QStringLiteral("Yes")) + 16);
    demand->setCursor(Qt::PointingHandCursor);
    MakeKeyboardClickable(demand, "Demand charge schedule");
    connect(demand, &ClickLabel::Click, this, &Economicsform::demand_Click);
    demandRow->addWidget(demand);
    demandRow->addStretch(1);
    outer->addLayout(demandRow);

    auto* note = Caption("Note:  These costs are only for building features and systems that affect energy "
                         "consumption, and do not include construction costs of structural frame, floors, slabs and "
                         "site preparation.  Structural cost can be entered (if desired) on the Project Information "
                         "form. ",
                         c);
    note->setWordWrap(true);
    outer->addWidget(note);

    auto* buttons = new QHBoxLayout;
    okey = new QPushButton("OK", c);
    Cancel = new QPushButton("Cancel", c);
    Undo = new QPushButton("Undo Last", c);
    okey->setDefault(true);
    buttons->addStretch(1);
    for (QPushButton* b : {okey, Cancel, Undo})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(okey, &QPushButton::clicked, this, &Economicsform::okey_Click);
    setOkControl(okey);
    connect(Cancel, &QPushButton::clicked, this, &Economicsform::Cancel_Click);
    connect(Undo, &QPushButton::clicked, this, &Economicsform::Undo_Click);

    // Quick values for the box with the cursor.
    QMenuBar* bar = menuBar();
    emsLife = bar->addMenu("&Econ./Mech./Solar Life");
    const char* const lives[] = {"10", "20", "30", "40", "50"};
    // Action k of 1..5 carries the text "10" to "50"; csm_Click copies that text into the box.
    for (int k = 1; k <= 5; ++k) {
        csm.add(k, emsLife->addAction(lives[k - 1]));
        connect(&csm(k), &QAction::triggered, this, [this, k] { csm_Click(k); });
    }
    Escdisc = bar->addMenu("Esc./Disc. Rate (%)");
    const char* const rates[] = {"5", "6", "7", "8", "9", "10"};
    // Action k of 1..6 carries a rate from "5" to "10", copied by ed_Click.
    for (int k = 1; k <= 6; ++k) {
        ed.add(k, Escdisc->addAction(rates[k - 1]));
        connect(&ed(k), &QAction::triggered, this, [this, k] { ed_Click(k); });
    }
    helpmenu = bar->addMenu("Help");
    tutorial = helpmenu->addAction("Tutorial");
    connect(tutorial, &QAction::triggered, this, &Economicsform::tutorial_Click);

    resize(sizeHint());
}

void Economicsform::Form_Load()
{
    const ProjectGlobals& g = Globals();
    // The caption gains the project title and code name through NameAndCode.
    setCaption(FromCp1252("Economics Data:... " + NameAndCode(g.ProjectTitle, g)));
    beginTransaction();
    // Filled as it opens, not when it first gets the focus: an OK before
    // that would take the empty boxes for emptied ones.
    refill();
}

void Economicsform::refill()
{
    // Filled as the window opens; coming back from the schedule window or
    // the help viewer keeps what was typed or clicked and not yet accepted,
    // and shows only a value another window changed since.
    const ProjectGlobals& g = Globals();
    const EconomicsDraft d = LoadDraft(g);
    // Signals are blocked so that filling does not fire textChanged and move UndoFieldIndex.
    for (int i = 0; i <= 10; ++i) {
        QSignalBlocker quiet(&economics(i));
        fills_.refill(economics(i), FromCp1252(d.values[static_cast<std::size_t>(i)]));
    }
    // The label is rewritten only when fills_ reports that the accepted flag changed, so a toggle
    // not yet accepted survives a return to this window.
    if (fills_.changed(demand, FromCp1252(g.DemandCharge)))
        demand->setText(FromCp1252(g.DemandCharge));
}

void Economicsform::Form_Activate()
{
    ProjectGlobals& g = Globals();
    // In an SI project the gas and water price units are relabelled on each activation.
    if (g.UnitsFlag == Units::SI) {
        units(EconField::GasCost).setText("$/GJoule");
        units(EconField::WaterCost).setText("$/1000 L");
    }
    refill();
    // The record's demand flag is reset to the accepted DemandCharge, as Cancel and the close box
    // also do.
    g.EconomicsRecord[EconField::DemandFlag] = g.DemandCharge;
}

bool Economicsform::eventFilter(QObject* watched, QEvent* e)
{
    // A click or focus on a box makes it the target of the quick-value menus. The event is still
    // passed on, so the box gets it as usual.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn) {
        for (int i = 0; i <= 10; ++i)
            if (watched == &economics(i))
                EconomicsFieldIndex = i;
    }
    return Form::eventFilter(watched, e);
}

EconomicsDraft Economicsform::draft() const
{
    EconomicsDraft d;
    for (int i = 0; i <= 10; ++i)
        d.values[static_cast<std::size_t>(i)] = ToCp1252(economics(i).text());
    d.demand = ToCp1252(demand->text());
    // Uses the step count of a schedule handed over during this visit, otherwise the stored count.
    d.demandSteps = schedule_ ? ScheduleStepCount(*schedule_, Globals().DemandStepCount) : Globals().DemandStepCount;
    return d;
}

void Economicsform::okey_Click()
{
    EconomicsDraft d = draft();
    const EconomicsDraft accepted = LoadDraft(Globals());
    // The accepted values are passed so the check can compare against them. A negative box means
    // no single box to focus.
    if (const auto problem = CheckDraft(d, &accepted, Globals().UnitsFlag)) {
        Dialogs().messageBox(FromCp1252(problem->message), msg::OkOnly | msg::Exclamation,
                             FromCp1252(problem->title));
        if (problem->box >= 0)
            economics(problem->box).setFocus();
        return;
    }
    // Yes replaces the value with its percent form in both the draft and the box, No keeps it, and
    // Cancel focuses the box and stops before anything is stored.
    for (const FractionQuestion& q : FractionQuestions(d, LoadDraft(Globals()))) {
        const int answer = Dialogs().messageBox(FromCp1252(q.message), msg::YesNoCancel | msg::Question,
                                                "Economics Data");
        if (answer == msg::Cancel) {
            economics(q.box).setFocus();
            return;
        }
        if (answer == msg::Yes) {
            d.values[static_cast<std::size_t>(q.box)] = q.asPercent;
            economics(q.box).setText(FromCp1252(q.asPercent));
        }
    }
    // The same store is first offered to EngineTakes and applied to Globals only if the engine
    // accepts it. A taken schedule is stored before the economics values.
    const auto store = [&](ProjectGlobals& g) {
        if (schedule_)
            StoreScheduleDraft(*schedule_, g);
        StoreDraft(d, g);
    };
    if (!EngineTakes(store, "Economics Data"))
        return;
    store(Globals());
    commitTransaction();
    unload();
    MainLink().showMainWindow();
}

void Economicsform::Cancel_Click()
{
    ProjectGlobals& g = Globals();
    // Puts the record's demand flag back to the accepted DemandCharge before leaving.
    g.EconomicsRecord[EconField::DemandFlag] = g.DemandCharge;
    unload();
    MainLink().showMainWindow();
}

void Economicsform::Undo_Click()
{
    const ProjectGlobals& g = Globals();
    const int i = UndoFieldIndex;
    // Restores the box from the accepted record. setText fires textChanged, which resets
    // UndoFieldIndex to i, so the step down must come after it.
    economics(i).setText(FromCp1252(g.EconomicsRecord[static_cast<std::size_t>(i)]));
    // Repeated clicks walk backwards and stop at 0: after a change in box 3, Undo restores 3, then
    // 2, then 1.
    UndoFieldIndex = i > 0 ? i - 1 : 0;
}

void Economicsform::demand_Click()
{
    // The schedule window opens only when the toggle turns the flag to "Y".
    const std::string flag = ToggledDemandFlag(ToCp1252(demand->text()));
    demand->setText(FromCp1252(flag));
    if (flag == "Y")
        form<Demandcharge>().show();
}

void Economicsform::csm_Click(int Index)
{
    // A quick life value goes only into a life box, and a rate only into a rate box; otherwise the
    // click does nothing.
    if (IsLifeBox(EconomicsFieldIndex))
        economics(EconomicsFieldIndex).setText(csm(Index).text());
}

void Economicsform::ed_Click(int Index)
{
    if (IsRateBox(EconomicsFieldIndex))
        economics(EconomicsFieldIndex).setText(ed(Index).text());
}

void Economicsform::tutorial_Click()
{
    ShowHelpFile("\\Helpinfo\\Help20-3.txt", "ECONOMICS -- " + FromCp1252(Globals().ProjectCaptionName));
}

void Economicsform::Form_QueryUnload(bool& Cancel)
{
    // The close box cancels, and leads back to the main window too.
    (void)Cancel;
    // Same as Cancel: the accepted flag goes back into the record and the main window is shown.
    Globals().EconomicsRecord[EconField::DemandFlag] = Globals().DemandCharge;
    MainLink().showMainWindow();
}

void Economicsform::Form_Unload()
{
    // The schedule window is closed along with this one.
    if (auto* schedule = loadedForm<Demandcharge>())
        schedule->unload();
}

// ---- Demand-charge schedule window

Demandcharge::Demandcharge()
{
    setCaption("Demand Charge");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    auto* grid = new QGridLayout;
    grid->addWidget(Caption("KW Increment", c), 0, 0);
    grid->addWidget(Caption("Cost ($)", c), 0, 1);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(demandtext.add(r, new QLineEdit(c)), r + 1, 0);
        grid->addWidget(charge.add(r, new QLineEdit(c)), r + 1, 1);
        // As in the economics boxes, a key no number takes stays in the box
        // for OK to refuse by name: dropped, "1e3" would be stored as 13.
        for (QLineEdit* box : {&demandtext(r), &charge(r)})
            InstallNumberKeys(box);
    }
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    back = new QPushButton("OK", c);
    Cancel = new QPushButton("Cancel", c);
    back->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(Cancel);
    outer->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &Demandcharge::back_Click);
    setOkControl(back);
    connect(Cancel, &QPushButton::clicked, this, &Demandcharge::Cancel_Click);
    resize(sizeHint());
}

void Demandcharge::Form_Load()
{
    // Rows accepted earlier in this visit of the economics window come back.
    const auto* e = loadedForm<Economicsform>();
    // Rows handed over earlier in this visit take precedence over the stored schedule.
    const ScheduleDraft d = e && e->pendingSchedule() ? *e->pendingSchedule() : LoadScheduleDraft(Globals());
    for (int r = 0; r < 3; ++r) {
        demandtext(r).setText(FromCp1252(d.kw[static_cast<std::size_t>(r)]));
        charge(r).setText(FromCp1252(d.cost[static_cast<std::size_t>(r)]));
    }
    // The economics window stays disabled until this window's OK or its unload re-enables it.
    if (auto* e = loadedForm<Economicsform>())
        e->setEnabled(false);
    beginTransaction();
}

ScheduleDraft Demandcharge::draft() const
{
    ScheduleDraft d;
    for (int r = 0; r < 3; ++r) {
        // Blanks around each entry are trimmed before the check and the store.
        d.kw[static_cast<std::size_t>(r)] = ToCp1252(demandtext(r).text().trimmed());
        d.cost[static_cast<std::size_t>(r)] = ToCp1252(charge(r).text().trimmed());
    }
    return d;
}

QLineEdit& Demandcharge::box(int index)
{
    // Indexes 0 to 2 are the kW boxes and 3 to 5 the cost boxes, so box(4) is charge(1).
    return index < 3 ? demandtext(index) : charge(index - 3);
}

void Demandcharge::back_Click()
{
    const ScheduleDraft d = draft();
    if (const auto problem = CheckScheduleDraft(d)) {
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(problem->message), msg::OkOnly | msg::Exclamation,
                             FromCp1252(problem->title));
        box(problem->box).setFocus();
        return;
    }
    // Judged here, where the boxes are, rather than at the economics
    // window's OK: the steps as the engine will read them, with the flag on.
    int refused = -1;
    const auto placeOf = [&refused](const EngineFinding& f) {
        // A finding with another label is not placed in this window.
        if (f.label != "Demand")
            return std::string();
        if (f.item < 1)
            return std::string("Demand Charge, the KW Increment and Cost ($) boxes");
        // Odd items are kW boxes and even items cost boxes: item 1 gives box 0, item 2 gives box
        // 3, item 5 gives box 2, item 6 gives box 5.
        refused = f.item % 2 == 1 ? (f.item - 1) / 2 : 3 + (f.item / 2 - 1);
        return "Demand Charge, the " + ScheduleBoxName(refused);
    };
    // Only the test store sets the flag and rows; when the economics window is open, the real
    // store waits for its OK.
    const auto store = [&d](ProjectGlobals& g) {
        StoreScheduleDraft(d, g);
        g.WhoSetRecord.economics[EconField::DemandFlag] = Who::User;
        g.DemandCharge = "Y";
        g.EconomicsRecord[EconField::DemandFlag] = g.DemandCharge;
    };
    if (!EngineTakes(store, "Economics Data", {}, placeOf)) {
        // refused stays -1 for findings not tied to a single box, so focus is moved only for boxes
        // 0 to 5.
        if (refused >= 0 && refused < 6)
            box(refused).setFocus();
        return;
    }
    if (auto* e = loadedForm<Economicsform>()) {
        // The rows go to the economics window, which is re-enabled and shown with its label set to
        // "Y".
        e->takeSchedule(d);
        e->setEnabled(true);
        e->show();
        e->demand->setText("Y");
    } else {
        // With no economics window loaded, the rows are stored directly.
        StoreScheduleDraft(d, Globals());
    }
    commitTransaction();
    unload();
}

void Demandcharge::Cancel_Click()
{
    unload();
}

void Demandcharge::Form_Unload()
{
    // Runs on OK and on Cancel, so the economics window does not stay disabled once this window
    // has gone.
    if (auto* e = loadedForm<Economicsform>())
        e->setEnabled(true);
}

}  // namespace korvelt
