// A sketch visit that changes nothing leaves the main window as it found
// it: the run reached through the Analysis menu, the Execute step and its
// toolbar button, and Save, exactly as before the visit. Driven through the
// real main window and sketch.
#include "keeping_fixture.h"

#include "gui/sketch/drawform.h"

#include <QMenu>
#include <QMenuBar>
#include <functional>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// What the user can reach of the run and the steps around it.
struct Reach {
    bool analysisMenu, runWithAc, runPassive, executeStep, runOptions, toolbarRun, save, zones, sketch;
    bool operator==(const Reach&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reach& r)
{
    return os << "Analysis menu " << r.analysisMenu << ", Run with A/C " << r.runWithAc << ", passive "
              << r.runPassive << ", Execute step " << r.executeStep << ", run options " << r.runOptions
              << ", toolbar Run " << r.toolbarRun << ", Save " << r.save << ", zones " << r.zones << ", sketch "
              << r.sketch;
}

Reach ReachOf(mainmenu& m)
{
    return {m.runmenu->isEnabled() && m.runmenu->menuAction()->isEnabled(),
            m.runenergy(3).isEnabled(),
            m.runenergy(4).isEnabled(),
            m.executerun->isEnabled(),
            m.Image6->isEnabled(),
            m.Image7(1).isEnabled(),
            m.saveinput->isEnabled(),
            m.zonedescription->isEnabled() && m.Image5->isEnabled(),
            m.buildingsketch->isEnabled() && m.Image4->isEnabled()};
}

class SketchReturnTest : public KeepingTest {
protected:
    // The Execute step clicked as a user clicks it: whether the run-type
    // dialog opened (a save question is answered No).
    bool ExecuteOpensRunChoice()
    {
        if (G().InputFileCurrent == 0)
            dialogs.queueAnswer(msg::No);
        QTest::mouseClick(form<mainmenu>().executerun, Qt::LeftButton);
        const bool opened = isLoaded<RunOptions>() && form<RunOptions>().isVisible();
        if (isLoaded<RunOptions>())
            form<RunOptions>().unload();
        FormRegistry::flushUnloaded();
        dialogs.clear();
        return opened;
    }
};

}  // namespace

// Each way of leaving the sketch without a change, on an opened sample: the
// main window offers what it offered before the visit, and the Execute step
// opens the run-type choice at once.
TEST_F(SketchReturnTest, AVisitWithNoChangeLeavesRunAndSaveAsTheyWere)
{
    struct Way {
        const char* name;
        std::function<void(DrawForm&)> leave;
    };
    const Way ways[] = {
        {"<< Back", [](DrawForm& f) { QTest::mouseClick(f.Exit, Qt::LeftButton); }},
        {"Finished Sketch", [](DrawForm& f) { f.DoneSketch->trigger(); }},
        {"Cancel Changes, Return",
         [this](DrawForm& f) {
             dialogs.queueAnswer(msg::Ok);
             f.finish->trigger();
         }},
    };
    for (const char* sample : {"Small-Office-IP.inp", "Office-Multilevel-IP.inp"}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(sample) + ", " + way.name);
            mainmenu& m = Start();
            OpenSample(m, sample);
            const Reach before = ReachOf(form<mainmenu>());
            ASSERT_TRUE(before.analysisMenu && before.executeStep && before.save) << before;
            ASSERT_TRUE(ExecuteOpensRunChoice());

            form<mainmenu>().buildingsketch_Click();
            ASSERT_TRUE(isLoaded<DrawForm>());
            way.leave(form<DrawForm>());
            FormRegistry::flushUnloaded();
            ASSERT_FALSE(isLoaded<DrawForm>());
            EXPECT_EQ(G().Resketched, 0);

            EXPECT_EQ(ReachOf(form<mainmenu>()), before);
            EXPECT_TRUE(ExecuteOpensRunChoice());
            // Save goes to its dialog, refusing nothing.
            form<mainmenu>().saveinput->trigger();
            EXPECT_TRUE(isLoaded<saveinputform>() && form<saveinputform>().isVisible())
                << (dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString());
            if (isLoaded<saveinputform>())
                form<saveinputform>().unload();
            FormRegistry::flushUnloaded();
            dialogs.clear();
        }
    }
}

// A visit that changes the plan still holds the run until the zones are
// looked at and the project saved; what the visit before offered does not
// come back with it.
TEST_F(SketchReturnTest, AVisitThatChangesThePlanStillHoldsTheRun)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    form<mainmenu>().buildingsketch_Click();
    QTest::mouseClick(form<DrawForm>().Exit, Qt::LeftButton);  // no change: all offered
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(ReachOf(form<mainmenu>()).executeStep);

    form<mainmenu>().buildingsketch_Click();
    DrawForm& f = form<DrawForm>();
    QTest::mouseClick(f.Rotation, Qt::LeftButton);
    f.Rotation->selectAll();
    QTest::keyClicks(f.Rotation, "90");
    QTest::mouseClick(f.Exit, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<DrawForm>());
    EXPECT_EQ(G().Resketched, 1);
    const Reach after = ReachOf(form<mainmenu>());
    EXPECT_FALSE(after.executeStep || after.runOptions) << after;
    dialogs.clear();
    QTest::mouseClick(form<mainmenu>().executerun, Qt::LeftButton);
    EXPECT_FALSE(isLoaded<RunOptions>());
}

