/*
 * Implements the construction picker window, which lists wall/roof or window/skylight library rows
 * in a fixed grid scrolled by a vertical bar. Each grid row has an id label that picks its library
 * row for the zone, and cells whose edits go into the copies kept in PickerWindowState. Form_Load
 * opens a transaction and restores the last pick's highlight, and Form_Activate fills the grid
 * once per opening. OK checks code page and numbers, asks about edited rows without an id, lets
 * the engine judge the library, then stores, finishes and commits. Closing without OK undoes the
 * pick and rolls the transaction back. A row's look is Plain, Highlight (all yellow) or Used
 * (magenta id with yellow text).
 */
#include "gui/libraries/wallwin.h"

#include "gui/base/dialogs.h"
#include "gui/base/numberboxes.h"
#include "gui/base/numberkeys.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/catalog_rules.h"
#include "gui/libraries/libheading.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/project/zonelink.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

namespace korvelt {

namespace {

// Twip positions of the seven picker columns: column 0 holds the id labels and 1..6 the grid
// cells. Each left is the previous left plus its width (0 + 600 = 600, 600 + 4200 = 4800), and the
// last ends at 11200, where the scroll bar starts.
const std::vector<double> kWallLefts = {0, 600, 4800, 6200, 7400, 8600, 9800};
const std::vector<double> kWallWidths = {600, 4200, 1400, 1200, 1200, 1200, 1400};
constexpr double kWallHeadingHeight = 720;
constexpr double kWallRowHeight = 285;
constexpr double kScrollWidth = 255;

const QColor kYellow(255, 255, 0);
const QColor kMagenta(255, 0, 255);
const QColor kRed(255, 0, 0);

void SetColour(QWidget& w, const QColor& c, QPalette::ColorRole role)
{
    // Only the one role changes; the widget keeps the rest of its palette.
    QPalette p = w.palette();
    p.setColor(role, c);
    w.setPalette(p);
}

}  // namespace

PickerState& PickerWindowState()
{
    // The picker's copies, focus and copied text, shared by every method below through this
    // accessor.
    return kept<PickerState>();
}

wallwin::wallwin()
{
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);

    auto* header = new QGridLayout;
    auto readOnly = [c](int chars) { return ReadOnlyBox(c, chars); };
    Btype = readOnly(22);
    Cat = readOnly(12);
    CZone = readOnly(5);
    BldgLabel = new QLabel("Bldg Type", c);
    Category = new QLabel("Category", c);
    ClimZone = new QLabel("Climate Zone", c);
    header->addWidget(BldgLabel, 0, 0);
    header->addWidget(Category, 0, 1);
    header->addWidget(ClimZone, 0, 2);
    header->addWidget(Btype, 1, 0);
    header->addWidget(Cat, 1, 1);
    header->addWidget(CZone, 1, 2);
    header->setColumnStretch(3, 1);
    outer->addLayout(header);

    // The grid keeps the positions of its columns, headings above them.
    auto* area = new QWidget(c);
    // Red asterisks stand beside the U-factor and the third value heading.
    constexpr double kStarWidth = 150;
    for (int k = 0; k < kPickerColumns; ++k) {
        auto* h = Label1.add(k, new QLabel(area));
        h->setWordWrap(true);
        h->setAlignment(Qt::AlignCenter);
        const bool starred = k == 2 || k == 4;
        const double left = kWallLefts[static_cast<std::size_t>(k)];
        // A starred heading is narrowed by the star's width so heading and star together fill the
        // column.
        const double width = kWallWidths[static_cast<std::size_t>(k)] - (starred ? kStarWidth : 0);
        placeTwips(h, left, 0, width, kWallHeadingHeight);
        if (starred) {
            // Stars 0 and 1 sit by the grid headings; star 2 stands beside the code label further
            // down.
            auto* star = Label2.add(k == 2 ? 0 : 1, new QLabel("*", area));
            SetColour(*star, kRed, QPalette::WindowText);
            placeTwips(star, left + width, 0, kStarWidth, kWallRowHeight);
        }
    }
    for (int r = 0; r < kPickerGridRows; ++r) {
        auto* label = id.add(r, new ClickLabel(area));
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        placeTwips(label, kWallLefts[0], kWallHeadingHeight + r * kWallRowHeight, kWallWidths[0], kWallRowHeight);
        connect(label, &ClickLabel::Click, this, [this, r] { id_Click(r); });
    }
    // The grid holds picker columns 1..6 as its own columns 0..5, which is why col - 1 and col + 1
    // convert between them throughout.
    grid = new BoxGrid(0, kPickerGridRows, kPickerColumns - 1, area);
    grid->placeTwips(kWallHeadingHeight, kWallRowHeight, std::vector<double>(kWallLefts.begin() + 1, kWallLefts.end()),
                     std::vector<double>(kWallWidths.begin() + 1, kWallWidths.end()));
    envscroll = new QScrollBar(Qt::Vertical, area);
    envscroll->setRange(1, kPickerLastScroll);
    envscroll->setSingleStep(1);
    envscroll->setPageStep(1);
    placeTwips(envscroll, kWallLefts.back() + kWallWidths.back(), kWallHeadingHeight, kScrollWidth,
               kWallRowHeight * kPickerGridRows);
    area->setFixedSize(twipsToPixels(kWallLefts.back() + kWallWidths.back() + kScrollWidth),
                       twipsToPixels(kWallHeadingHeight + kWallRowHeight * kPickerGridRows));
    outer->addWidget(area);

