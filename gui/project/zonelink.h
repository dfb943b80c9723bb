#pragma once
// What the construction picker asks of the zone description window, which
// it may not link: the zone window registers itself here while it is
// loaded. Without one every call does nothing (tests of the picker alone
// register their own).
#include <string>

namespace korvelt {

class ZoneEditorLink {
public:
    virtual ~ZoneEditorLink() = default;

    // A cell of the zone editor's working surface rows: row 1..33, column
    // 1..14 in the table's column order (1 Surface ID, 6 Window ID).
    virtual std::string workingCell(int row, int column) const
    {
        (void)row;
        (void)column;
        return {};
    }
    virtual void setWorkingCell(int row, int column, const std::string& text)
    {
        (void)row;
        (void)column;
        (void)text;
    }
    // The picker closed with OK: the zone editor shows its rows again and
    // itself.
    virtual void pickerClosed() {}
};

ZoneEditorLink& ZoneLink();
void SetZoneLink(ZoneEditorLink* link);

}  // namespace korvelt
