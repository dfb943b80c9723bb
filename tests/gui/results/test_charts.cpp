// The chart windows offscreen: what each draws through the canvas, the
// navigation between them, the unsaved-results prompt and bad listings.
#include "chartlisting.h"
#include "resultsenv.h"

#include "gui/base/grab.h"
#include "gui/base/twips.h"
#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"
#include "gui/results/charts.h"
#include "gui/results/tabular.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Fixture on ResultsTest with two helpers: one puts a named sample listing in place, the other
// reports which chart windows are loaded.
class Charts : public ResultsTest {
protected:
    void useSample(const char* name)
    {
        // An empty result means the sample was not found, and the assertion returns from the
        // helper before putListing can write an empty listing.
        const std::string bytes = SampleListing(name);
        ASSERT_FALSE(bytes.empty());
        putListing(bytes);
    }
    // Which chart windows are loaded.
    std::string open() const
    {
        // Names are added in a fixed order, each with a trailing space, so a lone peak window
        // gives "peak " and no window gives "". The tests compare against these exact strings.
        std::string s;
        s += isLoaded<peak>() ? "peak " : "";
        s += isLoaded<monthly>() ? "monthly " : "";
        s += isLoaded<source>() ? "source " : "";
        s += isLoaded<tabular>() ? "tabular " : "";
        s += isLoaded<EUI>() ? "EUI " : "";
        return s;
    }
};

std::vector<Primitive> Filled(const Canvas& c)
{
    // Keeps only solid-filled boxes, in the order the canvas recorded them, because the tests
    // index bars by that order.
    std::vector<Primitive> out;
    for (const Primitive& p : c.primitives())
        if (p.kind == Primitive::Kind::Box && p.fillStyle == FillStyle::Solid)
            out.push_back(p);
    return out;
}

std::vector<Primitive> LinesIn(const Canvas& c, const QColor& colour)
{
    // Matches the pen colour exactly, so the counts include legend strokes drawn in the same
    // colour.
    std::vector<Primitive> out;
    for (const Primitive& p : c.primitives())
        if (p.kind == Primitive::Kind::Line && p.pen == colour)
            out.push_back(p);
    return out;
}

fs::path ShotDir(const fs::path& fallback)
{
    // The variable is used only when it is set and non-empty; otherwise shots go under the
    // fallback directory. create_directories does nothing if the directory already exists.
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    fs::path dir = v && *v ? fs::path(v) : fallback / "shots";
    fs::create_directories(dir);
    return dir;
}

}  // namespace

