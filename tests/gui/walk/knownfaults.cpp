/*
 * Keeps the faults being mended in one list and finds the entry a breach matches.
 */
#include "knownfaults.h"

#include <vector>

namespace korvelt::walk {

namespace {

const std::vector<KnownFault>& KnownFaults()
{
    // The list is empty, so KnownFaultFor returns nullptr for every breach.
    static const std::vector<KnownFault> faults = {
    };
    return faults;
}

}  // namespace

const KnownFault* KnownFaultFor(const std::string& invariant, const std::string& step, const std::string& detail)
{
    // The first entry that matches wins. An empty stepHas or detailHas matches any text, since
    // find("") returns 0.
    for (const KnownFault& k : KnownFaults())
        if (invariant == k.invariant && step.find(k.stepHas) != std::string::npos &&
            detail.find(k.detailHas) != std::string::npos)
            return &k;
    return nullptr;
}

}  // namespace korvelt::walk
