#pragma once
// Reads an opened project file into the project tables.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

// What the reader changes on the main and project-information windows; the
// main window installs its own. The default does nothing.
class ProjectReadView {
public:
    virtual ~ProjectReadView() = default;
    virtual void hideMainWindow() {}
    virtual void showMainWindow() {}
    // Energy-code pictures, label and menu after the code line was read.
    virtual void showEnergyCode(const ProjectGlobals&) {}
    // Box k of the project-information window.
    virtual void setProjectInfoBox(int, const std::string&) {}
    virtual void setUnitsLabel(const std::string&) {}
    // The climate zone with its letter of the station the read project names
    // (its WMO number and city); empty when unknown.
    virtual std::string stationClimateZone(const ProjectGlobals&) { return {}; }
};

void SetProjectReadView(ProjectReadView* view);

// What keeps the text of a number field from being a value the project file
// can hold. A blank text is a number (it reads as 0). A control byte (a tab,
// a NUL) anywhere in it, a text other than one number, a value beyond single
// precision (beyond 32 bits in a whole-number field) and a fraction in a
// whole-number field are refused. The reader refuses a file for any of
// them; a box that feeds a number field checks its text with this function.
enum class FieldNumberFault { None, ControlByte, NotANumber, TooLarge, NotWhole };
FieldNumberFault CheckFieldNumber(std::string_view text, bool whole = false);

struct ProjectReadResult {
    bool ok = false;
    std::string message;   // why the file was refused
    int referenceError = 0;  // a reference file that could not be loaded (error number)
    std::filesystem::path referencePath;  // and that file
    std::size_t line = 0;    // the refused line, counted from 1
    // Values of a file that opened which are legal but rarely meant, each
    // naming its line (a time zone hours from the longitude's).
    std::vector<std::string> warnings;
};

// The journal of the sketch and zone files that opening a project replaces
// as one set; RecoverFileSet with it finishes an interrupted open.
std::filesystem::path ProjectFileSetJournal();

// Channel 1 is open for input at the first line of a project file. Reads it
// into a copy of the tables and makes the copy current only when the whole
// file was understood; a refused file leaves the tables as they were.
// Closes channels 1 and 2.
// `kept`, when given, is the record of who set each value that was kept
// beside the file (KeptWhoSet).
struct KeptRecord;
ProjectReadResult ReadProject(ProjectGlobals& g, const KeptRecord* kept = nullptr);

// The window sizer's values as reading the zones' surfaces sets them (each
// elevation's glass fraction and overhang factors, as shown and as Cancel's
// starting values), and the zones' elevation values with them.
void SizerValuesFromZones(ProjectGlobals& g);

// Whether Open would take a file of these bytes, and why not, as
// ReadProject judges them; nothing is kept and no file is written.
ProjectReadResult CheckOpenBytes(std::string_view bytes, const ProjectGlobals& g);

// Reads a project file's bytes as ReadProject would, against a copy of g,
// and keeps nothing: whether Open would take the file, and why not. The
// bytes are what this program is about to write: a value that Open would
// read as another (a zone number without its dash) is refused as well.
ProjectReadResult CheckProjectBytes(std::string_view bytes, const ProjectGlobals& g);

}  // namespace korvelt
