/*
 * Moves one zone between the project tables and a ZoneDraft the zone window edits, and judges that
 * draft before it goes back. PrepareZoneForEditing first settles the zone's own fields (pending
 * HVAC defaults, profile defaults, the outdoor-air text, the yes/no switches) and clears its
 * change flags; LoadDraft then turns fields and surface rows into texts. While the user types, the
 * key functions judge single keys by box or column only, leaving whole texts to OK. At OK,
 * FirstRefusedCodeCell, CheckDraft and CheckDaylighting each return the first problem found,
 * naming its box or row, and StoreDraft writes an accepted draft back, closing up surface rows and
 * recording who set each value.
 */
#include "gui/zones/zonedraft.h"

#include "gui/base/numberkeys.h"

#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projaccess.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zoneboxes_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace korvelt {

namespace {

constexpr int kLibraryCheckRows = 26;  // ids compared against library rows 1..26
constexpr int kIntegerLimit = 32767;   // the surface table's whole-number columns
constexpr int kSurfaceFieldColumns = 10;  // a surface line's number field in the project file

// The building type's profile number from TypeValue2, or 0 when BuildingType falls outside that
// table; every defaulted profile field takes this value.
int TypeDefaultProfile(const ProjectGlobals& g)
{
    return IndexFits(g.TypeValue2, g.BuildingType) ? g.TypeValue2[static_cast<std::size_t>(g.BuildingType)] : 0;
}

// A catalog row whose id is written and is `value`.
bool LibraryHoldsRow(const LibraryTexts& ids, double value)
{
    // Blank rows are skipped, so a row with no id never matches; LibraryHolds below compares blank
    // rows too.
    for (int j = 1; j <= kLibraryCheckRows; ++j) {
        const std::string& id = ids[static_cast<std::size_t>(j)];
        if (!IsBlankText(id) && TextValue(id) == value) {
            return true;
        }
    }
    return false;
}

// Compares rows 1..26 as TextValue reads them, blank rows included, unlike LibraryHoldsRow;
// CheckDraft therefore refuses a surface id of 0 by itself before asking this.
bool LibraryHolds(const LibraryTexts& ids, double value)
{
    for (int j = 1; j <= kLibraryCheckRows; ++j) {
        if (TextValue(ids[static_cast<std::size_t>(j)]) == value) {
            return true;
        }
    }
    return false;
}

// A verdict that swallows the key (key 0) and carries the message the window shows, with its
// title, message-box style and whether to beep.
KeyVerdict Dropped(std::string message, std::string title, int style, bool beep)
{
    KeyVerdict v;
    v.key = 0;
    v.beep = beep;
    v.message = std::move(message);
    v.title = std::move(title);
    v.style = style;
    return v;
}

// A verdict that passes the key on, possibly changed, with no message.
KeyVerdict Accepted(int key)
{
    KeyVerdict v;
    v.key = key;
    return v;
}

// Message-box style values, combined by bitwise or: the window-area question uses kYesNo |
// kExclamation.
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kYesNo = 4;

// A Refused problem in the exclamation style pointing at a surface row and its columns; row 0 with
// no columns stands for a zone box, whose field the caller sets.
DraftProblem Refusal(std::string message, std::string title, bool beep, int row, std::vector<int> columns)
{
    DraftProblem p;
    p.kind = DraftProblem::Kind::Refused;
    p.message = std::move(message);
    p.title = std::move(title);
    p.style = kExclamation;
    p.beep = beep;
    p.row = row;
    p.columns = std::move(columns);
    return p;
}

}  // namespace

// Fields 1..30 each have a box except field 10; no field outside 1..30 has one.
bool HasBox(int field)
{
    return field >= 1 && field <= 30 && field != 10;
}

// The profile fields are filled from menus; a value reading 0 means no profile yet and is replaced
// by a default when loading and at OK.
bool IsProfileField(int field)
{
    return field == 6 || field == 8 || field == 14 || (field >= 16 && field <= 19);
}

// The profile fields plus fields 4, 11, 20 and 21: those that ApplyAcceptanceDefaults and
// StoreDraft fill when they read as 0 (StoreDraft leaves the mass field out).
bool IsDefaultedField(int field)
{
    return field == 4 || field == 6 || field == 8 || field == 11 || field == 14 || (field >= 16 && field <= 21);
}

// Only "Yes" and "yes", with or without one leading blank, count as Yes; anything else, empty text
// included, becomes "No".
std::string SwitchState(std::string_view stored)
{
    return (stored == " Yes" || stored == "Yes" || stored == " yes" || stored == "yes") ? "Yes" : "No";
}

bool SwitchIsYes(std::string_view caption)
{
    return caption == "Yes" || caption == " Yes";
}

bool SwitchIsNo(std::string_view caption)
{
    return caption == "No" || caption == " No";
}

// Yes becomes No; No, empty text or a single blank becomes Yes; any other caption comes back
// unchanged, so a switch holding an odd text does not toggle.
std::string ToggledSwitch(std::string_view caption)
{
    if (SwitchIsYes(caption)) {
        return "No";
    }
    if (caption.empty() || caption == " " || SwitchIsNo(caption)) {
        return "Yes";
    }
    return std::string(caption);
}

// Drops every blank, then takes the first two characters as the basis code and the rest as the
// rate: "CP 7.5" gives "CP" and 7.5, written back as "CP" plus NumberText(7.5).
std::string NormalOutdoorAir(const ProjectGlobals& g, std::string_view text)
{
    std::string s;
    for (char c : text) {
        if (c != ' ') {
            s += c;
        }
    }
    std::string code = s.substr(0, std::min<std::size_t>(2, s.size()));
    double rate = s.size() > 2 ? TextValue(std::string_view(s).substr(2)) : 0.0;
    // A rate that reads as 0, or a text of two characters or fewer, falls back to the building
    // type's rate written with code CS, whatever code was typed.
    if (rate == 0) {
        // The building type's rate, held in single precision like the table.
        float typeRate =
            IndexFits(g.TypeValue10, g.BuildingType) ? g.TypeValue10[static_cast<std::size_t>(g.BuildingType)] : 0.0f;
        // Only SI projects (UnitsFlag 2) scale the type's rate; the product stays a float, so the
        // text written is the single-precision value.
        if (g.UnitsFlag == 2) {
            typeRate *= 5.08f;
        }
        return "CS" + NumberText(typeRate);
    }
    return code + NumberText(rate);
}

// Compares two field texts by value when both are numeric, so " 1.5" equals "1.50", and otherwise
// by their trimmed texts.
bool SameFieldValue(int k, std::string_view a, std::string_view b)
{
    std::string x = TrimBlanks(a), y = TrimBlanks(b);
    // For the outdoor-air field blanks go and a shared two-letter code is stripped, so "CP 7.5"
    // equals "CP7.50"; "CP7.5" and "CS7.5" keep their codes and differ as texts.
    if (k == kFieldOutdoorAir) {
        const auto squeeze = [](std::string& s) { s.erase(std::remove(s.begin(), s.end(), ' '), s.end()); };
        squeeze(x);
        squeeze(y);
        if (x.size() > 2 && y.size() > 2 && x.compare(0, 2, y, 0, 2) == 0) {
            x.erase(0, 2);
            y.erase(0, 2);
        }
    }
    double u = 0, v = 0;
    if (IsNumericText(x, &u) && IsNumericText(y, &v)) {
        return u == v;
    }
    return x == y;
}

