#pragma once
// Copying what was entered for the zone being edited to other zones: the
// changed zone fields and switches, the window fractions turned into glass
// areas, and the overhang projection factors written into the shade codes.
// No Qt: the zone window and the copy dialog call these with the texts of
// their boxes.
//
// Every copy checks its input before it writes, so a refused copy changes
// no zone. The zone being edited (its draft) follows every copy that
// reaches it, so that OK stores what was copied.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;
struct ZoneDraft;

// The three groups, also the index of their buttons.
enum CopyKind { kCopyFields = 0, kCopyWindows = 1, kCopyShades = 2 };

inline constexpr const char* kNothingChanged = "No values have been changed.  No data are copied to the other zones.";
inline constexpr const char* kNothingChangedTitle = "Copy Data";
inline constexpr const char* kNoWindowData = "No window data have been entered.  No data are being copied.";
inline constexpr const char* kNoWindowDataTitle = "Copy Window Data";
inline constexpr const char* kChosenFractionError = "Window fractions must be between 0 and 1, please re-enter.";

// Zones 1..ZoneCount.
std::vector<int> AllZones(const ProjectGlobals& g);

// Fields copied: the zone's parameters 4..30. The zone number, name and
// floor area (1..3) belong to each zone and are never copied.
inline constexpr int kFirstCopiedField = 4;

// What the zone being edited held when the window opened it, or when a
// copy last carried its values: "changed" is judged against these when a
// copy runs, never by a mark a click, key, Undo or pick left behind.
struct ZoneValues {
    std::array<std::string, 31> field;  // 1..30
    std::string natVent, daylight, economizer;
    std::array<std::string, 5> elevArea;  // window sizer boxes
    std::array<std::string, 4> elevPf;    // overhang sizer boxes
    std::array<std::string, 34> glass;    // glass area of working rows 1..33
};
ZoneValues ValuesOf(const ZoneDraft& d);

// The copied fields (4..30) and switches whose value now differs from the
// one kept: numbers and codes compared as such.
struct ZoneChanges {
    std::array<bool, 31> field{};
    bool natVent = false, daylight = false, economizer = false;
    bool any() const;
};
ZoneChanges ChangesSince(const ZoneValues& kept, const ZoneDraft& now);

// A sizer box (window 0..4, overhang 0..3) whose value differs from the kept one.
bool SizerBoxTyped(std::string_view kept, std::string_view now);

// Copies the changed fields and switches of the draft to the target zones
// (the outdoor-air rate only when withOutdoorAir), marks their HVAC defaults
// as no longer pending, and clears the draft zone's change flags.
void CopyZoneFields(ProjectGlobals& g, const ZoneDraft& d, const ZoneChanges& changes,
                    const std::vector<int>& targets, bool withOutdoorAir);

// The elevations a window (0..4) or overhang (0..3) copy carries. A side
// is carried when the source zone has a wall there (a roof open to the sky
// for the skylight), or when its box was typed in this visit: the 0 a box
// shows for a side with no wall stands for nothing and is copied nowhere.
// Typed sides are also the only ones the zone being edited takes from its
// own copy: what it holds is not derived again from the box's rounding.
struct CopySides {
    std::array<bool, 5> copied{};
    std::array<bool, 5> typed{};
};
CopySides SidesToCopy(const ProjectGlobals& g, int from, CopyKind kind, const std::array<bool, 5>& typed);
// Every side carried and typed: the copy of a zone that is not being edited.
CopySides EverySide();
// The message naming the sides carried and the sides left; empty when no
// side is left.
std::string SidesLeftMessage(CopyKind kind, const CopySides& sides);
inline constexpr const char* kShadeCopyTitle = "Copy Overhang Data";

struct CopyResult {
    bool refused = false;  // nothing was written
    std::string message;
    std::string title;
    int rowsSized = 0;     // surface rows that took a glass area
    std::vector<int> draftRows;  // rows of the draft that changed
};

// The window fractions of zone `from` to the targets, each of their rows
// taking the glass area of its elevation's fraction. Refused, with the
// given message, when a fraction lies outside 0..1.
// Only the sides given are carried (a side left keeps each target's
// fraction and glass), and the zone being edited takes only its typed ones.
CopyResult CopyWindowFractions(ProjectGlobals& g, int from, const std::vector<int>& targets, ZoneDraft& draft,
                               const std::string& rangeMessage, const CopySides& sides);

// The projection factors typed in the four overhang boxes (north, east,
// south, west) to the targets, for ground and upper floors alike, and into
// the shade codes of their walls; only the sides given, and for the zone
// being edited only its typed ones. Returns the rows of the draft that
// changed.
std::vector<int> CopyProjectionFactors(ProjectGlobals& g, const std::array<std::string, 4>& pfTexts,
                                       const std::vector<int>& targets, ZoneDraft& draft, const CopySides& sides);

// The elevations (0..4) of zone `from` whose fraction lies outside 0..1.
std::vector<int> FractionsOutOfRange(const ProjectGlobals& g, int from);
// The same for the fractions typed in the zone window (its sizer boxes).
std::vector<int> FractionsOutOfRange(const ZoneDraft& d);
float DraftFraction(const ZoneDraft& d, int elevation);

// The copy dialog: its width in twips, and where the tick box of zone z
// stands (columns of ten, filled top to bottom).
double CopyDialogWidthTwips(int zoneCount);
struct BoxCell {
    int column = 0;
    int row = 0;
};
BoxCell CopyBoxCell(int zone);
std::string CopyBoxCaption(const ProjectGlobals& g, int zone);

}  // namespace korvelt
