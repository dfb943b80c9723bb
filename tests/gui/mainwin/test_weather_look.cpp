// The weather form shows the project's own weather: a look at it and an OK
// with nothing typed keep every byte, a typed value is stored as typed (or
// refused naming its box) and stays through later visits, and a city picked
// from the lists says what it changes before it is stored. Driven through
// the real main window; saved projects are compared byte for byte.
#include "weather_fixture.h"

#include "gui/project/weatherrec.h"

#include <functional>

namespace korvelt::testing {

namespace {

class WeatherLookTest : public WeatherFormSession {
protected:
    // The Small Office opened, one box of the weather form typed into, then
    // OK (the offer to save into the database answered No): what was said,
    // whether the form stayed, and the saves before and after.
    struct TypedOk {
        std::string shown, before, after;
        bool open = false;
    };
    TypedOk TypeAndOk(const std::function<QLineEdit&(weather&)>& box, const QString& typed)
    {
        mainmenu& m = Start();
        BuildStationIndex(Stations(), app_);
        OpenSample(m, "Small-Office-IP.inp");
        TypedOk r;
        r.before = Saved("before.inp", false);
        weather& w = ShowWeather();
        TypeInto(box(w), typed);
        dialogs.clear();
        dialogs.queueAnswer(msg::No);  // not saved into the database
        w.OK_Click();
        r.shown = Shown();
        r.open = w.isVisible();
        if (r.open)
            w.Cancel_Click();
        FormRegistry::flushUnloaded();
        dialogs.clear();
        r.after = Saved("after.inp", false);
        return r;
    }

    // Refused saying `refusal`: the form stays and the save keeps every byte.
    static void ExpectRefused(const TypedOk& r, const char* refusal)
    {
        EXPECT_NE(r.shown.find(refusal), std::string::npos) << r.shown;
        EXPECT_TRUE(r.open);
        EXPECT_TRUE(r.after == r.before) << FirstDifference(r.before, r.after);
    }
};

// The lines of two saves that differ, as "label" of the first.
std::vector<std::string> ChangedLines(const std::string& a, const std::string& b)
{
    const std::vector<std::string> x = SplitLines(a), y = SplitLines(b);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i)
        if (i >= x.size() || i >= y.size() || x[i] != y[i])
            out.push_back(i < x.size() ? x[i] : y[i]);
    return out;
}

}  // namespace

// Each sample, in its own units and saved in the other units: opened and
// saved it is the same file; the weather form shows the project's own
// station values and months; OK with nothing typed, at once, after the form
// was shown again and after it was built anew, keeps every byte and asks
// nothing.
TEST_F(WeatherLookTest, OkWithNothingTypedKeepsEveryByte)
{
    struct Case {
        const char* sample;
        bool si;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", false}, Case{"Retail-Store-SI.inp", true},
                          Case{"Office-Multilevel-IP.inp", false}}) {
        for (bool other : {false, true}) {
            SCOPED_TRACE(std::string(c.sample) + (other ? ", saved in the other units" : ""));
            mainmenu& m = Start(c.si ? 2 : 1);
            BuildStationIndex(Stations(), app_);
            OpenSample(m, c.sample);
            const bool si = other ? !c.si : c.si;
            if (other) {
                Save(jobs_ / "other.inp", si);
                Open(m, jobs_ / "other.inp");
            }
            const std::string before = Saved("before.inp", si);
            if (!other) {
                const std::string sample = ReadAll(app_ / "sample" / c.sample);
                EXPECT_TRUE(before == sample) << FirstDifference(sample, before);
            }
            weather& w = ShowWeather();
            // The project's own texts, not the database's rounding.
            const StationValueTexts own = ReadStationValues(G().WeatherLines[2]);
            EXPECT_EQ(TrimBlanks(ToCp1252(w.latitude->text())), TrimBlanks(own.latitude));
            EXPECT_EQ(TrimBlanks(ToCp1252(w.longitude->text())), TrimBlanks(own.longitude));
            EXPECT_EQ(TrimBlanks(ToCp1252(w.elev->text())), TrimBlanks(own.elevation));
            EXPECT_EQ(TrimBlanks(ToCp1252(w.HDDV->text())), TrimBlanks(G().HddText));
            EXPECT_EQ(TrimBlanks(ToCp1252(w.stat[0](1).text())), TrimBlanks(G().WeatherLines[4].substr(0, 6)));
            for (int visit = 1; visit <= 3; ++visit) {
                SCOPED_TRACE(visit);
                if (visit == 3) {
                    form<weather>().unload();
                    FormRegistry::flushUnloaded();
                }
                if (visit > 1)
                    ShowWeather();
                dialogs.clear();
                form<weather>().OK_Click();
                EXPECT_EQ(Shown(), "");
                EXPECT_FALSE(form<weather>().isVisible());
                const std::string after = Saved("after.inp", si);
                ASSERT_TRUE(after == before) << FirstDifference(before, after);
            }
            TearDown();
            SetUp();
        }
    }
}

