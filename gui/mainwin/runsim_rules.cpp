/*
 * Builds and checks the options of one engine run from the project's globals. LoadRunDraft fills a
 * RunDraft from ProjectGlobals. CheckRunDraft tests that draft in a fixed order and returns only
 * the first problem it meets, ending with the comfort band through CheckComfortBand. RunOptionsOf
 * turns a draft that passed into run-control options, reading the year and dates through the same
 * RunYearOf, PeriodText and DayOfYear that the check used. MissingWeatherLines picks the
 * weather-gap summary lines out of the engine's monitor text, and TotalTimeText formats the run
 * time in seconds.
 */
#include "gui/mainwin/runsim_rules.h"

#include "engine/driver/inputbounds.h"
#include "gui/project/globals.h"
#include "gui/project/numberfield.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <cmath>

namespace korvelt {

RunDraft LoadRunDraft(const ProjectGlobals& g)
{
    RunDraft d;
    // The analysis period is taken from the project only when ResultsUnsaved is exactly 1;
    // otherwise begin and end stay empty.
    if (g.ResultsUnsaved == 1) {
        d.begin = g.RunPeriod[0];
        d.end = g.RunPeriod[1];
    }
    d.year = g.ProjectRecord[6];
    d.recorded = g.RecordedWeatherChosen == 1;
    // Any nonzero ResultsUnsaved brings back the project's comfort limits. When it is 0, the
    // defaults are chosen by UnitsFlag: 20 and 27 when it is 2, and 68 and 79 for any other value.
    if (g.ResultsUnsaved != 0) {
        d.lower = NumberTextTrimmed(g.ComfortLowerLimit);
        d.upper = NumberTextTrimmed(g.ComfortUpperLimit);
    } else if (g.UnitsFlag == 2) {
        d.lower = "20";
        d.upper = "27";
    } else {
        d.lower = "68";
        d.upper = "79";
    }
    // Design temperatures use slots 1 to 3; slot 0 of the draft is left as constructed.
    for (std::size_t i = 1; i <= 3; ++i)
        d.designTemps[i] = g.DesignTemps[i];
    return d;
}

// The number TextValue reads is truncated to an int, so "2020" gives 2020.
int RunYearOf(const std::string& yearText)
{
    return static_cast<int>(TextValue(yearText));
}

// Blank or all-space text passes here on purpose, because the empty-year check in CheckRunDraft
// reports it with its own message. Only inner characters are tested, so " 2020 " passes and "20
// 20" fails.
bool IsYearText(const std::string& yearText)
{
    const auto first = yearText.find_first_not_of(' ');
    if (first == std::string::npos)
        return true;
    const auto last = yearText.find_last_not_of(' ');
    for (auto i = first; i <= last; ++i)
        if (yearText[i] < '0' || yearText[i] > '9')
            return false;
    return true;
}

// Appends one trailing dash unless one is already there: "15-Oct" becomes "15-Oct-", and "15-Oct-"
// stays as it is.
std::string PeriodText(const std::string& typed)
{
    if (!typed.empty() && typed.back() == '-')
        return typed;
    return typed + "-";
}

std::string UndescribedZones(const ProjectGlobals& g)
{
    // The fields a zone's OK always fills (mass, profiles, systems).
    static constexpr std::size_t kFilledAtOk[] = {4, 6, 8, 14, 16, 17, 18, 19, 20, 21};
    std::string keys;
    // Only zones 1 to min(ZoneCount, kMaxZones) are looked at. A zone is listed once, at its first
    // blank field (hence the break), and keys are joined with ", ". Zones 2 and 5 undescribed give
    // their two file ids as "a, b". The result is empty when every zone is filled.
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        const auto zone = static_cast<std::size_t>(z);
        for (std::size_t k : kFilledAtOk)
            if (TrimBlanks(g.ZoneTable[k][zone]).empty()) {
                keys += (keys.empty() ? "" : ", ") + TrimBlanks(g.ZoneFileIds[zone]);
                break;
            }
    }
    return keys;
}

