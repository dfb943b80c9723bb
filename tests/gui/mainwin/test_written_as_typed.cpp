// What a box holds is stored as typed or refused: the sketch's grid size and
// room height, the window sizer's percentages and projection factors and
// the zone window's surface cells, each typed into the real windows with
// the number forms users type. A refusal names the window, the box and the
// text, and the saved project and the working files stay byte for byte as
// they were; a value taken reads with no engine error and comes back after
// Save and Open.
#include "keeping_fixture.h"

#include "gui/project/enginecheck.h"
#include "gui/project/projwriter.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/zonedraft.h"

#include <map>

namespace typedvalues {

using namespace korvelt;
using namespace korvelt::testing;

void Retype(QLineEdit& box, const QString& text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

void Click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

void Flush()
{
    FormRegistry::flushUnloaded();
}

bool Contains(const std::string& text, const std::string& part)
{
    return QString::fromStdString(text).contains(QString::fromStdString(part), Qt::CaseInsensitive);
}

class StoredAsTyped : public SampleKeepingTest {
protected:
    // The sketch's and the zones' working files, by name.
    std::map<std::string, std::string> WorkingFiles()
    {
        std::map<std::string, std::string> files;
        for (const char* folder : {"sketch", "temp"})
            for (const auto& e : fs::directory_iterator(app_ / folder)) {
                const std::string name = e.path().filename().string();
                const bool working = std::string(folder) == "sketch" || name.rfind("temp", 0) == 0 ||
                                     name == "zname.tmp" || name == "zarea.tmp";
                if (e.is_regular_file() && working)
                    files[std::string(folder) + "/" + name] = ReadAll(e.path());
            }
        return files;
    }
    void ExpectFilesAsBefore(const std::map<std::string, std::string>& before)
    {
        const auto now = WorkingFiles();
        for (const auto& [name, bytes] : before) {
            const auto it = now.find(name);
            if (it == now.end())
                ADD_FAILURE() << name << " is gone";
            else
                EXPECT_EQ(FirstDifference(bytes, it->second), "") << name << " changed";
        }
        for (const auto& [name, bytes] : now)
            EXPECT_TRUE(before.count(name)) << name << " was added";
    }
    std::string AnyExponent()
    {
        for (const auto& [name, bytes] : WorkingFiles())
            for (const std::string& l : SplitLines(bytes))
                if (l.find("E+") != std::string::npos || l.find("E-") != std::string::npos)
                    return name + ": " + l;
        return {};
    }

    std::string LastMessage() const
    {
        return dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString();
    }

    DrawForm& OpenSketch()
    {
        form<mainmenu>().buildingsketch_Click();
        Flush();
        EXPECT_TRUE(isLoaded<DrawForm>());
        return form<DrawForm>();
    }
    void LeaveSketch()
    {
        if (!isLoaded<DrawForm>())
            return;
        if (WinAreaSel* s = loadedForm<WinAreaSel>())
            Click(s->Cancel);
        dialogs.queueAnswer(msg::Ok);  // "Drawing will revert to original status!"
        form<DrawForm>().finish->trigger();
        Flush();
        EXPECT_FALSE(isLoaded<DrawForm>());
        form<mainmenu>().show();
    }

    // The project saved and opened again.
    void SaveAndOpen()
    {
        const fs::path file = jobs_ / ("taken" + std::to_string(++taken_) + ".inp");
        Save(file, SI());
        Open(form<mainmenu>(), file);
    }
    int taken_ = 0;

    void LeaveZone()
    {
        if (isLoaded<zoneform>())
            Click(form<zoneform>().Cancel);
        Flush();
        if (isLoaded<zonename>()) {
            form<zonename>().hide();
            unload<zonename>();
        }
        Flush();
        form<mainmenu>().show();
    }
};

// The forms every number box is tried with; `past` is one past the box's
// limit. The sanitizer build, several times slower, takes one form of each
// path (empty, not a number, past the limit, taken).
std::vector<std::string> Forms(const std::string& past)
{
#if defined(__SANITIZE_ADDRESS__)
    return {"", "abc", "0", past};
#else
    return {"", "abc", "-5", "0", "1,5", "1800,50", "1e3", past};
#endif
}

// ---- The sketch's boxes

TEST_P(StoredAsTyped, SketchBoxesStoreWhatTheyShowOrRefuseNamingTheBox)
{
    StartOn(GetParam());
    struct Box {
        const char* name;
        QLineEdit* DrawForm::*box;
        std::vector<std::string> forms;
    };
    const bool si = SI();
    const Box boxes[] = {
        {"CeilingHt./ Floor", &DrawForm::ceiling_ht, Forms(si ? "304.9" : "1000.1")},
        {"Grid Size", &DrawForm::gridsize, Forms("100.5")},
        {"Bldg. Rotation", &DrawForm::Rotation, Forms("360.5")},
    };
    for (const Box& b : boxes) {
        // A grid or a room height of 0.01 leaves the zones no floor or no
        // walls; ten digits are no room height at all.
        std::vector<std::string> faults;
        if (std::string(b.name) != "Bldg. Rotation")
            faults = {"0.01", "2147483648"};
        std::vector<std::string> forms = b.forms;
        forms.insert(forms.end(), faults.begin(), faults.end());
        int reopened = 0;
        for (const std::string& typed : forms) {
            SCOPED_TRACE(std::string(GetParam()) + ", " + b.name + " \"" + typed + "\"");
            const std::string before = Saved();
            DrawForm& f = OpenSketch();
            QLineEdit& box = *(f.*b.box);
            Retype(box, QString::fromStdString(typed));
            const std::string shown = box.text().toStdString();
            const auto files = WorkingFiles();
            dialogs.clear();
            Click(f.Exit);
            Flush();
            if (isLoaded<DrawForm>()) {
                const std::string message = LastMessage();
                EXPECT_TRUE(Contains(message, std::string("the ") + b.name + " box")) << message;
                if (!TrimBlanks(shown).empty()) {
                    EXPECT_TRUE(Contains(message, "\"" + TrimBlanks(shown) + "\"")) << message;
                }
                ExpectFilesAsBefore(files);
                LeaveSketch();
                ExpectSaved(before);
                continue;
            }
            // Taken: as the box showed it, read by the engine without error,
            // and shown again after Save and Open.
            EXPECT_EQ(std::count(faults.begin(), faults.end(), typed), 0) << "taken";
            EXPECT_TRUE(IsNumericText(shown)) << "\"" << shown << "\" was taken";
            form<mainmenu>().show();
            EXPECT_EQ(Errors(), "");
            EXPECT_EQ(AnyExponent(), "");
            // One value of each box goes through Save and Open.
            if (reopened++ > 0)
                continue;
            SaveAndOpen();
            DrawForm& again = OpenSketch();
            EXPECT_EQ(TextValue((again.*b.box)->text().toStdString()), TextValue(shown)) << "shown after Open";
            LeaveSketch();
        }
    }
}

// A room height typed with more digits than the level's zone lines keep
// (seven columns, at most four decimals) and than its narrow box shows:
// the sketch keeps it whole through << Back, a later visit that edits
// another box, and the save, where the engine reads it.
TEST_P(StoredAsTyped, ARoomHeightKeepsEveryDigitThroughALaterVisit)
{
    StartOn(GetParam());
    const std::string typed = SI() ? "3.456789" : "12.34567";
    DrawForm& f = OpenSketch();
    Retype(*f.ceiling_ht, QString::fromStdString(typed));
    dialogs.clear();
    Click(f.Exit);
    Flush();
    ASSERT_FALSE(isLoaded<DrawForm>()) << LastMessage();
    form<mainmenu>().show();
    // A visit that edits another box, then the save: the height the
    // engine reads.
    DrawForm& again = OpenSketch();
    Retype(*again.Rotation, again.Rotation->text() == "0" ? "1" : "0");
    Click(again.Exit);
    Flush();
    ASSERT_FALSE(isLoaded<DrawForm>()) << LastMessage();
    form<mainmenu>().show();
    const std::vector<std::string> lines = SplitLines(Saved());
    const auto height = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("Room Height", 0) == 0; });
    ASSERT_NE(height, lines.end());
    EXPECT_NEAR(TextValue(height->substr(13)), TextValue(typed), 1e-6 * TextValue(typed)) << *height;
}

