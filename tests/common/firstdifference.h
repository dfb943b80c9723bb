#pragma once
// The first line where two saved files differ, for a failure message.
#include "gui/base/textbytes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace korvelt::test {

inline std::string FirstDifference(const std::string& a, const std::string& b)
{
    const std::vector<std::string> x = SplitLines(a), y = SplitLines(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string l = i < x.size() ? x[i] : "<none>", r = i < y.size() ? y[i] : "<none>";
        if (l != r)
            return "line " + std::to_string(i + 1) + ": [" + l.substr(0, 200) + "] -> [" + r.substr(0, 200) + "]";
    }
    return {};
}

}  // namespace korvelt::test
