// Who set each column of a wall is the record's: after Save and Open, and
// after a save in the other units, a drawing edit decides about a wall as
// it decided in the session: the same questions, the same project after
// them. A wall nobody typed follows the drawing whatever units trip it
// made; one the user typed is asked about whatever its number. A file
// opened without its record is judged by what it holds, and says so.
// Driven through the real zone window and sketch; judged on the saved
// project file.
#include "sketchtyped.h"

#include "gui/project/textconv.h"
#include "gui/project/whoset.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/zonedraft.h"

#include "common/unitrounding.h"

#include <functional>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// A column of one wall typed in its zone's window (or nothing: the
// program's), and the drawing edit that changes the wall.
constexpr int kMovedByAUnitsTrip = -1;

struct WallColumn {
    const char* name;
    int column;  // kCol..., 0: nothing typed, kMovedByAUnitsTrip: a drawn area moved
    // The text typed, from the wall's drawn area (an area a little over
    // the drawing's, within what a comparison takes for the same).
    std::function<std::string(float drawnArea)> text;
};

enum class EditKind { Merge, Grow, SizerSave };

struct WallEdit {
    const char* name;
    const char* zone;  // the wall typed on: this zone's wall facing `side`
    int side;
    EditKind kind;
};

class WallWhoTest : public SketchTypedTest {
protected:
    std::size_t WallOf(const WallEdit& e)
    {
        const std::vector<std::size_t> rows = WallsFacing(ZoneOf(e.zone), e.side);
        return rows.size() == 1 ? rows[0] : 0;
    }

    void Edit(DrawForm& f, const WallEdit& e)
    {
        if (e.kind == EditKind::Merge) {
            const std::vector<double> n = Corners(2);
            PickZoneOnCanvas(f, 1);
            DragOnCanvas(f, n[0] + 1, n[1] - 1, n[2] - 1, n[3] + 1);
        } else if (e.kind == EditKind::Grow) {
            PickZoneOnCanvas(f, 1);
            DragOnCanvas(f, 191, 469, 689, 461);
        } else {
            // The window sizer: 25 % on the east, Save (its question OK).
            f.WinSizer->trigger();
            WinAreaSel* sizer = loadedForm<WinAreaSel>();
            ASSERT_NE(sizer, nullptr);
            TypeInto(&sizer->WinAr(1), "25");
            Click(sizer->SaveExit);
            FormRegistry::flushUnloaded();
            ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
        }
    }

    // The sample, the column typed, the trip, the edit, << Back with each
    // question's default (Yes to the one on typed values): every question's
    // text, the typed-values question's, and the project saved after.
    struct Outcome {
        std::string all, typed, saved;
    };
    Outcome Run(const char* sample, const WallColumn& c, const WallEdit& e, Trip trip)
    {
        OpenSample(sample, false);
        // The walls as a project drawn here holds them: the drawing's.
        for (ZoneWho& zone : g_->WhoSetRecord.zones)
            zone.surfaces.fill(SurfaceWho{});
        const std::size_t z = ZoneOf(e.zone), row = WallOf(e);
        EXPECT_GT(row, 0u) << e.zone;
        if (c.column == kMovedByAUnitsTrip && row > 0) {
            // What a save in the other units and back leaves of a drawn
            // wall's area: its number off the drawing's, nobody's typing.
            g_->SurfaceAreas[z][row] += 0.7f;
        } else if (c.column != 0 && row > 0) {
            const std::string text = c.text(g_->SurfaceAreas[z][row]);
            TypeInZoneWindow(z, [&](zoneform& w) { return SurfaceCell(w, c.column, static_cast<int>(row)); }, text);
        }
        TakeTrip(trip);
        DrawForm& f = Visit();
        Edit(f, e);
        if (HasFatalFailure())
            return {};
        dialogs_.clear();  // every question its default: Yes keeps what was typed, OK goes on
        SketchProjectFixture::Back(f);
        return {Questions(), TypedQuestions(), Saved("after.inp")};
    }
};

const WallColumn kNothing{"nothing typed", 0, nullptr};
const WallColumn kMoved{"the drawn area moved 0.7 by a units trip", kMovedByAUnitsTrip, nullptr};

