/*
 * A dialog showing one tick box per zone; on OK it hands the ticked zones and the kind stored in
 * CopyTools to the loaded zone window's copyToChosen. Form_Load begins a transaction, lays the
 * boxes out in columns of ten, and sizes the dialog to fit them. OK commits and closes only when
 * the copy is accepted or no zone window is loaded. A refused copy leaves the dialog open for
 * another try. Cancel closes the dialog without committing.
 */
#include "gui/zones/copytozone.h"

#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/project/globals.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/zoneform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace korvelt {

CopyToZoneState& CopyTools()
{
    // One shared state object; whoever opens the dialog must set ZoneCopyKind before OK reads it.
    return kept<CopyToZoneState>();
}

copytozone::copytozone()
{
    setCaption("Copy to Zone ...");
    auto* v = new QVBoxLayout(client());
    Label1 = new QLabel("Data to be copied to zone(s):", client());
    v->addWidget(Label1);
    boxes_ = new QGridLayout;
    boxes_->setHorizontalSpacing(12);
    boxes_->setVerticalSpacing(2);
    v->addLayout(boxes_);
    auto* buttons = new QHBoxLayout;
    okey = new QPushButton("OK", client());
    Cancel = new QPushButton("Cancel", client());
    buttons->addStretch();
    for (QPushButton* b : {okey, Cancel}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    v->addLayout(buttons);
    connect(okey, &QPushButton::clicked, this, &copytozone::okey_Click);
    setOkControl(okey);
    connect(Cancel, &QPushButton::clicked, this, &copytozone::Cancel_Click);
}

void copytozone::Form_Load()
{
    // The copies reach the other zones inside the zone window's draft.
    beginTransaction();
    const ProjectGlobals& g = Globals();
    // Capped at kMaxZones, so a larger ZoneCount never creates a box for a zone beyond the tables.
    const int count = std::min(g.ZoneCount, kMaxZones);
    for (int z = 1; z <= count; ++z) {
        // The caption is built as CP1252 text and converted for Qt; the box is registered in zname
        // under its zone number.
        auto* box = zname.add(z, new QCheckBox(FromCp1252(CopyBoxCaption(g, z)), client()));
        const BoxCell cell = CopyBoxCell(z);
        boxes_->addWidget(box, cell.row, cell.column);
    }
    // This is the ceiling of count/10 with a minimum of 1. For example, 25 zones give 3 columns
    // and 0 zones give 1.
    const int columns = std::max(1, (count + 9) / 10);
    for (int c = 0; c < columns; ++c)
        boxes_->setColumnMinimumWidth(c, twipsToPixels(CopyDialogWidthTwips(count) / columns) - 24);
    // The layout is activated first so that sizeHint reflects the boxes just added.
    client()->layout()->activate();
    const QSize hint = client()->layout()->sizeHint();
    // The width never falls below the computed dialog width; the height follows the layout's hint.
    setClientSizeTwips(std::max(CopyDialogWidthTwips(count), pixelsToTwips(hint.width())),
                       pixelsToTwips(hint.height()));
    centreOnScreen();
}

std::vector<int> copytozone::tickedZones() const
{
    std::vector<int> out;
    for (int z : zname.indices())
        if (zname(z).isChecked())
            out.push_back(z);
    return out;
}

void copytozone::okey_Click()
{
    // Without the zone window there is nothing to copy from.
    zoneform* zf = loadedForm<zoneform>();
    // When no zone window is loaded the copy is skipped and the dialog still commits and closes.
    if (zf && !zf->copyToChosen(CopyTools().ZoneCopyKind, tickedZones()))
        return;
    // The commit comes before unload, so the copied values are kept once the dialog is gone.
    commitTransaction();
    unload();
}

void copytozone::Cancel_Click()
{
    // Closes without commitTransaction.
    unload();
}

}  // namespace korvelt
