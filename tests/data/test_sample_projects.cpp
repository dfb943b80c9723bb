// The shipped sample projects as the front end reads and saves them.
#include "shippedfolder.h"

#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"

#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

const char* const kSamples[] = {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"};

// Opens a sample of the program folder as the open dialog does and reads it.
ProjectReadResult OpenSample(ShippedFolder& f, const std::string& name)
{
    OpenChannel(1, f.path() / "sample" / name, ChannelMode::Input);
    return ReadProject(f.g());
}

}  // namespace

TEST(SampleProjects, ReadThenSavedAgainGivesTheSameBytes)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        ShippedFolder f;
        const ProjectReadResult r = OpenSample(f, name);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.referenceError, 0);
        EXPECT_TRUE(f.dialogs().shown().empty()) << f.shownText();
        EXPECT_GE(f.g().ZoneCount, 2);

        const std::filesystem::path saved = f.path() / "saved.inp";
        WriteProjectFile(f.g(), saved, f.g().UnitsFlag);
        const std::string original = TempDir::read(f.path() / "sample" / name);
        const std::string written = TempDir::read(saved);
        ASSERT_EQ(written.size(), original.size());
        EXPECT_TRUE(written == original) << "the saved file differs from the shipped one";
    }
}

TEST(SampleProjects, SiSampleSavedInIpAndBackKeepsItsValues)
{
    ShippedFolder f;
    ASSERT_TRUE(OpenSample(f, "Retail-Store-SI.inp").ok);
    ASSERT_EQ(f.g().UnitsFlag, 2);
    const std::filesystem::path ip = f.path() / "ip.inp";
    WriteProjectFile(f.g(), ip, 1);

    ShippedFolder g2;
    OpenChannel(1, ip, ChannelMode::Input);
    const ProjectReadResult r = ReadProject(g2.g());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(g2.g().UnitsFlag, 1);
    EXPECT_EQ(g2.g().ZoneCount, f.g().ZoneCount);
    EXPECT_EQ(g2.g().ClimateZone, f.g().ClimateZone);
    // 1 sq m is 10.7639 sq ft.
    for (int z = 1; z <= f.g().ZoneCount; ++z) {
        const auto i = static_cast<std::size_t>(z);
        EXPECT_GT(f.g().ZoneAreas[i], 0.0f);
        EXPECT_NEAR(g2.g().ZoneAreas[i], f.g().ZoneAreas[i] * 10.7639f, f.g().ZoneAreas[i] * 0.01f);
    }
}
