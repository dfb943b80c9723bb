#include "gui/base/fileerror.h"
#include "gui/base/filepanel.h"
#include "testtemp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace korvelt;
using korvelt::test::TempDir;

namespace {

QString Q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// A project folder as the dialogs see one.
struct Folder {
    TempDir dir;
    Folder()
    {
        for (const char* name : {"Office.inp", "house.INP", "notes.txt", "run1.ot1", "Run2.fl3", "README",
                                 "Jobs/a.inp", "b.dir/x.inp"})
            dir.write(name, "x");
    }
    QString path(const std::string& rel = {}) const { return Q(rel.empty() ? dir.path() : dir / rel); }
};

// Counts a signal's events and keeps their first argument, if any.
struct Spy {
    int count() const { return static_cast<int>(args.size()); }
    std::vector<int> args;
};
template <class Signal>
std::shared_ptr<Spy> Watch(FilePanel& panel, Signal signal)
{
    auto spy = std::make_shared<Spy>();
    QObject::connect(&panel, signal, &panel, [spy](auto... a) { spy->args.push_back((0 + ... + a)); });
    return spy;
}

QStringList FolderTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text().trimmed();
    return out;
}

void PressEnter(QWidget* w)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(FilePanel, ListsTheFolderFilesMatchingThePattern)
{
    Folder f;
    QWidget window;
    FilePanel panel(&window);
    const auto folderChanged = Watch(panel, &FilePanel::FolderChange);
    const auto patternChanged = Watch(panel, &FilePanel::PatternChange);

    // The dialogs' preset: a folder and "*.inp", letter case ignored.
    ASSERT_EQ(panel.show(f.path(), "*.inp"), 0);
    EXPECT_EQ(panel.folder(), f.path());
    EXPECT_EQ(panel.fileNames(), (QStringList{"house.INP", "Office.inp"}));
    EXPECT_EQ(folderChanged->count(), 1);
    EXPECT_EQ(patternChanged->count(), 1);

    struct Case { const char* pattern; QStringList names; };
    for (const Case& c : {Case{"*.ot*;*.fl*", {"run1.ot1", "Run2.fl3"}},
                          Case{"*.*", {"house.INP", "notes.txt", "Office.inp", "README", "run1.ot1", "Run2.fl3"}},
                          Case{"*.ot?", {"run1.ot1"}},
                          Case{"*.xyz", {}}}) {
        SCOPED_TRACE(c.pattern);
        panel.setPattern(c.pattern);
        EXPECT_EQ(panel.pattern(), c.pattern);
        EXPECT_EQ(panel.fileNames(), c.names);
    }
    EXPECT_EQ(patternChanged->count(), 5);
    panel.setPattern("*.xyz");  // no change, no event
    EXPECT_EQ(patternChanged->count(), 5);
    EXPECT_EQ(folderChanged->count(), 1);

    // A file written after the list was filled shows after a refresh.
    panel.setPattern("*.inp");
    f.dir.write("new.inp", "x");
    EXPECT_EQ(panel.fileNames().size(), 2);
    panel.refresh();
    EXPECT_EQ(panel.fileNames(), (QStringList{"house.INP", "new.inp", "Office.inp"}));
}

TEST(FilePanel, FolderListOpensFoldersAndTheFileListFollows)
{
    Folder f;
    QWidget window;
    FilePanel panel(&window);
    ASSERT_EQ(panel.show(f.path(), "*.inp"), 0);
    QListWidget* folders = panel.folderList();
    // Ancestors down to the folder, then its subfolders.
    const QStringList texts = FolderTexts(folders);
    EXPECT_EQ(texts.front(), QDir::rootPath());
    EXPECT_EQ(texts.mid(texts.size() - 3),
              (QStringList{QString::fromStdString(f.dir.path().filename().string()), "b.dir", "Jobs"}));
    EXPECT_EQ(folders->currentRow(), texts.size() - 3);

    const auto folderChanged = Watch(panel, &FilePanel::FolderChange);
    const auto failed = Watch(panel, &FilePanel::Failed);
    // A click only selects; Enter (or a double click) opens.
    folders->setCurrentRow(texts.size() - 1);
    EXPECT_EQ(panel.folder(), f.path());
    PressEnter(folders);
    EXPECT_EQ(panel.folder(), f.path("Jobs"));
    EXPECT_EQ(panel.fileNames(), QStringList{"a.inp"});  // the pattern stays
    EXPECT_EQ(folderChanged->count(), 1);

    // Up again through the ancestor line, by double click.
    QListWidgetItem* parentItem = folders->item(FolderTexts(folders).size() - 2);
    folders->setCurrentItem(parentItem);
    emit folders->itemDoubleClicked(parentItem);
    EXPECT_EQ(panel.folder(), f.path());

    // A folder removed meanwhile: an error, and the lists stay as they were.
    std::filesystem::remove_all(f.dir / "b.dir");
    const QStringList before = FolderTexts(folders);
    folders->setCurrentRow(before.size() - 2);  // b.dir
    PressEnter(folders);
    ASSERT_EQ(failed->count(), 1);
    EXPECT_EQ(failed->args[0], err::PathNotFound);
    EXPECT_EQ(panel.folder(), f.path());
    EXPECT_EQ(FolderTexts(folders), before);
    EXPECT_EQ(panel.setFolder(f.path("missing")), err::PathNotFound);
    EXPECT_EQ(panel.setFolder(f.path("notes.txt")), err::PathFileAccessError);
    EXPECT_EQ(panel.show(f.path("missing"), "*.txt"), err::PathNotFound);
    EXPECT_EQ(panel.pattern(), "*.inp");
}

