// The project in hand through Open, Sample, Save and Exit: a refused file
// changes nothing, a save is one Open accepts, paths keep their characters,
// and no window closes onto a hidden main window. Each session is driven
// through the real windows and the saved project is compared before and
// after.
#include "keeping_fixture.h"

#include "gui/base/filepanel.h"
#include "gui/base/forms.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/project/indices.h"
#include "gui/project/loaders.h"
#include "gui/project/projwriter.h"
#include "gui/results/selectview.h"
#include "gui/sketch/canvasmouse.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketchfiledialogs.h"

#include <set>
#include <functional>
#include <map>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class InHandTest : public KeepingTest {
protected:
    // The Small Office sample with three demand-charge steps entered in the
    // schedule window, saved as file (named in the jobs folder).
    mainmenu& DemandProject(fs::path& file, const char* name)
    {
        mainmenu& m = Start();
        file = jobs_ / name;
        OpenSample(m, "Small-Office-IP.inp");
        EnterDemandSteps(m);
        EXPECT_EQ(G().DemandStepCount, 3);
        Save(file, false);
        return m;
    }

    // The working folder's zone surface files with their bytes.
    std::map<std::string, std::string> ZoneFiles()
    {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(app_ / "temp"))
            if (e.path().extension() == ".zon")
                out[e.path().filename().string()] = ReadAll(e.path());
        return out;
    }
};

}  // namespace

// A refused Open or Sample (a damaged file, a mistyped name, a mistyped
// sample) leaves the project, its working files and the main window as they
// were: saved again, the file is the same bytes.
TEST_F(InHandTest, ARefusedOpenChangesNothing)
{
    fs::path file;
    mainmenu& m = DemandProject(file, "demand.inp");
    const std::string before = ReadAll(file);
    ASSERT_NE(Labelled(file, "DemChgRate").at(0).find("50"), std::string::npos);
    // A copy cut in the zones: the reader refuses it.
    const std::string whole = ReadAll(file);
    {
        std::ofstream cut(jobs_ / "cut.inp", std::ios::binary);
        cut << whole.substr(0, whole.find("ZONES") + 200);
    }
    const auto zonesBefore = ZoneFiles();
    ASSERT_FALSE(zonesBefore.empty());
    const int primed = G().WeatherFormPrimed;
    const int pending = G().ZoneDefaultsPending[1];

    struct Case {
        const char* name;
        bool sample;
        const char* typed;
    };
    for (const Case& c : {Case{"damaged file", false, "cut.inp"}, Case{"mistyped name", false, "demnd"},
                          Case{"mistyped sample", true, "Smal-Office-IP.inp"}}) {
        SCOPED_TRACE(c.name);
        ProjectFileDialog* d = nullptr;
        if (c.sample) {
            m.Picture1_Click();
            d = &form<SampleFileForm>();
        } else {
            m.retrieveitem_Click();
            d = &form<oldfileform>();
            ASSERT_EQ(form<oldfileform>().files->setFolder(QString::fromStdString(jobs_.string())), 0);
        }
        QTest::keyClicks(d->retrievefile, c.typed);
        QTest::keyClick(d->retrievefile, Qt::Key_Return);
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(m.isEnabled());
        QTest::mouseClick(d->CancelButton, Qt::LeftButton);
        EXPECT_TRUE(m.isEnabled());
        EXPECT_TRUE(m.isVisible());
        dialogs.clear();

        EXPECT_EQ(G().DemandStepCount, 3);
        EXPECT_EQ(TrimBlanks(G().DemandStepKw[3]), "50");
        EXPECT_EQ(G().ProjectFilePath, PathText(file));
        EXPECT_EQ(G().WeatherFormPrimed, primed);
        EXPECT_EQ(G().ZoneDefaultsPending[1], pending);
        EXPECT_EQ(ZoneFiles(), zonesBefore);
        Save(file, false);
        EXPECT_EQ(ReadAll(file), before);
    }
}

