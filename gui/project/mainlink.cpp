/*
 * Keeps the registered main-window link in one pointer, falling back to a link whose calls do
 * nothing.
 */
#include "gui/project/mainlink.h"

namespace korvelt {

namespace {
MainWindowLink* g_link = nullptr;
}

MainWindowLink& MainLink()
{
    // Serves while nothing is registered, so callers never check for null.
    static MainWindowLink none;
    return g_link != nullptr ? *g_link : none;
}

void SetMainLink(MainWindowLink* link)
{
    g_link = link;
}

}  // namespace korvelt
