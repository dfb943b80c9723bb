#pragma once
// Helpers shared by the fuzz targets: one private folder per process and
// a failure that libFuzzer keeps as a crash.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzzing {

// A folder of this process, removed at exit.
inline const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("korvelt-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        static std::string keep = p.string();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(keep, ec);
        });
        return p;
    }();
    return dir;
}

inline void WriteBytes(const std::filesystem::path& p, std::string_view bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines as the readers take them: LF ends a line, a CR before it goes.
inline std::vector<std::string> SplitLines(std::string_view bytes)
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

// A broken property: printed and turned into a crash libFuzzer keeps.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "PROPERTY FAILED: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzing
