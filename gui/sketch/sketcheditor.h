#pragma once
// The working side of the sketch window: the level being edited, its picture
// (the working copy, read back into cells and areas after every change), the
// mouse handling of drawing and erasing, the level buttons and the entry
// boxes of the side panel. The window only moves texts between its controls
// and this class, so everything here runs in a test without a window.
#include "gui/sketch/sketchmodel.h"
#include "gui/sketch/sketchpicture.h"

#include <QRgb>
#include <array>
#include <functional>
#include <optional>
#include <string>

namespace korvelt {

struct ProjectGlobals;

// Sketch state that lasts beyond one opening of the window and that the 3D
// view and the window sizer read.
struct SketchState {
    CheckedTable<LevelZoneRects, 0, kMaxSketchLevels> rects;  // (level, zone)
    CheckedTable<float, 0, 98> levelHeights{};
    float storyCount = 0;
    float gridSize = 2;
    int drawingSheetWidth = 0;
};

// The cells of levels 1..levelCount as the 3D view draws them: the level
// being edited from the editor, when one is given, the others from their
// level files.
class SketchEditor;
std::vector<CellGrid> SketchLevelCells(int levelCount, const SketchEditor* editing);

// Texts of the side panel, as the window shows them.
struct SketchPanel {
    std::string gridSize, floors, ceiling, rotation;
    std::string level = "Level=";
    std::string zoneArea = "Zn area= 0";
    std::string bldgArea = "BldArea= 0";
    std::string stories = "Stories=";
    std::string global = "Global";
    std::string local = "Local";
    CheckedTable<std::string, 0, kLevelZones> names;  // (1..25)
};

// The turn the sketch opens with when the project's orientation holds
// one: one turn for the building, whatever a drawing says.
std::optional<float> ProjectTurn(const ProjectGlobals& g);

// The working sketch file with each project zone's accepted name on its
// zone line, when only names differ. Throws FileError.
void PutProjectNamesInSketchFile(const ProjectGlobals& g);

class SketchEditor {
public:
    enum class Mode { Rectangle, GridFill, Guideline };

    SketchEditor(ProjectGlobals& g, SketchState& s);

    SketchPicture picture;
    SketchPanel panel;
    // Called when the picture, the band or a panel text changed.
    std::function<void()> changed;
    // Called with the band to show over the picture while dragging.
    std::function<void(SketchCanvas::Band, double, double, double, double)> bandChanged;

    // Start-up: splits the sketch file into level files, totals the floor
    // area and loads level 1. An unusable sketch file is reported and the
    // sketch starts with one empty level instead. heldLevels: the drawing
    // the project's zones were made from, when the sketch starts again on
    // a drawing just loaded; a zone of it takes the project's name only
    // where it stands on some of the cells that zone held.
    void start(const std::vector<std::vector<std::string>>* heldLevels = nullptr);
    // The same start-up from sketch lines in hand; `problem` says why the
    // sketch file could not be read (the sketch then starts empty).
    // projectNames: the zones keep the names the project's zone table
    // accepted (the sketch file is opened for the project in hand).
    void startFrom(const std::vector<std::string>& lines, std::string problem, bool projectNames = false,
                   const std::vector<std::vector<std::string>>* heldLevels = nullptr);

    // Mouse on the drawing surface, in drawing units.
    void mouseDown(int button, double x, double y);
    void mouseMove(int button, double x, double y);
    void mouseUp(int button, double x, double y);

    void setMode(Mode m);
    Mode mode() const { return mode_; }
    void eraseWindow();  // the next rectangle erases
    bool erasing() const { return eraseMode_; }
    int zone() const;    // the zone being drawn
    // A zone's name box was clicked: it becomes the zone drawn, its area is
    // shown and erasing ends.
    void chooseZone(int zone);

    // Level buttons and Erase All.
    void levelUp();
    void levelDown();
    void eraseAll();

    // Entry boxes; `text` is the box's whole text after the change. A box
    // that the editor corrects gets its new text in panel.
    void floorsTyped(const std::string& text);
    void ceilingChanged(const std::string& text);
    void gridSizeTyped(const std::string& text);
    void gridSizeClicked();
    void rotationChanged(const std::string& text);
    void rotationClicked();
    void drawingSheetSetup();
    void setName(int zone, const std::string& text);

    // Display.
    void redraw();
    void drawPaletteAndGrid();
    void drawNorth();
    void readBack();

    // Writes the level being edited to its level file.
    void writeLevelFile();
    // The level being edited as its level file would hold it.
    LevelData levelOnScreen() const;
    // The plan on screen as sketch-file lines; writes nothing.
    std::vector<std::string> sketchLines() const;
    // Makes the project's zones from the level files; false when a file
    // could not be written (reported) or the user chose to keep drawing
    // rather than lose typed glass. Limits met are reported too. Without
    // `ask`, nothing is asked or reported but a file not written: a trial.
    bool convert(bool ask = true);
    // Whether the plan, its boxes and its levels are still the drawing the
    // project's zones were made from: nothing drawn, erased, typed or
    // loaded that a conversion would take.
    bool drawingAsHeld() const;

    // Names of the zones drawn on this level, where they are printed.
    std::vector<SketchCanvas::Label> labels() const;

    // The model as it stands, for tests and the window.
    const LevelData& level() const { return level_; }
    int currentLevel() const;
    float zoneArea(int zone) const { return zoneAreas_[zone]; }
    double headerValue(int k) const { return level_.header[k]; }
    // Per level now, the level it was when the sketch opened (0: added
    // since); the level files as it opened; and the turn the project's
    // surfaces were made with.
    const std::vector<int>& levelOrigin() const { return levelOrigin_; }
    const std::vector<std::vector<std::string>>& heldLevels() const { return heldLevels_; }
    float heldRotation() const { return heldRotation_; }
    // A sketch started again on a drawing just loaded goes on from the
    // drawing and turn the project's surfaces were made with.
    void keepHeld(std::vector<std::vector<std::string>> levels, float rotation);

private:
    CheckedTable<bool, 0, kLevelZones> usedZones() const;
    void stepLevelUp(bool starting = false);
    void loadLevel(int level, bool skipHeader);
    void startEmpty();
    void showZoneArea(float value);
    void showBuildingArea();
    void tallyBuildingArea();
    void completeZones();
    void showStories();
    void paintCell(double x, double y, QRgb color);
    std::string realText(double units) const;
    void useDefaultNames();
    void nameZonesWhereTheyStood();

    ProjectGlobals& g_;
    SketchState& s_;
    LevelData level_;
    CheckedTable<float, 0, kLevelZones> zoneAreas_{};
    Mode mode_ = Mode::Rectangle;
    bool eraseMode_ = false;
    bool levelJustAdded_ = false;
    bool compassErasedFirst_ = false;
    bool gridSizeTyped_ = false;
    float currentLevelFloors_ = 1;
    int mouseDownX_ = 0;
    double startX_ = 0, startY_ = 0;
    QRgb drawColor_ = 0;
    QRgb cellPaint_ = 0xFFFFFF;
    std::string rotationText_ = " 0";
    // Per level (element 0 unused): the level whose zones it held when the
    // sketch opened, 0 for a level added since; a zone keeps its
    // description through a level removed below it.
    std::vector<int> levelOrigin_;
    // The levels as the sketch opened: where the project's walls stand.
    std::vector<std::vector<std::string>> heldLevels_;
    // The turn the project's surfaces were made with: the sketch's own when
    // it opened.
    float heldRotation_ = 0;
};

}  // namespace korvelt
