#include "gui/project/projectdialogs.h"

#include "gui/project/enginecheck.h"
#include "gui/project/projwriter.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/mainlink.h"
#include "gui/project/projreader.h"
#include "gui/project/routines.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/project/whoset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QComboBox>
#include <QFileInfo>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace korvelt {

namespace {

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void PlaceBelowCentre(Form& f)
{
    f.centreOnScreen();
    // A little below the middle, as the file dialogs stand.
    f.move(f.x(), f.y() + f.screen()->geometry().height() / 40);
}

}  // namespace

std::string WithProjectExtension(const std::string& path)
{
    if (!EndsWith(path, ".inp") && !EndsWith(path, ".INP"))
        return path + ".inp";
    return path;
}

namespace {

// The zone surface files of the project that was in hand, now that the
// opened one's are written.
void RemoveStaleZoneFiles(const ProjectGlobals& g)
{
    std::vector<std::filesystem::path> kept;
    for (int z = 1; z <= g.ZoneCount && z <= kMaxZones; ++z)
        kept.push_back(ZoneSurfaceFilePath(g.ZoneFileIds[static_cast<std::size_t>(z)]));
    for (const std::filesystem::path& p : ListMatches(AppPath("\\temp\\*.zon"))) {
        if (std::find(kept.begin(), kept.end(), p) == kept.end()) {
            std::error_code ec;
            std::filesystem::remove(p, ec);
        }
    }
}

}  // namespace

QString ProjectFolder(const ProjectGlobals& g)
{
    if (g.ProjectHasFile != 1 || g.ProjectFilePath.empty())
        return {};
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(g.ProjectFilePath).parent_path();
    if (dir.empty() || !std::filesystem::is_directory(dir, ec) ||
        std::filesystem::equivalent(dir, AppPath("\\sample"), ec))
        return {};
    return QString::fromStdString(dir.string());
}

void ShowStartFolder(FilePanel& files, const ProjectGlobals& g, const QString& fallback, const QString& pattern)
{
    const QString folder = ProjectFolder(g);
    if (!folder.isEmpty() && files.show(folder, pattern) == 0)
        return;
    if (!fallback.isEmpty())
        files.show(fallback, pattern);
    else
        files.setPattern(pattern);
}

std::filesystem::path WorkingFolderHolding(const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path working[] = {AppPath("\\temp"), AppPath("\\sketch")};
    // The folder as named, the one a link named as the file leads to, and
    // the folder of the file a save would write: the end of the chain of
    // links, whether that file exists yet or not.
    fs::path written;
    try {
        written = fs::weakly_canonical(LinkTarget(fs::absolute(file, ec)), ec);
    } catch (const std::exception&) {
        written.clear();  // a loop of links: the save refuses it itself
    }
    for (const fs::path& named : {fs::absolute(file, ec), fs::weakly_canonical(file, ec), written}) {
        fs::path dir = named.parent_path();
        for (int depth = 0; depth < 256 && !dir.empty(); ++depth) {
            for (const fs::path& w : working)
                if (fs::equivalent(dir, w, ec))
                    return w;
            if (dir == dir.root_path())
                break;
            dir = dir.parent_path();
        }
    }
    return {};
}

std::string WorkingFolderText(const std::filesystem::path& file, const std::filesystem::path& folder,
                              const std::string& action)
{
    const std::string why = "the folder " + PathText(folder) +
                            " holds Korvelt's own working files, which it rewrites as it works (a run writes "
                            "its input there as tavo$.inp), so a project kept there would be overwritten.";
    if (action == "opened")
        return "The file " + PathText(file) + " is not opened as a project: " + why +
               "  Please open a project saved in another folder.";
    return "The project cannot be saved as " + PathText(file) + ": " + why +
           "  Please choose another folder.";
}

namespace {

// The engine reader's errors on the project just read, each naming the
// file's line (an SI project's as the I-P body the run writes numbers them).
std::vector<std::string> EngineObjections(const ProjectGlobals& g)
{
    std::vector<std::string> out;
    std::vector<EngineFinding> refusals;
    try {
        refusals = EngineInputErrors(g);
    } catch (const ProjectSaveRefused& e) {
        return {std::string("The run cannot write this project: ") + e.what()};
    } catch (const std::exception&) {
        return {};  // the check could not be made (a scratch folder, say); the run will make it
    }
    for (const EngineFinding& r : refusals) {
        std::string m = r.engine;
        const std::string head = "Tavo$.inp LINE " + std::to_string(r.line);
        if (r.line != 0 && m.rfind(head, 0) == 0)
            m = (g.UnitsFlag == 1 ? "Line " : "Line (in I-P units) ") + std::to_string(r.line) + m.substr(head.size());
        out.push_back("The run would refuse: " + m);
    }
    return out;
}

}  // namespace

