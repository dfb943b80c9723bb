/*
 * Runs the report writers in the order their sections appear: at each month end the monthly
 * summary, the quarter's seasonal averages and the comfort report; at the run's end the annual
 * sections through the life-cycle costs.
 */
#include "engine/loads/reports.h"

#include "engine/loads/rpt_annual.h"
#include "engine/loads/rpt_comfort.h"
#include "engine/loads/rpt_cost.h"
#include "engine/loads/rpt_demand.h"
#include "engine/loads/rpt_design.h"
#include "engine/loads/rpt_monthly.h"
#include "engine/loads/rpt_plant.h"

namespace tavo {

void reportEndOfMonth(EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month, float dayWeight)
{
    writeMonthlySummary(s, lc, rs, month, dayWeight);
    closeSeasonalProfiles(s, lc, rs, month);
    writeComfortMonth(s, lc, rs, month);
}

void reportEndOfRun(EngineStorage& s, const LoadCalc& lc, ReportState& rs)
{
    writeAnnualTotals(s, lc, rs);
    writeDisaggregationAndImpacts(s, lc, rs);
    writeCentralPlantLoads(s, lc, rs);
    writeDesignData(s, lc, rs);
    writePeakDemandProfiles(s, lc);
    // Section VI is written only when the run type option equals 3.
    if (s.options.runType == 3) writeSeasonalProfiles(s, lc, rs);
    writeCostBreakdown(s, lc, rs);
}

} // namespace tavo