// Bar k, counted from 1, has its left edge at x 1500 + 800 (k - 1), a width of 400 and its base on
// y 3500. Its height is its value times 1900 over the full scale. For example, bar 2 spans x 2300
// to 2700, and a value equal to the full scale reaches y 1600.
TEST_F(Charts, LoadBarsStandOnTheZeroLineInProportionToTheFullScale)
{
    useSample("Small-Office-IP.inp");
    // A stale location is stored first, so the check on proloc below shows the window takes its
    // location from the listing and not from this field.
    Results().ResultsLocation = "Location of an earlier listing";
    ASSERT_TRUE(ParsePeakHeating());
    peak& w = form<peak>();
    EXPECT_EQ(link.calls, (std::vector<std::string>{"unload"}));
    EXPECT_TRUE(w.isVisible());
    const LoadChartData d = ReadLoadChart(SplitLines(read("tavo$.out")), LoadChart::PeakHeating);
    const auto bars = Filled(w.canvas());
    ASSERT_EQ(bars.size(), 9u);
    for (std::size_t k = 1; k <= 9; ++k) {
        const Primitive& b = bars[k - 1];
        EXPECT_DOUBLE_EQ(b.points[0].x(), 1500 + 800.0 * (k - 1));
        EXPECT_DOUBLE_EQ(b.points[0].y(), 3500);
        EXPECT_DOUBLE_EQ(b.points[1].x(), 1900 + 800.0 * (k - 1));
        // Compared as a distance from the base line, so the sign of the value decides which side
        // of the zero line the bar grows on.
        EXPECT_NEAR(3500 - b.points[1].y(), d.values[k] * 1900 / d.fullScale, 1e-6);  // losses go down
        // Bar colours follow qbColor(k), except the seventh bar, which takes index 12.
        EXPECT_EQ(b.fill, qbColor(k == 7 ? 12 : static_cast<int>(k)));
        // The data arrays are indexed from 1 and the label controls from 0, hence k and k - 1.
        EXPECT_EQ(w.valcat(static_cast<int>(k) - 1).text().toStdString(), d.labels[k]);
    }
    // The scale labels show the full scale at pluslb(2) and minus half of it at minlb(1).
    EXPECT_EQ(w.pluslb(2).text().toStdString(), NumberText(d.fullScale));
    EXPECT_EQ(w.minlb(1).text().toStdString(), NumberText(-d.fullScale / 2));
    EXPECT_EQ(w.Label4->text(), "kBtuh");
    EXPECT_TRUE(w.Totheat->text().startsWith("Total Peak Heating Loads = "));
    // The button for the chart already shown is disabled, and the others stay enabled.
    EXPECT_FALSE(w.peakheat->isEnabled());
    EXPECT_TRUE(w.peakcool->isEnabled());
    EXPECT_EQ(w.caption().toStdString(), "Peak Heating Loads -- Small-Office-IP.inp  90.1-2019 (Latest Version)");
    EXPECT_EQ(w.proloc->text().toStdString(), ListingLocation(SplitLines(read("tavo$.out"))));
    EXPECT_FALSE(w.proloc->text().trimmed().isEmpty());
    // The zero line and the frame are drawn as well.
    bool zero = false;
    for (const Primitive& p : LinesIn(w.canvas(), QColor(0, 0, 128)))
        zero = zero || (p.points[0].y() == 3500 && p.points[1].y() == 3500);
    EXPECT_TRUE(zero);
}

TEST_F(Charts, TheProjectUnitsStayWhenAnSiListingIsCharted)
{
    useSample("Retail-Store-SI.inp");
    // Project units are set to I-P values before charting an SI listing; the last checks confirm
    // that neither field is changed by the three parsers.
    G().UnitsFlag = 1;
    G().UnitsIndex = 0;
    ASSERT_TRUE(ParseAnnualHeating());
    EXPECT_EQ(form<peak>().Label4->text(), "GJoules");
    ASSERT_TRUE(ParseMonthlyLoads());
    EXPECT_EQ(form<monthly>().Label4(0).text(), "GJoules");
    ASSERT_TRUE(ParseAnnualEnergy());
    EXPECT_EQ(form<source>().Label2(11).text(), "GJoules");
    EXPECT_TRUE(form<source>().euf->text().endsWith(" MJ/sq.m."));
    EXPECT_EQ(G().UnitsFlag, 1);
    EXPECT_EQ(G().UnitsIndex, 0);
}

