#include "gui/mainwin/hooks.h"

#include "gui/base/dialogs.h"

namespace korvelt {

MainwinHooks& Hooks()
{
    static MainwinHooks hooks;
    return hooks;
}

void NotAvailable(const QString& what)
{
    Dialogs().messageBox(what + " is not available in this version.", msg::OkOnly | msg::Information);
}

void RunOrNotice(const MainwinHooks::Action& slot, const QString& what)
{
    if (slot)
        slot();
    else
        NotAvailable(what);
}

}  // namespace korvelt
