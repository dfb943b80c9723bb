// Section III after the closing lines: the year's site energy by end use,
// whole-building site and source energy, and the emissions of the year.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

namespace tavo {

// Site energy by end use, MBtu.
struct EndUses {
    float heating = 0.0f;
    float water = 0.0f;
    float cooling = 0.0f;
    float fans = 0.0f;
    float lights = 0.0f;
    float receptacles = 0.0f;
    float total() const { return heating + water + cooling + fans + lights + receptacles; }
};

EndUses endUses(const LoadCalc& lc, const ReportState& rs);

struct BuildingPerformance {
    float site = 0.0f;              // MBtu
    float siteIntensity = 0.0f;     // kBtu/sq.ft.
    float source = 0.0f;
    float sourceIntensity = 0.0f;
};

BuildingPerformance buildingPerformance(const LoadCalc& lc, const ReportState& rs);

void writeDisaggregationAndImpacts(EngineStorage& s, const LoadCalc& lc, const ReportState& rs);

} // namespace tavo
