// The save-output and open-output windows offscreen: a set saved and
// reopened in a private folder, the name checks and the replace question,
// failures that must leave the project and the working files alone, and
// the reports a reopened set produces.
#include "resultsenv.h"

#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/results/charts.h"
#include "gui/results/saveoutform.h"
#include "gui/results/selectview.h"
#include "gui/results/selectview_rules.h"
#include "gui/results/tabular.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Hourly tables as the engine leaves them: tab-separated lines.
const char* const kEnergy = "HOUR\tTDB\tKW\r\n1\t32.5\t10.25\r\n2\t31.0\t9.75\r\n";
// Like kEnergy, these are compared byte for byte after a save and after a reopen.
const char* const kTemp = "HOUR\tZONE 1\tRH\r\n1\t70.1\t45\r\n";
const char* const kWeth = "HOUR\tTDB\tTWB\r\n1\t32.5\t30.0\r\n";

class SavedSets : public ResultsTest {
protected:
    // The jobs folder name contains a blank on purpose. The current save hooks are kept and
    // replaced by empty links plus two recorders, so a save that would show the run window or end
    // the program only adds "runsim" or "end" to calls.
    SavedSets()
    {
        jobs_ = appDir() / "jobs folder";
        fs::create_directories(jobs_);
        savedLinks_ = SaveOutputHooks();
        SaveOutputHooks() = SaveOutputLinks{};
        SaveOutputHooks().showRunWindow = [this] { calls.push_back("runsim"); };
        SaveOutputHooks().endProgram = [this] { calls.push_back("end"); };
    }
    // Restores the hooks saved in the constructor, so later tests get the original links back.
    ~SavedSets() override { SaveOutputHooks() = savedLinks_; }

    // A run's working files: the listing, its comfort report and, with
    // hourly, the three tables.
    void putRun(const std::string& listing, bool hourly)
    {
        // Writes a complete unsaved run: the listing, its comfort part as tavo$.flt and, with
        // hourly, the three tables. The flags are set as a run leaves them.
        putListing(listing);
        writeTemp("tavo$.flt", ComfortPart(listing));
        if (hourly) {
            writeTemp("tavo$.hry", kEnergy);
            writeTemp("etemp$.hry", kTemp);
            writeTemp("eweth$.hry", kWeth);
        }
        G().HourlyOutput = hourly ? 1 : 0;
        G().ResultsUnsaved = 1;
    }
    void writeTemp(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps the "\r\n" line ends byte for byte, which the comparisons need.
        std::ofstream(temp(name), std::ios::binary) << bytes;
    }
    static std::string ComfortPart(const std::string& listing)
    {
        // Finds the line that starts with "IX." and cuts from there; at + 1 skips the '\n'.
        // Example: "a\r\nIX. b" has '\n' at 2, so the result is "IX. b". With no such line the
        // result is empty.
        const auto at = listing.find("\nIX.");
        return at == std::string::npos ? std::string() : listing.substr(at + 1);
    }

    saveoutform& openSave()
    {
        ShowSaveOutputFromResults();
        saveoutform& f = form<saveoutform>();
        // Pointing the file list at jobs_ is what makes a typed bare name like "trial.ot1" land in
        // jobs_, as jobFiles shows after each save.
        f.files->setFolder(QString::fromStdString(jobs_.string()));
        return f;
    }
    void save(const QString& name)
    {
        saveoutform& f = openSave();
        f.outputname->setText(name);
        f.okbutton_Click();
    }
    selectview& openView(int request)
    {
        // ReportRequest is set before ShowOutputChooser, because the chooser's pattern and name
        // check depend on the request.
        G().ReportRequest = request;
        ShowOutputChooser();
        selectview& v = form<selectview>();
        v.files->setFolder(QString::fromStdString(jobs_.string()));
        return v;
    }
    void open(int request, const QString& name)
    {
        selectview& v = openView(request);
        v.Text1->setText(name);
        v.OK_Click();
    }
    std::vector<std::string> jobFiles() const
    {
        // Sorted so that the expected lists can be written in a fixed order.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(jobs_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string job(const std::string& name) const { return TempDir::read(jobs_ / name); }
    std::vector<QString> titles() const
    {
        std::vector<QString> t;
        for (const ShownBox& b : dialogs.messages())
            t.push_back(b.title);
        return t;
    }

    fs::path jobs_;

private:
    SaveOutputLinks savedLinks_;
};

std::string SmallOffice()
{
    return SampleListing("Small-Office-IP.inp");
}

}  // namespace

