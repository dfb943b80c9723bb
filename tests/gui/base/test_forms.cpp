#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/base/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace korvelt;

namespace {

int loads = 0, unloads = 0, queries = 0, activations = 0;
bool refuseClose = false;

// A window written the way the program's windows are.
class probe : public Form {
public:
    probe()
    {
        setCaption("Probe");
        setClientSizeTwips(3000, 1500);
        okey = new ClickLabel("OK", client());
        placeTwips(okey, 150, 150, 900, 300);
        connect(okey, &ClickLabel::Click, this, &probe::okey_Click);
        Text1 = new QLineEdit(client());
    }
    ClickLabel* okey;
    QLineEdit* Text1;
    probe* seenInLoad = nullptr;

protected:
    void Form_Load() override
    {
        ++loads;
        seenInLoad = &form<probe>();  // refers to itself while loading
        Text1->setText("fresh");
    }
    void Form_QueryUnload(bool& Cancel) override
    {
        ++queries;
        Cancel = refuseClose;
    }
    void Form_Unload() override { ++unloads; }
    void Form_Activate() override { ++activations; }

private:
    void okey_Click() { unload(); }
};

class other : public Form {};
class viewer : public Form {};

struct Remembered {
    int listPosition = 0;
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { loads = unloads = queries = activations = 0; refuseClose = false; }
    void TearDown() override { FormRegistry::unloadAll(); }
};

void clickWithMouse(QWidget* w)
{
    const QPointF p(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

TEST_F(FormsTest, DefaultInstanceIsCreatedOnceAndFreshAfterUnload)
{
    EXPECT_FALSE(isLoaded<probe>());
    EXPECT_EQ(loadedForm<probe>(), nullptr);
    EXPECT_FALSE(isLoaded<probe>()) << "only-if-loaded access must not create";

    probe& a = form<probe>();
    EXPECT_TRUE(isLoaded<probe>());
    EXPECT_EQ(&form<probe>(), &a);
    EXPECT_EQ(loadedForm<probe>(), &a);
    EXPECT_EQ(a.seenInLoad, &a);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(isLoaded<other>());

    a.Text1->setText("edited");
    kept<Remembered>().listPosition = 4;
    QPointer<probe> old = &a;
    unload<probe>();
    EXPECT_FALSE(isLoaded<probe>());
    EXPECT_EQ(loadedForm<probe>(), nullptr);
    EXPECT_EQ(unloads, 1);
    ASSERT_FALSE(old.isNull());
    EXPECT_FALSE(old->isVisible());
    FormRegistry::flushUnloaded();
    EXPECT_TRUE(old.isNull());

    probe& b = form<probe>();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(b.Text1->text(), "fresh");
    EXPECT_EQ(kept<Remembered>().listPosition, 4);

    unload<probe>();
    unload<probe>();  // unloading what is not loaded does nothing
    EXPECT_EQ(unloads, 2);
}

TEST_F(FormsTest, WindowUnloadsItselfFromItsOwnHandler)
{
    probe& p = form<probe>();
    p.show();
    p.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(activations, 1);
    clickWithMouse(p.okey);
    EXPECT_FALSE(isLoaded<probe>());
    EXPECT_EQ(unloads, 1);
    FormRegistry::flushUnloaded();
    form<probe>();
    EXPECT_EQ(loads, 2);
}

TEST_F(FormsTest, ClosingFromTheTitleBarAsksThenUnloads)
{
    probe& p = form<probe>();
    p.show();
    refuseClose = true;
    EXPECT_FALSE(p.close());
    EXPECT_TRUE(isLoaded<probe>());
    refuseClose = false;
    EXPECT_TRUE(p.close());
    EXPECT_FALSE(isLoaded<probe>());
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(unloads, 1);
}

TEST_F(FormsTest, LoadedWindowIsCentredAndSizedInTwips)
{
    probe& p = form<probe>();
    EXPECT_EQ(p.caption(), "Probe");
    EXPECT_EQ(p.size(), QSize(200, 100));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(p.frameGeometry().center().x(), area.center().x(), 1);
    EXPECT_NEAR(p.frameGeometry().center().y(), area.center().y(), 1);
    EXPECT_EQ(p.okey->geometry(), QRect(10, 10, 60, 20));
}

namespace {

// A window larger than the offscreen screen, with a button at each corner
// of its client area, as a window sized in twips for a large monitor is.
class oversized : public Form {
public:
    oversized()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const double width = pixelsToTwips(screen.width() + 300), height = pixelsToTwips(screen.height() + 200);
        setClientSizeTwips(width, height);
        topLeft = new QPushButton("First", client());
        placeTwips(topLeft, 150, 150, 1200, 375);
        bottomRight = new QPushButton("OK", client());
        placeTwips(bottomRight, width - 1500, height - 600, 1200, 375);
    }
    QPushButton *topLeft, *bottomRight;
};

// A window with a default button, a second button and a text box.
class dialogLike : public Form {
public:
    dialogLike()
    {
        setClientSizeTwips(4000, 2000);
        Text1 = new QLineEdit(client());
        placeTwips(Text1, 150, 150, 2000, 300);
        okey = new QPushButton("OK", client());
        placeTwips(okey, 150, 600, 1200, 375);
        okey->setDefault(true);
        Cancel = new QPushButton("Cancel", client());
        placeTwips(Cancel, 1500, 600, 1200, 375);
        connect(okey, &QPushButton::clicked, this, [this] { ++oks; });
        connect(Cancel, &QPushButton::clicked, this, [this] { ++cancels; });
    }
    QLineEdit* Text1;
    QPushButton *okey, *Cancel;
    int oks = 0, cancels = 0;
};

void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, key == Qt::Key_Space ? " " : "\r");
    QKeyEvent up(QEvent::KeyRelease, key, mods, key == Qt::Key_Space ? " " : "\r");
    QApplication::sendEvent(w, &down);
    QApplication::sendEvent(w, &up);
}

}  // namespace

