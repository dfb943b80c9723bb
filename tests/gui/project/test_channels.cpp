/*
 * Tests the numbered file channels and the whole-file helpers against files in a fresh TempDir for
 * each test. The areas covered are line and item reading, CRLF output, column placement, deferred
 * replacement of output files, error numbers, size and file-type limits, and writes through links.
 * Each test opens channels by number, drives them through the free functions, and compares the
 * bytes with what TempDir::read returns. Failures are checked through ErrorOf, which turns a
 * thrown FileError into its number.
 */
#include "gui/project/channels.h"

#include "gui/base/testtemp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace korvelt;
using korvelt::test::TempDir;

namespace {

// Runs step and returns the number of the FileError it throws, or 0 if it finishes. Any other
// exception passes through and fails the test, so an expected failure is checked with one
// EXPECT_EQ against an err:: constant.
int ErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const FileError& e) {
        return e.number();
    }
    return 0;
}

class Channels : public ::testing::Test {
protected:
    // Channel numbers are shared state of the free functions. Without CloseAllChannels, a channel
    // left open by a failed expectation would still be held when the next test opens the same
    // number.
    void TearDown() override { CloseAllChannels(); }
    // A new folder for every test, since the fixture is constructed once per test.
    TempDir dir;
};

}  // namespace

TEST_F(Channels, WritesCrLfAndKeepsBytes)
{
    const auto p = dir / "out.txt";
    OpenChannel(1, p, ChannelMode::Output);
    // The bytes above 0x7f are written exactly as given. WriteLine ends the line with CR LF.
    WriteLine(1, "caf\xe9 \xf8");
    WriteText(1, "ab");
    // After "ab" the next character would fall in column 3, so reaching column 6 takes three
    // spaces, which gives "ab   x".
    WriteAtColumn(1, 6, "x");
    // On the new line, three spaces bring y to column 4, which gives "   y".
    WriteAtColumn(1, 4, "y");  // line already reaches column 6: new line
    // EndLine terminates the line that WriteAtColumn left open, which produces the final CR LF.
    EndLine(1);
    CloseChannel(1);
    EXPECT_EQ(TempDir::read(p), "caf\xe9 \xf8\r\nab   x\r\n   y\r\n");
}

TEST_F(Channels, ReadsCrLfAndLfAlike)
{
    // Mixes CRLF and bare LF line ends, has an empty line between two CRLFs, and ends without any
    // terminator.
    const auto p = dir.write("in.txt", "one\r\ntwo\nthree\r\n\r\nlast \xf8");
    OpenChannel(2, p, ChannelMode::Input);
    std::vector<std::string> lines;
    std::string line;
    while (ReadLine(2, line)) {
        lines.push_back(line);
    }
    // The last line is still returned although nothing ends it, and the empty line comes back as
    // an empty string.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last \xf8"}));
    EXPECT_TRUE(AtEndOfFile(2));
    // ReadLine signals the end by returning false, while ReadLineOrThrow reports the same
    // condition as InputPastEnd.
    EXPECT_EQ(ErrorOf([] { ReadLineOrThrow(2); }), err::InputPastEnd);
}

TEST_F(Channels, ItemsRunAcrossLines)
{
    // In this input, quoted text keeps its inner comma and spaces around a number are dropped. A
    // line end after a trailing comma, and the empty line, produce no empty item, and a space
    // alone separates -3 from 4.
    const auto p = dir.write("items.txt", "\"Fenestration\",1,\r\n 2.5 , \"a, b\"\n\n-3 4\r\n");
    OpenChannel(3, p, ChannelMode::Input);
    EXPECT_EQ(ReadItemOrThrow(3), "Fenestration");
    EXPECT_DOUBLE_EQ(ReadNumberOrThrow(3), 1);
    EXPECT_DOUBLE_EQ(ReadNumberOrThrow(3), 2.5);
    EXPECT_EQ(ReadItemOrThrow(3), "a, b");
    EXPECT_DOUBLE_EQ(ReadNumberOrThrow(3), -3);
    EXPECT_DOUBLE_EQ(ReadNumberOrThrow(3), 4);
    EXPECT_EQ(ErrorOf([] { ReadItemOrThrow(3); }), err::InputPastEnd);
}

TEST_F(Channels, LineAfterItemsTakesTheRestOfTheLine)
{
    const auto p = dir.write("mixed.txt", "1,rest of it\nnext\n");
    OpenChannel(1, p, ChannelMode::Input);
    EXPECT_DOUBLE_EQ(ReadNumberOrThrow(1), 1);
    // After an item, ReadLine returns what follows the separating comma on the current line; it
    // does not start at the next line.
    EXPECT_EQ(ReadLineOrThrow(1), "rest of it");
    EXPECT_EQ(ReadLineOrThrow(1), "next");
}

