// The open-project and sample-project dialogs, scripted in a private
// program folder.
#include "mainwin_fixture.h"

#include "gui/base/apppaths.h"
#include "gui/project/projectdialogs.h"
#include "gui/mainwin/savedialog.h"
#include "common/layoutcheck.h"

#include <QElapsedTimer>
#include <QTest>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Reads the whole file in binary mode, so the bytes come back exactly as stored, \r\n line endings
// included, which the SI check further down relies on.
std::string ReadDialogFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// WithProjectExtension appends ".inp" unless the name already ends in ".inp" or ".INP". A
// mixed-case ending does not count, so "/jobs/Office.Inp" becomes "/jobs/Office.Inp.inp".
TEST(ProjectDialogRules, TheExtensionIsAddedUnlessItIsInpInOneCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/jobs/Office", "/jobs/Office.inp"},
        {"/jobs/Office.inp", "/jobs/Office.inp"},
        {"/jobs/Office.INP", "/jobs/Office.INP"},
        {"/jobs/Office.Inp", "/jobs/Office.Inp.inp"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithProjectExtension(in), out) << in;
}

// Each test calls Start before touching the dialogs, because only then do the main menu's open and
// sample actions reach the real dialog windows.
class ProjectDialogTest : public MainwinTest {
protected:
    mainmenu& Start()
    {
        mainmenu& m = StartSession();
        // The hooks are installed after StartSession returns, so every later click on the main
        // menu's open or sample item shows the dialogs under test.
        Hooks().showOpenProject = [] { ShowOpenProject(); };
        Hooks().showSampleProject = [] { ShowSampleProject(); };
        return m;
    }
};

// The main window stays disabled while the open dialog is up and is enabled again once a project
// is read. The file list shows only the copied project in the chosen folder.
TEST_F(ProjectDialogTest, OpenReadsAProjectOfAnyFolderAndEnablesTheMainWindow)
{
    mainmenu& m = Start();
    const fs::path jobs = app_ / "jobs";
    fs::create_directories(jobs);
    fs::copy_file(app_ / "sample" / "Small-Office-IP.inp", jobs / "Office.inp");
    m.retrieveitem_Click();
    oldfileform& f = form<oldfileform>();
    EXPECT_FALSE(m.isEnabled());
    EXPECT_EQ(f.caption(), "Open Existing Project File");
    // An empty list means LayoutProblems found nothing wrong with the dialog's layout.
    EXPECT_EQ(LayoutProblems(&f), std::vector<std::string>{});
    ASSERT_EQ(f.files->setFolder(QString::fromStdString(jobs.string())), 0);
    EXPECT_EQ(f.files->fileNames(), QStringList{"Office.inp"});
    // Typing the bare name relies on the extension rule above: "Office" resolves to
    // jobs/Office.inp in the folder set just before.
    QTest::keyClicks(f.retrievefile, "Office");  // ".inp" is added
    f.okbutton_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(m.isEnabled());
    // The project name is kept without its extension, while the path holds the full file name and
    // is also recorded as the loaded path.
    EXPECT_EQ(G().ProjectFileName, "Office");
    EXPECT_EQ(G().ProjectFilePath, PathText(jobs / "Office.inp"));
    EXPECT_EQ(G().LoadedProjectPath, G().ProjectFilePath);
    EXPECT_EQ(G().WeatherChanged, 1);
    EXPECT_EQ(G().FreshProject, 0);
    EXPECT_EQ(Titles().back(), "Project Retrieved");
    EXPECT_EQ(m.caption(), "KORVELT 2020 Project:... Small Office, Boston  .. Energy Code = 90.1-2019 (Latest Version)");
}

// Two failures are tried: a file that exists but is cut short, and a name with no file. Each gives
// exactly one message, leaves the dialog open and the main window disabled until Cancel, and keeps
// the previous project's path and title.
TEST_F(ProjectDialogTest, AFailedOpenKeepsTheProjectAndItsPath)
{
    mainmenu& m = Start();
    // A project in hand first.
    m.Picture1_Click();
    SampleFileForm& s = form<SampleFileForm>();
    s.retrievefile->setText("Small-Office-IP.inp");
    s.okbutton_Click();
    const std::string path = G().ProjectFilePath;
    const std::string title = G().ProjectTitle;
    ASSERT_FALSE(title.empty());

    const fs::path bad = app_ / "bad.inp";
    std::string bytes = ReadDialogFile(app_ / "sample" / "Small-Office-IP.inp");
    // Keeping only the first third ends the file part-way through its records.
    bytes.resize(bytes.size() / 3);  // cut short
    std::ofstream(bad, std::ios::binary) << bytes;
    for (const char* typed : {"bad.inp", "missing"}) {
        SCOPED_TRACE(typed);
        m.retrieveitem_Click();
        dialogs.clear();
        oldfileform& f = form<oldfileform>();
        ASSERT_EQ(f.files->setFolder(QString::fromStdString(app_.string())), 0);
        f.retrievefile->setText(typed);
        f.okbutton_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(m.isEnabled());
        EXPECT_EQ(G().ProjectFilePath, path);
        EXPECT_EQ(G().ProjectTitle, title);
        EXPECT_TRUE(m.isVisible());  // hidden while reading, shown again
        f.CancelButton_Click();
        EXPECT_TRUE(m.isEnabled());
        EXPECT_FALSE(f.isVisible());
    }
}

