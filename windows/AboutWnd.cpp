#include "windows/AboutWnd.h"

#include <algorithm>
#include <chrono>

#include "windows/ControlWnd.h"
#include "shell/Pictures.h"

const ClassInfo& AboutWnd::Class() {
    static const ClassInfo info = ClassInfo::Of<AboutWnd, Window>("AboutWnd.AboutWnd");
    return info;
}

const ClassInfo& _wrapper_Timer1::Class() {
    static const ClassInfo info = ClassInfo::Of<_wrapper_Timer1, Timer>("_wrapper_Timer1");
    return info;
}

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Hide the About window and bring the calculator window forward, creating it when none is open.
void GiveWayToCalculator() {
    AboutWnd_AboutWnd()->Hide();
    ControlWnd_ControlWnd()->Show();
}

// Held for the rest of the process; never destroyed, so no timer is torn down after the
// toolkit is gone.
Ref<Timer>& OwedTimer() {
    static auto* owed = new Ref<Timer>();
    return *owed;
}

// The give-way of a closed About window. It hides an About window opened since, but creates
// none: a window that would only flash up and vanish helps nobody.
void OwedGiveWay_Action(Timer&) {
    if (Ref<Window> about = _GetImplicitWindow(AboutWnd::Class().Name())) about->Hide();
    ControlWnd_ControlWnd()->Show();
}

}  // namespace

Ref<AboutWnd> AboutWnd_AboutWnd() {
    Ref<Window> window = _GetImplicitWindow(AboutWnd::Class().Name());
    if (!window) {
        window = RuntimeNewObject<AboutWnd>();
        window->Constructor();
    }
    return RuntimeCheckCast<AboutWnd>(window);
}

// ---- Window events ----------------------------------------------------------------------------

void AboutWnd::Layout() { _SetProperties(*this, WindowRecord()); }

void AboutWnd::CreateControls() { _CreateControls0(); }

bool AboutWnd::Event_KeyDown(const std::string&) {
    GiveWayToCalculator();
    return false;
}

bool AboutWnd::Event_MouseDown(std::int64_t, std::int64_t) {
    GiveWayToCalculator();
    return false;
}

// Closing the window drops its timer with it. At start-up the calculator window does not exist
// yet, so without the timer's firing the user would be left with no window at all: the rest of
// the period is handed to a timer that outlives this window.
void AboutWnd::Event_Close() {
    if (timerFired_) return;
    const std::int64_t left = Timer1()->Period() - (NowMs() - openedAtMs_);
    Ref<Timer> owed = RuntimeNewObject<Timer>();
    owed->Constructor();
    RuntimeAddEventHandler(owed, 0, &AddHandler_Stub_0,
                           RuntimeCreateDelegate(Delegate::IM_Invoke<void(Timer&)>(), &OwedGiveWay_Action,
                                                 nullptr, "( Timer )", 1));
    owed->Period(std::max<std::int64_t>(1, left));
    owed->RunMode(Timer::RunModes::Single);
    OwedTimer() = owed;
}

Ref<Timer> AboutWnd::OwedGiveWayTimer() { return OwedTimer(); }

// ---- Control handlers -------------------------------------------------------------------------

void AboutWnd::Timer1_Action(Timer&) {
    timerFired_ = true;
    GiveWayToCalculator();
}

// ---- Controls -----------------------------------------------------------------------------------

void AboutWnd::_CreateControls0() {
    Ref<Object> created = __New(Label::Class());
    created->Constructor();
    _AddControl("StaticText5", RuntimeCheckCast<Control>(created));
    _SetProperties(*StaticText5(), StaticText5Record());

    created = __New(Canvas::Class());
    created->Constructor();
    _AddControl("Canvas1", RuntimeCheckCast<Control>(created));
    Canvas1()->Backdrop(TitleSmall());
    _SetProperties(*Canvas1(), Canvas1Record());

    created = __New(Canvas::Class());
    created->Constructor();
    _AddControl("Canvas2", RuntimeCheckCast<Control>(created));
    Canvas2()->Backdrop(logo1());
    _SetProperties(*Canvas2(), Canvas2Record());

    created = __New(_wrapper_Timer1::Class());
    created->Constructor();
    _AddControl("Timer1", RuntimeCheckCast<Control>(created));
    _SetProperties(*Timer1(), Timer1Record());
    RuntimeAddEventHandler(Timer1(), 0, &AddHandler_Stub_0,
                           RuntimeCreateDelegate(Delegate::IM_Invoke<void(Timer&)>(), &AboutWnd::Timer1_Action,
                                                 Self<AboutWnd>(), "( Timer )", 1));
    openedAtMs_ = NowMs();
}

