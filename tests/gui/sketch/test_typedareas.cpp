// An area typed in a window stays the number typed through the sketch's
// edits, whichever way the sketch is left: the building's floor area typed
// in Project Information (one unit off the drawing's included), and a drawn
// wall's area typed in the zone window. Typed by keys in the real windows.
#include "sketchtyped.h"

#include "gui/mainwin/projectinfo.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QTest>
#include <functional>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

enum class Exit { Back, Finished };

struct SketchEdit {
    const char* name;
    std::function<void(DrawForm&, const std::vector<double>&, int)> edit;
    bool floorChanges = true;  // the drawing's floor area with it
    bool movesWalls = false;   // zone 1-1's walls stand elsewhere after it
};

class TypedAreaTest : public SketchTypedTest {
protected:
    // Project Information's Floor Area box typed over, then (pick) another
    // building type picked, which stores every box at once; OK.
    void TypeFloorArea(const std::string& text, int pick = 0)
    {
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
        TypeInto(&w.projectid(ProjectField::FloorArea), QString::fromStdString(text));
        if (pick != 0) {
            dialogs_.queueAnswer(msg::Yes);  // the code requirements change
            w.building(pick).trigger();
            ASSERT_EQ(TrimBlanks(g_->ProjectRecord[ProjectField::FloorArea]), text) << LastMessage();
        }
        Click(w.OK);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>()) << LastMessage();
        ASSERT_EQ(TrimBlanks(g_->ProjectRecord[ProjectField::FloorArea]), text);
    }

    // The zone window of zone p opened from the zone list, one box of it
    // typed over (the window and its box given), OK.
    void TypeInZoneWindow(std::size_t p, const std::function<QLineEdit*(zoneform&)>& box, const std::string& text)
    {
        zonedescription_Click();
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(static_cast<int>(p), 0);
        Click(list.OK);
        ASSERT_TRUE(isLoaded<zoneform>()) << LastMessage();
        zoneform& zone = form<zoneform>();
        TypeInto(box(zone), QString::fromStdString(text));
        Click(zone.okey);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage();
        FormRegistry::unloadAll();
    }

    // << Back, or File > Finished Sketch; OK to what is asked.
    void LeaveBy(DrawForm& f, Exit how)
    {
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Ok);
        if (how == Exit::Back)
            SketchProjectFixture::Back(f);
        else
            FinishedSketch(f);
    }

    int ZonesOnLevelOne()
    {
        int zones = 0;
        for (int p = 1; p <= g_->ZoneCount; ++p)
            zones += g_->ZoneFileIds[static_cast<std::size_t>(p)].rfind("1-", 0) == 0 ? 1 : 0;
        return zones;
    }

    // Every kind of drawing edit, on zone 1-1 of level 1 given its corners
    // and the number of zones on the level.
    std::vector<SketchEdit> Edits()
    {
        const auto number = [](QLineEdit* box) { return static_cast<float>(TextValue(box->text().toStdString())); };
        const auto retype = [](QLineEdit* box, float value) {
            TypeInto(box, QString::fromStdString(NumberTextTrimmed(value)));
        };
        return {
            {"a zone added",
             [](DrawForm& f, const std::vector<double>&, int zones) {
                 PickZoneOnCanvas(f, zones + 1);
                 DragOnCanvas(f, 780, 560, 840, 520);
             }},
            {"zone 1-2 erased",
             [this](DrawForm& f, const std::vector<double>&, int) {
                 const std::vector<double> n = Corners(2);
                 dialogs_.queueAnswer(msg::Ok);
                 f.Erase_area_Click();
                 DragOnCanvas(f, n[0] + 1, n[1] - 1, n[2] - 1, n[3] + 1);
             }},
            {"zone 1-1 grown by a row",
             [](DrawForm& f, const std::vector<double>& c, int) {
                 PickZoneOnCanvas(f, 1);
                 DragOnCanvas(f, c[0] + 1, c[1] + 9, c[2] - 1, c[1] + 1);
             },
             true, true},
            {"zone 1-1 shrunk by a row",
             [this](DrawForm& f, const std::vector<double>& c, int) {
                 dialogs_.queueAnswer(msg::Ok);
                 f.Erase_area_Click();
                 DragOnCanvas(f, c[0] + 1, c[1] - 1, c[2] - 1, c[1] - 9);
             },
             true, true},
            {"room height one more",
             [=](DrawForm& f, const std::vector<double>&, int) { retype(f.ceiling_ht, number(f.ceiling_ht) + 1); },
             false},
            {"grid doubled", [=](DrawForm& f, const std::vector<double>&, int) { retype(f.gridsize, 2 * number(f.gridsize)); }},
            {"a level added above",
             [this](DrawForm& f, const std::vector<double>&, int) {
                 dialogs_.queueAnswer(msg::Yes);
                 Click(f.LevUp);
             }},
            {"turn 90", [](DrawForm& f, const std::vector<double>&, int) { TypeInto(f.Rotation, "90"); }, false},
        };
    }
};

}  // namespace

