// Values that belong to a row by its number or its place: a catalog row the
// zones use, and the walls of a building turned and turned back. Driven
// through the real main window; saved projects are compared byte for byte.
#include "keeping_fixture.h"

#include "gui/mainwin/projectinfo.h"
#include "gui/libraries/catalog_rules.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zonedraft.h"
#include "gui/project/echo.h"
#include "gui/project/indices.h"
#include "gui/sketch/drawform.h"

#include <cstdio>
#include <map>
#include <set>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class RowsKeptTest : public KeepingTest {
protected:
    std::string SavedText(const char* name, bool si)
    {
        const fs::path file = jobs_ / name;
        Save(file, si);
        return ReadAll(file);
    }

    static void Retype(QLineEdit& box, const char* text)
    {
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }

    // Building Sketch, the rotation box retyped, << Back.
    static void TurnInSketch(const char* degrees)
    {
        form<mainmenu>().buildingsketch_Click();
        ASSERT_TRUE(isLoaded<DrawForm>());
        Retype(*form<DrawForm>().Rotation, degrees);
        QTest::mouseClick(form<DrawForm>().Exit, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
    }

    // Project Information's orientation retyped and OK, then a visit of
    // the sketch with no edit, which turns the walls.
    static void TurnInProjectInformation(const char* degrees)
    {
        form<mainmenu>().projectinformation_Click();
        ASSERT_TRUE(isLoaded<projectinfo>());
        Retype(form<projectinfo>().projectid(ProjectField::Orientation), degrees);
        form<projectinfo>().OK_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>());
        form<mainmenu>().buildingsketch_Click();
        QTest::mouseClick(form<DrawForm>().Exit, Qt::LeftButton);
        FormRegistry::flushUnloaded();
    }
};

// Each wall's sill, reflectance and glass made its own (glass a share of
// the wall that differs by zone and row), so a wall taking a neighbour's
// values shows.
void MakeEveryWallItsOwn(ProjectGlobals& g)
{
    for (int p = 1; p <= g.ZoneCount; ++p)
        for (int row = 1; row <= g.ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++row) {
            const auto z = static_cast<std::size_t>(p), r = static_cast<std::size_t>(row);
            g.SurfaceSillHeights[z][r] = static_cast<float>(p) + static_cast<float>(row) / 10;
            g.SurfaceGroundRefl[z][r] = static_cast<float>(row) / 100;
            if (g.SurfaceExposures[z][r] == 2)
                g.SurfaceGlassAreas[z][r] =
                    std::floor(g.SurfaceAreas[z][r] * (0.2f + 0.01f * static_cast<float>(p + row)));
        }
}

// Every surface row by zone key and row, in the units of the sample
// (`inSi`) to the digits its file prints (areas to the unit, heights to the
// tenth), which a save in the other units keeps: orientation, exposure,
// construction, window and typed values.
std::vector<std::string> WallsAsKept(const ProjectGlobals& g, bool inSi)
{
    const bool si = g.UnitsFlag == 2;
    const double areaFactor = si == inSi ? 1 : si ? 10.7639 : 1 / 10.7639;
    const double lengthFactor = si == inSi ? 1 : si ? 3.28084 : 1 / 3.28084;
    auto area = [&](float a) { return static_cast<long>(std::lround(a * areaFactor)); };
    auto height = [&](float h) { return static_cast<long>(std::lround(h * lengthFactor * 10)); };
    std::vector<std::string> out;
    for (int p = 1; p <= g.ZoneCount; ++p)
        for (int row = 1; row <= g.ZoneSurfaceCount[static_cast<std::size_t>(p)]; ++row) {
            const auto z = static_cast<std::size_t>(p), r = static_cast<std::size_t>(row);
            char b[200];
            std::snprintf(b, sizeof b, "%s row %d: facing %d, exposure %d, wall %d, window %d, area %ld, glass %ld, "
                                       "sill %ld, reflectance %.2f",
                          g.ZoneFileIds[z].c_str(), row, g.SurfaceOrientations[z][r], g.SurfaceExposures[z][r],
                          g.SurfaceIds[z][r], g.SurfaceGlazingIds[z][r], area(g.SurfaceAreas[z][r]),
                          area(g.SurfaceGlassAreas[z][r]), height(g.SurfaceSillHeights[z][r]),
                          static_cast<double>(g.SurfaceGroundRefl[z][r]));
            out.push_back(b);
        }
    return out;
}

