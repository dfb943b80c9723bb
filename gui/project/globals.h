#pragma once
// The project tables: one building project held in memory, read and written
// directly by every window, the project reader and the project writers.
// Most project values are texts exactly as they stand after the ten-character
// label of their project-file line, in the project's units; numbers are taken
// from them with TextValue when needed.
//
// Every table has a fixed capacity; element 0 is unused unless a comment
// says otherwise, so a table of 12 months uses [1..12]. Two-dimensional
// tables are indexed [first][second] in the order the comment gives. A step
// that would store outside a table is skipped (see IndexFits).
//
// Texts are Windows-1252 bytes. Integers of the tables are held as int (the
// values they take fit in 16 bits); single-precision values are float.
#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "gui/project/whoset.h"

namespace korvelt {

inline constexpr int kMaxZones = 100;        // zones 1..100
inline constexpr int kMaxSurfaces = 33;      // surface rows 1..33 per zone
inline constexpr int kLibraryRows = 50;      // construction / window ids 0..50
inline constexpr int kProfileTypes = 7;      // profile types 1..7
inline constexpr int kProfilesPerType = 12;  // profiles 1..12 per type
inline constexpr int kDayTypes = 3;          // 1 "M-F", 2 "Sat", 3 "Sun"
inline constexpr int kZoneFields = 70;       // zone fields 1..70 (1..30 used)
inline constexpr int kEditorFields = 30;     // zone editor boxes 1..30
inline constexpr int kBuildingTypes = 40;    // building types 1..40
inline constexpr int kMaxLevels = 98;        // sketch levels

template <typename T, std::size_t N>
using Table = std::array<T, N>;
template <typename T, std::size_t N, std::size_t M>
using Table2 = std::array<std::array<T, M>, N>;

using TextTable12 = Table<std::string, 13>;                   // (0..12)
using ProfileHoursTable = Table2<std::string, 4, 13>;         // (day type 0..3, profile 0..12)
using ZoneSurfaceInts = Table2<int, kMaxZones + 1, kMaxSurfaces + 1>;      // (zone, row)
using ZoneSurfaceFloats = Table2<float, kMaxZones + 1, kMaxSurfaces + 1>;  // (zone, row)
using ZoneSurfaceTexts = Table2<std::string, kMaxZones + 1, kMaxSurfaces + 1>;
using LibraryTexts = Table<std::string, kLibraryRows + 1>;    // (row 0..50)

// True when index i lies within table t.
template <typename A>
constexpr bool IndexFits(const A& t, long long i)
{
    return i >= 0 && static_cast<unsigned long long>(i) < t.size();
}

struct ProjectGlobals {
    // Start-up values: the program-wide values and every start-up value of
    // the tables; all else "" and 0. AppDir is taken from the program folder.
    ProjectGlobals();

    // ---- 1. Program-wide values (set at start-up, never cleared)
    std::string AppDir;  // program folder as a system text, no trailing separator
    std::string CrLf = "\r\n";
    std::string QuoteChar = "\"";
    Table<std::string, 3> UnitsNames;        // (1) "IP", (2) "SI"
    Table<std::string, 4> EnergyCodeNames;   // (0..3), element 0 used
    Table<int, 6> EnergyCodeColors;          // (0..3) as 0x00BBGGRR
    Table<std::string, 13> WeatherLineLabels;  // (4..11)
    Table<std::string, 4> DayTypeLabels;     // (1..3) "\"M-F\"", "\"Sat\"", "\"Sun\""
    int SketchRows = 60;
    int SketchColumns = 90;
    float PiValue = 3.14159265358979f;

