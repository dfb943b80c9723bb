// Who set each value is kept beside the project file by every save, read
// back by Open when it belongs to the file, and leaves the file the engine
// reads as it was.
#include "projtestenv.h"

#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/whoset.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Values of their own on each zone, so one that moves to a neighbour shows.
void MarkOwnValues(ProjectGlobals& g)
{
    g.WhoSetRecord = WhoSet{};  // as a project made in the session
    g.WhoSetRecord.floorArea = Who::User;
    ZoneWhoOf(g, 1).area = Who::FileHolds;
    ZoneWhoOf(g, 1).people = Who::User;
    ZoneWhoOf(g, 2).fields[20] = Who::User;
    ZoneWhoOf(g, 2).fields[kWhoDaylight] = Who::Unknown;
    g.WhoSetRecord.economics[5] = Who::User;
}

// The project file read back with the record found beside it, as Open reads it.
ProjectReadResult ReadWithRecord(ProjectEnv& env, const std::filesystem::path& path)
{
    const std::optional<KeptRecord> kept = KeptWhoSet(path);
    OpenChannel(1, path, ChannelMode::Input);
    return ReadProject(env.g(), kept ? &*kept : nullptr);
}

}  // namespace

// Saved in either units and opened: the record comes back whole, by zone
// key, and the project file holds what a save wrote before (no line more).
// Changed outside the program, or copied without it, the file reads as
// one without its record: the people count the file gives is judged by the
// building type, the rest unknown.
TEST(WhoSetKept, EverySaveKeepsTheRecordBesideTheFileAndOpenTakesItOnlyForThatFile)
{
    for (const int units : {1, 2}) {
        SCOPED_TRACE(units == 1 ? "I-P" : "SI");
        ProjectEnv env;
        ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
        ASSERT_GE(env.g().ZoneCount, 2);
        const std::string engineBytes = ProjectBytes(env.g(), units);
        MarkOwnValues(env.g());
        const WhoSet marked = env.g().WhoSetRecord;
        const auto path = env.dir() / "kept.inp";
        WriteProjectFile(env.g(), path, units);
        EXPECT_EQ(TempDir::read(path), engineBytes) << "the record changed the project file";
        ASSERT_TRUE(std::filesystem::exists(env.dir() / "kept.who"));

        ASSERT_TRUE(ReadWithRecord(env, path).ok);
        EXPECT_TRUE(env.g().WhoSetRecord == marked);
        EXPECT_EQ(ZoneWhoOf(env.g(), 2).fields[20], Who::User);
        EXPECT_EQ(ZoneWhoOf(env.g(), 1).fields[20], Who::Program);

        // Changed outside the program: another project name.
        std::string changed = TempDir::read(path);
        changed.insert(changed.find("Proj.Name ") + 10, "X");
        env.dir().write("kept.inp", changed);
        ASSERT_TRUE(ReadWithRecord(env, path).ok);
        EXPECT_NE(env.g().WhoSetRecord.floorArea, Who::User);  // judged against the file's drawing
        EXPECT_EQ(ZoneWhoOf(env.g(), 2).fields[20], Who::Unknown);
        EXPECT_EQ(env.g().WhoSetRecord.economics[5], Who::Unknown);

        // Copied alone.
        const auto copy = env.dir() / "copy.inp";
        std::filesystem::copy_file(env.dir() / "kept.inp", copy);
        ASSERT_TRUE(ReadWithRecord(env, copy).ok);
        EXPECT_NE(env.g().WhoSetRecord.floorArea, Who::User);
        EXPECT_EQ(env.g().WhoSetRecord.economics[5], Who::Unknown);
    }
}

// A record for a zone the file does not hold, or a word it does not know,
// is no record: nothing of it is taken.
TEST(WhoSetKept, ARecordThatDoesNotFitTheFileIsTakenForMissing)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const auto path = env.dir() / "kept.inp";
    WriteProjectFile(env.g(), path, 1);
    const std::string bytes = TempDir::read(path), record = TempDir::read(env.dir() / "kept.who");
    for (const char* extra : {"zone 9-9 area user\n", "zone 1-1 area maybe\n", "floorarea often\n"}) {
        SCOPED_TRACE(extra);
        ForgetWhoSet(env.g().WhoSetRecord);
        const WhoSet before = env.g().WhoSetRecord;
        EXPECT_FALSE(TakeWhoSetText(env.g(), record + extra, bytes));
        EXPECT_TRUE(env.g().WhoSetRecord == before);
    }
    // The fixture was read without a record: what it holds stays unknown.
    EXPECT_TRUE(TakeWhoSetText(env.g(), record, bytes));
    EXPECT_EQ(ZoneWhoOf(env.g(), 1).fields[20], Who::Unknown);
}

