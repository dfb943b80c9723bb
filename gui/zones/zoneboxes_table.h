#pragma once
// The zone editor's boxes of one given zone, backed by its ZoneTable fields:
// the HVAC defaults still pending for other zones go into those zones' own
// fields, not into the zone being opened.
#include "gui/project/zoneboxes.h"

namespace korvelt {

class ZoneTableBoxes final : public ZoneEditorBoxes {
public:
    ZoneTableBoxes(ProjectGlobals& g, int zone) : g_(g), zone_(zone) {}
    std::string boxText(int k) const override;
    void setBoxText(int k, const std::string& text) override;

private:
    ProjectGlobals& g_;
    int zone_;
};

}  // namespace korvelt
