/*
 * Cuts a simulation listing, held as Lines, into the pieces the result windows show. These are the
 * project echo, the zone section split into pages, the plain sections between fixed markers, the
 * weather section in two halves and the comfort report in pages. Sections are found by lines that
 * begin with markers such as "II." or "IX.", and FindLine throws ListingError 62 when a marker is
 * absent. Positions inside a line use Columns, which counts from 1 and includes both ends. When an
 * EpwStation is given, the location text in the echo and in the page headers is replaced by the
 * weather file's station.
 */
#include "gui/results/sections.h"

#include "gui/project/textconv.h"

#include <array>
#include <cstddef>

namespace korvelt {

namespace {

constexpr const char* kSectionTwo = "II.";
constexpr const char* kSectionThree = "III.";
constexpr const char* kComfortStart = "IX.";
constexpr const char* kReportPageStart = "*** PROJECT:";
constexpr const char* kComfortZone = " ZONE";
constexpr std::size_t kComfortHeadingLines = 12;
constexpr int kZonesPerPage = 5;
constexpr int kWeatherSplitTable = 7;

// Each plain section runs from its start marker to the line before its end marker; the table also
// gives a temp file name and a title, and only Costs sets the last field.
const std::array<PlainSection, 5> kPlainSections{{
    {Section::Summary, "III.", "IV. ", "\\temp\\tabsum.txt", "Monthly Summaries", false},
    {Section::Hvac, "IV. ", "V. ", "\\temp\\tabhvac.txt", "Design Data for HVAC Zones", false},
    {Section::Profiles, "V. ", "VII.", "\\temp\\tabprof.txt", "Peak Demand Profiles", false},
    {Section::Costs, "VII.", "VIII", "\\temp\\tabcost.txt", "Cost Analysis", true},
    {Section::Weather, "VIII.", "IX.", "\\temp\\tabweat.txt", "Weather Summary", false},
}};

[[noreturn]] void MarkerMissing(std::string_view marker)
{
    throw ListingError(62, "The listing has no line beginning \"" + std::string(marker) + "\".");
}

// The search begins at from, so an end marker is looked for only after its section's start.
std::size_t FindLine(const Lines& lines, std::size_t from, std::string_view marker)
{
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (BeginsWith(lines[i], marker)) {
            return i;
        }
    }
    MarkerMissing(marker);
}

bool IsPageLocation(std::string_view line)
{
    // Columns 75 to 88 are 14 characters: "LOCATION:" and five spaces, on a report page's header
    // line.
    return Columns(line, 75, 88) == "LOCATION:     ";
}

std::string WithPageLocation(std::string_view line, const std::string& location)
{
    // Everything after column 88 is replaced; a shorter line keeps its whole text, followed by the
    // location.
    return std::string(line.substr(0, 88)) + location;
}

}  // namespace

bool BeginsWith(std::string_view line, std::string_view marker)
{
    // A line shorter than the marker never matches, because substr then returns fewer characters.
    return line.substr(0, marker.size()) == marker;
}

std::string Columns(std::string_view line, std::size_t first, std::size_t last)
{
    // Columns("ABCDEF", 2, 4) gives "BCD"; a last past the end is cut at the line's end, and a
    // first outside the line gives an empty string.
    if (first < 1 || first > line.size() || last < first) {
        return {};
    }
    return std::string(line.substr(first - 1, last - first + 1));
}

const PlainSection& PlainSectionOf(Section s)
{
    for (const PlainSection& p : kPlainSections) {
        if (p.section == s) {
            return p;
        }
    }
    throw std::invalid_argument("not a plain section");
}

Lines CutSection(const Lines& listing, std::string_view start, std::string_view end, const std::string& separator)
{
    const std::size_t first = FindLine(listing, 0, start);
    // The end marker is searched from the line after the start, so the cut holds at least the
    // start line.
    const std::size_t stop = FindLine(listing, first + 1, end);
    Lines out;
    for (std::size_t i = first; i < stop; ++i) {
        out.push_back(listing[i]);
        // With a separator given, one separator line is inserted after each line that has "SCHEME"
        // in columns 5 to 10.
        if (!separator.empty() && Columns(listing[i], 5, 10) == "SCHEME") {
            out.push_back(separator);
        }
    }
    return out;
}

Lines ProjectSection(const Lines& listing, const EpwStation* station)
{
    const std::size_t stop = FindLine(listing, 0, kSectionTwo);
    Lines out;
    for (std::size_t i = 0; i < stop; ++i) {
        const std::string& line = listing[i];
        if (station == nullptr) {
            out.push_back(line);
        } else if (BeginsWith(line, " ANALYSIS FOR:")) {
            // The description stays; the echo's location line gives way to
            // the weather file's station.
            if (i + 2 >= stop) {
                // The block needs the description line and the location line after " ANALYSIS
                // FOR:" before section II begins.
                throw ListingError(62, "The listing ends inside the project block of section I.");
            }
            out.push_back(line);
            out.push_back(listing[i + 1]);
            // The third line of the block becomes 15 spaces and the station's location; i += 2
            // skips the two lines already copied.
            out.push_back(std::string(15, ' ') + station->location);
            i += 2;
        } else if (BeginsWith(line, "   LOCATION:")) {
            // The location is cut to 36 characters, and the time zone is multiplied by 15 for the
            // degrees field.
            out.push_back("   LOCATION: " + station->location.substr(0, 36) + "  " +
                          NumberTextTrimmed(station->latitude) + " Deg.Lat.    " +
                          NumberTextTrimmed(station->longitude) + " Deg.Long.    " +
                          NumberTextTrimmed(station->timeZone * 15) + " Deg.Time.Zone    " +
                          NumberTextTrimmed(station->elevation) + " Above Sea level.");
        } else if (IsPageLocation(line)) {
            out.push_back(WithPageLocation(line, station->location));
        } else {
            out.push_back(line);
        }
    }
    return out;
}

