// The sketch and its window sizer are one session: whichever of its windows
// is open, << Back and File > Finished Sketch turn every edit of the drawing
// into the project, so that the project and its sketch agree once the
// sketch closes; and the sizer shows what the project holds when it opens,
// its Save changing only the boxes typed in it.
#include "sketchproject.h"
#include "common/firstdifference.h"

#include "gui/base/textbytes.h"
#include "gui/project/indices.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/sketch/sketchmodel.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

enum class Leave { Back, Finished };

class SketchSessionTest : public SketchProjectFixture {
public:
    // The sketch left by << Back or by File > Finished Sketch (its Ctrl+F),
    // every question answered with its first button.
    void LeaveBy(DrawForm& f, Leave how)
    {
        if (how == Leave::Back)
            Back(f);
        else
            FinishedSketch(f);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(isLoaded<WinAreaSel>()) << "the sizer outlived its sketch";
    }

    // A zone's rectangle on level 1 as its level file holds it: left, top,
    // right, bottom.
    std::vector<double> Corners(int zone) const
    {
        const std::vector<std::string> level = SplitLines(TempDir::read(dir_.path() / "sketch" / "bld_mtx.i1"));
        const std::string& line = level.at(static_cast<std::size_t>(5 + zone));
        return {SketchZoneValue(line, 3), SketchZoneValue(line, 4), SketchZoneValue(line, 5), SketchZoneValue(line, 6)};
    }

    // Where the project and the working sketch say different things: the
    // zones drawn, the turn and the floor area (the file prints whole
    // square feet and tenths of a square metre: half a unit).
    std::vector<std::string> Disagreements()
    {
        std::vector<std::string> out;
        const SketchSplit s = SplitSketchLines(SplitLines(TempDir::read(working())), false);
        if (!s.usable)
            return {"the sketch file is not usable: " + s.problem};
        std::set<std::string> drawn, zones;
        double area = 0;
        for (std::size_t L = 1; L <= s.levels.size(); ++L) {
            LevelData d;
            ReadLevelLines(s.levels[L - 1], d);
            const double cell = d.header[kHeaderGridSize] * d.header[kHeaderGridSize];
            for (int r = 1; r <= kSketchRowCount; ++r)
                for (int c = 1; c <= kSketchColumnCount; ++c)
                    if (const int z = d.cells[r][c]; z != 0) {
                        drawn.insert(std::to_string(L) + "-" + std::to_string(z));
                        area += cell * d.header[kHeaderFloors];
                    }
        }
        for (int p = 1; p <= g_->ZoneCount; ++p)
            zones.insert(g_->ZoneFileIds[static_cast<std::size_t>(p)]);
        if (drawn != zones)
            out.push_back("zones: the sketch draws " + std::to_string(drawn.size()) + ", the project holds " +
                          std::to_string(zones.size()));
        const std::optional<float> turn = ProjectTurn(*g_);
        if (!turn || *turn != static_cast<float>(s.rotation))
            out.push_back("turn: the sketch says " + NumberText(static_cast<float>(s.rotation)) + ", the project " +
                          g_->ProjectRecord[ProjectField::Orientation]);
        const double stored = TextValue(g_->ProjectRecord[ProjectField::FloorArea]);
        if (std::abs(stored - area) > 0.5)
            out.push_back("floor area: the sketch draws " + NumberText(static_cast<float>(area)) + ", the project " +
                          g_->ProjectRecord[ProjectField::FloorArea]);
        return out;
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "; ";
        return all;
    }

    // The project's row of the zone of a key; kMaxZones past the last when none.
    std::size_t ZoneRow(const std::string& key)
    {
        std::size_t p = 1;
        while (p < kMaxZones && g_->ZoneFileIds[p] != key)
            ++p;
        return p;
    }

    // The zone window of the project's zone p, opened from the zone list;
    // none when it did not open.
    zoneform* OpenZoneWindow(std::size_t p)
    {
        zonedescription_Click();
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(static_cast<int>(p), 0);
        Click(list.OK);
        return loadedForm<zoneform>();
    }
};

}  // namespace

