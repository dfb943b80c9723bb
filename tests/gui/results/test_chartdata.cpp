// The chart readers on hand-made listings (each value in its documented
// columns) and on listings of real sample runs in I-P and SI units.
#include "chartlisting.h"
#include "resultsenv.h"

#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"
#include "gui/results/chartdata.h"

#include <cmath>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Splits listing bytes into the line list the readers take.
Lines LinesOf(const std::string& bytes)
{
    return SplitLines(bytes);
}

// Each array runs 1..14 like loads: index 0 and 13 (the rule) are empty, and 14 holds the totals.
// Several of the air rows 8..11 are nonzero, so folding them into one chart value can be checked.
ChartListing WithLoads()
{
    ChartListing c;
    const char* peakHeat[] = {"", "-12.21", "-12.43", "-26.62", "1.50", "0.00", "1.50", "0.00",
                              "-25.02", "0.00", "-35.32", "0.00", "-12.40", "", "-124.01"};
    const char* peakCool[] = {"", "5.58", "0.36", "4.28", "45.44", "18.07", "7.13", "5.70",
                              "3.46", "21.39", "4.15", "25.69", "37.83", "", "179.08"};
    const char* annHeat[] = {"", "-16.00", "-19.26", "-36.78", "9.90", "0.00", "3.45", "0.00",
                             "-12.54", "0.00", "-40.33", "0.00", "-2.29", "", "-94.47"};
    const char* annCool[] = {"", "2.18", "-0.90", "1.32", "20.05", "10.40", "3.15", "2.52",
                             "1.13", "2.17", "1.00", "1.98", "28.31", "", "73.31"};
    for (std::size_t r = 1; r <= 14; ++r)
        c.loads[r] = {peakHeat[r], peakCool[r], annHeat[r], annCool[r]};
    return c;
}

}  // namespace

// Each pair is a span and its expected full scale. The list pins round spans that still rise a
// step (300 to 400, 3000 to 4000, 10 to 20). It also pins small whole spans that stay (1, 7, 8),
// zero giving zero, and 0.35 giving 0.2.
TEST(ChartData, FullScaleRule)
{
    const std::pair<double, float> cases[] = {
        {347, 400}, {300, 400}, {95, 100}, {7, 7}, {0, 0}, {0.35, 0.2f}, {12345, 20000},
        {8, 8}, {3456, 4000}, {3000, 4000}, {9999, 10000}, {1, 1}, {10, 20}, {179.08, 200},
    };
    for (const auto& [span, expected] : cases)
        EXPECT_FLOAT_EQ(FullScale(span), expected) << span;
}

