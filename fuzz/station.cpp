// The station file "tmy2lines.wth" of EPW runs: read or refused with the
// reader's own error, never anything else, and its values finite.
#include "engine/driver/wthrd.h"
#include "fuzzcommon.h"

#include <cmath>
#include <cstdint>

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& dir = fuzzing::WorkFolder();
    fuzzing::WriteBytes(dir / "tmy2lines.wth", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const StationFileData st = readStationFile(dir);
        const double values[] = {st.latitude, st.longitude, st.timeZone, st.elevation,
                                 st.coolingDb, st.coolingWb, st.heatingDb};
        for (double v : values)
            if (!std::isfinite(v))
                fuzzing::Fail("a station value is not finite");
    } catch (const WeatherRunError&) {
    }
    return 0;
}
