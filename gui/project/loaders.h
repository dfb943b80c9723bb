#pragma once
// Loaders of the shipped reference data: HVAC efficiencies into the zone
// editor, envelope defaults into the construction libraries, the schedule
// library, and the energy-use benchmark test.
#include "gui/project/zoneboxes.h"

#include <filesystem>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// "\codes\HVAC-Eff-gb.txt" for energy code 3, "\codes\HVAC-Eff-90.txt"
// otherwise.
std::filesystem::path HvacEfficiencyPath(int energyCode);
std::filesystem::path EnvelopeDefaultsPath(const ProjectGlobals& g);
std::filesystem::path ScheduleLibraryPath();

// How often the water-cooled condenser notice has been shown.
int& WaterCooledNoticeCount();

// Code-minimum values of one HVAC system type into the zone editor's
// boxes 20 and 26..30. notice 1 allows the water-cooled notice. Throws
// FileError (channel 1).
void LoadHvacDefaults(ProjectGlobals& g, int& system, int zone, int& notice, ZoneEditorBoxes& boxes);

// The water-cooled notice itself, shown when the conditions hold; the zone
// editor calls it too when its cooling-efficiency box is clicked.
void ShowWaterCooledNotice(const ProjectGlobals& g, int system);

// Construction defaults of the climate zone into rows 1..20 of both
// libraries, and every zone's economiser switch (kept as
// EnvelopeEconomizer for zones made later). Throws FileError (channel 2).
void LoadEnvelopeDefaults(ProjectGlobals& g);

// The twelve schedule sets into the library tables; empty project hour
// lines are filled from them. Throws FileError (channel 1).
void LoadSchedules(ProjectGlobals& g);

void GetEuiBenchmarks(ProjectGlobals& g);

}  // namespace korvelt
