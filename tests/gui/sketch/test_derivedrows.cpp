// Rows the drawing derives (a ground zone's slab edge and interior slab)
// follow every drawing edit whatever units the project was saved and opened
// in: the slab is worked out here from the level file the edit leaves, by
// the band rule (the slab within 3 ft, or 1 m, of the exterior walls).
#include "sketchtyped.h"

#include "gui/mainwin/projectinfo.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include "common/firstdifference.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

enum class SavedAs { No, SameUnits, OtherUnits, Trip };

struct SlabRowAreas {
    double edge = 0, interior = 0;
    int cells = 0, sides = 0;  // what the drawing makes them from
};

// << Back, first answered Cancel: what it asks (glass or zones that go)
// then leaves the project as it was, byte for byte; then OK, and the given
// answer to the question on typed values when it was asked. Returns that
// question.
class DerivedValuesTest : public SketchTypedTest {
protected:
    std::string BackAfterACancel(DrawForm& f, int typedAnswer = msg::Ok)
    {
        const std::string before = Saved("before.inp");
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Cancel);
        Click(f.Exit);
        FormRegistry::flushUnloaded();
        if (!isLoaded<DrawForm>())
            return "";
        EXPECT_EQ(Saved("cancelled.inp"), before) << "Cancel on: " << LastMessage();
        const std::string typed = TypedQuestions();
        dialogs_.clear();
        if (!typed.empty())
            dialogs_.queueAnswer(typedAnswer);
        dialogs_.queueAnswer(msg::Ok);
        SketchProjectFixture::Back(f);
        return typed;
    }
};

class DerivedRowsTest : public DerivedValuesTest {
protected:
    void OpenAs(const std::string& sample, SavedAs how)
    {
        OpenSample(sample, how == SavedAs::OtherUnits || how == SavedAs::Trip);
        if (how == SavedAs::Trip) {
            WriteProjectFile(*g_, dir_.path() / "back.inp", 3 - g_->UnitsFlag);
            Open(dir_.path() / "back.inp");
        }
        if (how == SavedAs::SameUnits) {
            WriteProjectFile(*g_, dir_.path() / "same.inp", g_->UnitsFlag);
            Open(dir_.path() / "same.inp");
        }
    }

    // The slab zone z of level 1 stands on, as the working level file draws
    // it: cells, exterior sides (facing an empty cell or the grid's edge),
    // and the band within the units' depth of those sides.
    SlabRowAreas DrawnSlab(int zone)
    {
        const std::vector<std::string> lines = SplitLines(TempDir::read(dir_.path() / "sketch" / "bld_mtx.i1"));
        const double grid = SketchHeaderValue(lines.at(0));
        const char mark = static_cast<char>(zone < 10 ? '0' + zone : 'A' + zone - 10);
        const auto cell = [&](int r, int c) -> char {
            const std::size_t i = static_cast<std::size_t>(31 + r);
            if (r < 0 || c < 0 || i >= lines.size() || static_cast<std::size_t>(c) >= lines[i].size())
                return '\0';
            return lines[i][static_cast<std::size_t>(c)];
        };
        int cells = 0, sides = 0;
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < 90; ++c) {
                if (cell(r, c) != mark)
                    continue;
                ++cells;
                for (const auto& [dr, dc] : {std::pair{-1, 0}, {0, 1}, {1, 0}, {0, -1}}) {
                    const char n = cell(r + dr, c + dc);
                    sides += n == '\0' || n == '0' ? 1 : 0;
                }
            }
        // The zone's area, the band and the interior part each to a tenth.
        const auto tenth = [](double a) { return std::nearbyint(a * 10) / 10; };
        const double area = tenth(cells * grid * grid);
        const double band = std::min((g_->UnitsFlag == 2 ? 1.0 : 3.0) * grid * sides, area);
        return {tenth(band), tenth(area - band), cells, sides};
    }

    std::vector<std::string> GroundZones()
    {
        std::vector<std::string> keys;
        for (int p = 1; p <= g_->ZoneCount; ++p)
            if (const std::string& key = g_->ZoneFileIds[static_cast<std::size_t>(p)]; key.rfind("1-", 0) == 0)
                keys.push_back(key);
        return keys;
    }

    SlabRowAreas HeldSlab(std::size_t z)
    {
        SlabRowAreas s;
        for (int row = 1; row <= g_->ZoneSurfaceCount[z]; ++row) {
            const std::size_t r = static_cast<std::size_t>(row);
            if (g_->SurfaceExposures[z][r] == 7)
                s.edge += g_->SurfaceAreas[z][r];
            else if (g_->SurfaceExposures[z][r] > 70)
                s.interior += g_->SurfaceAreas[z][r];
        }
        return s;
    }
};

