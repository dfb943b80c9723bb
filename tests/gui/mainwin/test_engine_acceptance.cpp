// What a window's OK accepts, the engine's reader takes: each row types into
// the real windows and presses OK; either the OK is refused, naming the box,
// and the saved project is byte for byte as before, or the project as saved
// reads with no engine error (the engine's own reader, in process).
#include "keeping_fixture.h"

#include "engine/driver/inputbounds.h"
#include "gui/libraries/occupprof.h"
#include "gui/libraries/wallwin.h"
#include "gui/libraries/occupprof_rules.h"
#include "gui/project/enginecheck.h"
#include "gui/project/projwriter.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/zonedraft.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// The message names the box, whatever the letter case ("the daylighting
// depth box" in "Daylighting depth ... cannot be 0").
bool Names(const std::string& message, std::string box)
{
    if (box.rfind("the ", 0) == 0)
        box.erase(0, 4);
    if (box.size() > 4 && box.compare(box.size() - 4, 4, " box") == 0)
        box.resize(box.size() - 4);
    return QString::fromStdString(message).contains(QString::fromStdString(box), Qt::CaseInsensitive);
}

void Retype(QLineEdit& box, const QString& text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}


// A box of a window: `open` opens the window and gives the box, `ok`
// presses its OK, `leave` leaves it without OK.
struct TextBox {
    std::function<QLineEdit&()> open;
    std::function<void()> ok;
    std::function<void()> leave;
};

class EngineAcceptance : public SampleKeepingTest {
protected:
    QString LastMessage() const
    {
        return dialogs.messages().empty() ? QString() : dialogs.messages().back().text;
    }

    // A refused OK named `name`; leaving the window keeps the saved project
    // as `before`.
    void ExpectRefusalLeaves(const TextBox& box, const std::string& name, const std::string& before)
    {
        EXPECT_TRUE(Names(LastMessage().toStdString(), name)) << LastMessage().toStdString();
        box.leave();
        Flush();
        ExpectSaved(before);
        form<mainmenu>().show();
    }

    // An OK taken: the engine reads the project; after Save and Open `shows`
    // checks the box, whose OK with no edit then changes no byte.
    void ExpectTakenAndBack(const TextBox& box, const std::function<void(QLineEdit&)>& shows)
    {
        EXPECT_EQ(Errors(), "") << "accepted at OK";
        const fs::path file = jobs_ / ("taken" + std::to_string(++taken_) + ".inp");
        Save(file, G().UnitsFlag == 2);
        Open(form<mainmenu>(), file);
        const std::string reopened = Saved();
        shows(box.open());
        box.ok();
        Flush();
        ExpectSaved(reopened);
        form<mainmenu>().show();
    }
    int taken_ = 0;

    // The promise for one OK of the zone window: `edit` types, OK is
    // pressed; a refusal names `box` and stores nothing, an acceptance
    // leaves a project the engine reads without error. True when refused.
    bool ZoneOk(const std::string& what, const std::string& box, const std::function<void(zoneform&)>& edit)
    {
        SCOPED_TRACE(what);
        const std::string before = Saved();
        dialogs.clear();
        zoneform& z = OpenZone(1);
        edit(z);
        Click(z.okey);
        Flush();
        if (!isLoaded<zoneform>()) {
            EXPECT_EQ(Errors(), "") << "accepted at OK";
            return false;
        }
        const std::string message = LastMessage().toStdString();
        EXPECT_TRUE(Names(message, box)) << message;
        Click(form<zoneform>().Cancel);
        Flush();
        EXPECT_FALSE(isLoaded<zoneform>());
        ExpectSaved(before);
        return true;
    }
};

struct BoxRow {
    const char* what;
    const char* box;      // the name the refusal must give
    std::function<void(zoneform&)> edit;
    const char* typed;    // the value the refusal must show, "" when not checked
};

