/*
 * The save-output window copies the run's working result files into a named saved set. The show
 * functions fill in or keep the window's name, pattern and notice; ShowSaveOutputWindow then shows
 * the window and, when asked, activate presets the folder and the proposed name. Save checks the
 * name, asks before replacing existing set files, copies the set and records the saved name in the
 * project globals. It then either ends the program (SaveOutputCaller 1) or hides the window and
 * shows the run window. Cancel resets the save state, re-enables buttons on the loaded result
 * windows and returns to the main window, while Run Anyway only hides. Windows out of reach are
 * called through SaveOutputHooks, and an empty hook does nothing.
 */
#include "gui/results/saveoutform.h"

#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/projectfile.h"
#include "gui/project/routines.h"
#include "gui/results/charts.h"
#include "gui/results/saveoutform_rules.h"
#include "gui/results/tabular.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace korvelt {

namespace {

// Indices passed to the tabular window's Summary and save lookups.
constexpr int kViewerMainMenu = 8;
constexpr int kViewerSave = 9;

void RunLink(const std::function<void()>& link)
{
    if (link)
        link();
}

// An empty hook gives an empty string, which activate treats as no saved folder.
QString LinkText(const std::function<QString()>& link)
{
    return link ? link() : QString();
}

}  // namespace

SaveOutputLinks& SaveOutputHooks()
{
    static SaveOutputLinks links;
    return links;
}

saveoutform::saveoutform()
{
    setCaption("Save Output....");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    // The file choice's own action runs the same Save step as the Save button.
    const FileChoice choice =
        AddFileChoice(c, outer, true, "Save Previous Output As :", false, [this] { okbutton_Click(); });
    files = choice.files;
    Label1 = choice.label;
    outputname = choice.name;
    // The notice box: the program writes it, the user cannot.
    outer->addWidget(Text1 = new QPlainTextEdit(c));
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 3);
    Text1->setTabChangesFocus(true);
    // Setting every key code to zero swallows typing, so the notice only holds what the program
    // puts there.
    KeyFilter::install(Text1, [](int& KeyAscii) { KeyAscii = 0; });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okbutton = new QPushButton("Save", c));
    buttons->addWidget(cancelbuttton = new QPushButton("Cancel", c));
    buttons->addWidget(nosave = new QPushButton("Run Anyway", c));
    outer->addLayout(buttons);

    // A new drive makes the typed name stale, so the box is cleared.
    connect(files, &FilePanel::DriveChange, this, [this] { outputname->clear(); });
    connect(files, &FilePanel::FolderChange, this, [this] {
        // When SaveFolderPattern returns an empty pattern, the panel keeps its current one.
        const std::string pattern = SaveFolderPattern(Globals().LastRunType);
        if (!pattern.empty())
            files->setPattern(QString::fromStdString(pattern));
        update();
    });
    connect(okbutton, &QPushButton::clicked, this, &saveoutform::okbutton_Click);
    connect(cancelbuttton, &QPushButton::clicked, this, &saveoutform::cancelbuttton_Click);
    connect(nosave, &QPushButton::clicked, this, &saveoutform::nosave_Click);
    setHoldsProgram(true);
    setCancelControl(cancelbuttton);
}

void saveoutform::Form_Load()
{
    const QRect screen = this->screen()->geometry();
    // The 1.05 factor puts the window slightly right of centre: on a 1920-pixel screen, a
    // 600-pixel window goes to x = (2016 − 600) / 2 = 708 rather than 660.
    move(static_cast<int>((1.05 * screen.width() - width()) / 2), (screen.height() - height()) / 2);
}

void saveoutform::Form_QueryUnload(bool& Cancel)
{
    // The close box is Cancel: the main window comes back.
    Cancel = true;
    // Cancel = true stops the close itself; cancelbuttton_Click then does the whole Cancel,
    // including the unload.
    cancelbuttton_Click();
}

void saveoutform::activate()
{
    const ProjectGlobals& g = Globals();
    QString folder = files->folder();
    // Precedence: the panel's folder, then the save-project dialog's folder when input was saved
    // and that folder is known; a project folder overrides both.
    if (g.InputSaved == 1) {
        const QString saved = LinkText(SaveOutputHooks().saveInputFolder);
        if (!saved.isEmpty())
            folder = saved;
    }
    if (!ProjectFolder(g).isEmpty())
        folder = ProjectFolder(g);
    if (files->show(folder, "*.ot*") != 0)
        files->setPattern("*.ot*");
    outputname->setText(QString::fromStdString(DefaultSaveName(g)));
    update();
}

