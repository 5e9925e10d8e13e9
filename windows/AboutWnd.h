#pragma once
// The About window: the program's first window. It shows the title picture with the logo set
// into it and a one-line notice, and gives way to the calculator window at the first key press,
// the first click or when its single-shot timer fires, 4000 ms after the window was created.
// Afterwards it lives on hidden; the About commands show it again.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Framework.h"

// The notice that the About window's label shows.
inline constexpr std::string_view AboutNotice = "Provided as is, without warranty.";

class AboutWnd : public Window {
    CORVESSA_OBJECT(AboutWnd)
public:
    // Window steps: the window's record, then its controls.
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // Control accessors: every use looks the control up by its name.
    CORVESSA_CONTROL(Label, StaticText5)
    CORVESSA_CONTROL(Canvas, Canvas1)
    CORVESSA_CONTROL(Canvas, Canvas2)
    CORVESSA_CONTROL(Timer, Timer1)

    // Control handlers.
    void Timer1_Action(Timer& timer);

    // Window events.
    bool Event_KeyDown(const std::string& key) override;
    bool Event_MouseDown(std::int64_t x, std::int64_t y) override;
    void Event_Close() override;

    // The design-time records of the window and its controls, each encoded once per process.
    static const Record& WindowRecord();
    static const Record& StaticText5Record();
    static const Record& Canvas1Record();
    static const Record& Canvas2Record();
    static const Record& Timer1Record();
};

// The timer of the About window: a `Timer` that sits on its window like a control. It holds the
// window weakly, so the timer never keeps a closed window alive.
class _wrapper_Timer1 : public Timer, public _PaneChild {
    CORVESSA_OBJECT(_wrapper_Timer1)
public:
    // Nothing of its own: the window gives the timer its peer when the timer is added to it.
    void Constructor() override {}

    void _SetWindow(const Ref<::Window>& window) override;
    Ref<::Window> Window() override;
    std::int64_t _Index() override { return Index; }
    void _SetIndex(std::int64_t index) override { Index = index; }

    Ref<WeakRef> ownerWindow;
    std::int64_t Index = 0;
};

// The About window's implicit instance: the open one (shown or hidden), else a new one, which
// shows itself.
inline Ref<AboutWnd> AboutWnd_AboutWnd() { return ImplicitInstance<AboutWnd>(); }
