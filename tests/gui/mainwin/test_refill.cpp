// A window that comes back into view keeps what the user typed: every
// window whose boxes are filled from the project, left for another window
// (Get Weather, the Tutorial, the recorded-weather choice, the schedule) and
// come back to, shows the typed text, or the value the other window changed.
// Driven through the real windows on the shipped samples.
#include "common/typekeys.h"
#include "common/unitrounding.h"
#include "keeping_fixture.h"

#include "gui/mainwin/helpwindows.h"
#include "gui/mainwin/weatherform_rules.h"
#include "gui/project/weatherrec.h"
#include "gui/sketch/drawform.h"

#include <functional>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// What the user did in the window before leaving it.
enum class Typed { Nothing, Typed, ChangedElsewhere };

const char* Name(Typed t)
{
    switch (t) {
    case Typed::Nothing: return "nothing typed";
    case Typed::Typed: return "boxes typed";
    default: return "the other window changes the value";
    }
}

class RefillTest : public KeepingTest {
protected:
    // The window active again as the platform makes it active after a
    // click into it: another window was active in between.
    static void ComeBack(Form& away, Form& back)
    {
        QEvent leave(QEvent::WindowActivate);
        QApplication::sendEvent(&away, &leave);
        QEvent again(QEvent::WindowActivate);
        QApplication::sendEvent(&back, &again);
    }

    // The help viewer shown by a Tutorial item, then closed; the window
    // that showed it becomes active again.
    void TutorialAndBack(Form& w, const std::function<void()>& tutorial)
    {
        tutorial();
        ASSERT_TRUE(isLoaded<Learning>());
        Learning& viewer = form<Learning>();
        ASSERT_TRUE(viewer.isVisible());
        ComeBack(viewer, w);
        viewer.okey_Click();
        FormRegistry::flushUnloaded();
        ComeBack(form<mainmenu>(), w);
    }

    // A station field as the box showed it: the same text, but for a time
    // zone the project gives as its meridian in degrees (-105 is -7 hours).
    static void ExpectSameStation(const std::string& field, const std::string& box, int k)
    {
        static const char* const names[] = {"latitude", "longitude", "time zone", "elevation"};
        if (k == 2 && std::fabs(TextValue(field)) > 14)
            EXPECT_EQ(TextValue(field) / 15, TextValue(box)) << names[k];
        else
            EXPECT_EQ(TrimBlanks(field), TrimBlanks(box)) << names[k];
    }

    static void TypeInto(QLineEdit& box, const char* text)
    {
        QTest::mouseClick(&box, Qt::LeftButton);
        testkeys::TypeOver(box, QString::fromLatin1(text));
    }
};

}  // namespace

