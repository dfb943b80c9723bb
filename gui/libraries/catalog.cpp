/*
 * Builds the construction library window, which shows a grid over working catalog rows kept in
 * CatalogWindowState, and a chooser window that leads to it. ShowConstructionCatalog sets the kind
 * and shows the window; Form_Load begins the transaction, and LoadCatalog fills the working rows
 * from the library, or from defaults when the kind's reload flag is 1. Each grid edit writes its
 * text into the working rows as Windows-1252 and notes the typed text for the code-page check. OK
 * runs the code-page, number and storability checks in that order, then stores, commits and
 * finishes. Cancel and the close box only discard the working rows.
 */
#include "gui/libraries/catalog.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/numberboxes.h"
#include "gui/base/numberkeys.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/libraries/libheading.h"
#include "gui/project/enginecheck.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/projaccess.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

namespace korvelt {

namespace {

// Column lefts and widths in twips: each left is the previous left plus its width (600 = 0 + 600,
// 4800 = 600 + 4200), and the scroll bar sits just past the last column, at 9600 + 1200 = 10800.
const std::vector<double> kLefts = {0, 600, 4800, 6000, 7200, 8400, 9600};
const std::vector<double> kWidths = {600, 4200, 1200, 1200, 1200, 1200, 1200};
constexpr double kHeadingHeight = 720;
constexpr double kRowHeight = 285;

// The kind's value is its index into the per-kind CatalogReload flags.
int KindIndex(CatalogKind k)
{
    return static_cast<int>(k);
}

}  // namespace

CatalogState& CatalogWindowState()
{
    return kept<CatalogState>();
}

// Set from elsewhere; help_Click does nothing while it is empty.
std::function<void(const char*, const QString&)>& LibraryHelp()
{
    static std::function<void(const char*, const QString&)> help;
    return help;
}

catalog::catalog()
{
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);

    auto* header = new QGridLayout;
    auto readOnly = [c](int chars) { return ReadOnlyBox(c, chars); };
    CZone = readOnly(5);
    Cat = readOnly(12);
    Btype = readOnly(22);
    header->addWidget(new QLabel("Climate Zone", c), 0, 0);
    header->addWidget(new QLabel("Category", c), 0, 1);
    header->addWidget(new QLabel("Bldg Type", c), 0, 2);
    header->addWidget(CZone, 1, 0);
    header->addWidget(Cat, 1, 1);
    header->addWidget(Btype, 1, 2);
    code = new QLabel(c);
    header->addWidget(code, 1, 3);
    header->setColumnStretch(4, 1);
    outer->addLayout(header);

    // The grid keeps the positions of its columns, headings above them.
    auto* area = new QWidget(c);
    for (int k = 0; k < kCatalogColumns; ++k) {
        auto* h = Label1.add(k, new QLabel(area));
        h->setWordWrap(true);
        h->setAlignment(Qt::AlignCenter);
        placeTwips(h, kLefts[static_cast<std::size_t>(k)], 0, kWidths[static_cast<std::size_t>(k)], kHeadingHeight);
    }
    grid = new BoxGrid(0, kCatalogGridRows, kCatalogColumns, area);
    grid->placeTwips(kHeadingHeight, kRowHeight, kLefts, kWidths);
    envscroll = new QScrollBar(Qt::Vertical, area);
    // The value starts at 1 and moves one step at a time; CatalogOffset turns it into the grid's
    // row offset.
    envscroll->setRange(1, kCatalogLastScroll);
    envscroll->setSingleStep(1);
    envscroll->setPageStep(1);
    // The bar spans the grid's full height beside the last column; the area is sized exactly to
    // the headings, the grid and the bar.
    placeTwips(envscroll, kLefts.back() + kWidths.back(), kHeadingHeight, 255, kRowHeight * kCatalogGridRows);
    area->setFixedSize(twipsToPixels(kLefts.back() + kWidths.back() + 255),
                       twipsToPixels(kHeadingHeight + kRowHeight * kCatalogGridRows));
    outer->addWidget(area);

