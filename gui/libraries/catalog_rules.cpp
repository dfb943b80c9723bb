/*
 * Holds the catalog's rules apart from its window. It reads the project's wall or window library
 * into a working table, or reads the code defaults through a scratch set of globals so the project
 * stays untouched. It stores the table back, and checks ids, emptied rows in use and each cell's
 * text before OK stores anything. LibraryFields maps the seven table columns to the seven library
 * arrays of a kind, so reading, storing, column names and headings all share one column order. The
 * rest builds the catalog's message texts, headings and caption.
 */
#include "gui/libraries/catalog_rules.h"

#include "gui/base/fileerror.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/numberfield.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <exception>

namespace korvelt {

const char* const kMissingSpecsTitle = "Missing specifications.";
const char* const kMissingSpecsText =
    "Energy code, building type, and climate (city) must all be specified\r"
    "before the available catalog components can be determined.";
const char* const kCatalogSavedTitle = "Properties Database Kept";
const char* const kCatalogReloadTitle = "Caution! Properties Database Replacement Warning!";
const char* const kCatalogCancelTitle = "Returning to previous Table values.";
const char* const kCatalogCancelText = "Any newly edited data in table are not being saved.";
const char* const kCatalogDecrementNote =
    "NOTE:  Drecrement Factors shown as zero will be derived later in the execution run.";

namespace {

using Fields = std::array<LibraryTexts*, kCatalogColumns>;

// Column c of a table maps to element c of the result: 0 id, 1 description, 2 U-factor, then the
// kind's own columns, 6 cost. The pointers point into g, so they stay valid only while g does.
Fields LibraryFields(ProjectGlobals& g, CatalogKind kind)
{
    if (kind == CatalogKind::Windows)
        return {&g.WindowIds, &g.WindowDescriptions, &g.WindowUFactors, &g.WindowShgcs,
                &g.WindowEmissivities, &g.WindowDaylightTrans, &g.WindowCosts};
    return {&g.WallIds, &g.WallDescriptions, &g.WallUFactors, &g.WallSolarAbs,
            &g.WallTimeLags, &g.WallDecrements, &g.WallCosts};
}

}  // namespace

CatalogRow& CatalogTable::row(int r)
{
    // A row outside 1..31 gets a freshly reset scratch row, so writes to it are lost and reads see
    // it empty. Each such call clears it again, even for a reference handed out earlier on the
    // same thread.
    static thread_local CatalogRow scratch;
    if (r < 1 || r > kCatalogRows) {
        scratch = CatalogRow{};
        return scratch;
    }
    return rows[static_cast<std::size_t>(r)];
}

const CatalogRow& CatalogTable::row(int r) const
{
    // Casts away const to share the bounds check; the only write it can cause is the reset of the
    // scratch row.
    return const_cast<CatalogTable*>(this)->row(r);
}

// Stops at the first row whose id string is empty. With ids in rows 1..5 and 7, it gives 5.
int CatalogTable::filledRows() const
{
    int n = 0;
    while (n < kCatalogRows && !row(n + 1).empty())
        ++n;
    return n;
}

// Building type 24 or 33 gives 2, 39 gives 3, and any other, 0 included, gives 1.
int BuildingCategory(int buildingType)
{
    if (buildingType == 24 || buildingType == 33)
        return 2;
    return buildingType == 39 ? 3 : 1;
}

const char* CategoryName(int category)
{
    switch (category) {
    case 2: return "Residential";
    case 3: return "Semiheated";
    default: return "Nonresidential";
    }
}

// Zero building type or energy code and an empty climate zone all count as not chosen.
bool CatalogSpecsMissing(const ProjectGlobals& g)
{
    return g.ClimateZone.empty() || g.BuildingType == 0 || g.EnergyCode == 0;
}

CatalogTable LibraryCatalogRows(const ProjectGlobals& g, CatalogKind kind)
{
    // The cast only lets LibraryFields be shared; the arrays are only read here.
    const Fields f = LibraryFields(const_cast<ProjectGlobals&>(g), kind);
    CatalogTable t;
    // Every row the library holds, also past a gap: a file keeps only the
    // rows in use, so row 17 may follow an empty row 16.
    for (int r = 1; r <= kCatalogStoredRows; ++r) {
        // A row is kept when its id or its description is non-empty, and it is copied into the
        // same row number. Rows 21..31 stay empty.
        if (At(*f[1], r).empty() && At(*f[0], r).empty())
            continue;
        for (int c = 0; c < kCatalogColumns; ++c)
            t.row(r).field[static_cast<std::size_t>(c)] = At(*f[static_cast<std::size_t>(c)], r);
    }
    return t;
}

Outcome ReadCatalogDefaults(const ProjectGlobals& g, CatalogKind kind, CatalogTable& table,
                            std::string& headerMatch)
{
    // The shared loader fills both libraries of a set of tables; give it a
    // scratch set so that the project's libraries stay as they are until OK.
    auto scratch = MakeStartupGlobals();
    // Only the settings that choose the defaults file and its units are copied in; the scratch
    // set's libraries start as MakeStartupGlobals leaves them.
    scratch->ClimateZone = g.ClimateZone;
    scratch->EnergyCode = g.EnergyCode;
    scratch->BuildingType = g.BuildingType;
    scratch->UnitsFlag = g.UnitsFlag;
    scratch->UnitsIndex = g.UnitsIndex;
    // The path is taken before the load so either failure message can name the file.
    const std::filesystem::path path = EnvelopeDefaultsPath(*scratch);
    try {
        LoadEnvelopeDefaults(*scratch);
    } catch (const FileError& e) {
        CloseChannel(2);
        return Outcome::Failure("The construction defaults " + path.string() + " could not be read: " +
                                    FileErrorReason(e.number()) + ".",
                                e.number());
    } catch (const std::exception&) {
        CloseChannel(2);
        return Outcome::Failure("The construction defaults " + path.string() + " are damaged.");
    }
    const Fields f = LibraryFields(*scratch, kind);
    CatalogTable fresh;
    // Unlike LibraryCatalogRows, this stops at the first row without a description. The id is set
    // to the row number, so a default table always passes RenumberedCatalogRow.
    for (int r = 1; r <= kCatalogStoredRows; ++r) {
        if (At(*f[1], r).empty())
            break;
        CatalogRow& row = fresh.row(r);
        row.field[0] = NumberText(r);
        for (int c = 1; c < kCatalogColumns; ++c)
            row.field[static_cast<std::size_t>(c)] = At(*f[static_cast<std::size_t>(c)], r);
    }
    // The caller's table is replaced only here, after a load without failure; both failure returns
    // leave it as it was.
    table = fresh;
    // The header answer is taken from element 1 of the scratch set's ZoneEconomizer.
    headerMatch = At(scratch->ZoneEconomizer, 1);
    return Outcome::Success();
}

void StoreCatalog(const CatalogTable& table, CatalogKind kind, ProjectGlobals& g)
{
    const Fields f = LibraryFields(g, kind);
    const auto& used = kind == CatalogKind::Windows ? g.WindowRowUsed : g.WallRowUsed;
    for (int r = 1; r <= kCatalogStoredRows; ++r) {
        // A surface still refers to a row in use: emptying it would leave
        // the surface without a construction.
        if (table.row(r).empty() && At(used, r) == 1)
            continue;
        // A row that is not skipped is written in all seven fields, so an emptied row no surface
        // uses is blanked field by field. Only rows 1..20 are stored; working rows 21..31 never
        // reach the library.
        for (int c = 0; c < kCatalogColumns; ++c)
            At(*f[static_cast<std::size_t>(c)], r) = table.row(r).field[static_cast<std::size_t>(c)];
    }
    // The library is the user's now: no later step loads the defaults over it.
    g.EnvelopeDefaultsLoaded = 1;
}

int RenumberedCatalogRow(const CatalogTable& table)
{
    // Rows with a blank id are skipped. A row 3 whose id reads 4 returns 3.
    for (int r = 1; r <= kCatalogStoredRows; ++r) {
        const std::string& id = table.row(r).field[0];
        if (!TrimBlanks(id).empty() && TextValue(id) != r)
            return r;
    }
    return 0;
}

std::string RenumberedRowText(const CatalogTable& table, CatalogKind kind, int row)
{
    const std::string n = std::to_string(row);
    return std::string(kind == CatalogKind::Windows ? "Window library" : "Wall and roof library") + ", row " + n +
           ": its ID # is " + TrimBlanks(table.row(row).field[0]) +
           ", but a row's ID # is its row number, by which the zone surfaces name it.  Type " + n +
           ", or empty the ID # of a row no surface uses to remove it.  Nothing was stored.";
}

int EmptiedRowInUse(const CatalogTable& table, CatalogKind kind, const ProjectGlobals& g)
{
    const auto& used = kind == CatalogKind::Windows ? g.WindowRowUsed : g.WallRowUsed;
    // Here an id of blanks alone counts as empty. CatalogRow::empty, which StoreCatalog uses,
    // needs the id string to be empty.
    for (int r = 1; r <= kCatalogStoredRows; ++r)
        if (At(used, r) == 1 && TrimBlanks(table.row(r).field[0]).empty())
            return r;
    return 0;
}

std::string EmptiedRowInUseText(const CatalogTable& table, CatalogKind kind, int row)
{
    const std::string n = std::to_string(row);
    // Set when every field after the id is blank; it picks both the wording of the row's state and
    // whether the values must be typed back as well.
    bool whole = true;
    for (int c = 1; c < kCatalogColumns; ++c)
        whole = whole && TrimBlanks(table.row(row).field[static_cast<std::size_t>(c)]).empty();
    return std::string(kind == CatalogKind::Windows ? "Window library" : "Wall and roof library") + ", row " + n +
           (whole ? " is empty" : ": its ID # is empty") +
           ", but the row is in use: zone surfaces name it by its ID #, and the project keeps it for them.  Type " +
           n + " into its ID #" + (whole ? " and its values back" : "") +
           ", or press Cancel to keep the row as it was.  Nothing was stored.";
}

// The description takes any text, the id must read as a whole number, and the other five must read
// as real numbers.
bool CatalogColumnTakes(int column, std::string_view text)
{
    if (column == 1)
        return true;
    return column == 0 ? WholeFieldTakes(text) : RealFieldTakes(text);
}

std::string CatalogColumnName(CatalogKind kind, int column)
{
    // Same order as LibraryFields and CatalogHeading.
    static const char* const walls[] = {"ID #", "Description", "U-Factor", "Solar Absorption Coeff.",
                                        "Time Lag", "Decrement Factor", "Installed Cost"};
    static const char* const windows[] = {"ID #", "Description", "U-Factor", "SHGC", "Emissivity",
                                          "Visible Trans.", "Installed Cost"};
    if (column < 0 || column >= kCatalogColumns)
        return {};
    return (kind == CatalogKind::Walls ? walls : windows)[column];
}

std::string CatalogInputPlace(const std::vector<std::string>& input, int line, CatalogKind kind,
                              const ProjectGlobals& g)
{
    const bool windows = kind == CatalogKind::Windows;
    const char* heading = windows ? "WINDOW PROPERTIES" : "WALL AND ROOF PROPERTIES";
    const auto h = std::find_if(input.begin(), input.end(),
                                [heading](const std::string& l) { return l.rfind(heading, 0) == 0; });
    const long offset = line - 2 - static_cast<long>(h - input.begin());
    if (h == input.end() || offset < 0)
        return {};
    const auto& used = windows ? g.WindowRowUsed : g.WallRowUsed;
    long block = offset / kCatalogColumns;
    // Walks only the rows in use, counting block down. The row reached when the count is spent is
    // the one the line belongs to.
    for (int r = 1; r <= kLibraryRows; ++r) {
        if (At(used, r) != 1 || block-- > 0)
            continue;
        return std::string(windows ? "Window library" : "Wall and roof library") + ", row " + std::to_string(r) +
               ", the " + CatalogColumnName(kind, static_cast<int>(offset % kCatalogColumns)) + " column";
    }
    return {};
}

std::string CatalogCellRefusal(CatalogKind kind, int row, int column, std::string_view text, std::string_view held,
                               bool rowHasId)
{
    // The description and columns outside 0..6 are never refused.
    if (column == 1 || column < 0 || column >= kCatalogColumns)
        return {};
    const std::string name = "The " + CatalogColumnName(kind, column) + " of row " + std::to_string(row);
    const std::string quoted = "\"" + TrimBlanks(text) + "\"";
    const std::string notNumber =
        name + " holds " + quoted + ", which is not a number this box can hold.  Please correct it; nothing was stored.";
    if (!CatalogColumnTakes(column, text))
        return notNumber;
    // The id only has to read as a whole number; width, sign and form are checked for the number
    // columns alone.
    if (column == 0)
        return {};
    // Trailing blanks are not counted but leading ones are: "  12.345678" is 11 characters and is
    // refused against a width of 10.
    std::size_t used = text.size();
    while (used > 0 && text[used - 1] == ' ')
        --used;
    if (used > kCatalogFieldWidth)
        return name + " holds " + quoted + ", " + std::to_string(used) + " characters, but its field holds " +
               std::to_string(kCatalogFieldWidth) + ".  Please type it in at most " + std::to_string(kCatalogFieldWidth) +
               " characters; nothing was stored.";
    double v = 0;
    if (IsNumericText(text, &v) && v < 0)
        return name + " holds " + quoted + ", but a " + CatalogColumnName(kind, column) +
               " cannot be negative.  Please correct it; nothing was stored.";
    const bool blank = TrimBlanks(text).empty();
    // A text equal to what the library holds passes this check, so a held value in another form is
    // not refused just for being left as it is.
    if (!blank && text != held && !IsPlainDecimalText(text))
        return notNumber;
    // A blank cell is refused only when its row keeps an id and the library held a value there, so
    // a cell that was already blank passes.
    if (blank && rowHasId && !TrimBlanks(held).empty())
        return name + " is empty; it needs a number.  Please type one; nothing was stored.";
    return {};
}

int CatalogOffset(int scrollValue)
{
    // Values below 1 give 1, and values above 12 give 12. At 12, grid row 19 shows working row 31,
    // the last one.
    return std::clamp(scrollValue, 1, kCatalogLastScroll);
}

std::string CatalogCaption(CatalogKind kind, const ProjectGlobals& g)
{
    return std::string(kind == CatalogKind::Walls ? "WALL,ROOF,FLOOR,DOOR CATALOG" : "WINDOW & SKYLIGHT CATALOG") +
           " - " + g.ProjectTitle;
}

std::string CatalogHeading(CatalogKind kind, int column, int unitsFlag)
{
    // Metric units, flag 2, change only the U-factor and cost headings; the other columns keep
    // their headings.
    if (unitsFlag == 2 && column == 2)
        return "U-Factor (Watt/sq.m.C)";
    if (unitsFlag == 2 && column == 6)
        return "Installed Cost ($/sq.m.)";
    static const char* const walls[] = {"ID #", "Description", "U-Factor   (Btu/sq.ft.F)",
                                        "Solar Absorp- tion Coeff.", "Time Lag (Hours)", "Decrement Factor",
                                        "Installed Cost ($/sq.ft.)"};
    static const char* const windows[] = {"ID #", "Description", "U-Factor   (Btu/sq.ft.F)",
                                          "SHGC (Solar Ht Gn Coeff.)", "Emissivity", "Visible Trans.",
                                          "Installed Cost ($/sq.ft.)"};
    if (column < 0 || column >= kCatalogColumns)
        return {};
    return (kind == CatalogKind::Walls ? walls : windows)[column];
}

std::string CatalogSavedText(CatalogKind kind)
{
    return std::string("All ") + (kind == CatalogKind::Walls ? "wall" : "window") +
           " data you have just edited have been saved for this project session.";
}

std::string CatalogReloadWarning(CatalogKind kind)
{
    const std::string n = kind == CatalogKind::Walls ? "Wall & Roof" : "Windows & Skylights";
    return "ALERT!  This action will reload the " + n +
           " default values complying with the selected code, and will replace all "
           "your changes and edits you've done to the  " +
           n +
           " properties, including all the building's envelope properties in the Zone "
           "Description Form. Click OK to accept or Cancel to keep your existing data.";
}

}  // namespace korvelt
