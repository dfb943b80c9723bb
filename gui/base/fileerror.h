#pragma once
// The front end's error numbers for failed file, disk and printer operations,
// and the exception that carries one to the caller's failure path.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace korvelt {

namespace err {
inline constexpr int OutOfMemory = 7;        // also: a file too big to hold
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIoError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DiskMediaError = 72;
inline constexpr int RenameAcrossDevices = 74;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int PrinterError = 482;
}  // namespace err

// Short stable description of an error number ("File not found", ...).
std::string ErrorDescription(int number);

// The error number of a failed operation on path, from errno or an
// error_code. A missing file in an existing folder is 53; a missing folder 76.
int FileErrorNumber(int errnoValue, const std::filesystem::path& path = {});
int FileErrorNumber(const std::error_code& ec, const std::filesystem::path& path = {});

// Why a file operation failed, in the user's words, for a message that
// names the file itself: "there is no file of that name", "the disk is
// full". Never an error number, never a path.
std::string FileErrorReason(int number);

// One sentence for a refused file operation: the file the user named
// (never a working file of the program) and why, "The file /home/ann/jobs/
// Office.inp could not be saved: the disk is full."  `action` is the
// past participle: "opened", "read", "saved", "written".
std::string FileRefusalText(const std::filesystem::path& file, const std::string& action, int number);

class FileError : public std::runtime_error {
public:
    FileError(int number, const std::filesystem::path& path = {});
    int number() const { return number_; }
    const std::filesystem::path& path() const { return path_; }

private:
    int number_;
    std::filesystem::path path_;
};

// Throws the FileError matching errno / ec for path.
[[noreturn]] void ThrowFileError(int errnoValue, const std::filesystem::path& path);
[[noreturn]] void ThrowFileError(const std::error_code& ec, const std::filesystem::path& path);

}  // namespace korvelt
