/*
 * Lets the user pick a recorded-weather file, view its first lines or a format sample, and on OK
 * copy it into the program's temp folder as the working weather. Form_Load disables the run window
 * and opens a transaction over the two temp files, and Form_Unload enables the run window again.
 * OK_Click checks the name, the format and the file, makes the path full and, for the Custom
 * format, checks the year; finishChoice then copies the file, commits and unloads. The viewer's OK
 * calls back into viewerOk, which shares the WeatherFileConfirmed flag with the name box, OK and
 * the viewer's Cancel.
 */
#include "gui/mainwin/selectweth.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/selectweth_rules.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/routines.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace korvelt {

namespace {

// Goes through toStdString (UTF-8); every read of the chosen file uses this conversion.
std::filesystem::path NativePath(const QString& path)
{
    return std::filesystem::path(path.toStdString());
}

// Courier New where the system has it, else its fixed-pitch font.
void UseFixedFont(QPlainTextEdit* box)
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    box->setFont(font);
}

// A text box that shows a file and takes no typing.
QPlainTextEdit* ReadOnlyText(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    UseFixedFont(box);
    const QFontMetrics fm(box->font());
    // Room for about 90 average characters across and 24 lines, since lines do not wrap.
    box->setMinimumSize(fm.horizontalAdvance(QString(90, QChar('n'))), fm.lineSpacing() * 24);
    // Every key leaves the filter as 0, the same way the name box's Enter handler below consumes
    // its key.
    KeyFilter::install(box, [](int& KeyAscii) { KeyAscii = 0; });
    return box;
}

// loadedForm gives null when the run window is not loaded, so none is created just to be disabled.
void EnableRunWindow(bool on)
{
    if (runsim* r = loadedForm<runsim>())
        r->setEnabled(on);
}

}  // namespace

// ---- Weather-file dialog

selectweth::selectweth()
{
    setCaption("Select Weather File");
    QWidget* c = client();
    auto* grid = new QGridLayout(c);

    auto* name = new QVBoxLayout;
    name->addWidget(Label1.add(0, new QLabel("Enter the full name of the weather file in your main Korvelt Directory:", c)));
    name->addWidget(Text1 = new QLineEdit(c));
    name->addStretch(1);
    grid->addLayout(name, 0, 0, 1, 3);

    auto* formats = new QVBoxLayout;
    formats->addWidget(Label1.add(1, new QLabel("Select Format:", c)));
    // Each radio is stored under its format number, the Index that fileformat_Click records as
    // chosenFormat_.
    for (const WeatherFormatOption& o : kWeatherFormatOptions) {
        auto* option = fileformat.add(o.format, new QRadioButton(o.caption, c));
        formats->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, f = o.format] { fileformat_Click(f); });
    }
    grid->addLayout(formats, 0, 3);

    files = new FilePanel(c);
    auto* column = new QVBoxLayout;
    column->addWidget(files->driveList());
    column->addWidget(OK = new QPushButton("OK", c));
    column->addWidget(View = new QPushButton("View", c));
    column->addWidget(Cancel = new QPushButton("Cancel", c));
    column->addStretch(1);
    grid->addLayout(column, 1, 0);
    grid->addWidget(files->folderList(), 1, 1);
    grid->addWidget(files->fileList(), 1, 2, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);

    Label2 = new QLabel("NOTE: Be sure to first select the data format from the Format list, then double-click on the "
                        "directory names in the left dialog box to navigate to the weather data file you want to use.",
                        c);
    Label2->setWordWrap(true);
    grid->addWidget(Label2, 2, 0, 1, 4);

    const QFontMetrics fm(files->fileList()->font());
    files->folderList()->setMinimumWidth(fm.horizontalAdvance(QString(24, QChar('n'))));
    files->fileList()->setMinimumWidth(fm.horizontalAdvance(QString(48, QChar('n'))));
    files->fileList()->setMinimumHeight(fm.lineSpacing() * 12);

    connect(files, &FilePanel::Failed, this, [](int n) { ReportFileError(n); });
    // A folder opened by the user shows all its files; the format options
    // set their own list.
    connect(files, &FilePanel::FolderChange, this, [this] {
        if (!listingFormat_)
            files->setPattern("*.*");
    });
    // Only the bare file name is copied; takeFullPath later joins it to the listed folder.
    connect(files, &FilePanel::FileClick, this, [this] { Text1->setText(files->fileName()); });
    // Any edit marks the file confirmed, so a later OK in the viewer goes straight to
    // finishChoice.
    connect(Text1, &QLineEdit::textChanged, this, [] { Globals().WeatherFileConfirmed = 1; });
    // Enter in the name box acts as OK; KeyAscii is zeroed first so the key goes no further.
    KeyFilter::install(Text1, [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            OK_Click();
        }
    });
    connect(OK, &QPushButton::clicked, this, &selectweth::OK_Click);
    setOkControl(OK);
    connect(View, &QPushButton::clicked, this, &selectweth::View_Click);
    connect(Cancel, &QPushButton::clicked, this, &selectweth::Cancel_Click);
    setCancelControl(Cancel);

    QMenu* sample = menuBar()->addMenu("View Sample Format");
    const char* const items[] = {"TMY2", "WYEC2", "IWEC", "Custom"};
    // Items 1 to 4 pass their position to fileform_Click, which maps it onto kSamples.
    for (int i = 1; i <= 4; ++i)
        connect(sample->addAction(items[i - 1]), &QAction::triggered, this, [this, i] { fileform_Click(i); });
}

