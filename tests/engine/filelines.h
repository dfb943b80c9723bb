// Test helper: the lines of a text file the engine wrote, without their
// CR LF or LF ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavo::test {

inline std::vector<std::string> fileLines(const std::filesystem::path& p)
{
    std::vector<std::string> out;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

} // namespace tavo::test