// A save whose file Open would refuse keeps the old file and names the
// window and field that hold the bad value.
TEST_F(InHandTest, SaveKeepsTheOldFileWhenOpenWouldRefuseTheNewOne)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path file = jobs_ / "office.inp";
    Save(file, false);
    const std::string before = ReadAll(file);
    // A construction year no editor would take, as a damaged table holds it.
    G().ProjectRecord[6] = "20X0";
    ShowSaveProject();
    saveinputform& s = form<saveinputform>();
    s.okbutton_Click();  // the name box holds the project's path; Yes to replace
    ASSERT_FALSE(dialogs.messages().empty());
    const QString text = dialogs.messages().back().text;
    EXPECT_EQ(dialogs.messages().back().title, "Project not saved");
    EXPECT_TRUE(text.contains("Project Information, field \"Con. Year\"")) << text.toStdString();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(ReadAll(file), before);
    // Nothing of the check is left beside the file and its record.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(jobs_))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"office.inp", "office.who"}));

    // Exit -> OK says so too, keeps the file and the program.
    s.cancelbuttton_Click();
    dialogs.clear();
    ShowExitPrompt();
    form<warning>().okey_Click();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.messages().back().text.contains("Con. Year"));
    EXPECT_FALSE(Called("endProgram"));
    EXPECT_EQ(ReadAll(file), before);
}

// Paths keep their characters from the dialogs to the files: Save As,
// Open, the exit prompt's OK and the open dialog's start folder, with an
// accented name and a CJK one.
TEST_F(InHandTest, PathsKeepTheirCharacters)
{
    for (const std::string& name : {std::string("caf\u00e9"), std::string("\u8bbe\u8ba1\u65b9\u6848")}) {
        SCOPED_TRACE(name);
        mainmenu& m = Start();
        OpenSample(m, "Small-Office-IP.inp");
        const fs::path folder = jobs_ / (name + " jobs");
        fs::create_directories(folder);
        const fs::path file = folder / (name + ".inp");
        Save(file, false);
        EXPECT_EQ(G().ProjectFilePath, file.string());
        const std::string saved = ReadAll(file);

        // Open starts in the project's folder and reads the file back.
        m.retrieveitem_Click();
        oldfileform& o = form<oldfileform>();
        EXPECT_EQ(o.files->folder().toStdString(), folder.string());
        EXPECT_TRUE(o.files->fileNames().contains(QString::fromStdString(name + ".inp")));
        o.CancelButton_Click();
        Open(m, file);
        EXPECT_EQ(G().ProjectFilePath, file.string());
        EXPECT_EQ(G().ZoneDefaultsPending[1], 0);

        // An edit, then Exit -> OK: the prompt names the file, the edit goes
        // into it and no other file appears.
        G().ProjectRecord[2] = "Edited description";
        ShowExitPrompt();
        EXPECT_EQ(form<warning>().Label2->text().toStdString(), file.string() + " ?");
        form<warning>().okey_Click();
        EXPECT_TRUE(Called("endProgram"));
        const std::string after = ReadAll(file);
        EXPECT_NE(after, saved);
        EXPECT_NE(after.find("Proj.Desc Edited description"), std::string::npos);
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{name + ".inp", name + ".who"}));
        TearDown();
        SetUp();
    }
}

// New leaves nothing of the project in hand, and a project with no
// location is saved by no path: the exit prompt's OK refuses it as File >
// Save does, before any save dialog, and writes nothing.
TEST_F(InHandTest, NewLeavesNothingOfTheLastProjectAndNoPathSavesItWithoutALocation)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    ASSERT_EQ(G().ZoneCount, 5);
    dialogs.queueAnswer(msg::Yes);
    m.newitem_Click();
    EXPECT_EQ(G().ZoneCount, 0);
    for (std::size_t z = 1; z <= 5; ++z) {
        EXPECT_EQ(G().ZoneFileIds[z], "") << z;
        EXPECT_EQ(G().ZoneTable[4][z], "") << z;
        EXPECT_EQ(G().ZoneSurfaceCount[z], 0) << z;
        EXPECT_EQ(G().SurfaceGlassAreas[z][1], 0) << z;
    }
    EXPECT_EQ(G().LevelCount, 0);

    dialogs.clear();
    ShowExitPrompt();
    ASSERT_TRUE(isLoaded<warning>());
    form<warning>().okey_Click();
    EXPECT_FALSE(isLoaded<saveinputform>() && form<saveinputform>().isVisible());
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().title, "Weather Data");
    EXPECT_EQ(dialogs.messages().back().text, "Please enter the weather data before saving the input file.");
    EXPECT_FALSE(fs::exists(jobs_ / "new.inp"));
    EXPECT_TRUE(fs::is_empty(jobs_));
}

