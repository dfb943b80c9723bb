/*
 * Gives the project tables their start-up values and reads and writes the start-up window's two
 * small settings files, besides caption texts and the city-database count texts. SetStartupValues
 * writes only into the ProjectGlobals and WorkflowState it is given and takes today's date as a
 * parameter, so a test can run it on a fixed date. ReadDefaultUnits swallows FileError and answers
 * 0, while ReadClimateNotice lets it through.
 */
#include "gui/mainwin/startupdata.h"

#include "gui/base/forms.h"
#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"

#include <QLocale>
#include <cmath>

namespace korvelt {

WorkflowState& Workflow()
{
    return kept<WorkflowState>();
}

std::string TodayTextOf(const QDate& date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid date takes month 1 so the table index stays in range.
    const int m = date.isValid() ? date.month() : 1;
    return std::to_string(date.day()) + " " + months[m - 1] + " " + std::to_string(date.year());
}

void SetStartupValues(ProjectGlobals& g, WorkflowState& w, const QDate& today)
{
    g.UnitsNames = {"", "IP", "SI"};
    g.QuoteChar = "\"";
    // Zones 1 to 99 are marked pending; index 0 is not touched.
    for (std::size_t z = 1; z <= 99; ++z)
        g.ZoneDefaultsPending[z] = 1;
    g.WindowSizerApplied = 0;
    WaterCooledNoticeCount() = 0;
    g.FreshSketch = 1;
    g.FreshProject = 1;
    g.ViewCorner = 4;
    g.PiValue = 3.1415927f;
    // The angles derive from the float pi: DegToRad is about 0.0174533 and Angle90 about
    // 1.5707964.
    g.DegToRad = g.PiValue / 180;
    g.Angle90 = g.DegToRad * 90;
    g.Angle180 = g.DegToRad * 180;
    g.Angle270 = g.DegToRad * 270;
    g.Angle360 = g.DegToRad * 360;
    g.CatalogReload[1] = 1;
    g.CatalogReload[2] = 1;
    g.ProjectTitle.clear();
    g.InputFileCurrent = 0;
    g.SeparatorLine.assign(129, '=');
    w.BuildingTypePending = 1;
    g.CrLf = "\r\n";
    w.TodayYear = today.year();
    g.TodayText = TodayTextOf(today);

    g.WeatherLineLabels[4] = "DB Ave:   ";
    g.WeatherLineLabels[5] = "Ave Std:  ";
    g.WeatherLineLabels[6] = "DB Max:   ";
    g.WeatherLineLabels[7] = "Max Std:  ";
    g.WeatherLineLabels[8] = "DP Ave:   ";
    g.WeatherLineLabels[9] = "DP Std:   ";
    g.WeatherLineLabels[10] = "Solar:    ";
    g.WeatherLineLabels[11] = "Wind:     ";
    // Only indices 1 to 30 are filled; 0 keeps what it held.
    for (int i = 1; i <= 30; ++i)
        g.SurfaceKindNames[static_cast<std::size_t>(i)] = SurfaceKindName(i);
    const char* const covers[] = {"Aspht", "Conc.", "Grass", "Trees", "Water", "Sky *", "Edge"};
    // Ground covers take indices 1 to 7 and 71 to 76; the indices between are left as they were.
    for (std::size_t i = 1; i <= 7; ++i)
        g.GroundCoverNames[i] = covers[i - 1];
    const char* const below[] = {"BG1", "BG2", "BG3", "BG4", "BG5", "BG6+"};
    for (std::size_t i = 71; i <= 76; ++i)
        g.GroundCoverNames[i] = below[i - 71];
    g.DayTypeLabels = {"", "\"M-F\"", "\"Sat\"", "\"Sun\""};

    g.ProjectFilePath = "New_Project.inp";
    g.OutputFileName = "Output results not yet saved";
    g.WeeksPerMonth = 4;
    g.ProjectHasFile = 0;
    g.EnvelopeDefaultsLoaded = 0;
    g.SketchRows = 60;
    g.SketchColumns = 90;
    w.ZoneAreaTotal = 0;
    g.EnergyCodeNames = {"Energy code not selected. Do this before proceeding.", "90.1-2010 (Basic Version)",
                         "90.1-2019 (Latest Version)", "189.1-2017 (Green Buildings)"};
    // Palette colours 0, 0, 13 and 2 as 0x00BBGGRR.
    g.EnergyCodeColors = {0x000000, 0x000000, 0xFF00FF, 0x008000, 0, 0};
    g.ClimateZone = "1";
    // Every profile name of every type is emptied, from index 1 on.
    for (int t = 1; t <= kProfileTypes; ++t)
        for (std::size_t p = 1; p <= kProfilesPerType; ++p)
            g.ProfileNames(t)[p].clear();
}

int ReadDefaultUnits(const std::filesystem::path& file)
{
    try {
        const std::string bytes = ReadFileBytes(file);
        const double v = TextValue(bytes);
        // Only exactly 1 or 2 is taken; any other value, such as 1.5 or 3, and a FileError while
        // reading both give 0.
        if (v == 1 || v == 2)
            return static_cast<int>(v);
    } catch (const FileError&) {
    }
    return 0;
}

void WriteDefaultUnits(const std::filesystem::path& file, int unitsFlag)
{
    // Any flag but 2 writes 1, so a flag of 0 is stored as IP.
    WriteFileBytes(file, unitsFlag == 2 ? "2\r\n" : "1\r\n");
}

void WriteClimateNotice(const std::filesystem::path& file, int value)
{
    WriteFileBytes(file, NumberItem(value) + "\r\n");
}

int ReadClimateNotice(const std::filesystem::path& file)
{
    const std::string bytes = ReadFileBytes(file);
    std::size_t pos = 0;
    std::string item;
    if (!NextItem(bytes, pos, item, true))
        throw FileError(err::InputPastEnd, file);
    // The cast truncates toward zero.
    return static_cast<int>(TextValue(item));
}

std::string CaptionNameOf(const std::string& projectFilePath)
{
    // Up to 20 characters the whole path stays, folders included; a longer path loses its folders,
    // and one without a separator stays whole.
    if (projectFilePath.size() <= 20)
        return projectFilePath;
    const auto cut = projectFilePath.find_last_of("\\/");
    return cut == std::string::npos ? projectFilePath : projectFilePath.substr(cut + 1);
}

namespace {

QString CountText(int n)
{
    // The English locale groups thousands with commas, so 6123 gives "6,123".
    return QLocale(QLocale::English).toString(n);
}

}  // namespace

QString StartupCitiesText(int stationTotal)
{
    return "SI and IP Units for " + CountText(stationTotal) + " Cities Worldwide.";
}

QString WeatherStepText(int stationTotal)
{
    // A count of 0 or below drops the number from the name.
    const QString database = stationTotal > 0 ? CountText(stationTotal) + "-Int'l City Database" : "Int'l City Database";
    return "2. Weather Data Selection                (" + database + ")";
}

QString ReferenceFileMessage(const std::filesystem::path& file, int errorNumber)
{
    return QString("The reference file %1 could not be read (%2).")
        .arg(QString::fromStdString(file.string()), QString::fromStdString(ErrorDescription(errorNumber)));
}

}  // namespace korvelt