// A level switch writes the box into the level file: a room height the
// sketch cannot hold is refused there, and nothing is written.
TEST_P(StoredAsTyped, ALevelSwitchRefusesARoomHeightItCannotWrite)
{
    StartOn(GetParam());
    for (const std::string& typed : {std::string("2147483648"), std::string(SI() ? "305" : "1500")}) {
        SCOPED_TRACE(typed);
        const std::string before = Saved();
        DrawForm& f = OpenSketch();
        const int level = G().CurrentLevel;
        Retype(*f.ceiling_ht, QString::fromStdString(typed));
        const auto files = WorkingFiles();
        dialogs.clear();
        dialogs.queueAnswer(msg::Yes);  // a level is added above the top one
        Click(f.LevUp);
        Flush();
        EXPECT_EQ(G().CurrentLevel, level) << "the level switch was taken";
        EXPECT_TRUE(Contains(LastMessage(), "the CeilingHt./ Floor box")) << LastMessage();
        EXPECT_TRUE(Contains(LastMessage(), "\"" + typed + "\"")) << LastMessage();
        EXPECT_EQ(AnyExponent(), "");
        ExpectFilesAsBefore(files);
        // Down and up again, then << Back: nothing of the height reaches the
        // project.
        dialogs.queueAnswer(msg::No);
        Click(f.LevDn);
        Click(f.LevUp);
        Click(f.Exit);
        Flush();
        EXPECT_TRUE(isLoaded<DrawForm>()) << "<< Back took a room height of " << typed;
        EXPECT_EQ(AnyExponent(), "");
        LeaveSketch();
        ExpectSaved(before);
    }
}

