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
        // The fixture's catalog file holds three leading lines and then fifteen comma-separated
        // system rows, 1 to 15, which differ only in their number and name; it is written under
        // codes/ in the test directory.
        dir_.write("codes/HVAC-Eff-90.txt", CrLfLines(lines));
        // The temp directory is where OK's listing, tcool9.dat, is expected to appear.
        std::filesystem::create_directories(dir_.path() / "temp");
        // A nonzero energy code lets ShowHvacCatalog read the file; NoEnergyCodeReadsNothing sets
        // it to 0 to see the refusal.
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
    // The refusal still ends, once queued events run, with exactly one showing recorded by link_,
    // the same count an unedited OK leaves.
    EXPECT_EQ(link_.shown, 1);
}

TEST_F(HvacWindowTest, ShowsTheSystemsAndKeepsEditsThroughScrolling)
{
    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    EXPECT_EQ(w.caption(), "HVAC SYSTEM SELECTIONS -- Test office");
    EXPECT_EQ(w.grid->text(14, 1), "System 15");
    // The file's ".50" is shown as the number "0.5", not as written.
    EXPECT_EQ(w.grid->text(0, 4), "0.5");
    // Only 15 systems exist, so grid row 15 stays blank.
    EXPECT_EQ(w.grid->text(15, 1), "");
    w.grid->setText(0, 5, "12");
    // At scroll value 12, grid row 0 shows System 12, rows 0 to 3 show systems 12 to 15, and row 4
    // is blank.
    w.envscroll->setValue(12);
    EXPECT_EQ(w.grid->text(0, 1), "System 12");
    EXPECT_EQ(w.grid->text(4, 1), "");
    w.envscroll->setValue(1);
    // The SEER set on system 1 before scrolling is still there once system 1 is back on top.
    EXPECT_EQ(w.grid->text(0, 5), "12");

    // Only typed numbers count as an edit; OK without one just closes.
    w.OK_Click();
    EXPECT_FALSE(isLoaded<hvac>());
    EXPECT_EQ(link_.shown, 1);
    // Neither the codes directory nor temp gets a listing when nothing was typed.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "codes/tcool9.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "temp/tcool9.dat"));
}

TEST_F(HvacWindowTest, OkAfterEditsWritesTheListingAndSaysSo)
{
    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    w.grid->box(0, 5).setFocus();
    // The cursor goes to the end of the SEER text "10", so the key is appended and gives "10a".
    w.grid->box(0, 5).end(false);
    // A key the column cannot take is kept as typed and refused at OK.
    QTest::keyClick(&w.grid->box(0, 5), Qt::Key_A);
    EXPECT_EQ(w.grid->text(0, 5), "10a");
    // Typing sets HvacEdited even when the text is not a number.
    EXPECT_EQ(w.HvacEdited, 1);
    w.OK_Click();
    // A refused OK leaves the window open, and its message names the box and quotes the text.
    EXPECT_TRUE(isLoaded<hvac>());
    EXPECT_NE(dialogs_.messages().back().text.indexOf("Cooling SEER box: \"10a\""), -1)
        << dialogs_.messages().back().text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "temp/tcool9.dat"));
    QTest::keyClick(&w.grid->box(0, 5), Qt::Key_Backspace);
    // Backspace removes the "a" and the 5 is appended, so the SEER becomes "105".
    QTest::keyClick(&w.grid->box(0, 5), Qt::Key_5);
    EXPECT_EQ(w.HvacEdited, 1);
    // Yes answers the update question. The message that follows speaks of the listing and names
    // tcool9.dat, which is written only under temp.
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
    // LayoutProblems reports overlaps or clipping, and an empty list means none.
    EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{});
    // A screenshot is taken only when the environment variable is set and not empty.
    if (const char* d = std::getenv("KORVELT_SCREENSHOT_DIR"); d && *d)
        grabToPng(&w, QString("%1/hvac-catalog.png").arg(d));
    w.OK_Click();  // nothing edited since: closes
    EXPECT_FALSE(isLoaded<hvac>());
}

