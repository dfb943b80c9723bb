#include "gui/zones/copytozone_rules.h"

#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zonedraft.h"

#include <algorithm>

namespace korvelt {

namespace {

constexpr int kRoofExposure = 6;

bool ZoneFits(int z)
{
    return z >= 1 && z <= kMaxZones;
}

}  // namespace

std::vector<int> AllZones(const ProjectGlobals& g)
{
    std::vector<int> zones;
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        zones.push_back(z);
    }
    return zones;
}

bool ZoneFieldsChanged(const ProjectGlobals& g, int zone)
{
    if (!ZoneFits(zone)) {
        return false;
    }
    for (int k = kFirstCopiedField; k <= 30; ++k) {
        if (HasBox(k) && At(g.ZoneFieldChanged, k, zone) == 1) {
            return true;
        }
    }
    return At(g.ZoneNatVentChanged, zone) == 1 || At(g.ZoneDaylightChanged, zone) == 1 ||
           At(g.ZoneEconomizerChanged, zone) == 1;
}

void CopyZoneFields(ProjectGlobals& g, const ZoneDraft& d, const std::vector<int>& targets, bool withOutdoorAir)
{
    const int from = d.zone;
    if (!ZoneFits(from)) {
        return;
    }
    for (int z : targets) {
        if (!ZoneFits(z)) {
            continue;
        }
        At(g.ZoneDefaultsPending, z) = 0;
        for (int k = kFirstCopiedField; k <= 30; ++k) {
            if (HasBox(k) && At(g.ZoneFieldChanged, k, from) == 1 && (withOutdoorAir || k != kFieldOutdoorAir)) {
                ZoneField(g, k, z) = d.f(k);
            }
        }
        if (At(g.ZoneNatVentChanged, from) == 1) {
            At(g.ZoneNatVent, z) = d.natVent;
        }
        if (At(g.ZoneDaylightChanged, from) == 1) {
            At(g.ZoneDaylight, z) = d.daylight;
        }
        if (At(g.ZoneEconomizerChanged, from) == 1) {
            At(g.ZoneEconomizer, z) = d.economizer;
        }
    }
    for (int k = 1; k <= 30; ++k) {
        At(g.ZoneFieldChanged, k, from) = 0;
    }
    At(g.ZoneNatVentChanged, from) = 0;
    At(g.ZoneDaylightChanged, from) = 0;
    At(g.ZoneEconomizerChanged, from) = 0;
}

std::vector<int> FractionsOutOfRange(const ProjectGlobals& g, int from)
{
    std::vector<int> out;
    for (int e = kNorth; e <= kSkylight; ++e) {
        if (!FractionInRange(At(g.ZoneElevWindowFraction, from, e))) {
            out.push_back(e);
        }
    }
    return out;
}

float DraftFraction(const ZoneDraft& d, int elevation)
{
    return static_cast<float>(TextValue(d.elevArea[static_cast<std::size_t>(elevation)]));
}

std::vector<int> FractionsOutOfRange(const ZoneDraft& d)
{
    std::vector<int> out;
    // A box holding no number is out of range too, never a fraction of 0.
    for (int e = kNorth; e <= kSkylight; ++e) {
        double f = 0;
        if (!IsNumericText(d.elevArea[static_cast<std::size_t>(e)], &f) || !FractionInRange(f)) {
            out.push_back(e);
        }
    }
    return out;
}

CopyResult CopyWindowFractions(ProjectGlobals& g, int from, const std::vector<int>& targets, ZoneDraft& draft,
                               const std::string& rangeMessage)
{
    CopyResult result;
    if (!ZoneFits(from)) {
        return result;
    }
    const bool fromDraft = from == draft.zone;
    if (!(fromDraft ? FractionsOutOfRange(draft) : FractionsOutOfRange(g, from)).empty()) {
        result.refused = true;
        result.message = rangeMessage;
        result.title = kFractionErrorTitle;
        return result;
    }
    std::array<float, 5> f{};
    for (int e = kNorth; e <= kSkylight; ++e) {
        f[static_cast<std::size_t>(e)] = fromDraft ? DraftFraction(draft, e) : At(g.ZoneElevWindowFraction, from, e);
    }
    for (int z : targets) {
        if (!ZoneFits(z)) {
            continue;
        }
        // The zone being edited changes in its draft only, so that its
        // Cancel leaves the tables as they were.
        const bool edited = z == draft.zone;
        for (int e = kNorth; e <= kSkylight; ++e) {
            if (edited) {
                draft.elevArea[static_cast<std::size_t>(e)] = NumberText(f[static_cast<std::size_t>(e)]);
            } else {
                At(g.ZoneElevWindowFraction, z, e) = f[static_cast<std::size_t>(e)];
            }
        }
        const int count = ZoneRowCount(g, z);
        for (int r = 1; r <= count; ++r) {
            if (At(g.SurfaceExposures, z, r) > kRoofExposure) {
                continue;  // slab edges and below grade
            }
            const float fraction = f[static_cast<std::size_t>(RowElevation(g, z, r))];
            const float glass = SizedGlassArea(At(g.SurfaceAreas, z, r), fraction, g.UnitsFlag);
            ++result.rowsSized;
            if (!edited) {
                At(g.SurfaceGlassAreas, z, r) = glass;
            } else if (!IsBlankText(draft.cell(r, kColSurfaceId))) {
                draft.cell(r, kColGlass) = NumberText(glass);
                result.draftRows.push_back(r);
            }
        }
    }
    g.WindowSizerApplied = 0;
    return result;
}

std::vector<int> CopyProjectionFactors(ProjectGlobals& g, const std::array<std::string, 4>& pfTexts,
                                       const std::vector<int>& targets, ZoneDraft& draft)
{
    std::vector<int> draftRows;
    for (int z : targets) {
        if (!ZoneFits(z)) {
            continue;
        }
        for (int e = kNorth; e <= kWest; ++e) {
            const std::string& text = pfTexts[static_cast<std::size_t>(e)];
            const auto pf = static_cast<float>(TextValue(text));
            At(g.ZoneElevPfGround, z, e) = pf;
            At(g.ZoneElevPfUpper, z, e) = pf;
            const std::string t = PfFactorText(text);
            // Every wall of the elevation, wherever it stands among the rows.
            const int count = ZoneRowCount(g, z);
            for (int r = 1; r <= count; ++r) {
                if (At(g.SurfaceExposures, z, r) < kRoofExposure && RowElevation(g, z, r) == e) {
                    At(g.SurfaceShades, z, r) = ShadeBoxRewrite(At(g.SurfaceShades, z, r), t);
                }
            }
            if (z == draft.zone) {
                const std::vector<int> rows = RewriteShadesOfElevation(g, z, e, t, draft);
                draftRows.insert(draftRows.end(), rows.begin(), rows.end());
            }
        }
    }
    return draftRows;
}

double CopyDialogWidthTwips(int zoneCount)
{
    if (zoneCount <= 10) {
        return 4000;
    }
    return 3000.0 * ((zoneCount + 9) / 10);
}

BoxCell CopyBoxCell(int zone)
{
    return {(zone - 1) / 10, (zone - 1) % 10};
}

std::string CopyBoxCaption(const ProjectGlobals& g, int zone)
{
    if (!ZoneFits(zone)) {
        return {};
    }
    return At(g.ZoneFileIds, zone) + ". " + At(g.ZoneLabels, zone);
}

}  // namespace korvelt
