// Report layout against golden text written from the column rules: page
// starts, the project block, headings and data lines of known values, in
// I-P and SI units.
#include "rptfixture.h"

#include "engine/loads/rpt_comfort.h"
#include "engine/loads/rpt_cost.h"
#include "engine/loads/rpt_demand.h"
#include "engine/loads/rpt_design.h"
#include "engine/loads/rpt_layout.h"
#include "engine/loads/rpt_monthly.h"
#include "engine/loads/rpt_plant.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

// A run after its set-up pass, with the main report reopened empty.
struct SetUpRun : ReportedRun {
    // The units are set before setup() so the set-up pass sees them. Sim$.out is then reopened
    // after the pass, so each test reads only what its own writer produced.
    explicit SetUpRun(const std::string& name, bool si) : ReportedRun(name)
    {
        b.s->reportUnits = si ? "SI" : "IP";
        setup();
        b.s->files.sim.close();
        // Opened in b.dir, the same directory lines() reads from.
        b.s->files.sim.open("Sim$.out", b.dir);
    }
    std::vector<std::string> sim() { return lines("Sim$.out"); }
};

// The page number is raised before it is printed, so 7 gives PAGE 8 and then PAGE 9. Each page
// start writes a form feed line, the title padded to 114 columns with the page field, and a dash
// line as long as the title's text. out[9] is left unchecked.
TEST(ReportLayout, PageStartAndProjectBlock)
{
    SetUpRun r("rpt_page", false);
    EngineStorage& s = *r.b.s;
    s.pageNumber = 7;
    writePageStart(s, s.files.sim, ReportSection::IV);
    // 9 and 5 are an hour and minute, the same pair the later tests take from clockHour and
    // clockMinute.
    writeProjectBlock(s, s.files.sim, 9, 5);
    writePageStart(s, s.files.sim, ReportSection::VII);
    const auto out = r.sim();
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(out[0], "\f");
    EXPECT_EQ(out[1], pad("IV.  D E S I G N   D A T A   F O R   H V A C   Z O N E S:", 114) + ".... PAGE  8 ....");
    EXPECT_EQ(out[2], blanks(5) + std::string(52, '-'));
    const auto block = expectedProjectBlock(9, 5);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(out[3 + i], block[i]) << "project line " << i + 1;
    EXPECT_EQ(out[10], pad("VII.  C O S T   B R E A K D O W N :", 114) + ".... PAGE  9 ....");
    EXPECT_EQ(out[11], blanks(6) + std::string(29, '-'));
    EXPECT_EQ(out[12], "");
}

MonthFigures knownMonth()
{
    MonthFigures f;
    f.spaceHeating = 12.34f;
    f.solarFraction = 0.25f;
    f.waterHeating = 5.9f;
    f.coolingKwh = 1234;
    f.fanKwh = 456.7f;
    f.lightsKwh = 7890.2f;
    f.fullLoadCoolingHours = 123.9f;
    f.fanHours = 300.5f;
    f.gas = 45.6f;
    f.gasCost = 456;
    f.peakDemand = 87.9f;
    f.electricKwh = 12345.6f;
    f.electricCost = 1500.7f;
    f.bill = 1956.7f;
    f.costPerArea = 1.9567f;
    return f;
}

// The month number picks the name, 1 as JAN and 12 as DEC. In SI, heating 12.34 × 1.055 ≈ 13.0 GJ,
// water heating 5.9 → 6, gas 45.6 → 48. The cost per area 1.9567 × 10.764 ≈ 21.06.
TEST(ReportLayout, MonthLineColumns)
{
    //             1-3    4-12         13-20       21-30          31-39        40-48        49-57
    const std::string ip = "JAN" "     12.3" "    0.25" "         5" "     1234" "      456" "     7890"
                           //  58-64      65-71     72-79       80-87      88-94     95-104        105-113      114-122     123-129
                           "    123" "    300" "      45" "     456" "     87" "     12345" "     1500" "     1956" "   1.96";
    EXPECT_EQ(monthSummaryLine(1, knownMonth(), false), ip);
    // SI: heating, water heating and gas in GJ, cost per sq.m.; the rest as in I-P.
    const std::string si = "DEC" "     13.0" "    0.25" "         6" "     1234" "      456" "     7890"
                           "    123" "    300" "      48" "     456" "     87" "     12345" "     1500" "     1956" "  21.06";
    EXPECT_EQ(monthSummaryLine(12, knownMonth(), true), si);
}