    // Every column, the id and description too: a pasted line break or tab
    // is dropped as in every other box. A key is kept as typed and the cell
    // judged whole at OK: a dropped comma would join "0,35" into 35.
    for (int col = 0; col < kCatalogColumns; ++col)
        grid->setColumnKeys(col, [](int, int& KeyAscii) { KeyAscii = NumberBoxKey(KeyAscii); });
    // The dataRow, not the visible row, indexes the stored rows, so an edit lands in the right row
    // at any scroll position. A character outside the code page is stored as '?', which is why the
    // typed text is noted as well.
    connect(grid, &BoxGrid::Change, this, [this](int row, int col, int dataRow) {
        CatalogState& s = CatalogWindowState();
        const QString text = grid->text(row, col);
        s.rows.row(dataRow).field[static_cast<std::size_t>(col)] = ToCp1252(text);
        s.outsideCp1252.note(dataRow, col, text);
    });
    // Keeps the visible row and column of the focused cell for the Copy and Paste menu items.
    connect(grid, &BoxGrid::GotFocus, this, [](int row, int col, int) {
        CatalogWindowState().focusColumn = col;
        CatalogWindowState().focusRow = row;
    });
    connect(envscroll, &QScrollBar::valueChanged, this, &catalog::envscroll_Change);

    Label3 = new QLabel(kCatalogDecrementNote, c);
    outer->addWidget(Label3);

    auto* buttons = new QVBoxLayout;
    OK = new QPushButton("OK, keep table as shown for this project and exit.", c);
    Cancel = new QPushButton("Cancel all newly edited changes and exit.", c);
    Reload = new QPushButton("Revert all properties to Code Compliance for this climate zone.", c);
    for (QPushButton* b : {OK, Cancel, Reload})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &catalog::OK_Click);
    setOkControl(OK);
    connect(Cancel, &QPushButton::clicked, this, &catalog::Cancel_Click);
    connect(Reload, &QPushButton::clicked, this, &catalog::Reload_Click);

    // AddTableMenus routes the edit items to edit_Click by index and returns the action that opens
    // help.
    help = AddTableMenus(*menuBar(), edit, [this](int k) { edit_Click(k); });
    connect(help, &QAction::triggered, this, &catalog::help_Click);

    resize(sizeHint());
}

void catalog::Form_Load()
{
    // The transaction is begun before the rows are read, so what this opening changes falls inside
    // it.
    beginTransaction();
    const ProjectGlobals& g = Globals();
    const CatalogKind kind = CatalogWindowState().kind;
    Label3->setVisible(kind == CatalogKind::Walls);
    ShowProjectHeading(g, *Btype, *Cat, *code, *CZone);
    // The colour is held as BGR, with red in the low byte: 0x0000FF gives rgb(255, 0, 0).
    if (IndexFits(g.EnergyCodeColors, g.EnergyCode)) {
        const int bgr = At(g.EnergyCodeColors, g.EnergyCode);
        code->setStyleSheet(QString("color: rgb(%1, %2, %3)").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF));
    }
    LoadCatalog();
}

void catalog::LoadCatalog()
{
    ProjectGlobals& g = Globals();
    CatalogState& s = CatalogWindowState();
    setCaption(FromCp1252(CatalogCaption(s.kind, g)));
    for (int k = 0; k < kCatalogColumns; ++k)
        Label1(k).setText(FromCp1252(CatalogHeading(s.kind, k, g.UnitsFlag)));

    // The table starts from its source alone: rows of the other kind or of
    // an earlier opening never show.
    s.rows = LibraryCatalogRows(g, s.kind);
    // The notes refer to the rows of the previous table, so each load clears them.
    s.outsideCp1252.clear();
    // A flag of 1 replaces the rows with the defaults. A failed read is reported, and the grid is
    // filled all the same.
    if (At(g.CatalogReload, KindIndex(s.kind)) == 1) {
        const Outcome read = ReadCatalogDefaults(g, s.kind, s.rows, s.headerMatch);
        if (!read.ok)
            Dialogs().messageBox(FromCp1252(read.message), msg::OkOnly | msg::Exclamation, "Error");
    }
    fillGrid();
}

