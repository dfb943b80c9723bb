/*
 * Shows the fifteen HVAC systems of the project's energy code in an editable grid and, at OK after
 * edits, offers to write them as a fixed-column listing. LoadHvacCatalogRows fills the shared
 * HvacCatalogState from the code's efficiency table. Form_Load copies the first fifteen rows into
 * its table as the baseline, and the grid reads entries through setOffset callbacks, with the
 * scroll bar choosing the first entry shown. Grid edits flow back into the state through the
 * Change signal, so rows scrolled away keep their text, and GotFocus records the cell that Copy
 * and Paste act on. OK_Click checks the typed rows against the baseline with HvacListingProblem
 * before WriteHvacListing runs.
 */
#include "gui/libraries/hvac.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/fileerror.h"
#include "gui/base/numberkeys.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/catalog_rules.h"
#include "gui/libraries/libheading.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/mainlink.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace korvelt {

namespace {

// The features and heating columns are centred: wide enough for the
// shipped texts ("VAV,CW,CT,PFP,ER", "Gas Boiler HW") within the margins.
const std::vector<double> kHvacWidths = {500, 3600, 2100, 1000, 1000, 1000, 1000, 1000, 1000, 1800, 900};
// Each column starts a little past the one before, so rounding to pixels
// never makes neighbours overlap.
const std::vector<double> kHvacLefts = [] {
    // Each left is the running sum of the widths before it plus a 30-twip gap per column: widths
    // 500 and 3600 give lefts 0, 530 and 4160.
    std::vector<double> l;
    double x = 0;
    for (double w : kHvacWidths) {
        l.push_back(x);
        x += w + 30;
    }
    return l;
}();
// Heights in twips: the header band above the grid and one box row; kGridRows box rows are visible
// at a time.
constexpr double kHead = 720, kRow = 285;
constexpr int kGridRows = 18;

// Plain decimal text: a zero before the point, no blank.
std::string Plain(double v)
{
    // NumberTextTrimmed takes a float, so the double is narrowed first. A text such as ".5"
    // becomes "0.5", and "-.5" becomes "-0.5".
    std::string s = NumberTextTrimmed(static_cast<float>(v));
    if (!s.empty() && s[0] == '.')
        s.insert(0, "0");
    else if (s.rfind("-.", 0) == 0)
        s.insert(1, "0");
    return s;
}

bool NumericColumn(int col)
{
    // The id and the five value columns. The constructor gives these the number-key filter; the
    // other columns get no key filter.
    return col == HvId || col == HvStpres || col == HvSeer || col == HvTemp || col == HvFcost || col == HvMcost;
}

}  // namespace

HvacCatalogState& HvacCatalogRows()
{
    // The single HvacCatalogState held by kept<>. The load, the grid callbacks, the edit menu and
    // OK all work on it.
    return kept<HvacCatalogState>();
}

Outcome LoadHvacCatalogRows(int energyCode, int unitsFlag, HvacCatalogState& s)
{
    // The channel is closed before it is opened, so the open always starts from a closed channel
    // 1.
    const auto path = HvacEfficiencyPath(energyCode);
    try {
        CloseChannel(1);
        OpenChannel(1, path, ChannelMode::Input);
        ChannelGuard guard(1);
        // The table starts with three heading lines, which are read and discarded.
        for (int i = 0; i < 3; ++i)
            ReadLineOrThrow(1);
        // Records are built in a fresh array and assigned to s.rows only after all fifteen have
        // been read. A failed or damaged read therefore leaves s.rows as it was.
        decltype(s.rows) fresh{};
        for (int e = 0; e < kHvacSystems; ++e) {
            // Items are read by their 1-based numbers. item[0] stays unused, and item 14 is read
            // but never placed.
            std::string item[16];
            for (int k = 1; k <= 15; ++k)
                item[k] = ReadItemOrThrow(1);
            auto num = [&](int k) { return Plain(TextValue(item[k])); };
            auto& c = fresh[static_cast<std::size_t>(e)].cell;
            // A numeric id is normalised through TextValue and Plain; any other id is kept exactly
            // as read.
            c[HvId] = IsNumericText(item[1]) ? num(1) : item[1];
            c[HvDes] = item[2];
            c[HvFeature] = item[3];
            c[HvBldApp] = item[4];
            // The table holds both unit sets side by side. With UnitsFlag 2 the even items 6, 8
            // and 10 are shown; otherwise the odd items 5, 7 and 9 are shown.
            c[HvStpres] = num(unitsFlag == 2 ? 6 : 5);
            c[HvSeer] = num(unitsFlag == 2 ? 8 : 7);
            c[HvTemp] = num(unitsFlag == 2 ? 10 : 9);
            c[HvFcost] = num(11);
            c[HvMcost] = num(12);
            c[HvHeater] = item[13];
            c[HvHtcop] = num(15);
        }
        // On success the channel is closed before the guard lets go. Each catch below also closes
        // it before reporting.
        CloseChannel(1);
        guard.release();
        s.rows = fresh;
    } catch (const FileError& e) {
        CloseChannel(1);
        return Outcome::Failure("The HVAC efficiency table " + path.string() + " could not be read.", e.number());
    } catch (const std::exception&) {
        CloseChannel(1);
        return Outcome::Failure("The HVAC efficiency table " + path.string() + " is damaged.");
    }
    return Outcome::Success();
}

