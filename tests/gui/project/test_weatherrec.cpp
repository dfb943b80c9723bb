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
    EXPECT_FLOAT_EQ(WeatherElevation(), 1609.3f);  // 1609.344 m, kept to a tenth
    EXPECT_NEAR(TextValue(ip->MonthDbAve[1]), (70.3 - 32) / 1.8, 1e-9);
    EXPECT_EQ(ip->MonthSolar[1], " 11357");  // 11356.53, to the nearest
}

TEST(WeatherRecord, RoundTenthHalvesGoUp)
{
    EXPECT_DOUBLE_EQ(RoundTenthUp(-3.25), -3.2);
    EXPECT_DOUBLE_EQ(RoundTenthUp(26.16), 26.2);
}

TEST(StationLines, HeadingLine)
{
    const std::string rule = "    WMO#   Lat.  Long.  STM.  Elev";
    EXPECT_EQ(StationHeadingLine("6020", "695"), "          HDD = 6020        CDD = 695         " + rule);
    EXPECT_EQ(StationHeadingLine("", ""), "          HDD = " + std::string(12, ' ') + "CDD = " + std::string(12, ' ') + rule);
    // Texts longer than their twelve columns are cut, so the heading keeps its place.
    const std::string line = StationHeadingLine("1234567890123", "4 B 5678901234");
    EXPECT_EQ(line.size(), 80u);
    const StationHeadingTexts t = ReadStationHeading(line);
    EXPECT_EQ(t.heating, "123456789012");
    EXPECT_EQ(t.cooling, "4 B 56789012");
    EXPECT_EQ(ReadStationHeading(StationHeadingLine("6020", "695")).cooling, "695         ");
    EXPECT_EQ(ReadStationHeading("          HDD = 60").cooling, "");
}

TEST(StationLines, ValuesLineByColumns)
{
    struct Case {
        const char* location;
        const char* wmo;
        const char* values[4];  // latitude, longitude, time zone, elevation
        std::string expected;
    };
    const std::string pad25(25, ' ');
    const Case cases[] = {
        {"Sydney Airport, Australia", "947670", {"-33.95", "151.18", "150", "21"},
         // A value that would run into the one before it ("-33.95151.18")
         // keeps a decimal less; a minus sign parts a value as a blank does.
         "Sydney Airport, Australia" + pad25 + "947670-33.95 151.2   150    21"},
        // An exact half goes to the even digit, as in every number shown.
        {"Denver Intl AP, CO", "725650", {"39.83", "-104.65", "-7", "5413"},
         "Denver Intl AP, CO" + std::string(32, ' ') + "725650 39.83-104.6    -7  5413"},
        {"Denver Intl AP, CO", "725650", {"39.83", "-104.66", "-7", "5413"},
         "Denver Intl AP, CO" + std::string(32, ' ') + "725650 39.83-104.7    -7  5413"},
        // A number with no decimal to give up, and a text that is no number, stay whole.
        {"Nowhere", "1", {"unknown", "1234567", "", "0"},
         "Nowhere" + std::string(43, ' ') + "1" + "unknown1234567           0"},
        {"A location name that runs past the fifty columns it has", "725650", {"1", "2", "3", "4"},
         "A location name that runs past the fifty columns it has725650     1     2     3     4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const std::string line = StationValuesLine(c.location, c.wmo, c.values[0], c.values[1], c.values[2], c.values[3]);
        EXPECT_EQ(line, c.expected);
    }

    const StationValueTexts sydney = ReadStationValues(cases[0].expected);
    EXPECT_EQ(sydney.wmo, "947670");
    EXPECT_EQ(sydney.latitude, "-33.95");
    EXPECT_EQ(sydney.longitude, " 151.2");
    EXPECT_EQ(sydney.timeZone, "   150");
    EXPECT_EQ(sydney.elevation, "    21");
    // A short line gives what it has; the elevation is its last six characters.
    const StationValueTexts shortLine = ReadStationValues(std::string(50, ' ') + "725650 39.8");
    EXPECT_EQ(shortLine.latitude, " 39.8");
    EXPECT_EQ(shortLine.longitude, "");
    EXPECT_EQ(shortLine.elevation, "0 39.8");
    EXPECT_EQ(ReadStationValues("").elevation, "");
}

TEST(StationLines, ElevationReplacedInItsColumns)
{
    const std::string denver = StationValuesLine("Denver Intl AP, CO", "725650", "39.83", "-104.7", "-105", "5413");
    struct Case {
        std::string line;
        const char* elevation;
        std::string expected;
        double readBack;
    };
    const Case cases[] = {
        {denver, "1650", denver.substr(0, 74) + "  1650", 1650},
        // Fewer digits must not share the last six characters with the time zone.
        {denver, "6", denver.substr(0, 74) + "     6", 6},
        {denver, "-28", denver.substr(0, 74) + "   -28", -28},
        // "-1051647.5" would read as one number.
        {denver, "1647.5", denver.substr(0, 74) + "  1648", 1648},
        {denver, "12345.6", denver.substr(0, 74) + " 12346", 12346},
        {denver + "7", "20", denver.substr(0, 75) + "    20", 20},  // a field written whole before it
        {"", "20", std::string(74, ' ') + "    20", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        const std::string line = WithStationElevation(c.line, c.elevation);
        EXPECT_EQ(line, c.expected);
        EXPECT_EQ(TextValue(ReadStationValues(line).elevation), c.readBack);
    }
}
