// Who set each value, through every way of changing it: values set by the
// user in one zone and left as the program gave them in the others, then a
// building-type pick, a system pick, a drawing edit or a copy. Made once in
// the session, once after Save and Open, once after a save in the other
// units and Open (saved back in the first units), and once opened without
// the record kept beside the file. After Save and Open the same steps ask
// the same questions and save the same project and the same record; after
// the units trip they name the same values and save the project within the
// other units' print; without the record no question says "typed".
// Driven through the real zone window, Project Information, Economics and
// the sketch, judged on the saved project.
#include "sketchtyped.h"

#include "gui/mainwin/economics.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"
#include "gui/project/whoset.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/zonedraft.h"

#include "common/firstdifference.h"
#include "common/unitrounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace whotable {

using Trip = SketchTrip;

constexpr Trip kTrips[] = {Trip::SaveAndOpen, Trip::OtherUnits, Trip::OtherUnitsAndBack, Trip::WithoutRecord};

const char* TripName(Trip t)
{
    switch (t) {
    case Trip::None:
        return "in the session";
    case Trip::SaveAndOpen:
        return "after Save and Open";
    case Trip::OtherUnits:
        return "after a save in the other units and Open, saved back";
    case Trip::OtherUnitsAndBack:
        return "after a save in the other units, Open, a save back and Open";
    case Trip::WithoutRecord:
        return "opened without its record";
    }
    return "";
}

// What a run leaves: every box shown from the edit on, the project saved
// after it in the first units, the record saved beside it (less its
// digest, which follows the bytes), and the file of the units trip.
struct Result {
    std::string asked;
    std::string saved;
    std::string record;
    std::string middle;
};

struct Row {
    std::string name;
    const char* sample;
    std::function<void()> set;   // the values set before the trip
    std::function<void()> edit;  // the edit after it
    bool drawnOrTyped = false;  // the edit draws or types: in the other units it means another size
    std::function<void(const Result&)> check = nullptr;  // what the session itself must give
    // Without the record the file tells who set each value (false: the row's
    // value is one the file cannot tell from the program's).
    bool fileTells = true;
    // In the other units the type's defaults are the first units' converted
    // (false: the row's value is a default of one units and not the other's).
    bool sameDefaults = true;
};

// Line `label` of zone `key` in a saved project, trimmed ("" when none).
std::string ZoneLine(const std::string& project, const std::string& key, const std::string& label)
{
    bool in = false;
    for (const std::string& l : SplitLines(project)) {
        if (l.rfind("Zone No.", 0) == 0)
            in = TrimBlanks(l.substr(std::min<std::size_t>(10, l.size()))) == key;
        else if (in && l.rfind(label, 0) == 0)
            return TrimBlanks(l.substr(std::min<std::size_t>(10, l.size())));
    }
    return {};
}

// A question's words without its numbers and units, which the other units
// write in their own digits; or (`values`) with each number by its value,
// which a save writes in its own form (.83 for 0.83).
std::string Words(const std::string& text, bool values = false)
{
    static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)");
    if (values) {
        std::string out;
        std::size_t from = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
            out += text.substr(from, static_cast<std::size_t>(it->position()) - from);
            char v[32];
            std::snprintf(v, sizeof v, "%.6g", std::stod(it->str()));
            out += v;
            from = static_cast<std::size_t>(it->position() + it->length());
        }
        return out + text.substr(from);
    }
    static const std::regex unit(R"((\$/|W/)?(sq\.ft\.?|sq\.m\.?|ft|m|CFM|l/s)(?![A-Za-z]))");
    return std::regex_replace(std::regex_replace(text, number, "#"), unit, "u");
}

// The values of `after` that moved from `session` by more than the other
// units' print of them (`middle`, the file of the trip) allows, and by more
// than `part` of the value: an edit made in the other units draws on their
// grid and takes their own tables' defaults (10 $ of water is 9.99 back
// from SI), which come back within half a percent.
std::vector<std::string> MovedFurther(const std::vector<std::string>& session, const std::vector<std::string>& after,
                                      const std::vector<std::string>& middle, double part)
{
    std::vector<std::string> out;
    for (const std::string& m : ValuesMovedBeyondRounding(session, after, middle)) {
        const std::size_t line = m.rfind("line ", 0) == 0 ? std::stoul(m.substr(5)) : 0;
        if (line == 0 || line > session.size() || line > after.size()) {
            out.push_back(m);
            continue;
        }
        const auto a = NumberTexts(session[line - 1]), b = NumberTexts(after[line - 1]);
        bool close = a.size() == b.size();
        for (std::size_t k = 0; close && k < a.size(); ++k)
            close = std::abs(TextValue(a[k]) - TextValue(b[k])) <= part * std::max(1.0, std::abs(TextValue(a[k])));
        if (!close)
            out.push_back(m);
    }
    return out;
}

