// The engine's shared storage: everything more than one routine of the
// engine needs, held for the whole run in one EngineStorage that the main
// program owns and passes by reference. Every table has a fixed size.
//
// Indexing: tables are 1-based as the engine counts (zone 1..98, surface
// 1..400, month 1..12, hour 1..24, day type 1..3); element 0 of a Slots
// array is never used. Texts are held blank-padded to their fixed width.
// Quantities are I-P unless said otherwise.
#pragma once

#include "engine/driver/engfile.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavo {

// A 1-based table of N entries.
template <class T, std::size_t N>
using Slots = std::array<T, N + 1>;

inline constexpr int MaxZones = 98;
inline constexpr int MaxSurfaces = 400;
inline constexpr int MaxAssemblies = 20;     // wall and roof assemblies
inline constexpr int MaxWindowTypes = 20;
inline constexpr int ProfileTypes = 7;
inline constexpr int MaxProfiles = 15;       // profile numbers 1..15 per type
inline constexpr int ProfilesPerType = 12;   // profile lines read per type
inline constexpr int MaxDemandSteps = 30;
inline constexpr int MaxHvacSystems = 20;
inline constexpr int HeatingTypes = 5;
inline constexpr int LightShelfRows = 19;
inline constexpr int LineWidth = 132;

inline constexpr std::array<const char*, 12> MonthNames = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
inline constexpr const char* AmText = "A.M.";
inline constexpr const char* PmText = "P.M.";
inline constexpr char TabChar = '\t';
inline constexpr char FormFeed = '\f';
inline constexpr std::array<const char*, 4> SectionKeywords = {"WALL", "WIND", "PROF", "ZONE"};
// The eight input section names, each padded to 25 columns.
inline constexpr std::array<const char*, 8> InputSectionNames = {
    "Weather Data             ", "Economics Parameters     ", "KW Demand Rate Schedule  ",
    "Wall and Roof Assemblies ", "Window Assemblies        ", "Use Profiles Data        ",
    "Zone Descriptions        ", "Daylighting Data Base    "};

struct EngineRunOptions {
    std::int32_t runType = 0;          // 1 = input check only
    std::int32_t weatherFileType = 0;  // 0 generated; 1 EPW; 2, 3, 4 other recorded layouts
    std::int32_t jan1Weekday = 0;      // 1 Sunday .. 7 Saturday
    std::int32_t firstDay = 0;
    std::int32_t lastDay = 0;
    std::int32_t hourlyOutput = 0;     // 1 = write the hourly files
    std::int16_t energyCode = 0;
    Slots<std::int16_t, 12> simulateMonth{}; // 1 = simulated, 0 = skipped
    float comfortLower = 0.0f;         // user's units (F or C)
    float comfortUpper = 0.0f;
};

struct RunDateValue {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
};

struct ProjectText {
    std::string location = std::string(50, ' ');
    std::string scheme = std::string(8, ' ');
    std::string buildingType = std::string(20, ' ');
    std::string projectName = std::string(54, ' ');
    std::string description = std::string(54, ' ');
    std::string designPhase = std::string(54, ' ');
    Slots<std::string, 7> profileTypeTitles{}; // 42 columns each; monitor echo only
};

struct BuildingData {
    float occupiedDays = 0.0f;
    float annualHolidays = 0.0f;
    float floorArea = 0.0f;          // sq ft
    float constructionCost = 0.0f;
    float constructionYear = 0.0f;
    float referenceYear = 0.0f;      // year of the run date
};

struct MonthlyWeatherStats {
    Slots<float, 12> meanDb{};       // F
    Slots<float, 12> meanDp{};       // F
    Slots<float, 12> dbStd{};
    Slots<float, 12> dpStd{};
    Slots<float, 12> maxDb{};
    Slots<float, 12> maxDbStd{};
    Slots<float, 12> wind{};         // as written in the project file
    Slots<float, 12> solar{};        // as written in the project file
    Slots<std::string, 8> rowLabels{}; // 16 columns each, file order
};

struct SiteData {
    float latitude = 0.0f;
    float longitude = 0.0f;
    float stdMeridian = 0.0f;
    std::int32_t dayLimit = 31;
    float elevation = 0.0f;          // ft
    Slots<float, 3> designTemps{};   // summer dry bulb, summer wet bulb, winter dry bulb
    std::int32_t designTempsLine = 0; // line of Tavo$.inp that gave them
    std::string stationId = std::string(8, ' ');
    float longitudeCorrection = 0.0f; // hours; set by the driver (reduced in double, one rounding)
};

struct EconomicParams {
    float economicLife = 0.0f;
    float mechanicalLife = 0.0f;
    float solarLife = 0.0f;
    float discountRate = 0.0f;
    float costEscalation = 0.0f;
    float elecCost = 0.0f;
    float elecEscalation = 0.0f;
    float gasCost = 0.0f;
    float gasEscalation = 0.0f;
    float waterCost = 0.0f;
    float waterEscalation = 0.0f;
};

struct DemandRates {
    std::int32_t steps = 0;
    Slots<float, MaxDemandSteps> kwLimit{};
    Slots<float, MaxDemandSteps> costPerKw{};
    Slots<float, 6> extra{};         // three pairs, always 0
};

