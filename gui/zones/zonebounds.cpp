#include "gui/zones/zonebounds.h"

#include "gui/base/dialogs.h"
#include "gui/project/enginecheck.h"
#include "gui/project/globals.h"
#include "gui/project/projectfile.h"
#include "gui/project/textconv.h"


namespace korvelt {

namespace {

std::string CellName(const ZoneDraft& d, int row, int column)
{
    for (const DraftNumberBox& b : DraftNumberBoxes(d))
        if (b.row == row && b.column == column)
            return b.name;
    const char* what = column == kColSurfaceId ? "surface ID" : column == kColExposure ? "exposure" : "column";
    return std::string("the ") + what + " of surface row " + std::to_string(row);
}

std::string BoxName(const ZoneDraft& d, int field)
{
    for (const DraftNumberBox& b : DraftNumberBoxes(d))
        if (b.row == 0 && b.column == field)
            return b.name;
    return field == 9 ? "the outdoor air box" : "box " + std::to_string(field);
}

// The zone field a line of a zone's record holds, counted from its "Zone
// No." line; 0 for the yes/no lines, which have no number box.
int FieldOfZoneLine(int line)
{
    // The outside-air line holds fields 10 and 9; the fixed lines follow the
    // heating type.
    static constexpr int kFixed[12] = {0, 22, 23, 0, 24, 25, 0, 26, 27, 28, 29, 30};
    if (line >= 0 && line <= 8)
        return line + 1;
    if (line >= 9 && line <= 19)
        return line + 2;
    if (line >= 20 && line <= 31)
        return kFixed[line - 20];
    return 0;
}

bool CrowdedFloor(const EngineFinding& f)
{
    return f.engine.find("MORE THAN ONE PERSON PER SQ.FT.") != std::string::npos;
}

// The draft's row of the zone's n-th stored surface (rows that name no
// construction are not stored).
int RowOfSurface(const ZoneDraft& d, int surface)
{
    int w = 0;
    for (int r = 1; r <= kSurfaceRows; ++r)
        if (!IsBlankText(d.cell(r, kColSurfaceId)) && ++w == surface)
            return r;
    return 0;
}

}  // namespace

DraftProblem WriterZoneProblem(const ZoneDraft& d, const std::string& refusal)
{
    DraftProblem p;
    p.kind = DraftProblem::Kind::Refused;
    p.beep = true;
    p.style = msg::OkOnly | msg::Exclamation;
    p.title = "Value the simulation refuses";
    std::string place = "Zone Description";
    // The writer names the zone and the field by its line's label.
    const std::string own = "Zone " + TrimBlanks(d.f(kFieldKey)) + ", ";
    for (int k = 3; k < static_cast<int>(kZoneLabelsIP.size()) && refusal.rfind(own, 0) == 0; ++k) {
        const std::string label = TrimBlanks(kZoneLabelsIP[static_cast<std::size_t>(k)]);
        if (!label.empty() && refusal.compare(own.size(), label.size() + 1, label + " ") == 0) {
            place += ", " + BoxName(d, k);
            p.field = k;
            break;
        }
    }
    p.message = place + ": " + refusal + "  Nothing was stored.";
    return p;
}

DraftProblem EngineZoneProblem(const ProjectGlobals& g, const ZoneDraft& d, const EngineFinding& f)
{
    DraftProblem p;
    p.kind = DraftProblem::Kind::Refused;
    p.beep = true;
    p.style = msg::OkOnly | msg::Exclamation;
    p.title = "Value the simulation refuses";
    const bool own = !f.zoneKey.empty() && TrimBlanks(f.zoneKey) == TrimBlanks(d.f(kFieldKey));
    std::string place = EngineFindingPlace(f);
    if (place.rfind("Zone Description", 0) != 0)
        place = "Zone Description, " + place;
    std::string typed = f.typed;
    const int k = f.surface == 0 ? FieldOfZoneLine(f.zoneLine) : 0;
    if (own && k != 0) {
        place = "Zone Description, " + (k == kFieldKey ? std::string("the Zone No. box") : BoxName(d, k));
        typed = d.f(k);
        p.field = k;
    } else if (k != 0 && k != kFieldKey) {
        // A copy made from this window: the zone it reached, and the box.
        place = "Zone Description, zone " + f.zoneKey + " \"" + f.zoneName + "\", " + BoxName(d, k);
    } else if (own) {
        const int r = RowOfSurface(d, f.surface);
        if (r != 0 && f.surfaceLine >= kColSurfaceId && f.surfaceLine <= kSurfaceColumns) {
            place = "Zone Description, " + CellName(d, r, f.surfaceLine);
            typed = d.cell(r, f.surfaceLine);
            p.row = r;
            p.columns = {f.surfaceLine};
        }
    } else if (f.zoneKey.empty() && f.line == 0) {
        place = "Zone Description";
    }
    if (own && f.engine.find("IS BELOW THE SILL HEIGHT") != std::string::npos && p.row != 0) {
        p.message = place + ": \"" + TrimBlanks(typed) + "\" is below the sill height of the same row, \"" +
                    TrimBlanks(d.cell(p.row, kColSill)) + "\"; the simulation refuses a window whose top is below "
                    "its sill.  Nothing was stored.";
        p.columns = {kColSill, kColWindowTop};
        return p;
    }
    if (f.engine.find("HAS NO FLOORS") != std::string::npos) {
        p.message = place + ": \"" + TrimBlanks(typed) +
                    "\" names no zone of the building sketch that has floors and a room height; the simulation "
                    "would stop on it.  Nothing was stored.";
        return p;
    }
    // People past the floor's room: the floor area box is the other half.
    if (own && CrowdedFloor(f))
        place += " (with \"" + TrimBlanks(d.f(kFieldArea)) + "\" in the floor area box)";
    p.message = EngineRefusalText(g, f, place, typed);
    return p;
}

}  // namespace korvelt
