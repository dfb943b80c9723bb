// The weather form: its rules without a window, choosing and applying a city
// in I-P and SI, saving, adding and deleting cities in a private copy of the
// city database, key filters, the extreme-temperature estimate, a damaged
// record, and the form's layout and screenshots.
#include "mainwin_fixture.h"

#include "common/layoutcheck.h"
#include "engine/driver/inputbounds.h"
#include "gui/base/grab.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/weatherform.h"
#include "gui/mainwin/weatherform_rules.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/enginecheck.h"
#include "gui/project/indices.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <QApplication>
#include <QTest>
#include <cmath>
#include <functional>
#include <sstream>
#include <chrono>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// The lines of a text file without their line ends.
std::vector<std::string> Lines(const fs::path& p)
{
    std::vector<std::string> out;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The region file's lines with a second record of Colorado's "Denver Intl
// Ap" (a copy of its ten lines, at elevation `elevation`) right after the
// shipped one; `edit` changes the copy further. Empty when the shipped
// record is not found where it should be.
std::vector<std::string> WithDenverTwin(const fs::path& region, const std::string& elevation,
                                        const std::function<void(std::vector<std::string>&)>& edit = {})
{
    std::vector<std::string> lines = Lines(region);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind("\"Colorado\",\"Denver Intl Ap\"", 0) != 0)
        ++at;
    if (at + 10 > lines.size())
        return {};
    std::vector<std::string> copy(lines.begin() + static_cast<std::ptrdiff_t>(at),
                                  lines.begin() + static_cast<std::ptrdiff_t>(at + 10));
    const std::size_t shown = copy[1].rfind(" 5413 ");
    if (shown == std::string::npos)
        return {};
    copy[1].replace(shown, 6, " " + elevation + " ");
    if (edit)
        edit(copy);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at + 10), copy.begin(), copy.end());
    return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines)
        out << l << "\r\n";
}

WeatherDraft SampleDraft()
{
    WeatherDraft d;
    d.state = "Alabama";
    d.city = "Albertville Muni AP";
    d.wmo = "722285";
    d.latitude = " 34.2";
    d.longitude = "-86.2";
    d.timeZone = "   -6";
    d.elevation = "1033";
    d.heatingDegreeDays = "3508";
    d.coolingDegreeDays = "1083";
    d.climateZone = "3 A";
    for (auto& row : d.stats)
        row.fill(" 10.5");
    return d;
}

}  // namespace

// ---- Rules

TEST(WeatherRules, DisplayRulesAndCaptions)
{
    EXPECT_EQ(StationShown(34.23), " 34.2");
    EXPECT_EQ(StationShown(-104.66), "-104.7");  // longer than 5: whole
    EXPECT_EQ(StationShown(-6), "   -6");
    EXPECT_EQ(StationShown(0.04), "    0");
    EXPECT_EQ(MonthShown(0, 72.0), "   72");
    EXPECT_EQ(MonthShown(6, 950.4), "  950");
    EXPECT_EQ(MonthShown(7, 0.5), "   .5");
    EXPECT_EQ(LatitudeCaption(0), "S. Latitude");
    EXPECT_EQ(LatitudeCaption(0.1), "N. Latitude");
    EXPECT_EQ(LongitudeCaption(0), "W. Long.");
    EXPECT_EQ(LongitudeCaption(151.2), "E. Long.");
    EXPECT_EQ(SitesCaption("Texas", 2), "Texas  (2 Weather data sites)");
    EXPECT_EQ(SitesCaption("Guam", 1), "Guam  (1 Weather data site)");
    EXPECT_EQ(SitesCaption("Nowhere", 0), "Nowhere  (0 Weather data site)");
    EXPECT_EQ(CityNumberText(3, 1081), "City # 3 of 1081");
    EXPECT_EQ(MonthHeadingLine(),
              "             Jan   Feb   Mar   Apr   May   Jun   Jul   Aug   Sep   Oct   Nov   Dec");
}

TEST(WeatherRules, RegionTextsFromTheIndex)
{
    StationDatabase db;
    db.regions[1].stateNames.assign(51, "s");
    db.regions[1].stationCount = 2413;
    db.regions[2].stateNames.assign(13, "p");
    db.regions[2].stationCount = 104;
    db.regions[5].stateNames.assign(40, "c");
    db.regions[5].stationCount = 571;
    db.regions[7].stateNames.assign(1, "Russia");
    db.regions[7].stationCount = 815;
    db.regions[7].stateNames[0] = "Russia";
    db.regions[5].stateNames[3] = "Texas";  // a name found in a later region than 1
    db.stateTotal = 240;
    db.stationTotal = 10476;
    EXPECT_EQ(TotalsText(db), "Totals = 240 Countries, 10476 Cities");
    EXPECT_EQ(RegionSummaryText(db, 1), "USA Files: 51 States, 2413 Cities.");
    EXPECT_EQ(RegionSummaryText(db, 2), "Canada Files: 13 Provinces, 104 Cities.");
    EXPECT_EQ(RegionSummaryText(db, 5), "Europe: 40 Countries, 571 Cities.");
    EXPECT_EQ(RegionSummaryText(db, 7), "Russia: 815 Cities.");
    EXPECT_EQ(RegionBoxText(db, 1), "51 states, 2413 cities");
    EXPECT_EQ(RegionBoxText(db, 2), "13 provinces, 104 cities");
    EXPECT_EQ(RegionBoxText(db, 7), "1 country, 815 cities");
    // The shipped region 7 lists twelve countries.
    db.regions[7].stateNames.assign(12, "c");
    EXPECT_EQ(RegionBoxText(db, 7), "12 countries, 815 cities");
    db.regions[7].stateNames.assign(1, "Russia");
    EXPECT_EQ(RegionBoxText(db, 5), "40 countries, 571 cities");
    EXPECT_EQ(RegionOfState(db, "Russia", 1), 7);
    EXPECT_EQ(RegionOfState(db, "Texas", 1), 5);
    EXPECT_EQ(RegionOfState(db, "Atlantis", 3), 3);
}