namespace {

// A zone drawn as a rectangle: zone 1 picked in the zone column, then a
// drag over the grid, in the sketch's own units.
void DrawAZone(DrawForm& d)
{
    auto send = [&d](QEvent::Type type, double x, double y, Qt::MouseButton b, Qt::MouseButtons held) {
        const QPointF p = d.canvas()->toWidget(x, y);
        QMouseEvent e(type, p, d.canvas()->mapToGlobal(p), b, held, Qt::NoModifier);
        QApplication::sendEvent(d.canvas(), &e);
    };
    send(QEvent::MouseButtonPress, -92, 488, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, -92, 488, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, 550, 280, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, 640, 170, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 640, 170, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

// The run window refuses Execute for want of a weather file, the weather
// dialog shows the Custom format's sample, and the dialog, the run window
// and the sample are left by Cancel, Cancel and OK: File > Save then does
// what it did before the run window opened. A plan left unchanged saves
// to the file in hand, byte for byte as before; a zone drawn still holds
// the save until its zones are looked at, as it did before the run.
TEST_F(SketchReturnTest, ARefusedRunAndTheFormatSampleLeaveFileSaveAsBeforeTheRunWindow)
{
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "a zone drawn" : "the plan unchanged");
        mainmenu& m = Start();
        OpenSample(m, "Small-Office-IP.inp");
        Save(jobs_ / "office.inp", true);
        ASSERT_EQ(G().ProjectFilePath, (jobs_ / "office.inp").string());

        form<mainmenu>().buildingsketch_Click();
        ASSERT_TRUE(isLoaded<DrawForm>());
        if (drawn)
            DrawAZone(form<DrawForm>());
        Click(form<DrawForm>().Exit);
        Flush();
        ASSERT_FALSE(isLoaded<DrawForm>());
        ASSERT_EQ(G().Resketched, drawn ? 1 : 0);

        // File > Save: what it said, and the file in hand as it wrote it.
        struct Outcome {
            std::string said, wrote;
        };
        auto fileSave = [&](const char* when) {
            SCOPED_TRACE(when);
            dialogs.clear();
            form<mainmenu>().saveinput->trigger();
            Outcome outcome;
            for (const ShownBox& b : dialogs.messages())
                outcome.said += b.text.toStdString() + "\n";
            if (isLoaded<saveinputform>() && form<saveinputform>().isVisible()) {
                saveinputform& s = form<saveinputform>();
                EXPECT_EQ(s.inputname->text().toStdString(), (jobs_ / "office.inp").string());
                fs::remove(jobs_ / "office.inp");
                Click(s.okbutton);
                Flush();
                EXPECT_FALSE(s.isVisible());
                outcome.wrote = ReadAll(jobs_ / "office.inp");
            }
            dialogs.clear();
            return outcome;
        };
        const std::string project = Saved();
        const Outcome before = fileSave("before the run window");
        if (drawn)
            EXPECT_NE(before.said.find("re-sketched"), std::string::npos) << before.said;
        else
            EXPECT_FALSE(before.wrote.empty()) << before.said;

        dialogs.queueAnswer(msg::Yes);
        dialogs.queueAnswer(msg::Yes);
        form<mainmenu>().runenergy(4).trigger();
        ASSERT_TRUE(isLoaded<runsim>());
        runsim& r = form<runsim>();
        dialogs.clear();
        Click(&r.weather(1));
        ASSERT_TRUE(isLoaded<selectweth>());
        Click(form<selectweth>().Cancel);
        Flush();
        Click(r.Command1);
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_NE(dialogs.messages().back().text.indexOf("not picked the weather data file"), -1);
        dialogs.clear();
        Click(&r.weather(1));
        ASSERT_TRUE(isLoaded<selectweth>());
        selectweth& s = form<selectweth>();
        QAction* custom = nullptr;
        for (QAction* a : s.menuBar()->actions().at(0)->menu()->actions())
            if (a->text() == "Custom")
                custom = a;
        ASSERT_NE(custom, nullptr);
        custom->trigger();
        ASSERT_TRUE(isLoaded<filesamp>());
        Click(s.Cancel);
        Flush();
        Click(r.Command2);
        Flush();
        ASSERT_FALSE(isLoaded<runsim>());
        ASSERT_TRUE(isLoaded<filesamp>());
        Click(form<filesamp>().OK);
        Flush();
        ASSERT_FALSE(isLoaded<filesamp>());

        EXPECT_TRUE(Saved() == project) << FirstDifference(project, Saved());
        const Outcome after = fileSave("after the format sample's OK");
        EXPECT_EQ(after.said, before.said);
        EXPECT_TRUE(after.wrote == before.wrote) << FirstDifference(before.wrote, after.wrote);
    }
}