void catalog::fillGrid()
{
    const CatalogState& s = CatalogWindowState();
    {
        // The blocker keeps this reset from reaching envscroll_Change and setting GridScrolled;
        // fillGrid fills the grid itself at offset CatalogOffset(1).
        QSignalBlocker quiet(envscroll);
        envscroll->setValue(1);
    }
    grid->setOffset(CatalogOffset(envscroll->value()), [&s](int dataRow, int col) {
        return FromCp1252(s.rows.row(dataRow).field[static_cast<std::size_t>(col)]);
    });
}

void catalog::envscroll_Change(int value)
{
    // Set by any value change that is not blocked, which includes a check's setValue(1) when the
    // bar was elsewhere.
    Globals().GridScrolled = 1;
    const CatalogState& s = CatalogWindowState();
    grid->setOffset(CatalogOffset(value), [&s](int dataRow, int col) {
        return FromCp1252(s.rows.row(dataRow).field[static_cast<std::size_t>(col)]);
    });
}

void catalog::OK_Click()
{
    ProjectGlobals& g = Globals();
    CatalogState& s = CatalogWindowState();
    // The code-page check judges the notes of typed text, before the number check judges the
    // stored bytes, in which each lacking character is already '?'.
    if (!checkCodePage() || !checkNumbers())
        return;
    if (!storable())
        return;
    // The live globals receive the rows only after every check has passed. Clearing the flag keeps
    // the next opening from reading the defaults again.
    StoreCatalog(s.rows, s.kind, g);
    Dialogs().messageBox(FromCp1252(CatalogSavedText(s.kind)), msg::OkOnly, kCatalogSavedTitle);
    At(g.CatalogReload, KindIndex(s.kind)) = 0;
    // The transaction is committed before finish unloads the window, so unloading does not take
    // the store back.
    commitTransaction();
    finish();
}

bool catalog::checkNumbers()
{
    const CatalogState& s = CatalogWindowState();
    // The library as stored, passed beside each working cell so that a cell can be judged against
    // what it held.
    const CatalogTable held = LibraryCatalogRows(Globals(), s.kind);
    // Stored rows are 1 to kCatalogStoredRows, judged row by row and then column by column; only
    // the first refusal is reported.
    for (int r = 1; r <= kCatalogStoredRows; ++r)
        for (int c = 0; c < kCatalogColumns; ++c) {
            const auto k = static_cast<std::size_t>(c);
            const std::string& text = s.rows.row(r).field[k];
            const std::string refusal =
                CatalogCellRefusal(s.kind, r, c, text, held.row(r).field[k], !s.rows.row(r).empty());
            if (refusal.empty())
                continue;
            // The rows OK stores all show at the first scroll position.
            envscroll->setValue(1);
            Dialogs().beep();
            Dialogs().messageBox(FromCp1252(refusal), msg::OkOnly | msg::Exclamation, kRefusedBoxTitle);
            // With the scroll at 1, stored row r is box row r - 1; for example, row 3 is box row
            // 2.
            grid->box(r - 1, c).setFocus();
            return false;
        }
    return true;
}

bool catalog::checkCodePage()
{
    const CatalogState& s = CatalogWindowState();
    // Rows outside 1..kCatalogStoredRows, which OK does not store, give nothing to compare
    // against.
    const auto box = s.outsideCp1252.first([&s](int row, int col) -> std::optional<std::string> {
        if (row < 1 || row > kCatalogStoredRows)
            return std::nullopt;
        return s.rows.row(row).field[static_cast<std::size_t>(col)];
    });
    if (!box)
        return true;
    // The rows OK stores all show at the first scroll position.
    envscroll->setValue(1);
    // The message names the library, the 1-based row and the column, for example "Wall and roof
    // library, row 4, " followed by the column's name.
    RefuseCharsOutsideCp1252(&grid->box(box->row - 1, box->column),
                             FromCp1252(std::string(s.kind == CatalogKind::Windows ? "Window library" : "Wall and roof library") +
                                        ", row " + std::to_string(box->row) + ", " +
                                        CatalogColumnName(s.kind, box->column)),
                             box->lacking);
    return false;
}

