// A drawing edit keeps every typed value as typed: a floor area typed in
// Project Information or for a zone, and a row added in the zone window,
// keep their numbers and are no base for anything; every value nobody typed
// is what the same edit gives with nothing typed. Held rows are matched by
// what they are, and a moved wall keeps its glass.
#include "sketchtyped.h"

#include "gui/project/indices.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// One surface row, every column the project holds for i
struct KeptRow {
    int id = 0, orientation = 0, exposure = 0, glazingId = 0;
    float area = 0, glass = 0, slope = 0, sill = 0;
    std::string shade;

    bool operator==(const KeptRow&) const = default;
};

std::string ShowRow(const KeptRow& r)
{
    return "[id " + std::to_string(r.id) + " area" + NumberText(r.area) + " az " + std::to_string(r.orientation) +
           " exp " + std::to_string(r.exposure) + " shade" + r.shade + " glass" + NumberText(r.glass) + " slope" +
           NumberText(r.slope) + " sill" + NumberText(r.sill) + "]";
}

class ConversionKeepTest : public SketchTypedTest {
protected:
    KeptRow RowAt(std::size_t z, std::size_t r)
    {
        return {g_->SurfaceIds[z][r],   g_->SurfaceOrientations[z][r], g_->SurfaceExposures[z][r],
                g_->SurfaceGlazingIds[z][r], g_->SurfaceAreas[z][r], g_->SurfaceGlassAreas[z][r],
                g_->SurfaceSlopes[z][r], g_->SurfaceSillHeights[z][r], TrimBlanks(g_->SurfaceShades[z][r])};
    }

    std::vector<KeptRow> Rows(std::size_t z)
    {
        std::vector<KeptRow> rows;
        for (int r = 1; r <= g_->ZoneSurfaceCount[z]; ++r)
            rows.push_back(RowAt(z, static_cast<std::size_t>(r)));
        return rows;
    }

    // A north wall typed into the zone's next empty row, as the zone
    // window's OK stores it: its own construction, area, glass and sill.
    KeptRow AddWall(std::size_t z, float area, float glass)
    {
        const std::size_t r = static_cast<std::size_t>(++g_->ZoneSurfaceCount[z]);
        g_->SurfaceIds[z][r] = 7;
        g_->SurfaceAreas[z][r] = area;
        g_->SurfaceOrientations[z][r] = static_cast<int>(std::lround(g_->BuildingRotation)) % 360;
        g_->SurfaceExposures[z][r] = 2;
        g_->SurfaceShades[z][r] = " N0. N0. N0.";
        g_->SurfaceGlazingIds[z][r] = 2;
        g_->SurfaceGlassAreas[z][r] = glass;
        g_->SurfaceSlopes[z][r] = 90;
        g_->SurfaceSwb[z][r] = "B";
        g_->SurfaceSillHeights[z][r] = kAddedSill;
        g_->SurfaceGlazingTops[z][r] = 8;
        g_->WhoSetRecord.zones[z].surfaces[r] = UsersRow();
        return RowAt(z, r);
    }