std::optional<RunProblem> CheckRunDraft(const RunDraft& d, const ProjectGlobals& g)
{
    // A zone the sketch made and no one described has empty fields: the
    // engine would refuse each of them, and the writer trip over them first.
    if (const std::string keys = UndescribedZones(g); !keys.empty())
        return RunProblem{"You have not opened zone(s) :  " + keys +
                              ".   Please open each in the zone list and accept it with OK before running the "
                              "simulation.",
                          "Zones not described"};
    // Period and weather-file checks apply only to recorded weather; otherwise empty dates go on
    // to the DayOfYear check below.
    if (d.recorded) {
        if (d.begin.empty() || d.end.empty())
            return RunProblem{"Please enter the simulation period in: dd-mmm format.  Example: 15-Oct",
                              "Simulation period"};
        if (g.RecordedWeatherChosen == 0)
            return RunProblem{"You will use recorded weather data but you have not picked the weather data file. "
                              "Please click the Recorded Weather button and enter the correct weather data file. ",
                              "Weather data file"};
    }
    if (!IsYearText(d.year))
        return RunProblem{"Please enter the evaluation year in digits.  Example: 2020", "Year", RunBox::Year};
    // Three year checks run in order: digits only, then the field's length rule, then empty or
    // short. An empty box therefore fails only the third.
    if (!YearFieldTakes(d.year))
        return RunProblem{"Run Energy Simulation, the Year box: \"" + TrimBlanks(d.year) +
                              "\" is not one year.  Please enter an evaluation year of at most four digits.",
                          "Year", RunBox::Year};
    // The project's year is the run's: a short one is refused here as
    // Project Information refuses it, rather than read as another year.
    if (const std::string year = TrimBlanks(d.year); year.empty() || IsShortYear(year))
        return RunProblem{"Run Energy Simulation, the Year box: " +
                              (year.empty() ? std::string("the box is empty")
                                            : "\"" + year + "\" is not a whole year") +
                              ".  Please enter the evaluation year with all its digits.  Example: 2020",
                          "Year", RunBox::Year};
    // Each refusal names its box and what it holds, as the engine check does.
    const auto place = [](const char* box, const std::string& text) {
        const std::string t = TrimBlanks(text);
        return std::string("Run Energy Simulation, the ") + box + " box: " +
               (t.empty() ? std::string("the box is empty") : "\"" + t + "\"");
    };
    // The index into temps is i - 1 because design temperatures are numbered 1 to 3.
    const RunBox temps[] = {RunBox::DesignTemp1, RunBox::DesignTemp2, RunBox::DesignTemp3};
    for (std::size_t i = 1; i <= 3; ++i)
        if (!IsNumericText(d.designTemps[i]))
            return RunProblem{place(kDesignTempNames[i - 1], d.designTemps[i]) +
                                  (TrimBlanks(d.designTemps[i]).empty() ? "." : " is not a number.") +
                                  "  Please enter each design temperature as a number.  Example: 91.5",
                              "Design Temps", temps[i - 1]};
    // A typed design temperature is kept as typed; a save in the other units
    // names one it rounds. One the other units' columns have no room for
    // is refused, for the engine reads an SI project's in I-P. One the
    // project holds is judged no more.
    const DigitsRule keeps = OtherUnitsRoom(OtherUnitsField::DesignTemperature, g.UnitsFlag);
    for (std::size_t i = 1; i <= 3; ++i) {
        // A value equal, after trimming, to the one the project already holds skips the
        // digits-room check, so a stored value is never refused for rounding.
        if (TrimBlanks(d.designTemps[i]) == TrimBlanks(g.DesignTemps[i]))
            continue;
        const std::string& typed = d.designTemps[i];
        // keeps returns a loss only when the typed text would not fit the other units' columns;
        // that loss drives the message.
        if (const auto loss = keeps(typed))
            return RunProblem{DigitsLossMessage(std::string("Run Energy Simulation, the ") + kDesignTempNames[i - 1] +
                                                    " box",
                                                typed, *loss),
                              "Design Temps", temps[i - 1]};
    }
    // Air cannot be wetter than saturated: the engine would take such a
    // pair and size the cooling on it.
    if (TextValue(d.designTemps[1]) < TextValue(d.designTemps[2]))
        return RunProblem{std::string("Run Energy Simulation, the ") + kDesignTempNames[0] + " box: \"" +
                              TrimBlanks(d.designTemps[1]) + "\" lies below the " + kDesignTempNames[1] + " box: \"" +
                              TrimBlanks(d.designTemps[2]) +
                              "\".  The dry-bulb temperature cannot be below the wet-bulb.  Please correct either.",
                          "Design Temps", RunBox::DesignTemp1};
    // A winter design temperature at or above the summer one sizes the
    // heating on a mild day: the run would go on with a warning in the
    // report only.
    if (TextValue(d.designTemps[3]) >= TextValue(d.designTemps[1]))
        return RunProblem{std::string("Run Energy Simulation, the ") + kDesignTempNames[2] + " box: \"" +
                              TrimBlanks(d.designTemps[3]) + "\" is not below the " + kDesignTempNames[0] +
                              " box: \"" + TrimBlanks(d.designTemps[1]) +
                              "\".  The winter design temperature must lie below the summer one.  Please correct "
                              "either.",
                          "Design Temps", RunBox::DesignTemp3};
    // The dates are parsed against the typed year, just as RunOptionsOf will parse them, so a date
    // this check accepts is the one the engine gets.
    const int year = RunYearOf(d.year);
    const int first = DayOfYear(PeriodText(d.begin), year);
    const int last = DayOfYear(PeriodText(d.end), year);
    // A date that is not a day would reach the engine as 0 and silently
    // become the whole year; the user fixes it instead.
    if (first == 0 || last == 0 || year > 9999) {
        // The begin box is blamed when it failed, and also when both dates parsed and only the
        // year test fired. The end box is blamed only when begin parsed and end did not: first 45
        // and last 0 point to End.
        const bool begin = first == 0 || last != 0;
        return RunProblem{place(begin ? "Analysis Period (from)" : "Analysis Period (to)", begin ? d.begin : d.end) +
                              " is no date of the year.  Please check the dates of the simulation period and enter "
                              "the dates in: dd-mmm format.  Example: 15-Oct",
                          "Error", begin ? RunBox::Begin : RunBox::End};
    }
    // The comfort band is the last check, so its result decides the outcome once everything above
    // has passed.
    return CheckComfortBand(d.lower, d.upper, g.UnitsFlag);
}

