/*
 * Shows the results listing one section at a time in a read-only, fixed-font text box. A button
 * row picks the section; each button goes through Tabulate, which has ExtractSection cut the text
 * and showSection show it along with the caption and, for paged sections, the More and Previous
 * buttons. zone_Click pages the zone, weather and comfort sections. It decides which one is
 * showing from the caption, and reads the page files in "\temp" through loadPage. Paging state
 * lives in the shared Paging() record, so leaving to the main window resets the comfort page.
 */
#include "gui/results/tabular.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/printing.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/results/benchmark.h"
#include "gui/results/charts.h"
#include "gui/results/resultslinks.h"
#include "gui/results/selectview_rules.h"
#include "gui/results/tabulate.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvelt {

namespace {

// The two halves of the weather section, loaded by the pager's More and Previous.
constexpr const char* kWeatherFirst = "\\temp\\1wth.txt";
constexpr const char* kWeatherSecond = "\\temp\\2wth.txt";

// Indexes of the Summary button array; the order matches the captions array in the constructor.
enum SummaryIndex {
    kProjectData = 0,
    kZoneData = 1,
    kSummaries = 2,
    kHvacDesign = 3,
    kPeakProfiles = 4,
    kCostAnalysis = 5,
    kWeather = 6,
    kPrint = 7,
    kMainMenu = 8,
    kHourlyOutput = 9,
    kSpaceComfort = 10,
};
// Indexes of the zone pager array.
constexpr int kMore = 1;
constexpr int kPrevious = 2;

void ShowFailure(const SectionView& v)
{
    Dialogs().messageBox(FromCp1252(SectionFailureText(v)), msg::OkOnly | msg::Exclamation,
                         FromCp1252(FileErrorTitle(v.fileError)));
}

void ShowComfortFailure(const SectionView& v)
{
    // The comfort failure has its own text and title. It names the file only when ExtractSection
    // reported one.
    std::string text = "No space temperature file available or corrupt file.";
    if (!v.file.empty())
        text += "\r\n\r\nFile: " + Utf8ToCp1252(v.file.string());
    Dialogs().messageBox(FromCp1252(text), msg::OkOnly | msg::Exclamation, "Space Temp Error");
}

// zone_Click relies on this test, so a paged section's caption must begin with the exact text it
// checks.
bool CaptionIs(const QString& caption, const char* prefix)
{
    return caption.startsWith(QLatin1String(prefix));
}

}  // namespace

tabular::tabular()
{
    setCaption("Energy Results Tabulations:... ");
    Label1 = new QFrame(client());
    Label1->setAutoFillBackground(true);
    Label1->setBackgroundRole(QPalette::Mid);

    const char* const captions[] = {"Project Data", "Zone Data",     "Summaries",  "HVAC Design",
                                    "Peak Profiles", "Cost Analysis", "Weather",    "Print ...",
                                    "Main Menu",     "Hourly Output", "Space Comfort"};
    // Creates the eleven buttons in index order, so captions[i] is the caption of Summary(i).
    for (int i = 0; i <= kSpaceComfort; ++i)
        Summary.add(i, new QPushButton(captions[i], client()));
    save.add(9, new QPushButton("Save Output", client()));
    graphical = new QPushButton("Graphical", client());
    zone.add(kMore, new QPushButton("More >>", client()));
    zone.add(kPrevious, new QPushButton("<< Previous", client()));
    // Both pager buttons start disabled; Summary_Click and showSection enable them for paged
    // sections.
    zone(kMore).setEnabled(false);
    zone(kPrevious).setEnabled(false);
    for (int i = 0; i <= 1; ++i) {
        auto* pic = UpDn.add(i, new QLabel(client()));
        pic->setFixedSize(pic->sizeHint().expandedTo(QSize(40, 40)));
    }

    Text1 = new QPlainTextEdit(client());
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setWordWrapMode(QTextOption::NoWrap);
    QFont font = ReportFont(8.25);
    font.setBold(true);
    Text1->setFont(font);
    Label2 = new QLabel(client());

    // Two rows of six buttons, "Main Menu" two rows high at the right end
    // with the indicator beside it; the text below; the pager at the bottom.
    auto* buttons = new QGridLayout;
    const int row1[] = {kProjectData, kZoneData, kSummaries, kHvacDesign, kPrint};
    // The -1 slot holds the Graphical button, between Weather and Space Comfort.
    const int row2[] = {kPeakProfiles, kCostAnalysis, kWeather, -1, kSpaceComfort, kHourlyOutput};
    for (int c = 0; c < 5; ++c)
        buttons->addWidget(&Summary(row1[c]), 0, c);
    buttons->addWidget(&save(9), 0, 5);
    for (int c = 0; c < 6; ++c)
        buttons->addWidget(row2[c] < 0 ? graphical : &Summary(row2[c]), 1, c);
    buttons->addWidget(&Summary(kMainMenu), 0, 6, 2, 1);
    Summary(kMainMenu).setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Both indicator labels share one cell, stacked, and ShowBenchmark sets what each shows.
    buttons->addWidget(&UpDn(0), 0, 7, 2, 1);
    buttons->addWidget(&UpDn(1), 0, 7, 2, 1);
    Label1->setLayout(buttons);

    auto* pager = new QHBoxLayout;
    pager->addWidget(Label2, 1);
    pager->addWidget(&zone(kPrevious));
    pager->addWidget(&zone(kMore));

    auto* page = new QVBoxLayout(client());
    page->addWidget(Label1);
    page->addWidget(Text1, 1);
    page->addLayout(pager);

    Summary.connectEach(&QPushButton::clicked, this, [this](int i) { Summary_Click(i); });
    save.connectEach(&QPushButton::clicked, this, [this](int i) { save_Click(i); });
    zone.connectEach(&QPushButton::clicked, this, [this](int i) { zone_Click(i); });
    connect(graphical, &QPushButton::clicked, this, &tabular::graphical_Click);
}

