// The weather form edits the project in hand and the record it names:
// whatever the Location label says, a typed value is stored; a value typed
// back to what the box showed is no edit; a design temperature changes only
// with a value it is drawn from; Save As Update writes only the typed values
// into the project's own record. Judged on the saved project and on the
// region file, through the real main window.
#include "weather_fixture.h"

#include <functional>

namespace korvelt::testing {

namespace {

constexpr const char* kBostonLine1 = "\"Massachusetts\",\"Boston Logan Intl Arpt\",";
constexpr const char* kWorcesterLine1 = "\"Massachusetts\",\"Worcester\",";

class WeatherEditTest : public WeatherFormSession {
protected:
    fs::path Region() const { return app_ / "weather" / "Weth1-USA.asc"; }

    // A sample opened, saved in its units, the saved text changed by `edit`
    // (as Project Information and an earlier save would leave it) and
    // opened again.
    void OpenEdited(mainmenu& m, const char* sample, bool si, const std::function<void(std::string&)>& edit)
    {
        OpenSample(m, sample);
        std::string text = Saved("base.inp", si);
        edit(text);
        const fs::path file = jobs_ / "edited.inp";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << text;
        }
        Open(m, file);
    }

    // The OK of the form with the offer to save into the database answered
    // No and the design-temperature question `designAnswer`.
    void OkAnswering(weather& w, int designAnswer = msg::Yes)
    {
        dialogs.clear();
        dialogs.queueAnswer(msg::No);  // not saved into the database now
        dialogs.queueAnswer(designAnswer);
        w.OK_Click();
        if (w.isVisible())
            return;
        FormRegistry::flushUnloaded();
    }
};

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The lines of `after` that differ from `before` (same count expected).
std::vector<std::string> Differing(const std::string& before, const std::string& after)
{
    const std::vector<std::string> x = SplitLines(before), y = SplitLines(after);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i)
        if (i >= x.size() || i >= y.size() || x[i] != y[i])
            out.push_back(i < y.size() ? y[i] : std::string("<gone>"));
    return out;
}

std::string LineStarting(const std::string& text, const std::string& head)
{
    for (const std::string& l : SplitLines(text))
        if (l.rfind(head, 0) == 0)
            return l;
    return {};
}

// The ten lines of the record whose first line begins with `line1`.
std::vector<std::string> RecordOf(const std::string& region, const std::string& line1)
{
    const std::vector<std::string> lines = SplitLines(region);
    for (std::size_t i = 0; i + 10 <= lines.size(); ++i)
        if (lines[i].rfind(line1, 0) == 0)
            return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(i + 10)};
    return {};
}

// The 6-column month field m (0..11) of a record's statistic line.
std::string Field(const std::string& line, int m)
{
    return line.size() >= static_cast<std::size_t>(6 * m + 6) ? line.substr(static_cast<std::size_t>(6 * m), 6)
                                                               : std::string();
}

}  // namespace

