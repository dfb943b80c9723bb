/*
 * Keeps the construction picker's rules apart from its window, working on the project globals and
 * reaching the zone editor only through ZoneEditorLink. LoadPickerRows fills PickerState's copies
 * from the wall or window library. PickRow writes a chosen id into the zone editor's working row
 * and into library column 0, and records in PickerState what it changed. UndoPick puts that record
 * back. At OK, StorePickerRows copies the edited value columns into the library, and FinishPicker
 * writes the door values and ends the active pick. BeginPickerOpening has to run before an
 * opening's first pick, so that Undo reverts only that opening's changes.
 */
#include "gui/libraries/wallwin_rules.h"

#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/project/zonelink.h"

namespace korvelt {

namespace {

// The zone editor's cells are written only for working rows 1..33; any other row number, such as
// 0, skips the write.
constexpr int kWorkingRows = 33;
constexpr int kMarkLimit = 13;  // used rows are marked only for ids 1..13
// The working-row column that takes the picked id: 1 for walls, 6 for windows.
constexpr int kSurfaceIdColumn = 1;
constexpr int kWindowIdColumn = 6;

// Also true for an empty text, since find_first_not_of finds nothing in it, so "" and "   " both
// count as blank.
bool Blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Maps picker column 0..6 to the kind's library table. Every column other than 0..5 falls to the
// cost table, so any column number still returns a table.
LibraryTexts& LibraryColumn(ProjectGlobals& g, PickKind kind, int column)
{
    const bool walls = kind == PickKind::Walls;
    switch (column) {
    case 0: return walls ? g.WallIds : g.WindowIds;
    case 1: return walls ? g.WallDescriptions : g.WindowDescriptions;
    case 2: return walls ? g.WallUFactors : g.WindowUFactors;
    case 3: return walls ? g.WallSolarAbs : g.WindowShgcs;
    case 4: return walls ? g.WallTimeLags : g.WindowEmissivities;
    case 5: return walls ? g.WallDecrements : g.WindowDaylightTrans;
    default: return walls ? g.WallCosts : g.WindowCosts;
    }
}

int WorkingRow(const ProjectGlobals& g, PickKind kind)
{
    return kind == PickKind::Walls ? g.CatalogPickWallRow : g.CatalogPickWindowRow;
}

int WorkingColumn(PickKind kind)
{
    return kind == PickKind::Walls ? kSurfaceIdColumn : kWindowIdColumn;
}

// The kind label and the id, as a Surface ID cell shows it ("Door  11").
std::string KindAndId(const ProjectGlobals& g, int id)
{
    const std::string label = IndexFits(g.SurfaceKindNames, id) ? g.SurfaceKindNames[static_cast<std::size_t>(id)] : "";
    return label + " " + NumberText(id);
}

bool WorkingRowFits(int row)
{
    return row >= 1 && row <= kWorkingRows;
}

}  // namespace

const char* const kPickerNote =
    "NOTES:  Drecrement Factors shown as zero will be derived during the execution mode.             Also, be aware "
    "that edits here will be used in all zones using the same wall No.";
const char* const kUndoText = "Wall id reverted to original";
const char* const kUndoTitle = "Wall id modified";

void BeginPickerOpening(PickerState& s)
{
    s.picked = false;
    s.pickedRow = 0;
    s.idBeforePick.clear();
    s.usedBefore.clear();
    s.doorPicked = false;
}

PickKind PickerKindOf(const ProjectGlobals& g)
{
    return g.CatalogPickKind == 2 ? PickKind::Windows : PickKind::Walls;
}

std::string& LibraryCell(ProjectGlobals& g, PickKind kind, int row, int column)
{
    return At(LibraryColumn(g, kind, column), row);
}

int& LibraryUsedFlag(ProjectGlobals& g, PickKind kind, int row)
{
    return At(kind == PickKind::Walls ? g.WallRowUsed : g.WindowRowUsed, row);
}

// Example: offset 3 and grid row 2 give library row 6. Offset 12 and grid row 20 give 33, which
// lies past 20 and yields 0.
int PickerLibraryRow(int offset, int gridRow)
{
    const int row = offset + gridRow + 1;
    return row >= 1 && row <= kPickerLibraryRows ? row : 0;
}

std::vector<int> LoadPickerRows(const ProjectGlobals& cg, PickKind kind, PickerState& s)
{
    ProjectGlobals& g = const_cast<ProjectGlobals&>(cg);  // read only: the accessors take non-const tables
    // Rows of another kind or an earlier opening never show.
    s.copies.fill(PickerRowTexts{});
    // Copies all seven columns of library row i. A blank id is shown as the row's number, so row 5
    // with id "  " reads "5".
    auto copyRow = [&](int i) {
        for (int c = 0; c < kPickerColumns; ++c)
            s.copies[i][static_cast<std::size_t>(c)] = LibraryCell(g, kind, i, c);
        if (Blank(s.copies[i][0]))
            s.copies[i][0] = NumberText(i);
    };

    // Filled rows run from 1 up to the first row whose description is empty. If row 1 is empty,
    // filledRowCount stays 0 and this loop copies nothing.
    s.filledRowCount = 0;
    for (int i = 1; i <= kPickerLibraryRows; ++i) {
        if (LibraryCell(g, kind, i, 1).empty())
            break;
        copyRow(i);
        s.filledRowCount = i;
    }

    std::vector<int> marked;
    if (At(g.ZoneFileStaleB, static_cast<int>(kind)) != 1)
        return marked;
    // Windows skip unused rows before the blank-id check, so an unused window row with a blank id
    // does not end the scan. For walls, the first blank id stops the scan even when that row is
    // unused. Each used row is copied, so used rows past the filled ones get texts too.
    for (int i = 1; i <= kPickerLibraryRows; ++i) {
        const bool used = LibraryUsedFlag(g, kind, i) == 1;
        if (kind == PickKind::Windows && !used)
            continue;
        if (Blank(LibraryCell(g, kind, i, 0)))
            break;
        if (!used)
            continue;
        copyRow(i);
        // The id text rounded to a whole number, so "3.6" gives 4. A row is marked only when this
        // number lies in 1..13 and the row was not the one reverted.
        const int idNumber = RoundToInt(TextValue(LibraryCell(g, kind, i, 0)));
        // The row reverted by the last Undo stays unmarked.
        const bool reverted = g.CatalogPickUndone == 1 && idNumber - 1 == g.CatalogPickUndoneRow;
        if (idNumber >= 1 && idNumber <= kMarkLimit && !reverted)
            marked.push_back(i);
    }
    return marked;
}

bool PickerRowShown(const ProjectGlobals& cg, PickKind kind, const PickerState& s, int libraryRow)
{
    // Rows up to filledRowCount show. A later row shows only while its used flag is 1 and its
    // copied id is non-empty.
    if (libraryRow < 1 || libraryRow > kPickerLibraryRows)
        return false;
    if (libraryRow <= s.filledRowCount)
        return true;
    ProjectGlobals& g = const_cast<ProjectGlobals&>(cg);
    return LibraryUsedFlag(g, kind, libraryRow) == 1 && !s.copies[libraryRow][0].empty();
}

bool PickRow(ProjectGlobals& g, PickKind kind, PickerState& s, ZoneEditorLink& zone, int gridRow, int libraryRow,
             const std::string& caption, const PickerRowTexts& cells)
{
    // The grid row and the cleared Undo mark are recorded even when the pick is refused below, so
    // a later Undo starts from this grid row.
    g.CatalogPickGridRow = gridRow;
    g.CatalogPickUndone = 0;
    g.CatalogPickUndoneRow = 0;
    if (Blank(caption) || libraryRow < 1 || libraryRow > kPickerLibraryRows)
        return false;

    // The caption's number, for example "11" gives 11. For walls it also decides the door case
    // below.
    const int n = RoundToInt(TextValue(caption));
    const int row = WorkingRow(g, kind);
    const int column = WorkingColumn(kind);
    // Only the first pick of an opening records the working row and its id text, so Undo returns
    // to the state before all of the opening's picks, not just before the last one.
    if (!s.picked) {
        s.picked = true;
        s.pickedRow = row;
        s.idBeforePick = WorkingRowFits(row) ? zone.workingCell(row, column) : std::string();
    }
    // A library row's used flag is recorded only at its first pick, so the saved value is the one
    // from before any pick of this opening.
    bool recorded = false;
    for (const auto& [r, flag] : s.usedBefore)
        recorded = recorded || r == libraryRow;
    if (!recorded)
        s.usedBefore.emplace_back(libraryRow, LibraryUsedFlag(g, kind, libraryRow));

    // CatalogPickActive holds the kind (1 or 2) while a pick is in effect. UndoPick does nothing
    // when it is 0, and FinishPicker resets it to 0.
    g.CatalogPickActive = static_cast<int>(kind);
    LibraryUsedFlag(g, kind, libraryRow) = 1;
    // A menu opening without a clicked box has no working row to write.
    if (WorkingRowFits(row))
        zone.setWorkingCell(row, column, kind == PickKind::Walls ? KindAndId(g, n) : NumberText(n));

    // The row's cells reach the library at OK, checked (StorePickerRows):
    // a pick never stores a value OK would refuse.
    (void)cells;
    LibraryCell(g, kind, libraryRow, 0) = caption;
    // Picking library row 11 marks it edited, so StorePickerRows writes its grid values at OK.
    if (libraryRow == kDoorId)
        At(g.CatalogPickRowEdited, kDoorId) = 1;
    // Set afresh by each pick, so only the last pick decides whether FinishPicker writes the door
    // values. For windows it is false.
    s.doorPicked = kind == PickKind::Walls && n == kDoorId;
    return true;
}

void UndoPick(ProjectGlobals& g, PickKind kind, PickerState& s, ZoneEditorLink& zone)
{
    // The Undo mark is set even when nothing is reverted. LoadPickerRows reads it to leave one row
    // unmarked, and the next PickRow clears it.
    g.CatalogPickUndoneRow = g.CatalogPickGridRow;
    g.CatalogPickUndone = 1;
    if (g.CatalogPickActive == 0 || !s.picked)
        return;
    if (WorkingRowFits(s.pickedRow))
        zone.setWorkingCell(s.pickedRow, WorkingColumn(kind), s.idBeforePick);
    // Only the flags the picks raised go back; a row used elsewhere stays used.
    for (const auto& [row, flag] : s.usedBefore)
        LibraryUsedFlag(g, kind, row) = flag;
    // The picks are forgotten once reverted, so a second Undo finds picked false and returns right
    // after setting the mark.
    BeginPickerOpening(s);
}

std::vector<int> EditedRowsWithoutId(ProjectGlobals& g, PickKind kind)
{
    std::vector<int> rows;
    // The edited-flag table is shared by both kinds, so a row counts here when it is flagged and
    // this kind's id is empty or blank.
    for (int i = 1; i <= kPickerLibraryRows; ++i)
        if (At(g.CatalogPickRowEdited, i) == 1 && Blank(LibraryCell(g, kind, i, 0)))
            rows.push_back(i);
    return rows;
}

void StorePickerRows(ProjectGlobals& g, PickKind kind, const PickerState& s)
{
    // Ids in column 0 are left alone; columns 1..6 come from the copies. Each row's edited flag is
    // cleared as the row is written, so a second call writes nothing.
    for (int i = 1; i <= kPickerLibraryRows; ++i) {
        if (At(g.CatalogPickRowEdited, i) != 1)
            continue;
        for (int c = 1; c < kPickerColumns; ++c)
            LibraryCell(g, kind, i, c) = s.copies[i][static_cast<std::size_t>(c)];
        At(g.CatalogPickRowEdited, i) = 0;
        (kind == PickKind::Walls ? g.WallLibraryEdited : g.WindowLibraryEdited) = 1;
    }
}

void FinishPicker(ProjectGlobals& g, PickKind kind, const PickerState& s, ZoneEditorLink& zone)
{
    // The door values go to the surface the door was picked for.
    if (kind == PickKind::Walls && s.picked && s.doorPicked && WorkingRowFits(s.pickedRow)) {
        const auto door = PickerDoorRow(g.UnitsFlag);
        // Writes zone columns 1..14 from the door texts; index 0 of the array is not used.
        for (int c = 1; c <= 14; ++c)
            zone.setWorkingCell(s.pickedRow, c, door[static_cast<std::size_t>(c)]);
    }
    g.CatalogPickActive = 0;
}

// Only elements 2, 12 and 13 change with the units: units flag 2 selects the first text of each
// pair.
std::array<std::string, 15> PickerDoorRow(int unitsFlag)
{
    const bool si = unitsFlag == 2;
    return {"",       "Door  11",    si ? " 2 " : " 21 ", " 90 ", " 2 Conc.", "N0. N0. N0.", " 1 ", "  0 ",
            " 90 ",   "B  ",         " 0 ",              " 0 ",  si ? " 1.4 " : " 4.5 ", si ? " 2.3 " : " 7.4 ",
            " 0 "};
}

// Columns 2 and 6 name their units by the units flag, where 2 selects the metric wording. Columns
// 3..5 are named by kind.
std::string PickerHeading(PickKind kind, int column, int unitsFlag)
{
    const bool walls = kind == PickKind::Walls;
    const bool si = unitsFlag == 2;
    switch (column) {
    case 0: return "ID #";
    case 1: return "Description";
    case 2: return si ? "U-Factor (Watt/sq.m.C)" : "U-Factor (Btu/sq.ft.F)";
    case 3: return walls ? "Solar Abs." : "SHGC";
    case 4: return walls ? "Time Lag" : "Emissivity";
    case 5: return walls ? "Decr. Fac." : "Visible Trans";
    default: return si ? "Installed Cost ($/sq.m.)" : "Installed Cost ($/sq.ft.)";
    }
}

std::string PickerCaption(PickKind kind, const ProjectGlobals& g)
{
    return std::string(kind == PickKind::Walls ? "WALL PROPERTIES" : "WINDOW PROPERTIES") + " -- " +
           g.ProjectFilePath;
}

std::string PickerQuestion(PickKind kind)
{
    return std::string("The ") + (kind == PickKind::Walls ? "wall" : "window") +
           " data you have just edited are not selected.  Save the new data before leaving?";
}

std::string PickerQuestionTitle(PickKind kind)
{
    return std::string("Select ") + (kind == PickKind::Walls ? "wall" : "window") + " ID";
}

}  // namespace korvelt