TEST(WeatherRules, ExtremeGivesDeviationsAndOverhangRule)
{
    struct Case {
        const char* extreme;
        const char* maximum;
        bool annual;
        const char* maxDev;
        const char* meanDev;
    };
    const Case cases[] = {
        {"101.3", "95.0", true, "3", "2.6"},   // 6.3 / 2.11 = 2.99
        {"101.3", "95.0", false, "2", "1.7"},  // 6.3 / 3.1 = 2.03
        {"", "95.0", true, "-45", "-39.1"},    // an empty box counts as 0
        {"96", "95", false, ".3", ".3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extreme);
        const EstimatedDeviations e = DeviationsFromExtreme(c.extreme, c.maximum, c.annual);
        EXPECT_EQ(e.maxDeviation, c.maxDev);
        EXPECT_EQ(e.meanDeviation, c.meanDev);
    }
    for (const char* zone : {"4 A", "5 B", "6 A", "7", "8"})
        EXPECT_TRUE(OverhangExempt(zone)) << zone;
    for (const char* zone : {"3 C", "4 B", "4 C", "", "x"})
        EXPECT_FALSE(OverhangExempt(zone)) << zone;
    for (int k : {int('0'), int('9'), int('-'), int('.'), 8, 9, 13})
        EXPECT_TRUE(WeatherKeyAllowed(k)) << k;
    for (int k : {int(' '), int('a'), int('E'), int(','), int('+'), 27})
        EXPECT_FALSE(WeatherKeyAllowed(k)) << k;
}

TEST(WeatherRules, MissingOrUnusableValuesAreReported)
{
    struct Case {
        std::function<void(WeatherDraft&)> change;
        WeatherBox box;
        std::string message;
    };
    const Case cases[] = {
        {[](WeatherDraft&) {}, WeatherBox::None, ""},
        {[](WeatherDraft& d) { d.state = ""; }, WeatherBox::State,
         "Weather Data, the Country, Province or State box is empty. Please choose a state, province or country in "
         "its list."},
        {[](WeatherDraft& d) { d.city = "  "; }, WeatherBox::City,
         "Weather Data, the City box is empty. Please choose a city in its list."},
        {[](WeatherDraft& d) { d.wmo = "7222850"; }, WeatherBox::Wmo,
         "Weather Data, the WMO # box: \"7222850\" has 7 characters; the WMO station number can have at most 6."},
        {[](WeatherDraft& d) { d.wmo = "A1"; }, WeatherBox::None, ""},
        {[](WeatherDraft& d) { d.city = std::string(48, 'C'); }, WeatherBox::None, ""},
        {[](WeatherDraft& d) { d.city = std::string(49, 'C'); }, WeatherBox::City,
         "Weather Data, the City box: \"" + std::string(49, 'C') +
             "\" has 49 characters; the weather lines keep a city name of at most 48.  Please shorten the name."},
        {[](WeatherDraft& d) { d.latitude = "-"; }, WeatherBox::Latitude,
         "Weather Data, the Latitude box holds \"-\", which is not a number. Please enter the latitude of this city."},
        {[](WeatherDraft& d) { d.elevation = "1.2.3"; }, WeatherBox::Elevation,
         "Weather Data, the Elevation box holds \"1.2.3\", which is not a number. Please enter the elevation of this "
         "city."},
        {[](WeatherDraft& d) { d.coolingDegreeDays = ""; }, WeatherBox::Cooling,
         "Weather Data, the CDD box is empty. Please enter the cooling degree-days of this city."},
        {[](WeatherDraft& d) { d.stats[6][10] = ""; }, WeatherBox::Stat,
         "Weather Data, the Solar Radiation: Nov box is empty. Please enter the November value of the solar radiation."},
    };
    for (const Case& c : cases) {
        WeatherDraft d = SampleDraft();
        c.change(d);
        const auto problem = CheckWeatherDraft(d, Units::IP);
        EXPECT_EQ(problem ? problem->message : std::string(), c.message);
        EXPECT_EQ(problem ? problem->box : WeatherBox::None, c.box);
        if (c.box == WeatherBox::Stat) {
            EXPECT_EQ(problem->row, 6);
            EXPECT_EQ(problem->month, 10);
        }
    }
}

// Values no place on earth has, or the engine refuses, name their box; the
// limits themselves pass. SI drafts are checked in SI.
TEST(WeatherRules, ValuesOutsideTheLimitsAreRefused)
{
    struct Case {
        int units;
        std::function<void(WeatherDraft&)> change;
        WeatherBox box;
        std::string message;
    };
    const Case cases[] = {
        {Units::IP, [](WeatherDraft& d) { d.latitude = "-90"; d.longitude = "180"; d.timeZone = "12"; }, WeatherBox::None, ""},
        {Units::IP, [](WeatherDraft& d) { d.latitude = "95"; }, WeatherBox::Latitude,
         "The latitude, 95, lies outside -90 to 90. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.longitude = "200"; }, WeatherBox::Longitude,
         "The longitude, 200, lies outside -180 to 180. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.timeZone = "30"; }, WeatherBox::TimeZone,
         "The time zone, 30, lies outside -12 to 14. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.timeZone = "-12.5"; }, WeatherBox::TimeZone,
         "The time zone, -12.5, lies outside -12 to 14. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.elevation = "-3000"; }, WeatherBox::Elevation,
         "The elevation, -3000, lies outside -1500 to 30000. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.heatingDegreeDays = "-5"; }, WeatherBox::Heating,
         "The heating degree-days, -5, lies outside 0 to 78475. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.coolingDegreeDays = "31026"; }, WeatherBox::Cooling,
         "The cooling degree-days, 31026, lies outside 0 to 31025. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.stats[0][0] = "150.1"; }, WeatherBox::Stat,
         "The January value of the mean dry bulb, 150.1, lies outside -150 to 150. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.stats[3][3] = "-.1"; }, WeatherBox::Stat,
         "The April value of the standard deviation of the daily maximum, -.1, lies outside 0 to 100. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.stats[7][11] = "301"; }, WeatherBox::Stat,
         "The December value of the wind speed, 301, lies outside 0 to 300. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.stats[4][6] = "11"; }, WeatherBox::Stat,
         "The July mean dew point, 11, lies above the mean dry bulb, 10.5. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.stats[2][6] = "10"; }, WeatherBox::Stat,
         "The July daily maximum dry bulb, 10, lies below the mean dry bulb, 10.5. Please correct it."},
        {Units::IP, [](WeatherDraft& d) { d.climateZone = "7"; }, WeatherBox::None, ""},
        {Units::IP, [](WeatherDraft& d) { d.climateZone = "9 Z"; }, WeatherBox::ClimateZone,
         "The climate zone \"9 Z\" is not one of the code's climate zones: 1, 1 A, 1 B, 2, 2 A, 2 B, 3, 3 A, 3 B, "
         "3 C, 4, 4 A, 4 B, 4 C, 5, 5 A, 5 B, 5 C, 6, 6 A, 6 B, 7, 8."},
        {Units::SI,
         [](WeatherDraft& d) {
             d.elevation = "9144";
             d.stats[0][0] = "65.5";
             d.stats[2][0] = "65.5";
             d.stats[3][0] = "0";
         },
         WeatherBox::None, ""},
        {Units::SI, [](WeatherDraft& d) { d.elevation = "9145"; }, WeatherBox::Elevation,
         "The elevation, 9145, lies outside -457.2 to 9144. Please correct it."},
        {Units::SI, [](WeatherDraft& d) { d.stats[2][0] = "65.6"; }, WeatherBox::Stat,
         "The January value of the daily maximum dry bulb, 65.6, lies outside -101.1 to 65.5. Please correct it."},
        // The summer design dry bulb the months draw, as it would be stored.
        {Units::IP, [](WeatherDraft& d) { d.stats[2][6] = "140"; }, WeatherBox::Stat,
         "The July values draw a summer design temperature of 162.2 F, above the highest the simulation takes, "
         "150 F: daily maximum dry bulb 140 + 2.11 x its standard deviation 10.5. Please correct the July "
         "standard deviation of the daily maximum."},
        {Units::SI, [](WeatherDraft& d) { d.stats[2][0] = "60"; d.stats[3][0] = "5"; }, WeatherBox::Stat,
         "The January values draw a summer design temperature of 70.6 C, above the highest the simulation takes, "
         "65.5 C: daily maximum dry bulb 60 + 2.11 x its standard deviation 5. Please correct the January "
         "standard deviation of the daily maximum."},
        {Units::SI, [](WeatherDraft& d) { d.heatingDegreeDays = "43598"; }, WeatherBox::Heating,
         "The heating degree-days, 43598, lies outside 0 to 43597.2. Please correct it."},
    };
    for (const Case& c : cases) {
        WeatherDraft d = SampleDraft();
        c.change(d);
        const auto problem = CheckWeatherDraft(d, c.units);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(problem ? problem->message : std::string(), c.message);
        EXPECT_EQ(problem ? problem->box : WeatherBox::None, c.box);
    }
    EXPECT_TRUE(IsCodeClimateZone("4 B"));
    EXPECT_FALSE(IsCodeClimateZone("4B"));
    EXPECT_FALSE(IsCodeClimateZone("7 A"));
    EXPECT_FALSE(IsCodeClimateZone(""));
}

// The limits refuse no city the program ships, in either unit system.
// Every shipped city passes the form's checks, and the design temperatures
// the form's OK draws from its statistics are within what the engine's
// reader takes (its bounds table), so that its OK is not refused.
TEST(WeatherRules, EveryShippedCityPassesTheChecks)
{
    std::size_t records = 0;
    std::size_t asked = 0;
    const tavo::InBound& design = tavo::inBound(tavo::InField::DesignTemp);
    auto g = std::make_unique<ProjectGlobals>();
    g->UnitsFlag = Units::IP;
    for (int k = 1; k <= kRegionCount; ++k) {
        const RegionContents c = ReadRegionFile(RegionFilePath(KORVELT_DATA_DIR, k));
        ASSERT_TRUE(c.opened) << RegionFilePath(KORVELT_DATA_DIR, k);
        for (const CityRecord& r : c.records) {
            ++records;
            for (int units : {Units::IP, Units::SI}) {
                const auto problem = CheckWeatherDraft(DraftFromRecord(r, units), units);
                EXPECT_FALSE(problem) << r.stationName << ": " << problem->message;
            }
            asked += TimeZoneWarning(DraftFromRecord(r, Units::IP)) ? 1 : 0;
            StoreLocation(DraftFromRecord(r, Units::IP), "", *g);
            for (std::size_t i = 1; i <= 3; ++i) {
                const double t = TextValue(g->DesignTemps[i]);
                EXPECT_TRUE(t >= design.low && t <= design.high)
                    << r.stationName << ": design temperature " << i << " of " << g->DesignTemps[i] << " F";
            }
        }
    }
    EXPECT_GT(records, 3000u);
    // Stations whose clock follows a distant meridian (Antarctica, western
    // Alaska, islands that keep the time of their country): asked about,
    // not refused.
    EXPECT_LT(asked, records / 20);
}

// A time zone the engine takes, far from the longitude's own, is asked about.
TEST(WeatherRules, TimeZoneFarFromTheLongitudeIsAskedAbout)
{
    const struct {
        const char* zone;
        const char* longitude;
        bool asked;
    } cases[] = {
        {"-5", "-71", false},   // Boston
        {"-5", "-105", false},  // exactly two hours
        {"1", "-8.6", false},   // Spain's west
        {"8", "76", true},      // one zone for all of China
        {"-5", "-105.1", true},
        {"3", "-86.2", true},
        // Across the date line the short way.
        {"12.75", "-176.6", false},  // Chatham Islands
        {"12", "-177.9", false},     // Raoul Island
        {"12", "-179.1", false},     // Egvekinot
        {"-12", "178", false},
        {"12", "-140", true},
    };
    for (const auto& c : cases) {
        WeatherDraft d = SampleDraft();
        d.timeZone = c.zone;
        d.longitude = c.longitude;
        const auto warning = TimeZoneWarning(d);
        EXPECT_EQ(warning.has_value(), c.asked) << c.zone << " at " << c.longitude;
        if (warning) {
            EXPECT_EQ(warning->box, WeatherBox::TimeZone);
        }
    }
    // A quarter-hour zone is shown as written.
    CityRecord chatham;
    chatham.longitude = -176.57f;
    chatham.timeZone = 12.75f;
    EXPECT_EQ(TrimBlanks(DraftFromRecord(chatham, Units::IP).timeZone), "12.75");
    chatham.timeZone = 5.75f;
    EXPECT_EQ(TrimBlanks(DraftFromRecord(chatham, Units::IP).timeZone), "5.75");
    chatham.timeZone = 9.5f;
    EXPECT_EQ(TrimBlanks(DraftFromRecord(chatham, Units::IP).timeZone), "9.5");

    WeatherDraft d = SampleDraft();
    d.timeZone = "3";
    EXPECT_EQ(TimeZoneWarning(d)->message,
              "The time zone 3 lies 8.7 hours from the time of longitude -86.2 (-5.7), so the sun would rise and set "
              "hours off the clock. Click OK if the time zone is right, or Cancel to correct it.");
}

// The station line is written in the columns the engine reads (location
// 1-50, WMO 51-56, then the numbers) and read back from the same columns.
TEST(WeatherRules, StationLineColumnsAreWrittenAndReadAlike)
{
    WeatherDraft d = SampleDraft();
    {
        const auto lines = WeatherBlock(d, LocationText(d, ""));
        //                  1        10        20        30        40        50    56    62    68    74    80
        EXPECT_EQ(lines[2], "Albertville Muni AP, Alabama                      722285  34.2 -86.2    -6  1033");
        EXPECT_EQ(lines[1], "          HDD = 3508        CDD = 1083            WMO#   Lat.  Long.  STM.  Elev");
        EXPECT_EQ(lines[4], "  10.5  10.5  10.5  10.5  10.5  10.5  10.5  10.5  10.5  10.5  10.5  10.5");
        EXPECT_EQ(lines[10], "    10    10    10    10    10    10    10    10    10    10    10    10");
    }
    // A long location is cut at 50 and a short WMO number padded to 6, so the
    // numbers keep their columns.
    d.city = "Aberystwyth Penglais University Station";
    d.state = "Ceredigion West Wales";
    d.wmo = "3502";
    d.latitude = "-52.4";
    d.longitude = "-104.65";
    d.elevation = "12.5";
    const std::string location = LocationText(d, "*");
    ASSERT_GT(location.size(), 50u);
    const auto lines = WeatherBlock(d, location);
    EXPECT_EQ(lines[2], "Aberystwyth Penglais University Station, Ceredigio3502   -52.4-104.6    -6  12.5");
    ASSERT_EQ(lines[2].size(), 80u);
    const StationValueTexts v = ReadStationValues(lines[2]);
    EXPECT_EQ(v.wmo, "3502  ");
    EXPECT_EQ(v.latitude, " -52.4");
    EXPECT_EQ(v.longitude, "-104.6");  // the half to the even digit
    EXPECT_EQ(v.timeZone, "    -6");
    EXPECT_EQ(v.elevation, "  12.5");

    // The form shows what was written.
    ScopedGlobals scope;
    ProjectGlobals& g = Globals();
    g.CurrentState = "Ceredigion West Wales";
    for (std::size_t i = 1; i <= 11; ++i)
        g.WeatherLines[i] = lines[i];
    g.HddText = "3508";
    g.CddText = "1083";
    g.ClimateZone = "3 A";
    const WeatherDraft back = DraftFromProject(g);
    EXPECT_EQ(back.city, "Aberystwyth Penglais University Station");
    EXPECT_EQ(back.wmo, "3502");
    EXPECT_EQ(back.latitude, "-52.4");
    EXPECT_EQ(back.longitude, "-104.6");
    EXPECT_EQ(back.timeZone, "   -6");
    EXPECT_EQ(back.elevation, "  12.5");
    EXPECT_EQ(back.stats[0][0], " 10.5");
    EXPECT_EQ(back.stats[6][11], "   10");
    EXPECT_EQ(back.heatingDegreeDays, "3508");
}

TEST(WeatherRules, RecordShownInSiUnits)
{
    CityRecord r;
    r.state = "Alabama";
    r.stationName = "Somewhere AP*, Alabama";
    r.wmo = "722285";
    r.latitude = 34.23f;
    r.longitude = -86.25f;
    r.timeZone = -6;
    r.elevation = 541;
    r.degreeDays = "  3508  1083  3 A";
    for (auto& row : r.stats)
        row.fill(50);
    r.stats[7].fill(10);
    r.stats[6].fill(792);
    const WeatherDraft ip = DraftFromRecord(r, 1);
    EXPECT_EQ(ip.city, "Somewhere AP*");
    EXPECT_EQ(ip.elevation, "541");
    EXPECT_EQ(ip.heatingDegreeDays, "3508");
    EXPECT_EQ(ip.climateZone, "3 A");
    const WeatherDraft si = DraftFromRecord(r, 2);
    EXPECT_EQ(si.elevation, "164.9");
    EXPECT_EQ(si.stats[7][0], "  4.5");   // 10 miles/hr
    EXPECT_EQ(si.stats[0][0], "   10");     // 50 F
    EXPECT_EQ(si.stats[1][0], " 27.8");   // a deviation of 50 F
    EXPECT_EQ(si.stats[6][0], " 8994");   // 792 Btu/sq.ft.
    EXPECT_EQ(si.heatingDegreeDays, "1949");
    EXPECT_EQ(si.coolingDegreeDays, "602");
    EXPECT_EQ(si.latitude, "34.23");  // as the station line keeps it
}

// ---- The window

namespace {

class WeatherFormTest : public MainwinTest {
protected:
    void SetUp() override
    {
        MainwinTest::SetUp();
        usa_ = app_ / "weather" / "Weth1-USA.asc";
        ASSERT_TRUE(fs::exists(usa_)) << usa_;
        BuildStationIndex(Stations(), app_);
        G().UnitsFlag = 1;
        G().CurrentRegion = 1;
        G().CurrentState = "Alabama";
        G().CurrentCity = "Albertville Muni AP";
    }

    weather& Open()
    {
        weather& w = form<weather>();
        w.showForStep();
        return w;
    }

    // Replaces the text of a box as typed keys would.
    static void Type(QLineEdit& box, const QString& text)
    {
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }

    fs::path usa_;
};

}  // namespace

TEST_F(WeatherFormTest, CityShownAndAppliedInIp)
{
    weather& w = Open();
    EXPECT_EQ(w.caption(), "Weather Data Viewing & Selection Form:");
    EXPECT_EQ(w.sttext->text(), "Alabama");
    EXPECT_EQ(w.citytext->text(), "Albertville Muni AP");
    EXPECT_EQ(w.WMO->text(), "722285");
    // The station boxes show what the station line keeps.
    EXPECT_EQ(w.latitude->text(), "34.23");
    EXPECT_EQ(w.longitude->text(), "-86.25");
    EXPECT_EQ(w.elev->text(), "1033");
    EXPECT_EQ(w.HDDV->text(), "3508");
    EXPECT_EQ(w.CDDV->text(), "1083");
    EXPECT_EQ(w.CLzoneV->text(), "3 A");
    EXPECT_EQ(w.Text8->text(), "N. Latitude");
    EXPECT_EQ(w.Text10->text(), "W. Long.");
    EXPECT_EQ(w.CityNum->text(), QString("City # 1 of %1").arg(Stations().regions[1].stationCount));
    EXPECT_EQ(w.unt(1).text(), "Deg. F");
    // The deviations of the record stay although the extreme boxes were set.
    EXPECT_EQ(w.stat[1](1).text(), "  9.8");
    EXPECT_EQ(w.stat[3](1).text(), " 10.3");
    EXPECT_EQ(w.extdb(1).text(), "0.0");
    EXPECT_EQ(w.Label1->text(), "Alabama  (" + QString::number(w.Combo3->count()) + " Weather data sites)");

    w.OK_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Climate Data change?", "Overhang shade requirement."}));
    const ProjectGlobals& g = G();
    EXPECT_EQ(g.WeatherLines[1], "          HDD = 3508        CDD = 1083            WMO#   Lat.  Long.  STM.  Elev");
    EXPECT_EQ(g.WeatherLines[2], "Albertville Muni AP, Alabama                      722285 34.23-86.25    -6  1033");
    EXPECT_EQ(g.WeatherLines[3], MonthHeadingLine());
    // The statistic lines are the record's lines 3 to 10, value for value.
    const std::vector<std::string> file = Lines(usa_);
    for (int i = 4; i <= 11; ++i)
        EXPECT_EQ(g.WeatherLines[static_cast<std::size_t>(i)], file[static_cast<std::size_t>(i - 2)]) << i;
    EXPECT_EQ(g.WeatherLines[4], "  38.6  45.6  53.5  59.5  63.1    72  75.7  74.7  69.1  58.3  51.7    38");
    EXPECT_EQ(g.ProjectRecord[ProjectField::Location], "Albertville Muni AP, Alabama");
    EXPECT_EQ(g.ClimateZone, "3 A");
    EXPECT_EQ(g.ProjectRecord[ProjectField::ClimateZone], "3 A");
    EXPECT_FLOAT_EQ(g.HeatingDegreeDays, 3508);
    EXPECT_FLOAT_EQ(g.CoolingDegreeDays, 1083);
    EXPECT_EQ(g.StationWmo, "722285");
    EXPECT_FLOAT_EQ(g.StationLatitude, 34.23f);
    EXPECT_FLOAT_EQ(g.StationElevation, 1033);
    EXPECT_FLOAT_EQ(static_cast<float>(TextValue(g.MonthDbAve[1])), 38.6f);
    EXPECT_FALSE(g.DesignTemps[1].empty());
    EXPECT_FALSE(g.DesignTemps[3].empty());
    EXPECT_EQ(g.StepDone[Step::Location], 1);
    EXPECT_EQ(g.WeatherEntered, 1);
    EXPECT_EQ(g.WeatherFormPrimed, 1);
    EXPECT_FLOAT_EQ(g.ElevPfGround[0], 0);
    EXPECT_FLOAT_EQ(g.SizerPfUpper[2], 0.25f);
    EXPECT_FALSE(w.isVisible());

    // Shown again right after OK: unchanged; the time after: rebuilt.
    Type(*w.WMO, "999999");
    w.showForStep();
    EXPECT_EQ(w.WMO->text(), "999999");
    w.hide();
    w.showForStep();
    EXPECT_EQ(w.WMO->text(), "722285");
}

TEST_F(WeatherFormTest, CityShownAndAppliedInSi)
{
    G().UnitsFlag = 2;
    weather& w = Open();
    EXPECT_EQ(w.unt(1).text(), "Deg. C");
    EXPECT_EQ(w.unt(7).text(), "kJ/sq.m.");
    EXPECT_EQ(w.unt(8).text(), "m/sec.");
    EXPECT_EQ(w.elev->text(), "314.9");  // 1033 ft
    EXPECT_EQ(w.HDDV->text(), "1949");   // 3508 / 1.8
    EXPECT_EQ(w.CDDV->text(), "602");
    EXPECT_EQ(w.stat[0](1).text(), "  3.7");   // 38.6 F
    EXPECT_EQ(w.stat[6](1).text(), " 8994");   // 792 Btu/sq.ft.
    EXPECT_EQ(w.stat[7](1).text(), "  2.2");   // 5 miles/hr

    w.OK_Click();
    const ProjectGlobals& g = G();
    EXPECT_EQ(g.WeatherLines[1], "          HDD = 1949        CDD = 602             WMO#   Lat.  Long.  STM.  Elev");
    EXPECT_EQ(g.WeatherLines[2], "Albertville Muni AP, Alabama                      722285 34.23-86.25    -6 314.9");
    EXPECT_EQ(g.WeatherLines[4].substr(0, 12), "   3.7   7.6");
    EXPECT_EQ(g.WeatherLines[10].substr(0, 12), "  8994 10743");
    EXPECT_FLOAT_EQ(g.HeatingDegreeDays, 1949);
    EXPECT_FLOAT_EQ(g.StationElevation, 314.9f);
    EXPECT_EQ(g.ClimateZone, "3 A");
    EXPECT_FALSE(g.DesignTemps[1].empty());
    // The monthly tables are kept in I-P.
    EXPECT_NEAR(TextValue(g.MonthDbAve[1]), 38.66, 0.05);
}

TEST_F(WeatherFormTest, ChoosingRegionStateAndCityFillsTheForm)
{
    weather& w = Open();
    const RegionContents usa = ReadRegionFile(usa_);

    w.Combo1->setCurrentIndex(w.Combo1->findText("Arizona"));
    w.Combo1_Click();
    EXPECT_EQ(G().CurrentState, "Arizona");
    const StateGroup* arizona = Stations().findState(1, "Arizona");
    ASSERT_NE(arizona, nullptr);
    const CityRecord& first = usa.records[static_cast<std::size_t>(arizona->first - 1)];
    EXPECT_EQ(w.citytext->text().toStdString(), first.cityKey());
    EXPECT_EQ(w.Combo3->count(), arizona->count);

    w.Combo3->setCurrentIndex(2);
    w.Combo3_Click();
    const CityRecord& third = usa.records[static_cast<std::size_t>(arizona->first + 1)];
    EXPECT_EQ(G().CurrentCity, third.cityKey());
    EXPECT_EQ(w.WMO->text().toStdString(), third.wmo);
    EXPECT_EQ(w.stat[0](7).text().toStdString(), MonthShown(0, third.stats[0][6]));
    EXPECT_EQ(w.CityNum->text().toStdString(), CityNumberText(arizona->first + 2, Stations().regions[1].stationCount));
    EXPECT_EQ(w.Picture1->chosen(), arizona->first + 1);

    // Another region shows the first city of its first state.
    w.SelectRegion(6);
    EXPECT_EQ(G().CurrentRegion, 7);
    const RegionContents russia = ReadRegionFile(app_ / "weather" / "Weth7-Russia.asc");
    ASSERT_FALSE(russia.records.empty());
    EXPECT_EQ(w.sttext->text().toStdString(), Stations().regions[7].stateNames.front());
    EXPECT_EQ(w.citytext->text().toStdString(), russia.records.front().cityKey());
    EXPECT_EQ(w.WMO->text().toStdString(), russia.records.front().wmo);
    EXPECT_EQ(w.Picture1->points().size(), russia.records.size());
    EXPECT_TRUE(w.Option1(6).isChecked());

    // A later activation finds the region of the current state.
    w.Cancel_Click();
    FormRegistry::flushUnloaded();
    G().CurrentState = "Arizona";
    G().CurrentCity = third.cityKey();
    weather& again = Open();
    EXPECT_EQ(G().CurrentRegion, 1);
    EXPECT_EQ(again.WMO->text().toStdString(), third.wmo);
}

TEST_F(WeatherFormTest, ListsFillQuickly)
{
    weather& w = form<weather>();
    const auto start = std::chrono::steady_clock::now();
    w.showForStep();
    w.SelectRegion(0);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
#if defined(__SANITIZE_ADDRESS__)
    (void)ms;  // the sanitizers make it several times slower
#else
    EXPECT_LT(ms, 300) << "two fillings of the largest region";
#endif
    EXPECT_GT(w.Combo1->count(), 50);
}

TEST_F(WeatherFormTest, SaveAsUpdateChangesOnlyThatRecord)
{
    const std::vector<std::string> before = Lines(usa_);
    G().CurrentState = "Alabama";
    G().CurrentCity = "Anniston Metropolitan Ap";
    weather& w = Open();
    ASSERT_EQ(w.CityRecordNumber, 2);

    // Without an edit neither save command writes.
    w.saveupdate_Click();
    w.savenew_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Message", "Message"}));
    EXPECT_EQ(Lines(usa_), before);

    Type(w.stat[0](1), "44.1");
    Type(*w.WMO, "722288");
    w.saveupdate_Click();
    const std::vector<std::string> after = Lines(usa_);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i == 11 || i == 12)
            continue;
        EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
    }
    // Values not edited keep their digits, not the rounded ones shown.
    EXPECT_EQ(after[11], "\"Anniston Metropolitan Ap, Alabama       \" \"722288\"  33.583 -85.85 -6  610 ");
    EXPECT_EQ(after[12], "  44.1  50.7    55  64.8  71.8  74.9  76.4  76.4  70.5  59.1  56.8  42.9");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.WeatherEdited, 0);
    EXPECT_FALSE(fs::exists(app_ / "weather" / "temp.asc"));
}

