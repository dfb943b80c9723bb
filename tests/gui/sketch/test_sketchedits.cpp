// What the sketch takes as an edit, and what the window sizer's Save
// applies, judged by the saved project: a turn, grid or room height typed
// on one level is the building's whatever level is shown at << Back; the
// sizer's Save applies the percentages it shows where no wall holds glass,
// changes no byte where the walls hold glass and nothing was typed, and
// stores every box as its keys spell it or names the box.
#include "sketchproject.h"
#include "common/firstdifference.h"

#include "gui/base/textbytes.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/winareasel.h"

#include <QTest>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class SketchEditTest : public SketchProjectFixture {
protected:
    // A new project for a type whose window limit is 40, one zone drawn and
    // converted, then glass typed on each wall: a share of the wall of its
    // own per side, none of them a starting percentage nor a whole one.
    static constexpr float kTypedShare[4] = {0.304f, 0.118f, 0.253f, 0.083f};

    // A new I-P project under the code's table, for a type whose window
    // limit is 40.
    void NewProjectWhoseWindowLimitIs40()
    {
        g_->UnitsFlag = 1;
        g_->EnergyCode = 2;
        g_->ClimateZone = "5 A";
        g_->BuildingType = 7;
        g_->TypeValueLine2[7] = 40;
    }

    void DrawnWithTypedGlass()
    {
        NewProjectWhoseWindowLimitIs40();
        {
            DrawForm& f = Visit();
            Drag(f, 100, 400, 300, 200);
            Back(f);
        }
        ASSERT_FALSE(HasFatalFailure());
        int walls = 0;
        for (int p = 1; p <= g_->ZoneCount; ++p)
            for (int r = 1; r <= g_->ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++r) {
                const auto z = static_cast<std::size_t>(p), k = static_cast<std::size_t>(r);
                if (g_->SurfaceExposures[z][k] != 2)
                    continue;
                ++walls;
                g_->SurfaceGlassAreas[z][k] = std::round(g_->SurfaceAreas[z][k] * kTypedShare[Side(z, k)]);
            }
        ASSERT_EQ(walls, 4);
    }

    int Side(std::size_t z, std::size_t k) { return ((g_->SurfaceOrientations[z][k] % 360) + 360) % 360 / 90; }
};

}  // namespace

// Each row types one edit on one level and leaves by << Back from another
// level; the project must be the one the same edit gives when typed on the
// level shown at << Back (the turn and the grid are the building's) or
// left from the level it was typed on (a level's room height).
TEST_F(SketchEditTest, AnEditTypedOnAnyLevelIsTakenWhateverLevelIsShownAtBack)
{
    enum Box { Turn, Grid, Height };
    struct Row {
        const char* what;
        const char* sample;
        bool addLevel;  // a level added on top first (answered Yes)
        Box box;
        const char* typed;
    };
    const Row rows[] = {
        {"turn typed on level 2, Dn", "Office-Multilevel-IP.inp", false, Turn, "30"},
        {"turn typed on an added level 2, Dn", "Retail-Store-SI.inp", true, Turn, "30"},
        {"grid typed on level 2, Dn", "Office-Multilevel-IP.inp", false, Grid, "2.5"},
        {"room height typed on level 2, Dn", "Office-Multilevel-IP.inp", false, Height, "11"},
    };
    const auto boxOf = [](DrawForm& f, Box b) {
        return b == Turn ? f.Rotation : b == Grid ? f.gridsize : f.ceiling_ht;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // To level 2, adding it where asked.
        const auto up = [&](DrawForm& f) {
            if (row.addLevel)
                dialogs_.queueAnswer(msg::Yes);
            Click(f.LevUp);
            ASSERT_EQ(g_->CurrentLevel, 2) << LastMessage();
        };

        Open(SamplePath(row.sample));
        const std::string before = Saved("before.inp");
        {
            DrawForm& f = Visit();
            up(f);
            ASSERT_FALSE(HasFatalFailure());
            TypeInto(boxOf(f, row.box), row.typed);
            Click(f.LevDn);
            ASSERT_EQ(g_->CurrentLevel, 1) << LastMessage();
            // The building's boxes still say what was typed; a room height is level 1's.
            const std::string shown =
                row.box == Height ? TrimBlanks(NumberText(g_->LevelRoomHeights[1])) : std::string(row.typed);
            EXPECT_EQ(boxOf(f, row.box)->text().toStdString(), shown);
            Back(f);
        }
        ASSERT_FALSE(HasFatalFailure());
        const std::string switched = Saved("switched.inp");
        EXPECT_FALSE(switched == before) << "the edit was dropped";
        if (row.box == Turn) {
            // Every wall of every level stands at the turn.
            int walls = 0;
            std::vector<std::string> off;
            for (int p = 1; p <= g_->ZoneCount; ++p) {
                const auto z = static_cast<std::size_t>(p);
                for (int r = 1; r <= g_->ZoneSurfaceCount[z]; ++r) {
                    const auto k = static_cast<std::size_t>(r);
                    if (g_->SurfaceExposures[z][k] != 2)
                        continue;
                    ++walls;
                    if ((g_->SurfaceOrientations[z][k] + 360 - 30) % 90 != 0)
                        off.push_back(g_->ZoneFileIds[z] + " row " + std::to_string(r) + " at " +
                                      std::to_string(g_->SurfaceOrientations[z][k]));
                }
            }
            EXPECT_GT(walls, 0);
            EXPECT_TRUE(off.empty()) << off.size() << " of " << walls << " walls not turned, first " << off.front();
        }

        Open(SamplePath(row.sample));
        {
            DrawForm& f = Visit();
            up(f);
            ASSERT_FALSE(HasFatalFailure());
            if (row.box != Height)
                Click(f.LevDn);
            TypeInto(boxOf(f, row.box), row.typed);
            Back(f);
        }
        ASSERT_FALSE(HasFatalFailure());
        const std::string direct = Saved("direct.inp");
        EXPECT_TRUE(switched == direct) << FirstDifference(direct, switched);
    }
}

