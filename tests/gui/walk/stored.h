#pragma once
// Every value a window stored, remembered by what it belongs to: a line of
// Project Information or Economics by its label, the weather's lines, a
// catalog record's field by the record's id, a profile's row, a zone's field
// by the zone's id, and a zone's surface rows column by column (a row has no
// identity of its own: a value is kept while some row of its zone holds it;
// a wall's orientation is held less the building's turn, so a turn keeps it).
//
// A value is learned at the step of the window that stored it. After every
// later step it is still in the project, unless a window whose business it
// is stored over it (the user typed over it), a question answered yes named
// it (its zone, for a zone's values; the Economics, for theirs), its zone is gone, or the project is
// another one. A zone whose level moved down (Erase All removed one below
// it) keeps its values under the key it has now. A step after which no project can be read (the results
// windows close the main window) stores nothing: the next project read is
// compared with the last one read. A building-type pick may give a zone
// value the new type's default where the value was the old type's.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvelt::walk {

// The project's values as a save writes them, by key "section|owner|label".
struct StoredValues {
    std::map<std::string, std::string> fields;
    // Per zone id and column label, the values of the zone's surface rows.
    std::map<std::string, std::multiset<std::string>> rows;
    std::set<std::string> zones;
};
StoredValues ReadStoredValues(const std::string& project);

// The sketch and the project agree: the zones the matrix names are the
// project's zones, their floor areas add up to the levels' areas, and the
// turn is the building's. "" or what differs.
// A zone whose floor area the user typed (`typedAreas`) keeps it: then the
// areas are not added up.
std::string SketchAndProjectDisagree(const std::string& project, const std::set<std::string>& typedAreas = {});

class StoredWatch {
public:
    // Before a step: the project as it stands (bytes) and which it is.
    void before(const std::string& project, const std::string& identity);
    // After step `step` (its line `line`) in the window of class `window`:
    // learns what the window stored, and returns "" or the first value lost.
    // `yesTo` are the messages of the step when a question was answered
    // Yes, OK or Retry.
    // `defaults` are the values (by key) the step may replace as not typed:
    // the old type's defaults, when the step picked a building type.
    // putBack: the step left its window by a way that puts the project
    // back as it was before the window opened; what it changes it did not
    // store.
    // levelsMoved: the step converted a sketch whose levels moved down
    // (TagWatch::levelsMoved); each zone's values follow it to its key now.
    std::string after(const std::string& project, const std::string& identity, const std::string& window,
                      int step, const std::string& line, const std::vector<std::string>& yesTo,
                      const std::map<std::string, std::string>& defaults = {}, bool putBack = false,
                      const std::vector<int>& levelsMoved = {});

    // Learns the fields of zones that differ between two projects as stored
    // by `line` (the walk's tags, which stand for values typed in the zone
    // window), and takes `now` as the project in hand.
    void learnZoneFields(const std::string& was, const std::string& now, int step, const std::string& line);

    // The zones whose floor area a window other than the sketch stored.
    std::set<std::string> typedZoneAreas() const;
    // The zones in whose surface rows such a window stored an area or an
    // exposure.
    std::set<std::string> typedRowZones() const;
    // Forgets the values (a fresh program); the counts stay.
    void reset();

    // Values checked after a step that changed the project, by kind
    // (Counted): each count is a kind put to the test.
    const std::map<std::string, long>& checkedByKind() const { return checked_; }
    long learned() const { return learned_; }
    // The kinds the walk's count must reach.
    static const std::vector<std::string>& countedKinds();

private:
    struct Stored {
        std::string value;
        std::string window;
        int step = 0;
        std::string line;
    };
    StoredValues before_;
    std::string project_;
    std::string identity_;
    std::map<std::string, Stored> fields_;
    // Per row key, per value learned.
    std::map<std::string, std::map<std::string, Stored>> rows_;
    std::map<std::string, long> checked_;
    long learned_ = 0;
};

}  // namespace korvelt::walk
