// Every window that edits the project, left by any way but OK, leaves the
// saved project and the working files byte for byte as they were: each row
// opens its windows from the main window as a user does, types changes,
// leaves, and compares the save and the working files with those before.
#include "keeping_fixture.h"

#include "gui/libraries/catalog.h"
#include "gui/libraries/occupprof.h"
#include "gui/libraries/occupprof_rules.h"
#include "gui/libraries/wallwin.h"
#include "gui/mainwin/codechoice.h"
#include "gui/mainwin/helpwindows.h"
#include "gui/mainwin/projectinfo_rules.h"
#include "gui/mainwin/quiktab.h"
#include "gui/project/projwriter.h"
#include "gui/results/selectview.h"
#include "gui/results/tabulate.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/view3dform.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/ventrate.h"

#include <QMenuBar>
#include <QWindow>

#include <functional>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

const char* const kSamples[] = {"Small-Office-IP.inp", "Office-Multilevel-IP.inp", "Retail-Store-SI.inp"};

class TransactionTest : public KeepingTest {
protected:
    // The project as Save writes it (or why Save refuses it) and every
    // working file a window may touch.
    std::string State()
    {
        std::string s;
        const fs::path file = jobs_ / "state.inp";
        try {
            WriteProjectFile(G(), file, G().UnitsFlag);
            s = ReadAll(file);
        } catch (const std::exception& e) {
            s = std::string("Save refused: ") + e.what();
        }
        std::vector<fs::path> files = {AppPath("\\sketch\\bld_mtx.all"), AppPath("\\temp\\zname.tmp"),
                                       AppPath("\\temp\\zarea.tmp"), AppPath("\\temp\\tavo$.tmy"),
                                       AppPath("\\temp\\tmy2lines.wth")};
        for (const fs::path& p : ListMatches(AppPath("\\temp\\temp*.zon")))
            files.push_back(p);
        for (const fs::path& p : files)
            s += "\n=== " + p.filename().string() + "\n" + (fs::exists(p) ? ReadAll(p) : std::string("<none>"));
        const ProjectGlobals& g = G();
        // The recorded weather the next run reads.
        s += "\n=== recorded weather\n" + std::to_string(g.RecordedWeatherChosen) + " " +
             std::to_string(g.WeatherFileFormat);
        // The location the weather form offers next, which its OK applies.
        s += "\n=== weather form\n" + std::to_string(g.CurrentRegion) + " " + g.CurrentState + " / " + g.CurrentCity;
        // The window sizer's state, which the next "<< Back" applies.
        s += "\n=== sizer\nWindowSizerApplied " + std::to_string(g.WindowSizerApplied);
        for (int e = 0; e <= 4; ++e)
            s += "\n" + std::to_string(e) + " " + NumberText(g.SizerWindowPercent[static_cast<std::size_t>(e)]) + " " +
                 NumberText(g.SizerWindowInput[static_cast<std::size_t>(e)]) + " " +
                 NumberText(g.ElevWindowFraction[static_cast<std::size_t>(e)]);
        return s;
    }

    // The project and the working files are now as `expected`, the first
    // line that differs named.
    void ExpectStateIs(const std::string& expected)
    {
        const std::string now = State();
        EXPECT_TRUE(now == expected) << FirstDifference(expected, now);
    }

    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void Flush() { FormRegistry::flushUnloaded(); }

    // A window left by a click on one of its buttons; it must be gone.
    template <class Window>
    void LeaveBy(QWidget* button)
    {
        Click(button);
        Flush();
        EXPECT_FALSE(isLoaded<Window>());
    }

    // A window the user opens with a click in the main window.
    template <class Window>
    Window& OpenFromMain(QWidget* step)
    {
        Click(step);
        EXPECT_TRUE(isLoaded<Window>());
        return form<Window>();
    }

    mainmenu& Main() { return form<mainmenu>(); }

    // The zone list opened and closed once: its first opening pads the
    // areas, which is no window's edit.
    // The program started on the small office sample, its zone list settled.
    void StartOnSmallOffice()
    {
        Start();
        OpenSample(Main(), "Small-Office-IP.inp");
        SettleZoneList();
    }

    void SettleZoneList()
    {
        Main().zonedescription_Click();
        form<zonename>().hide();
        unload<zonename>();
        Flush();
        Main().show();
    }

    static void Retype(QLineEdit& box, const QString& text)
    {
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }

    // Escape, a way out that closes none of these windows: once in the box
    // being typed into, once on the window itself.
    void Escape(QWidget& box)
    {
        QTest::keyClick(&box, Qt::Key_Escape);
        if (QWidget* w = box.window(); w != nullptr && w->isVisible())
            QTest::keyClick(w, Qt::Key_Escape);
        Flush();
    }

    // A building type other than the project's.
    int OtherBuildingType() { return G().BuildingType == 5 ? 6 : 5; }

    projectinfo& OpenProjectInfo()
    {
        Main().projectinformation_Click();
        EXPECT_TRUE(isLoaded<projectinfo>());
        projectinfo& p = form<projectinfo>();
        p.activate();
        return p;
    }

    // A building type picked as the menu gives it, its question answered Yes.
    void PickBuildingType(projectinfo& p)
    {
        const int type = OtherBuildingType();
        dialogs.queueAnswer(msg::Yes);
        p.building(type).trigger();
        EXPECT_EQ(G().BuildingType, type) << LastMessage().toStdString();
    }

    // Another city of the state the weather form shows.
    static void PickOtherCity(weather& w)
    {
        ASSERT_GT(w.Combo3->count(), 1);
        w.Combo3->setCurrentIndex((w.Combo3->currentIndex() + 1) % w.Combo3->count());
        w.Combo3_Click();
    }

    void CancelZone(zoneform& z)
    {
        LeaveBy<zoneform>(z.Cancel);
    }

    QString LastMessage() const
    {
        return dialogs.messages().empty() ? QString() : dialogs.messages().back().text;
    }

    // The picker's grid row of a library id, -1 when not shown.
    static int PickerRow(wallwin& w, const QString& id)
    {
        for (int r = 0; r < kPickerGridRows; ++r)
            if (w.id(r).text() == id)
                return r;
        return -1;
    }

    wallwin& OpenPicker(zoneform& z)
    {
        QTest::mouseDClick(&z.cellBox(kColSurfaceId, 1), Qt::LeftButton);
        EXPECT_TRUE(isLoaded<wallwin>());
        wallwin& w = form<wallwin>();
        w.activate();
        return w;
    }

    occupprof& OpenProfileEditor(zoneform& z, int field)
    {
        Click(&z.zone(field));
        EXPECT_TRUE(isLoaded<occupprof>());
        return form<occupprof>();
    }

    // The main window shown beside an open window by other means than its
    // commands (which hold it until the chain ends): the drafts still keep
    // apart.
    // The small office's zone list with the main window usable beside it:
    // the catalog's Cancel, opened from the materials window before the
    // list, shows the main window back.
    zonename& ZoneListBesideTheMainWindow()
    {
        StartOnSmallOffice();
        Click(&Main().Image7(3));
        EXPECT_TRUE(isLoaded<MaterialsDB>());
        zonename& list = OpenFromMain<zonename>(Main().zonedescription);
        Click(&form<MaterialsDB>().MBase(0));
        EXPECT_TRUE(isLoaded<catalog>());
        dialogs.clear();
        LeaveBy<catalog>(form<catalog>().Cancel);
        EXPECT_TRUE(Main().isVisible());
        EXPECT_TRUE(Main().isEnabled()) << "no chain is open: the main window is usable";
        return list;
    }

    // A results table shown from the main window, the main window back.
    void ShowResultsTable()
    {
        SectionView v;
        v.ok = true;
        v.text = "I. PROJECT DATA";
        v.caption = "Project Data";
        form<tabular>().showSection(v);
        form<tabular>().show();
        Main().show();
    }

    void ShowMainBeside()
    {
        ReleaseHeldWindows();
        Main().show();
    }

    DrawForm& OpenSketch()
    {
        Main().buildingsketch_Click();
        Flush();
        EXPECT_TRUE(isLoaded<DrawForm>());
        dialogs.clear();
        return form<DrawForm>();
    }

    // The sketch's window sizer, a percentage typed for one elevation, Save.
    void SaveWindowSizer(DrawForm& f, int elevation, const QString& percent)
    {
        f.WinSizer->trigger();
        WinAreaSel* sizer = loadedForm<WinAreaSel>();
        ASSERT_NE(sizer, nullptr);
        Retype(sizer->WinAr(elevation), percent);
        Escape(sizer->WinAr(elevation));
        dialogs.queueAnswer(msg::Ok);
        LeaveBy<WinAreaSel>(sizer->SaveExit);
    }

    void CancelChanges(DrawForm& f)
    {
        dialogs.queueAnswer(msg::Ok);  // "Drawing will revert to original status!"
        f.finish->trigger();
        Flush();
        ASSERT_FALSE(isLoaded<DrawForm>());
    }
};

class EveryWindow : public TransactionTest, public ::testing::WithParamInterface<const char*> {};

struct Row {
    const char* what;
    std::function<void()> visit;  // ends with every window it opened left without OK
    const char* message = nullptr;                 // a refusal it must have shown, when it has one
};

}  // namespace

