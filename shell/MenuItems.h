#pragma once
// The Window-menu items that the application object and the windows enable, found by name in
// the menu bar installed at the moment of the call (nothing is cached).

#include "ui/Framework.h"

Ref<MenuItem> ControlMenuItem();
Ref<MenuItem> DescriptionMenuItem();
Ref<MenuItem> AboutMenuItem();
Ref<AppleMenuItem> AboutVexo();

// The whole work of the handlers that bring a window forward: show `window` (which its accessor
// creates when none is open) and give back false, so the command or click is not marked handled.
inline bool ShowAndPassOn(const Ref<Window>& window) {
    window->Show();
    return false;
}
