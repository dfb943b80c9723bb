// The zone window's OK asks only about what the user typed in that visit,
// and a wall keeps facing the way the building turns it. Whole sessions
// through the main window, the building sketch and its Window Sizer, and
// the zone window, with keys and clicks; saved projects are compared.
#include "gui/mainwin/keeping_fixture.h"

#include "gui/mainwin/projectinfo.h"
#include "gui/sketch/canvasmouse.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/zonedraft.h"

#include <cmath>
#include <functional>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

constexpr const char* kFractionTitle = "Window area alert";

// How the program came to write window areas below 1 into a zone.
enum class Written { Split, Sizer, Conversion };

struct QuestionCase {
    Written how;
    bool si;
};

std::string CaseName(const ::testing::TestParamInfo<QuestionCase>& info)
{
    const char* how = info.param.how == Written::Split   ? "SplitBySketchEdit"
                      : info.param.how == Written::Sizer ? "SizerGlazing"
                                                         : "Conversion";
    return std::string(how) + (info.param.si ? "_SI" : "_IP");
}

class ZoneQuestionsTest : public KeepingTest {
protected:
    // The Small Office, in I-P as shipped or saved in SI and opened again.
    void StartOffice(bool si)
    {
        mainmenu& m = Start();
        OpenSample(m, "Small-Office-IP.inp");
        if (si) {
            const fs::path file = jobs_ / "office-si.inp";
            Save(file, true);
            Open(m, file);
            ASSERT_EQ(G().UnitsFlag, 2);
        }
    }

    static void Retype(QLineEdit& box, const QString& text)
    {
        Click(&box);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }

    // Building Sketch, the edit, << Back (what it asks answered with its
    // default button).
    void SketchVisit(const std::function<void(DrawForm&)>& edit)
    {
        form<mainmenu>().buildingsketch_Click();
        ASSERT_TRUE(isLoaded<DrawForm>());
        edit(form<DrawForm>());
        Click(form<DrawForm>().Exit);
        Flush();
        ASSERT_FALSE(isLoaded<DrawForm>());
        form<mainmenu>().show();
    }

    // One cell of `zone` whose lower left corner is at (x, y) on the sheet
    // (10 units a cell).
    static void DrawCell(DrawForm& f, int zone, double x, double y)
    {
        korvelt::test::PickZoneOnCanvas(f, zone);
        korvelt::test::DragOnCanvas(f, x, y + 10, x + 10, y);
    }

    // Help > Window Sizer, every wall's box typed `percent`, Save and Continue.
    void SizerSave(DrawForm& f, const QString& percent)
    {
        f.WinSizer->trigger();
        WinAreaSel* sizer = loadedForm<WinAreaSel>();
        ASSERT_NE(sizer, nullptr);
        for (int e = 0; e <= 3; ++e)
            Retype(sizer->WinAr(e), percent);
        dialogs.queueAnswer(msg::Ok);  // "Window Areas Will be Permanent if Applied."
        Click(sizer->SaveExit);
        Flush();
        ASSERT_FALSE(isLoaded<WinAreaSel>());
    }

    int ZoneNumber(const std::string& key)
    {
        for (int p = 1; p <= G().ZoneCount; ++p)
            if (G().ZoneFileIds[static_cast<std::size_t>(p)] == key)
                return p;
        ADD_FAILURE() << "no zone " << key;
        return 1;
    }

    // The window areas of a zone that are neither 0 nor 1 or more.
    std::vector<float> SmallGlass(int p)
    {
        std::vector<float> out;
        const auto z = static_cast<std::size_t>(p);
        for (int row = 1; row <= G().ZoneSurfaceCount[z]; ++row) {
            const float glass = G().SurfaceGlassAreas[z][static_cast<std::size_t>(row)];
            if (glass != 0 && glass < 1)
                out.push_back(glass);
        }
        return out;
    }

    static std::string CellText(const QLineEdit& box) { return ToCp1252(box.text()); }

    bool Asked(const char* title) const
    {
        for (const auto& b : dialogs.messages())
            if (b.title == title)
                return true;
        return false;
    }

