// The sizer rules and the copy rules on small hand-made zones.
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zonedraft.h"

#include <gtest/gtest.h>
#include <memory>

using namespace korvelt;

TEST(SizerRules, ElevationOfARow)
{
    struct Case {
        int orientation, exposure, elevation;
    };
    const Case cases[] = {
        {0, 2, kNorth},   {44, 2, kNorth},   {45, 2, kEast},   {134, 1, kEast},   {135, 3, kSouth},
        {224, 5, kSouth}, {225, 2, kWest},   {314, 2, kWest},  {315, 2, kNorth},  {359, 2, kNorth},
        {90, 6, kSkylight}, {0, 6, kSkylight}, {-90, 2, kWest}, {405, 2, kEast},  {720, 2, kNorth},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurfaceElevation(c.orientation, c.exposure), c.elevation) << c.orientation << " " << c.exposure;
}

TEST(SizerRules, ClimateZonesUnderTheShadeRule)
{
    struct Case {
        const char* zone;
        bool applies;
    };
    const Case cases[] = {{"1 A", true}, {"2 B", true}, {"3 C", true}, {"4 B", true}, {"4 C", true},
                          {"0 A", true}, {"4 A", false}, {"4A", false}, {" 4 A", false}, {"5 A", false},
                          {"6 B", false}, {"8", false},  {" 3 B", true}};
    for (const Case& c : cases)
        EXPECT_EQ(ShadeRuleApplies(c.zone), c.applies) << '"' << c.zone << '"';
}

TEST(SizerRules, OneShadeRewriteForTypingAndCopying)
{
    struct Case {
        const char* code;
        const char* t;
        const char* result;
    };
    const Case cases[] = {
        {"N0. N0. N0.", ".5", "N0. N0. T.5"},     // no overhang yet: the last item becomes one
        {"N0. N0. T.3", ".5", "N0. N0. T.5"},     // a new factor
        {"T.3 N0. N0.", ".25", "T.25 N0. N0."},   // the items after the T are kept
        {"N0. T.3 F.2", ".5", "N0. T.5 F.2"},     // T before F: the overhang is changed
        {"F.3 N0. T.2", ".5", "F.3 N0. T.2"},     // a front shade: never changed
        {"F.3 N0. N0.", ".5", "F.3 N0. N0."},
        {"N0. N0. N0.  ", ".4", "N0. N0. T.4"},   // trailing blanks are no item
        {"N0. N0. L.2", ".5", "N0. T.5 L.2"},     // a side fin is kept
        {"L.1 R.2 L.3", ".5", "L.1 R.2 L.3"},     // no item free for an overhang
        {"N0. N0. N0.", "0", "N0. N0. N0."},      // no overhang to add
        {"N0. N0. T.3", "0", "N0. N0. T0"},       // an overhang taken away
        {"N0.", ".5", "N0."},
        {".5", ".7", ".5"},                       // a plain fraction
        {"", ".7", ""},
    };
    for (const Case& c : cases) {
        const std::string out = ShadeBoxRewrite(c.code, c.t);
        EXPECT_EQ(out, c.result) << '"' << c.code << '"';
        if (ShadeTextValid(c.code)) {
            EXPECT_TRUE(ShadeTextValid(out)) << "a valid code stays valid: " << out;
        }
    }
}

TEST(SizerRules, FactorTextIsTheNumberTyped)
{
    EXPECT_EQ(PfFactorText("0.50"), ".5");
    EXPECT_EQ(PfFactorText(" .25"), ".25");
    EXPECT_EQ(PfFactorText("1"), "1");
    EXPECT_EQ(PfFactorText("x"), "0");  // never a letter in a shade code
    EXPECT_EQ(PfFactorText(""), "0");
}

