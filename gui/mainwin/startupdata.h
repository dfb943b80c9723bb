#pragma once
// What the start-up window prepares before a project exists, as plain
// functions a test can call without windows: the start-up values of the
// project tables, today's date text, the building-type defaults, the default
// units file and the climate-change notice file. The workflow values that
// the project tables do not hold live in WorkflowState.
#include "gui/project/globals.h"

#include <QDate>
#include <QString>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace korvelt {

struct WorkflowState {
    int BuildingTypePending = 1;  // 1 until a building type is chosen
    int CatalogKind = 0;          // 1 walls and roofs, 2 windows and skylights
    int TodayYear = 0;
    float ZoneAreaTotal = 0;
    int StationTotal = 0;
};

// The process-wide instance (dropped with the windows by unloadAll).
WorkflowState& Workflow();

// "7 Mar 2026": day, month abbreviation, year, no leading zeros.
std::string TodayTextOf(const QDate& date);

// Step 1, 2, 13 and 14 of loading: the start-up values of the tables.
void SetStartupValues(ProjectGlobals& g, WorkflowState& w, const QDate& today);

// The default units file: 1 or 2 when the file holds one of them, else 0
// (no file, unreadable, or another number).
int ReadDefaultUnits(const std::filesystem::path& file);
// Throws FileError.
void WriteDefaultUnits(const std::filesystem::path& file, int unitsFlag);

// The climate-change notice file: " 1 " or " 0 " and CR LF. Throws FileError.
void WriteClimateNotice(const std::filesystem::path& file, int value);
// The first item of the file; throws FileError when it cannot be read.
int ReadClimateNotice(const std::filesystem::path& file);

// The project file's name for captions: the whole path up to 20 characters,
// else the part after the last "\" (or "/").
std::string CaptionNameOf(const std::string& projectFilePath);

// The texts that name the size of the city database, from the count of
// stations read at start-up (with thousands separators): the start-up
// window's line and the main window's weather step. No count read (0) names
// none in the step.
QString StartupCitiesText(int stationTotal);
QString WeatherStepText(int stationTotal);

// A message naming a reference file that could not be read.
QString ReferenceFileMessage(const std::filesystem::path& file, int errorNumber);

}  // namespace korvelt