// The zone window's faults the engine found only at the run: too wide for
// the field, rules across fields, a zone the sketch does not have, empty
// boxes. Each must be refused at OK, naming the box and the value.
std::vector<BoxRow> ZoneFaultRows()
{
    auto box = [](int k, const char* text) { return [k, text](zoneform& z) { Retype(z.zone(k), text); }; };
    return {
        {"infiltration too wide", "infiltration rate", box(23, "0.333333333"), "0.333333333"},
        {"hot water per person too wide", "hot water per person", box(7, "1.0000000001"), "1.0000000001"},
        {"first cost too wide", "first cost", box(29, "12345678901"), "12345678901"},
        {"maintenance cost too wide", "maintenance cost", box(30, "12345678901"), "12345678901"},
        {"window top below the sill", "surface row 1",
         [](zoneform& z) {
             Retype(z.cellBox(kColSill, 1), "7");
             Retype(z.cellBox(kColWindowTop, 1), "3");
         },
         ""},
        {"more people than the floor holds", "number of people", box(5, "99999"), ""},
        {"a zone on a level the sketch has not", "Zone No.", box(1, "2-1"), "2-1"},
        {"a zone on level 0", "Zone No.", box(1, "0-1"), "0-1"},
        {"zone 0 of a level", "Zone No.", box(1, "1-0"), "1-0"},
        // (An emptied floor area gives the drawing's back.)
        {"no floor area", "floor area", box(3, "0"), "0"},
        {"empty lighting power", "lighting power density", box(13, ""), ""},
        {"empty infiltration", "infiltration rate", box(23, ""), ""},
        {"empty cooling efficiency", "cooling efficiency", box(27, ""), ""},
        {"empty heating efficiency", "heating efficiency", box(28, ""), ""},
        {"empty first cost", "first cost", box(29, ""), ""},
    };
}

}  // namespace

TEST_P(EngineAcceptance, ZoneValuesTheRunWouldRefuseAreRefusedAtOkNamingTheBox)
{
    {
        const char* sample = GetParam();
        StartOn(sample);
        for (const BoxRow& row : ZoneFaultRows()) {
            const bool refused = ZoneOk(std::string(sample) + ": " + row.what, row.box, row.edit);
            // In SI a value rounded by the conversion may fit; the promise
            // (refused, or read without error) holds all the same.
            if (G().UnitsFlag == 1 || std::string(row.what).find("too wide") == std::string::npos) {
                EXPECT_TRUE(refused) << sample << ": " << row.what << ": " << LastMessage().toStdString();
            }
            if (refused && *row.typed != '\0') {
                EXPECT_NE(LastMessage().toStdString().find(std::string("\"") + row.typed + "\""), std::string::npos)
                    << LastMessage().toStdString();
            }
        }
    }
}

// A value copied to every zone and then put back in the zone's own box
// reaches the run in the other zones: the OK checks every zone it touches.
TEST_P(EngineAcceptance, ACopyToAllZonesIsCheckedInEveryZoneItReaches)
{
    StartOn(GetParam());
    const std::string own = TrimBlanks(G().ZoneTable[13][1]);
    const std::string other = TrimBlanks(G().ZoneFileIds[2]);
    const bool refused = ZoneOk("LPD copied to all zones, own value put back", "zone " + other, [&](zoneform& z) {
        Retype(z.zone(13), "12345.678");
        Click(&z.copyall(kCopyFields));
        Flush();
        Retype(z.zone(13), QString::fromStdString(own));
    });
    EXPECT_TRUE(refused);
    EXPECT_NE(LastMessage().toStdString().find("\"12345.678\""), std::string::npos) << LastMessage().toStdString();
}

// The promise over the zone's number boxes: the engine's limits of each
// box, one past each, a value too wide for the field and an empty box.
TEST_P(EngineAcceptance, EveryZoneNumberBoxAtAndPastTheEnginesLimits)
{
    struct Field {
        int k;
        tavo::InField engine;
    };
    const Field fields[] = {
        {3, tavo::InField::ZoneFloorArea}, {4, tavo::InField::IntMass},       {5, tavo::InField::People},
        {7, tavo::InField::HwPerPerson},   {12, tavo::InField::LightCost},    {13, tavo::InField::LightPower},
        {15, tavo::InField::Receptacle},   {22, tavo::InField::Airflow},      {23, tavo::InField::Infiltration},
        {24, tavo::InField::DaylitDepth},  {25, tavo::InField::TargetFc},     {26, tavo::InField::StaticPressure},
        {27, tavo::InField::CoolingEff},   {28, tavo::InField::HeatingEff},   {29, tavo::InField::FirstCost},
        {30, tavo::InField::MaintCost},
    };
    StartOn(GetParam());
    for (const Field& f : fields) {
        std::string name;
        for (const DraftNumberBox& b : DraftNumberBoxes(ZoneDraft{}))
            if (b.row == 0 && b.column == f.k)
                name = b.name;
        const tavo::InBound& b = tavo::inBound(f.engine);
        const std::string values[] = {tavo::boundText(b.low),  tavo::boundText(b.high),
                                      tavo::boundText(b.low == 0 ? -1 : b.low - 1),
                                      tavo::boundText(b.high * 10 + 1), "1.00000000001", ""};
        for (const std::string& v : values)
            ZoneOk(name + " \"" + v + "\"", name, [&](zoneform& z) { Retype(z.zone(f.k), QString::fromStdString(v)); });
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, EngineAcceptance, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).substr(0, std::string(i.param).find('-'));
                         });

