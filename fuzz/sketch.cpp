// The sketch file: split into levels, each level read as loading it does,
// then written and read again: the second writing is the first.
#include "gui/project/sketchfiles.h"
#include "gui/sketch/sketchmodel.h"
#include "fuzzcommon.h"

#include <cstdint>

using namespace korvelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool si = data[0] % 2 == 1;
    const auto lines = fuzzing::SplitLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const SketchSplit split = SplitSketchLines(lines, si);
    if (!split.usable)
        return 0;
    if (split.levels.size() > static_cast<std::size_t>(kMaxSketchLevels))
        fuzzing::Fail("more levels than the sketch holds: " + std::to_string(split.levels.size()));
    // Header and zone values have fields four or five characters wide (the
    // program's own drawing units fit them); a wider value of a damaged file
    // is cut on its first trip. After that trip a level must read back as
    // written, and its cell rows must come through the first trip whole.
    auto trip = [](const std::vector<std::string>& lines) {
        LevelData level;
        ReadLevelLines(lines, level);
        return LevelFileLines(level);
    };
    const std::size_t firstRow = kSketchHeaderLines + kLevelZones;
    for (const auto& block : split.levels) {
        const std::vector<std::string> once = trip(block);
        if (once.size() != static_cast<std::size_t>(kLevelLineCount))
            fuzzing::Fail("a level file of " + std::to_string(once.size()) + " lines");
        const std::vector<std::string> twice = trip(once);
        const std::vector<std::string> thrice = trip(twice);
        for (std::size_t i = 0; i < once.size(); ++i) {
            if (i >= firstRow && once[i] != twice[i])
                fuzzing::Fail("cell row line " + std::to_string(i + 1) + " \"" + once[i] + "\" reads back as \"" +
                              twice[i] + "\"");
            if (twice[i] != thrice[i])
                fuzzing::Fail("level line " + std::to_string(i + 1) + " \"" + twice[i] + "\" reads back as \"" +
                              thrice[i] + "\"");
        }
    }
    (void)JoinLevels(split.levels);
    return 0;
}
