#pragma once
// The building sketch window: a side panel of boxes and buttons and the zone
// palette on the left, the grid of cells to the right. Its controls sit at
// fixed positions in the sketch's drawing units; all work is done by the
// editor (sketcheditor.h).
#include "gui/base/forms.h"
#include "gui/sketch/sketcheditor.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace korvelt {

class DrawForm : public Form {
    Q_OBJECT
public:
    DrawForm();

    SketchEditor& editor() { return editor_; }
    SketchCanvas* canvas() const { return canvas_; }

    QLabel* Text1;
    QLineEdit* gridsize;
    QLabel* Text2;
    QLineEdit* num_floors;
    QLabel* Text3;
    QLineEdit* ceiling_ht;
    QLabel* Text4;
    QLineEdit* Rotation;
    QLabel* Level;
    QPushButton* LevUp;
    QPushButton* LevDn;
    QLabel* zone_area;
    std::array<QLineEdit*, 25> znname{};  // zone k + 1
    std::array<QLabel*, 2> Coordinates{};
    QLabel* Stories;
    QLabel* BldgArea;
    QPushButton* Exit;

    QAction* RectangleZones;
    QAction* GridFill;
    QAction* Guidelines;
    QAction* EraseWindow;
    QAction* erase_dwg;
    QAction* Redraw;
    QAction* Refresh_grid;
    QAction* Dwg_Scale;
    QAction* View3D;

    void LevUp_Click();
    void LevDn_Click();
    void Exit_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void placeControls();
    void showPanel();
    void place(QWidget* w, double left, double top, double width, double height);

    SketchEditor editor_;
    SketchCanvas* canvas_;
    bool showing_ = false;
    bool left_ = false;     // left with "<< Back"  // the panel is being filled: box changes are not typing
};

// Shows the sketch window (the main window's building-sketch command).
void ShowSketchWindow();

}  // namespace korvelt