void tabular::Form_Load()
{
    const ProjectGlobals& g = Globals();
    // ResultsNameAndCode puts the reopened set's energy code in the caption when the listing came
    // from a saved set.
    setCaption(FromCp1252("Energy Results Tabulations:... " + ResultsNameAndCode(g.ProjectTitle, g)));
    // 90% of the screen, centred across it.
    const double w = screenWidthTwips() * 0.9;
    const double h = screenHeightTwips() * 0.9;
    resizeTwips(this, w, h);
    // Vertically the window sits in the upper part of the screen: a 15000-twip screen gives a
    // 13500-twip window with its top at 1500 / 4 = 375.
    moveTwips(this, (screenWidthTwips() - w) / 2, (screenHeightTwips() - h) / 4);
    Summary(kHourlyOutput).setEnabled(g.HourlyOutput == 1);
    Label2->setText(QString::fromStdString(g.OutputFileName));
    ShowBenchmark(&UpDn(0), &UpDn(1), g.EuiWithinBenchmark);
}

void tabular::Form_Activate()
{
    // Reopening another set while the viewer is loaded changes OutputFileName, so the label is
    // refreshed on each activation.
    Label2->setText(QString::fromStdString(Globals().OutputFileName));
}

void tabular::showSection(const SectionView& v)
{
    Text1->setPlainText(FromCp1252(v.text));
    setCaption(FromCp1252(v.caption));
    // Sections without a pager keep the pager state that Summary_Click set.
    if (v.setsPager) {
        zone(kMore).setEnabled(v.more);
        zone(kPrevious).setEnabled(v.previous);
    }
}

void tabular::Summary_Click(int Index)
{
    const ProjectGlobals& g = Globals();
    korvelt::unload<source>();
    // The clicked button is disabled and all others enabled. Hourly Output stays off without
    // hourly tables.
    for (int i = 0; i <= kSpaceComfort; ++i)
        Summary(i).setEnabled(i != Index);
    Summary(kHourlyOutput).setEnabled(g.HourlyOutput == 1 && Index != kHourlyOutput);
    // Printing leaves the pager of the report shown as it was.
    if (Index != kPrint) {
        // More starts enabled for the three paged sections and Previous starts disabled;
        // showSection may override both.
        zone(kMore).setEnabled(Index == kZoneData || Index == kWeather || Index == kSpaceComfort);
        zone(kPrevious).setEnabled(false);
    }
    switch (Index) {
    case kProjectData: TabulateProject(); break;
    case kZoneData: TabulateZones(); break;
    case kSummaries: TabulateSummary(); break;
    case kHvacDesign: TabulateHvac(); break;
    case kPeakProfiles: TabulateProfiles(); break;
    case kCostAnalysis: TabulateCosts(); break;
    case kWeather: TabulateWeather(); break;
    case kSpaceComfort: SplitComfortReport(); break;
    case kPrint: printText(); break;
    case kMainMenu: mainMenu(); break;
    case kHourlyOutput:
        // The viewer hides before the hourly tables take over.
        hide();
        RunResultsSlot(ResultsLinks().showHourly, "The hourly tables");
        break;
    default: break;
    }
}

void tabular::printText()
{
    // Cancel prints nothing and says nothing; a printer that fails is told.
    if (PrintReport(Text1->toPlainText().split(QLatin1Char('\n')), 7, caption()) == PrintResult::Failed)
        Dialogs().messageBox("The text could not be printed. Check the printer, or the folder of the PDF file.",
                             msg::OkOnly | msg::Exclamation, FromCp1252(FileErrorTitle(err::PrinterError)));
}

void tabular::leaveToMainWindow()
{
    Text1->clear();
    // The comfort pager starts again at its first page when the viewer next shows.
    Paging().ComfortPageIndex = 0;
    unload();
    MainLink().showMainWindow();
}

