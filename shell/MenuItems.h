#pragma once
// The Window-menu items that the application object and the windows enable, found by name in
// the menu bar installed at the moment of the call (nothing is cached).

#include "ui/Framework.h"

Ref<MenuItem> ControlMenuItem();
Ref<MenuItem> DescriptionMenuItem();
Ref<MenuItem> AboutMenuItem();
Ref<AppleMenuItem> AboutVexo();
