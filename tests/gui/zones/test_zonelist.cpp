// The zone-description step: guards, zone identity and the surface files.
#include "zones_fixture.h"

#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonelist.h"

#include <fstream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Fourteen values of one surface, one per line.
std::string SurfaceLines(int id, int area, const char* shade = "N0. N0. N0.")
{
    std::string s;
    // Each of the fourteen values is followed by "\r\n", so one surface is a block of fourteen
    // lines that the tests join or cut short.
    for (const std::string& v : {std::to_string(id), std::to_string(area), std::string("90"), std::string("2"),
                                 std::string(shade), std::string("1"), std::string("10"), std::string("90"),
                                 std::string("B"), std::string("0"), std::string("0"), std::string("2.5"),
                                 std::string("7.5"), std::string("0")})
        s += v + "\r\n";
    return s;
}

}  // namespace

class ZoneListTest : public ZonesTest {
protected:
    void WriteZoneFile(const std::string& key, const std::string& bytes)
    {
        // Binary mode writes the "\r\n" endings exactly as given, and the temporary stream is
        // flushed and closed at the end of the statement, before BuildZoneList reads the file.
        std::ofstream(ZoneSurfaceFilePath(key), std::ios::binary) << bytes;
    }
};

// Two guards refuse the build and leave the data untouched: missing project information, and a
// zone with more than 33 exterior surfaces.
TEST_F(ZoneListTest, GuardAndSurfaceLimitChangeNothing)
{
    // Before LoadSample no project information is present, so the first guard fires.
    ZoneListBuild b = BuildZoneList(G());
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.message,
              "Zone data cannot be edited because you have not entered the Project Information data.  Please click "
              "the Project Information button.");
    EXPECT_EQ(b.title, "Error");

    LoadSample("Small-Office-IP.inp");
    // A marker value that a refused build must leave in place.
    Field(2, 3) = "unchanged";
    G().ZoneSurfaceCount[3] = 34;
    b = BuildZoneList(G());
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.message, "The number of exterior surfaces in zone " + G().ZoneLabels[3] +
                             " has exceeded the maximum of 33.  Return to the sketch and reduce the exposures in the "
                             "zone.");
    EXPECT_EQ(Field(2, 3), "unchanged");

    G().ZoneSurfaceCount[3] = 33;  // exactly 33 passes
    b = BuildZoneList(G());
    EXPECT_TRUE(b.ok);
}

// The grid always has 100 rows: one per zone, with the zone number right-aligned as " 1", and
// blank rows after the last zone.
TEST_F(ZoneListTest, GridRowsAndZoneIdentity)
{
    LoadSample("Small-Office-IP.inp");
    G().ZoneAreas[1] = 12.5f;
    G().ZoneAreas[2] = 0.5f;
    const ZoneListBuild b = BuildZoneList(G());
    ASSERT_TRUE(b.ok);
    ASSERT_EQ(b.rows.size(), 100u);
    EXPECT_EQ(b.rows[0], (ZoneListRow{"1-1", "North Office", " 1"}));
    EXPECT_EQ(b.rows[4][2], " 5");
    EXPECT_EQ(b.rows[5], (ZoneListRow{"", "", ""}));
    EXPECT_EQ(b.rows[99], (ZoneListRow{"", "", ""}));
    // Areas are written with a leading space and no leading zero, so 12.5 becomes " 12.5" and 0.5
    // becomes " .5".
    EXPECT_EQ(Field(3, 1), " 12.5");
    EXPECT_EQ(Field(3, 2), " .5");
    EXPECT_FALSE(b.surfacesRead);  // no re-sketch: no file read, people kept
    // Without a re-sketch the people value loaded from the sample stays as it was.
    EXPECT_EQ(Field(5, 1), " 8 ");

    // With zero zones the build still succeeds and every row is blank.
    G().ZoneCount = 0;
    const ZoneListBuild none = BuildZoneList(G());
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.rows[0], (ZoneListRow{"", "", ""}));
}

