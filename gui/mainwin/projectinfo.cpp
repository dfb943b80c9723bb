/*
 * Runs the project-information window, which holds fourteen project boxes, a 40-entry Building
 * Type menu, a help menu and a blinking hint. Form_Load opens a transaction and keeps a copy of
 * the globals in found_. It also records the pending-type flag and the main window's step states.
 * A building-type pick replaces the globals at once and refills the boxes. OK checks the boxes,
 * may turn the building's surfaces and files, asks EngineTakesSince, then stores and commits.
 * Cancel and the close box refill from the globals, roll the transaction back and restore the
 * recorded main-window steps.
 */
#include "gui/project/enginecheck.h"
#include "gui/mainwin/projectinfo.h"

#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/numberkeys.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/economics.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/icons.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/projectinfo_rules.h"
#include "gui/mainwin/startupdata.h"
#include "gui/mainwin/weatherform.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/project/channels.h"
#include "gui/project/sketchfiles.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/sketchmodel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

namespace korvelt {

namespace {

// Unpacks a colour held with red in the low byte, green in the next and blue in the third;
// 0x0000FF gives pure red (255, 0, 0).
QColor CodeColour(long bgr)
{
    // Each channel is masked to one byte, so any bits above the third byte are ignored.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

// Builds the hint row, the grid of boxes, the instructions, the buttons, both menus and the blink
// timer; the values shown come later from Form_Activate and fill.
projectinfo::projectinfo()
{
    setCaption("Project Information");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);

    auto* hint = new QHBoxLayout;
    arrow = new ClickPicture(c);
    arrow->setPicture(icons::Notice(11));
    Note = new QLabel("Click this pull-down menu for a new project", c);
    hint->addWidget(arrow);
    hint->addWidget(Note);
    hint->addStretch(1);
    outer->addLayout(hint);

    Frame1 = new QGroupBox("General Project Data", c);
    auto* grid = new QGridLayout(Frame1);
    const char* const labels[] = {"Building Type        :", "Project  Name       :", "Project Description:",
                                  "Location               :", "Design Stage        :", "Scheme Number    :  ",
                                  "Evaluation Year    :", "Building Rotation  :", "Floor Area            :",
                                  "Structural Cost: *", "Occ. Days /week :", "Annual Holidays   :",
                                  "Climate Zone        :", "Energy Code:"};
    // Box k sits on grid row k, so the ProjectField values used below as row numbers put the unit
    // labels beside their boxes.
    for (int k = 0; k < kProjectBoxes; ++k) {
        auto* box = projectid.add(k, new QLineEdit(Frame1));
        auto* label = new QLabel(labels[k], Frame1);
        label->setBuddy(box);
        grid->addWidget(label, k, 0);
        grid->addWidget(box, k, 1);
        box->installEventFilter(this);
        // The lambda captures k, so one handler serves every box. textChanged also fires on
        // setText when the text differs, so fill, restore and Undo run projectid_Change too.
        connect(box, &QLineEdit::textChanged, this, [this, k] { projectid_Change(k); });
        // The key hook may rewrite KeyAscii, and a 0 left in it swallows the key; see keyPress.
        KeyFilter::install(box, [this, k](int& KeyAscii) { keyPress(k, KeyAscii); });
    }
    // Defaults shown until the first fill replaces every box.
    projectid(ProjectField::ConstructionCost).setText("100.00");
    projectid(ProjectField::CodeText).setText("ASHRAE");
    projectid(ProjectField::CodeText).setToolTip("Current energy code -- cannot be edited.");
    projectid(ProjectField::CodeText).setReadOnly(true);
    // The type is chosen from the Building Type menu: its box takes no key
    // and no paste, and Tab passes it by.
    projectid(ProjectField::BuildingType).setReadOnly(true);
    // ClickFocus still lets a click reach the box, so eventFilter can show its "cannot edit"
    // message on mouse release.
    projectid(ProjectField::BuildingType).setFocusPolicy(Qt::ClickFocus);
    // The zone is the location's: the file keeps it on the weather line,
    // which only the weather form writes, so a zone typed here would be lost.
    projectid(ProjectField::ClimateZone).setReadOnly(true);
    projectid(ProjectField::ClimateZone).setFocusPolicy(Qt::ClickFocus);
    projectid(ProjectField::ClimateZone).setToolTip("The climate zone of the location -- set by Get Weather.");
    projectid(ProjectField::CodeText).setFocusPolicy(Qt::ClickFocus);
    // Box 1 is made wide enough for forty 'n' characters of its font.
    projectid(1).setMinimumWidth(projectid(1).fontMetrics().horizontalAdvance(QString(40, QChar('n'))));
    grid->addWidget(new QLabel("from North", Frame1), ProjectField::Orientation, 2);
    Label12 = new QLabel("sq.ft", Frame1);
    Label13 = new QLabel("$/sq.ft", Frame1);
    grid->addWidget(Label12, ProjectField::FloorArea, 2);
    grid->addWidget(Label13, ProjectField::ConstructionCost, 2);
    grid->addWidget(new QLabel("days", Frame1), ProjectField::OccupiedDays, 2);
    grid->addWidget(new QLabel("days", Frame1), ProjectField::Holidays, 2);
    footnote = new QLabel("* Structure includes only structural frame, floor slabs and foundation - excludes walls, "
                          "windows, roof, HVAC and lighting.",
                          Frame1);
    footnote->setWordWrap(true);
    // The footnote takes the row just below the last box and spans all three columns.
    grid->addWidget(footnote, kProjectBoxes, 0, 1, 3);
    outer->addWidget(Frame1);

    Text1 = new QPlainTextEdit(c);
    Text1->setReadOnly(true);
    Text1->setPlainText(
        "1. Begin a new project by choosing its type from the Building Type menu.\n"
        "2. At first enter nothing else, and click OK.\n"
        "3. The weather screen adds the location.\n"
        "4. The sketch adds the floor area and the building rotation.\n"
        "5. The descriptors, occupied days and holidays may be added later.");
    // Sized to six text lines plus 12 pixels, enough for the five instructions.
    Text1->setMaximumHeight(Text1->fontMetrics().lineSpacing() * 6 + 12);
    outer->addWidget(Text1);

    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", c);
    Cancel = new QPushButton("Cancel", c);
    undobutton = new QPushButton("Undo Last", c);
    getweather = new QPushButton("Get Weather", c);
    OK->setDefault(true);
    buttons->addStretch(1);
    for (QPushButton* b : {OK, Cancel, undobutton, getweather})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &projectinfo::OK_Click);
    setOkControl(OK);
    connect(Cancel, &QPushButton::clicked, this, &projectinfo::Cancel_Click);
    connect(undobutton, &QPushButton::clicked, this, &projectinfo::undobutton_Click);
    connect(getweather, &QPushButton::clicked, this, &projectinfo::getweather_Click);