// A box is refused naming it when its text is no number, or a number whose
// factor a shade code cannot hold.
TEST(SizerRules, OverhangBoxesHoldingNoFactorAreNamed)
{
    const struct {
        const char* text;
        const char* refusal;  // after the box's name and text; empty: taken
    } cases[] = {
        {".5", ""},
        {"1e3", ""},
        {"0", ""},
        {"abc", " is no projection factor."},
        {"1,5", " is no projection factor."},
        {"", " is no projection factor."},
        {"9999999999", " is too large a projection factor for a shade code."},
        {"1e9", " is too large a projection factor for a shade code."},
    };
    for (const auto& c : cases) {
        const std::string said = RefusedPfBox(kSouth, c.text);
        if (*c.refusal == '\0') {
            EXPECT_EQ(said, "") << c.text;
            continue;
        }
        EXPECT_EQ(said.rfind(std::string("Zone Description, the Overhang Shade Sizer's South (S) box: \"") + c.text +
                                 "\"" + c.refusal,
                             0),
                  0u)
            << said;
    }
    EXPECT_EQ(UnappliedPfQuestion(kEast, "1e3", "5 B"),
              "Zone Description, the Overhang Shade Sizer's East (E) box: \"1e3\" is not stored by OK: climate zone "
              "5 B needs no overhangs, and a projection factor reaches the walls' shades only through \"Selected "
              "Zones ...\" or \"All Zones and Floors\" of the sizer.  Leave the zone without it?");
}

TEST(SizerRules, CodeMinimumOfTheProjectionFactor)
{
    struct Case {
        int elevation;
        double latitude;
        int level;
        double pf;
        bool accepted;
        bool met;
        float minimum;
    };
    const Case cases[] = {
        {kNorth, 40, 1, 0, false, true, 0},       // north wall, northern hemisphere
        {kSouth, -33, 1, 0, false, true, 0},      // south wall, southern hemisphere
        {kNorth, -33, 1, 0.3, false, false, 0.5f},
        {kSouth, 40, 1, 0.3, false, false, 0.5f},
        {kEast, 40, 1, 0.5, false, true, 0},
        {kWest, -10, 1, 0.49, false, false, 0.5f},
        {kSouth, 40, 2, 0.3, false, true, 0},     // upper floor
        {kSouth, 40, 3, 0.2, false, false, 0.25f},
        {kEast, 40, 2, 0.25, false, true, 0},
        {kEast, 40, 2, 0, false, true, 0},        // no overhang upstairs
        {kEast, 40, 1, 0, false, false, 0.5f},    // but reported on the ground floor
        {kSouth, 40, 1, 0.3, true, true, 0.5f},   // an accepted ground-floor shortfall
        {kSouth, 40, 2, 0.2, true, false, 0.25f}, // acceptance is for the ground floor only
        {kNorth, 0, 1, 0.3, false, false, 0.5f},  // on the equator both are tested
        {kSouth, 0, 1, 0.3, false, false, 0.5f},
        {kNorth, 0, 2, 0.1, false, false, 0.25f},
    };
    for (const Case& c : cases) {
        const PfRequirement r = PfMinimum(c.elevation, c.latitude, c.level, c.pf, c.accepted);
        EXPECT_EQ(r.met, c.met) << c.elevation << " " << c.latitude << " " << c.level << " " << c.pf;
        if (!c.met) {
            EXPECT_EQ(r.minimum, c.minimum);
        }
    }
    EXPECT_EQ(PfInadequateMessage(0.3, 0.5f),
              "This PF value of  .3 will not meet the energy code minimum requirement of  .5 on this floor; Click "
              "Cancel to revise the value or click OK to ignore the energy standard and proceed.");
}

TEST(SizerRules, GlassAreaFromAFraction)
{
    EXPECT_EQ(SizedGlassArea(1200, 0.4, 1), 480.0f);
    EXPECT_EQ(SizedGlassArea(192, 0.25, 1), 48.0f);
    EXPECT_EQ(SizedGlassArea(101, 0.5, 1), 50.0f);   // 50.5, half to even
    EXPECT_EQ(SizedGlassArea(1.2, 0.4, 1), 0.0f);    // below one square foot
    EXPECT_EQ(SizedGlassArea(1.5, 0.5, 2), 0.8f);    // SI keeps a small window
    EXPECT_EQ(SizedGlassArea(20, 0.33, 2), 6.6f);
    EXPECT_EQ(SizedGlassArea(500, 0, 1), 0.0f);
}

