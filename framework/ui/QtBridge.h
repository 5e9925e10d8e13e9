#pragma once
// Inside the framework's Qt layer: how the runtime's objects meet their widgets.
//
//   runtime object --Changed(Prop)--> peer (one per window, control, timer, menu item, app)
//   peer --> Qt widget, applying at once what is cheap and coalescing what is set often (texts)
//            or must not flash (showing a window) into one queued step
//   Qt event --> widget subclass --> RunHandler --> Raise* / Event_* --> stub --> delegate
//
// Peers never run program code: program code runs only from widget events and queued calls,
// through RunHandler, which holds what it calls alive and turns an escaped exception into the
// unhandled-exception report. A peer may be destroyed by the code it lets run (a handler closes
// its own window), so widgets reach their peer through a pointer the peer clears, and a peer's
// widgets are deleted later, never under the event being handled.
//
// Included by the framework's sources and its tests only; the program never includes Qt.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Framework.h"

class QKeyEvent;
class QTextCursor;
class QTextDocument;
class QTimer;
class QMenuBar;

namespace qtui {

// ---- Running program code ---------------------------------------------------------------------

// What one run of the program gave the framework and how its event loop went. The framework owns
// the current one; a test that runs the loop again begins on a fresh one (`CurrentRun() = {}`).
struct RunState {
    // Given by the start-up steps.
    Ref<Delegate> exceptionHelper;
    double frameworkVersion = 0;
    bool hiDPI = false;
    // Raised by a static initialiser, until `_Main` takes it.
    Ref<RuntimeException> pending;
    // The event loop.
    bool loopRunning = false;
    std::optional<int> loopEnd; // set once the loop has been asked to end (or ended)
    bool unhandled = false;     // an exception was reported: the exit status is not zero
};
RunState& CurrentRun();

// Runs `body` (which calls program code) through the exception helper when one is installed.
// An exception that escapes is reported as unhandled and ends the event loop; gives false then.
bool RunHandler(const std::function<void()>& body);
// Ends the running event loop with `code`; a loop that has not begun yet will not run.
void EndEventLoop(int code);
bool EventLoopRunning();
// True while some timer is counting down to its next action.
bool AnyTimerArmed();
// Without a global menu bar, a program with no window shown cannot be reached again: ends the
// loop with 0 then, unless a timer is still to act (it may show a window).
void EndLoopIfUnreachable();
// False under the offscreen and minimal platforms, where nobody can answer a modal box.
bool HasDisplay();
// Makes the Qt application with `make` (given main's arguments), with Qt's messages held back
// meanwhile and passed on once it is made. When Qt can start no platform, writes one line on
// standard error that says why and how to run the program, and ends the process with status 2
// instead of Qt's abort. Installs, the first time, the framework's handler of Qt's messages,
// which also keeps the font fallback's chatter off standard error.
void StartQt(int argc, char** argv, const std::function<void()>& make);
// Where Qt looks for a display: DISPLAY, or the X11 plugin's -display argument; and
// WAYLAND_DISPLAY.
struct PlatformPlaces {
    std::string display;
    bool displayArgument = false; // named by -display rather than DISPLAY
    std::string waylandDisplay;
};
// One message of Qt's: its category and text.
struct QtSaid {
    std::string category;
    std::string text;
};
// Why Qt could start no platform, in words for the user, from what Qt said while it tried and
// its fatal message; a display it could not use is asked of libxcb why.
std::string NoPlatformFault(const std::vector<QtSaid>& said, std::string_view fatal,
                            const PlatformPlaces& where);
// False once the framework has shut Qt down (finalisers, or the process is exiting).
bool QtAlive();

// Qt objects that peers own. Each owner registers, so that shutting down releases them all
// while Qt still runs (also those of objects no window holds, such as a free-standing timer).
class QtOwner {
public:
    QtOwner();
    virtual ~QtOwner();
    QtOwner(const QtOwner&) = delete;
    QtOwner& operator=(const QtOwner&) = delete;
    // Deletes the owned Qt objects now; the peer stays, inert.
    virtual void ReleaseQt() = 0;
};
void ReleaseAllQt();
// A Qt object its peer gives up: deleted on the next turn of the loop (it may be the one whose
// event is being handled). At process exit, when Qt may be half destroyed, it is only kept
// reachable, for the process's end to take.
void Dispose(QObject* object);

// ---- Peers --------------------------------------------------------------------------------------

class WidgetPeer : public Peer {
public:
    virtual QWidget* Widget() const = 0;
};

// The framework's one QtToolkit, which RuntimeInit installs.
Toolkit& RealToolkit();
// The installed toolkit, or the real one while none is installed.
Toolkit& CurrentToolkit();
// The widget that shows `object`: a window's top-level widget or a control's widget.
QWidget* WidgetOf(const UIObject& object);
// A window's content area: controls' coordinates are relative to it.
QWidget* ContentOf(const Window& window);
// The Qt timer that counts `timer`'s period, or nullptr while it has none.
QTimer* TimerObjectOf(const Timer& timer);

// Applies every coalesced text change now (before input, painting, showing, Edit commands).
void FlushPendingTexts();

// ---- Conversions --------------------------------------------------------------------------------

// "System" is the platform's UI font; a monospaced name that is not installed ("Courier") still
// gives a monospaced face. Size 0 keeps the UI font's size.
// FontSize is in the design's points, the unit of every position and size in the records: on
// screen one such point is one logical pixel, so that text keeps its designed proportions to
// the controls around it (as on the 72-dpi screen the designs were made for); on paper it is
// 1/72 inch.
enum class FontMedium { Screen, Paper };
QFont ResolveFont(const std::string& name, float size, FontUnits unit, bool bold, bool italic,
                  bool underline, FontMedium medium = FontMedium::Screen);
// The font of anything with the font properties (text fields and areas, buttons, labels).
template <class T>
QFont FontOf(const T& o, FontMedium medium = FontMedium::Screen) {
    return ResolveFont(o.FontName(), o.FontSize(), o.FontUnit(), o.Bold(), o.Italic(),
                       o.Underline(), medium);
}
inline bool IsFontProperty(Prop p) {
    return p == Prop::FontName || p == Prop::FontSize || p == Prop::FontUnit || p == Prop::Bold ||
           p == Prop::Italic || p == Prop::Underline;
}
// Records hold red, green, blue and a reserved byte; every colour is opaque.
QColor ToQColor(const Color& color);
// Text as a widget shows it: CR and CR LF line ends become LF.
QString ToDisplayText(std::string_view text);
// The position in ToDisplayText(text) of the runtime's character index `character`.
int DisplayPosition(std::string_view text, std::int64_t character);
// The characters `start` to `start + length` of `text`, which `document` shows, selected (cut to
// the document's end).
QTextCursor TextRange(QTextDocument& document, std::string_view text, std::int64_t start,
                      std::int64_t length);
// Makes the area's bold runs bold in `document`, which shows the area's text, unless the area
// allows no styled text.
void ApplyBoldRuns(QTextDocument& document, const TextArea& area);
// A key as the one-character text of the classic convention, or nothing (a modifier alone, a
// command-key combination, a key of no character).
std::optional<std::string> ClassicKeyText(const QKeyEvent& event);
// A caption shown as it is: '&' is no mnemonic marker.
QString PlainCaption(std::string_view caption);

// ---- Menus (Menus.cpp) --------------------------------------------------------------------------

std::unique_ptr<Peer> MakeMenuItemPeer(MenuItem& item);
std::unique_ptr<Peer> MakeApplicationPeer(Application& app);
// The application's name as windows and message boxes show it.
QString ApplicationName();
// Gives the registered application object its peer (quit requests, bar installation).
void AttachApplication();
// The installed bar as one window's QMenuBar; every window builds its own view of the one bar.
class MenuBarView {
public:
    virtual ~MenuBarView() = default;
    virtual QMenuBar* Bar() const = 0;
    virtual bool HasMenus() const = 0;
    virtual void Rebuild() = 0;
    virtual void Refresh() = 0;
};
// The view inside `windowWidget` of window `owner`; `onLayout` is called when its height may
// have changed.
std::unique_ptr<MenuBarView> NewMenuBarView(QWidget* windowWidget, std::weak_ptr<Window> owner,
                                            std::function<void()> onLayout);
// Before a menu opens or a shortcut acts: the framework's own enabling, then the application's
// and the front window's EnableMenuItems.
void PrepareMenus(const Ref<Window>& front);
// True when the key is a menu item's shortcut that a focused text control must not keep for
// itself (its own Ctrl+D, Ctrl+K...); the Edit items' keys stay the control's, which serves them.
bool IsMenuShortcut(const QKeyEvent& key);
// A chosen item: the front window's handler, the application's, then the built-in action.
void ChooseMenuItem(const Ref<MenuItem>& item, const Ref<Window>& front);
// True while a chosen item's handlers run.
bool InMenuCommand();

// ---- Pictures -----------------------------------------------------------------------------------

class QtPicture final : public Picture {
public:
    explicit QtPicture(QImage image) : image_(std::move(image)) {}
    std::int64_t Width() const override { return image_.width(); }
    std::int64_t Height() const override { return image_.height(); }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

} // namespace qtui