namespace {

// One OK of a window other than the zone window: `okPressed` opens the
// window, types and presses OK, and answers whether the window is still
// open (refused); `leave` then leaves it without OK.
struct WindowRow {
    const char* what;
    const char* box;    // the name the refusal must give
    const char* typed;  // the value it must show
    std::function<bool(mainmenu&, ScriptedDialogs&)> okPressed;
    std::function<void()> leave;
};

bool StillOpen(QWidget* w)
{
    FormRegistry::flushUnloaded();
    return w != nullptr && w->isVisible();
}

// typeAfter: a building type picked after the typing, which stores the
// boxes before OK.
WindowRow ProjectInfoRow(const char* what, const char* box, int index, const char* typed, bool typeAfter = false)
{
    return {what, box, typed,
            [index, typed, typeAfter](mainmenu& m, ScriptedDialogs& dialogs) {
                m.projectinformation_Click();
                projectinfo& p = form<projectinfo>();
                p.activate();
                Retype(p.projectid(index), QString::fromLatin1(typed));
                if (typeAfter) {
                    dialogs.queueAnswer(msg::Yes);
                    p.building(Globals().BuildingType == 5 ? 6 : 5).trigger();
                    dialogs.clear();
                }
                QTest::mouseClick(p.OK, Qt::LeftButton);
                return isLoaded<projectinfo>() && StillOpen(&form<projectinfo>());
            },
            [] { QTest::mouseClick(form<projectinfo>().Cancel, Qt::LeftButton); }};
}

WindowRow EconomicsRow(const char* what, const char* box, int index, const char* typed)
{
    return {what, box, typed,
            [index, typed](mainmenu& m, ScriptedDialogs&) {
                m.economicsdata_Click();
                Economicsform& e = form<Economicsform>();
                e.activate();
                Retype(e.economics(index), QString::fromLatin1(typed));
                QTest::mouseClick(e.okey, Qt::LeftButton);
                return isLoaded<Economicsform>() && StillOpen(&form<Economicsform>());
            },
            [] { QTest::mouseClick(form<Economicsform>().Cancel, Qt::LeftButton); }};
}

// The demand schedule's first row typed, the schedule's OK pressed, and
// Economics' OK when the schedule took it.
WindowRow DemandRow(const char* what, const char* box, const char* kw, const char* cost, const char* typed)
{
    return {what, box, typed,
            [kw, cost](mainmenu& m, ScriptedDialogs&) {
                m.economicsdata_Click();
                Economicsform& e = form<Economicsform>();
                e.activate();
                if (e.demand->text() == "Y")
                    e.demand_Click();
                e.demand_Click();
                Demandcharge& d = form<Demandcharge>();
                Retype(d.demandtext(0), QString::fromLatin1(kw));
                Retype(d.charge(0), QString::fromLatin1(cost));
                QTest::mouseClick(d.back, Qt::LeftButton);
                FormRegistry::flushUnloaded();
                QTest::mouseClick(e.okey, Qt::LeftButton);
                return isLoaded<Economicsform>() && StillOpen(&form<Economicsform>());
            },
            [] {
                if (isLoaded<Demandcharge>())
                    QTest::mouseClick(form<Demandcharge>().Cancel, Qt::LeftButton);
                QTest::mouseClick(form<Economicsform>().Cancel, Qt::LeftButton);
            }};
}

WindowRow WeatherRow(const char* what, const char* box, const std::function<QLineEdit&(weather&)>& boxOf,
                     const char* typed)
{
    return {what, box, typed,
            [boxOf, typed](mainmenu& m, ScriptedDialogs& dialogs) {
                m.weatherdata_Click();
                weather& w = form<weather>();
                Retype(boxOf(w), QString::fromLatin1(typed));
                // The edited values are not kept as a new record.
                dialogs.queueAnswer(msg::No);
                QTest::mouseClick(w.OK, Qt::LeftButton);
                return isLoaded<weather>() && StillOpen(&form<weather>());
            },
            [] { QTest::mouseClick(form<weather>().Cancel, Qt::LeftButton); }};
}

}  // namespace

