// Files on disk as the user sees them, through the real dialogs: the file
// opened is the file that changes (through a symbolic or a hard link, under
// a long name), nothing else appears in or disappears from the folder, a
// folder is no file name, Save Dwg keeps the project and other files, and
// text the files cannot hold is refused at OK.
#include "gui/project/whoset.h"
#include "keeping_fixture.h"

#include "gui/base/filepanel.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/zones/zonedraft.h"

#include <set>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Every name in a folder and its subfolders, relative to it.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out.insert(fs::relative(e.path(), folder).string());
    return out;
}

// Types text into a box as a keyboard with those characters does: one key
// press per character (QTest's key clicks take ASCII only).
void TypeChars(QWidget* box, const QString& text)
{
    box->setFocus();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString c(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            c += text.at(++i);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(box, &release);
    }
}

class FilesOnDiskTest : public KeepingTest {
protected:
    // Save Project with the name box as the dialog shows it (the project's
    // own path); replacing is answered Yes.
    void SaveAgain()
    {
        ShowSaveProject();
        saveinputform& s = form<saveinputform>();
        QTest::keyClick(s.inputname, Qt::Key_Return);
        EXPECT_FALSE(s.isVisible());
        EXPECT_EQ(Titles(), std::vector<QString>{"File exists!"});
        dialogs.clear();
    }

    std::string Description(const fs::path& file) { return ValueOf(file, "Proj.Desc "); }
};

}  // namespace

// A project opened through a symbolic link or a hard link is saved into the
// file the link names, by Save and by Exit -> OK; the links stay links.
TEST_F(FilesOnDiskTest, SavingThroughALinkWritesTheLinkedFile)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    fs::create_directories(jobs_ / "real");
    const fs::path real = jobs_ / "real" / "proj.inp";
    Save(real, false);
    const fs::path soft = jobs_ / "link.inp";
    const fs::path hard = jobs_ / "hard.inp";
    fs::create_symlink(fs::path("real") / "proj.inp", soft);
    fs::create_hard_link(real, hard);
    const std::set<std::string> names = Names(jobs_);

    struct Case {
        const char* name;
        fs::path opened;
        bool byExit;
    };
    for (const Case& c : {Case{"symbolic link, Save", soft, false}, Case{"symbolic link, Exit", soft, true},
                          Case{"hard link, Save", hard, false}, Case{"hard link, Exit", hard, true}}) {
        SCOPED_TRACE(c.name);
        Open(m, c.opened);
        G().ProjectRecord[ProjectField::Description] = c.name;
        if (c.byExit) {
            ShowExitPrompt();
            form<warning>().okey_Click();
            EXPECT_TRUE(Called("endProgram"));
            calls.clear();
        } else {
            SaveAgain();
        }
        EXPECT_TRUE(fs::is_symlink(soft));
        EXPECT_EQ(fs::hard_link_count(real), 2u);
        EXPECT_TRUE(fs::equivalent(real, hard));
        EXPECT_EQ(TrimBlanks(Description(real)), c.name);
        EXPECT_EQ(ReadAll(soft), ReadAll(real));
        EXPECT_EQ(ReadAll(hard), ReadAll(real));
        // The record of who set each value goes beside the file written.
        std::set<std::string> expected = names;
        if (c.opened == hard)
            expected.insert("hard.who");
        EXPECT_EQ(Names(jobs_), expected);
    }
}

// A name as long as the system takes (255 bytes) saves, opens and saves
// again, and leaves nothing beside it but its record.
TEST_F(FilesOnDiskTest, TheLongestNameSavesAndSavesAgain)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    for (const std::size_t length : {216u, 240u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path file = jobs_ / (std::string(length - 4, 'n') + ".inp");
        Save(file, false);
        Open(m, file);
        G().ProjectRecord[ProjectField::Description] = "Saved again";
        SaveAgain();
        EXPECT_EQ(TrimBlanks(Description(file)), "Saved again");
        EXPECT_EQ(Names(jobs_), (std::set<std::string>{file.filename().string(), WhoSetPath(file).filename().string()}));
        fs::remove(file);
        fs::remove(WhoSetPath(file));
    }
}