struct SlabRowEdit {
    const char* name;
    std::function<void(DrawForm&, const std::vector<double>&)> edit;
    bool sameGrid = true;
};

}  // namespace

// Zone 1-1 grown by a row, shrunk by a row, zone 2 painted into it, the
// room height one more, or the grid made half as large again; << Back.
// Every ground zone's slab rows add up to its floor; a zone whose floor the
// edit changed has the rows the drawing now gives, one it did not keeps
// those it held: right away, after a save and Open in the project's units,
// after a save in the other units and Open (whose converted band is not the
// units' own depth, and whose rows were once taken for typed areas, exposure
// 74 or 75 alike), and after a trip through the other units and back.
TEST_F(DerivedRowsTest, SlabRowsFollowEveryEditWhateverUnitsTheProjectWasSavedIn)
{
    const auto number = [](QLineEdit* box) { return TextValue(box->text().toStdString()); };
    const std::vector<SlabRowEdit> edits = {
        {"grown by a row",
         [](DrawForm& f, const std::vector<double>& c) {
             PickZoneOnCanvas(f, 1);
             DragOnCanvas(f, c[0] + 1, c[1] + 9, c[2] - 1, c[1] + 1);
         }},
        {"shrunk by a row",
         [this](DrawForm& f, const std::vector<double>& c) {
             dialogs_.queueAnswer(msg::Ok);
             f.Erase_area_Click();
             DragOnCanvas(f, c[0] + 1, c[1] - 1, c[2] - 1, c[1] - 9);
         }},
        {"zone 2 painted into 1-1",
         [this](DrawForm& f, const std::vector<double>&) {
             const std::vector<double> two = Corners(2);
             PickZoneOnCanvas(f, 1);
             DragOnCanvas(f, two[0], two[1], two[2], two[3]);
         }},
        {"room height one more",
         [=](DrawForm& f, const std::vector<double>&) {
             const float height = static_cast<float>(number(f.ceiling_ht) + 1);
             TypeInto(f.ceiling_ht, QString::fromStdString(NumberTextTrimmed(height)));
         }},
        {"grid half as large again",
         [=](DrawForm& f, const std::vector<double>&) {
             TypeInto(f.gridsize, QString::fromStdString(NumberTextTrimmed(static_cast<float>(1.5 * number(f.gridsize)))));
         },
         false},
    };
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"})
        for (const SavedAs how : {SavedAs::No, SavedAs::SameUnits, SavedAs::OtherUnits, SavedAs::Trip})
            for (const SlabRowEdit& e : edits) {
                SCOPED_TRACE(std::string(sample) + ", " + e.name +
                             (how == SavedAs::No           ? ", as opened"
                              : how == SavedAs::SameUnits  ? ", saved and opened"
                              : how == SavedAs::OtherUnits ? ", saved in the other units and opened"
                                                           : ", taken through the other units and back"));
                OpenAs(sample, how);
                DrawForm& f = Visit();
                std::map<std::string, std::pair<SlabRowAreas, SlabRowAreas>> was;  // drawn, held
                for (const std::string& key : GroundZones())
                    was[key] = {DrawnSlab(std::stoi(key.substr(2))), HeldSlab(ZoneOf(key))};
                const std::vector<double> c = Corners(1);
                e.edit(f, c);
                BackAfterACancel(f);
                ASSERT_GT(ZoneOf("1-1"), 0u);
                // Every zone on the ground, not only the one edited: a grid
                // changes them all, a zone grown may take a neighbour's cells.
                for (const std::string& key : GroundZones()) {
                    const SlabRowAreas drawn = DrawnSlab(std::stoi(key.substr(2))), held = HeldSlab(ZoneOf(key));
                    const char* unit = g_->UnitsFlag == 2 ? " sq.m." : " sq.ft";
                    // The rows add up to the floor, each to a tenth; rows a
                    // save in the other units converted, to what the grid
                    // it converted gives (1 m is 3.2808 ft).
                    const double floor = drawn.edge + drawn.interior;
                    EXPECT_NEAR(held.edge + held.interior, floor, 0.11 + 1e-4 * floor) << key << unit;
                    const auto before = was.find(key);
                    if (before != was.end() && before->second.first.cells == drawn.cells &&
                        before->second.first.sides == drawn.sides && e.sameGrid) {
                        // Its slab as it stood: the rows it held, in whatever
                        // units' band they were made.
                        EXPECT_NEAR(held.edge, before->second.second.edge, 0.001) << key << " slab edge kept" << unit;
                        EXPECT_NEAR(held.interior, before->second.second.interior, 0.001)
                            << key << " interior slab kept" << unit;
                        continue;
                    }
                    EXPECT_NEAR(held.edge, drawn.edge, 0.051) << key << " slab edge" << unit;
                    EXPECT_NEAR(held.interior, drawn.interior, 0.051) << key << " interior slab" << unit;
                }
            }
}

