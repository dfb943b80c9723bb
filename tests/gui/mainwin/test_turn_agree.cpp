// One building, whichever window turns it or names its constructions: a turn
// typed in Project Information and the same turn typed in the sketch give
// the same saved project, whatever building type and boxes came before; a
// library row keeps its id through the picker's Undo and a save in the
// other units. Driven through the real main window, Project Information,
// the sketch, the zone window and the construction picker.
#include "keeping_fixture.h"

#include "gui/libraries/wallwin.h"
#include "gui/sketch/drawform.h"
#include "gui/zones/zonedraft.h"

#include <map>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class TurnAgreeTest : public SampleKeepingTest {
protected:
    static void Retype(QLineEdit& box, const QString& text)
    {
        Click(&box);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }

    projectinfo& OpenProjectInfo()
    {
        form<mainmenu>().projectinformation_Click();
        EXPECT_TRUE(isLoaded<projectinfo>());
        projectinfo& p = form<projectinfo>();
        p.activate();
        return p;
    }

    // The files under the program's sketch and temp folders, which a turn
    // writes.
    std::map<fs::path, std::string> WorkingFiles()
    {
        std::map<fs::path, std::string> out;
        for (const char* folder : {"sketch", "temp"})
            for (const auto& e : fs::recursive_directory_iterator(app_ / folder))
                if (e.is_regular_file())
                    out[e.path()] = ReadAll(e.path());
        return out;
    }

    // The saved project after `turn` typed in Project Information (OK) and
    // after the same turn typed in the sketch (<< Back), both from the
    // project and working files in hand.
    std::pair<std::string, std::string> TurnedBothWays(const QString& turn)
    {
        const ProjectGlobals held = G();
        const auto files = WorkingFiles();
        auto putBack = [&] {
            Globals() = held;
            for (const auto& [path, bytes] : WorkingFiles())
                if (!files.count(path))
                    fs::remove(path);
            for (const auto& [path, bytes] : files)
                std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        };
        projectinfo& p = OpenProjectInfo();
        Retype(p.projectid(ProjectField::Orientation), turn);
        Click(p.OK);
        Flush();
        EXPECT_FALSE(isLoaded<projectinfo>()) << (dialogs.messages().empty() ? "" : dialogs.messages().back().text.toStdString());
        const std::string viaInfo = Saved();
        putBack();

        form<mainmenu>().buildingsketch_Click();
        EXPECT_TRUE(isLoaded<DrawForm>());
        DrawForm& d = form<DrawForm>();
        Retype(*d.Rotation, turn);
        Click(d.Exit);
        Flush();
        EXPECT_FALSE(isLoaded<DrawForm>());
        const std::string viaSketch = Saved();
        putBack();
        return {viaInfo, viaSketch};
    }
};

// One row a state a turn starts from: the sample, the steps that lead
// there, and the lines of the saved project the turn keeps as they were.
struct TurnRow {
    const char* name;
    const char* sample;
    const char* turn;
    const char* keptLabel;
};

class TurnFromStateTest : public TurnAgreeTest {
protected:
    // A column of zone 1-1's surface row typed over in the zone window, and
    // the zone list left.
    void TypeCell(int row, int column, const char* label, const char* text)
    {
        zoneform& z = OpenZone(1);
        Retype(z.cellBox(column, row), text);
        Click(z.okey);
        Flush();
        ASSERT_FALSE(isLoaded<zoneform>())
            << (dialogs.messages().empty() ? "" : dialogs.messages().back().text.toStdString());
        Click(form<zonename>().back);
        Flush();
        ASSERT_EQ(LabelledLines(Saved(), label).at(static_cast<std::size_t>(row - 1)),
                  std::string(label) + "  " + text + " ");
    }
    void TypeExposure(int row, const char* exposure) { TypeCell(row, kColExposure, "Surf Exp.", exposure); }
    void TypeOrientation(int row, const char* azimuth) { TypeCell(row, kColOrientation, "WallOrien", azimuth); }

