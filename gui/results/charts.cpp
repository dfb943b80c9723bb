/*
 * Qt windows that show the chart values read from the results listing. ChartFrame is the shared
 * base: a canvas with a row of eight navigation buttons, Save and Main Menu, the project and
 * location labels and the two benchmark pictures. peak draws load-component bars, monthly draws
 * load or cost lines, source draws the annual breakdown and opens EUI, which draws the target-EUI
 * bar chart. Each Parse function reads the listing through ReadChart, stores the location in the
 * shared Results() values and calls its window's draw. On failure ReadChart reports the error and
 * the current window stays. Navigation goes through navigate and RunReader, and a window unloads
 * itself only after another one has opened.
 */
#include "gui/results/charts.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/results/benchmark.h"
#include "gui/results/selectview_rules.h"
#include "gui/results/resultslinks.h"
#include "gui/results/tabular.h"
#include "gui/results/tabulate.h"

#include <QApplication>

#include <algorithm>
#include <functional>

namespace korvelt {

namespace {

// The chart client area in twips; the canvas and the window's client size both use it.
constexpr double kChartWidth = 9500;
constexpr double kChartHeight = 6810;
const QColor kDarkRed(128, 0, 0);
const QColor kDarkBlue(0, 0, 128);

QString Q(const std::string& s)
{
    // All std::string text reaches Qt through FromCp1252, listing text included.
    return FromCp1252(s);
}

std::string CaptionOf(const std::string& title, const std::string& name)
{
    return title + " -- " + ResultsNameAndCode(name, Globals());
}

void SetColour(QLabel* l, const QColor& c)
{
    l->setStyleSheet(QString("color: %1;").arg(c.name()));
}

bool ResultWindowShown()
{
    // Any of the four result windows that is loaded and visible counts; a form that is not loaded
    // gives nullptr and is skipped.
    for (Form* f : std::initializer_list<Form*>{loadedForm<peak>(), loadedForm<monthly>(), loadedForm<source>(),
                                                loadedForm<tabular>()})
        if (f != nullptr && f->isVisible())
            return true;
    return false;
}

void ChartFailure(int number, const std::filesystem::path& file, const std::string& detail)
{
    SectionView v;
    v.fileError = number;
    v.file = file;
    v.detail = detail;
    Dialogs().messageBox(Q(SectionFailureText(v)), msg::OkOnly | msg::Exclamation,
                         Q(FileErrorTitle(number)));
    // Clearing ResultsLoaded marks the results as not read after any failed chart.
    Globals().ResultsLoaded = 0;
    // Never leave the user without a window.
    if (!ResultWindowShown())
        MainLink().showMainWindow();
}

// Reads the listing through read; false after reporting a failure.
template <typename Data>
bool ReadChart(Data& out, const std::function<Data(const Lines&)>& read)
{
    // The wait cursor is restored on both caught failures and on success; out is only assigned
    // when read returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    try {
        out = read(SplitLines(ReadFileBytes(ListingPath())));
        ok = true;
    } catch (const FileError& e) {
        QApplication::restoreOverrideCursor();
        // A FileError names its own file; a ListingError names the listing and passes its message
        // as the detail.
        ChartFailure(e.number(), e.path(), {});
        return false;
    } catch (const ListingError& e) {
        QApplication::restoreOverrideCursor();
        ChartFailure(e.number(), ListingPath(), e.what());
        return false;
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

bool LoadReader(LoadChart kind)
{
    LoadChartData d;
    if (!ReadChart<LoadChartData>(d, [kind](const Lines& l) { return ReadLoadChart(l, kind); }))
        return false;
    // The location is stored before drawing so that other windows opened from this one find it.
    Results().ResultsLocation = d.location;
    peak& w = form<peak>();
    w.draw(d);
    w.show();
    return true;
}

// The load charts, the monthly charts and the breakdown all read the listing again; Tabular goes
// to TabulateSummary.
bool RunReader(ChartNav target)
{
    switch (target) {
    case ChartNav::PeakHeating: return ParsePeakHeating();
    case ChartNav::PeakCooling: return ParsePeakCooling();
    case ChartNav::AnnualHeating: return ParseAnnualHeating();
    case ChartNav::AnnualCooling: return ParseAnnualCooling();
    case ChartNav::MonthlyHC: return ParseMonthlyLoads();
    case ChartNav::UtilityCosts: return ParseMonthlyCosts();
    case ChartNav::Breakdown: return ParseAnnualEnergy();
    case ChartNav::Tabular: return TabulateSummary();
    }
    return false;
}

QPushButton* Button(const char* caption, QWidget* parent, double left, double top, double width, double height)
{
    auto* b = new QPushButton(caption, parent);
    placeTwips(b, left, top, width, height);
    return b;
}

}  // namespace

ResultsValues& Results()
{
    // A single function-local static, created on first use and shared by every chart window for
    // the rest of the run.
    static ResultsValues values;
    return values;
}

// ---- The shared frame

ChartFrame::ChartFrame()
{
    Picture = new CanvasWidget(client());
    placeTwips(Picture, 0, 0, kChartWidth, kChartHeight);
    // Two button rows of four, 1500 twips apart; Save and Main Menu are 2 * h tall, covering both
    // rows.
    const double row1 = 60, row2 = 435, h = 375;
    peakheat = Button("Peak Heating", client(), 150, row1, 1500, h);
    peakcool = Button("Peak Cooling", client(), 1650, row1, 1500, h);
    annuheat = Button("Ann. Heating", client(), 3150, row1, 1500, h);
    annucool = Button("Ann. Cooling", client(), 4650, row1, 1500, h);
    monenergy = Button("Monthly HC", client(), 150, row2, 1500, h);
    utility = Button("Utility Costs", client(), 1650, row2, 1500, h);
    breakdown = Button("Breakdown", client(), 3150, row2, 1500, h);
    tabularButton = Button("Tabular", client(), 4650, row2, 1500, h);
    save = Button("Save Output", client(), 6450, row1, 1300, 2 * h);
    Command1 = Button("Main Menu", client(), 7800, row1, 1300, 2 * h);
    addLabel("Project Name:", 150, 825, 1300, 225);
    addLabel("Location:", 150, 1050, 1300, 225);
    proname = addLabel({}, 1450, 825, 6000, 225);
    proloc = addLabel({}, 1450, 1050, 6000, 225);
    setName = addLabel({}, 2500, 6435, 4500, 255, Qt::AlignCenter);
    for (int i = 0; i <= 1; ++i) {
        QLabel* pic = UpDn.add(i, new QLabel(client()));
        // Both pictures sit on the same spot; ShowBenchmark leaves only one of them visible.
        placeTwips(pic, 8700, 6000, 600, 600);
    }
    const std::pair<QPushButton*, ChartNav> nav[] = {
        {peakheat, ChartNav::PeakHeating}, {peakcool, ChartNav::PeakCooling},
        {annuheat, ChartNav::AnnualHeating}, {annucool, ChartNav::AnnualCooling},
        {monenergy, ChartNav::MonthlyHC},   {utility, ChartNav::UtilityCosts},
        {breakdown, ChartNav::Breakdown},   {tabularButton, ChartNav::Tabular}};
    for (const auto& [b, target] : nav) {
        // Copied into t because a structured binding cannot be captured by a lambda before C++20.
        const ChartNav t = target;
        connect(b, &QPushButton::clicked, this, [this, t] { navigate(t); });
    }
    connect(save, &QPushButton::clicked, this, &ChartFrame::save_Click);
    connect(Command1, &QPushButton::clicked, this, &ChartFrame::Command1_Click);
    setClientSizeTwips(kChartWidth, kChartHeight);
}

QLabel* ChartFrame::addLabel(const QString& text, double left, double top, double width, double height,
                             Qt::Alignment align)
{
    auto* l = new QLabel(text, client());
    l->setAlignment(align);
    placeTwips(l, left, top, width, height);
    return l;
}

void ChartFrame::Form_Load()
{
    const ProjectGlobals& g = Globals();
    setName->setText(QString::fromStdString(g.OutputFileName));
    // The picture follows the global EuiWithinBenchmark as it stands when the window loads.
    ShowBenchmark(&UpDn(0), &UpDn(1), g.EuiWithinBenchmark);
}

void ChartFrame::Form_Activate()
{
    setName->setText(QString::fromStdString(Globals().OutputFileName));
    // Every chart but the breakdown closes the EUI window when it becomes active and re-enables
    // Main Menu.
    if (ownChart() != ChartNav::Breakdown) {
        korvelt::unload<EUI>();
        Command1->setEnabled(true);
    }
}

void ChartFrame::navigate(ChartNav target)
{
    // Leaving from the peak window unloads the main window first, whatever the target.
    const bool onPeak = ownChart() == ChartNav::PeakHeating;
    if (onPeak)
        MainLink().unloadMainWindow();
    // A target this window already draws is redrawn in place: the canvas is cleared and the reader
    // reruns without unloading anything.
    if (isOwn(target)) {
        // Redrawn in place.
        canvas().cls();
        RunReader(target);
        return;
    }
    if (target == ChartNav::Tabular) {
        if (!TabulateSummary())
            return;
        tabular& t = form<tabular>();
        // Opened from the breakdown, the tabular window gets its Summary(2) control disabled.
        if (ownChart() == ChartNav::Breakdown)
            t.Summary(2).setEnabled(false);
        t.show();
    } else if (!RunReader(target)) {
        return;  // this window stays, usable
    }
    // This window and the EUI window are unloaded only after the target window has opened, so a
    // window is on screen all the time.
    korvelt::unload<EUI>();
    unload();
}

void ChartFrame::save_Click()
{
    // The breakdown disables its Save button once it is clicked.
    if (ownChart() == ChartNav::Breakdown)
        save->setEnabled(false);
    if (ownChart() == ChartNav::PeakHeating)
        MainLink().unloadMainWindow();
    RunResultsSlot(ResultsLinks().showSaveOutput, "Saving results");
}

void ChartFrame::Command1_Click()
{
    // leave closes the EUI window and this one, then brings the main window back.
    const auto leave = [this] {
        korvelt::unload<EUI>();
        unload();
        MainLink().showMainWindow();
    };
    // When LeaveResultsOrSave returns false, Main Menu is enabled again and the breakdown's extra
    // step is skipped.
    if (!LeaveResultsOrSave(leave)) {
        Command1->setEnabled(true);
        return;
    }
    // Leaving from the breakdown also calls enableStepsAfterResults(false).
    if (ownChart() == ChartNav::Breakdown)
        MainLink().enableStepsAfterResults(false);
}

// ---- peak

peak::peak()
{
    static const char* const categories[] = {"Roof",          "Walls",        "Window Trans.",
                                             "Window Solar",  "Lights/ Equip.", "People Sens.",
                                             "People Latent", "Infil./ Vent.", "Mass Effect"};
    for (int k = 0; k < 9; ++k) {
        // Nine columns 800 twips apart from x 1290; each caption wraps within 780 twips, and the
        // value label sits under it.
        catlabel.add(k, addLabel(categories[k], 1290 + 800 * k, 5505, 780, 450, Qt::AlignHCenter | Qt::AlignTop))
            ->setWordWrap(true);
        valcat.add(k, addLabel({}, 1290 + 800 * k, 6000, 780, 255, Qt::AlignCenter));
    }
    // The axis values end short of the captions under the first bar.
    pluslb.add(2, addLabel({}, 300, 1500, 975, 225, Qt::AlignRight | Qt::AlignVCenter));
    // Axis labels at full scale (2), half scale (1), 0 and the negative half and full scale,
    // spaced 950 twips apart to match the grid drawn in draw.
    pluslb.add(1, addLabel({}, 300, 2440, 975, 225, Qt::AlignRight | Qt::AlignVCenter));
    addLabel("0", 300, 3390, 975, 225, Qt::AlignRight | Qt::AlignVCenter);
    minlb.add(1, addLabel({}, 300, 4340, 975, 225, Qt::AlignRight | Qt::AlignVCenter));
    minlb.add(2, addLabel({}, 300, 5290, 975, 225, Qt::AlignRight | Qt::AlignVCenter));
    addLabel("Gains", 8450, 1600, 900, 225);
    addLabel("Losses", 8450, 5180, 900, 225);
    Label4 = addLabel("kBtuh", 150, 6000, 1100, 255);
    Totheat = addLabel({}, 1425, 1320, 7975, 255);
}

void peak::Form_Load()
{
    ChartFrame::Form_Load();
    // The peak window unloads the main window when it loads, where the breakdown only hides it.
    MainLink().unloadMainWindow();
}

void peak::draw(const LoadChartData& d)
{
    const ProjectGlobals& g = Globals();
    Canvas& c = canvas();
    c.cls();
    // Frame, zero line and grid.
    c.drawWidth = 1;
    // The frame runs from y 1600 to 5400 with the zero line at 3500, so there are 1900 twips above
    // and below zero and dotted lines every 475 twips.
    c.box(1425, 1600, 8400, 5400, Qt::black);
    c.drawStyle = LineStyle::Dot;
    for (double y : {2075.0, 2550.0, 3025.0, 3975.0, 4450.0, 4925.0})
        c.line(1425, y, 8400, y, Qt::red);
    c.drawStyle = LineStyle::Solid;
    c.drawWidth = 2;
    c.line(1425, 3500, 8400, 3500, kDarkBlue);
    c.drawWidth = 1;

    setCaption(Q(CaptionOf(d.title(), g.ProjectCaptionName)));
    proname->setText(Q(g.ProjectTitle));
    proloc->setText(Q(d.location));
    // Only the button of the chart on show is disabled.
    peakheat->setEnabled(d.kind != LoadChart::PeakHeating);
    peakcool->setEnabled(d.kind != LoadChart::PeakCooling);
    annuheat->setEnabled(d.kind != LoadChart::AnnualHeating);
    annucool->setEnabled(d.kind != LoadChart::AnnualCooling);
    Label4->setText(Q(d.unitsText()));
    Totheat->setText(Q(d.totalLabel()));
    for (int i = 1; i <= 2; ++i) {
        // The labels read half and full scale on each side of zero.
        pluslb(i).setText(Q(NumberText(static_cast<float>(i * d.fullScale / 2))));
        minlb(i).setText(Q(NumberText(static_cast<float>(i * -d.fullScale / 2))));
    }
    double x = 1500;
    for (std::size_t k = 1; k <= 9; ++k) {
        // Categories use qbColor(k), except category 7, which uses colour 12; the value and
        // caption labels take the same colour as the bar.
        const int colour = k == 7 ? 12 : static_cast<int>(k);
        const QColor col = qbColor(colour);
        // A value equal to fullScale reaches the frame: with a full scale of 40, a value of 20
        // gives 950 twips. Negative values give a negative height, so the bar runs below the zero
        // line.
        const double h = d.values[k] * 1900 / d.fullScale;
        const int i = static_cast<int>(k) - 1;
        valcat(i).setText(Q(d.labels[k]));
        SetColour(&valcat(i), col);
        SetColour(&catlabel(i), col);
        // Bars are 400 twips wide, starting at x 1500 and 800 apart, centred under the 780-twip
        // captions that start at 1290.
        c.box(x, 3500, x + 400, 3500 - h, col, true);
        x += 800;
    }
}

bool ParsePeakHeating() { return LoadReader(LoadChart::PeakHeating); }
bool ParsePeakCooling() { return LoadReader(LoadChart::PeakCooling); }
bool ParseAnnualHeating() { return LoadReader(LoadChart::AnnualHeating); }
bool ParseAnnualCooling() { return LoadReader(LoadChart::AnnualCooling); }

// ---- monthly

monthly::monthly()
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month captions 600 twips wide from x 1185, one per grid column of the plot.
    for (int m = 0; m < 12; ++m)
        addLabel(months[m], 1185 + 600 * m, 5085, 600, 225, Qt::AlignHCenter | Qt::AlignTop);
    // The axis values end short of the first month's caption.
    Label3.add(0, addLabel("0", 300, 4890, 870, 225, Qt::AlignRight | Qt::AlignVCenter));
    // Axis labels step 875 twips, a quarter of the 3500-twip plot height.
    for (int i = 1; i <= 4; ++i)
        Label3.add(i, addLabel({}, 300, 4890 - 875 * i, 870, 225, Qt::AlignRight | Qt::AlignVCenter));
    Label4.add(0, addLabel({}, 8150, 1390, 1200, 225));
    Label6.add(0, addLabel({}, 3000, 5420, 2000, 225));
    Label6.add(1, addLabel({}, 5620, 5420, 2000, 225));
    Label7.add(0, addLabel({}, 1450, 5760, 2400, 225));
    Label7.add(1, addLabel({}, 5115, 5760, 2400, 225));
    // Totheat and totcool are moved next to their captions by placeTotals, so their starting x is
    // only provisional.
    Totheat = addLabel({}, 3300, 5760, 1800, 225);
    totcool = addLabel({}, 6900, 5760, 1800, 225);
    Label8 = addLabel({}, 3800, 6010, 4000, 225);
}

void monthly::drawFrame(const MonthlyData& d, const QString& prefix)
{
    const ProjectGlobals& g = Globals();
    Canvas& c = canvas();
    c.cls();
    c.drawWidth = 2;
    // The plot spans x 1440 to 8050 and y 1500 to 5000; zero is at y 5000.
    c.line(1440, 5000, 8050, 5000, kDarkRed);
    c.line(1450, 1500, 8050, 1500, kDarkRed);
    c.line(1440, 1500, 1440, 5000, kDarkRed);
    c.line(8050, 1500, 8050, 5000, kDarkRed);
    c.drawWidth = 1;
    c.drawStyle = LineStyle::Dot;
    for (double y : {2375.0, 3250.0, 4125.0})
        c.line(1450, y, 8050, y, kDarkRed);
    // Eleven dotted verticals at 600-twip steps make twelve month columns.
    for (int m = 1; m <= 11; ++m)
        c.line(1450 + 600 * m, 1500, 1450 + 600 * m, 5000, kDarkRed);
    c.drawStyle = LineStyle::Solid;
    c.drawWidth = 2;
    // Legend strokes in the same colours as series 0 and 1.
    c.line(2490, 5535, 2925, 5535, QColor(255, 0, 0));
    c.line(5115, 5535, 5550, 5535, QColor(0, 0, 192));
    c.drawWidth = 1;
    for (int i = 1; i <= 4; ++i)
        Label3(i).setText(prefix + Q(NumberText(static_cast<float>(d.fullScale / 4 * i))));
    proname->setText(Q(g.ProjectTitle));
    proloc->setText(Q(d.location));
    // drawFrame also shows the window, so the series are drawn onto a window that is already on
    // show.
    show();
}

namespace {

// One polyline per series from the run's first month to its last.
void DrawSeries(Canvas& c, const MonthlyData& d, std::size_t series, const QColor& colour)
{
    // The full scale maps onto 3500 twips: a value equal to fullScale reaches the top of the plot
    // at y 1500.
    const double perValue = 3500 / d.fullScale;
    // Month m is drawn at x 1450 + 600 * (m - 1), so the run's first month (first + 1) starts at
    // 1450 + 600 * first.
    double x = 1450 + 600 * d.first;
    c.drawWidth = 2;
    // Each segment joins months m and m + 1, so n months give n - 1 segments: a full year (first
    // 0, last 12) draws 11 segments from x 1450 to 8050, and a single month draws none.
    for (int m = d.first + 1; m <= d.last - 1; ++m) {
        const auto& v = d.series[series];
        c.line(x, 5000 - perValue * v[static_cast<std::size_t>(m)], x + 600,
               5000 - perValue * v[static_cast<std::size_t>(m) + 1], colour);
        x += 600;
    }
    c.drawWidth = 1;
}

}  // namespace

void monthly::placeTotals()
{
    // Each total stands a space after its caption, whatever the caption's
    // length in the font at hand.
    const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i <= 1; ++i) {
        QLabel& caption = Label7(i);
        QLabel* value = i == 0 ? Totheat : totcool;
        caption.resize(caption.sizeHint().width(), caption.height());
        value->move(caption.x() + caption.width() + gap, value->y());
        value->resize(value->sizeHint().width(), value->height());
    }
}