struct WallAssemblies {
    Slots<std::int16_t, MaxAssemblies> id{};
    Slots<float, MaxAssemblies> uFactor{};
    Slots<float, MaxAssemblies> decrementFactor{};
    Slots<float, MaxAssemblies> solarAbs{};
    Slots<float, MaxAssemblies> timeLag{};     // whole hours
    Slots<float, MaxAssemblies> insulationCost{};
    Slots<std::string, MaxAssemblies> description{}; // 34 columns
    std::int32_t recordsRead = 0;
};

struct WindowTypes {
    Slots<std::int16_t, MaxWindowTypes> id{};
    Slots<float, MaxWindowTypes> uFactor{};
    Slots<float, MaxWindowTypes> shgc{};
    Slots<float, MaxWindowTypes> emissivity{};  // at most 0.84
    Slots<float, MaxWindowTypes> cost{};
    Slots<float, MaxWindowTypes> daylightTrans{};
    Slots<std::string, MaxWindowTypes> description{}; // 34 columns
    std::int32_t recordsRead = 0;
};

struct UseProfiles {
    // Profile number of the k-th profile line of each type; 99 after the last.
    Slots<Slots<std::int16_t, MaxProfiles>, ProfileTypes> numbers{};
    // values[type][profile number][hour 1..24][day type 1..3]
    Slots<Slots<Slots<Slots<float, 3>, 24>, MaxProfiles>, ProfileTypes> values{};
    // Name of the k-th profile line (42 columns); monitor echo only.
    Slots<Slots<std::string, MaxProfiles>, ProfileTypes> names{};
};

// The number names a profile of `type` that was read: values are kept by
// number, 1 to MaxProfiles.
inline bool profileKnown(const UseProfiles& p, int type, int number)
{
    if (number < 1 || number > MaxProfiles)
        return false;
    const auto& numbers = p.numbers[static_cast<std::size_t>(type)];
    for (int k = 1; k <= ProfilesPerType; ++k)
        if (numbers[static_cast<std::size_t>(k)] == number)
            return true;
    return false;
}

struct Zone {
    std::string numberText = std::string(132, ' '); // "Zone No." line from column 11
    std::int16_t level = 0;
    std::int16_t zoneOnLevel = 0;
    std::string name = std::string(20, ' ');
    float floorArea = 0.0f;          // sq ft
    float internalMass = 0.0f;       // lb per sq ft
    // Raw inputs: people, hot water per person (gal), outside-air rate, lighting W per sq ft.
    Slots<float, 4> rawInputs{};

    // Derived loads: people, hot water, outside air, lighting kW.
    Slots<float, 4> loads{};
    std::string oaBasis = "   ";     // "CP ", "CS ", "PA " or blank
    std::int32_t oaPerFlow = 0;
    // occupancy, hot water, lighting, receptacle, fan, cooling stat, heating stat
    Slots<std::int16_t, 7> profiles{};
    std::int16_t lightingType = 0;
    float lightingCost = 0.0f;       // $ per sq ft
    float receptacleKw = 0.0f;
    std::int16_t hvacType = 0;       // 1..20
    std::int16_t heatingType = 0;    // 1..5
    char natVent = ' ';
    float airflowPerArea = 0.0f;     // CFM per sq ft
    float infiltration = 0.0f;
    char daylighting = ' ';
    float daylitDepth = 0.0f;        // ft
    float targetIllum = 0.0f;        // foot-candles
    char economizer = ' ';
    float staticPressure = 0.0f;     // in. of water; 0 = table value
    float coolingEff = 0.0f;         // SEER; 0 = table value
    float heatingEff = 0.0f;         // COP
    float firstCost = 0.0f;
    float maintenanceCost = 0.0f;
    std::int32_t floors = 0;         // from the building matrix
    float roomHeight = 0.0f;         // ft, from the building matrix
    std::int16_t lastSurface = 0;
};

// A zone the load calculation can size: floors and a room height from the
// building matrix, and a floor area.
inline bool zoneHasGeometry(const Zone& z) { return z.floors >= 1 && z.roomHeight > 0.0f && z.floorArea > 0.0f; }

struct Surface {
    std::int16_t assemblyId = 0;
    float area = 0.0f;               // gross, sq ft
    float orientation = 0.0f;        // degrees from north
    float exposure = 0.0f;
    Slots<float, 3> shadeValue{};
    Slots<char, 3> shadeCode{' ', ' ', ' ', ' '};
    std::int16_t glassId = 0;
    float windowArea = 0.0f;         // sq ft
    float sinSlope = 0.0f;
    float cosSlope = 0.0f;
    char swb = ' ';
    std::int16_t blindCode = 0;      // 5 = light shelf
    float diffuseTrans = 0.0f;
    float sillHeight = 0.0f;
    float windowTop = 0.0f;
    float groundRefl = 0.0f;
    char daylightCode = ' ';         // ' ', 'H' or 'L'
    float tShade = 0.0f;
    float tShadeCopy = 0.0f;
    float shelfCoef = 0.0f;
    float shelfGlassTrans = 0.0f;
    float shadeTransAbove1 = 0.0f;
};