namespace {

// The project tables that differ between a and b, by name.
std::string DifferingTables(const ProjectGlobals& a, const ProjectGlobals& b)
{
    std::string out;
#define KV_COMPARE(member) \
    if (!(a.member == b.member)) \
        out += std::string(" ") + #member;
    KV_COMPARE(ProjectFilePath) KV_COMPARE(ProjectTitle) KV_COMPARE(ProjectRecord) KV_COMPARE(BuildingType)
    KV_COMPARE(EnergyCode) KV_COMPARE(OrientationText) KV_COMPARE(BuildingRotation) KV_COMPARE(SketchFloorArea)
    KV_COMPARE(BuildingFloorArea) KV_COMPARE(CityKey) KV_COMPARE(LocationState) KV_COMPARE(CurrentState)
    KV_COMPARE(CurrentCity) KV_COMPARE(CurrentRegion) KV_COMPARE(EconomicsRecord) KV_COMPARE(DemandStepKw)
    KV_COMPARE(WeatherLines) KV_COMPARE(ClimateZone) KV_COMPARE(DesignTemps) KV_COMPARE(StationWmo)
    KV_COMPARE(WallRowUsed) KV_COMPARE(WallIds) KV_COMPARE(WallDescriptions) KV_COMPARE(WallUFactors)
    KV_COMPARE(WindowRowUsed) KV_COMPARE(WindowIds) KV_COMPARE(WindowShgcs) KV_COMPARE(OccupancyProfileNames)
    KV_COMPARE(OccupancyProfileHours) KV_COMPARE(LightingProfileHours) KV_COMPARE(ZoneCount)
    KV_COMPARE(ZoneFileIds) KV_COMPARE(ZoneLabels) KV_COMPARE(ZoneAreas) KV_COMPARE(ZoneAreaPerPerson)
    KV_COMPARE(ZoneNatVent) KV_COMPARE(ZoneDaylight) KV_COMPARE(ZoneEconomizer) KV_COMPARE(ZoneTable)
    KV_COMPARE(ZoneSurfaceCount) KV_COMPARE(SurfaceIds) KV_COMPARE(SurfaceAreas) KV_COMPARE(SurfaceGlassAreas)
    KV_COMPARE(SurfaceSillHeights) KV_COMPARE(ZoneElevWindowFraction) KV_COMPARE(SizerWindowPercent)
    KV_COMPARE(ElevWindowFraction) KV_COMPARE(LevelCount) KV_COMPARE(LevelFloors) KV_COMPARE(LevelRoomHeights)
    KV_COMPARE(TypeDefaultValues) KV_COMPARE(AreaPerPersonDefault) KV_COMPARE(StepDone)
    KV_COMPARE(EnvelopeEconomizer) KV_COMPARE(EvaluationYear) KV_COMPARE(RunPeriod) KV_COMPARE(CodeCaption)
    KV_COMPARE(ZoneDefaultsPending) KV_COMPARE(ZoneGlazingSized) KV_COMPARE(WeatherFileFormat)
    KV_COMPARE(ProfileTypeNames) KV_COMPARE(ScheduleTypeNames) KV_COMPARE(OccupancyProfileDefaults)
    KV_COMPARE(ZoneFieldTexts) KV_COMPARE(HvacSystemNumber) KV_COMPARE(ZoneLevel) KV_COMPARE(ElevationIndex)
    KV_COMPARE(SizerPfGround) KV_COMPARE(SizerWindowInput) KV_COMPARE(WindowSizerApplied) KV_COMPARE(SketchZone)
    KV_COMPARE(ViewZWeight) KV_COMPARE(SketchTemplateCopied) KV_COMPARE(NextStepHint) KV_COMPARE(InputFileCurrent)
    KV_COMPARE(FreshSketch) KV_COMPARE(FreshProject) KV_COMPARE(ProjectEstablished) KV_COMPARE(WeatherFormPrimed)
    KV_COMPARE(ZoneListed) KV_COMPARE(ZoneDone) KV_COMPARE(SketchChangeCount) KV_COMPARE(Resketched)
    KV_COMPARE(EnvelopeDefaultsLoaded) KV_COMPARE(WeatherEntered) KV_COMPARE(ProjectHasFile) KV_COMPARE(InputSaved)
    KV_COMPARE(CatalogReload) KV_COMPARE(ZoneFieldChanged) KV_COMPARE(CurrentZone) KV_COMPARE(CurrentLevel)
    KV_COMPARE(ProjectCaptionName) KV_COMPARE(OutputFileName) KV_COMPARE(ProjectFileName) KV_COMPARE(ResultsLoaded)
    KV_COMPARE(HddText) KV_COMPARE(MonthDbAve) KV_COMPARE(StationLatitude) KV_COMPARE(WeatherSeed)
    KV_COMPARE(RunType) KV_COMPARE(LastRunType) KV_COMPARE(HourlyOutput) KV_COMPARE(ZoneReportBuilt)
#undef KV_COMPARE
    if (out.empty() && !(a == b))
        out = " (a table not named here)";
    return out;
}

// The working files of a project: the sketch with its levels, and the
// zones' surface files and lists in temp, each with its bytes.
std::map<std::string, std::string> WorkingFiles(const fs::path& app)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(app / "sketch"))
        if (e.path().filename() != "bld_mtx9.000")
            out["sketch/" + e.path().filename().string()] = ReadAll(e.path());
    for (const auto& e : fs::directory_iterator(app / "temp")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".zon" || name == "zname.tmp" || name == "zarea.tmp")
            out["temp/" + name] = ReadAll(e.path());
    }
    return out;
}

}  // namespace

