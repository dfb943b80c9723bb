// The hourly tables "Tavo$.hry" and "Etemp$.hry": tab-separated in the
// normal layout, fixed-column in the engineering layout that a detail level
// other than 0 selects. Nothing is written unless hourly output was asked for.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"

namespace tavo {

// End of the set-up pass: the "Tavo$.hry" heading and the column headings
// of both files.
void writeHourlyHeadings(EngineStorage& s, const LoadCalc& lc);

// Engineering layout, levels 1..4: the weather line at the start of the hour.
void writeHourlyWeatherLine(EngineStorage& s, const LoadCalc& lc, int month);

// Engineering layout, levels 1..4: one zone's line, right after its balance.
void writeHourlyZoneLine(EngineStorage& s, const LoadCalc& lc, int z);

// End of the hour: the building's energy line, and in the normal layout the
// weather columns and the zone temperatures.
void writeHourlyLines(EngineStorage& s, const LoadCalc& lc, int month);

} // namespace tavo