// Project Information, Economics, its demand schedule and the weather form:
// values each box takes that the engine refuses.
TEST_P(EngineAcceptance, ProjectWindowsRefuseWhatTheRunWouldRefuseNamingTheBox)
{
    const std::vector<WindowRow> rows = {
        ProjectInfoRow("structural cost too wide", "Structural Cost", ProjectField::ConstructionCost, "12345678.50"),
        ProjectInfoRow("floor area too wide", "Floor Area", ProjectField::FloorArea, "1234567.891"),
        ProjectInfoRow("floor area past the limit", "Floor Area", ProjectField::FloorArea, "2E8"),
        ProjectInfoRow("rotation 361", "Building Rotation", ProjectField::Orientation, "361"),
        ProjectInfoRow("rotation 720", "Building Rotation", ProjectField::Orientation, "720"),
        ProjectInfoRow("project name past the line", "Project Name", ProjectField::Name,
                       "A project name far longer than the engine's line of one hundred and thirty-two columns "
                       "can hold, typed on and on"),
        // A building type picked stores the boxes before OK: found by the walk.
        ProjectInfoRow("location past the line, then a building type", "Location", ProjectField::Location,
                       "A location far longer than the engine's line of one hundred and thirty-two columns can "
                       "hold, typed on and on and on",
                       true),
        ProjectInfoRow("structural cost blanked, then a building type", "Structural Cost",
                       ProjectField::ConstructionCost, " ", true),
        EconomicsRow("economic life 5000", "Economic Life", 0, "5000"),
        EconomicsRow("discount rate 150", "Discount Rate", 3, "150"),
        // Its line's label begins with the weather form's "Solar": found by
        // the walk stored unrefused.
        EconomicsRow("solar system life 5000", "Solar System Life", 2, "5000"),
        EconomicsRow("electricity cost 2E6", "Electric cost", 5, "2E6"),
        EconomicsRow("water cost 2E6", "Water cost", 9, "2E6"),
        // Refused by the schedule's own OK, naming its box.
        DemandRow("demand kW 2000000000", "KW Increment of step 1", "2000000000", "8", "2000000000"),
        DemandRow("demand charge 2000000", "Cost ($) of step 1", "20", "2000000", "2000000"),
        WeatherRow("six-digit daily solar", "Solar", [](weather& w) -> QLineEdit& { return w.stat[6](1); }, "100000"),
        WeatherRow("elevation far below the sea", "elevation", [](weather& w) -> QLineEdit& { return *w.elev; },
                   "-99999"),
        // Inside the box's own limits, but January's winter design
        // temperature drawn from it lies far below the engine's.
        WeatherRow("a deviation that draws a winter design below the engine's",
                   "standard deviation of the mean dry bulb", [](weather& w) -> QLineEdit& { return w.stat[1](1); },
                   "55"),
    };
    StartOn(GetParam());
    for (const WindowRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string before = Saved();
        dialogs.clear();
        if (!row.okPressed(form<mainmenu>(), dialogs)) {
            EXPECT_EQ(Errors(), "") << "accepted at OK";
            continue;
        }
        const std::string message = LastMessage().toStdString();
        EXPECT_TRUE(Names(message, row.box)) << message;
        EXPECT_NE(message.find(row.typed), std::string::npos) << message;
        row.leave();
        Flush();
        ExpectSaved(before);
        form<mainmenu>().show();
    }
}

