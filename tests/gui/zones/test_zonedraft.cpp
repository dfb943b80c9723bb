// The zone draft's pure rules: texts, keys, checks and the store.
#include "zones_fixture.h"

#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"

#include <algorithm>
#include <fstream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

constexpr int kExclamation = 48;
constexpr int kInformation = 64;

}  // namespace

TEST(ZoneTexts, ShadeTexts)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"N0. N0. N0.", true},
        {"T.5 L.25 R.25", true},
        {"  T.5   L.25  R.25  ", true},  // leading and repeated blanks are skipped
        {"T0,5 N0. N0.", true},          // a comma inside a fraction
        {"0.5", false},                  // starts with a digit
        {"n0. N0. N0.", false},          // lower-case code
        {"N0. N0.", false},              // two items
        {"N0. N0. N", false},            // a last single letter after a blank is not counted
        {"N0. N0. N0. N0.", false},
        {"N0. X0. N0.", false},
        {"N0. Nx. N0.", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShadeTextValid(c.text), c.valid) << '"' << c.text << '"';
}

TEST(ZoneTexts, SwitchesToggleOnlyTheirSixForms)
{
    EXPECT_EQ(SwitchState(" yes"), "Yes");
    EXPECT_EQ(SwitchState("Yes"), "Yes");
    EXPECT_EQ(SwitchState("YES"), "No");
    EXPECT_EQ(SwitchState("Y"), "No");
    const struct {
        const char* before;
        const char* after;
    } toggles[] = {{"Yes", "No"}, {" Yes", "No"}, {"No", "Yes"}, {" No", "Yes"},
                   {"", "Yes"},   {" ", "Yes"},   {"Maybe", "Maybe"}};
    for (const auto& t : toggles)
        EXPECT_EQ(ToggledSwitch(t.before), t.after) << t.before;
}

TEST(ZoneTexts, OutdoorAirNormalForm)
{
    ScopedGlobals g;
    g->BuildingType = 27;
    g->TypeValue10[27] = 1;
    EXPECT_EQ(NormalOutdoorAir(*g, "CS  0.2"), "CS .2");
    EXPECT_EQ(NormalOutdoorAir(*g, " CS .15 "), "CS .15");
    EXPECT_EQ(NormalOutdoorAir(*g, "PA20"), "PA 20");
    EXPECT_EQ(NormalOutdoorAir(*g, "PA 15"), "PA 15");
    EXPECT_EQ(NormalOutdoorAir(*g, "CP"), "CS 1");      // no rate: the type's default
    EXPECT_EQ(NormalOutdoorAir(*g, "CS 0"), "CS 1");
    g->UnitsFlag = 2;
    g->UnitsIndex = 1;
    EXPECT_EQ(NormalOutdoorAir(*g, "CS 0"), "CS 5.08");  // L/s per sq.m.
    EXPECT_EQ(NormalOutdoorAir(*g, "CP 10"), "CP 10");

    // Most types' rates are fractions of a cfm per sq.ft.: kept, not rounded away.
    g->TypeValue10[27] = 0.06f;
    EXPECT_EQ(NormalOutdoorAir(*g, "CS 0"), "CS .3048");
    g->UnitsFlag = 1;
    g->UnitsIndex = 0;
    EXPECT_EQ(NormalOutdoorAir(*g, ""), "CS .06");
}

TEST(ZoneTexts, SurfaceIdsAndDoorDefaults)
{
    ScopedGlobals g;
    EXPECT_EQ(SurfaceIdText(*g, 11), "Door  11");
    EXPECT_EQ(SurfaceIdText(*g, 3), "Roof  3");
    EXPECT_EQ(SurfaceIdValue("Door  11"), 11);
    EXPECT_EQ(SurfaceIdValue("Wall  6"), 6);
    EXPECT_EQ(SurfaceIdValue("12"), 12);
    EXPECT_EQ(SurfaceIdValue(""), 0);

    const SurfaceRowTexts ip = DoorDefaults(1);
    const std::vector<std::string> want = {" 21 ", " 0 ", " 2 Conc.", "N0. N0. N0.", " 1 ", " 1 ", " 90 ",
                                           "B  ",  " 0 ", " 0 ",      " 4.5 ",       " 7.4 ", " 0 "};
    for (int c = kColArea; c <= kColReflectance; ++c)
        EXPECT_EQ(ip[static_cast<std::size_t>(c)], want[static_cast<std::size_t>(c - 2)]) << "column " << c;
    const SurfaceRowTexts si = DoorDefaults(2);
    EXPECT_EQ(si[kColArea], " 2 ");
    EXPECT_EQ(si[kColSill], " 1.4 ");
    EXPECT_EQ(si[kColWindowTop], " 2.3 ");
}