void monthly::drawLoads(const MonthlyData& d)
{
    const ProjectGlobals& g = Globals();
    setCaption(Q("Monthly Heating and Cooling Energy -- " + ResultsNameAndCode(g.ProjectTitle, g)));
    const std::string units = d.unitsText();
    Label4(0).setText(Q(units));
    Label6(0).setText("Heating Energy");
    Label6(1).setText("Cooling Energy");
    Label7(0).setText("Total Heating Energy");
    Label7(1).setText("Total Cooling Energy");
    Totheat->setText(Q(d.totals[0] + "  " + units));
    totcool->setText(Q(d.coolingTotal + "  " + units));
    placeTotals();
    // Label8 holds the cost total only; the loads chart clears it.
    Label8->setText({});
    // Each monthly chart disables its own button and enables the other.
    monenergy->setEnabled(false);
    utility->setEnabled(true);
    drawFrame(d, {});
    DrawSeries(canvas(), d, 0, QColor(255, 0, 0));
    DrawSeries(canvas(), d, 1, QColor(0, 0, 192));
}

void monthly::drawCosts(const MonthlyData& d)
{
    const ProjectGlobals& g = Globals();
    setCaption(Q("Monthly Utility Costs -- " + ResultsNameAndCode(g.ProjectTitle, g)));
    Label4(0).setText({});
    Label6(0).setText("Gas Cost");
    Label6(1).setText("Elec. Cost");
    Label7(0).setText("Total Gas Costs");
    Label7(1).setText("Total Elec. Costs");
    Totheat->setText(Q(" $ " + d.totals[0]));
    totcool->setText(Q(" $ " + d.totals[1]));
    placeTotals();
    Label8->setText(Q("Total Costs = $ " + d.totals[2]));
    utility->setEnabled(false);
    monenergy->setEnabled(true);
    drawFrame(d, "$");
    Canvas& c = canvas();
    c.drawWidth = 2;
    // The third legend stroke is only drawn for costs, in the same dark green as the total-bill
    // series.
    c.line(3270, 6120, 3705, 6120, QColor(0, 64, 0));  // the third legend stroke
    c.drawWidth = 1;
    DrawSeries(c, d, 0, QColor(255, 0, 0));
    DrawSeries(c, d, 1, QColor(0, 0, 192));
    DrawSeries(c, d, 2, QColor(0, 64, 0));
}

