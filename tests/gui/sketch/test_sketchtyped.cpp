// What the user typed beside the drawing outlives a sketch edit: a row
// added in the zone window, a floor area typed there or in Project
// Information, and the glass of a wall the edit splits, in either units.
#include "sketchtyped.h"

#include "gui/base/textbytes.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/indices.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/sketch/sketchmodel.h"

#include <QTest>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

// A second north wall typed into zone 1-1's empty row (its own area, glass
// and construction) stays through a turn, whole and turned with the
// building; the drawing's north wall keeps its own glass, not the added
// row's too.
TEST_F(SketchTypedTest, ARowAddedInTheZoneWindowOutlivesATurn)
{
    OpenSample("Small-Office-IP.inp", false);
    const std::size_t z = ZoneOf("1-1");
    ASSERT_GT(z, 0u);
    const std::vector<std::size_t> north = WallsFacing(z, 0);
    ASSERT_EQ(north.size(), 1u);
    const float drawnGlass = g_->SurfaceGlassAreas[z][north[0]];
    const std::size_t added = static_cast<std::size_t>(++g_->ZoneSurfaceCount[z]);
    g_->SurfaceIds[z][added] = 7;
    g_->SurfaceAreas[z][added] = 600;
    g_->SurfaceOrientations[z][added] = 0;
    g_->SurfaceExposures[z][added] = 2;
    g_->SurfaceShades[z][added] = " N0. N0. N0.";
    g_->SurfaceGlazingIds[z][added] = 2;
    g_->SurfaceGlassAreas[z][added] = 240;
    g_->SurfaceSlopes[z][added] = 90;
    g_->SurfaceSwb[z][added] = "B";
    g_->SurfaceSillHeights[z][added] = 3;
    g_->SurfaceGlazingTops[z][added] = 8;

    DrawForm& f = Visit();
    TypeInto(f.Rotation, "90");
    Back(f);
    EXPECT_EQ(Questions(), "");
    const std::size_t now = ZoneOf("1-1");
    const std::vector<std::size_t> east = WallsFacing(now, 0);  // north as drawn, facing 90 now
    ASSERT_EQ(east.size(), 2u);
    std::vector<std::pair<float, float>> areaGlass;
    for (std::size_t r : east)
        areaGlass.emplace_back(g_->SurfaceAreas[now][r], g_->SurfaceGlassAreas[now][r]);
    EXPECT_EQ(areaGlass.back(), std::make_pair(600.0f, 240.0f));
    EXPECT_EQ(areaGlass.front().second, drawnGlass);
    EXPECT_EQ(g_->SurfaceIds[now][east.back()], 7);
    EXPECT_EQ(g_->SurfaceOrientations[now][east.back()], 90);
}

// A floor area typed in Project Information and one typed for a zone stay
// through a room-height edit as through a turn: the floors are the same.
TEST_F(SketchTypedTest, TypedFloorAreasOutliveARoomHeightEdit)
{
    struct Edit {
        const char* name;
        bool roomHeight;
    };
    for (const Edit& e : {Edit{"room height", true}, Edit{"turn", false}}) {
        SCOPED_TRACE(e.name);
        OpenSample("Small-Office-IP.inp", false);
        const std::size_t z = ZoneOf("1-1");
        ASSERT_GT(z, 0u);
        g_->ProjectRecord[ProjectField::FloorArea] = "6500";
        g_->BuildingFloorArea = 6500;
        const float zoneArea = g_->ZoneAreas[z] + 100;
        g_->ZoneAreas[z] = zoneArea;
        PutNumberText(g_->ZoneTable[3][z], NumberText(zoneArea));

        DrawForm& f = Visit();
        if (e.roomHeight)
            TypeInto(f.ceiling_ht, QString::number(g_->LevelRoomHeights[1] + 1));
        else
            TypeInto(f.Rotation, "90");
        Back(f);
        EXPECT_EQ(Questions(), "");
        EXPECT_EQ(TextValue(g_->ProjectRecord[ProjectField::FloorArea]), 6500);
        EXPECT_EQ(g_->ZoneAreas[ZoneOf("1-1")], zoneArea);
    }
}

