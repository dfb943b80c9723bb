#pragma once
// The outside-air rate dialog without its window: which rate box a zone's
// outdoor-air text fills, the keys a rate box takes, and what OK writes
// back. The box in the window-text colour is the chosen one; the others are
// grey.
#include <array>
#include <string>
#include <string_view>

namespace korvelt {

inline constexpr int kRateBoxes = 3;  // ven(0) per person, ven(1) per area, ven(2) percent

// Basis codes of the three rate boxes.
extern const std::array<const char*, kRateBoxes> kRateCodes;  // "CP", "CS", "PA"

// The three rate boxes: their texts and which are in the window-text
// colour (true) rather than grey.
struct RateBoxes {
    std::array<std::string, kRateBoxes> text;
    std::array<bool, kRateBoxes> chosen{true, true, true};  // a fresh dialog
};

// The rate box (0..2) of a basis code; -1 for another code.
int RateBoxOfCode(std::string_view code);

// The dialog filled from the zone's outdoor-air text. Clicking the box (the
// text already in its standard form) greys the other two boxes; a key
// leaves their colours as they are.
RateBoxes OpeningRateBoxes(std::string_view outdoorAir, bool fromClick, RateBoxes fresh = {});

// The box text after a click in (or a key typed into) box k: k takes the
// window-text colour when it holds text (always for a key), the others
// grey.
void ChooseRateBox(RateBoxes& boxes, int k, bool keyTyped);

// Digits, ".", Backspace (8), Tab (9) and Enter (13).
bool RateKeyAllowed(int key);

// The rate as OK takes it: the last word of the text (the part after the
// last blank that stands before a non-blank character).
std::string RateWord(std::string_view text);

struct RateOk {
    bool ok = false;
    std::string outdoorAir;  // code and rate, e.g. "CP7.5"
    std::string message;     // when refused
    std::string title;
};

// OK: the first box in order 0, 1, 2 that holds text and the window-text
// colour, written as its code directly followed by the rate. Refused when
// no box qualifies, when the rate is not one number (letters can reach a
// box by pasting, and "1.2.3" would be read as 1.2 later on), or when it
// carries a minus.
RateOk VentilationOk(const RateBoxes& boxes);

extern const char* const kNoRateText;
extern const char* const kBadRateText;

// Unit captions of the three rows by project units.
std::array<std::string, kRateBoxes> RateUnitCaptions(int unitsFlag);

}  // namespace korvelt
