#include "projtestenv.h"

#include "gui/project/buildingtypes.h"
#include "gui/project/loaders.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <gtest/gtest.h>

#include <map>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// The zone editor's boxes as a test sees them: setting a box stores into
// the zone table of CurrentZone, as the editor's change handling does.
class FakeBoxes final : public ZoneEditorBoxes {
public:
    explicit FakeBoxes(ProjectGlobals& g) : g_(g) {}
    std::string boxText(int k) const override { return g_.ZoneTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(g_.CurrentZone)]; }
    void setBoxText(int k, const std::string& text) override
    {
        ++sets[k];
        g_.ZoneTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(g_.CurrentZone)] = text;
    }
    std::map<int, int> sets;

private:
    ProjectGlobals& g_;
};

int LoaderErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const FileError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(Loaders, MissingReferenceFilesRaiseFileNotFound)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    g.ClimateZone = "7 B";
    EXPECT_EQ(LoaderErrorOf([&] { LoadEnvelopeDefaults(g); }), err::FileNotFound);
    std::filesystem::remove(env.dir() / "profiles/Schedules-Tavo2020.txt");
    EXPECT_EQ(LoaderErrorOf([&] { LoadSchedules(g); }), err::FileNotFound);
    std::filesystem::remove(env.dir() / "Codes/HVAC-Eff-gb.txt");
    g.EnergyCode = 3;
    g.CurrentZone = 1;
    FakeBoxes boxes(g);
    int system = 4;
    int notice = 0;
    EXPECT_EQ(LoaderErrorOf([&] { LoadHvacDefaults(g, system, 1, notice, boxes); }), err::FileNotFound);
    CloseAllChannels();
}

TEST(Loaders, EnvelopeDefaultsOfOneClimateZoneDoNotLeakIntoTheNext)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    g.EnergyCode = 1;
    g.BuildingType = 12;
    g.ClimateZone = "4 A";
    LoadEnvelopeDefaults(g);
    EXPECT_EQ(g.WallDescriptions[20], "Z4 opaque 20");
    EXPECT_EQ(g.WallDescriptions[21], "");  // only rows 1..20 reach the library
    EXPECT_EQ(g.WallIds[25], " 25");
    EXPECT_EQ(g.WallSolarAbs[1], "0.7");
    EXPECT_EQ(g.WallSolarAbs[4], "0.75");
    EXPECT_EQ(g.WindowDescriptions[6], "Z4 window 6");
    EXPECT_EQ(g.WindowDaylightTrans[1], " .9");  // coefficient .8: capped at .9
    EXPECT_EQ(g.WindowDaylightTrans[2], " .5");  // 1.25 x .4 above the file's .3
    EXPECT_EQ(g.ZoneEconomizer[50], "Yes");

    g.ClimateZone = "5";
    LoadEnvelopeDefaults(g);
    EXPECT_EQ(g.WindowDescriptions[3], "Z5 window 3");
    EXPECT_EQ(g.WindowDescriptions[4], "");
    EXPECT_EQ(g.WindowDescriptions[6], "");
    EXPECT_EQ(g.WallDescriptions[5], "");
    EXPECT_EQ(g.ZoneEconomizer[1], "No");

    g.ClimateZone = "3";
    g.UnitsFlag = 2;
    g.EnergyCode = 3;
    g.BuildingType = 39;  // semiheated
    LoadEnvelopeDefaults(g);
    EXPECT_EQ(g.WallSolarAbs[1], "0.45");
    // U(code 3, semiheated) = .03 + .002 + .008 = .04 -> x 5.6782628 = .227
    EXPECT_EQ(g.WallUFactors[1], "  .227");
    EXPECT_EQ(g.WallCosts[1], " 11.84");  // 1.1 $/sq ft
}

TEST(Loaders, HvacDefaultsFillTheZoneEditorBoxes)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    WaterCooledNoticeCount() = 0;
    g.UnitsFlag = 1;
    g.EnergyCode = 1;
    g.CurrentZone = 2;
    g.ZoneTable[21][2] = " 1";  // gas heating
    g.ZoneTable[28][2] = " .83";
    FakeBoxes boxes(g);
    int system = 3;
    int notice = 1;
    LoadHvacDefaults(g, system, 2, notice, boxes);
    EXPECT_EQ(g.HvacSystemNumber, 3);
    EXPECT_EQ(g.ZoneTable[20][2], " 3");
    EXPECT_EQ(g.ZoneTable[26][2], " 1.3");
    EXPECT_EQ(g.ZoneTable[27][2], " 13");
    EXPECT_EQ(g.ZoneTable[28][2], " .83");
    EXPECT_EQ(g.ZoneTable[29][2], "1200");
    EXPECT_EQ(g.ZoneTable[30][2], " 44.4");
    EXPECT_EQ(g.ZoneFieldChanged[29][2], 1);
    EXPECT_EQ(g.ZoneFieldChanged[28][2], 0);  // unchanged text
    EXPECT_EQ(g.ZoneFieldInFocus, 20);
    EXPECT_TRUE(env.dialogs().messages().empty());  // system 3 is not water cooled

    system = 1;
    LoadHvacDefaults(g, system, 2, notice, boxes);
    ASSERT_EQ(env.dialogs().messages().size(), 1u);
    EXPECT_NE(env.dialogs().messages()[0].text.indexOf("(SEER)"), -1);
    system = 7;
    LoadHvacDefaults(g, system, 2, notice, boxes);
    EXPECT_EQ(env.dialogs().messages().size(), 1u);  // once per program run

    // From the zone list: no notice; system 4 with a first cost of 10.
    WaterCooledNoticeCount() = 0;
    notice = 0;
    system = 4;
    g.UnitsFlag = 2;
    LoadHvacDefaults(g, system, 2, notice, boxes);
    EXPECT_EQ(env.dialogs().messages().size(), 1u);
    EXPECT_EQ(g.ZoneTable[26][2], " 253");
    EXPECT_EQ(g.ZoneTable[27][2], " 3.4");
    EXPECT_EQ(g.ZoneTable[29][2], "210");
    EXPECT_EQ(g.ZoneTable[30][2], "  8.4");

    // A system number without a record changes no box.
    boxes.sets.clear();
    system = 0;
    LoadHvacDefaults(g, system, 2, notice, boxes);
    EXPECT_TRUE(boxes.sets.empty());
}

