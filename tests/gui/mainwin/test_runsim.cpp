// The run window: its option rules, the run with the built engine from a
// sample project to the joined results listing, and runs that must not be
// announced as completed.
#include "mainwin_fixture.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/runsim_rules.h"
#include "gui/mainwin/savedialog.h"
#include "gui/mainwin/selectweth.h"
#include "gui/mainwin/selectweth_rules.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/projectfile.h"
#include "gui/project/runhandoff.h"
#include "common/layoutcheck.h"
#include "gui/sketch/canvasmouse.h"
#include "gui/sketch/drawform.h"

#include <QListWidget>
#include <QApplication>
#include <QTest>

#include <fstream>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

std::string ReadRunFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteRunFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file of the working folder whatever the letter case the engine gave it.
std::string ReadEngineFile(const fs::path& folder, const std::string& name)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        const QString found = QString::fromStdString(entry.path().filename().string());
        if (found.compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
            return ReadRunFile(entry.path());
    }
    ADD_FAILURE() << "no " << name << " in " << folder;
    return {};
}

// Each line ended by CR LF, as the review appends them.
std::string CrLfLines(const std::string& bytes)
{
    std::string out;
    for (const std::string& line : SplitLines(bytes))
        out += line + "\r\n";
    return out;
}

}  // namespace

