// An area typed in a window stays the number typed through the sketch's
// edits, whichever way the sketch is left: the building's floor area typed
// in Project Information (one unit off the drawing's included), and a drawn
// wall's area typed in the zone window. Typed by keys in the real windows.
#include "sketchtyped.h"

#include "gui/mainwin/projectinfo.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include "common/firstdifference.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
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

    // Zone p's surface row typed over in its Area column, as TypeInZoneWindow.
    void TypeWallArea(std::size_t p, std::size_t row, const std::string& text)
    {
        const int r = static_cast<int>(row);
        TypeInZoneWindow(p, [r](zoneform& zone) { return SurfaceCell(zone, kColArea, r); }, text);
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
// every kind of drawing edit, left by << Back or by Finished Sketch; an
// edit that changes the drawing's area asks first (kept here). One a unit
// below the drawing's too (no save in the other units comes between to
// explain it), stored by OK or by a building type picked after it. Nothing typed, the project takes the drawing's area.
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
                // Asked (and kept) where the drawing's area changed under it.
                EXPECT_EQ(TypedQuestions().find("Building, Floor Area: typed " + std::string(s.typed)) != std::string::npos,
                          e.floorChanges)
                    << Questions();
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
// every kind of drawing edit that leaves the wall standing; an edit that
// sizes it asks first (kept here); in both units (the samples' own and after a save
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
            const std::string typed = NumberText(CheckedRound(g_->SurfaceAreas[z][west[0]] + s.more, 1));
            TypeWallArea(z, west[0], typed);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(NumberText(g_->SurfaceAreas[z][west[0]]), typed);
            DrawForm& f = Visit();
            e.edit(f, Corners(1), ZonesOnLevelOne());
            ASSERT_FALSE(HasFatalFailure());
            LeaveBy(f, Exit::Back);
            ASSERT_FALSE(HasFatalFailure());
            // An edit that sizes the wall asks about the typed area (kept
            // here); nothing else names the zone.
            EXPECT_EQ(OtherQuestions().find("Zone 1-1 "), std::string::npos) << Questions();
            const bool sized = name == "room height one more" || name == "grid doubled";
            EXPECT_EQ(TypedQuestions().find("Zone 1-1 ") != std::string::npos, sized) << Questions();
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
// and shrinking included, left by << Back or by Finished Sketch (an edit
// that changes its drawn floor asks first; kept here): one a unit off the
// drawing's too.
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
            // Asked (and kept) where the zone's drawn floor changed under it.
            const bool sized = e.movesWalls || std::string(e.name) == "grid doubled";
            EXPECT_EQ(TypedQuestions().find("Zone 1-1 ") != std::string::npos, sized) << Questions();
            EXPECT_EQ(NumberTextTrimmed(g_->ZoneAreas[now]), typed) << Questions();
            EXPECT_EQ(TrimBlanks(g_->ZoneTable[3][now]), typed);
        }
    }
}

namespace {

// What a value was typed into before a drawing edit changed its ground.
enum class Typed { ZoneArea, BuildingArea, NorthWallArea };

struct GroundCase {
    const char* name;
    const char* sample;  // "" : the Small Office made a drawn three-level project
    Typed kind;
    const char* zone;    // the zone typed in (and the level it is on)
    float typed;
    std::function<void(DrawForm&)> edit;
    float drawnNow;      // what the drawing gives the value after the edit
    bool saveAndOpen;    // the typed value stored in a file and read again first
};

class TypedGroundTest : public TypedAreaTest {
protected:
    // The Small Office with the East Office's (1-2) east wall, drawn 336
    // sq.ft, typed 333; its row.
    void EastOfficesEastWallTyped(std::vector<std::size_t>& east)
    {
        OpenSample("Small-Office-IP.inp", false);
        const std::size_t z2 = ZoneOf("1-2");
        ASSERT_GT(z2, 0u);
        east = WallsFacing(z2, 1);
        ASSERT_EQ(east.size(), 1u);
        ASSERT_EQ(NumberText(g_->SurfaceAreas[z2][east[0]]), NumberText(336));
        TypeWallArea(z2, east[0], "333");
    }

    // The sketch visited, the East Office's north half painted into 1-1.
    DrawForm& VisitWithItsNorthHalfIn1_1()
    {
        DrawForm& f = Visit();
        Paint(1, 1, 611, 379, 689, 311)(f);
        return f;
    }

