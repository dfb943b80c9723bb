#pragma once
// The construction picker without its window: which library rows it shows,
// which keys and pasted texts its cells take, what a pick writes into the
// zone editor's working row and the library, what Undo puts back, and what
// OK stores. The zone editor is reached only through ZoneEditorLink.
#include "gui/base/table.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvelt {

struct ProjectGlobals;
class ZoneEditorLink;

inline constexpr int kPickerGridRows = 21;     // grid rows 0..20
inline constexpr int kPickerLibraryRows = 20;  // library rows 1..20 are shown and edited
inline constexpr int kPickerCopyRows = 30;     // the window's copies, rows 0..30
inline constexpr int kPickerColumns = 7;       // 0 id, 1 Des, 2 UF, 3 Absp, 4 lag, 5 decr, 6 cost
inline constexpr int kPickerLastScroll = 12;
inline constexpr int kDoorId = 11;

enum class PickKind { Walls = 1, Windows = 2 };

using PickerRowTexts = std::array<std::string, kPickerColumns>;

// What the window keeps from one opening to the next.
struct PickerState {
    CheckedTable<PickerRowTexts, 0, kPickerCopyRows> copies{};
    int filledRowCount = 0;
    int focusColumn = 0;  // 1..6 once a cell had the focus
    int focusRow = 0;
    std::string copiedText;

    // What the picks of this opening changed, for Undo.
    bool picked = false;
    int pickedRow = 0;           // working row the picks wrote
    std::string idBeforePick;    // its id text before the first pick
    std::vector<std::pair<int, int>> usedBefore;  // (library row, flag before the pick)
    bool doorPicked = false;
};

// Forgets the picks of an earlier opening.
void BeginPickerOpening(PickerState& s);

PickKind PickerKindOf(const ProjectGlobals& g);

// The library of a kind: column 0 id, 1 description, 2..6 the values.
std::string& LibraryCell(ProjectGlobals& g, PickKind kind, int row, int column);
int& LibraryUsedFlag(ProjectGlobals& g, PickKind kind, int row);

// The library row grid row r shows at a scroll offset; 0 when it would
// lie past the rows the picker edits.
int PickerLibraryRow(int offset, int gridRow);

// LoadData: copies the library rows 1..20 up to the first without a
// description (an empty id shows as the row's number) and returns the rows
// in use to mark. Rows beyond the filled ones show only when marked.
std::vector<int> LoadPickerRows(const ProjectGlobals& g, PickKind kind, PickerState& s);

// Whether grid rows show library row L after a scroll (in use, or filled).
bool PickerRowShown(const ProjectGlobals& g, PickKind kind, const PickerState& s, int libraryRow);

// A pick of grid row r showing library row L with the given id caption:
// the working row gets the id, the library row the id and the grid texts,
// the used flag is set. Returns false when nothing was picked.
bool PickRow(ProjectGlobals& g, PickKind kind, PickerState& s, ZoneEditorLink& zone, int gridRow, int libraryRow,
             const std::string& caption, const PickerRowTexts& cells);

// Undo: the working row's id and the used flags the picks set go back to
// what they were before the first pick of this opening.
void UndoPick(ProjectGlobals& g, PickKind kind, PickerState& s, ZoneEditorLink& zone);

// Edited library rows 1..20 that have no id (OK asks about each).
std::vector<int> EditedRowsWithoutId(ProjectGlobals& g, PickKind kind);
// OK: the six value texts of every edited row into the library (ids are
// not written); the edited flags are cleared, and a row written marks the
// library edited (WallLibraryEdited or WindowLibraryEdited).
void StorePickerRows(ProjectGlobals& g, PickKind kind, const PickerState& s);
// After the store: a door picked for a surface fills that working row with
// the door values; no pick is active any more.
void FinishPicker(ProjectGlobals& g, PickKind kind, const PickerState& s, ZoneEditorLink& zone);

// The 14 texts (index = zone column 1..14) a picked door gets.
std::array<std::string, 15> PickerDoorRow(int unitsFlag);

std::string PickerHeading(PickKind kind, int column, int unitsFlag);
std::string PickerCaption(PickKind kind, const ProjectGlobals& g);
std::string PickerQuestion(PickKind kind);
std::string PickerQuestionTitle(PickKind kind);
extern const char* const kPickerNote;
extern const char* const kUndoText;
extern const char* const kUndoTitle;

}  // namespace korvelt