TEST_F(SavedSets, SaveThenReopenGivesBackTheSameFilesAndEveryReportOpens)
{
    const std::string listing = SmallOffice();
    ASSERT_FALSE(listing.empty());
    // The comfort heading must be present, so tavo$.flt is not empty and its round trip proves
    // something.
    ASSERT_NE(listing.find("\nIX."), std::string::npos);
    putRun(listing, true);
    const std::string comfort = read("tavo$.flt");

    // Typed in upper case: the files are written as lower-case ot1, while OutputFileName keeps
    // "trial.OT1".
    save("trial.OT1");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    EXPECT_EQ(jobFiles(), (std::vector<std::string>{"trial-ot1-Energy.hry", "trial-ot1-Temp.hry",
                                                    "trial-ot1-Weth.hry", "trial-ot1.flt", "trial.ot1"}));
    EXPECT_EQ(job("trial.ot1"), listing);
    EXPECT_EQ(job("trial-ot1.flt"), comfort);
    EXPECT_EQ(job("trial-ot1-Energy.hry"), kEnergy);
    EXPECT_EQ(job("trial-ot1-Temp.hry"), kTemp);
    EXPECT_EQ(job("trial-ot1-Weth.hry"), kWeth);
    EXPECT_EQ(G().OutputSaved, 1);
    EXPECT_EQ(G().ResultsUnsaved, 0);
    EXPECT_EQ(G().OutputFileName, (jobs_ / "trial.OT1").string());
    EXPECT_TRUE(isLoaded<saveoutform>());  // hidden, not unloaded
    EXPECT_FALSE(form<saveoutform>().isVisible());
    // With the default caller and run type, a save calls neither hook.
    EXPECT_EQ(calls, std::vector<std::string>{});

    // Another run replaces the working files; the project is another one.
    putRun("another listing\r\n", true);
    writeTemp("tavo$.hry", "other");
    writeTemp("tavo$.flt", "other");
    G().EnergyCode = 1;
    G().BuildingType = 3;
    G().ResultsLoaded = 0;
    G().HourlyOutput = 0;
    FormRegistry::unloadAll();

    // Request 12 reopens the set into the working files, and all three hourly tables come back.
    open(12, "trial.ot1");
    EXPECT_EQ(read("tavo$.out"), listing);
    EXPECT_EQ(read("tavo$.flt"), comfort);
    EXPECT_EQ(read("tavo$.hry"), kEnergy);
    EXPECT_EQ(read("etemp$.hry"), kTemp);
    EXPECT_EQ(read("eweth$.hry"), kWeth);
    EXPECT_EQ(G().HourlyOutput, 1);
    EXPECT_EQ(G().ResultsLoaded, 1);
    // The set's code and building type serve its displays; the project's
    // own stay as they were.
    EXPECT_EQ(G().ResultsFromSet, 1);
    EXPECT_EQ(G().ResultsEnergyCode, 2);
    EXPECT_EQ(ResultsCodeCaption(G()), ".. Energy Code= " + G().EnergyCodeNames[2]);
    // The type 26 comes from the sample listing's type line, not from the project's BuildingType.
    EXPECT_EQ(ResultsBuildingType(G()), 26);
    EXPECT_EQ(G().EnergyCode, 1);
    EXPECT_EQ(G().BuildingType, 3);
    EXPECT_EQ(G().ProjectRecord[0], "");
    EXPECT_EQ(G().OutputFileName, (jobs_ / "trial.ot1").string());
    // The full path is longer than 20 characters, so the caption keeps only the file name, as
    // OpenedCaptionName does.
    EXPECT_EQ(G().ProjectCaptionName, "trial.ot1");
    EXPECT_FALSE(isLoaded<selectview>());
    EXPECT_TRUE(isLoaded<source>());  // "Retrieve Previous Output File" ends in the breakdown
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();

    // All eight tables and all seven charts must open from the reopened set without any message.
    for (int table = 1; table <= 8; ++table) {
        ShowTabulation(table);
        EXPECT_TRUE(isLoaded<tabular>()) << "table " << table;
    }
    for (int chart = 1; chart <= 7; ++chart) {
        ShowChart(chart);
        EXPECT_EQ(G().ResultsLoaded, 1) << "chart " << chart;
    }
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
}

