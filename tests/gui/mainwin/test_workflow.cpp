/*
 * Walks the main menu window through its workflow steps and commands, changing the shared project
 * globals from `G()` and `Workflow()` the way each dialog would, then checks which controls are
 * enabled, which message boxes appear and which dialog slots are opened. The fixture's `dialogs`
 * records every box shown and plays back queued answers in order. `calls` and `Called` record
 * which follow-on dialogs were opened. Enable states are read after `m.activate()`, which the
 * tests call again after each change to the globals.
 */
#include "mainwin_fixture.h"

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Maps one flag to '1' or '0', so a whole set of enable states can be compared as one string.
char On(bool b)
{
    return b ? '1' : '0';
}

// Enabled state of every step label, icon, menu and toolbar button, in the
// order: steps 1..7 | Image12 Image1 Image3..Image6 | runmenu, tabular,
// graphical, database, Code | Image7(0..10).
std::string EnableState(const mainmenu& m)
{
    // Builds four groups separated by spaces: 7 step labels, 6 pictures, 5 menu entries and 11
    // code pictures. That gives 7+1+6+1+5+1+11 = 32 characters, matching each expected string in
    // the table below.
    std::string s;
    // The casts give the braced list one element type, since the step controls are of differing
    // widget classes.
    for (const QWidget* w : {static_cast<QWidget*>(m.CodeStatus), static_cast<QWidget*>(m.weatherdata),
                             static_cast<QWidget*>(m.projectinformation), static_cast<QWidget*>(m.economicsdata),
                             static_cast<QWidget*>(m.buildingsketch), static_cast<QWidget*>(m.zonedescription),
                             static_cast<QWidget*>(m.executerun)})
        s += On(w->isEnabled());
    s += ' ';
    for (const QWidget* w : {m.Image12, m.Image1, m.Image3, m.Image4, m.Image5, m.Image6})
        s += On(w->isEnabled());
    s += ' ';
    // A menu shows in the bar through its menuAction, so that action's enabled flag is what is
    // recorded.
    s += On(m.runmenu->menuAction()->isEnabled());
    s += On(m.view6->menuAction()->isEnabled());
    s += On(m.view10->menuAction()->isEnabled());
    s += On(m.dtbase->menuAction()->isEnabled());
    s += On(m.Code->isEnabled());
    s += ' ';
    // The range 0 to 10 is inclusive, which gives the eleven characters of the last group.
    for (int i = 0; i <= 10; ++i)
        s += On(m.Image7(i).isEnabled());
    return s;
}

}  // namespace

// Each row does one step of the workflow the way its dialog would leave the
// tables, lets the main window activate, and lists what is enabled.
TEST_F(MainwinTest, EnableStateAfterEachStep)
{
    StartSession();
    struct Row {
        const char* step;
        std::function<void()> act;
        const char* expected;
    };
    // Rows run in order on one session, so each row starts from the state the previous row left.
    // For example, choosing code picture 6 turns "1101000" into "1111000", enabling the third step
    // label.
    const Row rows[] = {
        {"loaded", [] {}, "1101000 101000 01111 10100111111"},
        {"code 189.1 chosen", [] { form<mainmenu>().Image7_Click(6); }, "1111000 111000 01111 10111111111"},
        {"location applied",
         [this] {
             // Setting the location with a climate zone changes nothing visible: the expected
             // string repeats the previous row's.
             G().StepDone[2] = 1;
             G().WeatherEntered = 1;
             G().ClimateZone = "4 A";
         },
         "1111000 111000 01111 10111111111"},
        {"building type chosen",
         [this] {
             G().StepDone[1] = 1;
             G().BuildingType = 5;
             // Clearing the pending flag together with `StepDone[1]` is what turns on the fifth
             // step label and the fourth picture ("1111100 111100").
             Workflow().BuildingTypePending = 0;
         },
         "1111100 111100 01111 10111111111"},
        // The sketch reloads the main window: fresh controls, then its steps.
        {"sketch opened", [] { form<mainmenu>().buildingsketch_Click(); }, "1111110 101110 01111 10111111111"},
        {"economics accepted", [this] { G().StepDone[3] = 1; }, "1111110 101110 01111 10111111111"},
        {"zones described", [this] { G().StepDone[5] = 1; }, "1111111 101111 11110 10111001111"},
        // The sketch step waits again for the code, location and type.
        {"new project",
         [this] {
             // The queued Yes answers the question the new-project command asks. The result is the
             // loaded row again, except that the graphical menu stays off ("01101").
             dialogs.queueAnswer(msg::Yes);
             form<mainmenu>().newitem_Click();
         },
         "1101000 101000 01101 10100111111"},
    };
    for (const Row& r : rows) {
        r.act();
        // Unloaded forms are flushed and the window is fetched again on every row, because a step
        // may replace the main window with a fresh one.
        FormRegistry::flushUnloaded();
        mainmenu& m = form<mainmenu>();
        m.activate();
        EXPECT_EQ(EnableState(m), r.expected) << r.step;
    }
}

