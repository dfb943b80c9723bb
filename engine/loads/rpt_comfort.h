// The comfort report "Tavo$.flt": floating temperatures of the quarter's
// first month per zone, and the comfort statistics of all zones so far.
#pragma once

#include "engine/driver/fixedcol.h"
#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

#include <string>

namespace tavo {

// Share in percent of hours in total; 0 when there are no hours at all.
int comfortShare(float hours, float total);

// The three hour groups with their shares and the total, from column 24.
std::string comfortHoursGroups(FixedLine& line, float cold, float comfortable, float hot);

// End of month: the month's detail (January, April, July, October) and the
// cumulative lines.
void writeComfortMonth(EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month);

} // namespace tavo
