// Whole sessions that must neither crash nor lose or corrupt a project:
// opening, saving in either units, the exit questions, the weather form
// after another project, the construction library, and the run through to
// the results, driven through the real windows with the built engine.
#include "keeping_fixture.h"

using namespace korvelt;
using namespace korvelt::testing;

// Refusing a zone's daylighting in a program that also holds the economics
// windows: the message, the window stays, nothing else happens.
TEST_F(KeepingTest, RefusedZoneKeepsTheSessionAndItsWork)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    m.zonedescription_Click();
    ASSERT_TRUE(isLoaded<zonename>());
    zonename& list = form<zonename>();
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    z.zone(24).selectAll();
    QTest::keyClick(&z.zone(24), Qt::Key_Backspace);
    QTest::keyClicks(&z.zone(24), "0");
    z.okey_Click();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text,
              "Zone Description, the daylighting depth box: \"0\".  Daylighting depth or target footcandles cannot be 0 "
              "if daylight is used.  Please correct your input.");
    EXPECT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(G().ZoneTable[24][1], "12");
    // The economics check still gives its own problem.
    G().DemandCharge = "Y";
    G().DemandStepCount = 0;
    EXPECT_EQ(CheckDraft(LoadDraft(G()))->title, "Demand Charge");
}

// A project with a demand-charge schedule, entered in the schedule window,
// saved, opened again (by the open dialog and by the sample dialog) and
// run: the steps survive every path and the engine charges for demand.
TEST_F(KeepingTest, DemandScheduleSurvivesOpeningAndReachesTheEngine)
{
    InstallEngine();
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    EnterDemandSteps(m);
    ASSERT_EQ(G().DemandStepCount, 3);
    const fs::path first = jobs_ / "demand.inp";
    Save(first, false);
    const std::vector<std::string> rate = Labelled(first, "DemChgRate");
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_NE(rate[0].find("50"), std::string::npos) << rate[0];
    EXPECT_EQ(TrimBlanks(ValueOf(first, "DemCharge ")), "Y");

    // Opened while a project with a file is in hand, then saved again: the
    // same bytes.
    Open(m, first);
    EXPECT_EQ(G().DemandStepCount, 3);
    EXPECT_EQ(TrimBlanks(G().DemandStepKw[3]), "50");
    EXPECT_EQ(TrimBlanks(G().DemandStepCost[2]), "10.5");
    const fs::path second = jobs_ / "demand2.inp";
    Save(second, false);
    EXPECT_EQ(ReadAll(second), ReadAll(first));

    // The sample dialog reads the same way.
    fs::copy_file(first, app_ / "sample" / "Demand.inp");
    OpenSample(m, "Demand.inp");
    EXPECT_EQ(G().DemandStepCount, 3);
    EXPECT_EQ(TrimBlanks(G().DemandStepKw[1]), "20");

    // The engine gets the steps and charges for demand: the same project
    // without the schedule costs less.
    Run();
    const std::string engineInput = ReadAll(app_ / "temp" / "tavo$.inp");
    EXPECT_NE(engineInput.find(rate[0]), std::string::npos);
    const std::string withDemand = ReadAll(Temp("sim$.out"));
    form<runsim>().Command2_Click();
    G().DemandCharge = " N";
    G().EconomicsRecord[11] = " N";
    Run();
    const std::string without = ReadAll(Temp("sim$.out"));
    const AnnualCosts a = CostsOf(withDemand);
    const AnnualCosts b = CostsOf(without);
    ASSERT_EQ(a.peaks.size(), 12u);
    ASSERT_EQ(b.peaks.size(), 12u);
    EXPECT_EQ(b.demandCost, 0);
    // Each month's charge from its printed peak and the three steps; the
    // peaks are printed to the kW, hence the margin.
    double expected = 0;
    for (double peak : a.peaks)
        expected += 8 * std::min(peak, 20.0) + 10.5 * std::clamp(peak - 20, 0.0, 30.0) + 12 * std::max(peak - 50, 0.0);
    EXPECT_GT(a.demandCost, 0);
    EXPECT_NEAR(a.demandCost, expected, 12 * 0.5 * 10.5);
    // The demand charge is what the bills differ by.
    EXPECT_GT(b.bill, 0);
    EXPECT_NEAR(a.bill - b.bill, a.demandCost, 1.0);
}

