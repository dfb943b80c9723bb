// The economics and demand-charge windows: the rules without a window, the
// windows through the scripted dialogs, and a rate typed in the window as
// the engine uses it.
#include "mainwin_fixture.h"

#include "gui/mainwin/economics.h"
#include "gui/mainwin/economics_rules.h"
#include "gui/project/indices.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/runhandoff.h"
#include "gui/project/textconv.h"

#include <QApplication>
#include <QTest>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Twelve texts of one economics record: boxes 0 to 10 in the window's order, then the demand flag
// " N" at index 11. The window tests expect these back; for example, a cancelled edit leaves the
// discount rate (box 3) at "3.0" and the building cost escalation (box 4) at "2.0".
const std::array<std::string, 12> kRecord = {"25", "20", "20", "3.0", "2.0", "0.11",
                                             "1.0", "0.85", "1.5", "10.0", "2.5", " N"};

// Copies every text of kRecord into the record. It also sets DemandCharge to " N" so that it
// agrees with the record's flag; the Cancel tests expect both still to read " N" afterwards.
void FillRecord(ProjectGlobals& g)
{
    for (std::size_t i = 0; i < kRecord.size(); ++i)
        g.EconomicsRecord[i] = kRecord[i];
    g.DemandCharge = " N";
}

}  // namespace

// ---- Rules

TEST(EconomicsRules, CheckDraftFindsTheFirstProblem)
{
    // One draft for CheckDraft: the box given `value`, the demand flag, the count of schedule
    // steps already held, and the message expected.
    struct Case {
        int box;
        std::string value;
        std::string demand;
        int steps;
        std::string message;  // empty: no problem
    };
    // The edges are traced by the cases: "-99.9" passes but "-100" and "-100.0" are refused;
    // "0.12345678 " (ten characters and a blank) fits a 10-character field, while "0.123456789"
    // (11 characters) does not; a minus is allowed only in rate boxes 4, 6, 8 and 10, not in the
    // discount rate (3) or a cost.
    const Case cases[] = {
        {3, "7", " N", 0, ""},
        {3, "", " N", 0, ""},  // empty already when the window opened
        {3, "0.5", "Y", 1, ""},
        {3, "7", "Y", 0, "Please enter the demand charge schedule."},
        {4, "1.2.3", " N", 0, "Please enter a number for the building cost escalation: \"1.2.3\" is not one."},
        {6, ".", " N", 0, "Please enter a number for the electric escalation: \".\" is not one."},
        {5, "0,12", " N", 0,
         "Please enter a number for the electric cost: \"0,12\" is not one; decimals take a point, not a comma."},
        {10, "2.", " N", 0, ""},
        {4, "-5", " N", 0, ""},  // a price may fall
        {8, "-.5", " N", 0, ""},
        // No present worth can be formed from a price that falls by all of
        // itself (the run judges whether a present worth fits its field).
        {6, "-100", " N", 0,
         "The electric escalation holds \"-100\" %: a price cannot fall by 100 % or more in a year, and no present "
         "worth can be formed from it.  Please enter an escalation above -100."},
        {4, "-100.0", " N", 0,
         "The building cost escalation holds \"-100.0\" %: a price cannot fall by 100 % or more in a year, and no "
         "present worth can be formed from it.  Please enter an escalation above -100."},
        {8, "-250", " N", 0,
         "The gas / oil escalation holds \"-250\" %: a price cannot fall by 100 % or more in a year, and no present "
         "worth can be formed from it.  Please enter an escalation above -100."},
        {10, "-99.9", " N", 0, ""},
        {3, "-5", " N", 0,
         "The discount rate cannot be negative: it holds \"-5\".  Please enter a number of 0 or more."},
        {9, "-1", " N", 0, "The water cost cannot be negative: it holds \"-1\".  Please enter a number of 0 or more."},
        {6, "--5", " N", 0, "Please enter a number for the electric escalation: \"--5\" is not one."},
        {5, "0.12345678 ", " N", 0, ""},  // trailing blanks take no column
        {5, "0.123456789", " N", 0,
         "The electric cost holds \"0.123456789\", 11 characters, but its field holds 10.  Please type it in at "
         "most 10 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + "/" + c.demand);
        EconomicsDraft d;
        // Every other box holds "1", a valid number, so the first problem CheckDraft finds can
        // only be the case's own box.
        d.values.fill("1");
        d.values[static_cast<std::size_t>(c.box)] = c.value;
        d.demand = c.demand;
        d.demandSteps = c.steps;
        // CheckDraft returns an optional problem holding a message and a box; if there is none,
        // the expected message is the empty string.
        const auto problem = CheckDraft(d);
        EXPECT_EQ(problem ? problem->message : std::string(), c.message);
        // A box the user emptied is refused: 0 is not what was typed.
        if (c.value.empty()) {
            // Given a draft of values already accepted, each "1", an empty box is now an emptying
            // by the user and is refused. The only case with an empty value is box 3, so the
            // message names the discount rate.
            EconomicsDraft accepted = d;
            accepted.values.fill("1");
            const auto emptied = CheckDraft(d, &accepted);
            ASSERT_TRUE(emptied.has_value());
            EXPECT_EQ(emptied->message, "Please enter a number for the discount rate: the box is empty.");
        }
        // A missing schedule belongs to no box, so the box is compared only when the flag is not
        // "Y".
        if (problem && c.demand != "Y") {
            EXPECT_EQ(problem->box, c.box);
        }
    }
}

// Only rate boxes below 1 % are questioned, and 0 or an empty box is not. The discount rate "0.05"
// becomes asPercent "5", and the cost escalation ".5" becomes "50". The electric escalation "1" is
// not below one; ".05" is a cost, and ".5" is a life. The questions come in box order.
TEST(EconomicsRules, RatesBelowOnePercentAreQuestioned)
{
    EconomicsDraft d;
    d.values.fill("3");
    d.values[EconField::DiscountRate] = "0.05";
    d.values[EconField::CostEscalation] = ".5";
    d.values[EconField::ElectricEscalation] = "1";     // 1 % is a percentage
    d.values[EconField::GasEscalation] = "0";          // no escalation
    d.values[EconField::WaterEscalation] = "";
    d.values[EconField::WaterCost] = ".05";            // a cost, not a rate
    d.values[EconField::EconomicLife] = ".5";
    // An empty EconomicsDraft as the accepted values means that nothing has been accepted yet, so
    // every fraction is asked about.
    const std::vector<FractionQuestion> q = FractionQuestions(d, EconomicsDraft{});
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].box, EconField::DiscountRate);
    EXPECT_EQ(q[0].asPercent, "5");
    EXPECT_NE(q[0].message.find("Discount rate is .05 %"), std::string::npos) << q[0].message;
    EXPECT_NE(q[0].message.find("did you mean 5 %"), std::string::npos) << q[0].message;
    EXPECT_EQ(q[1].box, EconField::CostEscalation);
    EXPECT_EQ(q[1].asPercent, "50");

    // A value already accepted at an earlier OK is not asked about again.
    EconomicsDraft accepted;
    accepted.values[EconField::DiscountRate] = "0.05";
    // Texts are compared, not numbers: the accepted "0.5" differs from the draft's ".5", so the
    // cost escalation is asked again, while the equal "0.05" is not.
    accepted.values[EconField::CostEscalation] = "0.5";  // another text: asked
    const std::vector<FractionQuestion> again = FractionQuestions(d, accepted);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].box, EconField::CostEscalation);
}