std::vector<std::string> MissingWeatherLines(std::string_view monitorText, std::string_view userFile)
{
    static constexpr std::string_view kHead = "Weather file ";
    std::vector<std::string> out;
    std::size_t at = 0;
    // Lines are split on '\n'. After the last line, end + 1 passes the text's size and the loop
    // stops.
    while (at < monitorText.size()) {
        std::size_t end = monitorText.find('\n', at);
        if (end == std::string_view::npos)
            end = monitorText.size();
        std::string line = TrimBlanks(monitorText.substr(at, end - at));
        // Trailing carriage returns and spaces are stripped so that lines with Windows line
        // endings still match the " taken as missing." suffix.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        at = end + 1;
        // The counts, not the first records named one by one.
        if (line.rfind(kHead, 0) != 0 || line.find(" line ") != std::string::npos ||
            !line.ends_with(" taken as missing."))
            continue;
        // The file name between the head and the first ": " is replaced by userFile when one is
        // given. "Weather file X: 12 hours taken as missing." with userFile "my.wea" becomes
        // "Weather file my.wea: 12 hours taken as missing."
        if (const std::size_t colon = line.find(": ", kHead.size()); !userFile.empty() && colon != std::string::npos)
            line = std::string(kHead) + std::string(userFile) + line.substr(colon);
        out.push_back(line);
    }
    return out;
}