// Saved results stay saved whichever window is cancelled next: the run
// window open before the save (which the save ends) and the one it shows
// again (whose Cancel follows).
TEST_F(SavedSets, SavedResultsStaySavedThroughTheCancelOfAnOpenWindow)
{
    // The first case creates the run window before the save. The second lets the showRunWindow
    // hook create it during the save.
    for (const bool openedBefore : {true, false}) {
        SCOPED_TRACE(openedBefore ? "window open before the save" : "window shown by the save");
        putRun("a listing\r\n", false);
        G().OutputSaved = 0;
        G().OutputFileName.clear();
        G().RunType = 3;
        std::unique_ptr<Transaction> runWindow;
        if (openedBefore)
            runWindow = std::make_unique<Transaction>();
        else
            SaveOutputHooks().showRunWindow = [&runWindow] { runWindow = std::make_unique<Transaction>(); };
        const QString name = openedBefore ? "before.ot1" : "after.ot1";
        save(name);
        ASSERT_TRUE(runWindow);
        // Rolling back the run window's transaction must not undo the save's flags or the output
        // name.
        runWindow->rollBack();
        EXPECT_EQ(G().OutputSaved, 1);
        EXPECT_EQ(G().ResultsUnsaved, 0);
        EXPECT_EQ(G().OutputFileName, (jobs_ / name.toStdString()).string());
        // The recorder hook is put back because the lambda above holds a reference to runWindow,
        // which goes out of scope at the end of this pass.
        SaveOutputHooks().showRunWindow = [this] { calls.push_back("runsim"); };
    }
}

TEST_F(SavedSets, NameRulesInTheWindow)
{
    putRun(ListingBuilder{}.build(), true);
    struct Case {
        const char* typed;
        std::vector<std::string> written;  // empty: refused with the extension message
    };
    const Case cases[] = {
        {"trial.Ot1", {}},
        {"trial.ot", {}},
        {"trial.otx", {}},
        {"ab", {}},  // too short: the same message, not an empty error box
        {"", {}},
        {"trial.fl2", {"trial-ot2-Energy.hry", "trial-ot2-Temp.hry", "trial-ot2-Weth.hry", "trial-ot2.flt",
                       "trial.ot2"}},
    };
    for (const Case& c : cases) {
        // A fresh jobs folder and cleared dialogs make the files written, the message and
        // beepCount belong to this name alone.
        fs::remove_all(jobs_);
        fs::create_directories(jobs_);
        dialogs.clear();
        save(c.typed);
        saveoutform& f = form<saveoutform>();
        EXPECT_EQ(jobFiles(), c.written) << c.typed;
        if (c.written.empty()) {
            ASSERT_EQ(dialogs.messages().size(), 1u) << c.typed;
            EXPECT_EQ(dialogs.messages()[0].title, "Error");
            EXPECT_EQ(dialogs.messages()[0].text, "The file extension name should be :  .ot + a number, Example "
                                                  ":  trial.ot1  or   trial.ot2 .  Try again.");
            EXPECT_EQ(dialogs.messages()[0].style, msg::OkOnly | msg::Exclamation);
            EXPECT_EQ(dialogs.beepCount(), 1) << c.typed;
            // A refused name is cleared, and the form stays open for another try.
            EXPECT_TRUE(f.outputname->text().isEmpty());
            EXPECT_TRUE(f.isVisible());
        }
    }
}

