#include "gui/project/channels.h"

#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"

#include <array>
#include <functional>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvelt {

namespace {

struct Channel {
    std::FILE* file = nullptr;
    ChannelMode mode = ChannelMode::Input;
    fs::path target;
    fs::path temp;            // output channels: the file being written
    std::size_t lineLength = 0;  // output: bytes since the last line end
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

bool IsOpenTemp(const fs::path& p)
{
    for (const Channel& ch : g_channels) {
        if (ch.file != nullptr && ch.temp == p) {
            return true;
        }
    }
    return false;
}

// Temporary files are named ".<name>.XXXXXX" followed by this mark, so that
// no file of the user's (".proj.inp.backup", say) is ever taken for one.
constexpr std::string_view kTempMark = ".korvelt-tmp";

bool HasTempForm(const std::string& name)
{
    const std::size_t n = name.size();
    const std::size_t m = kTempMark.size();
    return n > m + 8 && name[0] == '.' && name.compare(n - m, m, kTempMark) == 0 && name[n - m - 7] == '.';
}

// Temporary files in folder that an interrupted write left behind; with a
// prefix (".<name>."), only those of that one target.
void RemoveTempsIn(const fs::path& folder, const std::string& prefix)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ofTarget = prefix.empty() || (name.size() == prefix.size() + 6 + kTempMark.size() &&
                                                 name.compare(0, prefix.size(), prefix) == 0);
        std::error_code kind;
        if (ofTarget && HasTempForm(name) && !IsOpenTemp(it->path()) && it->is_regular_file(kind)) {
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
}

void RemoveTempsOf(const fs::path& target)
{
    RemoveTempsIn(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
                  "." + target.filename().string() + ".");
}

// Makes a finished temporary file the target: its bytes reach the disk
// before the rename, and the folder entry after it, so a power loss after
// "saved" keeps the new file. Returns 0 or the error number; on failure the
// temporary file is gone.
int Commit(std::FILE* f, const fs::path& temp, const fs::path& target)
{
    int e = 0;
    if (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0) {
        e = errno;
    }
    if (std::fclose(f) != 0 && e == 0) {
        e = errno;
    }
    if (e == 0 && std::rename(temp.c_str(), target.c_str()) != 0) {
        e = errno;
    }
    if (e != 0) {
        ::unlink(temp.c_str());
        return e;
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

// Opens a fresh temporary file beside target, first removing those an
// interrupted earlier write of it left behind.
std::FILE* OpenTemp(const fs::path& target, fs::path& tempPath)
{
    RemoveTempsOf(target);
    const int fd = CreateTempBeside(target, tempPath);
    if (fd < 0) {
        ThrowFileError(errno, target);
    }
    ::fchmod(fd, NewFileMode(target));
    std::FILE* f = ::fdopen(fd, "wb");
    if (f == nullptr) {
        const int e = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        ThrowFileError(e, target);
    }
    return f;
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
    fs::path temp;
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
        f = OpenTemp(path, temp);
        // Appending works on a copy too, so that an interrupted append
        // leaves the file as it was.
        if (mode == ChannelMode::Append && fs::exists(path, ec)) {
            std::string old;
            try {
                old = ReadFileBytes(path, UINTMAX_MAX);
            } catch (const FileError&) {
                std::fclose(f);
                ::unlink(temp.c_str());
                throw;
            }
            if (std::fwrite(old.data(), 1, old.size(), f) != old.size()) {
                const int e = errno;
                std::fclose(f);
                ::unlink(temp.c_str());
                ThrowFileError(e, path);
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
    ch.temp = temp;
}

void CloseChannel(int n)
{
    Channel& ch = Checked(n);
    if (ch.file == nullptr) {
        return;
    }
    const Channel held = ch;
    Reset(ch);
    if (!held.temp.empty()) {
        if (const int e = Commit(held.file, held.temp, held.target); e != 0) {
            ThrowFileError(e, held.target);
        }
        return;
    }
    if (std::fclose(held.file) != 0) {
        ThrowFileError(errno, held.target);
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
    if (!held.temp.empty()) {
        ::unlink(held.temp.c_str());
    }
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
    fs::path temp;
    std::FILE* f = OpenTemp(path, temp);
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        const int e = errno;
        std::fclose(f);
        ::unlink(temp.c_str());
        ThrowFileError(e, path);
    }
    if (const int e = Commit(f, temp, path); e != 0) {
        ThrowFileError(e, path);
    }
}

namespace {

std::function<void(std::size_t)>& RenameHook()
{
    static std::function<void(std::size_t)> hook;
    return hook;
}

void SyncFolderOf(const fs::path& p)
{
    const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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
    fs::remove(journal, ec);
    SyncFolderOf(journal);
}

void ReplaceFileSet(const std::vector<std::pair<fs::path, std::string>>& files, const fs::path& journal)
{
    RecoverFileSet(journal);
    std::vector<fs::path> temps;
    auto dropTemps = [&temps] {
        for (const fs::path& t : temps) {
            ::unlink(t.c_str());
        }
    };
    for (const auto& [target, bytes] : files) {
        std::error_code ec;
        if (fs::is_directory(target, ec)) {
            dropTemps();
            throw FileError(err::PathFileAccessError, target);
        }
        fs::path temp;
        std::FILE* f = nullptr;
        try {
            f = OpenTemp(target, temp);
        } catch (const FileError&) {
            dropTemps();
            throw;
        }
        temps.push_back(temp);
        int e = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0 ||
            ::fsync(::fileno(f)) != 0) {
            e = errno != 0 ? errno : EIO;
        }
        if (std::fclose(f) != 0 && e == 0) {
            e = errno;
        }
        if (e != 0) {
            dropTemps();
            ThrowFileError(e, target);
        }
    }
    std::string list;
    for (std::size_t i = 0; i < files.size(); ++i) {
        list += temps[i].string() + "\t" + files[i].first.string() + "\n";
    }
    try {
        WriteFileBytes(journal, list);
    } catch (const FileError&) {
        dropTemps();
        throw;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temps[i].c_str(), files[i].first.c_str()) != 0) {
            // The journal finishes the set at the next open or start-up.
            ThrowFileError(errno, files[i].first);
        }
        SyncFolderOf(files[i].first);
        if (RenameHook()) {
            RenameHook()(i + 1);
        }
    }
    std::error_code ec;
    fs::remove(journal, ec);
    SyncFolderOf(journal);
}

void RemoveInterruptedTemps(const fs::path& folder)
{
    RemoveTempsIn(folder, {});
}

int CreateTempBeside(const fs::path& target, fs::path& created)
{
    const std::string name = "." + target.filename().string() + ".XXXXXX" + std::string(kTempMark);
    std::string pattern = target.parent_path().empty() ? name : (target.parent_path() / name).string();
    // Created exclusively under a fresh name: never an existing file.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(kTempMark.size()));
    if (fd >= 0) {
        created = pattern;
    }
    return fd;
}

ChannelGuard::~ChannelGuard()
{
    if (n_ != 0) {
        DiscardChannel(n_);
    }
}

}  // namespace korvelt