namespace {

// The stored text when it already says the code and rate its normal form
// says ("CS1.184" as well as "CS 1.184"), else the normal form: opening a
// zone and leaving it by OK changes no byte of the project.
std::string KeptOutdoorAir(const ProjectGlobals& g, const std::string& stored)
{
    // Example: " CS 1.184" stored, normal "CS1.184": same code, a number without inner blanks and
    // the same value, so the trimmed "CS 1.184" is kept. "CP0" normalises to the CS type rate and
    // "CP 7 .5" has a blank in its number; both give the normal form.
    const std::string normal = NormalOutdoorAir(g, stored);
    const std::string typed = TrimBlanks(stored);
    const std::string number = typed.size() > 2 ? TrimBlanks(std::string_view(typed).substr(2)) : std::string();
    if (typed.compare(0, 2, normal, 0, 2) == 0 && !number.empty() && number.find(' ') == std::string::npos &&
        TextValue(number) == TextValue(std::string_view(normal).substr(2))) {
        return typed;
    }
    return normal;
}

}  // namespace

// True for empty text and for text of blanks only; only the space character counts as a blank.
bool IsBlankText(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Reads only the last two characters: "Wall  6" reads " 6", "Wall 12" reads "12" and "123" reads
// "23"; text of two characters or fewer is read whole.
double SurfaceIdValue(std::string_view text)
{
    return TextValue(text.size() > 2 ? text.substr(text.size() - 2) : text);
}

std::optional<int> SurfaceIdNumber(std::string_view text)
{
    const std::string t = TrimBlanks(text);
    // The text splits at its last blank: a number of digits only, and before it an optional kind
    // of letters only, so "Wall  6" and "6" pass while "1,5", "1e3" and "Ext Wall 6" do not.
    const std::size_t blank = t.rfind(' ');
    const std::string number = blank == std::string::npos ? t : t.substr(blank + 1);
    const std::string kind = blank == std::string::npos ? std::string() : TrimBlanks(t.substr(0, blank));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
        kind.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos) {
        return std::nullopt;
    }
    // At most six digits go to atoi, so a long digit string cannot overflow the int.
    const int id = std::atoi(number.substr(0, 6).c_str());
    // The id must also be what SurfaceIdValue reads back: "Wall 123" gives 123 but reads as 23,
    // and is refused.
    if (number.size() > 6 || SurfaceIdValue(text) != id) {
        return std::nullopt;  // more digits than the two the store reads
    }
    return id;
}

// Rows whose id cell is blank but which still hold text in any column from the area on; StoreDraft
// drops such rows, so these are the rows the removal question names.
std::vector<int> EmptiedSurfaceRows(const ZoneDraft& d)
{
    std::vector<int> rows;
    for (int r = 1; r <= kSurfaceRows; ++r) {
        if (!IsBlankText(d.cell(r, kColSurfaceId))) {
            continue;
        }
        for (int c = kColArea; c <= kSurfaceColumns; ++c) {
            if (!IsBlankText(d.cell(r, c))) {
                rows.push_back(r);
                break;
            }
        }
    }
    return rows;
}

std::string SurfaceRemovalQuestion(const ZoneDraft& d, const std::vector<int>& rows)
{
    // Expects at least one row: rows.front() gives the row whose area, orientation and window area
    // are quoted. Rows 3, 5 and 7 are listed as "3, 5 and 7".
    const bool many = rows.size() > 1;
    std::string list;
    for (int r : rows) {
        list += (list.empty() ? "" : many && r == rows.back() ? " and " : ", ") + std::to_string(r);
    }
    const int r = rows.front();
    return std::string("Zone Description, the surface ") + (many ? "IDs of surface rows " : "ID of surface row ") +
           list + (many ? " are" : " is") + " empty: OK removes " + (many ? "those surfaces" : "that surface") +
           " from the zone (row " + std::to_string(r) + ": area \"" + TrimBlanks(d.cell(r, kColArea)) +
           "\", orientation \"" + TrimBlanks(d.cell(r, kColOrientation)) + "\", window area \"" +
           TrimBlanks(d.cell(r, kColGlass)) + "\").  Remove " + (many ? "them" : "it") + "?";
}

// The kind's name from SurfaceKindNames indexed by id, a blank, then the id; an id outside that
// table gets an empty name. SurfaceIdValue reads the id back from the last two characters.
std::string SurfaceIdText(const ProjectGlobals& g, int id)
{
    const std::string label = IndexFits(g.SurfaceKindNames, id) ? g.SurfaceKindNames[static_cast<std::size_t>(id)] : "";
    return label + " " + NumberText(id);
}

// Splits the text at runs of blanks into items and requires exactly three, each starting with L,
// F, R, T or N and followed only by digits, commas, points or blanks: "N0. N0. N0." passes, a
// lower-case letter or a fourth item fails.
bool ShadeTextValid(std::string_view text)
{
    int count = 0;
    bool itemsGood = true;
    std::string item;
    char previous = ' ';
    auto checkItem = [&](const std::string& it) {
        if (it.empty() || std::string_view("LFRTN").find(it[0]) == std::string_view::npos) {
            itemsGood = false;
        }
        for (std::size_t i = 1; i < it.size(); ++i) {
            const char c = it[i];
            if (!(c == ' ' || c == ',' || c == '.' || (c >= '0' && c <= '9'))) {
                itemsGood = false;
            }
        }
    };
    for (std::size_t j = 0; j < text.size(); ++j) {
        const char c = text[j];
        const bool last = j + 1 == text.size();
        // With previous starting as a blank, leading blanks are skipped as well.
        if (c == ' ' && previous == ' ') {
            continue;  // blanks after a blank are skipped
        }
        // An item ends at a blank that follows a non-blank, or at the last character, which is
        // added first when it is no blank.
        if (c == ' ' || last) {
            if (previous != ' ') {
                if (last && c != ' ') {
                    item += c;
                }
                checkItem(item);
                ++count;
                item.clear();
            }
        } else {
            item += c;
        }
        previous = c;
    }
    return itemsGood && count == 3;
}

SurfaceRowTexts DoorDefaults(int unitsFlag)
{
    // UnitsFlag 2 gives metric area and heights, any other value the I-P ones; columns not set
    // here keep the texts SurfaceRowTexts starts with.
    const bool si = unitsFlag == 2;
    SurfaceRowTexts t;
    t[kColArea] = si ? " 2 " : " 21 ";
    t[kColOrientation] = " 0 ";
    t[kColExposure] = " 2 Conc.";
    t[kColShade] = "N0. N0. N0.";
    t[kColWindowId] = " 1 ";
    t[kColGlass] = " 1 ";
    t[kColSlope] = " 90 ";
    t[kColSwb] = "B  ";
    t[kColBlind] = " 0 ";
    t[kColDiffuse] = " 0 ";
    t[kColSill] = si ? " 1.4 " : " 4.5 ";
    t[kColWindowTop] = si ? " 2.3 " : " 7.4 ";
    t[kColReflectance] = " 0 ";
    return t;
}

bool IsDoorText(std::string_view surfaceId)
{
    // A case-sensitive prefix test; text shorter than four characters is compared whole and so is
    // no door.
    return surfaceId.substr(0, 4) == "Door";
}

// ---- Loading

namespace {

void PrepareTables(ProjectGlobals& g, int zone);

}  // namespace

void PrepareZoneForEditing(ProjectGlobals& g, int zone)
{
    // Run before LoadDraft, so the draft starts from the settled fields and from change flags at
    // 0.
    PrepareTables(g, zone);
}