    // The first line where the save differs from `before`, or "".
    std::string FirstChange(const std::string& before)
    {
        const std::string now = Saved();
        const std::vector<std::string> x = SplitLines(before), y = SplitLines(now);
        for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
            const std::string l = i < x.size() ? x[i] : "<none>", r = i < y.size() ? y[i] : "<none>";
            if (l != r)
                return "line " + std::to_string(i + 1) + ": [" + l + "] -> [" + r + "]";
        }
        return "";
    }

    // The window-area lines of a saved project, in order.
    static std::vector<std::string> WindowAreaLines(const std::string& project)
    {
        std::vector<std::string> out;
        for (const std::string& l : SplitLines(project))
            if (l.rfind("Win. Area", 0) == 0)
                out.push_back(l);
        return out;
    }

    // The zone list shown and left: its first showing after a sketch
    // settles what it settles for the new zones, before any zone opens.
    void ListZones()
    {
        form<mainmenu>().zonedescription_Click();
        unload<zonename>();
        Flush();
        form<mainmenu>().show();
    }

    // The zone opened from the list and left by OK with nothing typed.
    void LookAndOk(int p)
    {
        zoneform& z = OpenZone(p);
        Click(z.okey);
        Flush();
        EXPECT_FALSE(isLoaded<zoneform>()) << "zone " << p << " was not accepted";
        unload<zonename>();
        Flush();
        form<mainmenu>().show();
    }

    // The project's rows of zone p with the given exposure and slope.
    std::vector<int> RowsOf(int p, int exposure, float slope)
    {
        std::vector<int> rows;
        const auto z = static_cast<std::size_t>(p);
        for (int row = 1; row <= G().ZoneSurfaceCount[z]; ++row) {
            const auto r = static_cast<std::size_t>(row);
            if (G().SurfaceExposures[z][r] == exposure && G().SurfaceSlopes[z][r] == slope)
                rows.push_back(row);
        }
        return rows;
    }
};

// ---- The window-fraction question

class ProgramWrittenGlass : public ZoneQuestionsTest, public ::testing::WithParamInterface<QuestionCase> {};

// Window areas below 1 that the program wrote (shares of a wall a sketch
// edit split, the sizer's glazing of a short wall, a conversion's glazing
// of a new small zone) are no one's typing: the zone's OK with nothing
// typed asks nothing, and the project saves as it stood.
TEST_P(ProgramWrittenGlass, IsNeverPutToTheUserAsAFraction)
{
    const QuestionCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOffice(c.si));
    std::string zoneKey;
    if (c.how == Written::Split) {
        // One cell against the North Office's north wall: the wall's glass
        // is shared out over the pieces by length.
        SketchVisit([&](DrawForm& f) { DrawCell(f, 6, 300, 460); });
        zoneKey = "1-1";
    } else if (c.how == Written::Sizer) {
        // A zone of one cell, then the sizer glazes every wall.
        SketchVisit([&](DrawForm& f) { DrawCell(f, 6, 800, 490); });
        SketchVisit([&](DrawForm& f) { SizerSave(f, "20"); });
        zoneKey = "1-6";
    } else {
        // The sizer applied, then a zone of one cell drawn in the same
        // visit: the conversion glazes its walls.
        SketchVisit([&](DrawForm& f) {
            SizerSave(f, "20");
            DrawCell(f, 6, 800, 490);
        });
        zoneKey = "1-6";
    }
    if (HasFatalFailure())
        return;
    ListZones();
    const int p = ZoneNumber(zoneKey);
    if (c.si) {
        ASSERT_FALSE(SmallGlass(p).empty()) << "zone " << zoneKey << " holds no window area below 1 sq.m.";
    }
    const std::string before = Saved();
    dialogs.clear();

    // The first look at a zone the sketch just made stores the defaults
    // that were pending for it, but no window area; the zone split keeps
    // every byte.
    LookAndOk(p);
    EXPECT_FALSE(Asked(kFractionTitle));
    EXPECT_EQ(WindowAreaLines(Saved()), WindowAreaLines(before));
    if (c.how == Written::Split) {
        EXPECT_EQ(FirstChange(before), "");
    }
    // A No would have asked again at every later opening; nor is a zone
    // never touched asked about.
    const std::string looked = Saved();
    for (const char* key : {zoneKey.c_str(), "1-3"}) {
        LookAndOk(ZoneNumber(key));
        EXPECT_FALSE(Asked(kFractionTitle)) << key;
        EXPECT_EQ(FirstChange(looked), "") << key;
    }
}

INSTANTIATE_TEST_SUITE_P(ZoneQuestions, ProgramWrittenGlass,
                         ::testing::Values(QuestionCase{Written::Split, false}, QuestionCase{Written::Split, true},
                                           QuestionCase{Written::Sizer, false}, QuestionCase{Written::Sizer, true},
                                           QuestionCase{Written::Conversion, false},
                                           QuestionCase{Written::Conversion, true}),
                         CaseName);

