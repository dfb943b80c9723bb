/*
 * Gives each library window test its own temporary program folder, scripted dialogs, project
 * globals held for the test's span and a main-window link that counts the windows' calls. Members
 * are built in declaration order, so the folder exists before the program folder is pointed at it,
 * and the dialogs exist before their scope takes them. The destructor unloads every form, detaches
 * the link and closes the channels before the members go.
 */
#pragma once
// A private program folder, fresh project tables, scripted dialogs and a
// recording main-window link for the library window tests.
#include "common/layoutcheck.h"
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvelt::test {

// Every line, the last one too, ends in CR LF.
inline std::string CrLfLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

class CountingLink final : public MainWindowLink {
public:
    void showMainWindow() override { ++shown; }
    void catalogCommand(int index) override { commands.push_back(index); }
    int shown = 0;
    std::vector<int> commands;
};

class LibraryEnv : public ::testing::Test {
protected:
    LibraryEnv() : app_(dir_.path()), scope_(dialogs_) { SetMainLink(&link_); }
    ~LibraryEnv() override
    {
        FormRegistry::unloadAll();
        SetMainLink(nullptr);
        CloseAllChannels();
    }
    ProjectGlobals& g() { return *globals_; }
    std::vector<QString> titles() const
    {
        std::vector<QString> t;
        for (const auto& b : dialogs_.messages())
            t.push_back(b.title);
        return t;
    }

    TempDir dir_;
    AppDirOverride app_;
    ScriptedDialogs dialogs_;
    DialogScope scope_;
    ScopedGlobals globals_;
    CountingLink link_;
};

}  // namespace korvelt::test