TEST(EconomicsRules, QuickBoxesAndFlag)
{
    // Boxes 0 to 2 are lives, 3, 4, 6, 8 and 10 are rates; the remaining 5, 7 and 9 are costs.
    for (int b = 0; b <= 10; ++b) {
        EXPECT_EQ(IsLifeBox(b), b <= 2) << b;
        EXPECT_EQ(IsRateBox(b), b == 3 || b == 4 || b == 6 || b == 8 || b == 10) << b;
    }
    // A flag reading as not set (" N", empty or lowercase "y") toggles to "Y", and "Y", " Y" or
    // "Yes" toggles to "N".
    EXPECT_EQ(ToggledDemandFlag(" N"), "Y");
    EXPECT_EQ(ToggledDemandFlag(""), "Y");
    EXPECT_EQ(ToggledDemandFlag("y"), "Y");
    for (const char* yes : {"Y", " Y", "Yes"})
        EXPECT_EQ(ToggledDemandFlag(yes), "N") << yes;
}

TEST(EconomicsRules, ScheduleRowsUpToTheFirstEmptyOne)
{
    ScopedGlobals scope;
    ProjectGlobals& g = *scope;
    // The global step arrays count from 1: DemandStepKw[1] is step 1, while drafts count their
    // rows from 0.
    g.DemandStepCount = 1;
    g.DemandStepKw[1] = "50";
    g.DemandStepCost[1] = "9";

    // A draft whose first kW box is empty is refused at box 0. StoreScheduleDraft then leaves the
    // stored step untouched: the count stays 1 and the kW stays "50".
    ScheduleDraft none;  // first kW box empty: refused, and nothing stored
    ASSERT_TRUE(CheckScheduleDraft(none));
    EXPECT_EQ(CheckScheduleDraft(none)->box, 0);
    StoreScheduleDraft(none, g);
    EXPECT_EQ(g.DemandStepCount, 1);
    EXPECT_EQ(g.DemandStepKw[1], "50");

    // Rows are stored up to the first empty kW, so the third row's cost "8" is dropped and the
    // count becomes 2. LoadScheduleDraft maps the steps back to rows 0 and 1 and leaves row 2
    // empty.
    ScheduleDraft two;
    two.kw = {"100", "200", ""};
    two.cost = {"12.5", "10", "8"};
    StoreScheduleDraft(two, g);
    EXPECT_EQ(g.DemandStepCount, 2);
    EXPECT_EQ(g.DemandStepKw[2], "200");
    EXPECT_EQ(g.DemandStepCost[1], "12.5");
    EXPECT_EQ(LoadScheduleDraft(g).kw[1], "200");
    EXPECT_EQ(LoadScheduleDraft(g).kw[2], "");

    ScheduleDraft bad = two;
    bad.cost[1] = "";
    ASSERT_TRUE(CheckScheduleDraft(bad));
    EXPECT_EQ(CheckScheduleDraft(bad)->message,
              "The Cost ($) of step 2 is empty, but its KW Increment holds \"200\". Please enter the cost per kW of "
              "the step.");
    // Boxes 0 to 2 are the kW of steps 1 to 3, and 3 to 5 their costs, so the cost of step 2 is
    // box 1 + 3 = 4.
    EXPECT_EQ(CheckScheduleDraft(bad)->box, 4);
    bad = two;
    bad.kw[0] = "ten";
    EXPECT_EQ(CheckScheduleDraft(bad)->message,
              "The KW Increment of step 1 holds \"ten\", which is not a number: please type digits with at most one "
              "decimal point.");
    bad = two;
    bad.kw[1] = "-5";
    EXPECT_EQ(CheckScheduleDraft(bad)->message,
              "The KW Increment of step 2 holds \"-5\", but it cannot be negative.  Please enter a number of 0 or "
              "more.");
    bad = two;
    bad.cost[0] = "12,5";
    EXPECT_EQ(CheckScheduleDraft(bad)->message,
              "The Cost ($) of step 1 holds \"12,5\", which is not a number: decimals take a point, not a comma.");
}