namespace {


class ZonePeopleTest : public DerivedValuesTest {
protected:
    // Project Information: Retail/Mall Stores picked (Yes to its alert and
    // to what it asks), OK.
    void PickRetail()
    {
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
        dialogs_.queueAnswer(msg::Yes);
        dialogs_.queueAnswer(msg::Yes);
        w.building(kRetail).trigger();
        Click(w.OK);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>()) << LastMessage();
    }

    void TurnInProjectInformation(const char* degrees)
    {
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
        TypeInto(&w.projectid(ProjectField::Orientation), degrees);
        Click(w.OK);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>()) << LastMessage();
    }

    // Every zone's people as its window shows them: the zone list opened
    // (which counts the people of zones the sketch changed) and closed.
    std::map<std::string, std::string> People()
    {
        zonedescription_Click();
        FormRegistry::unloadAll();
        std::map<std::string, std::string> people;
        for (int p = 1; p <= g_->ZoneCount; ++p) {
            const std::size_t z = static_cast<std::size_t>(p);
            people[g_->ZoneFileIds[z]] = TrimBlanks(g_->ZoneTable[ZoneField::People][z]);
        }
        return people;
    }

    std::map<std::string, std::pair<double, double>> AreasAndPeople()
    {
        std::map<std::string, std::pair<double, double>> held;
        for (int p = 1; p <= g_->ZoneCount; ++p) {
            const std::size_t z = static_cast<std::size_t>(p);
            held[g_->ZoneFileIds[z]] = {TextValue(g_->ZoneTable[ZoneField::FloorArea][z]),
                                        TextValue(g_->ZoneTable[ZoneField::People][z])};
        }
        return held;
    }

    static constexpr int kRetail = 34;
};

std::string ShowPeople(const std::map<std::string, std::string>& m)
{
    std::string s;
    for (const auto& [k, v] : m)
        s += k + ":" + v + " ";
    return s;
}

}  // namespace

