// Who set a design temperature outlives Save and Open: one typed in the run
// window is named when another city's weather would change it, and No
// keeps it; one the program computed follows the new city without a word.
// The same steps decide alike in the session, after Save and Open, and
// after a save in the other units and Open; a file opened without its
// record is asked about as the file holds it. Judged through the real
// windows on the saved project's DesTemps line and the question's lines.
#include "weather_fixture.h"

#include "gui/project/whoset.h"

namespace korvelt::testing {

namespace {

enum class Trip { Session, SaveOpen, OtherUnits, NoRecord };

const char* TripName(Trip t)
{
    switch (t) {
    case Trip::Session: return "no Save";
    case Trip::SaveOpen: return "Save and Open";
    case Trip::OtherUnits: return "Save in SI and Open";
    case Trip::NoRecord: return "opened without its record";
    }
    return "";
}

struct Outcome {
    std::vector<std::string> asked;  // the design-temperature lines of the question
    std::array<double, 3> saved{};   // DesTemps as a save in I-P writes them
};

class DesignTempWhoTest : public WeatherFormSession {
protected:
    // Another city picked and OK answered `answer` where it asks about
    // the design temperatures: the lines it names.
    std::vector<std::string> PickCity(const char* city, int answer)
    {
        weather& w = ShowWeather();
        const int at = w.Combo3->findText(city);
        EXPECT_GE(at, 0) << city;
        w.Combo3->setCurrentIndex(at);
        w.Combo3_Click();
        dialogs.clear();
        dialogs.queueAnswer(answer);
        w.OK_Click();
        EXPECT_FALSE(w.isVisible()) << Shown();
        FormRegistry::flushUnloaded();
        std::vector<std::string> lines;
        for (const auto& box : dialogs.messages())
            if (box.text.contains("design temperatures"))
                for (const std::string& l : SplitLines(ToCp1252(box.text)))
                    if (l.rfind("   ", 0) == 0)
                        lines.push_back(TrimBlanks(l));
        return lines;
    }

    // The summer dry bulb typed in the run window and stored by a run.
    void TypeSummerDryBulb(const char* text)
    {
        InstallEngine();
        G().RunType = 3;
        ShowRunWindow();
        runsim& r = form<runsim>();
        TypeInto(r.destemp(1), text);
        r.weatherseq->setChecked(true);
        dialogs.clear();
        r.Command1->click();
        QApplication::processEvents();

        r.Command2_Click();
        FormRegistry::flushUnloaded();
    }

    void Trip(Trip t)
    {
        if (t == Trip::Session)
            return;
        const fs::path file = jobs_ / "trip.inp";
        Save(file, t == Trip::OtherUnits);
        if (t == Trip::NoRecord)
            fs::remove(WhoSetPath(file));
        Open(form<mainmenu>(), file);
        ASSERT_EQ(G().UnitsFlag == Units::SI, t == Trip::OtherUnits);
    }

    Outcome Steps(bool typed, enum Trip trip)
    {
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        mainmenu& m = Start();
        BuildStationIndex(Stations(), app_);
        OpenSample(m, "Small-Office-IP.inp");
        // The city's weather computes all three: the program's from here.
        PickCity("Worcester", msg::Yes);
        if (typed)
            TypeSummerDryBulb("95.5");
        Trip(trip);
        Outcome out;
        out.asked = PickCity("Boston Logan Intl Arpt", msg::No);
        const std::string saved = Saved("after.inp", false);
        for (const std::string& l : SplitLines(saved))
            if (l.rfind("DesTemps:", 0) == 0) {
                std::istringstream in(l.substr(9));
                in >> out.saved[0] >> out.saved[1] >> out.saved[2];
            }
        return out;
    }
};

// The name a question line gives its temperature, and the words before
// its number ("summer dry bulb: typed").
std::vector<std::string> Heads(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const std::size_t number = l.find_first_of("-0123456789");
        out.push_back(TrimBlanks(l.substr(0, number)));
    }
    return out;
}

}  // namespace

// {typed, the program's} x {no Save, Save and Open, Save in SI and Open}
// decide alike; opened without its record, every value changed is asked
// about as the file holds it. Tolerance: 0.2 F, a tenth of a degree C.
TEST_F(DesignTempWhoTest, ATypedDesignTemperatureIsAskedAboutAndTheProgramsFollow)
{
    for (const bool typed : {true, false}) {
        const Outcome session = Steps(typed, Trip::Session);
        SCOPED_TRACE(typed ? "typed" : "the program's");
        if (typed) {
            ASSERT_EQ(Heads(session.asked), std::vector<std::string>{"summer dry bulb: typed"});
            EXPECT_NE(session.asked.front().find("typed 95.5 F, the new weather gives "), std::string::npos)
                << session.asked.front();
            EXPECT_DOUBLE_EQ(session.saved[0], 95.5);
        } else {
            EXPECT_EQ(session.asked, std::vector<std::string>{});
        }
        for (const enum Trip trip : {Trip::SaveOpen, Trip::OtherUnits, Trip::NoRecord}) {
            SCOPED_TRACE(TripName(trip));
            const Outcome now = Steps(typed, trip);
            if (trip == Trip::NoRecord) {
                // Each value the new weather changes is asked about; No keeps them all.
                for (const std::string& h : Heads(now.asked))
                    EXPECT_NE(h.find(": the file holds"), std::string::npos) << h;
                EXPECT_FALSE(now.asked.empty());
                if (typed) {
                    EXPECT_DOUBLE_EQ(now.saved[0], 95.5);
                }
                continue;
            }
            EXPECT_EQ(Heads(now.asked), Heads(session.asked));
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(now.saved[k], session.saved[k], 0.2) << k;
        }
    }
}

// The cheap row of the table above, run in every stage: a design
// temperature the program computed follows the next city unasked, after
// Save and Open as before it.
TEST_F(DesignTempWhoTest, TheProgramsDesignTemperaturesFollowTheNextCityAfterSaveAndOpen)
{
    const Outcome session = Steps(false, Trip::Session);
    EXPECT_EQ(session.asked, std::vector<std::string>{});
    const Outcome reopened = Steps(false, Trip::SaveOpen);
    EXPECT_EQ(reopened.asked, std::vector<std::string>{});
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(reopened.saved[k], session.saved[k], 0.05) << k;  // the same digits, F
}

}  // namespace korvelt::testing