TEST_F(Charts, MonthlyLinesJoinTheMonthsOfTheRun)
{
    ChartListing c;
    // first = 3 makes the run start at the fourth month, April, and six rows run it to September.
    c.first = 3;
    for (int m = 0; m < 6; ++m)
        c.months.push_back({std::to_string(50 * m), "10000", "10", "20", std::to_string(30 + m)});
    c.totals = {"750", "60000", "", "", ""};
    c.costs = {"", "", "60", "120", "195"};
    putListing(c.build());
    ASSERT_TRUE(ParseMonthlyLoads());
    monthly& w = form<monthly>();
    const auto heat = LinesIn(w.canvas(), QColor(255, 0, 0));
    // Five segments from April (x 3250) to September (x 6250), and the legend stroke.
    ASSERT_EQ(heat.size(), 6u);
    // Index 0 is the legend stroke, so the segments begin at index 1 and the last one ends at
    // September.
    EXPECT_DOUBLE_EQ(heat[1].points[0].x(), 3250);
    EXPECT_DOUBLE_EQ(heat.back().points[1].x(), 6250);
    // With a 300 axis over 3500 twips, the first segment climbs from value 0 at y 5000 to value 50
    // at about y 4416.67.
    const double perValue = 3500 / 300.0;  // span 250 gives 300
    EXPECT_DOUBLE_EQ(heat[1].points[0].y(), 5000);
    EXPECT_NEAR(heat[1].points[1].y(), 5000 - 50 * perValue, 1e-3);
    // The axis labels step by quarters of the top value: 300 at index 4 and 75 at index 1.
    EXPECT_EQ(w.Label3(4).text(), " 300");
    EXPECT_EQ(w.Label3(1).text(), " 75");
    EXPECT_EQ(w.Totheat->text(), "      750  MBtu");
    EXPECT_EQ(w.totcool->text(), " 204.8  MBtu");
    EXPECT_FALSE(w.monenergy->isEnabled());

    // The cost button redraws in the same window, after clearing it.
    w.navigate(ChartNav::UtilityCosts);
    // Switching to costs keeps the same monthly window and does not load another one.
    EXPECT_EQ(open(), "monthly ");
    EXPECT_TRUE(w.caption().startsWith("Monthly Utility Costs -- "));
    EXPECT_TRUE(LinesIn(w.canvas(), QColor(255, 0, 0)).size() == 6u);  // gas only, no heating left
    // The bill line is drawn in dark green: five segments and one legend stroke.
    EXPECT_EQ(LinesIn(w.canvas(), QColor(0, 64, 0)).size(), 6u);       // bill and its legend stroke
    EXPECT_EQ(w.Label3(4).text(), "$ 40");
    EXPECT_EQ(w.Label8->text(), "Total Costs = $       195");

    // A one-month run draws no segment but still writes its totals.
    c.months.resize(1);
    putListing(c.build());
    w.navigate(ChartNav::MonthlyHC);
    EXPECT_EQ(LinesIn(w.canvas(), QColor(255, 0, 0)).size(), 1u);  // the legend stroke
    EXPECT_EQ(w.Totheat->text(), "      750  MBtu");
}

TEST_F(Charts, BreakdownBarsAndTheComparison)
{
    useSample("Small-Office-IP.inp");
    // The building type, its name and its two benchmark values feed the comparison; TypeEui1 is
    // the limit for EuiWithinBenchmark.
    G().BuildingType = 26;
    G().BuildingTypeNames[26] = "Office";
    G().TypeEui1[26] = 93;
    G().TypeEui2[26] = 210;
    G().ClimateZone = "5 A";
    ASSERT_TRUE(ParseAnnualEnergy());
    source& w = form<source>();
    const BreakdownData d = ReadAnnualEnergy(SplitLines(read("tavo$.out")));
    const auto bars = Filled(w.canvas());
    ASSERT_EQ(bars.size(), 6u);
    for (std::size_t k = 1; k <= 6; ++k) {
        // Breakdown bar k has its left edge at 2000 + 1000 (k - 1) and its base at y 5000. Its
        // height is the value times 3500 over the axis top, so the tallest bar can reach y 1500
        // and no higher.
        EXPECT_DOUBLE_EQ(bars[k - 1].points[0].x(), 2000 + 1000.0 * (k - 1));
        EXPECT_NEAR(5000 - bars[k - 1].points[1].y(), d.values[k] * 3500 / d.axisTop, 1e-6);
        EXPECT_GE(bars[k - 1].points[1].y(), 1500);  // within the frame
        EXPECT_EQ(bars[k - 1].fill, qbColor(static_cast<int>(k)));
    }
    EXPECT_EQ(w.Label3(0).text(), FromCp1252(d.texts[1]).trimmed());
    EXPECT_EQ(w.kwh(4).text(), "kWh");
    EXPECT_FLOAT_EQ(G().ProjectEui, d.siteEui);
    // The flag is 1 when the site value is at or below TypeEui1, here 93, and 0 otherwise.
    EXPECT_EQ(G().EuiWithinBenchmark, d.siteEui <= 93 ? 1 : 0);
    // The UpDn(1) indicator is shown only when the project is within the benchmark.
    EXPECT_EQ(w.UpDn(1).isVisibleTo(&w), G().EuiWithinBenchmark == 1);
    EXPECT_TRUE(link.calls.size() >= 1 && link.calls[0] == "hide");

    // Clicking Label5 opens the comparison window beside the breakdown.
    w.Label5_Click();
    ASSERT_TRUE(isLoaded<EUI>());
    EUI& e = form<EUI>();
    EXPECT_TRUE(e.Text1->toPlainText().startsWith("Your Office performance is:"));
    EXPECT_EQ(e.Label3->text(), "5 A");
    EXPECT_GT(e.height(), 0);

    // A breakdown at the top of the screen leaves no room above it: the
    // comparison still gets its full height, and the breakdown moves below.
    FormRegistry::unload(&e);
    // Flushing makes the unload take effect, so the next click builds a fresh window and places it
    // again.
    FormRegistry::flushUnloaded();
    setTopTwips(&w, 0);
    w.Label5_Click();
    EUI& top = form<EUI>();
    // The tolerance of 15 twips is one pixel at 96 dpi, since 1440 twips per inch over 96 pixels
    // gives 15.
    EXPECT_NEAR(twipsGeometry(&top).height, 9900, 15);
    EXPECT_NEAR(twipsGeometry(&top).top, 0, 15);
    // Leaving the breakdown unloads the comparison as well.
    w.navigate(ChartNav::PeakCooling);
    EXPECT_EQ(open(), "peak ");
}