TEST(RunRules, DraftChecksAndOptions)
{
    ScopedGlobals scoped;
    ProjectGlobals& g = *scoped;
    struct Case {
        const char* name;
        RunDraft draft;
        int recordedChosen;
        const char* title;  // "" when the draft passes
    };
    RunDraft plain;
    plain.year = "2020";
    plain.designTemps = {"", "91", "73", "10"};
    plain.lower = "68";
    plain.upper = "79";
    RunDraft recordedEmpty = plain;
    recordedEmpty.recorded = true;
    recordedEmpty.end = "";
    RunDraft recordedNoFile = plain;
    recordedNoFile.recorded = true;
    RunDraft lettersOnly = plain;
    lettersOnly.begin = "abc";
    lettersOnly.end = "xyz";
    RunDraft badDay = plain;
    badDay.end = "31-Feb";
    auto with = [&plain](auto change) {
        RunDraft d = plain;
        change(d);
        return d;
    };
    const Case cases[] = {
        {"a letter O in the year", with([](RunDraft& d) { d.year = "2O20"; }), 0, "Year"},
        {"a year with a point", with([](RunDraft& d) { d.year = "20.5"; }), 0, "Year"},
        // A short or empty year is refused, as Project Information refuses it.
        {"an empty year", with([](RunDraft& d) { d.year = ""; }), 0, "Year"},
        {"a two-digit year", with([](RunDraft& d) { d.year = "20"; }), 0, "Year"},
        {"a five-digit year", with([](RunDraft& d) { d.year = "20201"; }), 0, "Year"},
        {"blanks around a year", with([](RunDraft& d) { d.year = " 2020 "; }), 0, ""},
        {"a letter O in a design temperature", with([](RunDraft& d) { d.designTemps[1] = "9O.9"; }), 0,
         "Design Temps"},
        {"an emptied design temperature", with([](RunDraft& d) { d.designTemps[3] = ""; }), 0, "Design Temps"},
        {"a negative design temperature", with([](RunDraft& d) { d.designTemps[3] = "-12.5"; }), 0, ""},
        // Taken as typed whether or not a save in SI brings it back: that
        // save names what it rounds.
        {"a design temperature of six decimals", with([](RunDraft& d) { d.designTemps[2] = "73.299999"; }), 0, ""},
        {"a design temperature of 300 digits", with([](RunDraft& d) { d.designTemps[2] = "16.2" + std::string(300, '7'); }),
         0, ""},
        // 65.912 F is 18.84 C, the SI text 65.91 F is written as.
        {"a wet bulb a save in SI brings back as another", with([](RunDraft& d) { d.designTemps[2] = "65.912"; }), 0,
         ""},
        {"a wet bulb a save in SI brings back", with([](RunDraft& d) { d.designTemps[2] = "65.91"; }), 0, ""},
        {"a letter in a comfort limit", with([](RunDraft& d) { d.lower = "6B"; }), 0,
         "Comfort Zone Temperature Limits"},
        {"an emptied comfort limit", with([](RunDraft& d) { d.upper = ""; }), 0, "Comfort Zone Temperature Limits"},
        {"whole year", plain, 0, ""},
        {"recorded with an empty end", recordedEmpty, 1, "Simulation period"},
        {"recorded with no file picked", recordedNoFile, 0, "Weather data file"},
        {"recorded with a file", recordedNoFile, 1, ""},
        {"letters only", lettersOnly, 0, "Error"},
        {"no such day", badDay, 0, "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.RecordedWeatherChosen = c.recordedChosen;
        const auto problem = CheckRunDraft(c.draft, g);
        EXPECT_EQ(problem ? problem->title : std::string(), c.title);
    }

    EXPECT_EQ(RunYearOf("1999"), 1999);
    EXPECT_EQ(CheckRunDraft(with([](RunDraft& d) { d.designTemps[2] = "x"; }), g)->box, RunBox::DesignTemp2);
    EXPECT_EQ(CheckRunDraft(with([](RunDraft& d) { d.upper = "x"; }), g)->box, RunBox::Upper);
    // Each refusal names the box it refuses and what the box holds.
    const struct {
        RunDraft draft;
        const char* says;
        RunBox box;
    } named[] = {
        {with([](RunDraft& d) { d.designTemps[1] = "9O.9"; }), "the Summer Dry-Bulb box: \"9O.9\" is not a number",
         RunBox::DesignTemp1},
        {with([](RunDraft& d) { d.designTemps[2] = "1,5"; }), "the Summer Wet-Bulb box: \"1,5\"", RunBox::DesignTemp2},
        {with([](RunDraft& d) { d.designTemps[3] = ""; }), "the Winter Dry-Bulb box: the box is empty",
         RunBox::DesignTemp3},
        // Heating sized on a winter day no colder than summer: both boxes named.
        {with([](RunDraft& d) { d.designTemps[3] = "95"; }),
         "the Winter Dry-Bulb box: \"95\" is not below the Summer Dry-Bulb box: \"91\"", RunBox::DesignTemp3},
        {with([](RunDraft& d) { d.designTemps[3] = "91.0"; }),
         "the Winter Dry-Bulb box: \"91.0\" is not below the Summer Dry-Bulb box: \"91\"", RunBox::DesignTemp3},
        {lettersOnly, "the Analysis Period (from) box: \"abc\"", RunBox::Begin},
        {badDay, "the Analysis Period (to) box: \"31-Feb\"", RunBox::End},
    };
    for (const auto& n : named) {
        SCOPED_TRACE(n.says);
        const auto problem = CheckRunDraft(n.draft, g);
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->message.find(n.says), std::string::npos) << problem->message;
        EXPECT_EQ(problem->box, n.box);
    }
    EXPECT_EQ(PeriodText("15-Oct"), "15-Oct-");
    EXPECT_EQ(PeriodText("15-Oct-"), "15-Oct-");

    // A month's whole name is the month, however long.
    RunDraft longNames = plain;
    longNames.begin = "15-October";
    longNames.end = "31-December-";
    longNames.year = "2020";
    EXPECT_FALSE(CheckRunDraft(longNames, g).has_value());
    EXPECT_EQ(RunOptionsOf(longNames, g).beginDay, 289);
    EXPECT_EQ(RunOptionsOf(longNames, g).endDay, 366);

    RunDraft october = plain;
    october.begin = "15-Oct-";
    october.end = "31-Dec";
    october.year = "2020";
    october.skipped[3] = true;
    october.lower = "70";
    october.upper = "78";
    g.RunType = 4;
    g.WeatherFileFormat = 1;
    const RunControlOptions o = RunOptionsOf(october, g);
    EXPECT_EQ(o.beginDay, 289);
    EXPECT_EQ(o.endDay, 366);
    EXPECT_EQ(o.evaluationYear, 2020);
    EXPECT_EQ(o.runType, 4);
    EXPECT_EQ(o.weatherFileFormat, 0);  // generated weather chosen
    EXPECT_TRUE(o.skippedMonths[3]);
    EXPECT_FLOAT_EQ(o.comfortLower, 70.0f);
    EXPECT_FLOAT_EQ(o.comfortUpper, 78.0f);

    for (const auto& [seconds, text] : std::vector<std::pair<double, std::string>>{
             {12.0, "12."}, {0.5, ".5"}, {3.25, "3.25"}, {61.304, "61.3"}, {0.004, "."}}) {
        EXPECT_EQ(TotalTimeText(seconds), text) << seconds;
    }
}

