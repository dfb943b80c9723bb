// The 3D view window offscreen: opening from the sketch, the corner boxes
// and sliders, the transparent view, printing and saving; renders of a
// sample building for review (KORVELT_SCREENSHOT_DIR names their folder).
#include "common/layoutcheck.h"
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/grab.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketcheditor.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/view3dform.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

ZoneRect Rect(float l, float t, float r, float b)
{
    ZoneRect z;
    z.nameX = static_cast<int>(l) + 10;
    z.nameY = static_cast<int>(t) - 10;
    z.left = l;
    z.top = t;
    z.right = r;
    z.bottom = b;
    return z;
}

class View3dTest : public ::testing::Test {
protected:
    View3dTest() : app_(dir_.path()), scope_(dialogs_)
    {
        // A sample building: level 1 of two floors with three zones, one at
        // the west edge of the grid; level 2 of one floor with two zones.
        ProjectGlobals& g = *g_;
        g.UnitsFlag = 1;
        g.LevelCount = 2;
        g.LevelFloors[1] = 2;
        g.LevelRoomHeights[1] = 10;
        g.LevelFloors[2] = 1;
        g.LevelRoomHeights[2] = 12;
        g.SizerWindowPercent[0] = 30;
        g.SizerWindowPercent[2] = 40;
        SketchState& s = kept<SketchState>();
        s = SketchState{};
        s.gridSize = 2;
        s.rects[1][1] = Rect(0, 400, 200, 200);
        s.rects[1][2] = Rect(200, 400, 500, 200);
        s.rects[1][3] = Rect(200, 200, 500, 120);
        s.rects[2][4] = Rect(200, 400, 350, 200);
        s.rects[2][5] = Rect(350, 400, 500, 200);
        s.levelHeights[1] = 20;
        s.levelHeights[2] = 12;
    }
    ~View3dTest() override
    {
        FormRegistry::unloadAll();
        CloseAllChannels();
    }

    std::filesystem::path shots() const
    {
        const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
        const auto dir = v && *v ? std::filesystem::path(v)
                                 : std::filesystem::path(KORVELT_APP_DIR_BUILT).parent_path() / "shots";
        std::filesystem::create_directories(dir);
        return dir;
    }

    static bool Marked(const ClickLabel* l) { return l->palette().color(QPalette::Window) == QColor(255, 0, 255); }

    TempDir dir_;
    AppDirOverride app_;
    ScopedGlobals g_;
    ScriptedDialogs dialogs_;
    DialogScope scope_;
};

TEST_F(View3dTest, OpensFromCornerLLAndKeepsWestEdgeZones)
{
    View3D_Click();
    Isometric* w = loadedForm<Isometric>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->caption(), "3D-View:... " + QString::fromStdString(g_->ProjectTitle) + "  " +
                                QString::fromStdString(g_->CodeCaption));
    EXPECT_EQ(w->ZRotation->value(), 45);
    EXPECT_EQ(w->VScrollX->value(), 50);
    EXPECT_EQ(w->VScrollY->value(), 15);
    EXPECT_EQ(w->VScrollZ->value(), 40);
    EXPECT_EQ(w->xWeight->text(), "50");
    EXPECT_EQ(w->yWeight->text(), "15");
    EXPECT_EQ(g_->ViewCorner, kCornerLL);
    EXPECT_TRUE(Marked(w->View[4]));
    EXPECT_FALSE(Marked(w->View[1]));
    EXPECT_NEAR(g_->Angle90, 1.5707964, 1e-6);

    // The zone at the west edge keeps its name position, so it stays in the
    // view and in the level file written later.
    EXPECT_NE(kept<SketchState>().rects[1][1].nameX, 0);
    EXPECT_FALSE(w->picture->canvas().primitives().empty());
    EXPECT_EQ(korvelt::testing::LayoutProblems(w), std::vector<std::string>{});
}

