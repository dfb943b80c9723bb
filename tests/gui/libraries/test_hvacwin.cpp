// The HVAC catalog window: the code's fifteen systems, edits kept through a
// scroll, and OK writing only the listing.
#include "libtestenv.h"

#include "gui/base/grab.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/hvac.h"
#include "gui/project/channels.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class HvacWindowTest : public LibraryEnv {
protected:
    HvacWindowTest()
    {
        std::vector<std::string> lines = {"t", "h", "----"};
        for (int i = 1; i <= 15; ++i)
            lines.push_back(std::to_string(i) + ",\"System " + std::to_string(i) +
                            "\",\"CV\",\"NR\",.50,125,10,3,55,13,600,10,\"Gas\",1,.8");
        dir_.write("codes/HVAC-Eff-90.txt", CrLfLines(lines));
        std::filesystem::create_directories(dir_.path() / "temp");
        g().EnergyCode = 1;
        g().ProjectTitle = "Test office";
    }
};

}  // namespace

TEST_F(HvacWindowTest, NoEnergyCodeReadsNothing)
{
    g().EnergyCode = 0;
    ShowHvacCatalog();
    EXPECT_FALSE(isLoaded<hvac>());
    EXPECT_EQ(dialogs_.messages().back().title, "Missing specifications.");
    QApplication::processEvents();
    EXPECT_EQ(link_.shown, 1);
}

TEST_F(HvacWindowTest, ShowsTheSystemsAndKeepsEditsThroughScrolling)
{
    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    EXPECT_EQ(w.caption(), "HVAC SYSTEM SELECTIONS -- Test office");
    EXPECT_EQ(w.grid->text(14, 1), "System 15");
    EXPECT_EQ(w.grid->text(0, 4), "0.5");
    EXPECT_EQ(w.grid->text(15, 1), "");
    w.grid->setText(0, 5, "12");
    w.envscroll->setValue(12);
    EXPECT_EQ(w.grid->text(0, 1), "System 12");
    EXPECT_EQ(w.grid->text(4, 1), "");
    w.envscroll->setValue(1);
    EXPECT_EQ(w.grid->text(0, 5), "12");

    // Only typed numbers count as an edit; OK without one just closes.
    w.OK_Click();
    EXPECT_FALSE(isLoaded<hvac>());
    EXPECT_EQ(link_.shown, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "codes/tcool9.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "temp/tcool9.dat"));
}

TEST_F(HvacWindowTest, OkAfterEditsWritesTheListingAndSaysSo)
{
    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    w.grid->box(0, 5).setFocus();
    QTest::keyClick(&w.grid->box(0, 5), Qt::Key_A);
    EXPECT_EQ(w.HvacEdited, 0);
    EXPECT_EQ(dialogs_.messages().back().text, "You should use numerical value.");
    w.grid->box(0, 5).end(false);
    QTest::keyClick(&w.grid->box(0, 5), Qt::Key_5);
    EXPECT_EQ(w.HvacEdited, 1);
    dialogs_.queueAnswer(msg::Yes);
    w.OK_Click();
    EXPECT_TRUE(isLoaded<hvac>());
    EXPECT_EQ(dialogs_.messages().back().title, "Update HVAC System Database");
    EXPECT_NE(dialogs_.messages().back().text.indexOf("listing"), -1);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "codes/tcool9.dat"));
    EXPECT_NE(dialogs_.messages().back().text.indexOf("tcool9.dat"), -1);
    EXPECT_EQ(dialogs_.messages().back().text.indexOf("database has been updated"), -1);
    const std::string listing = ReadFileBytes(dir_.path() / "temp/tcool9.dat");
    EXPECT_NE(listing.find("System 1 "), std::string::npos);
    EXPECT_NE(listing.find("105"), std::string::npos);  // the edited SEER
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{});
    if (const char* d = std::getenv("KORVELT_SCREENSHOT_DIR"); d && *d)
        grabToPng(&w, QString("%1/hvac-catalog.png").arg(d));
    w.OK_Click();  // nothing edited since: closes
    EXPECT_FALSE(isLoaded<hvac>());
}

// The shipped efficiency table: its texts fit their centred columns, the
// code line has the code's colour and Help holds the tutorial.
TEST_F(HvacWindowTest, ShippedTextsFitAndScreenshot)
{
    const auto shipped = std::filesystem::path(KORVELT_DATA_DIR) / "Codes" / "HVAC-Eff-90.txt";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
    dir_.write("codes/HVAC-Eff-90.txt", ReadFileBytes(shipped));
    g().EnergyCode = 2;
    g().ProjectCaptionName = "office.inp";
    std::vector<std::pair<std::string, QString>> helpShown;
    LibraryHelp() = [&helpShown](const char* file, const QString& caption) { helpShown.emplace_back(file, caption); };

    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    w.show();
    QApplication::processEvents();
    bool sawLongest = false;
    for (int r = 0; r < 15; ++r)
        for (int c : {2, 9}) {
            QLineEdit& box = w.grid->box(r, c);
            const QString text = box.text();
            sawLongest = sawLongest || text == "VAV,CW,CT,FF" || text == "Gas Boiler HW";
            EXPECT_LE(box.fontMetrics().horizontalAdvance(text) + 8, box.width())
                << "row " << r << " column " << c << ": " << text.toStdString();
        }
    EXPECT_TRUE(sawLongest);
    EXPECT_NE(w.code->styleSheet().indexOf("rgb(255, 0, 255)"), -1) << w.code->styleSheet().toStdString();

    QAction* tutorial = nullptr;
    for (QAction* top : w.menuBar()->actions())
        if (top->text() == "Help" && top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == "Tutorial")
                    tutorial = a;
    ASSERT_NE(tutorial, nullptr);
    tutorial->trigger();
    ASSERT_EQ(helpShown.size(), 1u);
    EXPECT_EQ(helpShown[0].first, "\\Helpinfo\\Help20-9.txt");
    EXPECT_EQ(helpShown[0].second, "HVAC SYSTEM SELECTIONS -- office.inp");
    LibraryHelp() = nullptr;

    EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{});
    if (const char* d = std::getenv("KORVELT_SCREENSHOT_DIR"); d && *d) {
        EXPECT_TRUE(grabToPng(&w, QString("%1/hvac-catalog-shipped.png").arg(d)));
    }
}