TEST_F(SavedSets, HourlyTablesAreCopiedOnlyWithHourlyOutput)
{
    putRun(ListingBuilder{}.build(), false);
    // This stale table must not be copied, because HourlyOutput is 0.
    writeTemp("tavo$.hry", kEnergy);  // from an earlier run
    save("trial.ot1");
    EXPECT_EQ(jobFiles(), (std::vector<std::string>{"trial-ot1.flt", "trial.ot1"}));
}

TEST_F(SavedSets, AnExistingSetIsReplacedOnlyWhenTheUserSaysYes)
{
    putRun(ListingBuilder{}.build(), false);
    std::ofstream(jobs_ / "trial.ot2", std::ios::binary) << "older set";

    // Typed as .fl2, but trial.ot2 is what would be overwritten.
    dialogs.queueAnswer(msg::No);
    // "No" brings a second box asking for a new name. The old set keeps its bytes and OutputSaved
    // stays 0.
    save("trial.fl2");
    EXPECT_EQ(titles(), (std::vector<QString>{"File exists!", "Give file new name."}));
    EXPECT_EQ(dialogs.messages()[0].text, "This file already exits.\r\nDo you want to replace it?");
    EXPECT_EQ(dialogs.messages()[0].style, msg::YesNo);
    EXPECT_EQ(dialogs.messages()[1].text, "Please enter a new file name to save.");
    EXPECT_EQ(job("trial.ot2"), "older set");
    EXPECT_EQ(jobFiles(), std::vector<std::string>{"trial.ot2"});
    EXPECT_EQ(G().OutputSaved, 0);
    EXPECT_TRUE(form<saveoutform>().isVisible());

    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    // "Yes" overwrites trial.ot2 with the working listing and marks the output saved.
    save("trial.fl2");
    EXPECT_EQ(titles(), std::vector<QString>{"File exists!"});
    EXPECT_EQ(job("trial.ot2"), read("tavo$.out"));
    EXPECT_EQ(G().OutputSaved, 1);
}

TEST_F(SavedSets, AFailedSaveWritesNothingAndChangesNoFlag)
{
    putRun(ListingBuilder{}.build(), true);
    // One of the three hourly tables is missing, so the copy fails as a whole.
    fs::remove(temp("etemp$.hry"));
    save("trial.ot1");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(jobFiles(), std::vector<std::string>{});  // no partial set
    EXPECT_EQ(G().OutputSaved, 0);
    EXPECT_EQ(G().ResultsUnsaved, 1);
    EXPECT_TRUE(form<saveoutform>().isVisible());
}

TEST_F(SavedSets, WhatASaveLeadsTo)
{
    struct Case {
        int caller, runType;
        std::vector<std::string> calls;
        bool loaded;
    };
    const Case cases[] = {
        {1, 0, {"end"}, false},     // the exit prompt: zone files deleted, program ended
        {0, 3, {"runsim"}, true},   // before a run: the run window
        {0, 0, {}, true},           // otherwise only hidden
    };
    for (const Case& c : cases) {
        putRun(ListingBuilder{}.build(), false);
        // A zone file in the working folder shows whether the exit path deleted it.
        std::ofstream(temp("zone1.zon")) << "zone";
        calls.clear();
        G().ProjectHasFile = 1;
        G().SaveOutputCaller = c.caller;
        G().RunType = c.runType;
        // jobs_ is not cleared between cases, so from the second case on trial.ot1 exists and this
        // Yes answers the replace question.
        dialogs.queueAnswer(msg::Yes);
        save("trial.ot1");
        // Unloads queued during the save take effect only at the flush, so isLoaded is checked
        // after it.
        FormRegistry::flushUnloaded();
        EXPECT_EQ(calls, c.calls) << c.caller << c.runType;
        EXPECT_EQ(isLoaded<saveoutform>(), c.loaded);
        EXPECT_EQ(fs::exists(temp("zone1.zon")), c.caller != 1);
        // Unloaded so the next case opens a new form instead of reusing this one.
        FormRegistry::unloadAll();
    }
}