    // The sketch left by << Back, its first question answered Cancel: the
    // sketch stays and the project saves as `before`. Its questions stay
    // to be read.
    void ExitCancelled(DrawForm& f, const std::string& before)
    {
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Cancel);
        Click(f.Exit);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<DrawForm>()) << "Cancel left the sketch";
        const std::string cancelled = Saved("cancelled.inp");
        EXPECT_TRUE(cancelled == before) << FirstDifference(before, cancelled);
    }

    // The sketch left by << Back with these answers, the project saved and
    // opened again.
    void BackSavedAndOpened(DrawForm& f, std::initializer_list<int> answers)
    {
        dialogs_.clear();
        for (const int a : answers)
            dialogs_.queueAnswer(a);
        SketchProjectFixture::Back(f);
        ASSERT_FALSE(HasFatalFailure());
        Saved("stored.inp");
        Open(dir_.path() / "stored.inp");
    }

    // Zone `zone` painted over a stretch of the canvas on a level.
    static std::function<void(DrawForm&)> Paint(int level, int zone, double x1, double y1, double x2, double y2)
    {
        return [=](DrawForm& f) {
            for (int up = 1; up < level; ++up)
                Click(f.LevUp);
            PickZoneOnCanvas(f, zone);
            DragOnCanvas(f, x1, y1, x2, y2);
        };
    }

    float NorthWallArea(std::size_t z)
    {
        float area = 0;
        for (std::size_t r : WallsFacing(z, 0))
            area += g_->SurfaceAreas[z][r];
        return area;
    }

    // The typed value as the project now holds it.
    float Held(const GroundCase& c)
    {
        const std::size_t z = ZoneOf(c.zone);
        switch (c.kind) {
        case Typed::ZoneArea: return z == 0 ? -1 : g_->ZoneAreas[z];
        case Typed::BuildingArea: return static_cast<float>(TextValue(g_->ProjectRecord[ProjectField::FloorArea]));
        case Typed::NorthWallArea: return z == 0 ? -1 : NorthWallArea(z);
        }
        return -1;
    }

    void Type(const GroundCase& c)
    {
        const std::size_t z = ZoneOf(c.zone);
        ASSERT_GT(z, 0u);
        const std::string text = NumberTextTrimmed(c.typed);
        if (c.kind == Typed::BuildingArea) {
            TypeFloorArea(text);
        } else if (c.kind == Typed::ZoneArea) {
            TypeInZoneWindow(z, [](zoneform& zone) { return &zone.zone(kFieldArea); }, text);
        } else {
            const std::vector<std::size_t> north = WallsFacing(z, 0);
            ASSERT_EQ(north.size(), 1u);
            TypeWallArea(z, north[0], text);
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NEAR(Held(c), c.typed, 0.05);
    }

    struct Cell {
        std::size_t row;
        int column;
        std::string text;
    };

    // Cells of zone p's surface rows typed over in one visit of the zone
    // window, OK; Yes to a removal it asks about.
    void TypeCells(std::size_t p, const std::vector<Cell>& cells)
    {
        InZoneWindow(p, [&](zoneform& zone) {
            for (const Cell& c : cells)
                TypeInto(SurfaceCell(zone, c.column, static_cast<int>(c.row)), QString::fromStdString(c.text));
        }, true);
    }

    float BuildingGlass()
    {
        float glass = 0;
        for (int p = 1; p <= g_->ZoneCount; ++p)
            for (int r = 1; r <= g_->ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++r)
                glass += g_->SurfaceGlassAreas[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
        return glass;
    }

};

}  // namespace