// The lines of each zone's block of a saved project, by zone key.
std::map<std::string, std::vector<std::string>> ZoneBlocks(const std::string& project)
{
    std::map<std::string, std::vector<std::string>> blocks;
    std::vector<std::string>* block = nullptr;
    for (const std::string& l : SplitLines(project)) {
        if (l.rfind("Zone No.  ", 0) == 0)
            block = &blocks[l.substr(10)];
        else if (l == "9999" || l.rfind("BUILDING MATRIX", 0) == 0)
            block = nullptr;
        if (block != nullptr)
            block->push_back(l);
    }
    return blocks;
}

// The labels (first ten characters) of the lines of a zone's block that
// differ between two saves.
std::set<std::string> ChangedLabels(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::set<std::string> labels;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string l = i < a.size() ? a[i] : "<none>", r = i < b.size() ? b[i] : "<none>";
        if (l != r)
            labels.insert(l.substr(0, 10));
    }
    return labels;
}

}  // namespace

// Copy to zone(s) from a level-1 zone of four surfaces to zones of other
// levels and other surface counts: each copy reaches only the zones ticked
// and only the lines of what it copies; every other zone saves as it was.
TEST_F(RowsKeptTest, ACopyToChosenZonesChangesOnlyWhatItCopiesWhereItIsSent)
{
    Start();
    OpenSample(form<mainmenu>(), "Office-Multilevel-IP.inp");
    const std::string before = SavedText("before.inp", false);
    form<mainmenu>().zonedescription_Click();
    form<zonename>().MSFlexGrid1->clickCell(1, 0);
    form<zonename>().OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    auto sendTo = [&z](int kind, std::initializer_list<int> zones) {
        z.copyzone(kind).click();
        ASSERT_TRUE(isLoaded<copytozone>());
        for (int k : zones)
            form<copytozone>().zname(k).setChecked(true);
        form<copytozone>().okey_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<copytozone>());
    };
    // Zones 1-5 (four surfaces) and 2-1 (two, on level 2): the plug load.
    Retype(z.zone(15), "1.7");
    sendTo(kCopyFields, {5, 9});
    // Zones 1-6 (three) and 2-2 (two): the projection factors.
    for (int e = kNorth; e <= kWest; ++e)
        Retype(z.ElevPF(e), (std::string(".") + std::to_string(e + 2)).c_str());
    sendTo(kCopyShades, {6, 10});
    // Zone 3-1 (three, on level 3): the window fractions.
    Retype(z.ElevArea(kNorth), ".3");
    Retype(z.ElevArea(kSouth), ".35");
    sendTo(kCopyWindows, {17});
    // The edited zone was not ticked: its OK asks before it leaves the four
    // typed factors unapplied (climate zone 5 A needs no overhangs).
    for (int e = kNorth; e <= kWest; ++e)
        dialogs.queueAnswer(msg::Yes);
    z.okey_Click();
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<zoneform>());
    form<zonename>().back_Click();

    using Labels = std::set<std::string>;
    const std::map<std::string, Labels> expected = {
        // The edited zone, ticked nowhere, keeps its shades; the plug load
        // and the window sizer were typed in it. Its mass stays as the file
        // has it.
        {"1-1", {"Receptacle", "Win. Area "}},
        {"1-5", {"Receptacle"}},
        {"2-1", {"Receptacle"}},
        {"1-6", {"Ext. Shd. "}},
        {"2-2", {"Ext. Shd. "}},
        {"3-1", {"Win. Area "}},
    };
    const auto was = ZoneBlocks(before), now = ZoneBlocks(SavedText("after.inp", false));
    ASSERT_EQ(was.size(), 24u);
    for (const auto& [key, lines] : was) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(now.count(key));
        const auto e = expected.find(key);
        EXPECT_EQ(ChangedLabels(lines, now.at(key)), e == expected.end() ? Labels{} : e->second);
    }
}