namespace {

void PrepareTables(ProjectGlobals& g, int zone)
{
    // The zone's file id read as a number and rounded; LoadDraft reads the same value as the
    // level, where 1 chooses the ground-floor PFs.
    g.ZoneLevel = RoundToInt(TextValue(At(g.ZoneFileIds, zone)));

    // Efficiency defaults go to the zones still waiting for them, each into
    // its own fields, and only where a field is empty: a value read from
    // the file or typed by the user stays.
    if (At(g.ZoneDefaultsPending, zone) == 1) {
        // The HVAC fields that LoadHvacDefaults may fill, guarded against overwriting below.
        constexpr int kHvacFields[] = {26, kFieldCoolingEff, kFieldHeatingEff, 29, 30};
        for (int i = 1; i <= g.ZoneCount; ++i) {
            // Only zones with a floor area above 0 that still wait for their defaults are filled,
            // whichever zone is being opened.
            if (At(g.ZoneAreas, i) <= 0 || At(g.ZoneDefaultsPending, i) != 1) {
                continue;
            }
            // Each non-empty HVAC field's text and change flag are saved before the defaults load
            // and put back after, so defaults only fill fields that were empty.
            std::map<int, std::pair<std::string, int>> held;
            for (int k : kHvacFields) {
                if (!TrimBlanks(ZoneField(g, k, i)).empty()) {
                    held[k] = {ZoneField(g, k, i), At(g.ZoneFieldChanged, k, i)};
                }
            }
            // The zone's own HVAC type, read as a number, picks the defaults.
            int system = RoundToInt(TextValue(ZoneField(g, kFieldHvacType, i)));
            int notice = 0;
            // The boxes route the defaults' writes into zone i's table fields, not the window's.
            ZoneTableBoxes boxes(g, i);
            LoadHvacDefaults(g, system, i, notice, boxes);
            for (const auto& [k, value] : held) {
                ZoneField(g, k, i) = value.first;
                At(g.ZoneFieldChanged, k, i) = value.second;
            }
        }
        // Taken from the opened zone after every pending zone was filled.
        g.HvacSystemNumber = RoundToInt(TextValue(ZoneField(g, kFieldHvacType, zone)));
    }

    // A profile field reading 0 gets the building type's profile number.
    for (int k = 1; k <= 30; ++k) {
        if (IsProfileField(k) && TextValue(ZoneField(g, k, zone)) == 0) {
            ZoneField(g, k, zone) = NumberText(TypeDefaultProfile(g));
        }
    }
    // The stored outdoor-air text stays as written when its normal form says the same, so a visit
    // without edits changes no byte.
    ZoneField(g, kFieldOutdoorAir, zone) = KeptOutdoorAir(g, ZoneField(g, kFieldOutdoorAir, zone));
    // The three switches are brought to exactly "Yes" or "No", which is what the window's toggle
    // compares against.
    At(g.ZoneEconomizer, zone) = SwitchState(At(g.ZoneEconomizer, zone));
    At(g.ZoneNatVent, zone) = SwitchState(At(g.ZoneNatVent, zone));
    At(g.ZoneDaylight, zone) = SwitchState(At(g.ZoneDaylight, zone));
    // The change flags tell the copy tools what this visit changes.
    for (int k = 1; k <= 30; ++k) {
        // Only fields with a box are reset, so field 10 keeps its flag; StoreDraft sets a flag
        // again for each field whose text changes.
        if (HasBox(k)) {
            At(g.ZoneFieldChanged, k, zone) = 0;
        }
    }
    At(g.ZoneNatVentChanged, zone) = 0;
    At(g.ZoneDaylightChanged, zone) = 0;
    At(g.ZoneEconomizerChanged, zone) = 0;
}

}  // namespace

std::string PeopleFollowArea(const ProjectGlobals& g, std::string_view people, std::string_view area)
{
    // A positive count, or a project without a default area per person, leaves the text alone.
    if (TextValue(people) > 0 || g.AreaPerPersonDefault <= 0) {
        return std::string(people);
    }
    // A text that already says that number stays as it is, so that a visit
    // with no edit keeps the file byte for byte.
    std::string kept(people);
    // The count derived is the area divided by the default area per person, rounded to whole
    // people: 1000 at 100 per person gives 10.
    PutNumberText(kept, NumberTextTrimmed(CheckedRound(TextValue(area) / g.AreaPerPersonDefault, 0)));
    return kept;
}

bool PeopleCountTyped(const ProjectGlobals& g, double area, double people)
{
    // A positive count is the user's when it differs from the derived one: on 1000 at 100 per
    // person, 12 is typed and 10 is not. With no default area per person, any positive count is.
    return people > 0 &&
           (g.AreaPerPersonDefault <= 0 || people != CheckedRound(area / g.AreaPerPersonDefault, 0));
}

std::string ProfileFieldText(std::string_view text)
{
    // A field reading 0 shows as " 1 " in the draft; the table itself is not changed here.
    return TextValue(text) == 0 ? " 1 " : std::string(text);
}

ZoneDraft LoadDraft(const ProjectGlobals& cg, int zone)
{
    ProjectGlobals& g = const_cast<ProjectGlobals&>(cg);  // read only: At() takes non-const tables
    ZoneDraft d;
    d.zone = zone;
    // Each field with a box is copied as text; field 10 is not in the draft.
    for (int k = 1; k <= 30; ++k) {
        if (HasBox(k)) {
            d.f(k) = ZoneField(g, k, zone);
        }
    }
    for (int k = 1; k <= 30; ++k) {
        // The profile fields and the two HVAC menu fields show " 1 " rather than 0.
        if (IsProfileField(k) || k == kFieldHvacType || k == kFieldHeatingType) {
            d.f(k) = ProfileFieldText(d.f(k));
        }
    }
    // An empty or zero people count shows the count the floor area gives.
    d.f(kFieldPeople) = PeopleFollowArea(g, d.f(kFieldPeople), d.f(kFieldArea));
    d.natVent = At(g.ZoneNatVent, zone);
    d.daylight = At(g.ZoneDaylight, zone);
    d.economizer = At(g.ZoneEconomizer, zone);

    // A stored surface count above kSurfaceRows is clipped, and later rows are not loaded.
    const int count = std::min(At(g.ZoneSurfaceCount, zone), kSurfaceRows);
    for (int r = 1; r <= count; ++r) {
        const int id = At(g.SurfaceIds, zone, r);
        if (id == 0) {
            continue;  // a row without a construction is no surface
        }
        const int exposure = At(g.SurfaceExposures, zone, r);
        d.cell(r, kColSurfaceId) = SurfaceIdText(g, id);
        d.cell(r, kColArea) = NumberText(At(g.SurfaceAreas, zone, r));
        d.cell(r, kColOrientation) = NumberText(At(g.SurfaceOrientations, zone, r));
        // The exposure code, a blank and the ground-cover name for that code, or nothing after the
        // blank when the code falls outside the names.
        d.cell(r, kColExposure) = NumberText(exposure) + " " +
                                  (IndexFits(g.GroundCoverNames, exposure) ? At(g.GroundCoverNames, exposure) : "");
        d.cell(r, kColShade) = At(g.SurfaceShades, zone, r);
        d.cell(r, kColWindowId) = NumberText(At(g.SurfaceGlazingIds, zone, r));
        d.cell(r, kColGlass) = NumberText(At(g.SurfaceGlassAreas, zone, r));
        d.cell(r, kColSlope) = NumberText(At(g.SurfaceSlopes, zone, r));
        d.cell(r, kColSwb) = At(g.SurfaceSwb, zone, r);
        d.cell(r, kColBlind) = NumberText(At(g.SurfaceBlinds, zone, r));
        d.cell(r, kColDiffuse) = NumberText(At(g.SurfaceDiffuseTrans, zone, r));
        d.cell(r, kColSill) = NumberText(At(g.SurfaceSillHeights, zone, r));
        d.cell(r, kColWindowTop) = NumberText(At(g.SurfaceGlazingTops, zone, r));
        d.cell(r, kColReflectance) = NumberText(At(g.SurfaceGroundRefl, zone, r));
    }

    const int level = RoundToInt(TextValue(At(g.ZoneFileIds, zone)));
    // Window fractions are kept for elevations 0..4, the skylight included; PFs below only for the
    // four walls 0..3.
    for (int e = 0; e <= 4; ++e) {
        d.elevArea[static_cast<std::size_t>(e)] = NumberText(At(g.ZoneElevWindowFraction, zone, e));
    }
    for (int e = 0; e <= 3; ++e) {
        // Level 1 shows the ground-floor PF, every other level the upper-floor one, matching how
        // StorePf stores them.
        d.elevPf[static_cast<std::size_t>(e)] =
            NumberText(level == 1 ? At(g.ZoneElevPfGround, zone, e) : At(g.ZoneElevPfUpper, zone, e));
    }
    return d;
}