// A blank row between filled ones would end the schedule there and drop
// the row below it: it is refused, naming the box.
TEST(EconomicsRules, ScheduleGapIsRefusedNamingTheRow)
{
    // The empty middle row is named by its kW box, 1. A kW row that is all empty, with only step
    // 3's cost filled, or with nothing at all, is refused at box 0.
    ScheduleDraft gap;
    gap.kw = {"100", "", "300"};
    gap.cost = {"12.5", "", "8"};
    ASSERT_TRUE(CheckScheduleDraft(gap));
    EXPECT_EQ(CheckScheduleDraft(gap)->message,
              "The KW Increment of step 2 is empty, but the KW Increment of step 3 below it holds \"300\". "
              "Please fill step 2 or move the steps below it up.");
    EXPECT_EQ(CheckScheduleDraft(gap)->box, 1);
    gap.kw = {"", "", ""};
    gap.cost = {"", "", "8"};
    ASSERT_TRUE(CheckScheduleDraft(gap));
    EXPECT_EQ(CheckScheduleDraft(gap)->box, 0);
    gap.cost = {"", "", ""};
    ASSERT_TRUE(CheckScheduleDraft(gap));  // no step at all
    EXPECT_EQ(CheckScheduleDraft(gap)->box, 0);
}

// ---- Windows

namespace {

class EconomicsTest : public MainwinTest {
protected:
    // The session starts in `units` (1 I-P, 2 SI), then the record is filled before the window
    // opens, so the boxes show kRecord. activate() is called by hand, and the unit labels are set
    // on activation.
    Economicsform& Open(int units = 1)
    {
        mainmenu& m = StartSession(units);
        m.show();
        FillRecord(G());
        m.economicsdata_Click();
        Economicsform& e = form<Economicsform>();
        e.activate();
        return e;
    }
    // True only when the main window exists and is showing; the economics window hides it while
    // open.
    bool MainShown() { return isLoaded<mainmenu>() && form<mainmenu>().isVisible(); }
};

}  // namespace

