// The sketch file dialogs: the proposed names and picture formats as
// tables, then the two dialogs offscreen: sketch copies saved and loaded
// back, pictures, the format choice per opener, and the failure paths.
#include "common/layoutcheck.h"
#include "drawformtest.h"

#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/grab.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketchfiledialogs.h"
#include "gui/sketch/sketchfiles_rules.h"
#include "gui/sketch/view3dform.h"

#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QListWidget>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace korvelt;
using namespace korvelt::test;

TEST(SketchFileRules, ProposedNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"New_Project.inp", "New_Project"},
        {"C:\\Projects\\Office.INP", "Office"},
        {"D:School.Inp", "School.Inp"},  // only ".inp" and ".INP" are taken off
        {"/home/ann/plans/Clinic.inp", "Clinic"},
        {"Warehouse", "Warehouse"},
        {"a.inp.inp", "a.inp"},
        {"", ""},
    };
    for (const auto& [path, base] : cases)
        EXPECT_EQ(SaveBaseName(path), base) << path;
    EXPECT_EQ(ProposedSaveName("New_Project", false), "New_Project.wri");
    EXPECT_EQ(ProposedSaveName("New_Project", true), "New_Project.jpg");
    EXPECT_EQ(ProposedSaveName("School.Inp", false), "School.Inp.wri");
}

TEST(SketchFileRules, PictureFormatFollowsTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plan.jpg", "JPEG"}, {"PLAN.JPG", "JPEG"}, {"plan.jpeg", "JPEG"}, {"plan.png", "PNG"},
        {"plan.bmp", "BMP"},  {"plan", "BMP"},      {"plan.wri", "BMP"},   {"my.dir/plan", "BMP"},
    };
    for (const auto& [name, format] : cases)
        EXPECT_STREQ(PictureFormatFor(name), format) << name;
}

namespace {

class SketchFilesTest : public DrawFormFixture {
protected:
    SketchFilesTest()
    {
        g_->ProjectFilePath = "C:\\Jobs\\New_Project.inp";
    }

    QString Path(const std::filesystem::path& p) const { return QString::fromStdString(p.string()); }
};

}  // namespace

TEST_F(SketchFilesTest, SketchCopiesRoundTrip)
{
    DrawForm& f = form<DrawForm>();
    f.show();
    Drag(f, 100, 400, 400, 200);
    f.Exit_Click();  // the working sketch file now holds the drawn zone
    dialogs_.clear();  // the word that the zone has no glass
    const std::string drawn = TempDir::read(working());
    ShowSketchWindow();

    g_->InputSaved = 0;
    g_->Resketched = 1;
    const std::size_t runCalls = main_.runStep.size();
    form<DrawForm>().SaveItem->trigger();
    SaveForm& save = *loadedForm<SaveForm>();
    EXPECT_EQ(save.caption(), "Save File ");
    EXPECT_TRUE(save.Option1(1).isChecked());
    EXPECT_TRUE(save.Option1(2).isEnabled());
    EXPECT_EQ(save.FilenameBox->text(), "New_Project.wri");
    EXPECT_EQ(save.files->pattern(), "*.wri");
    EXPECT_EQ(save.files->folder(), Path(dir_.path()));
    save.okbutton_Click();
    EXPECT_FALSE(isLoaded<SaveForm>());
    const auto copy = dir_.path() / "New_Project.wri";
    ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
    // The copy marks its units in the label columns of its grid-size line;
    // otherwise it is the working sketch.
    std::string copied = TempDir::read(copy);
    ASSERT_EQ(copied.substr(0, 15), "Grid Size ft: 2");
    copied.replace(9, 3, "   ");
    EXPECT_EQ(copied, drawn);
    // A sketch copy is not the project file: the project stays unsaved.
    EXPECT_EQ(g_->InputSaved, 0);
    EXPECT_EQ(g_->Resketched, 1);
    EXPECT_EQ(main_.runStep.size(), runCalls);

    // The working sketch goes back to the template; loading the copy brings
    // the drawn zone back into a restarted sketch window.
    std::filesystem::copy_file(std::filesystem::path(KORVELT_DATA_DIR) / "sketch" / "bld_mtx9.000", working(),
                               std::filesystem::copy_options::overwrite_existing);
    RestartSketchWindow();
    EXPECT_EQ(form<DrawForm>().BldgArea->text(), "BldArea= 0");
    const int shownBefore = main_.shown;
    form<DrawForm>().LoadItem->trigger();
    LoadForm& load = *loadedForm<LoadForm>();
    EXPECT_EQ(load.caption(), "Load File...");
    EXPECT_EQ(load.files->pattern(), "*.wri");
    ASSERT_EQ(load.files->fileNames(), QStringList{"New_Project.wri"});
    load.files->setFileName("New_Project.wri");
    load.okbutton_Click();
    EXPECT_FALSE(isLoaded<LoadForm>());
    EXPECT_EQ(TempDir::read(working()), drawn);
    ASSERT_TRUE(isLoaded<DrawForm>());
    EXPECT_EQ(form<DrawForm>().BldgArea->text(), "BldArea= 2400");  // 30 x 20 cells of 4 sq.ft
    EXPECT_EQ(main_.shown, shownBefore);  // the restart does not leave the sketch
    EXPECT_TRUE(dialogs_.messages().empty());
}