// A month value typed with more decimals than the database keeps is
// refused by either save naming its box, and the file keeps every byte.
TEST_F(WeatherFormTest, EitherSaveRefusesAMonthValueOfMoreDecimalsThanTheFileKeeps)
{
    const std::vector<std::string> before = Lines(usa_);
    G().CurrentState = "Alabama";
    G().CurrentCity = "Anniston Metropolitan Ap";
    weather& w = Open();
    ASSERT_EQ(w.CityRecordNumber, 2);
    Type(w.stat[0](1), "44.15");
    for (const auto save : {&weather::saveupdate_Click, &weather::savenew_Click}) {
        dialogs.clear();
        (w.*save)();
        ASSERT_FALSE(dialogs.messages().empty());
        const std::string said = dialogs.messages().back().text.toStdString();
        EXPECT_NE(said.find("the Dry Bulb Ave: Jan box holds \"44.15\""), std::string::npos) << said;
        EXPECT_EQ(Lines(usa_), before);
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_F(WeatherFormTest, SaveAsUpdateInSiWritesFileUnits)
{
    G().UnitsFlag = 2;
    const std::vector<std::string> before = Lines(usa_);
    weather& w = Open();
    Type(w.stat[0](1), "3.8");
    w.saveupdate_Click();
    const std::vector<std::string> after = Lines(usa_);
    // 3.8 C is 38.84 F; every value not edited stays as it was, not
    // converted to C and back.
    EXPECT_EQ(after[2], "  38.8" + before[2].substr(6));
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i != 2) {
            ASSERT_EQ(after[i], before[i]) << "line " << i + 1;
        }
    }

    // An edited elevation in metres is written in feet.
    Type(*w.elev, "165");
    w.saveupdate_Click();
    EXPECT_EQ(Lines(usa_)[1], "\"Albertville Muni AP, Alabama            \" \"722285\"  34.23 -86.25 -6  541 ");
}

