/*
 * The Qt window that describes one zone: it builds the zone boxes, the three Yes/No switches, the
 * 33-row surface table shown twelve rows at a time, and the copy and sizer tools, and keeps a
 * ZoneDraft in step with what the boxes show. loadZone takes a snapshot of the project globals,
 * loads the draft and fills the boxes with filling_ set, so the change handlers skip what the
 * program writes. Keys pass through fieldKey and cellKey, whose verdicts may drop or replace them,
 * and edits reach draft_ through fieldChanged and cellChanged; paging redraws the visible boxes
 * from draft_. okey_Click runs its checks in a fixed order and stores the draft inside a
 * Transaction that is rolled back on any refusal, while Cancel rolls back the window's own
 * transaction; both end in leaveForList, which returns to the zone list.
 */
#include "gui/zones/zoneform.h"

#include "gui/project/enginecheck.h"

#include "gui/base/dialogs.h"
#include "gui/base/numberboxes.h"
#include "gui/project/numberfield.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/base/apppaths.h"
#include "gui/base/transaction.h"
#include "gui/base/boxgrid.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonemenus_rules.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/ventrate.h"
#include "gui/zones/zonebounds.h"
#include "gui/libraries/occupprof.h"
#include "gui/libraries/wallwin.h"
#include "gui/zones/zonename.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace korvelt {

namespace {

// Builds the refusal that checkStored returns when the project check fails: a Refused problem with
// a beep and an OK/exclamation box, whose message always ends by saying nothing was stored.
DraftProblem NotStored(const std::string& why)
{
    DraftProblem p;
    p.kind = DraftProblem::Kind::Refused;
    p.beep = true;
    p.style = msg::OkOnly | msg::Exclamation;
    p.title = "Zone not stored";
    p.message = "Zone Description: " + why + "  Nothing was stored.";
    return p;
}

}  // namespace

namespace {

// Dark blue is the normal text colour of every box; red marks a box that a check refused or that
// took a default, and markCell and markField switch between the two.
const QColor kDarkBlue(0, 0, 128);
const QColor kRed(255, 0, 0);

void SetForeColor(QLineEdit& box, const QColor& c)
{
    // Only the Text role of the box's palette is changed, so the frame and background stay as the
    // style draws them.
    QPalette p = box.palette();
    p.setColor(QPalette::Text, c);
    box.setPalette(p);
}

// A heading in I-P and in SI; a null SI text means the heading reads the same in both units, and
// Form_Activate swaps in only the SI texts of the Area, Glass and Sill columns.
struct ColumnHeading {
    const char* ip;
    const char* si;
};

// Indexed by SurfaceColumn, so entry 0 is an empty placeholder and kHeadings[kColGlass] is the
// glass heading.
const std::array<ColumnHeading, kSurfaceColumns + 1> kHeadings = {{
    {"", ""},
    {"Surface ID. and type: wall/roof/flr. ***", nullptr},
    {"Surface Area (sq.ft)", "  Wall     Area    (sq.m.)"},
    {"Orientation (degrees from North", nullptr},
    {" Outdoor Exposure Type(1-7)      **", nullptr},
    {"    Exterior         Shade        RLTF fract. ", nullptr},
    {"Window    ID.       No.", nullptr},
    {" Glass  Area (sq.ft.)", " Glass  Area (sq.m.)"},
    {"Roof-  wall slope", nullptr},
    {" S/ W/    B", nullptr},
    {" Ven.   Blind 0 or 1", nullptr},
    {"  Diff. Shade Trans.", nullptr},
    {"   Sill      Ht.      (ft)", "   Sill      Ht.      (m.)"},
    {" Ht. of  window    top", nullptr},
    {"Ground Reflec. (fract.)", nullptr},
}};

const char* const kExposureCaptions[8] = {"1. Asphalt pavement",
                                          "2. Concrete pavement",
                                          "3. Grass area",
                                          "4. Trees or high vegetation",
                                          "5. Water surface (pool or lake)",
                                          "6. Roof exposed to sky",
                                          "7. Slab edge or shallow below grade",
                                          "76. Deeper below grade or under mid-slab "};

// Entry 0 is unused; buildMenus makes menu items only from entries 1..7, and each item passes its
// index to profile_Click.
const char* const kProfileCaptions[8] = {"",     "Occupancy",          "Hot Water",         "Lights",
                                         "Receptacles", "Fans / Ventilation", "Summer Thermostat", "Winter Thermostat"};

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

std::vector<std::filesystem::path> ZoneWindowFiles()
{
    // The paths of this window's files: a wildcard for the zone files in the application's temp
    // folder, the sketch file, and two temp files in the same folder.
    return {AppPath("\\temp\\temp*.zon"), SketchFilePath(), AppPath("\\temp\\zname.tmp"),
            AppPath("\\temp\\zarea.tmp")};
}

int& ExposureCellIndex()
{
    // One static index shared by every zoneform: the visible row (1..12) of the exposure cell last
    // focused or clicked. It stays 0 until such a cell is used, and ExtSurface_Click does nothing
    // for any value outside 1..12.
    static int index = 0;
    return index;
}

zoneform::zoneform()
{
    // Controls are built before menus and the size is set before the window registers itself
    // through SetZoneLink.
    setCaption("Zone Description");
    buildControls();
    buildMenus();
    setClientSizeTwips(21600, 12600);
    SetZoneLink(this);
}

zoneform::~zoneform()
{
    // The link is cleared only when it still points at this window, so destroying an older window
    // leaves a newer one's registration in place.
    if (&ZoneLink() == this)
        SetZoneLink(nullptr);
}

QLineEdit& zoneform::cellBox(int column, int i) const
{
    // column is a 1-based SurfaceColumn, while the grid counts its columns from 0; i is the
    // visible row (1..12), and the working row it shows is RowOffset + i.
    return table->box(i, column - 1);
}

void zoneform::buildControls()
{
    // Stacked from the top down: the project line, the zone boxes, the surface table beside the
    // tool panel, and the three buttons.
    auto* outer = new QVBoxLayout(client());
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(4);

    auto* project = new QHBoxLayout;
    project->addWidget(new QLabel("Bldg. Type:", client()));
    builtype = new QLabel(client());
    builname = new QLabel(client());
    builloc = new QLabel(client());
    project->addWidget(builtype);
    project->addSpacing(20);
    project->addWidget(builname);
    project->addSpacing(20);
    project->addWidget(builloc);
    project->addStretch();
    outer->addLayout(project);
    outer->addWidget(buildTopPart());

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildSurfaceTable(), 1);
    lower->addWidget(buildTools());
    outer->addLayout(lower, 1);

    auto* buttons = new QHBoxLayout;
    okey = new QPushButton("OK", client());
    Undo = new QPushButton("Undo Last", client());
    Cancel = new QPushButton("Cancel", client());
    buttons->addStretch();
    for (QPushButton* b : {okey, Undo, Cancel}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(okey, &QPushButton::clicked, this, &zoneform::okey_Click);
    setOkControl(okey);
    connect(Undo, &QPushButton::clicked, this, &zoneform::Undo_Click);
    connect(Cancel, &QPushButton::clicked, this, &zoneform::Cancel_Click);
}

QWidget* zoneform::buildTopPart()
{
    // A grid in which each box sits one row below its caption, with bold group captions one row
    // above those.
    auto* top = new QWidget(client());
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);