// A catalog row's ID # is its row number: the zones name the row by it and
// Open puts the row back by it. A row renumbered while surfaces use it
// would leave them naming a row that is gone after the next Open; OK
// refuses it, naming the row, and Cancel leaves the project as it was.
TEST_F(RowsKeptTest, ACatalogRowTheZonesUseCannotBeRenumbered)
{
    struct Case {
        int kind;         // 1 walls, 2 windows
        int row;          // a row the sample's surfaces use
        const char* id;   // typed into its ID # box
    };
    Start();
    OpenSample(form<mainmenu>(), "Small-Office-IP.inp");
    const std::string before = SavedText("before.inp", false);
    for (const Case& c : {Case{1, 6, "7"}, Case{1, 10, "12"}, Case{2, 1, "2"}}) {
        SCOPED_TRACE(std::to_string(c.kind) + ", row " + std::to_string(c.row));
        dialogs.clear();
        form<mainmenu>().dbase_Click(c.kind);
        ASSERT_TRUE(isLoaded<catalog>());
        catalog& w = form<catalog>();
        Retype(w.grid->box(c.row - 1, 0), c.id);
        w.OK_Click();
        ASSERT_TRUE(isLoaded<catalog>());
        ASSERT_FALSE(dialogs.messages().empty());
        const std::string said = dialogs.messages().back().text.toStdString();
        EXPECT_NE(said.find("row " + std::to_string(c.row)), std::string::npos) << said;
        EXPECT_NE(said.find("Nothing was stored"), std::string::npos) << said;
        w.Cancel_Click();
        FormRegistry::flushUnloaded();
        EXPECT_EQ(FirstDifference(before, SavedText("after.inp", false)), "");
    }

    // Retyping a row's own number is no renumbering.
    form<mainmenu>().dbase_Click(1);
    Retype(form<catalog>().grid->box(5, 0), "6");
    form<catalog>().OK_Click();
    FormRegistry::flushUnloaded();
    EXPECT_FALSE(isLoaded<catalog>());
    Open(form<mainmenu>(), jobs_ / "after.inp");
    EXPECT_EQ(FirstDifference(before, SavedText("again.inp", false)), "");
}

// A surface whose construction or window is typed by its number in the
// zone window, rather than picked, uses that library row: the save writes
// the row, and the project opens with the row the user made, not the code
// default of that number.
TEST_F(RowsKeptTest, AConstructionTypedInTheZoneWindowIsSavedWithTheProject)
{
    struct Case {
        int kind;          // catalog 1 walls, 2 windows
        int row;           // a library row no surface of the sample uses
        int column;        // the zone window's column that names it
        const char* values[7];
    };
    const Case cases[] = {
        {2, 2, kColWindowId, {"2", "Own glass", ".31", ".27", ".84", ".52", "21"}},
        {1, 3, kColSurfaceId, {"3", "Own wall", ".071", ".55", "6", ".3", "9"}},
    };
    Start();
    OpenSample(form<mainmenu>(), "Small-Office-IP.inp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values[1]);
        form<mainmenu>().dbase_Click(c.kind);
        ASSERT_TRUE(isLoaded<catalog>());
        for (int k = 0; k < kCatalogColumns; ++k)
            Retype(form<catalog>().grid->box(c.row - 1, k), c.values[k]);
        form<catalog>().OK_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<catalog>());

        // Zone 1's first surface takes the row by its number.
        form<mainmenu>().zonedescription_Click();
        form<zonename>().MSFlexGrid1->clickCell(1, 0);
        form<zonename>().OK_Click();
        ASSERT_TRUE(isLoaded<zoneform>());
        Retype(form<zoneform>().cellBox(c.column, 1), c.values[0]);
        form<zoneform>().okey_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty()
                                                   ? std::string()
                                                   : dialogs.messages().back().text.toStdString());
        form<zonename>().back_Click();
    }
    SavedText("typed.inp", false);
    Open(form<mainmenu>(), jobs_ / "typed.inp");
    EXPECT_EQ(G().SurfaceIds[1][1], 3);
    EXPECT_EQ(G().WallDescriptions[3], "Own wall");
    EXPECT_EQ(TrimBlanks(G().WallUFactors[3]), ".071");
    EXPECT_EQ(G().SurfaceGlazingIds[1][1], 2);
    EXPECT_EQ(G().WindowDescriptions[2], "Own glass");
    EXPECT_EQ(TrimBlanks(G().WindowShgcs[2]), ".27");
}

