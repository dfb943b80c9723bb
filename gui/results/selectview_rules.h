#pragma once
// Reopening a saved result set: what the listing says about the project
// that produced it, the open dialog's patterns and the copies back into the
// working folder. No windows here.
#include "gui/project/outcome.h"
#include "gui/results/saveoutform_rules.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;

// The project values a listing carries.
struct ListingOrigin {
    int energyCode = 0;      // 0..3
    std::string typeField;   // the 28 characters of the "    TYPE:" line from column 18
    int buildingType = 0;
};

// The code number of an " ENERGY CODE" line's text (column 16 up to the
// line's last character): 1 "90.1-2010...", 2 "90.1-2019...", 3
// "189.1...", else 0.
int CodeOfListingText(std::string_view codeText);
// The building type number of a TYPE field ("Office Building.. 26"): the
// number that ends the field. A field cut before its number, or a number
// outside the building types, gives 0.
int BuildingTypeOfField(std::string_view field);

// Reads the " ENERGY CODE" line and then the "    TYPE:" line of a listing.
// A missing file or a listing that ends before either line fails with its
// file error number.
struct OriginRead {
    Outcome outcome;
    ListingOrigin origin;
};
OriginRead ReadListingOrigin(const std::filesystem::path& listing);

// Keeps the origin for the reopened set's displays (ResultsFromSet and its
// values); the project's own fields stay as they are.
void RestoreOrigin(const ListingOrigin& origin, ProjectGlobals& g);

// What the results displays show: the reopened set's energy-code caption
// and building type while the working listing is a reopened set's, else
// the project's.
const std::string& ResultsCodeCaption(const ProjectGlobals& g);
// A results window's caption tail: the project name and the code of the
// results shown, two blanks apart.
std::string ResultsNameAndCode(const std::string& name, const ProjectGlobals& g);
int ResultsBuildingType(const ProjectGlobals& g);

// ProjectCaptionName for an opened path: the path itself up to 20
// characters, else the part after its last folder separator.
std::string OpenedCaptionName(const std::string& path);

// Whether the open step checks the name: for ReportRequest 6, 10 and 12.
bool OpenChecksName(int reportRequest);
// The pattern the open dialog shows when activated (with OutputSaved 0):
// "*.ot*" for ReportRequest 6, 8, 10 and 12, "*.fl*" for 7, else "" (keep).
std::string OpenActivatePattern(int reportRequest);
// The pattern after a folder change: "*.ot*" for RunType 2 or 3 or
// ReportRequest 6, 10 or 12; else "*.fl*" for RunType 4 or ReportRequest 7;
// else "" (keep).
std::string OpenFolderPattern(int runType, int reportRequest);

// Copies the opened listing over the working listing.
Outcome RestoreListing(const std::filesystem::path& listing);
// Copies the set's three hourly tables over the working ones, all or none.
Outcome RestoreHourlyTables(const SavedSetNames& set);

// The comfort report rebuilt from the working listing: from its first line
// beginning "IX." to its end, each line ended by CR LF, written over
// "\temp\tavo$.flt" (through a temporary file). A listing without such a
// line fails with error 62 and leaves the old report.
Outcome RebuildComfortReport();

}  // namespace korvelt
