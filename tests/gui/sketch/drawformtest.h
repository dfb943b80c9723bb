/*
 * Each test gets a fresh temporary folder that stands in for the program folder. The constructor
 * fills it and installs the recorder as the main link, and the destructor undoes this. Send and
 * Drag only forward to the canvas helpers.
 */
#pragma once
// What the sketch window's tests share: a program folder whose working
// sketch is a copy of the shipped empty one, a main window that records its
// calls, and mouse drags sent to the window's canvas.
#include "gui/base/dialogs.h"
#include "gui/base/forms.h"
#include "gui/base/testtemp.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/sketch/drawform.h"
#include "canvasmouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace korvelt::test {

// Counts show and conversion calls and keeps each run-step switch and help request in call order,
// so tests can check what the window asked of the main window.
struct SketchMainRecorder : MainWindowLink {
    int shown = 0;
    int converted = 0;
    std::vector<bool> runStep;
    std::vector<std::pair<std::string, std::string>> help;
    void showMainWindow() override { ++shown; }
    void sketchConverted() override { ++converted; }
    void setRunStepEnabled(bool on) override { runStep.push_back(on); }
    void showHelpFile(const std::string& file, const std::string& caption) override { help.emplace_back(file, caption); }
};

class DrawFormFixture : public ::testing::Test {
protected:
    // Members are set up in declaration order: app_ needs dir_ already made, and scope_ needs
    // dialogs_.
    DrawFormFixture() : app_(dir_.path()), scope_(dialogs_)
    {
        const auto tmpl = std::filesystem::path(KORVELT_DATA_DIR) / "sketch" / "bld_mtx9.000";
        EXPECT_TRUE(std::filesystem::exists(tmpl)) << tmpl;
        std::filesystem::create_directories(dir_.path() / "sketch");
        std::filesystem::create_directories(dir_.path() / "temp");
        // Each test starts on its own copy, leaving the shipped template unchanged.
        std::filesystem::copy_file(tmpl, working());
        g_->StationLatitude = 40;
        SetMainLink(&main_);
    }
    // Forms unload while the recorder is still the link, and the link is cleared before main_
    // itself is destroyed.
    ~DrawFormFixture() override
    {
        FormRegistry::unloadAll();
        SetMainLink(nullptr);
        CloseAllChannels();
    }

    std::filesystem::path working() const { return dir_.path() / "sketch" / "bld_mtx.all"; }

    void Send(DrawForm& f, QEvent::Type type, double x, double y, Qt::MouseButton b, Qt::MouseButtons held)
    {
        SendCanvasMouse(f, type, x, y, b, held);
    }
    void Drag(DrawForm& f, double x1, double y1, double x2, double y2) { DragOnCanvas(f, x1, y1, x2, y2); }

    TempDir dir_;
    AppDirOverride app_;
    ScopedGlobals g_;
    ScriptedDialogs dialogs_;
    DialogScope scope_;
    SketchMainRecorder main_;
};

}  // namespace korvelt::test
