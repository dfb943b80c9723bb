// What the user typed and accepted stays through later visits of the
// windows that show it: names through the zone list and the sketch, glass
// through the sketch, the location through the weather form. Driven through
// the real main window; saved projects are compared byte for byte.
#include "keeping_fixture.h"

#include "gui/libraries/occupprof.h"
#include "gui/libraries/occupprof_rules.h"
#include "gui/sketch/canvasmouse.h"
#include "gui/sketch/drawform.h"
#include "gui/zones/zonelist.h"

#include <functional>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class VisitTest : public KeepingTest {
protected:
    // Building Sketch, then "<< Back" with no edit.
    void SketchVisit()
    {
        form<mainmenu>().buildingsketch_Click();
        ASSERT_TRUE(isLoaded<DrawForm>());
        QTest::mouseClick(form<DrawForm>().Exit, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
    }

    // Zone Description, then Back.
    void ZoneListVisit()
    {
        form<mainmenu>().zonedescription_Click();
        ASSERT_TRUE(isLoaded<zonename>());
        form<zonename>().back_Click();
    }

    // Zone Description, zone `row` opened, its name retyped (when given)
    // and OK, then Back.
    void ZoneVisit(int row, const char* name = nullptr, const std::function<void(zoneform&)>& inside = {})
    {
        form<mainmenu>().zonedescription_Click();
        ASSERT_TRUE(isLoaded<zonename>());
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(row, 0);
        list.OK_Click();
        ASSERT_TRUE(isLoaded<zoneform>());
        zoneform& z = form<zoneform>();
        if (name != nullptr) {
            z.zone(2).selectAll();
            QTest::keyClick(&z.zone(2), Qt::Key_Backspace);
            QTest::keyClicks(&z.zone(2), name);
        }
        if (inside)
            inside(z);
        z.okey_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty()
                                                   ? std::string()
                                                   : dialogs.messages().back().text.toStdString());
        ASSERT_TRUE(isLoaded<zonename>());
        form<zonename>().back_Click();
    }

    std::string SavedText(const char* name)
    {
        const fs::path file = jobs_ / name;
        Save(file, G().UnitsFlag == 2);
        return ReadAll(file);
    }
};

}  // namespace

// A name accepted in the zone window is the zone's name in the list, in the
// saved project and in the sketch, through every later visit.
TEST_F(VisitTest, ARenamedZoneKeepsItsNameThroughTheListAndTheSketch)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    ZoneVisit(1, "Renamed Zone");
    const std::string renamed = SavedText("a.inp");
    ASSERT_NE(renamed.find("Zone Name Renamed Zone\r\n"), std::string::npos);

    ZoneListVisit();
    EXPECT_EQ(TrimBlanks(ZoneListRows(G())[0][1]), "Renamed Zone");
    const std::string listed = SavedText("b.inp");
    EXPECT_TRUE(listed == renamed) << FirstDifference(renamed, listed);

    SketchVisit();
    ZoneListVisit();
    EXPECT_EQ(TrimBlanks(ZoneListRows(G())[0][1]), "Renamed Zone");
    const std::string sketched = SavedText("c.inp");
    EXPECT_NE(sketched.find("Zone Name Renamed Zone"), std::string::npos);
    EXPECT_EQ(sketched.find("North Office"), std::string::npos);
}

// A zone name is taken whole or refused at OK, saying how long a name may
// be; a sketch visit then leaves it as it was accepted.
TEST_F(VisitTest, AZoneNameIsNeverCutByALaterSketchVisit)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    form<mainmenu>().zonedescription_Click();
    zonename& list = form<zonename>();
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    auto typeName = [&z](const char* name) {
        z.zone(2).selectAll();
        QTest::keyClick(&z.zone(2), Qt::Key_Backspace);
        QTest::keyClicks(&z.zone(2), name);
    };
    typeName("Twenty chars of name");
    dialogs.clear();
    z.okey_Click();
    FormRegistry::flushUnloaded();
    if (isLoaded<zoneform>()) {
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_NE(dialogs.messages().back().text.indexOf("16 characters"), -1)
            << dialogs.messages().back().text.toStdString();
        typeName("Sixteen chars ok");
        z.okey_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>());
    }
    form<zonename>().back_Click();
    const std::string accepted = SavedText("a.inp");
    const auto at = accepted.find("Zone Name ");
    ASSERT_NE(at, std::string::npos);
    const std::string name = accepted.substr(at, accepted.find("\r\n", at) - at);
    EXPECT_TRUE(name == "Zone Name Twenty chars of name" || name == "Zone Name Sixteen chars ok") << name;
    SketchVisit();
    // The zone keeps its name whole; the drawing takes it too.
    const std::string visited = SavedText("b.inp");
    const auto again = visited.find("Zone Name ");
    ASSERT_NE(again, std::string::npos);
    EXPECT_EQ(visited.substr(again, visited.find("\r\n", again) - again), name);
    EXPECT_NE(visited.find("ZoneName[1 ]:" + name.substr(10)), std::string::npos);
}

