#pragma once
// A project read from a fixture into a private program folder, with the run
// settings the run window gives the input report, and helpers that cut the
// report into pages and build expected lines by column.
#include "gui/base/apppaths.h"
#include "gui/project/echo.h"
#include "projtestenv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace korvelt::test {

class EchoEnv : public ProjectEnv {
public:
    explicit EchoEnv(const std::string& fixture)
    {
        std::filesystem::copy_file(std::filesystem::path(KORVELT_DATA_DIR) / "temp" / "LTSHLF.DAT",
                                   dir().path() / "temp" / "LTSHLF.DAT");
        const ProjectReadResult r = readFixture(fixture);
        EXPECT_TRUE(r.ok) << r.message;
        ProjectGlobals& p = g();
        p.TodayText = "5 Mar 2024";
        p.RunPeriod[1] = "1-Jan-2020";
        p.RunPeriod[2] = "31-Dec-2020";
        p.EvaluationYear = "2020";
        p.Jan1Weekday = 4;
        p.WeeksPerMonth = 4;
        SetEchoTimeOfDay("10:15:00 AM");
    }
    ~EchoEnv() { SetEchoTimeOfDay(""); }

    // Writes the report and returns its lines (without CR LF).
    std::vector<std::string> echoLines()
    {
        const EchoResult r = WriteInputEcho(g());
        EXPECT_TRUE(r.ok) << r.message;
        return SplitLines(TempDir::read(AppPath("\\temp\\tavo$.out")));
    }
};

// Lines split at the form-feed lines.
inline std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& lines)
{
    std::vector<std::vector<std::string>> pages(1);
    for (const auto& l : lines) {
        if (l == "\f") {
            pages.emplace_back();
        } else {
            pages.back().push_back(l);
        }
    }
    return pages;
}

// One expected line: each text placed at its column (1-based), blanks
// between; a text whose column is already passed follows directly.
inline std::string L(std::initializer_list<std::pair<int, std::string>> items)
{
    std::string s;
    for (const auto& [column, text] : items) {
        while (static_cast<int>(s.size()) < column - 1) {
            s += ' ';
        }
        s += text;
    }
    return s;
}

inline std::string Rep(char c, int n)
{
    return std::string(static_cast<std::size_t>(n), c);
}

// The lines of page from the first line equal to first, count lines long.
inline std::vector<std::string> Slice(const std::vector<std::string>& page, const std::string& first,
                                      std::size_t count)
{
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == first) {
            const std::size_t end = std::min(page.size(), i + count);
            return {page.begin() + static_cast<std::ptrdiff_t>(i), page.begin() + static_cast<std::ptrdiff_t>(end)};
        }
    }
    return {};
}

inline void ExpectLines(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], actual[i]) << "line " << i + 1;
    }
}

}  // namespace korvelt::test