hvac::hvac()
{
    // The constructor builds the heading boxes, then a fixed-size area holding the header labels,
    // the box grid and its scroll bar, then the key and notes texts, then the buttons. All
    // positions inside the area are in twips.
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    auto* top = new QHBoxLayout;
    auto box = [c](int chars) { return ReadOnlyBox(c, chars); };
    Btype = box(20);
    Cat = box(12);
    CZone = box(5);
    CZone->setAlignment(Qt::AlignCenter);
    top->addWidget(new QLabel("Bldg Type", c));
    top->addWidget(Btype);
    top->addWidget(new QLabel("Category", c));
    top->addWidget(Cat);
    top->addWidget(new QLabel("Climate Zone", c));
    top->addWidget(CZone);
    top->addStretch(1);
    outer->addLayout(top);

    auto* area = new QWidget(c);
    static const char* const heads[] = {"ID #", "Description", "System Type Features *", "Bldg Types",
                                        "St. Press. (in. w.g.)", "Cooling SEER", "Supply Temp (F)",
                                        "First Cost ($/ton)", "Maint. Cost ($/ton)", "Default Heating Type",
                                        "Heating COP"};
    for (int k = 0; k < 11; ++k) {
        auto* h = Label1.add(k, new QLabel(heads[k], area));
        h->setWordWrap(true);
        h->setAlignment(Qt::AlignCenter);
        placeTwips(h, kHvacLefts[static_cast<std::size_t>(k)], 0, kHvacWidths[static_cast<std::size_t>(k)], kHead);
    }
    // The grid has kGridRows rows of eleven columns below the kHead band, and each column uses the
    // same left and width as its header label.
    grid = new BoxGrid(0, kGridRows, 11, area);
    grid->placeTwips(kHead, kRow, kHvacLefts, kHvacWidths);
    envscroll = new QScrollBar(Qt::Vertical, area);
    // Values 1..12 become first entries 0..11 in envscroll_Change.
    envscroll->setRange(1, 12);
    envscroll->setPageStep(1);
    // The bar sits just right of the last column and spans every box row. The area's fixed size
    // adds the bar's 255-twip width.
    placeTwips(envscroll, kHvacLefts.back() + kHvacWidths.back(), kHead, 255, kRow * kGridRows);
    area->setFixedSize(twipsToPixels(kHvacLefts.back() + kHvacWidths.back() + 255), twipsToPixels(kHead + kRow * kGridRows));
    outer->addWidget(area);
    for (int col = 0; col < 11; ++col) {
        // Id and value columns take number keys, the description takes any text, and the rest are
        // read-only. Only the first two kinds set HvacEdited.
        if (NumericColumn(col)) {
            // Every key is kept as typed and judged at OK.
            grid->setColumnKeys(col, [this](int, int& KeyAscii) {
                KeyAscii = NumberBoxKey(KeyAscii);
                HvacEdited = 1;
            });
        } else if (col == HvDes) {
            for (int r = 0; r < kGridRows; ++r)
                connect(&grid->box(r, col), &QLineEdit::textEdited, this, [this] { HvacEdited = 1; });
        } else {
            // The listing has no place for these and the table is never
            // written back: they show the table only.
            for (int r = 0; r < kGridRows; ++r)
                grid->box(r, col).setReadOnly(true);
        }
    }
    // Edits go into the store, so a scroll shows them again.
    connect(grid, &BoxGrid::Change, this, [this](int row, int col, int dataRow) {
        // dataRow is the store entry behind the edited box, and the 0..36 test matches the 37
        // entries. The text is stored as Cp1252, the form the loaded rows are displayed from.
        if (dataRow >= 0 && dataRow <= 36)
            HvacCatalogRows().rows[static_cast<std::size_t>(dataRow)].cell[static_cast<std::size_t>(col)] =
                ToCp1252(grid->text(row, col));
    });
    connect(grid, &BoxGrid::GotFocus, this, [](int row, int col, int) {
        // Maps a grid column to its place in edit_Click's column list: Description becomes 0 and
        // the five value columns become 1..5. Other columns leave the copy and paste target
        // unchanged. focusRow is the box row, which grid->text takes.
        static const int codes[] = {-1, 0, -1, -1, 1, 2, 3, 4, 5, -1, -1};
        if (codes[col] >= 0) {
            HvacCatalogRows().focusColumn = codes[col];
            HvacCatalogRows().focusRow = row;
        }
    });
    connect(envscroll, &QScrollBar::valueChanged, this, &hvac::envscroll_Change);

    Key = new QLabel(
        "*  Symbol  KEY: CT (Cooling Tower), CV (Constant Volume Fan), CW (Chilled Water), DS (Dual Speed), DX (Direct "
        "Expansion Air-cooled), ER (Electric Resistance heat),  EVC (Evaporative Cooler), FF (Fossil Fuel heat), Grd "
        "(Ground Sink), HP (Heat Pump), LR (Low-rise Residential), MZ (Multizone),      NR (Non-Residential, "
        "commercial),  PFP (Parallel Fan Powered), PTAC (Packaged Terminal AC), PTHP (Packaged Terminal heat pump),    "
        "                Res (Residential highrise), VAV (Variable Air Volume), WC (Water Cooled)",
        c);
    Key->setWordWrap(true);
    outer->addWidget(Key);
    Label3 = new QLabel("NOTES: SEER values for CW and CT systems are for the water chiller only. Software will add "
                        "energy use for fans and pumps during execution. Four systems have been added to the 11 "
                        "default systems of the ASHRAE Standard 90.1 ECB chapter.",
                        c);
    Label3->setWordWrap(true);
    outer->addWidget(Label3);
    code = new QLabel(c);
    outer->addWidget(code);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("Update Database", c);
    OK = new QPushButton("OK ", c);
    Command2 = new QPushButton("Cancel", c);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(OK);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &hvac::OK_Click);
    connect(Command1, &QPushButton::clicked, this, &hvac::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &hvac::Command2_Click);

    // AddTableMenus numbers Copy 1 and Paste 2, the Index values that edit_Click tests.
    help = AddTableMenus(*menuBar(), edit, [this](int k) { edit_Click(k); });
    connect(help, &QAction::triggered, this, &hvac::help_Click);
    resize(sizeHint());
}

