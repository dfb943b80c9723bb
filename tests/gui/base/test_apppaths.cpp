/*
 * Tests for locating the program folder and resolving path texts against it. The ProgramFolder
 * fixture lays out a small tree whose names differ from the test inputs only in letter case. Each
 * case points AppDir at that tree with AppDirOverride, and sometimes sets the current folder with
 * InFolder. It then checks that Windows-style texts resolve one component at a time to the names
 * on disk, that pattern listing returns matching files only, and how errno values map to numbered
 * file errors.
 */
#include "gui/base/apppaths.h"
#include "gui/base/fileerror.h"

#include "gui/base/testtemp.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

// A program folder laid out as shipped, letter case and all.
class ProgramFolder : public ::testing::Test {
protected:
    // Each entry is a decoy for some check: two .zon names in opposite case, an .zonx that must
    // not match "*.zon", a directory named d.zon that listing must skip, a name with '$', and a
    // non-ASCII name.
    void SetUp() override
    {
        dir.write("app/Codes/HTfuel.txt", "fuel\r\n");
        dir.write("app/temp/temp1-1.zon", "");
        dir.write("app/temp/TEMP1-2.ZON", "");
        dir.write("app/temp/x.zonx", "");
        dir.write("app/temp/tavo$.tmp", "");
        fs::create_directories(dir / "app/temp/d.zon");
        dir.write("app/sketch/caf\u00e9.txt", "");
    }
    TempDir dir;
};

}  // namespace

TEST_F(ProgramFolder, AppDirComesFromTheEnvironment)
{
    AppDirOverride over(dir / "app");
    EXPECT_EQ(AppDir(), dir / "app");
    EXPECT_EQ(AppDirText(), (dir / "app").string());
}

TEST(AppDir, DefaultsToTheExecutableFolder)
{
    // The variable's text is copied before unsetenv, because the pointer from getenv may not
    // survive a later unsetenv or setenv; it is put back only if it was set, and before the check
    // runs.
    const char* old = std::getenv("KORVELT_APPDIR");
    const std::string saved = old ? old : "";
    unsetenv("KORVELT_APPDIR");
    const fs::path folder = AppDir();
    if (old) {
        setenv("KORVELT_APPDIR", saved.c_str(), 1);
    }
    // test_gui_base is the name of this test program, so its presence shows the folder is the
    // executable's own.
    EXPECT_TRUE(fs::exists(folder / "test_gui_base"));
}

TEST_F(ProgramFolder, LetterCaseIsResolvedComponentByComponent)
{
    AppDirOverride over(dir / "app");
    InFolder in(dir / "app/temp");
    // Relative to the current folder app/temp: ".." climbs to app, and "codes" is matched to the
    // folder "Codes" on disk.
    const fs::path fuel = LocalPath("..\\codes\\HTfuel.txt");
    ASSERT_TRUE(fs::exists(fuel)) << fuel;
    EXPECT_TRUE(fs::equivalent(fuel, dir / "app/Codes/HTfuel.txt"));
    EXPECT_EQ(fuel.filename(), "HTfuel.txt");
    EXPECT_EQ(fuel.parent_path().filename(), "Codes");

    // A leading backslash or slash roots the text at AppDir, and both separators are accepted.
    EXPECT_EQ(AppPath("\\CODES\\htfuel.TXT"), dir / "app/Codes/HTfuel.txt");
    EXPECT_EQ(AppPath("/Temp/Tavo$.TMP"), dir / "app/temp/tavo$.tmp");
    // A file not there yet keeps the name the text gives it.
    EXPECT_EQ(AppPath("\\temp\\Tavo$.inp"), dir / "app/temp/Tavo$.inp");
    // When no folder matches, every component keeps the case it has in the text.
    EXPECT_EQ(AppPath("\\NoSuch\\Sub\\f.txt"), dir / "app/NoSuch/Sub/f.txt");
    // A path text is UTF-8, as the disk names it; letter case aside.
    EXPECT_TRUE(fs::exists(AppPath("\\SKETCH\\CAF\u00c9.TXT")));
    {
        InFolder top(dir / "app");
        EXPECT_TRUE(fs::equivalent(LocalPath("temp\\TAVO$.tmp"), dir / "app/temp/tavo$.tmp"));
    }
    // A native absolute path stands as it is, case apart.
    const std::string absolute = (dir / "app/codes/htfuel.txt").string();
    // An absolute path is not rerooted at AppDir, but its components are still matched to the case
    // on disk.
    EXPECT_EQ(LocalPath(absolute), dir / "app/Codes/HTfuel.txt");
    EXPECT_EQ(PathText(AppPath("\\SKETCH\\CAF\u00c9.TXT")), (dir / "app/sketch").string() + "/caf\u00e9.txt");
    // A name outside every code page keeps its characters.
    EXPECT_EQ(PathText(dir / "\u8bbe\u8ba1.inp"), dir.path().string() + "/\u8bbe\u8ba1.inp");
    // PathText and LocalPath are inverse for a name outside CP-1252.
    EXPECT_EQ(LocalPath(PathText(dir / "\u8bbe\u8ba1.inp")), dir / "\u8bbe\u8ba1.inp");
}