    // Each field: a caption over its box; group captions above those.
    auto field = [&](int k, int row, int col, QLabel* caption, int span = 1) {
        auto* box = new QLineEdit(top);
        box->setMinimumWidth(span > 1 ? 150 : 56);
        SetForeColor(*box, kDarkBlue);
        // The box joins the zone control array under its field number k, which is how zone(k)
        // finds it later.
        zone.add(k, box);
        if (caption)
            grid->addWidget(caption, row, col, 1, span, Qt::AlignBottom);
        grid->addWidget(box, row + 1, col, 1, span);
        // Column 0 in boxes_ marks a zone box (surface cells use their column 1..14), and
        // eventFilter sends its mouse presses to zone_Click with k.
        boxes_.insert(box, {0, k});
        box->installEventFilter(this);
        // The key arrives by reference: fieldKey may replace it, or set it to 0 so that nothing is
        // typed.
        KeyFilter::install(box, [this, k](int& key) { fieldKey(k, key); });
        connect(box, &QLineEdit::textChanged, this, [this, k] { fieldChanged(k); });
    };
    auto group = [&](const char* text, int row, int col, int span) {
        auto* l = new QLabel(text, top);
        l->setStyleSheet("font-weight: bold");
        grid->addWidget(l, row, col, 1, span);
    };

    // Row 0-2: identity, occupancy, hot water, ventilation.
    group("Zone No:", 0, 0, 1);
    // The Zone No. box takes no caption of its own; the group caption in row 0 stands over it.
    field(1, 1, 0, nullptr);
    field(2, 1, 1, nullptr, 2);
    zone(kFieldName).setAccessibleName("Zone Name");  // how a refusal names it
    zone(kFieldName).setToolTip(QString("At most %1 characters, as many as the building sketch keeps.")
                                    .arg(kSketchZoneNameKept));
    field(3, 1, 3, Caption("Floor Area:", top));
    field(4, 1, 4, Caption("Internal Floor Mass:", top));
    Label3 = Caption("lbs/sq.ft.", top);
    // Placed in the box row beside the mass box; Form_Activate rewrites it for SI, as it does the
    // other LabelNN captions kept here.
    grid->addWidget(Label3, 2, 5);
    group(" Occupancy", 0, 6, 2);
    field(5, 1, 6, Caption("No. of people", top));
    field(6, 1, 7, Caption("Prof. No.", top));
    group("   Hot Water", 0, 8, 2);
    Label13 = Caption("Gal/day /person", top);
    field(7, 1, 8, Label13);
    field(8, 1, 9, Caption("Prof. No.", top));
    group("  Ventilation", 0, 10, 2);
    // The outdoor-air box spans two columns because it holds a basis code as well as a rate.
    field(9, 1, 10, Caption("Outdoor Air Intake Rate", top), 2);
    // A key or a click opens the outside-air dialog, which writes the box;
    // nothing typed is ever shown in it.
    MakeDialogBox(zone(kFieldOutdoorAir));

    // Rows 3-5: lighting, plug loads, fans, thermostats, HVAC.
    group("         Lighting System", 3, 0, 4);
    field(11, 4, 0, Caption("Lamp Type", top));
    Label48 = Caption(" Cost  $/sq.ft.", top);
    field(12, 4, 1, Label48);
    Label17 = Caption("LPD W/sq.ft", top);
    field(13, 4, 2, Label17);
    field(14, 4, 3, Caption("Prof. No.", top));
    group("Plug Loads", 3, 4, 2);
    Label61 = Caption("W/ sq.ft", top);
    field(15, 4, 4, Label61);
    field(16, 4, 5, Caption("Prof. No.", top));
    group("Fans", 3, 6, 1);
    field(17, 4, 6, Caption("Prof. No.", top));
    group("Temp. Profiles", 3, 7, 2);
    field(18, 4, 7, Caption("S", top));
    field(19, 4, 8, Caption("W", top));
    group("HVAC System", 3, 9, 2);
    field(20, 4, 9, Caption("Clg 1 to 15", top));
    field(21, 4, 10, Caption("Htg  1 to 3", top));

    // Rows 6-8: rates, daylighting, efficiencies and costs.
    Label50 = Caption("Nat. Vent. cfm/sq.ft.", top);
    field(22, 7, 0, Label50);
    field(23, 7, 1, Caption("Infiltration Rate (ACH)", top));
    Label49 = Caption("Daylighting Depth (ft)", top);
    field(24, 7, 2, Label49);
    Label53 = Caption("Target Ft Candles", top);
    field(25, 7, 3, Label53);
    field(26, 7, 4, Caption("Static  Pres.", top));
    Label54 = Caption(" Cool.   SEER", top);
    field(27, 7, 5, Label54);
    field(28, 7, 6, Caption(" Heat. COP", top));
    group("Cost ($/ton)", 6, 7, 2);
    field(29, 7, 7, Caption("First", top));
    field(30, 7, 8, Caption(" Maint.  Cost", top));
    // Several boxes share a caption ("Prof. No."): their refusals name them.
    zone(kFieldPeople).setAccessibleName("No. of people");
    // Gives every menu-filled box the name its refusals use; MenuBoxName returns an empty string
    // for the other fields, so those keep the names given above or none.
    for (int k = 1; k <= 30; ++k)
        if (*MenuBoxName(k) != '\0')
            zone(k).setAccessibleName(MenuBoxName(k));

    // The three switches.
    auto* switches = new QGridLayout;
    // Each switch is a caption in column 0 and, in column 1, a sunken clickable label showing Yes
    // or No; it is not an edit box.
    auto addSwitch = [&](ClickLabel*& label, const char* caption, int row) {
        switches->addWidget(new QLabel(caption, top), row, 0);
        label = new ClickLabel(top);
        label->setForeColor(kDarkBlue);
        label->setMinimumWidth(36);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        switches->addWidget(label, row, 1);
    };
    addSwitch(natvent, "Nat. Vent. (Yes/No)", 0);
    addSwitch(dayt, " Daylight (Yes/No)", 1);
    addSwitch(Econcycle, " Econ Cycle", 2);
    // The switch block fills grid rows 6..8 from column 9, to the right of the rate boxes.
    grid->addLayout(switches, 6, 9, 3, 3);
    connect(natvent, &ClickLabel::Click, this, &zoneform::natvent_Click);
    connect(dayt, &ClickLabel::Click, this, &zoneform::dayt_Click);
    connect(Econcycle, &ClickLabel::Click, this, &zoneform::Econcycle_Click);
    return top;
}

