/*
 * Builds the sketch window's side panel and menus over the sketch canvas and hands every click,
 * key, mouse event and typed value to the SketchEditor, which does the work. Values flow one way
 * from the boxes into the editor and back from `editor_.panel` into the widgets through showPanel,
 * which runs after each editor action or when the editor calls `changed`. While showPanel or
 * placeControls fills the boxes, `showing_` is set so that their change signals do not reach the
 * editor. The panel widgets are placed in the sketch's drawing units, and a canvas resize places
 * them again. Switching levels waits until the level's boxes and zone names are accepted.
 */
#include "gui/sketch/drawform.h"

#include "gui/base/apppaths.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/project/sketchfiles.h"
#include "gui/sketch/view3dform.h"

#include "gui/base/keyfilter.h"
#include "gui/base/numberkeys.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"

#include <QFontMetrics>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <utility>

namespace korvelt {

namespace {

// Backspace never removes a "=".
void KeepEquals(QLineEdit* box, int& key)
{
    // Only the key code is changed, to 0; the box's text is left for the number-key filter that
    // calls this to act on.
    if (key == 8 && box->text().endsWith('='))
        key = 0;
}

void SetText(QLineEdit* box, const std::string& text)
{
    // Equal text is not set again, so the cursor and selection stay where the user left them.
    if (box->text() != FromCp1252(text))
        box->setText(FromCp1252(text));
}

// A number the program puts into a narrow box, rounded to the digits the
// box shows: a converted grid of 3.2808 ft shows its head, not "808". The
// value held stays as it is; only typing changes it.
void SetFittedNumber(QLineEdit* box, const std::string& text)
{
    // A number the user typed and the panel still holds is left untouched, so typing is never
    // rounded under the cursor.
    if (box->isModified() && box->text() == FromCp1252(text))
        return;  // as the user typed it
    double v = 0;
    QString shown = FromCp1252(text);
    // Text that is not a number is shown as it stands, unfitted.
    if (IsNumericText(text, &v)) {
        const QFontMetrics metrics(box->font());
        const QMargins m = box->textMargins();
        // QLineEdit keeps two pixels each side inside its frame.
        const int room = box->contentsRect().width() - m.left() - m.right() - 4;
        // Decimals are dropped one at a time until the text fits. For example, 3.2808 is tried as
        // 3.2808, then 3.281, then 3.28. If no width fits, the loop ends with the number rounded
        // to 0 decimals, and halves go to the even digit.
        for (int d = TextDecimals(text); d >= 0; --d) {
            shown = FromCp1252(NumberTextTrimmed(RoundHalfEven(v, d)));
            if (metrics.horizontalAdvance(shown) <= room)
                break;
        }
    }
    if (box->text() != shown) {
        box->setText(shown);
        // The cursor goes back to 0 so the head of the number stays in view in a narrow box.
        box->setCursorPosition(0);
    }
}

}  // namespace

// Gives one exact path and several wildcard patterns; the transaction that receives them decides
// what the patterns match.
std::vector<std::filesystem::path> SketchWindowFiles()
{
    return {SketchFilePath(), AppPath("\\sketch\\bld_mtx.i*"), AppPath("\\temp\\zname.tmp"),
            AppPath("\\temp\\zarea.tmp"), AppPath("\\temp\\temp*.zon")};
}

// The transaction is set up here, but the sketch is read only later, in Form_Load's editor_.start.
DrawForm::DrawForm() : editor_(Globals(), kept<SketchState>())
{
    // Begun before the editor reads the working sketch; only "<< Back" that
    // converts the plan commits it.
    if (PendingSketchTransaction())
        adoptTransaction(std::move(PendingSketchTransaction()));
    else
        beginTransaction(SketchWindowFiles());
    // A copy of the globals as they stand at opening, which later checks compare against.
    opened_ = std::make_shared<const ProjectGlobals>(Globals());
    setCentreWhenLoaded(false);
    // The canvas paints editor_.picture and fills the client area, since the layout has no
    // margins.
    canvas_ = new SketchCanvas(editor_.picture, client());
    auto* layout = new QVBoxLayout(client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);

    // The panel widgets are children of the canvas, not of the layout, so they float over the
    // drawing at the places placeControls gives them.
    QWidget* c = canvas_;
    Text1 = new QLabel("Grid Size", c);
    gridsize = new QLineEdit(c);
    Text2 = new QLabel("Num.Flrs./ Level", c);
    num_floors = new QLineEdit(c);
    Text3 = new QLabel("CeilingHt./ Floor", c);
    ceiling_ht = new QLineEdit(c);
    Text4 = new QLabel("Bldg. Rotation", c);
    Rotation = new QLineEdit(c);
    Level = new QLabel("Level=", c);
    LevUp = new QPushButton("Up^", c);
    LevDn = new QPushButton("Dn v", c);
    zone_area = new QLabel("Zn. area =", c);
    // A box keeps every key; a name longer than the zone keeps is refused
    // where the names are taken, never cut to the name the zone windows show.
    for (std::size_t k = 0; k < znname.size(); ++k) {
        znname[k] = new QLineEdit(c);
        znname[k]->setToolTip(QString("At most %1 characters, as many as the zone keeps.").arg(kSketchZoneNameKept));
    }
    Coordinates[0] = new QLabel("Global", c);
    Coordinates[1] = new QLabel("Local", c);
    Stories = new QLabel("Stories=", c);
    BldgArea = new QLabel("BldArea=", c);
    Exit = new QPushButton("<< Back", c);
    // A filled background keeps the grid from showing through the label text.
    for (QLabel* l : {Text1, Text2, Text3, Text4, Level, zone_area, Coordinates[0], Coordinates[1]}) {
        l->setAutoFillBackground(true);
    }

    // Qt key codes for letters equal their uppercase character codes, so 'S' becomes Ctrl+S. A key
    // of 0 adds no shortcut.
    auto item = [](QMenu* m, const char* caption, char key = 0) {
        QAction* a = m->addAction(caption);
        if (key)
            a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(key)));
        return a;
    };
    QMenu* file = menuBar()->addMenu("&File");
    SaveItem = item(file, "&Save Dwg...", 'S');
    LoadItem = item(file, "&Load Dwg...", 'L');
    PrintItem = item(file, "&Print", 'P');
    ToItem = item(file, "Copy To Clip&board", 'B');
    DoneSketch = item(file, "&Finished Sketch", 'F');
    file->addSeparator();
    finish = item(file, "&Cancel Changes, Return", 'C');
    QMenu* drawMode = menuBar()->addMenu("&Draw Mode");
    boxbutton = item(drawMode, "&Rectangular Zones", 'R');
    MatrixButton = item(drawMode, "&Grid Fill/Erase", 'G');
    Guidelines = item(drawMode, "&Dashed Guidelines", 'D');
    // Their checked state is set again in showPanel from editor_.mode(), so a click alone does not
    // decide it.
    for (QAction* a : {boxbutton, MatrixButton, Guidelines})
        a->setCheckable(true);
    QMenu* edit = menuBar()->addMenu("&Edit");
    Erase_area = item(edit, "Erase &Window", 'W');
    erase_dwg = item(edit, "Erase &All", 'A');
    QMenu* view = menuBar()->addMenu("&View");
    Refresh_grid = item(view, "&Refresh Grid");
    Redraw = item(view, "&Cleanup");
    view->addSeparator();
    QMenu* units = view->addMenu("Drawing &Units");
    draw_unit[1] = units->addAction("I-P Units");
    draw_unit[2] = units->addAction("SI Units");
    // Index 0 of draw_unit stays null; only indexes 1 and 2 are created.
    for (int u : {1, 2}) {
        // They only show the project's units.
        draw_unit[static_cast<std::size_t>(u)]->setCheckable(true);
        draw_unit[static_cast<std::size_t>(u)]->setChecked(Globals().UnitsFlag == u);
        draw_unit[static_cast<std::size_t>(u)]->setEnabled(false);
    }
    view->addSeparator();
    Dwg_Scale = item(view, "Drawing Sheet Setup");
    view->addSeparator();
    View3D = item(view, "&3D-View");
    view->addSeparator();
    Close3D = item(view, "&Close 3D-View");
    QMenu* help = menuBar()->addMenu("&Help");
    tutorial = item(help, "Drawing &Tutorial");
    help->addSeparator();
    Issues = item(help, "Drawing Tips");
    help->addSeparator();
    WinSizer = item(help, "Window Sizer");
    help->addSeparator();
    Comply189 = item(help, "189.1-2017 Stringency Alert!");

    connect(SaveItem, &QAction::triggered, this, &DrawForm::SaveItem_Click);
    connect(LoadItem, &QAction::triggered, this, &DrawForm::LoadItem_Click);
    connect(PrintItem, &QAction::triggered, this, &DrawForm::PrintItem_Click);
    connect(ToItem, &QAction::triggered, this, &DrawForm::ToItem_Click);
    // Finished Sketch and the "<< Back" button both go to Exit_Click.
    connect(DoneSketch, &QAction::triggered, this, &DrawForm::Exit_Click);
    setOkControl(DoneSketch);
    connect(finish, &QAction::triggered, this, &DrawForm::finish_Click);
    connect(boxbutton, &QAction::triggered, this, &DrawForm::boxbutton_Click);
    connect(MatrixButton, &QAction::triggered, this, &DrawForm::MatrixButton_Click);
    connect(Guidelines, &QAction::triggered, this, &DrawForm::Guidelines_Click);
    connect(Erase_area, &QAction::triggered, this, &DrawForm::Erase_area_Click);
    connect(erase_dwg, &QAction::triggered, this, [this] {
        editor_.eraseAll();
        showPanel();
    });
    connect(Redraw, &QAction::triggered, this, [this] {
        editor_.redraw();
        showPanel();
    });
    // Redraws only the palette, grid and north arrow, then repaints; the panel boxes are not
    // refreshed.
    connect(Refresh_grid, &QAction::triggered, this, [this] {
        editor_.drawPaletteAndGrid();
        editor_.drawNorth();
        canvas_->update();
    });
    connect(Dwg_Scale, &QAction::triggered, this, [this] {
        editor_.drawingSheetSetup();
        showPanel();
    });
    connect(View3D, &QAction::triggered, this, [] { korvelt::View3D_Click(); });
    connect(Close3D, &QAction::triggered, this, &DrawForm::Close3D_Click);
    connect(tutorial, &QAction::triggered, this, &DrawForm::tutorial_Click);
    connect(Issues, &QAction::triggered, this, &DrawForm::Issues_Click);
    connect(WinSizer, &QAction::triggered, this, &DrawForm::WinSizer_Click);
    connect(Comply189, &QAction::triggered, this, [] { korvelt::Comply189_Click(); });

    connect(canvas_, &SketchCanvas::MouseDown, this, [this](int b, double x, double y) { editor_.mouseDown(b, x, y); });
    connect(canvas_, &SketchCanvas::MouseMove, this, [this](int b, double x, double y) { editor_.mouseMove(b, x, y); });
    connect(canvas_, &SketchCanvas::MouseUp, this, [this](int b, double x, double y) { editor_.mouseUp(b, x, y); });
    // Lets the editor refresh the panel after changes it starts itself.
    editor_.changed = [this] { showPanel(); };
    editor_.bandChanged = [this](SketchCanvas::Band k, double x1, double y1, double x2, double y2) {
        canvas_->setBand(k, x1, y1, x2, y2);
    };

    // Rotation and the zone-name boxes get no number-key filter.
    for (QLineEdit* box : {gridsize, num_floors, ceiling_ht})
        InstallNumberKeys(box, [box](int& key) { KeepEquals(box, key); });
    // textEdited fires only on user edits, while textChanged also fires on setText. That is why
    // the `showing_` check matters most for the ceiling height and rotation boxes.
    connect(num_floors, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!showing_)
            editor_.floorsTyped(ToCp1252(t));
    });
    connect(ceiling_ht, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_)
            editor_.ceilingChanged(ToCp1252(t));
    });
    connect(gridsize, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!showing_)
            editor_.gridSizeTyped(ToCp1252(t));
    });
    connect(Rotation, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_)
            editor_.rotationChanged(ToCp1252(t));
    });
    // The form watches the canvas for resizes and the boxes for mouse presses.
    canvas_->installEventFilter(this);
    gridsize->installEventFilter(this);
    Rotation->installEventFilter(this);
    for (std::size_t k = 0; k < znname.size(); ++k)
        znname[k]->installEventFilter(this);
    // Zone numbers are 1-based: box k sets the name of zone k + 1. Only user edits are forwarded,
    // so showPanel's refill is not echoed back.
    for (std::size_t k = 0; k < znname.size(); ++k)
        connect(znname[k], &QLineEdit::textEdited, this,
                [this, k](const QString& t) { editor_.setName(static_cast<int>(k) + 1, ToCp1252(t)); });
    connect(LevUp, &QPushButton::clicked, this, &DrawForm::LevUp_Click);
    connect(LevDn, &QPushButton::clicked, this, &DrawForm::LevDn_Click);
    connect(Exit, &QPushButton::clicked, this, &DrawForm::Exit_Click);
}