    for (int col = 1; col < kPickerColumns; ++col)
        grid->setColumnKeys(col - 1, [this, col](int r, int& KeyAscii) { cellKey(col, r, KeyAscii); });
    connect(grid, &BoxGrid::Change, this, [this](int r, int col, int) {
        // A grid row with no library row behind it (row 0) keeps nothing. Otherwise the text goes
        // into the copies in picker columns, and is noted for the code page check at OK.
        const int row = PickerLibraryRow(offset(), r);
        if (row != 0) {
            PickerWindowState().copies[row][static_cast<std::size_t>(col + 1)] = ToCp1252(grid->text(r, col));
            outsideCp1252_.note(row, col + 1, grid->text(r, col));
        }
    });
    connect(grid, &BoxGrid::GotFocus, this, [](int r, int col, int) {
        // The focus is kept in picker columns, the form edit_Click tests against.
        PickerWindowState().focusColumn = col + 1;
        PickerWindowState().focusRow = r;
    });
    connect(envscroll, &QScrollBar::valueChanged, this, [this] { envscroll_Change(); });

    auto* codeLine = new QHBoxLayout;
    code = new QLabel(c);
    codeLine->addWidget(code);
    auto* star = Label2.add(2, new QLabel("*", c));
    SetColour(*star, kRed, QPalette::WindowText);
    codeLine->addWidget(star);
    codeLine->addStretch();
    outer->addLayout(codeLine);
    Label3 = new QLabel(kPickerNote, c);
    Label3->setWordWrap(true);
    outer->addWidget(Label3);

    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", c);
    Undo = new QPushButton("Undo Select", c);
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Undo);
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &wallwin::OK_Click);
    setOkControl(OK);
    connect(Undo, &QPushButton::clicked, this, &wallwin::Undo_Click);

    // The edit menu passes its item index, which edit_Click reads as 1 for copy and 2 for paste.
    help = AddTableMenus(*menuBar(), edit, [this](int k) { edit_Click(k); });
    connect(help, &QAction::triggered, this, &wallwin::help_Click);

    resize(sizeHint());
}

void wallwin::Form_Load()
{
    beginTransaction();
    const ProjectGlobals& g = Globals();
    kind_ = PickerKindOf(g);
    look_.fill(Look::Plain);
    // The last picked grid row is highlighted again only when that pick was not undone and the row
    // lies inside the grid.
    if (g.CatalogPickUndone == 0 && g.CatalogPickGridRow >= 0 && g.CatalogPickGridRow < kPickerGridRows)
        look_[static_cast<std::size_t>(g.CatalogPickGridRow)] = Look::Highlight;
    for (int r = 0; r < kPickerGridRows; ++r)
        setLook(r, look(r));
}

void wallwin::Form_Activate()
{
    ProjectGlobals& g = Globals();
    // The note is shown only for walls.
    Label3->setVisible(kind_ == PickKind::Walls);
    centreOnScreen();
    ShowProjectHeading(g, *Btype, *Cat, *code, *CZone);
    if (IndexFits(g.EnergyCodeColors, g.EnergyCode)) {
        // The colour is held as blue-green-red: the low byte is red, so 0x0000FF shows red.
        const int bgr = At(g.EnergyCodeColors, g.EnergyCode);
        SetColour(*code, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF), QPalette::WindowText);
    }
    // Filled once per opening: coming back from the help viewer must not
    // replace what was typed since.
    if (!loaded_) {
        loaded_ = true;
        LoadData();
    }
}