TEST(RunRules, OpeningAfterUnsavedResultsRestoresThatRun)
{
    ScopedGlobals scoped;
    ProjectGlobals& g = *scoped;
    g.UnitsFlag = 2;
    EXPECT_EQ(LoadRunDraft(g).lower, "20");
    EXPECT_EQ(LoadRunDraft(g).begin, "1-Jan");
    g.ResultsUnsaved = 1;
    g.RunPeriod[0] = "1-Mar";
    g.RunPeriod[1] = "30-Apr";
    g.ComfortLowerLimit = 21.5f;
    g.ComfortUpperLimit = 26.0f;
    const RunDraft d = LoadRunDraft(g);
    EXPECT_EQ(d.begin, "1-Mar");
    EXPECT_EQ(d.end, "30-Apr");
    EXPECT_EQ(d.lower, "21.5");
    EXPECT_EQ(d.upper, "26");
}

class RunWindowTest : public MainwinTest {
protected:
    // The sample picked in the sample dialog, as a user picks it.
    mainmenu& OpenSample(const char* name = "Small-Office-IP.inp")
    {
        mainmenu& m = StartSession();
        Hooks().showSampleProject = [] { ShowSampleProject(); };
        m.Picture1_Click();
        SampleFileForm& s = form<SampleFileForm>();
        EXPECT_TRUE(s.files->fileNames().contains(name)) << name;
        QTest::keyClicks(s.retrievefile, name);
        QTest::keyClick(s.retrievefile, Qt::Key_Return);
        EXPECT_FALSE(s.isVisible());
        EXPECT_TRUE(m.isEnabled());
        return m;
    }

    void InstallEngine(const std::string& script = {})
    {
        if (script.empty()) {
            const fs::path engine = fs::path(KORVELT_APP_DIR_BUILT) / "tavo";
            ASSERT_TRUE(fs::exists(engine)) << engine;
            fs::copy_file(engine, app_ / "tavo");
            return;
        }
        WriteRunFile(app_ / "tavo", "#!/bin/sh\n" + script + "\n");
        fs::permissions(app_ / "tavo", fs::perms::owner_all, fs::perm_options::add);
    }

    runsim& OpenRunWindow(int runType = 3)
    {
        G().RunType = runType;
        ShowRunWindow();
        return form<runsim>();
    }

    // After a completed run: the review appends the engine report, the
    // weather report and the comfort report, in that order, to the input
    // echo that heads the listing, and opens the results.
    void ExpectReviewJoinsTheReports(runsim& r, const char* weatherSource)
    {
        const fs::path temp = app_ / "temp";
        const std::string echo = ReadRunFile(temp / "tavo$.out");
        ASSERT_NE(echo.find("SUMMARY OF SIMULATION PERIOD:"), std::string::npos);
        EXPECT_NE(echo.find(weatherSource), std::string::npos) << weatherSource;
        const std::string engineReport = ReadEngineFile(temp, "sim$.out");
        const std::string weatherReport = ReadEngineFile(temp, "tavo$.wth");
        const std::string comfortReport = ReadEngineFile(temp, "tavo$.flt");
        ASSERT_FALSE(engineReport.empty());
        ASSERT_FALSE(weatherReport.empty());
        ASSERT_FALSE(comfortReport.empty());
        const std::string joined =
            echo + CrLfLines(engineReport) + CrLfLines(weatherReport) + CrLfLines(comfortReport);
        r.Command3_Click();
        EXPECT_TRUE(Called("annualEnergy"));
        EXPECT_EQ(ReadRunFile(temp / "tavo$.out"), joined);
        EXPECT_EQ(G().ResultsLoaded, 1);
        EXPECT_FALSE(isLoaded<runsim>());
    }

    // The project saved through Save Project into the folder "jobs"; its bytes.
    std::string SaveInJobs(const char* name)
    {
        const fs::path jobs = app_ / "jobs";
        fs::create_directories(jobs);
        ShowSaveProject();
        saveinputform& s = form<saveinputform>();
        EXPECT_EQ(s.files->setFolder(QString::fromStdString(jobs.string())), 0);
        s.savetype(1).click();
        s.inputname->setText(name);
        s.okbutton_Click();
        EXPECT_TRUE(fs::exists(jobs / name)) << name;
        return ReadRunFile(jobs / name);
    }