void selectweth::Form_Load()
{
    adjustSize();
    const TwipsRect me = twipsGeometry(this);
    // Centred on 1.05 times the screen width, clamped at 0. Example: screen 15360, dialog 9000
    // twips gives (16128 − 9000) / 2 = 3564.
    moveTwips(this, std::max(0.0, (1.05 * screenWidthTwips() - me.width) / 2),
              std::max(0.0, (screenHeightTwips() - me.height) / 2));
    EnableRunWindow(false);
    // The recorded weather chosen, and its working copies, are kept by OK.
    beginTransaction({AppPath("\\temp\\tavo$.tmy"), AppPath("\\temp\\tmy2lines.wth")});
}

void selectweth::Form_Activate()
{
    const ProjectGlobals& g = Globals();
    // Without a project file the lists stay where the panel left them.
    if (g.ProjectHasFile != 1)
        return;
    // The project's own folder, where its recorded weather is likely kept.
    QString folder = ProjectFolder(g);
    if (folder.isEmpty())
        folder = QString::fromStdString(AppDir().string());
    // A nonzero return is an error number, passed on to ReportFileError.
    if (const int n = files->setFolder(folder))
        ReportFileError(n);
}

void selectweth::Form_Unload()
{
    korvelt::unload<viewweather>();
    EnableRunWindow(true);
}

void selectweth::fileformat_Click(int Index)
{
    // Recorded before the lookup, so even an index with no option counts as a chosen format.
    chosenFormat_ = Index;
    const WeatherFormatOption* o = WeatherFormatOptionOf(Index);
    if (o == nullptr)
        return;
    // While set, the FolderChange handler keeps the format's pattern instead of switching to
    // "*.*".
    listingFormat_ = true;
    int n = files->show(QString::fromStdString(AppPath("\\weather").string()), o->pattern);
    // The recorded years ship in a folder of their own: list them there
    // rather than an empty list the user has to leave first.
    const std::filesystem::path recorded = AppPath("\\weather\\recorded");
    std::error_code ec;
    // Tried only when the first listing succeeded but found nothing and the recorded folder
    // exists; the error_code form keeps a missing folder from throwing.
    if (n == 0 && files->fileNames().isEmpty() && std::filesystem::is_directory(recorded, ec))
        n = files->show(QString::fromStdString(recorded.string()), o->pattern);
    listingFormat_ = false;
    // A nonzero result from whichever listing ran last brings up the message.
    if (n != 0)
        Dialogs().messageBox("Be sure to Double-Click on specific directory names first.",
                             msg::OkOnly | msg::Exclamation, "File not found");
}