// A "<< Back" refused after the level shown was written (typed glass the
// user keeps) leaves every working file as it was.
TEST_P(StoredAsTyped, ARefusedBackLeavesEveryWorkingFileAsItWas)
{
    StartOn(GetParam());
    const std::string before = Saved();
    DrawForm& f = OpenSketch();
    // The height held, not the box's text: the box shows it rounded to its width.
    const QString height = QString::fromStdString(f.editor().panel.ceiling);
    Retype(*f.ceiling_ht, "1");
    const auto files = WorkingFiles();
    dialogs.clear();
    dialogs.queueAnswer(msg::Cancel);  // keep drawing rather than lose typed glass
    Click(f.Exit);
    Flush();
    ASSERT_TRUE(isLoaded<DrawForm>());
    ExpectFilesAsBefore(files);
    // "Finished Sketch" is the same way out; a grid that leaves the zones
    // no floor is refused once the level shown was written.
    Retype(*f.ceiling_ht, height);
    Retype(*f.gridsize, SI() ? "0.012" : "0.01");
    dialogs.clear();
    f.DoneSketch->trigger();
    Flush();
    ASSERT_TRUE(isLoaded<DrawForm>());
    EXPECT_TRUE(Contains(LastMessage(), "a floor area of")) << LastMessage();
    ExpectFilesAsBefore(files);
    LeaveSketch();
    ExpectSaved(before);
}

// ---- The window sizer

