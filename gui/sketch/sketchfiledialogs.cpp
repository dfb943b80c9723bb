#include "gui/sketch/sketchfiledialogs.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/fileerror.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/routines.h"
#include "gui/project/globals.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketchmodel.h"
#include "gui/sketch/sketchfiles_rules.h"
#include "gui/sketch/sketcheditor.h"
#include "gui/sketch/view3dform.h"

#include <QBuffer>
#include <QComboBox>
#include <QListWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace korvelt {

namespace {

std::filesystem::path PathOf(const QString& s)
{
    return std::filesystem::path(s.toStdString());
}

QString StartFolder()
{
    const QString project = ProjectFolder(Globals());
    return project.isEmpty() ? QString::fromStdString(AppDir().string()) : project;
}

// The picture of the window that opened the save dialog, as the user sees it.
QImage SourcePicture(int source)
{
    if (source == 1) {
        if (Isometric* w = loadedForm<Isometric>())
            return w->picture->canvas().picture();
    } else if (DrawForm* w = loadedForm<DrawForm>()) {
        return w->canvas()->grab().toImage();
    }
    throw std::runtime_error("the window to save is not open");
}

std::string ImageBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, format))
        throw std::runtime_error("the picture could not be encoded");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A file the save may replace without a question: a picture (BMP, JPEG or
// PNG, as the save writes them) or a sketch that Load takes.
bool IsDrawingFile(const std::filesystem::path& path)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const FileError&) {
        return false;
    }
    const std::string_view head(bytes);
    if (head.starts_with("BM") || head.starts_with("\xFF\xD8\xFF") || head.starts_with("\x89PNG\r\n\x1A\n"))
        return true;
    return SplitSketchLines(SplitLines(bytes), false).usable;
}

// Why the save must not write over target; empty when it may.
QString RefusedTarget(const std::filesystem::path& target)
{
    std::error_code ec;
    if (!std::filesystem::exists(target, ec))
        return {};
    const ProjectGlobals& g = Globals();
    const QString name = QString::fromStdString(target.string());
    const std::filesystem::path project(g.ProjectFilePath);
    if (g.ProjectHasFile == 1 && std::filesystem::equivalent(target, project, ec))
        return name + " is the open project's file.  Please save the drawing under another name.";
    if (std::filesystem::is_regular_file(target, ec) && !IsDrawingFile(target))
        return name + " is not a drawing.  Please save the drawing under another name, so that the file is kept.";
    return {};
}

}  // namespace

// ---- Load

LoadForm::LoadForm()
{
    setCaption("Load File...");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    files = new FilePanel(c);
    auto* lists = new QGridLayout;
    lists->addWidget(files->driveList(), 0, 0);
    lists->addWidget(files->folderList(), 1, 0);
    lists->addWidget(files->fileList(), 0, 1, 2, 1);
    outer->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okbutton = new QPushButton("OK", c));
    buttons->addWidget(CancelButton = new QPushButton("Cancel", c));
    outer->addLayout(buttons);
    files->show(StartFolder(), "*.wri");
    connect(files, &FilePanel::Failed, this, [](int n) { ReportFileError(n); });
    connect(files, &FilePanel::FileDblClick, this, &LoadForm::okbutton_Click);
    connect(okbutton, &QPushButton::clicked, this, &LoadForm::okbutton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &LoadForm::CancelButton_Click);
    setHoldsProgram(true);
    setCancelControl(CancelButton);
}

