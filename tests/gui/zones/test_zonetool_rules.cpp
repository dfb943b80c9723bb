// Rules of the zone window's tools without the window: lighting power
// density, heating type and costs, the profile hand-over lines and the
// outside-air dialog's boxes and OK.
#include "zones_fixture.h"

#include "gui/base/fileerror.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/zones/ventrate_rules.h"
#include "gui/zones/zonemenus_rules.h"

#include <fstream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Fixture for the rule tests in this file: each test starts from the zones fixture with the
// building type defaults read into the globals, and a missing defaults file fails in SetUp, so the
// test body never runs.
class ZoneToolRules : public ZonesTest {
protected:
    void SetUp() override
    {
        ZonesTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(AppFile("Codes/BType2020-Defaults.txt")))
            << AppFile("Codes/BType2020-Defaults.txt");
        // The density tests below look up their code values through the globals filled by this
        // read, by BuildingType and EnergyCode.
        ReadBuildingTypeTable(G());
    }
};

}  // namespace

// The density is the code value for the building type and code, times the reference lamp's
// efficacy, divided by the chosen lamp's efficacy. It is printed with a leading blank, two
// decimals and no zero before the point.
TEST_F(ZoneToolRules, LightingPowerDensityScalesTheCodeValueByEfficacy)
{
    // Office building (26): 0.9 / 0.64 / 0.61 W/sq.ft by code, reference
    // lamp 5 (fluorescent, 90 lm/W).
    G().BuildingType = 26;
    const struct {
        int code;
        int lamp;
        const char* text;
    } cases[] = {
        {2, 5, " .64"},   // the reference lamp keeps the code value
        {2, 4, " .58"},   // 0.64 x 90 / 100 = 0.576
        {2, 9, " 3.84"},  // 0.64 x 90 / 15
        {1, 1, " .51"},   // 0.9 x 90 / 160 = 0.50625
        {3, 8, " 2.29"},  // 0.61 x 90 / 24 = 2.2875
    };
    for (const auto& c : cases) {
        G().EnergyCode = c.code;
        // An empty optional means there is no density; it is not a density of 0.
        const std::optional<float> lpd = LightingPowerDensity(G(), c.lamp);
        ASSERT_TRUE(lpd.has_value()) << c.code << " " << c.lamp;
        EXPECT_EQ(LightingPowerDensityText(*lpd), c.text) << c.code << " " << c.lamp;
    }
    // Lamp numbers are padded to three characters, so 4 becomes "  4".
    EXPECT_EQ(LampTypeText(4), "  4");
}

// Each of these inputs yields no value at all, where a wrong density of 0 or a division by zero
// could otherwise result.
TEST_F(ZoneToolRules, LightingPowerDensityNeedsCodeTypeAndEfficacies)
{
    G().BuildingType = 26;
    G().EnergyCode = 0;  // no code chosen: no code value, not a density of 0
    EXPECT_FALSE(LightingPowerDensity(G(), 4));
    G().EnergyCode = 2;
    // Each of these building type numbers gives nothing once a code is chosen.
    for (int type : {0, 41, 50, -1}) {
        G().BuildingType = type;
        EXPECT_FALSE(LightingPowerDensity(G(), 4)) << type;
    }
    G().BuildingType = 26;
    // Lamp numbers 0 and 10 give nothing, while 1 to 9 give densities in the test above.
    EXPECT_FALSE(LightingPowerDensity(G(), 0));
    EXPECT_FALSE(LightingPowerDensity(G(), 10));
    G().LampValues[4] = 0;  // a lamp without efficacy would divide by zero
    EXPECT_FALSE(LightingPowerDensity(G(), 4));
    G().LampValues[5] = 0;  // nor may the reference lamp give 0
    EXPECT_FALSE(LightingPowerDensity(G(), 3));
}

// Leaving gas (1) takes 200 off the first cost and going back adds it, while electric to heat pump
// keeps it. Maintenance is then the first cost times the system's factor. For example, system 4
// with 250000 gives 249800 × 0.04 = 9992.
TEST_F(ZoneToolRules, HeatingChoiceMovesCostsBetweenGasAndElectric)
{
    const struct {
        const char* system;
        const char* heating;
        const char* first;
        int type;
        const char* firstAfter;
        const char* maintAfter;
    } cases[] = {
        {" 3", " 1", "1200", 2, "1000", "   37"},   // gas to electric: 200 less, x 0.037
        {" 3", " 2", "1000", 1, "1200", " 44.4"},   // and back
        {" 3", " 2", "1000", 3, "1000", "   37"},   // electric to heat pump: cost kept, maintenance recomputed
        {" 4", " 1", "2200", 2, "2000", "   80"},   // factor 0.04
        {" 5", " 2", "2000", 1, "2200", "   99"},   // factor 0.045
        {" 15", " 1", "500", 3, "300", " 13.5"},
        {" 8", " 1", "1500", 2, "1500", "old"},     // heat pump systems keep their costs
        {" 9", " 3", "1500", 1, "1500", "old"},
        {" 4", " 1", "250000", 2, "249800", " 9992"},
    };
    for (const auto& c : cases) {
        // "x" and "old" mark the efficiency and maintenance boxes: the efficiency always takes the
        // passed "1.00", and "old" surviving shows that maintenance was not recomputed.
        const HeatingBoxes before{c.system, c.heating, "x", c.first, "old"};
        const HeatingBoxes after = ChooseHeating(before, c.type, "1.00");
        EXPECT_EQ(after.heating, NumberText(c.type)) << c.system << c.heating;
        EXPECT_EQ(after.efficiency, "1.00");
        EXPECT_EQ(after.firstCost, c.firstAfter) << c.system << c.heating << c.type;
        EXPECT_EQ(after.maintenance, c.maintAfter) << c.system << c.heating << c.type;
    }
    // 300000 × 0.045 (system 5) = 13500, one character wider than the five-character texts above.
    EXPECT_EQ(MaintenanceCostText(300000, 5), " 13500");  // longer texts stay whole
}

