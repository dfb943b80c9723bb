/*
 * Tests of the main window's commands. Each test starts a session with StartSession, sets project
 * state through G() and Workflow(), and queues answers for the message boxes in dialogs. It then
 * checks three things: the messages and beeps the command produced, the hook names recorded in
 * calls, and which widgets end up visible or enabled. The order inside a test matters, because
 * later steps build on the flags and loaded forms that earlier clicks left behind. The one test
 * that works through many cases calls TearDown and SetUp between them, so that each case starts
 * from a fresh session.
 */
#include "mainwin_fixture.h"

#include "gui/base/launch.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/quiktab.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"

using namespace korvelt;
using namespace korvelt::testing;

TEST_F(MainwinTest, NewProjectAnsweredYesResets)
{
    mainmenu& m = StartSession();
    m.EnergyStandard_Click(3);
    // Index 0 of StepDone is never checked; steps 1 to 6 are all marked done so the reset has
    // something to clear.
    G().StepDone = {0, 1, 1, 1, 1, 1, 1};
    G().ProjectTitle = "Office";
    G().ResultsLoaded = 1;
    G().ProjectEstablished = 1;
    G().ProjectHasFile = 1;
    G().OutputFileName = "x.ot1";
    G().ZoneDefaultsPending.fill(0);
    Workflow().BuildingTypePending = 0;
    // Activating the window locks the code choice; the checks at the end show that New unlocks it
    // again.
    m.activate();  // freezes the code choice
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    m.newitem_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Warning...");
    EXPECT_EQ(dialogs.messages()[0].text, kNewProjectQuestion);
    EXPECT_EQ(dialogs.beepCount(), 1);
    // The answer is stored as text: "6" after Yes here, and "7" after No in the next test.
    EXPECT_EQ(G().MsgAnswer, "6");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(G().StepDone[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(G().EnergyCode, 0);
    EXPECT_EQ(G().ResultsLoaded, 0);
    EXPECT_EQ(G().ProjectEstablished, 0);
    EXPECT_EQ(G().ProjectHasFile, 0);
    EXPECT_EQ(G().ProjectTitle, "");
    EXPECT_EQ(G().ProjectFilePath, "NewProject.inp");
    EXPECT_EQ(G().OutputFileName, "Output results not yet saved");
    EXPECT_EQ(Workflow().BuildingTypePending, 1);
    // Only slots 1 and 99 are sampled, to show that New queues zone defaults across the whole
    // range again.
    EXPECT_EQ(G().ZoneDefaultsPending[1], 1);
    EXPECT_EQ(G().ZoneDefaultsPending[99], 1);
    EXPECT_EQ(m.caption(), "KORVELT 2020 New Project:... ");
    EXPECT_FALSE(m.Image8(0).isVisibleTo(&m));
    EXPECT_FALSE(m.Image8(1).isVisibleTo(&m));
    EXPECT_TRUE(m.Label8->isVisibleTo(&m));
    EXPECT_FALSE(m.Image9->isVisibleTo(&m));
    // The code can be chosen again for the new project.
    EXPECT_TRUE(m.Code->isEnabled());
    EXPECT_TRUE(m.Image7(5).isEnabled());
    EXPECT_TRUE(m.Image7(6).isEnabled());
}

// New answered No leaves the project in hand as it was: no zone waits for
// defaults that would replace what it holds.
TEST_F(MainwinTest, NewProjectAnsweredNoChangesNothing)
{
    mainmenu& m = StartSession();
    // Choosing a code also marks step 6 as done, which is why StepDone[6] is expected to be 1
    // after No without the test setting it.
    m.EnergyStandard_Click(3);
    G().StepDone[2] = 1;
    G().ZoneDefaultsPending.fill(0);
    dialogs.queueAnswer(msg::No);
    m.newitem_Click();
    EXPECT_EQ(G().MsgAnswer, "7");
    EXPECT_EQ(G().EnergyCode, 3);
    EXPECT_EQ(G().StepDone[2], 1);
    EXPECT_EQ(G().StepDone[6], 1);
    EXPECT_EQ(G().ZoneDefaultsPending[1], 0);
    EXPECT_EQ(G().ZoneDefaultsPending[99], 0);
    // Slot 100 is checked as well as 1 and 99, so No must leave every sampled slot at the 0 the
    // test put there.
    EXPECT_EQ(G().ZoneDefaultsPending[100], 0);
}

TEST_F(MainwinTest, OpenAndSampleProjectQuestions)
{
    mainmenu& m = StartSession();
    // No code chosen: no question; the window waits disabled for the dialog.
    m.retrieveitem_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(Called("openProject"));
    EXPECT_FALSE(m.isEnabled());
    // The zones' pending defaults wait for the open itself to succeed.
    EXPECT_EQ(G().ZoneDefaultsPending[1], 1);
    // The test re-enables the window by hand, so the next command is not blocked.
    m.setEnabled(true);

    // Step 6 done (a code chosen) is enough to make opening ask first; No cancels, keeps the
    // pending defaults and leaves the window enabled.
    G().StepDone[6] = 1;
    G().ZoneDefaultsPending.fill(1);
    calls.clear();
    dialogs.queueAnswer(msg::No);
    m.retrieveitem_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Warning..."}));
    EXPECT_FALSE(Called("openProject"));
    EXPECT_EQ(G().ZoneDefaultsPending[99], 1);
    EXPECT_TRUE(m.isEnabled());

    // A sample with only the code chosen loads without asking.
    dialogs.clear();
    m.Picture1_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(Called("sampleProject"));
    m.setEnabled(true);

    // With steps 2 and 4 done the question comes once; No cancels.
    G().StepDone[2] = 1;
    G().StepDone[4] = 1;
    calls.clear();
    dialogs.queueAnswer(msg::No);
    m.Picture1_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Warning..."}));
    EXPECT_FALSE(Called("sampleProject"));
}

TEST_F(MainwinTest, ResultsNeedRetrievedOutput)
{
    mainmenu& m = StartSession();
    // With no results loaded, both Table and graph go to the saved-output chooser; they keep their
    // own choice numbers and set ReportRequest to 10.
    m.Table_Click(3);
    m.graph_Click(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"outputChooser", "outputChooser"}));
    EXPECT_EQ(G().TableChoice, 3);
    EXPECT_EQ(G().ChartChoice, 5);
    EXPECT_EQ(G().ReportRequest, 10);

    // Retrieving a previous output: the results become current only once
    // the chooser has copied a listing back.
    calls.clear();
    m.View_Click(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"outputChooser"}));
    EXPECT_EQ(G().ReportRequest, 12);
    EXPECT_EQ(G().OutputSaved, 1);
    EXPECT_EQ(G().ResultsLoaded, 0);
    // The copy back is simulated here; only this call sets ResultsLoaded.
    PreviousOutputRetrieved();
    EXPECT_EQ(G().ResultsLoaded, 1);

    calls.clear();
    // With results loaded, the same clicks reach the table and chart hooks directly, named by
    // their choice numbers.
    m.Table_Click(8);
    m.graph_Click(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"table8", "chart7"}));

    // A FileError from tabulating is turned into one Error box with a beep, and the file name is
    // left out of its text.
    Hooks().tabulate = [](int) { throw FileError(err::FileNotFound, "tavo$.out"); };
    dialogs.clear();
    m.Table_Click(1);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Error"}));
    EXPECT_EQ(dialogs.messages()[0].text, "Output file does not exist");
    EXPECT_EQ(dialogs.beepCount(), 1);
}

