// A box judged when left, in a window of its own: the click, menu item,
// key or shortcut that leaves it waits for the question's answer, acts once
// after OK and never after Cancel; a value judged is not judged again until
// it changes.
#include "common/userclick.h"
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/leavecheck.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Every step in the order it happened: "asked <text>", "acted <control>".
std::vector<std::string>& Log()
{
    // A function-local static, so the form's handlers and the test share one log; SetUp and Typed
    // clear it.
    static std::vector<std::string> log;
    return log;
}

// A form with the judged box, a second box to move the focus to, a Go button, a Tools menu item
// and a Ctrl+K action, each action logging "acted <name>".
class judged : public Form {
public:
    judged()
    {
        auto* column = new QVBoxLayout(client());
        box = new QLineEdit(client());
        other = new QLineEdit(client());
        go = new QPushButton("Go", client());
        for (QWidget* w : std::initializer_list<QWidget*>{box, other, go})
            column->addWidget(w);
        item = menuBar()->addMenu("Tools")->addAction("Item");
        keyed = new QAction("Keyed", this);
        keyed->setShortcut(QKeySequence("Ctrl+K"));
        addAction(keyed);
        connect(go, &QPushButton::clicked, this, [] { Log().push_back("acted Go"); });
        connect(item, &QAction::triggered, this, [] { Log().push_back("acted Item"); });
        connect(keyed, &QAction::triggered, this, [] { Log().push_back("acted Keyed"); });
        // A value above 10 asks; "x" is refused.
        JudgeLeaving(box, [this] {
            const QString t = box->text();
            if (t == "x") {
                Log().push_back("refused x");
                Dialogs().messageBox("No number", msg::Exclamation);
                return LeaveVerdict::Stay;
            }
            if (t.toDouble() <= 10)
                return LeaveVerdict::Go;
            Log().push_back("asked " + t.toStdString());
            // OK gives Answered, so the way out proceeds; Cancel keeps the focus in the box.
            return Dialogs().messageBox("Large?", msg::OkCancel) == msg::Ok ? LeaveVerdict::Answered
                                                                              : LeaveVerdict::Stay;
        });
    }
    QLineEdit *box, *other;
    QPushButton* go;
    QAction *item, *keyed;
};

class LeaveCheckTest : public ::testing::Test {
protected:
    // dialogs is declared before scope_, so it is built before the scope takes it.
    LeaveCheckTest() : scope_(dialogs) { dialogs.setModal(true); }
    void SetUp() override
    {
        Log().clear();
        w = &form<judged>();
        w->show();
        w->activateWindow();
        QApplication::processEvents();
    }
    // Unloads every form so the next test starts from form<judged>() again.
    void TearDown() override { FormRegistry::unloadAll(); }

    // Gives the box the focus, replaces its text, then clears the log so only what leaving causes
    // is checked.
    void Typed(const QString& text)
    {
        ClickAsUser(w->box);
        w->box->selectAll();
        QTest::keyClick(w->box, Qt::Key_Backspace);
        QTest::keyClicks(w->box, text);
        Log().clear();
    }

    ScriptedDialogs dialogs;
    judged* w = nullptr;

private:
    DialogScope scope_;
};

struct Way {
    const char* name;
    const char* acted;  // the log line of its action; null for a key
};

// The click goes through ClickAsUser alone; the menu, shortcut and Tab ways call WaitForHeldInput
// before the log is read.
void Leave(judged& w, const Way& way)
{
    const std::string name = way.name;
    if (name == "click") {
        ClickAsUser(w.go);
    } else if (name == "menu item") {
        QMenu* menu = qobject_cast<QMenu*>(w.item->parent());
        menu->popup(w.mapToGlobal(QPoint(5, 5)));
        // Clicks the item where the open menu draws it, as a user would, rather than triggering
        // the action directly.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w.item).center());
        WaitForHeldInput();
    } else if (name == "shortcut") {
        QTest::keyClick(w.box, Qt::Key_K, Qt::ControlModifier);
        WaitForHeldInput();
    } else {
        QTest::keyClick(w.box, Qt::Key_Tab);
        WaitForHeldInput();
    }
}

// Tab has no action of its own, so only the question and the focus show that it happened.
const Way kWays[] = {{"click", "acted Go"}, {"menu item", "acted Item"}, {"shortcut", "acted Keyed"}, {"Tab", nullptr}};

TEST_F(LeaveCheckTest, EachWayOutActsOnceAfterOkNeverAfterCancelAndAtOnceWhenNothingIsAsked)
{
    int n = 0;
    for (const Way& way : kWays) {
        for (const int answer : {0, msg::Ok, msg::Cancel}) {
            SCOPED_TRACE(std::string(way.name) + (answer == 0 ? ", nothing asked" : answer == msg::Ok ? ", OK" : ", Cancel"));
            // A value once judged is not judged again until it changes, so each asked case needs a
            // new number: n grows only for asked cases, giving "21" for click with OK, "22" for
            // click with Cancel, then "23" for the menu item with OK.
            const std::string value = answer == 0 ? "5" : std::to_string(20 + ++n);
            Typed(QString::fromStdString(value));
            // "5" asks nothing, so no answer is queued for that case.
            if (answer != 0)
                dialogs.queueAnswer(answer);
            Leave(*w, way);
            std::vector<std::string> want;
            if (answer != 0)
                want.push_back("asked " + value);
            // After Cancel nothing acts; Tab adds no action line either way.
            if (answer != msg::Cancel && way.acted != nullptr)
                want.push_back(way.acted);
            EXPECT_EQ(Log(), want);
            if (answer == msg::Cancel) {
                EXPECT_EQ(w->focusWidget(), w->box) << "the box keeps the focus";
            } else if (way.acted == nullptr) {
                EXPECT_EQ(w->focusWidget(), w->other) << "Tab moved the focus once";
            }
        }
    }
}

TEST_F(LeaveCheckTest, AValueJudgedIsNotJudgedAgainUntilItChanges)
{
    Typed("50");
    dialogs.queueAnswer(msg::Ok);
    // Judging now stands in for Enter; after OK the value 50 counts as judged.
    EXPECT_EQ(JudgeBoxNow(w->box), LeaveVerdict::Answered);  // Enter
    ClickAsUser(w->go);
    EXPECT_EQ(Log(), (std::vector<std::string>{"asked 50", "acted Go"}));
    // Typed and typed back: no change.
    Log().clear();
    ClickAsUser(w->box);
    QTest::keyClick(w->box, Qt::Key_1);
    // Typing 1 and deleting it returns the text to "50", which is no change, so the click below
    // goes unasked.
    QTest::keyClick(w->box, Qt::Key_Backspace);
    ClickAsUser(w->go);
    EXPECT_EQ(Log(), std::vector<std::string>{"acted Go"});

    // A refused value: the click after the refusal goes, unasked; a store
    // that would use it judges it again.
    Typed("x");
    // The first click is refused and the focus stays in the box.
    ClickAsUser(w->go);
    EXPECT_EQ(Log(), std::vector<std::string>{"refused x"});
    EXPECT_EQ(w->focusWidget(), w->box);
    // The click after a refusal goes without judging again.
    ClickAsUser(w->go);
    EXPECT_EQ(Log(), (std::vector<std::string>{"refused x", "acted Go"}));
    // An explicit judgement judges "x" anew, logging a second refusal.
    EXPECT_EQ(JudgeBoxNow(w->box), LeaveVerdict::Stay);
    EXPECT_EQ(Log().back(), "refused x");
}

}  // namespace