// One empty project, whatever was in hand: New after each sample (and
// after a project made from New) leaves the tables, the working files and
// the saved project as the session's first New did, and a new project made
// from it through the real windows (a code, the weather form's city, a
// building type, two zones drawn) saves as the first one did.
TEST_F(InHandTest, NewAfterAnyProjectGivesTheFirstNewsEmptyProject)
{
    // The project as Save writes it, or why it cannot be written.
    auto saved = [this] {
        try {
            WriteProjectFile(G(), jobs_ / "state.inp", G().UnitsFlag);
        } catch (const std::exception& e) {
            return std::string("not saved: ") + e.what();
        }
        return ReadAll(jobs_ / "state.inp");
    };
    auto newProject = [this] {
        dialogs.queueAnswer(msg::Yes);
        form<mainmenu>().newitem_Click();
        dialogs.clear();
    };
    auto steps = [this] {
        form<mainmenu>().Image7_Click(6);
        form<mainmenu>().weatherdata_Click();
        EXPECT_TRUE(isLoaded<weather>());
        if (!isLoaded<weather>())
            return;
        loadedForm<weather>()->OK_Click();
        form<mainmenu>().projectinformation_Click();
        EXPECT_TRUE(isLoaded<projectinfo>());
        if (!isLoaded<projectinfo>())
            return;
        loadedForm<projectinfo>()->building(5).trigger();
        loadedForm<projectinfo>()->OK_Click();
        FormRegistry::flushUnloaded();
        form<mainmenu>().buildingsketch_Click();
        EXPECT_TRUE(isLoaded<DrawForm>());
        if (!isLoaded<DrawForm>())
            return;
        DrawForm& d = form<DrawForm>();
        test::DragOnCanvas(d, 100, 400, 400, 200);
        test::PickZoneOnCanvas(d, 2);
        test::DragOnCanvas(d, 400, 400, 600, 200);
        d.Exit_Click();
        FormRegistry::flushUnloaded();
        QApplication::processEvents();
        EXPECT_FALSE(isLoaded<DrawForm>());
        EXPECT_EQ(G().ZoneCount, 2);
        dialogs.clear();
    };

    // A session in each sample's units; "" is the project made from New.
    const struct {
        int units;
        std::vector<const char*> samples;
    } sessions[] = {{1, {"Small-Office-IP.inp", "Office-Multilevel-IP.inp", ""}}, {2, {"Retail-Store-SI.inp", ""}}};
    for (const auto& session : sessions) {
        // The sketch shows a fresh main window when it is left.
        Start(session.units);
        LoadSchedules(G());  // as Begin does
        newProject();
        const auto empty = std::make_unique<ProjectGlobals>(G());
        const auto emptyFiles = WorkingFiles(app_);
        const std::string emptySaved = saved();
        steps();
        const std::string made = saved();
        ASSERT_NE(made.find("Zone 1-2"), std::string::npos);
        // The project made, opened: what Open gives of it when nothing came
        // before but an empty project.
        const fs::path madeFile = jobs_ / "made.inp";
        fs::copy_file(jobs_ / "state.inp", madeFile);
        auto openMade = [&] {
            dialogs.queueAnswer(msg::Yes);
            Open(form<mainmenu>(), madeFile);
        };
        openMade();
        const auto opened = std::make_unique<ProjectGlobals>(G());
        const auto openedFiles = WorkingFiles(app_);

        for (const char* sample : session.samples) {
            SCOPED_TRACE(*sample ? sample : "the project made from New");
            if (*sample) {
                OpenSample(form<mainmenu>(), sample);
                ASSERT_GT(G().ZoneCount, 0);
            }
            newProject();
            // What the session, not the project, holds may differ.
            auto expected = std::make_unique<ProjectGlobals>(*empty);
            expected->PrevProjectPath = G().PrevProjectPath;
            expected->MsgAnswer = G().MsgAnswer;
            expected->WeatherChanged = G().WeatherChanged;
            EXPECT_TRUE(G() == *expected) << "tables left:" << DifferingTables(*expected, G());
            EXPECT_EQ(WorkingFiles(app_), emptyFiles);
            const std::string now = saved();
            EXPECT_TRUE(now == emptySaved) << FirstDifference(emptySaved, now);
            steps();
            const std::string again = saved();
            EXPECT_TRUE(again == made) << FirstDifference(made, again);

            // Open after the sample keeps nothing of it where the file is
            // silent (it has fewer zones, levels, profiles and rows).
            if (*sample) {
                OpenSample(form<mainmenu>(), sample);
                openMade();
                auto expectedOpen = std::make_unique<ProjectGlobals>(*opened);
                expectedOpen->MsgAnswer = G().MsgAnswer;
                expectedOpen->WeatherChanged = G().WeatherChanged;
                EXPECT_TRUE(G() == *expectedOpen) << "tables left by Open:" << DifferingTables(*expectedOpen, G());
                EXPECT_EQ(WorkingFiles(app_), openedFiles);
            }
        }
        TearDown();
        SetUp();
    }
}