// Whether every line of `session`'s boxes is in `after`'s, and every value
// a building-type pick names there too: in the other units the type's own
// defaults may differ from the first units' converted, and a pick then
// names a value it leaves as it was in the first units.
bool NamedAlso(const std::string& session, const std::string& after)
{
    const std::vector<std::string> lines = SplitLines(after);
    const auto items = [](const std::string& line) {
        std::vector<std::string> out;
        std::size_t from = line.find("\": ");
        if (from == std::string::npos)
            return out;
        from += 3;
        for (std::size_t comma; (comma = line.find(", ", from)) != std::string::npos; from = comma + 2)
            out.push_back(line.substr(from, comma - from));
        out.push_back(line.substr(from));
        return out;
    };
    for (const std::string& l : SplitLines(session)) {
        if (std::find(lines.begin(), lines.end(), l) != lines.end())
            continue;
        const std::string zone = l.substr(0, l.find("\": ") + 1);
        bool found = false;
        for (const std::string& a : lines)
            if (!zone.empty() && a.rfind(zone, 0) == 0) {
                found = true;
                for (const std::string& item : items(l)) {
                    const auto there = items(a);
                    found = found && std::find(there.begin(), there.end(), item) != there.end();
                }
            }
        if (!found)
            return false;
    }
    return true;
}

std::string WithoutDigest(const std::string& record)
{
    std::string out;
    for (const std::string& l : SplitLines(record))
        if (l.rfind("digest ", 0) != 0)
            out += l + "\n";
    return out;
}

class WhoSetTable : public SketchTypedTest {
protected:
    // Zone window of zone `key`: the area, people and lighting typed, system
    // 11 picked, both switches turned (their text given by the sample).
    void SetZone(const std::string& key, const char* area, const char* people, const char* lighting)
    {
        InZoneWindow(ZoneOf(key), [&](zoneform& z) {
            z.ac(11).trigger();
            TypeInto(&z.zone(kFieldArea), area);
            TypeInto(&z.zone(kFieldPeople), people);
            TypeInto(&z.zone(13), lighting);
            Click(z.natvent);
            Click(z.dayt);
        });
    }

