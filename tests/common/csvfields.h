#pragma once
// Test helper: the fields of one CSV record. A field in double quotes may
// hold commas and doubled quotes; a CR at the end is dropped.
#include <cstddef>
#include <string>
#include <vector>

namespace korvelt::testing {

inline std::vector<std::string> CsvFields(const std::string& line)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                out.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

}  // namespace korvelt::testing