// After a re-sketch, each zone not yet done is reloaded from its surface file.
TEST_F(ZoneListTest, AfterASketchTheSurfaceFilesAreRead)
{
    LoadSample("Small-Office-IP.inp");
    for (int z = 1; z <= 5; ++z)
        G().ZoneDone[static_cast<std::size_t>(z)] = 0;
    // A sketch converted: its floor area and turn reached the project lines.
    G().Resketched = 1;
    // These sketch values are set on the project lines beforehand and must come through the build
    // unchanged.
    G().SketchFloorArea = 6100;
    G().OrientationText = "15";
    G().ProjectRecord[8] = " 6100";
    G().ProjectRecord[7] = "15";
    G().ZoneAreaPerPerson[1] = 100;
    // Zone 1: an "end" after three surfaces; zone 2: more records than its count.
    WriteZoneFile("1-1", SurfaceLines(6, 500) + SurfaceLines(6, 300) + SurfaceLines(1, 1600) + "end\r\n");
    // Zone 2's file holds two surfaces more than its count allows.
    const int count2 = G().ZoneSurfaceCount[2];
    std::string many;
    // Areas run 100, 101, and so on, so the last surface kept has area 100 + count2 - 1.
    for (int i = 0; i < count2 + 2; ++i)
        many += SurfaceLines(6, 100 + i);
    WriteZoneFile("1-2", many + "end\r\n");

    const ZoneListBuild b = BuildZoneList(G());
    ASSERT_TRUE(b.ok) << b.message;
    EXPECT_TRUE(b.surfacesRead);
    EXPECT_TRUE(b.unreadZones.empty());
    // Zone 1's "end" line stops its reading at three surfaces.
    EXPECT_EQ(G().ZoneSurfaceCount[1], 3);
    EXPECT_EQ(G().SurfaceAreas[1][1], 500.0f);
    EXPECT_EQ(G().SurfaceIds[1][3], 1);
    EXPECT_EQ(G().ZoneSurfaceCount[2], count2);
    EXPECT_EQ(G().SurfaceAreas[2][count2], static_cast<float>(100 + count2 - 1));
    // The id-1 surface of 1600 divided by 100 area per person gives 16 people.
    EXPECT_EQ(Field(5, 1), " 16");  // 1600 / 100
    EXPECT_EQ(G().ProjectRecord[8], " 6100");
    EXPECT_EQ(G().ProjectRecord[7], "15");
    // Reading the files marks the input as unsaved.
    EXPECT_EQ(G().InputSaved, 0);
}

// A bad file for a later zone does not fail the build; that zone is listed in unreadZones and
// keeps only its complete surfaces.
TEST_F(ZoneListTest, AFailingLaterFileIsReportedAndKeepsItsCompleteRows)
{
    LoadSample("Small-Office-IP.inp");
    for (int z = 1; z <= 5; ++z)
        G().ZoneDone[static_cast<std::size_t>(z)] = 0;
    G().Resketched = 1;
    // Zone 3's file breaks off inside its third surface.
    const std::string third = SurfaceLines(6, 77);
    // Cutting the third block in half leaves two whole surfaces and a partial one.
    WriteZoneFile("1-3", SurfaceLines(6, 400) + SurfaceLines(6, 200) + third.substr(0, third.size() / 2));
    // A missing file is reported in the same way as a truncated one, in zone order, and leaves a
    // count of 0.
    std::filesystem::remove(ZoneSurfaceFilePath("1-5"));

    const ZoneListBuild b = BuildZoneList(G());
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.unreadZones, (std::vector<std::string>{"1-3", "1-5"}));
    EXPECT_EQ(G().ZoneSurfaceCount[3], 2);
    EXPECT_EQ(G().SurfaceAreas[3][2], 200.0f);
    EXPECT_EQ(G().ZoneSurfaceCount[5], 0);
    EXPECT_EQ(UnreadZonesMessage(b.unreadZones),
              "The surface file of zone(s) 1-3, 1-5 could not be read completely.  Only the surfaces read before the "
              "fault were kept; please check these zones or return to the sketch program.");
}

