#pragma once
// Names for the numbers the project tables are indexed by. Each value is the
// number the project file, the tables and the engine already use, so a name
// can replace a literal without changing what is stored.
namespace korvelt {

// Elements of StepDone: the workflow steps a project has completed.
namespace Step {
enum : int {
    BuildingType = 1,  // building type chosen in the project information
    Location = 2,      // location applied from the weather form
    Economics = 3,     // economic parameters accepted
    Sketch = 4,        // sketch opened
    Zones = 5,         // zone list closed after the zones were described
    EnergyCode = 6,    // energy code chosen
};
}

// EnergyCode values.
namespace CodeNumber {
enum : int { None = 0, Ashrae2010 = 1, Ashrae2019 = 2, Green189 = 3 };
}

// UnitsFlag values.
namespace Units {
enum : int { IP = 1, SI = 2 };
}

// RunType and LastRunType values.
namespace Run {
enum : int { None = 0, InputCheck = 1, WithHvac = 3, Passive = 4 };
}

// Elements of ProjectRecord, in project-file order; 12 and 13 are kept
// beside the file's lines.
namespace ProjectField {
enum : int {
    BuildingType = 0, Name = 1, Description = 2, Location = 3, DesignStage = 4, SchemeNumber = 5,
    ConstructionYear = 6, Orientation = 7, FloorArea = 8, ConstructionCost = 9, OccupiedDays = 10,
    Holidays = 11, ClimateZone = 12, CodeText = 13,
};
}

// Elements of EconomicsRecord, in project-file order; 11 holds a copy of
// the demand-charge flag.
namespace EconField {
enum : int {
    EconomicLife = 0, MechanicalLife = 1, SolarLife = 2, DiscountRate = 3, CostEscalation = 4,
    ElectricCost = 5, ElectricEscalation = 6, GasCost = 7, GasEscalation = 8, WaterCost = 9,
    WaterEscalation = 10, DemandFlag = 11,
};
}

// Profile types 1..7 (ProjectGlobals::ProfileNames and the engine's use
// profiles).
namespace Profile {
enum : int {
    Occupancy = 1, HotWater = 2, Lighting = 3, Receptacle = 4, Fan = 5, CoolingStat = 6, HeatingStat = 7,
};
}

// Field numbers of ZoneTable(field, zone): 1..21 are the zone's labelled
// lines (10 is not used), 22..30 the fixed lines that follow them.
namespace ZoneField {
enum : int {
    Number = 1, Name = 2, FloorArea = 3, InternalMass = 4, People = 5, OccupancyProfile = 6,
    HotWaterPerPerson = 7, HotWaterProfile = 8, OutdoorAir = 9, LampType = 11, LightingCost = 12,
    LightingPower = 13, LightingProfile = 14, Receptacle = 15, ReceptacleProfile = 16, FanProfile = 17,
    CoolingStat = 18, HeatingStat = 19, HvacType = 20, HeatingType = 21, AirPerArea = 22,
    InfiltrationRate = 23, DaylightDepth = 24, TargetIlluminance = 25, StaticPressure = 26, CoolingSeer = 27,
    HeatingCop = 28, FirstCost = 29, MaintenanceCost = 30,
};
}

}  // namespace korvelt
