/*
 * Writes section IV of the main report, which lists each zone's design heating and cooling figures
 * per floor and then the building totals. zoneDesign turns one zone's input and its
 * load-calculation state into per-floor I-P figures. writeDesignData writes the page start, the
 * project block and the headings, then calls zoneDesign for each zone read. For each zone it
 * converts the figures to SI when the report asks for it, writes the row and adds floors times
 * each figure into the totals. In the same loop it adds the zone's lighting and HVAC first costs
 * and its maintenance cost into the ReportState.
 */
#include "engine/loads/rpt_design.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

#include <algorithm>

namespace tavo {

// Every load and air figure is divided by the floor count, so the zone's row shows one floor. The
// caller multiplies by floors again to build totals.
ZoneDesign zoneDesign(const EngineStorage& s, const LoadCalc& lc, int z)
{
    const Zone& zn = s.zones[static_cast<std::size_t>(z)];
    const ZoneState& zs = lc.zone(z);
    ZoneDesign d;
    // A zone the building matrix does not list counts as one floor.
    d.floors = std::max(zn.floors, 1);
    // floors is at least 1, so the divisions by m below never divide by zero.
    const float m = static_cast<float>(d.floors);
    d.area = zn.floorArea / m;
    // The peak heating with outside air, in Btuh, becomes kBtuh per floor. It stays negative for a
    // loss.
    d.heatingLoad = zs.peakHeatingWithOA / m / 1000.0f;
    // Heating kBtuh is negated and divided by 3.413 to give a positive kW figure. For example, -50
    // kBtuh gives 14.65 kW.
    d.electricHeating = -d.heatingLoad / 3.413f;
    // Air from load over 1.08 times the supply-minus-72 difference. For example, -50 kBtuh at a
    // 100 F supply gives -(-50000 / 30.24) = 1653 CFM. A supply of exactly 72 gives 0 instead of
    // dividing by zero.
    d.heatingAir = -ratioOrZero(d.heatingLoad * 1000.0f, (zs.heatingSupplyF - 72.0f) * 1.08f);
    d.hotWater = -d.heatingLoad / 10.0f;
    d.coolingLoad = zs.peakCoolingLoad / m / 1000.0f;
    // 12 kBtuh per ton, so 60 kBtuh per floor gives 5 tons.
    d.tons = d.coolingLoad / 12.0f;
    // The larger of the calculated maximum supply and zn.loads[3] sizes the air, the air changes
    // and the duct.
    const float supply = std::max(zs.maxSupplyCfm, zn.loads[3]);
    d.supplyAir = supply / m;
    // Multiplying back by m uses the whole zone's air against the whole zone's volume. For
    // example, 500 CFM per floor on 2 floors into 20000 gives 3.0. A zero volume gives 0.
    d.airChanges = ratioOrZero(d.supplyAir * 60.0f * m, zs.volume);
    // CFM times 144 over 700. For example, 700 CFM per floor gives 144 sq.in.
    d.ductArea = d.supplyAir * 144.0f / 700.0f;
    return d;
}

void writeDesignData(EngineStorage& s, const LoadCalc& lc, ReportState& rs)
{
    OutFile& out = s.files.sim;
    // One switch picks both the unit headings and the per-row conversions.
    const bool si = siReport(s);
    const RunConstants& run = lc.run();
    writePageStart(s, out, ReportSection::IV);
    writeProjectBlock(s, out, run.clockHour, run.clockMinute);

    out.line();
    out.line(FixedLine().T(32).A("Floor").T(41).A(".......DESIGN HEATING LOAD........").T(77)
                 .A("..........DESIGN COOLING LOAD..........").T(126).A("ECONO.").str());
    out.line(FixedLine().A("ZONE").T(32).A("Area").T(43).A("Load").T(49).A("Elec Htg").T(59).A("Air Htg").T(69).A("HW Htg")
                 .T(79).A("Load").T(85).A("SHRs(ratios)").T(99).A("Cap.").T(104).A("Sup.Air").T(113).A("AC/").T(117)
                 .A(si ? "Duct Ar." : "Duct Area").T(127).A("CLG").str());
    if (si)
        out.line(FixedLine().A(" NO.  ZONE NAME(*)").T(31).A(" (sq.m.)").T(41).A("  (kW) ").T(51).A("(kW)").T(60).A("(L/S)")
                     .T(69).A("(L/S)").T(77).A("  (kW) ").T(85).A("Room   Coil").T(98).A("(TONS)").T(105).A("(L/S)").T(113)
                     .A("Hr.").T(117).A("(Sq.Cm.)").T(126).A("(Hrs)").str());
    else
        out.line(FixedLine().A(" NO.  ZONE NAME(*)").T(31).A("(sq.ft.)").T(41).A("(kBtuh)").T(51).A("(kW)").T(60).A("(CFM)")
                     .T(69).A("(GPM)").T(77).A("(kBtuh)").T(85).A("Room   Coil").T(98).A("(TONS)").T(105).A("(CFM)").T(113)
                     .A("Hr.").T(117).A("(Sq.In.)").T(126).A("(Hrs)").str());
    out.line(std::string(131, '*'));

    // Sums over zones in double: no zone's place in the file moves them.
    double totH = 0, totElec = 0, totHAir = 0, totHw = 0, totC = 0, totTons = 0, totS = 0, totDuct = 0;
    double roomSum = 0, coilSum = 0, weightSum = 0, airSum = 0, volumeSum = 0;
    float econ = 0;
    // Zones are indexed from 1. A count of 0 or less writes no rows and leaves every total at 0.
    const int zones = std::clamp(s.zonesRead, 0, MaxZones);
    for (int z = 1; z <= zones; ++z) {
        const Zone& zn = s.zones[static_cast<std::size_t>(z)];
        const ZoneState& zs = lc.zone(z);
        // Tons for pricing use the whole zone's peak in Btuh, not the per-floor figure.
        const float zoneTons = zs.peakCoolingLoad / 12000.0f;
        // Lighting cost times the zone's full floor area, not the per-floor area.
        rs.lightingFirstCost += zn.lightingCost * zn.floorArea;
        rs.hvacFirstCost += zoneTons * zn.firstCost;
        rs.hvacMaintenanceCost += zoneTons * zn.maintenanceCost;

        ZoneDesign d = zoneDesign(s, lc, z);
        // Air and volume are summed in I-P before any conversion. That keeps the total air-change
        // rate the same in both unit systems.
        airSum += std::max(zs.maxSupplyCfm, zn.loads[3]);
        volumeSum += zs.volume;
        // Economizer hours take the largest zone value rather than a sum.
        econ = std::max(econ, zs.freeCoolingHours);
        const float m = static_cast<float>(d.floors);
        // The conversion comes after the I-P figures and before the sums, so the totals come out
        // in report units. Electric heating (kW) and tons need no conversion.
        if (si) {
            d.heatingLoad *= kKBtuhToKw;
            d.coolingLoad *= kKBtuhToKw;
            d.heatingAir *= kCfmToLs;
            d.supplyAir *= kCfmToLs;
            d.hotWater *= kGpmToLs;
            d.ductArea *= kSqInToSqCm;
            d.area *= kSqFtToSqM;
        }
        totH += m * d.heatingLoad;
        totElec += m * d.electricHeating;
        totHAir += m * d.heatingAir;
        totHw += m * d.hotWater;
        totC += m * d.coolingLoad;
        totTons += m * d.tons;
        totS += m * d.supplyAir;
        totDuct += m * d.ductArea;
        // Each zone's two ratios are weighted by its whole cooling load. The unit factor cancels
        // in the ratio at the end.
        roomSum += m * zs.sensibleRatio * d.coolingLoad;
        coilSum += m * zs.envelopeShare * d.coolingLoad;
        weightSum += m * d.coolingLoad;

        FixedLine l;
        l.A(padRight(zn.numberText, 5));
        // The name of a multi-floor zone is cut to 13 characters to make room for its floor count.
        // The asterisk refers to the notes line.
        if (d.floors <= 1)
            l.A(padRight(zn.name, 20));
        else
            l.A(padRight(zn.name, 13)).A(" (x").I(d.floors, 3).A(")*");
        l.T(28).F(d.area, 9, 0).X(1).F(d.heatingLoad, 9, 1).F(d.electricHeating, 9, 1).F(d.heatingAir, 9, 0)
            .F(d.hotWater, 9, 1).F(d.coolingLoad, 9, 1).X(1).F(zs.sensibleRatio, 5, 2).F(zs.envelopeShare, 7, 2)
            .F(d.tons, 7, 1).F(d.supplyAir, 8, 0).F(d.airChanges, 5, 1).F(d.ductArea, 8, 0).F(zs.freeCoolingHours, 7, 0);
        out.line(l.str());
        // A blank line follows every fifth zone number.
        if (z % 5 == 0) out.line();
    }

    const float room = ratioOrZero(roomSum, weightSum);
    const float coil = ratioOrZero(coilSum, weightSum);
    // The sensible part is the weighted ratio times the total cooling load, and the latent part is
    // the remainder. For example, a room ratio of 0.8 and a total of 100 give 80 sensible and 20
    // latent.
    const float sensibleRoom = room * totC;
    const float sensibleCoil = coil * totC;
    const float airChanges = ratioOrZero(airSum * 60.0f, volumeSum);
    out.line(std::string(131, '='));
    out.line(FixedLine()
                 .A("TOTAL OF ALL ZONES:").T(28)
                 .F(s.building.floorArea * (si ? kSqFtToSqM : 1.0f), 9, 0).X(1).F(totH, 9, 1).F(totElec, 9, 1)
                 .F(totHAir, 9, 0).F(totHw, 9, 1).F(totC, 9, 1).X(1).F(room, 5, 2).F(coil, 7, 2).F(totTons, 7, 1)
                 .F(totS, 8, 0).F(airChanges, 5, 1).F(totDuct, 8, 0).F(econ, 7, 0)
                 .str());
    // Adding 0.5 before the truncating cast rounds the figure to the nearest whole value.
    out.line(FixedLine().T(49).A("Total Sensible Load Only:").T(76).A("Room=>").I(static_cast<long long>(sensibleRoom + 0.5f), 7)
                 .I(static_cast<long long>(sensibleCoil + 0.5f), 7).A(" <=Coil").str());
    out.line(FixedLine().T(49).A("  Total Latent Load Only:").T(76).A("Room=>")
                 .I(static_cast<long long>(totC - sensibleRoom + 0.5f), 7)
                 .I(static_cast<long long>(totC - sensibleCoil + 0.5f), 7).A(" <=Coil").str());
    out.line(std::string(131, '='));
    out.line("* Notes: Multi-story zone loads have been multiplied by values shown to derive Totals.");
    out.line(FixedLine().T(10).A("Totals shown for SHR (Sensible Heat Ratios) are weighted averages - not totals.").str());
    out.line(std::string(131, '='));
}

} // namespace tavo