// Peak heating folds rows 8..11 into values[8] (-25.02 + 0 - 35.32 + 0 = -60.34) and takes mass
// storage, row 12, as values[9]. The largest magnitude, 60.34, sets the full scale of 70.
TEST(ChartData, LoadComponentsFoldAirRowsAndKeepSignsAndDigits)
{
    ChartListing c = WithLoads();
    LoadChartData d = ReadLoadChart(LinesOf(c.build()), LoadChart::PeakHeating);
    EXPECT_EQ(d.units, 1);
    EXPECT_EQ(d.location, c.location);
    EXPECT_DOUBLE_EQ(d.values[1], -12.21);
    EXPECT_DOUBLE_EQ(d.values[4], 1.5);
    EXPECT_NEAR(d.values[8], -25.02 - 35.32, 1e-9);  // ventilation and infiltration
    EXPECT_DOUBLE_EQ(d.values[9], -12.40);           // mass storage
    EXPECT_EQ(d.labels[1], "-12.21");
    EXPECT_EQ(d.labels[8], "-60.34");
    EXPECT_FLOAT_EQ(d.fullScale, 70);  // span 60.34
    EXPECT_EQ(d.unitsText(), "kBtuh");
    EXPECT_EQ(d.totalLabel(), "Total Peak Heating Loads =     -124.01 kBtuh @     7.5  DEG F  on  1 JAN  8 A.M.  ");

    d = ReadLoadChart(LinesOf(c.build()), LoadChart::PeakCooling);
    EXPECT_DOUBLE_EQ(d.values[4], 45.44);  // both decimals of the field
    EXPECT_NEAR(d.values[8], 3.46 + 21.39 + 4.15 + 25.69, 1e-9);
    // Labels drop the trailing zeros of the report text: 5.70 shows as "5.7", -0.90 as "-.9" and
    // 9.90 as "9.9".
    EXPECT_EQ(d.labels[7], "5.7");
    EXPECT_FLOAT_EQ(d.fullScale, 60);
    EXPECT_EQ(d.totalLabel(), "Total Peak Cooling Loads =      179.08 kBtuh @     83.2  DEG F on  7 AUG  2 P.M.  ");

    // Annual cooling and annual heating show their values alike, with the
    // report's decimals.
    d = ReadLoadChart(LinesOf(c.build()), LoadChart::AnnualCooling);
    EXPECT_EQ(d.labels[9], "28.31");
    EXPECT_EQ(d.labels[2], "-.9");
    EXPECT_FLOAT_EQ(d.fullScale, 30);  // span 28.31
    d = ReadLoadChart(LinesOf(c.build()), LoadChart::AnnualHeating);
    EXPECT_EQ(d.labels[2], "-19.26");
    EXPECT_EQ(d.labels[4], "9.9");
    d = ReadLoadChart(LinesOf(c.build()), LoadChart::AnnualCooling);
    // The annual total carries only the figure and its unit, with no design condition or date.
    EXPECT_EQ(d.totalLabel(), "Total Annual Cooling Loads =       73.31 MBtu.");

    // Wide values keep their sign and leading digits.
    c.loads[1][0] = "-123456.78";
    c.loads[1][1] = "123456.78";
    // -123456.78 takes 10 of the field's 11 columns. The whole value, sign included, must come
    // back, and its span gives a full scale of 200000.
    EXPECT_DOUBLE_EQ(ReadLoadChart(LinesOf(c.build()), LoadChart::PeakHeating).values[1], -123456.78);
    EXPECT_DOUBLE_EQ(ReadLoadChart(LinesOf(c.build()), LoadChart::PeakCooling).values[1], 123456.78);
    EXPECT_FLOAT_EQ(ReadLoadChart(LinesOf(c.build()), LoadChart::PeakHeating).fullScale, 200000);

    // SI units flip the texts.
    c.si = true;
    // With si, annual charts read in GJoules and peak charts in " kW ", with the blanks around the
    // unit.
    d = ReadLoadChart(LinesOf(c.build()), LoadChart::AnnualHeating);
    EXPECT_EQ(d.units, 2);
    EXPECT_EQ(d.unitsText(), "GJoules");
    EXPECT_EQ(d.totalLabel(), "Total Annual Heating Loads =      -94.47 GJoules.");
    d = ReadLoadChart(LinesOf(c.build()), LoadChart::PeakHeating);
    EXPECT_EQ(d.unitsText(), " kW ");
    EXPECT_NE(d.totalLabel().find(" kW @ "), std::string::npos);
}

// FullScale(0) gives 0 in the table above, but the load chart is expected to give 0.1 when every
// row is zero.
TEST(ChartData, AllZeroLoadsGiveTheSmallestFullScale)
{
    ChartListing c;
    for (std::size_t r = 1; r <= 14; ++r)
        c.loads[r] = {"0.00", "0.00", "0.00", "0.00"};
    const LoadChartData d = ReadLoadChart(LinesOf(c.build()), LoadChart::PeakCooling);
    EXPECT_FLOAT_EQ(d.fullScale, 0.1f);
}

