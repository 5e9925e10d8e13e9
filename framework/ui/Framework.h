#pragma once
// The GUI framework on Qt 6 Widgets: what the program may call beyond the runtime's classes.
// The program never includes a Qt header; everything it needs of Qt is offered here under the
// framework's own names. Naming rule for dotted and non-C++ names: see runtime/Object.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Classes.h"
#include "runtime/Delegate.h"
#include "runtime/DynArray.h"
#include "runtime/Exceptions.h"
#include "runtime/Object.h"
#include "runtime/Record.h"
#include "runtime/Text.h"

// ---- Start-up and shut-down -------------------------------------------------------------------
void RuntimeInit(int argc, char** argv, char** envp);
void RuntimePerformInitializers();
void RuntimePerformFinalizers();
// The exit status: the code given to `Application::Quit`, or non-zero after an unhandled
// exception.
int RuntimeExit();

// Calls `function(argument)`; gives back the exception it raised when that is a
// `RuntimeException` (or of a subclass), nil when it raised none; any other exception passes on.
Ref<Object> _CallFunctionWithExceptionHandling(void* function, void* argument);
void _RuntimeSetExceptionHelper(const Ref<Delegate>& helper);
void _RuntimeRegisterFrameworkVersion(double revision);
void _SetSupportsHiDPI(bool on);
void _RuntimeInitExternalClasses();
void _InitPluginEntrypoints();
// Calls `lateStartup` once, when the event loop is ready.
void _RunFrameworkInitialization(const Ref<Delegate>& lateStartup);
// Runs the event loop until the application quits.
void _RuntimeRun();
// Reports an exception nobody handled: a message box when a display is there, always standard
// error; the process will end with a non-zero status.
void _UnhandledException(const RuntimeException& exception);

// ---- Messages, beep, printing: each goes through the replaceable `Services` seam -----------------
void MsgBox(std::string_view text);
void Beep();
// The system print dialog; a drawing context for the first page, or nil when cancelled.
Ref<Graphics> OpenPrinterDialog(const Ref<Object>& pageSetup = nullptr,
                                const Ref<Window>& parent = nullptr);

// What a test cannot click. The framework installs the real one; a test installs a recorder.
class Services {
public:
    virtual ~Services() = default;
    virtual void MessageBox(std::string_view text) = 0;
    virtual void Beep() = 0;
    virtual Ref<Graphics> PrinterDialog() = 0;
};
// Installs `services` (nullptr restores the real ones); gives back the previous.
Services* SetServices(Services* services);

// ---- Windows --------------------------------------------------------------------------------
// The window in front (the active one), or nil.
Ref<Window> FrontWindow();
