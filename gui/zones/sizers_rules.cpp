/*
 * Rules behind the zone window's window-fraction and overhang sizers. They map a surface's
 * orientation and exposure to one of five elevations, turn a fraction into a glass area, and
 * rewrite a wall's shade code with a projection factor. They also check a factor against the
 * overhang minimum and store it. ForRows is the shared walk over a zone's surface rows: it filters
 * by exposure, elevation and a non-blank Surface ID in the draft, then applies each edit to the
 * draft cells, which the three elevation-wide functions rely on.
 */
#include "gui/zones/sizers_rules.h"

#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"

#include <algorithm>

namespace korvelt {

namespace {

constexpr int kSizerRoofExposure = 6;

// Removes spaces only; tabs and other blanks are kept.
std::string WithoutBlanks(std::string_view text)
{
    std::string s;
    for (char c : text) {
        if (c != ' ') {
            s += c;
        }
    }
    return s;
}

template <class Visit>
std::vector<int> ForRows(const ProjectGlobals& g, int zone, int elevation, bool wallsOnly, const ZoneDraft& d, Visit visit)
{
    std::vector<int> rows;
    const int count = ZoneRowCount(g, zone);
    for (int r = 1; r <= count; ++r) {
        const int exposure = At(g.SurfaceExposures, zone, r);
        if (exposure > kSizerRoofExposure || (wallsOnly && exposure == kSizerRoofExposure)) {
            continue;  // slab edges and below grade, and roofs for the overhangs
        }
        if (RowElevation(g, zone, r) != elevation || IsBlankText(d.cell(r, kColSurfaceId))) {
            continue;
        }
        visit(r);
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

int SurfaceElevation(int orientation, int exposure)
{
    if (exposure == kSizerRoofExposure) {
        return kSkylight;
    }
    // Negative angles are normalised first, so -90 becomes 270. The result is 0..44 → north,
    // 45..134 → east, 135..224 → south, 225..314 → west, and 315..359 → north.
    const int o = ((orientation % 360) + 360) % 360;
    return o >= 315 ? kNorth : (o + 45) / 90;
}

int RowElevation(const ProjectGlobals& g, int zone, int row)
{
    return SurfaceElevation(At(g.SurfaceOrientations, zone, row), At(g.SurfaceExposures, zone, row));
}

int ZoneRowCount(const ProjectGlobals& g, int zone)
{
    // Zone 0 is accepted here, unlike in the copy rules; the stored count is clamped to
    // 0..kMaxSurfaces.
    if (zone < 0 || zone > kMaxZones) {
        return 0;
    }
    return std::clamp(At(g.ZoneSurfaceCount, zone), 0, kMaxSurfaces);
}

bool FractionInRange(double fraction)
{
    // Both ends are inclusive, so 0 and 1 are valid fractions.
    return fraction >= 0 && fraction <= 1;
}

float SizedGlassArea(double surfaceArea, double fraction, int unitsFlag)
{
    const bool si = unitsFlag == 2;
    // When unitsFlag is 2 (SI), areas round to one decimal; otherwise they round to whole units.
    // For example, 200 × 0.25 gives 50.
    const float glass = CheckedRound(surfaceArea * fraction, si ? 1 : 0);
    // In the other unit system, a rounded area below 1 is stored as 0.
    return !si && glass < 1 ? 0.0f : glass;
}

bool ShadeRuleApplies(std::string_view climateZone)
{
    const std::string zone = WithoutBlanks(climateZone);
    // Blanks are removed before comparing, so "4 A" is also excluded; any other zone reading as 4
    // or less needs overhangs.
    return zone != "4A" && TextValue(zone) <= 4;
}

std::string PfFactorText(std::string_view boxText)
{
    // The factor is round-tripped through a float and stripped of spaces, so the shade code holds
    // the normalised number, not the user's text.
    return WithoutBlanks(NumberText(static_cast<float>(TextValue(boxText))));
}

namespace {

std::string PfBoxName(int elevation, std::string_view boxText)
{
    return "Zone Description, the Overhang Shade Sizer's " + std::string(ElevationBoxName(elevation)) + " box: \"" +
           TrimBlanks(boxText) + "\"";
}

}  // namespace

std::string RefusedPfBox(int elevation, std::string_view boxText)
{
    // The text is first checked for a number, and only then for exponent notation. An empty string
    // means the box is accepted.
    if (!IsNumericText(boxText))
        return PfBoxName(elevation, boxText) + " is no projection factor.  Please enter a number; nothing was stored.";
    // The factor is written after a "T" into the walls' shade codes, which
    // take no exponent ("T1E+10" is no shade).
    if (PfFactorText(boxText).find_first_of("Ee") != std::string::npos)
        return PfBoxName(elevation, boxText) +
               " is too large a projection factor for a shade code.  Please enter a smaller one; nothing was stored.";
    return {};
}

std::string UnappliedPfQuestion(int elevation, std::string_view boxText, std::string_view climateZone)
{
    return PfBoxName(elevation, boxText) + " is not stored by OK: climate zone " + TrimBlanks(climateZone) +
           " needs no overhangs, and a projection factor reaches the walls' shades only through \"Selected Zones "
           "...\" or \"All Zones and Floors\" of the sizer.  Leave the zone without it?";
}

std::string ShadeBoxRewrite(std::string_view code, std::string_view t)
{
    std::string c(code);
    // Trailing spaces are dropped first, so the token search below stops at the end of the code.
    while (!c.empty() && c.back() == ' ') {
        c.pop_back();
    }
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i] == 'F') {
            return c;
        }
        // The first T found has its value replaced up to the next space. For example, "N T0.3 N"
        // with t "0.5" gives "N T0.5 N".
        if (c[i] == 'T') {
            const std::size_t end = c.find(' ', i);
            return c.substr(0, i + 1) + std::string(t) + (end == std::string::npos ? "" : c.substr(end));
        }
    }
    // No overhang yet: the last item without a shade (N) becomes one, so a
    // side fin is never overwritten and a factor of 0 adds nothing.
    if (c.find(' ') == std::string::npos || TextValue(t) == 0) {
        return c;
    }
    for (std::size_t i = c.size(); i-- > 0;) {
        // The last N that starts an item is replaced. For example, "N N" with "0.4" gives "N
        // T0.4".
        if (c[i] == 'N' && (i == 0 || c[i - 1] == ' ')) {
            const std::size_t end = c.find(' ', i);
            return c.substr(0, i) + "T" + std::string(t) + (end == std::string::npos ? "" : c.substr(end));
        }
    }
    return c;
}

PfRequirement PfMinimum(int elevation, double latitude, int level, double pf, bool shortfallAccepted)
{
    // The walls facing the pole need no overhang; on the equator both are tested.
    if ((elevation == kNorth && latitude > 0) || (elevation == kSouth && latitude < 0)) {
        return {};
    }
    if (pf >= 0.5) {
        return {};
    }
    // Upper floors need 0.25; a factor of 0 or below counts as no overhang and passes. For
    // example, 0.1 gives {false, 0.25}.
    if (level > 1) {
        if (pf >= 0.25 || pf <= 0) {
            return {};
        }
        return {false, 0.25f};
    }
    // On the ground floor, a factor below 0.5 returns the minimum 0.5 with shortfallAccepted
    // passed through.
    return {shortfallAccepted, 0.5f};
}

std::string PfInadequateMessage(double pf, float minimum)
{
    return "This PF value of " + NumberText(static_cast<float>(pf)) +
           " will not meet the energy code minimum requirement of " + NumberText(minimum) +
           " on this floor; Click Cancel to revise the value or click OK to ignore the energy standard and proceed.";
}

std::vector<int> SizeGlassOfElevation(const ProjectGlobals& g, int zone, int elevation, double f, ZoneDraft& d)
{
    return ForRows(g, zone, elevation, false, d, [&](int r) {
        // Each visited row's glass comes from its own surface area times the single fraction f.
        d.cell(r, kColGlass) = NumberText(SizedGlassArea(At(g.SurfaceAreas, zone, r), f, g.UnitsFlag));
    });
}

std::vector<int> RestoreGlassOfElevation(const ProjectGlobals& g, int zone, int elevation,
                                         const std::array<std::string, 34>& glass, ZoneDraft& d)
{
    // Puts back the glass that was kept for each row, indexed by row number.
    return ForRows(g, zone, elevation, false, d,
                   [&](int r) { d.cell(r, kColGlass) = glass[static_cast<std::size_t>(r)]; });
}

std::vector<int> RewriteShadesOfElevation(const ProjectGlobals& g, int zone, int elevation, std::string_view t, ZoneDraft& d)
{
    return ForRows(g, zone, elevation, true, d,
                   [&](int r) { d.cell(r, kColShade) = ShadeBoxRewrite(d.cell(r, kColShade), t); });
}

bool HasWallOfElevation(const ProjectGlobals& g, int zone, int elevation)
{
    const int count = ZoneRowCount(g, zone);
    for (int r = 1; r <= count; ++r) {
        // Only walls count (exposure below 6), so a roof never makes an elevation count as having
        // a wall.
        if (At(g.SurfaceExposures, zone, r) < kSizerRoofExposure && RowElevation(g, zone, r) == elevation) {
            return true;
        }
    }
    return false;
}

void StorePf(ProjectGlobals& g, int zone, int level, int elevation, float pf)
{
    // Level 1 writes the ground values; any other level writes the upper values. Each write goes
    // to both the zone table and the elevation-wide table.
    if (level == 1) {
        At(g.ZoneElevPfGround, zone, elevation) = pf;
        At(g.ElevPfGround, elevation) = pf;
    } else {
        At(g.ZoneElevPfUpper, zone, elevation) = pf;
        At(g.ElevPfUpper, elevation) = pf;
    }
}

}  // namespace korvelt
