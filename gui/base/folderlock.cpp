#include "gui/base/folderlock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvelt {

std::filesystem::path ProgramFolderLock::lockFile(const std::filesystem::path& folder)
{
    return folder / "korvelt-in-use.lck";
}

ProgramFolderLock::~ProgramFolderLock()
{
    release();
}

ProgramFolderLock::State ProgramFolderLock::take(const std::filesystem::path& folder)
{
    release();
    const std::string file = lockFile(folder).string();
    // Close-on-exec: the engine this program starts must not keep the
    // folder after the program has ended.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // another user's lock file
    if (fd < 0)
        return state_ = State::NoLock;
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return state_ = busy ? State::InUse : State::NoLock;
    }
    fd_ = fd;
    return state_ = State::Held;
}

void ProgramFolderLock::release()
{
    // The file stays: removing it would let a third program lock a new
    // file while a second one still waits on the old.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    state_ = State::Free;
}

std::string FolderInUseText(const std::filesystem::path& folder)
{
    return "Korvelt is already running in the program folder " + folder.string() +
           ".\n\nTwo programs in one folder would share its working files (the building sketch, the zone "
           "files and the run's files) and mix their projects.  Please use the Korvelt that is running, or "
           "close it first and then start Korvelt again.\n\nNothing has been opened.";
}

}  // namespace korvelt