// A zone drawn in front of part of a glazed wall splits it by the shade the
// new zone casts; the parts carry the wall's glass in proportion to their
// areas, each to the print's digit and all of it to half of that, in the
// project's own units and after a save in the other units.
TEST_F(SketchTypedTest, AWallSplitByAZoneInFrontKeepsItsGlassInProportion)
{
    for (const bool otherUnits : {false, true}) {
        SCOPED_TRACE(otherUnits ? "saved in SI" : "I-P");
        OpenSample("Small-Office-IP.inp", otherUnits);
        const std::size_t z = ZoneOf("1-1");
        ASSERT_GT(z, 0u);
        const std::vector<std::size_t> north = WallsFacing(z, 0);
        ASSERT_EQ(north.size(), 1u);
        const float area = g_->SurfaceAreas[z][north[0]], glass = g_->SurfaceGlassAreas[z][north[0]];
        ASSERT_GT(glass, 0);
        const double digit = g_->UnitsFlag == 2 ? 0.1 : 1;

        DrawForm& f = Visit();
        const std::vector<double> c = Corners(1);
        const double mid = std::floor((c[0] + c[2]) / 20) * 10;
        PickZoneOnCanvas(f, 6);
        Drag(f, c[0], c[1] + 80, mid, c[1] + 40);
        Back(f);
        EXPECT_EQ(Questions(), "");
        const std::size_t now = ZoneOf("1-1");
        const std::vector<std::size_t> parts = WallsFacing(now, 0);
        ASSERT_GE(parts.size(), 2u);
        double partsArea = 0, partsGlass = 0;
        for (std::size_t r : parts) {
            partsArea += g_->SurfaceAreas[now][r];
            partsGlass += g_->SurfaceGlassAreas[now][r];
            EXPECT_NEAR(g_->SurfaceGlassAreas[now][r], glass * g_->SurfaceAreas[now][r] / area, digit + 1e-4)
                << "part of " << g_->SurfaceAreas[now][r];
        }
        // Each part's area is the drawing's, to its own print.
        EXPECT_NEAR(partsArea, area, 0.05 * static_cast<double>(parts.size()) + 1e-4);
        EXPECT_NEAR(partsGlass, glass, digit / 2 + 1e-4);
    }
}

// A wall whose side the drawing covers whole goes only after a question
// that names each value typed on it, even those a new wall never shows
// (slope, blinds, S/W/B, diffuse transmittance); Cancel keeps drawing with
// the project as it was, byte for byte.
TEST_F(SketchTypedTest, AWallCoveredWholeIsNamedWithEveryValueTypedOnIt)
{
    OpenSample("Small-Office-IP.inp", false);
    const std::size_t z = ZoneOf("1-1");
    ASSERT_GT(z, 0u);
    const std::vector<std::size_t> north = WallsFacing(z, 0);
    ASSERT_EQ(north.size(), 1u);
    const std::size_t r = north[0];
    g_->SurfaceSlopes[z][r] = 75;
    g_->SurfaceBlinds[z][r] = 5;
    g_->SurfaceSwb[z][r] = "S";
    g_->SurfaceDiffuseTrans[z][r] = 0.35f;
    const auto path = dir_.path() / "before.inp";
    WriteProjectFile(*g_, path, g_->UnitsFlag);
    const std::string before = TempDir::read(path);

    DrawForm& f = Visit();
    const std::vector<double> c = Corners(1);
    PickZoneOnCanvas(f, 6);
    Drag(f, c[0], c[1] + 50, c[2], c[1]);
    dialogs_.clear();
    dialogs_.queueAnswer(msg::Cancel);
    QTest::mouseClick(f.Exit, Qt::LeftButton);
    ASSERT_TRUE(isLoaded<DrawForm>());
    const std::string asked = Questions();
    for (const char* named : {"Zone 1-1 ", "wall facing north", "slope 75", "S/W/B S", "blinds 5",
                              "diffuse transmittance .35"})
        EXPECT_NE(asked.find(named), std::string::npos) << named << " in " << asked;
    WriteProjectFile(*g_, dir_.path() / "after.inp", g_->UnitsFlag);
    EXPECT_TRUE(TempDir::read(dir_.path() / "after.inp") == before);

    dialogs_.queueAnswer(msg::Ok);
    QTest::mouseClick(f.Exit, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<DrawForm>());
    EXPECT_TRUE(WallsFacing(ZoneOf("1-1"), 0).empty());
}

