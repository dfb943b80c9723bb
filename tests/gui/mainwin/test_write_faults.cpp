// The city database rewrite and the project save window with the disk
// failing part way, and the rewrite killed part way: the old file stays
// whole and the user is told.
#include "mainwin_fixture.h"

#include "common/writefaults.h"
#include "gui/base/testtemp.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/savedialog.h"
#include "gui/project/projectdialogs.h"

#include <QRegularExpression>

#include <fstream>

using namespace korvelt;
using namespace korvelt::testing;
using korvelt::test::FailurePoints;
using korvelt::test::FileSizeLimit;
using korvelt::test::KillDuringSaves;
using korvelt::test::TempDir;

namespace {

// The shipped region and tally files in a private program folder.
void CopyShippedWeather(const TempDir& dir)
{
    // The shipped region file is checked first, so a missing data folder fails here rather than
    // deep inside a later test.
    const fs::path shipped = fs::path(KORVELT_DATA_DIR) / "weather";
    ASSERT_TRUE(fs::exists(shipped / "Weth1-USA.asc")) << shipped;
    fs::create_directories(dir / "weather");
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.is_regular_file())
            fs::copy_file(e.path(), dir / "weather" / e.path().filename());
}

// Copies every field of a record into `StationFields` but puts in the given latitude, so a rewrite
// changes just that one value.
StationFields FieldsOf(const CityRecord& r, double latitude)
{
    StationFields f;
    f.city = r.cityKey();
    f.state = r.state;
    f.wmo = r.wmo;
    f.latitude = latitude;
    f.longitude = r.longitude;
    f.timeZone = r.timeZone;
    f.elevation = r.elevation;
    for (int row = 0; row < kStatRows; ++row)
        for (int m = 0; m < 12; ++m)
            f.stats[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)] =
                r.stats[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)];
    return f;
}

}  // namespace

TEST(WriteFaults, ACityRecordRewriteThatFailsKeepsTheRegionFileAndSaysSo)
{
    TempDir dir;
    CopyShippedWeather(dir);
    StationDatabase db;
    BuildStationIndex(db, dir.path());
    const fs::path file = RegionFilePath(dir.path(), 1);
    const std::string before = TempDir::read(file);
    const RegionContents contents = ReadRegionFile(file);
    ASSERT_FALSE(contents.records.empty());
    // A latitude one character longer: the new file is longer than the old.
    const StationFields f = FieldsOf(contents.records[0], 12.345);
    // Each limit from `FailurePoints` holds only inside the inner block. The rewrite runs under it
    // and the checks after it run without it.
    for (rlim_t n : FailurePoints(before.size())) {
        SCOPED_TRACE(n);
        RewriteResult r;
        {
            FileSizeLimit limit(n);
            r = RewriteRegionFile(db, dir.path(), 1, RewriteMode::Update, 1, f, 1);
        }
        // At every limit the rewrite must report failure, leave the region file byte for byte as
        // before and leave no `temp.asc` behind.
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("was not changed"), std::string::npos) << r.message;
        EXPECT_EQ(TempDir::read(file), before);
        EXPECT_FALSE(fs::exists(dir / "weather/temp.asc"));
    }
    // After all the failed rewrites, the index still counts the stations of the untouched file.
    EXPECT_EQ(db.regions[1].stationCount, static_cast<int>(contents.records.size()));
}

TEST(WriteFaults, AKilledCityRecordRewriteLeavesAWholeRegionFile)
{
    TempDir dir;
    CopyShippedWeather(dir);
    StationDatabase db;
    BuildStationIndex(db, dir.path());
    const fs::path file = RegionFilePath(dir.path(), 1);
    const CityRecord first = ReadRegionFile(file).records.at(0);
    // Two latitudes give two whole versions of the file. Each is written once, so its exact bytes
    // are known before the kills start.
    const StationFields versions[2] = {FieldsOf(first, 12.5), FieldsOf(first, 45.25)};
    std::string bytes[2];
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(RewriteRegionFile(db, dir.path(), 1, RewriteMode::Update, 1, versions[k], 1).ok);
        bytes[k] = TempDir::read(file);
    }
    // The versions must differ, or a file left half written could not be told from a whole one.
    ASSERT_NE(bytes[0], bytes[1]);
    KillDuringSaves(
        15, 300000,
        [&, k = 0]() mutable {
            RewriteRegionFile(db, dir.path(), 1, RewriteMode::Update, 1, versions[k], 1);
            k = 1 - k;
        },
        [&](int round) {
            const std::string now = TempDir::read(file);
            EXPECT_TRUE(now == bytes[0] || now == bytes[1]) << "round " << round << ": " << now.size() << " bytes";
        });
}