// ---- Keys

const char* MenuBoxName(int field)
{
    // Names only the fields filled from menus; any other field gets empty text.
    switch (field) {
    case 6: return "Occupancy Prof. No.";
    case 8: return "Hot Water Prof. No.";
    case kFieldLampType: return "Lamp Type";
    case 14: return "Lighting Prof. No.";
    case 16: return "Plug Loads Prof. No.";
    case 17: return "Fans Prof. No.";
    case 18: return "Summer Temp. Profile";
    case 19: return "Winter Temp. Profile";
    case kFieldHvacType: return "HVAC System Clg 1 to 15";
    case kFieldHeatingType: return "HVAC System Htg 1 to 3";
    default: return "";
    }
}

KeyVerdict ZoneFieldKey(int field, int key)
{
    // The zone number and name take every key unchanged.
    if (field == kFieldKey || field == kFieldName) {
        return Accepted(key);
    }
    // A box filled from a menu takes no key; the message names the box, as
    // the window shows several of one kind ("Prof. No.").
    const std::string box = "Zone Description, the " + std::string(MenuBoxName(field)) + " box takes no typing.  ";
    // Profile, HVAC and lamp fields drop every key with an information message that names the box,
    // since several boxes share one kind of name.
    if (IsProfileField(field)) {
        return Dropped(box + "Select Profile from Pull-down Menu", "Profiles", kInformation, true);
    }
    if (field == kFieldHvacType || field == kFieldHeatingType) {
        return Dropped(box + "Select HVAC system from Pull-down Menu", "HVAC System", kInformation, true);
    }
    if (field == kFieldLampType) {
        return Dropped(box + "Select Lighting type from Pull-down Menu", "Lighting Type", kInformation, true);
    }
    // A key in the outdoor-air box asks the window to open the rate dialog rather than go into the
    // box.
    if (field == kFieldOutdoorAir) {
        KeyVerdict v;
        v.outdoorAirDialog = true;
        return v;
    }
    // A comma or a letter goes in whole, for OK to refuse naming the box
    // rather than leave half a number behind.
    return Accepted(NumberBoxKey(key));
}

KeyVerdict SurfaceCellKey(const ProjectGlobals& g, int column, int key, std::string_view textBefore)
{
    (void)g;  // every key is judged by its column alone; the text whole at OK
    (void)textBefore;
    // Each column's keys are judged alone; the whole text is judged at OK, naming its cell.
    switch (column) {
    case kColArea:
    case kColOrientation:
    case kColGlass:
    case kColSlope:
    case kColDiffuse:
    case kColSill:
    case kColWindowTop:
    case kColReflectance:
    case kColExposure:
    case kColBlind:
        // Judged at OK, naming the cell; a key dropped here would join the
        // digits around it.
        return Accepted(NumberBoxKey(key));
    case kColShade:
        // A code letter shows as the capital it is stored as; any other key
        // stays, for OK to refuse the text naming its row ("1,5" is no
        // shade, while "15" would be one).
        if (key >= 'a' && key <= 'z' && std::string_view("flnrt").find(static_cast<char>(key)) != std::string_view::npos) {
            return Accepted(key - ('a' - 'A'));
        }
        return Accepted(NumberBoxKey(key));
    case kColSwb:
        // Lower-case b, s and w become the capital letters FirstRefusedCodeCell looks for.
        if (key == 'b' || key == 's' || key == 'w') {
            return Accepted(key - ('a' - 'A'));
        }
        return Accepted(NumberBoxKey(key));
    case kColSurfaceId:
    case kColWindowId:
        // The id is judged whole at OK against the catalog: a digit or a
        // comma dropped here would leave another id ("1,5" as 15).
        return Accepted(NumberBoxKey(key));
    // A key in any other column passes unchanged.
    default:
        return Accepted(key);
    }
}

// ---- Acceptance

std::vector<int> ApplyAcceptanceDefaults(const ProjectGlobals& g, ZoneDraft& d)
{
    // The internal mass is judged by its own bound, never replaced.
    std::vector<int> defaulted;
    // Fields 1..21 cover every defaulted field; each that reads 0, other than the mass, takes the
    // building type's profile number, and the list returned names the fields so changed.
    for (int k = 1; k <= 21; ++k) {
        if (IsDefaultedField(k) && k != kFieldMass && TextValue(d.f(k)) == 0) {
            d.f(k) = NumberText(TypeDefaultProfile(g));
            defaulted.push_back(k);
        }
    }
    return defaulted;
}

std::vector<DraftNumberBox> DraftNumberBoxes(const ZoneDraft& d)
{
    std::vector<DraftNumberBox> out;
    // Zone boxes come first, with row 0, for fields 3..30 that ZoneFieldWords names; surface cells
    // follow only for rows naming a construction.
    for (int k = 3; k <= 30; ++k)
        if (ZoneFieldWords(k)[0] != '\0')
            out.push_back({0, k, std::string("the ") + ZoneFieldWords(k) + " box", false});
    for (int r = 1; r <= kSurfaceRows; ++r) {
        if (IsBlankText(d.cell(r, kColSurfaceId)))
            continue;
        // The flag is set for the orientation, window id and blind columns only.
        for (int c = kColArea; c <= kSurfaceColumns; ++c)
            if (SurfaceColumnWords(c)[0] != '\0')
                out.push_back({r, c, std::string("the ") + SurfaceColumnWords(c) + " of surface row " + std::to_string(r),
                               c == kColOrientation || c == kColWindowId || c == kColBlind});
    }
    return out;
}

const std::string& DraftBoxText(const ZoneDraft& d, const DraftNumberBox& box)
{
    // Row 0 stands for a zone field, any other row for that row's surface cell.
    return box.row == 0 ? d.f(box.column) : d.cell(box.row, box.column);
}

bool SurfaceCellNeedsValue(const ZoneDraft& d, const DraftNumberBox& box)
{
    // Zone boxes and window ids never need a value; the window area needs one only when the row
    // names a window; every other surface cell does.
    if (box.row == 0 || box.column == kColWindowId)
        return false;
    return box.column != kColGlass || !IsBlankText(d.cell(box.row, kColWindowId));
}

namespace {

// The code an exposure cell holds: its leading digits, alone or followed by
// a blank and the label the menu writes.
std::optional<int> ExposureCode(std::string_view text)
{
    // Skips leading blanks, reads at most four digits and needs a blank or the end after them: "2
    // Conc." gives 2, while "2x", "" and "12345" give none.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 4)
        ++i;
    if (i == start || (i < text.size() && text[i] != ' '))
        return std::nullopt;
    return std::atoi(std::string(text.substr(start, i - start)).c_str());
}

bool ExposureCodeDefined(int code)
{
    // The codes defined are 1..7 and 71..76; any other number is refused.
    return (code >= 1 && code <= 7) || (code >= 71 && code <= 76);
}

}  // namespace