    // The row the zone window's "Remove surface" takes away, the rows after
    // it moving up; returns i
    KeptRow RemoveRow(std::size_t z, std::size_t r)
    {
        const KeptRow gone = RowAt(z, r);
        for (std::size_t k = r; k < static_cast<std::size_t>(g_->ZoneSurfaceCount[z]); ++k) {
            g_->SurfaceIds[z][k] = g_->SurfaceIds[z][k + 1];
            g_->SurfaceAreas[z][k] = g_->SurfaceAreas[z][k + 1];
            g_->SurfaceOrientations[z][k] = g_->SurfaceOrientations[z][k + 1];
            g_->SurfaceExposures[z][k] = g_->SurfaceExposures[z][k + 1];
            g_->SurfaceShades[z][k] = g_->SurfaceShades[z][k + 1];
            g_->SurfaceGlazingIds[z][k] = g_->SurfaceGlazingIds[z][k + 1];
            g_->SurfaceGlassAreas[z][k] = g_->SurfaceGlassAreas[z][k + 1];
            g_->SurfaceSlopes[z][k] = g_->SurfaceSlopes[z][k + 1];
            g_->SurfaceSwb[z][k] = g_->SurfaceSwb[z][k + 1];
            g_->SurfaceBlinds[z][k] = g_->SurfaceBlinds[z][k + 1];
            g_->SurfaceDiffuseTrans[z][k] = g_->SurfaceDiffuseTrans[z][k + 1];
            g_->SurfaceSillHeights[z][k] = g_->SurfaceSillHeights[z][k + 1];
            g_->SurfaceGlazingTops[z][k] = g_->SurfaceGlazingTops[z][k + 1];
            g_->SurfaceGroundRefl[z][k] = g_->SurfaceGroundRefl[z][k + 1];
            g_->WhoSetRecord.zones[z].surfaces[k] = g_->WhoSetRecord.zones[z].surfaces[k + 1];
        }
        --g_->ZoneSurfaceCount[z];
        return gone;
    }

    // A floor area typed in Project Information, as its OK stores i
    void TypeBuildingArea(float area)
    {
        g_->ProjectRecord[ProjectField::FloorArea] = NumberText(area);
        g_->BuildingFloorArea = area;
        g_->WhoSetRecord.floorArea = Who::User;
    }

    // A zone's floor area typed in the zone window.
    void TypeZoneArea(std::size_t z, float area)
    {
        g_->ZoneAreas[z] = area;
        PutNumberText(g_->ZoneTable[3][z], NumberText(area));
        g_->WhoSetRecord.zones[z].area = Who::User;
    }

    // The glass of a zone's walls on one side of the plan.
    float GlassFacing(std::size_t z, int side)
    {
        float glass = 0;
        for (std::size_t r : WallsFacing(z, side))
            glass += g_->SurfaceGlassAreas[z][r];
        return glass;
    }

    static constexpr float kAddedSill = 3.3f;
    int level_ = 1;       // the level of the zone under test
    int zoneNumber_ = 1;  // its number on that level
};

// One drawing edit on the level shown, given the zone's corners there and
// the number of zones on that level.
struct DrawingEdit {
    const char* name;
    std::function<void(DrawForm&, const std::vector<double>&, int)> edit;
};

}  // namespace