TEST_F(FormsTest, AWindowNeverOpensOffTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A position computed from a screen larger than this one, and one to the
    // left of and above it: the frame comes back onto the screen.
    probe& p = form<probe>();
    for (const QPoint at : {QPoint(-400, -300), QPoint(area.right() + 50, area.bottom() + 50)}) {
        moveTwips(&p, pixelsToTwips(at.x()), pixelsToTwips(at.y()));
        p.show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(p.frameGeometry())) << at.x() << "," << at.y();
        p.hide();
    }

    // A window larger than the screen shrinks to it; its client area keeps
    // its size and scrolls, so every button can still be reached.
    oversized& big = form<oversized>();
    const QSize designed = big.client()->size();
    big.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(big.frameGeometry()));
    EXPECT_EQ(big.frameGeometry().top(), area.top()) << "the title bar stays on the screen";
    auto* scroller = qobject_cast<QScrollArea*>(big.centralWidget());
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->widget(), big.client());
    EXPECT_GE(big.client()->width(), designed.width());
    EXPECT_GE(big.client()->height(), designed.height());
    QApplication::processEvents();
    scroller->ensureWidgetVisible(big.bottomRight, 0, 0);
    QApplication::processEvents();
    const QRect seen(scroller->viewport()->mapToGlobal(QPoint(0, 0)), scroller->viewport()->size());
    EXPECT_TRUE(seen.contains(QRect(big.bottomRight->mapToGlobal(QPoint(0, 0)), big.bottomRight->size())));
    unload<oversized>();
}

TEST_F(FormsTest, AShownWindowPushedAboveTheScreenComesBackDown)
{
    // As a window manager that adds the frame after placing the window
    // does: the title bar ends above the screen's top edge.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    probe& p = form<probe>();
    p.show();
    QApplication::processEvents();
    p.move(p.frameGeometry().left(), area.top() - 20);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(p.frameGeometry().top(), area.top());
}

// A window shown beside a chain brings the chain's front window forward once
// the handler that showed it is done. A chain that ended meanwhile has no
// front window: no hidden window may come forward in its place.
TEST_F(FormsTest, AChainEndedBeforeItsFrontComesForwardShowsNoHiddenWindow)
{
    other& hidden = form<other>();
    probe& chain = form<probe>();
    chain.show();
    chain.beginTransaction();
    viewer& beside = form<viewer>();
    ShowBesideChains(beside);
    chain.commitTransaction();
    chain.unload();
    beside.hide();
    QApplication::processEvents();
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_FALSE(beside.isVisible());
}

