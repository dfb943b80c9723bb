#include "gui/sketch/drawform.h"

#include "gui/sketch/view3dform.h"

#include "gui/base/keyfilter.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace korvelt {

namespace {

QString Q(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string S(const QString& s)
{
    return s.toLatin1().toStdString();
}

// Digits, point, blank, Backspace and Enter; Backspace never removes a "=".
void NumericKeys(QLineEdit* box, int& key)
{
    if (key == 8 && box->text().endsWith('=')) {
        key = 0;
        return;
    }
    if (!(key == 8 || key == 13 || key == 32 || key == 46 || (key >= 48 && key <= 57)))
        key = 0;
}

void SetText(QLineEdit* box, const std::string& text)
{
    if (box->text() != Q(text))
        box->setText(Q(text));
}

}  // namespace

DrawForm::DrawForm() : editor_(Globals(), kept<SketchState>())
{
    setCentreWhenLoaded(false);
    canvas_ = new SketchCanvas(editor_.picture, client());
    auto* layout = new QVBoxLayout(client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);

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
    for (std::size_t k = 0; k < znname.size(); ++k)
        znname[k] = new QLineEdit(c);
    Coordinates[0] = new QLabel("Global", c);
    Coordinates[1] = new QLabel("Local", c);
    Stories = new QLabel("Stories=", c);
    BldgArea = new QLabel("BldArea=", c);
    Exit = new QPushButton("<< Back", c);
    for (QLabel* l : {Text1, Text2, Text3, Text4, Level, zone_area, Coordinates[0], Coordinates[1]}) {
        l->setAutoFillBackground(true);
    }

    QMenu* drawMode = menuBar()->addMenu("Draw &Mode");
    RectangleZones = drawMode->addAction("&Rectangular Zones");
    GridFill = drawMode->addAction("&Grid Fill/Erase");
    Guidelines = drawMode->addAction("&Dashed Guidelines");
    for (QAction* a : {RectangleZones, GridFill, Guidelines})
        a->setCheckable(true);
    QMenu* edit = menuBar()->addMenu("&Edit");
    EraseWindow = edit->addAction("Erase &Window");
    erase_dwg = edit->addAction("Erase &All");
    QMenu* view = menuBar()->addMenu("&View");
    Redraw = view->addAction("&Cleanup");
    Refresh_grid = view->addAction("&Refresh Grid");
    Dwg_Scale = view->addAction("Drawing Sheet Setup");
    View3D = view->addAction("&3D-View");
    QMenu* units = menuBar()->addMenu("&Units");
    QAction* ip = units->addAction("I-P Units");
    QAction* si = units->addAction("SI Units");
    ip->setCheckable(true);
    si->setCheckable(true);
    ip->setChecked(Globals().UnitsFlag == 1);
    si->setChecked(Globals().UnitsFlag == 2);
    ip->setEnabled(false);
    si->setEnabled(false);

    auto setMode = [this](SketchEditor::Mode m) {
        editor_.setMode(m);
        showPanel();
    };
    connect(RectangleZones, &QAction::triggered, this, [=] { setMode(SketchEditor::Mode::Rectangle); });
    connect(GridFill, &QAction::triggered, this, [=] { setMode(SketchEditor::Mode::GridFill); });
    connect(Guidelines, &QAction::triggered, this, [=] { setMode(SketchEditor::Mode::Guideline); });
    connect(EraseWindow, &QAction::triggered, this, [this] {
        editor_.eraseWindow();
        editor_.redraw();
        editor_.readBack();
        showPanel();
    });
    connect(erase_dwg, &QAction::triggered, this, [this] {
        editor_.eraseAll();
        showPanel();
    });
    connect(Redraw, &QAction::triggered, this, [this] {
        editor_.redraw();
        showPanel();
    });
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

    connect(canvas_, &SketchCanvas::MouseDown, this, [this](int b, double x, double y) { editor_.mouseDown(b, x, y); });
    connect(canvas_, &SketchCanvas::MouseMove, this, [this](int b, double x, double y) { editor_.mouseMove(b, x, y); });
    connect(canvas_, &SketchCanvas::MouseUp, this, [this](int b, double x, double y) { editor_.mouseUp(b, x, y); });
    editor_.changed = [this] { showPanel(); };
    editor_.bandChanged = [this](SketchCanvas::Band k, double x1, double y1, double x2, double y2) {
        canvas_->setBand(k, x1, y1, x2, y2);
    };

    for (QLineEdit* box : {gridsize, num_floors, ceiling_ht})
        KeyFilter::install(box, [box](int& key) { NumericKeys(box, key); });
    connect(num_floors, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!showing_)
            editor_.floorsTyped(S(t));
    });
    connect(ceiling_ht, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_)
            editor_.ceilingChanged(S(t));
    });
    connect(gridsize, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!showing_)
            editor_.gridSizeTyped(S(t));
    });
    connect(Rotation, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_)
            editor_.rotationChanged(S(t));
    });
    canvas_->installEventFilter(this);
    gridsize->installEventFilter(this);
    Rotation->installEventFilter(this);
    for (std::size_t k = 0; k < znname.size(); ++k)
        connect(znname[k], &QLineEdit::textEdited, this,
                [this, k](const QString& t) { editor_.setName(static_cast<int>(k) + 1, S(t)); });
    connect(LevUp, &QPushButton::clicked, this, &DrawForm::LevUp_Click);
    connect(LevDn, &QPushButton::clicked, this, &DrawForm::LevDn_Click);
    connect(Exit, &QPushButton::clicked, this, &DrawForm::Exit_Click);
}

