// Saved result sets without windows: the name rules, the names of a set's
// files, the dialogs' patterns, what a listing tells of its project, and
// the all-or-nothing copy.
#include "gui/base/fileerror.h"
#include "gui/base/testtemp.h"
#include "gui/project/globals.h"
#include "gui/results/saveoutform_rules.h"
#include "gui/results/selectview_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvelt;
using korvelt::test::TempDir;
namespace fs = std::filesystem;

// Only names ending in '.', then "ot" or "fl" written all lower or all upper case, then one digit
// are accepted. ".ot1" is the shortest accepted name; "trial.ot12", "trialot1" and "ot1" fail.
// Blanks and slashes earlier in the path do not matter.
TEST(SavedSetNames, TheSaveNameNeedsOtOrFlInOneCaseAndADigit)
{
    const std::pair<const char*, bool> cases[] = {
        {"trial.ot1", true},   {"trial.OT1", true},  {"trial.fl2", true},  {"trial.FL9", true},
        {"/jobs/a b/trial.ot0", true},               {".ot1", true},       // exactly four characters
        {"trial.Ot1", false},  {"trial.oT1", false}, {"trial.Fl1", false}, // mixed case
        {"trial.ot", false},   {"trial.otx", false}, {"trial.ot12", false}, {"trial.inp", false},
        {"trialot1", false},   {"", false},          {"a", false},         {"ot1", false},
    };
    // The name is quoted in the failure message so that the empty case shows as "".
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(SaveNameAccepted(name), ok) << '"' << name << '"';
}