// Floor areas typed in Project Information and for a zone, and an area
// typed on a row added to that zone, stay their numbers through every kind
// of drawing edit (asked about where the edit changed their drawn size, and
// kept); every surface and zone area nobody
// typed is the one the same edit gives with nothing typed (the zone's roof
// and slab from the drawing, not from its typed area). On the Small Office,
// the Retail Store (SI) and a level-2 zone of the Multilevel.
TEST_F(ConversionKeepTest, TypedAreasStayTheirNumbersAndAreNoBaseThroughEveryDrawingEdit)
{
    const auto typeInto = [](QLineEdit* box, const std::string& text) { TypeInto(box, QString::fromStdString(text)); };
    const std::vector<DrawingEdit> edits = {
        {"zone grown by a row",
         [this](DrawForm& f, const std::vector<double>& c, int) {
             PickZoneOnCanvas(f, zoneNumber_);
             Drag(f, c[0] + 1, c[1] + 9, c[2] - 1, c[1] + 1);
         }},
        {"its north wall moved in a row",
         [this](DrawForm& f, const std::vector<double>& c, int) {
             dialogs_.queueAnswer(msg::Ok);
             f.Erase_area_Click();
             Drag(f, c[0] + 1, c[1] - 1, c[2] - 1, c[1] - 9);
         }},
        {"a zone added apart",
         [this](DrawForm& f, const std::vector<double>&, int zones) {
             PickZoneOnCanvas(f, zones + 1);
             Drag(f, 780, 560, 840, 520);
         }},
        {"a neighbour erased",
         [this](DrawForm& f, const std::vector<double>&, int) {
             const std::vector<double> n = Corners(zoneNumber_ + 1, level_);
             dialogs_.queueAnswer(msg::Ok);
             f.Erase_area_Click();
             Drag(f, n[0] + 1, n[1] - 1, n[2] - 1, n[3] + 1);
         }},
        {"room height one more",
         [&](DrawForm& f, const std::vector<double>&, int) {
             typeInto(f.ceiling_ht,
                      NumberTextTrimmed(g_->LevelRoomHeights[static_cast<std::size_t>(level_)] + 1));
         }},
        {"grid doubled",
         [&](DrawForm& f, const std::vector<double>&, int) {
             typeInto(f.gridsize, NumberTextTrimmed(2 * static_cast<float>(TextValue(f.gridsize->text().toStdString()))));
         }},
        {"turn 90", [&](DrawForm& f, const std::vector<double>&, int) { typeInto(f.Rotation, "90"); }},
    };
    struct Sample {
        const char* file;
        const char* zone;
        float building, zoneArea, added, glass;  // typed
    };
    for (const Sample& s : {Sample{"Small-Office-IP.inp", "1-1", 6500, 1500, 150, 30},
                            Sample{"Retail-Store-SI.inp", "1-1", 600, 140, 14, 2.8f},
                            Sample{"Office-Multilevel-IP.inp", "2-1", 40000, 1900, 150, 30}}) {
        for (const DrawingEdit& e : edits) {
            SCOPED_TRACE(std::string(s.file) + " zone " + s.zone + ", " + e.name);
            level_ = s.zone[0] - '0';
            zoneNumber_ = s.zone[2] - '0';
            // The edit with nothing typed, then with the values typed.
            std::map<std::string, std::vector<KeptRow>> drawn;
            std::map<std::string, float> drawnAreas;
            std::string drawnQuestions;
            for (const bool typed : {false, true}) {
                OpenSample(s.file, false);
                const std::size_t z = ZoneOf(s.zone);
                ASSERT_GT(z, 0u);
                KeptRow added;
                if (typed) {
                    TypeBuildingArea(s.building);
                    TypeZoneArea(z, s.zoneArea);
                    added = AddWall(z, s.added, s.glass);
                }
                const std::string opened = Saved("opened.inp");
                int zones = 0;
                for (int p = 1; p <= g_->ZoneCount; ++p)
                    zones += g_->ZoneFileIds[static_cast<std::size_t>(p)].rfind(std::to_string(level_) + "-", 0) == 0;
                DrawForm& f = Visit();
                for (int up = 1; up < level_; ++up)
                    Click(f.LevUp);
                e.edit(f, Corners(zoneNumber_, level_), zones);
                ASSERT_FALSE(HasFatalFailure());
                Back(form<DrawForm>());  // OK to what it asks
                if (!typed) {
                    ASSERT_NE(Saved("edited.inp"), opened) << "the edit changed nothing";
                    drawnQuestions = OtherQuestions();
                    for (int p = 1; p <= g_->ZoneCount; ++p) {
                        drawn[g_->ZoneFileIds[static_cast<std::size_t>(p)]] = Rows(static_cast<std::size_t>(p));
                        drawnAreas[g_->ZoneFileIds[static_cast<std::size_t>(p)]] = g_->ZoneAreas[static_cast<std::size_t>(p)];
                    }
                    continue;
                }
                // The typed areas whose drawn size changed are asked about
                // (and kept); the rest is asked as with nothing typed.
                EXPECT_EQ(OtherQuestions(), drawnQuestions);
                EXPECT_EQ(TextValue(g_->ProjectRecord[ProjectField::FloorArea]), s.building);
                EXPECT_EQ(g_->ZoneAreas[ZoneOf(s.zone)], s.zoneArea);
                std::string wrong;
                ASSERT_EQ(static_cast<std::size_t>(g_->ZoneCount), drawn.size());
                for (int p = 1; p <= g_->ZoneCount; ++p) {
                    const std::string key = g_->ZoneFileIds[static_cast<std::size_t>(p)];
                    std::vector<KeptRow> rows = Rows(static_cast<std::size_t>(p));
                    if (key == s.zone) {
                        // The added row last, as typed, turned with the building.
                        ASSERT_FALSE(rows.empty());
                        KeptRow kept = added;
                        kept.orientation = static_cast<int>(std::lround(g_->BuildingRotation)) % 360;
                        if (!(rows.back() == kept))
                            wrong += " added row " + ShowRow(rows.back()) + " typed " + ShowRow(kept) + ";";
                        rows.pop_back();
                    } else if (g_->ZoneAreas[static_cast<std::size_t>(p)] != drawnAreas[key]) {
                        wrong += " zone " + key + " area" + NumberText(g_->ZoneAreas[static_cast<std::size_t>(p)]) +
                                 " drawn" + NumberText(drawnAreas[key]) + ";";
                    }
                    const std::vector<KeptRow>& want = drawn[key];
                    for (std::size_t i = 0; i < std::max(rows.size(), want.size()); ++i)
                        if (i >= rows.size() || i >= want.size() || !(rows[i] == want[i]))
                            wrong += " zone " + key + " row " + std::to_string(i + 1) + " " +
                                     (i < rows.size() ? ShowRow(rows[i]) : "none") + " drawn " +
                                     (i < want.size() ? ShowRow(want[i]) : "none") + ";";
                }
                EXPECT_EQ(wrong, "");
            }
        }
    }
}

