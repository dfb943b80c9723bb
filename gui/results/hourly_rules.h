#pragma once
// The hourly tables window's one action: a working-folder table opened in
// the spreadsheet program. No windows here.
#include <string>

namespace korvelt {

// The working-folder file of HourlyDisplayChoice 1..3 ("tavo$.hry",
// "etemp$.hry", "eweth$.hry"); empty for any other choice.
std::string HourlyTableName(int choice);

enum class HourlyDisplay { NoChoice, Started, NotStarted };

// Opens the chosen table of the working folder with program (ExcelPath),
// or with the desktop's handler when program is empty; the started program
// runs in the working folder.
HourlyDisplay DisplayHourlyTable(int choice, const std::string& program);

}  // namespace korvelt
