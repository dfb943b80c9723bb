#pragma once
// The zone list window: the project's zones in a three-column grid; OK (or a
// double click) opens the chosen zone in the zone description window, Back
// returns to the main window.
#include "gui/base/forms.h"
#include "gui/base/grid.h"
#include "gui/zones/zonelist.h"

#include <QLabel>
#include <QPushButton>

namespace korvelt {

class zonename : public Form {
    Q_OBJECT
public:
    zonename();

    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void OK_Click();
    void back_Click();

    // Rows 1..100 from the zone tables; the current row on `current`.
    void refill(int current);
    void setRows(const std::vector<ZoneListRow>& rows);
    // Empties columns 1 and 2 of rows 1..99 (a new sketch is drawn).
    void clearNameColumns();
    void activate() { Form_Activate(); }

    Grid* MSFlexGrid1;
    QPushButton* OK;
    QPushButton* back;
    QLabel* proname;
    QLabel* proloc;
    QLabel* Label2;
    QLabel* Label1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    bool leaving_ = false;
};

// The main window's zone-description command.
void zonedescription_Click();
// The main window's hook that empties the list's name columns.
void ClearZoneListRows();

}  // namespace korvelt