TEST_F(MainwinTest, RetrievingOutputOffersToSaveTheLastRun)
{
    mainmenu& m = StartSession();
    // Unsaved results make View ask first; Yes saves through the preset and save hooks in that
    // order, with "hidden" as the first argument, and the chooser is not opened.
    G().ResultsUnsaved = 1;
    dialogs.queueAnswer(msg::Yes);
    m.View_Click(12);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Save output"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"presetSaveOutput", "saveOutput"}));
    EXPECT_EQ(saveOutput[0], "hidden");
    EXPECT_EQ(G().OutputSaved, 0);
    calls.clear();
    // With No, the chooser opens and OutputSaved becomes 1, the same as when nothing was unsaved.
    dialogs.queueAnswer(msg::No);
    m.View_Click(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"outputChooser"}));
    EXPECT_EQ(G().OutputSaved, 1);
}

TEST_F(MainwinTest, EnergyCodeChoice)
{
    mainmenu& m = StartSession();
    m.EnergyStandard_Click(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"greenNotice"}));
    EXPECT_EQ(G().EnergyCode, 3);
    EXPECT_EQ(G().StepDone[6], 1);
    EXPECT_EQ(G().CodeCaption, "189.1-2017 (Green Buildings)");
    // ProjectRecord[13] mirrors the caption, so the project record carries the code name.
    EXPECT_EQ(G().ProjectRecord[13], G().CodeCaption);
    EXPECT_EQ(m.Label8->text(), "189.1-2017 (Green Buildings) is specified.");
    EXPECT_TRUE(m.Image8(1).isVisibleTo(&m));
    EXPECT_FALSE(m.Image8(0).isVisibleTo(&m));
    EXPECT_EQ(m.caption(), "KORVELT 2020 Project:... New Project .. Energy Code = 189.1-2017 (Green Buildings)");

    // New Project: the notice no longer names the old code.
    dialogs.queueAnswer(msg::Yes);
    m.newitem_Click();
    EXPECT_EQ(m.Label8->text(), "Energy code not selected. Do this before proceeding.");
    // Two timer ticks must not bring back the old code's notice, because the blink only toggles
    // visibility and does not rewrite the label.
    m.Timer1_Timer();
    m.Timer1_Timer();
    EXPECT_EQ(m.Label8->text(), "Energy code not selected. Do this before proceeding.");
}