std::optional<RefusedCodeCell> FirstRefusedCodeCell(const ZoneDraft& d)
{
    // Rows are checked in order, each row's exposure before its blind and its S/W/B letter, and
    // the first failing cell is returned.
    for (int r = 1; r <= kSurfaceRows; ++r) {
        if (IsBlankText(d.cell(r, kColSurfaceId)))
            continue;
        const std::string row = std::to_string(r);
        const std::string exposure = TrimBlanks(d.cell(r, kColExposure));
        const std::optional<int> code = ExposureCode(d.cell(r, kColExposure));
        if (!code || !ExposureCodeDefined(*code))
            return RefusedCodeCell{r, kColExposure,
                                   "Zone Description, the exposure of surface row " + row +
                                       (exposure.empty() ? " is empty" : ": \"" + exposure + "\" is no exposure code") +
                                       "; the codes are 1 to 7 (see the Exterior Exposure menu) and 71 to 76.  "
                                       "Please correct it; nothing was stored."};
        const std::string blind = TrimBlanks(d.cell(r, kColBlind));
        // An exact text match after trimming: "0", "1" and "5" pass, while "0.0" or "01" are
        // refused.
        if (blind != "0" && blind != "1" && blind != "5")
            return RefusedCodeCell{r, kColBlind,
                                   "Zone Description, the venetian blind of surface row " + row +
                                       (blind.empty() ? " is empty" : ": \"" + blind + "\" is no blind code") +
                                       "; the codes are 0, 1 and 5.  Please correct it; nothing was stored."};
        // The run reads the season of a wall from this letter alone.
        const std::string swb = TrimBlanks(d.cell(r, kColSwb));
        // Lower case is accepted here too, in either case the letter is stored as typed.
        if (swb != "S" && swb != "W" && swb != "B" && swb != "s" && swb != "w" && swb != "b")
            return RefusedCodeCell{r, kColSwb,
                                   "Zone Description, the S/W/B of surface row " + row +
                                       (swb.empty() ? " is empty" : ": \"" + swb + "\" is no S/W/B letter") +
                                       "; type S (summer), W (winter) or B (both).  Please correct it; nothing was "
                                       "stored."};
    }
    return std::nullopt;
}

double MinimumInternalMass(int unitsFlag)
{
    // UnitsFlag 2 gives 488, any other value 100, in the units CheckInternalMass names.
    return unitsFlag == 2 ? 488 : 100;
}

DraftProblem CheckInternalMass(const ProjectGlobals& g, const ZoneDraft& d)
{
    // A mass the zone already holds (the file's, the building type's) is
    // kept as it is; only a typed one is held to the minimum.
    const std::string& typed = d.f(kFieldMass);
    const std::string& held = g.ZoneTable[kFieldMass][static_cast<std::size_t>(d.zone)];
    // An unchanged text passes whatever its value; only a text changed in this window is held to
    // the minimum.
    if (TrimBlanks(typed) == TrimBlanks(held)) {
        return {};
    }
    const double least = MinimumInternalMass(g.UnitsFlag);
    // A blank text is refused, and so is any value below the minimum; a value equal to it passes.
    if (!IsBlankText(typed) && TextValue(typed) >= least) {
        return {};
    }
    const std::string unit = g.UnitsFlag == 2 ? " kg/sq.m." : " lbs/sq.ft.";
    DraftProblem p = Refusal("Zone Description, the internal floor mass box" +
                                 (IsBlankText(typed) ? std::string(" is empty")
                                                     : ": \"" + TrimBlanks(typed) + "\" is below the minimum") +
                                 "; a zone's internal floor mass is at least " + NumberTextTrimmed(least) + unit +
                                 ".  Please enter " + NumberTextTrimmed(least) + " or more; nothing was stored.",
                             "Value out of range", true, 0, {});
    p.field = kFieldMass;
    return p;
}