// The window is fitted to the work area here, and the caption picks Metres when UnitsFlag is 2.
void DrawForm::Form_Load()
{
    ProjectGlobals& g = Globals();
    FitFormToWorkArea(*this);
    Text1->setText(g.UnitsFlag == 2 ? "Grid Size (Metres)" : "Grid Size (Feet)");
    setCaption(FromCp1252("KORVELT Building Sketch:... " + g.ProjectTitle + "  " + g.CodeCaption));
    if (std::optional<HeldDrawing>& held = PendingHeldDrawing()) {
        // start reads the held levels before keepHeld moves them out. The reset then makes sure a
        // later window does not reuse them.
        editor_.start(&held->levels);
        editor_.keepHeld(std::move(held->levels), held->rotation);
        held.reset();
    } else {
        editor_.start();
    }
    // Positions are set after the panel is filled, and the numbers are fitted again to the real
    // box widths.
    showPanel();
    placeControls();
}

bool DrawForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == canvas_ && e->type() == QEvent::Resize)
        placeControls();
    // Presses are only observed and never consumed; the base filter still decides.
    if (e->type() == QEvent::MouseButtonPress) {
        for (std::size_t k = 0; k < znname.size(); ++k)
            if (watched == znname[k])
                znname_Click(static_cast<int>(k));
        if (watched == gridsize)
            editor_.gridSizeClicked();
        if (watched == Rotation) {
            editor_.rotationClicked();
            // The editor gets the box's current text right after the click, even when nothing was
            // typed.
            editor_.rotationChanged(ToCp1252(Rotation->text()));
        }
    }
    return Form::eventFilter(watched, e);
}