TEST(CopyDialogRules, ColumnsOfTen)
{
    EXPECT_EQ(CopyDialogWidthTwips(1), 4000);
    EXPECT_EQ(CopyDialogWidthTwips(10), 4000);
    EXPECT_EQ(CopyDialogWidthTwips(11), 6000);
    EXPECT_EQ(CopyDialogWidthTwips(21), 9000);
    EXPECT_EQ(CopyDialogWidthTwips(100), 30000);
    struct Case {
        int zone, column, row;
    };
    for (const Case c : {Case{1, 0, 0}, Case{10, 0, 9}, Case{11, 1, 0}, Case{25, 2, 4}, Case{100, 9, 9}}) {
        EXPECT_EQ(CopyBoxCell(c.zone).column, c.column) << c.zone;
        EXPECT_EQ(CopyBoxCell(c.zone).row, c.row) << c.zone;
    }
}

// Three zones made by hand:
//  zone 1: N wall 100, S wall 200, wall at 315 (north) 50, roof 400, slab edge 300
//  zone 2: roof 1000 first, then a W wall 120 and a wall at 314 (west) 10
//  zone 3: one E wall 80
class CopyRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_ = std::make_unique<ProjectGlobals>();
        ProjectGlobals& g = *g_;
        g.UnitsFlag = 1;
        g.UnitsIndex = 0;
        g.ZoneCount = 3;
        for (int z = 1; z <= 3; ++z) {
            At(g.ZoneFileIds, z) = "1-" + std::to_string(z);
            At(g.ZoneLabels, z) = "Zone " + std::to_string(z);
        }
        AddRow(1, 0, 2, 100, "N0. N0. N0.");
        AddRow(1, 180, 2, 200, "T.3 N0. N0.");
        AddRow(1, 315, 3, 50, "F.2 N0. T.1");
        AddRow(1, 0, 6, 400, "N0. N0. N0.");
        AddRow(1, 0, 7, 300, "N0. N0. N0.");
        AddRow(2, 0, 6, 1000, "N0. N0. N0.");
        AddRow(2, 270, 2, 120, "N0. N0. N0.");
        AddRow(2, 314, 2, 10, "N0. N0. T.2");
        AddRow(3, 90, 2, 80, "N0. N0. N0.");
        for (int z = 1; z <= 3; ++z)
            for (int r = 1; r <= At(g.ZoneSurfaceCount, z); ++r)
                At(g.SurfaceGlassAreas, z, r) = 7;  // marks a row not written
        d_.zone = 1;
        for (int r = 1; r <= 5; ++r) {
            d_.cell(r, kColSurfaceId) = "Wall  6";
            d_.cell(r, kColShade) = At(g.SurfaceShades, 1, r);
        }
    }

    void AddRow(int z, int orientation, int exposure, float area, const char* shade)
    {
        ProjectGlobals& g = *g_;
        const int r = ++At(g.ZoneSurfaceCount, z);
        At(g.SurfaceIds, z, r) = 6;
        At(g.SurfaceOrientations, z, r) = orientation;
        At(g.SurfaceExposures, z, r) = exposure;
        At(g.SurfaceAreas, z, r) = area;
        At(g.SurfaceShades, z, r) = shade;
    }

    void SetFractions(int z, std::array<float, 5> f)
    {
        for (int e = 0; e <= 4; ++e)
            At(g_->ZoneElevWindowFraction, z, e) = f[static_cast<std::size_t>(e)];
        // The zone being edited holds its fractions in its sizer boxes.
        if (z == d_.zone)
            for (int e = 0; e <= 4; ++e)
                d_.elevArea[static_cast<std::size_t>(e)] = NumberText(f[static_cast<std::size_t>(e)]);
    }

    float Glass(int z, int r) { return At(g_->SurfaceGlassAreas, z, r); }
    std::string Shade(int z, int r) { return At(g_->SurfaceShades, z, r); }

    std::unique_ptr<ProjectGlobals> g_;
    ZoneDraft d_;
};