TEST_F(WeatherFormTest, SaveAsNewAddsOneRecordAfterTheCurrent)
{
    const std::vector<std::string> before = Lines(usa_);
    weather& w = Open();
    Type(*w.citytext, "Boaz Field");
    Type(*w.WMO, "722299");
    Type(w.stat[7](12), "6.5");
    w.savenew_Click();
    EXPECT_EQ(Titles(), std::vector<QString>{"City added confirmation."});
    const std::vector<std::string> after = Lines(usa_);
    ASSERT_EQ(after.size(), before.size() + 10);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(after[i], before[i]);
    for (std::size_t i = 10; i < before.size(); ++i)
        ASSERT_EQ(after[i + 10], before[i]) << "line " << i + 1;
    EXPECT_EQ(after[10].rfind("\"Alabama\",\"Boaz Field\",", 0), 0u) << after[10];
    EXPECT_EQ(after[11], "\"Boaz Field, Alabama                     \" \"722299\"  34.23 -86.25 -6  1033 ");
    EXPECT_EQ(after[19].substr(66), "   6.5");
    EXPECT_TRUE(w.isUnloaded());
    // The index knows the new city at once.
    EXPECT_EQ(Stations().regions[1].stationCount, static_cast<int>(after.size() / 10));
    const auto cities = ListStateCities(Stations(), app_, 1, "Alabama");
    EXPECT_EQ(cities[1], "Boaz Field");
}