    btype = menuBar()->addMenu("Building Type");
    // Types are numbered 1 to 40, matching the ControlArray's range. Each action passes its own
    // number to building_Click.
    for (int t = 1; t <= 40; ++t) {
        building.add(t, btype->addAction(BuildingTypeMenuName(t)));
        connect(&building(t), &QAction::triggered, this, [this, t] { building_Click(t); });
    }
    // btype_Click only warns; the menu still opens after it.
    connect(btype, &QMenu::aboutToShow, this, &projectinfo::btype_Click);
    helpmenu = menuBar()->addMenu("Help");
    tutorial = helpmenu->addAction("Tutorial");
    connect(tutorial, &QAction::triggered, this, &projectinfo::tutorial_Click);

    Timer1 = new QTimer(this);
    // Each 500 ms tick flips the hint, so it blinks once a second while Timer1_Timer's condition
    // holds.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &projectinfo::Timer1_Timer);
    Timer1->start();
    resize(sizeHint());
}

// Runs when the window loads, before any activation; the copy and states taken here are what
// takeBack and OK compare against.
void projectinfo::Form_Load()
{
    const ProjectGlobals& g = Globals();
    setCaption(FromCp1252("Project Information -- " + NameAndCode(g.ProjectCaptionName, g)));
    // Everything the window changes, the building type's defaults included,
    // is kept only by OK; a city applied by Get Weather's OK is the
    // project's at once, and Cancel keeps it.
    beginTransaction();
    // A snapshot taken before any type pick, so OK judges everything since load, a pick's defaults
    // included.
    found_ = std::make_shared<const ProjectGlobals>(g);
    // Restored by takeBack, because a type pick clears this flag.
    typePending_ = Workflow().BuildingTypePending;
    // Each step's own state: the main window itself waits while this chain
    // is open.
    if (const mainmenu* m = loadedForm<mainmenu>())
        mainSteps_ = {m->Image4->isEnabledTo(m), m->buildingsketch->isEnabledTo(m), m->Image1->isVisible(),
                      m->Image7(5).isEnabledTo(m), m->Image7(6).isEnabledTo(m)};
}

// Besides showing the texts, records each one with fills_, which lets refill tell a later change
// of the line from typing in the box.
void projectinfo::fill(const ProjectInfoDraft& d)
{
    // Filled from the project lines as they now are (a pick stored every
    // box): a later activation keeps these texts until a line changes.
    for (int k = 0; k < kProjectBoxes; ++k) {
        const QString text = FromCp1252(d.boxes[static_cast<std::size_t>(k)]);
        projectid(k).setText(text);
        fills_.filledFrom(&projectid(k), text);
    }
}

void projectinfo::refill()
{
    // A box shows its line again only when another window (Get Weather,
    // the code choice) changed the line since the box was filled: what was
    // typed and not yet accepted stays, whatever window came and went.
    const ProjectInfoDraft d = LoadProjectInfo(Globals());
    // BoxFills decides per box; boxes whose line is unchanged keep what the user typed.
    for (int k = 0; k < kProjectBoxes; ++k)
        fills_.refill(projectid(k), FromCp1252(d.boxes[static_cast<std::size_t>(k)]));
}

// Runs on every activation, so it refreshes the unit labels, hint, code colour and changed lines
// each time the window comes back.
void projectinfo::Form_Activate()
{
    ProjectGlobals& g = Globals();
    setCaption(FromCp1252("Project Information:... " + NameAndCode(g.ProjectTitle, g)));
    // Labels switch to metric only; nothing here switches them back to imperial.
    if (g.UnitsFlag == Units::SI) {
        Label12->setText("sq.m.");
        Label13->setText("$/sq.m.");
    }
    // The hint shows once the location step is done and no project file exists, and never after a
    // type is chosen.
    bool hintShown = !(g.StepDone[Step::Location] == 0 || g.ProjectHasFile == 1);
    if (g.StepDone[Step::BuildingType] == 1)
        hintShown = false;
    arrow->setVisible(hintShown);
    Note->setVisible(hintShown);

    RefreshProjectRecord(g);
    // An EnergyCode outside 0..3 takes colour entry 0, so the array index stays in range.
    const int code = g.EnergyCode >= 0 && g.EnergyCode <= 3 ? g.EnergyCode : 0;
    projectid(ProjectField::CodeText)
        .setStyleSheet(QString("color: %1;").arg(CodeColour(g.EnergyCodeColors[static_cast<std::size_t>(code)]).name()));
    refill();
    // Only the first activation moves the keyboard focus, so later returns keep the user's place.
    if (!filled_) {
        filled_ = true;
        // The keyboard starts in the first box that takes typing.
        projectid(ProjectField::Name).setFocus();
    }
}

// Records the box Undo Last will reset. The name box also updates the caption title; other boxes
// reach the globals only on OK.
void projectinfo::projectid_Change(int Index)
{
    ProjectGlobals& g = Globals();
    LastEditedBox = Index;
    // The title follows the box for the captions; the project line itself
    // changes only on OK, so that Cancel undoes a typed name. The building's
    // turn changes only on OK too, with its walls.
    if (Index == ProjectField::Name)
        g.ProjectTitle = ProjectTitleOf(ToCp1252(projectid(Index).text()));
}

// ProjectInfoKey judges the key against the box's current text. Pass sends it through the
// number-box filter, and any other verdict shows its message and drops the key.
void projectinfo::keyPress(int Index, int& KeyAscii)
{
    const ProjectKey verdict =
        ProjectInfoKey(Index, ToCp1252(projectid(Index).text()), KeyAscii);
    // Keys on the two read-only boxes do not move Undo's target.
    if (verdict != ProjectKey::CodeBox && verdict != ProjectKey::BuildingTypeBox)
        LastEditedBox = Index;
    if (verdict == ProjectKey::Pass) {
        KeyAscii = NumberBoxKey(KeyAscii);
        return;
    }
    Dialogs().messageBox(FromCp1252(ProjectKeyMessage(verdict)), msg::OkOnly | msg::Information,
                         FromCp1252(ProjectKeyTitle(verdict)));
    KeyAscii = 0;
}

void projectinfo::projectid_Click(int Index)
{
    if (Index == ProjectField::BuildingType)
        Dialogs().messageBox("Cannot edit this, Select building type from the Building Type pop-down menu",
                             msg::OkOnly | msg::Information, "Building Type, Non-edit item.");
    else if (Index == ProjectField::CodeText)
        Dialogs().messageBox("Cannot be edited!", msg::OkOnly | msg::Information, "Current energy code");
}

// A release on the building-type or code box shows its message; the event is then passed on
// unchanged.
bool projectinfo::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int k : {int(ProjectField::BuildingType), int(ProjectField::CodeText)})
            if (watched == &projectid(k))
                projectid_Click(k);
    }
    return Form::eventFilter(watched, e);
}

// Converts every box to CP1252 text; the rules and the store both work on these byte strings.
ProjectInfoDraft projectinfo::draft() const
{
    ProjectInfoDraft d;
    for (int k = 0; k < kProjectBoxes; ++k)
        d.boxes[static_cast<std::size_t>(k)] = ToCp1252(projectid(k).text());
    return d;
}

// Enables the main window's run steps when a file exists and the zone steps once the sketch is
// done. unloadIt is false from Form_QueryUnload, where the window is already closing.
void projectinfo::backToMain(bool unloadIt)
{
    const ProjectGlobals& g = Globals();
    if (mainmenu* m = loadedForm<mainmenu>()) {
        if (g.ProjectHasFile == 1) {
            for (QWidget* w : std::initializer_list<QWidget*>{m->zonedescription, m->Image5, &m->Image7(1), m->Image6,
                                                              m->executerun})
                w->setEnabled(true);
            m->runmenu->setEnabled(true);
            m->runmenu->menuAction()->setEnabled(true);
        }
        if (g.StepDone[Step::Sketch] == 1) {
            m->zonedescription->setEnabled(true);
            m->Image5->setEnabled(true);
        }
    }
    MainLink().showMainWindow();
    if (unloadIt)
        unload();
}

// The file-size check runs first, then CheckProjectInfo. stored is null for a type pick, so there
// nothing is compared with stored lines. Only the first problem found is shown.
bool projectinfo::boxesReadable(const ProjectInfoDraft& d, const ProjectInfoDraft* stored)
{
    if (!CheckBoxesFitFiles(this))
        return false;
    const auto problem = CheckProjectInfo(d, stored);
    if (!problem)
        return true;
    Dialogs().beep();
    Dialogs().messageBox(FromCp1252(problem->message), msg::OkOnly | msg::Exclamation, FromCp1252(problem->title));
    // A negative box means the problem belongs to no single box, so focus stays where it is.
    if (problem->box >= 0)
        projectid(problem->box).setFocus();
    return false;
}

