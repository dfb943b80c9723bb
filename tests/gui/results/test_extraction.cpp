// Extraction into the section files of the working folder, on listings of
// real sample runs and hand-made ones, and its failures.
#include "resultsenv.h"

#include "gui/base/textbytes.h"
#include "gui/results/sections.h"

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Extraction adds nothing of its own; its tests use putListing, read, G(), Paging() and dialogs
// directly inside each TEST_F.
class Extraction : public ResultsTest {};

// Joins an edited Lines list back into one listing string so it can be handed to putListing, as
// the malformed-listing case does after dropping lines.
std::string Joined(const Lines& l)
{
    return JoinLines(l);
}

}  // namespace

TEST_F(Extraction, RealListingsAreCutIntoSectionsThatRebuildTheListing)
{
    // Each sample is checked in turn, and SCOPED_TRACE tags any failure with the sample's name.
    for (const char* sample : {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"}) {
        SCOPED_TRACE(sample);
        const std::string listing = SampleListing(sample);
        ASSERT_FALSE(listing.empty());
        putListing(listing);
        // Clearing ZoneReportBuilt marks the zone pages as not yet built, so the Zones extraction
        // cuts pages from this sample and not from the one before.
        G().ZoneReportBuilt = 0;
        std::string rebuilt;
        // The seven sections are extracted in the order they appear in the listing; a failure
        // prints SectionFailureText so the reason shows in the output.
        for (Section s : {Section::Project, Section::Zones, Section::Summary, Section::Hvac, Section::Profiles,
                          Section::Costs, Section::Weather}) {
            const SectionView v = ExtractSection(s, G());
            ASSERT_TRUE(v.ok) << SectionFailureText(v);
        }
        // The files are read back in the same order as the listing, so that plain concatenation
        // can be compared with the listing below.
        for (const char* f : {"tabproj.txt", "tabzone.txt", "tabsum.txt", "tabhvac.txt", "tabprof.txt",
                              "tabcost.txt", "tabweat.txt"})
            rebuilt += read(f);
        // The comfort section is split into numbered .flt pages instead of one tab file, and
        // Paging().ComfortPageCount tells how many were written, starting at 1.flt.
        const SectionView comfort = ExtractSection(Section::Comfort, G());
        ASSERT_TRUE(comfort.ok) << SectionFailureText(comfort);
        const int comfortPages = Paging().ComfortPageCount;
        ASSERT_GE(comfortPages, 1);
        std::string comfortText;
        for (int p = 1; p <= comfortPages; ++p)
            comfortText += read(std::to_string(p) + ".flt");
        // Each file holds exactly its section: in order they give the whole
        // listing back (the engine's pages carry no separator lines, and no
        // comfort page of these runs is cut at a zone heading).
        EXPECT_TRUE(rebuilt + comfortText == listing);

        // Each section file must begin with its own numbered heading; the first comfort page must
        // begin with "IX.".
        EXPECT_TRUE(BeginsWith(read("tabsum.txt"), "III."));
        EXPECT_TRUE(BeginsWith(read("tabhvac.txt"), "IV. "));
        EXPECT_TRUE(BeginsWith(read("tabprof.txt"), "V. "));
        EXPECT_TRUE(BeginsWith(read("tabcost.txt"), "VII."));
        EXPECT_TRUE(BeginsWith(read("tabweat.txt"), "VIII."));
        EXPECT_TRUE(BeginsWith(read("1.flt"), "IX."));
        // The zone pages and the weather halves rebuild their section files.
        std::string zonePages;
        // The zone pages are named 1.txt up to ZonePageCount.txt; joined in order they must equal
        // tabzone.txt, so no line is lost or repeated at a page break.
        for (int p = 1; p <= Paging().ZonePageCount; ++p)
            zonePages += read(std::to_string(p) + ".txt");
        EXPECT_TRUE(zonePages == read("tabzone.txt"));
        // The weather section is written as two halves, and the second begins at the July daily
        // summaries heading.
        EXPECT_TRUE(read("1wth.txt") + read("2wth.txt") == read("tabweat.txt"));
        EXPECT_TRUE(BeginsWith(read("2wth.txt"), " DAILY WEATHER SUMMARIES FOR JULY"));
        // A successful extraction shows no dialog.
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST_F(Extraction, TheMultilevelSampleHasFiveZonePages)
{
    const std::string listing = SampleListing("Office-Multilevel-IP.inp");
    ASSERT_FALSE(listing.empty());
    putListing(listing);
    const SectionView v = ExtractSection(Section::Zones, G());
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(Paging().ZonePageCount, 5);  // 24 zones: 4, 5, 5, 5, 5
    EXPECT_EQ(Paging().ZonePage, 1);
    // A successful Zones extraction sets ZoneReportBuilt to 1, which ExtractZonePage later relies
    // on.
    EXPECT_EQ(G().ZoneReportBuilt, 1);
    // On page 1 of 5 there is a next page and no previous one.
    EXPECT_TRUE(v.more);
    EXPECT_FALSE(v.previous);
    EXPECT_EQ(v.caption, "Zone Data -- Small Office  90.1-2019 (Latest Version)");
    // The view's text is the first zone page file, not the whole zone section.
    EXPECT_EQ(v.text, read("1.txt"));
}

TEST_F(Extraction, CaptionsNameTheProjectAsEachSectionDoes)
{
    putListing(ListingBuilder{}.build());
    struct Case {
        Section s;
        const char* caption;
    };
    // Every caption ends with this energy-code suffix taken from the listing.
    const std::string code = "  90.1-2019 (Latest Version)";
    // Most sections name the project by its input file. Costs, like Zones in the multilevel case,
    // uses the other project name.
    const Case cases[] = {
        {Section::Project, "Project Data -- Small-Office-IP.inp"},
        {Section::Summary, "Monthly Summaries -- Small-Office-IP.inp"},
        {Section::Hvac, "Design Data for HVAC Zones -- Small-Office-IP.inp"},
        {Section::Profiles, "Peak Demand Profiles -- Small-Office-IP.inp"},
        {Section::Costs, "Cost Analysis -- Small Office"},
        {Section::Weather, "Weather Summary -- Small-Office-IP.inp"},
        {Section::Comfort, "Space Comfort Conditions -- Small-Office-IP.inp"},
    };
    for (const Case& c : cases) {
        const SectionView v = ExtractSection(c.s, G());
        ASSERT_TRUE(v.ok) << c.caption;
        // Adding a const char* to the std::string code yields a std::string, so EXPECT_EQ compares
        // text and not pointers.
        EXPECT_EQ(v.caption, c.caption + code);
    }
}

TEST_F(Extraction, AMissingOrMalformedListingNamesTheFile)
{
    // No listing at all.
    SectionView v = ExtractSection(Section::Summary, G());
    // With no listing written, extraction fails with fileError 53, and the message names
    // tavo$.out.
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.fileError, 53);
    EXPECT_NE(SectionFailureText(v).find("tavo$.out"), std::string::npos);

    // A listing without the end of section II.
    ListingBuilder b;
    // Dropping every line that begins with "III." removes the only marker that ends section II.
    Lines lines = b.lines();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return BeginsWith(l, "III."); }),
                lines.end());
    putListing(Joined(lines));
    v = ExtractSection(Section::Zones, G());
    EXPECT_FALSE(v.ok);
    // The missing marker gives fileError 62; the message quotes the marker and names the listing.
    EXPECT_EQ(v.fileError, 62);
    EXPECT_NE(SectionFailureText(v).find("\"III.\""), std::string::npos);
    EXPECT_NE(SectionFailureText(v).find("tavo$.out"), std::string::npos);
    // A failed Zones extraction leaves ZoneReportBuilt at 0, so no stale pages count as built.
    EXPECT_EQ(G().ZoneReportBuilt, 0);

    // Garbage bytes: no section at all.
    static const char garbage[] = "\0\1\2 not a listing \xff\r\n";
    // sizeof garbage - 1 keeps the embedded NUL bytes and drops only the terminator; building the
    // string from the bare pointer would stop at the first NUL.
    putListing(std::string(garbage, sizeof garbage - 1));
    // Sections from the start, the end and the separate comfort report all fail the same way on
    // this input.
    for (Section s : {Section::Project, Section::Weather, Section::Comfort}) {
        v = ExtractSection(s, G());
        EXPECT_FALSE(v.ok);
        EXPECT_EQ(v.fileError, 62);
    }
}