// Every kind of drawing edit, made with the window sizer open (nothing
// typed in it) or closed, and the sketch left by << Back or by Finished
// Sketch: the saved project is the one the same edit gives with the sizer
// closed and << Back, it agrees with the sketch, and a later visit with
// nothing typed changes no byte.
TEST_F(SketchSessionTest, EveryEditIsConvertedWhicheverWindowOfTheSketchIsOpen)
{
    struct Edit {
        const char* what;
        const char* sample;
        std::function<void(SketchSessionTest&, DrawForm&)> make;
    };
    const Edit edits[] = {
        {"a sixth zone drawn", "Small-Office-IP.inp",
         [](SketchSessionTest&, DrawForm& f) {
             PickZoneOnCanvas(f, 6);
             DragOnCanvas(f, 750, 500, 850, 400);
         }},
        {"the east zone erased", "Small-Office-IP.inp",
         [](SketchSessionTest& t, DrawForm& f) {
             const std::vector<double> r = t.Corners(2);
             f.Erase_area->trigger();  // its prompt answered OK
             DragOnCanvas(f, r[0], r[1], r[2], r[3]);
         }},
        {"room height 13", "Small-Office-IP.inp", [](SketchSessionTest&, DrawForm& f) { TypeInto(f.ceiling_ht, "13"); }},
        {"grid size 3", "Small-Office-IP.inp", [](SketchSessionTest&, DrawForm& f) { TypeInto(f.gridsize, "3"); }},
        {"rotation 30", "Small-Office-IP.inp", [](SketchSessionTest&, DrawForm& f) { TypeInto(f.Rotation, "30"); }},
        {"a level added", "Small-Office-IP.inp", [](SketchSessionTest&, DrawForm& f) { Click(f.LevUp); }},
        {"level 2 of three floors", "Office-Multilevel-IP.inp",
         [](SketchSessionTest&, DrawForm& f) {
             Click(f.LevUp);
             TypeInto(f.num_floors, "3");
         }},
        {"rotation 30, SI", "Retail-Store-SI.inp", [](SketchSessionTest&, DrawForm& f) { TypeInto(f.Rotation, "30"); }},
    };
    struct Way {
        const char* what;
        bool sizerOpen;
        Leave leave;
    };
    const Way ways[] = {
        {"sizer open, << Back", true, Leave::Back},
        {"sizer closed, Finished Sketch", false, Leave::Finished},
        {"sizer open, Finished Sketch", true, Leave::Finished},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        // The same edit with the sizer closed, left by << Back.
        Open(SamplePath(edit.sample));
        const std::string before = Saved("before.inp");
        {
            DrawForm& f = Visit();
            edit.make(*this, f);
            LeaveBy(f, Leave::Back);
        }
        ASSERT_FALSE(HasFatalFailure());
        const std::string expected = Saved("expected.inp");
        ASSERT_FALSE(expected == before) << "the edit was not taken";
        EXPECT_EQ(Joined(Disagreements()), "");

        for (const Way& way : ways) {
            SCOPED_TRACE(way.what);
            Open(SamplePath(edit.sample));
            {
                DrawForm& f = Visit();
                if (way.sizerOpen) {
                    f.WinSizer->trigger();
                    ASSERT_TRUE(isLoaded<WinAreaSel>());
                }
                edit.make(*this, f);
                dialogs_.clear();
                LeaveBy(f, way.leave);
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_EQ(Shown("Window Save Alert!"), way.sizerOpen);
            }
            EXPECT_EQ(Joined(Disagreements()), "");
            const std::string saved = Saved("saved.inp");
            EXPECT_TRUE(saved == expected) << FirstDifference(expected, saved);
            // Nothing is left for a later visit to take up.
            LeaveBy(Visit(), Leave::Back);
            const std::string visited = Saved("visited.inp");
            EXPECT_TRUE(visited == saved) << FirstDifference(saved, visited);
        }
    }
}

