// Visits of the sketch window as a user makes them, judged by the saved
// project: a visit with no edit changes nothing and blocks nothing, the
// window sizer's mark ends with its visit, a turn keeps each slab as it was
// drawn, a zone declared new takes no old name, the boxes are judged before
// any question about losses, and Load Dwg says which turn it keeps.
#include "sketchproject.h"
#include "common/firstdifference.h"

#include "gui/base/textbytes.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/indices.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/sketchmodel.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/winareasel.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class SketchVisitTest : public SketchProjectFixture {
protected:
    void CancelChanges(DrawForm& f)
    {
        dialogs_.queueAnswer(msg::Ok);
        f.finish->trigger();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
    }

    // Project Information's turn: the walls, the zone files and the sketch
    // turned, the orientation stored as typed.
    void TurnAsProjectInformationDoes(const char* typed)
    {
        const SketchSplit sketch = SplitSketchLines(SplitLines(TempDir::read(working())), false);
        ASSERT_TRUE(sketch.usable);
        const float from = static_cast<float>(sketch.rotation), to = static_cast<float>(TextValue(typed));
        TurnSurfaces(*g_, from, to);
        g_->OrientationText = typed;
        PutNumberText(g_->ProjectRecord[ProjectField::Orientation], typed);
        WriteTurn(TurnedWorkingFiles(*g_, from, to));
    }

    int ZoneOfKey(const std::string& key)
    {
        for (int p = 1; p <= g_->ZoneCount; ++p)
            if (g_->ZoneFileIds[static_cast<std::size_t>(p)] == key)
                return p;
        return 0;
    }
};

// Each exterior wall's glass by zone, the side of the plan it stands on
// (0 north .. 3 west as drawn) and its area, under the given turn.
std::map<std::tuple<std::string, int, float>, float> GlassBySideOfPlan(const ProjectGlobals& g, double rotation)
{
    std::map<std::tuple<std::string, int, float>, float> walls;
    for (int p = 1; p <= g.ZoneCount; ++p) {
        const auto z = static_cast<std::size_t>(p);
        for (int row = 1; row <= g.ZoneSurfaceCount[z]; ++row) {
            const auto r = static_cast<std::size_t>(row);
            if (g.SurfaceExposures[z][r] != 2)
                continue;
            const int side = static_cast<int>(std::lround((g.SurfaceOrientations[z][r] - rotation) / 90.0 + 8)) % 4;
            walls[{g.ZoneFileIds[z], side, g.SurfaceAreas[z][r]}] += g.SurfaceGlassAreas[z][r];
        }
    }
    return walls;
}

const char* const kSamples[] = {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"};

}  // namespace

// << Back with nothing drawn or typed, from each sample in its own units and
// saved in the other units and opened again: the saved project keeps every
// byte (no slab made again with the other units' band), and nothing is left
// that blocks Save or Run.
TEST_F(SketchVisitTest, ABackWithNoEditChangesNoByteAndBlocksNothing)
{
    for (const char* sample : kSamples) {
        for (const bool otherUnits : {false, true}) {
            SCOPED_TRACE(std::string(sample) + (otherUnits ? " saved in the other units" : ""));
            Open(SamplePath(sample));
            if (otherUnits) {
                Saved("other.inp", 3 - g_->UnitsFlag);
                Open(dir_.path() / "other.inp");
            }
            const std::string before = Saved("before.inp");
            Back(Visit());
            EXPECT_EQ(g_->Resketched, 0);
            EXPECT_EQ(std::count(main_.runStep.begin(), main_.runStep.end(), false), 0);
            EXPECT_FALSE(Shown("Glass removed"));
            const std::string after = Saved("after.inp");
            EXPECT_TRUE(after == before) << FirstDifference(before, after);
        }
    }
}