// A floor area typed in Project Information stays the project's through
// every kind of drawing edit, left by << Back or by Finished Sketch, with
// no question: one a unit below the drawing's too (no save in the other
// units comes between to explain it), stored by OK or by a building type
// picked after it. Nothing typed, the project takes the drawing's area.
TEST_F(TypedAreaTest, AFloorAreaTypedInProjectInformationStaysThroughEveryDrawingEdit)
{
    struct Sample {
        const char* file;
        const char* typed;
    };
    const std::vector<SketchEdit> edits = Edits();
    for (const Sample& s : {Sample{"Small-Office-IP.inp", "5999"}, Sample{"Retail-Store-SI.inp", "839"},
                            Sample{"Small-Office-IP.inp", ""}}) {
        for (std::size_t k = 0; k < edits.size(); ++k) {
            // Each way out taken after every edit kind, over the samples.
            const Exit how = (k + static_cast<std::size_t>(*s.typed)) % 2 == 0 ? Exit::Back : Exit::Finished;
            const SketchEdit& e = edits[k];
            SCOPED_TRACE(std::string(s.file) + " typed \"" + s.typed + "\", " + e.name +
                         (how == Exit::Back ? ", << Back" : ", Finished Sketch"));
            OpenSample(s.file, false);
            const std::string held = TrimBlanks(g_->ProjectRecord[ProjectField::FloorArea]);
            // The office's typed area goes in by a building type pick after
            // every other edit kind.
            if (*s.typed != 0)
                TypeFloorArea(s.typed, std::string(s.typed) == "5999" && k % 2 == 0 ? 37 : 0);
            ASSERT_FALSE(HasFatalFailure());
            DrawForm& f = Visit();
            e.edit(f, Corners(1), ZonesOnLevelOne());
            ASSERT_FALSE(HasFatalFailure());
            LeaveBy(f, how);
            ASSERT_FALSE(HasFatalFailure());
            const std::string now = TrimBlanks(g_->ProjectRecord[ProjectField::FloorArea]);
            if (*s.typed != 0) {
                EXPECT_EQ(now, s.typed) << Questions();
                EXPECT_EQ(g_->BuildingFloorArea, static_cast<float>(TextValue(s.typed)));
            } else if (e.floorChanges) {
                // The drawing's own area, whatever it now is.
                EXPECT_NE(now, held);
                EXPECT_EQ(TextValue(now), TextValue(NumberText(g_->SketchFloorArea)));
            }
        }
    }
}

