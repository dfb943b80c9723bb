#pragma once
// The construction picker: the project's wall or window library as a grid
// of 21 rows, opened from the zone description window to choose the
// construction or glazing of one surface row and to edit the library in
// place. Its rules are in wallwin_rules.h; it reaches the zone editor only
// through ZoneEditorLink.
#include "gui/base/boxgrid.h"
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/base/textboxes.h"
#include "gui/libraries/wallwin_rules.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <array>

namespace korvelt {

PickerState& PickerWindowState();

class wallwin : public Form {
    Q_OBJECT
public:
    wallwin();

    void LoadData();
    void envscroll_Change();
    void id_Click(int r);
    void OK_Click();
    void Undo_Click();
    void edit_Click(int Index);  // 1 Copy, 2 Paste
    void help_Click();
    void activate() { Form_Activate(); }

    // How a grid row looks: plain, highlighted when the window loaded, or
    // in use (yellow cells, yellow on magenta id).
    enum class Look { Plain, Highlight, Used };
    Look look(int r) const { return look_[static_cast<std::size_t>(r)]; }
    // The value box of column 1..6 (Des .. cost) in grid row r.
    QLineEdit& cell(int column, int r) const { return grid->box(r, column - 1); }

    QLineEdit *Btype, *Cat, *CZone;
    QLabel *BldgLabel, *Category, *ClimZone, *code, *Label3;
    ControlArray<QLabel> Label1{"Label1"};  // headings 0..6
    ControlArray<QLabel> Label2{"Label2"};  // the three red asterisks
    ControlArray<ClickLabel> id{"id"};      // grid rows 0..20
    BoxGrid* grid;                          // Des, UF, Absp, lag, decr, cost
    QScrollBar* envscroll;
    QPushButton *OK, *Undo;
    ControlArray<QAction> edit{"edit"};
    QAction* help;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    int offset() const { return envscroll->value() - 1; }
    void showRow(int r);
    void setLook(int r, Look how);
    void setRowTextColour(int r, const QColor& colour);
    void cellKey(int column, int r, int& key);
    // The edited rows' values as the project reader would read them; false
    // (with the message shown) when one is refused.
    bool checkNumbers();

    PickKind kind_ = PickKind::Walls;
    std::array<Look, kPickerGridRows> look_{};
    bool loaded_ = false;
    bool finished_ = false;
    bool checkCodePage();
    GridTextsOutsideCp1252 outsideCp1252_;  // by (library row, column)
};

// Opens the picker for kind 1 (constructions) or 2 (glazing) under the
// caption the zone editor gives; the zone editor has set the pick globals.
void ShowConstructionPicker(const QString& caption);

}  // namespace korvelt
