// Test main for folders whose code needs a QApplication. The offscreen
// platform is chosen before the application exists, so no display is needed.
// The application is the program's own, so an exception escaping a handler
// is reported as it is in the program.
#include "gui/base/guardedapp.h"

#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    korvelt::GuardedApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
