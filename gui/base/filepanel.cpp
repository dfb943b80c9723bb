/*
 * Fills and drives the three lists of a file dialog: a combo of drive paths, a folder list of
 * ancestors then subfolders, and a file list filtered by the pattern. setFolder is the one place
 * that moves folder_; setDrive and show reach it, and each checks the folder with FolderError
 * first, so a refused folder changes nothing. fillFolders and fillFiles rebuild the lists from
 * folder_ and pattern_ with the lists' signals blocked. selectDriveOf sets the combo under quiet_,
 * so the combo's change handler acts only on the user's choices, and lastOnDrive_ remembers the
 * folder last shown on each drive for setDrive.
 */
#include "gui/base/filepanel.h"

#include "gui/base/apppaths.h"
#include "gui/base/fileerror.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <functional>

namespace korvelt {

namespace {

// Each folder item keeps its full cleaned path here, since its text is only an indented name.
constexpr int PathRole = Qt::UserRole;

// An error number for a folder that cannot be listed.
int FolderError(const QString& path)
{
    // Returns 0 when the folder can be listed; otherwise a missing path gives 76, a non-folder 75,
    // and a folder lacking read or execute (list or enter) rights 70.
    const QFileInfo info(path);
    if (!info.exists())
        return err::PathNotFound;
    if (!info.isDir())
        return err::PathFileAccessError;
    if (!info.isReadable() || !info.isExecutable())
        return err::PermissionDenied;
    return 0;
}

// Resolves a relative path against the working folder and removes ".", ".." and doubled slashes,
// e.g. "a/../b" in /home/x gives /home/x/b, so paths compare with folder_ and the drive paths in
// one spelling.
QString Clean(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Enter on the folder list opens the folder, as a double click does.
class EnterOpens : public QObject {
public:
    EnterOpens(QListWidget* list, std::function<void()> open) : QObject(list), open_(std::move(open)) {}

protected:
    // Returns true for Enter so that the list does not act on the key as well; every other event
    // passes on.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                open_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> open_;
};

}  // namespace

FilePanel::FilePanel(QWidget* parent)
    : QObject(parent), drives_(new QComboBox(parent)), folders_(new QListWidget(parent)),
      files_(new QListWidget(parent))
{
    // Each drive path is both the shown text and the item data that findData looks up.
    for (const QString& d : drives())
        drives_->addItem(d, d);
    folder_ = Clean(QDir::currentPath());
    selectDriveOf(folder_);
    fillFolders();
    fillFiles();

    // The previous drive is taken before the move; on failure the combo, already showing the
    // user's choice, is set back to it.
    connect(drives_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (quiet_ || index < 0)
            return;
        const QString previous = driveOf(folder_);
        if (const int n = setDrive(drives_->itemData(index).toString())) {
            selectDriveOf(previous);
            emit Failed(n);
        }
    });
    auto openSelected = [this] {
        QListWidgetItem* item = folders_->currentItem();
        if (item == nullptr)
            return;
        if (const int n = setFolder(item->data(PathRole).toString()))
            emit Failed(n);
    };
    connect(folders_, &QListWidget::itemDoubleClicked, this, openSelected);
    folders_->installEventFilter(new EnterOpens(folders_, openSelected));
    connect(files_, &QListWidget::itemClicked, this, [this] { emit FileClick(); });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] { emit FileDblClick(); });
}

QStringList FilePanel::drives()
{
    // Root comes first; home is added only when it differs from root.
    QStringList out{QDir::rootPath()};
    const QString home = Clean(QDir::homePath());
    if (!out.contains(home))
        out << home;
    return out;
}

