/*
 * Keeps the one live ProjectGlobals that the rest of the program reaches through Globals(), and
 * builds project objects with their start-up values. Current() holds a pointer that Globals(),
 * ScopedGlobals and the transaction part all read or redirect. Every new object comes from
 * MakeStartupGlobals, so the constructor's defaults are the base for RestoreStartupValues and
 * EmptyProjectOf. The profile accessors turn a type number from 1 to 7 into one of seven parallel
 * tables.
 */
#include "gui/project/globals.h"

#include "gui/base/apppaths.h"
#include "gui/base/transaction.h"

#include <functional>
#include <memory>

#include <stdexcept>

namespace korvelt {

namespace {

// A reference to a static pointer, so callers can both read and redirect which object is live. It
// starts null until Globals() first runs.
ProjectGlobals*& Current()
{
    static ProjectGlobals* current = nullptr;
    return current;
}

// The type number picks the argument in the same position, so 3 yields t3. Any other number, such
// as 0 or 8, throws out_of_range rather than returning a table.
template <typename T>
T& ByType(int t, T& t1, T& t2, T& t3, T& t4, T& t5, T& t6, T& t7)
{
    switch (t) {
    case 1: return t1;
    case 2: return t2;
    case 3: return t3;
    case 4: return t4;
    case 5: return t5;
    case 6: return t6;
    case 7: return t7;
    default: throw std::out_of_range("profile type " + std::to_string(t));
    }
}

}  // namespace

ProjectGlobals::ProjectGlobals()
{
    AppDir = AppDirText();
    UnitsNames = {"", "IP", "SI"};
    EnergyCodeNames = {"Energy code not selected. Do this before proceeding.", "90.1-2010 (Basic Version)",
                       "90.1-2019 (Latest Version)", "189.1-2017 (Green Buildings)"};
    // Palette colours 0, 0, 13, 2: black, black, light magenta, green.
    EnergyCodeColors = {0x000000, 0x000000, 0xFF00FF, 0x008000, 0, 0};
    // Only indexes 4 to 11 are set, and each label is padded with blanks to ten characters.
    WeatherLineLabels[4] = "DB Ave:   ";
    WeatherLineLabels[5] = "Ave Std:  ";
    WeatherLineLabels[6] = "DB Max:   ";
    WeatherLineLabels[7] = "Max Std:  ";
    WeatherLineLabels[8] = "DP Ave:   ";
    WeatherLineLabels[9] = "DP Std:   ";
    WeatherLineLabels[10] = "Solar:    ";
    WeatherLineLabels[11] = "Wind:     ";
    DayTypeLabels = {"", "\"M-F\"", "\"Sat\"", "\"Sun\""};

    ProjectFilePath = "New_Project.inp";
    OutputFileName = "Output results not yet saved";
    CurrentState = "Alabama";
    CurrentCity = "Albertville Muni AP";
    ClimateZone = "1";
    CatalogReload[1] = 1;
    CatalogReload[2] = 1;

    // The angle fields are all derived from PiValue as the member already holds it. For example,
    // Angle90 = 90 × PiValue / 180, about 1.5708.
    DegToRad = PiValue / 180;
    Angle90 = DegToRad * 90;
    Angle180 = DegToRad * 180;
    Angle270 = DegToRad * 270;
    Angle360 = DegToRad * 360;
    // A rule of 129 '=' characters.
    SeparatorLine.assign(129, '=');
    GroundCoverNames[1] = "Aspht";
    GroundCoverNames[2] = "Conc.";
    GroundCoverNames[3] = "Grass";
    GroundCoverNames[4] = "Trees";
    GroundCoverNames[5] = "Water";
    GroundCoverNames[6] = "Sky *";
    GroundCoverNames[7] = "Edge";
    GroundCoverNames[71] = "BG1";
    GroundCoverNames[72] = "BG2";
    GroundCoverNames[73] = "BG3";
    GroundCoverNames[74] = "BG4";
    GroundCoverNames[75] = "BG5";
    GroundCoverNames[76] = "BG6+";
    // Slots 1 to 30 are filled, so ids 12 and 16 to 30 get "Other".
    for (int i = 1; i <= 30; ++i) {
        SurfaceKindNames[static_cast<std::size_t>(i)] = SurfaceKindName(i);
    }
}

const char* SurfaceKindName(int id)
{
    // The kinds of the shipped envelope catalogs' rows: three roofs, the
    // walls above and below grade, then floors, slabs and doors. A row
    // named for another kind would be stored as that kind (a roof faces
    // up), so the names follow what each row is.
    switch (id) {
    case 1: case 2: case 3: return "Roof";
    case 4: case 5: case 6: case 7: case 8: return "Wall";
    case 9: case 13: case 14: return "Floor";
    case 10: case 15: return "Slab";
    case 11: return "Door";
    default: return "Other";
    }
}

TextTable12& ProjectGlobals::ProfileNames(int t)
{
    return ByType(t, OccupancyProfileNames, HotWaterProfileNames, LightingProfileNames, ReceptacleProfileNames,
                  FanProfileNames, CoolingStatProfileNames, HeatingStatProfileNames);
}

// The const overloads reuse the non-const mapping through const_cast and hand back a const
// reference, so nothing is changed through them.
const TextTable12& ProjectGlobals::ProfileNames(int t) const
{
    return const_cast<ProjectGlobals*>(this)->ProfileNames(t);
}

ProfileHoursTable& ProjectGlobals::ProfileHours(int t)
{
    return ByType(t, OccupancyProfileHours, HotWaterProfileHours, LightingProfileHours, ReceptacleProfileHours,
                  FanProfileHours, CoolingStatProfileHours, HeatingStatProfileHours);
}

const ProfileHoursTable& ProjectGlobals::ProfileHours(int t) const
{
    return const_cast<ProjectGlobals*>(this)->ProfileHours(t);
}

ProfileHoursTable& ProjectGlobals::ProfileDefaults(int t)
{
    return ByType(t, OccupancyProfileDefaults, HotWaterProfileDefaults, LightingProfileDefaults,
                  ReceptacleProfileDefaults, FanProfileDefaults, CoolingStatProfileDefaults,
                  HeatingStatProfileDefaults);
}

const ProfileHoursTable& ProjectGlobals::ProfileDefaults(int t) const
{
    return const_cast<ProjectGlobals*>(this)->ProfileDefaults(t);
}

// The first call with no current object creates the static instance. Later calls return whatever
// Current() points at, which may be a ScopedGlobals object.
ProjectGlobals& Globals()
{
    if (Current() == nullptr) {
        // Lives as long as the program.
        static std::unique_ptr<ProjectGlobals> instance = MakeStartupGlobals();
        Current() = instance.get();
    }
    return *Current();
}

namespace {

// Every window's transaction keeps the tables: a copy now, put back whole on
// rollback. Tables a test has since replaced are left alone.
[[maybe_unused]] const bool kTablesInTransactions = [] {
    // At each transaction start, the live object is snapshotted. On rollback the copy is written
    // back only if that same object is still live, so a swapped-in object is untouched. holds
    // reports true when the object was swapped out or still equals the copy, which needs
    // operator==.
    Transaction::addPart("project tables", [] {
        ProjectGlobals* live = &Globals();
        auto copy = std::make_shared<const ProjectGlobals>(*live);
        Transaction::Kept kept;
        kept.restore = [live, copy] {
            if (&Globals() == live)
                *live = *copy;
        };
        kept.holds = [live, copy] { return &Globals() != live || *live == *copy; };
        return kept;
    });
    return true;
}();

}  // namespace

std::unique_ptr<ProjectGlobals> MakeStartupGlobals()
{
    return std::make_unique<ProjectGlobals>();
}

// The whole object is replaced, so session choices such as UnitsFlag also go back to their
// start-up values.
void RestoreStartupValues(ProjectGlobals& g)
{
    g = *MakeStartupGlobals();
}

// Only the fields listed below are carried over from g. Everything else keeps its start-up value.
std::unique_ptr<ProjectGlobals> EmptyProjectOf(const ProjectGlobals& g)
{
    auto e = MakeStartupGlobals();
    // The program's own values.
    e->AppDir = g.AppDir;
    e->CrLf = g.CrLf;
    e->QuoteChar = g.QuoteChar;
    e->UnitsNames = g.UnitsNames;
    e->EnergyCodeNames = g.EnergyCodeNames;
    e->EnergyCodeColors = g.EnergyCodeColors;
    e->WeatherLineLabels = g.WeatherLineLabels;
    e->DayTypeLabels = g.DayTypeLabels;
    e->SketchRows = g.SketchRows;
    e->SketchColumns = g.SketchColumns;
    e->PiValue = g.PiValue;
    e->DegToRad = g.DegToRad;
    e->Angle90 = g.Angle90;
    e->Angle180 = g.Angle180;
    e->Angle270 = g.Angle270;
    e->Angle360 = g.Angle360;
    e->SeparatorLine = g.SeparatorLine;
    e->TodayText = g.TodayText;
    e->GroundCoverNames = g.GroundCoverNames;
    e->SurfaceKindNames = g.SurfaceKindNames;
    e->ExcelPath = g.ExcelPath;
    // What the user chose for the session.
    e->UnitsFlag = g.UnitsFlag;
    e->UnitsIndex = g.UnitsIndex;
    e->ViewCorner = g.ViewCorner;
    e->WeatherChanged = g.WeatherChanged;
    e->NoPrinter = g.NoPrinter;
    e->NoPrinterNoticeShown = g.NoPrinterNoticeShown;
    e->MsgAnswer = g.MsgAnswer;
    // The building-type table read at start-up (not the project's own
    // type record).
    e->BuildingTypeNames = g.BuildingTypeNames;
    e->TypeEui1 = g.TypeEui1;
    e->TypeEui2 = g.TypeEui2;
    e->TypeValueLine2 = g.TypeValueLine2;
    e->TypeValue2 = g.TypeValue2;
    e->TypeValue10 = g.TypeValue10;
    e->TypeValue12 = g.TypeValue12;
    e->TypeValues13to15 = g.TypeValues13to15;
    e->LampNumbers = g.LampNumbers;
    e->LampValues = g.LampValues;
    // The schedule library (in the session's units).
    e->ProfileTypeNames = g.ProfileTypeNames;
    e->ScheduleTypeNames = g.ScheduleTypeNames;
    // The project's hour lines start as the library's, as at start-up.
    for (int t = 1; t <= kProfileTypes; ++t) {
        e->ProfileDefaults(t) = g.ProfileDefaults(t);
        e->ProfileHours(t) = g.ProfileDefaults(t);
    }
    return e;
}

// previous_ is read through Globals(), which may create the static instance first. The fresh
// object stays live until the destructor puts the previous one back, so nested scopes must end in
// reverse order.
ScopedGlobals::ScopedGlobals() : fresh_(MakeStartupGlobals()), previous_(&Globals())
{
    Current() = fresh_.get();
}

ScopedGlobals::~ScopedGlobals()
{
    Current() = previous_;
}

}  // namespace korvelt
