#pragma once
// A sample project taken through the sketch window as a user does: opened
// as Open reads it, the sketch visited, boxes typed over by keys, left by
// << Back, and the project saved to compare bytes.
#include "drawformtest.h"

#include "gui/project/buildingtypes.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/whoset.h"
#include "gui/sketch/sketchfiledialogs.h"

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>

namespace korvelt::test {

class SketchProjectFixture : public DrawFormFixture {
protected:
    SketchProjectFixture()
    {
        std::filesystem::copy(KORVELT_DATA_DIR, dir_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    static std::filesystem::path SamplePath(const std::string& name)
    {
        return std::filesystem::path(KORVELT_DATA_DIR) / "sample" / name;
    }

    // A project file read as Open reads it.
    // As Open does: with the record of who set each value kept beside the
    // file, unless `withoutRecord` (a file copied alone).
    void Open(const std::filesystem::path& path, bool withoutRecord = false)
    {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        FormRegistry::unloadAll();
        ReadBuildingTypeTable(*g_);
        const std::optional<KeptRecord> kept = withoutRecord ? std::nullopt : KeptWhoSet(path);
        OpenChannel(1, path, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(*g_, kept ? &*kept : nullptr);
        ASSERT_TRUE(r.ok) << r.message;
        g_->ProjectHasFile = 1;
        dialogs_.clear();
        main_.runStep.clear();
        main_.converted = 0;
    }

    // The project saved as `name` in the given units (1 I-P, 2 SI; 0: its own).
    std::string Saved(const std::string& name, int units = 0)
    {
        const auto path = dir_.path() / name;
        WriteProjectFile(*g_, path, units == 0 ? g_->UnitsFlag : units);
        return TempDir::read(path);
    }

    DrawForm& Visit()
    {
        for (std::size_t z = 1; z <= kMaxZones; ++z)
            g_->ZoneDone[z] = 0;
        ShowSketchWindow();
        return form<DrawForm>();
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // A box's text replaced with keys, as a user does.
    static void TypeInto(QLineEdit* box, const QString& text)
    {
        Click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // "<< Back", answering what it asks with what is queued.
    void Back(DrawForm& f)
    {
        Click(f.Exit);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>()) << LastMessage();
    }

    // File > Finished Sketch, by its Ctrl+F, answering what it asks with
    // what is queued.
    void FinishedSketch(DrawForm& f)
    {
        f.activateWindow();
        QApplication::processEvents();
        QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>()) << LastMessage();
    }

    // The sketch's drawing saved through Save Dwg.
    void SaveDrawing(const std::string& name)
    {
        form<DrawForm>().SaveItem->trigger();
        loadedForm<SaveForm>()->FilenameBox->setText(QString::fromStdString(name));
        Click(loadedForm<SaveForm>()->okbutton);
        ASSERT_TRUE(std::filesystem::exists(dir_.path() / name)) << LastMessage();
    }

    // A drawing taken through Load Dwg; the sketch starts again on it.
    void LoadDrawing(const std::string& name)
    {
        form<DrawForm>().LoadItem->trigger();
        LoadForm& load = *loadedForm<LoadForm>();
        load.files->setFileName(QString::fromStdString(name));
        Click(load.okbutton);
        FormRegistry::flushUnloaded();
        ASSERT_TRUE(isLoaded<DrawForm>());
    }

    std::string LastMessage() const
    {
        return dialogs_.messages().empty() ? std::string() : dialogs_.messages().back().text.toStdString();
    }

    bool Shown(const char* title) const
    {
        for (const auto& m : dialogs_.messages())
            if (m.title == title)
                return true;
        return false;
    }
};

}  // namespace korvelt::test
