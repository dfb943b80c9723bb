#pragma once
// The "Selected Zones ..." dialog of the zone description window: one tick
// box per zone; OK copies the group of the button that opened it to the
// ticked zones. Modeless, so the zone window stays usable; it keeps no data
// of its own and reads the ticks when OK is pressed.
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

class QGridLayout;

namespace korvelt {

class copytozone : public Form {
    Q_OBJECT
public:
    copytozone();

    void okey_Click();
    void Cancel_Click();
    // Zones whose box is ticked, in zone order.
    std::vector<int> tickedZones() const;

    QLabel* Label1;
    ControlArray<QCheckBox> zname{"zname"};
    QPushButton *okey, *Cancel;

protected:
    void Form_Load() override;

private:
    QGridLayout* boxes_;
};

// The group of the last "Selected Zones ..." button (CopyKind), read by OK.
struct CopyToZoneState {
    int ZoneCopyKind = 0;
};
CopyToZoneState& CopyTools();

}  // namespace korvelt
