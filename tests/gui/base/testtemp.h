/*
 * Gives each test scoped, self-undoing surroundings: TempDir makes a uniquely named folder under
 * the system temp folder and deletes it with everything inside when it goes out of scope. InFolder
 * switches the process's current folder and switches back on destruction. AppDirOverride sets
 * KORVELT_APPDIR and afterwards restores the earlier value, or removes the variable if it had
 * none. None can be copied, so each undo runs exactly once.
 */
#pragma once
// A fresh folder under the system temp folder, removed with its contents.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace korvelt::test {

class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        // Two random_device draws make the name, so parallel test runs rarely pick the same
        // folder.
        path_ = std::filesystem::temp_directory_path() /
                ("korvelt-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        // Owner rights are added back first, so a test that made the folder read-only still gets
        // it removed; the error_code forms keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes bytes as they stand, creating folders on the way.
    std::filesystem::path write(const std::string& relative, std::string_view bytes) const
    {
        const std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    static std::string read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

// Changes the current folder for one scope.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& p) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(p);
    }
    ~InFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

// Sets KORVELT_APPDIR for one scope.
class AppDirOverride {
public:
    explicit AppDirOverride(const std::filesystem::path& p)
    {
        // had_ tells an unset variable apart from one set to an empty value, so the destructor
        // restores exactly the earlier state.
        if (const char* old = std::getenv("KORVELT_APPDIR")) {
            had_ = true;
            old_ = old;
        }
        setenv("KORVELT_APPDIR", p.c_str(), 1);
    }
    ~AppDirOverride()
    {
        if (had_) {
            setenv("KORVELT_APPDIR", old_.c_str(), 1);
        } else {
            unsetenv("KORVELT_APPDIR");
        }
    }
    AppDirOverride(const AppDirOverride&) = delete;
    AppDirOverride& operator=(const AppDirOverride&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

}  // namespace korvelt::test