namespace {

// One surface row as the project holds it.
struct SessionRow {
    std::string key;
    int row;
    float area;
    int orientation, exposure;
    float glass;
    std::string shade;
};

std::vector<SessionRow> SessionRows(const ProjectGlobals& g)
{
    std::vector<SessionRow> rows;
    for (int p = 1; p <= g.ZoneCount; ++p) {
        const auto z = static_cast<std::size_t>(p);
        for (int r = 1; r <= g.ZoneSurfaceCount[z]; ++r) {
            const auto k = static_cast<std::size_t>(r);
            rows.push_back({g.ZoneFileIds[z], r, g.SurfaceAreas[z][k], g.SurfaceOrientations[z][k],
                            g.SurfaceExposures[z][k], g.SurfaceGlassAreas[z][k], TrimBlanks(g.SurfaceShades[z][k])});
        }
    }
    return rows;
}

// The elevation the sizer's boxes speak for: a wall's by its orientation,
// a roof the skylight's; none for a slab.
int SizerSideOf(const SessionRow& r)
{
    if (r.exposure > 6)
        return -1;
    if (r.exposure == 6)
        return 4;
    return r.orientation < 315 ? (r.orientation + 45) / 90 : 0;
}

// The overhang code of a shade text (its third code).
std::string OverhangCode(const std::string& shade)
{
    const std::size_t at = shade.find_last_of(' ');
    return at == std::string::npos ? shade : shade.substr(at + 1);
}

// The sizer's boxes, for a failure message.
std::string BoxTexts(const SizerDraft& d)
{
    std::string all;
    for (const std::string& t : d.winAr)
        all += "[" + t + "]";
    for (std::size_t i = 0; i < 4; ++i)
        all += " [" + d.pf1[i] + "|" + d.pf2[i] + "]";
    return all;
}

}  // namespace

// Glass and an overhang of its own typed in the zone window on each wall
// of a zone; then the sizer opened in the sketch shows what the project
// holds (as it shows it after a save and an Open), one box of a side typed
// and saved, << Back: each wall of that side takes the box's value and
// every other wall keeps its glass and overhang exactly (the file prints
// whole square feet and tenths of a square metre).
TEST_F(SketchSessionTest, TheSizersSaveChangesOnlyTheBoxesTypedInIt)
{
    struct Case {
        const char* sample;
        const char* zone;                // whose walls are typed on
        std::vector<const char*> glass;  // typed on its walls in turn
        const char* box;                 // "WinAr", "PF1" or "PF2"
        int side;
        const char* keys;
    };
    const std::vector<const char*> ipGlass = {"300", "61", "47", "29"}, siGlass = {"30", "13.7", "11.2", "6.4"};
    const Case cases[] = {
        {"Small-Office-IP.inp", "1-1", ipGlass, "WinAr", 1, "25"},
        {"Small-Office-IP.inp", "1-1", ipGlass, "PF1", 1, ".9"},
        {"Retail-Store-SI.inp", "1-1", siGlass, "WinAr", 1, "25"},
        {"Retail-Store-SI.inp", "1-1", siGlass, "PF1", 3, "1.2"},
        // A zone of the top level: its overhangs are the upper floors'.
        {"Office-Multilevel-IP.inp", "3-1", ipGlass, "WinAr", 1, "18"},
        {"Office-Multilevel-IP.inp", "3-1", ipGlass, "PF2", 3, ".8"},
    };
    const char* const overhangs[] = {"T.5", "T.7", "T1.1", "T.3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + ", zone " + c.zone + ", " + c.box + "(" + std::to_string(c.side) + ") " +
                     c.keys);
        Open(SamplePath(c.sample));
        const std::size_t p = ZoneRow(c.zone);
        ASSERT_EQ(g_->ZoneFileIds[p], c.zone);
        // The zone's walls typed in the zone window, each its own values.
        zoneform* opened = OpenZoneWindow(p);
        ASSERT_NE(opened, nullptr);
        zoneform& zone = *opened;
        std::map<int, std::pair<std::string, std::string>> typed;  // row: glass, shade
        for (int r = 1; r <= g_->ZoneSurfaceCount[p]; ++r) {
            if (g_->SurfaceExposures[p][static_cast<std::size_t>(r)] != 2)
                continue;
            const std::size_t k = typed.size() % 4;
            zone.envscroll->setValue(r > 12 ? r - 11 : 1);
            const int i = r - zone.rowOffset();
            const std::string shade = std::string("N0. N0. ") + overhangs[k];
            TypeInto(&zone.cellBox(kColGlass, i), c.glass[k]);
            TypeInto(&zone.cellBox(kColShade, i), QString::fromStdString(shade));
            typed[r] = {c.glass[k], shade};
        }
        ASSERT_GE(typed.size(), 2u);
        Click(zone.okey);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage();
        FormRegistry::unloadAll();
        for (const auto& [r, values] : typed) {
            const auto k = static_cast<std::size_t>(r);
            ASSERT_FLOAT_EQ(g_->SurfaceGlassAreas[p][k], static_cast<float>(TextValue(values.first))) << "row " << r;
            ASSERT_EQ(TrimBlanks(g_->SurfaceShades[p][k]), values.second) << "row " << r;
        }
        const std::vector<SessionRow> before = SessionRows(*g_);
        const std::string typedProject = Saved("typed.inp");

        // The sketch, its sizer, one box typed and saved, << Back.
        SizerDraft shown;
        {
            DrawForm& f = Visit();
            f.WinSizer->trigger();
            WinAreaSel* sizer = loadedForm<WinAreaSel>();
            ASSERT_NE(sizer, nullptr);
            shown = sizer->draft();
            const std::string box = c.box;
            TypeInto(box == "WinAr" ? &sizer->WinAr(c.side) : box == "PF1" ? &sizer->PF1(c.side) : &sizer->PF2(c.side),
                     c.keys);
            dialogs_.queueAnswer(msg::Ok);  // the areas made permanent
            Click(sizer->SaveExit);
            FormRegistry::flushUnloaded();
            ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
            dialogs_.queueAnswer(msg::Yes);  // "Have you saved your window areas ...?"
            LeaveBy(f, Leave::Back);
        }
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<SessionRow> after = SessionRows(*g_);
        ASSERT_EQ(after.size(), before.size());
        const bool si = g_->UnitsFlag == 2;
        const float unit = si ? 0.1f : 1.0f;
        const float percent = static_cast<float>(TextValue(c.keys));
        int changed = 0;
        for (std::size_t n = 0; n < before.size(); ++n) {
            const SessionRow &was = before[n], &now = after[n];
            SCOPED_TRACE(was.key + " row " + std::to_string(was.row));
            ASSERT_EQ(now.key, was.key);
            ASSERT_EQ(now.exposure, was.exposure);
            const bool onSide = SizerSideOf(was) == c.side;
            const bool ground = was.key.rfind("1-", 0) == 0;
            if (std::string(c.box) == "WinAr" && onSide) {
                float expected = std::round(was.area * percent / 100 / unit) * unit;
                if (!si && expected < 1)
                    expected = 0;
                EXPECT_NEAR(now.glass, expected, unit / 2);
                ++changed;
            } else {
                EXPECT_FLOAT_EQ(now.glass, was.glass);
            }
            const bool shaded = std::string(c.box) == (ground ? "PF1" : "PF2");
            if (shaded && onSide && was.exposure == 2 && OverhangCode(was.shade)[0] != 'F') {
                EXPECT_EQ(OverhangCode(now.shade), std::string("T") + c.keys) << now.shade;
                EXPECT_EQ(now.shade.substr(0, now.shade.size() - OverhangCode(now.shade).size()),
                          was.shade.substr(0, was.shade.size() - OverhangCode(was.shade).size()));
                ++changed;
            } else {
                EXPECT_EQ(now.shade, was.shade);
            }
        }
        EXPECT_GT(changed, 0) << "no wall faces the side typed";

        // What the sizer showed is what it shows once the project is saved
        // and opened again.
        Open(dir_.path() / "typed.inp");
        ASSERT_FALSE(HasFatalFailure());
        DrawForm& f = Visit();
        f.WinSizer->trigger();
        ASSERT_TRUE(isLoaded<WinAreaSel>());
        const SizerDraft reopened = loadedForm<WinAreaSel>()->draft();
        EXPECT_TRUE(reopened == shown) << "after Open " << BoxTexts(reopened) << ", before " << BoxTexts(shown);
        dialogs_.queueAnswer(msg::Ok);
        f.finish->trigger();
        FormRegistry::flushUnloaded();
    }
}