std::optional<RunProblem> CheckComfortBand(const std::string& lower, const std::string& upper, int unitsFlag)
{
    const std::string title = "Comfort Zone Temperature Limits";
    const std::string lowerText = TrimBlanks(lower), upperText = TrimBlanks(upper);
    const auto place = [](const char* box, const std::string& text) {
        return std::string("Run Energy Simulation, the ") + box + " box: " +
               (text.empty() ? std::string("the box is empty") : "\"" + text + "\"");
    };
    double low = 0, high = 0;
    // Lower is tested before upper, and both are tested before range and order, so only one
    // message shows even when several limits are wrong.
    if (!IsNumericText(lowerText, &low))
        return RunProblem{place("Lower Limit", lowerText) + (lowerText.empty() ? "." : " is not a number.") +
                              "  Please enter the comfort zone temperature limits as numbers.",
                          title, RunBox::Lower};
    if (!IsNumericText(upperText, &high))
        return RunProblem{place("Upper Limit", upperText) + (upperText.empty() ? "." : " is not a number.") +
                              "  Please enter the comfort zone temperature limits as numbers.",
                          title, RunBox::Upper};
    // The engine judges the band in the project's unit with these limits.
    const tavo::ComfortLimits limits = tavo::comfortLimits(unitsFlag == 2);
    const double least = limits.low, most = limits.high;
    const std::string range = NumberTextTrimmed(least) + " to " + NumberTextTrimmed(most) + " " + limits.unit;
    if (low < least || low > most)
        return RunProblem{place("Lower Limit", lowerText) + " is outside " + range +
                              ", the range the simulation accepts.",
                          title, RunBox::Lower};
    if (high < least || high > most)
        return RunProblem{place("Upper Limit", upperText) + " is outside " + range +
                              ", the range the simulation accepts.",
                          title, RunBox::Upper};
    // Equal limits are refused, because the lower limit must be strictly below the upper one.
    if (low >= high)
        return RunProblem{place("Lower Limit", lowerText) + " is not below the Upper Limit, \"" + upperText +
                              "\".  Please enter a lower limit below the upper one.",
                          title, RunBox::Lower};
    return std::nullopt;
}

RunControlOptions RunOptionsOf(const RunDraft& d, const ProjectGlobals& g)
{
    RunControlOptions o;
    // Run type 4 is kept, and every other value becomes 3.
    o.runType = g.RunType == 4 ? 4 : 3;
    // Weather format 0 is sent whenever recorded weather is off, whatever format the project
    // holds.
    o.weatherFileFormat = d.recorded ? g.WeatherFileFormat : 0;
    o.evaluationYear = RunYearOf(d.year);
    o.beginDay = DayOfYear(PeriodText(d.begin), o.evaluationYear);
    o.endDay = DayOfYear(PeriodText(d.end), o.evaluationYear);
    o.hourlyOutput = d.hourly ? 1 : 0;
    o.energyCode = g.EnergyCode;
    o.skippedMonths = d.skipped;
    // Slot 0 of the skipped months is always cleared, whatever the draft holds there.
    o.skippedMonths[0] = false;
    o.comfortLower = static_cast<float>(TextValue(d.lower));
    o.comfortUpper = static_cast<float>(TextValue(d.upper));
    return o;
}

std::string TotalTimeText(double seconds)
{
    // The sign is dropped and the value rounded to hundredths: 12.345 gives 1235, which prints as
    // "12.35".
    const long long hundredths = std::llround(std::fabs(seconds) * 100.0);
    std::string s = std::to_string(hundredths / 100) + ".";
    // A zero whole part is dropped, so 0.5 prints as ".5" and 0 prints as ".".
    if (s == "0.")
        s = ".";
    const long long frac = hundredths % 100;
    // Trailing zeros are left out: 12.30 prints as "12.3" and 3.0 as "3.".
    if (frac != 0) {
        s += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0)
            s += static_cast<char>('0' + frac % 10);
    }
    return s;
}

}  // namespace korvelt
