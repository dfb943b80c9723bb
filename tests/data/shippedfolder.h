#pragma once
// A private program folder holding a copy of the shipped data, fresh project
// tables and scripted dialogs that record every box.
#include "gui/base/dialogs.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace korvelt::test {

class ShippedFolder {
public:
    ShippedFolder() : app_(dir_.path()), scope_(dialogs_)
    {
        std::filesystem::copy(KORVELT_DATA_DIR, dir_.path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir_.path() / "temp");
    }
    ~ShippedFolder() { CloseAllChannels(); }
    ShippedFolder(const ShippedFolder&) = delete;
    ShippedFolder& operator=(const ShippedFolder&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }
    ProjectGlobals& g() { return *globals_; }
    ScriptedDialogs& dialogs() { return dialogs_; }

    // Every box shown so far, one per line, for a failure message.
    std::string shownText() const
    {
        std::string s;
        for (const ShownBox& b : dialogs_.shown()) {
            s += b.title.toStdString() + ": " + b.text.toStdString() + "\n";
        }
        return s;
    }

private:
    TempDir dir_;
    AppDirOverride app_;
    ScriptedDialogs dialogs_;
    DialogScope scope_;
    ScopedGlobals globals_;
};

}  // namespace korvelt::test
