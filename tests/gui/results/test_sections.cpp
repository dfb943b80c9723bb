// Cutting the results listing into its sections: hand-made listings for the
// rules, listings of real sample runs for the whole.
#include "resultsenv.h"

#include "gui/base/textbytes.h"
#include "gui/results/sections.h"

using namespace korvelt;
using namespace korvelt::test;

namespace {

// Counts the lines that start with the marker, so a test can tell whether a cut section kept its
// own sub-heading or ran into the next section's heading; for example, an "IV. " section holding
// one "IV(a)." line gives 1 for "IV(a).".
int CountBeginning(const Lines& lines, const std::string& marker)
{
    int n = 0;
    for (const auto& l : lines)
        n += BeginsWith(l, marker) ? 1 : 0;
    return n;
}

// The zone numbers whose heading lines a page holds.
std::vector<int> ZonesOn(const Lines& page)
{
    // A zone heading line is one whose columns 5 to 8 read "ZONE"; std::stoi reads the number from
    // offset 12 on, skipping leading blanks and stopping at the first non-digit, and throws if no
    // digit comes first.
    std::vector<int> zones;
    for (const auto& l : page)
        if (Columns(l, 5, 8) == "ZONE")
            zones.push_back(std::stoi(l.substr(12)));
    return zones;
}

// Both ends are included, so Range(5, 9) gives 5, 6, 7, 8, 9; a first above last gives an empty
// list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

}  // namespace