TEST_F(EconomicsTest, OpensFromTheMainWindowFilledFromTheTables)
{
    Economicsform& e = Open();
    EXPECT_TRUE(e.isVisible());
    // The main window is hidden while the economics window is shown, and OK or Cancel shows it
    // again.
    EXPECT_FALSE(MainShown());
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(e.economics(i).text().toStdString(), kRecord[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(e.demand->text(), " N");
    EXPECT_EQ(e.units(EconField::DiscountRate).text(), " %");
    EXPECT_EQ(e.units(EconField::GasCost).text(), " $/Therm");
    EXPECT_TRUE(e.caption().startsWith("Economics Data:... "));
    // The help caption is built from ProjectCaptionName at the moment the tutorial action runs.
    G().ProjectCaptionName = "office.inp";
    e.tutorial->trigger();
    EXPECT_EQ(helpCaption, "ECONOMICS -- office.inp");
    EXPECT_TRUE(helpText.contains("percent"));
}

TEST_F(EconomicsTest, SiLabelsFromTheFirstActivation)
{
    Economicsform& e = Open(2);
    EXPECT_EQ(e.units(EconField::GasCost).text(), "$/GJoule");
    EXPECT_EQ(e.units(EconField::WaterCost).text(), "$/1000 L");
}

TEST_F(EconomicsTest, AKeyNoNumberTakesStaysVisibleAndOkRefusesItByName)
{
    Economicsform& e = Open();
    QLineEdit& rate = e.economics(EconField::DiscountRate);
    const std::string stored = G().EconomicsRecord[EconField::DiscountRate];
    // Each text is kept key for key with no beep and no message while typing; only OK refuses it,
    // and the record keeps the stored value.
    for (const char* typed : {"7.5-", "7.5x", "1e3", "7,5"}) {
        SCOPED_TRACE(typed);
        rate.clear();
        dialogs.clear();
        QTest::keyClicks(&rate, typed);
        EXPECT_EQ(rate.text(), typed);  // nothing dropped, nothing joined
        EXPECT_EQ(dialogs.beepCount(), 0);
        EXPECT_TRUE(dialogs.messages().empty());
        e.okey_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
                  "Please enter a number for the discount rate: \"" + std::string(typed) + "\" is not one" +
                      (std::string(typed) == "7,5" ? "; decimals take a point, not a comma." : "."));
        EXPECT_TRUE(isLoaded<Economicsform>());
        EXPECT_EQ(G().EconomicsRecord[EconField::DiscountRate], stored);
    }
    // The window follows the box last typed into, here the discount rate, for the quick-value
    // buttons.
    EXPECT_EQ(e.EconomicsFieldIndex, EconField::DiscountRate);
}

// Key forms typed into the boxes, then OK, judged against the keys: an
// escalation may be negative (a price may fall) and is stored as typed; a
// life, a cost or the discount rate refuses a minus, naming the box; a text
// longer than the field is refused, never cut to another number.
TEST_F(EconomicsTest, TypedFormsAreStoredAsTypedOrRefusedByName)
{
    // `refusal` is matched as a piece of the last message, so one case can check a name and
    // another a length.
    struct Case {
        int box;
        const char* keys;
        const char* refusal;  // a piece of the message; null: stored as typed
    };
    const Case cases[] = {
        {EconField::CostEscalation, "-5", nullptr},
        {EconField::ElectricEscalation, "-0.5", nullptr},
        {EconField::WaterEscalation, "-12", nullptr},
        {EconField::DiscountRate, "-5", "The discount rate cannot be negative: it holds \"-5\"."},
        {EconField::ElectricCost, "-1", "The electric cost cannot be negative: it holds \"-1\"."},
        {EconField::EconomicLife, "-1", "The economic life cannot be negative"},
        {EconField::EconomicLife, "12.345678901",
         "The economic life holds \"12.345678901\", 12 characters, but its field holds 10."},
        {EconField::GasCost, "0.123456789", "The gas / oil cost holds \"0.123456789\", 11 characters"},
        {EconField::GasEscalation, "- 5", "Please enter a number for the gas / oil escalation: \"- 5\" is not one."},
        {EconField::WaterCost, "1,5", "\"1,5\" is not one; decimals take a point, not a comma."},
    };
    // Each case runs in both I-P and SI; Open starts a new session every time.
    for (int units : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + " in box " + std::to_string(c.box) + ", units " +
                         std::to_string(units));
            Economicsform& e = Open(units);
            const std::string before = G().EconomicsRecord[static_cast<std::size_t>(c.box)];
            QLineEdit& box = e.economics(c.box);
            // The box is emptied with keys, as a user would, rather than with setText, so the
            // typing path is the one judged.
            box.setFocus();
            box.selectAll();
            QTest::keyClick(&box, Qt::Key_Backspace);
            QTest::keyClicks(&box, c.keys);
            dialogs.clear();
            // A lone "No" is queued for any fraction question, such as "-0.5", so that the value
            // is stored as typed.
            dialogs.queueAnswer(msg::No);  // a fraction question keeps the value as typed
            e.okey_Click();
            if (c.refusal != nullptr) {
                ASSERT_FALSE(dialogs.messages().empty());
                const std::string text = dialogs.messages().back().text.toStdString();
                EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
                EXPECT_TRUE(isLoaded<Economicsform>());
                EXPECT_EQ(G().EconomicsRecord[static_cast<std::size_t>(c.box)], before);
                // Cancel leaves the refused window so that the next Open starts clean.
                e.Cancel_Click();
            } else {
                EXPECT_FALSE(isLoaded<Economicsform>()) << (dialogs.messages().empty()
                                                               ? std::string()
                                                               : dialogs.messages().back().text.toStdString());
                // The record holds the exact keys, "-0.5" rather than "-.5" or a number
                // re-formatted.
                EXPECT_EQ(G().EconomicsRecord[static_cast<std::size_t>(c.box)], c.keys);
            }
            FormRegistry::flushUnloaded();
        }
}