const std::vector<WallColumn>& TypedColumns()
{
    static const std::vector<WallColumn> columns = {
        {"area typed a fifth over the drawing's", kColArea,
         [](float a) { return NumberTextTrimmed(CheckedRound(a + 0.2f, 1)); }},
        {"glass", kColGlass, [](float) { return std::string("41"); }},
        {"shade", kColShade, [](float) { return std::string(" R1. N0. T.5"); }},
        {"sill", kColSill, [](float) { return std::string("3.1"); }},
        {"orientation", kColOrientation, [](float) { return std::string("95"); }},
    };
    return columns;
}

const std::vector<WallEdit>& Edits()
{
    static const std::vector<WallEdit> edits = {
        {"1-2's east wall, 1-2 merged into 1-1", "1-2", 1, EditKind::Merge},
        {"1-1's west wall, 1-1 grown a row", "1-1", 3, EditKind::Grow},
        {"1-2's east wall, the sizer's Save of 25 % on the east", "1-2", 1, EditKind::SizerSave},
    };
    return edits;
}

}  // namespace

// A wall nobody typed asks nothing after any trip, whatever number a save
// in the other units left it: the fault was a merge after such a save and
// Open, which took the rounded wall for typed. Without the record, the
// file's number is judged, and the question says the file holds it.
TEST_F(WallWhoTest, AWallNobodyTypedFollowsTheDrawingAfterEveryTrip)
{
    for (const char* sample : {"Retail-Store-SI.inp", "Small-Office-IP.inp"})
        for (const WallColumn& c : {kNothing, kMoved})
            for (const Trip trip : {Trip::None, Trip::SaveAndOpen, Trip::OtherUnits, Trip::OtherUnitsAndBack}) {
                SCOPED_TRACE(std::string(sample) + ", " + c.name + ", trip " + std::to_string(static_cast<int>(trip)));
                const Outcome o = Run(sample, c, Edits()[0], trip);
                ASSERT_FALSE(HasFatalFailure());
                for (const char* what : {"wall facing", "roof", "floor,"})
                    EXPECT_EQ(o.typed.find(what), std::string::npos) << o.typed;
            }
    const Outcome o = Run("Small-Office-IP.inp", kMoved, Edits()[0], Trip::WithoutRecord);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(o.typed.find("Zone 1-2 East Office, wall facing east, row 1: the file holds 336.7 sq.ft"),
              std::string::npos)
        << o.typed;
}

// A typed wall column and a program-given one, through every trip: the
// same questions and the same saved project as in the session (values
// within what the trip's print allows, in the file's units); without the
// record, no line says "typed".
TEST_F(WallWhoTest, EachWallColumnDecidesAfterSaveAndOpenAsInTheSession)
{
    std::vector<WallColumn> columns = TypedColumns();
    columns.push_back(kNothing);
    columns.push_back(kMoved);
    for (const WallEdit& e : Edits())
        for (const WallColumn& c : columns) {
            // (The sizer's Save gives glass: the other columns it leaves.)
            if (e.kind == EditKind::SizerSave && c.column != kColGlass && c.column > 0)
                continue;
            SCOPED_TRACE(std::string(e.name) + ", " + c.name);
            const Outcome session = Run("Small-Office-IP.inp", c, e, Trip::None);
            ASSERT_FALSE(HasFatalFailure());
            if (c.column == kColArea) {
                EXPECT_NE(session.typed.find(std::string("Zone ") + e.zone), std::string::npos)
                    << "a typed area is asked about\n"
                    << session.all;
            }
            for (const Trip trip : {Trip::SaveAndOpen, Trip::OtherUnitsAndBack}) {
                SCOPED_TRACE(trip == Trip::SaveAndOpen ? "after Save and Open" : "after the other units and back");
                const Outcome o = Run("Small-Office-IP.inp", c, e, trip);
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_EQ(o.all, session.all);
                const auto moved = ValuesMovedBeyondRounding(
                    Values(session.saved), Values(o.saved),
                    trip == Trip::SaveAndOpen ? std::vector<std::string>{}
                                              : Values(TempDir::read(dir_.path() / "other.inp")));
                EXPECT_TRUE(moved.empty()) << moved.front();
            }
            {
                SCOPED_TRACE("in the other units");
                const Outcome o = Run("Small-Office-IP.inp", c, e, Trip::OtherUnits);
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_EQ(Subjects(o.typed), Subjects(session.typed)) << o.typed;
            }
            SCOPED_TRACE("opened without its record");
            const Outcome o = Run("Small-Office-IP.inp", c, e, Trip::WithoutRecord);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(o.typed.find(": typed"), std::string::npos) << o.typed;
        }
}

