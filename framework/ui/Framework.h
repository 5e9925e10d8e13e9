#pragma once
// The GUI framework on Qt 6 Widgets: what the program may call beyond the runtime's classes.
// The program never includes a Qt header; everything it needs of Qt is offered here under the
// framework's own names. Naming rule for dotted and non-C++ names: see runtime/Object.h.
//
// What the Qt layer adds to the runtime's classes (runtime/Classes.h):
// - Every `Window` is a top-level window whose content area is `Width` x `Height`; the installed
//   menu bar sits inside it, above the content, when `MenuBarVisible` is true. Showing is done
//   on the next turn of the event loop, so a window created and hidden in one handler never
//   appears. Closing it with its close button calls `Window::Close`.
// - `Event_Activate` runs when a window becomes the active one. While a window that a menu
//   command brought forward is shown, another window's activation that the user did not make
//   (the focus handed back at the end of a menu's grab, without a window manager) waits for the
//   user's next click or key into that window, or for the program to bring it forward.
// - Controls are widgets at window-content coordinates, stacked in creation order; `KeyDown`
//   gets one character in the classic convention (Return chr(13), Tab chr(9), Backspace chr(8),
//   Delete chr(127), Escape chr(27), arrows chr(28) to chr(31), Home chr(1), End chr(4),
//   Page Up chr(11), Page Down chr(12)); a modifier alone and a combination with the command key
//   (Ctrl here) raise nothing and are left to the control (copy, paste, menu shortcuts).
// - Positions, sizes and `FontSize` share the design's unit, the point: on screen one point is
//   one logical pixel (text keeps its designed proportions to the controls), on paper 1/72 inch.
//   "System" is the platform's UI font; "Courier" is always a monospaced face.
// - Text sets reach the widget once per turn of the event loop, however many a handler makes.
// - A paste (or drop) into a `TextArea` leaves it at most 10000 lines and 70000 characters (code
//   points), and every line it makes or lengthens at most 1000 characters, which lay out at once
//   and again at every key; the text it keeps beside the paste counts, also on the lines the
//   paste joins. A longer paste is cut after its last whole line within them (or to the
//   beginning of its first line), and a message box says what was kept of the pasted or
//   dropped text.
// - Menus: items are keyed by `Name`; before a menu opens or a shortcut acts, every command item
//   is reset to its `AutoEnabled` (the Edit items named `EditUndo`, `EditCut`, `EditCopy` and
//   `EditPaste` to whether they can act on the focused text control: Undo on an editable one
//   with an undo step, Cut on an editable one with a selection, Copy on any with a selection,
//   Paste on any editable one, the clipboard unasked, so that a large clipboard or an owner that
//   does not answer costs nothing), then the application's and the front window's
//   `Event_EnableMenuItems` run. A chosen item goes to the front window's handler of its name and
//   then the application's; when neither returns true, a `QuitMenuItem` quits with 0 and the
//   Edit items act on the focused text control.
// - An exception that escapes an event handler is reported by `_UnhandledException`, and the
//   event loop ends; `RuntimeExit` then gives a non-zero status.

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
// Creates the Qt application from main's arguments and installs the Qt toolkit. Call once,
// first, on the main thread. When Qt can start no platform (no display to reach, no Wayland
// compositor, no such platform plugin) it writes one line on standard error saying what was
// wrong and how to run the program, and ends the process with status 2.
void RuntimeInit(int argc, char** argv, char** envp);
// Registers the framework's classes, then runs the program's initialisers in the order they were
// added; the first that raises stops the rest, and its exception is kept as pending.
void RuntimePerformInitializers();
// The framework's finalisers: shuts the Qt layer down, so every window's widgets are destroyed
// and the Qt application is deleted. Nothing of the GUI works afterwards.
void RuntimePerformFinalizers();
// The exit status: the code given to `Application::Quit`, or non-zero after an unhandled
// exception.
int RuntimeExit();

// The program's static initialisers. Add them before `RuntimePerformInitializers` runs, for
// instance from the initialiser of a namespace-scope object (which the linker keeps only when
// its file is linked in for another reason).
void RuntimeAddInitializer(void (*initializer)());
// The exception an initialiser raised, or nil; taking it clears it.
Ref<RuntimeException> RuntimeTakePendingException();

// Calls `function(argument)`, where `function` is a `void (*)(void*)`; gives back the exception
// it raised when that is a `RuntimeException` (or of a subclass), nil when it raised none; any
// other exception passes on.
Ref<Object> _CallFunctionWithExceptionHandling(void* function, void* argument);
// The helper through which the framework runs every event handler and the late start-up step;
// a delegate of signature "( Ptr, Ptr ) as Object", nil for none.
void _RuntimeSetExceptionHelper(const Ref<Delegate>& helper);
void _RuntimeRegisterFrameworkVersion(double revision);
// Qt 6 always draws at the screen's resolution; the switch is recorded.
void _SetSupportsHiDPI(bool on);
// Registers the exception classes and `WeakRef`.
void _RuntimeInitExternalClasses();
// Checks that the image formats the pictures need are there (a warning on standard error if not).
void _InitPluginEntrypoints();
// Calls `lateStartup` (a delegate of signature "(  )") once, when the event loop has started.
void _RunFrameworkInitialization(const Ref<Delegate>& lateStartup);
// Runs the event loop until the application quits; returns at once when it already has.
void _RuntimeRun();
// Reports an exception nobody handled: a message box when a display is there, always standard
// error; ends the event loop, and the process will end with a non-zero status.
void _UnhandledException(const RuntimeException& exception);

// ---- Messages, beep, printing: each goes through the installed toolkit -------------------------
void MsgBox(std::string_view text);
void Beep();
// Runs `action` once, `afterMs` milliseconds from now (at least 1), to the millisecond as every
// timer here. Nothing is left behind: a call still waiting when the program ends is dropped.
void CallLater(std::int64_t afterMs, std::function<void()> action);
// The system print dialog; a drawing context for the first page, or nil when cancelled.
Ref<Graphics> OpenPrinterDialog(const Ref<Object>& pageSetup = nullptr,
                                const Ref<Window>& parent = nullptr);

// The Qt layer as the runtime's `Toolkit`: peers, pictures, the styled-text printer, and the
// message box, beep and print dialog. `RuntimeInit` installs it. A test derives from it to
// answer and count what it cannot click, installs its own with `SetToolkit`, and puts the
// previous one back.
class QtToolkit : public Toolkit {
public:
    std::unique_ptr<Peer> CreatePeer(Object& object) override;
    Ref<Picture> LoadPicture(std::string_view fileName) override;
    Ref<StyledTextPrinter> NewStyledTextPrinter(TextArea& area, const Ref<Graphics>& context,
                                                std::int64_t width) override;
    // Without a display the message goes to standard error: a modal box nobody sees would hang.
    void MessageBox(std::string_view text) override;
    void Beep() override;
    // Without a display: nil, as if cancelled.
    Ref<Graphics> PrinterDialog() override;
    // Held by the application, which takes the waiting calls with it when it goes.
    void CallLater(std::int64_t afterMs, std::function<void()> action) override;
    // As the timer's QTimer counts it.
    std::int64_t TimeLeft(const Timer& timer) override;
};

// ---- Pictures -----------------------------------------------------------------------------------
// `Picture::_OpenFromApp` reads from `<executable's folder>/resources`, else from
// `<executable's folder>/../share/corvessa/resources` (installed). A picture missing or unreadable
// gives nil and, the first time for its name, one line on standard error naming the file and the
// folders searched.
