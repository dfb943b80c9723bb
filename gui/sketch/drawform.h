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
#include <memory>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

    // Menu items, named as the system names them.
    QAction *SaveItem, *LoadItem, *PrintItem, *ToItem, *DoneSketch, *finish;
    QAction *boxbutton, *MatrixButton, *Guidelines;
    QAction *Erase_area, *erase_dwg;
    QAction *Refresh_grid, *Redraw, *Dwg_Scale, *View3D, *Close3D;
    std::array<QAction*, 3> draw_unit{};  // 1 I-P, 2 SI
    QAction *tutorial, *Issues, *WinSizer, *Comply189;

    void LevUp_Click();
    void LevDn_Click();
    void Exit_Click();
    void finish_Click();
    void boxbutton_Click();
    void MatrixButton_Click();
    void Guidelines_Click();
    void Erase_area_Click();
    void znname_Click(int index);
    void PrintItem_Click();
    void ToItem_Click();
    void SaveItem_Click();
    void LoadItem_Click();
    void Close3D_Click();
    void WinSizer_Click();
    void tutorial_Click();
    void Issues_Click();
    // Closes the window without bringing the main window back (a restart).
    void unloadForRestart();
    // The window sizer's Save judged as the next "<< Back" would judge it:
    // `save` applied, the plan converted and read by the engine, then every
    // table and working file put back. False (the refusal shown) when the
    // engine refuses what the sizer's values make.
    bool takesSizerValues(const std::function<void()>& save);
    // The sizer was left by its Save with nothing typed: the values in
    // force stand, so there is nothing left to save.
    void sizerValuesStand() { sizerOpened_ = false; }
    // The zone-name boxes of the level shown hold a name each, of no more
    // characters than a zone keeps; else the first that does not is refused
    // naming its zone, and has the focus.
    bool zonesAreNamed();
    // The level shown as a level switch judges it: its number boxes and its
    // zones' names, the first refused named.
    bool levelBoxesTaken();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void placeControls();
    void showPanel();
    void place(QWidget* w, double left, double top, double width, double height);

    SketchEditor editor_;
    SketchCanvas* canvas_;
    bool showing_ = false;
    bool sizerOpened_ = false;  // the window sizer was opened from this sketch
    bool left_ = false;
    bool restarting_ = false;
    // The project as the sketch opened: what the engine refused then is not
    // this "<< Back"'s to refuse.
    std::shared_ptr<const ProjectGlobals> opened_;
    // The rotation, grid size and room height boxes, before a level switch
    // or << Back writes them; at << Back the other levels' room heights too.
    bool boxesHoldTheirNumbers(bool everyLevel);
    bool zonesHaveFloors();  // after the conversion: no zone of floor area 0
    // The conversion tried and judged, then put back: the boxes and the
    // engine refuse before the user is asked what the conversion takes.
    bool judgedOnTrial();
    // << Back with nothing drawn, typed or loaded: leaves as Cancel Changes
    // does, asking nothing.
    void leaveUnchanged();
    bool engineTakesSketch();  // left with "<< Back" or a restart: the main window is not shown again
    // The sketch and its window sizer are one session: before << Back or
    // Finished Sketch converts anything, the sizer ends as its close box
    // ends it, so that nothing ending later can take the conversion back.
    void endSessionWindows();
};

// Shows the sketch window (the main window's building-sketch command).
void ShowSketchWindow();
// Closes the sketch window, if open, and starts it again on the working
// sketch file.
void RestartSketchWindow();
// The transaction a restarting sketch window hands to the next one.
std::unique_ptr<Transaction>& PendingSketchTransaction();
// The drawing and turn the project's surfaces were made with, handed on the
// same way.
struct HeldDrawing {
    std::vector<std::vector<std::string>> levels;
    float rotation = 0;
};
std::optional<HeldDrawing>& PendingHeldDrawing();
// The working files the sketch window's transaction keeps.
std::vector<std::filesystem::path> SketchWindowFiles();
// The 189.1 stringency alert; the main window shows it when that code is
// chosen, whether or not the sketch is open.
void Comply189_Click();

}  // namespace korvelt
