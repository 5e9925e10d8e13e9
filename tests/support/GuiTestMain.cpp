// The entry of the GUI tests: the framework is started as the program starts it (offscreen unless
// a display is chosen), without entering the event loop; then every test runs on the main thread.
#include <cstdlib>

#include <gtest/gtest.h>

#include "ui/Framework.h"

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
