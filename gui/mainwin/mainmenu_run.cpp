// The main window's run commands and its results, catalog, energy-code,
// toolbar and help commands.
#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/base/dialogs.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/quiktab.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/channels.h"
#include "gui/project/routines.h"

#include <exception>

namespace korvelt {

namespace {

QColor ColourOf(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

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

// A table or chart of the loaded results; with none loaded, the saved-output
// chooser comes first.
void ShowResult(const MainwinHooks::IndexAction& show, int index, const QString& what)
{
    try {
        if (Globals().ResultsLoaded != 0) {
            if (show)
                show(index);
            else
                NotAvailable(what);
        } else {
            ShowOutputChooser();
        }
    } catch (const std::exception&) {
        OutputMissing();
    }
}

}  // namespace

void PreviousOutputRetrieved()
{
    Globals().ResultsLoaded = 1;
}

void mainmenu::executerun_click()
{
    ProjectGlobals& g = Globals();
    if (g.Resketched == 1) {
        Dialogs().messageBox("Please save your project input file before trying to run your simulation.",
                             msg::OkOnly, "Project Not Saved Notice.");
        Image6->setEnabled(false);
        executerun->setEnabled(false);
        return;
    }
    if (g.StepDone[1] == 1 && g.ProjectHasFile == 1) {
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
        if (Hooks().readProjectHeader)
            Hooks().readProjectHeader();
        RunOrNotice(Hooks().showRunWindow, "The run window");
    } catch (const FileError& e) {
        CloseChannel(1);
        ReportFileError(e);
    }
    unsetCursor();
}

void mainmenu::Table_Click(int Index)
{
    ProjectGlobals& g = Globals();
    g.TableChoice = Index;
    g.ReportRequest = 6;
    ShowResult(Hooks().tabulate, Index, "The results tables");
}

void mainmenu::graph_Click(int Index)
{
    ProjectGlobals& g = Globals();
    g.ChartChoice = Index;
    g.ReportRequest = 10;
    ShowResult(Hooks().chart, Index, "The results charts");
}

void mainmenu::View_Click(int Index)
{
    ProjectGlobals& g = Globals();
    g.ReportRequest = Index;
    try {
        if (Index == 6 || Index == 10)
            return;
        if (Index == 12) {
            if (g.ResultsUnsaved == 1 && g.OutputSaved == 0) {
                if (Dialogs().messageBox("The last run has not been saved.  Do you wish to save it?",
                                         msg::YesNo | msg::Exclamation, "Save output") == msg::Yes) {
                    if (Hooks().presetSaveOutput)
                        Hooks().presetSaveOutput();
                    if (Hooks().showSaveOutput)
                        Hooks().showSaveOutput(false, "*.ot*", QString());
                    else
                        NotAvailable("Saving results");
                    return;
                }
            }
            // The chooser marks the results current once it has copied a
            // listing back (PreviousOutputRetrieved), not before.
            ShowOutputChooser();
            g.OutputSaved = 1;
            return;
        }
        if (Index == 7) {
            if (Hooks().splitComfortReport)
                Hooks().splitComfortReport();
            else
                NotAvailable("The comfort report");
            return;
        }
        ShowOutputChooser();
    } catch (const std::exception&) {
        OutputMissing();
    }
}

void mainmenu::dbase_Click(int Index)
{
    Workflow().CatalogKind = Index;
    const auto& slot = Index >= 3 ? Hooks().showHvacCatalog : Hooks().showConstructionCatalog;
    if (slot) {
        slot();
        hide();
    } else {
        NotAvailable(Index >= 3 ? "The HVAC system catalog" : "The construction catalog");
    }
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
    if (Index >= 3) {
        g.EnergyCode = 3;
        if (Hooks().showGreenNotice)
            Hooks().showGreenNotice(g.EnergyCode);
    } else {
        ashraecode();
    }
    const auto code = static_cast<std::size_t>(g.EnergyCode >= 0 && g.EnergyCode <= 3 ? g.EnergyCode : 0);
    g.CodeCaption = g.EnergyCodeNames[code];
    Image7(3).setEnabled(true);
    Image7(4).setEnabled(true);
    Image8(1).setVisible(g.EnergyCode == 3);
    Image8(0).setVisible(g.EnergyCode != 3);
    Label8->setStyleSheet(QString("color: %1;").arg(ColourOf(g.EnergyCodeColors[code]).name()));
    Label8->setText(FromCp1252(g.CodeCaption + " is specified."));
    projectinformation->setEnabled(true);
    Image1->setEnabled(true);
    g.ProjectRecord[13] = g.CodeCaption;
    setCaption(FromCp1252("KORVELT 2020 Project:... " + g.ProjectTitle + " .. Energy Code = " +
                                   g.EnergyCodeNames[code]));
    g.StepDone[6] = 1;
}

void mainmenu::Image7_Click(int Index)
{
    switch (Index) {
    case 0: form<QuikTab1>().show(); break;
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
    const std::filesystem::path path = AppPath(file);
    std::string bytes;
    try {
        CloseChannel(7);
        bytes = ReadFileBytes(path);
    } catch (const FileError& e) {
        Dialogs().messageBox(ReferenceFileMessage(path, e.number()), msg::OkOnly | msg::Exclamation, "Error");
        return;
    }
    if (Hooks().showHelpText)
        Hooks().showHelpText(caption, FromCp1252(bytes));
    else
        NotAvailable("The help viewer");
}

void mainmenu::Orientation_Click()
{
    CloseChannel(1);
    ShowHelpFile("\\Helpinfo\\Help20-11.txt", "KORVELT 2020 Orientation Instructions");
    Text3->setVisible(false);
    Text3->setEnabled(false);
    Label11->setVisible(false);
}

void mainmenu::CheckUpdates_Click()
{
    if (Hooks().openUpdatesPage)
        Hooks().openUpdatesPage();
    else
        OpenUpdatesPage();
}

}  // namespace korvelt
