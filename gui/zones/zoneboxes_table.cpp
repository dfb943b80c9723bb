/*
 * Each box k reads and writes field k of the given zone through ZoneField.
 */
#include "gui/zones/zoneboxes_table.h"

#include "gui/project/projaccess.h"

namespace korvelt {

std::string ZoneTableBoxes::boxText(int k) const
{
    return ZoneField(g_, k, zone_);
}

void ZoneTableBoxes::setBoxText(int k, const std::string& text)
{
    ZoneField(g_, k, zone_) = text;
}

}  // namespace korvelt