TEST_F(ProgramFolder, PatternListing)
{
    AppDirOverride over(dir / "app");
    std::vector<std::string> names;
    for (const fs::path& p : ListMatches(AppPath("\\TEMP\\*.zon"))) {
        names.push_back(p.filename().string());
    }
    // The upper-case name comes first, which is byte order ('T' before 't'); x.zonx and the
    // directory d.zon are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"TEMP1-2.ZON", "temp1-1.zon"}));
    EXPECT_EQ(ListMatches(AppPath("\\temp\\*.tmp")).size(), 1u);
    EXPECT_TRUE(ListMatches(AppPath("\\nofolder\\*.zon")).empty());
    // A pattern with no wildcard lists the one file it names.
    EXPECT_EQ(ListMatches(AppPath("\\temp\\temp1-1.zon")).size(), 1u);
}

// The cases show that '*' matches any run including an empty one (".zon"), '?' matches exactly one
// character, letter case is ignored, and the whole name must match ("a.zonx" fails).
TEST(Wildcards, Match)
{
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.zon", "temp1-1.zon", true}, {"*.zon", "A.ZON", true},  {"*.zon", "a.zonx", false},
        {"*.zon", ".zon", true},        {"temp?-1.zon", "temp3-1.zon", true},
        {"temp?-1.zon", "temp13-1.zon", false}, {"*", "anything", true}, {"*.*", "a.b", true},
        {"a*b*c", "aXXbYYc", true},     {"a*b*c", "aXXbYY", false}, {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
    }
}

TEST(FileErrors, NumbersFromErrno)
{
    TempDir dir;
    dir.write("present/file.txt", "");
    // ENOENT is split by whether the parent folder exists: present/ gives FileNotFound, absent/
    // gives PathNotFound.
    EXPECT_EQ(FileErrorNumber(ENOENT, dir / "present/none.txt"), err::FileNotFound);
    EXPECT_EQ(FileErrorNumber(ENOENT, dir / "absent/none.txt"), err::PathNotFound);
    EXPECT_EQ(FileErrorNumber(ENOTDIR), err::PathNotFound);
    EXPECT_EQ(FileErrorNumber(EACCES), err::PermissionDenied);
    EXPECT_EQ(FileErrorNumber(EROFS), err::PermissionDenied);
    EXPECT_EQ(FileErrorNumber(ENOSPC), err::DiskFull);
    EXPECT_EQ(FileErrorNumber(EIO), err::DeviceIoError);
    EXPECT_EQ(FileErrorNumber(EFBIG), err::OutOfMemory);
    EXPECT_EQ(FileErrorNumber(ENAMETOOLONG), err::BadFileNameOrNumber);
    EXPECT_EQ(FileErrorNumber(ENXIO), err::DeviceUnavailable);
    EXPECT_EQ(FileErrorNumber(EISDIR), err::PathFileAccessError);
    // The std::error_code overload maps the same way as the bare errno one.
    EXPECT_EQ(FileErrorNumber(std::make_error_code(std::errc::no_space_on_device)), err::DiskFull);

    const FileError e(err::FileNotFound, "/x/y.txt");
    EXPECT_EQ(e.number(), 53);
    // what() puts the error's description before the path.
    EXPECT_STREQ(e.what(), "File not found: /x/y.txt");
    EXPECT_EQ(ErrorDescription(9), "Subscript out of range");
    // A number with no known meaning still gets some text.
    EXPECT_FALSE(ErrorDescription(12345).empty());
}