// y grows upward in drawing units, so the lower edge is top - height; normalized() puts the
// corners in order. Text1 spans x -100..-21 and y 600..584, and gridsize begins at x -21.
void DrawForm::place(QWidget* w, double left, double top, double width, double height)
{
    const QPointF a = canvas_->toWidget(left, top);
    const QPointF b = canvas_->toWidget(left + width, top - height);
    w->setGeometry(QRectF(a, b).normalized().toRect());
}

void DrawForm::placeControls()
{
    place(Text1, -100, 600, 79, 16);
    place(gridsize, -21, 600, 21, 16);
    place(Text2, -100, 583, 79, 16);
    place(num_floors, -21, 583, 21, 16);
    place(Text3, -100, 566, 79, 16);
    place(ceiling_ht, -21, 566, 21, 16);
    place(Text4, -100, 549, 79, 16);
    place(Rotation, -21, 549, 21, 16);
    place(Level, -100, 532, 47, 16);
    place(LevUp, -53, 531, 26, 15);
    place(LevDn, -27, 531, 27, 15);
    place(zone_area, -100, 515, 100, 16);
    // The rows step down by 16 with a height of 17, so neighbouring boxes overlap by one unit. Box
    // 24's lower edge is at 95, just above Coordinates at 90.
    for (std::size_t k = 0; k < znname.size(); ++k)
        place(znname[k], -85, 496 - 16.0 * static_cast<double>(k), 85, 17);
    place(Coordinates[0], -100, 90, 100, 15);
    place(Coordinates[1], -100, 77, 100, 15);
    place(Stories, -100, 58, 70, 13);
    place(BldgArea, -100, 42, 70, 13);
    place(Exit, -99, 20, 50, 18);
    // The boxes' widths changed: their numbers are fitted again.
    const bool showing = std::exchange(showing_, true);
    SetFittedNumber(gridsize, editor_.panel.gridSize);
    SetFittedNumber(ceiling_ht, editor_.panel.ceiling);
    showing_ = showing;
}

