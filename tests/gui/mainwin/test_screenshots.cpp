// Renders the windows of this folder to PNG files for review (scripts/
// screenshots sets KORVELT_SCREENSHOT_DIR) as a real session shows them,
// and checks every window's layout: no overlaps, every caption fits.
#include "mainwin_fixture.h"

#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/mainwin/economics.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/quiktab.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/indices.h"
#include "gui/project/mainlink.h"
#include "gui/project/projreader.h"

#include <QApplication>
#include <QLocale>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Reads KORVELT_SCREENSHOT_DIR and falls back to "shots" under the given folder when the variable
// is unset or empty; the folder is created with its parents, so grabToPng always has somewhere to
// write.
fs::path ShotDir(const fs::path& fallback)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    fs::path dir = v && *v ? fs::path(v) : fallback / "shots";
    fs::create_directories(dir);
    return dir;
}

// LayoutProblems results are compared with this empty list, so a window passes only when no
// problem is found.
const std::vector<std::string> kNoShots;

}  // namespace

TEST_F(MainwinTest, RenderWindowsAndCheckTheirLayout)
{
    const fs::path dir = ShotDir(app_);
    // processEvents lets the window lay out and paint before the grab. A failed grab stops the
    // test, and each PNG must be larger than 1000 bytes.
    auto shoot = [&](QWidget* w, const char* name) {
        w->show();
        QApplication::processEvents();
        ASSERT_TRUE(grabToPng(w, QString::fromStdString((dir / name).string()))) << name;
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
    };

    // A real start-up: the city database of the program folder is counted.
    WireMainwinHooks();
    mainform& start = form<mainform>();
    // More than 100 stations means start-up found and counted the city database.
    ASSERT_GT(Workflow().StationTotal, 100);
    // The count is formatted in the English locale, so 1234 shows as "1,234".
    EXPECT_EQ(start.Label8->text(), QString("SI and IP Units for %1 Cities Worldwide.")
                                        .arg(QLocale(QLocale::English).toString(Workflow().StationTotal)));
    shoot(&start, "startup.png");
    EXPECT_EQ(LayoutProblems(&start), kNoShots);

    start.unitnum_MouseDown(1);
    G().UnitsFlag = 1;
    start.continue_Click();
    mainmenu& m = form<mainmenu>();
    m.activate();
    // Step 2 names the stations that ship, as counted at start-up.
    EXPECT_EQ(m.weatherdata->text(), QString("2. Weather Data Selection                (%1-Int'l City Database)")
                                         .arg(QLocale(QLocale::English).toString(Workflow().StationTotal)));
    shoot(&m, "mainmenu-new.png");
    // Image2 1..21 and Image8 0 and 1 are passed as controls that take turns, so the overlaps
    // between them are not reported.
    std::set<const QWidget*> turns;
    for (int k = 1; k <= 21; ++k)
        turns.insert(&m.Image2(k));
    turns.insert(&m.Image8(0));
    turns.insert(&m.Image8(1));
    EXPECT_EQ(LayoutProblems(&m, turns, {m.Frame4}), kNoShots);

    // The small office sample opened: the window shows its code and units.
    OpenChannel(1, app_ / "sample" / "Small-Office-IP.inp", ChannelMode::Input);
    const ProjectReadResult read = ReadProject(G());
    ASSERT_TRUE(read.ok) << read.message;
    G().ProjectFilePath = (app_ / "sample" / "Small-Office-IP.inp").string();
    G().ProjectHasFile = 1;
    MainLink().projectOpened();  // as the open dialog does after reading
    G().NextStepHint = 1;
    m.activate();
    m.Timer1_Timer();
    ASSERT_NE(G().EnergyCode, CodeNumber::None);
    EXPECT_EQ(m.Label8->text().toStdString(), CodeName(G()) + " is specified.");
    EXPECT_EQ(m.Label13->text(), "Project Units = IP");
    EXPECT_FALSE(m.Code->isEnabled());
    EXPECT_TRUE(m.projectinformation->isEnabled());
    EXPECT_TRUE(m.executerun->isEnabled());
    shoot(&m, "mainmenu-project.png");
    EXPECT_EQ(LayoutProblems(&m, turns, {m.Frame4}), kNoShots);

    QuikTab1& q = form<QuikTab1>();
    shoot(&q, "quikpanel.png");
    EXPECT_EQ(LayoutProblems(&q), kNoShots);
    q.unload();

    ShowExitPrompt();
    warning& w = form<warning>();
    shoot(&w, "exitprompt.png");
    EXPECT_EQ(LayoutProblems(&w), kNoShots);
    // Cancel leaves the exit prompt without ending the session, so the economics window can still
    // be opened.
    w.Cancel_Click();

    m.economicsdata_Click();
    Economicsform& e = form<Economicsform>();
    e.activate();
    shoot(&e, "economics.png");
    EXPECT_EQ(LayoutProblems(&e), kNoShots);
    e.demand_Click();
    Demandcharge& d = form<Demandcharge>();
    // A demand and a charge are filled in so the shot shows the form with values.
    d.demandtext(0).setText("100");
    d.charge(0).setText("12.50");
    shoot(&d, "demandcharge.png");
    EXPECT_EQ(LayoutProblems(&d), kNoShots);
}

TEST(LayoutCheck, FindsOverlapsCutTextAndStrayControls)
{
    QWidget w;
    w.resize(200, 100);
    // Label a is 60 px wide, too narrow for its caption. Label b (x 50..80, y 15..35) crosses a (x
    // 10..70, y 10..30). Label c (x 180..220) runs past the 200 px parent. That gives three
    // problems, in the order checked below.
    auto* a = new QLabel("A caption far too long for its label", &w);
    a->setGeometry(10, 10, 60, 20);
    auto* b = new QLabel("B", &w);
    b->setGeometry(50, 15, 30, 20);
    auto* c = new QLabel("C", &w);
    c->setGeometry(180, 90, 40, 20);
    w.show();
    const std::vector<std::string> problems = LayoutProblems(&w);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("text does not fit: QLabel \"A caption", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("overlap: QLabel \"A caption", 0), 0u) << problems[1];
    EXPECT_EQ(problems[2].rfind("outside its parent: QLabel \"C\"", 0), 0u) << problems[2];
    // Controls that take turns may share their place.
    b->move(120, 40);
    c->move(10, 10);
    a->setText("A");
    EXPECT_EQ(LayoutProblems(&w, {a, c}), kNoShots);
}