TEST_F(EconomicsTest, QuickValuesGoOnlyToTheirKindOfBox)
{
    Economicsform& e = Open();
    // The quick values go by kind: an ed value reaches the gas escalation, a rate box, giving "7",
    // but a csm value does not. csm(5) gives a life its "50".
    e.EconomicsFieldIndex = EconField::ElectricCost;
    e.ed_Click(3);
    e.csm_Click(2);
    EXPECT_EQ(e.economics(EconField::ElectricCost).text(), "0.11");
    e.EconomicsFieldIndex = EconField::GasEscalation;
    e.ed_Click(3);
    EXPECT_EQ(e.economics(EconField::GasEscalation).text(), "7");
    e.csm_Click(1);
    EXPECT_EQ(e.economics(EconField::GasEscalation).text(), "7");
    e.EconomicsFieldIndex = EconField::SolarLife;
    e.csm_Click(5);
    EXPECT_EQ(e.economics(EconField::SolarLife).text(), "50");
    EXPECT_EQ(e.ed(1).text(), "5");
    EXPECT_EQ(e.ed(6).text(), "10");
}

TEST_F(EconomicsTest, UndoRestoresTheLastChangedFieldsOneByOne)
{
    Economicsform& e = Open();
    // Undo goes back one change at a time, newest first. Box 3 returns to "3.0" and UndoFieldIndex
    // then points at box 2, whose next Undo gives "20". The record is never touched.
    e.economics(2).setText("35");
    e.economics(3).setText("9");
    e.Undo_Click();
    EXPECT_EQ(e.economics(3).text(), "3.0");
    EXPECT_EQ(e.UndoFieldIndex, 2);
    e.Undo_Click();
    EXPECT_EQ(e.economics(2).text(), "20");
    EXPECT_EQ(G().EconomicsRecord[2], "20");
}

TEST_F(EconomicsTest, OkStoresAndReturnsToTheMainWindow)
{
    Economicsform& e = Open();
    e.economics(EconField::DiscountRate).setText("7");
    e.economics(EconField::WaterCost).setText("12.5");
    // OK stores the boxes, keeps the flag " N", marks the step done, and shows the main window
    // again.
    e.okey_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<Economicsform>());
    EXPECT_TRUE(MainShown());
    EXPECT_EQ(G().EconomicsRecord[EconField::DiscountRate], "7");
    EXPECT_EQ(G().EconomicsRecord[EconField::WaterCost], "12.5");
    EXPECT_EQ(G().EconomicsRecord[EconField::DemandFlag], " N");
    EXPECT_EQ(G().StepDone[Step::Economics], 1);
}

