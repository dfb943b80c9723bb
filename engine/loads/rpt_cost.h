// Section VII of the main report: first costs and the present worth of the
// future energy and maintenance costs.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

namespace tavo {

// Present-worth factor of a uniform annual amount escalating at esc per
// year, discounted at rate per year over n years.
float PWIF(float esc, float rate, float n);

struct CostBreakdown {
    float structural = 0.0f;
    float lighting = 0.0f;
    float hvac = 0.0f;
    float walls = 0.0f;
    float windows = 0.0f;
    float firstCost = 0.0f;
    float pwGas = 0.0f;
    float pwElectric = 0.0f;
    float pwMaintenance = 0.0f;
    float pwOperation = 0.0f;
    float presentWorth = 0.0f;
};

CostBreakdown costBreakdown(const EngineStorage& s, const LoadCalc& lc, const ReportState& rs);

void writeCostBreakdown(EngineStorage& s, const LoadCalc& lc, const ReportState& rs);

} // namespace tavo
