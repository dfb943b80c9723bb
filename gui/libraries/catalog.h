#pragma once
// The construction catalog window: the wall or window library of the
// project as a grid of 20 box rows over a working table of 31 rows. Its
// rules (sources, storing, keys) are in catalog_rules.h.
#include "gui/base/boxgrid.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/base/textboxes.h"
#include "gui/libraries/catalog_rules.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

namespace korvelt {

// What outlives the window: the working table and the edit state.
struct CatalogState {
    CatalogKind kind = CatalogKind::Walls;
    CatalogTable rows;
    std::string copyText;
    int focusColumn = -1;  // none until a box had the focus
    int focusRow = 0;
    std::string headerMatch;  // "Yes" when the defaults apply to the energy code
    GridTextsOutsideCp1252 outsideCp1252;  // by (row, column)
};
CatalogState& CatalogWindowState();

// True when the engine's own reader takes the project with `store` applied
// to the wall or window library; else the refusal is shown naming the
// library's row and column, and nothing is stored.
bool EngineTakesLibrary(CatalogKind kind, const std::function<void(ProjectGlobals&)>& store);

class catalog : public Form {
    Q_OBJECT
public:
    catalog();

    void OK_Click();
    void Cancel_Click();
    void Reload_Click();
    void edit_Click(int Index);  // 1 Copy, 2 Paste
    void help_Click();
    void envscroll_Change(int value);
    void LoadCatalog();

    QLineEdit *CZone, *Cat, *Btype;
    QLabel *code, *Label3;
    ControlArray<QLabel> Label1{"Label1"};  // column headings 0..6
    BoxGrid* grid;
    QScrollBar* envscroll;
    QPushButton *OK, *Cancel, *Reload;
    ControlArray<QAction> edit{"edit"};
    QAction* help;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    void fillGrid();
    void finish();
    // The number boxes as the project reader would read them; false (with
    // the message shown) when one is refused.
    bool checkNumbers();
    bool checkCodePage();
    // The rows as OK would store them make a project Open takes.
    bool storable();
    bool finished_ = false;
};

// The chooser between the two catalogs; only hidden by its own buttons,
// so a later showing keeps its place.
class MaterialsDB : public Form {
    Q_OBJECT
public:
    MaterialsDB();
    void MBase_Click(int Index);  // 0 walls, 1 windows
    ControlArray<QPushButton> MBase{"MBase"};
};
void ShowCatalogChooser();

// Opens the catalog of kind 1 (walls) or 2 (windows) for the main window;
// with the energy code, building type or climate zone missing it only
// says so and returns to the main window, reading nothing.
void ShowConstructionCatalog(int kind);

// Shows a help file of the program folder under a caption; set by the
// main window's wiring.
std::function<void(const char* file, const QString& caption)>& LibraryHelp();

}  // namespace korvelt
