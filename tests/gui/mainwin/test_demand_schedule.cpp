// The demand-charge schedule window reached as a user reaches it (the
// economics window's flag), typed into with keys and left by its OK: each
// text is refused there, naming its box and quoting it, with the saved
// project unchanged; or it is stored as shown, saved, and shown again.
#include "keeping_fixture.h"

#include "gui/mainwin/economics.h"
#include "gui/project/whoset.h"

#include <QTest>

namespace demandschedule {

using namespace korvelt;
using namespace korvelt::testing;

// An edit of one box: 0..2 the kW increments of steps 1..3, 3..5 their costs.
struct BoxEdit {
    int box;
    const char* typed;
};

struct ScheduleCase {
    const char* what;
    std::vector<BoxEdit> edits;
    // Refused: the message. Stored: "" and the "DemChgRate" line saved.
    std::string refusal;
    std::string savedLine;
};

class DemandScheduleTest : public KeepingTest {
protected:
    // Each step has values of its own, so that one moved to a neighbour shows.
    static constexpr const char* kKw[3] = {"20", "30", "50"};
    static constexpr const char* kCost[3] = {"8", "10.5", "12"};

    // The schedule of the economics window, opened by clicking its flag
    // off and on again (the project holds steps, so the flag shows Y).
    Demandcharge& OpenSchedule(mainmenu& m)
    {
        m.economicsdata_Click();
        Economicsform& e = form<Economicsform>();
        e.activate();
        EXPECT_EQ(e.demand->text(), "Y");
        QTest::mouseClick(e.demand, Qt::LeftButton);
        QTest::mouseClick(e.demand, Qt::LeftButton);
        EXPECT_TRUE(isLoaded<Demandcharge>());
        return form<Demandcharge>();
    }

    static QLineEdit& Box(Demandcharge& d, int box) { return box < 3 ? d.demandtext(box) : d.charge(box - 3); }

    static void Type(Demandcharge& d, const BoxEdit& edit)
    {
        QLineEdit& box = Box(d, edit.box);
        QTest::mouseClick(&box, Qt::LeftButton);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, edit.typed);
    }

    static std::string ScheduleLine(const fs::path& file)
    {
        const std::string text = ReadAll(file);
        const std::size_t at = text.find("DemChgRate");
        return at == std::string::npos ? std::string() : text.substr(at, text.find("\r\n", at) - at);
    }
};