// A drawn wall's area typed in the zone window stays its number through
// every kind of drawing edit that leaves the wall standing, with no
// question about its zone; in both units (the samples' own and after a save
// in the other units) and on the Multilevel.
TEST_F(TypedAreaTest, AWallAreaTypedInTheZoneWindowStaysThroughEveryDrawingEdit)
{
    struct Sample {
        const char* file;
        float more;  // typed over the drawn area
        bool otherUnits = false;
    };
    const std::vector<SketchEdit> edits = Edits();
    for (const Sample& s : {Sample{"Small-Office-IP.inp", 37}, Sample{"Retail-Store-SI.inp", 3.4f},
                            Sample{"Office-Multilevel-IP.inp", 37}, Sample{"Small-Office-IP.inp", 3.4f, true},
                            Sample{"Office-Multilevel-IP.inp", 3.4f, true}}) {
        for (const SketchEdit& e : edits) {
            // The edits that move zone 1-1's walls give them new places (the
            // conversion's question is about those); the samples besides
            // the first take the edits that size the walls.
            const std::string name = e.name;
            if (e.movesWalls || ((s.file != std::string("Small-Office-IP.inp") || s.otherUnits) &&
                                 name != "room height one more" && name != "grid doubled"))
                continue;
            SCOPED_TRACE(std::string(s.file) + (s.otherUnits ? " saved in the other units, " : ", ") + e.name);
            OpenSample(s.file, s.otherUnits);
            const std::size_t z = ZoneOf("1-1");
            ASSERT_GT(z, 0u);
            // The zone's one wall facing the plan's west.
            const std::vector<std::size_t> west = WallsFacing(z, 3);
            ASSERT_EQ(west.size(), 1u);
            const int r = static_cast<int>(west[0]);
            const std::string typed = NumberText(CheckedRound(g_->SurfaceAreas[z][west[0]] + s.more, 1));
            TypeInZoneWindow(
                z,
                [r](zoneform& zone) {
                    zone.envscroll->setValue(r > 12 ? r - 11 : 1);
                    return &zone.cellBox(kColArea, r - zone.rowOffset());
                },
                typed);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(NumberText(g_->SurfaceAreas[z][west[0]]), typed);
            DrawForm& f = Visit();
            e.edit(f, Corners(1), ZonesOnLevelOne());
            ASSERT_FALSE(HasFatalFailure());
            LeaveBy(f, Exit::Back);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(Questions().find("Zone 1-1 "), std::string::npos) << Questions();
            const std::size_t now = ZoneOf("1-1");
            ASSERT_GT(now, 0u);
            std::vector<std::string> areas;
            for (std::size_t w : WallsFacing(now, 3))
                areas.push_back(NumberText(g_->SurfaceAreas[now][w]));
            EXPECT_EQ(areas, std::vector<std::string>{typed});
        }
    }
}

// A zone's floor area typed in the zone window stays its number through
// every kind of drawing edit that keeps the zone, the zone's own growing
// and shrinking included, left by << Back or by Finished Sketch: one a unit
// off the drawing's too.
TEST_F(TypedAreaTest, AZoneFloorAreaTypedInTheZoneWindowStaysThroughEveryDrawingEdit)
{
    const std::vector<SketchEdit> edits = Edits();
    for (const char* file : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        for (std::size_t k = 0; k < edits.size(); ++k) {
            const Exit how = k % 2 == 0 ? Exit::Finished : Exit::Back;
            const SketchEdit& e = edits[k];
            SCOPED_TRACE(std::string(file) + ", " + e.name + (how == Exit::Back ? ", << Back" : ", Finished Sketch"));
            OpenSample(file, false);
            const std::size_t z = ZoneOf("1-1");
            ASSERT_GT(z, 0u);
            const std::string typed = NumberTextTrimmed(g_->ZoneAreas[z] - 1);
            TypeInZoneWindow(z, [](zoneform& zone) { return &zone.zone(kFieldArea); }, typed);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(NumberTextTrimmed(g_->ZoneAreas[z]), typed);
            DrawForm& f = Visit();
            e.edit(f, Corners(1), ZonesOnLevelOne());
            ASSERT_FALSE(HasFatalFailure());
            LeaveBy(f, how);
            ASSERT_FALSE(HasFatalFailure());
            const std::size_t now = ZoneOf("1-1");
            ASSERT_GT(now, 0u);
            EXPECT_EQ(NumberTextTrimmed(g_->ZoneAreas[now]), typed) << Questions();
            EXPECT_EQ(TrimBlanks(g_->ZoneTable[3][now]), typed);
        }
    }
}