TEST_F(CopyRulesTest, ChangedFieldsGoToEveryZoneButNotTheZoneIdentity)
{
    ProjectGlobals& g = *g_;
    for (int z = 1; z <= 3; ++z) {
        for (int k : {1, 2, 3, 5, 9, 13})
            ZoneField(g, k, z) = "old" + std::to_string(z);
        At(g.ZoneNatVent, z) = "No";
        At(g.ZoneDaylight, z) = "No";
        At(g.ZoneDefaultsPending, z) = 1;
    }
    ZoneChanges changes;
    for (int k : {1, 2, 3, 5, 9}) {
        d_.f(k) = "new" + std::to_string(k);
        changes.field[static_cast<std::size_t>(k)] = true;
    }
    d_.f(13) = "not changed";
    d_.natVent = "Yes";
    d_.daylight = "Yes";
    changes.natVent = true;
    At(g.ZoneNatVentChanged, 1) = 1;
    At(g.ZoneFieldChanged, 1, 1) = 1;

    CopyZoneFields(g, d_, changes, AllZones(g), true);
    for (int z = 1; z <= 3; ++z) {
        SCOPED_TRACE(z);
        for (int k : {1, 2, 3})
            EXPECT_EQ(ZoneField(g, k, z), "old" + std::to_string(z)) << "field " << k;
        EXPECT_EQ(ZoneField(g, 5, z), "new5");
        EXPECT_EQ(ZoneField(g, 9, z), "new9");
        EXPECT_EQ(ZoneField(g, 13, z), "old" + std::to_string(z));
        EXPECT_EQ(At(g.ZoneNatVent, z), "Yes");
        EXPECT_EQ(At(g.ZoneDaylight, z), "No");  // not toggled
        EXPECT_EQ(At(g.ZoneDefaultsPending, z), 0);
    }
    EXPECT_EQ(At(g.ZoneFieldChanged, 1, 1), 0);
    EXPECT_EQ(At(g.ZoneNatVentChanged, 1), 0);
}

TEST_F(CopyRulesTest, ChosenZonesTakeNoOutdoorAirRate)
{
    ProjectGlobals& g = *g_;
    for (int z = 1; z <= 3; ++z) {
        ZoneField(g, 5, z) = "old";
        ZoneField(g, 9, z) = "CS .1";
    }
    d_.f(5) = "12";
    d_.f(9) = "CP 20";
    ZoneChanges changes;
    changes.field[5] = changes.field[9] = true;
    CopyZoneFields(g, d_, changes, {3}, false);
    EXPECT_EQ(ZoneField(g, 5, 3), "12");
    EXPECT_EQ(ZoneField(g, 9, 3), "CS .1");
    EXPECT_EQ(ZoneField(g, 5, 2), "old");
    EXPECT_EQ(ZoneField(g, 5, 1), "old");  // the edited zone only when ticked

    // Nothing ticked: nothing copied, the flags are still cleared.
    At(g.ZoneFieldChanged, 5, 1) = 1;
    d_.f(5) = "99";
    CopyZoneFields(g, d_, changes, {}, false);
    EXPECT_EQ(ZoneField(g, 5, 3), "12");
    EXPECT_EQ(At(g.ZoneFieldChanged, 5, 1), 0);
}

