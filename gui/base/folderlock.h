#pragma once
// One program at a time on one program folder. The working files (the
// sketch, the zone surface files, the run's files in temp/) belong to the
// folder, not to a program: a second program there would write its project
// into the first one's working files. The lock is an advisory lock on a
// file of the folder; the system lets it go when the program ends in any
// way, a kill included, so a crash never leaves the folder locked.
#include <filesystem>
#include <string>

namespace korvelt {

class ProgramFolderLock {
public:
    enum class State {
        Free,      // not asked yet, or let go
        Held,      // this program holds the folder
        InUse,     // another program holds it
        NoLock,    // the lock file cannot be made (a read-only folder): nothing is written there either
    };

    ProgramFolderLock() = default;
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // Tries once, without waiting.
    State take(const std::filesystem::path& folder);
    void release();
    State state() const { return state_; }

    // The lock file of a program folder.
    static std::filesystem::path lockFile(const std::filesystem::path& folder);

private:
    int fd_ = -1;
    State state_ = State::Free;
};

// What a second program says before it ends: the folder, and what to do.
std::string FolderInUseText(const std::filesystem::path& folder);

}  // namespace korvelt
