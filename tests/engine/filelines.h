// Test helper: the lines of a text file the engine wrote, without their
// CR LF or LF ends. A file that cannot be opened throws with its path, so a
// missing data file fails the test by name instead of crashing it later.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavo::test {

inline std::vector<std::string> fileLines(const std::filesystem::path& p)
{
    std::vector<std::string> out;
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + p.string());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

} // namespace tavo::test