// The first page holds the section heading and zones 1 to 4, each later page five zones; for
// example, 10 zones give pages {1-4}, {5-9}, {10}, and 24 zones fill exactly five pages because 4
// + 5 * 4 = 24.
TEST(Sections, ZonePagesHoldTheHeadingAndFourZonesThenFiveEach)
{
    struct Case {
        int zones;
        std::vector<std::vector<int>> pages;
    };
    const Case cases[] = {
        {1, {{1}}},
        {4, {Range(1, 4)}},
        {5, {Range(1, 4), {5}}},
        {9, {Range(1, 4), Range(5, 9)}},
        {10, {Range(1, 4), Range(5, 9), {10}}},
        {24, {Range(1, 4), Range(5, 9), Range(10, 14), Range(15, 19), Range(20, 24)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("zones " + std::to_string(c.zones));
        ListingBuilder b;
        b.zones = c.zones;
        // A null station keeps the listing's own location lines, as the station test further down
        // shows.
        const Lines section = ZoneSection(b.lines(), nullptr);
        // ASSERT rather than EXPECT, so that paging is never tried on a section that did not start
        // at its "II." heading.
        ASSERT_TRUE(BeginsWith(section.front(), "II."));
        const std::vector<Lines> pages = ZonePages(section);
        ASSERT_EQ(pages.size(), c.pages.size());
        Lines joined;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(ZonesOn(pages[p]), c.pages[p]) << "page " << p + 1;
            if (p > 0) {
                // Every page after the first must open on a page head, which carries "PAGE" in
                // columns 119 to 122.
                EXPECT_EQ(Columns(pages[p].front(), 119, 122), "PAGE") << "page " << p + 1;
            }
            joined.insert(joined.end(), pages[p].begin(), pages[p].end());
        }
        // Joining the pages back in order must give the section unchanged, so the pages split it
        // with no overlap and no gap.
        EXPECT_EQ(joined, section);  // nothing lost, nothing doubled
    }
}

TEST(Sections, PlainSectionsEndAtTheirOwnMarkersOnly)
{
    ListingBuilder b;
    const Lines listing = b.lines();
    // Each cut runs from its begin marker up to, but not including, the line that starts with its
    // end marker; lines such as "IV(a)." and "VI." share a prefix with a marker but must not end
    // the section.
    const Lines hvac = CutSection(listing, "IV. ", "V. ");
    EXPECT_TRUE(BeginsWith(hvac.front(), "IV. "));
    EXPECT_EQ(CountBeginning(hvac, "IV(a)."), 1);  // stays inside IV
    const Lines profiles = CutSection(listing, "V. ", "VII.");
    EXPECT_EQ(CountBeginning(profiles, "VI."), 1);  // stays inside V
    // "VIII" starts with "VII" but not with "VII.", so the costs cut must keep its own heading
    // once and stop before the weather section.
    const Lines costs = CutSection(listing, "VII.", "VIII");
    EXPECT_EQ(CountBeginning(costs, "VIII"), 0);
    EXPECT_EQ(CountBeginning(costs, "VII."), 1);

    // A missing end marker throws ListingError number 62, and the message names the marker that
    // was not found.
    try {
        CutSection(listing, "III.", "XII.");
        FAIL() << "an end marker that never comes must fail";
    } catch (const ListingError& e) {
        EXPECT_EQ(e.number(), 62);
        EXPECT_NE(std::string(e.what()).find("XII."), std::string::npos);
    }
    // A listing with no section headings at all makes ProjectSection throw rather than return an
    // empty section.
    EXPECT_THROW(ProjectSection({"no sections", "at all"}, nullptr), ListingError);
}

TEST(Sections, SeparatorFollowsASchemeLineButNotTheEnginesPageHeads)
{
    const std::string sep(129, '=');
    ListingBuilder plain;
    // The fourth argument is a separator line; the plain builder listing must come back with no
    // separator line in it.
    const Lines summary = CutSection(plain.lines(), "III.", "IV. ", sep);
    EXPECT_EQ(std::count(summary.begin(), summary.end(), sep), 0);  // "TYPE:" in 5-10, "SCHEME:" at 75

    ListingBuilder scheme;
    scheme.withSchemeLine = true;
    const Lines withSep = CutSection(scheme.lines(), "III.", "IV. ", sep);
    // The scheme line is found by "SCHEME" in columns 5 to 10; both asserts guard the dereference
    // of the line after it.
    const auto it = std::find_if(withSep.begin(), withSep.end(),
                                 [](const std::string& l) { return Columns(l, 5, 10) == "SCHEME"; });
    ASSERT_NE(it, withSep.end());
    ASSERT_NE(it + 1, withSep.end());
    EXPECT_EQ(*(it + 1), sep);
    // Exactly one separator, placed right after the scheme line and nowhere else.
    EXPECT_EQ(std::count(withSep.begin(), withSep.end(), sep), 1);
}

TEST(Sections, WeatherHalvesSplitAtTheSeventhDailyTable)
{
    struct Case {
        int tables;
        bool second;
    };
    // Seven daily tables or more make a second half, which holds every table from the seventh on;
    // 12 tables split 6 and 6, 7 split 6 and 1, and 6 or 0 leave the second half empty.
    for (const Case c : {Case{12, true}, Case{7, true}, Case{6, false}, Case{0, false}}) {
        SCOPED_TRACE("tables " + std::to_string(c.tables));
        ListingBuilder b;
        b.dailyTables = c.tables;
        const Lines section = CutSection(b.lines(), "VIII.", "IX.");
        const WeatherHalves h = SplitWeather(section);
        EXPECT_EQ(h.hasSecond, c.second);
        EXPECT_TRUE(BeginsWith(h.first.front(), "VIII."));
        EXPECT_EQ(CountBeginning(h.first, " DAILY"), std::min(c.tables, 6));
        if (c.second) {
            EXPECT_TRUE(BeginsWith(h.second.front(), " DAILY WEATHER SUMMARIES FOR JULY"));
            EXPECT_EQ(CountBeginning(h.second, " DAILY"), c.tables - 6);
            // end()[-2] is the second-to-last line of the second half, the last being the form
            // feed that starts section IX.
            EXPECT_EQ(h.second.end()[-2], " YEAR STATISTICS");  // the form feed of IX ends it
        } else {
            EXPECT_TRUE(h.second.empty());
        }
        Lines joined = h.first;
        joined.insert(joined.end(), h.second.begin(), h.second.end());
        // The two halves joined together must give the section back unchanged.
        EXPECT_EQ(joined, section);
    }
}

TEST(Sections, EveryComfortReportPageIsKept)
{
    // Six report pages: each starts a page; none is dropped after the fourth.
    ListingBuilder b;
    b.comfortPages = 6;
    const Lines listing = b.lines();
    // ComfortPages takes the whole listing; its first page starts at "IX.", and each later page
    // starts at a "*** PROJECT:" page head.
    const std::vector<Lines> pages = ComfortPages(listing);
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_TRUE(BeginsWith(pages[0].front(), "IX."));
    for (std::size_t p = 1; p < pages.size(); ++p)
        EXPECT_TRUE(BeginsWith(pages[p].front(), "*** PROJECT:")) << p;
    Lines joined;
    for (const Lines& p : pages)
        joined.insert(joined.end(), p.begin(), p.end());
    const auto ix = std::find_if(listing.begin(), listing.end(),
                                 [](const std::string& l) { return BeginsWith(l, "IX."); });
    // The pages together must equal the listing from the "IX." line to its end, so the comfort
    // report runs to the last line.
    EXPECT_EQ(joined, Lines(ix, listing.end()));

    b.comfortPages = 1;
    EXPECT_EQ(ComfortPages(b.lines()).size(), 1u);
    // A listing with no "IX." line throws ListingError.
    EXPECT_THROW(ComfortPages({"no comfort report"}), ListingError);
}

TEST(Sections, ALongComfortPageIsCutAtTheNextZoneHeading)
{
    // One report page of 5 zone blocks of 100 lines: the body passes 448
    // lines inside zone 5's block, so zone 5's heading... comes at body line
    // 400, still under the limit; with blocks of 120 lines it comes at 480.
    ListingBuilder b;
    b.comfortPages = 1;
    b.comfortZoneBlocks = 5;
    b.comfortBlockLines = 120;
    const std::vector<Lines> pages = ComfortPages(b.lines());
    // With 120-line blocks the single report page is cut once, which gives two pages.
    ASSERT_EQ(pages.size(), 2u);
    const std::string heading = " ZONE1-5   - Temperatures page 1";
    EXPECT_EQ(pages[0].back(), heading);   // ends the first page
    EXPECT_EQ(pages[1].front(), heading);  // and begins the second
    // The heading is repeated, not moved, yet it appears only once on the second page.
    EXPECT_EQ(std::count(pages[1].begin(), pages[1].end(), heading), 1);

    b.comfortBlockLines = 100;
    // With 100-line blocks no cut happens, so the page stays whole.
    EXPECT_EQ(ComfortPages(b.lines()).size(), 1u);
}

TEST(Sections, RecordedWeatherStationReplacesTheDatabaseCity)
{
    ListingBuilder b;
    EpwStation st;
    st.location = "Boston Logan Intl Arpt, MA, USA";
    st.latitude = 42.37;
    st.longitude = -71.02;
    st.timeZone = -5;
    st.elevation = 6;
    // The same listing is cut with no station and with a station, so each line can be compared one
    // for one.
    const Lines plain = ProjectSection(b.lines(), nullptr);
    const Lines epw = ProjectSection(b.lines(), &st);
    ASSERT_TRUE(BeginsWith(plain[1], " ANALYSIS FOR:"));
    EXPECT_EQ(plain[3], "               Testville, ZZ");
    EXPECT_EQ(epw[1], plain[1]);
    EXPECT_EQ(epw[2], plain[2]);  // the description stays
    EXPECT_EQ(epw[3], "               Boston Logan Intl Arpt, MA, USA");
    // The station only replaces text; it never adds or removes lines.
    EXPECT_EQ(epw.size(), plain.size());
    // The location, latitude and longitude are written as given, the time zone of -5 appears as
    // -75 before "Deg.Time.Zone", and the elevation of 6 appears before "Above Sea level.".
    EXPECT_EQ(epw[5], "   LOCATION: Boston Logan Intl Arpt, MA, USA  42.37 Deg.Lat.    -71.02 Deg.Long.    "
                      "-75 Deg.Time.Zone    6 Above Sea level.");
    const auto page = std::find_if(epw.begin(), epw.end(),
                                   [](const std::string& l) { return BeginsWith(l, "*** PROJECT:"); });
    ASSERT_NE(page, epw.end());
    // The page head carries the location from offset 88 to its end.
    EXPECT_EQ(page->substr(88), "Boston Logan Intl Arpt, MA, USA");

    // In the zone section, every page head must carry the station's location as well.
    const Lines zones = ZoneSection(b.lines(), &st);
    for (const auto& l : zones) {
        if (BeginsWith(l, "*** PROJECT:")) {
            EXPECT_EQ(l.substr(88), st.location);
        }
    }
}

TEST(Sections, PageFileNames)
{
    // Zone page n is written as "\temp\n.txt" and comfort page n as "\temp\n.flt", with the page
    // number in decimal.
    EXPECT_EQ(ZonePageFile(1), "\\temp\\1.txt");
    EXPECT_EQ(ComfortPageFile(12), "\\temp\\12.flt");
}