    // Old results that a failed run must not pass off as its own.
    void LeaveEarlierResults()
    {
        WriteRunFile(app_ / "temp" / "Monitor.txt", " old\r\n old\r\n old\r\n old\r\n OLD PLACE\r\n");
        WriteRunFile(app_ / "temp" / "sim$.out", "EARLIER RUN\r\n");
    }
};

TEST_F(RunWindowTest, SampleRunWithGeneratedWeatherJoinsTheReportsInOrder)
{
    InstallEngine();
    OpenSample();
    EXPECT_EQ(Titles().back(), "Sample Project Retrieved");
    EXPECT_NE(dialogs.messages().back().text.indexOf("[" + FromCp1252(G().ProjectTitle) + "]"), -1);
    EXPECT_EQ(G().ProjectFilePath, PathText(app_ / "sample" / "Small-Office-IP.inp"));
    dialogs.clear();

    runsim& r = OpenRunWindow();
    EXPECT_EQ(LayoutProblems(&r), std::vector<std::string>{});
    EXPECT_TRUE(r.caption().startsWith("Run Energy Simulation -- "));
    EXPECT_EQ(r.Text1(0).text(), "1-Jan");
    EXPECT_EQ(r.Tlower->text(), "68");
    EXPECT_FALSE(r.Command3->isEnabled());
    r.weatherseq->setChecked(true);
    QApplication::processEvents();
    const QSize before = r.size();
    r.Command1->click();
    QApplication::processEvents();
    // The window keeps its size through the run.
    EXPECT_EQ(r.size(), before);

    ASSERT_TRUE(r.lastRun().ok()) << r.lastRun().error;
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    EXPECT_TRUE(r.runstatus->text().startsWith("Simulation Completed at "));
    EXPECT_TRUE(r.runstatus->text().contains("Total time = "));
    EXPECT_TRUE(r.Command3->isEnabled());
    EXPECT_FALSE(r.Command2->isEnabled());
    EXPECT_FALSE(r.ProgressBar1->isVisible());
    ASSERT_FALSE(r.progressTrail().empty());
    EXPECT_EQ(r.progressTrail().front(), 11);
    EXPECT_LE(r.progressTrail().back(), 100);
    EXPECT_EQ(G().WeatherSeed, kRepeatWeatherSeed);
    EXPECT_EQ(G().RunPeriod[0], "1-Jan");
    EXPECT_EQ(G().ResultsUnsaved, 1);

    ExpectReviewJoinsTheReports(r, "Simulation period is: ");
    EXPECT_FALSE(G().ProjectRecord[3].empty());
}