// One row for each fault found, then the promise itself for every editing
// window, from each of the three samples.
TEST_P(EveryWindow, LeftWithoutOkChangesNothing)
{
    const char* const sample = GetParam();
    const std::vector<Row> rows = {
        {"profile editor: \".2.3\" typed into a weekday hour, OK refused, close box, zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             occupprof& p = OpenProfileEditor(z, 14);
             const int k = LineOf(std::max(1, G().FocusProfileNumber), 1);
             QLineEdit& line = p.ProfVal(k);
             Click(&line);
             const std::string hours = ToCp1252(line.text());
             line.setCursorPosition(static_cast<int>(hours.find_first_not_of(' ')));
             QTest::keyClicks(&line, ".2.3");
             Click(p.okey);
             Flush();
             ASSERT_TRUE(isLoaded<occupprof>());
             Escape(line);
             p.close();
             Flush();
             ASSERT_FALSE(isLoaded<occupprof>());
             CancelZone(z);
         }},
        {"construction picker: \"1 2\" typed into row 6's U, row 6 picked, OK refused, close box, zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             wallwin& w = OpenPicker(z);
             const int r = PickerRow(w, " 6");
             ASSERT_GE(r, 0);
             QLineEdit& uf = w.cell(2, r);
             Click(&uf);
             Retype(uf, "1 2");
             w.id_Click(r);
             Click(w.OK);
             Flush();
             ASSERT_TRUE(isLoaded<wallwin>());
             Escape(uf);
             w.close();
             Flush();
             ASSERT_FALSE(isLoaded<wallwin>());
             CancelZone(z);
         }},
        {"Zone No. of zone 2 made zone 1's: OK refused naming the box and the value, Cancel",
         [this] {
             const std::string key = TrimBlanks(G().ZoneFileIds[1]);
             zoneform& z = OpenZone(2);
             Retype(z.zone(1), QString::fromStdString(key));
             Click(z.okey);
             Flush();
             ASSERT_TRUE(isLoaded<zoneform>()) << "accepted a second zone " << key;
             EXPECT_TRUE(LastMessage().contains("Zone No.")) << LastMessage().toStdString();
             EXPECT_TRUE(LastMessage().contains(QString::fromStdString("\"" + key + "\"")));
             Escape(z.zone(1));
             CancelZone(z);
         },
         "Zone No."},
        {"Load Dwg of another plan, then Cancel Changes",
         [this] {
             // Another building's plan, as a file the user keeps.
             {
                 const bool multilevel = G().LevelCount > 1;
                 std::ofstream out(jobs_ / "other.wri", std::ios::binary);
                 out << ReadAll(jobs_ / (multilevel ? "smalloffice.wri" : "multilevel.wri"));
             }
             DrawForm& f = OpenSketch();
             f.LoadItem->trigger();
             LoadForm& load = *loadedForm<LoadForm>();
             ASSERT_EQ(load.files->setFolder(QString::fromStdString(jobs_.string())), 0);
             load.files->setFileName("other.wri");
             Escape(*load.files->fileList());
             Click(load.okbutton);
             Flush();
             ASSERT_TRUE(isLoaded<DrawForm>());
             CancelChanges(form<DrawForm>());
         }},
        {"window sizer Save, then Cancel Changes",
         [this] {
             DrawForm& f = OpenSketch();
             SaveWindowSizer(f, 0, "55");
             CancelChanges(f);
         }},
        {"profile editor OK, then zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             occupprof& p = OpenProfileEditor(z, 14);
             p.Pnum_Click(9);
             QLineEdit& line = p.ProfVal(LineOf(9, 1));
             Click(&line);
             line.end(false);
             line.setCursorPosition(static_cast<int>(ToCp1252(line.text()).find_first_not_of(' ')));
             QTest::keyClicks(&line, "1");
             Click(p.okey);
             Flush();
             ASSERT_FALSE(isLoaded<occupprof>()) << LastMessage().toStdString();
             CancelZone(z);
         }},
        {"picker: a valid U typed, the row picked, OK, then zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             wallwin& w = OpenPicker(z);
             const int r = PickerRow(w, " 6");
             ASSERT_GE(r, 0);
             QLineEdit& uf = w.cell(2, r);
             Click(&uf);
             Retype(uf, "0.061");
             w.id_Click(r);
             Click(w.OK);
             Flush();
             ASSERT_FALSE(isLoaded<wallwin>()) << LastMessage().toStdString();
             CancelZone(z);
         }},
        {"\"1.2.3\" in zone 1's Target FC copied to zone 3 with Selected Zones, zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             Retype(z.zone(kFieldTargetIllum), "1.2.3");
             Click(&z.copyzone(kCopyFields));
             if (copytozone* c = loadedForm<copytozone>()) {
                 c->zname(std::min(3, G().ZoneCount)).setChecked(true);
                 Escape(c->zname(std::min(3, G().ZoneCount)));
                 Click(c->okey);
                 Flush();
             }
             unload<copytozone>();
             Flush();
             CancelZone(z);
         }},
        {"picker Edit > Paste with nothing copied, then the close box, zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             wallwin& w = OpenPicker(z);
             PickerWindowState().copiedText.clear();
             const int r = PickerRow(w, " 1");
             ASSERT_GE(r, 0);
             Click(&w.cell(1, r));
             // Offscreen the window is never active: the cell's focus as a click gives it.
             PickerWindowState().focusColumn = 1;
             PickerWindowState().focusRow = r;
             w.edit(2).trigger();
             EXPECT_EQ(w.cell(1, r).text(), "");
             w.close();
             Flush();
             ASSERT_FALSE(isLoaded<wallwin>());
             CancelZone(z);
         }},
        {"profile editor Edit > Cut in a Saturday line, then the close box, zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             occupprof& p = OpenProfileEditor(z, 14);
             QLineEdit& line = p.ProfVal(LineOf(std::max(1, G().FocusProfileNumber), 2));
             Click(&line);
             line.setSelection(0, 1);
             p.cut->trigger();
             Escape(line);
             p.close();
             Flush();
             ASSERT_FALSE(isLoaded<occupprof>());
             CancelZone(z);
         }},
        {"lighting power 12345.678: refused at OK naming the box, Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             Retype(z.zone(13), "12345.678");
             Click(z.okey);
             Flush();
             ASSERT_TRUE(isLoaded<zoneform>()) << "accepted what the run refuses";
             EXPECT_TRUE(LastMessage().contains("lighting power")) << LastMessage().toStdString();
             EXPECT_TRUE(LastMessage().contains("12345.678"));
             Escape(z.zone(13));
             CancelZone(z);
         },
         "12345.678"},
        {"internal mass 1234567.891: refused at OK naming the box, close box",
         [this] {
             zoneform& z = OpenZone(1);
             Retype(z.zone(kFieldMass), "1234567.891");
             Click(z.okey);
             Flush();
             ASSERT_TRUE(isLoaded<zoneform>()) << "accepted what the run refuses";
             EXPECT_TRUE(LastMessage().contains("internal floor mass")) << LastMessage().toStdString();
             z.close();
             Flush();
             ASSERT_FALSE(isLoaded<zoneform>());
         },
         "1234567.891"},
        {"surface row 1's ground reflectance 1.5: refused at OK naming the row and the column, Escape, Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             Retype(z.cellBox(kColReflectance, 1), "1.5");
             Click(z.okey);
             Flush();
             ASSERT_TRUE(isLoaded<zoneform>()) << "accepted what the run refuses";
             EXPECT_TRUE(LastMessage().contains("\"1.5\"")) << LastMessage().toStdString();
             Escape(z.cellBox(kColReflectance, 1));
             CancelZone(z);
         },
         "the ground reflectance of surface row 1"},
        {"surface row 2's slope 200: refused at OK naming the row and the column, close box",
         [this] {
             zoneform& z = OpenZone(1);
             Retype(z.cellBox(kColSlope, 2), "200");
             Click(z.okey);
             Flush();
             ASSERT_TRUE(isLoaded<zoneform>()) << "accepted what the run refuses";
             z.close();
             Flush();
             ASSERT_FALSE(isLoaded<zoneform>());
         },
         "the slope of surface row 2"},
        // The promise for every window, whatever is typed.
        {"zone window: every box and every surface cell typed into, Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             for (int k = 1; k <= 30; ++k)
                 if (HasBox(k) && k != kFieldOutdoorAir && !IsProfileField(k)) {
                     z.zone(k).setFocus();
                     z.zone(k).end(false);
                     QTest::keyClicks(&z.zone(k), "7");
                 }
             for (int i = 1; i <= 3; ++i)
                 for (int c = kColArea; c <= kSurfaceColumns; ++c) {
                     z.cellBox(c, i).end(false);
                     QTest::keyClicks(&z.cellBox(c, i), "7");
                 }
             Escape(z.cellBox(kColArea, 1));
             CancelZone(z);
         }},
        {"zone window: typed into, then the close box",
         [this] {
             zoneform& z = OpenZone(2);
             Retype(z.zone(kFieldArea), "4321");
             Retype(z.zone(2), "Renamed");
             z.close();
             Flush();
             ASSERT_FALSE(isLoaded<zoneform>());
         }},
        {"outside-air dialog OK, then zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             Click(&z.zone(kFieldOutdoorAir));
             if (VentilationRate* v = loadedForm<VentilationRate>()) {
                 Retype(v->ven(0), "33");
                 Escape(v->ven(0));
                 Click(v->Command1);
                 Flush();
             }
             unload<VentilationRate>();
             Flush();
             CancelZone(z);
         }},
        {"copy to all zones, then zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             Retype(z.zone(13), "1.5");
             Escape(z.zone(13));
             Click(&z.copyall(kCopyFields));
             Flush();
             CancelZone(z);
         }},
        {"picker: a description typed into every row, then the close box, zone Cancel",
         [this] {
             zoneform& z = OpenZone(1);
             wallwin& w = OpenPicker(z);
             for (int r = 0; r < kPickerGridRows; ++r)
                 if (!w.id(r).text().isEmpty()) {
                     w.cell(1, r).end(false);
                     QTest::keyClicks(&w.cell(1, r), "x");
                 }
             Escape(w.cell(1, 0));
             w.close();
             Flush();
             CancelZone(z);
         }},
        {"wall library: a description and a U typed, Cancel; then typed again and the close box",
         [this] {
             for (int way = 0; way < 2; ++way) {
                 ShowConstructionCatalog(1);
                 ASSERT_TRUE(isLoaded<catalog>());
                 catalog& c = form<catalog>();
                 Retype(c.grid->box(0, 1), "Typed wall");
                 Retype(c.grid->box(0, 2), ".5");
                 Escape(c.grid->box(0, 2));
                 if (way == 0)
                     Click(c.Cancel);
                 else
                     c.close();
                 Flush();
                 ASSERT_FALSE(isLoaded<catalog>());
             }
         }},
        // The windows of the project itself.
        {"Project Information: every box typed into, Escape, Cancel",
         [this] {
             projectinfo& p = OpenProjectInfo();
             for (int k = 1; k < kProjectBoxes; ++k)
                 if (!p.projectid(k).isReadOnly()) {
                     p.projectid(k).setFocus();
                     p.projectid(k).end(false);
                     QTest::keyClicks(&p.projectid(k), "7");
                 }
             Escape(p.projectid(ProjectField::Name));
             ASSERT_TRUE(isLoaded<projectinfo>());
             LeaveBy<projectinfo>(p.Cancel);
         }},
        {"Project Information: a building type picked, Escape, Cancel",
         [this] {
             projectinfo& p = OpenProjectInfo();
             PickBuildingType(p);
             Escape(p.projectid(ProjectField::Name));
             LeaveBy<projectinfo>(p.Cancel);
         }},
        {"Project Information: a name typed, a building type picked, OK refused, close box",
         [this] {
             projectinfo& p = OpenProjectInfo();
             PickBuildingType(p);
             Retype(p.projectid(ProjectField::Name), "Renamed");
             Retype(p.projectid(ProjectField::OccupiedDays), "9");
             Click(p.OK);
             Flush();
             ASSERT_TRUE(isLoaded<projectinfo>()) << "accepted 9 days a week";
             p.close();
             Flush();
             ASSERT_FALSE(isLoaded<projectinfo>());
         }},
        // The weather form's OK is the choice of the city, which Project
        // Information's Cancel keeps (GetWeatherTest).
        {"Project Information: Get Weather, another city, weather Cancel, then Project Information Cancel",
         [this] {
             projectinfo& p = OpenProjectInfo();
             Click(p.getweather);
             ASSERT_TRUE(isLoaded<weather>());
             weather& w = form<weather>();
             PickOtherCity(w);
             Click(w.Cancel);
             Flush();
             ASSERT_FALSE(isLoaded<weather>());
             LeaveBy<projectinfo>(p.Cancel);
         }},
        {"weather form: another city picked, a value typed, Escape, Cancel; again and the close box",
         [this] {
             for (int way = 0; way < 2; ++way) {
                 Main().weatherdata_Click();
                 ASSERT_TRUE(isLoaded<weather>());
                 weather& w = form<weather>();
                 ASSERT_TRUE(w.isVisible());
                 PickOtherCity(w);
                 Retype(*w.elev, "1234");
                 Escape(*w.elev);
                 if (way == 0)
                     Click(w.Cancel);
                 else
                     w.close();
                 Flush();
                 ASSERT_FALSE(isLoaded<weather>());
             }
         }},
        {"economics: every box typed into, the demand schedule typed and OK, Escape, Cancel",
         [this] {
             Main().economicsdata_Click();
             ASSERT_TRUE(isLoaded<Economicsform>());
             Economicsform& e = form<Economicsform>();
             for (int i = 0; i <= 10; ++i) {
                 e.economics(i).setFocus();
                 e.economics(i).end(false);
                 QTest::keyClicks(&e.economics(i), "1");
             }
             if (e.demand->text() == "Y")
                 e.demand_Click();
             e.demand_Click();
             ASSERT_TRUE(isLoaded<Demandcharge>());
             Demandcharge& d = form<Demandcharge>();
             Retype(d.demandtext(0), "50");
             Retype(d.charge(0), "12.5");
             Escape(d.charge(0));
             Click(d.back);
             Flush();
             ASSERT_FALSE(isLoaded<Demandcharge>()) << LastMessage().toStdString();
             Escape(e.economics(0));
             LeaveBy<Economicsform>(e.Cancel);
         }},
        {"economics: a box typed, the demand schedule left by Cancel, then the close box",
         [this] {
             Main().economicsdata_Click();
             Economicsform& e = form<Economicsform>();
             Retype(e.economics(0), "0.2");
             if (e.demand->text() == "Y")
                 e.demand_Click();
             e.demand_Click();
             ASSERT_TRUE(isLoaded<Demandcharge>());
             Demandcharge& d = form<Demandcharge>();
             Retype(d.demandtext(0), "70");
             Click(d.Cancel);
             Flush();
             e.close();
             Flush();
             ASSERT_FALSE(isLoaded<Economicsform>());
         }},
        {"run window: the evaluation year and the period typed, Escape, Cancel",
         [this] {
             ShowRunWindow();
             ASSERT_TRUE(isLoaded<runsim>());
             runsim& r = form<runsim>();
             Retype(r.Text1(2), "2031");
             Retype(r.Text1(0), "0215");
             Escape(r.Text1(2));
             LeaveBy<runsim>(r.Command2);
         }},
        // (Escape in the dialog is its Cancel: ARefusedFileNameNamesItsBoxAndWhatWasTyped.)
        {"run window: a recorded year chosen in its dialog (OK), then the run window's Cancel",
         [this] {
             selectweth& s = ChooseRecordedEpw();
             ASSERT_EQ(s.files->setFolder(QString::fromStdString(AppPath("\\weather\\recorded").string())), 0);
             s.files->setFileName("USA_CO_Denver.Intl.AP.725650_TMY3.epw");
             emit s.files->FileClick();
             Click(s.OK);
             Flush();
             ASSERT_FALSE(isLoaded<selectweth>()) << LastMessage().toStdString();
             runsim& r = form<runsim>();
             Escape(r.Text1(2));
             LeaveBy<runsim>(r.Command2);
         }},
        {"energy code dialog: the other code picked and confirmed, Escape, then the close box",
         [this] {
             Main().Code_Click();
             ASSERT_TRUE(isLoaded<CodeOption>());
             CodeOption& c = form<CodeOption>();
             const int before = G().EnergyCode;
             // The 90.1 icon, the edition the project does not have.
             dialogs.queueAnswer(before == CodeNumber::Ashrae2019 ? msg::No : msg::Yes);
             dialogs.queueAnswer(msg::Yes);
             c.Image1_Click(0);
             ASSERT_NE(G().EnergyCode, before) << LastMessage().toStdString();
             Escape(*c.okey);
             c.close();
             Flush();
             ASSERT_FALSE(isLoaded<CodeOption>());
         }},
        {"sketch: a level's floors typed, Cancel Changes",
         [this] {
             DrawForm& f = OpenSketch();
             Retype(*f.num_floors, "3");
             QTest::keyClick(f.num_floors, Qt::Key_Return);
             Escape(*f.num_floors);
             CancelChanges(f);
         }},
        {"sketch: the window sizer left open with a value typed, Cancel Changes; the sizer then ended too",
         [this] {
             DrawForm& f = OpenSketch();
             f.WinSizer->trigger();
             WinAreaSel* sizer = loadedForm<WinAreaSel>();
             ASSERT_NE(sizer, nullptr);
             Retype(sizer->WinAr(2), "45");
             CancelChanges(f);
             // Left open, its Save would store into every zone beside the main window.
             EXPECT_FALSE(isLoaded<WinAreaSel>() && form<WinAreaSel>().isVisible()) << "the sizer outlived the sketch";
             if (isLoaded<WinAreaSel>()) {
                 dialogs.queueAnswer(msg::Ok);
                 dialogs.queueAnswer(msg::Ok);
                 Click(form<WinAreaSel>().SaveExit);
                 Flush();
                 unload<WinAreaSel>();
             }
         }},
        {"sketch: window sizer Save, a level's floors typed, the close box answered Cancel, then OK",
         [this] {
             DrawForm& f = OpenSketch();
             SaveWindowSizer(f, 1, "35");
             Retype(*f.num_floors, "3");
             QTest::keyClick(f.num_floors, Qt::Key_Return);
             dialogs.queueAnswer(msg::Cancel);  // "Drawing will revert to original status!"
             EXPECT_FALSE(f.close());
             Flush();
             ASSERT_TRUE(isLoaded<DrawForm>());
             dialogs.queueAnswer(msg::Ok);
             f.close();
             Flush();
             ASSERT_FALSE(isLoaded<DrawForm>());
         }},
    };

    Start();
    // Other buildings' plans, for Load Dwg.
    for (const char* plan : {"Office-Multilevel-IP.inp", "Small-Office-IP.inp"}) {
        OpenSample(Main(), plan);
        std::ofstream out(jobs_ / (plan[0] == 'O' ? "multilevel.wri" : "smalloffice.wri"), std::ios::binary);
        out << ReadAll(AppPath("\\sketch\\bld_mtx.all"));
    }
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(sample) + ": " + row.what);
            FormRegistry::unloadAll();
            Start();
            OpenSample(Main(), sample);
            SettleZoneList();
            const std::string before = State();
            ASSERT_EQ(before.rfind("Save refused", 0), std::string::npos) << before.substr(0, 300);
            dialogs.clear();
            row.visit();
            if (row.message != nullptr) {
                bool shown = false;
                for (const auto& m : dialogs.messages())
                    shown = shown || m.text.contains(row.message);
                EXPECT_TRUE(shown) << "no message naming " << row.message;
            }
            FormRegistry::flushUnloaded();
            ExpectStateIs(before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, EveryWindow, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// What OK stores is what Open takes: a zone's OK after a copy of a refused
// value, and the save after it, open again.
TEST_F(TransactionTest, AZoneOkThatWouldLeaveAProjectOpenRefusesStoresNothing)
{
    StartOnSmallOffice();
    const std::string before = State();
    const std::string key = TrimBlanks(G().ZoneFileIds[1]);
    zoneform& z = OpenZone(2);
    Retype(z.zone(1), QString::fromStdString(" " + key + " "));
    Click(z.okey);
    Flush();
    ASSERT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(LastMessage().toStdString(),
              "Zone Description, the Zone No. box: \"" + key + "\" is already the number of zone 1 (\"" +
                  TrimBlanks(G().ZoneLabels[1]) + "\").  Each zone needs a number of its own; nothing was stored.");
    CancelZone(z);
    EXPECT_EQ(State(), before);
    // A changed key of its own is taken, and the project opens again.
    zoneform& again = OpenZone(2);
    Retype(again.zone(1), "1-9");
    Click(again.okey);
    Flush();
    ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage().toStdString();
    EXPECT_EQ(ProjectRefusal(G()), "");
}

// A zone number Open would read as another ("99999" as "999-99") is
// refused at OK, naming the box, as a save of it would be.
TEST_F(TransactionTest, AZoneNumberThatOpenWouldReadAsAnotherIsRefusedAtOk)
{
    StartOnSmallOffice();
    const std::string before = State();
    zoneform& z = OpenZone(2);
    Retype(z.zone(1), "99999");
    Click(z.okey);
    Flush();
    ASSERT_TRUE(isLoaded<zoneform>());
    const std::string message = LastMessage().toStdString();
    EXPECT_NE(message.find("Zone No."), std::string::npos) << message;
    EXPECT_NE(message.find("\"99999\""), std::string::npos) << message;
    EXPECT_NE(message.find("a level, a dash and a number"), std::string::npos) << message;
    CancelZone(z);
    EXPECT_EQ(State(), before);
}

// What the zone window stores while a window opened from it is still open (a
// copy to all zones, the typed boxes the copy follows) is not taken back
// when that window is left without its OK.
TEST_F(TransactionTest, AZoneCopyMadeWhileTheProfileEditorIsOpenOutlivesTheEditor)
{
    StartOnSmallOffice();
    zoneform& z = OpenZone(1);
    occupprof& p = OpenProfileEditor(z, 14);
    Retype(z.zone(13), "1.5");
    Click(&z.copyall(kCopyFields));
    Flush();
    ASSERT_TRUE(isLoaded<occupprof>());
    EXPECT_EQ(TrimBlanks(G().ZoneTable[13][2]), "1.5");
    p.close();
    Flush();
    EXPECT_EQ(TrimBlanks(G().ZoneTable[13][2]), "1.5");
    Click(z.okey);
    Flush();
    ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage().toStdString();
    EXPECT_EQ(TrimBlanks(G().ZoneTable[13][1]), "1.5");
    EXPECT_EQ(TrimBlanks(G().ZoneTable[13][2]), "1.5");
    // The zone window's Cancel still takes back the copy made inside it.
    zoneform& again = OpenZone(1);
    OpenProfileEditor(again, 14);
    Retype(again.zone(13), "2.5");
    Click(&again.copyall(kCopyFields));
    Flush();
    CancelZone(again);
    EXPECT_EQ(TrimBlanks(G().ZoneTable[13][2]), "1.5");
}

// A window opened after another keeps its own opening to take back: typing
// in the older window, which stores nothing, does not make the younger
// one's Cancel keep what it read when it opened (the run window reads the
// seed of the project's file; the project had the last run's).
TEST_F(TransactionTest, TypingThatStoresNothingLeavesAYoungerWindowsCancelWhole)
{
    Start();
    OpenSample(Main(), "Small-Office-IP.inp");
    G().WeatherSeed = ".1234567";
    const std::string before = State();
    Main().economicsdata_Click();
    ASSERT_TRUE(isLoaded<Economicsform>());
    Economicsform& e = form<Economicsform>();
    ShowRunWindow();
    ASSERT_TRUE(isLoaded<runsim>());
    ASSERT_NE(G().WeatherSeed, ".1234567") << "the run window reads the file's seed";
    e.economics(0).setFocus();
    e.economics(0).end(false);
    QTest::keyClicks(&e.economics(0), "1");
    LeaveBy<runsim>(form<runsim>().Command2);
    EXPECT_EQ(G().WeatherSeed, ".1234567");
    Click(e.Cancel);
    Flush();
    ExpectStateIs(before);
}

// A project opened while a window of the last one is still open (the main
// window shown again from a results window, or beside the 90.1 version
// list) is the project from then on: that window's way out does not put the
// last project's tables back over it.
TEST_F(TransactionTest, AProjectOpenedMeanwhileOutlivesTheWayOutOfAnOlderWindow)
{
    StartOnSmallOffice();
    struct Case {
        const char* name;
        std::function<void()> open, leave;
    };
    const Case cases[] = {
        {"economics, Cancel", [this] { Main().economicsdata_Click(); },
         [this] { Click(form<Economicsform>().Cancel); }},
        {"90.1 version list, a version picked, the close box",
         [this] {
             Main().EnergyStandard_Click(1);
             Click(&form<ASHRAE901>().Option1(G().EnergyCode == 1 ? 1 : 0));
         },
         [] { form<ASHRAE901>().close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        Main().show();
        OpenSample(Main(), "Office-Multilevel-IP.inp");
        SettleZoneList();
        const std::string opened = State();
        c.leave();
        Flush();
        ExpectStateIs(opened);
        OpenSample(Main(), "Small-Office-IP.inp");
        SettleZoneList();
    }
    // A new project begun meanwhile, the same.
    Main().economicsdata_Click();
    Main().show();
    dialogs.queueAnswer(msg::Yes);
    Main().newitem_Click();
    const std::string fresh = State();
    Click(form<Economicsform>().Cancel);
    Flush();
    ExpectStateIs(fresh);
}

// Two windows opened from the main window, one beside the other (the main
// window shown again from a results window while Economics is open): what
// the younger one's OK stores is not taken back by the older one's Cancel,
// and the older one's Cancel still takes back its own typing.
TEST_F(TransactionTest, AWindowsOkOutlivesTheCancelOfAnotherOpenedBeforeIt)
{
    StartOnSmallOffice();
    Economicsform& e = OpenFromMain<Economicsform>(Main().economicsdata);
    Retype(e.economics(0), "0.3");
    ShowMainBeside();
    projectinfo& p = OpenFromMain<projectinfo>(Main().projectinformation);
    Retype(p.projectid(ProjectField::Name), "Renamed Office");
    Click(p.OK);
    Flush();
    ASSERT_FALSE(isLoaded<projectinfo>()) << LastMessage().toStdString();
    const std::string afterOk = State();
    ASSERT_NE(afterOk.find("Renamed Office"), std::string::npos);
    LeaveBy<Economicsform>(e.Cancel);
    ExpectStateIs(afterOk);
}

// One window's draft is not another's: a copy to all zones made in a zone
// window opened from the main window while Economics is open is taken back
// by the zone window's close box, and Economics' Cancel after it does not
// bring it back (nor does it take back anything of its own).
TEST_F(TransactionTest, ADraftTakenBackStaysTakenBackWhenAnotherWindowIsCancelled)
{
    StartOnSmallOffice();
    const std::string before = State();
    Economicsform& e = OpenFromMain<Economicsform>(Main().economicsdata);
    ShowMainBeside();
    zonename& list = OpenFromMain<zonename>(Main().zonedescription);
    list.MSFlexGrid1->clickCell(1, 0);
    Click(list.OK);
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    Retype(z.zone(13), "1.5");
    Click(&z.copyall(kCopyFields));
    Flush();
    ASSERT_EQ(TrimBlanks(G().ZoneTable[13][2]), "1.5");
    z.close();
    Flush();
    ASSERT_FALSE(isLoaded<zoneform>());
    LeaveBy<Economicsform>(e.Cancel);
    ExpectStateIs(before);
}

// And the other way round: Project Information's Cancel takes back the
// building type's defaults, and Economics, opened beside it before that
// Cancel, does not bring them back with its own Cancel.
TEST_F(TransactionTest, ATakenBackDraftIsNotBroughtBackByAWindowOpenedBesideIt)
{
    StartOnSmallOffice();
    const std::string before = State();
    projectinfo& p = OpenFromMain<projectinfo>(Main().projectinformation);
    PickBuildingType(p);
    ASSERT_NE(State(), before);
    ShowMainBeside();
    Economicsform& e = OpenFromMain<Economicsform>(Main().economicsdata);
    LeaveBy<projectinfo>(p.Cancel);
    ExpectStateIs(before);
    LeaveBy<Economicsform>(e.Cancel);
    ExpectStateIs(before);

    // A weather form opened by Get Weather and ended (as deleting a city
    // ends it), then another opened from the main window: Project
    // Information's Cancel leaves that one open, and takes back the
    // building type all the same.
    Click(Main().projectinformation);
    PickBuildingType(form<projectinfo>());
    Click(form<projectinfo>().getweather);
    ASSERT_TRUE(isLoaded<weather>());
    form<weather>().unload();
    Flush();
    ShowMainBeside();
    Click(Main().weatherdata);
    ASSERT_TRUE(isLoaded<weather>());
    LeaveBy<projectinfo>(form<projectinfo>().Cancel);
    ASSERT_TRUE(isLoaded<weather>()) << "opened from the main window, not from Project Information";
    ExpectStateIs(before);
    Click(form<weather>().Cancel);
    Flush();
    ExpectStateIs(before);
}

// A profile editor opened over another (a profile box clicked, then another
// type from the Profiles menu) stores what it shows into its own type: the
// first editor's end must not turn the second into the first one's type.
TEST_F(TransactionTest, AProfileEditorOpenedOverAnotherStoresIntoItsOwnType)
{
    StartOnSmallOffice();
    auto profiles = [this] {
        const std::string s = State();
        return s.substr(s.find("PROFILES"), s.find("ZONES") - s.find("PROFILES"));
    };
    const std::string before = profiles();
    zoneform& z = OpenZone(1);
    OpenProfileEditor(z, ProfileZoneField(1));
    z.profile(7).trigger();
    Flush();
    ASSERT_TRUE(isLoaded<occupprof>());
    Click(form<occupprof>().okey);
    Flush();
    ASSERT_FALSE(isLoaded<occupprof>()) << LastMessage().toStdString();
    EXPECT_EQ(FirstDifference(before, profiles()), "");
    CancelZone(z);
}

// Windows opened from the zone window one beside the other (Profiles > Hot
// Water, then Envelope Properties > Wall Roof): the command that opens one
// ends the other first, by its Cancel, so each way out takes back or stores
// only its own. The picker's close box then leaves no picked row behind.
TEST_F(TransactionTest, AWindowOpenedFromTheZoneWindowEndsItsOpenSiblingFirst)
{
    StartOnSmallOffice();
    zoneform& first = OpenZone(1);
    Click(first.okey);
    Flush();
    ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage().toStdString();
    const std::string stored = State();

    zoneform& z = OpenZone(1);
    OpenProfileEditor(z, ProfileZoneField(2));
    wallwin& w = OpenPicker(z);
    EXPECT_FALSE(isLoaded<occupprof>()) << "the profile editor open beside the picker";
    const QString own = z.cellBox(kColSurfaceId, 1).text().trimmed();
    const int r = PickerRow(w, own == "6" ? " 5" : " 6");
    ASSERT_GE(r, 0);
    Click(&w.id(r));
    // What the user did next on the old program, while the editor was open.
    if (isLoaded<occupprof>())
        Click(&form<occupprof>().Pnum(G().FocusProfileNumber == 2 ? 3 : 2));
    w.close();
    Flush();
    ASSERT_FALSE(isLoaded<wallwin>());
    if (isLoaded<occupprof>())
        LeaveBy<occupprof>(form<occupprof>().okey);
    Click(z.okey);
    Flush();
    ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage().toStdString();
    ExpectStateIs(stored);
}

// One chain of editing windows stores at a time: a command that shows the
// main window (or the save dialog) beside an open chain leaves it disabled
// until the chain has ended, and brings the chain's front window back on
// top. Nothing the chain's way out takes back can then have been stored
// beside it. Each way is a click in the window it belongs to; the sketch's
// Cancel Changes answered Cancel is the next test.
TEST_F(TransactionTest, TheMainWindowShownBesideAnOpenChainWaitsUntilItEnds)
{
    StartOnSmallOffice();
    const std::string before = State();
    struct Case {
        const char* name;
        std::function<void()> beforeChain;  // a window opened before the chain
        std::function<void(projectinfo&)> showBeside;
        bool edit = true;  // a building type picked in the chain first
        std::function<QWidget*()> waiting = [] { return &form<mainmenu>(); };
        std::function<void()> afterChain = [] {};
        bool hidesWhenLeft = false;  // a panel that hides once another window is in front
    };
    const auto showResultsTable = [this] { ShowResultsTable(); };
    // The quick file panel shown first from the main window's toolbar, one
    // of its file actions clicked beside the chain: nothing opens or is
    // replaced meanwhile.
    const auto quickPanel = [this](const char* name, ClickPicture* QuikTab1::* action) {
        return Case{name,
                    [this] {
                        Click(&Main().Image7(0));
                        ASSERT_TRUE(isLoaded<QuikTab1>());
                    },
                    [this, action](projectinfo&) { Click(form<QuikTab1>().*action); },
                    true,
                    [] { return static_cast<QWidget*>(loadedForm<QuikTab1>()); },
                    [this] {
                        EXPECT_FALSE(isLoaded<oldfileform>() && form<oldfileform>().isVisible());
                        EXPECT_FALSE(isLoaded<saveinputform>() && form<saveinputform>().isVisible());
                        Click(&Main().Image7(0));
                        EXPECT_TRUE(form<QuikTab1>().isVisible() && form<QuikTab1>().isEnabled());
                        LeaveBy<QuikTab1>(form<QuikTab1>().okey);
                    },
                    true};
    };
    const Case cases[] = {
        {"Get Weather, the weather form's OK >>", [] {},
         [this](projectinfo& p) {
             Click(p.getweather);
             ASSERT_TRUE(isLoaded<weather>());
             Click(form<weather>().OK);
         }},
        {"help contents opened first, its << Main Menu",
         [this] {
             Main().contentitem->trigger();
             ASSERT_TRUE(isLoaded<HelpContents>());
             Main().show();
         },
         [this](projectinfo&) { Click(form<HelpContents>().okey); }},
        {"a results table shown first, its Main Menu", showResultsTable,
         [this](projectinfo&) {
             ASSERT_TRUE(isLoaded<tabular>());
             Click(&form<tabular>().Summary(8));
         }},
        {"Project Information's Help > Tutorial, its << Back",
         [] {},
         [this](projectinfo& p) {
             p.tutorial->trigger();
             ASSERT_TRUE(isLoaded<Learning>());
             Click(form<Learning>().okey);
         }},
        // The exit prompt, the save dialog and the run-type dialog hold the
        // main window while they wait: no chain begins beside them
        // (ADialogOfTheChainHoldsTheProgramWhileItWaits).
        quickPanel("the quick file panel shown first, its New project", &QuikTab1::Image1),
        quickPanel("the quick file panel shown first, its Open Existing Project", &QuikTab1::Image2),
        quickPanel("the quick file panel shown first, its Save Active Project", &QuikTab1::Image3),
        // Held from the chain's beginning: its Save opens nothing meanwhile.
        {"a results table shown first, its Save", showResultsTable,
         [this](projectinfo&) { Click(&form<tabular>().save(9)); }, true,
         [] { return static_cast<QWidget*>(loadedForm<tabular>()); },
         [this] {
             EXPECT_FALSE(isLoaded<saveoutform>() && form<saveoutform>().isVisible());
             LeaveBy<tabular>(&form<tabular>().Summary(8));
         }},
        {"the output chooser shown first, its Retrieve Previous Output File",
         [this] {
             Click(&Main().Image7(2));
             ASSERT_TRUE(isLoaded<ViewOutput>());
         },
         [this](projectinfo&) {
             Click(&form<ViewOutput>().View(1));
             EXPECT_FALSE(isLoaded<selectview>() && form<selectview>().isVisible())
                 << "the saved-output chooser opened beside Project Information";
         },
         true, [] { return static_cast<QWidget*>(loadedForm<ViewOutput>()); },
         [this] {
             if (isLoaded<selectview>())
                 LeaveBy<selectview>(form<selectview>().Cancel);
             form<ViewOutput>().close();
             Flush();
             EXPECT_FALSE(isLoaded<ViewOutput>());
         }},
        {"the 90.1 version list shown first, the other version picked, << Return",
         [this] {
             // Offered as on a project whose sketch has not frozen the code yet.
             Main().Image7(5).setEnabled(true);
             Click(&Main().Image7(5));
             ASSERT_TRUE(isLoaded<ASHRAE901>());
         },
         [this](projectinfo&) {
             ASHRAE901& v = form<ASHRAE901>();
             Click(&v.Option1(G().EnergyCode == 1 ? 1 : 0));
             Click(v.Return);
         },
         true, [] { return static_cast<QWidget*>(loadedForm<ASHRAE901>()); },
         [this] {
             // Held from the chain's beginning, it took no pick meanwhile.
             const int code = G().EnergyCode;
             LeaveBy<ASHRAE901>(form<ASHRAE901>().Return);
             EXPECT_EQ(G().EnergyCode, code) << "the version picked beside the chain";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.beforeChain();
        projectinfo& p = OpenFromMain<projectinfo>(Main().projectinformation);
        if (c.edit)
            PickBuildingType(p);
        c.showBeside(p);
        QApplication::processEvents();
        Flush();
        const QPointer<QWidget> beside = c.waiting();
        EXPECT_TRUE(beside) << "acted beside Project Information and closed instead of waiting";
        EXPECT_FALSE(beside && beside->isVisible() && beside->isEnabled()) << "usable beside Project Information";
        ASSERT_TRUE(isLoaded<projectinfo>());
        EXPECT_TRUE(p.isVisible());
        LeaveBy<projectinfo>(p.Cancel);
        QApplication::processEvents();
        EXPECT_TRUE(beside && (c.hidesWhenLeft || beside->isVisible()) && beside->isEnabled());
        c.afterChain();
        ExpectStateIs(before);
        EXPECT_TRUE(Main().isVisible() && Main().isEnabled());
    }
}

// The main window already usable when a chain begins (shown back by the
// catalog's Cancel beside the zone list, then a zone opened from the list)
// waits too: nothing of it can replace or save the project under the zone
// window, and it comes back when the zone window ends.
TEST_F(TransactionTest, TheMainWindowUsableBeforeAChainBeganWaitsUntilItEnds)
{
    zonename& list = ZoneListBesideTheMainWindow();
    const std::string before = State();

    ASSERT_FALSE(list.isUnloaded());
    list.MSFlexGrid1->clickCell(1, 0);
    Click(list.OK);
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    Retype(z.zone(13), "1.5");
    EXPECT_FALSE(Main().isEnabled()) << "usable beside the zone window";
    dialogs.queueAnswer(msg::Yes);
    QTest::keyClick(&Main(), Qt::Key_N, Qt::ControlModifier);
    Flush();
    EXPECT_TRUE(isLoaded<zoneform>());
    // Every key of the main window's menus, its shortcuts and its menu
    // titles' Alt+letter, then Enter and Escape: none reaches it.
    std::vector<QKeySequence> keys;
    for (const QAction* a : Main().findChildren<QAction*>())
        if (!a->shortcut().isEmpty())
            keys.push_back(a->shortcut());
    for (const QAction* a : Main().menuBar()->actions())
        if (!QKeySequence::mnemonic(a->text()).isEmpty())
            keys.push_back(QKeySequence::mnemonic(a->text()));
    keys.emplace_back(Qt::Key_Return);
    keys.emplace_back(Qt::Key_Escape);
    ASSERT_GT(keys.size(), 8u);
    std::vector<QWidget*> shown = VisibleWindows();
    std::sort(shown.begin(), shown.end());
    for (const QKeySequence& k : keys) {
        SCOPED_TRACE(k.toString().toStdString());
        dialogs.clear();
        dialogs.queueAnswer(msg::Yes);
        QTest::keySequence(&Main(), k);
        QApplication::processEvents();
        Flush();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        std::vector<QWidget*> now = VisibleWindows();
        std::sort(now.begin(), now.end());
        EXPECT_TRUE(now == shown) << "a window came or went beside the zone window";
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 0);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    ASSERT_TRUE(isLoaded<zoneform>());
    LeaveBy<zoneform>(z.Cancel);
    ExpectStateIs(before);
    EXPECT_TRUE(Main().isEnabled()) << "held after the zone window ended";
}

// The other way round: the zone list usable beside the main window, the
// sketch opened from the main window. The list waits until the sketch
// ends, so no zone opens beside the drawing it may convert (the walk found
// a zone's daylighting moved to another zone that way).
TEST_F(TransactionTest, AWindowUsableBeforeAChainBeganWaitsUntilItEnds)
{
    zonename& list = ZoneListBesideTheMainWindow();
    ASSERT_TRUE(list.isVisible() && list.isEnabled());
    const std::string before = State();

    DrawForm& d = OpenFromMain<DrawForm>(Main().buildingsketch);
    EXPECT_FALSE(list.isEnabled()) << "the zone list usable beside the sketch";
    list.MSFlexGrid1->clickCell(1, 0);
    Click(list.OK);
    EXPECT_FALSE(isLoaded<zoneform>()) << "a zone opened beside the sketch";
    if (isLoaded<zoneform>())
        LeaveBy<zoneform>(form<zoneform>().Cancel);
    CancelChanges(d);
    ExpectStateIs(before);
    EXPECT_TRUE(list.isVisible() && list.isEnabled()) << "held after the sketch ended";
}

// Held beside a chain, the main window stays held whoever enables it (the
// walk found it usable beside Project Information after a sample dialog
// opened before the chain ended): only the chain's end releases it.
TEST_F(TransactionTest, TheMainWindowHeldBesideAChainStaysHeldUntilTheChainEnds)
{
    StartOnSmallOffice();
    projectinfo& p = OpenFromMain<projectinfo>(Main().projectinformation);
    Main().show();
    ASSERT_FALSE(Main().isEnabled());
    // As the end of a dialog the main window opened before the chain gives
    // it back.
    Main().setEnabled(true);
    EXPECT_FALSE(Main().isEnabled()) << "given back beside Project Information";
    LeaveBy<projectinfo>(p.Cancel);
    EXPECT_TRUE(Main().isEnabled());
}

// A window waiting beside an open chain is disabled, yet a window manager
// still offers its close box. Closing it does nothing until the chain ends:
// no exit begins, no window comes or goes, nothing is stored beside the
// chain; once the chain has ended the window is usable again.
TEST_F(TransactionTest, AWindowWaitingBesideAChainIgnoresItsCloseBox)
{
    struct Case {
        const char* name;
        std::function<void()> beforeChain;  // the program started, the window shown
        std::function<void()> openChain;    // the chain begun beside it, a value typed
        std::function<QWidget*()> closed;
        std::function<void()> endChain;     // every chain window left without OK
        bool hidesWhenLeft = false;         // a panel that hides once another window is in front
    };
    const auto projectInfo = [this] { PickBuildingType(OpenFromMain<projectinfo>(Main().projectinformation)); };
    const auto cancelProjectInfo = [this] { LeaveBy<projectinfo>(form<projectinfo>().Cancel); };
    const auto zoneFromList = [this] {
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(1, 0);
        Click(list.OK);
        ASSERT_TRUE(isLoaded<zoneform>());
        Retype(form<zoneform>().zone(13), "1.5");
    };
    const auto cancelZone = [this] { CancelZone(form<zoneform>()); };
    const auto sketch = [this] { OpenFromMain<DrawForm>(Main().buildingsketch); };
    const auto cancelSketch = [this] { CancelChanges(form<DrawForm>()); };
    // A window the main window shows, the main window kept in view.
    const auto fromMain = [this](std::function<QWidget*()> command) {
        return [this, command] {
            StartOnSmallOffice();
            command()->setEnabled(true);  // the 90.1 list as on a project whose sketch left it offered
            Click(command());
            Main().show();
        };
    };
    const Case cases[] = {
        {"the main window, usable beside the zone list, a zone opened from the list",
         [this] { ZoneListBesideTheMainWindow(); }, zoneFromList, [this] { return &Main(); }, cancelZone},
        {"the zone list, usable beside the main window, the sketch opened from it",
         [this] { ZoneListBesideTheMainWindow(); }, sketch, [] { return &form<zonename>(); }, cancelSketch},
        {"the start-up window, the weather form opened on a new project",
         [this] {
             Start();
             form<mainform>().show();
         },
         [this] {
             weather& w = OpenFromMain<weather>(Main().weatherdata);
             PickOtherCity(w);
         },
         [] { return &form<mainform>(); }, [this] { LeaveBy<weather>(form<weather>().Cancel); }},
        {"a results table",
         [this] {
             StartOnSmallOffice();
             ShowResultsTable();
         },
         projectInfo, [] { return &form<tabular>(); }, cancelProjectInfo},
        {"the help contents",
         [this] {
             StartOnSmallOffice();
             Main().contentitem->trigger();
             Main().show();
         },
         projectInfo, [] { return &form<HelpContents>(); }, cancelProjectInfo},
        {"the quick file panel", fromMain([this] { return &Main().Image7(0); }), projectInfo,
         [] { return &form<QuikTab1>(); }, cancelProjectInfo, true},
        {"the output chooser", fromMain([this] { return &Main().Image7(2); }), projectInfo,
         [] { return &form<ViewOutput>(); }, cancelProjectInfo},
        {"the 90.1 version list", fromMain([this] { return &Main().Image7(5); }), projectInfo,
         [] { return &form<ASHRAE901>(); }, cancelProjectInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRegistry::unloadAll();
        calls.clear();
        c.beforeChain();
        const QPointer<QWidget> closed = c.closed();
        ASSERT_TRUE(closed && closed->isVisible());
        const bool usable = closed->isEnabled();  // the start-up window is not, once begun
        const std::string before = State();
        c.openChain();
        ASSERT_FALSE(ChainWindows().empty());
        ASSERT_FALSE(closed->isEnabled()) << "usable beside the chain";
        const QPointer<Form> front = ChainWindows().back();
        std::vector<QWidget*> shown = VisibleWindows();
        dialogs.clear();
        // The title bar's close box, as the window manager delivers it.
        EXPECT_FALSE(closed->close());
        QApplication::processEvents();
        Flush();
        EXPECT_TRUE(closed && (c.hidesWhenLeft || closed->isVisible())) << "closed beside the chain";
        std::vector<QWidget*> now = VisibleWindows();
        if (c.hidesWhenLeft) {
            shown.erase(std::remove(shown.begin(), shown.end(), closed.data()), shown.end());
            now.erase(std::remove(now.begin(), now.end(), closed.data()), now.end());
        }
        std::sort(shown.begin(), shown.end());
        std::sort(now.begin(), now.end());
        EXPECT_TRUE(now == shown) << "a window came or went beside the chain";
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 0);
        ASSERT_TRUE(front && !front->isUnloaded());
        EXPECT_TRUE(front->isEnabled());
        c.endChain();
        QApplication::processEvents();
        Flush();
        ExpectStateIs(before);
        EXPECT_TRUE(closed && closed->isEnabled() == usable) << "held after the chain ended";
    }
}

// The sketch's Cancel Changes answered Cancel keeps the sketch as it was and
// opens nothing beside it.
TEST_F(TransactionTest, CancelChangesAnsweredCancelLeavesTheSketchAlone)
{
    StartOnSmallOffice();
    DrawForm& f = OpenSketch();
    const std::string before = State();
    dialogs.queueAnswer(msg::Cancel);  // "Drawing will revert to original status!"
    f.finish->trigger();
    QApplication::processEvents();
    Flush();
    ASSERT_TRUE(isLoaded<DrawForm>());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(isLoaded<mainmenu>() && Main().isVisible()) << "the main window beside the open sketch";
    ExpectStateIs(before);
    CancelChanges(f);
}

// The exit prompt, shown while a window holds a value typed and not stored
// (the main window's exit waits while a window is open, but the prompt does
// not rely on it), names that window before it saves or ends: Cancel goes
// back to it, the file and the program as they were; No leaves it as its
// Cancel does, and the saved file keeps nothing of it.
TEST_F(TransactionTest, TheExitPromptNamesAWindowWithValuesNotStored)
{
    StartOnSmallOffice();
    const fs::path file = jobs_ / "office.inp";
    Save(file, false);
    const std::string saved = ReadAll(file);
    Economicsform& e = OpenFromMain<Economicsform>(Main().economicsdata);
    Retype(e.economics(0), "0.3");
    Main().exititem->trigger();
    ASSERT_TRUE(isLoaded<warning>());
    dialogs.clear();
    dialogs.queueAnswer(msg::Cancel);
    Click(form<warning>().okey);
    Flush();
    ASSERT_FALSE(dialogs.messages().empty()) << "no question before the save";
    EXPECT_TRUE(dialogs.messages().front().text.contains(e.caption())) << dialogs.messages().front().text.toStdString();
    EXPECT_TRUE(isLoaded<Economicsform>());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 0);
    EXPECT_EQ(ReadAll(file), saved);

    Main().exititem->trigger();
    dialogs.clear();
    dialogs.queueAnswer(msg::No);
    Click(form<warning>().okey);
    Flush();
    EXPECT_FALSE(isLoaded<Economicsform>());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 1);
    EXPECT_EQ(ReadAll(file), saved) << "the value typed in Economics was saved";
}

// The exit prompt's Yes to the windows still open presses each one's OK,
// innermost first, before the save: the file holds what pressing them by
// hand would have stored (the profile editor's value reaches the file only
// if the editor's OK comes before the zone window's). An OK that refuses
// stops the exit with its window open and its message shown: nothing is
// saved and the program goes on.
TEST_F(TransactionTest, TheExitPromptCanStoreTheOpenWindowsByTheirOk)
{
    const fs::path file = jobs_ / "office.inp";
    // Zone 1 from the main window by clicks, its name typed, then its
    // profile editor and another profile picked in it.
    auto editChain = [this](const QString& lighting) {
        Click(Main().zonedescription);
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(1, 0);
        Click(list.OK);
        ASSERT_TRUE(isLoaded<zoneform>());
        zoneform& z = form<zoneform>();
        Retype(z.zone(2), "Stored At Exit");
        if (!lighting.isEmpty())
            Retype(z.zone(13), lighting);
        occupprof& p = OpenProfileEditor(z, 14);
        Click(&p.Pnum(G().FocusProfileNumber == 9 ? 8 : 9));
    };
    auto startSaved = [this, &file] {
        FormRegistry::unloadAll();
        calls.clear();
        StartOnSmallOffice();
        Save(file, false);
    };

    // The windows left open, the exit prompt shown before them; its OK,
    // the question answered Yes.
    auto exitStoringThem = [&](const QString& lighting) {
        Main().exititem->trigger();
        ASSERT_TRUE(isLoaded<warning>());
        editChain(lighting);
        dialogs.clear();
        dialogs.queueAnswer(msg::Yes);
        Click(form<warning>().okey);
        Flush();
        QApplication::processEvents();
    };

    // By hand: the editor's OK, then the zone window's.
    startSaved();
    const std::string original = ReadAll(file);
    editChain("");
    LeaveBy<occupprof>(form<occupprof>().okey);
    LeaveBy<zoneform>(form<zoneform>().okey);
    const fs::path byHand = jobs_ / "byhand.inp";
    WriteProjectFile(G(), byHand, G().UnitsFlag);
    const std::string expected = ReadAll(byHand);
    ASSERT_NE(expected.find("Stored At Exit"), std::string::npos);
    const auto profiles = [](const std::string& s) {
        return s.substr(s.find("PROFILES"), s.find("ZONES") - s.find("PROFILES"));
    };
    ASSERT_NE(profiles(expected), profiles(original)) << "the editor's pick stores nothing";

    // The same windows stored by the exit prompt.
    startSaved();
    exitStoringThem("");
    ASSERT_FALSE(dialogs.messages().empty()) << "no question before the save";
    const ShownBox question = dialogs.messages().front();
    EXPECT_EQ(question.style & 7, msg::YesNoCancel);
    EXPECT_TRUE(question.text.contains("Yes: store them")) << question.text.toStdString();
    EXPECT_FALSE(isLoaded<occupprof>());
    EXPECT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(FirstDifference(expected, ReadAll(file)), "");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 1);

    // The zone window's OK refused (a lighting power the run refuses): the
    // exit stops there, the file as it was.
    startSaved();
    const std::string before = State();
    const std::string saved = ReadAll(file);
    exitStoringThem("12345.678");
    EXPECT_TRUE(LastMessage().contains("12345.678")) << LastMessage().toStdString();
    ASSERT_TRUE(isLoaded<zoneform>());
    EXPECT_TRUE(form<zoneform>().isVisible());
    EXPECT_FALSE(isLoaded<occupprof>()) << "the editor's OK not pressed first";
    EXPECT_FALSE(isLoaded<warning>());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 0);
    EXPECT_EQ(FirstDifference(saved, ReadAll(file)), "");
    // The zone window's Cancel takes back the editor's store with its own.
    CancelZone(form<zoneform>());
    ExpectStateIs(before);
}

// The sketch's file dialogs refused or cancelled write nothing into the
// working files: Save Dwg writes neither the zone name typed in the sketch
// nor a grid the Drawing Sheet Setup chose; Load Dwg of a file that is no
// drawing, or of a file that is not there, replaces nothing. What the
// sketch holds stays its draft, and the sketch still shows it.
TEST_F(TransactionTest, ARefusedOrCancelledSketchFileDialogWritesNoWorkingFile)
{
    StartOnSmallOffice();
    {
        std::ofstream out(jobs_ / "notes.wri", std::ios::binary);
        out << "Meeting notes, not a drawing\r\n";
    }
    auto working = [this] {
        std::string s = State();
        for (const fs::path& p : ListMatches(AppPath("\\sketch\\bld_mtx.i*")))
            s += "\n=== " + p.filename().string() + "\n" + ReadAll(p);
        return s;
    };
    // Save Dwg with this name, or Load Dwg of this file, refused.
    auto saveDwg = [this](DrawForm& f, const QString& name) {
        f.SaveItem->trigger();  // File > Save Dwg
        ASSERT_TRUE(isLoaded<SaveForm>());
        SaveForm& s = form<SaveForm>();
        s.FilenameBox->setText(name);
        Click(s.okbutton);
        Flush();
    };
    auto cancelSave = [this] {
        if (isLoaded<SaveForm>())
            Click(form<SaveForm>().CancelButton);
    };
    auto loadDwg = [this](DrawForm& f, const QString& name) {
        f.LoadItem->trigger();  // File > Load Dwg
        ASSERT_TRUE(isLoaded<LoadForm>());
        LoadForm& load = form<LoadForm>();
        ASSERT_EQ(load.files->setFolder(QString::fromStdString(jobs_.string())), 0);
        load.files->setFileName(name);
        Click(load.okbutton);
        Flush();
    };
    auto cancelLoad = [this] {
        if (LoadForm* load = loadedForm<LoadForm>(); load != nullptr && load->isVisible())
            Click(load->CancelButton);
    };
    auto typeY = [this](DrawForm& f) { Retype(*f.znname[0], "Y"); };
    struct Case {
        const char* name;
        std::function<void(DrawForm&)> edit;
        std::function<void(DrawForm&, const QString&)> refused;
        QString fileName;
        std::function<void()> cancel;
        QString shown;  // the first zone's name the sketch still shows
    };
    const Case cases[] = {
        {"\"Y\" typed as the first zone's name, Save Dwg as \".\"", typeY, saveDwg, ".", cancelSave, "Y"},
        {"Drawing Sheet Setup 270, Save Dwg with a 300-character name",
         [this](DrawForm& f) {
             dialogs.queueText("270");
             f.Dwg_Scale->trigger();
         },
         saveDwg, QString(300, QChar('a')), cancelSave, ""},
        {"\"Y\" typed, Load Dwg of a file that is no drawing", typeY, loadDwg, "notes.wri", cancelLoad, "Y"},
        {"\"Y\" typed, Load Dwg of a file that is not there", typeY, loadDwg, "gone.wri", cancelLoad, "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawForm& f = OpenSketch();
        const std::string before = working();
        const QString name = f.znname[0]->text();
        c.edit(f);
        dialogs.clear();
        c.refused(f, c.fileName);
        EXPECT_FALSE(dialogs.messages().empty()) << "not refused";
        EXPECT_EQ(FirstDifference(before, working()), "");
        c.cancel();
        Flush();
        EXPECT_EQ(FirstDifference(before, working()), "");
        ASSERT_TRUE(isLoaded<DrawForm>());
        EXPECT_EQ(form<DrawForm>().znname[0]->text(), c.shown.isEmpty() ? name : c.shown) << "the sketch's draft lost";
        CancelChanges(form<DrawForm>());
    }
}

// A file dialog, the Save Output form, the run-type dialog and the exit
// prompt hold the program while they wait for their answer, as a window of
// the chain does: what the user does meanwhile in the window the dialog was
// opened from (its steps, its keys, its close box) does nothing, the dialog
// stands over that window, Escape answers it as its Cancel, and that window
// has the keyboard back when it goes.
TEST_F(TransactionTest, ADialogOfTheChainHoldsTheProgramWhileItWaits)
{
    const auto key = [](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // A key goes to the window the user sees in front: one held behind a
        // dialog is brought forward by the click that would give it the keys.
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w, 500);
        QTest::keyClick(w, k, m);
        QApplication::processEvents();
        Flush();
    };
    const auto mainWindow = [this]() -> QWidget* { return &Main(); };
    const auto sketch = []() -> QWidget* { return loadedForm<DrawForm>(); };
    struct Case {
        const char* name;
        std::function<void()> before;      // the program brought to where the dialog opens
        std::function<QWidget*()> open;    // the dialog opened by a click or a key; returns it
        std::function<QWidget*()> from;    // the window it was opened from
        std::function<void()> beside;      // what the user tries meanwhile
        std::function<QWidget*()> escape;  // the widget that has the keyboard for Escape
    };
    const Case cases[] = {
        {"File > Save Project File, then 7. Execute Energy Analysis", [] {},
         [&] {
             key(&Main(), Qt::Key_S, Qt::ControlModifier);
             return static_cast<QWidget*>(loadedForm<saveinputform>());
         },
         mainWindow,
         [this] {
             dialogs.queueAnswer(msg::Yes);
             dialogs.queueAnswer(msg::Yes);
             Click(Main().executerun);
             EXPECT_FALSE(isLoaded<runsim>()) << "the run window opened beside the save dialog";
             EXPECT_FALSE(isLoaded<RunOptions>()) << "the run-type dialog opened beside the save dialog";
         },
         [] { return static_cast<QWidget*>(form<saveinputform>().inputname); }},
        {"File > Open Existing Project, then the main window's close box", [] {},
         [&] {
             key(&Main(), Qt::Key_O, Qt::ControlModifier);
             return static_cast<QWidget*>(loadedForm<oldfileform>());
         },
         mainWindow,
         [this] {
             EXPECT_FALSE(Main().close()) << "the main window closed";
             QApplication::processEvents();
             EXPECT_FALSE(isLoaded<warning>() && form<warning>().isVisible()) << "the exit prompt beside the Open dialog";
         },
         [] { return static_cast<QWidget*>(form<oldfileform>().retrievefile); }},
        {"Analysis > Run with A/C after a run (the Save Output form), then File > New",
         [this] {
             G().ResultsUnsaved = 1;
             G().OutputSaved = 0;
             G().InputSaved = 1;
         },
         [&] {
             key(&Main(), Qt::Key_A, Qt::ControlModifier);
             return static_cast<QWidget*>(loadedForm<saveoutform>());
         },
         mainWindow,
         [&] {
             dialogs.queueAnswer(msg::Yes);
             key(&Main(), Qt::Key_N, Qt::ControlModifier);
             EXPECT_NE(G().StepDone[Step::Sketch], 0) << "a new project begun beside the Save Output form";
         },
         [] { return static_cast<QWidget*>(form<saveoutform>().outputname); }},
        {"the run-type dialog (the toolbar's run picture), then File > New", [] {},
         [this] {
             Click(Main().Image6);
             return static_cast<QWidget*>(loadedForm<RunOptions>());
         },
         mainWindow,
         [&] {
             dialogs.queueAnswer(msg::Yes);
             key(&Main(), Qt::Key_N, Qt::ControlModifier);
             EXPECT_NE(G().StepDone[Step::Sketch], 0) << "a new project begun beside the run-type dialog";
         },
         [] { return static_cast<QWidget*>(form<RunOptions>().Command1); }},
        {"File > Exit, then Zone Description", [] {},
         [&] {
             key(&Main(), Qt::Key_Q, Qt::ControlModifier);
             return static_cast<QWidget*>(loadedForm<warning>());
         },
         mainWindow,
         [this] {
             Click(Main().zonedescription);
             EXPECT_FALSE(isLoaded<zonename>() && form<zonename>().isVisible()) << "the zone list beside the exit prompt";
         },
         [] { return static_cast<QWidget*>(form<warning>().okey); }},
        {"File > Exit, then Weather Data", [] {},
         [&] {
             key(&Main(), Qt::Key_Q, Qt::ControlModifier);
             return static_cast<QWidget*>(loadedForm<warning>());
         },
         mainWindow,
         [this] {
             Click(Main().weatherdata);
             EXPECT_FALSE(isLoaded<weather>() && form<weather>().isVisible()) << "the weather form beside the exit prompt";
         },
         [] { return static_cast<QWidget*>(form<warning>().okey); }},
        {"File > Exit, then File > Save Project File", [] {},
         [&] {
             key(&Main(), Qt::Key_Q, Qt::ControlModifier);
             return static_cast<QWidget*>(loadedForm<warning>());
         },
         mainWindow,
         [&] {
             key(&Main(), Qt::Key_S, Qt::ControlModifier);
             EXPECT_FALSE(isLoaded<saveinputform>() && form<saveinputform>().isVisible())
                 << "the save dialog beside the exit prompt";
         },
         [] { return static_cast<QWidget*>(form<warning>().okey); }},
        {"the sketch's File > Save Dwg, then the sketch's close box", [this] { OpenSketch(); },
         [] {
             form<DrawForm>().SaveItem->trigger();
             return static_cast<QWidget*>(loadedForm<SaveForm>());
         },
         sketch,
         [] {
             EXPECT_FALSE(form<DrawForm>().close()) << "the sketch closed beside its Save Dwg dialog";
             QApplication::processEvents();
         },
         [] { return static_cast<QWidget*>(form<SaveForm>().FilenameBox); }},
        {"the sketch's File > Load Dwg, then the sketch's close box", [this] { OpenSketch(); },
         [] {
             form<DrawForm>().LoadItem->trigger();
             return static_cast<QWidget*>(loadedForm<LoadForm>());
         },
         sketch,
         [] {
             EXPECT_FALSE(form<DrawForm>().close()) << "the sketch closed beside its Load Dwg dialog";
             QApplication::processEvents();
         },
         [] { return static_cast<QWidget*>(form<LoadForm>().files->fileList()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRegistry::unloadAll();
        calls.clear();
        StartOnSmallOffice();
        Main().activateWindow();
        c.before();
        const std::string before = State();
        const QPointer<QWidget> dialog = c.open();
        ASSERT_TRUE(dialog && dialog->isVisible()) << "the dialog did not open";
        QApplication::processEvents();
        const QPointer<QWidget> from = c.from();
        ASSERT_TRUE(from && from->isVisible());
        std::vector<QWidget*> shown = VisibleWindows();
        std::sort(shown.begin(), shown.end());
        dialogs.clear();
        c.beside();
        Flush();
        EXPECT_TRUE(dialog && dialog->isVisible() && dialog->isEnabled()) << "the dialog went or waits";
        ASSERT_TRUE(from) << "the window it came from closed beside it";
        EXPECT_FALSE(from->isEnabled()) << "the window it came from takes input beside it";
        std::vector<QWidget*> now = VisibleWindows();
        std::sort(now.begin(), now.end());
        EXPECT_TRUE(now == shown) << "a window came or went beside the dialog";
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 0);
        ExpectStateIs(before);
        // Over the window it belongs to, above it on a window manager: a
        // dialog window owned by that window.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowType(), Qt::Dialog) << "the window manager is not told that it is a dialog";
        EXPECT_TRUE(dialog->windowHandle() && dialog->windowHandle()->transientParent() == from->windowHandle())
            << "the dialog is not kept above the window it came from";
        EXPECT_TRUE(from->frameGeometry().contains(dialog->frameGeometry().center()))
            << "the dialog opened away from the window it came from";
        // Escape in the dialog answers it as its Cancel.
        QWidget* box = c.escape();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        Flush();
        EXPECT_FALSE(dialog && dialog->isVisible()) << "Escape left the dialog open";
        if (dialog && dialog->isVisible())
            dialog->close();
        QApplication::processEvents();
        Flush();
        EXPECT_TRUE(from && from->isEnabled()) << "held after the dialog went";
        EXPECT_EQ(QApplication::activeWindow(), from.data()) << "the keyboard is not back where the dialog came from";
        ExpectStateIs(before);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 0);
    }
}

// Every save of the project refuses what File > Save refuses, with the same
// message, and writes nothing: the save dialog's OK however it was reached,
// the exit prompt's OK on a project with a file of its own, and on one
// without (its save dialog). The exit goes on only by No.
TEST_F(TransactionTest, EverySaveRefusesWhatFileSaveRefuses)
{
    struct Refusal {
        const char* name;
        std::function<void()> make;
    };
    const Refusal refusals[] = {
        {"a project with no sketch", [this] { G().StepDone[Step::Sketch] = 0; }},
        {"a building re-sketched, its zones not examined", [this] { G().Resketched = 1; }},
    };
    struct Path {
        const char* name;
        std::function<void(const fs::path&)> save;  // the save tried, to this file
    };
    // The save dialog's OK, the name typed and Enter pressed.
    const auto typeAndEnter = [this](const fs::path& target) {
        saveinputform* s = loadedForm<saveinputform>();
        ASSERT_TRUE(s && s->isVisible()) << "no save dialog";
        ASSERT_EQ(s->files->setFolder(QString::fromStdString(target.parent_path().string())), 0);
        Retype(*s->inputname, QString::fromStdString(target.filename().string()));
        QTest::keyClick(s->inputname, Qt::Key_Return);
        Flush();
    };
    const Path paths[] = {
        {"Execute's question \"run without saving?\" answered No: the save dialog",
         [&](const fs::path& target) {
             G().InputSaved = 0;
             dialogs.queueAnswer(msg::No);
             Main().runenergy(3).trigger();
             typeAndEnter(target);
         }},
        {"the exit prompt's OK on a project with a file",
         [this](const fs::path&) {
             Main().exititem->trigger();
             ASSERT_TRUE(isLoaded<warning>());
             Click(form<warning>().okey);
             Flush();
         }},
        {"the exit prompt's OK on a project without a file: its save dialog",
         [&](const fs::path& target) {
             G().ProjectHasFile = 0;
             Main().exititem->trigger();
             ASSERT_TRUE(isLoaded<warning>());
             Click(form<warning>().okey);
             Flush();
             if (isLoaded<saveinputform>() && form<saveinputform>().isVisible())
                 typeAndEnter(target);
         }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // What File > Save says.
        FormRegistry::unloadAll();
        calls.clear();
        StartOnSmallOffice();
        r.make();
        dialogs.clear();
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main(), 1000));
        QTest::keyClick(&Main(), Qt::Key_S, Qt::ControlModifier);
        Flush();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const ShownBox said = dialogs.messages().front();
        EXPECT_FALSE(isLoaded<saveinputform>() && form<saveinputform>().isVisible());
        for (const Path& p : paths) {
            SCOPED_TRACE(p.name);
            FormRegistry::unloadAll();
            calls.clear();
            StartOnSmallOffice();
            const fs::path own = jobs_ / "office.inp";
            Save(own, false);
            const std::string saved = ReadAll(own);
            const fs::path target = jobs_ / "other.inp";
            fs::remove(target);
            r.make();
            dialogs.clear();
            p.save(target);
            QApplication::processEvents();
            Flush();
            bool same = false;
            for (const ShownBox& b : dialogs.messages())
                same = same || (b.text == said.text && b.title == said.title);
            EXPECT_TRUE(same) << "not refused as File > Save refuses: "
                              << (dialogs.messages().empty() ? std::string("no message")
                                                             : dialogs.messages().back().text.toStdString());
            EXPECT_FALSE(fs::exists(target)) << "a new file written";
            EXPECT_EQ(ReadAll(own), saved) << "the project's own file rewritten";
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 0);
            if (saveinputform* s = loadedForm<saveinputform>(); s != nullptr && s->isVisible())
                Click(s->cancelbuttton);
            if (warning* w = loadedForm<warning>(); w != nullptr && w->isVisible())
                Click(w->Cancel);
            Flush();
        }
    }
}

