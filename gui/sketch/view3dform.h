#pragma once
// The 3D view window: the isometric picture of the sketched building with
// the controls that turn it (corner boxes, the fly-around slider), weigh
// the painting order of the boxes and move the picture up and down, and a
// menu to save, print, get help, close and toggle the transparent view.
#include "gui/base/canvas.h"
#include "gui/base/clickable.h"
#include "gui/base/forms.h"
#include "gui/sketch/iso3d.h"
#include "gui/sketch/view3d_rules.h"

#include <QAction>
#include <QScrollBar>
#include <array>

namespace korvelt {

class Isometric : public Form {
    Q_OBJECT
public:
    Isometric();

    CanvasWidget* picture;
    QScrollBar* ZRotation;
    QScrollBar* VScrollX;
    QScrollBar* VScrollY;
    QScrollBar* VScrollZ;
    std::array<ClickLabel*, 5> View{};  // 1..4
    QLabel* viewFrom;
    ClickLabel* IsoAdj;
    ClickLabel* VertAdj;
    QLabel* xWeight;
    QLabel* yWeight;
    QLabel* xLabel;
    QLabel* yLabel;
    std::array<QLabel*, 8> Ang{};
    std::array<QLabel*, 3> RotateAdj{};
    QAction* SaveDWG;
    QAction* PrintDWG;
    QAction* About3D;
    QAction* Close3D;
    QAction* TPV1;

    // The drawing primitives, on the picture.
    IsoCanvas& iso() { return iso_; }

    // A click on corner box 1..4.
    void View_Click(int index);
    // Redraws the whole picture and shows the window.
    void ViewNow();

    void ZRotation_Change();
    void VScrollX_Change();
    void VScrollY_Change();
    void VScrollZ_Change();
    void IsoAdj_Click();
    void VertAdj_Click();
    void TPV1_Click();
    void SaveDWG_Click();
    void PrintDWG_Click();
    void About3D_Click();
    void Close3D_Click();

protected:
    void Form_Load() override;

private:
    void markCorner(int corner);

    IsoCanvas iso_;
    View3dState& state_;
};

// Where the window's client area goes in the work area: 85 % of its width
// (at least minWidth) from a tenth in, its full height less the title bar
// and frame, so that the whole window with its title bar is on screen.
QRect View3dClientRect(const QRect& work, int titleBar, int border, int minWidth);

// The sketch window's "&3D-View" command: opens the 3D view from corner
// "LL" at azimuth 45.
void View3D_Click();

}  // namespace korvelt
