/*
 * Runs the energy-code dialog of a new project and the 90.1 version list, with two helpers that
 * turn an icon click into a code number and word its confirmation. CodeOption hides the main
 * window as it loads, snapshots that window's step enables and caption through MainCodeView, and
 * opens a transaction. An icon click asks for the 90.1 edition when needed and then asks for
 * confirmation; only a Yes writes EnergyCode and the step flag and tells MainLink. OK commits and
 * returns to the main window; the close box rolls back and restores the snapshot. ASHRAE901
 * remembers the last option clicked and stores it only when Return is clicked.
 */
#include "gui/mainwin/codechoice.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/icons.h"
#include "gui/mainwin/keyclick.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/mainlink.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace korvelt {

// Icon 1 gives 189.1 whatever editionYes holds; any other icon gives a 90.1 edition, so
// CodeOfIcon(0, true) is the 2019 code and CodeOfIcon(0, false) the 2010 code.
int CodeOfIcon(int icon, bool editionYes)
{
    if (icon == 1)
        return CodeNumber::Green189;
    return editionYes ? CodeNumber::Ashrae2019 : CodeNumber::Ashrae2010;
}

// The code is used directly as an index into EnergyCodeNames, so it must be a valid position in
// that list; the carriage return puts the question after the standard's name.
std::string CodeConfirmText(const ProjectGlobals& g, int code)
{
    return "You've selected the ASHRAE Standard " + g.EnergyCodeNames[static_cast<std::size_t>(code)] + "\r" +
           "Is this correct?";
}