QWidget* zoneform::buildSurfaceTable()
{
    auto* panel = new QWidget(client());
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    // The Surface ID and Shade columns are 92 pixels wide, Exposure 72 and the rest 62; headings
    // and boxes use the same width so that they line up.
    auto columnWidth = [](int c) { return c == kColSurfaceId || c == kColShade ? 92 : (c == kColExposure ? 72 : 62); };
    for (int c = 1; c <= kSurfaceColumns; ++c) {
        QLabel* heading = Caption(kHeadings[static_cast<std::size_t>(c)].ip, panel);
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        heading->setFixedSize(columnWidth(c), 64);
        heading->setStyleSheet("font-size: 8pt");
        // The three headings that have SI texts are kept so that Form_Activate can relabel them.
        if (c == kColArea)
            Label33 = heading;
        if (c == kColGlass)
            Label38 = heading;
        if (c == kColSill)
            Label42 = heading;
        grid->addWidget(heading, 0, c - 1);
    }
    // Twelve rows of the fourteen columns over the 33 working rows; the
    // window's grid layout places them under their headings.
    table = new BoxGrid(1, kVisibleRows, kSurfaceColumns, panel);
    // Grid row 0 holds the headings, so visible row i goes in grid row i and column c in grid
    // column c - 1.
    for (int i = 1; i <= kVisibleRows; ++i) {
        for (int c = 1; c <= kSurfaceColumns; ++c) {
            QLineEdit* box = &cellBox(c, i);
            box->setFixedWidth(columnWidth(c));
            SetForeColor(*box, kDarkBlue);
            grid->addWidget(box, i, c - 1);
            // A surface cell is entered with its column and its visible row, not its working row;
            // handlers add RowOffset to it.
            boxes_.insert(box, {c, i});
            box->installEventFilter(this);
        }
    }
    for (int c = 1; c <= kSurfaceColumns; ++c)
        table->setColumnKeys(c - 1, [this, c](int row, int& key) { cellKey(c, row, key); });
    // BoxGrid reports 0-based columns; the +1 turns them back into SurfaceColumn numbers before
    // cellChanged.
    connect(table, &BoxGrid::Change, this, [this](int row, int col, int) { cellChanged(col + 1, row); });
    const auto tips = [&](int column, const char* tip) {
        for (int i = 1; i <= kVisibleRows; ++i)
            cellBox(column, i).setToolTip(tip);
    };
    tips(kColSurfaceId, "To replace this wall with a different choice, double-click this wall.  OR, you may simply "
                        "edit the wall  number if you know it already exists in the catalog.");
    tips(kColArea, "You can override any wall or window areas simple editing the data in this box.");
    tips(kColShade, "If an F (Front) shade exists, this negates the need for a T (Top) shade.");
    tips(kColWindowId, "To replace this window with a different choice, double-click this window.   OR, you may "
                       "simply edit the window  number if you know it already exists in the catalog.");
    tips(kColGlass, "You can override any wall or window areas simple editing the data in this box.    OR, you may "
                    "simply edit the window  number if you know it exists in the catalog.");

    envscroll = new QScrollBar(Qt::Vertical, panel);
    // A value v shows working rows v..v+11, so the range 1..22 reaches row 33 at its end (22 + 11
    // = 33).
    envscroll->setRange(1, kLastScrollPosition);
    envscroll->setSingleStep(1);
    envscroll->setPageStep(5);
    grid->addWidget(envscroll, 1, kSurfaceColumns, kVisibleRows, 1);
    grid->setColumnStretch(kSurfaceColumns + 1, 1);
    // Every value change repages the table; loadZone and clearSurfaceRows block this signal while
    // they reset the bar to 1.
    connect(envscroll, &QScrollBar::valueChanged, this, [this] { envscroll_Change(); });
    v->addLayout(grid);

    for (const char* note :
         {"*    If glass areas are shown on lines with Roof 1 and Sky, they designate Skylight areas (limited by code "
          "to 3% of roof area.)",
          "**   Exposure legends: Edge = under slab edge, BG1=1 m below grade, BG2=2 m below grade, etc.  ",
          "***  To add a door, double-click on the next available empty cell in the Surface ID column. Then, enter "
          "Door properties manually."}) {
        auto* l = new QLabel(note, panel);
        l->setStyleSheet("font-size: 8pt");
        v->addWidget(l);
    }
    v->addStretch();
    return panel;
}

QWidget* zoneform::buildTools()
{
    // Three group boxes (the parameter copy, the window sizer and the overhang sizer), and each
    // one's pair of copy buttons is stored at index 0, 1 or 2 of copyzone and copyall.
    auto* panel = new QWidget(client());
    panel->setFixedWidth(300);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    const char* pfTip = "PF is defined as Overhang projection divided by overhang height above window sill.";

    auto buttonsRow = [&](QGroupBox* box, QVBoxLayout* inner, int index, const char* allCaption) {
        auto* row = new QHBoxLayout;
        auto* sel = copyzone.add(index, new QPushButton("Selected Zones ...", box));
        auto* all = copyall.add(index, new QPushButton(allCaption, box));
        row->addWidget(sel);
        row->addWidget(all);
        inner->addLayout(row);
        connect(sel, &QPushButton::clicked, this, [this, index] { copyzone_Click(index); });
        connect(all, &QPushButton::clicked, this, [this, index] { copyall_Click(index); });
    };
    auto elevRow = [&](QGroupBox* box, QVBoxLayout* inner, ControlArray<QLineEdit>& arr, const char* tip) {
        auto* grid = new QGridLayout;
        const char* heads[4] = {"(N)", "(E)", "(S)", "(W)"};
        // Boxes 0..3 are the North, East, South and West elevations, matching elevArea and elevPf
        // in the draft.
        for (int e = 0; e <= 3; ++e) {
            grid->addWidget(new QLabel(heads[e], box), 0, e, Qt::AlignHCenter);
            auto* b = arr.add(e, new QLineEdit(box));
            b->setFixedWidth(52);
            if (tip)
                b->setToolTip(tip);
            grid->addWidget(b, 1, e);
        }
        inner->addLayout(grid);
    };

    auto* copy = new QGroupBox("E-Z Parameter Copy", panel);
    auto* copyLayout = new QVBoxLayout(copy);
    copyLayout->addWidget(
        Caption("After changes of parameters in upper portion of screen only, copy changes to:", copy));
    buttonsRow(copy, copyLayout, 0, "All Zones");
    v->addWidget(copy);

    auto* sizer = new QGroupBox("E-Z Window Sizer", panel);
    auto* sizerLayout = new QVBoxLayout(sizer);
    sizerLayout->addWidget(Caption("To set same glazing fraction on all walls, set fractional value for each "
                                   "elevation, then click correct box below...",
                                   sizer));
    elevRow(sizer, sizerLayout, ElevArea, nullptr);
    auto* sky = new QHBoxLayout;
    sky->addWidget(new QLabel("Skylight fraction==>", sizer));
    // Box 4 of ElevArea is the skylight fraction, the fifth entry of the draft's elevArea.
    auto* skyBox = ElevArea.add(4, new QLineEdit(sizer));
    skyBox->setFixedWidth(52);
    sky->addWidget(skyBox);
    sky->addStretch();
    sizerLayout->addLayout(sky);
    QLabel* wwr = Caption("Apply new window areas (WWR) fractions to:", sizer);
    wwr->setToolTip("WWR = window to Wall Ratio.");
    sizerLayout->addWidget(wwr);
    buttonsRow(sizer, sizerLayout, 1, "All Zones");
    v->addWidget(sizer);

    auto* overhang = new QGroupBox(" Overhang Shade Sizer", panel);
    auto* ohLayout = new QVBoxLayout(overhang);
    QLabel* place = Caption("Place a Top overhang Projection Factor (PF) in each of the elevations, then click "
                            "which zones to apply.",
                            overhang);
    place->setToolTip(pfTip);
    ohLayout->addWidget(place);
    elevRow(overhang, ohLayout, ElevPF,
            "There is no need for a T (Top) shade in any wall that contains an F (Front) shade in the Exterior "
            "Shade box.");
    QLabel* apply = Caption("Apply Projection Factor (PF) to:", overhang);
    apply->setToolTip(pfTip);
    ohLayout->addWidget(apply);
    buttonsRow(overhang, ohLayout, 2, "All Zones and Floors");
    v->addWidget(overhang);

    QLabel* code = Caption("Code stipulations:   Shades are required on E, S, and W walls in Northern latitudes.   "
                           "And E, W,  N walls in Southern latitudes.   PF Values:   0.5 min. on ground floor level "
                           "and 0.25 on all upper floors.   Climate zones above 3 plus 4A are exempt from the shade "
                           "requirement.",
                           panel);
    code->setToolTip(pfTip);
    code->setStyleSheet("font-size: 8pt");
    v->addWidget(code);
    v->addStretch();
    // Runs after both sizer arrays and the copy buttons exist.
    wireSizers();
    return panel;
}

