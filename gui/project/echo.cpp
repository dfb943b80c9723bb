/*
 * Writes the input report on channel 1 by calling the page writers of echo_pages in a fixed order,
 * with form feeds between the pages. The printed time comes from the clock unless SetEchoTimeOfDay
 * stored a non-empty text in a function-local static that both public functions share. Failures
 * take one of three paths. A FileError discards channels 3, 2 and 1, so the old listing stays. A
 * profile fault or an EchoStop closes those channels and keeps the partial output. Each path shows
 * the user a message and returns ok = false with a message filled in.
 */
#include "gui/project/echo.h"

#include "gui/base/dialogs.h"
#include "gui/base/fileerror.h"
#include "gui/base/textbytes.h"
#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/echo_pages.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <QString>
#include <ctime>

namespace korvelt {

namespace {

// Shared by SetEchoTimeOfDay and WriteInputEcho; an empty string means the clock is used.
std::string& FixedTime()
{
    static std::string fixed;
    return fixed;
}

std::string ClockTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // Converts to a 12-hour clock: hour 0 gives 12 AM, hour 12 gives 12 PM, and hour 13 gives 1
    // PM.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour12, t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

void ShowZoneFault(const ProjectGlobals& g, const echo::ProfileFault& f)
{
    Dialogs().messageBox(QStringLiteral("Error No. = 9"), msg::OkOnly, QStringLiteral("Fatal zone error"));
    // An index outside the tables gives an empty name instead of throwing, so the message can
    // still be shown.
    const std::string type =
        IndexFits(g.ProfileTypeNames, f.profileType) ? g.ProfileTypeNames[static_cast<std::size_t>(f.profileType)] : "";
    const std::string key = IndexFits(g.ZoneFileIds, f.zone) ? g.ZoneFileIds[static_cast<std::size_t>(f.zone)] : "";
    const std::string text = "The profile number for " + type + " has not been clicked in zone " + key +
                             ".  Return to zone description and check profiles.";
    Dialogs().messageBox(FromCp1252(text), msg::OkOnly | msg::Exclamation,
                         FromCp1252(type + " profile missing!"));
}

// Closes the report, keeping what was written so far, and the tables.
void CloseAfterFault()
{
    // A channel whose replacement fails is discarded so its target keeps the old contents; closing
    // an already closed channel does nothing.
    for (int n : {3, 2, 1}) {
        try {
            CloseChannel(n);
        } catch (const FileError&) {
            DiscardChannel(n);
        }
    }
}

}  // namespace

void SetEchoTimeOfDay(const std::string& fixedTime)
{
    FixedTime() = fixedTime;
}

std::string ProjectInfoCaption(const ProjectGlobals& g)
{
    return "Project Information -- " + NameAndCode(g.ProjectTitle, g);
}

EchoResult WriteInputEcho(ProjectGlobals& g)
{
    echo::EchoContext c{g, 0, FixedTime().empty() ? ClockTimeOfDay() : FixedTime()};
    EchoResult result;
    try {
        // Output mode writes to a temporary file, so the previous listing is replaced only by the
        // CloseChannel at the end of the try block.
        OpenChannel(1, AppPath("\\temp\\tavo$.out"), ChannelMode::Output);
        echo::Banner(c);
        echo::RunSummary(c);
        echo::FormFeed();
        echo::ProjectInfo(c);
        echo::FormFeed();
        echo::Economics(c);
        echo::FormFeed();
        echo::Catalogs(c);
        echo::FormFeed();
        echo::LightShelf(c);
        echo::BuildingAndZones(c);
        CloseChannel(1);
        return result;
    } catch (const FileError& e) {
        // A file that failed part way is not kept: the old listing stays.
        for (int n : {3, 2, 1}) {
            DiscardChannel(n);
        }
        result.errorNumber = e.number();
        result.message = FileErrorText(e.number());
        ReportFileError(e.number());
    } catch (const echo::ProfileFault& f) {
        CloseAfterFault();
        result.errorNumber = 9;
        result.message = "A zone names a profile that does not exist.";
        ShowZoneFault(g, f);
    } catch (const echo::EchoStop& e) {
        CloseAfterFault();
        result.message = e.what();
        Dialogs().messageBox(FromCp1252(e.what()), msg::OkOnly | msg::Exclamation,
                             QStringLiteral("Input report"));
    }
    // Reached only through the catch blocks, because a successful run returns inside the try
    // block.
    result.ok = false;
    return result;
}

}  // namespace korvelt