TEST_F(EconomicsTest, OkRefusesABadNumberAndAMissingSchedule)
{
    Economicsform& e = Open();
    // "2..5" has two points and is refused by name. The record keeps "2.0" and the step stays
    // undone.
    e.economics(EconField::CostEscalation).setText("2..5");
    e.okey_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Please enter a number for the building cost escalation: \"2..5\" is not one.");
    EXPECT_TRUE(isLoaded<Economicsform>());
    EXPECT_EQ(G().EconomicsRecord[EconField::CostEscalation], "2.0");
    EXPECT_EQ(G().StepDone[Step::Economics], 0);

    e.economics(EconField::CostEscalation).setText("2.5");
    // With the flag at "Y" and no steps held, OK is refused with an OK-only exclamation titled
    // "Demand Charge".
    e.demand->setText("Y");
    dialogs.clear();
    e.okey_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Please enter the demand charge schedule.");
    EXPECT_EQ(dialogs.messages()[0].title, "Demand Charge");
    EXPECT_EQ(dialogs.messages()[0].style, msg::OkOnly | msg::Exclamation);
    EXPECT_TRUE(isLoaded<Economicsform>());
    EXPECT_FALSE(MainShown());
}

TEST_F(EconomicsTest, ARateTypedAsAFractionIsAskedAbout)
{
    Economicsform& e = Open();
    for (int box : {EconField::DiscountRate, EconField::ElectricEscalation}) {
        e.economics(box).selectAll();
        QTest::keyClick(&e.economics(box), Qt::Key_Backspace);
    }
    QTest::keyClicks(&e.economics(EconField::DiscountRate), "0.05");
    QTest::keyClicks(&e.economics(EconField::ElectricEscalation), ".5");

    // Cancel: back to the boxes, nothing stored.
    dialogs.queueAnswer(msg::Cancel);
    QTest::mouseClick(e.okey, Qt::LeftButton);
    EXPECT_EQ(Titles(), std::vector<QString>{"Economics Data"});
    EXPECT_TRUE(isLoaded<Economicsform>());
    EXPECT_EQ(G().StepDone[Step::Economics], 0);

    // Yes for the discount rate (5 % was meant), No for the escalation.
    dialogs.clear();
    // The two questions come in box order: the discount rate first (Yes stores "5"), then the
    // escalation (No keeps ".5").
    dialogs.queueAnswer(msg::Yes);
    dialogs.queueAnswer(msg::No);
    QTest::mouseClick(e.okey, Qt::LeftButton);
    ASSERT_EQ(Titles(), (std::vector<QString>{"Economics Data", "Economics Data"}));
    EXPECT_EQ(dialogs.messages()[0].style, msg::YesNoCancel | msg::Question);
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<Economicsform>());
    EXPECT_EQ(G().EconomicsRecord[EconField::DiscountRate], "5");
    EXPECT_EQ(G().EconomicsRecord[EconField::ElectricEscalation], ".5");
    EXPECT_EQ(G().StepDone[Step::Economics], 1);
}

TEST_F(EconomicsTest, CancelAndTheCloseBoxStoreNothing)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // The close box takes the same path as Cancel. TearDown and SetUp reset the fixture
        // between the two passes, since each pass starts its own session.
        Economicsform& e = Open();
        e.economics(EconField::DiscountRate).setText("9");
        if (closeBox)
            e.close();
        else
            e.Cancel_Click();
        FormRegistry::flushUnloaded();
        EXPECT_FALSE(isLoaded<Economicsform>());
        EXPECT_TRUE(MainShown());
        EXPECT_EQ(G().EconomicsRecord[EconField::DiscountRate], "3.0");
        EXPECT_EQ(G().StepDone[Step::Economics], 0);
        TearDown();
        SetUp();
    }
}

