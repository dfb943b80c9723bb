/*
 * Turns operating-system file failures into the program's err:: numbers and then into text.
 * FileErrorNumber maps errno values, or std::error_code values of the generic and system
 * categories, onto those numbers. ErrorDescription gives the short name used in a FileError's
 * what(), and FileErrorReason gives the user-facing reason that FileRefusalText builds into a
 * sentence. ThrowFileError chains the mapping and the exception in one call.
 */
#include "gui/base/fileerror.h"

#include <cerrno>

namespace korvelt {

std::string ErrorDescription(int number)
{
    // Any number without a case, including unknown ones, gets the generic application-defined text
    // rather than an empty string.
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 28: return "Out of stack space";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::BadFileMode: return "Bad file mode";
    case err::FileAlreadyOpen: return "File already open";
    case err::DeviceIoError: return "Device I/O error";
    case err::FileAlreadyExists: return "File already exists";
    case err::DiskFull: return "Disk full";
    case err::InputPastEnd: return "Input past end of file";
    case 63: return "Bad record number";
    case err::TooManyFiles: return "Too many files";
    case err::DeviceUnavailable: return "Device unavailable";
    case err::PermissionDenied: return "Permission denied";
    case err::DiskNotReady: return "Disk not ready";
    case err::DiskMediaError: return "Disk-media error";
    case err::RenameAcrossDevices: return "Can't rename with different drive";
    case err::PathFileAccessError: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    case err::PrinterError: return "Printer error";
    default: return "Application-defined or object-defined error";
    }
}

std::string FileErrorReason(int number)
{
    // Several numbers share one reason, so a message built from the reason cannot tell, for
    // example, a device I/O error from a media error.
    switch (number) {
    case err::FileNotFound: return "there is no file of that name in its folder";
    case err::PathNotFound: return "its folder does not exist";
    case err::PathFileAccessError: return "it is not a plain file (it is a folder, a device or a pipe)";
    case err::PermissionDenied: return "permission is denied (the file or its folder may be read-only, or belong to "
                                       "another user)";
    case err::DiskFull: return "the disk is full; please free some space or choose another disk";
    case err::DeviceIoError:
    case err::DiskMediaError: return "the disk could not be read or written; please check the disk and try again";
    case err::DeviceUnavailable:
    case err::DiskNotReady: return "the disk is not ready or no longer there";
    case err::BadFileNameOrNumber: return "the name is not one a file can have here (it may be too long)";
    case err::OutOfMemory: return "the file is too big";
    case err::TooManyFiles: return "too many files are open at once; please close another program and try again";
    case err::FileAlreadyExists: return "a file of that name is already there";
    case err::FileAlreadyOpen: return "the file is already in use";
    case err::InputPastEnd: return "the file ends before its last line";
    case err::RenameAcrossDevices: return "the file could not be moved to another disk";
    case err::BadFileMode: return "the file cannot be used that way";
    case err::PrinterError: return "no printer is available";
    default: return "the system refused the operation";
    }
}

std::string FileRefusalText(const std::filesystem::path& file, const std::string& action, int number)
{
    // For example, with path "notes.inp", action "saved" and err::DiskFull, the result is "The
    // file notes.inp could not be saved: the disk is full; please free some space or choose
    // another disk." An empty path gives "A file could not be saved: …".
    const std::string named = file.empty() ? std::string("A file") : "The file " + file.string();
    return named + " could not be " + action + ": " + FileErrorReason(number) + ".";
}

int FileErrorNumber(int e, const std::filesystem::path& path)
{
    switch (e) {
    case ENOENT: {
        // Tell a missing file from a missing folder.
        if (!path.empty()) {
            std::error_code ec;
            const std::filesystem::path parent = path.parent_path();
            // For example, "/data/x/a.inp" whose folder /data/x is missing gives PathNotFound,
            // while a bare "a.inp" has an empty parent and stays FileNotFound. The non-throwing
            // is_directory returns false on its own error, which also counts as a missing folder.
            if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
                return err::PathNotFound;
            }
        }
        return err::FileNotFound;
    }
    case ENOTDIR: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return err::DiskFull;
    case EIO: return err::DeviceIoError;
    case ENOMEM:
    case EFBIG:
    // Each of these maps to OutOfMemory, whose reason text reads "the file is too big".
    case EOVERFLOW: return err::OutOfMemory;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EBADF: return err::BadFileNameOrNumber;
    case EEXIST: return err::FileAlreadyExists;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return err::DeviceUnavailable;
    case EXDEV: return err::RenameAcrossDevices;
    // Every errno without its own case ends here, so the result is always one of the err:: numbers
    // handled above.
    default: return err::PathFileAccessError;  // EISDIR, EBUSY, ETXTBSY, ...
    }
}

int FileErrorNumber(const std::error_code& ec, const std::filesystem::path& path)
{
    // Only codes from these two categories carry errno-style values; any other category gives
    // PathFileAccessError without looking at the value.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        return FileErrorNumber(ec.value(), path);
    }
    return err::PathFileAccessError;
}

// what() is the short description, followed by ": " and the path when there is one; an empty path
// gives the description alone. The number and path are also kept for callers that build their own
// message.
FileError::FileError(int number, const std::filesystem::path& path)
    : std::runtime_error(ErrorDescription(number) + (path.empty() ? "" : ": " + path.string())),
      number_(number),
      path_(path)
{
}

void ThrowFileError(int errnoValue, const std::filesystem::path& path)
{
    throw FileError(FileErrorNumber(errnoValue, path), path);
}

void ThrowFileError(const std::error_code& ec, const std::filesystem::path& path)
{
    throw FileError(FileErrorNumber(ec, path), path);
}

}  // namespace korvelt