namespace {

// The turn the project's surfaces were made with: the working sketch's,
// else the orientation stored.
float SurfacesTurn(const std::string& stored)
{
    // An unreadable sketch file is treated as having no sketch, and the stored orientation is
    // used.
    try {
        if (std::filesystem::is_regular_file(SketchFilePath())) {
            const SketchSplit split = SplitSketchLines(SplitLines(ReadFileBytes(SketchFilePath())), false);
            // Only a usable split with a finite rotation wins; NaN or infinity falls back to the
            // stored text.
            if (split.usable && std::isfinite(split.rotation))
                return static_cast<float>(split.rotation);
        }
    } catch (const FileError&) {
    }
    return static_cast<float>(TextValue(stored));
}

}  // namespace

// Order matters: check the boxes, then the engine, then write the turned files, and only then
// store and commit. Any refusal returns with the window and transaction still open.
void projectinfo::OK_Click()
{
    ProjectInfoDraft d = draft();
    // Compared with the project as found at load, so changes from a type pick here count as
    // changes too.
    const ProjectInfoDraft stored = LoadProjectInfo(found_ ? *found_ : Globals());
    // An emptied floor area (or 0) gives the drawing's back, which then
    // follows the drawing again.
    std::string& area = d.boxes[ProjectField::FloorArea];
    double given = 0;
    // A blank box or any numeric zero ("0", "0.0") counts as none. Other non-numeric text is left
    // for boxesReadable to refuse.
    const bool none = TrimBlanks(area).empty() || (IsNumericText(TrimBlanks(area), &given) && given == 0);
    // With no drawing area (0 or less), an empty box stays empty and goes to the checks as typed.
    const bool drawn = none && DrawnFloorArea() > 0;
    if (drawn) {
        // Shown in the box as well, so the user sees the value that will be stored.
        area = NumberTextTrimmed(DrawnFloorArea());
        projectid(ProjectField::FloorArea).setText(QString::fromStdString(area));
    }
    if (!boxesReadable(d, &stored))
        return;
    // A new orientation turns the building as the sketch's rotation does:
    // its walls, the zone files and the sketch say the same turn.
    const std::string& typed = d.boxes[ProjectField::Orientation];
    // Compared as numbers, so "90" against "90.0" is not a turn.
    const bool turned = TextValue(typed) != TextValue(stored.boxes[ProjectField::Orientation]);
    // The old turn is read from the sketch only when a turn is needed.
    const float from = turned ? SurfacesTurn(stored.boxes[ProjectField::Orientation]) : 0.0f;
    const float to = static_cast<float>(TextValue(typed));
    // Applied to the live globals only at the end, after the engine check has passed and the
    // turned files are written.
    auto store = [&](ProjectGlobals& g) {
        StoreProjectInfo(d, g);
        if (drawn)
            g.WhoSetRecord.floorArea = Who::Program;
        if (turned) {
            TurnSurfaces(g, from, to);
            g.OrientationText = TrimBlanks(typed);
        }
    };
    if (!EngineTakesSince(found_ ? *found_ : Globals(), store, "Project Information"))
        return;
    if (turned) {
        try {
            WriteTurn(TurnedWorkingFiles(Globals(), from, to));
        } catch (const FileError& e) {
            // A failed write reports and returns before anything is stored, so the project keeps
            // its old turn.
            ReportFileError(e);
            return;
        }
    }
    // Closed before committing so its open transaction is not left behind.
    closeWeatherForm();
    store(Globals());
    commitTransaction();
    backToMain(true);
}

