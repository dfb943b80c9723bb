/*
 * Builds the exit prompt's wording, decides whether unsaved results must be offered, and writes
 * the project input back to its file before the program ends. ExitPromptLines and
 * ResultsNeedSaving only read the globals. SaveInputForExit writes in the units of the file in
 * hand, and deletes the zone files only after a write that throws nothing.
 */
#include "gui/mainwin/exit_rules.h"

#include "gui/base/fileerror.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"

#include <exception>

namespace korvelt {

ExitPromptText ExitPromptLines(const ProjectGlobals& g)
{
    // The path line appears when InputSaved is 0 or the project has a file; InputSaved 1 with no
    // file gives the one-line question.
    if (g.InputSaved == 0 || g.ProjectHasFile == 1)
        return {"Alert! Save input changes to:", g.ProjectFilePath + " ?"};
    return {"Alert! Do you want to save your input ?", std::nullopt};
}

bool ResultsNeedSaving(const ProjectGlobals& g)
{
    return g.ResultsUnsaved == 1 && g.OutputSaved == 0;
}

namespace {

// "reason (why)." with the full stop once, whether or not why ends in one.
std::string WithReason(const std::string& reason, std::string why)
{
    while (!why.empty() && (why.back() == '.' || why.back() == ' '))
        why.pop_back();
    return reason + " (" + why + ").";
}

}  // namespace

Outcome SaveInputForExit(ProjectGlobals& g)
{
    const std::string reason = "The project could not be saved to " + g.ProjectFilePath;
    try {
        WriteProjectFile(g, std::filesystem::path(g.ProjectFilePath), UnitsOfFileInHand(g));
    } catch (const FileError& e) {
        // On either failure channels 1 and 2 are closed and the zone files are kept; only a
        // FileError passes its number into the outcome.
        CloseChannel(1);
        CloseChannel(2);
        return Outcome::Failure(WithReason(reason, FileErrorReason(e.number())), e.number());
    } catch (const std::exception& e) {
        CloseChannel(1);
        CloseChannel(2);
        return Outcome::Failure(WithReason(reason, e.what()));
    }
    DeleteZoneFiles(g);
    return Outcome::Success();
}

}  // namespace korvelt
