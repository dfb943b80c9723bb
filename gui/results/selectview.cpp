/*
 * Reopens a saved results listing and produces the report the user asked for from it. OK_Click
 * checks the typed name, reads the listing's energy code and building type, and copies the listing
 * over the working one before any project value changes. Only then does it record the origin, try
 * the three hourly tables, and pick a tabulation, chart or annual summary in produceReports. Last
 * it rebuilds the comfort report from the copied listing and unloads the window. ShowOutputChooser
 * shows and raises the window before activate, so the folder and pattern presets are set on a
 * visible panel.
 */
#include "gui/results/selectview.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/project/globals.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/routines.h"
#include "gui/results/charts.h"
#include "gui/results/saveoutform.h"
#include "gui/results/selectview_rules.h"
#include "gui/results/tabular.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace korvelt {

namespace {

// ReportRequest value for which OK clears the zone report flag and both report choices, so
// produceReports ends in ParseAnnualEnergy.
constexpr int kRetrievePrevious = 12;

}  // namespace

selectview::selectview()
{
    setCaption("View Output");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    // The panel's callback runs the same OK_Click as the OK button.
    const FileChoice choice = AddFileChoice(c, outer, true, " Output file name:", true, [this] { OK_Click(); });
    files = choice.files;
    Label1 = choice.label;
    Text1 = choice.name;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK = new QPushButton("OK", c));
    buttons->addWidget(Cancel = new QPushButton("Cancel", c));
    outer->addLayout(buttons);

    // An empty pattern from OpenFolderPattern keeps the current one. For example, RunType 4 with
    // ReportRequest 0 switches the pattern to "*.fl*".
    connect(files, &FilePanel::FolderChange, this, [this] {
        const ProjectGlobals& g = Globals();
        const std::string pattern = OpenFolderPattern(g.RunType, g.ReportRequest);
        if (!pattern.empty())
            files->setPattern(QString::fromStdString(pattern));
    });
    connect(OK, &QPushButton::clicked, this, &selectview::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &selectview::Cancel_Click);
    setHoldsProgram(true);
    setCancelControl(Cancel);
}

void selectview::Form_Load()
{
    const QRect screen = this->screen()->geometry();
    // Horizontally the window sits a little right of centre. On a 1920-pixel screen with a
    // 600-pixel window it lands at (2016 - 600) / 2 = 708 instead of 660.
    move(static_cast<int>((1.05 * screen.width() - width()) / 2), (screen.height() - height()) / 2);
    files->setPattern("*.ot*");
}

// The folder is chosen in order: the panel's own folder, then the project folder when there is
// one. While output is unsaved, the save window's folder wins when that window is loaded, and
// OpenActivatePattern may replace the pattern.
void selectview::activate()
{
    const ProjectGlobals& g = Globals();
    QString folder = files->folder();
    if (!ProjectFolder(g).isEmpty())
        folder = ProjectFolder(g);
    QString pattern = files->pattern();
    if (g.OutputSaved == 0) {
        if (const saveoutform* save = loadedForm<saveoutform>())
            folder = save->files->folder();
        const std::string p = OpenActivatePattern(g.ReportRequest);
        if (!p.empty())
            pattern = QString::fromStdString(p);
    }
    files->show(folder, pattern);
    update();
}

void selectview::Cancel_Click()
{
    unload();
}

// Hides rather than unloads, so the typed path and panel stay for another try.
void selectview::failed(int fileError)
{
    ReportFileError(fileError);
    unsetCursor();
    hide();
}

void selectview::OK_Click()
{
    ProjectGlobals& g = Globals();
    setCursor(Qt::WaitCursor);
    const QString typed = Text1->text();
    // Only ReportRequest 6, 10 and 12 check the name. A rejected name is cleared and nothing of
    // the project is touched.
    if (OpenChecksName(g.ReportRequest) && !OpenNameAccepted(typed.toStdString())) {
        Dialogs().beep();
        unsetCursor();
        Dialogs().messageBox("File does not exist.  Check your directory again.", msg::OkOnly | msg::Exclamation,
                             "Error");
        Text1->clear();
        return;
    }
    // The typed name becomes a full path through the panel's folder and is shown in the box before
    // the reads start.
    const QString path = files->pathFor(typed);
    Text1->setText(path);
    update();
    const std::string native = path.toStdString();

    // Nothing of the project changes until the listing has been read and
    // copied back.
    const OriginRead read = ReadListingOrigin(native);
    if (!read.outcome.ok) {
        failed(read.outcome.fileError);
        return;
    }
    if (const Outcome copied = RestoreListing(native); !copied.ok) {
        failed(copied.fileError);
        return;
    }
    RestoreOrigin(read.origin, g);
    g.OutputFileName = native;
    g.ResultsLoaded = 1;

    // A set without all three hourly tables has none: the working tables
    // stay as they were and the hourly command is off.
    const bool hourly = native.size() >= 4 && RestoreHourlyTables(OpenSetNames(native)).ok;
    g.HourlyOutput = hourly ? 1 : 0;
    if (hourly)
        g.ProjectCaptionName = Utf8ToCp1252(OpenedCaptionName(native));

    if (g.ReportRequest == kRetrievePrevious) {
        g.ZoneReportBuilt = 0;
        g.TableChoice = 0;
        g.ChartChoice = 0;
    }
    produceReports();

    // A failed rebuild is reported, but the opening still completes and the window unloads.
    if (const Outcome rebuilt = RebuildComfortReport(); !rebuilt.ok)
        ReportFileError(rebuilt.fileError);
    Text1->clear();
    unload();
    unsetCursor();
}

// Table 1..8 and chart 1..7 are checked separately, so both may run. ParseAnnualEnergy runs only
// when both are 0; any other out-of-range value does nothing.
void selectview::produceReports()
{
    const ProjectGlobals& g = Globals();
    const int table = g.TableChoice;
    const int chart = g.ChartChoice;
    if (table >= 1 && table <= 8)
        ShowTabulation(table);
    if (chart >= 1 && chart <= 7)
        ShowChart(chart);
    if (table == 0 && chart == 0)
        ParseAnnualEnergy();
}

void ShowOutputChooser()
{
    selectview& v = form<selectview>();
    v.show();
    v.raise();
    v.activate();
}

}  // namespace korvelt