// What interrupted saves left in the project's folder (of this program's
// temporary forms, old and new, nested too) goes with the next save; the
// user's own files of like names stay.
TEST_F(FilesOnDiskTest, TheNextSaveRemovesWhatInterruptedSavesLeft)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path file = jobs_ / "proj.inp";
    Save(file, false);
    const std::string whole = ReadAll(file);
    const std::vector<std::string> leftovers = {
        ".korvelt-Ab12Cd.tmp",
        ".proj.inp.Xy12Zw.korvelt-tmp",
        "..proj.inp.Q1w2E3.korvelt-tmp.R4t5Y6.korvelt-tmp",
        ".other.inp.Zz99Zz.korvelt-tmp",
    };
    const std::vector<std::string> theUsers = {
        ".proj.inp.backup", "notes.korvelt-tmp.txt", ".korvelt-my-notes.tmp", "korvelt-Ab12Cd.tmp",
    };
    for (const std::string& n : leftovers)
        std::ofstream(jobs_ / n, std::ios::binary) << whole;
    for (const std::string& n : theUsers)
        std::ofstream(jobs_ / n, std::ios::binary) << "mine";
    G().ProjectRecord[ProjectField::Description] = "After the kills";
    SaveAgain();
    std::set<std::string> expected(theUsers.begin(), theUsers.end());
    expected.insert("proj.inp");
    expected.insert("proj.who");
    EXPECT_EQ(Names(jobs_), expected);
    for (const std::string& n : theUsers)
        EXPECT_EQ(ReadAll(jobs_ / n), "mine") << n;
    EXPECT_EQ(TrimBlanks(Description(file)), "After the kills");
}

// A name that ends in a separator, or names a folder, is refused naming the
// box and the folder, an empty box as empty; nothing is written anywhere.
TEST_F(FilesOnDiskTest, AFolderIsNoFileName)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    fs::create_directories(jobs_ / "sub");
    fs::create_directories(jobs_ / "dir.inp");
    const std::set<std::string> before = Names(app_);
    const std::string path = G().ProjectFilePath;
    ShowSaveProject();
    saveinputform& s = form<saveinputform>();
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    const std::string j = jobs_.string();
    const std::pair<std::string, std::string> rows[] = {
        {"sub/", "names the folder " + j + "/sub, not a file."},
        {"sub", "names the folder " + j + "/sub, not a file."},
        {"sub\\", "names the folder " + j + "/sub\\, not a file."},
        {"dir", "names the folder " + j + "/dir.inp, not a file."},
        {"dir.inp", "names the folder " + j + "/dir.inp, not a file."},
        {j + "/", "names the folder " + j + ", not a file."},
        {".", "names the folder " + j + ", not a file."},
        {"", "The Save Input File As box is empty."},
        {"   ", "The Save Input File As box is empty."},
    };
    for (const auto& [typed, said] : rows) {
        SCOPED_TRACE("\"" + typed + "\"");
        s.inputname->setText(QString::fromStdString(typed));
        QTest::keyClick(s.inputname, Qt::Key_Return);
        EXPECT_EQ(Titles(), std::vector<QString>{"Give file new name."});
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const std::string text = dialogs.messages()[0].text.toStdString();
        EXPECT_NE(text.find(said), std::string::npos) << text;
        EXPECT_NE(text.find("Save Input File As box"), std::string::npos) << text;
        EXPECT_TRUE(s.isVisible());
        dialogs.clear();
    }
    EXPECT_EQ(Names(app_), before);
    EXPECT_EQ(G().ProjectFilePath, path);
}