// A value typed for a zone, the building or a wall whose drawn size a
// drawing edit changes is listed in one question, with what was typed and
// what the drawing now gives: Cancel goes back to the drawing with the
// project as it was, Yes keeps what was typed, No takes the drawing's; and
// a visit after the answer asks nothing more.
TEST_F(TypedGroundTest, ATypedValueWhoseDrawnSizeChangedIsAskedAboutOnce)
{
    const auto paint = [](int zone, double x1, double y1, double x2, double y2) {
        return [=](DrawForm& f) {
            PickZoneOnCanvas(f, zone);
            DragOnCanvas(f, x1, y1, x2, y2);
        };
    };
    const auto retype = [](QLineEdit* DrawForm::*box, const char* text) {
        return [=](DrawForm& f) { TypeInto(f.*box, text); };
    };
    const auto onLevel = [](int level, std::function<void(DrawForm&)> edit) {
        return [=](DrawForm& f) {
            for (int up = 1; up < level; ++up)
                Click(f.LevUp);
            edit(f);
        };
    };
    // The office's 1-1 is 50 by 8 cells of 2 ft (1600 sq.ft) at 12 ft; its
    // Core 34 by 14 cells; a cell is 10 units of the canvas.
    const std::vector<GroundCase> cases = {
        {"the Core painted into 1-1", "Small-Office-IP.inp", Typed::ZoneArea, "1-1", 1440,
         paint(1, 271, 379, 609, 241), 3504, false},
        {"1-1's west half painted as a new zone", "Small-Office-IP.inp", Typed::ZoneArea, "1-1", 1440,
         paint(6, 191, 459, 439, 381), 800, true},
        {"a zone against the middle third of 1-1's north wall", "Small-Office-IP.inp", Typed::NorthWallArea, "1-1",
         1164, paint(6, 351, 479, 519, 461), 792, false},
        {"1-1 grown a row north", "Small-Office-IP.inp", Typed::ZoneArea, "1-1", 1440, paint(1, 191, 469, 689, 461),
         1800, true},
        {"room height one more", "Small-Office-IP.inp", Typed::NorthWallArea, "1-1", 1164,
         retype(&DrawForm::ceiling_ht, "13"), 1300, true},
        {"grid doubled", "Retail-Store-SI.inp", Typed::ZoneArea, "1-1", 590, retype(&DrawForm::gridsize, "2"), 2400,
         false},
        {"a zone added", "Small-Office-IP.inp", Typed::BuildingArea, "1-1", 5000, paint(6, 781, 559, 839, 521), 6096,
         true},
        {"a level's floors doubled", "", Typed::BuildingArea, "2-1", 15000,
         onLevel(2, retype(&DrawForm::num_floors, "4")), 36000, false},
        {"a zone against the middle third of 3-1's north wall", "", Typed::NorthWallArea, "3-1", 1164,
         onLevel(3, paint(6, 351, 479, 519, 461)), 792, false},
        {"2-1's west half painted as a new zone", "", Typed::ZoneArea, "2-1", 1440,
         onLevel(2, paint(6, 191, 459, 439, 381)), 800, true},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const GroundCase& c = cases[k];
        const bool keep = k % 2 == 0;
        SCOPED_TRACE(std::string(*c.sample ? c.sample : "a drawn three-level project") + ", " + c.name +
                     (c.saveAndOpen ? ", after Save and Open" : "") + (keep ? ", kept" : ", the drawing's taken"));
        if (*c.sample)
            OpenSample(c.sample, false);
        else
            OpenDrawnThreeLevels();
        ASSERT_FALSE(HasFatalFailure());
        Type(c);
        ASSERT_FALSE(HasFatalFailure());
        if (c.saveAndOpen) {
            Saved("typed.inp");
            Open(dir_.path() / "typed.inp");
        }
        const std::string before = Saved("before.inp");
        DrawForm& f = Visit();
        c.edit(f);
        ASSERT_FALSE(HasFatalFailure());

        ExitCancelled(f, before);
        ASSERT_FALSE(HasFatalFailure());
        const std::string question = TypedQuestions();
        const std::string typed = NumberText(c.typed), drawn = NumberText(c.drawnNow);
        EXPECT_NE(question.find(": typed" + typed), std::string::npos) << Questions();
        EXPECT_NE(question.find("the drawing now gives" + drawn), std::string::npos) << question;
        // What each answer stores, named on the line: Yes the typed number
        // (over the parts of a wall split), No the drawing's.
        EXPECT_NE(question.find("; Yes keeps" + typed), std::string::npos) << question;
        EXPECT_NE(question.find(", No stores" + drawn), std::string::npos) << question;
        EXPECT_NE(question.find(c.kind == Typed::BuildingArea ? std::string("Building, Floor Area")
                                                              : "Zone " + std::string(c.zone) + " "),
                  std::string::npos)
            << question;

        dialogs_.clear();
        dialogs_.queueAnswer(keep ? msg::Yes : msg::No);
        dialogs_.queueAnswer(msg::Ok);  // zones or glass the edit takes away
        SketchProjectFixture::Back(f);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(Held(c), keep ? c.typed : c.drawnNow, 0.15) << Questions();

        // The answer settles it: the next visit asks nothing and changes nothing.
        const std::string answered = Saved("answered.inp");
        LeaveBy(Visit(), Exit::Back);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(TypedQuestions(), "");
        const std::string again = Saved("again.inp");
        EXPECT_TRUE(again == answered) << FirstDifference(answered, again);
    }
}