TEST_F(View3dTest, SliderWrapsAndCornerPresets)
{
    View3D_Click();
    Isometric& w = *loadedForm<Isometric>();
    struct Case { int slider, azimuth, corner, x, y; };
    const Case cases[] = {
        {-1, 359, kCornerUL, 80, 70},
        {361, 1, kCornerLL, 50, 15},
        {89, 89, kCornerLL, 50, 15},
        {90, 90, kCornerLR, 110, 100},   // the drawing agrees with the marked box
        {180, 180, kCornerUR, 60, 0},
        {270, 270, kCornerUL, 80, 70},
        {360, 360, kCornerUL, 80, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        w.ZRotation->setValue(c.slider);
        EXPECT_EQ(w.ZRotation->value(), c.azimuth);
        EXPECT_EQ(g_->ViewCorner, c.corner);  // the corner the renderer used
        EXPECT_TRUE(Marked(w.View[static_cast<std::size_t>(c.corner)]));
        EXPECT_EQ(w.VScrollX->value(), c.x);
        EXPECT_EQ(w.VScrollY->value(), c.y);
    }
}

TEST_F(View3dTest, CornerBoxesSlidersAndToggle)
{
    View3D_Click();
    Isometric& w = *loadedForm<Isometric>();
    w.View[2]->click();
    EXPECT_EQ(w.ZRotation->value(), 225);
    EXPECT_EQ(g_->ViewCorner, kCornerUR);
    // Clicking the marked box again redraws and keeps the weights.
    w.VScrollX->setValue(77);
    w.VScrollY->setValue(-40);
    EXPECT_EQ(w.xWeight->text(), "77");
    w.View[2]->click();
    EXPECT_EQ(w.VScrollX->value(), 77);
    EXPECT_EQ(w.VScrollY->value(), -40);

    // The vertical position: higher values put the picture lower.
    auto lowest = [&] {
        double y = -1e9;
        for (const Primitive& p : w.picture->canvas().primitives())
            for (const QPointF& pt : p.points)
                y = std::max(y, pt.y());
        return y;
    };
    w.VScrollZ->setValue(20);
    EXPECT_FLOAT_EQ(g_->ViewZWeight, 1);
    const double high = lowest();
    w.VScrollZ->setValue(60);
    EXPECT_GT(lowest(), high);

    auto fills = [&] {
        int n = 0;
        for (const Primitive& p : w.picture->canvas().primitives())
            n += p.kind == Primitive::Kind::Polygon;
        return n;
    };
    EXPECT_GT(fills(), 0);
    w.TPV1->trigger();
    EXPECT_EQ(fills(), 0);
    w.TPV1->trigger();
    EXPECT_GT(fills(), 0);

    // Close only hides; the next opening returns to corner LL.
    w.Close3D->trigger();
    EXPECT_FALSE(w.isVisible());
    View3D_Click();
    EXPECT_EQ(loadedForm<Isometric>(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ZRotation->value(), 45);
}

TEST_F(View3dTest, MessagesPrintAndSave)
{
    View3D_Click();
    Isometric& w = *loadedForm<Isometric>();
    w.IsoAdj->click();
    w.VertAdj->click();
    w.About3D->trigger();
    const auto shown = dialogs_.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "Image improvements are possible.");
    EXPECT_TRUE(shown[0].text.startsWith("If the 3D image appears"));
    EXPECT_EQ(shown[1].title, "Vertical position can be improved.");
    EXPECT_EQ(shown[2].title, "About 3D.");
    EXPECT_TRUE(shown[2].text.contains("LR=Lower Right.\r\n\r\nIf you want"));

    // Cancel in the print dialog prints nothing; a confirmed one prints.
    const auto pdf = dir_.path() / "drawing.pdf";
    dialogs_.queuePrintToPdf("");
    w.PrintDWG->trigger();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    dialogs_.queuePrintToPdf(QString::fromStdString(pdf.string()));
    w.PrintDWG->trigger();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);

    // Save opens the sketch save dialog for a picture of this window only.
    w.SaveDWG->trigger();
    SaveForm& save = *loadedForm<SaveForm>();
    EXPECT_EQ(g_->SaveDialogSource, 1);
    EXPECT_TRUE(save.Option1(2).isChecked());
    EXPECT_FALSE(save.Option1(1).isEnabled());
    const auto jpg = dir_.path() / "house.jpg";
    save.FilenameBox->setText(QString::fromStdString(jpg.string()));
    save.okbutton_Click();
    EXPECT_FALSE(isLoaded<SaveForm>());
    ASSERT_TRUE(std::filesystem::exists(jpg)) << jpg;
    QImageReader reader(QString::fromStdString(jpg.string()));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), w.picture->canvas().picture().size());
}

TEST_F(View3dTest, SketchWindowMenuOpensTheView)
{
    DrawForm& f = form<DrawForm>();
    f.show();
    EXPECT_EQ(f.View3D->text(), "&3D-View");
    f.View3D->trigger();
    ASSERT_NE(loadedForm<Isometric>(), nullptr);
    EXPECT_TRUE(loadedForm<Isometric>()->isVisible());
}

TEST_F(View3dTest, RenderSampleBuilding)
{
    View3D_Click();
    Isometric& w = *loadedForm<Isometric>();
    w.resize(1500, 1000);
    QApplication::processEvents();
    w.VScrollZ->setValue(70);  // the picture lower, whole in the window
    const auto dir = shots();
    auto shoot = [&](const char* name) {
        w.ViewNow();
        QApplication::processEvents();
        const auto path = dir / name;
        ASSERT_TRUE(grabToPng(&w, QString::fromStdString(path.string()))) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    };
    shoot("view3d-ll-solid.png");
    w.View[1]->click();
    w.VScrollZ->setValue(100);  // this corner's picture stands higher
    shoot("view3d-ul-solid.png");
    w.VScrollZ->setValue(70);
    w.View[3]->click();
    w.TPV1->trigger();
    shoot("view3d-lr-transparent.png");
}

