/*
 * Turns the year's accumulated energy into the closing block of section III of the main report:
 * site energy by end use, whole-building site and source energy with per-area intensities, and
 * emissions from the year's gas and electricity. endUses feeds both buildingPerformance and the
 * disaggregation lines, so every figure reads the same year state and report state. SI reports
 * scale MBtu to GJ only as they print.
 */
#include "engine/loads/rpt_annual.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

namespace tavo {

namespace {
// Btu in a kWh over a million: 10,000 kWh gives 34.13 MBtu.
constexpr float kKwhToMBtu = 0.003413f;
// Applied to the electric end uses, already in MBtu, when they are added into source energy;
// heating and water source figures come from the year state as they are.
constexpr float kSourceFactor = 3.07647f;
} // namespace

EndUses endUses(const LoadCalc& lc, const ReportState& rs)
{
    const YearState& y = lc.yearState();
    EndUses e;
    e.heating = y.heatingSite;
    e.water = y.waterSite;
    e.cooling = y.coolingKwh * kKwhToMBtu;
    e.fans = rs.year.fanKwh * kKwhToMBtu;
    // Indoor lighting from the load calculation and outdoor lighting from the report state share
    // one column.
    e.lights = (y.lightingKwh + rs.year.outdoorLightingKwh) * kKwhToMBtu;
    e.receptacles = y.receptacleKwh * kKwhToMBtu;
    return e;
}

BuildingPerformance buildingPerformance(const LoadCalc& lc, const ReportState& rs)
{
    const EndUses e = endUses(lc, rs);
    const YearState& y = lc.yearState();
    const float area = lc.run().totalZoneArea;
    BuildingPerformance p;
    // Site energy comes from the metered electric and gas totals, not from the end-use sum:
    // 100,000 kWh and 200 MBtu of gas give 341.3 + 200 = 541.3 MBtu, and on 10,000 sq.ft. the
    // ×1000 from MBtu to kBtu makes 54.1 kBtu/sq.ft.
    p.site = rs.year.electricKwh * kKwhToMBtu + rs.year.gas;
    p.siteIntensity = ratioOrZero(p.site, area) * 1000.0f;
    p.source = y.heatingSource + y.waterSource + (e.cooling + e.fans + e.lights + e.receptacles) * kSourceFactor;
    p.sourceIntensity = ratioOrZero(p.source, area) * 1000.0f;
    return p;
}

void writeDisaggregationAndImpacts(EngineStorage& s, const LoadCalc& lc, const ReportState& rs)
{
    OutFile& out = s.files.sim;
    const bool si = siReport(s);
    const RunConstants& run = lc.run();
    const EndUses e = endUses(lc, rs);
    const float k = si ? kMBtuToGJ : 1.0f;
    const float savings = lc.yearState().daylightSavingsKwh;

    out.line();
    out.line(FixedLine().A("DISAGGREGATION:").T(19).A("Heating").T(28).A("H. Water").T(39).A("Cooling").T(52).A("Fans")
                 .T(60).A("Lights  Receptacles").T(86).A("| Outdoor Light kWh=").F(rs.year.outdoorLightingKwh, 9, 0).str());
    {
        FixedLine l;
        l.A(si ? "Site GJoules =" : "Site MBtus =").T(16);
        // Six width-10 columns in the header's order, each scaled to GJ for SI reports.
        for (float v : {e.heating, e.water, e.cooling, e.fans, e.lights, e.receptacles}) l.F(v * k, 10, 1);
        l.T(86).A("| Daylight Savings =").F(savings, 9, 0).A(" kWh or $").F(savings * run.elecPrice, 8, 0);
        out.line(l.str());
    }

    const BuildingPerformance p = buildingPerformance(lc, rs);
    const float ki = si ? kKBtuSqFtToMJSqM : 1.0f;
    out.line(FixedLine()
                 .A("WHOLE-BLDG PERFORMANCE:  Site Line")
                 .F(p.site * k, 8, 0).A(si ? " GJ   (" : " MBtu (").F(p.siteIntensity * ki, 7, 1)
                 .A(si ? " MJ/sq.m.)    ...... Source Line" : " kBtu/sq.ft.) ...... Source Line")
                 .F(p.source * k, 8, 0).A(si ? " GJ   (" : " MBtu (").F(p.sourceIntensity * ki, 7, 1)
                 .A(si ? " MJ/sq.m.)" : " kBtu/sq.ft.)")
                 .str());
    out.line(std::string(132, '='));
    // SI reports leave out this blank line.
    if (!si) out.line();

    out.line();
    out.line("E N V I R O N M E N T A L   I M P A C T S   *** ");
    out.line("ANNUAL Greenhouse Gas Emissions in TONS of Carbon Dioxide (CO-2), Sulphur Dioxide (SO-2), "
             "and Nitrous Oxides (NOx):");
    out.line(FixedLine().A("ON-SITE HEATING (FOSSIL FUEL):").T(72).A("ELECTRIC POWER PLANT EMISSIONS:").str());
    const std::string rule = FixedLine().rep('-', 59).T(72).rep('-', 60).str();
    out.line(rule);
    const char* units = si ? "METRIC TONNES OF:" : "SHORT TONS OF:";
    out.line(FixedLine().A("HEATING FUEL").T(35).A(units, 18).T(72).A("PLANT FUEL").T(106).A(units, 18).str());
    out.line(FixedLine().A("OPTION*").T(23).A("     CO-2         SO-2         NOx").T(72).A("OPTION*").T(94)
                 .A("     CO-2         SO-2         NOx").str());
    out.line(rule);
    const char* fuels[3] = {"GAS ", "OIL ", "COAL"};
    for (std::size_t f = 0; f < 3; ++f) {
        const auto& ef = run.emissionFactors[f];
        FixedLine l;
        l.A(fuels[f]).T(21);
        // Factors 0–2 of each fuel apply to the year's gas and factors 3–5 to its kWh, so each row
        // shows both an on-site and a power-plant option.
        for (std::size_t i = 0; i < 3; ++i) l.F(rs.year.gas * ef[i], 13, 5);
        l.T(72).A(fuels[f]).T(92);
        for (std::size_t i = 3; i < 6; ++i) l.F(rs.year.electricKwh * ef[i], 13, 5);
        out.line(l.str());
    }
    out.line(FixedLine().A("* Use only one fuel.  These are options.").T(72)
                 .A("Hydro/Nuclear/Other .........Zero Emissions.........").str());
    out.line(std::string(131, '='));
}

} // namespace tavo