// A wall area typed a fifth over the drawing's (closer than a comparison
// can tell from it) is the user's, in the session and after Save and
// Open: the merge asks about it with the number typed.
TEST_F(WallWhoTest, AWallAreaTypedAsTheDrawingGivesItStaysTheUsersAfterSaveAndOpen)
{
    const WallColumn& c = TypedColumns()[0];
    const WallEdit& e = Edits()[0];
    for (const Trip trip : {Trip::None, Trip::SaveAndOpen}) {
        SCOPED_TRACE(trip == Trip::None ? "in the session" : "after Save and Open");
        const Outcome o = Run("Small-Office-IP.inp", c, e, trip);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(o.typed.find("Zone 1-2 East Office, wall facing east, row 1: typed 336.2 sq.ft, the drawing now "
                               "gives 528 sq.ft; Yes stores 528.2 sq.ft (the drawing's with what was typed over "
                               "it), No stores 528 sq.ft"),
                  std::string::npos)
            << o.all;
    }
}

// A typed wall a drawing edit split, kept by Yes, holds shares of the
// number typed; a later edit that changes those parts names that number,
// once, in the session and after Save and Open.
TEST_F(WallWhoTest, ALaterEditOfASplitTypedWallNamesTheNumberTyped)
{
    for (const Trip trip : {Trip::None, Trip::SaveAndOpen, Trip::OtherUnitsAndBack}) {
        SCOPED_TRACE(trip == Trip::None ? "in the session" : trip == Trip::SaveAndOpen ? "after Save and Open" : "after the other units and back");
        OpenSample("Small-Office-IP.inp", false);
        const std::size_t z = ZoneOf("1-1");
        const std::vector<std::size_t> north = WallsFacing(z, 0);
        ASSERT_EQ(north.size(), 1u);
        TypeInZoneWindow(z, [&](zoneform& w) { return SurfaceCell(w, kColArea, static_cast<int>(north[0])); }, "1164");
        ASSERT_FALSE(HasFatalFailure());
        // A zone against the middle third of 1-1's north wall: Yes.
        DrawForm& split = Visit();
        PickZoneOnCanvas(split, 6);
        DragOnCanvas(split, 351, 479, 519, 461);
        dialogs_.clear();
        SketchProjectFixture::Back(split);
        ASSERT_FALSE(HasFatalFailure());
        std::string parts;
        for (std::size_t r : WallsFacing(ZoneOf("1-1"), 0))
            parts += NumberText(g_->SurfaceAreas[ZoneOf("1-1")][r]);
        ASSERT_EQ(parts, NumberText(1022.9f) + NumberText(70.5f) + NumberText(70.5f)) << Questions();
        TakeTrip(trip);
        DrawForm& f = Visit();
        TypeInto(f.ceiling_ht, "13");
        dialogs_.clear();
        SketchProjectFixture::Back(f);
        ASSERT_FALSE(HasFatalFailure());
        const std::string typed = TypedQuestions();
        // (The parts stand for 792 of the 1200 sq.ft drawn before: 858 at 13 ft.)
        const std::size_t line = typed.find("Zone 1-1 North Office, wall facing north, row ");
        ASSERT_NE(line, std::string::npos) << typed;
        EXPECT_EQ(typed.find(": typed 1164 sq.ft, the drawing now gives 858 sq.ft; Yes keeps 1164 sq.ft shared over "
                             "its 3 parts, No stores 858 sq.ft\r\n",
                             line),
                  typed.find(": ", line))
            << typed;
        EXPECT_EQ(typed.find("Zone 1-1", line + 1), std::string::npos) << typed;
        EXPECT_EQ(typed.find("typed 70.5"), std::string::npos) << typed;
        EXPECT_EQ(typed.find("typed 1022.9"), std::string::npos) << typed;
    }
}

