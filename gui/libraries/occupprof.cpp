/*
 * Edits the schedule profiles of one profile type: kProfileRows numbered rows, each with three day
 * lines of hourly values taken from the hand-over set by ShowProfileEditor. Form_Load opens a
 * transaction and fills the rows. Clicking a number selects and lights a row, typing marks rows as
 * edited, and Copy, Cut and Paste work on the last value box pressed with the mouse. OK reads the
 * boxes into a ProfileDraft and stores it only after every check passes, then commits, unloads and
 * writes the chosen profile number back into the zone editor's box. Selection, undo state and the
 * clip text live in the ProfileEditorState held by kept<>.
 */
#include "gui/libraries/occupprof.h"

#include "gui/base/dialogs.h"
#include "gui/base/numberboxes.h"
#include "gui/base/numberkeys.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/project/enginecheck.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/project/zoneboxes.h"

#include <QEvent>
#include <QFont>
#include <QMenuBar>

namespace korvelt {

namespace {

ProfileHandOver& HandOver()
{
    // A function-local static, so ShowProfileEditor can fill it before the window exists and
    // Form_Load can then read the lines from it.
    static ProfileHandOver h;
    return h;
}

// Keeps the system's place but lets a caption that needs more room have it.
void Fit(QWidget* w)
{
    w->resize(w->size().expandedTo(w->sizeHint()));
}

double LineTop(int k)
{
    const int p = ProfileOfLine(k);
    return 480 + 760.0 * (p - 1) + 230.0 * (DayOfLine(k) - 1);
}

}  // namespace

ProfileEditorState& ProfileEditorFields()
{
    return kept<ProfileEditorState>();
}

occupprof::occupprof()
{
    QWidget* c = client();
    setClientSizeTwips(14100 - 120, 11520 - 400);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(8.25);
    fixed.setBold(true);

    Label1 = new QLabel("Profile Group", c);
    placeTwips(Label1, 120, 60, 860, 230);
    Fit(Label1);
    Label2 = new QLabel("Schedule Type", c);
    placeTwips(Label2, 1000, 60, 1500, 230);
    Label2->resize(Label2->sizeHint());
    // After Label2 takes its natural size, it is moved right if it would start within 2 pixels of
    // Label1's right edge.
    if (Label2->x() < Label1->geometry().right() + 2)
        Label2->move(Label1->geometry().right() + 2, Label2->y());
    TimeOfDay = new QLabel(kTimeOfDayHeader, c);
    // The header and the value boxes share this fixed-width font, so both are laid out character
    // for character at the same width.
    TimeOfDay->setFont(fixed);
    placeTwips(TimeOfDay, 2640, 140, 11055, 300);

    for (int p = 1; p <= kProfileRows; ++p) {
        // Row p's number and type labels start 500 + 760 × (p − 1) twips down, for example 1260
        // for row 2. The first type label is 10 twips taller than the others.
        const double top = 500 + 760.0 * (p - 1);
        auto* n = Pnum.add(p, new ClickLabel(c));
        n->setAutoFillBackground(true);
        n->setAlignment(Qt::AlignCenter);
        placeTwips(n, 120, top, 520, 230);
        connect(n, &ClickLabel::Click, this, [this, p] { Pnum_Click(p); });
        auto* s = SchedType.add(p, new QLabel(c));
        s->setAutoFillBackground(true);
        s->setWordWrap(true);
        s->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        placeTwips(s, 660, top, 1880, p == 1 ? 750 : 740);
    }
    for (int k = 1; k <= kProfileLines; ++k) {
        auto* d = DayType.add(k, new QLabel(c));
        d->setAutoFillBackground(true);
        placeTwips(d, 2600, LineTop(k), 615, 230);
        auto* v = ProfVal.add(k, new QLineEdit(c));
        v->setFont(fixed);
        v->setFrame(false);
        placeTwips(v, 3220, LineTop(k), 10440, 230);
        // Keys go through keyPressed with the box's line number. The event filter and the
        // profileLine property let a mouse press record which box Copy, Cut and Paste use.
        KeyFilter::install(v, [this, k](int& KeyAscii) { keyPressed(k, KeyAscii); });
        v->installEventFilter(this);
        v->setProperty("profileLine", k);
        // The lines reach the project only at OK (StoreProfiles): a prefix
        // typed on the way to another value is never stored.
    }
    Label4 = new QLabel(kProfileHint, c);
    Label4->setStyleSheet("color: rgb(255, 0, 0)");
    Label4->setWordWrap(true);
    placeTwips(Label4, 240, 9780, 13400, 300);
    ProfileName = new QLabel(c);
    placeTwips(ProfileName, 7320, 10100, 5360, 360);
    okey = new QPushButton("OK", c);
    placeTwips(okey, 2500, 10100, 1125, 390);
    Fit(okey);
    Undo = new QPushButton("Undo Last", c);
    placeTwips(Undo, 5000, 10100, 1125, 390);
    Fit(Undo);
    connect(okey, &QPushButton::clicked, this, &occupprof::okey_Click);
    setOkControl(okey);
    connect(Undo, &QPushButton::clicked, this, &occupprof::Undo_Click);

    QMenu* m = menuBar()->addMenu("Edit Profile Values for Specific Project Type");
    copy = m->addAction("Copy");
    copy->setShortcut(QKeySequence("Ctrl+C"));
    cut = m->addAction("Cut");
    cut->setShortcut(QKeySequence("Ctrl+X"));
    paste = m->addAction("Paste");
    paste->setShortcut(QKeySequence("Ctrl+V"));
    for (QAction* a : {copy, cut, paste})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &occupprof::copy_Click);
    connect(cut, &QAction::triggered, this, &occupprof::cut_Click);
    connect(paste, &QAction::triggered, this, &occupprof::paste_Click);
}

