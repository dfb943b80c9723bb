#pragma once
// A private program folder (a copy of data/ with an empty temp/), fresh
// project tables, scripted dialogs, and a sample project read by the
// project reader.
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/testtemp.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace korvelt::test {

// The lines of `after` that differ from `before`, for a failure message.
inline std::string Diff(const std::string& before, const std::string& after)
{
    auto lines = [](const std::string& s) {
        std::vector<std::string> out;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    };
    const auto a = lines(before), b = lines(after);
    std::string d;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
        if (x != y)
            d += "line " + std::to_string(i + 1) + ": [" + x + "] -> [" + y + "]\n";
    }
    return d;
}

class ZonesTest : public ::testing::Test {
protected:
    ZonesTest() : app_(dir_.path()), scope_(dialogs) {}

    void SetUp() override
    {
        std::filesystem::copy(KORVELT_DATA_DIR, dir_.path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir_.path() / "temp");
    }

    void TearDown() override
    {
        FormRegistry::unloadAll();
        CloseAllChannels();
    }

    // Reads data/sample/<name> as the open-project dialog does.
    void LoadSample(const std::string& name)
    {
        const std::filesystem::path path = std::filesystem::path(KORVELT_DATA_DIR) / "sample" / name;
        ASSERT_TRUE(std::filesystem::exists(path)) << "missing sample project " << path;
        ReadBuildingTypeTable(G());
        OpenChannel(1, path, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(G());
        ASSERT_TRUE(r.ok) << r.message;
        G().ProjectHasFile = 1;
        G().StepDone[1] = 1;
        dialogs.clear();
    }

    // Saves the project as the Save command does and returns the file.
    std::string Saved()
    {
        const auto path = AppFile("saved.inp");
        WriteProjectFile(G(), path, G().UnitsFlag);
        return TempDir::read(path);
    }

    // The saved file read back as Open does; the reader's refusal, if any.
    std::string Reopened(const std::string& bytes)
    {
        dir_.write("reopened.inp", bytes);
        ScopedGlobals fresh;
        ReadBuildingTypeTable(*fresh);
        OpenChannel(1, AppFile("reopened.inp"), ChannelMode::Input);
        const ProjectReadResult r = ReadProject(*fresh);
        return r.ok ? std::string() : r.message;
    }

    ProjectGlobals& G() { return *globals_; }
    std::string& Field(int k, int zone) { return ZoneField(G(), k, zone); }
    std::filesystem::path AppFile(const std::string& relative) const { return dir_.path() / relative; }

    // The titles of the message boxes shown, in order.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> out;
        for (const auto& b : dialogs.messages())
            out.push_back(b.title.toStdString());
        return out;
    }

    std::vector<QString> MessageTexts() const
    {
        std::vector<QString> out;
        for (const auto& b : dialogs.messages())
            out.push_back(b.text);
        return out;
    }

    TempDir dir_;
    AppDirOverride app_;
    ScopedGlobals globals_;
    ScriptedDialogs dialogs;

private:
    DialogScope scope_;
};

}  // namespace korvelt::test