void LoadForm::okbutton_Click()
{
    const QString name = files->fileName();
    if (name.isEmpty()) {
        Dialogs().messageBox("No drawing is picked.  Please pick one from the file list.",
                             msg::OkOnly | msg::Exclamation, "Load Drawing");
        return;
    }
    const std::filesystem::path chosen = PathOf(files->pathFor(name));
    try {
        // A file that is no sketch never replaces the working sketch: the
        // project would be saved with it and could not be opened again.
        const std::string bytes = ReadFileBytes(chosen);
        const std::vector<std::string> lines = SplitLines(bytes);
        const SketchSplit split = SplitSketchLines(lines, false);
        const std::string problem = split.usable ? DrawingFileProblem(lines, Globals().UnitsFlag) : split.problem;
        if (!problem.empty()) {
            Dialogs().messageBox(FromCp1252(problem + "  The drawing was not loaded."),
                                 msg::OkOnly | msg::Exclamation, "Sketch file not usable");
            return;
        }
        // A drawing saved in the other unit system comes in converted,
        // never read as the project's units.
        const DrawingForProject drawing = DrawingInProjectUnits(lines, Globals().UnitsFlag);
        if (!drawing.problem.empty()) {
            Dialogs().messageBox(FromCp1252(drawing.problem + "  The drawing was not loaded."),
                                 msg::OkOnly | msg::Exclamation, "Sketch file not usable");
            return;
        }
        std::string working = bytes;
        if (drawing.units != DrawingUnits::Unmarked) {
            working.clear();
            for (const std::string& line : drawing.lines)
                working += line + "\r\n";
        }
        // Written whole beside the working file, then renamed over it: a
        // failed copy leaves the working sketch as it was.
        WriteFileBytes(SketchFilePath(), working);
        if (drawing.converted)
            Dialogs().messageBox(Globals().UnitsFlag == 2
                                     ? "The drawing was saved in I-P units (feet); its grid size, room heights and "
                                       "areas are converted to SI units (metres)."
                                     : "The drawing was saved in SI units (metres); its grid size, room heights and "
                                       "areas are converted to I-P units (feet).",
                                 msg::OkOnly | msg::Information, "Drawing converted");
        // The building has one turn, the project's: the drawing's own is
        // not taken, and the user is told so.
        const double drawn = SplitSketchLines(SplitLines(working), false).rotation;
        if (const std::optional<float> kept = ProjectTurn(Globals());
            kept && std::isfinite(drawn) && static_cast<float>(drawn) != *kept)
            Dialogs().messageBox(
                FromCp1252("The drawing was saved with a building rotation of " + NumberTextTrimmed(static_cast<float>(drawn)) +
                           " degrees.  The project's rotation of " + NumberTextTrimmed(*kept) +
                           " degrees is kept, so every wall keeps its facing.  To turn the building, type the "
                           "rotation in the Bldg. Rotation box."),
                msg::OkOnly | msg::Information, "Building rotation kept");
    } catch (const FileError& e) {
        // Nothing was loaded: the sketch keeps what it holds, drawn or typed
        // and not yet saved, and the dialog stays for another file.
        // A working file that could not be written is named by what it is.
        const bool working = e.path() != chosen;
        Dialogs().messageBox(QString::fromStdString(
                                 working ? "The drawing " + chosen.string() +
                                               " was not loaded: the program's working sketch could not be "
                                               "written, because " + FileErrorReason(e.number()) + "."
                                         : FileRefusalText(chosen, "loaded", e.number())),
                             msg::OkOnly | msg::Exclamation, "Load Drawing");
        return;
    } catch (const std::exception&) {
        Dialogs().messageBox(QString::fromStdString("The drawing " + chosen.string() + " could not be loaded."),
                             msg::OkOnly | msg::Exclamation, "Load Drawing");
        return;
    }
    RestartSketchWindow();
    unload();
}

void LoadForm::CancelButton_Click()
{
    hide();
}

// ---- Save

SaveForm::SaveForm()
{
    setCaption("Save File ");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    auto* formats = new QHBoxLayout;
    formats->addWidget(Option1.add(1, new QRadioButton("KORVELT format", c)));
    formats->addWidget(Option1.add(2, new QRadioButton("Image", c)));
    outer->addLayout(formats);
    Option1(1).setChecked(true);
    const FileChoice choice = AddFileChoice(c, outer, true, "Save File As:", false, [this] { okbutton_Click(); });
    files = choice.files;
    Label1 = choice.label;
    FilenameBox = choice.name;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okbutton = new QPushButton("OK", c));
    buttons->addWidget(CancelButton = new QPushButton("Cancel", c));
    outer->addLayout(buttons);
    files->show(StartFolder(), "*.wri");
    Option1.connectEach(&QRadioButton::clicked, this, [this](int) { showFormat(); });
    connect(okbutton, &QPushButton::clicked, this, &SaveForm::okbutton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &SaveForm::CancelButton_Click);
    setHoldsProgram(true);
    setCancelControl(CancelButton);
}

