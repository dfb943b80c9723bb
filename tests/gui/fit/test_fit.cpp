#include "fitcheck.h"

#include <cstdlib>

#include "gui/results/resultsenv.h"
#include "gui/base/grid.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/hvac.h"
#include "gui/libraries/occupprof.h"
#include "gui/libraries/wallwin.h"
#include "gui/mainwin/codechoice.h"
#include "gui/mainwin/economics.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/helpwindows.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/quiktab.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/savedialog.h"
#include "gui/mainwin/selectweth.h"
#include "gui/mainwin/weatherform.h"
#include "gui/project/indices.h"
#include "gui/project/projectdialogs.h"
#include "gui/results/charts.h"
#include "gui/results/hourly.h"
#include "gui/results/saveoutform.h"
#include "gui/results/selectview.h"
#include "gui/results/tabular.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/view3dform.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/ventrate.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QPushButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QScrollArea>
#include <algorithm>
#include <optional>
#include <type_traits>

using namespace korvelt;

// Every window is checked on a laptop-sized screen, unless the run names
// another (scripts/screenshots); set before main starts the application.
[[maybe_unused]] static const bool kLaptopScreen = [] { return setenv("KORVELT_TEST_SCREEN", "1366x768", 0) == 0; }();

namespace {
const auto* const kPrinter = ::testing::AddGlobalTestEnvironment(new korvelt::fit::ListingPrinter);

// Lets the window manager and the program's events run for `ms`.
void Wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
}  // namespace

namespace korvelt::testing {

TEST_F(FitTest, StartupAndMainWindows)
{
    mainform& start = form<mainform>();
    start.show();
    CheckWindow("start-up window", &start, asked_, false);
    mainmenu& m = OpenSample();
    m.show();
    CheckWindow("main window", &m, asked_, false);
}

TEST_F(FitTest, ProjectSetUpWindows)
{
    OpenSample();
    Check<QuikTab1>("quick file panel");
    Check<warning>("exit prompt", [] { ShowExitPrompt(); });
    Check<CodeOption>("energy-code choice");
    Check<ASHRAE901>("energy-code list");
    Check<HelpContents>("help contents");
    Check<projectinfo>("project information", [] { Hooks().showProjectInfo({}); });
    Hooks().showWeatherForm();
    // OK and Cancel are in view as the window opens, without scrolling.
    EXPECT_EQ(HiddenUntilScrolled(loadedForm<weather>(), {loadedForm<weather>()->OK, loadedForm<weather>()->Cancel}),
              std::vector<std::string>{});
    Check<weather>("weather form, I-P", [] { Hooks().showWeatherForm(); }, true);
    G().UnitsFlag = 2;
    Check<weather>("weather form, SI", [] { Hooks().showWeatherForm(); }, true);
    G().UnitsFlag = 1;
}

// The in-view check itself: a button below a scroll area's view is not in
// view, the same button once scrolled to is.
TEST_F(FitTest, ButtonBelowTheScrolledViewIsNotInView)
{
    QWidget window;
    window.resize(300, 200);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 300, 200);
    auto* inner = new QWidget;
    inner->resize(280, 1000);
    auto* low = new QPushButton("OK", inner);
    low->setGeometry(10, 950, 80, 30);
    area->setWidget(inner);
    window.move(100, 100);
    window.show();
    EXPECT_EQ(HiddenUntilScrolled(&window, {low}).size(), 1u);
    area->ensureWidgetVisible(low);
    EXPECT_EQ(HiddenUntilScrolled(&window, {low}), std::vector<std::string>{});
}

TEST_F(FitTest, FileAndRunWindows)
{
    OpenSample();
    Check<oldfileform>("open project dialog", [] { ShowOpenProject(); });
    Check<SampleFileForm>("sample project dialog", [] { ShowSampleProject(); });
    Check<saveinputform>("save project dialog", [] { ShowSaveProject(); });
    Check<RunOptions>("run type dialog", [] { ShowRunTypeDialog(); });
    Check<runsim>("run window", [] { ShowRunWindow(); });
    Check<selectweth>("recorded weather choice", [] { ShowWeatherFileDialog(); });
    Check<selectview>("saved output chooser", [] { ShowOutputChooser(); });
    Check<ViewOutput>("view output");
}