// A refused name says which box it is about and what was typed, never an
// error number or the program's own folders: the sample window's name, the
// recorded-weather dialog's View on a folder and its OK on a name no file
// has.
TEST_F(TransactionTest, ARefusedFileNameNamesItsBoxAndWhatWasTyped)
{
    StartOnSmallOffice();
    const std::string before = State();
    const QString longName(300, QChar('a'));
    struct Case {
        const char* name;
        std::function<void()> act;  // ends with the refusal shown
        QString typed;              // as the message must quote it (its start, for a long one)
        QString box;
    };
    const Case cases[] = {
        {"the sample window, \".\" typed, Enter",
         [this] {
             Click(Main().Picture1);
             ASSERT_TRUE(isLoaded<SampleFileForm>());
             SampleFileForm& s = form<SampleFileForm>();
             Retype(*s.retrievefile, ".");
             QTest::keyClick(s.retrievefile, Qt::Key_Return);
         },
         ".", "Retrieved file name"},
        {"the recorded-weather dialog, a folder's name, View",
         [this] {
             selectweth& s = ChooseRecordedEpw();
             ASSERT_EQ(s.files->setFolder(QString::fromStdString((app_ / "weather").string())), 0);
             Retype(*s.Text1, "recorded");
             Click(s.View);
         },
         "recorded", "weather file name"},
        {"the recorded-weather dialog, a 300-character name, OK",
         [&] {
             selectweth& s = ChooseRecordedEpw();
             ASSERT_EQ(s.files->setFolder(QString::fromStdString((app_ / "weather").string())), 0);
             s.Text1->setText(longName);
             Click(s.OK);
         },
         longName.left(40), "weather file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        c.act();
        Flush();
        ASSERT_FALSE(dialogs.messages().empty()) << "nothing refused";
        for (const ShownBox& b : dialogs.messages()) {
            const std::string text = b.text.toStdString();
            EXPECT_FALSE(b.text.contains("Error #") || b.title.contains("Error #")) << text;
            EXPECT_FALSE(b.text.contains(QString::fromStdString(app_.string()))) << "a private path: " << text;
        }
        const ShownBox refusal = dialogs.messages().back();
        EXPECT_TRUE(refusal.text.contains("\"" + c.typed)) << "what was typed not named: " << refusal.text.toStdString();
        EXPECT_TRUE(refusal.text.contains(c.box, Qt::CaseInsensitive))
            << "the box not named: " << refusal.text.toStdString();
        // The file dialog left by Escape, as by its Cancel.
        if (selectweth* s = loadedForm<selectweth>()) {
            QTest::keyClick(s->Text1, Qt::Key_Escape);
            Flush();
            EXPECT_FALSE(isLoaded<selectweth>()) << "Escape left the recorded-weather dialog open";
        }
        for (QWidget* w : VisibleWindows())
            if (auto* f = dynamic_cast<Form*>(w); f != nullptr && f != &Main() && !f->isUnloaded())
                f->close();
        if (isLoaded<runsim>())
            unload<runsim>();
        Flush();
        ExpectStateIs(before);
    }
}

// A window that belongs to the sketch ends with it: the 3-D view after
// Cancel Changes and after << Back. The window that comes back (the main
// window) has the keyboard: its Ctrl+S opens the save dialog.
TEST_F(TransactionTest, TheSketchsOwnWindowsEndWithItAndTheKeyboardComesBack)
{
    struct Case {
        const char* name;
        std::function<void(DrawForm&)> leave;
    };
    const Case cases[] = {
        {"Cancel Changes", [this](DrawForm& d) { CancelChanges(d); }},
        {"<< Back",
         [this](DrawForm& d) {
             dialogs.queueAnswer(msg::Ok);
             d.DoneSketch->trigger();
             Flush();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRegistry::unloadAll();
        calls.clear();
        StartOnSmallOffice();
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main(), 1000));
        Click(Main().buildingsketch);
        Flush();
        ASSERT_TRUE(isLoaded<DrawForm>());
        DrawForm& d = form<DrawForm>();
        d.View3D->trigger();
        ASSERT_TRUE(isLoaded<Isometric>() && form<Isometric>().isVisible());
        d.activateWindow();
        (void)QTest::qWaitForWindowActive(&d, 1000);
        c.leave(d);
        QApplication::processEvents();
        Flush();
        ASSERT_FALSE(isLoaded<DrawForm>()) << "the sketch stayed";
        EXPECT_FALSE(isLoaded<Isometric>() && form<Isometric>().isVisible()) << "the 3-D view outlived the sketch";
        ASSERT_TRUE(Main().isVisible());
        EXPECT_EQ(QApplication::activeWindow(), &Main()) << "no window has the keyboard";
        G().Resketched = 0;  // the save rule is another test's
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &Main();
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
        Flush();
        EXPECT_TRUE(isLoaded<saveinputform>() && form<saveinputform>().isVisible()) << "Ctrl+S did nothing";
    }
}

// The results' status line names the result set it shows: after a second
// run, the new run's results, not the set saved from the first.
TEST_F(TransactionTest, TheResultsStatusLineNamesTheSetShown)
{
    StartOnSmallOffice();
    InstallEngine();
    Run();
    unload<runsim>();
    Flush();
    ShowSaveOutputFromResults();
    ASSERT_TRUE(isLoaded<saveoutform>());
    saveoutform& s = form<saveoutform>();
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    Retype(*s.outputname, "first.ot1");
    Click(s.okbutton);
    Flush();
    ASSERT_NE(G().OutputFileName.find("first.ot1"), std::string::npos) << G().OutputFileName;
    ASSERT_TRUE(fs::exists(jobs_ / "first.ot1"));

    Run();
    unload<runsim>();
    Flush();
    ShowTabulation(1);
    ASSERT_TRUE(isLoaded<tabular>());
    tabular& t = form<tabular>();
    t.show();
    QApplication::processEvents();
    EXPECT_FALSE(t.Label2->text().contains("first.ot1")) << "the second run's results named as the first's saved set: "
                                                         << t.Label2->text().toStdString();
}

// A window whose only edit is a tick holds a value not stored too: Copy to
// Zone, a zone ticked, is named by the exit prompt beside the zone window,
// and "store them" presses its OK before the zone window's, so that the file
// holds what the same OKs by hand store. (The prompt holds the program while
// it waits; here the windows were open before it.)
TEST_F(TransactionTest, TheExitPromptNamesAWindowWhoseOnlyEditIsATick)
{
    auto edit = [this] {
        zoneform& z = OpenZone(1);
        Retype(z.zone(15), "1.7");
        Click(&z.copyzone(kCopyFields));
        ASSERT_TRUE(isLoaded<copytozone>());
        QCheckBox& tick = form<copytozone>().zname(2);
        ASSERT_TRUE(tick.isVisible() && tick.isEnabled() && tick.window()->isEnabled())
            << tick.isVisible() << tick.isEnabled() << tick.window()->isEnabled();
        // On its box, at the left of a column wider than the caption.
        QTest::mouseClick(&tick, Qt::LeftButton, {}, QPoint(6, tick.height() / 2));
        ASSERT_TRUE(tick.isChecked());
    };
    // By hand: the copy's OK, then the zone window's.
    StartOnSmallOffice();
    const fs::path own = jobs_ / "office.inp";
    Save(own, false);
    edit();
    LeaveBy<copytozone>(form<copytozone>().okey);
    LeaveBy<zoneform>(form<zoneform>().okey);
    const fs::path byHand = jobs_ / "byhand.inp";
    WriteProjectFile(G(), byHand, G().UnitsFlag);
    const std::string expected = ReadAll(byHand);

    FormRegistry::unloadAll();
    calls.clear();
    StartOnSmallOffice();
    Save(own, false);
    edit();
    Main().exititem->trigger();
    ASSERT_TRUE(isLoaded<warning>());
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    Click(form<warning>().okey);
    Flush();
    QApplication::processEvents();
    ASSERT_FALSE(dialogs.messages().empty()) << "no question before the save";
    const QString question = dialogs.messages().front().text;
    EXPECT_TRUE(question.contains("Copy to Zone")) << question.toStdString();
    EXPECT_EQ(FirstDifference(expected, ReadAll(own)), "");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 1);
}

