#include "gui/project/channels.h"

#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvelt {

namespace {

struct Channel {
    std::FILE* file = nullptr;
    ChannelMode mode = ChannelMode::Input;
    fs::path target;
    std::shared_ptr<PendingFile> pending;  // output channels: the file being written
    std::size_t lineLength = 0;  // output: bytes since the last line end
    std::size_t linesEnded = 0;  // output: line ends written
    std::string itemLine;     // input: the line items are being taken from
    std::size_t itemPos = 0;
    bool hasItemLine = false;
};

std::array<Channel, kLastChannel + 1> g_channels;

Channel& Checked(int n)
{
    if (n < kFirstChannel || n > kLastChannel) {
        throw FileError(err::BadFileNameOrNumber);
    }
    return g_channels[static_cast<std::size_t>(n)];
}

Channel& Open(int n, bool output)
{
    Channel& ch = Checked(n);
    if (ch.file == nullptr) {
        throw FileError(err::BadFileNameOrNumber);
    }
    if (output != (ch.mode != ChannelMode::Input)) {
        throw FileError(err::BadFileMode, ch.target);
    }
    return ch;
}

fs::path Canonical(const fs::path& p)
{
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? fs::absolute(p, ec) : c;
}

mode_t NewFileMode(const fs::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Temporary files are named ".korvelt-XXXXXX.tmp": short and of one
// length, so that a target of any name the system takes can have one beside
// it, and of a form no file of the user's has. Older versions named theirs
// ".<name>.XXXXXX.korvelt-tmp"; leftovers of that form go too.
constexpr std::string_view kTempPrefix = ".korvelt-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kOldTempMark = ".korvelt-tmp";

bool HasTempForm(const std::string& name)
{
    const std::size_t n = name.size();
    if (n == kTempPrefix.size() + 6 + kTempSuffix.size() && name.starts_with(kTempPrefix) &&
        name.ends_with(kTempSuffix)) {
        return true;
    }
    const std::size_t m = kOldTempMark.size();
    return n > m + 8 && name[0] == '.' && name.ends_with(kOldTempMark) && name[n - m - 7] == '.';
}

fs::path FolderOf(const fs::path& p)
{
    return p.parent_path().empty() ? fs::path(".") : p.parent_path();
}

// Removes the temporary files in folder that no write holds: a write holds
// the lock of its temporary until the file is in place, so only those an
// interrupted write left can be locked here.
void RemoveTempsIn(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        if (!HasTempForm(p.filename().string())) {
            continue;
        }
        const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::lstat(p.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
            ::unlink(p.c_str());
        }
        ::close(fd);
    }
}

void SyncFolderOf(const fs::path& p)
{
    const int dir = ::open(FolderOf(p).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Writes all of bytes at offset 0 of fd; 0 or errno.
int WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Puts the bytes of the finished temporary into target itself, for a file
// with other hard links (a rename would part it from them). The space is
// claimed before a byte of the old file changes; a failure after that puts
// the old bytes back. 0 or errno; a file that cannot be read throws.
int CopyInPlace(const fs::path& temp, const fs::path& target)
{
    const std::string bytes = ReadFileBytes(temp, UINTMAX_MAX);
    const std::string old = ReadFileBytes(target, UINTMAX_MAX);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int e = 0;
    if (bytes.size() > old.size()) {
        e = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (e == EOPNOTSUPP || e == EINVAL) {
            e = 0;
        }
    }
    if (e == 0) {
        e = WriteAll(fd, bytes);
        if (e == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
            e = errno;
        }
        if (e == 0 && ::fsync(fd) != 0) {
            e = errno;
        }
        if (e != 0 && WriteAll(fd, old) == 0) {
            [[maybe_unused]] const int kept = ::ftruncate(fd, static_cast<off_t>(old.size()));
        }
    }
    ::close(fd);
    return e;
}

// Opens path for reading when it is a regular file within limit. The open
// does not wait for a writer (a pipe would block it), and the test is made
// on what was opened, not on the name.
std::FILE* OpenForReading(const fs::path& path, std::uintmax_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        ThrowFileError(errno, path);
    }
    struct stat st {};
    int refused = 0;
    if (::fstat(fd, &st) != 0) {
        refused = FileErrorNumber(errno, path);
    } else if (!S_ISREG(st.st_mode)) {
        refused = err::PathFileAccessError;
    } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        refused = err::OutOfMemory;
    }
    if (refused != 0) {
        ::close(fd);
        throw FileError(refused, path);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        const int e = errno;
        ::close(fd);
        ThrowFileError(e, path);
    }
    return f;
}

void Reset(Channel& ch)
{
    ch = Channel{};
}

void Put(Channel& ch, std::string_view bytes)
{
    if (bytes.empty()) {
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), ch.file) != bytes.size()) {
        ThrowFileError(errno, ch.target);
    }
    const std::size_t lf = bytes.rfind('\n');
    ch.linesEnded += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    ch.lineLength = lf == std::string_view::npos ? ch.lineLength + bytes.size() : bytes.size() - lf - 1;
}