// A window waiting beside an open chain (held as the chain began, or
// disabled by itself as the start-up window is) still has a close box under a
// window manager. Closing it, as the manager does or by a close event sent,
// asks nothing and unloads nothing until the chain ends: its own close would
// show the main window, begin an exit or end the program beside the chain.
TEST_F(FormsTest, AWindowWaitingBesideAChainIgnoresItsCloseBoxUntilTheChainEnds)
{
    for (const bool disabledByItself : {false, true}) {
        SCOPED_TRACE(disabledByItself ? "disabled by itself" : "held as the chain began");
        queries = unloads = 0;
        probe& beside = form<probe>();
        beside.show();
        if (disabledByItself)
            beside.setEnabled(false);
        other& chain = form<other>();
        chain.show();
        chain.beginTransaction();
        ASSERT_FALSE(beside.isEnabled());
        EXPECT_FALSE(beside.close());
        QCloseEvent sent;
        QApplication::sendEvent(&beside, &sent);
        EXPECT_FALSE(sent.isAccepted());
        EXPECT_EQ(queries, 0);
        EXPECT_TRUE(isLoaded<probe>() && beside.isVisible());
        // The chain's own window still closes.
        EXPECT_TRUE(chain.close());
        EXPECT_FALSE(isLoaded<other>());
        beside.setEnabled(true);
        EXPECT_TRUE(beside.close());
        EXPECT_EQ(queries, 1);
        EXPECT_EQ(unloads, 1);
        FormRegistry::flushUnloaded();
    }
}

// A window waiting beside a chain takes no input at all: a filter the
// window set on one of its controls (to act on a press) sees no click, key,
// wheel or drop either, and a box takes no text dropped on it.
TEST_F(FormsTest, AWindowWaitingBesideAChainTakesNoInput)
{
    struct Seen : QObject {
        std::vector<QEvent::Type> types;
        bool eventFilter(QObject*, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::Wheel:
            case QEvent::DragEnter:
            case QEvent::Drop:
                types.push_back(e->type());
                break;
            default:
                break;
            }
            return false;
        }
    } seen;
    probe& beside = form<probe>();
    beside.show();
    beside.Text1->installEventFilter(&seen);
    beside.installEventFilter(&seen);
    other& chain = form<other>();
    chain.show();
    chain.beginTransaction();
    ASSERT_FALSE(beside.isEnabled());

    QTest::mouseClick(beside.Text1, Qt::LeftButton);
    QTest::mouseDClick(beside.Text1, Qt::LeftButton);
    QTest::keyClick(&beside, Qt::Key_Return);
    QTest::keyClicks(beside.Text1, "typed");
    const QPoint at = beside.Text1->rect().center();
    QWheelEvent wheel(at, beside.Text1->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(beside.Text1, &wheel);
    QMimeData text;
    text.setText("dropped");
    QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(beside.Text1, &enter);
    QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(beside.Text1, &drop);

    EXPECT_TRUE(seen.types.empty()) << seen.types.size() << " input events reached a filter, the first of type "
                                    << static_cast<int>(seen.types.front());
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(beside.Text1->text(), "fresh");
    chain.commitTransaction();
    ASSERT_TRUE(beside.isEnabled());
    QTest::mouseClick(beside.Text1, Qt::LeftButton);
    EXPECT_FALSE(seen.types.empty()) << "a usable window's filter sees its clicks";
}

// A window that ends, by its OK or any other way, ends the windows opened
// inside it first: their drafts end with it, and one left open would store
// later outside every chain. A window beside it, not opened inside it, stays.
TEST_F(FormsTest, AWindowEndingEndsTheWindowsOpenedInsideIt)
{
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "by OK" : "by its close box");
        other& front = form<other>();
        front.show();
        front.beginTransaction();
        viewer& inside = form<viewer>();
        inside.show();
        inside.beginTransaction();  // opened from the front window
        ASSERT_EQ(inside.transaction()->parent(), front.transaction());
        if (byOk) {
            front.commitTransaction();
            front.unload();
        } else {
            EXPECT_TRUE(front.close());
        }
        EXPECT_FALSE(isLoaded<viewer>()) << "outlived the window it was opened from";
        EXPECT_TRUE(ChainWindows().empty());
        FormRegistry::flushUnloaded();
    }
}