// Level 2 of a building is erased whole (Erase All, "erase and revise") and
// its two zones drawn again: zone 1 on none of its cells is a new zone, so
// the zone it was goes only after a question that names it, Cancel keeping
// the project byte for byte, and OK gives the new one the building type's
// defaults; drawn where it stood it is the same zone, its values its own,
// nothing asked. Zone 2 is drawn where it stood in both.
TEST_F(SketchTypedTest, AZoneErasedAndDrawnAgainIsNewOnlyWhereItNoLongerStands)
{
    for (const bool elsewhere : {true, false}) {
        SCOPED_TRACE(elsewhere ? "zone 1 drawn elsewhere" : "zone 1 drawn where it stood");
        OpenSample("Retail-Store-SI.inp", false);
        DrawForm& first = Visit();
        dialogs_.queueAnswer(msg::Yes);  // level 2 added, a copy of level 1
        Click(first.LevUp);
        Back(first);
        ASSERT_EQ(g_->ZoneCount, 4);
        // Every zone its own values, so that one given to another shows.
        for (std::size_t p = 1; p <= 4; ++p)
            for (std::size_t k : {4u, 7u, 12u, 13u}) {
                const double v = TextValue(g_->ZoneTable[k][p]);
                g_->ZoneTable[k][p] = NumberTextTrimmed(CheckedRound((v > 0 ? v : 1) * (1 + 0.01 * p), 2));
            }
        // A zone's fields but its name and area: Erase All leaves no zone
        // of the level drawn, and the sketch names each drawn again anew.
        const auto fields = [&](const std::string& key) {
            std::vector<std::string> out;
            for (std::size_t k = 4; k <= kZoneFields; ++k)
                out.push_back(g_->ZoneTable[k][ZoneOf(key)]);
            return out;
        };
        std::map<std::string, std::vector<std::string>> tagged;
        for (const char* key : {"1-1", "1-2", "2-1", "2-2"})
            tagged[key] = fields(key);
        const auto own = [&](const std::string& key) { return fields(key) == tagged[key]; };
        const std::string before = Saved("before.inp");

        DrawForm& f = Visit();
        Click(f.LevUp);
        ASSERT_EQ(g_->CurrentLevel, 2);
        const std::vector<double> one = Corners(1, 2), two = Corners(2, 2);
        dialogs_.queueAnswer(msg::Yes);  // Are you sure?
        dialogs_.queueAnswer(msg::No);   // erase and revise this floor
        f.erase_dwg->trigger();
        ASSERT_EQ(g_->LevelCount, 2);
        PickZoneOnCanvas(f, 2);
        Drag(f, two[0], two[1], two[2], two[3]);
        PickZoneOnCanvas(f, 1);
        if (elsewhere) {
            ASSERT_GT(760, std::max(one[2], two[2]));
            Drag(f, 770, 120, 870, 40);
        } else {
            Drag(f, one[0], one[1], one[2], one[3]);
        }
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Cancel);
        Click(f.Exit);
        if (!elsewhere) {
            FormRegistry::flushUnloaded();
            EXPECT_EQ(Questions(), "");
            EXPECT_TRUE(own("2-1"));
        } else {
            ASSERT_TRUE(isLoaded<DrawForm>()) << Questions();
            EXPECT_TRUE(Shown(kZonesRemovedTitle)) << Questions();
            EXPECT_NE(Questions().find("Zone 2-1 Sales Floor"), std::string::npos) << Questions();
            EXPECT_EQ(Questions().find("Zone 2-2"), std::string::npos) << Questions();
            const std::string cancelled = Saved("cancelled.inp");
            EXPECT_TRUE(cancelled == before);
            dialogs_.queueAnswer(msg::Ok);
            Back(f);
            const std::size_t z = ZoneOf("2-1");
            ASSERT_GT(z, 0u);
            EXPECT_EQ(g_->ZoneDefaultsPending[z], 1);
            const TypeZoneDefaults type = ProjectTypeZoneDefaults(*g_);
            for (std::size_t k : {4u, 7u, 12u, 13u})
                EXPECT_EQ(g_->ZoneTable[k][z], type.fields[k]) << "field " << k;
        }
        for (const char* key : {"1-1", "1-2", "2-2"})
            EXPECT_TRUE(own(key)) << key;
    }
}