TEST_F(MainwinTest, NinetyOneFromTheToolbarWaitsForTheListsChoice)
{
    // With no code yet the list opens; nothing says a code is specified and
    // the step is not done until an option of the list sets the code.
    mainmenu& m = StartSession();
    // Button 5 with no code only opens the list; the code, step 6, the notice and the
    // project-information command all stay as they were.
    m.Image7_Click(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"energyCodeList"}));
    EXPECT_EQ(G().StepDone[6], 0);
    EXPECT_EQ(G().EnergyCode, 0);
    EXPECT_FALSE(m.projectinformation->isEnabled());
    EXPECT_EQ(m.Label8->text(), "Energy code not selected. Do this before proceeding.");

    // The list's option sets the code and tells the main window.
    G().EnergyCode = 2;
    G().StepDone[6] = 1;
    MainLink().energyCodeChosen();
    EXPECT_EQ(m.Label8->text().toStdString(), G().EnergyCodeNames[2] + " is specified.");
    EXPECT_EQ(G().CodeCaption, G().EnergyCodeNames[2]);
    EXPECT_TRUE(m.Image8(0).isVisibleTo(&m));
    EXPECT_FALSE(m.Image8(1).isVisibleTo(&m));
    EXPECT_TRUE(m.projectinformation->isEnabled());

    // Asked again with a code chosen, the steps run with that code.
    m.Image7_Click(5);
    EXPECT_EQ(m.Label8->text().toStdString(), G().EnergyCodeNames[2] + " is specified.");
}

TEST_F(MainwinTest, CodeNoticeMatchesTheCode)
{
    ProjectGlobals& g = G();
    for (int code = 0; code <= 3; ++code) {
        g.EnergyCode = code;
        const std::string notice = CodeNoticeText(g);
        EXPECT_EQ(notice.find("is specified") != std::string::npos, code != 0) << code;
        EXPECT_EQ(notice.find("not selected") != std::string::npos, code == 0) << code;
    }
    // Any code outside 0 to 3 falls back to the text for code 0.
    g.EnergyCode = 9;  // out of range counts as none
    EXPECT_EQ(CodeNoticeText(g), g.EnergyCodeNames[0]);
}