// For opening, no dot is needed: "trialot1" and "ot1" pass. "fl" and mixed case fail, and names
// shorter than three characters fail.
TEST(SavedSetNames, TheOpenNameLooksOnlyAtTheLastThreeCharacters)
{
    const std::pair<const char*, bool> cases[] = {
        {"trial.ot1", true}, {"trial.OT1", true}, {"trialot1", true}, {"ot1", true},
        {"trial.Ot1", false}, {"trial.fl1", false}, {"trial.otx", false}, {"t1", false}, {"", false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(OpenNameAccepted(name), ok) << '"' << name << '"';
}

// A save always writes a lower-case .otN listing, even when typed as OT1 or fl2. An open keeps the
// tag as typed, so "trial.OT1" gives "trial-OT1.flt". The other four names replace ".otN" with
// "-otN" and add ".flt" or "-Energy.hry", "-Temp.hry" and "-Weth.hry".
TEST(SavedSetNames, ASaveAlwaysWritesOtNamesAndAnOpenKeepsTheTagAsTyped)
{
    struct Case {
        bool save;
        const char* path;
        const char* listing;
        const char* comfort;
        const char* energy;
        const char* temperature;
        const char* weather;
    };
    const Case cases[] = {
        {true, "/j/trial.OT1", "/j/trial.ot1", "/j/trial-ot1.flt", "/j/trial-ot1-Energy.hry",
         "/j/trial-ot1-Temp.hry", "/j/trial-ot1-Weth.hry"},
        {true, "/j/trial.fl2", "/j/trial.ot2", "/j/trial-ot2.flt", "/j/trial-ot2-Energy.hry",
         "/j/trial-ot2-Temp.hry", "/j/trial-ot2-Weth.hry"},
        {false, "/j/trial.OT1", "/j/trial.OT1", "/j/trial-OT1.flt", "/j/trial-OT1-Energy.hry",
         "/j/trial-OT1-Temp.hry", "/j/trial-OT1-Weth.hry"},
        {false, "/j/my run.ot3", "/j/my run.ot3", "/j/my run-ot3.flt", "/j/my run-ot3-Energy.hry",
         "/j/my run-ot3-Temp.hry", "/j/my run-ot3-Weth.hry"},
    };
    for (const Case& c : cases) {
        const SavedSetNames n = c.save ? SaveSetNames(c.path) : OpenSetNames(c.path);
        EXPECT_EQ(n.listing, fs::path(c.listing)) << c.path;
        EXPECT_EQ(n.comfort, fs::path(c.comfort)) << c.path;
        EXPECT_EQ(n.energy, fs::path(c.energy)) << c.path;
        EXPECT_EQ(n.temperature, fs::path(c.temperature)) << c.path;
        EXPECT_EQ(n.weather, fs::path(c.weather)) << c.path;
    }
}

TEST(SavedSetNames, ProposedNames)
{
    // While PrevProjectPath is unset, DefaultSaveName returns OutputFileName unchanged. Once it is
    // set, the proposal follows the project path instead: school.inp gives school.ot1.
    ProjectGlobals g;
    g.OutputFileName = "/jobs/old.ot4";
    EXPECT_EQ(DefaultSaveName(g), "/jobs/old.ot4");
    g.PrevProjectPath = "/jobs/school.inp";
    EXPECT_EQ(DefaultSaveName(g), "/jobs/school.ot1");

    struct Case {
        int hasFile, inputSaved, outputSaved;
        const char* expected;
    };
    // Without a project file, the name is "New_Project.ot_". After an input save, the input box
    // path is used, or the output box path if output was saved too. The output box alone (1,0,1)
    // falls back to the project file.
    const Case cases[] = {
        {0, 0, 0, "New_Project.ot_"},
        {1, 0, 0, "/jobs/school.ot_"},
        {1, 1, 0, "/saved/input.ot_"},
        {1, 1, 1, "/saved/out.ot_"},
        {1, 0, 1, "/jobs/school.ot_"},  // the output box counts only after an input save
    };
    g.ProjectFileName = "/jobs/school.inp";
    for (const Case& c : cases) {
        g.ProjectHasFile = c.hasFile;
        g.InputSaved = c.inputSaved;
        g.OutputSaved = c.outputSaved;
        EXPECT_EQ(PresetSaveName(g, "/saved/input.inp", "/saved/out.ot1"), c.expected)
            << c.hasFile << c.inputSaved << c.outputSaved;
    }
}

TEST(SavedSetNames, PatternsOfTheTwoDialogs)
{
    // The save dialog's pattern: 0 and 3 give *.ot*, 4 gives *.fl*, and 5 gives no pattern.
    EXPECT_EQ(SaveFolderPattern(0), "*.ot*");
    EXPECT_EQ(SaveFolderPattern(3), "*.ot*");
    EXPECT_EQ(SaveFolderPattern(4), "*.fl*");
    EXPECT_EQ(SaveFolderPattern(5), "");

    // The open dialog's pattern by request: 6, 8, 10 and 12 give *.ot*, 7 gives *.fl*, and 9 gives
    // none.
    for (int r : {6, 8, 10, 12})
        EXPECT_EQ(OpenActivatePattern(r), "*.ot*") << r;
    EXPECT_EQ(OpenActivatePattern(7), "*.fl*");
    EXPECT_EQ(OpenActivatePattern(9), "");

    struct Case {
        int runType, request;
        const char* pattern;
    };
    // Requests 7 and 10 set the pattern whatever the run type (run type 4 with request 10 still
    // gives *.ot*). With request 0 the run type decides: 2 gives *.ot*, 4 gives *.fl*, and 1 gives
    // none. Request 8 with run type 0 gives none.
    const Case cases[] = {{2, 0, "*.ot*"}, {3, 7, "*.ot*"}, {0, 6, "*.ot*"}, {4, 10, "*.ot*"}, {0, 12, "*.ot*"},
                          {4, 0, "*.fl*"}, {0, 7, "*.fl*"}, {0, 8, ""},       {1, 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(OpenFolderPattern(c.runType, c.request), c.pattern) << c.runType << " " << c.request;
    // Only requests 6, 10 and 12 check the typed name; the loop covers every request from 0 to 12.
    for (int r = 0; r <= 12; ++r)
        EXPECT_EQ(OpenChecksName(r), r == 6 || r == 10 || r == 12) << r;
}

TEST(ListingOrigin, CodeAndBuildingType)
{
    // The code texts end without the closing parenthesis. A leading blank or unknown text gives 0.
    const std::pair<const char*, int> codes[] = {
        {"90.1-2019 (Latest Version", 2}, {"90.1-2010 (Basic Version", 1}, {"189.1-2017 Green", 3},
        {"Energy code not selected. Do this before proceeding", 0}, {"", 0}, {" 90.1-2019", 0},
    };
    for (const auto& [text, code] : codes)
        EXPECT_EQ(CodeOfListingText(text), code) << text;

    // The number after ".." is the type. Digits inside the name are ignored, and a field cut
    // before its number gives 0. The number must be a known type ("99" and "0" give 0) and all
    // digits ("1x" gives 0). "Multifamily High-rise Reside" is 28 characters, the width of the
    // field.
    const std::pair<const char*, int> types[] = {
        {"Office Building.. 26        ", 26},
        {"Office.. 3", 3},
        {"School 2 Level.. 12         ", 12},   // digits of the name are not part of the number
        {"Hospital 24-hour care.. 7   ", 7},
        {"Multifamily High-rise Reside", 0},   // cut before its number
        {"Storage 2000 sq.ft. Bldg..  ", 0},
        {"Anything.. 99", 0},                  // no such building type
        {"Anything.. 0", 0},
        {"Anything.. 1x", 0},
        {"", 0},
    };
    for (const auto& [field, type] : types)
        EXPECT_EQ(BuildingTypeOfField(field), type) << '"' << field << '"';
}

TEST(ListingOrigin, ReadFromTheListingLines)
{
    TempDir dir;
    const std::string head = " ENERGY CODE:  90.1-2019 (Latest Version)\r\n\r\n";
    const std::string type = "    TYPE:        School 2 Level.. 12" + std::string(38, ' ') + "SCHEME:       A\r\n";
    // The code line comes first and the type line after it. The type line has the field, then 38
    // blanks, then SCHEME.
    const fs::path good = dir.write("good.ot1", "first line\r\n" + head + "x\r\n" + type + "rest\r\n");
    const OriginRead r = ReadListingOrigin(good);
    ASSERT_TRUE(r.outcome.ok);
    EXPECT_EQ(r.origin.energyCode, 2);
    // The field is read as 28 characters: "School 2 Level.. 12" is 19, plus 9 of the following
    // blanks.
    EXPECT_EQ(r.origin.typeField, "School 2 Level.. 12" + std::string(9, ' '));
    EXPECT_EQ(r.origin.buildingType, 12);

    // A missing code line, a missing type line, or a type line only before the code line each read
    // past the end and give InputPastEnd.
    const std::pair<std::string, int> failures[] = {
        {"no code line\r\n" + type, err::InputPastEnd},
        {head + "no type line\r\n", err::InputPastEnd},
        {type + head, err::InputPastEnd},  // the type line must follow the code line
    };
    for (const auto& [bytes, number] : failures) {
        const OriginRead f = ReadListingOrigin(dir.write("bad.ot1", bytes));
        EXPECT_FALSE(f.outcome.ok) << bytes;
        EXPECT_EQ(f.outcome.fileError, number) << bytes;
    }
    EXPECT_EQ(ReadListingOrigin(dir / "missing.ot1").outcome.fileError, err::FileNotFound);
}

TEST(ListingOrigin, CaptionNameIsThePathUpToTwentyCharacters)
{
    const std::string twenty = "/jobs/abcdefghij.ot1";
    ASSERT_EQ(twenty.size(), 20u);
    // A path of 20 characters is kept whole; at 21 characters only the file name is left.
    EXPECT_EQ(OpenedCaptionName(twenty), twenty);
    EXPECT_EQ(OpenedCaptionName("/jobs/abcdefghijk.ot1"), "abcdefghijk.ot1");
}

TEST(CopyFileSet, AllOrNothing)
{
    TempDir dir;
    const fs::path a = dir.write("a.txt", "new a");
    const fs::path b = dir.write("b.txt", "new b");
    fs::create_directories(dir / "set");
    const fs::path ta = dir.write("set/a.txt", "old a");
    const fs::path tb = dir.write("set/b.txt", "old b");
    // Lists the target folder sorted, so any file left behind by a copy shows up in the
    // comparison.
    auto folderEntries = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "set"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    // The second source is missing: the first target keeps its bytes and no
    // temporary file is left behind.
    Outcome o = CopyFileSet({{a, ta}, {dir / "gone.txt", tb}});
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.fileError, err::FileNotFound);
    EXPECT_EQ(TempDir::read(ta), "old a");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"a.txt", "b.txt"}));

    // A target folder that is missing.
    o = CopyFileSet({{a, ta}, {b, dir / "nofolder" / "b.txt"}});
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.fileError, 0);
    EXPECT_EQ(TempDir::read(ta), "old a");

    // A user's own file with the name a temporary file could have stays.
    dir.write("set/.a.txt.part", "mine");
    o = CopyFileSet({{a, ta}, {b, tb}});
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(TempDir::read(ta), "new a");
    EXPECT_EQ(TempDir::read(tb), "new b");
    EXPECT_EQ(TempDir::read(dir / "set/.a.txt.part"), "mine");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{".a.txt.part", "a.txt", "b.txt"}));
}