void occupprof::Form_Load()
{
    // The transaction begun here is committed only by an OK that passes every check.
    beginTransaction();
    ProjectGlobals& g = Globals();
    ProfileEditorState& s = ProfileEditorFields();
    const int t = g.FocusProfileType;
    type_ = t;
    // The numbers are the window's own from here: a click on another zone
    // box while it stands sets the project's, and an earlier opening's
    // choice, Undo Last or typed rows are not this one's.
    opened_ = g.ProfileEditNumber;
    // The selection starts on the project's focused profile number, with the undo and edited marks
    // clear.
    s.SelectedRow = g.FocusProfileNumber;
    s.UndoPending = 0;
    std::fill(s.EditedFlags.begin(), s.EditedFlags.end(), 0);
    setCaption(FromCp1252(ProfileCaption(t, g)));
    ProfileName->setText(FromCp1252(ProfileTitle(t, g)));
    std::fill(s.WarnedBoxes.begin(), s.WarnedBoxes.begin() + 41, 0);
    for (int p = 1; p <= kProfileRows; ++p) {
        SchedType(p).setText(FromCp1252(At(g.ScheduleTypeNames, p)));
        Pnum(p).setText(FromCp1252(NumberText(p) + "."));
    }
    for (int k = 1; k <= kProfileLines; ++k) {
        DayType(k).setText(FromCp1252(At(g.DayTypeLabels, DayOfLine(k))));
        // The value lines come from the hand-over and are indexed from 1, like the boxes.
        ProfVal(k).setText(FromCp1252(HandOver().viewLines[static_cast<std::size_t>(k)]));
    }
    for (int p = 1; p <= kProfileRows; ++p)
        showRow(p, p == s.SelectedRow);
}

bool occupprof::highlighted(int p) const
{
    // lit_ records which rows are lit; draft and OK read it rather than the colours.
    return p >= 1 && p <= kProfileRows && lit_[static_cast<std::size_t>(p)];
}

void occupprof::showRow(int p, bool on)
{
    if (p < 1 || p > kProfileRows)
        return;  // a number outside 1..12 has no row
    lit_[static_cast<std::size_t>(p)] = on;
    Pnum(p).setStyleSheet(on ? "background: rgb(255, 0, 255); color: rgb(255, 255, 0)"
                             : "background: rgb(255, 255, 255); color: rgb(255, 0, 0)");
    const QString back = on ? "background: rgb(255, 255, 0)" : "background: rgb(255, 255, 255)";
    SchedType(p).setStyleSheet(back);
    for (int d = 1; d <= 3; ++d) {
        // Each row owns three day lines, found through LineOf(p, d).
        DayType(LineOf(p, d)).setStyleSheet(back);
        ProfVal(LineOf(p, d)).setStyleSheet(back);
    }
}

ProfileDraft occupprof::draft() const
{
    ProfileDraft d;
    // Lines and lit rows are both indexed from 1, and the line texts are kept as Cp1252.
    for (int k = 1; k <= kProfileLines; ++k)
        d.lines[static_cast<std::size_t>(k)] = ToCp1252(ProfVal(k).text());
    for (int p = 1; p <= kProfileRows; ++p)
        d.highlighted[static_cast<std::size_t>(p)] = highlighted(p);
    return d;
}