TEST(FilePanel, FileClicksAndTypedNames)
{
    Folder f;
    QWidget window;
    FilePanel panel(&window);
    ASSERT_EQ(panel.show(f.path(), "*.inp"), 0);
    const auto clicked = Watch(panel, &FilePanel::FileClick);
    const auto doubled = Watch(panel, &FilePanel::FileDblClick);
    EXPECT_EQ(panel.fileName(), "");

    QListWidget* files = panel.fileList();
    QListWidgetItem* office = files->findItems("Office.inp", Qt::MatchExactly).front();
    files->setCurrentItem(office);
    emit files->itemClicked(office);
    EXPECT_EQ(clicked->count(), 1);
    EXPECT_EQ(panel.fileName(), "Office.inp");  // name only
    emit files->itemDoubleClicked(office);
    EXPECT_EQ(doubled->count(), 1);
    panel.refresh();
    EXPECT_EQ(panel.fileName(), "Office.inp");
    panel.setFileName("gone.inp");
    EXPECT_EQ(panel.fileName(), "");

    struct Case { QString typed; QString path; };
    for (const Case& c : {Case{"Office", f.path("Office")}, Case{"house.INP", f.path("house.INP")},
                          Case{"/jobs/x.inp", "/jobs/x.inp"}, Case{"D:\\Jobs\\Office.inp", "D:\\Jobs\\Office.inp"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(panel.pathFor(c.typed), c.path);
    }
    ASSERT_EQ(panel.setFolder(QDir::rootPath()), 0);
    EXPECT_EQ(panel.pathFor("Office.inp"), QDir::rootPath() + "Office.inp");  // one separator at the root
}

TEST(FilePanel, DrivesAreTheRootAndTheHomeFolder)
{
    Folder f;
    const QStringList drives = FilePanel::drives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.front(), QDir::rootPath());
    EXPECT_TRUE(drives.contains(QDir::cleanPath(QDir::homePath())));
    EXPECT_EQ(FilePanel::driveOf(QDir::homePath() + "/x/y"), QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(FilePanel::driveOf("/"), QDir::rootPath());

    QWidget window;
    FilePanel panel(&window);
    ASSERT_EQ(panel.setFolder(f.path()), 0);
    const QString tempDrive = FilePanel::driveOf(f.path());
    EXPECT_EQ(panel.drive(), tempDrive);
    EXPECT_EQ(panel.driveList()->count(), drives.size());
    if (drives.size() < 2)
        GTEST_SKIP() << "the home folder is the root";
    const QString other = drives.at(drives.front() == tempDrive ? 1 : 0);

    const auto driveChanged = Watch(panel, &FilePanel::DriveChange);
    // Choosing a drive in the list moves the folder list there ...
    panel.driveList()->setCurrentIndex(panel.driveList()->findData(other));
    EXPECT_EQ(driveChanged->count(), 1);
    EXPECT_EQ(panel.drive(), other);
    EXPECT_EQ(panel.folder(), other);
    // ... and back to the folder last shown on the first one.
    EXPECT_EQ(panel.setDrive(tempDrive), 0);
    EXPECT_EQ(panel.folder(), f.path());
}

// A program (an executable whose first bytes say so) is offered by no file
// list, whatever the pattern: no dialog opens one as its data. A file that
// merely carries the executable bit, and a text file, are listed.
TEST(FilePanel, AProgramIsNotOffered)
{
    TempDir dir;
    const auto write = [&dir](const char* name, const std::string& bytes, bool executable) {
        dir.write(name, bytes);
        if (executable)
            std::filesystem::permissions(dir / name, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    };
    write("korvelt-sample", std::string("\x7f" "ELF\x02\x01\x01", 7), true);
    write("run.sh", "#!/bin/sh\necho\n", true);
    write("weather.epw", "LOCATION,Somewhere\r\n", true);
    write("notes", "plain text", false);
    QWidget window;
    FilePanel panel(&window);
    ASSERT_EQ(panel.show(Q(dir.path()), "*.*"), 0);
    EXPECT_EQ(panel.fileNames(), (QStringList{"notes", "weather.epw"}));
}
