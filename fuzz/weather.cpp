// The four recorded weather layouts. The first byte picks the layout and
// the units; the rest is the weather file. Every hour of the year is asked
// for in order until the reader refuses the file with its own error.
#include "engine/driver/wthrd.h"
#include "fuzzcommon.h"

#include <cmath>
#include <cstdint>

using namespace tavo;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int layout = 1 + data[0] % 4;
    const bool si = (data[0] / 4) % 2 == 1;
    const fs::path& dir = fuzzing::WorkFolder();
    fuzzing::WriteBytes(dir / "Tavo$.tmy", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    InFile file;
    if (!file.open("Tavo$.tmy", dir))
        fuzzing::Fail("the weather file does not open");
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    try {
        RecordedWeatherReader r(file, "Tavo$.tmy", layout, si, nullptr);
        if (layout == LayoutEpw)
            r.skipLines(8);
        else if (layout == LayoutStationCols)
            (void)r.readStationHeader();
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= days[m]; ++d)
                for (int h = 1; h <= 24; ++h) {
                    const RecordedHour hour = r.WTHRD(m, d, h, 24.5, 430.0, (h > 6 && h < 19) ? 0.5 : 0.0);
                    const double values[] = {hour.extHoriz, hour.global, hour.directNormal, hour.diffuse,
                                             hour.pressure, hour.dryBulb, hour.dewPoint, hour.wind,
                                             hour.cloud, hour.windDir};
                    for (double v : values)
                        if (!std::isfinite(v))
                            fuzzing::Fail("an hour of " + std::to_string(m) + "/" + std::to_string(d) +
                                          " holds a value that is not finite");
                    if (hour.month != m || hour.day != d || hour.hour != h)
                        fuzzing::Fail("asked for " + std::to_string(m) + "/" + std::to_string(d) + " " +
                                      std::to_string(h) + ", given another hour");
                }
        r.reportOutOfRange();
    } catch (const WeatherRunError&) {
        // The sound ending for a file that lacks an hour or holds a bad record.
    }
    return 0;
}