TEST_F(MainwinTest, CatalogsAndToolbarDispatch)
{
    mainmenu& m = StartSession();
    // The window is shown first so that hiding it when a catalog opens can be seen.
    m.show();
    m.dbase_Click(2);
    EXPECT_EQ(Workflow().CatalogKind, 2);
    EXPECT_EQ(calls.back(), "constructionCatalog");
    EXPECT_FALSE(m.isVisible());
    m.Image7_Click(4);
    EXPECT_EQ(Workflow().CatalogKind, 3);
    EXPECT_EQ(calls.back(), "hvacCatalog");
    const std::pair<int, const char*> buttons[] = {{2, "viewOutput"}, {3, "catalogChooser"}, {7, "helpContents"}};
    for (const auto& [i, slot] : buttons) {
        m.Image7_Click(i);
        EXPECT_EQ(calls.back(), slot) << i;
    }
    // Button 0 loads the quick panel form instead of calling a hook.
    m.Image7_Click(0);
    EXPECT_TRUE(isLoaded<QuikTab1>());
}

TEST_F(MainwinTest, CommandsOfWindowsNotBuiltChangeNothing)
{
    // Each command whose window is missing shows its notice before it
    // touches a flag, a file or a window.
    struct Case {
        const char* name;
        // drop removes one hook, so the command finds its window missing; run is the command under
        // test.
        std::function<void()> drop;
        std::function<void(mainmenu&)> run;
        const char* notice;
    };
    const Case cases[] = {
        {"sketch", [] { Hooks().showSketch = nullptr; }, [](mainmenu& m) { m.buildingsketch_Click(); },
         "The building sketch"},
        {"run options", [] { Hooks().showRunTypeDialog = nullptr; }, [](mainmenu& m) { m.Image6_Click(); },
         "The run-type dialog"},
        {"run", [] { Hooks().showRunWindow = nullptr; }, [](mainmenu& m) { m.runenergy_Click(4); },
         "The run window"},
        {"90.1 code", [] { Hooks().showEnergyCodeList = nullptr; }, [](mainmenu& m) { m.Image7_Click(5); },
         "The energy code list"},
        {"open", [] { Hooks().showOpenProject = nullptr; }, [](mainmenu& m) { m.retrieveitem_Click(); },
         "Opening a project"},
        {"open from the quick panel", [] { Hooks().showOpenProject = nullptr; },
         [](mainmenu&) { form<QuikTab1>().Label2_Click(); }, "Opening a project"},
        {"sample", [] { Hooks().showSampleProject = nullptr; }, [](mainmenu& m) { m.Picture1_Click(); },
         "The sample projects"},
        {"save", [] { Hooks().showSaveProject = nullptr; }, [](mainmenu& m) { m.saveinput_Click(); },
         "Saving a project"},
        {"weather", [] { Hooks().showWeatherForm = nullptr; }, [](mainmenu& m) { m.weatherdata_Click(); },
         "The weather form"},
        {"project information", [] { Hooks().showProjectInfo = nullptr; },
         [](mainmenu& m) { m.projectinformation_Click(); }, "The project information window"},
        {"catalog", [] { Hooks().showHvacCatalog = nullptr; }, [](mainmenu& m) { m.dbase_Click(3); },
         "The HVAC system catalog"},
        {"table", [] { Hooks().showOutputChooser = nullptr; }, [](mainmenu& m) { m.Table_Click(2); },
         "The saved-output chooser"},
        {"chart",
         [] {
             Hooks().chart = nullptr;
             // The chart case also needs loaded results; without them graph_Click goes to the
             // output chooser and never reaches the missing chart hook.
             Globals().ResultsLoaded = 1;
         },
         [](mainmenu& m) { m.graph_Click(2); }, "The results charts"},
        {"comfort", [] { Hooks().splitComfortReport = nullptr; }, [](mainmenu& m) { m.View_Click(7); },
         "The comfort report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainmenu& m = StartSession();
        m.show();
        // A baseline with steps 1 and 2 done and the weather form primed; each check below
        // compares against it or against the snapshots taken just before the run.
        G().StepDone = {0, 1, 1, 0, 0, 0, 0};
        G().WeatherChanged = 0;
        G().WeatherFormPrimed = 1;
        c.drop();
        const int results = G().ResultsLoaded;
        const auto pending = G().ZoneDefaultsPending;
        c.run(m);
        // Forms the command asked to unload are disposed here, so the isLoaded check sees the real
        // outcome.
        FormRegistry::flushUnloaded();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QString(c.notice) + " is not available in this version.");
        EXPECT_EQ(G().StepDone, (std::array<int, 7>{0, 1, 1, 0, 0, 0, 0}));
        EXPECT_EQ(G().EnergyCode, 0);
        EXPECT_EQ(G().SketchChangeCount, 0);
        EXPECT_EQ(G().RunType, 0);
        EXPECT_EQ(G().ReportRequest, 0);
        EXPECT_EQ(G().NextStepHint, 0);
        EXPECT_EQ(G().ResultsLoaded, results);
        EXPECT_EQ(Workflow().CatalogKind, 0);
        EXPECT_EQ(G().ZoneDefaultsPending, pending);
        EXPECT_EQ(G().WeatherFormPrimed, 1);
        EXPECT_FALSE(fs::exists(app_ / "sketch" / "bld_mtx.all"));
        EXPECT_TRUE(isLoaded<mainmenu>());
        EXPECT_EQ(&form<mainmenu>(), &m);
        EXPECT_TRUE(m.isVisible());
        EXPECT_TRUE(m.isEnabled());
        // Each case removed a hook, so the fixture is rebuilt before the next case.
        TearDown();
        SetUp();
    }
}