void DrawForm::Form_Load()
{
    ProjectGlobals& g = Globals();
    FitFormToWorkArea(*this);
    Text1->setText(g.UnitsFlag == 2 ? "Grid Size (Metres)" : "Grid Size (Feet)");
    setCaption(Q("KORVELT Building Sketch:... " + g.ProjectTitle + "  " + g.CodeCaption));
    editor_.start();
    showPanel();
    placeControls();
}

bool DrawForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == canvas_ && e->type() == QEvent::Resize)
        placeControls();
    if (e->type() == QEvent::MouseButtonPress) {
        if (watched == gridsize)
            editor_.gridSizeClicked();
        if (watched == Rotation) {
            editor_.rotationClicked();
            editor_.rotationChanged(S(Rotation->text()));
        }
    }
    return Form::eventFilter(watched, e);
}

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
    for (std::size_t k = 0; k < znname.size(); ++k)
        place(znname[k], -85, 496 - 16.0 * static_cast<double>(k), 85, 17);
    place(Coordinates[0], -100, 90, 100, 15);
    place(Coordinates[1], -100, 77, 100, 15);
    place(Stories, -100, 58, 70, 13);
    place(BldgArea, -100, 42, 70, 13);
    place(Exit, -99, 20, 50, 18);
}

void DrawForm::showPanel()
{
    const SketchPanel& p = editor_.panel;
    showing_ = true;
    SetText(gridsize, p.gridSize);
    SetText(num_floors, p.floors);
    SetText(ceiling_ht, p.ceiling);
    SetText(Rotation, p.rotation);
    Level->setText(Q(p.level));
    zone_area->setText(Q(p.zoneArea));
    BldgArea->setText(Q(p.bldgArea));
    Stories->setText(Q(p.stories));
    Coordinates[0]->setText(Q(p.global));
    Coordinates[1]->setText(Q(p.local));
    for (std::size_t k = 0; k < znname.size(); ++k)
        if (!znname[k]->hasFocus())
            SetText(znname[k], p.names[static_cast<int>(k) + 1]);
    RectangleZones->setChecked(editor_.mode() == SketchEditor::Mode::Rectangle);
    GridFill->setChecked(editor_.mode() == SketchEditor::Mode::GridFill);
    Guidelines->setChecked(editor_.mode() == SketchEditor::Mode::Guideline);
    showing_ = false;
    canvas_->setLabels(editor_.labels());
}

void DrawForm::LevUp_Click()
{
    editor_.levelUp();
    showPanel();
}

void DrawForm::LevDn_Click()
{
    editor_.levelDown();
    showPanel();
}

void DrawForm::Exit_Click()
{
    editor_.writeLevelFile();
    if (Globals().BuildingFloorArea != 0)
        editor_.convert();
    left_ = true;
    MainLink().showMainWindow();
    unload();
}

void DrawForm::Form_Unload()
{
    // Closed from its title bar: the main window comes back all the same.
    if (!left_)
        MainLink().showMainWindow();
}

void ShowSketchWindow()
{
    DrawForm& f = form<DrawForm>();
    f.show();
    f.raise();
}

}  // namespace korvelt
