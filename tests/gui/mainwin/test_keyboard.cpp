// The main window from the keyboard, and when its activation steps run.
#include "mainwin_fixture.h"

#include "gui/mainwin/economics.h"
#include "gui/mainwin/exitprompt.h"

#include <QApplication>
#include <QTest>
#include <set>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class CountingForm : public Form {
public:
    int activations = 0;

protected:
    void Form_Activate() override { ++activations; }
};

class OtherForm : public Form {};

void Activate(QWidget* w)
{
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(MainwinTest, StepsPicturesAndToolbarWorkFromTheKeyboard)
{
    mainmenu& m = StartSession();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m, 2000));
    m.Image7(0).setFocus();
    std::set<const QWidget*> reached;
    for (int i = 0; i < 40; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        reached.insert(f);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(reached.count(&m.Image7(i)), m.Image7(i).isEnabled() ? 1u : 0u) << "toolbar " << i;
    for (const QWidget* w : {static_cast<QWidget*>(m.CodeStatus), static_cast<QWidget*>(m.weatherdata),
                             static_cast<QWidget*>(m.economicsdata), static_cast<QWidget*>(m.Picture1),
                             static_cast<QWidget*>(m.Picture2)})
        EXPECT_EQ(reached.count(w), 1u) << w->accessibleName().toStdString();
    EXPECT_EQ(reached.count(m.executerun), 0u);  // disabled: not a stop
    EXPECT_EQ(reached.count(m.Image6), 0u);
    EXPECT_EQ(m.Image7(8).accessibleName(), "Exit this session.");

    // Space on a step runs it; Enter on a toolbar picture too.
    m.CodeStatus->setFocus();
    QTest::keyClick(m.CodeStatus, Qt::Key_Space);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Code Selection Status");
    m.Image7(8).setFocus();
    QTest::keyClick(&m.Image7(8), Qt::Key_Return);
    EXPECT_TRUE(isLoaded<warning>());
    form<warning>().Cancel_Click();
    m.economicsdata->setFocus();
    QTest::keyClick(m.economicsdata, Qt::Key_Space);
    EXPECT_TRUE(isLoaded<Economicsform>());
}

TEST_F(MainwinTest, ActivationRunsOnlyWhenAnotherWindowOfTheProgramWasActive)
{
    CountingForm& a = form<CountingForm>();
    OtherForm& b = form<OtherForm>();
    Activate(&a);
    EXPECT_EQ(a.activations, 1);
    Activate(&a);  // back from another program, or a message box closed
    EXPECT_EQ(a.activations, 1);
    Activate(&b);
    Activate(&a);
    EXPECT_EQ(a.activations, 2);

    // The main window is centred when first shown, then stays where it is put.
    mainmenu& m = StartSession();
    Activate(&m);
    const QPoint moved = m.pos() + QPoint(37, 23);
    m.move(moved);
    Activate(&b);
    Activate(&m);
    EXPECT_EQ(m.pos(), moved);
}