DraftProblem CheckDraft(const ProjectGlobals& g, const ZoneDraft& d, const std::vector<int>& fractionRows)
{
    // The number and the name key the zone in the file, the sketch and the
    // zone list; emptied, they would come back from those at the next visit.
    for (int k : {int(kFieldKey), int(kFieldName)}) {
        const std::string held =
            TrimBlanks(g.ZoneTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(d.zone)]);
        // Only a box the table held a value for is refused when emptied; a zone that never had a
        // number or name may keep it empty.
        if (IsBlankText(d.f(k)) && !held.empty()) {
            DraftProblem p = Refusal(std::string("Zone Description, the ") +
                                         (k == kFieldKey ? "Zone No. box is empty; a zone needs its number"
                                                         : "Zone Name box is empty; a zone needs its name") +
                                         " (\"" + held + "\" until now).  Please enter one; nothing was stored.",
                                     "Error", true, 0, {});
            p.field = k;
            return p;
        }
    }
    // One length for a zone name in every window: the sketch keeps no more,
    // so a longer name would be cut without a word at its next visit.
    if (const std::string name = TrimBlanks(d.f(kFieldName)); name.size() > static_cast<std::size_t>(kSketchZoneNameKept)) {
        DraftProblem p = Refusal("Zone Description, the zone name box: \"" + name + "\" holds " +
                                     std::to_string(name.size()) + " characters; a zone name holds at most " +
                                     std::to_string(kSketchZoneNameKept) +
                                     " characters, as many as the building sketch keeps.  Please shorten it.",
                                 "Zone name", true, 0, {});
        p.field = kFieldName;
        return p;
    }
    // A default DraftProblem tests false, so only a real problem returns.
    if (DraftProblem p = CheckInternalMass(g, d)) {
        return p;
    }
    // A window sizer box is stored as the zone's fraction of that elevation.
    if (const std::vector<int> out = FractionsOutOfRange(d); !out.empty()) {
        const int e = out.front();
        const std::string typed = TrimBlanks(d.elevArea[static_cast<std::size_t>(e)]);
        return Refusal("Zone Description, the E-Z Window Sizer's " + std::string(ElevationBoxName(e)) + " box" +
                           (typed.empty() ? std::string(" is empty; it needs a fraction from 0 to 1")
                                          : ": \"" + typed + "\" is not a fraction from 0 to 1") +
                           ".  Please re-enter it; nothing was stored.",
                       kFractionErrorTitle, true, 0, {});
    }
    // The simulation leaves a zone of no floor area out, surfaces and all.
    if (!IsBlankText(d.f(kFieldArea)) && TextValue(d.f(kFieldArea)) == 0) {
        // A floor area reading 0 is refused, while a blank one passes here.
        DraftProblem p = Refusal("Zone Description, the floor area box: \"" + TrimBlanks(d.f(kFieldArea)) +
                                     "\" is no floor area; the simulation would leave the zone out with all its "
                                     "surfaces.  Please enter the zone's floor area.",
                                 "Value out of range", true, 0, {});
        p.field = kFieldArea;
        return p;
    }
    // A floor area typed must have room in the other units' file; one that
    // only rounds there is named by that save.
    if (const auto loss = OtherUnitsRoom(OtherUnitsField::ZoneFloorArea, g.UnitsFlag)(d.f(kFieldArea));
        loss && TextValue(d.f(kFieldArea)) !=
                    TextValue(g.ZoneTable[static_cast<std::size_t>(kFieldArea)][static_cast<std::size_t>(d.zone)])) {
        DraftProblem p =
            Refusal(DigitsLossMessage("Zone Description, the floor area box", d.f(kFieldArea), *loss), "Error", true, 0, {});
        p.field = kFieldArea;
        return p;
    }
    // An id is read from the text's last two characters: a text that is no
    // id ("1,5", "1e3") would be stored as another construction.
    for (int r = 1; r <= kSurfaceRows; ++r) {
        const std::string& id = d.cell(r, kColSurfaceId);
        // Checks only the form of the id; whether the catalog holds it is asked below.
        if (!IsBlankText(id) && !SurfaceIdNumber(id)) {
            return Refusal("Zone Description, the surface ID of surface row " + std::to_string(r) + ": \"" +
                               TrimBlanks(id) + "\" is no construction ID; the cell takes the catalog's ID number, "
                               "alone or after its kind (\"6\" or \"Wall  6\").  Please double click the ID number "
                               "and select the correct ID; nothing was stored.",
                           "Error", true, r, {kColSurfaceId});
        }
    }
    // A zone without surfaces has nothing to check.
    if (d.cell(1, kColShade).empty()) {
        return {};
    }
    for (int r = 1; r <= kSurfaceRows; ++r) {
        // A row that names no construction (a label left without its
        // number) is refused too: an empty library row reads as id 0.
        const std::string& id = d.cell(r, kColSurfaceId);
        // Id 0 is refused on its own, since LibraryHolds also compares blank catalog rows.
        if (!IsBlankText(id) && (SurfaceIdValue(id) == 0 || !LibraryHolds(g.WallIds, SurfaceIdValue(id)))) {
            return Refusal("One of your wall ID numbers is not in the catalog.  Zone Description, the surface ID of "
                           "surface row " + std::to_string(r) + ": \"" + TrimBlanks(id) +
                               "\".  Please double click the ID number and select the correct ID.",
                           "Error", true, r, {kColSurfaceId});
        }
    }
    for (int r = 1; r <= kSurfaceRows; ++r) {
        const std::string& id = d.cell(r, kColWindowId);
        // A blank window id is left to the glass check below.
        if (!IsBlankText(d.cell(r, kColSurfaceId)) && !IsBlankText(id) && !LibraryHolds(g.WindowIds, TextValue(id))) {
            return Refusal("One of your window ID numbers is not in the catalog.  Zone Description, the window ID of "
                           "surface row " + std::to_string(r) + ": \"" + TrimBlanks(id) +
                               "\".  Please double click the ID number and select the right ID.",
                           "Error", true, r, {kColWindowId});
        }
    }
    for (int r = 1; r <= kSurfaceRows; ++r) {
        // Glass needs its window construction: stored as id 0 it would be
        // left out of the run with only a warning in the listing (an empty
        // catalog row is no window 0).
        const std::string& window = d.cell(r, kColWindowId);
        // Glass on a row whose window id is blank, or is 0 while no catalog row is written as 0,
        // is refused.
        if (!IsBlankText(d.cell(r, kColSurfaceId)) && TextValue(d.cell(r, kColGlass)) != 0 &&
            (IsBlankText(window) || (TextValue(window) == 0 && !LibraryHoldsRow(g.WindowIds, 0)))) {
            const std::string typed = TrimBlanks(window);
            return Refusal("Zone Description, the window ID of surface row " + std::to_string(r) +
                               (typed.empty() ? " is empty" : ": \"" + typed + "\" names no window of the catalog") +
                               ", and the row has a window area of \"" + TrimBlanks(d.cell(r, kColGlass)) +
                               "\".  Please double click the Window ID and select the window, or clear the window "
                               "area; nothing was stored.",
                           "Error", true, r, {kColWindowId, kColGlass});
        }
    }
    for (int r = 1; r <= kSurfaceRows; ++r) {
        if (!IsBlankText(d.cell(r, kColSurfaceId)) && !ShadeTextValid(d.cell(r, kColShade))) {
            return Refusal("The shading has wrong values.  Zone Description, the exterior shade of surface row " +
                               std::to_string(r) + ": \"" + TrimBlanks(d.cell(r, kColShade)) +
                               "\".  Please check your input.",
                           "Shading error", false, r, {kColShade});
        }
    }
    for (int r = 1; r <= kSurfaceRows; ++r) {
        if (IsBlankText(d.cell(r, kColSurfaceId))) {
            continue;
        }
        const auto cellName = [&](int c) {
            for (const DraftNumberBox& b : DraftNumberBoxes(d))
                if (b.row == r && b.column == c)
                    return b.name;
            return "a cell of surface row " + std::to_string(r);
        };
        // The integer columns are checked by absolute value: 40000 and -40000 are both refused,
        // 32767 passes.
        for (int c : {kColOrientation, kColExposure, kColWindowId, kColBlind}) {
            if (std::abs(TextValue(d.cell(r, c))) > kIntegerLimit) {
                return Refusal("Zone Description, " + cellName(c) + ": \"" + TrimBlanks(d.cell(r, c)) +
                                   "\" is too large for the surface table (at most 32767).  Please correct it; "
                                   "nothing was stored.",
                               "Error", true, r, {c});
            }
        }
        // The table keeps these in single precision and the file gives each
        // ten columns: a value that needs more would be refused by the save
        // as the table prints it ("1E+10"), naming no box.
        for (int c : {kColArea, kColGlass, kColSlope, kColDiffuse, kColSill, kColWindowTop, kColReflectance}) {
            // An empty text from FieldNumberText means the float value cannot be written in the
            // ten columns of the file's field.
            if (FieldNumberText(static_cast<float>(TextValue(d.cell(r, c))), kSurfaceFieldColumns, 7).empty()) {
                return Refusal("Zone Description, " + cellName(c) + ": \"" + TrimBlanks(d.cell(r, c)) +
                                   "\" has more digits than the " + std::to_string(kSurfaceFieldColumns) +
                                   " columns of its field in the project file hold.  Please correct it; nothing "
                                   "was stored.",
                               "Error", true, r, {c});
            }
        }
        // An area or height typed must have room in the other units' file.
        for (int c : {kColArea, kColGlass, kColSill, kColWindowTop}) {
            const bool height = c == kColSill || c == kColWindowTop;
            // A window area below 1 may be a fraction of the wall, asked below.
            const double x = TextValue(d.cell(r, c));
            // A window area between 0 and 1 on a row that may hold a fraction is skipped here,
            // since it may become the wall's fraction before storing.
            if (c == kColGlass && x > 0 && x < 1 &&
                std::find(fractionRows.begin(), fractionRows.end(), r) != fractionRows.end())
                continue;
            const auto& held = c == kColArea   ? g.SurfaceAreas
                               : c == kColGlass ? g.SurfaceGlassAreas
                               : c == kColSill  ? g.SurfaceSillHeights
                                                : g.SurfaceGlazingTops;
            if (const auto loss = OtherUnitsRoom(height ? OtherUnitsField::SurfaceHeight : OtherUnitsField::SurfaceArea,
                                                 g.UnitsFlag)(d.cell(r, c));
                loss && static_cast<float>(x) != At(held, d.zone, r))
                return Refusal(DigitsLossMessage("Zone Description, " + cellName(c), d.cell(r, c), *loss), "Error",
                               true, r, {c});
        }
    }
    for (int r = 1; r <= kSurfaceRows; ++r) {
        if (IsBlankText(d.cell(r, kColSurfaceId))) {
            continue;
        }
        const double glass = TextValue(d.cell(r, kColGlass));
        if (glass < 0) {
            return Refusal("Your window area is negative.  Zone Description, surface row " + std::to_string(r) +
                               ": window area \"" + TrimBlanks(d.cell(r, kColGlass)) + "\".  Please correct your input.",
                           "Wall and window area conflict", false, r, {kColGlass});
        }
        // A window area equal to the wall area passes; on a 100 wall, 120 is refused.
        if (glass > TextValue(d.cell(r, kColArea))) {
            return Refusal("Your window area is larger than the wall area.  Zone Description, surface row " +
                               std::to_string(r) + ": window area \"" + TrimBlanks(d.cell(r, kColGlass)) +
                               "\", wall area \"" + TrimBlanks(d.cell(r, kColArea)) +
                               "\".  Please correct your input.",
                           "Wall and window area conflict", false, r, {kColArea, kColGlass});
        }
    }
    for (int r : fractionRows) {
        if (r < 1 || r > kSurfaceRows || IsBlankText(d.cell(r, kColSurfaceId))) {
            continue;
        }
        const double x = TextValue(d.cell(r, kColGlass));
        // Negative areas were refused above, so this asks only for values between 0 and 1 on the
        // rows given.
        if (x < 1 && x != 0) {
            DraftProblem p;
            p.kind = DraftProblem::Kind::AskFraction;
            p.message = "Your window area is less than 1.0.  Is this intended to be a fraction of the wall area?  "
                        "If you answer 'Yes', the actual window area will be computed.  If you answer 'No', "
                        "the area will be as entered.";
            p.title = "Window area alert";
            p.style = kYesNo | kExclamation;
            p.row = r;
            p.columns = {kColGlass};
            return p;
        }
    }
    return {};
}

