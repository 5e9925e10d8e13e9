#pragma once
// TEMPORARY STUBS: stand-ins for the shell's and the calculator window's headers
// (shell/Pictures.h, shell/MenuItems.h) until they land.
// Replace the include of this file by those headers and delete it.

#include "calculator/ControlWnd.h"
#include "framework/ui/Framework.h"

Ref<Picture> logo1();
Ref<Picture> TitleSmall();

Ref<MenuItem> ControlMenuItem();
Ref<MenuItem> DescriptionMenuItem();
Ref<MenuItem> AboutMenuItem();
Ref<AppleMenuItem> AboutVexo();