// Project Information: a typed Location and Floor Area outlive Get Weather
// (left by OK with nothing typed, or Cancel) and the Tutorial, in both
// units; a city picked in Get Weather is the one change that shows.
TEST_F(RefillTest, ProjectInformationKeepsTypedBoxesThroughEveryOtherWindow)
{
    struct Way {
        const char* name;
        bool picksCity;  // the weather form changes the location
    };
    const Way ways[] = {{"Get Weather, OK", false}, {"Get Weather, Cancel", false}, {"Tutorial", false},
                        {"a message", false}, {"Get Weather, another city", true}};
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        for (const Way& way : ways) {
            for (Typed typed : {Typed::Nothing, Typed::Typed}) {
                SCOPED_TRACE(std::string(sample) + ", " + way.name + ", " + Name(typed));
                FormRegistry::unloadAll();
                FormRegistry::flushUnloaded();
                mainmenu& m = Start();
                OpenSample(m, sample);
                m.projectinformation_Click();
                ASSERT_TRUE(isLoaded<projectinfo>());
                projectinfo& p = form<projectinfo>();
                QLineEdit& location = p.projectid(ProjectField::Location);
                QLineEdit& area = p.projectid(ProjectField::FloorArea);
                const std::string location0 = G().ProjectRecord[ProjectField::Location];
                const std::string area0 = G().ProjectRecord[ProjectField::FloorArea];
                if (typed == Typed::Typed) {
                    TypeInto(location, "Downtown Boston");
                    TypeInto(area, "6500");
                }
                const QString locationTyped = location.text(), areaTyped = area.text();

                if (std::string(way.name) == "Tutorial") {
                    TutorialAndBack(p, [&p] { p.tutorial->trigger(); });
                } else if (std::string(way.name) == "a message") {
                    QTest::mouseClick(&p.projectid(ProjectField::CodeText), Qt::LeftButton);
                    ASSERT_FALSE(dialogs.messages().empty());
                    ComeBack(form<mainmenu>(), p);
                } else {
                    QTest::mouseClick(p.getweather, Qt::LeftButton);
                    ASSERT_TRUE(isLoaded<weather>());
                    weather& w = form<weather>();
                    ComeBack(p, w);
                    dialogs.clear();
                    if (way.picksCity) {
                        w.SelectRegion(0);
                        w.Combo1->setCurrentIndex(w.Combo1->findText("Alaska"));
                        w.Combo1_Click();
                        w.Combo3->setCurrentIndex(w.Combo3->findText("Adak Nas"));
                        w.Combo3_Click();
                        dialogs.queueAnswer(msg::No);   // not saved into the database
                        dialogs.queueAnswer(msg::Yes);  // the design temperatures computed anew
                        w.OK_Click();
                    } else if (std::string(way.name) == "Get Weather, OK") {
                        w.OK_Click();
                    } else {
                        w.Cancel_Click();
                    }
                    FormRegistry::flushUnloaded();
                    ComeBack(form<mainmenu>(), p);
                }
                ASSERT_TRUE(isLoaded<projectinfo>());
                const std::string locationNow = G().ProjectRecord[ProjectField::Location];
                if (way.picksCity) {
                    ASSERT_NE(locationNow, location0) << "the city was not applied";
                    EXPECT_EQ(ToCp1252(location.text()), locationNow);
                } else {
                    EXPECT_EQ(location.text().toStdString(), locationTyped.toStdString());
                }
                EXPECT_EQ(area.text().toStdString(), areaTyped.toStdString());
                dialogs.clear();
                QTest::mouseClick(p.OK, Qt::LeftButton);
                ASSERT_FALSE(isLoaded<projectinfo>()) << (dialogs.messages().empty()
                                                              ? std::string("no message")
                                                              : dialogs.messages().back().text.toStdString());
                EXPECT_EQ(G().ProjectRecord[ProjectField::Location],
                          way.picksCity ? locationNow : ToCp1252(locationTyped));
                EXPECT_EQ(TextValue(G().ProjectRecord[ProjectField::FloorArea]),
                          typed == Typed::Typed ? 6500 : TextValue(area0));
            }
        }
    }
}

// The run window: typed design temperatures outlive the Tutorial and the
// recorded-weather choice; a value the project changed meanwhile shows.
TEST_F(RefillTest, RunWindowKeepsTypedDesignTemperatures)
{
    struct Way {
        const char* name;
        bool recorded;  // leaves for the recorded-weather choice
    };
    const Way ways[] = {{"Tutorial", false}, {"recorded weather chosen, then generated", true}};
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        for (const Way& way : ways) {
            for (Typed typed : {Typed::Nothing, Typed::Typed, Typed::ChangedElsewhere}) {
                SCOPED_TRACE(std::string(sample) + ", " + way.name + ", " + Name(typed));
                FormRegistry::unloadAll();
                FormRegistry::flushUnloaded();
                mainmenu& m = Start();
                OpenSample(m, sample);
                G().RunType = 3;
                ShowRunWindow();
                runsim& r = form<runsim>();
                const std::string summer = TrimBlanks(ToCp1252(r.destemp(1).text()));
                if (typed == Typed::Typed) {
                    TypeInto(r.destemp(1), "95.5");
                    TypeInto(r.destemp(3), "5.5");  // winter
                }
                std::array<std::string, 4> shownTemps;
                for (int i = 1; i <= 3; ++i)
                    shownTemps[static_cast<std::size_t>(i)] = ToCp1252(r.destemp(i).text());
                if (way.recorded) {
                    QTest::mouseClick(&r.weather(1), Qt::LeftButton);
                    ASSERT_TRUE(isLoaded<selectweth>());
                    ComeBack(r, form<selectweth>());
                    form<selectweth>().unload();
                    FormRegistry::flushUnloaded();
                    QTest::mouseClick(&r.weather(0), Qt::LeftButton);
                }
                if (typed == Typed::ChangedElsewhere)
                    G().DesignTemps[1] = " 99.5";  // as a weather form's OK would
                if (way.recorded)
                    ComeBack(m, r);
                else
                    TutorialAndBack(r, [&r] { r.help_Click(); });
                if (typed == Typed::ChangedElsewhere) {
                    EXPECT_EQ(r.destemp(1).text().toStdString(), "99.5") << "was " << summer;
                } else {
                    const RunDraft d = r.draft();
                    for (std::size_t i = 1; i <= 3; ++i) {
                        EXPECT_EQ(ToCp1252(r.destemp(static_cast<int>(i)).text()), shownTemps[i]) << kDesignTempNames[i - 1];
                        EXPECT_EQ(d.designTemps[i], shownTemps[i]) << kDesignTempNames[i - 1];
                    }
                }
            }
        }
    }
}

