#pragma once
// The outside-air rate dialog: the zone's outdoor-air intake as a rate per
// person, per floor area or as a percentage of outside air. The zone window
// fills it and stays disabled until OK or Cancel; OK writes the basis code
// and the rate into the zone window's outdoor-air box. Rules in
// ventrate_rules.h.
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/zones/ventrate_rules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace korvelt {

class VentilationRate : public Form {
    Q_OBJECT
public:
    VentilationRate();

    // The zone window's hand-over: texts and colours of the rate boxes.
    void fill(const RateBoxes& boxes);
    RateBoxes boxes() const;
    void activate() { Form_Activate(); }

    void ven_Click(int k);
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

    QLabel* Text2;
    ControlArray<QLineEdit> ven{"ven"};
    ControlArray<QLabel> Text3{"Text3"};
    ControlArray<QLabel> text1{"text1"};
    QPushButton *Command1, *Command2;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void venKey(int k, int& key);
    void showChoice(const RateBoxes& b);
    // False, with the box named, when the zone could not keep the rate.
    bool rateTaken(const std::string& outdoorAir);
};

// Fills and shows the dialog for the zone window's outdoor-air text.
void ShowVentilationRate(const std::string& outdoorAir, bool fromClick);

}  // namespace korvelt
