// Section IV of the main report: design data for the HVAC zones and their
// building totals. The same pass sums the first and maintenance costs that
// the cost breakdown prices.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

#include <string>

namespace tavo {

// One zone's design figures, per floor, I-P.
struct ZoneDesign {
    int floors = 1;
    float area = 0.0f;          // sq.ft.
    float heatingLoad = 0.0f;   // kBtuh, negative
    float electricHeating = 0.0f; // kW
    float heatingAir = 0.0f;    // CFM
    float hotWater = 0.0f;      // GPM
    float coolingLoad = 0.0f;   // kBtuh
    float tons = 0.0f;
    float supplyAir = 0.0f;     // CFM
    float airChanges = 0.0f;
    float ductArea = 0.0f;      // sq.in.
};

ZoneDesign zoneDesign(const EngineStorage& s, const LoadCalc& lc, int z);

void writeDesignData(EngineStorage& s, const LoadCalc& lc, ReportState& rs);

} // namespace tavo