// The run window: what the engine refuses is refused at Execute, naming the
// box, with nothing stored or written; a run that fails leaves the project
// as it was before Execute.
TEST_P(EngineAcceptance, TheRunWindowRefusesAtExecuteAndAFailedRunKeepsTheProject)
{
    StartOn(GetParam());
    struct Case {
        const char* what;
        const char* box;
        const char* typed;
        std::function<void(runsim&)> edit;
    };
    const Case cases[] = {
        {"design temperature 999", "Summer Dry-Bulb", "999", [](runsim& r) { Retype(r.destemp(1), "999"); }},
        {"a period across the year's end", "Analysis Period", "20-Dec to 2-Jan",
         [](runsim& r) {
             Retype(r.Text1(0), "20-Dec");
             Retype(r.Text1(1), "2-Jan");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Saved();
        ShowRunWindow();
        runsim& r = form<runsim>();
        c.edit(r);
        dialogs.clear();
        Click(r.Command1);
        EXPECT_FALSE(r.Command3->isEnabled());
        const std::string message = LastMessage().toStdString();
        EXPECT_NE(message.find(c.box), std::string::npos) << message;
        EXPECT_NE(message.find(c.typed), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(Temp("tavo$.inp")));
        ExpectSaved(before);
        Click(r.Command2);
        Flush();
        ExpectSaved(before);
    }
    // No engine to run: the year and design temperature typed for the run
    // are not the project's once it has failed.
    const std::string before = Saved();
    ShowRunWindow();
    runsim& r = form<runsim>();
    Retype(r.Text1(2), "2031");
    Retype(r.destemp(1), "95.5");
    dialogs.clear();
    Click(r.Command1);
    ASSERT_FALSE(r.lastRun().ok());
    ExpectSaved(before);
    Click(r.Command2);
    Flush();
    ExpectSaved(before);
}

// The sketch's "<< Back" stores its rotation in the project: a turn the
// engine refuses is refused there, naming the box, and the sketch stays.
TEST_P(EngineAcceptance, TheSketchsBackRefusesARotationTheRunWouldRefuse)
{
    StartOn(GetParam());
    for (const char* turn : {"361", "720"}) {
        SCOPED_TRACE(turn);
        const std::string before = Saved();
        const std::string orientation = G().ProjectRecord[ProjectField::Orientation];
        form<mainmenu>().buildingsketch_Click();
        Flush();
        ASSERT_TRUE(isLoaded<DrawForm>());
        DrawForm& f = form<DrawForm>();
        Retype(*f.Rotation, turn);
        dialogs.clear();
        Click(f.Exit);
        Flush();
        ASSERT_TRUE(isLoaded<DrawForm>());
        const std::string message = LastMessage().toStdString();
        EXPECT_TRUE(Names(message, "Bldg. Rotation")) << message;
        EXPECT_NE(message.find(std::string("\"") + turn + "\""), std::string::npos) << message;
        // The project's own line keeps its turn; the working sketch is the
        // sketch's draft until "<< Back" or Cancel Changes.
        EXPECT_EQ(G().ProjectRecord[ProjectField::Orientation], orientation);
        dialogs.queueAnswer(msg::Ok);  // "Drawing will revert to original status!"
        f.finish->trigger();
        Flush();
        ASSERT_FALSE(isLoaded<DrawForm>());
        ExpectSaved(before);
        form<mainmenu>().show();
    }
}

// The window sizer's percentages reach the zones at "<< Back": glass larger
// than its wall (101 %) would stop the run, so the sizer's Save refuses it,
// naming the box, and the project keeps its glass.
TEST_P(EngineAcceptance, TheSizersSaveRefusesGlassLargerThanItsWall)
{
    StartOn(GetParam());
    const std::string before = Saved();
    form<mainmenu>().buildingsketch_Click();
    Flush();
    ASSERT_TRUE(isLoaded<DrawForm>());
    DrawForm& f = form<DrawForm>();
    f.WinSizer->trigger();
    WinAreaSel* sizer = loadedForm<WinAreaSel>();
    ASSERT_NE(sizer, nullptr);
    for (int e = 0; e < 4; ++e)
        Retype(sizer->WinAr(e), "101");
    dialogs.clear();
    Click(sizer->SaveExit);
    Flush();
    ASSERT_TRUE(isLoaded<WinAreaSel>()) << "the sizer saved 101 %";
    const std::string message = LastMessage().toStdString();
    EXPECT_TRUE(Names(message, "Window Sizer, the North box")) << message;
    EXPECT_NE(message.find("\"101\""), std::string::npos) << message;
    Click(sizer->Cancel);
    Flush();
    dialogs.queueAnswer(msg::Ok);  // "Drawing will revert to original status!"
    f.finish->trigger();
    Flush();
    ASSERT_FALSE(isLoaded<DrawForm>());
    ExpectSaved(before);
}

// The wall and window catalogs' OK: a row id Open refuses (ids are 1 to
// 50) would refuse every later Save, and a value of a row in use that the
// engine refuses would stop the run; each is refused at OK naming the
// column and the value, and nothing is stored.
TEST_P(EngineAcceptance, TheCatalogsOkRefusesWhatOpenOrTheRunWouldRefuse)
{
    struct Case {
        const char* what;
        int kind;  // 1 walls and roofs, 2 windows
        int column;
        const char* typed;
        const char* names;
    };
    const Case cases[] = {
        {"row id 1500", 1, 0, "1500", "Wall and roof library"},
        {"solar absorption above 1", 1, 3, "1.5", "Solar Absorption Coeff."},
        {"decrement factor above 1", 1, 5, "2", "Decrement Factor"},
        {"SHGC above 1", 2, 3, "1.5", "SHGC"},
        {"visible transmittance above 1", 2, 5, "1.2", "Visible Trans."},
    };
    StartOn(GetParam());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string before = Saved();
        // The first row a surface uses: the run reads only those.
        const auto& used = k.kind == 1 ? G().WallRowUsed : G().WindowRowUsed;
        int row = 1;
        while (row < kCatalogGridRows && used[static_cast<std::size_t>(row)] != 1)
            ++row;
        ShowConstructionCatalog(k.kind);
        ASSERT_TRUE(isLoaded<catalog>());
        catalog& c = form<catalog>();
        Retype(c.grid->box(row - 1, k.column), k.typed);
        dialogs.clear();
        Click(c.OK);
        Flush();
        ASSERT_TRUE(isLoaded<catalog>()) << "accepted; the project now reads with: " << Errors();
        const std::string message = LastMessage().toStdString();
        EXPECT_TRUE(Names(message, k.names)) << message;
        EXPECT_NE(message.find(k.typed), std::string::npos) << message;
        Click(c.Cancel);
        Flush();
        ExpectSaved(before);
        form<mainmenu>().show();
    }
}

namespace {

// A box of some window: `open` shows the window and gives the box, `ok`
// presses its OK, `leave` leaves it without storing.
TextBox ProjectInfoBox(int index)
{
    return {[index]() -> QLineEdit& {
                form<mainmenu>().projectinformation_Click();
                form<projectinfo>().activate();
                return form<projectinfo>().projectid(index);
            },
            [] { QTest::mouseClick(form<projectinfo>().OK, Qt::LeftButton); },
            [] { QTest::mouseClick(form<projectinfo>().Cancel, Qt::LeftButton); }};
}

// The first row of the wall (1) or window (2) catalog, column 1 its description.
TextBox CatalogBox(int kind, int column)
{
    return {[kind, column]() -> QLineEdit& {
                ShowConstructionCatalog(kind);
                return form<catalog>().grid->box(0, column);
            },
            [] { QTest::mouseClick(form<catalog>().OK, Qt::LeftButton); },
            [] { QTest::mouseClick(form<catalog>().Cancel, Qt::LeftButton); }};
}

// The construction picker of the zone window's first surface row: the
// description of its first row with an id; OK picks that row, presses the
// picker's OK and then the zone window's.
int FirstPickerRowWithId()
{
    int r = 0;
    while (r < kPickerGridRows && form<wallwin>().id(r).text().trimmed().isEmpty())
        ++r;
    return r;
}

void LeaveZoneList()
{
    FormRegistry::flushUnloaded();
    if (isLoaded<zonename>()) {
        form<zonename>().hide();
        unload<zonename>();
        FormRegistry::flushUnloaded();
    }
}

TextBox PickerBox(const std::function<zoneform&()>& openZone)
{
    return {[openZone]() -> QLineEdit& {
                QTest::mouseDClick(&openZone().cellBox(kColSurfaceId, 1), Qt::LeftButton);
                form<wallwin>().activate();
                return form<wallwin>().cell(1, FirstPickerRowWithId());
            },
            [] {
                form<wallwin>().id_Click(FirstPickerRowWithId());
                QTest::mouseClick(form<wallwin>().OK, Qt::LeftButton);
                FormRegistry::flushUnloaded();
                if (!isLoaded<wallwin>()) {
                    QTest::mouseClick(form<zoneform>().okey, Qt::LeftButton);
                    LeaveZoneList();
                }
            },
            [] {
                form<wallwin>().close();
                FormRegistry::flushUnloaded();
                QTest::mouseClick(form<zoneform>().Cancel, Qt::LeftButton);
                LeaveZoneList();
            }};
}

// Text as the clipboard gives it, pasted over the box's text.
void PasteOver(QLineEdit& box, const QString& text)
{
    box.setFocus();
    box.selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

// Text pasted into a name or description box: a line break or tab is
// dropped as every box drops it, a character the project file's code page
// lacks is refused at OK naming the box; what is taken the engine reads,
// and after Save and Open the box shows it, and an OK with no edit then
// changes no byte.
TEST_P(EngineAcceptance, PastedTextIsRefusedOrComesBackAsShownAfterSaveAndOpen)
{
    struct Row {
        const char* what;
        TextBox box;
        QString pasted;
        const char* refusal;  // the box the refusal names, "" when taken
        QString kept;         // what the box shows after Save and Open
    };
    const QString lineBreak = QStringLiteral("Two\r\nlines");
    const TextBox picker = PickerBox([this]() -> zoneform& { return OpenZone(1); });
    const Row rows[] = {
        {"project name with a line break", ProjectInfoBox(ProjectField::Name), lineBreak, "", "Twolines"},
        {"project name with blanks around it", ProjectInfoBox(ProjectField::Name), "  Blanks kept  ", "",
         "  Blanks kept  "},
        {"location with a tab", ProjectInfoBox(ProjectField::Location), "Tab\there", "", "Tabhere"},
        {"wall description with a line break", CatalogBox(1, 1), lineBreak, "", "Twolines"},
        {"window description with a tab", CatalogBox(2, 1), "Tab\there", "", "Tabhere"},
        {"wall description outside the code page", CatalogBox(1, 1), QString::fromUtf16(u"Steel \u03a9"),
         "Description", ""},
        {"window description outside the code page", CatalogBox(2, 1), QString::fromUtf16(u"\u4e2d glass"),
         "Description", ""},
        {"picked construction's description outside the code page", picker, QString::fromUtf16(u"Steel \u03a9"),
         "Description", ""},
        {"picked construction's description with a line break", picker, lineBreak, "", "Twolines"},
        {"wall description as wide as the engine's field", CatalogBox(1, 1), "A description thirty-four columns.", "",
         "A description thirty-four columns."},
        {"wall description one wider", CatalogBox(1, 1), "A description of thirty-five columns", "",
         "A description of thirty-five columns"},
    };
    StartOn(GetParam());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string before = Saved();
        dialogs.clear();
        PasteOver(row.box.open(), row.pasted);
        row.box.ok();
        Flush();
        if (*row.refusal != '\0')
            ExpectRefusalLeaves(row.box, row.refusal, before);
        else
            ExpectTakenAndBack(row.box, [&row](QLineEdit& b) {
                EXPECT_EQ(b.text().toStdString(), row.kept.toStdString());
            });
    }
}

namespace {

// 24 hours of `base`, hour 9 holding `hour`, as the editor's lines space them.
std::string HoursLine(const char* base, const char* hour)
{
    std::string line;
    for (int h = 1; h <= 24; ++h)
        line += std::string(h == 1 ? "" : "  ") + (h == 9 ? hour : base);
    return line;
}

}  // namespace

// The profile editor's OK stores the hours in the project: an hour the
// engine refuses (a percentage past 100, a fan value past 1, a set point
// past the engine's) is refused there, naming the profile's line and the
// value, and nothing is stored; an hour it takes the engine reads, and
// after Save and Open the editor shows the line as typed.
TEST_P(EngineAcceptance, TheProfileEditorsOkRefusesHoursTheRunWouldRefuse)
{
    struct Case {
        const char* what;
        int field;  // the zone window's profile box
        const char* base;
        const char* hour;
        bool refused;
    };
    const Case cases[] = {
        {"occupancy 150 %", 6, "10", "150", true},
        {"lighting 1000 %", 14, "10", "1000", true},
        {"fan on/off 2", 17, "1", "2", true},
        {"cooling set point 500", 18, "20", "500", true},
        {"occupancy at 100 %", 6, "10", "100", false},
        {"heating set point 30.5", 19, "20", "30.5", false},
    };
    StartOn(GetParam());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Saved();
        const std::string typed = HoursLine(c.base, c.hour);
        dialogs.clear();
        zoneform& z = OpenZone(1);
        Click(&z.zone(c.field));
        ASSERT_TRUE(isLoaded<occupprof>());
        occupprof& p = form<occupprof>();
        const int profile = std::max(1, G().FocusProfileNumber);
        QLineEdit& line = p.ProfVal(LineOf(profile, 1));
        Click(&line);
        Retype(line, QString::fromStdString(typed));
        Click(p.okey);
        Flush();
        const bool open = isLoaded<occupprof>() && form<occupprof>().isVisible();
        EXPECT_EQ(open, c.refused) << LastMessage().toStdString();
        if (open) {
            const std::string message = LastMessage().toStdString();
            EXPECT_NE(message.find("weekday hours of profile " + std::to_string(profile)), std::string::npos)
                << message;
            EXPECT_NE(message.find(std::string("\"") + c.hour + "\""), std::string::npos) << message;
            form<occupprof>().close();
            Flush();
            Click(form<zoneform>().Cancel);
            Flush();
            ExpectSaved(before);
            form<mainmenu>().show();
            continue;
        }
        Click(form<zoneform>().okey);
        Flush();
        ASSERT_FALSE(isLoaded<zoneform>() && form<zoneform>().isVisible()) << LastMessage().toStdString();
        EXPECT_EQ(Errors(), "") << "accepted at OK";
        if (isLoaded<zonename>()) {
            form<zonename>().hide();
            unload<zonename>();
            Flush();
        }
        const fs::path file = jobs_ / ("profile" + std::to_string(++n) + ".inp");
        Save(file, G().UnitsFlag == 2);
        Open(form<mainmenu>(), file);
        const std::string reopened = Saved();
        zoneform& again = OpenZone(1);
        Click(&again.zone(c.field));
        ASSERT_TRUE(isLoaded<occupprof>());
        EXPECT_EQ(TrimBlanks(ToCp1252(form<occupprof>().ProfVal(LineOf(profile, 1)).text())), typed);
        Click(form<occupprof>().okey);
        Flush();
        Click(form<zoneform>().okey);
        Flush();
        ExpectSaved(reopened);
        if (isLoaded<zonename>()) {
            form<zonename>().hide();
            unload<zonename>();
            Flush();
        }
        form<mainmenu>().show();
    }
}

// The sketch's zone-name box: the zones keep 16 characters of a name, so
// a longer name is refused at "<< Back" naming the zone and the keys, which
// stay in the box; a name the zone keeps comes back in the zone window and
// the sketch as typed, and the engine reads the project.
TEST_P(EngineAcceptance, TheSketchsZoneNameComesBackAsTypedOrIsRefused)
{
    StartOn(GetParam());
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"Sixteen chars ok", true}, {"Twenty chars of name", false}, {"Pasted name far past any field", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form<mainmenu>().buildingsketch_Click();
        Flush();
        ASSERT_TRUE(isLoaded<DrawForm>());
        DrawForm& f = form<DrawForm>();
        QLineEdit& box = *f.znname[0];
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, c.typed);
        dialogs.clear();
        Click(f.Exit);
        Flush();
        if (!c.taken) {
            ASSERT_TRUE(isLoaded<DrawForm>()) << "taken as \"" << TrimBlanks(G().ZoneLabels[1]) << "\"";
            EXPECT_TRUE(LastMessage().contains(QString("zone 1-1, \"") + c.typed + "\"")) << LastMessage().toStdString();
            EXPECT_EQ(box.text(), c.typed);
            dialogs.queueAnswer(msg::Ok);  // "Drawing will revert to original status!"
            f.finish->trigger();
            Flush();
            form<mainmenu>().show();
            continue;
        }
        ASSERT_FALSE(isLoaded<DrawForm>()) << LastMessage().toStdString();
        EXPECT_EQ(Errors(), "");
        form<mainmenu>().show();
        zoneform& z = OpenZone(1);
        EXPECT_EQ(TrimBlanks(ToCp1252(z.zone(kFieldName).text())), c.typed);
        Click(z.Cancel);
        Flush();
        if (isLoaded<zonename>()) {
            form<zonename>().hide();
            unload<zonename>();
            Flush();
        }
        form<mainmenu>().show();
        form<mainmenu>().buildingsketch_Click();
        Flush();
        ASSERT_TRUE(isLoaded<DrawForm>());
        EXPECT_EQ(TrimBlanks(ToCp1252(form<DrawForm>().znname[0]->text())), c.typed);
        dialogs.queueAnswer(msg::Ok);  // "Drawing will revert to original status!"
        form<DrawForm>().finish->trigger();
        Flush();
        form<mainmenu>().show();
    }
}

