#include "gui/results/resultslinks.h"

#include "gui/base/dialogs.h"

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

}  // namespace korvelt
