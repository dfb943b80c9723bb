#pragma once
// The zone being edited, as the texts the zone description window shows,
// and the rules that move it between the project tables and the window. No
// Qt here: the window only copies texts between its boxes and a ZoneDraft.
//
// The project tables change only when a draft is stored, so Cancel and Undo
// Last can always go back to what the tables hold.
#include "gui/project/boxwords.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kSurfaceRows = 33;    // working rows 1..33
inline constexpr int kVisibleRows = 12;    // box rows 1..12
inline constexpr int kSurfaceColumns = 14;
inline constexpr int kLastScrollPosition = kSurfaceRows - kVisibleRows + 1;  // 22

// Surface table columns, in screen order.
enum SurfaceColumn {
    kColSurfaceId = 1,
    kColArea,
    kColOrientation,
    kColExposure,
    kColShade,
    kColWindowId,
    kColGlass,
    kColSlope,
    kColSwb,
    kColBlind,
    kColDiffuse,
    kColSill,
    kColWindowTop,
    kColReflectance
};

// Zone fields of the window (there is no box 10).
enum ZoneFieldNo {
    kFieldKey = 1,
    kFieldName = 2,
    kFieldArea = 3,
    kFieldMass = 4,
    kFieldPeople = 5,
    kFieldOutdoorAir = 9,
    kFieldLampType = 11,
    kFieldHvacType = 20,
    kFieldHeatingType = 21,
    kFieldNatVentRate = 22,
    kFieldDaylightDepth = 24,
    kFieldTargetIllum = 25,
    kFieldCoolingEff = 27,
    kFieldHeatingEff = 28,
};

using SurfaceRowTexts = std::array<std::string, kSurfaceColumns + 1>;  // columns 1..14

struct ZoneDraft {
    int zone = 0;
    std::array<std::string, 31> field;  // 1..30; 10 unused
    std::string natVent, daylight, economizer;
    std::array<SurfaceRowTexts, kSurfaceRows + 1> rows;  // 1..33
    std::array<std::string, 5> elevArea;  // window sizer boxes 0..4
    std::array<std::string, 4> elevPf;    // overhang sizer boxes 0..3