// A wall row added in a zone whose slab edge row was removed is the user's
// own wall, not that slab: a turn keeps it as typed and turned, asks
// nothing, makes no slab edge again and leaves every other wall its glass.
// In I-P and in SI.
TEST_F(ConversionKeepTest, AWallAddedWhereASlabRowWasRemovedIsNotTakenForIt)
{
    struct Sample {
        const char* file;
        float area, glass;
    };
    for (const Sample& s : {Sample{"Small-Office-IP.inp", 150, 30}, Sample{"Retail-Store-SI.inp", 14, 2.8f}}) {
        SCOPED_TRACE(s.file);
        OpenSample(s.file, false);
        const std::size_t z = ZoneOf("1-1");
        ASSERT_GT(z, 0u);
        std::size_t slab = 0;
        for (int r = 1; r <= g_->ZoneSurfaceCount[z]; ++r)
            if (g_->SurfaceExposures[z][static_cast<std::size_t>(r)] == 7)
                slab = static_cast<std::size_t>(r);
        ASSERT_GT(slab, 0u);
        RemoveRow(z, slab);
        std::vector<float> glass;
        for (int side = 0; side < 4; ++side)
            glass.push_back(GlassFacing(z, side));
        const KeptRow added = AddWall(z, s.area, s.glass);

        DrawForm& f = Visit();
        TypeInto(f.Rotation, "90");
        Back(f);
        EXPECT_EQ(Questions(), "");
        const std::size_t now = ZoneOf("1-1");
        const std::vector<KeptRow> rows = Rows(now);
        ASSERT_FALSE(rows.empty());
        KeptRow turned = added;
        turned.orientation = 90;
        EXPECT_EQ(ShowRow(rows.back()), ShowRow(turned));
        for (const KeptRow& r : rows)
            EXPECT_NE(r.exposure, 7) << "a slab edge made again: " << ShowRow(r);
        std::vector<float> glassNow;
        for (int side = 0; side < 4; ++side)
            glassNow.push_back(GlassFacing(now, side) - (side == 0 ? s.glass : 0.0f));
        EXPECT_EQ(glassNow, glass);
    }
}

