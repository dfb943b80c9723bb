#pragma once
// A private program folder with the small reference files of the fixtures,
// fresh project tables and scripted dialogs, for the project file tests.
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace korvelt::test {

inline std::filesystem::path FixturePath(const std::string& name)
{
    return std::filesystem::path(KORVELT_TEST_DIR) / "fixtures" / name;
}

inline std::string FixtureBytes(const std::string& name)
{
    return TempDir::read(FixturePath(name));
}

inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) {
        s += l + "\r\n";
    }
    return s;
}

class ProjectEnv {
public:
    ProjectEnv() : app_(dir_.path()), dialogs_(dialogsImpl_)
    {
        std::filesystem::copy(FixturePath("appdir"), dir_.path(),
                              std::filesystem::copy_options::recursive);
    }
    ~ProjectEnv() { CloseAllChannels(); }

    const TempDir& dir() const { return dir_; }
    ProjectGlobals& g() { return *globals_; }
    ScriptedDialogs& dialogs() { return dialogsImpl_; }

    // Reads project bytes through channel 1 into g().
    ProjectReadResult read(const std::string& bytes, const std::string& name = "project.inp")
    {
        const auto path = dir_.write("projects/" + name, bytes);
        OpenChannel(1, path, ChannelMode::Input);
        return ReadProject(*globals_);
    }
    ProjectReadResult readFixture(const std::string& name) { return read(FixtureBytes(name), name); }

private:
    TempDir dir_;
    AppDirOverride app_;
    ScriptedDialogs dialogsImpl_;
    DialogScope dialogs_;
    ScopedGlobals globals_;
};

// The project in hand saved in I-P under name in the environment's folder,
// as bytes: two reads that leave the same tables give the same bytes.
inline std::string SavedIp(ProjectEnv& env, const std::string& name)
{
    const auto path = env.dir() / name;
    WriteProjectFile(env.g(), path, 1);
    return TempDir::read(path);
}

}  // namespace korvelt::test
