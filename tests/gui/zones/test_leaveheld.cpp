// A click, a menu item or a key that leaves a box whose value asks something
// is carried out after the answer, once; after Cancel it is dropped and the
// box keeps the focus; a value answered is not asked about again. Driven as
// a user's input through the window system, the questions shown as real
// modal windows (which take the release of a click that brought them up).
#include "zoneform_fixture.h"

#include "common/userclick.h"

#include "gui/base/clickable.h"
#include "gui/base/leavecheck.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/sizers_rules.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <iostream>
#include <memory>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class LeaveHeldTest : public OverhangFixture {
protected:
    // Climate zone 3 B, the questions shown as real modal windows.
    void Prepare()
    {
        ASSERT_NO_FATAL_FAILURE(OverhangFixture::Prepare("3 B"));
        Sizers().PfShortfallAccepted = 0;
        dialogs.setModal(true);
    }

    // Opens the zone and types `text` into its overhang box of `side`, as a
    // user clicking into the box does.
    zoneform& Typed(const std::string& zoneKey, int side, const QString& text)
    {
        zoneform& z = OpenZone(ZoneOf(zoneKey));
        ClickAsUser(&z.ElevPF(side));
        Retype(z.ElevPF(side), text);
        dialogs.clear();
        return z;
    }


    // The shade codes of `before` with every wall of an elevation in
    // `factors` given a top overhang of that elevation's factor.
    std::map<std::string, std::string> WallsGiven(const std::string& before, const std::map<int, std::string>& factors,
                                                  const std::string& onlyZone = {})
    {
        std::map<std::string, std::string> want = ShadeLines(before);
        for (int z = 1; z <= G().ZoneCount; ++z)
            for (int r = 1; r <= At(G().ZoneSurfaceCount, z); ++r) {
                const auto f = factors.find(RowElevation(G(), z, r));
                if (At(G().SurfaceExposures, z, r) < 6 && f != factors.end() &&
                    (onlyZone.empty() || At(G().ZoneFileIds, z) == onlyZone)) {
                    const std::string wall = At(G().ZoneFileIds, z) + " #" + std::to_string(r);
                    EXPECT_EQ(want.count(wall), 1u) << wall;
                    want[wall] = "N0. N0. T" + f->second;
                }
            }
        return want;
    }

    // What a copy of the zone's overhang boxes gives: each side the zone
    // has walls of, and the side typed.
    std::map<int, std::string> CopiedFactors(zoneform& z, int zone, int typedSide)
    {
        std::map<int, std::string> out;
        for (int e = kNorth; e <= kWest; ++e)
            if (e == typedSide || HasWallOfElevation(G(), zone, e))
                out[e] = PfFactorText(ToCp1252(z.ElevPF(e).text()));
        return out;
    }

    std::unique_ptr<ProjectGlobals> prepared_;
};

// A factor below the ground floor's minimum typed, then a click straight on
// a copy button: the question comes first, then the copy, once; Cancel
// drops the click.
TEST_F(LeaveHeldTest, ACopyClickedAfterAFactorBelowTheMinimumCopiesAfterTheQuestion)
{
    for (const bool all : {true, false}) {
        for (const int answer : {msg::Ok, msg::Cancel}) {
            SCOPED_TRACE(std::string(all ? "All Zones and Floors" : "Selected Zones ...") +
                         (answer == msg::Ok ? ", answered OK" : ", answered Cancel"));
            ASSERT_NO_FATAL_FAILURE(Prepare());
            const std::string before = Saved();
            zoneform& z = Typed("1-4", kSouth, ".2");
            QPushButton& button = all ? z.copyall(kCopyShades) : z.copyzone(kCopyShades);
            ASSERT_EQ(ToCp1252(button.text()), all ? "All Zones and Floors" : "Selected Zones ...");
            dialogs.queueAnswer(answer);
            ClickAsUser(&button);
            ASSERT_FALSE(Titles().empty());
            EXPECT_EQ(Titles()[0], kPfInadequateTitle);
            const std::vector<std::string> titles = Titles();
            EXPECT_EQ(std::count(titles.begin(), titles.end(), std::string(kPfInadequateTitle)), 1);
            if (answer == msg::Cancel) {
                EXPECT_FALSE(isLoaded<copytozone>()) << "the click was carried out after Cancel";
                EXPECT_EQ(z.focusWidget(), &z.ElevPF(kSouth)) << "the box keeps the focus";
                z.Cancel_Click();
                FormRegistry::flushUnloaded();
                EXPECT_EQ(Saved(), before) << Diff(before, Saved());
                continue;
            }
            if (!all) {
                ASSERT_TRUE(isLoaded<copytozone>()) << "the click on \"Selected Zones ...\" was lost";
                copytozone& chosen = form<copytozone>();
                for (int i = 1; i <= G().ZoneCount; ++i)
                    chosen.zname(i).setChecked(true);
                ClickAsUser(chosen.okey);
                ASSERT_FALSE(isLoaded<copytozone>());
            }
            const std::map<int, std::string> copied = CopiedFactors(z, ZoneOf("1-4"), kSouth);
            ASSERT_EQ(copied.at(kSouth), ".2");
            ClickAsUser(z.okey);
            FormRegistry::flushUnloaded();
            ASSERT_FALSE(isLoaded<zoneform>());
            std::map<std::string, std::string> want = WallsGiven(before, copied);
            // The zone itself takes only the side typed.
            for (const auto& [wall, code] : WallsGiven(before, {}, "1-4"))
                if (wall.rfind("1-4 ", 0) == 0 && RowElevation(G(), ZoneOf("1-4"), std::stoi(wall.substr(5))) != kSouth)
                    want[wall] = code;
            EXPECT_EQ(ShadeDifferences(ShadeLines(Saved()), want), "") << "in the saved project";
        }
    }
}