// The sizer's Save with nothing typed: on a drawing whose walls hold no
// glass, the percentages shown go to every wall; on a sample whose walls
// hold glass, the project keeps every byte.
TEST_F(SketchEditTest, SizerSaveWithNothingTypedAppliesWhatItShowsWhereNoWallHasGlass)
{
    // A new project: the code's starting percentages for a type whose
    // limit is 40.
    NewProjectWhoseWindowLimitIs40();
    DrawForm& f = Visit();
    Drag(f, 100, 400, 300, 200);
    f.WinSizer->trigger();
    WinAreaSel* sizer = loadedForm<WinAreaSel>();
    ASSERT_NE(sizer, nullptr);
    float percent[4];
    for (int e = 0; e < 4; ++e)
        percent[e] = static_cast<float>(TextValue(ToCp1252(sizer->WinAr(e).text())));
    EXPECT_FLOAT_EQ(percent[0], 40);
    EXPECT_FLOAT_EQ(percent[1], 20);
    EXPECT_FLOAT_EQ(percent[3], 15);
    dialogs_.queueAnswer(msg::Ok);  // the areas are made permanent
    Click(sizer->SaveExit);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
    dialogs_.queueAnswer(msg::Yes);  // "Have you saved your window areas ...?"
    Back(f);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(kNoGlassTitle)) << "the user was sent back to the sizer just saved";
    int walls = 0;
    for (int p = 1; p <= g_->ZoneCount; ++p)
        for (int r = 1; r <= g_->ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++r) {
            const auto z = static_cast<std::size_t>(p), k = static_cast<std::size_t>(r);
            if (g_->SurfaceExposures[z][k] != 2)
                continue;
            ++walls;
            const int side = ((g_->SurfaceOrientations[z][k] % 360) + 360) % 360 / 90;
            // Whole square feet: within half a square foot of the share shown.
            EXPECT_NEAR(g_->SurfaceGlassAreas[z][k], g_->SurfaceAreas[z][k] * percent[side] / 100, 0.5f)
                << "wall " << r << " facing " << g_->SurfaceOrientations[z][k];
        }
    EXPECT_EQ(walls, 4);

    // The small office's walls hold glass: Save with nothing typed, or with
    // a box retyped as it stood, keeps every byte.
    struct Look {
        const char* what;
        std::function<void(WinAreaSel&)> type;
    };
    const auto retype = [](QLineEdit& box, const QString& text) {
        TypeInto(&box, text);
        QTest::keyClick(&box, Qt::Key_Tab);
    };
    const Look looks[] = {
        {"nothing typed", [](WinAreaSel&) {}},
        {"north retyped without its blank", [&](WinAreaSel& w) { retype(w.WinAr(0), w.WinAr(0).text().trimmed()); }},
        {"east typed 7, then as it stood",
         [&](WinAreaSel& w) {
             const QString was = w.WinAr(1).text();
             retype(w.WinAr(1), "7");
             retype(w.WinAr(1), was);
         }},
        {"a ground PF retyped with a leading 0", [&](WinAreaSel& w) { retype(w.PF1(1), "0" + w.PF1(1).text().trimmed()); }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        Open(SamplePath("Small-Office-IP.inp"));
        const std::string before = Saved("before.inp");
        DrawForm& again = Visit();
        again.WinSizer->trigger();
        ASSERT_TRUE(isLoaded<WinAreaSel>());
        look.type(*loadedForm<WinAreaSel>());
        dialogs_.queueAnswer(msg::Ok);
        Click(loadedForm<WinAreaSel>()->SaveExit);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
        dialogs_.queueAnswer(msg::Yes);
        Back(again);
        const std::string after = Saved("after.inp");
        EXPECT_TRUE(after == before) << FirstDifference(before, after);
    }
}

