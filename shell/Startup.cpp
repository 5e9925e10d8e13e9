#include "shell/Startup.h"

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Menu.h"
#include "windows/AboutWnd.h"
#include "windows/ControlWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

// The program's static initialisers, run by the framework's RuntimePerformInitializers:
// its classes, the file-type module, and the menu bar's slot (which starts empty and whose
// initialiser has nothing to do).
void ProgramInitializers() {
    RegisterClasses({&ControlWnd::Class, &Menu::Class, &_wrapper_Timer1::Class, &AboutWnd::Class,
                     &HandleAboutMenu::Class, &DescriptionWnd::Class});
    FileTypes::_InitModule();
}

[[maybe_unused]] const bool gInitializersAdded = [] {
    RuntimeAddInitializer(&ProgramInitializers);
    return true;
}();

// What `RunProgram` carries from step to step.
struct Run {
    int argc = 0;
    char** argv = nullptr;
    char** envp = nullptr;
    const StartupTable* steps = &ProgramSteps();
    Ref<RuntimeException> escaped;
    int status = 0;
};
Run gOutside;          // the steps run on their own, as tests run them
Run* gRun = &gOutside; // the run being walked

// Runs the steps of `part`, in table order; the first exception passes on.
void Walk(StartupPart part) {
    for (const StartupStep& step : *gRun->steps)
        if (step.part == part) step.run();
}

void InstallExceptionHelper() {
    _RuntimeSetExceptionHelper(DelegateFor(&_CallFunctionWithExceptionHandling, 0));
}

// The framework calls the table's `_LateStartup` step once it is ready.
void LateStartupOfTable() { Walk(StartupPart::Framework); }

void HandOverLateStartup() { _RunFrameworkInitialization(DelegateFor(&LateStartupOfTable, 0)); }

} // namespace

const StartupTable& ProgramSteps() {
    using enum StartupPart;
    // clang-format off
    static const StartupTable steps = {
        {Main,      "RuntimeInit",                      [] { RuntimeInit(gRun->argc, gRun->argv, gRun->envp); }},
        {Main,      "RuntimePerformInitializers",       &RuntimePerformInitializers},
        {Main,      "_Main",                            &_Main},
        {Main,      "RuntimePerformFinalizers",         &RuntimePerformFinalizers},
        {Main,      "RuntimeExit",                      [] { gRun->status = RuntimeExit(); }},

        {Start,     "_RuntimeSetExceptionHelper",       &InstallExceptionHelper},
        {Start,     "_RuntimeRegisterFrameworkVersion", [] { _RuntimeRegisterFrameworkVersion(2019.031); }},
        {Start,     "_EarlyStartup",                    &_EarlyStartup},
        {Start,     "_RunFrameworkInitialization",      &HandOverLateStartup},
        {Start,     "_RuntimeRun",                      &_RuntimeRun},

        {Early,     "_SetSupportsHiDPI",                [] { _SetSupportsHiDPI(true); }},
        {Early,     "_RuntimeInitExternalClasses",      &_RuntimeInitExternalClasses},
        {Early,     "_InitPluginEntrypoints",           &_InitPluginEntrypoints},
        {Early,     "_InitFileTypes",                   &_InitFileTypes},
        {Early,     "_NewAppInstance",                  &_NewAppInstance},
        {Early,     "_ApplicationAddMenuHandlers",      &_ApplicationAddMenuHandlers},

        {Framework, "_LateStartup",                     &_LateStartup},
        {Late,      "_MakeDefaultView",                 &_MakeDefaultView},

        {Report,    "_UnhandledException",              [] { _UnhandledException(*gRun->escaped); }},
    };
    // clang-format on
    return steps;
}

int RunProgram(int argc, char** argv, char** envp, const StartupTable& steps) {
    Run run{argc, argv, envp, &steps, nullptr, 0};
    Run* const outer = std::exchange(gRun, &run);
    bool reportFailed = false;
    for (const StartupStep& step : steps) {
        if (step.part != StartupPart::Main) continue;
        // Of main's steps only `_Main` raises, and only when its report of an unhandled exception
        // fails: the finalisers and the exit step run all the same, never with status 0.
        try {
            step.run();
        } catch (const std::exception& e) {
            std::cerr << "The report of an unhandled exception failed: " << e.what() << std::endl;
            reportFailed = true;
        } catch (...) {
            std::cerr << "The report of an unhandled exception failed." << std::endl;
            reportFailed = true;
        }
    }
    gRun = outer;
    return reportFailed && run.status == 0 ? 1 : run.status;
}

void _Main() {
    // A static initialiser that failed leaves its exception pending: then nothing starts.
    Ref<RuntimeException> escaped = RuntimeTakePendingException();
    if (!escaped) {
        try {
            Walk(StartupPart::Start);
        } catch (const RuntimeException& e) {
            escaped = e.Clone();
        } catch (const std::exception& e) {
            // Not one of the framework's own (a standard-library failure): still reported,
            // never a silent end.
            escaped = std::make_shared<RuntimeException>(e.what());
        }
    }
    // Outside the handlers above, so that an exception raised by the report reaches `main`.
    if (escaped) {
        gRun->escaped = escaped;
        Walk(StartupPart::Report);
    }
}

void _EarlyStartup() { Walk(StartupPart::Early); }

void _InitFileTypes() { FileTypes::_Initialize(); }

void _LateStartup() { Walk(StartupPart::Late); }

void _MakeDefaultView() {
    // The About window shows itself from its creation; the reference is not kept.
    (void)AboutWnd_AboutWnd();
}