TEST_F(FitTest, SketchWindows)
{
    OpenSample();
    Check<DrawForm>("sketch window", [] { ShowSketchWindow(); });
    Check<LoadForm>("sketch open dialog", [] { ShowSketchLoadDialog(); });
    Check<SaveForm>("sketch save dialog");
    Check<WinAreaSel>("window sizer", [] { ShowWindowSizer(); });
    Check<Isometric>("3D view", [] { View3D_Click(); });
}

TEST_F(FitTest, ZoneAndLibraryWindows)
{
    OpenSample();
    zonedescription_Click();
    zonename& list = form<zonename>();
    CheckWindow("zone list", &list, asked_, false);
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    CheckWindow("zone description", &z, asked_, false);
    EXPECT_EQ(HiddenUntilScrolled(&z, {z.okey, z.Undo, z.Cancel}), std::vector<std::string>{});
    Check<VentilationRate>("outdoor air, I-P", {}, true);
    G().UnitsFlag = 2;
    Check<VentilationRate>("outdoor air, SI", {}, true);
    G().UnitsFlag = 1;
    Check<copytozone>("copy to zones");
    Check<occupprof>("profile editor");
    Check<wallwin>("construction picker");
    Check<MaterialsDB>("catalog chooser", [] { ShowCatalogChooser(); });
    Check<catalog>("construction catalog", [] { ShowConstructionCatalog(1); });
    Check<hvac>("HVAC catalog", [] { ShowHvacCatalog(); });
}

}  // namespace korvelt::testing

namespace korvelt::test {

using namespace korvelt::fit;

// The seven charts and the result listings of a real run, in I-P and in SI.
class ChartFit : public ResultsTest {
protected:
    void SetUp() override { qApp->installEventFilter(&asked_); }
    void TearDown() override { qApp->removeEventFilter(&asked_); }
    AskedSizes asked_;
};

TEST_F(ChartFit, ChartsAndListings)
{
    for (const char* sample : {"Office-Multilevel-IP.inp", "Retail-Store-SI.inp"}) {
        const std::string bytes = SampleListing(sample);
        ASSERT_FALSE(bytes.empty());
        putListing(bytes);
        const std::string units = std::string(sample).find("-SI") != std::string::npos ? ", SI" : ", I-P";
        using Window = ChartFrame* (*)();
        const Window peakWindow = [] { return static_cast<ChartFrame*>(loadedForm<peak>()); };
        const Window monthlyWindow = [] { return static_cast<ChartFrame*>(loadedForm<monthly>()); };
        const Window sourceWindow = [] { return static_cast<ChartFrame*>(loadedForm<source>()); };
        const std::tuple<const char*, std::function<bool()>, Window> charts[] = {
            {"peak heating", ParsePeakHeating, peakWindow},     {"peak cooling", ParsePeakCooling, peakWindow},
            {"annual heating", ParseAnnualHeating, peakWindow}, {"annual cooling", ParseAnnualCooling, peakWindow},
            {"monthly energy", ParseMonthlyLoads, monthlyWindow}, {"monthly costs", ParseMonthlyCosts, monthlyWindow},
            {"breakdown", ParseAnnualEnergy, sourceWindow}};
        for (const auto& [name, draw, window] : charts) {
            ASSERT_TRUE(draw()) << name;
            ChartFrame* w = window();
            ASSERT_NE(w, nullptr) << name;
            // The drawing lies behind the chart's captions and buttons.
            CheckWindow(std::string("chart, ") + name + units, w, asked_, true, {w->Picture});
        }
        ASSERT_TRUE(ParseAnnualEnergy());
        loadedForm<source>()->Label5_Click();
        CheckWindow("energy-use comparison (EUI)" + units, loadedForm<EUI>(), asked_, false);
        ShowTabulation(3);
        CheckWindow("results listing" + units, loadedForm<tabular>(), asked_, false);
        FormRegistry::unloadAll();
    }
    ShowSaveOutput(true, "", "Before running, you should save the previous results.");
    CheckWindow("save output dialog", loadedForm<saveoutform>(), asked_, false);
}

}  // namespace korvelt::test