// Economics edits taken back with Cancel, the demand flag and its schedule
// among them: the project saves the same bytes as before.
TEST_F(KeepingTest, EconomicsCancelLeavesTheSavedProjectAsItWas)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path before = jobs_ / "before.inp";
    Save(before, false);
    ASSERT_EQ(TrimBlanks(ValueOf(before, "DemCharge ")), "N");

    m.economicsdata_Click();
    Economicsform& e = form<Economicsform>();
    e.activate();
    e.economics(EconField::DiscountRate).setText("9");
    e.demand_Click();
    Demandcharge& d = form<Demandcharge>();
    QTest::keyClicks(&d.demandtext(0), "40");
    QTest::keyClicks(&d.charge(0), "9.5");
    d.back_Click();
    FormRegistry::flushUnloaded();
    QTest::mouseClick(e.Cancel, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(m.isVisible());

    const fs::path after = jobs_ / "after.inp";
    Save(after, false);
    EXPECT_EQ(ReadAll(after), ReadAll(before));
}

// No at the exit prompt, then Cancel at the results question: the program
// goes on, and a later Save Output saves and goes on too.
TEST_F(KeepingTest, CancelledExitLeavesSaveOutputAnOrdinarySave)
{
    InstallEngine();
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    Run().Command3_Click();
    ASSERT_EQ(G().ResultsUnsaved, 1);
    m.show();
    ShowExitPrompt();
    dialogs.queueAnswer(msg::Cancel);
    form<warning>().Command1_Click();
    EXPECT_EQ(Titles().back(), "Save output");
    EXPECT_FALSE(Called("endProgram"));
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(G().SaveOutputCaller, 0);
    dialogs.clear();

    PresetSaveOutput();
    saveoutform& s = form<saveoutform>();
    EXPECT_TRUE(s.nosave->isEnabled());
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    s.outputname->setText("trial.ot1");
    s.okbutton_Click();
    EXPECT_TRUE(fs::exists(jobs_ / "trial.ot1"));
    EXPECT_FALSE(Called("endProgram"));
    EXPECT_TRUE(isLoaded<mainmenu>());
    EXPECT_EQ(G().OutputSaved, 1);
}

// An SI project whose zones and economics come from a building type's
// defaults: written, read back and run, its outdoor air and water cost
// reach the file, the zone and the engine unchanged.
TEST_F(KeepingTest, SiBuildingTypeDefaultsSurviveSaveOpenAndRun)
{
    InstallEngine();
    mainmenu& m = Start(2);
    OpenSample(m, "Retail-Store-SI.inp");
    ASSERT_EQ(G().UnitsFlag, 2);
    projectinfo& w = form<projectinfo>();
    w.show();
    w.activate();
    dialogs.queueAnswer(msg::Yes);  // change the established type
    // and let the sample's own values go: its outdoor air, natural
    // ventilation and water cost are not what its type gives
    dialogs.queueAnswer(msg::Yes);
    w.building(26).trigger();
    ASSERT_EQ(G().BuildingType, 26);
    w.OK_Click();
    dialogs.clear();

    // The defaults as the shipped tables give them.
    std::ifstream econ(app_ / "Codes" / "Economics.txt");
    std::string line;
    for (int i = 0; i < 11; ++i)
        std::getline(econ, line);
    const double waterIp = TextValue(line.substr(0, 8));
    ASSERT_GT(waterIp, 0);
    EXPECT_NEAR(TextValue(G().EconomicsRecord[9]), waterIp / 3.7854125, 0.0051);
    const std::string air = G().ZoneTable[9][1];
    ASSERT_EQ(air.rfind("CS", 0), 0u) << "'" << air << "'";
    const double rateSi = TextValue(air.substr(2));
    ASSERT_GT(rateSi, 0);

    const fs::path file = jobs_ / "retail.inp";
    Save(file, true);
    for (const std::string& l : Labelled(file, "OA lit/s  "))
        EXPECT_EQ(l, "OA lit/s  " + air);
    EXPECT_NEAR(TextValue(ValueOf(file, "WaterCost ")), waterIp / 3.7854125, 0.0051);

    Open(m, file);
    EXPECT_EQ(G().ZoneTable[9][1], air);
    m.zonedescription_Click();
    zonename& list = form<zonename>();
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    // The zone editor shows the code and the rate apart.
    const std::string shown = ToCp1252(form<zoneform>().zone(9).text());
    EXPECT_EQ(shown.rfind("CS", 0), 0u) << shown;
    EXPECT_DOUBLE_EQ(TextValue(shown.substr(2)), rateSi) << shown;
    form<zoneform>().hide();

    Run();
    const fs::path input = app_ / "temp" / "tavo$.inp";
    const auto oa = Labelled(input, "OA CFM    ");
    ASSERT_FALSE(oa.empty());
    for (const std::string& l : oa) {
        ASSERT_EQ(l.substr(10, 2), "CS") << l;
        EXPECT_NEAR(TextValue(l.substr(12)), rateSi / 5.0799972, 0.0006) << l;
    }
    EXPECT_NEAR(TextValue(ValueOf(input, "WaterCost ")), waterIp, 0.05);
    form<runsim>().Command3_Click();
    const std::string listing = ReadAll(app_ / "temp" / "tavo$.out");
    EXPECT_EQ(listing.find("ERROR Trap"), std::string::npos);
}