// A window area typed below 1 in SI is still asked about, naming the row
// typed; Yes makes only that row a share of its wall, while the shares a
// sketch edit wrote beside it stay as they are.
TEST_F(ZoneQuestionsTest, ATypedFractionIsAskedAndYesConvertsOnlyWhatWasTyped)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice(true));
    SketchVisit([&](DrawForm& f) { DrawCell(f, 6, 300, 460); });
    const int p = ZoneNumber("1-1");
    const std::vector<float> written = SmallGlass(p);
    ASSERT_FALSE(written.empty());
    const auto z = static_cast<std::size_t>(p);
    const float westWall = G().SurfaceAreas[z][2];
    ASSERT_EQ(G().SurfaceOrientations[z][2], 270);

    zoneform& zf = OpenZone(p);
    Retype(zf.cellBox(kColGlass, 2), "0.4");
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    Click(zf.okey);
    Flush();
    ASSERT_TRUE(Asked(kFractionTitle));
    int asked = 0;
    for (const auto& b : dialogs.messages())
        asked += b.title == kFractionTitle ? 1 : 0;
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(isLoaded<zoneform>());
    // Within the SI file's print of areas (0.1 sq.m.).
    EXPECT_NEAR(G().SurfaceGlassAreas[z][2], westWall * 0.4f, 0.05f);
    EXPECT_EQ(SmallGlass(p), written);
}

// What the keys left is judged, by value: a value typed and typed back to
// the one the zone opened with, and one the window's own sizer wrote over
// what was typed, are no typed fractions.
TEST_F(ZoneQuestionsTest, OnlyTheValueTheKeysLeftIsAskedAbout)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice(true));
    SketchVisit([&](DrawForm& f) { DrawCell(f, 6, 300, 460); });
    ListZones();
    const int p = ZoneNumber("1-1");
    const auto z = static_cast<std::size_t>(p);
    const std::vector<int> pieces = RowsOf(p, 2, 90);
    int piece = 0;
    for (int r : pieces)
        if (G().SurfaceGlassAreas[z][static_cast<std::size_t>(r)] < 1)
            piece = r;
    ASSERT_NE(piece, 0);
    ASSERT_LE(piece, kVisibleRows);
    ASSERT_EQ(G().SurfaceOrientations[z][2], 270);

    zoneform& zf = OpenZone(p);
    const QString shown = zf.cellBox(kColGlass, piece).text();
    Retype(zf.cellBox(kColGlass, piece), "0.4");
    Retype(zf.cellBox(kColGlass, piece), shown);
    // The west wall typed 0.4, then sized by the window's sizer: 5 % of
    // its area, below 1 sq.m.
    Retype(zf.cellBox(kColGlass, 2), "0.4");
    Retype(zf.ElevArea(3), ".05");
    ASSERT_LT(TextValue(CellText(zf.cellBox(kColGlass, 2))), 1);
    ASSERT_NE(TextValue(CellText(zf.cellBox(kColGlass, 2))), 0.4);
    dialogs.clear();
    Click(zf.okey);
    Flush();
    EXPECT_FALSE(Asked(kFractionTitle));
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_NEAR(G().SurfaceGlassAreas[z][2], G().SurfaceAreas[z][2] * 0.05f, 0.05f);
    EXPECT_FLOAT_EQ(G().SurfaceGlassAreas[z][static_cast<std::size_t>(piece)],
                    static_cast<float>(TextValue(ToCp1252(shown))));
}

// ---- Walls given a roof's or a slab edge's exposure turn with the building

enum class TurnBy { Sketch, ProjectInformation };

class ExposedWallTurns : public ZoneQuestionsTest, public ::testing::WithParamInterface<TurnBy> {
protected:
    void Turn(int degrees)
    {
        const QString text = QString::number(degrees);
        if (GetParam() == TurnBy::Sketch) {
            SketchVisit([&](DrawForm& f) { Retype(*f.Rotation, text); });
            return;
        }
        form<mainmenu>().projectinformation_Click();
        ASSERT_TRUE(isLoaded<projectinfo>());
        projectinfo& info = form<projectinfo>();
        info.activate();
        Retype(info.projectid(ProjectField::Orientation), text);
        info.OK_Click();
        Flush();
        ASSERT_FALSE(isLoaded<projectinfo>());
        form<mainmenu>().show();
    }
};

