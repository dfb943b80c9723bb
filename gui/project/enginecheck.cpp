#include "gui/project/enginecheck.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projwriter.h"

#include "engine/driver/inputreader.h"
#include "engine/driver/storage.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace korvelt {

namespace {

constexpr std::string_view kErrorMark = "** ERROR **";

// The line an engine message names ("Tavo$.inp LINE 256: ..."); 0 for none.
std::size_t NamedLine(std::string_view message)
{
    const std::size_t at = message.find("Tavo$.inp LINE ");
    if (at == std::string_view::npos) {
        return 0;
    }
    std::size_t line = 0;
    for (std::size_t i = at + 15; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i) {
        line = line * 10 + static_cast<std::size_t>(message[i] - '0');
    }
    return line;
}

// A scratch folder that goes with the object.
struct ScratchFolder {
    std::filesystem::path path = AppPath("\\temp\\enginecheck");
    ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

std::vector<EngineRefusal> EngineReadsBytes(std::string_view engineInput)
{
    ScratchFolder scratch;
    WriteFileBytes(scratch.path / "Tavo$.inp", std::string(engineInput));
    std::vector<std::string> monitor;
    {
        auto s = std::make_unique<tavo::EngineStorage>();
        // A whole year of generated weather: the project alone is judged.
        s->options.firstDay = 1;
        s->options.lastDay = 365;
        s->options.weatherFileType = 0;
        // A folder the check cannot write in leaves the judging to the run.
        if (!s->files.openAll(scratch.path).empty()) {
            s->files.closeAll();
            return {};
        }
        tavo::readBuildingInput(*s);
        s->files.closeAll();
    }
    monitor = SplitLines(ReadFileBytes(scratch.path / "Monitor.txt"));
    std::vector<EngineRefusal> out;
    for (const std::string& l : monitor) {
        const std::size_t at = l.find(kErrorMark);
        if (at == std::string::npos) {
            continue;
        }
        std::string message = l.substr(at + kErrorMark.size());
        message.erase(0, message.find_first_not_of(' '));
        out.push_back({NamedLine(message), message});
    }
    return out;
}

std::vector<EngineRefusal> EngineReadsProject(const ProjectGlobals& g)
{
    return EngineReadsBytes(EngineInputBytes(g));
}

}  // namespace korvelt