// A Surface ID text names an id only when nothing but a kind label stands
// before its number: the store reads the last two characters, so any other
// text would be stored as some other construction.
TEST(ZoneTexts, SurfaceIdNumbers)
{
    const struct {
        const char* text;
        int id;  // 0: no id
    } cases[] = {
        {"6", 6},        {" 6 ", 6},   {"Wall  6", 6}, {"Door  11", 11}, {"Floor 13", 13}, {"Other  20", 20},
        {"1,5", 0},      {"abc", 0},   {"1e3", 0},     {"Wall  1,5", 0}, {"15x", 0},       {"123", 0},
        {"Wall6", 0},    {"6 Wall", 0}, {"Wall  ", 0}, {"Wall 2.5", 0},  {"-6", 0},        {"", 0},
    };
    for (const auto& c : cases) {
        const std::optional<int> id = SurfaceIdNumber(c.text);
        EXPECT_EQ(id.value_or(0), c.id) << "\"" << c.text << "\"";
        if (id) {
            EXPECT_EQ(SurfaceIdValue(c.text), *id) << "\"" << c.text << "\"";
        }
    }
}

// Rows emptied of their id but holding other cells are the surfaces OK
// removes; the question names them and what they hold.
TEST(ZoneTexts, EmptiedSurfacesAreNamedBeforeRemoval)
{
    ZoneDraft d;
    d.cell(1, kColSurfaceId) = "Wall  6";
    d.cell(1, kColArea) = " 1200";
    d.cell(2, kColSurfaceId) = " ";
    d.cell(2, kColArea) = " 192";
    d.cell(2, kColOrientation) = " 270";
    d.cell(2, kColGlass) = " 38";
    d.cell(4, kColSwb) = "B";
    EXPECT_EQ(EmptiedSurfaceRows(d), (std::vector<int>{2, 4}));
    EXPECT_EQ(SurfaceRemovalQuestion(d, {2}),
              "Zone Description, the surface ID of surface row 2 is empty: OK removes that surface from the zone "
              "(row 2: area \"192\", orientation \"270\", window area \"38\").  Remove it?");
    EXPECT_EQ(SurfaceRemovalQuestion(d, {2, 4, 5}).rfind("Zone Description, the surface IDs of surface rows 2, 4 "
                                                         "and 5 are empty: OK removes those surfaces from the zone "
                                                         "(row 2: ",
                                                         0),
              0u);
    d.cell(4, kColSwb).clear();
    EXPECT_EQ(EmptiedSurfaceRows(d), (std::vector<int>{2}));
}

TEST(ZoneKeys, FieldKeysByEntryClass)
{
    const struct {
        int field;
        int key;
        int typed;           // what reaches the box
        const char* message;
    } cases[] = {
        {1, 'x', 'x', ""},
        {2, ' ', ' ', ""},
        {3, '7', '7', ""},
        {3, '.', '.', ""},
        {3, 8, 8, ""},
        {3, 13, 13, ""},
        {3, ' ', ' ', ""},
        {3, 27, 27, ""},  // Escape leaves the box
        {3, ',', ',', ""},  // OK refuses a decimal comma by name
        {13, '-', '-', ""},  // shown; OK names the box
        {30, 'a', 'a', ""},
        // A menu's box is named: several share the caption "Prof. No.".
        {6, '2', 0,
         "Zone Description, the Occupancy Prof. No. box takes no typing.  Select Profile from Pull-down Menu"},
        {19, '1', 0,
         "Zone Description, the Winter Temp. Profile box takes no typing.  Select Profile from Pull-down Menu"},
        {20, '4', 0,
         "Zone Description, the HVAC System Clg 1 to 15 box takes no typing.  Select HVAC system from Pull-down Menu"},
        {21, '1', 0,
         "Zone Description, the HVAC System Htg 1 to 3 box takes no typing.  Select HVAC system from Pull-down Menu"},
        {11, '3', 0,
         "Zone Description, the Lamp Type box takes no typing.  Select Lighting type from Pull-down Menu"},
    };
    for (const auto& c : cases) {
        const KeyVerdict v = ZoneFieldKey(c.field, c.key);
        EXPECT_EQ(v.key, c.typed) << "field " << c.field << " key " << c.key;
        EXPECT_EQ(v.message, c.message) << "field " << c.field;
        EXPECT_EQ(v.beep, c.typed == 0) << "field " << c.field;
    }
    const KeyVerdict air = ZoneFieldKey(9, '5');
    EXPECT_EQ(air.key, 0);
    EXPECT_TRUE(air.outdoorAirDialog);
    EXPECT_FALSE(air.beep);
}