// A turn of the building and a turn back leave every byte of the project
// as it was, whether the sketch's rotation or Project Information's
// orientation turned it; on one level and on several, with several walls
// of one zone facing one way.
TEST_F(RowsKeptTest, ATurnAndATurnBackLeaveTheProjectAsItWas)
{
    Start();
    for (const char* sample : {"Small-Office-IP.inp", "Office-Multilevel-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(sample);
        OpenSample(form<mainmenu>(), sample);
        MakeEveryWallItsOwn(G());
        const bool si = G().UnitsFlag == 2;
        // The sample's rows are not in the order a conversion makes them:
        // one conversion first, so that only the turns are compared.
        TurnInSketch("0");
        const std::string before = SavedText("before.inp", si);
        TurnInSketch("90");
        TurnInSketch("0");
        EXPECT_EQ(FirstDifference(before, SavedText("sketch.inp", si)), "");
        TurnInProjectInformation("270");
        TurnInProjectInformation("0");
        EXPECT_EQ(FirstDifference(before, SavedText("info.inp", si)), "");
    }
}

// A turned building saved in the other units and opened again, then saved
// back in its own units and opened again: every wall keeps its own
// orientation, construction, window and typed values, to the rounding of
// the other units.
TEST_F(RowsKeptTest, ATurnedBuildingKeepsEachWallThroughTheOtherUnits)
{
    Start();
    for (const char* sample : {"Office-Multilevel-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(sample);
        OpenSample(form<mainmenu>(), sample);
        MakeEveryWallItsOwn(G());
        const bool si = G().UnitsFlag == 2;
        TurnInSketch("90");
        const std::vector<std::string> turned = WallsAsKept(G(), si);
        ASSERT_FALSE(turned.empty());
        SavedText("other.inp", !si);
        Open(form<mainmenu>(), jobs_ / "other.inp");
        EXPECT_EQ(WallsAsKept(G(), si), turned);
        SavedText("back.inp", si);
        Open(form<mainmenu>(), jobs_ / "back.inp");
        EXPECT_EQ(WallsAsKept(G(), si), turned);
    }
}

// The input report prints each wall's azimuth as the project holds it:
// after a turn in Project Information (whose OK turns the walls) the
// report's walls face where the saved file's `WallOrien` lines say.
TEST_F(RowsKeptTest, TheInputReportShowsTheWallsAsTheFileTurnsThem)
{
    Start();
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp"}) {
        SCOPED_TRACE(sample);
        OpenSample(form<mainmenu>(), sample);
        const bool si = G().UnitsFlag == 2;
        form<mainmenu>().projectinformation_Click();
        ASSERT_TRUE(isLoaded<projectinfo>());
        Retype(form<projectinfo>().projectid(ProjectField::Orientation), "90");
        form<projectinfo>().OK_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<projectinfo>());
        std::vector<std::string> filed;
        for (const std::string& l : SplitLines(SavedText("turned.inp", si)))
            if (l.rfind("WallOrien", 0) == 0)
                filed.push_back(TrimBlanks(l.substr(9)));
        ASSERT_FALSE(filed.empty());

        const EchoResult echo = WriteInputEcho(G());
        ASSERT_TRUE(echo.ok) << echo.message;
        // A surface's line of the material data: a letter at 5, its
        // orientation at 45 to 50.
        std::vector<std::string> printed;
        bool inMaterials = false;
        for (const std::string& l : SplitLines(ReadAll(AppPath("\\temp\\tavo$.out")))) {
            if (l.find("MATERIAL DATA:") != std::string::npos)
                inMaterials = true;
            else if (l.find("SYMBOL NOTE:") != std::string::npos)
                inMaterials = false;
            else if (inMaterials && l.size() > 50 && l[4] != ' ' && l[4] != '=' && l.compare(5, 4, "I.D.") != 0)
                printed.push_back(TrimBlanks(l.substr(44, 6)));
        }
        EXPECT_EQ(printed, filed);
    }
}