    void Before(const std::string& row)
    {
        if (row == "AfterABuildingTypePick") {
            // A building type whose roofs the sketch makes with another id
            // (a residence's): the sketch's turn keeps the roofs' ids and
            // puts no library row in use that no surface names.
            projectinfo& p = OpenProjectInfo();
            dialogs.queueAnswer(msg::Yes);
            p.building(33).trigger();
            ASSERT_EQ(G().BuildingType, 33);
            Click(p.OK);
            Flush();
            ASSERT_FALSE(isLoaded<projectinfo>());
        } else if (row == "AfterAFloorAreaTypedOverASketch") {
            // A floor area typed in Project Information after a sketch was
            // converted stays through the next visit and through the turn.
            form<mainmenu>().buildingsketch_Click();
            ASSERT_TRUE(isLoaded<DrawForm>());
            Retype(*form<DrawForm>().Rotation, "5");
            Click(form<DrawForm>().Exit);
            Flush();
            ASSERT_FALSE(isLoaded<DrawForm>());
            ASSERT_EQ(G().Resketched, 1);
            projectinfo& p = OpenProjectInfo();
            Retype(p.projectid(ProjectField::FloorArea), "30000");
            Click(p.OK);
            Flush();
            ASSERT_FALSE(isLoaded<projectinfo>());
            // Seen again, the box shows what was typed.
            EXPECT_EQ(OpenProjectInfo().projectid(ProjectField::FloorArea).text(), "30000");
            Click(form<projectinfo>().Cancel);
            Flush();
            ASSERT_EQ(LabelledLines(Saved(), "FloorArea"), std::vector<std::string>{"FloorArea 30000"});
        } else if (row == "AfterASlabEdgeTypedOverAsAWall") {
            // Zone 1-1's slab edge row typed as a wall: the sketch's turn
            // keeps the north wall's glass on the north wall and the row as
            // it was, as Project Information's does.
            TypeExposure(5, "2");
        } else if (row == "AfterAnInteriorSlabTypedOverAsAWall") {
            TypeExposure(6, "2");
        } else if (row == "AfterASlabEdgeTypedOverAsARoof") {
            // The row keeps its construction, not the roof's.
            TypeExposure(5, "6");
        } else if (row == "AfterAWallTypedToFaceAnotherWay") {
            // The north wall typed to face 200: it stays the north wall's
            // row, in its place, and turns by the turn.
            TypeOrientation(1, "200");
        } else if (row == "AfterAWallTypedToFaceTheWayOfAnother") {
            // The west wall typed to face 45, which rounds to the east
            // wall's side: each row stays its own wall.
            TypeOrientation(2, "45");
        } else {
            FAIL() << "no steps for " << row;
        }
    }
};

const TurnRow kTurnRows[] = {
    {"AfterABuildingTypePick", "Office-Multilevel-IP.inp", "45", "ID. #"},
    {"AfterAFloorAreaTypedOverASketch", "Office-Multilevel-IP.inp", "45", "FloorArea"},
    {"AfterASlabEdgeTypedOverAsAWall", "Small-Office-IP.inp", "30", "Win. Area"},
    {"AfterAnInteriorSlabTypedOverAsAWall", "Small-Office-IP.inp", "90", "Win. Area"},
    {"AfterASlabEdgeTypedOverAsARoof", "Small-Office-IP.inp", "90", "Wall ID."},
    {"AfterAWallTypedToFaceAnotherWay", "Small-Office-IP.inp", "30", "Wall Area"},
    {"AfterAWallTypedToFaceTheWayOfAnother", "Small-Office-IP.inp", "30", "Wall Area"},
};

const TurnRow& RowNamed(const std::string& name)
{
    for (const TurnRow& r : kTurnRows)
        if (name == r.name)
            return r;
    throw std::logic_error("no turn row " + name);
}

std::vector<const char*> RowNames()
{
    std::vector<const char*> names;
    for (const TurnRow& r : kTurnRows)
        names.push_back(r.name);
    return names;
}

}  // namespace

// From each state, a turn typed in Project Information (OK) and the same
// turn typed in the sketch (<< Back) save the same project, and keep the
// row's lines as they were before the turn.
TEST_P(TurnFromStateTest, GivesOneProject)
{
    const TurnRow& row = RowNamed(GetParam());
    StartOn(row.sample);
    Before(row.name);
    if (HasFatalFailure())
        return;
    const std::string before = Saved();

    const auto [viaInfo, viaSketch] = TurnedBothWays(row.turn);
    EXPECT_TRUE(viaInfo == viaSketch) << FirstDifference(viaInfo, viaSketch);
    EXPECT_EQ(LabelledLines(viaInfo, row.keptLabel), LabelledLines(before, row.keptLabel));
    EXPECT_EQ(LabelledLines(viaSketch, row.keptLabel), LabelledLines(before, row.keptLabel));
}