TEST_F(RunWindowTest, SampleRunWithARecordedEpwYearJoinsTheReportsInOrder)
{
    InstallEngine();
    OpenSample();
    dialogs.clear();
    runsim& r = OpenRunWindow();
    const std::string location = G().ProjectRecord[3];
    ASSERT_EQ(location, "Boston Logan Intl Arpt, Massachusetts");
    QTest::mouseClick(&r.weather(1), Qt::LeftButton);
    ASSERT_TRUE(isLoaded<selectweth>());
    EXPECT_FALSE(r.isEnabled());
    EXPECT_FALSE(r.destemp(1).isEnabled());

    // The format lists the recorded years where they are kept.
    selectweth& s = form<selectweth>();
    s.fileformat(kFormatEpw).click();
    EXPECT_EQ(s.files->pattern(), "*.epw");
    const QString year = "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw";
    const fs::path source = app_ / "weather" / "recorded" / year.toStdString();
    ASSERT_TRUE(fs::exists(source)) << source;
    ASSERT_TRUE(s.files->fileNames().contains(year));
    s.files->setFileName(year);
    emit s.files->FileClick();
    s.OK_Click();
    EXPECT_EQ(Titles(), (std::vector<QString>{ProgramTitle(), "Read Check"}));
    EXPECT_FALSE(isLoaded<selectweth>());
    EXPECT_TRUE(r.isEnabled());
    EXPECT_EQ(G().RecordedWeatherChosen, 1);
    EXPECT_EQ(ReadRunFile(app_ / "temp" / "tavo$.tmy"), ReadRunFile(source));
    dialogs.clear();
    // One hour's record cut short (its last field gone): the engine takes
    // it as missing, and the run window says how many were.
    {
        std::string epw = ReadRunFile(app_ / "temp" / "tavo$.tmy");
        std::size_t at = 0;
        for (int line = 0; line < 200 && at != std::string::npos; ++line)
            at = epw.find('\n', at + 1);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = epw.find('\n', at + 1);
        const std::size_t comma = epw.rfind(',', end);
        ASSERT_GT(comma, at);
        epw.erase(comma, end - comma - (epw[end - 1] == '\r' ? 1 : 0));
        // And a later hour's wind speed marked missing by the file's own code.
        for (int line = 200; line < 300 && at != std::string::npos; ++line)
            at = epw.find('\n', at + 1);
        ASSERT_NE(at, std::string::npos);
        std::size_t field = at + 1;
        for (int k = 0; k < 21; ++k)
            field = epw.find(',', field) + 1;
        epw.replace(field, epw.find(',', field) - field, "999");
        WriteRunFile(app_ / "temp" / "tavo$.tmy", epw);
    }

    r.Command1->click();
    ASSERT_TRUE(r.lastRun().ok()) << r.lastRun().error;
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    EXPECT_TRUE(r.runstatus->text().startsWith("Simulation Completed at "));
    // Both counts, each naming the file the user chose, not the program's copy.
    const QString chosen = QString::fromStdString(source.string());
    EXPECT_TRUE(r.runstatus->text().contains("Weather file " + chosen + ": 1 record was taken as missing."))
        << r.runstatus->text().toStdString();
    EXPECT_TRUE(r.runstatus->text().contains("Weather file " + chosen +
                                             ": 1 value the file marks missing was taken as missing."))
        << r.runstatus->text().toStdString();
    EXPECT_FALSE(r.runstatus->text().contains("tavo$.tmy")) << r.runstatus->text().toStdString();
    ExpectReviewJoinsTheReports(r, "This run uses real weather data recorded");
    // The run's displays name the station of the weather file; the project
    // keeps the location the user chose.
    EXPECT_EQ(LastRunLocation().rfind("Boston Logan IntL Arpt, MA", 0), 0u) << LastRunLocation();
    EXPECT_EQ(G().ProjectRecord[3], location);

    // A generated run afterwards is not reported as recorded weather, even
    // when its engine fails.
    InstallEngine("exit 0");
    runsim& again = OpenRunWindow();
    EXPECT_TRUE(again.weather(1).isChecked());
    again.weather_MouseDown(0);
    again.Command1->click();
    const std::string echo = ReadRunFile(app_ / "temp" / "tavo$.out");
    EXPECT_NE(echo.find("Simulation period is: "), std::string::npos);
    EXPECT_EQ(echo.find("real weather data"), std::string::npos);
    EXPECT_EQ(G().WeatherFileFormat, 0);
}

TEST_F(RunWindowTest, RunsWithoutResultsAreNeverAnnouncedAsCompleted)
{
    struct Case {
        const char* name;
        std::string script;  // empty: no engine at all
        int limit;
        const char* shown;   // part of the message the user sees
    };
    const Case cases[] = {
        {"no engine", "", 60, "did not complete"},
        {"input errors",
         "printf ' ** ERROR ** ZONE 3 HAS NO WALLS\\r\\n     1 ERRORS EXIST IN INPUT DATA.\\r\\n' > Monitor.txt", 60,
         "** ERROR ** ZONE 3 HAS NO WALLS"},
        {"crash", "kill -SEGV $$", 60, "did not complete"},
        {"never ends", "sleep 30", 2, "did not end within 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(app_ / "tavo", ec);
        if (!c.script.empty())
            InstallEngine(c.script);
        if (!isLoaded<mainmenu>())
            OpenSample();
        LeaveEarlierResults();
        dialogs.clear();
        runsim& r = OpenRunWindow();
        r.engineTimeLimitSeconds = c.limit;
        r.Command1->click();
        EXPECT_FALSE(r.lastRun().ok());
        EXPECT_FALSE(r.runstatus->text().contains("Completed"));
        EXPECT_FALSE(r.Command3->isEnabled());
        EXPECT_TRUE(r.Command2->isEnabled());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().title, "Simulation Error");
        EXPECT_NE(dialogs.messages().back().text.indexOf(c.shown), -1) << dialogs.messages().back().text.toStdString();
        EXPECT_FALSE(dialogs.messages().back().text.contains("..")) << dialogs.messages().back().text.toStdString();
        EXPECT_FALSE(fs::exists(app_ / "temp" / "sim$.out"));  // the earlier run's, removed
        EXPECT_EQ(G().ResultsUnsaved, 0);
        EXPECT_EQ(G().ResultsLoaded, 0);
        // The review, reached anyway, refuses to show old results.
        const std::string listing = ReadRunFile(app_ / "temp" / "tavo$.out");
        r.Command3_Click();
        EXPECT_EQ(ReadRunFile(app_ / "temp" / "tavo$.out"), listing);
        EXPECT_FALSE(Called("annualEnergy"));
        r.Command2_Click();
        FormRegistry::flushUnloaded();
        EXPECT_TRUE(form<mainmenu>().isVisible());
    }
}

