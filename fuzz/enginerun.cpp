// The engine input through a short simulation (three days of generated
// weather): the set-up pass, the hourly loads and the reports, not only the
// input check. A run that ends must say so truthfully in its monitor file.
#include "engine/app/tavo2020.h"
#include "engine/driver/storage.h"
#include "fuzzcommon.h"

#include <cstdint>
#include <memory>

namespace fs = std::filesystem;

namespace {

const char* const kThreeDays =
    "Run type  :  3\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  3\r\n"
    "Hourly out:  1 \r\nCode Num  :  2 \r\nSkip month: \r\nComfort   :  68        79 \r\n";

const fs::path& Work()
{
    static const fs::path work = [] {
        const fs::path data = fs::path(KORVELT_SOURCE_DIR) / "data";
        const fs::path root = fuzzing::WorkFolder();
        fs::copy(data / "Codes", root / "Codes", fs::copy_options::recursive);
        fs::copy(data / "temp", root / "temp", fs::copy_options::recursive);
        fuzzing::WriteBytes(root / "temp/tavo$.tmp", kThreeDays);
        return root / "temp";
    }();
    return work;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& work = Work();
    fuzzing::WriteBytes(work / "tavo$.inp", std::string_view(reinterpret_cast<const char*>(data), size));
    auto storage = std::make_unique<tavo::EngineStorage>();
    const tavo::RunOutcome outcome = tavo::runEngine(*storage, work);
    const std::string monitor = fuzzing::ReadBytes(work / "Monitor.txt");
    const bool success = monitor.find("$$ Program ended successfully $$") != std::string::npos;
    if (success != (outcome == tavo::RunOutcome::Completed))
        fuzzing::Fail("the monitor and the exit status disagree: status " + std::to_string(static_cast<int>(outcome)));
    return 0;
}
