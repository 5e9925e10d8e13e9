// Test entry for the program's windows: the framework is started as the program starts it
// (without entering the event loop), then every test runs on the main thread.
#include <gtest/gtest.h>

#include "framework/ui/Framework.h"

int main(int argc, char** argv, char** envp) {
    ::testing::InitGoogleTest(&argc, argv);
    RuntimeInit(argc, argv, envp);
    RuntimePerformInitializers();
    return RUN_ALL_TESTS();
}
