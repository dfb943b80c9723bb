/*
 * Checks the project globals that MakeStartupGlobals builds: their start-up texts and flags, the
 * sizes of their tables, the profile tables picked by type number, and how ScopedGlobals swaps the
 * one shared instance that Globals() returns. The first three tests each build their own copy; the
 * last goes through Globals() and checks that the instance in place before the scope is back after
 * it.
 */
#include "gui/project/globals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvelt;

TEST(ProjectGlobals, StartupValues)
{
    const auto g = MakeStartupGlobals();
    EXPECT_EQ(g->ProjectFilePath, "New_Project.inp");
    EXPECT_EQ(g->OutputFileName, "Output results not yet saved");
    EXPECT_EQ(g->FreshProject, 1);
    EXPECT_EQ(g->FreshSketch, 1);
    EXPECT_EQ(g->ProjectHasFile, 0);
    EXPECT_EQ(g->WeeksPerMonth, 4);
    // UnitsIndex is a zero-based index and UnitsFlag one-based: with the flag at 1 for I-P, the
    // index is 0.
    EXPECT_EQ(g->UnitsIndex, g->UnitsFlag - 1);
    EXPECT_EQ(g->CurrentState, "Alabama");
    EXPECT_EQ(g->CurrentCity, "Albertville Muni AP");
    EXPECT_EQ(g->ClimateZone, "1");
    EXPECT_EQ(g->CatalogReload[1], 1);
    EXPECT_EQ(g->CatalogReload[2], 1);
    EXPECT_EQ(g->UnitsNames[1], "IP");
    EXPECT_EQ(g->UnitsNames[2], "SI");
    EXPECT_EQ(g->EnergyCodeNames[0], "Energy code not selected. Do this before proceeding.");
    EXPECT_EQ(g->EnergyCodeNames[3], "189.1-2017 (Green Buildings)");
    EXPECT_EQ(g->DayTypeLabels[2], "\"Sat\"");
    // The quotes count: "\"Sat\"" is five characters, so each day-type label keeps its quotes.
    EXPECT_EQ(g->DayTypeLabels[1].size(), 5u);
    for (int i = 4; i <= 11; ++i) {
        // Weather labels 4 to 11 are padded to ten characters, as "Solar:    " shows.
        EXPECT_EQ(g->WeatherLineLabels[static_cast<std::size_t>(i)].size(), 10u) << i;
    }
    EXPECT_EQ(g->WeatherLineLabels[10], "Solar:    ");
    EXPECT_EQ(g->SketchRows, 60);
    EXPECT_EQ(g->SketchColumns, 90);
    EXPECT_FLOAT_EQ(g->PiValue, 3.14159265f);
    EXPECT_EQ(g->CrLf, "\r\n");
    EXPECT_EQ(g->SeparatorLine, std::string(129, '='));
    EXPECT_EQ(g->GroundCoverNames[76], "BG6+");
    EXPECT_EQ(g->SurfaceKindNames[4], "Wall");
    EXPECT_EQ(g->SurfaceKindNames[12], "Other");
    EXPECT_TRUE(g->ProjectRecord[1].empty());
    EXPECT_EQ(g->ZoneCount, 0);
}

TEST(ProjectGlobals, Capacities)
{
    const auto g = MakeStartupGlobals();
    // Sizes are one more than the highest index the tables use: WallIds holds 51 slots, so ids 1
    // to 50 fit.
    EXPECT_EQ(g->ProjectRecord.size(), 21u);
    EXPECT_EQ(g->EconomicsRecord.size(), 12u);
    EXPECT_EQ(g->DemandStepKw.size(), 4u);
    EXPECT_EQ(g->WeatherLines.size(), 13u);
    EXPECT_EQ(g->WallIds.size(), 51u);
    EXPECT_EQ(g->WindowCosts.size(), 51u);
    EXPECT_EQ(g->ZoneTable.size(), 71u);
    EXPECT_EQ(g->ZoneTable[0].size(), 101u);
    EXPECT_EQ(g->ZoneFieldChanged.size(), 31u);
    EXPECT_EQ(g->SurfaceAreas.size(), 101u);
    EXPECT_EQ(g->SurfaceAreas[0].size(), 34u);
    EXPECT_EQ(g->ZoneElevWindowFraction[0].size(), 6u);
    EXPECT_EQ(g->LevelFloors.size(), 99u);
    EXPECT_EQ(g->BuildingTypeNames.size(), 51u);
    EXPECT_EQ(g->TypeValue2.size(), 41u);
    EXPECT_EQ(g->OccupancyProfileHours.size(), 4u);
    EXPECT_EQ(g->OccupancyProfileHours[0].size(), 13u);
    EXPECT_EQ(g->ThermostatProfileUsed.size(), 21u);
    // IndexFits takes 0 to size-1 only: 50 fits in 51 slots, while 51 and -1 do not.
    EXPECT_TRUE(IndexFits(g->WallIds, 50));
    EXPECT_FALSE(IndexFits(g->WallIds, 51));  // an id above 50 cannot be kept
    EXPECT_FALSE(IndexFits(g->WallIds, -1));
}

TEST(ProjectGlobals, ProfileTablesByType)
{
    const auto g = MakeStartupGlobals();
    // Type numbers 1 to 7 pick the tables: 1 occupancy, 3 lighting, 6 cooling and 7 heating
    // thermostat; 0 and 8 throw out_of_range.
    EXPECT_EQ(&g->ProfileNames(1), &g->OccupancyProfileNames);
    EXPECT_EQ(&g->ProfileNames(7), &g->HeatingStatProfileNames);
    EXPECT_EQ(&g->ProfileHours(6), &g->CoolingStatProfileHours);
    EXPECT_EQ(&g->ProfileDefaults(3), &g->LightingProfileDefaults);
    EXPECT_THROW(g->ProfileNames(0), std::out_of_range);
    EXPECT_THROW(g->ProfileHours(8), std::out_of_range);
}

TEST(ProjectGlobals, OneInstanceAndFreshCopies)
{
    ProjectGlobals& before = Globals();
    {
        // While it lives, Globals() returns its fresh instance, so the writes below leave the
        // earlier instance untouched.
        ScopedGlobals scoped;
        EXPECT_EQ(&Globals(), &*scoped);
        Globals().ZoneCount = 12;
        Globals().ZoneTable[2][12] = "Office";
        EXPECT_EQ(scoped->ZoneTable[2][12], "Office");
        EXPECT_EQ(before.ZoneTable[2][12], "");
        // RestoreStartupValues resets the instance in place, bringing ZoneCount back to 0 and
        // emptying zone texts.
        RestoreStartupValues(Globals());
        EXPECT_EQ(Globals().ZoneCount, 0);
        EXPECT_TRUE(Globals().ZoneTable[2][12].empty());
    }
    EXPECT_EQ(&Globals(), &before);
}
