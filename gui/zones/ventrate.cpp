#include "gui/zones/ventrate.h"

#include "gui/base/numberkeys.h"

#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textbytes.h"
#include "gui/project/enginecheck.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonemenus.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvelt {

namespace {

const QColor kGrey(192, 192, 192);

QColor WindowText()
{
    return QPalette().color(QPalette::Text);
}

void SetForeColor(QLineEdit& box, const QColor& c)
{
    QPalette p = box.palette();
    p.setColor(QPalette::Text, c);
    box.setPalette(p);
}

void EnableZoneWindow(bool on)
{
    if (auto* z = loadedForm<zoneform>())
        z->setEnabled(on);
}

}  // namespace

VentilationRate::VentilationRate()
{
    setCaption("Ventilation Rate");
    auto* v = new QVBoxLayout(client());
    v->setContentsMargins(12, 10, 12, 10);
    Text2 = new QLabel("Enter the ventilation rate below:", client());
    v->addWidget(Text2);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const char* units[kRateBoxes] = {"CFM/person", "CFM/sq.ft", "% outside air"};
    for (int k = 0; k < kRateBoxes; ++k) {
        const int row = 2 * k;
        grid->addWidget(text1.add(k + 2, new QLabel(kRateCodes[static_cast<std::size_t>(k)], client())), row, 0);
        auto* box = ven.add(k, new QLineEdit(client()));
        box->setFixedWidth(90);
        box->installEventFilter(this);
        KeyFilter::install(box, [this, k](int& key) { venKey(k, key); });
        grid->addWidget(box, row, 1);
        grid->addWidget(Text3.add(k, new QLabel(units[k], client())), row, 2);
        if (k < 2)
            grid->addWidget(text1.add(k, new QLabel("or:", client())), row + 1, 0);
    }
    grid->setColumnStretch(3, 1);
    v->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("OK", client());
    Command2 = new QPushButton("Cancel", client());
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    v->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &VentilationRate::Command1_Click);
    setOkControl(Command1);
    connect(Command2, &QPushButton::clicked, this, &VentilationRate::Command2_Click);
    setClientSizeTwips(4800, 2600);
}

void VentilationRate::Form_Load()
{
    // The zone window takes no input until OK or Cancel.
    EnableZoneWindow(false);
    beginTransaction();
}

void VentilationRate::Form_Activate()
{
    const auto captions = RateUnitCaptions(Globals().UnitsFlag);
    for (int k = 0; k < kRateBoxes; ++k)
        Text3(k).setText(QString::fromStdString(captions[static_cast<std::size_t>(k)]));
    // The SI captions are longer; the window grows to show them whole.
    client()->layout()->activate();
    resize(size().expandedTo(sizeHint()));
    for (int k = 0; k < kRateBoxes; ++k) {
        if (!ven(k).text().isEmpty()) {
            ven(k).setFocus();
            break;
        }
    }
}

void VentilationRate::Form_Unload()
{
    // Every way out, the close box included, gives the zone window back.
    EnableZoneWindow(true);
}

void VentilationRate::fill(const RateBoxes& b)
{
    for (int k = 0; k < kRateBoxes; ++k)
        ven(k).setText(FromCp1252(b.text[static_cast<std::size_t>(k)]));
    showChoice(b);
}

RateBoxes VentilationRate::boxes() const
{
    RateBoxes b;
    for (int k = 0; k < kRateBoxes; ++k) {
        b.text[static_cast<std::size_t>(k)] = ToCp1252(ven(k).text());
        b.chosen[static_cast<std::size_t>(k)] = ven(k).palette().color(QPalette::Text) != kGrey;
    }
    return b;
}

void VentilationRate::showChoice(const RateBoxes& b)
{
    for (int k = 0; k < kRateBoxes; ++k)
        SetForeColor(ven(k), b.chosen[static_cast<std::size_t>(k)] ? WindowText() : kGrey);
}

void VentilationRate::ven_Click(int k)
{
    RateBoxes b = boxes();
    ChooseRateBox(b, k, false);
    showChoice(b);
}

void VentilationRate::venKey(int k, int& key)
{
    // OK names a rate that is no number; a key dropped here would join the
    // digits around it.
    key = NumberBoxKey(key);
    RateBoxes b = boxes();
    ChooseRateBox(b, k, true);
    showChoice(b);
    if (key == 13) {
        key = 0;
        Command1_Click();
    }
}

void VentilationRate::Command1_Click()
{
    const RateOk r = VentilationOk(boxes());
    if (!r.ok) {
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(r.message), msg::Exclamation, FromCp1252(r.title));
        return;
    }
    if (!rateTaken(r.outdoorAir))
        return;
    // The rate the box held, however written, leaves the box as it is: a
    // look is no edit.
    ZoneEditorBoxes& zoneBoxes = ZoneWindowBoxes();
    if (!SameFieldValue(kFieldOutdoorAir, zoneBoxes.boxText(kFieldOutdoorAir), r.outdoorAir))
        zoneBoxes.setBoxText(kFieldOutdoorAir, r.outdoorAir);
    commitTransaction();
    unload();
}

bool VentilationRate::rateTaken(const std::string& outdoorAir)
{
    // Judged here as the zone window's OK would judge it, so that a rate
    // the zone's field cannot hold is refused while its box is in view.
    ProjectGlobals& g = Globals();
    const int z = g.CurrentZone;
    const std::string key = TrimBlanks(At(g.ZoneFileIds, z));
    const std::string code = outdoorAir.substr(0, 2);
    const std::string place = "Ventilation Rate, the " + code + " box";
    // The outside-air line is the ninth of the zone's lines; the writer
    // names a value its field cannot hold by the line's label.
    const auto placeOf = [&](const EngineFinding& f) -> std::string {
        const bool line = !f.zoneKey.empty() ? TrimBlanks(f.zoneKey) == key && f.surface == 0 && f.zoneLine == 8
                                             : f.label.rfind("Zone " + key + ", OA ", 0) == 0;
        return line ? place : std::string();
    };
    if (EngineTakes([&](ProjectGlobals& w) { ZoneField(w, kFieldOutdoorAir, z) = NormalOutdoorAir(w, outdoorAir); },
                    "Ventilation Rate", {}, placeOf))
        return true;
    if (const int k = RateBoxOfCode(code); k >= 0)
        ven(k).setFocus();
    return false;
}

void VentilationRate::Command2_Click()
{
    unload();
}

bool VentilationRate::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < kRateBoxes; ++k)
            if (watched == &ven(k))
                ven_Click(k);
    }
    return Form::eventFilter(watched, e);
}

void ShowVentilationRate(const std::string& outdoorAir, bool fromClick)
{
    // Loaded afresh each time, so the boxes start empty in the window-text
    // colour.
    unload<VentilationRate>();
    VentilationRate& d = form<VentilationRate>();
    d.fill(OpeningRateBoxes(outdoorAir, fromClick, d.boxes()));
    d.show();
    d.activate();
}

}  // namespace korvelt