    // ---- 2. Project identity, files and saved state
    // Paths (and OutputFileName, ProjectFileName) are UTF-8 as the system
    // gives them; ProjectCaptionName is caption text like every other.
    std::string ProjectFilePath;
    std::string PrevProjectPath;
    std::string LoadedProjectPath;
    std::string ProjectCaptionName;
    std::string ProjectTitle;
    int ProjectHasFile = 0;
    // The file a save last wrote and the units it wrote it in: while that
    // file is the one in hand, a later save keeps its units (UnitsOfFileInHand).
    std::string SavedFilePath;
    int SavedFileUnits = 0;
    int InputSaved = 0;
    int OutputSaved = 0;
    int ResultsUnsaved = 0;
    int ResultsLoaded = 0;
    std::string OutputFileName;
    // The project a reopened result set came from, for that set's displays
    // while the working listing is the set's (ResultsFromSet 1; a run clears
    // it). The project's own code and building type stay as they are.
    int ResultsFromSet = 0;
    int ResultsEnergyCode = 0;
    int ResultsBuildingType = 0;
    std::string ResultsCodeCaption;
    int FreshProject = 1;
    int FreshSketch = 1;
    int ProjectEstablished = 0;

    // ---- 3. Units, run header and run state
    int UnitsFlag = 1;   // 1 I-P, 2 SI
    int UnitsIndex = 0;  // always UnitsFlag - 1
    std::string WeatherSeed;
    int WeeksPerMonth = 4;
    int RunType = 0;     // 3 HVAC run, 4 passive run, 0 none pending
    int HourlyOutput = 0;
    int RecordedWeatherChosen = 0;

    // ---- 4. Project records
    Table<std::string, 21> ProjectRecord;   // (0..11) project lines, 12 climate zone, 13 code name
    int BuildingType = 0;                   // 1..40
    int EnergyCode = 0;                     // 0 none, 1 90.1-2010, 2 90.1-2019, 3 189.1-2017
    std::string OrientationText;
    float BuildingRotation = 0;
    float SketchFloorArea = 0;
    float BuildingFloorArea = 0;
    // Who set each value the user can set (the floor area, each zone's area,
    // people and picked fields, the economics), kept beside the project file.
    WhoSet WhoSetRecord;
    std::string CurrentState;
    std::string CurrentCity;
    std::string CityKey;
    std::string LocationState;
    Table<std::string, 12> EconomicsRecord;  // (0..10) economics lines, 11 "DemCharge " text
    std::string DemandCharge;
    int DemandStepCount = 0;
    Table<std::string, 4> DemandStepKw;      // (1..3)
    Table<std::string, 4> DemandStepCost;    // (1..3)
    // What the last building-type pick in this session gave (zone fields
    // 4..30, 31 the natural-ventilation and 32 the daylighting switch; the
    // economics lines 0..10 and 11 the demand-charge flag). Who set each
    // value is WhoSetRecord's.
    struct PickedDefaults {
        bool set = false;
        Table<std::string, 33> zone;
        Table<std::string, 12> economics;
        bool operator==(const PickedDefaults&) const = default;
    };
    PickedDefaults TypePicked;

    // ---- 5. Location and weather
    Table<std::string, 13> WeatherLines;     // (1..3) station lines, (4..11) statistic values
    float HeatingDegreeDays = 0;
    float CoolingDegreeDays = 0;
    std::string HddText;
    // The WEATHER line's text after "CLzone=" as read ("  7  "): written
    // back while it still names ClimateZone, so that a save keeps its bytes.
    std::string ClimateZoneText;
    std::string CddText;
    float StationLatitude = 0;
    std::string ClimateZone;
    Table<std::string, 4> DesignTemps;       // (1) summer DB, (2) summer WB, (3) winter DB
    int DesignTempsValid = 0;
    // WeatherStatistics: monthly tables (1..12) split from WeatherLines 4..11
    TextTable12 MonthDbAve, MonthDbStd, MonthDbMax, MonthMaxStd, MonthDpAve, MonthDpStd, MonthSolar,
        MonthWind;
    int WeatherEntered = 0;
    int WeatherFromProjectInfo = 0;

    // ---- 6. Construction libraries (row = construction id 0..50)
    Table<int, kLibraryRows + 1> WallRowUsed{};
    LibraryTexts WallIds, WallDescriptions, WallUFactors, WallSolarAbs, WallTimeLags, WallDecrements, WallCosts;
    Table<int, kLibraryRows + 1> WindowRowUsed{};
    LibraryTexts WindowIds, WindowDescriptions, WindowUFactors, WindowShgcs, WindowEmissivities,
        WindowDaylightTrans, WindowCosts;
    int WallLibraryEdited = 0;
    int WindowLibraryEdited = 0;
    Table<int, 3> CatalogReload{};            // (1) walls, (2) windows
    // The economiser switch the project's envelope load gave every zone
    // ("Yes" or "No"), which a zone the sketch adds takes; "" before a load.
    std::string EnvelopeEconomizer;