TEST_F(View3dTest, FitsAWorkAreaOf1366By768WithItsTitleBar)
{
    // A laptop screen with a task bar: the window with its title bar (30)
    // and frame (6) inside the work area.
    const QRect work(0, 0, 1366, 728);
    const QRect r = View3dClientRect(work, 30, 6, 700);
    EXPECT_GE(r.top() - 30, work.top());
    EXPECT_LE(r.bottom() + 6, work.bottom());
    EXPECT_GE(r.left() - 6, work.left());
    EXPECT_LE(r.right() + 6, work.right());
    EXPECT_EQ(r.width(), 1366 * 85 / 100);
    // A menu bar wider than the screen still leaves the window on it.
    const QRect wide = View3dClientRect(QRect(0, 0, 800, 600), 30, 6, 900);
    EXPECT_LE(wide.right() + 6, 799);
    EXPECT_GE(wide.left() - 6, 0);

    // The window itself, on the test screen.
    View3D_Click();
    Isometric& w = *loadedForm<Isometric>();
    const QRect avail = w.screen()->availableGeometry();
    EXPECT_GT(w.geometry().top(), avail.top());  // room for the title bar
    EXPECT_LE(w.geometry().bottom(), avail.bottom());
    EXPECT_LE(w.geometry().right(), avail.right());
}

// A plan drawn in the upper part of the grid opens whole, its top in view,
// with the slider where it starts.
TEST_F(View3dTest, RenderSampleBuildingDrawnHighOnTheGrid)
{
    SketchState& s = kept<SketchState>();
    s = SketchState{};
    s.gridSize = 2;
    s.rects[1][1] = Rect(100, 600, 400, 480);
    s.rects[1][2] = Rect(400, 600, 700, 500);
    s.rects[2][1] = Rect(100, 600, 400, 480);
    View3D_Click();
    Isometric& w = *loadedForm<Isometric>();
    EXPECT_EQ(w.VScrollZ->value(), 40);
    QApplication::processEvents();
    const auto dir = shots();
    for (int corner : {4, 1, 2, 3}) {
        SCOPED_TRACE(corner);
        w.View[static_cast<std::size_t>(corner)]->click();
        QApplication::processEvents();
        const auto& prims = w.picture->canvas().primitives();
        ASSERT_FALSE(prims.empty());
        double top = 1e9;
        for (const Primitive& p : prims)
            for (const QPointF& pt : p.points)
                top = std::min(top, pt.y());
        EXPECT_GE(top, 0.0);
        if (corner == 4) {
            const auto path = dir / "view3d-upper-plan.png";
            ASSERT_TRUE(grabToPng(&w, QString::fromStdString(path.string()))) << path;
        }
    }
}

}  // namespace

namespace {

TEST(View3dRules, SketchBoxesFromTheProject)
{
    ScopedGlobals scoped;
    ProjectGlobals& g = *scoped;
    SketchState s;
    g.LevelCount = 60;  // more than the zone tables hold
    for (int L = 1; L <= 60; ++L) {
        g.LevelFloors[L] = 1;
        g.LevelRoomHeights[L] = 3.5f;
        s.levelHeights[L] = 3.5f;
    }
    s.rects[50][2] = ZoneRect{10, 10, 0, 100, 100, 0};
    g.UnitsFlag = 2;
    const BoxSketch b = SketchBoxes(g, s, 1);
    ASSERT_EQ(b.levels.size(), 50u);
    EXPECT_EQ(b.levels[49].zones[2].right, 100);
    EXPECT_FLOAT_EQ(static_cast<float>(b.buildingHeight), 60 * 3.5f);  // the height counts every level
    EXPECT_EQ(b.unitsFlag, 2);
    EXPECT_EQ(b.gridSize, 1);

    g.LevelCount = -1;  // nothing to draw rather than a bad index
    EXPECT_TRUE(SketchBoxes(g, s, 1).levels.empty());
}

TEST(View3dRules, WrapAndPresets)
{
    EXPECT_EQ(WrapAzimuth(-1), 359);
    EXPECT_EQ(WrapAzimuth(361), 1);
    EXPECT_EQ(WrapAzimuth(0), 0);
    EXPECT_EQ(WrapAzimuth(360), 360);
    const int azimuths[] = {0, 315, 225, 135, 45};
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(CornerBoxAzimuth(c), azimuths[c]);
    EXPECT_EQ(CornerPreset(kCornerLR).x, 110);
    EXPECT_EQ(CornerPreset(kCornerLR).y, 100);
    EXPECT_EQ(NoPrinterText(), "No printers were found -- printing not available until printer is installed. Save the "
                               "drawing as a JPEG file and print it later.");
}

}  // namespace
