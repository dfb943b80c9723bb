// The project file reader. A file that reads must save, read again and
// give the same tables: the second save is byte for byte the first.
#include "gui/base/dialogs.h"
#include "gui/base/fileerror.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "fuzzcommon.h"

#include <cstdint>

using namespace korvelt;
namespace fs = std::filesystem;

namespace {

// Members are built in declaration order and before the constructor body runs. So the app-folder
// override points at the work folder before the fixture is copied in, and dialogs exists before
// scope is built from it.
struct Setting {
    Setting()
    {
        fs::copy(fs::path(KORVELT_SOURCE_DIR) / "tests/gui/project/fixtures/appdir", root(),
                 fs::copy_options::recursive);
        fs::create_directories(root() / "projects");
    }
    static const fs::path& root() { return fuzzing::WorkFolder(); }
    test::AppDirOverride app{root()};
    ScriptedDialogs dialogs;
    DialogScope scope{dialogs};
};

Setting& Env()
{
    // The static is built on the first input and lasts for the whole process, so the copy is done
    // once.
    static Setting s;
    return s;
}

ProjectReadResult Read(ProjectGlobals& g, const fs::path& path)
{
    // ReadProject takes only the globals, so channel 1 must be opened on the file before it is
    // called.
    OpenChannel(1, path, ChannelMode::Input);
    return ReadProject(g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setting& env = Env();
    // This clears whatever the previous input left in the scripted dialogs.
    env.dialogs.clear();
    const fs::path dir = Setting::root() / "projects";
    const fs::path in = dir / "fuzz.inp";
    fuzzing::WriteBytes(in, std::string_view(reinterpret_cast<const char*>(data), size));

    std::string first;
    int units = 1;
    {
        ScopedGlobals g;
        if (!Read(*g, in).ok) {
            // On a refused read the channels are closed before returning, so the next input does
            // not find channel 1 still open.
            CloseAllChannels();
            return 0;
        }
        // The units flag from the first read is used for both saves, so the two files are written
        // in the same units.
        units = g->UnitsFlag;
        try {
            WriteProjectFile(*g, dir / "first.inp", units);
        } catch (const FileError& e) {
            fuzzing::Fail("a project that reads cannot be saved: error " + std::to_string(e.number()));
        }
        first = fuzzing::ReadBytes(dir / "first.inp");
    }
    ScopedGlobals g;
    const ProjectReadResult again = Read(*g, dir / "first.inp");
    if (!again.ok)
        fuzzing::Fail("a saved project is refused: " + again.message);
    try {
        WriteProjectFile(*g, dir / "second.inp", units);
    } catch (const FileError& e) {
        fuzzing::Fail("a project read from its own save cannot be saved: error " + std::to_string(e.number()));
    }
    const std::string second = fuzzing::ReadBytes(dir / "second.inp");
    if (second != first) {
        std::size_t at = 0;
        // The loop finds the first byte that differs. If one file is a prefix of the other, at is
        // the shorter length and that side's substr is empty.
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        fuzzing::Fail("saved twice, the project differs from byte " + std::to_string(at) + ": \"" +
                      first.substr(at, 60) + "\" / \"" + second.substr(at, 60) + "\"");
    }
    return 0;
}
