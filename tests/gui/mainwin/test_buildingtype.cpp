// Choosing a building type: the project boxes, every zone's defaults from
// the type's record and the code's HVAC efficiencies, the economic and
// window defaults. Expected values come from the shipped tables, read here
// with a plain comma split.
#include "mainwin_fixture.h"

#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"

#include <QTest>
#include <cmath>
#include <sstream>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Line n (1-based) of a data file, split at the commas outside quotes.
std::vector<std::string> Record(const fs::path& file, int n)
{
    // Opens the table fresh on each call; a file that fails to open still returns one empty field,
    // and the size checks in the callers then stop the test.
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    std::string line;
    for (int i = 0; i < n; ++i)
        std::getline(in, line);
    // Drops the carriage return of a CRLF line, which would otherwise stay at the end of the last
    // field and spoil its comparison.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Starts with one empty field so each comma outside quotes opens the next one; the quote marks
    // themselves are dropped, so a,"b,c",d gives a, b,c and d.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// std::stod skips leading blanks and ignores text after the number, so a field like " 12 " reads
// as 12; a field with no number records a failure and returns NaN, which fails any comparison made
// with it.
double V(const std::string& s)
{
    try {
        return std::stod(s);
    } catch (const std::exception&) {
        ADD_FAILURE() << "not a number: '" << s << "'";
        return std::nan("");
    }
}

class BuildingTypeTest : public MainwinTest {
protected:
    // Builds the path of a shipped table under the fixture's app_ directory.
    fs::path Codes(const char* name) { return app_ / "Codes" / name; }
};

}  // namespace