// A wall area typed in a zone that a merge takes away is asked about with
// the wall it became part of: the Small Office's East Office (1-2, its east
// wall drawn 336 sq.ft, typed 333) painted into the North Office (1-1, its
// east wall drawn 192, its north wall typed 1164). The question names 1-2's
// wall and the merged wall's 528; Yes keeps what was typed (192 + 333), No
// takes the drawing's, Cancel changes no byte. 1-1's own typed north wall
// stays as typed and is not asked about.
TEST_F(TypedGroundTest, AWallTypedInAZoneMergedAwayIsAskedAboutWithTheWallItJoined)
{
    for (const int answer : {msg::Yes, msg::No}) {
        SCOPED_TRACE(answer == msg::Yes ? "kept" : "the drawing's taken");
        OpenSample("Small-Office-IP.inp", false);
        const std::size_t z1 = ZoneOf("1-1"), z2 = ZoneOf("1-2");
        ASSERT_GT(z1, 0u);
        ASSERT_GT(z2, 0u);
        const std::vector<std::size_t> north = WallsFacing(z1, 0), east = WallsFacing(z2, 1);
        ASSERT_EQ(north.size(), 1u);
        ASSERT_EQ(east.size(), 1u);
        ASSERT_EQ(NumberText(g_->SurfaceAreas[z2][east[0]]), NumberText(336));
        TypeWallArea(z1, north[0], "1164");
        ASSERT_FALSE(HasFatalFailure());
        TypeWallArea(z2, east[0], "333");
        ASSERT_FALSE(HasFatalFailure());
        const std::string before = Saved("before.inp");
        DrawForm& f = Visit();
        Paint(1, 1, 611, 379, 689, 241)(f);
        ASSERT_FALSE(HasFatalFailure());

        ExitCancelled(f, before);
        ASSERT_FALSE(HasFatalFailure());
        const std::string question = TypedQuestions();
        const std::size_t line = question.find("Zone 1-2 ");
        ASSERT_NE(line, std::string::npos) << Questions();
        EXPECT_NE(question.find(", wall facing east, row " + std::to_string(east[0]) + ": typed" + NumberText(333) +
                                    " sq.ft, the drawing now gives" + NumberText(528) +
                                    " sq.ft; Yes stores" + NumberText(525) +
                                    " sq.ft (the drawing's with what was typed over it), No stores" + NumberText(528) +
                                    " sq.ft\r\n",
                                line),
                  std::string::npos)
            << question;
        EXPECT_EQ(question.find("Zone 1-1 "), std::string::npos) << question;

        BackSavedAndOpened(f, {answer, msg::Ok});  // Zone 1-2 removed
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t now = ZoneOf("1-1");
        ASSERT_GT(now, 0u);
        EXPECT_EQ(ZoneOf("1-2"), 0u);
        std::vector<std::string> eastNow, northNow;
        for (std::size_t r : WallsFacing(now, 1))
            eastNow.push_back(NumberText(g_->SurfaceAreas[now][r]));
        for (std::size_t r : WallsFacing(now, 0))
            northNow.push_back(NumberText(g_->SurfaceAreas[now][r]));
        EXPECT_EQ(eastNow, std::vector<std::string>{NumberText(answer == msg::Yes ? 525 : 528)}) << Questions();
        EXPECT_EQ(northNow, std::vector<std::string>{NumberText(1164)});

        // The answer settles it: the next visit asks nothing and changes nothing.
        const std::string answered = Saved("answered.inp");
        LeaveBy(Visit(), Exit::Back);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(TypedQuestions(), "");
        const std::string again = Saved("again.inp");
        EXPECT_TRUE(again == answered) << FirstDifference(answered, again);
    }
    // A typed wall taken whole by a new zone, its drawn size as it was:
    // the new zone's wall keeps the number, and nothing is asked.
    SCOPED_TRACE("1-1's west half painted as a new zone, its west wall typed 200");
    OpenSample("Small-Office-IP.inp", false);
    const std::size_t z1 = ZoneOf("1-1");
    ASSERT_GT(z1, 0u);
    const std::vector<std::size_t> west = WallsFacing(z1, 3);
    ASSERT_EQ(west.size(), 1u);
    ASSERT_EQ(NumberText(g_->SurfaceAreas[z1][west[0]]), NumberText(192));
    TypeWallArea(z1, west[0], "200");
    ASSERT_FALSE(HasFatalFailure());
    DrawForm& f = Visit();
    Paint(1, 6, 191, 459, 439, 381)(f);
    LeaveBy(f, Exit::Back);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(TypedQuestions(), "");
    std::vector<std::string> typedWest;
    for (int p = 1; p <= g_->ZoneCount; ++p)
        for (std::size_t r : WallsFacing(static_cast<std::size_t>(p), 3))
            if (g_->SurfaceAreas[static_cast<std::size_t>(p)][r] == 200)
                typedWest.push_back(g_->ZoneFileIds[static_cast<std::size_t>(p)]);
    EXPECT_EQ(typedWest, std::vector<std::string>{"1-6"}) << Questions();
}

