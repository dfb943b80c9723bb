/*
 * Shared helpers: file error texts and boxes, comparisons of numbers and texts, a vector's angle,
 * degree-day and date parsing, settings lookups for outside programs, window placement, and
 * cleanup of working files under the program folder. The file keeps no state of its own; what
 * changes lives in a ProjectGlobals or in files on disk. ResetProject replaces the tables first
 * and then calls ClearWorkingFiles, so the empty project starts with an empty sketch.
 */
#include "gui/project/routines.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/launch.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/project/channels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <array>
#include <chrono>
#include <cmath>
#include <system_error>

namespace fs = std::filesystem;

namespace korvelt {

namespace {

void DeleteMatching(std::string_view systemPattern)
{
    // Every match is tried, and any removal error is swallowed, so a locked file stays and the
    // loop goes on.
    for (const fs::path& p : ListMatches(AppPath(systemPattern))) {
        std::error_code ec;
        fs::remove(p, ec);  // a file that is gone already is no failure
    }
}

// -1 when a < b, 0 when equal, 1 when a > b.
int Compare(const AnyValue& a, const AnyValue& b)
{
    // Index 0 is the double alternative and index 1 is the string, so 5.0 against "a" gives -1
    // whatever the text holds.
    if (a.index() != b.index()) {
        return a.index() == 0 ? -1 : 1;  // the number is the smaller
    }
    if (a.index() == 0) {
        const double x = std::get<double>(a);
        const double y = std::get<double>(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // std::string::compare may return any negative or positive value, so it is folded to -1, 0 or
    // 1.
    const int c = std::get<std::string>(a).compare(std::get<std::string>(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool IsSpaceChar(char c)
{
    // Only the blank counts as a space; a tab stays inside a word for ParseHddCdd and DayOfYear.
    return c == ' ';
}

}  // namespace

std::string FileErrorText(int errorNumber)
{
    // Numbers not listed fall back to ErrorDescription, and several disk numbers share one text.
    switch (errorNumber) {
    case 7: return "File is too big to open.";
    case 52: return "Bad file name or number.";
    case 53:
        return "Bad file name, or some files are missing, or your input is not complete. "
               "Re-check your program input data.";
    case 55: return "Error. File already open.";
    case 57:
    case 68:
    case 71:
    case 72: return "Disk error. Please check the disk and try again.";
    case 61: return "Disk is full.  Save to another disk.";
    case 62:
        return "KORVELT is unable to open one of the results files because it had a wrong format. "
               "Suggestion: Restart this project, and reload the state and city weather data.";
    case 70: return "Permission denied.  Check the disk.";
    case 75:
    case 76: return "Path not found or path/file access error.";
    default: return ErrorDescription(errorNumber);
    }
}

std::string FileErrorTitle(int errorNumber)
{
    return "Korvelt: " + ErrorDescription(errorNumber);
}

void ReportFileError(int errorNumber, const fs::path& file)
{
    // The printer error gets its own box with no title and returns before any file name is added.
    if (errorNumber == err::PrinterError) {
        Dialogs().messageBox(
            QStringLiteral("No printers were found -- printing will not be available until printer is installed. "
                           "You can Save the drawing as a JPEG file and print it later, or exit project now and "
                           "install a printer."),
            msg::OkOnly, QString());
        return;
    }
    QString text = FromCp1252(FileErrorText(errorNumber));
    // The file line is added only when a path is known, after a blank line.
    if (!file.empty())
        text += QStringLiteral("\r\n\r\nFile: ") + QString::fromStdString(PathText(file));
    Dialogs().messageBox(text, msg::Exclamation, FromCp1252(FileErrorTitle(errorNumber)));
}

bool FileFound(const fs::path& path)
{
    // Relies on ListMatches, so a path whose last part holds wildcards is found when any file
    // matches.
    return !ListMatches(path).empty();
}

float VectorAngle(float y, float x)
{
    const float pi = Globals().PiValue;
    if (x == 0) {
        return y > 0 ? pi / 2 : y < 0 ? 3 * pi / 2 : 0.0f;
    }
    // The reference angle 0..pi/2 is then placed by quadrant: x = -1, y = 1 gives a = pi/4, the
    // second branch, so 3pi/4; y = 0 with x < 0 gives pi.
    const float a = std::atan(std::fabs(y / x));
    if (x >= 0 && y >= 0) {
        return a;
    }
    if (x <= 0 && y >= 0) {
        return pi - a;
    }
    if (x <= 0 && y <= 0) {
        return pi + a;
    }
    return 2 * pi - a;
}

AnyValue MaxOf(const AnyValue& a, const AnyValue& b)
{
    // On equal values Compare is 0, so b is returned.
    return Compare(a, b) > 0 ? a : b;
}

AnyValue MaxValue(const AnyValue& a, const AnyValue& b)
{
    // Same result as MaxOf.
    return MaxOf(a, b);
}

AnyValue MinOf(const AnyValue& a, const AnyValue& b)
{
    // On equal values b is returned.
    return Compare(a, b) < 0 ? a : b;
}

void NoOperation() {}

void ParseHddCdd(std::string_view text, ProjectGlobals& g)
{
    std::size_t pos = 0;
    auto nextWord = [&] {
        while (pos < text.size() && IsSpaceChar(text[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpaceChar(text[pos])) {
            ++pos;
        }
        return text.substr(start, pos - start);
    };
    // Only the first two blank-separated words are read; anything after them only feeds
    // ClimateZone.
    const std::string_view first = nextWord();
    const std::string_view second = nextWord();
    float hdd = static_cast<float>(TextValue(first));
    float cdd = static_cast<float>(TextValue(second));
    if (g.UnitsFlag == 2) {
        // "  4500  1200   4 A" in an SI project: 4500 / 1.8 = 2500 and 1200 / 1.8 = 666.67, which
        // rounds to 667.
        hdd = CheckedRound(hdd / 1.8, 0);
        cdd = CheckedRound(cdd / 1.8, 0);
    }
    g.HeatingDegreeDays = hdd;
    g.CoolingDegreeDays = cdd;
    // The last three characters of the whole text, "4 A" in the example; a text of three
    // characters or fewer is taken whole.
    g.ClimateZone = std::string(text.size() > 3 ? text.substr(text.size() - 3) : text);
}

int DayOfYear(std::string_view dateText, int year)
{
    static constexpr std::array<const char*, 12> kMonths = {"january", "february", "march",     "april",
                                                            "may",     "june",     "july",      "august",
                                                            "september", "october", "november", "december"};
    std::size_t i = 0;
    while (i < dateText.size() && IsSpaceChar(dateText[i])) {
        ++i;
    }
    unsigned day = 0;
    std::size_t digits = 0;
    // At most three digits are read; a fourth digit then fails the dash test below, which gives 0.
    while (i < dateText.size() && dateText[i] >= '0' && dateText[i] <= '9' && digits < 3) {
        day = day * 10 + static_cast<unsigned>(dateText[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= dateText.size() || dateText[i] != '-') {
        return 0;
    }
    ++i;
    std::string name;
    while (i < dateText.size() && dateText[i] != '-') {
        const char c = dateText[i++];
        name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    // The name must run to the final dash with nothing after it and have at least three letters,
    // so "15-Oct-" passes and "15-Oct-2020" does not.
    if (i >= dateText.size() || i + 1 != dateText.size() || name.size() < 3) {
        return 0;  // the text must end with the dash the year is appended to
    }
    unsigned month = 0;
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        // The typed name must be a prefix of a month's full name: "oct" finds october, while
        // "octob er" or "octobers" match nothing. The first match wins.
        if (std::string_view(kMonths[m]).starts_with(name)) {
            month = static_cast<unsigned>(m + 1);
            break;
        }
    }
    if (month == 0) {
        return 0;
    }
    // A negative year is taken as its absolute value; 25 becomes 2025 and 85 becomes 1985.
    int y = year < 0 ? -year : year;
    if (y < 30) {
        y += 2000;
    } else if (y < 100) {
        y += 1900;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{y}, std::chrono::month{month}, std::chrono::day{day}};
    // Rejects days the month lacks, such as 31-Feb- or day 0.
    if (!date.ok()) {
        return 0;
    }
    const year_month_day newYear{std::chrono::year{y}, January, std::chrono::day{1}};
    // 15-Oct-2020: 288 days after 1 January, plus 1, gives 289.
    return static_cast<int>((sys_days(date) - sys_days(newYear)).count()) + 1;
}

std::string GetServerPath(std::string_view programId)
{
    const QString key = QLatin1String(kServersGroup) + u'/' + FromCp1252(programId);
    // The key is the group, a slash, then the id; surrounding blanks are trimmed from the value.
    return AppSettings().value(key).toString().trimmed().toStdString();
}

std::string GetExcelPath()
{
    return GetServerPath("Excel.Application");
}

void LocateExcel(ProjectGlobals& g)
{
    const std::string path = GetExcelPath();
    // An empty setting skips the check, so an empty ExcelPath is stored.
    if (!path.empty() && !IsExecutableProgram(path)) {
        Dialogs().messageBox(
            QStringLiteral("Microsoft EXCEL spreadsheet software was not found on this computer.  You will not have "
                           "the ability to display hourly spreadsheet data during the run; however, you can still "
                           "show all normal summaries in both graphic and tabular forms."),
            msg::OkOnly, QStringLiteral("EXCEL Alert!"));
        return;
    }
    g.ExcelPath = path;
}

std::string UpdatesPageAddress()
{
    const QString set = AppSettings().value(QLatin1String(kUpdatesPageKey)).toString().trimmed();
    return set.toStdString();  // empty: no page is known
}

void OpenUpdatesPage()
{
    OpenWebPage(QString::fromStdString(UpdatesPageAddress()));  // the result is not checked
}

void FitFormToWorkArea(QWidget& window)
{
    QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect full = screen->geometry();
    const QRect work = screen->availableGeometry();
    // The whole work area, less a strip at the bottom; never taller than the
    // work area, so that neither the title bar nor the bottom row of
    // controls is lost behind a panel.
    const int width = work.width();
    // The height is the screen height less a 400-twip strip, capped at the work area's height.
    const int height = std::min(full.height() - twipsToPixels(400), work.height());
    const QSize extra = windowFrameExtra(&window);
    // The frame's extra size is subtracted so that the outer frame fits; each side is at least 1
    // pixel.
    window.resize(std::max(1, width - extra.width()), std::max(1, height - extra.height()));
    // Since width equals the work width, x is the work area's left edge; y sets the bottom edge on
    // the work area's bottom.
    window.move(work.x() + work.width() - width, work.y() + work.height() - height);
    keepOnScreen(&window);
}

void WarnProfileUsed()
{
    Dialogs().beep();
    Dialogs().messageBox(QStringLiteral("The profile / property has been used.  If you change its value, you will "
                                        "also change the value of the profile / property you have previously used."),
                         msg::Exclamation, QStringLiteral("Warning"));
}

void DeleteZoneFiles(ProjectGlobals& g)
{
    // The profile arrays are read from index 1. The flags that do not depend on k already trigger
    // on the first pass, and one deletion covers every type.
    for (std::size_t k = 1; k <= kProfileTypes; ++k) {
        if (g.ZoneFileStaleA[k] == 1 || g.ProjectHasFile == 1 || g.InputSaved == 1 || g.ZoneFileStaleB[k] == 1 ||
            g.SketchChangeCount > 0) {
            DeleteMatching("\\temp\\*.zon");
            return;
        }
    }
}

int UnitsOfFileInHand(const ProjectGlobals& g)
{
    // The saved units count only while the project has a file and its path is still the one last
    // saved; otherwise the project's own units apply.
    if (g.ProjectHasFile == 1 && g.SavedFileUnits != 0 && g.ProjectFilePath == g.SavedFilePath)
        return g.SavedFileUnits;
    return g.UnitsFlag;
}

void ResetProject(ProjectGlobals& g)
{
    // Nothing of the last project may reach the next: a sketch or a save
    // would otherwise take its zones, their descriptions and surfaces, its
    // libraries, profiles or location.
    const std::string previous = g.ProjectFilePath;
    if (g.SketchChangeCount > 0) {
        // The .tmp files are removed only when the sketch was changed.
        DeleteMatching("\\temp\\*.tmp");
    }
    // Replaces the whole table set, so the two paths below must be set after it.
    g = std::move(*EmptyProjectOf(g));
    g.PrevProjectPath = previous;
    g.ProjectFilePath = "NewProject.inp";
    // Runs after the reset so that the empty project also gets an empty sketch and no zone files.
    ClearWorkingFiles();
}

void RemoveSketchLevelFiles()
{
    DeleteMatching("\\sketch\\bld_mtx.i*");
    DeleteMatching("\\temp\\zname.tmp");
    DeleteMatching("\\temp\\zarea.tmp");
}

void ClearWorkingFiles()
{
    RemoveSketchLevelFiles();
    DeleteMatching("\\temp\\*.zon");
    // An empty sketch: a save writes no level, and the sketch window starts
    // from its empty template.
    try {
        // An empty bld_mtx.all; a failure is shown to the user and not rethrown, so callers go on.
        WriteFileBytes(AppPath("\\sketch\\bld_mtx.all"), "");
    } catch (const FileError& e) {
        ReportFileError(e);
    }
}

std::string ProjectTitleOf(const std::string& projectName)
{
    const auto last = projectName.find_last_not_of(' ');
    // Only trailing blanks go: "Office  " gives "Office", and a name of blanks alone gives "".
    return last == std::string::npos ? std::string() : projectName.substr(0, last + 1);
}

std::string NameAndCode(const std::string& name, const ProjectGlobals& g)
{
    return ProjectTitleOf(name) + "  " + g.CodeCaption;
}

}  // namespace korvelt
