#pragma once
// What the project-information window edits, checked and stored without any
// window: its fourteen boxes are the fourteen project-information lines.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kProjectBoxes = 14;  // boxes 0..13

struct ProjectInfoDraft {
    std::array<std::string, kProjectBoxes> boxes;
};

struct ProjectInfoProblem {
    std::string message;
    std::string title;
    int box = -1;
};

// Brings the project lines up to date before they are shown: the chosen
// code's name. A new sketch's rotation and floor area reached the lines when
// the sketch was converted; a value typed here since is the project's.
void RefreshProjectRecord(ProjectGlobals& g);
ProjectInfoDraft LoadProjectInfo(const ProjectGlobals& g);
// The engine reads a value from the 10 columns after its label.
inline constexpr std::size_t kProjectFieldWidth = 10;

// The evaluation year must end in a digit, a week has at most 7 days, and
// the boxes from rotation to holidays each hold one number that fits its
// field, not negative but for the rotation; one of them may be empty only
// when it was empty in stored too (the values in the tables when the
// window opened). A floor area is kept as typed, whatever a save in the
// other units makes of it: that save names what it rounds.
std::optional<ProjectInfoProblem> CheckProjectInfo(const ProjectInfoDraft& d,
                                                   const ProjectInfoDraft* stored = nullptr);
// ProjectRecord(0..13) and the project title from the boxes.
void StoreProjectInfo(const ProjectInfoDraft& d, ProjectGlobals& g);

// Marks the floor area typed when the Floor Area box about to be stored
// differs from the project's line (an emptied box or 0 clears the mark).
void NoteTypedFloorArea(const std::string& box, ProjectGlobals& g);

// The answer of the key rule for one key typed into box `box`.
enum class ProjectKey {
    Pass,
    BuildingTypeBox,  // box 0: chosen from the menu, never typed
    CodeBox,          // box 13: display only
};
// The type box takes no key, with a file or without: it is chosen from the
// menu. Every other key reaches its box as typed: OK judges the number
// boxes whole, naming the box (a dropped key would join the digits around
// it). The climate zone box is read-only: its keys go nowhere.
ProjectKey ProjectInfoKey(int box, const std::string& text, int key);
// The message of a refused key ("" for Pass), and its title.
std::string ProjectKeyMessage(ProjectKey k);
std::string ProjectKeyTitle(ProjectKey k);

// The building-type names of the Building Type menu, 1..40.
const char* BuildingTypeMenuName(int type);

}  // namespace korvelt
