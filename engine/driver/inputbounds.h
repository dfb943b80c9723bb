// What each number of the building input and the run-control file can
// mean: the label its line carries, the range outside which the value means
// nothing (an input error) and the usual range outside which a legal value
// gets a warning line, so that a slip like ".36" -> "25" is seen.
#pragma once

#include <string>
#include <string_view>

namespace tavo {

enum class InField {
    // Header and building data
    Seed, ConYear, Orientation, FloorArea, ConCost, OccDays, Holidays, CodeNum,
    // Station line and weather statistics (F, as the input gives them)
    Latitude, Longitude, Meridian, Elevation,
    MeanDb, DbStd, MaxDb, MaxDbStd, MeanDp, DpStd, Solar, Wind, DesignTemp,
    // Economics
    EconLife, MechLife, SolarLife, DiscountRate, CostEsc, ElecCost, ElecEsc, GasCost, GasEsc,
    WaterCost, WaterEsc, DemandKw, DemandCost,
    // Wall and roof assemblies
    WallId, WallU, WallAbs, TimeLag, DecFactor, InsCost,
    // Window types
    WindowId, WindowU, Shgc, Emissivity, DaylightTrans, WindowCost,
    // Profiles
    ProfileNumber, ProfileFraction, ProfileOnOff, ProfileSetPoint,
    // Zones
    ZoneFloorArea, IntMass, People, ProfileRef, HwPerPerson, OaRate, LightType, LightCost, LightPower,
    Receptacle, HvacType, HeatingType, Airflow, Infiltration, DaylitDepth, TargetFc, StaticPressure,
    CoolingEff, HeatingEff, FirstCost, MaintCost,
    // Surfaces
    AssemblyRef, Area, SurfOrientation, Exposure, ShadeValue, GlassRef, WindowArea, Slope, BlindCode,
    DiffuseTrans, SillHeight, WindowTop, GroundRefl,
    // Building matrix
    Floors, RoomHeight,
    // Run-control file (the user's units, F or C)
    ComfortLimit,
    Count
};

struct InBound {
    const char* label;       // the line's label as written, "" where the line has none
    const char* name;        // the field in messages
    double low, high;        // outside: the value means nothing
    double usualLow, usualHigh; // outside (but legal): a warning
    bool whole;              // goes to an integer
};

const InBound& inBound(InField f);
// The escalations of the economics (building cost, electricity, gas, water):
// each must lie above -100 %, since the present worth divides by 1 + rate.
bool isEscalation(InField f);

// An SI project reaches the engine with its values converted to I-P units
// (the header line says "SI"); a message shows a value and its limits back
// in the units the user typed them in.
struct SiUnit {
    double ipPerSi = 0;  // I-P = SI x ipPerSi + offset; 0: nothing to convert
    double offset = 0;
    int ipDecimals = 0;  // the digits the converted value keeps in the input
    int siDecimals = 0;  // the digits the SI field keeps
    const char* name = "";
};

const SiUnit& siUnit(InField f);
// Outside air by floor area ("CS"), where the field's unit is per person.
const SiUnit& siOaPerArea();

// A value read from the input as a message shows it: in I-P units the
// digits it reads with; in SI (`si` given) the fewest digits that convert
// to it, with the unit's name ("999 C" for 1830.2).
std::string shownValue(double v, const SiUnit* si = nullptr);

// The line's label is the expected one: blanks and letter case aside, the
// line starts with it.
bool labelMatches(std::string_view line, std::string_view label);
// Where the matched label ends in the line (0-based, past its last
// character); npos when the line does not carry it.
std::size_t labelEnd(std::string_view line, std::string_view label);

// A number as the engine shows it in messages (shortest form).
std::string boundText(double v);
// The messages' texts for a value past the field's limits ("v IS OUTSIDE
// low TO high.") and for one past its usual range.
// In SI (`si` given) value and limits are in the user's units, the limits
// rounded inwards to the field's digits so that the limit typed is taken.
std::string outsideText(double v, const InBound& b, const SiUnit* si = nullptr);
std::string unusualText(double v, const InBound& b, const SiUnit* si = nullptr);

// The run-control file's comfort band is written in the project's unit, F or
// C. Its limits in that unit: the engine's own degrees F, or those turned to
// C by the one conversion and rounded inwards to a tenth, so that a limit as
// shown lies inside.
struct ComfortLimits {
    double low, high;
    const char* unit;  // "F" or "C"
};
ComfortLimits comfortLimits(bool si);

// Input text as a message shows it: a tab as "<TAB>", other control bytes
// by their code ("<0>"), so that none reaches the monitor or a message box.
std::string shownText(std::string_view text);
// A byte that has no place in a number, named for a message ("A TAB", "THE
// CONTROL BYTE 0", "THE NON-ASCII BYTE 181"); empty for a printable one.
std::string foreignByte(char c);
// Blanks between digits or points of what stands as one value ("12 00",
// "1 .5"): two numbers in one field, not one number with a blank in it.
bool twoNumbers(std::string_view field);

} // namespace tavo
