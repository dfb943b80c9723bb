// The free-format line parser of the engine input: any line, no failure,
// and counts that stay within its tables.
#include "engine/driver/lineparse.h"
#include "fuzzcommon.h"

#include <cmath>
#include <cstdint>

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const ParsedLine p = FREAD(line);
    if (p.nnum < 0 || p.nnum > 32 || p.ntext < 0 || p.ntext > 20)
        fuzzing::Fail("FREAD counts " + std::to_string(p.nnum) + " numbers and " + std::to_string(p.ntext) + " texts");
    for (int i = 1; i <= p.nnum; ++i) {
        if (!std::isfinite(p.val[static_cast<std::size_t>(i)]))
            fuzzing::Fail("FREAD gives a number that is not finite");
    }
    (void)UPCASE(line);
    return 0;
}