namespace {

enum class Erased { Whole, Part, All };
enum class SavedIn { Own, Other, Trip };

// Each zone of a sample erased (whole, in part, or its level by Erase All)
// and painted again, where it stood or on empty cells elsewhere, in one
// visit that goes through every level; every zone tagged with values and a
// name of its own first.
class ZonePlaceTest : public SketchTypedTest {
protected:
    // A sample, or the drawn three-level project for "".
    void OpenIn(const std::string& sample, SavedIn units)
    {
        if (sample.empty())
            OpenDrawnThreeLevels();
        else
            OpenSample(sample, false);
        if (units != SavedIn::Own) {
            WriteProjectFile(*g_, dir_.path() / "other.inp", 3 - g_->UnitsFlag);
            Open(dir_.path() / "other.inp");
        }
        if (units == SavedIn::Trip) {
            WriteProjectFile(*g_, dir_.path() / "back.inp", 3 - g_->UnitsFlag);
            Open(dir_.path() / "back.inp");
        }
        for (int p = 1; p <= g_->ZoneCount; ++p) {
            const std::size_t z = static_cast<std::size_t>(p);
            for (std::size_t k : {4u, 7u, 12u, 13u}) {
                const double v = TextValue(g_->ZoneTable[k][z]);
                g_->ZoneTable[k][z] = NumberTextTrimmed(CheckedRound((v > 0 ? v : 1) * (1 + 0.01 * p), 2));
            }
            if (WantsDefaultName(" " + TrimBlanks(g_->ZoneTable[2][z])))
                g_->ZoneTable[2][z] = "Room " + g_->ZoneFileIds[z];
        }
        dialogs_.clear();  // (an answer the drawing's making did not take)
    }

    // The zone's fields, name included, by key.
    std::map<std::string, std::vector<std::string>> Fields()
    {
        std::map<std::string, std::vector<std::string>> out;
        for (int p = 1; p <= g_->ZoneCount; ++p) {
            const std::size_t z = static_cast<std::size_t>(p);
            for (std::size_t k = 2; k <= kZoneFields; ++k)
                out[g_->ZoneFileIds[z]].push_back(TrimBlanks(g_->ZoneTable[k][z]));
        }
        return out;
    }

    LevelData Level(int L) const
    {
        LevelData level;
        ReadLevelLines(SplitLines(TempDir::read(dir_.path() / "sketch" / ("bld_mtx.i" + std::to_string(L)))), level);
        return level;
    }

    static std::vector<std::pair<int, int>> CellsOf(const LevelData& level, int z)
    {
        std::vector<std::pair<int, int>> cells;
        for (int r = 1; r <= kSketchRowCount; ++r)
            for (int c = 1; c <= kSketchColumnCount; ++c)
                if (level.cells[r][c] == z)
                    cells.emplace_back(r, c);
        return cells;
    }

    // Grid Fill over the cells, by one press and the moves over the rest:
    // it paints the zone picked on empty cells, and empties the zone's.
    void Fill(DrawForm& f, int z, const std::vector<std::pair<int, int>>& cells)
    {
        if (cells.empty())
            return;
        PickZoneOnCanvas(f, z);
        f.MatrixButton->trigger();
        const auto at = [](int rc) { return 10.0 * rc - 5; };
        SendCanvasMouse(f, QEvent::MouseButtonPress, at(cells[0].second), at(cells[0].first), Qt::LeftButton,
                        Qt::LeftButton);
        for (const auto& [r, c] : cells)
            SendCanvasMouse(f, QEvent::MouseMove, at(c), at(r), Qt::NoButton, Qt::LeftButton);
        SendCanvasMouse(f, QEvent::MouseButtonRelease, at(cells.back().second), at(cells.back().first), Qt::LeftButton,
                        Qt::NoButton);
        f.boxbutton->trigger();
    }

    // As many empty cells of the level as the zone had, in a block no zone
    // held, beside those already taken.
    static std::vector<std::pair<int, int>> Elsewhere(const LevelData& held, std::size_t count,
                                                      std::set<std::pair<int, int>>& taken)
    {
        std::vector<std::pair<int, int>> cells;
        for (int c = kSketchColumnCount; c >= 1 && cells.size() < count; --c)
            for (int r = kSketchRowCount; r >= 1 && cells.size() < count; --r)
                if (held.cells[r][c] == 0 && taken.insert({r, c}).second)
                    cells.emplace_back(r, c);
        return cells;
    }

