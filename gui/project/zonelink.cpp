/*
 * Holds the registered zone editor link. ZoneLink falls back to a static link that does nothing
 * while none is registered.
 */
#include "gui/project/zonelink.h"

namespace korvelt {

namespace {
ZoneEditorLink* g_zoneLink = nullptr;
}

ZoneEditorLink& ZoneLink()
{
    static ZoneEditorLink none;
    return g_zoneLink != nullptr ? *g_zoneLink : none;
}

void SetZoneLink(ZoneEditorLink* link)
{
    g_zoneLink = link;
}

}  // namespace korvelt