bool OpenProjectFile(ProjectGlobals& g, const std::filesystem::path& path, const std::string& typedName)
{
    // Nothing of the project in hand changes before the reader has taken the
    // whole file: it reads into a copy, which starts with no demand steps.
    CloseChannel(1);
    if (const std::filesystem::path w = WorkingFolderHolding(path); !w.empty()) {
        Dialogs().messageBox(QString::fromStdString(WorkingFolderText(path, w, "opened")),
                             msg::OkOnly | msg::Exclamation, "Open Project");
        return false;
    }
    std::error_code ec;
    try {
        if (std::filesystem::is_directory(path, ec))
            throw FileError(err::PathFileAccessError, path);
        OpenChannel(1, path, ChannelMode::Input, kProjectFileLimit);
    } catch (const FileError& e) {
        CloseChannel(2);
        CloseChannel(1);
        Dialogs().messageBox(QString::fromStdString(FileRefusalText(path, "opened", e.number())),
                             msg::OkOnly | msg::Exclamation, "Open Project");
        return false;
    }
    // Who set each value, when the record beside the file belongs to it.
    const std::optional<KeptRecord> kept = KeptWhoSet(path);
    // The reader keeps the tables as they were when it refuses the file.
    const ProjectReadResult read = ReadProject(g, kept ? &*kept : nullptr);
    if (!read.ok) {
        Dialogs().messageBox(QString::fromStdString(PathText(path)) + "\n\n" + FromCp1252(read.message),
                             msg::OkOnly | msg::Exclamation, "Open Project");
        return false;
    }
    if (read.referenceError != 0)
        Dialogs().messageBox(QString::fromStdString(FileRefusalText(read.referencePath, "read", read.referenceError) +
                                                    " The project was opened without it."),
                             msg::OkOnly | msg::Exclamation, "Open Project");
    // What the run would refuse is said now, naming the file's lines, with
    // the plausibility warnings in the same message.
    std::vector<std::string> warnings = read.warnings;
    for (const std::string& e : EngineObjections(g))
        warnings.push_back(e);
    if (!warnings.empty()) {
        std::string text = "The project was opened; please check these values:";
        for (const std::string& w : warnings)
            text += "\n" + w;
        Dialogs().messageBox(FromCp1252(text), msg::OkOnly | msg::Information, "Open Project");
    }
    RemoveStaleZoneFiles(g);
    // The weather form shows the old project's location: rebuild it.
    g.WeatherFormPrimed = 0;
    g.ProjectFileName = typedName;
    g.ProjectFilePath = PathText(path);
    g.PrevProjectPath = g.ProjectFilePath;
    g.LoadedProjectPath = g.ProjectFilePath;
    g.WeatherChanged = 1;
    // Hourly files in the working folder belong to an earlier run.
    g.HourlyOutput = 0;
    return true;
}

FileChoice AddFileChoice(QWidget* client, QBoxLayout* outer, bool allLists, const QString& label,
                         bool chooseOnDoubleClick, const std::function<void()>& choose)
{
    FileChoice fc{new FilePanel(client), nullptr, nullptr};
    if (allLists) {
        auto* lists = new QGridLayout;
        lists->addWidget(fc.files->driveList(), 0, 0);
        lists->addWidget(fc.files->folderList(), 1, 0);
        lists->addWidget(fc.files->fileList(), 0, 1, 2, 1);
        outer->addLayout(lists);
        QObject::connect(fc.files, &FilePanel::Failed, client, [](int n) { ReportFileError(n); });
    } else {
        fc.files->driveList()->hide();
        fc.files->folderList()->hide();
        outer->addWidget(fc.files->fileList());
    }
    outer->addWidget(fc.label = new QLabel(label, client));
    outer->addWidget(fc.name = new QLineEdit(client));
    FilePanel* files = fc.files;
    QLineEdit* name = fc.name;
    QObject::connect(files, &FilePanel::FileClick, client, [files, name] { name->setText(files->fileName()); });
    if (chooseOnDoubleClick) {
        QObject::connect(files, &FilePanel::FileDblClick, client, [files, name, choose] {
            name->setText(files->fileName());
            choose();
        });
    }
    KeyFilter::install(name, [choose](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            choose();
        }
    });
    return fc;
}

bool FileNameTaken(const QString& path, const QString& typed, const QString& box, const QString& title)
{
    const QFileInfo info(path);
    if (info.isFile() && info.isReadable())
        return true;
    QString shown = typed.trimmed();
    if (shown.size() > 60)
        shown = shown.left(57) + "...";
    const QString why = info.isDir()   ? "is a folder, not a file.  Double-click a folder in the folder list to "
                                         "open it, then pick a file from the file list."
                        : info.exists() ? "is not a file that can be read.  Please pick another from the file list."
                                        : "names no file in the folder shown.  Please pick one from the file list.";
    Dialogs().messageBox("The " + box + " box: \"" + shown + "\" " + why, msg::OkOnly | msg::Exclamation, title);
    return false;
}

// ---- Open project

