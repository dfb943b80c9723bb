#include "knownfaults.h"

#include <vector>

namespace korvelt::walk {

namespace {

const std::vector<KnownFault>& KnownFaults()
{
    static const std::vector<KnownFault> faults = {
        {"the sketch left with the window sizer open makes no zones from the edit", kSketchAgrees, "DrawForm|",
         "(left with the window sizer open)"},
        {"a floor area typed in Project Information is replaced by the sketch's when the sketch turns the building",
         kTurnIsOneBuilding, "", "\"FloorArea "},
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