// Small Office (Boston) and Retail Store (Denver, SI), their Location set to a
// town, emptied, or another database city: a typed month value, a wind speed
// and the heating degree-days are stored, and the Location label stays.
TEST_F(WeatherEditTest, ATypedValueIsStoredWhateverTheLocationSays)
{
    struct Sample {
        const char* file;
        bool si;
        const char* location;
        const char* another;
    };
    struct Box {
        const char* name;
        std::function<QLineEdit&(weather&)> box;
        std::array<const char*, 2> typed;  // I-P, SI
        const char* label;   // the saved line it lands on
        std::size_t column;  // 0-based start of its field there
        const char* field;
    };
    const Box boxes[] = {
        {"Dry Bulb Max Jul", [](weather& w) -> QLineEdit& { return w.stat[2](7); }, {"95.5", "35.5"}, "DB Max:",
         10 + 36, ""},
        {"Wind Jan", [](weather& w) -> QLineEdit& { return w.stat[7](1); }, {"7.5", "7.5"}, "Wind:", 10, "   7.5"},
        {"HDD", [](weather& w) -> QLineEdit& { return *w.HDDV; }, {"99", "99"}, "          HDD = 99 ", 0, ""},
    };
    for (const Sample& s : {Sample{"Small-Office-IP.inp", false, "Boston Logan Intl Arpt, Massachusetts",
                                   "Worcester, Massachusetts"},
                            Sample{"Retail-Store-SI.inp", true, "Denver Intl Ap, Colorado", "Aspen Pitkin Co Sar, Colorado"}})
        for (const char* location : {"Downtown Boston", "", "another"})
            for (const Box& b : boxes) {
                const std::string label = std::string(location) == "another" ? s.another : location;
                SCOPED_TRACE(std::string(s.file) + ", Location \"" + label + "\", " + b.name);
                mainmenu& m = Start(s.si ? 2 : 1);
                BuildStationIndex(Stations(), app_);
                OpenEdited(m, s.file, s.si, [&](std::string& t) {
                    Replace(t, "Location  " + std::string(s.location), "Location  " + label);
                });
                const std::string before = Saved("before.inp", s.si);
                weather& w = ShowWeather();
                const char* typed = b.typed[s.si ? 1 : 0];
                TypeInto(b.box(w), typed);
                OkAnswering(w);
                EXPECT_FALSE(w.isVisible()) << Shown();
                const std::string after = Saved("after.inp", s.si);
                EXPECT_EQ(LineStarting(after, "Location"), LineStarting(before, "Location"));
                const std::string line = LineStarting(after, b.label);
                ASSERT_FALSE(line.empty()) << b.label << "\n" << FirstDifference(before, after);
                if (*b.field) {
                    EXPECT_EQ(line.substr(b.column, 6), b.field) << line;
                } else if (b.column > 0) {
                    EXPECT_DOUBLE_EQ(TextValue(line.substr(b.column, 6)), TextValue(typed)) << line;
                }
                form<weather>().unload();
                FormRegistry::flushUnloaded();
            }
}

// Every box of the form typed with the value it shows in another spelling
// (a trailing zero, blanks), and typed with a new value then back: OK
// stores nothing and asks nothing; the save keeps every byte. Both units.
TEST_F(WeatherEditTest, AValueTypedBackIsNoEdit)
{
    for (const auto& [sample, si] : {std::pair{"Small-Office-IP.inp", false}, std::pair{"Retail-Store-SI.inp", true}}) {
        SCOPED_TRACE(sample);
        mainmenu& m = Start(si ? 2 : 1);
        BuildStationIndex(Stations(), app_);
        OpenSample(m, sample);
        const std::string before = Saved("before.inp", si);
        weather& w = ShowWeather();
        std::vector<QLineEdit*> boxes{w.latitude, w.longitude, w.timezone, w.elev, w.HDDV, w.CDDV, w.CLzoneV};
        for (auto& row : w.stat)
            for (int month : {1, 7})
                boxes.push_back(&row(month));
        for (int way = 0; way < 2; ++way)
            for (QLineEdit* box : boxes) {
                const QString shown = box->text();
                SCOPED_TRACE(box->accessibleName().toStdString() + " [" + shown.toStdString() + "]" +
                             (way == 0 ? " respelt" : " typed and back"));
                weather& f = ShowWeather();
                const QString trimmed = shown.trimmed();
                const bool number = IsNumericText(trimmed.toStdString());
                if (way == 0) {
                    TypeInto(*box, number ? (trimmed.contains('.') ? trimmed + "0" : trimmed + ".0") : " " + trimmed + " ");
                } else {
                    TypeInto(*box, number ? "12" : "4 A");
                    TypeInto(*box, trimmed);
                }
                dialogs.clear();
                f.OK_Click();
                EXPECT_FALSE(f.isVisible());
                EXPECT_EQ(Shown(), "");
                FormRegistry::flushUnloaded();
            }
        const std::string after = Saved("after.inp", si);
        EXPECT_TRUE(after == before) << FirstDifference(before, after);
        form<weather>().unload();
        FormRegistry::flushUnloaded();
    }
}