struct HvacSystem {
    float staticPressure = 0.0f;     // in. of water
    float coolingSeer = 0.0f;
    float systemTemp = 0.0f;         // F
    float firstCost = 0.0f;
    float maintenanceCost = 0.0f;
    std::int32_t heatingType = 0;    // built-in heating type
    float heatingEff = 0.0f;
    std::string name = std::string(54, ' ');
    std::string heater = std::string(16, ' ');
};

struct HeatingFuelData {
    Slots<float, HeatingTypes> heatingEff{};  // field 1
    Slots<float, 20> efficiencyFactor{};      // field 2, rows 1..5 used
    Slots<float, 20> supplyTemp{};            // field 3, rows 1..5 used
};

struct LightShelfData {
    Slots<std::string, LightShelfRows> labels{};  // 8 columns
    Slots<float, LightShelfRows> key1{};
    Slots<float, LightShelfRows> key2{};
    // values[row][column 1..6][table 1..3]; column 6 is 0
    Slots<Slots<Slots<float, 3>, 6>, LightShelfRows> values{};
};

struct HourWeather {
    float dryBulb = 0.0f;
    float wetBulb = 0.0f;
    float dewPoint = 0.0f;
    float pressure = 0.0f;           // inHg
    float humidityRatio = 0.0f;
    float enthalpy = 0.0f;
    float specificVolume = 0.0f;
    float relHumidity = 0.0f;        // percent
    float wind = 0.0f;               // mph
    std::int32_t hourOfDay = 0;
    float sinAlt = 0.0f;
    float cosAlt = 0.0f;
    float tanAlt = 0.0f;
    float altitudeDeg = 0.0f;
    float azimuthDeg = 0.0f;
    float sinAzm = 0.0f;
    float cosAzm = 0.0f;
    float directNormal = 0.0f;       // Btu/h sq ft
    float totalHorizontal = 0.0f;
    float diffuseHorizontal = 0.0f;
    float cloudCover = 0.0f;         // fraction
    float dailyMeanDb = 0.0f;
    std::int32_t dayRank = 0;
    std::int32_t night = 0;
    std::int32_t dayOfYear = 0;
    std::int32_t dayOfMonth = 0;
};

struct HourlyDbExtremes {
    Slots<float, 24> high{};
    Slots<float, 24> low{};
};

struct YearPeakDb {
    float minDb = 0.0f;              // lowest dry bulb without building cooling load
    std::int32_t minDay = 0;
    std::int32_t minMonth = 0;
    std::int32_t minMonthCopy = 0;
    std::int32_t minHour = 0;        // 12-hour clock
    std::string minAmPm = "    ";
    float minDbCopy = 0.0f;
    float heatingLoadWithOa = 0.0f;
    Slots<float, 11> components{};   // / 1000
    std::int32_t newRecord = 0;
    std::int32_t peakCoolDay = 0;
    std::int32_t peakCoolMonth = 0;
    std::int32_t peakCoolHour = 0;
    std::string peakCoolAmPm = "    ";
};

// A zone's sensible heat over the simulated hours (Btu, each hour counted
// once): what entered the air and the mass from the gains, through the
// envelope and with the air exchanged, what the system took in (negative:
// removed), and what the air and the mass stored. The first four add up to
// the last: the zone's balance neither makes nor loses heat.
struct ZoneLedger {
    double gains = 0.0;        // lights, equipment, people, solar through the glass
    double conduction = 0.0;   // opaque surfaces and glass conduction
    double airExchange = 0.0;  // infiltration, outdoor air, free cooling
    double system = 0.0;
    double stored = 0.0;
};

struct EngineStorage {
    EngineRunOptions options;
    std::int32_t pageNumber = 1;
    std::int32_t projectYear = 0;
    std::int32_t dayOfWeek = 0;
    RunDateValue runDate;
    std::string reportUnits = "  ";  // "SI" for SI reports
    std::int32_t zonesRead = 0;
    std::int32_t inputErrorCount = 0;
    float dayWeight = 1.0f;          // DAYWT
    // The weather-sequence seed of the project header, made non-positive;
    // the input reader starts the pseudo-random sequence with it.
    double weatherSeed = 0.0;

    ProjectText text;
    BuildingData building;
    MonthlyWeatherStats stats;
    SiteData site;
    EconomicParams economics;
    DemandRates demand;
    WallAssemblies walls;
    WindowTypes windows;
    UseProfiles profiles;
    Slots<Zone, MaxZones> zones{};
    Slots<Surface, MaxSurfaces> surfaces{};
    Slots<HvacSystem, MaxHvacSystems> hvac{};
    HeatingFuelData fuel;
    LightShelfData lightShelf;

    HourWeather weather;
    HourlyDbExtremes dbExtremes;
    YearPeakDb yearPeak;
    Slots<ZoneLedger, MaxZones> zoneLedgers{};  // kept by the load calculation

    // The run's open files (units of the main program).
    EngineFiles files;
};

} // namespace tavo
