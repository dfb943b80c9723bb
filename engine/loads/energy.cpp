#include "engine/loads/energy.h"

namespace tavo {

LoadCalc::LoadCalc(EngineStorage& storage) : s_(storage) {}

int LoadCalc::setup() { return 0; }

void LoadCalc::hour(int, float, int) {}

void LoadCalc::endDay(int, float) {}

void LoadCalc::endMonth(int, float) {}

void LoadCalc::endRun() {}

} // namespace tavo