// Annual sums with fractions that test rounding on the closing lines.
void knownYear(ReportState& rs)
{
    AnnualSums& y = rs.year;
    y.spaceHeating = 100.04f;
    y.heatingLoad = 80;
    y.solarGain = 20;
    y.waterHeating = 10.6f;
    y.coolingKwh = 5000;
    y.fanKwh = 1000.4f;
    y.fullLoadCoolingHours = 400.6f;
    y.fanHours = 2000;
    y.gas = 50.2f;
    y.peakDemandSum = 120.4f;
    y.electricKwh = 20000;
    y.electricCost = 2100;
    y.demandCharges = 100;
}

// The year line rounds where the month line truncates: water heating 10.6 gives 11 and full-load
// hours 400.6 give 401. In SI the first column is 100.04 × 1.055 ≈ 105.5 and gas is 50.2 → 53.
TEST(ReportLayout, AnnualClosingLines)
{
    for (bool si : {false, true}) {
        SetUpRun r(si ? "rpt_tot_si" : "rpt_tot_ip", si);
        knownYear(r.rs);
        writeAnnualTotals(*r.b.s, *r.calc, r.rs);
        const auto out = r.sim();
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0], std::string(132, '='));
        // Space heating, water heating and gas once in GJ for SI; the rest as in I-P.
        const std::string tot = std::string("TOT") + (si ? "    105.5" : "    100.0") + "    0.20" + (si ? "        11" : "        11")
                              + "     5000" + "     1000" + "        0" + "    401" + "   2000" + (si ? "      53" : "      50")
                              + blanks(8) + "    120" + "     20000";
        EXPECT_EQ(out[1], tot) << (si ? "SI" : "IP");
        // The energy rate is (2100 − 100) / 20000 = 0.1 $/kWh. That gives cooling 5000 × 0.1 = 500
        // and fans 1000 × 0.1 = 100. The total is 502 + 2100 = 2602, and 2602 / 1000 gives 2.60
        // per sq.ft. or 28.01 per sq.m.
        const std::string cost = std::string("($)") + "        0" + blanks(8) + "         0" + "      500" + "      100" + "        0"
                               + blanks(22) + "     502" + "    100" + "      2000" + "     2100" + "     2602"
                               + (si ? "  28.01" : "   2.60");
        EXPECT_EQ(out[2], cost) << (si ? "SI" : "IP");
    }
}

