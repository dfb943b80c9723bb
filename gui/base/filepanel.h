#pragma once
// The drive, folder and file lists of the front end's file dialogs, as one
// object that owns three controls the window places where it likes.
//
// - Drive list: "/" and the home folder (the Linux stand-ins for drives).
//   Choosing one moves the folder list to the folder last shown on it.
// - Folder list: the current folder's ancestors from the root, then its
//   subfolders. A click only selects; a double click (or Enter) opens the
//   folder, which refills the file list with the same pattern.
// - File list: the folder's regular files matching the pattern, sorted by
//   name; several patterns are separated by ";" ("*.ot*;*.fl*"), matched
//   without regard to letter case.
//
//   FilePanel files(client());
//   placeTwips(files.driveList(), 120, 600, 2400, 315);  // and the other two
//   files.show(folder, "*.inp");                         // preset: folder + pattern
//   connect(&files, &FilePanel::FileClick, this, [this] { name->setText(files.fileName()); });
//   connect(&files, &FilePanel::Failed, this, [](int n) { ReportFileError(n); });
//   QString path = files.pathFor(name->text());          // typed name -> full path
//
// A folder that cannot be opened leaves all three lists as they were; calls
// return its error number (fileerror.h) and user actions raise Failed.
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>

class QComboBox;
class QListWidget;
class QWidget;

namespace korvelt {

class FilePanel : public QObject {
    Q_OBJECT
public:
    // Creates the three lists as children of `parent`, on the current folder.
    explicit FilePanel(QWidget* parent);

    QComboBox* driveList() const { return drives_; }
    QListWidget* folderList() const { return folders_; }
    QListWidget* fileList() const { return files_; }

    // The drives offered, in list order.
    static QStringList drives();
    // The drive holding `path` (the longest drive path that contains it).
    static QString driveOf(const QString& path);

    QString drive() const;
    // Chooses a drive; the folder list moves to the folder last shown on it
    // (its root the first time). Returns 0 or the error number.
    int setDrive(const QString& drive);

    QString folder() const { return folder_; }
    // Shows `path` in the folder list and its files in the file list, with the
    // pattern kept. Returns 0 or the error number (nothing changes then).
    int setFolder(const QString& path);

    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    // Folder and pattern at once, as the dialogs preset them.
    int show(const QString& folder, const QString& pattern);
    // Reads the folder again (after a save adds a file).
    void refresh();

    // The file names listed, and the one selected (name only; empty if none).
    QStringList fileNames() const;
    QString fileName() const;
    void setFileName(const QString& name);  // selects it when listed

    // The full path for a name typed in a dialog's name box: a full path
    // (one beginning with "/" or with a drive letter and ":") is used as it
    // stands; anything else is taken in the folder shown.
    QString pathFor(const QString& typed) const;

    // Whether `name` matches one of the patterns of `patterns` (";" between).
    static bool matches(const QString& patterns, const QString& name);
    // An executable program (its first bytes say so): no list offers one,
    // since no dialog of the front end opens a program as its data.
    static bool isProgram(const QString& path);

signals:
    void DriveChange();
    void FolderChange();   // the folder shown changed (the file list has followed)
    void PatternChange();
    void FileClick();
    void FileDblClick();
    void Failed(int errorNumber);  // a user action could not open a folder

private:
    void fillFolders();
    void fillFiles();
    void selectDriveOf(const QString& path);

    QComboBox* drives_;
    QListWidget* folders_;
    QListWidget* files_;
    QString folder_;
    QString pattern_ = QStringLiteral("*.*");
    std::map<QString, QString> lastOnDrive_;
    bool quiet_ = false;
};

}  // namespace korvelt
