#pragma once
// The fuzz targets that run the engine to its end: a working folder laid
// out like the program folder's, and the monitor's closing word checked
// against the run's outcome.
#include "engine/app/tavo2020.h"
#include "engine/driver/storage.h"
#include "fuzzcommon.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fuzzing {

// The shipped Codes and temp folders copied into this process's folder;
// returns the working folder (temp).
inline std::filesystem::path ShippedWorkFolder()
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(KORVELT_SOURCE_DIR) / "data";
    const fs::path root = WorkFolder();
    fs::copy(data / "Codes", root / "Codes", fs::copy_options::recursive);
    fs::copy(data / "temp", root / "temp", fs::copy_options::recursive);
    return root / "temp";
}

// Writes the input as `name` in `work` and runs the engine there. The
// monitor must announce success exactly when `successExpected(outcome,
// storage)` says the run should have.
template <class Expect>
void RunAndCheckMonitor(const std::filesystem::path& work, const char* name, const uint8_t* data, size_t size,
                        Expect successExpected)
{
    WriteBytes(work / name, std::string_view(reinterpret_cast<const char*>(data), size));
    auto storage = std::make_unique<tavo::EngineStorage>();
    const tavo::RunOutcome outcome = tavo::runEngine(*storage, work);
    const std::string monitor = ReadBytes(work / "Monitor.txt");
    // The closing box as the engine writes it, from column 24: the phrase
    // alone may be an echo of the input (a profile title, say).
    const std::string pad(23, ' ');
    const bool success = monitor.find("\n" + pad + "$$ Program ended successfully $$\r\n" + pad +
                                      "Close this window to see results\r\n") != std::string::npos;
    if (success != successExpected(outcome, *storage))
        Fail("the monitor and the exit status disagree: status " + std::to_string(static_cast<int>(outcome)));
}

}  // namespace fuzzing