QString FilePanel::driveOf(const QString& path)
{
    const QString p = Clean(path);
    QString best = QDir::rootPath();
    for (const QString& d : drives()) {
        // A drive contains a path only at a folder boundary: "/home/ann" holds "/home/ann/x" but
        // not "/home/annex". Root already ends in "/". The longest containing drive wins, so a
        // path under home maps to home, not "/".
        const bool inside = p == d || p.startsWith(d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/'));
        if (inside && d.size() > best.size())
            best = d;
    }
    return best;
}

QString FilePanel::drive() const
{
    return drives_->currentData().toString();
}

void FilePanel::selectDriveOf(const QString& path)
{
    const int index = drives_->findData(driveOf(path));
    quiet_ = true;
    drives_->setCurrentIndex(index);
    quiet_ = false;
}

int FilePanel::setDrive(const QString& drive)
{
    // The first visit goes to the drive path itself; later visits go to the folder remembered
    // there. If that folder fails, the drive path is tried, and its error is the one returned.
    auto it = lastOnDrive_.find(drive);
    const QString target = it != lastOnDrive_.end() ? it->second : drive;
    int n = setFolder(target);
    if (n != 0 && target != drive)
        n = setFolder(drive);  // the folder last shown there has gone
    if (n != 0)
        return n;
    selectDriveOf(drive);
    emit DriveChange();
    return 0;
}

int FilePanel::setFolder(const QString& path)
{
    const QString p = Clean(path);
    if (const int n = FolderError(p))
        return n;
    // Showing the same folder again still refills both lists but raises no FolderChange.
    const bool changed = p != folder_;
    folder_ = p;
    lastOnDrive_[driveOf(p)] = p;
    selectDriveOf(p);
    fillFolders();
    fillFiles();
    if (changed)
        emit FolderChange();
    return 0;
}

void FilePanel::setPattern(const QString& pattern)
{
    if (pattern == pattern_)
        return;
    pattern_ = pattern;
    fillFiles();
    emit PatternChange();
}

int FilePanel::show(const QString& folder, const QString& pattern)
{
    const QString p = Clean(folder);
    if (const int n = FolderError(p))
        return n;
    const bool patternChanged = pattern != pattern_;
    pattern_ = pattern;
    // pattern_ is stored first, so the fill done by setFolder already uses the new pattern; for
    // the same folder only the file list needs refilling.
    if (p != folder_) {
        setFolder(p);
    } else {
        fillFiles();
    }
    if (patternChanged)
        emit PatternChange();
    return 0;
}

void FilePanel::refresh()
{
    fillFolders();
    fillFiles();
}

void FilePanel::fillFolders()
{
    const QSignalBlocker block(folders_);
    folders_->clear();
    // Ancestors from the root down to the folder, each a step further in.
    QStringList chain;
    // Climbs until root, or until cdUp fails, prepending each step. /home/ann/jobs gives "/",
    // "/home", "/home/ann", "/home/ann/jobs".
    for (QDir d(folder_);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        // Root's fileName is empty, so root is shown by its path. Indent is two spaces per depth.
        // After the loop depth equals the chain length, so subfolders sit one step deeper than the
        // current folder.
        const QString name = p == QDir::rootPath() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, folders_);
        item->setData(PathRole, p);
        ++depth;
    }
    // The current row is the folder itself, the chain's last entry.
    folders_->setCurrentRow(static_cast<int>(chain.size()) - 1);
    const QFileInfoList subs = QDir(folder_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& s : subs) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s.fileName(), folders_);
        item->setData(PathRole, Clean(s.absoluteFilePath()));
    }
}

bool FilePanel::matches(const QString& patterns, const QString& name)
{
    const std::string n = name.toStdString();
    // Empty parts are skipped, so an empty or all-";" patterns string matches nothing and leaves
    // the file list empty.
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        // "*.*" means every file, also one without a dot.
        if (t == QLatin1String("*.*") || WildcardMatch(t.toStdString(), n))
            return true;
    }
    return false;
}

bool FilePanel::isProgram(const QString& path)
{
    // Only files with execute permission are read. Their first four bytes are compared with the
    // ELF header's magic or a "#!" script line. A file that cannot be opened counts as no program
    // and stays listed.
    const QFileInfo info(path);
    if (!info.isExecutable())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!");
}

void FilePanel::fillFiles()
{
    // The selected name is taken before the clear and selected again if it is still listed;
    // otherwise the selection is cleared.
    const QString kept = fileName();
    const QSignalBlocker block(files_);
    files_->clear();
    const QFileInfoList all = QDir(folder_).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : all)
        if (matches(pattern_, f.fileName()) && !isProgram(f.filePath()))
            files_->addItem(f.fileName());
    setFileName(kept);
}

QStringList FilePanel::fileNames() const
{
    QStringList out;
    for (int i = 0; i < files_->count(); ++i)
        out << files_->item(i)->text();
    return out;
}

QString FilePanel::fileName() const
{
    const QListWidgetItem* item = files_->currentItem();
    // A current item that is not selected counts as no file.
    return item != nullptr && item->isSelected() ? item->text() : QString();
}

void FilePanel::setFileName(const QString& name)
{
    const QSignalBlocker block(files_);
    // An empty or unlisted name leaves no current item and no selection.
    const auto found = name.isEmpty() ? QList<QListWidgetItem*>() : files_->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        files_->setCurrentItem(nullptr);
        files_->clearSelection();
        return;
    }
    files_->setCurrentItem(found.front());
    found.front()->setSelected(true);
}

QString FilePanel::pathFor(const QString& typed) const
{
    // A second character ":" counts as a drive-qualified path and is kept as typed. Anything else
    // is joined to folder_ without cleaning: "plan.inp" in /home/ann/jobs gives
    // /home/ann/jobs/plan.inp.
    const bool full = QDir::isAbsolutePath(typed) || (typed.size() >= 2 && typed.at(1) == QLatin1Char(':'));
    return full ? typed : QDir(folder_).filePath(typed);
}

}  // namespace korvelt
