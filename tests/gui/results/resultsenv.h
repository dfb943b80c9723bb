#pragma once
// A private program folder for the result windows: an empty working folder,
// fresh project tables and paging state, scripted dialogs, recording slots
// and a recording main-window link. Listings come from real runs of the
// samples (SampleListing) or are written by hand (ListingBuilder).
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/results/resultslinks.h"
#include "gui/results/tabulate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvelt::test {

namespace fs = std::filesystem;

// The joined results listing of one sample project, run by the built engine
// in a private program folder (once per test program).
std::string SampleListing(const std::string& sampleName);

// The main window as the result windows see it.
class RecordingLink : public MainWindowLink {
public:
    std::vector<std::string> calls;
    void showMainWindow() override { calls.push_back("show"); }
    void hideMainWindow() override { calls.push_back("hide"); }
    void unloadMainWindow() override { calls.push_back("unload"); }
    void enableStepsAfterResults(bool pictures) override { calls.push_back(pictures ? "steps+pictures" : "steps"); }
    void chartCommand(int index) override { calls.push_back("graph " + std::to_string(index)); }
    void viewCommand() override { calls.push_back("view 12"); }
};

class ResultsTest : public ::testing::Test {
protected:
    ResultsTest() : app_(dir_.path()), scope_(dialogs)
    {
        fs::create_directories(dir_.path() / "temp");
        ResetPaging();
        savedSlots_ = ResultsLinks();
        ResultsLinks() = ResultsSlots{};
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        ResultsLinks().showSaveOutput = record("saveOutput");
        ResultsLinks().showHourly = record("hourly");
        SetMainLink(&link);
        G().ProjectTitle = "Small Office";
        G().ProjectCaptionName = "Small-Office-IP.inp";
        G().CodeCaption = "90.1-2019 (Latest Version)";
        G().ResultsLoaded = 1;
    }
    ~ResultsTest() override
    {
        FormRegistry::unloadAll();
        SetMainLink(nullptr);
        ResultsLinks() = savedSlots_;
        ResetPaging();
        CloseAllChannels();
    }

    ProjectGlobals& G() { return *globals_; }
    fs::path temp(const std::string& name) const { return dir_.path() / "temp" / name; }
    std::string read(const std::string& name) const { return TempDir::read(temp(name)); }
    void putListing(const std::string& bytes) const { dir_.write("temp/tavo$.out", bytes); }
    const fs::path& appDir() const { return dir_.path(); }

    ScriptedDialogs dialogs;
    RecordingLink link;
    std::vector<std::string> calls;

private:
    TempDir dir_;
    AppDirOverride app_;
    DialogScope scope_;
    ScopedGlobals globals_;
    ResultsSlots savedSlots_;
};

// A hand-made listing with every section, in the layout the readers cut.
struct ListingBuilder {
    int zones = 4;
    int dailyTables = 12;
    int comfortPages = 4;       // report pages of section IX
    int comfortZoneBlocks = 3;  // zone blocks per comfort page
    int comfortBlockLines = 10; // body lines per zone block
    bool withSchemeLine = false;  // a line with "SCHEME" in columns 5 to 10 in section III
    std::string build() const;
    // The lines of the listing, for comparison.
    std::vector<std::string> lines() const;
};

// Page-marker line of page n ("... PAGE " from column 115).
std::string PageMarker(int n);

}  // namespace korvelt::test
