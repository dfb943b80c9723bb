/*
 * Tests resolvePath, InFile and OutFile in a throwaway folder. A name in any letter case is
 * matched to the entry on disk, an exact spelling wins over another case, and a name with no match
 * keeps its spelling. OutFile ends every line with CR LF and replaces an existing file in whatever
 * case it has. InFile reads lines ending in CR LF, LF or nothing, counts them, and fails on a
 * missing file without creating it.
 */
#include "engine/driver/engfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace tavo;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named from one random_device draw. The destructor uses the
// error_code overload so that a failed removal cannot throw from a destructor.
struct TempDir {
    fs::path path;
    TempDir()
    {
        std::random_device rd;
        path = fs::temp_directory_path() / ("tavo-engfile-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

} // namespace

TEST(EngineFiles, LetterCaseResolvedAgainstTheDisk)
{
    TempDir t;
    fs::create_directories(t.path / "temp");
    fs::create_directories(t.path / "Codes");
    spit(t.path / "Codes" / "HTfuel.txt", "x\r\n");
    spit(t.path / "temp" / "tavo$.inp", "KORVELT\r\n");

    fs::path work = t.path / "temp";
    // Backslash separators and a ".." step are resolved from the working folder. Both sides are
    // made canonical so that a result still holding ".." compares equal.
    EXPECT_EQ(fs::canonical(resolvePath("..\\codes\\HTfuel.txt", work)), fs::canonical(t.path / "Codes" / "HTfuel.txt"));
    EXPECT_EQ(resolvePath("Tavo$.inp", work), work / "tavo$.inp");
    // A name that does not exist keeps its spelling.
    EXPECT_EQ(resolvePath("Monitor.txt", work), work / "Monitor.txt");

    InFile in;
    ASSERT_TRUE(in.open("Tavo$.inp", work));
    std::string line;
    ASSERT_TRUE(in.readLine(line));
    EXPECT_EQ(line, "KORVELT");
}

TEST(EngineFiles, ExactSpellingWinsOverAnotherCase)
{
    TempDir t;
    spit(t.path / "a.txt", "lower");
    // Both spellings exist side by side on a case-sensitive file system, so the lookup must prefer
    // the exact one.
    spit(t.path / "A.txt", "upper");
    EXPECT_EQ(slurp(resolvePath("A.txt", t.path)), "upper");
    EXPECT_EQ(slurp(resolvePath("a.txt", t.path)), "lower");
}

TEST(EngineFiles, WritesCrLfAndReadsBothLineEnds)
{
    TempDir t;
    OutFile out;
    ASSERT_TRUE(out.open("Out.txt", t.path));
    out.line("one");
    out.line();
    // A byte above 0x7F passes through unchanged, as the expected bytes show.
    out.line("tw\xf8");
    out.close();
    EXPECT_EQ(slurp(t.path / "Out.txt"), "one\r\n\r\ntw\xf8\r\n");

    // The last line has no line end but is still returned, so three lines are counted.
    spit(t.path / "mixed.txt", "a\r\nb\nc");
    InFile in;
    ASSERT_TRUE(in.open("MIXED.TXT", t.path));
    std::string l;
    ASSERT_TRUE(in.readLine(l));
    EXPECT_EQ(l, "a");
    ASSERT_TRUE(in.readLine(l));
    EXPECT_EQ(l, "b");
    ASSERT_TRUE(in.readLine(l));
    EXPECT_EQ(l, "c");
    EXPECT_EQ(in.lineNumber(), 3);
    EXPECT_FALSE(in.readLine(l));
}

TEST(EngineFiles, MissingInputIsNotCreated)
{
    TempDir t;
    InFile in;
    EXPECT_FALSE(in.open("Tavo$.inp", t.path));
    EXPECT_FALSE(fs::exists(t.path / "Tavo$.inp"));
}

TEST(EngineFiles, ReplacesAnOutputInAnyCase)
{
    TempDir t;
    spit(t.path / "monitor.TXT", "old contents");
    OutFile out;
    ASSERT_TRUE(out.open("Monitor.txt", t.path));
    out.line("new");
    out.close();
    EXPECT_EQ(slurp(t.path / "monitor.TXT"), "new\r\n");
}
