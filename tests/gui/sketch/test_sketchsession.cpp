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

#include <QTest>
#include <functional>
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
        if (how == Leave::Back) {
            Click(f.Exit);
        } else {
            f.activateWindow();
            QApplication::processEvents();
            QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
        }
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>()) << LastMessage();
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
