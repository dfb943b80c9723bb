// A drawing edit after Save and Open, and after a save in the other units,
// opened, saved back and opened, decides what it decides in the session:
// the same question with the same lines, and the same project after its
// Yes. A file opened without the record kept beside it is judged by what
// it holds, and every line of the question says so. Driven through the
// real zone window and sketch, judged on the saved project.
#include "sketchtyped.h"

#include "gui/mainwin/projectinfo.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"
#include "gui/project/whoset.h"
#include "gui/zones/zonedraft.h"

#include "common/firstdifference.h"
#include "common/unitrounding.h"

#include <functional>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

struct SameEditRow {
    const char* name;
    const char* sample;
    int zoneField;      // typed in zone 1-1's window
    const char* typed;
    std::function<void(DrawForm&)> edit;
    const char* asked;  // a line the question holds in the session ("" none)
    const char* never;  // what no question may name
};

class SameEditTest : public SketchTypedTest {
protected:
    // The row's steps: its value typed, the trip, the edit, << Back with
    // Yes to the question on typed values (and OK to any other). The
    // question's text ("" when none) and the project saved after.
    std::pair<std::string, std::string> Run(const SameEditRow& r, Trip trip)
    {
        OpenSample(r.sample, false);
        TypeInZoneWindow(ZoneOf("1-1"), [&r](zoneform& z) { return &z.zone(r.zoneField); }, r.typed);
        TakeTrip(trip);
        DrawForm& f = Visit();
        r.edit(f);
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Yes);
        dialogs_.queueAnswer(msg::Ok);
        SketchProjectFixture::Back(f);
        return {TypedQuestions(), Saved("after.inp")};
    }
};

std::function<void(DrawForm&)> Paint(int zone, double x1, double y1, double x2, double y2)
{
    return [=](DrawForm& f) {
        PickZoneOnCanvas(f, zone);
        DragOnCanvas(f, x1, y1, x2, y2);
    };
}

}  // namespace

// Each row types its own value in zone 1-1 and makes one edit that changes
// what the value describes; the office's 1-1 is 50 by 8 cells of 2 ft.
TEST_F(SameEditTest, TheSameEditAfterSaveAndOpenDecidesAsInTheSession)
{
    const std::vector<SameEditRow> rows = {
        // A building area nobody typed stays the drawing's through a save
        // in the other units: only the zone's typed area is asked about.
        {"Retail, 1-1's area typed, a zone added", "Retail-Store-SI.inp", kFieldArea, "540",
         Paint(6, 861, 79, 889, 51), "", "Building, Floor Area"},
        // A zone area typed half a foot off the drawing's, which SI's
        // tenths of a square metre cannot tell from it.
        {"Small Office, 1-1's area typed 1599.5, 1-1 grown a row", "Small-Office-IP.inp", kFieldArea, "1599.5",
         Paint(1, 191, 469, 689, 461), "Zone 1-1 North Office, Flr. Area: typed 1599.5 sq.ft", "Building"},
        {"Small Office, 1-1's people typed 13, 1-1 grown a row", "Small-Office-IP.inp", kFieldPeople, "13",
         Paint(1, 191, 469, 689, 461), "Zone 1-1 North Office, People: typed 13, the drawing now gives 15", "Flr."},
    };
    for (const SameEditRow& r : rows) {
        SCOPED_TRACE(r.name);
        const auto [sessionAsked, sessionSaved] = Run(r, Trip::None);
        ASSERT_FALSE(HasFatalFailure());
        if (*r.asked != 0) {
            EXPECT_NE(sessionAsked.find(r.asked), std::string::npos) << sessionAsked;
        } else {
            EXPECT_EQ(sessionAsked, "");
        }
        EXPECT_EQ(sessionAsked.find(r.never), std::string::npos) << sessionAsked;
        for (const Trip trip : {Trip::SaveAndOpen, Trip::OtherUnitsAndBack}) {
            SCOPED_TRACE(trip == Trip::SaveAndOpen ? "after Save and Open" : "after the other units and back");
            const auto [asked, saved] = Run(r, trip);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(asked, sessionAsked);
            const auto moved = ValuesMovedBeyondRounding(
                ValuesBeforeDrawing(sessionSaved), ValuesBeforeDrawing(saved),
                trip == Trip::SaveAndOpen ? std::vector<std::string>{} : ValuesBeforeDrawing(TempDir::read(dir_.path() / "other.inp")));
            EXPECT_TRUE(moved.empty()) << moved.front();
        }
        // Saved in the other units and opened there: the same values asked about.
        {
            SCOPED_TRACE("in the other units");
            const auto [asked, saved] = Run(r, Trip::OtherUnits);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(Subjects(asked), Subjects(sessionAsked)) << asked;
        }
        // Without the record, what only the file tells is never "typed".
        SCOPED_TRACE("opened without its record");
        const auto [asked, saved] = Run(r, Trip::WithoutRecord);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(asked.find(": typed"), std::string::npos) << asked;
    }
}

// A system picked in zone 2-1 stays the user's when the sketch renumbers the
// zone: level 1 removed, 2-1 becomes 1-1, and the next building-type pick
// names its system, though the type picked before has it for its default.
TEST_F(SameEditTest, AZoneTheSketchRenumbersKeepsTheSystemTheUserPicked)
{
    OpenSample("Small-Office-IP.inp", false);
    ASSERT_NO_FATAL_FAILURE(TwoLevelsMore());
    ASSERT_GT(ZoneOf("2-1"), 0u);
    InZoneWindow(ZoneOf("2-1"), [](zoneform& z) { z.ac(11).trigger(); });
    ASSERT_EQ(TrimBlanks(g_->ZoneTable[kFieldHvacType][ZoneOf("2-1")]), "11");
    dialogs_.clear();
    PickType(40);  // Workshop: system 11 is its default
    ASSERT_EQ(g_->BuildingType, 40);

    // Level 1 erased: 2-1 becomes 1-1.
    dialogs_.clear();
    EraseLevelOne();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(TrimBlanks(g_->ZoneTable[kFieldHvacType][ZoneOf("1-1")]), "11");

    dialogs_.clear();
    PickType(26);
    std::string question;
    for (const auto& m : dialogs_.messages())
        question += m.text.toStdString();
    EXPECT_NE(question.find("Zone 1-1 "), std::string::npos) << question;
    EXPECT_NE(question.find("HVAC system type 11 -> 4"), std::string::npos) << question;
    EXPECT_EQ(TrimBlanks(g_->ZoneTable[kFieldHvacType][ZoneOf("1-1")]), "11");
}
