#pragma once
// The framework's classes as state: windows, controls, timers, menus, the application, pictures,
// file types and weak references. Every property is stored here, so records, handlers and tests
// work without any toolkit; a `Peer`, made by the installed `Toolkit` (the Qt layer), follows the
// state on screen and raises the user's events back through the stubs of Delegate.h.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/Object.h"
#include "runtime/Record.h"

class Window;
class Control;
class RectControl;
class TextField;
class TextArea;
class PushButton;
class Label;
class Canvas;
class Timer;
class Delegate;
class MenuItem;
class MenuBar;
class Application;
class Picture;
class Graphics;
class StyledTextPrinter;
class FileType;

// Every property a peer may be told about.
// clang-format off
#define CORVESSA_PROPERTY_NAMES(X)                                                                 \
    X(Name) X(Index) X(Left) X(Top) X(Width) X(Height) X(LockLeft) X(LockTop) X(LockRight)         \
    X(LockBottom) X(TabIndex) X(TabPanelIndex) X(TabStop) X(AllowAutoDeactivate) X(Enabled)        \
    X(Visible) X(Tooltip) X(Transparent) X(InitialParent) X(BackgroundColor) X(HasBorder)          \
    X(Format) X(TextColor) X(AllowFocusRing) X(FontName) X(FontSize) X(FontUnit) X(Bold)           \
    X(Italic) X(Underline) X(Text) X(AllowTabs) X(TextAlignment) X(AllowSpellChecking)            \
    X(MaximumCharactersAllowed) X(ValidationMask) X(ReadOnly) X(DataSource) X(DataField)           \
    X(Password) X(Hint) X(HideSelection) X(LineHeight) X(LineSpacing) X(MultiLine)                \
    X(HasHorizontalScrollbar) X(HasVerticalScrollbar) X(AllowStyledText) X(Selection)             \
    X(MacButtonStyle) X(Cancel) X(Caption) X(Default) X(Selectable) X(AllowFocus)                  \
    X(DoubleBuffer) X(Backdrop) X(Period) X(RunMode) X(MinimumWidth) X(MinimumHeight)              \
    X(MaximumWidth) X(MaximumHeight) X(Type) X(Title) X(HasCloseButton) X(HasMaximizeButton)      \
    X(HasMinimizeButton) X(HasFullScreenButton) X(Resizeable) X(Composite) X(MacProcId)           \
    X(FullScreen) X(DefaultLocation) X(HasBackgroundColor) X(MenuBarVisible) X(LiveResize)        \
    X(Shown) X(Focus) X(MenuBar) X(Quit) X(Value) X(Shortcut) X(AutoEnabled) X(SelBold)
// clang-format on

enum class Prop : std::uint16_t {
#define CORVESSA_PROP_ENUM(n) n,
    CORVESSA_PROPERTY_NAMES(CORVESSA_PROP_ENUM)
#undef CORVESSA_PROP_ENUM
};

// The on-screen side of one object; told of every change of the object's state.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Changed(Prop property) = 0;
};

// What the framework's classes need of a toolkit: peers, pictures, the layout of printed text,
// calls to make later, how long a timer has still to count, and what a test cannot click (message
// box, beep, print dialog). The Qt layer installs one; a test may install its own in its place.
// Without one (unit tests) objects have no peer, no picture loads, nothing is printed, messages,
// beeps and later calls go nowhere, and no timer counts.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual std::unique_ptr<Peer> CreatePeer(Object& object) = 0;
    // The named image of the application's resources; nil when it yields none.
    virtual Ref<Picture> LoadPicture(std::string_view /*fileName*/) { return nullptr; }
    // `area`'s text laid out for a page of `context`, `width` points wide.
    virtual Ref<StyledTextPrinter>
    NewStyledTextPrinter(TextArea& area, const Ref<Graphics>& context, std::int64_t width);
    virtual void MessageBox(std::string_view /*text*/) {}
    virtual void Beep() {}
    // The print dialog: a drawing context for the first page, or nil when cancelled.
    virtual Ref<Graphics> PrinterDialog() { return nullptr; }
    // `action`, to be run once on the event loop `afterMs` milliseconds from now; the toolkit
    // holds it until then, and drops it should the program end first.
    virtual void CallLater(std::int64_t /*afterMs*/, std::function<void()> /*action*/) {}
    // How long `timer` has still to count before it fires, in milliseconds (0 when the firing is
    // due); -1 while it is not counting.
    virtual std::int64_t TimeLeft(const Timer& /*timer*/) { return -1; }
};
void SetToolkit(Toolkit* toolkit);
Toolkit* GetToolkit();

