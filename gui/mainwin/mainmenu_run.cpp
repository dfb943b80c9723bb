// The main window's run commands and its results, catalog, energy-code,
// toolbar and help commands.
#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/base/dialogs.h"
#include "gui/base/launch.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/quiktab.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/channels.h"
#include "gui/project/indices.h"
#include "gui/project/routines.h"

#include <exception>

namespace korvelt {

namespace {

// Called when a result or chooser window throws: it beeps, says the output file does not exist and
// closes channel 1, so a failed read does not leave that channel open for the next request.
void OutputMissing()
{
    Dialogs().beep();
    Dialogs().messageBox("Output file does not exist", msg::OkOnly | msg::Exclamation, "Error");
    CloseChannel(1);
}

void ShowOutputChooser()
{
    RunOrNotice(Hooks().showOutputChooser, "The saved-output chooser");
}

// The window a table or chart request opens: the result itself when
// results are loaded, else the saved-output chooser first.
bool ResultWindowAvailable(const MainwinHooks::IndexAction& show, const QString& what)
{
    // Checks the hook that ShowResult will really call. With results loaded that is the given
    // table or chart hook; otherwise it is the saved-output chooser. For example, with
    // ResultsLoaded 0 and no chooser hook, the notice names the chooser, not the tables.
    if (Globals().ResultsLoaded != 0 ? static_cast<bool>(show) : static_cast<bool>(Hooks().showOutputChooser))
        return true;
    NotAvailable(Globals().ResultsLoaded != 0 ? what : QString("The saved-output chooser"));
    return false;
}

// Takes the same branch as ResultWindowAvailable, so it must only run after that check passed;
// otherwise an empty hook could be called. Any std::exception from the window ends in
// OutputMissing.
void ShowResult(const MainwinHooks::IndexAction& show, int index)
{
    try {
        if (Globals().ResultsLoaded != 0)
            show(index);
        else
            Hooks().showOutputChooser();
    } catch (const std::exception&) {
        OutputMissing();
    }
}

}  // namespace

void PreviousOutputRetrieved()
{
    // From here on, Table_Click and graph_Click open the result windows directly instead of
    // sending the user to the chooser first.
    Globals().ResultsLoaded = 1;
}

void mainmenu::executerun_click()
{
    ProjectGlobals& g = Globals();
    // A re-sketched project is never run: the question stops here and both run controls are
    // disabled until something re-enables them.
    if (g.Resketched == 1) {
        Dialogs().messageBox("Please save your project input file before trying to run your simulation.",
                             msg::OkOnly, "Project Not Saved Notice.");
        Image6->setEnabled(false);
        executerun->setEnabled(false);
        return;
    }
    // Only a project with a building type and a file reaches the run-type dialog. Answering Yes to
    // the save question opens the save window and does not continue to the run.
    if (g.StepDone[Step::BuildingType] == 1 && g.ProjectHasFile == 1) {
        if (g.InputFileCurrent == 0) {
            if (Dialogs().messageBox("Do you want to save your project input file before execution?", msg::YesNo,
                                     "Input file may need saving") == msg::Yes) {
                saveinput_Click();
                return;
            }
        }
        RunOrNotice(Hooks().showRunTypeDialog, "The run-type dialog");
        return;
    }
    // Reached when the building type is not done or the project has no file; both cases end in the
    // save window.
    Dialogs().messageBox("This project has not been saved since being created. Please save your project file "
                         "before attempting to execute the simulation.",
                         msg::OkOnly, "Warning: File not saved.");
    saveinput_Click();
}

void mainmenu::Image6_Click()
{
    // The quick way to a run: the run-type dialog at once; runenergy_Click
    // still asks about sketch changes, unsaved input and unsaved results.
    RunOrNotice(Hooks().showRunTypeDialog, "The run-type dialog");
}

void mainmenu::runenergy_Click(int Index)
{
    ProjectGlobals& g = Globals();
    if (!Hooks().showRunWindow) {
        NotAvailable("The run window");
        return;
    }
    // RunType is set before any question, so it keeps Index even when a question below stops the
    // run.
    g.RunType = Index;
    try {
        if (g.SketchChangeCount > 0) {
            if (Dialogs().messageBox(
                    "If you have added or changed particular zone(s) with building sketch, you have to make sure "
                    "that you have opened the related zone form(s) before you run the energy simulation.  Otherwise, "
                    "the old data will be used.  Do you still want to run the energy simulation?",
                    msg::YesNo | msg::Exclamation, "Warning...") == msg::No) {
                unsetCursor();
                return;
            }
        }
        if (g.InputSaved == 0) {
            if (Dialogs().messageBox("If you changed your input, you should save it under the same name or under a "
                                     "new file name.  Do you want to run the simulation without saving the input?",
                                     msg::YesNo | msg::Information, "Save input") == msg::No) {
                RunOrNotice(Hooks().showSaveProjectList, "Saving a project");
                unsetCursor();
                return;
            }
        }
        // Unsaved results from the previous run block this run entirely; the save-output window
        // opens instead. LastRunType 4 offers *.fl*, below 4 offers *.ot*, and above 4 leaves both
        // the pattern and the notice empty.
        if (g.ResultsUnsaved == 1 && g.OutputSaved == 0) {
            if (Hooks().presetSaveOutput)
                Hooks().presetSaveOutput();
            QString pattern, notice;
            if (g.LastRunType == 4) {
                pattern = "*.fl*";
                notice = "Before running, you should save the previous results. An energy output file with .ot* "
                         "extension will also be saved.";
            } else if (g.LastRunType < 4) {
                pattern = "*.ot*";
                notice = "Before running, you should save the previous results -- otherwise, click the RUN ANYWAY "
                         "button.";
            }
            if (Hooks().showSaveOutput)
                Hooks().showSaveOutput(true, pattern, notice);
            else
                NotAvailable("Saving results");
            unsetCursor();
            return;
        }
        // The run window reads the project's header back itself.
        Hooks().showRunWindow();
    } catch (const FileError& e) {
        // A file error closes channel 1 before it is reported. The cursor is reset below on both
        // the success path and the error path.
        CloseChannel(1);
        ReportFileError(e);
    }
    unsetCursor();
}

void mainmenu::Table_Click(int Index)
{
    if (!ResultWindowAvailable(Hooks().tabulate, "The results tables"))
        return;
    ProjectGlobals& g = Globals();
    // The choice and the request are recorded only after the window is known to exist. Request 6
    // is the same number View_Click treats as the tabular-results submenu.
    g.TableChoice = Index;
    g.ReportRequest = 6;
    ShowResult(Hooks().tabulate, Index);
}

void mainmenu::graph_Click(int Index)
{
    if (!ResultWindowAvailable(Hooks().chart, "The results charts"))
        return;
    ProjectGlobals& g = Globals();
    // Request 10 matches the graphical-results submenu number in View_Click.
    g.ChartChoice = Index;
    g.ReportRequest = 10;
    ShowResult(Hooks().chart, Index);
}

void mainmenu::View_Click(int Index)
{
    ProjectGlobals& g = Globals();
    // The hooks are checked before ReportRequest is written, so a refused request leaves the
    // previous request unchanged.
    if (Index == 7 && !Hooks().splitComfortReport) {
        NotAvailable("The comfort report");
        return;
    }
    if ((Index == 8 || Index == 12) && !Hooks().showOutputChooser) {
        NotAvailable("The saved-output chooser");
        return;
    }
    g.ReportRequest = Index;
    try {
        // Entries 6 and 10 are the results submenus; choosing them only records the request.
        if (Index == 6 || Index == 10)
            return;
        if (Index == 12) {
            // Only unsaved results from the last run raise the question. Yes opens the save-output
            // window for *.ot* files and skips the chooser.
            if (g.ResultsUnsaved == 1 && g.OutputSaved == 0) {
                if (Dialogs().messageBox("The last run has not been saved.  Do you wish to save it?",
                                         msg::YesNo | msg::Exclamation, "Save output") == msg::Yes) {
                    if (!Hooks().showSaveOutput) {
                        NotAvailable("Saving results");
                        return;
                    }
                    if (Hooks().presetSaveOutput)
                        Hooks().presetSaveOutput();
                    Hooks().showSaveOutput(false, "*.ot*", QString());
                    return;
                }
            }
            // The chooser marks the results current once it has copied a
            // listing back (PreviousOutputRetrieved), not before.
            ShowOutputChooser();
            // Set once the chooser is shown, including when the save question was answered No.
            g.OutputSaved = 1;
            return;
        }
        if (Index == 7) {
            Hooks().splitComfortReport();
            return;
        }
        // Every remaining entry, such as 8, opens the saved-output chooser.
        ShowOutputChooser();
    } catch (const std::exception&) {
        OutputMissing();
    }
}

void mainmenu::dbase_Click(int Index)
{
    // Index 3 and above opens the HVAC catalog and lower indices open the construction catalog.
    // Toolbar picture 4 uses 3.
    const auto& slot = Index >= 3 ? Hooks().showHvacCatalog : Hooks().showConstructionCatalog;
    if (!slot) {
        NotAvailable(Index >= 3 ? "The HVAC system catalog" : "The construction catalog");
        return;
    }
    // CatalogKind is written only once a window is known to exist, and this window hides after
    // opening it.
    Workflow().CatalogKind = Index;
    slot();
    hide();
}

void mainmenu::Code_Click()
{
    RunOrNotice(Hooks().showEnergyCodeDialog, "The energy code details");
}

void mainmenu::ashraecode()
{
    RunOrNotice(Hooks().showEnergyCodeList, "The energy code list");
}

void mainmenu::EnergyStandard_Click(int Index)
{
    ProjectGlobals& g = Globals();
    // Any index at or above Green189 sets the code to Green189, whatever the exact index was.
    if (Index >= CodeNumber::Green189) {
        g.EnergyCode = CodeNumber::Green189;
        if (Hooks().showGreenNotice)
            Hooks().showGreenNotice(g.EnergyCode);
    } else {
        if (!Hooks().showEnergyCodeList) {
            NotAvailable("The energy code list");
            return;
        }
        // The list may set the code itself; if the code is still None afterwards, codeChosen is
        // skipped so that nothing claims a code was chosen.
        ashraecode();
        // With no code yet the list's option sets it, and the notice follows
        // then (energyCodeChosen); until then nothing says a code is chosen.
        if (g.EnergyCode == CodeNumber::None)
            return;
    }
    codeChosen();
}

void mainmenu::codeChosen()
{
    ProjectGlobals& g = Globals();
    // With no code there is nothing to show, and the step flag stays unset.
    if (g.EnergyCode == CodeNumber::None)
        return;
    g.CodeCaption = CodeName(g);
    Image7(3).setEnabled(true);
    Image7(4).setEnabled(true);
    showCodeIcons();
    projectinformation->setEnabled(true);
    Image1->setEnabled(true);
    // The same caption fills both CodeCaption and the project record's code field. The step flag
    // is set last, after the window shows the choice.
    g.ProjectRecord[ProjectField::CodeText] = g.CodeCaption;
    // The project title goes through FromCp1252 before it reaches the caption; the fixed text
    // around it is plain ASCII.
    setCaption(FromCp1252("KORVELT 2020 Project:... " + g.ProjectTitle + " .. Energy Code = " + CodeName(g)));
    g.StepDone[Step::EnergyCode] = 1;
}

void mainmenu::Image7_Click(int Index)
{
    // Maps the toolbar pictures to commands; any index outside 0 to 10 does nothing.
    switch (Index) {
    case 0: ShowBesideChains(form<QuikTab1>()); break;
    case 1: executerun_click(); break;
    case 2: RunOrNotice(Hooks().showViewOutput, "The output chooser"); break;
    case 3: RunOrNotice(Hooks().showCatalogChooser, "The catalog chooser"); break;
    case 4: dbase_Click(3); break;
    case 5: EnergyStandard_Click(2); break;
    case 6: EnergyStandard_Click(3); break;
    case 7: RunOrNotice(Hooks().showHelpContents, "The help contents"); break;
    case 8: ExitItem_Click(); break;
    case 9: Orientation_Click(); break;
    case 10: ShowHelpFile("\\Helpinfo\\FAQ-List.txt", "FAQ (Frequently Asked Questions)"); break;
    default: break;
    }
}

void mainmenu::ShowHelpFile(const char* file, const QString& caption)
{
    // The namespace qualifier is needed: an unqualified call would resolve to this member and
    // recurse forever.
    korvelt::ShowHelpFile(file, caption);
}

void mainmenu::Orientation_Click()
{
    // Channel 1 is closed before the help file is shown; afterwards the Text3 box and Label11 are
    // hidden, and Text3 is also disabled.
    CloseChannel(1);
    ShowHelpFile("\\Helpinfo\\Help20-11.txt", "KORVELT 2020 Orientation Instructions");
    Text3->setVisible(false);
    Text3->setEnabled(false);
    Label11->setVisible(false);
}

void mainmenu::CheckUpdates_Click()
{
    // The program's own updates page is not known; a setting may name one.
    const std::string address = UpdatesPageAddress();
    // With no address set, only an information message appears and no page is opened.
    if (address.empty()) {
        Dialogs().messageBox("No address is set for the software updates page.", msg::OkOnly | msg::Information,
                             "Check for software updates");
        return;
    }
    // The failure message names the address that could not be opened.
    if (!OpenWebPage(QString::fromStdString(address)))
        Dialogs().messageBox("The updates page " + QString::fromStdString(address) + " could not be opened.",
                             msg::OkOnly | msg::Exclamation, "Check for software updates");
}

}  // namespace korvelt
