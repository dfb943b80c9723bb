/*
 * Writes the central plant block that ends section III. plantBreakdown copies eleven peak and
 * annual load components from the yearly peak record and the year state. It adds a twelfth
 * category, the residual that makes each column match its plant total, and computes each
 * category's percent share. writeCentralPlantLoads prints the twelve rows, the plant totals,
 * capacity, air quantities and the dates of the peak records. It also stores the plant tons, the
 * lights share of the cooling peak and the economizer hours in the ReportState, where the cost
 * breakdown reads them.
 */
#include "engine/loads/rpt_plant.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

#include <algorithm>

namespace tavo {

namespace {

// Entry 0 is empty so that indexes 1..12 match the Slots used for the categories.
const char* const kCategoryNames[13] = {"",
                                        "ROOF",
                                        "WALLS",
                                        "WINDOWS TRANSMISSION",
                                        "WINDOWS SOLAR",
                                        "LIGHTS AND EQUIPMENT",
                                        "PEOPLE SENSIBLE",
                                        "PEOPLE LATENT",
                                        "VENTILATION (SENSIBLE)",
                                        "VENTILATION (LATENT)",
                                        "INFILTRATION (SENSIBLE)",
                                        "INFILTRATION (LATENT)",
                                        "MASS STORAGE LAG EFFECT"};

// Day, month text and hour of one record; month 0 means it never occurred.
void dateTime(FixedLine& l, int day, int month, int hour, const std::string& ampm, int monthWidth, bool rightJustifyName)
{
    // A month outside 1..12 prints day and hour as 0 and N.A. in place of the month and the AM/PM
    // text. A name that is not right-justified gets a trailing space before padding.
    const bool none = month < 1 || month > 12;
    std::string text = none ? "N.A." : std::string(MonthNames[static_cast<std::size_t>(month - 1)]);
    if (!none && !rightJustifyName) text += ' ';
    l.I(none ? 0 : day, 3).A(" ").A(text, monthWidth).I(none ? 0 : hour, 3).A(" ").A(none ? "N.A." : ampm, 4);
}

} // namespace

PlantBreakdown plantBreakdown(const EngineStorage& s, const LoadCalc& lc, const ReportState& rs)
{
    const YearState& y = lc.yearState();
    const YearPeakDb& yp = s.yearPeak;
    PlantBreakdown b;
    auto& PH = b.peakHeating;
    auto& PC = b.peakCooling;
    auto& AH = b.annualHeating;
    auto& AC = b.annualCooling;
    // Only components 1..11 are copied; slot 12 is derived below.
    for (std::size_t k = 1; k <= 11; ++k) {
        PH[k] = yp.components[k];
        PC[k] = y.peakCoolingComponents[k];
        AH[k] = y.heatingComponents[k];
        AC[k] = y.coolingComponents[k];
    }
    // Peaks arrive in Btuh and become kBtuh. The annual loads in rs.year are already MBtu.
    const float PHL = yp.heatingLoadWithOa / 1000.0f;
    const float PCL = y.peakCoolingLoad / 1000.0f;
    const float AHL = rs.year.heatingLoad;
    const float ACL = rs.year.coolingLoad;
    b.plantHeating = PHL;
    b.plantCooling = PCL;
    b.annualCoolingLoad = ACL;
    // The annual heating total is shown negated, and as 0 when there was no peak heating load.
    b.annualHeatingShown = PHL == 0.0f ? 0.0f : -AHL;

    const int zones = std::clamp(s.zonesRead, 0, MaxZones);
    for (int z = 1; z <= zones; ++z) {
        // Economizer hours take the largest zone value. Cooling air sums each zone's calculated
        // maximum supply, without the zn.loads[3] comparison used in section IV.
        b.economizerHours = std::max(b.economizerHours, lc.zone(z).freeCoolingHours);
        b.coolingAir += lc.zone(z).maxSupplyCfm;
    }
    b.tons = PCL / 12.0f;
    // A zero tonnage gives 0 rather than a division by zero.
    b.areaPerTon = ratioOrZero(lc.run().totalZoneArea, b.tons);
    // A fixed 50 takes the place of the zone's supply-minus-72 difference. For example, -540 kBtuh
    // gives 540000 / 54 = 10000 CFM.
    b.heatingAir = PHL == 0.0f ? 0.0f : -(PHL * 1000.0f) / (50.0f * 1.08f);

    // SAC and SAH are signed sums; the other four sum only the gains for cooling or the magnitudes
    // of the losses for heating.
    float SAC = 0, SAH = 0, PCpos = 0, PHneg = 0, ACpos = 0, AHneg = 0;
    for (std::size_t k = 1; k <= 11; ++k) {
        SAC += AC[k];
        SAH += AH[k];
        if (PC[k] > 0.0f) PCpos += PC[k];
        if (PH[k] < 0.0f) PHneg += -PH[k];
        if (AC[k] > 0.0f) ACpos += AC[k];
        if (AH[k] < 0.0f) AHneg += -AH[k];
    }
    // The residual makes the annual cooling column add up to the total. For example, a total of
    // 100 and components summing to 95 leave 5.
    AC[12] = ACL - SAC;
    if (AC[12] > 0.0f) ACpos += AC[12];
    // The peak cooling residual is taken against the positive components only.
    PC[12] = PCL - PCpos;
    if (PC[12] > 0.0f) PCpos += PC[12];
    AH[12] = -AHL - SAH;
    if (AH[12] < 0.0f) AHneg += -AH[12];
    // PHL is negative, so the residual is the loss sum minus the plant loss. For example, losses
    // of 120 against a plant load of -100 give +20, a gain, which the loss sum does not take.
    PH[12] = PHneg + PHL;
    if (PH[12] < 0.0f) PHneg += -PH[12];
    // A floor of 0.01 keeps each share finite when a column holds no gains or no losses.
    ACpos = std::max(ACpos, 0.01f);
    PCpos = std::max(PCpos, 0.01f);
    AHneg = std::max(AHneg, 0.01f);
    PHneg = std::max(PHneg, 0.01f);

    // Each denominator below is positive: a loss adds its own magnitude.
    for (std::size_t k = 1; k <= 12; ++k) {
        // For example, with a total of 100, a cooling entry of -10 shows -10 / 110 = -9.1 percent.
        b.annualCoolingShare[k] = AC[k] >= 0.0f ? 100.0f * AC[k] / ACpos : 100.0f * AC[k] / (ACL - AC[k]);
        b.peakCoolingShare[k] = PC[k] >= 0.0f ? 100.0f * PC[k] / PCpos : 100.0f * PC[k] / (PCL - PC[k]);
        b.annualHeatingShare[k] = AH[k] <= 0.0f ? 100.0f * AH[k] / AHneg : 100.0f * AH[k] / (AHL + AH[k]);
        b.peakHeatingShare[k] = PH[k] <= 0.0f ? 100.0f * PH[k] / PHneg : 100.0f * PH[k] / (-PHL + PH[k]);
        // A category without a peak heating value also has its annual heating and share cleared.
        // AH refers into b, so the printed value is cleared too.
        if (PH[k] == 0.0f) {
            AH[k] = 0.0f;
            b.annualHeatingShare[k] = 0.0f;
        }
    }
    return b;
}

void writeCentralPlantLoads(EngineStorage& s, const LoadCalc& lc, ReportState& rs)
{
    const PlantBreakdown b = plantBreakdown(s, lc, rs);
    // These three values are kept in the ReportState for the cost breakdown.
    rs.plantTons = b.tons;
    rs.peakLightsKbtuh = b.peakCooling[kLightsEquipment];
    rs.economizerHours = b.economizerHours;

    OutFile& out = s.files.sim;
    const bool si = siReport(s);
    // kp converts peak kBtuh to kW and ka converts annual MBtu to GJ; both are 1 in I-P.
    const float kp = si ? kKBtuhToKw : 1.0f;
    const float ka = si ? kMBtuToGJ : 1.0f;
    const YearPeakDb& yp = s.yearPeak;
    const YearState& y = lc.yearState();

    out.line();
    out.line("P E A K   A N D   A N N U A L   H E A T I N G / C O O L I N G   L O A D S  (For CENTRAL PLANT):");
    out.line(std::string(95, '-'));
    out.line(FixedLine().A("P E A K   G A I N / L O S S").T(72).A("A N N U A L   G A I N / L O S S").str());
    out.line(FixedLine().rep('-', 59).T(72).rep('-', 59).str());
    out.line(FixedLine().A("LOAD CATEGORIES").T(30).A(si ? "GAIN/LOSS at Design Temp. (kW)" : "GAIN/LOSS at Design Temp.(kBtuh)")
                 .T(72).A("LOAD CATEGORIES").T(101).A(si ? "ANNUAL GAIN/LOSS (GJ)" : "ANNUAL GAIN/LOSS       (MBtu)").str());
    out.line(FixedLine().rep('-', 24).T(30).rep('-', 30).T(72).rep('-', 24).T(101).rep('-', 30).str());
    out.line(FixedLine().T(30).A("HEATING  %TOT    COOLING  %TOT").T(101).A("HEATING  %TOT    COOLING  %TOT").str());
    out.line();
    for (std::size_t k = 1; k <= 12; ++k) {
        out.line(FixedLine()
                     .A(kCategoryNames[k]).T(26)
                     .F(b.peakHeating[k] * kp, 11, 2).F(b.peakHeatingShare[k], 6, 1)
                     .F(b.peakCooling[k] * kp, 11, 2).F(b.peakCoolingShare[k], 6, 1)
                     .T(72).A(kCategoryNames[k]).T(97)
                     .F(b.annualHeating[k] * ka, 11, 2).F(b.annualHeatingShare[k], 6, 1)
                     .F(b.annualCooling[k] * ka, 11, 2).F(b.annualCoolingShare[k], 6, 1)
                     .str());
    }
    out.line(FixedLine().rep('-', 24).T(30).rep('-', 13).T(45).rep('-', 15).T(72).rep('-', 24).T(101).rep('-', 13)
                 .T(116).rep('-', 15).str());
    out.line(FixedLine()
                 .A("CENTRAL PLANT LOAD(**)").T(26)
                 .F(b.plantHeating * kp, 11, 2).A(si ? " kW   " : " kBtuh").F(b.plantCooling * kp, 11, 2).A(si ? " kW   " : " kBtuh")
                 .T(72).A("TOTAL ANNUAL LOADS").T(97)
                 .F(b.annualHeatingShown * ka, 11, 2).A(si ? " GJ   " : " MBtu ").F(b.annualCoolingLoad * ka, 11, 2)
                 .A(si ? " GJ   " : " MBtu ")
                 .str());
    out.line(FixedLine().T(43).A("(").F(b.tons, 9, 1).A("  TONS)").T(72).A("VENT (ECONOMIZER) COOLING").T(114)
                 .F(b.economizerHours, 9, 0).T(128).A("HRS").str());
    // Area per ton uses the exact square-foot factor, unlike the area columns of section IV.
    out.line(FixedLine().T(43).A("(").F(b.areaPerTon * (si ? kSqFtToSqMExact : 1.0f), 8, 0)
                 .A(si ? " Sq.m./TON )" : " Sq.ft./TON)").str());
    out.line("** NOTE: Central Plant Heating and Cooling Peak load and supply air will not equal the sum of the loads of"
             " the individual zone");
    out.line(FixedLine().T(10).A("air handlers, since the peak loads in the individual zones do not all occur simultaneously.").str());
    out.line(std::string(130, '-'));
    out.line();
    out.line("PEAK LOAD CONDITIONS for Central Plant (not for Air Side Room loads):");
    out.line(FixedLine().T(34).A("HEATING").T(50).A("COOLING").str());
    const float kc = si ? kCfmToLs : 1.0f;
    const char* airUnit = si ? "L/S  " : "CFM  ";
    out.line(FixedLine().A("  TOTAL AIR SUPPLY").T(27).F(b.heatingAir * kc, 10, 1).A("  ").A(airUnit)
                 .F(b.coolingAir * kc, 10, 1).A("  ").A(airUnit).str());

    // A record that never happened: every hour had a cooling load, or none had.
    const bool heatingSeen = yp.minDb < 999.0f;
    // A cooling record exists only if some hour's peak cooling load was above zero.
    const bool coolingSeen = y.peakCoolingLoad > 0.0f;
    // With no record, the design dry-bulb prints as 0 before any Celsius conversion.
    const float heatDb = heatingSeen ? yp.minDb : 0.0f;
    const float coolDb = coolingSeen ? y.peakCoolingDb : 0.0f;
    out.line(FixedLine().A("  OUTDOOR DESIGN DB").T(31).F(si ? toCelsius(heatDb) : heatDb, 6, 1).T(39).A(si ? "DEG C" : "DEG F")
                 .T(48).F(si ? toCelsius(coolDb) : coolDb, 6, 1).T(56).A(si ? "DEG C" : "DEG F").str());
    FixedLine when;
    // The tab column and the month-name width both depend on the units.
    when.A("  PEAK LOAD DATE/TIME").T(si ? 29 : 30);
    dateTime(when, yp.minDay, heatingSeen ? yp.minMonth : 0, yp.minHour, yp.minAmPm, si ? 4 : 3, false);
    when.A(si ? " " : "  ");
    // In SI only, the cooling month name is right-justified with no trailing space.
    dateTime(when, yp.peakCoolDay, coolingSeen ? yp.peakCoolMonth : 0, yp.peakCoolHour, yp.peakCoolAmPm, si ? 4 : 3, si);
    out.line(when.str());
    out.line(std::string(130, '-'));
}

} // namespace tavo