TEST_F(WeatherFormTest, DeleteRemovesOnlyTheCurrentRecord)
{
    const std::vector<std::string> before = Lines(usa_);
    G().CurrentCity = "Anniston Metropolitan Ap";
    weather& w = Open();

    for (int answer : {msg::No, msg::Cancel}) {
        dialogs.queueAnswer(answer);
        w.CityDelete_Click();
        EXPECT_EQ(Lines(usa_), before);
        EXPECT_FALSE(w.isUnloaded());
    }
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    w.CityDelete_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Caution: City data will be removed.", "City delete confirmation."}));
    EXPECT_EQ(G().MsgAnswer, "6");
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + 10, expected.begin() + 20);
    EXPECT_EQ(Lines(usa_), expected);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(WeatherFormTest, EveryNumericBoxFiltersKeys)
{
    weather& w = Open();
    std::vector<QLineEdit*> boxes = {w.latitude, w.longitude, w.timezone, w.elev, w.HDDV, w.CDDV};
    for (auto& row : w.stat)
        for (int m = 1; m <= 12; ++m)
            boxes.push_back(&row(m));
    for (int m = 1; m <= 12; ++m) {
        boxes.push_back(&w.extdb(m));
        boxes.push_back(&w.annext(m));
    }
    // A key no number has is shown as typed, not dropped to join the digits
    // around it; OK names the box.
    for (QLineEdit* box : boxes) {
        const QString was = box->text();
        dialogs.clear();
        box->setCursorPosition(0);
        QTest::keyClicks(box, "1,");
        EXPECT_EQ(box->text(), "1," + was) << box->accessibleName().toStdString();
        EXPECT_TRUE(dialogs.messages().empty()) << box->accessibleName().toStdString();
        box->setText(was);
    }
    w.WeatherEdited = 0;
    // The degree-day boxes are not saved with a city and do not mark it edited.
    QTest::keyClicks(w.HDDV, "1");
    EXPECT_EQ(w.WeatherEdited, 0);
    QTest::keyClicks(w.latitude, "1");
    EXPECT_EQ(w.WeatherEdited, 1);

    // The state box takes letters in upper case.
    Type(*w.sttext, "texas");
    EXPECT_EQ(w.sttext->text(), "TEXAS");
}

TEST_F(WeatherFormTest, ExtremeEstimatesDeviationsAndEditIsAskedOnOk)
{
    weather& w = Open();
    Type(w.stat[2](7), "95.0");
    Type(w.annext(7), "101.3");
    EXPECT_EQ(w.stat[3](7).text(), "3");
    EXPECT_EQ(w.stat[1](7).text(), "2.6");
    EXPECT_EQ(w.stat[5](7).text(), "2.6");
    Type(w.extdb(7), "101.3");
    EXPECT_EQ(w.stat[3](7).text(), "2");
    EXPECT_EQ(w.stat[1](7).text(), "1.7");

    // An edited form asks whether to save; Yes applies nothing.
    dialogs.clear();
    dialogs.queueAnswer(msg::Ok);
    dialogs.queueAnswer(msg::Yes);
    w.OK_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Climate Data change?", "Save Weather Data"}));
    EXPECT_TRUE(G().WeatherLines[2].empty());
    EXPECT_EQ(G().StepDone[Step::Location], 0);
    // No applies the edited values.
    dialogs.clear();
    dialogs.queueAnswer(msg::Ok);
    dialogs.queueAnswer(msg::No);
    w.OK_Click();
    EXPECT_EQ(G().WeatherLines[7].substr(36, 6), "     2");
    EXPECT_EQ(G().StepDone[Step::Location], 1);
}

TEST_F(WeatherFormTest, RecordWithAMissingValueIsReportedNotApplied)
{
    // Record 2 loses its July mean dry bulb.
    std::vector<std::string> lines = Lines(usa_);
    lines[12] = "  44.6  50.7    55  64.8  71.8  74.9        76.4  70.5  59.1  56.8  42.9";
    {
        std::ofstream out(usa_, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines)
            out << l << "\r\n";
    }
    BuildStationIndex(Stations(), app_);
    G().CurrentCity = "Anniston Metropolitan Ap";
    weather& w = Open();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages()[0].title, "Weather Data");
    EXPECT_TRUE(dialogs.messages()[0].text.contains("record 2")) << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(w.stat[0](1).text().isEmpty());

    dialogs.clear();
    w.OK_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("the Latitude box is empty")) << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(G().WeatherLines[2].empty());
    EXPECT_EQ(G().StepDone[Step::Location], 0);
    EXPECT_TRUE(w.isVisible());

    // The values entered mend the record; nothing of the city shown before
    // it is taken for boxes left as they were.
    for (QLineEdit* box : {w.latitude, w.longitude, w.timezone, w.elev, w.HDDV, w.CDDV})
        box->setText("1");
    w.WMO->setText("722287");
    w.CLzoneV->setText("3 A");
    for (auto& row : w.stat)
        for (int m = 1; m <= 12; ++m)
            row(m).setText("2");
    Type(*w.latitude, "33.6");
    w.saveupdate_Click();
    const std::vector<std::string> after = Lines(usa_);
    ASSERT_EQ(after.size(), lines.size());
    EXPECT_EQ(after[11], "\"Anniston Metropolitan Ap, Alabama       \" \"722287\"  33.6  1  1  1 ");
    EXPECT_EQ(after[12], "     2     2     2     2     2     2     2     2     2     2     2     2");
    EXPECT_EQ(after[10], lines[10]);
    EXPECT_EQ(after[20], lines[20]);
}

// Impossible values typed into the boxes: OK and Save As Update name the box
// and change neither the project nor the city database.
TEST_F(WeatherFormTest, ImpossibleValuesReachNeitherTheProjectNorTheDatabase)
{
    // A city applied first, so that the project has weather to keep.
    Open().OK_Click();
    const fs::path saved = app_ / "temp" / "project.inp";
    fs::create_directories(app_ / "sketch");
    std::ofstream(app_ / "sketch" / "bld_mtx.all", std::ios::binary);  // no sketch yet
    auto projectBytes = [&] {
        WriteProjectFile(G(), saved, 1);
        return FileText(saved);
    };
    const std::string projectBefore = projectBytes();
    ASSERT_FALSE(projectBefore.empty());
    const std::string databaseBefore = FileText(usa_);

    const struct {
        QLineEdit* (*box)(weather&);
        const char* typed;
        const char* named;
    } cases[] = {
        {[](weather& w) { return w.latitude; }, "95", "The latitude, 95, lies outside -90 to 90."},
        {[](weather& w) { return w.longitude; }, "200", "The longitude, 200, lies outside -180 to 180."},
        {[](weather& w) { return w.elev; }, "-3000", "The elevation, -3000, lies outside -1500 to 30000."},
        {[](weather& w) { return w.timezone; }, "30", "The time zone, 30, lies outside -12 to 14."},
        {[](weather& w) { return &w.stat[0](1); }, "151", "The January value of the mean dry bulb, 151, lies outside"},
        {[](weather& w) { return &w.stat[4](8); }, "99", "The August mean dew point, 99, lies above the mean dry bulb"},
        {[](weather& w) { return w.HDDV; }, "-5", "The heating degree-days, -5, lies outside 0 to 78475."},
        {[](weather& w) { return w.CLzoneV; }, "9 Z", "The climate zone \"9 Z\" is not one of the code's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        weather& w = Open();
        QLineEdit* box = c.box(w);
        Type(*box, c.typed);
        ASSERT_EQ(box->text(), c.typed);
        dialogs.clear();
        QTest::mouseClick(w.OK, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Weather Data");
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith(c.named)) << dialogs.messages()[0].text.toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(projectBytes(), projectBefore);

        dialogs.clear();
        QTest::mouseClick(w.saveupdate, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(FileText(usa_), databaseBefore);
        QTest::mouseClick(w.Cancel, Qt::LeftButton);
    }

    // A time zone the engine takes but far from the longitude's: Cancel
    // keeps the form, OK applies it.
    weather& w = Open();
    Type(*w.timezone, "3");
    dialogs.clear();
    dialogs.queueAnswer(msg::Cancel);
    QTest::mouseClick(w.OK, Qt::LeftButton);
    EXPECT_EQ(Titles(), std::vector<QString>{"Time Zone"});
    EXPECT_EQ(projectBytes(), projectBefore);
    EXPECT_TRUE(w.isVisible());
    dialogs.clear();
    dialogs.queueAnswer(msg::Ok);   // the time zone is right
    dialogs.queueAnswer(msg::No);   // do not save the edit into the database
    QTest::mouseClick(w.OK, Qt::LeftButton);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Time Zone", "Save Weather Data", "Overhang shade requirement."}));
    EXPECT_EQ(G().WeatherLines[2].substr(68, 6), "     3");
    EXPECT_EQ(FileText(usa_), databaseBefore);
}

// A form that opened on no state applies nothing; a state box the user
// emptied is refused.
TEST_F(WeatherFormTest, EmptyStateAppliesNothing)
{
    G().CurrentState.clear();
    G().CurrentCity.clear();
    weather& w = Open();
    ASSERT_TRUE(w.sttext->text().isEmpty());
    w.OK_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(G().WeatherLines[1].empty());
    EXPECT_EQ(G().WeatherChanged, 1);
    EXPECT_FALSE(w.isVisible());
    w.unload();
    FormRegistry::flushUnloaded();

    G().CurrentState = "Alabama";
    G().CurrentCity = "Albertville Muni AP";
    G().WeatherChanged = 0;
    weather& again = Open();
    Type(*again.sttext, "");
    dialogs.clear();
    QTest::mouseClick(again.OK, Qt::LeftButton);
    EXPECT_EQ(Titles(), std::vector<QString>{"Weather Data"});
    EXPECT_TRUE(G().WeatherLines[1].empty());
    EXPECT_EQ(G().WeatherChanged, 0);
    EXPECT_TRUE(again.isVisible());
}

TEST_F(WeatherFormTest, LayoutAndScreenshots)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const fs::path dir = v && *v ? fs::path(v) : app_ / "shots";
    fs::create_directories(dir);
    for (int units : {1, 2}) {
        FormRegistry::unloadAll();
        G().UnitsFlag = units;
        G().CurrentState = "Arizona";
        G().CurrentCity = ListStateCities(Stations(), app_, 1, "Arizona").at(1);
        weather& w = Open();
        QApplication::processEvents();
        EXPECT_EQ(LayoutProblems(&w), std::vector<std::string>{});
        const fs::path png = dir / (units == 1 ? "weather-ip.png" : "weather-si.png");
        ASSERT_TRUE(grabToPng(&w, QString::fromStdString(png.string())));
        EXPECT_GT(fs::file_size(png), 1000u);
    }
}

// A click on a state of the map picks it as the state list does: the state
// box, the city list and the first city follow; a click on the sea does
// nothing. In a country map a neighbouring country is picked the same way.
TEST_F(WeatherFormTest, ClickOnTheMapPicksTheState)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const fs::path dir = v && *v ? fs::path(v) : app_ / "shots";
    fs::create_directories(dir);
    weather& w = Open();
    QApplication::processEvents();
    EXPECT_TRUE(w.MapCredits->text().contains("Datenbasis: Deutscher Wetterdienst, eigene Bearbeitung"));
    EXPECT_TRUE(w.MapCredits->text().contains("US state outlines: US Census Bureau"));
    EXPECT_FALSE(w.Label3->text().contains("world map"));

    const RegionContents usa = ReadRegionFile(usa_);
    const StateGroup* colorado = Stations().findState(1, "Colorado");
    ASSERT_NE(colorado, nullptr);
    const CityRecord& denver = usa.records[static_cast<std::size_t>(colorado->first - 1)];
    const QPointF at = w.Picture1->at(denver.latitude, denver.longitude);
    ASSERT_TRUE(QRectF(w.Picture1->rect()).contains(at));
    EXPECT_EQ(w.Picture1->groupAt(at), "Colorado");
    QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, at.toPoint());
    EXPECT_EQ(G().CurrentState, "Colorado");
    EXPECT_EQ(w.sttext->text(), "Colorado");
    EXPECT_EQ(w.Combo1->currentText(), "Colorado");
    EXPECT_EQ(w.Combo3->count(), colorado->count);
    EXPECT_EQ(w.citytext->text().toStdString(), denver.cityKey());
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&w, QString::fromStdString((dir / "weather-map-usa.png").string())));

    // The sea is no state: a click there changes nothing.
    QPoint sea(-1, -1);
    for (int y = 1; y < w.Picture1->height() && sea.x() < 0; y += 4)
        for (int x = 1; x < w.Picture1->width() && sea.x() < 0; x += 4)
            if (w.Picture1->groupAt(QPointF(x, y)).empty())
                sea = QPoint(x, y);
    ASSERT_GE(sea.x(), 0);
    QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, sea);
    EXPECT_EQ(G().CurrentState, "Colorado");

    // Europe: the map shows the listed country; a click on its neighbour
    // picks the neighbour.
    w.SelectRegion(4);
    QApplication::processEvents();
    const RegionContents europe = ReadRegionFile(app_ / "weather" / "Weth5-Europe.asc");
    w.Combo1->setCurrentIndex(w.Combo1->findText("Austria"));
    w.Combo1_Click();
    QApplication::processEvents();
    EXPECT_TRUE(w.MapCredits->text().contains("Country outlines: Natural Earth (public domain)."));
    EXPECT_TRUE(w.MapCredits->text().contains("Datenbasis: Deutscher Wetterdienst, eigene Bearbeitung"));
    const CityRecord* german = nullptr;
    for (const CityRecord& r : europe.records) {
        if (r.state != "Germany")
            continue;
        const QPointF q = w.Picture1->at(r.latitude, r.longitude);
        if (QRectF(w.Picture1->rect()).adjusted(4, 4, -4, -4).contains(q) && w.Picture1->groupAt(q) == "Germany")
            german = &r;
    }
    ASSERT_NE(german, nullptr) << "a German station on the Austrian map";
    QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, w.Picture1->at(german->latitude, german->longitude).toPoint());
    EXPECT_EQ(G().CurrentState, "Germany");
    EXPECT_EQ(G().CurrentRegion, 5);
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&w, QString::fromStdString((dir / "weather-map-europe.png").string())));

    w.SelectRegion(1);
    QApplication::processEvents();
    EXPECT_TRUE(w.MapCredits->text().contains("Canadian province outlines: @svg-maps/canada, CC BY 4.0."));
    ASSERT_TRUE(grabToPng(&w, QString::fromStdString((dir / "weather-map-canada.png").string())));
}