// Six rows from April. series is indexed by calendar month 1..12, so the first row lands at index
// 4 and March, index 3, stays 0. first is the 0-based start 3, and last is first plus the row
// count, 3 + 6 = 9.
TEST(ChartData, MonthlyRowsSitAtTheirCalendarMonth)
{
    ChartListing c;
    c.first = 3;  // April to September
    for (int m = 0; m < 6; ++m)
        c.months.push_back({"123.4", std::to_string(1000 * (m + 1)), "10", "20", std::to_string(30 + m)});
    c.totals = {"740.4", "21000", "", "", ""};
    c.costs = {"", "", "60", "120", "195"};
    MonthlyData d = ReadMonthlyLoads(LinesOf(c.build()));
    EXPECT_EQ(d.first, 3);
    EXPECT_EQ(d.last, 9);
    EXPECT_DOUBLE_EQ(d.series[0][4], 123.4);  // the tenths digit counts
    // Cooling kWh becomes MBtu as kWh × 3413 / 1e6: April's 1000 kWh gives 3.413, and September's
    // 6000 kWh gives 20.478.
    EXPECT_DOUBLE_EQ(d.series[1][4], 1000 * 3413.0 / 1e6);
    EXPECT_DOUBLE_EQ(d.series[1][9], 6000 * 3413.0 / 1e6);
    EXPECT_DOUBLE_EQ(d.series[0][3], 0);
    EXPECT_FLOAT_EQ(d.fullScale, 200);  // span 123.4
    // totals keep the report's field text, blanks included: columns 4..12 give the 9-character "
    // 740.4".
    EXPECT_EQ(d.totals[0], "    740.4");
    EXPECT_EQ(d.coolingTotal, " 71.7");  // 21000 kWh = 71.673 MBtu
    EXPECT_EQ(d.unitsText(), "MBtu");

    // In the cost chart, series[2] is the total bill: September's 35 (30 + 5) is the largest value
    // and gives a full scale of 40. totals[0] is the 8-column gas field, and totals[2] is the
    // 9-column bill field.
    d = ReadMonthlyCosts(LinesOf(c.build()));
    EXPECT_DOUBLE_EQ(d.series[2][9], 35);
    EXPECT_FLOAT_EQ(d.fullScale, 40);
    EXPECT_EQ(d.totals[0], "      60");
    EXPECT_EQ(d.totals[2], "      195");

    // SI: heating in GJ as listed, cooling kWh times 0.0036.
    c.si = true;
    d = ReadMonthlyLoads(LinesOf(c.build()));
    EXPECT_EQ(d.units, 2);
    // 1000 kWh × 3.6 / 1e3 = 3.6 GJ, and the 21000 kWh total gives 75.6.
    EXPECT_DOUBLE_EQ(d.series[1][4], 1000 * 3.6 / 1e3);
    EXPECT_EQ(d.unitsText(), "GJoules");
    EXPECT_EQ(d.coolingTotal, " 75.6");

    // All months zero: span 1.
    for (auto& m : c.months)
        m = {"0", "0", "0", "0", "0"};
    EXPECT_FLOAT_EQ(ReadMonthlyLoads(LinesOf(c.build())).fullScale, 1);
    EXPECT_FLOAT_EQ(ReadMonthlyCosts(LinesOf(c.build())).fullScale, 1);

    // More rows than months left in the year.
    c.first = 9;
    // Starting at October, six rows would run past December; the reader is expected to throw
    // ListingError instead of wrapping.
    EXPECT_THROW(ReadMonthlyLoads(LinesOf(c.build())), ListingError);
}