// If the first zone's file is missing, the build fails and the user is sent back to the sketch.
TEST_F(ZoneListTest, NoSurfaceFileForTheFirstZoneMeansNoSketch)
{
    LoadSample("Small-Office-IP.inp");
    for (int z = 1; z <= 5; ++z)
        G().ZoneDone[static_cast<std::size_t>(z)] = 0;
    G().Resketched = 1;
    std::filesystem::remove(ZoneSurfaceFilePath("1-1"));
    const ZoneListBuild b = BuildZoneList(G());
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.message,
              "You have not drawn your building, or you have not named the building zone(s).  Please return to the "
              "sketch program.");
    EXPECT_EQ(b.title, "Zone data access Error");
}

// ZoneDone 1 protects a zone's edited surfaces from the reload; a zone with 0 takes its values
// from the file again.
TEST_F(ZoneListTest, AcceptedZonesKeepTheirSurfacesWhileResketched)
{
    LoadSample("Small-Office-IP.inp");
    G().Resketched = 1;
    for (int z = 1; z <= 5; ++z)
        G().ZoneDone[static_cast<std::size_t>(z)] = z == 2 ? 1 : 0;  // zone 2 was accepted
    G().SurfaceSlopes[2][1] = 45;                                      // an accepted edit
    // The slope is saved first so the test can show the file's value replaced the edit.
    const float slope1 = G().SurfaceSlopes[1][1];
    G().SurfaceSlopes[1][1] = 45;                                      // not accepted: the file wins
    ASSERT_TRUE(BuildZoneList(G()).ok);
    EXPECT_EQ(G().SurfaceSlopes[2][1], 45.0f);
    EXPECT_EQ(G().SurfaceSlopes[1][1], slope1);
}

// Zone profiles are reset to the library default for the building type, unless ZoneFileStaleA
// already marks the zone.
TEST_F(ZoneListTest, ProfilesDefaultOncePerType)
{
    LoadSample("Small-Office-IP.inp");
    for (int z = 1; z <= 5; ++z)
        G().ZoneDone[static_cast<std::size_t>(z)] = 0;
    G().Resketched = 1;
    const int p = G().TypeValue2[static_cast<std::size_t>(G().BuildingType)];
    ASSERT_GT(p, 0);
    // Clearing all flags means only zone 3 starts out marked.
    G().ZoneFileStaleA = {};
    G().ZoneFileStaleA[3] = 1;
    G().ProfileTypeChanged = {};
    ProfileName(G(), 1, p) = "edited";
    ProfileName(G(), 3, p) = "kept";
    ASSERT_TRUE(BuildZoneList(G()).ok);
    // Zone 1 gets the default name and hours and is then flagged in both arrays, while zone 3
    // keeps "kept" and stays unflagged.
    EXPECT_EQ(ProfileName(G(), 1, p), NumberText(p));
    EXPECT_EQ(ProfileHours(G(), 1, 1, p), LibraryHours(G(), 1, 1, p));
    EXPECT_EQ(ProfileName(G(), 3, p), "kept");
    EXPECT_EQ(G().ZoneFileStaleA[1], 1);
    EXPECT_EQ(G().ProfileTypeChanged[1], 1);
    EXPECT_EQ(G().ProfileTypeChanged[3], 0);
}

// ZonesNotOpened joins the keys of zones with ZoneDone 0 using ", ", and returns an empty string
// when every zone is done.
TEST_F(ZoneListTest, ZonesNotOpenedAreListed)
{
    LoadSample("Small-Office-IP.inp");
    EXPECT_EQ(ZonesNotOpened(G()), "");
    G().ZoneDone[2] = 0;
    G().ZoneDone[5] = 0;
    EXPECT_EQ(ZonesNotOpened(G()), "1-2, 1-5");
}
