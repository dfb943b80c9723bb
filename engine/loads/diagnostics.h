// The diagnostic lines that a detail level of 5 or more in "detail.hry"
// asks for: mostly to "Tavo$.tst", one per-zone line to "Tavo$.hry". They
// are written whatever the hourly-output flag, always in I-P units.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/energy.h"

namespace tavo {

// One surface's values of the hour, as the surface pass leaves them.
struct SurfaceDiagnostic {
    int zone = 0;
    float solAirMean = 0.0f;
    float netArea = 0.0f;
    float insideTemp = 0.0f;
    float windowArea = 0.0f;
    float insideGlassTemp = 0.0f;
    float totalSolar = 0.0f;
    float exposure = 0.0f;
};

// Level 6 and above: the hour's weather, at the start of the hour.
void writeDiagnosticWeatherLine(EngineStorage& s, const LoadCalc& lc, int month);

// Level 6 and above: one surface, after the surface pass has taken it.
void writeDiagnosticSurfaceLine(EngineStorage& s, const LoadCalc& lc, const SurfaceDiagnostic& d);

// Level 5: the zone's temperatures and moisture balance; level 6 and above:
// its loads and, in "Tavo$.hry", its set points and enthalpies. Written
// right after the zone's humidity step.
void writeDiagnosticZoneLines(EngineStorage& s, const LoadCalc& lc, int z, int month);

} // namespace tavo