TEST_F(MainwinTest, PassiveRunOrComfortRequestDisablesResultMenus)
{
    // Last run type 4 turns off both result menus and type 3 turns the graphical one back on. A
    // report request of 7 then turns the tabular menu off again.
    mainmenu& m = StartSession();
    m.activate();
    EXPECT_TRUE(m.view6->menuAction()->isEnabled());
    G().LastRunType = 4;
    m.activate();
    EXPECT_FALSE(m.view6->menuAction()->isEnabled());
    EXPECT_FALSE(m.view10->menuAction()->isEnabled());
    G().LastRunType = 3;
    m.activate();
    EXPECT_TRUE(m.view10->menuAction()->isEnabled());
    m.View_Click(7);
    EXPECT_EQ(G().ReportRequest, 7);
    m.activate();
    EXPECT_FALSE(m.view6->menuAction()->isEnabled());
}

TEST_F(MainwinTest, GuardsGiveTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(ProjectGlobals&)> setup;
        std::function<void(mainmenu&)> command;
        // An empty title means no box may appear; an empty slot name means no dialog may open.
        const char* title;       // "" = no message expected
        const char* textStart;
        const char* opened;      // slot expected to run, "" = none
    };
    const Case cases[] = {
        {"project info without code or location", [](ProjectGlobals&) {},
         [](mainmenu& m) { m.projectinformation_Click(); }, "Data missing",
         "Both the energy code and the city location must be\rspecified", ""},
        {"project info with the location only", [](ProjectGlobals& g) { g.StepDone[2] = 1; },
         [](mainmenu& m) { m.projectinformation_Click(); }, "Data missing", "Both the energy code", ""},
        {"project info with the code only", [](ProjectGlobals& g) { g.EnergyCode = 1; },
         [](mainmenu& m) { m.projectinformation_Click(); }, "Data missing", "Both the energy code", ""},
        {"project info with both",
         [](ProjectGlobals& g) {
             g.EnergyCode = 2;
             g.StepDone[2] = 1;
         },
         [](mainmenu& m) { m.projectinformation_Click(); }, "", "", "projectInfo"},
        {"save after re-sketching", [](ProjectGlobals& g) { g.Resketched = 1; g.InputSaved = 1; },
         [](mainmenu& m) { m.saveinput_Click(); }, "Error", "The building has been re-sketched.", ""},
        {"save without location", [](ProjectGlobals& g) { g.StepDone[4] = 1; },
         [](mainmenu& m) { m.saveinput_Click(); }, "Weather Data",
         "Please enter the weather data before saving the input file.", ""},
        {"save without sketch", [](ProjectGlobals& g) { g.StepDone[2] = 1; },
         [](mainmenu& m) { m.saveinput_Click(); }, "Building Sketch",
         "Please sketch your building before saving the input file.", ""},
        {"save of an opened file needs only the sketch",
         [](ProjectGlobals& g) {
             g.ProjectHasFile = 1;
             g.StepDone[4] = 1;
             g.RunType = 3;
         },
         [](mainmenu& m) { m.saveinput_Click(); }, "", "", "saveProject"},
        {"run after re-sketching", [](ProjectGlobals& g) { g.Resketched = 1; },
         [](mainmenu& m) { m.executerun_click(); }, "Project Not Saved Notice.",
         "Please save your project input file before trying to run your simulation.", ""},
        {"run of a project never saved", [](ProjectGlobals& g) { g.StepDone[1] = 1; },
         [](mainmenu& m) { m.executerun_click(); }, "Warning: File not saved.",
         "This project has not been saved since being created.", ""},
        {"run of a saved, current project",
         [](ProjectGlobals& g) {
             g.StepDone[1] = 1;
             g.ProjectHasFile = 1;
             g.InputFileCurrent = 1;
         },
         [](mainmenu& m) { m.executerun_click(); }, "", "", "runType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals are reset and every form is unloaded at the end of each case, so no case
        // inherits an earlier case's setup.
        RestoreStartupValues(G());
        mainmenu& m = StartSession();
        c.setup(G());
        c.command(m);
        const auto boxes = dialogs.messages();
        // `*c.title` is nonzero only for a nonempty title.
        if (*c.title) {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0].title, c.title);
            // Only the start of the text is compared. The first case spells out the message,
            // including its "\r" line break, and the others check just its opening words.
            EXPECT_TRUE(boxes[0].text.startsWith(c.textStart)) << boxes[0].text.toStdString();
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        if (*c.opened)
            EXPECT_TRUE(Called(c.opened));
        else
            EXPECT_FALSE(Called("projectInfo") || Called("saveProject") || Called("runType"));
        FormRegistry::unloadAll();
    }
}