TEST(ZoneKeys, SurfaceKeysByColumn)
{
    ScopedGlobals g;
    for (int j = 1; j <= 8; ++j)
        g->WallIds[static_cast<std::size_t>(j)] = " " + std::to_string(j);
    for (int j = 9; j <= 26; ++j)
        g->WallIds[static_cast<std::size_t>(j)] = "99";  // no empty row: 0 is no id
    g->WindowIds[1] = " 1";
    g->WindowIds[2] = " 2";
    for (int j = 3; j <= 26; ++j)
        g->WindowIds[static_cast<std::size_t>(j)] = "99";

    const struct {
        int column;
        int key;
        const char* before;
        int typed;
        const char* message;
        bool beep;
    } cases[] = {
        {kColSlope, 'x', "", 'x', "", false},  // shown; OK names the cell
        {kColArea, ' ', "", ' ', "", false},
        {kColArea, '-', "", '-', "", false},
        {kColArea, ',', "", ',', "", false},
        {kColGlass, '5', "", '5', "", false},
        {kColExposure, ' ', "", ' ', "", false},
        {kColExposure, ',', "", ',', "", false},
        {kColExposure, '7', "", '7', "", false},
        {kColShade, 't', "", 'T', "", false},
        {kColShade, 'N', "", 'N', "", false},
        // Kept for OK to refuse naming the row: "1,5" is no shade, "15" is.
        {kColShade, 'a', "", 'a', "", false},
        {kColShade, 'Q', "", 'Q', "", false},
        {kColShade, ',', "", ',', "", false},
        {kColShade, '-', "", '-', "", false},
        {kColShade, '.', "", '.', "", false},
        {kColSwb, 's', "", 'S', "", false},
        {kColSwb, 'W', "", 'W', "", false},
        {kColSwb, 'x', "", 'x', "", false},
        {kColSwb, '1', "", '1', "", false},
        {kColBlind, '2', "", '2', "", false},
        {kColBlind, '5', "", '5', "", false},
        // The ids are judged whole at OK: no key is dropped between digits.
        {kColSurfaceId, '9', "", '9', "", false},
        {kColSurfaceId, '6', "", '6', "", false},
        {kColSurfaceId, ',', "1", ',', "", false},
        {kColSurfaceId, 'x', "", 'x', "", false},
        {kColSurfaceId, ' ', "", ' ', "", false},
        {kColWindowId, '3', "", '3', "", false},
        {kColWindowId, ',', "1", ',', "", false},
        {kColWindowId, '2', "", '2', "", false},
    };
    for (const auto& c : cases) {
        const KeyVerdict v = SurfaceCellKey(*g, c.column, c.key, c.before);
        const std::string want = c.message;
        EXPECT_EQ(v.key, c.typed) << "column " << c.column << " key " << c.key;
        EXPECT_EQ(v.beep, c.beep) << "column " << c.column << " key " << c.key;
        EXPECT_EQ(v.message, want) << "column " << c.column << " key " << c.key;
    }
}

// ---- Loading a sample zone

TEST_F(ZonesTest, DraftOfASampleZone)
{
    LoadSample("Small-Office-IP.inp");
    PrepareZoneForEditing(G(), 1);
    const ZoneDraft d = LoadDraft(G(), 1);
    EXPECT_EQ(d.f(1), "1-1");
    EXPECT_EQ(d.f(2), "North Office");
    EXPECT_EQ(d.f(9), "CS .085");
    EXPECT_EQ(d.natVent, "No");
    EXPECT_EQ(d.daylight, "Yes");
    EXPECT_EQ(d.economizer, "Yes");
    EXPECT_EQ(d.cell(1, kColSurfaceId), "Wall  6");
    EXPECT_EQ(d.cell(1, kColArea), " 1200");
    EXPECT_EQ(d.cell(1, kColExposure), " 2 Conc.");
    EXPECT_EQ(d.cell(1, kColShade), "N0. N0. N0.");
    EXPECT_EQ(d.cell(1, kColGlass), " 480");
    EXPECT_EQ(d.cell(1, kColSwb), "B");
    EXPECT_EQ(d.cell(1, kColSill), " 2.5");
    EXPECT_EQ(d.cell(4, kColSurfaceId), "Roof  1");
    EXPECT_EQ(d.cell(4, kColExposure), " 6 Sky *");
    EXPECT_EQ(d.cell(6, kColExposure), " 74 BG4");
    EXPECT_EQ(d.cell(7, kColSurfaceId), "");
}

