// The window and overhang sizer: its rules as tables (opening, the code
// check, save and cancel), then the window offscreen with scripted dialogs.
#include "common/layoutcheck.h"
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/grab.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/globals.h"
#include "gui/project/textconv.h"
#include "gui/sketch/winareasel.h"
#include "gui/sketch/winareasel_rules.h"

#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

using namespace korvelt;

namespace {

// Parses each box text with std::stof, so a printed form such as " 25" or ".7" compares by its
// value; a text that holds no number throws, which fails the test that passed it.
std::vector<float> Values(const auto& texts)
{
    std::vector<float> v;
    for (const std::string& t : texts)
        v.push_back(std::stof(t));
    return v;
}

// A project with a type limit of `limit` percent for type 7.
std::unique_ptr<ProjectGlobals> Project(int code, float latitude, float limit = 40, const char* zone = "5 A")
{
    // Starts from the startup globals and sets the code, latitude, climate zone and building type
    // 7 that the sizer's rules read; each case then overrides what it needs.
    auto g = MakeStartupGlobals();
    g->EnergyCode = code;
    g->StationLatitude = latitude;
    g->ClimateZone = zone;
    g->BuildingType = 7;
    // Fills the type limits for types 0 to 40 only, so a case with type 45 finds no type limit
    // here.
    for (int t = 0; t <= 40; ++t)
        g->TypeValueLine2[static_cast<std::size_t>(t)] = limit;
    // The skylight-minimum message quotes the name at index 2, as the type-2 case in
    // CheckMessagesReadAsTheUserSeesThem shows.
    g->BuildingTypeNames[2] = "Auditorium-type";
    return g;
}

// A later opening shows these values.
void Stored(ProjectGlobals& g, std::array<float, 5> percent, std::array<float, 4> ground, std::array<float, 4> upper)
{
    // With FreshProject at 0, OpenSizer shows these stored values as they are rather than working
    // out starting ones.
    g.FreshProject = 0;
    for (std::size_t i = 0; i < 5; ++i)
        g.SizerWindowPercent[i] = percent[i];
    for (std::size_t i = 0; i < 4; ++i) {
        g.SizerPfGround[i] = ground[i];
        g.SizerPfUpper[i] = upper[i];
    }
}

// Keeps the titles in their order, so a case compares the whole sequence, the closing message's
// empty title included.
std::vector<std::string> Titles(const SizerCheck& r)
{
    std::vector<std::string> t;
    for (const SizerMessage& m : r.messages)
        t.push_back(m.title);
    return t;
}

}  // namespace

TEST(WindowSizerRules, OpeningAFreshProject)
{
    struct Case {
        const char* what;
        int code;
        float latitude;
        int type;
        std::vector<float> winAr, pf1, pf2;
    };
    // Type 26 takes its limit from TypeSplits rather than from TypeValueLine2; the split is set to
    // 40 for these cases and put back after the last check.
    const float split26 = TypeSplits().type26[3];
    TypeSplits().type26[3] = 40;
    // With the limit at 30 every wall box is three quarters of its value with no limit (30 for 40,
    // 15 for 20, 11.25 for 15); the zero ground factor falls on north in the north and on south at
    // and below the equator.
    const Case cases[] = {
        {"type limit 30", 2, 35, 7, {30, 15, 30, 11.25f, 3}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}},
        {"southern hemisphere", 2, -35, 7, {30, 15, 30, 11.25f, 3}, {.5f, .5f, 0, .5f}, {.25f, .25f, 0, .25f}},
        {"on the equator", 2, 0, 7, {30, 15, 30, 11.25f, 3}, {.5f, .5f, 0, .5f}, {.25f, .25f, 0, .25f}},
        {"90.1-2010 skylight", 1, 35, 7, {30, 15, 30, 11.25f, 5}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}},
        {"type 26 takes its own limit", 2, 35, 26, {40, 20, 40, 15, 3}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}},
        // Beyond the type table: no type limit, no fault.
        {"type 45", 3, 35, 45, {40, 20, 40, 15, 3}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}},
    };
    for (const Case& c : cases) {
        auto g = Project(c.code, c.latitude, 30);
        g->BuildingType = c.type;
        // Zone values set before opening, to show below that opening leaves the zone tables as
        // they were.
        g->ZoneElevPfGround[5][1] = 0.8f;  // a zone's own value
        g->ZoneElevWindowFraction[5][0] = 0.1f;
        // Besides the draft, opening writes the stored percentages, the starting inputs, the
        // elevation fractions (percent / 100) and the saved factors, and clears FreshProject.
        const SizerDraft d = OpenSizer(*g);
        EXPECT_EQ(Values(d.winAr), c.winAr) << c.what;
        EXPECT_EQ(Values(d.pf1), c.pf1) << c.what;
        EXPECT_EQ(Values(d.pf2), c.pf2) << c.what;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(g->SizerWindowPercent[i], c.winAr[i]) << c.what;
            EXPECT_FLOAT_EQ(g->SizerWindowInput[i], c.winAr[i]) << c.what;
            EXPECT_FLOAT_EQ(g->ElevWindowFraction[i], c.winAr[i] / 100) << c.what;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(g->SizerPfGroundSaved[i], c.pf1[i]) << c.what;
            EXPECT_FLOAT_EQ(g->SizerPfUpperSaved[i], c.pf2[i]) << c.what;
            EXPECT_FLOAT_EQ(g->ElevPfGround[i], c.pf1[i]) << c.what;
        }
        EXPECT_EQ(g->FreshProject, 0);
        // Opening alone stores nothing for the zones.
        EXPECT_FLOAT_EQ(g->ZoneElevPfGround[5][1], 0.8f) << c.what;
        EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[5][0], 0.1f) << c.what;
        EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[1][0], 0) << c.what;
        EXPECT_EQ(g->WindowSizerApplied, 0);
    }
    // Project set every type limit to 30; opening a type-26 project leaves its limit at the 40
    // held in TypeSplits.
    auto g = Project(2, 35, 30);
    g->BuildingType = 26;
    OpenSizer(*g);
    EXPECT_FLOAT_EQ(g->TypeValueLine2[26], 40);
    TypeSplits().type26[3] = split26;
}