void hvac::Form_Load()
{
    // Fills the heading and relabels the unit-dependent headers for UnitsFlag 2. It then reloads
    // the rows and shows the grid from entry 0. HvacEdited starts at 0, so OK closes without
    // asking until something is typed.
    const ProjectGlobals& g = Globals();
    ShowProjectHeading(g, *Btype, *Cat, *code, *CZone);
    if (g.UnitsFlag == 2) {
        Label1(4).setText("St. Press. (Pa)");
        Label1(5).setText("Cooling COP");
        Label1(6).setText("Supply Temp (C)");
    }
    HvacCatalogState& s = HvacCatalogRows();
    // The store is emptied before the load, because a failed load leaves s.rows untouched. Without
    // this, the grid would show whatever the store held before.
    s.rows = {};
    const Outcome read = LoadHvacCatalogRows(g.EnergyCode, g.UnitsFlag, s);
    // The baseline is copied even after a failed read, so after a failure it holds empty rows.
    std::copy_n(s.rows.begin(), kHvacSystems, s.table.begin());
    if (!read.ok)
        Dialogs().messageBox(FromCp1252(read.message), msg::OkOnly | msg::Exclamation, "Error");
    grid->setOffset(0, [&s](int r, int c) {
        return FromCp1252(s.rows[static_cast<std::size_t>(r)].cell[static_cast<std::size_t>(c)]);
    });
    setCaption(FromCp1252("HVAC SYSTEM SELECTIONS -- " + g.ProjectTitle));
    HvacEdited = 0;
}

void hvac::envscroll_Change(int value)
{
    Globals().GridScrolled = 1;
    const HvacCatalogState& s = HvacCatalogRows();
    // Rows 0..17 over entries 0..36: the first entry runs 0..11 at most.
    grid->setOffset(std::clamp(value, 1, 12) - 1, [&s](int r, int c) {
        return r >= 0 && r <= 36 ? FromCp1252(s.rows[static_cast<std::size_t>(r)].cell[static_cast<std::size_t>(c)])
                                 : QString();
    });
}

void hvac::edit_Click(int Index)
{
    HvacCatalogState& s = HvacCatalogRows();
    static const int columns[] = {HvDes, HvStpres, HvSeer, HvTemp, HvFcost, HvMcost};
    // GotFocus sets focusColumn to 0..5; any other value means there is no target, and the menu
    // does nothing.
    if (s.focusColumn < 0 || s.focusColumn > 5)
        return;
    const int col = columns[s.focusColumn];
    if (Index == 1) {
        // Copy takes the whole text of the focused box row in the mapped column, not just a
        // selection.
        s.copyText = ToCp1252(grid->text(s.focusRow, col));
    } else if (Index == 2) {
        // Pasted as keys are typed: OK judges the cell whole, naming it.
        grid->setText(s.focusRow, col, FromCp1252(s.copyText));
        HvacEdited = 1;
    }
}

