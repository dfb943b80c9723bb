// The last block of section III: peak and annual heating and cooling loads
// of the central plant by load category, with the plant's capacity, air
// quantities and the dates of the two records.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/loads/rpt_state.h"

namespace tavo {

// The twelve categories: the eleven load components and the mass storage lag.
struct PlantBreakdown {
    Slots<float, 12> peakHeating{}, peakCooling{};     // kBtuh
    Slots<float, 12> annualHeating{}, annualCooling{}; // MBtu
    Slots<float, 12> peakHeatingShare{}, peakCoolingShare{};
    Slots<float, 12> annualHeatingShare{}, annualCoolingShare{};
    float plantHeating = 0.0f;   // kBtuh, negative
    float plantCooling = 0.0f;   // kBtuh
    float annualHeatingShown = 0.0f; // MBtu, negative
    float annualCoolingLoad = 0.0f;  // MBtu
    float tons = 0.0f;
    float areaPerTon = 0.0f;     // sq.ft. per ton
    float heatingAir = 0.0f;     // CFM
    double coolingAir = 0.0;     // CFM
    float economizerHours = 0.0f;
};

PlantBreakdown plantBreakdown(const EngineStorage& s, const LoadCalc& lc, const ReportState& rs);

// Writes the block and keeps the plant tons and the lights share of the
// cooling peak for the cost breakdown.
void writeCentralPlantLoads(EngineStorage& s, const LoadCalc& lc, ReportState& rs);

} // namespace tavo
