/*
 * Holds one shared set of slots for the windows that result windows open, and runs a slot or shows
 * a notice when it is empty. LeaveResultsOrSave uses the save slot when the user chooses to save
 * the results before leaving.
 */
#include "gui/results/resultslinks.h"

#include "gui/base/dialogs.h"
#include "gui/project/globals.h"
#include "gui/project/textconv.h"

namespace korvelt {

ResultsSlots& ResultsLinks()
{
    static ResultsSlots links;
    return links;
}

void RunResultsSlot(const std::function<void()>& slot, const QString& what)
{
    if (slot)
        slot();
    else
        Dialogs().messageBox(what + " is not available in this version.", msg::OkOnly | msg::Information);
}

bool LeaveResultsOrSave(const std::function<void()>& leave)
{
    ProjectGlobals& g = Globals();
    // Leaves at once unless the results are unsaved (ResultsUnsaved 1) and no output was saved
    // (OutputSaved 0).
    if (g.ResultsUnsaved != 1 || g.OutputSaved != 0) {
        leave();
        return true;
    }
    const int answer = Dialogs().messageBox(
        "The simulation results have not been saved.  Do you want to save them?", msg::YesNoCancel, "Save Output");
    g.MsgAnswer = NumberTextTrimmed(answer);
    if (answer == msg::Cancel)
        return false;
    // On Yes, leave is not called; only the save window opens.
    if (answer == msg::Yes)
        RunResultsSlot(ResultsLinks().showSaveOutput, "Saving results");
    else
        leave();
    return true;
}

}  // namespace korvelt
