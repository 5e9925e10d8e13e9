/*
 * Defines the application object and how it comes to life at start-up. `_NewAppInstance` builds,
 * fills in and registers the object; only after that can `App` fetch it.
 * `_ApplicationAddMenuHandlers` then binds each About item to a handler that shows the About
 * window.
 */
#include "shell/App.h"

#include <string>

#include "calculator/CalculateReport.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "windows/AboutWnd.h"

CORVESSA_DEFINE_CLASS(HandleAboutMenu, Application, "HandleAboutMenu")

void HandleAboutMenu::Event_EnableMenuItems() { AboutVexo()->Enabled(true); }

bool HandleAboutMenu::_AboutQor_Action() { return ShowAndPassOn(AboutWnd_AboutWnd()); }

bool HandleAboutMenu::_AboutMenuItem_Action() { return ShowAndPassOn(AboutWnd_AboutWnd()); }

void HandleAboutMenu::Constructor() {}

Ref<HandleAboutMenu> App() { return RuntimeCheckCast<HandleAboutMenu>(_GetAppObject()); }

void _NewAppInstance() {
    Ref<HandleAboutMenu> app = RuntimeNewObject<HandleAboutMenu>();
    app->Constructor();
    app->_x_SetVersionData(2, 0, 0, 0, 3, std::string(NoticeLine), "2.0", "Corvessa");
    // Version data and bar are in place before anyone can reach the object through `App`.
    app->MenuBar(Menu_Menu());
    _RuntimeRegisterAppObject(app);
}

void _ApplicationAddMenuHandlers() {
    // Must run after `_NewAppInstance`, since each `App()` call throws until the object is
    // registered.
    AddMenuHandler(App(), "AboutVexo", &HandleAboutMenu::_AboutQor_Action);
    AddMenuHandler(App(), "AboutMenuItem", &HandleAboutMenu::_AboutMenuItem_Action);
}