// A Save of the sizer holds through the rest of the session: the sizer
// opened again shows what was saved, and left open, or left open while a
// drawing is loaded (the sketch starts again on it), << Back gives the
// project the same Save and drawing edit give with the sizer closed.
TEST_F(SketchSessionTest, ASizerSaveHoldsWhicheverWindowsOfTheSessionFollow)
{
    // Open the sizer, type the east percentage, Save.
    const auto saveEast = [this](DrawForm& f) {
        f.WinSizer->trigger();
        WinAreaSel* sizer = loadedForm<WinAreaSel>();
        ASSERT_NE(sizer, nullptr);
        TypeInto(&sizer->WinAr(1), "25");
        Click(sizer->SaveExit);  // the question answered OK
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
    };
    struct Way {
        const char* what;
        bool reopen, load;
    };
    const Way ways[] = {
        {"closed after its Save", false, false},
        {"opened again and left open", true, false},
        {"left open while a drawing is loaded", true, true},
    };
    std::string expected;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Open(SamplePath("Small-Office-IP.inp"));
        const std::string before = Saved("before.inp");
        {
            DrawForm& f = Visit();
            if (way.load)
                SaveDrawing("same.wri");
            saveEast(f);
            ASSERT_FALSE(HasFatalFailure());
            if (way.reopen) {
                f.WinSizer->trigger();
                ASSERT_TRUE(isLoaded<WinAreaSel>());
                EXPECT_EQ(loadedForm<WinAreaSel>()->WinAr(1).text().trimmed(), "25");
            }
            if (way.load) {
                LoadDrawing("same.wri");
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_TRUE(isLoaded<WinAreaSel>());
            }
            DrawForm& now = form<DrawForm>();
            TypeInto(now.Rotation, "30");
            dialogs_.clear();
            LeaveBy(now, Leave::Back);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(Shown("Window Save Alert!"));
        }
        EXPECT_EQ(Joined(Disagreements()), "");
        const std::string saved = Saved("saved.inp");
        if (expected.empty()) {
            expected = saved;
            EXPECT_FALSE(expected == before);
        }
        EXPECT_TRUE(saved == expected) << FirstDifference(expected, saved);
    }
}

// A box typed in the sizer and not saved: << Back asks about it as always;
// No keeps the sketch and the sizer with the box as typed, Yes converts the
// drawing without it, as with the sizer closed.
TEST_F(SketchSessionTest, TheSizersUnsavedBoxIsAskedAboutThenLeftOut)
{
    Open(SamplePath("Small-Office-IP.inp"));
    {
        DrawForm& f = Visit();
        TypeInto(f.Rotation, "30");
        LeaveBy(f, Leave::Back);
    }
    ASSERT_FALSE(HasFatalFailure());
    const std::string expected = Saved("expected.inp");

    Open(SamplePath("Small-Office-IP.inp"));
    DrawForm& f = Visit();
    f.WinSizer->trigger();
    WinAreaSel* sizer = loadedForm<WinAreaSel>();
    ASSERT_NE(sizer, nullptr);
    TypeInto(&sizer->WinAr(0), "12");
    TypeInto(f.Rotation, "30");
    dialogs_.queueAnswer(msg::No);  // "Have you saved your window areas ...?"
    Click(f.Exit);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<DrawForm>());
    ASSERT_TRUE(isLoaded<WinAreaSel>());
    EXPECT_EQ(loadedForm<WinAreaSel>()->WinAr(0).text(), "12");
    dialogs_.clear();
    LeaveBy(f, Leave::Back);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Shown("Window Save Alert!"));
    EXPECT_EQ(Joined(Disagreements()), "");
    const std::string saved = Saved("saved.inp");
    EXPECT_TRUE(saved == expected) << FirstDifference(expected, saved);
}

