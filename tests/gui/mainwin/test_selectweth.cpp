// The recorded weather file choice: the year check, the viewer's excerpt,
// the station file from an EPW header (read back by the engine's own
// reader), and the dialog with its two viewers driven as a user drives them.
#include "mainwin_fixture.h"

#include "common/layoutcheck.h"
#include "engine/driver/wthrd.h"
#include "gui/base/apppaths.h"
#include "gui/base/grab.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/selectweth.h"
#include "gui/mainwin/selectweth_rules.h"
#include "gui/project/projectdialogs.h"
#include "gui/base/testtemp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

using namespace korvelt;
using namespace korvelt::testing;
using korvelt::test::TempDir;

namespace {

void WriteAll(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// Lines 1..count of a weather file, line k beginning with firstWord(k).
std::string NumberedLines(int count, const std::function<std::string(int)>& firstWord)
{
    std::string out;
    for (int k = 1; k <= count; ++k)
        out += firstWord(k) + " line " + std::to_string(k) + "\r\n";
    return out;
}

// A Custom (free-format) file: four header lines, then hours of one year.
std::string CustomFile(const std::string& year)
{
    return NumberedLines(12, [&](int k) { return k <= 4 ? std::string("HEADER") : year + " 1 1 " + std::to_string(k - 4); });
}

// The two header lines an EPW file begins with, from the station values
// and design conditions given.
std::string EpwHeaderLines(const std::string& city, const std::string& state, const std::string& station,
                           const std::string& lat, const std::string& lon, const std::string& tz,
                           const std::string& elevM, const std::string& heatingC, const std::string& coolingC,
                           const std::string& wetC)
{
    std::string design = "DESIGN CONDITIONS,1,Climate Design Data,,Heating,1," + heatingC;
    for (int item = 8; item <= 23; ++item)
        design += item == 21 ? ",Cooling" : ",9";
    design += "," + coolingC + "," + wetC + ",30.9,22.2\r\n";
    return "LOCATION," + city + "," + state + ",USA,TMY3," + station + "," + lat + "," + lon + "," + tz + "," +
           elevM + "\r\n" + design;
}

fs::path BostonEpw(const fs::path& app)
{
    const fs::path p = app / "weather" / "recorded" / "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw";
    EXPECT_TRUE(fs::exists(p)) << p;
    return p;
}

}  // namespace

TEST(WeatherChoiceRules, YearCheckComparesTheWholeYearAFileGives)
{
    struct Case {
        const char* line;
        const char* evaluationYear;
        bool same;
    };
    const Case cases[] = {
        {"2019 1 1 1 2.5", "2019", true},
        {"1988 1 1 1 2.5", "2019", false},
        {"1919 1 1 1", "2019", false},  // not the last two digits alone
        {"19 1 1 1", "2019", true},     // a two-digit year
        {"88,1,1,1", "1988", true},
        {"2019 1 1 1", "19", false},    // a short year is the year it says; the run refuses it
        {"  Yr2020-01", "2020", true},  // the first run of digits
        {"02019", "2019", true},
        {"no digits here", "2019", false},
        {"", "2000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameWeatherYear(c.line, c.evaluationYear), c.same) << c.line << " / " << c.evaluationYear;
    EXPECT_EQ(FirstDigitRun("ab12cd34"), "12");
    EXPECT_EQ(FirstDigitRun("abc"), "");
}

TEST(WeatherChoiceRules, ExcerptHoldsTheNoticeAndTwentyLines)
{
    TempDir dir;
    const fs::path file = dir.path() / "w.txt";
    WriteAll(file, NumberedLines(25, [](int) { return std::string("REC"); }));
    std::string expected = "\r\n"
                           "                           THIS IS ONLY PART OF YOUR WEATHER FILE.\r\n"
                           "           PLEASE MAKE SURE THAT THIS IS THE RIGHT WEATHER FILE YOU ARE GOING TO USE.\r\n"
                           "\r\n"
                           "--------------------------------------------------------------------------------------\r\n";
    for (int k = 1; k <= 20; ++k)
        expected += "REC line " + std::to_string(k) + "\r\n";
    EXPECT_EQ(WeatherExcerpt(file), expected);

    WriteAll(file, NumberedLines(19, [](int) { return std::string("REC"); }));
    try {
        WeatherExcerpt(file);
        ADD_FAILURE() << "a file of 19 lines gave an excerpt";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), err::InputPastEnd);
    }
    EXPECT_FALSE(ChannelIsOpen(1));
}

TEST(WeatherChoiceRules, StationFileFromTheEpwHeader)
{
    TempDir dir;
    const fs::path epw = dir.path() / "a.epw";
    struct Case {
        const char* name;
        std::string header;
        std::string stationFile;  // written from the documented layout
    };
    const Case cases[] = {
        {"the documented station",
         EpwHeaderLines("Albertville Muni AP", "AL", "723300", "34.23", "-86.25", "-6.0", "315", "-5.7", "34.4",
                        "23.8"),
         "'Albertville Muni AP, AL' '723300'  34.23, -86.25, -6, 1033.2\r\n93.9, 74.8, 21.7\r\n"},
        {"a location cut to 36 characters, an apostrophe doubled",
         EpwHeaderLines("Pilot's Knob Regional Airport Fields", "MO", "7233'1", "38.625", "-90.125", "-6.5", "0.5",
                        "0", "35", "25"),
         "'Pilot''s Knob Regional Airport Fields' '7233''1'  38.62, -90.12, -6.5, 1.6\r\n95, 77, 32\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(epw, c.header + "TYPICAL/EXTREME PERIODS,0\r\n");
        const EpwHeader h = ReadEpwHeader(epw);
        EXPECT_EQ(StationFileText(h), c.stationFile);
        EXPECT_FALSE(ChannelIsOpen(1));

        // The engine reads the station back as it was meant.
        WriteAll(dir.path() / "tmy2lines.wth", StationFileText(h));
        const tavo::StationFileData d = tavo::readStationFile(dir.path());
        EXPECT_EQ(d.location, EpwLocationText(h) + std::string(50 - EpwLocationText(h).size(), ' '));
        EXPECT_EQ(d.stationId.substr(0, h.station.size()), h.station);
        EXPECT_DOUBLE_EQ(d.latitude, h.latitude);
        EXPECT_FLOAT_EQ(static_cast<float>(d.elevation), h.elevationFt);
        EXPECT_DOUBLE_EQ(d.heatingDb, h.heatingDbF);
    }

    // A short design line goes on into the next header lines.
    WriteAll(epw, "LOCATION,Town,ST,USA,TMY3,1,1,2,3,4\r\nDESIGN CONDITIONS,1,src,,Heating,1,-5.7\r\n"
                  "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,35,25\r\nDATA\r\n");
    const EpwHeader shortDesign = ReadEpwHeader(epw);
    EXPECT_EQ(shortDesign.problem, "");
    EXPECT_DOUBLE_EQ(shortDesign.heatingDbF, 21.7);
    EXPECT_DOUBLE_EQ(shortDesign.coolingDbF, 95.0);
    EXPECT_DOUBLE_EQ(shortDesign.coolingWbF, 77.0);
    EXPECT_EQ(ReadCheckText(shortDesign), "Town  ST  1  1  2  13.1");
}

TEST(WeatherChoiceRules, AHeaderThatGivesNoStationIsRefused)
{
    TempDir dir;
    const fs::path epw = dir.path() / "a.epw";
    const std::string location = "LOCATION,Town,ST,USA,TMY3,1,40,-105,-7,1600\r\n";
    const std::string design = EpwHeaderLines("Town", "ST", "1", "40", "-105", "-7", "1600", "-5.7", "34.4", "23.8");
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // part of the reason, "" when the header is sound
    };
    const Case cases[] = {
        {"sound", design, ""},
        {"a text file", "NaN,13,0,0,0,0,0,0,0,0\r\n1,2,3\r\n", "does not begin with a LOCATION line"},
        {"a WYEC2 record", "14739 8801010100 0 0 0 0\r\n", "does not begin with a LOCATION line"},
        {"an empty file", "", "ends before"},
        {"cut inside the location", "LOCATION,Town,ST,USA\r\n", "ends before"},
        {"a word for the latitude", "LOCATION,Town,ST,USA,TMY3,1,north,-105,-7,1600\r\n", "latitude"},
        {"a latitude past the pole", "LOCATION,Town,ST,USA,TMY3,1,95,-105,-7,1600\r\n", "latitude"},
        {"a time zone of a day", "LOCATION,Town,ST,USA,TMY3,1,40,-105,-24,1600\r\n", "latitude"},
        {"no design conditions line", location + "TYPICAL/EXTREME PERIODS,0\r\n" + std::string(200, ','),
         "not a DESIGN CONDITIONS line"},
        {"design conditions left out", location + "DESIGN CONDITIONS,0\r\nTYPICAL/EXTREME PERIODS,0\r\n" +
                                           "GROUND TEMPERATURES,0\r\nHOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\n"
                                           "COMMENTS 1,x\r\nCOMMENTS 2,y\r\nDATA PERIODS,1,1,Data,Sunday,1/1,12/31\r\n",
         "no heating and cooling design temperatures"},
        {"cut inside the design line", location + "DESIGN CONDITIONS,1,src,,Heating,1,-5.7\r\n", "ends before"},
        // The design temperatures as the run's reader judges them (F).
        {"a wet bulb of 150.8 F", EpwHeaderLines("Town", "ST", "1", "40", "-105", "-7", "1600", "-5.7", "34.4", "66"),
         "wet bulb 150.8 F, heating design dry bulb 21.7 F; elevation 5248 ft): a design temperature is outside -150 "
         "to 150 F"},
        {"a wet bulb of 149.9 F", EpwHeaderLines("Town", "ST", "1", "40", "-105", "-7", "1600", "-5.7", "34.4", "65.5"),
         ""},
        {"a heating dry bulb of -150.2 F",
         EpwHeaderLines("Town", "ST", "1", "40", "-105", "-7", "1600", "-101.2", "34.4", "23.8"),
         "a design temperature is outside -150 to 150 F"},
        {"a heating dry bulb of -139 F", EpwHeaderLines("Town", "ST", "1", "40", "-105", "-7", "1600", "-95", "34.4", "23.8"),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(epw, c.text);
        const EpwHeader h = ReadEpwHeader(epw);
        if (*c.problem == 0) {
            EXPECT_EQ(h.problem, "");
        } else {
            EXPECT_NE(h.problem.find(c.problem), std::string::npos) << h.problem;
        }
        EXPECT_FALSE(ChannelIsOpen(1));
    }
}

class WeatherDialogTest : public MainwinTest {
protected:
    void SetUp() override
    {
        MainwinTest::SetUp();
        StartSession();
        G().ProjectRecord[6] = "2019";  // the run window's year box
    }

    runsim& RunWindow()
    {
        ShowRunWindow();
        return form<runsim>();
    }

    // The dialog, opened by the run window's recorded-weather option.
    selectweth& OpenDialog()
    {
        runsim& r = RunWindow();
        r.weather_MouseDown(1);
        EXPECT_TRUE(r.weather(1).isChecked());
        EXPECT_FALSE(r.isEnabled());
        selectweth* s = loadedForm<selectweth>();
        EXPECT_NE(s, nullptr);
        dialogs.clear();
        return *s;
    }

    fs::path Copy() const { return app_ / "temp" / "tavo$.tmy"; }
    fs::path StationFile() const { return app_ / "temp" / "tmy2lines.wth"; }
};

TEST_F(WeatherDialogTest, InputChecksAndTheCustomYearQuestion)
{
    selectweth& s = OpenDialog();
    EXPECT_EQ(s.caption(), "Select Weather File");
    EXPECT_EQ(LayoutProblems(&s), std::vector<std::string>{});

    s.OK_Click();
    ASSERT_EQ(Titles(), std::vector<QString>{"Weather Data File"});
    QTest::keyClicks(s.Text1, "nothing.cus");
    EXPECT_EQ(G().WeatherFileConfirmed, 1);
    s.OK_Click();
    EXPECT_EQ(Titles().back(), "Weather File Format");
    EXPECT_TRUE(isLoaded<selectweth>());

    // A Custom file of 1988 and one of 1919 against the year 2019.
    WriteAll(app_ / "weather" / "old.cus", CustomFile("1988"));
    WriteAll(app_ / "weather" / "century.cus", CustomFile("1919"));
    WriteAll(app_ / "weather" / "right.cus", CustomFile("2019"));
    s.fileformat(kFormatCustom).click();
    EXPECT_EQ(s.files->folder(), QString::fromStdString(AppPath("\\weather").string()));
    EXPECT_EQ(s.files->fileNames(), (QStringList{"century.cus", "old.cus", "right.cus"}));
    for (const char* name : {"old.cus", "century.cus"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        s.Text1->setText(name);
        dialogs.queueAnswer(msg::Ok);  // the box with the full path
        dialogs.queueAnswer(msg::No);
        s.OK_Click();
        ASSERT_EQ(Titles(), (std::vector<QString>{ProgramTitle(), "Weather Year"}));
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromStdString((app_ / "weather" / name).string()));
        EXPECT_EQ(dialogs.messages()[1].style, msg::YesNo | msg::Exclamation);
        EXPECT_EQ(G().MsgAnswer, "7");
        EXPECT_TRUE(isLoaded<selectweth>());
        EXPECT_FALSE(fs::exists(Copy()));
        EXPECT_EQ(G().RecordedWeatherChosen, 0);
    }

    // Enter in the name box is OK; the right year asks nothing.
    dialogs.clear();
    s.Text1->setText("right.cus");
    QTest::keyClick(s.Text1, Qt::Key_Return);
    EXPECT_EQ(Titles(), std::vector<QString>{ProgramTitle()});
    EXPECT_FALSE(isLoaded<selectweth>());
    EXPECT_EQ(FileText(Copy()), CustomFile("2019"));
    EXPECT_FALSE(fs::exists(StationFile()));
    EXPECT_EQ(G().RecordedWeatherChosen, 1);
    EXPECT_EQ(G().WeatherFileFormat, kFormatCustom);
    EXPECT_TRUE(form<runsim>().isEnabled());
}

// While the dialog is open the run window waits, disabled. A click on its
// weather choice, or on its year box, changes nothing: the run window's own
// filter on the choice must not see it either, or the window would show the
// simulated weather over a recorded year the dialog's OK then chooses.
TEST_F(WeatherDialogTest, TheRunWindowWaitingForTheDialogTakesNoClick)
{
    selectweth& s = OpenDialog();
    runsim& r = form<runsim>();
    const int chosen = G().RecordedWeatherChosen;
    const QString year = r.Text1(2).text();
    QTest::mouseClick(&r.weather(0), Qt::LeftButton);
    QTest::mouseDClick(&r.Text1(2), Qt::LeftButton);
    QTest::keyClicks(&r, "1999");
    EXPECT_TRUE(r.weather(1).isChecked());
    EXPECT_FALSE(r.weather(0).isChecked());
    EXPECT_EQ(G().RecordedWeatherChosen, chosen);
    EXPECT_EQ(r.Text1(2).text(), year);
    EXPECT_TRUE(isLoaded<selectweth>() && s.isVisible());
    EXPECT_FALSE(r.isEnabled());
}

TEST_F(WeatherDialogTest, CancelAndFailuresKeepTheEarlierChoice)
{
    // An earlier EPW choice in place.
    WriteAll(Copy(), "EARLIER");
    WriteAll(StationFile(), "EARLIER STATION");
    G().RecordedWeatherChosen = 1;
    G().WeatherFileFormat = kFormatEpw;

    selectweth& s = OpenDialog();
    s.fileformat(kFormatWyec2).click();
    s.Cancel_Click();
    EXPECT_FALSE(isLoaded<selectweth>());
    EXPECT_TRUE(form<runsim>().isEnabled());
    EXPECT_EQ(G().WeatherFileFormat, kFormatEpw);  // the run still reads the EPW copy as EPW

    // An EPW file that ends inside its header, and a file that is not there
    // (refused at once, naming the box and the name, before the box that
    // shows the whole path).
    WriteAll(app_ / "weather" / "cut.epw", "LOCATION,Town,ST\r\n");
    for (const char* name : {"cut.epw", "missing.epw"}) {
        SCOPED_TRACE(name);
        selectweth& again = OpenDialog();
        again.fileformat(kFormatEpw).click();
        again.Text1->setText(name);
        dialogs.clear();
        again.OK_Click();
        ASSERT_EQ(Titles().size(), std::string(name) == "missing.epw" ? 1u : 2u);
        if (std::string(name) == "missing.epw") {
            EXPECT_TRUE(dialogs.messages().back().text.contains("\"missing.epw\""))
                << dialogs.messages().back().text.toStdString();
        }
        EXPECT_TRUE(isLoaded<selectweth>());
        EXPECT_EQ(FileText(Copy()), "EARLIER");
        EXPECT_EQ(FileText(StationFile()), "EARLIER STATION");
        EXPECT_EQ(G().RecordedWeatherChosen, 1);
        // The close box gives the run window back too.
        again.close();
        EXPECT_FALSE(isLoaded<selectweth>());
        EXPECT_TRUE(form<runsim>().isEnabled());
    }

    // A format whose file list cannot be shown leaves the format chosen.
    fs::remove_all(app_ / "weather");
    selectweth& noFolder = OpenDialog();
    dialogs.clear();
    noFolder.fileformat(kFormatIwec).click();
    ASSERT_EQ(Titles(), std::vector<QString>{"File not found"});
    EXPECT_EQ(dialogs.messages()[0].text, "Be sure to Double-Click on specific directory names first.");
    EXPECT_EQ(noFolder.chosenFormat(), kFormatIwec);
}

TEST_F(WeatherDialogTest, ViewerShowsTheFirstLinesAndCanFinishTheChoice)
{
    G().CodeCaption = "ASHRAE 90.1-2019";
    WriteAll(app_ / "weather" / "short.cus", CustomFile("2019"));
    WriteAll(app_ / "weather" / "long.cus",
             NumberedLines(30, [](int k) { return k <= 4 ? std::string("HEADER") : std::string("2019 1 1"); }));
    selectweth& s = OpenDialog();
    s.View_Click();
    ASSERT_EQ(Titles(), std::vector<QString>{"Weather File Name"});
    EXPECT_EQ(dialogs.beepCount(), 1);

    // A file of fewer than 20 lines is reported and shows no viewer.
    s.fileformat(kFormatCustom).click();
    s.Text1->setText("short.cus");
    dialogs.clear();
    s.View_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_FALSE(isLoaded<viewweather>());

    s.Text1->setText("long.cus");
    s.View_Click();
    viewweather* v = loadedForm<viewweather>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->caption(), "Weather Selection:...  Energy Code = ASHRAE 90.1-2019");
    EXPECT_TRUE(v->Text1->toPlainText().contains("THIS IS ONLY PART OF YOUR WEATHER FILE."));
    EXPECT_TRUE(v->Text1->toPlainText().contains("HEADER line 1\n"));
    EXPECT_TRUE(v->Text1->toPlainText().contains("2019 1 1 line 20"));
    EXPECT_FALSE(v->Text1->toPlainText().contains("line 21"));
    EXPECT_EQ(LayoutProblems(v), std::vector<std::string>{});
    QTest::keyClicks(v->Text1, "x");
    EXPECT_FALSE(v->Text1->toPlainText().contains("x"));
    EXPECT_EQ(s.Text1->text(), QString::fromStdString((app_ / "weather" / "long.cus").string()));

    // Cancel: the name counts as unconfirmed; OK then only confirms it.
    v->cancel_Click();
    EXPECT_EQ(G().WeatherFileConfirmed, 0);
    s.View_Click();
    form<viewweather>().OK_Click();
    EXPECT_EQ(G().WeatherFileConfirmed, 1);
    EXPECT_FALSE(isLoaded<viewweather>());
    EXPECT_TRUE(isLoaded<selectweth>());
    EXPECT_FALSE(fs::exists(Copy()));

    // Confirmed: the viewer's OK finishes the choice as the dialog's does.
    s.View_Click();
    form<viewweather>().OK_Click();
    EXPECT_FALSE(isLoaded<viewweather>());
    EXPECT_FALSE(isLoaded<selectweth>());
    EXPECT_EQ(FileText(Copy()), FileText(app_ / "weather" / "long.cus"));
    EXPECT_EQ(G().RecordedWeatherChosen, 1);
    EXPECT_EQ(G().WeatherFileFormat, kFormatCustom);
    EXPECT_TRUE(form<runsim>().isEnabled());
}

TEST_F(WeatherDialogTest, SampleViewerShowsEachFormat)
{
    selectweth& s = OpenDialog();
    struct Case {
        int item;
        const char* caption;
        const char* says;  // the layout the engine reads for that format
    };
    const Case cases[] = {
        {1, "Example of TMY2 format", "LOCATION,"},
        {2, "Example of WYEC2 format", "WYEC2"},
        {3, "Example of IWEC format", "one header line, then one fixed-column record"},
        {4, "Example of Custom format", "Four header lines, then one free-format record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        s.fileform_Click(c.item);
        filesamp* f = loadedForm<filesamp>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->caption(), c.caption);
        EXPECT_TRUE(f->Text1->toPlainText().contains(c.says));
        EXPECT_EQ(LayoutProblems(f), std::vector<std::string>{});
        f->OK_Click();
        EXPECT_FALSE(isLoaded<filesamp>());
    }
    const QList<QAction*> menus = s.menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "View Sample Format");
}

