#pragma once
// The check at OK of the boxes that feed number fields: each box comes with
// the rule of the reader that will read its field back (gui/project's
// numberfield.h), and the first box its rule refuses is named to the user
// and given the focus, so that the window stores nothing and stays open.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

using NumberRule = std::function<bool(std::string_view)>;

struct NumberBox {
    std::string name;  // how the message names the box: "the U-Factor of row 3"
    std::string text;  // the box's text, Windows-1252
    NumberRule takes;
    QPointer<QWidget> widget;  // focused when refused; may be null
};

// The first box whose rule refuses its text; null when every box passes.
const NumberBox* FirstRefusedBox(const std::vector<NumberBox>& boxes);

// The message for a refused box.
std::string RefusedBoxMessage(const NumberBox& box);
extern const char* const kRefusedBoxTitle;

// Beeps, shows the message for the first refused box, focuses it and
// returns false; true when every box passes.
bool CheckNumberBoxes(const std::vector<NumberBox>& boxes);

}  // namespace korvelt
