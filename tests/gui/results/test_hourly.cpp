// The hourly tables window with a recording launcher, and the real start of
// a program on a file whose path holds blanks.
#include "resultsenv.h"

#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/base/launch.h"
#include "gui/results/hourly.h"
#include "gui/results/hourly_rules.h"
#include "gui/results/tabular.h"

#include <functional>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sys/stat.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

struct Launch {
    fs::path file;
    std::string program;
    fs::path folder;
};

class HourlyWindow : public ResultsTest {
protected:
    HourlyWindow()
    {
        previous_ = SetSpreadsheetLauncher([this](const fs::path& file, const std::string& program,
                                                  const fs::path& folder) {
            launches.push_back({file, program, folder});
            return startWorks;
        });
        G().ExcelPath = "/opt/sheet/bin/sheet";
    }
    ~HourlyWindow() override { SetSpreadsheetLauncher(previous_); }

    Hourly& open()
    {
        ShowHourly();
        return form<Hourly>();
    }
    void choose(Hourly& h, int index)
    {
        h.HryDisplay(index).click();
    }

    std::vector<Launch> launches;
    bool startWorks = true;

private:
    SpreadsheetLauncher previous_;
};

}  // namespace

TEST(HourlyRules, TableNames)
{
    EXPECT_EQ(HourlyTableName(1), "tavo$.hry");
    EXPECT_EQ(HourlyTableName(2), "etemp$.hry");
    EXPECT_EQ(HourlyTableName(3), "eweth$.hry");
    EXPECT_EQ(HourlyTableName(0), "");
    EXPECT_EQ(HourlyTableName(4), "");
}

TEST_F(HourlyWindow, EachDisplayStartsTheProgramOnTheChosenTableInTheWorkingFolder)
{
    Hourly& h = open();
    EXPECT_EQ(h.caption(), "KORVELT Hourly Data Output -- Small-Office-IP.inp");
    choose(h, 1);
    EXPECT_EQ(h.HourlyDisplayChoice, 2);
    h.Action_Click(0);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].file, appDir() / "temp" / "etemp$.hry");
    EXPECT_EQ(launches[0].program, "/opt/sheet/bin/sheet");
    EXPECT_EQ(launches[0].folder, appDir() / "temp");
    EXPECT_TRUE(dialogs.messages().empty());

    // The choice is gone after every button: a second table needs a new one.
    EXPECT_EQ(h.HourlyDisplayChoice, 0);
    EXPECT_FALSE(h.HryDisplay(1).isChecked());
    h.Action_Click(0);
    EXPECT_EQ(launches.size(), 1u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "You must first select a display option");
    EXPECT_EQ(dialogs.messages()[0].title, "Display Option");
    EXPECT_EQ(dialogs.messages()[0].style, msg::OkOnly | msg::Information);

    choose(h, 2);
    h.Action_Click(2);  // Cancel clears the choice
    h.Action_Click(0);
    EXPECT_EQ(launches.size(), 1u);
    EXPECT_EQ(dialogs.messages().size(), 2u);

    choose(h, 0);
    h.Action_Click(0);
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].file, appDir() / "temp" / "tavo$.hry");
    EXPECT_TRUE(h.isVisible());
}

TEST_F(HourlyWindow, AProgramThatCannotStartGetsTheAccessNotice)
{
    startWorks = false;
    G().ExcelPath.clear();  // the desktop's handler, which fails here
    Hourly& h = open();
    choose(h, 2);
    h.Action_Click(0);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, "");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "EXCEL Access Error");
    EXPECT_EQ(dialogs.messages()[0].style, msg::OkOnly | msg::Critical);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("This function cannot be performed."));
    // It names the working folder where the three tables are.
    const QString folder = QString::fromStdString((appDir() / "temp").string());
    EXPECT_TRUE(dialogs.messages()[0].text.contains(" under the '" + folder + "' sub-directory "))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(h.HourlyDisplayChoice, 0);
    EXPECT_TRUE(h.isVisible());
}

// Return and the close box both go back to the viewer, which hid itself to
// open the hourly window: a window is always left to go on from.
TEST_F(HourlyWindow, ReturnAndTheCloseBoxGoBackToTheViewer)
{
    const std::pair<const char*, std::function<void(Hourly&)>> ways[] = {
        {"Return to Tabular Menu", [](Hourly& h) { h.Action_Click(1); }},
        {"close box", [](Hourly& h) { h.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        Hourly& h = open();
        form<tabular>().hide();
        leave(h);
        FormRegistry::flushUnloaded();
        EXPECT_FALSE(isLoaded<Hourly>());
        ASSERT_TRUE(isLoaded<tabular>());
        EXPECT_TRUE(form<tabular>().isVisible());
        EXPECT_TRUE(launches.empty());
    }
}

TEST_F(HourlyWindow, RenderTheWindow)
{
    Hourly& h = open();
    h.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(korvelt::testing::LayoutProblems(&h), std::vector<std::string>{});
    // The frame stays in the middle of the window.
    const QRect inner = h.client()->rect();
    const QRect frame = h.Frame1->geometry();
    EXPECT_LE(std::abs((frame.left() - inner.left()) - (inner.right() - frame.right())), 2);
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const fs::path dir = v && *v ? fs::path(v) : appDir() / "shots";
    fs::create_directories(dir);
    ASSERT_TRUE(grabToPng(&h, QString::fromStdString((dir / "hourly.png").string())));
}

// A stand-in program (a shell script the test writes, not a spreadsheet)
// records how many arguments it got, the first one and its current folder.
TEST(SpreadsheetStart, APathWithBlanksArrivesAsOneArgument)
{
    TempDir dir;
    const fs::path work = dir / "work folder";
    fs::create_directories(work);
    const fs::path table = dir.write("work folder/hourly table.hry", "1\t2\r\n");
    const fs::path record = dir / "record.txt";
    const fs::path program = dir.write(
        "prog dir/sheet", "#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$PWD\" > \"" + record.string() + ".part\"\n"
                          "mv \"" + record.string() + ".part\" \"" + record.string() + "\"\n");
    ::chmod(program.c_str(), 0755);

    ASSERT_TRUE(OpenSpreadsheetFile(table, program.string(), work));
    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(record) && clock.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_TRUE(fs::exists(record)) << record;
    EXPECT_EQ(TempDir::read(record), "1|" + table.string() + "|" + work.string());

    EXPECT_FALSE(OpenSpreadsheetFile(table, (dir / "no such program").string(), work));
}