void selectweth::takeFullPath()
{
    // The folder the lists show, which is also the folder of the file list.
    WeatherFilePath = files->pathFor(Text1->text());
    Text1->setText(WeatherFilePath);
}

// Reads line lineNumber of the chosen file (10 from OK, 5 from the viewer) and compares its year
// with EvaluationYear. Returns true on a match or a Yes answer, and false on No or on a read
// failure.
bool selectweth::yearAccepted(int lineNumber)
{
    ProjectGlobals& g = Globals();
    std::string line;
    try {
        line = LineOfFile(NativePath(WeatherFilePath), lineNumber);
    } catch (const FileError& e) {
        // Channel 1 is closed after a failed read before the error is reported.
        CloseChannel(1);
        unsetCursor();
        ReportFileError(e);
        return false;
    }
    if (SameWeatherYear(line, g.EvaluationYear))
        return true;
    Dialogs().beep();
    const int answer = Dialogs().messageBox(
        "The year of your weather data file is not the same as the project evaluation year.  Do you want to continue?",
        msg::YesNo | msg::Exclamation, "Weather Year");
    // The answer is kept as text in MsgAnswer.
    g.MsgAnswer = NumberTextTrimmed(answer);
    return answer == msg::Yes;
}

bool selectweth::finishChoice()
{
    ProjectGlobals& g = Globals();
    setCursor(Qt::WaitCursor);
    const std::filesystem::path source = NativePath(WeatherFilePath);
    bool copied = false;
    try {
        // The header is read before anything is replaced, so a file that
        // cannot give a station leaves the earlier choice whole.
        std::optional<EpwHeader> station;
        // Only EPW has its header read; files in the other formats are copied byte for byte with
        // no station data.
        if (chosenFormat_ == kFormatEpw) {
            station = ReadEpwHeader(source);
            // A non-empty problem refuses the file before either temp file is written.
            if (!station->problem.empty()) {
                unsetCursor();
                Dialogs().messageBox(FromCp1252(EpwRefusalText(*station)), msg::OkOnly | msg::Exclamation,
                                     "Weather Data File");
                return false;
            }
        }
        // The whole source file becomes the working copy tavo$.tmy.
        WriteFileBytes(AppPath("\\temp\\tavo$.tmy"), ReadFileBytes(source));
        copied = true;
        if (station) {
            Dialogs().messageBox(FromCp1252(ReadCheckText(*station)), msg::OkOnly, "Read Check");
            WriteFileBytes(AppPath("\\temp\\tmy2lines.wth"), StationFileText(*station));
            g.EpwLatitude = station->latitude;
            g.EpwLongitude = station->longitude;
            g.EpwTimeZone = station->timeZone;
            g.EpwElevation = station->elevationFt;
        }
        g.WeatherFileFormat = chosenFormat_;
        g.RecordedWeatherChosen = 1;
    } catch (const FileError& e) {
        CloseChannel(1);
        // A copy without its station file is no usable choice.
        if (copied)
            g.RecordedWeatherChosen = 0;
        unsetCursor();
        ReportFileError(e);
        return false;
    }
    unsetCursor();
    // Commit happens only on success; neither failure path above commits.
    commitTransaction();
    unload();
    return true;
}

void selectweth::OK_Click()
{
    ProjectGlobals& g = Globals();
    // Checks run in this order: an empty name, then the format, then whether the file can be
    // found.
    if (Text1->text().isEmpty()) {
        Dialogs().messageBox("Please enter the weather data file name.", msg::OkOnly | msg::Exclamation,
                             "Weather Data File");
        return;
    }
    if (chosenFormat_ == kFormatNone) {
        Dialogs().messageBox("Please click the weather file format.", msg::OkOnly | msg::Exclamation,
                             "Weather File Format");
        return;
    }
    if (!FileNameTaken(files->pathFor(Text1->text()), Text1->text(), "weather file name", "Weather Data File")) {
        Text1->setFocus();
        return;
    }
    g.WeatherFileConfirmed = 1;
    takeFullPath();
    // The full path is shown in a plain box before anything is read.
    Dialogs().messageBox(WeatherFilePath, msg::OkOnly);
    if (chosenFormat_ == kFormatCustom && !yearAccepted(10))
        return;
    finishChoice();
}