TEST(WindowSizerRules, ReopeningShowsTheStoredValuesAsTheyAre)
{
    auto g = Project(2, 35);
    // A factor the user saved as 0 stays 0 on every elevation.
    Stored(*g, {25, 10, 35, 5, 2}, {0, 0, .7f, 0}, {0, .3f, 0, 0});
    // A starting value that differs from the stored one, to show that a reopening does not
    // overwrite it.
    g->SizerWindowInput[0] = 40;
    const SizerDraft d = OpenSizer(*g);
    EXPECT_EQ(Values(d.winAr), (std::vector<float>{25, 10, 35, 5, 2}));
    // The box prints the number as stored, with a leading blank and, for a factor, no leading
    // zero.
    EXPECT_EQ(d.winAr[0], " 25");
    EXPECT_EQ(Values(d.pf1), (std::vector<float>{0, 0, .7f, 0}));
    EXPECT_EQ(Values(d.pf2), (std::vector<float>{0, .3f, 0, 0}));
    EXPECT_EQ(d.pf1[2], " .7");
    EXPECT_FLOAT_EQ(g->SizerPfGround[1], 0);
    EXPECT_FLOAT_EQ(g->ElevWindowFraction[2], .35f);
    EXPECT_FLOAT_EQ(g->SizerWindowInput[0], 40);  // the starting values stay
}

