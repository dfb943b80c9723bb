/*
 * Works out what a saved listing says about the project that produced it and copies a saved set
 * back into the working "\temp" folder. ReadListingOrigin reads the listing and finds the
 * energy-code line and, after it, the type line; CodeOfListingText and BuildingTypeOfField turn
 * their text into numbers. RestoreOrigin stores these in the results-only fields of
 * ProjectGlobals, which ResultsCodeCaption and ResultsBuildingType prefer over the project's own
 * while ResultsFromSet is 1. The pattern functions feed the open window, and RebuildComfortReport
 * derives the comfort report from the listing RestoreListing copied.
 */
#include "gui/results/selectview_rules.h"

#include "gui/base/apppaths.h"
#include "gui/base/fileerror.h"
#include "gui/base/textbytes.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/routines.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace korvelt {

namespace {

bool Starts(std::string_view s, std::string_view prefix)
{
    // substr clamps to the string, so a string shorter than the prefix compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole file as bytes; false with the error number when it cannot be read.
bool ReadBytes(const fs::path& path, std::string& bytes, int& error)
{
    std::error_code ec;
    // A path that exists but is not a regular file, such as a folder, gives no error code and is
    // reported as ENOENT, like a missing file.
    if (!fs::is_regular_file(path, ec)) {
        error = ec ? FileErrorNumber(ec, path) : FileErrorNumber(ENOENT, path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = FileErrorNumber(errno, path);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    // bad() marks a read that broke off midway; it is reported as a device I/O error, not as a
    // short file.
    if (in.bad()) {
        error = err::DeviceIoError;
        return false;
    }
    return true;
}

}  // namespace

int CodeOfListingText(std::string_view codeText)
{
    // Only the text's start is compared, so "90.1-2019 Edition" gives Ashrae2019; an empty text
    // gives None.
    if (Starts(codeText, "90.1-2010"))
        return CodeNumber::Ashrae2010;
    if (Starts(codeText, "90.1-2019"))
        return CodeNumber::Ashrae2019;
    if (Starts(codeText, "189.1"))
        return CodeNumber::Green189;
    return CodeNumber::None;
}

int BuildingTypeOfField(std::string_view field)
{
    // The field is the type's name, "..", and its number: only that number
    // counts, not digits of the name.
    const auto dots = field.rfind("..");
    if (dots == std::string_view::npos)
        return 0;
    std::string_view number = field.substr(dots + 2);
    while (!number.empty() && number.front() == ' ')
        number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ')
        number.remove_suffix(1);
    // With at most two characters, checking the first and last covers every one. For example,
    // "Office Building.. 26" leaves "26" after trimming, giving 26 when kBuildingTypes allows it,
    // while " 126" or "2a" give 0.
    if (number.empty() || number.size() > 2 || !IsDigit(number.front()) || !IsDigit(number.back()))
        return 0;
    const int type = std::stoi(std::string(number));
    return type >= 1 && type <= kBuildingTypes ? type : 0;
}

OriginRead ReadListingOrigin(const fs::path& listing)
{
    OriginRead r;
    std::string bytes;
    int error = 0;
    if (!ReadBytes(listing, bytes, error)) {
        r.outcome = Outcome::Failure(listing.string(), error);
        return r;
    }
    const std::vector<std::string> lines = SplitLines(bytes);
    std::size_t i = 0;
    // Everything before the first " ENERGY CODE" line is skipped, and a listing without one fails
    // as input past the end.
    for (; i < lines.size() && !Starts(lines[i], " ENERGY CODE"); ++i) {
    }
    if (i == lines.size()) {
        r.outcome = Outcome::Failure(listing.string(), err::InputPastEnd);
        return r;
    }
    const std::string& code = lines[i];
    // Takes column 16 up to, not including, the last character. A 30-character line yields
    // characters 16 to 29; a line of 16 characters or fewer yields empty text and code 0.
    r.origin.energyCode = CodeOfListingText(code.size() > 16 ? std::string_view(code).substr(15, code.size() - 16)
                                                             : std::string_view());
    // The type line is searched only after the energy-code line, so a "    TYPE:" line above it is
    // never taken.
    for (++i; i < lines.size() && !Starts(lines[i], "    TYPE:"); ++i) {
    }
    if (i == lines.size()) {
        r.outcome = Outcome::Failure(listing.string(), err::InputPastEnd);
        return r;
    }
    // Up to 28 characters from column 18; a shorter line gives a shorter field, which
    // BuildingTypeOfField may reject as cut before its number.
    r.origin.typeField = lines[i].size() > 17 ? lines[i].substr(17, 28) : std::string();
    r.origin.buildingType = BuildingTypeOfField(r.origin.typeField);
    r.outcome = Outcome::Success();
    return r;
}

void RestoreOrigin(const ListingOrigin& origin, ProjectGlobals& g)
{
    // The set's values serve its displays only: a later save of the project
    // must not take the building type of whatever project made the set.
    g.ResultsFromSet = 1;
    g.ResultsEnergyCode = origin.energyCode;
    // EnergyCodeNames is indexed by the code number, so the caption reads ".. Energy Code= "
    // followed by that code's name.
    g.ResultsCodeCaption = ".. Energy Code= " + g.EnergyCodeNames[static_cast<std::size_t>(origin.energyCode)];
    g.ResultsBuildingType = origin.buildingType;
}

const std::string& ResultsCodeCaption(const ProjectGlobals& g)
{
    return g.ResultsFromSet == 1 ? g.ResultsCodeCaption : g.CodeCaption;
}

std::string ResultsNameAndCode(const std::string& name, const ProjectGlobals& g)
{
    return ProjectTitleOf(name) + "  " + ResultsCodeCaption(g);
}

int ResultsBuildingType(const ProjectGlobals& g)
{
    return g.ResultsFromSet == 1 ? g.ResultsBuildingType : g.BuildingType;
}

std::string OpenedCaptionName(const std::string& path)
{
    // For example, "C:\out\run.ot1" (14 characters) stays whole, while a longer path keeps only
    // the text after its last "/" or "\".
    if (path.size() <= 20)
        return path;
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool OpenChecksName(int reportRequest)
{
    return reportRequest == 6 || reportRequest == 10 || reportRequest == 12;
}

std::string OpenActivatePattern(int reportRequest)
{
    switch (reportRequest) {
    case 6: case 8: case 10: case 12: return "*.ot*";
    case 7: return "*.fl*";
    default: return {};
    }
}

std::string OpenFolderPattern(int runType, int reportRequest)
{
    // The "*.ot*" cases are tested first, so RunType 2 with ReportRequest 7 still gives "*.ot*".
    if (runType == 2 || runType == Run::WithHvac || OpenChecksName(reportRequest))
        return "*.ot*";
    if (runType == Run::Passive || reportRequest == 7)
        return "*.fl*";
    return {};
}

Outcome RestoreListing(const fs::path& listing)
{
    return CopyFileSet({{listing, AppPath("\\temp\\tavo$.out")}});
}

Outcome RestoreHourlyTables(const SavedSetNames& set)
{
    return CopyFileSet({{set.energy, AppPath("\\temp\\tavo$.hry")},
                        {set.temperature, AppPath("\\temp\\etemp$.hry")},
                        {set.weather, AppPath("\\temp\\eweth$.hry")}});
}

// The listing is read whole before anything is written. A listing without an "IX." line returns
// before the temporary file exists.
Outcome RebuildComfortReport()
{
    const fs::path listing = AppPath("\\temp\\tavo$.out");
    const fs::path report = AppPath("\\temp\\tavo$.flt");
    std::string bytes;
    int error = 0;
    if (!ReadBytes(listing, bytes, error))
        return Outcome::Failure(listing.string(), error);
    const std::vector<std::string> lines = SplitLines(bytes);
    std::size_t i = 0;
    while (i < lines.size() && !Starts(lines[i], "IX."))
        ++i;
    if (i == lines.size())
        return Outcome::Failure(listing.string(), err::InputPastEnd);
    std::string out;
    for (; i < lines.size(); ++i)
        out += lines[i] + "\r\n";
    // The temporary file sits in the report's folder, so the rename stays within one folder and
    // the old report is only replaced by a complete one.
    const fs::path temporary = report.parent_path() / ".tavo$.flt.part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return Outcome::Failure(report.string(), FileErrorNumber(errno, report));
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        file.close();
        // A failed write is found at close; the partial file is removed and the failure reported
        // as a full disk.
        if (!file) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return Outcome::Failure(report.string(), err::DiskFull);
        }
    }
    std::error_code ec;
    fs::rename(temporary, report, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Outcome::Failure(report.string(), FileErrorNumber(ec, report));
    }
    return Outcome::Success();
}

}  // namespace korvelt