void wallwin::LoadData()
{
    ProjectGlobals& g = Globals();
    PickerState& s = PickerWindowState();
    for (int k = 0; k < kPickerColumns; ++k)
        Label1(k).setText(FromCp1252(PickerHeading(kind_, k, g.UnitsFlag)));
    // The marked rows are 1-based library rows; the loop turns each into a grid row through the
    // scroll offset and drops those out of view.
    const std::vector<int> marked = LoadPickerRows(g, kind_, s);
    for (int r = 0; r < kPickerGridRows; ++r)
        showRow(r);
    for (int row : marked) {
        // With an offset of 10, library row 12 shows on grid row 1.
        const int r = row - 1 - offset();
        if (r >= 0 && r < kPickerGridRows)
            setLook(r, Look::Used);
    }
    // The first id always shows magenta, so it is no longer the yellow of
    // the load highlight.
    SetColour(id(0), kMagenta, QPalette::Window);
    if (look(0) == Look::Highlight)
        look_[0] = Look::Used;
    setCaption(FromCp1252(PickerCaption(kind_, g)));
}

void wallwin::showRow(int r)
{
    const PickerState& s = PickerWindowState();
    const int row = PickerLibraryRow(offset(), r);
    // A grid row that is not shown gets a blank id and blank cells.
    const bool shown = PickerRowShown(Globals(), kind_, s, row);
    id(r).setText(shown ? FromCp1252(s.copies[row][0]) : QString());
    // A row without an id stores nothing: its cells say so by taking no key.
    for (int col = 1; col < kPickerColumns; ++col) {
        grid->setText(r, col - 1, shown ? FromCp1252(s.copies[row][static_cast<std::size_t>(col)]) : QString(), false);
        // Read-only follows the id text set just above, so a blank row takes no typing.
        cell(col, r).setReadOnly(id(r).text().isEmpty());
    }
}

void wallwin::setLook(int r, Look how)
{
    look_[static_cast<std::size_t>(r)] = how;
    const QPalette plain = palette();
    // Plain takes the window's own colours; Highlight colours cells and id yellow; Used colours
    // cells yellow and the id magenta with yellow text.
    const QColor cells = how == Look::Plain ? plain.color(QPalette::Base) : kYellow;
    for (int col = 1; col < kPickerColumns; ++col)
        SetColour(cell(col, r), cells, QPalette::Base);
    ClickLabel& label = id(r);
    SetColour(label, how == Look::Plain ? plain.color(QPalette::Window) : how == Look::Used ? kMagenta : kYellow,
                  QPalette::Window);
    label.setForeColor(how == Look::Used ? kYellow : QColor(Qt::black));
}

void wallwin::setRowTextColour(int r, const QColor& colour)
{
    // Used by OK to mark in red an edited row that has no id while the question about it is shown.
    for (int col = 1; col < kPickerColumns; ++col)
        SetColour(cell(col, r), colour, QPalette::Text);
    id(r).setForeColor(colour);
}

void wallwin::envscroll_Change()
{
    ProjectGlobals& g = Globals();
    g.GridScrolled = 1;
    for (int r = 0; r < kPickerGridRows; ++r) {
        showRow(r);
        const int row = PickerLibraryRow(offset(), r);
        // Looks are rebuilt from each library row's used flag, so a Highlight look does not
        // survive a scroll.
        const bool used = row != 0 && !id(r).text().isEmpty() && LibraryUsedFlag(g, kind_, row) == 1;
        setLook(r, used ? Look::Used : Look::Plain);
    }
}

void wallwin::cellKey(int, int r, int& key)
{
    const int row = PickerLibraryRow(offset(), r);
    // A row without an id takes nothing, silently.
    if (row == 0 || id(r).text().isEmpty()) {
        key = 0;
        return;
    }
    // Any key into a row with an id marks the row edited, so checkNumbers judges it at OK.
    At(Globals().CatalogPickRowEdited, row) = 1;
    // Kept as typed and judged whole at OK: a dropped comma would join the
    // digits around it.
    key = NumberBoxKey(key);
}