void selectweth::View_Click()
{
    if (Text1->text().isEmpty()) {
        Dialogs().beep();
        Dialogs().messageBox("Please enter the weather file name.", msg::OkOnly | msg::Exclamation,
                             "Weather File Name");
        return;
    }
    if (!FileNameTaken(files->pathFor(Text1->text()), Text1->text(), "weather file name", "Weather File Name")) {
        Text1->setFocus();
        return;
    }
    takeFullPath();
    std::string excerpt;
    try {
        excerpt = WeatherExcerpt(NativePath(WeatherFilePath));
    } catch (const FileError& e) {
        CloseChannel(1);
        ReportFileError(e);
        return;
    }
    viewweather& v = form<viewweather>();
    // Line ends become "\n" for the text box.
    v.Text1->setPlainText(FromCp1252(excerpt).replace("\r\n", "\n"));
    v.setCaption(FromCp1252("Weather Selection:...  Energy Code = " + Globals().CodeCaption));
    v.show();
    v.raise();
}

void selectweth::Cancel_Click()
{
    unload();
}

bool selectweth::viewerOk()
{
    ProjectGlobals& g = Globals();
    // The viewer finishes the choice the way OK does, so it needs a format.
    if (chosenFormat_ == kFormatNone) {
        Dialogs().messageBox("Please click the weather file format.", msg::OkOnly | msg::Exclamation,
                             "Weather File Format");
        return false;
    }
    if (chosenFormat_ == kFormatCustom && !yearAccepted(5))
        return false;
    // After the viewer's Cancel has cleared the flag, the first OK only sets it again and closes
    // the viewer; the choice is finished by a later OK.
    if (g.WeatherFileConfirmed != 1) {
        g.WeatherFileConfirmed = 1;
        return true;
    }
    return finishChoice();
}

void selectweth::fileform_Click(int Index)
{
    struct Sample {
        const char* file;
        const char* caption;
    };
    static const Sample kSamples[] = {
        {"\\Helpinfo\\tmy2.txt", "Example of TMY2 format"},
        {"\\Helpinfo\\wyec2.txt", "Example of WYEC2 format"},
        {"\\Helpinfo\\iwec.txt", "Example of IWEC format"},
        {"\\Helpinfo\\custom.txt", "Example of Custom format"},
    };
    // Indexes 1 to 3 pick their own sample; any other index, 4 included, shows the Custom one.
    const Sample& s = kSamples[Index >= 1 && Index <= 3 ? Index - 1 : 3];
    std::string text;
    try {
        text = ReadFileBytes(AppPath(s.file));
    } catch (const FileError& e) {
        ReportFileError(e);
        return;
    }
    filesamp& f = form<filesamp>();
    f.Text1->setPlainText(FromCp1252(text).replace("\r\n", "\n"));
    f.setCaption(s.caption);
    f.show();
    f.raise();
}

// ---- Viewer of the chosen file's first lines

viewweather::viewweather()
{
    setCaption("Weather Data Viewer");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    outer->addWidget(Text1 = ReadOnlyText(c), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK = new QPushButton("OK", c));
    buttons->addWidget(cancel = new QPushButton("Cancel", c));
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &viewweather::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &viewweather::cancel_Click);
}

void viewweather::OK_Click()
{
    selectweth* dialog = loadedForm<selectweth>();
    // With no weather dialog loaded, the viewer just closes.
    if (dialog != nullptr && !dialog->viewerOk())
        return;
    unload();
}

void viewweather::cancel_Click()
{
    // Clearing the flag makes the next viewer OK confirm only, without copying the file.
    Globals().WeatherFileConfirmed = 0;
    unload();
}

// ---- Sample of a format

filesamp::filesamp()
{
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    outer->addWidget(Text1 = ReadOnlyText(c), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK = new QPushButton("OK", c));
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &filesamp::OK_Click);
}

void filesamp::OK_Click()
{
    unload();
}

void ShowWeatherFileDialog()
{
    selectweth& s = form<selectweth>();
    s.show();
    s.raise();
    s.activate();
}

}  // namespace korvelt