TEST(WindowSizerRules, CheckAgainstTheCode)
{
    struct Case {
        const char* what;
        int code;
        float latitude;
        const char* climate;
        int type;
        std::array<const char*, 5> winAr;
        std::array<const char*, 4> pf1, pf2;
        std::vector<std::string> titles;  // the closing message's title is ""
        bool changed;
        std::vector<float> winArAfter, pf1After, pf2After;
        std::array<float, 5> fractions;
    };
    const std::string area = "Window Area limit exceeded.";
    const std::string overhang = "Overhang projection insufficient.";
    // In the 189.1 case the east box reads 13 while its fraction keeps the exact 0.8 / 6, about
    // 0.1333; the skylight-minimum case raises 0 to 1 yet reports no change.
    const Case cases[] = {
        {"north over the type limit, east over S / 2",
         1, 35, "5 A", 7, {"45", "45", "40", "10", "5"}, {"0", ".5", ".5", ".5"}, {"0", ".25", ".25", ".25"},
         {area, area, ""}, true, {40, 40, 40, 10, 5}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f},
         {.4f, .4f, .4f, .1f, .05f}},
        {"189.1: east and west to S / 6", 3, 35, "5 A", 7, {"40", "20", "40", "10", "3"}, {"0", ".5", ".5", ".5"},
         {"0", ".25", ".25", ".25"}, {area, ""}, true, {40, 13, 40, 10, 3}, {0, .5f, .5f, .5f},
         {0, .25f, .25f, .25f}, {.4f, .8f / 6, .4f, .1f, .03f}},
        {"skylight maximum", 1, 35, "5 A", 7, {"30", "10", "30", "10", "8"}, {"0", ".5", ".5", ".5"},
         {"0", ".25", ".25", ".25"}, {"Skylight Area limit exceeded.", ""}, true, {30, 10, 30, 10, 5},
         {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}, {.3f, .1f, .3f, .1f, .05f}},
        {"skylight minimum does not count as a change", 2, 35, "5 A", 2, {"30", "10", "30", "10", "0"},
         {"0", ".5", ".5", ".5"}, {"0", ".25", ".25", ".25"}, {"Skylight Area minimum not met.", ""}, false,
         {30, 10, 30, 10, 1}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}, {.3f, .1f, .3f, .1f, .01f}},
        {"cold climate: no overhang rule", 2, -35, "5 A", 7, {"30", "10", "30", "10", "3"}, {"0", "0", "0", "0"},
         {"0", "0", "0", "0"}, {""}, false, {30, 10, 30, 10, 3}, {0, 0, 0, 0}, {0, 0, 0, 0},
         {.3f, .1f, .3f, .1f, .03f}},
        {"4 B, north: the south overhang is raised", 2, 35, "4 B", 7, {"30", "10", "30", "10", "3"},
         {".4", ".5", ".2", ".5"}, {".3", ".25", ".1", ".25"}, {overhang, overhang, ""}, true,
         {30, 10, 30, 10, 3}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}, {.3f, .1f, .3f, .1f, .03f}},
        {"3 A, south: the north overhang is raised", 2, -35, "3 A", 7, {"30", "10", "30", "10", "3"},
         {"0", ".5", ".6", ".5"}, {".25", ".25", ".3", ".25"}, {overhang, ""}, true, {30, 10, 30, 10, 3},
         {.5f, .5f, 0, .5f}, {.25f, .25f, 0, .25f}, {.3f, .1f, .3f, .1f, .03f}},
        {"4 A is not warm", 2, 35, "4 A", 7, {"30", "10", "30", "10", "3"}, {"0", ".5", "0", ".5"},
         {"0", ".25", "0", ".25"}, {""}, false, {30, 10, 30, 10, 3}, {0, .5f, 0, .5f}, {0, .25f, 0, .25f},
         {.3f, .1f, .3f, .1f, .03f}},
        {"no code chosen: east, west and skylight to 0", 0, 35, "5 A", 7, {"30", "10", "30", "10", "3"},
         {"0", ".5", ".5", ".5"}, {"0", ".25", ".25", ".25"}, {area, area, "Skylight Area limit exceeded.", ""},
         true, {30, 0, 30, 0, 0}, {0, .5f, .5f, .5f}, {0, .25f, .25f, .25f}, {.3f, 0, .3f, 0, 0}},
        {"type 45: no type limit to hold north and south to", 2, 35, "5 A", 45, {"60", "10", "60", "10", "3"},
         {"0", ".5", ".5", ".5"}, {"0", ".25", ".25", ".25"}, {""}, false, {60, 10, 60, 10, 3}, {0, .5f, .5f, .5f},
         {0, .25f, .25f, .25f}, {.6f, .1f, .6f, .1f, .03f}},
    };
    // Each case builds its draft from text, then lets WindowBoxChanged set each elevation fraction
    // from its box, as typing in the window would, before the check.
    for (const Case& c : cases) {
        auto g = Project(c.code, c.latitude, 40, c.climate);
        g->BuildingType = c.type;
        SizerDraft d;
        for (std::size_t i = 0; i < 5; ++i)
            d.winAr[i] = c.winAr[i];
        for (std::size_t i = 0; i < 4; ++i) {
            d.pf1[i] = c.pf1[i];
            d.pf2[i] = c.pf2[i];
        }
        for (int i = 0; i <= 4; ++i)
            WindowBoxChanged(d, i, *g);
        // The check corrects the draft in place and returns its messages and whether it changed a
        // value the user gave.
        const SizerCheck r = CheckAgainstCode(d, *g);
        EXPECT_EQ(Titles(r), c.titles) << c.what;
        EXPECT_EQ(r.changed, c.changed) << c.what;
        EXPECT_EQ(Values(d.winAr), c.winArAfter) << c.what;
        EXPECT_EQ(Values(d.pf1), c.pf1After) << c.what;
        EXPECT_EQ(Values(d.pf2), c.pf2After) << c.what;
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(g->ElevWindowFraction[i], c.fractions[i], 1e-6) << c.what << " elevation " << i;
        // The corrected skylight is stored for a later opening, while nothing reaches the zones
        // and WindowSizerApplied stays 0.
        EXPECT_FLOAT_EQ(g->SizerWindowPercent[4], c.winArAfter[4]) << c.what;
        EXPECT_EQ(g->WindowSizerApplied, 0) << c.what;
        EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[1][0], 0) << c.what;
    }
}

