// A new project walked step by step through the real windows, as a user
// does: every message box on the way is listed. A box that says something
// untrue at that moment is a fault.
#include "mainwin_fixture.h"

#include "gui/mainwin/citydb.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/weatherform.h"
#include "gui/mainwin/wiring.h"
#include "gui/sketch/drawform.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"
#include "gui/sketch/canvasmouse.h"

#include <QApplication>

using namespace korvelt;
using namespace korvelt::testing;

using korvelt::test::DragOnCanvas;
using korvelt::test::PickZoneOnCanvas;

// New project (nothing entered yet, so nothing to lose), energy code, weather, project information with a building
// type, an empty sketch left, a sketch of two zones, one zone described, the
// zone list left, the run asked for: each box names its step and title.
TEST_F(MainwinTest, NewProjectShowsOnlyTrueBoxes)
{
    mainmenu& m = StartSession();
    WireMainwinHooks();
    Hooks().endProgram = [this] { calls.push_back("endProgram"); };
    m.show();
    // The sketch unloads the main window and shows a fresh one when it is
    // left, so each step asks for the window anew.
    std::vector<std::string> shown;
    auto note = [&](const char* step) {
        FormRegistry::flushUnloaded();
        QApplication::processEvents();
        for (const auto& b : dialogs.messages())
            shown.push_back(std::string(step) + ": " + b.title.toStdString());
        dialogs.clear();
    };

    form<mainmenu>().newitem_Click();
    note("new project");
    form<mainmenu>().Image7_Click(6);
    note("energy code");
    form<mainmenu>().weatherdata_Click();
    ASSERT_TRUE(isLoaded<weather>());
    loadedForm<weather>()->OK_Click();
    note("weather");
    // The same city applied again: the climate zone is not new.
    form<mainmenu>().weatherdata_Click();
    ASSERT_TRUE(isLoaded<weather>());
    loadedForm<weather>()->OK_Click();
    note("weather again");
    form<mainmenu>().projectinformation_Click();
    ASSERT_TRUE(isLoaded<projectinfo>());
    loadedForm<projectinfo>()->building(5).trigger();
    loadedForm<projectinfo>()->OK_Click();
    note("building type");
    ASSERT_EQ(G().BuildingType, 5);

    form<mainmenu>().buildingsketch_Click();
    ASSERT_TRUE(isLoaded<DrawForm>());
    loadedForm<DrawForm>()->Exit_Click();
    note("empty sketch left");
    form<mainmenu>().buildingsketch_Click();
    ASSERT_TRUE(isLoaded<DrawForm>());
    DrawForm& d = form<DrawForm>();
    DragOnCanvas(d, 100, 400, 400, 200);
    PickZoneOnCanvas(d, 2);
    DragOnCanvas(d, 400, 400, 600, 200);
    d.Exit_Click();
    note("sketch of two zones left");
    ASSERT_FALSE(isLoaded<DrawForm>());
    ASSERT_EQ(G().ZoneCount, 2);

    form<mainmenu>().zonedescription_Click();
    ASSERT_TRUE(isLoaded<zonename>());
    form<zonename>().MSFlexGrid1->clickCell(1, 0);
    form<zonename>().OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    form<zoneform>().okey_Click();
    note("zone 1 described");
    ASSERT_TRUE(isLoaded<zonename>());
    form<zonename>().back_Click();
    note("zone list left");
    form<mainmenu>().executerun_click();
    note("run");
    // Now there is work to lose: New Project asks, and No keeps it.
    dialogs.queueAnswer(msg::No);
    form<mainmenu>().newitem_Click();
    note("new project again");
    EXPECT_EQ(G().ZoneCount, 2);

    const std::vector<std::string> expected = {
        "energy code: Green Buildings Standard Stringency Alert!",
        "weather: Climate Data change?",
        "weather: Overhang shade requirement.",
        // The project has a site now: changing it would change the zone.
        "weather again: Selecting a new climate zone will change code requirements.",
        // OK with nothing typed applies nothing, so it says nothing of overhangs.
        "empty sketch left: Building plan not drawn.",
        // Drawn, converted, and no window sized or typed: the zones have no glass.
        "sketch of two zones left: No windows",
        "zone list left: Warning",  // zone 1-2 was never opened
        "zone list left: Korvelt-2020",
        "run: Warning: File not saved.",
        "new project again: Warning...",
    };
    EXPECT_EQ(shown, expected);
}