// Economics: typed boxes and a clicked demand flag outlive the Tutorial and
// the demand schedule; a value another window stored since shows.
TEST_F(RefillTest, EconomicsKeepsTypedBoxes)
{
    for (const char* way : {"Tutorial", "demand schedule, Cancel", "demand schedule, OK"}) {
        for (Typed typed : {Typed::Nothing, Typed::Typed, Typed::ChangedElsewhere}) {
            SCOPED_TRACE(std::string(way) + ", " + Name(typed));
            FormRegistry::unloadAll();
            FormRegistry::flushUnloaded();
            mainmenu& m = Start();
            OpenSample(m, "Small-Office-IP.inp");
            m.economicsdata_Click();
            Economicsform& e = form<Economicsform>();
            e.activate();
            if (typed == Typed::Typed)
                TypeInto(e.economics(0), "30");
            const QString shown = e.economics(0).text();
            if (typed == Typed::ChangedElsewhere)
                G().EconomicsRecord[0] = "22";  // as a building type's defaults would
            if (std::string(way) == "Tutorial") {
                TutorialAndBack(e, [&e] { e.tutorial->trigger(); });
            } else {
                const QString flag = e.demand->text();
                e.demand_Click();
                const QString clicked = e.demand->text();
                ASSERT_NE(clicked, flag);
                if (isLoaded<Demandcharge>()) {
                    Demandcharge& d = form<Demandcharge>();
                    ComeBack(e, d);
                    if (std::string(way) == "demand schedule, OK") {
                        TypeInto(d.demandtext(0), "20");
                        TypeInto(d.charge(0), "8");
                        d.back_Click();
                    } else {
                        d.Cancel_Click();
                    }
                    FormRegistry::flushUnloaded();
                    ComeBack(form<mainmenu>(), e);
                } else {
                    ComeBack(form<mainmenu>(), e);
                }
                EXPECT_EQ(e.demand->text().toStdString(), clicked.toStdString());
            }
            EXPECT_EQ(e.economics(0).text().toStdString(),
                      typed == Typed::ChangedElsewhere ? std::string("22") : shown.toStdString());
        }
    }
}

// The save dialog: the units clicked and the name typed outlive another
// window's turn.
TEST_F(RefillTest, SaveDialogKeepsUnitsAndName)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    ShowSaveProject();
    saveinputform& s = form<saveinputform>();
    s.savetype(2).click();
    TypeInto(*s.inputname, "another.inp");
    ShowHelpText("Help", "text");
    ComeBack(form<Learning>(), s);
    EXPECT_TRUE(s.savetype(2).isChecked());
    EXPECT_EQ(s.SaveAsSi, 1);
    EXPECT_EQ(s.inputname->text().toStdString(), "another.inp");
}

// After a sketch edit, a floor area typed in Project Information is the
// project's: the next visit with nothing typed keeps it, and so does a
// visit after the zone list.
TEST_F(RefillTest, TypedFloorAreaOutlivesTheSketchsOwn)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    m.buildingsketch_Click();
    DrawForm& f = form<DrawForm>();
    TypeInto(*f.ceiling_ht, "13");
    QTest::mouseClick(f.Exit, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<DrawForm>());
    ASSERT_EQ(G().Resketched, 1);
    const double drawn = TextValue(G().ProjectRecord[ProjectField::FloorArea]);
    ASSERT_NE(drawn, 6500);

    form<mainmenu>().projectinformation_Click();
    projectinfo& p = form<projectinfo>();
    EXPECT_EQ(TextValue(ToCp1252(p.projectid(ProjectField::FloorArea).text())), drawn);
    TypeInto(p.projectid(ProjectField::FloorArea), "6500");
    QTest::mouseClick(p.OK, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<projectinfo>());

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "the next visit" : "a visit after the zone list");
        if (visit == 1) {
            form<mainmenu>().zonedescription_Click();
            ASSERT_TRUE(isLoaded<zonename>());
            dialogs.queueAnswer(msg::Yes);  // to the main window with zones not opened
            form<zonename>().back_Click();
            FormRegistry::flushUnloaded();
        }
        form<mainmenu>().projectinformation_Click();
        projectinfo& again = form<projectinfo>();
        EXPECT_EQ(again.projectid(ProjectField::FloorArea).text().trimmed().toStdString(), "6500");
        QTest::mouseClick(again.OK, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        EXPECT_EQ(TextValue(G().ProjectRecord[ProjectField::FloorArea]), 6500);
        EXPECT_EQ(G().BuildingFloorArea, 6500.0f);
    }
}