// Reads one raw line; false at the end of the file.
bool GetLine(Channel& ch, std::string& line)
{
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(ch.file)) != EOF) {
        any = true;
        if (c == '\n') {
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (std::ferror(ch.file)) {
        ThrowFileError(errno != 0 ? errno : EIO, ch.target);
    }
    if (!any) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

}  // namespace

void OpenChannel(int n, const fs::path& path, ChannelMode mode, std::uintmax_t limit)
{
    Channel& ch = Checked(n);
    CloseChannel(n);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        throw FileError(err::PathFileAccessError, path);
    }
    const fs::path canonical = Canonical(path);
    for (int other = kFirstChannel; other <= kLastChannel; ++other) {
        const Channel& o = g_channels[static_cast<std::size_t>(other)];
        if (o.file != nullptr && (mode != ChannelMode::Input || o.mode != ChannelMode::Input) &&
            Canonical(o.target) == canonical) {
            throw FileError(err::FileAlreadyOpen, path);
        }
    }
    std::FILE* f = nullptr;
    std::shared_ptr<PendingFile> pending;
    switch (mode) {
    case ChannelMode::Input:
        f = OpenForReading(path, limit);
        break;
    case ChannelMode::Append:
        // A device or pipe is appended to as it stands: it has no old
        // contents to keep, and reading it may never end.
        if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
            f = std::fopen(path.c_str(), "ab");
            break;
        }
        [[fallthrough]];
    case ChannelMode::Output:
        if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) {
            ThrowFileError(errno, path);
        }
        pending = std::make_shared<PendingFile>(path);
        // Appending works on a copy too, so that an interrupted append
        // leaves the file as it was.
        if (mode == ChannelMode::Append && fs::exists(path, ec)) {
            if (const int e = WriteAll(pending->fd(), ReadFileBytes(path, UINTMAX_MAX)); e != 0) {
                ThrowFileError(e, path);
            }
        }
        // The stream has a descriptor of its own; the pending file's keeps
        // the lock until the file is in place.
        if (const int own = ::dup(pending->fd()); own >= 0) {
            ::lseek(own, 0, SEEK_END);
            f = ::fdopen(own, "wb");
            if (f == nullptr) {
                ::close(own);
            }
        }
        break;
    }
    if (f == nullptr) {
        ThrowFileError(errno, path);
    }
    ch.file = f;
    ch.mode = mode;
    ch.target = path;
    ch.pending = std::move(pending);
}

void OpenChannelInto(int n, const PendingFile& file)
{
    Channel& ch = Checked(n);
    CloseChannel(n);
    std::FILE* f = std::fopen(file.temp().c_str(), "wb");
    if (f == nullptr) {
        ThrowFileError(errno, file.temp());
    }
    ch.file = f;
    ch.mode = ChannelMode::Output;
    ch.target = file.target();
}

void CloseChannel(int n)
{
    Channel& ch = Checked(n);
    if (ch.file == nullptr) {
        return;
    }
    const Channel held = ch;
    Reset(ch);
    const bool flushed = std::fflush(held.file) == 0;
    const int e = errno;
    if (std::fclose(held.file) != 0 || !flushed) {
        ThrowFileError(flushed ? errno : e, held.target);
    }
    if (held.pending) {
        held.pending->commit();
    }
}

void DiscardChannel(int n)
{
    Channel& ch = Checked(n);
    if (ch.file == nullptr) {
        return;
    }
    const Channel held = ch;
    Reset(ch);
    std::fclose(held.file);
}

void CloseAllChannels()
{
    for (int n = kFirstChannel; n <= kLastChannel; ++n) {
        try {
            CloseChannel(n);
        } catch (const FileError&) {
            // nothing more can be done for a file that will not close
        }
    }
}

bool ChannelIsOpen(int n)
{
    return n >= kFirstChannel && n <= kLastChannel && g_channels[static_cast<std::size_t>(n)].file != nullptr;
}

