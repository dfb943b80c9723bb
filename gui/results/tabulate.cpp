/*
 * Cuts one section out of the results listing, writes it to a file in the working folder and
 * returns a SectionView that holds the text, the caption and the pager flags for the viewer. Each
 * public extraction runs its work inside Guarded, so a FileError or ListingError comes back as a
 * failed view and is not thrown. The only shared state is the single ResultsPaging that Paging()
 * returns. Zone pages are cut once and reused until the listing's size or time changes, and
 * comfort pages are cut again on every request.
 */
#include "gui/results/tabulate.h"

#include "gui/base/apppaths.h"
#include "gui/base/fileerror.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/runhandoff.h"
#include "gui/project/routines.h"
#include "gui/results/selectview_rules.h"

#include <system_error>

namespace korvelt {

namespace fs = std::filesystem;

namespace {

// Names relative to the working folder, passed to AppPath when a section is written.
constexpr const char* kListingText = "\\temp\\tavo$.out";
constexpr const char* kProjectFile = "\\temp\\tabproj.txt";
constexpr const char* kZoneFile = "\\temp\\tabzone.txt";
constexpr const char* kWeatherFirstFile = "\\temp\\1wth.txt";
constexpr const char* kWeatherSecondFile = "\\temp\\2wth.txt";

std::string Caption(const char* title, const std::string& name, const ProjectGlobals& g)
{
    return std::string(title) + " -- " + ResultsNameAndCode(name, g);
}

Lines ReadListing()
{
    return SplitLines(ReadFileBytes(ListingPath()));
}

// The station of the run's recorded weather, or none.
const EpwStation* StationOf(const ProjectGlobals& g, EpwStation& keep)
{
    // Only weather format 1 gives the extractors a station; for any other format they get a null
    // pointer.
    if (g.WeatherFileFormat != 1) {
        return nullptr;
    }
    // Takes the location of the last run, or falls back to field 3 of the project record when that
    // is empty.
    keep.location = LastRunLocation().empty() ? g.ProjectRecord[3] : LastRunLocation();
    keep.latitude = g.EpwLatitude;
    keep.longitude = g.EpwLongitude;
    keep.timeZone = g.EpwTimeZone;
    keep.elevation = g.EpwElevation;
    return &keep;
}

void WriteSection(const char* fileText, const Lines& lines)
{
    WriteFileBytes(AppPath(fileText), JoinLines(lines));
}

// Size and time of the listing: a different listing gives a different stamp.
std::string ListingStamp()
{
    // The error_code overloads do not throw, so a listing that is missing or cannot be read gives
    // an empty stamp.
    std::error_code ec;
    const fs::path p = ListingPath();
    const auto size = fs::file_size(p, ec);
    if (ec) {
        return {};
    }
    const auto time = fs::last_write_time(p, ec);
    if (ec) {
        return {};
    }
    // For example, a listing of 5120 bytes gives "5120@" followed by the raw tick count of its
    // write time.
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

SectionView Failed(int number, const fs::path& file, const std::string& detail)
{
    SectionView v;
    v.fileError = number;
    v.file = file;
    v.detail = detail;
    return v;
}

// Runs an extraction step; file and listing errors become a failed view.
template <typename F>
SectionView Guarded(F&& step)
{
    // Only these two error types are caught; any other exception reaches the caller. A FileError
    // keeps its own path, while a ListingError always names the listing and keeps its message as
    // the detail.
    try {
        return step();
    } catch (const FileError& e) {
        return Failed(e.number(), e.path(), {});
    } catch (const ListingError& e) {
        return Failed(e.number(), ListingPath(), e.what());
    }
}

void BuildZonePages(ProjectGlobals& g)
{
    EpwStation station;
    // The pointer StationOf returns points into `station`, so `station` must stay alive through
    // this call.
    const Lines section = ZoneSection(ReadListing(), StationOf(g, station));
    WriteSection(kZoneFile, section);
    const std::vector<Lines> pages = ZonePages(section);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Page files are numbered from 1, so pages[0] is written to ZonePageFile(1).
        WriteSection(ZonePageFile(static_cast<int>(p) + 1).c_str(), pages[p]);
    }
    ResultsPaging& paging = Paging();
    paging.ZonePageCount = static_cast<int>(pages.size());
    paging.ZonePage = 1;
    // The stamp is set only after every page is written, so a build that throws leaves the old
    // stamp, and ZoneReportBuilt keeps the 0 that ExtractZonePage set.
    paging.zoneListingStamp = ListingStamp();
    g.ZoneReportBuilt = 1;
}

SectionView ShowZonePage(const ProjectGlobals& g)
{
    const ResultsPaging& paging = Paging();
    SectionView v;
    v.text = ReadFileBytes(AppPath(ZonePageFile(paging.ZonePage)));
    v.caption = Caption("Zone Data", g.ProjectTitle, g);
    v.setsPager = true;
    // With 3 pages, page 1 gives previous false and more true, and page 3 gives the reverse; with
    // a single page both are false.
    v.previous = paging.ZonePage != 1;
    v.more = paging.ZonePage != paging.ZonePageCount;
    v.ok = true;
    return v;
}

SectionView Plain(Section s, const ProjectGlobals& g)
{
    const PlainSection& p = PlainSectionOf(s);
    // The section runs from its start marker to its end marker in the table entry for s, using the
    // project's separator line.
    const Lines lines = CutSection(ReadListing(), p.startMarker, p.endMarker, g.SeparatorLine);
    WriteSection(p.fileText, lines);
    SectionView v;
    v.text = JoinLines(lines);
    v.caption = Caption(p.title, p.titleName ? g.ProjectTitle : g.ProjectCaptionName, g);
    v.ok = true;
    // Only the weather section is split further, into two halves kept in separate files.
    if (s != Section::Weather) {
        return v;
    }
    const WeatherHalves halves = SplitWeather(lines);
    WriteSection(kWeatherFirstFile, halves.first);
    if (halves.hasSecond) {
        WriteSection(kWeatherSecondFile, halves.second);
    }
    // The viewer first gets only the first half, and `more` tells it whether a second half exists
    // to page to.
    v.text = JoinLines(halves.first);
    v.setsPager = true;
    v.more = halves.hasSecond;
    v.previous = false;
    return v;
}

SectionView Comfort(const ProjectGlobals& g)
{
    ResultsPaging& paging = Paging();
    // Until this split has written its pages, no page of an earlier listing
    // can be reached.
    paging.ComfortPageCount = 0;
    const std::vector<Lines> pages = ComfortPages(ReadListing());
    if (pages.empty()) {
        // Thrown so that Guarded turns an empty split into a failed view that names the listing
        // and carries this text.
        throw ListingError(62, "The space temperature report holds no page.");
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        WriteSection(ComfortPageFile(static_cast<int>(p) + 1).c_str(), pages[p]);
        // The count rises after each file is written, so a write that throws leaves it equal to
        // the number of pages on disk.
        paging.ComfortPageCount = static_cast<int>(p) + 1;
    }
    // This index is 0-based, unlike the 1-based ZonePage.
    paging.ComfortPageIndex = 0;
    SectionView v;
    v.text = JoinLines(pages.front());
    v.caption = Caption("Space Comfort Conditions", g.ProjectCaptionName, g);
    v.setsPager = true;
    v.more = paging.ComfortPageCount > 1;
    v.previous = false;
    v.ok = true;
    return v;
}

}  // namespace

ResultsPaging& Paging()
{
    // A function-local static gives one paging state for the whole run of the program, created on
    // the first call.
    static ResultsPaging paging;
    return paging;
}

void ResetPaging()
{
    // A reset empties the stamp and sets ZonePageCount to 0, so the next zone request cuts the
    // pages again.
    Paging() = ResultsPaging{};
}

fs::path ListingPath()
{
    return AppPath(kListingText);
}

std::string SectionFailureText(const SectionView& v)
{
    // The message is the error's text, then the detail, then the file name converted to code page
    // 1252, each part after a blank line.
    std::string text = FileErrorText(v.fileError);
    if (!v.detail.empty()) {
        text += "\r\n\r\n" + v.detail;
    }
    if (!v.file.empty()) {
        text += "\r\n\r\nFile: " + Utf8ToCp1252(v.file.string());
    }
    return text;
}

SectionView ExtractSection(Section s, ProjectGlobals& g)
{
    return Guarded([&]() -> SectionView {
        switch (s) {
        case Section::Project: {
            EpwStation station;
            const Lines lines = ProjectSection(ReadListing(), StationOf(g, station));
            WriteSection(kProjectFile, lines);
            SectionView v;
            v.text = JoinLines(lines);
            v.caption = Caption("Project Data", g.ProjectCaptionName, g);
            v.ok = true;
            return v;
        }
        case Section::Zones:
            // ExtractZonePage has its own Guarded, so its failures come back as a view and never
            // reach the outer handler.
            return ExtractZonePage(g);
        case Section::Comfort:
            return Comfort(g);
        default:
            // Every other section is cut by the marker pairs in the plain-section table.
            return Plain(s, g);
        }
    });
}

SectionView ExtractZonePage(ProjectGlobals& g)
{
    return Guarded([&]() -> SectionView {
        const ResultsPaging& paging = Paging();
        // The pages are rebuilt when they were never built, when there is no page count, or when
        // the listing's size or time has changed. ZoneReportBuilt is cleared first so that a build
        // that fails is tried again on the next call.
        if (g.ZoneReportBuilt == 0 || paging.ZonePageCount < 1 || paging.zoneListingStamp != ListingStamp()) {
            g.ZoneReportBuilt = 0;
            BuildZonePages(g);
        }
        // Shows the page numbered by ZonePage; a rebuild sets it to 1.
        return ShowZonePage(g);
    });
}

SectionView ReadPageFile(const std::string& fileText)
{
    return Guarded([&]() -> SectionView {
        SectionView v;
        // Guarded turns a FileError or ListingError raised by this read into a failed view.
        v.text = ReadFileBytes(AppPath(fileText));
        v.ok = true;
        return v;
    });
}

}  // namespace korvelt
