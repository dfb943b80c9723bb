#pragma once
// Numbered file channels 1..7, shared by every window and routine. Files are
// bytes; written lines end in CR LF; lines are read accepting CR LF or LF.
// A routine that uses a channel opens it with OpenChannel, which closes
// whatever that channel held first.
//
// Output and append go to a temporary file beside the target (append starts
// it with a copy of the target) and replace the target only when the channel
// is closed, so an interrupted write never destroys the old file. Failures throw FileError with the matching error number.
#include "gui/base/fileerror.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvelt {

enum class ChannelMode { Input, Output, Append };

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 7;

// Files are read only when they are regular files no larger than a limit: a
// device or a pipe never ends (75), and a file far larger than any the
// program writes or ships would stall it while it is read (7).
inline constexpr std::uintmax_t kTextFileLimit = 64u << 20;
// A project file is text of a few hundred kilobytes at most.
inline constexpr std::uintmax_t kProjectFileLimit = 8u << 20;

// Opens path on channel n (1..7), closing the channel first. Errors: 52 for a
// bad channel number, 55 when the file is open on another channel, 53 / 76 /
// 70 / ... when the file cannot be opened; for input also 75 and 7 as above
// (limit in bytes).
void OpenChannel(int n, const std::filesystem::path& path, ChannelMode mode,
                 std::uintmax_t limit = kTextFileLimit);

// Closes channel n; an output channel then replaces its target. Closing a
// closed channel does nothing. A failed replacement throws.
void CloseChannel(int n);

// Closes channel n and throws away what an output or append channel wrote;
// the target keeps its old contents. For failure paths that must not leave half a file.
void DiscardChannel(int n);

// Closes every channel (output is kept), ignoring failures.
void CloseAllChannels();

bool ChannelIsOpen(int n);
// The target path of an open channel (empty when closed).
std::filesystem::path ChannelPath(int n);

// Output and append channels.
void WriteText(int n, std::string_view bytes);  // no line end
void EndLine(int n);                            // CR LF
void WriteLine(int n, std::string_view bytes);  // bytes, then CR LF
// Prints item at column `column` of the current line, with the "at column n"
// rule of AppendAtColumn.
void WriteAtColumn(int n, int column, std::string_view item);
// Length in bytes of the line being written.
std::size_t CurrentColumnLength(int n);
// Line ends written since the channel was opened.
std::size_t LinesWritten(int n);

// Input channels.
// Reads the next line without its line end; false at the end of the file.
bool ReadLine(int n, std::string& line);
bool AtEndOfFile(int n);
// Sequential items (see NextItem): items run across line ends; false at the
// end of the file. ReadNumberItem gives the numeric value of the item.
bool ReadItem(int n, std::string& item);
bool ReadNumberItem(int n, double& value);
// Reads an item that must be there; at the end of the file throws 62.
std::string ReadItemOrThrow(int n);
double ReadNumberOrThrow(int n);
// Reads a line that must be there; at the end of the file throws 62.
std::string ReadLineOrThrow(int n);

// A whole file as bytes, and writing one through a temporary name. A file
// written here or through an output channel reaches the disk, with its
// folder entry, before the call returns. The file written is the one the
// path names: a symbolic link stays a link and its target takes the bytes,
// and a file with other hard links is rewritten in place. Temporary files an
// interrupted earlier write left in the folder are removed.
std::string ReadFileBytes(const std::filesystem::path& path, std::uintmax_t limit = kTextFileLimit);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Removes every temporary file an interrupted write left in folder; those
// being written, by this or another running copy, are left alone.
void RemoveInterruptedTemps(const std::filesystem::path& folder);

// The file a path names once its symbolic links are followed (the path
// itself when it is none; a link to nothing gives the file it would make).
// Throws FileError when the links go round in a circle.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

// One new file, empty, under a short temporary name beside the file target
// names (LinkTarget), for a writer that fills it, may check it, and then
// puts it in that file's place with commit(); leftovers of interrupted
// writes in the folder are removed first. Until commit() the temporary is
// locked against those removals, and it is removed when the object goes
// without a commit. Throws FileError.
class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& temp() const { return temp_; }
    const std::filesystem::path& target() const { return target_; }  // after links
    int fd() const { return fd_; }
    // Replaces the target (renamed over it, or copied into it in place when
    // it has other hard links); the temporary is gone either way. Throws
    // FileError naming the path given.
    void commit();
    // Keeps the temporary file on disk when the object goes (a journal
    // names it); its lock lasts while the object does.
    void keepOnDisk() { keep_ = true; }

private:
    std::filesystem::path given_;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool keep_ = false;
};

// Opens channel n for output straight into a pending file's temporary (it
// makes no temporary of its own); closing the channel only closes it, and
// the pending file's commit() puts it in place.
void OpenChannelInto(int n, const PendingFile& file);

// Replaces a set of files that belong together (a project's sketch and zone
// surface files): each new file is written whole beside its target, then a
// journal naming them, then the renames. An interruption part way is
// finished from the journal by the next RecoverFileSet (which
// ReplaceFileSet also calls first), so the files never stay a mix of two
// sets. Throws FileError; before the journal is written the old set stays.
void ReplaceFileSet(const std::vector<std::pair<std::filesystem::path, std::string>>& files,
                    const std::filesystem::path& journal);
void RecoverFileSet(const std::filesystem::path& journal);
// Tests only: called after each rename of ReplaceFileSet with their count.
void SetFileSetRenameHook(std::function<void(std::size_t)> hook);

// For failure paths: unless released, discards the channel when the scope
// ends (an output target keeps its old contents; input is simply closed).
class ChannelGuard {
public:
    explicit ChannelGuard(int n) : n_(n) {}
    ~ChannelGuard();
    void release() { n_ = 0; }
    ChannelGuard(const ChannelGuard&) = delete;
    ChannelGuard& operator=(const ChannelGuard&) = delete;

private:
    int n_;
};

}  // namespace korvelt