void wallwin::edit_Click(int Index)
{
    PickerState& s = PickerWindowState();
    // Nothing to copy from or paste into before a cell had the focus.
    if (s.focusColumn < 1 || s.focusColumn >= kPickerColumns || s.focusRow < 0 || s.focusRow >= kPickerGridRows)
        return;
    if (Index == 1) {
        // Copy keeps the focused cell's text in the picker state, not on the system clipboard.
        s.copiedText = ToCp1252(cell(s.focusColumn, s.focusRow).text());
        return;
    }
    // Any index other than 1 or 2 does nothing.
    if (Index != 2)
        return;
    const int row = PickerLibraryRow(offset(), s.focusRow);
    // Pasting is refused for a row without an id, as typing is.
    if (row == 0 || id(s.focusRow).text().isEmpty())
        return;
    // Pasted as keys are typed: OK judges the cell whole, naming it.
    cell(s.focusColumn, s.focusRow).setText(FromCp1252(s.copiedText));
    At(Globals().CatalogPickRowEdited, row) = 1;
}

void wallwin::id_Click(int r)
{
    ProjectGlobals& g = Globals();
    PickerState& s = PickerWindowState();
    PickerRowTexts cells;
    for (int col = 1; col < kPickerColumns; ++col)
        cells[static_cast<std::size_t>(col)] = ToCp1252(cell(col, r).text());
    // The load highlight is read before PickRow and setLook change the row, so the warning goes
    // only with picking the highlighted row again.
    const bool warn = look(r) == Look::Highlight;
    // When PickRow refuses, the row's look and focus stay as they were.
    if (!PickRow(g, kind_, s, ZoneLink(), r, PickerLibraryRow(offset(), r), ToCp1252(id(r).text()), cells))
        return;
    if (warn) {
        Dialogs().beep();
        WarnProfileUsed();
    }
    cell(1, r).setFocus();
    setLook(r, Look::Used);
}

void wallwin::Undo_Click()
{
    ProjectGlobals& g = Globals();
    PickerState& s = PickerWindowState();
    // Read before UndoPick runs, so the row is redrawn only when a pick was active before the
    // undo.
    const bool reverting = g.CatalogPickActive != 0;
    UndoPick(g, kind_, s, ZoneLink());
    const int r = g.CatalogPickGridRow;
    if (reverting && r >= 0 && r < kPickerGridRows) {
        // The row shows its own library row's id again, never the last
        // pick's: the last click may have been on another row, and a pick
        // there would give that row the other row's id.
        showRow(r);
        setLook(r, Look::Plain);
    }
    // The message is shown whether or not a pick was reverted.
    Dialogs().messageBox(kUndoText, msg::OkOnly, kUndoTitle);
}

void wallwin::OK_Click()
{
    ProjectGlobals& g = Globals();
    PickerState& s = PickerWindowState();
    // The code page is checked before the numbers; either refusal leaves the window open with
    // nothing stored.
    if (!checkCodePage() || !checkNumbers())
        return;
    // A row scrolled out of view is still asked about, only without the red marking.
    for (int row : EditedRowsWithoutId(g, kind_)) {
        const int r = row - 1 - offset();
        const bool visible = r >= 0 && r < kPickerGridRows;
        if (visible)
            setRowTextColour(r, kRed);
        const int answer = Dialogs().messageBox(FromCp1252(PickerQuestion(kind_)), msg::YesNo | msg::Exclamation,
                                                FromCp1252(PickerQuestionTitle(kind_)));
        // Yes keeps the row's edits and highlights it; No clears the row's edited flag.
        if (answer == msg::Yes) {
            if (visible) {
                setRowTextColour(r, palette().color(QPalette::Text));
                setLook(r, Look::Highlight);
            }
        } else {
            At(g.CatalogPickRowEdited, row) = 0;
        }
    }
    // A library row the project's surfaces use reaches the run: what its
    // reader refuses is refused here.
    const PickKind kind = kind_;
    // When the engine refuses the library, nothing after this runs: no store into the globals here
    // and no commit.
    if (!EngineTakesLibrary(kind == PickKind::Walls ? CatalogKind::Walls : CatalogKind::Windows,
                            [kind, &s](ProjectGlobals& w) { StorePickerRows(w, kind, s); }))
        return;
    StorePickerRows(g, kind_, s);
    FinishPicker(g, kind_, s, ZoneLink());
    // Set before unloading, so Form_QueryUnload then leaves the pick and the committed edits in
    // place.
    finished_ = true;
    commitTransaction();
    unload();
    ZoneLink().pickerClosed();
}