TEST_F(EconomicsTest, DemandScheduleRoundTrip)
{
    Economicsform& e = Open();
    e.economics(EconField::DiscountRate).setText("6");  // typed, not yet accepted
    // The flag turns to "Y" in the window at once, while DemandCharge stays " N" until OK. The
    // economics window is disabled while the schedule is open.
    e.demand_Click();
    EXPECT_EQ(e.demand->text(), "Y");
    EXPECT_EQ(G().DemandCharge, " N");  // not before OK
    ASSERT_TRUE(isLoaded<Demandcharge>());
    Demandcharge& d = form<Demandcharge>();
    EXPECT_FALSE(e.isEnabled());
    d.demandtext(0).setText("100");
    d.charge(0).setText("12.5");
    d.demandtext(1).setText("200");
    d.charge(1).setText("10");
    d.back_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<Demandcharge>());
    EXPECT_TRUE(e.isEnabled());
    // The schedule's OK keeps the rows for the economics window only; the globals get them at the
    // economics window's OK.
    EXPECT_EQ(G().DemandStepCount, 0);  // not before OK
    e.activate();  // back from the schedule window
    EXPECT_EQ(e.economics(EconField::DiscountRate).text(), "6");
    EXPECT_EQ(e.demand->text(), "Y");
    // Opened again before OK, the schedule window shows the rows accepted.
    e.demand_Click();
    e.demand_Click();
    EXPECT_EQ(form<Demandcharge>().demandtext(1).text(), "200");
    form<Demandcharge>().back_Click();
    FormRegistry::flushUnloaded();
    e.okey_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(G().DemandStepCount, 2);
    EXPECT_EQ(G().DemandStepKw[2], "200");
    EXPECT_EQ(G().EconomicsRecord[EconField::DemandFlag], "Y");
    EXPECT_EQ(G().EconomicsRecord[EconField::DiscountRate], "6");

    // The next opening shows the stored rows; clicking the flag again turns
    // it off without forgetting them.
    form<mainmenu>().economicsdata_Click();
    Economicsform& again = form<Economicsform>();
    again.activate();
    EXPECT_EQ(again.demand->text(), "Y");
    // Turning the flag off opens no window and keeps the two stored steps, so turning it on again
    // shows them.
    again.demand_Click();
    EXPECT_EQ(again.demand->text(), "N");
    EXPECT_FALSE(isLoaded<Demandcharge>());
    EXPECT_EQ(G().DemandStepCount, 2);
    again.demand_Click();
    EXPECT_EQ(form<Demandcharge>().demandtext(1).text(), "200");
    form<Demandcharge>().Cancel_Click();
    EXPECT_TRUE(again.isEnabled());
}

TEST_F(EconomicsTest, CancelTakesBackTheFlagAndTheSchedule)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        Economicsform& e = Open();
        // The rows kept from the schedule and the flag turned on are both dropped by Cancel or the
        // close box; the globals keep " N" and no steps.
        e.demand_Click();
        Demandcharge& d = form<Demandcharge>();
        d.demandtext(0).setText("100");
        d.charge(0).setText("12.5");
        d.back_Click();
        FormRegistry::flushUnloaded();
        EXPECT_EQ(e.demand->text(), "Y");
        if (closeBox)
            e.close();
        else
            e.Cancel_Click();
        FormRegistry::flushUnloaded();
        EXPECT_EQ(G().DemandCharge, " N");
        EXPECT_EQ(G().EconomicsRecord[EconField::DemandFlag], " N");
        EXPECT_EQ(G().DemandStepCount, 0);
        // The next opening shows the flag as stored.
        form<mainmenu>().economicsdata_Click();
        Economicsform& again = form<Economicsform>();
        again.activate();
        EXPECT_EQ(again.demand->text(), " N");
        again.Cancel_Click();
        TearDown();
        SetUp();
    }
}

TEST_F(EconomicsTest, ARateKeptAsTypedIsNotQuestionedAgain)
{
    Economicsform& e = Open();
    e.economics(EconField::GasEscalation).setText(".5");
    // Answering No stores ".5". On a later visit that text counts as accepted, so the second OK
    // asks nothing.
    dialogs.queueAnswer(msg::No);  // .5 % was meant
    e.okey_Click();
    ASSERT_EQ(Titles(), std::vector<QString>{"Economics Data"});
    FormRegistry::flushUnloaded();
    EXPECT_EQ(G().EconomicsRecord[EconField::GasEscalation], ".5");

    // A later visit: OK asks nothing about the rate kept.
    dialogs.clear();
    form<mainmenu>().economicsdata_Click();
    Economicsform& again = form<Economicsform>();
    again.activate();
    again.economics(EconField::WaterCost).setText("4");
    again.okey_Click();
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    EXPECT_EQ(G().EconomicsRecord[EconField::GasEscalation], ".5");
    EXPECT_EQ(G().EconomicsRecord[EconField::WaterCost], "4");
}