TEST_F(SavedSets, CancelAndRunAnyway)
{
    G().SaveOutputCaller = 1;
    G().OutputSaved = 1;
    saveoutform& f = openSave();
    // Opened from the results, the form keeps the run-anyway button disabled.
    EXPECT_FALSE(f.nosave->isEnabled());
    f.outputname->setText("x.ot1");
    // Cancel clears OutputSaved and SaveOutputCaller and unloads the form.
    f.cancelbuttton_Click();
    EXPECT_EQ(G().OutputSaved, 0);
    EXPECT_EQ(G().SaveOutputCaller, 0);
    EXPECT_FALSE(isLoaded<saveoutform>());
    EXPECT_EQ(link.calls, std::vector<std::string>{"show"});

    // Opened for a coming run: the run-anyway button is enabled, and the pattern and notice come
    // from the arguments.
    ShowSaveOutput(true, "*.fl*", "Before running, you should save the previous results.");
    saveoutform& g = form<saveoutform>();
    EXPECT_TRUE(g.nosave->isEnabled());
    EXPECT_EQ(g.files->pattern(), "*.fl*");
    EXPECT_EQ(g.Text1->toPlainText(), "Before running, you should save the previous results.");
    // The notice box takes no typing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(g.Text1, &press);
    EXPECT_EQ(g.Text1->toPlainText(), "Before running, you should save the previous results.");
    // Enter in the name box saves: here the name is refused.
    g.outputname->setText("x");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(g.outputname, &enter);
    EXPECT_EQ(dialogs.messages().back().title, "Error");
    dialogs.clear();
    G().OutputSaved = 0;
    // Run anyway shows the run window, hides the form, clears the notice and saves nothing.
    g.nosave_Click();
    EXPECT_EQ(calls, std::vector<std::string>{"runsim"});
    EXPECT_FALSE(g.isVisible());
    EXPECT_TRUE(g.Text1->toPlainText().isEmpty());
    EXPECT_EQ(G().OutputSaved, 0);
}

TEST_F(SavedSets, ThePresetProposesTheProjectNameAndTheFolderListsSavedSets)
{
    std::ofstream(jobs_ / "a.ot1") << "x";
    std::ofstream(jobs_ / "b.inp") << "x";
    G().PrevProjectPath = (jobs_ / "school.inp").string();
    G().ProjectFileName = G().PrevProjectPath;
    G().ProjectHasFile = 1;
    // The proposal is the project path with .ot1 in place of .inp.
    PresetSaveOutput();
    saveoutform& f = form<saveoutform>();
    EXPECT_EQ(f.outputname->text().toStdString(), (jobs_ / "school.ot1").string());
    f.files->setFolder(QString::fromStdString(jobs_.string()));
    // b.inp does not match *.ot*, so only a.ot1 is listed.
    EXPECT_EQ(f.files->fileNames(), QStringList{"a.ot1"});
    // With LastRunType 4, the next setFolder uses the *.fl* pattern.
    G().LastRunType = 4;
    f.files->setFolder(QString::fromStdString(appDir().string()));
    EXPECT_EQ(f.files->pattern(), "*.fl*");
}

TEST_F(SavedSets, AFailedOpenLeavesTheProjectAndTheWorkingListingAlone)
{
    putListing("working listing\r\n");
    // This set has a code line but no type line, which reading the origin reports as InputPastEnd.
    std::ofstream(jobs_ / "broken.ot1", std::ios::binary) << " ENERGY CODE:  189.1-2017\r\nno type line\r\n";
    G().EnergyCode = 2;
    G().BuildingType = 5;
    G().CodeCaption = "before";
    G().ProjectRecord[0] = "Office.. 5";
    G().ResultsLoaded = 0;
    // Each failure, from a broken set or a missing one, shows one message and changes no project
    // global and not the working listing.
    for (const char* name : {"broken.ot1", "missing.ot1"}) {
        dialogs.clear();
        open(12, name);
        EXPECT_EQ(dialogs.messages().size(), 1u) << name;
        EXPECT_EQ(G().EnergyCode, 2);
        EXPECT_EQ(G().BuildingType, 5);
        EXPECT_EQ(G().CodeCaption, "before");
        EXPECT_EQ(G().ProjectRecord[0], "Office.. 5");
        EXPECT_EQ(G().ResultsLoaded, 0);
        EXPECT_EQ(read("tavo$.out"), "working listing\r\n");
        EXPECT_FALSE(form<selectview>().isVisible());
    }
}

