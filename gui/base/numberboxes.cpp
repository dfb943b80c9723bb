/*
 * Finds the first of a window's number boxes that its rules refuse, words a message for it and
 * shows it. A box is refused when its takes rule rejects its text or its digits rule reports a
 * loss. FirstRefusedBox and CheckNumberBoxes both use that test. RefusedBoxMessage uses the
 * digits-loss wording only when the text passes takes.
 */
#include "gui/base/numberboxes.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"

namespace korvelt {

const char* const kRefusedBoxTitle = "Error";

// Scans in list order, so the earliest box wins; a box with neither rule always passes. The
// pointer points into `boxes` and holds only while that vector is unchanged.
const NumberBox* FirstRefusedBox(const std::vector<NumberBox>& boxes)
{
    for (const NumberBox& b : boxes)
        if ((b.takes && !b.takes(b.text)) || (b.digits && b.digits(b.text)))
            return &b;
    return nullptr;
}

namespace {

// Only a leading ASCII lower-case letter is raised: "the U-Factor of row 3" becomes "The U-Factor
// of row 3"; an empty name stays empty.
std::string Capitalised(std::string name)
{
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// Cuts spaces only, not tabs. For "  1.5 " a is 2 and the last non-space is 4, so substr(2, 3)
// gives "1.5"; empty or all-space text gives "".
std::string Trimmed(std::string_view text)
{
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

}  // namespace

std::string DigitsLossMessage(const std::string& boxName, std::string_view text, const DigitsLoss& loss)
{
    const std::string stored = Trimmed(loss.stored);
    // Fewer digits cannot make room for a whole number that is too large.
    return Capitalised(boxName) + " holds \"" + Trimmed(text) + "\", but its field keeps " + loss.keeps + ": " +
           (stored.empty() ? std::string("the number has no room in it.  Please type a smaller number")
                           : "it would be stored as \"" + stored + "\".  Please type it with fewer digits") +
           "; nothing was stored.";
}

std::string RefusedBoxMessage(const NumberBox& box)
{
    const std::string name = Capitalised(box.name);
    // A digits loss is worded only for text that takes accepts, or when there is no takes rule;
    // refused text falls through to the empty or not-a-number wording.
    if (!box.takes || box.takes(box.text))
        if (box.digits)
            if (const std::optional<DigitsLoss> loss = box.digits(box.text))
                return DigitsLossMessage(box.name, box.text, *loss);
    // Empty text and text of spaces only both count as empty.
    if (box.text.find_first_not_of(' ') == std::string::npos)
        return name + " is empty; it needs a number.  Please type one; nothing was stored.";
    return name + " holds \"" + box.text +
           "\", which is not a number this box can hold.  Please correct it; nothing was stored.";
}

bool CheckNumberBoxes(const std::vector<NumberBox>& boxes)
{
    const NumberBox* bad = FirstRefusedBox(boxes);
    if (bad == nullptr)
        return true;
    Dialogs().beep();
    Dialogs().messageBox(FromCp1252(RefusedBoxMessage(*bad)), msg::OkOnly | msg::Exclamation, kRefusedBoxTitle);
    // widget is a QPointer, so a box with no widget, or whose widget was destroyed, is reported
    // without moving the focus.
    if (bad->widget)
        bad->widget->setFocus();
    return false;
}

}  // namespace korvelt