TEST_F(WeatherDialogTest, ListsStartAtTheProjectsFolderForAProjectWithAFile)
{
    const fs::path jobs = app_ / "jobs";
    fs::create_directories(jobs);
    WriteAll(jobs / "Boston.epw", FileText(BostonEpw(app_)));
    G().ProjectHasFile = 1;
    G().ProjectFilePath = (jobs / "office.inp").string();
    selectweth& s = OpenDialog();
    EXPECT_EQ(s.files->folder(), QString::fromStdString(jobs.string()));

    // Every activation goes back there, showing all files.
    s.fileformat(kFormatEpw).click();
    EXPECT_NE(s.files->folder(), QString::fromStdString(jobs.string()));
    s.activate();
    EXPECT_EQ(s.files->folder(), QString::fromStdString(jobs.string()));
    EXPECT_EQ(s.files->pattern(), "*.*");

    // A plain name is taken in the folder the lists show.
    s.files->setFileName("Boston.epw");
    emit s.files->FileClick();
    EXPECT_EQ(s.Text1->text(), "Boston.epw");
    s.OK_Click();
    EXPECT_FALSE(isLoaded<selectweth>());
    EXPECT_EQ(Titles().back(), "Read Check");
    EXPECT_EQ(dialogs.messages().back().text, "Boston Logan IntL Arpt  MA  725090  42.37  -71.02  19.7");
    EXPECT_EQ(FileText(StationFile()),
              "'Boston Logan IntL Arpt, MA' '725090'  42.37, -71.02, -5, 19.7\r\n90.9, 73.2, 7.5\r\n");
    EXPECT_DOUBLE_EQ(G().EpwLatitude, 42.37);
    EXPECT_DOUBLE_EQ(G().EpwTimeZone, -5.0);
    EXPECT_FLOAT_EQ(G().EpwElevation, 19.7f);
}