TEST_F(FormsTest, EnterPressesTheFocusedButtonOrTheDefaultOne)
{
    dialogLike& d = form<dialogLike>();
    d.show();
    QApplication::processEvents();
    // Enter and Space on a focused button press it, the default one or not.
    d.Cancel->setFocus();
    press(d.Cancel, Qt::Key_Return);
    EXPECT_EQ(d.cancels, 1);
    press(d.Cancel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.cancels, 2);
    press(d.Cancel, Qt::Key_Space);
    EXPECT_EQ(d.cancels, 3);
    EXPECT_EQ(d.oks, 0);
    // Enter in a text box, which leaves it unused, answers the default
    // button; Shift+Enter and a disabled default button do nothing.
    d.Text1->setFocus();
    press(d.Text1, Qt::Key_Return);
    EXPECT_EQ(d.oks, 1);
    press(d.Text1, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(d.oks, 1);
    d.okey->setEnabled(false);
    press(d.Text1, Qt::Key_Return);
    EXPECT_EQ(d.oks, 1);
    EXPECT_EQ(d.cancels, 3);
}

TEST(Twips, ConvertInOnePlace)
{
    struct Case { double twips; int pixels; };
    const Case cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {7.5, 1}, {-7.5, -1},
                          {1440, 96}, {6000, 400}, {-100, -7}};
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(pixelsToTwips(96), 1440);
    EXPECT_EQ(screenWidthTwips(), QGuiApplication::primaryScreen()->geometry().width() * 15);

    QWidget parent;
    QWidget w(&parent);
    placeTwips(&w, 1500, 3000, 1200, 450);
    EXPECT_EQ(w.geometry(), QRect(100, 200, 80, 30));
    const TwipsRect r = twipsGeometry(&w);
    EXPECT_EQ(r.left, 1500);
    EXPECT_EQ(r.top, 3000);
    EXPECT_EQ(r.width, 1200);
    EXPECT_EQ(r.height, 450);
    setLeftTwips(&w, 300);
    setHeightTwips(&w, -50);  // no negative sizes
    EXPECT_EQ(w.geometry(), QRect(20, 200, 80, 0));
}

TEST(ControlArray, KeepsTheWindowsIndicesWithGaps)
{
    QWidget parent;
    ControlArray<ClickLabel> Label("Label");
    for (int i : {5, 1, 2})
        Label.add(i, new ClickLabel(QString::number(i), &parent));
    EXPECT_EQ(Label.count(), 3);
    EXPECT_EQ(Label.lBound(), 1);
    EXPECT_EQ(Label.uBound(), 5);
    EXPECT_EQ(Label.indices(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(Label(5).text(), "5");
    EXPECT_FALSE(Label.exists(3));
    EXPECT_EQ(Label.get(3), nullptr);
    EXPECT_THROW(Label(3), std::out_of_range);
    EXPECT_THROW(Label(0), std::out_of_range);
    EXPECT_THROW(Label.add(2, new ClickLabel(&parent)), std::logic_error);

    std::vector<int> clicked;
    Label.connectEach(&ClickLabel::Click, &parent, [&](int index) { clicked.push_back(index); });
    Label(2).click();
    Label(5).setEnabled(false);
    Label(5).click();           // a disabled label raises nothing
    clickWithMouse(&Label(5));  // nor does a mouse click on it
    clickWithMouse(&Label(1));
    EXPECT_EQ(clicked, (std::vector<int>{2, 1}));

    Label.remove(2);
    delete Label.get(1);  // destroyed elsewhere: the array forgets it
    EXPECT_EQ(Label.indices(), std::vector<int>{5});
    EXPECT_EQ(parent.findChildren<ClickLabel*>().size(), 2u);  // 5 and the refused one

    ControlArray<QWidget> zeroBased;
    EXPECT_EQ(zeroBased.count(), 0);
    EXPECT_LT(zeroBased.uBound(), zeroBased.lBound());
    zeroBased.add(0, new QWidget(&parent));
    EXPECT_EQ(zeroBased.lBound(), 0);
    EXPECT_EQ(zeroBased.uBound(), 0);
}

TEST(ControlArray, ElementsAddedLaterAreBoundOnce)
{
    QWidget parent;
    ControlArray<ClickLabel> Pnum("Pnum");
    Pnum.add(1, new ClickLabel("1", &parent));
    std::vector<int> clicked;
    Pnum.connectEach(&ClickLabel::Click, &parent, [&](int index) { clicked.push_back(index); });
    // Loaded at run time after the handler was set, as a window loads rows.
    Pnum.add(2, new ClickLabel("2", &parent));
    Pnum.add(7, new ClickLabel("7", &parent));
    for (int i : {1, 2, 7})
        Pnum(i).click();
    EXPECT_EQ(clicked, (std::vector<int>{1, 2, 7}));  // each once

    // Removed and loaded again under the same index: still once.
    Pnum.remove(2);
    Pnum.add(2, new ClickLabel("2", &parent));
    clicked.clear();
    Pnum(2).click();
    EXPECT_EQ(clicked, std::vector<int>{2});

    // A handler whose window has gone binds nothing more.
    {
        QObject gone;
        Pnum.connectEach(&ClickLabel::Click, &gone, [&](int) { clicked.push_back(-1); });
    }
    Pnum.add(3, new ClickLabel("3", &parent));
    clicked.clear();
    Pnum(3).click();
    EXPECT_EQ(clicked, std::vector<int>{3});
}