bool ParseMonthlyLoads()
{
    MonthlyData d;
    // ReadChart is handed the reader function itself; on failure nothing is drawn and the current
    // window stays.
    if (!ReadChart<MonthlyData>(d, ReadMonthlyLoads))
        return false;
    Results().ResultsLocation = d.location;
    form<monthly>().drawLoads(d);
    return true;
}

bool ParseMonthlyCosts()
{
    MonthlyData d;
    if (!ReadChart<MonthlyData>(d, ReadMonthlyCosts))
        return false;
    Results().ResultsLocation = d.location;
    form<monthly>().drawCosts(d);
    return true;
}

// ---- source

source::source()
{
    static const char* const uses[] = {"Space Heating", "Water Heating", "Space Cooling",
                                       "Fan Motors",    "Lighting",      "Equipment"};
    // Each end use gets two lines under its bar: one line of a bar's width
    // cannot hold "Space Heating" without running into its neighbour; a
    // margin on each side keeps the captions apart. The value columns stop
    // a pixel short of the next one.
    for (int k = 0; k < 6; ++k) {
        // Captions 900 twips wide from x 1800, 1000 apart, centred over bars that start at 2000
        // and are 500 wide (centre 2250).
        QLabel* use = addLabel(uses[k], 1800 + 1000 * k, 5030, 900, 420, Qt::AlignHCenter | Qt::AlignTop);
        use->setStyleSheet("font-size: 7pt;");
        use->setWordWrap(true);
        Label2.add(k, use);
        Label3.add(k, addLabel({}, 1750 + 1000 * k, 5470, 985, 225, Qt::AlignCenter));
    }
    for (int k = 0; k < 4; ++k)
        kwh.add(k, addLabel({}, 3750 + 1000 * k, 5720, 985, 225, Qt::AlignCenter));
    kwh.add(4, addLabel("kWh", 7800, 5720, 900, 225));
    // The unit of the axis stands right of the chart's top line, clear of
    // the axis values on the left.
    Label2.add(6, addLabel({}, 7800, 1390, 900, 225));
    Label2.add(11, addLabel({}, 7800, 5470, 900, 225));
    Label2.add(9, addLabel("Source E.U.I.:", 5900, 6000, 1300, 225));
    euf = addLabel({}, 7200, 6000, 1500, 225);
    Label4.add(0, addLabel("0", 300, 4890, 1350, 225, Qt::AlignRight | Qt::AlignVCenter));
    for (int j = 1; j <= 4; ++j)
        Label4.add(j, addLabel({}, 300, 4890 - 875 * j, 1350, 225, Qt::AlignRight | Qt::AlignVCenter));
    Label5 = new ClickLabel("How does this building's performance compare to U.S. Norms for this type building?  "
                            "Click here to find out.",
                            client());
    Label5->setWordWrap(true);
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->setForeColor(QColor(0, 0, 192));
    placeTwips(Label5, 150, 5980, 5700, 450);
    // The breakdown's own button is disabled once, here, since this window only draws the
    // breakdown.
    breakdown->setEnabled(false);
    connect(Label5, &ClickLabel::Click, this, &source::Label5_Click);
}