TEST_F(Extraction, ZonePagesOfAnEarlierListingAreNeverShownForANewOne)
{
    ListingBuilder ten;
    ten.zones = 10;
    putListing(ten.build());
    ASSERT_TRUE(ExtractSection(Section::Zones, G()).ok);
    // Ten zones fill three pages.
    EXPECT_EQ(Paging().ZonePageCount, 3);
    Paging().ZonePage = 3;
    // Built: only the page is shown, the listing is not read again.
    const SectionView again = ExtractZonePage(G());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.text, read("3.txt"));
    EXPECT_FALSE(again.more);

    // A new listing that nothing announced (ZoneReportBuilt still set).
    ListingBuilder four;
    four.zones = 4;
    const std::string bytes = four.build();
    // The three extra blanks make the new listing differ in size as well as in content.
    putListing(bytes + std::string(3, ' '));  // a different size as well
    // Even though ZoneReportBuilt is still set, the zone pages are rebuilt from the new listing.
    // The page count drops to 1 and the page is reset to 1.
    const SectionView fresh = ExtractZonePage(G());
    ASSERT_TRUE(fresh.ok);
    EXPECT_EQ(Paging().ZonePageCount, 1);
    EXPECT_EQ(Paging().ZonePage, 1);
    EXPECT_FALSE(fresh.more);
    // The page carries text of the four-zone listing ("ZONE  1-4") and none of the ten-zone one
    // ("ZONE  1-5").
    EXPECT_NE(fresh.text.find("ZONE  1-4"), std::string::npos);
    EXPECT_EQ(fresh.text.find("ZONE  1-5"), std::string::npos);
}

TEST_F(Extraction, AFailedComfortSplitLeavesNoEarlierPageInReach)
{
    ListingBuilder b;
    b.comfortPages = 3;
    putListing(b.build());
    ASSERT_TRUE(ExtractSection(Section::Comfort, G()).ok);
    EXPECT_EQ(Paging().ComfortPageCount, 3);
    // This listing has no comfort report, so the second split must fail.
    putListing("no comfort report here\r\n");
    const SectionView v = ExtractSection(Section::Comfort, G());
    EXPECT_FALSE(v.ok);
    // The failed split resets ComfortPageCount to 0.
    EXPECT_EQ(Paging().ComfortPageCount, 0);
    // After the failed split, reading a page file fails with the same fileError 53 that a missing
    // listing gives.
    EXPECT_TRUE(ReadPageFile("\\temp\\9.flt").fileError == 53);
}
