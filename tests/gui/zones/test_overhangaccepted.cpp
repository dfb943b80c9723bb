// A projection factor typed in the Overhang Shade Sizer is what the walls
// get, whether it meets the climate's minimum or the user accepts it below
// the minimum with OK: the box and the saved walls agree, in every climate
// zone the shade rule covers, on the ground floor and on an upper floor.
#include "zoneform_fixture.h"

#include "gui/project/projwriter.h"
#include "gui/zones/sizers_rules.h"

#include <QElapsedTimer>
#include <QTest>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

struct Side {
    const char* floor;
    const char* zoneKey;  // a zone of that floor with walls facing south
    std::vector<int> southWalls;  // their places among the zone's surfaces
};

struct Factor {
    const char* position;  // against the floor's minimum
    const char* ground;     // typed on the ground floor
    const char* upper;      // typed on an upper floor
    bool asked;             // "PF inadequate." asks
};

class OverhangAcceptedTest : public OverhangFixture {};

// Every climate zone the shade rule covers, as the city database writes
// them; "4 A" and 5 to 8 are exempt.
const char* const kRuleClimates[] = {"1", "1 A", "1 B", "2", "2 A", "2 B", "3", "3 A", "3 B", "3 C", "4", "4 B", "4 C"};

const Side kSides[] = {
    {"ground floor", "1-4", {1}},
    {"upper floor", "2-4", {2}},
};

// The minimum is .5 on the ground floor and .25 above it.
const Factor kFactors[] = {
    {"below the minimum", ".4", ".2", true},
    {"at the minimum", ".5", ".25", false},
    {"above the minimum", ".6", ".3", false},
};

TEST_F(OverhangAcceptedTest, AFactorTakenOrAcceptedBelowTheMinimumIsOnTheSouthWalls)
{
    QElapsedTimer clock;
    clock.start();
    for (const char* climate : kRuleClimates) {
        ASSERT_TRUE(ShadeRuleApplies(climate)) << climate;
        for (const Side& side : kSides) {
            for (const Factor& f : kFactors) {
                // Below the minimum is the case the climate decides; the
                // others take the same path in every climate.
                if (!f.asked && std::string(climate) != "1 A" && std::string(climate) != "4")
                    continue;
                const bool ground = std::string(side.floor) == "ground floor";
                const std::string typed = ground ? f.ground : f.upper;
                SCOPED_TRACE(std::string("climate zone ") + climate + ", " + side.floor + ", South (S) " + typed +
                             " " + f.position);
                ASSERT_NO_FATAL_FAILURE(Prepare(climate));
                const int z = ZoneOf(side.zoneKey);
                ASSERT_GT(z, 0);
                const std::string before = Saved();

                zoneform& w = OpenZone(z);
                ASSERT_EQ(G().CurrentZone, z);
                ASSERT_EQ(G().ZoneLevel == 1, ground);
                dialogs.clear();
                Retype(w.ElevPF(kSouth), QString::fromLatin1(typed.c_str()));
                dialogs.queueAnswer(msg::Ok);  // "click OK to ignore the energy standard and proceed"
                Press(&w.ElevPF(kSouth), Qt::Key_Return, "\r");
                std::vector<std::string> titles;
                for (const auto& b : dialogs.messages())
                    titles.push_back(b.title.toStdString());
                EXPECT_EQ(titles, f.asked ? std::vector<std::string>{"PF inadequate."} : std::vector<std::string>{});
                const std::string shown = Text(w.ElevPF(kSouth));
                QTest::mouseClick(w.okey, Qt::LeftButton);
                FormRegistry::flushUnloaded();
                ASSERT_FALSE(isLoaded<zoneform>())
                    << (dialogs.messages().empty() ? "" : ToCp1252(dialogs.messages().back().text));

                // Shown = stored: the box's factor is the walls' factor.
                EXPECT_EQ(TrimBlanks(shown), typed);
                const std::string after = Saved();
                std::map<std::string, std::string> want = ShadeLines(before);
                for (int s : side.southWalls)
                    want[std::string(side.zoneKey) + " #" + std::to_string(s)] = "N0. N0. T" + typed;
                EXPECT_EQ(ShadeDifferences(ShadeLines(after), want), "") << "in the saved project";
                // Nothing else of the project moves.
                std::string rest = before, restAfter = after;
                for (std::string* t : {&rest, &restAfter})
                    for (std::size_t at = 0; (at = t->find("Ext. Shd.", at)) != std::string::npos; ++at)
                        t->erase(at, t->find('\n', at) - at);
                EXPECT_EQ(restAfter, rest) << Diff(rest, restAfter);
                // The engine is given the same walls.
                EXPECT_EQ(ShadeDifferences(ShadeLines(EngineInputBytes(G())), want), "") << "in the engine's input";
            }
        }
    }
    std::cout << "overhang table: " << clock.elapsed() << " ms\n";
}

}  // namespace
