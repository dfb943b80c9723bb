// The engine input "Tavo$.inp" through a whole input-check run (run type 1):
// every section reader, the line parser and the checks behind them.
#include "engine/app/tavo2020.h"
#include "engine/driver/storage.h"
#include "fuzzcommon.h"

#include <cstdint>
#include <memory>

namespace fs = std::filesystem;

namespace {

const fs::path& Work()
{
    // The lambda runs once per process, and every later input reuses the folder. It copies the
    // fixture Codes folder and LTSHLF.DAT, and it places runcheck.tmp as tavo$.tmp, the
    // run-control file. Each input then only overwrites tavo$.inp.
    static const fs::path work = [] {
        const fs::path fixtures = fs::path(KORVELT_SOURCE_DIR) / "tests/engine/driver/fixtures";
        const fs::path root = fuzzing::WorkFolder();
        fs::copy(fixtures / "Codes", root / "Codes", fs::copy_options::recursive);
        fs::create_directories(root / "temp");
        fs::copy_file(fixtures / "LTSHLF.DAT", root / "temp/LTSHLF.DAT");
        fs::copy_file(fixtures / "runcheck.tmp", root / "temp/tavo$.tmp");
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
    // Only these two outcomes are accepted; any other RunOutcome aborts the process as a kept
    // crash.
    if (outcome != tavo::RunOutcome::Completed && outcome != tavo::RunOutcome::InputErrors)
        fuzzing::Fail("an input check ended as " + std::to_string(static_cast<int>(outcome)));
    return 0;
}
