/*
 * Implements the schedule profile editor's rules apart from its window. It maps between the 36
 * edit lines and (profile, day type) pairs, tests hour strings typed or pasted into value boxes,
 * and finds which editor line a line of the engine's input holds. It also builds messages and
 * captions from the project globals. FirstInvalidLine, FirstHourLost and StoreProfiles all walk
 * only the draft's highlighted rows in profile order, then day order. The two checks leave the
 * globals untouched, and StoreProfiles writes those same rows into the type's names and hours
 * tables.
 */
#include "gui/libraries/occupprof_rules.h"

#include "gui/project/globals.h"
#include "gui/project/numberfield.h"
#include "gui/project/projaccess.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

#include <algorithm>

namespace korvelt {

const char* const kProfileInvalidTitle = "Error...";
const char* const kProfileInvalidText =
    "The profile you selected has an invalid entry or an insufficient number of values. Please make necessary "
    "corrections";
const char* const kProfileUnselectedTitle = "Select Profile";
const char* const kProfileUnselectedText =
    "The profile you have just edited is not selected.  Save the new data before leaving?";
const char* const kTimeOfDayHeader =
    "Time>>  1a  2a  3a  4a  5a  6a  7a  8a  9a 10a 11a 12N  1p  2p  3p  4p  5p  6p  7p  8p  9p 10p 11p 12M   ";
const char* const kProfileHint =
    "Select profile group by clicking on number at left.  It will be highlighted in Magenta.  You may then edit "
    "any of the 24 profile values in that line.";

int ProfileOfLine(int line)
{
    return (line + 2) / 3;
}

int DayOfLine(int line)
{
    return (line + 2) % 3 + 1;
}

int LineOf(int profile, int day)
{
    return 3 * (profile - 1) + day;
}

int ProfileZoneField(int type)
{
    // Entry 0 is a placeholder so the type indexes the table directly; a type outside 1..7 gives
    // 0.
    static const int fields[] = {0, 6, 8, 14, 16, 17, 18, 19};
    return type >= 1 && type <= 7 ? fields[type] : 0;
}

bool ProfileTextAllowed(std::string_view text)
{
    // Empty text passes, since no character fails the test.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '.' || (c >= '0' && c <= '9'); });
}

bool HourStringValid(std::string_view text)
{
    if (!ProfileTextAllowed(text))
        return false;
    // Only blanks separate values, so "1.2.3" is one run; "1 2  3" counts three runs however many
    // blanks lie between them.
    int runs = 0;
    bool inRun = false;
    for (char c : text) {
        if (c != ' ' && !inRun)
            ++runs;
        inRun = c != ' ';
    }
    return runs == kHoursPerDay;
}

bool HourStringReadable(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Leading, trailing and repeated blanks are skipped, so empty or all-blank text returns
        // true.
        const std::size_t start = text.find_first_not_of(' ', i);
        if (start == std::string_view::npos)
            break;
        // find gives npos for the last value; clamping to the size keeps the substring length
        // right and ends the loop.
        i = std::min(text.find(' ', start), text.size());
        if (!RealFieldTakes(text.substr(start, i - start)))
            return false;
    }
    return true;
}

std::string ProfileLineName(int line)
{
    static const char* const days[] = {"", "weekday", "Saturday", "Sunday"};
    // Entry 0 of days is never used, since DayOfLine returns 1..3.
    return std::string("the ") + days[DayOfLine(line)] + " hours of profile " + std::to_string(ProfileOfLine(line));
}

int ProfileLineOfInput(const std::vector<std::string>& input, int line, int type)
{
    // The section's heading, then per type its title, each profile's number
    // line and three day lines, and "99".
    std::size_t i = 0;
    // When no line starts with "PROFILES", i reaches the end and every loop below is skipped, so 0
    // is returned.
    while (i < input.size() && input[i].rfind("PROFILES", 0) != 0)
        ++i;
    // The ++i here steps past each type's title line; a type's block ends at its "99" line.
    for (int t = 1; t <= 7 && ++i < input.size(); ++t) {
        while (++i < input.size()) {
            // The profile number is read from the first three characters of its number line.
            const int number = static_cast<int>(TextValue(input[i].substr(0, 3)));
            if (number == 99)
                break;
            const long first = static_cast<long>(i) + 2;  // the 1-based line of its weekday hours
            if (t == type && number >= 1 && number <= kProfileRows && line >= first && line < first + 3)
                return LineOf(number, static_cast<int>(line - first) + 1);
            // The three day lines are skipped even for numbers outside 1..12; the loop's ++i then
            // lands on the next number line or "99".
            i += 3;
        }
    }
    return 0;
}

