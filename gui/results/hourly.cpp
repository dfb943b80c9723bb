/*
 * Builds and runs the window that opens one of the last run's three hourly tables in the
 * spreadsheet program. The three radio buttons set HourlyDisplayChoice to 1..3. Action 0 hands
 * that choice to DisplayHourlyTable and turns the outcome into a message. Each activation or
 * finished action resets the choice to 0, and both Action 1 and the close box lead back to the
 * tabulation viewer.
 */
#include "gui/results/hourly.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/project/globals.h"
#include "gui/results/hourly_rules.h"
#include "gui/results/tabular.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvelt {

Hourly::Hourly()
{
    setCaption("Hourly Data Output");
    QWidget* c = client();
    // Frame1 stays in the middle of the window at any size.
    auto* outer = new QGridLayout(c);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    outer->addWidget(Frame1 = new QGroupBox("EXCEL Display of Hourly Data ", c), 1, 1);
    auto* frame = new QVBoxLayout(Frame1);
    Label1 = new QLabel(
        "NOTE:  This feature will function only if you have Microsoft Excel installed on your computer.  After you "
        "select a display option, click the \"Display it Now\" button.  Excel will be executed automatically and "
        "will load the spreadsheet data indicated by your selection.  This will enable you to plot graphs or "
        "barcharts from various sets of hourly data from the last run.  If you wish to save the file permanently "
        "for later use, simply use the \"Save As\" feature already built into the Excel software.  You should "
        "totally close the Excel application when you are finished with this review, as a new copy will be "
        "started every time you utilize this feature. ",
        Frame1);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(520);
    frame->addWidget(Label1);

    frame->addWidget(Frame2 = new QGroupBox("Display Options ", Frame1));
    auto* options = new QGridLayout(Frame2);
    options->addWidget(Label5 = new QLabel("DISPLAY OPTION", Frame2), 0, 0, 1, 2);
    const char* texts[3] = {
        "(tavo$.hry)  Spreadsheet for  abbreviated hourly weather and whole-building energy data.",
        ("[etemp$.hry)  Spreadsheet for hourly outdoor/indoor temperatures and RH by zones.  (This could be an "
         "extremely large file.)"),
        "[eweth$.hry) Spreadsheet for only hourly weather data."};
    QLabel** labels[3] = {&Label2, &Label3, &Label4};
    // Each button's lambda captures its own i, so a click reports that row's index to
    // HryDisplay_Click.
    for (int i = 0; i < 3; ++i) {
        options->addWidget(HryDisplay.add(i, new QRadioButton(Frame2)), i + 1, 0);
        *labels[i] = new QLabel(texts[i], Frame2);
        (*labels[i])->setWordWrap(true);
        options->addWidget(*labels[i], i + 1, 1);
        connect(&HryDisplay(i), &QRadioButton::clicked, this, [this, i] { HryDisplay_Click(i); });
    }
    // Only the text column takes spare width, which keeps the radio column narrow.
    options->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    const char* captions[3] = {"Display it Now", "Return to Tabular Menu", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        buttons->addWidget(Action.add(i, new QPushButton(captions[i], Frame1)));
        connect(&Action(i), &QPushButton::clicked, this, [this, i] { Action_Click(i); });
    }
    frame->addLayout(buttons);
}

void Hourly::Form_Activate()
{
    centreOnScreen();
    setCaption("KORVELT Hourly Data Output -- " + FromCp1252(Globals().ProjectCaptionName));
    // Every activation starts with no option picked, so a table is opened only after a fresh pick.
    clearChoice();
}

// The viewer hid itself to open this window: the close box goes back to it
// as "Return to Tabular Menu" does, or no window would be left to go on from.
void Hourly::Form_QueryUnload(bool& Cancel)
{
    (void)Cancel;
    // When the whole program is unloading, bringing the viewer back would reopen a window that is
    // about to go.
    if (FormRegistry::unloadingAll())
        return;
    // Only a viewer that already exists and is hidden is shown; none is created here.
    if (tabular* t = loadedForm<tabular>(); t != nullptr && !t->isVisible())
        t->show();
}

void Hourly::clearChoice()
{
    for (int i = 0; i < 3; ++i) {
        // An exclusive group never lets its last checked button go.
        HryDisplay(i).setAutoExclusive(false);
        HryDisplay(i).setChecked(false);
        HryDisplay(i).setAutoExclusive(true);
    }
    HourlyDisplayChoice = 0;
}

void Hourly::HryDisplay_Click(int Index)
{
    // Button index 0..2 becomes choice 1..3, the numbering HourlyTableName expects: the third
    // button gives 3, which is "eweth$.hry".
    HourlyDisplayChoice = Index + 1;
}

void Hourly::Action_Click(int Index)
{
    if (Index == 0) {
        // Choice 0 gives NoChoice without any launch; otherwise the table in the working folder is
        // opened with ExcelPath.
        switch (DisplayHourlyTable(HourlyDisplayChoice, Globals().ExcelPath)) {
        case HourlyDisplay::NoChoice:
            Dialogs().messageBox("You must first select a display option", msg::OkOnly | msg::Information,
                                 "Display Option");
            break;
        case HourlyDisplay::NotStarted:
            // The working folder named as it is on this machine.
            Dialogs().messageBox(
                "This function cannot be performed.  Either Excel is not on the execute path or the previous run "
                "had a file creation Error.  You may still access these three files under the '" +
                    QDir::toNativeSeparators(QString::fromStdString(AppPath("\\temp").string())) +
                    "' sub-directory if you can start your EXCEL application by another method",
                msg::OkOnly | msg::Critical, "EXCEL Access Error");
            break;
        case HourlyDisplay::Started: break;
        }
    } else if (Index == 1) {
        // The window unloads before the viewer is shown, and the early return skips clearChoice on
        // a window that is gone.
        unload();
        form<tabular>().show();
        return;
    }
    // After a display attempt, whatever its outcome, or after Cancel, the pick is cleared.
    // Pressing "Display it Now" again without a new pick therefore reports that no option is
    // selected.
    clearChoice();
}

void ShowHourly()
{
    Hourly& h = form<Hourly>();
    h.show();
    h.raise();
    // activate() calls Form_Activate directly, so each call re-centres the window, refreshes its
    // caption and clears the pick.
    h.activate();
}

}  // namespace korvelt
