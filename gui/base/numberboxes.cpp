#include "gui/base/numberboxes.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"

namespace korvelt {

const char* const kRefusedBoxTitle = "Error";

const NumberBox* FirstRefusedBox(const std::vector<NumberBox>& boxes)
{
    for (const NumberBox& b : boxes)
        if (b.takes && !b.takes(b.text))
            return &b;
    return nullptr;
}

std::string RefusedBoxMessage(const NumberBox& box)
{
    std::string name = box.name;
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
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
    if (bad->widget)
        bad->widget->setFocus();
    return false;
}

}  // namespace korvelt
