// The process's entry: the framework's runtime and the program's static initialisers, the
// start-up and event loop (`_Main`), then the finalisers and the exit status.

#include <exception>
#include <iostream>

#include "ui/Framework.h"
#include "shell/Startup.h"

int main(int argc, char** argv, char** envp) {
    RuntimeInit(argc, argv, envp);
    RuntimePerformInitializers();
    // `_Main` reports what escapes start-up and the loop; only a failure of that report itself
    // gets here. The finalisers run and the process ends all the same, never with status 0.
    bool reportFailed = false;
    try {
        _Main();
    } catch (const std::exception& e) {
        std::cerr << "The report of an unhandled exception failed: " << e.what() << std::endl;
        reportFailed = true;
    } catch (...) {
        std::cerr << "The report of an unhandled exception failed." << std::endl;
        reportFailed = true;
    }
    RuntimePerformFinalizers();
    const int status = RuntimeExit();
    return reportFailed && status == 0 ? 1 : status;
}