// A merged wall holds one set of typed columns (Wall ID, window, shade):
// those of the old wall it stands on most. Every wall of the Small Office's
// North Office (1-1) and East Office (1-2) typed its own Wall ID first, then
// 1-2 painted into 1-1: their east walls (192 and 336 sq.ft) become one that
// keeps 1-2's, and the question names 1-1's east wall with the ID that goes
// (or the overhang typed on it). Cancel changes no byte; OK stores the
// merged wall with 1-2's columns. Typed alike, nothing is named.
TEST_F(TypedGroundTest, AMergedWallNamesTheTypedValuesOfTheWallThatGivesWay)
{
    struct Case {
        const char* name;
        bool sameEastId;    // both east walls typed the same Wall ID
        const char* shade;  // typed on 1-1's east wall, else ""
        const char* named;  // what the question names of it, else ""
    };
    for (const Case& c : {Case{"each wall its own Wall ID", false, "", ": Wall ID 8\r\n"},
                          Case{"the east walls typed alike", true, "", ""},
                          Case{"an overhang on 1-1's east wall", true, "N0. N0. T.5", ": shade N0. N0. T"}}) {
        SCOPED_TRACE(c.name);
        OpenSample("Small-Office-IP.inp", false);
        const std::size_t z1 = ZoneOf("1-1"), z2 = ZoneOf("1-2");
        ASSERT_GT(z1, 0u);
        ASSERT_GT(z2, 0u);
        const std::vector<std::size_t> east1 = WallsFacing(z1, 1), east2 = WallsFacing(z2, 1);
        ASSERT_EQ(east1.size(), 1u);
        ASSERT_EQ(east2.size(), 1u);
        ASSERT_EQ(NumberText(g_->SurfaceAreas[z1][east1[0]]), NumberText(192));
        ASSERT_EQ(NumberText(g_->SurfaceAreas[z2][east2[0]]), NumberText(336));
        int id = 7;
        std::map<std::size_t, int> eastId;  // zone: its east wall's ID
        for (const std::size_t z : {z1, z2}) {
            std::vector<Cell> cells;
            for (int side = 0; side < 4; ++side)
                for (std::size_t r : WallsFacing(z, side)) {
                    const int typed = c.sameEastId && side == 1 ? 14 : id++;
                    if (side == 1)
                        eastId[z] = typed;
                    cells.push_back({r, kColSurfaceId, std::to_string(typed)});
                    if (side == 1 && z == z1 && *c.shade != 0)
                        cells.push_back({r, kColShade, c.shade});
                }
            TypeCells(z, cells);
            ASSERT_FALSE(HasFatalFailure());
        }
        const std::string name1 = TrimBlanks(g_->ZoneLabels[z1]);
        const std::string before = Saved("before.inp");
        DrawForm& f = Visit();
        Paint(1, 1, 611, 379, 689, 241)(f);
        ASSERT_FALSE(HasFatalFailure());

        ExitCancelled(f, before);
        ASSERT_FALSE(HasFatalFailure());
        const std::string question = OtherQuestions();
        ASSERT_EQ(eastId[z1], c.sameEastId ? 14 : 8);
        if (*c.named == 0)
            EXPECT_EQ(question.find("wall facing east"), std::string::npos) << question;
        else
            EXPECT_NE(question.find("Zone 1-1 " + name1 + ", wall facing east, row " + std::to_string(east1[0]) + c.named),
                      std::string::npos)
                << question;
        EXPECT_EQ(question.find("Zone 1-2 East Office, wall"), std::string::npos) << question;

        BackSavedAndOpened(f, {msg::Ok});
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t now = ZoneOf("1-1");
        ASSERT_GT(now, 0u);
        EXPECT_EQ(ZoneOf("1-2"), 0u);
        std::vector<int> ids;
        for (std::size_t r : WallsFacing(now, 1)) {
            ids.push_back(g_->SurfaceIds[now][r]);
            EXPECT_EQ(g_->SurfaceShades[now][r].find('T'), std::string::npos) << g_->SurfaceShades[now][r];
        }
        EXPECT_EQ(ids, std::vector<int>{eastId[z2]}) << Questions();
    }
}

// A wall area typed in a zone that goes, its wall split between two zones:
// the East Office (1-2, its east wall drawn 336 sq.ft, typed 333) painted
// half into the North Office (1-1, east wall 192) and half into the South
// Office (1-3, east wall 192). The typed-areas question names 1-2's wall
// once; Yes shares the 333 over the two parts by length (the two east walls
// then hold 192 + 166.5 each), No takes the drawing's, Cancel changes no byte.
TEST_F(TypedGroundTest, AWallTypedInAZoneSplitBetweenTwoZonesIsAskedAboutOnce)
{
    for (const int answer : {msg::Yes, msg::No}) {
        SCOPED_TRACE(answer == msg::Yes ? "kept" : "the drawing's taken");
        std::vector<std::size_t> east;
        EastOfficesEastWallTyped(east);
        ASSERT_FALSE(HasFatalFailure());
        const std::string before = Saved("before.inp");
        DrawForm& f = VisitWithItsNorthHalfIn1_1();
        Paint(1, 3, 611, 309, 689, 241)(f);
        ASSERT_FALSE(HasFatalFailure());

        ExitCancelled(f, before);
        ASSERT_FALSE(HasFatalFailure());
        const std::string question = TypedQuestions();
        const std::string line = "Zone 1-2 East Office, wall facing east, row " + std::to_string(east[0]) + ": typed" +
                                 NumberText(333) + " sq.ft, the drawing now gives" + NumberText(336) +
                                 " sq.ft; Yes keeps" + NumberText(333) + " sq.ft shared over its 2 parts, No stores" +
                                 NumberText(336) + " sq.ft\r\n";
        const std::size_t at = question.find(line);
        EXPECT_NE(at, std::string::npos) << Questions();
        EXPECT_EQ(question.find("Zone 1-2 ", at + 1), std::string::npos) << question;

        BackSavedAndOpened(f, {answer, msg::Ok});  // Zone 1-2 removed
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(ZoneOf("1-2"), 0u);
        std::vector<std::string> eastNow;
        for (const char* key : {"1-1", "1-3"}) {
            const std::size_t z = ZoneOf(key);
            ASSERT_GT(z, 0u);
            for (std::size_t r : WallsFacing(z, 1))
                eastNow.push_back(NumberText(g_->SurfaceAreas[z][r]));
        }
        const float part = answer == msg::Yes ? 192 + 166.5f : 192 + 168;
        EXPECT_EQ(eastNow, (std::vector<std::string>{NumberText(part), NumberText(part)})) << Questions();

        // The answer settles it: the next visit asks nothing and changes nothing.
        const std::string answered = Saved("answered.inp");
        LeaveBy(Visit(), Exit::Back);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(TypedQuestions(), "");
        const std::string again = Saved("again.inp");
        EXPECT_TRUE(again == answered) << FirstDifference(answered, again);
    }
}

