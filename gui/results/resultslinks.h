#pragma once
// Windows the result windows open that are not built in this version. Each
// is one slot; an empty slot shows a plain notice, so every button still
// answers. Tests fill the slots with recorders.
#include <QString>
#include <functional>

namespace korvelt {

struct ResultsSlots {
    // The save-output window, its "Run Anyway" button disabled.
    std::function<void()> showSaveOutput;
    // The hourly-tables window.
    std::function<void()> showHourly;
};

ResultsSlots& ResultsLinks();

// Runs a slot, or tells that `what` is not available in this version.
void RunResultsSlot(const std::function<void()>& slot, const QString& what);

// The Main Menu command of a result window. With results unsaved it asks
// whether to save them: Yes opens saving, No calls leave, Cancel returns
// false (the window stays). Without unsaved results it calls leave.
bool LeaveResultsOrSave(const std::function<void()>& leave);

}  // namespace korvelt
