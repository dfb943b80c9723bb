#include "gui/mainwin/savedialog.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/runsim.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/mainlink.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/projectfile.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QListWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <random>

namespace korvelt {

std::string SaveDialogPath(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.find('.', nameAt);
    if (dot == std::string::npos)
        return path + ".inp";
    const std::string tail = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    if (tail == "inp" || tail == "INP")
        return path;
    return path.substr(0, dot) + ".inp";
}

saveinputform::saveinputform()
{
    setCaption("Save Input File....");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    const FileChoice choice = AddFileChoice(c, outer, true, "Save Input File As :", false, [this] { okbutton_Click(); });
    files = choice.files;
    Label1 = choice.label;
    inputname = choice.name;
    outer->addWidget(Text1 = new QLineEdit(c));
    Text1->setReadOnly(true);
    auto* units = new QHBoxLayout;
    units->addWidget(savetype.add(1, new QRadioButton("I-P Units", c)));
    units->addWidget(savetype.add(2, new QRadioButton("S-I Units", c)));
    outer->addLayout(units);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okbutton = new QPushButton("OK", c));
    buttons->addWidget(cancelbuttton = new QPushButton("Cancel", c));
    outer->addLayout(buttons);

    connect(&savetype(1), &QRadioButton::clicked, this, [this] { SaveAsIp = 1; SaveAsSi = 0; });
    connect(&savetype(2), &QRadioButton::clicked, this, [this] { SaveAsIp = 0; SaveAsSi = 1; });
    connect(files, &FilePanel::FolderChange, this, [this] { inputname->clear(); });
    connect(okbutton, &QPushButton::clicked, this, &saveinputform::okbutton_Click);
    connect(cancelbuttton, &QPushButton::clicked, this, &saveinputform::cancelbuttton_Click);
    setHoldsProgram(true);
    setCancelControl(cancelbuttton);
}

void saveinputform::Form_Load()
{
    ShowStartFolder(*files, Globals(), QString::fromStdString(AppDir().string()), "*.inp");
}

void saveinputform::Form_Activate()
{
    const ProjectGlobals& g = Globals();
    // Coming back from another window keeps the folder chosen, the name
    // typed and the units clicked; only what the project changed since is
    // shown again (an opening from a menu has forgotten them first).
    const QString path = QString::fromStdString(g.ProjectFilePath);
    if (g.ProjectHasFile == 1 && fills_.changed(inputname, path)) {
        ShowStartFolder(*files, g, {}, "*.inp");
        inputname->setText(path);
    }
    const bool si = UnitsOfFileInHand(g) != 1;
    if (fills_.changed(&savetype(1), si ? "SI" : "IP")) {
        savetype(si ? 2 : 1).setChecked(true);
        SaveAsSi = si ? 1 : 0;
        SaveAsIp = si ? 0 : 1;
    }
}

void saveinputform::startFromProject()
{
    fills_ = BoxFills{};
    // A project without a file of its own has no name to offer: a name
    // left from another project or a cancelled visit would be written over.
    if (Globals().ProjectHasFile != 1)
        inputname->clear();
}

void saveinputform::Form_QueryUnload(bool& Cancel)
{
    Cancel = true;
    cancelbuttton_Click();
}

void saveinputform::cancelbuttton_Click()
{
    Text1->setText(QString::fromStdString(Globals().ProjectFilePath));
    hide();
    MainLink().projectSaveCancelled();
    MainLink().projectDialogCancelled();
}

bool SaveRefusedWithoutLocation(const ProjectGlobals& g)
{
    if (g.StepDone[Step::Location] != 0 || g.ProjectHasFile != 0)
        return false;
    Dialogs().messageBox("Please enter the weather data before saving the input file.",
                         msg::OkOnly | msg::Exclamation, "Weather Data");
    return true;
}

// The notice of a save in the other units, with each value that file
// rounds: the user hears it before anything is written.
QString UnitSaveNotice(const ProjectGlobals& g, int fileUnits)
{
    QString text = "If you save your project with new units, be sure to close Korvelt before you open this project "
                   "and do further work with it.";
    std::vector<std::string> rounded;
    try {
        rounded = OtherUnitsRoundings(g);
    } catch (const FileError&) {
        // The save itself names what it cannot write.
    } catch (const ProjectSaveRefused&) {
    }
    if (rounded.empty())
        return text;
    text += QString("\r\n\r\nThe file in ") + (fileUnits == 2 ? "SI" : "I-P") +
            " units cannot hold these values exactly; each is written as near as its field allows:";
    for (const std::string& line : rounded)
        text += "\r\n" + FromCp1252(line);
    return text + "\r\n\r\nOK writes the file; Cancel writes nothing.";
}

bool SaveRefused(ProjectGlobals& g)
{
    if (g.Resketched == 1) {
        Dialogs().messageBox("The building has been re-sketched.  Please click and examine the zone descriptions "
                             "before saving.",
                             msg::OkOnly | msg::Exclamation, "Error");
        g.InputSaved = 0;
        return true;
    }
    if (SaveRefusedWithoutLocation(g))
        return true;
    if (g.StepDone[Step::Sketch] == 0) {
        Dialogs().messageBox("Please sketch your building before saving the input file.",
                             msg::OkOnly | msg::Exclamation, "Building Sketch");
        return true;
    }
    return false;
}

