// State of the load calculation that lives for the whole run: run constants
// of the set-up pass, per-surface and per-zone values, the current hour's
// sums, and the day, month and year accumulators that the reports read.
// Tables are 1-based like the engine storage; element 0 is never used.
#pragma once

#include "engine/driver/storage.h"

#include <array>
#include <string>

namespace tavo {

// The eleven load components in their fixed order (index 1..11).
enum LoadComponent {
    kRoof = 1,
    kWalls,
    kWindowConduction,
    kWindowSolar,
    kLightsEquipment,
    kPeopleSensible,
    kPeopleLatent,
    kOutdoorAirSensible,
    kOutdoorAirLatent,
    kInfiltrationSensible,
    kInfiltrationLatent,
};
// Sums over zones are kept in double, so that no zone's place in the file
// moves their last bit.
using Components = Slots<double, 11>;

// Run constants prepared by the set-up pass.
struct RunConstants {
    int detailFlag = 0;
    float comfortLowF = 68.0f;
    float comfortHighF = 79.0f;
    int comfortShownLow = 0;   // comfort band in whole report units
    int comfortShownHigh = 0;
    Slots<int, 4> wallOrientations{};
    int startMonth = 1;
    int coldestMonth = 1;
    float groundMeanF = 0.0f;
    float groundAmplitude = 0.0f;
    float designIndoorF = 72.0f;   // from the first hour on: mean zone air temperature of the last hour
    float meanCoolingEfficiency = 0.0f;
    float elecPrice = 0.0f;
    float gasPricePerMBtu = 0.0f;
    float peopleSensible = 250.0f;  // Btu/h per person
    float peopleLatent = 200.0f;
    float fanDivisor = 4131.4f;
    // Building totals of the set-up pass.
    double totalZoneArea = 0.0;
    double grossWallArea = 0.0;     // above-grade surfaces
    double grossWindowArea = 0.0;
    float wallInsulationCost = 0.0f;
    float glazingCost = 0.0f;
    float designLoadSum = 0.0f;
    // Emission factors [fuel gas/oil/coal][on-site CO2, SO2, NOx, plant CO2, SO2, NOx];
    // converted to metric tonnes once for SI reports.
    std::array<std::array<float, 6>, 3> emissionFactors{{
        {0.061f, 0.0000004171f, 0.0001069f, 0.000515f, 0.000000003521f, 0.000000903f},
        {0.0799f, 0.0005756f, 0.00009254f, 0.00078f, 0.0000056f, 0.000000903f},
        {0.1008f, 0.0006384f, 0.0000861f, 0.00115f, 0.000007283f, 0.000000903f},
    }};
    int clockHour = 0;  // time of day read by the set-up pass for report headings
    int clockMinute = 0;
};

// A surface's part of its zone's sums of the hour (and their totals).
struct SurfaceSums {
    double opaqueGain = 0, roofGain = 0, glassTransmitted = 0, glassAbsorbedConducted = 0, glassSolar = 0,
           insideSurfaceTA = 0, surfaceTA = 0, daylightFc = 0;
    SurfaceSums& operator+=(const SurfaceSums& o)
    {
        opaqueGain += o.opaqueGain;
        roofGain += o.roofGain;
        glassTransmitted += o.glassTransmitted;
        glassAbsorbedConducted += o.glassAbsorbedConducted;
        glassSolar += o.glassSolar;
        insideSurfaceTA += o.insideSurfaceTA;
        surfaceTA += o.surfaceTA;
        daylightFc += o.daylightFc;
        return *this;
    }
};

// Per-surface values kept across hours.
struct SurfaceState {
    float cosAzimuth = 0.0f;
    float sinAzimuth = 0.0f;
    float glassInwardFraction = 0.0f;
    float exposureFactorA = 0.0f;   // ground reflectance for solar gains
    float exposureFactorB = 0.0f;   // ground reflectance for daylight
    float solAirMean = 0.0f;
    Slots<float, 24> solAirHistory{};
    SurfaceSums hourPart;  // this hour's part of the zone's sums
};

// One extreme-day snapshot table (hot or cold day), per hour of day.
struct ExtremeDay {
    Slots<float, 24> outdoorDb{};
    Slots<Slots<float, 24>, MaxZones> air{};
    Slots<Slots<float, 24>, MaxZones> meanSurface{};
    Slots<Slots<float, 24>, MaxZones> operative{};
    Slots<Slots<float, 24>, MaxZones> relHumidity{};
};

enum ComfortCounter { kHoursBelow = 1, kHoursWithin, kHoursAbove, kDegreeHoursBelow, kDegreeHoursAbove };

struct ZoneState {
    // Set-up values.
    float volume = 0.0f;
    float opaqueUA = 0.0f;
    float glassUA = 0.0f;
    float shgcArea = 0.0f;
    float meanShgc = 0.0f;
    float exteriorWallArea = 0.0f;
    float surfaceSum = 0.0f;
    float areaS = 0.0f;
    float areaW = 0.0f;
    float enclosureArea = 0.0f;
    float interiorArea = 0.0f;
    float daylitFraction = 0.0f;
    float supplyTempF = 0.0f;
    float heatingSupplyF = 0.0f;
    float heatingEfficiency = 0.0f;
    float massCapacity = 0.0f;
    float capacitance = 0.0f;
    // The mass over one hour at a steady air temperature: it passes
    // massConductance x (mass - air) to the air, and the share
    // massRadiantToAir of the radiant heat it absorbed within the hour
    // (the exact solution of its equation, so stable at any capacity).
    float massConductance = 0.0f;
    float massRadiantToAir = 0.0f;
    float infiltrationCfm = 0.0f;
    float economizerLimitF = 0.0f;
    int firstSurface = 1;
    int lastSurface = 0;
    // Profile slots (index into the stored values; 0 = none) by type 1..7.
    Slots<int, 7> profile{};
    float convectiveShare = 0.2f;   // lamp-type split of the electric gain
    float radiantShare = 0.8f;