// Without the map file the form still works: stations only, and a note says
// why the outlines are missing.
TEST_F(WeatherFormTest, MissingMapFileIsNotedOnTheMap)
{
    fs::remove(app_ / "weather" / "RegionMaps.txt");
    weather& w = Open();
    QApplication::processEvents();
    EXPECT_FALSE(w.Picture1->points().empty());
    EXPECT_EQ(w.Picture1->groupAt(w.Picture1->rect().center()), "");
    EXPECT_TRUE(w.Picture1->note().contains("RegionMaps.txt")) << w.Picture1->note().toStdString();
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WeatherFormTest, MainWindowStepOpensTheForm)
{
    WireMainwinHooks();
    RegisterMainWindowLink();
    mainmenu& m = StartSession(1);
    m.weatherdata_Click();
    ASSERT_TRUE(isLoaded<weather>());
    weather& w = form<weather>();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.citytext->text(), "Albertville Muni AP");
    w.OK_Click();
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(m.projectinformation->isEnabled());
    EXPECT_EQ(G().StepDone[Step::Location], 1);
}

TEST_F(WeatherFormTest, ProjectInformationShowsTheAppliedLocation)
{
    WireMainwinHooks();
    RegisterMainWindowLink();
    StartSession(1);
    G().EnergyCode = CodeNumber::Ashrae2019;
    G().StepDone[Step::EnergyCode] = 1;
    projectinfo& p = form<projectinfo>();
    p.show();
    p.activate();
    p.getweather_Click();
    EXPECT_EQ(G().WeatherFromProjectInfo, 1);
    ASSERT_TRUE(isLoaded<weather>());
    form<weather>().OK_Click();
    EXPECT_EQ(G().WeatherFromProjectInfo, 0);
    p.activate();
    EXPECT_EQ(p.projectid(ProjectField::Location).text(), "Albertville Muni AP, Alabama");
    EXPECT_EQ(p.projectid(ProjectField::ClimateZone).text(), "3 A");
}

// Save As New under a name the state already has: the shipped file stays
// byte for byte unless the user takes Save As Update; a name of another
// city of the state is refused.
TEST_F(WeatherFormTest, SaveAsNewUnderANameTheStateHasKeepsOneRecord)
{
    const std::string before = FileText(usa_);
    G().CurrentState = "Colorado";
    G().CurrentCity = "Denver Intl Ap";
    weather& w = Open();
    ASSERT_EQ(w.elev->text(), "5413");
    Type(*w.elev, "9999");
    dialogs.clear();
    dialogs.queueAnswer(msg::No);
    w.savenew_Click();
    EXPECT_EQ(Titles(), std::vector<QString>{"Save As New"});
    EXPECT_NE(dialogs.messages()[0].text.indexOf("\"Denver Intl Ap\" in Colorado"), -1);
    EXPECT_EQ(FileText(usa_), before);
    EXPECT_FALSE(w.isUnloaded());

    const std::vector<std::string> cities = ListStateCities(Stations(), app_, 1, "Colorado");
    ASSERT_GE(cities.size(), 2u);
    const std::string other = cities[0] == "Denver Intl Ap" ? cities[1] : cities[0];
    Type(*w.citytext, QString::fromStdString(other));
    dialogs.clear();
    w.savenew_Click();
    EXPECT_EQ(Titles(), std::vector<QString>{"Save As New"});
    EXPECT_NE(dialogs.messages()[0].text.indexOf("Please type a new name"), -1);
    EXPECT_EQ(FileText(usa_), before);

    // Yes saves the values into the one record of that name.
    Type(*w.citytext, "Denver Intl Ap");
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    w.savenew_Click();
    const std::vector<std::string> after = ListStateCities(Stations(), app_, 1, "Colorado");
    EXPECT_EQ(std::count(after.begin(), after.end(), "Denver Intl Ap"), 1);
    EXPECT_EQ(after.size(), cities.size());
    EXPECT_NE(FileText(usa_).find("\"725650\"  39.833 -104.65 -7  9999 "), std::string::npos);
}

// Save As Update under a name another city of the state has is refused
// too: the region file keeps one record of each name.
TEST_F(WeatherFormTest, SaveAsUpdateUnderAnotherCitysNameKeepsOneRecord)
{
    const std::string before = FileText(usa_);
    G().CurrentState = "Colorado";
    const std::vector<std::string> cities = ListStateCities(Stations(), app_, 1, "Colorado");
    ASSERT_GE(cities.size(), 2u);
    const std::string first = cities[0] == "Denver Intl Ap" ? cities[1] : cities[0];
    G().CurrentCity = first;
    weather& w = Open();
    Type(*w.elev, "4662");
    Type(*w.citytext, "Denver Intl Ap");
    dialogs.clear();
    w.saveupdate_Click();
    EXPECT_EQ(Titles(), std::vector<QString>{"Save As Update"});
    EXPECT_NE(dialogs.messages()[0].text.indexOf("Please type a new name"), -1);
    EXPECT_EQ(FileText(usa_), before);
    const std::vector<std::string> after = ListStateCities(Stations(), app_, 1, "Colorado");
    EXPECT_EQ(std::count(after.begin(), after.end(), "Denver Intl Ap"), 1);
}

