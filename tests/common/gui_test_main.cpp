// Test main for folders whose code needs a QApplication. The offscreen
// platform is chosen before the application exists, so no display is needed.
// The application is the program's own, so an exception escaping a handler
// is reported as it is in the program.
//
// The environment variable KORVELT_TEST_SCREEN ("WIDTHxHEIGHT", with a pixel
// ratio as in "1920x1080@2") gives an offscreen screen of that size; a test
// binary may set it before main. Otherwise a QT_QPA_PLATFORM that already
// names the offscreen platform with options is kept, and so is "xcb": the
// check on a real window manager (an X server with one, by hand).
#include "gui/base/guardedapp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Writes the platform's screen description; one file per process, read
// once when the application starts.
std::string ScreenConfig(std::string size, std::string& path)
{
    std::string ratio = "1";
    if (const auto at = size.find('@'); at != std::string::npos) {
        ratio = size.substr(at + 1);
        size.resize(at);
    }
    const auto x = size.find('x');
    path = QDir::tempPath().toStdString() + "/korvelt-screen-" + std::to_string(getpid()) + ".json";
    std::ofstream out(path, std::ios::trunc);
    out << R"({"windowFrameMargins": true, "screens": [{"name": "Test", "x": 0, "y": 0, "width": )"
        << size.substr(0, x) << R"(, "height": )" << size.substr(x + 1)
        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": )" << ratio << "}]}";
    return "offscreen:configfile=" + path;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char* screen = std::getenv("KORVELT_TEST_SCREEN");
    if (screen && *screen) {
        std::string config;
        setenv("QT_QPA_PLATFORM", ScreenConfig(screen, config).c_str(), 1);
        korvelt::GuardedApplication app(argc, argv);
        std::remove(config.c_str());
        return RUN_ALL_TESTS();
    }
    const char* preset = std::getenv("QT_QPA_PLATFORM");
    if (!preset || (std::string(preset).rfind("offscreen:", 0) != 0 && std::string(preset) != "xcb"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    korvelt::GuardedApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
