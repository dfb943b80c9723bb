// The zone window's tools: the HVAC, heating and lighting menus, the
// profile editor hand-over and the outside-air dialog.
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/libraries/occupprof.h"
#include "gui/libraries/occupprof_rules.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/zones/ventrate.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonemenus.h"
#include "gui/zones/zonemenus_rules.h"

#include <QMenu>

namespace korvelt {

namespace {

const char* const kAcCaptions[18] = {
    "",
    "1. VAV w/ parallel FCU (Cent. Chilled Water && C.T.)",
    "2. VAV w/ reheat boxes (Cent. chilled water && C.T.)",
    "3. Packaged VAV w/ parallel fan-powered boxes (DX)",
    "4. Packaged VAV w/ reheat (DX)",
    "5. Two-pipe CV fan-coil (Chiller && C.T.)",
    "6. Water-source heat pump, CV (DX, 86F sink source)",
    "7. Four-pipe CV fan-coil units (Chiller && C.T.)",
    "8. Packaged terminal heat pump, CV (DX)",
    "9. Packaged roof-top heat pump, CV (DX)",
    "10. Packaged terminal CV air conditioner (DX)",
    "11. Packaged roof-top CV air conditioner (DX)",
    "12. Residential unitary A.C., CV (DX split)",
    "13. Residential unitary heat pump, CV (DX split)",
    "14. Window unit, CV (DX residential)",
    "15. Evaporative cooler, CV (fan-only)",
    "",
    "",
};

const char* const kHeatCaptions[4] = {"", "1. Gas", "2. Elec. Resistance", "3. Heat Pump"};

const char* const kLightCaptions[10] = {
    "    Lamp type                         Efficacy",
    "1. Low pressure sodium:  160 Lum/watt",
    "2. High pressure sodium: 120 Lum/watt",
    "3. Metal halide:                  110 Lum/watt",
    "4. LED:                                 100 Lum/watt",
    "5. Fluorescent Tubular:      90 Lum/watt",
    "6. Compact Fluorescent:   70 Lum/watt",
    "7. Mercury Vapor:              50 Lum/watt",
    "8. Tungsten Halogen:       24 Lum/watt",
    "9. Incandescent Bulb:       15 Lum/watt",
};

class WindowBoxes final : public ZoneEditorBoxes {
public:
    std::string boxText(int k) const override
    {
        if (auto* z = loadedForm<zoneform>())
            return ToCp1252(z->zone(k).text());
        ProjectGlobals& g = Globals();
        return ZoneField(g, k, g.CurrentZone);
    }
    void setBoxText(int k, const std::string& text) override
    {
        if (auto* z = loadedForm<zoneform>()) {
            z->zone(k).setText(FromCp1252(text));  // runs the box's change handling
            return;
        }
        ProjectGlobals& g = Globals();
        std::string& field = ZoneField(g, k, g.CurrentZone);
        if (!SameFieldValue(k, field, text)) {
            At(g.ZoneFieldChanged, k, g.CurrentZone) = 1;
            if (k >= 4)
                ZoneWhoOf(g, g.CurrentZone).fields[static_cast<std::size_t>(k)] = Who::User;
        }
        field = text;
    }
};

}  // namespace

ZoneEditorBoxes& ZoneWindowBoxes()
{
    static WindowBoxes boxes;
    return boxes;
}

void zoneform::buildToolMenus(QMenu* hvac, QMenu* lighting)
{
    acType = hvac->addMenu("AC Type");
    for (int i = 1; i <= 17; ++i) {
        QAction* a = ac.add(i, acType->addAction(kAcCaptions[i]));
        connect(a, &QAction::triggered, this, [this, i] { ac_Click(i); });
    }
    heatType = hvac->addMenu("Heating Type");
    for (int i = 1; i <= 3; ++i) {
        QAction* a = heat.add(i, heatType->addAction(kHeatCaptions[i]));
        connect(a, &QAction::triggered, this, [this, i] { heat_Click(i); });
    }
    light.add(0, lighting->addAction(kLightCaptions[0]))->setEnabled(false);
    for (int i = 1; i <= 9; ++i) {
        QAction* a = light.add(i, lighting->addAction(kLightCaptions[i]));
        connect(a, &QAction::triggered, this, [this, i] { light_Click(i); });
    }
}

QString zoneform::boxText(int k) const
{
    return zone(k).text();
}

void zoneform::ac_Click(int Index)
{
    // Items 16 and 17 carry no system.
    if (Index < 1 || Index > 15)
        return;
    ProjectGlobals& g = Globals();
    g.HvacSystemNumber = Index;
    // The system the zone already has, picked again, changes nothing: the
    // zone keeps its own pressure, efficiencies and costs, and Undo Last
    // still takes back the edit before it.
    if (TextValue(ToCp1252(boxText(kFieldHvacType))) == Index) {
        g.ZoneFieldInFocus = kFieldHvacType;
        ShowWaterCooledNotice(g, Index);
        return;
    }
    int system = Index;
    int notice = 1;
    try {
        LoadHvacDefaults(g, system, zone_, notice, ZoneWindowBoxes());
        // The table marks the boxes whose text it rewrote; a value it wrote
        // as the zone held it is no change.
        noteChanges();
        UndoField = kFieldHvacType;  // Undo Last takes the whole pick back
    } catch (const FileError& e) {
        CloseChannel(1);
        ReportFileError(e);
    }
}

void zoneform::heat_Click(int Index)
{
    if (Index < 1 || Index > 3)
        return;
    ProjectGlobals& g = Globals();
    // The heating the zone already has, picked again, changes nothing: its
    // own efficiency and costs stay.
    if (TextValue(ToCp1252(boxText(kFieldHeatingType))) == Index) {
        g.ZoneFieldInFocus = kFieldHeatingType;
        return;
    }
    // Without its efficiency the heating type would be half changed: the
    // table is read first and a failure changes nothing.
    std::string efficiency;
    try {
        efficiency = ReadHeatingEfficiency(Index);
    } catch (const FileError& e) {
        ReportFileError(e);
        return;
    }
    const auto text = [this](int k) { return ToCp1252(boxText(k)); };
    const HeatingBoxes before{text(kFieldHvacType), text(kFieldHeatingType), text(kFieldHeatingEff), text(29),
                              text(30)};
    const HeatingBoxes after = ChooseHeating(before, Index, efficiency);
    ZoneEditorBoxes& boxes = ZoneWindowBoxes();
    boxes.setBoxText(kFieldHeatingEff, after.efficiency);
    boxes.setBoxText(29, after.firstCost);
    boxes.setBoxText(30, after.maintenance);
    boxes.setBoxText(kFieldHeatingType, after.heating);
    UndoField = kFieldHeatingType;
    g.ZoneFieldInFocus = kFieldHeatingType;
}

void zoneform::light_Click(int Index)
{
    if (Index < 1 || Index > 9)
        return;
    ProjectGlobals& g = Globals();
    const double before = TextValue(ToCp1252(boxText(kFieldLampType)));
    ZoneEditorBoxes& boxes = ZoneWindowBoxes();
    boxes.setBoxText(kFieldLampType, LampTypeText(Index));
    g.ZoneFieldInFocus = kFieldLampType;
    // The same lamp again keeps a density the user may have typed.
    if (before == Index)
        return;
    const std::optional<float> lpd = LightingPowerDensity(g, Index);
    if (!lpd) {
        Dialogs().messageBox(kNoDensityText, msg::Information, kNoDensityTitle);
        return;
    }
    boxes.setBoxText(13, LightingPowerDensityText(*lpd));
}

void zoneform::profile_Click(int k)
{
    const int field = ProfileZoneField(k);
    if (field == 0)
        return;
    Globals().ZoneFieldInFocus = field;
    zone_Click(field);
}

void zoneform::showProfileEditor()
{
    ProjectGlobals& g = Globals();
    const int t = g.FocusProfileType;
    if (t < 1 || t > kProfileTypes)
        return;
    ProfileHandOver handOver;
    handOver.viewLines = ProfileViewLines(g, t);
    handOver.zoneBoxes = &ZoneWindowBoxes();
    // The editor sets its own caption, with the project title and code.
    ShowProfileEditor(handOver);
}

void zoneform::openVentilationRate(bool fromClick, const std::string& outdoorAir)
{
    ShowVentilationRate(outdoorAir, fromClick);
}

}  // namespace korvelt
