// A whole engine run in a private program folder: temp/ as the working folder
// with the shipped weather-sequence and light-shelf tables, the shipped code
// tables in Codes/ beside it, and a project from the fixtures.
#pragma once

#include "engine/driver/storage.h"
#include "engine/app/tavo2020.h"
#include "engine/filelines.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tavo::test {

struct RunFolder {
    std::filesystem::path root;
    std::filesystem::path work;
    std::unique_ptr<EngineStorage> s;

    RunFolder()
    {
        namespace fs = std::filesystem;
        std::random_device rd;
        root = fs::temp_directory_path() / ("tavo-year-" + std::to_string(rd()) + std::to_string(rd()));
        work = root / "temp";
        fs::create_directories(work);
        const fs::path data(KORVELT_DATA_DIR);
        fs::copy(data / "Codes", root / "Codes");
        fs::copy(data / "temp" / "WthSeq", work / "WthSeq");
        fs::copy_file(data / "temp" / "LTSHLF.DAT", work / "LTSHLF.DAT");
    }
    ~RunFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(work / name, std::ios::binary);
        out << bytes;
    }
    // The nine run-control records the front end writes.
    void runControl(int runType, int hourly, int lastDay = 365) const
    {
        write("tavo$.tmp", "Run type  :  " + std::to_string(runType) + "\r\nWthr type :  0\r\n1st day   :  4 \r\n"
                               "Run begin :  1\r\nRun end   :  " + std::to_string(lastDay) + "\r\nHourly out:  "
                               + std::to_string(hourly)
                               + " \r\nCode Num  :  1 \r\nSkip month: \r\nComfort   :  68       79 \r\n");
    }
    // A fixture project; `units` replaces the header's units flag.
    void project(const std::string& fixture, const std::string& units = "IP") const
    {
        std::ifstream in(std::filesystem::path(KORVELT_TEST_DIR) / "fixtures" / fixture, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        write("tavo$.inp", std::regex_replace(ss.str(), std::regex("  IP\r\n"), "  " + units + "\r\n",
                                              std::regex_constants::format_first_only));
    }
    // An SI project's comfort band is written in degrees C.
    void siBand() const
    {
        std::ifstream in(work / "tavo$.tmp", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        write("tavo$.tmp", std::regex_replace(ss.str(), std::regex("Comfort   :  68       79 "), "Comfort   :  20       26 "));
    }
    void run()
    {
        s = std::make_unique<EngineStorage>();
        runEngine(*s, work);
    }
    std::string bytes(const std::string& name) const
    {
        std::ifstream in(work / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Lines of a CR LF output file without their line ends.
    std::vector<std::string> lines(const std::string& name) const
    {
        return tavo::test::fileLines(work / name);
    }
};

inline std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// A numeric field that overflowed (a run of asterisks standing where a number
// would), or a NaN or infinity that reached a line. Runs of asterisks that
// belong to the report's own texts (rules, "*** PROJECT:", "TEMPERATURES****",
// "(x  2)*") touch a letter or a bracket, or fill the whole line; "#inf" is a
// label of the diagnostic file.
inline bool badNumberIn(std::string line)
{
    static const std::regex nanInf("(^|[^A-Za-z#])([Nn][Aa][Nn]|[Ii][Nn][Ff])([^A-Za-z]|$)");
    if (std::regex_search(line, nanInf)) return true;
    for (const char* literal : {"** K O R V E L T -- Simulation Engine 22.1 **", "I M P A C T S   ***"}) {
        const auto at = line.find(literal);
        if (at != std::string::npos) line.erase(at, std::string(literal).size());
    }
    if (line.find_first_not_of("* ") == std::string::npos) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n;) {
        if (line[i] != '*') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && line[j] == '*') ++j;
        const char prev = i > 0 ? line[i - 1] : ' ', prev2 = i > 1 ? line[i - 2] : ' ';
        const char next = j < n ? line[j] : ' ', next2 = j + 1 < n ? line[j + 1] : ' ';
        const bool text = letter(prev) || prev == '(' || prev == ')' || letter(next)
                       || (next == ' ' && (letter(next2) || next2 == '$')) || (prev == ' ' && letter(prev2));
        if (!text) return true;
        i = j;
    }
    return false;
}

} // namespace tavo::test
