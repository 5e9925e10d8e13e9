#pragma once
// The four pictures the windows show as canvas backdrops. Each is read from its file on first
// use and kept for the life of the process; while a read yields nil, the next call reads again.

#include "ui/Framework.h"

Ref<Picture> logo1();      // "logo.png"
Ref<Picture> Neon1();      // "Neon?.png"
Ref<Picture> HiTitle();    // "HiTitle.png"
Ref<Picture> TitleSmall(); // "TitleSmall.png"
