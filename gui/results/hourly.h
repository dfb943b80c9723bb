#pragma once
// The hourly tables window `Hourly`: one of the run's three hourly tables
// opened in the spreadsheet program.
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace korvelt {

class Hourly : public Form {
    Q_OBJECT
public:
    Hourly();

    void HryDisplay_Click(int Index);
    void Action_Click(int Index);  // 0 display, 1 back to the viewer, 2 cancel
    void activate() { Form_Activate(); }

    QGroupBox *Frame1, *Frame2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    ControlArray<QRadioButton> HryDisplay{"HryDisplay"};  // 0..2
    ControlArray<QPushButton> Action{"Action"};           // 0..2
    int HourlyDisplayChoice = 0;

protected:
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    void clearChoice();
};

// The tabulation viewer's "Hourly Output" command.
void ShowHourly();

}  // namespace korvelt