    // State carried from hour to hour.
    float airTemp = 0.0f;
    float massTemp = 0.0f;
    float dewPoint = 0.0f;
    float moisture = 0.0f;
    float relHumidity = 0.0f;
    float operativeTemp = 0.0f;
    float meanSurfaceTemp = 0.0f;
    float outdoorAirCfm = 0.0f;
    // Air that entered the zone straight (ventilation, outdoor air or an
    // economiser or evaporative cooler without the coil) in the hour, and
    // the temperature it came in at.
    float directCfm = 0.0f;
    float directSourceF = 0.0f;

    // Design and peak records (report section IV and the plant breakdown).
    float designCoolingLoad = 0.0f;
    float maxSupplyCfm = 0.0f;
    float peakCoolingLoad = 0.0f;
    float peakHeatingLoad = -1.0f;
    float peakHeatingWithOA = 0.0f;
    float heatingCfm = 0.0f;
    float sensibleRatio = 0.0f;
    float envelopeShare = 0.0f;
    float freeCoolingHours = 0.0f;
    float gainPeakHigh = 0.0f;
    float gainPeakLow = 0.0f;

    // The hour's sums of the surface pass.
    float opaqueGain = 0.0f;
    float roofGain = 0.0f;
    float glassTransmitted = 0.0f;
    float glassAbsorbedConducted = 0.0f;
    float glassSolar = 0.0f;
    float insideSurfaceTA = 0.0f;
    float surfaceTA = 0.0f;
    // The same sums (and the daylight), added in double from each surface's
    // part in the zone's fixed order of surfaces; the fields above take them
    // when the zone's surfaces are done.
    SurfaceSums surfaceSums;
    float daylightFc = 0.0f;

    // The hour's results, kept per zone.
    float totalLoad = 0.0f;
    float sensibleLoad = 0.0f;
    Components components{};

    // The month's comfort counters, weighted by the day weight.
    Slots<float, 5> comfort{};

    // Moisture balance values kept from the last hour without heating
    // (diagnostic file only).
    float dryAirMass = 0.0f;
    float balanceHumidityRatio = 0.0f;
};

// The current zone's moisture balance of the hour, formed only for the
// diagnostic file.
struct MoistureBalance {
    float moisture = 0.0f;      // lb, with the hour's three terms (not in heating hours)
    float infiltration = 0.0f;  // lb
    float people = 0.0f;
    float air = 0.0f;
    float density = 0.0f;       // lb per cu.ft. at the start of the hour
    float airCfm = 0.0f;
};

// Values of the current hour (and of the zone being computed).
struct HourState {
    int hourOfDay = 0;
    int dayOfMonth = 0;
    int hourSlot = 0;
    int skipMonthNow = 0;
    float groundDay = 0.0f;
    float humidityDensity = 0.0f;
    float infiltrationFactor = 0.0f;
    float evapSupplyF = 0.0f;
    float hotWaterRiseF = 0.0f;
    float outsideFilmR = 0.0f;
    float glassFilmR = 0.0f;
    float glassInwardShare = 0.0f;
    Slots<int, 4> orientationDirectPeak{};
    Slots<int, 4> orientationDiffusePeak{};

