#pragma once
// Report section extraction: cuts the results listing "\temp\tavo$.out"
// into the section files of the working folder and says what the tabulation
// viewer shows. Extract* functions need no window; the Tabulate* procedures
// run them and hand the result to the viewer (tabular.h).
#include "gui/results/sections.h"

#include <filesystem>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// The paging state of the results, kept while the program runs
// (ZoneReportBuilt is in the project tables).
struct ResultsPaging {
    int ZonePage = 0;          // zone page shown, 1-based
    int ZonePageCount = 0;
    int ComfortPageCount = 0;
    int ComfortPageIndex = 0;  // the viewer's comfort page, 0-based
    // The listing the zone pages were cut from, so that a new listing is cut
    // again even where nothing cleared ZoneReportBuilt.
    std::string zoneListingStamp;
};
ResultsPaging& Paging();
void ResetPaging();

// The listing and the text of a failure, naming the file concerned.
std::filesystem::path ListingPath();

// What an extraction gives the viewer.
struct SectionView {
    bool ok = false;
    // On failure: the error number, the file and what was wrong.
    int fileError = 0;
    std::filesystem::path file;
    std::string detail;

    std::string text;     // bytes, as the file holds them
    std::string caption;  // title, " -- ", a project name and CodeCaption
    bool setsPager = false;
    bool more = false;       // zone(1) "More >>"
    bool previous = false;   // zone(2) "<< Previous"
};

// The message box text for a failed extraction (the file named).
std::string SectionFailureText(const SectionView& v);

// Runs one section's extraction: writes its section file (and pages) and
// fills the view. Failures leave the section files written so far and the
// paging state of earlier listings out of reach.
SectionView ExtractSection(Section s, ProjectGlobals& g);
// Zone page ZonePage (built first when needed).
SectionView ExtractZonePage(ProjectGlobals& g);
// One file of the working folder read whole ("\temp\2wth.txt", a page file).
SectionView ReadPageFile(const std::string& fileText);

}  // namespace korvelt