// Glass typed in a new project before the sizer was ever opened: the boxes
// show that glass, as they show it once the project is saved and opened
// again, and not the code's starting percentages; Save with nothing typed
// keeps every byte.
TEST_F(SketchEditTest, SizerFirstOpenedOverTypedGlassShowsThatGlass)
{
    DrawnWithTypedGlass();
    ASSERT_FALSE(HasFatalFailure());
    const float* share = kTypedShare;
    const std::string typed = Saved("typed.inp");

    const auto boxes = [](WinAreaSel& w) {
        std::vector<std::string> texts;
        for (int i = 0; i <= 4; ++i)
            texts.push_back(TrimBlanks(ToCp1252(w.WinAr(i).text())));
        for (int i = 0; i <= 3; ++i) {
            texts.push_back(TrimBlanks(ToCp1252(w.PF1(i).text())));
            texts.push_back(TrimBlanks(ToCp1252(w.PF2(i).text())));
        }
        return texts;
    };
    std::vector<std::string> shown;
    {
        DrawForm& f = Visit();
        f.WinSizer->trigger();
        WinAreaSel* sizer = loadedForm<WinAreaSel>();
        ASSERT_NE(sizer, nullptr);
        shown = boxes(*sizer);
        // Whole square feet of glass: within a percent of the share typed.
        for (int e = 0; e < 4; ++e)
            EXPECT_NEAR(TextValue(shown[static_cast<std::size_t>(e)]), 100 * share[e], 1) << kElevationNames[e];
        Click(sizer->SaveExit);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
        dialogs_.queueAnswer(msg::Yes);  // "Have you saved your window areas ...?"
        Back(f);
    }
    ASSERT_FALSE(HasFatalFailure());
    const std::string after = Saved("after.inp");
    EXPECT_TRUE(after == typed) << FirstDifference(typed, after);

    Open(dir_.path() / "typed.inp");
    ASSERT_FALSE(HasFatalFailure());
    DrawForm& f = Visit();
    f.WinSizer->trigger();
    WinAreaSel* reopened = loadedForm<WinAreaSel>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(boxes(*reopened), shown);
    Click(reopened->Cancel);
}

// Glass typed on the walls, then a zone drawn beside them: the sizer's Save
// with nothing typed gives the new zone's walls the percentages shown, and
// every wall typed keeps its glass.
TEST_F(SketchEditTest, SizerSaveWithNothingTypedGlazesAZoneDrawnSince)
{
    DrawnWithTypedGlass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(g_->ZoneCount, 1);
    // Glass per side of the zone typed on: a wall split by the new zone's
    // corner shares its glass by area.
    const auto glassBySide = [this] {
        std::array<float, 4> sum{};
        for (int r = 1; r <= g_->ZoneSurfaceCount[1]; ++r) {
            const auto k = static_cast<std::size_t>(r);
            if (g_->SurfaceExposures[1][k] == 2)
                sum[static_cast<std::size_t>(Side(1, k))] += g_->SurfaceGlassAreas[1][k];
        }
        return sum;
    };
    const std::array<float, 4> typed = glassBySide();

    DrawForm& f = Visit();
    PickZoneOnCanvas(f, 2);
    Drag(f, 500, 600, 650, 480);
    f.WinSizer->trigger();
    WinAreaSel* sizer = loadedForm<WinAreaSel>();
    ASSERT_NE(sizer, nullptr);
    float percent[4];
    for (int e = 0; e < 4; ++e)
        percent[e] = static_cast<float>(TextValue(ToCp1252(sizer->WinAr(e).text())));
    Click(sizer->SaveExit);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
    dialogs_.queueAnswer(msg::Yes);  // "Have you saved your window areas ...?"
    Back(f);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(g_->ZoneCount, 2);

    EXPECT_EQ(glassBySide(), typed);
    int walls = 0;
    for (int r = 1; r <= g_->ZoneSurfaceCount[2]; ++r) {
        const auto k = static_cast<std::size_t>(r);
        if (g_->SurfaceExposures[2][k] != 2)
            continue;
        ++walls;
        // Whole square feet: within half a square foot of the share shown.
        EXPECT_NEAR(g_->SurfaceGlassAreas[2][k], g_->SurfaceAreas[2][k] * percent[Side(2, k)] / 100, 0.5f)
            << "new wall " << r << " facing " << g_->SurfaceOrientations[2][k];
    }
    EXPECT_GE(walls, 4);
}

