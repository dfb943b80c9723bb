#include "engine/driver/wether.h"

#include "engine/loads/energy.h"

namespace tavo {

void WETHER(EngineStorage&, LoadCalc&) {}

} // namespace tavo
