// The sketch window offscreen: start-up, drawing with the mouse, typing in
// the side panel, leaving with a conversion; and screenshots for review
// (KORVELT_SCREENSHOT_DIR names their folder).
#include "drawformtest.h"

#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/grab.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/sketch/drawform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class DrawFormTest : public DrawFormFixture {
protected:
    DrawFormTest()
    {
        g_->ProjectTitle = "Two-level office";
    }

    void PickZone(DrawForm& f, int zone) { PickZoneOnCanvas(f, zone); }
    void Type(QWidget* box, const QString& keys)
    {
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }

    // A building of two levels: three zones below, two above on part of it.
    void DrawTwoLevels(DrawForm& f)
    {
        f.znname[0]->setText("Offices");
        f.editor().setName(1, "Offices");
        Drag(f, 100, 400, 400, 200);
        PickZone(f, 2);
        Drag(f, 400, 400, 600, 200);
        PickZone(f, 3);
        Drag(f, 100, 200, 600, 120);
        f.LevUp_Click();  // adds level 2 (scripted Yes)
        f.editor().eraseWindow();
        Drag(f, 90, 410, 610, 110);
        PickZone(f, 4);
        Drag(f, 100, 400, 350, 200);
        PickZone(f, 5);
        Drag(f, 350, 400, 600, 200);
    }
};

TEST_F(DrawFormTest, OpensDrawsAndLeavesWithZones)
{
    DrawForm& f = form<DrawForm>();
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.caption(), "KORVELT Building Sketch:... Two-level office  ");
    EXPECT_EQ(f.Level->text(), "Level= 1");
    EXPECT_EQ(f.Stories->text(), "Stories= 1");
    EXPECT_EQ(f.gridsize->text(), "2");
    EXPECT_EQ(f.Text1->text(), "Grid Size (Feet)");
    EXPECT_EQ(f.znname[13]->text(), " Zone 1-14");

    DrawTwoLevels(f);
    EXPECT_EQ(f.Level->text(), "Level= 2");
    EXPECT_EQ(f.Stories->text(), "Stories= 2");
    // Level 1: 1400 cells; level 2: 1000 cells, 4 sq.ft each.
    EXPECT_EQ(f.BldgArea->text(), "BldArea= 9600");

    // Typing into the floors box of level 2: a letter is shown and counts
    // nothing; << Back names the box.
    f.num_floors->selectAll();
    Type(f.num_floors, "x3");
    EXPECT_EQ(f.num_floors->text(), "x3");
    EXPECT_EQ(f.Stories->text(), "Stories= 2");
    f.Exit_Click();
    ASSERT_TRUE(isLoaded<DrawForm>());
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_NE(dialogs_.messages().back().text.toStdString().find("Num.Flrs./ Level box of level 2: \"x3\""),
              std::string::npos)
        << dialogs_.messages().back().text.toStdString();
    f.num_floors->selectAll();
    Type(f.num_floors, "3");
    EXPECT_EQ(f.num_floors->text(), "3");
    EXPECT_EQ(f.Stories->text(), "Stories= 4");
    EXPECT_EQ(f.BldgArea->text(), "BldArea= 17600");

    f.Exit_Click();
    EXPECT_EQ(main_.shown, 1);
    EXPECT_FALSE(isLoaded<DrawForm>());
    EXPECT_EQ(g_->ZoneCount, 5);
    EXPECT_EQ(g_->ZoneFileIds[1], "1-1");
    EXPECT_EQ(g_->ZoneLabels[1], "Offices         ");
    EXPECT_EQ(g_->ZoneFileIds[5], "2-5");
    EXPECT_EQ(g_->ZoneFloorMultipliers[5], 3);
    EXPECT_FLOAT_EQ(g_->BuildingFloorArea, 17600);
    for (const char* key : {"1-1", "1-2", "1-3", "2-4", "2-5"})
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / "temp" / (std::string("temp") + key + ".zon"))) << key;
    const std::string sketch = TempDir::read(dir_.path() / "sketch" / "bld_mtx.all");
    EXPECT_EQ(std::count(sketch.begin(), sketch.end(), '\n'), 182);
    EXPECT_NE(sketch.find("No. of Flrs : 3"), std::string::npos);

    // Opened again, the sketch comes back as it was left.
    DrawForm& again = form<DrawForm>();
    EXPECT_EQ(again.Stories->text(), "Stories= 4");
    EXPECT_EQ(again.BldgArea->text(), "BldArea= 17600");
    EXPECT_EQ(again.znname[0]->text(), "Offices");
}

TEST_F(DrawFormTest, ClosingFromTheTitleBarBringsBackTheMainWindow)
{
    DrawForm& f = form<DrawForm>();
    f.show();
    f.close();
    EXPECT_FALSE(isLoaded<DrawForm>());
    EXPECT_EQ(main_.shown, 1);
    EXPECT_EQ(g_->ZoneCount, 0);
}

// Zone names are kept in the project's single-byte code page: a name with
// a euro sign or an accent reaches the editor as those bytes, not as "?".
TEST_F(DrawFormTest, ZoneNamesKeepTheirCodePageCharacters)
{
    DrawForm& f = form<DrawForm>();
    f.show();
    f.znname[0]->setText(QString::fromUtf8("Caf\u00e9 \u20ac"));
    emit f.znname[0]->textEdited(f.znname[0]->text());
    EXPECT_EQ(f.editor().panel.names[1], "Caf\xe9 \x80");
    f.close();
}

TEST_F(DrawFormTest, RenderTheSketchWindow)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const std::filesystem::path shots = v && *v ? std::filesystem::path(v)
                                                        : std::filesystem::path(KORVELT_APP_DIR_BUILT).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    DrawForm& f = form<DrawForm>();
    f.resize(1400, 860);
    f.show();
    QApplication::processEvents();
    DrawTwoLevels(f);
    f.Rotation->setText("30");
    f.Redraw->trigger();  // the outline of level 1 under level 2
    QApplication::processEvents();
    const auto upper = shots / "sketch-level2.png";
    ASSERT_TRUE(grabToPng(&f, QString::fromStdString(upper.string())));
    f.LevDn_Click();
    QApplication::processEvents();
    const auto lower = shots / "sketch-level1.png";
    ASSERT_TRUE(grabToPng(&f, QString::fromStdString(lower.string())));
    EXPECT_GT(std::filesystem::file_size(upper), 1000u);
    EXPECT_GT(std::filesystem::file_size(lower), 1000u);
}

}  // namespace