// After a building type of another area per person is picked, a drawing
// edit counts a zone's people by the area per person its window showed
// (its area over its people), not by the type's: a turn (no area changes)
// keeps every count, in the sketch as in Project Information, and zone 1-1
// grown over zone 1-2's cells has its people in proportion to its new
// area. The same in the session and after Save and Open, where the file
// names only the type picked: with the record of who set each value kept
// beside it, the counts are the program's as in the session and nothing is
// asked; the file alone says the count the type before it gave is not the
// new type's, so the merge asks about what the file holds, and the
// drawing's answer counts it so.
TEST_F(ZonePeopleTest, AnEditCountsPeopleByTheZonesOwnAreaPerPerson)
{
    for (const int reopened : {0, 1, 2})
        for (const char* edit : {"turn in the sketch", "turn in Project Information", "zone 1-2 merged into 1-1"}) {
            SCOPED_TRACE(std::string(edit) + (reopened == 1   ? ", after Save and Open"
                                              : reopened == 2 ? ", opened without its record"
                                                              : ", in the session"));
            OpenSample("Small-Office-IP.inp", false);
            ASSERT_NO_FATAL_FAILURE(PickRetail());
            if (reopened != 0) {
                WriteProjectFile(*g_, dir_.path() / "picked.inp", g_->UnitsFlag);
                Open(dir_.path() / "picked.inp", reopened == 2);
            }
            const auto before = AreasAndPeople();
            ASSERT_EQ(ShowPeople(People()), "1-1:8 1-2:2 1-3:8 1-4:2 1-5:10 ");
            if (std::string(edit) == "turn in Project Information") {
                ASSERT_NO_FATAL_FAILURE(TurnInProjectInformation("10"));
            } else {
                DrawForm& f = Visit();
                if (std::string(edit) == "turn in the sketch") {
                    TypeInto(f.Rotation, "10");
                } else {
                    const std::vector<double> n = Corners(2);
                    PickZoneOnCanvas(f, 1);
                    DragOnCanvas(f, n[0] + 1, n[1] - 1, n[2] - 1, n[3] + 1);
                }
                const std::string typed = BackAfterACancel(f, msg::No);
                if (reopened == 2 && std::string(edit).find("merged") != std::string::npos) {
                    EXPECT_NE(typed.find("Zone 1-1 North Office, People: the file holds 8, the drawing now gives 10; "
                                         "Yes keeps 8, No stores 10\r\n"),
                              std::string::npos)
                        << typed;
                    EXPECT_EQ(typed.find("Zone 1-3"), std::string::npos) << typed;
                } else {
                    EXPECT_EQ(typed, "");
                }
            }
            const auto now = People();
            const auto after = AreasAndPeople();
            if (std::string(edit).find("merged") != std::string::npos) {
                ASSERT_EQ(after.count("1-2"), 0u) << "zone 1-2 was not merged";
            }
            for (const auto& [key, held] : before) {
                if (after.count(key) == 0)
                    continue;
                const double expected = std::nearbyint(after.at(key).first / (held.first / held.second));
                EXPECT_EQ(now.at(key), NumberTextTrimmed(static_cast<float>(expected)))
                    << "zone " << key << ", " << held.first << " for " << held.second << " people, now "
                    << after.at(key).first;
            }
        }
}

namespace {

enum class PeopleEdit { GrowOneRow, Turn };

struct TypedPeopleCase {
    const char* name;
    const char* typed11; // zone 1-1's count typed, else "" (as the type gave it)
    const char* area11;  // zone 1-1's floor area typed, else ""
    PeopleEdit edit;
    int answer;          // to the question on typed values; 0: none is asked
    const char* asked;   // the line on 1-1's people it holds
    const char* people;  // every zone's count in the saved project after
};

// Every zone's count as the saved project holds it, by zone key.
std::string SavedPeople(const std::string& file)
{
    std::string out, key;
    for (const std::string& line : SplitLines(file)) {
        if (line.rfind("Zone No.", 0) == 0)
            key = TrimBlanks(line.substr(9));
        else if (line.rfind("No.People", 0) == 0)
            out += key + ":" + TrimBlanks(line.substr(9)) + " ";
    }
    return out;
}

class TypedPeopleTest : public ZonePeopleTest {
protected:
    // Zone p's people typed over in its window, opened from the zone list; OK.
    void TypePeople(std::size_t p, const char* text) { TypeInBox(p, kFieldPeople, text); }
    void TypeArea(std::size_t p, const char* text) { TypeInBox(p, kFieldArea, text); }

