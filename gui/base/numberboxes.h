#pragma once
// The check at OK of the boxes that feed number fields: each box comes with
// the rule of the reader that will read its field back (gui/project's
// numberfield.h) and, where its writer lays the number into fewer digits
// than a box can show, the rule of that writer; the first box refused is
// named to the user and given the focus, so that the window stores nothing
// and stays open.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

using NumberRule = std::function<bool(std::string_view)>;

// A number the box's field would store as another number than the box
// shows, because the field has no room for some of its digits: what it
// would hold, and what the field keeps in words ("one decimal").
struct DigitsLoss {
    std::string stored;
    std::string keeps;
};
// The loss for a box's text; none when the field keeps every digit shown.
using DigitsRule = std::function<std::optional<DigitsLoss>(std::string_view)>;

struct NumberBox {
    std::string name;  // how the message names the box: "the U-Factor of row 3"
    std::string text;  // the box's text, Windows-1252
    NumberRule takes;
    QPointer<QWidget> widget;  // focused when refused; may be null
    DigitsRule digits = nullptr;  // null: the field keeps what the box shows
};

// The first box whose rule refuses its text; null when every box passes.
const NumberBox* FirstRefusedBox(const std::vector<NumberBox>& boxes);

// The message for a refused box.
std::string RefusedBoxMessage(const NumberBox& box);
// The message for a box whose field would store `loss.stored` of `text`.
std::string DigitsLossMessage(const std::string& boxName, std::string_view text, const DigitsLoss& loss);
extern const char* const kRefusedBoxTitle;

// Beeps, shows the message for the first refused box, focuses it and
// returns false; true when every box passes.
bool CheckNumberBoxes(const std::vector<NumberBox>& boxes);

}  // namespace korvelt