    // One visit: each level's zones erased and painted again; the name boxes
    // then show each zone painted where it stood by the name it had.
    void EraseAndPaint(DrawForm& f, Erased erased, bool where)
    {
        for (int L = 1; L <= g_->LevelCount; ++L) {
            if (L > 1)
                Click(f.LevUp);
            ASSERT_EQ(g_->CurrentLevel, L);
            // Erase All takes no level of several floors.
            if (erased == Erased::All && g_->LevelFloors[static_cast<std::size_t>(L)] >= 2)
                continue;
            const LevelData held = Level(L);
            std::map<int, std::vector<std::pair<int, int>>> zones;
            for (int z = 1; z <= kLevelZones; ++z)
                if (std::vector<std::pair<int, int>> cells = CellsOf(held, z); !cells.empty())
                    zones[z] = cells;
            if (erased == Erased::All) {
                dialogs_.queueAnswer(msg::Yes);  // Are you sure?
                dialogs_.queueAnswer(msg::No);   // erase and revise this floor
                f.erase_dwg->trigger();
            }
            std::set<std::pair<int, int>> taken;
            for (auto& [z, cells] : zones) {
                if (erased == Erased::Part)
                    cells.resize((cells.size() + 1) / 2);
                if (erased != Erased::All)
                    Fill(f, z, cells);
                Fill(f, z, where ? cells : Elsewhere(held, cells.size(), taken));
                const std::string name = TrimBlanks(held.names[z]);
                if (where || erased == Erased::Part) {
                    EXPECT_EQ(f.znname[static_cast<std::size_t>(z - 1)]->text().toStdString(), name)
                        << "the name box of zone " << L << "-" << z;
                }
            }
        }
    }
};

}  // namespace

// The zones the user met: Small Office's zone erased whole and painted back
// where it stood, and its level by Erase All, keep their names.
TEST_F(ZonePlaceTest, TheSmallOfficesZonesErasedAndPaintedBackKeepTheirNames)
{
    for (const Erased erased : {Erased::Whole, Erased::All}) {
        SCOPED_TRACE(erased == Erased::Whole ? "whole zones erased" : "Erase All");
        OpenIn("Small-Office-IP.inp", SavedIn::Own);
        const auto before = Fields();
        ASSERT_EQ(before.at("1-1").at(0), "North Office");
        DrawForm& f = Visit();
        EraseAndPaint(f, erased, true);
        Back(f);
        EXPECT_EQ(Questions(), "");
        EXPECT_EQ(Fields(), before);
    }
}

// A zone painted again on cells it held is that zone, its name included,
// after the eraser over it whole, over a part, and Erase All, in either
// units and after a units trip; painted on empty cells only, it is new. On
// the three samples and a three-level project drawn from the Small Office.
TEST_F(ZonePlaceTest, AZonePaintedAgainWhereItStoodIsThatZoneNameIncluded)
{
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp", ""})
        for (const SavedIn units : {SavedIn::Own, SavedIn::Other, SavedIn::Trip})
            for (const Erased erased : {Erased::Whole, Erased::Part, Erased::All})
                for (const bool where : {true, false}) {
                    SCOPED_TRACE(std::string(*sample ? sample : "a drawn three-level project") +
                                 (units == SavedIn::Own     ? ""
                                  : units == SavedIn::Other ? ", other units"
                                                            : ", units trip") +
                                 (erased == Erased::Whole  ? ", whole zone erased"
                                  : erased == Erased::Part ? ", a part erased"
                                                           : ", Erase All") +
                                 (where ? ", painted where it stood" : ", painted elsewhere"));
                    OpenIn(sample, units);
                    const auto before = Fields();
                    DrawForm& f = Visit();
                    EraseAndPaint(f, erased, where);
                    dialogs_.clear();
                    for (int i = 0; i < 4; ++i)
                        dialogs_.queueAnswer(msg::Ok);
                    SketchProjectFixture::Back(f);
                    const auto after = Fields();
                    if (where) {
                        EXPECT_EQ(Questions(), "");
                        EXPECT_EQ(after, before);
                        continue;
                    }
                    for (const auto& [key, fields] : before) {
                        ASSERT_EQ(after.count(key), 1u) << key;
                        if (erased == Erased::All && g_->LevelFloors[static_cast<std::size_t>(std::stoi(key))] >= 2)
                            continue;
                        const std::vector<std::string>& now = after.at(key);
                        if (erased == Erased::Part) {
                            // Still standing on half its cells: its own name and values.
                            EXPECT_EQ(now[0], fields[0]) << key;
                            for (std::size_t k : {4u, 7u, 12u, 13u})
                                EXPECT_EQ(now[k - 2], fields[k - 2]) << key << " field " << k;
                        } else {
                            EXPECT_TRUE(WantsDefaultName(" " + now[0])) << key << ": " << now[0];
                            EXPECT_NE(Questions().find("Zone " + key + " " + fields[0]), std::string::npos)
                                << key << ": " << Questions();
                        }
                    }
                }
}
