/*
 * Shows the sketched building as an isometric picture, with sliders and corner boxes to turn and
 * weigh it. Every control writes into a View3dState taken from kept(), so the settings outlive the
 * window, and then calls ViewNow. ViewNow rebuilds the boxes from the project tables and from the
 * sketch window if it is loaded, and draws them through iso_ onto the picture's canvas. The corner
 * boxes, the fly-around slider and Globals().ViewCorner are kept in step. A change of corner
 * resets the x and y weight sliders to that corner's preset.
 */
#include "gui/sketch/view3dform.h"
#include "gui/base/textbytes.h"
#include "gui/sketch/sketchfiledialogs.h"

#include "gui/base/dialogs.h"
#include "gui/base/fileerror.h"
#include "gui/base/printing.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketcheditor.h"

#include <QBuffer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace korvelt {

namespace {

// The background of the corner box that is marked.
const QColor kMarked(255, 0, 255);
// VScrollZ holds the z weight times 20, so its range of 0..100 means weights 0..5.
constexpr double kStartZWeight = 2;  // the vertical slider at 40

// The colour only shows on labels with autoFillBackground set, as the corner boxes are.
void SetBack(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

// The picture is made before the drawing primitives that paint on it.
Canvas& NewPicture(CanvasWidget*& picture, QWidget* parent)
{
    picture = new CanvasWidget(parent);
    // iso_ is built on this canvas, so the widget must exist before iso_ does. picture is declared
    // before iso_, so nothing resets it after NewPicture assigns it.
    return picture->canvas();
}

}  // namespace

// state_ refers to the kept state, so reopening the window starts from the azimuth, weights and
// transparency last used.
Isometric::Isometric() : iso_(NewPicture(picture, client())), state_(kept<View3dState>())
{
    picture->setMinimumSize(400, 300);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    ZRotation = new QScrollBar(Qt::Horizontal, client());
    VScrollX = new QScrollBar(Qt::Vertical, client());
    VScrollY = new QScrollBar(Qt::Vertical, client());
    VScrollZ = new QScrollBar(Qt::Vertical, client());
    // One step past each end lets the slider be dragged across 0 or 360. ZRotation_Change wraps -1
    // to 359 and 361 to 1.
    ZRotation->setRange(-1, 361);
    ZRotation->setSingleStep(5);
    ZRotation->setPageStep(10);
    for (QScrollBar* s : {VScrollX, VScrollY})
        s->setRange(-40, 180);
    VScrollZ->setRange(0, 100);
    VScrollZ->setInvertedAppearance(true);  // 100 at the top
    VScrollZ->setInvertedControls(true);
    for (QScrollBar* s : {VScrollX, VScrollY, VScrollZ})
        s->setMinimumHeight(200);

    // Index 0 is empty so that the array positions match corner numbers 1..4.
    const char* captions[] = {"", "UL", "UR", "LR", "LL"};
    const char* tips[] = {"", "View from Upper Left of plan.", "View from Upper Right of plan.",
                          "View from Lower Right of plan.", "View from Lower Left of plan."};
    for (int i = 1; i <= 4; ++i) {
        View[static_cast<std::size_t>(i)] = new ClickLabel(captions[i], client());
        ClickLabel* v = View[static_cast<std::size_t>(i)];
        v->setToolTip(tips[i]);
        v->setAlignment(Qt::AlignCenter);
        v->setAutoFillBackground(true);
        v->setFrameStyle(QFrame::Box);
        v->setMinimumWidth(32);
        connect(v, &ClickLabel::Click, this, [this, i] { View_Click(i); });
    }
    viewFrom = new QLabel("View From", client());
    viewFrom->setToolTip("Click box from which to view 3D image.");
    IsoAdj = new ClickLabel("Isometric Adjustment", client());
    IsoAdj->setToolTip("Click this for tips to improve the image.");
    VertAdj = new ClickLabel("Vertical Frame Position", client());
    VertAdj->setToolTip("Move vertical scroll bar to move image vertically on screen.");
    IsoAdj->setWordWrap(true);
    VertAdj->setWordWrap(true);
    xWeight = new QLabel("100", client());
    yWeight = new QLabel("100", client());
    xLabel = new QLabel("X", client());
    yLabel = new QLabel("Y", client());
    // Entries 0..4 are the degree numbers under the slider, and 5..7 are the tick marks.
    const char* angles[] = {"0", "90", "180", "270", "360", "|", "|", "|"};
    for (std::size_t i = 0; i < Ang.size(); ++i)
        Ang[i] = new QLabel(angles[i], client());
    RotateAdj[0] = new QLabel("<< Move Left", client());
    RotateAdj[0]->setToolTip("Click arrow to move viewer Left.");
    RotateAdj[1] = new QLabel("Move Right>>", client());
    RotateAdj[1]->setToolTip("Click arrow to move viewer to Rignt.");
    RotateAdj[2] = new QLabel("Viewer fly-around", client());
    RotateAdj[2]->setToolTip("Move sliders or click arrows in the viewer bar to move viewer position.");

    // Picture on the left, the weight and position sliders with the corner
    // boxes on the right, the fly-around slider with its scale underneath.
    auto* side = new QGridLayout;
    side->addWidget(IsoAdj, 0, 0, 1, 2);
    side->addWidget(VertAdj, 0, 2);
    side->addWidget(xWeight, 1, 0, Qt::AlignHCenter);
    side->addWidget(yWeight, 1, 1, Qt::AlignHCenter);
    side->addWidget(VScrollX, 2, 0, Qt::AlignHCenter);
    side->addWidget(VScrollY, 2, 1, Qt::AlignHCenter);
    side->addWidget(VScrollZ, 2, 2, Qt::AlignHCenter);
    side->addWidget(xLabel, 3, 0, Qt::AlignHCenter);
    side->addWidget(yLabel, 3, 1, Qt::AlignHCenter);
    side->addWidget(viewFrom, 4, 0, 1, 3);
    // The boxes sit as they are seen on the plan: UL and UR on top, then LL (box 4) and LR (box 3)
    // below.
    auto* corners = new QGridLayout;
    corners->addWidget(View[1], 0, 0);
    corners->addWidget(View[2], 0, 1);
    corners->addWidget(View[4], 1, 0);
    corners->addWidget(View[3], 1, 1);
    side->addLayout(corners, 5, 0, 1, 3);
    side->setRowStretch(6, 1);

    // The scale under the fly-around slider, ticks over 90, 180 and 270.
    auto* scale = new QGridLayout;
    // For i of 1..3, Ang[4 + i] puts ticks 5..7 in the row above the numbers.
    for (int i = 0; i <= 4; ++i) {
        scale->addWidget(Ang[static_cast<std::size_t>(i)], 1, i,
                         i == 0 ? Qt::AlignLeft : i == 4 ? Qt::AlignRight : Qt::AlignHCenter);
        if (i >= 1 && i <= 3)
            scale->addWidget(Ang[static_cast<std::size_t>(4 + i)], 0, i, Qt::AlignHCenter);
    }
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(RotateAdj[0]);
    arrows->addStretch();
    arrows->addWidget(RotateAdj[2]);
    arrows->addStretch();
    arrows->addWidget(RotateAdj[1]);

    auto* grid = new QGridLayout(client());
    grid->addWidget(picture, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addLayout(arrows, 1, 0);
    grid->addWidget(ZRotation, 2, 0);
    grid->addLayout(scale, 3, 0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    SaveDWG = menuBar()->addAction("Save Drawing");
    // The empty, disabled actions space out the menu items.
    menuBar()->addAction("")->setEnabled(false);
    PrintDWG = menuBar()->addAction("Print Drawing");
    menuBar()->addAction("")->setEnabled(false);
    About3D = menuBar()->addAction("Help with 3D Viewing");
    menuBar()->addAction("")->setEnabled(false);
    Close3D = menuBar()->addAction("Close 3D view");
    menuBar()->addAction("")->setEnabled(false);
    TPV1 = menuBar()->addAction("Toggle transparent view (ON/OFF)");

    connect(SaveDWG, &QAction::triggered, this, &Isometric::SaveDWG_Click);
    connect(PrintDWG, &QAction::triggered, this, &Isometric::PrintDWG_Click);
    connect(About3D, &QAction::triggered, this, &Isometric::About3D_Click);
    connect(Close3D, &QAction::triggered, this, &Isometric::Close3D_Click);
    connect(TPV1, &QAction::triggered, this, &Isometric::TPV1_Click);
    connect(IsoAdj, &ClickLabel::Click, this, &Isometric::IsoAdj_Click);
    connect(VertAdj, &ClickLabel::Click, this, &Isometric::VertAdj_Click);
    connect(ZRotation, &QScrollBar::valueChanged, this, &Isometric::ZRotation_Change);
    connect(VScrollX, &QScrollBar::valueChanged, this, &Isometric::VScrollX_Change);
    connect(VScrollY, &QScrollBar::valueChanged, this, &Isometric::VScrollY_Change);
    connect(VScrollZ, &QScrollBar::valueChanged, this, &Isometric::VScrollZ_Change);
}

void Isometric::Form_Load()
{
    const ProjectGlobals& g = Globals();
    setCaption(FromCp1252("3D-View:... " + g.ProjectTitle + "  " + g.CodeCaption));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Four pixels are added to the style's frame width to make the border.
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4;
        // Window managers draw title bars taller than the style's own.
        const int titleBar =
            std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + border, 32);
        // minWidth is the menu bar's width plus 16, so the whole menu fits on one line.
        setGeometry(View3dClientRect(screen->availableGeometry(), titleBar, border, menuBar()->sizeHint().width() + 16));
    }
    markCorner(Globals().ViewCorner);
    // The start values, each drawn as it is set.
    VScrollX->setValue(100);
    VScrollY->setValue(5);
    VScrollZ->setValue(static_cast<int>(kStartZWeight * 20));
    // The z-rotation slider is set last. If its corner differs from the previous one, its preset
    // replaces the 100 and 5 just set. Each setValue draws only when the value actually changes.
    ZRotation->setValue(40);
}

// For a work area of 1920 by 1040 at (0,0), with titleBar 32, border 5 and minWidth 600: the width
// is min(max(1632, 600), 1910) = 1632. The left edge is min(192, 1920 - 1632 - 5) = 192. The
// result is (192, 32, 1632, 1003).
QRect View3dClientRect(const QRect& work, int titleBar, int border, int minWidth)
{
    const int width = std::min(std::max(work.width() * 85 / 100, minWidth), work.width() - 2 * border);
    // The window moves left if starting a tenth in would push its right edge and border past the
    // work area.
    const int left = std::min(work.left() + work.width() / 10, work.right() + 1 - width - border);
    return QRect(left, work.top() + titleBar, width, work.height() - titleBar - border);
}

void Isometric::markCorner(int corner)
{
    // A corner outside 1..4 leaves every box unmarked.
    for (int i = 1; i <= 4; ++i)
        SetBack(View[static_cast<std::size_t>(i)], i == corner ? kMarked : palette().color(QPalette::Light));
}

// Indexes outside 1..4 are ignored.
void Isometric::View_Click(int index)
{
    if (index < 1 || index > 4)
        return;
    markCorner(index);
    state_.view.azimuth = CornerBoxAzimuth(index);
    Globals().ViewCorner = index;
    const int az = static_cast<int>(std::lround(state_.view.azimuth));
    if (ZRotation->value() != az)
        ZRotation->setValue(az);
    // The explicit call covers the case where the slider already stood at az and emitted no
    // valueChanged. When the slider did move, its signal has already run ZRotation_Change once.
    ZRotation_Change();
}

void Isometric::ZRotation_Change()
{
    // When setValue changes the slider, this method runs again inside itself. That inner run sets
    // previousCorner, so the outer run finds the corner unchanged and does not apply the presets a
    // second time.
    const int az = WrapAzimuth(ZRotation->value());
    state_.view.azimuth = az;
    const int corner = CornerOfAzimuth(az);
    Globals().ViewCorner = corner;
    if (ZRotation->value() != az)
        ZRotation->setValue(az);  // redraws at the wrapped value
    markCorner(corner);
    if (corner != state_.previousCorner) {
        const WeightPreset p = CornerPreset(corner);
        // These setValue calls run VScrollX_Change and VScrollY_Change, which store the weights
        // and redraw. The labels are also set here, because an unchanged value emits nothing.
        VScrollX->setValue(p.x);
        VScrollY->setValue(p.y);
        xWeight->setNum(VScrollX->value());
        yWeight->setNum(VScrollY->value());
    }
    // previousCorner is updated only after the preset check, so the check compares the new corner
    // with the one before it.
    state_.previousCorner = corner;
    ViewNow();
}

void Isometric::VScrollX_Change()
{
    state_.view.xWeight = VScrollX->value();
    xWeight->setNum(VScrollX->value());
    ViewNow();
}

void Isometric::VScrollY_Change()
{
    state_.view.yWeight = VScrollY->value();
    yWeight->setNum(VScrollY->value());
    ViewNow();
}

void Isometric::VScrollZ_Change()
{
    // Slider 40 gives a weight of 2. ViewZWeight holds the same value as a float.
    state_.view.zWeight = VScrollZ->value() / 20.0;
    Globals().ViewZWeight = static_cast<float>(state_.view.zWeight);
    ViewNow();
}

void Isometric::TPV1_Click()
{
    state_.view.transparent = !state_.view.transparent;
    ViewNow();
}

// The grid size comes from the kept sketch state. A loaded sketch window overrides it only when
// its grid box was edited, and text that is not a number keeps the stored value.
void Isometric::ViewNow()
{
    ProjectGlobals& g = Globals();
    const SketchState& s = kept<SketchState>();
    double grid = s.gridSize;
    const SketchEditor* editing = nullptr;
    if (DrawForm* sketch = loadedForm<DrawForm>()) {
        // The box shows the grid held rounded to its width; only a typed
        // text stands for itself.
        if (sketch->gridsize->isModified())
            grid = BoxNumber(sketch->gridsize->text().toStdString()).value_or(grid);
        // editing stays null when no sketch window is loaded, and SketchLevelCells gets it that
        // way.
        editing = &sketch->editor();
    }
    const BoxSketch boxes = SketchBoxes(g, s, grid, SketchLevelCells(g.LevelCount, editing));
    // Shown first, so that the picture is drawn at the size it is seen.
    if (!isVisible()) {
        // The timer lambda returns if there is no screen or the window was hidden within the 250
        // ms.
        show();
        // Once the frame is known, a title bar still above the work area
        // comes down into it.
        QTimer::singleShot(250, this, [this] {
            const QScreen* screen = this->screen();
            if (!screen || !isVisible())
                return;
            const QRect work = screen->availableGeometry();
            // over is how far the frame's top lies above the work area. Moving only the top edge
            // down by that amount shortens the window by the same amount.
            const int over = work.top() - frameGeometry().top();
            if (over > 0)
                setGeometry(geometry().adjusted(0, over, 0, 0));
        });
    }
    // Fitted at the slider's starting position, so that the building opens
    // whole and the slider moves it from there.
    const ViewResult r = DrawView(iso_, boxes, state_.view, g.PiValue, kStartZWeight);
    // The corner DrawView reports is written back to the globals.
    g.ViewCorner = r.corner;
    picture->update();
}

void Isometric::IsoAdj_Click()
{
    Dialogs().messageBox(FromCp1252(IsoAdjText()), msg::OkOnly, kIsoAdjTitle);
}

void Isometric::VertAdj_Click()
{
    Dialogs().messageBox(FromCp1252(VertAdjText()), msg::OkOnly, kVertAdjTitle);
}

void Isometric::About3D_Click()
{
    Dialogs().messageBox(FromCp1252(AboutText()), msg::OkOnly, kAboutTitle);
}

void Isometric::PrintDWG_Click()
{
    if (!PrintingAvailable()) {
        Dialogs().messageBox(FromCp1252(NoPrinterText()), msg::OkOnly);
        return;
    }
    // Printing goes straight to the canvas at high resolution, so it does not depend on the
    // widget's size on screen.
    QPrinter printer(QPrinter::HighResolution);
    // Cancel in the print dialog prints nothing.
    if (!Dialogs().choosePrinter(printer, "Print Drawing"))
        return;
    printCanvas(picture->canvas(), printer);
}

void Isometric::SaveDWG_Click()
{
    ShowSketchSaveDialog(1);
}

void Isometric::Close3D_Click()
{
    picture->update();
    // The window is only hidden, so reopening it keeps its widgets and state.
    hide();
}

void View3D_Click()
{
    // Zones at the west edge keep their name position: the 3D view only
    // reads the sketch.
    ProjectGlobals& g = Globals();
    // The angle constants are all derived from this float value of pi, in degrees times pi / 180.
    g.PiValue = 3.14159265358979f;
    g.DegToRad = g.PiValue / 180;
    g.Angle90 = g.DegToRad * 90;
    g.Angle180 = g.DegToRad * 180;
    g.Angle270 = g.DegToRad * 270;
    g.Angle360 = g.DegToRad * 360;
    // Corner box 4 sets azimuth 45, and the redraw it triggers also shows the window.
    form<Isometric>().View_Click(4);
}

}  // namespace korvelt
