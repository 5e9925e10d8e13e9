#pragma once
// The peers of windows, controls and timers, as the Qt layer's files see each other's.

#include <memory>

#include "ui/QtBridge.h"

namespace qtui {

std::unique_ptr<Peer> MakeWindowPeer(Window& window);
std::unique_ptr<Peer> MakeControlPeer(RectControl& control);
std::unique_ptr<Peer> MakeTimerPeer(Timer& timer);

class WindowPeer : public WidgetPeer {
public:
    virtual QWidget* Content() const = 0;
    virtual MenuBarView* Menus() const = 0;
    // Recomputes the focus chain from the controls' TabIndex and TabStop on the next turn.
    virtual void ScheduleTabOrder() = 0;
};

class ControlPeer : public WidgetPeer {
public:
    // Places the widget at its design rectangle, moved and stretched by its locks for the
    // content area's current size, inside its InitialParent when that names one of the
    // window's controls.
    virtual void ApplyGeometry() = 0;
};

} // namespace qtui
