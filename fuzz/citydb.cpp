// A city database region file. Every record that reads is written again as
// the weather form writes it, and the rewritten record must read back with
// its state and values (within half a unit of the written digits).
#include "gui/mainwin/citydb.h"
#include "fuzzcommon.h"

#include <cmath>
#include <cstdint>

using namespace korvelt;

namespace {

void Near(double back, double value, double unit, const std::string& what)
{
    const double tolerance = unit / 2 * (1 + 1e-6) + std::fabs(value) * 1e-6;
    // The negated form also fails when the value read back is NaN, because any comparison with NaN
    // is false. With a unit of 0 the tolerance is only the relative part: for a value of 40.5 it
    // is about 0.0000405, so the value must come back almost exactly. With a unit of 0.1 and a
    // value of 72.3 it is 0.05 × (1 + 1e-6) + 0.0000723, or about 0.05007.
    if (!(std::fabs(back - value) <= tolerance))
        fuzzing::Fail(what + " reads back " + std::to_string(back) + " for " + std::to_string(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = fuzzing::WorkFolder() / "Weth1-USA.asc";
    fuzzing::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const RegionContents contents = ReadRegionFile(path);
    for (const CityRecord& r : contents.records) {
        CityRecord check;
        std::string problem;
        // Each record is parsed again from its own lines, and only the records the parser accepts
        // go on to the round trip. The same problem string then carries the message for the
        // rewritten record.
        if (!ParseCityRecord(r.lines, check, problem))
            continue;  // a damaged record, kept for its number
        StationFields f;
        f.city = r.cityKey();
        f.state = r.state;
        f.wmo = r.wmo;
        f.latitude = r.latitude;
        f.longitude = r.longitude;
        f.timeZone = r.timeZone;
        f.elevation = r.elevation;
        for (int row = 0; row < kStatRows; ++row)
            for (int m = 0; m < 12; ++m)
                f.stats[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)] =
                    r.stats[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)];
        // The record's own first line goes in with the fields copied above.
        const std::string text = CityRecordText(r.lines[0], f, 1);
        const auto lines = fuzzing::SplitLines(text);
        // SplitLines drops the CR before each LF and keeps a last line that has no LF, so the
        // writer must give exactly kRecordLines lines.
        if (lines.size() != static_cast<std::size_t>(kRecordLines))
            fuzzing::Fail("a rewritten record of " + std::to_string(lines.size()) + " lines");
        std::array<std::string, kRecordLines> record;
        for (int i = 0; i < kRecordLines; ++i)
            record[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i)];
        CityRecord back;
        if (!ParseCityRecord(record, back, problem))
            fuzzing::Fail("a rewritten record is refused: " + problem + "\n" + text);
        if (back.state != r.state)
            fuzzing::Fail("state \"" + r.state + "\" reads back as \"" + back.state + "\"");
        // Unit 0: the location fields must come back exact, within the relative slack only.
        Near(back.latitude, r.latitude, 0, "latitude");
        Near(back.longitude, r.longitude, 0, "longitude");
        Near(back.timeZone, r.timeZone, 0, "time zone");
        Near(back.elevation, r.elevation, 0, "elevation");
        for (int row = 0; row < kStatRows; ++row)
            for (int m = 0; m < 12; ++m)
                Near(back.stats[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)],
                     r.stats[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)], row == 6 ? 1.0 : 0.1,
                     "statistic row " + std::to_string(row + 1) + " month " + std::to_string(m + 1));
    }
    return 0;
}