    void TypeInBox(std::size_t p, int field, const char* text)
    {
        TypeInZoneWindow(p, [field](zoneform& zone) { return &zone.zone(field); }, text);
    }
};

}  // namespace

// The Small Office (200 sq.ft a person by its type) with counts typed in
// the zone windows: 1-1 13 (or left at the type's 8), 1-2 3, 1-3 9, 1-4 4,
// 1-5 12. Zone 1-1 grown a row (1600 to 1800 sq.ft) asks about 1-1's typed
// count alone: Cancel leaves the project as it was, Yes keeps 13, No gives
// what its area per person gives (1800 / (1600 / 13) = 14.6, 15). With its
// floor area typed too (1440), the one question names both: Yes keeps
// both, No takes the drawing's area and the count it gives (1800 / (1440 /
// 13) = 16.25). An untyped 1-1 follows its area per person (9) and asks
// nothing; a turn asks nothing and changes no count, a typed 13.5 neither.
// In the session and after Save and Open, judged on the saved project.
TEST_F(TypedPeopleTest, ATypedCountIsAskedAboutWhenItsZonesAreaChanges)
{
    const char* const grown = "People: typed 13, the drawing now gives 15; Yes keeps 13, No stores 15\r\n";
    const char* const grownTyped = "People: typed 13, the drawing now gives 16; Yes keeps 13, No stores 16\r\n";
    const std::vector<TypedPeopleCase> cases = {
        {"1-1 typed, grown, kept", "13", "", PeopleEdit::GrowOneRow, msg::Yes, grown,
         "1-1:13 1-2:3 1-3:9 1-4:4 1-5:12 "},
        {"1-1 typed, grown, the drawing's", "13", "", PeopleEdit::GrowOneRow, msg::No, grown,
         "1-1:15 1-2:3 1-3:9 1-4:4 1-5:12 "},
        {"1-1 and its area typed, grown, kept", "13", "1440", PeopleEdit::GrowOneRow, msg::Yes, grownTyped,
         "1-1:13 1-2:3 1-3:9 1-4:4 1-5:12 "},
        {"1-1 and its area typed, grown, the drawing's", "13", "1440", PeopleEdit::GrowOneRow, msg::No, grownTyped,
         "1-1:16 1-2:3 1-3:9 1-4:4 1-5:12 "},
        {"1-1 untyped, grown", "", "", PeopleEdit::GrowOneRow, 0, "", "1-1:9 1-2:3 1-3:9 1-4:4 1-5:12 "},
        {"1-1 typed, turned", "13", "", PeopleEdit::Turn, 0, "", "1-1:13 1-2:3 1-3:9 1-4:4 1-5:12 "},
        {"1-1 typed 13.5, turned", "13.5", "", PeopleEdit::Turn, 0, "", "1-1:13.5 1-2:3 1-3:9 1-4:4 1-5:12 "},
    };
    const std::map<std::string, const char*> others = {{"1-2", "3"}, {"1-3", "9"}, {"1-4", "4"}, {"1-5", "12"}};
    for (const bool reopened : {false, true})
        for (const TypedPeopleCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reopened ? ", after Save and Open" : ", in the session"));
            OpenSample("Small-Office-IP.inp", false);
            for (const auto& [key, count] : others) {
                ASSERT_NO_FATAL_FAILURE(TypePeople(ZoneOf(key), count));
            }
            if (*c.area11) {
                ASSERT_NO_FATAL_FAILURE(TypeArea(ZoneOf("1-1"), c.area11));
            }
            const std::string count11 = *c.typed11 ? c.typed11 : "8";
            if (*c.typed11) {
                ASSERT_NO_FATAL_FAILURE(TypePeople(ZoneOf("1-1"), c.typed11));
            }
            if (reopened) {
                Saved("typed.inp");
                Open(dir_.path() / "typed.inp");
            }
            const std::string before = Saved("before.inp");
            ASSERT_EQ(SavedPeople(before), "1-1:" + count11 + " 1-2:3 1-3:9 1-4:4 1-5:12 ");
            DrawForm& f = Visit();
            if (c.edit == PeopleEdit::Turn) {
                TypeInto(f.Rotation, "10");
            } else {
                const std::vector<double> r = Corners(1);
                PickZoneOnCanvas(f, 1);
                DragOnCanvas(f, r[0] + 1, r[1] + 9, r[2] - 1, r[1] + 1);
            }
            dialogs_.clear();
            dialogs_.queueAnswer(msg::Cancel);
            Click(f.Exit);
            FormRegistry::flushUnloaded();
            if (c.answer != 0) {
                EXPECT_TRUE(isLoaded<DrawForm>()) << "nothing asked: the sketch was left";
            }
            if (c.answer != 0 && isLoaded<DrawForm>()) {
                const std::string question = TypedQuestions();
                EXPECT_NE(question.find(std::string("Zone 1-1 North Office, ") + c.asked), std::string::npos)
                    << question;
                EXPECT_EQ(question.find("Flr. Area") != std::string::npos, *c.area11 != 0) << question;
                EXPECT_EQ(question.find("Zone 1-2"), std::string::npos) << question;
                const std::string cancelled = Saved("cancelled.inp");
                EXPECT_TRUE(cancelled == before) << FirstDifference(before, cancelled);
                dialogs_.clear();
                dialogs_.queueAnswer(c.answer);
                SketchProjectFixture::Back(f);
                ASSERT_FALSE(HasFatalFailure());
            } else {
                ASSERT_FALSE(isLoaded<DrawForm>()) << Questions();
                EXPECT_EQ(TypedQuestions(), "");
            }
            People();
            const std::string after = Saved("after.inp");
            EXPECT_EQ(SavedPeople(after), c.people);
            // The answer settles it: the next visit asks nothing.
            DrawForm& again = Visit();
            dialogs_.clear();
            dialogs_.queueAnswer(msg::Ok);
            SketchProjectFixture::Back(again);
            EXPECT_EQ(TypedQuestions(), "");
            People();
            EXPECT_EQ(SavedPeople(Saved("again.inp")), c.people);
        }
}

