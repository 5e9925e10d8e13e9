// Test entry for the program's windows: the framework is started as the program starts it
// (without entering the event loop), then every test runs on the main thread.
#include <gtest/gtest.h>

#include "ui/Framework.h"

int main(int argc, char** argv, char** envp) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no GUI
    RuntimeInit(argc, argv, envp);
    RuntimePerformInitializers();
    const int result = RUN_ALL_TESTS();
    RuntimePerformFinalizers();
    return result;
}
