// Every way out of the main window reaches the exit prompt, and each of the
// prompt's answers does what it says; No always ends the program.
#include "mainwin_fixture.h"

#include "gui/mainwin/exit_rules.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/quiktab.h"
#include "gui/project/channels.h"
#include "gui/project/indices.h"
#include "gui/project/projreader.h"
#include "gui/project/mainlink.h"
#include "gui/project/projectfile.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

#include <QApplication>
#include <QTest>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class ExitTest : public MainwinTest {
protected:
    // A session with the small office sample read from a file of its own.
    mainmenu& SessionWithProject(const char* sample = "Small-Office-IP.inp")
    {
        mainmenu& m = StartSession();
        project_ = app_ / "work" / "office.inp";
        fs::create_directories(project_.parent_path());
        fs::copy_file(app_ / "sample" / sample, project_);
        OpenChannel(1, project_, ChannelMode::Input);
        const ProjectReadResult read = ReadProject(G());
        EXPECT_TRUE(read.ok) << read.message;
        G().ProjectFilePath = project_.string();
        G().ProjectHasFile = 1;
        calls.clear();
        dialogs.clear();
        return m;
    }

    warning* Prompt()
    {
        FormRegistry::flushUnloaded();
        return loadedForm<warning>();
    }

    bool PromptShown()
    {
        warning* w = Prompt();
        return w != nullptr && w->isVisible();
    }

    fs::path project_;
};

}  // namespace

TEST_F(ExitTest, EveryExitRouteReachesThePrompt)
{
    mainmenu& m = StartSession();
    m.show();
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"File > Exit", [&] { m.exititem->trigger(); }},
        {"toolbar Exit", [&] { m.Image7(8).click(); }},
        {"EXit Now", [&] { m.Exit->trigger(); }},
        {"quick panel picture", [&] { form<QuikTab1>().Image4->click(); }},
        {"quick panel label", [&] { form<QuikTab1>().Label4->click(); }},
        {"close box", [&] { m.close(); }},
        {"Ctrl+Q",
         [&] {
             m.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&m, 2000));
             QTest::keyClick(&m, Qt::Key_Q, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, route] : routes) {
        SCOPED_TRACE(name);
        unload<warning>();
        ASSERT_FALSE(PromptShown());
        route();
        QApplication::processEvents();
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(Prompt()->Label1->text(), "Alert! Save input changes to:");
        // Asking is all a route does: the main window stays.
        EXPECT_TRUE(isLoaded<mainmenu>());
        EXPECT_TRUE(m.isVisible());
        EXPECT_FALSE(Called("endProgram"));
    }
    EXPECT_EQ(m.exititem->shortcut(), QKeySequence("Ctrl+Q"));
}

TEST_F(ExitTest, PromptLines)
{
    StartSession();
    G().ProjectFilePath = "C:\\p\\office.inp";
    ShowExitPrompt();
    EXPECT_EQ(Prompt()->Label1->text(), "Alert! Save input changes to:");
    EXPECT_EQ(Prompt()->Label2->text(), "C:\\p\\office.inp ?");
    EXPECT_EQ(Prompt()->caption(), "Korvelt-2020");
    // A saved project without a file of its own: the second line stays.
    G().InputSaved = 1;
    ShowExitPrompt();
    EXPECT_EQ(Prompt()->Label1->text(), "Alert! Do you want to save your input ?");
    EXPECT_EQ(Prompt()->Label2->text(), "C:\\p\\office.inp ?");
    G().ProjectHasFile = 1;
    EXPECT_EQ(ExitPromptLines(G()).line1, "Alert! Save input changes to:");
}