    std::string& cell(int row, int column) { return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    const std::string& cell(int row, int column) const
    {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    std::string& f(int k) { return field[static_cast<std::size_t>(k)]; }
    const std::string& f(int k) const { return field[static_cast<std::size_t>(k)]; }
};

bool HasBox(int field);  // 1..30 except 10
bool IsProfileField(int field);  // 6, 8, 14, 16..19
// Fields that take the building type's default when they read 0.
bool IsDefaultedField(int field);  // 4, 6, 8, 11, 14, 16..21

// Yes/No of a stored switch text: " Yes", "Yes", " yes", "yes" are Yes.
std::string SwitchState(std::string_view stored);
// Caption after a click: Yes <-> No; empty or a blank counts as No; any
// other caption stays.
std::string ToggledSwitch(std::string_view caption);
bool SwitchIsYes(std::string_view caption);
bool SwitchIsNo(std::string_view caption);

// The outdoor-air text in its standard form: blanks removed, the basis code
// (two characters) and the rate; a rate of 0 becomes the building type's
// default rate with the code "CS" (times 5.08 in SI).
std::string NormalOutdoorAir(const ProjectGlobals& g, std::string_view text);

// True when two texts of zone field k hold the same value: the same number
// however written (" 9 " and "9.0"), the same outdoor-air basis and rate
// ("CS .085" and "CS0.085"), else the same text without outer blanks.
bool SameFieldValue(int k, std::string_view a, std::string_view b);

// The construction id a Surface ID text stands for: the number in its last
// two characters ("Door  11" is 11, "Roof  3" is 3).
double SurfaceIdValue(std::string_view text);
bool IsBlankText(std::string_view text);

// The construction id a Surface ID text names, when it is one: a whole
// number, alone or after a kind label of letters ("6", "Door  11"), that
// the store's reading of the last two characters gives whole; none for
// any other text ("1,5", "1e3", "abc", "123").
std::optional<int> SurfaceIdNumber(std::string_view text);

// Rows whose Surface ID is empty while other cells of the row hold text:
// surfaces OK would remove from the zone.
std::vector<int> EmptiedSurfaceRows(const ZoneDraft& d);
// The question OK asks before it removes them.
std::string SurfaceRemovalQuestion(const ZoneDraft& d, const std::vector<int>& rows);
inline constexpr const char* kSurfaceRemovalTitle = "Remove surface";

// The kind label and id as a Surface ID cell shows it ("Door  11").
std::string SurfaceIdText(const ProjectGlobals& g, int id);

// True when an exterior shade text is three items, each a code letter
// F, L, R, T or N followed by blanks, commas, periods or digits.
bool ShadeTextValid(std::string_view text);

// The texts a door row gets in columns 2..14 (index = column).
SurfaceRowTexts DoorDefaults(int unitsFlag);
bool IsDoorText(std::string_view surfaceId);

// --- Loading

// What the zone list does to the tables before a zone opens: the zone
// level, the internal-mass minimum, the HVAC efficiency defaults still
// pending (for every zone, each into its own fields), zero profile numbers,
// the outdoor-air text and the three switches; the zone's change flags are
// cleared. Throws FileError when the HVAC efficiency table cannot be read.
// The zone window's transaction, begun before this, takes all of it back on
// Cancel or a failure.
void PrepareZoneForEditing(ProjectGlobals& g, int zone);

// The zone's fields, switches and surfaces as the window shows them. The
// change rules of the boxes apply: zero profile numbers read " 1 " and an
// empty people count follows the floor area.
ZoneDraft LoadDraft(const ProjectGlobals& g, int zone);

// --- Change rules of single boxes

// Box 5 after a change: when its value is 0 or less, the people count the
// floor area gives with the building type's area per person; otherwise the
// text unchanged.
std::string PeopleFollowArea(const ProjectGlobals& g, std::string_view people, std::string_view area);
// Whether a people count given a zone of this area is the user's: one the
// building type's area per person would not give it.
bool PeopleCountTyped(const ProjectGlobals& g, double area, double people);
// A profile or HVAC box reading 0 becomes " 1 ".
std::string ProfileFieldText(std::string_view text);

// --- Keys

struct KeyVerdict {
    int key = 0;           // the key to type, 0 when dropped
    bool beep = false;
    std::string message;   // another message box
    std::string title;
    int style = 0;
    bool outdoorAirDialog = false;  // field 9 opens the outside-air dialog
};

// The name of a box filled from a menu (profiles, lamp, HVAC), "" for
// any other field: the window gives its box this name and its refusals
// say it.
const char* MenuBoxName(int field);
// A key typed into zone box k (Backspace 8, Tab 9, Enter 13, printable).
KeyVerdict ZoneFieldKey(int field, int key);
// A key typed into a surface cell; textBefore is the cell's text.
KeyVerdict SurfaceCellKey(const ProjectGlobals& g, int column, int key, std::string_view textBefore);

// --- Acceptance

// The acceptance defaults: the building type's default profile number for
// fields that read 0 (the internal mass excepted). Returns the fields that
// took the default (the window marks them).
std::vector<int> ApplyAcceptanceDefaults(const ProjectGlobals& g, ZoneDraft& d);

struct DraftProblem {
    enum class Kind { None, Refused, AskFraction };
    Kind kind = Kind::None;
    std::string message;
    std::string title;
    int style = 0;
    bool beep = false;
    int row = 0;                  // working row of the boxes to mark
    std::vector<int> columns;     // surface columns to mark red
    int field = 0;                // zone box to mark red
    explicit operator bool() const { return kind != Kind::None; }
};

// A box of the draft that feeds a number field of the project file: a zone
// field (row 0, column = field) or a cell of a surface row that names a
// construction (the exposure cell shows its code with a label, and is read
// by its number). `whole` fields are read as whole numbers.
struct DraftNumberBox {
    int row = 0;
    int column = 0;
    std::string name;  // "the floor area box", "the window area of surface row 3"
    bool whole = false;
};
std::vector<DraftNumberBox> DraftNumberBoxes(const ZoneDraft& d);
const std::string& DraftBoxText(const ZoneDraft& d, const DraftNumberBox& box);
// A surface cell that may not be empty: every number the run reads of a
// surface, but the window ID of a row without a window and the window area
// of a row whose window ID is empty (no window, no glass).
bool SurfaceCellNeedsValue(const ZoneDraft& d, const DraftNumberBox& box);

// A code cell of the surface table holding no code the table defines: the
// exposure (1 to 7, 71 to 76, with or without its label), the venetian
// blind (0, 1 or 5) or the S/W/B letter. The first such cell by row, and the message naming it.
struct RefusedCodeCell {
    int row = 0;
    int column = 0;
    std::string message;
};
std::optional<RefusedCodeCell> FirstRefusedCodeCell(const ZoneDraft& d);

// The least internal floor mass a zone may be given: 100 lbs/sq.ft. in
// I-P (unitsFlag 1), 488 kg/sq.m. in SI (2).
double MinimumInternalMass(int unitsFlag);
// A mass typed into the zone's box (one that differs from the mass the
// zone holds) is refused when empty or below the minimum, naming the box
// and the minimum; the mass the zone holds is kept whatever it is.
DraftProblem CheckInternalMass(const ProjectGlobals& g, const ZoneDraft& d);

// The checks of OK, in order; the first problem found. The window-fraction
// question is put only about the rows of `fractionRows` (none once it was
// answered No in this window).
DraftProblem CheckDraft(const ProjectGlobals& g, const ZoneDraft& d, const std::vector<int>& fractionRows);

// The window-area texts the user's own edits left in the cells this visit
// (rows 1..33; none where the user edited nothing).
using GlassEntries = std::array<std::optional<std::string>, kSurfaceRows + 1>;

// The rows whose window area the user gave in this visit: the cell still
// holds what the user's edit left there, and its value differs from the
// one the zone opened with. A value the program wrote (a split, a sizer, a
// conversion, a copy) is no one's answer to a question about typing.
std::vector<int> GlassGivenRows(const ZoneDraft& d, const ZoneDraft& opened, const GlassEntries& given);

// Glass areas below 1 on the given rows taken as fractions of the surface
// area.
void ConvertGlassFractions(ZoneDraft& d, const std::vector<int>& rows);

// A Surface ID text of a roof ("Roof  1").
bool IsRoofText(std::string_view surfaceId);
// Level roof rows (slope 0) whose orientation was changed in this visit to
// other than 0: a level roof faces no way and is stored facing 0, so the
// user is asked first. A pitched roof keeps the way it faces.
std::vector<int> LevelRoofOrientationRows(const ZoneDraft& d, const ZoneDraft& opened);
std::string RoofOrientationQuestion(const ZoneDraft& d, const std::vector<int>& rows);
inline constexpr const char* kRoofOrientationTitle = "Roof orientation";

// The daylighting check of the store: Yes with a depth or illuminance of 0.
DraftProblem CheckDaylighting(const ZoneDraft& d);

// Writes the draft into the tables of zone d.zone: fields, switches, the
// window-sizer fractions and the surface rows that hold an id, in order
// and closed up (the surface count is their number), each cell as it
// stands (a roof's orientation too: the window sets a level roof's to 0
// when the user agrees); marks the zone accepted. Refuses (returns
// the problem, tables unchanged) when the daylighting check fails.
DraftProblem StoreDraft(ProjectGlobals& g, ZoneDraft d);

}  // namespace korvelt
