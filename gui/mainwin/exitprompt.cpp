#include "gui/mainwin/exitprompt.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/exit_rules.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/savedialog.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace korvelt {

warning::warning()
{
    setCaption(ProgramTitle());
    // Its OK names the windows left open and stores or drops them first.
    setUsableBesideChains(true);
    // While it waits for its answer nothing else moves: what it names is
    // what its answer acts on.
    setHoldsProgram(true);
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    Label1 = new QLabel(c);
    Label2 = new QLabel(c);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2->setWordWrap(true);
    outer->addWidget(Label1);
    outer->addWidget(Label2);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout;
    okey = new QPushButton("OK", c);
    Command1 = new QPushButton("No", c);
    Cancel = new QPushButton("Cancel", c);
    okey->setDefault(true);
    buttons->addStretch(1);
    for (QPushButton* b : {okey, Command1, Cancel})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(okey, &QPushButton::clicked, this, &warning::okey_Click);
    connect(Command1, &QPushButton::clicked, this, &warning::Command1_Click);
    connect(Cancel, &QPushButton::clicked, this, &warning::Cancel_Click);
    c->setMinimumWidth(420);
    resize(sizeHint());
    // Esc keeps working, as Cancel does; OK has the focus first.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &warning::Cancel_Click);
    setCancelControl(Cancel);
    setFocusProxy(okey);
    okey->setFocus();
}

void warning::Form_Activate()
{
    centreOnScreen();
}

// Windows still open with values not stored are named before the input is
// saved or the program ends: Yes stores them by their own OK, innermost
// first, No leaves them without storing (as their Cancel), Cancel goes back
// to them. False: the user went back, or an OK refused and its window is
// in front; nothing is saved then.
bool warning::openWindowsLeft()
{
    const std::vector<Form*> open = ChainWindowsWithEdits();
    if (open.empty())
        return true;
    // Windows open before the prompt (it holds the program while it waits,
    // so none opens after it): they must take their OK or Cancel now.
    stopHolding();
    QString names;
    for (const Form* f : open)
        names += "\r\n    " + f->caption();
    const int answer = Dialogs().messageBox(
        "These windows are still open with values that are not stored:" + names +
            "\r\n\r\nYes: store them, as their OK does, and go on.  No: close them without storing and go on.  "
            "Cancel: go back to them.",
        msg::YesNoCancel | msg::Exclamation | msg::DefaultButton3, "Windows still open");
    if (answer == msg::Yes) {
        const QPointer<Form> held = OkChainWindows();
        if (!held)
            return true;
        // A refused OK showed why; a window without one (the run window) says so.
        if (!held->canPressOk())
            Dialogs().messageBox("\"" + held->caption() + "\" has no OK that stores its values: end it there, then leave again.",
                                 msg::OkOnly | msg::Exclamation, "Windows still open");
        Cancel_Click();
        // Above the chain's front window, which going back brings up too.
        QTimer::singleShot(0, held, [held] {
            held->raise();
            held->activateWindow();
        });
        return false;
    }
    if (answer != msg::No) {
        Cancel_Click();
        return false;
    }
    std::vector<QPointer<Form>> closing(open.begin(), open.end());
    for (const QPointer<Form>& f : closing)
        if (f && !f->isUnloaded())
            f->unload();
    return true;
}

void warning::okey_Click()
{
    if (!openWindowsLeft())
        return;
    ProjectGlobals& g = Globals();
    // What File > Save refuses, this save refuses too; the prompt stays, and
    // No still ends the program.
    if (SaveRefused(g))
        return;
    if (g.ProjectHasFile != 1) {
        // A project without a file: the save dialog asks for one, and ends
        // the program once the file is written. The prompt stays meanwhile.
        if (!Hooks().showSaveProject) {
            NotAvailable("Saving a project");
            return;
        }
        ExitAfterSave() = 1;
        Hooks().showSaveProject();
        return;
    }
    // A file in hand in the other units is rewritten in them: as with the
    // Save window, the user hears first what that file rounds, and Cancel
    // writes nothing and keeps the prompt.
    if (const int units = UnitsOfFileInHand(g); units != g.UnitsFlag &&
        Dialogs().messageBox(UnitSaveNotice(g, units), msg::OkCancel, "Unit save notice!") == msg::Cancel)
        return;
    const Outcome saved = SaveInputForExit(g);
    if (!saved.ok) {
        // Nothing is lost: the prompt stays, and No still ends the program.
        Dialogs().messageBox(QString::fromStdString(saved.message), msg::OkOnly | msg::Exclamation, "Save input");
        return;
    }
    unload();
    Command1_Click();
}

void warning::Command1_Click()
{
    if (!openWindowsLeft())
        return;
    ProjectGlobals& g = Globals();
    g.SaveOutputCaller = 1;
    if (ResultsNeedSaving(g)) {
        unload();
        const int answer =
            Dialogs().messageBox("The last simulation results has not been saved.  Do you wish to save them?",
                                 msg::YesNoCancel, "Save output");
        g.MsgAnswer = NumberText(answer);
        if (answer == msg::Yes) {
            // The program goes on; the user leaves again once the results
            // are saved.
            RunOrNotice(Hooks().presetSaveOutput, "Saving results");
            return;
        }
        if (answer != msg::No) {
            // The user stays: a later Save Output must ask and go on, not
            // end the program as if leaving.
            g.SaveOutputCaller = 0;
            MainLink().showMainWindow();
            return;
        }
    }
    DeleteZoneFiles(g);
    unload();
    EndProgram();
}

void warning::Cancel_Click()
{
    unload();
    MainLink().showMainWindow();
}

void warning::Form_Unload()
{
    // A save asked for by this prompt ends the program only while the
    // prompt is open; a later save or run must not.
    ExitAfterSave() = 0;
}

void ShowExitPrompt()
{
    const ExitPromptText text = ExitPromptLines(Globals());
    warning& w = form<warning>();
    w.Label1->setText(FromCp1252(text.line1));
    if (text.line2)
        w.Label2->setText(QString::fromStdString(*text.line2));
    w.show();
    w.raise();
    w.activateWindow();
}

}  // namespace korvelt