TEST_F(ExitTest, OkRewritesTheProjectFileThenEnds)
{
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(sample);
        SessionWithProject(sample);
        G().EconomicsRecord[3] = "4.5";
        fs::create_directories(app_ / "temp");
        std::ofstream(app_ / "temp" / "temp1-01.zon") << "end\r\n";
        ShowExitPrompt();
        Prompt()->okey_Click();
        EXPECT_FALSE(PromptShown());
        EXPECT_TRUE(Called("endProgram"));
        const std::string text = FileText(project_);
        const std::string units = G().UnitsFlag == 1 ? "IP" : "SI";
        EXPECT_EQ(text.substr(0, 10), "KORVELT   ");
        EXPECT_EQ(text.substr(0, text.find("\r\n")),
                  ProjectHeaderLine(G().WeatherSeed, G().WeeksPerMonth, G().UnitsFlag));
        EXPECT_EQ(text.substr(text.find("\r\n") - 2, 2), units);
        EXPECT_NE(text.find("Disc.Rate 4.5"), std::string::npos);
        EXPECT_FALSE(fs::exists(app_ / "temp" / "temp1-01.zon"));
        EXPECT_TRUE(dialogs.messages().empty());
        TearDown();
        SetUp();
    }
}

// A project whose file in hand is in the other units is rewritten in them:
// the prompt's OK names first what that file rounds; Cancel there writes
// nothing and keeps the prompt.
TEST_F(ExitTest, OkOnAFileInTheOtherUnitsNamesWhatItRoundsFirst)
{
    SessionWithProject("Small-Office-IP.inp");
    G().SavedFileUnits = 2;
    G().SavedFilePath = G().ProjectFilePath;
    G().ProjectRecord[ProjectField::FloorArea] = "110000";
    const std::string before = FileText(project_);
    ShowExitPrompt();
    dialogs.queueAnswer(msg::Cancel);
    Prompt()->okey_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Unit save notice!");
    EXPECT_NE(dialogs.messages()[0].text.toStdString().find(
                  "Project Information, the floor area box: 110000 sq.ft, written as 10219.33 sq.m., comes back as "
                  "109999.9"),
              std::string::npos)
        << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(Called("endProgram"));
    EXPECT_EQ(FileText(project_), before);
    dialogs.clear();
    Prompt()->okey_Click();
    EXPECT_TRUE(Called("endProgram"));
    const std::string text = FileText(project_);
    EXPECT_EQ(text.substr(text.find("\r\n") - 2, 2), "SI");
    EXPECT_NE(text.find("\r\nFloorArea   10219.33\r\n"), std::string::npos) << text.substr(0, 400);
}

TEST_F(ExitTest, OkWhenTheFileCannotBeWrittenKeepsTheProgramAndTheFile)
{
    SessionWithProject();
    const std::string before = FileText(project_);
    G().ProjectFilePath = (app_ / "gone" / "office.inp").string();
    ShowExitPrompt();
    Prompt()->okey_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("The project could not be saved to"));
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(Called("endProgram"));
    EXPECT_EQ(FileText(project_), before);
    // No still leaves.
    Prompt()->Command1_Click();
    EXPECT_TRUE(Called("endProgram"));
}

// The refusal names the reason in brackets and ends in one full stop, for a
// file error and for a value the read-back refuses alike.
TEST_F(ExitTest, TheRefusalMessageEndsInOneFullStop)
{
    for (const bool badValue : {false, true}) {
        SCOPED_TRACE(badValue ? "refused value" : "missing folder");
        SessionWithProject();
        if (badValue)
            G().ProjectRecord[6] = "20X0";
        else
            G().ProjectFilePath = (app_ / "gone" / "office.inp").string();
        ShowExitPrompt();
        Prompt()->okey_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const QString text = dialogs.messages()[0].text;
        EXPECT_TRUE(text.endsWith(").")) << text.toStdString();
        EXPECT_FALSE(text.contains(".)")) << text.toStdString();
        EXPECT_FALSE(text.contains("..")) << text.toStdString();
        TearDown();
        SetUp();
    }
}