// The same wall when only its north half is taken by another zone and the
// rest is erased: it is asked about as a split wall is, its line naming the
// typed share of the half that stands (333 / 2) as what Yes stores.
TEST_F(TypedGroundTest, AWallTypedInAZoneTakenInPartIsAskedAboutAsASplitWallIs)
{
    for (const int answer : {msg::Yes, msg::No}) {
        SCOPED_TRACE(answer == msg::Yes ? "kept" : "the drawing's taken");
        std::vector<std::size_t> east;
        EastOfficesEastWallTyped(east);
        ASSERT_FALSE(HasFatalFailure());
        const std::string before = Saved("before.inp");
        DrawForm& f = VisitWithItsNorthHalfIn1_1();
        dialogs_.queueAnswer(msg::Ok);  // Erase Window's prompt
        f.Erase_area_Click();
        DragOnCanvas(f, 611, 309, 689, 241);
        ASSERT_FALSE(HasFatalFailure());

        ExitCancelled(f, before);
        ASSERT_FALSE(HasFatalFailure());
        const std::string question = TypedQuestions();
        const std::string line = "Zone 1-2 East Office, wall facing east, row " + std::to_string(east[0]) + ": typed" +
                                 NumberText(333) + " sq.ft, the drawing now gives" + NumberText(168) +
                                 " sq.ft; Yes stores" + NumberText(166.5f) +
                                 " sq.ft, its typed share of what stands, No stores" + NumberText(168) + " sq.ft\r\n";
        EXPECT_NE(question.find(line), std::string::npos) << Questions();

        BackSavedAndOpened(f, {answer, msg::Ok});  // Zone 1-2 removed
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t z1 = ZoneOf("1-1");
        ASSERT_GT(z1, 0u);
        std::vector<std::string> eastNow;
        for (std::size_t r : WallsFacing(z1, 1))
            eastNow.push_back(NumberText(g_->SurfaceAreas[z1][r]));
        const float kept = answer == msg::Yes ? 192 + 166.5f : 192 + 168;
        EXPECT_EQ(eastNow, std::vector<std::string>{NumberText(kept)}) << Questions();
    }
}

namespace {

struct StandingCase {
    const char* name;
    const char* sample;  // "" : the drawn three-level project
    int level;
    std::vector<int> zones;  // whose walls are typed
    std::function<void(DrawForm&)> edit;
    const char* gone;        // a zone the edit takes away, else ""
};

}  // namespace