Ref<Label> AboutWnd::StaticText5() { return RuntimeCheckCast<Label>(_ControlByName("StaticText5")); }
Ref<Canvas> AboutWnd::Canvas1() { return RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")); }
Ref<Canvas> AboutWnd::Canvas2() { return RuntimeCheckCast<Canvas>(_ControlByName("Canvas2")); }
Ref<Timer> AboutWnd::Timer1() { return RuntimeCheckCast<Timer>(_ControlByName("Timer1")); }

// ---- Design-time records ------------------------------------------------------------------------

const Record& AboutWnd::WindowRecord() {
    static const Record r{
        Int("Width", 300),           Int("Height", 200),
        Int("MinimumWidth", 64),     Int("MinimumHeight", 64),
        Int("MaximumWidth", 32000),  Int("MaximumHeight", 32000),
        Enum("Type", 2),             Str("Title", ""),
        Bool("HasCloseButton", true), Bool("HasMaximizeButton", true),
        Bool("HasMinimizeButton", true), Bool("HasFullScreenButton", false),
        Bool("Resizeable", true),    Bool("Composite", false),
        Int("MacProcID", 0),         Bool("FullScreen", false),
        Enum("DefaultLocation", 0),  Bool("Visible", true),
        Bool("HasBackgroundColor", true), Colour("BackgroundColor", 0xff, 0xff, 0xff, 0x00),
        Bool("MenuBarVisible", true), Bool("LiveResize", false),
    };
    return r;
}

const Record& AboutWnd::StaticText5Record() {
    static const Record r{
        Str("InitialParent", ""),    Str("DataField", ""),
        Str("DataSource", ""),       Bool("Underline", false),
        Bool("Italic", false),       Bool("Bold", false),
        Bool("Visible", true),       Bool("Transparent", true),
        Colour("TextColor", 0x02, 0x3a, 0x00, 0x00), Bool("Selectable", false),
        Bool("Multiline", false),    Bool("Enabled", true),
        Bool("TabStop", false),      Int("TabPanelIndex", 0),
        Int("TabIndex", 0),          Bool("LockBottom", true),
        Bool("LockRight", true),     Bool("LockTop", true),
        Bool("LockLeft", true),      Int("Height", 19),
        Int("Width", 270),           Int("Top", 168),
        Int("Left", 20),             Int("Index", -2147483648),
        Str("Name", "StaticText5"),  Bool("AllowAutoDeactivate", true),
        Str("Tooltip", ""),          Enum("TextAlignment", 2),
        Str("Value", AboutNotice),   Str("FontName", "System"),
        Single("FontSize", 10.0f),   Unit("FontUnit", 0),
    };
    return r;
}

const Record& AboutWnd::Canvas1Record() {
    static const Record r{
        Str("InitialParent", ""),    Bool("Transparent", true),
        Bool("DoubleBuffer", false), Bool("Visible", true),
        Bool("Enabled", true),       Bool("TabStop", true),
        Int("TabPanelIndex", 0),     Int("TabIndex", 2),
        Bool("LockBottom", true),    Bool("LockRight", true),
        Bool("LockTop", true),       Bool("LockLeft", true),
        Int("Height", 81),           Int("Width", 270),
        Int("Top", 36),              Int("Left", 20),
        Int("Index", -2147483648),   Str("Name", "Canvas1"),
        Bool("AllowAutoDeactivate", true), Str("Tooltip", ""),
        Bool("AllowFocusRing", true), Bool("AllowFocus", false),
        Bool("AllowTabs", false),
    };
    return r;
}

const Record& AboutWnd::Canvas2Record() {
    static const Record r{
        Str("InitialParent", "Canvas1"), Bool("Transparent", true),
        Bool("Visible", true),       Bool("Enabled", true),
        Bool("TabStop", true),       Int("TabPanelIndex", 0),
        Int("TabIndex", 0),          Bool("LockBottom", false),
        Bool("LockRight", false),    Bool("LockTop", true),
        Bool("LockLeft", true),      Int("Height", 32),
        Int("Width", 32),            Int("Top", 85),
        Int("Left", 139),            Int("Index", -2147483648),
        Str("Name", "Canvas2"),      Bool("AllowAutoDeactivate", true),
        Str("Tooltip", ""),          Bool("AllowFocusRing", true),
        Bool("AllowFocus", false),   Bool("AllowTabs", false),
        Bool("DoubleBuffer", false),
    };
    return r;
}

const Record& AboutWnd::Timer1Record() {
    static const Record r{Int("Period", 4000), Enum("RunMode", 1)};
    return r;
}

// ---- The timer's window ---------------------------------------------------------------------------

void _wrapper_Timer1::_SetWindow(const Ref<::Window>& window) { ownerWindow = std::make_shared<WeakRef>(window); }

Ref<::Window> _wrapper_Timer1::Window() {
    return ownerWindow ? std::dynamic_pointer_cast<::Window>(ownerWindow->Value()) : nullptr;
}