TEST(WindowSizerRules, CheckMessagesReadAsTheUserSeesThem)
{
    auto g = Project(1, 35, 40, "2 A");
    g->BuildingType = 2;
    // The draft's boxes in order: the five window percentages (north, east, south, west,
    // skylight), then the four ground-floor factors, then the four upper ones.
    SizerDraft d{{"45", "45", "40", "10", "0"}, {"0", ".5", ".2", ".5"}, {"0", ".25", ".25", ".25"}};
    const SizerCheck r = CheckAgainstCode(d, *g);
    // One message for each correction (north area, south overhang, east area, skylight minimum),
    // then the closing one.
    ASSERT_EQ(r.messages.size(), 5u);
    EXPECT_EQ(r.messages[0].text, "Northern and Southern facing window areas are restricted to  40 of wall area. "
                                  "North area is being changed");
    EXPECT_EQ(r.messages[1].text, "In Northern hemisphere, the southern walls are required to have an overhang PF "
                                  "value of 0.5 or greater on ground level floor. South PF is being changed to 0.5 "
                                  "for ground level Fenestration.");
    EXPECT_EQ(r.messages[2].text, "Eastern and Western facing window areas are restricted to  40% of wall area. "
                                  "East area is being changed");
    EXPECT_EQ(r.messages[3].text, "Building type [Auditorium-type] is required to have a skylight area equal or "
                                  "greater that 1% of roof area. The Skylight area is being set to 1%.");
    EXPECT_EQ(r.messages[4].text, "These changes have not been saved. If you wish to apply these new areas, click "
                                  "on the SaveExit button, or click Cancel to make no changes.");
    // The corrected values are the ones a later opening shows.
    EXPECT_FLOAT_EQ(g->SizerWindowPercent[0], 40);
    EXPECT_FLOAT_EQ(g->SizerPfGround[2], .5f);
}

