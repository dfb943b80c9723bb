#include "gui/sketch/winareasel.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/project/globals.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/drawform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvelt {

namespace {

QLabel* Note(const char* text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

WinAreaSel::WinAreaSel()
{
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    outer->addWidget(Note("The Window/Wall Ratios (WWR) will set window areas on each exposed wall orientation. "
                          "These ratios are tentative until you click the CHECK/RESET button or edit them. The "
                          "energy standards limit the north and south glass to 40% of the wall and the east and "
                          "west glass further. You may change the four values and click SAVE.",
                          c));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Code Upper Limits on Window/Wall Ratios:", c), 0, 0, 1, 6);
    grid->addWidget(new QLabel("[---Nominal Wall Facing Directions in Terms of Code Definitions---]", c), 1, 1, 1, 5);
    for (int i = 0; i <= 4; ++i) {
        ElevName.add(i, new QLabel(kElevationNames[static_cast<std::size_t>(i)], c));
        grid->addWidget(&ElevName(i), 2, 1 + i);
        WinAr.add(i, new QLineEdit(c));
        WinAr(i).setMaximumWidth(90);
        WinAr(i).setToolTip(i < 4 ? "Window area percentage of wall." : "Percent of roof covered by skylights.");
        grid->addWidget(&WinAr(i), 3, 1 + i);
    }
    grid->addWidget(new QLabel("<<===", c), 3, 6);
    grid->addWidget(new QLabel("% limit by code. (Not actual area)", c), 4, 1, 1, 5);
    for (int i = 0; i <= 3; ++i) {
        Bearing.add(i, new QLabel(QString("  %1").arg(i), c));
        grid->addWidget(&Bearing(i), 5, 1 + i);
    }
    grid->addWidget(new QLabel("<-- Compass Quadrant.", c), 5, 5);
    grid->addWidget(new QLabel("Code Minimum Overhang PF (Projection Factor) Values:", c), 6, 0, 1, 6);
    grid->addWidget(new QLabel("Ground Floor PFvalues:", c), 7, 0);
    grid->addWidget(new QLabel(" Upper story PFvalues:", c), 8, 0);
    for (int i = 0; i <= 3; ++i) {
        PF1.add(i, new QLineEdit(c));
        PF2.add(i, new QLineEdit(c));
        for (QLineEdit* box : {&PF1(i), &PF2(i)}) {
            box->setToolTip("PF = Overhang Projection divided by window height.");
            box->setMaximumWidth(90);
        }
        grid->addWidget(&PF1(i), 7, 1 + i);
        grid->addWidget(&PF2(i), 8, 1 + i);
    }
    grid->addWidget(new QLabel("<<===", c), 7, 5);
    outer->addLayout(grid);
    outer->addWidget(Note("(Ground floor only. PF min. = 0.5 on most elevations in warm/hot climates.", c));
    outer->addWidget(Note("(Upper floors PF min. = 0.25 on most elevations in warm/hot climates.", c));
    outer->addWidget(Note("* NOTE: If you want to disregard code mandated limits on window areas (WWRs) or the "
                          "overhang shades (PFs), do not click the CHECK/RESET button; but do click the Save and "
                          "Continue button. The saved values need not comply. The ratios are applied to the "
                          "exterior walls of every zone; the actual areas appear in the zone description screens, "
                          "where areas, PF values and skylights can be edited.",
                          c));

    auto* buttons = new QHBoxLayout;
    Apply = new QPushButton("CHECK/RESET all to Code Compliance.", c);
    SaveExit = new QPushButton("Save and Continue Dwg", c);
    Cancel = new QPushButton("Exit / Cancel Changes", c);
    for (QPushButton* b : {Apply, SaveExit, Cancel})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    WinAr.connectEach(&QLineEdit::textChanged, this, [this](int i) {
        if (!filling_)
            WindowBoxChanged(draft(), i, Globals());
    });
    connect(Apply, &QPushButton::clicked, this, &WinAreaSel::Apply_Click);
    connect(SaveExit, &QPushButton::clicked, this, &WinAreaSel::SaveExit_Click);
    setOkControl(SaveExit);
    connect(Cancel, &QPushButton::clicked, this, &WinAreaSel::Cancel_Click);
}

void WinAreaSel::Form_Load()
{
    // Save commits into the sketch's transaction: Cancel Changes there
    // still takes it back.
    beginTransaction();
    setCaption("Automatic Window Size and Overhang Selector");
    fill(OpenSizer(Globals()));
    opened_ = draft();
}

SizerDraft WinAreaSel::draft() const
{
    SizerDraft d;
    for (int i = 0; i <= 4; ++i)
        d.winAr[static_cast<std::size_t>(i)] = ToCp1252(WinAr(i).text());
    for (int i = 0; i <= 3; ++i) {
        d.pf1[static_cast<std::size_t>(i)] = ToCp1252(PF1(i).text());
        d.pf2[static_cast<std::size_t>(i)] = ToCp1252(PF2(i).text());
    }
    return d;
}

// The rules have already moved the fractions with the boxes (Apply sets
// some to limits that differ from the rounded percentages shown).
void WinAreaSel::fill(const SizerDraft& d)
{
    filling_ = true;
    for (int i = 0; i <= 4; ++i)
        WinAr(i).setText(FromCp1252(d.winAr[static_cast<std::size_t>(i)]));
    for (int i = 0; i <= 3; ++i) {
        PF1(i).setText(FromCp1252(d.pf1[static_cast<std::size_t>(i)]));
        PF2(i).setText(FromCp1252(d.pf2[static_cast<std::size_t>(i)]));
    }
    filling_ = false;
}

bool WinAreaSel::boxesHoldNumbers()
{
    SizerBoxId id;
    const std::optional<std::string> refusal = RefusedSizerBox(draft(), &id);
    if (!refusal)
        return true;
    Dialogs().beep();
    Dialogs().messageBox(FromCp1252(*refusal), msg::OkOnly | msg::Exclamation, "Window Sizer");
    ControlArray<QLineEdit>& set = id.set == SizerBoxId::WinAr ? WinAr : id.set == SizerBoxId::PF1 ? PF1 : PF2;
    set(id.index).setFocus();
    return false;
}

void WinAreaSel::Apply_Click()
{
    // The check reads every box as a number: one that holds none is named
    // first, not read as the digits before its first stray key.
    if (!boxesHoldNumbers())
        return;
    SizerDraft d = draft();
    const SizerCheck r = CheckAgainstCode(d, Globals());
    fill(d);
    for (const SizerMessage& m : r.messages)
        Dialogs().messageBox(FromCp1252(m.text), msg::OkOnly, FromCp1252(m.title));
}

void WinAreaSel::SaveExit_Click()
{
    // Nothing typed where the walls hold glass: they keep the glass they
    // hold rather than glass worked out again from the rounded percentages,
    // and a wall drawn since takes the percentages shown. Where they hold
    // none, the percentages shown are what Save applies to every wall.
    const SizerTyped typed = TypedSizerBoxes(draft(), opened_);
    if (!typed.any() && ZonesHaveGlass(Globals())) {
        if (Globals().WindowSizerApplied != 1)
            Globals().WindowSizerApplied = kSizerForNewSurfaces;
        if (DrawForm* sketch = loadedForm<DrawForm>())
            sketch->sizerValuesStand();
        commitTransaction();
        unload();
        return;
    }
    // Each box is stored as it reads or not at all: nothing is asked or
    // saved while one holds what no zone could keep.
    if (!boxesHoldNumbers())
        return;
    // What the values make of the plan is the engine's to judge, as at the
    // sketch's "<< Back".
    if (DrawForm* sketch = loadedForm<DrawForm>()) {
        const SizerDraft boxes = draft();
        if (!sketch->takesSizerValues([boxes, typed] {
                SizerDraft d = boxes;
                SaveSizer(d, Globals(), typed);
            }))
            return;
    }
    if (Dialogs().messageBox(FromCp1252(SaveQuestionText()), msg::OkCancel, "Window Areas Will be Permanent if Applied.") !=
        msg::Ok) {
        Dialogs().messageBox("Window changes will not be applied", msg::OkOnly, "Changes canceled:");
        unload();
        return;
    }
    Dialogs().messageBox("Window area changes will be saved in all zones.", msg::OkOnly, "Changes saved.");
    SizerDraft d = draft();
    SaveSizer(d, Globals(), typed);
    fill(d);
    commitTransaction();
    unload();
}

void WinAreaSel::Cancel_Click()
{
    SizerDraft d = draft();
    CancelSizer(d, Globals());
    fill(d);
    unload();
}

void ShowWindowSizer()
{
    WinAreaSel& w = form<WinAreaSel>();
    w.show();
    w.raise();
}

}  // namespace korvelt
