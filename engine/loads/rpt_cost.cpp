/*
 * Prices the building over its economic life and writes section VII. costBreakdown escalates first
 * costs over the span between the reference and construction years and turns one year's gas,
 * electricity and maintenance into present worth with PWIF. The writer checks every cost against
 * its print field before writing anything, then prints the parameters and cost lines; both the
 * check and the table call costBreakdown, so they see the same figures.
 */
#include "engine/loads/rpt_cost.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tavo {

// Closed form of the sum of ((1+esc)/(1+rate))^t for t from 1 to n; with esc 0, rate 0.10 and n 10
// it gives 10 × (1 − 0.3855) ≈ 6.14.
float PWIF(float esc, float rate, float n)
{
    // Equal rates make every term 1, so the sum is n, where the general formula would divide by
    // zero.
    if (esc == rate) return n;
    return ((1.0f + esc) / (rate - esc)) * (1.0f - std::pow((1.0f + esc) / (1.0f + rate), n));
}

CostBreakdown costBreakdown(const EngineStorage& s, const LoadCalc& lc, const ReportState& rs)
{
    const EconomicParams& e = s.economics;
    const BuildingData& b = s.building;
    const RunConstants& run = lc.run();
    const float years = b.constructionYear - b.referenceYear;
    // With escalation 0.03 over 2 years the factor is 1.03² = 1.0609; a negative span gives a
    // factor below 1.
    const float fc = std::pow(1.0f + e.costEscalation, years);
    const float fg = std::pow(1.0f + e.gasEscalation, years);
    const float fe = std::pow(1.0f + e.elecEscalation, years);

    CostBreakdown c;
    c.structural = b.constructionCost * b.floorArea * fc;
    c.lighting = rs.lightingFirstCost * fc;
    c.hvac = rs.hvacFirstCost * fc;
    // Maintenance stays out of the first cost and enters only through its present worth.
    const float maintenance = rs.hvacMaintenanceCost * fc;
    // Wall and glazing costs are used as given, without escalation.
    c.walls = run.wallInsulationCost;
    c.windows = run.glazingCost;
    c.pwMaintenance = PWIF(e.costEscalation, e.discountRate, e.economicLife) * maintenance;
    // Gas is priced per MBtu while electricity arrives as the year's cost; each is escalated at
    // its own rate before PWIF.
    const float gasCost = rs.year.gas * run.gasPricePerMBtu * fg;
    const float electricCost = rs.year.electricCost * fe;
    c.pwGas = PWIF(e.gasEscalation, e.discountRate, e.economicLife) * gasCost;
    c.pwElectric = PWIF(e.elecEscalation, e.discountRate, e.economicLife) * electricCost;
    c.firstCost = c.structural + c.lighting + c.hvac + c.walls + c.windows;
    c.pwOperation = c.pwGas + c.pwElectric + c.pwMaintenance;
    c.presentWorth = c.firstCost + c.pwOperation;
    return c;
}

namespace {

// A cost its field cannot hold would print as asterisks, a result no one can
// read: the run stops instead, naming the economics that priced the cost.
void checkCostFields(const CostBreakdown& c, float area)
{
    const struct {
        const char* what;
        float dollars;
        int width;
        const char* inputs;
    } fields[] = {
        {"THE STRUCTURAL COST", c.structural, 10, "THE CONSTRUCTION COST AND THE BUILDING COST ESCALATION"},
        {"THE LIGHTING COST", c.lighting, 10, "THE BUILDING COST ESCALATION"},
        {"THE HVAC COST", c.hvac, 10, "THE BUILDING COST ESCALATION"},
        {"THE PRESENT WORTH OF GAS", c.pwGas, 10, "THE GAS / OIL COST AND ITS ESCALATION"},
        {"THE PRESENT WORTH OF ELECTRICITY", c.pwElectric, 10, "THE ELECTRIC COST AND ITS ESCALATION"},
        {"THE PRESENT WORTH OF MAINTENANCE", c.pwMaintenance, 10, "THE BUILDING COST ESCALATION"},
        {"THE TOTAL 1ST COST", c.firstCost, 10, "THE COSTS AND THE BUILDING COST ESCALATION"},
        {"THE TOTAL PW OF O & M", c.pwOperation, 10, "THE ENERGY COSTS AND ESCALATIONS"},
        {"THE TOTAL PRESENT WORTH", c.presentWorth, 11, "THE COSTS AND ESCALATIONS"},
    };
    // Tests both printed columns, the total in its width and the per-area figure in width 12, by
    // formatting each and looking for overflow asterisks.
    for (const auto& f : fields) {
        const bool fits = fmtF(f.dollars, f.width, 0).find('*') == std::string::npos &&
                          fmtF(ratioOrZero(f.dollars, area), 12, 2).find('*') == std::string::npos;
        if (!fits)
            throw std::runtime_error(std::string(f.what) + " (" + fmtE(f.dollars, 10, 3).substr(1) +
                                     " $) DOES NOT FIT ITS FIELD OF THE LIFE-CYCLE COST REPORT; CHECK " + f.inputs +
                                     " OF THE ECONOMICS.");
    }
}

}  // namespace