// The weather form open with another city picked when the exit prompt is
// answered OK and "store them": the city is stored as the form's OK stores
// it, and the exit goes on: the file is saved with it and the program ends.
TEST_F(TransactionTest, TheExitPromptStoresTheWeatherFormAndGoesOn)
{
    StartOnSmallOffice();
    const fs::path own = jobs_ / "office.inp";
    Save(own, false);
    fs::copy_file(own, jobs_ / "before.inp");
    weather& w = OpenFromMain<weather>(Main().weatherdata);
    QTest::mouseClick(w.Combo3, Qt::LeftButton);
    PickOtherCity(w);
    const std::string city = w.Combo3->currentText().toStdString();
    Main().exititem->trigger();
    ASSERT_TRUE(isLoaded<warning>());
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    Click(form<warning>().okey);
    Flush();
    QApplication::processEvents();
    Flush();
    ASSERT_FALSE(dialogs.messages().empty()) << "no question before the save";
    EXPECT_TRUE(dialogs.messages().front().text.contains(w.caption().left(12))) << dialogs.messages().front().text.toStdString();
    EXPECT_FALSE(isLoaded<weather>() && form<weather>().isVisible()) << "the weather form came back";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "endProgram"), 1) << "the exit did not go on";
    EXPECT_NE(ValueOf(own, "Location"), ValueOf(jobs_ / "before.inp", "Location")) << "the city picked was not saved";
    EXPECT_NE(ReadAll(own).find(city.substr(0, 10)), std::string::npos) << city;
}