namespace {

// The label is created with a parent, so Qt deletes it with that widget.
QLabel* Wrapped(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

void MainCodeView::take(mainmenu& m)
{
    // Each step's own state, whether or not the window itself waits.
    steps_ = {m.Image7(3).isEnabledTo(&m), m.Image7(4).isEnabledTo(&m), m.projectinformation->isEnabledTo(&m),
              m.Image1->isEnabledTo(&m)};
    // Kept with the steps so that putBack restores the title the main window had before any code
    // was picked.
    caption_ = m.windowTitle();
    // Marks that a snapshot exists; putBack depends on this flag.
    taken_ = true;
}

void MainCodeView::putBack(mainmenu& m) const
{
    // Without a snapshot the all-false defaults in steps_ would disable all four steps, so nothing
    // is restored.
    if (!taken_)
        return;
    // The same order as in take: the two Image7 steps, project information, then Image1.
    m.Image7(3).setEnabled(steps_[0]);
    m.Image7(4).setEnabled(steps_[1]);
    m.projectinformation->setEnabled(steps_[2]);
    m.Image1->setEnabled(steps_[3]);
    m.setWindowTitle(caption_);
    m.showCodeIcons();
}

// ---- Energy-code dialog

CodeOption::CodeOption()
{
    // Form_Load places the window itself with moveTwips, so centring on load is turned off.
    setCentreWhenLoaded(false);
    setCaption("Energy Code Selection Form");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);

    Label1_0 = Wrapped(
        "This program gives guideline values for one of three ASHRAE energy standards.  Choose the standard "
        "before any wall, roof, window or HVAC choice: it sets the default envelope properties and the HVAC "
        "efficiencies of the project.  Standard 90.1 covers commercial and high-rise residential buildings; "
        "Standard 189.1 covers high-performance green buildings, with more stringent requirements.  The Code "
        "Selection Tutorial in the menu above gives more detail.",
        c);
    outer->addWidget(Label1_0);

    auto* grid = new QGridLayout;
    Label2 = new QLabel("Your Selection:", c);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    grid->addWidget(Label2, 0, 0, 1, 2);
    Label3 = new QLabel("Click this icon to select ASHRAE Standard 90.1-2010 or 2019 version -->", c);
    Label4 = new QLabel(" Click this icon to select ASHRAE Std 189.1-2017 for high-performance\n"
                        "green buildings --->",
                        c);
    Label4->setWordWrap(true);
    QLabel* beside[] = {Label3, Label4};
    const char* const names[] = {"ASHRAE Standard 90.1", "ASHRAE Standard 189.1-2017"};
    // Row 0 holds the bold heading across both columns; icon i and its label share row i + 1, and
    // the lambda passes i so Image1_Click learns which icon was clicked.
    for (int i = 0; i <= 1; ++i) {
        auto* icon = Image1.add(i, new ClickPicture(c));
        icon->setPicture(icons::CodeBadge(i));
        icon->setCursor(Qt::PointingHandCursor);
        MakeKeyboardClickable(icon, names[i]);
        connect(icon, &ClickLabel::Click, this, [this, i] { Image1_Click(i); });
        // Fixes each label's minimum to its natural size so the grid cannot squeeze its text.
        beside[i]->setMinimumSize(beside[i]->sizeHint());
        grid->addWidget(beside[i], i + 1, 0);
        grid->addWidget(icon, i + 1, 1);
    }
    // Only the label column stretches, so the icons keep their natural width at the right.
    grid->setColumnStretch(0, 1);
    outer->addLayout(grid);

    Label1_1 = Wrapped(
        "CAUTION:  Be aware that choosing the energy code option can only be done at the beginning of a new "
        "project.  As this will dictate default choices for thermal properties of the building envelope as well "
        "as the efficiencies of the HVAC systems for your particular climate zone, you will not be able to "
        "change this after the building is drawn in the sketch screen.  Also, choosing an energy standard is not "
        "possible when you load existing projects, as their wall/roof/floor/window/HVAC properties have already "
        "been determined in a previous run.",
        c);
    outer->addWidget(Label1_1);
    Label5 = Wrapped("Disclaimer: This software is neither supported by nor affiliated with, the American Society "
                     "of Heating, Refrigerating, and Air-conditioning Engineers, Inc. (ASHRAE) (TM).",
                     c);
    outer->addWidget(Label5);

    auto* buttons = new QHBoxLayout;
    okey = new QPushButton("<< Main Menu", c);
    buttons->addStretch(1);
    buttons->addWidget(okey);
    outer->addLayout(buttons);
    connect(okey, &QPushButton::clicked, this, &CodeOption::okey_Click);
    setOkControl(okey);

    Codehelp = menuBar()->addAction("CODE SELECTION TUTORIAL");
    connect(Codehelp, &QAction::triggered, this, &CodeOption::Codehelp_Click);

    // Label3 does not wrap, so the minimum width is its full width plus room for the icon beside
    // it.
    c->setMinimumWidth(Label3->sizeHint().width() + 120);
    resize(sizeHint());
}

void CodeOption::Form_Load()
{
    // A little below and right of where the main window sits when centred.
    double mainW = 0, mainH = 0;
    // Example: on a 19200-twip-wide screen with a main window 12000 twips wide, x is (19200 -
    // 12000) / 2 + 200 = 3800. With no main window loaded both sizes stay 0 and the dialog starts
    // just right of and below the screen centre.
    if (mainmenu* m = loadedForm<mainmenu>()) {
        const TwipsRect r = twipsGeometry(m);
        mainW = r.width;
        mainH = r.height;
        m->hide();
        // The snapshot is taken before the transaction begins, so the close box can put back
        // exactly this state.
        mainView_.take(*m);
    }
    // A confirmed code is the project's once OK is clicked.
    beginTransaction();
    moveTwips(this, std::max(0.0, (screenWidthTwips() - mainW) / 2 + 200),
              std::max(0.0, (screenHeightTwips() - mainH) / 2 + 800));
}

void CodeOption::Image1_Click(int Index)
{
    ProjectGlobals& g = Globals();
    bool editionYes = false;
    // Only the 90.1 icon asks for the edition. A No gives 2010, so only an explicit Yes selects
    // 2019; for icon 1 editionYes is ignored.
    if (Index == 0)
        editionYes = Dialogs().messageBox(QString("Yes=90.1-2019") + QChar(13) + "No=90.1-2010",
                                          msg::YesNo, "90.1 code selection") == msg::Yes;
    const int code = CodeOfIcon(Index, editionYes);

    // Kept only when confirmed: a No leaves the project's code, the main
    // window and the step flag as they were.
    if (Dialogs().messageBox(FromCp1252(CodeConfirmText(g, code)), msg::YesNo | msg::Question,
                             "Standards Selection") != msg::Yes)
        return;
    g.EnergyCode = code;
    Dialogs().messageBox(QString("The code selection can be changed until you") + QChar(13) +
                             "enter the weather data site and perform the building sketch," + QChar(13) +
                             "after which the code selection will remain frozen.",
                         msg::OkOnly, "Code Selected");
    // Notice, icon, caption, project record and the code's step flag.
    g.StepDone[Step::EnergyCode] = 1;
    MainLink().energyCodeChosen();
}

// The commit makes the code confirmed in this visit final. The main window is shown before this
// form unloads.
void CodeOption::okey_Click()
{
    commitTransaction();
    MainLink().showMainWindow();
    unload();
}

void CodeOption::Codehelp_Click()
{
    ShowHelpFile("\\Helpinfo\\CodeHelp.txt", "About the Energy Code Selections");
}

// Cancel is left unset, so closing always goes ahead. The pick is undone and the main window's
// snapshot is restored only while the transaction from Form_Load is still open; showMainWindow
// runs either way.
void CodeOption::Form_QueryUnload(bool& Cancel)
{
    // The close box takes back a code picked here and leads back to the
    // main window too.
    (void)Cancel;
    if (inTransaction()) {
        rollBackTransaction();
        if (mainmenu* m = loadedForm<mainmenu>())
            mainView_.putBack(*m);
    }
    MainLink().showMainWindow();
}

// ---- The 90.1 version list

ASHRAE901::ASHRAE901()
{
    setCaption("Select code version");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    Label1 = new QLabel("ASHRAE 90.1 Code Selection: Choose version 2010 or 2019", c);
    Label1->setMinimumSize(Label1->sizeHint());
    outer->addWidget(Label1);
    auto* row = new QHBoxLayout;
    auto* grid = new QGridLayout;
    Label2 = new QLabel("Version 2010 & older", c);
    Label3 = new QLabel("Version 2019", c);
    QLabel* beside[] = {Label2, Label3};
    auto* group = new QButtonGroup(this);
    // Button ids 0 and 1 make the two options exclusive. The radio buttons have no text of their
    // own, so each takes the text of the label beside it as its accessible name.
    for (int i = 0; i <= 1; ++i) {
        auto* option = Option1.add(i, new QRadioButton(c));
        option->setAccessibleName(beside[i]->text());
        group->addButton(option, i);
        grid->addWidget(option, i, 0);
        beside[i]->setMinimumSize(beside[i]->sizeHint());
        grid->addWidget(beside[i], i, 1);
        // A click on the chosen option repeats the same settings.
        connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    row->addLayout(grid);
    row->addStretch(1);
    // Shows the same badge as the 90.1 icon of the code dialog and is not connected to any click.
    Image1 = new ClickPicture(c);
    Image1->setPicture(icons::CodeBadge(0));
    row->addWidget(Image1);
    outer->addLayout(row);
    auto* buttons = new QHBoxLayout;
    Return = new QPushButton("<< Return", c);
    buttons->addStretch(1);
    buttons->addWidget(Return);
    outer->addLayout(buttons);
    connect(Return, &QPushButton::clicked, this, &ASHRAE901::Return_Click);
    resize(sizeHint());
}

void ASHRAE901::Option1_Click(int Index)
{
    // An index outside 0..1 is ignored, so picked_ only ever holds -1, 0 or 1.
    if (Index < 0 || Index > 1)
        return;
    // Shown at once, kept by Return: the close box leaves the project's code.
    Option1(Index).setChecked(true);
    picked_ = Index;
}

void ASHRAE901::Return_Click()
{
    // Stored beside an open chain, the pick would go with the chain's Cancel.
    if (picked_ >= 0 && HoldBesideChains(*this))
        return;
    // picked_ is -1 when no option was clicked during this visit; Return then only re-enables the
    // steps.
    if (picked_ >= 0) {
        ProjectGlobals& g = Globals();
        // Option 0 stores code 1 and option 1 stores code 2.
        g.EnergyCode = picked_ + 1;
        g.StepDone[Step::EnergyCode] = 1;
        MainLink().energyCodeChosen();
    }
    // Steps 3 and 4 of the main window are enabled whether or not an option was picked.
    if (mainmenu* m = loadedForm<mainmenu>()) {
        m->Image7(3).setEnabled(true);
        m->Image7(4).setEnabled(true);
    }
    unload();
}

}  // namespace korvelt
