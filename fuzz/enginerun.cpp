// The engine input through a short simulation (three days of generated
// weather): the set-up pass, the hourly loads and the reports, not only the
// input check. A run that ends must say so truthfully in its monitor file.
#include "enginefuzz.h"

namespace fs = std::filesystem;

namespace {

const char* const kThreeDays =
    "Run type  :  3\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  3\r\n"
    "Hourly out:  1 \r\nCode Num  :  2 \r\nSkip month: \r\nComfort   :  68        79 \r\n";

const fs::path& Work()
{
    static const fs::path work = [] {
        const fs::path temp = fuzzing::ShippedWorkFolder();
        fuzzing::WriteBytes(temp / "tavo$.tmp", kThreeDays);
        return temp;
    }();
    return work;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::RunAndCheckMonitor(Work(), "tavo$.inp", data, size,
                                [](tavo::RunOutcome o, const tavo::EngineStorage&) { return o == tavo::RunOutcome::Completed; });
    return 0;
}