// OK with an empty name box asks for a name and writes nothing.
TEST_F(InHandTest, AnEmptyNameAsksForOne)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    dialogs.queueAnswer(msg::Yes);
    m.newitem_Click();
    dialogs.clear();
    ShowSaveProject();
    saveinputform& s = form<saveinputform>();
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    for (const char* typed : {"", "   "}) {
        s.inputname->setText(typed);
        QTest::keyClick(s.inputname, Qt::Key_Return);
        ASSERT_FALSE(dialogs.messages().empty()) << "'" << typed << "'";
        EXPECT_EQ(dialogs.messages().back().title, "Give file new name.");
        EXPECT_TRUE(s.isVisible());
        dialogs.clear();
    }
    EXPECT_FALSE(fs::exists(app_ / "jobs.inp"));
    EXPECT_TRUE(fs::is_empty(jobs_));
    EXPECT_EQ(G().ProjectHasFile, 0);
}

// After every New Project the sketch step waits for the code, the location
// and the building type.
TEST_F(InHandTest, NewProjectClosesTheSketchStepAgain)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    ASSERT_TRUE(m.buildingsketch->isEnabled());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        dialogs.queueAnswer(msg::Yes);
        m.newitem_Click();
        dialogs.clear();
        EXPECT_FALSE(m.buildingsketch->isEnabled());
        EXPECT_FALSE(m.Image4->isEnabled());
        QTest::mouseClick(m.buildingsketch, Qt::LeftButton);
        EXPECT_TRUE(isLoaded<mainmenu>());
        EXPECT_EQ(G().StepDone[Step::Sketch], 0);
        // The steps of the first round make it open again.
        G().StepDone[Step::EnergyCode] = G().StepDone[Step::Location] = G().StepDone[Step::BuildingType] = 1;
        m.activate();
        EXPECT_TRUE(m.buildingsketch->isEnabled());
    }
}

namespace {

// The shown windows of the program other than the start-up and main windows.
std::vector<Form*> ShownForms()
{
    std::vector<Form*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<Form*>(w);
        if (f != nullptr && f->isVisible() && dynamic_cast<mainform*>(f) == nullptr &&
            dynamic_cast<mainmenu*>(f) == nullptr)
            out.push_back(f);
    }
    return out;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        FormRegistry::flushUnloaded();
    }
}

}  // namespace