TEST_F(SavedSets, AnOpenNameIsCheckedOnlyForTablesChartsAndRetrieve)
{
    putListing("working listing\r\n");
    for (int request : {6, 10, 12}) {
        dialogs.clear();
        // Requests 6, 10 and 12 check the typed name first: "trial.txt" is refused with a beep,
        // and the name box is cleared.
        open(request, "trial.txt");
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "File does not exist.  Check your directory again.");
        EXPECT_EQ(dialogs.messages()[0].title, "Error");
        EXPECT_EQ(dialogs.beepCount(), 1);
        EXPECT_TRUE(form<selectview>().Text1->text().isEmpty());
    }
    // With the comfort report (7) any name is tried: here it is missing.
    dialogs.clear();
    // Request 7 skips the name check, so the failure is the open's own, with another message.
    open(7, "trial.txt");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].text, "File does not exist.  Check your directory again.");
}

TEST_F(SavedSets, ASetWithoutAllItsHourlyTablesOpensWithoutThem)
{
    const std::string listing = SmallOffice();
    ASSERT_FALSE(listing.empty());
    std::ofstream(jobs_ / "trial.ot1", std::ios::binary) << listing;
    // Only two of the three tables are saved, so the set counts as having no hourly output.
    std::ofstream(jobs_ / "trial-ot1-Energy.hry", std::ios::binary) << "saved energy";
    std::ofstream(jobs_ / "trial-ot1-Temp.hry", std::ios::binary) << "saved temp";
    writeTemp("tavo$.hry", "working energy");
    G().ProjectCaptionName = "kept";
    G().HourlyOutput = 1;
    G().TableChoice = 3;
    G().ChartChoice = 5;
    open(6, "trial.ot1");
    EXPECT_EQ(G().HourlyOutput, 0);
    // The working tables stay as they were and are not mixed with saved ones.
    EXPECT_EQ(read("tavo$.hry"), "working energy");  // not a mixed set
    // Unlike request 12, request 6 keeps the caption name.
    EXPECT_EQ(G().ProjectCaptionName, "kept");
    EXPECT_EQ(G().ResultsEnergyCode, 2);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    // A table request with a chart chosen earlier: the table, then the chart.
    EXPECT_TRUE(isLoaded<tabular>());
    EXPECT_TRUE(isLoaded<monthly>());
    // The set has no .flt file, and tavo$.flt is cut from the listing's comfort part.
    EXPECT_EQ(read("tavo$.flt"), ComfortPart(listing));
}

TEST_F(SavedSets, RenderTheDialogs)
{
    std::ofstream(jobs_ / "trial.ot1") << "x";
    std::ofstream(jobs_ / "school.ot2") << "x";
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    // Screenshots go to KORVELT_SCREENSHOT_DIR when it is set and non-empty, and otherwise to
    // shots under the application folder.
    const fs::path dir = v && *v ? fs::path(v) : appDir() / "shots";
    fs::create_directories(dir);

    G().PrevProjectPath = (jobs_ / "school.inp").string();
    ShowSaveOutput(true, "", "Before running, you should save the previous results -- otherwise, click the RUN "
                             "ANYWAY button.");
    saveoutform& s = openSave();
    // Enabled by hand so the picture shows every button active.
    s.nosave->setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(korvelt::testing::LayoutProblems(&s), std::vector<std::string>{});
    ASSERT_TRUE(grabToPng(&s, QString::fromStdString((dir / "saveoutform.png").string())));

    selectview& o = openView(12);
    QApplication::processEvents();
    EXPECT_EQ(o.caption(), "View Output");
    // Request 12 lists only the two .ot sets, sorted by name.
    EXPECT_EQ(o.files->fileNames(), (QStringList{"school.ot2", "trial.ot1"}));
    EXPECT_EQ(korvelt::testing::LayoutProblems(&o), std::vector<std::string>{});
    ASSERT_TRUE(grabToPng(&o, QString::fromStdString((dir / "selectview.png").string())));
}
