// A private program folder for one engine run: temp/ as the working folder
// and Codes/ beside it, filled from the fixtures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace enginetest {

namespace fs = std::filesystem;

inline fs::path fixture(const std::string& name) { return fs::path(KORVELT_TEST_DIR) / "fixtures" / name; }

inline std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Lines of a CR LF file, without their line ends.
inline std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string cur;
    for (char c : bytes) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r')
                cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        lines.push_back(cur);
    return lines;
}

// The text with the first `from` replaced; a `from` it lacks is a failure.
inline std::string replaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

struct ProgramFolder {
    fs::path root;
    fs::path work;

    ProgramFolder()
    {
        std::random_device rd;
        root = fs::temp_directory_path() / ("tavo-run-" + std::to_string(rd()) + std::to_string(rd()));
        work = root / "temp";
        fs::create_directories(work);
        fs::copy(fixture("Codes"), root / "Codes");
        fs::copy_file(fixture("LTSHLF.DAT"), work / "LTSHLF.DAT");
        fs::copy_file(fixture("runcheck.tmp"), work / "tavo$.tmp");
    }
    ~ProgramFolder()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The engine input as the front end writes it: lower-case name.
    void input(const std::string& bytes) const { writeBytes(work / "tavo$.inp", bytes); }
    void runControl(const std::string& bytes) const { writeBytes(work / "tavo$.tmp", bytes); }
    std::vector<std::string> output(const std::string& name) const { return linesOf(readBytes(work / name)); }
};

} // namespace enginetest
