#pragma once
// The application object: carries the version data and the menu bar, keeps the application
// menu's About item enabled, and shows the About window for either About item. Made once at
// start-up; from its registration on it belongs to the framework and is reached through `App`.

#include "ui/Framework.h"

class HandleAboutMenu : public Application {
    CORVESSA_OBJECT(HandleAboutMenu)
public:
    // The application's EnableMenuItems event: `AboutVexo` on, whichever window is in front.
    void Event_EnableMenuItems() override;

    // Menu handlers of "AboutVexo" and "AboutMenuItem": show the About window; false.
    bool _AboutQor_Action();
    bool _AboutMenuItem_Action();

    // Does nothing: version data and menu bar come from `_NewAppInstance`.
    void Constructor() override;
};

// The registered application object, fetched from the framework at every call (nothing is
// cached); `NilObjectException` before registration, `IllegalCastException` for another class.
Ref<HandleAboutMenu> App();

// Start-up: makes the application object, gives it its version data and the menu bar, and
// registers it with the framework.
void _NewAppInstance();
// Start-up, right after `_NewAppInstance`: the application-level menu handlers, by item name.
void _ApplicationAddMenuHandlers();