void projectinfo::restore()
{
    ProjectGlobals& g = Globals();
    // Setting the name box runs projectid_Change, and the next line then sets the title from the
    // stored record in any case.
    fill(LoadProjectInfo(g));  // the change handler restores title and rotation
    g.ProjectTitle = ProjectTitleOf(g.ProjectRecord[ProjectField::Name]);
}

void projectinfo::Cancel_Click()
{
    restore();
    takeBack();
    backToMain(true);
}

void projectinfo::closeWeatherForm()
{
    // A weather form still open from Get Weather was left without its OK.
    // Not one opened since from the main window: that one is its own.
    if (weather* w = loadedForm<weather>(); w != nullptr && weatherOpened_ == w && w->inTransaction())
        w->unload();
}

void projectinfo::takeBack()
{
    closeWeatherForm();
    // Undoes every change since Form_Load, a type pick's replaced globals included; a city already
    // committed by the weather form's OK stays.
    rollBackTransaction();
    Workflow().BuildingTypePending = typePending_;
    // The steps a building-type pick opened on the main window close again.
    if (mainmenu* m = loadedForm<mainmenu>(); m != nullptr && mainSteps_) {
        m->Image4->setEnabled(mainSteps_->sketch);
        m->buildingsketch->setEnabled(mainSteps_->sketchMenu);
        m->Image1->setVisible(mainSteps_->projectStep);
        m->Image7(5).setEnabled(mainSteps_->catalog5);
        m->Image7(6).setEnabled(mainSteps_->catalog6);
    }
}