// A save whose record cannot be put in its place leaves the old project
// file and the old record as they were.
TEST(WhoSetKept, ASaveThatCannotWriteTheRecordLeavesBothOldFiles)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const auto path = env.dir().write("keep.inp", "old project\r\n");
    std::filesystem::create_directory(env.dir() / "keep.who");
    env.dir().write("keep.who/inside", "old record\n");
    EXPECT_THROW(WriteProjectFile(env.g(), path, 1), FileError);
    EXPECT_EQ(TempDir::read(path), "old project\r\n");
    EXPECT_EQ(TempDir::read(env.dir() / "keep.who" / "inside"), "old record\n");
}

// The companion's name: the project's with ".who" for its extension.
TEST(WhoSetKept, TheRecordIsNamedAfterTheProjectFile)
{
    EXPECT_EQ(WhoSetPath("/p/Office.inp"), std::filesystem::path("/p/Office.who"));
    EXPECT_EQ(WhoSetPath("/p/Office"), std::filesystem::path("/p/Office.who"));
    EXPECT_EQ(WhoSetPath("/p/odd.WHO"), std::filesystem::path("/p/odd.WHO.who"));
}

// Each surface row's columns come back by zone key and row, each zone's its
// own; a record written before rows were kept (no "surfaces" heading)
// leaves the rows to be judged as a file's, and a row line that does not
// fit the file is no record.
TEST(WhoSetKept, SurfaceRowsComeBackByZoneAndRow)
{
    for (const int units : {1, 2}) {
        SCOPED_TRACE(units == 1 ? "I-P" : "SI");
        ProjectEnv env;
        ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
        ProjectGlobals& g = env.g();
        ASSERT_GE(g.ZoneSurfaceCount[1], 2);
        ASSERT_GE(g.ZoneSurfaceCount[2], 2);
        g.WhoSetRecord = WhoSet{};
        ZoneWhoOf(g, 1).surfaces[1][kWhoSurfaceArea] = Who::User;
        ZoneWhoOf(g, 1).surfaces[2][kWhoSurfaceShade + 10] = Who::User;  // the shade's second item
        ZoneWhoOf(g, 2).surfaces[1][kWhoSurfaceGlass] = Who::User;
        ZoneWhoOf(g, 2).surfaces[2] = UsersRow();
        ZoneWhoOf(g, 2).surfaces[2].wholeTyped = 1164;
        ZoneWhoOf(g, 2).surfaces[2].wholeMark = 3;
        const WhoSet marked = g.WhoSetRecord;
        const auto path = env.dir() / "rows.inp";
        WriteProjectFile(g, path, units);
        ASSERT_TRUE(ReadWithRecord(env, path).ok);
        EXPECT_TRUE(g.WhoSetRecord == marked);
        EXPECT_EQ(ZoneWhoOf(g, 2).surfaces[1][kWhoSurfaceArea], Who::Program);

        const std::string bytes = TempDir::read(path), record = TempDir::read(env.dir() / "rows.who");
        std::string old = record.substr(0, record.find("surfaces\n"));
        ASSERT_TRUE(TakeWhoSetText(g, old, bytes));
        EXPECT_EQ(ZoneWhoOf(g, 1).surfaces[1][kWhoSurfaceArea], Who::Unknown);
        EXPECT_EQ(ZoneWhoOf(g, 2).surfaces[1][kWhoSurfaceGlass], Who::Unknown);

        for (const char* extra : {"row 9-9 1 area user\n", "row 1-1 34 area user\n", "row 1-1 1 colour user\n",
                                  "whole 1-1 1 1164 0\n"}) {
            SCOPED_TRACE(extra);
            const WhoSet before = g.WhoSetRecord;
            EXPECT_FALSE(TakeWhoSetText(g, record + extra, bytes));
            EXPECT_TRUE(g.WhoSetRecord == before);
        }
    }
}