// The program's working folders (temp/, sketch/) hold no project: Save
// refuses a path there, by any name of the folder, naming it and why, and
// Open does not take a file there as the project; nothing changes.
TEST_F(FilesOnDiskTest, TheWorkingFoldersHoldNoProject)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path engineInput = app_ / "temp" / "tavo$.inp";
    fs::copy_file(app_ / "sample" / "Small-Office-IP.inp", engineInput, fs::copy_options::overwrite_existing);
    fs::create_directories(app_ / "temp" / "deeper");
    fs::create_directory_symlink(app_ / "temp", jobs_ / "shortcut");
    fs::create_symlink(engineInput, jobs_ / "alias.inp");
    // Links whose files do not exist yet: a save would create them there.
    fs::create_symlink(app_ / "temp" / "new.inp", jobs_ / "ahead.inp");
    fs::create_symlink(fs::path("..") / "sketch" / "house.inp", jobs_ / "drawing.inp");
    fs::create_symlink("ahead.inp", jobs_ / "chain.inp");
    const std::set<std::string> before = Names(app_);
    const std::string inputBytes = ReadAll(engineInput);
    const std::string path = G().ProjectFilePath;
    const std::string a = app_.string();
    const std::pair<std::string, std::string> rows[] = {
        {a + "/temp/tavo$.inp", a + "/temp"},
        {a + "/temp/myproject", a + "/temp"},
        {a + "/temp/deeper/office.inp", a + "/temp"},
        {a + "/sketch/house", a + "/sketch"},
        {(jobs_ / "shortcut" / "office").string(), a + "/temp"},
        {(jobs_ / "alias.inp").string(), a + "/temp"},
        {(jobs_ / "ahead.inp").string(), a + "/temp"},
        {(jobs_ / "drawing.inp").string(), a + "/sketch"},
        {(jobs_ / "chain.inp").string(), a + "/temp"},
    };
    for (const auto& [typed, folder] : rows) {
        SCOPED_TRACE(typed);
        ShowSaveProject();
        saveinputform& s = form<saveinputform>();
        s.inputname->setText(QString::fromStdString(typed));
        dialogs.clear();
        dialogs.queueAnswer(msg::Yes);  // a "replace it?" is answered Yes
        s.okbutton_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u) << (Titles().empty() ? "no message" : Titles().back().toStdString());
        const std::string text = dialogs.messages()[0].text.toStdString();
        EXPECT_EQ(dialogs.messages()[0].title, "Project not saved");
        EXPECT_NE(text.find("the folder " + folder + " holds Korvelt's own working files"), std::string::npos)
            << text;
        EXPECT_TRUE(s.isVisible());
        s.cancelbuttton_Click();
        EXPECT_EQ(Names(app_), before);
        EXPECT_EQ(ReadAll(engineInput), inputBytes);
        EXPECT_EQ(G().ProjectFilePath, path);
    }

    for (const fs::path& opened : {engineInput, jobs_ / "alias.inp"}) {
        SCOPED_TRACE("open " + opened.string());
        m.retrieveitem_Click();
        oldfileform& f = form<oldfileform>();
        ASSERT_EQ(f.files->setFolder(QString::fromStdString(opened.parent_path().string())), 0);
        f.retrievefile->setText(QString::fromStdString(opened.filename().string()));
        dialogs.clear();
        f.okbutton_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Open Project");
        EXPECT_NE(dialogs.messages()[0].text.toStdString().find("is not opened as a project: the folder " + a +
                                                                 "/temp holds Korvelt's own working files"),
                  std::string::npos)
            << dialogs.messages()[0].text.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(G().ProjectFilePath, path);
        f.CancelButton_Click();
        EXPECT_TRUE(m.isEnabled());
    }
}

