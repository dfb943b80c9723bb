/*
 * Splits the zone's outdoor-air text into a basis code and a rate to fill one of three boxes.
 * Clicks and keys then move the chosen flag among the boxes, and OK walks them in order to join
 * the first chosen, filled box back into code-and-rate text, or to build the refusal shown
 * instead. The chosen flags stand for the box colours: the dialog reads them back from the
 * colours, changes a RateBoxes copy here and repaints from it, so the functions share no state.
 */
#include "gui/zones/ventrate_rules.h"

#include "gui/project/textconv.h"

namespace korvelt {

// Index k is box ven(k); the first two characters of an outdoor-air text are matched against
// these, and OK writes the code of index k before the rate.
const std::array<const char*, kRateBoxes> kRateCodes = {"CP", "CS", "PA"};
const char* const kNoRateText = "Please enter the ventilation rate";
const char* const kBadRateText = "Please enter the ventilation rate as one number";

// Exact, case-sensitive comparison: "CP" gives 0, while "cp", "C" or an empty code give -1.
int RateBoxOfCode(std::string_view code)
{
    for (int k = 0; k < kRateBoxes; ++k) {
        if (code == kRateCodes[static_cast<std::size_t>(k)]) {
            return k;
        }
    }
    return -1;
}

RateBoxes OpeningRateBoxes(std::string_view outdoorAir, bool fromClick, RateBoxes fresh)
{
    RateBoxes b = fresh;
    // The std::min guard lets a text shorter than two characters be tried whole: "CS1.184" gives
    // box 1, while "0.5" or "" give -1.
    const int k = RateBoxOfCode(outdoorAir.substr(0, std::min<std::size_t>(2, outdoorAir.size())));
    const int target = k < 0 ? 0 : k;
    // With no known code the whole text lands in box 0 unchanged; with a code, only what follows
    // its two letters, so "CS1.184" puts "1.184" in box 1 and "CP" alone leaves box 0 empty.
    b.text[static_cast<std::size_t>(target)] =
        std::string(k < 0 ? outdoorAir : (outdoorAir.size() > 2 ? outdoorAir.substr(2) : std::string_view()));
    // The target box is always chosen; the others are greyed only for a click, and on a key they
    // keep whatever `fresh` held (all chosen in a default RateBoxes).
    for (int j = 0; j < kRateBoxes; ++j) {
        if (j == target) {
            b.chosen[static_cast<std::size_t>(j)] = true;
        } else if (fromClick) {
            b.chosen[static_cast<std::size_t>(j)] = false;
        }
    }
    return b;
}

void ChooseRateBox(RateBoxes& boxes, int k, bool keyTyped)
{
    // A box index outside 0..2 leaves every flag unchanged.
    if (k < 0 || k >= kRateBoxes) {
        return;
    }
    for (int j = 0; j < kRateBoxes; ++j) {
        if (j != k) {
            boxes.chosen[static_cast<std::size_t>(j)] = false;
        }
    }
    // A click on an empty box greys the others but gives it no colour of its own, so every box may
    // end up grey; OK then answers with kNoRateText.
    if (keyTyped || !boxes.text[static_cast<std::size_t>(k)].empty()) {
        boxes.chosen[static_cast<std::size_t>(k)] = true;
    }
}

bool RateKeyAllowed(int key)
{
    return (key >= '0' && key <= '9') || key == '.' || key == 8 || key == 9 || key == 13;
}

// The word starts after the last blank that is followed by a non-blank: " 7.5" gives "7.5", "a 2"
// gives "2". Trailing blanks are kept, and a text with no such blank is returned whole.
std::string RateWord(std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ' ' && text[i + 1] != ' ') {
            start = i + 1;
        }
    }
    return std::string(text.substr(start));
}

RateOk VentilationOk(const RateBoxes& boxes)
{
    RateOk r;
    r.title = "Error";
    int emptyChoice = -1;  // the first chosen box left empty
    // Boxes are tried in order 0, 1, 2 and the first chosen box holding text decides, refused or
    // accepted; boxes after it are never looked at.
    for (int k = 0; k < kRateBoxes; ++k) {
        const std::string& text = boxes.text[static_cast<std::size_t>(k)];
        const std::string code = kRateCodes[static_cast<std::size_t>(k)];
        if (!boxes.chosen[static_cast<std::size_t>(k)]) {
            continue;
        }
        if (text.empty()) {
            if (emptyChoice < 0) {
                emptyChoice = k;
            }
            continue;
        }
        const std::string rate = RateWord(text);
        if (!IsNumericText(rate)) {
            // The refusal names the box and what it holds.
            const std::string shown = TrimBlanks(text);
            r.message = "The " + code + " box " +
                        (shown.empty() ? std::string("holds only blanks") : "holds \"" + shown + "\"") +
                        ", which is not one number.  " + kBadRateText;
            return r;
        }
        // No basis takes a negative rate; the engine would run with it.
        if (TrimBlanks(rate).rfind('-', 0) == 0) {
            r.message = "Ventilation Rate, the " + code + " box: \"" + TrimBlanks(text) +
                        "\" is a negative rate, which the outdoor air cannot have.  Please enter 0 or more; nothing "
                        "was stored.";
            return r;
        }
        r.ok = true;
        r.title.clear();
        // The code is joined straight to the rate word: box 0 holding "7.5" gives "CP7.5".
        r.outdoorAir = code + rate;
        return r;
    }
    // Reached only when no chosen box held text: the message names the first chosen empty box, or
    // stays generic when no box was chosen at all.
    r.message = emptyChoice < 0 ? std::string(kNoRateText)
                                : "The " + std::string(kRateCodes[static_cast<std::size_t>(emptyChoice)]) +
                                      " box is empty.  " + kNoRateText;
    return r;
}

std::array<std::string, kRateBoxes> RateUnitCaptions(int unitsFlag)
{
    // UnitsFlag 2 gives the SI captions; any other value gives the I-P ones.
    if (unitsFlag == 2) {
        return {"L/s per person", "L/s per sq.m.", "% outside air"};
    }
    return {"CFM/person", "CFM/sq.ft", "% outside air"};
}

}  // namespace korvelt
