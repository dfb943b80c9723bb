// The README names every place where the engine departs from its reference
// method, and each place says so in a comment: the two lists agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string textOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Departures, TheReadmeNamesEveryPlaceTheCodeMarks)
{
    const fs::path root = KORVELT_SOURCE_DIR;
    int marked = 0;
    std::string files;
    for (const auto& e : fs::recursive_directory_iterator(root / "engine")) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h")
            continue;
        // Comments run over lines: join them before counting.
        const std::string joined =
            std::regex_replace(textOf(e.path()), std::regex(R"(\s*\n\s*//\s*)"), " ");
        int here = 0;
        for (std::size_t at = joined.find("Departure from the reference method"); at != std::string::npos;
             at = joined.find("Departure from the reference method", at + 1))
            ++here;
        if (here > 0)
            files += e.path().filename().string() + " ";
        marked += here;
    }
    const std::string readme = textOf(root / "README.md");
    const std::size_t from = readme.find("## Where the engine departs from its reference method");
    ASSERT_NE(from, std::string::npos);
    const std::string section = readme.substr(from, readme.find("\n## ", from + 1) - from);
    int items = 0;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);)
        items += std::regex_search(line, std::regex(R"(^\d+\. \*\*)"));
    EXPECT_EQ(items, marked) << files;
    EXPECT_NE(section.find("Each of the " + std::to_string(marked) + " places"), std::string::npos);
    // Midnight's text and recorded weather matched by date are among them.
    EXPECT_NE(section.find("**Midnight**"), std::string::npos);
    EXPECT_NE(section.find("**Recorded weather** is matched by date"), std::string::npos);
}