int FirstInvalidLine(const ProfileDraft& d)
{
    // Scanning profile by profile and day by day returns the lowest invalid line.
    for (int p = 1; p <= kProfileRows; ++p) {
        if (!d.highlighted[static_cast<std::size_t>(p)])
            continue;
        for (int day = 1; day <= 3; ++day) {
            const int k = LineOf(p, day);
            if (!HourStringValid(d.lines[static_cast<std::size_t>(k)]))
                return k;
        }
    }
    return 0;
}

std::string InvalidLineText(const ProfileDraft& d, int line)
{
    // A line outside 1..36 is treated as holding nothing, so its message says the hours are empty.
    const std::string held = line >= 1 && line <= kProfileLines ? TrimBlanks(d.lines[static_cast<std::size_t>(line)]) : "";
    std::string name = ProfileLineName(line);
    // Capitalises the leading "the" of the line's name so it can open the sentence.
    name[0] = 'T';
    return name + (held.empty() ? std::string(" are empty.") : " hold \"" + held + "\".") + "  " + kProfileInvalidText;
}

namespace {

std::vector<std::string> HourTokens(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t a = text.find_first_not_of(' ', i);
        if (a == std::string_view::npos)
            break;
        const std::size_t b = std::min(text.find(' ', a), text.size());
        out.emplace_back(text.substr(a, b - a));
        i = b;
    }
    return out;
}

}  // namespace

ProfileHourLoss FirstHourLost(const ProfileDraft& d, int type, const ProjectGlobals& g)
{
    if (type != 6 && type != 7)
        return {};
    const DigitsRule keeps = OtherUnitsRoom(OtherUnitsField::ThermostatTemperature, g.UnitsFlag);
    // The day's stored hour string is the one the typed line is compared against, position by
    // position.
    const ProfileHoursTable& held = type == 6 ? g.CoolingStatProfileHours : g.HeatingStatProfileHours;
    for (int p = 1; p <= kProfileRows; ++p) {
        if (!d.highlighted[static_cast<std::size_t>(p)])
            continue;
        for (int day = 1; day <= 3; ++day) {
            const int k = LineOf(p, day);
            const std::vector<std::string> typed = HourTokens(d.lines[static_cast<std::size_t>(k)]);
            const std::vector<std::string> was = HourTokens(At(held, day, p));
            // Typed values beyond the stored string's count have nothing to match and are always
            // judged.
            for (std::size_t h = 0; h < typed.size(); ++h) {
                const double v = TextValue(typed[h]);
                // 0 and 99 are written as they stand.
                if (v == 0 || v == 99 || (h < was.size() && TextValue(was[h]) == v))
                    continue;
                // The first loss found in profile, day, hour order is returned, naming the line
                // and its 1-based hour.
                if (const auto loss = keeps(typed[h]))
                    return {k, DigitsLossMessage(ProfileLineName(k) + ", hour " + std::to_string(h + 1), typed[h],
                                                 *loss)};
            }
        }
    }
    return {};
}

void StoreProfiles(const ProfileDraft& d, int type, ProjectGlobals& g)
{
    // A type outside 1..7 stores nothing.
    if (type < 1 || type > 7)
        return;
    for (int p = 1; p <= kProfileRows; ++p) {
        if (!d.highlighted[static_cast<std::size_t>(p)])
            continue;
        // A stored row's names entry becomes the text of its own number.
        At(g.ProfileNames(type), p) = NumberText(p);
        for (int day = 1; day <= 3; ++day)
            At(g.ProfileHours(type), day, p) = d.lines[static_cast<std::size_t>(LineOf(p, day))];
    }
}

std::string ProfileCaption(int type, const ProjectGlobals& g)
{
    const std::string name = IndexFits(g.ProfileTypeNames, type) ? At(g.ProfileTypeNames, type) : "";
    // The type name is cut to 37 characters; a type without a name entry gives an empty name.
    return name.substr(0, 37) + " ...   " + g.ProjectTitle + " ...   Code = " + g.CodeCaption;
}

std::string ProfileTitle(int type, const ProjectGlobals& g)
{
    const std::string name = IndexFits(g.ProfileTypeNames, type) ? At(g.ProfileTypeNames, type) : "";
    // UnitsFlag 2 means Celsius; any other value shows Fahrenheit.
    if (type == 6 || type == 7)
        return name.substr(0, 37) + (g.UnitsFlag == 2 ? "   (deg.C)" : "   (deg.F)");
    return name;
}

}  // namespace korvelt
