#pragma once
// Every window on a 1366 x 768 laptop screen (this binary's offscreen
// screen): the whole frame lies on the screen, so the title bar can be
// grabbed, and every button can be reached, either on the screen or inside
// an area that scrolls and is itself on the screen. The listing at the end
// gives each window's asked and shown size.
#include "gui/mainwin/mainwin_fixture.h"

#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/mainlink.h"
#include "gui/project/projreader.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QScreen>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>

namespace korvelt::fit {

inline std::string Text(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

inline QRect GlobalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// What a user at this screen cannot reach in the shown window `w`.
inline std::vector<std::string> FitProblems(QWidget* w)
{
    QApplication::processEvents();
    std::vector<std::string> out;
    const QRect area = w->screen()->availableGeometry();
    if (!area.contains(w->frameGeometry()))
        out.push_back("frame off the screen: " + Text(w->frameGeometry()));
    const QRect inside = GlobalRect(w);
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->window() != w || !b->isVisibleTo(w))
            continue;
        // A button in a scrolling area is reached by scrolling; the area's
        // view must then be on the screen.
        QRect r = GlobalRect(b);
        for (QWidget* p = b->parentWidget(); p && p != w; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
                r = GlobalRect(area->viewport());
                break;
            }
        if (!inside.contains(r) || !area.contains(r))
            out.push_back("out of reach: " + korvelt::testing::Describe(b) + " (" + Text(GlobalRect(b)) + ")");
    }
    return out;
}

// The buttons of `buttons` that a user cannot see in the shown window `w`
// without scrolling: each must lie wholly inside every widget it sits in
// (a scroll area's view included) and inside the screen's work area.
inline std::vector<std::string> HiddenUntilScrolled(QWidget* w, std::initializer_list<QAbstractButton*> buttons)
{
    QApplication::processEvents();
    std::vector<std::string> out;
    const QRect area = w->screen()->availableGeometry();
    for (QAbstractButton* b : buttons) {
        const QRect r = GlobalRect(b);
        bool seen = b->isVisibleTo(w) && area.contains(r) && GlobalRect(w).contains(r);
        for (QWidget* p = b->parentWidget(); seen && p && p != w; p = p->parentWidget())
            seen = GlobalRect(p).contains(r);
        if (!seen)
            out.push_back("not in view: " + korvelt::testing::Describe(b) + " (" + Text(r) + ")");
    }
    return out;
}

// The size each window asked for before it was first shown.
class AskedSizes : public QObject {
public:
    std::map<const QWidget*, QSize> sizes;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !e->spontaneous())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !sizes.count(w))
                sizes[w] = w->frameGeometry().size();
        return false;
    }
};

inline std::vector<std::string>& Listing()
{
    static std::vector<std::string> rows;
    return rows;
}

class ListingPrinter : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::cout << "window: asked (frame) -> shown (frame, position)\n";
        for (const auto& r : Listing())
            std::cout << "  " << r << "\n";
    }
};

// Checks one shown window and notes its sizes.
inline void CheckWindow(const std::string& name, QWidget* w, const AskedSizes& asked, bool layout,
                        const std::set<const QWidget*>& background = {})
{
    ASSERT_NE(w, nullptr) << name;
    QApplication::processEvents();
    ASSERT_TRUE(w->isVisible()) << name;
    EXPECT_EQ(FitProblems(w), std::vector<std::string>{}) << name;
    if (layout) {
        EXPECT_EQ(korvelt::testing::LayoutProblems(w, {}, background), std::vector<std::string>{}) << name;
    }
    if (const char* dir = std::getenv("KORVELT_SCREENSHOT_DIR"); dir && *dir) {
        std::string file;
        for (char c : name)
            file += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
        EXPECT_TRUE(grabToPng(w, QString::fromStdString(std::string(dir) + "/" + file + ".png"))) << name;
    }
    const auto it = asked.sizes.find(w);
    const QSize before = it != asked.sizes.end() ? it->second : QSize();
    Listing().push_back(name + ": " + std::to_string(before.width()) + "x" + std::to_string(before.height()) +
                        " -> " + Text(w->frameGeometry()));
}

}  // namespace korvelt::fit

namespace korvelt::testing {

using namespace korvelt::fit;

class FitTest : public MainwinTest {
protected:
    void SetUp() override
    {
        MainwinTest::SetUp();
        // The screen this binary was started with (1366 x 768 unless
        // scripts/screenshots chose another); a pixel ratio does not change
        // the size in device-independent pixels.
        const QString chosen = QString::fromLocal8Bit(std::getenv("KORVELT_TEST_SCREEN")).section('@', 0, 0);
        if (QGuiApplication::platformName() != "xcb") {
            ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(),
                  QSize(chosen.section('x', 0, 0).toInt(), chosen.section('x', 1, 1).toInt()));
        }
        qApp->installEventFilter(&asked_);
        WireMainwinHooks();
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&asked_);
        MainwinTest::TearDown();
    }

    // The main window with the small office sample opened, as the open
    // dialog leaves it.
    mainmenu& OpenSample(const char* name = "Small-Office-IP.inp")
    {
        mainmenu& m = StartSession();
        OpenChannel(1, app_ / "sample" / name, ChannelMode::Input);
        const ProjectReadResult read = ReadProject(G());
        CloseAllChannels();
        EXPECT_TRUE(read.ok) << read.message;
        G().ProjectFilePath = (app_ / "sample" / name).string();
        G().ProjectHasFile = 1;
        MainLink().projectOpened();
        m.activate();
        return m;
    }

    // Shows the default instance of F through `show` (its plain show() when
    // empty), checks it and unloads it again.
    template <class F>
    void Check(const std::string& name, const std::function<void()>& show = {}, bool layout = false)
    {
        if (show)
            show();
        else
            form<F>().show();
        CheckWindow(name, loadedForm<F>(), asked_, layout);
        unload<F>();
        FormRegistry::flushUnloaded();
        dialogs.clear();
    }

    AskedSizes asked_;
};

}  // namespace korvelt::testing