// A FIFO, a link to /dev/zero and a 100 MB file must each be refused before any reading. Opening a
// FIFO for reading blocks until a writer appears, and /dev/zero never ends, so the five-second
// limit catches a dialog that tries to read them.
TEST_F(ProjectDialogTest, DevicesPipesAndHugeFilesAreRefusedAtOnce)
{
    mainmenu& m = Start();
    m.Picture1_Click();
    form<SampleFileForm>().retrievefile->setText("Small-Office-IP.inp");
    form<SampleFileForm>().okbutton_Click();
    const std::string path = G().ProjectFilePath;
    const std::string title = G().ProjectTitle;

    const fs::path jobs = app_ / "jobs";
    fs::create_directories(jobs);
    ASSERT_EQ(::mkfifo((jobs / "pipe.inp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", jobs / "zero.inp");
    // One line of 100 MB (sparse: no disk space is used).
    const std::string sample = ReadDialogFile(app_ / "sample" / "Small-Office-IP.inp");
    // Only the sample's first line is written. resize_file then pads it with zero bytes up to 100u
    // << 20 = 104857600 bytes.
    std::ofstream(jobs / "huge.inp", std::ios::binary) << sample.substr(0, sample.find('\n'));
    fs::resize_file(jobs / "huge.inp", 100u << 20);
    struct Case {
        const char* typed;
        QString title;
        const char* shown;
    };
    const Case cases[] = {
        {"pipe", "Open Project", "it is not a plain file"},
        {"zero", "Open Project", "it is not a plain file"},
        {"huge", "Open Project", "the file is too big"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m.retrieveitem_Click();
        oldfileform& f = form<oldfileform>();
        ASSERT_EQ(f.files->setFolder(QString::fromStdString(jobs.string())), 0);
        dialogs.clear();
        QTest::keyClicks(f.retrievefile, c.typed);
        QElapsedTimer clock;
        clock.start();
        // Return in the name box has to start the open just as OK does, since a message is
        // expected right after the key press.
        QTest::keyClick(f.retrievefile, Qt::Key_Return);
        EXPECT_LT(clock.elapsed(), 5000);
        // Exactly one message is expected, titled "Open Project", with no other dialog before or
        // after it.
        ASSERT_EQ(Titles(), std::vector<QString>{c.title});
        EXPECT_NE(dialogs.messages()[0].text.indexOf(c.shown), -1) << dialogs.messages()[0].text.toStdString();
        // The message names the full path with the added ".inp", for example jobs/pipe.inp for the
        // typed "pipe".
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
            QString::fromStdString("The file " + (jobs / c.typed).string() + ".inp could not be opened: ")))
            << dialogs.messages()[0].text.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(G().ProjectFilePath, path);
        EXPECT_EQ(G().ProjectTitle, title);
        f.CancelButton_Click();
        EXPECT_TRUE(m.isEnabled());
    }
}

// Clicking a file in the sample list copies its name into the name box. Cancel then leaves the
// project path as it was and the main window enabled and shown.
TEST_F(ProjectDialogTest, SampleClickThenCancelChangesNothing)
{
    mainmenu& m = Start();
    const std::string before = G().ProjectFilePath;
    m.Picture1_Click();
    SampleFileForm& s = form<SampleFileForm>();
    EXPECT_EQ(s.caption(), "Retrieve a Sample Project");
    EXPECT_EQ(LayoutProblems(&s), std::vector<std::string>{});
    EXPECT_TRUE(s.files->fileNames().contains("Retail-Store-SI.inp"));
    s.files->setFileName("Retail-Store-SI.inp");
    // The click signal is emitted directly, so the form's handler fills the name box as a user's
    // click would.
    emit s.files->FileClick();
    EXPECT_EQ(s.retrievefile->text(), "Retail-Store-SI.inp");
    s.CancelButton_Click();
    EXPECT_EQ(G().ProjectFilePath, before);
    EXPECT_TRUE(m.isEnabled());
    EXPECT_TRUE(m.isVisible());
}

// Unlike the open dialog, the sample dialog adds no extension: a bare name is refused just like a
// path leaving the sample folder or an empty box. Each case gives one message.
TEST_F(ProjectDialogTest, SampleNamesOutsideTheSampleFolderAreRefused)
{
    mainmenu& m = Start();
    fs::copy_file(app_ / "sample" / "Small-Office-IP.inp", app_ / "outside.inp");
    for (const char* typed : {"../outside.inp", "Small-Office-IP", ""}) {
        SCOPED_TRACE(typed);
        m.Picture1_Click();
        dialogs.clear();
        SampleFileForm& s = form<SampleFileForm>();
        s.retrievefile->setText(typed);
        s.okbutton_Click();
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(s.isVisible());
        // No project was read in this session, so the flag must still be 0 after each refusal.
        EXPECT_EQ(G().ProjectHasFile, 0);
        s.CancelButton_Click();
    }
}

// Every refusal of Open and Save names the file, or the box, and says why
// in words: no error number, no working file of the program.
TEST_F(ProjectDialogTest, OpenAndSaveRefusalsNameTheFileInWords)
{
    mainmenu& m = Start();
    m.Picture1_Click();
    form<SampleFileForm>().retrievefile->setText("Small-Office-IP.inp");
    form<SampleFileForm>().okbutton_Click();
    const std::string path = G().ProjectFilePath;
    const fs::path jobs = app_ / "jobs";
    // "sub.inp" is made a directory. Typing "sub" gets ".inp" added and names the same directory,
    // so both cases must be refused as not a plain file.
    fs::create_directories(jobs / "sub.inp");
    fs::create_directories(jobs / "locked");
    // The locked folder can be listed but not written to, so a save inside it fails with
    // permission denied.
    fs::permissions(jobs / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string j = jobs.string();
    struct Case {
        const char* typed;
        std::string expected;
    };
    const std::vector<Case> opens = {
        {"", "The Project file name box is empty.  Please type the name of a project file or pick one from the "
             "file list."},
        {"   ", "The Project file name box is empty."},
        {"missing", "The file " + j + "/missing.inp could not be opened: there is no file of that name in its folder."},
        {"nofolder/office", "The file " + j + "/nofolder/office.inp could not be opened: its folder does not exist."},
        {"sub.inp", "The file " + j + "/sub.inp could not be opened: it is not a plain file"},
        {"sub", "The file " + j + "/sub.inp could not be opened: it is not a plain file"},
    };
    for (const Case& c : opens) {
        SCOPED_TRACE(std::string("open \"") + c.typed + "\"");
        m.retrieveitem_Click();
        oldfileform& f = form<oldfileform>();
        ASSERT_EQ(f.files->setFolder(QString::fromStdString(j)), 0);
        dialogs.clear();
        f.retrievefile->setText(c.typed);
        f.okbutton_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const std::string text = dialogs.messages()[0].text.toStdString();
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
        EXPECT_EQ(dialogs.messages()[0].title, "Open Project");
        // The absence of '#' is how the test checks that no error number is shown.
        EXPECT_EQ(text.find('#'), std::string::npos) << text;
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(G().ProjectFilePath, path);
        f.CancelButton_Click();
    }
    const std::vector<Case> saves = {
        {"nofolder/office", "The file " + j + "/nofolder/office.inp could not be saved: its folder does not exist."},
        {"locked/office", "The file " + j + "/locked/office.inp could not be saved: permission is denied"},
    };
    for (const Case& c : saves) {
        SCOPED_TRACE(std::string("save \"") + c.typed + "\"");
        // A process with effective user id 0 can write into the locked folder, so that case cannot
        // fail for it.
        if (::geteuid() == 0 && std::string(c.typed).starts_with("locked"))
            continue;  // the superuser writes anywhere
        ShowSaveProject();
        saveinputform& s = form<saveinputform>();
        ASSERT_EQ(s.files->setFolder(QString::fromStdString(j)), 0);
        s.inputname->setText(c.typed);
        dialogs.clear();
        s.okbutton_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const std::string text = dialogs.messages()[0].text.toStdString();
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
        EXPECT_EQ(text.find('#'), std::string::npos) << text;
        // The absence of "temp" checks that the message names the user's file and not a working
        // file in the program's temp folder.
        EXPECT_EQ(text.find("temp"), std::string::npos) << text;
        EXPECT_TRUE(s.isVisible());
        s.cancelbuttton_Click();
    }
    // Write permission is given back so the folder can be removed after the test.
    fs::permissions(jobs / "locked", fs::perms::owner_all);
}

// SaveDialogPath replaces any other extension with ".inp" and lowercases ".Inp", but keeps ".INP"
// and ".xinp" as they are. The dot in "J.Smith" is part of a folder name and does not count as an
// extension.
TEST(ProjectDialogRules, SavedNamesEndInInp)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/jobs/house", "/jobs/house.inp"},       {"/jobs/house.txt", "/jobs/house.inp"},
        {"/jobs/house.Inp", "/jobs/house.inp"},   {"/jobs/house.old", "/jobs/house.inp"},
        {"/jobs/house.inp", "/jobs/house.inp"},   {"/jobs/house.INP", "/jobs/house.INP"},
        {"/jobs/house.xinp", "/jobs/house.xinp"}, {"/home/J.Smith/house", "/home/J.Smith/house.inp"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SaveDialogPath(in), out) << in;
}

TEST_F(ProjectDialogTest, SaveInOtherUnitsThenOpenTheSavedFile)
{
    mainmenu& m = Start();
    m.Picture1_Click();
    form<SampleFileForm>().retrievefile->setText("Small-Office-IP.inp");
    form<SampleFileForm>().okbutton_Click();
    ASSERT_EQ(G().UnitsFlag, 1);
    const std::string seed = G().WeatherSeed;

    const fs::path jobs = app_ / "jobs";
    fs::create_directories(jobs);
    ShowSaveProject();
    saveinputform& s = form<saveinputform>();
    EXPECT_EQ(s.caption(), "Save Input File....");
    EXPECT_EQ(LayoutProblems(&s), std::vector<std::string>{});
    EXPECT_TRUE(s.savetype(1).isChecked());
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs.string())), 0);
    // This picks the second unit choice, and the first line of the saved file then ends in "SI".
    // The name "office.txt" below is saved as office.inp.
    s.savetype(2).click();
    s.inputname->setText("office.txt");

    // Cancel in the unit notice writes nothing.
    dialogs.clear();
    // The answer is queued before OK, so the unit notice is answered Cancel and nothing must be
    // written.
    dialogs.queueAnswer(msg::Cancel);
    s.okbutton_Click();
    EXPECT_EQ(Titles(), std::vector<QString>{"Unit save notice!"});
    EXPECT_FALSE(fs::exists(jobs / "office.inp"));
    EXPECT_TRUE(s.isVisible());

    // OK saves an SI file; the tables stay in I-P.
    dialogs.clear();
    s.okbutton_Click();
    ASSERT_TRUE(fs::exists(jobs / "office.inp"));
    EXPECT_FALSE(s.isVisible());
    const std::string saved = ReadDialogFile(jobs / "office.inp");
    // The first substr keeps the first line without its \r\n. Its length equals the position of
    // the \r\n, so the second substr leaves its last two characters.
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")).substr(saved.find("\r\n") - 2), "SI");
    // Only the file is converted: the project in memory keeps UnitsFlag 1, and a project that has
    // a file keeps its weather seed.
    EXPECT_EQ(G().UnitsFlag, 1);
    EXPECT_EQ(G().WeatherSeed, seed);  // a project with a file keeps its seed
    EXPECT_EQ(G().ProjectFilePath, (jobs / "office.inp").string());
    EXPECT_EQ(G().InputSaved, 1);

    // Saving again onto it, answered No: nothing is written.
    ShowSaveProject();
    s.inputname->setText(QString::fromStdString((jobs / "office").string()));
    s.savetype(1).click();
    // The file time is set an hour back, so any rewrite would show as a different time even on a
    // coarse file clock.
    fs::last_write_time(jobs / "office.inp", fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::last_write_time(jobs / "office.inp");
    dialogs.clear();
    dialogs.queueAnswer(msg::No);
    s.okbutton_Click();
    // No to "File exists!" is followed by a prompt titled "Give file new name.", and the old file
    // keeps its time.
    EXPECT_EQ(Titles(), (std::vector<QString>{"File exists!", "Give file new name."}));
    EXPECT_EQ(fs::last_write_time(jobs / "office.inp"), before);
    s.cancelbuttton_Click();
    EXPECT_TRUE(m.isEnabled());

    // The saved SI file opens as an SI project.
    m.retrieveitem_Click();
    oldfileform& f = form<oldfileform>();
    ASSERT_EQ(f.files->setFolder(QString::fromStdString(jobs.string())), 0);
    f.retrievefile->setText("office.inp");
    dialogs.clear();
    f.okbutton_Click();
    EXPECT_EQ(Titles(), std::vector<QString>{"Project Retrieved"});
    // Reading the file saved in SI sets the project's units to 2.
    EXPECT_EQ(G().UnitsFlag, 2);
}