void hvac::help_Click()
{
    // Help runs only when LibraryHelp returns a handler. The handler gets the help file and a
    // caption carrying the project's caption name.
    if (LibraryHelp())
        LibraryHelp()("\\Helpinfo\\Help20-9.txt",
                      "HVAC SYSTEM SELECTIONS -- " + FromCp1252(Globals().ProjectCaptionName));
}

void hvac::OK_Click()
{
    // With no edit since the load or since the last successful write, OK simply closes.
    if (HvacEdited == 1) {
        HvacCatalogState& s = HvacCatalogRows();
        HvacGrid typed;
        // Only entries 0..14 are judged and listed; entries 15..36 are never written.
        std::copy_n(s.rows.begin(), kHvacSystems, typed.begin());
        // Ids are judged against s.table, so an id passes only when it matches the one read at
        // load.
        if (const auto problem = HvacListingProblem(typed, s.table, Globals().UnitsFlag)) {
            const auto& text = typed[static_cast<std::size_t>(problem->row)].cell[static_cast<std::size_t>(problem->col)];
            // The message quotes the trimmed text, names the system by its 1-based number and
            // names the box by its header label. For example, row 2 in column HvSeer reads "system
            // 3, the Cooling SEER box".
            const std::string shown = TrimBlanks(text);
            Dialogs().beep();
            Dialogs().messageBox("HVAC SYSTEM SELECTIONS, system " + QString::number(problem->row + 1) + ", the " +
                                     Label1(problem->col).text().simplified() + " box: " +
                                     (shown.empty() ? QString("the box is empty")
                                                    : "\"" + FromCp1252(shown) + "\" " +
                                                          QString::fromStdString(problem->why)) +
                                     ".  Nothing was written.",
                                 msg::OkOnly | msg::Exclamation, "Update Database");
            return;
        }
        // Answering No falls through to close() and drops the edits. Yes writes the listing and
        // keeps the window open.
        const int answer = Dialogs().messageBox("The data you have just edited have not been saved.  Update the database now?",
                                                msg::YesNo | msg::Exclamation, "Update Database");
        if (answer == msg::Yes) {
            const HvacGrid& listing = typed;
            // The listing is the user's output, so it goes to the working
            // folder with the other outputs, never among the shipped tables.
            const auto path = AppPath("\\temp\\tcool9.dat");
            const Outcome written = WriteHvacListing(listing, Globals().UnitsFlag, path);
            // Only the listing is written; the efficiency table stays as shipped.
            Dialogs().messageBox(FromCp1252(written.ok ? "The HVAC system listing has been written to " +
                                                             path.string() + "."
                                                       : written.message),
                                 written.ok ? msg::OkOnly : msg::OkOnly | msg::Exclamation,
                                 "Update HVAC System Database");
            // A failed write leaves HvacEdited at 1, so the next OK checks and asks again.
            if (written.ok)
                HvacEdited = 0;
            return;
        }
    }
    close();
}

void hvac::Command1_Click()
{
    // Update Database only explains where systems can be edited; it changes nothing.
    Dialogs().messageBox("The HVAC update feature will be added in a future software upgrade, but you can still revise "
                         "your system parameters by entering the Zone Description Form, clicking on the HVAC System "
                         "dropdown menu and editing the HVAC parameters. Revised properties can be applied to "
                         "individual zones or the entire project.",
                         msg::OkOnly, "Not available.");
}

void hvac::Command2_Click()
{
    close();
}

void hvac::close()
{
    // closing_ tells Form_QueryUnload that this path already shows the main window, so it is not
    // shown twice.
    closing_ = true;
    unload();
    MainLink().showMainWindow();
}

void hvac::Form_QueryUnload(bool&)
{
    // Any other way of closing, such as the window's close box, still brings the main window back.
    if (!closing_)
        MainLink().showMainWindow();
}

void ShowHvacCatalog()
{
    // With no energy code there is no efficiency table to read, so the window is not opened.
    if (Globals().EnergyCode == 0) {
        Dialogs().messageBox("The energy code must be specified before the HVAC systems components can be displayed.",
                             msg::OkOnly, "Missing specifications.");
        // A zero-delay single shot shows the main window from the event loop, after this call and
        // the message box have returned.
        QTimer::singleShot(0, [] { MainLink().showMainWindow(); });
        return;
    }
    unload<hvac>();
    form<hvac>().show();
}

}  // namespace korvelt