// The comparison window: its text, the note and the target chart of the
// project's units all within 1366 x 768, the chart's 19 bars with their values
// and the project's zone marked.
TEST_F(Charts, EuiWindowShowsTheTargetChartOfItsUnits)
{
    G().BuildingType = 26;
    G().BuildingTypeNames[26] = "Office";
    G().TypeEui1[26] = 93;
    G().TypeEui2[26] = 210;
    struct Case {
        // marked is the index of the bar expected to be highlighted; -1 means the zone matches no
        // bar and no "Your zone" text is drawn.
        int units;  // of the listing; the project's own stay 1
        const char* zone;
        int marked;
        const char* title;
    };
    for (const Case& k : {Case{1, "5 A", 12, "Target EUI (kBtu/sq.ft.) vs. Thermal Climate Zone"},
                          Case{2, "3C", 8, "Target EUI (kWh/sq.m.) vs. Thermal Climate Zone"},
                          Case{1, "4", -1, "Target EUI (kBtu/sq.ft.) vs. Thermal Climate Zone"}}) {
        SCOPED_TRACE(k.zone);
        // I-P cases use the I-P sample and SI cases use the SI sample, while UnitsFlag stays 1
        // throughout.
        useSample(k.units == 1 ? "Small-Office-IP.inp" : "Retail-Store-SI.inp");
        G().UnitsFlag = 1;
        G().ClimateZone = k.zone;
        ASSERT_TRUE(ParseAnnualEnergy());
        form<source>().Label5_Click();
        EUI& e = form<EUI>();
        // Pending events are processed so that layout and show have settled before geometry is
        // read.
        QApplication::processEvents();
        EXPECT_TRUE(e.Image1(k.units).isVisibleTo(&e));
        // 3 - units picks the other image, so exactly one of Image1(1) and Image1(2) is visible.
        EXPECT_FALSE(e.Image1(3 - k.units).isVisibleTo(&e));
        // Frame included, the window fits a 1366 x 768 screen, and every
        // control lies inside the client area.
        EXPECT_LE(e.frameGeometry().width(), 1366);
        // The height bound of 740 is tighter than the 768 screen height.
        EXPECT_LE(e.frameGeometry().height(), 740);
        for (QWidget* c : e.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(e.client()->rect().contains(c->geometry())) << c->metaObject()->className();
        }
        EXPECT_GE(e.Image1(k.units).geometry().top(), e.Text2->geometry().bottom()) << "chart below the note";

        // The chart is drawn again on its own recording canvas, apart from the window, so its
        // primitives can be inspected.
        Canvas c(QSize(980, 373));
        c.setRecording(true);
        DrawTargetChart(c, k.units, k.zone);
        const auto bars = Filled(c);
        ASSERT_EQ(bars.size(), 19u);
        std::vector<QString> texts;
        for (const Primitive& p : c.primitives())
            if (p.kind == Primitive::Kind::Text)
                texts.push_back(p.text);
        EXPECT_EQ(texts.at(0), k.title);
        const double bottom = bars[0].points[1].y();
        // The scale assumes the first target is 27.5 in I-P and 88 in SI, so bar 0 matches by
        // construction and the other 18 bars test proportionality.
        const double perUnit = (bottom - bars[0].points[0].y()) / (k.units == 1 ? 27.5 : 88.0);
        for (int i = 0; i < 19; ++i) {
            const EuiTarget& t = EuiTargets()[i];
            const double v = k.units == 1 ? t.ip : t.si;
            EXPECT_NEAR(bottom - bars[static_cast<std::size_t>(i)].points[0].y(), v * perUnit, 1e-6) << t.zone;
            EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromStdString(NumberTextTrimmed(static_cast<float>(v)))),
                      texts.end())
                << "value on bar " << t.zone;
            EXPECT_NE(std::find(texts.begin(), texts.end(), QString(t.zone)), texts.end());
            // The reference is bar 1 when bar 0 is marked and bar 0 otherwise, so it is always an
            // unmarked bar. Only the marked bar may differ from it, and with -1 all 19 bars share
            // one fill.
            EXPECT_EQ(bars[static_cast<std::size_t>(i)].fill != bars[k.marked == 0 ? 1 : 0].fill, i == k.marked)
                << t.zone;
            // SI is I-P times 3.2, one decimal.
            EXPECT_NEAR(t.si, std::round(t.ip * 32) / 10, 1e-4) << t.zone;
        }
        EXPECT_EQ(std::count(texts.begin(), texts.end(), QString("Your zone")), k.marked >= 0 ? 1 : 0);
        FormRegistry::unload(&e);
        FormRegistry::flushUnloaded();
    }
    EXPECT_EQ(EuiTargetIndex("7"), 17);
    EXPECT_EQ(EuiTargetIndex(" 0 b"), 1);
    // An empty zone finds no target and gives -1.
    EXPECT_EQ(EuiTargetIndex(""), -1);
}