void SaveForm::Form_Load()
{
    setUp();
}

void SaveForm::setUp()
{
    const bool fromView = Globals().SaveDialogSource == 1;
    if (fromView)
        Option1(2).setChecked(true);
    Option1(1).setEnabled(!fromView);
    Option1(2).setEnabled(!fromView);
    showFormat();
}

void SaveForm::showFormat()
{
    const bool picture = Option1(2).isChecked();
    files->setPattern(picture ? "*.jpg" : "*.wri");
    FilenameBox->setText(QString::fromStdString(ProposedSaveName(SaveBaseName(Globals().ProjectFilePath), picture)));
}

void SaveForm::okbutton_Click()
{
    const QString typed = FilenameBox->text();
    if (typed.trimmed().isEmpty()) {
        Dialogs().messageBox("The Save File As box is empty.  Please type a name for the drawing's file.",
                             msg::OkOnly | msg::Exclamation, "Save Drawing");
        FilenameBox->setFocus();
        return;
    }
    const std::filesystem::path target = PathOf(files->pathFor(typed));
    try {
        if (const QString refused = RefusedTarget(target); !refused.isEmpty()) {
            Dialogs().messageBox(refused, msg::OkOnly | msg::Exclamation, "File not replaced");
            FilenameBox->setFocus();
            return;
        }
        if (Option1(1).isChecked()) {
            // The plan on screen, not the sketch of the last conversion.
            // A blank name would load back as the default one, and a box
            // the level does not take would be saved as the count it holds.
            std::vector<std::string> lines;
            if (DrawForm* sketch = loadedForm<DrawForm>()) {
                if (!sketch->levelBoxesTaken())
                    return;
                lines = sketch->editor().sketchLines();
            }
            else
                lines = SplitLines(ReadFileBytes(SketchFilePath()));
            // The copy says which units it is in, so that a project in the
            // other units converts it on loading.
            std::string bytes;
            for (const std::string& line : MarkDrawingUnits(lines, Globals().UnitsFlag))
                bytes += line + "\r\n";
            WriteFileBytes(target, bytes);
        } else {
            const std::string name = target.filename().string();
            WriteFileBytes(target, ImageBytes(SourcePicture(Globals().SaveDialogSource), PictureFormatFor(name)));
        }
    } catch (const FileError& e) {
        // The sketch's own working file, when it is the one that failed,
        // is named by what it is.
        const bool working = e.path() != target;
        Dialogs().messageBox(QString::fromStdString(
                                 working ? "The drawing could not be saved as " + target.string() +
                                               ": the program's working sketch could not be read, because " +
                                               FileErrorReason(e.number()) + "."
                                         : FileRefusalText(target, "saved", e.number())),
                             msg::OkOnly | msg::Exclamation, "Save Drawing");
        return;
    } catch (const std::exception&) {
        Dialogs().messageBox(QString::fromStdString("The drawing could not be saved as " + target.string() + "."),
                             msg::OkOnly | msg::Exclamation, "Save Drawing");
        return;
    }
    unload();
}

void SaveForm::CancelButton_Click()
{
    hide();
}

void ShowSketchLoadDialog()
{
    LoadForm& f = form<LoadForm>();
    ShowStartFolder(*f.files, Globals(), {}, "*.wri");
    f.show();
    f.raise();
}

void ShowSketchSaveDialog(int source)
{
    Globals().SaveDialogSource = source;
    SaveForm& f = form<SaveForm>();
    ShowStartFolder(*f.files, Globals(), {}, f.files->pattern());
    f.setUp();
    f.show();
    f.raise();
}

}  // namespace korvelt
