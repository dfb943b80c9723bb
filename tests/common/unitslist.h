#pragma once
// A line of the list a save in the other units shows before it writes
// ("<where>: <held> <unit>, written as <text> <unit>, comes back as
// <back>"; a value without a unit has none), read back as the value the
// project holds and the value the file gives back.
#include "gui/project/textconv.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvelt::test {

inline std::optional<std::pair<double, double>> ListedMove(const std::string& line)
{
    const std::size_t written = line.find(", written as ");
    const std::size_t held = written == std::string::npos ? std::string::npos : line.rfind(": ", written);
    const std::size_t back = written == std::string::npos ? std::string::npos : line.find(", comes back as ", written);
    if (held == std::string::npos || back == std::string::npos)
        return std::nullopt;
    const std::string heldText = line.substr(held + 2, written - held - 2);
    return std::pair{TextValue(heldText.substr(0, heldText.find(' '))), TextValue(line.substr(back + 16))};
}

// The line of `list` that names a value held as the text `held`, or empty.
inline std::string ListedLineOf(const std::vector<std::string>& list, const std::string& held)
{
    for (const std::string& line : list)
        for (const char* next : {",", " "})
            if (line.find(": " + held + next) != std::string::npos &&
                line.find(", written as ", line.find(": " + held + next)) != std::string::npos)
                return line;
    return {};
}

}  // namespace korvelt::test