fs::path ChannelPath(int n)
{
    return ChannelIsOpen(n) ? g_channels[static_cast<std::size_t>(n)].target : fs::path();
}

void WriteText(int n, std::string_view bytes)
{
    Put(Open(n, true), bytes);
}

void EndLine(int n)
{
    Put(Open(n, true), "\r\n");
}

void WriteLine(int n, std::string_view bytes)
{
    Channel& ch = Open(n, true);
    Put(ch, bytes);
    Put(ch, "\r\n");
}

void WriteAtColumn(int n, int column, std::string_view item)
{
    Channel& ch = Open(n, true);
    int blanks = BlanksToColumn(ch.lineLength, column);
    if (blanks < 0) {
        Put(ch, "\r\n");
        blanks = BlanksToColumn(0, column);
    }
    Put(ch, std::string(static_cast<std::size_t>(blanks), ' '));
    Put(ch, item);
}

std::size_t CurrentColumnLength(int n)
{
    return Open(n, true).lineLength;
}

std::size_t LinesWritten(int n)
{
    return Open(n, true).linesEnded;
}

bool ReadLine(int n, std::string& line)
{
    Channel& ch = Open(n, false);
    if (ch.hasItemLine) {
        ch.hasItemLine = false;
        if (ch.itemPos < ch.itemLine.size()) {
            line = ch.itemLine.substr(ch.itemPos);
            return true;
        }
    }
    return GetLine(ch, line);
}

bool AtEndOfFile(int n)
{
    Channel& ch = Open(n, false);
    if (ch.hasItemLine && ch.itemPos < ch.itemLine.size()) {
        return false;
    }
    const int c = std::fgetc(ch.file);
    if (c == EOF) {
        return true;
    }
    std::ungetc(c, ch.file);
    return false;
}

namespace {

bool NextChannelItem(int n, std::string& item, bool numeric)
{
    Channel& ch = Open(n, false);
    for (;;) {
        if (ch.hasItemLine && NextItem(ch.itemLine, ch.itemPos, item, numeric)) {
            if (ch.itemPos >= ch.itemLine.size()) {
                ch.hasItemLine = false;
            }
            return true;
        }
        ch.hasItemLine = false;
        if (!GetLine(ch, ch.itemLine)) {
            return false;
        }
        ch.itemPos = 0;
        ch.hasItemLine = true;
    }
}

}  // namespace

bool ReadItem(int n, std::string& item)
{
    return NextChannelItem(n, item, false);
}

bool ReadNumberItem(int n, double& value)
{
    std::string item;
    if (!NextChannelItem(n, item, true)) {
        return false;
    }
    value = TextValue(item);
    return true;
}

std::string ReadItemOrThrow(int n)
{
    std::string item;
    if (!ReadItem(n, item)) {
        throw FileError(err::InputPastEnd, ChannelPath(n));
    }
    return item;
}

double ReadNumberOrThrow(int n)
{
    double value = 0;
    if (!ReadNumberItem(n, value)) {
        throw FileError(err::InputPastEnd, ChannelPath(n));
    }
    return value;
}

std::string ReadLineOrThrow(int n)
{
    std::string line;
    if (!ReadLine(n, line)) {
        throw FileError(err::InputPastEnd, ChannelPath(n));
    }
    return line;
}

std::string ReadFileBytes(const fs::path& path, std::uintmax_t limit)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        throw FileError(err::PathFileAccessError, path);
    }
    std::FILE* f = OpenForReading(path, limit);
    std::string out;
    char buf[65536];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, got);
    }
    const bool failed = std::ferror(f) != 0;
    const int e = errno;
    std::fclose(f);
    if (failed) {
        ThrowFileError(e != 0 ? e : EIO, path);
    }
    return out;
}

void WriteFileBytes(const fs::path& path, std::string_view bytes)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        throw FileError(err::PathFileAccessError, path);
    }
    if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) {
        ThrowFileError(errno, path);
    }
    PendingFile file(path);
    if (const int e = WriteAll(file.fd(), bytes); e != 0) {
        ThrowFileError(e, path);
    }
    file.commit();
}

namespace {

std::function<void(std::size_t)>& RenameHook()
{
    static std::function<void(std::size_t)> hook;
    return hook;
}

// Temporaries of a set whose renames stopped part way: kept, and locked
// against the removal of leftovers, until the journal finishes the set.
std::vector<std::unique_ptr<PendingFile>>& JournalledTemps()
{
    static std::vector<std::unique_ptr<PendingFile>> held;
    return held;
}

}  // namespace

