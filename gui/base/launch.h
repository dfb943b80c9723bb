#pragma once
// Starting the spreadsheet program and the web browser. Programs come from
// the settings file or, when none is set, from the desktop's default
// handler; they are started without a shell, so a file name or an address
// can never become a command.
#include <QSettings>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

namespace korvelt {

// Settings keys.
inline constexpr const char* kBrowserKey = "Launch/Browser";          // program path
inline constexpr const char* kUpdatesPageKey = "Launch/UpdatesPage";  // address
// Servers/<program id> = program path; the spreadsheet program is
// Servers/Excel.Application.
inline constexpr const char* kServersGroup = "Servers";

// The front end's settings (an INI file in the user's configuration folder).
QSettings& AppSettings();
// Uses the given INI file instead, from now on; for tests.
void UseSettingsFile(const std::filesystem::path& iniFile);

// True when path names an executable regular file.
bool IsExecutableProgram(const std::filesystem::path& path);

// Starts program with one argument, detached, without a shell. The argument
// is a file: it is passed as an absolute path so that it cannot be taken for
// an option, and blanks in it stay inside that one argument. The program
// runs in workingFolder when one is given. False when the program could not
// be started.
bool StartProgramWithFile(const std::filesystem::path& program, const std::filesystem::path& file,
                          const std::filesystem::path& workingFolder = {});

// Opens file with program when one is given, else with the desktop's
// default handler for the file's type. Goes through the launcher set by
// SetSpreadsheetLauncher when there is one.
bool OpenSpreadsheetFile(const std::filesystem::path& file, const std::string& program,
                         const std::filesystem::path& workingFolder = {});

// What OpenSpreadsheetFile does, replaceable so that tests never start a
// real program. Returns the previous launcher; an empty one restores the
// real start.
using SpreadsheetLauncher = std::function<bool(const std::filesystem::path& file, const std::string& program,
                                               const std::filesystem::path& workingFolder)>;
SpreadsheetLauncher SetSpreadsheetLauncher(SpreadsheetLauncher launcher);

// Opens an http or https address in the browser of the settings or the
// desktop's default browser; other schemes are refused.
bool OpenWebPage(const QString& address);

}  // namespace korvelt