// Raises `ThreadAccessingUIException` unless called on the thread that started the process.
void CheckMainThread(std::string_view operation);

// Base of everything that has a peer.
class UIObject : public Object {
    CORVESSA_OBJECT(UIObject)
public:
    Peer* GetPeer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }

protected:
    void Changed(Prop property) {
        if (peer_) peer_->Changed(property);
    }
    void MakePeer();

private:
    std::unique_ptr<Peer> peer_;
};

// A stored property with getter `N()` and setter `N(value)`; the setter checks the thread and
// tells the peer.
#define CORVESSA_PROP(T, N, init)                                                                  \
public:                                                                                            \
    const T& N() const { return N##_; }                                                            \
    void N(T value) {                                                                              \
        CheckMainThread(#N);                                                                       \
        N##_ = std::move(value);                                                                   \
        Changed(Prop::N);                                                                          \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    T N##_ = init;

// A class's record properties are listed once, as X(class, type, name, default, declared type),
// in a CORVESSA_<CLASS>_PROPERTIES list: the class declares its members from the list and the
// class's property table is built from the same list, so the two cannot drift apart.
#define CORVESSA_DECLARE_PROPERTY(C, T, N, init, RecordType) CORVESSA_PROP(T, N, init)
#define CORVESSA_PROPERTY_ROW(C, T, N, init, RecordType) CORVESSA_PROPERTY(C, N, RecordType, T),

enum class TextAlignments : std::int64_t { Default = 0, Left = 1, Center = 2, Right = 3 };
enum class FontUnits : std::uint8_t { Default = 0, Pixel = 1, Point = 2, Inch = 3, Millimeter = 4 };

// ---- Controls -------------------------------------------------------------------------------

// The events a control can be bound for, by their numbers.
namespace ControlEvent {
inline constexpr int KeyDown = 9;     // text fields and text areas
inline constexpr int Action = 15;     // push buttons
inline constexpr int MouseDown = 21;  // canvases
inline constexpr int TimerAction = 0; // timers
} // namespace ControlEvent

// Event stubs, one per event number: what the framework calls when it raises a bound event,
// with the control, the delegate bound for the event there (held for the length of the call) and
// the event's arguments.
using KeyDownStub = bool (*)(RectControl& control, Ref<Delegate> handler, const std::string& key);
using ActionStub = void (*)(PushButton& button, Ref<Delegate> handler);
using MouseDownStub = bool (*)(Canvas& canvas, Ref<Delegate> handler, std::int64_t x,
                               std::int64_t y);
using TimerStub = void (*)(Timer& timer, Ref<Delegate> handler);
using EventStub = std::variant<KeyDownStub, ActionStub, MouseDownStub, TimerStub>;

struct EventBinding {
    EventStub stub;
    Ref<Delegate> delegate;
};

#define CORVESSA_CONTROL_PROPERTIES(X, C) X(C, std::string, Name, "", String)

class Control : public UIObject {
    CORVESSA_OBJECT(Control)
    CORVESSA_CONTROL_PROPERTIES(CORVESSA_DECLARE_PROPERTY, Control)
public:
    // The framework's control constructor: makes the control's peer (on its window).
    void Constructor() override;

    // The window the control was allocated for; nil once that window is gone.
    Ref<::Window> OwnerWindow() const { return owner_.lock(); }
    void SetOwnerWindow(const Ref<::Window>& window) { owner_ = window; }

    void Bind(int eventNumber, EventStub stub, Ref<Delegate> delegate);
    const EventBinding* Binding(int eventNumber) const;

private:
    std::weak_ptr<::Window> owner_;
    std::map<int, EventBinding> bindings_;
};

#define CORVESSA_RECTCONTROL_PROPERTIES(X, C)                                                      \
    X(C, std::int64_t, Index, INT32_MIN, Integer)                                                  \
    X(C, std::int64_t, Left, 0, Integer)                                                           \
    X(C, std::int64_t, Top, 0, Integer)                                                            \
    X(C, std::int64_t, Width, 100, Integer)                                                        \
    X(C, std::int64_t, Height, 100, Integer)                                                       \
    X(C, bool, LockLeft, false, Boolean)                                                           \
    X(C, bool, LockTop, false, Boolean)                                                            \
    X(C, bool, LockRight, false, Boolean)                                                          \
    X(C, bool, LockBottom, false, Boolean)                                                         \
    X(C, std::int64_t, TabIndex, 0, Integer)                                                       \
    X(C, std::int64_t, TabPanelIndex, 0, Integer)                                                  \
    X(C, bool, TabStop, true, Boolean)                                                             \
    X(C, bool, AllowAutoDeactivate, true, Boolean)                                                 \
    X(C, bool, Enabled, true, Boolean)                                                             \
    X(C, bool, Visible, true, Boolean)                                                             \
    X(C, std::string, Tooltip, "", String)                                                         \
    X(C, bool, Transparent, false, Boolean)                                                        \
    X(C, std::string, InitialParent, "", String)

class RectControl : public Control {
    CORVESSA_OBJECT(RectControl)
    CORVESSA_RECTCONTROL_PROPERTIES(CORVESSA_DECLARE_PROPERTY, RectControl)
public:
    // Raised by the peer; each goes to the bound stub, if any. A true result drops the key.
    bool RaiseKeyDown(const std::string& key);
    bool RaiseMouseDown(std::int64_t x, std::int64_t y);

    // Gives the keyboard focus to the control.
    void SetFocus();
};

#define CORVESSA_FONT_PROPERTIES(X, C)                                                             \
    X(C, std::string, FontName, "System", String)                                                  \
    X(C, float, FontSize, 0.0f, Single)                                                            \
    X(C, FontUnits, FontUnit, FontUnits::Default, FontUnit)                                        \
    X(C, bool, Bold, false, Boolean)                                                               \
    X(C, bool, Italic, false, Boolean)                                                             \
    X(C, bool, Underline, false, Boolean)

// What `TextField` and `TextArea` share.
#define CORVESSA_TEXTEDIT_PROPERTIES(X, C)                                                         \
    X(C, Color, BackgroundColor, (Color{255, 255, 255, 0}), Color)                                 \
    X(C, bool, HasBorder, true, Boolean)                                                           \
    X(C, std::string, Format, "", String)                                                          \
    X(C, Color, TextColor, (Color{0, 0, 0, 0}), Color)                                             \
    X(C, bool, AllowFocusRing, true, Boolean)                                                      \
    CORVESSA_FONT_PROPERTIES(X, C)                                                                 \
    X(C, bool, AllowTabs, false, Boolean)                                                          \
    X(C, TextAlignments, TextAlignment, TextAlignments::Default, Enum)                             \
    X(C, bool, AllowSpellChecking, false, Boolean)                                                 \
    X(C, std::int64_t, MaximumCharactersAllowed, 0, Integer)                                       \
    X(C, std::string, ValidationMask, "", String)                                                  \
    X(C, bool, ReadOnly, false, Boolean)                                                           \
    X(C, std::string, DataSource, "", String)                                                      \
    X(C, std::string, DataField, "", String)

class TextEdit : public RectControl {
    CORVESSA_OBJECT(TextEdit)
    CORVESSA_TEXTEDIT_PROPERTIES(CORVESSA_DECLARE_PROPERTY, TextEdit)
public:
    // The whole text. Setting replaces it; the peer is told, and coalesces repeated sets.
    const std::string& Text() const { return text_; }
    void Text(std::string value);
    // The text the user typed, reported by the peer (no echo back to the peer).
    void StoreTypedText(std::string value) { text_ = std::move(value); }

protected:
    // What the control keeps of a text the program sets.
    virtual std::string Kept(std::string value) const { return value; }
    // The program has replaced the whole text; called before the peer is told.
    virtual void TextReplaced() {}

private:
    std::string text_;
};

#define CORVESSA_TEXTFIELD_PROPERTIES(X, C)                                                        \
    X(C, bool, Password, false, Boolean)                                                           \
    X(C, std::string, Hint, "", String)

// One line: a text that arrives with a line break (CR, LF, U+2028, U+2029) is kept up to it.
class TextField : public TextEdit {
    CORVESSA_OBJECT(TextField)
    CORVESSA_TEXTFIELD_PROPERTIES(CORVESSA_DECLARE_PROPERTY, TextField)
protected:
    std::string Kept(std::string value) const override;
};

#define CORVESSA_TEXTAREA_PROPERTIES(X, C)                                                         \
    X(C, bool, HideSelection, true, Boolean)                                                       \
    X(C, double, LineHeight, 0.0, Double)                                                          \
    X(C, double, LineSpacing, 1.0, Double)                                                         \
    X(C, bool, MultiLine, true, Boolean)                                                           \
    X(C, bool, HasHorizontalScrollbar, false, Boolean)                                             \
    X(C, bool, HasVerticalScrollbar, true, Boolean)                                                \
    X(C, bool, AllowStyledText, true, Boolean)

class TextArea : public TextEdit {
    CORVESSA_OBJECT(TextArea)
    CORVESSA_TEXTAREA_PROPERTIES(CORVESSA_DECLARE_PROPERTY, TextArea)
public:
    // The selection, in characters, and bold on it. Bold runs are kept as character ranges.
    // A new `Text` drops the bold runs and cuts the selection to the new text's length.
    std::int64_t SelStart() const { return selStart_; }
    void SelStart(std::int64_t start);
    std::int64_t SelLength() const { return selLength_; }
    void SelLength(std::int64_t length);
    bool SelBold() const;
    void SelBold(bool bold);

    struct StyleRun {
        std::int64_t start = 0, length = 0;
    };
    const std::vector<StyleRun>& BoldRuns() const { return boldRuns_; }

    // The text laid out for a printer page of `width` points, drawn block by block. The
    // layout is the toolkit's.
    Ref<StyledTextPrinter> styledTextPrinter(const Ref<Graphics>& context, std::int64_t width);

protected:
    // Runs of the old text mean nothing in a new one, and the selection must stay inside it.
    void TextReplaced() override;

private:
    std::int64_t selStart_ = 0, selLength_ = 0;
    std::vector<StyleRun> boldRuns_;
};

enum class MacButtonStyles : std::int64_t { Bevel = 0 };

#define CORVESSA_PUSHBUTTON_PROPERTIES(X, C)                                                       \
    X(C, MacButtonStyles, MacButtonStyle, MacButtonStyles::Bevel, Enum)                            \
    X(C, bool, Cancel, false, Boolean)                                                             \
    X(C, std::string, Caption, "", String)                                                         \
    X(C, bool, Default, false, Boolean)                                                            \
    CORVESSA_FONT_PROPERTIES(X, C)

class PushButton : public RectControl {
    CORVESSA_OBJECT(PushButton)
    CORVESSA_PUSHBUTTON_PROPERTIES(CORVESSA_DECLARE_PROPERTY, PushButton)
public:
    // Raised by the peer when the user presses the button; nothing while it is disabled.
    void RaiseAction();
};

#define CORVESSA_LABEL_PROPERTIES(X, C)                                                            \
    X(C, bool, MultiLine, false, Boolean)                                                          \
    X(C, bool, Selectable, false, Boolean)                                                         \
    X(C, TextAlignments, TextAlignment, TextAlignments::Default, Enum)                             \
    X(C, Color, TextColor, (Color{0, 0, 0, 0}), Color)                                             \
    CORVESSA_FONT_PROPERTIES(X, C)                                                                 \
    X(C, std::string, DataSource, "", String)                                                      \
    X(C, std::string, DataField, "", String)

class Label : public RectControl {
    CORVESSA_OBJECT(Label)
    CORVESSA_LABEL_PROPERTIES(CORVESSA_DECLARE_PROPERTY, Label)
    CORVESSA_PROP(std::string, Text, "")
};

#define CORVESSA_CANVAS_PROPERTIES(X, C)                                                           \
    X(C, bool, AllowFocusRing, true, Boolean)                                                      \
    X(C, bool, AllowFocus, false, Boolean)                                                         \
    X(C, bool, AllowTabs, false, Boolean)                                                          \
    X(C, bool, DoubleBuffer, false, Boolean)

class Canvas : public RectControl {
    CORVESSA_OBJECT(Canvas)
    CORVESSA_CANVAS_PROPERTIES(CORVESSA_DECLARE_PROPERTY, Canvas)
    CORVESSA_PROP(Ref<Picture>, Backdrop, nullptr)
};

// How a timer sits on its window like a control.
class _PaneChild {
public:
    virtual ~_PaneChild() = default;
    virtual void _SetWindow(const Ref<::Window>& window) = 0;
    virtual Ref<::Window> Window() = 0;
    virtual std::int64_t _Index() = 0;
    virtual void _SetIndex(std::int64_t index) = 0;
};

#define CORVESSA_TIMER_PROPERTIES(X, C)                                                            \
    X(C, std::int64_t, Period, 1000, Integer)                                                      \
    X(C, Timer::RunModes, RunMode, RunModes::Multiple, Enum)

class Timer : public Control {
    CORVESSA_OBJECT(Timer)
public:
    enum class RunModes : std::int64_t { Off = 0, Single = 1, Multiple = 2 };
    CORVESSA_TIMER_PROPERTIES(CORVESSA_DECLARE_PROPERTY, Timer)
public:
    // Raised by the peer when the period has run out; goes to the bound stub.
    void RaiseAction();
    // The milliseconds until the timer fires, as its toolkit counts them (0 when the firing is
    // due); -1 while it is not counting: off, a single shot already spent, or no toolkit.
    std::int64_t TimeLeft() const;
};

// ---- Windows --------------------------------------------------------------------------------

#define CORVESSA_WINDOW_PROPERTIES(X, C)                                                           \
    X(C, std::int64_t, Width, 600, Integer)                                                        \
    X(C, std::int64_t, Height, 400, Integer)                                                       \
    X(C, std::int64_t, MinimumWidth, 64, Integer)                                                  \
    X(C, std::int64_t, MinimumHeight, 64, Integer)                                                 \
    X(C, std::int64_t, MaximumWidth, 32000, Integer)                                               \
    X(C, std::int64_t, MaximumHeight, 32000, Integer)                                              \
    X(C, Window::Types, Type, Types::Document, Enum)                                               \
    X(C, std::string, Title, "", String)                                                           \
    X(C, bool, HasCloseButton, true, Boolean)                                                      \
    X(C, bool, HasMaximizeButton, false, Boolean)                                                  \
    X(C, bool, HasMinimizeButton, false, Boolean)                                                  \
    X(C, bool, HasFullScreenButton, false, Boolean)                                                \
    X(C, bool, Resizeable, true, Boolean)                                                          \
    X(C, bool, Composite, false, Boolean)                                                          \
    X(C, std::int64_t, MacProcId, 0, Integer)                                                      \
    X(C, bool, FullScreen, false, Boolean)                                                         \
    X(C, Window::Locations, DefaultLocation, Locations::Default, Enum)                             \
    X(C, bool, Visible, true, Boolean)                                                             \
    X(C, bool, HasBackgroundColor, false, Boolean)                                                 \
    X(C, Color, BackgroundColor, (Color{255, 255, 255, 0}), Color)                                 \
    X(C, bool, MenuBarVisible, true, Boolean)                                                      \
    X(C, bool, LiveResize, false, Boolean)

// The menu handlers that a window or the application registered, by menu-item name.
class MenuHandlerTable {
public:
    void _AddMenuHandler(std::string_view itemName, const Ref<Delegate>& handler);
    const Ref<Delegate>* MenuHandler(std::string_view itemName) const;

protected:
    std::map<std::string, Ref<Delegate>, std::less<>> menuHandlers_;
};

class Window : public UIObject, public MenuHandlerTable {
    CORVESSA_OBJECT(Window)
public:
    enum class Types : std::int64_t { Document = 0, MovableModal = 1, Floating = 2, PlainBox = 3 };
    enum class Locations : std::int64_t { Default = 0, MainScreen = 1, ParentWindow = 2 };
    CORVESSA_WINDOW_PROPERTIES(CORVESSA_DECLARE_PROPERTY, Window)
public:
    // The framework's window constructor: opens the window (peer, `Layout`, `CreateControls`,
    // `AddMenuHandlers`, `Event_Open`) and shows it when `Visible` is true.
    void Constructor() override;

    void Show();
    void Hide();
    // Closes the window as the user's close button does: `Event_Close`, then it is gone.
    void Close();
    bool IsOpen() const { return open_; }

    // A new, unconstructed control of `cls` that belongs to this window.
    Ref<Object> _New_(const ClassInfo& cls);
    void _AddControl(std::string_view name, const Ref<Control>& control);
    // The window's control of that name, or nil.
    Ref<Control> _ControlByName(std::string_view name) const;

    // ---- What a window class writes: each creation step and each accessor in one call ------
    // The window's control of that name as a `C` (`IllegalCastException` when it is another).
    template <class C>
    Ref<C> ControlNamed(std::string_view name) const {
        return RuntimeCheckCast<C>(_ControlByName(name));
    }
    // Creates a control: a new `C`, allocated for this window, constructed, added under `name`,
    // then fetched back by its name as an `As` and given its design-time record. A canvas's
    // `backdrop` is set before its record is applied.
    template <class C, class As = C>
    void AddNewControl(std::string_view name, std::string_view record,
                       const Ref<Picture>& backdrop = nullptr) {
        Ref<Object> made = _New_(C::Class());
        made->Constructor();
        _AddControl(name, RuntimeCheckCast<Control>(made));
        if (backdrop) ControlNamed<Canvas>(name)->Backdrop(backdrop);
        _SetProperties(*ControlNamed<As>(name), record);
    }
    // Binds the event of `control` that a handler of this type handles (event number, stub and
    // signature text all follow from the type) to `handler` of this window, or to `function`.
    // Defined in Delegate.h.
    template <class C, class W, class F>
    void Bind(const Ref<C>& control, F W::*handler);
    template <class C, class F>
    void Bind(const Ref<C>& control, F* function);
    const std::vector<Ref<Control>>& Controls() const { return controls_; }

    // Events, raised by the framework; a window class handles one by overriding it.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers(const Ref<::Window>& window) { (void)window; }
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual void Event_Close() {}
    virtual bool Event_KeyDown(const std::string& key) {
        (void)key;
        return false;
    }
    virtual bool Event_MouseDown(std::int64_t x, std::int64_t y) {
        (void)x;
        (void)y;
        return false;
    }
    virtual void Event_EnableMenuItems() {}

    // The open windows, oldest first (hidden ones included).
    static const std::vector<Ref<::Window>>& OpenWindows();

private:
    bool open_ = false;
    bool closing_ = false; // inside Event_Close: a Close from there is the one under way
    std::vector<Ref<Control>> controls_;
};

// The open window of that class name, shown or hidden, or nil.
Ref<Window> _GetImplicitWindow(std::string_view className);

// A window class's implicit instance: the open window of class `W` (shown or hidden), else a new
// one, constructed, which shows itself when its record makes it visible. Nothing is cached.
template <class W>
Ref<W> ImplicitInstance() {
    Ref<Window> window = _GetImplicitWindow(W::Class().Name());
    if (!window) {
        window = RuntimeNewObject<W>();
        window->Constructor();
    }
    return RuntimeCheckCast<W>(window);
}

// Inside a window class: the accessor of its control `Name` of class `Cls`, which looks the
// control up by its name at every call.
#define CORVESSA_CONTROL(Cls, Name)                                                                \
    Ref<Cls> Name() { return ControlNamed<Cls>(#Name); }

// ---- Menus ----------------------------------------------------------------------------------

class MenuItem : public UIObject {
    CORVESSA_OBJECT(MenuItem)
    CORVESSA_PROP(std::string, Name, "")
    CORVESSA_PROP(std::string, Value, "")
    CORVESSA_PROP(std::string, Shortcut, "")
    CORVESSA_PROP(bool, AutoEnabled, false)
    CORVESSA_PROP(bool, Visible, true)
    CORVESSA_PROP(bool, Enabled, true)
public:
    // Appends `item` as the last child of this item.
    void AddMenu(const Ref<MenuItem>& item);
    // The lookups by name, like the setters, refuse a call off the main thread.
    // The direct child whose `Name` equals `name`, or nil.
    Ref<MenuItem> Child(std::string_view name) const;
    // The item of that name at any depth below this one, or nil.
    Ref<MenuItem> _Lookup(std::string_view name) const;
    const std::vector<Ref<MenuItem>>& Children() const { return children_; }

private:
    std::vector<Ref<MenuItem>> children_;
};

class MenuBar : public MenuItem {
    CORVESSA_OBJECT(MenuBar)
};
class QuitMenuItem : public MenuItem {
    CORVESSA_OBJECT(QuitMenuItem)
};
class AppleMenuItem : public MenuItem {
    CORVESSA_OBJECT(AppleMenuItem)
};

// ---- Application ----------------------------------------------------------------------------

class Application : public UIObject, public MenuHandlerTable {
    CORVESSA_OBJECT(Application)
public:
    // The version data, as `_x_SetVersionData` last gave it; nothing else changes it.
    struct VersionData {
        std::int64_t MajorVersion = 0, MinorVersion = 0, BugVersion = 0, NonReleaseVersion = 0,
                     StageCode = 0;
        std::string LongVersion, ShortVersion, PackageInfo;
    };
    void _x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug,
                           std::int64_t nonRelease, std::int64_t stage, std::string longVersion,
                           std::string shortVersion, std::string packageInfo);
    const VersionData& Version() const { return version_; }

    const Ref<::MenuBar>& MenuBar() const;
    void MenuBar(Ref<::MenuBar> bar);

    virtual void Event_EnableMenuItems() {}

    // Asks the event loop to end; `RuntimeExit` gives `code` back.
    void Quit(std::int64_t code = 0);
    std::optional<std::int64_t> QuitCode() const { return quitCode_; }

private:
    VersionData version_;
    Ref<::MenuBar> menuBar_;
    std::optional<std::int64_t> quitCode_;
};

void _RuntimeRegisterAppObject(const Ref<Application>& app);
Ref<Application> _GetAppObject();

// ---- Pictures, printing, file types, weak references ------------------------------------------

class Picture : public Object {
    CORVESSA_OBJECT(Picture)
public:
    virtual std::int64_t Width() const { return 0; }
    virtual std::int64_t Height() const { return 0; }
    // Reads the named image from the application's resources (through the toolkit); nil when
    // it yields none.
    static Ref<Picture> _OpenFromApp(std::string_view fileName);
};

// A page's drawing context, in points with the origin at the printable top left.
class Graphics : public Object {
    CORVESSA_OBJECT(Graphics)
public:
    virtual double PageWidth() const { return 0; }
    virtual void NextPage() {}
};

// Draws a text area's text onto a page, block by block, remembering where it stopped. A block
// draws the whole lines that fit in its height, never part of one; the next block begins with
// the first line not drawn. A block lower than that line draws it whole, so printing always
// ends. (`EOF` is a C library macro, so the end-of-text state is spelled `Eof`.)
class StyledTextPrinter : public Object {
    CORVESSA_OBJECT(StyledTextPrinter)
public:
    virtual void DrawBlock(double x, double y, double height) { (void)x, (void)y, (void)height; }
    virtual bool Eof() const { return true; }
};

// A declared file type. Converting it to text registers it with the framework (once), handing
// over its `Name`, `MacCreator`, `MacType`, `Extensions` and `UTI` as they stand, and gives its
// `Name`; setting a field withdraws the registration, and so does the type's end.
class FileType : public Object {
    CORVESSA_OBJECT(FileType)
public:
    FileType() = default;
    FileType(const FileType&) = delete;
    FileType& operator=(const FileType&) = delete;
    ~FileType() override { Withdraw(); }

#define CORVESSA_FILETYPE_FIELD(T, N)                                                              \
    const T& N() const { return N##_; }                                                            \
    void N(T value) {                                                                              \
        Withdraw();                                                                                \
        N##_ = std::move(value);                                                                   \
    }
    CORVESSA_FILETYPE_FIELD(std::string, Name)
    CORVESSA_FILETYPE_FIELD(std::string, Extensions)
    CORVESSA_FILETYPE_FIELD(std::string, MacType)
    CORVESSA_FILETYPE_FIELD(std::string, MacCreator)
    CORVESSA_FILETYPE_FIELD(std::string, MimeType)
    CORVESSA_FILETYPE_FIELD(bool, Imported)
    CORVESSA_FILETYPE_FIELD(std::string, ConformsTo)
    CORVESSA_FILETYPE_FIELD(std::string, UTI)
#undef CORVESSA_FILETYPE_FIELD

    std::string ToText();

private:
    void Withdraw();

    std::string Name_, Extensions_, MacType_, MacCreator_, MimeType_, ConformsTo_, UTI_;
    bool Imported_ = false;
    bool registered_ = false;
};

class WeakRef : public Object {
    CORVESSA_OBJECT(WeakRef)
public:
    WeakRef() = default;
    explicit WeakRef(const Ref<Object>& target) : target_(target) {}
    // The referenced object, or nil when it is gone.
    Ref<Object> Value() const { return target_.lock(); }

private:
    std::weak_ptr<Object> target_;
};