// A grid typed, then the only level's plan erased and read back empty:
// << Back asks "Building plan not drawn." and converts nothing. The typed
// grid goes with the screen; the project, its working sketch and the next
// visit keep the grid and plan they held, in either units.
TEST_F(SketchSessionTest, AGridTypedOverAPlanErasedWholeGoesWithTheScreen)
{
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(sample);
        Open(SamplePath(sample));
        const std::string before = Saved("before.inp");
        const std::string sketch = TempDir::read(working());
        {
            DrawForm& f = Visit();
            const QString held = f.gridsize->text();
            TypeInto(f.gridsize, held == "1" ? "2" : "3");
            dialogs_.queueAnswer(msg::Yes);  // Are you sure?
            dialogs_.queueAnswer(msg::Yes);  // remove entire floor: the only one is erased
            f.erase_dwg->trigger();
            f.Guidelines->trigger();
            DragOnCanvas(f, 300, 300, 400, 300);  // the empty sheet read back
            ASSERT_EQ(g_->BuildingFloorArea, 0);
            dialogs_.clear();
            dialogs_.queueAnswer(msg::Ok);
            LeaveBy(f, Leave::Back);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(Shown("Building plan not drawn."));
            EXPECT_EQ(main_.converted, 0);
        }
        const std::string saved = Saved("saved.inp");
        EXPECT_TRUE(saved == before) << FirstDifference(before, saved);
        EXPECT_EQ(TempDir::read(working()), sketch);
        EXPECT_EQ(Joined(Disagreements()), "");
        DrawForm& f = Visit();
        EXPECT_EQ(f.gridsize->text(), std::string(sample).find("-IP") != std::string::npos ? "2" : "1");
        LeaveBy(f, Leave::Back);
        const std::string visited = Saved("visited.inp");
        EXPECT_TRUE(visited == before) << FirstDifference(before, visited);
    }
}

// Wall IDs typed in the zone window on every row of a zone, then a level
// added on top (a copy of the plan below) covers its roof: << Back names the
// roof with its typed ID before it goes (Cancel keeps drawing, the project
// as it was), and after OK every wall and the slab keep the IDs typed on
// them.
TEST_F(SketchSessionTest, AWallIdTypedInTheZoneWindowStaysOrIsNamedWithItsSurface)
{
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(sample);
        Open(SamplePath(sample));
        const std::size_t p = ZoneRow("1-1");
        ASSERT_EQ(g_->ZoneFileIds[p], "1-1");
        zoneform* opened = OpenZoneWindow(p);
        ASSERT_NE(opened, nullptr);
        zoneform& zone = *opened;
        // Each row an ID of its own kind other than the one it holds.
        std::multiset<std::pair<int, int>> kept;  // exposure, ID
        int roofId = 0;
        for (int r = 1; r <= g_->ZoneSurfaceCount[p]; ++r) {
            const auto k = static_cast<std::size_t>(r);
            const int exposure = g_->SurfaceExposures[p][k];
            const int id = exposure == 6 ? 3 : exposure == 2 ? 7 + r % 3 : 11;
            ASSERT_NE(id, g_->SurfaceIds[p][k]) << "row " << r;
            zone.envscroll->setValue(r > 12 ? r - 11 : 1);
            TypeInto(&zone.cellBox(kColSurfaceId, r - zone.rowOffset()), QString::number(id));
            if (exposure == 6)
                roofId = id;
            else
                kept.insert({exposure, id});
        }
        ASSERT_EQ(roofId, 3);
        Click(zone.okey);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage();
        FormRegistry::unloadAll();
        const std::string typed = Saved("typed.inp");

        DrawForm& f = Visit();
        dialogs_.queueAnswer(msg::Yes);  // a level 2 like level 1
        Click(f.LevUp);
        ASSERT_EQ(g_->LevelCount, 2);
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Cancel);
        Click(f.Exit);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<DrawForm>());
        EXPECT_TRUE(Shown("Surfaces removed")) << LastMessage();
        const std::string question = LastMessage();
        EXPECT_NE(question.find("Zone 1-1 "), std::string::npos) << question;
        EXPECT_NE(question.find(": Wall ID 3"), std::string::npos) << question;
        const std::string cancelled = Saved("cancelled.inp");
        EXPECT_TRUE(cancelled == typed) << FirstDifference(typed, cancelled);

        dialogs_.clear();
        dialogs_.queueAnswer(msg::Ok);
        LeaveBy(f, Leave::Back);
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t z = ZoneRow("1-1");
        ASSERT_EQ(g_->ZoneFileIds[z], "1-1");
        std::multiset<std::pair<int, int>> now;
        for (int r = 1; r <= g_->ZoneSurfaceCount[z]; ++r) {
            const auto k = static_cast<std::size_t>(r);
            EXPECT_NE(g_->SurfaceExposures[z][k], 6) << "the covered roof is still a row";
            now.insert({g_->SurfaceExposures[z][k], g_->SurfaceIds[z][k]});
        }
        EXPECT_TRUE(now == kept);
    }
}
