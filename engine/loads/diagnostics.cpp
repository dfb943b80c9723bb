/*
 * Writes fixed-column diagnostic lines whose output depends on the detail level that setup reads
 * from "detail.hry". The weather and surface lines appear at level 6 and above. The zone lines
 * write three balance lines at exactly level 5, or the load lines plus one line in "Tavo$.hry" at
 * level 6 and above. Every writer only reads the hour, month and zone state through LoadCalc and
 * EngineStorage and changes nothing but the output files.
 */
#include "engine/loads/diagnostics.h"

#include "engine/driver/fixedcol.h"

#include <algorithm>

namespace tavo {

void writeDiagnosticWeatherLine(EngineStorage& s, const LoadCalc& lc, int month)
{
    // Levels below 6, including the default 0 when no detail file exists, write nothing.
    if (lc.run().detailFlag < 6) return;
    const HourWeather& w = s.weather;
    s.files.tst.line(FixedLine()
                         .A(" Date=").I(month, 3).I(w.dayOfMonth, 3).I(lc.hourState().hourOfDay, 3)
                         .A(" DN").F(w.directNormal, 5, 0).A(" DFH").F(w.diffuseHorizontal, 5, 0)
                         .A(" DH").F(w.totalHorizontal, 5, 0).A(" DB").F(w.dryBulb, 5, 1).A(" DP").F(w.dewPoint, 5, 1)
                         .A(" RH").F(w.relHumidity, 5, 1).A(" WV").F(w.wind, 5, 1).A(" PB").F(w.pressure, 5, 2)
                         .A(" CC").F(w.cloudCover, 4, 1)
                         .str());
}

void writeDiagnosticSurfaceLine(EngineStorage& s, const LoadCalc& lc, const SurfaceDiagnostic& d)
{
    if (lc.run().detailFlag < 6) return;
    OutFile& out = s.files.tst;
    // The column heading is repeated before every surface's values, one pair of lines per call.
    out.line(std::string("   TIM   ZN      DB   TEave      AW     TSI      AG ") + "    TGI     SOL      GT");
    out.line(FixedLine()
                 .A(" ").I(lc.hourState().hourOfDay, 5).I(d.zone, 5)
                 .F(s.weather.dryBulb, 8, 1).F(d.solAirMean, 8, 1).F(d.netArea, 8, 1).F(d.insideTemp, 8, 1)
                 .F(d.windowArea, 8, 1).F(d.insideGlassTemp, 8, 1).F(d.totalSolar, 8, 1).F(d.exposure, 8, 1)
                 .str());
}

namespace {

// Writes three lines for the zone: temperatures and areas, the moisture-balance terms in the #
// fields, then the humidity densities and ratios.
void balanceLines(EngineStorage& s, const LoadCalc& lc, int z)
{
    const HourWeather& w = s.weather;
    const Zone& zn = s.zones[static_cast<std::size_t>(z)];
    const ZoneState& zs = lc.zone(z);
    const HourState& h = lc.hourState();
    const MoistureBalance& m = h.moistureBalance;
    OutFile& out = s.files.tst;
    out.line(FixedLine()
                 .A(" TM").I(h.hourOfDay, 3).F(w.dryBulb, 5, 0).A("DB").F(zs.massTemp, 5, 0).A("Mass")
                 .F(zs.outdoorAirCfm, 6, 0).A("CFMV  Told-Tbal-TI").F(h.previousAirTemp, 5, 0).F(h.floatTempF, 5, 0)
                 .F(zs.airTemp, 5, 0).A("DP").F(zs.dewPoint, 5, 0).A("ZAREA").F(zn.floorArea, 5, 0)
                 .A(" surfin").F(zs.interiorArea, 6, 0)
                 .A(" xsurf").F(s.stats.meanDb[static_cast<std::size_t>(std::clamp(lc.monthState().month, 1, 12))] >= 65.0f
                                    ? zs.areaS : zs.areaW, 6, 0)
                 .A(" tawi-uag-airr").F(zs.insideSurfaceTA, 8, 0).F(zs.glassUA, 8, 0).F(zs.capacitance, 8, 0)
                 .A(" ConvPeopLts").F(h.internalConvective, 8, 0)
                 .str());
    out.line(FixedLine()
                 .A(" ").F(m.moisture, 5, 1).A("#Tot").F(m.infiltration, 5, 1).A("#inf").F(m.people, 5, 1).A("#peop")
                 .F(m.air, 5, 1).A("#supp").F(zs.dryAirMass, 6, 1).A("#air").F(zs.volume, 6, 0).A("Rvol")
                 .F(w.specificVolume, 5, 1).A("SPV").F(zs.balanceHumidityRatio, 7, 4).A("WW")
                 .str());
    out.line(FixedLine()
                 .A(" ").F(h.humidityDensity, 9, 3).F(m.density, 9, 3).F(m.airCfm, 9, 3).F(h.evapDewPointF, 9, 3)
                 .F(h.evapSupplyF, 9, 3).F(h.zoneHumidityRatio, 9, 3).F(h.zoneSpecificVolume, 9, 3)
                 .str());
}

// The first line holds the total load and components 1..8. Components 9..11 follow on a second
// line from column 50. The "Tavo$.hry" line then gives set points, enthalpies and the zone's
// maximum supply flow.
void loadLines(EngineStorage& s, const LoadCalc& lc, int z, int month)
{
    const HourWeather& w = s.weather;
    const ZoneState& zs = lc.zone(z);
    const HourState& h = lc.hourState();
    FixedLine loads;
    loads.A(" Mon/Day=").I(month, 4).I(w.dayOfMonth, 4).I(h.hourOfDay, 4).A(" I/O Temps=").F(zs.airTemp, 5, 0)
        .F(w.dryBulb, 5, 0).A(" Loads=").F(zs.totalLoad, 9, 0);
    for (std::size_t k = 1; k <= 8; ++k) loads.F(zs.components[k], 9, 0);
    s.files.tst.line(loads.str());
    // The last three components continue on a line of their own, under the first load fields.
    FixedLine rest;
    rest.T(50);
    for (std::size_t k = 9; k <= 11; ++k) rest.F(zs.components[k], 9, 0);
    s.files.tst.line(rest.str());

    s.files.hry.line(FixedLine()
                         .A(" ZN=").I(z, 2).A(" tup=").F(h.coolingSetpointF, 4, 0).A(" tbot=").F(h.heatingSetpointF, 4, 0)
                         .A(" ti=").F(zs.airTemp, 4, 0).A(" Hext=").F(w.enthalpy, 6, 2).A(" Hint=").F(h.zoneEnthalpy, 6, 2)
                         .A(" CFM=").F(zs.maxSupplyCfm, 7, 0)
                         .str());
}

} // namespace

void writeDiagnosticZoneLines(EngineStorage& s, const LoadCalc& lc, int z, int month)
{
    const int detail = lc.run().detailFlag;
    // A zone number outside 1..MaxZones writes nothing at any level.
    if (z < 1 || z > MaxZones) return;
    // Level 5 writes only the balance lines and level 6 or more only the load lines, never both.
    if (detail == 5)
        balanceLines(s, lc, z);
    else if (detail >= 6)
        loadLines(s, lc, z, month);
}

} // namespace tavo