// A wind speed or solar value enters no design temperature: stored without
// a question, the design temperatures kept. A daily maximum changes the
// summer dry bulb: the question names it and not the others; No stores the
// typed value with the project's design temperatures, Cancel stores nothing.
TEST_F(WeatherEditTest, DesignTemperaturesFollowOnlyTheirOwnValues)
{
    mainmenu& m = Start();
    BuildStationIndex(Stations(), app_);
    OpenSample(m, "Small-Office-IP.inp");
    const std::string before = Saved("before.inp", false);
    const std::string temps = LineStarting(before, "DesTemps:");
    ASSERT_EQ(temps, "DesTemps:  90.9  73.2  7.5 ");

    weather& w = ShowWeather();
    TypeInto(w.stat[7](1), "14.2");
    TypeInto(w.stat[6](7), "2000");
    OkAnswering(w);
    EXPECT_EQ(Shown().find("design temperatures"), std::string::npos) << Shown();
    std::string now = Saved("wind.inp", false);
    EXPECT_EQ(LineStarting(now, "DesTemps:"), temps);
    EXPECT_EQ(Field(LineStarting(now, "Wind:").substr(10), 0), "  14.2");
    EXPECT_EQ(Field(LineStarting(now, "Solar:").substr(10), 6), "  2000");
    EXPECT_EQ(Differing(before, now).size(), 2u) << FirstDifference(before, now);

    // July maximum 82 -> 95: the summer dry bulb is drawn from it.
    weather& again = ShowWeather();
    TypeInto(again.stat[2](7), "95");
    const std::string kept = Saved("kept.inp", false);
    dialogs.clear();
    dialogs.queueAnswer(msg::No);
    dialogs.queueAnswer(msg::Cancel);
    again.OK_Click();
    const std::string asked = Shown();
    EXPECT_NE(asked.find("summer dry bulb: the file holds 90.9 F, the new weather gives"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("summer wet bulb"), std::string::npos) << asked;
    EXPECT_TRUE(again.isVisible());
    EXPECT_TRUE(Saved("cancelled.inp", false) == kept);
    OkAnswering(again, msg::No);
    EXPECT_FALSE(again.isVisible());
    now = Saved("no.inp", false);
    EXPECT_EQ(LineStarting(now, "DesTemps:"), temps);
    EXPECT_DOUBLE_EQ(TextValue(Field(LineStarting(now, "DB Max:").substr(10), 6)), 95);
    form<weather>().unload();
    FormRegistry::flushUnloaded();
}

// Save As Update from the project's own weather writes the typed values only
// into the record the form opened on, found by its station: a Location that
// names another database city leaves that city's record alone; a value
// corrected in the record earlier (by another project) stays; the message
// names the record and the values. A project whose city has no record, after
// a look at another project's weather, is told so and nothing is written.
TEST_F(WeatherEditTest, SaveAsUpdateWritesOnlyTypedValuesIntoTheProjectsRecord)
{
    mainmenu& m = Start();
    BuildStationIndex(Stations(), app_);
    // An earlier correction of Boston's July maximum, 82 -> 85.5.
    std::string region = ReadAll(Region());
    {
        std::vector<std::string> boston = RecordOf(region, kBostonLine1);
        ASSERT_EQ(boston.size(), 10u);
        ASSERT_EQ(Field(boston[4], 6), "    82");
        const std::string corrected = boston[4].substr(0, 36) + "  85.5" + boston[4].substr(42);
        Replace(region, boston[4] + "\r\n", corrected + "\r\n");
        std::ofstream(Region(), std::ios::binary | std::ios::trunc) << region;
        BuildStationIndex(Stations(), app_);
    }
    OpenEdited(m, "Small-Office-IP.inp", false, [](std::string& t) {
        Replace(t, "Location  Boston Logan Intl Arpt, Massachusetts", "Location  Worcester, Massachusetts");
    });
    weather& w = ShowWeather();
    TypeInto(w.stat[7](1), "14.2");
    dialogs.clear();
    w.saveupdate_Click();
    const std::string after = ReadAll(Region());
    const std::vector<std::string> changed = Differing(region, after);
    ASSERT_EQ(changed.size(), 1u) << FirstDifference(region, after);
    const std::vector<std::string> boston = RecordOf(after, kBostonLine1);
    ASSERT_EQ(boston.size(), 10u);
    EXPECT_EQ(changed[0], boston[9]);
    EXPECT_EQ(Field(boston[9], 0), "  14.2");
    EXPECT_EQ(Field(boston[4], 6), "  85.5");
    EXPECT_TRUE(RecordOf(after, kWorcesterLine1) == RecordOf(region, kWorcesterLine1));
    const std::string told = Shown();
    EXPECT_NE(told.find("Boston Logan Intl Arpt, Massachusetts"), std::string::npos) << told;
    EXPECT_NE(told.find("Wind Speed: Jan 14.2"), std::string::npos) << told;
    w.Cancel_Click();
    FormRegistry::flushUnloaded();
    // A look at Boston's weather left by OK: the form stays loaded.
    weather& look = ShowWeather();
    dialogs.clear();
    look.OK_Click();
    EXPECT_FALSE(look.isVisible()) << Shown();

    // A project whose city was typed (no record), opened after the look at
    // Boston's: Save As Update says so; No writes nothing.
    OpenEdited(m, "Small-Office-IP.inp", false, [](std::string& t) {
        Replace(t, "Location  Boston Logan Intl Arpt, Massachusetts", "Location  Nowhere Field, Massachusetts");
        Replace(t, "Boston Logan Intl Arpt, Massachusetts             725090",
                "Nowhere Field, Massachusetts                      725090");
    });
    weather& typed = ShowWeather();
    EXPECT_EQ(typed.citytext->text(), "Nowhere Field");
    TypeInto(typed.stat[2](7), "85.3");
    dialogs.clear();
    dialogs.queueAnswer(msg::No);
    typed.saveupdate_Click();
    EXPECT_NE(Shown().find("has no record"), std::string::npos) << Shown();
    EXPECT_TRUE(ReadAll(Region()) == after) << FirstDifference(after, ReadAll(Region()));
    // Delete has no record of this project's to remove.
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    typed.CityDelete_Click();
    EXPECT_TRUE(ReadAll(Region()) == after) << FirstDifference(after, ReadAll(Region()));
    EXPECT_TRUE(typed.isVisible());
    // Yes: saved as a new record of the state; every other record kept.
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    typed.saveupdate_Click();
    const std::string added = ReadAll(Region());
    const std::vector<std::string> nowhere = RecordOf(added, "\"Massachusetts\",\"Nowhere Field\",");
    ASSERT_EQ(nowhere.size(), 10u) << Shown();
    EXPECT_EQ(Field(nowhere[4], 6), "  85.3");
    EXPECT_EQ(SplitLines(added).size(), SplitLines(after).size() + 10);
    EXPECT_TRUE(RecordOf(added, kBostonLine1) == boston);
    FormRegistry::flushUnloaded();
}

// SI: Save As Update of a typed wind speed into Denver's record writes that
// field alone, converted; no untyped month drifts and the position keeps
// its digits. Delete from the project's own weather removes that record only.
TEST_F(WeatherEditTest, SaveAsUpdateInSiAndDeleteTouchOnlyTheProjectsRecord)
{
    mainmenu& m = Start(2);
    BuildStationIndex(Stations(), app_);
    OpenSample(m, "Retail-Store-SI.inp");
    const std::string region = ReadAll(Region());
    const std::string denver = "\"Colorado\",\"Denver Intl Ap\",";
    const std::vector<std::string> record = RecordOf(region, denver);
    ASSERT_EQ(record.size(), 10u);
    weather& w = ShowWeather();
    TypeInto(w.stat[7](1), "4.5");  // m/s: 10.07 miles/hr
    dialogs.clear();
    w.saveupdate_Click();
    const std::string after = ReadAll(Region());
    const std::vector<std::string> changed = Differing(region, after);
    ASSERT_EQ(changed.size(), 1u) << FirstDifference(region, after);
    const std::vector<std::string> now = RecordOf(after, denver);
    EXPECT_EQ(changed[0], now[9]);
    EXPECT_EQ(Field(now[9], 0), "  10.1");
    EXPECT_EQ(now[9].substr(6), record[9].substr(6));
    w.Cancel_Click();
    FormRegistry::flushUnloaded();

    weather& d = ShowWeather();
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    d.CityDelete_Click();
    const std::string deleted = ReadAll(Region());
    EXPECT_TRUE(RecordOf(deleted, denver).empty());
    EXPECT_EQ(SplitLines(deleted).size() + 10, SplitLines(after).size());
    FormRegistry::flushUnloaded();
}

// A month value longer than any limit cut it, or spelt with an exponent, is
// refused whole, naming the box; nothing is stored.
TEST_F(WeatherEditTest, ALongMonthValueIsRefusedWhole)
{
    mainmenu& m = Start();
    BuildStationIndex(Stations(), app_);
    OpenSample(m, "Small-Office-IP.inp");
    const std::string before = Saved("before.inp", false);
    for (const char* typed : {"26.600001", "2.6600e10"}) {
        SCOPED_TRACE(typed);
        weather& w = ShowWeather();
        TypeInto(w.stat[0](1), typed);
        EXPECT_EQ(w.stat[0](1).text(), typed);
        dialogs.clear();
        w.OK_Click();
        EXPECT_TRUE(Shown().find("Dry Bulb Ave: Jan box") != std::string::npos ||
                    Shown().find("January value of the mean dry bulb") != std::string::npos)
            << Shown();
        EXPECT_NE(Shown().find(typed), std::string::npos) << Shown();
        EXPECT_TRUE(w.isVisible());
        w.Cancel_Click();
        FormRegistry::flushUnloaded();
    }
    const std::string after = Saved("after.inp", false);
    EXPECT_TRUE(after == before) << FirstDifference(before, after);
}

}  // namespace korvelt::testing

