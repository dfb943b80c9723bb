#pragma once
// One program at a time on one program folder. The working files (the
// sketch, the zone surface files, the run's files in temp/) belong to the
// folder, not to a program: a second program there would write its project
// into the first one's working files. The lock is an advisory lock on the
// folder itself, not on a file in it: a file can be deleted and made again
// under a running program (a second program then locks the new one), the
// folder cannot, and locking it needs no right to write there. The system
// lets it go when the program ends in any way, a kill included, so a crash
// never leaves the folder locked.
#include <filesystem>
#include <string>

namespace korvelt {

class ProgramFolderLock {
public:
    enum class State {
        Free,      // not asked yet, or let go
        Held,      // this program holds the folder
        InUse,     // another program holds it
        NoLock,    // the system gives no lock on the folder (see error())
    };

    ProgramFolderLock() = default;
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // Tries once, without waiting.
    State take(const std::filesystem::path& folder);
    void release();
    State state() const { return state_; }
    // The system's error number when the state is NoLock.
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
    State state_ = State::Free;
};

// What a second program says before it ends: the folder, and what to do.
std::string FolderInUseText(const std::filesystem::path& folder);
// What a program says that cannot lock its folder, before it ends: two
// programs there could not be told apart.
std::string FolderNotLockedText(const std::filesystem::path& folder, int error);

}  // namespace korvelt