// The lists show a city by the text before its first comma: a City box
// with a comma would make a second record of a name the state has, by
// Save As New and by Save As Update alike.
TEST_F(WeatherFormTest, TheCityBoxRefusesACommaAtEitherSave)
{
    const std::string before = FileText(usa_);
    G().CurrentState = "Colorado";
    G().CurrentCity = "Denver Intl Ap";
    weather& w = Open();
    Type(*w.elev, "5555");
    Type(*w.citytext, "Denver Intl Ap, East");
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "Save As Update" : "Save As New");
        dialogs.clear();
        update ? w.saveupdate_Click() : w.savenew_Click();
        ASSERT_FALSE(dialogs.messages().empty());
        const QString message = dialogs.messages().back().text;
        EXPECT_TRUE(message.contains("City box")) << message.toStdString();
        EXPECT_TRUE(message.contains("\"Denver Intl Ap, East\"")) << message.toStdString();
        EXPECT_TRUE(FileText(usa_) == before) << "the region file changed";
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(w.citytext->text(), "Denver Intl Ap, East");
    }
    const std::vector<std::string> cities = ListStateCities(Stations(), app_, 1, "Colorado");
    EXPECT_EQ(std::count(cities.begin(), cities.end(), "Denver Intl Ap"), 1);
}

// The name compared at either save is the one the lists would show for the
// saved record: the station name keeps 40 columns, so a longer City box is
// cut there, and blanks at either end do not show. Each such name of a city
// the state has is refused (or, for the record's own name, asked about).
TEST_F(WeatherFormTest, EitherSaveComparesTheNameTheListsWouldShow)
{
    const std::string forty(40, 'X');
    ASSERT_EQ(SavedCityKey(forty + " East", "Colorado"), forty);
    G().CurrentState = "Colorado";
    G().CurrentCity = "Denver Intl Ap";
    {
        weather& w = Open();
        Type(*w.elev, "5555");
        Type(*w.citytext, QString::fromStdString(forty));
        dialogs.clear();
        w.savenew_Click();
        ASSERT_EQ(Titles(), std::vector<QString>{"City added confirmation."});
        FormRegistry::flushUnloaded();
    }
    const std::string before = FileText(usa_);
    const std::vector<std::string> cities = ListStateCities(Stations(), app_, 1, "Colorado");
    ASSERT_EQ(std::count(cities.begin(), cities.end(), forty), 1);
    const std::string other = cities[0] == "Denver Intl Ap" ? cities[1] : cities[0];
    struct Case {
        const char* what;
        bool update;
        std::string typed;
    };
    const Case cases[] = {
        {"Save As New, a name cut to another's", false, forty + " East"},
        {"Save As New, another's name with a blank after it", false, other + " "},
        {"Save As Update, a name cut to another's", true, forty + " East"},
        {"Save As Update, another's name with a blank before it", true, " " + other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        weather& w = Open();
        ASSERT_EQ(w.citytext->text(), "Denver Intl Ap");
        Type(*w.elev, "6666");
        Type(*w.citytext, QString::fromStdString(c.typed));
        dialogs.clear();
        c.update ? w.saveupdate_Click() : w.savenew_Click();
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_NE(dialogs.messages().back().text.indexOf("Please type a new name"), -1)
            << dialogs.messages().back().text.toStdString();
        EXPECT_TRUE(FileText(usa_) == before) << "the region file changed";
        EXPECT_FALSE(w.isUnloaded());
        w.unload();
        FormRegistry::flushUnloaded();
    }
    const std::vector<std::string> after = ListStateCities(Stations(), app_, 1, "Colorado");
    EXPECT_EQ(after, cities);
}

// Two records of one name and one WMO number in a state (an older program
// saved the second from a City box with a comma): a project that picked the
// second keeps it at the next OK with no edit, rather than taking the first.
TEST_F(WeatherFormTest, AProjectFindsItsOwnRecordWhereANameStandsTwice)
{
    // As Save As New wrote a City box with a comma: the lists show the
    // name up to its first comma.
    const std::vector<std::string> lines = WithDenverTwin(usa_, "5555", [](std::vector<std::string>& copy) {
        copy[0].replace(0, std::string("\"Colorado\",\"Denver Intl Ap\"").size(),
                        "\"Colorado\",\"Denver Intl Ap, East\"");
        copy[1].replace(1, 40, "Denver Intl Ap, East, Colorado          ");
    });
    ASSERT_FALSE(lines.empty());
    WriteLines(usa_, lines);
    BuildStationIndex(Stations(), app_);
    G().CurrentState = "Colorado";
    G().CurrentCity = "Denver Intl Ap";
    weather& w = Open();
    int second = -1;
    for (int i = w.Combo3->count() - 1; i >= 0 && second < 0; --i)
        if (w.Combo3->itemText(i) == "Denver Intl Ap")
            second = i;
    ASSERT_GT(second, 0);
    w.Combo3->setCurrentIndex(second);
    w.Combo3_Click();
    ASSERT_EQ(w.elev->text(), "5555");
    w.OK_Click();
    FormRegistry::flushUnloaded();
    const std::string station = G().WeatherLines[2];
    ASSERT_NE(station.find(" 5555"), std::string::npos) << station;
    for (int visit = 0; visit < 2; ++visit) {
        weather& again = Open();
        EXPECT_EQ(again.elev->text(), "5555");
        again.OK_Click();
        FormRegistry::flushUnloaded();
        EXPECT_EQ(G().WeatherLines[2], station);
    }
}

// A region file that holds the project's name twice in its state (an older
// program saved such twins): a project that picked either record finds that
// one again at the next visit and OK with no edit, whatever the twin's WMO
// number, coordinates or place in the file.
TEST_F(WeatherFormTest, AProjectFindsItsOwnRecordAmongTwinsOfItsName)
{
    struct Twin {
        const char* what;
        const char* elevation;  // the twin's elevation, feet
        const char* wmo;        // the twin's WMO number; nullptr: the same
        bool pickTwin;          // the project picks the twin, else the shipped record
    };
    const Twin twins[] = {
        {"the same WMO number, picked", "5555", nullptr, true},
        {"the same WMO number, shipped picked", "5555", nullptr, false},
        {"another WMO number, picked", "5555", "725651", true},
    };
    const std::string shipped = FileText(usa_);
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.what);
        const std::vector<std::string> lines = WithDenverTwin(usa_, t.elevation, [&](std::vector<std::string>& copy) {
            if (t.wmo)
                copy[1].replace(copy[1].find("\"725650\""), 8, std::string("\"") + t.wmo + "\"");
        });
        ASSERT_FALSE(lines.empty());
        WriteLines(usa_, lines);
        RefreshRegion(Stations(), app_, 1);
        if (isLoaded<weather>())
            form<weather>().unload();
        FormRegistry::flushUnloaded();
        G().CurrentState = "Colorado";
        G().CurrentCity = "Denver Intl Ap";
        weather& w = Open();
        int pick = -1;
        for (int i = 0, n = 0; i < w.Combo3->count(); ++i)
            if (w.Combo3->itemText(i) == "Denver Intl Ap" && n++ == (t.pickTwin ? 1 : 0))
                pick = i;
        ASSERT_GE(pick, 0);
        w.Combo3->setCurrentIndex(pick);
        w.Combo3_Click();
        const std::string picked = t.pickTwin ? t.elevation : "5413";
        ASSERT_EQ(w.elev->text().toStdString(), picked);
        w.OK_Click();
        FormRegistry::flushUnloaded();
        const std::string station = G().WeatherLines[2];
        for (int visit = 0; visit < 2; ++visit) {
            // A later visit builds the form afresh, as after Open or in
            // another session.
            form<weather>().unload();
            FormRegistry::flushUnloaded();
            weather& again = Open();
            // The project's own record, and its own elevation.
            EXPECT_EQ(again.Combo3->currentIndex(), pick) << "visit " << visit;
            EXPECT_EQ(TrimBlanks(again.elev->text().toStdString()), picked) << "visit " << visit;
            again.OK_Click();
            FormRegistry::flushUnloaded();
            EXPECT_EQ(G().WeatherLines[2], station) << "visit " << visit;
        }
        {
            std::ofstream out(usa_, std::ios::binary | std::ios::trunc);
            out << shipped;
        }
        RefreshRegion(Stations(), app_, 1);
    }
}