// Project Information's orientation turns the building as the sketch's
// rotation box does: the same file either way, and a sketch visit with no
// edit after it changes no byte.
TEST_F(VisitTest, ATurnTypedInProjectInformationIsTheSketchsTurn)
{
    struct Case {
        const char* sample;
        const char* turn;
        const char* longWall;  // a wall facing the turn
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", "90", "1200"}, Case{"Small-Office-IP.inp", "45", "1200"},
                          Case{"Office-Multilevel-IP.inp", "30", "840"}}) {
        const char* turn = c.turn;
        SCOPED_TRACE(std::string(c.sample) + " " + turn);
        mainmenu& m = Start();
        OpenSample(m, c.sample);
        form<mainmenu>().projectinformation_Click();
        projectinfo& p = form<projectinfo>();
        QLineEdit& box = p.projectid(ProjectField::Orientation);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, turn);
        p.OK_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>());
        const std::string typedThere = SavedText("info.inp");
        // The first zone's north wall faces the turn.
        EXPECT_NE(typedThere.find("Wall Area  " + std::string(c.longWall) + " \r\nWallOrien  " + turn + " "),
                  std::string::npos);
        SketchVisit();
        const std::string visited = SavedText("visited.inp");
        EXPECT_TRUE(visited == typedThere) << FirstDifference(typedThere, visited);
        TearDown();
        SetUp();

        mainmenu& again = Start();
        OpenSample(again, c.sample);
        form<mainmenu>().buildingsketch_Click();
        ASSERT_TRUE(isLoaded<DrawForm>());
        QLineEdit* rotation = form<DrawForm>().Rotation;
        QTest::mouseClick(rotation, Qt::LeftButton);
        rotation->selectAll();
        QTest::keyClick(rotation, Qt::Key_Backspace);
        QTest::keyClicks(rotation, turn);
        QTest::mouseClick(form<DrawForm>().Exit, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
        const std::string typedInSketch = SavedText("sketch.inp");
        EXPECT_TRUE(typedInSketch == typedThere) << FirstDifference(typedThere, typedInSketch);
        TearDown();
        SetUp();
    }
}

// A project saved by the program opens with its state and city picked in
// the weather form, and OK with no edit saves the same bytes, cycle after
// cycle, in both units; blanks after the state in an older file read as
// none.
TEST_F(VisitTest, AReopenedProjectFindsItsCityAndOkKeepsTheLocation)
{
    for (bool si : {false, true}) {
        SCOPED_TRACE(si ? "SI" : "I-P");
        mainmenu& m = Start(si ? 2 : 1);
        BuildStationIndex(Stations(), app_);
        OpenSample(m, si ? "Retail-Store-SI.inp" : "Small-Office-IP.inp");
        const std::string city = si ? "Denver Intl Ap" : "Boston Logan Intl Arpt";
        const std::string state = si ? "Colorado" : "Massachusetts";
        form<mainmenu>().weatherdata_Click();
        form<weather>().OK_Click();
        const fs::path file = jobs_ / "located.inp";
        Save(file, si);
        const std::string first = ReadAll(file);
        EXPECT_EQ(ValueOf(file, "Location  "), city + ", " + state);
        for (int cycle = 1; cycle <= 4; ++cycle) {
            SCOPED_TRACE(cycle);
            if (cycle == 4) {
                // As an older program saved it: blanks after the state.
                std::string bytes = first;
                const std::string line = "Location  " + city + ", " + state + "\r\n";
                bytes.replace(bytes.find(line), line.size(), "Location  " + city + ", " + state + "   \r\n");
                std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
            }
            Open(form<mainmenu>(), file);
            form<mainmenu>().weatherdata_Click();
            weather& w = form<weather>();
            EXPECT_EQ(ToCp1252(w.Combo1->currentText()), state);
            EXPECT_EQ(ToCp1252(w.Combo3->currentText()), city);
            EXPECT_FALSE(w.CityNum->text().isEmpty());
            w.OK_Click();
            Save(file, si);
            const std::string again = ReadAll(file);
            ASSERT_TRUE(again == first) << FirstDifference(first, again);
        }
        TearDown();
        SetUp();
    }
}

