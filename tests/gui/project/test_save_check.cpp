// A saved project is read back before it replaces the old file: what Open
// would refuse is never written.
#include "projtestenv.h"

#include "gui/project/globals.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

// Zones the sketch made and the zone list has not listed yet: their keys are
// only in ZoneFileIds. The saved file carries them and opens again.
TEST(SaveCheck, ZonesNotYetListedAreSavedWithTheirKeys)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("two_levels.inp").ok);
    ProjectGlobals& g = env.g();
    ASSERT_GE(g.ZoneCount, 2);
    for (int z = 1; z <= g.ZoneCount; ++z)
        g.ZoneTable[1][static_cast<std::size_t>(z)].clear();
    const auto path = env.dir() / "converted.inp";
    WriteProjectFile(g, path, 1);
    const ProjectReadResult back = env.read(TempDir::read(path));
    ASSERT_TRUE(back.ok) << back.message;
    for (int z = 1; z <= g.ZoneCount; ++z)
        EXPECT_EQ(g.ZoneTable[1][static_cast<std::size_t>(z)], g.ZoneFileIds[static_cast<std::size_t>(z)]);
}

// A value Open refuses keeps the old file and names where it stands.
TEST(SaveCheck, ARefusedSaveKeepsTheOldFile)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    const auto path = env.dir().write("keep.inp", "old project\r\n");
    env.g().ProjectRecord[6] = "20X0";
    try {
        WriteProjectFile(env.g(), path, 1);
        ADD_FAILURE() << "saved";
    } catch (const ProjectSaveRefused& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Project Information, field \"Con. Year\" holds a value", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(TempDir::read(path), "old project\r\n");
}