TEST_P(StoredAsTyped, TheSizersSaveStoresWhatItShowsOrRefusesNamingTheBox)
{
    StartOn(GetParam());
    struct Row {
        const char* box;
        std::function<QLineEdit&(WinAreaSel&)> of;
        std::vector<std::string> forms;
    };
    std::vector<std::string> percent = Forms("100.1");
    percent.insert(percent.end(), {"1.5", "2", "40"});
    const Row rows[] = {
        {"North", [](WinAreaSel& s) -> QLineEdit& { return s.WinAr(0); }, percent},
        {"PF", [](WinAreaSel& s) -> QLineEdit& { return s.PF1(1); }, {"", "1.2.3", ".5", "999999", "123.4567"}},
    };
    int reopened = 0;
    for (const Row& r : rows)
        for (const std::string& typed : r.forms) {
            SCOPED_TRACE(std::string(GetParam()) + ", " + r.box + " \"" + typed + "\"");
            const std::string before = Saved();
            DrawForm& f = OpenSketch();
            f.WinSizer->trigger();
            WinAreaSel* sizer = loadedForm<WinAreaSel>();
            ASSERT_NE(sizer, nullptr);
            QLineEdit& box = r.of(*sizer);
            Retype(box, QString::fromStdString(typed));
            const std::string shown = box.text().toStdString();
            dialogs.clear();
            dialogs.queueAnswer(msg::Ok);  // the areas are made permanent
            Click(sizer->SaveExit);
            Flush();
            if (isLoaded<WinAreaSel>()) {
                const std::string message = LastMessage();
                EXPECT_TRUE(Contains(message, "Window Sizer")) << message;
                EXPECT_TRUE(Contains(message, r.box)) << message;
                if (!TrimBlanks(shown).empty()) {
                    EXPECT_TRUE(Contains(message, "\"" + TrimBlanks(shown) + "\"")) << message;
                }
                LeaveSketch();
                ExpectSaved(before);
                continue;
            }
            dialogs.clear();
            dialogs.queueAnswer(msg::Yes);  // the window areas were saved
            Click(f.Exit);
            Flush();
            if (isLoaded<DrawForm>()) {
                ADD_FAILURE() << "taken by the sizer, refused at << Back: " << LastMessage();
                LeaveSketch();
                ExpectSaved(before);
                continue;
            }
            form<mainmenu>().show();
            EXPECT_TRUE(IsNumericText(shown)) << "\"" << shown << "\" was taken";
            EXPECT_EQ(Errors(), "");
            if (std::string(r.box) == "North") {
                // Each north wall's glass is the typed share of the wall, to
                // the whole unit the conversion keeps (I-P drops glass below 1).
                const double share = TextValue(shown) / 100;
                if (reopened++ == 0)
                    SaveAndOpen();
                int walls = 0;
                for (int z = 1; z <= G().ZoneCount; ++z)
                    for (int w = 1; w <= G().ZoneSurfaceCount[static_cast<std::size_t>(z)]; ++w) {
                        const auto zi = static_cast<std::size_t>(z), wi = static_cast<std::size_t>(w);
                        const int facing = G().SurfaceOrientations[zi][wi];
                        const int exposure = G().SurfaceExposures[zi][wi];
                        const bool north = facing % 360 <= 45 || facing % 360 >= 315;
                        if (exposure > 6 || G().SurfaceSlopes[zi][wi] != 90 || !north)
                            continue;
                        ++walls;
                        const double wall = G().SurfaceAreas[zi][wi];
                        EXPECT_NEAR(G().SurfaceGlassAreas[zi][wi], share * wall, 1.0)
                            << "zone " << z << " wall " << w << " of " << wall;
                    }
                EXPECT_GT(walls, 0);
            } else {
                // The ground floor's east walls carry the factor as typed.
                int walls = 0;
                for (int z = 1; z <= G().ZoneCount; ++z)
                    for (int w = 1; w <= G().ZoneSurfaceCount[static_cast<std::size_t>(z)]; ++w) {
                        const auto zi = static_cast<std::size_t>(z), wi = static_cast<std::size_t>(w);
                        const int facing = G().SurfaceOrientations[zi][wi] % 360;
                        const std::string& shade = G().SurfaceShades[zi][wi];
                        if (G().ZoneFileIds[zi].rfind("1-", 0) != 0 || facing <= 45 || facing >= 135 ||
                            G().SurfaceExposures[zi][wi] > 6 || G().SurfaceSlopes[zi][wi] != 90)
                            continue;
                        ++walls;
                        const std::size_t t = shade.find('T');
                        ASSERT_NE(t, std::string::npos) << shade;
                        EXPECT_EQ(TextValue(shade.substr(t + 1)), TextValue(shown)) << shade;
                    }
                EXPECT_GT(walls, 0);
            }
        }
}

// Percentages within 0 to 100 can still make glass the run refuses: a wall
// of 240.6 sq.ft. whose whole glass rounds to 241. The sizer's Save asks the
// engine as "<< Back" would, and stores nothing.
TEST_P(StoredAsTyped, TheSizersSaveAsksTheEngineAboutTheGlassItMakes)
{
    StartOn(GetParam());
    if (SI())
        GTEST_SKIP() << "SI glass is kept to the wall's own decimal";
    const std::string before = Saved();
    DrawForm& f = OpenSketch();
    Retype(*f.ceiling_ht, "12.03");
    f.WinSizer->trigger();
    WinAreaSel* sizer = loadedForm<WinAreaSel>();
    ASSERT_NE(sizer, nullptr);
    for (int e = 0; e < 4; ++e)
        Retype(sizer->WinAr(e), "100");
    const auto files = WorkingFiles();
    dialogs.clear();
    dialogs.queueAnswer(msg::Ok);  // the areas are made permanent
    Click(sizer->SaveExit);
    Flush();
    EXPECT_TRUE(isLoaded<WinAreaSel>()) << "the sizer saved glass the run refuses";
    EXPECT_TRUE(Contains(LastMessage(), "the window areas the Window Sizer gives zone")) << LastMessage();
    ExpectFilesAsBefore(files);
    LeaveSketch();
    ExpectSaved(before);
}