// Resets the last edited box to its stored line, then steps the target back one box. After editing
// box 5, clicks restore 5, then 4, and so on down to 0, which repeats.
void projectinfo::undobutton_Click()
{
    const int k = LastEditedBox;
    projectid(k).setText(FromCp1252(Globals().ProjectRecord[static_cast<std::size_t>(k)]));
    // Runs after setText, whose change handler has just set LastEditedBox back to k.
    LastEditedBox = k > 0 ? k - 1 : 0;
}

void projectinfo::getweather_Click()
{
    // The hook may be unset; then the user is told and no flag is set.
    if (!Hooks().showWeatherForm) {
        NotAvailable("The weather form");
        return;
    }
    Hooks().showWeatherForm();
    Globals().WeatherFromProjectInfo = 1;
    // Remembered so closeWeatherForm closes only this form.
    weatherOpened_ = loadedForm<weather>();
}

void projectinfo::tutorial_Click()
{
    ShowHelpFile("\\Helpinfo\\Help20-2.txt", "PROJECT INFORMATION -- " + FromCp1252(Globals().ProjectCaptionName));
}

void projectinfo::Timer1_Timer()
{
    const ProjectGlobals& g = Globals();
    // Toggles the hint on each tick under the same condition Form_Activate uses, so it blinks
    // until a type is chosen or a file exists.
    if (g.StepDone[Step::Location] == 1 && g.StepDone[Step::BuildingType] == 0 && g.ProjectHasFile == 0) {
        const bool show = !arrow->isVisible();
        arrow->setVisible(show);
        Note->setVisible(show);
    }
}

void projectinfo::btype_Click()
{
    const ProjectGlobals& g = Globals();
    // A warning only; the menu still opens, and a pick still goes through building_Click's own
    // checks.
    if (Workflow().BuildingTypePending == 1 &&
        (g.StepDone[Step::Location] == 0 || g.EnergyCode == CodeNumber::None))
        Dialogs().messageBox(
            "Both the energy code and city (climate data) must be specified before a building type can be selected.",
            msg::OkOnly, "Energy code not specified..");
}

namespace {

const char* const kTypeChangeWarning =
    "### Changing the building type is unusual and may cause new issues if code compliance is desired. The "
    "material thermal properties have already been set to match the code selected, as have been the occupancy, "
    "ventilation rate, HVAC Type, etc.  If you wish to change to a new building type, you will notice changes in "
    "these aforementioned parameters.  Room names, however, will not change, so this could give the appearance of "
    "an abnormal building with room names that are not typical for that the new building type. \r\n\r\n >> Click "
    "YES to make a building type change; then save the project and re-open it again. You can check the new "
    "parameter changes by clicking the Mat'l/Systems Database pop-down in the Main Menu or by clicking the "
    "Envelope Properties pop-down in the Zone Description Form.\r\n\r\n >> Click NO if you wish to stay with "
    "the current code, and continue with this building or start a new project after saving this one.";

}  // namespace

