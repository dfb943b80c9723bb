// The report sections of the end of a month and of the end of the run, in
// the order in which they appear in the files.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

namespace tavo {

// Section III month line, comfort report, seasonal averages.
void reportEndOfMonth(EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month, float dayWeight);

// Sections III (closing lines, disaggregation, central plant), IV, V, VI
// (runs with HVAC only) and VII.
void reportEndOfRun(EngineStorage& s, const LoadCalc& lc, ReportState& rs);

} // namespace tavo