    // ---- 7. Schedule profiles (ProjectProfiles), types 1..7
    TextTable12 OccupancyProfileNames, HotWaterProfileNames, LightingProfileNames, ReceptacleProfileNames,
        FanProfileNames, CoolingStatProfileNames, HeatingStatProfileNames;
    ProfileHoursTable OccupancyProfileHours, HotWaterProfileHours, LightingProfileHours,
        ReceptacleProfileHours, FanProfileHours, CoolingStatProfileHours, HeatingStatProfileHours;
    Table<int, kProfileTypes + 1> ProfileTypeChanged{};
    Table<int, 21> ThermostatProfileUsed{};
    // The names / hours table of profile type t (1..7).
    TextTable12& ProfileNames(int t);
    const TextTable12& ProfileNames(int t) const;
    ProfileHoursTable& ProfileHours(int t);
    const ProfileHoursTable& ProfileHours(int t) const;

    // ---- 8. Zones
    int ZoneCount = 0;
    int CurrentZone = 0;
    Table<std::string, kMaxZones + 1> ZoneFileIds;   // zone key "level-number"; "" = no zone
    Table<std::string, kMaxZones + 1> ZoneLabels;
    Table<float, kMaxZones + 1> ZoneAreas{};
    Table<float, kMaxZones + 1> ZoneAreaPerPerson{};
    int ZoneLevel = 0;
    Table<std::string, kMaxZones + 1> ZoneNatVent, ZoneDaylight, ZoneEconomizer;
    int DaylightingUsed = 0;
    Table<int, kMaxZones + 1> ZoneListed{};
    Table<int, kMaxZones + 1> ZoneDone{};
    int HvacSystemNumber = 0;
    Table2<std::string, kZoneFields + 1, kMaxZones + 1> ZoneTable;        // (field, zone)
    Table2<int, kEditorFields + 1, kMaxZones + 1> ZoneFieldChanged{};     // (field, zone)
    // 1 once the zone's switch was clicked in the zone editor; for the copy tools.
    Table<int, kMaxZones + 1> ZoneNatVentChanged{}, ZoneDaylightChanged{}, ZoneEconomizerChanged{};

    // ---- 9. Zone surfaces (ZoneSurfaceTable), (zone, row 1..ZoneSurfaceCount(zone))
    Table<int, kMaxZones + 1> ZoneSurfaceCount{};
    ZoneSurfaceInts SurfaceIds{};
    ZoneSurfaceFloats SurfaceAreas{};
    ZoneSurfaceInts SurfaceOrientations{};
    ZoneSurfaceInts SurfaceExposures{};
    ZoneSurfaceTexts SurfaceShades;
    ZoneSurfaceInts SurfaceGlazingIds{};
    ZoneSurfaceFloats SurfaceGlassAreas{};
    ZoneSurfaceFloats SurfaceSlopes{};
    ZoneSurfaceTexts SurfaceSwb;
    ZoneSurfaceInts SurfaceBlinds{};
    ZoneSurfaceFloats SurfaceDiffuseTrans{};
    ZoneSurfaceFloats SurfaceSillHeights{};
    ZoneSurfaceFloats SurfaceGlazingTops{};
    ZoneSurfaceFloats SurfaceGroundRefl{};