    void TypeBuildingArea(const char* text)
    {
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
        TypeInto(&w.projectid(ProjectField::FloorArea), text);
        Click(w.OK);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>()) << LastMessage();
    }

    void TypeEconomics(int box, const char* text)
    {
        Economicsform& e = form<Economicsform>();
        e.show();
        e.activate();
        TypeInto(&e.economics(box), text);
        Click(e.okey);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<Economicsform>()) << LastMessage();
    }

    // A drawing edit, left by << Back, each question answered in turn: Yes
    // keeps the typed values a question names, OK takes a notice.
    void Drawn(const std::function<void(DrawForm&)>& edit, std::vector<int> answers = {msg::Yes, msg::Ok})
    {
        DrawForm& f = Visit();
        edit(f);
        for (const int a : answers)
            dialogs_.queueAnswer(a);
        SketchProjectFixture::Back(f);
    }

    void Grow(DrawForm& f)
    {
        const std::vector<double> c = Corners(1);
        PickZoneOnCanvas(f, 1);
        DragOnCanvas(f, c[0] + 1, c[1] + 9, c[2] - 1, c[1] + 1);
    }
    // Zone `from` painted over by zone `into`.
    void Merge(DrawForm& f, int into, int from)
    {
        const std::vector<double> n = Corners(from);
        PickZoneOnCanvas(f, into);
        DragOnCanvas(f, n[0] + 1, n[1] - 1, n[2] - 1, n[3] + 1);
    }
    static void Add(DrawForm& f)
    {
        PickZoneOnCanvas(f, 6);
        DragOnCanvas(f, 780, 560, 840, 520);
    }

    // Hot water per person and lighting typed in 1-1, its daylighting
    // turned, and copied to all zones.
    void CopyToAll()
    {
        InZoneWindow(ZoneOf("1-1"), [](zoneform& z) {
            TypeInto(&z.zone(7), "1.9");
            TypeInto(&z.zone(13), "1.33");
            Click(z.dayt);
            Click(&z.copyall(kCopyFields));
        });
    }

    // The test's results so far, and whether one since `from` stopped a step
    // (a row's steps go on after an earlier row's failure).
    static int Parts() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }
    static bool FatalSince(int from)
    {
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = from; i < result->total_part_count(); ++i)
            if (result->GetTestPartResult(i).fatally_failed())
                return true;
        return false;
    }

    // The same typed in 1-1 and copied to zone 1-2 alone, through the
    // copy dialog's box and OK.
    void CopyToChosen()
    {
        InZoneWindow(ZoneOf("1-1"), [this](zoneform& z) {
            TypeInto(&z.zone(7), "1.9");
            TypeInto(&z.zone(13), "1.33");
            Click(z.dayt);
            Click(&z.copyzone(kCopyFields));
            copytozone& dialog = form<copytozone>();
            dialog.zname(2).setChecked(true);
            Click(dialog.okey);
            FormRegistry::flushUnloaded();
            ASSERT_FALSE(isLoaded<copytozone>()) << LastMessage();
        });
    }

    Result Run(const Row& r, Trip trip)
    {
        Result out;
        const int from = Parts();
        OpenSample(r.sample, false);
        const int own = g_->UnitsFlag;
        r.set();
        if (FatalSince(from))
            return out;
        TakeTrip(trip);
        if (FatalSince(from))
            return out;
        dialogs_.clear();
        r.edit();
        if (FatalSince(from))
            return out;
        for (const auto& m : dialogs_.messages())
            out.asked += m.title.toStdString() + ": " + m.text.toStdString() + "\n";
        out.saved = Saved("after.inp", own);
        out.record = WithoutDigest(TempDir::read(WhoSetPath(dir_.path() / "after.inp")));
        if (trip == Trip::OtherUnits || trip == Trip::OtherUnitsAndBack)
            out.middle = TempDir::read(dir_.path() / "other.inp");
        return out;
    }

    // The same steps in the session and after each trip; false once a
    // step could not be made.
    bool Judge(const Row& r)
    {
        SCOPED_TRACE(r.name);
        const int from = Parts();
        const auto stopped = [from] { return FatalSince(from); };
        const Result session = Run(r, Trip::None);
        if (stopped())
            return false;
        if (r.check)
            r.check(session);
        for (const Trip trip : kTrips) {
            SCOPED_TRACE(TripName(trip));
            const Result after = Run(r, trip);
            if (stopped())
                return false;
            const auto session_ = ValuesBeforeDrawing(session.saved), after_ = ValuesBeforeDrawing(after.saved);
            switch (trip) {
            case Trip::SaveAndOpen:
                EXPECT_EQ(after.asked, session.asked);
                EXPECT_TRUE(after_ == session_) << FirstDifference(session.saved, after.saved);
                EXPECT_EQ(after.record, session.record) << FirstDifference(session.record, after.record);
                break;
            case Trip::OtherUnits:
            case Trip::OtherUnitsAndBack: {
                // The edit made in the other units names the same values in
                // its own digits; made back in the first units, the same.
                if (trip == Trip::OtherUnits && r.sameDefaults) {
                    EXPECT_TRUE(NamedAlso(Words(session.asked), Words(after.asked))) << after.asked;
                } else if (trip == Trip::OtherUnitsAndBack) {
                    EXPECT_EQ(Words(after.asked, true), Words(session.asked, true));
                }
                if (trip == Trip::OtherUnitsAndBack || !r.drawnOrTyped) {
                    const auto moved = MovedFurther(session_, after_, ValuesBeforeDrawing(after.middle),
                                                    trip == Trip::OtherUnits ? 0.02 : 0);
                    EXPECT_TRUE(moved.empty()) << moved.front();
                }
                EXPECT_EQ(after.record, session.record) << FirstDifference(session.record, after.record);
                break;
            }
            case Trip::WithoutRecord:
                EXPECT_EQ(after.asked.find(": typed"), std::string::npos) << after.asked;
                EXPECT_EQ(after.asked.find("set by you"), std::string::npos) << after.asked;
                if (r.fileTells) {
                    EXPECT_TRUE(after_ == session_) << FirstDifference(session.saved, after.saved);
                }
                break;
            case Trip::None:
                break;
            }
        }
        return true;
    }

    // The Small Office with the user's values in zone `users` and Project
    // Information's floor area and an Economics line typed when `withProject`.
    std::function<void()> UsersIn(const std::string& users, bool withProject)
    {
        return [=, this] {
            if (users == "1-1")
                SetZone("1-1", "1444", "13", "1.17");
            else
                SetZone(users, "431", "5", "0.83");
            if (withProject) {
                TypeBuildingArea("6543");
                TypeEconomics(5, ".15");
            }
        };
    }

    // The tag that names an edit in its row's name.
    static std::string Tag(const std::string& what) { return what.substr(what.rfind('(') + 1, what.size() - what.rfind('(') - 2); }

    // Each edit the table makes after the trip.
    std::vector<std::pair<const char*, std::function<void()>>> Edits()
    {
        return {
            {"a building type picked (TypePick)", [this] { PickType(40); }},
            {"a system picked in 1-1 (SystemPick)", [this] { InZoneWindow(ZoneOf("1-1"), [](zoneform& z) { z.ac(12).trigger(); }); }},
            {"1-1 grown a row (Grown)", [this] { Drawn([this](DrawForm& f) { Grow(f); }); }},
            {"1-2 merged into 1-1 (Merged)", [this] { Drawn([this](DrawForm& f) { Merge(f, 1, 2); }, {}); }},
            {"a zone added (Added)", [this] { Drawn([](DrawForm& f) { Add(f); }); }},
            {"1-1's hot water, lighting and daylighting copied to all zones (Copy)", [this] { CopyToAll(); }},
            {"the same copied to 1-2 alone (CopyChosen)", [this] { CopyToChosen(); }},
        };
    }
};

}  // namespace whotable