// A city database that already holds two records of one name in a state
// (an older program saved Akron's station as "Denver Intl Ap", before
// Denver's own): a Denver project reopened finds its own station by its
// WMO number, and the weather form's OK with no edit keeps it.
TEST_F(VisitTest, AReopenedProjectFindsItsOwnStationWhereTwoRecordsShareItsName)
{
    mainmenu& m = Start(2);
    const fs::path usa = app_ / "weather" / "Weth1-USA.asc";
    std::string bytes = ReadAll(usa);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"Colorado\",\"Akron Washington Co Ap\"",
                                                                       "\"Colorado\",\"Denver Intl Ap\""},
                                   {"\"Akron Washington Co Ap, Colorado        \"", "\"Denver Intl Ap, Colorado                \""}}) {
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
    }
    ASSERT_LT(bytes.find("\"724698\""), bytes.find("\"725650\""));
    std::ofstream(usa, std::ios::binary | std::ios::trunc) << bytes;
    BuildStationIndex(Stations(), app_);

    OpenSample(m, "Retail-Store-SI.inp");
    ASSERT_NE(G().WeatherLines[2].find("725650"), std::string::npos);
    // Denver picked in the list (the second of the name) and applied.
    form<mainmenu>().weatherdata_Click();
    {
        weather& w = form<weather>();
        int second = -1;
        for (int i = w.Combo3->count() - 1; i >= 0 && second < 0; --i)
            if (w.Combo3->itemText(i) == "Denver Intl Ap")
                second = i;
        ASSERT_GT(second, w.Combo3->findText("Denver Intl Ap"));
        w.Combo3->setCurrentIndex(second);
        w.Combo3_Click();
        ASSERT_EQ(w.WMO->text(), "725650");
        w.OK_Click();
    }
    const fs::path file = jobs_ / "denver.inp";
    Save(file, true);
    const std::string first = ReadAll(file);
    Open(form<mainmenu>(), file);
    form<mainmenu>().weatherdata_Click();
    weather& w = form<weather>();
    EXPECT_EQ(w.WMO->text().toStdString(), "725650");
    EXPECT_EQ(ToCp1252(w.Combo3->currentText()), "Denver Intl Ap");
    w.OK_Click();
    EXPECT_NE(G().WeatherLines[2].find("725650"), std::string::npos) << G().WeatherLines[2];
    Save(file, true);
    const std::string again = ReadAll(file);
    EXPECT_TRUE(again == first) << FirstDifference(first, again);
}

namespace {

// One window left with no edit, and the labels of the lines it may change
// by the program's own rule, each named; an empty list: none.
struct NoEditVisit {
    const char* window;
    std::function<void()> leave;
    std::vector<std::string> mayChange;  // labels of lines a rule rewrites
};

}  // namespace