    // ---- 10. Elevation values; elevation 0 north, 1 east, 2 south, 3 west, 4 roof
    int ElevationIndex = 0;
    Table2<float, kMaxZones + 1, 6> ZoneElevWindowFraction{};  // (zone, elevation 0..5)
    Table2<float, kMaxZones + 1, 6> ZoneElevPfGround{};
    Table2<float, kMaxZones + 1, 6> ZoneElevPfUpper{};
    Table<float, 5> ElevPfGround{};       // (0..4)
    Table<float, 5> ElevPfUpper{};
    Table<float, 5> SizerWindowPercent{};
    Table<float, 5> SizerPfGround{};
    Table<float, 5> SizerPfUpper{};
    int WindowSizerApplied = 0;
    // Per elevation, the boxes the sizer's Saves of this sketch visit typed
    // (1): while WindowSizerApplied is 1 the conversion gives the walls the
    // percentage, the ground-floor and the upper PF only where typed.
    Table<int, 5> SizerTypedWindow{};
    Table<int, 5> SizerTypedPfGround{};
    Table<int, 5> SizerTypedPfUpper{};
    Table<float, 5> SizerWindowInput{};     // the sizer's starting values, which its Cancel restores
    Table<float, 5> SizerPfGroundSaved{};
    Table<float, 5> SizerPfUpperSaved{};
    Table<float, 6> ElevWindowFraction{};   // (0..4) the sizer's current fraction per elevation

    // ---- 11. Sketch
    int LevelCount = 0;
    Table<float, kMaxLevels + 1> LevelFloors{};
    Table<float, kMaxLevels + 1> LevelRoomHeights{};
    int CurrentLevel = 0;

    // ---- 12. Building-type defaults (TypeDefaultTables)
    Table<std::string, 51> BuildingTypeNames;        // (1..40)
    Table<float, 21> TypeDefaultValues{};            // values (1..19) of one type record
    Table<float, 51> TypeEui1{};
    Table<float, 51> TypeEui2{};
    Table<float, kBuildingTypes + 1> TypeValueLine2{};
    Table<int, kBuildingTypes + 1> TypeValue2{};
    Table<float, kBuildingTypes + 1> TypeValue10{};  // outdoor-air rate, cfm/ft2: a fraction, so not rounded
    Table<float, kBuildingTypes + 1> TypeValue12{};
    Table2<float, kBuildingTypes + 1, 4> TypeValues13to15{};  // (type, energy code 1..3)
    Table<int, 10> LampNumbers{};                    // (1..9)
    Table<float, 10> LampValues{};
    float AreaPerPersonDefault = 0;

    // ---- 13. Change and workflow flags
    Table<int, 7> StepDone{};          // (1..6)
    Table<int, 8> ZoneFileStaleA{};    // per profile type (1..7)
    Table<int, 8> ZoneFileStaleB{};    // (1) wall catalog, (2) window catalog opened from the zone editor
    int SketchChangeCount = 0;
    int Resketched = 0;
    int EnvelopeDefaultsLoaded = 0;

