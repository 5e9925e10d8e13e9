#include "shell/Startup.h"

#include <exception>
#include <memory>
#include <string>

#include "windows/ControlWnd.h"
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Menu.h"
#include "windows/AboutWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

void (*gStepObserver)(std::string_view) = nullptr;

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

// Steps 2 to 6 of `_Main`: the first exception ends them where it is raised.
void StartAndRun() {
    using HelperSignature = Ref<Object>(void*, void*);
    _RuntimeSetExceptionHelper(RuntimeCreateDelegate(Delegate::IM_Invoke<HelperSignature>(),
                                                     &_CallFunctionWithExceptionHandling, nullptr,
                                                     "( Ptr, Ptr ) as Object", 0));
    _RuntimeRegisterFrameworkVersion(2019.031);
    _EarlyStartup();
    _RunFrameworkInitialization(
        RuntimeCreateDelegate(Delegate::IM_Invoke<void()>(), &_LateStartup, nullptr, "(  )", 0));
    _RuntimeRun();
}

}  // namespace

void ShellSetStepObserver(void (*observer)(std::string_view step)) { gStepObserver = observer; }

void ShellStep(std::string_view step) {
    if (gStepObserver) gStepObserver(step);
}

void _Main() {
    ShellStep("_Main");
    // A static initialiser that failed leaves its exception pending: then nothing starts.
    Ref<RuntimeException> escaped = RuntimeTakePendingException();
    if (!escaped) {
        try {
            StartAndRun();
        } catch (const RuntimeException& e) {
            escaped = e.Clone();
        } catch (const std::exception& e) {
            // Not one of the framework's own (a standard-library failure): still reported,
            // never a silent end.
            escaped = std::make_shared<RuntimeException>(e.what());
        }
    }
    // Outside the handlers above, so that an exception raised by the report reaches `main`.
    if (escaped) _UnhandledException(*escaped);
}

void _EarlyStartup() {
    ShellStep("_EarlyStartup");
    _SetSupportsHiDPI(true);
    _RuntimeInitExternalClasses();
    _InitPluginEntrypoints();
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

void _InitFileTypes() {
    ShellStep("_InitFileTypes");
    FileTypes::_Initialize();
}

void _LateStartup() {
    ShellStep("_LateStartup");
    _MakeDefaultView();
}

void _MakeDefaultView() {
    ShellStep("_MakeDefaultView");
    // The About window shows itself from its creation; the reference is not kept.
    (void)AboutWnd_AboutWnd();
}