// ---- The zone window's surface cells

TEST_P(StoredAsTyped, SurfaceCellsStoreWhatTheyShowOrRefuseNamingTheCell)
{
    StartOn(GetParam());
    // The first glazed row of zone 1.
    int row = 0;
    for (int r = 1; r <= std::min(kVisibleRows, G().ZoneSurfaceCount[1]) && row == 0; ++r)
        if (G().SurfaceGlassAreas[1][static_cast<std::size_t>(r)] > 0)
            row = r;
    ASSERT_NE(row, 0);
    struct Cell {
        int column;
        std::vector<std::string> forms;
    };
    // Every form in one cell; every emptied cell the run reads; window ids
    // that name no window of the catalog.
    const std::vector<Cell> cells = {
        {kColOrientation, Forms("721")},
        {kColGlass, {"", "abc", "1,5"}},
        {kColArea, {""}},
        {kColSlope, {""}},
        {kColBlind, {""}},
        {kColSill, {""}},
        {kColWindowTop, {""}},
        {kColDiffuse, {""}},
        {kColReflectance, {""}},
        {kColWindowId, {"0", "20"}},
    };
    int reopened = 0;
    for (const Cell& c : cells) {
        std::string name;
        for (const DraftNumberBox& b : DraftNumberBoxes(LoadDraft(G(), 1)))
            if (b.row == row && b.column == c.column)
                name = b.name;
        ASSERT_FALSE(name.empty()) << c.column;
        for (const std::string& typed : c.forms) {
            SCOPED_TRACE(std::string(GetParam()) + ", " + name + " \"" + typed + "\"");
            const std::string before = Saved();
            dialogs.clear();
            zoneform& z = OpenZone(1);
            QLineEdit& box = z.cellBox(c.column, row);
            Retype(box, QString::fromStdString(typed));
            const std::string shown = TrimBlanks(box.text().toStdString());
            dialogs.queueAnswer(msg::No);  // a glass area below 1 is no fraction
            Click(z.okey);
            Flush();
            if (isLoaded<zoneform>()) {
                const std::string message = LastMessage();
                // The window's own checks across cells keep their texts and
                // mark the cells red.
                if (message.rfind("Your window area is larger than the wall area.", 0) == 0 ||
                    message.rfind("One of your window ID numbers is not in the catalog.", 0) == 0) {
                    LeaveZone();
                    ExpectSaved(before);
                    continue;
                }
                EXPECT_TRUE(Contains(message, name)) << message;
                EXPECT_TRUE(Contains(message, "Zone Description")) << message;
                if (!shown.empty()) {
                    EXPECT_TRUE(Contains(message, "\"" + shown + "\"")) << message;
                }
                LeaveZone();
                ExpectSaved(before);
                continue;
            }
            LeaveZone();
            EXPECT_TRUE(IsNumericText(shown)) << "\"" << shown << "\" was taken";
            EXPECT_NE(c.column, kColWindowId) << "glass without a window in the catalog was taken";
            EXPECT_EQ(Errors(), "");
            if (reopened++ > 0)
                continue;
            SaveAndOpen();
            zoneform& again = OpenZone(1);
            EXPECT_EQ(TextValue(again.cellBox(c.column, row).text().toStdString()), TextValue(shown))
                << "shown after Open";
            LeaveZone();
        }
    }
}

// The sanitizer build walks the same paths in one project's units.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Samples, StoredAsTyped, ::testing::Values("Small-Office-IP.inp"),
#else
INSTANTIATE_TEST_SUITE_P(Samples, StoredAsTyped, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
#endif
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).substr(0, std::string(i.param).find('-'));
                         });

}  // namespace typedvalues