using namespace whotable;

// The user's values in 1-1 (the edited zone) and in Project Information and
// Economics, or in its neighbour 1-2 with 1-1 as the program gave it: each
// edit after each trip. One row a test, by its name.
class WhoSetEdits : public WhoSetTable, public ::testing::WithParamInterface<std::string> {};

TEST_P(WhoSetEdits, AfterEveryTripDecidesAsInTheSession)
{
    const std::string name = GetParam();
    const bool inEdited = name.rfind("1-1", 0) == 0;
    // A copy reaches 1-2, and the copy to chosen zones 1-2 alone.
    const auto copied = [chosen = name.substr(3) == "CopyChosen"](const Result& r) {
        EXPECT_EQ(ZoneLine(r.saved, "1-2", "HW/person"), "1.9");
        EXPECT_EQ(ZoneLine(r.saved, "1-3", "HW/person") == "1.9", !chosen);
    };
    for (const auto& [what, edit] : Edits())
        if (name.substr(3) == Tag(what))
            Judge({"set by the user in " + std::string(inEdited ? "1-1" : "1-2") + ", " + what, "Small-Office-IP.inp",
                   UsersIn(inEdited ? "1-1" : "1-2", inEdited), edit,
                   Tag(what) != "TypePick" && Tag(what) != "SystemPick",
                   Tag(what).rfind("Copy", 0) == 0 ? std::function<void(const Result&)>(copied) : nullptr});
}

INSTANTIATE_TEST_SUITE_P(Rows, WhoSetEdits, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const char* users : {"1-1", "1-2"})
                                 for (const char* edit :
                                      {"TypePick", "SystemPick", "Grown", "Merged", "Added", "Copy", "CopyChosen"})
                                     names.push_back(std::string(users) + edit);
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             n.replace(0, 3, n[2] == '1' ? "UsersIn11_" : "UsersIn12_");
                             return n;
                         });

// The faults the record mends, each a row: the session's own outcome first,
// then the same steps after each trip.
class WhoSetFaultRows : public WhoSetTable {
protected:
    void SetSystem(const std::string& key, int system)
    {
        InZoneWindow(ZoneOf(key), [system](zoneform& z) { z.ac(system).trigger(); });
    }
    void TypeIn(const std::string& key, int field, const char* text)
    {
        TypeInZoneWindow(ZoneOf(key), [field](zoneform& z) { return &z.zone(field); }, text);
    }
    static void Asked(const Result& r, const char* words, bool present)
    {
        EXPECT_EQ(r.asked.find(words) != std::string::npos, present) << words << "\nasked: " << r.asked;
    }
};

