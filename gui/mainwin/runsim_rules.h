#pragma once
// The run window's options as texts, and the pure steps between them and the
// engine's run-control options. No Qt here.
#include "gui/project/boxwords.h"
#include "gui/project/runcontrol.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

struct RunDraft {
    std::string begin = "1-Jan";      // Text1(0), "dd-mmm"
    std::string end = "31-Dec";       // Text1(1)
    std::string year;                 // Text1(2)
    bool recorded = false;            // weather(1) selected
    bool repeatSequence = false;      // weatherseq
    bool hourly = false;              // hourlyoutput
    std::array<std::string, 4> designTemps{};  // destemp(1..3)
    std::array<bool, 13> skipped{};   // months 1..12 marked orange
    std::string lower, upper;         // Tlower, Tupper
};

// What the window shows when it opens: the last run's period and comfort band
// while its results are unsaved, else the whole year and the unit's band.
RunDraft LoadRunDraft(const ProjectGlobals& g);

// The box a refused draft sends the user back to.
enum class RunBox { None, Begin, End, Year, DesignTemp1, DesignTemp2, DesignTemp3, Lower, Upper };

struct RunProblem {
    std::string message;
    std::string title;
    RunBox box = RunBox::None;
};

// The checks made before anything is written: the recorded-weather period
// and file choice, the year, the design temperatures, the two dates and the
// comfort limits. A number box must hold one number and nothing else: its
// leading number alone ("9O.9" read as 9) would run with a value never typed.
std::optional<RunProblem> CheckRunDraft(const RunDraft& d, const ProjectGlobals& g);
// The comfort band of the two boxes, in the project's temperature unit:
// each a number within what the engine takes, the lower below the upper.
// The monitor file's lines that count recorded-weather records or values
// taken as missing ("Weather file x.epw: 3 records were taken as missing."),
// trimmed; none when the weather was read whole. The engine names its own
// copy of the file; `userFile`, when given, is named instead.
std::vector<std::string> MissingWeatherLines(std::string_view monitorText, std::string_view userFile = {});

std::optional<RunProblem> CheckComfortBand(const std::string& lower, const std::string& upper, int unitsFlag);
// The keys of the zones the sketch made and no one described: fields their
// OK fills are empty. Empty text when every zone is described.
std::string UndescribedZones(const ProjectGlobals& g);

// The year box's value (CheckRunDraft refuses an empty box and a short year).
int RunYearOf(const std::string& yearText);
// A year box text made of digits only, or empty.
bool IsYearText(const std::string& yearText);
// A period text with one final "-" ("15-Oct" and "15-Oct-" give "15-Oct-").
std::string PeriodText(const std::string& typed);

// The engine's options for a draft that passed CheckRunDraft.
RunControlOptions RunOptionsOf(const RunDraft& d, const ProjectGlobals& g);

// Seconds as "####.##": no leading zeros, at most two decimals, a whole
// number keeps its point ("12.", "0.5", "3.25").
std::string TotalTimeText(double seconds);

}  // namespace korvelt