TEST_F(Charts, AtMostOneChartWindowAfterAnyNavigation)
{
    useSample("Small-Office-IP.inp");
    ASSERT_TRUE(ParseAnnualEnergy());
    // Each step pairs a navigation target with the only window expected afterwards. Peak heating,
    // peak cooling, annual cooling and annual heating all reuse the peak window, and utility costs
    // reuses the monthly window.
    const std::pair<ChartNav, const char*> steps[] = {
        {ChartNav::MonthlyHC, "monthly "},     {ChartNav::PeakHeating, "peak "},
        {ChartNav::AnnualCooling, "peak "},    {ChartNav::UtilityCosts, "monthly "},
        {ChartNav::Breakdown, "source "},      {ChartNav::PeakCooling, "peak "},
        {ChartNav::Breakdown, "source "},      {ChartNav::UtilityCosts, "monthly "},
        {ChartNav::AnnualHeating, "peak "},    {ChartNav::Tabular, "tabular "},
    };
    // navigate may unload the window it is called on, so after each step the loop looks up
    // whichever chart frame is left.
    ChartFrame* current = &form<source>();
    for (const auto& [target, expected] : steps) {
        current->navigate(target);
        // Unloads are deferred until they are flushed, so open() reports only after this call.
        FormRegistry::flushUnloaded();
        EXPECT_EQ(open(), expected);
        // After the Tabular step none of the three frames is loaded, current becomes null and the
        // loop stops; Tabular is the last step anyway.
        current = loadedForm<peak>() ? static_cast<ChartFrame*>(loadedForm<peak>())
                  : loadedForm<monthly>() ? static_cast<ChartFrame*>(loadedForm<monthly>())
                                           : loadedForm<source>();
        if (!current)
            break;
    }
    EXPECT_TRUE(form<tabular>().Text1->toPlainText().startsWith("III."));
    // No dialog may appear anywhere along the route.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Charts, MainMenuProtectsUnsavedResults)
{
    useSample("Small-Office-IP.inp");
    G().ResultsUnsaved = 1;
    G().OutputSaved = 0;
    // answer is the queued reply, stays says whether the breakdown is still loaded, and links and
    // opened are the expected calls to the main window and the recorded calls.
    struct Case {
        int answer;
        bool stays;
        std::vector<std::string> links;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {msg::Cancel, true, {}, {}},
        {msg::No, false, {"show", "steps"}, {}},
        {msg::Yes, true, {"steps"}, {"saveOutput"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(ParseAnnualEnergy());
        link.calls.clear();
        calls.clear();
        dialogs.clear();
        source& w = form<source>();
        // The button is disabled first, so the Cancel case can show that it is enabled again.
        w.Command1->setEnabled(false);
        dialogs.queueAnswer(c.answer);
        w.Command1_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
                  "The simulation results have not been saved.  Do you want to save them?");
        // The reply is also kept in MsgAnswer as text.
        EXPECT_EQ(G().MsgAnswer, std::to_string(c.answer));
        EXPECT_EQ(isLoaded<source>(), c.stays);
        EXPECT_EQ(link.calls, c.links);
        EXPECT_EQ(calls, c.opened);
        if (c.answer == msg::Cancel) {
            EXPECT_TRUE(w.Command1->isEnabled());
        }
        // Every window is unloaded so each case starts with a freshly parsed breakdown.
        FormRegistry::unloadAll();
    }
    // Saved results: no question.
    G().OutputSaved = 1;
    dialogs.clear();
    ASSERT_TRUE(ParsePeakCooling());
    link.calls.clear();
    form<peak>().Command1_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(isLoaded<peak>());
    EXPECT_EQ(link.calls, (std::vector<std::string>{"show"}));
}

TEST_F(Charts, ABadListingGivesAMessageAndLeavesAUsableWindow)
{
    useSample("Small-Office-IP.inp");
    ASSERT_TRUE(ParseMonthlyLoads());
    monthly& w = form<monthly>();
    // The listing loses its load-component table.
    ChartListing c;
    // Without the load-component table, reading stops at the end of the file, and the message
    // names the file and the ROOF row.
    c.withLoadTable = false;
    c.months.push_back({"1", "1", "1", "1", "1"});
    putListing(c.build());
    // ResultsLoaded is set first, to show that the failed read clears it.
    G().ResultsLoaded = 1;
    w.navigate(ChartNav::PeakHeating);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title.toStdString(), "Korvelt: Input past end of file");
    EXPECT_TRUE(dialogs.messages()[0].text.contains("tavo$.out"));
    EXPECT_TRUE(dialogs.messages()[0].text.contains("ROOF"));
    EXPECT_EQ(G().ResultsLoaded, 0);
    // The monthly window stays loaded and visible, and its peak heating button stays enabled for
    // another try.
    EXPECT_EQ(open(), "monthly ");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.peakheat->isEnabled());

    // From the main window, with no listing at all: a message, and the main
    // window is brought back as no result window is showing.
    FormRegistry::unloadAll();
    // With the listing removed, ShowChart(7) reports that the file is missing and loads no window.
    fs::remove(temp("tavo$.out"));
    dialogs.clear();
    link.calls.clear();
    ShowChart(7);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title.toStdString(), "Korvelt: File not found");
    EXPECT_EQ(open(), "");
    // The main window is shown again because no result window is left showing.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"show"}));

    // All end uses zero: a chart with an axis of 1 and no division by zero.
    c.withLoadTable = true;
    // The first use is blank and the six others are zero; the axis falls back to a top of 1, shown
    // as " 1".
    c.uses = {"", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"};
    putListing(c.build());
    dialogs.clear();
    ASSERT_TRUE(ParseAnnualEnergy());
    EXPECT_EQ(form<source>().Label4(4).text(), " 1");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Charts, OutputChooserCallsTheMainWindow)
{
    ViewOutput& v = form<ViewOutput>();
    // The two choices send "graph 5" and "view 12" to the main window in that order, and the
    // chooser stays loaded.
    v.View_Click(0);
    v.View_Click(1);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"graph 5", "view 12"}));
    EXPECT_TRUE(isLoaded<ViewOutput>());
}

