/*
 * Writes section III of the main report, one line per simulated month plus two year-closing lines.
 * monthFigures turns the load calculation's month state into I-P figures: MBtu, kWh, kW and
 * dollars. monthSummaryLine formats those figures and converts to SI only for printing.
 * writeMonthlySummary runs at each month end. It prints the line and records the efficiency
 * counters for the next month's difference, then adds the figures into the ReportState's annual
 * sums. At the end of the run, writeAnnualTotals reads those sums and the load calculation's year
 * state to write the TOT and ($) lines.
 */
#include "engine/loads/rpt_monthly.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

#include <algorithm>

namespace tavo {

namespace {

// truncated drops the fraction; rounded adds 0.5 first, so 2.5 prints as 3 and 2.4 as 2.
long long truncated(float v) { return static_cast<long long>(v); }
long long rounded(float v) { return static_cast<long long>(v + 0.5f); }

const char* monthText(int month)
{
    return month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month - 1)] : "   ";
}

} // namespace

// Steps and rates are indexed from 1, and the step count is capped at MaxDemandSteps. For example,
// with limits 100 and 200 at rates 10 and 8, a 150 kW peak costs 100*10 + 50*8 = 1400. A 250 kW
// peak costs 1000 + 800 + 50*8 = 2200.
float demandCharge(float peakKw, const DemandRates& rates)
{
    const int n = std::min<int>(rates.steps, MaxDemandSteps);
    if (n <= 0) return 0.0f;
    float d = 0.0f;
    for (int i = 1; i <= n; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const float x = std::min(peakKw, rates.kwLimit[ii]);
        if (i == 1)
            d = x * rates.costPerKw[1];
        else
            d += (x - rates.kwLimit[ii - 1]) * rates.costPerKw[ii];
        // Stops at the first step whose limit covers the peak, so later steps add nothing.
        if (peakKw <= rates.kwLimit[ii]) return d;
    }
    const auto nn = static_cast<std::size_t>(n);
    // Reached only when the peak exceeds every limit; the excess is billed at the last step's
    // rate.
    return d + (peakKw - rates.kwLimit[nn]) * rates.costPerKw[nn];
}

// dayWeight scales only the HVAC fuel and the HVAC electricity; lights, fans and demand are taken
// unscaled.
MonthFigures monthFigures(const EngineStorage& s, const LoadCalc& lc, const ReportState& rs, float dayWeight)
{
    const MonthState& m = lc.monthState();
    const RunConstants& run = lc.run();
    MonthFigures f;
    // Water heating is divided by 1000 while the loads below are scaled by 1e-6; MonthFigures
    // holds all of them as MBtu.
    f.waterHeating = m.waterHeating / 1000.0f;
    f.spaceHeating = m.heatingPerCop * 0.000001f;
    f.heatingLoad = m.heatingLoad * 0.000001f;
    f.solarGain = m.usefulSolar * 0.000001f;
    f.coolingLoad = m.coolingLoad * 0.000001f;
    f.gas = m.hvacFuel * dayWeight / 1000.0f;
    f.gasCost = run.gasPricePerMBtu * f.gas;
    f.lightsKwh = m.lightsReceptaclesKwh + rs.year.outdoorLightingKwh;
    f.fanKwh = m.fanKwh;
    // Electric energy is the weighted HVAC electricity plus lights and fan kWh.
    f.electricKwh = m.hvacElectricity * dayWeight + f.lightsKwh + m.fanKwh;
    f.peakDemand = m.peakElectric;
    f.demandCharge = demandCharge(m.peakElectric, s.demand);
    // Energy at the flat price plus the stepped demand charge.
    f.electricCost = f.electricKwh * run.elecPrice + f.demandCharge;
    f.bill = f.gasCost + f.electricCost;
    // Cost per unit of building floor area; a zero area gives 0.
    f.costPerArea = ratioOrZero(f.bill, s.building.floorArea);
    // For example, a heating load of 3 MBtu with 1 MBtu of solar gain gives 1 / 4 = 0.25. No
    // heating load gives 0.
    f.solarFraction = f.heatingLoad > 0.0f ? f.solarGain / (f.heatingLoad + f.solarGain) : 0.0f;
    // The load calculation's efficiency sum and count run on; this month's
    // share is what was added since the last month end.
    const int countBase = m.afternoonEffCount >= rs.afternoonEffCountAtMonthEnd ? rs.afternoonEffCountAtMonthEnd : 0;
    const float sumBase = m.afternoonEffCount >= rs.afternoonEffCountAtMonthEnd ? rs.afternoonEffSumAtMonthEnd : 0.0f;
    // If the counter has dropped below the stored value, the whole count is taken as this month's.
    // Otherwise, for example, a stored 40 and a current 70 give 30 samples.
    const int count = m.afternoonEffCount - countBase;
    f.averageEfficiency = count > 0 ? (m.afternoonEffSum - sumBase) / static_cast<float>(count) : 0.0f;
    // Rounded to a whole kWh here, so the annual cooling kWh is a sum of rounded months.
    f.coolingKwh = static_cast<float>(rounded(m.coolingKwh));
    f.fullLoadCoolingHours = m.fullLoadCoolingHours;
    f.fanHours = m.fanHours;
    return f;
}