namespace korvelt::testing {

// On a real window manager (scripts/wm-check: Xvfb and openbox; skipped
// offscreen): every opening of every editing window, once the manager has
// framed it, has its whole frame, title bar included, on the screen's work
// area. The zone window, seen with its title bar above the screen in a few
// openings on a loaded machine, is opened most often (scripts/wm-check runs
// this beside a busy processor). A frame seen off the area before it settled
// is listed at the end.
TEST_F(FitTest, FramesStayOnTheScreenOnceTheWindowManagerFramedThem)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs a window manager";
    OpenSample();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Row {
        const char* name;
        int openings;
        std::function<QWidget*()> open;
        std::function<void()> close;
    };
    auto zone = [this]() -> QWidget* {
        zonedescription_Click();
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(1, 0);
        list.OK_Click();
        return loadedForm<zoneform>();
    };
    auto closeZone = [] {
        if (zoneform* z = loadedForm<zoneform>())
            z->Cancel_Click();
        unload<zonename>();
    };
    // A window its command shows, closed by unloading it.
    auto shownBy = [](const char* name, int openings, std::function<void()> show, auto* kind) -> Row {
        using F = std::remove_pointer_t<decltype(kind)>;
        return {name, openings, [show] { show(); return static_cast<QWidget*>(loadedForm<F>()); },
                [] { korvelt::unload<F>(); }};
    };
    // A window the zone window opens, opened over it.
    auto overZone = [zone, closeZone](const char* name, auto* kind) -> Row {
        using F = std::remove_pointer_t<decltype(kind)>;
        return {name, 3, [zone] { zone(); form<F>().show(); return static_cast<QWidget*>(loadedForm<F>()); },
                [closeZone] { korvelt::unload<F>(); closeZone(); }};
    };
    const Row rows[] = {
        {"zone description", 30, zone, closeZone},
        shownBy("project information", 4, [] { Hooks().showProjectInfo({}); }, static_cast<projectinfo*>(nullptr)),
        shownBy("weather form", 4, [] { Hooks().showWeatherForm(); }, static_cast<weather*>(nullptr)),
        shownBy("economics", 4, [] { form<Economicsform>().show(); }, static_cast<Economicsform*>(nullptr)),
        shownBy("energy-code choice", 4, [] { form<CodeOption>().show(); }, static_cast<CodeOption*>(nullptr)),
        shownBy("exit prompt", 4, [] { ShowExitPrompt(); }, static_cast<warning*>(nullptr)),
        shownBy("save project dialog", 4, [] { ShowSaveProject(); }, static_cast<saveinputform*>(nullptr)),
        shownBy("open project dialog", 4, [] { ShowOpenProject(); }, static_cast<oldfileform*>(nullptr)),
        shownBy("run window", 4, [] { ShowRunWindow(); }, static_cast<runsim*>(nullptr)),
        shownBy("recorded weather choice", 4, [] { ShowWeatherFileDialog(); }, static_cast<selectweth*>(nullptr)),
        shownBy("sketch window", 4, [] { ShowSketchWindow(); }, static_cast<DrawForm*>(nullptr)),
        shownBy("window sizer", 4, [] { ShowWindowSizer(); }, static_cast<WinAreaSel*>(nullptr)),
        shownBy("construction catalog", 4, [] { ShowConstructionCatalog(1); }, static_cast<catalog*>(nullptr)),
        shownBy("HVAC catalog", 4, [] { ShowHvacCatalog(); }, static_cast<hvac*>(nullptr)),
        overZone("outdoor air, over the zone window", static_cast<VentilationRate*>(nullptr)),
        overZone("copy to zones, over the zone window", static_cast<copytozone*>(nullptr)),
        overZone("profile editor, over the zone window", static_cast<occupprof*>(nullptr)),
        overZone("construction picker, over the zone window", static_cast<wallwin*>(nullptr)),
    };
    for (const Row& row : rows) {
        for (int i = 0; i < row.openings; ++i) {
            SCOPED_TRACE(std::string(row.name) + ", opening " + std::to_string(i));
            QWidget* w = row.open();
            ASSERT_NE(w, nullptr);
            // Followed until the manager has framed it and the frame has
            // stood still for a while (the window's own placement done).
            QElapsedTimer t;
            t.start();
            QRect worst;
            int offUntil = -1;
            QRect last;
            qint64 stillSince = 0;
            while (t.elapsed() < 3000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                const QRect frame = w->frameGeometry();
                if (!area.contains(frame)) {
                    worst = frame;
                    offUntil = static_cast<int>(t.elapsed());
                }
                if (frame != last) {
                    last = frame;
                    stillSince = t.elapsed();
                }
                const bool framed = frame != w->geometry();
                if (framed && t.elapsed() - stillSince >= 100)
                    break;
            }
            EXPECT_TRUE(area.contains(w->frameGeometry()))
                << "frame " << Text(w->frameGeometry()) << " on " << Text(area);
            if (offUntil >= 0)
                Listing().push_back(std::string(row.name) + ", opening " + std::to_string(i) + ": off the work area until " +
                                    std::to_string(offUntil) + " ms, frame " + Text(worst));
            row.close();
            FormRegistry::flushUnloaded();
        }
    }
}