// A typed floor area emptied (or, in Project Information, typed 0) gives
// the drawing's area back at OK, and that area follows the drawing from
// then on: zone 1-1 grown by a row gives the building and the zone their
// new drawn areas. Typed and emptied in the real windows.
TEST_F(TypedAreaTest, AnEmptiedFloorAreaGivesTheDrawingsBack)
{
    const SketchEdit grow = Edits()[2];
    for (const char* file : {"Small-Office-IP.inp", "Retail-Store-SI.inp"})
        for (const char* emptied : {"", "0"}) {
            SCOPED_TRACE(std::string(file) + ", Project Information given \"" + emptied + "\"");
            OpenSample(file, false);
            const double drawn = TextValue(g_->ProjectRecord[ProjectField::FloorArea]);
            TypeFloorArea(NumberTextTrimmed(static_cast<float>(drawn - 1)));
            ASSERT_FALSE(HasFatalFailure());
            {
                projectinfo& w = form<projectinfo>();
                w.show();
                w.activate();
                TypeInto(&w.projectid(ProjectField::FloorArea), emptied);
                Click(w.OK);
                FormRegistry::flushUnloaded();
                ASSERT_FALSE(isLoaded<projectinfo>()) << LastMessage();
            }
            EXPECT_EQ(TextValue(g_->ProjectRecord[ProjectField::FloorArea]), drawn);
            DrawForm& f = Visit();
            grow.edit(f, Corners(1), ZonesOnLevelOne());
            LeaveBy(f, Exit::Back);
            ASSERT_FALSE(HasFatalFailure());
            double sum = 0;
            for (int p = 1; p <= g_->ZoneCount; ++p)
                sum += g_->ZoneAreas[static_cast<std::size_t>(p)] * g_->ZoneFloorMultipliers[static_cast<std::size_t>(p)];
            EXPECT_GT(sum, drawn);
            EXPECT_NEAR(TextValue(g_->ProjectRecord[ProjectField::FloorArea]), sum, 0.051) << "after the grown row";
        }
    for (const char* file : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(std::string(file) + ", the zone window's Flr. Area emptied");
        OpenSample(file, false);
        const std::size_t z = ZoneOf("1-1");
        ASSERT_GT(z, 0u);
        const float drawn = g_->ZoneAreas[z];
        TypeInZoneWindow(z, [](zoneform& zone) { return &zone.zone(kFieldArea); }, NumberTextTrimmed(drawn - 1));
        ASSERT_FALSE(HasFatalFailure());
        TypeInZoneWindow(z, [](zoneform& zone) { return &zone.zone(kFieldArea); }, "");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(g_->ZoneAreas[z], drawn);
        EXPECT_EQ(TextValue(g_->ZoneTable[3][z]), drawn);
        DrawForm& f = Visit();
        const std::vector<double> c = Corners(1);
        grow.edit(f, c, ZonesOnLevelOne());
        LeaveBy(f, Exit::Back);
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t now = ZoneOf("1-1");
        EXPECT_GT(g_->ZoneAreas[now], drawn) << "the zone's area no longer follows its drawing";
    }
}