// Every window that hides the main window gives it back, whichever way it
// is closed: its close box or Escape.
TEST_F(InHandTest, NoWindowClosesOntoAHiddenMainWindow)
{
    InstallEngine();
    mainmenu& first = Start();
    OpenSample(first, "Small-Office-IP.inp");
    Run().Command3_Click();
    Settle();
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"breakdown", [] { ShowChart(7); }},
        {"peak", [] { ShowChart(1); }},
        {"monthly", [] { ShowChart(5); }},
        {"tabular", [] { ShowTabulation(1); }},
        {"weather", [] { form<mainmenu>().weatherdata_Click(); }},
        {"project information", [] { form<mainmenu>().projectinformation_Click(); }},
        {"economics", [] { form<mainmenu>().economicsdata_Click(); }},
        {"zone list", [] { form<mainmenu>().zonedescription_Click(); }},
        {"construction catalog", [] { form<mainmenu>().dbase_Click(1); }},
        {"hvac catalog", [] { form<mainmenu>().dbase_Click(3); }},
        {"run window", [] {
             Globals().RunType = 3;
             ShowRunWindow();
         }},
        {"sketch", [] { form<mainmenu>().buildingsketch_Click(); }},
    };
    for (const bool escape : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (escape ? ", Escape" : ", close box"));
            for (Form* f : ShownForms())
                f->unload();
            Settle();
            form<mainmenu>().show();
            dialogs.clear();
            c.open();
            Settle();
            const std::vector<Form*> shown = ShownForms();
            ASSERT_FALSE(shown.empty());
            Form* w = shown.front();
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
            Settle();
            const bool mainShown = isLoaded<mainmenu>() && form<mainmenu>().isVisible();
            EXPECT_TRUE(mainShown || !ShownForms().empty());
            if (mainShown) {
                EXPECT_TRUE(form<mainmenu>().isEnabled());
            }
        }
    }
}