// On a real window manager: a message box over the open-project dialog
// (the main window disabled behind it) takes the keyboard, so that Enter
// answers it, and the dialog comes back on top when it closes.
TEST_F(FitTest, AMessageBoxTakesTheKeyboardAndGivesTheDialogBack)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs a window manager";
    mainmenu& m = OpenSample();
    m.show();
    m.retrieveitem_Click();
    oldfileform& f = form<oldfileform>();
    Wait(500);
    bool focused = false;
    QTimer::singleShot(700, [&focused] {
        QWidget* box = QApplication::activeModalWidget();
        QWidget* focus = QApplication::focusWidget();
        focused = box != nullptr && focus != nullptr && focus->window() == box && box->isActiveWindow();
        if (focus != nullptr) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
            QCoreApplication::sendEvent(focus, &press);
            QCoreApplication::sendEvent(focus, &release);
        }
    });
    QtDialogs boxes;
    EXPECT_EQ(boxes.messageBox("File not found", msg::OkOnly | msg::Exclamation, "Korvelt: File not found"), msg::Ok);
    EXPECT_TRUE(focused) << "the box did not have the keyboard";
    Wait(500);
    EXPECT_TRUE(f.isActiveWindow()) << "the open dialog is not on top";
}

// On a real window manager: a dialog of the chain opens over the window it
// came from, with the keyboard, while that window waits; when Escape ends it
// the window has the keyboard back, so that its next key works.
TEST_F(FitTest, ADialogOfTheChainOpensOverItsWindowAndGivesTheKeyboardBack)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs a window manager";
    mainmenu& m = OpenSample();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m, 3000));
    struct Row {
        const char* name;
        Qt::Key key;
        std::function<QWidget*()> dialog;
    };
    const Row rows[] = {
        {"File > Save Project File (Ctrl+S)", Qt::Key_S, [] { return static_cast<QWidget*>(loadedForm<saveinputform>()); }},
        {"File > Open Existing Project (Ctrl+O)", Qt::Key_O, [] { return static_cast<QWidget*>(loadedForm<oldfileform>()); }},
    };
    for (const Row& row : rows) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(row.name) + ", round " + std::to_string(round));
            QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
            QTest::keyClick(keys, row.key, Qt::ControlModifier);
            Wait(400);
            QWidget* d = row.dialog();
            ASSERT_TRUE(d && d->isVisible()) << "the key did not reach the main window";
            EXPECT_TRUE(d->isActiveWindow()) << "the dialog opened without the keyboard";
            EXPECT_TRUE(m.frameGeometry().contains(d->frameGeometry().center()))
                << "dialog " << Text(d->frameGeometry()) << " away from the main window " << Text(m.frameGeometry());
            EXPECT_FALSE(m.isEnabled()) << "the main window takes input beside the dialog";
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Wait(400);
            EXPECT_FALSE(d->isVisible()) << "Escape left the dialog open";
            EXPECT_TRUE(m.isEnabled());
            EXPECT_TRUE(m.isActiveWindow()) << "the main window did not get the keyboard back";
        }
    }
}

// On a real window manager: the sketch left by "Finished Sketch" (<< Back)
// gives the keyboard back to the main window it shows again, so that its
// Ctrl+S works without a click first.
TEST_F(FitTest, TheMainWindowHasTheKeyboardAfterTheSketch)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs a window manager";
    OpenSample().show();
    form<mainmenu>().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form<mainmenu>(), 3000));
    // The main window is unloaded while the sketch is open.
    form<mainmenu>().buildingsketch_Click();
    Wait(400);
    DrawForm* d = loadedForm<DrawForm>();
    ASSERT_TRUE(d && d->isVisible());
    ASSERT_TRUE(d->isActiveWindow());
    dialogs.queueAnswer(msg::Ok);
    d->DoneSketch->trigger();
    Wait(500);
    ASSERT_FALSE(isLoaded<DrawForm>());
    mainmenu& m = form<mainmenu>();
    ASSERT_TRUE(m.isVisible());
    EXPECT_TRUE(m.isActiveWindow()) << "no window has the keyboard";
    G().Resketched = 0;  // the save rule is another test's
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
    QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
    Wait(300);
    EXPECT_TRUE(isLoaded<saveinputform>() && form<saveinputform>().isVisible()) << "Ctrl+S did nothing";
}

}  // namespace korvelt::testing

