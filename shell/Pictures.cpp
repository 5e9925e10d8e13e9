#include "shell/Pictures.h"

#include <string_view>

namespace {

// One per picture: nil until a read yields a picture.
Ref<Picture> gLogo1, gNeon1, gHiTitle, gTitleSmall;

// A failed read (nil or an exception) leaves `stored` nil, so the next use reads the file again;
// a loaded picture is never read, released or replaced again.
Ref<Picture> Stored(Ref<Picture>& stored, std::string_view fileName) {
    if (!stored) stored = Picture::_OpenFromApp(fileName);
    return stored;
}

} // namespace

Ref<Picture> logo1() { return Stored(gLogo1, "logo.png"); }
// The question mark is part of the file's name, not a pattern.
Ref<Picture> Neon1() { return Stored(gNeon1, "Neon?.png"); }
Ref<Picture> HiTitle() { return Stored(gHiTitle, "HiTitle.png"); }
Ref<Picture> TitleSmall() { return Stored(gTitleSmall, "TitleSmall.png"); }