TEST_F(WeatherDialogTest, RenderTheDialogAndItsViewers)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const fs::path dir = v && *v ? fs::path(v) : app_ / "shots";
    fs::create_directories(dir);
    auto shoot = [&](QWidget* w, const char* name) {
        w->show();
        QApplication::processEvents();
        ASSERT_TRUE(grabToPng(w, QString::fromStdString((dir / name).string()))) << name;
    };
    selectweth& s = OpenDialog();
    s.fileformat(kFormatEpw).click();
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(BostonEpw(app_).parent_path().string())), 0);
    s.files->setFileName(QString::fromStdString(BostonEpw(app_).filename().string()));
    emit s.files->FileClick();
    shoot(&s, "selectweth.png");
    s.View_Click();
    ASSERT_TRUE(isLoaded<viewweather>());
    shoot(loadedForm<viewweather>(), "viewweather.png");
    s.fileform_Click(4);
    ASSERT_TRUE(isLoaded<filesamp>());
    shoot(loadedForm<filesamp>(), "filesamp.png");
}

TEST_F(WeatherDialogTest, FilesThatAreNoWeatherOfTheFormatAreRefused)
{
    // The sample project and a pipe, each offered as an EPW file.
    fs::copy_file(app_ / "sample" / "Small-Office-IP.inp", app_ / "weather" / "office.epw");
    ASSERT_EQ(::mkfifo((app_ / "weather" / "pipe.epw").c_str(), 0600), 0);
    struct Case {
        const char* name;
        QString title;   // of the refusal
        const char* shown;
        bool pathShown;  // after the box with the full path; a pipe is refused before it
    };
    const Case cases[] = {
        {"office.epw", "Weather Data File", "does not begin with a LOCATION line", true},
        {"pipe.epw", "Weather Data File", "\"pipe.epw\" is not a file that can be read", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectweth& s = OpenDialog();
        QTest::mouseClick(&s.fileformat(kFormatEpw), Qt::LeftButton);
        QTest::keyClicks(s.Text1, c.name);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(s.Text1, Qt::Key_Return);
        EXPECT_LT(clock.elapsed(), 5000);
        ASSERT_EQ(Titles(), c.pathShown ? (std::vector<QString>{ProgramTitle(), c.title}) : std::vector<QString>{c.title});
        EXPECT_NE(dialogs.messages().back().text.indexOf(c.shown), -1) << dialogs.messages().back().text.toStdString();
        EXPECT_TRUE(isLoaded<selectweth>());
        EXPECT_FALSE(fs::exists(Copy()));
        EXPECT_FALSE(fs::exists(StationFile()));
        EXPECT_EQ(G().RecordedWeatherChosen, 0);
        s.Cancel_Click();
        EXPECT_TRUE(form<runsim>().isEnabled());
    }
}

// Station names written in UTF-8 reach the screen and the station file in
// Windows-1252 when the code page has their characters; a name it cannot
// hold is kept byte for byte.
TEST_F(WeatherDialogTest, Utf8StationNamesAreReadAsTheirCharacters)
{
    struct Case {
        const char* city;
        const char* state;
        const char* shown;    // the Read Check box, UTF-8
        const char* written;  // the station file's location, Windows-1252
    };
    const Case cases[] = {
        {"Z\xC3\xBCrich", "Z\xC3\xBCrich", "Z\xC3\xBCrich  Z\xC3\xBCrich", "Z\xFCrich, Z\xFCrich"},
        {"S\xC3\xA3o Paulo", "SP", "S\xC3\xA3o Paulo  SP", "S\xE3o Paulo, SP"},
        // Windows-1252 bytes already: as before.
        {"K\xF6ln", "NW", "K\xC3\xB6ln  NW", "K\xF6ln, NW"},
        // Cyrillic has no place in the code page: the file's bytes stay.
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "RU",
         "\xC3\x90\xC5\x93\xC3\x90\xC2\xBE\xC3\x91\xC2\x81\xC3\x90\xC2\xBA\xC3\x90\xC2\xB2\xC3\x90\xC2\xB0  RU",
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, RU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        WriteAll(app_ / "weather" / "town.epw",
                 EpwHeaderLines(c.city, c.state, "066600", "47.38", "8.57", "1", "556", "-8", "30", "20") +
                     "TYPICAL/EXTREME PERIODS,0\r\n");
        selectweth& s = OpenDialog();
        s.fileformat(kFormatEpw).click();
        ASSERT_EQ(s.files->setFolder(QString::fromStdString((app_ / "weather").string())), 0);
        s.files->setFileName("town.epw");
        emit s.files->FileClick();
        s.OK_Click();
        ASSERT_FALSE(isLoaded<selectweth>());
        EXPECT_EQ(Titles().back(), "Read Check");
        const std::string shown = dialogs.messages().back().text.toStdString();
        EXPECT_EQ(shown.substr(0, shown.find("  066600")), c.shown);
        const std::string station = FileText(StationFile());
        EXPECT_EQ(station.substr(0, station.find("' '")), std::string("'") + c.written);
        dialogs.clear();
    }
}