TEST_F(Charts, RenderTheChartsOfARealRun)
{
    useSample("Office-Multilevel-IP.inp");
    G().OutputFileName = "Output results not yet saved";
    G().BuildingType = 26;
    G().BuildingTypeNames[26] = "Office";
    G().TypeEui1[26] = 93;
    G().TypeEui2[26] = 210;
    const fs::path dir = ShotDir(appDir());
    // Each entry pairs a parser with a file name and a getter for its window; the lambdas capture
    // nothing, so they convert to plain function pointers.
    const std::pair<std::function<bool()>, std::pair<const char*, QWidget*(*)()>> shots[] = {
        {ParsePeakCooling, {"chart-peak-cooling.png", [] { return static_cast<QWidget*>(&form<peak>()); }}},
        {ParseAnnualHeating, {"chart-annual-heating.png", [] { return static_cast<QWidget*>(&form<peak>()); }}},
        {ParseMonthlyLoads, {"chart-monthly-energy.png", [] { return static_cast<QWidget*>(&form<monthly>()); }}},
        {ParseMonthlyCosts, {"chart-monthly-costs.png", [] { return static_cast<QWidget*>(&form<monthly>()); }}},
        {ParseAnnualEnergy, {"chart-breakdown.png", [] { return static_cast<QWidget*>(&form<source>()); }}},
    };
    for (const auto& [reader, shot] : shots) {
        ASSERT_TRUE(reader()) << shot.first;
        QApplication::processEvents();
        ASSERT_TRUE(grabToPng(shot.second(), QString::fromStdString((dir / shot.first).string())));
        // A file over 1000 bytes shows that the grab wrote an image with content.
        EXPECT_GT(fs::file_size(dir / shot.first), 1000u) << shot.first;
    }
    form<source>().Label5_Click();
    QApplication::processEvents();
    // The comparison window is opened from the last breakdown and grabbed after events have been
    // processed.
    ASSERT_TRUE(grabToPng(&form<EUI>(), QString::fromStdString((dir / "eui-comparison.png").string())));
}

TEST_F(Charts, RenderTheEuiWindowInSi)
{
    useSample("Retail-Store-SI.inp");
    G().OutputFileName = "Output results not yet saved";
    G().ClimateZone = "3 B";
    G().BuildingType = 34;
    G().BuildingTypeNames[34] = "Retail/Mall Stores";
    // The first benchmark here is not a whole number, so it is written as a float literal to match
    // the field.
    G().TypeEui1[34] = 51.4f;
    G().TypeEui2[34] = 120;
    ASSERT_TRUE(ParseAnnualEnergy());
    form<source>().Label5_Click();
    QApplication::processEvents();
    const fs::path dir = ShotDir(appDir());
    ASSERT_TRUE(grabToPng(&form<EUI>(), QString::fromStdString((dir / "eui-comparison-si.png").string())));
    // For the SI listing, the comparison text gives its values in MJ/sq.m.
    EXPECT_TRUE(form<EUI>().Text1->toPlainText().contains("MJ/sq.m."));
}