TEST_F(RunWindowTest, OptionChecksStopTheRunBeforeAnythingIsWritten)
{
    OpenSample();
    dialogs.clear();
    runsim& r = OpenRunWindow();
    r.Text1(0).setText("abc");
    r.Command1->click();
    ASSERT_EQ(Titles().size(), 1u);
    EXPECT_EQ(Titles()[0], "Error");
    EXPECT_FALSE(fs::exists(app_ / "temp" / "tavo$.tmp"));
    EXPECT_TRUE(r.Command1->isEnabled());  // corrected and tried again

    // Recorded weather opens the file choice; cancelled, no file is picked
    // and the run is refused before anything is written.
    r.weather_MouseDown(1);
    ASSERT_TRUE(isLoaded<selectweth>());
    form<selectweth>().Cancel_Click();
    EXPECT_TRUE(r.isEnabled());
    EXPECT_TRUE(r.weather(1).isChecked());
    dialogs.clear();
    r.Command1->click();
    EXPECT_EQ(Titles(), std::vector<QString>{"Weather data file"});
    EXPECT_FALSE(fs::exists(app_ / "temp" / "tavo$.tmp"));
    r.weather_MouseDown(0);

    // A month clicked twice is simulated again.
    r.mon_Click(2);
    EXPECT_TRUE(r.monthSkipped(3));
    r.mon_Click(2);
    EXPECT_FALSE(r.monthSkipped(3));

    // The year box: the weather dialog compares with what it holds; the
    // project's year follows only when a run starts.
    const std::string year = G().ProjectRecord[6];
    r.Text1(2).clear();
    QTest::keyClicks(&r.Text1(2), "20");
    EXPECT_EQ(G().EvaluationYear, "20");
    EXPECT_EQ(G().ProjectRecord[6], year);
}