INSTANTIATE_TEST_SUITE_P(Rows, TurnFromStateTest, ::testing::ValuesIn(RowNames()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A pick on a row the last Undo named: after a pick, a click on an empty
// row of the scrolled grid and Undo, every row shows its own id, and a pick
// there gives no library row another row's id. The save in the other units
// and back keeps every id.
TEST_F(TurnAgreeTest, APickAfterUndoKeepsEachLibraryRowsId)
{
    StartOn("Retail-Store-SI.inp");
    zoneform& z = OpenZone(1);
    z.wprof(1).trigger();
    ASSERT_TRUE(isLoaded<wallwin>());
    wallwin& w = form<wallwin>();
    w.activate();
    ASSERT_EQ(w.id(4).text(), " 5");
    Click(&w.id(4));
    w.envscroll->setValue(11);
    ASSERT_EQ(w.id(8).text(), "");
    Click(&w.id(8));
    Click(w.Undo);
    EXPECT_EQ(w.id(8).text(), "") << "the row shows library row " << w.envscroll->value() + 8;
    Click(&w.id(8));
    Click(w.OK);
    Flush();
    ASSERT_FALSE(isLoaded<wallwin>());
    Click(z.okey);
    Flush();
    for (int row = 1; row <= kLibraryRows; ++row) {
        if (G().WallRowUsed[static_cast<std::size_t>(row)] == 1) {
            EXPECT_EQ(TrimBlanks(G().WallIds[static_cast<std::size_t>(row)]), std::to_string(row));
        }
    }

    const fs::path own = jobs_ / "own.inp", other = jobs_ / "other.inp", back = jobs_ / "back.inp";
    Save(own, true);
    Save(other, false);
    Open(form<mainmenu>(), other);
    Save(back, true);
    EXPECT_EQ(Labelled(back, "ID. #"), Labelled(own, "ID. #"));
}



// Room heights the sketch's zone lines hold with more digits than the
// sketch's box shows (as a save in the other units or a typed file leaves
// them), each zone its own: a turn changes no zone's height, whichever
// window it was typed in.
// failed before: line 358: [ZoneName[1 ]:Sales Floor           440    310    4.5001 290    410    590    210 ]
//   -> [ZoneName[1 ]:Sales Floor           440    310    4.5    290    410    590    210 ]
TEST_F(TurnAgreeTest, ATurnKeepsEachZonesRoomHeightAsHeld)
{
    StartOn("Retail-Store-SI.inp");
    const fs::path file = jobs_ / "heights.inp";
    Save(file, true);
    std::string bytes = ReadAll(file);
    const std::pair<const char*, const char*> heights[] = {
        {"ZoneName[1 ]:Sales Floor           440    310    4.5    ", "4.5001 "},
        {"ZoneName[2 ]:Back of House         440    170    4.5    ", "4.4998 "},
        {"ZoneName[3 ]: Zone 1-3             0      0      4.5    ", "4.5002 "},
    };
    for (const auto& [line, height] : heights) {
        const std::size_t at = bytes.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        bytes.replace(at + std::string(line).size() - 7, 7, height);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    Open(form<mainmenu>(), file);
    const std::string before = Saved();
    ASSERT_NE(before.find("440    310    4.5001 290"), std::string::npos);

    const auto [viaInfo, viaSketch] = TurnedBothWays("30");
    EXPECT_TRUE(viaInfo == viaSketch) << FirstDifference(viaInfo, viaSketch);
    for (const auto& [line, height] : heights) {
        const std::string held = std::string(line).substr(0, 13);
        for (const std::string* turned : {&viaInfo, &viaSketch}) {
            const std::size_t at = turned->find(held);
            ASSERT_NE(at, std::string::npos) << held;
            EXPECT_EQ(turned->substr(at + std::string(line).size() - 7, 7), height)
                << held << (turned == &viaInfo ? " via Project Information" : " via the sketch");
        }
    }

    // A room height typed in the sketch is every zone's.
    form<mainmenu>().buildingsketch_Click();
    ASSERT_TRUE(isLoaded<DrawForm>());
    Retype(*form<DrawForm>().ceiling_ht, "4.2");
    Click(form<DrawForm>().Exit);
    Flush();
    ASSERT_FALSE(isLoaded<DrawForm>());
    const std::string typed = Saved();
    for (const auto& [line, height] : heights) {
        const std::string held = std::string(line).substr(0, 13);
        const std::size_t at = typed.find(held);
        ASSERT_NE(at, std::string::npos) << held;
        EXPECT_EQ(typed.substr(at + std::string(line).size() - 7, 7), "4.2    ") << held;
    }
}
