#include "gui/mainwin/wiring.h"

#include "gui/mainwin/hooks.h"
#include "gui/project/routines.h"

namespace korvelt {

void WireMainwinHooks()
{
    MainwinHooks& h = Hooks();
    h.openUpdatesPage = [] { OpenUpdatesPage(); };
}

}  // namespace korvelt