// The fuel table has two heading lines and then one line per heating type, so types 1, 2 and 3
// read the third, fourth and fifth lines.
TEST_F(ZoneToolRules, HeatingEfficiencyComesFromTheFuelTable)
{
    const std::filesystem::path table = AppFile("Codes/HTfuel.txt");
    ASSERT_TRUE(std::filesystem::exists(table)) << table;
    EXPECT_EQ(ReadHeatingEfficiency(1), "0.80");
    EXPECT_EQ(ReadHeatingEfficiency(2), "1.00");
    EXPECT_EQ(ReadHeatingEfficiency(3), "3.30");

    // A table that ends early or is missing is an error, not an empty box.
    {
        // Binary mode keeps the CRLF line ends exactly as written. The table is rewritten in
        // place, so the next read sees only the gas line.
        std::ofstream out(table, std::ios::binary | std::ios::trunc);
        out << "heading\r\nheading\r\nGas            0.85        1000.\r\n";
    }
    EXPECT_EQ(ReadHeatingEfficiency(1), "0.85");
    // ADD_FAILURE is reached only if the read returns instead of throwing.
    try {
        ReadHeatingEfficiency(2);
        ADD_FAILURE() << "a short table was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), err::InputPastEnd);
    }
    // Once the table is deleted, even type 1, which read fine a moment ago, must fail.
    std::filesystem::remove(table);
    try {
        ReadHeatingEfficiency(1);
        ADD_FAILURE() << "a missing table was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

TEST_F(ZoneToolRules, ProfileLinesComeFromTheLibraryUntilTheProjectsAreEdited)
{
    for (int p = 1; p <= 12; ++p)
        for (int d = 1; d <= 3; ++d) {
            LibraryHours(G(), 2, d, p) = "lib " + std::to_string(p) + "/" + std::to_string(d);
            ProfileHours(G(), 2, d, p) = "proj " + std::to_string(p) + "/" + std::to_string(d);
        }
    auto lines = ProfileViewLines(G(), 2);
    EXPECT_EQ(lines[10], "lib 4/1");
    EXPECT_EQ(lines[12], "lib 4/3");
    EXPECT_EQ(lines[1], "lib 1/1");
    EXPECT_EQ(lines[36], "lib 12/3");
    EXPECT_EQ(lines[0], "");
    // Once the type is flagged as changed, the project's hours replace the library's. Profile type
    // 0 gives empty lines.
    G().ProfileTypeChanged[2] = 1;
    lines = ProfileViewLines(G(), 2);
    EXPECT_EQ(lines[11], "proj 4/2");
    EXPECT_EQ(ProfileViewLines(G(), 0)[1], "");

    // Zone fields 6, 8, 14, 16, 17, 18 and 19 map to profile types 1 to 7 in that order, and every
    // other field maps to 0.
    const int fields[] = {6, 8, 14, 16, 17, 18, 19};
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(ProfileTypeOfField(fields[t - 1]), t);
    for (int k : {0, 5, 7, 9, 15, 20})
        EXPECT_EQ(ProfileTypeOfField(k), 0) << k;
}

// The leading two-letter code picks the box (CP 0, CS 1, PA 2), and the rest of the text goes into
// that box with its blank. A click greys the other two boxes, while a key leaves all three chosen.
TEST(VentilationRateRules, OpeningBoxesFollowTheBasisCode)
{
    const struct {
        const char* text;
        bool click;
        std::array<const char*, 3> boxes;
        std::array<bool, 3> chosen;
    } cases[] = {
        {"CS .085", true, {"", " .085", ""}, {false, true, false}},
        {"PA 20", true, {"", "", " 20"}, {false, false, true}},
        {"CP 7.5", false, {" 7.5", "", ""}, {true, true, true}},  // a key leaves the colours alone
        {"XY5", true, {"XY5", "", ""}, {true, false, false}},     // another code: the whole text per person
        {"CS", true, {"", "", ""}, {false, true, false}},
    };
    for (const auto& c : cases) {
        const RateBoxes b = OpeningRateBoxes(c.text, c.click);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(b.text[k], c.boxes[k]) << c.text << " " << k;
            EXPECT_EQ(b.chosen[k], c.chosen[k]) << c.text << " " << k;
        }
    }
}

// A click flags only the clicked box when it holds no text, and clears the others. A key flags it
// whatever it holds.
TEST(VentilationRateRules, ClickAndKeyChooseTheBox)
{
    RateBoxes b;
    b.text = {"5", "", ""};
    ChooseRateBox(b, 1, false);  // an empty box clicked: the others grey, itself unchanged
    EXPECT_EQ(b.chosen, (std::array<bool, 3>{false, true, false}));
    b.chosen = {true, false, true};
    ChooseRateBox(b, 1, false);
    EXPECT_EQ(b.chosen, (std::array<bool, 3>{false, false, false}));
    ChooseRateBox(b, 1, true);  // a key, even a refused one, chooses it
    EXPECT_EQ(b.chosen, (std::array<bool, 3>{false, true, false}));

    // Codes 8, 9 and 13 are Backspace, Tab and Enter. Only digits, the point and these control
    // keys pass.
    for (int key : {int('0'), int('9'), int('.'), 8, 9, 13})
        EXPECT_TRUE(RateKeyAllowed(key)) << key;
    for (int key : {int(' '), int('a'), int('-'), int(','), int('E')})
        EXPECT_FALSE(RateKeyAllowed(key)) << key;
}

// The first chosen box is the one judged, even when it is empty. With {"5","",""} and boxes 1 and
// 2 chosen, box 1 is empty, so the CS error is given while box 0's text is ignored.
TEST(VentilationRateRules, OkTakesTheFirstChosenBoxWithText)
{
    const struct {
        std::array<const char*, 3> text;
        std::array<bool, 3> chosen;
        bool ok;
        const char* result;  // outdoor-air text or message
    } cases[] = {
        {{"", " .15", ""}, {false, true, false}, true, "CS.15"},
        {{"8", "", "20"}, {false, false, true}, true, "PA20"},   // the grey box does not count
        {{"7.5", "", ""}, {true, true, true}, true, "CP7.5"},
        {{"", "", ""}, {true, true, true}, false, "The CP box is empty.  Please enter the ventilation rate"},
        {{"5", "", ""}, {false, true, true}, false, "The CS box is empty.  Please enter the ventilation rate"},
        {{"1 2.5", "", ""}, {true, false, false}, true, "CP2.5"},  // an inner blank keeps the last word
        {{"2.5 ", "", ""}, {true, false, false}, true, "CP2.5 "},  // trailing blanks stay
        {{"1.2.3", "", ""}, {true, false, false}, false,
         "The CP box holds \"1.2.3\", which is not one number.  Please enter the ventilation rate as one number"},
        {{"", ".", ""}, {false, true, false}, false,
         "The CS box holds \".\", which is not one number.  Please enter the ventilation rate as one number"},
        {{"", "", "   "}, {false, false, true}, false,
         "The PA box holds only blanks, which is not one number.  Please enter the ventilation rate as one number"},
        // No basis takes a negative rate, in either units.
        {{"", "-1", ""}, {false, true, false}, false,
         "Ventilation Rate, the CS box: \"-1\" is a negative rate, which the outdoor air cannot have.  Please enter "
         "0 or more; nothing was stored."},
        {{"-.5", "", ""}, {true, false, false}, false,
         "Ventilation Rate, the CP box: \"-.5\" is a negative rate, which the outdoor air cannot have.  Please enter "
         "0 or more; nothing was stored."},
        {{"", "", " -0"}, {false, false, true}, false,
         "Ventilation Rate, the PA box: \"-0\" is a negative rate, which the outdoor air cannot have.  Please enter "
         "0 or more; nothing was stored."},
    };
    for (const auto& c : cases) {
        RateBoxes b;
        for (int k = 0; k < 3; ++k) {
            b.text[k] = c.text[k];
            b.chosen[k] = c.chosen[k];
        }
        // On success, outdoorAir is the code joined to RateWord of the box, with no blank between
        // them. On failure, message and title are set instead.
        const RateOk r = VentilationOk(b);
        EXPECT_EQ(r.ok, c.ok) << c.result;
        EXPECT_EQ(c.ok ? r.outdoorAir : r.message, c.result);
        if (!c.ok) {
            EXPECT_EQ(r.title, "Error");
        }
    }
    // RateWord drops leading blanks and keeps the last blank-separated word with any trailing
    // blanks, so "  a  b  " gives "b  ".
    EXPECT_EQ(RateWord(" .15"), ".15");
    EXPECT_EQ(RateWord("  a  b  "), "b  ");
    // Units flag 2 gives the SI captions and 1 gives the I-P ones. The percentage caption reads
    // the same in both.
    EXPECT_EQ(RateUnitCaptions(2)[0], "L/s per person");
    EXPECT_EQ(RateUnitCaptions(2)[1], "L/s per sq.m.");
    EXPECT_EQ(RateUnitCaptions(2)[2], "% outside air");
    EXPECT_EQ(RateUnitCaptions(1)[1], "CFM/sq.ft");
}
