// Sections V and VI of the main report: the peak days' hourly demand with
// their character plot, and the average hourly demand of each quarter.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

#include <string>
#include <vector>

namespace tavo {

// End of month: at the end of a quarter, or of the run, turns the quarter's
// hourly sums into average hourly demand.
void closeSeasonalProfiles(const EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month);

// The 30 rows of the plot, top row first, each 120 cells wide; profiles in
// the order summer electric, summer gas, winter electric, winter gas.
std::vector<std::string> demandPlot(const Slots<float, 24>& summerElectric, const Slots<float, 24>& summerGas,
                                    const Slots<float, 24>& winterElectric, const Slots<float, 24>& winterGas);

void writePeakDemandProfiles(EngineStorage& s, const LoadCalc& lc);
void writeSeasonalProfiles(EngineStorage& s, const LoadCalc& lc, const ReportState& rs);

} // namespace tavo
