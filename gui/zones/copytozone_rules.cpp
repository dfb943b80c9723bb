/*
 * Copies what the user entered for the zone being edited (its ZoneDraft) into other zones' rows of
 * ProjectGlobals. ChangesSince compares the draft with the ZoneValues kept earlier, and
 * CopyZoneFields writes only the differing fields. SidesToCopy picks the elevations that a
 * window-fraction or projection-factor copy carries. CopyWindowFractions and CopyProjectionFactors
 * then write the targets' tables, or the draft for the zone being edited, and mark touched surface
 * rows through CopyIntoRow. The last three functions lay out the copy dialog.
 */
#include "gui/zones/copytozone_rules.h"

#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zonedraft.h"

#include <algorithm>

namespace korvelt {

namespace {

// The exposure code this file treats as a roof; codes above it are skipped as slab edges and below
// grade.
constexpr int kRoofExposure = 6;

bool ZoneFits(int z)
{
    // Valid zones are 1..kMaxZones; 0 and negative zones are rejected everywhere this is used.
    return z >= 1 && z <= kMaxZones;
}

// A copy into another zone's row: what it changes there is the user's, as
// if typed in that row.
template <typename Copy>
void CopyIntoRow(ProjectGlobals& g, int z, int r, Copy copy)
{
    // The texts must be captured before copy() runs, because SurfaceWhoAfterEdit compares the
    // before and after texts to decide who owns each cell.
    const SurfaceTexts was = SurfaceTextsOf(g, z, r);
    copy();
    SurfaceWho& who = ZoneWhoOf(g, z).surfaces[static_cast<std::size_t>(r)];
    who = SurfaceWhoAfterEdit(who, was, SurfaceTextsOf(g, z, r));
}

}  // namespace

std::vector<int> AllZones(const ProjectGlobals& g)
{
    std::vector<int> zones;
    // This is an empty list when ZoneCount is 0 or below, and never goes past kMaxZones.
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        zones.push_back(z);
    }
    return zones;
}

ZoneValues ValuesOf(const ZoneDraft& d)
{
    ZoneValues v;
    v.field = d.field;
    v.natVent = d.natVent;
    v.daylight = d.daylight;
    v.economizer = d.economizer;
    v.elevArea = d.elevArea;
    v.elevPf = d.elevPf;
    // Guards that the glass array covers rows 1..kSurfaceRows; index 0 stays unused.
    static_assert(std::tuple_size_v<decltype(v.glass)> == kSurfaceRows + 1);
    for (int r = 1; r <= kSurfaceRows; ++r) {
        v.glass[static_cast<std::size_t>(r)] = d.cell(r, kColGlass);
    }
    return v;
}

bool ZoneChanges::any() const
{
    // Entries 0..3 of field are never set by ChangesSince, so only the copied fields 4..30 can
    // count here.
    return natVent || daylight || economizer || std::find(field.begin(), field.end(), true) != field.end();
}

ZoneChanges ChangesSince(const ZoneValues& kept, const ZoneDraft& now)
{
    ZoneChanges c;
    for (int k = kFirstCopiedField; k <= 30; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Fields without a box are never marked changed, whatever their values.
        c.field[i] = HasBox(k) && !SameFieldValue(k, kept.field[i], now.field[i]);
    }
    // Switches are compared by state rather than by text, so two texts meaning the same state are
    // not a change.
    c.natVent = SwitchState(kept.natVent) != SwitchState(now.natVent);
    c.daylight = SwitchState(kept.daylight) != SwitchState(now.daylight);
    c.economizer = SwitchState(kept.economizer) != SwitchState(now.economizer);
    return c;
}

bool SizerBoxTyped(std::string_view kept, std::string_view now)
{
    // Sizer boxes are compared with field index 0, not with the rule of any numbered zone field.
    return !SameFieldValue(0, kept, now);
}