void DrawForm::showPanel()
{
    const SketchPanel& p = editor_.panel;
    // Every setText below can emit textChanged; with `showing_` set, the ceiling and rotation
    // handlers ignore it.
    showing_ = true;
    SetFittedNumber(gridsize, p.gridSize);
    SetText(num_floors, p.floors);
    SetFittedNumber(ceiling_ht, p.ceiling);
    SetText(Rotation, p.rotation);
    Level->setText(FromCp1252(p.level));
    zone_area->setText(FromCp1252(p.zoneArea));
    BldgArea->setText(FromCp1252(p.bldgArea));
    Stories->setText(FromCp1252(p.stories));
    Coordinates[0]->setText(FromCp1252(p.global));
    Coordinates[1]->setText(FromCp1252(p.local));
    for (std::size_t k = 0; k < znname.size(); ++k) {
        // A focused name box is not overwritten while the user types in it.
        if (!znname[k]->hasFocus())
            SetText(znname[k], p.names[static_cast<int>(k) + 1]);
        // How a refusal names the box.
        znname[k]->setAccessibleName(QString("Name of zone %1-%2").arg(Globals().CurrentLevel).arg(k + 1));
    }
    boxbutton->setChecked(editor_.mode() == SketchEditor::Mode::Rectangle);
    MatrixButton->setChecked(editor_.mode() == SketchEditor::Mode::GridFill);
    Guidelines->setChecked(editor_.mode() == SketchEditor::Mode::Guideline);
    showing_ = false;
    canvas_->setLabels(editor_.labels());
}

bool DrawForm::levelBoxesTaken()
{
    // The checks short-circuit in this order: files, then the current level's number boxes only
    // (false), then the zone names. Only the first failure is reported.
    return CheckBoxesFitFiles(this) && boxesHoldTheirNumbers(false) && zonesAreNamed();
}

void DrawForm::LevUp_Click()
{
    // The names typed on this level and its boxes are kept in the level file.
    if (!levelBoxesTaken())
        return;
    // The level changes only after the boxes are accepted, and showPanel then shows the new
    // level's values.
    editor_.levelUp();
    showPanel();
}

void DrawForm::LevDn_Click()
{
    // The names typed on this level and its boxes are kept in the level file.
    if (!levelBoxesTaken())
        return;
    editor_.levelDown();
    showPanel();
}

}  // namespace korvelt