class SaveFaultTest : public MainwinTest {};

TEST_F(SaveFaultTest, ASaveThatFailsTellsTheUserAndKeepsTheSavedProject)
{
    mainmenu& m = StartSession();
    // The hook makes the picture open the sample chooser, which loads a sample project to save.
    Hooks().showSampleProject = [] { ShowSampleProject(); };
    m.Picture1_Click();
    form<SampleFileForm>().retrievefile->setText("Small-Office-IP.inp");
    form<SampleFileForm>().okbutton_Click();

    const fs::path jobs = app_ / "jobs";
    fs::create_directories(jobs);
    const std::string old = "a project saved before\r\n";
    for (rlim_t n : FailurePoints(15000)) {
        SCOPED_TRACE(n);
        // The old project is written again each pass, so every limit starts from the same file.
        std::ofstream(jobs / "office.inp", std::ios::binary) << old;
        ShowSaveProject();
        saveinputform& s = form<saveinputform>();
        ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs.string())), 0);
        s.savetype(1).click();
        s.inputname->setText("office.inp");
        dialogs.clear();
        dialogs.queueAnswer(msg::Yes);  // replace the file that exists
        {
            FileSizeLimit limit(n);
            s.okbutton_Click();
        }
        const std::vector<QString> titles = Titles();
        // Exactly two boxes must appear: the overwrite question, then the refusal.
        ASSERT_EQ(titles.size(), 2u);
        EXPECT_EQ(titles[0], "File exists!");
        // The refusal names the file and says why, in words.
        EXPECT_EQ(titles[1], "Project not saved");
        const std::string text = dialogs.messages()[1].text.toStdString();
        // `rfind(prefix, 0) == 0` checks that the text starts with the file's full path and the
        // colon.
        EXPECT_EQ(text.rfind("The file " + (jobs / "office.inp").string() + " could not be saved: ", 0), 0u) << text;
        EXPECT_EQ(text.find('#'), std::string::npos) << text;
        // The save window stays open and the old bytes survive; cancelling closes the window
        // before the next pass.
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(TempDir::read(jobs / "office.inp"), old);
        s.cancelbuttton_Click();
    }
}

// The run's input written to a disk that fills up part way: the box says
// what happened in words and names the file, never an error number.
TEST_F(SaveFaultTest, ARunWhoseInputCannotBeWrittenSaysWhyInWords)
{
    mainmenu& m = StartSession();
    Hooks().showSampleProject = [] { ShowSampleProject(); };
    m.Picture1_Click();
    form<SampleFileForm>().retrievefile->setText("Small-Office-IP.inp");
    form<SampleFileForm>().okbutton_Click();
    G().RunType = 3;
    ShowRunWindow();
    runsim& r = form<runsim>();
    dialogs.clear();
    {
        // The limit is held only while the run button is clicked, so writing the run's input fails
        // part way.
        FileSizeLimit limit(37);
        r.Command1->click();
    }
    ASSERT_EQ(dialogs.messages().size(), 1u) << "no refusal, or more than one";
    const ShownBox box = dialogs.messages()[0];
    EXPECT_FALSE(box.title.contains('#') || box.text.contains('#')) << box.title.toStdString();
    // The title may hold no digit at all, and neither title nor text may hold '#'.
    EXPECT_FALSE(box.title.contains(QRegularExpression("\\d"))) << "a number: " << box.title.toStdString();
    EXPECT_TRUE(box.text.contains("File: " + QString::fromStdString((app_ / "temp").string())))
        << box.text.toStdString();
    // The run button is enabled again after the refusal, so the run can be tried again.
    EXPECT_TRUE(r.Command1->isEnabled());
}