TEST_F(ZonesTest, CodeCellsTakeOnlyTheCodesTheTableDefines)
{
    LoadSample("Small-Office-IP.inp");
    PrepareZoneForEditing(G(), 1);
    ZoneDraft d = LoadDraft(G(), 1);
    EXPECT_FALSE(FirstRefusedCodeCell(d)) << "every sample row holds a defined code";
    const struct {
        int column;
        const char* text;
        bool taken;
    } cases[] = {
        {kColExposure, " 2 Conc.", true}, {kColExposure, "7", true},      {kColExposure, " 71", true},
        {kColExposure, "76 BG6+", true},  {kColExposure, "", false},      {kColExposure, "   ", false},
        {kColExposure, "0", false},       {kColExposure, "8", false},     {kColExposure, "9", false},
        {kColExposure, "77", false},      {kColExposure, "100", false},   {kColExposure, "2.5", false},
        {kColExposure, "1,5", false},     {kColExposure, "abc", false},   {kColExposure, "1e3", false},
        {kColExposure, "70", false},      {kColBlind, " 0", true},        {kColBlind, "5", true},
        {kColBlind, "2", false},          {kColBlind, "", false},         {kColBlind, "1.5", false},
        {kColSwb, "B  ", true},           {kColSwb, " s", true},          {kColSwb, "", false},
        {kColSwb, "SW", false},           {kColSwb, "1,5", false},        {kColSwb, "x", false},
    };
    for (const auto& c : cases) {
        ZoneDraft t = d;
        t.cell(2, c.column) = c.text;
        const std::optional<RefusedCodeCell> r = FirstRefusedCodeCell(t);
        EXPECT_EQ(!r, c.taken) << "column " << c.column << " \"" << c.text << "\"";
        if (r) {
            EXPECT_EQ(r->row, 2);
            EXPECT_EQ(r->column, c.column);
            EXPECT_NE(r->message.find("of surface row 2"), std::string::npos) << r->message;
        }
    }
    // A row that names no construction is no surface: its cells are not read.
    d.cell(7, kColExposure) = "abc";
    EXPECT_FALSE(FirstRefusedCodeCell(d));
}

TEST_F(ZonesTest, OpeningAZoneAppliesItsDefaults)
{
    LoadSample("Small-Office-IP.inp");
    G().BuildingType = 26;  // default profile set 1 ... made 3 for the test
    G().TypeValue2[26] = 3;
    Field(4, 1) = "80";
    Field(6, 1) = "0";
    Field(8, 1) = "";
    Field(9, 1) = "CS  0.2";
    G().ZoneNatVent[1] = " yes";
    G().ZoneDaylight[1] = "YES";
    G().ZoneFieldChanged[13][1] = 1;
    PrepareZoneForEditing(G(), 1);
    EXPECT_EQ(G().ZoneFieldChanged[13][1], 0);
    EXPECT_EQ(Field(4, 1), "80");  // the mass the zone holds is kept
    EXPECT_EQ(Field(6, 1), " 3");
    EXPECT_EQ(Field(8, 1), " 3");
    // A rate already stated stays as it was written.
    EXPECT_EQ(Field(9, 1), "CS  0.2");
    EXPECT_EQ(G().ZoneNatVent[1], "Yes");
    EXPECT_EQ(G().ZoneDaylight[1], "No");
    EXPECT_EQ(G().ZoneLevel, 1);

    Field(4, 2) = "100";
    PrepareZoneForEditing(G(), 2);
    EXPECT_EQ(Field(4, 2), "100");

    G().UnitsFlag = 2;
    Field(4, 3) = "480";
    PrepareZoneForEditing(G(), 3);
    EXPECT_EQ(Field(4, 3), "480");
}

// The internal mass minimum judges a typed mass only: the mass the zone
// holds stays whatever it is, a typed one below the minimum or emptied is
// refused naming the box and the minimum in the project's units, and no
// default replaces it at OK.
TEST_F(ZonesTest, ATypedInternalMassIsJudgedNeverReplaced)
{
    LoadSample("Small-Office-IP.inp");
    struct Case {
        int units;
        const char* held;
        const char* typed;
        const char* refusal;  // the message's part; empty: taken
    };
    const Case cases[] = {
        {1, "10", "10", ""},
        {1, " 10", "10 ", ""},
        {1, "", "", ""},
        {1, "10", "100", ""},
        {1, "10", "99.9", "Zone Description, the internal floor mass box: \"99.9\" is below the minimum; a zone's "
                          "internal floor mass is at least 100 lbs/sq.ft."},
        {1, "10", "", "Zone Description, the internal floor mass box is empty; a zone's internal floor mass is at "
                      "least 100 lbs/sq.ft."},
        {1, "120", "0", "is below the minimum"},
        {2, "58.6", "58.6", ""},
        {2, "58.6", "488", ""},
        {2, "58.6", "487", "at least 488 kg/sq.m."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("held \"") + c.held + "\", typed \"" + c.typed + "\"");
        G().UnitsFlag = c.units;
        Field(4, 1) = c.held;
        PrepareZoneForEditing(G(), 1);
        EXPECT_EQ(Field(4, 1), c.held);
        ZoneDraft d = LoadDraft(G(), 1);
        d.f(kFieldMass) = c.typed;
        const std::vector<int> defaulted = ApplyAcceptanceDefaults(G(), d);
        EXPECT_EQ(std::count(defaulted.begin(), defaulted.end(), kFieldMass), 0);
        EXPECT_EQ(d.f(kFieldMass), c.typed);
        const DraftProblem p = CheckInternalMass(G(), d);
        if (*c.refusal == '\0') {
            EXPECT_FALSE(p) << p.message;
            ASSERT_FALSE(StoreDraft(G(), d));
            EXPECT_EQ(Field(4, 1), c.typed);
            continue;
        }
        ASSERT_TRUE(p);
        EXPECT_NE(p.message.find(c.refusal), std::string::npos) << p.message;
        EXPECT_EQ(p.field, kFieldMass);
        EXPECT_EQ(CheckDraft(G(), d, {}).message, p.message);
    }
}

