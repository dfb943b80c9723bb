// Renders the windows of this folder to PNG files for review (scripts/
// screenshots sets KORVELT_SCREENSHOT_DIR), and checks that the main
// window's controls do not overlap at the default size.
#include "mainwin_fixture.h"

#include "gui/base/grab.h"
#include "gui/mainwin/quiktab.h"

#include <QApplication>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

fs::path ShotDir(const fs::path& fallback)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    fs::path dir = v && *v ? fs::path(v) : fallback / "shots";
    fs::create_directories(dir);
    return dir;
}

// The state a loaded project leaves: code, location, type, sketch and zones.
void LikeALoadedProject(ProjectGlobals& g, mainmenu& m)
{
    m.EnergyStandard_Click(3);
    g.ProjectTitle = "Small Office";
    g.ProjectFilePath = "Small-Office-IP.inp";
    g.ProjectHasFile = 1;
    g.ClimateZone = "4 A";
    g.BuildingType = 26;
    g.StepDone = {0, 1, 1, 1, 1, 1, 1};
    m.zonedescription->setEnabled(true);
    m.Image5->setEnabled(true);
    m.activate();
}

}  // namespace

TEST_F(MainwinTest, RenderWindowsAndCheckTheMainLayout)
{
    const fs::path dir = ShotDir(app_);
    mainform& start = form<mainform>();
    start.show();
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&start, QString::fromStdString((dir / "startup.png").string())));

    start.unitnum_MouseDown(1);
    G().UnitsFlag = 1;
    start.continue_Click();
    mainmenu& m = form<mainmenu>();
    m.activate();
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&m, QString::fromStdString((dir / "mainmenu-new.png").string())));

    LikeALoadedProject(G(), m);
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&m, QString::fromStdString((dir / "mainmenu-project.png").string())));

    QuikTab1& q = form<QuikTab1>();
    q.show();
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&q, QString::fromStdString((dir / "quikpanel.png").string())));

    for (const char* name : {"startup.png", "mainmenu-new.png", "mainmenu-project.png", "quikpanel.png"})
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;

    // No two visible controls of the client area overlap, apart from the
    // toolbar band under its buttons and pictures that take turns.
    std::vector<QWidget*> parts;
    for (QObject* o : m.client()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isVisibleTo(m.client()) && w != m.Frame4)
            parts.push_back(w);
    }
    auto takesTurns = [&](QWidget* a, QWidget* b) {
        auto frame = [&](QWidget* w) {
            for (int k = 1; k <= 21; ++k)
                if (w == &m.Image2(k))
                    return true;
            return false;
        };
        auto badge = [&](QWidget* w) { return w == &m.Image8(0) || w == &m.Image8(1); };
        return (frame(a) && frame(b)) || (badge(a) && badge(b));
    };
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            if (takesTurns(parts[i], parts[j]))
                continue;
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << parts[i]->metaObject()->className() << " " << parts[i]->geometry().x() << ","
                << parts[i]->geometry().y() << " and " << parts[j]->metaObject()->className() << " "
                << parts[j]->geometry().x() << "," << parts[j]->geometry().y();
        }
    // Every step caption fits its label.
    for (QLabel* l : {static_cast<QLabel*>(m.CodeStatus), static_cast<QLabel*>(m.weatherdata),
                      static_cast<QLabel*>(m.executerun)})
        EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
}