// Number forms in boxes the limit tables above do not reach (the surface
// rows, a catalog's values): each is refused naming the box's row or
// column, or the engine reads it, and after Save and Open the box holds the
// same value, and an OK with no edit then changes no byte.
TEST_P(EngineAcceptance, NumberFormsInSurfaceRowsAndCatalogsAreRefusedOrComeBack)
{
    const auto surface = [this](int column) {
        return TextBox{[this, column]() -> QLineEdit& { return OpenZone(1).cellBox(column, 1); },
                       [] {
                           QTest::mouseClick(form<zoneform>().okey, Qt::LeftButton);
                           FormRegistry::flushUnloaded();
                           if (!isLoaded<zoneform>())
                               LeaveZoneList();
                       },
                       [] {
                           QTest::mouseClick(form<zoneform>().Cancel, Qt::LeftButton);
                           LeaveZoneList();
                       }};
    };
    const std::pair<TextBox, const char*> boxes[] = {
        {surface(kColSill), "surface row 1"},
        {surface(kColOrientation), "surface row 1"},
        {surface(kColSlope), "surface row 1"},
        {CatalogBox(1, 2), "U-Factor"},
    };
    StartOn(GetParam());
    for (const auto& [box, name] : boxes)
        for (const char* typed : {"+5", "-0", ".5", "5.", "1,000", "1e3", "  7  "}) {
            SCOPED_TRACE(std::string(name) + " \"" + typed + "\"");
            const std::string before = Saved();
            dialogs.clear();
            QLineEdit& b = box.open();
            Retype(b, typed);
            const double value = TextValue(ToCp1252(b.text()));
            box.ok();
            Flush();
            const bool refused = (isLoaded<zoneform>() && form<zoneform>().isVisible()) ||
                                 (isLoaded<catalog>() && form<catalog>().isVisible());
            if (refused)
                ExpectRefusalLeaves(box, name, before);
            else
                ExpectTakenAndBack(box, [value](QLineEdit& b) {
                    EXPECT_DOUBLE_EQ(TextValue(ToCp1252(b.text())), value);
                });
        }
}