// The drawn area of a wall a units trip moved, nobody's typing: nothing is
// asked after Save and Open; the file alone says it holds that number.
TEST_F(WallWhoTest, AMovedDrawnWallIsAskedAboutOnlyWithoutItsRecord)
{
    for (const Trip trip : {Trip::SaveAndOpen, Trip::WithoutRecord}) {
        const Outcome o = Run("Small-Office-IP.inp", kMoved, Edits()[0], trip);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(o.typed.find("Zone 1-2 East Office, wall facing east, row 1: the file holds 336.7 sq.ft") ==
                      std::string::npos,
                  trip == Trip::SaveAndOpen)
            << o.typed;
        // Only the file tells: the question does not call anything typed.
        if (trip == Trip::WithoutRecord) {
            EXPECT_NE(o.typed.find("The drawing changed the size these values the project file holds describe:"),
                      std::string::npos)
                << o.typed;
            EXPECT_EQ(o.typed.find("typed"), std::string::npos) << o.typed;
        }
    }
}

// The zone window records what it stores: a column typed is the user's,
// a row removed takes its record with it (the rows after it move up), and
// a row added is the user's in every column.
TEST_F(WallWhoTest, TheZoneWindowRecordsTheColumnsTypedAndMovesRowsWithTheirRecord)
{
    OpenSample("Small-Office-IP.inp", false);
    const std::size_t z = ZoneOf("1-1");
    for (ZoneWho& zone : g_->WhoSetRecord.zones)
        zone.surfaces.fill(SurfaceWho{});
    const int count = g_->ZoneSurfaceCount[z];
    ASSERT_GE(count, 3);
    InZoneWindow(z, [&](zoneform& w) {
        TypeInto(SurfaceCell(w, kColSill, 3), "3.1");
        TypeInto(SurfaceCell(w, kColSurfaceId, 1), "");
        const int added = count + 1;
        for (const auto& [column, text] : std::vector<std::pair<int, const char*>>{
                 {kColSurfaceId, "7"}, {kColArea, "100"}, {kColOrientation, "0"}, {kColExposure, "2"},
                 {kColShade, " N0. N0. N0."}, {kColWindowId, "1"}, {kColGlass, "0"}, {kColSlope, "90"},
                 {kColSwb, "B"}, {kColBlind, "0"}, {kColDiffuse, "0"}, {kColSill, "2.5"}, {kColWindowTop, "7.5"},
                 {kColReflectance, "0"}})
            TypeInto(SurfaceCell(w, column, added), text);
    }, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(g_->ZoneSurfaceCount[z], count);
    const ZoneWho& who = ZoneWhoOf(*g_, static_cast<int>(z));
    constexpr std::size_t kSillColumn = 11;  // as a row's values list it
    EXPECT_EQ(who.surfaces[2][kSillColumn], Who::User) << "the sill typed on the row that moved up";
    EXPECT_EQ(who.surfaces[2][kWhoSurfaceArea], Who::Program);
    EXPECT_EQ(who.surfaces[1][kSillColumn], Who::Program);
    EXPECT_TRUE(who.surfaces[static_cast<std::size_t>(count)] == UsersRow()) << "the row added";
}

// Glass the sizer's Save gives is the program's, over glass typed before;
// the rest of what was typed on the wall stays the user's.
TEST_F(WallWhoTest, TheSizersGlassIsTheProgramsAndTheRestStaysTheUsers)
{
    const WallEdit& e = Edits()[2];
    OpenSample("Small-Office-IP.inp", false);
    const std::size_t z = ZoneOf(e.zone), row = WallOf(e);
    ASSERT_GT(row, 0u);
    InZoneWindow(z, [&](zoneform& w) {
        TypeInto(SurfaceCell(w, kColGlass, static_cast<int>(row)), "41");
        TypeInto(SurfaceCell(w, kColSill, static_cast<int>(row)), "3.1");
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ZoneWhoOf(*g_, static_cast<int>(z)).surfaces[row][kWhoSurfaceGlass], Who::User);
    DrawForm& f = Visit();
    Edit(f, e);
    ASSERT_FALSE(HasFatalFailure());
    dialogs_.clear();
    SketchProjectFixture::Back(f);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t now = ZoneOf(e.zone), at = WallOf(e);
    ASSERT_GT(at, 0u);
    EXPECT_EQ(NumberText(g_->SurfaceGlassAreas[now][at]), NumberText(CheckedRound(0.25f * 336, 0)));
    EXPECT_EQ(ZoneWhoOf(*g_, static_cast<int>(now)).surfaces[at][kWhoSurfaceGlass], Who::Program);
    EXPECT_EQ(NumberText(g_->SurfaceSillHeights[now][at]), NumberText(3.1f));
    EXPECT_EQ(ZoneWhoOf(*g_, static_cast<int>(now)).surfaces[at][11], Who::User) << "the sill typed";
}
