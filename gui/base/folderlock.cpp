/*
 * Takes and lets go of an exclusive, non-waiting flock on a descriptor of the program folder
 * itself, recording the outcome in state_, error_ and fd_. It also builds the two texts shown when
 * the lock is refused. take releases first, so a repeated call drops any earlier lock before
 * trying again. The destructor releases too, so the lock lasts as long as the object.
 */
#include "gui/base/folderlock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvelt {

ProgramFolderLock::~ProgramFolderLock()
{
    release();
}

ProgramFolderLock::State ProgramFolderLock::take(const std::filesystem::path& folder)
{
    release();
    // Close-on-exec: the engine this program starts must not keep the
    // folder after the program has ended.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        // A folder that cannot be opened (missing, or not readable) gives NoLock, with errno kept
        // for error().
        return state_ = State::NoLock;
    }
    int rc = 0;
    // Retried only when a signal interrupts the call. With LOCK_NB, a lock held elsewhere fails at
    // once with EWOULDBLOCK, read as InUse; any other failure is NoLock.
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        error_ = errno;
        ::close(fd);
        return state_ = error_ == EWOULDBLOCK ? State::InUse : State::NoLock;
    }
    fd_ = fd;
    return state_ = State::Held;
}

void ProgramFolderLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // Clears the error as well, so error() is 0 whenever the state is Free.
    error_ = 0;
    state_ = State::Free;
}

std::string FolderInUseText(const std::filesystem::path& folder)
{
    return "Korvelt is already running in the program folder " + folder.string() +
           ".\n\nTwo programs in one folder would share its working files (the building sketch, the zone "
           "files and the run's files) and mix their projects.  Please use the Korvelt that is running, or "
           "close it first and then start Korvelt again.\n\nNothing has been opened.";
}

std::string FolderNotLockedText(const std::filesystem::path& folder, int error)
{
    return "Korvelt cannot make sure that it is the only Korvelt in the program folder " + folder.string() +
           ": the system refused a lock on the folder (" + std::strerror(error) +
           ").\n\nTwo programs in one folder would share its working files (the building sketch, the zone "
           "files and the run's files) and mix their projects.  Please start Korvelt from a folder on a local "
           "disk that it may read.\n\nNothing has been opened.";
}

}  // namespace korvelt