// A wall moved in by a row keeps its glass whether or not a neighbour now
// splits it (the Multilevel's zone 2-1 beside 2-2; the Small Office's zone
// 1-1 with no neighbour at its ends): the parts share it by their lengths,
// and nothing is asked about it. In the sample's units and after a save in the
// other units.
TEST_F(ConversionKeepTest, AWallMovedInKeepsItsGlassWhereANeighbourSplitsIt)
{
    struct Sample {
        const char* file;
        const char* zone;
    };
    for (const Sample& s : {Sample{"Office-Multilevel-IP.inp", "2-1"}, Sample{"Small-Office-IP.inp", "1-1"}}) {
        for (const bool otherUnits : {false, true}) {
            SCOPED_TRACE(std::string(s.file) + (otherUnits ? ", saved in SI" : ""));
            OpenSample(s.file, otherUnits);
            const std::size_t z = ZoneOf(s.zone);
            ASSERT_GT(z, 0u);
            const float glass = GlassFacing(z, 0);
            ASSERT_GT(glass, 0);
            // The walls at its ends get shorter and keep their share of
            // their glass: they hold none here, so that nothing is asked.
            for (const int end : {1, 3})
                for (std::size_t r : WallsFacing(z, end))
                    g_->SurfaceGlassAreas[z][r] = 0;
            const double digit = g_->UnitsFlag == 2 ? 0.1 : 1;
            const int level = s.zone[0] - '0';

            DrawForm& f = Visit();
            for (int up = 1; up < level; ++up)
                Click(f.LevUp);
            const std::vector<double> c = Corners(s.zone[2] - '0', level);
            dialogs_.queueAnswer(msg::Ok);
            f.Erase_area_Click();
            Drag(f, c[0] + 1, c[1] - 1, c[2] - 1, c[1] - 9);
            Back(form<DrawForm>());
            EXPECT_EQ(Questions(), "");
            const std::size_t now = ZoneOf(s.zone);
            const std::vector<std::size_t> parts = WallsFacing(now, 0);
            ASSERT_FALSE(parts.empty());
            double area = 0;
            for (std::size_t r : parts)
                area += g_->SurfaceAreas[now][r];
            for (std::size_t r : parts)
                EXPECT_NEAR(g_->SurfaceGlassAreas[now][r], glass * g_->SurfaceAreas[now][r] / area, digit + 1e-4)
                    << "part of" << NumberText(g_->SurfaceAreas[now][r]);
            EXPECT_NEAR(GlassFacing(now, 0), glass, digit / 2 + 1e-4);
        }
    }
}

// After a save in the other units (and one back) no area the drawing gave
// is taken for a typed one: a zone grown by a row takes the area of its
// cells, and the building's floor area follows the zones when one is added.
TEST_F(ConversionKeepTest, AreasNobodyTypedFollowTheDrawingAfterASaveInTheOtherUnits)
{
    struct Trip {
        const char* file;
        bool back;  // saved once more in its own units and opened
    };
    for (const Trip& t : {Trip{"Small-Office-IP.inp", false}, Trip{"Retail-Store-SI.inp", false},
                          Trip{"Office-Multilevel-IP.inp", false}, Trip{"Retail-Store-SI.inp", true}}) {
        SCOPED_TRACE(std::string(t.file) + (t.back ? ", and back" : ""));
        OpenSample(t.file, true);
        if (t.back) {
            WriteProjectFile(*g_, dir_.path() / "back.inp", 3 - g_->UnitsFlag);
            Open(dir_.path() / "back.inp");
        }
        DrawForm& f = Visit();
        const std::vector<double> c = Corners(1);
        PickZoneOnCanvas(f, 1);
        Drag(f, c[0] + 1, c[1] + 9, c[2] - 1, c[1] + 1);
        const int zones = g_->ZoneCount;
        int onLevelOne = 0;
        for (int p = 1; p <= zones; ++p)
            onLevelOne += g_->ZoneFileIds[static_cast<std::size_t>(p)].rfind("1-", 0) == 0 ? 1 : 0;
        PickZoneOnCanvas(f, onLevelOne + 1);
        Drag(f, 780, 560, 840, 520);
        Back(f);
        const double grid =
            SketchHeaderValue(SplitLines(TempDir::read(dir_.path() / "sketch" / "bld_mtx.i1")).at(0));
        EXPECT_EQ(Questions(), "");
        const double cells = std::round((c[2] - c[0]) / 10) * (std::round((c[1] - c[3]) / 10) + 1);
        EXPECT_NEAR(g_->ZoneAreas[ZoneOf("1-1")], cells * grid * grid, 0.051);
        ASSERT_EQ(g_->ZoneCount, zones + 1);
        double sum = 0;
        for (int p = 1; p <= g_->ZoneCount; ++p)
            sum += g_->ZoneAreas[static_cast<std::size_t>(p)] * g_->ZoneFloorMultipliers[static_cast<std::size_t>(p)];
        EXPECT_NEAR(TextValue(g_->ProjectRecord[ProjectField::FloorArea]), sum, 0.051 * g_->ZoneCount);
    }
}