TEST_F(MainwinTest, UpdatesCommandNeedsAnAddressFromTheSettings)
{
    // The settings file starts with no updates address, so the command must say so instead of
    // trying to open a page.
    UseSettingsFile(app_ / "settings.ini");
    mainmenu& m = StartSession();
    m.CheckUpdates->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "No address is set for the software updates page.");
    EXPECT_EQ(UpdatesPageAddress(), "");
    // The browser setting points at a program that does not exist, so opening fails and the
    // message names the address it tried.
    AppSettings().setValue("Launch/Browser", QString::fromStdString((app_ / "no-browser").string()));
    AppSettings().setValue("Launch/UpdatesPage", "https://updates.example.org/k");
    dialogs.clear();
    m.CheckUpdates->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "The updates page https://updates.example.org/k could not be opened.");
}

TEST_F(MainwinTest, SketchCopiesTheTemplateForANewProject)
{
    mainmenu& m = StartSession();
    // For a new project the sketch first copies the bld_mtx.all template into the sketch folder,
    // then sets SketchTemplateCopied and the Z view weight.
    m.buildingsketch_Click();
    EXPECT_TRUE(fs::exists(app_ / "sketch" / "bld_mtx.all"));
    EXPECT_EQ(G().SketchTemplateCopied, 1);
    EXPECT_FLOAT_EQ(G().ViewZWeight, 1.0f);
    EXPECT_TRUE(Called("sketch"));
    EXPECT_FALSE(form<mainmenu>().isVisible());  // the sketch shows it on its exit
}