// A load that fails (nothing chosen) says so and loads nothing: the sketch
// is not restarted, so what it holds and has not saved stays, and the
// dialog stays for another choice.
TEST_F(SketchFilesTest, LoadWithNothingChosenKeepsTheSketchAndTheDialog)
{
    ShowSketchWindow();
    const DrawForm* sketch = loadedForm<DrawForm>();
    const std::string before = TempDir::read(working());
    ShowSketchLoadDialog();
    LoadForm& load = *loadedForm<LoadForm>();
    load.okbutton_Click();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text, "No drawing is picked.  Please pick one from the file list.");
    EXPECT_EQ(dialogs_.messages()[0].title, "Load Drawing");
    EXPECT_EQ(dialogs_.messages()[0].style, msg::OkOnly | msg::Exclamation);
    EXPECT_EQ(TempDir::read(working()), before);
    EXPECT_EQ(loadedForm<DrawForm>(), sketch) << "the sketch restarted";
    EXPECT_TRUE(isLoaded<LoadForm>());
    load.CancelButton_Click();

    // Cancel only hides: the folder chosen is still there next time.
    ShowSketchLoadDialog();
    LoadForm& again = *loadedForm<LoadForm>();
    again.files->setFolder(Path(dir_.path() / "sketch"));
    again.CancelButton_Click();
    EXPECT_FALSE(again.isVisible());
    ShowSketchLoadDialog();
    EXPECT_EQ(loadedForm<LoadForm>()->files->folder(), Path(dir_.path() / "sketch"));
}

