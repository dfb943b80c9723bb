#pragma once
// Windows the result windows open that are not built in this version, and
// the print dialog. Each is one slot; an empty slot shows a plain notice, so
// every button still answers. Tests fill the slots with recorders.
#include <QString>
#include <functional>

class QPrinter;

namespace korvelt {

struct ResultsSlots {
    // The save-output window, its "Run Anyway" button disabled.
    std::function<void()> showSaveOutput;
    // The hourly-tables window.
    std::function<void()> showHourly;
    // The print dialog: sets up printer and returns false on Cancel. Empty:
    // the system's print dialog (a PDF file when there is no printer).
    std::function<bool(QPrinter&)> choosePrinter;
};

ResultsSlots& ResultsLinks();

// Runs a slot, or tells that `what` is not available in this version.
void RunResultsSlot(const std::function<void()>& slot, const QString& what);

}  // namespace korvelt
