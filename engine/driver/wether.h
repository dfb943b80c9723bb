// The simulation driver: runs the whole simulated period.
#pragma once

#include "engine/driver/storage.h"

namespace tavo {

class LoadCalc;

// Takes the station identifier (storage.site.stationId), the report units
// (storage.reportUnits) and the day weight (storage.dayWeight) from storage
// and writes through storage.files.
void WETHER(EngineStorage& storage, LoadCalc& loads);

} // namespace tavo