// Keys typed into a listed column are kept as typed; OK refuses, naming the
// box and writing nothing, what the listing would not hold as shown.
TEST_F(HvacWindowTest, OkRefusesByNameWhatTheListingCannotHold)
{
    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    struct Case {
        int col;
        std::string typed;
        const char* named;  // what the message names
    };
    // Each case is refused by OK. "-5" is reported as negative but "--5" as not a number, and the
    // 60-letter description is refused by name.
    const Case cases[] = {
        {HvStpres, "1,5", "St. Press. (in. w.g.) box: \"1,5\""},
        {HvSeer, "1e3", "Cooling SEER box: \"1e3\""},
        {HvTemp, "", "Supply Temp (F) box: the box is empty"},
        {HvFcost, "9999999999", "First Cost ($/ton) box: \"9999999999\""},
        {HvSeer, "-5", "Cooling SEER box: \"-5\" cannot be negative"},  // a number, not "not a number"
        {HvMcost, "--5", "Maint. Cost ($/ton) box: \"--5\" is not a number"},
        {HvDes, std::string(60, 'N'), "Description box"},
        {HvId, "12", "ID # box: \"12\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit& box = w.grid->box(0, c.col);
        // The original text is put back at the end of each case, so the next case starts from a
        // row that OK would accept.
        const QString kept = box.text();
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QString::fromStdString(c.typed));
        EXPECT_EQ(box.text().toStdString(), c.typed);
        // Clearing the dialogs makes the single-message check cover only this OK.
        dialogs_.clear();
        w.OK_Click();
        ASSERT_TRUE(isLoaded<hvac>());
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        // The message names the system by its number, then the column's box.
        EXPECT_NE(dialogs_.messages()[0].text.indexOf("system 1, the " + QString(c.named)), -1)
            << dialogs_.messages()[0].text.toStdString();
        EXPECT_FALSE(std::filesystem::exists(dir_.path() / "temp/tcool9.dat"));
        box.setText(kept);
    }
}

// A description typed alone is an edit that OK lists; the columns the
// listing has no place for show the table and take no key.
TEST_F(HvacWindowTest, TypedDescriptionIsListedAndUnlistedColumnsTakeNoKey)
{
    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    // These four columns show values but refuse keys, so the text stays unchanged and HvacEdited
    // stays 0.
    for (int col : {HvFeature, HvBldApp, HvHeater, HvHtcop}) {
        QLineEdit& box = w.grid->box(0, col);
        const QString kept = box.text();
        box.setFocus();
        QTest::keyClicks(&box, "9");
        EXPECT_EQ(box.text(), kept) << col;
    }
    EXPECT_EQ(w.HvacEdited, 0);
    // Grid row 2 is system 3, whose description is replaced in full by "Plant B".
    QLineEdit& des = w.grid->box(2, HvDes);
    des.setFocus();
    des.selectAll();
    QTest::keyClicks(&des, "Plant B");
    dialogs_.queueAnswer(msg::Yes);
    w.OK_Click();
    ASSERT_TRUE(isLoaded<hvac>());
    EXPECT_EQ(dialogs_.messages().front().title, "Update Database");
    const std::string listing = ReadFileBytes(dir_.path() / "temp/tcool9.dat");
    EXPECT_NE(listing.find("      3   Plant B "), std::string::npos) << listing;
    // The listing carries the typed description instead of the file's "System 3".
    EXPECT_EQ(listing.find("System 3"), std::string::npos);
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
    // The help viewer is replaced with a recorder, which is reset at the end so that later tests
    // see none.
    LibraryHelp() = [&helpShown](const char* file, const QString& caption) { helpShown.emplace_back(file, caption); };

    ShowHvacCatalog();
    hvac& w = *loadedForm<hvac>();
    w.show();
    QApplication::processEvents();
    bool sawLongest = false;
    // Columns 2 and 9 of every row must fit their text with 8 pixels to spare.
    for (int r = 0; r < 15; ++r)
        for (int c : {2, 9}) {
            QLineEdit& box = w.grid->box(r, c);
            const QString text = box.text();
            // sawLongest confirms that the shipped file really holds these longest texts, so the
            // width check means something.
            sawLongest = sawLongest || text == "VAV,CW,CT,FF" || text == "Gas Boiler HW";
            EXPECT_LE(box.fontMetrics().horizontalAdvance(text) + 8, box.width())
                << "row " << r << " column " << c << ": " << text.toStdString();
        }
    EXPECT_TRUE(sawLongest);
    EXPECT_NE(w.code->styleSheet().indexOf("rgb(255, 0, 255)"), -1) << w.code->styleSheet().toStdString();

    QAction* tutorial = nullptr;
    // The Tutorial action is looked for only inside the menu-bar entry titled "Help".
    for (QAction* top : w.menuBar()->actions())
        if (top->text() == "Help" && top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == "Tutorial")
                    tutorial = a;
    ASSERT_NE(tutorial, nullptr);
    tutorial->trigger();
    ASSERT_EQ(helpShown.size(), 1u);
    EXPECT_EQ(helpShown[0].first, "\\Helpinfo\\Help20-9.txt");
    // The help caption is built from ProjectCaptionName, not from the title.
    EXPECT_EQ(helpShown[0].second, "HVAC SYSTEM SELECTIONS -- office.inp");
    LibraryHelp() = nullptr;

    EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{});
    if (const char* d = std::getenv("KORVELT_SCREENSHOT_DIR"); d && *d) {
        EXPECT_TRUE(grabToPng(&w, QString("%1/hvac-catalog-shipped.png").arg(d)));
    }
}