// Read and save again, ten times, in the file's own units and across the
// units: the file settles at once and every profile number stays in the
// engine's field.
TEST_F(KeepingTest, RepeatedReadAndSaveGivesTheSameBytes)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path ip = jobs_ / "ip.inp";
    const fs::path si = jobs_ / "si.inp";
    Save(ip, false);
    Save(si, true);
    struct Case {
        const char* name;
        fs::path from;
        bool si;
    };
    for (const Case& c : {Case{"I-P", ip, false}, Case{"SI", si, true}}) {
        SCOPED_TRACE(c.name);
        const fs::path a = jobs_ / "a.inp";
        Open(m, c.from);
        Save(a, c.si);
        const std::string settled = ReadAll(a);
        for (int cycle = 1; cycle <= 10; ++cycle) {
            Open(m, a);
            Save(a, c.si);
            ASSERT_EQ(ReadAll(a), settled) << "cycle " << cycle;
        }
        for (const char* label : {"Receptacle", "Recep.Prof", "Clg. ", "Htg. ", "Occ. Prof "})
            for (const std::string& l : Labelled(a, label))
                EXPECT_LE(l.find_last_not_of(' '), 19u) << l;
    }
    // Across the units: I-P to SI to I-P settles after the first round.
    const fs::path b = jobs_ / "b.inp";
    const fs::path c = jobs_ / "c.inp";
    Open(m, ip);
    Save(b, true);
    Open(m, b);
    Save(c, false);
    const std::string settledIp = ReadAll(c);
    for (int cycle = 1; cycle <= 10; ++cycle) {
        Open(m, c);
        Save(b, true);
        Open(m, b);
        Save(c, false);
        ASSERT_EQ(ReadAll(c), settledIp) << "cycle " << cycle;
    }
}