    // ---- 14. Further shared values
    // Run settings
    std::string EvaluationYear;
    Table<std::string, 3> RunPeriod;   // see the run window
    int Jan1Weekday = 0;               // 1 Sunday .. 7 Saturday
    Table<std::string, 13> SkippedMonths;
    int SkippedMonthCount = 0;
    float ComfortLowerLimit = 0;
    float ComfortUpperLimit = 0;
    int LastRunType = 0;
    // Recorded weather for the run
    int WeatherFileFormat = 0;         // 1 EPW, 2 WYEC2, 3 Custom, 4 IWEC
    std::string RecordedWeatherPath;   // the user's file (UTF-8) that temp/tavo$.tmy copies
    int WeatherFileConfirmed = 0;
    double EpwLatitude = 0;
    double EpwLongitude = 0;
    double EpwTimeZone = 0;
    float EpwElevation = 0;            // ft
    // Dialog hand-over values
    std::string ProjectFileName;
    int SaveOutputCaller = 0;
    // Results screens (the chart value table belongs to the results screens)
    int ReportRequest = 0;
    int ChartChoice = 0;
    int TableChoice = 0;
    int ZoneReportBuilt = 0;
    float ProjectEui = 0;
    int EuiWithinBenchmark = 0;
    // Weather site (the station index belongs to the weather windows)
    int CurrentRegion = 1;
    std::string StationWmo;
    float StationLongitude = 0;
    float StationTimeZone = 0;
    float StationElevation = 0;
    int WeatherChanged = 0;
    int WeatherFormPrimed = 0;
    // Schedule library
    Table<std::string, 8> ProfileTypeNames;     // (1..7)
    Table<std::string, 13> ScheduleTypeNames;   // (1..12)
    ProfileHoursTable OccupancyProfileDefaults, HotWaterProfileDefaults, LightingProfileDefaults,
        ReceptacleProfileDefaults, FanProfileDefaults, CoolingStatProfileDefaults, HeatingStatProfileDefaults;
    ProfileHoursTable& ProfileDefaults(int t);  // library table of profile type t (1..7)
    const ProfileHoursTable& ProfileDefaults(int t) const;
    // Zone editor working state (its surface copy belongs to the zone editor)
    Table<std::string, 51> ZoneFieldTexts;      // (0..50)
    int ZoneFieldInFocus = 0;
    int FocusProfileType = 0;
    int FocusProfileNumber = 0;
    int ProfileEditNumber = 0;
    int CatalogPickKind = 0;
    int CatalogPickActive = 0;
    int CatalogPickWallRow = 0;
    int CatalogPickWindowRow = 0;
    std::string CatalogPickOldId;
    std::string CatalogPickOldWindowId;
    int WindowPickValue = 0;
    Table<int, 21> CatalogPickRowEdited{};     // (1..20) library rows edited in the picker since its OK
    int CatalogPickGridRow = 0;
    int CatalogPickUndone = 0;
    int CatalogPickUndoneRow = 0;
    int GridScrolled = 0;
    Table<int, kMaxZones + 1> ZoneDefaultsPending{};
    Table<int, kMaxZones + 1> ZoneGlazingSized{};
    // Input report
    float BuildingFloorCount = 0;
    Table<int, kMaxZones + 1> ZoneFloorMultipliers{};
    // Sketch and 3D view
    int SketchZone = 0;
    int ViewCorner = 4;
    float ViewZWeight = 0;
    int SketchTemplateCopied = 0;
    int SaveDialogSource = 0;          // opener of the sketch save dialog: 0 sketch, 1 3D view
    float DegToRad = 0;
    float Angle90 = 0;
    float Angle180 = 0;
    float Angle270 = 0;
    float Angle360 = 0;
    // Presentation and shared scratch
    std::string CodeCaption;
    std::string SeparatorLine;         // 129 "="
    std::string TodayText;
    int NextStepHint = 0;
    int InputFileCurrent = 0;
    std::string MsgAnswer;
    int NoPrinter = 0;
    int NoPrinterNoticeShown = 0;
    Table<std::string, 77> GroundCoverNames;   // (1..7, 71..76)
    Table<std::string, 31> SurfaceKindNames;   // (1..30)
    std::string ExcelPath;
    int SharedLoopIndex = 0;

    // Whether an event stored anything (a window's draft is moved only then).
    bool operator==(const ProjectGlobals&) const = default;
};

// The process-wide project tables.
ProjectGlobals& Globals();

// The kind of surface construction id 1..30 names ("Roof", "Wall", "Floor",
// "Slab", "Door", "Other"), as the shipped envelope catalogs lay them out.
const char* SurfaceKindName(int id);

// A fresh set of tables with the start-up values, on the heap (the tables
// are too large for the stack).
std::unique_ptr<ProjectGlobals> MakeStartupGlobals();

// Puts the start-up values into g.
void RestoreStartupValues(ProjectGlobals& g);

// The empty project, the one New gives and Open reads into: the start-up
// tables keeping of g only what belongs to the session, not to a project
// (the program's own values, the building-type and schedule libraries, the
// units chosen, the notices already given); its profile hours are the
// library's, as at start-up.
std::unique_ptr<ProjectGlobals> EmptyProjectOf(const ProjectGlobals& g);

// Makes Globals() a fresh start-up instance for one scope, then puts the
// previous one back. For tests.
class ScopedGlobals {
public:
    ScopedGlobals();
    ~ScopedGlobals();
    ScopedGlobals(const ScopedGlobals&) = delete;
    ScopedGlobals& operator=(const ScopedGlobals&) = delete;
    ProjectGlobals& operator*() { return *fresh_; }
    ProjectGlobals* operator->() { return fresh_.get(); }

private:
    std::unique_ptr<ProjectGlobals> fresh_;
    ProjectGlobals* previous_;
};

}  // namespace korvelt