// Walls that still stand outside after zones are merged or split, or a
// wall partly covered, keep what was typed on them, whichever zone they now
// bound (glass that still fits is not scaled): every wall of the zones
// typed its own Wall ID and glass first; after the edit each ID typed
// stands on a wall of the same side with its glass, the building's glass
// is what was typed, and no glass is named as removed.
TEST_F(TypedGroundTest, AWallStandingOutsideKeepsItsValuesThroughAMergeOrASplit)
{
    const auto paint = Paint;
    const std::vector<StandingCase> cases = {
        {"Back of House painted into the Sales Floor", "Retail-Store-SI.inp", 1, {1, 2},
         paint(1, 1, 291, 209, 589, 131), "1-2"},
        {"1-1's west half painted as a new zone", "Small-Office-IP.inp", 1, {1}, paint(1, 6, 191, 459, 439, 381), ""},
        {"a zone against the middle third of 1-1's north wall", "Small-Office-IP.inp", 1, {1},
         paint(1, 6, 351, 479, 519, 461), ""},
        {"1-1's two ends painted as two new zones", "Small-Office-IP.inp", 1, {1},
         [=](DrawForm& f) {
             paint(1, 6, 191, 459, 339, 381)(f);
             paint(1, 7, 541, 459, 689, 381)(f);
         },
         ""},
        {"the East Office painted into the North Office", "Small-Office-IP.inp", 1, {1, 2},
         paint(1, 1, 611, 379, 689, 241), "1-2"},
        {"2-1's west half painted as a new zone", "", 2, {1}, paint(2, 6, 191, 459, 439, 381), ""},
        {"3-2 painted into 3-1", "", 3, {1, 2}, paint(3, 1, 611, 379, 689, 241), "3-2"},
    };
    for (const StandingCase& c : cases) {
        for (const bool saveAndOpen : {false, true}) {
            SCOPED_TRACE(std::string(*c.sample ? c.sample : "a drawn three-level project") + ", " + c.name +
                         (saveAndOpen ? ", after Save and Open" : ""));
            if (*c.sample)
                OpenSample(c.sample, false);
            else
                OpenDrawnThreeLevels();
            ASSERT_FALSE(HasFatalFailure());
            const bool si = g_->UnitsFlag == 2;
            // Each wall its own ID (7, 8, ...) and glass (a tenth of its area
            // plus its row, in the file's digits).
            std::map<int, std::pair<int, float>> typed;  // ID: side, glass
            int id = 7;
            for (int zone : c.zones) {
                const std::size_t z = ZoneOf(std::to_string(c.level) + "-" + std::to_string(zone));
                ASSERT_GT(z, 0u);
                std::vector<Cell> cells;
                for (int side = 0; side < 4; ++side)
                    for (std::size_t r : WallsFacing(z, side)) {
                        const float glass = CheckedRound(g_->SurfaceAreas[z][r] / 10 + static_cast<float>(r), si ? 1 : 0);
                        cells.push_back({r, kColSurfaceId, std::to_string(id)});
                        cells.push_back({r, kColGlass, NumberTextTrimmed(glass)});
                        typed[id++] = {side, glass};
                    }
                TypeCells(z, cells);
                ASSERT_FALSE(HasFatalFailure());
            }
            if (saveAndOpen) {
                Saved("typed.inp");
                Open(dir_.path() / "typed.inp");
            }
            const float before = BuildingGlass();
            DrawForm& f = Visit();
            c.edit(f);
            ASSERT_FALSE(HasFatalFailure());
            LeaveBy(f, Exit::Back);
            ASSERT_FALSE(HasFatalFailure());
            const std::string asked = Questions();
            EXPECT_EQ(asked.find("with its glass"), std::string::npos) << asked;
            EXPECT_EQ(asked.find("no longer has room for this glass"), std::string::npos) << asked;
            if (*c.gone != 0) {
                EXPECT_NE(asked.find("Zone " + std::string(c.gone) + " "), std::string::npos) << asked;
            }
            EXPECT_NEAR(BuildingGlass(), before, si ? 0.05 : 0.5);
            // Each typed ID on a wall of its side; the glass of its walls
            // together as typed.
            std::map<int, float> glassOf;
            std::map<int, int> sideOf;
            std::map<int, std::vector<std::pair<float, float>>> partsOf;  // area, glass
            for (int p = 1; p <= g_->ZoneCount; ++p) {
                const std::size_t z = static_cast<std::size_t>(p);
                for (int side = 0; side < 4; ++side)
                    for (std::size_t r : WallsFacing(z, side))
                        if (typed.count(g_->SurfaceIds[z][r]) != 0) {
                            glassOf[g_->SurfaceIds[z][r]] += g_->SurfaceGlassAreas[z][r];
                            sideOf[g_->SurfaceIds[z][r]] = side;
                            partsOf[g_->SurfaceIds[z][r]].push_back({g_->SurfaceAreas[z][r], g_->SurfaceGlassAreas[z][r]});
                        }
            }
            // Where no wall was merged with another, the parts of a wall
            // split share its glass by their lengths.
            for (const auto& [wall, parts] : *c.gone == 0 ? partsOf : decltype(partsOf){}) {
                float area = 0;
                for (const auto& part : parts)
                    area += part.first;
                for (const auto& part : parts)
                    EXPECT_NEAR(part.second, typed[wall].second * part.first / area, si ? 0.1 : 1.0)
                        << "Wall ID " << wall << ", a part of" << NumberText(part.first);
            }
            for (const auto& [wall, was] : typed) {
                if (sideOf.count(wall) == 0)
                    continue;  // a wall now between two zones, or one a merged wall took
                EXPECT_EQ(sideOf[wall], was.first) << "Wall ID " << wall;
            }
            float standing = 0;
            for (const auto& [wall, glass] : glassOf)
                standing += glass;
            float all = 0;
            for (const auto& [wall, was] : typed)
                all += was.second;
            EXPECT_NEAR(standing, all, si ? 0.05 : 0.5) << "typed glass on walls with a typed ID";
        }
    }
}