void saveoutform::okbutton_Click()
{
    ProjectGlobals& g = Globals();
    setCursor(Qt::WaitCursor);
    const QString typed = outputname->text();
    // A name too short for an extension gets the extension message too.
    if (!SaveNameAccepted(typed.toStdString())) {
        // A rejected name beeps, shows the rule and clears the box, and nothing is written.
        Dialogs().beep();
        Dialogs().messageBox("The file extension name should be :  .ot + a number, Example :  trial.ot1  or   "
                             "trial.ot2 .  Try again.",
                             msg::OkOnly | msg::Exclamation, "Error");
        outputname->clear();
        unsetCursor();
        return;
    }
    // The box is rewritten with the full path, so after a refused replace the user edits that
    // path.
    const QString path = files->pathFor(typed);
    outputname->setText(path);
    const bool hourly = g.HourlyOutput == 1;
    const SavedSetNames set = SaveSetNames(path.toStdString());
    // The files the save writes are the ones that must not be replaced
    // unasked, whatever name was typed.
    if (!ExistingSetFiles(set, hourly).empty()) {
        if (Dialogs().messageBox("This file already exits.\r\nDo you want to replace it?", msg::YesNo,
                                 "File exists!") != msg::Yes) {
            Dialogs().messageBox("Please enter a new file name to save.", msg::OkOnly, "Give file new name.");
            unsetCursor();
            return;
        }
    }
    update();
    const Outcome saved = SaveOutputSet(set, hourly);
    if (!saved.ok) {
        // A failed copy reports the error and leaves the flags and the window unchanged, so
        // another name can be tried.
        ReportFileError(saved.fileError);
        unsetCursor();
        return;
    }
    files->refresh();
    // The results are in their files now, whichever window is cancelled
    // next (the run window this save shows again ends the one open before).
    const bool ending = g.SaveOutputCaller == 1;
    // The lambda captures copies of the path and the caller flag. With SaveOutputCaller 1,
    // ResultsUnsaved and ZoneReportBuilt keep their values, and finishSave then ends the program.
    Transaction::applyOutsideDrafts([name = path.toStdString(), ending] {
        ProjectGlobals& p = Globals();
        p.OutputSaved = 1;
        p.OutputFileName = name;
        if (!ending) {
            p.ResultsUnsaved = 0;
            p.ZoneReportBuilt = 0;
        }
    });
    if (tabular* t = loadedForm<tabular>())
        t->Summary(kViewerMainMenu).setEnabled(true);
    finishSave();
}

void saveoutform::finishSave()
{
    ProjectGlobals& g = Globals();
    // From the exit path, the window is unloaded, the zone files are deleted and the endProgram
    // hook runs; the run window is not shown.
    if (g.SaveOutputCaller == 1) {
        unsetCursor();
        unload();
        DeleteZoneFiles(g);
        RunLink(SaveOutputHooks().endProgram);
        return;
    }
    // The run window reads the project's header back itself.
    if (g.RunType != 0)
        RunLink(SaveOutputHooks().showRunWindow);
    hide();
    Text1->clear();
    outputname->clear();
    unsetCursor();
}

void saveoutform::cancelbuttton_Click()
{
    ProjectGlobals& g = Globals();
    outputname->clear();
    Text1->clear();
    // Cancel clears both the saved mark and the caller, so a later opening does not act as an exit
    // request.
    g.OutputSaved = 0;
    g.SaveOutputCaller = 0;
    // Only windows already loaded are touched; loadedForm gives null for the others.
    if (tabular* t = loadedForm<tabular>()) {
        t->Summary(kViewerMainMenu).setEnabled(true);
        t->save(kViewerSave).setEnabled(true);
    }
    if (source* s = loadedForm<source>()) {
        s->save->setEnabled(true);
        s->Command1->setEnabled(true);
    }
    // Cancel unloads the window, while Save and Run Anyway only hide it, so the next opening
    // builds the window afresh.
    unload();
    MainLink().showMainWindow();
}

void saveoutform::nosave_Click()
{
    // Run Anyway saves nothing and changes no flags; it shows the run window and hides this one.
    RunLink(SaveOutputHooks().showRunWindow);
    Text1->clear();
    outputname->clear();
    hide();
}

namespace {

// It stores the saved set's name and shows the run window: it is never
// opened from a chain window, so beside an open chain it waits until the
// chain ends.
void ShowSaveOutputWindow(saveoutform& f, bool refill = true)
{
    ShowBesideChains(f);
    // A window left disabled by ShowBesideChains is neither raised nor preset.
    if (f.isEnabled()) {
        f.raise();
        // A caller that set its own pattern keeps it.
        if (refill)
            f.activate();
    }
}

}  // namespace

void PresetSaveOutput()
{
    const ProjectGlobals& g = Globals();
    saveoutform& f = form<saveoutform>();
    const std::string name =
        PresetSaveName(g, LinkText(SaveOutputHooks().saveInputName).toStdString(), f.outputname->text().toStdString());
    f.files->setDrive(f.files->drive());
    f.outputname->setText(QString::fromStdString(name));
    f.files->setPattern("*.ot*");
    // From the exit prompt, Run Anyway is disabled, which leaves only Save or Cancel.
    if (g.SaveOutputCaller == 1)
        f.nosave->setEnabled(false);
    ShowSaveOutputWindow(f);
}

void ShowSaveOutput(bool runAnyway, const QString& pattern, const QString& notice)
{
    saveoutform& f = form<saveoutform>();
    f.nosave->setEnabled(runAnyway);
    // An empty pattern or notice keeps the current one; passing refill false stops activate from
    // overwriting them.
    if (!pattern.isEmpty())
        f.files->setPattern(pattern);
    if (!notice.isEmpty())
        f.Text1->setPlainText(notice);
    ShowSaveOutputWindow(f, false);
}

void ShowSaveOutputFromResults()
{
    saveoutform& f = form<saveoutform>();
    f.nosave->setEnabled(false);
    ShowSaveOutputWindow(f);
}

}  // namespace korvelt