// Applies a type's defaults to the globals right away. OK keeps them, and Cancel rolls them back
// with the transaction.
void projectinfo::building_Click(int Index)
{
    ProjectGlobals& g = Globals();
    // Picking the current type changes nothing and brings up the main window; this window is not
    // unloaded.
    if (Index == g.BuildingType) {
        Dialogs().messageBox("This building type already matches your current building type. No changes will be "
                             "made. Exiting back to main menu.",
                             msg::OkOnly, "Bldg type same as current.");
        MainLink().showMainWindow();
        return;
    }
    // The pick stores every box: one Open would refuse is refused first.
    // A box still empty takes the type's default.
    if (!boxesReadable(draft()))
        return;
    // Only an established project (zones done or flagged) asks for confirmation; a new one changes
    // type silently.
    const bool established = g.StepDone[Step::Zones] == 1 || g.ProjectEstablished == 1;
    if (established && Dialogs().messageBox(kTypeChangeWarning, msg::YesNo,
                                            "Alert!  Building type change will change Code Requirements!") != msg::Yes)
        return;

    // The pick is made on a copy: a value the program did not set (the
    // user's) is named before the new type's default replaces it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A copy of the 31 zone default fields, put back if the user cancels the held-values question.
    const std::array<std::string, 31> defaultsBefore = ZoneDefaultFields();
    ProjectInfoDraft d = draft();
    // Works on a copy of the globals plus the box texts. The resulting boxes are shown by fill(d)
    // below, and the live globals change only at the move further down.
    TypePickMade made = MakeTypePick(g, Index, d.boxes, Workflow().TodayYear);
    QApplication::restoreOverrideCursor();
    if (!made.judged.listed.empty()) {
        const int answer = Dialogs().messageBox(FromCp1252(HeldZoneValuesQuestion(g, made.judged.listed)),
                                                msg::YesNoCancel | msg::Question | msg::DefaultButton2,
                                                kHeldZoneValuesTitle);
        // Cancel restores the zone defaults and leaves the globals and boxes as they were.
        if (answer == msg::Cancel) {
            ZoneDefaultFields() = defaultsBefore;
            return;
        }
        // No keeps the user's listed values over the new type's defaults; Yes lets the defaults
        // replace them.
        if (answer != msg::Yes)
            KeepListedValues(g, made);
    }
    const Outcome done = made.done;
    auto work = std::move(made.work);
    if (established) {
        Workflow().BuildingTypePending = 0;
        work->ProjectEstablished = 1;
        if (mainmenu* m = loadedForm<mainmenu>()) {
            m->Image7(5).setEnabled(true);
            m->Image7(6).setEnabled(true);
        }
    }
    // The whole project is replaced by the worked copy; the main-window steps below are enabled on
    // top of it.
    g = std::move(*work);
    fill(d);
    if (auto* e = loadedForm<Economicsform>())
        e->refill();
    // A failed part still counts as a pick, and the steps below still run.
    if (!done.ok) {
        // The type counts as chosen with the defaults gathered so far.
        Dialogs().messageBox(FromCp1252(done.message), msg::OkOnly, "File Name");
        if (done.fileError != 0)
            ReportFileError(done.fileError);
    }

    // Marks the type as chosen, which stops the hint blinking and lets the main window move to its
    // next steps.
    g.ProjectEstablished = 1;
    g.StepDone[Step::BuildingType] = 1;
    arrow->setVisible(false);
    Note->setVisible(false);
    g.NextStepHint = 1;
    if (mainmenu* m = loadedForm<mainmenu>()) {
        // The sketch opens only once the location is known as well.
        if (g.StepDone[Step::Location] == 1) {
            m->Image4->setEnabled(true);
            m->buildingsketch->setEnabled(true);
        }
        m->Image1->setVisible(true);
    }
}

// The close box is handled as Cancel. The Cancel flag is left alone, so closing goes on, and
// backToMain does not unload again.
void projectinfo::Form_QueryUnload(bool& Cancel)
{
    // The close box cancels.
    (void)Cancel;
    restore();
    takeBack();
    backToMain(false);
}

}  // namespace korvelt
