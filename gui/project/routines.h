#pragma once
// Small routines shared by the windows of every subsystem. They keep no state
// of their own: what they read or change is in the project tables.
#include "gui/base/fileerror.h"
#include "gui/project/globals.h"
#include "gui/project/textconv.h"  // CheckedRound lives there

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

class QWidget;

namespace korvelt {

// The error box for a failed file, disk or printer operation, naming the
// file when it is known; never fails itself. No box shows the error's
// number: the user is told in words.
void ReportFileError(int errorNumber, const std::filesystem::path& file = {});
inline void ReportFileError(const FileError& e)
{
    ReportFileError(e.number(), e.path());
}
// The text ReportFileError shows for a number other than 482.
std::string FileErrorText(int errorNumber);
// The title of a file error's box: what happened, in words.
std::string FileErrorTitle(int errorNumber);

// True when the file system lists at least one regular file for path, whose
// last component may hold wildcards.
bool FileFound(const std::filesystem::path& path);

// Angle of the vector (x, y) in radians, 0..2 pi. At x = 0 the angle is
// pi / 2 above the axis, 3 pi / 2 below it and 0 for the zero vector.
float VectorAngle(float y, float x);

// a when a > b, else b (b on equal values). Numbers compare as numbers,
// texts as texts (byte order), and a number counts as smaller than a text.
using AnyValue = std::variant<double, std::string>;
AnyValue MaxOf(const AnyValue& a, const AnyValue& b);
AnyValue MaxValue(const AnyValue& a, const AnyValue& b);
// a when a < b, else b (b on equal values).
AnyValue MinOf(const AnyValue& a, const AnyValue& b);
template <typename T>
    requires std::is_arithmetic_v<T>
T MaxOf(T a, T b)
{
    return a > b ? a : b;
}
template <typename T>
    requires std::is_arithmetic_v<T>
T MaxValue(T a, T b)
{
    return a > b ? a : b;
}
template <typename T>
    requires std::is_arithmetic_v<T>
T MinOf(T a, T b)
{
    return a < b ? a : b;
}

void NoOperation();

// Splits a station's degree-day text ("  4500  1200   4 A") into
// HeatingDegreeDays, CoolingDegreeDays (both / 1.8 and rounded in an SI
// project) and ClimateZone (the last three characters).
void ParseHddCdd(std::string_view degreeDayText, ProjectGlobals& g = Globals());

// Day number 1..366 of the date "d-mmm-" in year (15-Oct- and 2020 give
// 289). 0 when the text names no real day. Month names are English, letter
// case ignored; a year below 100 is read as 2000..2029 or 1930..1999.
int DayOfYear(std::string_view dateText, int year);

// The spreadsheet program: GetServerPath reads the program path of a
// program id from the settings (Servers/<id>), "" when none is set.
std::string GetServerPath(std::string_view programId);
std::string GetExcelPath();  // GetServerPath("Excel.Application")
// Sets ExcelPath. A setting that names no executable program shows the
// "EXCEL Alert!" box and leaves ExcelPath as it was; no setting gives "",
// which makes hourly files open with the desktop's default handler.
void LocateExcel(ProjectGlobals& g = Globals());

// The updates page named by the setting Launch/UpdatesPage; empty when
// none is set (the program knows no page of its own).
std::string UpdatesPageAddress();
void OpenUpdatesPage();

// Sizes window to the work area's width and the screen height less 400
// twips (at most the work area's height), frame included, placed at the
// bottom right corner of the work area.
void FitFormToWorkArea(QWidget& window);

void WarnProfileUsed();

// Deletes AppDir\temp\*.zon when the zone surface files may be stale.
void DeleteZoneFiles(ProjectGlobals& g = Globals());
// The units of the file in hand: those a save last wrote it in, else the
// project's own (as read by Open).
int UnitsOfFileInHand(const ProjectGlobals& g = Globals());

// Makes the project in hand the empty project (EmptyProjectOf), with an
// empty sketch and no zone working files: what New gives.
void ResetProject(ProjectGlobals& g = Globals());

// The working files of a project: the sketch becomes empty; its level
// files, the zone surface files and the sketch's zone lists go.
void ClearWorkingFiles();
// The files the sketch makes from the sketch file (a file per level, the
// zone lists of its last conversion): an opened project's sketch window
// makes them afresh.
void RemoveSketchLevelFiles();

// The project name as captions show it (ProjectTitle): the name without the
// blanks after it, the same whether it was typed or read from a file.
std::string ProjectTitleOf(const std::string& projectName);
// The end of a caption: a project name, then the energy code, two blanks
// between them so that the two never run together.
std::string NameAndCode(const std::string& name, const ProjectGlobals& g = Globals());

}  // namespace korvelt