// A wall row the user removed stays removed while its side of the zone
// stands: the zone grown out past it or along it makes no wall there again,
// and nothing is asked.
TEST_F(TypedGroundTest, ARemovedWallStaysRemovedWhenItsZoneGrows)
{
    struct Case {
        const char* name;
        const char* sample;  // "" : the drawn three-level project
        const char* zone;
        int side;  // of the plan, 0 north .. 3 west
        std::function<void(DrawForm&)> edit;
    };
    const auto paint = Paint;
    const std::vector<Case> cases = {
        {"1-1 grown a column east", "Small-Office-IP.inp", "1-1", 1, paint(1, 1, 691, 459, 699, 381)},
        {"1-1 grown a row north", "Small-Office-IP.inp", "1-1", 1, paint(1, 1, 191, 469, 689, 461)},
        {"3-2 grown a column east", "", "3-2", 1, paint(3, 2, 691, 379, 699, 241)},
        {"2-3 grown a row south", "", "2-3", 2, paint(2, 3, 191, 159, 689, 151)},
    };
    for (const Case& c : cases) {
        for (const bool saveAndOpen : {false, true}) {
            SCOPED_TRACE(std::string(*c.sample ? c.sample : "a drawn three-level project") + ", " + c.name +
                         (saveAndOpen ? ", after Save and Open" : ""));
            if (*c.sample)
                OpenSample(c.sample, false);
            else
                OpenDrawnThreeLevels();
            ASSERT_FALSE(HasFatalFailure());
            const std::size_t z = ZoneOf(c.zone);
            ASSERT_GT(z, 0u);
            const std::vector<std::size_t> walls = WallsFacing(z, c.side);
            ASSERT_EQ(walls.size(), 1u);
            const int count = g_->ZoneSurfaceCount[z];
            TypeCells(z, {{walls[0], kColSurfaceId, ""}});
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(g_->ZoneSurfaceCount[z], count - 1);
            if (saveAndOpen) {
                Saved("typed.inp");
                Open(dir_.path() / "typed.inp");
            }
            DrawForm& f = Visit();
            c.edit(f);
            ASSERT_FALSE(HasFatalFailure());
            LeaveBy(f, Exit::Back);
            ASSERT_FALSE(HasFatalFailure());
            const std::size_t now = ZoneOf(c.zone);
            ASSERT_GT(now, 0u);
            std::vector<std::string> back;
            for (std::size_t r : WallsFacing(now, c.side))
                back.push_back(NumberText(g_->SurfaceAreas[now][r]));
            EXPECT_EQ(back, std::vector<std::string>{}) << Questions();
            EXPECT_EQ(TypedQuestions(), "");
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

// A zone's floor area typed a unit, or a last digit, off the drawing's is
// still typed after Save and Open, where no mark of the session survives:
// no drawing of the file's sketch writes that number (neither its own nor,
// after a save in the other units, the other units' drawing as that save
// wrote it). Zone 1-1 grown by a row then asks about it, and Yes keeps it.
TEST_F(TypedAreaTest, AZoneFloorAreaTypedCloseToTheDrawingsStaysTypedAfterSaveAndOpen)
{
    const SketchEdit grow = Edits()[2];
    struct Case {
        const char* file;
        float off;  // from the drawing's area, in the sample's units
        bool otherUnits;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", -1, false}, Case{"Small-Office-IP.inp", 0.1f, false},
                          Case{"Small-Office-IP.inp", -1, true}, Case{"Retail-Store-SI.inp", 0.1f, false},
                          Case{"Retail-Store-SI.inp", 0.1f, true}, Case{"Office-Multilevel-IP.inp", -0.1f, true}}) {
        OpenSample(c.file, false);
        const std::size_t z = ZoneOf("1-1");
        ASSERT_GT(z, 0u);
        const std::string typed = NumberTextTrimmed(g_->ZoneAreas[z] + c.off);
        SCOPED_TRACE(std::string(c.file) + ", 1-1 typed " + typed + (c.otherUnits ? ", saved in the other units" : ""));
        TypeInZoneWindow(z, [](zoneform& zone) { return &zone.zone(kFieldArea); }, typed);
        ASSERT_FALSE(HasFatalFailure());
        WriteProjectFile(*g_, dir_.path() / "typed.inp", c.otherUnits ? 3 - g_->UnitsFlag : g_->UnitsFlag);
        Open(dir_.path() / "typed.inp");
        ASSERT_GT(ZoneOf("1-1"), 0u);
        const std::string held = NumberText(g_->ZoneAreas[ZoneOf("1-1")]);
        DrawForm& f = Visit();
        grow.edit(f, Corners(1), ZonesOnLevelOne());
        ASSERT_FALSE(HasFatalFailure());
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Yes);  // keep what was typed
        dialogs_.queueAnswer(msg::Ok);
        SketchProjectFixture::Back(f);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(TypedQuestions().find("Zone 1-1 "), std::string::npos) << Questions();
        const std::size_t now = ZoneOf("1-1");
        ASSERT_GT(now, 0u);
        EXPECT_EQ(NumberText(g_->ZoneAreas[now]), held) << Questions();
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
        const std::string typed = NumberText(CheckedRound(g_->SurfaceAreas[z][north[0]] * 0.97, 1));
        TypeWallArea(z, north[0], typed);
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