TEST_F(BuildingTypeTest, TypeRecordFillsBoxesAndEveryZone)
{
    // Two types, one below 10 and one above, so both forms of the two-character number suffix are
    // checked under each of the three codes.
    for (int type : {5, 26}) {
        for (int code : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " code " << code);
            ProjectGlobals& g = G();
            g.UnitsFlag = Units::IP;
            g.EnergyCode = code;
            // Zone fields set before the choice, to show which ones the type keeps and which it
            // overwrites.
            g.ZoneTable[3][1] = "1000";
            g.ZoneTable[5][1] = "200";
            g.ZoneTable[3][2] = "";
            g.ZoneTable[10][1] = "mine";
            std::array<std::string, 14> boxes;
            boxes[1] = "Kept name";
            const Outcome done = ApplyBuildingType(g, type, boxes, 2026);
            ASSERT_TRUE(done.ok) << done.message;

            const auto r = Record(Codes("BType2020-Defaults.txt"), type + 3);
            ASSERT_GE(r.size(), 25u);
            auto val = [&](int i) { return V(r[static_cast<std::size_t>(i)]); };
            const int system = static_cast<int>(val(19));
            // Code 3 takes its efficiencies from a table of its own; the line is the record's
            // system number plus 3, and h[0] must equal that number, so a row that is off by one
            // fails here.
            const auto h = Record(Codes(code == 3 ? "HVAC-Eff-gb.txt" : "HVAC-Eff-90.txt"), system + 3);
            ASSERT_GE(h.size(), 15u);
            ASSERT_EQ(V(h[0]), system);

            // Boxes: the type with its number in the last two characters,
            // typed text kept, defaults in the empty ones; all stored.
            EXPECT_EQ(boxes[0], r[0] + ".. " + std::to_string(type));
            // A one-digit type pads with a blank: type 5 ends in " 5" and type 26 in "26".
            EXPECT_EQ(boxes[0].substr(boxes[0].size() - 2), type < 10 ? " " + std::to_string(type) : "26");
            EXPECT_EQ(boxes[1], "Kept name");
            EXPECT_EQ(boxes[2], "Project Description not entered");
            EXPECT_EQ(boxes[5], "Scheme 1A");
            EXPECT_EQ(boxes[6], "2026");
            EXPECT_EQ(V(boxes[10]), val(3));
            EXPECT_EQ(V(boxes[11]), val(4));
            for (std::size_t k = 0; k < 14; ++k)
                EXPECT_EQ(g.ProjectRecord[k], boxes[k]) << k;

            EXPECT_EQ(g.BuildingType, type);
            EXPECT_EQ(g.HvacSystemNumber, system);
            // For example, a field 6 of 7 gives 1000 / 7 = 142.9, stored as 143.
            const double area = std::round(1000 / val(6));
            EXPECT_FLOAT_EQ(g.AreaPerPersonDefault, static_cast<float>(area));

            const double perPerson = val(11) * val(6) / 1000;
            // Field 11 scaled by field 6 per 1000; field 10 is added only when field 6 is below
            // 100. With fields 6, 10 and 11 at 20, 0.06 and 5, this gives 0.06 + 0.1 = 0.16.
            const double outdoor = val(6) < 100 ? val(10) + perPerson : perPerson;
            // Zones 1, 2 and 98 all receive the same defaults.
            for (int z : {1, 2, 98}) {
                auto f = [&](int k) { return g.ZoneTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(z)]; };
                EXPECT_EQ(V(f(4)), val(5));
                EXPECT_EQ(V(f(6)), val(2));
                EXPECT_EQ(V(f(7)), val(9));
                ASSERT_EQ(f(9).substr(0, 3), "CS ");
                // The text from index 2 on still starts with the blank after CS, which TextValue
                // reads past.
                EXPECT_NEAR(TextValue(f(9).substr(2)), outdoor, 5e-4);
                EXPECT_EQ(V(f(11)), val(12));
                EXPECT_EQ(V(f(12)), val(16));
                // The code picks the column: code 1 reads field 13, code 2 field 14 and code 3
                // field 15.
                EXPECT_FLOAT_EQ(static_cast<float>(V(f(13))), static_cast<float>(val(12 + code)));
                EXPECT_EQ(V(f(15)), val(17));
                for (int k : {14, 16, 17, 18, 19})
                    EXPECT_EQ(V(f(k)), val(2)) << k;
                EXPECT_EQ(V(f(20)), system);
                EXPECT_EQ(f(22), "4");
                EXPECT_EQ(f(23), "0.5");
                EXPECT_EQ(f(24), "12");
                EXPECT_EQ(V(f(25)), val(18));
                EXPECT_FLOAT_EQ(static_cast<float>(V(f(26))), static_cast<float>(V(h[4])));   // in. w.g.
                EXPECT_FLOAT_EQ(static_cast<float>(V(f(27))), static_cast<float>(V(h[6])));   // SEER
                EXPECT_FLOAT_EQ(static_cast<float>(V(f(28))), static_cast<float>(V(h[14])));  // heating
                EXPECT_FLOAT_EQ(static_cast<float>(V(f(29))), static_cast<float>(V(h[10])));  // first cost
                EXPECT_FLOAT_EQ(static_cast<float>(V(f(30))), static_cast<float>(V(h[11])));  // maintenance
                EXPECT_EQ(g.ZoneNatVent[static_cast<std::size_t>(z)], r[20]);
                EXPECT_EQ(g.ZoneDaylight[static_cast<std::size_t>(z)], r[21]);
            }
            // The zone's own fields stay; no floor area, no people.
            EXPECT_EQ(g.ZoneTable[5][1], "200");
            EXPECT_EQ(g.ZoneTable[10][1], "mine");
            // A zone field that was empty before the choice is left holding one blank.
            EXPECT_EQ(g.ZoneTable[5][2], " ");
            // Zone 99 gets no zone-table defaults, but its natural-ventilation entry below is
            // still set.
            EXPECT_EQ(g.ZoneTable[4][99], "");
            EXPECT_EQ(g.ZoneNatVent[99], r[20]);
            // Heating type by system: 2 for electric-resistance systems, 1 for gas.
            EXPECT_EQ(g.ZoneTable[21][1], std::to_string(HeatingTypeOfSystem(system)));
            // The table's field 13 is 2 exactly when the system's heating type is 2; a heating
            // type of 3 counts as 1 on this side.
            EXPECT_EQ(V(h[13]) == 2 ? 2 : 1, HeatingTypeOfSystem(system) == 3 ? 1 : HeatingTypeOfSystem(system));

            // Economic and window defaults.
            std::ifstream econ(Codes("Economics.txt"));
            std::string line;
            std::getline(econ, line);
            for (std::size_t n = 0; n <= 11; ++n) {
                std::getline(econ, line);
                EXPECT_EQ(g.EconomicsRecord[n], line.substr(0, 8)) << n;
            }
            EXPECT_EQ(g.DemandCharge, g.EconomicsRecord[11].substr(0, 2));
            // The window box at index 4 is 5 under code 1 and 3 under the other codes.
            EXPECT_FLOAT_EQ(g.SizerWindowPercent[4], code == 1 ? 5.0f : 3.0f);
        }
    }
}

