// Golden pages of the input report, written from the report's documented
// layout for two fixture projects, one I-P and one SI.
#include "test_echo_env.h"

#include "gui/project/projaccess.h"

using namespace korvelt;
using namespace korvelt::test;

namespace {

using Lines = std::vector<std::string>;

// A full-width rule of 132 '=' characters, at the start and end of the title page and the weather
// page.
const std::string kEq132 = Rep('=', 132);
// The shorter rule that closes each header and table block in the sections.
const std::string kRule = L({{5, Rep('=', 126)}});
// One run date shared by the header blocks and by the DATE line of the title page, so both agree.
const std::string kDate = "5 Mar 2024, 10:15:00 AM";

// The page marker line; two spaces come after PAGE. The I-P tests look for both the PAGE 6 and the
// PAGE 7 markers in pages[6].
std::string PageLine(int n)
{
    return L({{115, "... PAGE  " + std::to_string(n) + " ..."}});
}

Lines IpBlock()
{
    // The four project header lines of the I-P fixture. The same block heads section one
    // (SectionOneHead) and the zone page (ZoneHead).
    return {L({{1, "*** PROJECT:     Two Zone Office"}, {75, "LOCATION:     Denver, Colorado"}}),
            L({{1, "    DESCRIPTION: Fixture for the project file tests"}, {75, "Design Phase: Design Development"}}),
            L({{1, "    TYPE:        Medium Office                12"}, {75, "SCHEME:       A-1"}}),
            L({{1, "    WEATHER YR.: 2020"}, {75, "Date of Run:  " + kDate}})};
}

Lines SiBlock()
{
    // The SI fixture's four header lines, used in the same two places as IpBlock.
    return {L({{1, "*** PROJECT:     Plain Wall Clinic"}, {75, "LOCATION:     Denver, Colorado"}}),
            L({{1, "    DESCRIPTION: SI fixture with plain walls"}, {75, "Design Phase: Schematic"}}),
            L({{1, "    TYPE:        Small Office                  11"}, {75, "SCHEME:       B-2"}}),
            L({{1, "    WEATHER YR.: 2019"}, {75, "Date of Run:  " + kDate}})};
}

// A 24-hour line as the project file holds it: four characters an hour.
std::string Hours(std::initializer_list<int> values)
{
    // Each value is right-aligned in four characters, so 5 becomes "   5" and 95 becomes "  95".
    // Twenty-four values make a 96-character line.
    std::string s;
    for (int v : values) {
        const std::string t = std::to_string(v);
        s += std::string(4 - t.size(), ' ') + t;
    }
    return s;
}

void Append(Lines& to, const Lines& more)
{
    // Copies the lines of more onto the end of to, in order.
    to.insert(to.end(), more.begin(), more.end());
}

// A profile block: its line, the three day lines and two empty lines.
Lines Block(const std::string& line, const std::string& mf, const std::string& sat, const std::string& sun)
{
    // The day labels keep their double quotes, as the report prints them. The two empty strings
    // are the blank lines between one profile and the next.
    return {line, L({{26, "\"M-F\""}, {33, mf}}), L({{26, "\"Sat\""}, {33, sat}}), L({{26, "\"Sun\""}, {33, sun}}),
            "", ""};
}

// These lines are used in OfficeProfiles. kOcc* feed the occupancy block, kHw* hot water, kFan*
// both the ventilation and the fan-schedule blocks, kLt* lighting and kRc* receptacles. kZero is
// Sunday for occupancy, ventilation and fan, and kFive is Sunday for hot water and lighting.
const std::string kOccMf = Hours({0, 0, 0, 0, 0, 0, 10, 20, 95, 95, 95, 95, 50, 95, 95, 95, 95, 30, 10, 10, 10, 10, 5, 5});
const std::string kOccSat = Hours({0, 0, 0, 0, 0, 0, 0, 10, 30, 30, 30, 30, 30, 10, 10, 10, 10, 5, 5, 5, 5, 5, 5, 5});
const std::string kZero = Hours({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const std::string kHwMf = Hours({5, 5, 5, 5, 5, 5, 10, 30, 50, 40, 40, 50, 70, 40, 30, 30, 40, 50, 40, 30, 20, 10, 5, 5});
const std::string kHwSat = Hours({5, 5, 5, 5, 5, 5, 5, 10, 20, 20, 20, 20, 10, 10, 10, 10, 5, 5, 5, 5, 5, 5, 5, 5});
const std::string kFive = Hours({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
const std::string kFanMf = Hours({0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0});
const std::string kFanSat = Hours({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const std::string kLtMf = Hours({5, 5, 5, 5, 5, 5, 10, 30, 90, 90, 90, 90, 80, 90, 90, 90, 90, 50, 30, 30, 20, 20, 10, 5});
const std::string kLtSat = Hours({5, 5, 5, 5, 5, 5, 5, 10, 30, 30, 30, 30, 15, 15, 15, 15, 5, 5, 5, 5, 5, 5, 5, 5});
const std::string kRcMf =
    Hours({20, 20, 20, 20, 20, 20, 40, 60, 90, 90, 90, 90, 80, 90, 90, 90, 90, 60, 40, 30, 30, 20, 20, 20});
const std::string kRcSat =
    Hours({20, 20, 20, 20, 20, 20, 20, 30, 40, 40, 40, 40, 30, 30, 30, 30, 20, 20, 20, 20, 20, 20, 20, 20});
const std::string kRcSun = Hours({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20});

// Hours of a set-point day: `off` outside the occupied hours from..to
// (1-based hour numbers), `on` inside.
std::string SetPoint(int off, int on, int from, int to)
{
    // SetPoint(99, 78, 7, 19) gives 99 for hours 1-6 and 20-24 and 78 for hours 7-19. Equal off
    // and on over 1..24, as on Sunday, gives 24 equal values. The padding is the same four
    // characters as in Hours.
    std::string s;
    for (int h = 1; h <= 24; ++h) {
        const std::string t = std::to_string(h >= from && h <= to ? on : off);
        s += std::string(4 - t.size(), ' ') + t;
    }
    return s;
}

Lines ProfileHead()
{
    // Each hour label and its dashes take 3 characters of a 4-character cell, the same cell width
    // that Hours and SetPoint use.
    return {L({{5, "** 24 HOUR ZONE PROFILES:"},
               {36, "1a  2a  3a  4a  5a  6a  7a  8a  9a 10a 11a 12N  1p  2p  3p  4p  5p  6p  7p  8p  9p 10p 11p 12M"}}),
            L({{36, "--- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---"}})};
}

}  // namespace

TEST(EchoGolden, IpTitleAndWeatherPages)
{
    // Loads the I-P fixture and checks the title page and the location and weather page.
    EchoEnv env("echo/ip_echo.inp");
    const auto pages = Pages(env.echoLines());
    // Guards the pages[0] and pages[1] lookups below.
    ASSERT_GE(pages.size(), 2u);
    ExpectLines({kEq132,
                 "",
                 L({{28, "KORVELT-2020   (B U I L D I N G   E N E R G Y   S I M U L A T I O N   S O F T W A R E)"}}),
                 "",
                 L({{50, "*** Simulation Engine Version 22.1 ***"}}),
                 "",
                 "",
                 kEq132,
                 "",
                 L({{50, "SUMMARY OF SIMULATION PERIOD:"}}),
                 "",
                 L({{50, "Simulation period is: 1-Jan-2020 to 31-Dec-2020."}}),
                 L({{50, "Weeks per month simulated will be 4."}}),
                 "",
                 L({{50, "Year 2020 begins on Wednesday."}})},
                pages[0]);
    // The month dash row, written out again in the SI weather check.
    const std::string dash = "---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---";
    // The SI test expects the same site in SI units. 5404 ft × .3048 ≈ 1647 m, HDD 6020 × 5/9 ≈
    // 3344 and CDD 695 × 5/9 ≈ 386.
    ExpectLines(
        {kEq132,
         "",
         L({{1, " DATE: "}, {16, kDate}}),
         "",
         L({{1, " ANALYSIS FOR: "}, {16, "Two Zone Office"}}),
         L({{16, "Fixture for the project file tests"}}),
         L({{16, "Denver, Colorado"}}),
         L({{16, "Design Development"}}),
         "",
         L({{1, " ENERGY CODE:"}, {16, "90.1-2010 (Basic Version)"}}),
         "",
         kEq132,
         L({{4, "LOCATION: Denver, Colorado"},
            {47, " 39.83 DEG.LAT."},
            {64, "-104.7 DEG.LONG."},
            {81, "    -7 DEG.TIME ZONE"},
            {102, "  5404 FT. ABOVE SEA LEVEL"}}),
         "",
         L({{4, "WEATHER INPUT DATA:"}, {49, "HDD =  6020"}, {73, "CDD =  695"}, {97, "Climate Zone=  5"}}),
         L({{49, "JAN   FEB   MAR   APR   MAY   JUN   JUL   AUG   SEP   OCT   NOV   DEC"}}),
         L({{49, dash}}),
         L({{9, "AVERAGE DRY BULB TEMPERATURES...."},
            {46, "  30.1  33.4  39.8  48.0  57.2  66.8  72.9  71.0  62.5  51.2  38.6  31.0"}}),
         L({{19, "STANDARD DEVIATIONS...."}, {46, "   6.2   5.9   5.4   4.1   3.6   3.0   2.1   2.2   3.1   4.0   5.3   6.0"}}),
         "",
         L({{9, "AVERAGE DAILY MAX TEMPERATURES..."},
            {46, "  44.7  47.5  54.2  61.5  70.8  81.6  88.1  86.0  77.8  66.4  52.6  45.1"}}),
         L({{19, "STANDARD DEVIATIONS...."}, {46, "   6.9   6.5   6.0   4.8   4.1   3.5   2.3   2.6   3.4   4.6   6.1   6.7"}}),
         "",
         L({{9, "AVERAGE DEWPOINT TEMPERATURES...."},
            {46, "  14.2  16.5  19.8  25.1  35.2  43.9  49.5  49.1  40.2  28.6  20.3  15.0"}}),
         L({{19, "STANDARD DEVIATIONS...."}, {46, "   7.1   6.8   6.2   5.9   5.3   4.8   3.9   4.1   5.2   6.0   6.6   7.0"}}),
         "",
         L({{9, "AVERAGE DAILY SOLAR BTUS PER"}}),
         L({{11, "SQ.FT. OF HORIZONTAL SURFACE..."},
            {46, "   860  1145  1520  1910  2110  2330  2280  2030  1720  1305   905   755"}}),
         "",
         L({{9, "AVERAGE WIND VELOCITY (MPH)......"},
            {46, "   8.7   8.9   9.6   9.8   9.1   8.7   8.2   7.8   7.9   8.1   8.4   8.6"}}),
         "",
         kEq132},
        pages[1]);
}

TEST(EchoGolden, SiTitleWithRecordedWeatherAndWeatherPage)
{
    EchoEnv env("echo/si_echo.inp");
    ProjectGlobals& g = env.g();
    // These fields are set after the fixture is loaded. WeatherFileFormat 1 brings in the
    // recorded-weather wording with the run period, and the skipped months make the "Unoccupied
    // months" line.
    g.WeatherFileFormat = 1;
    g.RunPeriod[1] = "1-Jan-2019";
    g.RunPeriod[2] = "31-Dec-2019";
    g.EvaluationYear = "2019";
    // The test expects the weekday value 3 to print as Tuesday.
    g.Jan1Weekday = 3;
    g.SkippedMonthCount = 2;
    // The months are filled from index 1, matching SkippedMonthCount 2. They print in index order,
    // joined by ", " and ending in ".".
    g.SkippedMonths[1] = "July";
    g.SkippedMonths[2] = "August";
    const auto pages = Pages(env.echoLines());
    ASSERT_GE(pages.size(), 2u);
    // The nine lines before the summary are skipped: two rules, the program title, the version
    // line and their blank lines. The I-P test checks those lines.
    const Lines title(pages[0].begin() + 9, pages[0].end());
    ExpectLines({L({{50, "SUMMARY OF SIMULATION PERIOD:"}}),
                 "",
                 L({{50, "This run uses real weather data recorded"}}),
                 L({{50, "for the period of 1-Jan-2019 to 31-Dec-2019."}}),
                 L({{50, "Weeks per month simulated will be 4."}}),
                 L({{30, "Unoccupied months are: July, August."}}),
                 "",
                 L({{50, "Year 2019 begins on Tuesday."}})},
                title);
    // SI numbers print without a leading zero and drop a zero fraction. 33.4 F becomes .8 C, 57.2
    // F becomes 14, and 31.0 F becomes -.6. The 9 passed to Slice equals the number of expected
    // lines.
    ExpectLines(
        {L({{1, " ENERGY CODE:"}, {16, "90.1-2019 (Latest Version)"}}),
         "",
         kEq132,
         L({{4, "LOCATION: Denver, Colorado"},
            {47, " 39.83 DEG.LAT."},
            {64, "-104.7 DEG.LONG."},
            {81, "    -7 DEG.TIME ZONE"},
            {102, "  1647 M.  ABOVE SEA LEVEL"}}),
         "",
         L({{4, "WEATHER INPUT DATA:"}, {49, "HDD =  3344"}, {73, "CDD =  386"}, {97, "Climate Zone=  5"}}),
         L({{49, "JAN   FEB   MAR   APR   MAY   JUN   JUL   AUG   SEP   OCT   NOV   DEC"}}),
         L({{49, "---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---"}}),
         L({{9, "AVERAGE DRY BULB TEMPERATURES...."},
            {46, "  -1.1    .8   4.3   8.9    14  19.3  22.7  21.7    17  10.7   3.7   -.6"}})},
        Slice(pages[1], L({{1, " ENERGY CODE:"}, {16, "90.1-2019 (Latest Version)"}}), 9));
    // Wind speeds are converted from the I-P page: 8.7 mph × .44704 ≈ 3.9 m/s, and 8.9 mph gives
    // 3.98, printed as a bare 4. The 6 equals the length of this list.
    ExpectLines({L({{9, "AVERAGE DAILY SOLAR WATT PER"}}),
                 L({{11, "SQ.M. OF HORIZONTAL SURFACE...."},
                    {46, "  9767 13003 17262 21691 23962 26461 25893 23054 19533 14820 10278  8574"}}),
                 "",
                 L({{9, "AVERAGE WIND VELOCITY (M/S)......"},
                    {46, "   3.9     4   4.3   4.4   4.1   3.9   3.7   3.5   3.5   3.6   3.8   3.8"}}),
                 "",
                 kEq132},
                Slice(pages[1], L({{9, "AVERAGE DAILY SOLAR WATT PER"}}), 6));
}

namespace {

Lines EnvelopeHead(bool si)
{
    // si changes only the unit text in the column titles; the dash row is the same for both
    // fixtures.
    return {L({{7, "Total Envelope:"}}),
            si ? L({{10, "UA(Watts/deg.K)"}, {30, "Area(sq.m.)"}, {50, "U-ave(Watts/sq.m./deg.K)"}})
               : L({{10, "UA(Btu/hr/deg.F)"}, {30, "Area(sq.ft.)"}, {50, "U-ave(Btu/hr/sq.ft./deg.F)"}}),
            L({{10, "----------------"}, {30, "------------"}, {50, "--------------------------"}})};
}

Lines SectionOneHead(int page, const Lines& block, bool si)
{
    // Builds the section opening: the page marker, the section title, the fixture block and the
    // building-data column titles, whose units follow si. Each caller then appends the building
    // row and the compliance lines.
    Lines l{PageLine(page), "", "I.  P R O J E C T   A N D   B U I L D I N G   D A T A",
            "    -------------------------------------------------"};
    Append(l, block);
    Append(l, {"", L({{5, "BUILDING DATA ....."}}), "",
               L({{9, "FLOOR AREA"}, {22, "CONST. COST"}, {36, "OCC. DAYS"}, {48, "ANNUAL"},
                  {62, "EXTERIOR LIGHTING KW and HRS PER DAY.."}, {108, "NO. OF"}}),
               L({{10, si ? "(SQ.M.)" : "(SQ.FT.)"}, {23, si ? "($/SQ.M.)" : "($/SQ.FT.)"}, {36, "PER WEEK"},
                  {48, "HOLIDAYS"}, {62, "KW1--Hrs/Day    KW2--Hrs/Day    KW3--Hrs/Day"}, {108, "FLOORS"}}),
               kRule, ""});
    return l;
}

// The exterior lighting KW and hours-per-day row, zero in both fixtures.
const std::string kZeros = "    0.0    0.0      0.0    0.0      0.0   0.0";

}  // namespace

// Hand figures of the I-P fixture (one floor, two zones):
//  zone 1-1: walls (600-180)x.064 + 180x.42 + (500-125.5)x.064 + 125.5x.5
//            + (600-240)x.064 + 240x.42 = 313.038; roof 2940x.032 + 60x.55
//            = 127.08; slab rows not counted.
//  zone 1-2: walls 350x.064 + 150x.42 + 160x.064 + 40x.42 = 112.44; roof 32.
//  roof UA 159.1 over 4000 (Ur .04, skylight 60 = 1.5 %); wall UA 425.5 over
//  2400 (Uw .177, glass 735.5 = 30.6 %); envelope 584.6 over 6400 (Uo .091).
//  lighting 3000x.82 + 1000x.9 = 3360 W over 4000 = .84 W/sq.ft.
//  outdoor air CP20 x 15 + CS.15 x 1000 = 450 CFM, 35 people: 12.86 per
//  person, .1125 per sq.ft. (an exact half: .112).
TEST(EchoGolden, IpSectionOneAndCompliance)
{
    EchoEnv env("echo/ip_echo.inp");
    const auto pages = Pages(env.echoLines());
    ASSERT_EQ(pages.size(), 9u);  // light shelves: zone 1-1 uses daylight
    // Section one of the I-P echo starts at the PAGE 6 marker, which lies in pages[6].
    Lines expected = SectionOneHead(6, IpBlock(), false);
    Append(expected, {L({{9, "       4000"}, {22, "         185"}, {36, "         5"}, {48, "      10"}, {59, kZeros},
                         {110, " 1 "}}),
                      kRule, "", L({{5, "CODE COMPLIANCE CHECKING INFORMATION:"}}), ""});
    Append(expected, EnvelopeHead(false));
    // The printed figures come from the hand sums above. Ur is 159.08/4000 = .0398 and prints .04,
    // with the trailing zero dropped. Wall glass is 735.5/2400 = 30.65 % and prints 30.6.
    Append(expected, {L({{10, "Roof UA= 159.1 "}, {30, "Roof A= 4000 "}, {50, "Ur= .04 "}}),
                      L({{30, "Glass A= 60 "}, {50, "% Glass= 1.5 "}}),
                      L({{10, "Wall UA= 425.5 "}, {30, "Wall A= 2400 "}, {50, "Uw= .177 "}}),
                      L({{30, "Glass A= 735.5 "}, {50, "% Glass= 30.6 "}}),
                      L({{10, "Env  UA= 584.6 "}, {30, "Env  A= 6400 "}, {50, "Uo= .091 "}}),
                      "",
                      L({{7, "Lighting:"}}),
                      L({{10, "Total Bldg Watts = 3360 "}}),
                      L({{10, "Bldg Floor Area  = 4000 Sq.Ft."}}),
                      L({{10, "LPD (LtgPwrDens) = .84 W/sq.ft."}}),
                      "",
                      L({{7, "Ventilation Rate:"}}),
                      L({{10, "Total Design Cap.= 450 CFM"}}),
                      L({{10, "Total Occupancy  = 35 people"}}),
                      L({{10, "Rate per person  = 12.86 CFM/person"}}),
                      L({{10, "Rate per FlrArea = .112 CFM/sq.ft."}}),
                      "",
                      kRule,
                      "II.  Z O N E - B Y - Z O N E   P R O P E R T I E S",
                      "     ---------------------------------------------",
                      PageLine(7)});
    // The compared lines end with the PAGE 7 marker, where IpZonePage starts its own check.
    ExpectLines(expected, Slice(pages[6], PageLine(6), expected.size()));
}

// Hand figures of the SI fixture (one floor, two zones):
//  zone 1-1: walls 39x.363 + 16.7x2.385 + 41.8x.363 + 33.4x.363 + 22.3x2.385
//            = 134.4696; roof 279x.182 = 50.778.
//  zone 1-2: walls 41.8x.363 + 26x.363 + 11.2x2.385 = 51.3234; roof 33.852.
//  roof 84.6 over 465 (Ur .182, no skylight); walls 185.8 over 232.2 (Uw .8,
//  glass 50.2 = 21.6 %); envelope 270.4 over 697.2 (Uo .388).
//  lighting 465 x 9.69 = 4505.85, held as 4505.8 (half to even); 9.69 W/sq.m.
//  outdoor air CP9.4 x 14 + CS.3 x 186 = 187.4 L/s, 24 people: 7.81 per
//  person, .403 per sq.m.
TEST(EchoGolden, SiSectionOneAndCompliance)
{
    EchoEnv env("echo/si_echo.inp");
    const auto pages = Pages(env.echoLines());
    ASSERT_EQ(pages.size(), 7u);  // no daylighting: no light-shelf pages
    // The SI echo has two pages fewer than the I-P one, so section one starts at the PAGE 4 marker
    // in pages[4].
    Lines expected = SectionOneHead(4, SiBlock(), true);
    Append(expected, {L({{9, "        465"}, {22, "        1990"}, {36, "         6"}, {48, "       8"}, {59, kZeros},
                         {110, " 1 "}}),
                      kRule, "", L({{5, "CODE COMPLIANCE CHECKING INFORMATION:"}}), ""});
    Append(expected, EnvelopeHead(true));
    // With no skylight, both the roof glass area and its percentage print as a bare 0. Uw is
    // 185.793/232.2 = .8001 and prints as .8.
    Append(expected, {L({{10, "Roof UA= 84.6 "}, {30, "Roof A= 465 "}, {50, "Ur= .182 "}}),
                      L({{30, "Glass A= 0 "}, {50, "% Glass= 0 "}}),
                      L({{10, "Wall UA= 185.8 "}, {30, "Wall A= 232.2 "}, {50, "Uw= .8 "}}),
                      L({{30, "Glass A= 50.2 "}, {50, "% Glass= 21.6 "}}),
                      L({{10, "Env  UA= 270.4 "}, {30, "Env  A= 697.2 "}, {50, "Uo= .388 "}}),
                      "",
                      L({{7, "Lighting:"}}),
                      L({{10, "Total Bldg Watts = 4505.8 "}}),
                      L({{10, "Bldg Floor Area  = 465 Sq.m."}}),
                      L({{10, "LPD (LtgPwrDens) = 9.69 W/sq.m."}}),
                      "",
                      L({{7, "Ventilation Rate:"}}),
                      L({{10, "Total Design Cap.= 187.4 L/s"}}),
                      L({{10, "Total Occupancy  = 24 people"}}),
                      L({{10, "Rate per person  = 7.81 L/s/person"}}),
                      L({{10, "Rate per FlrArea = .403 L/s/sq.m."}}),
                      "",
                      kRule,
                      "II.  Z O N E - B Y - Z O N E   P R O P E R T I E S",
                      "     ---------------------------------------------",
                      PageLine(5)});
    ExpectLines(expected, Slice(pages[4], PageLine(4), expected.size()));
}

namespace {

Lines MaterialHead()
{
    // The column titles of the surface table, shared by both zone-page tests.
    return {"", L({{9, "MATERIAL DATA:"}}), L({{36, "OPAQUE"}}),
            L({{6, "I.D.   NAME"},
               {37, "AREA    ORIENT  GROUND   SHADES    WINDOW I.D., Name & Overhang Symbol.    Area"},
               {122, "SLOPE"}}),
            kRule};
}

// The profile blocks of a zone using profile 1 ("Office") of every type.
Lines OfficeProfiles(bool si, const std::string& people, const std::string& water, const std::string& air,
                     const std::string& lights, const std::string& plugs)
{
    // Every block names profile 1 with the same "Office" text. Only the unit labels and the
    // set-point temperatures depend on si.
    const std::string office = "Profiles are for Office";
    Lines l = ProfileHead();
    Append(l, Block(L({{5, "OCCUPANCY: NO OF PEOPLE "}, {34, "=  " + people}, {45, office}}), kOccMf, kOccSat, kZero));
    Append(l, Block(L({{5, si ? "HOT WATER: LITRE/PERSON " : "HOT WATER: GALLON/PERSON "}, {34, "=  " + water},
                       {45, office}}),
                    kHwMf, kHwSat, kFive));
    // This block is not built with Block. It names no profile, repeats the fan schedule's hours,
    // and ends with a single line holding one space instead of two empty lines.
    Append(l, {L({{5, "VENTILATION RATE: " + air}, {45, "Profiles are same as FAN Schedule"}}),
               L({{26, "\"M-F\""}, {33, kFanMf}}), L({{26, "\"Sat\""}, {33, kFanSat}}),
               L({{26, "\"Sun\""}, {33, kZero}}), " "});
    Append(l, Block(L({{5, si ? "LIGHTING: WATTS/SQ.M." : "LIGHTING: WATTS/SQ.FT."}, {34, "=  " + lights}, {45, office}}),
                    kLtMf, kLtSat, kFive));
    Append(l, Block(L({{5, si ? "RECEPTACLES: WATTS/SQ.M." : "RECEPTACLES: WATTS/SQ.FT."}, {34, "=  " + plugs},
                       {45, office}}),
                    kRcMf, kRcSat, kRcSun));
    Append(l, Block(L({{5, "FAN SCHEDULE: ON/OFF"}, {45, office}}), kFanMf, kFanSat, kZero));
    // Occupied hours are 7-19 on weekdays, 8-13 on Saturday and none on Sunday. Cooling is 78 F /
    // 26 C against 99 unoccupied, and heating is 70 F / 21 C against a 60 F / 16 C setback.
    const int cool = si ? 26 : 78;
    const int heat = si ? 21 : 70;
    const int night = si ? 16 : 60;
    Append(l, Block(L({{5, si ? "SUMMER COOLING SETPOINT(C)" : "SUMMER COOLING SETPOINT(F)"}, {45, office}}),
                    SetPoint(99, cool, 7, 19), SetPoint(99, cool, 8, 13), SetPoint(99, 99, 1, 24)));
    Append(l, Block(L({{5, si ? "WINTER HEATING SETPOINT(C)" : "WINTER HEATING SETPOINT(F)"}, {45, office}}),
                    SetPoint(night, heat, 7, 19), SetPoint(night, heat, 8, 13), SetPoint(night, night, 1, 24)));
    return l;
}

Lines ZoneHead(int page, const Lines& block)
{
    // The zone page opens with the page marker, a blank line, the fixture block, a blank line and
    // a rule.
    Lines l{PageLine(page), ""};
    Append(l, block);
    Append(l, {"", kRule});
    return l;
}

Lines EquipmentHead(bool si)
{
    // si changes only the unit text and the efficiency title: SEER for I-P, COP for SI.
    return {"",
            L({{8, "FLOOR AREA"}, {21, "INT. MASS"}, {33, "HVAC SYSTEM TYPE"}, {55, "ECONO-"}, {64, "SYSTEM COST"},
               {80, "H.W. FUEL"}, {93, "SPACE HEAT"}, {107, "LIGHTING SYSTEM & COST"}}),
            L({{9, si ? "(SQ.M.)" : "(SQ.FT.)"}, {20, si ? "(KG/SQ.M.)" : "(LB/SQ.FT.)"},
               {33, si ? "(COP & FAN S.P.)" : "(SEER & FAN S.P.)"}, {55, "MIZER"}, {66, "($/TON)"}, {80, "(C.O.P.)"},
               {94, "(C.O.P.)"}, {107, "TYPE"}, {123, si ? "$/SQ.M." : "$/SQ.FT."}}),
            kRule};
}

}  // namespace

TEST(EchoGolden, IpZonePage)
{
    EchoEnv env("echo/ip_echo.inp");
    const auto pages = Pages(env.echoLines());
    ASSERT_EQ(pages.size(), 9u);
    // The zone page of the I-P echo starts at the PAGE 7 marker, which is also in pages[6].
    Lines expected = ZoneHead(7, IpBlock());
    expected.push_back(L({{5, "ZONE"}, {11, "1-1"}, {15, "Open Office"}, {39, "NATURAL VENT.= No 1 CFM"},
                          {70, "CEIL.HT.=   10 FT"}, {90, "INF.RATE=  .35 AC/HR"}, {114, "DAYLIGHTING= Yes"}}));
    Append(expected, EquipmentHead(false));
    // The HVAC type is expected cut to 23 characters, "4-pipe CV FCU w/ chille".
    Append(expected, {L({{6, "      3000"}, {21, "     8"}, {31, "4-pipe CV FCU w/ chille"}, {56, "Yes"},
                         {64, "1st COST = 1200"}, {82, "GAS"}, {95, "GAS"}, {107, "High Pressure Sodium"}, {127, " 22"}}),
                      L({{30, "(SEER=  13.4 , S.P.= 1.5 w.g.)"}, {64, "Ann.Maint=  44.4"}, {84, "( .8)"}, {97, "( .8)"}}),
                      kRule, ""});
    // Zone 1-1 figures: 15 people, 1 gallon per person, outdoor air CP20, lighting .82 and
    // receptacles .75 watts per square foot.
    Append(expected, OfficeProfiles(false, "15", "1", "CFM/PERSON = CP20", ".82", ".75"));
    Append(expected, MaterialHead());
    const std::string fixed = "Metal framing, fixed, double low-e";
    const std::string wall = "Steel-framed wall R-13 + ";
    const std::string slab = "Slab-on-grade, unheated, ";
    // Construction names are expected cut to 25 characters. Opaque areas are net of glass: 420 +
    // 180 = 600 and 374.5 + 125.5 = 500. Rows whose window is the 34-character fixed name carry
    // area and slope on a following line. The 30-character operable name and the 29-character
    // skylight name share the surface row.
    Append(expected,
           {L({{5, "B"}, {7, " 6"}, {10, wall}, {35, "    420"}, {45, " 0"}, {51, "CONCRETE"}, {60, "N0. N0. N0."},
               {74, " 1"}, {79, fixed}}),
            L({{112, " 180"}, {122, " 90"}}),
            L({{5, "B"}, {7, " 6"}, {10, wall}, {35, "  374.5"}, {45, " 90"}, {51, "GRASS"}, {60, "N0. N0. T.5"},
               {74, " 2"}, {79, "Metal framing, operable, low-e"}, {112, " 125.5"}, {122, " 90"}}),
            L({{5, "B"}, {7, " 6"}, {10, wall}, {35, "    360"}, {45, " 180"}, {51, "ASPHALT"}, {60, "N0. N0. T.5"},
               {74, " 1"}, {79, fixed}}),
            L({{112, " 240"}, {122, " 90"}}),
            L({{5, "S"}, {7, " 1"}, {10, "Roof, insulation above de"}, {35, "   2940"}, {45, " 0"}, {51, "ROOF"},
               {60, "N0. N0. N0."}, {74, " 3"}, {79, "Skylight, glass, curb-mounted"}, {112, " 60"}, {122, " 0"}}),
            L({{5, "B"}, {7, " 10"}, {10, slab}, {35, "    900"}, {45, " 0"}, {51, "U-GROUND"}, {60, "N0. N0. N0."},
               {74, " 1"}, {79, fixed}}),
            L({{112, " 0"}, {122, " 0"}}),
            L({{5, "B"}, {7, " 10"}, {10, slab}, {35, "   2100"}, {45, " 0"}, {51, "U-GROUND"}, {60, "N0. N0. N0."},
               {74, " 1"}, {79, fixed}}),
            L({{112, " 0"}, {122, " 0"}}),
            kRule,
            L({{82, "SYMBOL NOTE:  H=Overhang,  L=Lightshelf"}})});
    ExpectLines(expected, Slice(pages[6], PageLine(7), 1000));

    // The compliance lines for zone 1-1 alone, which start pages[7].
    Lines compliance{L({{5, "CODE COMPLIANCE CHECKING INFORMATION:"}}), ""};
    Append(compliance, EnvelopeHead(false));
    // Walls 313.038 print as 313, with the zero fraction dropped. Uw is 313.038/1700 = .1841 and
    // roof Ur is 127.08/3000 = .0424. Glass is 545.5/1700 = 32.1 % and 60/3000 = 2 %. Lighting is
    // 3000 × .82 = 2460 W, and outdoor air is 20 × 15 = 300 CFM, or 300/3000 = .1 per square foot.
    Append(compliance, {L({{10, "Roof UA= 127.1 "}, {30, "Roof A= 3000 "}, {50, "Ur= .042 "}}),
                        L({{30, "Glass A= 60 "}, {50, "% Glass= 2 "}}),
                        L({{10, "Wall UA= 313 "}, {30, "Wall A= 1700 "}, {50, "Uw= .184 "}}),
                        L({{30, "Glass A= 545.5 "}, {50, "% Glass= 32.1 "}}),
                        L({{10, "Env  UA= 440.1 "}, {30, "Env  A= 4700 "}, {50, "Uo= .094 "}}),
                        "",
                        L({{7, "Lighting:"}}),
                        L({{10, "Total Zone Watts = 2460 "}}),
                        L({{10, "Zone Floor Area  = 3000 Sq.Ft."}}),
                        L({{10, "LPD (LtgPwrDens) = .82 W/sq.ft."}}),
                        "",
                        L({{7, "Ventilation Rate:"}}),
                        L({{10, "Total Design Cap.= 300 CFM"}}),
                        L({{10, "Total Occupancy  = 15 people"}}),
                        L({{10, "Rate per person  = 20 CFM/person"}}),
                        L({{10, "Rate per FlrArea = .1 CFM/sq.ft."}}),
                        "",
                        kRule,
                        PageLine(8)});
    ExpectLines(compliance, Lines(pages[7].begin(), pages[7].begin() + static_cast<std::ptrdiff_t>(compliance.size())));
}

TEST(EchoGolden, NaturalVentilationRateStandsApartFromItsSwitch)
{
    struct Case {
        const char* rate;
        const char* shown;
    };
    // The rate is printed as its text. "4" gives "No 4 CFM", " 4 " gives "No 4  CFM", and an empty
    // rate gives "No CFM". "No" stays the same in every case.
    for (const Case& c : {Case{"4", "NATURAL VENT.= No 4 CFM"}, Case{" 4 ", "NATURAL VENT.= No 4  CFM"},
                          Case{"", "NATURAL VENT.= No CFM"}}) {
        SCOPED_TRACE(c.rate);
        EchoEnv env("echo/ip_echo.inp");
        // The test writes each rate into this field of zone 1 before the echo is produced.
        ZoneField(env.g(), 22, 1) = c.rate;
        const auto pages = Pages(env.echoLines());
        ASSERT_EQ(pages.size(), 9u);
        std::string zoneLine;
        // The zone line is picked out by its first 13 characters.
        for (const std::string& line : pages[6])
            if (line.compare(0, 13, "    ZONE  1-1") == 0)
                zoneLine = line;
        // A size of at least 69 lets substr(38, 31) take all 31 characters, since 38 + 31 = 69.
        ASSERT_GE(zoneLine.size(), 69u);
        EXPECT_EQ(zoneLine.substr(38, 31), L({{1, c.shown}, {32, ""}})) << zoneLine;
    }
}

// The SI building stands rotated by 15 degrees; each surface's azimuth is
// printed as the project holds it (the turn is already in it).
TEST(EchoGolden, SiZonePage)
{
    EchoEnv env("echo/si_echo.inp");
    const auto pages = Pages(env.echoLines());
    ASSERT_EQ(pages.size(), 7u);
    // The SI zone page starts at the PAGE 5 marker in pages[4].
    Lines expected = ZoneHead(5, SiBlock());
    expected.push_back(L({{5, "ZONE"}, {11, "1-1"}, {15, "Exam Rooms"}, {39, "NATURAL VENT.= No 5.1 L/S"},
                          {70, "CEIL.HT.=    3 M."}, {90, "INF.RATE=  .35 AC/HR"}, {114, "DAYLIGHTING= No"}}));
    Append(expected, EquipmentHead(true));
    // The heat-pump system shows HEAT PUMP for both fuels with COP 3.2. The cost column reads
    // 1990, the same value as the building row's construction cost.
    Append(expected, {L({{6, "       279"}, {21, "    39"}, {31, "Pkged Rooftop HP, CV (D"}, {56, "Yes"},
                         {64, "1st COST = 1000"}, {82, "HEAT PUMP"}, {95, "HEAT PUMP"}, {107, "High Pressure Sodium"},
                         {127, " 1990"}}),
                      L({{30, "(COP =  3.9 , S.P.= 125 w.g.)"}, {64, "Ann.Maint=  37"}, {84, "( 3.2)"}, {97, "( 3.2)"}}),
                      kRule, ""});
    // Zone 1-1 figures: 14 people, 4 litres per person, outdoor air CP9.4, lighting 9.69 and
    // receptacles 8.07 watts per square metre.
    Append(expected, OfficeProfiles(true, "14", "4", "L/S.PERSON = CP9.4", "9.69", "8.07"));
    Append(expected, MaterialHead());
    const std::string wall = "Steel-framed wall";
    // Surfaces without a window show window 0 with an empty name and area 0 on the same row.
    Append(expected,
           {L({{5, "B"}, {7, " 6"}, {10, wall}, {35, "     39"}, {45, " 0"}, {51, "CONCRETE"}, {60, "N0. N0. N0."},
               {74, " 1"}, {79, "Metal framing, fixed, double low-e"}}),
            L({{112, " 16.7"}, {122, " 90"}}),
            L({{5, "B"}, {7, " 6"}, {10, wall}, {35, "   41.8"}, {45, " 90"}, {51, "GRASS"}, {60, "N0. N0. N0."},
               {74, " 0"}, {79, ""}, {112, " 0"}, {122, " 90"}}),
            L({{5, "B"}, {7, " 6"}, {10, wall}, {35, "   33.4"}, {45, " 180"}, {51, "CONCRETE"}, {60, "N0. N0. T.5"},
               {74, " 1"}, {79, "Metal framing, fixed, double low-e"}}),
            L({{112, " 22.3"}, {122, " 90"}}),
            L({{5, "B"}, {7, " 1"}, {10, "Roof, insulation above de"}, {35, "    279"}, {45, " 0"}, {51, "ROOF"},
               {60, "N0. N0. N0."}, {74, " 0"}, {79, ""}, {112, " 0"}, {122, " 0"}}),
            L({{5, "B"}, {7, " 10"}, {10, "Slab-on-grade, unheated"}, {35, "   80.4"}, {45, " 0"}, {51, "U-GROUND"},
               {60, "N0. N0. N0."}, {74, " 0"}, {79, ""}, {112, " 0"}, {122, " 0"}}),
            kRule,
            L({{82, "SYMBOL NOTE:  H=Overhang,  L=Lightshelf"}})});
    ExpectLines(expected, Slice(pages[4], PageLine(5), 1000));

    // The compliance lines for SI zone 1-1 alone, which start pages[5].
    Lines compliance{L({{5, "CODE COMPLIANCE CHECKING INFORMATION:"}}), ""};
    Append(compliance, EnvelopeHead(true));
    // Walls 134.4696 print as 134.5 and the roof 50.778 as 50.8. The expected envelope UA of 185.3
    // equals 134.5 + 50.8, while the unrounded 185.2476 would print 185.2. Lighting is 279 × 9.69
    // = 2703.51, printed as 2703.5, and air is 9.4 × 14 = 131.6 L/s, or 131.6/279 = .472.
    Append(compliance, {L({{10, "Roof UA= 50.8 "}, {30, "Roof A= 279 "}, {50, "Ur= .182 "}}),
                        L({{30, "Glass A= 0 "}, {50, "% Glass= 0 "}}),
                        L({{10, "Wall UA= 134.5 "}, {30, "Wall A= 153.2 "}, {50, "Uw= .878 "}}),
                        L({{30, "Glass A= 39 "}, {50, "% Glass= 25.5 "}}),
                        L({{10, "Env  UA= 185.3 "}, {30, "Env  A= 432.2 "}, {50, "Uo= .429 "}}),
                        "",
                        L({{7, "Lighting:"}}),
                        L({{10, "Total Zone Watts = 2703.5 "}}),
                        L({{10, "Zone Floor Area  = 279 Sq.m."}}),
                        L({{10, "LPD (LtgPwrDens) = 9.69 W/sq.m."}}),
                        "",
                        L({{7, "Ventilation Rate:"}}),
                        L({{10, "Total Design Cap.= 131.6 L/s"}}),
                        L({{10, "Total Occupancy  = 14 people"}}),
                        L({{10, "Rate per person  = 9.4 L/s/person"}}),
                        L({{10, "Rate per FlrArea = .472 L/s/sq.m."}}),
                        "",
                        kRule,
                        PageLine(6)});
    ExpectLines(compliance, Lines(pages[5].begin(), pages[5].begin() + static_cast<std::ptrdiff_t>(compliance.size())));
}