// A change is a value that differs from the one kept, whatever marks say:
// numbers as numbers, switches as Yes or No.
TEST_F(CopyRulesTest, WhatCountsAsAChange)
{
    ProjectGlobals& g = *g_;
    for (int k = 1; k <= 30; ++k)
        d_.f(k) = " 1 ";
    d_.natVent = d_.daylight = d_.economizer = "No";
    const ZoneValues kept = ValuesOf(d_);
    for (int k = 1; k <= 30; ++k)
        At(g.ZoneFieldChanged, k, 1) = 1;  // marks left by clicks count for nothing
    At(g.ZoneEconomizerChanged, 1) = 1;
    EXPECT_FALSE(ChangesSince(kept, d_).any());
    const struct {
        int field;
        const char* now;
        bool changed;
    } cases[] = {
        {1, "9", false},  // identity and floor area are never copied
        {2, "Other", false},
        {3, "9", false},
        {13, "1.0", false},
        {13, "1.01", true},
        {30, "2", true},
        {9, " 1", false},
    };
    for (const auto& c : cases) {
        ZoneDraft now = d_;
        now.f(c.field) = c.now;
        const ZoneChanges ch = ChangesSince(kept, now);
        EXPECT_EQ(ch.any(), c.changed) << c.field << " [" << c.now << "]";
    }
    ZoneDraft now = d_;
    now.economizer = " No";
    EXPECT_FALSE(ChangesSince(kept, now).any());
    now.economizer = "Yes";
    EXPECT_TRUE(ChangesSince(kept, now).economizer);
    EXPECT_FALSE(SizerBoxTyped(" .3", "0.30"));
    EXPECT_TRUE(SizerBoxTyped(" .3", ".31"));
}

// A side the source zone has no wall on is carried only when typed, and
// the message names what was carried and what was left.
TEST_F(CopyRulesTest, ASideWithoutAWallIsCopiedOnlyWhenTyped)
{
    ProjectGlobals& g = *g_;
    // Zone 2: a roof, and west walls (270 and 314 degrees).
    const CopySides held = SidesToCopy(g, 2, kCopyWindows, {});
    EXPECT_EQ(held.copied, (std::array<bool, 5>{false, false, false, true, true}));
    EXPECT_EQ(SidesLeftMessage(kCopyWindows, held),
              "Window fractions copied: west, skylight.  Left as each zone holds them, this zone having no such "
              "wall or roof: north, east, south.");
    const CopySides typed = SidesToCopy(g, 2, kCopyShades, {true, false, false, false, true});
    EXPECT_EQ(typed.copied, (std::array<bool, 5>{true, false, false, true, false}));
    EXPECT_EQ(SidesLeftMessage(kCopyShades, typed),
              "Projection factors copied: north, west.  Left as each zone holds them, this zone having no such "
              "wall: east, south.");
    // Zone 1 has no east or west wall: typed there, they go too.
    EXPECT_EQ(SidesLeftMessage(kCopyWindows, SidesToCopy(g, 1, kCopyWindows, {false, true, false, true, false})),
              "");

    SetFractions(2, {0, 0, 0, 0.5f, 0.1f});
    At(g.ZoneElevWindowFraction, 3, kEast) = 0.25f;
    const CopyResult r = CopyWindowFractions(g, 2, {3}, d_, kFractionError, held);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(Glass(3, 1), 7);  // east: kept
    EXPECT_EQ(At(g.ZoneElevWindowFraction, 3, kEast), 0.25f);
    EXPECT_EQ(At(g.ZoneElevWindowFraction, 3, kWest), 0.5f);
    EXPECT_EQ(r.rowsSized, 0);
}