Lines ZoneSection(const Lines& listing, const EpwStation* station)
{
    Lines out = CutSection(listing, kSectionTwo, kSectionThree);
    if (station != nullptr) {
        for (std::string& line : out) {
            if (IsPageLocation(line)) {
                line = WithPageLocation(line, station->location);
            }
        }
    }
    return out;
}

std::vector<Lines> ZonePages(const Lines& zoneSection)
{
    int headings = 1;
    for (std::size_t i = 1; i < zoneSection.size(); ++i) {
        if (Columns(zoneSection[i], 5, 8) == "ZONE") {
            ++headings;
        }
    }
    const int pageCount = (headings + kZonesPerPage - 1) / kZonesPerPage;

    // Chunk 1 is the heading; every further chunk one zone's report page,
    // from its page-marker line.
    std::vector<Lines> chunks(1);
    for (const std::string& line : zoneSection) {
        // A "PAGE" mark in columns 119 to 122 starts a new chunk that begins with that line.
        if (Columns(line, 119, 122) == "PAGE") {
            chunks.emplace_back();
        }
        chunks.back().push_back(line);
    }

    std::vector<Lines> pages(static_cast<std::size_t>(pageCount));
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        // Chunks past the counted pages stay on the last page, so nothing of
        // the section is lost.
        std::size_t p = c / kZonesPerPage;
        if (p >= pages.size()) {
            p = pages.size() - 1;
        }
        // Chunks 0 to 4 go to page 0 (the heading plus four zone pages), chunks 5 to 9 to page 1,
        // and so on.
        pages[p].insert(pages[p].end(), chunks[c].begin(), chunks[c].end());
    }
    return pages;
}

WeatherHalves SplitWeather(const Lines& weatherSection)
{
    WeatherHalves h;
    int tables = 0;
    for (const std::string& line : weatherSection) {
        // The counter only advances until the split, so the seventh line with "DAILY" in columns 2
        // to 6, and every line after it, go to second.
        if (!h.hasSecond && Columns(line, 2, 6) == "DAILY" && ++tables == kWeatherSplitTable) {
            h.hasSecond = true;
        }
        (h.hasSecond ? h.second : h.first).push_back(line);
    }
    return h;
}

std::vector<Lines> ComfortPages(const Lines& listing)
{
    std::size_t i = FindLine(listing, 0, kComfortStart);
    std::vector<Lines> pages;
    const std::size_t n = listing.size();
    // Each pass of the loop is one page, starting with listing[i].
    while (i + 1 < n) {
        // A new page is started only while at least two lines remain, so a single trailing line is
        // left out.
        Lines page{listing[i]};
        // The page's first line and up to kComfortHeadingLines more form its heading, and these
        // lines are not counted in body.
        const std::size_t headingEnd = i + 1 + kComfortHeadingLines;
        for (++i; i < headingEnd && i < n; ++i) {
            page.push_back(listing[i]);
        }
        if (i >= n) {
            pages.push_back(std::move(page));
            break;
        }
        int body = 0;
        bool next = false;
        for (; i < n; ++i) {
            const std::string& line = listing[i];
            // The "*** PROJECT:" line is not consumed: i stays on it, so it begins the next page.
            if (BeginsWith(line, kReportPageStart)) {
                next = true;  // the next report page starts a new page
                break;
            }
            // A " ZONE" line after more than kComfortPageBodyLines body lines is added to this
            // page and, because i stays on it, also begins the next one.
            if (BeginsWith(line, kComfortZone) && body > kComfortPageBodyLines) {
                page.push_back(line);  // ends this page and begins the next
                next = true;
                break;
            }
            page.push_back(line);
            ++body;
        }
        pages.push_back(std::move(page));
        // Reaching the end of the listing with no break ends the paging.
        if (!next) {
            break;
        }
    }
    return pages;
}

std::string ZonePageFile(int page)
{
    // ZonePageFile(3) gives "\temp\3.txt".
    return "\\temp\\" + NumberTextTrimmed(page) + ".txt";
}

std::string ComfortPageFile(int page)
{
    return "\\temp\\" + NumberTextTrimmed(page) + ".flt";
}

std::string JoinLines(const Lines& lines)
{
    // Each line, the last one too, is followed by "\r\n"; empty Lines give an empty string.
    std::string s;
    for (const std::string& l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

}  // namespace korvelt
