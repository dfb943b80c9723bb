// What the report writers keep between the end of one month and the end of
// the run. The load calculation owns one ReportState for the run and hands
// it to every section writer. All sums are held in I-P units; SI values are
// made only for printing, so no sum ever sees a converted value.
#pragma once

#include "engine/driver/storage.h"

namespace tavo {

struct AnnualSums {
    float spaceHeating = 0.0f;    // MBtu, heating load per COP
    float heatingLoad = 0.0f;     // MBtu
    float solarGain = 0.0f;       // MBtu
    float waterHeating = 0.0f;    // MBtu
    float coolingLoad = 0.0f;     // MBtu
    float coolingKwh = 0.0f;      // each month rounded to a whole kWh
    float fanKwh = 0.0f;
    float electricKwh = 0.0f;
    float electricCost = 0.0f;    // $, demand charges included
    float demandCharges = 0.0f;   // $
    float gas = 0.0f;             // MBtu
    float fullLoadCoolingHours = 0.0f;
    float fanHours = 0.0f;
    float peakDemandSum = 0.0f;   // kW, sum of the monthly peaks
    float outdoorLightingKwh = 0.0f; // no input sets it: 0 in every run
};

// Cumulative comfort statistics of all zones (zone averages summed over months).
struct ComfortTotals {
    double coldHours = 0.0;
    double comfortableHours = 0.0;
    double hotHours = 0.0;
    double tooColdDegreeHours = 0.0;
    double tooHotDegreeHours = 0.0;
    double totalDegreeHours = 0.0;
};

struct ReportState {
    AnnualSums year;
    ComfortTotals comfort;

    // The load calculation's running counters as they stood when the last
    // month (or quarter) was closed; the month's share is the difference.
    int hourlyCallsAtSeasonEnd = 0;
    float afternoonEffSumAtMonthEnd = 0.0f;
    int afternoonEffCountAtMonthEnd = 0;

    // Average hourly demand by quarter 1..4, key 1..4, hour 1..24:
    // keys 1 and 2 in kBtuh, keys 3 and 4 in kW.
    Slots<Slots<Slots<float, 24>, 4>, 4> seasonal{};
    Slots<int, 4> seasonAveraged{};

    // Sums of the design-data pass carried to the cost breakdown ($).
    double lightingFirstCost = 0.0;
    double hvacFirstCost = 0.0;
    double hvacMaintenanceCost = 0.0;
    // Central-plant values carried to the cost breakdown.
    float plantTons = 0.0f;
    float peakLightsKbtuh = 0.0f;  // lights-and-equipment share of the cooling peak
    float economizerHours = 0.0f;
};

} // namespace tavo