// The SI end uses, in GJ, become kWh for the electric labels. Cooling 2 GJ ≈ 555.6 kWh and lights
// 1 GJ ≈ 277.8 kWh floor to 0 MWh, while fans 10 GJ ≈ 2777.8 kWh floors to 2 MWh. The axis top of
// 60 covers the largest use, 50.
TEST(ChartData, BreakdownElectricUnitsAndAxis)
{
    ChartListing c;
    c.si = true;
    c.uses = {"", "50.0", "5.0", "2.0", "10.0", "1.0", "0.5"};
    BreakdownData d = ReadAnnualEnergy(LinesOf(c.build()));
    EXPECT_EQ(d.units, 2);
    EXPECT_TRUE(d.megawattHours);
    // One unit for the row: fans 2777.8 kWh puts all four in MWh.
    EXPECT_EQ(d.electric[3], "( 0 )");
    EXPECT_EQ(d.electric[4], "( 2 )");
    EXPECT_EQ(d.electric[5], "( 0 )");
    EXPECT_FLOAT_EQ(d.axisTop, 60);
    EXPECT_EQ(d.location, c.location);
    EXPECT_FLOAT_EQ(d.siteEui, 41.2f);
    EXPECT_FLOAT_EQ(d.sourceEui, 83.6f);

    // Every use is 3 GJ ≈ 833.3 kWh, so all labels stay in kWh and floor to 833.
    c.uses = {"", "3.0", "3.0", "3.0", "3.0", "3.0", "3.0"};
    d = ReadAnnualEnergy(LinesOf(c.build()));
    EXPECT_FALSE(d.megawattHours);
    EXPECT_EQ(d.electric[3], "( 833 )");

    // In I-P, 3413 MBtu is exactly 1000000 kWh, and kWh labels are expected even at that size.
    c.si = false;
    c.uses = {"", "1234567.8", "0.0", "0.0", "0.0", "3413.0", "0.0"};
    d = ReadAnnualEnergy(LinesOf(c.build()));
    EXPECT_DOUBLE_EQ(d.values[1], 1234567.8);  // no leading digit lost
    EXPECT_EQ(d.electric[5], "( 1000000 )");
    EXPECT_FALSE(d.megawattHours);
    EXPECT_FLOAT_EQ(d.axisTop, 2000000);

    // All end uses 0: an axis of 1, no division by zero.
    c.uses = {"", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"};
    EXPECT_FLOAT_EQ(ReadAnnualEnergy(LinesOf(c.build())).axisTop, 1);
    // Blank end-use fields are accepted, and 12345 sets an axis of 20000.
    c.uses = {"", "12345.0", "8.0", "", "", "", ""};
    EXPECT_FLOAT_EQ(ReadAnnualEnergy(LinesOf(c.build())).axisTop, 20000);

    // Each reader needs its own section. Without section III the energy and monthly readers throw,
    // without the load table the load reader throws, and ListingUnits throws on a one-line
    // listing.
    c.withSectionThree = false;
    EXPECT_THROW(ReadAnnualEnergy(LinesOf(c.build())), ListingError);
    EXPECT_THROW(ReadMonthlyLoads(LinesOf(c.build())), ListingError);
    c.withLoadTable = false;
    EXPECT_THROW(ReadLoadChart(LinesOf(c.build()), LoadChart::PeakHeating), ListingError);
    EXPECT_THROW(ListingUnits({"no weather line"}), ListingError);
}

// 85.3 against the type's 93 is (93 - 85.3) / 93 ≈ 8.3 %, printed as 8 %. 85.3 / 3.413 ≈ 25 gives
// the kWh figure.
TEST(ChartData, EuiComparisonVerdicts)
{
    EuiInputs office;
    office.siteEui = 85.3f;
    office.sourceEui = 190.2f;
    office.buildingType = 26;
    office.typeName = "Office Building";
    office.typeSite = 93;
    office.typeSource = 210;
    office.climateZone = "5 A";
    EuiComparison c = CompareEui(office);
    EXPECT_TRUE(c.within);
    EXPECT_EQ(c.siteLabel, " 85.3");
    EXPECT_EQ(c.text,
              "Your Office Building performance is:\r\n"
              "**Site Line EUI = 85.3  kBtu/sq.ft. (or 25 kWh/sq./ft.)\r\n"
              "**Source Line EUI = 190.2 kBtu/sq.ft.\r\n"
              "\r\n"
              "Typical EUI values from the ENERGY STAR 2024 table (mostly CBECS 2018) were:\r\n"
              "**For Office Building Buildings (Type 26):\r\n"
              "  Site Line EUI = 93 kBtu/sq.ft. or \r\n"
              "  Source Line EUI = 210 kBtu/sq.ft.\r\n"
              "\r\n"
              "Congratulations!\r\n"
              "** Your Site Line Consumption is 8 % less than CBECS.\r\n"
              "  (though this may not meet the Green Building Target EUI shown below for Climate Zone 5 A)");

    // At the benchmark: the verdict agrees with the at-or-below picture.
    office.siteEui = 93;
    // At exactly 93 the verdict is within and the text says 0 % less; 93.1 already draws the
    // above-group note.
    c = CompareEui(office);
    EXPECT_TRUE(c.within);
    EXPECT_NE(c.text.find("Congratulations!"), std::string::npos);
    EXPECT_NE(c.text.find("is 0 % less"), std::string::npos);
    office.siteEui = 93.1f;
    EXPECT_NE(CompareEui(office).text.find("NOTE: Site Line EUI above the CBECS group!"), std::string::npos);

    // Type 3 in SI: the branch bank sets the benchmark.
    EuiInputs bank;
    bank.units = 2;
    bank.buildingType = 3;
    bank.typeName = "Bank";
    bank.typeSite = 90;
    bank.typeSource = 260;
    bank.siteEui = 300;
    c = CompareEui(bank);
    EXPECT_NE(c.text.find("**For Main bank Buildings (Type 3):\r\n"), std::string::npos);
    EXPECT_NE(c.text.find("**For Branch bank Buildings (Type 3):\r\n  Site Line EUI = 988 MJ/sq.m. or Source Line "
                          "EUI = 2863 MJ/sq.m.\r\n"),
              std::string::npos);
    EXPECT_TRUE(c.within);
    EXPECT_EQ(c.siteLabel, " 83.4");  // 300 MJ/sq.m. = 83.4 kWh/sq.m.
    EXPECT_NE(c.text.find("(or 83.4 kWh/sq.m.)"), std::string::npos);

    // No building type: benchmark 0, the warning, no division.
    EuiInputs none;
    none.siteEui = 0;
    c = CompareEui(none);
    EXPECT_FALSE(c.within);
    EXPECT_NE(c.text.find("NOTE: Site Line EUI above the CBECS group!"), std::string::npos);

    // A type the survey has no value for (stored as 0): no number and no
    // verdict of "above"; a sub-type keeps its fixed second pair.
    EuiInputs parking;
    // typeSite and typeSource stay at their 0 default here, and within must come out false.
    parking.buildingType = 27;
    parking.typeName = "Parking Garage";
    parking.siteEui = 12;
    parking.sourceEui = 30;
    parking.climateZone = "4 A";
    c = CompareEui(parking);
    EXPECT_FALSE(c.within);
    EXPECT_NE(c.text.find("  Site Line EUI = no survey value or \r\n  Source Line EUI = no survey value"),
              std::string::npos);
    EXPECT_EQ(c.text.find("= 0 kBtu"), std::string::npos);
    EXPECT_EQ(c.text.find("NOTE:"), std::string::npos);
    EXPECT_NE(c.text.find("The survey gives no value for this building type."), std::string::npos);
    // Type 33 prints two sub-types. The single-family pair has no value, and the verdict against
    // the mobile-home site figure of 80 is (80 - 60) / 80 = 25 % less.
    EuiInputs home;
    home.buildingType = 33;
    home.typeName = "Residence/Lowrise";
    home.siteEui = 60;
    c = CompareEui(home);
    EXPECT_NE(c.text.find("**For Single family home Buildings (Type 33):\r\n  Site Line EUI = no survey value"),
              std::string::npos);
    EXPECT_NE(c.text.find("**For Mobile home Buildings (Type 33):\r\n  Site Line EUI = 80 kBtu/sq.ft."),
              std::string::npos);
    EXPECT_TRUE(c.within);
    EXPECT_NE(c.text.find("is 25 % less"), std::string::npos);
}

// Runs the built engine on one sample per unit system, cached by SampleListing, and checks every
// reader against fields cut directly from the listing.
TEST(ChartData, RealListingsInBothUnits)
{
    struct Case {
        const char* sample;
        int units;
        const char* siteLabel;
    };
    for (const Case c : {Case{"Small-Office-IP.inp", 1, "Site MBtus ="}, Case{"Retail-Store-SI.inp", 2, "Site GJoules ="}}) {
        SCOPED_TRACE(c.sample);
        const std::string bytes = SampleListing(c.sample);
        ASSERT_FALSE(bytes.empty());
        const Lines l = SplitLines(bytes);
        EXPECT_EQ(ListingUnits(l), c.units);
        // The ROOF line is row 1 of the load table, so roof + 11 is row 12, mass storage, which
        // becomes values[9].
        const auto roof = std::find_if(l.begin(), l.end(), [](const std::string& s) { return BeginsWith(s, "ROOF"); });
        ASSERT_NE(roof, l.end());
        for (LoadChart k : {LoadChart::PeakHeating, LoadChart::PeakCooling, LoadChart::AnnualHeating,
                            LoadChart::AnnualCooling}) {
            const LoadChartData d = ReadLoadChart(l, k);
            EXPECT_EQ(d.units, c.units);
            // Each chart's field is 11 columns wide, starting at 26, 43, 97 or 114, the same
            // columns ChartListing writes.
            const std::size_t first = k == LoadChart::PeakHeating ? 26 : k == LoadChart::PeakCooling ? 43
                                    : k == LoadChart::AnnualHeating ? 97 : 114;
            EXPECT_DOUBLE_EQ(d.values[1], TextValue(Columns(*roof, first, first + 10)));
            EXPECT_DOUBLE_EQ(d.values[9], TextValue(Columns(*(roof + 11), first, first + 10)));
            EXPECT_GE(d.fullScale, 0.1f);
            for (std::size_t i = 1; i <= 9; ++i)
                EXPECT_LE(std::fabs(d.values[i]), d.fullScale);
        }
        const MonthlyData m = ReadMonthlyLoads(l);
        // A full-year run gives first 0 and last 12. series is indexed by month, so [1] is January
        // and costs.series[2][7] is July's total bill.
        EXPECT_EQ(m.first, 0);
        EXPECT_EQ(m.last, 12);
        EXPECT_GT(m.series[0][1], 0);  // January heating
        const MonthlyData costs = ReadMonthlyCosts(l);
        EXPECT_GT(costs.series[2][7], 0);
        const BreakdownData b = ReadAnnualEnergy(l);
        EXPECT_EQ(b.units, c.units);
        EXPECT_GT(b.siteEui, 0);
        EXPECT_GT(b.sourceEui, b.siteEui);
        EXPECT_FALSE(b.location.empty());
        EXPECT_EQ(b.location, ListingLocation(l));
        const auto site = std::find_if(l.begin(), l.end(), [&](const std::string& s) { return BeginsWith(s, c.siteLabel); });
        ASSERT_NE(site, l.end());
        // End use 6 is the sixth 10-column field of the site line, columns 66..75.
        EXPECT_DOUBLE_EQ(b.values[6], TextValue(Columns(*site, 66, 75)));

        // The kWh under the bars are the monthly summary's annual figures:
        // cooling and fans as its TOT row prints them, lighting and equipment
        // adding up to its lights-and-appliances total.
        const auto tot = std::find_if(l.begin(), site, [](const std::string& s) { return BeginsWith(s, "TOT"); });
        ASSERT_NE(tot, site);
        // The TOT row is searched only before the site line; its columns 31..39, 40..48 and 49..57
        // hold cooling, fans, and lights plus appliances.
        const double cooling = TextValue(Columns(*tot, 31, 39));
        const double fans = TextValue(Columns(*tot, 40, 48));
        const double lightsAndAppliances = TextValue(Columns(*tot, 49, 57));
        ASSERT_GT(cooling, 0);
        ASSERT_GT(lightsAndAppliances, 0);
        // unit is the number of kWh per shown unit. Labels are floored, so lights and receptacles
        // are checked to add up to the total only when shown in kWh.
        const double unit = b.megawattHours ? 1000 : 1;
        // substr(1) drops the opening parenthesis before the number is read.
        auto shown = [&](std::size_t k) { return TextValue(b.electric[k].substr(1)); };
        EXPECT_EQ(shown(3), std::floor(cooling / unit));
        EXPECT_EQ(shown(4), std::floor(fans / unit));
        if (!b.megawattHours) {
            EXPECT_EQ(shown(5) + shown(6), lightsAndAppliances);
        }
        // The lights label in kWh is compared with end use 5 converted at 1e6 / 3413 kWh per MBtu
        // or 277.7778 kWh per GJ. I-P must agree within 16 kWh, and SI within 1000 kWh, one MWh
        // step.
        EXPECT_NEAR(shown(5) * unit, (c.units == 1 ? 1e6 / 3413 : 277.7778) * b.values[5], c.units == 1 ? 16 : 1000);
    }
}
