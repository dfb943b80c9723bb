#pragma once
// Rules of the window and overhang sizers of the zone description window,
// shared with the copy tools. No Qt: the window moves texts between its
// boxes and these functions.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;
struct ZoneDraft;

// Elevations of the sizer boxes.
enum Elevation { kNorth = 0, kEast = 1, kSouth = 2, kWest = 3, kSkylight = 4 };

// The sizer box of an elevation, as a message names it.
inline const char* ElevationBoxName(int elevation)
{
    static const char* const names[5] = {"North (N)", "East (E)", "South (S)", "West (W)", "Skylight fraction"};
    return elevation >= kNorth && elevation <= kSkylight ? names[elevation] : "";
}

// The elevation of a surface row: the skylight for a roof exposed to the sky
// (exposure 6), else from the orientation in degrees from north, 315 and
// above counting as north. Orientations outside 0..359 are taken round the
// circle, so every row has an elevation 0..4.
int SurfaceElevation(int orientation, int exposure);

// The elevation of row r of a zone in the project tables.
int RowElevation(const ProjectGlobals& g, int zone, int row);

// Rows 1..n of a zone in the project tables (n within 0..33).
int ZoneRowCount(const ProjectGlobals& g, int zone);

// A window or skylight fraction must lie within 0..1.
bool FractionInRange(double fraction);

// The glass area a fraction of a surface gives: whole square feet in I-P,
// one decimal of a square metre in SI; in I-P less than 1 sq.ft is no glass.
float SizedGlassArea(double surfaceArea, double fraction, int unitsFlag);

// Overhangs are required in climate zones 4 and below, except "4 A"; blanks
// inside the text do not count.
bool ShadeRuleApplies(std::string_view climateZone);

// The factor text written after a "T" for a sizer box's text: its number in
// the standard form without blanks (".5").
std::string PfFactorText(std::string_view boxText);

// The message refusing an Overhang Shade Sizer box (elevation 0..3) whose
// text is no number, or a number too large to write into a shade code;
// empty when it holds a factor.
std::string RefusedPfBox(int elevation, std::string_view boxText);

// Where the shade rule does not apply, OK stores no typed factor: the
// question that says so, naming the box and what it holds.
std::string UnappliedPfQuestion(int elevation, std::string_view boxText, std::string_view climateZone);
inline constexpr const char* kUnappliedPfTitle = "Overhang not applied";

// An exterior-shade code after a top overhang of factor t is applied:
// - a code whose first F or T is an F (a front shade) stays as it is;
// - a code with a T gets t as that item's factor, the items after it kept;
// - a code with neither gets its last N item (no shade) replaced by T and t,
//   unless t is 0;
// - a code of one item (a plain fraction) stays as it is.
// Trailing blanks are dropped first.
std::string ShadeBoxRewrite(std::string_view code, std::string_view t);

// The code minimum of a top-overhang PF on the walls of one elevation
// (0..3) of a zone on the given level.
struct PfRequirement {
    bool met = true;
    float minimum = 0;
};
PfRequirement PfMinimum(int elevation, double latitude, int level, double pf, bool shortfallAccepted);

// Messages of the sizers.
inline constexpr const char* kFractionError = "Window or skylight fractions must be between 0 and 1, please re-enter.";
inline constexpr const char* kFractionErrorTitle = "FractiOn Error!";
inline constexpr const char* kNegativePf = "PF fractions must be 0 or greater, please re-enter positive value.";
inline constexpr const char* kNegativePfTitle = "Negative sign Error!";
inline constexpr const char* kLargePf = "Most PF fractions are less than 1.0, but not necessary. If your PF is correct, "
                                        "click OK; if incorrect, click Cancel";
inline constexpr const char* kLargePfTitle = "Unusually large window overhang!";
inline constexpr const char* kPfInadequateTitle = "PF inadequate.";
std::string PfInadequateMessage(double pf, float minimum);

// Window sizer: the glass areas of the rows of one elevation of the zone,
// from the fraction f, written into the draft's glass column (the rows of
// the project tables decide which rows and their areas). Returns the rows
// written.
std::vector<int> SizeGlassOfElevation(const ProjectGlobals& g, int zone, int elevation, double f, ZoneDraft& d);

// The rows SizeGlassOfElevation sizes, back to the glass areas given
// (index = row): a fraction typed back to the one the zone holds gives
// back the glass it held, not glass derived from a rounded fraction.
std::vector<int> RestoreGlassOfElevation(const ProjectGlobals& g, int zone, int elevation,
                                         const std::array<std::string, 34>& glass, ZoneDraft& d);

// Overhang sizer: the shade codes of the draft's wall rows of one elevation
// get the factor t.
std::vector<int> RewriteShadesOfElevation(const ProjectGlobals& g, int zone, int elevation, std::string_view t, ZoneDraft& d);

// True when the zone has a wall row (exposure below 6) of the elevation.
bool HasWallOfElevation(const ProjectGlobals& g, int zone, int elevation);

// Stores a checked PF of the current zone: its ground-floor value on level
// 1, its upper-floor value on every other level, and the project's value of
// that elevation.
void StorePf(ProjectGlobals& g, int zone, int level, int elevation, float pf);

// Project-wide state of the sizers that outlives the zone window.
struct SizerState {
    // The user accepted a PF below the code minimum; cleared by any key in
    // an overhang box.
    int PfShortfallAccepted = 0;
};

}  // namespace korvelt
