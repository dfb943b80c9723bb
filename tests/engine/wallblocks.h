// Test helper: a building input with the surface rows of its zones put in
// another order, each row ("Wall ID." up to the next row or the zone's
// "9999") moved whole.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tavo::test {

// The input with the wall blocks of zone block `zone` (0-based, in file
// order; every zone when `zone` is negative) put in the order `reorder`
// gives them. CR LF or LF ends are read; CR LF is written.
template <typename Reorder>
std::string withWallsReordered(const std::string& input, int zone, Reorder reorder)
{
    std::vector<std::string> lines;
    std::istringstream in(input);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::size_t> zones;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("Zone No.", 0) == 0) zones.push_back(i);
    std::vector<std::string> out;
    std::size_t copied = 0;
    for (std::size_t z = 0; z < zones.size(); ++z) {
        if (zone >= 0 && z != static_cast<std::size_t>(zone)) continue;
        std::vector<std::size_t> walls;
        std::size_t end = 0;
        for (std::size_t i = zones[z]; i < lines.size() && end == 0; ++i) {
            if (lines[i].rfind("Wall ID.", 0) == 0) walls.push_back(i);
            if (lines[i].rfind("9999", 0) == 0) end = i;
        }
        if (walls.empty() || end == 0) continue;
        std::vector<std::vector<std::string>> blocks;
        for (std::size_t k = 0; k < walls.size(); ++k)
            blocks.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(walls[k]),
                                lines.begin() + static_cast<std::ptrdiff_t>(k + 1 < walls.size() ? walls[k + 1] : end));
        reorder(blocks);
        out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(copied),
                   lines.begin() + static_cast<std::ptrdiff_t>(walls.front()));
        for (const auto& blk : blocks) out.insert(out.end(), blk.begin(), blk.end());
        copied = end;
    }
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(copied), lines.end());
    std::string text;
    for (const auto& l : out) text += l + "\r\n";
    return text;
}

} // namespace tavo::test