// k applies only to MBtu figures; kWh, hours, kW and dollars print unchanged. The cost per area
// turns from per sq.ft. to per sq.m.
std::string monthSummaryLine(int month, const MonthFigures& f, bool si)
{
    const float k = si ? kMBtuToGJ : 1.0f;
    FixedLine l;
    l.A(monthText(month))
        .F(f.spaceHeating * k, 9, 1)
        .F(f.solarFraction, 8, 2)
        .I(truncated(f.waterHeating * k), 10)
        .I(truncated(f.coolingKwh), 9)
        .I(truncated(f.fanKwh), 9)
        .I(truncated(f.lightsKwh), 9)
        .I(truncated(f.fullLoadCoolingHours), 7)
        .I(truncated(f.fanHours), 7)
        .I(truncated(f.gas * k), 8)
        .I(truncated(f.gasCost), 8)
        .I(truncated(f.peakDemand), 7)
        .I(truncated(f.electricKwh), 10)
        .I(truncated(f.electricCost), 9)
        .I(truncated(f.bill), 9)
        .F(f.costPerArea * (si ? kPerSqFtToPerSqM : 1.0f), 7, 2);
    return l.str();
}

void writeMonthlySummary(EngineStorage& s, const LoadCalc& lc, ReportState& rs, int month, float dayWeight)
{
    // The figures must be taken before the counters are stored below. Storing them first would
    // make this month's efficiency count zero.
    const MonthFigures f = monthFigures(s, lc, rs, dayWeight);
    const MonthState& m = lc.monthState();
    // These stored values become the base that the next month's average subtracts.
    rs.afternoonEffSumAtMonthEnd = m.afternoonEffSum;
    rs.afternoonEffCountAtMonthEnd = m.afternoonEffCount;

    s.files.monitor.line(FixedLine()
                             .A("  ckWh,TempSys,comphr,EERave = ")
                             .F(f.coolingKwh, 11, 1).F(lc.run().designLoadSum, 11, 1)
                             .F(f.fullLoadCoolingHours, 11, 1).F(f.averageEfficiency, 11, 1)
                             .str());
    s.files.sim.line(monthSummaryLine(month, f, siReport(s)));
    s.files.monitor.line(FixedLine().T(33).A(monthText(month)).A(" Completed.").str());

    // The annual sums take the I-P figures, never printed SI values.
    AnnualSums& y = rs.year;
    y.spaceHeating += f.spaceHeating;
    y.heatingLoad += f.heatingLoad;
    y.solarGain += f.solarGain;
    y.waterHeating += f.waterHeating;
    y.coolingLoad += f.coolingLoad;
    y.coolingKwh += f.coolingKwh;
    y.fanKwh += f.fanKwh;
    y.electricKwh += f.electricKwh;
    y.electricCost += f.electricCost;
    y.demandCharges += f.demandCharge;
    y.gas += f.gas;
    y.fullLoadCoolingHours += f.fullLoadCoolingHours;
    y.fanHours += f.fanHours;
    y.peakDemandSum += f.peakDemand;
}

void writeAnnualTotals(EngineStorage& s, const LoadCalc& lc, const ReportState& rs)
{
    const AnnualSums& y = rs.year;
    const YearState& ys = lc.yearState();
    const RunConstants& run = lc.run();
    const bool si = siReport(s);
    const float k = si ? kMBtuToGJ : 1.0f;
    // The annual solar fraction needs both a heating load and a solar gain above zero.
    const float solarFraction = y.heatingLoad > 0.0f && y.solarGain > 0.0f ? y.solarGain / (y.heatingLoad + y.solarGain) : 0.0f;
    // Lights here come from the year state's lighting and receptacle totals, not from summing the
    // monthly lightsKwh.
    const float lights = ys.lightingKwh + y.outdoorLightingKwh + ys.receptacleKwh;
    const float gasCost = y.gas * run.gasPricePerMBtu;
    const float bill = gasCost + y.electricCost;

    OutFile& out = s.files.sim;
    out.line(std::string(132, '='));
    // The tab to column 88 leaves the gas cost column blank. Peak demand is the sum of the monthly
    // peaks, and the cost columns are left to the ($) line.
    out.line(FixedLine()
                 .A("TOT")
                 .F(y.spaceHeating * k, 9, 1)
                 .F(solarFraction, 8, 2)
                 .I(rounded(y.waterHeating * k), 10)
                 .I(rounded(y.coolingKwh), 9)
                 .I(rounded(y.fanKwh), 9)
                 .I(rounded(lights), 9)
                 .I(rounded(y.fullLoadCoolingHours), 7)
                 .I(rounded(y.fanHours), 7)
                 .I(rounded(y.gas * k), 8)
                 .T(88)
                 .I(rounded(y.peakDemandSum), 7)
                 .I(rounded(y.electricKwh), 10)
                 .str());
    // Heating and water costs come from the year state. The cooling cost prices the rounded annual
    // cooling kWh and then truncates. The tab to column 80 puts the gas cost under its column, and
    // the demand charges fall under the peak demand column.
    out.line(FixedLine()
                 .A("($)")
                 .I(rounded(ys.heatingCost), 9)
                 .T(21)
                 .I(rounded(ys.waterCost), 10)
                 .I(truncated(static_cast<float>(rounded(y.coolingKwh)) * run.elecPrice), 9)
                 .I(rounded(y.fanKwh * run.elecPrice), 9)
                 .I(rounded(lights * run.elecPrice), 9)
                 .T(80)
                 .I(rounded(gasCost), 8)
                 .I(rounded(y.demandCharges), 7)
                 .I(rounded(y.electricKwh * run.elecPrice), 10)
                 .I(rounded(y.electricCost), 9)
                 .I(rounded(bill), 9)
                 .F(ratioOrZero(bill, s.building.floorArea) * (si ? kPerSqFtToPerSqM : 1.0f), 7, 2)
                 .str());
}

} // namespace tavo
