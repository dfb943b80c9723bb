#pragma once
// Cutting the results listing into the sections the tabulation viewer shows.
// Plain functions on lines of bytes: no files, no windows. The listing is
// the input echo (sections I and II), the engine report (III to VIII), the
// weather report and the comfort report (IX), in that order.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

using Lines = std::vector<std::string>;

// The sections, numbered as the main window's Table menu numbers them.
enum class Section {
    Project = 1,
    Zones = 2,
    Summary = 3,
    Hvac = 4,
    Profiles = 5,
    Costs = 6,
    Weather = 7,
    Comfort = 8,
};

// A listing without a line a cut needs. number is the error number the
// reading would have ended with (62, input past the end of the file).
class ListingError : public std::runtime_error {
public:
    ListingError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// True when the line begins with marker (exact, case-sensitive).
bool BeginsWith(std::string_view line, std::string_view marker);
// Characters first..last (1-based) of a line; shorter or empty when the line
// ends earlier.
std::string Columns(std::string_view line, std::size_t first, std::size_t last);

// ---- Plain sections III to VIII
struct PlainSection {
    Section section;
    const char* startMarker;
    const char* endMarker;  // not copied
    const char* fileText;   // the section file, below the program folder
    const char* title;      // caption title
    bool titleName;         // the caption names ProjectTitle (else ProjectCaptionName)
};
// Summary, Hvac, Profiles, Costs and Weather (its whole section file).
const PlainSection& PlainSectionOf(Section s);

// From the first line beginning with start up to, not including, the first
// later line beginning with end. When separator is not empty it is written
// after every copied line whose characters 5 to 10 are "SCHEME". Throws
// ListingError when either marker never comes.
Lines CutSection(const Lines& listing, std::string_view start, std::string_view end,
                 const std::string& separator = {});

// ---- Section I
// The station of a recorded (EPW) weather file, which replaces the city of
// the database in the section's location lines.
struct EpwStation {
    std::string location;  // the project's location text
    double latitude = 0;
    double longitude = 0;
    double timeZone = 0;   // hours; shown times 15
    float elevation = 0;
};
// From the first line up to the "II." line; with a station the " ANALYSIS
// FOR:" block, the "   LOCATION:" line and every page's location carry it.
Lines ProjectSection(const Lines& listing, const EpwStation* station);

// ---- Section II
// From "II." up to "III."; with a station every page's location carries it.
Lines ZoneSection(const Lines& listing, const EpwStation* station);
// The zone section in pages: page 1 the heading and zones 1 to 4, every later
// page the next five zones, the last page to the end of the section. The
// page count is the number of zone heading lines plus one, divided by five
// and rounded up.
std::vector<Lines> ZonePages(const Lines& zoneSection);

// ---- Section VIII and the weather report
struct WeatherHalves {
    Lines first;
    Lines second;      // from the seventh daily table on
    bool hasSecond = false;
};
WeatherHalves SplitWeather(const Lines& weatherSection);

// ---- Section IX
// Body lines after which a page is cut at the next zone heading.
inline constexpr int kComfortPageBodyLines = 448;
// The comfort report in pages: each report page of the listing (from a
// "*** PROJECT:" line) starts a page, and a page whose body passes 448 lines
// is cut at the next zone heading, which then ends one page and begins the
// next. Throws ListingError when the listing has no "IX." line.
std::vector<Lines> ComfortPages(const Lines& listing);

// ---- Page files
// The file text of zone page p ("\temp\3.txt") and comfort page p
// ("\temp\3.flt").
std::string ZonePageFile(int page);
std::string ComfortPageFile(int page);

// Lines joined, each ended by CR LF.
std::string JoinLines(const Lines& lines);

}  // namespace korvelt