namespace korvelt::fit {

// What an X tool of the check (xprop, xdotool) printed; nothing when it
// could not run or failed.
inline std::optional<QString> RunXTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The window ids of the xprop line of `property` ("NAME(WINDOW): window id
// # 0x1a00003, 0x1c00004"), in the order listed.
inline std::vector<WId> XWindowIdsOf(const QString& xprop, const QString& property)
{
    std::vector<WId> ids;
    for (const QString& line : xprop.split('\n'))
        if (line.startsWith(property + "(") || line.startsWith(property + ":")) {
            static const QRegularExpression hex("0x[0-9a-fA-F]+");
            for (auto it = hex.globalMatch(line.section('#', 1)); it.hasNext();)
                ids.push_back(static_cast<WId>(it.next().captured().toULongLong(nullptr, 16)));
        }
    return ids;
}

inline QString XId(WId id)
{
    return "0x" + QString::number(static_cast<qulonglong>(id), 16);
}

}  // namespace korvelt::fit

namespace korvelt::testing {

// Does `act` with real message boxes, answering the first one shown by a
// click on its `answer` button once it has stood a moment, as a user does.
static void ThroughAMessageBox(QMessageBox::StandardButton answer, const std::function<void()>& act)
{
    QtDialogs real;
    DialogScope scope(real);
    QElapsedTimer seen;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        if (!seen.isValid())
            seen.start();
        if (seen.elapsed() < 250)
            return;
        if (QAbstractButton* b = box->button(answer)) {
            poll.stop();
            b->click();
        }
    });
    poll.start();
    act();
    poll.stop();
}