void occupprof::Pnum_Click(int Index)
{
    ProjectGlobals& g = Globals();
    ProfileEditorState& s = ProfileEditorFields();
    // The old row is unlit before the new one is lit, so a click leaves just that row lit.
    // FocusProfileNumber follows the click at once, and any pending Undo is dropped.
    showRow(s.SelectedRow, false);
    s.SelectedRow = Index;
    showRow(Index, true);
    g.FocusProfileNumber = Index;
    s.UndoPending = 0;
    // The profile's names entry is OK's to set (StoreProfiles): a selection
    // the close box leaves changes nothing in the project.
}

void occupprof::keyPressed(int Index, int& KeyAscii)
{
    ProfileEditorState& s = ProfileEditorFields();
    const int p = ProfileOfLine(Index);
    // The warning comes once per box and only on a lit row. A box is marked warned even on an
    // unlit row, so lighting that row later brings no warning for that box.
    if (highlighted(p) && s.WarnedBoxes[static_cast<std::size_t>(Index)] == 0)
        WarnProfileUsed();
    s.WarnedBoxes[static_cast<std::size_t>(Index)] = 1;
    // EditedFlags marks the row; OK uses it to ask about rows that were typed into but are not
    // lit.
    s.EditedFlags[static_cast<std::size_t>(p)] = 1;
    // Kept as typed; OK refuses a line that is not 24 numbers, naming it.
    KeyAscii = NumberBoxKey(KeyAscii);
}

void occupprof::ProfVal_MouseDown(int Index)
{
    // PressedBox is the target of Copy, Cut and Paste, so they act on the last box clicked, not on
    // a box reached by the keyboard.
    ProfileEditorFields().PressedBox = Index;
}

void occupprof::copy_Click()
{
    ProfileEditorState& s = ProfileEditorFields();
    if (s.PressedBox < 1 || s.PressedBox > kProfileLines)
        return;  // no value box pressed yet
    // Only the selection is copied; with nothing selected, the clip text becomes empty.
    s.ClipText = ToCp1252(ProfVal(s.PressedBox).selectedText());
}

void occupprof::cut_Click()
{
    ProfileEditorState& s = ProfileEditorFields();
    if (s.PressedBox < 1 || s.PressedBox > kProfileLines)
        return;
    QLineEdit& box = ProfVal(s.PressedBox);
    s.ClipText = ToCp1252(box.selectedText());
    // QLineEdit::del removes the selection, or the character after the cursor when nothing is
    // selected.
    box.del();
}

void occupprof::paste_Click()
{
    ProfileEditorState& s = ProfileEditorFields();
    if (s.PressedBox < 1 || s.PressedBox > kProfileLines)
        return;
    // Pasted as keys are typed: OK judges the line whole, naming it.
    ProfVal(s.PressedBox).insert(FromCp1252(s.ClipText));
}

void occupprof::Undo_Click()
{
    ProjectGlobals& g = Globals();
    ProfileEditorState& s = ProfileEditorFields();
    // Undo restores the selected row's type name, unlights the row and lights the number the
    // window opened with. The values typed into the boxes stay as they are. UndoPending makes OK
    // write the opening number back.
    if (s.SelectedRow >= 1 && s.SelectedRow <= kProfileRows) {
        SchedType(s.SelectedRow).setText(FromCp1252(At(g.ScheduleTypeNames, s.SelectedRow)));
        showRow(s.SelectedRow, false);
        s.SelectedRow = opened_;
        showRow(s.SelectedRow, true);
    }
    s.UndoPending = 1;
}