// Every window that edits the project, left by OK (the sketch by << Back,
// the zone list by Back) with no edit: the saved project is the same byte
// for byte, except where a rule of that window changes it on OK. A second
// round of the same visits changes nothing at all.
TEST_F(VisitTest, EveryWindowLeftWithNoEditSavesTheSameBytes)
{
    const std::vector<NoEditVisit> visits = {
        {"Building Sketch, << Back", [this] { SketchVisit(); }, {}},
        {"Zone Description, Back", [this] { ZoneListVisit(); }, {}},
        // A zone whose building-type defaults are pending (every zone after
        // the sketch command) writes its HVAC system number in the table's
        // form; its internal mass, efficiencies and costs, read from the
        // file, stay.
        {"each zone, OK",
         [this] {
             for (int z = 1; z <= G().ZoneCount; ++z)
                 ZoneVisit(z);
         },
         {"HVAC Type "}},
        // The form shows the project's own weather: OK keeps it.
        {"Weather, OK",
         [] {
             form<mainmenu>().weatherdata_Click();
             form<weather>().OK_Click();
         },
         {}},
        // Each profile editor opened from zone 1's box and left by OK: the
        // zone keeps its profile number as written.
        {"zone 1's profile editors, OK",
         [this] {
             for (int type = 1; type <= 7; ++type)
                 ZoneVisit(1, nullptr, [type](zoneform& z) {
                     QTest::mouseClick(&z.zone(ProfileZoneField(type)), Qt::LeftButton);
                     ASSERT_TRUE(isLoaded<occupprof>()) << "profile type " << type;
                     form<occupprof>().okey_Click();
                     FormRegistry::flushUnloaded();
                     ASSERT_FALSE(isLoaded<occupprof>()) << "profile type " << type;
                 });
         },
         {}},
        {"Project Information, OK",
         [] {
             form<mainmenu>().projectinformation_Click();
             form<projectinfo>().OK_Click();
         },
         {}},
        {"Economics, OK",
         [] {
             form<mainmenu>().economicsdata_Click();
             Economicsform& e = form<Economicsform>();
             e.activate();
             e.okey_Click();
         },
         {}},
        {"Wall catalog, OK",
         [] {
             ShowConstructionCatalog(1);
             form<catalog>().OK_Click();
         },
         {}},
        {"Window catalog, OK",
         [] {
             ShowConstructionCatalog(2);
             form<catalog>().OK_Click();
         },
         {}},
    };

    struct Project {
        const char* name;
        std::function<void(mainmenu&)> open;
    };
    const Project projects[] = {
        {"Small-Office-IP.inp", [this](mainmenu& m) { OpenSample(m, "Small-Office-IP.inp"); }},
        {"Retail-Store-SI.inp", [this](mainmenu& m) { OpenSample(m, "Retail-Store-SI.inp"); }},
        {"Office-Multilevel-IP.inp",
         [this](mainmenu& m) { OpenSample(m, "Office-Multilevel-IP.inp"); }},
        {"a zone drawn in the sketch",
         [this](mainmenu& m) {
             OpenSample(m, "Small-Office-IP.inp");
             form<mainmenu>().buildingsketch_Click();
             korvelt::test::DrawASixthZoneAndLeave(form<DrawForm>());
             FormRegistry::flushUnloaded();
             ASSERT_EQ(G().ZoneCount, 6);
             ZoneVisit(6);
             const fs::path drawn = jobs_ / "drawn.inp";
             Save(drawn, false);
             Open(form<mainmenu>(), drawn);
         }},
    };

    for (const Project& p : projects) {
        SCOPED_TRACE(p.name);
        mainmenu& m = Start();
        BuildStationIndex(Stations(), app_);
        p.open(m);
        ASSERT_FALSE(HasFatalFailure());
        // The samples agree with their drawings: not even the first visit
        // of a window moves a byte.
        std::string before = SavedText("before.inp");
        for (int round = 1; round <= 2; ++round) {
            for (const NoEditVisit& v : visits) {
                SCOPED_TRACE(std::string(v.window) + ", round " + std::to_string(round));
                v.leave();
                ASSERT_FALSE(HasFatalFailure());
                dialogs.clear();
                const std::string after = SavedText("after.inp");
                const std::vector<std::string> a = SplitLines(before), b = SplitLines(after);
                ASSERT_EQ(a.size(), b.size()) << FirstDifference(before, after);
                for (std::size_t i = 0; i < a.size(); ++i) {
                    if (a[i] == b[i])
                        continue;
                    const bool stated = round == 1 && std::any_of(v.mayChange.begin(), v.mayChange.end(),
                                                                  [&](const std::string& label) {
                                                                      return a[i].rfind(label, 0) == 0;
                                                                  });
                    EXPECT_TRUE(stated) << "line " << i + 1 << ": [" << a[i] << "] -> [" << b[i] << "]";
                }
                before = after;
            }
        }
        TearDown();
        SetUp();
    }
}
