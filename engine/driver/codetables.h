// The engine's code tables: HVAC system efficiencies, heating fuels and the
// light-shelf daylighting tables.
#pragma once

#include "engine/driver/storage.h"

#include <string>

namespace tavo {

// "HVAC-Eff-90.txt" below energy code 3, "HVAC-Eff-gb.txt" from 3 on.
std::string efficiencyFileName(int energyCode);

// Reads "..\Codes\" + the efficiency file into storage.hvac. A missing or
// short file leaves the rows it did not reach at 0. Writes its monitor line.
void readEfficiencyTable(EngineStorage& s, int energyCode);

// Reads "..\codes\HTfuel.txt" into storage.fuel, with the same tolerance.
void readHeatingFuelTable(EngineStorage& s);

// Reads "LTSHLF.DAT" into storage.lightShelf. False when the file is missing
// or incomplete or holds a field that is not a number.
bool readLightShelfTable(EngineStorage& s);

} // namespace tavo
