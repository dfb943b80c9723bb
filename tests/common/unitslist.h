#pragma once
// A line of the list a save in the other units shows before it writes
// ("<where>: <held>, written as <text>, comes back as <back>"), read back
// as the value the project holds and the value the file gives back.
#include "gui/project/textconv.h"

#include <optional>
#include <string>
#include <utility>

namespace korvelt::test {

inline std::optional<std::pair<double, double>> ListedMove(const std::string& line)
{
    const std::size_t written = line.find(", written as ");
    const std::size_t held = written == std::string::npos ? std::string::npos : line.rfind(": ", written);
    const std::size_t back = written == std::string::npos ? std::string::npos : line.find(", comes back as ", written);
    if (held == std::string::npos || back == std::string::npos)
        return std::nullopt;
    return std::pair{TextValue(line.substr(held + 2, written - held - 2)), TextValue(line.substr(back + 16))};
}

}  // namespace korvelt::test