// A turn typed in the sketch gives the project Project Information's turn
// gives, byte for byte: after a save in the other units each slab stays as
// it was drawn (its band, area and below-grade class) and every area keeps
// the digits the save gave it; a floor area typed in Project Information
// stays, as a turn there leaves it.
TEST_F(SketchVisitTest, ATurnInTheSketchIsProjectInformationsTurn)
{
    struct State {
        const char* what;
        bool otherUnits;
        const char* floorArea;  // typed in Project Information; none: as held
    };
    const State states[] = {{"saved in the other units", true, nullptr},
                            {"a floor area typed", false, "5000"},
                            {"saved in the other units, a floor area typed", true, " 0"}};
    for (const char* sample : kSamples) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(sample) + ", " + state.what);
            Open(SamplePath(sample));
            Saved("other.inp", state.otherUnits ? 3 - g_->UnitsFlag : 0);
            auto start = [&] {
                Open(dir_.path() / "other.inp");
                if (state.floorArea) {
                    g_->ProjectRecord[ProjectField::FloorArea] = state.floorArea;
                    g_->BuildingFloorArea = static_cast<float>(TextValue(state.floorArea));
                }
            };

            start();
            TurnAsProjectInformationDoes("90");
            const std::string there = Saved("info.inp");

            start();
            DrawForm& f = Visit();
            TypeInto(f.Rotation, "90");
            Back(f);
            EXPECT_FALSE(Shown("Surfaces removed"));
            const std::string here = Saved("sketch.inp");
            EXPECT_TRUE(here == there) << FirstDifference(there, here);
        }
    }
}

// The window sizer's Save sizes the glass of the visit that made it; a turn
// in a later visit keeps each wall's glass, as Project Information's does,
// and the visit after changes no byte.
TEST_F(SketchVisitTest, TheSizersMarkEndsWithTheVisitThatSavedIt)
{
    Open(SamplePath("Small-Office-IP.inp"));
    DrawForm& f = Visit();
    f.WinSizer->trigger();
    ASSERT_TRUE(isLoaded<WinAreaSel>());
    // A Save with a typed ratio: one with nothing typed applies nothing.
    TypeInto(&loadedForm<WinAreaSel>()->WinAr(0), "31");
    dialogs_.queueAnswer(msg::Ok);
    Click(loadedForm<WinAreaSel>()->SaveExit);
    FormRegistry::flushUnloaded();
    dialogs_.queueAnswer(msg::Yes);  // the window areas were saved
    Back(f);
    EXPECT_EQ(g_->WindowSizerApplied, 0);
    const auto sized = GlassBySideOfPlan(*g_, 0);

    DrawForm& again = Visit();
    TypeInto(again.Rotation, "90");
    Back(again);
    EXPECT_TRUE(GlassBySideOfPlan(*g_, 90) == sized);
    const std::string turned = Saved("turned.inp");
    Back(Visit());
    const std::string visited = Saved("visited.inp");
    EXPECT_TRUE(visited == turned) << FirstDifference(turned, visited);
}