void zoneform::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* profiles = bar->addMenu("Profiles ");
    // Items 1..7 follow kProfileCaptions, and each passes its number to profile_Click.
    for (int k = 1; k <= 7; ++k) {
        QAction* a = profile.add(k, profiles->addAction(kProfileCaptions[k]));
        connect(a, &QAction::triggered, this, [this, k] { profile_Click(k); });
    }
    // Two statements: the order of a call's arguments is not the order of
    // their evaluation.
    QMenu* hvacMenu = bar->addMenu("HVAC System ");
    QMenu* lightingMenu = bar->addMenu("Lighting");
    // The two menus are made in this order and only then handed over, so their place on the bar is
    // fixed.
    buildToolMenus(hvacMenu, lightingMenu);

    QMenu* exposure = bar->addMenu("Exterior Exposure ");
    // Items 0..7 match kExposureCaptions; the item index, not the exposure code, goes to
    // ExtSurface_Click.
    for (int k = 0; k <= 7; ++k) {
        QAction* a = ExtSurface.add(k, exposure->addAction(kExposureCaptions[k]));
        connect(a, &QAction::triggered, this, [this, k] { ExtSurface_Click(k); });
    }
    QMenu* envelope = bar->addMenu("Envelope Properties ");
    wprof.add(1, envelope->addAction("Wall && Roof"));
    wprof.add(2, envelope->addAction("Window && Skylight"));
    wprof.forEach([this](int k, QAction& a) { connect(&a, &QAction::triggered, this, [this, k] { wprof_Click(k); }); });
    QMenu* help = bar->addMenu("Help");
    tutorial = help->addAction("Tutorial");
    connect(tutorial, &QAction::triggered, this, &zoneform::tutorial_Click);
    // Daylighting and Tips are actions placed straight on the menu bar, with no menu under them.
    Daylighting = bar->addAction("Does the code require daylighting in my building?");
    connect(Daylighting, &QAction::triggered, this, &zoneform::Daylighting_Click);
    Tips = bar->addAction("How to see simple Help Tips!");
    connect(Tips, &QAction::triggered, this, &zoneform::Tips_Click);
}

void zoneform::Form_Load()
{
    // No zone field holds the focus, and no glass key has been typed, when the window first loads.
    Globals().ZoneFieldInFocus = 0;
    KeyTyped = 0;
}

void zoneform::Form_Activate()
{
    ProjectGlobals& g = Globals();
    KeyTyped = 0;
    // Only UnitsFlag 2 (SI) changes the captions; the I-P captions are the ones the window was
    // built with.
    if (g.UnitsFlag == 2) {
        Label3->setText("kg/sq.m.");
        Label13->setText("Ltr/day /person");
        Label48->setText(" Cost  $/sq.m.");
        Label17->setText("W/ sq.m.");
        Label61->setText("W/ sq.m.");
        Label50->setText("Nat. Vent. L/s/sq.m.");
        Label49->setText("Daylighting   Depth (m)");
        Label53->setText("  Target       Lux");
        Label33->setText(kHeadings[kColArea].si);
        Label38->setText(kHeadings[kColGlass].si);
        Label42->setText(kHeadings[kColSill].si);
        Label54->setText(" Cool.   COP");
    }
    centreOnScreen();
    // The project title and code caption are held as CP-1252 bytes and are converted for Qt.
    setCaption(FromCp1252("Zone Description:... " + g.ProjectTitle + "  " + g.CodeCaption));
}

void zoneform::Form_QueryUnload(bool& Cancel)
{
    // Closing from the title bar leaves the zone as Cancel does.
    if (leaving_)
        return;
    Cancel = true;
    Cancel_Click();
}

bool zoneform::eventFilter(QObject* watched, QEvent* e)
{
    // Only boxes registered in boxes_ are looked at; every event, handled or not, still goes on to
    // Form::eventFilter unless a double-click is consumed.
    const auto it = boxes_.constFind(watched);
    if (it != boxes_.constEnd()) {
        const BoxRef ref = it.value();
        if (ref.column == 0 && e->type() == QEvent::MouseButtonPress) {
            zone_Click(ref.index);
        } else if (ref.column == kColSurfaceId || ref.column == kColWindowId) {
            const bool wall = ref.column == kColSurfaceId;
            if (e->type() == QEvent::MouseButtonPress) {
                // A single press on a Surface ID or Window ID cell reaches its click handler and
                // then the box as usual.
                wall ? wallid_Click(ref.index) : windowid_Click(ref.index);
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                wall ? wallid_DblClick(ref.index) : windowid_DblClick(ref.index);
                // A double-click on those cells opens a picker and is consumed, so the box itself
                // never sees it.
                return true;
            }
        } else if (ref.column == kColExposure) {
            // The exposure cell is remembered both on focus and on a press, so the Exterior
            // Exposure menu knows which visible row to write.
            if (e->type() == QEvent::FocusIn)
                ExposureCellIndex() = ref.index;
            else if (e->type() == QEvent::MouseButtonPress)
                surf_Click(ref.index);
            else if (e->type() == QEvent::MouseButtonDblClick)
                surf_DblClick(ref.index);
        }
    }
    return Form::eventFilter(watched, e);
}

// ---- Moving texts between boxes and the draft

void zoneform::setBox(QLineEdit& box, const std::string& text)
{
    // Writes a box without running the change rules: filling_ stays set during setText, and the
    // previous value is restored afterwards, so nested calls keep it set.
    const bool was = filling_;
    filling_ = true;
    box.setText(FromCp1252(text));
    filling_ = was;
}