// A time zone and degree-days typed on the form are stored as typed, the
// rest of the weather as it was (design temperatures included), and they
// stay through every later OK with nothing typed: right after, after the
// form was built anew, and after the project was saved and opened again.
TEST_F(WeatherLookTest, TypedValuesStayThroughLaterOks)
{
    mainmenu& m = Start();
    BuildStationIndex(Stations(), app_);
    OpenSample(m, "Small-Office-IP.inp");
    const std::string sample = Saved("sample.inp", false);
    weather& w = ShowWeather();
    TypeInto(*w.timezone, "9.5");
    TypeInto(*w.HDDV, "99");
    dialogs.clear();
    dialogs.queueAnswer(msg::Ok);  // the time zone far from the longitude is meant
    dialogs.queueAnswer(msg::No);  // not saved into the database
    w.OK_Click();
    ASSERT_FALSE(w.isVisible()) << Shown();
    EXPECT_EQ(Shown().find("Design"), std::string::npos) << Shown();
    const std::string typed = Saved("typed.inp", false);
    EXPECT_EQ(ChangedLines(sample, typed),
              (std::vector<std::string>{
                  "          HDD = 5775        CDD = 694             WMO#   Lat.  Long.  STM.  Elev",
                  "Boston Logan Intl Arpt, Massachusetts             725090 42.37-71.02   -75    20"}));
    EXPECT_NE(typed.find("\r\n          HDD = 99          CDD = 694             WMO#"), std::string::npos);
    EXPECT_NE(typed.find("\r\nBoston Logan Intl Arpt, Massachusetts             725090 42.37-71.02   9.5    20\r\n"),
              std::string::npos);

    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        if (visit == 2) {
            form<weather>().unload();
            FormRegistry::flushUnloaded();
        }
        if (visit == 3)
            Open(m, jobs_ / "typed.inp");
        ShowWeather();
        EXPECT_EQ(form<weather>().timezone->text().trimmed(), "9.5");
        EXPECT_EQ(form<weather>().HDDV->text().trimmed(), "99");
        dialogs.clear();
        form<weather>().OK_Click();
        const std::string again = Saved("again.inp", false);
        ASSERT_TRUE(again == typed) << FirstDifference(typed, again);
    }
}

// Another city picked from the list shows the database's values; OK says
// what changes in the design temperatures before it stores them, and Cancel
// there keeps every byte. The project's own city picked again changes no
// value the design temperatures are drawn from: they stay, and its position
// goes in with the digits its record holds.
TEST_F(WeatherLookTest, APickedCityAsksBeforeItChangesTheDesignTemperatures)
{
    mainmenu& m = Start();
    BuildStationIndex(Stations(), app_);
    OpenSample(m, "Small-Office-IP.inp");
    const std::string before = Saved("before.inp", false);
    weather& w = ShowWeather();
    const int at = w.Combo3->findText("Boston Logan Intl Arpt");
    ASSERT_GE(at, 0);
    w.Combo3->setCurrentIndex(at == 0 ? 1 : 0);
    w.Combo3_Click();
    dialogs.clear();
    for (int k = 0; k < 4; ++k)
        dialogs.queueAnswer(msg::Cancel);
    w.OK_Click();
    std::string asked;
    for (const auto& box : dialogs.messages())
        if (box.text.contains("design temperatures"))
            asked = box.text.toStdString();
    EXPECT_NE(asked.find("summer dry bulb: the file holds 90.9 F, the new weather gives "), std::string::npos) << asked;
    EXPECT_NE(asked.find("winter dry bulb: the file holds 7.5 F, the new weather gives "), std::string::npos) << asked;
    EXPECT_TRUE(w.isVisible());
    w.Cancel_Click();
    FormRegistry::flushUnloaded();
    const std::string kept = Saved("kept.inp", false);
    EXPECT_TRUE(kept == before) << FirstDifference(before, kept);

    weather& again = ShowWeather();
    again.Combo3->setCurrentIndex(again.Combo3->findText("Boston Logan Intl Arpt"));
    again.Combo3_Click();
    EXPECT_EQ(again.latitude->text().trimmed(), "42.37");  // as the station line keeps it
    dialogs.clear();
    again.OK_Click();
    EXPECT_FALSE(form<weather>().isVisible());
    for (const auto& box : dialogs.messages())
        EXPECT_FALSE(box.text.contains("design temperatures")) << box.text.toStdString();
    const std::string taken = Saved("taken.inp", false);
    EXPECT_NE(taken.find("DesTemps:  90.9  73.2  7.5"), std::string::npos);
    EXPECT_NE(taken.find("725090 42.37-71.02   -75    20"), std::string::npos);
}