void CopyZoneFields(ProjectGlobals& g, const ZoneDraft& d, const ZoneChanges& changes,
                    const std::vector<int>& targets, bool withOutdoorAir)
{
    const int from = d.zone;
    // An invalid source writes nothing and also leaves its change flags set.
    if (!ZoneFits(from)) {
        return;
    }
    for (int z : targets) {
        if (!ZoneFits(z)) {
            continue;
        }
        // Every valid target loses its pending-defaults mark, even when no field is copied to it.
        At(g.ZoneDefaultsPending, z) = 0;
        for (int k = kFirstCopiedField; k <= 30; ++k) {
            // The outdoor-air rate is skipped unless withOutdoorAir is true; all other changed
            // fields 4..30 are copied.
            if (changes.field[static_cast<std::size_t>(k)] && (withOutdoorAir || k != kFieldOutdoorAir)) {
                ZoneField(g, k, z) = d.f(k);
                ZoneWhoOf(g, z).fields[static_cast<std::size_t>(k)] = Who::User;
            }
        }
        // A count copied is the user's for the zone it lands on as for one
        // typed there.
        if (changes.field[kFieldPeople]) {
            // Ownership of the people count is judged with the target's own floor area and the
            // copied count, so one copy can end as User in one zone and Program in another.
            ZoneWhoOf(g, z).people = PeopleCountTyped(g, TextValue(ZoneField(g, kFieldArea, z)),
                                                      TextValue(d.f(kFieldPeople)))
                                         ? Who::User
                                         : Who::Program;
        }
        if (changes.natVent) {
            At(g.ZoneNatVent, z) = d.natVent;
            ZoneWhoOf(g, z).fields[kWhoNatVent] = Who::User;
        }
        if (changes.daylight) {
            At(g.ZoneDaylight, z) = d.daylight;
            ZoneWhoOf(g, z).fields[kWhoDaylight] = Who::User;
        }
        if (changes.economizer) {
            // Unlike natural ventilation and daylighting, the economizer switch gets no Who mark.
            At(g.ZoneEconomizer, z) = d.economizer;
        }
    }
    for (int k = 1; k <= 30; ++k) {
        // Flags 1..30 of the source are all cleared, including 1..3, which are never copied.
        At(g.ZoneFieldChanged, k, from) = 0;
    }
    At(g.ZoneNatVentChanged, from) = 0;
    At(g.ZoneDaylightChanged, from) = 0;
    At(g.ZoneEconomizerChanged, from) = 0;
}

namespace {

bool HasSkylightRoof(const ProjectGlobals& g, int zone)
{
    const int count = ZoneRowCount(g, zone);
    for (int r = 1; r <= count; ++r) {
        // Any single roof row is enough to count the zone as having a skylight roof.
        if (At(g.SurfaceExposures, zone, r) == kRoofExposure) {
            return true;
        }
    }
    return false;
}

int LastSide(CopyKind kind)
{
    // Window copies run north through skylight (five sides); projection-factor copies stop at west
    // (four sides).
    return kind == kCopyWindows ? kSkylight : kWest;
}

const char* SideName(int e)
{
    // The array is indexed by elevation 0..4 in the order north, east, south, west, skylight.
    static const char* const names[5] = {"north", "east", "south", "west", "skylight"};
    return names[e];
}

std::string SideList(const CopySides& sides, int last, bool copied)
{
    std::string list;
    for (int e = kNorth; e <= last; ++e) {
        if (sides.copied[static_cast<std::size_t>(e)] == copied) {
            // For example, with only north and south copied, copied=true gives "north, south", and
            // the other sides give "east, west".
            list += (list.empty() ? "" : ", ") + std::string(SideName(e));
        }
    }
    return list.empty() ? "none" : list;
}

}  // namespace

CopySides SidesToCopy(const ProjectGlobals& g, int from, CopyKind kind, const std::array<bool, 5>& typed)
{
    CopySides s;
    if (!ZoneFits(from)) {
        return s;
    }
    for (int e = kNorth; e <= LastSide(kind); ++e) {
        const auto i = static_cast<std::size_t>(e);
        const bool has = e == kSkylight ? HasSkylightRoof(g, from) : HasWallOfElevation(g, from, e);
        s.typed[i] = typed[i];
        // A side is carried when the source has a wall or roof there, or when its box was typed;
        // typed is stored separately for the zone being edited.
        s.copied[i] = has || typed[i];
    }
    return s;
}

CopySides EverySide()
{
    CopySides s;
    s.copied.fill(true);
    s.typed.fill(true);
    return s;
}

std::string SidesLeftMessage(CopyKind kind, const CopySides& sides)
{
    const int last = LastSide(kind);
    bool left = false;
    for (int e = kNorth; e <= last; ++e) {
        // A side counts as left only within the range of the kind, so the skylight never counts
        // for a shade copy.
        left = left || !sides.copied[static_cast<std::size_t>(e)];
    }
    if (!left) {
        return {};
    }
    const bool windows = kind == kCopyWindows;
    // Example: "Projection factors copied: north, south.  Left as each zone holds them, this zone
    // having no such wall: east, west."
    return std::string(windows ? "Window fractions" : "Projection factors") + " copied: " +
           SideList(sides, last, true) + ".  Left as each zone holds them, this zone having no such " +
           (windows ? "wall or roof" : "wall") + ": " + SideList(sides, last, false) + ".";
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
        // IsNumericText both tests the text and fills f, so an out-of-range number and a
        // non-number are reported alike.
        if (!IsNumericText(d.elevArea[static_cast<std::size_t>(e)], &f) || !FractionInRange(f)) {
            out.push_back(e);
        }
    }
    return out;
}