// A zone the conversion declares new (drawn on none of the cells its number
// held) carries nothing of the old zone, its name included: it takes the
// drawing's own name, or the default "Zone L-N" where the only name it had
// was the old zone's.
TEST_F(SketchVisitTest, AZoneDeclaredNewTakesTheDrawingsNameOrTheDefault)
{
    struct Case {
        const char* how;
        bool eraseFirst;        // the old cells erased before zone 3 is drawn apart
        const char* typedName;  // typed in zone 3's box after drawing it apart, or none
        bool loaded;            // drawn in one visit, loaded through Load Dwg in the next
        const char* expected;
    };
    const Case cases[] = {
        // The box says the old name all along: the zone never lost its cells.
        {"drawn apart, then its old cells erased", false, nullptr, false, "Zone 1-3"},
        {"erased, drawn apart and loaded in a later visit", true, nullptr, true, "Zone 1-3"},
        {"drawn apart then erased, loaded in a later visit", false, nullptr, true, "Zone 1-3"},
        {"another drawing's name, loaded", true, "Loading Dock", true, "Loading Dock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Open(SamplePath("Small-Office-IP.inp"));
        ASSERT_EQ(TrimBlanks(g_->ZoneLabels[3]), "South Office");
        DrawForm& f = Visit();
        const auto eraseOldCells = [&] {
            dialogs_.queueAnswer(msg::Ok);
            f.Erase_area_Click();
            Drag(f, 190, 240, 690, 160);
        };
        if (c.eraseFirst)
            eraseOldCells();
        PickZoneOnCanvas(f, 3);
        Drag(f, 750, 120, 850, 40);
        if (!c.eraseFirst)
            eraseOldCells();
        if (c.typedName != nullptr)
            TypeInto(f.znname[2], c.typedName);
        if (c.loaded) {
            SaveDrawing("moved.wri");
            CancelChanges(f);
            Visit();
            LoadDrawing("moved.wri");
            dialogs_.queueAnswer(msg::Ok);  // the South Office goes
            Back(form<DrawForm>());
        } else {
            dialogs_.queueAnswer(msg::Ok);
            Back(f);
        }
        const int p = ZoneOfKey("1-3");
        ASSERT_NE(p, 0);
        const auto z = static_cast<std::size_t>(p);
        EXPECT_EQ(TrimBlanks(g_->ZoneLabels[z]), c.expected);
        EXPECT_EQ(TrimBlanks(g_->ZoneTable[2][z]), c.expected);
        EXPECT_EQ(g_->ZoneDefaultsPending[z], 1);
        const std::string saved = Saved("renewed.inp");
        EXPECT_EQ(saved.find("South Office"), std::string::npos);
        EXPECT_NE(saved.find(std::string("ZoneName[3 ]:") + (c.typedName ? "" : " ") + c.expected), std::string::npos);
    }
}

// A grid the boxes refuse is refused before the user is asked to accept any
// loss of glass or zones; the sketch stays open and the project as it was.
TEST_F(SketchVisitTest, TheBoxesAreJudgedBeforeAnyQuestionAboutLosses)
{
    Open(SamplePath("Small-Office-IP.inp"));
    const std::string before = Saved("before.inp");
    DrawForm& f = Visit();
    TypeInto(f.gridsize, "0.01");
    dialogs_.clear();
    Click(f.Exit);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<DrawForm>());
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().size(), 1u) << dialogs_.messages().front().title.toStdString();
    EXPECT_FALSE(Shown("Glass removed"));
    EXPECT_FALSE(Shown("Surfaces removed"));
    EXPECT_NE(LastMessage().find("Grid Size"), std::string::npos) << LastMessage();
    CancelChanges(f);
    const std::string after = Saved("after.inp");
    EXPECT_TRUE(after == before) << FirstDifference(before, after);
}

// Load Dwg of a drawing saved at another turn says that the project's turn
// is kept; a drawing at the project's turn loads without a word about it.
TEST_F(SketchVisitTest, LoadDwgAtAnotherTurnSaysTheProjectsTurnIsKept)
{
    Open(SamplePath("Small-Office-IP.inp"));
    DrawForm& f = Visit();
    SaveDrawing("same.wri");
    TypeInto(f.Rotation, "90");
    SaveDrawing("turned.wri");
    CancelChanges(f);

    Visit();
    dialogs_.clear();
    LoadDrawing("turned.wri");
    ASSERT_TRUE(Shown("Building rotation kept"));
    EXPECT_NE(LastMessage().find("rotation of 90 degrees"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("rotation of 0 degrees is kept"), std::string::npos) << LastMessage();
    EXPECT_EQ(form<DrawForm>().Rotation->text(), "0");

    dialogs_.clear();
    LoadDrawing("same.wri");
    EXPECT_FALSE(Shown("Building rotation kept"));
    CancelChanges(form<DrawForm>());
}