TEST(WindowSizerRules, OverhangMessagesNameTheWallFacingTheEquator)
{
    // Each hemisphere's case also shows that the check clears the factor on the wall facing away
    // from the equator: the 0.3 typed there ends at 0.
    const struct {
        float latitude;
        std::vector<std::string> texts;
        std::vector<float> pf1After, pf2After;
    } cases[] = {
        {35,
         {"In Northern hemisphere, the southern walls are required to have an overhang PF value of 0.5 or greater "
          "on ground level floor. South PF is being changed to 0.5 for ground level Fenestration.",
          "In Northern hemisphere, the southern walls are required to have an overhang PF value of 0.25 or greater "
          "on upper floors. South PF is being changed to 0.25 upper floors."},
         {0, 0, .5f, 0},
         {0, 0, .25f, 0}},
        {-35,
         {"In Southern hemisphere, the northern walls are required to have an overhang PF value of 0.5 or greater "
          "on ground level floor. North PF is being changed to 0.5 for ground level Fenestration.",
          "In Southern hemisphere, the northern walls are required to have an overhang PF value of 0.25 or greater "
          "on upper floors. North PF is being changed to 0.25 for upper floors."},
         {.5f, 0, 0, 0},
         {.25f, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto g = Project(1, c.latitude, 40, "2 A");
        // Only the walls with a 0.3 ground factor and a 0.1 upper one change; east and west start
        // at 0 and stay 0.
        SizerDraft d{{"20", "10", "20", "10", "3"}, {".3", "0", ".3", "0"}, {".1", "0", ".1", "0"}};
        const SizerCheck r = CheckAgainstCode(d, *g);
        std::vector<std::string> overhang;
        for (const auto& m : r.messages)
            if (std::string(m.title) == "Overhang projection insufficient.")
                overhang.push_back(m.text);
        EXPECT_EQ(overhang, c.texts) << c.latitude;
        EXPECT_TRUE(r.changed) << c.latitude;
        EXPECT_EQ(Values(d.pf1), c.pf1After) << c.latitude;
        EXPECT_EQ(Values(d.pf2), c.pf2After) << c.latitude;
    }
}

TEST(WindowSizerRules, SaveAppliesToEveryZoneAndCancelReturnsToTheLastSave)
{
    // With ZoneCount left as the startup globals give it, no zone holds glass, so Save hands every
    // box to zones 1 to 100 and leaves index 0 alone.
    auto g = Project(2, 35);
    SizerDraft d = OpenSizer(*g);
    const SizerDraft opened = d;
    d.winAr = {"30", "12", "35", "9", "10"};
    d.pf1 = {"0", ".6", ".7", "0"};
    // No zone holds glass: every box goes to every zone.
    SaveSizer(d, *g, TypedSizerBoxes(d, opened));
    EXPECT_EQ(d.winAr[4], "10");  // the skylight as typed, as the walls are
    for (int z : {1, 57, 100}) {
        const auto k = static_cast<std::size_t>(z);
        EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[k][0], .3f) << z;
        EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[k][2], .35f) << z;
        EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[k][4], .1f) << z;
        EXPECT_FLOAT_EQ(g->ZoneElevPfGround[k][1], .6f) << z;
        EXPECT_FLOAT_EQ(g->ZoneElevPfGround[k][3], 0) << z;
        // The upper factor was never typed; it reaches the zones as opening gave it.
        EXPECT_FLOAT_EQ(g->ZoneElevPfUpper[k][1], .25f) << z;
    }
    EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[0][0], 0);
    EXPECT_FLOAT_EQ(g->SizerWindowPercent[4], 10);
    EXPECT_FLOAT_EQ(g->ElevWindowFraction[1], .12f);
    EXPECT_EQ(g->WindowSizerApplied, 1);

    // Reopened, changed and cancelled: back to what was saved, and no
    // longer applied, so that later conversions keep the glass areas.
    d = OpenSizer(*g);
    EXPECT_EQ(Values(d.pf1), (std::vector<float>{0, .6f, .7f, 0}));
    d.winAr[0] = "20";
    d.pf2[1] = ".9";
    // The edited box's fraction moves to 0.2 before Cancel, so the 0.3 checked below shows that
    // Cancel rewrote it.
    WindowBoxChanged(d, 0, *g);
    CancelSizer(d, *g);
    EXPECT_EQ(Values(d.winAr), (std::vector<float>{30, 12, 35, 9, 10}));
    EXPECT_EQ(Values(d.pf2), (std::vector<float>{0, .25f, .25f, .25f}));
    EXPECT_FLOAT_EQ(g->ElevWindowFraction[0], .3f);
    EXPECT_FLOAT_EQ(g->SizerWindowPercent[0], 30);
    EXPECT_EQ(g->WindowSizerApplied, 0);
    // Cancel resets the sizer's tables and the applied flag but leaves the zone values the earlier
    // Save stored.
    EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[9][0], .3f);
}