// Every shipped city record, picked in either units: each station box shows
// exactly what the project's station line then holds, and each month box
// what its statistic field holds.
TEST_F(RefillTest, EveryPickedCityIsStoredAsShown)
{
    // Among them the records whose field falls on a half digit (-104.65).
    int records = 0, halves = 0;
    for (int region = 1; region <= kRegionCount; ++region) {
        const RegionContents contents = ReadRegionFile(RegionFilePath(app_, region));
        ASSERT_TRUE(contents.opened) << RegionFilePath(app_, region);
        for (const CityRecord& record : contents.records) {
            ++records;
            for (int units : {1, 2}) {
                const WeatherDraft shown = DraftFromRecord(record, units);
                const WeatherDraft stored = WithRecordDigits(shown, shown, record, units);
                const std::array<std::string, 12> block = WeatherBlock(stored, "Here, There");
                const StationValueTexts line = ReadStationValues(block[2]);
                const std::string where = record.cityKey() + ", " + record.state + (units == 2 ? " (SI)" : " (I-P)");
                const std::pair<const std::string&, const std::string&> fields[] = {
                    {shown.latitude, line.latitude},
                    {shown.longitude, line.longitude},
                    {shown.timeZone, line.timeZone},
                    {shown.elevation, line.elevation}};
                const char* names[] = {"latitude", "longitude", "time zone", "elevation"};
                for (int k = 0; k < 4; ++k) {
                    const auto& [box, field] = fields[k];
                    EXPECT_EQ(TrimBlanks(box), TrimBlanks(field)) << where << ", " << names[k];
                }
                if (units == 1)
                    for (float v : {record.latitude, record.longitude})
                        halves += NumberTextTrimmed(v).size() > (v < 0 ? 6u : 5u) &&
                                  NumberTextTrimmed(v).back() == '5';
                for (int r = 0; r < kStatRows; ++r) {
                    const std::string& row = block[static_cast<std::size_t>(r + 4)];
                    for (int mo = 0; mo < kMonths; ++mo) {
                        const std::string field = row.substr(static_cast<std::size_t>(6 * mo), 6);
                        EXPECT_EQ(TextValue(shown.stats[r][mo]), TextValue(field))
                            << where << ", " << kStatRowHeadings[r] << " " << kMonthHeadings[mo];
                    }
                }
            }
        }
    }
    EXPECT_GT(records, 3000);
    EXPECT_GT(halves, 0);
}

