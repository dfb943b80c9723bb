/*
 * Maps the radio choice to a working-folder table and asks the launcher to open it, leaving the
 * window only three outcomes to report.
 */
#include "gui/results/hourly_rules.h"

#include "gui/base/apppaths.h"
#include "gui/base/launch.h"

namespace korvelt {

std::string HourlyTableName(int choice)
{
    switch (choice) {
    case 1: return "tavo$.hry";
    case 2: return "etemp$.hry";
    case 3: return "eweth$.hry";
    default: return {};
    }
}

HourlyDisplay DisplayHourlyTable(int choice, const std::string& program)
{
    const std::string name = HourlyTableName(choice);
    // An empty name means a choice outside 1..3, such as 0 when nothing is picked; nothing is
    // launched.
    if (name.empty())
        return HourlyDisplay::NoChoice;
    const std::filesystem::path folder = AppPath("\\temp");
    return OpenSpreadsheetFile(AppPath("\\temp\\" + name), program, folder) ? HourlyDisplay::Started
                                                                : HourlyDisplay::NotStarted;
}

}  // namespace korvelt