// Each engine finding's line is placed by CatalogInputPlace, using the input and the globals after
// the store.
bool EngineTakesLibrary(CatalogKind kind, const std::function<void(ProjectGlobals&)>& store)
{
    // Only the library's lines are its to refuse.
    return EngineTakesInput(store, kind == CatalogKind::Windows ? "Window library" : "Wall and roof library",
                            [kind](const ProjectGlobals& after, const std::vector<std::string>& input,
                                   const EngineFinding& f) { return CatalogInputPlace(input, f.line, kind, after); });
}

bool catalog::storable()
{
    const CatalogState& s = CatalogWindowState();
    // Both row checks return a 1-based row, or 0 when the rows pass; a refused row is focused in
    // its first box at row - 1.
    if (const int row = EmptiedRowInUse(s.rows, s.kind, Globals())) {
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(EmptiedRowInUseText(s.rows, s.kind, row)), msg::OkOnly | msg::Exclamation,
                             "Catalog not stored");
        envscroll->setValue(1);
        grid->box(row - 1, 0).setFocus();
        return false;
    }
    // This check runs only once the emptied-row check has passed, so one OK reports at most one of
    // the two.
    if (const int row = RenumberedCatalogRow(s.rows)) {
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(RenumberedRowText(s.rows, s.kind, row)), msg::OkOnly | msg::Exclamation,
                             "Catalog not stored");
        envscroll->setValue(1);
        grid->box(row - 1, 0).setFocus();
        return false;
    }
    // Without a sketch there is no project file to write yet.
    if (!std::filesystem::exists(AppPath("\\sketch\\bld_mtx.all")))
        return true;
    // The rows as OK would store them, in a project Open takes: a row id
    // the reader refuses would otherwise refuse every later Save.
    auto after = std::make_unique<ProjectGlobals>(Globals());
    // The rows go into a copy of the globals, so the live project stays as it was whatever the
    // checks find.
    StoreCatalog(s.rows, s.kind, *after);
    std::string refusal;
    // An exception from the reader becomes a refusal with its message, so nothing is stored and
    // the click still returns.
    try {
        refusal = ProjectRefusal(*after);
    } catch (const std::exception& e) {
        refusal = std::string("The project could not be checked (") + e.what() + ").";
    }
    if (refusal.empty()) {
        // And what the run would refuse of the rows in use, asked of the
        // engine's own reader; only this catalog's lines are its to refuse.
        return EngineTakesLibrary(s.kind, [&s](ProjectGlobals& w) { StoreCatalog(s.rows, s.kind, w); });
    }
    Dialogs().beep();
    Dialogs().messageBox(FromCp1252(refusal + "  Nothing was stored."), msg::OkOnly | msg::Exclamation,
                         "Catalog not stored");
    return false;
}

void catalog::Cancel_Click()
{
    // Nothing is stored; the flag is cleared so that the next opening starts from the library.
    Dialogs().messageBox(kCatalogCancelText, msg::OkOnly, kCatalogCancelTitle);
    At(Globals().CatalogReload, KindIndex(CatalogWindowState().kind)) = 0;
    finish();
}

void catalog::finish()
{
    // The library holds what was kept; the working rows go with the window.
    CatalogWindowState().rows = CatalogTable{};
    // Tells Form_QueryUnload that the rows are already cleared and the main window is already
    // being shown.
    finished_ = true;
    unload();
    MainLink().showMainWindow();
}

// Handles ways out that skip finish, such as the close box: the rows are dropped and the main
// window is shown. The bool is left as it is.
void catalog::Form_QueryUnload(bool&)
{
    if (finished_)
        return;
    CatalogWindowState().rows = CatalogTable{};
    MainLink().showMainWindow();
}