void source::Form_Load()
{
    ChartFrame::Form_Load();
    // The breakdown hides the main window rather than unloading it.
    MainLink().hideMainWindow();
}

void source::draw(const BreakdownData& d)
{
    ProjectGlobals& g = Globals();
    setCaption(Q("Breakdown of Annual Energy:... " + ResultsNameAndCode(g.ProjectTitle, g)));
    for (int k = 1; k <= 6; ++k) {
        const QColor col = qbColor(k);
        // The cut field is trimmed before it is shown.
        Label3(k - 1).setText(Q(d.texts[static_cast<std::size_t>(k)]).trimmed());
        SetColour(&Label3(k - 1), col);
        if (k >= 3) {
            kwh(k - 3).setText(Q(d.electric[static_cast<std::size_t>(k)]));
            SetColour(&kwh(k - 3), col);
        }
    }
    // One unit label for the whole row: MWh only when the reader switched all four values.
    kwh(4).setText(d.megawattHours ? "MWh" : "kWh");
    for (int j = 1; j <= 4; ++j)
        Label4(j).setText(Q(NumberText(static_cast<float>(j * d.axisTop / 4))));
    proname->setText(Q(g.ProjectTitle));
    proloc->setText(Q(d.location));
    const bool ip = d.units == 1;
    Label2(11).setText(ip ? "MBtu" : "GJoules");
    Label2(6).setText(ip ? "MBtu" : "GJoules");
    euf->setText(Q(NumberText(d.sourceEui) + (ip ? " kBtu/sq.ft." : " MJ/sq.m.")));

    // The benchmark in the listing's units and for its building type, the
    // project's own kept.
    g.ProjectEui = d.siteEui;
    Results().ProjectSourceEui = d.sourceEui;
    const int projectUnits = g.UnitsFlag;
    const int projectType = g.BuildingType;
    // The project's units and building type are swapped for the listing's only for the
    // GetEuiBenchmarks call, then put back, so the project itself keeps its own settings.
    g.UnitsFlag = d.units;
    g.BuildingType = ResultsBuildingType(g);
    GetEuiBenchmarks(g);
    g.UnitsFlag = projectUnits;
    g.BuildingType = projectType;
    ShowBenchmark(&UpDn(0), &UpDn(1), g.EuiWithinBenchmark);

    Canvas& c = canvas();
    c.cls();
    c.box(1750, 1500, 7750, 5000, Qt::black);
    c.drawStyle = LineStyle::Dot;
    for (double y : {2375.0, 3250.0, 4125.0})
        c.line(1750, y, 7750, y, Qt::black);
    c.drawStyle = LineStyle::Solid;
    // The axis top maps onto 3500 twips, from y 5000 up to the frame top at 1500.
    const double scale = 3500 / d.axisTop;
    double x = 2000;
    for (std::size_t k = 1; k <= 6; ++k) {
        const double h = d.values[k] * scale;
        c.box(x, 5000, x + 500, 5000 - h, qbColor(static_cast<int>(k)), true);
        x += 1000;
    }
}