void zoneform::setField(int k, const std::string& text)
{
    std::string t = text;
    // A people count of 0 or less set by the program becomes the count the floor area gives; typed
    // counts take the other path in fieldChanged.
    if (k == kFieldPeople)
        t = PeopleFollowArea(Globals(), t, draft_.f(kFieldArea));
    // A profile or HVAC number reading 0 becomes " 1 ", both in the draft and in the box.
    if (IsProfileField(k) || k == kFieldHvacType || k == kFieldHeatingType)
        t = ProfileFieldText(t);
    draft_.f(k) = t;
    setBox(zone(k), t);
    noteChanges();
}

void zoneform::loadZone(int z)
{
    ProjectGlobals& g = Globals();
    // opened_ is the project as it stood when the zone opened; checkStored compares the project
    // after the store against it, so only errors this visit made are reported.
    zone_ = z;
    opened_ = std::make_shared<const ProjectGlobals>(g);
    draft_ = LoadDraft(g, z);
    // The draft as opened, kept for comparison: GlassGivenRows and LevelRoofOrientationRows need
    // it to tell what changed in this visit.
    draftOpened_ = draft_;
    glassGiven_ = {};
    for (int k = 1; k <= 30; ++k)
        if (HasBox(k))
            setBox(zone(k), draft_.f(k));
    // The values the zone opened with; the switch handlers and the people rule of checkNumbers
    // fall back on them.
    kept_ = ValuesOf(draft_);
    showSwitches();
    {
        // The bar is reset with its signal blocked, so envscroll_Change does not run and
        // GridScrolled is not set by the opening.
        const QSignalBlocker block(envscroll);
        envscroll->setValue(1);
    }
    RowOffset = 0;
    // The table goes back to offset 0, and the loop below fills visible rows 1..12 with working
    // rows 1..12.
    table->setOffset(0, nullptr);
    // Each cell as the zone holds it, as paging shows it: an area rounded
    // here would show a number the zone does not hold.
    for (int i = 1; i <= kVisibleRows; ++i)
        for (int c = 1; c <= kSurfaceColumns; ++c)
            setBox(cellBox(c, i), draft_.cell(i, c));
    for (int e = 0; e <= 4; ++e)
        setBox(ElevArea(e), draft_.elevArea[static_cast<std::size_t>(e)]);
    for (int e = 0; e <= 3; ++e)
        setBox(ElevPF(e), draft_.elevPf[static_cast<std::size_t>(e)]);
}

void zoneform::showSwitches()
{
    // The captions are shown exactly as stored, so a caption that is neither Yes nor No is shown
    // unchanged.
    natvent->setText(FromCp1252(draft_.natVent));
    dayt->setText(FromCp1252(draft_.daylight));
    Econcycle->setText(FromCp1252(draft_.economizer));
    // The rate box can be used only at Yes; likewise the depth and illuminance boxes need
    // daylighting Yes.
    zone(kFieldNatVentRate).setEnabled(SwitchIsYes(draft_.natVent));
    zone(kFieldDaylightDepth).setEnabled(SwitchIsYes(draft_.daylight));
    zone(kFieldTargetIllum).setEnabled(SwitchIsYes(draft_.daylight));
}

void zoneform::fieldChanged(int k)
{
    // Texts written by setBox are the program's own and are not edits.
    if (filling_)
        return;
    // Undo Last restores this field from the tables.
    UndoField = k;
    const std::string text = ToCp1252(zone(k).text());
    // A people count typed is kept as typed ("-1", emptied) for OK to judge
    // by name; refilled from the floor area at each key, it mixed the keys
    // with the count ("abc" showed 8bc).
    std::string t = text;
    // Typing 0 into a profile box leaves " 1 " in the draft and in the box; the colour reset also
    // clears a red mark left by a refusal.
    if (IsProfileField(k) || k == kFieldHvacType || k == kFieldHeatingType) {
        t = ProfileFieldText(t);
        SetForeColor(zone(k), kDarkBlue);
    }
    draft_.f(k) = t;
    noteChanges();
    // The box is rewritten only when the rule changed the text; setBox keeps this handler from
    // running again.
    if (t != text)
        setBox(zone(k), t);
}

void zoneform::cellChanged(int column, int i)
{
    // Program writes are skipped here as in fieldChanged.
    if (filling_)
        return;
    ProjectGlobals& g = Globals();
    // The visible row is turned into a working row: at scroll value 5 RowOffset is 4, so visible
    // row 3 edits working row 7.
    const int row = RowOffset + i;
    const std::string text = ToCp1252(cellBox(column, i).text());
    if (column == kColSurfaceId) {
        // Read before the cell is overwritten, so the door defaults fill the row only when its ID
        // first turns into a door; later edits of a door's ID leave its other cells alone.
        const bool wasDoor = IsDoorText(draft_.cell(row, column));
        draft_.cell(row, column) = text;
        g.CatalogPickKind = 1;
        if (IsDoorText(text) && !wasDoor)
            applyDoorDefaults(i);
        return;
    }
    draft_.cell(row, column) = text;
    if (column == kColGlass) {
        // The text the user left is remembered for this row; GlassGivenRows counts a row as typed
        // only while the cell still holds this text.
        glassGiven_[static_cast<std::size_t>(row)] = text;
        KeyTyped = 0;
        // No glass without a window.
        if (cellBox(kColWindowId, i).text().isEmpty()) {
            draft_.cell(row, column).clear();
            setBox(cellBox(column, i), "");
        }
    }
}

void zoneform::applyDoorDefaults(int i)
{
    // Columns 2..14 of the row take the door texts for the present units, in the draft and in the
    // visible boxes; setBox keeps these writes out of cellChanged.
    const SurfaceRowTexts defaults = DoorDefaults(Globals().UnitsFlag);
    const int row = RowOffset + i;
    for (int c = kColArea; c <= kSurfaceColumns; ++c) {
        draft_.cell(row, c) = defaults[static_cast<std::size_t>(c)];
        setBox(cellBox(c, i), defaults[static_cast<std::size_t>(c)]);
    }
}

void zoneform::setSurfaceIdFromPicker(int i, const QString& text)
{
    cellBox(kColSurfaceId, i).setText(text);  // runs the change rules as typing does
}

// ---- Keys

void zoneform::showKeyVerdict(const KeyVerdict& v)
{
    // A verdict may beep, show a message, both or neither; a box is shown only when it carries a
    // message.
    if (v.beep)
        Dialogs().beep();
    if (!v.message.empty())
        Dialogs().messageBox(FromCp1252(v.message), v.style, FromCp1252(v.title));
}

void zoneform::fieldKey(int k, int& key)
{
    ProjectGlobals& g = Globals();
    UndoField = k;
    // The field's text before this key is kept in ZoneFieldTexts, for code elsewhere that reads
    // the focused field.
    g.ZoneFieldInFocus = k;
    At(g.ZoneFieldTexts, k) = ToCp1252(zone(k).text());
    const KeyVerdict v = ZoneFieldKey(k, key);
    // A key in the outdoor-air box is never typed; it opens the dialog instead.
    if (v.outdoorAirDialog) {
        key = 0;
        std::string t = ToCp1252(zone(k).text());
        // Leading blanks are removed in steps of one, two and then three, each step only when that
        // many blanks are at the front: six blanks go entirely, two leave one.
        for (std::size_t n : {1u, 2u, 3u})
            if (t.size() >= n && t.compare(0, n, std::string(n, ' ')) == 0)
                t.erase(0, n);
        // The box keeps its text until the dialog's OK writes a rate.
        openVentilationRate(false, t);
        return;
    }
    showKeyVerdict(v);
    key = v.key;
}