TEST_F(CopyRulesTest, WindowFractionsBecomeGlassOfEachRowsElevation)
{
    ProjectGlobals& g = *g_;
    SetFractions(1, {0.2f, 0.3f, 0.4f, 0.5f, 0.05f});
    g.WindowSizerApplied = 1;
    const CopyResult r = CopyWindowFractions(g, 1, AllZones(g), d_, kFractionError, EverySide());
    ASSERT_FALSE(r.refused);
    // The zone being edited changes in its draft only, until OK.
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(Glass(1, row), 7) << row;
    EXPECT_EQ(d_.cell(2, kColGlass), " 80");  // south
    EXPECT_EQ(d_.cell(3, kColGlass), " 10");  // 315 degrees is north
    EXPECT_EQ(Glass(2, 1), 50);   // each zone's roof from the skylight fraction
    EXPECT_EQ(Glass(2, 2), 60);   // west
    EXPECT_EQ(Glass(2, 3), 5);    // 314 degrees is west
    EXPECT_EQ(Glass(3, 1), 24);   // east
    EXPECT_EQ(At(g.ZoneElevWindowFraction, 3, 4), 0.05f);
    EXPECT_EQ(r.rowsSized, 8);
    EXPECT_EQ(g.WindowSizerApplied, 0);
    // The zone being edited follows, so that OK keeps the copy.
    EXPECT_EQ(d_.cell(1, kColGlass), " 20");
    EXPECT_EQ(d_.cell(4, kColGlass), " 20");
    EXPECT_EQ(d_.cell(5, kColGlass), "");
    EXPECT_EQ(r.draftRows, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(CopyRulesTest, AFractionOutOfRangeCopiesNothing)
{
    ProjectGlobals& g = *g_;
    SetFractions(2, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f});
    for (float bad : {1.5f, -0.1f}) {
        SetFractions(1, {0.2f, 0.3f, bad, 0.5f, 0.05f});
        const CopyResult r = CopyWindowFractions(g, 1, AllZones(g), d_, kChosenFractionError, EverySide());
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.message, kChosenFractionError);
        EXPECT_EQ(r.title, kFractionErrorTitle);
        for (int z = 1; z <= 3; ++z)
            for (int row = 1; row <= At(g.ZoneSurfaceCount, z); ++row)
                EXPECT_EQ(Glass(z, row), 7) << z << "/" << row;
        EXPECT_EQ(At(g.ZoneElevWindowFraction, 2, 2), 0.1f);
        EXPECT_EQ(FractionsOutOfRange(g, 1), std::vector<int>{2});
        EXPECT_EQ(FractionsOutOfRange(d_), std::vector<int>{2});
    }
}

TEST_F(CopyRulesTest, GlassBelowOneSquareFootOnlyInIp)
{
    ProjectGlobals& g = *g_;
    At(g.SurfaceAreas, 3, 1) = 0.8f;
    SetFractions(1, {0, 0.5f, 0, 0, 0});
    CopyWindowFractions(g, 1, {3}, d_, kFractionError, EverySide());
    EXPECT_EQ(Glass(3, 1), 0);
    g.UnitsFlag = 2;
    g.UnitsIndex = 1;
    CopyWindowFractions(g, 1, {3}, d_, kChosenFractionError, EverySide());
    EXPECT_EQ(Glass(3, 1), 0.4f);
}

TEST_F(CopyRulesTest, NoRowsNoGlass)
{
    ProjectGlobals& g = *g_;
    for (int z = 1; z <= 3; ++z)
        At(g.ZoneSurfaceCount, z) = 0;
    SetFractions(1, {0.2f, 0.3f, 0.4f, 0.5f, 0.05f});
    const CopyResult r = CopyWindowFractions(g, 1, AllZones(g), d_, kFractionError, EverySide());
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.rowsSized, 0);
}