TEST_F(EconomicsTest, ScheduleWithTheFirstRowEmptyStoresNothing)
{
    Economicsform& e = Open();
    // Only a cost is filled; with the first kW empty no step is stored. The flag still shows "Y",
    // so the economics window's OK asks for the schedule.
    e.demand_Click();
    Demandcharge& d = form<Demandcharge>();
    d.charge(0).setText("5");
    d.back_Click();
    EXPECT_EQ(G().DemandStepCount, 0);
    EXPECT_EQ(e.demand->text(), "Y");
    e.okey_Click();
    EXPECT_EQ(dialogs.messages().back().text, "Please enter the demand charge schedule.");
}

// A discount rate and escalations typed in the window, saved in the project
// file, read by the built engine: the life-cycle cost report shows the same
// rates.
TEST_F(EconomicsTest, RatesTypedInTheWindowAreTheRatesTheEngineUses)
{
    // The built engine is copied into the session's app directory, where RunEngine looks for it.
    const fs::path engine = fs::path(KORVELT_APP_DIR_BUILT) / "tavo";
    ASSERT_TRUE(fs::exists(engine)) << engine;
    fs::copy_file(engine, app_ / "tavo");

    mainmenu& m = StartSession();
    // The sample is read through channel 1, the way a project is opened, so the economics record
    // starts from the file's values.
    OpenChannel(1, app_ / "sample" / "Small-Office-IP.inp", ChannelMode::Input);
    ASSERT_TRUE(ReadProject(G()).ok);
    m.economicsdata_Click();
    Economicsform& e = form<Economicsform>();
    e.activate();
    const std::pair<int, const char*> typed[] = {{EconField::DiscountRate, "7"},
                                                 {EconField::CostEscalation, "4.5"},
                                                 {EconField::ElectricEscalation, "2"},
                                                 {EconField::GasEscalation, "3.5"}};
    // Each box is cleared and then typed into key by key, so OK judges the texts as a user leaves
    // them.
    for (const auto& [box, text] : typed) {
        e.economics(box).clear();
        QTest::keyClicks(&e.economics(box), text);
    }
    e.okey_Click();
    ASSERT_TRUE(dialogs.messages().empty());

    // Saved and read back.
    const fs::path saved = app_ / "rates.inp";
    // The file is written in the session's units. The expected lines end in "\r\n" and hold the
    // texts exactly as typed ("7", "3.5").
    WriteProjectFile(G(), saved, G().UnitsFlag);
    const std::string file = FileText(saved);
    EXPECT_NE(file.find("Disc.Rate 7\r\n"), std::string::npos);
    EXPECT_NE(file.find("Gas  Esc. 3.5\r\n"), std::string::npos);
    ProjectGlobals& g = G();
    // FillRecord puts the discount rate back to "3.0", so reading "7" afterwards proves it came
    // from the saved file.
    FillRecord(g);
    OpenChannel(1, saved, ChannelMode::Input);
    ASSERT_TRUE(ReadProject(g).ok);
    EXPECT_EQ(g.EconomicsRecord[EconField::DiscountRate], "7");

    // Run for January only; the cost section comes at the end of any run.
    RunControlOptions options = DefaultRunOptions(g);
    // A run ending at day 31 covers January only, and the cost section is still written at the
    // end.
    options.endDay = 31;
    WriteRunInputs(g, options, true);
    const EngineRunResult run = RunEngine();
    ASSERT_TRUE(run.ok()) << run.error;
    const std::string report = FileText(app_ / "temp" / "Sim$.out");
    // Returns the 8 characters starting at the 56th column of the label's line, such as "   7.0
    // %": a six-column value and " %". A label not found gives "(missing)" to show in the failure.
    // On the first line, rfind returns npos, and npos + 1 wraps to 0, the line's start.
    auto rate = [&](const std::string& label) {
        const auto at = report.find(label);
        if (at == std::string::npos)
            return std::string("(missing)");
        // The value stands in columns 56-61, then " %".
        const auto lineStart = report.rfind('\n', at) + 1;
        return report.substr(lineStart + 55, 8);
    };
    EXPECT_EQ(rate("ANNUAL INTEREST RATE (DISCOUNT RATE) ="), "   7.0 %");
    EXPECT_EQ(rate("ANNUAL BUILDING MATERIALS ESCALATION RATE ="), "   4.5 %");
    EXPECT_EQ(rate("ANNUAL ELECTRIC COST ESCALATION RATE ="), "   2.0 %");
    EXPECT_EQ(rate("ANNUAL FOSSIL FUEL COST ESCALATION RATE ="), "   3.5 %");
}