TEST_F(MainwinTest, HelpTextsAndOrientationBox)
{
    mainmenu& m = StartSession();
    m.Licenseitem->trigger();
    EXPECT_EQ(helpCaption, "License agreement for KORVELT");
    EXPECT_FALSE(helpText.isEmpty());
    EXPECT_TRUE(m.Text3->isVisibleTo(&m));
    m.Orientation_Click();
    EXPECT_EQ(helpCaption, "KORVELT 2020 Orientation Instructions");
    EXPECT_FALSE(m.Text3->isVisibleTo(&m));
    EXPECT_FALSE(m.Label11->isVisibleTo(&m));

    // With the FAQ file gone, button 10 shows a message naming that file instead of calling the
    // help-text hook.
    fs::remove(app_ / "Helpinfo" / "FAQ-List.txt");
    calls.clear();
    m.Image7_Click(10);
    EXPECT_FALSE(Called("helpText"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("FAQ-List.txt"));
}

TEST_F(MainwinTest, ClimateChangeNoticeBeforeTheWeatherForm)
{
    mainmenu& m = StartSession();
    m.show();
    // A new project has no site to change: no notice.
    m.weatherdata_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(Called("weatherForm"));
    // Once a site is chosen, choosing again changes it.
    calls.clear();
    // Step 2 is the location step; once it is done, choosing weather again changes the climate
    // zone, so the notice comes first.
    G().StepDone[2] = 1;  // the location step
    dialogs.queueAnswer(msg::Cancel);
    m.weatherdata_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Selecting a new climate zone will change code requirements."}));
    EXPECT_TRUE(Called("weatherForm"));
    EXPECT_FALSE(m.isVisible());
    // Cancel turned the notice off for good.
    dialogs.clear();
    m.weatherdata_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    // An unreadable notice file leaves the notice out.
    fs::remove(app_ / "temp" / "wthChange.txt");
    m.weatherdata_Click();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainwinTest, TimerBlinksUntilACodeIsChosen)
{
    mainmenu& m = StartSession();
    // The timer is stopped so that only the explicit ticks below change the widgets.
    m.Timer1->stop();
    const bool before = m.Label8->isVisibleTo(m.client());
    // While no code is set, each tick flips Label8, Image10 follows Label8, and Image1 in Frame1
    // flips as well.
    m.Timer1_Timer();
    EXPECT_NE(m.Label8->isVisibleTo(m.client()), before);
    EXPECT_EQ(m.Image10->isVisibleTo(m.client()), m.Label8->isVisibleTo(m.client()));
    const bool icon = m.Image1->isVisibleTo(m.Frame1);
    m.Timer1_Timer();
    EXPECT_NE(m.Image1->isVisibleTo(m.Frame1), icon);

    // With a code and NextStepHint set, two ticks in a row leave the label, Image9 and Image1
    // shown and Image10 hidden, so nothing blinks.
    G().EnergyCode = 1;
    G().NextStepHint = 1;
    for (int i = 0; i < 2; ++i) {
        m.Timer1_Timer();
        EXPECT_TRUE(m.Label8->isVisibleTo(m.client()));
        EXPECT_TRUE(m.Image9->isVisibleTo(m.client()));
        EXPECT_FALSE(m.Image10->isVisibleTo(m.client()));
        EXPECT_TRUE(m.Image1->isVisibleTo(m.Frame1));
    }
    // The animation turns one frame a tick.
    m.AnimationFrame = 0;
    m.Timer1_Timer();
    for (int k = 1; k <= 21; ++k)
        EXPECT_FALSE(m.Image2(k).isVisibleTo(m.client()));
    m.Timer1_Timer();
    EXPECT_TRUE(m.Image2(1).isVisibleTo(m.client()));
    EXPECT_EQ(m.AnimationFrame, 2);
}

TEST_F(MainwinTest, QuickPanelHandsOverToTheMainWindow)
{
    mainmenu& m = StartSession();
    G().WeatherFormPrimed = 1;
    // Image2 opens a project but keeps WeatherFormPrimed; Label2 opens one and clears it. Each
    // click unloads the panel.
    form<QuikTab1>().Image2_Click();
    EXPECT_EQ(G().WeatherFormPrimed, 1);
    EXPECT_TRUE(Called("openProject"));
    EXPECT_FALSE(isLoaded<QuikTab1>());
    m.setEnabled(true);
    form<QuikTab1>().Label2_Click();
    EXPECT_EQ(G().WeatherFormPrimed, 0);

    // Image4 loads the warning form and keeps the panel loaded.
    form<QuikTab1>().Image4_Click();
    EXPECT_TRUE(isLoaded<warning>());
    EXPECT_TRUE(isLoaded<QuikTab1>());
    // Image3 runs the save command, whose guards here stop at a "Weather Data" message, and the
    // panel is unloaded.
    form<QuikTab1>().Image3_Click();
    EXPECT_EQ(Titles().back(), "Weather Data");  // save goes through its guards
    EXPECT_FALSE(isLoaded<QuikTab1>());
    form<QuikTab1>().okey_Click();
    EXPECT_TRUE(m.isVisible());
    EXPECT_FALSE(isLoaded<QuikTab1>());
}