// A wall typed over in most columns (another exposure, area, slope and
// orientation), the zone's other wall removed and a wall of the same side
// added: the added row is the user's own, not the drawn wall, and keeps its
// area through a room height or grid edit; the typed wall keeps what was
// typed on it. On the Multilevel's zone 2-1 (two walls, no roof).
TEST_F(ConversionKeepTest, ARowAddedAfterAWallTypedOverIsNotTakenForThatWall)
{
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid doubled" : "room height one more");
        OpenSample("Office-Multilevel-IP.inp", false);
        const std::size_t z = ZoneOf("2-1");
        ASSERT_GT(z, 0u);
        const std::vector<std::size_t> north = WallsFacing(z, 0), west = WallsFacing(z, 3);
        ASSERT_EQ(north.size(), 1u);
        ASSERT_EQ(west.size(), 1u);
        const std::size_t n = north[0];
        g_->SurfaceIds[z][n] = 5;
        g_->SurfaceExposures[z][n] = 6;
        g_->SurfaceAreas[z][n] += 6;
        g_->SurfaceOrientations[z][n] += 1;
        g_->SurfaceSlopes[z][n] = 79;
        g_->SurfaceSillHeights[z][n] = 1.1f;
        // Typed, as the zone window records it.
        for (const std::size_t c : {0, 1, 2, 3, 7, 11})
            g_->WhoSetRecord.zones[z].surfaces[n][c] = Who::User;
        RemoveRow(z, west[0]);
        const KeptRow added = AddWall(z, 600, 240);

        DrawForm& f = Visit();
        Click(f.LevUp);
        if (grid)
            TypeInto(f.gridsize, "4");
        else
            TypeInto(f.ceiling_ht, NumberTextTrimmed(g_->LevelRoomHeights[2] + 1).c_str());
        Back(f);
        // The typed wall's area is asked about (its height changed), and
        // kept; nothing else names the zone.
        EXPECT_EQ(OtherQuestions().find("Zone 2-1"), std::string::npos) << Questions();
        EXPECT_NE(TypedQuestions().find("Zone 2-1 North West L2, roof, row 1: typed"), std::string::npos)
            << Questions();
        const std::size_t now = ZoneOf("2-1");
        std::vector<KeptRow> bySill[2];
        for (const KeptRow& r : Rows(now)) {
            if (std::fabs(r.sill - kAddedSill) < 1e-4f)
                bySill[0].push_back(r);
            if (std::fabs(r.sill - 1.1f) < 1e-4f)
                bySill[1].push_back(r);
        }
        ASSERT_EQ(bySill[0].size(), 1u);
        EXPECT_EQ(ShowRow(bySill[0][0]), ShowRow(added));
        ASSERT_EQ(bySill[1].size(), 1u);
        EXPECT_EQ(bySill[1][0].id, 5);
        EXPECT_EQ(bySill[1][0].exposure, 6);
        EXPECT_EQ(bySill[1][0].slope, 79);
    }
}
