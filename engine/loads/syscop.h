// Operating cooling efficiency of a zone's HVAC system type at the hour's
// outdoor conditions and part load.
#pragma once

namespace tavo {

// db, wb: outdoor dry and wet bulb (F); tmean: the day's mean dry bulb (F);
// load: the zone's cooling load this hour; cap: its peak cooling load so far
// (Btu/h); itype: HVAC system type; rated: the rated efficiency (Btu per Wh).
// eff is written with the operating efficiency in the same units; the caller
// presets it to rated.
void SYSCOP(float db, float wb, float tmean, float load, float cap, int itype, float rated, float& eff);

} // namespace tavo