    // Building sums of the hour.
    double heatingInput = 0.0;       // kBtu/h
    double coolingKw = 0.0;
    double lightingKw = 0.0;
    double receptacleKw = 0.0;
    double waterHeatingInput = 0.0;  // kBtu/h
    double coolingLoad = 0.0;        // Btu/h, sum of positive zone loads
    double heatingLoad = 0.0;        // Btu/h, sum of negative zone loads
    double heatingLoadWithOA = 0.0;
    double heatingPerCop = 0.0;
    double fanKw = 0.0;
    double supplyCfm = 0.0;
    double electricDemand = 0.0;     // kW
    double gasDemand = 0.0;          // kBtu/h
    double lightsEquipKw = 0.0;
    Components components{};

    // Current zone's values (read by the hourly lines).
    float coolingSetpointF = 0.0f;
    float heatingSetpointF = 0.0f;
    float floatTempF = 0.0f;
    float zoneLatentLoad = 0.0f;
    float natVentCfm = 0.0f;
    float lightsEquipKwZone = 0.0f;
    float electricGain = 0.0f;
    float peopleSensible = 0.0f;
    float peopleLatent = 0.0f;
    float evapDewPointF = 0.0f;
    float infiltrationFlow = 0.0f;
    float convectiveGain = 0.0f;     // every convective gain, infiltration included
    float internalConvective = 0.0f; // the convective part of people, lights and equipment
    float airGain = 0.0f;            // heat the air passes on at its first temperature of the hour
    float airConductance = 0.0f;     // Btu/h F: how much less it passes on for each degree it rises
    float previousAirTemp = 0.0f;
    float previousMassTemp = 0.0f;
    float airCfm = 0.0f;
    float supplyCfmZone = 0.0f;
    float lastEnthalpy = 0.0f;
    // The zone's air at its new dew point (the hour's last psychrometric evaluation).
    float zoneHumidityRatio = 0.0f;
    float zoneSpecificVolume = 0.0f;
    float zoneEnthalpy = 0.0f;
    MoistureBalance moistureBalance;
};

// Month accumulators: cleared by the first hour of each month.
struct MonthState {
    int month = 0;                   // month of the previous hourly call
    int quarter = 1;
    float dayWeightMillionth = 0.0f; // day weight / 1e6 for the year components
    double heatingLoad = 0.0;        // Btu, positive
    double heatingPerCop = 0.0;      // Btu
    double waterHeating = 0.0;       // kBtu
    double coolingLoad = 0.0;        // Btu
    double coolingKwh = 0.0;
    double lightsReceptaclesKwh = 0.0;
    double fanKwh = 0.0;
    double usefulSolar = 0.0;        // Btu
    double peakElectric = 0.0;       // kW
    double peakGas = 0.0;            // kBtu/h
    double fanHours = 0.0;
    double fullLoadCoolingHours = 0.0;
    double hvacElectricity = 0.0;    // kWh, not weighted by the day weight
    double hvacFuel = 0.0;           // kBtu, not weighted
    // Reset by the end of the month (set-up starts the sum at the mean efficiency).
    double afternoonEffSum = 0.0;
    int afternoonEffCount = 0;
    int hourlyCalls = 0;
};

// Year accumulators: cleared only by the set-up pass.
struct YearState {
    double daylightSavingsKwh = 0.0;
    double lightingKwh = 0.0;
    double receptacleKwh = 0.0;
    double coolingKwh = 0.0;
    double coolingCost = 0.0;
    double heatingSite = 0.0;        // MBtu
    double heatingSource = 0.0;
    double heatingCost = 0.0;
    double waterSite = 0.0;
    double waterSource = 0.0;
    double waterCost = 0.0;
    Components coolingComponents{};  // MBtu
    Components heatingComponents{};
    // Seasonal hourly profiles [hour][quantity 1..4][quarter 1..4].
    Slots<Slots<Slots<double, 4>, 4>, 24> seasonal{};

    // Peak cooling record.
    float peakCoolingLoad = 0.0f;    // Btu/h
    float peakCoolingDb = 0.0f;
    Components peakCoolingComponents{};  // kBtu/h
    int peakCoolingNewFlag = 0;
    float centralPlantCooling = 0.0f;
    float heatingLoadAtLowestDb = 0.0f;
    float peakElectric = 0.0f;
    float peakGas = 0.0f;
};

// Day profiles and the peak days captured by the end of the day.
struct DayState {
    Slots<float, 24> electric1{}, electric2{};
    Slots<float, 24> gas1{}, gas2{};
    Slots<float, 24> summerElectric{}, summerGas{};
    Slots<float, 24> winterElectric{}, winterGas{};
    int summerCapture = 0;
    int winterCapture = 0;
};

} // namespace tavo