TEST_F(ZonesTest, PendingHvacDefaultsGoToEachZoneItself)
{
    LoadSample("Small-Office-IP.inp");
    // Zone 2 runs a different system; zone 3 was accepted already.
    Field(20, 1) = "4";
    Field(20, 2) = "1";
    Field(27, 3) = "99";
    // Zones 1 and 2 as the sketch makes them: no efficiencies yet.
    for (int z = 1; z <= 2; ++z)
        for (int k = 26; k <= 30; ++k)
            Field(k, z) = "";
    for (int z = 1; z <= 5; ++z)
        G().ZoneDefaultsPending[static_cast<std::size_t>(z)] = z == 3 ? 0 : 1;
    PrepareZoneForEditing(G(), 1);
    // Each pending zone keeps its own system number in field 20.
    EXPECT_EQ(Field(20, 1), " 4");
    EXPECT_EQ(Field(20, 2), " 1");
    EXPECT_EQ(Field(27, 3), "99");  // accepted edits survive
    EXPECT_EQ(G().HvacSystemNumber, 4);
    EXPECT_NE(Field(27, 1), Field(27, 2));  // each zone got its own system's efficiency
    EXPECT_TRUE(dialogs.messages().empty());  // no water-cooled notice on this path
}

// The defaults a zone waits for fill only what is empty: what the file held
// or the user typed stays, in the zone opened and in every other.
TEST_F(ZonesTest, PendingHvacDefaultsNeverReplaceAValueTheZoneHolds)
{
    LoadSample("Small-Office-IP.inp");
    Field(27, 1) = "10.5";
    Field(29, 1) = "1999";
    Field(30, 1) = "77";
    Field(29, 4) = "2200";
    Field(30, 4) = "88";
    Field(27, 2) = "";
    Field(29, 2) = "";
    for (int z = 1; z <= 5; ++z)
        G().ZoneDefaultsPending[static_cast<std::size_t>(z)] = 1;
    PrepareZoneForEditing(G(), 1);
    EXPECT_EQ(Field(27, 1), "10.5");
    EXPECT_EQ(Field(29, 1), "1999");
    EXPECT_EQ(Field(30, 1), "77");
    EXPECT_EQ(Field(29, 4), "2200");
    EXPECT_EQ(Field(30, 4), "88");
    // Only the empty fields took the table's values.
    EXPECT_GT(TextValue(Field(27, 2)), 0);
    EXPECT_GT(TextValue(Field(29, 2)), 0);
}

TEST_F(ZonesTest, PeopleFollowFloorAreaAndProfilesReadOne)
{
    LoadSample("Small-Office-IP.inp");
    const float perPerson = G().AreaPerPersonDefault;
    ASSERT_GT(perPerson, 0);
    EXPECT_EQ(PeopleFollowArea(G(), "", "1000"), NumberTextTrimmed(CheckedRound(1000 / perPerson, 0)));
    EXPECT_EQ(PeopleFollowArea(G(), "0", "1000"), NumberTextTrimmed(CheckedRound(1000 / perPerson, 0)));
    EXPECT_EQ(PeopleFollowArea(G(), "10", "1000"), "10");
    EXPECT_EQ(ProfileFieldText(""), " 1 ");
    EXPECT_EQ(ProfileFieldText("0"), " 1 ");
    EXPECT_EQ(ProfileFieldText(" 4"), " 4");
    G().AreaPerPersonDefault = 0;  // no default: the text stays
    EXPECT_EQ(PeopleFollowArea(G(), "", "1000"), "");
}

// ---- Checks

namespace {

ZoneDraft GoodDraft(ProjectGlobals& g)
{
    PrepareZoneForEditing(g, 1);
    return LoadDraft(g, 1);
}

}  // namespace