TEST_F(SketchFilesTest, PicturesAreWhatTheirNamesSay)
{
    ShowSketchWindow();
    ShowSketchSaveDialog(0);
    SaveForm& save = *loadedForm<SaveForm>();
    save.Option1(2).click();
    EXPECT_EQ(save.FilenameBox->text(), "New_Project.jpg");
    EXPECT_EQ(save.files->pattern(), "*.jpg");
    save.okbutton_Click();
    QImageReader jpg(Path(dir_.path() / "New_Project.jpg"));
    EXPECT_EQ(jpg.format(), "jpeg");
    EXPECT_EQ(jpg.read().size(), form<DrawForm>().canvas()->grab().size());

    // A full path is used as typed; the format follows its extension.
    std::filesystem::create_directories(dir_.path() / "out");
    const auto bmp = dir_.path() / "out" / "plan.bmp";
    ShowSketchSaveDialog(0);
    SaveForm& again = *loadedForm<SaveForm>();
    EXPECT_TRUE(again.Option1(1).isChecked());  // after an OK it starts afresh
    again.Option1(2).click();
    again.FilenameBox->setText(Path(bmp));
    again.okbutton_Click();
    EXPECT_EQ(QImageReader(Path(bmp)).format(), "bmp");
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(SketchFilesTest, FormatChoiceFollowsTheOpener)
{
    ShowSketchWindow();
    View3D_Click();
    ShowSketchSaveDialog(1);
    SaveForm& save = *loadedForm<SaveForm>();
    EXPECT_TRUE(save.Option1(2).isChecked());
    EXPECT_FALSE(save.Option1(1).isEnabled());
    EXPECT_FALSE(save.Option1(2).isEnabled());
    EXPECT_EQ(save.FilenameBox->text(), "New_Project.jpg");
    save.CancelButton_Click();
    EXPECT_FALSE(save.isVisible());

    // From the sketch: both offered again, "Image" still chosen.
    ShowSketchSaveDialog(0);
    EXPECT_EQ(loadedForm<SaveForm>(), &save);
    EXPECT_TRUE(save.Option1(1).isEnabled());
    EXPECT_TRUE(save.Option1(2).isChecked());
    EXPECT_EQ(save.FilenameBox->text(), "New_Project.jpg");
    save.Option1(1).click();
    EXPECT_EQ(save.FilenameBox->text(), "New_Project.wri");
    // A click on a listed file names it.
    dir_.write("older.wri", "x");
    save.files->refresh();
    save.files->setFileName("older.wri");
    emit save.files->FileClick();
    EXPECT_EQ(save.FilenameBox->text(), "older.wri");
}

TEST_F(SketchFilesTest, AFailedSaveKeepsTheDialogOpen)
{
    ShowSketchWindow();
    ShowSketchSaveDialog(0);
    SaveForm& save = *loadedForm<SaveForm>();
    for (const QString& name : {QString("nofolder/plan.wri"), QString("")}) {
        dialogs_.clear();
        save.FilenameBox->setText(name);
        save.okbutton_Click();
        ASSERT_EQ(dialogs_.messages().size(), 1u) << name.toStdString();
        // The file and why, in words.
        EXPECT_EQ(dialogs_.messages()[0].text,
                  name.isEmpty() ? QString("The Save File As box is empty.  Please type a name for the drawing's file.")
                                 : "The file " + save.files->pathFor(name) +
                                       " could not be saved: its folder does not exist.");
        EXPECT_EQ(dialogs_.messages()[0].title, "Save Drawing");
        EXPECT_TRUE(isLoaded<SaveForm>());
    }
    // A picture of a window that is not open cannot be saved either.
    ShowSketchSaveDialog(1);
    dialogs_.clear();
    save.okbutton_Click();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].title, "Save Drawing");
    EXPECT_EQ(dialogs_.messages()[0].text,
              "The drawing could not be saved as " + save.files->pathFor(save.FilenameBox->text()) + ".");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "New_Project.jpg"));
}

TEST_F(SketchFilesTest, RenderTheFileDialogs)
{
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const std::filesystem::path shots = v && *v ? std::filesystem::path(v)
                                                : std::filesystem::path(KORVELT_APP_DIR_BUILT).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    dir_.write("Office.wri", "x");
    ShowSketchSaveDialog(0);
    SaveForm& save = *loadedForm<SaveForm>();
    save.resize(560, 420);
    QApplication::processEvents();
    EXPECT_EQ(korvelt::testing::LayoutProblems(&save), std::vector<std::string>{});
    ASSERT_TRUE(grabToPng(&save, Path(shots / "sketch-save-dialog.png")));
    ShowSketchLoadDialog();
    LoadForm& load = *loadedForm<LoadForm>();
    load.resize(520, 340);
    QApplication::processEvents();
    EXPECT_EQ(korvelt::testing::LayoutProblems(&load), std::vector<std::string>{});
    ASSERT_TRUE(grabToPng(&load, Path(shots / "sketch-load-dialog.png")));
}