// Enter, then the zone's OK: "PF inadequate." once, and the walls take the
// factor accepted.
TEST_F(LeaveHeldTest, EnterThenOkAsksOnce)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string before = Saved();
    zoneform& z = Typed("2-4", kSouth, ".2");
    ASSERT_EQ(G().ZoneLevel, 2);
    dialogs.queueAnswer(msg::Ok);
    QTest::keyClick(&z.ElevPF(kSouth), Qt::Key_Return);
    WaitForHeldInput();
    EXPECT_EQ(Titles(), std::vector<std::string>{kPfInadequateTitle});
    dialogs.queueAnswer(msg::Ok);
    ClickAsUser(z.okey);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(Titles(), std::vector<std::string>{kPfInadequateTitle}) << "asked again at OK";
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(ShadeDifferences(ShadeLines(Saved()), WallsGiven(before, {{kSouth, ".2"}}, "2-4")), "")
        << "in the saved project";
}

// Every box whose leaving can ask (found in the window), by every button,
// clickable label, menu item and key of the window that ends its typing,
// answered OK and Cancel: after OK the control acts once, after Cancel
// never and the box keeps the focus; the factor is stored only after OK.
TEST_F(LeaveHeldTest, EveryControlThatEndsATypingActsOnceAfterOkAndNeverAfterCancel)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string zoneKey = "1-4";
    zoneform* z = &OpenZone(ZoneOf(zoneKey));
    const auto reopen = [&] {
        Prepare();
        z = &OpenZone(ZoneOf(zoneKey));
    };

    // The controls, by kind and place in the window, found once.
    struct Ender {
        enum Kind { Button, Label, Item, Key } kind;
        int index;
        std::string name;
    };
    const auto buttons = [](zoneform& w) {
        std::vector<QAbstractButton*> out;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&w) && b->isEnabled() && qobject_cast<QMenuBar*>(b->parentWidget()) == nullptr)
                out.push_back(b);
        return out;
    };
    const auto labels = [](zoneform& w) {
        std::vector<ClickLabel*> out;
        for (ClickLabel* l : w.findChildren<ClickLabel*>())
            if (l->isVisibleTo(&w) && l->isEnabled())
                out.push_back(l);
        return out;
    };
    const auto items = [](zoneform& w) {
        std::vector<QAction*> out;
        std::function<void(QMenu*)> leaves = [&](QMenu* m) {
            for (QAction* a : m->actions())
                if (a->menu() != nullptr)
                    leaves(a->menu());
                else if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                    out.push_back(a);
        };
        for (QAction* a : w.menuBar()->actions())
            if (a->menu() != nullptr)
                leaves(a->menu());
        return out;
    };
    std::vector<Ender> enders;
    for (std::size_t i = 0; i < buttons(*z).size(); ++i)
        enders.push_back({Ender::Button, static_cast<int>(i), "button \"" + ToCp1252(buttons(*z)[i]->text()) + "\""});
    for (std::size_t i = 0; i < labels(*z).size(); ++i)
        enders.push_back({Ender::Label, static_cast<int>(i), "label \"" + ToCp1252(labels(*z)[i]->text()) + "\""});
    for (std::size_t i = 0; i < items(*z).size(); ++i)
        enders.push_back({Ender::Item, static_cast<int>(i), "menu item \"" + ToCp1252(items(*z)[i]->text()) + "\""});
    for (int k : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return})
        enders.push_back({Ender::Key, k, k == Qt::Key_Tab ? "Tab" : k == Qt::Key_Backtab ? "Shift+Tab" : "Enter"});

    const std::vector<QLineEdit*> boxes = BoxesJudgedWhenLeft(z);
    ASSERT_EQ(boxes.size(), 4u) << "the overhang boxes";
    std::cout << boxes.size() << " boxes judged when left, " << enders.size() << " controls that end a typing\n";

    int n = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        int side = -1;
        for (int e = kNorth; e <= kWest; ++e)
            if (&z->ElevPF(e) == BoxesJudgedWhenLeft(z)[b])
                side = e;
        ASSERT_GE(side, 0);
        // Below the minimum where the zone has walls that need one, else an
        // unusually large factor: either asks.
        Prepare();
        z = &Typed(zoneKey, side, ".1");
        QTest::keyClick(&z->ElevPF(side), Qt::Key_Return);
        const bool below = !dialogs.messages().empty();
        reopen();
        for (const Ender& ender : enders) {
            for (const int answer : {msg::Ok, msg::Cancel}) {
                SCOPED_TRACE("overhang box " + std::to_string(side) + ", " + ender.name +
                             (answer == msg::Ok ? ", answered OK" : ", answered Cancel"));
                bool others = false;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* f = dynamic_cast<Form*>(top); f != nullptr && f != z && f->isVisible())
                        others = true;
                if (others || !isLoaded<zoneform>() || !z->isVisible() || !z->isEnabled())
                    reopen();
                const std::string typed = (below ? ".1" : "1.5") + std::to_string(100 + ++n);
                QLineEdit& box = z->ElevPF(side);
                ClickAsUser(&box);
                Retype(box, QString::fromStdString(typed));
                const float storedBefore = At(G().ZoneElevPfGround, ZoneOf(zoneKey), side);
                dialogs.clear();
                dialogs.queueAnswer(answer);

                QObject* control = nullptr;
                std::unique_ptr<QSignalSpy> acted;
                switch (ender.kind) {
                case Ender::Button:
                    control = buttons(*z)[static_cast<std::size_t>(ender.index)];
                    acted = std::make_unique<QSignalSpy>(control, SIGNAL(clicked(bool)));
                    ClickAsUser(static_cast<QWidget*>(control));
                    break;
                case Ender::Label:
                    control = labels(*z)[static_cast<std::size_t>(ender.index)];
                    acted = std::make_unique<QSignalSpy>(control, SIGNAL(Click()));
                    ClickAsUser(static_cast<QWidget*>(control));
                    break;
                case Ender::Item: {
                    auto* item = items(*z)[static_cast<std::size_t>(ender.index)];
                    acted = std::make_unique<QSignalSpy>(item, SIGNAL(triggered(bool)));
                    QMenu* menu = nullptr;
                    for (QObject* o : item->associatedObjects())
                        if (auto* m = qobject_cast<QMenu*>(o))
                            menu = m;
                    ASSERT_NE(menu, nullptr);
                    menu->popup(z->mapToGlobal(QPoint(20, 20)));
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                    WaitForHeldInput();
                    break;
                }
                case Ender::Key:
                    QTest::keyClick(&box, static_cast<Qt::Key>(ender.index));
                    WaitForHeldInput();
                    break;
                }
                if (dialogs.messages().empty()) {
                    ADD_FAILURE() << "nothing asked";
                    continue;
                }
                const std::string question = dialogs.messages()[0].title.toStdString();
                EXPECT_EQ(question, below ? kPfInadequateTitle : kLargePfTitle);
                const std::vector<std::string> titles = Titles();
                EXPECT_EQ(std::count(titles.begin(), titles.end(), question), 1) << "asked again";
                const bool stillOpen = isLoaded<zoneform>() && z->isVisible();
                if (answer == msg::Cancel) {
                    if (acted) {
                        EXPECT_EQ(acted->count(), 0) << "carried out after Cancel";
                    }
                    if (!stillOpen) {
                        ADD_FAILURE() << "the window went after Cancel";
                        continue;
                    }
                    EXPECT_EQ(z->focusWidget(), &box) << "the box keeps the focus";
                    EXPECT_EQ(At(G().ZoneElevPfGround, ZoneOf(zoneKey), side), storedBefore);
                    continue;
                }
                if (acted) {
                    EXPECT_EQ(acted->count(), 1) << "not carried out once after OK";
                } else if (ender.index != Qt::Key_Return) {
                    EXPECT_NE(z->focusWidget(), &box) << "the focus stayed";
                }
                // Stored by the answer (a way out of the window may take it back).
                if (stillOpen) {
                    EXPECT_EQ(At(G().ZoneElevPfGround, ZoneOf(zoneKey), side), std::stof(typed));
                }
            }
        }
    }
    std::cout << "leave table: " << n << " cases, " << clock.elapsed() << " ms\n";
}

}  // namespace