TEST_F(ZonesTest, ChecksInOrderWithTheirMessages)
{
    LoadSample("Small-Office-IP.inp");
    const ZoneDraft good = GoodDraft(G());
    EXPECT_FALSE(CheckDraft(G(), good, {}));

    const struct {
        int row, column;
        const char* text;
        const char* message;
        const char* title;
        bool beep;
        std::vector<int> marked;
    } cases[] = {
        {2, kColSurfaceId, "Wall  99",
         "One of your wall ID numbers is not in the catalog.  Zone Description, the surface ID of surface row 2: "
         "\"Wall  99\".  Please double click the ID number and select the correct ID.",
         "Error", true, {kColSurfaceId}},
        {2, kColSurfaceId, "Wall  ",  // a label without its number
         "Zone Description, the surface ID of surface row 2: \"Wall\" is no construction ID; the cell takes the "
         "catalog's ID number, alone or after its kind (\"6\" or \"Wall  6\").  Please double click the ID number "
         "and select the correct ID; nothing was stored.",
         "Error", true, {kColSurfaceId}},
        // Texts whose last two characters read as another id.
        {2, kColSurfaceId, "1,5",
         "Zone Description, the surface ID of surface row 2: \"1,5\" is no construction ID; the cell takes the "
         "catalog's ID number, alone or after its kind (\"6\" or \"Wall  6\").  Please double click the ID number "
         "and select the correct ID; nothing was stored.",
         "Error", true, {kColSurfaceId}},
        {2, kColSurfaceId, "1e3",
         "Zone Description, the surface ID of surface row 2: \"1e3\" is no construction ID; the cell takes the "
         "catalog's ID number, alone or after its kind (\"6\" or \"Wall  6\").  Please double click the ID number "
         "and select the correct ID; nothing was stored.",
         "Error", true, {kColSurfaceId}},
        {8, kColSurfaceId, "30",  // a row typed past the surfaces
         "One of your wall ID numbers is not in the catalog.  Zone Description, the surface ID of surface row 8: "
         "\"30\".  Please double click the ID number and select the correct ID.",
         "Error", true, {kColSurfaceId}},
        {3, kColWindowId, " 7",
         "One of your window ID numbers is not in the catalog.  Zone Description, the window ID of surface row 3: "
         "\"7\".  Please double click the ID number and select the right ID.",
         "Error", true, {kColWindowId}},
        {2, kColShade, "0.5",
         "The shading has wrong values.  Zone Description, the exterior shade of surface row 2: \"0.5\".  Please "
         "check your input.",
         "Shading error", false,
         {kColShade}},
        {2, kColGlass, "192.1",
         "Your window area is larger than the wall area.  Zone Description, surface row 2: window area \"192.1\", "
         "wall area \"192\".  Please correct your input.",
         "Wall and window area conflict", false, {kColArea, kColGlass}},
        {2, kColGlass, "-5",
         "Your window area is negative.  Zone Description, surface row 2: window area \"-5\".  Please correct your "
         "input.",
         "Wall and window area conflict", false, {kColGlass}},
        {2, kColOrientation, "40000",
         "Zone Description, the orientation of surface row 2: \"40000\" is too large for the surface table (at "
         "most 32767).  Please correct it; nothing was stored.",
         "Error", true,
         {kColOrientation}},
        // Kept in single precision, 1E+10 needs eleven columns of the file.
        {2, kColSlope, "9999999999",
         "Zone Description, the slope of surface row 2: \"9999999999\" has more digits than the 10 columns of its "
         "field in the project file hold.  Please correct it; nothing was stored.",
         "Error", true, {kColSlope}},
        {2, kColReflectance, "9999999999",
         "Zone Description, the ground reflectance of surface row 2: \"9999999999\" has more digits than the 10 "
         "columns of its field in the project file hold.  Please correct it; nothing was stored.",
         "Error", true, {kColReflectance}},
        {2, kColArea, "9999999999",
         "Zone Description, the area of surface row 2: \"9999999999\" has more digits than the 10 columns of its "
         "field in the project file hold.  Please correct it; nothing was stored.",
         "Error", true, {kColArea}},
        {2, kColSill, "99999", "", "", false, {}},  // fits, and comes back from SI
        {0, kFieldKey, "",
         "Zone Description, the Zone No. box is empty; a zone needs its number (\"1-1\" until now).  Please enter "
         "one; nothing was stored.",
         "Error", true, {}},
        {0, kFieldName, "  ",
         "Zone Description, the Zone Name box is empty; a zone needs its name (\"North Office\" until now).  Please "
         "enter one; nothing was stored.",
         "Error", true, {}},
    };
    for (const auto& c : cases) {
        ZoneDraft d = good;
        (c.row == 0 ? d.f(c.column) : d.cell(c.row, c.column)) = c.text;
        const DraftProblem p = CheckDraft(G(), d, {});
        if (*c.message == '\0') {
            EXPECT_FALSE(p) << c.text << ": " << p.message;
            continue;
        }
        ASSERT_EQ(p.kind, DraftProblem::Kind::Refused) << c.text;
        EXPECT_EQ(p.message, c.message) << c.text;
        EXPECT_EQ(p.title, c.title) << c.text;
        EXPECT_EQ(p.style, kExclamation) << c.text;
        EXPECT_EQ(p.beep, c.beep) << c.text;
        EXPECT_EQ(p.row, c.row) << c.text;
        EXPECT_EQ(p.columns, c.marked) << c.text;
    }

    // Glass equal to the surface area passes.
    ZoneDraft equal = good;
    equal.cell(2, kColGlass) = "192";
    EXPECT_FALSE(CheckDraft(G(), equal, {}));

    // No shade on the first row: a zone without surfaces, nothing checked.
    ZoneDraft bare = good;
    bare.cell(1, kColShade) = "";
    bare.cell(2, kColSurfaceId) = "Wall  99";
    EXPECT_FALSE(CheckDraft(G(), bare, {}));
}

