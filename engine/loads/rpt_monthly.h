// Section III of the main report: one line per simulated month and the two
// closing lines of the year.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

#include <string>

namespace tavo {

// Demand charge of a month's peak (kW) against cumulative step limits; the
// last rate also applies above the last limit. No steps: 0.
float demandCharge(float peakKw, const DemandRates& rates);

// The month's figures, I-P, as the month's line and the annual sums use them.
struct MonthFigures {
    float spaceHeating = 0.0f;   // MBtu
    float heatingLoad = 0.0f;    // MBtu
    float solarGain = 0.0f;      // MBtu
    float solarFraction = 0.0f;
    float waterHeating = 0.0f;   // MBtu
    float coolingLoad = 0.0f;    // MBtu
    float coolingKwh = 0.0f;     // rounded to a whole kWh
    float fanKwh = 0.0f;
    float lightsKwh = 0.0f;      // lights and appliances
    float fullLoadCoolingHours = 0.0f;
    float fanHours = 0.0f;
    float gas = 0.0f;            // MBtu
    float gasCost = 0.0f;
    float peakDemand = 0.0f;     // kW
    float electricKwh = 0.0f;
    float demandCharge = 0.0f;
    float electricCost = 0.0f;
    float bill = 0.0f;
    float costPerArea = 0.0f;    // per sq.ft.
    float averageEfficiency = 0.0f;
};

MonthFigures monthFigures(const EngineStorage& s, const LoadCalc& lc, const ReportState& rs, float dayWeight);

// The month's line of section III, in the report's units.
std::string monthSummaryLine(int month, const MonthFigures& f, bool si);

// End of month: the month's line, its two monitor lines and the annual sums.
void writeMonthlySummary(EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month, float dayWeight);

// End of run: the "TOT" and "($)" lines that close the monthly table.
void writeAnnualTotals(EngineStorage& s, const LoadCalc& lc, const ReportState& rs);

} // namespace tavo