CopyResult CopyWindowFractions(ProjectGlobals& g, int from, const std::vector<int>& targets, ZoneDraft& draft,
                               const std::string& rangeMessage, const CopySides& sides)
{
    CopyResult result;
    if (!ZoneFits(from)) {
        return result;
    }
    // When copying from the zone being edited, the fractions come from its sizer boxes, not from
    // the stored table.
    const bool fromDraft = from == draft.zone;
    const std::vector<int> out = fromDraft ? FractionsOutOfRange(draft) : FractionsOutOfRange(g, from);
    // A side left is not read: what it holds is no value of the copy.
    if (std::any_of(out.begin(), out.end(), [&](int e) { return sides.copied[static_cast<std::size_t>(e)]; })) {
        // The copy is refused before any target is touched, so nothing changes.
        result.refused = true;
        result.message = rangeMessage;
        result.title = kFractionErrorTitle;
        return result;
    }
    // All five fractions are read once before any write, so a target that is also the source
    // cannot alter the values later targets get.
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
        // The edited zone takes only typed sides; the other zones take every carried side.
        const auto& carried = edited ? sides.typed : sides.copied;
        for (int e = kNorth; e <= kSkylight; ++e) {
            if (!carried[static_cast<std::size_t>(e)]) {
                continue;
            }
            if (edited) {
                draft.elevArea[static_cast<std::size_t>(e)] = NumberText(f[static_cast<std::size_t>(e)]);
            } else {
                At(g.ZoneElevWindowFraction, z, e) = f[static_cast<std::size_t>(e)];
            }
        }
        const int count = ZoneRowCount(g, z);
        for (int r = 1; r <= count; ++r) {
            // Roof rows (exposure 6) are kept because RowElevation maps them to the skylight
            // fraction.
            if (At(g.SurfaceExposures, z, r) > kRoofExposure) {
                continue;  // slab edges and below grade
            }
            const auto e = static_cast<std::size_t>(RowElevation(g, z, r));
            if (!carried[e]) {
                continue;  // the zone keeps its glass there
            }
            const float fraction = f[e];
            const float glass = SizedGlassArea(At(g.SurfaceAreas, z, r), fraction, g.UnitsFlag);
            // The count also includes draft rows with a blank Surface ID, which get no glass
            // below.
            ++result.rowsSized;
            if (!edited) {
                // Other zones' tables are written through CopyIntoRow, so the new glass is owned
                // as if typed in that row.
                CopyIntoRow(g, z, r, [&] { At(g.SurfaceGlassAreas, z, r) = glass; });
            } else if (!IsBlankText(draft.cell(r, kColSurfaceId))) {
                draft.cell(r, kColGlass) = NumberText(glass);
                result.draftRows.push_back(r);
            }
        }
    }
    // Reset after every accepted copy, even one with no valid target.
    g.WindowSizerApplied = 0;
    return result;
}

std::vector<int> CopyProjectionFactors(ProjectGlobals& g, const std::array<std::string, 4>& pfTexts,
                                       const std::vector<int>& targets, ZoneDraft& draft, const CopySides& sides)
{
    std::vector<int> draftRows;
    for (int z : targets) {
        if (!ZoneFits(z)) {
            continue;
        }
        const auto& carried = z == draft.zone ? sides.typed : sides.copied;
        for (int e = kNorth; e <= kWest; ++e) {
            if (!carried[static_cast<std::size_t>(e)]) {
                continue;  // the zone keeps its factors and shades there
            }
            const std::string& text = pfTexts[static_cast<std::size_t>(e)];
            // Both the ground and upper factors take the same value, the box text read as a
            // number.
            const auto pf = static_cast<float>(TextValue(text));
            At(g.ZoneElevPfGround, z, e) = pf;
            At(g.ZoneElevPfUpper, z, e) = pf;
            // The shade text is built once per side and reused for every wall of that side.
            const std::string t = PfFactorText(text);
            // Every wall of the elevation, wherever it stands among the rows.
            const int count = ZoneRowCount(g, z);
            for (int r = 1; r <= count; ++r) {
                // Only walls are rewritten (exposure below 6); roofs and the rows beyond are left
                // alone.
                if (At(g.SurfaceExposures, z, r) < kRoofExposure && RowElevation(g, z, r) == e) {
                    CopyIntoRow(g, z, r, [&] {
                        At(g.SurfaceShades, z, r) = ShadeBoxRewrite(At(g.SurfaceShades, z, r), t);
                    });
                }
            }
            // For the edited zone, both its tables and its draft cells are rewritten, so OK stores
            // the same shade codes.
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
    // Up to ten zones use a fixed 4000 twips; beyond that, 3000 per column. For example, 25 zones
    // give 3 × 3000 = 9000.
    if (zoneCount <= 10) {
        return 4000;
    }
    return 3000.0 * ((zoneCount + 9) / 10);
}

BoxCell CopyBoxCell(int zone)
{
    // The first value is the column and the second is the row. Zone 1 goes to column 0, row 0;
    // zone 11 to column 1, row 0; zone 25 to column 2, row 4.
    return {(zone - 1) / 10, (zone - 1) % 10};
}

std::string CopyBoxCaption(const ProjectGlobals& g, int zone)
{
    if (!ZoneFits(zone)) {
        return {};
    }
    // The caption is the zone's file id, a period and the label; an invalid zone gets an empty
    // caption.
    return At(g.ZoneFileIds, zone) + ". " + At(g.ZoneLabels, zone);
}

}  // namespace korvelt