// A typed latitude, longitude or elevation is stored as typed or refused
// naming its box, with the text the station line's six columns hold; a
// city name the engine's reader would refuse is refused naming the box.
// A refusal keeps every byte and the form open.
TEST_F(WeatherLookTest, TypedStationValuesAreStoredAsTypedOrRefused)
{
    struct Case {
        const char* what;
        QLineEdit* weather::*box;
        QString typed;
        const char* refusal;  // part of the message; nullptr when stored
        const char* stored;   // the station line's field then, from column 57
    };
    const QString longCity(140, QChar('x'));
    const Case cases[] = {
        {"latitude of three decimals", &weather::latitude, "39.833", "the Latitude box: \"39.833\"", nullptr},
        {"longitude of two decimals", &weather::longitude, "-104.67", "the Longitude box: \"-104.67\"", nullptr},
        {"elevation of a decimal", &weather::elev, "1649.9", "the Elevation box: \"1649.9\"", nullptr},
        {"latitude that fits", &weather::latitude, "42.36", nullptr, " 42.36-71.02   -75    20"},
        {"longitude that fits", &weather::longitude, "-71.1", nullptr, " 42.37 -71.1   -75    20"},
        {"city name past the engine's columns", &weather::citytext, longCity,
         "Weather Data, the City box: \"xxx", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TypedOk r = TypeAndOk([&](weather& w) -> QLineEdit& { return *(w.*c.box); }, c.typed);
        if (c.refusal != nullptr) {
            ExpectRefused(r, c.refusal);
            if (c.box == &weather::latitude) {
                EXPECT_NE(r.shown.find("\"39.83\" fits"), std::string::npos) << r.shown;
            }
        } else {
            EXPECT_FALSE(r.open) << r.shown;
            // The station line alone changes, in the typed field alone.
            EXPECT_EQ(ChangedLines(r.before, r.after).size(), 1u) << FirstDifference(r.before, r.after);
            const std::size_t line = r.after.find("\r\nBoston Logan Intl Arpt, Massachusetts ");
            EXPECT_NE(line, std::string::npos);
            if (line != std::string::npos) {
                EXPECT_EQ(r.after.substr(line + 2 + 56, 24), c.stored);
            }
        }
        TearDown();
        SetUp();
    }
}


// A typed month value is stored as typed, or refused naming its box when
// its six-column field keeps fewer decimals than typed (a tenth; the solar
// radiation whole numbers), with what the field would hold; a refusal
// keeps every byte and the form open.
TEST_F(WeatherLookTest, TypedMonthValuesAreStoredAsTypedOrRefusedSayingWhatTheFieldKeeps)
{
    struct Case {
        const char* what;
        int row, month;
        const char* typed;
        const char* refusal;  // part of the message; nullptr when stored
        const char* line;     // the statistic line then, when stored
    };
    const Case cases[] = {
        {"mean dry bulb of two decimals", 0, 1, "26.64",
         "the Dry Bulb Ave: Jan box holds \"26.64\", but its field keeps one decimal: it would be stored as "
         "\"26.6\"",
         nullptr},
        {"solar radiation of a decimal", 6, 7, "2000.5",
         "the Solar Radiation: Jul box holds \"2000.5\", but its field keeps whole numbers: it would be stored as "
         "\"2000\"",
         nullptr},
        {"mean dry bulb of a tenth", 0, 1, "27.1", nullptr,
         "DB Ave:     27.1  31.1  38.8  47.4  58.8  66.0  74.1  71.0  64.6  54.0  43.3  35.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TypedOk r = TypeAndOk(
            [&](weather& w) -> QLineEdit& { return w.stat[static_cast<std::size_t>(c.row)](c.month); }, c.typed);
        if (c.refusal != nullptr) {
            ExpectRefused(r, c.refusal);
        } else {
            EXPECT_FALSE(r.open) << r.shown;
            EXPECT_NE(r.after.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos)
                << FirstDifference(r.before, r.after);
        }
        TearDown();
        SetUp();
    }
}

// A box emptied or typed into is refused naming that box and what it
// holds, with every byte kept: an emptied state is no choice made, a key
// no number has stays in the box as typed, and an extreme dry bulb is
// named for the deviations estimated from it (the Small Office's January
// daily maximum is 33.5 F).
TEST_F(WeatherLookTest, AnEmptiedStateAKeyNoNumberHasOrAnUnusableExtremeIsRefusedByItsBox)
{
    struct Case {
        const char* what;
        std::function<QLineEdit&(weather&)> box;
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {
        {"state emptied", [](weather& w) -> QLineEdit& { return *w.sttext; }, "",
         "the Country, Province or State box is empty"},
        {"extreme emptied", [](weather& w) -> QLineEdit& { return w.extdb(1); }, "",
         "the Extreme Dry Bulb: Jan box is empty, and the January standard deviations were estimated from it"},
        {"extreme of a lone sign", [](weather& w) -> QLineEdit& { return w.annext(1); }, "-",
         "the Mean Ann. Extreme Jan box holds \"-\", which is not a number"},
        {"extreme with a comma", [](weather& w) -> QLineEdit& { return w.extdb(1); }, "1,5",
         "the Extreme Dry Bulb: Jan box holds \"1,5\", which is not a number"},
        {"month value with a comma", [](weather& w) -> QLineEdit& { return w.stat[0](1); }, "1,5",
         "the Dry Bulb Ave: Jan box holds \"1,5\", which is not a number"},
        {"latitude with a letter", [](weather& w) -> QLineEdit& { return *w.latitude; }, "4x",
         "the Latitude box holds \"4x\", which is not a number"},
        {"extreme below the daily maximum", [](weather& w) -> QLineEdit& { return w.extdb(1); }, "15",
         "the Extreme Dry Bulb: Jan box holds \"15\", below the January daily maximum dry bulb, 33.5"},
        {"extreme past any deviation", [](weather& w) -> QLineEdit& { return w.annext(1); }, "99999999",
         "the Mean Ann. Extreme Jan box holds \"99999999\", from which the January standard deviations were "
         "estimated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(TypeAndOk(c.box, c.typed), c.refusal);
        TearDown();
        SetUp();
    }
}

// A city typed that the list does not hold is the project's as its box
// showed it: in the location saved and in the form opened again, before
// and after the project is opened from its save.
TEST_F(WeatherLookTest, ACityTypedOutsideTheListIsStoredAsShown)
{
    const TypedOk r = TypeAndOk([](weather& w) -> QLineEdit& { return *w.citytext; }, "Nowhere Field");
    EXPECT_FALSE(r.open) << r.shown;
    EXPECT_NE(r.after.find("\r\nLocation  Nowhere Field, Massachusetts\r\n"), std::string::npos)
        << FirstDifference(r.before, r.after);
    form<weather>().unload();
    FormRegistry::flushUnloaded();
    EXPECT_EQ(ShowWeather().citytext->text(), "Nowhere Field");
    form<weather>().Cancel_Click();
    FormRegistry::flushUnloaded();
    Open(form<mainmenu>(), jobs_ / "after.inp");
    EXPECT_EQ(ShowWeather().citytext->text(), "Nowhere Field");
}

}  // namespace korvelt::testing
