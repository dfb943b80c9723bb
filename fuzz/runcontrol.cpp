// The run-control file "Tavo$.tmp" with a small two-zone building: every
// run type, weather source, period, skipped month and comfort band the
// file can name, simulated to the end. A run that ends must say so
// truthfully in its monitor file.
#include "engine/app/tavo2020.h"
#include "engine/driver/storage.h"
#include "fuzzcommon.h"

#include <cstdint>
#include <memory>

namespace fs = std::filesystem;

namespace {

const fs::path& Work()
{
    static const fs::path work = [] {
        const fs::path data = fs::path(KORVELT_SOURCE_DIR) / "data";
        const fs::path root = fuzzing::WorkFolder();
        fs::copy(data / "Codes", root / "Codes", fs::copy_options::recursive);
        fs::copy(data / "temp", root / "temp", fs::copy_options::recursive);
        fs::copy_file(fs::path(KORVELT_SOURCE_DIR) / "tests/engine/driver/fixtures/ip2zone.inp", root / "temp/tavo$.inp");
        return root / "temp";
    }();
    return work;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& work = Work();
    fuzzing::WriteBytes(work / "tavo$.tmp", std::string_view(reinterpret_cast<const char*>(data), size));
    auto storage = std::make_unique<tavo::EngineStorage>();
    const tavo::RunOutcome outcome = tavo::runEngine(*storage, work);
    const std::string monitor = fuzzing::ReadBytes(work / "Monitor.txt");
    const bool success = monitor.find("$$ Program ended successfully $$") != std::string::npos;
    if (success != (outcome == tavo::RunOutcome::Completed && storage->options.runType != 1))
        fuzzing::Fail("the monitor and the exit status disagree: status " + std::to_string(static_cast<int>(outcome)));
    return 0;
}