TEST_F(Channels, OutputReplacesTheFileOnlyWhenClosed)
{
    // Until the channel is closed, the old contents stay in the file and the new line is not
    // visible there.
    const auto p = dir.write("keep.txt", "old\r\n");
    OpenChannel(1, p, ChannelMode::Output);
    WriteLine(1, "new");
    EXPECT_EQ(TempDir::read(p), "old\r\n");
    // DiscardChannel drops the pending output and leaves the old file as it was.
    DiscardChannel(1);
    EXPECT_EQ(TempDir::read(p), "old\r\n");
    {
        OpenChannel(1, p, ChannelMode::Output);
        // When the guard leaves scope without release, it discards the output instead of
        // committing it, as the checks after the block expect.
        ChannelGuard guard(1);
        WriteLine(1, "half");
        // leaving the scope without release: a failure path
    }
    EXPECT_FALSE(ChannelIsOpen(1));
    EXPECT_EQ(TempDir::read(p), "old\r\n");
    OpenChannel(1, p, ChannelMode::Output);
    WriteLine(1, "new");
    // Only a normal CloseChannel puts the new bytes in place of the old ones.
    CloseChannel(1);
    EXPECT_EQ(TempDir::read(p), "new\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(Channels, AppendAddsToTheEnd)
{
    const auto p = dir.write("log.txt", "a\r\n");
    OpenChannel(4, p, ChannelMode::Append);
    WriteLine(4, "b");
    CloseChannel(4);
    // Append on a file that does not exist yet creates it.
    OpenChannel(4, dir / "fresh.txt", ChannelMode::Append);
    WriteLine(4, "c");
    CloseChannel(4);
    EXPECT_EQ(TempDir::read(p), "a\r\nb\r\n");
    EXPECT_EQ(TempDir::read(dir / "fresh.txt"), "c\r\n");
}

TEST_F(Channels, OpeningAChannelClosesWhatItHeld)
{
    const auto a = dir / "a.txt";
    OpenChannel(1, a, ChannelMode::Output);
    WriteLine(1, "first");
    // Reopening channel 1 first closes its output, and that close commits "first" to a.txt rather
    // than discarding it.
    OpenChannel(1, dir.write("b.txt", "x\n"), ChannelMode::Input);
    EXPECT_EQ(TempDir::read(a), "first\r\n");
    EXPECT_EQ(ReadLineOrThrow(1), "x");
}

TEST_F(Channels, FailuresCarryTheirErrorNumbers)
{
    EXPECT_EQ(ErrorOf([&] { OpenChannel(2, dir / "missing.txt", ChannelMode::Input); }), err::FileNotFound);
    // A missing file gives FileNotFound, but a missing folder gives PathNotFound, for input and
    // for output alike.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(2, dir / "nofolder" / "x.txt", ChannelMode::Input); }),
              err::PathNotFound);
    EXPECT_EQ(ErrorOf([&] { OpenChannel(2, dir / "nofolder" / "x.txt", ChannelMode::Output); }),
              err::PathNotFound);
    // Channel numbers 0 and 8 are refused when the channel is opened.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(0, dir / "x.txt", ChannelMode::Output); }), err::BadFileNameOrNumber);
    EXPECT_EQ(ErrorOf([&] { OpenChannel(8, dir / "x.txt", ChannelMode::Output); }), err::BadFileNameOrNumber);
    // Writing to channel 5, which was never opened, gives the same number as a bad channel number.
    EXPECT_EQ(ErrorOf([] { WriteLine(5, "x"); }), err::BadFileNameOrNumber);
    // A folder opened for input gives PathFileAccessError.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(2, dir.path(), ChannelMode::Input); }), err::PathFileAccessError);

    const auto p = dir / "busy.txt";
    OpenChannel(1, p, ChannelMode::Output);
    // While channel 1 holds busy.txt for output, no other channel may open it for append, and
    // channel 1 itself cannot be read.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(2, p, ChannelMode::Append); }), err::FileAlreadyOpen);
    EXPECT_EQ(ErrorOf([&] { ReadLineOrThrow(1); }), err::BadFileMode);
    CloseChannel(1);
    OpenChannel(1, p, ChannelMode::Input);
    EXPECT_NO_THROW(OpenChannel(2, p, ChannelMode::Input));  // two readers are fine

    // ReadFileBytes reports a missing folder with the same number that OpenChannel uses.
    EXPECT_EQ(ErrorOf([] { ReadFileBytes("/nonexistent-folder-k/x"); }), err::PathNotFound);
    // A file where a folder should be.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(3, p / "x.txt", ChannelMode::Output); }), err::PathNotFound);
}

TEST_F(Channels, DiskFull)
{
    // /dev/full accepts an open but fails writes for lack of space.
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    {
        OpenChannel(1, "/dev/full", ChannelMode::Append);
        // The step covers both WriteLine and CloseChannel, so DiskFull may come from either one.
        EXPECT_EQ(ErrorOf([] {
                      WriteLine(1, std::string(100000, 'x'));
                      CloseChannel(1);
                  }),
                  err::DiskFull);
        // The failure path closes the channel, whatever the close reports.
        ErrorOf([] { CloseChannel(1); });
        EXPECT_FALSE(ChannelIsOpen(1));
    }
}

TEST_F(Channels, PermissionDenied)
{
    // Root bypasses file mode bits, so none of the denials below would happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission checks do not apply to root";
    }
    const auto locked = dir / "locked";
    std::filesystem::create_directory(locked);
    const auto ro = dir.write("ro.txt", "x");
    ::chmod(ro.c_str(), 0444);
    ::chmod(locked.c_str(), 0500);
    EXPECT_EQ(ErrorOf([&] { OpenChannel(1, locked / "new.txt", ChannelMode::Output); }), err::PermissionDenied);
    // Output mode on the read-only file is refused when it is opened, not later when it is closed.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(1, ro, ChannelMode::Output); }), err::PermissionDenied);
    EXPECT_EQ(ErrorOf([&] { WriteFileBytes(ro, "y"); }), err::PermissionDenied);
    // The project save's pending file, also through a link: a rename could
    // replace the file, but the user may not write it.
    std::filesystem::create_symlink(ro, dir / "ro-link.txt");
    // PendingFile is refused at construction, both directly and through the symbolic link.
    EXPECT_EQ(ErrorOf([&] { PendingFile p(ro); }), err::PermissionDenied);
    EXPECT_EQ(ErrorOf([&] { PendingFile p(dir / "ro-link.txt"); }), err::PermissionDenied);
    // None of the refused attempts changed the read-only file.
    EXPECT_EQ(TempDir::read(ro), "x");
    ::chmod(ro.c_str(), 0000);
    // With mode 0000 even reading is refused.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(1, ro, ChannelMode::Input); }), err::PermissionDenied);
}