void tabular::mainMenu()
{
    if (!LeaveResultsOrSave([this] { leaveToMainWindow(); })) {
        // Summary_Click disabled Main Menu, so a cancelled leave enables it again.
        Summary(kMainMenu).setEnabled(true);
        return;
    }
    MainLink().enableStepsAfterResults(true);
}

void tabular::save_Click(int Index)
{
    // The save button stays disabled after one click.
    if (Index == 9)
        save(9).setEnabled(false);
    RunResultsSlot(ResultsLinks().showSaveOutput, "Saving results");
    update();
}

void tabular::graphical_Click()
{
    // The viewer unloads before the charts take over.
    unload();
    ParseAnnualEnergy();
}

// Changes only the text, not the caption, so zone_Click's caption test still finds the same
// section on the next click.
bool tabular::loadPage(const std::string& fileText)
{
    const SectionView v = ReadPageFile(fileText);
    if (!v.ok) {
        ShowFailure(v);
        return false;
    }
    Text1->setPlainText(FromCp1252(v.text));
    return true;
}

void tabular::zone_Click(int Index)
{
    const QString c = caption();
    ResultsPaging& paging = Paging();
    if (CaptionIs(c, "Zone Data")) {
        // ZonePage stays within 1..ZonePageCount. With 3 pages, More on page 3 stays at 3, and
        // TabulateZones shows that page again.
        if (Index == kMore && paging.ZonePage < paging.ZonePageCount)
            ++paging.ZonePage;
        if (Index == kPrevious && paging.ZonePage > 1)
            --paging.ZonePage;
        TabulateZones();
    } else if (CaptionIs(c, "Weather Summary")) {
        const bool more = Index == kMore;
        if (!loadPage(more ? kWeatherSecond : kWeatherFirst))
            return;
        // More loads the second half and Previous the first, so exactly one of the two is enabled.
        // Weather's own button stays off; the other section buttons come back on.
        zone(kMore).setEnabled(!more);
        zone(kPrevious).setEnabled(more);
        for (int i = kProjectData; i <= kWeather; ++i)
            Summary(i).setEnabled(i != kWeather);
    } else if (CaptionIs(c, "Space Comfort Conditions")) {
        const int old = paging.ComfortPageIndex;
        // The index counts from 0 and the page files from 1. Moving More from index 1 gives next
        // 2, which loads ComfortPageFile(3). Out-of-range steps are ignored.
        const int next = old + (Index == kMore ? 1 : -1);
        if (next < 0 || next >= paging.ComfortPageCount)
            return;
        if (!loadPage(ComfortPageFile(next + 1)))
            return;
        // The index moves only after the page loads, so a failed read leaves the pager where it
        // was.
        paging.ComfortPageIndex = next;
        zone(kMore).setEnabled(next + 1 != paging.ComfortPageCount);
        zone(kPrevious).setEnabled(next != 0);
        // When results are unsaved, the section buttons from Project Data to Weather are enabled
        // again.
        if (Globals().ResultsUnsaved == 1)
            for (int i = kProjectData; i <= kWeather; ++i)
                Summary(i).setEnabled(true);
    }
}

bool Tabulate(Section s)
{
    ProjectGlobals& g = Globals();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SectionView v = ExtractSection(s, g);
    // The cursor is restored before any message box is shown.
    QApplication::restoreOverrideCursor();
    if (!v.ok) {
        if (s == Section::Comfort) {
            ShowComfortFailure(v);
        } else {
            ShowFailure(v);
            // A failure in any section but comfort clears ResultsLoaded; a comfort failure leaves
            // it set.
            g.ResultsLoaded = 0;
        }
        return false;
    }
    // The viewer is filled here but not shown; ShowTabulation does the showing.
    form<tabular>().showSection(v);
    return true;
}

bool TabulateProject() { return Tabulate(Section::Project); }
bool TabulateZones() { return Tabulate(Section::Zones); }
bool TabulateSummary() { return Tabulate(Section::Summary); }
bool TabulateHvac() { return Tabulate(Section::Hvac); }
bool TabulateProfiles() { return Tabulate(Section::Profiles); }
bool TabulateCosts() { return Tabulate(Section::Costs); }
bool TabulateWeather() { return Tabulate(Section::Weather); }
bool SplitComfortReport() { return Tabulate(Section::Comfort); }

void ShowTabulation(int index)
{
    // Table items 1..8 map directly onto the Section numbers; any other index does nothing.
    if (index < static_cast<int>(Section::Project) || index > static_cast<int>(Section::Comfort))
        return;
    // The viewer is shown and raised only when the section was cut.
    if (Tabulate(static_cast<Section>(index))) {
        tabular& t = form<tabular>();
        t.show();
        t.raise();
    }
}

}  // namespace korvelt
