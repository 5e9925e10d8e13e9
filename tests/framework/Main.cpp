// The framework's GUI tests run on the main thread of a process started as the program starts:
// RuntimeInit creates the Qt application (offscreen unless a display is chosen).
#include "ui/Framework.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv, char** envp) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS(); // listing needs no GUI
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RuntimeInit(argc, argv, envp);
    RuntimePerformInitializers();
    const int result = RUN_ALL_TESTS();
    RuntimePerformFinalizers();
    return result;
}