void zoneform::cellKey(int column, int i, int& key)
{
    QLineEdit& box = cellBox(column, i);
    // A key in the Shade, Surface ID or Window ID cell first clears that cell's red mark.
    if (column == kColShade || column == kColSurfaceId || column == kColWindowId)
        SetForeColor(box, kDarkBlue);
    const KeyVerdict v = SurfaceCellKey(Globals(), column, key, ToCp1252(box.text()));
    showKeyVerdict(v);
    key = v.key;
    if (column == kColArea) {
        SetForeColor(box, kDarkBlue);
    } else if (column == kColGlass) {
        KeyTyped = 1;
        SetForeColor(box, kDarkBlue);
        SetForeColor(cellBox(kColArea, i), kDarkBlue);
        FractionAsked = 0;
    }
}

// ---- Clicks and menus

void zoneform::zone_Click(int k)
{
    ProjectGlobals& g = Globals();
    // The profile and outdoor-air editors are opened anew, so any nested window still open is
    // closed first.
    if (IsProfileField(k) || k == kFieldOutdoorAir)
        closeNestedWindows();
    if (k == kFieldCoolingEff)
        ShowWaterCooledNotice(g, g.HvacSystemNumber);
    g.ZoneFieldInFocus = k;
    g.FocusProfileType = ProfileTypeOfField(k);
    // The box's number is rounded to a whole profile number: a text of "2.6" gives 3.
    g.FocusProfileNumber = RoundToInt(TextValue(ToCp1252(zone(k).text())));
    g.ProfileEditNumber = g.FocusProfileNumber;
    // Profile boxes open the profile editor and the outdoor-air box opens the rate dialog with its
    // text normalised; lamp and HVAC boxes only say that their values come from the menus.
    if (IsProfileField(k)) {
        showProfileEditor();
    } else if (k == kFieldOutdoorAir) {
        openVentilationRate(true, NormalOutdoorAir(g, ToCp1252(zone(k).text())));
    } else if (k == kFieldLampType) {
        Dialogs().beep();
        Dialogs().messageBox("Select Lighting type from Pull-down Menu", msg::Information, "Lighting Type");
    } else if (k == kFieldHvacType || k == kFieldHeatingType) {
        Dialogs().beep();
        Dialogs().messageBox("Select HVAC system from Pull-down Menu", msg::Information, "HVAC System");
    }
}

void zoneform::surf_Click(int i)
{
    ExposureCellIndex() = i;
}

void zoneform::surf_DblClick(int i)
{
    (void)i;
    Dialogs().beep();
    Dialogs().messageBox("Select type from the Exterior Exposure pull-down Menu", msg::Information,
                         "Exterior Outdoor Exposure");
}

void zoneform::ExtSurface_Click(int k)
{
    const int i = ExposureCellIndex();
    // No exposure cell has been chosen, or the index is out of range, so the menu does nothing.
    if (i < 1 || i > kVisibleRows)
        return;
    ProjectGlobals& g = Globals();
    // Item 2 gives code 3 and the text "3 " followed by GroundCoverNames[3]; item 7 gives code 76.
    const int code = k < 7 ? k + 1 : 76;
    const std::string text = NumberText(code) + " " + At(g.GroundCoverNames, code);
    // i is a visible row, so the working row is taken with the RowOffset in force now.
    draft_.cell(RowOffset + i, kColExposure) = text;
    setBox(cellBox(kColExposure, i), text);
}

void zoneform::natvent_Click()
{
    const std::string before = draft_.natVent;
    // ToggledSwitch keeps a caption that is neither Yes nor No, and in that case nothing below
    // runs.
    draft_.natVent = ToggledSwitch(before);
    natvent->setText(FromCp1252(draft_.natVent));
    noteChanges();
    if (draft_.natVent == before)
        return;
    if (SwitchIsYes(draft_.natVent)) {
        zone(kFieldNatVentRate).setEnabled(true);
        // Back to Yes in a zone that opened at Yes: its own rate, still in
        // the box, stays.
        if (!SwitchIsYes(kept_.natVent))
            setField(kFieldNatVentRate, DefaultNatVentRate(Globals().UnitsFlag));
    } else {
        zone(kFieldNatVentRate).setEnabled(false);
        // Back to No where the zone began: the rate it held, not the
        // default the Yes put in.
        if (SwitchIsNo(kept_.natVent))
            setField(kFieldNatVentRate, kept_.field[kFieldNatVentRate]);
    }
}

void zoneform::dayt_Click()
{
    draft_.daylight = ToggledSwitch(draft_.daylight);
    dayt->setText(FromCp1252(draft_.daylight));
    noteChanges();
    // The boxes are enabled or disabled only for a clear Yes or No; any other caption leaves them
    // as they were.
    if (SwitchIsYes(draft_.daylight) || SwitchIsNo(draft_.daylight)) {
        zone(kFieldDaylightDepth).setEnabled(SwitchIsYes(draft_.daylight));
        zone(kFieldTargetIllum).setEnabled(SwitchIsYes(draft_.daylight));
    }
}

void zoneform::Econcycle_Click()
{
    draft_.economizer = ToggledSwitch(draft_.economizer);
    Econcycle->setText(FromCp1252(draft_.economizer));
    noteChanges();
}

void zoneform::Daylighting_Click()
{
    const QString crlf = "\r\n";
    const QString text =
        "You can choose to turn on the daylighting switch in any zone you wish, but only 15 of the "
        "40 building types are required by code to have daylighting controls in some, but not all spaces." +
        crlf + "These are:" + crlf +
        "   Automotive,  Convention Center, Courthouse, Exercize Center, Library," + crlf +
        "   Fire Station (bay area), Gymnasium, Manufacturing Facility," + crlf +
        "   Office Spaces, Retail Store and Mall, Sports Arena, Town/Civic Hall," + crlf +
        "   Transportation (seating areas), Warehouse, and Workshop." + crlf + crlf +
        "Korvelt will have already turned on the daylighting switch in the interior spaces of the above mentioned "
        "building types. You may select any other spaces that you want." +
        crlf + crlf +
        "Skylights and vertical windows are main sources of daylight.  These will help to offset some of the "
        "requirement for electrical lighting required to maintain a certain required seeing condition within the "
        "building." +
        crlf + crlf +
        "So, in effect, the choice to have daylighting also means there needs to be daylight sensors and lighting "
        "dimmers installed in the building.  Keep this in mind.";
    Dialogs().messageBox(text, msg::OkOnly, "Daylighting Requirements:");
}

void zoneform::notAvailable(const QString& what)
{
    // Adds the fixed ending to the feature's name in an information box.
    Dialogs().messageBox(what + " is not available in this version.", msg::OkOnly | msg::Information);
}

// ---- Paging