void saveinputform::okbutton_Click()
{
    ProjectGlobals& g = Globals();
    // An empty box, a name ending in a separator or the name of a folder
    // names no file: say which.
    const QString typed = inputname->text().trimmed();
    if (typed.isEmpty()) {
        Dialogs().messageBox("The Save Input File As box is empty.  Please type a name for the project file, or "
                             "pick a file from the file list.",
                             msg::OkOnly | msg::Exclamation, "Give file new name.");
        inputname->setFocus();
        return;
    }
    const QString full = files->pathFor(inputname->text());
    const std::string path = SaveDialogPath(full.toStdString());
    const QString asFile = QString::fromStdString(path);
    if (typed.endsWith('/') || typed.endsWith('\\') || QFileInfo(full).isDir() || QFileInfo(asFile).isDir()) {
        const QString named = QFileInfo(asFile).isDir() && !QFileInfo(full).isDir() ? asFile : full;
        const QString folder = QDir::toNativeSeparators(QDir::cleanPath(named));
        Dialogs().messageBox("The Save Input File As box: \"" + typed.left(60) + "\" names the folder " + folder +
                                 ", not a file.  Please type a name for the project file after it, or pick a file "
                                 "from the file list.",
                             msg::OkOnly | msg::Exclamation, "Give file new name.");
        inputname->setFocus();
        return;
    }
    if (const std::filesystem::path w = WorkingFolderHolding(path); !w.empty()) {
        Dialogs().messageBox(QString::fromStdString(WorkingFolderText(path, w, "saved")),
                             msg::OkOnly | msg::Exclamation, "Project not saved");
        inputname->setFocus();
        return;
    }
    inputname->setText(asFile);
    if (SaveRefused(g))
        return;
    if (FileFound(path)) {
        if (Dialogs().messageBox("This file already exits.\r\nDo you want to replace it?", msg::YesNo,
                                 "File exists!") == msg::No) {
            Dialogs().messageBox("Please enter a new file name to save.", msg::OkOnly, "Give file new name.");
            return;
        }
    }
    const int fileUnits = SaveAsSi == 1 ? 2 : 1;
    if (fileUnits != g.UnitsFlag) {
        // Cancel means what it says: nothing is written.
        if (Dialogs().messageBox(UnitSaveNotice(g, fileUnits), msg::OkCancel, "Unit save notice!") == msg::Cancel)
            return;
    }
    setCursor(Qt::WaitCursor);
    const std::string previousSeed = g.WeatherSeed;
    if (g.ProjectHasFile == 0 && g.ResultsUnsaved == 0) {
        static std::mt19937 random{std::random_device{}()};
        // Held as the file's header will hold it: a draw below .1 would
        // otherwise stay "3.055482E-02" here and ".03055482" in the file.
        g.WeatherSeed = SeedField(NumberText(std::uniform_real_distribution<float>(0.0f, 1.0f)(random)));
    }
    try {
        WriteProjectFile(g, std::filesystem::path(path), fileUnits);
    } catch (const FileError& e) {
        CloseChannel(2);
        CloseChannel(1);
        g.WeatherSeed = previousSeed;
        Dialogs().messageBox(QString::fromStdString(FileRefusalText(path, "saved", e.number()) +
                                                    "\n\nA file of that name that was there before is as it was; "
                                                    "the project is still open."),
                             msg::OkOnly | msg::Exclamation, "Project not saved");
        inputname->setText(QString::fromStdString(g.ProjectFilePath));
        unsetCursor();
        return;
    } catch (const ProjectSaveRefused& e) {
        g.WeatherSeed = previousSeed;
        unsetCursor();
        Dialogs().messageBox(QString::fromStdString(e.what()) + "\r\n\r\nNothing was saved; " +
                                 QString::fromStdString(path) + " is as it was.",
                             msg::OkOnly | msg::Exclamation, "Project not saved");
        return;
    }
    unsetCursor();
    files->refresh();
    hide();
    CloseChannel(1);
    // The project lives in the file from now on, whichever window is
    // cancelled next (the run window this save shows again ends the one
    // open before it).
    Transaction::applyOutsideDrafts([path, fileUnits, seed = g.WeatherSeed] {
        ProjectGlobals& p = Globals();
        p.WeatherSeed = seed;
        p.ProjectHasFile = 1;
        p.InputFileCurrent = 1;
        p.InputSaved = 1;
        p.ProjectFilePath = path;
        p.PrevProjectPath = path;
        p.ProjectFileName = path;
        p.SavedFilePath = path;
        p.SavedFileUnits = fileUnits;
    });
    MainLink().projectOpened();

    if (g.RunType != 0) {
        if (g.ResultsUnsaved != 1) {
            ShowRunWindow();  // which reads the header back itself
        } else {
            if (Hooks().presetSaveOutput)
                Hooks().presetSaveOutput();
            if (Hooks().showSaveOutput)
                Hooks().showSaveOutput(true, "*.ot*",
                                       "Before running, you may wish to save the previous results -- otherwise, "
                                       "click the Run Button.");
        }
    }
    Text1->clear();
    if (g.ResultsUnsaved == 1) {
        const int answer = Dialogs().messageBox("The last simulation results has not been saved.  Do you want to "
                                                "save them?",
                                                msg::YesNo | msg::Information, "Save output");
        g.MsgAnswer = NumberTextTrimmed(answer);
        if (answer == msg::Yes) {
            if (Hooks().presetSaveOutput)
                Hooks().presetSaveOutput();
            g.ResultsUnsaved = 0;
            if (Hooks().showSaveOutput)
                Hooks().showSaveOutput(false, "*.ot*", "");
        }
    }
}

void ShowSaveProject()
{
    saveinputform& f = form<saveinputform>();
    // Keeping what was typed is for a window that stands while others come
    // and go; a window opened anew starts from the project, whatever was
    // opened, saved or cancelled since its last visit.
    if (!f.isVisible())
        f.startFromProject();
    // A save beside an open chain (the exit prompt's) waits until it ends.
    ShowBesideChains(f);
    f.raise();
    f.activate();
}

}  // namespace korvelt
