#pragma once
// The schedule profile editor without its window: lines and rows, the keys
// its value boxes take, the test of an hour string, and what OK stores.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kProfileRows = 12;  // profiles 1..12
inline constexpr int kProfileLines = 36; // three day types per profile
inline constexpr int kHoursPerDay = 24;

// Line k (1..36) belongs to profile (k + 2) / 3 and day type (k + 2) mod 3 + 1.
int ProfileOfLine(int line);
int DayOfLine(int line);
int LineOf(int profile, int day);

// Zone editor field of a profile type (1..7): 6, 8, 14, 16, 17, 18, 19.
int ProfileZoneField(int type);

// Text that may be pasted into a value box: digits, "." and blanks.
bool ProfileTextAllowed(std::string_view text);
// Exactly 24 blank-separated numbers of digits and "." (any spacing).
bool HourStringValid(std::string_view text);

// The texts of the 36 value boxes and which rows are highlighted.
struct ProfileDraft {
    std::array<std::string, kProfileLines + 1> lines;    // 1..36
    std::array<bool, kProfileRows + 1> highlighted{};   // 1..12
};

// Every blank-separated value of an hour string is a number the project
// reader takes ("1.2.3" counts as a value above, but Open refuses it).
bool HourStringReadable(std::string_view text);
// "the Saturday hours of profile 6": how a message names line k.
std::string ProfileLineName(int line);

// The editor's line (1..36) whose hours line `line` (1..) of the engine's
// input holds, for profiles of `type`; 0 when it holds none of them.
int ProfileLineOfInput(const std::vector<std::string>& input, int line, int type);

// The first line of a highlighted row that is not a valid hour string, or
// 0 when every row to be stored is sound. Nothing is stored by the check.
int FirstInvalidLine(const ProfileDraft& d);
// The refusal of a line FirstInvalidLine found: the line named, with what it holds.
std::string InvalidLineText(const ProfileDraft& d, int line);

// A thermostat hour (types 6 and 7) of a row to be stored, typed since the
// project's tables held another value in its place, that a save in the
// other units would not bring back: its line (0 when there is none) and
// the refusal naming it and the text that would come back.
struct ProfileHourLoss {
    int line = 0;
    std::string message;
};
ProfileHourLoss FirstHourLost(const ProfileDraft& d, int type, const ProjectGlobals& g);

// OK's store: every highlighted row's names entry and three hour strings.
void StoreProfiles(const ProfileDraft& d, int type, ProjectGlobals& g);

// The window caption and the type title (thermostat titles carry the unit).
std::string ProfileCaption(int type, const ProjectGlobals& g);
std::string ProfileTitle(int type, const ProjectGlobals& g);

extern const char* const kProfileInvalidTitle;
extern const char* const kProfileInvalidText;
extern const char* const kProfileUnselectedTitle;
extern const char* const kProfileUnselectedText;
extern const char* const kTimeOfDayHeader;
extern const char* const kProfileHint;

}  // namespace korvelt