// Over zones that hold glass, Save gives the zones only the boxes typed:
// a number retyped as it stood is no edit, and a box typed in an earlier
// Save of the visit stays typed until its Cancel.
TEST(WindowSizerRules, SaveOverGlassGivesTheZonesOnlyTheBoxesTyped)
{
    auto g = Project(2, 35);
    // One zone with one surface of glass makes Save selective, giving the zone only the boxes
    // typed.
    g->ZoneCount = 1;
    g->ZoneSurfaceCount[1] = 1;
    g->SurfaceGlassAreas[1][1] = 40;
    for (int e = 0; e <= 4; ++e)
        g->ZoneElevWindowFraction[1][static_cast<std::size_t>(e)] = .07f;
    g->ZoneElevPfGround[1][2] = .6f;
    SizerDraft d = OpenSizer(*g);
    const SizerDraft opened = d;
    // For example " 7" becomes "07", the same value, so the North box does not count as typed.
    d.winAr[0] = "0" + TrimBlanks(d.winAr[0]);  // retyped as it stood
    d.winAr[1] = "25";
    d.pf2[3] = ".9";
    const SizerTyped typed = TypedSizerBoxes(d, opened);
    EXPECT_EQ(typed.window, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_EQ(typed.pfGround, (std::array<bool, 4>{}));
    EXPECT_EQ(typed.pfUpper, (std::array<bool, 4>{false, false, false, true}));
    SaveSizer(d, *g, typed);
    EXPECT_EQ(g->WindowSizerApplied, 1);
    EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[1][1], .25f);
    EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[1][0], .07f);
    EXPECT_FLOAT_EQ(g->ZoneElevWindowFraction[1][4], .07f);
    EXPECT_FLOAT_EQ(g->ZoneElevPfGround[1][2], .6f);
    EXPECT_FLOAT_EQ(g->ZoneElevPfUpper[1][3], .9f);
    // The stored typed flags hold five entries for each table, although the ground and upper
    // factors have four boxes.
    EXPECT_EQ(g->SizerTypedWindow, (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(g->SizerTypedPfUpper, (std::array<int, 5>{0, 0, 0, 1, 0}));

    // Opened again: the box saved shows what was saved; a second Save
    // typing another box adds it.
    d = OpenSizer(*g);
    EXPECT_EQ(TrimBlanks(d.winAr[1]), "25");
    const SizerDraft again = d;
    d.pf1[1] = ".4";
    // The second Save keeps the North box flag from the first and adds the Ground Floor factor
    // typed now.
    SaveSizer(d, *g, TypedSizerBoxes(d, again));
    EXPECT_EQ(g->SizerTypedWindow, (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(g->SizerTypedPfGround, (std::array<int, 5>{0, 1, 0, 0, 0}));
    // Cancel clears every typed flag as well as the applied flag.
    CancelSizer(d, *g);
    EXPECT_EQ(g->WindowSizerApplied, 0);
    EXPECT_EQ(g->SizerTypedWindow, (std::array<int, 5>{}));
}

TEST(WindowSizerRules, CancelInAFreshProjectReturnsToTheStartingValues)
{
    // A fresh project south of the equator with code 1, so the starting values are the no-limit
    // ones with a skylight of 5 and the zero ground factor on south.
    auto g = Project(1, -20);
    SizerDraft d = OpenSizer(*g);
    d.winAr = {"10", "10", "10", "10", "1"};
    d.pf1[0] = "2";
    // The check stores its corrections; Cancel must undo those too, as the stored ground factor
    // checked below shows.
    CheckAgainstCode(d, *g);
    CancelSizer(d, *g);
    EXPECT_EQ(Values(d.winAr), (std::vector<float>{40, 20, 40, 15, 5}));
    EXPECT_EQ(Values(d.pf1), (std::vector<float>{.5f, .5f, 0, .5f}));
    EXPECT_FLOAT_EQ(g->SizerPfGround[0], .5f);
    EXPECT_FLOAT_EQ(g->ElevWindowFraction[4], .05f);
    EXPECT_EQ(g->WindowSizerApplied, 0);
}

// Save stores a box as it reads or names it: percentages from 0 to 100 (the
// glass no larger than its wall), factors the overhang's field takes.
TEST(WindowSizerRules, SaveRefusesABoxItCannotStoreAsTyped)
{
    // Boxes below 10 go to the window percentages, so box 4 is the skylight; 10 + i and 20 + i
    // pick ground and upper factor i.
    struct Case {
        int box;  // 0..3 a percentage, 10 + i a ground-floor factor, 20 + i an upper one
        const char* text;
        const char* refusal;  // empty: taken
    };
    // The edges read from these rows: 0, 1.5 and 100 are taken, 100.1 and 1e3 are not; a minus
    // sign is refused even on -0; factors up to 999999 are taken and 1000001 is not.
    const Case cases[] = {
        {0, "0", ""},
        {0, "1.5", ""},
        {2, "100", ""},
        {0, "", "Window Sizer, the North box is empty; it needs a window-to-wall percentage from 0 to 100."},
        {1, "abc", "Window Sizer, the East box: \"abc\" is not a window-to-wall percentage from 0 to 100."},
        {3, "-5", "Window Sizer, the West box: \"-5\" carries a minus sign; it needs a window-to-wall percentage"},
        {3, "-0", "Window Sizer, the West box: \"-0\" carries a minus sign"},
        {3, "+5", "Window Sizer, the West box: \"+5\" is not"},
        {21, "-.5", "Window Sizer, the Upper story PF box of the East wall: \"-.5\" carries a minus sign"},
        {11, "1,5", "Window Sizer, the Ground Floor PF box of the East wall: \"1,5\" is not"},
        {11, "1e-1", "Window Sizer, the Ground Floor PF box of the East wall: \"1e-1\" is not"},
        {2, "1,5", "Window Sizer, the South box: \"1,5\" is not"},
        {2, "100.1", "Window Sizer, the South box: \"100.1\" is not"},
        {0, "1e3", "Window Sizer, the North box: \"1e3\" is not"},
        {4, "10", ""},
        {4, "abc", "Window Sizer, the Skylight Ratio box: \"abc\" is not a skylight-to-roof percentage from 0 to 100."},
        {4, "", "Window Sizer, the Skylight Ratio box is empty; it needs a skylight-to-roof percentage"},
        {4, "100.5", "Window Sizer, the Skylight Ratio box: \"100.5\" is not"},
        {11, "1.2.3", "Window Sizer, the Ground Floor PF box of the East wall: \"1.2.3\" is not a projection factor"},
        {23, "", "Window Sizer, the Upper story PF box of the West wall is empty"},
        {20, "999999", ""},
        {20, "1000001", "Window Sizer, the Upper story PF box of the North wall: \"1000001\" is not"},
    };
    for (const Case& c : cases) {
        // Every other box holds a valid value, so the refusal can only come from the box under
        // test.
        SizerDraft d{{"40", "20", "40", "15", "3"}, {"0", ".5", ".5", ".5"}, {"0", ".25", ".25", ".25"}};
        const auto i = static_cast<std::size_t>(c.box % 10);
        if (c.box < 10)
            d.winAr[i] = c.text;
        else if (c.box < 20)
            d.pf1[i] = c.text;
        else
            d.pf2[i] = c.text;
        // RefusedSizerBox gives no value when every box can be stored, or else the refusal text
        // for a box.
        const std::optional<std::string> r = RefusedSizerBox(d);
        if (*c.refusal == '\0') {
            // The streamed *r is evaluated only when the expectation fails, that is when r holds a
            // refusal.
            EXPECT_FALSE(r) << c.text << ": " << *r;
        } else {
            ASSERT_TRUE(r) << c.text;
            // A refusal must begin with the row's words and end by telling the user that nothing
            // was stored.
            EXPECT_EQ(r->rfind(c.refusal, 0), 0u) << *r;
            EXPECT_NE(r->find("nothing was stored"), std::string::npos) << *r;
        }
    }
}

// ---- The window

namespace {

// Runs the real window against scripted dialogs; each test reads the shared globals through g_.
class WinAreaSelTest : public ::testing::Test {
protected:
    // Members are built in their declared order, so dialogs_ exists before scope_ takes it.
    WinAreaSelTest() : scope_(dialogs_)
    {
        ProjectGlobals& g = *g_;
        g.EnergyCode = 2;
        g.StationLatitude = 35;
        g.ClimateZone = "5 A";
        g.BuildingType = 7;
        // A type limit of 30 makes the window open with 30 and 11.25, which the first test reads.
        g.TypeValueLine2[7] = 30;
    }
    // Unloading every form lets the next test build the window afresh.
    ~WinAreaSelTest() override { FormRegistry::unloadAll(); }

    ScopedGlobals g_;
    ScriptedDialogs dialogs_;
    DialogScope scope_;
};

}  // namespace

TEST_F(WinAreaSelTest, OpensTypesChecksAndSaves)
{
    WinAreaSel& w = form<WinAreaSel>();
    w.show();
    // Lets the shown window lay out before its texts and layout are read.
    QApplication::processEvents();
    EXPECT_EQ(w.caption(), "Automatic Window Size and Overhang Selector");
    EXPECT_EQ(w.WinAr(0).text(), " 30");
    EXPECT_EQ(w.WinAr(3).text(), " 11.25");
    EXPECT_EQ(w.PF1(1).text(), ".5");
    EXPECT_EQ(w.ElevName(4).text(), "Skylight Ratio");
    EXPECT_EQ(w.Bearing(2).text(), "  2");
    EXPECT_EQ(w.WinAr(4).toolTip(), "Percent of roof covered by skylights.");
    EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{});

    // Typing: the fraction follows; a PF box keeps every key.
    w.WinAr(1).setText("12");
    EXPECT_FLOAT_EQ(g_->ElevWindowFraction[1], .12f);
    // A factor box keeps whatever is typed, blanks included; only Apply judges it.
    w.PF1(3).setText("a.7 ");
    EXPECT_EQ(w.PF1(3).text(), "a.7 ");
    // The check reads no box that holds no number: it is named first.
    w.Apply_Click();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text.toStdString().rfind("Window Sizer, the Ground Floor PF box of the West wall: \"a.7\" is not", 0), 0u)
        << dialogs_.messages()[0].text.toStdString();
    dialogs_.clear();
    w.PF1(3).setText(".5");

    // 50 over the limit of 30: Apply resets the box, names the fault, and ends with a message
    // under the program's title while the window stays open.
    w.WinAr(2).setText("50");
    w.Apply_Click();
    EXPECT_EQ(w.WinAr(2).text(), " 30");
    ASSERT_EQ(dialogs_.messages().size(), 2u);
    EXPECT_EQ(dialogs_.messages()[0].title, "Window Area limit exceeded.");
    EXPECT_EQ(dialogs_.messages()[1].title, ProgramTitle());
    EXPECT_TRUE(isLoaded<WinAreaSel>());

    // Save answered Cancel: nothing is stored.
    dialogs_.clear();
    // The answer to the permanence prompt; Cancel there closes the window and stores nothing in
    // the zones.
    dialogs_.queueAnswer(msg::Cancel);
    w.SaveExit_Click();
    ASSERT_EQ(dialogs_.messages().size(), 2u);
    EXPECT_EQ(dialogs_.messages()[0].title, "Window Areas Will be Permanent if Applied.");
    EXPECT_EQ(dialogs_.messages()[0].style, msg::OkCancel);
    EXPECT_EQ(dialogs_.messages()[1].title, "Changes canceled:");
    EXPECT_FALSE(isLoaded<WinAreaSel>());
    EXPECT_EQ(g_->WindowSizerApplied, 0);
    EXPECT_FLOAT_EQ(g_->ZoneElevPfGround[1][3], 0);

    // Opened again: the checked values, then saved for every zone.
    WinAreaSel& again = form<WinAreaSel>();
    EXPECT_EQ(again.WinAr(2).text(), " 30");
    again.PF1(3).setText(".7");
    dialogs_.clear();
    dialogs_.queueAnswer(msg::Ok);
    again.SaveExit_Click();
    EXPECT_EQ(dialogs_.messages()[1].title, "Changes saved.");
    EXPECT_EQ(g_->WindowSizerApplied, 1);
    // Zone 100 takes the factor, since no zone holds glass and every box goes to every zone.
    EXPECT_FLOAT_EQ(g_->ZoneElevPfGround[100][3], .7f);
    EXPECT_FLOAT_EQ(g_->ZoneElevWindowFraction[1][2], .3f);
}

TEST_F(WinAreaSelTest, CancelLeavesTheTablesAsBeforeTheSizerOpened)
{
    // The values as they stood before the window opened, which Cancel must bring back though
    // opening wrote the starting ones.
    const float fraction = g_->ElevWindowFraction[0], percent = g_->SizerWindowPercent[0];
    WinAreaSel& w = form<WinAreaSel>();
    EXPECT_FLOAT_EQ(g_->SizerWindowPercent[0], 30);  // the starting values, shown
    w.WinAr(0).setText("10");
    EXPECT_FLOAT_EQ(g_->ElevWindowFraction[0], .1f);
    w.Cancel_Click();
    EXPECT_FALSE(isLoaded<WinAreaSel>());
    EXPECT_FLOAT_EQ(g_->ElevWindowFraction[0], fraction);
    EXPECT_FLOAT_EQ(g_->SizerWindowPercent[0], percent);
    EXPECT_EQ(g_->WindowSizerApplied, 0);
    // A plain Cancel asks nothing.
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(WinAreaSelTest, RenderTheSizer)
{
    // The screenshot goes to the directory KORVELT_SCREENSHOT_DIR names, or when unset or empty to
    // "shots" beside the built application's directory.
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const std::filesystem::path shots = v && *v ? std::filesystem::path(v)
                                                : std::filesystem::path(KORVELT_APP_DIR_BUILT).parent_path() / "shots";
    // Creating the directory first lets the grab write there on a fresh build.
    std::filesystem::create_directories(shots);
    WinAreaSel& w = form<WinAreaSel>();
    w.show();
    QApplication::processEvents();
    const auto file = shots / "sketch-window-sizer.png";
    ASSERT_TRUE(grabToPng(&w, QString::fromStdString(file.string())));
}
