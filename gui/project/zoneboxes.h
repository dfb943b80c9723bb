#pragma once
// The zone editor's thirty text boxes as the reference-data loaders see
// them. The zone editor window implements this; setting a box runs its own
// change handling, which stores the text into ZoneTable field k of
// CurrentZone.
#include <string>

namespace korvelt {

struct ProjectGlobals;

class ZoneEditorBoxes {
public:
    virtual ~ZoneEditorBoxes() = default;
    // k = 1..30
    virtual std::string boxText(int k) const = 0;
    virtual void setBoxText(int k, const std::string& text) = 0;
};

// Boxes backed directly by ZoneTable of CurrentZone, for callers with no
// zone editor window open (the zone list).
class TableZoneBoxes final : public ZoneEditorBoxes {
public:
    explicit TableZoneBoxes(ProjectGlobals& g) : g_(g) {}
    std::string boxText(int k) const override;
    void setBoxText(int k, const std::string& text) override;

private:
    ProjectGlobals& g_;
};

}  // namespace korvelt