ProjectFileDialog::ProjectFileDialog(const QString& caption, bool allLists, const QString& label)
{
    setCaption(caption);
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    const FileChoice choice = AddFileChoice(c, outer, allLists, label, true, [this] { okbutton_Click(); });
    files = choice.files;
    Label1 = choice.label;
    retrievefile = choice.name;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okbutton = new QPushButton("OK", c));
    buttons->addWidget(CancelButton = new QPushButton("Cancel", c));
    outer->addLayout(buttons);
    connect(okbutton, &QPushButton::clicked, this, [this] { okbutton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, &ProjectFileDialog::CancelButton_Click);
    setHoldsProgram(true);
    setCancelControl(CancelButton);
}

void ProjectFileDialog::Form_QueryUnload(bool& Cancel)
{
    // The close box acts as Cancel: the main window must not stay disabled.
    Cancel = true;
    CancelButton_Click();
}

void ProjectFileDialog::CancelButton_Click()
{
    hide();
    MainLink().projectDialogCancelled();
}

oldfileform::oldfileform() : ProjectFileDialog("Open Existing Project File", true, "Project file name :") {}

void oldfileform::Form_Load()
{
    PlaceBelowCentre(*this);
    ShowStartFolder(*files, Globals(), QString::fromStdString(AppDir().string()), "*.inp");
}

void oldfileform::okbutton_Click()
{
    ProjectGlobals& g = Globals();
    setCursor(Qt::WaitCursor);
    const std::string typed = retrievefile->text().toStdString();
    if (retrievefile->text().trimmed().isEmpty()) {
        unsetCursor();
        Dialogs().messageBox("The Project file name box is empty.  Please type the name of a project file or pick "
                             "one from the file list.",
                             msg::OkOnly | msg::Exclamation, "Open Project");
        retrievefile->setFocus();
        return;
    }
    // A folder typed or picked is named as one, not as a project file.
    const QString typedPath = files->pathFor(retrievefile->text());
    const std::filesystem::path path(QFileInfo(typedPath).isDir()
                                         ? typedPath.toStdString()
                                         : WithProjectExtension(typedPath.toStdString()));
    if (!OpenProjectFile(g, path, typed)) {
        unsetCursor();
        return;
    }
    g.ProjectCaptionName = Utf8ToCp1252(g.ProjectFilePath);
    g.FreshProject = 0;
    g.FreshSketch = 0;
    for (std::size_t z = 1; z <= 99; ++z)
        g.ZoneDefaultsPending[z] = 0;
    unsetCursor();
    hide();
    MainLink().projectOpened();
    Dialogs().messageBox(FromCp1252("Your Project is ready for review and/or Execution\r\n\r\n" + g.ProjectTitle),
                         msg::OkOnly | msg::Information, "Project Retrieved");
}

// ---- Sample project

// A click only names the sample; nothing of the project changes before OK.
SampleFileForm::SampleFileForm() : ProjectFileDialog("Retrieve a Sample Project", false, "Retrieved file name :") {}

void SampleFileForm::Form_Load()
{
    PlaceBelowCentre(*this);
    files->show(QString::fromStdString(AppPath("\\sample").string()), "*.inp");
}

void SampleFileForm::okbutton_Click()
{
    ProjectGlobals& g = Globals();
    setCursor(Qt::WaitCursor);
    const std::string typed = retrievefile->text().toStdString();
    // Only a plain name of the sample folder: no other folder is reached from here.
    const QString folder = QString::fromStdString(AppPath("\\sample").string());
    const bool plain = !typed.empty() && typed.find_first_of("/\\:") == std::string::npos;
    if (!plain) {
        unsetCursor();
        Dialogs().messageBox("The Retrieved file name box: \"" + retrievefile->text().trimmed().left(60) +
                                 "\" is not one of the sample projects.  Please pick one from the list.",
                             msg::OkOnly | msg::Exclamation, "Sample Project");
        retrievefile->setFocus();
        return;
    }
    if (!FileNameTaken(folder + "/" + retrievefile->text(), retrievefile->text(), "Retrieved file name",
                       "Sample Project")) {
        unsetCursor();
        retrievefile->setFocus();
        return;
    }
    if (!OpenProjectFile(g, AppPath("\\sample") / typed, typed)) {
        unsetCursor();
        return;
    }
    unsetCursor();
    hide();
    MainLink().projectOpened();
    g.NextStepHint = 1;
    Dialogs().messageBox(
        FromCp1252("Your Project is ready for review and/or Execution\r\n\r\n[" + g.ProjectTitle + "]"),
        msg::OkOnly | msg::Information, "Sample Project Retrieved");
}

void ShowOpenProject()
{
    oldfileform& f = form<oldfileform>();
    // The folder of the project in hand, where the user keeps projects; the
    // program folder at first when it has none. The samples have a dialog
    // of their own.
    ShowStartFolder(*f.files, Globals(), {}, "*.inp");
    f.retrievefile->clear();
    f.show();
    f.raise();
}

void ShowSampleProject()
{
    SampleFileForm& f = form<SampleFileForm>();
    f.retrievefile->clear();
    f.show();
    f.raise();
}

}  // namespace korvelt