// A floor area typed a few units off the drawing's stays typed after Save
// and Open, where no mark of the session survives: the file's own zone
// areas tell it from the drawing's (after a save in the other units too,
// whose conversion moves both alike).
TEST_F(TypedAreaTest, AFloorAreaTypedCloseToTheDrawingsStaysTypedAfterSaveAndOpen)
{
    const SketchEdit grow = Edits()[2];
    struct Case {
        const char* file;
        const char* typed;
        bool otherUnits;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", "6005", false}, Case{"Small-Office-IP.inp", "6005", true},
                          Case{"Retail-Store-SI.inp", "840.5", false}}) {
        SCOPED_TRACE(std::string(c.file) + " typed " + c.typed + (c.otherUnits ? ", saved in the other units" : ""));
        OpenSample(c.file, false);
        TypeFloorArea(c.typed);
        ASSERT_FALSE(HasFatalFailure());
        WriteProjectFile(*g_, dir_.path() / "typed.inp", c.otherUnits ? 3 - g_->UnitsFlag : g_->UnitsFlag);
        Open(dir_.path() / "typed.inp");
        const std::string held = TrimBlanks(g_->ProjectRecord[ProjectField::FloorArea]);
        DrawForm& f = Visit();
        grow.edit(f, Corners(1), ZonesOnLevelOne());
        LeaveBy(f, Exit::Back);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(TrimBlanks(g_->ProjectRecord[ProjectField::FloorArea]), held);
    }
}

// The window sizer's percentage is of the wall the zone holds: zone 1-1's
// north wall typed 3 % smaller in the zone window, North 33 saved in the
// sizer, << Back: its glass is 33 % of the typed area; an untyped north wall
// of another zone has 33 % of its drawn one.
TEST_F(TypedAreaTest, ASizerPercentageIsOfTheWallAreaTheZoneHolds)
{
    for (const char* file : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(file);
        OpenSample(file, false);
        const std::size_t z = ZoneOf("1-1");
        ASSERT_GT(z, 0u);
        const std::vector<std::size_t> north = WallsFacing(z, 0);
        ASSERT_EQ(north.size(), 1u);
        const int r = static_cast<int>(north[0]);
        const std::string typed = NumberText(CheckedRound(g_->SurfaceAreas[z][north[0]] * 0.97, 1));
        TypeInZoneWindow(
            z,
            [r](zoneform& zone) {
                zone.envscroll->setValue(r > 12 ? r - 11 : 1);
                return &zone.cellBox(kColArea, r - zone.rowOffset());
            },
            typed);
        ASSERT_FALSE(HasFatalFailure());
        DrawForm& f = Visit();
        f.WinSizer->trigger();
        WinAreaSel* sizer = loadedForm<WinAreaSel>();
        ASSERT_NE(sizer, nullptr);
        TypeInto(&sizer->WinAr(0), "33");
        dialogs_.queueAnswer(msg::Ok);
        Click(sizer->SaveExit);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Yes);  // "Have you saved your window areas ...?"
        dialogs_.queueAnswer(msg::Ok);
        SketchProjectFixture::Back(f);
        ASSERT_FALSE(HasFatalFailure());
        const int decimals = g_->UnitsFlag == 2 ? 1 : 0;
        const std::size_t now = ZoneOf("1-1");
        const std::vector<std::size_t> wall = WallsFacing(now, 0);
        ASSERT_EQ(wall.size(), 1u);
        EXPECT_EQ(NumberText(g_->SurfaceAreas[now][wall[0]]), typed);
        EXPECT_EQ(NumberText(g_->SurfaceGlassAreas[now][wall[0]]),
                  NumberText(CheckedRound(0.33 * TextValue(typed), decimals)));
        for (std::size_t other = 1; other <= static_cast<std::size_t>(g_->ZoneCount); ++other)
            for (std::size_t w : other == now ? std::vector<std::size_t>{} : WallsFacing(other, 0))
                EXPECT_EQ(NumberText(g_->SurfaceGlassAreas[other][w]),
                          NumberText(CheckedRound(0.33f * g_->SurfaceAreas[other][w], decimals)))
                    << "zone " << g_->ZoneFileIds[other];
    }
}
