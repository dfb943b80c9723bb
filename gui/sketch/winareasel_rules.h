#pragma once
// The window and overhang sizer without its window: the texts of its boxes
// and what opening, the code check, Save and Cancel do to them and to the
// project tables. Elevations: 0 north, 1 east, 2 south, 3 west, 4 skylight.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvelt {

struct ProjectGlobals;
struct ConversionInput;
struct ConversionResult;

struct SizerDraft {
    std::array<std::string, 5> winAr;  // window (0..3) and skylight (4) percentages
    std::array<std::string, 4> pf1;    // ground-floor projection factors
    std::array<std::string, 4> pf2;    // upper-floor projection factors
    bool operator==(const SizerDraft&) const = default;
};

struct SizerMessage {
    std::string text;
    std::string title;  // empty: the program's title
};

struct SizerCheck {
    std::vector<SizerMessage> messages;  // in order, the closing one last
    bool changed = false;
};

extern const std::array<const char*, 5> kElevationNames;

// The window-to-wall limit of the building type in percent; none for a type
// the table does not hold.
std::optional<float> TypeWindowLimit(const ProjectGlobals& g);

// Opening: the boxes and, in a fresh project, the starting values. Where
// the zones hold glass the boxes show what the project holds now, as they
// would after a save and an Open, with the boxes a Save of this sketch
// visit typed; else the values last shown. The zones' own values are left
// as they are.
SizerDraft OpenSizer(ProjectGlobals& g);

// A percentage box changed: its elevation's fraction follows.
void WindowBoxChanged(const SizerDraft& d, int i, ProjectGlobals& g);

// "CHECK/RESET all to Code Compliance.": corrects the boxes to the code's
// limits; nothing is stored for the zones.
SizerCheck CheckAgainstCode(SizerDraft& d, ProjectGlobals& g);

// Which boxes of `now` say another value than those of `opened`: a number
// retyped as it stood (" 40" and "40", ".5" and "0.5") is no edit.
struct SizerTyped {
    std::array<bool, 5> window{};
    std::array<bool, 4> pfGround{}, pfUpper{};
    bool any() const;
    static SizerTyped every();
};
SizerTyped TypedSizerBoxes(const SizerDraft& now, const SizerDraft& opened);

// The boxes typed in the sizer's Saves forgotten: their visit has ended.
void ForgetSizerTyping(ProjectGlobals& g);


// The question "Save and Continue Dwg" asks first.
std::string SaveQuestionText();

// Which box: the percentage boxes (0..4), the ground-floor and the upper
// projection-factor boxes (0..3).
struct SizerBoxId {
    enum Set { WinAr, PF1, PF2 } set = WinAr;
    int index = 0;
};

// The first box Save cannot store as typed: a percentage box (0..4) that is
// not a number from 0 to 100 (glass beyond its wall or roof stops the run), or a
// projection-factor box that is not a number the overhang's field takes.
// Every box is a plain decimal: a sign, an exponent or a comma is refused,
// never dropped, so what is stored is what the keys spell. The message
// names the window, the box and the text; none when all hold. `box`, when
// given, is set to the box refused.
std::optional<std::string> RefusedSizerBox(const SizerDraft& d, SizerBoxId* box = nullptr);

// Save answered OK: the values the boxes show become the values Cancel
// returns to; those typed (every one where no zone holds glass yet) go to
// every zone and the conversion applies them, the skylight's included. A
// box not typed leaves every wall's glass or overhang as it stands.
void SaveSizer(SizerDraft& d, ProjectGlobals& g, const SizerTyped& typed);

// The conversion with what the sizer's Saves of this visit typed: the walls
// of a side whose percentage or PF was typed take it, the others keep what
// they hold (a surface the drawing makes anew takes the percentage shown).
ConversionResult ConvertWithSizer(ConversionInput in, ProjectGlobals& g);

// "Exit / Cancel Changes": back to the values last saved (or the starting
// values); whether the conversion applies them stays as it was.
void CancelSizer(SizerDraft& d, ProjectGlobals& g);

}  // namespace korvelt