TEST_F(RunWindowTest, NonsenseInANumberBoxIsRefusedAndTheProjectKeepsItsValues)
{
    InstallEngine("exit 0");
    OpenSample();
    const std::string before = SaveInJobs("office.inp");
    const std::string year = G().ProjectRecord[6];
    ASSERT_FALSE(year.empty());

    runsim& r = OpenRunWindow();
    struct Case {
        const char* name;
        QLineEdit* box;
        const char* typed;  // "" empties the box
        QString title;
        const char* says = "";
    };
    const Case cases[] = {
        {"design temperature", &r.destemp(1), "9O.9", "Design Temps"},
        {"summer dry bulb below its wet bulb", &r.destemp(1), "9.5", "Design Temps",
         "the Summer Dry-Bulb box: \"9.5\" lies below the Summer Wet-Bulb box"},
        {"emptied design temperature", &r.destemp(3), "", "Design Temps"},
        {"year", &r.Text1(2), "2O20", "Year"},
        {"year of ten digits", &r.Text1(2), "9999999999", "Year"},
        {"comfort limit", r.Tlower, "6B", "Comfort Zone Temperature Limits"},
        {"emptied comfort limit", r.Tupper, "", "Comfort Zone Temperature Limits"},
        {"date", &r.Text1(0), "31-Feb", "Error"},
        // Every key stays in a period box for the run to judge.
        {"date of ten digits", &r.Text1(0), "9999999999", "Error", "the Analysis Period (from) box: \"9999999999\""},
        {"a number for a date", &r.Text1(1), "1.23456789", "Error", "the Analysis Period (to) box: \"1.23456789\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kept = c.box->text();
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClick(c.box, Qt::Key_Backspace);
        QTest::keyClicks(c.box, c.typed);
        ASSERT_EQ(c.box->text(), c.typed);
        dialogs.clear();
        QTest::mouseClick(r.Command1, Qt::LeftButton);
        ASSERT_EQ(Titles(), std::vector<QString>{c.title});
        EXPECT_TRUE(dialogs.messages().front().text.contains(c.says)) << dialogs.messages().front().text.toStdString();
        EXPECT_TRUE(r.runstatus->text().startsWith("Run Status Indicator...  Time=")) << r.runstatus->text().toStdString();
        EXPECT_TRUE(r.Command1->isEnabled());
        EXPECT_FALSE(r.Command3->isEnabled());
        EXPECT_FALSE(fs::exists(app_ / "temp" / "tavo$.inp"));
        EXPECT_FALSE(fs::exists(app_ / "temp" / "tavo$.tmp"));
        EXPECT_EQ(G().ProjectRecord[6], year);  // the project's year is not what was mistyped
        EXPECT_EQ(c.box->text(), c.typed);      // left for the user to correct
        c.box->setText(kept);
    }
    // A good year typed and the window left by Cancel: no run, no new year.
    r.Text1(2).setFocus();
    r.Text1(2).selectAll();
    QTest::keyClicks(&r.Text1(2), "2031");
    QTest::mouseClick(r.Command2, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(SaveInJobs("office-after.inp"), before);

    // An input that cannot be written is no started run either.
    runsim& again = OpenRunWindow();
    fs::create_directories(app_ / "temp" / "tavo$.inp");
    dialogs.clear();
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    ASSERT_EQ(Titles().size(), 1u);
    EXPECT_EQ(Titles()[0], "Korvelt: Path/File access error");
    EXPECT_TRUE(again.runstatus->text().startsWith("Run Status Indicator...  Time="));
    EXPECT_TRUE(again.Command1->isEnabled());
}

TEST_F(RunWindowTest, RunTypeChooserHandsTheChoiceToTheRunCommand)
{
    mainmenu& m = OpenSample();
    (void)m;
    G().InputSaved = 1;
    ShowRunTypeDialog();
    RunOptions& o = form<RunOptions>();
    EXPECT_EQ(o.caption(), "KORVELT Run Options");
    EXPECT_EQ(LayoutProblems(&o), std::vector<std::string>{});
    o.Command2_Click();
    EXPECT_EQ(G().RunType, 4);
    EXPECT_TRUE(Called("runWindow"));
}

// Opening the run window reads the seed and weeks back from the project's
// file for the run; Cancel leaves the project with the seed it had (one the
// last run drew, not yet saved).
TEST_F(RunWindowTest, CancelKeepsTheSeedTheProjectHad)
{
    InstallEngine("exit 0");
    mainmenu& m = OpenSample();
    Hooks().readProjectHeader = [] { ReadProjectHeader(Globals()); };
    Hooks().showRunWindow = [] { ShowRunWindow(); };
    const std::string fileSeed = G().WeatherSeed;
    G().WeatherSeed = ".1234567";
    G().InputSaved = 1;
    G().ResultsUnsaved = 0;
    m.runenergy_Click(3);
    ASSERT_TRUE(isLoaded<runsim>());
    EXPECT_EQ(G().WeatherSeed, fileSeed);
    QTest::mouseClick(form<runsim>().Command2, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(G().WeatherSeed, ".1234567");
}

// The save dialog shown while the run window is open waits until the run
// window has ended (one chain of windows stores at a time); the project
// saved then lives in its new file from then on: the run window the save
// shows again, and its Cancel, leave the file's name and the seed written
// into it.
TEST_F(RunWindowTest, ASaveMadeWhileTheRunWindowIsOpenOutlivesItsCancel)
{
    InstallEngine("exit 0");
    OpenSample();
    Hooks().readProjectHeader = [] { ReadProjectHeader(Globals()); };
    Hooks().showRunWindow = [] { ShowRunWindow(); };
    const fs::path jobs = app_ / "jobs";
    fs::create_directories(jobs);
    G().ProjectHasFile = 0;  // a new project: its first save draws the seed
    G().ResultsUnsaved = 0;
    G().InputSaved = 1;
    runsim& first = OpenRunWindow();
    G().RunType = 3;
    ShowSaveProject();
    saveinputform& s = form<saveinputform>();
    EXPECT_FALSE(s.isEnabled()) << "a save usable beside the open run window";
    QTest::mouseClick(first.Command2, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(s.isEnabled());
    G().RunType = 3;
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs.string())), 0);
    s.savetype(1).click();
    s.inputname->setText("fresh.inp");
    QTest::mouseClick(s.okbutton, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    const fs::path saved = jobs / "fresh.inp";
    ASSERT_TRUE(fs::exists(saved));
    const std::string header = ReadRunFile(saved).substr(0, ReadRunFile(saved).find('\n'));
    ASSERT_TRUE(isLoaded<runsim>());
    auto expectTheSave = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(G().ProjectFilePath, saved.string());
        EXPECT_EQ(G().ProjectHasFile, 1);
        EXPECT_NE(header.find(G().WeatherSeed), std::string::npos) << header << " holds no " << G().WeatherSeed;
    };
    expectTheSave("the run window shown again");
    QTest::mouseClick(form<runsim>().Command2, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    expectTheSave("after its Cancel");
}

// A run stores into the project only what was typed in the run window: a
// design temperature shown in its box and left alone keeps its text.
TEST_F(RunWindowTest, ARunWithNothingTypedSavesTheProjectsOwnBytes)
{
    InstallEngine("exit 0");
    OpenSample();
    const std::vector<std::string> before = SplitLines(SaveInJobs("office.inp"));
    ASSERT_EQ(before.at(26), "DesTemps:  90.9  73.2  7.5 ");
    runsim& r = OpenRunWindow();
    r.weatherseq->setChecked(true);  // the project's own weather sequence
    QTest::mouseClick(r.Command1, Qt::LeftButton);
    QTest::mouseClick(r.Command2, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    const std::vector<std::string> after = SplitLines(SaveInJobs("office-run.inp"));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
}

// A zone drawn in the sketch takes its building type's defaults, so the
// run goes on without the trap; a zone whose description still lacks a
// field its OK fills (a hand-edited file) is named before the run, once,
// and nothing is written; the engine is not asked.
TEST_F(RunWindowTest, ZonesNeverDescribedAreNamedBeforeTheRun)
{
    InstallEngine("echo ran > ran.txt");
    OpenSample();
    form<mainmenu>().buildingsketch_Click();
    korvelt::test::DrawASixthZoneAndLeave(form<DrawForm>());
    FormRegistry::flushUnloaded();
    ASSERT_EQ(G().ZoneCount, 6);
    const std::string key = G().ZoneFileIds[6];
    ASSERT_FALSE(key.empty());
    EXPECT_NE(G().ZoneTable[4][6].find_first_not_of(" "), std::string::npos) << "the new zone's internal mass";

    G().ZoneTable[4][6].clear();
    dialogs.clear();
    runsim& r = OpenRunWindow();
    QTest::mouseClick(r.Command1, Qt::LeftButton);
    ASSERT_EQ(Titles(), std::vector<QString>{"Zones not described"});
    EXPECT_NE(dialogs.messages().back().text.indexOf(FromCp1252(":  " + key + ".")), -1)
        << dialogs.messages().back().text.toStdString();
    EXPECT_FALSE(fs::exists(app_ / "temp" / "tavo$.inp"));
    EXPECT_FALSE(fs::exists(app_ / "temp" / "ran.txt"));
    EXPECT_TRUE(r.Command1->isEnabled());
}

// The engine's first error, which names the line, the zone and the field,
// is shown once; the rest are counted.
TEST_F(RunWindowTest, TheEnginesFirstErrorIsShownOnceWithTheOthersCounted)
{
    InstallEngine("printf '   ** ERROR ** Tavo$.inp LINE 130, ZONE 3-5 \"Core\", INTERNAL MASS: NO VALUE IS GIVEN.\\r\\n"
                  "   ** ERROR ** Tavo$.inp LINE 131, ZONE 3-5 \"Core\", PEOPLE: NO VALUE IS GIVEN.\\r\\n"
                  "   ** ERROR ** Tavo$.inp LINE 132, ZONE 3-5 \"Core\", PROFILE: NO VALUE IS GIVEN.\\r\\n"
                  "     3 ERRORS EXIST IN INPUT DATA.\\r\\n' > Monitor.txt");
    OpenSample();
    dialogs.clear();
    runsim& r = OpenRunWindow();
    QTest::mouseClick(r.Command1, Qt::LeftButton);
    ASSERT_EQ(Titles(), std::vector<QString>{"Simulation Error"});
    const std::string shown = dialogs.messages().back().text.toStdString();
    EXPECT_NE(shown.find("** ERROR ** Tavo$.inp LINE 130, ZONE 3-5 \"Core\", INTERNAL MASS: NO VALUE IS GIVEN."),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("LINE 131"), std::string::npos) << shown;
    EXPECT_NE(shown.find("(and 2 more errors in the monitor file)"), std::string::npos) << shown;
}