void catalog::Reload_Click()
{
    const CatalogKind kind = CatalogWindowState().kind;
    const int answer = Dialogs().messageBox(FromCp1252(CatalogReloadWarning(kind)), msg::OkCancel, kCatalogReloadTitle);
    // Cancel in the warning leaves the flag and the grid as they were.
    if (answer == msg::Cancel)
        return;
    // Only the working rows are replaced: the library keeps what it held
    // until OK, so Cancel still returns to it.
    At(Globals().CatalogReload, KindIndex(kind)) = 1;
    // With the flag now 1, LoadCatalog reads the defaults into fresh rows and clears the notes.
    LoadCatalog();
}

void catalog::edit_Click(int Index)
{
    CatalogState& s = CatalogWindowState();
    // Only columns 1 to kCatalogColumns - 1 are copied or pasted; any other index does nothing.
    if (s.focusColumn < 1 || s.focusColumn >= kCatalogColumns)
        return;
    if (Index == 1) {
        // The copy is held as Windows-1252, so a character outside the code page comes back as '?'
        // when pasted.
        s.copyText = ToCp1252(grid->text(s.focusRow, s.focusColumn));
    } else if (Index == 2) {
        // Pasted as keys are typed: OK judges the cell whole, naming it.
        grid->setText(s.focusRow, s.focusColumn, FromCp1252(s.copyText));
    }
}

void catalog::help_Click()
{
    const bool walls = CatalogWindowState().kind == CatalogKind::Walls;
    const QString caption = QString(walls ? "WALL AND ROOF PROPERTIES" : "WINDOW AND SKYLIGHT PROPERTIES") + " -- " +
                            FromCp1252(Globals().ProjectCaptionName);
    // The caption joins the kind's title and the project name, as in "WALL AND ROOF PROPERTIES --
    // " followed by the name.
    if (LibraryHelp())
        LibraryHelp()(walls ? "\\Helpinfo\\Help20-7.txt" : "\\Helpinfo\\Help20-8.txt", caption);
}

MaterialsDB::MaterialsDB()
{
    setCaption("Materials Catalogs");
    auto* grid = new QGridLayout(client());
    const char* const headings[] = {"Opaque Materials Database", "Window Properties Database"};
    const char* const buttons[] = {"Walls, Roofs, Floors, Doors", "Windows and Skylights"};
    for (int k = 0; k <= 1; ++k) {
        grid->addWidget(new QLabel(headings[k], client()), 0, k, Qt::AlignHCenter);
        auto* b = MBase.add(k, new QPushButton(buttons[k], client()));
        // 900 twips is 60 pixels at 15 twips per pixel.
        b->setMinimumHeight(twipsToPixels(900));
        grid->addWidget(b, 1, k);
        connect(b, &QPushButton::clicked, this, [this, k] { MBase_Click(k); });
    }
    resize(sizeHint());
}

void MaterialsDB::MBase_Click(int Index)
{
    // Button 0 sends command 1 and button 1 sends command 2.
    MainLink().catalogCommand(Index + 1);
    hide();
}

void ShowCatalogChooser()
{
    form<MaterialsDB>().show();
}

void ShowConstructionCatalog(int kind)
{
    // Only kinds 1 and 2 are accepted; any other value is ignored.
    if (kind != 1 && kind != 2)
        return;
    if (CatalogSpecsMissing(Globals())) {
        Dialogs().messageBox(FromCp1252(kMissingSpecsText), msg::OkOnly, kMissingSpecsTitle);
        // The main window hides itself once this returns; bring it back after.
        QTimer::singleShot(0, [] { MainLink().showMainWindow(); });
        return;
    }
    // Any catalog window still loaded is unloaded before the kind is set, so a window of one kind
    // is never left open showing the other.
    unload<catalog>();
    CatalogWindowState().kind = static_cast<CatalogKind>(kind);
    catalog& w = form<catalog>();
    w.show();
}

}  // namespace korvelt