// A system picked is the user's though a type picked after it has it for
// its default: the next pick names it and No keeps it.
TEST_F(WhoSetFaultRows, ASystemPickedStaysTheUsersThroughAPickOfATypeWhoseDefaultItIs)
{
    Judge({"1-1's system 11, Workshop picked, then Office", "Small-Office-IP.inp",
           [this] {
               SetSystem("1-1", 11);
               PickType(40);
           },
           [this] { PickType(26); }, false,
           [](const Result& r) {
               Asked(r, "HVAC system type 11 -> 4", true);
               EXPECT_EQ(ZoneLine(r.saved, "1-1", "HVAC Type"), "11");
           },
           false});
}

// A people count the drawing gave by a No is the program's: a later edit
// follows the drawing without a question.
TEST_F(WhoSetFaultRows, APeopleCountGivenByANoFollowsTheNextEdit)
{
    Judge({"1-1's area typed 1440, grown, No; then the Core merged", "Small-Office-IP.inp",
           [this] {
               TypeIn("1-1", kFieldArea, "1440");
               Drawn([this](DrawForm& f) { Grow(f); }, {msg::No, msg::Ok});
           },
           [this] { Drawn([this](DrawForm& f) { Merge(f, 1, 5); }, {}); }, true,
           [](const Result& r) { Asked(r, "People:", false); }, false});
}

// A building area the drawing gave is not taken for typed after a save in
// the other units; a zone area typed half a foot off the drawing's is
// named when its zone grows.
TEST_F(WhoSetFaultRows, AreasDecideAsInTheSessionWhateverTheUnitsAndDigits)
{
    Judge({"Retail, 1-1's area typed 540, a zone added", "Retail-Store-SI.inp",
           [this] { TypeIn("1-1", kFieldArea, "540"); },
           [this] {
               Drawn([](DrawForm& f) {
                   PickZoneOnCanvas(f, 6);
                   DragOnCanvas(f, 861, 79, 889, 51);
               });
           },
           true, [](const Result& r) { Asked(r, "Building, Floor Area", false); }, false});
    Judge({"Small Office, 1-1's area typed 1599.5, 1-1 grown", "Small-Office-IP.inp",
           [this] { TypeIn("1-1", kFieldArea, "1599.5"); }, [this] { Drawn([this](DrawForm& f) { Grow(f); }); }, true,
           [](const Result& r) { Asked(r, "Zone 1-1 North Office, Flr. Area: typed 1599.5 sq.ft", true); }, false});
}

// A value typed in SI that another units' default converts to is the
// user's: daylight depth 3.66 m (12 ft) and a lighting density.
TEST_F(WhoSetFaultRows, AValueTypedAsAnotherUnitsDefaultIsTheUsers)
{
    Judge({"Retail, 1-1's daylight depth 3.66 and lighting 9.04, Office picked", "Retail-Store-SI.inp",
           [this] {
               InZoneWindow(ZoneOf("1-1"), [](zoneform& z) {
                   TypeInto(&z.zone(kFieldDaylightDepth), "3.66");
                   TypeInto(&z.zone(13), "9.04");
               });
           },
           [this] { PickType(26); }, false,
           [](const Result& r) {
               Asked(r, "daylighting depth 3.66 ->", true);
               EXPECT_EQ(ZoneLine(r.saved, "1-1", "DL Depth"), "3.66");
               EXPECT_EQ(ZoneLine(r.saved, "1-1", "Watt/sq.m"), "9.04");
           },
           false, false});
}

// A zone the sketch renumbers keeps who set its values: 2-1's system,
// picked, stays the user's as 1-1 once level 1 is erased.
TEST_F(WhoSetFaultRows, AZoneTheSketchRenumbersKeepsWhoSetItsValues)
{
    Judge({"2-1's system 11, Workshop, level 1 erased, Office picked", "Small-Office-IP.inp",
           [this] {
               TwoLevelsMore();
               SetSystem("2-1", 11);
               PickType(40);
           },
           [this] {
               EraseLevelOne();
               PickType(26);
           },
           true,
           [](const Result& r) {
               Asked(r, "HVAC system type 11 -> 4", true);
               EXPECT_EQ(ZoneLine(r.saved, "1-1", "HVAC Type"), "11");
           },
           false});
}
