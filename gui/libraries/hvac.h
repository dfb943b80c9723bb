#pragma once
// The HVAC system catalog window: the fifteen systems of the energy code's
// efficiency table in a grid of 18 box rows; OK after edits offers to write
// the fixed-column listing of hvac_rules.h.
#include "gui/base/boxgrid.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/libraries/hvac_rules.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace korvelt {

// The systems as read and as edited: entries 0..36, 0..14 filled.
struct HvacCatalogState {
    std::array<HvacGridRow, 37> rows;
    HvacGrid table;  // rows 0..14 as read, before any edit
    std::string copyText;
    int focusColumn = 1;
    int focusRow = 0;
};
HvacCatalogState& HvacCatalogRows();

// Reads the three headings and fifteen records of the code's efficiency
// table into rows 0..14, the unit columns of the project's units.
Outcome LoadHvacCatalogRows(int energyCode, int unitsFlag, HvacCatalogState& s);

class hvac : public Form {
    Q_OBJECT
public:
    hvac();
    void OK_Click();
    void Command1_Click();
    void Command2_Click();
    void envscroll_Change(int value);
    void edit_Click(int Index);
    void help_Click();

    QLineEdit *Btype, *Cat, *CZone;
    ControlArray<QLabel> Label1{"Label1"};
    BoxGrid* grid;
    QScrollBar* envscroll;
    QLabel *Key, *Label3, *code;
    QPushButton *Command1, *OK, *Command2;
    ControlArray<QAction> edit{"edit"};
    QAction* help;
    int HvacEdited = 0;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    void close();
    bool closing_ = false;
};

// Opens the catalog, or with no energy code says so and reads nothing.
void ShowHvacCatalog();

}  // namespace korvelt