std::vector<int> GlassGivenRows(const ZoneDraft& d, const ZoneDraft& opened, const GlassEntries& given)
{
    std::vector<int> rows;
    for (int r = 1; r <= kSurfaceRows; ++r) {
        // A row counts when its glass still equals, by value, the entry given and differs as a
        // float from the glass the window opened with; rows with no entry never count.
        const std::optional<std::string>& entry = given[static_cast<std::size_t>(r)];
        const std::string& now = d.cell(r, kColGlass);
        if (entry && TextValue(*entry) == TextValue(now) &&
            static_cast<float>(TextValue(now)) != static_cast<float>(TextValue(opened.cell(r, kColGlass)))) {
            rows.push_back(r);
        }
    }
    return rows;
}

// Rows outside 1..kSurfaceRows are skipped; a glass value between 0 and 1 becomes that share of
// the row's area, so 0.25 on 200 gives 50, and any other value stays.
void ConvertGlassFractions(ZoneDraft& d, const std::vector<int>& rows)
{
    for (int r : rows) {
        if (r < 1 || r > kSurfaceRows) {
            continue;
        }
        const std::string& glass = d.cell(r, kColGlass);
        const double y = TextValue(glass);
        if (!glass.empty() && y > 0 && y < 1) {
            d.cell(r, kColGlass) = NumberText(TextValue(d.cell(r, kColArea)) * y);
        }
    }
}

bool IsRoofText(std::string_view surfaceId)
{
    // A case-sensitive prefix test, like IsDoorText.
    return surfaceId.substr(0, 4) == "Roof";
}

std::vector<int> LevelRoofOrientationRows(const ZoneDraft& d, const ZoneDraft& opened)
{
    std::vector<int> rows;
    for (int r = 1; r <= kSurfaceRows; ++r) {
        const double orientation = TextValue(d.cell(r, kColOrientation));
        // A slope of 0, 180 or -180 counts as level.
        const bool level = std::fmod(std::fabs(TextValue(d.cell(r, kColSlope))), 180.0) == 0;
        // Only a rounded orientation other than 0 that differs from the one the window opened with
        // is listed, so an orientation already stored is not asked about again.
        if (IsRoofText(d.cell(r, kColSurfaceId)) && level && RoundToInt(orientation) != 0 &&
            RoundToInt(orientation) != RoundToInt(TextValue(opened.cell(r, kColOrientation)))) {
            rows.push_back(r);
        }
    }
    return rows;
}

std::string RoofOrientationQuestion(const ZoneDraft& d, const std::vector<int>& rows)
{
    std::string named;
    for (int r : rows) {
        // Each row is named with its id, slope and orientation; the last one joins with "and".
        named += std::string(named.empty() ? "" : r == rows.back() ? " and " : ", ") + "row " + std::to_string(r) +
                 " (\"" + TrimBlanks(d.cell(r, kColSurfaceId)) + "\", slope \"" + TrimBlanks(d.cell(r, kColSlope)) +
                 "\"): \"" + TrimBlanks(d.cell(r, kColOrientation)) + "\"";
    }
    return "Zone Description, the orientation typed on the level roof of surface " + named +
           ".  A level roof faces no way and is stored facing 0; a roof with a slope keeps the way it faces.  "
           "Store 0?  Answer 'No' to go back and give the roof its slope.";
}

DraftProblem CheckDaylighting(const ZoneDraft& d)
{
    // With daylighting on, a depth or target reading 0 is refused; the depth is named when both
    // are 0.
    if (SwitchIsYes(d.daylight) &&
        (TextValue(d.f(kFieldDaylightDepth)) == 0 || TextValue(d.f(kFieldTargetIllum)) == 0)) {
        const int k = TextValue(d.f(kFieldDaylightDepth)) == 0 ? kFieldDaylightDepth : kFieldTargetIllum;
        const std::string typed = TrimBlanks(d.f(k));
        DraftProblem p = Refusal("Zone Description, the " +
                                     std::string(k == kFieldDaylightDepth ? "daylighting depth" : "target illuminance") +
                                     " box" + (typed.empty() ? std::string(" is empty") : ": \"" + typed + "\"") +
                                     ".  Daylighting depth or target footcandles cannot be 0 if daylight is used.  "
                                     "Please correct your input.",
                                 "Error", true, 0, {});
        p.field = k;
        return p;
    }
    return {};
}