namespace korvelt::testing {

// A month field the project's file holds with two decimals (an SI wind
// speed of 3.77) takes a typed value of two decimals as typed; a climate
// zone written with its blanks ("  7  ") keeps them through a reopen and save.
TEST_F(WeatherEditTest, FieldsKeepTheDigitsAndBlanksTheFileHolds)
{
    mainmenu& m = Start(2);
    BuildStationIndex(Stations(), app_);
    OpenEdited(m, "Retail-Store-SI.inp", true, [](std::string& t) {
        Replace(t, "Wind:        3.8   3.5", "Wind:       3.77   3.5");
    });
    weather& w = ShowWeather();
    TypeInto(w.stat[7](2), "4.45");
    OkAnswering(w);
    EXPECT_FALSE(w.isVisible()) << Shown();
    const std::string wind = LineStarting(Saved("wind.inp", true), "Wind:");
    EXPECT_EQ(wind.substr(10, 12), "  3.77  4.45") << wind;
    form<weather>().unload();
    FormRegistry::flushUnloaded();

    // Adak (Alaska) picked: its record's zone is "7  ".
    weather& p = ShowWeather();
    p.SelectRegion(0);
    p.Combo1->setCurrentIndex(p.Combo1->findText("Alaska"));
    p.Combo1_Click();
    p.Combo3->setCurrentIndex(p.Combo3->findText("Adak Nas"));
    p.Combo3_Click();
    OkAnswering(p);
    EXPECT_FALSE(p.isVisible()) << Shown();
    FormRegistry::flushUnloaded();
    const std::string first = LineStarting(Saved("zone7.inp", true), "WEATHER");
    EXPECT_EQ(first, "WEATHER   CLzone=  7  ");
    Open(m, jobs_ / "zone7.inp");
    EXPECT_EQ(LineStarting(Saved("again.inp", true), "WEATHER"), first);
}

}  // namespace korvelt::testing

namespace korvelt::testing {

// An SI elevation keeps a tenth of a metre, as a picked one does: 7.925 m
// would be saved in I-P units as 26 ft, which comes back 7.9 m. It is
// refused naming the box and what the field keeps; 7.9 is taken.
TEST_F(WeatherEditTest, AnSiElevationWithMoreThanATenthIsRefused)
{
    mainmenu& m = Start();
    BuildStationIndex(Stations(), app_);
    OpenSample(m, "Retail-Store-SI.inp");
    const std::string before = Saved("before.inp", true);
    weather& w = ShowWeather();
    TypeInto(*w.elev, "7.925");
    dialogs.clear();
    w.OK_Click();
    EXPECT_NE(Shown().find("Elevation box holds \"7.925\", but its field keeps one decimal: it would be stored as "
                           "\"7.9\""),
              std::string::npos)
        << Shown();
    EXPECT_TRUE(w.isVisible());
    w.Cancel_Click();
    FormRegistry::flushUnloaded();
    const std::string after = Saved("after.inp", true);
    EXPECT_TRUE(after == before) << FirstDifference(before, after);
}

}  // namespace korvelt::testing