void zoneform::envscroll_Change()
{
    Globals().GridScrolled = 1;
    // Scroll values 1..22 give offsets 0..21, and GridScrolled records that the table was paged.
    RowOffset = envscroll->value() - 1;
    showRows();
}

void zoneform::showRows()
{
    // The filler reads each visible cell from the draft row it now shows; BoxGrid passes 0-based
    // columns, hence col + 1.
    table->setOffset(RowOffset, [this](int dataRow, int col) { return FromCp1252(draft_.cell(dataRow, col + 1)); });
}

void zoneform::clearSurfaceRows()
{
    // Every row is cleared, including the unused row 0, and so are all visible boxes, with setBox
    // keeping cellChanged out.
    for (auto& row : draft_.rows)
        for (auto& cell : row)
            cell.clear();
    for (int i = 1; i <= kVisibleRows; ++i)
        for (int c = 1; c <= kSurfaceColumns; ++c)
            setBox(cellBox(c, i), "");
    // As in loadZone, the reset of the bar does not trigger a repage.
    const QSignalBlocker block(envscroll);
    envscroll->setValue(1);
    RowOffset = 0;
    table->setOffset(0, nullptr);
}

void zoneform::markCell(int row, int column, bool red)
{
    // Rows that are not visible are skipped: with RowOffset 4 only rows 5..16 can be marked, and
    // row 16 is visible row 12.
    if (row > RowOffset && row <= RowOffset + kVisibleRows)
        SetForeColor(cellBox(column, row - RowOffset), red ? kRed : kDarkBlue);
}

void zoneform::markField(int k, bool red)
{
    // Field 10 has no box and is skipped.
    if (HasBox(k))
        SetForeColor(zone(k), red ? kRed : kDarkBlue);
}

// ---- OK, Undo Last, Cancel

bool zoneform::checkNumbers()
{
    const std::vector<DraftNumberBox> list = DraftNumberBoxes(draft_);
    std::vector<NumberBox> boxes;
    for (const DraftNumberBox& b : list) {
        // A box that is not on screen (a working row scrolled out of view) has no widget.
        QWidget* widget = nullptr;
        if (b.row == 0)
            widget = &zone(b.column);
        else if (b.row > RowOffset && b.row <= RowOffset + kVisibleRows)
            widget = &cellBox(b.column, b.row - RowOffset);
        NumberRule rule = b.whole ? WholeFieldTakes : RealFieldTakes;
        // A typed count of people is a count; the one the zone opened with
        // stands whatever it is.
        if (b.row == 0 && b.column == kFieldPeople)
            rule = [opened = kept_.field[kFieldPeople]](std::string_view t) {
                return t == opened || (!IsBlankText(t) && RealFieldTakes(t) && TextValue(t) > 0);
            };
        // A surface's cell the run reads needs its value: an emptied one
        // would be stored as 0 (a wall facing north, a flat wall).
        if (SurfaceCellNeedsValue(draft_, b))
            rule = [whole = b.whole](std::string_view t) {
                return !IsBlankText(t) && (whole ? WholeFieldTakes(t) : RealFieldTakes(t));
            };
        boxes.push_back({"Zone Description, " + b.name, DraftBoxText(draft_, b), rule, widget});
    }
    const NumberBox* bad = FirstRefusedBox(boxes);
    if (bad == nullptr)
        return checkCodeCells();
    // boxes was built one to one and in the same order as list, so the pointer difference is the
    // index of the refused entry.
    const DraftNumberBox& b = list[static_cast<std::size_t>(bad - boxes.data())];
    if (b.row == 0)
        markField(b.column, true);
    else
        markCell(b.row, b.column, true);
    // The red mark is set before CheckNumberBoxes reports the refusal; its result is the return
    // value.
    return CheckNumberBoxes(boxes);
}

bool zoneform::checkCodeCells()
{
    // Runs only once every number box is taken; the first bad exposure, blind or S/W/B cell by row
    // is marked, reported, and given the focus when it is visible.
    const std::optional<RefusedCodeCell> bad = FirstRefusedCodeCell(draft_);
    if (!bad)
        return true;
    markCell(bad->row, bad->column, true);
    Dialogs().beep();
    Dialogs().messageBox(FromCp1252(bad->message), msg::OkOnly | msg::Exclamation, kRefusedBoxTitle);
    if (bad->row > RowOffset && bad->row <= RowOffset + kVisibleRows)
        cellBox(bad->column, bad->row - RowOffset).setFocus();
    return false;
}

void zoneform::okey_Click()
{
    ProjectGlobals& g = Globals();
    if (!CheckBoxesFitFiles(this))
        return;
    // An emptied floor area gives the drawing's back, which then follows
    // the drawing again.
    bool areaDrawn = false;
    // A blank floor area takes the drawn area of the zone, found by its file id; when the drawing
    // has no entry the blank stays, and checkNumbers then refuses it.
    if (IsBlankText(draft_.f(kFieldArea))) {
        const auto drawn = DrawnZoneAreas();
        if (const auto it = drawn.find(At(g.ZoneFileIds, draft_.zone)); it != drawn.end()) {
            draft_.f(kFieldArea) = NumberText(it->second.area);
            setBox(zone(kFieldArea), draft_.f(kFieldArea));
            areaDrawn = true;
        }
    }
    // The number checks and the typed projection factors come before anything is written into the
    // draft.
    if (!checkNumbers() || !typedPfsTaken())
        return;
    // The windows opened from this one end first: what they hold without
    // their own OK is not stored, and ending them later would take back
    // what this OK writes.
    closeNestedWindows();
    // Each field that took the building type's default is rewritten and marked red, so the user
    // can see which fields took it.
    for (int k : ApplyAcceptanceDefaults(g, draft_)) {
        setBox(zone(k), draft_.f(k));
        markField(k, true);
    }

    // Only a window area the user typed in this visit may be a fraction.
    const std::vector<int> given = GlassGivenRows(draft_, draftOpened_, glassGiven_);
    // This loop runs at most once: a refusal returns, and the fraction question either returns on
    // No or converts and breaks.
    for (;;) {
        // After the fraction question has been asked (FractionAsked set), no rows are passed, so
        // the same question is not put again until a glass key clears the flag.
        const DraftProblem p = CheckDraft(g, draft_, FractionAsked != 0 ? std::vector<int>{} : given);
        if (!p)
            break;
        if (p.kind == DraftProblem::Kind::Refused) {
            if (p.beep)
                Dialogs().beep();
            Dialogs().messageBox(FromCp1252(p.message), p.style, FromCp1252(p.title));
            for (int c : p.columns)
                markCell(p.row, c, true);
            if (p.field != 0)
                markField(p.field, true);
            return;
        }
        // The flag is set before asking, so even a No, which ends this OK, counts as an answer.
        FractionAsked = 1;
        markCell(p.row, kColGlass, true);
        const int answer = Dialogs().messageBox(FromCp1252(p.message), p.style, FromCp1252(p.title));
        g.MsgAnswer = std::to_string(answer);
        markCell(p.row, kColGlass, false);
        if (answer != msg::Yes)
            return;
        // The conversion is applied to every typed row, not only the one named in the question,
        // and the visible glass boxes are then refreshed from the draft.
        ConvertGlassFractions(draft_, given);
        for (int i = 1; i <= kVisibleRows; ++i)
            setBox(cellBox(kColGlass, i), draft_.cell(RowOffset + i, kColGlass));
        break;
    }
    if (!levelRoofsAgreed())
        return;

    if (!checkKeyOwn())
        return;
    // A surface whose id was emptied is left out of the store: the user
    // says so first (No keeps the window as it is).
    if (const std::vector<int> emptied = EmptiedSurfaceRows(draft_); !emptied.empty()) {
        for (int r : emptied)
            markCell(r, kColSurfaceId, true);
        const int answer = Dialogs().messageBox(FromCp1252(SurfaceRemovalQuestion(draft_, emptied)),
                                                msg::YesNo | msg::Question | msg::DefaultButton2,
                                                kSurfaceRemovalTitle);
        for (int r : emptied)
            markCell(r, kColSurfaceId, false);
        if (answer != msg::Yes)
            return;
    }

    // A refused store keeps the window open, so that the input can be
    // corrected as the message asks; what the store wrote goes back.
    Transaction store;
    // StoreDraft refuses the daylighting case with the tables unchanged; otherwise checkStored
    // judges the whole project as this store leaves it.
    DraftProblem s = StoreDraft(g, draft_);
    if (!s)
        s = checkStored();
    if (s) {
        // A refusal at either step takes back what the store wrote, and the window stays open with
        // the boxes named in the problem marked.
        store.rollBack();
        if (s.beep)
            Dialogs().beep();
        Dialogs().messageBox(FromCp1252(s.message), s.style, FromCp1252(s.title));
        if (s.field != 0)
            markField(s.field, true);
        for (int c : s.columns)
            markCell(s.row, c, true);
        return;
    }
    // An area refilled from the drawing is marked as the program's, so it follows the drawing
    // again.
    if (areaDrawn)
        ZoneWhoOf(g, draft_.zone).area = Who::Program;
    store.commit();
    // The store's own transaction is committed first, then the window's transaction begun when the
    // zone opened.
    commitTransaction();
    leaveForList();
}