// Through the weather form: a picked city's station boxes show what the
// project's station line holds, the Retail Store's own city picked again
// keeps its longitude and elevation, and a save in the other units and back
// keeps every picked digit (the station line compared by its columns).
TEST_F(RefillTest, PickedCityShowsWhatIsStoredAndKeepsItThroughTheOtherUnits)
{
    struct Pick {
        const char* sample;
        const char* state;
        const char* city;
        const char* longitude;  // the box and the field
        const char* elevation;
    };
    const Pick picks[] = {
        {"Retail-Store-SI.inp", "Colorado", "Denver Intl Ap", "-104.7", "1650"},    // the sample's own
        {"Small-Office-IP.inp", "Colorado", "Denver Intl Ap", "-104.7", "5413"},
        {"Retail-Store-SI.inp", "Alabama", "Mobile Downtown Ap", "-88.07", "7.9"},  // 26 ft
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(std::string(pick.sample) + ", " + pick.city);
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        mainmenu& m = Start();
        OpenSample(m, pick.sample);
        const bool si = G().UnitsFlag == Units::SI;
        const std::string before = ReadStationValues(G().WeatherLines[2]).longitude;
        m.weatherdata_Click();
        weather& w = form<weather>();
        w.SelectRegion(0);
        w.Combo1->setCurrentIndex(w.Combo1->findText(pick.state));
        w.Combo1_Click();
        w.Combo3->setCurrentIndex(w.Combo3->findText(pick.city));
        w.Combo3_Click();
        EXPECT_EQ(w.longitude->text().trimmed().toStdString(), pick.longitude);
        EXPECT_EQ(w.elev->text().trimmed().toStdString(), pick.elevation);
        const std::string shown[] = {ToCp1252(w.latitude->text()), ToCp1252(w.longitude->text()),
                                     ToCp1252(w.timezone->text()), ToCp1252(w.elev->text())};
        dialogs.clear();
        dialogs.queueAnswer(msg::No);   // not saved into the database
        dialogs.queueAnswer(msg::Yes);  // the design temperatures computed anew
        w.OK_Click();
        FormRegistry::flushUnloaded();
        const StationValueTexts held = ReadStationValues(G().WeatherLines[2]);
        const std::string stored[] = {held.latitude, held.longitude, held.timeZone, held.elevation};
        for (int k = 0; k < 4; ++k)
            ExpectSameStation(stored[k], shown[k], k);
        if (std::string(pick.sample) == "Retail-Store-SI.inp" && std::string(pick.city) == "Denver Intl Ap") {
            EXPECT_EQ(held.longitude, before);
        }

        // Saved in the other units, opened, saved in its own: the same
        // station values, digit for digit.
        const fs::path other = jobs_ / "other.inp", back = jobs_ / "back.inp";
        Save(other, !si);
        Open(form<mainmenu>(), other);
        Save(back, si);
        std::string line;
        for (const std::string& l : FileLines(back))
            if (l.rfind(pick.city, 0) == 0)
                line = l;
        const StationValueTexts again = ReadStationValues(line);
        const std::string returned[] = {again.latitude, again.longitude, again.timeZone, again.elevation};
        for (int k = 0; k < 4; ++k)
            ExpectSameStation(returned[k], shown[k], k);
    }
}

// A value typed with every digit its box takes, saved in the other units,
// opened and saved in its own: the box shows the typed text again and the
// file holds it. The floor area needs its I-P text chosen for the factor
// the way back takes (43194.91 ft2 came back 4012.938 m2); a design
// temperature with six decimals needs more than seven columns, and the
// run window showed a float's seven digits of it (73.3), which Execute
// then stored over the typed value.
TEST_F(RefillTest, ATypedValueComesBackThroughASaveInTheOtherUnits)
{
    struct Row {
        const char* sample;
        const char* area;
        const char* wetBulb;
    };
    const Row rows[] = {{"Retail-Store-SI.inp", "4012.939", "15.525"}, {"Small-Office-IP.inp", "43194.91", "73.299999"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sample);
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        mainmenu& m = Start();
        OpenSample(m, row.sample);
        const bool si = G().UnitsFlag == Units::SI;
        m.projectinformation_Click();
        projectinfo& p = form<projectinfo>();
        TypeInto(p.projectid(ProjectField::FloorArea), row.area);
        QTest::mouseClick(p.OK, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>());
        G().DesignTemps[2] = row.wetBulb;  // as the run window's Execute stores a typed one

        const fs::path own = jobs_ / "own.inp", other = jobs_ / "other.inp", back = jobs_ / "back.inp";
        Save(own, si);
        Save(other, !si);
        Open(form<mainmenu>(), other);
        Save(back, si);
        const std::vector<std::string> was = FileLines(own), now = FileLines(back);
        ASSERT_EQ(now.size(), was.size());
        // The numbers as texts: the other units may lay them out with a
        // blank more.
        for (std::size_t i = 0; i < was.size(); ++i)
            if (was[i].rfind("FloorArea", 0) == 0 || was[i].rfind("DesTemps", 0) == 0) {
                EXPECT_EQ(test::NumberTexts(now[i].substr(10)), test::NumberTexts(was[i].substr(10))) << "line " << i + 1;
            }

        Open(form<mainmenu>(), back);
        form<mainmenu>().projectinformation_Click();
        EXPECT_EQ(form<projectinfo>().projectid(ProjectField::FloorArea).text().trimmed().toStdString(), row.area);
        form<projectinfo>().Cancel_Click();
        FormRegistry::flushUnloaded();
        G().RunType = 3;
        ShowRunWindow();
        EXPECT_EQ(form<runsim>().destemp(2).text().toStdString(), row.wetBulb);
    }
}
