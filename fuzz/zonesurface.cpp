// A zone surface file ("temp<key>.zon"): read into the surface table or
// refused with a file error, and never more rows than asked for.
#include "gui/base/fileerror.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/sketchfiles.h"
#include "fuzzcommon.h"

#include <cstdint>

using namespace korvelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int expected = data[0] % (kMaxZoneSurfaces + 3);
    const auto path = fuzzing::WorkFolder() / "temp1-1.zon";
    fuzzing::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    ScopedGlobals g;
    int rows = -1;
    try {
        const int n = ReadZoneSurfaceFile(*g, 1, path, expected, &rows);
        if (n != rows || n > expected || n > kMaxZoneSurfaces)
            fuzzing::Fail("read " + std::to_string(n) + " surfaces of " + std::to_string(expected));
    } catch (const FileError&) {
        if (rows < 0 || rows > expected)
            fuzzing::Fail("rows read before the failure: " + std::to_string(rows));
    }
    if (ChannelIsOpen(2))
        fuzzing::Fail("channel 2 stays open");
    return 0;
}
