// The run-control file "Tavo$.tmp" with a small two-zone building: every
// run type, weather source, period, skipped month and comfort band the
// file can name, simulated to the end. A run that ends must say so
// truthfully in its monitor file.
#include "enginefuzz.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Work()
{
    static const fs::path work = [] {
        const fs::path temp = fuzzing::ShippedWorkFolder();
        fs::copy_file(fs::path(KORVELT_SOURCE_DIR) / "tests/engine/driver/fixtures/ip2zone.inp", temp / "tavo$.inp");
        return temp;
    }();
    return work;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An input-check run (type 1) completes without announcing a finished simulation.
    fuzzing::RunAndCheckMonitor(Work(), "tavo$.tmp", data, size, [](tavo::RunOutcome o, const tavo::EngineStorage& s) {
        return o == tavo::RunOutcome::Completed && s.options.runType != 1;
    });
    return 0;
}