bool zoneform::levelRoofsAgreed()
{
    // A level roof is stored facing 0: an orientation typed on one is named
    // before it goes (No keeps the window as it is).
    const std::vector<int> rows = LevelRoofOrientationRows(draft_, draftOpened_);
    if (rows.empty())
        return true;
    for (int r : rows)
        markCell(r, kColOrientation, true);
    const int answer = Dialogs().messageBox(FromCp1252(RoofOrientationQuestion(draft_, rows)),
                                            msg::YesNo | msg::Question, kRoofOrientationTitle);
    // On Yes the marks are cleared; on No they stay red, and OK stops.
    for (int r : rows)
        markCell(r, kColOrientation, answer != msg::Yes);
    if (answer != msg::Yes)
        return false;
    for (int r : rows) {
        // A level roof faces no way, so a Yes stores " 0 " for it, and the box is updated only
        // when the row is visible.
        draft_.cell(r, kColOrientation) = " 0 ";
        if (r > RowOffset && r <= RowOffset + kVisibleRows)
            setBox(cellBox(kColOrientation, r - RowOffset), draft_.cell(r, kColOrientation));
    }
    return true;
}

DraftProblem zoneform::checkStored() const
{
    const ProjectGlobals& g = Globals();
    // Any exception becomes a refusal, so OK never lets an exception out: a writer refusal is tied
    // to a box of the draft, and any other error names what it says.
    try {
        // The project as this OK would leave it must be one Open takes (a
        // copy made to other zones included).
        if (const std::string refusal = ProjectRefusal(g); !refusal.empty())
            return NotStored(refusal);
        // What the run would refuse in any zone the OK touches, its copies
        // included, is refused here, naming the box.
        if (const std::optional<EngineFinding> f = NewEngineError(opened_ ? *opened_ : g, g))
            return EngineZoneProblem(g, draft_, *f);
    } catch (const ProjectSaveRefused& e) {
        return WriterZoneProblem(draft_, e.what());
    } catch (const std::exception& e) {
        return NotStored(std::string("The project could not be checked (") + e.what() + ").");
    }
    return {};
}

void zoneform::closeNestedWindows()
{
    // The copy window, rate dialog, profile editor and wall/window picker are unloaded in that
    // order; closing one that is not open is left to unload.
    korvelt::unload<copytozone>();
    korvelt::unload<VentilationRate>();
    korvelt::unload<occupprof>();
    korvelt::unload<wallwin>();
}

bool zoneform::checkKeyOwn()
{
    const ProjectGlobals& g = Globals();
    // Keys are compared without outer blanks, so " 3" and "3 " count as the same number.
    const std::string key = TrimBlanks(draft_.f(kFieldKey));
    // At most kMaxZones zones are checked, and the zone being edited is skipped.
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        if (z == zone_ || TrimBlanks(At(g.ZoneFileIds, z)) != key)
            continue;
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252("Zone Description, the Zone No. box: \"" + key + "\" is already the number of zone " +
                                        std::to_string(z) + " (\"" + TrimBlanks(At(g.ZoneLabels, z)) +
                                        "\").  Each zone needs a number of its own; nothing was stored."),
                             msg::OkOnly | msg::Exclamation, "Zone number in use");
        markField(kFieldKey, true);
        zone(kFieldKey).setFocus();
        return false;
    }
    return true;
}

void zoneform::Undo_Click()
{
    // Nothing has been edited since the window opened.
    if (UndoField == 0)
        return;
    ProjectGlobals& g = Globals();
    // The tables change only when a draft is stored, so ZoneField gives the value the zone held
    // when it opened.
    auto restore = [&](int k) { setField(k, ZoneField(g, k, zone_)); };
    // UndoField is not reset, so pressing Undo Last again restores the same field again.
    restore(UndoField);
    // A system pick also sets the heating efficiency.
    if (UndoField == kFieldHvacType)
        for (int k : {26, 27, int(kFieldHeatingEff), 29, 30})
            restore(k);
    // The heating menu also sets the two costs.
    if (UndoField == kFieldHeatingType)
        for (int k : {int(kFieldHeatingEff), 29, 30})
            restore(k);
}

void zoneform::Cancel_Click()
{
    // Nested windows go first, before their work is rolled back with the zone's.
    closeNestedWindows();
    // The opening's defaults, nested windows' OKs and copies to other zones
    // all go back with the project as it was when the zone opened.
    rollBackTransaction();
    leaveForList();
}

void zoneform::leaveForList()
{
    // The surface rows are emptied and the fraction flag is reset, so the window holds nothing of
    // this zone once it is hidden.
    clearSurfaceRows();
    FractionAsked = 0;
    korvelt::unload<copytozone>();  // it copies from this window only
    zonename& list = form<zonename>();
    list.show();
    list.activate();
    // The list is refilled at the zone just left and gets the focus on its grid.
    list.refill(zone_);
    list.MSFlexGrid1->setFocus();
    // Set just before unload, so Form_QueryUnload lets this close through instead of running
    // Cancel.
    leaving_ = true;
    unload();
}

}  // namespace korvelt