bool ParseAnnualEnergy()
{
    BreakdownData d;
    if (!ReadChart<BreakdownData>(d, ReadAnnualEnergy))
        return false;
    Results().ResultsLocation = d.location;
    // The listing's units are kept for Label5_Click and EUI::Form_Load, which run later without
    // the data struct.
    Results().units = d.units;
    source& w = form<source>();
    w.draw(d);
    w.show();
    return true;
}

void source::Label5_Click()
{
    ProjectGlobals& g = Globals();
    EuiInputs in;
    // The site EUI comes from ProjectEui, which source::draw set from the listing.
    in.siteEui = g.ProjectEui;
    in.sourceEui = Results().ProjectSourceEui;
    // The type is clamped to 0..50 because it indexes the name and survey arrays directly.
    in.buildingType = std::clamp(ResultsBuildingType(g), 0, 50);
    in.typeName = g.BuildingTypeNames[static_cast<std::size_t>(in.buildingType)];
    in.typeSite = g.TypeEui1[static_cast<std::size_t>(in.buildingType)];
    in.typeSource = g.TypeEui2[static_cast<std::size_t>(in.buildingType)];
    in.units = Results().units;
    in.climateZone = g.ClimateZone;
    const EuiComparison cmp = CompareEui(in);
    EUI& e = form<EUI>();
    // Text1 gets the comparison text and Label6 the site EUI in the chart's unit.
    e.Text1->setPlainText(Q(cmp.text));
    e.Label6->setText(Q(cmp.siteLabel));
    e.show();
}

