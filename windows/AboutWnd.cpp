#include "windows/AboutWnd.h"

#include "shell/Pictures.h"
#include "windows/ControlWnd.h"

CORVESSA_DEFINE_CLASS(AboutWnd, Window, "AboutWnd.AboutWnd")
CORVESSA_DEFINE_CLASS(_wrapper_Timer1, Timer, "_wrapper_Timer1")

namespace {

// Hide the About window and bring the calculator window forward, creating it when none is open.
void GiveWayToCalculator() {
    AboutWnd_AboutWnd()->Hide();
    ControlWnd_ControlWnd()->Show();
}

// The give-way of a closed About window. It hides an About window opened since, but creates
// none: a window that would only flash up and vanish helps nobody.
void OwedGiveWay() {
    if (Ref<Window> about = _GetImplicitWindow(AboutWnd::Class().Name())) about->Hide();
    ControlWnd_ControlWnd()->Show();
}

} // namespace

// ---- Window steps -----------------------------------------------------------------------------

void AboutWnd::Layout() { _SetProperties(*this, WindowRecord()); }

void AboutWnd::CreateControls() { _CreateControls0(); }

// Canvas2 lies inside Canvas1 (its record names it as the parent), so Canvas1 comes first. The
// timer is made as the window's own timer class and reached as a `Timer`.
void AboutWnd::_CreateControls0() {
    AddNewControl<Label>("StaticText5", StaticText5Record());
    AddNewControl<Canvas>("Canvas1", Canvas1Record(), TitleSmall());
    AddNewControl<Canvas>("Canvas2", Canvas2Record(), logo1());

    AddNewControl<_wrapper_Timer1, Timer>("Timer1", Timer1Record());
    Bind(Timer1(), &AboutWnd::Timer1_Action);
}

// ---- Control handlers -------------------------------------------------------------------------

void AboutWnd::Timer1_Action(Timer&) { GiveWayToCalculator(); }

// ---- Window events ----------------------------------------------------------------------------

bool AboutWnd::Event_KeyDown(const std::string&) {
    GiveWayToCalculator();
    return false;
}

bool AboutWnd::Event_MouseDown(std::int64_t, std::int64_t) {
    GiveWayToCalculator();
    return false;
}

// Closing the window drops its timer with it. At start-up the calculator window does not exist
// yet, so without the timer's firing the user would be left with no window at all: what the timer
// has still to count is handed to a call that outlives this window. A timer that has fired
// counts no more, and owes nothing.
void AboutWnd::Event_Close() {
    if (const std::int64_t left = Timer1()->TimeLeft(); left >= 0) CallLater(left, &OwedGiveWay);
}

// ---- The timer's window -----------------------------------------------------------------------

void _wrapper_Timer1::_SetWindow(const Ref<::Window>& window) {
    ownerWindow = std::make_shared<WeakRef>(window);
}

Ref<::Window> _wrapper_Timer1::Window() {
    return ownerWindow ? std::dynamic_pointer_cast<::Window>(ownerWindow->Value()) : nullptr;
}