// What Open takes for typed: a count the building type the file names would
// not give the zone's area, in the file's units or (a save in them) the
// other ones. The samples' counts are the type's, as read and after a save
// in the other units; counts typed in the Small Office stay typed through
// a save in SI and Open, the others do not become so.
TEST_F(TypedPeopleTest, OpenTakesForTypedOnlyACountTheTypeWouldNotGive)
{
    const auto typed = [this] {
        std::string keys;
        for (int p = 1; p <= g_->ZoneCount; ++p)
            if (UsersValue(ZoneWhoOf(*g_, p).people))
                keys += g_->ZoneFileIds[static_cast<std::size_t>(p)] + " ";
        return keys;
    };
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"})
        for (const bool otherUnits : {false, true}) {
            SCOPED_TRACE(std::string(sample) + (otherUnits ? ", saved in the other units" : ""));
            OpenSample(sample, otherUnits);
            EXPECT_EQ(typed(), "");
        }
    OpenSample("Small-Office-IP.inp", false);
    ASSERT_NO_FATAL_FAILURE(TypePeople(ZoneOf("1-1"), "13"));
    ASSERT_NO_FATAL_FAILURE(TypePeople(ZoneOf("1-2"), "3"));
    ASSERT_NO_FATAL_FAILURE(TypePeople(ZoneOf("1-5"), "10"));  // the type's, typed again
    EXPECT_EQ(typed(), "1-1 1-2 ");
    WriteProjectFile(*g_, dir_.path() / "si.inp", 2);
    Open(dir_.path() / "si.inp");
    EXPECT_EQ(typed(), "1-1 1-2 ");
}