DraftProblem StoreDraft(ProjectGlobals& g, ZoneDraft d)
{
    // A refusal here returns before any table is written, so the project keeps its earlier values.
    if (DraftProblem p = CheckDaylighting(d)) {
        return p;
    }
    const int z = d.zone;
    for (int k = 1; k <= 30; ++k) {
        if (!HasBox(k)) {
            continue;
        }
        std::string text = d.f(k);
        // Defaulted fields other than the mass never store 0: empty or zero text becomes " 1 ", or
        // the building type's profile number for the lamp type.
        if (IsDefaultedField(k) && k != kFieldMass) {
            if (text.empty()) {
                text = " 0 ";
            }
            if (TextValue(text) == 0) {
                text = k == kFieldLampType ? NumberText(TypeDefaultProfile(g)) : " 1 ";
            }
        }
        // The rate's text as it stood, unless the user changed it.
        if (k == kFieldOutdoorAir && TrimBlanks(text) != TrimBlanks(ZoneField(g, k, z))) {
            text = NormalOutdoorAir(g, text);
        } else if (k == kFieldOutdoorAir) {
            text = ZoneField(g, k, z);
        }
        ZoneWho& who = ZoneWhoOf(g, z);
        // The change flag is only ever set here, never cleared; PrepareZoneForEditing cleared it
        // when the zone was opened.
        if (ZoneField(g, k, z) != text) {
            At(g.ZoneFieldChanged, k, z) = 1;
        }
        if (k == kFieldArea && TextValue(text) != TextValue(ZoneField(g, k, z))) {
            // An area above 0 is the user's, one reading 0 or less the program's.
            who.area = TextValue(text) > 0 ? Who::User : Who::Program;
        }
        // A count changed here is judged now (the area is stored by then);
        // one typed back to the type's is not the user's.
        if (k == kFieldPeople && TextValue(text) != TextValue(ZoneField(g, k, z))) {
            // The stored area is used, which field 3 has already written by the time field 5 is
            // reached.
            who.people =
                PeopleCountTyped(g, TextValue(ZoneField(g, kFieldArea, z)), TextValue(text)) ? Who::User : Who::Program;
        }
        // Fields from 4 on are marked as the user's only when their value changes, so "1.5"
        // retyped as "1.50" is not.
        if (k >= 4 && !SameFieldValue(k, ZoneField(g, k, z), text)) {
            who.fields[static_cast<std::size_t>(k)] = Who::User;
        }
        ZoneField(g, k, z) = text;
    }
    // An empty switch is stored as "No"; the economizer is stored as the draft holds it.
    const std::string natVent = d.natVent.empty() ? "No" : d.natVent, daylight = d.daylight.empty() ? "No" : d.daylight;
    if (TrimBlanks(natVent) != TrimBlanks(At(g.ZoneNatVent, z)))
        ZoneWhoOf(g, z).fields[kWhoNatVent] = Who::User;
    if (TrimBlanks(daylight) != TrimBlanks(At(g.ZoneDaylight, z)))
        ZoneWhoOf(g, z).fields[kWhoDaylight] = Who::User;
    At(g.ZoneNatVent, z) = natVent;
    At(g.ZoneDaylight, z) = daylight;
    At(g.ZoneEconomizer, z) = d.economizer;

    // Every row that names a construction is a surface, in the order shown;
    // a row left without a window id has none (0). Rows emptied or left
    // blank are no surfaces: the rows below close up, so that no id-0
    // surface reaches the project and a cleared surface stays removed.
    // Who set each row's columns follows the row as the rows close up: a
    // column whose value changed here is the user's, a row added all of it.
    const ZoneWho whoBefore = ZoneWhoOf(g, z);
    // The surface texts are saved before any row is rewritten, so each row's before-texts stay its
    // own as rows move up.
    std::array<SurfaceTexts, kSurfaceRows + 1> textsBefore;
    std::array<SurfaceWho, kSurfaceRows + 1> rowWho{};
    for (int r = 1; r <= kSurfaceRows; ++r) {
        textsBefore[static_cast<std::size_t>(r)] = SurfaceTextsOf(g, z, r);
    }
    int n = 0;
    for (int r = 1; r <= kSurfaceRows; ++r) {
        const std::string& id = d.cell(r, kColSurfaceId);
        if (IsBlankText(id)) {
            continue;
        }
        ++n;
        // A row that was a stored surface keeps the record of who set its columns, updated below;
        // a new row is wholly the user's.
        const bool held = r <= std::min(At(g.ZoneSurfaceCount, z), kSurfaceRows) && At(g.SurfaceIds, z, r) != 0;
        rowWho[static_cast<std::size_t>(n)] = held ? whoBefore.surfaces[static_cast<std::size_t>(r)] : UsersRow();
        const SurfaceTexts& was = textsBefore[static_cast<std::size_t>(r)];
        auto value = [&](int c) { return TextValue(d.cell(r, c)); };
        // Only the id's last two characters are stored, so "Wall  6" stores 6.
        At(g.SurfaceIds, z, n) = RoundToInt(SurfaceIdValue(id));
        At(g.SurfaceAreas, z, n) = static_cast<float>(value(kColArea));
        At(g.SurfaceOrientations, z, n) = RoundToInt(value(kColOrientation));
        At(g.SurfaceExposures, z, n) = RoundToInt(value(kColExposure));
        At(g.SurfaceShades, z, n) = d.cell(r, kColShade);
        At(g.SurfaceGlazingIds, z, n) = RoundToInt(value(kColWindowId));
        At(g.SurfaceGlassAreas, z, n) = static_cast<float>(value(kColGlass));
        At(g.SurfaceSlopes, z, n) = static_cast<float>(value(kColSlope));
        At(g.SurfaceSwb, z, n) = d.cell(r, kColSwb);
        At(g.SurfaceBlinds, z, n) = RoundToInt(value(kColBlind));
        At(g.SurfaceDiffuseTrans, z, n) = static_cast<float>(value(kColDiffuse));
        At(g.SurfaceSillHeights, z, n) = static_cast<float>(value(kColSill));
        At(g.SurfaceGlazingTops, z, n) = static_cast<float>(value(kColWindowTop));
        At(g.SurfaceGroundRefl, z, n) = static_cast<float>(value(kColReflectance));
        // The before-texts are compared with the texts as stored, after the float and whole-number
        // rounding.
        if (held) {
            rowWho[static_cast<std::size_t>(n)] = SurfaceWhoAfterEdit(rowWho[static_cast<std::size_t>(n)], was,
                                                                      SurfaceTextsOf(g, z, n));
        }
        // A library row a surface names is in use, however its id was
        // entered: only rows in use are saved and handed to the engine.
        for (auto [used, id] : {std::pair{&g.WallRowUsed, At(g.SurfaceIds, z, n)},
                                std::pair{&g.WindowRowUsed, At(g.SurfaceGlazingIds, z, n)}}) {
            // An id outside 1..kLibraryRows, such as 0 for no window, marks no row in use.
            if (id >= 1 && id <= kLibraryRows) {
                At(*used, id) = 1;
            }
        }
    }
    // Rows past the last surface are cleared: ids in rows 1, 4 and 5 fill rows 1..3 and empty rows
    // 4 on.
    for (int r = n + 1; r <= kSurfaceRows; ++r) {
        At(g.SurfaceIds, z, r) = 0;
        At(g.SurfaceAreas, z, r) = 0;
        At(g.SurfaceOrientations, z, r) = 0;
        At(g.SurfaceExposures, z, r) = 0;
        At(g.SurfaceShades, z, r).clear();
        At(g.SurfaceGlazingIds, z, r) = 0;
        At(g.SurfaceGlassAreas, z, r) = 0;
        At(g.SurfaceSlopes, z, r) = 0;
        At(g.SurfaceSwb, z, r).clear();
        At(g.SurfaceBlinds, z, r) = 0;
        At(g.SurfaceDiffuseTrans, z, r) = 0;
        At(g.SurfaceSillHeights, z, r) = 0;
        At(g.SurfaceGlazingTops, z, r) = 0;
        At(g.SurfaceGroundRefl, z, r) = 0;
    }
    At(g.ZoneSurfaceCount, z) = n;
    ZoneWhoOf(g, z).surfaces = rowWho;
    // The sizer fractions typed in this window.
    for (int e = 0; e <= 4; ++e) {
        // Each elevation's fraction text is stored as a float; CheckDraft has already refused
        // those out of range.
        At(g.ZoneElevWindowFraction, z, e) = static_cast<float>(TextValue(d.elevArea[static_cast<std::size_t>(e)]));
    }

    // The zone is accepted.
    const double area = TextValue(ZoneField(g, kFieldArea, z));
    const double people = TextValue(ZoneField(g, kFieldPeople, z));
    At(g.ZoneAreas, z) = static_cast<float>(area);
    // With no people the default area per person is kept; else 1000 over 10 people gives 100.
    At(g.ZoneAreaPerPerson, z) = people <= 0 ? g.AreaPerPersonDefault : static_cast<float>(area / people);
    g.WindowSizerApplied = 0;
    g.GridScrolled = 0;
    At(g.ZoneListed, z) = 1;
    At(g.ZoneDefaultsPending, z) = 0;
    At(g.ZoneDone, z) = 1;
    // The glazing of the zone counts as sized only while the sketch has changes.
    if (g.SketchChangeCount > 0) {
        At(g.ZoneGlazingSized, z) = 1;
    }
    return {};
}

}  // namespace korvelt
