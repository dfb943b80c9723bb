#pragma once
// The zone-description step: checks that the zones may be edited, copies
// their identity into the zone tables and, after the building was sketched
// again, reads their surfaces from the zone surface files. No Qt: the list
// window shows what it returns.
#include <array>
#include <string>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

inline constexpr int kZoneListRows = 100;  // grid rows 1..100, row 0 the header

using ZoneListRow = std::array<std::string, 3>;  // key, name, sequence

struct ZoneListBuild {
    bool ok = false;      // the list may be shown
    std::string message;  // why not (or empty)
    std::string title;
    std::vector<ZoneListRow> rows;  // grid rows 1..100 (index 0 = row 1)
    // Keys of zones whose surface file failed part-way; they keep the
    // surfaces read completely before the fault.
    std::vector<std::string> unreadZones;
    bool surfacesRead = false;  // the sketch's surfaces were read (run step to be disabled)
};

// The grid rows of zones 1..ZoneCount, then blank rows up to 100.
std::vector<ZoneListRow> ZoneListRows(const ProjectGlobals& g);

// Runs the step on the tables. Throws nothing.
ZoneListBuild BuildZoneList(ProjectGlobals& g);

// The message naming zones whose surface files could not be read whole.
std::string UnreadZonesMessage(const std::vector<std::string>& keys);

// Keys of zones never accepted since the sketch, joined by ", ".
std::string ZonesNotOpened(const ProjectGlobals& g);

}  // namespace korvelt