void writeCostBreakdown(EngineStorage& s, const LoadCalc& lc, const ReportState& rs)
{
    OutFile& out = s.files.sim;
    const bool si = siReport(s);
    const RunConstants& run = lc.run();
    const EconomicParams& e = s.economics;
    // Runs before writePageStart, so an oversize cost stops the run with nothing of section VII
    // written; the area must match the one the table divides by.
    checkCostFields(costBreakdown(s, lc, rs), s.building.floorArea * (si ? kSqFtToSqM : 1.0f));
    writePageStart(s, out, ReportSection::VII);
    writeProjectBlock(s, out, run.clockHour, run.clockMinute);

    out.line();
    out.line(FixedLine().T(10).A("LIFE CYCLE COSTS ARE IN TERMS OF PRESENT WORTH (PW) USING THE FOLLOWING PARAMETERS:").str());
    out.line(FixedLine().T(12).A("YEAR OF BUILDING PROJECT CONSTRUCTION:").T(56).I(s.projectYear, 6).str());
    out.line(FixedLine().T(12).A("REFERENCE YEAR FOR PRESENT WORTH CALCULATION:").T(56).I(s.runDate.year, 6).str());
    out.line(FixedLine().T(12).A("PROJECT ECONOMIC LIFE =").T(56).F(e.economicLife, 6, 1).A(" YEARS").str());
    const std::pair<const char*, float> rates[4] = {{"ANNUAL INTEREST RATE (DISCOUNT RATE) =", e.discountRate},
                                                    {"ANNUAL BUILDING MATERIALS ESCALATION RATE =", e.costEscalation},
                                                    {"ANNUAL ELECTRIC COST ESCALATION RATE =", e.elecEscalation},
                                                    {"ANNUAL FOSSIL FUEL COST ESCALATION RATE =", e.gasEscalation}};
    // Rates are held as fractions and printed as percents: 0.035 prints as 3.5.
    for (const auto& [label, rate] : rates)
        out.line(FixedLine().T(12).A(label).T(56).F(rate * 100.0f, 6, 1).A(" %").str());
    out.line();
    out.line(FixedLine().T(45).A("TOTAL $").T(56)
                 .A(si ? " $/Sq.m.of building floor area." : " $/Sq.ft.of building floor area.").str());
    out.line(FixedLine().T(43).rep('=', 10).T(56).rep('=', 33).str());

    const CostBreakdown c = costBreakdown(s, lc, rs);
    const float area = s.building.floorArea * (si ? kSqFtToSqM : 1.0f);
    const float wallArea = run.grossWallArea * (si ? kSqFtToSqM : 1.0f);
    const float windowArea = run.grossWindowArea * (si ? kSqFtToSqM : 1.0f);
    const char* areaUnit = si ? " Sq.m.)" : " Sq.ft.)";
    // Every cost row puts dollars at column 42 in width 10 and the per-area figure in width 12,
    // the widths checkCostFields tests.
    auto money = [&](FixedLine& l, float dollars) { l.T(42).F(dollars, 10, 0).F(ratioOrZero(dollars, area), 12, 2); };
    const std::string equals = FixedLine().T(42).rep('=', 24).str();

    FixedLine l1;
    l1.T(10).A("STRUCTURAL (").F(area, 9, 0).A(areaUnit).T(41).A("$");
    money(l1, c.structural);
    out.line(l1.str());
    FixedLine l2;
    l2.T(10).A("LIGHTING").T(21).A("(").F(rs.peakLightsKbtuh / 3.4f, 7, 0).A(" kW)");
    money(l2, c.lighting);
    out.line(l2.str());
    FixedLine l3;
    l3.T(10).A("HVAC").T(21).A("(").F(rs.plantTons, 7, 0).A(" Tons)");
    money(l3, c.hvac);
    out.line(l3.str());
    FixedLine l4;
    l4.T(10).A("WALLS/ROOF (").F(wallArea, 10, 0).A(areaUnit);
    money(l4, c.walls);
    // Walls and windows also show cost per unit of their own area.
    l4.T(66).A("(OR").F(ratioOrZero(c.walls, wallArea), 9, 2).A(" per unit area of wall/roof surface.)");
    out.line(l4.str());
    FixedLine l5;
    l5.T(10).A("WINDOWS    (").F(windowArea, 10, 0).A(areaUnit);
    money(l5, c.windows);
    l5.T(66).A("(OR").F(ratioOrZero(c.windows, windowArea), 9, 2).A(" per unit area of window glazing.)");
    out.line(l5.str());
    out.line(equals);
    FixedLine l6;
    l6.T(10).A("TOTAL 1ST COST").T(41).A("$");
    money(l6, c.firstCost);
    out.line(l6.str());
    out.line();
    out.line(FixedLine().T(10).A("PRESENT WORTH OF").str());
    out.line(FixedLine().T(10).A("FUTURE ENERGY COSTS:").str());
    for (const auto& [label, value] : {std::pair<const char*, float>{"GAS", c.pwGas}, {"ELEC", c.pwElectric},
                                       {"MAINT", c.pwMaintenance}}) {
        FixedLine l;
        l.T(33).A(label);
        money(l, value);
        out.line(l.str());
    }
    out.line(equals);
    out.line();
    FixedLine l7;
    l7.T(10).A("TOTAL PW OF O & M");
    money(l7, c.pwOperation);
    out.line(l7.str());
    out.line(equals);
    out.line();
    FixedLine l8;
    // Starting at column 41 with width 11 ends on the same column as the width-10 fields from 42,
    // allowing one more digit while keeping the figures aligned.
    l8.T(10).A("TOTAL PRESENT WORTH").T(40).A("$").T(41).F(c.presentWorth, 11, 0).F(ratioOrZero(c.presentWorth, area), 12, 2);
    out.line(l8.str());
    out.line(equals);
}

} // namespace tavo