TEST_F(ZonesTest, GlassFractionsAskOnceAndConvert)
{
    LoadSample("Small-Office-IP.inp");
    ZoneDraft d = GoodDraft(G());
    d.cell(2, kColArea) = "200";
    d.cell(2, kColGlass) = "0.25";
    d.cell(3, kColArea) = "50";
    d.cell(3, kColGlass) = "0.4";
    const DraftProblem p = CheckDraft(G(), d, {2, 3});
    ASSERT_EQ(p.kind, DraftProblem::Kind::AskFraction);
    EXPECT_EQ(p.row, 2);
    EXPECT_EQ(p.title, "Window area alert");
    EXPECT_EQ(p.style, 4 + kExclamation);
    EXPECT_EQ(CheckDraft(G(), d, {3}).row, 3);  // only a row the user gave is asked about
    EXPECT_FALSE(CheckDraft(G(), d, {}));       // none given, or answered No once

    ZoneDraft one = d;
    ConvertGlassFractions(one, {3});
    EXPECT_EQ(one.cell(2, kColGlass), "0.25");  // not the user's: left as it is
    EXPECT_EQ(one.cell(3, kColGlass), " 20");
    ConvertGlassFractions(d, {2, 3});
    EXPECT_EQ(d.cell(2, kColGlass), " 50");
    EXPECT_EQ(d.cell(3, kColGlass), " 20");
    EXPECT_EQ(d.cell(1, kColGlass), " 480");
}

// ---- Store

TEST_F(ZonesTest, StoreWritesTheDraftAndMarksTheZone)
{
    LoadSample("Small-Office-IP.inp");
    G().TypeValue2[static_cast<std::size_t>(G().BuildingType)] = 2;
    G().SketchChangeCount = 1;
    G().WindowSizerApplied = 1;
    ZoneDraft d = GoodDraft(G());
    d.f(13) = "1.1";
    d.f(4) = "";
    d.f(11) = "";
    d.f(14) = "";
    d.f(9) = "PA20";
    d.natVent = "";
    d.economizer = "";
    d.cell(4, kColOrientation) = "45";  // a roof row, pitched: it faces a way
    d.cell(4, kColSlope) = "30";
    d.cell(1, kColSurfaceId) = "Door  11";
    d.cell(1, kColOrientation) = "45.5";
    d.cell(2, kColOrientation) = "44.5";
    d.cell(3, kColExposure) = " 76 BG6+";
    d.cell(3, kColWindowId) = "";  // no window: the rows after it are stored too
    d.cell(5, kColSlope) = "12";
    int surfaces = 0;
    for (int r = 1; r <= kSurfaceRows; ++r)
        surfaces += IsBlankText(d.cell(r, kColSurfaceId)) ? 0 : 1;
    ASSERT_LT(surfaces, 7);
    // A new surface below blank rows: the blank rows are no surfaces, so it
    // follows the last one.
    d.cell(8, kColSurfaceId) = "Wall  6";
    d.cell(8, kColArea) = "30";
    ASSERT_FALSE(StoreDraft(G(), d));

    EXPECT_EQ(Field(13, 1), "1.1");
    EXPECT_EQ(Field(4, 1), "");  // a mass is judged at OK, never defaulted
    EXPECT_EQ(Field(11, 1), " 2");
    EXPECT_EQ(Field(14, 1), " 1 ");
    EXPECT_EQ(Field(9, 1), "PA 20");
    EXPECT_EQ(G().ZoneFieldChanged[13][1], 1);
    EXPECT_EQ(G().ZoneFieldChanged[2][1], 0);
    EXPECT_EQ(G().ZoneNatVent[1], "No");
    EXPECT_EQ(G().ZoneEconomizer[1], "");
    EXPECT_EQ(G().SurfaceIds[1][1], 11);
    EXPECT_EQ(G().SurfaceOrientations[1][1], 46);
    EXPECT_EQ(G().SurfaceOrientations[1][2], 44);
    EXPECT_EQ(G().SurfaceExposures[1][3], 76);
    EXPECT_EQ(G().SurfaceGlazingIds[1][3], 0);
    EXPECT_EQ(G().SurfaceOrientations[1][4], 45);
    EXPECT_EQ(G().SurfaceSlopes[1][5], 12.0f);
    const auto next = static_cast<std::size_t>(surfaces + 1);
    EXPECT_EQ(G().SurfaceIds[1][next], 6);
    EXPECT_EQ(G().SurfaceAreas[1][next], 30.0f);
    EXPECT_EQ(G().ZoneSurfaceCount[1], surfaces + 1);
    for (std::size_t r = next + 1; r <= 8; ++r) {
        EXPECT_EQ(G().SurfaceIds[1][r], 0) << r;
        EXPECT_EQ(G().SurfaceAreas[1][r], 0.0f) << r;
    }
    EXPECT_EQ(G().ZoneDone[1], 1);
    EXPECT_EQ(G().ZoneListed[1], 1);
    EXPECT_EQ(G().ZoneDefaultsPending[1], 0);
    EXPECT_EQ(G().ZoneGlazingSized[1], 1);
    EXPECT_EQ(G().WindowSizerApplied, 0);
    EXPECT_EQ(G().ZoneAreas[1], 1600.0f);
    EXPECT_EQ(G().ZoneAreaPerPerson[1], 200.0f);
}

