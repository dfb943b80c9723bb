/*
 * Holds the front end's settings and starts outside programs. AppSettings creates the settings
 * object on first use, and UseSettingsFile swaps in another INI file. Programs are first checked
 * with IsExecutableProgram, then started detached with an argument list. OpenSpreadsheetFile
 * prefers a replacement launcher, then an explicit program, then the desktop's default handler.
 * OpenWebPage accepts only http and https addresses.
 */
#include "gui/base/launch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvelt {

namespace {

std::unique_ptr<QSettings>& SettingsHolder()
{
    // Stays empty until the first AppSettings call or UseSettingsFile.
    static std::unique_ptr<QSettings> settings;
    return settings;
}

// A started program gets the file by its full name, whatever its own folder.
QString AbsoluteText(const fs::path& file)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    // When the absolute path cannot be formed, the name is passed as given.
    return QString::fromStdString((ec ? file : absolute).string());
}

}  // namespace

QSettings& AppSettings()
{
    auto& holder = SettingsHolder();
    if (!holder) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        holder = std::make_unique<QSettings>(folder + QStringLiteral("/korvelt/korvelt.ini"), QSettings::IniFormat);
    }
    return *holder;
}

void UseSettingsFile(const fs::path& iniFile)
{
    SettingsHolder() = std::make_unique<QSettings>(QString::fromStdString(iniFile.string()), QSettings::IniFormat);
}

bool IsExecutableProgram(const fs::path& path)
{
    std::error_code ec;
    // An empty path fails before any filesystem call. The error_code overload keeps
    // is_regular_file from throwing, and X_OK asks whether the current user may run the file.
    return !path.empty() && fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

bool StartProgramWithFile(const fs::path& program, const fs::path& file, const fs::path& workingFolder)
{
    if (!IsExecutableProgram(program)) {
        return false;
    }
    return QProcess::startDetached(QString::fromStdString(program.string()), {AbsoluteText(file)},
                                   QString::fromStdString(workingFolder.string()));
}

namespace {

SpreadsheetLauncher& Launcher()
{
    static SpreadsheetLauncher launcher;
    return launcher;
}

}  // namespace

SpreadsheetLauncher SetSpreadsheetLauncher(SpreadsheetLauncher launcher)
{
    // The old launcher is moved out before the new one is stored, so the caller can put it back
    // later.
    SpreadsheetLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

bool OpenSpreadsheetFile(const fs::path& file, const std::string& program, const fs::path& workingFolder)
{
    if (Launcher()) {
        return Launcher()(file, program, workingFolder);
    }
    if (!program.empty()) {
        return StartProgramWithFile(program, file, workingFolder);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(AbsoluteText(file)));
}

bool OpenWebPage(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // A malformed address or any scheme other than http or https, such as file, returns false
    // without starting anything.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        return false;
    }
    const QString browser = AppSettings().value(QLatin1String(kBrowserKey)).toString();
    if (!browser.isEmpty()) {
        const fs::path program = browser.toStdString();
        // A configured browser that is not executable gives false; there is no fallback to the
        // desktop's browser.
        return IsExecutableProgram(program) &&
               QProcess::startDetached(browser, {url.toString(QUrl::FullyEncoded)});
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace korvelt