// Reopening a saved result set leaves the project in hand as it was; the
// set's own code and building type serve the set's displays.
TEST_F(InHandTest, ReopeningASavedSetLeavesTheProjectAlone)
{
    InstallEngine();
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const int officeType = G().BuildingType;
    ASSERT_EQ(officeType, 26);
    Run().Command3_Click();
    Settle();
    ShowSaveOutputFromResults();
    saveoutform& so = form<saveoutform>();
    ASSERT_EQ(so.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    so.outputname->setText("office.ot1");
    so.okbutton_Click();
    ASSERT_TRUE(fs::exists(jobs_ / "office.ot1"));
    for (Form* f : ShownForms())
        f->unload();
    Settle();

    OpenSample(form<mainmenu>(), "Retail-Store-SI.inp");
    const int retailType = G().BuildingType;
    ASSERT_NE(retailType, officeType);
    const fs::path file = jobs_ / "retail.inp";
    Save(file, true);
    const std::string before = ReadAll(file);

    G().ReportRequest = 12;
    ShowOutputChooser();
    selectview& v = form<selectview>();
    ASSERT_EQ(v.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    v.Text1->setText("office.ot1");
    v.OK_Click();
    Settle();
    EXPECT_EQ(G().BuildingType, retailType);
    ASSERT_TRUE(isLoaded<source>());
    form<source>().Label5_Click();
    EXPECT_TRUE(form<EUI>().Text1->toPlainText().contains(
        FromCp1252(G().BuildingTypeNames[static_cast<std::size_t>(officeType)])));
    for (Form* f : ShownForms())
        f->unload();
    Settle();
    Save(file, true);
    EXPECT_EQ(ReadAll(file), before);
}

// Get Weather from the project information, a city applied by the weather
// form's OK: box 3 shows it at once, and the project information's OK keeps
// it, with no activation of that window in between.
TEST_F(InHandTest, GetWeatherPutsTheNewLocationIntoBoxThree)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    BuildStationIndex(Stations(), app_);
    m.projectinformation_Click();
    ASSERT_TRUE(isLoaded<projectinfo>());
    projectinfo& p = form<projectinfo>();
    ASSERT_TRUE(p.projectid(3).text().startsWith("Boston"));
    p.getweather_Click();
    weather& w = form<weather>();
    ASSERT_TRUE(w.isVisible());
    w.Combo1->setCurrentIndex(w.Combo1->findText("Colorado"));
    w.Combo1_Click();
    const QString city = w.citytext->text();
    ASSERT_FALSE(city.isEmpty());
    w.OK_Click();
    dialogs.clear();
    EXPECT_TRUE(p.projectid(3).text().startsWith(city + ", Colorado")) << p.projectid(3).text().toStdString();
    EXPECT_EQ(p.projectid(12).text().toStdString(), G().ClimateZone);
    p.OK_Click();
    EXPECT_EQ(G().ProjectRecord[3].rfind(city.toStdString() + ", Colorado", 0), 0u) << G().ProjectRecord[3];
    const fs::path file = jobs_ / "moved.inp";
    Save(file, false);
    EXPECT_EQ(ValueOf(file, "Location  ").rfind(city.toStdString(), 0), 0u);
    EXPECT_EQ(G().WeatherLines[2].rfind(city.toStdString(), 0), 0u);
}

// A sketch just converted gives the project information its rotation and
// floor area when the window opens; a value typed over one of them there
// survives a trip to the weather form by Get Weather and is what OK stores.
TEST_F(InHandTest, AValueTypedOverTheSketchsSurvivesGetWeather)
{
    Start();
    for (const int box : {int(ProjectField::Orientation), int(ProjectField::FloorArea)}) {
        SCOPED_TRACE(box);
        OpenSample(form<mainmenu>(), "Retail-Store-SI.inp");
        BuildStationIndex(Stations(), app_);
        QTest::mouseClick(form<mainmenu>().buildingsketch, Qt::LeftButton);
        ASSERT_TRUE(isLoaded<DrawForm>());
        // A zone drawn: the sketch's areas and turn become the project's.
        korvelt::test::DrawASixthZoneAndLeave(form<DrawForm>());
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
        ASSERT_EQ(G().Resketched, 1);
        dialogs.clear();

        QTest::mouseClick(form<mainmenu>().projectinformation, Qt::LeftButton);
        ASSERT_TRUE(isLoaded<projectinfo>());
        projectinfo& p = form<projectinfo>();
        const QString sketched = p.projectid(box).text();
        ASSERT_NE(sketched.trimmed(), "12");
        p.projectid(box).selectAll();
        QTest::keyClicks(&p.projectid(box), "12");
        QTest::mouseClick(p.getweather, Qt::LeftButton);
        ASSERT_TRUE(isLoaded<weather>());
        QTest::mouseClick(form<weather>().OK, Qt::LeftButton);
        QApplication::processEvents();
        dialogs.clear();
        EXPECT_EQ(p.projectid(box).text().toStdString(), "12") << "the sketch's " << sketched.toStdString();
        // Not stored before OK.
        EXPECT_EQ(FromCp1252(G().ProjectRecord[static_cast<std::size_t>(box)]), sketched);
        QTest::mouseClick(p.OK, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text.toStdString();
        EXPECT_EQ(G().ProjectRecord[static_cast<std::size_t>(box)], "12");
    }
}

// A floor area typed and stored in Project Information stays the project's
// through a visit of the zone list with no edit, as it would through a save
// and an open.
TEST_F(InHandTest, AStoredFloorAreaSurvivesAVisitOfTheZoneList)
{
    Start();
    OpenSample(form<mainmenu>(), "Retail-Store-SI.inp");
    QTest::mouseClick(form<mainmenu>().projectinformation, Qt::LeftButton);
    ASSERT_TRUE(isLoaded<projectinfo>());
    projectinfo& p = form<projectinfo>();
    QLineEdit& area = p.projectid(ProjectField::FloorArea);
    const std::string typed = area.text().trimmed().toStdString() + "5";
    area.setFocus();
    area.end(false);
    QTest::keyClicks(&area, "5");
    QTest::mouseClick(p.OK, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<projectinfo>()) << (dialogs.messages().empty() ? "" : dialogs.messages()[0].text.toStdString());
    ASSERT_EQ(TrimBlanks(G().ProjectRecord[ProjectField::FloorArea]), typed);
    dialogs.clear();
    QTest::mouseClick(form<mainmenu>().zonedescription, Qt::LeftButton);
    ASSERT_TRUE(isLoaded<zonename>());
    QTest::mouseClick(form<zonename>().back, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    dialogs.clear();
    EXPECT_EQ(TrimBlanks(G().ProjectRecord[ProjectField::FloorArea]), typed);
}

// The climate zone keeps its letter: the samples hold it, and a save and
// an open keep it.
TEST_F(InHandTest, TheClimateZoneKeepsItsLetter)
{
    mainmenu& m = Start();
    struct Case {
        const char* sample;
        const char* zone;
        bool si;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", "5 A", false}, Case{"Retail-Store-SI.inp", "5 B", true}}) {
        SCOPED_TRACE(c.sample);
        ASSERT_EQ(Labelled(app_ / "sample" / c.sample, "WEATHER").at(0), std::string("WEATHER   CLzone=  ") + c.zone);
        OpenSample(m, c.sample);
        EXPECT_EQ(G().ClimateZone, c.zone);
        EXPECT_EQ(G().ProjectRecord[12], c.zone);
        const fs::path file = jobs_ / "zone.inp";
        Save(file, c.si);
        EXPECT_EQ(Labelled(file, "WEATHER").at(0), std::string("WEATHER   CLzone=  ") + c.zone);
        Open(m, file);
        EXPECT_EQ(G().ClimateZone, c.zone);
        EXPECT_EQ(G().ProjectRecord[12], c.zone);
    }
}

// A recorded year whose city holds an apostrophe: the front end writes it
// doubled in the station file, and the engine reads it back as one and runs.
TEST_F(InHandTest, AnApostropheInTheWeatherCityReachesTheEngine)
{
    InstallEngine();
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path boston = app_ / "weather" / "recorded" / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw";
    std::string epw = ReadAll(boston);
    ASSERT_EQ(epw.rfind("LOCATION,Boston Logan IntL Arpt,", 0), 0u);
    epw.replace(9, std::string("Boston Logan IntL Arpt").size(), "O'Hare Test Field");
    {
        std::ofstream out(jobs_ / "ohare.epw", std::ios::binary);
        out << epw;
    }
    selectweth& s = ChooseRecordedEpw();
    runsim& r = form<runsim>();
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    s.files->setFileName("ohare.epw");
    emit s.files->FileClick();
    s.OK_Click();
    ASSERT_EQ(Titles().back(), "Read Check");
    EXPECT_EQ(FileLines(app_ / "temp" / "tmy2lines.wth").at(0).rfind("'O''Hare Test Field, MA' '725090'", 0), 0u);
    dialogs.clear();
    r.Command1->click();
    ASSERT_TRUE(r.lastRun().ok()) << r.lastRun().error;
    const std::string monitor = ReadAll(Temp("monitor.txt"));
    EXPECT_EQ(monitor.find("OUTSIDE"), std::string::npos) << monitor;
    EXPECT_NE(QString::fromStdString(monitor).indexOf("O'Hare Test Field", 0, Qt::CaseInsensitive), -1) << monitor;
}

// Every file dialog starts in the project's folder once the project has
// one, also after an earlier use left it elsewhere.
TEST_F(InHandTest, FileDialogsStartInTheProjectFolder)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path elsewhere = app_ / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        const char* name;
        std::function<FilePanel*()> show;
    };
    const Case cases[] = {
        {"open", [] {
             ShowOpenProject();
             return form<oldfileform>().files;
         }},
        {"save as", [] {
             ShowSaveProject();
             return form<saveinputform>().files;
         }},
        {"save output", [] {
             ShowSaveOutputFromResults();
             return form<saveoutform>().files;
         }},
        {"sketch load", [] {
             ShowSketchLoadDialog();
             return form<LoadForm>().files;
         }},
        {"sketch save", [] {
             ShowSketchSaveDialog(0);
             return form<SaveForm>().files;
         }},
        {"recorded weather", [] {
             Globals().RunType = 3;
             ShowRunWindow();
             QTest::mouseClick(&form<runsim>().weather(1), Qt::LeftButton);
             return form<selectweth>().files;
         }},
    };
    for (const fs::path& folder : {jobs_, jobs_ / "second"}) {
        fs::create_directories(folder);
        Save(folder / "office.inp", false);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " after saving in " + folder.string());
            FilePanel* files = c.show();
            EXPECT_EQ(files->folder().toStdString(), folder.string());
            // The user looks elsewhere and leaves.
            files->setFolder(QString::fromStdString(elsewhere.string()));
            for (Form* f : ShownForms())
                f->hide();
            // The run window and its dialog end as their close boxes end
            // them, before the next save.
            unload<selectweth>();
            unload<runsim>();
            dialogs.clear();
        }
    }
}