// The steps are cumulative limits, each charged at its own rate. For example 150 gives 100 × 5 +
// 50 × 4 = 700, and 250 gives 500 + 150 × 4 = 1100. With no steps the charge is 0 whatever the
// peak.
TEST(ReportLayout, DemandChargeSteps)
{
    DemandRates one;
    one.steps = 1;
    one.kwLimit[1] = 100;
    one.costPerKw[1] = 5;
    EXPECT_FLOAT_EQ(demandCharge(150, one), 750);   // the last rate also applies above the last limit
    DemandRates two;
    two.steps = 2;
    two.kwLimit[1] = 100;
    two.kwLimit[2] = 200;                            // cumulative after the set-up pass
    two.costPerKw[1] = 5;
    two.costPerKw[2] = 4;
    const struct { float peak, charge; } cases[] = {{150, 700}, {80, 400}, {200, 900}, {250, 1100}, {0, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(demandCharge(c.peak, two), c.charge) << c.peak;
    EXPECT_FLOAT_EQ(demandCharge(500, DemandRates{}), 0);
}

// When escalation equals the interest rate, every ratio term is 1 and the factor is exactly the
// number of years. That case is checked with zero tolerance.
TEST(ReportLayout, PresentWorthFactor)
{
    // Uniform series present worth, (1 - (1 + i)^-n) / i, and its escalated form.
    const struct { float esc, rate, years, expected, tol; } cases[] = {
        {0.0f, 0.03f, 25, 17.413f, 0.0005f},
        {0.0f, 0.05f, 20, 12.462f, 0.0005f},
        {0.0f, 0.07f, 10, 7.024f, 0.0005f},
        {0.0f, 0.10f, 30, 9.427f, 0.0005f},
        {0.03f, 0.03f, 20, 20.0f, 0.0f},
        {0.02f, 0.05f, 10, 8.556f, 0.001f},    // sum over k of (1.02/1.05)^k
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PWIF(c.esc, c.rate, c.years), c.expected, c.tol) << c.esc << " " << c.rate << " " << c.years;
}

// First costs are divided by the floor area. Structural 100 × 1000 = 100000, lighting 2000 / 1000
// = 2.00, HVAC 5000 / 1000 = 5.00, total 107000. The SI column divides by 92.9 instead, e.g. 2000
// / 92.9 = 21.53. Page 5 becomes PAGE 6.
TEST(ReportLayout, CostSectionWithKnownCosts)
{
    for (bool si : {false, true}) {
        SetUpRun r(si ? "rpt_cost_si" : "rpt_cost_ip", si);
        EngineStorage& s = *r.b.s;
        s.building.constructionCost = 100;    // $ per sq.ft., floor area 1000
        s.economics.economicLife = 25;
        s.economics.discountRate = 0.03f;
        r.rs.lightingFirstCost = 2000;
        r.rs.hvacFirstCost = 5000;
        r.rs.plantTons = 3;
        r.rs.peakLightsKbtuh = 34;
        s.pageNumber = 5;
        writeCostBreakdown(s, *r.calc, r.rs);
        const auto out = r.sim();
        ASSERT_GE(out.size(), 40u);
        EXPECT_EQ(out[1], pad("VII.  C O S T   B R E A K D O W N :", 114) + ".... PAGE  6 ....");
        const auto block = expectedProjectBlock(r.calc->run().clockHour, r.calc->run().clockMinute);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(out[4 + i], block[i]);
        EXPECT_EQ(out[10], "");
        EXPECT_EQ(out[11], blanks(9) + "LIFE CYCLE COSTS ARE IN TERMS OF PRESENT WORTH (PW) USING THE FOLLOWING PARAMETERS:");
        EXPECT_EQ(out[12], blanks(11) + pad("YEAR OF BUILDING PROJECT CONSTRUCTION:", 44) + "  2020");
        // The value field replaces the label's closing colon.
        EXPECT_EQ(out[13], blanks(11) + "REFERENCE YEAR FOR PRESENT WORTH CALCULATION" + "  2024");
        EXPECT_EQ(out[14], blanks(11) + pad("PROJECT ECONOMIC LIFE =", 44) + "  25.0 YEARS");
        EXPECT_EQ(out[15], blanks(11) + pad("ANNUAL INTEREST RATE (DISCOUNT RATE) =", 44) + "   3.0 %");
        EXPECT_EQ(out[20], blanks(44) + "TOTAL $" + blanks(4)
                               + (si ? " $/Sq.m.of building floor area." : " $/Sq.ft.of building floor area."));
        EXPECT_EQ(out[21], blanks(42) + std::string(10, '=') + blanks(3) + std::string(33, '='));
        if (si) {
            // 1000 sq.ft. = 92.9 sq.m.; 100000 $ / 92.9 = 1076.43 $ per sq.m.
            EXPECT_EQ(out[22], blanks(9) + "STRUCTURAL (" + "      93." + " Sq.m.)" + blanks(3) + "$" + "   100000." + "     1076.43");
        } else {
            EXPECT_EQ(out[22], blanks(9) + "STRUCTURAL (" + "    1000." + " Sq.ft.)" + blanks(2) + "$" + "   100000." + "      100.00");
        }
        // The peak of 34 kBtuh prints as 10 kW, since 34 / 3.412 ≈ 9.96 shown with no decimals.
        EXPECT_EQ(out[23], blanks(9) + pad("LIGHTING", 11) + "(" + "    10." + " kW)" + blanks(9) + "     2000." + (si ? "       21.53" : "        2.00"));
        EXPECT_EQ(out[24], blanks(9) + pad("HVAC", 11) + "(" + "     3." + " Tons)" + blanks(7) + "     5000." + (si ? "       53.82" : "        5.00"));
        // No walls and no windows: the unit costs print 0.00, not a division by zero.
        EXPECT_NE(out[25].find("(OR     0.00 per unit area of wall/roof surface.)"), std::string::npos) << out[25];
        EXPECT_NE(out[26].find("(OR     0.00 per unit area of window glazing.)"), std::string::npos) << out[26];
        EXPECT_EQ(out[28], blanks(9) + pad("TOTAL 1ST COST", 31) + "$" + "   107000." + (si ? "     1151.78" : "      107.00"));
        EXPECT_EQ(out.back(), blanks(41) + std::string(24, '='));
        // The expected present worth equals the first cost, 107000, and closes the section above
        // the final rule.
        EXPECT_EQ(out[out.size() - 2], blanks(9) + pad("TOTAL PRESENT WORTH", 30) + "$" + "    107000." + (si ? "     1151.78" : "      107.00"));
    }
}

// Season 1 runs JAN to MAR. A steady 100 kBtuh of space heating prints as 100.0, or 100 / 3.412 ≈
// 29.3 in kW. Each profile takes two lines of 12 hours, out[12] and out[13].
TEST(ReportLayout, SeasonalProfilesWithKnownAverages)
{
    for (bool si : {false, true}) {
        SetUpRun r(si ? "rpt_season_si" : "rpt_season_ip", si);
        for (std::size_t h = 1; h <= 24; ++h) {
            r.rs.seasonal[1][1][h] = 100;  // kBtuh
            r.rs.seasonal[1][3][h] = static_cast<float>(h);
        }
        writeSeasonalProfiles(*r.b.s, *r.calc, r.rs);
        const auto out = r.sim();
        const std::string title = "VI.  S E A S O N A L   A V E R A G E   H O U R L Y   D E M A N D   P R O F I L E S :";
        EXPECT_EQ(out[1], pad(title, 114) + ".... PAGE  2 ....");
        EXPECT_EQ(out[2], blanks(5) + std::string(79, '-'));
        EXPECT_EQ(out[9], blanks(6) + "KEY:" + blanks(1) + "S = SPACE HEATING" + blanks(5) + "W = WATER HEATING" + blanks(5)
                              + "A = AIR CONDITIONING" + blanks(5) + "O = OTHER ELECTRICAL (LIGHTS, FANS AND EQUIPMENT)");
        EXPECT_EQ(out[10], "");
        EXPECT_EQ(out[11], blanks(6) + "PROFILES FOR SEASON FROM JAN TO MAR :");
        std::string heat;
        for (int h = 0; h < 12; ++h) heat += si ? "     29.3" : "    100.0";
        EXPECT_EQ(out[12], blanks(8) + (si ? "S (kW   )" : "S (kBtuh)") + blanks(2) + heat);
        EXPECT_EQ(out[13], blanks(19) + heat);
        EXPECT_EQ(out[14], " ");
        // Air conditioning is labelled in kW in both unit systems, so the hour values 1 to 12
        // print unchanged.
        EXPECT_EQ(out[18], blanks(8) + "A (kW   )" + blanks(2) + "      1.0      2.0      3.0      4.0      5.0      6.0"
                               + "      7.0      8.0      9.0     10.0     11.0     12.0");
    }
}

// With nothing accumulated, every category's peak, annual figure and share must print 0. The loop
// at the end checks that no line carries nan or inf.
TEST(ReportLayout, CentralPlantWithoutAnyLoad)
{
    for (bool si : {false, true}) {
        SetUpRun r(si ? "rpt_plant_si" : "rpt_plant_ip", si);
        writeCentralPlantLoads(*r.b.s, *r.calc, r.rs);
        const auto out = r.sim();
        ASSERT_EQ(out.size(), 35u);
        EXPECT_EQ(out[34], std::string(130, '-'));
        EXPECT_EQ(out[1], "P E A K   A N D   A N N U A L   H E A T I N G / C O O L I N G   L O A D S  (For CENTRAL PLANT):");
        EXPECT_EQ(out[5], pad("LOAD CATEGORIES", 29) + (si ? pad("GAIN/LOSS at Design Temp. (kW)", 42) : pad("GAIN/LOSS at Design Temp.(kBtuh)", 42))
                              + pad("LOAD CATEGORIES", 29) + (si ? "ANNUAL GAIN/LOSS (GJ)" : "ANNUAL GAIN/LOSS       (MBtu)"));
        // Every category 0: the shares are 0.0, not a division by zero.
        const std::string zeros = "       0.00   0.0       0.00   0.0";
        EXPECT_EQ(out[9], pad("ROOF", 25) + zeros + blanks(12) + pad("ROOF", 25) + zeros);
        EXPECT_EQ(out[20], pad("MASS STORAGE LAG EFFECT", 25) + zeros + blanks(12) + pad("MASS STORAGE LAG EFFECT", 25) + zeros);
        // A year without any hour simulated: neither record happened.
        const std::string na = si ? "  0 N.A.  0 N.A." : "  0 N.A  0 N.A.";
        // The not-available text and its spacing differ between I-P and SI, and the golden lines
        // keep both forms as written.
        EXPECT_EQ(out[33], pad("  PEAK LOAD DATE/TIME", si ? 28 : 29) + na + (si ? " " : "  ") + na);
        for (const auto& l : out) {
            EXPECT_EQ(l.find("nan"), std::string::npos) << l;
            EXPECT_EQ(l.find("inf"), std::string::npos) << l;
        }
    }
}

TEST(ReportLayout, DesignDataHeadingAndZoneLine)
{
    for (bool si : {false, true}) {
        SetUpRun r(si ? "rpt_design_si" : "rpt_design_ip", si);
        writeDesignData(*r.b.s, *r.calc, r.rs);
        const auto out = r.sim();
        EXPECT_EQ(out[1], pad("IV.  D E S I G N   D A T A   F O R   H V A C   Z O N E S:", 114) + ".... PAGE  2 ....");
        EXPECT_EQ(out[9], "");
        EXPECT_EQ(out[10], blanks(31) + "Floor" + blanks(4) + ".......DESIGN HEATING LOAD........" + blanks(2)
                               + "..........DESIGN COOLING LOAD.........." + blanks(10) + "ECONO.");
        if (si)
            EXPECT_EQ(out[12], " NO.  ZONE NAME(*)" + blanks(12) + " (sq.m.)" + blanks(2) + "  (kW) " + blanks(3) + "(kW)" + blanks(5)
                                   + "(L/S)" + blanks(4) + "(L/S)" + blanks(3) + "  (kW) " + blanks(1) + "Room   Coil" + blanks(2)
                                   + "(TONS)" + blanks(1) + "(L/S)" + blanks(3) + "Hr." + blanks(1) + "(Sq.Cm.)" + blanks(1) + "(Hrs)");
        else
            EXPECT_EQ(out[12], " NO.  ZONE NAME(*)" + blanks(12) + "(sq.ft.)" + blanks(2) + "(kBtuh)" + blanks(3) + "(kW)" + blanks(5)
                                   + "(CFM)" + blanks(4) + "(GPM)" + blanks(3) + "(kBtuh)" + blanks(1) + "Room   Coil" + blanks(2)
                                   + "(TONS)" + blanks(1) + "(CFM)" + blanks(3) + "Hr." + blanks(1) + "(Sq.In.)" + blanks(1) + "(Hrs)");
        EXPECT_EQ(out[13], std::string(131, '*'));
        // Zone 1: 1000 sq.ft., no peak yet; every load column 0.
        const std::string area = si ? "      93." : "    1000.";
        // Only the first 95 columns of the zone line are compared. The 1000 sq.ft. floor prints as
        // 93 sq.m. in SI.
        EXPECT_EQ(out[14].substr(0, 95), "1-1  " + pad("Office", 20) + blanks(2) + area + blanks(1) + "      0.0      0.0       0."
                                             "      0.0      0.0" + blanks(1) + " 0.00   0.00");
        EXPECT_EQ(out[15], std::string(131, '='));
    }
}

// The comfort page is written to Tavo$.flt. For month 1 the project block sits at out[0], with no
// form feed before it.
TEST(ReportLayout, ComfortPageWithoutOccupiedHours)
{
    SetUpRun r("rpt_comfort", false);
    writeComfortMonth(*r.b.s, *r.calc, r.rs, 1);
    const auto out = r.lines("Tavo$.flt");
    const auto block = expectedProjectBlock(r.calc->run().clockHour, r.calc->run().clockMinute);
    // January's page starts without a form feed.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(out[i], block[i]);
    EXPECT_EQ(out[6], "    Floating space temperatures and comfort conditions:");
    EXPECT_EQ(out[8], "*** COMFORT CONDITIONS FOR JAN ***");
    std::string time = " Time=" + blanks(3);
    // Each hour takes a 4-character field, matching the "  0." temperature fields on the lines
    // below.
    for (int h = 1; h <= 24; ++h) time += (h < 10 ? "   " : "  ") + std::to_string(h);
    EXPECT_EQ(out[10], time);
    EXPECT_EQ(out[12], " ZONE1-1   - Temperatures and Relative Humidities:  [ Office              ]");
    EXPECT_EQ(out[13], " HOTTEST Day This Month:");
    std::string zeros;
    for (int h = 0; h < 24; ++h) zeros += "  0.";
    EXPECT_EQ(out[14], "  Outdoor=" + zeros);
    EXPECT_EQ(out[19], " COLDEST Day This Month:");
    const std::string band = " ---- Comfortable(68-79) ---- Hot(>79)<---(Operative Temperature)";
    EXPECT_EQ(out[25], pad(" COMFORT Criteria:", 32) + "Cold(<68)" + band);
    // No occupied hours: every share is 0 %, not a division by zero.
    const std::string group = "           0.(  0%)";
    EXPECT_EQ(out[26], blanks(9) + "Hrs This Month" + group + group + group + "   (    0. Occupied Hours)");
    EXPECT_EQ(out[27], "");
    EXPECT_EQ(out[28], " AVERAGE Indoor Comfort Conditions For All Zones ThroughJAN:");
    EXPECT_EQ(out[29], pad("  Cumulative Hours This Year:", 32) + "Cold(<68)" + band);
    EXPECT_EQ(out[30], blanks(23) + group + group + group + "   (    0. Occupied Hours)");
    EXPECT_EQ(out[32], pad("  Cumulative Degree-Hours:", 32) + "Too Cold(<68) -- Too Hot(>79) -- Total Discomfort");
    EXPECT_EQ(out[33], blanks(25) + "               0." + "               0." + "               0.");
    // The page is exactly 34 lines, so nothing is written after the degree-hour totals.
    ASSERT_EQ(out.size(), 34u);
}

} // namespace