// The North Office's north wall given exposure 6 (roof) and its west wall 7
// (slab edge), and its roof given a pitch while it faces north (0), typed in
// the zone window: each turns with the building, onto north and past it.
TEST_P(ExposedWallTurns, OntoNorthAndPast)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice(false));
    zoneform& zf = OpenZone(1);
    ASSERT_EQ(TextValue(CellText(zf.cellBox(kColOrientation, 1))), 0);
    ASSERT_EQ(TextValue(CellText(zf.cellBox(kColOrientation, 2))), 270);
    Retype(zf.cellBox(kColExposure, 1), "6");
    Retype(zf.cellBox(kColExposure, 2), "7");
    ASSERT_EQ(CellText(zf.cellBox(kColSurfaceId, 4)), "Roof  1");
    Retype(zf.cellBox(kColSlope, 4), "30");
    Click(zf.okey);
    Flush();
    ASSERT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty() ? std::string()
                                                                      : dialogs.messages().back().text.toStdString());
    unload<zonename>();
    Flush();
    form<mainmenu>().show();

    const int p = ZoneNumber("1-1");
    const auto z = static_cast<std::size_t>(p);
    for (int turn : {45, 90, 135, 270, 0, 45}) {
        ASSERT_NO_FATAL_FAILURE(Turn(turn));
        const std::vector<int> roofExposed = RowsOf(p, 6, 90), edgeExposed = RowsOf(p, 7, 90),
                               pitched = RowsOf(p, 6, 30);
        ASSERT_EQ(roofExposed.size(), 1u) << "turn " << turn;
        ASSERT_EQ(edgeExposed.size(), 1u) << "turn " << turn;
        ASSERT_EQ(pitched.size(), 1u) << "turn " << turn;
        EXPECT_EQ(G().SurfaceOrientations[z][static_cast<std::size_t>(pitched[0])], turn % 360)
            << "pitched roof, turn " << turn;
        EXPECT_EQ(G().SurfaceOrientations[z][static_cast<std::size_t>(roofExposed[0])], turn % 360)
            << "exposure 6, turn " << turn;
        EXPECT_EQ(G().SurfaceOrientations[z][static_cast<std::size_t>(edgeExposed[0])], (270 + turn) % 360)
            << "exposure 7, turn " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(ZoneQuestions, ExposedWallTurns,
                         ::testing::Values(TurnBy::Sketch, TurnBy::ProjectInformation),
                         [](const ::testing::TestParamInfo<TurnBy>& info) {
                             return std::string(info.param == TurnBy::Sketch ? "Sketch" : "ProjectInformation");
                         });

// ---- A roof's orientation

// A pitched roof keeps the way it was typed to face, and turns with the
// building; an orientation typed on a level roof, which faces no way, is
// named before it is stored as 0 (No keeps the window as it is).
TEST_F(ZoneQuestionsTest, ARoofsTypedOrientationIsKeptOrNamed)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice(false));
    zoneform& zf = OpenZone(1);
    ASSERT_EQ(CellText(zf.cellBox(kColSurfaceId, 4)), "Roof  1");
    ASSERT_EQ(TextValue(CellText(zf.cellBox(kColSlope, 4))), 0);

    // Pitched: no question, kept as typed.
    Retype(zf.cellBox(kColSlope, 4), "30");
    Retype(zf.cellBox(kColOrientation, 4), "180");
    dialogs.clear();
    Click(zf.okey);
    Flush();
    EXPECT_FALSE(Asked(kRoofOrientationTitle));
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(G().SurfaceOrientations[1][4], 180);
    EXPECT_FLOAT_EQ(G().SurfaceSlopes[1][4], 30);
    unload<zonename>();
    Flush();
    form<mainmenu>().show();
    const std::vector<std::string> lines = SplitLines(Saved());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WallOrien  180 "), lines.end());

    // It turns with the building as a wall does.
    SketchVisit([&](DrawForm& f) { Retype(*f.Rotation, "45"); });
    const std::vector<int> pitched = RowsOf(1, 6, 30);
    ASSERT_EQ(pitched.size(), 1u);
    const int row = pitched[0];
    EXPECT_EQ(G().SurfaceOrientations[1][static_cast<std::size_t>(row)], 225);

    // Level again with an orientation typed: named, and nothing stored on
    // No; Yes stores 0.
    const std::string before = Saved();
    zoneform& again = OpenZone(1);
    Retype(again.cellBox(kColSlope, row), "0");
    Retype(again.cellBox(kColOrientation, row), "100");
    dialogs.clear();
    dialogs.queueAnswer(msg::No);
    Click(again.okey);
    Flush();
    ASSERT_TRUE(isLoaded<zoneform>());
    ASSERT_TRUE(Asked(kRoofOrientationTitle));
    const QString question = dialogs.messages().back().text;
    EXPECT_TRUE(question.contains("surface row " + QString::number(row)) && question.contains("\"100\""))
        << question.toStdString();
    EXPECT_EQ(FirstChange(before), "");
    dialogs.clear();
    dialogs.queueAnswer(msg::Yes);
    Click(again.okey);
    Flush();
    EXPECT_TRUE(Asked(kRoofOrientationTitle));
    ASSERT_FALSE(isLoaded<zoneform>());
    EXPECT_EQ(G().SurfaceOrientations[1][static_cast<std::size_t>(row)], 0);
    EXPECT_FLOAT_EQ(G().SurfaceSlopes[1][static_cast<std::size_t>(row)], 0);
}

}  // namespace