// Save Dwg refuses the open project's file (also through a link) and any
// file that is not a drawing; a drawing saved before is replaced.
TEST_F(FilesOnDiskTest, SaveDwgKeepsTheProjectAndFilesThatAreNoDrawings)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path project = jobs_ / "office.inp";
    Save(project, false);
    fs::create_symlink("office.inp", jobs_ / "alias.inp");
    std::ofstream(jobs_ / "notes.txt", std::ios::binary) << "my notes\r\n";
    const std::string projectBytes = ReadAll(project);

    auto saveDwg = [&](bool picture, const std::string& name) {
        ShowSketchSaveDialog(0);
        SaveForm& f = form<SaveForm>();
        f.Option1(picture ? 2 : 1).click();
        f.FilenameBox->setText(QString::fromStdString(name));
        QTest::mouseClick(f.okbutton, Qt::LeftButton);
        const bool open = isLoaded<SaveForm>() && f.isVisible();
        if (open)
            f.CancelButton_Click();
        return open;
    };
    for (const bool picture : {false, true}) {
        for (const char* name : {"office.inp", "alias.inp", "notes.txt"}) {
            SCOPED_TRACE(std::string(name) + (picture ? " as a picture" : " as a sketch copy"));
            EXPECT_TRUE(saveDwg(picture, name));
            ASSERT_EQ(Titles(), std::vector<QString>{"File not replaced"});
            EXPECT_TRUE(dialogs.messages()[0].text.contains(QString::fromStdString((jobs_ / name).string())));
            dialogs.clear();
        }
    }
    EXPECT_EQ(ReadAll(project), projectBytes);
    EXPECT_EQ(ReadAll(jobs_ / "notes.txt"), "my notes\r\n");
    EXPECT_TRUE(fs::is_symlink(jobs_ / "alias.inp"));

    // A drawing: new, then the same name again without a question.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(saveDwg(false, "office.wri"));
        EXPECT_TRUE(dialogs.messages().empty());
    }
    EXPECT_EQ(ReadAll(jobs_ / "office.wri").substr(0, 4), "Grid");
    EXPECT_EQ(ReadAll(project), projectBytes);
}

// Text the project's files cannot hold is refused at OK, naming the box:
// Project Information and the zone window store nothing and stay open;
// Windows-1252 text beyond ASCII is taken.
TEST_F(FilesOnDiskTest, TextTheFilesCannotHoldIsRefusedAtOk)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    const fs::path file = jobs_ / "office.inp";
    Save(file, false);
    const std::string before = ReadAll(file);
    const ProjectGlobals kept = G();

    m.projectinformation_Click();
    ASSERT_TRUE(isLoaded<projectinfo>());
    projectinfo& p = form<projectinfo>();
    for (const QString& typed : {QString::fromUtf8("\xe8\xae\xbe\xe8\xae\xa1"), QString::fromUtf8("\xF0\x9F\x8F\xA0"),
                                 QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA")}) {
        SCOPED_TRACE(typed.toStdString());
        p.projectid(ProjectField::Name).setFocus();
        p.projectid(ProjectField::Name).selectAll();
        TypeChars(&p.projectid(ProjectField::Name), typed);
        ASSERT_EQ(p.projectid(ProjectField::Name).text(), typed);
        p.OK_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.messages()[0].text.contains("\"Project Name\"")) << dialogs.messages()[0].text.toStdString();
        EXPECT_TRUE(isLoaded<projectinfo>());
        EXPECT_EQ(p.focusWidget(), &p.projectid(ProjectField::Name));
        EXPECT_EQ(G().ProjectRecord, kept.ProjectRecord);
        dialogs.clear();
    }
    p.Cancel_Click();

    m.zonedescription_Click();
    zonename& list = form<zonename>();
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    z.zone(kFieldName).selectAll();
    TypeChars(&z.zone(kFieldName), QString::fromUtf8("\xD0\x97\xD0\xBE\xD0\xBD\xD0\xB0"));
    z.okey_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("\"Zone Name\"")) << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(isLoaded<zoneform>());
    EXPECT_EQ(G().ZoneTable[kFieldName][1], kept.ZoneTable[kFieldName][1]);
    EXPECT_EQ(z.focusWidget(), &z.zone(kFieldName));
    dialogs.clear();
    // The code page's own letters are taken and saved as its bytes.
    z.zone(kFieldName).selectAll();
    TypeChars(&z.zone(kFieldName), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    z.okey_Click();
    EXPECT_EQ(G().ZoneTable[kFieldName][1], "Caf\xE9 \x80");
    dialogs.clear();
    if (zoneform* open = loadedForm<zoneform>())
        open->hide();
    SaveAgain();
    EXPECT_NE(ReadAll(file).find("Caf\xE9 \x80"), std::string::npos);
    EXPECT_NE(ReadAll(file), before);
}