void SetFileSetRenameHook(std::function<void(std::size_t)> hook)
{
    RenameHook() = std::move(hook);
}

void RecoverFileSet(const fs::path& journal)
{
    std::error_code ec;
    if (!fs::exists(journal, ec)) {
        JournalledTemps().clear();
        return;
    }
    // The journal is written whole before the first rename: every pair it
    // names is either renamed already or still waiting as its temporary file.
    for (const std::string& line : SplitLines(ReadFileBytes(journal))) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        const fs::path temp = line.substr(0, tab);
        const fs::path target = line.substr(tab + 1);
        if (fs::exists(temp, ec) && std::rename(temp.c_str(), target.c_str()) == 0) {
            SyncFolderOf(target);
        }
    }
    JournalledTemps().clear();
    fs::remove(journal, ec);
    SyncFolderOf(journal);
}

void ReplaceFileSet(const std::vector<std::pair<fs::path, std::string>>& files, const fs::path& journal)
{
    RecoverFileSet(journal);
    std::vector<std::unique_ptr<PendingFile>> temps;
    for (const auto& [target, bytes] : files) {
        std::error_code ec;
        if (fs::is_directory(target, ec)) {
            throw FileError(err::PathFileAccessError, target);
        }
        temps.push_back(std::make_unique<PendingFile>(target));
        const int fd = temps.back()->fd();
        int e = WriteAll(fd, bytes);
        if (e == 0 && ::fsync(fd) != 0) {
            e = errno;
        }
        if (e != 0) {
            ThrowFileError(e, target);
        }
    }
    std::string list;
    for (const auto& t : temps) {
        list += t->temp().string() + "\t" + t->target().string() + "\n";
    }
    WriteFileBytes(journal, list);
    std::size_t done = 0;
    try {
        for (; done < files.size(); ++done) {
            temps[done]->commit();
            if (RenameHook()) {
                RenameHook()(done + 1);
            }
        }
    } catch (...) {
        // The journal finishes the set at the next open or start-up.
        for (std::size_t k = done; k < temps.size(); ++k) {
            temps[k]->keepOnDisk();
            JournalledTemps().push_back(std::move(temps[k]));
        }
        throw;
    }
    std::error_code ec;
    fs::remove(journal, ec);
    SyncFolderOf(journal);
}

void RemoveInterruptedTemps(const fs::path& folder)
{
    RemoveTempsIn(folder);
}

fs::path LinkTarget(const fs::path& path)
{
    fs::path p = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) {
            return p;
        }
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) {
            ThrowFileError(ec, path);
        }
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    ThrowFileError(ELOOP, path);
}

PendingFile::PendingFile(const fs::path& target) : given_(target), target_(LinkTarget(target))
{
    // A file the user may not write is refused, though a rename could
    // replace it.
    std::error_code ec;
    if (fs::exists(target_, ec) && ::access(target_.c_str(), W_OK) != 0) {
        ThrowFileError(errno, target);
    }
    const fs::path folder = FolderOf(target_);
    RemoveTempsIn(folder);
    std::string pattern = (folder / (std::string(kTempPrefix) + "XXXXXX" + std::string(kTempSuffix))).string();
    // Created exclusively under a fresh name: never an existing file.
    fd_ = ::mkostemps(pattern.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
    if (fd_ < 0) {
        ThrowFileError(errno, target);
    }
    temp_ = pattern;
    ::flock(fd_, LOCK_EX);
    ::fchmod(fd_, NewFileMode(target_));
}

PendingFile::~PendingFile()
{
    if (fd_ >= 0) {
        if (!keep_) {
            ::unlink(temp_.c_str());
        }
        ::close(fd_);
    }
}

void PendingFile::commit()
{
    int e = ::fsync(fd_) == 0 ? 0 : errno;
    struct stat st {};
    if (e == 0 && ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1) {
        try {
            e = CopyInPlace(temp_, target_);
        } catch (const FileError& failed) {
            throw FileError(failed.number(), given_);
        }
        if (e == 0) {
            ::unlink(temp_.c_str());
        }
    } else if (e == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) {
        e = errno;
    }
    if (e != 0) {
        ThrowFileError(e, given_);
    }
    // Renamed or copied: the lock goes with the descriptor.
    ::close(fd_);
    fd_ = -1;
    SyncFolderOf(target_);
}

ChannelGuard::~ChannelGuard()
{
    if (n_ != 0) {
        DiscardChannel(n_);
    }
}

}  // namespace korvelt