TEST_F(DemandScheduleTest, EachBoxIsRefusedByNameOrStoredAsShown)
{
    const ScheduleCase cases[] = {
        {"exponent", {{1, "1e3"}},
         "The KW Increment of step 2 holds \"1e3\", which is not a number: please type digits with at most one "
         "decimal point.",
         ""},
        {"letters", {{3, "abc"}},
         "The Cost ($) of step 1 holds \"abc\", which is not a number: please type digits with at most one decimal "
         "point.",
         ""},
        {"decimal comma", {{5, "1,5"}},
         "The Cost ($) of step 3 holds \"1,5\", which is not a number: decimals take a point, not a comma.", ""},
        {"minus sign", {{0, "-20"}},
         "The KW Increment of step 1 holds \"-20\", but it cannot be negative.  Please enter a number of 0 or more.",
         ""},
        // A blank would split the number in two on the schedule's line.
        {"a blank inside", {{2, "5 0"}},
         "The KW Increment of step 3 holds \"5 0\", which is not a number: please type digits with at most one "
         "decimal point.",
         ""},
        {"kW emptied", {{0, ""}},
         "The KW Increment of step 1 is empty, but its Cost ($) holds \"8\". Please enter the kW increment of the "
         "step.",
         ""},
        {"cost emptied", {{4, ""}},
         "The Cost ($) of step 2 is empty, but its KW Increment holds \"30\". Please enter the cost per kW of the "
         "step.",
         ""},
        {"step emptied above others", {{0, ""}, {3, ""}},
         "The KW Increment of step 1 is empty, but the KW Increment of step 2 below it holds \"30\". Please fill "
         "step 1 or move the steps below it up.",
         ""},
        {"every step emptied", {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}},
         "The KW Increment of step 1 is empty: the schedule needs at least one step. For no demand charge, press "
         "Cancel and click the schedule flag to N.",
         ""},
        // The simulation's limits: 0 to 1e9 kW, 0 to 1e6 $/kW.
        {"kW beyond the simulation's range", {{0, "9999999999"}},
         "Demand Charge, the KW Increment of step 1: \"9999999999\" is outside 0 to 1000000000, the range the "
         "simulation accepts.  Nothing was stored.",
         ""},
        {"cost beyond the simulation's range", {{5, "9999999999"}},
         "Demand Charge, the Cost ($) of step 3: \"9999999999\" is outside 0 to 1000000, the range the simulation "
         "accepts.  Nothing was stored.",
         ""},
        // The file keeps the text as typed, every digit.
        {"many digits", {{1, "1.23456789"}}, "", "DemChgRate 20 8 1.23456789 10.5 50 12"},
        {"last step emptied", {{2, ""}, {5, ""}}, "", "DemChgRate 20 8 30 10.5"},
        {"a cost with a point first", {{3, ".75"}}, "", "DemChgRate 20 .75 30 10.5 50 12"},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.what);
        mainmenu& m = Start();
        OpenSample(m, "Small-Office-IP.inp");
        EnterDemandSteps(m);
        FormRegistry::flushUnloaded();
        const fs::path before = jobs_ / "before.inp";
        Save(before, false);
        ASSERT_EQ(ScheduleLine(before), "DemChgRate 20 8 30 10.5 50 12");

        Demandcharge& d = OpenSchedule(m);
        for (const BoxEdit& edit : c.edits)
            Type(d, edit);
        std::vector<QString> shown;
        for (int b = 0; b < 6; ++b)
            shown.push_back(Box(d, b).text());
        dialogs.clear();
        QTest::mouseClick(d.back, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        const fs::path after = jobs_ / "after.inp";
        if (!c.refusal.empty()) {
            ASSERT_TRUE(isLoaded<Demandcharge>() && form<Demandcharge>().isVisible());
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text.toStdString(), c.refusal);
            for (int b = 0; b < 6; ++b)
                EXPECT_EQ(Box(d, b).text(), shown[static_cast<std::size_t>(b)]) << b;  // kept for mending
            QTest::mouseClick(d.Cancel, Qt::LeftButton);
            QTest::mouseClick(form<Economicsform>().Cancel, Qt::LeftButton);
            FormRegistry::flushUnloaded();
            Save(after, false);
            EXPECT_EQ(ReadAll(after), ReadAll(before));
        } else {
            ASSERT_FALSE(isLoaded<Demandcharge>()) << dialogs.messages().front().text.toStdString();
            QTest::mouseClick(form<Economicsform>().okey, Qt::LeftButton);
            FormRegistry::flushUnloaded();
            ASSERT_FALSE(isLoaded<Economicsform>()) << dialogs.messages().front().text.toStdString();
            Save(after, false);
            EXPECT_EQ(ScheduleLine(after), c.savedLine);
            // The rest of the file is as before.
            std::string was = ReadAll(before), now = ReadAll(after);
            was.replace(was.find("DemChgRate"), ScheduleLine(before).size(), c.savedLine);
            EXPECT_EQ(now, was);
            Demandcharge& again = OpenSchedule(m);
            for (int b = 0; b < 6; ++b)
                EXPECT_EQ(Box(again, b).text(), shown[static_cast<std::size_t>(b)]) << b;
        }
        TearDown();
        SetUp();
    }
}

// Who set each step is kept beside the file: a step typed in the schedule
// is the user's after Save and Open in either units; the sample's own
// steps, read without a record, stay unknown; a file opened without its
// record cannot tell for any.
TEST_F(DemandScheduleTest, WhoSetEachStepOutlivesSaveAndOpen)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    m.economicsdata_Click();
    form<Economicsform>().activate();
    form<Economicsform>().demand_Click();
    ASSERT_TRUE(isLoaded<Demandcharge>());
    Demandcharge& d = form<Demandcharge>();
    QTest::keyClicks(&d.demandtext(0), "20");
    QTest::keyClicks(&d.charge(0), "8");
    d.back_Click();
    form<Economicsform>().okey_Click();
    FormRegistry::flushUnloaded();
    const std::array<Who, 3> typed = {Who::User, Who::Unknown, Who::Unknown};
    ASSERT_TRUE(G().WhoSetRecord.demandSteps == typed);
    const struct {
        const char* what;
        bool si, withRecord;
        std::array<Who, 3> steps;
    } trips[] = {
        {"Save and Open", false, true, typed},
        {"Save in SI and Open", true, true, typed},
        {"Save in I-P and Open", false, true, typed},
        {"opened without its record", false, false, {Who::Unknown, Who::Unknown, Who::Unknown}},
    };
    for (const auto& t : trips) {
        SCOPED_TRACE(t.what);
        const fs::path file = jobs_ / (std::string(t.si ? "si" : "ip") + (t.withRecord ? "" : "alone") + ".inp");
        Save(file, t.si);
        EXPECT_EQ(ScheduleLine(file), "DemChgRate 20 8");
        if (!t.withRecord)
            fs::remove(WhoSetPath(file));
        Open(m, file);
        EXPECT_TRUE(G().WhoSetRecord.demandSteps == t.steps);
    }
}

}  // namespace demandschedule
