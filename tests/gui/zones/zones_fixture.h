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

#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace korvelt::test {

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

    ProjectGlobals& G() { return *globals_; }
    std::string& Field(int k, int zone) { return ZoneField(G(), k, zone); }
    std::filesystem::path AppFile(const std::string& relative) const { return dir_.path() / relative; }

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