// On a real window manager: each dialog of the chain is a dialog window
// whose transient parent is the window it holds, so that a click on that
// window (greyed, its input held) leaves the dialog above it, as it was,
// rather than hidden behind the window that waits for it; so too when a
// message box came just before it, the start-up window standing behind.
TEST_F(FitTest, AClickOnTheWindowADialogHoldsLeavesTheDialogAboveIt)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs a window manager";
    ASSERT_TRUE(RunXTool("xdotool", {"version"})) << "xdotool is not installed (scripts/setup installs it)";
    form<mainform>().show();  // as the program shows it, before the main window
    mainmenu& m = OpenSample();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m, 3000));
    const auto keys = [&m](Qt::Key key) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
        QTest::keyClick(to, key, Qt::ControlModifier);
    };
    const auto mainWindow = [] { return static_cast<QWidget*>(loadedForm<mainmenu>()); };
    const auto sketch = [] { return static_cast<QWidget*>(loadedForm<DrawForm>()); };
    const auto openSketch = [] {
        if (isLoaded<DrawForm>())
            return;
        form<mainmenu>().buildingsketch_Click();
        ASSERT_TRUE(isLoaded<DrawForm>());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form<DrawForm>(), 3000));
    };
    struct Row {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> dialog;
        std::function<QWidget*()> holder;
    };
    const Row rows[] = {
        {"File > Save Project File (Ctrl+S)", [&] { keys(Qt::Key_S); },
         [] { return static_cast<QWidget*>(loadedForm<saveinputform>()); }, mainWindow},
        {"File > Open Existing Project (Ctrl+O)", [&] { keys(Qt::Key_O); },
         [] { return static_cast<QWidget*>(loadedForm<oldfileform>()); }, mainWindow},
        {"File > Exit (Ctrl+Q)", [&] { keys(Qt::Key_Q); },
         [] { return static_cast<QWidget*>(loadedForm<warning>()); }, mainWindow},
        {"the run-type dialog", [] { ShowRunTypeDialog(); },
         [] { return static_cast<QWidget*>(loadedForm<RunOptions>()); }, mainWindow},
        {"File > Open Existing Project after the question of a new project",
         [&] {
             G().StepDone[Step::EnergyCode] = 1;
             ThroughAMessageBox(QMessageBox::Yes, [&] { keys(Qt::Key_O); });
         },
         [] { return static_cast<QWidget*>(loadedForm<oldfileform>()); }, mainWindow},
        {"the run after the question of saving the input",
         [&] {
             G().StepDone[Step::BuildingType] = 1;
             G().ProjectHasFile = 1;
             G().InputFileCurrent = 0;
             G().Resketched = 0;
             ThroughAMessageBox(QMessageBox::No, [&] { form<mainmenu>().executerun_click(); });
         },
         [] { return static_cast<QWidget*>(loadedForm<RunOptions>()); }, mainWindow},
        {"the sketch's File > Save Dwg", [openSketch] { openSketch(); form<DrawForm>().SaveItem->trigger(); },
         [] { return static_cast<QWidget*>(loadedForm<SaveForm>()); }, sketch},
        {"the sketch's File > Load Dwg", [openSketch] { openSketch(); form<DrawForm>().LoadItem->trigger(); },
         [] { return static_cast<QWidget*>(loadedForm<LoadForm>()); }, sketch},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.open();
        QPointer<QWidget> d = row.dialog();
        QWidget* held = row.holder();
        ASSERT_TRUE(d && held);
        // Framed and in front, the manager's placement done.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000 && !(d->isActiveWindow() && d->frameGeometry() != d->geometry()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Wait(200);
        ASSERT_TRUE(d->isVisible());
        EXPECT_FALSE(held->isEnabled()) << "the window the dialog holds takes input";
        const WId dialogId = d->winId();
        const WId heldId = held->winId();
        const std::optional<QString> told =
            RunXTool("xprop", {"-id", XId(dialogId), "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR"});
        ASSERT_TRUE(told);
        EXPECT_TRUE(told->contains("_NET_WM_WINDOW_TYPE_DIALOG")) << told->toStdString();
        EXPECT_EQ(XWindowIdsOf(*told, "WM_TRANSIENT_FOR"), std::vector<WId>{heldId})
            << "the manager is not told which window the dialog belongs to: " << told->toStdString();
        // A click on a part of the held window that the dialog leaves free.
        const QRect before = d->frameGeometry();
        const QRect inside = held->geometry().adjusted(12, 12, -12, -12);
        std::optional<QPoint> spot;
        for (const QPoint p : {inside.bottomLeft(), inside.bottomRight(), inside.topLeft(), inside.topRight()})
            if (!spot && !before.contains(p) && area.contains(p))
                spot = p;
        ASSERT_TRUE(spot) << "the dialog " << Text(before) << " covers the window " << Text(held->frameGeometry());
        ASSERT_TRUE(RunXTool("xdotool", {"mousemove", QString::number(spot->x()), QString::number(spot->y()),
                                         "click", "1"}));
        Wait(700);
        const std::optional<QString> stacking = RunXTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        ASSERT_TRUE(stacking);
        const std::vector<WId> order = XWindowIdsOf(*stacking, "_NET_CLIENT_LIST_STACKING");
        const auto dialogAt = std::find(order.begin(), order.end(), dialogId);
        const auto heldAt = std::find(order.begin(), order.end(), heldId);
        ASSERT_TRUE(dialogAt != order.end() && heldAt != order.end()) << stacking->toStdString();
        EXPECT_GT(dialogAt - order.begin(), heldAt - order.begin())
            << "the click raised the held window over its dialog";
        const std::optional<QString> state = RunXTool("xprop", {"-id", XId(dialogId), "_NET_WM_STATE"});
        ASSERT_TRUE(state);
        EXPECT_FALSE(state->contains("MAXIMIZED") || state->contains("HIDDEN")) << state->toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->frameGeometry().size(), before.size()) << "the dialog changed its size: " << Text(d->frameGeometry());
        // Escape in the dialog answers it as its Cancel.
        d->activateWindow();
        (void)QTest::qWaitForWindowActive(d, 2000);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.data(), Qt::Key_Escape);
        Wait(300);
        ASSERT_FALSE(d && d->isVisible()) << "Escape left the dialog open";
        ASSERT_TRUE(held->isEnabled());
        held->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(held, 3000));
    }
}

}  // namespace korvelt::testing