TEST_F(ExitTest, OkWithoutAFileOpensTheSaveDialogAndWaits)
{
    StartSession();
    G().ProjectHasFile = 0;
    // A project File > Save takes: a location and a sketch.
    G().StepDone[Step::Location] = 1;
    G().StepDone[Step::Sketch] = 1;
    ShowExitPrompt();
    Prompt()->okey_Click();
    EXPECT_TRUE(Called("saveProject"));
    EXPECT_EQ(ExitAfterSave(), 1);
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(Called("endProgram"));
    // The save dialog cancelled: a later save no longer ends the program.
    MainLink().projectSaveCancelled();
    EXPECT_EQ(ExitAfterSave(), 0);
    Prompt()->okey_Click();
    EXPECT_EQ(ExitAfterSave(), 1);
    Prompt()->Cancel_Click();
    EXPECT_EQ(ExitAfterSave(), 0);
    EXPECT_FALSE(PromptShown());

    // Without a save dialog in this build the notice comes first and no flag
    // is set; No still ends the program.
    Hooks().showSaveProject = nullptr;
    ShowExitPrompt();
    dialogs.clear();
    Prompt()->okey_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Saving a project is not available in this version.");
    EXPECT_EQ(ExitAfterSave(), 0);
    Prompt()->Command1_Click();
    EXPECT_TRUE(Called("endProgram"));
}

TEST_F(ExitTest, NoAsksAboutUnsavedResultsOnly)
{
    struct Case {
        int resultsUnsaved, outputSaved, answer;
        bool asked, ends, presetsSaveOutput;
        const char* msgAnswer;
    };
    const Case cases[] = {
        {0, 0, 0, false, true, false, ""},        // no run
        {1, 1, 0, false, true, false, ""},        // results saved
        {1, 0, msg::Yes, true, false, true, " 6"},  // save them first
        {1, 0, msg::Cancel, true, false, false, " 2"},
        {1, 0, msg::No, true, true, false, " 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resultsUnsaved) + std::to_string(c.outputSaved) + std::to_string(c.answer));
        StartSession();
        G().ResultsUnsaved = c.resultsUnsaved;
        G().OutputSaved = c.outputSaved;
        fs::create_directories(app_ / "temp");
        std::ofstream(app_ / "temp" / "temp1-01.zon") << "end\r\n";
        G().ProjectHasFile = 1;  // the zone files are stale at the end
        ShowExitPrompt();
        if (c.answer != 0)
            dialogs.queueAnswer(c.answer);
        Prompt()->Command1_Click();
        // Cancel stays in the program: a later save of the output is not a
        // save on the way out.
        EXPECT_EQ(G().SaveOutputCaller, c.answer == msg::Cancel ? 0 : 1);
        EXPECT_FALSE(PromptShown());
        ASSERT_EQ(dialogs.messages().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(dialogs.messages()[0].title, "Save output");
            EXPECT_EQ(dialogs.messages()[0].text,
                      "The last simulation results has not been saved.  Do you wish to save them?");
            EXPECT_EQ(dialogs.messages()[0].style, msg::YesNoCancel);
            EXPECT_EQ(G().MsgAnswer, c.msgAnswer);
        }
        EXPECT_EQ(Called("endProgram"), c.ends);
        EXPECT_EQ(Called("presetSaveOutput"), c.presetsSaveOutput);
        EXPECT_EQ(fs::exists(app_ / "temp" / "temp1-01.zon"), !c.ends);
        EXPECT_TRUE(isLoaded<mainmenu>());
        TearDown();
        SetUp();
    }
}

TEST_F(ExitTest, CancelKeepsWorking)
{
    mainmenu& m = StartSession();
    m.show();
    G().ResultsUnsaved = 1;
    ShowExitPrompt();
    Prompt()->Cancel_Click();
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(Called("endProgram"));
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(G().SaveOutputCaller, 0);
}

TEST_F(ExitTest, TheProgramCanBeLeftWithNoOtherWindowBuilt)
{
    mainmenu& m = StartSession();
    // Only the ending itself is recorded; no window of another subsystem.
    const auto end = Hooks().endProgram;
    Hooks() = MainwinHooks{};
    Hooks().endProgram = end;
    G().ResultsUnsaved = 1;
    m.ExitItem_Click();
    dialogs.queueAnswer(msg::Yes);  // save the results: not available here
    Prompt()->Command1_Click();
    EXPECT_FALSE(Called("endProgram"));
    EXPECT_EQ(dialogs.messages().back().text, "Saving results is not available in this version.");
    m.ExitItem_Click();
    dialogs.queueAnswer(msg::No);
    Prompt()->Command1_Click();
    EXPECT_TRUE(Called("endProgram"));
}