TEST_F(MainwinTest, GuardSideEffects)
{
    mainmenu& m = StartSession();
    G().Resketched = 1;
    G().InputSaved = 1;
    m.saveinput_Click();
    // Saving after a re-sketch also clears `InputSaved`.
    EXPECT_EQ(G().InputSaved, 0);

    m.Image6->setEnabled(true);
    m.executerun->setEnabled(true);
    m.executerun_click();
    // A refused run after a re-sketch turns off both the run picture and the run step label.
    EXPECT_FALSE(m.Image6->isEnabled());
    EXPECT_FALSE(m.executerun->isEnabled());

    // A never-saved project: the run step asks to save, which then guards.
    G().Resketched = 0;
    G().StepDone[1] = 1;
    dialogs.clear();
    m.executerun_click();
    // The run's save offer leads into the save guard, which stops on missing weather because
    // `StepDone[2]` is unset.
    EXPECT_EQ(Titles(), (std::vector<QString>{"Warning: File not saved.", "Weather Data"}));

    // A saved but changed file offers saving first.
    G().ProjectHasFile = 1;
    G().StepDone[4] = 1;
    dialogs.clear();
    // Yes opens the save and the run stops there; the No queued afterwards skips saving and opens
    // the run-type dialog.
    dialogs.queueAnswer(msg::Yes);
    m.executerun_click();
    EXPECT_EQ(Titles(), (std::vector<QString>{"Input file may need saving"}));
    EXPECT_TRUE(Called("saveProject"));
    EXPECT_FALSE(Called("runType"));
    dialogs.queueAnswer(msg::No);
    m.executerun_click();
    EXPECT_TRUE(Called("runType"));
}

TEST_F(MainwinTest, RunCommandAsksInOrder)
{
    mainmenu& m = StartSession();
    // A pending sketch change brings up "Warning..." first. Answering No stops everything, yet
    // `RunType` has already been stored.
    G().SketchChangeCount = 1;
    dialogs.queueAnswer(msg::No);
    m.runenergy_Click(3);
    EXPECT_EQ(G().RunType, 3);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Warning..."}));
    EXPECT_TRUE(calls.empty());

    // Yes, then unsaved input: No opens the save dialog's file list.
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    // The Yes passes the sketch warning and the No answers "Save input", which opens the save
    // dialog's file list instead of the run.
    dialogs.queueAnswer(msg::No);
    m.runenergy_Click(4);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Warning...", "Save input"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"saveProjectList"}));

    // Unsaved results of an HVAC run: the save-output dialog, not the run.
    G().InputSaved = 1;
    G().ResultsUnsaved = 1;
    G().LastRunType = 3;
    calls.clear();
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    m.runenergy_Click(3);
    // With unsaved results, the filter depends on the last run type: type 3 gives "*.ot*" and type
    // 4 gives "*.fl*".
    EXPECT_EQ(calls, (std::vector<std::string>{"presetSaveOutput", "saveOutput"}));
    EXPECT_EQ(saveOutput[0], "visible");
    EXPECT_EQ(saveOutput[1], "*.ot*");
    EXPECT_EQ(saveOutput[2], "Before running, you should save the previous results -- otherwise, click the RUN "
                             "ANYWAY button.");
    // ... of a passive run.
    G().LastRunType = 4;
    calls.clear();
    dialogs.queueAnswer(msg::Yes);
    m.runenergy_Click(3);
    EXPECT_EQ(saveOutput[1], "*.fl*");

    // Everything saved: the run window (which reads the header back itself,
    // so that its Cancel takes that back too).
    G().OutputSaved = 1;
    G().SketchChangeCount = 0;
    calls.clear();
    dialogs.clear();
    // With nothing unsaved, no box is shown and only the run window opens.
    m.runenergy_Click(4);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"runWindow"}));
}

TEST_F(MainwinTest, RunOptionsPictureKeepsTheRunGuards)
{
    // The run-options picture opens the run-type dialog at once, even for a
    // project never saved; the run itself still asks about unsaved input.
    mainmenu& m = StartSession();
    m.Image6_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"runType"}));
    calls.clear();
    // The No answers the "Save input" box, so the run window stays closed.
    dialogs.queueAnswer(msg::No);
    m.runenergy_Click(3);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Save input"}));
    EXPECT_FALSE(Called("runWindow"));
}