bool wallwin::checkNumbers()
{
    ProjectGlobals& g = Globals();
    const PickerState& s = PickerWindowState();
    const CatalogKind kind = kind_ == PickKind::Walls ? CatalogKind::Walls : CatalogKind::Windows;
    // Cells are judged from the copies, so rows scrolled out of view are checked as well.
    for (int row = 1; row <= kPickerLibraryRows; ++row) {
        if (At(g.CatalogPickRowEdited, row) != 1)
            continue;
        // Column 1 is never judged here; numbers are checked from column 2 on.
        for (int c = 2; c < kPickerColumns; ++c) {
            const std::string& text = s.copies[row][static_cast<std::size_t>(c)];
            const std::string refusal = CatalogCellRefusal(kind, row, c, text, LibraryCell(g, kind_, row, c), true);
            if (refusal.empty())
                continue;
            Dialogs().beep();
            Dialogs().messageBox(FromCp1252(refusal), msg::OkOnly | msg::Exclamation, kRefusedBoxTitle);
            // The focus moves to the refused cell only when its row is in view.
            if (const int r = row - 1 - offset(); r >= 0 && r < kPickerGridRows)
                cell(c, r).setFocus();
            return false;
        }
    }
    return true;
}

bool wallwin::checkCodePage()
{
    const PickerState& s = PickerWindowState();
    // Rows outside the library's range give no text and are passed over.
    const auto box = outsideCp1252_.first([&s](int row, int col) -> std::optional<std::string> {
        if (row < 1 || row > kPickerLibraryRows)
            return std::nullopt;
        return s.copies[row][static_cast<std::size_t>(col)];
    });
    if (!box)
        return true;
    if (const int r = box->row - 1 - offset(); r < 0 || r >= kPickerGridRows)
        envscroll->setValue(std::clamp(box->row, envscroll->minimum(), envscroll->maximum()));
    // Recomputed after the scroll; if the row is still out of view, the refusal is anchored to the
    // window instead of the cell.
    const int r = box->row - 1 - offset();
    const CatalogKind kind = kind_ == PickKind::Walls ? CatalogKind::Walls : CatalogKind::Windows;
    RefuseCharsOutsideCp1252(r >= 0 && r < kPickerGridRows ? static_cast<QWidget*>(&cell(box->column, r)) : this,
                             FromCp1252("the " + CatalogColumnName(kind, box->column) + " of row " +
                                        std::to_string(box->row)),
                             box->lacking);
    return false;
}

void wallwin::Form_QueryUnload(bool& Cancel)
{
    // The close box leaves without OK: the pick and the edits go back, the
    // zone editor comes back.
    if (finished_)
        return;
    // The close itself is cancelled; the window unloads itself after undoing, and the zone editor
    // is told.
    Cancel = true;
    UndoPick(Globals(), kind_, PickerWindowState(), ZoneLink());
    finished_ = true;
    rollBackTransaction();
    Globals().CatalogPickActive = 0;  // no pick goes on once the picker is gone
    unload();
    ZoneLink().pickerClosed();
}

void wallwin::help_Click()
{
    const bool walls = kind_ == PickKind::Walls;
    const QString caption = QString(walls ? "WALL AND ROOF PROPERTIES" : "WINDOW AND SKYLIGHT PROPERTIES") + " -- " +
                            FromCp1252(Globals().ProjectCaptionName);
    // Help is shown only when a help viewer has been set.
    if (LibraryHelp())
        LibraryHelp()(walls ? "\\Helpinfo\\Help20-7.txt" : "\\Helpinfo\\Help20-8.txt", caption);
}

void ShowConstructionPicker(const QString& caption)
{
    // Any earlier picker is discarded and the picker state begun afresh before the window is made
    // and shown.
    unload<wallwin>();
    BeginPickerOpening(PickerWindowState());
    wallwin& w = form<wallwin>();
    w.setCaption(caption);
    w.show();
}

}  // namespace korvelt
