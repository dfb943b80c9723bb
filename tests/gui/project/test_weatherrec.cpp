#include "gui/project/globals.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <gtest/gtest.h>

using namespace korvelt;

namespace {

std::string Fields(const std::vector<std::string>& values)
{
    std::string s;
    for (const auto& v : values) {
        s += std::string(6 - v.size(), ' ') + v;
    }
    return s;
}

std::string Twelve(const std::string& v, int month = 0, const std::string& special = "")
{
    std::vector<std::string> vals(12, v);
    if (month > 0) {
        vals[static_cast<std::size_t>(month - 1)] = special;
    }
    return Fields(vals);
}

// A station whose July is the design summer month and January the winter one.
void Station(ProjectGlobals& g, const std::string& elevation, const std::string& julyDp, const std::string& julyDb)
{
    g.WeatherLines[2] = std::string(75, ' ') + std::string(6 - elevation.size(), ' ') + elevation;
    g.WeatherLines[4] = Fields({"45.2", "50", "55", "60", "65", "70", julyDb, "72", "65", "60", "55", "50"});
    g.WeatherLines[5] = Fields({"5.1", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"});
    g.WeatherLines[6] = Fields({"55.8", "60", "65", "70", "75", "80", "92.1", "85", "80", "70", "65", "60"});
    g.WeatherLines[7] = Fields({"6.2", "2", "2", "2", "2", "2", "2.3", "2", "2", "2", "2", "2"});
    g.WeatherLines[8] = Twelve("30", 7, julyDp);
    g.WeatherLines[9] = Twelve("2", 7, julyDp == "60" ? "2" : "0");
    g.WeatherLines[10] = Twelve("1500");
    g.WeatherLines[11] = Twelve("8.5");
}

}  // namespace

TEST(WeatherRecord, SaturationPressure)
{
    EXPECT_NEAR(SaturationPressure(32), 0.17688, 2e-5);
    EXPECT_NEAR(SaturationPressure(85), 1.20041, 2e-5);
    EXPECT_NEAR(SaturationPressure(86), 1.25296, 2e-5);
    EXPECT_FLOAT_EQ(SaturationPressure(-20), 0.0001f);
}

TEST(WeatherRecord, DesignTempsAtSeaLevel)
{
    auto g = MakeStartupGlobals();
    g->UnitsFlag = 1;
    Station(*g, "0", "60", "78");
    ParseWeatherRecord(*g);
    ComputeDesignTemps(*g);
    // 92.1 + 2.11 x 2.3 = 96.953 -> 97; dew point 60 + 2.11 x 2 = 64.22 with
    // dry bulb 78: h = 33.007 Btu/lb, fit 68.68 -> 68.7; winter
    // 2 x (45.2 - 2.11 x 5.1) - (55.8 - 2.11 x 6.2) = 26.16 -> 26.2.
    EXPECT_EQ(g->DesignTemps[1], " 97");
    EXPECT_EQ(g->DesignTemps[2], " 68.7");
    EXPECT_EQ(g->DesignTemps[3], " 26.2");

    g->UnitsFlag = 2;
    ComputeDesignTemps(*g);
    EXPECT_EQ(g->DesignTemps[1], " 36.1");
    EXPECT_EQ(g->DesignTemps[2], " 20.4");
    EXPECT_EQ(g->DesignTemps[3], "-3.2");
}

TEST(WeatherRecord, WetBulbSearchAtAltitude)
{
    // 5280 ft: P = 24.607 inHg; dew point 40, dry bulb 70: the fit gives
    // 55.66 and the search, starting with a step of -2.66, ends at 52.32.
    const float p = static_cast<float>(29.92 - 5280 * 5.031 / 5000);
    EXPECT_NEAR(DesignWetBulb(40, 70, p), 52.32, 0.02);
    auto g = MakeStartupGlobals();
    Station(*g, "5280", "40", "70");
    ParseWeatherRecord(*g);
    EXPECT_FLOAT_EQ(WeatherElevation(), 5280);
    ComputeDesignTemps(*g);
    EXPECT_EQ(g->DesignTemps[2], " 52.3");
    // Saturated design air falls back to the mean of dew point and dry bulb.
    EXPECT_DOUBLE_EQ(DesignWetBulb(70, 70, p), 70);
    // A pressure no real station has still ends.
    EXPECT_GT(DesignWetBulb(40, 70, 0.5f), 0);
}

TEST(WeatherRecord, ParseAndConvert)
{
    auto g = MakeStartupGlobals();
    g->UnitsFlag = 2;
    g->WeatherLines[2] = std::string(75, ' ') + "   100";
    g->WeatherLines[4] = Twelve("21.3");
    g->WeatherLines[11] = Twelve("3.5");
    g->WeatherLines[5] = Fields({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});  // eleven
    g->MonthDbStd[12] = "stale";
    ParseWeatherRecord(*g);
    EXPECT_FLOAT_EQ(WeatherElevation(), 328);
    EXPECT_EQ(g->MonthDbAve[1], " 70.3");
    EXPECT_EQ(g->MonthWind[12], " 7.8");
    EXPECT_EQ(g->MonthDbStd[11], " 19.8");
    EXPECT_EQ(g->MonthDbStd[12], "");  // a short line keeps nothing of before

    auto ip = MakeStartupGlobals();
    ip->WeatherLines[2] = std::string(75, ' ') + "  5280";
    ip->WeatherLines[4] = Fields({"70.3", "71.2"}) + Twelve("50").substr(12) + "  60.0  61.0";
    ip->WeatherLines[10] = Twelve("1000");
    ParseWeatherRecord(*ip);
    EXPECT_EQ(ip->MonthDbAve[1], "  70.3");
    EXPECT_EQ(ip->MonthDbAve[2], " 71.2");
    EXPECT_EQ(ip->MonthDbAve[12], "   50");  // the thirteenth value is ignored
    WeatherRecordToSI(*ip);
    EXPECT_FLOAT_EQ(WeatherElevation(), 1609);
    EXPECT_NEAR(TextValue(ip->MonthDbAve[1]), (70.3 - 32) / 1.8, 1e-9);
    EXPECT_EQ(ip->MonthSolar[1], " 11356");
}

TEST(WeatherRecord, RoundTenthHalvesGoUp)
{
    EXPECT_DOUBLE_EQ(RoundTenthUp(-3.25), -3.2);
    EXPECT_DOUBLE_EQ(RoundTenthUp(26.16), 26.2);
}