// ---- EUI

EUI::EUI()
{
    setCentreWhenLoaded(false);
    setCaption("EUI Results compared to traditional pre-code buildings.");
    Label1 = new QLabel("  Commercial Buildings Energy Consumption Survey (CBECS)", client());
    Text1 = new QPlainTextEdit(client());
    Text1->setReadOnly(true);
    Text2 = new QPlainTextEdit(client());
    Text2->setReadOnly(true);
    Text2->setPlainText("EUI values from CBECS survey data are pre-code data not \n"
                        "necessarily recommended by current energy codes. \n"
                        "Standard 189.1-2020 Target EUI values are shown in the \n"
                        "bar chart figure below for each climate zone:\n");
    Label2 = new QLabel("Compare your site line EUI to the bar for Climate Zone", client());
    Label3 = new QLabel("Zone", client());
    Label4 = new QLabel("Your Site Line EUI is ", client());
    Label6 = new QLabel("Value", client());
    for (int i = 0; i <= 1; ++i)
        UpDn.add(i, new QLabel(client()));
    // Image1(1) holds the I-P chart and Image1(2) the SI chart, placed on the same spot so only
    // the visible one is seen.
    for (int i = 1; i <= 2; ++i)
        Image1.add(i, new CanvasWidget(client()));
    // The text on the left, the note and the verdict picture on the right,
    // the chart across the whole width below them: 1000 x 660 pixels, so the
    // window fits a 1366 x 768 screen with its frame.
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Positions are in twips; the right-hand column starts at x 8700.
    placeTwips(Label1, 150, 100, 8400, 255);
    placeTwips(Text1, 150, 400, 8400, 3600);
    placeTwips(Text2, 8700, 400, 6150, 1400);
    placeTwips(&UpDn(0), 8700, 1950, 600, 600);
    placeTwips(&UpDn(1), 8700, 1950, 600, 600);
    placeTwips(Label2, 8700, 2800, 5100, 255);
    placeTwips(Label3, 13850, 2800, 1000, 255);
    placeTwips(Label4, 8700, 3200, 2600, 255);
    placeTwips(Label6, 11300, 3200, 1500, 255);
    for (int i = 1; i <= 2; ++i)
        placeTwips(&Image1(i), 150, 4150, 14700, 5600);
    setClientSizeTwips(15000, 9900);
}