TEST_F(ZonesTest, DaylightingRefusalStoresNothing)
{
    LoadSample("Small-Office-IP.inp");
    ZoneDraft d = GoodDraft(G());
    const std::string before = Field(13, 1);
    d.daylight = "Yes";
    d.f(24) = "0";
    d.f(13) = "9";
    d.cell(1, kColSlope) = "45";
    const DraftProblem p = StoreDraft(G(), d);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.message,
              "Zone Description, the daylighting depth box: \"0\".  Daylighting depth or target footcandles cannot be 0 "
              "if daylight is used.  Please correct your input.");
    EXPECT_EQ(p.field, 24);
    EXPECT_EQ(Field(13, 1), before);
    EXPECT_EQ(G().SurfaceSlopes[1][1], 90.0f);

    d.daylight = "No";
    d.f(25) = "0";
    EXPECT_FALSE(StoreDraft(G(), d));
    EXPECT_EQ(Field(13, 1), "9");
}

// A row's kind is the kind of the construction the shipped catalogs put at
// its id, so that picking a wall construction for a west wall leaves the
// wall facing west at OK (a roof row would be turned to face up).
TEST_F(ZonesTest, ARowsKindFollowsTheShippedCatalog)
{
    for (const char* file : {"ENV-Clim-1.txt", "ENV-Clim-5.txt"}) {
        const auto path = std::filesystem::path(KORVELT_DATA_DIR) / "Bldg-Prop" / file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::string line;
        for (int i = 0; i < 4; ++i)
            std::getline(in, line);
        for (int id = 1; id <= 15; ++id) {
            ASSERT_TRUE(std::getline(in, line)) << path;
            const std::string what = line.substr(1, line.find('"', 1) - 1);
            const std::string kind = SurfaceIdText(G(), id).substr(0, 4);
            const std::string expected = what.rfind("Roof", 0) == 0    ? "Roof"
                                         : what.rfind("Wall", 0) == 0  ? "Wall"
                                         : what.rfind("Floor", 0) == 0 ? "Floo"
                                         : what.rfind("Slab", 0) == 0  ? "Slab"
                                                                       : "Door";
            // The nonswinging door stays "Other": a "Door" row takes the
            // door defaults over what its file holds.
            EXPECT_EQ(kind, id == 12 ? "Othe" : expected) << id << " " << what;
        }
    }

    LoadSample("Small-Office-IP.inp");
    ZoneDraft d = GoodDraft(G());
    int west = 0;
    for (int r = 1; r <= kSurfaceRows && west == 0; ++r)
        if (TrimBlanks(d.cell(r, kColOrientation)) == "270")
            west = r;
    ASSERT_NE(west, 0);
    d.cell(west, kColSurfaceId) = SurfaceIdText(G(), 4);  // "Wall above grade, mass"
    ASSERT_FALSE(StoreDraft(G(), d));
    EXPECT_EQ(G().SurfaceIds[1][static_cast<std::size_t>(west)], 4);
    EXPECT_EQ(G().SurfaceOrientations[1][static_cast<std::size_t>(west)], 270);
}
