// The building-type pick's question over a project of many zones, each with
// values of its own: a real message box on the laptop screen.
#include "fitcheck.h"

#include "gui/base/dialogs.h"
#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/project/textconv.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

namespace korvelt::testing {

TEST_F(FitTest, ATypePicksLongQuestionScrollsAndKeepsItsButtonsOnTheScreen)
{
    // The sample must hold at least 20 zones; the loop writes different text into four columns of
    // every zone, so no two zones share values and the question has a long list to show.
    OpenSample("Office-Multilevel-IP.inp");
    // Values of each zone's own, as a file may hold them.
    ProjectGlobals& g = G();
    ASSERT_GE(g.ZoneCount, 20);
    for (int z = 1; z <= g.ZoneCount; ++z) {
        const auto zone = static_cast<std::size_t>(z);
        g.ZoneTable[29][zone] = std::to_string(2000 + z);
        g.ZoneTable[30][zone] = std::to_string(100 + z);
        g.ZoneTable[23][zone] = ".4" + std::to_string(z % 10);
        g.ZoneTable[7][zone] = "1." + std::to_string(z);
    }
    // The column-29 text of the final zone, which the list must show after "first cost" and which
    // answering No must leave in the table.
    const std::string last = std::to_string(2000 + g.ZoneCount);

    QtDialogs real;
    DialogScope scope(real);
    std::vector<std::string> problems;
    std::string shown;
    int boxes = 0;
    // The pick runs each box's own modal loop, so this timer, firing every 20 ms inside that loop,
    // is what finds each visible box and answers it.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // Each box is clicked shut in the tick that finds it, so it counts once; two are expected:
        // the other alert and the held-values question.
        ++boxes;
        if (box->windowTitle() != kHeldZoneValuesTitle) {
            box->button(QMessageBox::Yes)->click();  // the usual alert
            return;
        }
        // The question's layout problems, plus any of its three buttons hidden until scrolled,
        // must all come out empty.
        problems = FitProblems(box);
        const auto noKey = box->button(QMessageBox::No);
        for (const std::string& p : HiddenUntilScrolled(box, {noKey, box->button(QMessageBox::Yes),
                                                              box->button(QMessageBox::Cancel)}))
            problems.push_back(p);
        if (auto* list = box->findChild<QPlainTextEdit*>("scrolledText"); list != nullptr && list->isVisible())
            shown = list->toPlainText().toStdString();
        noKey->click();
    });
    poll.start();
    form<projectinfo>().show();
    form<projectinfo>().building(40).trigger();
    poll.stop();

    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_NE(shown.find("first cost " + last + " -> "), std::string::npos)
        << "the last zone is not in the scrolling list:\n" << shown;
    // No, the box's default, kept every value.
    EXPECT_EQ(g.BuildingType, 40);
    EXPECT_EQ(TrimBlanks(g.ZoneTable[29][static_cast<std::size_t>(g.ZoneCount)]), last);
    unload<projectinfo>();
    FormRegistry::flushUnloaded();
}

}  // namespace korvelt::testing