void DrawTargetChart(Canvas& c, int units, const std::string& climateZone)
{
    // Any units value other than 2 draws the I-P chart.
    const bool ip = units != 2;
    c.cls();
    c.setScale(0, 0, 14700, 5600);
    c.setBackColor(Qt::white);
    const double left = 900, right = 14500, top = 850, bottom = 4750;
    const double axisTop = ip ? 35 : 100, step = ip ? 5 : 20;
    // The plot is 3900 twips tall: in I-P, 3900 / 35 is about 111.4 twips per kBtu, so a target of
    // 22.0 gives a bar about 2451 twips high.
    const double perUnit = (bottom - top) / axisTop;

    const QString title = ip ? "Target EUI (kBtu/sq.ft.) vs. Thermal Climate Zone"
                             : "Target EUI (kWh/sq.m.) vs. Thermal Climate Zone";
    c.fontSize = 11;
    // The title is centred by its measured width, which is why the canvas needs its size before
    // drawing.
    c.currentX = (left + right) / 2 - c.textWidth(title) / 2;
    c.currentY = 120;
    c.print(title);
    c.fontSize = 8.25;

    c.drawStyle = LineStyle::Dot;
    // The 1e-9 margin keeps the top gridline and label that accumulated floating steps could
    // otherwise miss.
    for (double v = step; v <= axisTop + 1e-9; v += step)
        c.line(left, bottom - v * perUnit, right, bottom - v * perUnit, QColor(160, 160, 160));
    c.drawStyle = LineStyle::Solid;
    for (double v = 0; v <= axisTop + 1e-9; v += step) {
        const QString t = Q(NumberTextTrimmed(static_cast<float>(v)));
        c.currentX = left - 80 - c.textWidth(t);
        c.currentY = bottom - v * perUnit - c.textHeight(t) / 2;
        c.print(t);
    }
    c.line(left, top, left, bottom, Qt::black);
    c.line(left, bottom, right, bottom, Qt::black);

    const int marked = EuiTargetIndex(climateZone);
    // Each of the 19 zones gets an equal slot of 13600 / 19, about 716 twips, and its bar fills
    // the middle 64 %.
    const double slot = (right - left) / kEuiTargetCount;
    const QColor green(0, 150, 60), mark(220, 40, 0);
    for (int i = 0; i < kEuiTargetCount; ++i) {
        const EuiTarget& t = EuiTargets()[i];
        const float value = ip ? t.ip : t.si;
        const double x = left + slot * i + slot * 0.18;
        const double w = slot * 0.64;
        const double y = bottom - value * perUnit;
        // A climate zone with no bar (marked -1) leaves every bar green with no "Your zone" note.
        const bool own = i == marked;
        c.drawWidth = own ? 3 : 1;
        c.box(x, y, x + w, bottom, own ? mark : green, true);
        c.drawWidth = 1;
        const QString v = Q(NumberTextTrimmed(value));
        c.currentX = x + w / 2 - c.textWidth(v) / 2;
        c.currentY = y - c.textHeight(v) - 20;
        c.foreColor = own ? mark : Qt::black;
        c.print(v);
        const QString z = QString::fromLatin1(t.zone);
        c.currentX = x + w / 2 - c.textWidth(z) / 2;
        c.currentY = bottom + 60;
        c.print(z);
        if (own) {
            const QString note = "Your zone";
            c.currentX = x + w / 2 - c.textWidth(note) / 2;
            c.currentY = bottom + 60 + c.textHeight(z);
            c.print(note);
        }
        // The text colour is reset after each bar so the marked colour does not carry over to the
        // next label.
        c.foreColor = Qt::black;
    }
}

