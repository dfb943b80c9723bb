#pragma once
// The exit prompt's decisions, without a window.
#include "gui/project/outcome.h"

#include <optional>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// The prompt's two lines; without a second line the prompt keeps the one it
// shows. The second names the project's path (UTF-8, as paths are held).
struct ExitPromptText {
    std::string line1;
    std::optional<std::string> line2;
};
ExitPromptText ExitPromptLines(const ProjectGlobals& g);

// True when a run's results exist that were never saved.
bool ResultsNeedSaving(const ProjectGlobals& g);

// Rewrites the project's own file (ProjectFilePath): the saved-project
// header and the body in the project's units, then deletes the zone
// surface files. A failed write keeps the old file and says why (UTF-8).
Outcome SaveInputForExit(ProjectGlobals& g);

}  // namespace korvelt