TEST_F(CopyRulesTest, ProjectionFactorsGoIntoTheWallsShades)
{
    ProjectGlobals& g = *g_;
    const std::vector<int> draftRows = CopyProjectionFactors(g, {" .5", "0.30", " .6", ".4"}, AllZones(g), d_, EverySide());
    EXPECT_EQ(Shade(1, 1), "N0. N0. T.5");
    EXPECT_EQ(Shade(1, 2), "T.6 N0. N0.");
    EXPECT_EQ(Shade(1, 3), "F.2 N0. T.1");   // a front shade
    EXPECT_EQ(Shade(1, 4), "N0. N0. N0.");   // roof
    EXPECT_EQ(Shade(1, 5), "N0. N0. N0.");   // slab edge
    EXPECT_EQ(Shade(2, 1), "N0. N0. N0.");
    EXPECT_EQ(Shade(2, 2), "N0. N0. T.4");   // walls after a roof are reached too
    EXPECT_EQ(Shade(2, 3), "N0. N0. T.4");
    EXPECT_EQ(Shade(3, 1), "N0. N0. T.3");
    for (int z = 1; z <= 3; ++z) {
        EXPECT_EQ(At(g.ZoneElevPfGround, z, kEast), 0.3f);
        EXPECT_EQ(At(g.ZoneElevPfUpper, z, kEast), 0.3f);
        EXPECT_EQ(At(g.ZoneElevPfUpper, z, kSouth), 0.6f);
    }
    EXPECT_EQ(d_.cell(1, kColShade), "N0. N0. T.5");
    EXPECT_EQ(d_.cell(2, kColShade), "T.6 N0. N0.");
    EXPECT_EQ(draftRows, (std::vector<int>{1, 3, 2}));

    // Only the chosen zones.
    CopyProjectionFactors(g, {"0", "0", "0", ".7"}, {2}, d_, EverySide());
    EXPECT_EQ(Shade(2, 2), "N0. N0. T.7");
    EXPECT_EQ(Shade(3, 1), "N0. N0. T.3");
    EXPECT_EQ(d_.cell(1, kColShade), "N0. N0. T.5");
}

// What a copy writes into another zone's rows is the user's there, as if
// typed; the columns it leaves keep who set them, and the zone being edited
// is judged by its window's OK.
TEST_F(CopyRulesTest, CopiedGlassAndFactorsAreTheUsersInTheRowsTheyReach)
{
    ProjectGlobals& g = *g_;
    const auto who = [&](int z, int row, std::size_t column) {
        return ZoneWhoOf(g, z).surfaces[static_cast<std::size_t>(row)][column];
    };
    ZoneWhoOf(g, 2).surfaces[2][kWhoSurfaceArea] = Who::Unknown;
    SetFractions(1, {0.2f, 0.3f, 0.4f, 0.5f, 0.05f});
    CopyWindowFractions(g, 1, AllZones(g), d_, kFractionError, EverySide());
    CopyProjectionFactors(g, {"0", "0", "0", ".7"}, {2}, d_, EverySide());
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(who(2, row, kWhoSurfaceGlass), Who::User) << row;
    EXPECT_EQ(who(3, 1, kWhoSurfaceGlass), Who::User);
    EXPECT_EQ(who(1, 1, kWhoSurfaceGlass), Who::Program);  // the draft's
    EXPECT_EQ(who(2, 1, kWhoSurfaceShade + 10), Who::Program);  // the roof has no west overhang
    bool shade = false;
    for (const std::size_t c : {kWhoSurfaceShade, kWhoSurfaceShade + 10, kWhoSurfaceShade + 11})
        shade = shade || who(2, 2, c) == Who::User;
    EXPECT_TRUE(shade) << "the west wall's overhang";
    EXPECT_EQ(who(2, 2, kWhoSurfaceArea), Who::Unknown);
    EXPECT_EQ(who(3, 1, kWhoSurfaceArea), Who::Program);
}

// A people count copied to other zones is the user's on each zone whose
// area the building type's area per person (200 here) gives another
// count, and not on one it gives the same.
TEST_F(CopyRulesTest, ACopiedCountIsTheUsersWhereTheTypeGivesAnother)
{
    ProjectGlobals& g = *g_;
    g.AreaPerPersonDefault = 200;
    const char* areas[] = {"", "1600", "448", "1904"};
    for (int z = 1; z <= 3; ++z) {
        ZoneField(g, 3, z) = areas[z];
        ZoneWhoOf(g, z).people = z == 1 ? Who::User : Who::Program;
    }
    d_.f(5) = "8";
    ZoneChanges changes;
    changes.field[5] = true;
    CopyZoneFields(g, d_, changes, {1, 2, 3}, false);
    EXPECT_EQ(ZoneWhoOf(g, 1).people, Who::Program);
    EXPECT_EQ(ZoneWhoOf(g, 2).people, Who::User);
    EXPECT_EQ(ZoneWhoOf(g, 3).people, Who::User);
}