void occupprof::okey_Click()
{
    ProjectGlobals& g = Globals();
    ProfileEditorState& s = ProfileEditorFields();
    const int t = type_;
    // Only types 1..7 are handled; any other type makes OK return with the window still open.
    if (t < 1 || t > 7)
        return;
    // Rows typed into but not selected may still be taken.
    for (int p = 1; p <= kProfileRows; ++p) {
        // A Yes lights the row alongside any rows already lit, so several rows may be stored
        // together. A No unlights it and drops its edited mark.
        if (s.EditedFlags[static_cast<std::size_t>(p)] != 1 || highlighted(p))
            continue;
        SchedType(p).setStyleSheet("color: rgb(255, 0, 0)");
        const int answer = Dialogs().messageBox(kProfileUnselectedText, msg::YesNo | msg::Exclamation,
                                                kProfileUnselectedTitle);
        if (answer == msg::Yes) {
            showRow(p, true);
            g.FocusProfileNumber = p;
            s.SelectedRow = p;
        } else {
            showRow(p, false);
            s.EditedFlags[static_cast<std::size_t>(p)] = 0;
        }
    }
    // Every row to be stored is tested first; a refused OK stores nothing.
    const ProfileDraft d = draft();
    if (const int bad = FirstInvalidLine(d)) {
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(InvalidLineText(d, bad)), msg::OkOnly, kProfileInvalidTitle);
        ProfVal(bad).setFocus();
        return;
    }
    // Only lines of lit rows go to CheckNumberBoxes, each with its name and box, so a refusal can
    // point at that line.
    std::vector<NumberBox> lines;
    for (int k = 1; k <= kProfileLines; ++k)
        if (highlighted(ProfileOfLine(k)))
            lines.push_back({ProfileLineName(k), d.lines[static_cast<std::size_t>(k)], HourStringReadable, &ProfVal(k)});
    if (!CheckNumberBoxes(lines))
        return;
    // FirstHourLost, and then engineTakes, run only after the format checks pass. Each refusal
    // focuses the line it names.
    if (const ProfileHourLoss lost = FirstHourLost(d, t, g); lost.line != 0) {
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(lost.message), msg::OkOnly | msg::Exclamation, kRefusedBoxTitle);
        ProfVal(lost.line).setFocus();
        return;
    }
    if (!engineTakes(d, t))
        return;
    // Edited marks are cleared only once every check has passed.
    std::fill(s.EditedFlags.begin(), s.EditedFlags.begin() + kProfileRows + 1, 0);
    StoreProfiles(d, t, g);
    At(g.ProfileTypeChanged, t) = 1;
    ZoneEditorBoxes* boxes = HandOver().zoneBoxes;
    commitTransaction();
    unload();
    // ProfileZoneField gives 0 for a type with no zone field. In that case, or with no zone editor
    // boxes, nothing more is written.
    const int k = ProfileZoneField(t);
    if (!boxes || k == 0)
        return;
    // The same profile number keeps the text the zone gave it, so an OK
    // with no edit changes no byte.
    std::string box = boxes->boxText(k);
    // After Undo Last, the number the window opened with is written to both the zone table and the
    // zone box.
    if (s.UndoPending == 1) {
        PutNumberText(At(g.ZoneTable, k, g.CurrentZone), NumberText(opened_));
        PutNumberText(box, NumberText(opened_));
        boxes->setBoxText(k, box);
    } else {
        // Only another number is a change the copy tools carry: OK on the
        // number the box held is a look.
        if (TextValue(box) != s.SelectedRow)
            At(g.ZoneFieldChanged, k, g.CurrentZone) = 1;
        // The box text is saved in ZoneFieldTexts before its number is replaced with the selected
        // row. For example, a box reading 3 with row 5 selected is also flagged as changed.
        At(g.ZoneFieldTexts, k) = box;
        PutNumberText(box, NumberText(s.SelectedRow));
        boxes->setBoxText(k, box);
    }
}

bool occupprof::engineTakes(const ProfileDraft& d, int type)
{
    // The hours as OK would store them are asked of the engine's reader; a
    // refusal names the type, the profile's line and the hour's value.
    const std::string title = TrimBlanks(At(Globals().ProfileTypeNames, type));
    int refused = 0;
    const auto placeOf = [&](const ProjectGlobals&, const std::vector<std::string>& input, const EngineFinding& f) {
        const int k = ProfileLineOfInput(input, f.line, type);
        if (k == 0)
            return std::string();
        refused = k;
        return title + ", " + ProfileLineName(k);
    };
    // StoreProfiles is handed to the checker as a writer on the globals it passes in. placeOf
    // turns the engine's input line back into a profile line name, and refused keeps that line so
    // it can receive the focus.
    if (EngineTakesInput([&](ProjectGlobals& w) { StoreProfiles(d, type, w); }, title, placeOf))
        return true;
    if (refused != 0)
        ProfVal(refused).setFocus();
    return false;
}

bool occupprof::eventFilter(QObject* watched, QEvent* e)
{
    // Widgets without the profileLine property read as 0 and are ignored. Every event is then
    // passed on to Form::eventFilter.
    if (e->type() == QEvent::MouseButtonPress)
        if (const int k = watched->property("profileLine").toInt(); k >= 1)
            ProfVal_MouseDown(k);
    return Form::eventFilter(watched, e);
}

void ShowProfileEditor(const ProfileHandOver& handOver)
{
    // The hand-over is copied before the window is loaded, so Form_Load reads this call's lines.
    HandOver() = handOver;
    unload<occupprof>();
    form<occupprof>().show();
}

}  // namespace korvelt
