#include "knownfaults.h"

#include <vector>

namespace korvelt::walk {

namespace {

const std::vector<KnownFault>& KnownFaults()
{
    static const std::vector<KnownFault> faults = {
        {"the weather form shows the city database's values, and its OK with nothing typed stores them over the "
         "project's station, statistics and design temperatures",
         kNoEditKeepsSave, "", "weather left by OK"},
        {"the weather form's OK with nothing typed rounds the project's station line and stores the city "
         "database's values",
         kNoEditKeepsSave, "weather (OK >>)", "changed the project"},
        {"the window sizer's Save and Continue with nothing typed rewrites the walls' shade codes", kNoEditKeepsSave,
         "WinAreaSel (Save and Continue", "Ext. Shd."},
        {"a zone window's OK with nothing typed raises the internal mass to the zone's minimum", kNoEditKeepsSave, "",
         "Int. Mass"},
        {"the sketch's << Back with nothing drawn sets the re-sketched state, so File > Save and Run refuse",
         kNoEditKeepsSave, "", "left File > Save refused (\"re-sketched\")"},
        {"after a save in the other units, a sketch visit with no edit rebuilds the floor areas and slabs",
         kNoEditKeepsSave, "DrawForm (<< Back)", "changed the project"},
        {"after a save in the other units, a turn typed in the sketch rebuilds the floor areas, one typed in "
         "Project Information does not",
         kTurnIsOneBuilding, "", "FloorArea"},
        {"a turn typed in the sketch after a drawing edit gives a zone the drawing's default name where one typed in "
         "Project Information keeps the name it had",
         kTurnIsOneBuilding, "", "ZoneName["},
        {"the weather form's OK stores a location longer than the engine reads without asking the engine's reader",
         "after a step that stored, the engine's input reader takes the project", "weather|", "\"Location  \""},
        {"a number box emptied in a window is held empty, and a save in the other units writes it as 0",
         "a save in the other units, reopened and saved back, keeps every value", "", "[] came back [0 ]"},
        {"a shipped sample opened and saved gains a climate-zone letter (\"CLzone=  5\" becomes \"5 A\")",
         kSampleSavedAsShipped, "", "CLzone="},
    };
    return faults;
}

}  // namespace

const KnownFault* KnownFaultFor(const std::string& invariant, const std::string& step, const std::string& detail)
{
    for (const KnownFault& k : KnownFaults())
        if (invariant == k.invariant && step.find(k.stepHas) != std::string::npos &&
            detail.find(k.detailHas) != std::string::npos)
            return &k;
    return nullptr;
}

}  // namespace korvelt::walk