// The weather form after another project was opened, begun or retrieved
// shows that project's location, and OK keeps it.
TEST_F(KeepingTest, WeatherFormFollowsTheProjectOpened)
{
    struct Case {
        const char* name;
        std::function<void(mainmenu&)> act;
        const char* city;
    };
    const Case cases[] = {
        {"sample", [this](mainmenu& m) { OpenSample(m, "Small-Office-IP.inp"); }, "Boston Logan Intl Arpt"},
        {"open",
         [this](mainmenu& m) {
             fs::copy_file(app_ / "sample" / "Office-Multilevel-IP.inp", jobs_ / "boston.inp");
             Open(m, jobs_ / "boston.inp");
         },
         "Boston Logan Intl Arpt"},
        {"new",
         [this](mainmenu& m) {
             dialogs.queueAnswer(msg::Yes);
             m.newitem_Click();
             G().CurrentCity = "Albertville Muni AP";
             G().CurrentState = "Alabama";
         },
         "Albertville Muni AP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainmenu& m = Start();
        BuildStationIndex(Stations(), app_);
        G().CurrentRegion = 1;
        G().CurrentState = "Colorado";
        G().CurrentCity = "Denver Intl Ap";
        weather& w = form<weather>();
        w.showForStep();
        ASSERT_EQ(w.citytext->text(), "Denver Intl Ap");
        w.OK_Click();
        ASSERT_EQ(G().WeatherFormPrimed, 1);
        dialogs.clear();

        c.act(m);
        form<weather>().showForStep();
        EXPECT_EQ(form<weather>().citytext->text().toStdString(), c.city);
        form<weather>().OK_Click();
        EXPECT_EQ(G().WeatherLines[2].rfind(c.city, 0), 0u) << G().WeatherLines[2];
        TearDown();
        SetUp();
    }
}

// Catalog OK and later openings of the zone list in a project that was
// never saved: the edits stay. A custom row in use survives catalog OK
// after the project was saved and opened again.
TEST_F(KeepingTest, LibraryEditsAndRowsInUseStay)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    // A project without a file, as a new one with the sample's data.
    G().ProjectHasFile = 0;
    G().EnvelopeDefaultsLoaded = 0;
    ShowConstructionCatalog(1);
    ASSERT_TRUE(isLoaded<catalog>());
    catalog& c = form<catalog>();
    const std::string edited = "Edited wall one";
    CatalogWindowState().rows.row(1).field[1] = edited;
    c.OK_Click();
    ASSERT_EQ(G().WallDescriptions[1], edited);
    for (int i = 0; i < 2; ++i) {
        m.zonedescription_Click();
        ASSERT_TRUE(isLoaded<zonename>());
        form<zonename>().hide();
        EXPECT_EQ(G().WallDescriptions[1], edited) << "opening " << i + 1;
    }

    // Rows 16 and 17 added, 17 used by a surface, saved and opened again.
    for (int r : {16, 17}) {
        G().WallIds[static_cast<std::size_t>(r)] = NumberText(static_cast<float>(r));
        G().WallDescriptions[static_cast<std::size_t>(r)] = "Custom " + std::to_string(r);
        G().WallUFactors[static_cast<std::size_t>(r)] = ".05";
    }
    G().WallRowUsed[17] = 1;
    G().SurfaceIds[1][1] = 17;
    const fs::path file = jobs_ / "custom.inp";
    Save(file, false);
    Open(m, file);
    ASSERT_EQ(G().WallDescriptions[17], "Custom 17");
    ShowConstructionCatalog(1);
    form<catalog>().OK_Click();
    EXPECT_EQ(G().WallDescriptions[17], "Custom 17");
    EXPECT_EQ(TrimBlanks(G().WallIds[17]), "17");
}

// Review after a run opens the annual energy breakdown with its benchmark
// arrow and nothing else; the main window stays hidden from the run window
// on until the results are closed.
TEST_F(KeepingTest, ReviewShowsTheAnnualBreakdownAlone)
{
    InstallEngine();
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    ASSERT_TRUE(m.isVisible());
    G().RunType = 3;
    ShowRunWindow();
    runsim& r = form<runsim>();
    EXPECT_FALSE(m.isVisible());
    r.Command2_Click();  // Cancel: the main window again
    EXPECT_TRUE(m.isVisible());

    Run().Command3_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(m.isVisible());
    ASSERT_TRUE(isLoaded<source>());
    source& s = form<source>();
    EXPECT_EQ(VisibleWindows(), std::vector<QWidget*>{&s});
    EXPECT_FALSE(isLoaded<tabular>());
    EXPECT_TRUE(s.caption().startsWith("Breakdown of Annual Energy:... "));
    const int within = G().EuiWithinBenchmark;
    EXPECT_FALSE(s.UpDn(within).isHidden());
    EXPECT_TRUE(s.UpDn(1 - within).isHidden());
}

// The open dialog starts in the folder of the project in hand.
TEST_F(KeepingTest, OpenStartsInTheProjectFolder)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    Save(jobs_ / "office.inp", false);
    m.retrieveitem_Click();
    EXPECT_EQ(fs::path(form<oldfileform>().files->folder().toStdString()), jobs_);
    EXPECT_TRUE(form<oldfileform>().files->fileNames().contains("office.inp"));
}

// The EPW format lists the recorded years at once.
TEST_F(KeepingTest, EpwFormatListsTheRecordedYears)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    selectweth& s = ChooseRecordedEpw();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(s.files->pattern(), "*.epw");
    EXPECT_TRUE(s.files->fileNames().contains("USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw"));
}
