// Values that reach the engine only to give a result no one can use are
// refused where they are typed, through the real windows: a winter design
// temperature at or above the summer one at the run window's Execute, and an
// escalation from which no present worth can be formed at Economics' OK.
// Each refusal names its boxes and leaves the project as it was.
#include "common/typekeys.h"
#include "keeping_fixture.h"

#include "gui/mainwin/runsim_rules.h"
#include "gui/project/projwriter.h"

#include <algorithm>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class LastChecksTest : public KeepingTest {};

}  // namespace

TEST_F(LastChecksTest, AWinterDesignTemperatureNotBelowTheSummerOneIsRefusedAtExecute)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const std::string before = Saved();
    const struct {
        const char* winter;
        const char* says;  // empty: taken
    } rows[] = {
        {"95", "the Winter Dry-Bulb box: \"95\" is not below the Summer Dry-Bulb box: \"90.9\""},
        {"90.9", "the Winter Dry-Bulb box: \"90.9\" is not below the Summer Dry-Bulb box: \"90.9\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.winter);
        ShowRunWindow();
        runsim& r = form<runsim>();
        ASSERT_EQ(r.destemp(1).text(), "90.9");
        testkeys::TypeOver(r.destemp(3), row.winter);
        dialogs.clear();
        Click(r.Command1);
        ASSERT_EQ(Titles(), std::vector<QString>{"Design Temps"});
        const std::string text = dialogs.messages()[0].text.toStdString();
        EXPECT_NE(text.find(row.says), std::string::npos) << text;
        // Nothing was handed to the engine, and the window stays to be corrected.
        EXPECT_FALSE(fs::exists(app_ / "temp" / "tavo$.tmp"));
        EXPECT_TRUE(r.isVisible());
        EXPECT_TRUE(r.Command1->isEnabled());
        EXPECT_EQ(r.destemp(3).text(), row.winter);
        r.Command2_Click();
        Flush();
        EXPECT_EQ(FirstDifference(before, Saved()), "");
    }
}

// A design temperature typed at the run window is taken as typed, though a
// save in the other units would not bring it back (65.912 F is 18.84 C,
// the SI text of 65.91 F): that save names it, with what comes back.
TEST_F(LastChecksTest, ADesignTemperatureASaveInTheOtherUnitsWouldNotBringBackIsTakenAndNamedByThatSave)
{
    const struct {
        const char* sample;
        int box;
        const char* keys;
        const char* says;
    } rows[] = {
        {"Small-Office-IP.inp", 2, "65.912",
         "Run Energy Simulation, the Summer Wet-Bulb box: 65.912 Deg. F, written as 18.84 Deg. C, comes back as 65.91"},
        {"Retail-Store-SI.inp", 1, "32.0000001",
         "Run Energy Simulation, the Summer Dry-Bulb box: 32.0000001 Deg. C, written as 89.6 Deg. F, comes back as "
         "32"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sample);
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        mainmenu& m = Start();
        OpenSample(m, row.sample);
        const std::string before = Saved();
        ShowRunWindow();
        runsim& r = form<runsim>();
        testkeys::TypeOver(r.destemp(row.box), row.keys);
        dialogs.clear();
        // Execute's own check, short of the engine's run.
        const auto problem = CheckRunDraft(r.draft(), G());
        EXPECT_FALSE(problem) << problem->message;
        ProjectGlobals stored = G();
        stored.DesignTemps[static_cast<std::size_t>(row.box)] = row.keys;
        const std::vector<std::string> list = OtherUnitsRoundings(stored);
        EXPECT_NE(std::find(list.begin(), list.end(), row.says), list.end())
            << (list.empty() ? std::string("nothing named") : list[0]);
        EXPECT_EQ(r.destemp(row.box).text(), row.keys);
        r.Command2_Click();
        Flush();
        EXPECT_EQ(FirstDifference(before, Saved()), "");
    }
}

TEST_F(LastChecksTest, AnEscalationOfMinus100OrLessIsRefusedAtEconomicsOk)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const std::string before = Saved();
    const struct {
        int box;
        const char* keys;
        const char* named;
    } rows[] = {
        {6, "-100", "The electric escalation holds \"-100\" %"},
        {4, "-100.5", "The building cost escalation holds \"-100.5\" %"},
        {8, "-250", "The gas / oil escalation holds \"-250\" %"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        m.economicsdata_Click();
        Economicsform& e = form<Economicsform>();
        e.activate();
        testkeys::TypeOver(e.economics(row.box), row.keys);
        dialogs.clear();
        e.okey_Click();
        ASSERT_EQ(Titles(), std::vector<QString>{"Economics Data"});
        const std::string text = dialogs.messages()[0].text.toStdString();
        EXPECT_NE(text.find(row.named), std::string::npos) << text;
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.economics(row.box).text(), row.keys);
        e.Cancel_Click();
        Flush();
        EXPECT_EQ(FirstDifference(before, Saved()), "");
    }
    // A fall of less than all of the price is a price.
    m.economicsdata_Click();
    Economicsform& e = form<Economicsform>();
    e.activate();
    testkeys::TypeOver(e.economics(6), "-99.9");
    dialogs.clear();
    e.okey_Click();
    EXPECT_TRUE(Titles().empty()) << (Titles().empty() ? "" : Titles()[0].toStdString());
    Flush();
    EXPECT_EQ(G().EconomicsRecord[6], "-99.9");
}