// A file that already holds a name twice in a state (saved by an older
// program): Delete removes the record picked in the list, and only that one.
TEST_F(WeatherFormTest, DeleteRemovesTheRecordPickedWhereANameStandsTwice)
{
    const std::string shipped = FileText(usa_);
    const std::vector<std::string> lines = WithDenverTwin(usa_, "9999");
    ASSERT_FALSE(lines.empty());
    std::string bytes;
    for (const std::string& l : lines)
        bytes += l + "\r\n";
    {
        std::ofstream out(usa_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    BuildStationIndex(Stations(), app_);
    G().CurrentState = "Colorado";
    G().CurrentCity = "Denver Intl Ap";
    weather& w = Open();
    int second = -1;
    for (int i = w.Combo3->count() - 1; i >= 0 && second < 0; --i)
        if (w.Combo3->itemText(i) == "Denver Intl Ap")
            second = i;
    ASSERT_GT(second, 0);
    ASSERT_EQ(w.Combo3->findText("Denver Intl Ap"), second - 1);
    w.Combo3->setCurrentIndex(second);
    w.Combo3_Click();
    EXPECT_EQ(w.elev->text(), "9999");
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    w.CityDelete_Click();
    EXPECT_EQ(FileText(usa_), shipped);
}

// OK with no edit on a sample's own city applies the database's record of
// it and computes the design temperatures from its statistics, as the
// form's rule has it; the message says so, with the old and new values,
// and speaks of no new climate zone, since none was chosen.
// OK on the project's own values keeps its design temperatures; the same
// city picked from the list takes the database's values, and the question
// says what changes before anything is stored: Cancel keeps the project.
TEST_F(WeatherFormTest, OkKeepsTheProjectsWeatherAndAPickedCityAsksFirst)
{
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(sample);
        OpenChannel(1, app_ / "sample" / sample, ChannelMode::Input);
        ASSERT_TRUE(ReadProject(G()).ok);
        CloseAllChannels();
        const std::string unit = G().UnitsFlag == Units::SI ? " C" : " F";
        auto temps = [this] {
            return std::array<std::string, 3>{TrimBlanks(G().DesignTemps[1]), TrimBlanks(G().DesignTemps[2]),
                                              TrimBlanks(G().DesignTemps[3])};
        };
        const std::array<std::string, 3> before = temps();
        const auto lines = G().WeatherLines;
        weather& w = Open();
        dialogs.clear();
        w.OK_Click();
        EXPECT_EQ(temps(), before);
        EXPECT_TRUE(G().WeatherLines == lines);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();

        // Another city picked in the list: the database's values.
        w.hide();
        w.showForStep();
        w.Combo3->setCurrentIndex(w.Combo3->currentIndex() == 0 ? 1 : 0);
        w.Combo3_Click();
        dialogs.clear();
        dialogs.queueAnswer(msg::Cancel);
        w.OK_Click();
        ASSERT_FALSE(dialogs.messages().empty());
        const std::string asked = dialogs.messages().front().text.toStdString();
        EXPECT_EQ(temps(), before) << "Cancel keeps the project";
        EXPECT_TRUE(G().WeatherLines == lines);
        EXPECT_TRUE(w.isVisible());
        dialogs.clear();
        w.OK_Click();
        const std::array<std::string, 3> after = temps();
        ASSERT_NE(before, after) << "the sample's design temperatures are its own, not the computed ones";
        const char* const names[] = {"summer dry bulb", "summer wet bulb", "winter dry bulb"};
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NE(asked.find(std::string(names[k]) + ": the file holds " + before[k] + unit + ", the new weather gives " +
                                 after[k] + unit),
                      std::string::npos)
                << names[k] << "\n" << asked;
        form<weather>().unload();
    }
}

namespace {

// The fields of a WEATHER-block line of six-column fields from `first`
// (1-based): each must begin with a blank (or, where the line's readers
// split at signs, its minus sign), so that no field runs into the one
// before it, and read alone it must give `want` within half a unit of its
// own last printed digit.
void ExpectFieldsApart(const std::string& line, std::size_t first, const std::vector<double>& want,
                       const std::string& what, bool signParts = false)
{
    for (std::size_t k = 0; k < want.size(); ++k) {
        const std::size_t at = first - 1 + 6 * k;
        ASSERT_GE(line.size(), at + 6) << what << "\n[" << line << "]";
        const std::string field = line.substr(at, 6);
        EXPECT_TRUE(field.front() == ' ' || (signParts && field.front() == '-'))
            << what << ", field " << k + 1 << " touches the one before: [" << line << "]";
        const std::size_t point = field.find('.');
        const double unit = point == std::string::npos ? 1.0 : std::pow(10.0, -static_cast<double>(field.size() - point - 1));
        EXPECT_NEAR(TextValue(field), want[k], 0.5 * unit + 1e-6 * std::fabs(want[k]))
            << what << ", field " << k + 1 << " [" << field << "]";
    }
}

}  // namespace

// Every field of the WEATHER block written at the extremes the weather form
// takes, in either unit system, by the form (the project's units) and by the
// save that converts to the other units, stands apart from its neighbour and
// reads back alone as the value written.
TEST_F(WeatherFormTest, NoFieldOfTheWeatherBlockTouchesItsNeighbour)
{
    // Per unit system: latitude, longitude, time zone, elevation, then one
    // value per statistic row (temperature, deviation, ..., solar, wind).
    struct Extremes {
        int units;
        std::array<double, 4> station;
        std::array<double, kStatRows> stats;
    };
    const Extremes cases[] = {
        // Solar at the most the other units' six columns hold.
        {Units::IP, {-89.9, -179.9, -11.5, -1499}, {-149.9, 99.9, -149.9, 99.9, -149.9, 99.9, 8800, 299.9}},
        {Units::IP, {89.9, 179.9, 13.75, 29999}, {149.9, 0.1, 149.9, 0.1, 149.9, 0.1, 1, 0.1}},
        {Units::SI, {-89.9, -179.9, -7, 1649.9}, {-100.9, 55.4, -100.9, 55.4, -100.9, 55.4, 99999, 134.1}},
        {Units::SI, {89.9, 179.9, 14, -457.1}, {65.5, 0.1, 65.5, 0.1, 65.5, 0.1, 1, 0.1}},
    };
    for (const Extremes& c : cases) {
        const bool si = c.units == Units::SI;
        const std::string what = std::string(si ? "SI" : "IP") + " extremes from " + std::to_string(c.stats[0]);
        WeatherDraft d;
        d.state = "Alabama";
        d.city = "Extreme";
        d.wmo = "999999";
        std::string* station[] = {&d.latitude, &d.longitude, &d.timeZone, &d.elevation};
        for (std::size_t k = 0; k < 4; ++k)
            *station[k] = NumberTextTrimmed(static_cast<float>(c.station[k]));
        d.heatingDegreeDays = "1000";
        d.coolingDegreeDays = "1000";
        d.climateZone = "5 A";
        for (int r = 0; r < kStatRows; ++r)
            for (int m = 0; m < kMonths; ++m)
                d.stats[static_cast<std::size_t>(r)][static_cast<std::size_t>(m)] =
                    NumberTextTrimmed(static_cast<float>(c.stats[static_cast<std::size_t>(r)]));

        // The form's block, in the project's units.
        const auto lines = WeatherBlock(d, LocationText(d, ""));
        ExpectFieldsApart(lines[2], 57, {c.station[0], c.station[1], c.station[2], c.station[3]}, what + ", station line",
                          true);
        for (int r = 0; r < kStatRows; ++r)
            ExpectFieldsApart(lines[static_cast<std::size_t>(r + 4)], 1,
                              std::vector<double>(kMonths, c.stats[static_cast<std::size_t>(r)]),
                              what + ", statistics row " + std::to_string(r + 1));

        // Saved in the other units: the station line and the rows of the file.
        OpenChannel(1, app_ / "sample" / (si ? "Retail-Store-SI.inp" : "Small-Office-IP.inp"), ChannelMode::Input);
        ASSERT_TRUE(ReadProject(G()).ok);
        CloseAllChannels();
        ASSERT_EQ(G().UnitsFlag, c.units);
        StoreLocation(d, "", G());
        // The engine's own reader takes every field of the block as the run
        // would get it. (The design temperatures derived from such months lie
        // past the engine's range; they are not the block's fields.)
        for (const EngineFinding& f : EngineInputErrors(G()))
            EXPECT_EQ(f.label.rfind("DesTemps", 0), 0u) << what << ": " << f.engine;
        const int other = si ? Units::IP : Units::SI;
        const fs::path saved = app_ / "extremes.inp";
        WriteProjectFile(G(), saved, other);
        std::vector<std::string> file;
        {
            std::istringstream in(FileText(saved));
            for (std::string l; std::getline(in, l);) {
                if (!l.empty() && l.back() == '\r') l.pop_back();
                file.push_back(l);
            }
        }
        // Opened again in the other units: the engine's reader takes it too.
        {
            OpenChannel(1, saved, ChannelMode::Input);
            ASSERT_TRUE(ReadProject(G()).ok) << what;
            CloseAllChannels();
            for (const EngineFinding& f : EngineInputErrors(G()))
                EXPECT_EQ(f.label.rfind("DesTemps", 0), 0u) << what << ", saved in the other units: " << f.engine;
        }
        const auto weather = std::find_if(file.begin(), file.end(), [](const std::string& l) { return l.rfind("WEATHER", 0) == 0; });
        ASSERT_NE(weather, file.end()) << what;
        ASSERT_GE(file.end() - weather, 12) << what;
        // I-P to SI and back, as the converting writer takes them.
        auto converted = [&](int row, double v) {
            switch (row) {
            case 0: case 2: case 4: return si ? v * 1.8 + 32 : (v - 32) / 1.8;
            case 1: case 3: case 5: return si ? v * 1.8 : v / 1.8;
            case 6: return si ? v * 0.08805507 : v * 11.3565295;
            default: return si ? v * 2.236936 : v * 0.44704;
            }
        };
        // The elevation as the form's field holds it, converted.
        const double held = TextValue(lines[2].substr(74, 6));
        const double elevation = si ? held / 0.3048 : held * 0.3048;
        ExpectFieldsApart(*(weather + 2), 57,
                          {TextValue(lines[2].substr(56, 6)), TextValue(lines[2].substr(62, 6)),
                           TextValue(lines[2].substr(68, 6)), elevation},
                          what + ", station line saved in the other units", true);
        for (int r = 0; r < kStatRows; ++r) {
            // The month tables go through a tenth (solar through a whole
            // number) on their way, and a value the form's field could not
            // hold with its decimal through a whole one: a field may be off
            // by those steps too.
            const double step = r == 6 ? 12.0 : 0.6;
            const double v = converted(r, c.stats[static_cast<std::size_t>(r)]);
            const std::string line = *(weather + 4 + r);
            for (int m = 0; m < kMonths; ++m) {
                const std::string field = line.substr(static_cast<std::size_t>(10 + 6 * m), 6);
                // January's minus may fill its field: the label's last column is blank.
                EXPECT_EQ(m == 0 && field.front() == '-' ? line[9] : field.front(), ' ')
                    << what << ", saved row " << r + 1 << " touches: [" << line << "]";
                EXPECT_NEAR(TextValue(field), v, step + 1e-6 * std::fabs(v)) << what << ", saved row " << r + 1;
            }
        }
    }
}