TEST_F(BuildingTypeTest, SiProjectConvertsTheFields)
{
    ProjectGlobals& g = G();
    g.UnitsFlag = Units::SI;
    g.EnergyCode = CodeNumber::Ashrae2019;
    g.StationLatitude = -33;
    g.ZoneTable[3][1] = "100";
    std::array<std::string, 14> boxes;
    ASSERT_TRUE(ApplyBuildingType(g, 26, boxes, 2026).ok);
    const auto r = Record(Codes("BType2020-Defaults.txt"), 29);
    const auto h = Record(Codes("HVAC-Eff-90.txt"), static_cast<int>(V(r[19])) + 3);
    const std::string f9 = g.ZoneTable[9][1];
    EXPECT_EQ(f9.rfind("CS", 0), 0u);  // the code first: no blank before or after CS
    const double outdoor = V(r[10]) + V(r[11]) * V(r[6]) / 1000;
    // The SI value is the outdoor-air sum scaled by 5.079656, read after CS with no blank in
    // between.
    EXPECT_NEAR(TextValue(f9.substr(f9.find("CS") + 2)), outdoor * 5.079656, 5e-4);
    EXPECT_EQ(g.ZoneTable[25][1].size(), 4u);
    // Rounded to a whole number that fits in four characters.
    EXPECT_NEAR(V(g.ZoneTable[25][1]), std::round(V(r[18]) * 10.7639104), 1e-9);
    // A tolerance of 0.051 allows for the stored value being rounded to one decimal.
    EXPECT_NEAR(V(g.ZoneTable[26][1]), V(h[4]) * 248.8, 0.051);
    EXPECT_NEAR(V(g.ZoneTable[27][1]), V(h[6]) / 3.412141, 0.051);
    EXPECT_NEAR(V(g.ZoneTable[13][1]), V(r[14]) / 0.09290304, 0.051);
    EXPECT_EQ(g.EconomicsRecord[7].size(), 6u);
    std::ifstream econ(Codes("Economics.txt"));
    std::string line;
    for (int i = 0; i < 9; ++i)
        std::getline(econ, line);
    EXPECT_NEAR(V(g.EconomicsRecord[7]), V(line.substr(0, 8)) / 0.1055054762, 0.0051);
    // $/1000 gal to $/1000 L.
    for (int i = 0; i < 2; ++i)
        std::getline(econ, line);
    EXPECT_EQ(g.EconomicsRecord[9].size(), 6u);
    EXPECT_NEAR(V(g.EconomicsRecord[9]), V(line.substr(0, 8)) / 3.7854125, 0.0051);
    // South of the equator the north elevation is shaded.
    EXPECT_FLOAT_EQ(g.SizerPfGround[0], 0.5f);
    EXPECT_FLOAT_EQ(g.SizerPfGround[2], 0.0f);
    // They are the window sizer's starting values too.
    EXPECT_FLOAT_EQ(g.SizerPfGroundSaved[0], 0.5f);
    EXPECT_FLOAT_EQ(g.SizerPfUpperSaved[0], 0.25f);
    EXPECT_FLOAT_EQ(g.SizerWindowInput[1], 20);
    EXPECT_FLOAT_EQ(g.SizerWindowInput[4], 3);
}

TEST_F(BuildingTypeTest, MissingTableIsNamedAndTheTypeCountsAsChosen)
{
    // Without the economics table the choice fails after the zones have been filled.
    fs::remove(Codes("Economics.txt"));
    ProjectGlobals& g = G();
    std::array<std::string, 14> boxes;
    const Outcome done = ApplyBuildingType(g, 26, boxes, 2026);
    EXPECT_FALSE(done.ok);
    EXPECT_NE(done.message.find("Economics.txt"), std::string::npos) << done.message;
    EXPECT_EQ(done.message.rfind("File ", 0), 0u);
    // The system number in zone field 20 shows the type's defaults were written before the
    // failure.
    EXPECT_FALSE(g.ZoneTable[20][1].empty());  // gathered before the failure
}

TEST_F(BuildingTypeTest, MenuChoiceAsksBeforeChangingAnEstablishedType)
{
    mainmenu& m = StartSession();
    G().EnergyCode = CodeNumber::Ashrae2010;
    // Marks the location step as done before the type is chosen.
    G().StepDone[Step::Location] = 1;
    m.show();
    projectinfo& w = form<projectinfo>();
    w.show();
    w.activate();

    // The first type in a project is taken without any question.
    w.building(26).trigger();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(w.projectid(0).text().toStdString(), G().BuildingTypeNames[26] + ".. 26");
    EXPECT_EQ(G().StepDone[Step::BuildingType], 1);
    EXPECT_EQ(G().ProjectEstablished, 1);
    EXPECT_TRUE(m.buildingsketch->isEnabledTo(&m));

    // Another type: No keeps everything.
    const std::string zone = G().ZoneTable[20][1];
    // The answer is queued before the trigger so the confirmation dialog finds it waiting.
    dialogs.queueAnswer(msg::No);
    w.building(5).trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Alert!  Building type change will change Code Requirements!");
    EXPECT_EQ(G().BuildingType, 26);
    EXPECT_EQ(G().ZoneTable[20][1], zone);

    // The same type again changes nothing.
    dialogs.clear();
    w.building(26).trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Bldg type same as current.");

    // A new project may take the type of the one before.
    w.OK_Click();
    dialogs.queueAnswer(msg::Yes);
    // The new project, confirmed with Yes, resets the type to 0.
    m.newitem_Click();
    EXPECT_EQ(G().BuildingType, 0);
    dialogs.clear();
    // The energy code is set again before the form for the new project opens.
    G().EnergyCode = CodeNumber::Ashrae2010;
    projectinfo& again = form<projectinfo>();
    again.show();
    again.activate();
    // With the type at 0 there is nothing to change, so no alert is shown.
    again.building(26).trigger();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(G().BuildingType, 26);
}
