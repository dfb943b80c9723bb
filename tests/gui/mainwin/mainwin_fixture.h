/*
 * Gives each test a private program folder copied from the data directory, with an empty temp
 * folder, and points KORVELT_APPDIR at it. SetUp also scopes the project globals and scripted
 * dialogs and swaps in fresh main-window hooks that append their names to `calls`, some also
 * keeping their arguments. TearDown undoes this in reverse: windows unloaded, channels closed,
 * hooks, dialogs, globals and working folder restored, the folder deleted. Tests begin with
 * StartSession, then check `calls`, message box titles and the captured fields.
 */
#pragma once
// A private program folder (a copy of data/ with an empty temp/), fresh
// project tables, scripted dialogs and recording slots for the windows of
// other subsystems.
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/mainlink_main.h"
#include "gui/mainwin/mainform.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"

#include <QDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace korvelt::testing {

namespace fs = std::filesystem;

// A whole file as bytes ("" when it cannot be read).
inline std::string FileText(const fs::path& p)
{
    // Binary mode keeps bytes as stored; if the open fails the iterator starts at end, so the
    // result is empty.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline fs::path FreshAppDir()
{
    std::random_device rd;
    // A random number in the name keeps one test's folder apart from another's in the shared temp
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("korvelt-mainwin-" + std::to_string(rd()));
    fs::create_directories(dir);
    fs::copy(KORVELT_DATA_DIR, dir, fs::copy_options::recursive);
    // Created after the copy, so temp exists even if the data directory has none.
    fs::create_directories(dir / "temp");
    return dir;
}

class MainwinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedCwd_ = QDir::currentPath();
        app_ = FreshAppDir();
        // The final 1 overwrites any KORVELT_APPDIR already in the environment.
        setenv("KORVELT_APPDIR", app_.c_str(), 1);
        globals_ = std::make_unique<ScopedGlobals>();
        dialogScope_ = std::make_unique<DialogScope>(dialogs);
        // Kept so TearDown can put back the hooks the test found; the reset on the next line drops
        // any slot a previous test left set.
        savedHooks_ = Hooks();
        Hooks() = MainwinHooks{};
        MainwinHooks& h = Hooks();
        // Makes one recorder per hook; `name` is always a string literal here, so the captured
        // pointer stays valid.
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        h.loadSchedules = record("loadSchedules");
        h.readProjectHeader = record("readProjectHeader");
        h.presetSaveOutput = record("presetSaveOutput");
        h.showWeatherForm = record("weatherForm");
        h.showProjectInfo = [this](const std::array<std::string, 14>& f) {
            calls.push_back("projectInfo");
            projectInfoFields = f;
        };
        h.showSketch = record("sketch");
        h.showZoneList = record("zoneList");
        h.showRunTypeDialog = record("runType");
        h.showRunWindow = record("runWindow");
        h.showOpenProject = record("openProject");
        h.showSampleProject = record("sampleProject");
        h.showSaveProject = record("saveProject");
        h.showSaveProjectList = record("saveProjectList");
        h.showSaveOutput = [this](bool runAnyway, const QString& pattern, const QString& notice) {
            calls.push_back("saveOutput");
            // Stored as three strings: "visible" or "hidden" for runAnyway, then the pattern and
            // the notice.
            saveOutput = {runAnyway ? "visible" : "hidden", pattern, notice};
        };
        h.showOutputChooser = record("outputChooser");
        h.showViewOutput = record("viewOutput");
        h.showCatalogChooser = record("catalogChooser");
        h.showConstructionCatalog = record("constructionCatalog");
        h.showHvacCatalog = record("hvacCatalog");
        h.showEnergyCodeDialog = record("energyCodeDialog");
        h.showEnergyCodeList = record("energyCodeList");
        h.showGreenNotice = [this](int) { calls.push_back("greenNotice"); };
        h.showHelpContents = record("helpContents");
        h.showHelpText = [this](const QString& caption, const QString& text) {
            calls.push_back("helpText");
            helpCaption = caption;
            helpText = text;
        };
        h.tabulate = [this](int i) { calls.push_back("table" + std::to_string(i)); };
        h.chart = [this](int i) { calls.push_back("chart" + std::to_string(i)); };
        h.splitComfortReport = record("comfort");
        // Returns true so the caller carries on as if the annual energy window had opened.
        h.showAnnualEnergy = [this] {
            calls.push_back("annualEnergy");
            return true;
        };
        h.endProgram = record("endProgram");
    }

    void TearDown() override
    {
        FormRegistry::unloadAll();
        UnregisterMainWindowLink();
        CloseAllChannels();
        Hooks() = savedHooks_;
        // Resetting the scopes by hand fixes their order: dialogs go before globals, the reverse
        // of SetUp.
        dialogScope_.reset();
        globals_.reset();
        QDir::setCurrent(savedCwd_);
        unsetenv("KORVELT_APPDIR");
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of TearDown.
        fs::remove_all(app_, ec);
    }

    // Loads the start-up window, chooses units (answering No to the default
    // question) and presses Begin, as a user starting a session does.
    mainmenu& StartSession(int units = 1)
    {
        mainform& start = form<mainform>();
        start.unitnum_MouseDown(units);
        // Queued before MouseUp because that is where the default-units question is asked.
        dialogs.queueAnswer(msg::No);
        start.unitnum_MouseUp(units);
        start.continue_Click();
        // Cleared so a test sees only the dialogs and hook calls that come after Begin.
        dialogs.clear();
        calls.clear();
        return form<mainmenu>();
    }

    bool Called(const std::string& name) const
    {
        for (const auto& c : calls)
            if (c == name)
                return true;
        return false;
    }

    // The titles of the message boxes shown so far.
    std::vector<QString> Titles() const
    {
        std::vector<QString> out;
        for (const auto& b : dialogs.messages())
            out.push_back(b.title);
        return out;
    }

    ProjectGlobals& G() { return Globals(); }

    fs::path app_;
    ScriptedDialogs dialogs;
    // Hook names in the order they fired; tables and charts carry their index, as "table2".
    std::vector<std::string> calls;
    std::array<std::string, 14> projectInfoFields;
    std::vector<QString> saveOutput;
    QString helpCaption, helpText;

private:
    QString savedCwd_;
    std::unique_ptr<ScopedGlobals> globals_;
    std::unique_ptr<DialogScope> dialogScope_;
    MainwinHooks savedHooks_;
};

}  // namespace korvelt::testing