TEST_F(Channels, WholeFileHelpers)
{
    const auto p = dir / "whole.bin";
    // std::string(ptr, 4) keeps the embedded NUL. The one-argument constructor would stop there
    // and keep only "a".
    WriteFileBytes(p, std::string("a\0b\xf8", 4));
    EXPECT_EQ(ReadFileBytes(p), std::string("a\0b\xf8", 4));
}

TEST_F(Channels, OnlyRegularFilesWithinTheLimitAreRead)
{
    const auto fifo = dir / "pipe.inp";
    // A FIFO with no writer; a plain open for reading would block on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Sparse: the size is there without the disk space.
    const auto huge = dir / "huge.inp";
    WriteFileBytes(huge, "x");
    // resize_file extends the file to one byte past the limit without writing any data.
    std::filesystem::resize_file(huge, kTextFileLimit + 1);
    const auto project = dir / "big.inp";
    WriteFileBytes(project, "x");
    std::filesystem::resize_file(project, kProjectFileLimit + 1);

    struct Case {
        std::filesystem::path path;
        std::uintmax_t limit;
        int error;
    };
    // The last case reads the file that is over the project limit, under the text limit, and
    // expects success. The test therefore expects kTextFileLimit to exceed kProjectFileLimit.
    const Case cases[] = {
        {"/dev/zero", kTextFileLimit, err::PathFileAccessError},  // never ends
        {fifo, kTextFileLimit, err::PathFileAccessError},         // no writer: opening must not wait
        {dir.path(), kTextFileLimit, err::PathFileAccessError},
        {huge, kTextFileLimit, err::OutOfMemory},
        {project, kProjectFileLimit, err::OutOfMemory},
        {project, kTextFileLimit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(ErrorOf([&] { OpenChannel(2, c.path, ChannelMode::Input, c.limit); }), c.error);
        // Runs after every case, including failed opens, so closing a channel that is not open
        // must not throw.
        CloseChannel(2);
        // ReadFileBytes takes no limit. Only the cases checked against the text limit are repeated
        // through it, so the test expects it to apply kTextFileLimit.
        if (c.limit == kTextFileLimit && c.error != 0) {
            EXPECT_EQ(ErrorOf([&] { ReadFileBytes(c.path); }), c.error);
        }
    }
}

TEST_F(Channels, SavingLeavesTheUsersLookAlikeFilesAlone)
{
    // Names a user may well have beside a project: a hidden copy with a
    // six-letter ending is one.
    const auto target = dir / "proj.inp";
    const std::vector<std::string> theirs = {".proj.inp.backup", ".proj.inp.Ab12Cd", ".other.inp.zz99zz"};
    for (const std::string& name : theirs)
        WriteFileBytes(dir / name, "mine: " + name);
    WriteFileBytes(target, "v1\r\n");
    OpenChannel(1, target, ChannelMode::Output);
    WriteLine(1, "v2");
    CloseChannel(1);
    // RemoveInterruptedTemps runs over the folder after the save and must remove none of the three
    // names written above.
    RemoveInterruptedTemps(dir.path());
    EXPECT_EQ(TempDir::read(target), "v2\r\n");
    for (const std::string& name : theirs)
        EXPECT_EQ(TempDir::read(dir / name), "mine: " + name) << name;
}

namespace {

// Lists every entry below folder as a path relative to it. The list is sorted because directory
// iteration order is unspecified, so two listings compare equal only when no name was added or
// removed.
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        out.push_back(std::filesystem::relative(e.path(), folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Every way of writing a file reaches the file a link names: a symbolic
// link (relative, in a chain, or to a file not there yet) stays a link, a
// hard-linked file keeps its other names, and nothing else is left.
TEST_F(Channels, WritesReachTheFileALinkNames)
{
    namespace fs = std::filesystem;
    // Both ways of writing a file run through the same checks below.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&, const std::string&)>>> writers = {
        {"whole file", [](const fs::path& p, const std::string& b) { WriteFileBytes(p, b); }},
        {"output channel",
         [](const fs::path& p, const std::string& b) {
             OpenChannel(1, p, ChannelMode::Output);
             WriteText(1, b);
             CloseChannel(1);
         }},
    };
    for (const auto& [how, write] : writers) {
        SCOPED_TRACE(how);
        // A new folder for each writer, so the second writer's checks do not see the first
        // writer's files.
        TempDir d;
        fs::create_directories(d / "real");
        WriteFileBytes(d / "real" / "p.inp", "old");
        // The link targets are relative and resolve from d. chain.inp leads to link.inp and then
        // to real/p.inp, and ahead.inp names a file that does not exist yet.
        fs::create_symlink(fs::path("real") / "p.inp", d / "link.inp");
        fs::create_symlink("link.inp", d / "chain.inp");
        fs::create_symlink(fs::path("real") / "new.inp", d / "ahead.inp");
        fs::create_hard_link(d / "real" / "p.inp", d / "hard.inp");
        const std::vector<std::string> names = NamesIn(d.path());

        write(d / "link.inp", "one");
        EXPECT_EQ(TempDir::read(d / "real" / "p.inp"), "one");
        write(d / "chain.inp", "two");
        EXPECT_EQ(TempDir::read(d / "real" / "p.inp"), "two");
        // Writing through hard.inp must change the shared file. The longer text also checks that
        // the file grows instead of keeping its old length.
        write(d / "hard.inp", "three, longer");
        EXPECT_EQ(TempDir::read(d / "real" / "p.inp"), "three, longer");
        write(d / "real" / "p.inp", "4");
        EXPECT_EQ(TempDir::read(d / "hard.inp"), "4");
        // A count of 2 after all the writes shows that hard.inp and real/p.inp still name one
        // file. A write that put a new file under either name would leave each with a count of 1.
        EXPECT_EQ(fs::hard_link_count(d / "hard.inp"), 2u);
        EXPECT_TRUE(fs::is_symlink(d / "link.inp"));
        EXPECT_TRUE(fs::is_symlink(d / "chain.inp"));
        // The same sorted names as before the writes, so no temporary file is left behind.
        EXPECT_EQ(NamesIn(d.path()), names);

        // Writing through the link to a missing file creates that file and leaves the link in
        // place.
        write(d / "ahead.inp", "made");
        EXPECT_TRUE(fs::is_symlink(d / "ahead.inp"));
        EXPECT_EQ(TempDir::read(d / "real" / "new.inp"), "made");

        // round.inp points at itself, so it never resolves. The write must fail with some error
        // number and keep the link.
        fs::create_symlink("round.inp", d / "round.inp");
        EXPECT_NE(ErrorOf([&] { write(d / "round.inp", "x"); }), 0);
        EXPECT_TRUE(fs::is_symlink(d / "round.inp"));
    }
}

// A temporary still being written is no leftover: a second write into the
// same folder meanwhile leaves it, and both files arrive.
TEST_F(Channels, ATemporaryBeingWrittenIsNoLeftover)
{
    OpenChannel(1, dir / "a.inp", ChannelMode::Output);
    WriteLine(1, "a");
    PendingFile b(dir / "b.inp");
    // c.inp is written while a.inp's output channel and b's PendingFile are both still pending in
    // the same folder.
    WriteFileBytes(dir / "c.inp", "c");
    CloseChannel(1);
    b.commit();
    EXPECT_EQ(TempDir::read(dir / "a.inp"), "a\r\n");
    // Exactly three names: the writes that completed afterwards found their temporaries, and no
    // temporary remains.
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"a.inp", "b.inp", "c.inp"}));
}