void EUI::Form_Load()
{
    const ProjectGlobals& g = Globals();
    constexpr double width = 15000, height = 9900;
    // frame allows for the title bar and borders, which the client-size figures leave out.
    constexpr double frame = 600;  // title bar and borders, about 40 pixels
    if (source* s = loadedForm<source>()) {
        const TwipsRect r = twipsGeometry(s);
        // Above the breakdown window when there is room, else at the top of
        // the screen; never off its left or right edge.
        const double top = std::max(0.0, r.top - height - frame - 50);
        const double left =
            std::clamp(r.left - r.width / 2 + 750, 0.0, std::max(0.0, screenWidthTwips() - width - 150));
        placeTwips(this, left, top, width, height);
        // The breakdown goes below this window only where it still fits on the
        // screen; otherwise it stays and this window stands above it.
        const double below = top + height + frame + 50;
        // The breakdown is moved below this window only when it still fits above the screen's
        // bottom; otherwise it stays where it is.
        if (below + r.height + frame <= screenHeightTwips())
            setTopTwips(s, below);
    } else {
        centreOnScreen();
    }
    ShowBenchmark(&UpDn(0), &UpDn(1), g.EuiWithinBenchmark);
    Label3->setText(Q(g.ClimateZone));
    // The chart of the listing's units, so that it agrees with Label6 and
    // the text even when the project has switched units since the run.
    const int units = Results().units == 2 ? 2 : 1;
    for (int i = 1; i <= 2; ++i) {
        // Text is placed by its measured width: give the canvas its size
        // before drawing, even while the window is not shown yet.
        Image1(i).canvas().setSurfaceSize(Image1(i).size());
        DrawTargetChart(Image1(i).canvas(), i, g.ClimateZone);
        // Both charts are drawn and only the one matching the listing's units is shown.
        Image1(i).setVisible(i == units);
    }
}

// ---- ViewOutput

ViewOutput::ViewOutput()
{
    setCaption("View Output");
    View.add(0, new ClickLabel(client()));
    View.add(1, new ClickLabel(client()));
    // Two clickable glyph labels: index 0 for the current project's results, index 1 for an
    // earlier output file.
    View(0).setText("\u25A4");
    View(1).setText("\u25A8");
    for (int i = 0; i <= 1; ++i) {
        View(i).setAlignment(Qt::AlignCenter);
        View(i).setStyleSheet("font-size: 28pt; border: 1px solid gray;");
        View(i).setCursor(Qt::PointingHandCursor);
    }
    Label1 = new QLabel("Current Project Results", client());
    Label3 = new QLabel("Retrieve Previous Output File", client());
    placeTwips(&View(0), 300, 300, 900, 900);
    placeTwips(Label1, 1400, 600, 3200, 300);
    placeTwips(&View(1), 300, 1500, 900, 900);
    placeTwips(Label3, 1400, 1800, 3200, 300);
    // connectEach passes each label's index to View_Click.
    View.connectEach(&ClickLabel::Click, this, [this](int i) { View_Click(i); });
    setClientSizeTwips(4800, 2700);
}

void ViewOutput::View_Click(int Index)
{
    // Results retrieved beside an open chain would be taken back by its
    // Cancel, all but the listing copied back.
    if (HoldBesideChains(*this))
        return;
    // Index 0 passes 5 to the main window's chart command; any other index opens the view command.
    if (Index == 0)
        MainLink().chartCommand(5);
    else
        MainLink().viewCommand();
}

void ShowChart(int index)
{
    // Indices 1 to 7 pick a chart in the order of the load, monthly and breakdown readers; any
    // other index does nothing, and the reader's result is not used.
    switch (index) {
    case 1: ParsePeakHeating(); break;
    case 2: ParsePeakCooling(); break;
    case 3: ParseAnnualHeating(); break;
    case 4: ParseAnnualCooling(); break;
    case 5: ParseMonthlyLoads(); break;
    case 6: ParseMonthlyCosts(); break;
    case 7: ParseAnnualEnergy(); break;
    default: break;
    }
}

}  // namespace korvelt