TEST(Loaders, SchedulesFillOnlyEmptyProfiles)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    g.UnitsFlag = 2;
    g.ProfileHours(1)[1][2] = "own weekday line";
    LoadSchedules(g);
    EXPECT_EQ(g.ScheduleTypeNames[11], "Laboratory");
    EXPECT_EQ(g.ProfileTypeNames[6], "SUMMER THERMOSTAT PROFILES");
    EXPECT_EQ(g.ProfileHours(1)[1][2], "own weekday line");
    EXPECT_EQ(g.ProfileHours(1)[2][2], g.ProfileDefaults(1)[2][2]);
    // 78 F -> 25.56 -> 26 C; 77 F -> 25 C; 99 (off) -> 37 C as the library gives it
    EXPECT_EQ(g.ProfileDefaults(6)[1][1].substr(24, 4), "  26");
    EXPECT_EQ(g.ProfileDefaults(6)[1][3].substr(24, 4), "  25");
    EXPECT_EQ(g.ProfileDefaults(1)[1][1].size(), 96u);
    EXPECT_EQ(g.ProfileDefaults(1)[1][1].substr(24, 8), "  10  20");
}

// A profile the opened file does not name holds the library's hours in the
// file's units, whatever the session loaded before: a session begun in SI
// that opens an I-P project, then picks a building type naming such a
// profile, must not get its thermostat hours in degrees C.
TEST(Loaders, AnOpenedProjectsUnnamedProfilesHoldTheLibraryInItsUnits)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    g.UnitsFlag = 2;
    LoadSchedules(g);
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    ASSERT_EQ(g.UnitsFlag, 1);
    int unnamed = 0;
    for (int t = 1; t <= 7; ++t)
        for (int p = 1; p <= 12; ++p)
            if (g.ProfileNames(t)[p].empty()) {
                ++unnamed;
                for (int d = 1; d <= 3; ++d)
                    EXPECT_EQ(g.ProfileHours(t)[d][p], LibraryHours(g, t, d, p)) << "type " << t << " profile " << p;
            }
    EXPECT_GT(unnamed, 0);
}

TEST(Loaders, EuiBenchmarks)
{
    auto g = MakeStartupGlobals();
    g->BuildingType = 3;
    g->ProjectEui = 87;
    GetEuiBenchmarks(*g);
    EXPECT_EQ(g->EuiWithinBenchmark, 1);
    g->UnitsFlag = 2;
    g->ProjectEui = 989;
    GetEuiBenchmarks(*g);
    EXPECT_EQ(g->EuiWithinBenchmark, 0);
    g->UnitsFlag = 1;
    g->BuildingType = 12;
    g->TypeEui1[12] = 51.6f;
    g->ProjectEui = 52;
    GetEuiBenchmarks(*g);
    EXPECT_EQ(g->EuiWithinBenchmark, 1);
}

TEST(BuildingTypes, TableAndOneRecord)
{
    ProjectEnv env;
    ProjectGlobals& g = env.g();
    ReadBuildingTypeTable(g);
    EXPECT_EQ(g.BuildingTypeNames[1], "Type 01");
    EXPECT_EQ(g.BuildingTypeNames[7], "Type 07, test");
    EXPECT_EQ(g.BuildingTypeNames[40], "Type 40");
    EXPECT_FLOAT_EQ(g.TypeEui1[40], 80);
    EXPECT_FLOAT_EQ(g.TypeValue10[5], 0.06f);  // a rate, not rounded to a whole number
    EXPECT_FLOAT_EQ(g.LampValues[9], 1.4f);
    EXPECT_FLOAT_EQ(TypeSplits().type26[1], 3);
    EXPECT_FLOAT_EQ(TypeSplits().type26[2], 40);
    EXPECT_FLOAT_EQ(TypeSplits().type26[3], 40);
    EXPECT_FLOAT_EQ(g.TypeDefaultValues[6], 45);  // type 40's values are left
    EXPECT_TRUE(ReadBuildingTypeRecord(g, 12, 2));
    EXPECT_FLOAT_EQ(g.TypeDefaultValues[6], 25);
    EXPECT_EQ(g.TypeValue2[12], 3);
    EXPECT_FALSE(ReadBuildingTypeRecord(g, 41, 2));
    std::filesystem::remove(env.dir() / "Codes/BType2020-Defaults.txt");
    EXPECT_FALSE(ReadBuildingTypeRecord(g, 12, 2));
    EXPECT_FLOAT_EQ(g.TypeDefaultValues[6], 25);
}
