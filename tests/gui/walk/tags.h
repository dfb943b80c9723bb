#pragma once
// The walk's tags: each zone's description and each wall's typed values
// made distinct at the walk's start (a value that moves to a neighbour
// shows), then followed through every conversion of the sketch. A zone is
// followed by its key in the drawing (a level that Erase All removed moves
// the keys above it down, as the sketch tells); a wall by its zone, the
// side of the plan it stands on (its orientation less the building's turn)
// and its area, and only in a zone whose cells in the drawing and whole
// wall area are the same (a zone drawn out or cut back, or on a level of
// another height, may have a new wall of an old wall's area).
// Walls of one zone that share all three are compared as a multiset; a side
// whose walls are not all of the areas they were (a neighbour drawn beside
// cuts a long wall otherwise) is not compared.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace korvelt {
struct ProjectGlobals;
}

namespace korvelt::walk {

// One wall as the project holds it.
struct WallTag {
    int orientation = 0, exposure = 0;
    std::string area;    // as a key: one decimal
    std::string values;  // what the user types on it, in one text
    std::string glass;
};

struct ZoneTag {
    std::vector<std::pair<std::string, std::string>> fields;  // label, value
    std::vector<WallTag> walls;
};

// The tagged state of the project in hand, by zone key.
struct TagState {
    std::map<std::string, ZoneTag> zones;
};

// The key a zone of the sketch as it opened has now, by the levels' origins
// (levelsMoved): its level may have moved down; "" when its level is gone.
std::string TagNowKey(const std::string& key, const std::vector<int>& origin);

class TagWatch {
public:
    // Makes every zone's description and every wall's typed values of the
    // project in hand distinct (the walk's "(tag)" line).
    static void tag(ProjectGlobals& g);

    // Before a step: the tags as they stand, and what the open sketch
    // knows (the levels' origins, the turn the surfaces were made with).
    void before();
    // After a step: "" unless the step converted the sketch and a zone or
    // wall it did not remove lost a value.
    std::string after();

    // After a step that converted the sketch with its levels moved (Erase
    // All removed one below others): per level now, the level it was as
    // the sketch opened (0: added since). None otherwise.
    std::vector<int> levelsMoved() const;

    long conversions() const { return conversions_; }
    long zonesCompared() const { return zones_; }
    long wallsCompared() const { return walls_; }

private:
    TagState tags_;
    bool sketchOpen_ = false;
    std::vector<int> origin_;
    std::vector<std::vector<std::string>> heldLevels_;  // the drawing as the sketch opened
    float heldRotation_ = 0;
    long conversions_ = 0, zones_ = 0, walls_ = 0;
};

}  // namespace korvelt::walk
