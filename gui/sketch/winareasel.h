#pragma once
// The window and overhang sizer: percentage boxes for the four walls and the
// roof, ground and upper-floor projection factors for the four walls, and
// the check, save and cancel buttons. The work is in winareasel_rules.h.
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/sketch/winareasel_rules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvelt {

class WinAreaSel : public Form {
    Q_OBJECT
public:
    WinAreaSel();

    void Apply_Click();
    void SaveExit_Click();
    void Cancel_Click();

    // The boxes as they stand.
    SizerDraft draft() const;

    ControlArray<QLineEdit> WinAr{"WinAr"};  // 0..4
    ControlArray<QLineEdit> PF1{"PF1"};      // 0..3
    ControlArray<QLineEdit> PF2{"PF2"};      // 0..3
    ControlArray<QLabel> ElevName{"ElevName"};  // 0..4
    ControlArray<QLabel> Bearing{"Bearing"};    // 0..3
    QPushButton *Apply, *SaveExit, *Cancel;

protected:
    void Form_Load() override;

private:
    void fill(const SizerDraft& d);
    // Every box holds a number Save can store; else the first is named and
    // has the focus.
    bool boxesHoldNumbers();
    bool filling_ = false;
    SizerDraft opened_;  // the boxes as the window opened
};

// The sketch's "Window Sizer" command: shows the sizer without waiting.
void ShowWindowSizer();

}  // namespace korvelt