// Every key typed into a sizer box stays in it; Save judges the box whole
// and either stores the number the keys spell on every wall of its
// elevation, or names the box and the keys and stores nothing.
TEST_F(SketchEditTest, SizerBoxesKeepEveryKeyAndSaveJudgesThemWhole)
{
    struct Row {
        const char* box;  // "PF1", "PF2" or "WinAr"
        int index;
        const char* keys;
        const char* named;  // the box as the refusal names it; null: stored
        float stored;       // the number the keys spell, where stored
    };
    const Row rows[] = {
        {"PF1", 1, "1,5", "Ground Floor PF box of the East wall", 0},
        {"PF1", 1, "1e3", "Ground Floor PF box of the East wall", 0},
        {"PF1", 1, "-5", "Ground Floor PF box of the East wall", 0},
        {"PF2", 3, "-0.5", "Upper story PF box of the West wall", 0},
        {"PF2", 3, "a.7", "Upper story PF box of the West wall", 0},
        {"WinAr", 1, "-5", "East box", 0},
        {"WinAr", 4, "-1", "Skylight Ratio box", 0},
        {"WinAr", 2, "3,5", "South box", 0},
        {"PF1", 1, "1.5", nullptr, 1.5f},
        {"PF1", 3, ".75", nullptr, .75f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.box) + " " + std::to_string(row.index) + " \"" + row.keys + "\"");
        Open(SamplePath("Small-Office-IP.inp"));
        const std::string before = Saved("before.inp");
        DrawForm& f = Visit();
        f.WinSizer->trigger();
        WinAreaSel* sizer = loadedForm<WinAreaSel>();
        ASSERT_NE(sizer, nullptr);
        const std::string box = row.box;
        QLineEdit& typedBox = box == "PF1" ? sizer->PF1(row.index) : box == "PF2" ? sizer->PF2(row.index) : sizer->WinAr(row.index);
        TypeInto(&typedBox, row.keys);
        EXPECT_EQ(typedBox.text().toStdString(), row.keys) << "a key was dropped";
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Ok);
        Click(sizer->SaveExit);
        FormRegistry::flushUnloaded();
        if (row.named != nullptr) {
            ASSERT_TRUE(isLoaded<WinAreaSel>()) << "taken";
            const std::string message = LastMessage();
            EXPECT_NE(message.find(std::string("the ") + row.named + ": \"" + row.keys + "\""), std::string::npos)
                << message;
            if (row.keys[0] == '-') {
                EXPECT_NE(message.find("minus"), std::string::npos) << message;
            }
            EXPECT_TRUE(typedBox.hasFocus() || !QApplication::focusWindow());
            dialogs_.queueAnswer(msg::Ok);
            f.finish->trigger();
            FormRegistry::flushUnloaded();
            ASSERT_FALSE(isLoaded<DrawForm>());
            const std::string after = Saved("after.inp");
            EXPECT_TRUE(after == before) << FirstDifference(before, after);
            continue;
        }
        ASSERT_FALSE(isLoaded<WinAreaSel>()) << LastMessage();
        dialogs_.queueAnswer(msg::Yes);
        Back(f);
        ASSERT_FALSE(HasFatalFailure());
        // Each ground-floor wall of the elevation that carries an overhang
        // carries the number typed.
        int shaded = 0;
        for (int p = 1; p <= g_->ZoneCount; ++p) {
            const auto z = static_cast<std::size_t>(p);
            if (g_->ZoneFileIds[z].rfind("1-", 0) != 0)
                continue;
            for (int r = 1; r <= g_->ZoneSurfaceCount[z]; ++r) {
                const auto k = static_cast<std::size_t>(r);
                const int azimuth = g_->SurfaceOrientations[z][k];
                const int e = azimuth < 315 ? (azimuth + 45) / 90 : 0;
                const std::string& shade = g_->SurfaceShades[z][k];
                if (g_->SurfaceExposures[z][k] != 2 || e != row.index || shade.find('T') == std::string::npos)
                    continue;
                ++shaded;
                EXPECT_FLOAT_EQ(static_cast<float>(TextValue(shade.substr(shade.find('T') + 1))), row.stored)
                    << g_->ZoneFileIds[z] << " row " << r << ": " << shade;
            }
        }
        EXPECT_GT(shaded, 0);
    }
}
