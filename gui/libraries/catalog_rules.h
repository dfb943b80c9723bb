#pragma once
// The construction catalog without its window: which rows it shows for a
// kind, where they come from (the project library or the code defaults of
// the climate zone), what OK stores, and which keys its boxes take.
#include "gui/project/outcome.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kCatalogGridRows = 20;   // box rows 0..19
inline constexpr int kCatalogRows = 31;       // working rows 1..31
inline constexpr int kCatalogStoredRows = 20; // library rows the catalog owns
inline constexpr int kCatalogColumns = 7;     // id, Des, UF, Absp, lag, decr, cost
inline constexpr int kCatalogLastScroll = 12; // scroll values 1..12

enum class CatalogKind { Walls = 1, Windows = 2 };

struct CatalogRow {
    std::array<std::string, kCatalogColumns> field;
    bool empty() const { return field[0].empty(); }
};

// Rows 1..31; row 0 is unused.
struct CatalogTable {
    std::array<CatalogRow, kCatalogRows + 1> rows;
    // Row r, or an empty scratch row when r lies outside 1..31.
    CatalogRow& row(int r);
    const CatalogRow& row(int r) const;
    int filledRows() const;  // rows before the first empty id
};

// 1 Nonresidential, 2 Residential (types 24, 33), 3 Semiheated (type 39).
int BuildingCategory(int buildingType);
const char* CategoryName(int category);

// True when the energy code, the building type or the climate zone is not
// yet chosen; nothing may be read until they are.
bool CatalogSpecsMissing(const ProjectGlobals& g);
extern const char* const kMissingSpecsTitle;
extern const char* const kMissingSpecsText;

// The kind's library rows 1..20 that hold an id or a description, each in
// its own row; rows past 20 are empty.
CatalogTable LibraryCatalogRows(const ProjectGlobals& g, CatalogKind kind);

// The code defaults of the project's climate zone, energy code and
// category for the kind, and the header's answer ("Yes"/"No") to whether
// they apply to the energy code. On failure the table is left as it was.
Outcome ReadCatalogDefaults(const ProjectGlobals& g, CatalogKind kind, CatalogTable& table,
                            std::string& headerMatch);

// OK: working rows 1..20 into the library, row by row; a row the table
// leaves empty is emptied in the library too (no row of an earlier, longer
// table stays behind), unless the row is in use.
void StoreCatalog(const CatalogTable& table, CatalogKind kind, ProjectGlobals& g);

// The first of rows 1..20 whose ID # is not its row number, or 0. A row's
// id is its number: the surfaces name the row by it, and Open puts the row
// back where its id says.
int RenumberedCatalogRow(const CatalogTable& table);
std::string RenumberedRowText(const CatalogTable& table, CatalogKind kind, int row);

// The first of rows 1..20 that is in use (the project keeps it for the
// surfaces that name it) and whose ID # the table leaves empty, or 0: such
// a row is neither removed nor stored, so OK refuses it, naming the row.
int EmptiedRowInUse(const CatalogTable& table, CatalogKind kind, const ProjectGlobals& g);
std::string EmptiedRowInUseText(const CatalogTable& table, CatalogKind kind, int row);

// The rule of the reader for the field column `column` feeds (the id is a
// whole number, the description no number) and how a message names it.
bool CatalogColumnTakes(int column, std::string_view text);
std::string CatalogColumnName(CatalogKind kind, int column);

// The catalog row and column a line of the engine's input comes from
// ("Window library, row 3, the SHGC column"), or "" for a line outside
// this kind's block. The block holds the rows in use (`used`), in row
// order, one line per column.
std::string CatalogInputPlace(const std::vector<std::string>& input, int line, CatalogKind kind,
                              const ProjectGlobals& g);

// The columns the engine reads after a row's label hold this many
// characters of a value, as the value is kept (blanks in front count).
inline constexpr std::size_t kCatalogFieldWidth = 10;

// Why OK cannot store the text of column `column` of row `row` as typed,
// as a message naming the row and column and quoting the text; "" when it
// can. `held` is what the library holds in that cell. The number columns
// take a text the reader takes, that fits the field and is not negative
// (no column holds a negative value); a text other than the one held must
// be plain digits with at most one point, as the other windows' number
// boxes are. A number emptied in a row that keeps its id (`rowHasId`) is
// refused too, since the run reads a blank as no value given.
std::string CatalogCellRefusal(CatalogKind kind, int row, int column, std::string_view text, std::string_view held,
                               bool rowHasId);

// The first working row grid row 0 shows at scroll value v (1..12).
int CatalogOffset(int scrollValue);

std::string CatalogCaption(CatalogKind kind, const ProjectGlobals& g);
std::string CatalogHeading(CatalogKind kind, int column, int unitsFlag);
std::string CatalogSavedText(CatalogKind kind);
std::string CatalogReloadWarning(CatalogKind kind);
extern const char* const kCatalogSavedTitle;
extern const char* const kCatalogReloadTitle;
extern const char* const kCatalogCancelTitle;
extern const char* const kCatalogCancelText;
extern const char* const kCatalogDecrementNote;

}  // namespace korvelt
