#pragma once
// The description window: the explanation of the three procedures in a read-only, styled text
// area, its title line in bold. While it is in front it serves the Window menu's Control and
// About commands.

#include "ui/Framework.h"

class DescriptionWnd : public Window {
    CORVESSA_OBJECT(DescriptionWnd)
public:
    // Window steps: the window's record, then its controls.
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // Control accessors: every use looks the control up by its name.
    CORVESSA_CONTROL(TextArea, DescribeFld)
    CORVESSA_CONTROL(TextArea, DescribeFld2)

    // Window events.
    void AddMenuHandlers(const Ref<::Window>& window) override;
    void Event_Open() override;
    void Event_EnableMenuItems() override;

    // Menu handlers, registered by item name.
    bool _ControlMenuItem_Action();
    bool _AboutMenuItem_Action();
    // Registered under "Print", which no menu item bears: it never runs.
    bool _Print_Action();

    // The design-time records of the window and its controls, each encoded once per process.
    static const Record& WindowRecord();
    static const Record& DescribeFldRecord();
    static const Record& DescribeFld2Record();
};

// The description window's implicit instance: the open one, else a new one, which shows itself.
inline Ref<DescriptionWnd> DescriptionWnd_DescriptionWnd() {
    return ImplicitInstance<DescriptionWnd>();
}
